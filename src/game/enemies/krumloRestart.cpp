/*
 * Clears Krumlo's knock-out and pursuit state; `restartCountdowns` calls it last, once he is moved
 * and active again.
 */
#include "game/enemies/krumloRestart.h"

#include "game/need.h"

namespace morgla {

void krumloRestart::noArrow() {
    EnemyAIKrumlo& k = need<EnemyAIKrumlo>(Krumlo);
    k.hitByArrow = k.krumloElectric = k.hitByGun = k.hitByIronLady = k.ragdollSpawn = false;
    // `seePlayer` is cleared here because `look` can leave an old true standing.
    k.huntPlayer = k.morglaIsFollow = k.seePlayer = k.krumloSleeping = k.morglaGetPlayer = false;
    k.morglaHearObject = false;
    k.waypointStop = true;
    KrumloEyes->setActive(true);
}

MORGLA_REGISTER(krumloRestart)

}  // namespace morgla
