/*
 * Sets Morgla's hiding flags once on entry and clears them on exit, while the crouch button and
 * her eyes' object are switched the opposite way.
 */
#include "game/player/crawlVentilTrumma.h"

#include "engine/physics.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void crawlVentilTrumma::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerInHole = m.playerHiding = true;
    // Put out by hand on the way in; the exit leaves it as it is.
    m.seePlayer = false;
    crouchButton->setActive(false);
    morglaEyes->setActive(false);
}

void crawlVentilTrumma::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    m.playerInHole = m.playerHiding = false;
    crouchButton->setActive(true);
    morglaEyes->setActive(true);
}

MORGLA_REGISTER(crawlVentilTrumma)

}  // namespace morgla
