#pragma once

#include "game/player/PlayerclimbLadder.h"
#include "game/player/playerFlagVolume.h"

namespace morgla {

// The volume along a ladder: while the player is inside he is at the ladder (`playerclimbing`);
// leaving it, he no longer is, nor does he see it.
using climbLadder =
    flagWhileInside<PlayerclimbLadder, &PlayerclimbLadder::playerclimbing, &PlayerclimbLadder::seeLadder>;

}  // namespace morgla
