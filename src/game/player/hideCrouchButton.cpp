/*
 * Turns the crouch button's object off on entry and on again on exit, without changing the
 * player's posture.
 */
#include "game/player/hideCrouchButton.h"

#include "engine/physics.h"

namespace morgla {

void hideCrouchButton::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) crouchButton->setActive(false);
}

void hideCrouchButton::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) crouchButton->setActive(true);
}

MORGLA_REGISTER(hideCrouchButton)

}  // namespace morgla
