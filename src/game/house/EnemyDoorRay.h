// The enemies' door ray: how Morgla and Krumlo meet the doors of the house. Each enemy calls
//
//     EnemyDoorRay::step(*this, body);      // or EnemyDoorRay::step(*this) on its own agent
//
// from its physics step, after the search (and before its ground ray). The ray runs from the
// enemy's `doorRay` object along its forward axis, 3 m. A closed room door stops the enemy for
// 2 s and is opened; a locked room door is rattled and opened after 4 s; a door the player locked
// is rattled at once and again between 5 and 7 s, holds the enemy for 20 s, never opens and sends
// it to another way point; the wardrobe is opened only in a chase when the player hides in it;
// the shower cabin's doors are opened as room doors are. Walls clear the door state.
//
// The enemy class is read by the field names the two enemies share (`seeClosedDoorTimer`,
// `morglaSeeDoor`, `morglaIsFollow`, `number`, `newNav()` ...); where the two differ (walk clip,
// out of play, the nap, the enraged mode, who holds the player elsewhere) `EnemyDoorRayTraits`
// tells them apart. What the ray commands of the enemy's body goes through `body`, which offers
//
//     float stepTime(); bool moving();            // the step's length; velocity not exactly 0
//     int random(int a, int b);                   // a whole number in [a, b)
//     bool practiceOrOutOfPlay();                 // "DiffData" 4, or this enemy out of play
//     void setSpeed(float); void clip(name);      // agent speed; cross-fade to a clip
//     void clipRate(name, float);                 // a clip's playback rate
//
// `DoorRayAgentBody` is such a body on the enemy's own agent and animation holder.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"

namespace morgla {

// Krumlo is the enemy with a nap; Morgla the one with the enraged mode.
template <class Enemy>
struct EnemyDoorRayTraits {
    static constexpr bool isKrumlo = requires(Enemy & e) { e.krumloSleeping; };
    static constexpr const char* walkClip = isKrumlo ? "walk" : "Walk";
    // "morglakrumloboth" when this enemy is out of play.
    static constexpr int outOfPlay = isKrumlo ? 1 : 2;
};

// The body of an enemy as the door ray commands it: its agent (`navComponent`) and the clips on
// its `animationHolder`.
template <class Enemy>
class DoorRayAgentBody {
  public:
    explicit DoorRayAgentBody(Enemy& e) : e_(e) {}
    float stepTime() const { return Time::fixedDeltaTime(); }
    bool moving() const {
        if (!e_.navComponent) return false;
        Vec3 v = e_.navComponent->velocity();
        return v.x != 0 || v.y != 0 || v.z != 0;
    }
    int random(int a, int b) { return Random::range(a, b); }
    bool practiceOrOutOfPlay() const {
        return GameSettings::difficulty() == GameSettings::Practice ||
               Settings::getInt(GameSettings::kMorglaKrumloBoth) == EnemyDoorRayTraits<Enemy>::outOfPlay;
    }
    void setSpeed(float s) {
        if (e_.navComponent) e_.navComponent->speed = s;
    }
    void clip(const std::string& name) {
        if (Animation* a = anim(); a && a->state(name)) a->crossFade(name);
    }
    void clipRate(const std::string& name, float rate) {
        if (Animation* a = anim())
            if (AnimationState* st = a->state(name)) st->speed = rate;
    }

  private:
    Animation* anim() const {
        return e_.animationHolder ? e_.animationHolder->template getComponent<Animation>() : nullptr;
    }
    Enemy& e_;
};

class EnemyDoorRay {
  public:
    static constexpr float kLength = 3.0f;

    // One physics step of the door ray for `e` (see the top of this file).
    template <class Enemy, class Body>
    static void step(Enemy& e, Body& b);
    template <class Enemy>
    static void step(Enemy& e) {
        DoorRayAgentBody<Enemy> b(e);
        step(e, b);
    }

  private:
    template <class Enemy, class Body>
    static void cast(Enemy& e, Body& b);
    template <class Enemy, class Body>
    static void resume(Enemy& e, Body& b);
    template <class Enemy>
    static void clearFlags(Enemy& e, const std::string& tag);
    template <class Enemy, class Body>
    static void openAfterWaiting(Enemy& e, Body& b, GameObject& door, const char* clip);
    static void play(GameObject& door, const char* clip) {
        if (auto* anim = door.getComponent<Animation>())
            if (anim->state(clip)) anim->play(clip);
    }
};

template <class Enemy, class Body>
void EnemyDoorRay::step(Enemy& e, Body& b) {
    constexpr bool isKrumlo = EnemyDoorRayTraits<Enemy>::isKrumlo;
    if (b.practiceOrOutOfPlay() || e.playerGetCaught) return;
    bool heldElsewhere;
    if constexpr (isKrumlo)
        heldElsewhere = e.morglaGetPlayer && e.monsterGetPlayer;
    else
        heldElsewhere = e.krumloGetPlayer && e.monsterGetPlayer;
    if (heldElsewhere) return;
    if constexpr (isKrumlo)
        if (e.krumloSleeping) return;
    cast(e, b);
}

template <class Enemy, class Body>
void EnemyDoorRay::cast(Enemy& e, Body& b) {
    constexpr bool isKrumlo = EnemyDoorRayTraits<Enemy>::isKrumlo;
    if (!e.doorRay) return;
    Transform& ray = e.doorRay->transform();
    Physics::RaycastHit hit;
    if (!Physics::raycast(ray.position(), ray.forward(), hit, kLength)) return;
    if (e.hitByArrow || e.hitByGun || e.hitByIronLady) return;
    GameObject& door = *hit.object;
    const std::string tag = door.tag();
    const float dt = b.stepTime();
    const bool chasing = e.morglaIsFollow;

    // 1. A closed room door: stand 2 s (unless the player is in sight), then open it.
    if (tag == "innerdoorClosed")
        openAfterWaiting(e, b, door, "HouseDoorOpen");
    else
        clearFlags(e, tag);
    // 2. A locked room door: rattle it, open it after 4 s; give up at 10 s if it still holds.
    if (tag == "innerdoorLocked" && !e.stopSeeLockedDoor) {
        e.morglaSeeLockedDoor = true;
        e.seeClosedDoorTimer += dt;
        if constexpr (!isKrumlo)
            if (!e.seePlayer && e.playerHaveTeddy) b.clip("idle");
        if (!chasing) {
            b.setSpeed(0);
            b.clip("idle");
        }
        if (!b.moving()) {
            b.clip("idle");
            b.setSpeed(0);
        }
        if (e.seeClosedDoorTimer <= 2) play(door, "HouseDoorLocked");
        if (e.seeClosedDoorTimer >= 4) {
            play(door, "HouseDoorOpen");
            resume(e, b);
            if (e.seeClosedDoorTimer >= 10) {
                e.morglaSeeLockedDoor = false;
                e.stopSeeLockedDoor = true;
                e.seeClosedDoorTimer = 0;
                e.morglaHearObject = false;
                e.number = static_cast<float>(b.random(1, 33));
                e.newNav();
            }
        }
    } else {
        clearFlags(e, tag);
    }
    // 3. A door the player locked: rattle, hold 20 s, then turn back. It never opens.
    if (tag == "playerLockedDoor" && !e.stopSeeLockedDoor) {
        e.seeClosedDoorTimer += dt;
        e.morglaSeeLockedDoor = true;
        if (!chasing) {
            b.setSpeed(0);
            b.clip("idle");
        }
        float t = e.seeClosedDoorTimer;
        if (t <= 2 || (t > 5 && t < 7)) play(door, "HouseDoorLocked");
        if (t > 20) {
            e.morglaSeeLockedDoor = false;
            e.stopSeeLockedDoor = true;
            e.seeClosedDoorTimer = 0;
            e.morglaHearObject = false;
            e.number = static_cast<float>(b.random(1, 19));
            e.newNav();
        }
    } else {
        clearFlags(e, tag);
    }
    // 4. The wardrobe: opened only in a chase, when the enemy has lost sight of a hiding player.
    if (tag == "gardedoorclosed") {
        e.morglaSeeDoor = true;
        if (chasing) {
            if (!e.seePlayer) {
                if (e.playerHiding) {
                    b.setSpeed(0);
                    e.seeClosedDoorTimer += dt;
                    if (!b.moving()) b.clip("idle");
                    if (e.seeClosedDoorTimer >= 2) {
                        play(door, "GarderobOpen");
                        resume(e, b);
                        e.seeClosedDoorTimer = 0;
                        e.seePlayerTimer = true;
                    }
                }
            } else {
                e.timerSee = 0;
                e.seePlayerTimer = false;
                e.safeTimer = 0;
            }
        }
    } else {
        clearFlags(e, tag);
    }
    // 5, 6. The shower cabin's doors, as closed room doors.
    if (tag == "cabinRclose")
        openAfterWaiting(e, b, door, "DCdoorRopen");
    else
        clearFlags(e, tag);
    if (tag == "cabinLclose")
        openAfterWaiting(e, b, door, "DCdoorLopen");
    else
        clearFlags(e, tag);
    // 7. Walls.
    if (tag == "walls" || tag == "concrete") {
        e.morglaSeeDoor = false;
        e.morglaSeeLockedDoor = false;
        e.stopSeeLockedDoor = false;
    }
}

template <class Enemy, class Body>
void EnemyDoorRay::openAfterWaiting(Enemy& e, Body& b, GameObject& door, const char* clip) {
    e.morglaSeeDoor = true;
    if (!e.seePlayer) b.setSpeed(0);
    e.seeClosedDoorTimer += b.stepTime();
    if (!b.moving()) b.clip("idle");
    if (e.seeClosedDoorTimer >= 2) {
        play(door, clip);
        resume(e, b);
        e.seeClosedDoorTimer = 0;
    }
}

// A test that does not match clears the door flags. Having given up on a locked door, the enemy
// keeps ignoring it until its ray leaves it: clearing `stopSeeLockedDoor` while the ray still
// sees that door would start the wait again and keep the enemy at the door for good.
template <class Enemy>
void EnemyDoorRay::clearFlags(Enemy& e, const std::string& tag) {
    e.morglaSeeDoor = false;
    e.morglaSeeLockedDoor = false;
    if (tag != "innerdoorLocked" && tag != "playerLockedDoor") e.stopSeeLockedDoor = false;
}

// Resume: the walk (or, chasing, the chase) speed, the walk clip while moving, its rate.
template <class Enemy, class Body>
void EnemyDoorRay::resume(Enemy& e, Body& b) {
    constexpr const char* walk = EnemyDoorRayTraits<Enemy>::walkClip;
    const bool chasing = e.morglaIsFollow;
    b.setSpeed(chasing ? e.morglasFollowSpeed : e.walkSpeed);
    b.clip(b.moving() ? walk : "idle");
    b.clipRate(walk, chasing ? e.morglasAnimFollowSpeed : e.walkAnimSpeed);
}

}  // namespace morgla
