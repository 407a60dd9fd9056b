#pragma once

#include "engine/scene.h"

namespace morgla {

// A volume where the player cannot crouch: the crouch button is hidden while he is inside.
#define hideCrouchButton_FIELDS(X) X(Ref<GameObject>, crouchButton, )
class hideCrouchButton : public Behaviour {
  public:
    MORGLA_FIELDS(hideCrouchButton)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
