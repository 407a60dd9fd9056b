// Runs of fields that both enemy classes declare in the same order, for their field lists.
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

// The knock-out notices, Normal to Extreme, by a blow and by a shot.
#define ENEMY_NOTICE_FIELDS(X)                                 \
    X(Ref<GameObject>, morglaGoneNormalText1, , MayBeEmpty)    \
    X(Ref<GameObject>, morglaGoneEasyText1, , MayBeEmpty)      \
    X(Ref<GameObject>, morglaGoneHardText1, , MayBeEmpty)      \
    X(Ref<GameObject>, morglaGoneExtremeText1, , MayBeEmpty)   \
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
