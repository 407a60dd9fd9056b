// The fields both enemy classes declare, written once here in groups for their field lists.
#pragma once

#include "engine/fields.h"

// From `seePlayer` to `timerBed`.
#define ENEMY_SIGHT_AND_TIMER_FIELDS(X)                                                    \
    X(bool, seePlayer, false)                                                              \
    X(bool, seePlayerTimer, false) /* sight was lost during a chase: the 6 s timer runs */ \
    X(bool, waypointStop, false)   /* arrived and waiting */                               \
    X(bool, waypointStart, true)   /* arrival is armed */                                  \
    X(float, distanceWaypoint, 0)  /* to the target, each step */                          \
    X(float, distance, 0)          /* from the eye to the player's eye, each step */       \
    X(float, attackDistance, 0)    /* the catch distance */                                \
    X(float, timer, 0)             /* the way-point wait */                                \
    X(float, timerSee, 0)                                                                  \
    X(float, timerSearch, 0)                                                               \
    X(float, timerBed, 0)

// From `safeTimer` to `morglaIsFollow`.
#define ENEMY_WATCHDOG_AND_CHASE_FIELDS(X)                                                     \
    X(float, safeTimer, 0)           /* patrol watchdog */                                     \
    X(float, safeTimerStandStill, 0) /* stand-still watchdog */                                \
    X(bool, resetSafeTimer, false)   /* the watchdog was reset for the current heard object */ \
    X(bool, startTimerSearch, false) /* a search runs */                                       \
    X(bool, MorglaSearching, false)  /* the search holds the enemy still */                    \
    X(bool, MorglaMoving, false)                                                               \
    X(bool, attackingPlayer, false)                                                            \
    X(bool, huntPlayer, false)     /* the chase music is on */                                 \
    X(bool, morglaIsFollow, false) /* chasing */

// From `startWalk` to `playerHidingUnderBed`.
#define ENEMY_WALK_AND_HEARING_FIELDS(X) \
    X(bool, startWalk, false)            \
    X(bool, stopWalk, false)             \
    X(bool, morglaHearObject, false)     \
    X(bool, playerHidingUnderBed, false)

// The knock-out notices, Normal to Extreme, of a body that falls (the shotgun lists them too).
#define KNOCK_OUT_NOTICE_FIELDS(X)                          \
    X(Ref<GameObject>, morglaGoneNormalText1, , MayBeEmpty) \
    X(Ref<GameObject>, morglaGoneEasyText1, , MayBeEmpty)   \
    X(Ref<GameObject>, morglaGoneHardText1, , MayBeEmpty)   \
    X(Ref<GameObject>, morglaGoneExtremeText1, , MayBeEmpty)

// The knock-out notices, Normal to Extreme, by a blow and by a shot.
#define ENEMY_NOTICE_FIELDS(X)                                 \
    KNOCK_OUT_NOTICE_FIELDS(X)                                 \
    X(Ref<GameObject>, morglaGoneNormalShotText, , MayBeEmpty) \
    X(Ref<GameObject>, morglaGoneEasyShotText, , MayBeEmpty)   \
    X(Ref<GameObject>, morglaGoneHardShotText, , MayBeEmpty)   \
    X(Ref<GameObject>, morglaGoneExtremeShotText, , MayBeEmpty)

// The way points, "nav1" to "nav9" (both enemies) and "nav10" to "nav16" (Morgla's further ones).
#define ENEMY_WAY_POINTS_1_TO_9(X)         \
    X(Ref<GameObject>, nav1, , MayBeEmpty) \
    X(Ref<GameObject>, nav2, , MayBeEmpty) \
    X(Ref<GameObject>, nav3, , MayBeEmpty) \
    X(Ref<GameObject>, nav4, , MayBeEmpty) \
    X(Ref<GameObject>, nav5, , MayBeEmpty) \
    X(Ref<GameObject>, nav6, , MayBeEmpty) \
    X(Ref<GameObject>, nav7, , MayBeEmpty) \
    X(Ref<GameObject>, nav8, , MayBeEmpty) \
    X(Ref<GameObject>, nav9, , MayBeEmpty)
#define ENEMY_WAY_POINTS_10_TO_16(X)        \
    X(Ref<GameObject>, nav10, , MayBeEmpty) \
    X(Ref<GameObject>, nav11, , MayBeEmpty) \
    X(Ref<GameObject>, nav12, , MayBeEmpty) \
    X(Ref<GameObject>, nav13, , MayBeEmpty) \
    X(Ref<GameObject>, nav14, , MayBeEmpty) \
    X(Ref<GameObject>, nav15, , MayBeEmpty) \
    X(Ref<GameObject>, nav16, , MayBeEmpty)

// The walk and chase speeds (agent speed and walk-clip rate), set by the mode at creation.
#define ENEMY_SPEED_FIELDS(X)       \
    X(float, walkSpeed, 0)          \
    X(float, walkAnimSpeed, 0)      \
    X(float, morglasFollowSpeed, 0) \
    X(float, morglasAnimFollowSpeed, 0)

// The four beds the player can hide under: where the enemy stands to look, the bed views, which bed hides
// him.
#define ENEMY_BED_FIELDS(X)                          \
    X(Ref<GameObject>, bedtargetTemp1, , MayBeEmpty) \
    X(Ref<GameObject>, bedtargetTemp2, , MayBeEmpty) \
    X(Ref<GameObject>, bedtargetTemp3, , MayBeEmpty) \
    X(Ref<GameObject>, bedtargetTemp4, , MayBeEmpty) \
    X(Ref<GameObject>, bedCam1, , MayBeEmpty)        \
    X(Ref<GameObject>, bedCam2, , MayBeEmpty)        \
    X(Ref<GameObject>, bedCam3, , MayBeEmpty)        \
    X(Ref<GameObject>, bedCam4, , MayBeEmpty)        \
    X(bool, hidingUnderBed1, false)                  \
    X(bool, hidingUnderBed2, false)                  \
    X(bool, hidingUnderBed3, false)                  \
    X(bool, hidingUnderBed4, false)                  \
    X(bool, playerHiding, false)                     \
    X(bool, playerInHole, false)

// The player's eye, the agent, the way-point number and the turning rate.
#define ENEMY_AGENT_FIELDS(X)                                                              \
    X(Ref<GameObject>, playerPos, , MayBeEmpty) /* "Main Camera", looked up at creation */ \
    X(Ref<NavMeshAgent>, navComponent, , MayBeEmpty)                                       \
    X(float, number, 0) /* the last way-point number, 1 to 32 */                           \
    X(float, speed, 0)  /* turning rate of the facing turns, radians per second */

// The catch's flags, the door and ground rays with what they saw, and the game controller.
#define ENEMY_DOOR_FIELDS(X)                      \
    X(bool, playerGetCaught, false)               \
    X(bool, dontHitPlayer, false)                 \
    X(Ref<GameObject>, doorRay, , MayBeEmpty)     \
    X(Ref<GameObject>, checkGround, , MayBeEmpty) \
    X(float, seeClosedDoorTimer, 0)               \
    X(bool, morglaSeeDoor, false)                 \
    X(bool, morglaSeeLockedDoor, false)           \
    X(bool, stopSeeLockedDoor, false)             \
    X(Ref<GameObject>, gameController, )

// The player's crouch, which the catch undoes, and the option button it hides.
#define ENEMY_CROUCH_FIELDS(X)                              \
    X(Ref<GameObject>, playerHukaKnapp, , MayBeEmpty)       \
    X(Ref<GameObject>, playerHukaKnappParent, , MayBeEmpty) \
    X(Ref<GameObject>, optionButton, , MayBeEmpty)

// The sound holders, and the spent noise markers newNav clears.
#define ENEMY_SOUND_FIELDS(X)                      \
    X(bool, soundPlaying, false)                   \
    X(Ref<GameObject>, soundHolder1, , MayBeEmpty) \
    X(Ref<GameObject>, soundHolder2, , MayBeEmpty) \
    X(Ref<GameObject>, soundHolder3, , MayBeEmpty) \
    X(Ref<GameObject>, soundHolder4, , MayBeEmpty) \
    X(Ref<GameObject>, playerSounds, , MayBeEmpty) \
    X(Ref<GameObject>, morglaSounds, )             \
    X(std::vector<Ref<GameObject>>, NPoints, ) /* the spent noise markers newNav clears */

// A knock-out: what hit the enemy, and the body left lying.
#define ENEMY_KNOCK_OUT_FIELDS(X)                    \
    X(bool, hitByArrow, false)                       \
    X(bool, hitByGun, false)                         \
    X(bool, hitByIronLady, false)                    \
    X(bool, ragdollSpawn, false)                     \
    X(TemplateRef, morglaRagdoll, , MayBeEmpty)      \
    X(TemplateRef, morglaForceRagdoll, , MayBeEmpty) \
    X(Ref<GameObject>, morglaDisaper, , MayBeEmpty)

// The player close by, and the chase music.
#define ENEMY_NEAR_FIELDS(X)                                                           \
    X(bool, playerNearMorgla, false) /* the player is close: the facing turn */        \
    X(bool, MorglaGonnaSmack, false) /* the player is inside its own trigger volume */ \
    X(Ref<GameObject>, MorglaHuntMusicHolder, , MayBeEmpty)
