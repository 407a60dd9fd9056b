/*
 * Registers KrumloFootstep where EnemyAIKrumlo, only forward-declared in its header, is included.
 */
#include "game/enemies/KrumloFootstep.h"

#include "game/enemies/EnemyAIKrumlo.h"

namespace morgla {

MORGLA_REGISTER(KrumloFootstep)

}  // namespace morgla
