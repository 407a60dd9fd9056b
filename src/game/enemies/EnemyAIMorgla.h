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

class EnemyAIKrumlo;

// Morgla: patrols her sixteen way points, waits at each, runs to a heard object, chases a seen
// player, searches where she lost him, and catches him when her eye is near enough to his. The
// machine is EnemyCore's; this class keeps her fields and her ways (her clips, her catch).
// The day start enables her; the dishes, the piano, the bear traps, the enraged mode, the door
// and ground rays have their fields here and come with their rules.
#define EnemyAIMorgla_FIELDS(X)                                                                 \
    X(Ref<GameObject>, morglaEye, )              /* the catch distance is measured from it */   \
    X(Ref<GameObject>, morglaLock, , MayBeEmpty) /* switched off at creation */                 \
    X(Ref<GameObject>, target, , MayBeEmpty)     /* where the agent is sent each step */        \
    X(Ref<GameObject>, krumlo, )                                                                \
    X(bool, krumloGetPlayer, false)                                                             \
    X(bool, monsterGetPlayer, false)                                                            \
    ENEMY_BED_FIELDS(X)                                                                         \
    ENEMY_SPEED_FIELDS(X)                                                                       \
    X(Ref<GameObject>, player, , MayBeEmpty) /* "Player", looked up at creation */              \
    ENEMY_AGENT_FIELDS(X)                                                                       \
    ENEMY_WAY_POINTS_1_TO_9(X)                                                                  \
    ENEMY_WAY_POINTS_10_TO_16(X)                                                                \
    ENEMY_SIGHT_AND_TIMER_FIELDS(X)                                                             \
    ENEMY_WATCHDOG_AND_CHASE_FIELDS(X)                                                          \
    X(Ref<GameObject>, animationHolder, ) /* carries the clips */                               \
    ENEMY_WALK_AND_HEARING_FIELDS(X)                                                            \
    X(bool, morglaLookUnderBed, false)                                                          \
    X(Ref<GameObject>, allBedButtons, , MayBeEmpty)                                             \
    ENEMY_DOOR_FIELDS(X)                                                                        \
    X(bool, playerFallDeath, false)                                                             \
    X(bool, playerCaughtLastTime, false) /* the blow variant of the catch */                    \
    ENEMY_CROUCH_FIELDS(X)                                                                      \
    X(TemplateRef, bearTrap, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, bearTrapSP, , MayBeEmpty)                                                \
    X(bool, droppingBeartrap, false)                                                            \
    ENEMY_SOUND_FIELDS(X)                                                                       \
    X(bool, seeStairs, false)                                                                   \
    ENEMY_KNOCK_OUT_FIELDS(X)                                                                   \
    ENEMY_NOTICE_FIELDS(X)                                                                      \
    X(float, morglasVarSpeed, 0) /* her agent speed on return from a knock-out while enraged */ \
    ENEMY_NEAR_FIELDS(X)                                                                        \
    X(bool, playerHaveTeddy, false)                                                             \
    X(bool, morglaEyeColorTimerOn, false)                                                       \
    X(float, morglaEyeColorTimer, 0)                                                            \
    X(Ref<GameObject>, morglaEyeColor, , MayBeEmpty)                                            \
    X(Ref<GameObject>, teddyMusicHolder, , MayBeEmpty)                                          \
    X(bool, morglaDiskar, false)                                                                \
    X(float, morglaDiskarTimer, 0)                                                              \
    X(Ref<GameObject>, diskSteam, , MayBeEmpty)                                                 \
    X(bool, morglaPlayPiano, false)                                                             \
    X(float, pianoTimer, 0)                                                                     \
    X(Ref<GameObject>, pianoLucka, , MayBeEmpty)                                                \
    X(bool, pianoLuckaOpen, false)                                                              \
    X(Ref<GameObject>, pianoSound, , MayBeEmpty)                                                \
    X(bool, tempRotate, false)

class EnemyAIMorgla : public EnemyAI<EnemyAIMorgla> {
  public:
    MORGLA_FIELDS(EnemyAIMorgla)

    void start() override;

    void morglaHitByPepper();
    void pepperAnimDone();
    Routine Playercaught();

    static void declare(ClassDecl<EnemyAIMorgla>& d);

    // ---- Her ways, for EnemyCore
    static constexpr bool kKrumlo = false;
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kLook = "Look";
    static constexpr const char* kLookBed = "lookBed";
    static constexpr const char* kMarker = "TempNavObjects(Clone)";
    static constexpr const char* kMarkerOld = "TempNavObjects(Clone)Old";
    static constexpr const char* kNoiseTag = "noiseobject";
    static constexpr int kOutOfPlay = 2;  // "morglakrumloboth" 2: only Krumlo is in play
    static constexpr const char* kWayPointSuffix = "";
    static constexpr int kWayPoints = 16;
    static constexpr int kAnyWayPointEnd = 33;  // draws in [1, 33): any of her way points
    static constexpr int kFirstWayPoint = 7;    // a fresh number 0 starts her towards the piano

    bool& otherGetPlayer() { return krumloGetPlayer; }
    bool otherGetPlayer() const { return krumloGetPlayer; }
    Ref<GameObject>& chaseTarget() { return player; }
    Ref<GameObject>& eye() { return morglaEye; }
    std::array<Ref<GameObject>*, kWayPoints> wayPoints() {
        return {ENEMY_WAY_POINTS_1_TO_9(ENEMY_FIELD_ADDRESS) ENEMY_WAY_POINTS_10_TO_16(ENEMY_FIELD_ADDRESS)};
    }
    bool fellToDeath() const { return playerFallDeath; }
    bool dropping() const { return droppingBeartrap; }
    void clearDropping() { droppingBeartrap = false; }
    bool atRoutinePlace() const { return morglaDiskar || morglaPlayPiano; }
    bool isSpecialPlace(const Ref<GameObject>& t) const { return t && (t == nav1 || t == nav7); }
    void beforeStep(EnemyBody&) {}
    void heldByOther() { morglaIsFollow = attackingPlayer = huntPlayer = false; }
    void knockOutReaction(EnemyBody& b);
    void routinesEnd(EnemyBody& b);
    bool arriveAtSpecialPlace(EnemyBody& b);
    void arrivedAtMarker(EnemyBody& b) { b.startRoutine(cleaning()); }
    void markersCleared(EnemyBody& b) { b.startRoutine(cleaning()); }
    void hearingStarts(EnemyBody& b);
    void tellOtherCaught();
    void bedCatchFlags(EnemyBody& b);
    void bedEyesLookAtMe(GameObject* bedCam);
    void resetOwnFlags();
    // The tidying after a noise: 15 s on, the day's furniture clean-up puts fallen things back.
    Routine cleaning();

  private:
    EnemyAIKrumlo* other() const;
    void takePlayer();
};

}  // namespace morgla
