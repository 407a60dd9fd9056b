#include "game/audio/fadeUpDownTeddyMusic.h"

#include "engine/audio.h"
#include "engine/time.h"
#include "game/audio/musicFade.h"

namespace morgla {

void fadeUpDownTeddyMusic::update() {
    using namespace music_fade;
    AudioSource* source = getComponent<AudioSource>();
    float dt = Time::deltaTime();
    if (playerCaught) {
        musicOn = false;  // so that the next start rises again
        if (fadeOut(volume, startMusic, 0.05f, dt, source)) {
            startFade = false;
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

MORGLA_REGISTER(fadeUpDownTeddyMusic)

}  // namespace morgla
