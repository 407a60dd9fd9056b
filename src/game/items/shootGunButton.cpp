/*
 * Gives the shared button code a reference to the shotgun's own fire flag.
 */
#include "game/items/shootGunButton.h"

#include "game/items/shootGun.h"
#include "game/need.h"

namespace morgla {

bool& shootGunButton::flag() {
    return need<shootGun>(shootHolder).shooting;
}

MORGLA_REGISTER(shootGunButton)

}  // namespace morgla
