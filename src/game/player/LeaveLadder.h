#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume round the foot of a ladder: leaving it switches the ladder's way down
// (`ladderTrigger1`) off again.
#define LeaveLadder_FIELDS(X)                                    \
    X(Ref<GameObject>, player, ) /* carries PlayerclimbLadder */ \
    X(Ref<GameObject>, ladderTrigger1, )
class LeaveLadder : public Behaviour {
  public:
    MORGLA_FIELDS(LeaveLadder)

    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
