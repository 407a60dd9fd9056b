/*
 * Holds the steps both day ends share. The templates work on either class through fields of the
 * same name, so a field renamed in one class has to be renamed in the other and here. A day end
 * calls holdTheLook first, then backToTheStart, then the clearing function for its kind of
 * capture, and startTheNextDay last. The clearing has to follow backToTheStart, so that an enemy
 * switched on again there is left with its behaviour disabled.
 */
#include "game/days/enemyDayEnd.h"

#include "engine/navigation.h"
#include "engine/settings.h"
#include "game/days/endDay.h"
#include "game/days/furnitureControlls.h"
#include "game/days/gameSettings.h"
#include "game/days/playerCaughtUnderBed.h"
#include "game/days/resetDay.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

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
    // With 2 stored, the first test fails and the second holds, so only Krumlo is moved; a value
    // outside 0 to 2 moves neither.
    const int inPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth);
    if (inPlay == 0 || inPlay == 1) backTo(morgla, morglaStart);
    if (inPlay == 0 || inPlay == 2) backTo(krumlo, krumloStart);
}

// waypointStop is set to true here, while the under-bed version for Morgla sets it to false.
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

// Clears fewer flags than clearAfterCapture: dontHitPlayer, MorglaGonnaSmack, MorglaMoving,
// hitByArrow and hitByIronLady keep their values.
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

// Unlike Morgla's version this leaves waypointStop as it was.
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

template <class DayEnd>
void holdTheLook(DayEnd& d) {
    // Looked up on each call, so both fields are empty until a day end has come this far.
    d.playerStop.reset(find("Main Camera"));
    d.playerStopscript.reset(&need<CameraFollowExample>(d.playerStop));
    d.playerStopscript->rotationx = 0;
}

template <class DayEnd>
void backToTheStart(DayEnd& d, float joystickAlpha) {
    // The player is left switched off here; unlike the enemies he gets the start place's rotation
    // as well as its position.
    d.Player->setActive(false);
    d.Player->transform().setPositionAndRotation(d.PlayerStartPos->transform().position(),
                                                 d.PlayerStartPos->transform().rotation());
    enemiesBackToStart(*d.Morgla, *d.MorglaStartPos, *d.Krumlo, *d.KrumloStartPos);
    d.joystickTexture->color.a = joystickAlpha;
    d.joystickRingTexture->color.a = joystickAlpha;
    for (const Ref<GameObject>* o : {&d.joystick, &d.crouchButton, &d.optionButton}) (*o)->setActive(false);
}

template <class DayEnd>
void startTheNextDay(DayEnd& d) {
    // Neither routine is waited for: the clean-up alone can take several seconds, and resetDays
    // and the trap removal go ahead meanwhile. Both are started on the day end object, not on the
    // objects that define them.
    d.startRoutine(need<furnitureControlls>(d.furnitureHolder).cleanUp());
    d.startRoutine(need<startNewDay>(d.daysCountHolder).newDay());
    need<resetDay>(d.daysCountHolder).resetDays();
    d.beartrapDestroy();
}

// The template bodies are in this .cpp, so other files can link only against the versions named
// here. A further day end class needs its own three lines.
template void holdTheLook(endDay&);
template void holdTheLook(playerCaughtUnderBed&);
template void backToTheStart(endDay&, float);
template void backToTheStart(playerCaughtUnderBed&, float);
template void startTheNextDay(endDay&);
template void startTheNextDay(playerCaughtUnderBed&);

}  // namespace morgla
