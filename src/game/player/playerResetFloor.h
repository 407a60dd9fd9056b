#pragma once

#include "engine/scene.h"

namespace morgla {

// On the player: falling onto the floor far below the world ("resetfloor") puts him back at
// `playerResetPos`, facing as he was, and swaps the ambience (`Sound1` down, `Sound2` up).
#define playerResetFloor_FIELDS(X)       \
    X(Ref<GameObject>, player, )         \
    X(Ref<GameObject>, playerResetPos, ) \
    X(Ref<GameObject>, Sound1, )         \
    X(Ref<GameObject>, Sound2, )
class playerResetFloor : public Behaviour {
  public:
    MORGLA_FIELDS(playerResetFloor)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
