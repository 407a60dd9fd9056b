#pragma once

#include "game/player/PlayerclimbLadder.h"
#include "game/player/playerFlagVolume.h"

namespace morgla {

// The volume at the top of a ladder: while the player is inside (`playerIsUp`), the climb pushes
// him off.
using UpFromLadder = flagWhileInside<PlayerclimbLadder, &PlayerclimbLadder::playerIsUp>;

}  // namespace morgla
