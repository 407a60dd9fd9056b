#pragma once

#include "engine/physics.h"
#include "engine/scene.h"

namespace morgla {

// A volume at a drop: once the player has passed it, time in the air counts towards a deadly
// fall (FPSControllerNEW), and the ambience switches from `Sound1` to `Sound2`.
#define stratFallTimer_FIELDS(X) \
    X(Ref<GameObject>, player, ) \
    X(Ref<GameObject>, Sound1, ) \
    X(Ref<GameObject>, Sound2, )
class stratFallTimer : public Behaviour {
  public:
    MORGLA_FIELDS(stratFallTimer)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
