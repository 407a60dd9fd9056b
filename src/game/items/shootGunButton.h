#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The shotgun's fire button: a click only asks the weapon to fire (its `shooting`); the weapon fires
// at its next frame, if it can.
#define shootGunButton_FIELDS(X)      \
    X(Ref<GameObject>, shootHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class shootGunButton : public Behaviour {
  public:
    MORGLA_FIELDS(shootGunButton)

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<shootGunButton>& d);
};

}  // namespace morgla
