/*
 * Hands out the hand's own `pickUp` by reference, so writes land there.
 */
#include "game/items/SeeObjects.h"

#include "game/items/PickUp.h"
#include "game/need.h"

namespace morgla {

bool& SeeObjects::flag() {
    return need<PickUp>(handHolder).pickUp;
}

MORGLA_REGISTER(SeeObjects)

}  // namespace morgla
