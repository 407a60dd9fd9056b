#pragma once

#include "engine/scene.h"

namespace morgla {

// A volume around Krumlo: a player inside it is seen (as PlayerNearMorgla for Morgla).
#define PlayerNearKrumlo_FIELDS(X) X(Ref<GameObject>, Krumlo, )
class PlayerNearKrumlo : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerNearKrumlo)
    void onTriggerStay(Collider& other) override;
};

}  // namespace morgla
