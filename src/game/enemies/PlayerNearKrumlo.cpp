/*
 * Sets seePlayer on EnemyAIKrumlo for as long as a Player collider stays inside; nothing here
 * clears it.
 */
#include "game/enemies/PlayerNearKrumlo.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/need.h"

namespace morgla {

void PlayerNearKrumlo::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) need<EnemyAIKrumlo>(Krumlo).seePlayer = true;
}

MORGLA_REGISTER(PlayerNearKrumlo)

}  // namespace morgla
