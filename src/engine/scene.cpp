/*
 * Implements the object tree: transforms with lazily computed world poses, components with
 * activation callbacks, game objects, and the scene that stores them. A pose change marks the
 * subtree dirty and notes watched transforms, and the matrices are rebuilt only when a world value
 * is read. Changes to parents or active flags raise a shared structure version, which invalidates
 * each object's cached active state, and the engine is told when the effective state differs. The
 * scene owns objects through its storage list, while roots and child lists are plain pointers that
 * must be kept in step with it. Lookups by name, tag or path at the end work on the engine's
 * running scene.
 */
#include "engine/scene.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/engine_internal.h"

namespace morgla {

// ---- Transform ----------------------------------------------------------------------------------

Transform::~Transform() {
    // noted_ is set only while this transform is in the list, so others skip the search, and no
    // dangling pointer stays behind.
    if (noted_) std::erase(moved(), this);
}

std::vector<Transform*>& Transform::moved() {
    // Never destroyed: transforms that outlive the statics still take themselves off it.
    static auto* list = new std::vector<Transform*>;
    return *list;
}

// Hands one watcher its moved transforms and closes the gaps in place. With A and C watched by 1
// and B by 2, a list of A, B, C gives watcher 1 A and C and leaves B. Each one taken is unsettled,
// since otherwise its next change could be passed over and never noted again.
void Transform::takeMoved(uint32_t watcher, std::vector<Transform*>& out) {
    out.clear();
    auto& list = moved();
    size_t kept = 0;
    for (Transform* t : list) {
        if (t->watcher_ == watcher) {
            t->noted_ = false;
            t->unsettle();
            out.push_back(t);
        } else {
            list[kept++] = t;
        }
    }
    list.resize(kept);
}

// Every setter of a local value must end here, or cached world values and version checks go stale.
// Clearing settled_ makes the walk reach this transform and its children even if it was already
// dirty; settled children are still passed over.
void Transform::poseChanged() {
    ++anyPoseVersion_;
    stamp_ = ++stampClock_;
    settled_ = false;
    markMoved();
}

// Marks this subtree dirty and notes its watched transforms. A settled subtree is passed over: a
// bone chain posed from the root down would otherwise be walked again below every bone.
void Transform::markMoved() {
    // Dirty alone is not enough, as a descendant may have been taken from the moved list. Settled
    // alone is not enough either: reading a descendant's pose cleans its ancestors too, and they
    // must then be walked again.
    if (worldDirty_ && settled_) return;
    worldDirty_ = true;
    if (watcher_ && !noted_) {
        noted_ = true;
        moved().push_back(this);
    }
    for (GameObject* c : owner_->children_) c->transform_.markMoved();
    settled_ = true;
}

// Something below may no longer be dirty or noted: this transform and those above it must be
// walked again on their next change.
void Transform::unsettle() {
    for (GameObject* o = owner_; o; o = o->parent_) o->transform_.settled_ = false;
}

// Stamps come from one rising counter, so a change to this transform or any ancestor raises the
// maximum. Own stamp 5, parent 9 and root 3 give 9; moving the root next gives a still higher
// number.
uint64_t Transform::poseVersion() const {
    uint64_t v = stamp_;
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) v = std::max(v, p->transform_.stamp_);
    return v;
}

// Scale applies first, then rotation, then translation. Without rotation, a local position of
// (3,0,0) under a parent at (1,0,0) with scale 2 ends at (7,0,0). The parent is brought up to date
// first, so a clean transform has clean ancestors, which markMoved() relies on.
void Transform::updateWorld() const {
    if (!worldDirty_) return;
    const GameObject* p = owner_->parent_;
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (p) {
        const Transform& pt = p->transform_;
        pt.updateWorld();
        worldMatrix_ = pt.worldMatrix_ * local;
        worldPosition_ = Vec3(worldMatrix_[3]);
        // Combined from quaternions rather than taken from the matrix, so scale does not distort
        // it.
        worldRotation_ = glm::normalize(pt.worldRotation_ * localRotation_);
    } else {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

Vec3 Transform::localEulerAngles() const {
    return math::eulerAngles(localRotation_);
}
void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    poseChanged();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    poseChanged();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    poseChanged();
}
void Transform::setLocalEulerAngles(Vec3 d) {
    setLocalRotation(math::euler(d));
}

Vec3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}
Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}
Vec3 Transform::eulerAngles() const {
    return math::eulerAngles(rotation());
}
// Multiplies the scales axis by axis and ignores rotations between the levels, so it is only
// approximate when a rotated child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = owner_->parent_; p; p = p->parent_) s *= p->transform_.localScale_;
    return s;
}

void Transform::setPosition(Vec3 p) {
    if (const GameObject* parent = owner_->parent_)
        localPosition_ = parent->transform_.inverseTransformPoint(p);
    else
        localPosition_ = p;
    poseChanged();
}
// Solves parent * local = q for the local rotation, so a later read of rotation() gives q back, up
// to rounding.
void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    if (const GameObject* parent = owner_->parent_)
        localRotation_ = glm::normalize(glm::inverse(parent->transform_.rotation()) * q);
    else
        localRotation_ = q;
    poseChanged();
}
void Transform::setEulerAngles(Vec3 d) {
    setRotation(math::euler(d));
}
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}
void Transform::setForward(Vec3 dir) {
    setRotation(math::lookRotation(dir, Vec3{0, 1, 0}));
}

Vec3 Transform::transformPoint(Vec3 p) const {
    updateWorld();
    return Vec3(worldMatrix_ * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    updateWorld();
    return Vec3(glm::inverse(worldMatrix_) * Vec4(p, 1.0f));
}

void Transform::translate(Vec3 d, Space space) {
    // Only the direction is turned; the object's scale does not stretch the distance, which stays
    // in world units.
    if (space == Space::Self) d = rotation() * d;
    setPosition(position() + d);
}
void Transform::rotate(Vec3 e, Space space) {
    Quat q = math::euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(d) > 1e-9f) setRotation(math::lookRotation(d, up));
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::setParent(Transform* newParent, bool keep) {
    GameObject* self = owner_;
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == self->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == self) return;  // cannot parent under own descendant
    // The world pose and active state are read before relinking, because afterwards they would be
    // worked out through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = self->activeInHierarchy();
    Scene* scene = self->scene_;
    if (self->parent_) {
        std::erase(self->parent_->children_, self);
    } else if (scene) {
        std::erase(scene->roots_, self);
    }
    self->parent_ = np;
    // Must follow the change of parent_: the new ancestors may be settled, and a change to them
    // would then skip the subtree just attached.
    unsettle();
    // Drops the cached active state, so the comparison at the end sees the new parent.
    Scene::structureChanged();
    if (np) {
        np->children_.push_back(self);
        if (np->scene_ != scene && np->scene_) self->scene_ = np->scene_;
    } else if (scene) {
        scene->roots_.push_back(self);
    }
    if (scene) scene->orderChanged();
    if (keep) {
        if (np) {
            // Divides out the new parent's scale: a world scale of 6 under a parent of 3 becomes a
            // local 2. An axis where the parent's scale is 0 takes the world scale unchanged,
            // which avoids dividing by zero.
            Vec3 ps = np->transform_.lossyScale();
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localScale_ = ws;
        }
        poseChanged();
        setPosition(wp);
        setRotation(wr);
    } else {
        // The local values are kept, so the object shifts in the world along with its new parent's
        // space.
        poseChanged();
    }
    if (wasActive != self->activeInHierarchy() && Engine::exists())
        EngineInternals::activationChanged(Engine::current(), *self);
}

size_t Transform::childCount() const {
    return owner_->children_.size();
}
Transform* Transform::child(size_t i) const {
    return i < owner_->children_.size() ? &owner_->children_[i]->transform_ : nullptr;
}

// Takes one direct child per path part, the first of that name that is not destroyed; inactive
// ones count. An empty path returns this transform. Unlike Scene::byPath(), a suffix such as "[2]"
// is read as part of the name.
Transform* Transform::find(std::string_view path) const {
    const GameObject* cur = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name() == part && !c->destroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&cur->transform_);
}

// A transform counts as a child of itself, since the walk starts at its own object.
bool Transform::isChildOf(const Transform* other) const {
    for (const GameObject* p = owner_; p; p = p->parent_)
        if (&p->transform_ == other) return true;
    return false;
}

Mat4 Transform::localToWorldMatrix() const {
    updateWorld();
    return worldMatrix_;
}

// ---- Component and Behaviour --------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component is created, or while its object is inactive, only the flag changes and
    // no callback runs.
    if (object_ && object_->activeInHierarchy() && created_) setActiveState(on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setActiveState(bool active) {
    // Remembers the last state reported, so activation and deactivation alternate. It is stored
    // before the callback, so a nested call with the same state does nothing.
    if (active == activeState_) return;
    activeState_ = active;
    if (active)
        onActivated();
    else
        onDeactivated();
}

void Behaviour::onCreated() {
    Engine::current().safeCall(this, "awake", [this] { awake(); });
}
void Behaviour::onActivated() {
    Engine::current().safeCall(this, "onEnable", [this] { onEnable(); });
}
void Behaviour::onDeactivated() {
    Engine::current().safeCall(this, "onDisable", [this] { onDisable(); });
}
void Behaviour::onDestroyed() {
    Engine::current().safeCall(this, "onDestroy", [this] { onDestroy(); });
}

RoutineHandle Behaviour::startRoutine(Routine r) {
    // An empty handle comes back when nothing was started; the sequence's frame is then freed
    // along with `r`.
    if (destroyed() || !gameObject().activeInHierarchy()) return {};
    return Engine::current().routines().start(*this, lifeToken(), std::move(r));
}

void Behaviour::stopAllRoutines() {
    Engine::current().routines().killOwnedBy(this);
}

void reportRoutineFailure(const Behaviour* owner, std::exception_ptr e) {
    std::string msg = "unknown error";
    // Rethrowing is the way to look inside an exception_ptr. Anything not derived from
    // std::exception keeps the text "unknown error".
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        msg = ex.what();
    } catch (...) {
    }
    if (Engine::exists())
        Engine::current().reportFailure(owner, "timed sequence", msg);
    else
        std::cerr << "morgla: timed sequence failed: " << msg << "\n";
}

// ---- GameObject ---------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_.owner_ = this;
}
GameObject::~GameObject() = default;

// The result is cached until the structure version moves, so repeated queries do not climb the
// tree. Any code that changes activeSelf_ or parent_ must call Scene::structureChanged(), or this
// returns the old answer.
bool GameObject::activeChain() const {
    if (activeChainVersion_ != Scene::structureVersion()) {
        activeChain_ = activeSelf_ && (!parent_ || parent_->activeChain());
        activeChainVersion_ = Scene::structureVersion();
    }
    return activeChain_;
}

bool GameObject::activeInHierarchy() const {
    // Destruction is checked outside the cache, so it takes effect without a new structure
    // version.
    return activeChain() && !destroyed();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    Scene::structureChanged();
    // Under an inactive parent the effective state is false both before and after, so the engine
    // is not told.
    if (was != activeInHierarchy() && Engine::exists())
        EngineInternals::activationChanged(Engine::current(), *this);
}

Component* GameObject::getComponent(std::string_view className) const {
    for (auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}

Component& GameObject::addComponent(std::type_index type) {
    const ClassInfo* info = ClassRegistry::instance().find(type);
    // An unregistered type throws std::logic_error before the object is touched.
    if (!info) throw std::logic_error(std::string("component class not registered: ") + type.name());
    return addComponent(*info);
}

Component& GameObject::addComponent(const ClassInfo& info) {
    auto c = info.create();
    // The back pointer and class info are set before the engine hears of the component, so code it
    // runs can already use them.
    c->object_ = this;
    c->info_ = &info;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Scene::structureChanged();
    if (Engine::exists()) EngineInternals::componentAdded(Engine::current(), ref);
    return ref;
}

// The flag goes on the topmost ancestor, so calling this on a child marks the root of its
// hierarchy.
void GameObject::dontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->survivesLoad_ = true;
}

// Builds a path that childByPathPart() can resolve. Siblings with the same name are numbered from
// the second on: two children "Lamp" of "Room" give "Room/Lamp" and "Room/Lamp[2]". The number
// depends on sibling order, so it can change when objects are removed or moved.
std::string GameObject::path() const {
    std::string own = name_;
    const std::vector<GameObject*>* siblings = nullptr;
    if (parent_)
        siblings = &parent_->children_;
    else if (scene_)
        siblings = &scene_->roots_;
    if (siblings) {
        int n = 0;
        for (GameObject* s : *siblings) {
            if (s->name_ == name_) ++n;
            if (s == this) break;
        }
        if (n > 1) own += "[" + std::to_string(n) + "]";
    }
    return parent_ ? parent_->path() + "/" + own : own;
}

void GameObject::collect(std::vector<GameObject*>& out, bool includeInactive) {
    // Leaving out an inactive object leaves out its whole subtree, as nothing below it can be
    // active.
    if (!includeInactive && !activeInHierarchy()) return;
    out.push_back(this);
    for (GameObject* c : children_) c->collect(out, includeInactive);
}

// ---- Scene --------------------------------------------------------------------------------------

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

// Only links and stores the object; createObject() is what also reports the activation to the
// engine.
GameObject& Scene::create(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *o;
    ref.scene_ = this;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    } else {
        roots_.push_back(&ref);
    }
    storage_.push_back(std::move(o));
    orderChanged();
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> o) {
    o->scene_ = this;
    // The raw pointer is taken before the move below empties `o`.
    roots_.push_back(o.get());
    storage_.push_back(std::move(o));
    orderChanged();
}

const std::vector<GameObject*>& Scene::ordered() const {
    // The depth-first list is rebuilt only on the first request after a change. The caller gets a
    // reference to it, so its contents can change at a later call.
    if (orderDirty_) {
        ordered_.clear();
        for (GameObject* r : roots_) r->collect(ordered_, true);
        orderDirty_ = false;
    }
    return ordered_;
}

static GameObject* childByPathPart(const std::vector<GameObject*>& list, std::string_view part) {
    int index = 1;
    std::string_view name = part;
    if (!part.empty() && part.back() == ']') {
        size_t open = part.rfind('[');
        if (open != std::string_view::npos) {
            try {
                // For "Lamp[2]" the bracket is at 4 and the length is 7, so one character from
                // position 5 is read, giving index 2 and name "Lamp". If the text does not start
                // with a number, stoi throws and the whole part serves as the name.
                index = std::stoi(std::string(part.substr(open + 1, part.size() - open - 2)));
                name = part.substr(0, open);
            } catch (...) {
                index = 1;
                name = part;
            }
        }
    }
    int n = 0;
    for (GameObject* o : list)
        if (o->name() == name && ++n == index) return o;
    return nullptr;
}

// Each part is looked up in the children of the previous match. A trailing slash leaves an empty
// last part, which matches only a child with an empty name.
GameObject* pathFrom(const std::vector<GameObject*>& roots, std::string_view path) {
    const std::vector<GameObject*>* list = &roots;
    GameObject* cur = nullptr;
    while (true) {
        size_t slash = path.find('/');
        cur = childByPathPart(*list, path.substr(0, slash));
        if (!cur || slash == std::string_view::npos) return cur;
        list = &cur->children();
        path = path.substr(slash + 1);
    }
}

GameObject* Scene::byPath(std::string_view path) const {
    return pathFrom(roots_, path);
}

void Scene::remove(GameObject* o) {
    std::unordered_set<GameObject*> gone;
    std::vector<GameObject*> all;
    // The subtree is gathered, inactive objects included, while its links are still intact. Only
    // the top object needs unlinking, because the links below it vanish with their objects when
    // the storage entries are erased.
    o->collect(all, true);
    gone.insert(all.begin(), all.end());
    if (o->parent_)
        std::erase(o->parent_->children_, o);
    else
        std::erase(roots_, o);
    std::erase_if(storage_, [&](const std::unique_ptr<GameObject>& p) { return gone.count(p.get()) != 0; });
    orderChanged();
}

// ---- Free functions -----------------------------------------------------------------------------

std::string objectPath(const GameObject* o) {
    return o ? o->path() : std::string();
}
GameObject* componentOwner(const Component* c) {
    return c ? &c->gameObject() : nullptr;
}
static Scene& runningScene() {
    return Engine::current().scene();
}

std::vector<GameObject*> allObjects() {
    // Returns a copy, so callers may create or remove objects while looping over it.
    return runningScene().ordered();
}

// Active objects that match, in scene order; the first only if `firstOnly`.
template <class Match>
static std::vector<GameObject*> activeMatching(Match match, bool firstOnly) {
    std::vector<GameObject*> out;
    for (GameObject* o : runningScene().ordered()) {
        if (!match(*o) || !o->activeInHierarchy()) continue;
        out.push_back(o);
        if (firstOnly) break;
    }
    return out;
}

static GameObject* firstOf(const std::vector<GameObject*>& v) {
    return v.empty() ? nullptr : v.front();
}

GameObject* find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // A leading slash is dropped, so "/Room/Lamp" equals "Room/Lamp". If the object at that
        // path is inactive the result is null, whereas a plain name search goes on to the next
        // active match.
        std::string_view p = name.front() == '/' ? name.substr(1) : name;
        GameObject* o = runningScene().byPath(p);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstOf(activeMatching([&](const GameObject& o) { return o.name() == name; }, true));
}

std::vector<GameObject*> findAll(std::string_view name) {
    return activeMatching([&](const GameObject& o) { return o.name() == name; }, false);
}

GameObject* findWithTag(std::string_view tag) {
    return firstOf(activeMatching([&](const GameObject& o) { return o.tag() == tag; }, true));
}

std::vector<GameObject*> findAllWithTag(std::string_view tag) {
    return activeMatching([&](const GameObject& o) { return o.tag() == tag; }, false);
}

GameObject* createObject(std::string name) {
    GameObject& o = runningScene().create(std::move(name));
    EngineInternals::activationChanged(Engine::current(), o);
    return &o;
}

void destroy(GameObject* o, float delay) {
    if (o) Engine::current().destroyLater(o, delay);
}
void destroy(Component* c, float delay) {
    if (c) Engine::current().destroyLater(c, delay);
}

// True means the method exists and was handed to safeCall, not that it succeeded.
bool invoke(Component& c, const std::string& method, const json& arg) {
    const MethodInfo* m = c.classInfo().method(method);
    if (!m) return false;
    Engine::current().safeCall(&c, method.c_str(), [&] { m->call(c, arg); });
    return true;
}

bool invoke(const Call& call) {
    GameObject* t = call.target.get();
    if (!t) return false;
    for (auto& c : t->components()) {
        if (!call.component.empty() && c->className() != call.component) continue;
        // An empty component name accepts any class, and the first component with the method wins.
        // Returning straight from the call also means the loop does not go on over a list the
        // method may have changed.
        if (c->classInfo().method(call.method)) return invoke(*c, call.method, call.arg);
    }
    return false;
}

}  // namespace morgla
