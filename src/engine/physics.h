// Physics: colliders, rigid bodies, the character body, trigger volumes, contacts and ray casts.
//
// Colliders. BoxCollider, SphereCollider, CapsuleCollider and MeshCollider give an object a solid
// shape, in the object's space and scaled by its lossy scale. A collider takes part only while it
// is enabled and its object is active in the hierarchy; its physics layer is its object's layer.
// Every collider follows its object's transform: one that a clip, an agent or the code moves (a
// door leaf, an enemy) moves with it, pushes rigid bodies and blocks the character body.
//
// Rigid bodies. A Rigidbody makes the colliders of its object, and of descendants without a body
// of their own, one moving body. Between physics steps the engine writes a dynamic body's pose to
// its object's transform; writing the transform in code teleports the body (its velocity stays).
// A kinematic body is moved only by its transform; clear the flag and it falls. A force given
// once acts for one physics step (an impulse of force × 0.02 s). Bodies that move more than half
// their thinnest size in one step are swept from their old pose to their new one, so a dart at
// 40 m/s stops at a thin wall or an enemy instead of passing through.
//
// The character body. CharacterBody is an upright capsule that the game moves itself with
// Move(): at once, sliding along what it hits and stepping up steps of up to `stepOffset`. It is a
// collider like the others: rays, line casts and triggers see it.
//
// Trigger volumes. A collider with `isTrigger` is not solid; it reports every solid collider
// that overlaps it (static floors and walls, moving colliders, rigid bodies, the character body)
// with Behaviour::onTriggerEnter, then onTriggerStay once per physics step, then onTriggerExit,
// to the behaviours of both objects (and of the rigid body's object, when the collider is on a
// child of it), each given the other collider. Two triggers never report each other, and a volume
// ignores the colliders of its own object and of the body it belongs to. Deactivating
// or destroying either side ends an overlap silently, with no exit call; becoming active again
// inside a volume reports a new enter.
//
// Contacts. When two solid colliders start touching and at least one of them is on a dynamic
// rigid body, both sides get Behaviour::onCollisionEnter with a Contact.
//
// Order within a physics step: every behaviour's fixedUpdate, then the world: colliders and
// kinematic bodies follow their transforms, the world steps by 0.02 s, dynamic bodies are written
// back to their transforms, then trigger calls and then contact calls. Same inputs, same results.
//
// Scene values: "environment": {"physics": {"gravity": [0, -9.81, 0]}} (metres per second²; the
// default is shown). Physics::setGravity changes it at run time until the next scene load.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace morgla {

class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
struct Unit;
class PhysicsWorld;
}  // namespace physics_detail

// A contact as one side sees it (Behaviour::onCollisionEnter).
struct Contact {
    Collider* collider = nullptr;      // the other collider
    GameObject* object = nullptr;      // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other's rigid body, or null
    Collider* thisCollider = nullptr;  // the collider of this side that touched
    Vec3 point{0, 0, 0};               // world point where they touch
    Vec3 normal{0, 0, 0};              // unit normal there, pointing from the other side towards this one
    Vec3 relativeVelocity{0, 0, 0};    // this side's velocity minus the other's, just before they met
};

// The base of every collider. Scene data of every collider class: "enabled", "isTrigger",
// "navStatic".
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // Static navigation geometry: the navigation mesh is built from such colliders (floors, stairs,
    // walls, fixed furniture; never what moves).
    bool navStatic = false;

    // The rigid body this collider belongs to while it takes part, or null.
    Rigidbody* attachedRigidbody() const;

    // Declares the fields every collider class shares (used by their declaration tables).
    template <class T>
    static void declareCommon(ClassDecl<T>& d) {
        d.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger);
        d.template field<bool>("navStatic", &T::navStatic);
    }

  protected:
    // Reports static navigation geometry beyond kNavigationReach (navigation.h), for the shapes' checks.
    void checkNavigationReach(std::vector<std::string>& problems) const;
    void onActivated() final;
    void onDeactivated() final;
    void onDestroyed() final;
    // The shape's data changed: the world rebuilds it.
    void shapeChanged();

  private:
    friend class physics_detail::PhysicsWorld;
    bool trigger_ = false;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

// A box of `size` (default 1 × 1 × 1 m) around `center`, in the object's space.
class BoxCollider : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    static void declare(ClassDecl<BoxCollider>& d);
    void check(std::vector<std::string>& problems) const override;

  private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

// A ball of `radius` (default 0.5 m) around `center`; the object's largest scale scales it.
class SphereCollider : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    float radius() const { return radius_; }
    void setRadius(float r);
    static void declare(ClassDecl<SphereCollider>& d);
    void check(std::vector<std::string>& problems) const override;

  private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

// A capsule of `radius` (0.5 m) and total `height` (2 m, caps included) around `center`, along
// the object's x, y or z axis (`direction` 0, 1 or 2; default 1).
class CapsuleCollider : public Collider {
  public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    static void declare(ClassDecl<CapsuleCollider>& d);
    void check(std::vector<std::string>& problems) const override;

  private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Triangles in the object's space. Scene data gives either a built-in mesh by name:
//   "mesh": "box"        1 m cube around the origin
//           "plane"      10 m × 10 m square in the x-z plane, facing +y
//           "quad"       1 m × 1 m square in the x-y plane, facing -z
//           "cylinder"   radius 0.5 m, height 2 m, along y, closed
//           "sphere"     radius 0.5 m
// or its own triangles: "vertices": [[x, y, z], ...], "indices": [a, b, c, ...] (three per
// triangle). A triangle (a, b, c) faces the side that cross(b - a, c - a) points to; rays hit
// only the front of a mesh that is not convex.
// With `convex` the collider is the convex hull of the points; it can be switched at run time. On
// a body that is not kinematic a mesh always acts as its convex hull.
class MeshCollider : public Collider {
  public:
    bool convex() const { return convex_; }
    void setConvex(bool on);
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string name);
    void setTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
    // The mesh's points and triangle indices (a built-in mesh's, or the collider's own).
    const std::vector<Vec3>& vertices() const;
    const std::vector<int>& indices() const;
    static void declare(ClassDecl<MeshCollider>& d);
    void check(std::vector<std::string>& problems) const override;

    // The names of the built-in meshes.
    static const std::vector<std::string>& builtInMeshes();

  private:
    json verticesData() const;
    void setVerticesData(json j);
    json indicesData() const;
    void setIndicesData(json j);

    bool convex_ = false;
    std::string mesh_;
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::vector<std::string> problems_;  // malformed scene data, reported by check()
};

// A moving body made of the colliders of its object and of descendants without a body of their
// own. Scene data: "mass" (kg, 1), "isKinematic" (false), "useGravity" (true), "drag" (0),
// "angularDrag" (0.05), "continuousCollision" (true).
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Each step the speed is multiplied by 1 - drag × 0.02 (angular speed likewise).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Sweep the body when it moves more than half its thinnest size in one step.
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool on);

    // Metres per second; radians per second about world axes. A body that is not in the world
    // (inactive) reads zero.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // Forces in newtons and torques in newton metres, applied once: each acts for the next physics
    // step. Ignored while the body is kinematic or inactive.
    void addForce(Vec3 force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    void addRelativeForce(Vec3 localForce);  // in the body's own frame
    void addTorque(Vec3 torque);
    void addRelativeTorque(Vec3 localTorque);

    static void declare(ClassDecl<Rigidbody>& d);
    void check(std::vector<std::string>& problems) const override;

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    friend class physics_detail::PhysicsWorld;
    void changed();
    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool continuous_ = true;
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngular_{0, 0, 0};
    physics_detail::Unit* unit_ = nullptr;
};

// The upright capsule the game moves itself (the player). `radius` (0.5 m) and total `height`
// (2 m) are scaled by the object's horizontal and vertical scale; `center` is in the object's
// space. Scene data: "radius", "height", "center", "stepOffset" (0.3 m), "slopeLimit" (45°).
class CharacterBody : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    // Changes the height at run time around the same center (crouching); what then overlaps the
    // capsule, such as the floor when it grows, pushes it out at the next Move.
    void setHeight(float h);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float m) { stepOffset_ = m; }
    // Surfaces steeper than this (degrees from level) are walls: the body does not climb them.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }

    // Moves the body by `motion` (metres) at once, sliding along what it hits and stepping up small
    // steps, and writes its object's position. First it is pushed out of anything it overlaps.
    // Does nothing while the body is inactive.
    void Move(Vec3 motion);
    // The downward part of the last move was blocked (it stands on something).
    bool isGrounded() const { return grounded_; }
    // The change of position of the last move divided by the time step.
    Vec3 velocity() const { return velocity_; }

    static void declare(ClassDecl<CharacterBody>& d);
    void check(std::vector<std::string>& problems) const override;

  private:
    friend class physics_detail::PhysicsWorld;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_{0, 0, 0};
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    bool grounded_ = false;
    Vec3 velocity_{0, 0, 0};
};

namespace Physics {

constexpr int kAllLayers = ~0;
// The mask of one physics layer (0-31); combine with | and invert with ~.
constexpr int layerMask(int layer) {
    return static_cast<int>(1u << layer);
}
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The farthest a ray reaches; a longer or infinite distance is cut to it.
constexpr float kMaxRayDistance = 10000.0f;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;    // the collider's object
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, or null
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // the surface's normal at the point
    float distance = 0;    // from the ray's origin
};

// The nearest solid collider along a ray, within `maxDistance`, on a layer of `layerMask`.
// Triggers are never hit; a collider that contains the origin is skipped (an eye inside its own
// body). The direction need not be of unit length; a zero direction hits nothing.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kAllLayers);
bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers);
// The same along the segment from `from` to `to`.
bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, int layerMask = kAllLayers);
bool linecast(Vec3 from, Vec3 to, int layerMask = kAllLayers);

// Makes two colliders pass through each other (or collide again): for the rigid bodies of the
// world, the character body's moves and trigger reports alike. Kept until either is destroyed.
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
bool collisionIgnored(const Collider& a, const Collider& b);

Vec3 gravity();
void setGravity(Vec3 g);

}  // namespace Physics

// World-space triangles of every enabled, non-trigger collider marked as static navigation
// geometry ("navStatic": true in scene data) on an object active in the hierarchy.
// Appends to `vertices` and `indices` (three per triangle, indexing `vertices`); each triangle
// (a, b, c) faces out of its solid: cross(b - a, c - a) points up on a floor. Spheres and capsules
// are given as coarse polyhedra.
void collectNavigationGeometry(Scene& scene, std::vector<Vec3>& vertices, std::vector<int>& indices);

}  // namespace morgla
