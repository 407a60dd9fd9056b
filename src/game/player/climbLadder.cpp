#include "game/player/climbLadder.h"

#include "engine/physics.h"
#include "game/need.h"
#include "game/player/PlayerclimbLadder.h"

namespace morgla {

void climbLadder::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<PlayerclimbLadder>(player).playerclimbing = true;
}

void climbLadder::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    PlayerclimbLadder& ladder = need<PlayerclimbLadder>(player);
    ladder.playerclimbing = false;
    ladder.seeLadder = false;
}

MORGLA_REGISTER(climbLadder)

}  // namespace morgla
