#include "game/days/enemyDayEnd.h"

#include "engine/navigation.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"

namespace morgla {

namespace {
void backTo(GameObject& enemy, const GameObject& start) {
    enemy.setActive(false);
    enemy.transform().setPosition(start.transform().position());
    // Taken out and put back, the enemy forgets where it was going: it stands at its start place
    // until its behaviour sends it on.
    if (NavMeshAgent* agent = enemy.getComponent<NavMeshAgent>()) agent->resetPath();
    enemy.setActive(true);
}
}  // namespace

void enemiesBackToStart(GameObject& morgla, const GameObject& morglaStart, GameObject& krumlo,
                        const GameObject& krumloStart) {
    const int inPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth);
    if (inPlay == 0 || inPlay == 1) backTo(morgla, morglaStart);
    if (inPlay == 0 || inPlay == 2) backTo(krumlo, krumloStart);
}

void clearAfterCapture(EnemyAIMorgla& m) {
    m.playerGetCaught = m.attackingPlayer = m.huntPlayer = false;
    m.setEnabled(false);
    m.dontHitPlayer = m.playerInHole = m.MorglaGonnaSmack = m.krumloGetPlayer = m.monsterGetPlayer = false;
    m.hitByArrow = m.hitByIronLady = m.morglaHearObject = false;
    m.waypointStop = true;
    m.timer = 20;
    m.seePlayerTimer = m.resetSafeTimer = m.MorglaMoving = false;
}

void clearAfterCapture(EnemyAIKrumlo& k) {
    k.playerGetCaught = k.attackingPlayer = k.huntPlayer = false;
    k.setEnabled(false);
    k.dontHitPlayer = k.playerInHole = k.MorglaGonnaSmack = k.morglaGetPlayer = false;
    k.waypointStop = true;
    k.monsterGetPlayer = k.krumloSleeping = k.ragdollSpawn = k.hitByGun = k.krumloElectric = false;
    k.hitByArrow = k.hitByIronLady = k.morglaHearObject = k.krumloGuarding = k.krumloGuardingSeePlayer =
        false;
    k.timer = 20;
    k.seePlayerTimer = k.resetSafeTimer = k.MorglaMoving = false;
}

void clearAfterUnderBed(EnemyAIMorgla& m) {
    m.playerGetCaught = m.attackingPlayer = m.huntPlayer = false;
    m.setEnabled(false);
    m.morglaLookUnderBed = false;
    m.hidingUnderBed1 = m.hidingUnderBed2 = m.hidingUnderBed3 = m.hidingUnderBed4 = false;
    m.playerHidingUnderBed = m.playerInHole = m.krumloGetPlayer = m.monsterGetPlayer = m.morglaHearObject =
        false;
    m.waypointStop = false;
    m.timer = 20;
    m.seePlayerTimer = m.resetSafeTimer = false;
}

void clearAfterUnderBed(EnemyAIKrumlo& k) {
    k.playerGetCaught = k.attackingPlayer = k.huntPlayer = false;
    k.setEnabled(false);
    k.morglaLookUnderBed = false;
    k.hidingUnderBed1 = k.hidingUnderBed2 = k.hidingUnderBed3 = k.hidingUnderBed4 = false;
    k.playerHidingUnderBed = k.playerInHole = k.morglaGetPlayer = k.monsterGetPlayer = false;
    k.krumloSleeping = k.ragdollSpawn = k.hitByGun = k.morglaHearObject = false;
    k.timer = 20;
    k.seePlayerTimer = k.resetSafeTimer = false;
}

}  // namespace morgla
