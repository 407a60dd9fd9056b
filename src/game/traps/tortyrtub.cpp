/*
 * Plays both door clips and the lever clip together, then keeps the lever's collider object
 * inactive until a routine switches it on again after the wait.
 */
#include "game/traps/tortyrtub.h"

#include "engine/animation.h"
#include "game/need.h"

namespace morgla {

void tortyrtub::shootSpak() {
    need<Animation>(Hdoor).play("HDclose");
    need<Animation>(Vdoor).play("VDclose");
    need<Animation>(tortyrSpak).play("Spak");
    tortyrSpakCollider->setActive(false);
    startRoutine(leverBack());
}

Routine tortyrtub::leverBack() {
    co_await Wait(3);
    tortyrSpakCollider->setActive(true);
}

void tortyrtub::declare(ClassDecl<tortyrtub>& d) {
    declareFields(d);
    d.method("shootSpak", &tortyrtub::shootSpak);
}

MORGLA_REGISTER(tortyrtub)

}  // namespace morgla
