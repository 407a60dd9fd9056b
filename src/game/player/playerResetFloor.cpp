#include "game/player/playerResetFloor.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"
#include "game/need.h"

namespace morgla {

void playerResetFloor::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("resetfloor")) return;
    player->transform().setPosition(playerResetPos->transform().position());
    need<backgroundSound>(Sound1).fadeDown = true;
    need<backgroundSound>(Sound2).fadeUp = true;
}

MORGLA_REGISTER(playerResetFloor)

}  // namespace morgla
