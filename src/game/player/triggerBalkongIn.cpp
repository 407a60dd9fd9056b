#include "game/player/triggerBalkongIn.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"
#include "game/need.h"

namespace morgla {

void triggerBalkongIn::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    need<backgroundSound>(SoundIn).fadeDown = true;
    need<backgroundSound>(SoundOut).fadeUp = true;
}

MORGLA_REGISTER(triggerBalkongIn)

}  // namespace morgla
