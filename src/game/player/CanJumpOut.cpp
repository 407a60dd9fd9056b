#include "game/player/CanJumpOut.h"

namespace morgla {

MORGLA_REGISTER(CanJumpOut)

}  // namespace morgla
