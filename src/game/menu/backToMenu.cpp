/*
 * Resets the global time scale and master volume to 1 at start.
 */
#include "game/menu/backToMenu.h"

#include "engine/audio.h"
#include "engine/time.h"

namespace morgla {

void backToMenu::start() {
    Time::setTimeScale(1);
    Audio::setMasterVolume(1);
}

MORGLA_REGISTER(backToMenu)

}  // namespace morgla
