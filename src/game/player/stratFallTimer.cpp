/*
 * Arms the controller's fall timer and starts the ambience change through flags that are only
 * raised here, so passing again writes the same values.
 */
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

MORGLA_REGISTER(stratFallTimer)

}  // namespace morgla
