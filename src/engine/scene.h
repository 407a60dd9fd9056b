// Scene objects, transforms, components and behaviours.
//
// A GameObject has a name, a tag, a physics layer (0-31), an active flag of its own, a parent,
// children, a Transform and components. It is *active in the hierarchy* when it and all its
// parents are active; only such objects run, collide, render and are found by lookups.
//
// A Behaviour is a component with game rules. The engine calls it:
//   awake()        once, when its object first becomes active in the hierarchy, even if the
//                  behaviour itself is disabled ("when created")
//   onEnable()     each time it becomes enabled on an object active in the hierarchy
//   onDisable()    each time it stops being so
//   start()        once, before its first fixedUpdate() or update(), whichever comes first
//   fixedUpdate()  every physics step (0.02 s of scaled time) while enabled and active
//   update()       every frame while enabled and active
//   onTriggerEnter/Stay/Exit, onCollisionEnter   from the physics world
// Methods named in the class's declaration table can be called by name from scene data.
//
// A call that throws (a null reference, the settings error) ends that call only, with one line on
// standard error; the frame and the game go on.
//
// A frame, in order: input and the handlers it triggers; physics steps (each: every behaviour's
// fixedUpdate in scene order, the world's step, trigger and contact calls); navigation agents move;
// every update() in scene order; timed sequences resume; animation is sampled and its events fire;
// destructions and scene switches take effect; the frame is drawn. Scene order is depth-first in
// the order of the scene file, with copies after the file's objects in creation order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace morgla {

class Engine;
class GameObject;
class Scene;
class Collider;
struct Contact;

enum class Space { World, Self };

class Transform {
  public:
    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    void setForward(Vec3 dir);

    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 worldPoint, Vec3 up = {0, 1, 0});

    Transform* parent() const;
    // Re-parents at run time; with `keepWorldPose` the object stays where it is in the world.
    void setParent(Transform* parent, bool keepWorldPose = true);
    size_t childCount() const;
    Transform* child(size_t i) const;
    // A child by name, or by a path of names ("Hinge/Leaf"); active or not. Null if none.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* other) const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    // Changes whenever the world pose of this object changes (its own or an ancestor's), and on
    // a new parent: compare it for equality only. It is the newest change along the chain of
    // parents, so a change costs the same however many transforms hang below.
    uint64_t poseVersion() const;
    // Grows whenever any transform's world pose changes: a watcher that saw the same value last
    // time knows that nothing has moved.
    static uint64_t anyPoseVersion() { return anyPoseVersion_; }

    // A watcher (the physics world) marks the transforms it follows with its number (not 0) and a
    // slot of its own. The first pose change of a marked transform after its watcher last took the
    // list notes the transform there, so the watcher need not look at all the ones it follows.
    void setWatch(uint32_t watcher, int32_t slot) {
        watcher_ = watcher;
        watchSlot_ = slot;
        unsettle();
    }
    int32_t watchSlot() const { return watchSlot_; }
    // Hands `watcher`'s noted transforms over to `out` (cleared first) and forgets them.
    static void takeMoved(uint32_t watcher, std::vector<Transform*>& out);

    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

  private:
    friend class GameObject;
    void poseChanged();
    void markMoved();
    void unsettle();
    void updateWorld() const;

    GameObject* owner_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 worldMatrix_{1.0f};
    // The pose version is the newest stamp along the chain of parents, so a change stamps only the
    // transform it was made on; every transform starts with a stamp of its own.
    uint64_t stamp_ = ++stampClock_;
    uint32_t watcher_ = 0;
    int32_t watchSlot_ = -1;
    bool noted_ = false;
    // This transform and all below it are dirty and every watched one among them is noted: a
    // further change above has nothing left to mark here.
    bool settled_ = false;
    static inline uint64_t anyPoseVersion_ = 1;
    static inline uint64_t stampClock_ = 0;
    static std::vector<Transform*>& moved();
};

class Component {
  public:
    static constexpr bool kIsBehaviour = false;
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const ClassInfo& classInfo() const { return *info_; }
    const std::string& className() const { return info_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    const LifeToken& lifeToken() const { return life_; }
    bool destroyed() const { return !life_; }

  protected:
    // Engine hooks. `onActivated` runs each time the component starts being enabled on an active
    // object, `onDeactivated` each time it stops; `onCreated` once, at the object's first activation.
    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onDestroyed() {}

  public:
    // Once the component's fields are all set (after loading or copying), before creation.
    virtual void onLoaded() {}
    // Problems with the component's data that the field table cannot see (a malformed clip);
    // the loader reports each with the file and object path.
    virtual void check(std::vector<std::string>& problems) const { (void)problems; }

  private:
  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Behaviour;
    void setActiveState(bool active);

    GameObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool activeState_ = false;
    bool pendingDestroy_ = false;
    LifeToken life_ = std::make_shared<char>(0);
};

class Behaviour : public Component {
  public:
    static constexpr bool kIsBehaviour = true;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onDestroy() {}

    // Starts a timed sequence owned by this behaviour; does nothing if its object is inactive.
    RoutineHandle startRoutine(Routine r);
    // Ends every timed sequence owned by this behaviour.
    void stopAllRoutines();

    bool started() const { return started_; }

  private:
    friend class Engine;
    friend class Component;
    void onCreated() final;
    void onActivated() final;
    void onDeactivated() final;
    void onDestroyed() final;
    bool started_ = false;
};

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Kept between calls while the scene's structure stays as it is (Scene::structureVersion).
    bool activeInHierarchy() const;
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // A component by its class name; null if none.
    Component* getComponent(std::string_view className) const;
    // The first T on this object or its descendants (inactive ones only if asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component of a registered class; it is created at once if the object is active.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(typeid(T)));
    }
    Component& addComponent(std::type_index type);
    Component& addComponent(const ClassInfo& info);

    // Keep this object (a root) when the next scene loads.
    void dontDestroyOnLoad();
    bool survivesLoad() const { return survivesLoad_; }

    // "Root/Child/Name", with [n] (1-based) for the n-th of same-named siblings when n > 1.
    std::string path() const;
    const LifeToken& lifeToken() const { return life_; }
    bool destroyed() const { return !life_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    Scene* scene() const { return scene_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

  private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    void collect(std::vector<GameObject*>& out, bool includeInactive);
    bool activeChain() const;  // this object and all its parents are active of their own

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesLoad_ = false;
    bool pendingDestroy_ = false;
    bool everActive_ = false;
    mutable bool activeChain_ = false;
    mutable uint64_t activeChainVersion_ = 0;  // the structure version activeChain_ was found in
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;  // owned by the scene
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    LifeToken life_ = std::make_shared<char>(0);
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    const_cast<GameObject*>(this)->collect(all, includeInactive);
    for (auto* o : all)
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    const_cast<GameObject*>(this)->collect(all, includeInactive);
    std::vector<T*> out;
    for (auto* o : all)
        for (auto* c : o->getComponents<T>()) out.push_back(c);
    return out;
}
template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
}

// ---- Lookups and copies in the running scene ----------------------------------------------------
// These work on the current engine's scene. Lookups see only objects active in the hierarchy
// (an object whose destruction is pending is still found until the end of the frame); they return
// the first match in scene order, or all matches.

GameObject* find(std::string_view nameOrPath);
std::vector<GameObject*> findAll(std::string_view name);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
// Every active, enabled component of type T in scene order.
template <class T>
std::vector<T*> findComponents();

// A copy of a template file or a scene object, named "<name>(Clone)", started up as a new object.
GameObject* instantiate(const TemplateRef& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& original);
GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* instantiate(const std::string& templateName, Vec3 position, Quat rotation);
// A new empty object (a root of the current scene).
GameObject* createObject(std::string name);

// Destroys at the end of this frame (or once `delay` seconds of scaled time have passed);
// until then the object is still there and still found. Children go with their parent.
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);

// Calls a method declared in a component's table by name (a bound call, an animation event).
// Returns false if there is no such component or method.
bool invoke(const Call& call);
bool invoke(Component& component, const std::string& method, const json& arg = nullptr);

// Every object of the running scene in scene order, active or not.
std::vector<GameObject*> allObjects();

// ---- The scene ----------------------------------------------------------------------------------

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object, depth-first in scene order.
    const std::vector<GameObject*>& ordered() const;
    // Object by path from the roots ("A/B", "Name[2]"), active or not.
    GameObject* byPath(std::string_view path) const;

    // Scene values for the engine's systems (gravity, fog, navigation settings...).
    const json& environment() const { return environment_; }
    void setEnvironment(json e) { environment_ = std::move(e); }

    // Grows whenever activation, parenting, scene order, components or destruction change, in any
    // scene: what is found from them (the behaviour list, active-in-hierarchy) holds while it stays.
    static uint64_t structureVersion() { return structureVersion_; }
    static void structureChanged() { ++structureVersion_; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    void adopt(std::unique_ptr<GameObject> o);
    void orderChanged() {
        orderDirty_ = true;
        structureChanged();
    }
    void remove(GameObject* o);

    std::string name_;
    json environment_ = json::object();
    std::vector<std::unique_ptr<GameObject>> storage_;
    std::vector<GameObject*> roots_;
    mutable std::vector<GameObject*> ordered_;
    mutable bool orderDirty_ = true;
    static inline uint64_t structureVersion_ = 1;
};

template <class T>
std::vector<T*> findComponents() {
    std::vector<T*> out;
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy())
            for (T* c : o->getComponents<T>())
                if (c->enabled()) out.push_back(c);
    return out;
}

}  // namespace morgla
