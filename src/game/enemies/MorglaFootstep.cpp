/*
 * Registers MorglaFootstep where EnemyAIMorgla, only forward-declared in its header, is included.
 */
#include "game/enemies/MorglaFootstep.h"

#include "game/enemies/EnemyAIMorgla.h"

namespace morgla {

MORGLA_REGISTER(MorglaFootstep)

}  // namespace morgla
