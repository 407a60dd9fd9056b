/*
 * Holds both of Morgla's flags up at every physics step the player stays inside and lowers them as
 * he leaves; `seePlayer` and the crouch button are left alone.
 */
#include "game/player/hideTrigger.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void hideTrigger::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerHiding = m.playerInHole = true;
}

void hideTrigger::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerHiding = m.playerInHole = false;
}

MORGLA_REGISTER(hideTrigger)

}  // namespace morgla
