/*
 * Switches `ladderTrigger1` off when a collider tagged "Player" leaves; other colliders change
 * nothing.
 */
#include "game/player/LeaveLadder.h"

#include "engine/physics.h"

namespace morgla {

void LeaveLadder::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) ladderTrigger1->setActive(false);
}

MORGLA_REGISTER(LeaveLadder)

}  // namespace morgla
