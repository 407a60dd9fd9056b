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

// An eye's field list; `owner` names the field of the enemy's root object ("morgla", "krumlo").
#define ENEMY_EYE_FIELDS(X, owner)                                                                \
    X(int, layerMask, 1024)           /* inverted at creation: every layer but 10 */              \
    X(Ref<GameObject>, myTransform, ) /* where the line of sight starts */                        \
    X(Ref<GameObject>, target, )      /* the player object looked at */                           \
    X(Ref<Camera>, cam, , MayBeEmpty) /* the camera on this object, found at creation */          \
    X(Ref<GameObject>, owner, )                                                                   \
    X(float, seeRange, 0)              /* the squared sight range in square metres, each frame */ \
    X(Ref<GameObject>, playerCrouch, ) /* the crouch button, carrier of playerCrawl */

// What both eyes do; `Enemy` names the enemy's class.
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
