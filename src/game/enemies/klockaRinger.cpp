/*
 * Polls `startKlock` each frame and answers it with the clock's sound and swing.
 */
#include "game/enemies/klockaRinger.h"

#include "engine/animation.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

void klockaRinger::update() {
    if (!startKlock) return;
    // Cleared at once, so one request rings once.
    startKlock = false;
    noise::playOnce(gameObject(), klockljud);
    if (auto* anim = getComponent<Animation>()) anim->play("Klocka");
}

MORGLA_REGISTER(klockaRinger)

}  // namespace morgla
