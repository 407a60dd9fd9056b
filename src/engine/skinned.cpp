/*
 * Poses a skinned mesh from scene objects that act as its bones. Loading fetches the model's data
 * and matches each joint to an object by its path below the skeleton root; the matrices are then
 * computed from the bones' current world poses whenever they are asked for. The bone list, the
 * model's joints and its inverse bind matrices share one index, so they must stay in step.
 * buildSkeleton makes a matching tree of objects, with the same names that the lookup expects.
 */
#include "engine/skinned.h"

#include <algorithm>
#include <iostream>

#include "engine/render_internal.h"

namespace morgla {

namespace {

// The path of a joint below the skeleton root ("" for the root itself).
std::string pathBelowRoot(const ModelData& m, int node) {
    // The node must be the root or lie below it. With root "Rig/Hips", the joint
    // "Rig/Hips/Spine/Head" gives "Spine/Head"; the + 1 skips the slash.
    const std::string& root = m.nodes[m.skeletonRoot].path;
    const std::string& p = m.nodes[node].path;
    if (p == root) return "";
    return p.substr(root.size() + 1);
}

GameObject* boneOf(GameObject& root, const std::string& below) {
    if (below.empty()) return &root;
    Transform* t = root.transform().find(below);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void SkinnedMeshRenderer::declare(ClassDecl<SkinnedMeshRenderer>& d) {
    declareFields(d);
    d.field<Color>("color", &SkinnedMeshRenderer::color);
    d.field<std::string>("shader", &SkinnedMeshRenderer::shader);
}
MORGLA_REGISTER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::check(std::vector<std::string>& problems) const {
    if (!shaderExists(shader)) problems.push_back("shader: no shader named \"" + shader + "\"");
    if (model.empty()) return;  // reported as a field that must be set
    std::shared_ptr<const ModelData> m;
    try {
        m = Models::get(model.name);
    } catch (const ModelError& e) {
        problems.push_back(std::string("model: ") + e.what());
        return;
    }
    GameObject* root = rootBone.get();
    if (!root) return;
    if (root->name() != m->nodes[m->skeletonRoot].name)
        problems.push_back("rootBone: \"" + root->name() + "\" is not the skeleton root \"" +
                           m->nodes[m->skeletonRoot].name + "\" of " + m->file);
    // A wrong root name does not end the check, so each missing bone is listed in the same run.
    for (int j : m->joints) {
        std::string below = pathBelowRoot(*m, j);
        if (!boneOf(*root, below))
            problems.push_back("rootBone: no bone object \"" + below + "\" for the joint of " + m->file);
    }
}

void SkinnedMeshRenderer::onLoaded() {
    // Cleared first, so a model that fails to load leaves no data from an earlier one; the methods
    // below treat null data as nothing to pose.
    data_.reset();
    try {
        if (!model.empty()) data_ = Models::get(model.name);
    } catch (const ModelError& e) {
        std::cerr << "morgla: SkinnedMeshRenderer on \"" << gameObject().path() << "\": " << e.what() << "\n";
    }
    findBones();
}

void SkinnedMeshRenderer::findBones() {
    bones_.clear();
    if (!data_) return;
    GameObject* root = rootBone.get();
    // A missing bone still takes its place as a null entry; leaving it out would shift later bones
    // onto the wrong joints.
    for (int j : data_->joints) bones_.emplace_back(root ? boneOf(*root, pathBelowRoot(*data_, j)) : nullptr);
}

void SkinnedMeshRenderer::skinMatrices(std::vector<Mat4>& out) const {
    out.clear();
    if (!data_) return;
    // A missing bone keeps its joint where the figure stands.
    Mat4 fallback = transform().localToWorldMatrix();
    for (size_t j = 0; j < bones_.size(); ++j) {
        GameObject* b = bones_[j].get();
        // The right-hand factor applies first: it takes a rest-pose vertex into the joint's space,
        // and the bone then carries it to the world. For an unrotated, unscaled joint bound at
        // height 1 whose bone is now at 1.5, a vertex at 1.2 becomes 0.2, then 1.7.
        out.push_back((b ? b->transform().localToWorldMatrix() : fallback) * data_->inverseBind[j]);
    }
}

Vec3 SkinnedMeshRenderer::skinnedPosition(size_t i) const {
    std::vector<Mat4> m;
    // Rebuilds the matrices of all joints for a single vertex, so calling this in a loop over a
    // mesh is costly.
    skinMatrices(m);
    if (!data_ || i >= data_->vertices.size() || m.empty()) return transform().position();
    const ModelVertex& v = data_->vertices[i];
    Vec4 p(0);
    // The weighted sum is not divided by its total, so the weights must add up to 1: 0.75 of x = 2
    // and 0.25 of x = 6 give 3. Slots without weight are skipped and their joint index is not
    // used.
    for (int k = 0; k < 4; ++k)
        if (v.weights[k] > 0) p += v.weights[k] * (m[size_t(v.joints[k])] * Vec4(v.position, 1));
    return Vec3(p);
}

Vec4 SkinnedMeshRenderer::bounds() const {
    GameObject* root = rootBone.get();
    Vec3 centre = root ? root->transform().position() : transform().position();
    if (!data_) return Vec4(centre, 1);
    Vec3 s = root ? root->transform().lossyScale() : Vec3(1);
    float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Every vertex is within the rest pose's size of the root whatever the pose (limbs swing
    // about it), and the root itself may be off the rest pose's middle.
    Vec3 size = data_->boundsMax - data_->boundsMin;
    // A box of 2 x 1 x 2 has a diagonal of 3; with a root scale of (1, -2, 1) the largest
    // magnitude is 2 and the radius 6.
    float radius = glm::length(size) * scale;
    return Vec4(centre, radius);
}

void SkinnedMeshRenderer::onActivated() {
    RenderRegistry::add(RenderRegistry::instance().skinned, this);
}
void SkinnedMeshRenderer::onDeactivated() {
    RenderRegistry::remove(RenderRegistry::instance().skinned, this);
}
// Covers a renderer destroyed while still listed, which would leave a dangling pointer. One
// deactivated before is removed twice, so remove has to accept a pointer that is not in the list.
SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    RenderRegistry::remove(RenderRegistry::instance().skinned, this);
}

void buildSkeleton(const ModelData& m, GameObject& root) {
    Scene* scene = root.scene();
    std::vector<GameObject*> made(m.nodes.size(), nullptr);
    made[m.skeletonRoot] = &root;
    const ModelNode& r = m.nodes[m.skeletonRoot];
    root.transform().setLocalPosition(r.position);
    root.transform().setLocalRotation(r.rotation);
    root.transform().setLocalScale(r.scale);
    // Parents come before children in a path's order; go round until every joint has its object.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < m.nodes.size(); ++i) {
            const ModelNode& n = m.nodes[i];
            if (made[i] || n.parent < 0 || !made[n.parent]) continue;
            GameObject* parent = made[n.parent];
            // An existing child of that name is reused and put back in its rest pose, so a second
            // run on the same root does not duplicate bones.
            Transform* t = parent->transform().find(n.name);
            GameObject* o = t ? &t->gameObject() : &scene->create(n.name, parent);
            o->transform().setLocalPosition(n.position);
            o->transform().setLocalRotation(n.rotation);
            o->transform().setLocalScale(n.scale);
            made[i] = o;
            progress = true;
        }
    }
}

}  // namespace morgla
