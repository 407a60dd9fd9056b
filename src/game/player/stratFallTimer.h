#pragma once

#include "engine/physics.h"
#include "engine/scene.h"

namespace morgla {

// A volume at a drop: once the player has passed it, time in the air counts towards a deadly
// fall (FPSControllerNEW), and the ambience switches from `Sound1` to `Sound2`.
class stratFallTimer : public Behaviour {
  public:
    Ref<GameObject> player;
    Ref<GameObject> Sound1;
    Ref<GameObject> Sound2;

    void onTriggerEnter(Collider& other) override;
    static void declare(ClassDecl<stratFallTimer>& d);
};

}  // namespace morgla
