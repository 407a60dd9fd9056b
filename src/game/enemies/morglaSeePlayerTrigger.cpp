/*
 * Both trigger callbacks run one check, which can raise Morgla's seePlayer but does not lower it,
 * so leaving the volume renews the sighting instead of ending it.
 */
#include "game/enemies/morglaSeePlayerTrigger.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void morglaSeePlayerTrigger::keepSeeing(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    if (m.playerNearMorgla) m.seePlayer = true;
}

void morglaSeePlayerTrigger::onTriggerStay(Collider& other) {
    keepSeeing(other);
}

void morglaSeePlayerTrigger::onTriggerExit(Collider& other) {
    keepSeeing(other);
}

MORGLA_REGISTER(morglaSeePlayerTrigger)

}  // namespace morgla
