#pragma once

#include "engine/scene.h"

namespace morgla {

// A volume around Morgla: a player inside it is seen, whatever her eye says. Leaving it changes
// nothing; the eye clears the flag later.
#define PlayerNearMorgla_FIELDS(X) X(Ref<GameObject>, Morgla, )
class PlayerNearMorgla : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerNearMorgla)
    void onTriggerStay(Collider& other) override;
};

}  // namespace morgla
