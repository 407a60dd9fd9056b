/*
 * Registers Krumlo's eye with the engine; eyeBehaviour supplies its logic.
 */
#include "game/enemies/EnemyEyeKrumlo.h"

namespace morgla {

MORGLA_REGISTER(EnemyEyeKrumlo)

}  // namespace morgla
