#include "game/player/climbLadder.h"

namespace morgla {

MORGLA_REGISTER(climbLadder)

}  // namespace morgla
