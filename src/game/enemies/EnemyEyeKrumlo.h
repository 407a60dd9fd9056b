#pragma once

#include "engine/camera.h"
#include "engine/scene.h"

namespace morgla {

// Krumlo's eye: Morgla's, serving him.
#define EnemyEyeKrumlo_FIELDS(X)      \
    X(int, layerMask, 1024)           \
    X(Ref<GameObject>, myTransform, ) \
    X(Ref<GameObject>, target, )      \
    X(Ref<Camera>, cam, , MayBeEmpty) \
    X(Ref<GameObject>, krumlo, )      \
    X(float, seeRange, 0)             \
    X(Ref<GameObject>, playerCrouch, )
class EnemyEyeKrumlo : public Behaviour {
  public:
    MORGLA_FIELDS(EnemyEyeKrumlo)

    void awake() override;
    void update() override;
};

}  // namespace morgla
