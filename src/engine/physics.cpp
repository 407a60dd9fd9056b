// Collider, body and character components, their scene data, the built-in meshes, the free
// functions of physics.h and the navigation geometry. The world itself is physics_world.cpp.
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/navigation.h"
#include "engine/physics_internal.h"

namespace morgla {

using physics_detail::PhysicsWorld;

// ---- Built-in meshes ----------------------------------------------------------------------------

namespace {

// Vertices shared by triangles; each run of three entries in indices names one triangle, wound so
// that cross(b - a, c - a) points out of its front.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

// Turns every triangle of a convex, closed mesh so that it faces away from the mesh's middle.
void faceOutwards(MeshData& m) {
    // The plain average of the vertices lies inside a convex shape, which is what makes the test
    // below valid. The callers pass at least one vertex, so the division is sound.
    Vec3 middle{0, 0, 0};
    for (Vec3 v : m.vertices) middle += v;
    middle /= static_cast<float>(m.vertices.size());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
        // A negative dot product means that the normal points back at the middle, and swapping two
        // corners reverses it. The mesh builders can therefore list corners in either winding, as
        // long as they call this last.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// A capsule along y: two hemispheres of `radius` whose centres are `halfSegment` above and below
// the origin (0 gives a sphere), with `rings` rings per hemisphere and `segments` around.
MeshData capsuleMesh(float radius, float halfSegment, int rings, int segments) {
    MeshData m;
    // Vertex 0 is the bottom pole, and the fan of triangles below relies on that index.
    m.vertices.push_back({0, -halfSegment - radius, 0});  // bottom pole
    std::vector<int> ringStart;
    // Appends one circle of vertices and notes its first index in ringStart. Latitude runs from
    // -pi/2 at the bottom pole to pi/2 at the top; offset lifts the circle to the centre of its
    // hemisphere.
    auto addRing = [&](float latitude, float offset) {
        ringStart.push_back(static_cast<int>(m.vertices.size()));
        for (int s = 0; s < segments; ++s) {
            float a = 2 * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({radius * std::cos(latitude) * std::cos(a),
                                  offset + radius * std::sin(latitude),
                                  radius * std::cos(latitude) * std::sin(a)});
        }
    };
    // With 4 rings the lower latitudes are -67.5, -45, -22.5 and 0 degrees. The pole itself is
    // left out, since it is a single vertex and not a ring.
    for (int r = 1; r <= rings; ++r) addRing(-math::kPi / 2 + math::kPi / 2 * r / rings, -halfSegment);
    // A capsule needs a second equator at the top of its straight part, so it starts at 0. A
    // sphere already has its equator from the loop above, and repeating it would give triangles
    // without area. With 4 rings and 12 segments that makes 8 rings and 98 vertices for a capsule,
    // 7 rings and 86 vertices for a sphere.
    for (int r = halfSegment > 0 ? 0 : 1; r < rings; ++r) addRing(math::kPi / 2 * r / rings, halfSegment);
    int top = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, halfSegment + radius, 0});
    for (int s = 0; s < segments; ++s) {
        // The last segment wraps to vertex 0 of the ring, which closes the seam without duplicate
        // vertices.
        int n = (s + 1) % segments;
        m.indices.insert(m.indices.end(), {0, ringStart.front() + s, ringStart.front() + n});
        m.indices.insert(m.indices.end(), {top, ringStart.back() + n, ringStart.back() + s});
        // Joins each ring to the next with two triangles per segment. In a capsule the pair of
        // equators becomes the straight wall in the same way.
        for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
            int lo = ringStart[r], hi = ringStart[r + 1];
            m.indices.insert(m.indices.end(), {lo + s, hi + s, hi + n});
            m.indices.insert(m.indices.end(), {lo + s, hi + n, lo + n});
        }
    }
    faceOutwards(m);
    return m;
}

MeshData boxMesh(Vec3 half) {
    MeshData m;
    // The bits of i choose the signs of x, y and z, so corner 5 (binary 101) is at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(
            {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
    // Each row walks round the edge of one face, which lets the diagonal from f[0] to f[2] split
    // it into two triangles. Corners listed crosswise, such as 0, 1, 2, 3, would give overlapping
    // triangles.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto& f : faces) m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    faceOutwards(m);
    return m;
}

MeshData cylinderMesh(float radius, float half, int segments) {
    MeshData m;
    // Bottom and top vertices alternate: segment s owns 2 * s below and 2 * s + 1 above. The two
    // cap centres follow, so with 16 segments they are vertices 32 and 33.
    for (int s = 0; s < segments; ++s) {
        float a = 2 * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({radius * std::cos(a), -half, radius * std::sin(a)});
        m.vertices.push_back({radius * std::cos(a), half, radius * std::sin(a)});
    }
    int bottom = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, -half, 0});
    m.vertices.push_back({0, half, 0});
    for (int s = 0; s < segments; ++s) {
        int n = (s + 1) % segments;
        // The first call adds the two wall triangles of this segment, the second one triangle for
        // each cap. Their windings are mixed, and faceOutwards sorts them out at the end.
        m.indices.insert(m.indices.end(), {2 * s, 2 * s + 1, 2 * n + 1, 2 * s, 2 * n + 1, 2 * n});
        m.indices.insert(m.indices.end(), {bottom, 2 * s, 2 * n, bottom + 1, 2 * n + 1, 2 * s + 1});
    }
    faceOutwards(m);
    return m;
}

// Built on the first call and unchanged afterwards, so references to its vertex and index lists
// stay valid while the program runs. The map also sorts the names, which gives builtInMeshes its
// order: box, cylinder, plane, quad, sphere.
const std::map<std::string, MeshData>& builtIns() {
    static const std::map<std::string, MeshData> meshes = [] {
        std::map<std::string, MeshData> m;
        m["box"] = boxMesh({0.5f, 0.5f, 0.5f});
        // A flat mesh has no outside for faceOutwards to find, because its middle lies in its own
        // plane. The winding is therefore fixed by hand: the plane faces +y and the quad below
        // faces -z.
        m["plane"] = {{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}};
        m["quad"] = {{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                     {0, 2, 1, 0, 3, 2}};
        m["cylinder"] = cylinderMesh(0.5f, 1.0f, 16);
        m["sphere"] = capsuleMesh(0.5f, 0, 4, 12);
        return m;
    }();
    return meshes;
}

// Empty lists with a lasting address, so that vertices() and indices() can return a reference even
// for an unknown mesh name.
const std::vector<Vec3> kNoVertices;
const std::vector<int> kNoIndices;

// May give null, so the component code tests the result before using it. The functions in
// namespace Physics go through PhysicsWorld::require() instead.
PhysicsWorld* world() {
    return PhysicsWorld::find();
}

}  // namespace

// ---- Collider -----------------------------------------------------------------------------------

Collider::~Collider() {
    // A proxy that is still set here means the collider is still registered, so it is removed
    // before the world forgets it. forgetCollider may already have run from onDestroyed and has to
    // accept a second call.
    if (PhysicsWorld* w = world()) {
        if (proxy_) w->removeCollider(*this);
        w->forgetCollider(*this);
    }
}

void Collider::setTrigger(bool on) {
    // A CharacterBody is a Collider too, but a request to make it a trigger is ignored without a
    // message. Setting the value it already has does not disturb the world either.
    if (on == trigger_ || dynamic_cast<CharacterBody*>(this)) return;
    trigger_ = on;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null while the collider has no proxy or its proxy no unit, and also when the unit has no
    // rigidbody of its own.
    return proxy_ && proxy_->unit ? proxy_->unit->rigidbody : nullptr;
}

void Collider::onActivated() {
    if (PhysicsWorld* w = world()) w->addCollider(*this);
}
void Collider::onDeactivated() {
    if (PhysicsWorld* w = world()) w->removeCollider(*this);
}
void Collider::onDestroyed() {
    if (PhysicsWorld* w = world()) w->forgetCollider(*this);
}
void Collider::shapeChanged() {
    // Without a proxy nothing needs to be told: the new value simply waits in its field. Shape
    // setters write the field first, because only the collider itself is handed on and its values
    // are read from there.
    if (proxy_) proxy_->world->colliderChanged(*this);
}

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}
void BoxCollider::declare(ClassDecl<BoxCollider>& d) {
    declareCommon(d);
    d.property<Vec3>("center", &BoxCollider::center, &BoxCollider::setCenter);
    d.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::check(std::vector<std::string>& problems) const {
    checkNavigationReach(problems);
    // The setter stores negative sizes as they come; they are reported here. Zero is accepted.
    if (size_.x < 0 || size_.y < 0 || size_.z < 0) problems.push_back("size must not be negative");
}

void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void SphereCollider::declare(ClassDecl<SphereCollider>& d) {
    declareCommon(d);
    d.property<Vec3>("center", &SphereCollider::center, &SphereCollider::setCenter);
    d.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::check(std::vector<std::string>& problems) const {
    checkNavigationReach(problems);
    if (radius_ < 0) problems.push_back("radius must not be negative");
}

void CapsuleCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
    // Stored without a range test, so a reader must not use direction_ as an index before limiting
    // it. appendNavigationGeometry clamps it for that reason.
    direction_ = axis;
    shapeChanged();
}
void CapsuleCollider::declare(ClassDecl<CapsuleCollider>& d) {
    declareCommon(d);
    d.property<Vec3>("center", &CapsuleCollider::center, &CapsuleCollider::setCenter);
    d.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    d.property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    d.property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}
void CapsuleCollider::check(std::vector<std::string>& problems) const {
    checkNavigationReach(problems);
    if (direction_ < 0 || direction_ > 2)
        problems.push_back("direction must be 0, 1 or 2 (the x, y or z axis)");
    if (radius_ < 0 || height_ < 0) problems.push_back("radius and height must not be negative");
}

// ---- MeshCollider -------------------------------------------------------------------------------

const std::vector<std::string>& MeshCollider::builtInMeshes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : builtIns()) n.push_back(k);
        return n;
    }();
    return names;
}

const std::vector<Vec3>& MeshCollider::vertices() const {
    // A mesh name takes precedence over the collider's own lists. indices() decides in the same
    // way, so the two results belong together; an unknown name makes both empty.
    if (mesh_.empty()) return vertices_;
    auto it = builtIns().find(mesh_);
    return it == builtIns().end() ? kNoVertices : it->second.vertices;
}
const std::vector<int>& MeshCollider::indices() const {
    if (mesh_.empty()) return indices_;
    auto it = builtIns().find(mesh_);
    return it == builtIns().end() ? kNoIndices : it->second.indices;
}

void MeshCollider::setConvex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    shapeChanged();
}
void MeshCollider::setMesh(std::string name) {
    mesh_ = std::move(name);
    shapeChanged();
}
void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
    // With a name still set, vertices() and indices() would go on returning the built-in mesh and
    // hide the new triangles.
    mesh_.clear();
    vertices_ = std::move(vertices);
    indices_.clear();
    // Triangles that name a missing vertex are left out.
    const int n = static_cast<int>(vertices_.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (std::all_of(indices.begin() + t, indices.begin() + t + 3, [n](int i) { return i >= 0 && i < n; }))
            indices_.insert(indices_.end(), indices.begin() + t, indices.begin() + t + 3);
    shapeChanged();
}

json MeshCollider::verticesData() const {
    json a = json::array();
    // Writes the collider's own points, not those of a named mesh, so built-in geometry does not
    // get copied into scene data.
    for (Vec3 v : vertices_) a.push_back(json::array({v.x, v.y, v.z}));
    return a;
}
void MeshCollider::setVerticesData(json j) {
    // Drops the complaint of an earlier call but keeps those about indices. This works by prefix,
    // so messages pushed here must begin with "vertices", and those in setIndicesData with
    // "indices".
    std::erase_if(problems_, [](const std::string& p) { return p.rfind("vertices", 0) == 0; });
    vertices_.clear();
    bool ok = j.is_array();
    if (ok)
        for (auto& v : j) {
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number()) {
                ok = false;
                break;
            }
            vertices_.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
        }
    if (!ok) {
        // One malformed point discards the whole list, since the indices would no longer match a
        // shortened one. An empty array is well formed and raises no problem here.
        vertices_.clear();
        problems_.push_back("vertices: expected a list of points [x, y, z]");
    }
    shapeChanged();
}
json MeshCollider::indicesData() const {
    return indices_;
}
void MeshCollider::setIndicesData(json j) {
    std::erase_if(problems_, [](const std::string& p) { return p.rfind("indices", 0) == 0; });
    indices_.clear();
    bool ok = j.is_array();
    if (ok)
        for (auto& i : j) {
            // Only the form of each entry is tested. Whether it names an existing vertex, and
            // whether the count is a multiple of three, is left to check(), because the vertices
            // may be set after the indices.
            if (!i.is_number_integer() || i.get<int>() < 0) {
                ok = false;
                break;
            }
            indices_.push_back(i.get<int>());
        }
    if (!ok) {
        indices_.clear();
        problems_.push_back("indices: expected a list of whole numbers from 0, three per triangle");
    }
    shapeChanged();
}

void MeshCollider::check(std::vector<std::string>& problems) const {
    checkNavigationReach(problems);
    // The data setters cannot report problems themselves, so they store them in problems_ and they
    // are passed on here.
    problems.insert(problems.end(), problems_.begin(), problems_.end());
    if (!mesh_.empty()) {
        if (!builtIns().count(mesh_)) {
            std::string names;
            for (auto& n : builtInMeshes()) names += (names.empty() ? "" : ", ") + n;
            problems.push_back("mesh: no built-in mesh named \"" + mesh_ + "\" (there are " + names + ")");
        }
        if (!vertices_.empty() || !indices_.empty())
            problems.push_back("give either \"mesh\" or \"vertices\" and \"indices\", not both");
        // The collider's own lists are not used beside a mesh name, so their contents need no
        // further tests.
        return;
    }
    if (vertices_.empty() || indices_.empty()) {
        // If the data was refused, the lists are empty for that reason and the stored message
        // already says so; a second one would mislead.
        if (problems_.empty()) problems.push_back("needs a \"mesh\" or \"vertices\" and \"indices\"");
        return;
    }
    if (indices_.size() % 3 != 0) problems.push_back("indices: the count must be a multiple of three");
    // Stops at the first bad index, so one mistake does not flood the list. With 4 vertices, index
    // 4 is the lowest that is reported.
    for (int i : indices_)
        if (i >= static_cast<int>(vertices_.size())) {
            problems.push_back("indices: " + std::to_string(i) + " is not a vertex (there are " +
                               std::to_string(vertices_.size()) + ")");
            break;
        }
}

void MeshCollider::declare(ClassDecl<MeshCollider>& d) {
    declareCommon(d);
    d.property<bool>("convex", &MeshCollider::convex, &MeshCollider::setConvex);
    d.field("mesh", &MeshCollider::mesh_);
    d.property<json>("vertices", &MeshCollider::verticesData, &MeshCollider::setVerticesData);
    d.property<json>("indices", &MeshCollider::indicesData, &MeshCollider::setIndicesData);
}

// ---- Rigidbody ----------------------------------------------------------------------------------

Rigidbody::~Rigidbody() {
    if (unit_)
        if (PhysicsWorld* w = world()) w->removeBody(*this);
}

// Tells the world about a changed setting, but only while the body has a unit. Before that the
// setters just fill their fields.
void Rigidbody::changed() {
    if (unit_)
        if (PhysicsWorld* w = world()) w->bodyChanged(*this);
}
void Rigidbody::setMass(float kg) {
    mass_ = kg;
    changed();
}
void Rigidbody::setKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    changed();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    changed();
}
void Rigidbody::setDrag(float d) {
    drag_ = d;
    changed();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    changed();
}
void Rigidbody::setContinuousCollision(bool on) {
    continuous_ = on;
    changed();
}

static btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
static Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Vec3 Rigidbody::velocity() const {
    // Reads the live Bullet body. Without a unit the answer is zero, even if setVelocity has
    // stored a pending value.
    return unit_ ? fromBt(unit_->body->getLinearVelocity()) : Vec3{0, 0, 0};
}
Vec3 Rigidbody::angularVelocity() const {
    return unit_ ? fromBt(unit_->body->getAngularVelocity()) : Vec3{0, 0, 0};
}
void Rigidbody::setVelocity(Vec3 v) {
    // Without a unit there is no Bullet body to set, so the value is kept as pending. This comes
    // before the kinematic test, so a kinematic body can hold a pending velocity as well.
    if (!unit_) {
        pendingVelocity_ = v;
        return;
    }
    if (kinematic_) return;
    unit_->body->setLinearVelocity(toBt(v));
    // Bullet puts resting bodies to sleep and does not move them, and setting a velocity does not
    // wake them. The force and torque methods below need the same call.
    unit_->body->activate(true);
}
void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!unit_) {
        pendingAngular_ = w;
        return;
    }
    if (kinematic_) return;
    unit_->body->setAngularVelocity(toBt(w));
    unit_->body->activate(true);
}
void Rigidbody::addForce(Vec3 f) {
    // Unlike a velocity, a force is not kept for later: without a unit, or on a kinematic body, it
    // is dropped. The torque methods follow the same rule.
    if (!unit_ || kinematic_) return;
    unit_->body->applyCentralForce(toBt(f));
    unit_->body->activate(true);
}
void Rigidbody::addForceAtPosition(Vec3 f, Vec3 point) {
    if (!unit_ || kinematic_) return;
    // Bullet expects the point relative to the centre of mass, along world axes. A force of (0,
    // 10, 0) applied 2 m along +x from the centre gives the arm (2, 0, 0) and so a torque of (0,
    // 0, 20).
    btVector3 arm = toBt(point) - unit_->body->getWorldTransform().getOrigin();
    unit_->body->applyForce(toBt(f), arm);
    unit_->body->activate(true);
}
void Rigidbody::addRelativeForce(Vec3 f) {
    if (!unit_ || kinematic_) return;
    // Only the rotation part of the transform is used, which turns the force from body axes to
    // world axes. The position must not enter, because a force is a direction and not a point.
    unit_->body->applyCentralForce(unit_->body->getWorldTransform().getBasis() * toBt(f));
    unit_->body->activate(true);
}
void Rigidbody::addTorque(Vec3 t) {
    if (!unit_ || kinematic_) return;
    unit_->body->applyTorque(toBt(t));
    unit_->body->activate(true);
}
void Rigidbody::addRelativeTorque(Vec3 t) {
    if (!unit_ || kinematic_) return;
    unit_->body->applyTorque(unit_->body->getWorldTransform().getBasis() * toBt(t));
    unit_->body->activate(true);
}

void Rigidbody::onActivated() {
    if (PhysicsWorld* w = world()) w->addBody(*this);
}
void Rigidbody::onDeactivated() {
    if (PhysicsWorld* w = world()) w->removeBody(*this);
    // Velocities stored before this point do not carry over to the next activation. Those set
    // afterwards, while the body is inactive, are kept.
    pendingVelocity_ = pendingAngular_ = Vec3{0, 0, 0};
}

void Rigidbody::declare(ClassDecl<Rigidbody>& d) {
    d.property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass);
    d.property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic);
    d.property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    d.property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag);
    d.property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
    d.property<bool>("continuousCollision", &Rigidbody::continuousCollision,
                     &Rigidbody::setContinuousCollision);
}

void Rigidbody::check(std::vector<std::string>& problems) const {
    // Written as a negated test so that a NaN mass is reported too; mass_ <= 0 would let it
    // through.
    if (!(mass_ > 0)) problems.push_back("mass must be more than 0");
    if (drag_ < 0 || angularDrag_ < 0) problems.push_back("drag and angularDrag must not be negative");
}

// ---- CharacterBody ------------------------------------------------------------------------------

void CharacterBody::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CharacterBody::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CharacterBody::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void CharacterBody::Move(Vec3 motion) {
    if (PhysicsWorld* w = world()) w->move(*this, motion);
}
// Does not call declareCommon, and check() below does not call checkNavigationReach, unlike the
// box, sphere, capsule and mesh colliders. collectNavigationGeometry leaves characters out as
// well.
void CharacterBody::declare(ClassDecl<CharacterBody>& d) {
    d.property<float>("radius", &CharacterBody::radius, &CharacterBody::setRadius);
    d.property<float>("height", &CharacterBody::height, &CharacterBody::setHeight);
    d.property<Vec3>("center", &CharacterBody::center, &CharacterBody::setCenter);
    d.property<float>("stepOffset", &CharacterBody::stepOffset, &CharacterBody::setStepOffset);
    d.property<float>("slopeLimit", &CharacterBody::slopeLimit, &CharacterBody::setSlopeLimit);
}

void CharacterBody::check(std::vector<std::string>& problems) const {
    if (!(radius_ > 0) || !(height_ > 0)) problems.push_back("radius and height must be more than 0");
    if (stepOffset_ < 0) problems.push_back("stepOffset must not be negative");
    if (slopeLimit_ < 0 || slopeLimit_ > 90) problems.push_back("slopeLimit must be from 0 to 90 degrees");
}

MORGLA_REGISTER(BoxCollider)
MORGLA_REGISTER(SphereCollider)
MORGLA_REGISTER(CapsuleCollider)
MORGLA_REGISTER(MeshCollider)
MORGLA_REGISTER(Rigidbody)
MORGLA_REGISTER(CharacterBody)

// ---- Free functions -----------------------------------------------------------------------------

namespace Physics {

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld::require().raycast(origin, direction, maxDistance, layerMask, &hit);
}
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    return PhysicsWorld::require().raycast(origin, direction, maxDistance, layerMask, nullptr);
}
bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, int layerMask) {
    float length = glm::length(to - from);
    // Two equal points give no direction, so the answer is false without asking the world.
    // Otherwise the direction is passed at its full length with the distance beside it: from (0,
    // 0, 0) to (3, 0, 4) it is (3, 0, 4) with a limit of 5.
    return length > 0 && PhysicsWorld::require().raycast(from, to - from, length, layerMask, &hit);
}
bool linecast(Vec3 from, Vec3 to, int layerMask) {
    float length = glm::length(to - from);
    return length > 0 && PhysicsWorld::require().raycast(from, to - from, length, layerMask, nullptr);
}
void ignoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::require().ignore(a, b, ignore);
}
bool collisionIgnored(const Collider& a, const Collider& b) {
    return PhysicsWorld::require().ignored(a, b);
}
Vec3 gravity() {
    return PhysicsWorld::require().gravity();
}
void setGravity(Vec3 g) {
    PhysicsWorld::require().setGravity(g);
}

}  // namespace Physics

// ---- Navigation geometry ------------------------------------------------------------------------

namespace {

void appendMesh(const MeshData& m, const Mat4& toWorld, std::vector<Vec3>& vertices,
                std::vector<int>& indices) {
    // The lists may already hold other colliders, so indices are shifted by the vertices present
    // before: after a box with 8 vertices, index 0 becomes 8.
    int base = static_cast<int>(vertices.size());
    for (Vec3 v : m.vertices) vertices.push_back(Vec3(toWorld * Vec4(v, 1)));
    // Scale (-1, 1, 1) has a negative determinant, so triangle 0 1 2 is written as 0 2 1. Two
    // negative axes cancel out and the order stays.
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;  // a mirroring scale turns the faces inside out
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        indices.push_back(base + m.indices[t]);
        indices.push_back(base + m.indices[t + (mirrored ? 2 : 1)]);
        indices.push_back(base + m.indices[t + (mirrored ? 1 : 2)]);
    }
}

// A frame whose y axis is `axis` (unit length) with its origin at `origin`.
Mat4 frameAlong(Vec3 origin, Vec3 axis, Quat rotation) {
    Mat4 m(1.0f);
    Vec3 x = rotation * Vec3{1, 0, 0}, z;
    // If the rotated x axis is within about 26 degrees of `axis`, too little of it would remain
    // after the projection below. The rotated z axis is perpendicular to it and so cannot be close
    // to `axis` as well.
    if (std::abs(glm::dot(x, axis)) > 0.9f) x = rotation * Vec3{0, 0, 1};
    x = glm::normalize(x - axis * glm::dot(x, axis));
    // This order gives a right-handed frame, with determinant 1, so appendMesh does not reverse
    // the triangles of spheres and capsules.
    z = glm::cross(x, axis);
    m[0] = Vec4(x, 0);
    m[1] = Vec4(axis, 0);
    m[2] = Vec4(z, 0);
    m[3] = Vec4(origin, 1);
    return m;
}

}  // namespace

// The navigation triangles of one collider, whatever its state.
static void appendNavigationGeometry(const Collider& c, std::vector<Vec3>& vertices,
                                     std::vector<int>& indices) {
    const Transform& t = c.transform();
    // Absolute values keep a mirroring scale from producing negative radii and heights below.
    Vec3 s = glm::abs(t.lossyScale());
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        appendMesh(boxMesh(box->size() * 0.5f),
                   t.localToWorldMatrix() * glm::translate(Mat4(1.0f), box->center()), vertices, indices);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // The largest scale goes into the radius and keeps the sphere round. frameAlong carries no
        // scale, so it is not applied twice. The box above does the opposite: it stays unscaled
        // and takes its scale from the matrix.
        float r = sphere->radius() * std::max({s.x, s.y, s.z});
        appendMesh(capsuleMesh(r, 0, 4, 12),
                   frameAlong(t.transformPoint(sphere->center()), t.up(), t.rotation()), vertices, indices);
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        // checkNavigationReach can lead here before CapsuleCollider::check has looked at the
        // direction, and an axis outside 0 to 2 would index past the scale vector.
        int a = std::clamp(cap->direction(), 0, 2);
        Vec3 axis = t.rotation() * Vec3{a == 0 ? 1.0f : 0.0f, a == 1 ? 1.0f : 0.0f, a == 2 ? 1.0f : 0.0f};
        // The radius takes the larger scale of the two axes across the capsule. With radius 0.5,
        // height 2, direction 1 and scale (2, 3, 1), r is 0.5 * 2 = 1 and half is 2 * 3 * 0.5 - 1
        // = 2. A height below the diameter gives half 0, and so a sphere.
        float r = cap->radius() * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        float half = std::max(0.0f, cap->height() * s[a] * 0.5f - r);
        appendMesh(capsuleMesh(r, half, 4, 12),
                   frameAlong(t.transformPoint(cap->center()), axis, t.rotation()), vertices, indices);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        // The triangles keep their own winding, as a mesh may be open and have no outside. The
        // convex flag plays no part, so the triangles are used rather than a hull around them.
        appendMesh({mesh->vertices(), mesh->indices()}, t.localToWorldMatrix(), vertices, indices);
    }
}

// Appends to both lists without clearing them. Colliders count only if active, enabled, solid and
// marked navStatic; characters are left out.
void collectNavigationGeometry(Scene& scene, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    for (GameObject* o : scene.ordered()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& comp : o->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->enabled() || c->isTrigger() || !c->navStatic || dynamic_cast<CharacterBody*>(c))
                continue;
            appendNavigationGeometry(*c, vertices, indices);
        }
    }
}

void Collider::checkNavigationReach(std::vector<std::string>& problems) const {
    if (!navStatic || isTrigger()) return;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    // Builds the same world-space triangles that collectNavigationGeometry would, but without
    // asking whether the collider is active or enabled, so a disabled one is checked too.
    appendNavigationGeometry(*this, vertices, indices);
    for (const Vec3& v : vertices) {
        // The separate finite tests are needed because std::max can pass over a NaN when another
        // coordinate is a normal number. A vertex exactly at the limit is accepted.
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
            std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) <= kNavigationReach)
            continue;
        problems.push_back("navStatic: the collider reaches (" + std::to_string(v.x) + ", " +
                           std::to_string(v.y) + ", " + std::to_string(v.z) + "), beyond the " +
                           std::to_string(static_cast<int>(kNavigationReach)) +
                           " m from the origin that the navigation mesh covers");
        // One vertex out of reach is enough; the others would repeat the same message.
        return;
    }
}

}  // namespace morgla
