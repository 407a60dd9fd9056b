#include "game/player/stratFallTimer.h"

#include "game/audio/backgroundSound.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

void stratFallTimer::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    need<FPSControllerNEW>(player).fallTimerStarted = true;
    need<backgroundSound>(Sound1).fadeDown = true;
    need<backgroundSound>(Sound2).fadeUp = true;
}

void stratFallTimer::declare(ClassDecl<stratFallTimer>& d) {
    d.field("player", &stratFallTimer::player);
    d.field("Sound1", &stratFallTimer::Sound1);
    d.field("Sound2", &stratFallTimer::Sound2);
}

MORGLA_REGISTER(stratFallTimer)

}  // namespace morgla
