#include "game/player/UpFromLadder.h"

namespace morgla {

MORGLA_REGISTER(UpFromLadder)

}  // namespace morgla
