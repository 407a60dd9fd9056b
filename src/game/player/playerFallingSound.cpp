/*
 * Plays the wind once per fall and moves its volume a little each frame. `soundPlaying` keeps
 * repeated `playerFalling` calls from restarting the clip and picks the direction of the fade.
 */
#include "game/player/playerFallingSound.h"

#include "engine/audio.h"
#include "engine/time.h"
#include "game/audio/musicFade.h"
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
        // The source is turned down, not stopped; a fall that begins before silence restarts the
        // clip and climbs from the volume reached.
        music_fade::ramp(source->volume, 0, 2, dt);
        return;
    }
    // Once the ramp reports its end, the volume is left alone until the next fall.
    if (fadingSound && music_fade::ramp(source->volume, 1, 2.2f, dt)) fadingSound = false;
}

void playerFallingSound::declare(ClassDecl<playerFallingSound>& d) {
    declareFields(d);
    d.method("playerFalling", &playerFallingSound::playerFalling);
    d.method("playerFallingNot", &playerFallingSound::playerFallingNot);
}

MORGLA_REGISTER(playerFallingSound)

}  // namespace morgla
