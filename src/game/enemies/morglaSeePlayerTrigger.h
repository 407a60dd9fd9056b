#pragma once

#include "engine/scene.h"

namespace morgla {

// A volume that keeps Morgla seeing a player who is already near her (her `playerNearMorgla`),
// while he stays inside and as he leaves.
#define morglaSeePlayerTrigger_FIELDS(X) X(Ref<GameObject>, morgla, )
class morglaSeePlayerTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(morglaSeePlayerTrigger)
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void keepSeeing(Collider& other);
};

}  // namespace morgla
