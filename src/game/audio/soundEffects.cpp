/*
 * Plays the table's clips at the holder's position, skipping empty ones, and declares one callable
 * method for each row of SOUND_EFFECTS.
 */
#include "game/audio/soundEffects.h"

#include "engine/audio.h"

namespace morgla {

void soundEffects::play(const SoundAsset& clip) {
    if (!clip.empty()) Audio::playClipAtPoint(clip, transform().position());
}

void soundEffects::declare(ClassDecl<soundEffects>& d) {
    declareFields(d);
// Both row kinds declare alike: the variadic tail takes the second clip of an OVER row.
#define SOUND_EFFECT_METHOD(X, clip, operation, ...) d.method(#operation, &soundEffects::operation);
    SOUND_EFFECTS(SOUND_EFFECT_METHOD, SOUND_EFFECT_METHOD, )
#undef SOUND_EFFECT_METHOD
}

MORGLA_REGISTER(soundEffects)

}  // namespace morgla
