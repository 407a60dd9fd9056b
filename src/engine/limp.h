// Limp bodies: a skinned figure that falls as a body of rigid limbs joined at its bones.
//
//   { "type": "LimpBody", "skin": "Body/MorglaSkin", "mass": 60, "limpAtStart": true }
//
// goLimp() stops the figure's clips, puts a rigid capsule on every bone that carries a good part
// of the mesh (its length from the bone to its child bone, its thickness from the vertices it
// carries; mass shared by volume), joins each to the nearest bone above it that has one with a
// cone-twist joint of the physics library at the bone's origin, and lets them fall. From then on
// every frame the bones are put where their limbs are, so the skin follows. The limbs collide with
// the world's fixed colliders without a body (floors, walls, furniture) but not with one another,
// with bodies, with colliders that move (doors, the enemy whose body this is) or with the player. A body
// template sets `limpAtStart` and falls the moment its copy is created; deactivating or destroying the object
// takes the limbs out of the world.
#pragma once

#include <memory>
#include <vector>

#include "engine/fields.h"
#include "engine/scene.h"

namespace morgla {

class SkinnedMeshRenderer;

#define LimpBody_FIELDS(X)      \
    X(Ref<GameObject>, skin, )  \
    X(float, mass, 60)          \
    X(bool, limpAtStart, false) \
    X(Vec3, push, (Vec3{0, 0, -0.6f}))

class LimpBody : public Component {
  public:
    // skin: the object with the figure's SkinnedMeshRenderer; mass in kilograms; push: the
    // velocity (m/s, in the figure's own frame) the trunk starts with, so that it tips over.
    MORGLA_FIELDS(LimpBody)

    void goLimp();
    bool isLimp() const { return !limbs_.empty(); }
    // The limbs' world centres and their bones, for tests: how many limbs, the lowest point of
    // any limb (its centre less its radius), and the fastest limb's speed.
    size_t limbCount() const { return limbs_.size(); }
    float lowestPoint() const;
    float fastestSpeed() const;
    // Puts the bones where their limbs are (the limp system calls it each frame).
    void writeBones();

    void check(std::vector<std::string>& problems) const override;
    ~LimpBody() override;

  protected:
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

  private:
    struct Limb;
    void release();
    std::vector<std::unique_ptr<Limb>> limbs_;
    std::vector<std::unique_ptr<struct LimpJoint>> joints_;
};

}  // namespace morgla
