// The door family: every movable door, drawer and cabinet of the house carries one member. A door
// never decides to move by itself: a ray, an enemy or the day reset plays one of its clips, and
// each frame the door brings the rest of itself in step with the clip that plays: its open flag,
// its tag ("Untagged" while it moves, so no ray acts on it), its sounds, its collider, its
// path-finding obstacle and the tags of its door-lock spots.
//
// The mechanism is told once here, in three shapes:
//   HingedDoor  the room doors and their kin: a moving flag, a rattle, pass-through while moving,
//               carving, lock spots (room and security doors), self-closing (the locked doors)
//   SimpleDoor  cupboards, wardrobes, glass cabinets and drawers: the collider switched off while
//               it moves (not for drawers), carving where the member has an obstacle
//   ShowerDoor  the shower cabin's doors: a moving flag, pass-through, one sound
// Each member is a class with its own field list and a `DoorKind` with its clips, tags and waits;
// the fields it declares say which optional parts it has (an unlock sound, lock spots, an
// obstacle, a second sound).
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/days/gameSettings.h"

namespace morgla {

// What a member of the family watches and becomes.
struct DoorKind {
    const char* openClip;
    const char* closeClip;
    const char* rattleClip = nullptr;  // none: the member is never rattled
    const char* closedTag = nullptr;   // none: the door's own `tagName` (the security door)
    const char* openTag = nullptr;
    float openWait = 0.5f;
    float closeWait = 0.5f;
    float rattleWait = 1.0f;
    // Self-closing members: this long after taking the open tag they play `selfCloseClip` on
    // themselves; `otherCloseClip` is a second clip that closes the door as its close clip does.
    float selfCloseAfter = 0;
    const char* selfCloseClip = nullptr;
    const char* otherCloseClip = nullptr;
    const char* otherRattleClip = nullptr;  // a second clip that rattles it
    bool practiceStep = true;               // in practice mode the door's own obstacle is off from creation
    bool contactPlayerOnly = false;         // pass-through and its undoing look only at the player
    bool switchesCollider = true;           // simple members: collider off while the clip runs
};

namespace door_detail {
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kLockSpotTag = "placedoorlock";

inline void playOnce(GameObject& door, const SoundAsset& clip) {
    if (clip.empty()) return;
    if (auto* source = door.getComponent<AudioSource>()) source->playOneShot(clip, 1);
}
// The collider the rays hit and the player bumps into: the door's first solid collider.
Collider* solidCollider(GameObject& door);
// A door's Animation, found on the first question and kept while it lives: doors ask every frame.
class ClipWatch {
  public:
    bool playing(GameObject& door, const char* clip) {
        if (!animation_) animation_.reset(door.getComponent<Animation>());
        return animation_ && animation_->isPlaying(clip);
    }
    // The Animation once a question found it, else null.
    const Animation* animation() const { return animation_.get(); }

  private:
    Ref<Animation> animation_;
};
void setCarving(const Ref<NavMeshObstacle>& obstacle, bool on);
// Pass-through: while the door moves the player's body passes through its leaf; at rest every
// collider that enters the door's volume collides with it again.
void contact(GameObject& door, Collider& other, bool moving, bool playerOnly);
}  // namespace door_detail

// Room doors and their kin. `D` declares DoorOpen, DoorMoving, Innerdoor, doorOpen, doorClose,
// doorLockedLjud, doorLocked and obs; optionally doorUnLockedLjud, doorlockCollider1/2 and tagName.
template <class D>
class HingedDoor : public Behaviour, public ViewGate {
  public:
    // The renderer sees through the doorway while the leaf is open or on its way (any of its clips
    // playing: opening, closing, a rattle).
    bool letsViewThrough() const override {
        const D& d = static_cast<const D&>(*this);
        if (d.DoorOpen || d.DoorMoving) return true;
        const Animation* a = clips_.animation();
        return a && a->isPlaying();
    }

    void awake() override {
        if (!D::kind.practiceStep || GameSettings::difficulty() != GameSettings::Practice) return;
        self().obs.reset(getComponent<NavMeshObstacle>());
        if (self().obs) self().obs->setEnabled(false);
    }

    void update() override {
        D& d = self();
        GameObject& door = gameObject();
        // 1. Open.
        if (!d.DoorOpen && clips_.playing(door, D::kind.openClip)) {
            bool wasLocked = door.compareTag("innerdoorLocked");
            if constexpr (requires { d.doorUnLockedLjud; })
                door_detail::playOnce(door, wasLocked ? d.doorUnLockedLjud : d.doorOpen);
            else
                door_detail::playOnce(door, d.doorOpen);
            d.DoorOpen = true;
            d.DoorMoving = true;
            door.setTag(door_detail::kUntagged);
            door_detail::setCarving(d.Innerdoor, true);
            startRoutine(timerDooropen());
            lockSpots(door_detail::kUntagged);
        }
        // 2. Close (also right after step 1 opened it).
        if (d.DoorOpen && (clips_.playing(door, D::kind.closeClip) ||
                           (D::kind.otherCloseClip && clips_.playing(door, D::kind.otherCloseClip)))) {
            door_detail::playOnce(door, d.doorClose);
            d.DoorOpen = false;
            d.DoorMoving = true;
            door.setTag(door_detail::kUntagged);
            startRoutine(timerDoorclosed());
            lockSpots(door_detail::kUntagged);
        }
        // 3. Rattle.
        bool rattled = (D::kind.rattleClip && clips_.playing(door, D::kind.rattleClip)) ||
                       (D::kind.otherRattleClip && clips_.playing(door, D::kind.otherRattleClip));
        if (!d.DoorOpen && rattled && !d.doorLocked) {
            d.doorLocked = true;
            door_detail::playOnce(door, d.doorLockedLjud);
            startRoutine(timerDoorlocked());
        }
    }

    void onTriggerEnter(Collider& other) override {
        door_detail::contact(gameObject(), other, self().DoorMoving, D::kind.contactPlayerOnly);
    }

    Routine timerDooropen() {
        co_await Wait(D::kind.openWait);
        gameObject().setTag(D::kind.openTag);
        self().DoorMoving = false;
        if (D::kind.selfCloseAfter > 0) {
            co_await Wait(D::kind.selfCloseAfter);
            if (auto* anim = getComponent<Animation>()) anim->play(D::kind.selfCloseClip);
        }
    }
    Routine timerDoorclosed() {
        co_await Wait(D::kind.closeWait);
        D& d = self();
        if constexpr (requires { d.tagName; })
            gameObject().setTag(d.tagName);
        else
            gameObject().setTag(D::kind.closedTag);
        door_detail::setCarving(d.Innerdoor, false);
        d.doorLocked = false;
        d.DoorMoving = false;
        lockSpots(door_detail::kLockSpotTag);
    }
    Routine timerDoorlocked() {
        co_await Wait(D::kind.rattleWait);
        self().doorLocked = false;
    }

  private:
    door_detail::ClipWatch clips_;
    D& self() { return static_cast<D&>(*this); }
    void lockSpots(const char* tag) {
        if constexpr (requires(D & d) { d.doorlockCollider1; }) {
            for (GameObject* spot : {self().doorlockCollider1.get(), self().doorlockCollider2.get()})
                if (spot) spot->setTag(tag);
        } else {
            (void)tag;
        }
    }
};

// Cupboards, wardrobes, lockers, glass cabinets and drawers. `D` declares DoorOpen and its open
// sound (doorLjud, or LodaUt for drawers); optionally its close sound (doorLjudClose, LodaIn; else
// the open sound serves both ways) and Innerdoor (carving).
template <class D>
class SimpleDoor : public Behaviour {
  public:
    void update() override {
        D& d = self();
        GameObject& door = gameObject();
        if (!d.DoorOpen && clips_.playing(door, D::kind.openClip)) {
            d.DoorOpen = true;
            door_detail::playOnce(door, openSound());
            moving();
            if constexpr (requires { d.Innerdoor; }) door_detail::setCarving(d.Innerdoor, true);
            startRoutine(settle(D::kind.openWait, D::kind.openTag, false));
        }
        if (d.DoorOpen && clips_.playing(door, D::kind.closeClip)) {
            d.DoorOpen = false;
            door_detail::playOnce(door, closeSound());
            moving();
            startRoutine(settle(D::kind.closeWait, D::kind.closedTag, true));
        }
    }

  private:
    door_detail::ClipWatch clips_;
    D& self() { return static_cast<D&>(*this); }
    const SoundAsset& openSound() {
        if constexpr (requires(D & d) { d.LodaUt; })
            return self().LodaUt;
        else
            return self().doorLjud;
    }
    const SoundAsset& closeSound() {
        if constexpr (requires(D & d) { d.LodaIn; })
            return self().LodaIn;
        else if constexpr (requires(D & d) { d.doorLjudClose; })
            return self().doorLjudClose;
        else
            return self().doorLjud;
    }
    void moving() {
        gameObject().setTag(door_detail::kUntagged);
        if (D::kind.switchesCollider)
            if (Collider* c = door_detail::solidCollider(gameObject())) c->setEnabled(false);
    }
    // The end of a move: the new tag, the collider back; a closed door stops carving.
    Routine settle(float wait, const char* tag, bool closed) {
        co_await Wait(wait);
        gameObject().setTag(tag);
        if (D::kind.switchesCollider)
            if (Collider* c = door_detail::solidCollider(gameObject())) c->setEnabled(true);
        if constexpr (requires(D & d) { d.Innerdoor; })
            if (closed) door_detail::setCarving(self().Innerdoor, false);
    }
};

// The shower cabin's doors. `D` declares DoorOpen, DoorMoving and doorljud.
template <class D>
class ShowerDoor : public Behaviour {
  public:
    void update() override {
        D& d = self();
        GameObject& door = gameObject();
        bool opening = !d.DoorOpen && clips_.playing(door, D::kind.openClip);
        bool closing = d.DoorOpen && clips_.playing(door, D::kind.closeClip);
        if (!opening && !closing) return;
        door_detail::playOnce(door, d.doorljud);
        d.DoorOpen = opening;
        d.DoorMoving = true;
        door.setTag(door_detail::kUntagged);
        startRoutine(settle(opening ? D::kind.openWait : D::kind.closeWait,
                            opening ? D::kind.openTag : D::kind.closedTag));
    }
    void onTriggerEnter(Collider& other) override {
        door_detail::contact(gameObject(), other, self().DoorMoving, false);
    }

  private:
    door_detail::ClipWatch clips_;
    D& self() { return static_cast<D&>(*this); }
    Routine settle(float wait, const char* tag) {
        co_await Wait(wait);
        gameObject().setTag(tag);
        self().DoorMoving = false;
    }
};

// One member of the family: its class, on the mechanism `Mechanism`, with its field list
// (`Class_FIELDS`) and its kind, written as designated initialisers of a DoorKind.
#define MORGLA_DOOR_MEMBER(Class, Mechanism, ...)    \
    class Class : public Mechanism<Class> {          \
      public:                                        \
        MORGLA_FIELDS(Class)                         \
        static constexpr DoorKind kind{__VA_ARGS__}; \
    };

}  // namespace morgla
