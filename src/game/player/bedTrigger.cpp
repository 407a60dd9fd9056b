/*
 * Switches the hide button's object on when the player's collider enters and off when it leaves;
 * other tags change nothing.
 */
#include "game/player/bedTrigger.h"

#include "engine/physics.h"

namespace morgla {

void bedTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) button->setActive(true);
}

void bedTrigger::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) button->setActive(false);
}

MORGLA_REGISTER(bedTrigger)

}  // namespace morgla
