#pragma once

#include <memory>
#include <vector>

#include "engine/navigation.h"
#include "engine/scene.h"
#include "game/enemies/EnemyCore.h"
#include "game/enemies/enemyFields.h"

namespace morgla {

class EnemyAIMorgla;

// Krumlo: Morgla's twin in EnemyCore's machine, with his own way points ("Nav1Krumlo" to
// "Nav9Krumlo"), clips, laugh and blow, chasing the point "PlayerSee" of the player. The sofa
// nap, the camera guard and the door ray have their fields here and come with their rules.
#define EnemyAIKrumlo_FIELDS(X)                                                                 \
    X(Ref<GameObject>, animationHolder, )                                                       \
    X(float, walkSpeed, 0)                                                                      \
    X(float, walkAnimSpeed, 0)                                                                  \
    X(float, morglasFollowSpeed, 0)                                                             \
    X(float, morglasAnimFollowSpeed, 0)                                                         \
    X(Ref<GameObject>, krumloEye, ) /* the catch distance is measured from it */                \
    X(Ref<GameObject>, SleepingkrumloEye, , MayBeEmpty)                                         \
    X(Ref<GameObject>, krumlo, , MayBeEmpty) /* his walking body, hidden while he naps */       \
    X(Ref<GameObject>, morgla, )                                                                \
    X(Ref<GameObject>, SleepingKrumlo, , MayBeEmpty)                                            \
    X(bool, krumloSleeping, false)                                                              \
    X(bool, krumloGuarding, false)                                                              \
    X(bool, krumloGuardingSeePlayer, false)                                                     \
    X(Ref<GameObject>, target, , MayBeEmpty)                                                    \
    X(bool, morglaGetPlayer, false)                                                             \
    X(bool, monsterGetPlayer, false)                                                            \
    X(Ref<GameObject>, bedtargetTemp1, , MayBeEmpty)                                            \
    X(Ref<GameObject>, bedtargetTemp2, , MayBeEmpty)                                            \
    X(Ref<GameObject>, bedtargetTemp3, , MayBeEmpty)                                            \
    X(Ref<GameObject>, bedtargetTemp4, , MayBeEmpty)                                            \
    X(Ref<GameObject>, camButton, , MayBeEmpty)                                                 \
    X(bool, playerInHole, false)                                                                \
    X(bool, playerHiding, false)                                                                \
    X(bool, hidingUnderBed1, false)                                                             \
    X(bool, hidingUnderBed2, false)                                                             \
    X(bool, hidingUnderBed3, false)                                                             \
    X(bool, hidingUnderBed4, false)                                                             \
    X(Ref<GameObject>, bedCam1, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, bedCam2, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, bedCam3, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, bedCam4, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, playerSeePoint, , MayBeEmpty) /* "PlayerSee", looked up at creation */   \
    X(Ref<GameObject>, Player, , MayBeEmpty)         /* carries the capture presentation */     \
    X(Ref<GameObject>, playerPos, , MayBeEmpty)      /* "Main Camera", looked up at creation */ \
    X(Ref<NavMeshAgent>, navComponent, , MayBeEmpty)                                            \
    X(float, number, 0)                                                                         \
    X(float, speed, 0)                                                                          \
    X(Ref<GameObject>, nav1, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav2, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav3, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav4, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav5, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav6, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav7, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav8, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, nav9, , MayBeEmpty)                                                      \
    X(Ref<GameObject>, KlockSignal, , MayBeEmpty)                                               \
    ENEMY_SIGHT_AND_TIMER_FIELDS(X)                                                             \
    X(float, Sleepingtimer, 0)                                                                  \
    X(float, Sleepingtime, 0)                                                                   \
    X(float, Guardingtimer, 0)                                                                  \
    ENEMY_WATCHDOG_AND_CHASE_FIELDS(X)                                                          \
    ENEMY_WALK_AND_HEARING_FIELDS(X)                                                            \
    X(Ref<GameObject>, allBedButtons, , MayBeEmpty)                                             \
    X(bool, morglaLookUnderBed, false)                                                          \
    X(bool, playerGetCaught, false)                                                             \
    X(bool, dontHitPlayer, false)                                                               \
    X(Ref<GameObject>, doorRay, , MayBeEmpty)                                                   \
    X(Ref<GameObject>, checkGround, , MayBeEmpty)                                               \
    X(float, seeClosedDoorTimer, 0)                                                             \
    X(bool, morglaSeeDoor, false)                                                               \
    X(bool, morglaSeeLockedDoor, false)                                                         \
    X(bool, stopSeeLockedDoor, false)                                                           \
    X(Ref<GameObject>, gameController, )                                                        \
    X(Ref<GameObject>, optionButton, , MayBeEmpty)                                              \
    X(Ref<GameObject>, playerHukaKnapp, , MayBeEmpty)                                           \
    X(Ref<GameObject>, playerHukaKnappParent, , MayBeEmpty)                                     \
    X(bool, soundPlaying, false)                                                                \
    X(Ref<GameObject>, soundHolder1, , MayBeEmpty)                                              \
    X(Ref<GameObject>, soundHolder2, , MayBeEmpty)                                              \
    X(Ref<GameObject>, soundHolder3, , MayBeEmpty)                                              \
    X(Ref<GameObject>, soundHolder4, , MayBeEmpty)                                              \
    X(Ref<GameObject>, playerSounds, , MayBeEmpty)                                              \
    X(Ref<GameObject>, morglaSounds, )                                                          \
    X(std::vector<Ref<GameObject>>, NPoints, )                                                  \
    X(bool, ragdollSpawn, false)                                                                \
    X(TemplateRef, morglaRagdoll, , MayBeEmpty)                                                 \
    X(TemplateRef, morglaForceRagdoll, , MayBeEmpty)                                            \
    X(Ref<GameObject>, morglaDisaper, , MayBeEmpty)                                             \
    ENEMY_NOTICE_FIELDS(X)                                                                      \
    X(bool, playerNearMorgla, false)                                                            \
    X(bool, MorglaGonnaSmack, false)                                                            \
    X(Ref<GameObject>, MorglaHuntMusicHolder, , MayBeEmpty)                                     \
    X(bool, krumloSeeSound, false) /* the laugh of the current chase was heard */               \
    X(bool, hitByGun, false)                                                                    \
    X(bool, hitByArrow, false)                                                                  \
    X(bool, krumloElectric, false)                                                              \
    X(bool, hitByIronLady, false)                                                               \
    X(Ref<GameObject>, SecurityKey, , MayBeEmpty)                                               \
    X(bool, haveSecurityKey, true)

class EnemyAIKrumlo : public Behaviour {
  public:
    MORGLA_FIELDS(EnemyAIKrumlo)

    EnemyAIKrumlo();
    ~EnemyAIKrumlo() override;

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Routine turnOffClock();
    void turnOffCamSystem();
    // Knock-out reactions: their presentation comes with the weapons.
    Routine morglaHitByArrow();
    void krumloSoffaHitByArrow();
    void morglaHitByGun();
    void morglaHitByIronLady();
    void MorglaDecisions();
    void facePlayer();
    void facePlayerBed();
    Routine Playercaught();
    void followPlayer();
    void newNav();
    // Back to the start of a new day (the day start calls it when the player wakes).
    void newDay();

    EnemyBody& body();
    void setBody(std::unique_ptr<EnemyBody> b);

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
    static constexpr int kWayPoints = 9;
    static constexpr int kAnyWayPointEnd = 19;  // draws in [1, 19): any of his way points
    static constexpr int kFirstWayPoint = 4;

    bool& otherGetPlayer() { return morglaGetPlayer; }
    bool otherGetPlayer() const { return morglaGetPlayer; }
    Ref<GameObject>& chaseTarget() { return playerSeePoint; }
    Ref<GameObject>& eye() { return krumloEye; }
    Ref<GameObject>& wayPoint(int n);
    bool fellToDeath() const { return false; }
    bool sleeping() const { return krumloSleeping; }
    bool dropping() const { return false; }
    void clearDropping() {}
    bool atRoutinePlace() const { return krumloSleeping || krumloGuarding; }
    bool isSpecialPlace(const Ref<GameObject>& t) const { return t && (t == nav5 || t == nav3); }
    void beforeStep(EnemyBody& b);
    void heldByOther() {}
    void knockOutReaction(EnemyBody& b);
    void seenWhileChasing(EnemyBody& b);
    void routinesEnd(EnemyBody&) {}
    bool arriveAtSpecialPlace(EnemyBody& b);
    void arrivedAtPlainPlace(EnemyBody& b) { b.clip(kIdle); }
    void arrivedAtMarker(EnemyBody&) {}
    void markersCleared(EnemyBody&) {}
    void newNavExtras(EnemyBody& b);
    void hearingStarts(EnemyBody&) {}
    void searchOver(EnemyBody&) {}
    void houseRays(EnemyBody& b);
    void tellOtherCaught();
    void bedCatchFlags(EnemyBody& b);
    void bedEyesLookAtMe(GameObject* bedCam);
    void bedCaughtSound(GameObject* holder);
    void endDayUnderBed();
    void findWayPoints();
    void resetOwnFlags();

  private:
    EnemyAIMorgla* other() const;
    std::unique_ptr<EnemyBody> body_;
    bool knockOutStarted_ = false;
};

}  // namespace morgla
