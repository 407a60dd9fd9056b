#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume at the top of a ladder: while the player is inside, the climb pushes him off.
#define UpFromLadder_FIELDS(X) X(Ref<GameObject>, player, ) /* carries PlayerclimbLadder */
class UpFromLadder : public Behaviour {
  public:
    MORGLA_FIELDS(UpFromLadder)

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
