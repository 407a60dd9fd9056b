#include "game/enemies/activateRigi.h"

#include "engine/physics.h"

namespace morgla {

void activateRigi::onTriggerEnter(Collider& other) {
    if (fired_ || !other.gameObject().compareTag("Player")) return;
    // The trap volume is a part of the piece: the body it belongs to is the piece's.
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) body = gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    fired_ = true;
    body->setKinematic(false);
    if (trigger) trigger->setActive(true);
    startRoutine(removeLater());
}

Routine activateRigi::removeLater() {
    co_await Wait(10.0f);
    destroy(this);
}

MORGLA_REGISTER(activateRigi)

}  // namespace morgla
