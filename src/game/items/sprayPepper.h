#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

class Button;

// The pepper-spray button: a press sprays for 1 s and costs one charge; a press during a spray is
// ignored, and with no charge left it shows the empty hint.
#define sprayPepper_FIELDS(X)                                                 \
    X(Ref<GameObject>, spray, )        /* the spray effect */                 \
    X(Ref<GameObject>, soundHolder, )  /* its sound */                        \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */ \
    X(bool, sprayTime, false)          /* spraying now */                     \
    X(Ref<GameObject>, checkSpray, )   /* holder of checkSprayCounter */
class sprayPepper : public Behaviour {
  public:
    MORGLA_FIELDS(sprayPepper)

    static constexpr float kSprayTime = 1;

    void awake() override;
    void TaskOnClick();
    Routine time();
    static void declare(ClassDecl<sprayPepper>& d);
};

}  // namespace morgla
