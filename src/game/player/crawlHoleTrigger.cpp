/*
 * Writes Morgla's flags and the crouch button again at each physics step the player stays inside,
 * so a value changed elsewhere in between is set back; leaving reverses them.
 */
#include "game/player/crawlHoleTrigger.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void crawlHoleTrigger::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerInHole = m.playerHiding = true;
    // Leaving does not raise this again: being out of the hole does not mean being seen.
    m.seePlayer = false;
    crouchButton->setActive(false);
}

void crawlHoleTrigger::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerInHole = m.playerHiding = false;
    crouchButton->setActive(true);
}

MORGLA_REGISTER(crawlHoleTrigger)

}  // namespace morgla
