// Skinned figures: a model's mesh bent by a skeleton of scene objects.
//
//   { "name": "MorglaSkin", "components": [
//       { "type": "SkinnedMeshRenderer", "model": "Morgla", "rootBone": "MorglaFigure/MorglaBone" } ] }
//
// The bones are ordinary objects below `rootBone`, named and nested as the model's joints (the
// root bone is the model's skeleton root); clips, code and limp bodies move them, and the mesh
// follows: each vertex is carried by up to four bones, by its weights. The skinning runs in the
// vertex shader, with the bone matrices of skinMatrices(); skinnedPosition() does the same sum on
// the processor (tests, bounds).
//
// It is a MeshRenderer: colour (a tint over the model's own colours, whose alpha a see-through
// shader uses), shader and enabled flag work as there; mesh, texture and tiling are not used.
// `morgla --check` reports a missing or broken model file and a joint with no bone object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/model.h"
#include "engine/render.h"

namespace morgla {

#define SkinnedMeshRenderer_FIELDS(X) \
    X(ModelAsset, model, )            \
    X(Ref<GameObject>, rootBone, )

class SkinnedMeshRenderer : public MeshRenderer {
  public:
    // The model's name (assets/models/NAME.glb) and the object of its skeleton root; the colour and
    // shader of MeshRenderer come after them.
    MORGLA_FIELDS(SkinnedMeshRenderer)

    // The model, or null when it could not be read (reported once at loading).
    const ModelData* modelData() const { return data_.get(); }
    // The bone object of each joint of the model (null where none is found).
    const std::vector<Ref<GameObject>>& bones() const { return bones_; }
    // Finds the bone objects again (after bones were added or renamed in code).
    void findBones();
    // World matrix of each joint times its inverse bind matrix: what carries a vertex from the
    // model's bind pose to the world.
    void skinMatrices(std::vector<Mat4>& out) const;
    // Where vertex `i` of the model is now, in world space.
    Vec3 skinnedPosition(size_t i) const;
    // A sphere that holds the figure in any pose (centre in world space, radius).
    Vec4 bounds() const;

    static void declare(ClassDecl<SkinnedMeshRenderer>& d);
    void check(std::vector<std::string>& problems) const override;
    void onLoaded() override;
    ~SkinnedMeshRenderer() override;

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    friend struct RenderRegistry;
    std::shared_ptr<const ModelData> data_;
    std::vector<Ref<GameObject>> bones_;
};

// Builds the bone objects of a model under `root` (the skeleton root's object), named and placed
// as the model's rest pose; bones that exist already are kept. For figures made in code.
void buildSkeleton(const ModelData& model, GameObject& root);

}  // namespace morgla
