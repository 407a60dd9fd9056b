/*
 * Plays the catch sound at this object's own position, so where the object stands decides where
 * the sound is heard from.
 */
#include "game/audio/soundEffectsBeds.h"

#include "engine/audio.h"

namespace morgla {

void soundEffectsBeds::playerCaught() {
    Audio::playClipAtPoint(PCaught, transform().position());
}

void soundEffectsBeds::declare(ClassDecl<soundEffectsBeds>& d) {
    declareFields(d);
    d.method("playerCaught", &soundEffectsBeds::playerCaught);
}

MORGLA_REGISTER(soundEffectsBeds)

}  // namespace morgla
