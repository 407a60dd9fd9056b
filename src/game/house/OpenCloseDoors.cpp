/*
 * Registers the five hinged door classes, whose data sits in the header.
 */
#include "game/house/OpenCloseDoors.h"

namespace morgla {

MORGLA_REGISTER(OpenCloseDoors)
MORGLA_REGISTER(OpenCloseSecDoor)
MORGLA_REGISTER(OpenCloseSmallDoors)
MORGLA_REGISTER(OpenCloseDoorVind)
MORGLA_REGISTER(OpenCloseBackdoor)

}  // namespace morgla
