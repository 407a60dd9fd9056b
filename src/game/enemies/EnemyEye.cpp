#include "game/enemies/EnemyEye.h"

namespace morgla {

void EnemyEye::declare(ClassDecl<EnemyEye>& d) {
    d.field("layerMask", &EnemyEye::layerMask);
    d.field("myTransform", &EnemyEye::myTransform);
    d.field("target", &EnemyEye::target);
    d.field("cam", &EnemyEye::cam);
    d.field("morgla", &EnemyEye::morgla);
    d.field("seeRange", &EnemyEye::seeRange);
    d.field("playerCrouch", &EnemyEye::playerCrouch);
}

// Its rules arrive with the enemies' vision: until then its references may stay empty.
MORGLA_REGISTER_DECLARED(EnemyEye)

}  // namespace morgla
