#include "game/player/playerFallingSound.h"

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/time.h"
#include "game/need.h"

namespace morgla {

void playerFallingSound::playerFalling() {
    if (soundPlaying) return;
    AudioSource& source = need<AudioSource>(*this);
    source.clip = fallWindSound;
    source.play();
    soundPlaying = true;
    fadingSound = true;
}

void playerFallingSound::playerFallingNot() {
    soundPlaying = false;
}

void playerFallingSound::update() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) return;
    const float dt = Time::deltaTime();
    if (!soundPlaying) {
        source->volume = math::clamp01(source->volume - 2 * dt);
        return;
    }
    if (fadingSound) {
        source->volume = math::clamp01(source->volume + 2.2f * dt);
        if (source->volume >= 1) fadingSound = false;
    }
}

void playerFallingSound::declare(ClassDecl<playerFallingSound>& d) {
    declareFields(d);
    d.method("playerFalling", &playerFallingSound::playerFalling);
    d.method("playerFallingNot", &playerFallingSound::playerFallingNot);
}

MORGLA_REGISTER(playerFallingSound)

}  // namespace morgla
