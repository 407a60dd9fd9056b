#pragma once

#include "engine/scene.h"

namespace morgla {

// At the top of the well: when the rope's end ("stoprope") comes up into it, the winch is done:
// the handle is no longer one, its button goes and the creak stops.
#define stopRopeTrigger_FIELDS(X)                              \
    X(Ref<GameObject>, vevaHolder, ) /* carries playerVevar */ \
    X(Ref<GameObject>, vev, )        /* the handle */          \
    X(Ref<GameObject>, vevButton, )                            \
    X(Ref<GameObject>, brunnsLjud, ) /* carries vevarBrunnLjud */
class stopRopeTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(stopRopeTrigger)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
