#include "game/enemies/morglaRestart.h"

#include "game/need.h"

namespace morgla {

void morglaRestart::noArrow() {
    EnemyAIMorgla& m = need<EnemyAIMorgla>(Morgla);
    m.hitByArrow = m.hitByGun = m.hitByIronLady = m.ragdollSpawn = false;
    m.huntPlayer = m.morglaIsFollow = m.seePlayer = m.krumloGetPlayer = m.morglaHearObject = false;
    m.waypointStop = true;
    MorglaEyeLock->setActive(false);
    // Enraged (the dart and the shot calm her, the iron maiden does not), she comes back at her
    // hunting pace.
    if (m.playerHaveTeddy) {
        m.body().setSpeed(m.morglasVarSpeed);
        m.body().clipRate(EnemyAIMorgla::kWalk, m.morglasAnimFollowSpeed);
    }
}

MORGLA_REGISTER(morglaRestart)

}  // namespace morgla
