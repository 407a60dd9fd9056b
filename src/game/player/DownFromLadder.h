#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume over the hatch at the top of a ladder: standing in it the player is at the ladder,
// and the ladder's way down (`ladderTrigger1`) is switched on.
#define DownFromLadder_FIELDS(X)                                 \
    X(Ref<GameObject>, player, ) /* carries PlayerclimbLadder */ \
    X(Ref<GameObject>, ladderTrigger1, )
class DownFromLadder : public Behaviour {
  public:
    MORGLA_FIELDS(DownFromLadder)

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
