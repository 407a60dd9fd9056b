#include "game/player/triggerBalkongOut.h"

#include "engine/physics.h"
#include "game/audio/backgroundSound.h"
#include "game/need.h"

namespace morgla {

void triggerBalkongOut::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    need<backgroundSound>(SoundOut).fadeDown = true;
    need<backgroundSound>(SoundIn).fadeUp = true;
}

MORGLA_REGISTER(triggerBalkongOut)

}  // namespace morgla
