/*
 * Plays `startText` as a one-shot on the audio source of its own object, when `startTextSound` is
 * called directly or by its declared name.
 */
#include "game/audio/SoundEffectsPlayerInBed.h"

#include "engine/audio.h"
#include "game/need.h"

namespace morgla {

void SoundEffectsPlayerInBed::startTextSound() {
    need<AudioSource>(*this).playOneShot(startText);
}

void SoundEffectsPlayerInBed::declare(ClassDecl<SoundEffectsPlayerInBed>& d) {
    declareFields(d);
    d.method("startTextSound", &SoundEffectsPlayerInBed::startTextSound);
}

MORGLA_REGISTER(SoundEffectsPlayerInBed)

}  // namespace morgla
