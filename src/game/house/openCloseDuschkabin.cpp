/*
 * Registers the two shower doors, whose clips and tags the header sets.
 */
#include "game/house/openCloseDuschkabin.h"

namespace morgla {

MORGLA_REGISTER(openCloseDuschkabinL)
MORGLA_REGISTER(openCloseDuschkabinR)

}  // namespace morgla
