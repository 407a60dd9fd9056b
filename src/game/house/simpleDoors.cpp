/*
 * Keeps a locker door's open flag in step with its animation clips, and registers each class that
 * the header declares.
 */
#include "game/house/simpleDoors.h"

namespace morgla {

void lockerdoorscript::update() {
    if (!doorOpen && door_detail::playing(gameObject(), "LockerDoorOpen")) {
        doorOpen = true;
        gameObject().setTag(door_detail::kUntagged);
    }
    // A separate test, not an else: a closing clip seen in the same update clears the flag set
    // just above.
    if (doorOpen && door_detail::playing(gameObject(), "LockerDoorClose")) doorOpen = false;
}

MORGLA_REGISTER(OpenCloseGarde1)
MORGLA_REGISTER(OpenCloseKyl)
MORGLA_REGISTER(openCloseCabinetdoor)
MORGLA_REGISTER(OpenCloseKitchenDoor1)
MORGLA_REGISTER(OpenCloseKitchenDoor2)
MORGLA_REGISTER(openCloseVitrindoorR)
MORGLA_REGISTER(openCloseVitrindoorVRL)
MORGLA_REGISTER(openCloseVitrindoorVRR)
MORGLA_REGISTER(OpenCloseLoda1)
MORGLA_REGISTER(OpenCloseLoda2)
MORGLA_REGISTER(lockerdoorscript)

}  // namespace morgla
