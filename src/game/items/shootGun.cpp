#include "game/items/shootGun.h"

namespace morgla {

// The shot comes with the weapons; until then its references may stay empty in scenes.
MORGLA_REGISTER_DECLARED(shootGun)

}  // namespace morgla
