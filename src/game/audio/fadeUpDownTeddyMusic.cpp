/*
 * Runs the shared chase-music frame with `playerCaught` as its one silencer; at 0.05 per second, a
 * catch takes 14 seconds to silence the full 0.7.
 */
#include "game/audio/fadeUpDownTeddyMusic.h"

#include "game/audio/musicFade.h"

namespace morgla {

void fadeUpDownTeddyMusic::update() {
    music_fade::chaseFrame(*this, {{&playerCaught, 0.05f}});
}

MORGLA_REGISTER(fadeUpDownTeddyMusic)

}  // namespace morgla
