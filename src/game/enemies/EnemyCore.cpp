/*
 * Runs both enemies' behaviour as one ordered physics step over the flags and timers held in the
 * enemy `e`, and sends the results to the body `b`. A patrol alternates between walking to a way
 * point and waiting there; sight turns it into a chase, six seconds without sight turn the chase
 * into a search, and the search ends in a new way point. newNav() picks patrol targets,
 * followPlayer() sets the chase target, and step() sends the current one to the agent. create()
 * has to come before the first step because it finds the way points, and resetForNewDay() clears a
 * catch, which until then ends each step early.
 */
#include "game/enemies/EnemyCore.h"

#include <cmath>

#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"

namespace morgla {

namespace {

constexpr float kStop = 2;            // the usual stopping distance
constexpr float kStopSpecial = 0.2f;  // at the special places
constexpr float kWait = 10;           // at a plain way point
// Seconds a chase outlives the last sight of the player.
constexpr float kLoseSight = 6;
constexpr float kSearch = 8;
// Seconds spent beside the bed before the hiding player is caught.
constexpr float kBedSearch = 3;
constexpr float kBedReach = 4;  // the bed search starts this near the bed point
// Seconds. The first two are limits for the same patrol timer, which allows more time while
// walking; the third belongs to a separate timer that restarts whenever the enemy moves.
constexpr float kWatchdogStanding = 40, kWatchdogMoving = 80, kStandStill = 40;

float distanceBetween(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

// Null when the holder is empty or lacks the component; the callers test for it and leave the
// music alone.
fadeUpDownMorglaHunt* huntMusic(const Ref<GameObject>& holder) {
    return holder ? holder->getComponent<fadeUpDownMorglaHunt>() : nullptr;
}

}  // namespace

// The agent speed is the same for both enemies and only the clip rate differs: mode 2 gives 5 with
// 2.32 for Krumlo and 5 with 2.7 for Morgla. The default row is shared entirely.
ChaseSpeeds chaseSpeeds(int diffData, bool krumlo) {
    switch (diffData) {
        case 1:
            return {3, krumlo ? 1.4f : 1.5f};
        case 2:
            return {5, krumlo ? 2.32f : 2.7f};
        case 3:
            return {7, krumlo ? 3.25f : 3.3f};
        default:
            return {4.3f, 2};  // Normal, Practice, and a value no mode has
    }
}

// ---- The physics step ---------------------------------------------------------------------------

template <class E>
void EnemyCore<E>::step(E& e, EnemyBody& b) {
    const float dt = b.stepTime();
    // Sampled before beforeStep(), so a hit flag changed in there reaches the `knocked` tests only
    // at the next step, while helpers such as newNav() read the flags afresh.
    const bool knocked = knockedOut(e);
    e.beforeStep(b);
    // An enemy out of play (or either in Practice) is hidden and walks through everything: it
    // patrols on, but it can never be met, so it neither chases nor catches what its eye reports.
    if (b.practiceOrOutOfPlay()) e.seePlayer = false;

    // 1. Someone else has the player: stand still.
    if (e.otherGetPlayer() || e.monsterGetPlayer) {
        b.setSpeed(0);
        b.clip(E::kIdle);
        e.heldByOther();
    }
    // 2. (The enraged presentation comes with the house routines.)

    // 3. Stay upright; measure the way to the target and from the eye to the player's eye.
    if (!knocked) {
        Quat q = e.transform().rotation();
        // Dropping one component leaves the quaternion shorter than unit length, hence the
        // normalize before it is used as a rotation.
        q.x = 0;
        b.setRotation(glm::normalize(q));
        // Without a target the last measured distance stays in place.
        if (e.target) e.distanceWaypoint = distanceBetween(b.position(), e.target->transform().position());
        if (e.eye() && e.playerPos)
            e.distance =
                distanceBetween(e.eye()->transform().position(), e.playerPos->transform().position());
    }

    // 4. A catch is under way: nothing more (a fall ends the day on its own).
    if (e.playerGetCaught) {
        if (!heldElsewhere(e) && e.fellToDeath()) {
            b.setSpeed(0);
            b.clip(E::kIdle);
        }
        // From the step after a catch on, each step stops here until the flag is cleared, as
        // resetForNewDay() does.
        return;
    }

    // 5. Held elsewhere: straight to the catch test (Krumlo still runs his timers, 12 to 15).
    const bool held = heldElsewhere(e);
    // `held` needs both flags, whereas one was enough for the stop in part 1. With just one set,
    // the parts below still run.
    if (!held) {
        // 6. A target that vanished (an expired marker).
        if (!knocked && !e.target) e.target = e.wayPoint(1);

        // 7. Patrol watchdog.
        if (!e.morglaIsFollow && !e.morglaLookUnderBed && !knocked) {
            // MorglaMoving still holds the previous step's finding, since part 9 updates it
            // further down. Example: 50 s into a walk the 80 s limit lets the enemy go on, but
            // once a halt has been recorded, 50 is already past the 40 s limit and a new way point
            // is picked.
            e.safeTimer += dt;
            if ((e.safeTimer >= kWatchdogStanding && !e.MorglaMoving) ||
                (e.safeTimer >= kWatchdogMoving && e.MorglaMoving)) {
                e.safeTimer = 0;
                // When the target is the chase target, only the timer starts over.
                if (e.target != e.chaseTarget()) {
                    // Cleared before newNav(), which destroys the noise markers only while this
                    // flag is off.
                    e.morglaHearObject = false;
                    b.setStoppingDistance(kStop);
                    newWayPoint(e, b, 1, 33);
                }
            }
        }

        // 8. Knock-out reaction.
        if (knocked) e.knockOutReaction(b);

        // 9. Moving or standing.
        const bool moving = b.moving();
        if (moving) {
            if (!e.morglaLookUnderBed && !knocked) {
                e.MorglaMoving = true;
                e.startWalk = true;
                e.stopWalk = false;
                if (!e.morglaIsFollow) {
                    // At a door or while dropping, neither the walk clip nor the walking speed is
                    // renewed, so whatever was set for that situation stays in force.
                    if (!doorBlocked(e) && !e.dropping()) {
                        b.clip(E::kWalk);
                        b.clipRate(E::kWalk, e.walkAnimSpeed);
                        b.setSpeed(e.walkSpeed);
                    }
                } else if (e.seePlayer) {
                    b.clip(E::kWalk);
                    b.clipRate(E::kWalk, e.morglasAnimFollowSpeed);
                    b.setStoppingDistance(kStop);
                    e.seenWhileChasing(b);
                }
                // Any unhindered movement restarts the stand-still watchdog, so its 40 s must pass
                // in one unbroken halt.
                e.safeTimerStandStill = 0;
            }
        } else if (!knocked && !e.morglaLookUnderBed) {
            e.MorglaMoving = false;
            e.startWalk = false;
            // stopWalk lets the standing clip start once per halt; without it, each standing step
            // would ask for it again and override clips started elsewhere. Moving clears the flag.
            if (!e.stopWalk) {
                e.stopWalk = true;
                if (!e.attackingPlayer && !e.huntPlayer) b.clip(e.morglaHearObject ? E::kLook : E::kIdle);
            }
            // Stand-still watchdog.
            if (!b.practiceOrOutOfPlay() && !e.atRoutinePlace()) {
                e.safeTimerStandStill += dt;
                if (e.safeTimerStandStill > kStandStill) {
                    e.safeTimerStandStill = 0;
                    newWayPoint(e, b, 1, 33);
                }
            }
        }

        // 10. Destination and arrival.
        if (e.target) {
            // Set anew at each step that is not held, so it overrides the stopping distances
            // chosen above. Sending the position each time also lets the agent follow a target
            // that moves.
            b.setStoppingDistance(e.isSpecialPlace(e.target) ? kStopSpecial : kStop);
            b.setDestination(e.target->transform().position());
            if (!e.morglaLookUnderBed && !knocked && !e.seePlayer && !e.morglaIsFollow &&
                !e.MorglaSearching && b.arrived())
                arrive(e, b);
        }
        // 11. (The dishes' and the piano's timers come with the house routines.)
    }

    if (!held || E::kKrumlo) {
        // 12. The wait at a way point.
        if (e.waypointStop && !knocked && !e.startTimerSearch) {
            // Runs only while waypointStop is set and no search is on. arrive() starts this clock
            // at 0; resetForNewDay() starts it at 20, already past the 10 s limit.
            e.timer += dt;
            if (e.timer >= kWait && !e.morglaLookUnderBed && !knocked) {
                e.timer = 0;
                e.waypointStop = false;
                // Arms the next arrival: arrive() acts on a plain way point only with
                // waypointStart on and waypointStop off.
                e.waypointStart = true;
                b.setStoppingDistance(kStop);
                // During a chase the wait still ends, but the chase target is kept.
                if (!e.morglaIsFollow) newWayPoint(e, b, 1, E::kAnyWayPointEnd);
            }
        }

        // 13. Sight and the start of a chase.
        if (e.seePlayer && !e.morglaLookUnderBed && !knocked) {
            e.routinesEnd(b);
            e.morglaHearObject = false;
            e.timerSee = 0;
            e.safeTimer = 0;
            // huntPlayer makes the music fade in once per chase, not at each step with the player
            // in sight.
            if (!e.huntPlayer) {
                e.huntPlayer = true;
                if (b.nightmare())
                    if (auto* music = huntMusic(e.MorglaHuntMusicHolder)) music->startFade = true;
            }
            if (!e.morglaIsFollow) {
                e.morglaIsFollow = true;
                followPlayer(e, b);
            }
        }
        if (e.morglaIsFollow && !knocked) {
            if (!e.seePlayer) {
                // Sight is gone but the chase goes on; this starts the clock of part 14. Seeing
                // the player again at 5 s sets it back to 0, so a full 6 s are needed afterwards.
                e.seePlayerTimer = true;
            } else {
                e.timerSee = 0;
                e.seePlayerTimer = false;
                e.safeTimer = 0;
            }
        }

        // 14. Losing sight: 6 s without the player ends the chase in a search.
        if (e.seePlayerTimer && !knocked) {
            e.timerSee += dt;
            if (e.timerSee >= kLoseSight) {
                // Ending the chase before the search matters: the end of the search picks a new
                // way point only when morglaIsFollow is off.
                e.morglaIsFollow = e.seePlayerTimer = e.huntPlayer = false;
                if (b.nightmare())
                    if (auto* music = huntMusic(e.MorglaHuntMusicHolder)) music->startFade = false;
                e.safeTimer = e.timerSee = 0;
                // Part 15 follows directly, so the search can begin counting in this same step.
                e.startTimerSearch = e.MorglaSearching = true;
                b.setStoppingDistance(kStop);
            }
        }

        // 15. The search: 8 s looking around, then a new way point.
        if (e.startTimerSearch && !e.playerGetCaught && !held && !e.morglaLookUnderBed && !knocked &&
            !e.sleeping()) {
            if (e.MorglaSearching) {
                b.setSpeed(0);
                if (!b.moving()) b.clip(E::kLook);
            }
            e.timerSearch += dt;
            if (e.timerSearch >= kSearch) {
                b.clip(b.moving() ? E::kWalk : E::kIdle);
                b.clipRate(E::kWalk, e.walkAnimSpeed);
                // Turned off before newNav() so that the marker which drew the enemy here is
                // destroyed along with the others carrying the noise tag.
                e.morglaHearObject = false;
                if (!e.morglaIsFollow) {
                    e.startTimerSearch = e.MorglaSearching = false;
                    e.timerSearch = 0;
                    if (!doorBlocked(e)) b.setSpeed(e.walkSpeed);
                    e.number = static_cast<float>(b.random(1, E::kAnyWayPointEnd));
                    b.talk();
                    newNav(e, b);
                    e.searchOver(b);
                }
            }
        }
        // The house's rays (the door ray, Morgla's ground ray) run here.
        if (!held) e.houseRays(b);
    }

    // 16. The catch test: sight, and the eye near enough to the player's eye.
    if (e.distance < e.attackDistance && e.seePlayer && !e.morglaLookUnderBed && !knocked &&
        !e.playerInHole && !e.playerGetCaught && !held && !e.sleeping()) {
        // Set before the routine starts; later steps then end at part 4 and the catch cannot start
        // twice.
        e.playerGetCaught = true;
        e.tellOtherCaught();
        e.attackingPlayer = true;
        b.startRoutine(e.Playercaught());
        if (e.playerPos) {
            Vec3 to = e.playerPos->transform().position() - b.position();
            to.y = 0;  // she faces him upright
            // A direction of almost no length cannot be normalized, so the heading stays as it is
            // when both stand on the same spot.
            if (glm::length(to) > 1e-4f) b.setRotation(math::lookRotation(glm::normalize(to)));
        }
        if (E::kKrumlo) return;  // the rest of his step waits for the next day
    }

    // 17 to 20: the chase, the bed search, a heard object and the bed target.
    if (!e.playerGetCaught && !held && !knocked) {
        // 18. Chase, or the bed search near the bed the player slipped under.
        if (e.distanceWaypoint >= kBedReach || !e.playerHidingUnderBed) {
            // Repeated at each step of the chase, which keeps the chase target and speed in force
            // after other parts changed them.
            if (e.morglaIsFollow) followPlayer(e, b);
        } else if (e.morglaIsFollow) {
            if (!e.morglaLookUnderBed && b.moving()) b.clip(E::kIdle);
            b.setSpeed(0);
            facePlayerBed(e, b);
            // Example: with the player under a bed and the target 3.9 m away, the enemy stops,
            // turns to the bed and counts; at 3 s bedCatch() runs. At exactly 4 m the chase branch
            // above still applies.
            if (!e.morglaLookUnderBed) e.timerBed += dt;
            if (e.timerBed >= kBedSearch && e.playerHidingUnderBed) bedCatch(e, b);
        }

        // 19. A heard object: run to its marker.
        if (e.morglaHearObject && !e.seePlayer && !e.morglaIsFollow) {
            // Looked up by name only while the target is not yet a marker. If only the old marker
            // is found, the enemy makes for way point 1; if neither is, the target stays.
            if (!e.target || e.target->name() != E::kMarker) {
                if (GameObject* marker = b.findObject(E::kMarker))
                    e.target.reset(marker);
                else if (b.findObject(E::kMarkerOld))
                    e.target = e.wayPoint(1);
            }
            if (!doorBlocked(e)) b.setSpeed(e.morglasFollowSpeed);
            b.clipRate(E::kWalk, e.morglasAnimFollowSpeed);
            e.hearingStarts(b);
            // Zeroes the patrol timer once. Doing so at each step would keep the watchdog from
            // ever ending a run towards a noise that cannot be reached.
            if (!e.resetSafeTimer) {
                e.safeTimer = 0;
                e.resetSafeTimer = true;
            }
        }

        // 20. The bed target: the player slipped under a bed while seen.
        if (e.playerHidingUnderBed && e.seePlayer && e.morglaIsFollow) {
            // Comes after followPlayer() above, which sets the chase target; in the other order
            // the bed point would be overwritten within the same step.
            const bool* flags[4] = {&e.hidingUnderBed1, &e.hidingUnderBed2, &e.hidingUnderBed3,
                                    &e.hidingUnderBed4};
            Ref<GameObject>* points[4] = {&e.bedtargetTemp1, &e.bedtargetTemp2, &e.bedtargetTemp3,
                                          &e.bedtargetTemp4};
            for (int i = 0; i < 4; ++i)
                if (*flags[i]) e.target = *points[i];  // the highest bed wins
            // The chase flag stays on, so part 18 can go on to the bed search, while the lost
            // sight lets the clock of part 14 start at the next step.
            e.seePlayer = false;
            b.setStoppingDistance(kStop);
            e.clearDropping();
        }
        MorglaDecisions(e, b);
    }

    // 21. The facing turn towards a player near by.
    if (e.playerNearMorgla && !e.playerGetCaught && !held && !e.playerHiding && !e.sleeping() && e.playerPos)
        turnTowards(e, b, e.playerPos->transform().position());
}

template <class E>
void EnemyCore<E>::arrive(E& e, EnemyBody& b) {
    // A special place handles its own arrival, and the plain wait is then not started.
    if (e.arriveAtSpecialPlace(b)) return;
    if (!e.waypointStart || e.waypointStop) return;  // arrival is armed only once per way point
    b.setStoppingDistance(kStop);
    e.timer = 0;
    e.waypointStop = true;
    e.waypointStart = false;
    e.arrivedAtPlainPlace(b);
    if (e.target && e.target->name() == E::kMarker) {
        // startTimerSearch suspends the wait of part 12, so at a marker the 8 s search runs
        // instead of the 10 s wait.
        e.startTimerSearch = e.MorglaSearching = true;
        e.arrivedAtMarker(b);
    }
}

// ---- Way points and the chase -------------------------------------------------------------------

template <class E>
void EnemyCore<E>::newNav(E& e, EnemyBody& b) {
    if (knockedOut(e) || e.sleeping()) return;
    // While a noise is still being followed its marker must survive, so the markers are destroyed
    // only with the flag off.
    if (!e.morglaHearObject) {
        std::vector<GameObject*> spent = b.destroyTagged(E::kNoiseTag);
        e.NPoints.clear();
        for (GameObject* o : spent) e.NPoints.emplace_back(o);
        e.markersCleared(b);
    }
    e.routinesEnd(b);
    e.morglaHearObject = false;
    e.clearDropping();
    b.clipRate(E::kWalk, e.walkAnimSpeed);
    // This is still the old target. The one picked below reaches the agent the next time part 10
    // runs.
    if (e.target) b.setDestination(e.target->transform().position());
    b.setSpeed(e.walkSpeed);
    e.safeTimer = 0;
    const int n = static_cast<int>(e.number);
    // Two numbers share each way point: 1 and 2 give way point 1, 31 and 32 give 16. A number
    // outside the range, or a way point that is missing, leaves the target unchanged.
    if (n >= 1 && n <= 2 * E::kWayPoints)
        if (GameObject* next = e.wayPoint((n + 1) / 2).get()) e.target.reset(next);
    e.newNavExtras(b);
}

template <class E>
void EnemyCore<E>::newWayPoint(E& e, EnemyBody& b, int lo, int hi) {
    // `hi` is excluded, so a call with 1 and 33 draws from 1 to 32.
    e.number = static_cast<float>(b.random(lo, hi));
    newNav(e, b);
}

template <class E>
void EnemyCore<E>::followPlayer(E& e, EnemyBody& b) {
    if (knockedOut(e)) return;
    e.clearDropping();
    // At a door the speed is left alone, so the chase does not push the enemy on.
    if (!doorBlocked(e)) b.setSpeed(e.morglasFollowSpeed);
    b.setStoppingDistance(kStop);
    b.clip(b.moving() ? E::kWalk : E::kIdle);
    b.clipRate(E::kWalk, e.morglasAnimFollowSpeed);
    // A chase cancels a running search; otherwise part 15 would hold the speed at 0 and later pick
    // a way point.
    e.startTimerSearch = e.MorglaSearching = false;
    e.timerSearch = 0;
    e.target = e.chaseTarget();
}

template <class E>
void EnemyCore<E>::MorglaDecisions(E& e, EnemyBody& b) {
    if (knockedOut(e)) return;
    if (e.morglaIsFollow) {
        // Between 4 and 6 nothing changes, which keeps the enemy from flickering between near and
        // far: a player at 5 m stays near if already near, until the distance passes 6.
        if (e.distance < 4)
            facePlayer(e, b);
        else if (e.distance > 6)
            e.playerNearMorgla = false;
    } else if (e.distance > 6 && e.target != e.chaseTarget() && !e.MorglaGonnaSmack) {
        // Outside a chase the player must also have left the trigger volume, because triggerExit()
        // is what turns MorglaGonnaSmack off.
        e.playerNearMorgla = false;
    }
}

template <class E>
void EnemyCore<E>::turnTowards(E& e, EnemyBody& b, Vec3 point) {
    Vec3 to = point - b.position();
    to.y = 0;  // the figure stays upright
    if (glm::length(to) < 1e-4f) return;
    Vec3 f = b.forward();
    f.y = 0;
    // Looking straight up or down leaves no level direction to turn from, so a fixed one stands
    // in.
    if (glm::length(f) < 1e-4f) f = Vec3{0, 0, 1};
    // The product is the largest turn per call, which makes the turning rate independent of the
    // step length: a speed of 5 with a step of 0.02 s allows 0.1.
    Vec3 dir = math::rotateTowards(glm::normalize(f), glm::normalize(to), e.speed * b.stepTime(), 0);
    b.setRotation(math::lookRotation(dir));
}

template <class E>
void EnemyCore<E>::facePlayer(E& e, EnemyBody& b) {
    // seePlayerTimer keeps the enemy turning towards the target for the seconds after sight is
    // lost.
    if (knockedOut(e) || e.sleeping() || !(e.seePlayer || e.seePlayerTimer) || !e.target) return;
    turnTowards(e, b, e.target->transform().position());
}

template <class E>
void EnemyCore<E>::facePlayerBed(E& e, EnemyBody& b) {
    const bool flags[4] = {e.hidingUnderBed1, e.hidingUnderBed2, e.hidingUnderBed3, e.hidingUnderBed4};
    const Ref<GameObject>* points[4] = {&e.bedtargetTemp1, &e.bedtargetTemp2, &e.bedtargetTemp3,
                                        &e.bedtargetTemp4};
    for (int i = 0; i < 4; ++i) {
        if (!flags[i] || !*points[i]) continue;
        Vec3 to = (*points[i])->transform().position() - b.position();
        to.y = 0;
        if (glm::length(to) < 1e-4f) continue;
        // Turns at once, not gradually. With several flags set, the last bed decides, in line with
        // the target choice in part 20.
        b.setRotation(math::lookRotation(glm::normalize(to)));
        turnTowards(e, b, (*points[i])->transform().position());
    }
}

// ---- Catches ------------------------------------------------------------------------------------

template <class E>
void EnemyCore<E>::bedCatch(E& e, EnemyBody& b) {
    e.bedCatchFlags(b);
    b.setActive(e.optionButton.get(), false);
    b.clip(E::kLookBed);
    // Blocks the movement, wait, sight, search and catch parts of step() while the enemy looks
    // under the bed.
    e.morglaLookUnderBed = true;
    // Part 18 stops counting once morglaLookUnderBed is on, so a timer at 0 keeps this catch from
    // running again.
    e.timerBed = e.safeTimer = 0;
    b.setActive(e.allBedButtons.get(), false);
    const bool flags[4] = {e.hidingUnderBed1, e.hidingUnderBed2, e.hidingUnderBed3, e.hidingUnderBed4};
    Ref<GameObject>* cams[4] = {&e.bedCam1, &e.bedCam2, &e.bedCam3, &e.bedCam4};
    Ref<GameObject>* holders[4] = {&e.soundHolder1, &e.soundHolder2, &e.soundHolder3, &e.soundHolder4};
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        e.bedEyesLookAtMe(cams[i]->get());
        // With several beds flagged, each camera is handed over but just the first bed's sound is
        // started.
        if (!e.soundPlaying) {
            e.soundPlaying = true;
            e.bedCaughtSound(holders[i]->get());
        }
    }
    e.endDayUnderBed();
    e.soundPlaying = false;
}

// ---- The trigger volume -------------------------------------------------------------------------

template <class E>
void EnemyCore<E>::triggerStay(E& e, GameObject& other) {
    if (knockedOut(e) || e.sleeping() || !other.compareTag("Player") || e.playerHiding) return;
    // Brings on the facing turn of part 21 and makes the player the target, but starts no chase;
    // that takes sight, in part 13.
    e.playerNearMorgla = true;
    e.MorglaGonnaSmack = true;
    e.target = e.chaseTarget();
}

template <class E>
void EnemyCore<E>::triggerExit(E& e, GameObject& other) {
    // Unlike triggerStay(), this also counts while knocked out, so a player who leaves then is not
    // remembered as close.
    if (e.sleeping() || !other.compareTag("Player")) return;
    e.MorglaGonnaSmack = false;
}

// ---- Creation and the new day -------------------------------------------------------------------

template <class E>
void EnemyCore<E>::create(E& e, EnemyBody& b, int diffData, bool outOfPlay) {
    e.hitByArrow = e.hitByGun = e.hitByIronLady = false;
    // The enemy starts out waiting, so part 12 gives it the first new way point.
    e.waypointStop = true;
    e.MorglaGonnaSmack = false;
    e.findWayPoints();
    // The number already in the enemy's field chooses the first target, by the same pairs as in
    // newNav(); 0 selects kFirstWayPoint, and other values leave the target alone.
    const int n = static_cast<int>(e.number);
    if (n >= 1 && n <= 2 * E::kWayPoints)
        e.target = e.wayPoint((n + 1) / 2);
    else if (n == 0)
        e.target = e.wayPoint(E::kFirstWayPoint);
    b.setSpeed(e.walkSpeed);
    // Out of play, 0 falls to the default row: 4.3 with 2.
    ChaseSpeeds s = chaseSpeeds(outOfPlay ? 0 : diffData, E::kKrumlo);
    e.morglasFollowSpeed = s.speed;
    e.morglasAnimFollowSpeed = s.animSpeed;
}

template <class E>
void EnemyCore<E>::resetForNewDay(E& e) {
    e.seePlayer = e.seePlayerTimer = false;
    e.waypointStop = true;
    // Arrival stays disarmed until the wait ends in part 12.
    e.waypointStart = false;
    e.timer = 20;  // the wait is over at the first step: a new way point at once
    e.timerSee = e.timerSearch = e.timerBed = 0;
    e.safeTimer = e.safeTimerStandStill = 0;
    e.resetSafeTimer = e.startTimerSearch = e.MorglaSearching = false;
    e.attackingPlayer = e.huntPlayer = e.morglaIsFollow = false;
    e.stopWalk = e.startWalk = false;
    e.morglaHearObject = false;
    e.playerHidingUnderBed = e.morglaLookUnderBed = false;
    e.hidingUnderBed1 = e.hidingUnderBed2 = e.hidingUnderBed3 = e.hidingUnderBed4 = false;
    e.playerGetCaught = e.dontHitPlayer = false;
    // The accessor returns a reference, so this writes the flag itself.
    e.otherGetPlayer() = false;
    e.monsterGetPlayer = false;
    e.playerHiding = e.playerInHole = false;
    e.playerNearMorgla = e.MorglaGonnaSmack = false;
    e.seeClosedDoorTimer = 0;
    e.morglaSeeDoor = e.morglaSeeLockedDoor = e.stopSeeLockedDoor = false;
    e.soundPlaying = false;
    e.resetOwnFlags();
}

// The template bodies are in this source file, so other files can link only against the enemies
// instantiated here; a further enemy class needs its own line.
template struct EnemyCore<EnemyAIMorgla>;
template struct EnemyCore<EnemyAIKrumlo>;

}  // namespace morgla
