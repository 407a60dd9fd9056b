#include "game/player/CanJumpOut.h"

#include "engine/physics.h"
#include "game/house/openDoors.h"
#include "game/need.h"

namespace morgla {

void CanJumpOut::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<openDoors>(player).canJumpOut = true;
}

void CanJumpOut::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<openDoors>(player).canJumpOut = false;
}

MORGLA_REGISTER(CanJumpOut)

}  // namespace morgla
