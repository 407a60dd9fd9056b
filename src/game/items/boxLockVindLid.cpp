/*
 * Plays the lid's opening once the box, no longer kinematic, has stayed slow for `kRestTime`.
 */
#include "game/items/boxLockVindLid.h"

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/need.h"

namespace morgla {

void boxLockVindLid::update() {
    if (lidOpen || box->isKinematic()) return;  // shut, or still hanging from its chains
    // One frame at `kRestSpeed` or faster restarts the count, so a brief slow moment in a bounce
    // is not enough.
    restTimer = glm::length(box->velocity()) < kRestSpeed ? restTimer + Time::deltaTime() : 0;
    if (restTimer < kRestTime) return;
    lidOpen = true;
    need<Animation>(*this).play("BoxLidOpen");
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
}

void boxLockVindLid::declare(ClassDecl<boxLockVindLid>& d) {
    declareFields(d);
}

MORGLA_REGISTER(boxLockVindLid)

}  // namespace morgla
