#include "game/audio/fadeUpDownMorglaHunt.h"

#include "game/audio/musicFade.h"

namespace morgla {

void fadeUpDownMorglaHunt::update() {
    const float caughtRate = morglaSmackPlayer ? 1.05f : 0.05f;
    if (music_fade::chaseFrame(*this, {{&playerCaught, caughtRate}, {&morglaDead, 0.05f}}) == &playerCaught)
        morglaSmackPlayer = false;  // the quick fade belongs to this capture only
}

MORGLA_REGISTER(fadeUpDownMorglaHunt)

}  // namespace morgla
