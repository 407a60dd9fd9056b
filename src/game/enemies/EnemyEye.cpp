#include "game/enemies/EnemyEye.h"

namespace morgla {

MORGLA_REGISTER(EnemyEye)

}  // namespace morgla
