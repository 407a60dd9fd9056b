/*
 * Moves the player's body by one pad, turns it by a second pad or the device's tilt, and passes
 * the result on to animation, footsteps and sounds. Each fixedUpdate() builds a fresh velocity
 * from the stick, scales it, adds gravity and moves the body; landing, turning, walking and the
 * surface below are worked out after that move. Components on the holder objects are reached
 * through need(), so a missing one ends the rest of that step.
 */
#include "game/player/FPSControllerNEW.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/input.h"
#include "engine/time.h"
#include "game/audio/backgroundSound.h"
#include "game/audio/soundEffects.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/playerCaught.h"
#include "game/need.h"
#include "game/player/Footsteps.h"
#include "game/player/playerFallingSound.h"

namespace morgla {

// Day 2 wins when both flags are set.
const char* FPSControllerNEW::headBobClip(bool day2, bool day3) {
    if (day2) return "HeadBobAnimation2";
    if (day3) return "HeadBobAnimation3";
    return "HeadBobAnimation";
}

void FPSControllerNEW::awake() {
    thisTransform.reset(&gameObject());
    character.reset(getComponent<CharacterBody>());
    // Without a "PlayerSpawn" object the player starts where the scene placed it.
    if (GameObject* spawn = find("PlayerSpawn")) transform().setPosition(spawn->transform().position());
}

// Scales the movement by the stick's band and sets the head-bob speed of that band.
void FPSControllerNEW::applyBand(Vec2 stick, Vec3& movement) {
    const float x = stick.x, y = stick.y;
    const Vec2 a{std::fabs(x), std::fabs(y)};
    float bob = 0;
    // The larger axis picks the speed. A push of y 0.5 with x 0.2 scales by forwardSpeed * 0.5 and
    // bobs at 0.7, or 0.6 when crouched. A slight pull back such as y -0.2 still uses
    // `forwardSpeed`; `backwardSpeed` begins below -0.3. A centred stick enters neither branch.
    if (a.y > a.x) {
        if (y > -0.3f && y < 0.4f) {
            movement *= forwardSpeed * a.y;
            bob = 0.6f;
        } else if (y >= 0.4f && y < 0.8f) {
            movement *= forwardSpeed * a.y;
            bob = playerCrouch ? 0.6f : 0.7f;
        } else if (y >= 0.8f && y < 1.5f) {
            movement *= forwardSpeed * a.y;
            bob = playerCrouch ? 0.6f : 1.0f;
        } else if (y > -1.5f && y < -0.3f) {
            movement *= backwardSpeed * a.y;
            bob = 0.6f;
        }
        // y of exactly -0.3 is in no band: the direction stays unscaled and the bob unchanged.
    } else if (a.x > a.y) {
        movement *= sidestepSpeed * a.x;
        bob = playerCrouch ? 0.6f : 0.7f;
    }
    // Zero means no band matched, so the clip keeps the speed it had.
    if (bob == 0) return;
    Animation& headBob = need<Animation>(headBobAnimHolder);
    if (AnimationState* clip = headBob.state(headBobClip(day2, day3))) clip->speed = bob;
}

void FPSControllerNEW::fixedUpdate() {
    const float dt = Time::deltaTime();
    Transform& body = transform();

    // Direction of the stick in the world, level.
    const Vec2 stick = moveTouchPad->position();
    Vec3 movement = body.transformDirection(Vec3{stick.x, 0, stick.y});
    movement.y = 0;
    // Only the direction is kept, because applyBand() brings the strength of the push back in. A
    // zero vector is left out, as normalizing it would divide by zero.
    if (glm::length(movement) > 0) movement = glm::normalize(movement);
    body.setEulerAngles(Vec3{0, body.eulerAngles().y, 0});

    applyBand(stick, movement);
    // Asked before this step's move, and again after it for landing and turning. Only the level
    // part is scaled, so air control does not alter the fall.
    if (!character->isGrounded()) {
        movement.x *= inAirMultiplier;
        movement.z *= inAirMultiplier;
    }
    // Gravity acts as a constant falling speed.
    movement += Physics::gravity();
    character->Move(movement * dt);

    playerFallingSound& fallSound = need<playerFallingSound>(FallsoundHolder);
    if (character->isGrounded()) {
        PlayerIsGrounded = true;
        fallSound.playerFallingNot();
        if (timeInAir > 0.5f) land();
        turn(dt);
    } else {
        PlayerIsGrounded = false;
        if (fallTimerStarted) {
            // Time in the air counts only once `fallTimerStarted` is set, so stepping off an edge
            // without it never adds up to a deadly landing.
            timeInAir += dt;
            fallSound.playerFalling();
        }
    }

    Vec3 velocity = character->velocity();
    velocity.y = 0;
    // Judged by the body's velocity and not by the stick; the vertical part is dropped above so
    // that falling alone does not count as walking.
    need<Footsteps>(footstepScriptHolder).isWalking = glm::length(velocity) > 0;
    probeGround();
}

// The first landing after more than half a second in the air since a fall volume: deadly.
void FPSControllerNEW::land() {
    // Both are cleared first, so the next grounded step does not land again.
    fallTimerStarted = false;
    timeInAir = 0;
    need<soundEffects>(soundHolder).playerLandSound();
    EnemyAIMorgla& enemy = need<EnemyAIMorgla>(morgla);
    enemy.playerGetCaught = true;
    enemy.playerFallDeath = true;
    // Every band in applyBand() now scales the movement to nothing, while gravity still acts.
    forwardSpeed = backwardSpeed = sidestepSpeed = 0;
    // The capture presentation ends the day (a room built for the movement alone has none).
    if (auto* caught = getComponent<playerCaught>()) caught->startRoutine(caught->playerFellToDeath());
}

Vec2 FPSControllerNEW::tiltInput(Vec3 tilt) const {
    // Holding the device tipped forward or back pitches, tilting it sideways turns; a dead zone
    // around the resting angle.
    Vec2 c{0, 0};
    // Between the two thresholds the pitch stays 0. With thresholds of 0.6 and 0.4, for example, t
    // = 0.8 gives (0.8 - 0.6) / 0.4 = 0.5 and t = 0.1 gives (0.1 - 0.4) / 0.4 = -0.75; t = 1 and t
    // = 0 reach the ends, 1 and -1.
    if (tilt.x < 0 && tilt.z < 0) {
        const float t = std::fabs(tilt.x);
        if (t >= tiltPositiveYAxis)
            c.y = (t - tiltPositiveYAxis) / (1 - tiltPositiveYAxis);
        else if (t <= tiltNegativeYAxis)
            c.y = (t - tiltNegativeYAxis) / tiltNegativeYAxis;
    }
    if (std::fabs(tilt.y) >= tiltXAxisMinimum) c.x = -(tilt.y - tiltXAxisMinimum) / (1 - tiltXAxisMinimum);
    return c;
}

void FPSControllerNEW::turn(float dt) {
    // Tilt is read only when there is no second pad.
    Vec2 c = rotateTouchPad ? rotateTouchPad->position() : tiltInput(Input::acceleration());
    c = Vec2{c.x * rotationSpeed.x, c.y * rotationSpeed.y} * dt;
    // The body takes the sideways turn and the camera pivot the pitch. Pitch on the body would be
    // lost, as fixedUpdate() resets everything but its heading.
    if (c.x != 0) transform().rotate(Vec3{0, c.x, 0}, Space::World);
    if (c.y != 0) cameraPivot->transform().rotate(Vec3{-c.y, 0, 0}, Space::Self);
}

// The surface under the feet sets the footsteps and which ambience plays.
void FPSControllerNEW::probeGround() {
    Physics::RaycastHit hit;
    // With nothing within 5 units below, footsteps and ambience stay as they were; a tag not
    // listed here changes nothing either.
    if (!Physics::raycast(checkGround->transform().position(), Vec3{0, -1, 0}, hit, 5)) return;
    const std::string& tag = hit.object->tag();
    Footsteps& steps = need<Footsteps>(footstepScriptHolder);
    auto surface = [&](bool concrete, bool matta, bool water) {
        steps.walkConcrete = concrete;
        steps.walkMatta = matta;
        steps.walkWater = water;
    };
    auto ambience = [](const Ref<GameObject>& holder) -> backgroundSound& {
        return need<backgroundSound>(holder);
    };
    if (tag == "concrete") {
        surface(true, false, false);
        ambience(backgroundSoundHolder).fadeDown = true;
        ambience(kloakSoundHolder).fadeUp = true;
    } else if (tag == "golv") {
        surface(false, false, false);
        // Back on "golv", the ambiences that the other surfaces raise are all sent down. Their
        // `fadeUp` is cleared too, since it may still be set from the surface just left.
        for (const Ref<GameObject>* outside : {&outsideSoundHolder, &kloakSoundHolder, &vindSoundHolder}) {
            backgroundSound& fader = ambience(*outside);
            fader.fadeDown = true;
            fader.fadeUp = false;
        }
        ambience(backgroundSoundHolder).fadeUp = true;
        climbLadderSound->setActive(false);
    } else if (tag == "matta") {
        surface(false, true, false);
    } else if (tag == "balkong") {
        // The footstep flags are not touched here or on "golvVind", so the steps keep the sound of
        // the surface before.
        ambience(backgroundSoundHolder).fadeDown = true;
        ambience(outsideSoundHolder).fadeUp = true;
    } else if (tag == "golvVind") {
        ambience(backgroundSoundHolder).fadeDown = true;
        ambience(vindSoundHolder).fadeUp = true;
        climbLadderSound->setActive(false);
    } else if (tag == "objectresetfloor") {
        surface(false, false, true);
    }
}

void FPSControllerNEW::OnEndGame() {
    moveTouchPad->setEnabled(false);
    if (rotateTouchPad) rotateTouchPad->setEnabled(false);
    // Disabling the component stops fixedUpdate(), and with it gravity and the surface probe as
    // well as the stick.
    setEnabled(false);
}

void FPSControllerNEW::declare(ClassDecl<FPSControllerNEW>& d) {
    declareFields(d);
    d.method("OnEndGame", &FPSControllerNEW::OnEndGame);
}

MORGLA_REGISTER(FPSControllerNEW)

}  // namespace morgla
