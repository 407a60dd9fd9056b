#include "game/enemies/MorglaFootstep.h"

#include "game/enemies/enemyFootsteps.h"

namespace morgla {

void MorglaFootstep::step() {
    enemyFootstep(*this, footstepMorgla, footstepGrusMorgla, walkGrus, 2);
}

MORGLA_REGISTER(MorglaFootstep)

}  // namespace morgla
