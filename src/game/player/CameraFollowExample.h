#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/player/saveSensitivityData.h"

namespace morgla {

// The look pad: its horizontal axis turns the player's body, its vertical axis tilts the head
// within ±80 degrees. Both rates follow the look sensitivity of the holder on `senseHolder`,
// read every frame so that the options slider acts at once. While the player is in control and
// the game is not paused, the mouse looks (relative mouse mode; see input.h).
class CameraFollowExample : public Behaviour {
  public:
    Ref<Joystick> RotateJoystick;  // may be empty: no looking
    float PitchSpeed = 10;
    float YawSpeed = 10;
    Ref<GameObject> player;
    Ref<GameObject> playerHead;
    // The head's tilt in degrees; up is positive.
    float rotationx = 0;
    // While inactive the head does not tilt.
    Ref<GameObject> playerActive;
    Ref<GameObject> senseHolder;
    Ref<saveSensitivityData> SensData;

    void awake() override;
    void update() override;
    void onDisable() override;
    static void declare(ClassDecl<CameraFollowExample>& d);
};

}  // namespace morgla
