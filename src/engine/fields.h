// Declaration tables: every behaviour and engine component declares its fields once, in
// their declared order, and the methods scene data may call. The scene loader, copies,
// the state dump and `morgla --check` all work from these tables.
//
// A class lists its fields in one macro, `<Class>_FIELDS`, one line each: type, name, default
// (empty for the type's own), and `MayBeEmpty` for a reference the scene may leave unset.
// `MORGLA_FIELDS(Class)` makes the members and `declareFields`, so the two cannot drift:
//
//   #define openDoors_FIELDS(X)
//       X(float, speed, 1)
//       X(Ref<GameObject>, doorLeaf, )
//       X(SoundAsset, openSound, , MayBeEmpty)
//       X(Vec3, openAngle, (Vec3{0, 90, 0}))
//   class openDoors : public Behaviour {
//   public:
//       MORGLA_FIELDS(openDoors)
//       void TaskOnClick();
//       static void declare(ClassDecl<openDoors>& d) {
//           declareFields(d);
//           d.method("TaskOnClick", &openDoors::TaskOnClick);
//       }
//   };
//   MORGLA_REGISTER(openDoors)     // in openDoors.cpp
//
// Each line of the list but its last ends in a backslash; a comment in it is a /* */ one. A type
// with a comma in it needs an alias; a default with a comma in it, parentheses.
// A member is initialised as `type(default)`. A class with no methods and no properties needs
// no `declare`: its field list is its table. A class with a `declare` calls `declareFields(d)`
// there, where its fields go in the table (registration refuses a `declare` that leaves it out);
// a derived class adds its base's list with `Base::declareFields(d)`. A list may expand the rows
// of another table into fields (the game's placement parts and carried items do).
// Engine components whose state lives elsewhere declare properties with `d.property`.
//
// A class declared ahead of its rules (its issue comes later) registers with
// MORGLA_REGISTER_DECLARED: its reference fields may stay empty in the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace morgla {

using json = nlohmann::json;

class GameObject;
class Component;
class Behaviour;
class Collider;

// A template (prefab) to copy: a template file by name, or an object of the scene.
struct TemplateRef {
    std::string name;        // template file name, or empty
    Ref<GameObject> object;  // scene object used as template, or null
    bool empty() const { return name.empty() && !object; }
};

// Names an asset of some kind ("sound", "texture", "font", ...). The kind's system loads it.
template <class Kind>
struct AssetName {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};
struct SoundKind {
    static constexpr const char* kind = "sound";
};
struct TextureKind {
    static constexpr const char* kind = "texture";
};
struct FontKind {
    static constexpr const char* kind = "font";
};
using SoundAsset = AssetName<SoundKind>;
using TextureAsset = AssetName<TextureKind>;
using FontAsset = AssetName<FontKind>;
using SoundList = std::vector<SoundAsset>;

// A method call bound in scene data: a button's click handler, a list's value-changed handler.
// JSON: {"target": "Path/To/Object", "component": "ClassName", "method": "TaskOnClick", "arg": 3}
struct Call {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    json arg;  // null, a number or a text
};
using Calls = std::vector<Call>;

// What reading a field from scene data can ask of the loader.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual void error(const std::string& message) = 0;
    // Object paths are resolved after every object of the file exists.
    virtual void resolveObject(const std::string& path, std::function<void(GameObject*)> assign) = 0;
    virtual bool templateExists(const std::string& name) = 0;
    virtual bool assetExists(const std::string& kind, const std::string& name) = 0;
};

// Maps originals to copies while an object tree is copied.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* object(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* component(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

std::string objectPath(const GameObject* o);  // "" for null
// The first component of type C (or derived from it) on an object.
template <class C, class O>
C* componentIn(O* o) {
    return o ? o->template getComponent<C>() : nullptr;
}

// A JSON whole number within [lo, hi] (unsigned numbers above 2^63 included, which must not
// wrap); false for anything else.
bool wholeNumberIn(const json& j, int64_t lo, int64_t hi, int64_t& out);
// A JSON number that fits a float (finite, at most FLT_MAX in size); false for anything else.
bool finiteFloat(const json& j, float& out);

// How a C++ field type is read from scene data, written to the dump and copied.
template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr const char* type = "bool";
    static void read(bool& v, const json& j, FieldReader& r) {
        if (!j.is_boolean()) return r.error("expected true or false");
        v = j.get<bool>();
    }
    static json write(const bool& v) { return v; }
    static void copy(bool& d, const bool& s, const CopyMap&) { d = s; }
    static bool isEmpty(const bool&) { return false; }
};
template <>
struct FieldCodec<int> {
    static constexpr const char* type = "int";
    static void read(int& v, const json& j, FieldReader& r) {
        int64_t w = 0;
        if (!wholeNumberIn(j, INT32_MIN, INT32_MAX, w))
            return r.error("expected a whole number from -2147483648 to 2147483647");
        v = static_cast<int>(w);
    }
    static json write(const int& v) { return v; }
    static void copy(int& d, const int& s, const CopyMap&) { d = s; }
    static bool isEmpty(const int&) { return false; }
};
template <>
struct FieldCodec<float> {
    static constexpr const char* type = "float";
    static void read(float& v, const json& j, FieldReader& r) {
        if (!j.is_number()) return r.error("expected a number");
        if (!finiteFloat(j, v)) return r.error("the number is beyond the range of a float");
    }
    static json write(const float& v) { return v; }
    static void copy(float& d, const float& s, const CopyMap&) { d = s; }
    static bool isEmpty(const float&) { return false; }
};
template <>
struct FieldCodec<std::string> {
    static constexpr const char* type = "string";
    static void read(std::string& v, const json& j, FieldReader& r) {
        if (!j.is_string()) return r.error("expected a text");
        v = j.get<std::string>();
    }
    static json write(const std::string& v) { return v; }
    static void copy(std::string& d, const std::string& s, const CopyMap&) { d = s; }
    static bool isEmpty(const std::string&) { return false; }
};

bool readFloats(const json& j, float* out, int n, FieldReader& r);

// Raw scene data, for components that parse structured values themselves (clips, layouts).
template <>
struct FieldCodec<json> {
    static constexpr const char* type = "data";
    static void read(json& v, const json& j, FieldReader&) { v = j; }
    static json write(const json& v) { return v; }
    static void copy(json& d, const json& s, const CopyMap&) { d = s; }
    static bool isEmpty(const json&) { return false; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* type = "vec2";
    static void read(Vec2& v, const json& j, FieldReader& r) { readFloats(j, &v.x, 2, r); }
    static json write(const Vec2& v) { return json::array({v.x, v.y}); }
    static void copy(Vec2& d, const Vec2& s, const CopyMap&) { d = s; }
    static bool isEmpty(const Vec2&) { return false; }
};
template <>
struct FieldCodec<Vec3> {
    static constexpr const char* type = "vec3";
    static void read(Vec3& v, const json& j, FieldReader& r) { readFloats(j, &v.x, 3, r); }
    static json write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
    static void copy(Vec3& d, const Vec3& s, const CopyMap&) { d = s; }
    static bool isEmpty(const Vec3&) { return false; }
};
template <>
struct FieldCodec<Color> {
    static constexpr const char* type = "color";
    static void read(Color& v, const json& j, FieldReader& r) {
        if (j.is_array() && j.size() == 3) {
            readFloats(j, &v.r, 3, r);
            v.a = 1;
        } else {
            readFloats(j, &v.r, 4, r);
        }
    }
    static json write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    static void copy(Color& d, const Color& s, const CopyMap&) { d = s; }
    static bool isEmpty(const Color&) { return false; }
};

template <class K>
struct FieldCodec<AssetName<K>> {
    static constexpr const char* type = K::kind;
    static void read(AssetName<K>& v, const json& j, FieldReader& r) {
        if (!j.is_string()) return r.error(std::string("expected the name of a ") + K::kind);
        v.name = j.get<std::string>();
        if (!v.name.empty() && !r.assetExists(K::kind, v.name))
            r.error(std::string("no ") + K::kind + " named \"" + v.name + "\"");
    }
    static json write(const AssetName<K>& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
    static void copy(AssetName<K>& d, const AssetName<K>& s, const CopyMap&) { d = s; }
    static bool isEmpty(const AssetName<K>& v) { return v.name.empty(); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* type = "object";
    static void read(Ref<GameObject>& v, const json& j, FieldReader& r) {
        if (j.is_null()) return;
        if (!j.is_string()) return r.error("expected an object path");
        r.resolveObject(j.get<std::string>(), [&v](GameObject* o) { v.reset(o); });
    }
    static json write(const Ref<GameObject>& v) { return v ? json(objectPath(v.get())) : json(nullptr); }
    static void copy(Ref<GameObject>& d, const Ref<GameObject>& s, const CopyMap& m) {
        d.reset(m.object(s.get()));
    }
    static bool isEmpty(const Ref<GameObject>& v) { return !v; }
};

GameObject* componentOwner(const Component* c);

// A reference to a component: written as the path of its object; the component is found by type.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* type = "component";
    static void read(Ref<C>& v, const json& j, FieldReader& r) {
        if (j.is_null()) return;
        if (!j.is_string()) return r.error("expected an object path");
        std::string path = j.get<std::string>();
        r.resolveObject(path, [&v, &r, path](GameObject* o) {
            if (!o) return;
            C* c = componentIn<C>(o);
            if (!c) r.error("the object \"" + path + "\" has no component of the field's type");
            v.reset(c);
        });
    }
    static json write(const Ref<C>& v) {
        return v ? json(objectPath(componentOwner(v.get()))) : json(nullptr);
    }
    static void copy(Ref<C>& d, const Ref<C>& s, const CopyMap& m) {
        d.reset(static_cast<C*>(m.component(s.get())));
    }
    static bool isEmpty(const Ref<C>& v) { return !v; }
};

template <>
struct FieldCodec<TemplateRef> {
    static constexpr const char* type = "template";
    static void read(TemplateRef& v, const json& j, FieldReader& r) {
        if (j.is_null()) return;
        if (j.is_string()) {
            v.name = j.get<std::string>();
            if (!r.templateExists(v.name)) r.error("no template named \"" + v.name + "\"");
        } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
            r.resolveObject(j["object"].get<std::string>(), [&v](GameObject* o) { v.object.reset(o); });
        } else {
            r.error("expected a template name or {\"object\": path}");
        }
    }
    static json write(const TemplateRef& v) {
        if (v.object) return json{{"object", objectPath(v.object.get())}};
        return v.name.empty() ? json(nullptr) : json(v.name);
    }
    static void copy(TemplateRef& d, const TemplateRef& s, const CopyMap& m) {
        d.name = s.name;
        d.object.reset(m.object(s.object.get()));
    }
    static bool isEmpty(const TemplateRef& v) { return v.empty(); }
};

template <>
struct FieldCodec<Call> {
    static constexpr const char* type = "call";
    static void read(Call& v, const json& j, FieldReader& r) {
        if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["target"].is_string() ||
            !j["method"].is_string())
            return r.error("expected {\"target\": path, \"component\": class, \"method\": name}");
        if (j.contains("component") && !j["component"].is_string())
            return r.error("\"component\" must be a class name");
        float f = 0;
        if (j.contains("arg") && !j["arg"].is_null() && !j["arg"].is_string() &&
            !(j["arg"].is_number() && finiteFloat(j["arg"], f)))
            return r.error("\"arg\" must be a number or a text");
        v.component = j.value("component", "");
        v.method = j["method"].get<std::string>();
        v.arg = j.value("arg", json(nullptr));
        r.resolveObject(j["target"].get<std::string>(), [&v](GameObject* o) { v.target.reset(o); });
    }
    static json write(const Call& v) {
        json j{{"target", v.target ? json(objectPath(v.target.get())) : json(nullptr)},
               {"component", v.component},
               {"method", v.method}};
        if (!v.arg.is_null()) j["arg"] = v.arg;
        return j;
    }
    static void copy(Call& d, const Call& s, const CopyMap& m) {
        d = s;
        d.target.reset(m.object(s.target.get()));
    }
    static bool isEmpty(const Call& v) { return !v.target; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr const char* type = "list";
    static void read(std::vector<V>& v, const json& j, FieldReader& r) {
        if (!j.is_array()) return r.error("expected a list");
        v.clear();
        v.resize(j.size());  // elements must not move after read: resolution writes into them later
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::read(v[i], j[i], r);
    }
    static json write(const std::vector<V>& v) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldCodec<V>::write(e));
        return a;
    }
    static void copy(std::vector<V>& d, const std::vector<V>& s, const CopyMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::copy(d[i], s[i], m);
    }
    // A list may be empty; its elements are checked one by one.
    static bool isEmpty(const std::vector<V>& v) {
        for (auto& e : v)
            if (FieldCodec<V>::isEmpty(e)) return true;
        return false;
    }
};

struct FieldInfo {
    std::string name;
    std::string type;
    std::string elementType;  // a list's: the type of its elements
    bool mayBeEmpty = true;
    bool isReference = false;  // an object, component, template, asset or call; checked for emptiness
    std::function<void(Component&, const json&, FieldReader&)> read;
    std::function<json(const Component&)> write;
    std::function<void(Component&, const Component&, const CopyMap&)> copy;
    std::function<bool(const Component&)> isEmpty;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const json& arg)> call;
};

struct ClassInfo {
    std::string name;
    bool isBehaviour = false;
    // A behaviour with its own onTriggerStay: the physics world makes stay calls only for these.
    bool hearsTriggerStay = false;
    bool declaredAhead = false;  // rules come later: references may stay empty in scenes
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// Every class of component known to the loader, by name and by C++ type.
class ClassRegistry {
  public:
    static ClassRegistry& instance();
    ClassInfo& add(ClassInfo info);
    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;
    // Every class as JSON, for tools that write scene files: {"common": [fields every component
    // takes], "classes": {"ClassName": {"behaviour": bool, "declaredAhead": bool, "methods": [name...],
    //   "fields": [{"name", "type", "element" (lists), "default", "reference", "mayBeEmpty"}...]}}}.
    // A field's default is what a newly created component holds; "mayBeEmpty" is the field's own
    // declaration (a class declared ahead lets every reference stay empty besides).
    json describe() const;

  private:
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

constexpr bool MayBeEmpty = true;

template <class V>
struct IsFieldList : std::false_type {};
template <class V>
struct IsFieldList<std::vector<V>> : std::true_type {};

template <class T>
class ClassDecl {
  public:
    explicit ClassDecl(ClassInfo& info) : info_(info) {}

    // Declares a field. Reference fields (objects, components, templates, assets, calls) must be
    // set in the scene unless `mayBeEmpty`; plain values always may be left at their defaults.
    template <class V>
    ClassDecl& field(const std::string& name, V T::*member, bool mayBeEmpty = false) {
        using Codec = FieldCodec<V>;
        FieldInfo f;
        f.name = name;
        f.type = Codec::type;
        if constexpr (IsFieldList<V>::value) f.elementType = FieldCodec<typename V::value_type>::type;
        f.isReference = !std::is_arithmetic_v<V> && !std::is_same_v<V, std::string> &&
                        !std::is_same_v<V, Vec2> && !std::is_same_v<V, Vec3> && !std::is_same_v<V, Color> &&
                        !std::is_same_v<V, json>;
        f.mayBeEmpty = mayBeEmpty || !f.isReference;
        f.read = [member](Component& c, const json& j, FieldReader& r) {
            Codec::read(static_cast<T&>(c).*member, j, r);
        };
        f.write = [member](const Component& c) { return Codec::write(static_cast<const T&>(c).*member); };
        f.copy = [member](Component& d, const Component& s, const CopyMap& m) {
            Codec::copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, m);
        };
        f.isEmpty = [member](const Component& c) { return Codec::isEmpty(static_cast<const T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Declares a property with accessors (engine components whose state lives elsewhere).
    template <class V>
    ClassDecl& property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
        using Codec = FieldCodec<V>;
        FieldInfo f;
        f.name = name;
        f.type = Codec::type;
        f.read = [getter, setter](Component& c, const json& j, FieldReader& r) {
            V v = (static_cast<T&>(c).*getter)();
            Codec::read(v, j, r);
            (static_cast<T&>(c).*setter)(v);
        };
        f.write = [getter](const Component& c) { return Codec::write((static_cast<const T&>(c).*getter)()); };
        f.copy = [getter, setter](Component& d, const Component& s, const CopyMap&) {
            (static_cast<T&>(d).*setter)((static_cast<const T&>(s).*getter)());
        };
        f.isEmpty = [](const Component&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Declares a method that scene data (buttons, animation events) may call by name.
    ClassDecl& method(const std::string& name, void (T::*fn)()) {
        info_.methods.push_back({name, [fn](Component& c, const json&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassDecl& method(const std::string& name, void (T::*fn)(int)) {
        info_.methods.push_back(
            {name, [fn](Component& c, const json& a) { (static_cast<T&>(c).*fn)(wholeArg(a)); }});
        return *this;
    }
    ClassDecl& method(const std::string& name, void (T::*fn)(float)) {
        info_.methods.push_back({name, [fn](Component& c, const json& a) {
                                     (static_cast<T&>(c).*fn)(a.is_number() ? a.get<float>() : 0.0f);
                                 }});
        return *this;
    }
    ClassDecl& method(const std::string& name, void (T::*fn)(std::string)) {
        info_.methods.push_back({name, [fn](Component& c, const json& a) {
                                     (static_cast<T&>(c).*fn)(a.is_string() ? a.get<std::string>() : "");
                                 }});
        return *this;
    }

  private:
    // A call's number as an int: whole, within range, or 0.
    static int wholeArg(const json& a) {
        if (!a.is_number()) return 0;
        double d = a.get<double>();
        return d >= INT32_MIN && d <= INT32_MAX ? static_cast<int>(d) : 0;
    }
    ClassInfo& info_;
};

template <class T>
const ClassInfo& registerClass(const char* name, bool declaredAhead) {
    ClassInfo info;
    info.name = name;
    info.isBehaviour = T::kIsBehaviour;
    if constexpr (T::kIsBehaviour) {
        // Not overridden, the member is still the base's; one out of reach counts as overridden.
        if constexpr (requires { &T::onTriggerStay; })
            info.hearsTriggerStay =
                !std::is_same_v<decltype(&T::onTriggerStay), void (Behaviour::*)(Collider&)>;
        else
            info.hearsTriggerStay = true;
    }
    info.declaredAhead = declaredAhead;
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    ClassInfo& stored = ClassRegistry::instance().add(std::move(info));
    ClassDecl<T> decl(stored);
    if constexpr (requires { T::declare(decl); }) {
        T::declare(decl);
        // A class with its own `declare` places its field list there; it must not leave it out.
        if constexpr (requires { T::declareFields(decl); }) {
            ClassInfo listed;
            ClassDecl<T> list(listed);
            T::declareFields(list);
            for (auto& f : listed.fields)
                if (!stored.field(f.name))
                    throw std::logic_error(std::string(name) + "::declare leaves out its field list");
        }
    } else {
        static_assert(
            !requires { &T::declare; }, "a class's declare takes the ClassDecl of that class");
        if constexpr (requires { T::declareFields(decl); }) T::declareFields(decl);
    }
    return stored;
}

// The members and the declaration of a class's field list (see the top of this file). The
// declaration is a template so that a base class's list serves its derived classes too.
#define MORGLA_FIELD_MEMBER_(type, name, init, ...) type name = type(init);
#define MORGLA_FIELD_DECL_(type, name, init, ...) \
    d.template field<type>(#name, &Self::name __VA_OPT__(, ) __VA_ARGS__);
#define MORGLA_FIELDS(T)                                       \
    T##_FIELDS(MORGLA_FIELD_MEMBER_) template <class Self = T> \
    static void declareFields(::morgla::ClassDecl<Self>& d) {  \
        T##_FIELDS(MORGLA_FIELD_DECL_)                         \
    }

#define MORGLA_CONCAT_(a, b) a##b
#define MORGLA_CONCAT(a, b) MORGLA_CONCAT_(a, b)
// Registers a component class under its C++ name; place once in the class's .cpp file.
#define MORGLA_REGISTER(T)                                                   \
    static const ::morgla::ClassInfo& MORGLA_CONCAT(morgla_reg_, __LINE__) = \
        ::morgla::registerClass<T>(#T, false);
// Registers a class whose rules come with a later issue (its references may stay empty).
#define MORGLA_REGISTER_DECLARED(T)                                          \
    static const ::morgla::ClassInfo& MORGLA_CONCAT(morgla_reg_, __LINE__) = \
        ::morgla::registerClass<T>(#T, true);

}  // namespace morgla
