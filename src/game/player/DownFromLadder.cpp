/*
 * Sets climbing on the player's PlayerclimbLadder for as long as a "Player" collider stays inside,
 * and clears `seeLadder` when it leaves. Other colliders are ignored.
 */
#include "game/player/DownFromLadder.h"

#include "engine/physics.h"
#include "game/need.h"
#include "game/player/PlayerclimbLadder.h"

namespace morgla {

void DownFromLadder::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    need<PlayerclimbLadder>(player).playerclimbing = true;
    ladderTrigger1->setActive(true);
}

void DownFromLadder::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<PlayerclimbLadder>(player).seeLadder = false;
}

MORGLA_REGISTER(DownFromLadder)

}  // namespace morgla
