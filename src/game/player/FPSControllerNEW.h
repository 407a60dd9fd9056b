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
class FPSControllerNEW : public Behaviour {
  public:
    Ref<Joystick> moveTouchPad;
    Ref<Joystick> rotateTouchPad;  // may be empty: the device's tilt turns the player
    Ref<GameObject> cameraPivot;   // pitched by the turning pad or the tilt
    float forwardSpeed = 4;
    float backwardSpeed = 1;
    float sidestepSpeed = 1;
    float inAirMultiplier = 0.25f;
    Vec2 rotationSpeed{50, 25};  // degrees per second at full deflection: yaw, pitch
    float tiltPositiveYAxis = 0.6f;
    float tiltNegativeYAxis = 0.4f;
    float tiltXAxisMinimum = 0.1f;
    Ref<GameObject> thisTransform;
    Ref<CharacterBody> character;
    Ref<GameObject> footstepScriptHolder;
    Ref<GameObject> headBobAnimHolder;
    bool day2 = false;
    bool day3 = false;
    bool playerCrouch = false;
    bool PlayerIsGrounded = true;
    bool fallTimerStarted = false;
    float timeInAir = 0;
    Ref<GameObject> soundHolder;
    Ref<GameObject> FallsoundHolder;
    Ref<GameObject> morgla;
    Ref<GameObject> checkGround;
    Ref<GameObject> outsideSoundHolder;
    Ref<GameObject> backgroundSoundHolder;
    Ref<GameObject> kloakSoundHolder;
    Ref<GameObject> vindSoundHolder;
    Ref<GameObject> climbLadderSound;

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
