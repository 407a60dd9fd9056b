/*
 * Restarts the audio source on its own object; stopping first makes a repeated call begin the
 * music again.
 */
#include "game/escapes/playEndMusic.h"

#include "engine/audio.h"
#include "game/need.h"

namespace morgla {

void playEndMusic::play() {
    AudioSource& music = need<AudioSource>(*this);
    music.stop();
    music.play();
}

void playEndMusic::declare(ClassDecl<playEndMusic>& d) {
    d.method("play", &playEndMusic::play);
}

MORGLA_REGISTER(playEndMusic)

}  // namespace morgla
