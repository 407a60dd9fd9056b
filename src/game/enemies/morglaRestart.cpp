#include "game/enemies/morglaRestart.h"

#include "game/need.h"

namespace morgla {

void morglaRestart::noArrow() {
    EnemyAIMorgla& m = need<EnemyAIMorgla>(Morgla);
    m.hitByArrow = m.hitByGun = m.hitByIronLady = m.ragdollSpawn = false;
    m.huntPlayer = m.morglaIsFollow = m.seePlayer = m.krumloGetPlayer = m.morglaHearObject = false;
    m.waypointStop = true;
    MorglaEyeLock->setActive(false);
}

MORGLA_REGISTER(morglaRestart)

}  // namespace morgla
