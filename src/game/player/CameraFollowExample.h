#pragma once

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/player/saveSensitivityData.h"

namespace morgla {

// The look pad: its horizontal axis turns the player's body, its vertical axis tilts the head
// within ±80 degrees. Both rates follow the look sensitivity of the holder on `senseHolder`,
// read every frame so that the options slider acts at once. While the player is in control and
// the game is not paused, the mouse looks (relative mouse mode; see input.h).
#define CameraFollowExample_FIELDS(X)                                             \
    X(Ref<Joystick>, RotateJoystick, , MayBeEmpty) /* may be empty: no looking */ \
    X(float, PitchSpeed, 10)                                                      \
    X(float, YawSpeed, 10)                                                        \
    X(Ref<GameObject>, player, )                                                  \
    X(Ref<GameObject>, playerHead, )                                              \
    /* The head's tilt in degrees; up is positive. */                             \
    X(float, rotationx, 0)                                                        \
    /* While inactive the head does not tilt. */                                  \
    X(Ref<GameObject>, playerActive, )                                            \
    X(Ref<GameObject>, senseHolder, )                                             \
    X(Ref<saveSensitivityData>, SensData, , MayBeEmpty) /* found on senseHolder */
class CameraFollowExample : public Behaviour {
  public:
    MORGLA_FIELDS(CameraFollowExample)

    void awake() override;
    void update() override;
    void onDisable() override;
};

}  // namespace morgla
