// Engine-private: the physics world on Bullet. Nothing outside src/engine includes this.
//
// Every collider that takes part has a proxy holding its Bullet shape. Proxies live in units, one
// Bullet object each:
//   Static     a solid collider without a body (it becomes kinematic the first time it moves)
//   Trigger    a trigger collider; never paired by the broadphase, overlaps are found by queries
//   Body       a Rigidbody and the compound of its solid colliders
//   Character  a CharacterBody's upright capsule
// Only pairs with a dynamic body are simulated by Bullet; the character body's moves, the ray casts
// and the trigger overlaps are the world's own queries.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"

namespace morgla::physics_detail {

enum class UnitKind { Static, Trigger, Body, Character };

// Broadphase groups: only dynamic bodies pair with anything.
constexpr int kGroupStatic = 1;  // colliders without a body, kinematic bodies
constexpr int kGroupDynamic = 2;
constexpr int kGroupCharacter = 4;
constexpr int kGroupTrigger = 8;
constexpr int kGroupMoving = 16;  // colliders without a body that have moved (kinematic now)

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    uint64_t serial = 0;  // registration order: decides the order of reports
    Unit* unit = nullptr;
    int child = -1;                           // index in the body's compound
    std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
    std::unique_ptr<btTriangleMesh> mesh;
    btTransform local = btTransform::getIdentity();  // shape pose in the unit's frame
    Vec3 scale{1, 1, 1};                             // lossy scale the shape was built for
    uint64_t objectVersion = 0;                      // pose version of its object, when placed
    // What the collider is, found once (its class never changes): which class's center() places
    // its shape, and whether it is a character body (upright whatever its object's turn).
    enum class Centre : uint8_t { Box, Sphere, Capsule, Character, None } centre = Centre::None;
    bool character = false;
    // Who hears about this collider (its object's behaviours and its body's object's) and the body
    // a trigger rides on; kept while the scene's structure and the world's layout stay the same.
    std::vector<Behaviour*> listeners;
    bool hearsStay = false;  // one of them has its own onTriggerStay
    Unit* ownBody = nullptr;
    uint64_t heardStructure = 0, heardLayout = 0;
};

struct Overlap;

struct Unit {
    UnitKind kind = UnitKind::Static;
    uint64_t id = 0;
    GameObject* object = nullptr;  // the transform the unit follows
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> colliders;
    uint64_t poseVersion = 0;  // of the transform, when last followed
    uint64_t changed = 1;      // change stamp: pose, shape or colliders
    uint64_t reshaped = 1;     // change stamp of all but the pose
    bool moving = false;       // a static collider that has moved (now kinematic)
    bool inWorld = false;
    float ccdThreshold = 0;  // Body: sweep when a step moves it farther than this
    btTransform preStep = btTransform::getIdentity();
    btVector3 preVelocity{0, 0, 0};
    // Trigger: who is inside, and the contact tests of the last step by unit.
    struct Test {
        uint64_t unit = 0;
        uint64_t stamp = 0;
        std::vector<ColliderProxy*> inside;
        // How far the answer was from changing at least (0 when not known), and where the volume
        // and the unit were then: while the volume moves less than that against the unit, the
        // answer holds.
        btScalar sure = 0;
        btTransform pose = btTransform::getIdentity();
        btTransform otherPose = btTransform::getIdentity();  // the unit's own pose then
    };
    std::vector<ColliderProxy*> inside;
    std::vector<Test> tests;
    std::vector<uint64_t> testUnits;  // the units of `tests`, side by side
    uint64_t insideVersion = 0;       // grows with every change of `inside`
    // Trigger: those of `inside` whose stays are listened to, found for that structure, layout
    // and `inside`.
    std::vector<ColliderProxy*> stays;
    uint64_t staysStructure = 0, staysLayout = 0, staysInside = 0;
    // Trigger: how far its shape reaches from its origin, for the shape and stamp it was found for.
    btScalar reach = 0;
    const btCollisionShape* reachShape = nullptr;
    uint64_t reachStamp = 0;
    // Trigger: the units that never move within its bounds, found when the layout was `fixedLayout`.
    std::vector<Unit*> fixed;
    // Trigger: the units that never move within its bounds grown by kWide, found when the layout
    // was `wideLayout`: `fixed` is picked from them while its box stays within `wideMin`..`wideMax`.
    std::vector<Unit*> wide;
    uint64_t wideLayout = 0;
    btVector3 wideMin{0, 0, 0}, wideMax{0, 0, 0};
    uint64_t fixedLayout = 0;
    btVector3 fixedMin{0, 0, 0}, fixedMax{0, 0, 0};
    // Mover: its broadphase box when the overlaps were last found. Any unit: touched since then.
    btVector3 seenMin{0, 0, 0}, seenMax{0, 0, 0};
    bool touchedSince = false;

    bool dynamic() const;
};

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    btVector3 normal{0, 0, 0};  // from the surface towards the swept shape
    btVector3 point{0, 0, 0};
    ColliderProxy* proxy = nullptr;
};

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld* find();     // the running engine's world, or null
    static PhysicsWorld& require();  // throws if the physics system is not installed

    void sceneLoaded(Scene& scene) override;
    void physicsStep(float dt) override;

    // Components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void forgetCollider(const Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);

    // Queries.
    void sync();
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, Physics::RaycastHit* hit);
    void move(CharacterBody& body, Vec3 motion);

    void ignore(const Collider& a, const Collider& b, bool on);
    bool ignored(const Collider& a, const Collider& b) const;
    bool ignored(const ColliderProxy* a, const ColliderProxy* b) const;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    size_t unitCount() const { return units_.size(); }

  private:
    Unit* newUnit(UnitKind kind, GameObject* object);
    void deleteUnit(Unit* u);
    void attach(ColliderProxy* p);  // puts a proxy into the unit it belongs to
    void detach(ColliderProxy* p);  // takes it out of its unit (deleting a unit left empty)
    Unit* bodyUnitFor(const Collider& c, const Rigidbody* excluding) const;
    ColliderProxy& hearing(ColliderProxy& p);  // brings p's listeners and own body up to date
    void buildShape(ColliderProxy* p, bool hull);
    void rebuildBody(Unit* u);
    void reshape(Unit* u);  // builds the shape (and Bullet object) of a one-collider unit
    void insert(Unit* u);
    void extract(Unit* u);
    void follow(Unit* u);
    void placeUnit(Unit* u);
    btTransform objectPose(const GameObject& o) const;
    btTransform colliderPose(const ColliderProxy* p) const;  // world pose of a proxy's shape
    void applyBodySettings(Unit* u);
    void wakeAround(const btVector3& min, const btVector3& max);
    void scrub(ColliderProxy* p);
    uint64_t stamp() { return ++stamp_; }

    void restStillKinematics();
    void sweepFastBodies();
    void writeBack();
    void findOverlaps();
    void findContacts();
    void dispatch();

    bool contains(const ColliderProxy* p, const btVector3& point) const;
    // The colliders of `other` that overlap the volume `trigger`; `sure` tells how far the volume
    // may move before that can change (0 if it cannot tell).
    std::vector<ColliderProxy*> overlapping(Unit* trigger, Unit* other, btScalar& sure);
    // How far any point of a volume may have moved from `pose` to where it is now.
    btScalar reachOf(Unit* trigger) const;
    btScalar movedSince(Unit* trigger, const btTransform& pose) const;
    btScalar movedAgainst(Unit* trigger, const Unit::Test& test, const Unit* other) const;

  public:
    // Internal to the world's .cpp files.
    Unit* unitOf(const btCollisionObject* o) const {
        return o ? static_cast<Unit*>(o->getUserPointer()) : nullptr;
    }
    btTransform childPose(const ColliderProxy* p) const;
    // Sweeps a convex shape against the solid colliders (not `self`, not those `ignoring` ignores).
    // With `opposingOnly`, surfaces the motion leaves or runs along are passed; hits within
    // `minTravel` of the start (surfaces it already touches) are passed too.
    SweepHit sweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                   const Unit* self, const ColliderProxy* ignoring, bool opposingOnly, float minTravel = 0);
    ColliderProxy* proxyOfShape(const btCollisionObjectWrapper* w) const;
    // Whether a convex shape at `pose` is certainly apart from every collider of a unit (or ignores
    // it); false when they overlap or it cannot tell cheaply (a triangle mesh).
    bool clearOf(const ColliderProxy* self, const btTransform& pose, const Unit* other) const;
    // A ray against one collider: the surface normal where it first hits, if it does.
    bool rayAgainst(const ColliderProxy* p, const btVector3& from, const btVector3& to,
                    btVector3& normal) const;
    void touchUnit(Unit* u, bool poseOnly = false) {
        u->changed = stamp();
        if (!poseOnly) u->reshaped = u->changed;
        if (!u->touchedSince) u->touchedSince = true, touched_.push_back(u);
    }
    void updateUnitPose(Unit* u, const btTransform& t);

  private:
    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // The kinematic bodies in the world, told to Bullet's step (physics_world.cpp, SteppedWorld).
    std::vector<btRigidBody*> kinematic_;

    std::vector<std::unique_ptr<Unit>> units_;  // in creation order
    // What sync() looks at: each unit's transform and its pose version when last followed, packed
    // so that a scan of a thousand unmoved colliders stays in cache. Rebuilt when units change.
    struct Watch {
        Transform* transform;
        uint64_t version;
        Unit* unit;
        bool always;  // a body with colliders on descendants, which move on their own
    };
    std::vector<Watch> watch_;
    // Which entries to look at: the transforms mark themselves as moved (Transform::setWatch), each
    // with its slot: the chain of its entries (slotHead_, then watchNext_). Besides those, the
    // entries that are always followed, and those still behind their transform after a look.
    uint32_t watchId_ = 0;
    std::vector<int32_t> slotHead_, watchNext_;
    std::vector<uint32_t> alwaysWatch_, pending_, candidates_;
    std::vector<Transform*> moved_;
    bool fullScan_ = true;         // the list was made again: the next look is at every entry
    std::vector<Unit*> triggers_;  // trigger units
    std::vector<const btCollisionObject*> inContact_;  // scratch of restStillKinematics
    std::vector<Unit*> movers_;  // bodies, character bodies and colliders that have moved
    bool watchStale_ = true;
    uint64_t syncedPoses_ = 0;  // Transform::anyPoseVersion() when sync() last looked
    uint64_t layout_ = 1;       // grows when units come, go, or start to move
    void layoutChanged() {
        watchStale_ = true;
        ++layout_;
    }
    void refreshLists();
    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    uint64_t nextUnitId_ = 1;
    uint64_t nextSerial_ = 1;
    uint64_t stamp_ = 1;
    Vec3 gravity_{0, -9.81f, 0};
    float stepDt_ = 0.02f;

    struct PairHash {
        size_t operator()(const std::pair<const Collider*, const Collider*>& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    std::unordered_set<std::pair<const Collider*, const Collider*>, PairHash> ignored_;

    // Contacts being touched, as pairs of proxy serials (lower first), sorted.
    struct Touch {
        uint64_t a = 0, b = 0;
        bool operator<(const Touch& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Touch& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Touch> touching_;
    struct CcdHit {
        ColliderProxy* body = nullptr;
        ColliderProxy* other = nullptr;
        btVector3 point, normal;  // normal towards the body
    };
    std::vector<CcdHit> ccdHits_;

    // Calls gathered during the step, made after it.
    struct Event {
        enum Kind { Enter, Stay, Exit, Collision } kind;
        Ref<Collider> a, b;                 // trigger and other; or the two colliders of a contact
        uint64_t serialA = 0, serialB = 0;  // their proxies then: a side that left since is skipped
        Contact contactA, contactB;
    };
    std::vector<Event> events_, dispatching_;
    // What changed since the overlaps were last found: units touched (their change stamps are newer
    // than overlapStamp_) and movers whose boxes moved. A volume none of them comes near keeps
    // what is inside it without a search.
    std::vector<Unit*> touched_;
    std::vector<Unit*> changedNow_;
    struct ChangedBox {
        Unit* unit;
        uint64_t id;
        bool inWorld;
        btVector3 min, max;  // its broadphase box, when in the world
    };
    std::vector<uint64_t> changedIds_;  // of changedNow_ but the volumes, sorted
    struct Box {
        btVector3 min, max;
    };
    std::vector<Box> changedInWorld_;     // the broadphase boxes of those of them in the world
    std::vector<ChangedBox> moverBoxes_;  // the movers in the world, in order
    uint64_t overlapStamp_ = 0;
    bool unchangedAround(const Unit* t) const;
    std::vector<Unit*> scratchUnits_;
    std::vector<ColliderProxy*> scratchInside_;
    std::vector<Unit::Test> scratchTests_;
};

}  // namespace morgla::physics_detail
