#include "game/enemies/HandObjectFalls.h"

#include "engine/physics.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

void HandObjectFalls::awake() {
    if (!Morgla) Morgla.reset(find("MorglaParent"));
    if (!objectResetPos) objectResetPos.reset(find("ObjectResetPoint"));
    if (!objectResetPosMonster) objectResetPosMonster.reset(find("ObjectResetPointMonster"));
}

void HandObjectFalls::onTriggerEnter(Collider& other) {
    const GameObject& hit = other.gameObject();
    if (hit.compareTag("matta")) {
        noSound = true;
        return;
    }
    if (hit.compareTag("golvVind")) {
        if (!noSound) noise::playOnce(gameObject(), ObjectLjud);
        return;
    }
    if (hit.compareTag("resetfloor") || hit.compareTag("objectresetfloor")) {
        const Ref<GameObject>& to = hit.compareTag("resetfloor") ? objectResetPos : objectResetPosMonster;
        if (ParentObject && to) ParentObject->transform().setPosition(to->transform().position());
        return;
    }
    if (noSound || !(hit.compareTag("golv") || hit.compareTag("concrete"))) return;
    // A fast fall meets a rug and the floor under it in the same step, in either order: a rug
    // under the item still wins.
    Physics::RaycastHit below;
    if (Physics::raycast(transform().position(), {0, -1, 0}, below, 1.0f) &&
        below.object->compareTag("matta")) {
        noSound = true;
        return;
    }
    // With only Krumlo in play the marker is still placed, but nobody is told.
    if (noise::morglaInPlay()) noise::alert(Morgla.get(), noise::Alert::Full);
    noise::playOnce(gameObject(), ObjectLjud);
    const Transform& at = transform();
    startRoutine(noise::placeMarker(spawnObject, noise::kMorglaMarker, at.position(), at.rotation()));
}

MORGLA_REGISTER(HandObjectFalls)

}  // namespace morgla
