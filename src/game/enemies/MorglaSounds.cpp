/*
 * Plays a random clip from one of two lists through the object's single AudioSource, and exposes
 * both triggers as methods callable by name.
 */
#include "game/enemies/MorglaSounds.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "game/need.h"

namespace morgla {

void MorglaSounds::say(const SoundList& clips) {
    // An empty list leaves the current clip alone; with three clips the index must stay within 0
    // to 2.
    if (clips.empty()) return;
    AudioSource& source = need<AudioSource>(*this);
    source.clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    source.play();
}

void MorglaSounds::startMorglaSound() {
    say(Talk);
}

void MorglaSounds::morglaSkrattar() {
    say(See);
}

void MorglaSounds::declare(ClassDecl<MorglaSounds>& d) {
    declareFields(d);
    d.method("startMorglaSound", &MorglaSounds::startMorglaSound);
    d.method("morglaSkrattar", &MorglaSounds::morglaSkrattar);
}

MORGLA_REGISTER(MorglaSounds)

}  // namespace morgla
