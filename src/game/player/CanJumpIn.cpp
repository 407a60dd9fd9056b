#include "game/player/CanJumpIn.h"

namespace morgla {

MORGLA_REGISTER(CanJumpIn)

}  // namespace morgla
