// The volumes that hold a flag of a component on the player's object while the player is inside
// them: the window's jump volumes (`CanJumpIn`, `CanJumpOut`, on the door ray's `openDoors`) and
// the ladder's (`climbLadder`, `UpFromLadder`, on `PlayerclimbLadder`). Each member names only its
// component, its flag, when the flag rises and what else leaving lowers.
#pragma once

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/need.h"

namespace morgla {

// Leaving lowers `flag` and each of `alsoLowered`; only the player counts.
#define playerFlagVolume_FIELDS(X) X(Ref<GameObject>, player, ) /* carries the flags' component */
template <class Target, bool Target::*flag, bool Target::*... alsoLowered>
class playerFlagVolume : public Behaviour {
  public:
    MORGLA_FIELDS(playerFlagVolume)

    void onTriggerExit(Collider& other) override { write(other, false); }

  protected:
    void write(Collider& other, bool on) {
        if (!other.gameObject().compareTag("Player")) return;
        Target& t = need<Target>(player);
        t.*flag = on;
        if (!on) ((t.*alsoLowered = false), ...);
    }
};

// The flag rises as the player comes in.
template <class Target, bool Target::*flag, bool Target::*... alsoLowered>
class flagOnEntry : public playerFlagVolume<Target, flag, alsoLowered...> {
  public:
    void onTriggerEnter(Collider& other) override { this->write(other, true); }
};

// The flag rises again at every physics step the player stays in, so one lowered meanwhile (a
// capture or the day end lowers the ladder's) comes back while he is still there.
template <class Target, bool Target::*flag, bool Target::*... alsoLowered>
class flagWhileInside : public playerFlagVolume<Target, flag, alsoLowered...> {
  public:
    void onTriggerStay(Collider& other) override { this->write(other, true); }
};

}  // namespace morgla
