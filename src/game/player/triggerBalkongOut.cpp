/*
 * Asks for the cross-fade once per entry; the first argument is the sound that fades down.
 */
#include "game/player/triggerBalkongOut.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"

namespace morgla {

void triggerBalkongOut::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    backgroundSound::crossFade(SoundOut.get(), SoundIn.get());
}

MORGLA_REGISTER(triggerBalkongOut)

}  // namespace morgla
