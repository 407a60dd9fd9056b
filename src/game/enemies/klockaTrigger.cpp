/*
 * When the player enters, alerts Morgla, places the marker at this object's position and sets
 * `startKlock`, which the clock's own update acts on.
 */
#include "game/enemies/klockaTrigger.h"

#include "engine/physics.h"
#include "game/enemies/klockaRinger.h"
#include "game/enemies/noiseMaker.h"
#include "game/need.h"

namespace morgla {

void klockaTrigger::awake() {
    // An object already set is kept; the name search fills only an empty field.
    if (!Morgla) Morgla.reset(find("MorglaParent"));
}

void klockaTrigger::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    noise::alert(Morgla.get(), noise::Alert::FlagOnly);
    need<klockaRinger>(ljudHolder).startKlock = true;
    noise::placeMarkerNow(spawnObject, noise::kMorglaMarker, transform().position(), transform().rotation());
}

MORGLA_REGISTER(klockaTrigger)

}  // namespace morgla
