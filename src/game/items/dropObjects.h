#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The drop button: drops the carried item and hides the hand button, ring and name labels.
#define dropObjects_FIELDS(X)                                                                       \
    X(Ref<GameObject>, gameController, , MayBeEmpty) /* empty: the object named "GameController" */ \
    X(Ref<Button>, btn1, , MayBeEmpty)               /* empty: the button on this object */
class dropObjects : public Behaviour {
  public:
    MORGLA_FIELDS(dropObjects)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<dropObjects>& d);
};

}  // namespace morgla
