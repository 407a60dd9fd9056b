#pragma once

#include "engine/scene.h"

namespace morgla {

// The winch button: held down, the winch turns; let go, it stops.
#define vevaBrunnsVev_FIELDS(X)                                           \
    X(Ref<GameObject>, brunnsVevScriptHolder, ) /* carries playerVevar */ \
    X(Ref<GameObject>, brunnsLjud, )            /* carries vevarBrunnLjud */
class vevaBrunnsVev : public Behaviour {
  public:
    MORGLA_FIELDS(vevaBrunnsVev)

    void awake() override;
    void pointerDown();
    void pointerUp();
    static void declare(ClassDecl<vevaBrunnsVev>& d);
};

}  // namespace morgla
