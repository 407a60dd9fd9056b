// Limp bodies on Bullet: a capsule per carrying bone, cone-twist joints between them.
#include "engine/limp.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/animation.h"
#include "engine/physics_internal.h"
#include "engine/skinned.h"

namespace morgla {

using physics_detail::PhysicsWorld;

namespace {

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// The shortest turn of +y onto a direction.
Quat fromUp(Vec3 d) {
    float c = d.y;
    if (c < -0.9999f) return Quat(0, 1, 0, 0);
    Vec3 axis = glm::cross(Vec3(0, 1, 0), d);
    return glm::normalize(Quat(1 + c, axis.x, axis.y, axis.z));
}

// Every limp body that is limp, for the per-frame writing of its bones.
class LimpSystem final : public System {
  public:
    std::vector<Ref<LimpBody>> bodies;
    void animate(float) override {
        for (auto& r : bodies)
            if (LimpBody* b = r.get()) b->writeBones();
        std::erase_if(bodies, [](const Ref<LimpBody>& r) { return !r || !r->isLimp(); });
    }
    // After the clips, so that a clip still fading out cannot pull a bone back.
    int order() const override { return 10; }
};
std::unique_ptr<System> makeLimpSystem(Engine&) {
    return std::make_unique<LimpSystem>();
}

}  // namespace

MORGLA_REGISTER_SYSTEM(makeLimpSystem)
MORGLA_REGISTER(LimpBody)

struct LimpJoint {
    std::unique_ptr<btConeTwistConstraint> constraint;
};

struct LimpBody::Limb {
    Ref<GameObject> bone;
    std::unique_ptr<btCapsuleShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    btTransform boneInBody;  // the bone's pose in the limb's frame
    float radius = 0;
    int joint = -1;   // joint index in the model
    int parent = -1;  // limb index of the nearest carrying bone above, or -1
};

void LimpBody::check(std::vector<std::string>& problems) const {
    GameObject* s = skin.get();
    if (s && !s->getComponent<SkinnedMeshRenderer>())
        problems.push_back("skin: \"" + s->path() + "\" has no SkinnedMeshRenderer");
    if (mass <= 0) problems.push_back("mass: must be more than 0");
}

void LimpBody::goLimp() {
    if (isLimp()) return;
    PhysicsWorld* world = PhysicsWorld::find();
    GameObject* s = skin.get();
    SkinnedMeshRenderer* r = s ? s->getComponent<SkinnedMeshRenderer>() : nullptr;
    if (!world || !r || !r->modelData())
        throw NullReferenceError("a limp body needs its skin and the physics");
    const ModelData& m = *r->modelData();
    const auto& bones = r->bones();

    // The figure's clips let go of the bones.
    for (GameObject* o = &gameObject(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* a = o->getComponent<Animation>()) a->stop();
    for (auto* a : gameObject().getComponentsInChildren<Animation>(true)) a->stop();

    // What each joint carries, in world space now.
    std::vector<Mat4> mats;
    r->skinMatrices(mats);
    const size_t n = m.joints.size();
    std::vector<std::vector<Vec3>> carried(n);
    for (const auto& v : m.vertices) {
        int best = 0;
        for (int k = 1; k < 4; ++k)
            if (v.weights[k] > v.weights[best]) best = k;
        size_t j = size_t(v.joints[best]);
        carried[j].push_back(Vec3(mats[j] * Vec4(v.position, 1)));
    }
    auto jointOfNode = [&](int node) {
        for (size_t j = 0; j < n; ++j)
            if (m.joints[j] == node) return int(j);
        return -1;
    };

    // A limb for every bone that carries enough of the mesh, from the top of the tree down.
    std::vector<int> limbOfJoint(n, -1);
    float volume = 0;
    std::vector<float> volumes;
    for (size_t j = 0; j < n; ++j) {
        GameObject* bone = bones[j].get();
        if (!bone || carried[j].size() < 12) continue;
        Vec3 a = bone->transform().position();
        // The limb runs to the child bone's origin; a bone without one along its vertices.
        Vec3 b = a;
        for (size_t c = 0; c < n; ++c)
            if (m.nodes[m.joints[c]].parent == m.joints[j] && bones[c]) {
                b = bones[c]->transform().position();
                break;
            }
        if (glm::distance(a, b) < 1e-3f) {
            Vec3 far = a;
            for (Vec3 p : carried[j])
                if (glm::distance(p, a) > glm::distance(far, a)) far = p;
            b = a + (far - a) * 0.8f;
        }
        Vec3 axis = b - a;
        float length = glm::length(axis);
        if (length < 1e-3f) continue;
        axis /= length;
        // Thick enough to hold most of what it carries: the skin keeps off the floor.
        std::vector<float> across;
        for (Vec3 p : carried[j]) {
            Vec3 d = p - a;
            across.push_back(glm::length(d - axis * glm::dot(d, axis)));
        }
        std::sort(across.begin(), across.end());
        float radius = std::clamp(across[across.size() * 85 / 100], 0.03f, 0.45f);
        auto limb = std::make_unique<Limb>();
        limb->bone.reset(bone);
        limb->joint = int(j);
        limb->radius = radius;
        limb->shape = std::make_unique<btCapsuleShape>(radius, std::max(length - 2 * radius, 0.01f));
        // The limb's frame: its centre, y along the bone.
        Quat along = fromUp(axis);
        btTransform pose(bt(along), bt((a + b) * 0.5f));
        btTransform bonePose(bt(bone->transform().rotation()), bt(a));
        limb->boneInBody = pose.inverse() * bonePose;
        limb->motion = std::make_unique<btDefaultMotionState>(pose);
        float v = glm::pi<float>() * radius * radius * (length + radius * 4.0f / 3.0f);
        volumes.push_back(v);
        volume += v;
        for (int p = m.nodes[m.joints[j]].parent; p >= 0 && limb->parent < 0; p = m.nodes[p].parent) {
            int pj = jointOfNode(p);
            if (pj >= 0 && limbOfJoint[size_t(pj)] >= 0) limb->parent = limbOfJoint[size_t(pj)];
        }
        limbOfJoint[j] = int(limbs_.size());
        limbs_.push_back(std::move(limb));
    }
    if (limbs_.empty()) throw NullReferenceError("the figure has no bone that carries its mesh");

    btDiscreteDynamicsWorld& w = world->bullet();
    Vec3 push = gameObject().transform().rotation() * this->push;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        Limb& l = *limbs_[i];
        // No limb much lighter than the rest: very uneven masses make the joints shiver.
        float limbMass = mass * std::max(volumes[i] / volume, 0.03f);
        btVector3 inertia;
        l.shape->calculateLocalInertia(limbMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(limbMass, l.motion.get(), l.shape.get(), inertia);
        info.m_friction = 1.0f;
        info.m_rollingFriction = 0.05f;
        info.m_restitution = 0.05f;
        info.m_linearDamping = 0.2f;
        info.m_angularDamping = 0.8f;
        l.body = std::make_unique<btRigidBody>(info);
        l.body->setSleepingThresholds(0.3f, 0.5f);
        // A falling hand moves farther in a step than it is thick: swept, it cannot pass the floor.
        l.body->setCcdMotionThreshold(l.radius * 0.5f);
        l.body->setCcdSweptSphereRadius(l.radius * 0.8f);
        // The trunk tips over; the limbs above it swing after.
        if (l.parent < 0) l.body->setLinearVelocity(bt(push));
        // Against the world's fixed colliders only (see the top of limp.h).
        w.addRigidBody(l.body.get(), physics_detail::kGroupDynamic, physics_detail::kGroupStatic);
    }
    for (size_t i = 0; i < limbs_.size(); ++i) {
        Limb& l = *limbs_[i];
        if (l.parent < 0) continue;
        Limb& p = *limbs_[size_t(l.parent)];
        // The joint at the bone's origin, its twist axis along the child limb.
        btTransform pivotWorld = l.body->getWorldTransform() * l.boneInBody;
        btTransform frame(
            l.body->getWorldTransform().getRotation() * btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI),
            pivotWorld.getOrigin());
        btTransform inA = p.body->getWorldTransform().inverse() * frame;
        btTransform inB = l.body->getWorldTransform().inverse() * frame;
        auto joint = std::make_unique<LimpJoint>();
        joint->constraint = std::make_unique<btConeTwistConstraint>(*p.body, *l.body, inA, inB);
        joint->constraint->setLimit(0.9f, 0.9f, 0.5f, 0.9f, 0.3f, 1.0f);
        joint->constraint->setOverrideNumSolverIterations(30);
        w.addConstraint(joint->constraint.get(), true);
        joints_.push_back(std::move(joint));
    }
    if (auto* sys = Engine::current().system<LimpSystem>()) sys->bodies.emplace_back(this);
}

void LimpBody::writeBones() {
    // Parents first (limbs were made from the top down), so a child's pose is not moved after.
    for (auto& l : limbs_) {
        GameObject* bone = l->bone.get();
        if (!bone) continue;
        btTransform t;
        l->motion->getWorldTransform(t);
        btTransform b = t * l->boneInBody;
        bone->transform().setPositionAndRotation(vec(b.getOrigin()), quat(b.getRotation()));
    }
}

float LimpBody::lowestPoint() const {
    float low = 1e9f;
    for (auto& l : limbs_) {
        const btTransform& t = l->body->getWorldTransform();
        btVector3 up = t.getBasis().getColumn(1) * (l->shape->getHalfHeight());
        float y = std::min(t.getOrigin().y() + up.y(), t.getOrigin().y() - up.y()) - l->radius;
        low = std::min(low, y);
    }
    return low;
}

float LimpBody::fastestSpeed() const {
    float v = 0;
    for (auto& l : limbs_) v = std::max(v, float(l->body->getLinearVelocity().length()));
    return v;
}

void LimpBody::release() {
    PhysicsWorld* world = PhysicsWorld::find();
    if (world) {
        for (auto& j : joints_) world->bullet().removeConstraint(j->constraint.get());
        for (auto& l : limbs_)
            if (l->body) world->bullet().removeRigidBody(l->body.get());
    }
    joints_.clear();
    limbs_.clear();
}

void LimpBody::onActivated() {
    if (limpAtStart && !isLimp()) {
        try {
            goLimp();
        } catch (const std::exception& e) {
            std::cerr << "morgla: LimpBody on \"" << gameObject().path() << "\": " << e.what() << "\n";
        }
    }
}
void LimpBody::onDeactivated() {
    release();
}
void LimpBody::onDestroyed() {
    release();
}
LimpBody::~LimpBody() {
    release();
}

}  // namespace morgla
