/*
 * Ends the winching when the rope's end arrives. With `noMoreVev` set, `playerVevar::update`
 * returns at once, so the hold, the button and the creak have to be cleared here.
 */
#include "game/player/stopRopeTrigger.h"

#include "engine/physics.h"
#include "game/need.h"
#include "game/player/playerVevar.h"
#include "game/player/vevarBrunnLjud.h"

namespace morgla {

void stopRopeTrigger::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("stoprope")) return;
    playerVevar& winch = need<playerVevar>(vevaHolder);
    winch.noMoreVev = true;
    winch.playerHoldButton = false;
    vev->setTag("Untagged");
    vevButton->setActive(false);
    need<vevarBrunnLjud>(brunnsLjud).PlayerVevar = false;
}

MORGLA_REGISTER(stopRopeTrigger)

}  // namespace morgla
