#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume by the window outside, under it: it lets the door button jump in while the
// player stands in it.
#define CanJumpIn_FIELDS(X) X(Ref<GameObject>, player, ) /* carries the door ray openDoors */
class CanJumpIn : public Behaviour {
  public:
    MORGLA_FIELDS(CanJumpIn)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
