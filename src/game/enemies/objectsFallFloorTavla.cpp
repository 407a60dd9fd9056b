/*
 * Each contact with a "golv" collider starts its own alert, marker swap and 6 s routine, and the
 * collider of this volume stays on, so several routines can overlap. They share notMore, which
 * lets only the first to get there rename the painting.
 */
#include "game/enemies/objectsFallFloorTavla.h"

#include "engine/physics.h"
#include "engine/random.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

void objectsFallFloorTavla::awake() {
    if (!Morgla) Morgla.reset(find("MorglaParent"));
}

void objectsFallFloorTavla::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("golv")) return;
    noise::alert(Morgla.get(), noise::Alert::Full);
    if (!ObjectLjud.empty())
        noise::playOnce(gameObject(), ObjectLjud[Random::range(0, static_cast<int>(ObjectLjud.size()))]);
    startRoutine(noise::placeMarker(spawnObject, noise::kMorglaMarker, transform().position(),
                                    transform().rotation()));
    startRoutine(afterFall());
}

Routine objectsFallFloorTavla::afterFall() {
    co_await Wait(6.0f);
    // The painting may have been destroyed during the wait.
    if (!ParentObject) co_return;
    if (auto* c = ParentObject->getComponent<Collider>()) c->setEnabled(false);
    if (auto* body = ParentObject->getComponent<Rigidbody>()) body->setKinematic(true);
    // Without the guard, two contacts would append "(Clone)" twice.
    if (!notMore) {
        notMore = true;
        ParentObject->setName(ParentObject->name() + "(Clone)");
    }
}

MORGLA_REGISTER(objectsFallFloorTavla)

}  // namespace morgla
