#pragma once

#include "game/house/openDoors.h"
#include "game/player/playerFlagVolume.h"

namespace morgla {

// The volume by the window inside the house: it lets the door button jump out while the player
// stands in it (`canJumpOut` on the door ray's `openDoors`).
using CanJumpOut = flagOnEntry<openDoors, &openDoors::canJumpOut>;

}  // namespace morgla
