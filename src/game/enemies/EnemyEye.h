#pragma once

#include "engine/camera.h"
#include "engine/scene.h"

namespace morgla {

// Morgla's eye: whether she sees the player. Declared ahead of its rules, with its whole field
// table, so that the day start can reset its sight range.
class EnemyEye : public Behaviour {
  public:
    int layerMask = 1024;
    Ref<GameObject> myTransform;
    Ref<GameObject> target;
    Ref<Camera> cam;
    Ref<GameObject> morgla;
    // The squared sight range in square metres.
    float seeRange = 0;
    Ref<GameObject> playerCrouch;

    static void declare(ClassDecl<EnemyEye>& d);
};

}  // namespace morgla
