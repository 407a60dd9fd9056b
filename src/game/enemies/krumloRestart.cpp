#include "game/enemies/krumloRestart.h"

#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/enemyRestart.h"
#include "game/need.h"

namespace morgla {

void krumloRestart::update() {
    playerDead = need<EnemyAIKrumlo>(Krumlo).playerGetCaught;
    // Switched on again, he runs his enable handler, which takes away a key that is gone.
    restartCountdowns(*this, *Krumlo, Time::deltaTime(), [this] { noArrow(); });
}

void krumloRestart::setTime() {
    timerCount = returnTime(Settings::getInt(GameSettings::kDiffData), false, timerCount);
}

void krumloRestart::setTime2() {
    timerCount = returnTime(Settings::getInt(GameSettings::kDiffData), true, timerCount);
}

void krumloRestart::noArrow() {
    EnemyAIKrumlo& k = need<EnemyAIKrumlo>(Krumlo);
    k.hitByArrow = k.krumloElectric = k.hitByGun = k.hitByIronLady = k.ragdollSpawn = false;
    k.huntPlayer = k.morglaIsFollow = k.seePlayer = k.krumloSleeping = k.morglaGetPlayer = false;
    k.morglaHearObject = false;
    k.waypointStop = true;
    KrumloEyes->setActive(true);
}

void krumloRestart::declare(ClassDecl<krumloRestart>& d) {
    declareFields(d);
    d.method("setTime", &krumloRestart::setTime);
    d.method("setTime2", &krumloRestart::setTime2);
    d.method("noArrow", &krumloRestart::noArrow);
}

MORGLA_REGISTER(krumloRestart)

}  // namespace morgla
