/*
 * Gives the shared button code a reference to the taser's own fire flag.
 */
#include "game/items/shootArrowButton.h"

#include "game/items/ShootArrow.h"
#include "game/need.h"

namespace morgla {

bool& shootArrowButton::flag() {
    return need<ShootArrow>(shootHolder).shooting;
}

MORGLA_REGISTER(shootArrowButton)

}  // namespace morgla
