#pragma once

#include <memory>
#include <vector>

#include "engine/navigation.h"
#include "engine/scene.h"
#include "game/enemies/EnemyCore.h"
#include "game/enemies/enemyFields.h"

namespace morgla {

class EnemyAIKrumlo;

// Morgla: patrols her sixteen way points, waits at each, runs to a heard object, chases a seen
// player, searches where she lost him, and catches him when her eye is near enough to his. The
// machine is EnemyCore's; this class keeps her fields and her ways (her clips, her catch).
// The day start enables her; the dishes, the piano, the bear traps, the enraged mode, the door
// and ground rays and the knock-out reactions have their fields here and come with their rules.
#define EnemyAIMorgla_FIELDS(X)                                                               \
    X(Ref<GameObject>, morglaEye, )              /* the catch distance is measured from it */ \
    X(Ref<GameObject>, morglaLock, , MayBeEmpty) /* switched off at creation */               \
    X(Ref<GameObject>, target, , MayBeEmpty)     /* where the agent is sent each step */      \
    X(Ref<GameObject>, krumlo, )                                                              \
    X(bool, krumloGetPlayer, false)                                                           \
    X(bool, monsterGetPlayer, false)                                                          \
    X(Ref<GameObject>, bedtargetTemp1, , MayBeEmpty)                                          \
    X(Ref<GameObject>, bedtargetTemp2, , MayBeEmpty)                                          \
    X(Ref<GameObject>, bedtargetTemp3, , MayBeEmpty)                                          \
    X(Ref<GameObject>, bedtargetTemp4, , MayBeEmpty)                                          \
    X(float, walkSpeed, 0)                                                                    \
    X(float, walkAnimSpeed, 0)                                                                \
    X(float, morglasFollowSpeed, 0)                                                           \
    X(float, morglasAnimFollowSpeed, 0)                                                       \
    X(Ref<GameObject>, bedCam1, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, bedCam2, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, bedCam3, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, bedCam4, , MayBeEmpty)                                                 \
    X(bool, hidingUnderBed1, false)                                                           \
    X(bool, hidingUnderBed2, false)                                                           \
    X(bool, hidingUnderBed3, false)                                                           \
    X(bool, hidingUnderBed4, false)                                                           \
    X(bool, playerHiding, false)                                                              \
    X(bool, playerInHole, false)                                                              \
    X(Ref<GameObject>, player, , MayBeEmpty)    /* "Player", looked up at creation */         \
    X(Ref<GameObject>, playerPos, , MayBeEmpty) /* "Main Camera", looked up at creation */    \
    X(Ref<NavMeshAgent>, navComponent, , MayBeEmpty)                                          \
    X(float, number, 0) /* the last way-point number, 1 to 32 */                              \
    X(float, speed, 0)  /* turning rate of the facing turns, radians per second */            \
    X(Ref<GameObject>, nav1, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav2, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav3, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav4, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav5, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav6, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav7, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav8, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav9, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, nav10, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav11, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav12, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav13, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav14, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav15, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, nav16, , MayBeEmpty)                                                   \
    ENEMY_SIGHT_AND_TIMER_FIELDS(X)                                                           \
    ENEMY_WATCHDOG_AND_CHASE_FIELDS(X)                                                        \
    X(Ref<GameObject>, animationHolder, ) /* carries the clips */                             \
    ENEMY_WALK_AND_HEARING_FIELDS(X)                                                          \
    X(bool, morglaLookUnderBed, false)                                                        \
    X(Ref<GameObject>, allBedButtons, , MayBeEmpty)                                           \
    X(bool, playerGetCaught, false)                                                           \
    X(bool, playerFallDeath, false)                                                           \
    X(bool, dontHitPlayer, false)                                                             \
    X(Ref<GameObject>, doorRay, , MayBeEmpty)                                                 \
    X(Ref<GameObject>, checkGround, , MayBeEmpty)                                             \
    X(float, seeClosedDoorTimer, 0)                                                           \
    X(bool, morglaSeeDoor, false)                                                             \
    X(bool, morglaSeeLockedDoor, false)                                                       \
    X(bool, stopSeeLockedDoor, false)                                                         \
    X(Ref<GameObject>, gameController, )                                                      \
    X(bool, playerCaughtLastTime, false) /* the blow variant of the catch */                  \
    X(Ref<GameObject>, playerHukaKnapp, , MayBeEmpty)                                         \
    X(Ref<GameObject>, playerHukaKnappParent, , MayBeEmpty)                                   \
    X(Ref<GameObject>, optionButton, , MayBeEmpty)                                            \
    X(TemplateRef, bearTrap, , MayBeEmpty)                                                    \
    X(Ref<GameObject>, bearTrapSP, , MayBeEmpty)                                              \
    X(bool, droppingBeartrap, false)                                                          \
    X(bool, soundPlaying, false)                                                              \
    X(Ref<GameObject>, soundHolder1, , MayBeEmpty)                                            \
    X(Ref<GameObject>, soundHolder2, , MayBeEmpty)                                            \
    X(Ref<GameObject>, soundHolder3, , MayBeEmpty)                                            \
    X(Ref<GameObject>, soundHolder4, , MayBeEmpty)                                            \
    X(Ref<GameObject>, playerSounds, , MayBeEmpty)                                            \
    X(Ref<GameObject>, morglaSounds, )                                                        \
    X(std::vector<Ref<GameObject>>, NPoints, ) /* the spent noise markers newNav clears */    \
    X(bool, seeStairs, false)                                                                 \
    X(bool, hitByArrow, false)                                                                \
    X(bool, hitByGun, false)                                                                  \
    X(bool, hitByIronLady, false)                                                             \
    X(bool, ragdollSpawn, false)                                                              \
    X(TemplateRef, morglaRagdoll, , MayBeEmpty)                                               \
    X(TemplateRef, morglaForceRagdoll, , MayBeEmpty)                                          \
    X(Ref<GameObject>, morglaDisaper, , MayBeEmpty)                                           \
    ENEMY_NOTICE_FIELDS(X)                                                                    \
    X(bool, playerNearMorgla, false) /* the player is close: the facing turn */               \
    X(bool, MorglaGonnaSmack, false) /* the player is inside her own trigger volume */        \
    X(bool, playerHaveTeddy, false)                                                           \
    X(bool, morglaEyeColorTimerOn, false)                                                     \
    X(float, morglaEyeColorTimer, 0)                                                          \
    X(Ref<GameObject>, morglaEyeColor, , MayBeEmpty)                                          \
    X(Ref<GameObject>, teddyMusicHolder, , MayBeEmpty)                                        \
    X(Ref<GameObject>, MorglaHuntMusicHolder, , MayBeEmpty)                                   \
    X(bool, morglaDiskar, false)                                                              \
    X(float, morglaDiskarTimer, 0)                                                            \
    X(Ref<GameObject>, diskSteam, , MayBeEmpty)                                               \
    X(bool, morglaPlayPiano, false)                                                           \
    X(float, pianoTimer, 0)                                                                   \
    X(Ref<GameObject>, pianoLucka, , MayBeEmpty)                                              \
    X(bool, pianoLuckaOpen, false)                                                            \
    X(Ref<GameObject>, pianoSound, , MayBeEmpty)                                              \
    X(bool, tempRotate, false)

class EnemyAIMorgla : public Behaviour {
  public:
    MORGLA_FIELDS(EnemyAIMorgla)

    EnemyAIMorgla();
    ~EnemyAIMorgla() override;

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void morglaHitByPepper();
    void pepperAnimDone();
    // Knock-out reactions: their presentation comes with the weapons.
    Routine morglaHitByArrow();
    void morglaHitByIronLady();
    void morglaHitByGun();
    void MorglaDecisions();
    void facePlayer();
    void facePlayerBed();
    Routine Playercaught();
    void followPlayer();
    void newNav();
    // Back to the start of a new day (the day start calls it when the player wakes).
    void newDay();

    // The body the core drives (tests put a fake in its place).
    EnemyBody& body();
    void setBody(std::unique_ptr<EnemyBody> b);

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
    static constexpr int kWayPoints = 16;
    static constexpr int kAnyWayPointEnd = 33;  // draws in [1, 33): any of her way points
    static constexpr int kFirstWayPoint = 7;    // a fresh number 0 starts her towards the piano

    bool& otherGetPlayer() { return krumloGetPlayer; }
    bool otherGetPlayer() const { return krumloGetPlayer; }
    Ref<GameObject>& chaseTarget() { return player; }
    Ref<GameObject>& eye() { return morglaEye; }
    Ref<GameObject>& wayPoint(int n);
    bool fellToDeath() const { return playerFallDeath; }
    bool sleeping() const { return false; }
    bool dropping() const { return droppingBeartrap; }
    void clearDropping() { droppingBeartrap = false; }
    bool atRoutinePlace() const { return morglaDiskar || morglaPlayPiano; }
    bool isSpecialPlace(const Ref<GameObject>& t) const { return t && (t == nav1 || t == nav7); }
    void beforeStep(EnemyBody&) {
        if (!hitByArrow && !hitByGun && !hitByIronLady) knockOutStarted_ = false;
    }
    void heldByOther() { morglaIsFollow = attackingPlayer = huntPlayer = false; }
    void knockOutReaction(EnemyBody& b);
    void seenWhileChasing(EnemyBody&) {}
    void routinesEnd(EnemyBody& b);
    bool arriveAtSpecialPlace(EnemyBody& b);
    void arrivedAtPlainPlace(EnemyBody&) {}
    void arrivedAtMarker(EnemyBody& b) { b.startRoutine(cleaning()); }
    void markersCleared(EnemyBody& b) { b.startRoutine(cleaning()); }
    void newNavExtras(EnemyBody&) {}
    void hearingStarts(EnemyBody& b);
    void searchOver(EnemyBody&) {}
    void houseRays(EnemyBody& b);
    void tellOtherCaught();
    void bedCatchFlags(EnemyBody& b);
    void bedEyesLookAtMe(GameObject* bedCam);
    void bedCaughtSound(GameObject* holder);
    void endDayUnderBed();
    void findWayPoints();
    void resetOwnFlags();
    // The tidying after a noise: 15 s on, the day's furniture clean-up puts fallen things back.
    Routine cleaning();

  private:
    EnemyAIKrumlo* other() const;
    void takePlayer();
    std::unique_ptr<EnemyBody> body_;
    bool knockOutStarted_ = false;  // the reaction to the current knock-out has started
};

}  // namespace morgla
