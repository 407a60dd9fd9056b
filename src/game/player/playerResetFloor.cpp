/*
 * Moves the player by position alone; `other` is the floor here, not the player, hence the
 * different tag.
 */
#include "game/player/playerResetFloor.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"

namespace morgla {

void playerResetFloor::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("resetfloor")) return;
    player->transform().setPosition(playerResetPos->transform().position());
    backgroundSound::crossFade(Sound1.get(), Sound2.get());
}

MORGLA_REGISTER(playerResetFloor)

}  // namespace morgla
