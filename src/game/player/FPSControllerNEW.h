#pragma once

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The player's movement, once per physics step: the movement stick moves the character body at
// the speed of the stick's band, the head bob follows the band, gravity pulls, a long fall after
// a fall volume kills at the landing, the turning pad (or the device's tilt) turns the player,
// and a ray under the feet picks the footstep surface and the ambience.
//
// Other behaviours disable it while they move the player themselves, set the three speeds to 0 to
// hold him, and set `day2` / `day3` (the day's head bob) and `playerCrouch`.
#define FPSControllerNEW_FIELDS(X)                                                                        \
    X(Ref<Joystick>, moveTouchPad, )                                                                      \
    X(Ref<Joystick>, rotateTouchPad, , MayBeEmpty) /* may be empty: the device's tilt turns the player */ \
    X(Ref<GameObject>, cameraPivot, )              /* pitched by the turning pad or the tilt */           \
    X(float, forwardSpeed, 4)                                                                             \
    X(float, backwardSpeed, 1)                                                                            \
    X(float, sidestepSpeed, 1)                                                                            \
    X(float, inAirMultiplier, 0.25f)                                                                      \
    X(Vec2, rotationSpeed, (Vec2{50, 25})) /* degrees per second at full deflection: yaw, pitch */        \
    X(float, tiltPositiveYAxis, 0.6f)                                                                     \
    X(float, tiltNegativeYAxis, 0.4f)                                                                     \
    X(float, tiltXAxisMinimum, 0.1f)                                                                      \
    X(Ref<GameObject>, thisTransform, , MayBeEmpty) /* found at creation */                               \
    X(Ref<CharacterBody>, character, , MayBeEmpty)  /* found at creation */                               \
    X(Ref<GameObject>, footstepScriptHolder, )                                                            \
    X(Ref<GameObject>, headBobAnimHolder, )                                                               \
    X(bool, day2, false)                                                                                  \
    X(bool, day3, false)                                                                                  \
    X(bool, playerCrouch, false)                                                                          \
    X(bool, PlayerIsGrounded, true)                                                                       \
    X(bool, fallTimerStarted, false)                                                                      \
    X(float, timeInAir, 0)                                                                                \
    X(Ref<GameObject>, soundHolder, )                                                                     \
    X(Ref<GameObject>, FallsoundHolder, )                                                                 \
    X(Ref<GameObject>, morgla, )                                                                          \
    X(Ref<GameObject>, checkGround, )                                                                     \
    X(Ref<GameObject>, outsideSoundHolder, )                                                              \
    X(Ref<GameObject>, backgroundSoundHolder, )                                                           \
    X(Ref<GameObject>, kloakSoundHolder, )                                                                \
    X(Ref<GameObject>, vindSoundHolder, )                                                                 \
    X(Ref<GameObject>, climbLadderSound, )
class FPSControllerNEW : public Behaviour {
  public:
    MORGLA_FIELDS(FPSControllerNEW)

    void awake() override;
    void fixedUpdate() override;
    // Takes the sticks and the controller out of play.
    void OnEndGame();

    // The turn (x) and pitch (y) inputs, each in -1 ... 1, that a device tilt (acceleration in g)
    // gives when no turning pad is set.
    Vec2 tiltInput(Vec3 acceleration) const;
    // The head-bob clip of the day.
    static const char* headBobClip(bool day2, bool day3);

    static void declare(ClassDecl<FPSControllerNEW>& d);

  private:
    void applyBand(Vec2 stick, Vec3& movement);
    void land();
    void turn(float dt);
    void probeGround();
};

}  // namespace morgla
