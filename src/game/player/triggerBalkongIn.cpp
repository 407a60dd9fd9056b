/*
 * Asks for the cross-fade at every physics step inside, with the sound to fade down passed first.
 */
#include "game/player/triggerBalkongIn.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"

namespace morgla {

void triggerBalkongIn::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    backgroundSound::crossFade(SoundIn.get(), SoundOut.get());
}

MORGLA_REGISTER(triggerBalkongIn)

}  // namespace morgla
