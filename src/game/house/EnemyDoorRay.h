// The enemies' door ray: how Morgla and Krumlo meet the doors of the house. Each enemy calls
//
//     EnemyDoorRay::step(*this, Time::fixedDeltaTime());
//
// from its physics step, after the search (and before its ground ray). The ray runs from the
// enemy's `doorRay` object along its forward axis, 3 m. A closed room door stops the enemy for
// 2 s and is opened; a locked room door is rattled and opened after 4 s; a door the player locked
// is rattled at once and again between 5 and 7 s, holds the enemy for 20 s, never opens and sends
// it to another way point; the wardrobe is opened only in a chase when the player hides in it;
// the shower cabin's doors are opened as room doors are. Walls clear the door state.
//
// The enemy class is read by the field names the two enemies share (`seeClosedDoorTimer`,
// `morglaSeeDoor`, `navComponent`, `newNav()` ...); where the two differ (walk clip, out of play,
// the nap, the enraged mode, who holds the player elsewhere) `EnemyDoorRayTraits` tells them apart.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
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

class EnemyDoorRay {
  public:
    static constexpr float kLength = 3.0f;

    // One physics step of the door ray for `e` (see the top of this file).
    template <class Enemy>
    static void step(Enemy& e, float dt);

    // The part after the guards: the ray and its tests (the tests call it directly).
    template <class Enemy>
    static void cast(Enemy& e, float dt);

  private:
    template <class Enemy>
    static void resume(Enemy& e);
    template <class Enemy>
    static void crossFade(Enemy& e, const char* clip);
    template <class Enemy>
    static bool moving(Enemy& e);
    template <class Enemy>
    static void newWayPoint(Enemy& e, int a, int b);
    template <class Enemy>
    static void clearFlags(Enemy& e, const std::string& tag);
    template <class Enemy>
    static void openAfterWaiting(Enemy& e, GameObject& door, const char* clip, float dt);
    static void play(GameObject& door, const char* clip) {
        if (auto* anim = door.getComponent<Animation>())
            if (anim->state(clip)) anim->play(clip);
    }
};

template <class Enemy>
void EnemyDoorRay::step(Enemy& e, float dt) {
    using T = EnemyDoorRayTraits<Enemy>;
    int diff = GameSettings::difficulty();
    if (diff == GameSettings::Practice || Settings::getInt(GameSettings::kMorglaKrumloBoth) == T::outOfPlay)
        return;
    if (e.playerGetCaught) return;
    bool heldElsewhere;
    if constexpr (T::isKrumlo)
        heldElsewhere = e.morglaGetPlayer && e.monsterGetPlayer;
    else
        heldElsewhere = e.krumloGetPlayer && e.monsterGetPlayer;
    if (heldElsewhere) return;
    if constexpr (T::isKrumlo)
        if (e.krumloSleeping) return;
    cast(e, dt);
}

template <class Enemy>
void EnemyDoorRay::cast(Enemy& e, float dt) {
    constexpr bool isKrumlo = EnemyDoorRayTraits<Enemy>::isKrumlo;
    if (!e.doorRay) return;
    Transform& ray = e.doorRay->transform();
    Physics::RaycastHit hit;
    if (!Physics::raycast(ray.position(), ray.forward(), hit, kLength)) return;
    if (e.hitByArrow || e.hitByGun || e.hitByIronLady) return;
    GameObject& door = *hit.object;
    const std::string tag = door.tag();
    NavMeshAgent* agent = e.navComponent.get();
    auto setSpeed = [agent](float s) {
        if (agent) agent->speed = s;
    };
    bool chasing = e.morglaIsFollow;

    // 1. A closed room door: stand 2 s (unless the player is in sight), then open it.
    if (tag == "innerdoorClosed") {
        openAfterWaiting(e, door, "HouseDoorOpen", dt);
    } else {
        clearFlags(e, tag);
    }
    // 2. A locked room door: rattle it, open it after 4 s; give up at 10 s if it still holds.
    if (tag == "innerdoorLocked" && !e.stopSeeLockedDoor) {
        e.morglaSeeLockedDoor = true;
        e.seeClosedDoorTimer += dt;
        if constexpr (!isKrumlo)
            if (!e.seePlayer && e.playerHaveTeddy) crossFade(e, "idle");
        if (!chasing) {
            setSpeed(0);
            crossFade(e, "idle");
        }
        if (!moving(e)) {
            crossFade(e, "idle");
            setSpeed(0);
        }
        if (e.seeClosedDoorTimer <= 2) play(door, "HouseDoorLocked");
        if (e.seeClosedDoorTimer >= 4) {
            play(door, "HouseDoorOpen");
            resume(e);
            if (e.seeClosedDoorTimer >= 10) {
                e.morglaSeeLockedDoor = false;
                e.stopSeeLockedDoor = true;
                e.seeClosedDoorTimer = 0;
                e.morglaHearObject = false;
                newWayPoint(e, 1, 33);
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
            setSpeed(0);
            crossFade(e, "idle");
        }
        float t = e.seeClosedDoorTimer;
        if (t <= 2 || (t > 5 && t < 7)) play(door, "HouseDoorLocked");
        if (t > 20) {
            e.morglaSeeLockedDoor = false;
            e.stopSeeLockedDoor = true;
            e.seeClosedDoorTimer = 0;
            e.morglaHearObject = false;
            newWayPoint(e, 1, 19);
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
                    setSpeed(0);
                    e.seeClosedDoorTimer += dt;
                    if (!moving(e)) crossFade(e, "idle");
                    if (e.seeClosedDoorTimer >= 2) {
                        play(door, "GarderobOpen");
                        resume(e);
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
        openAfterWaiting(e, door, "DCdoorRopen", dt);
    else
        clearFlags(e, tag);
    if (tag == "cabinLclose")
        openAfterWaiting(e, door, "DCdoorLopen", dt);
    else
        clearFlags(e, tag);
    // 7. Walls.
    if (tag == "walls" || tag == "concrete") {
        e.morglaSeeDoor = false;
        e.morglaSeeLockedDoor = false;
        e.stopSeeLockedDoor = false;
    }
}

template <class Enemy>
void EnemyDoorRay::openAfterWaiting(Enemy& e, GameObject& door, const char* clip, float dt) {
    e.morglaSeeDoor = true;
    if (!e.seePlayer && e.navComponent) e.navComponent->speed = 0;
    e.seeClosedDoorTimer += dt;
    if (!moving(e)) crossFade(e, "idle");
    if (e.seeClosedDoorTimer >= 2) {
        play(door, clip);
        resume(e);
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

template <class Enemy>
void EnemyDoorRay::resume(Enemy& e) {
    using T = EnemyDoorRayTraits<Enemy>;
    bool chasing = e.morglaIsFollow;
    if (e.navComponent) e.navComponent->speed = chasing ? e.morglasFollowSpeed : e.walkSpeed;
    crossFade(e, moving(e) ? T::walkClip : "idle");
    if (e.animationHolder)
        if (auto* anim = e.animationHolder->template getComponent<Animation>())
            if (AnimationState* walk = anim->state(T::walkClip))
                walk->speed = chasing ? e.morglasAnimFollowSpeed : e.walkAnimSpeed;
}

template <class Enemy>
void EnemyDoorRay::crossFade(Enemy& e, const char* clip) {
    if (!e.animationHolder) return;
    if (auto* anim = e.animationHolder->template getComponent<Animation>())
        if (anim->state(clip)) anim->crossFade(clip);
}

template <class Enemy>
bool EnemyDoorRay::moving(Enemy& e) {
    if (!e.navComponent) return false;
    Vec3 v = e.navComponent->velocity();
    return v.x != 0 || v.y != 0 || v.z != 0;
}

template <class Enemy>
void EnemyDoorRay::newWayPoint(Enemy& e, int a, int b) {
    e.number = static_cast<float>(Random::range(a, b));
    e.newNav();
}

}  // namespace morgla
