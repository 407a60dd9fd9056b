#pragma once

#include "engine/camera.h"
#include "engine/scene.h"
#include "game/enemies/enemySight.h"

namespace morgla {

// Krumlo's eye: Morgla's, serving him.
#define EnemyEyeKrumlo_FIELDS(X) ENEMY_EYE_FIELDS(X, krumlo)
class EnemyEyeKrumlo : public Behaviour {
  public:
    MORGLA_FIELDS(EnemyEyeKrumlo)

    void awake() override;
    void update() override;
};

}  // namespace morgla
