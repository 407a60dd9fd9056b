#include "game/enemies/KrumloFootstep.h"

#include "game/enemies/enemyFootsteps.h"

namespace morgla {

void KrumloFootstep::step() {
    enemyFootstep(*this, footstepKrumlo, footstepGrusKrumlo, walkGrus, 1);
}

MORGLA_REGISTER(KrumloFootstep)

}  // namespace morgla
