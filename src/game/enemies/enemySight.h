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

// An enemy's eye (EnemyEye for Morgla, EnemyEyeKrumlo for Krumlo): `Self` lists ENEMY_EYE_FIELDS
// and names its enemy's object in `enemy()`. At creation the line learns to ignore the layers of
// the mask it was given and the camera is found; every frame the eye sets its range and looks.
// The members are made for the two eyes in enemySight.cpp.
template <class Self, class Enemy>
class eyeBehaviour : public Behaviour {
  public:
    void awake() override;
    void update() override;

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace morgla
