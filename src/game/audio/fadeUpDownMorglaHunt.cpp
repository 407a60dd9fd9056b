#include "game/audio/fadeUpDownMorglaHunt.h"

#include "engine/audio.h"
#include "engine/time.h"
#include "game/audio/musicFade.h"

namespace morgla {

void fadeUpDownMorglaHunt::update() {
    using namespace music_fade;
    AudioSource* source = getComponent<AudioSource>();
    float dt = Time::deltaTime();
    if (playerCaught) {
        musicOn = false;
        if (fadeOut(volume, startMusic, morglaSmackPlayer ? 1.05f : 0.05f, dt, source)) {
            startFade = false;
            playerCaught = false;
            morglaSmackPlayer = false;  // the quick fade belongs to this capture only
        }
    } else if (morglaDead) {
        musicOn = false;
        if (fadeOut(volume, startMusic, 0.05f, dt, source)) {
            startFade = false;
            morglaDead = false;
            playerCaught = false;
        }
    } else if (startFade) {
        fadeIn(volume, musicOn, startMusic, dt, source);
    } else {
        musicOn = false;
        if (fadeOut(volume, startMusic, 0.1f, dt, source)) startFade = false;
    }
    if (source) source->volume = volume;
}

MORGLA_REGISTER(fadeUpDownMorglaHunt)

}  // namespace morgla
