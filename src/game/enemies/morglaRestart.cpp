#include "game/enemies/morglaRestart.h"

#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/enemyRestart.h"
#include "game/need.h"

namespace morgla {

void morglaRestart::update() {
    playerDead = need<EnemyAIMorgla>(Morgla).playerGetCaught;
    restartCountdowns(*this, *Morgla, Time::deltaTime(), [this] { noArrow(); });
}

void morglaRestart::setTime() {
    timerCount = returnTime(Settings::getInt(GameSettings::kDiffData), false, timerCount);
}

void morglaRestart::setTime2() {
    timerCount = returnTime(Settings::getInt(GameSettings::kDiffData), true, timerCount);
}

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

void morglaRestart::declare(ClassDecl<morglaRestart>& d) {
    declareFields(d);
    d.method("setTime", &morglaRestart::setTime);
    d.method("setTime2", &morglaRestart::setTime2);
    d.method("noArrow", &morglaRestart::noArrow);
}

MORGLA_REGISTER(morglaRestart)

}  // namespace morgla
