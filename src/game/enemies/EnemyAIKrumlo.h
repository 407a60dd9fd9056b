/*
 * Supplies what the shared enemy machine needs to run Krumlo: his field list, his constants and
 * the hooks it calls on him. Binding happens at compile time through EnemyAI<EnemyAIKrumlo>,
 * without virtual hooks. The flags krumloSleeping and krumloGuarding tell the machine that he is
 * at a routine place, while special places are recognised by comparing a target with nav5 and
 * nav3. He and Morgla also write catch flags into each other, which is why each can reach the
 * other.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/navigation.h"
#include "engine/scene.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyCore.h"
#include "game/enemies/enemyFields.h"

namespace morgla {

// A declaration is enough, since only a pointer to her is named here. It keeps the two enemy
// headers from including each other.
class EnemyAIMorgla;

// Krumlo: Morgla's twin in EnemyCore's machine, with his own way points ("Nav1Krumlo" to
// "Nav9Krumlo"), clips, laugh and blow, chasing the point "PlayerSee" of the player. The sofa
// nap, the camera guard and the door ray have their fields here and come with their rules.
#define EnemyAIKrumlo_FIELDS(X)                                                               \
    X(Ref<GameObject>, animationHolder, )                                                     \
    ENEMY_SPEED_FIELDS(X)                                                                     \
    X(Ref<GameObject>, krumloEye, ) /* the catch distance is measured from it */              \
    X(Ref<GameObject>, SleepingkrumloEye, , MayBeEmpty)                                       \
    X(Ref<GameObject>, krumlo, , MayBeEmpty) /* his walking body, hidden while he naps */     \
    X(Ref<GameObject>, morgla, )                                                              \
    X(Ref<GameObject>, SleepingKrumlo, , MayBeEmpty)                                          \
    X(bool, krumloSleeping, false)                                                            \
    X(bool, krumloGuarding, false)                                                            \
    X(bool, krumloGuardingSeePlayer, false)                                                   \
    X(Ref<GameObject>, target, , MayBeEmpty)                                                  \
    X(bool, morglaGetPlayer, false)                                                           \
    X(bool, monsterGetPlayer, false)                                                          \
    ENEMY_BED_FIELDS(X)                                                                       \
    X(Ref<GameObject>, camButton, , MayBeEmpty)                                               \
    X(Ref<GameObject>, playerSeePoint, , MayBeEmpty) /* "PlayerSee", looked up at creation */ \
    X(Ref<GameObject>, Player, , MayBeEmpty)         /* carries the capture presentation */   \
    ENEMY_AGENT_FIELDS(X)                                                                     \
    ENEMY_WAY_POINTS_1_TO_9(X)                                                                \
    X(Ref<GameObject>, KlockSignal, , MayBeEmpty)                                             \
    ENEMY_SIGHT_AND_TIMER_FIELDS(X)                                                           \
    X(float, Sleepingtimer, 0)                                                                \
    X(float, Sleepingtime, 0)                                                                 \
    X(float, Guardingtimer, 0)                                                                \
    ENEMY_WATCHDOG_AND_CHASE_FIELDS(X)                                                        \
    ENEMY_WALK_AND_HEARING_FIELDS(X)                                                          \
    X(Ref<GameObject>, allBedButtons, , MayBeEmpty)                                           \
    X(bool, morglaLookUnderBed, false)                                                        \
    ENEMY_DOOR_FIELDS(X)                                                                      \
    ENEMY_CROUCH_FIELDS(X)                                                                    \
    ENEMY_SOUND_FIELDS(X)                                                                     \
    ENEMY_KNOCK_OUT_FIELDS(X)                                                                 \
    ENEMY_NOTICE_FIELDS(X)                                                                    \
    ENEMY_NEAR_FIELDS(X)                                                                      \
    X(bool, krumloSeeSound, false) /* the laugh of the current chase was heard */             \
    X(bool, krumloElectric, false)                                                            \
    X(Ref<GameObject>, SecurityKey, , MayBeEmpty)                                             \
    X(bool, haveSecurityKey, true)

// A hook declared here hides the base's version of the same name, and one left out falls back to
// the empty default. A changed name or a misspelling can therefore switch a reaction off without a
// compile error.
class EnemyAIKrumlo : public EnemyAI<EnemyAIKrumlo> {
  public:
    MORGLA_FIELDS(EnemyAIKrumlo)

    void start() override;
    // Only ever takes the key away: without a gameController or its "krumloRestart" component,
    // haveSecurityKey stays as it was.
    void onEnable() override;

    Routine turnOffClock();
    // Ends the guard, gives camButton its "cambutton" tag and refills Guardingtimer to 50.
    // beforeStep() repeats this on each run while playerGetCaught is set.
    void turnOffCamSystem();
    // The dart on the sleeping Krumlo lays his body itself (arrowHit): only the notice.
    void krumloSoffaHitByArrow();
    // The blow lands in stages: the clip starts, the hit sound follows after 0.6 s and "playerHit"
    // 0.3 s later, 0.9 s in all. A player under a bed, or dontHitPlayer, only stops him.
    Routine Playercaught();

    static void declare(ClassDecl<EnemyAIKrumlo>& d);

    // ---- His ways, for EnemyCore
    static constexpr bool kKrumlo = true;
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kWalk = "walk";
    static constexpr const char* kLook = "search";
    static constexpr const char* kLookBed = "underbed";
    static constexpr const char* kMarker = "TempNavObjectsKrumlo(Clone)";
    static constexpr const char* kMarkerOld = "TempNavObjectsKrumlo(Clone)Old";
    static constexpr const char* kNoiseTag = "noiseobjectkrumlo";
    static constexpr int kOutOfPlay = 1;  // "morglakrumloboth" 1: only Morgla is in play
    static constexpr const char* kWayPointSuffix = "Krumlo";
    // Sets both the array size in wayPoints() and the upper limit of wayPoint(), so it must equal
    // the number of fields in the list. A larger value would leave null addresses at the end of
    // the array.
    static constexpr int kWayPoints = 9;
    // Twice kWayPoints plus one: 2 * 9 + 1 = 19, so the range holds 18 numbers for nine way
    // points. Change both together.
    static constexpr int kAnyWayPointEnd = 19;  // draws in [1, 19): any of his way points
    static constexpr int kFirstWayPoint = 4;

    // One name for the flag that the other enemy has the player; Morgla's class returns
    // krumloGetPlayer under it. The reference lets shared code write the flag, the const form only
    // read it.
    bool& otherGetPlayer() { return morglaGetPlayer; }
    bool otherGetPlayer() const { return morglaGetPlayer; }
    Ref<GameObject>& chaseTarget() { return playerSeePoint; }
    Ref<GameObject>& eye() { return krumloEye; }
    std::array<Ref<GameObject>*, kWayPoints> wayPoints() {
        // Each macro entry ends in a comma, which a braced list accepts after its last element.
        return {ENEMY_WAY_POINTS_1_TO_9(ENEMY_FIELD_ADDRESS)};
    }
    bool sleeping() const { return krumloSleeping; }
    bool atRoutinePlace() const { return krumloSleeping || krumloGuarding; }
    // The test of t comes first so that an empty target does not match an unset nav5 or nav3.
    // arriveAtSpecialPlace() must handle the same two places.
    bool isSpecialPlace(const Ref<GameObject>& t) const { return t && (t == nav5 || t == nav3); }
    void beforeStep(EnemyBody& b);
    // firstTime(ragdollSpawn) lets the body be laid once per knock-out. A shot while he sleeps
    // sets ragdollSpawn directly and lays nothing, and a dart while he sleeps stops at the
    // krumloElectric test.
    void knockOutReaction(EnemyBody& b);
    // Laughs once, then stays silent until newNavExtras() or resetOwnFlags() clears
    // krumloSeeSound.
    void seenWhileChasing(EnemyBody& b);
    bool arriveAtSpecialPlace(EnemyBody& b);
    void arrivedAtPlainPlace(EnemyBody& b) { b.clip(kIdle); }
    void newNavExtras(EnemyBody& b);
    void tellOtherCaught();
    // Marks the catch on both enemies, so Morgla learns that he has the player, and plays the
    // under-bed clip at 1.25 times its rate.
    void bedCatchFlags(EnemyBody& b);
    void bedEyesLookAtMe(GameObject* bedCam);
    void resetOwnFlags();

  private:
    EnemyAIMorgla* other() const;
    void chaseMusicStops();
};

}  // namespace morgla
