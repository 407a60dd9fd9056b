#include "game/player/CanJumpIn.h"

#include "engine/physics.h"
#include "game/house/openDoors.h"
#include "game/need.h"

namespace morgla {

void CanJumpIn::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<openDoors>(player).canJumpIn = true;
}

void CanJumpIn::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<openDoors>(player).canJumpIn = false;
}

MORGLA_REGISTER(CanJumpIn)

}  // namespace morgla
