/*
 * Gives Krumlo an eye type of his own: the eyeBehaviour template supplies the logic, and enemy()
 * hands out the `krumlo` reference.
 */
#pragma once

#include "engine/camera.h"
#include "engine/scene.h"
#include "game/enemies/enemySight.h"

namespace morgla {

class EnemyAIKrumlo;

// Krumlo's eye: Morgla's, serving him.
#define EnemyEyeKrumlo_FIELDS(X) ENEMY_EYE_FIELDS(X, krumlo)
class EnemyEyeKrumlo : public eyeBehaviour<EnemyEyeKrumlo, EnemyAIKrumlo> {
  public:
    MORGLA_FIELDS(EnemyEyeKrumlo)

    Ref<GameObject>& enemy() { return krumlo; }
};

}  // namespace morgla
