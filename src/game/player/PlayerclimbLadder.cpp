/*
 * Carries the player up a ladder by moving his transform directly while the normal walking is
 * disabled. A climb needs three things at once: `playerclimbing` from outside, `seeLadder` from
 * the ray and `playerStartclimbing` from the button. Each update handles a capture first and
 * otherwise casts the ray, sets the buttons and moves.
 */
#include "game/player/PlayerclimbLadder.h"

#include "engine/physics.h"
#include "engine/time.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

void PlayerclimbLadder::update() {
    if (playerGetCaught) {
        // A capture ends the climb once; the day end re-arms this by clearing `reset`.
        if (reset) return;
        seeLadder = false;
        reset = true;
        playerclimbing = false;
        climbSound->setActive(false);
        NotSeeAndNotClimb = false;
        climbButton->setActive(false);
        giveBackMovement();
        playerNotClimbing();
        return;
    }
    // The ray comes first because the two calls after it act on this frame's `seeLadder`.
    lookForLadder();
    switchButtons();
    move(Time::deltaTime());
}

// The ladder ray: from the shins along the way the player faces, one metre, every layer.
void PlayerclimbLadder::lookForLadder() {
    Physics::RaycastHit hit;
    Vec3 from = eyeToLadder->transform().position();
    if (!Physics::raycast(from, transform().forward(), hit, kLadderRay)) {
        seeLadder = false;
        return;
    }
    // A hit on an object with neither tag keeps the last answer; only a miss or "noLadder" clears
    // it.
    if (hit.object->compareTag("ladder"))
        seeLadder = true;
    else if (hit.object->compareTag("noLadder"))
        seeLadder = false;
}

void PlayerclimbLadder::switchButtons() {
    if (playerclimbing) {
        if (seeLadder) {
            climbButton->setActive(true);
            crouchButton->setActive(false);
        } else {
            climbButton->setActive(false);
            crouchButton->setActive(true);
            climbSound->setActive(false);
        }
        // Remembered on every frame spent here, so that the branch below restores the buttons once
        // after he has left and looked away, then leaves them alone.
        NotSeeAndNotClimb = true;
    } else if (!seeLadder && NotSeeAndNotClimb) {
        NotSeeAndNotClimb = false;
        climbButton->setActive(false);
        crouchButton->setActive(true);
        climbSound->setActive(false);
    }
}

void PlayerclimbLadder::move(float dt) {
    Transform& body = chController->transform();
    if (playerclimbing && seeLadder && playerStartclimbing) {
        takeMovement();
        // The speed is a divisor: with `climbingSpeed` 2 and a step of 0.02 s he rises 0.01 m, so
        // a larger value climbs more slowly and zero is not allowed.
        body.setPosition(body.position() + Vec3{0, 1, 0} * (1.0f / climbingSpeed) * dt);
        climbSound->setActive(true);
    } else if (playerclimbing && playerStartclimbing && !seeLadder && playerIsUp) {
        // Off the top along the world's +z, whichever way he faces: the ladders stand so.
        takeMovement();
        body.setPosition(body.position() + Vec3{0, 0, 1} * (1.0f / walkOffLadderSpeed) * dt);
        climbSound->setActive(false);
    } else if (seeLadder) {
        // Looking at the ladder without climbing: nothing changes.
    } else {
        // Looking away below the top volume also ends up here: the climb stops, and going on takes
        // a new press of the button.
        playerStartclimbing = false;
        giveBackMovement();
        climbSound->setActive(false);
    }
}

void PlayerclimbLadder::takeMovement() {
    need<FPSControllerNEW>(player).setEnabled(false);
    tookMovement_ = true;
}

void PlayerclimbLadder::giveBackMovement() {
    // `move` calls this on every frame off the ladder, so without this check it would keep
    // switching the walking back on.
    if (!tookMovement_) return;
    need<FPSControllerNEW>(player).setEnabled(true);
    tookMovement_ = false;
}

void PlayerclimbLadder::climbButtonPressed() {
    // Only records the press; `move` acts on it in the next update that finds him in the volume
    // and facing the ladder.
    playerStartclimbing = true;
}

void PlayerclimbLadder::playerClimbing() {
    climbButton->setActive(true);
    crouchButton->setActive(false);
}

void PlayerclimbLadder::playerNotClimbing() {
    climbButton->setActive(false);
    crouchButton->setActive(true);
}

void PlayerclimbLadder::declare(ClassDecl<PlayerclimbLadder>& d) {
    declareFields(d);
    d.method("climbButtonPressed", &PlayerclimbLadder::climbButtonPressed);
    d.method("playerClimbing", &PlayerclimbLadder::playerClimbing);
    d.method("playerNotClimbing", &PlayerclimbLadder::playerNotClimbing);
}

MORGLA_REGISTER(PlayerclimbLadder)

}  // namespace morgla
