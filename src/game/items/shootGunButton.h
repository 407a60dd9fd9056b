#pragma once

#include "engine/scene.h"
#include "game/common/buttons.h"

namespace morgla {

// The shotgun's fire button: a click only asks the weapon to fire (its `shooting`); the weapon fires
// at its next frame, if it can.
#define shootGunButton_FIELDS(X)      \
    X(Ref<GameObject>, shootHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class shootGunButton : public flagButton<shootGunButton> {
  public:
    MORGLA_FIELDS(shootGunButton)

    bool& flag();  // `shooting` of the shootGun on `shootHolder`
};

}  // namespace morgla
