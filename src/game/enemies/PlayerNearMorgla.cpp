/*
 * Sets seePlayer on EnemyAIMorgla again on each stay event, so a flag cleared elsewhere returns
 * while the player remains.
 */
#include "game/enemies/PlayerNearMorgla.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void PlayerNearMorgla::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<EnemyAIMorgla>(Morgla).seePlayer = true;
}

MORGLA_REGISTER(PlayerNearMorgla)

}  // namespace morgla
