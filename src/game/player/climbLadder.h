#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume along a ladder: while the player is inside he is at the ladder; leaving it, he
// no longer is, nor does he see it.
#define climbLadder_FIELDS(X) X(Ref<GameObject>, player, ) /* carries PlayerclimbLadder */
class climbLadder : public Behaviour {
  public:
    MORGLA_FIELDS(climbLadder)

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
