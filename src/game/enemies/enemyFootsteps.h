// The footsteps both enemies' walk clips call at each footfall.
#pragma once

#include "engine/scene.h"

namespace morgla {

// Plays one of the floor's (or, on gravel, the gravel's) steps once at full volume on the
// source of `step`'s object, unless Practice or the enemy is out of play ("morglakrumloboth"
// equal to `outOfPlay`).
void enemyFootstep(Component& step, const SoundList& floor, const SoundList& gravel, bool walkGrus,
                   int outOfPlay);

}  // namespace morgla
