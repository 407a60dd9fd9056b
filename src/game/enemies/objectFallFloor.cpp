/*
 * Tells two floors apart by tag: "golvVind" only plays the sound, while "golv" also alerts Morgla,
 * moves her marker and starts the routine that ends the noise.
 */
#include "game/enemies/objectFallFloor.h"

#include "engine/physics.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

void objectFallFloor::awake() {
    if (!Morgla) Morgla.reset(find("MorglaParent"));
}

void objectFallFloor::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("golvVind")) {
        noise::playOnce(gameObject(), ObjectLjud);
        return;
    }
    if (!other.gameObject().compareTag("golv")) return;
    noise::alert(Morgla.get(), noise::Alert::Full);
    noise::playOnce(gameObject(), ObjectLjud);
    startRoutine(noise::placeMarker(spawnObject, noise::kMorglaMarker, transform().position(),
                                    transform().rotation()));
    startRoutine(afterFall());
}

Routine objectFallFloor::afterFall() {
    // Switched off before the wait, so that this collider raises no further alarms during the 5 s.
    if (auto* own = getComponent<Collider>()) own->setEnabled(false);
    co_await Wait(5.0f);
    noise::laidToRest(ParentObject.get());
}

MORGLA_REGISTER(objectFallFloor)

}  // namespace morgla
