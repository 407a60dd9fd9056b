// The sight test both enemies' eyes share: a range by mode, crouching and hiding, the view of
// the eye's camera, and a line from the eye that must reach the player's own object (what lies
// on layer 10, glass and bars, lets the line through).
#pragma once

#include "engine/camera.h"
#include "engine/scene.h"

namespace morgla {

// The squared sight range (square metres) for the mode, crouching and hiding.
float sightRangeSquared(int diffData, bool crouching, bool hiding);

// What one look of an eye does to the enemy's `seePlayer`.
struct SightInput {
    Vec3 eye;            // where the line starts
    GameObject* target;  // the player object looked at
    const Camera* cam;   // the eye's camera (the view test)
    int layerMask;       // the layers the line may hit
    float seeRangeSquared;
    bool playerInHole;
};
void look(const SightInput& in, bool& seePlayer);

// The fields both eyes have; `Enemy` names the enemy's class, `owner` its root object.
template <class Enemy>
struct EyeRules {
    // The creation: the line ignores the layer of the mask it was given; the camera is found.
    template <class Eye>
    static void create(Eye& eye) {
        eye.layerMask = ~eye.layerMask;
        eye.cam.reset(eye.template getComponent<Camera>());
    }
    template <class Eye>
    static void update(Eye& eye, Enemy& enemy, bool crouching, int diffData) {
        if (!eye.target || !eye.myTransform) return;
        eye.seeRange = sightRangeSquared(diffData, crouching, enemy.playerHiding);
        look({eye.myTransform->transform().position(), eye.target.get(), eye.cam.get(), eye.layerMask,
              eye.seeRange, enemy.playerInHole},
             enemy.seePlayer);
    }
};

}  // namespace morgla
