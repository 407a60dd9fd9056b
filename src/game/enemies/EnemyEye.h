#pragma once

#include "engine/camera.h"
#include "engine/scene.h"

namespace morgla {

// Morgla's eye: every frame, whether she sees the player (her `seePlayer`), by the view of the
// eye's camera, a line of sight to the player's own object, and a range by mode, crouching and
// hiding.
#define EnemyEye_FIELDS(X)                                                                        \
    X(int, layerMask, 1024)           /* inverted at creation: every layer but 10 */              \
    X(Ref<GameObject>, myTransform, ) /* where the line of sight starts */                        \
    X(Ref<GameObject>, target, )      /* the player object looked at */                           \
    X(Ref<Camera>, cam, , MayBeEmpty) /* the camera on this object, found at creation */          \
    X(Ref<GameObject>, morgla, )                                                                  \
    X(float, seeRange, 0)              /* the squared sight range in square metres, each frame */ \
    X(Ref<GameObject>, playerCrouch, ) /* the crouch button, carrier of playerCrawl */
class EnemyEye : public Behaviour {
  public:
    MORGLA_FIELDS(EnemyEye)

    void awake() override;
    void update() override;
};

}  // namespace morgla
