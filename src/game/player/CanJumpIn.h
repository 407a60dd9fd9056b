#pragma once

#include "game/house/openDoors.h"
#include "game/player/playerFlagVolume.h"

namespace morgla {

// The volume by the window outside, under it: it lets the door button jump in while the player
// stands in it (`canJumpIn` on the door ray's `openDoors`).
using CanJumpIn = flagOnEntry<openDoors, &openDoors::canJumpIn>;

}  // namespace morgla
