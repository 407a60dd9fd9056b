#pragma once

#include "engine/camera.h"
#include "engine/scene.h"
#include "game/enemies/enemySight.h"

namespace morgla {

class EnemyAIMorgla;

// Morgla's eye: every frame, whether she sees the player (her `seePlayer`), by the view of the
// eye's camera, a line of sight to the player's own object, and a range by mode, crouching and
// hiding.
#define EnemyEye_FIELDS(X) ENEMY_EYE_FIELDS(X, morgla)
class EnemyEye : public eyeBehaviour<EnemyEye, EnemyAIMorgla> {
  public:
    MORGLA_FIELDS(EnemyEye)

    Ref<GameObject>& enemy() { return morgla; }
};

}  // namespace morgla
