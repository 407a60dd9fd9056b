/*
 * Reacts to bodies crossing a trigger volume by their tags: entry matters for the player, exit for
 * two enemy tags.
 */
#include "game/house/closeSecDoor.h"

#include "engine/animation.h"
#include "engine/physics.h"
#include "game/need.h"

namespace morgla {

void closeSecDoor::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player") && landarTrigger) landarTrigger->setActive(false);
}

void closeSecDoor::onTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    // A door with another tag is left alone, so a shut one does not replay its closing clip.
    if ((o.compareTag("krumlo") || o.compareTag("morgla")) && securityDoor->compareTag("innerdoorOpen"))
        need<Animation>(securityDoor).play("HouseDoorClose");
}

MORGLA_REGISTER(closeSecDoor)

}  // namespace morgla
