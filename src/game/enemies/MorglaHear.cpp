#include "game/enemies/MorglaHear.h"

#include "engine/physics.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

void MorglaHear::awake() {
    if (!Morgla) Morgla.reset(find("MorglaParent"));
}

void MorglaHear::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    noise::alert(Morgla.get(), noise::Alert::FlagOnly);
    // An old marker found alone is only cleared away: no marker, no creak.
    if (!noise::placeMarkerNow(spawnObject, noise::kMorglaMarker, transform().position(),
                               transform().rotation()))
        return;
    noise::playOnce(gameObject(), PlayerLjud);
}

MORGLA_REGISTER(MorglaHear)

}  // namespace morgla
