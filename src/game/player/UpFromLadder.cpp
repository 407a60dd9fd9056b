#include "game/player/UpFromLadder.h"

#include "engine/physics.h"
#include "game/need.h"
#include "game/player/PlayerclimbLadder.h"

namespace morgla {

void UpFromLadder::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<PlayerclimbLadder>(player).playerIsUp = true;
}

void UpFromLadder::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<PlayerclimbLadder>(player).playerIsUp = false;
}

MORGLA_REGISTER(UpFromLadder)

}  // namespace morgla
