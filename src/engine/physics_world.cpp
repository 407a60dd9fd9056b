// The physics world: registration of colliders and bodies, following transforms, the step, fast
// bodies, trigger overlaps, contacts, the calls made after the step, and ray casts.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics_internal.h"

namespace morgla::physics_detail {

namespace {

constexpr float kSkin = 0.005f;    // gap a swept body keeps from what stopped it
constexpr float kTouch = 0.01f;    // contact points this close count as touching
constexpr float kWide = 0.25f;     // how far round a moving volume the colliders that never move are gathered
constexpr float kMinSize = 1e-4f;  // smallest half size of a shape

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Called by Bullet for each pair of shapes inside compound bodies: ignored pairs never touch.
bool shapePairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
    auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
    return !pa || !pb || !pa->world->ignored(pa, pb);
}

// Drag as physics.h gives it (speed × (1 - drag·dt) each step) as Bullet's damping ((1 - d)^dt).
float damping(float drag, float dt) {
    float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

ColliderProxy::Centre centreOf(const Collider& c) {
    using C = ColliderProxy::Centre;
    if (dynamic_cast<const BoxCollider*>(&c)) return C::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return C::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return C::Capsule;
    if (dynamic_cast<const CharacterBody*>(&c)) return C::Character;
    return C::None;
}

Vec3 centerOf(const ColliderProxy& p) {
    using C = ColliderProxy::Centre;
    switch (p.centre) {
        case C::Box:
            return static_cast<const BoxCollider*>(p.collider)->center();
        case C::Sphere:
            return static_cast<const SphereCollider*>(p.collider)->center();
        case C::Capsule:
            return static_cast<const CapsuleCollider*>(p.collider)->center();
        case C::Character:
            return static_cast<const CharacterBody*>(p.collider)->center();
        case C::None:
            break;
    }
    return {0, 0, 0};
}

// Reads "physics": {"gravity": [x, y, z]} of a scene's environment.
bool readEnvironment(const json& env, Vec3& gravity, std::vector<std::string>* problems) {
    if (!env.is_object() || !env.contains("physics")) return true;
    const json& ph = env["physics"];
    auto problem = [&](const std::string& p) {
        if (problems) problems->push_back(p);
        return false;
    };
    if (!ph.is_object()) return problem("physics: expected an object such as {\"gravity\": [0, -9.81, 0]}");
    bool ok = true;
    for (auto& [k, v] : ph.items())
        if (k != "gravity") ok = problem("physics." + k + ": unknown key (the physics key is \"gravity\")");
    if (ph.contains("gravity")) {
        const json& g = ph["gravity"];
        if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
            return problem("physics.gravity: expected three numbers [x, y, z]");
        gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }
    return ok;
}

const bool kEnvironmentCheck =
    registerEnvironmentCheck([](const json& env, std::vector<std::string>& problems) {
        Vec3 g;
        readEnvironment(env, g, &problems);
    });

// The key of an ignored pair: the two colliders, lower address first (only looked up, never walked).
std::pair<const Collider*, const Collider*> pairOf(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

std::unique_ptr<System> makeWorld(Engine& e) {
    return std::make_unique<PhysicsWorld>(e);
}

}  // namespace

MORGLA_REGISTER_SYSTEM(makeWorld)

bool Unit::dynamic() const {
    return kind == UnitKind::Body && rigidbody && !rigidbody->isKinematic();
}

// ---- Life ---------------------------------------------------------------------------------------

namespace {

// Bullet's world, whose step has the kinematic bodies it is given save their state (the pose to
// reach and the velocities that take them there). Bullet's own loop looks through every
// collision object of the house for the few kinematic ones; each body's save stands alone, so
// the order they come in does not matter.
class SteppedWorld final : public btDiscreteDynamicsWorld {
  public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config, const std::vector<btRigidBody*>& kinematic)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), kinematic_(kinematic) {}
    void saveKinematicState(btScalar timeStep) override {
        for (btRigidBody* b : kinematic_)
            if (b->getActivationState() != ISLAND_SLEEPING) b->saveKinematicState(timeStep);
    }

  private:
    const std::vector<btRigidBody*>& kinematic_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    static uint32_t worlds = 0;
    watchId_ = ++worlds;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                            config_.get(), kinematic_);
    world_->setForceUpdateAllAabbs(false);  // what does not move costs nothing
    gCompoundChildShapePairCallback = shapePairAllowed;
    gCompoundCompoundChildShapePairCallback = shapePairAllowed;
    Vec3 g = gravity_;
    readEnvironment(engine.scene().environment(), g, nullptr);
    setGravity(g);
    // Whatever is already active when the system arrives takes part at once.
    for (GameObject* o : engine.scene().ordered()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) addCollider(*col);
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) addBody(*rb);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& u : units_) {
        extract(u.get());
        if (u->rigidbody) u->rigidbody->unit_ = nullptr;
    }
    for (auto& p : proxies_) p->collider->proxy_ = nullptr;
    units_.clear();
    proxies_.clear();
}

PhysicsWorld* PhysicsWorld::find() {
    return Engine::exists() ? Engine::current().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::require() {
    PhysicsWorld* w = find();
    if (!w) throw std::logic_error("the physics system is not installed");
    return *w;
}

void PhysicsWorld::sceneLoaded(Scene& scene) {
    Vec3 g{0, -9.81f, 0};
    readEnvironment(scene.environment(), g, nullptr);
    setGravity(g);
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(bt(g));
    for (auto& u : units_)
        if (u->kind == UnitKind::Body) applyBodySettings(u.get());
}

// ---- Units --------------------------------------------------------------------------------------

Unit* PhysicsWorld::newUnit(UnitKind kind, GameObject* object) {
    auto u = std::make_unique<Unit>();
    u->kind = kind;
    u->id = nextUnitId_++;
    u->object = object;
    u->changed = stamp();
    units_.push_back(std::move(u));
    layoutChanged();
    return units_.back().get();
}

void PhysicsWorld::deleteUnit(Unit* u) {
    btVector3 min, max;
    bool wasSolid = u->inWorld && u->kind != UnitKind::Trigger;
    if (wasSolid) u->body->getCollisionShape()->getAabb(u->body->getWorldTransform(), min, max);
    extract(u);
    if (u->touchedSince) std::erase(touched_, u);
    auto it = std::find_if(units_.begin(), units_.end(), [u](const auto& p) { return p.get() == u; });
    if (it != units_.end()) units_.erase(it);
    layoutChanged();
    if (wasSolid) wakeAround(min, max);  // what rested on it falls
}

void PhysicsWorld::insert(Unit* u) {
    if (u->inWorld || !u->body) return;
    int group = kGroupStatic, mask = kGroupDynamic;
    switch (u->kind) {
        case UnitKind::Trigger:
            group = kGroupTrigger, mask = 0;
            break;
        case UnitKind::Character:
            group = kGroupCharacter;
            break;
        case UnitKind::Body:
            if (u->dynamic())
                group = kGroupDynamic, mask = kGroupStatic | kGroupMoving | kGroupDynamic | kGroupCharacter;
            break;
        case UnitKind::Static:
            // Moving ones apart from fixed ones: limp bodies meet only the fixed (limp.h).
            if (u->moving) group = kGroupMoving;
            break;
    }
    world_->addRigidBody(u->body.get(), group, mask);
    u->inWorld = true;
}

void PhysicsWorld::extract(Unit* u) {
    if (!u->inWorld) return;
    world_->removeRigidBody(u->body.get());
    u->inWorld = false;
}

void PhysicsWorld::wakeAround(const btVector3& min, const btVector3& max) {
    struct Wake : btBroadphaseAabbCallback {
        const PhysicsWorld& w;
        explicit Wake(const PhysicsWorld& world) : w(world) {}
        bool process(const btBroadphaseProxy* p) override {
            Unit* u = w.unitOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            if (u && u->dynamic()) u->body->activate(true);
            return true;
        }
    } wake(*this);
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(min - margin, max + margin, wake);
}

btTransform PhysicsWorld::objectPose(const GameObject& o) const {
    const Transform& t = o.transform();
    return btTransform(bt(t.rotation()), bt(t.position()));
}

btTransform PhysicsWorld::colliderPose(const ColliderProxy* p) const {
    const Transform& t = p->collider->transform();
    btVector3 origin = bt(t.transformPoint(centerOf(*p)));
    if (p->character) return btTransform(btQuaternion::getIdentity(), origin);
    return btTransform(bt(t.rotation()), origin);
}

btTransform PhysicsWorld::childPose(const ColliderProxy* p) const {
    const btTransform& t = p->unit->body->getWorldTransform();
    return p->unit->kind == UnitKind::Body ? t * p->local : t;
}

void PhysicsWorld::buildShape(ColliderProxy* p, bool hull) {
    p->shape.reset();
    p->mesh.reset();
    const Collider& c = *p->collider;
    Vec3 s = c.transform().lossyScale();
    p->scale = s;
    Vec3 a = glm::abs(s);
    auto capsule = [](int axis, float r, float total) -> btCollisionShape* {
        r = std::max(r, kMinSize);
        float cylinder = std::max(0.0f, total - 2 * r);
        if (axis == 0) return new btCapsuleShapeX(r, cylinder);
        if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
        return new btCapsuleShape(r, cylinder);
    };
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = glm::max(glm::abs(box->size() * s) * 0.5f, Vec3(kMinSize));
        p->shape.reset(new btBoxShape(bt(half)));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        p->shape.reset(
            new btSphereShape(std::max(std::abs(sphere->radius()) * std::max({a.x, a.y, a.z}), kMinSize)));
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float r = std::abs(cap->radius()) * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        p->shape.reset(capsule(axis, r, std::abs(cap->height()) * a[axis]));
    } else if (auto* body = dynamic_cast<const CharacterBody*>(&c)) {
        p->shape.reset(
            capsule(1, std::abs(body->radius()) * std::max(a.x, a.z), std::abs(body->height()) * a.y));
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        if (!v.empty() && idx.size() >= 3) {
            if (mesh->convex() || hull) {
                auto* h = new btConvexHullShape();
                for (Vec3 x : v) h->addPoint(bt(x * s), false);
                h->recalcLocalAabb();
                h->optimizeConvexHull();
                h->setMargin(0.005f);
                h->initializePolyhedralFeatures();
                p->shape.reset(h);
            } else {
                p->mesh = std::make_unique<btTriangleMesh>();
                for (size_t t = 0; t + 2 < idx.size(); t += 3)
                    p->mesh->addTriangle(bt(v[idx[t]] * s), bt(v[idx[t + 1]] * s), bt(v[idx[t + 2]] * s));
                p->shape.reset(new btBvhTriangleMeshShape(p->mesh.get(), true));
            }
        }
    }
    if (p->shape) p->shape->setUserPointer(p);
}

void PhysicsWorld::placeUnit(Unit* u) {
    btTransform t = u->kind == UnitKind::Body ? objectPose(*u->object) : colliderPose(u->colliders.front());
    u->body->setWorldTransform(t);
    u->body->setInterpolationWorldTransform(t);
    u->poseVersion = u->object->transform().poseVersion();
}

void PhysicsWorld::applyBodySettings(Unit* u) {
    Rigidbody& rb = *u->rigidbody;
    btRigidBody& b = *u->body;
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(rb.useGravity() && u->dynamic() ? bt(gravity_) : btVector3(0, 0, 0));
    b.setDamping(damping(rb.drag(), stepDt_), damping(rb.angularDrag(), stepDt_));
}

void PhysicsWorld::rebuildBody(Unit* u) {
    layoutChanged();  // its colliders may have changed
    Rigidbody& rb = *u->rigidbody;
    btVector3 linear = bt(rb.pendingVelocity_), angular = bt(rb.pendingAngular_);
    bool wasDynamic = false;
    if (u->body) {
        wasDynamic = !u->body->isStaticOrKinematicObject();
        linear = u->body->getLinearVelocity();
        angular = u->body->getAngularVelocity();
    }
    rb.pendingVelocity_ = rb.pendingAngular_ = Vec3{0, 0, 0};
    extract(u);
    const bool dynamic = u->dynamic();
    if (!dynamic || (u->body && !wasDynamic))
        linear = angular = btVector3(0, 0, 0);  // a body set free starts at rest
    u->body.reset();
    u->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(u->colliders.size()));
    btTransform bodyPose = objectPose(*u->object);
    std::sort(u->colliders.begin(), u->colliders.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    for (ColliderProxy* p : u->colliders) {
        buildShape(p, dynamic);
        p->unit = u;
        p->child = -1;
        if (!p->shape) continue;
        p->local = bodyPose.inverseTimes(colliderPose(p));
        p->objectVersion = p->collider->transform().poseVersion();
        p->child = u->compound->getNumChildShapes();
        u->compound->addChildShape(p->local, p->shape.get());
    }
    float mass = dynamic ? std::max(rb.mass(), 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    btVector3 min(0, 0, 0), max(0, 0, 0);
    if (u->compound->getNumChildShapes() > 0) {
        u->compound->getAabb(btTransform::getIdentity(), min, max);
        if (dynamic) u->compound->calculateLocalInertia(mass, inertia);
    }
    btVector3 size = max - min;
    u->ccdThreshold = 0.5f * std::min({size.x(), size.y(), size.z()});
    u->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, u->compound.get(), inertia));
    u->body->setUserPointer(u);
    if (!dynamic) {
        u->body->setCollisionFlags(u->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        u->body->setActivationState(DISABLE_DEACTIVATION);
    }
    placeUnit(u);
    applyBodySettings(u);
    if (dynamic) {
        u->body->setLinearVelocity(linear);
        u->body->setAngularVelocity(angular);
    }
    insert(u);
    touchUnit(u);
    if (dynamic) u->body->activate(true);
}

ColliderProxy& PhysicsWorld::hearing(ColliderProxy& p) {
    if (p.heardStructure == Scene::structureVersion() && p.heardLayout == layout_) return p;
    Collider& c = *p.collider;
    p.ownBody = bodyUnitFor(c, nullptr);
    p.listeners.clear();
    p.hearsStay = false;
    GameObject* objects[2] = {&c.gameObject(), nullptr};
    const Unit* u = p.unit;
    const Unit* body = !u                             ? nullptr
                       : u->kind == UnitKind::Body    ? u
                       : u->kind == UnitKind::Trigger ? p.ownBody
                                                      : nullptr;
    if (body && body->object != objects[0]) objects[1] = body->object;
    for (GameObject* o : objects)
        if (o)
            for (auto& comp : o->components())
                if (comp->classInfo().isBehaviour) {
                    p.listeners.push_back(static_cast<Behaviour*>(comp.get()));
                    p.hearsStay |= comp->classInfo().hearsTriggerStay;
                }
    p.heardStructure = Scene::structureVersion();
    p.heardLayout = layout_;
    return p;
}

Unit* PhysicsWorld::bodyUnitFor(const Collider& c, const Rigidbody* excluding) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parentObject())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb != excluding && rb->unit_)
                return rb->unit_;
    return nullptr;
}

void PhysicsWorld::attach(ColliderProxy* p) {
    Collider& c = *p->collider;
    UnitKind kind = dynamic_cast<CharacterBody*>(&c) ? UnitKind::Character
                    : c.isTrigger()                  ? UnitKind::Trigger
                                                     : UnitKind::Static;
    if (kind == UnitKind::Static)
        if (Unit* b = bodyUnitFor(c, nullptr)) {
            b->colliders.push_back(p);
            rebuildBody(b);
            return;
        }
    Unit* u = newUnit(kind, &c.gameObject());
    u->colliders.push_back(p);
    p->unit = u;
    p->child = -1;
    p->local = btTransform::getIdentity();
    reshape(u);
}

void PhysicsWorld::reshape(Unit* u) {
    layoutChanged();  // its bounds change
    ColliderProxy* p = u->colliders.front();
    extract(u);
    buildShape(p, false);
    if (!p->shape) {  // an empty mesh: nothing to collide with
        u->body.reset();
        return;
    }
    if (u->body) {
        u->body->setCollisionShape(p->shape.get());
    } else {
        u->body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, p->shape.get()));
        u->body->setUserPointer(u);
        int flags = u->body->getCollisionFlags();
        if (u->kind == UnitKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (u->kind == UnitKind::Character || u->moving) {
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            u->body->setActivationState(DISABLE_DEACTIVATION);
        }
        u->body->setCollisionFlags(flags);
    }
    placeUnit(u);
    p->objectVersion = u->poseVersion;
    insert(u);
    touchUnit(u);
}

void PhysicsWorld::detach(ColliderProxy* p) {
    Unit* u = p->unit;
    if (!u) return;
    p->unit = nullptr;
    p->child = -1;
    std::erase(u->colliders, p);
    if (u->kind == UnitKind::Body)
        rebuildBody(u);
    else
        deleteUnit(u);
}

// ---- Components ---------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &c;
    p->centre = centreOf(c);
    p->character = dynamic_cast<const CharacterBody*>(&c) != nullptr;
    p->serial = nextSerial_++;
    c.proxy_ = p.get();
    proxies_.push_back(std::move(p));
    attach(c.proxy_);
}

void PhysicsWorld::scrub(ColliderProxy* p) {
    for (auto& u : units_) {
        if (u->kind != UnitKind::Trigger) continue;
        std::erase(u->inside, p);
        ++u->insideVersion;
        for (auto& t : u->tests) std::erase(t.inside, p);
    }
    std::erase_if(touching_, [p](const Touch& t) { return t.a == p->serial || t.b == p->serial; });
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    scrub(p);
    detach(p);
    c.proxy_ = nullptr;
    std::erase_if(proxies_, [p](const auto& q) { return q.get() == p; });
}

void PhysicsWorld::colliderChanged(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p || !p->unit) return;
    bool trigger = p->unit->kind == UnitKind::Trigger;
    if (trigger != c.isTrigger() && !dynamic_cast<CharacterBody*>(&c)) {
        // Solid became trigger or the reverse: its overlaps and contacts end silently.
        removeCollider(c);
        addCollider(c);
        return;
    }
    Unit* u = p->unit;
    if (u->kind == UnitKind::Body) {
        rebuildBody(u);
        return;
    }
    // A shape of its own: rebuilt in place (a trigger keeps what is inside it).
    reshape(u);
}

void PhysicsWorld::forgetCollider(const Collider& c) {
    std::erase_if(ignored_, [&c](const auto& pair) { return pair.first == &c || pair.second == &c; });
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.unit_) return;
    Unit* u = newUnit(UnitKind::Body, &rb.gameObject());
    u->rigidbody = &rb;
    rb.unit_ = u;
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
        ColliderProxy* p = c->proxy_;
        if (!p || !p->unit || p->unit == u || p->unit->kind == UnitKind::Trigger ||
            p->unit->kind == UnitKind::Character)
            continue;
        if (bodyUnitFor(*c, nullptr) != u) continue;  // a nearer body owns it
        detach(p);
        u->colliders.push_back(p);
        p->unit = u;
    }
    rebuildBody(u);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Unit* u = rb.unit_;
    if (!u) return;
    std::vector<ColliderProxy*> colliders = u->colliders;
    rb.unit_ = nullptr;
    for (ColliderProxy* p : colliders) p->unit = nullptr;
    u->colliders.clear();
    deleteUnit(u);
    for (ColliderProxy* p : colliders) attach(p);
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (rb.unit_) rebuildBody(rb.unit_);
}

void PhysicsWorld::ignore(const Collider& a, const Collider& b, bool on) {
    if (&a == &b) return;
    std::pair<const Collider*, const Collider*> k = pairOf(&a, &b);
    if (on)
        ignored_.insert(k);
    else
        ignored_.erase(k);
    // Contacts Bullet keeps between them are dropped, and cached trigger tests are stale now.
    for (const Collider* c : {&a, &b})
        if (c->proxy_ && c->proxy_->unit) {
            Unit* u = c->proxy_->unit;
            touchUnit(u);
            if (!u->inWorld) continue;
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(u->body->getBroadphaseHandle(),
                                                                        dispatcher_.get());
            if (u->dynamic()) u->body->activate(true);
        }
}

bool PhysicsWorld::ignored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(pairOf(&a, &b)) != 0;
}

bool PhysicsWorld::ignored(const ColliderProxy* a, const ColliderProxy* b) const {
    return a && b && ignored(*a->collider, *b->collider);
}

// ---- Following transforms -----------------------------------------------------------------------

void PhysicsWorld::updateUnitPose(Unit* u, const btTransform& t) {
    u->body->setWorldTransform(t);
    if (u->inWorld) world_->updateSingleAabb(u->body.get());
    touchUnit(u, true);
}

void PhysicsWorld::follow(Unit* u) {
    if (!u->body) return;
    const Transform& tr = u->object->transform();
    const bool moved = tr.poseVersion() != u->poseVersion;
    if (u->kind == UnitKind::Body) {
        // A new scale, or a collider on a descendant moved relative to the body: built again.
        bool rebuild = false;
        for (ColliderProxy* p : u->colliders) {
            const Transform& pt = p->collider->transform();
            if (pt.poseVersion() == p->objectVersion) continue;
            p->objectVersion = pt.poseVersion();
            if (pt.lossyScale() != p->scale) {
                rebuild = true;
            } else if (&p->collider->gameObject() != u->object && p->child >= 0) {
                btTransform local = objectPose(*u->object).inverseTimes(colliderPose(p));
                if (local.getOrigin().distance2(p->local.getOrigin()) > 1e-10f ||
                    local.getRotation().angleShortestPath(p->local.getRotation()) > 1e-5f)
                    rebuild = true;
            }
        }
        if (rebuild) {
            rebuildBody(u);
            return;
        }
        if (!moved) return;
        u->poseVersion = tr.poseVersion();
        btTransform t = objectPose(*u->object);
        if (u->dynamic()) {
            u->body->setInterpolationWorldTransform(t);  // a teleport: no velocity from the jump
            u->body->activate(true);
        } else if (u->body->getActivationState() == ISLAND_SLEEPING) {
            u->body->forceActivationState(DISABLE_DEACTIVATION);  // moves again after a rest
        }
        updateUnitPose(u, t);
        return;
    }
    if (!moved) return;
    u->poseVersion = tr.poseVersion();
    ColliderProxy* p = u->colliders.front();
    p->objectVersion = u->poseVersion;
    if (tr.lossyScale() != p->scale) {
        reshape(u);
        return;
    }
    btTransform t = colliderPose(p);
    if (u->kind == UnitKind::Static && !u->moving) {
        // A collider that moves becomes kinematic, so that it pushes the bodies it meets.
        u->moving = true;
        layoutChanged();
        extract(u);
        u->body->setCollisionFlags((u->body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        u->body->setActivationState(DISABLE_DEACTIVATION);
        insert(u);
        btVector3 min, max;
        u->body->getCollisionShape()->getAabb(t, min, max);
        wakeAround(min, max);
    } else if (u->kind == UnitKind::Static && u->body->getActivationState() == ISLAND_SLEEPING) {
        u->body->forceActivationState(DISABLE_DEACTIVATION);  // moves again after a rest
    }
    updateUnitPose(u, t);
}

void PhysicsWorld::refreshLists() {
    if (!watchStale_) return;
    watch_.clear();
    triggers_.clear();
    movers_.clear();
    alwaysWatch_.clear();
    slotHead_.clear();
    for (auto& u : units_) u->object->transform().setWatch(watchId_, -1);
    for (auto& u : units_) {
        bool parts = false;
        for (ColliderProxy* p : u->colliders) parts |= &p->collider->gameObject() != u->object;
        Transform* t = &u->object->transform();
        const auto i = static_cast<int32_t>(watch_.size());
        watch_.push_back({t, u->poseVersion, u.get(), parts});
        if (t->watchSlot() < 0) {
            t->setWatch(watchId_, static_cast<int32_t>(slotHead_.size()));
            slotHead_.push_back(-1);
        }
        watchNext_.resize(watch_.size());
        watchNext_[i] = slotHead_[t->watchSlot()];
        slotHead_[t->watchSlot()] = i;
        if (parts) alwaysWatch_.push_back(static_cast<uint32_t>(i));
        if (u->kind == UnitKind::Trigger) triggers_.push_back(u.get());
        if (u->kind == UnitKind::Body || u->kind == UnitKind::Character || u->moving)
            movers_.push_back(u.get());
    }
    watchStale_ = false;
    fullScan_ = true;
}

void PhysicsWorld::sync() {
    // Nothing has moved since the last look, and the list is the one looked at then: nothing to do.
    if (!watchStale_ && syncedPoses_ == Transform::anyPoseVersion()) return;
    refreshLists();
    syncedPoses_ = Transform::anyPoseVersion();
    Transform::takeMoved(watchId_, moved_);
    // The entries whose transforms moved, those always followed and those left behind last time,
    // in list order; after the list was made again, all of them.
    candidates_.clear();
    if (fullScan_) {
        for (uint32_t i = 0; i < watch_.size(); ++i) candidates_.push_back(i);
        fullScan_ = false;
    } else {
        candidates_.insert(candidates_.end(), pending_.begin(), pending_.end());
        candidates_.insert(candidates_.end(), alwaysWatch_.begin(), alwaysWatch_.end());
        for (Transform* t : moved_) {
            const int32_t slot = t->watchSlot();
            if (slot < 0 || slot >= static_cast<int32_t>(slotHead_.size())) continue;
            for (int32_t i = slotHead_[slot]; i >= 0; i = watchNext_[i]) candidates_.push_back(i);
        }
        std::sort(candidates_.begin(), candidates_.end());
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    }
    pending_.clear();
    for (uint32_t i : candidates_) {
        Watch& w = watch_[i];
        if (w.transform->poseVersion() == w.version && !w.always) continue;
        follow(w.unit);  // may rebuild a body: the list is then made again at the next sync
        w.version = w.unit->poseVersion;
        if (w.transform->poseVersion() != w.version) pending_.push_back(i);
    }
}

// ---- The step -----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (dt <= 0) return;
    if (std::abs(dt - stepDt_) > 1e-6f) {
        stepDt_ = dt;
        for (auto& u : units_)
            if (u->kind == UnitKind::Body) applyBodySettings(u.get());
    }
    sync();
    refreshLists();
    // Every kinematic body in the world is a mover: flags change only while a body is out of it.
    kinematic_.clear();
    for (Unit* u : movers_) {
        if (!u->body) continue;
        u->preStep = u->body->getWorldTransform();
        u->preVelocity = u->body->getLinearVelocity();
        if (u->inWorld && u->body->isKinematicObject()) kinematic_.push_back(u->body.get());
    }
    world_->stepSimulation(dt, 0, dt);
    kinematic_.clear();
    restStillKinematics();
    sweepFastBodies();
    writeBack();
    sync();  // triggers and colliders that ride on bodies
    findOverlaps();
    findContacts();
    dispatch();
}

void PhysicsWorld::restStillKinematics() {
    // A kinematic unit that held still for a step rests until it moves again (follow wakes it):
    // Bullet then leaves it out of its step (velocities, boxes, islands). Its velocity is zero and
    // its interpolation pose is its pose, as another still step would leave them. A kinematic body
    // that touches something stays awake, since Bullet wakes what an awake kinematic touches.
    inContact_.clear();
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        inContact_.push_back(m->getBody0());
        inContact_.push_back(m->getBody1());
    }
    for (Unit* u : movers_) {
        const bool kinematicBody = u->kind == UnitKind::Body && !u->dynamic();
        if ((u->kind != UnitKind::Static && !kinematicBody) || !u->inWorld ||
            u->body->getActivationState() != DISABLE_DEACTIVATION || !u->body->getLinearVelocity().isZero() ||
            !u->body->getAngularVelocity().isZero())
            continue;
        if (kinematicBody &&
            std::find(inContact_.begin(), inContact_.end(), u->body.get()) != inContact_.end())
            continue;
        u->body->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::sweepFastBodies() {
    ccdHits_.clear();
    refreshLists();
    for (Unit* u : movers_) {
        if (!u->inWorld || !u->dynamic() || !u->rigidbody->continuousCollision() || u->ccdThreshold <= 0)
            continue;
        const btTransform pre = u->preStep;
        const btTransform post = u->body->getWorldTransform();
        btVector3 d = post.getOrigin() - pre.getOrigin();
        float length = d.length();
        if (length <= u->ccdThreshold) continue;
        SweepHit best;
        ColliderProxy* own = nullptr;
        for (ColliderProxy* p : u->colliders) {
            if (!p->shape || !p->shape->isConvex()) continue;
            btTransform from = pre * p->local;
            btTransform to = btTransform(pre.getBasis(), post.getOrigin()) * p->local;
            // What it already touches is the solver's: only what it would pass through stops it.
            SweepHit h = sweep(static_cast<btConvexShape*>(p->shape.get()), from, to, u, p, true, kTouch);
            if (h.hit && h.fraction < best.fraction) best = h, own = p;
        }
        if (!best.hit) continue;
        btVector3 dir = d / length;
        float back = kSkin / std::max(0.1f, -dir.dot(best.normal));
        float travel = std::max(0.0f, best.fraction * length - back);
        btTransform stopped(post.getBasis(), pre.getOrigin() + dir * travel);
        u->body->setWorldTransform(stopped);
        u->body->setInterpolationWorldTransform(stopped);
        btVector3 v = u->body->getLinearVelocity();
        float into = v.dot(best.normal);
        if (into < 0) u->body->setLinearVelocity(v - best.normal * into);
        world_->updateSingleAabb(u->body.get());
        ccdHits_.push_back({own, best.proxy, best.point, best.normal});
    }
}

void PhysicsWorld::writeBack() {
    refreshLists();
    for (Unit* u : movers_) {
        if (!u->inWorld || !u->dynamic() || !u->body->isActive()) continue;
        const btTransform& t = u->body->getWorldTransform();
        Transform& tr = u->object->transform();
        tr.setPositionAndRotation(vec(t.getOrigin()), quat(t.getRotation()));
        u->poseVersion = tr.poseVersion();
        touchUnit(u);
    }
}

ColliderProxy* PhysicsWorld::proxyOfShape(const btCollisionObjectWrapper* w) const {
    const btCollisionObject* object = w ? w->getCollisionObject() : nullptr;
    for (; w; w = w->m_parent)
        if (auto* p = static_cast<ColliderProxy*>(w->getCollisionShape()->getUserPointer())) return p;
    Unit* u = unitOf(object);
    return u && u->colliders.size() == 1 ? u->colliders.front() : nullptr;
}

namespace {

enum class Gjk { Apart, Overlap, Unsure };
constexpr btScalar kHair = 1e-3f;  // beyond what GJK's answer may be off by

// Two boxes, in the cases clear beyond a hair's breadth, where GJK's answer cannot differ: apart
// along one of the separating axes with their margins, or a corner of one box's core inside the
// other's core. Anything closer is left to GJK (Unsure). `sure` is how far they are apart, or how
// deep that corner is inside, at least.
Gjk boxesApartOrInside(const btBoxShape& a, const btTransform& pa, const btBoxShape& b, const btTransform& pb,
                       btScalar& sure) {
    const btVector3 ca = a.getImplicitShapeDimensions(), cb = b.getImplicitShapeDimensions();  // cores
    if (ca.x() <= kHair || ca.y() <= kHair || ca.z() <= kHair || cb.x() <= kHair || cb.y() <= kHair ||
        cb.z() <= kHair)
        return Gjk::Unsure;
    const btVector3 fa = ca + btVector3(a.getMargin(), a.getMargin(), a.getMargin());  // whole boxes
    const btVector3 fb = cb + btVector3(b.getMargin(), b.getMargin(), b.getMargin());
    const btMatrix3x3& ra = pa.getBasis();
    const btMatrix3x3& rb = pb.getBasis();
    const btVector3 d = pb.getOrigin() - pa.getOrigin();
    sure = 0;
    auto apartAlong = [&](const btVector3& axis) {
        const btScalar l2 = axis.length2();
        if (l2 < btScalar(1e-6)) return;  // edges (nearly) parallel: the face axes cover it
        const btVector3 n = axis / btSqrt(l2);
        auto radius = [&n](const btMatrix3x3& r, const btVector3& h) {
            return btFabs(n.dot(r.getColumn(0))) * h.x() + btFabs(n.dot(r.getColumn(1))) * h.y() +
                   btFabs(n.dot(r.getColumn(2))) * h.z();
        };
        const btScalar apart = btFabs(n.dot(d)) - radius(ra, fa) - radius(rb, fb);
        if (apart > kHair) sure = std::max(sure, apart);
    };
    for (int i = 0; i < 3; ++i) {
        apartAlong(ra.getColumn(i));
        apartAlong(rb.getColumn(i));
    }
    if (sure > 0) return Gjk::Apart;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) apartAlong(ra.getColumn(i).cross(rb.getColumn(j)));
    if (sure > 0) return Gjk::Apart;
    // A corner of one core well inside the other core: the cores overlap.
    auto cornerInside = [&sure](const btTransform& from, const btVector3& h, const btTransform& to,
                                const btVector3& k) {
        const btTransform rel = to.inverseTimes(from);
        for (int c = 0; c < 8; ++c) {
            const btVector3 q =
                rel(btVector3(c & 1 ? h.x() : -h.x(), c & 2 ? h.y() : -h.y(), c & 4 ? h.z() : -h.z()));
            const btScalar depth =
                std::min({k.x() - btFabs(q.x()), k.y() - btFabs(q.y()), k.z() - btFabs(q.z())});
            if (depth > kHair) sure = std::max(sure, depth);
        }
    };
    cornerInside(pa, ca, pb, cb);
    cornerInside(pb, cb, pa, ca);
    return sure > 0 ? Gjk::Overlap : Gjk::Unsure;
}

// A sphere (a point core with its radius for margin) and a box, in closed form; within a hair of
// touching it is left to GJK. `sure` as above.
Gjk sphereAndBox(const btSphereShape& s, const btTransform& ps, const btBoxShape& b, const btTransform& pb,
                 btScalar& sure) {
    const btVector3 k = b.getImplicitShapeDimensions();
    if (k.x() <= kHair || k.y() <= kHair || k.z() <= kHair) return Gjk::Unsure;
    const btVector3 q = pb.invXform(ps.getOrigin());
    const btVector3 nearest(btClamped(q.x(), -k.x(), k.x()), btClamped(q.y(), -k.y(), k.y()),
                            btClamped(q.z(), -k.z(), k.z()));
    const btScalar apart = q.distance(nearest) - s.getMargin() - b.getMargin();
    sure = btFabs(apart);
    if (sure <= kHair) return Gjk::Unsure;
    return apart > 0 ? Gjk::Apart : Gjk::Overlap;
}

// How deep `point` lies inside a box, sphere or capsule at `pose` (the shape GJK sees: its core
// grown by its margin), at least; 0 or less when it is outside or the shape is of another kind.
btScalar depthInside(const btConvexShape* s, const btTransform& pose, const btVector3& point) {
    const btVector3 q = pose.invXform(point);
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 k = static_cast<const btBoxShape*>(s)->getImplicitShapeDimensions();
            const btVector3 nearest(btClamped(q.x(), -k.x(), k.x()), btClamped(q.y(), -k.y(), k.y()),
                                    btClamped(q.z(), -k.z(), k.z()));
            if (nearest != q) return s->getMargin() - q.distance(nearest);
            return s->getMargin() +
                   std::min({k.x() - btFabs(q.x()), k.y() - btFabs(q.y()), k.z() - btFabs(q.z())});
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape*>(s)->getRadius() - q.length();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            btVector3 onAxis(0, 0, 0);
            onAxis[c->getUpAxis()] = btClamped(q[c->getUpAxis()], -c->getHalfHeight(), c->getHalfHeight());
            return c->getRadius() - q.distance(onAxis);
        }
        default:
            return 0;
    }
}

// Two overlapping shapes stay so while they move less than this against each other: a point
// that lies that deep inside both (their centres, and each centre brought into the other box's core).
btScalar overlapDepth(const btConvexShape* a, const btTransform& pa, const btConvexShape* b,
                      const btTransform& pb) {
    btVector3 points[4] = {pa.getOrigin(), pb.getOrigin(), pa.getOrigin(), pb.getOrigin()};
    auto intoBox = [](const btConvexShape* s, const btTransform& pose, btVector3& point) {
        if (s->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
        const btVector3 k = static_cast<const btBoxShape*>(s)->getImplicitShapeDimensions();
        const btVector3 q = pose.invXform(point);
        point = pose(btVector3(btClamped(q.x(), -k.x(), k.x()), btClamped(q.y(), -k.y(), k.y()),
                               btClamped(q.z(), -k.z(), k.z())));
    };
    intoBox(b, pb, points[2]);
    intoBox(a, pa, points[3]);
    btScalar best = 0;
    for (const btVector3& x : points)
        best = std::max(best, std::min(depthInside(a, pa, x), depthInside(b, pb, x)));
    return best;
}

// Convex against convex by GJK (its distance leaves the margins out; they are added back); two
// boxes, and a sphere and a box, first by their clear cases. `sure`: how far the answer is from
// changing at least (the gap when apart, a depth when they overlap), 0 when not known.
Gjk gjkOverlap(const btConvexShape* a, const btTransform& pa, const btConvexShape* b, const btTransform& pb,
               btScalar& sure) {
    sure = 0;
    const int ta = a->getShapeType(), tb = b->getShapeType();
    Gjk clear = Gjk::Unsure;
    if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        clear = boxesApartOrInside(*static_cast<const btBoxShape*>(a), pa, *static_cast<const btBoxShape*>(b),
                                   pb, sure);
    else if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        clear = sphereAndBox(*static_cast<const btSphereShape*>(a), pa, *static_cast<const btBoxShape*>(b),
                             pb, sure);
    else if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        clear = sphereAndBox(*static_cast<const btSphereShape*>(b), pb, *static_cast<const btBoxShape*>(a),
                             pa, sure);
    if (clear != Gjk::Unsure) return clear;
    sure = 0;
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, pa, b, pb, pb.getOrigin() - pa.getOrigin(), r)) {
        const btScalar margins = a->getMargin() + b->getMargin();
        sure = btFabs(r.distance - margins);
        return r.distance < margins ? Gjk::Overlap : Gjk::Apart;
    }
    if (r.status != btGjkEpaSolver2::sResults::Penetrating) return Gjk::Unsure;
    sure = overlapDepth(a, pa, b, pb);  // GJK tells no depth
    return Gjk::Overlap;
}

}  // namespace

bool PhysicsWorld::clearOf(const ColliderProxy* self, const btTransform& pose, const Unit* other) const {
    if (!self->shape->isConvex()) return false;
    auto* a = static_cast<const btConvexShape*>(self->shape.get());
    for (const ColliderProxy* p : other->colliders) {
        if (!p->shape || ignored(self, p)) continue;
        btScalar gap;
        if (!p->shape->isConvex() || gjkOverlap(a, pose, static_cast<const btConvexShape*>(p->shape.get()),
                                                childPose(p), gap) != Gjk::Apart)
            return false;
    }
    return true;
}

btScalar PhysicsWorld::reachOf(Unit* trigger) const {
    // How far the volume's shape reaches from its origin; found again only when it was reshaped.
    const ColliderProxy* t = trigger->colliders.front();
    if (trigger->reachShape != t->shape.get() || trigger->reachStamp != trigger->reshaped) {
        btVector3 center;
        btScalar radius;
        t->shape->getBoundingSphere(center, radius);
        trigger->reach = center.length() + radius;
        trigger->reachShape = t->shape.get();
        trigger->reachStamp = trigger->reshaped;
    }
    return trigger->reach;
}

btScalar PhysicsWorld::movedSince(Unit* trigger, const btTransform& pose) const {
    const btTransform now = childPose(trigger->colliders.front());
    // A turn by an angle moves a point at most that angle times its distance from the origin.
    const btScalar turn = now.getRotation().angleShortestPath(pose.getRotation());
    return now.getOrigin().distance(pose.getOrigin()) + turn * reachOf(trigger);
}

btScalar PhysicsWorld::movedAgainst(Unit* trigger, const Unit::Test& test, const Unit* other) const {
    // Both poses seen from the unit's own frame, then and now; the bound is movedSince's.
    const btTransform then = test.otherPose.inverseTimes(test.pose);
    const btTransform now =
        other->body->getWorldTransform().inverseTimes(childPose(trigger->colliders.front()));
    const btScalar turn = now.getRotation().angleShortestPath(then.getRotation());
    return now.getOrigin().distance(then.getOrigin()) + turn * reachOf(trigger);
}

std::vector<ColliderProxy*> PhysicsWorld::overlapping(Unit* trigger, Unit* other, btScalar& sure) {
    // A volume does not report its own object's colliders, nor those of the body it rides on.
    ColliderProxy* t = trigger->colliders.front();
    const GameObject* own = &t->collider->gameObject();
    const Unit* ownBody = hearing(*t).ownBody;
    std::vector<ColliderProxy*> found;
    sure = 0;
    if (other == ownBody) return found;
    btScalar least = BT_LARGE_FLOAT;
    // Convex against convex: GJK tells overlap from separation (margins added back) without the
    // cost of a full contact; anything else, or a case GJK cannot decide, takes a contact test.
    std::vector<ColliderProxy*> undecided;
    const btTransform tPose = childPose(t);
    for (ColliderProxy* p : other->colliders) {
        if (!p->shape || &p->collider->gameObject() == own || ignored(t, p)) continue;
        if (!t->shape->isConvex() || !p->shape->isConvex()) {
            undecided.push_back(p);
            continue;
        }
        btScalar by;
        Gjk g = gjkOverlap(static_cast<const btConvexShape*>(t->shape.get()), tPose,
                           static_cast<const btConvexShape*>(p->shape.get()), childPose(p), by);
        if (g == Gjk::Overlap) found.push_back(p);
        if (g == Gjk::Unsure) undecided.push_back(p);
        least = std::min(least, g == Gjk::Unsure ? btScalar(0) : by);
    }
    if (undecided.empty() && least < BT_LARGE_FLOAT) sure = least;
    if (!undecided.empty()) {
        struct Collect : btCollisionWorld::ContactResultCallback {
            const PhysicsWorld& w;
            const btCollisionObject* other;
            std::vector<ColliderProxy*> touched;
            Collect(const PhysicsWorld& world, const btCollisionObject* o) : w(world), other(o) {}
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                if (cp.getDistance() >= 0) return 0;
                ColliderProxy* p = w.proxyOfShape(a->getCollisionObject() == other ? a : b);
                if (p && std::find(touched.begin(), touched.end(), p) == touched.end()) touched.push_back(p);
                return 0;
            }
        } collect(*this, other->body.get());
        world_->contactPairTest(trigger->body.get(), other->body.get(), collect);
        for (ColliderProxy* p : undecided)
            if (std::find(collect.touched.begin(), collect.touched.end(), p) != collect.touched.end())
                found.push_back(p);
    }
    std::sort(found.begin(), found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    return found;
}

void PhysicsWorld::findOverlaps() {
    struct Candidates : btBroadphaseAabbCallback {
        const PhysicsWorld& w;
        std::vector<Unit*>& found;
        Candidates(const PhysicsWorld& world, std::vector<Unit*>& f) : w(world), found(f) {}
        bool process(const btBroadphaseProxy* p) override {
            Unit* u = w.unitOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            if (u && u->kind != UnitKind::Trigger) found.push_back(u);
            return true;
        }
    };
    refreshLists();
    // What changed since the last search: touched units, and movers whose boxes moved.
    changedNow_.assign(touched_.begin(), touched_.end());
    moverBoxes_.clear();
    for (Unit* m : movers_) {
        if (!m->inWorld) continue;
        const btBroadphaseProxy* bp = m->body->getBroadphaseHandle();
        moverBoxes_.push_back({m, m->id, true, bp->m_aabbMin, bp->m_aabbMax});
        if (bp->m_aabbMin == m->seenMin && bp->m_aabbMax == m->seenMax) continue;
        m->seenMin = bp->m_aabbMin;
        m->seenMax = bp->m_aabbMax;
        if (!m->touchedSince) changedNow_.push_back(m);
    }
    // What unchangedAround asks of each of them (it asks for every volume): their ids, sorted,
    // and the boxes of those in the world, side by side.
    changedIds_.clear();
    changedInWorld_.clear();
    for (Unit* u : changedNow_) {
        if (u->kind == UnitKind::Trigger) continue;
        changedIds_.push_back(u->id);
        if (u->inWorld)
            changedInWorld_.push_back(
                {u->body->getBroadphaseHandle()->m_aabbMin, u->body->getBroadphaseHandle()->m_aabbMax});
    }
    std::sort(changedIds_.begin(), changedIds_.end());
    for (Unit* t : triggers_) {
        if (!t->inWorld) continue;
        if (unchangedAround(t)) {
            // The same units near it, none of them changed: the same ones are inside.
            if (t->inside.empty()) continue;
            ColliderProxy* self = t->colliders.front();
            if (t->staysStructure != Scene::structureVersion() || t->staysLayout != layout_ ||
                t->staysInside != t->insideVersion) {
                // Those inside whose stays someone listens to, kept while nobody's listeners change.
                const bool selfHears = hearing(*self).hearsStay;
                t->stays.clear();
                for (ColliderProxy* p : t->inside)
                    if (selfHears || hearing(*p).hearsStay) t->stays.push_back(p);
                t->staysStructure = Scene::structureVersion();
                t->staysLayout = layout_;
                t->staysInside = t->insideVersion;
            }
            for (ColliderProxy* p : t->stays)
                events_.push_back(
                    {Event::Stay, self->collider, p->collider, self->serial, p->serial, {}, {}});
            continue;
        }
        ColliderProxy* self = t->colliders.front();
        scratchUnits_.clear();
        Candidates candidates(*this, scratchUnits_);
        const btBroadphaseProxy* bp = t->body->getBroadphaseHandle();
        if (t->fixedLayout != layout_ || bp->m_aabbMin != t->fixedMin || bp->m_aabbMax != t->fixedMax) {
            // The volume moved or the world changed: what never moves around it is asked of the
            // broadphase for a box grown by kWide, and kept while the volume's box stays within it.
            const btVector3 wide(kWide, kWide, kWide);
            if (t->wideLayout != layout_ ||
                !TestAabbAgainstAabb2(bp->m_aabbMin, bp->m_aabbMin, t->wideMin, t->wideMax) ||
                !TestAabbAgainstAabb2(bp->m_aabbMax, bp->m_aabbMax, t->wideMin, t->wideMax)) {
                t->wideMin = bp->m_aabbMin - wide;
                t->wideMax = bp->m_aabbMax + wide;
                broadphase_->aabbTest(t->wideMin, t->wideMax, candidates);
                t->wide.clear();
                for (Unit* u : candidates.found)
                    if (u->kind == UnitKind::Static && !u->moving) t->wide.push_back(u);
                t->wideLayout = layout_;
                candidates.found.clear();
            }
            // Those the broadphase would find for the volume's own box: the same test on the same
            // boxes (a collider that never moved keeps its broadphase box).
            const btDbvtVolume box = btDbvtVolume::FromMM(bp->m_aabbMin, bp->m_aabbMax);
            t->fixed.clear();
            for (Unit* u : t->wide)
                if (Intersect(static_cast<const btDbvtProxy*>(u->body->getBroadphaseHandle())->leaf->volume,
                              box))
                    t->fixed.push_back(u);
            t->fixedLayout = layout_;
            t->fixedMin = bp->m_aabbMin;
            t->fixedMax = bp->m_aabbMax;
        }
        candidates.found.assign(t->fixed.begin(), t->fixed.end());
        for (const ChangedBox& m : moverBoxes_)
            if (TestAabbAgainstAabb2(bp->m_aabbMin, bp->m_aabbMax, m.min, m.max))
                candidates.found.push_back(m.unit);
        std::sort(candidates.found.begin(), candidates.found.end(),
                  [](Unit* a, Unit* b) { return a->id < b->id; });
        candidates.found.erase(std::unique(candidates.found.begin(), candidates.found.end()),
                               candidates.found.end());
        // Built in buffers kept from step to step, then swapped with the volume's own.
        std::vector<ColliderProxy*>& inside = scratchInside_;
        std::vector<Unit::Test>& tests = scratchTests_;
        inside.clear();
        tests.clear();
        // Both lists are in unit order.
        auto old = t->tests.begin();
        for (Unit* other : candidates.found) {
            while (old != t->tests.end() && old->unit < other->id) ++old;
            bool kept = false;
            if (old != t->tests.end() && old->unit == other->id && old->stamp >= other->changed) {
                if (old->stamp >= t->changed)
                    kept = true;  // neither moved since: the last answer holds
                else if (old->stamp >= t->reshaped && old->sure > 0)
                    kept =
                        movedSince(t, old->pose) + kHair < old->sure;  // only the volume moved, not that far
            } else if (old != t->tests.end() && old->unit == other->id && old->stamp >= other->reshaped &&
                       old->stamp >= t->reshaped && old->sure > 0) {
                // The unit moved too (an enemy's volume and its own body go together): what counts
                // is how far the volume moved against it.
                kept = movedAgainst(t, *old, other) + kHair < old->sure;
            }
            if (kept) {
                tests.push_back(std::move(*old));
            } else {
                btScalar sure;
                std::vector<ColliderProxy*> in = overlapping(t, other, sure);
                tests.push_back({other->id, stamp_, std::move(in), sure, childPose(self),
                                 other->body->getWorldTransform()});
            }
            inside.insert(inside.end(), tests.back().inside.begin(), tests.back().inside.end());
        }
        for (ColliderProxy* p : t->inside)
            if (std::find(inside.begin(), inside.end(), p) == inside.end())
                events_.push_back(
                    {Event::Exit, self->collider, p->collider, self->serial, p->serial, {}, {}});
        for (ColliderProxy* p : inside) {
            bool was = std::find(t->inside.begin(), t->inside.end(), p) != t->inside.end();
            // A stay that no behaviour on either side listens to is not made at all.
            if (was && !hearing(*self).hearsStay && !hearing(*p).hearsStay) continue;
            events_.push_back({was ? Event::Stay : Event::Enter,
                               self->collider,
                               p->collider,
                               self->serial,
                               p->serial,
                               {},
                               {}});
        }
        std::swap(t->inside, inside);
        ++t->insideVersion;
        std::swap(t->tests, tests);
        t->testUnits.clear();
        for (const Unit::Test& x : t->tests) t->testUnits.push_back(x.unit);
    }
    for (Unit* u : touched_) u->touchedSince = false;
    touched_.clear();
    overlapStamp_ = stamp_;
}

bool PhysicsWorld::unchangedAround(const Unit* t) const {
    // Untouched since the last search in the same layout, its broadphase box is still the one it
    // was searched with (`fixedMin`..`fixedMax`): only the volume's own unit is looked at here.
    // A changed unit that was near it before, or is near it now, may have come in or gone out.
    // (The changed units are never volumes, so the volume itself is not among them.)
    if (t->fixedLayout != layout_ || t->changed > overlapStamp_) return false;
    for (uint64_t id : t->testUnits)
        if (std::binary_search(changedIds_.begin(), changedIds_.end(), id)) return false;
    for (const Box& b : changedInWorld_)
        if (TestAabbAgainstAabb2(t->fixedMin, t->fixedMax, b.min, b.max)) return false;
    return true;
}

void PhysicsWorld::findContacts() {
    struct Found {
        Touch key;
        ColliderProxy *a, *b;     // a has the lower serial
        btVector3 point, normal;  // normal towards a
        float depth;
    };
    std::vector<Found> found;
    auto add = [&](ColliderProxy* a, ColliderProxy* b, const btVector3& point, btVector3 normal,
                   float depth) {
        if (!a || !b || a == b || ignored(a, b)) return;
        if (a->serial > b->serial) std::swap(a, b), normal = -normal;
        Touch key{a->serial, b->serial};
        for (auto& f : found)
            if (f.key == key) {
                if (depth < f.depth) f.point = point, f.normal = normal, f.depth = depth;
                return;
            }
        found.push_back({key, a, b, point, normal, depth});
    };
    auto proxyIn = [](Unit* u, int index) -> ColliderProxy* {
        if (u->kind != UnitKind::Body) return u->colliders.empty() ? nullptr : u->colliders.front();
        for (ColliderProxy* p : u->colliders)
            if (p->child == index) return p;
        return nullptr;
    };
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Unit* a = unitOf(m->getBody0());
        Unit* b = unitOf(m->getBody1());
        if (!a || !b || (!a->dynamic() && !b->dynamic())) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouch) continue;
            add(proxyIn(a, pt.m_index0), proxyIn(b, pt.m_index1),
                (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, pt.m_normalWorldOnB,
                pt.getDistance());
        }
    }
    for (auto& h : ccdHits_) add(h.body, h.other, h.point, h.normal, -1);
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    std::vector<Touch> now;
    for (auto& f : found) {
        now.push_back(f.key);
        if (std::binary_search(touching_.begin(), touching_.end(), f.key)) continue;
        auto side = [](ColliderProxy* self, ColliderProxy* other, const btVector3& point,
                       const btVector3& normal) {
            Contact c;
            c.collider = other->collider;
            c.object = &other->collider->gameObject();
            c.rigidbody = other->unit ? other->unit->rigidbody : nullptr;
            c.thisCollider = self->collider;
            c.point = vec(point);
            c.normal = vec(normal.length2() > 0 ? normal.normalized() : normal);
            c.relativeVelocity = vec(self->unit->preVelocity - other->unit->preVelocity);
            return c;
        };
        events_.push_back({Event::Collision, f.a->collider, f.b->collider, f.a->serial, f.b->serial,
                           side(f.a, f.b, f.point, f.normal), side(f.b, f.a, f.point, -f.normal)});
    }
    touching_ = std::move(now);
}

void PhysicsWorld::dispatch() {
    std::vector<Event>& events = dispatching_;
    events.clear();
    std::swap(events, events_);  // calls made now may queue nothing for this step
    auto current = [](const Ref<Collider>& c, uint64_t serial) {
        Collider* x = c.get();
        return x && x->proxy_ && x->proxy_->serial == serial;
    };
    for (Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            if (!current(e.a, e.serialA) || !current(e.b, e.serialB)) break;
            Collider& self = side == 0 ? *e.a : *e.b;
            Collider& other = side == 0 ? *e.b : *e.a;
            const Contact& contact = side == 0 ? e.contactA : e.contactB;
            // Counted before the calls: a behaviour added by one of them hears the next event.
            const size_t count = hearing(*self.proxy_).listeners.size();
            for (size_t i = 0; i < count; ++i) {
                // A call that deactivated either side ends the overlap: nothing more is said of it.
                // (Its proxy, and the list with it, is gone then: checked before the list is read.)
                if (!current(e.a, e.serialA) || !current(e.b, e.serialB)) break;
                const std::vector<Behaviour*>& listeners = hearing(*self.proxy_).listeners;
                if (i >= listeners.size()) break;
                Behaviour* b = listeners[i];
                if (b->destroyed() || !b->isActiveAndEnabled()) continue;
                switch (e.kind) {
                    case Event::Enter:
                        engine_.safeCall(b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
                        break;
                    case Event::Stay:
                        engine_.safeCall(b, "onTriggerStay", [&] { b->onTriggerStay(other); });
                        break;
                    case Event::Exit:
                        engine_.safeCall(b, "onTriggerExit", [&] { b->onTriggerExit(other); });
                        break;
                    case Event::Collision:
                        engine_.safeCall(b, "onCollisionEnter", [&] { b->onCollisionEnter(contact); });
                        break;
                }
            }
        }
    }
    events.clear();
}

// ---- Queries ------------------------------------------------------------------------------------

namespace {

// Walks the broadphase along a segment (grown by a box for sweeps), like Bullet's own queries.
struct SegmentWalk : btBroadphaseRayCallback {
    SegmentWalk(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    // Walks the broadphase's two trees along the segment (fattened by the box min..max) in the
    // order btDbvtBroadphase::rayTest takes them, but leaves out the nodes the segment enters only
    // beyond the nearest hit so far (`nearest()`, a fraction of the segment): nothing in them can
    // be nearer, and what is left is visited in the same order.
    template <class Nearest>
    void walk(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& min,
              const btVector3& max, Nearest&& nearest) {
        constexpr btScalar kSlack = 1e-3f;  // a node's box and a hit on what it holds may round apart
        static thread_local std::vector<const btDbvtNode*> stack;
        const btScalar length = m_lambda_max;
        btScalar reach = length;
        for (const btDbvt& tree : broadphase.m_sets) {
            if (!tree.m_root) continue;
            stack.clear();
            stack.push_back(tree.m_root);
            while (!stack.empty()) {
                const btDbvtNode* node = stack.back();
                stack.pop_back();
                const btVector3 bounds[2] = {node->volume.Mins() - max, node->volume.Maxs() - min};
                btScalar tmin = 1;
                if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, reach)) continue;
                if (node->isinternal()) {
                    stack.push_back(node->childs[0]);
                    stack.push_back(node->childs[1]);
                } else {
                    process(static_cast<const btBroadphaseProxy*>(node->data));
                    reach = std::min(reach, nearest() * length + kSlack);
                }
            }
        }
    }

    // The same leaves as walk (a bare segment), but the child the segment enters first is taken
    // first, so the nearest hit turns up early and more of the trees is left out. Leaves come in
    // another order, so a caller that keeps the first of two equally near hits must ask `before`
    // which of the two leaves walk would have met first; `leaf` and `set` name the leaf that
    // process() is being called for.
    template <class Nearest>
    void walkNearestFirst(const btDbvtBroadphase& broadphase, const btVector3& from, Nearest&& nearest) {
        constexpr btScalar kSlack = 1e-3f;
        struct Entry {
            const btDbvtNode* node;
            btScalar enter;  // where the segment enters its box, along the segment
        };
        static thread_local std::vector<Entry> stack;
        const btScalar length = m_lambda_max;
        btScalar reach = length;
        auto enters = [&](const btDbvtNode* n, btScalar& t) {
            const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
            t = 1;
            return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, t, 0, reach);
        };
        for (set = 0; set < 2; ++set) {
            const btDbvt& tree = broadphase.m_sets[set];
            btScalar t;
            if (!tree.m_root || !enters(tree.m_root, t)) continue;
            stack.clear();
            stack.push_back({tree.m_root, t});
            while (!stack.empty()) {
                const Entry e = stack.back();
                stack.pop_back();
                if (!(e.enter < reach)) continue;  // the nearest hit came nearer since
                if (e.node->isinternal()) {
                    btScalar t0, t1;
                    const bool in0 = enters(e.node->childs[0], t0), in1 = enters(e.node->childs[1], t1);
                    if (in0 && in1 && t0 < t1) {
                        stack.push_back({e.node->childs[1], t1});
                        stack.push_back({e.node->childs[0], t0});
                    } else {
                        if (in0) stack.push_back({e.node->childs[0], t0});
                        if (in1) stack.push_back({e.node->childs[1], t1});
                    }
                } else {
                    leaf = e.node;
                    process(static_cast<const btBroadphaseProxy*>(e.node->data));
                    reach = std::min(reach, nearest() * length + kSlack);
                }
            }
        }
    }

    // Whether walk meets leaf a (of tree setA) before leaf b (of tree setB): the first tree before
    // the second, and in a tree the second child's leaves before the first child's.
    static bool before(const btDbvtNode* a, int setA, const btDbvtNode* b, int setB) {
        if (setA != setB) return setA < setB;
        if (a == b) return false;
        auto depth = [](const btDbvtNode* n) {
            int d = 0;
            for (; n->parent; n = n->parent) ++d;
            return d;
        };
        int da = depth(a), db = depth(b);
        for (; da > db; --da) a = a->parent;
        for (; db > da; --db) b = b->parent;
        if (a == b) return false;  // one holds the other: cannot happen for two leaves
        while (a->parent != b->parent) a = a->parent, b = b->parent;
        return a->parent->childs[1] == a;
    }

    const btDbvtNode* leaf = nullptr;
    int set = 0;
};

}  // namespace

SweepHit PhysicsWorld::sweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                             const Unit* self, const ColliderProxy* ignoring, bool opposingOnly,
                             float minTravel) {
    SweepHit best;
    btVector3 motion = to.getOrigin() - from.getOrigin();
    if (motion.length2() < 1e-14f) return best;
    struct Walk : SegmentWalk {
        PhysicsWorld& w;
        const btConvexShape* shape;
        const btTransform &from, &to;
        const Unit* self;
        const ColliderProxy* ignoring;
        bool opposing;
        float minFraction;
        btVector3 motion;
        SweepHit& best;
        Walk(PhysicsWorld& world, const btConvexShape* s, const btTransform& f, const btTransform& t,
             const Unit* me, const ColliderProxy* ig, bool opp, float minF, SweepHit& b)
            : SegmentWalk(f.getOrigin(), t.getOrigin()),
              w(world),
              shape(s),
              from(f),
              to(t),
              self(me),
              ignoring(ig),
              opposing(opp),
              minFraction(minF),
              motion(t.getOrigin() - f.getOrigin()),
              best(b) {}
        bool process(const btBroadphaseProxy* bp) override {
            auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
            Unit* u = w.unitOf(object);
            if (!u || u == self || u->kind == UnitKind::Trigger) return true;
            for (ColliderProxy* p : u->colliders) {
                if (!p->shape || (ignoring && w.ignored(ignoring, p))) continue;
                struct One : btCollisionWorld::ConvexResultCallback {
                    btVector3 motion, normal, point;
                    bool opposing = true, hit = false;
                    float minFraction = 0;
                    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
                        if (r.m_hitFraction < minFraction) return m_closestHitFraction;
                        btVector3 n = r.m_hitNormalLocal;
                        if (n.length2() < 1e-12f) return m_closestHitFraction;
                        n.normalize();
                        if (opposing && n.dot(motion) >= -1e-6f * motion.length())
                            return m_closestHitFraction;
                        if (r.m_hitFraction < m_closestHitFraction) {
                            m_closestHitFraction = r.m_hitFraction;
                            normal = n;
                            point = r.m_hitPointLocal;
                            hit = true;
                        }
                        return m_closestHitFraction;
                    }
                } one;
                one.motion = motion;
                one.opposing = opposing;
                one.minFraction = minFraction;
                one.m_closestHitFraction = best.fraction;
                btCollisionWorld::objectQuerySingle(shape, from, to, object, p->shape.get(), w.childPose(p),
                                                    one, 0);
                if (one.hit && one.m_closestHitFraction < best.fraction)
                    best = {true, one.m_closestHitFraction, one.normal, one.point, p};
            }
            return true;
        }
    } walk(*this, shape, from, to, self, ignoring, opposingOnly, minTravel / motion.length(), best);
    btVector3 min, max;
    shape->getAabb(btTransform(from.getBasis()), min, max);
    walk.walk(*broadphase_, from.getOrigin(), min, max, [&best] { return best.fraction; });
    return best;
}

bool PhysicsWorld::rayAgainst(const ColliderProxy* p, const btVector3& from, const btVector3& to,
                              btVector3& normal) const {
    if (!p || !p->shape || !p->unit || !p->unit->body) return false;
    btCollisionWorld::ClosestRayResultCallback one(from, to);
    btTransform pose = childPose(p);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), p->unit->body.get(),
                                    p->shape.get(), pose, one);
    if (!one.hasHit()) return false;
    normal = one.m_hitNormalWorld.normalized();
    return true;
}

bool PhysicsWorld::contains(const ColliderProxy* p, const btVector3& point) const {
    if (!p->shape) return false;
    btVector3 l = childPose(p).invXform(point);
    const btCollisionShape* s = p->shape.get();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::abs(l.x()) <= h.x() && std::abs(l.y()) <= h.y() && std::abs(l.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return l.length() <= static_cast<const btSphereShape*>(s)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            int axis = c->getUpAxis();
            l[axis] -= std::clamp(l[axis], -c->getHalfHeight(), c->getHalfHeight());
            return l.length() <= c->getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const btConvexPolyhedron* poly = static_cast<const btConvexHullShape*>(s)->getConvexPolyhedron();
            if (!poly || poly->m_faces.size() == 0) return false;
            for (int i = 0; i < poly->m_faces.size(); ++i) {
                const btScalar* plane = poly->m_faces[i].m_plane;
                if (plane[0] * l.x() + plane[1] * l.y() + plane[2] * l.z() + plane[3] > s->getMargin())
                    return false;
            }
            return true;
        }
        default:
            return false;  // a triangle mesh has no inside
    }
}

namespace {

enum class Ray { Hit, Miss, NotPrimitive };

// Where a segment first enters a box, a ball or a capsule, worked out exactly: `fraction` of the
// way from `from` to `to`, with the surface normal (world space). A segment that starts inside, or
// only leaves the shape, misses it. Hulls and meshes are NotPrimitive: Bullet tests those.
Ray rayPrimitive(const btCollisionShape* s, const btTransform& pose, const btVector3& from,
                 const btVector3& to, float& fraction, btVector3& normal) {
    int type = s->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
        return Ray::NotPrimitive;
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);  // the whole segment: t in 0..1
    float best = BT_LARGE_FLOAT;
    btVector3 n(0, 0, 0);
    // Entry into a ball of radius r around c, from outside it.
    auto ball = [&](const btVector3& c, float r) {
        btVector3 oc = o - c;
        float a = d.length2(), b = oc.dot(d), k = oc.length2() - r * r;
        if (k <= 0 || a <= 0) return;
        float disc = b * b - a * k;
        if (disc < 0) return;
        float t = (-b - std::sqrt(disc)) / a;
        if (t >= 0 && t < best) best = t, n = (oc + d * t) / r;
    };
    if (type == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
        float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (std::abs(o[i]) > h[i]) return Ray::Miss;
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1, axis = i;
            leave = std::min(leave, t2);
        }
        if (axis < 0 || enter > leave || enter < 0) return Ray::Miss;
        best = enter;
        n[axis] = d[axis] > 0 ? -1 : 1;
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        ball(btVector3(0, 0, 0), static_cast<const btSphereShape*>(s)->getRadius());
    } else {
        // A capsule is its side (a cylinder between the two centres) and the balls at its ends;
        // from outside, it is entered where the first of them is.
        auto* c = static_cast<const btCapsuleShape*>(s);
        int up = c->getUpAxis();
        float half = c->getHalfHeight(), r = c->getRadius();
        btVector3 axis(0, 0, 0);
        axis[up] = 1;
        if ((o - axis * std::clamp(o[up], -half, half)).length2() <= r * r) return Ray::Miss;  // inside
        btVector3 op = o - axis * o[up], dp = d - axis * d[up];  // across the axis
        float a = dp.length2(), b = op.dot(dp), k = op.length2() - r * r;
        if (a > 0 && k > 0 && b * b - a * k >= 0) {
            float t = (-b - std::sqrt(b * b - a * k)) / a;
            if (t >= 0 && std::abs(o[up] + d[up] * t) <= half) best = t, n = (op + dp * t) / r;
        }
        ball(axis * half, r);
        ball(-axis * half, r);
    }
    if (best > 1) return Ray::Miss;
    fraction = best;
    normal = pose.getBasis() * n;
    return Ray::Hit;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                           Physics::RaycastHit* hit) {
    float length = glm::length(direction);
    if (!(length > 1e-9f) || !(maxDistance > 0)) return false;
    sync();
    float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    btVector3 from = bt(origin), to = bt(origin + direction / length * distance);
    struct Best {
        ColliderProxy* proxy = nullptr;
        float fraction = 1;
        btVector3 normal{0, 0, 0};
        const btDbvtNode* leaf = nullptr;
        int set = 0;
    } best;
    struct Walk : SegmentWalk {
        const PhysicsWorld& w;
        btTransform from, to;
        unsigned mask;
        Best& best;
        Walk(const PhysicsWorld& world, const btVector3& f, const btVector3& t, unsigned m, Best& b)
            : SegmentWalk(f, t),
              w(world),
              from(btQuaternion::getIdentity(), f),
              to(btQuaternion::getIdentity(), t),
              mask(m),
              best(b) {}
        // The nearest hit wins; of two equally near, the one on the leaf a plain walk meets first,
        // and on one leaf the collider listed first.
        bool nearer(float t) const {
            return t < best.fraction ||
                   (t == best.fraction && best.proxy && before(leaf, set, best.leaf, best.set));
        }
        bool process(const btBroadphaseProxy* bp) override {
            auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
            Unit* u = w.unitOf(object);
            if (!u || u->kind == UnitKind::Trigger) return true;
            for (ColliderProxy* p : u->colliders) {
                int layer = p->collider->gameObject().layer();
                if (!p->shape || layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
                btTransform pose = w.childPose(p);
                float t = 0;
                btVector3 n;
                switch (rayPrimitive(p->shape.get(), pose, from.getOrigin(), to.getOrigin(), t, n)) {
                    case Ray::Hit:
                        if (nearer(t)) best = {p, t, n, leaf, set};
                        continue;
                    case Ray::Miss:
                        continue;  // also when it starts inside: the collider is skipped
                    case Ray::NotPrimitive:
                        break;
                }
                struct One : btCollisionWorld::RayResultCallback {
                    btMatrix3x3 basis;
                    btVector3 normal;
                    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                             bool normalInWorldSpace) override {
                        if (r.m_hitFraction < m_closestHitFraction) {
                            m_closestHitFraction = r.m_hitFraction;
                            m_collisionObject = r.m_collisionObject;
                            normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
                        }
                        return m_closestHitFraction;
                    }
                } one;
                one.basis = pose.getBasis();
                one.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
                // Hits strictly nearer than the limit are reported: one as near as the best so far
                // must be too when it would win the tie.
                one.m_closestHitFraction =
                    nearer(best.fraction) ? std::nextafter(best.fraction, 2.0f) : best.fraction;
                btCollisionWorld::rayTestSingle(from, to, object, p->shape.get(), pose, one);
                if (one.hasHit() && nearer(one.m_closestHitFraction) && !w.contains(p, from.getOrigin()))
                    best = {p, one.m_closestHitFraction, one.normal, leaf, set};
            }
            return true;
        }
    } walk(*this, from, to, static_cast<unsigned>(layerMask), best);
    walk.walkNearestFirst(*broadphase_, from, [&best] { return best.fraction; });
    if (!best.proxy) return false;
    if (hit) {
        btVector3 n = best.normal.length2() > 0 ? best.normal.normalized() : -(to - from).normalized();
        if (n.dot(to - from) > 0) n = -n;
        hit->collider = best.proxy->collider;
        hit->object = &best.proxy->collider->gameObject();
        hit->rigidbody = best.proxy->unit->rigidbody;
        hit->point = vec(from.lerp(to, best.fraction));
        hit->normal = vec(n);
        hit->distance = best.fraction * distance;
    }
    return true;
}

}  // namespace morgla::physics_detail
