#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume by the window inside the house: it lets the door button jump out while the
// player stands in it.
#define CanJumpOut_FIELDS(X) X(Ref<GameObject>, player, ) /* carries the door ray openDoors */
class CanJumpOut : public Behaviour {
  public:
    MORGLA_FIELDS(CanJumpOut)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
