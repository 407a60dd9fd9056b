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

void fadeUpDownMorglaHunt::declare(ClassDecl<fadeUpDownMorglaHunt>& d) {
    using F = fadeUpDownMorglaHunt;
    d.field("playerCaught", &F::playerCaught);
    d.field("morglaSmackPlayer", &F::morglaSmackPlayer);
    d.field("morglaDead", &F::morglaDead);
    d.field("startFade", &F::startFade);
    d.field("musicOn", &F::musicOn);
    d.field("startMusic", &F::startMusic);
    d.field("stopMusic", &F::stopMusic);
    d.field("volume", &F::volume);
}

MORGLA_REGISTER(fadeUpDownMorglaHunt)

}  // namespace morgla
