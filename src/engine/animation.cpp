/*
 * Turns clip definitions in JSON into curves and events, and plays them on a GameObject and its
 * children. Parsing gives an animated property one binding, and curves hold an index into that
 * list, so clips that move the same property meet in one accumulator. Each frame
 * AnimationSystem::animate calls advance, which fades weights, moves clip times, sums weighted
 * samples per binding, writes the blended pose, stops clips that ended and lastly calls event
 * methods. The play, crossFade and stop calls just change state that the next advance reads, so
 * clips must be parsed before they can be started.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

namespace morgla {

// ---- Parsed clips -------------------------------------------------------------------------------

namespace {

enum class PropKind { Position, Rotation, Scale, Active, Field, Enabled };
enum class Interp { Linear, Step, Smooth };

// Weights are sums of floats, so clips at 0.3 and 0.7 may total slightly less than 1. Without this
// margin a trace of the base value would mix into a property that is fully animated.
constexpr float kFull = 0.9999f;       // weights at least this add up to "fully animated"
constexpr int kMaxLoopsPerFrame = 64;  // events of a clip looping very fast fire at most this often

// Keys are stored flat: key k starts at values[k * count], and tangents has the same layout. For a
// whole position count is 3, so key 2 takes values 6, 7 and 8. Sampling relies on times having at
// least one entry and never going down; parseClips rejects curves that break this.
struct Curve {
    int binding = 0;
    int first = 0;            // first component written (x = 0 ... w = 3)
    int count = 1;            // components in each key
    bool euler = false;       // rotation keys in Euler degrees
    bool quaternion = false;  // rotation keys as x, y, z, w
    Interp interp = Interp::Linear;
    std::vector<float> times;
    std::vector<float> values;    // count per key
    std::vector<float> tangents;  // per value, for smooth curves

    void sample(float t, float* out) const;
    Quat sampleRotation(float t) const;
};

// With an empty component the call goes to each component of the object that has the method. The
// arg is null when the definition gives none.
struct ClipEvent {
    float time = 0;
    std::string method;
    std::string component;
    json arg;
};

// Which part of a vector or colour a suffix names.
int componentIndex(char c, bool colour) {
    // Colours answer to r, g, b, a and vectors to x, y, z, w, so "r" on a vector gives -1. The
    // result can be as high as 3 whatever the property's size, so callers must still compare it
    // with the number of components.
    const char* names = colour ? "rgba" : "xyzw";
    for (int i = 0; i < 4; ++i)
        if (names[i] == c) return i;
    return -1;
}

// Gives the number of floats a field of this type takes in a curve. For other types it returns
// false and leaves dim as it was.
bool fieldTypeDim(const std::string& type, int& dim) {
    if (type == "float" || type == "int" || type == "bool")
        dim = 1;
    else if (type == "vec2")
        dim = 2;
    else if (type == "vec3")
        dim = 3;
    else if (type == "color")
        dim = 4;
    else
        return false;
    return true;
}

}  // namespace

// Playing does not change this data: the AnimationState has its own copies of speed and wrap mode.
// The events must stay sorted, because moveTime walks them in list order to fire them in time
// order.
struct AnimationClipData {
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    float speed = 1;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;  // by time
};

// One animated property of one object, shared by every clip that animates it.
struct Animation::Binding {
    std::string key;         // target path and property, for sharing
    std::string targetPath;  // relative to the component's object; "" is the object itself
    PropKind kind = PropKind::Position;
    std::string className, fieldName, fieldType;
    int dim = 3;
    // Object and component are held through Ref and fetched again at each use, since either may be
    // gone by the time a clip is sampled; reading then fails and writing does nothing.
    Ref<GameObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    // The value the property had before animation took hold of it. writePose mixes it in while the
    // clips' weights add up to less than 1, which is what makes a fade start from the object's own
    // pose.
    float base[4] = {0, 0, 0, 0};
    Quat baseRotation{1, 0, 0, 0};
    // Compared with the sample counter less one. The start value -2 matches no earlier sampling,
    // so the first write to a new binding takes a fresh base.
    long lastSample = -2;  // the sampling that last wrote it

    // Returns the cached component, or looks it up by class name on the object when the cached one
    // is gone, so a replaced component is picked up again. The field description is refreshed in
    // the same step; read and write must therefore call this before they use field.
    Component* resolveComponent() {
        if (Component* c = component.get()) return c;
        GameObject* o = object.get();
        if (!o) return nullptr;
        Component* c = o->getComponent(className);
        component.reset(c);
        if (c && kind == PropKind::Field) field = c->classInfo().field(fieldName);
        return c;
    }

    // Reads the current value into v[0 .. dim).
    bool read(float* v) {
        GameObject* o = object.get();
        if (!o) return false;
        Transform& t = o->transform();
        switch (kind) {
            case PropKind::Position: {
                Vec3 p = t.localPosition();
                v[0] = p.x, v[1] = p.y, v[2] = p.z;
                return true;
            }
            case PropKind::Scale: {
                Vec3 s = t.localScale();
                v[0] = s.x, v[1] = s.y, v[2] = s.z;
                return true;
            }
            case PropKind::Rotation: {
                Quat q = t.localRotation();
                // Components are laid out x, y, z, w here and in the curves, while the Quat
                // constructor takes w first. Code that converts between the two has to reorder
                // them, as write does.
                v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
                return true;
            }
            case PropKind::Active:
                v[0] = o->activeSelf() ? 1.0f : 0.0f;
                return true;
            case PropKind::Enabled: {
                Component* c = resolveComponent();
                if (!c) return false;
                v[0] = c->enabled() ? 1.0f : 0.0f;
                return true;
            }
            case PropKind::Field: {
                Component* c = resolveComponent();
                if (!c || !field) return false;
                // Fields are read through their JSON form, so one path serves flags, numbers,
                // vectors and colours. An array shorter than dim leaves the remaining entries of v
                // as the caller set them.
                json j = field->write(*c);
                if (j.is_boolean()) {
                    v[0] = j.get<bool>() ? 1.0f : 0.0f;
                } else if (j.is_number()) {
                    v[0] = j.get<float>();
                } else if (j.is_array()) {
                    for (int i = 0; i < dim && i < static_cast<int>(j.size()); ++i)
                        v[i] = j[i].is_number() ? j[i].get<float>() : 0.0f;
                } else {
                    return false;
                }
                return true;
            }
        }
        return false;
    }

    // Writes v[0 .. dim) when it differs from the current value. Returns an error text or "".
    std::string write(const float* v) {
        GameObject* o = object.get();
        if (!o) return "";
        Transform& t = o->transform();
        switch (kind) {
            case PropKind::Position: {
                Vec3 p{v[0], v[1], v[2]};
                if (p != t.localPosition()) t.setLocalPosition(p);
                return "";
            }
            case PropKind::Scale: {
                Vec3 s{v[0], v[1], v[2]};
                if (s != t.localScale()) t.setLocalScale(s);
                return "";
            }
            case PropKind::Rotation: {
                Quat q(v[3], v[0], v[1], v[2]);
                Quat cur = t.localRotation();
                // q and -q are the same rotation, so the size of the dot product is compared with
                // 1, not its sign. An unchanged rotation then causes no setter call.
                if (std::abs(std::abs(glm::dot(q, cur)) - 1.0f) > 1e-7f) t.setLocalRotation(q);
                return "";
            }
            case PropKind::Active:
                // Blending can give fractions, so half is the limit: a key of 1 at weight 0.4 over
                // a base of 0 gives 0.4 and the object is inactive, while weight 0.6 makes it
                // active.
                o->setActive(v[0] >= 0.5f);
                return "";
            case PropKind::Enabled:
                if (Component* c = resolveComponent()) c->setEnabled(v[0] >= 0.5f);
                return "";
            case PropKind::Field: {
                Component* c = resolveComponent();
                if (!c || !field) return "";
                float cur[4] = {0, 0, 0, 0};
                // An equal value is not sent through the field reader again. If the current value
                // cannot be read, the write is tried anyway.
                if (read(cur) && std::equal(cur, cur + dim, v)) return "";
                json j;
                // The JSON value must have the kind the field expects, so blended floats are
                // converted back first: 0.7 becomes true for a flag and 2.6 becomes 3 for an int.
                if (fieldType == "bool")
                    j = v[0] >= 0.5f;
                else if (fieldType == "int")
                    j = static_cast<int>(std::lround(v[0]));
                else if (fieldType == "float")
                    j = v[0];
                else
                    j = json(std::vector<float>(v, v + dim));
                // Only numbers, flags, vectors and colours reach this point, so the object,
                // template and asset lookups of the reader are stubs. An error is kept as text and
                // returned, and writePose passes it to reportOnce.
                struct Reader : FieldReader {
                    std::string err;
                    void error(const std::string& m) override { err = m; }
                    void resolveObject(const std::string&, std::function<void(GameObject*)>) override {}
                    bool templateExists(const std::string&) override { return false; }
                    bool assetExists(const std::string&, const std::string&) override { return false; }
                } reader;
                field->read(*c, j, reader);
                return reader.err;
            }
        }
        return "";
    }
};

// ---- Curves -------------------------------------------------------------------------------------

namespace {

// Index of the key at or before t (times rising); -1 before the first.
int keyBefore(const std::vector<float>& times, float t) {
    // upper_bound finds the first key later than t, so of several keys at one time the last is
    // chosen: times 0, 1, 1, 2 with t = 1 give index 2. The key after the result is therefore
    // strictly later than t, which keeps the key spacing used as a divisor in sampling above zero.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return static_cast<int>(it - times.begin()) - 1;
}

// The slope at an inner key is the difference of its two neighbours over the time between them:
// values 0, 4, 6 at seconds 0, 1, 2 give the middle key (6 - 0) / 2 = 3 per second. The first and
// last keys keep slope 0, so a smooth curve eases in and out. Quaternion keys need no slopes, as
// sampleRotation eases them by itself.
void computeTangents(Curve& c) {
    size_t n = c.times.size();
    c.tangents.assign(c.values.size(), 0.0f);
    if (c.interp != Interp::Smooth || c.quaternion) return;
    for (size_t k = 1; k + 1 < n; ++k) {
        float dt = c.times[k + 1] - c.times[k - 1];
        // Keys may share a time; when both neighbours of a key do, there is no span to divide by
        // and the slope stays 0.
        if (dt <= 0) continue;
        for (int i = 0; i < c.count; ++i)
            c.tangents[k * c.count + i] =
                (c.values[(k + 1) * c.count + i] - c.values[(k - 1) * c.count + i]) / dt;
    }
}

}  // namespace

// Writes count floats to out, so the caller must provide room for that many; an Euler curve needs
// 3. The components land at the start of out, and advance shifts them by first.
void Curve::sample(float t, float* out) const {
    int n = static_cast<int>(times.size());
    int k = keyBefore(times, t);
    // Outside the keys the nearest end value is held, with no extrapolation. A curve with a single
    // key takes this way for any t, so the code below can count on two keys.
    if (k < 0 || k >= n - 1) {
        int at = k < 0 ? 0 : n - 1;
        std::copy_n(values.begin() + at * count, count, out);
        return;
    }
    const float* a = &values[k * count];
    const float* b = &values[(k + 1) * count];
    float h = times[k + 1] - times[k];
    // The fraction of the way from key k to the next. For linear keys 10 at 1 s and 20 at 3 s, t =
    // 1.5 gives s = 0.25 and the value 12.5.
    float s = (t - times[k]) / h;
    switch (interp) {
        case Interp::Step:
            std::copy_n(a, count, out);
            return;
        case Interp::Linear:
            for (int i = 0; i < count; ++i) out[i] = a[i] + (b[i] - a[i]) * s;
            return;
        case Interp::Smooth: {
            float s2 = s * s, s3 = s2 * s;
            // Cubic Hermite weights. The slopes are per second while s runs from 0 to 1, hence the
            // factor h on them below. With both slopes 0, a curve from 0 to 4 is at 0.625 for s =
            // 0.25 and at 2 for s = 0.5.
            float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
            const float* ma = &tangents[k * count];
            const float* mb = &tangents[(k + 1) * count];
            for (int i = 0; i < count; ++i)
                out[i] = h00 * a[i] + h10 * h * ma[i] + h01 * b[i] + h11 * h * mb[i];
            return;
        }
    }
}

Quat Curve::sampleRotation(float t) const {
    // Euler keys are interpolated as angles and converted afterwards, so a curve from 0 to 720
    // degrees really turns twice. Quaternion keys take the shorter way between two orientations
    // and cannot express that.
    if (euler) {
        float e[3];
        sample(t, e);
        return math::euler(Vec3{e[0], e[1], e[2]});
    }
    auto keyQuat = [&](int k) {
        const float* v = &values[k * 4];
        return Quat(v[3], v[0], v[1], v[2]);
    };
    int n = static_cast<int>(times.size());
    int k = keyBefore(times, t);
    if (k < 0) return keyQuat(0);
    if (k >= n - 1) return keyQuat(n - 1);
    if (interp == Interp::Step) return keyQuat(k);
    float s = (t - times[k]) / (times[k + 1] - times[k]);
    // The easing starts and ends each span with no speed: s = 0.25 becomes 0.15625 and 0.5 stays
    // 0.5. Unlike smooth vector curves, the rotation therefore comes to rest at every key.
    if (interp == Interp::Smooth) s = s * s * (3 - 2 * s);
    return glm::normalize(glm::slerp(keyQuat(k), keyQuat(k + 1), s));
}

// ---- Parsing ------------------------------------------------------------------------------------

namespace {

// On an unknown or non-string value w is left alone, so the caller's default stands.
bool parseWrap(const json& j, WrapMode& w) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s == "once")
        w = WrapMode::Once;
    else if (s == "loop")
        w = WrapMode::Loop;
    else if (s == "clamp")
        w = WrapMode::Clamp;
    else
        return false;
    return true;
}

// Looks for the method on the object's components, limited to one class when component is not
// empty. declaredAhead is set when a class examined before a match is marked so; parseClips then
// accepts the event without the method, and advance looks the method up again when the event
// fires.
bool hasMethod(const GameObject& o, const std::string& component, const std::string& method,
               bool& declaredAhead) {
    for (auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        if (!component.empty() && info.name != component) continue;
        if (info.declaredAhead) declaredAhead = true;
        if (info.method(method)) return true;
    }
    return false;
}

}  // namespace

// Builds clip data from scene definitions; bindings are found or added in `bindings`.
std::vector<std::shared_ptr<AnimationClipData>> Animation::parseClips(
    const json& defs, GameObject& owner, std::vector<std::shared_ptr<Binding>>& bindings,
    std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<AnimationClipData>> out;
    if (defs.is_null()) return out;
    if (!defs.is_object()) {
        problems.push_back("clips: expected an object mapping clip names to clip definitions");
        return out;
    }
    static const std::set<std::string> kClipKeys = {"wrap", "speed", "length", "curves", "events"};
    static const std::set<std::string> kCurveKeys = {"target", "property", "interpolation", "keys"};
    static const std::set<std::string> kEventKeys = {"time", "method", "component", "arg"};

    for (auto& [name, def] : defs.items()) {
        std::string where = "clip \"" + name + "\"";
        // Errors are collected and parsing goes on, so one pass reports as many as it can.
        // Comparing the list's size with this number at the end tells whether this clip added any.
        size_t before = problems.size();
        auto problem = [&](const std::string& m) { problems.push_back(where + ": " + m); };
        if (!def.is_object()) {
            problem("expected an object with \"curves\" and \"events\"");
            continue;
        }
        for (auto& [k, v] : def.items())
            if (!kClipKeys.count(k)) problem("unknown key \"" + k + "\"");
        auto clip = std::make_shared<AnimationClipData>();
        clip->name = name;
        if (def.contains("wrap") && !parseWrap(def["wrap"], clip->wrap))
            problem("\"wrap\" must be \"once\", \"loop\" or \"clamp\"");
        if (def.contains("speed")) {
            if (def["speed"].is_number())
                clip->speed = def["speed"].get<float>();
            else
                problem("\"speed\" must be a number");
        }
        bool explicitLength = false;
        if (def.contains("length")) {
            if (def["length"].is_number() && def["length"].get<float>() >= 0) {
                clip->length = def["length"].get<float>();
                explicitLength = true;
            } else {
                problem("\"length\" must be a number of seconds, 0 or more");
            }
        }
        float lastTime = 0;

        // A missing list counts as an empty one, so a clip may have only events or only curves. A
        // value of the wrong type is reported once and the loop below does not run.
        const json& curves = def.contains("curves") ? def["curves"] : json::array();
        if (!curves.is_array()) problem("\"curves\" must be a list");
        for (size_t ci = 0; curves.is_array() && ci < curves.size(); ++ci) {
            const json& cj = curves[ci];
            std::string cwhere = "curve " + std::to_string(ci + 1);
            auto cproblem = [&](const std::string& m) { problem(cwhere + ": " + m); };
            if (!cj.is_object()) {
                cproblem("expected an object with \"property\" and \"keys\"");
                continue;
            }
            for (auto& [k, v] : cj.items())
                if (!kCurveKeys.count(k)) cproblem("unknown key \"" + k + "\"");
            std::string target;
            if (cj.contains("target")) {
                if (cj["target"].is_string())
                    target = cj["target"].get<std::string>();
                else
                    cproblem("\"target\" must be a child path");
            }
            // "." and an empty target both mean the owner. Making them equal here also gives them
            // the same binding key.
            if (target == ".") target.clear();
            if (!cj.contains("property") || !cj["property"].is_string()) {
                cproblem("needs a \"property\"");
                continue;
            }
            std::string prop = cj["property"].get<std::string>();
            // cproblem reads cwhere by reference, so messages from here on name the target and
            // property as well as the curve's number.
            cwhere += " (" + (target.empty() ? std::string() : target + " ") + prop + ")";

            GameObject* object = &owner;
            if (!target.empty()) {
                Transform* t = owner.transform().find(target);
                if (!t) {
                    cproblem("no child \"" + target + "\"");
                    continue;
                }
                object = &t->gameObject();
            }

            // Property: a transform channel, "active", or "Class.field", each with an optional part.
            Curve curve;
            auto b = std::make_shared<Animation::Binding>();
            b->targetPath = target;
            // A one-letter suffix is a part when what stays is a transform channel or Class.field.
            std::string channel = prop;
            char partLetter = 0;
            // "position.x" gives channel "position" and part x, and "Light.color.r" gives
            // "Light.color" and part r. "Foo.x" stays whole, because its stem "Foo" is neither a
            // channel nor contains a dot, so x is taken as a field of Foo.
            if (prop.size() > 2 && prop[prop.size() - 2] == '.') {
                std::string stem = prop.substr(0, prop.size() - 2);
                static const std::set<std::string> kChannels = {"position", "scale", "rotation", "quaternion",
                                                                "active"};
                if (kChannels.count(stem) || stem.find('.') != std::string::npos) {
                    partLetter = prop.back();
                    channel = stem;
                }
            }
            int part = -1;
            std::string bindKey = channel;
            size_t dot = channel.find('.');
            if (dot == std::string::npos) {
                if (channel == "position")
                    b->kind = PropKind::Position, b->dim = 3;
                else if (channel == "scale")
                    b->kind = PropKind::Scale, b->dim = 3;
                else if (channel == "rotation")
                    b->kind = PropKind::Rotation, b->dim = 4, curve.euler = true;
                else if (channel == "quaternion")
                    b->kind = PropKind::Rotation, b->dim = 4, curve.quaternion = true;
                else if (channel == "active")
                    b->kind = PropKind::Active, b->dim = 1;
                else {
                    cproblem(
                        "unknown property: use position, rotation, quaternion, scale, active or Class.field");
                    continue;
                }
                if (partLetter) {
                    if (b->kind == PropKind::Rotation) {
                        cproblem("rotation keys need all three angles (or a quaternion)");
                        continue;
                    }
                    // Only position and scale have parts. The letter w yields index 3 and is
                    // turned down by the test for more than 2, and "active.x" fails because its
                    // dim is 1.
                    part = b->dim == 3 ? componentIndex(partLetter, false) : -1;
                    if (part < 0 || part > 2) {
                        cproblem("unknown property \"" + prop + "\"");
                        continue;
                    }
                }
                // Euler and quaternion curves of one object must share a binding; otherwise two
                // clips using different forms would overwrite each other's rotation instead of
                // blending.
                if (channel == "quaternion") bindKey = "rotation";
            } else {
                b->className = channel.substr(0, dot);
                std::string fieldName = channel.substr(dot + 1);
                const ClassInfo* info = ClassRegistry::instance().find(b->className);
                if (!info) {
                    cproblem("no component class \"" + b->className + "\"");
                    continue;
                }
                const FieldInfo* f = info->field(fieldName);
                // A registered field called "enabled" wins; only when the class has none does the
                // name mean the component's own switch.
                if (!f && fieldName == "enabled" && !partLetter) {
                    b->kind = PropKind::Enabled;
                    b->dim = 1;
                } else if (!f) {
                    cproblem(b->className + " has no field \"" + fieldName + "\"");
                    continue;
                } else {
                    b->kind = PropKind::Field;
                    b->fieldName = fieldName;
                    b->fieldType = f->type;
                    if (!fieldTypeDim(f->type, b->dim)) {
                        cproblem(channel + " is a " + f->type +
                                 " field; only numbers, flags, vectors and colours can be animated");
                        continue;
                    }
                    if (partLetter) {
                        part = b->dim > 1 ? componentIndex(partLetter, f->type == "color") : -1;
                        if (part < 0 || part >= b->dim) {
                            cproblem(channel + " has no part \"" + std::string(1, partLetter) + "\"");
                            continue;
                        }
                    }
                }
                // Checked at parse time so that the mistake is reported with the curve. The
                // binding still finds the component itself when it is first used.
                if (!object->getComponent(b->className)) {
                    cproblem("the target has no " + b->className);
                    continue;
                }
            }
            // The part letter is not in the key, so "position.x" in one clip and "position.y" in
            // another use one binding, and their components are written together in one pass.
            b->key = target + "|" + bindKey;
            b->object.reset(object);

            // Keys.
            curve.first = part >= 0 ? part : 0;
            // A curve on one part has one number per key and first says where it goes:
            // "position.y" has first 1 and count 1, while a whole position has first 0 and count
            // 3.
            curve.count = part >= 0 ? 1 : (curve.euler ? 3 : b->dim);
            if (cj.contains("interpolation")) {
                std::string ip =
                    cj["interpolation"].is_string() ? cj["interpolation"].get<std::string>() : "";
                if (ip == "linear")
                    curve.interp = Interp::Linear;
                else if (ip == "step")
                    curve.interp = Interp::Step;
                else if (ip == "smooth")
                    curve.interp = Interp::Smooth;
                else
                    cproblem("\"interpolation\" must be \"linear\", \"step\" or \"smooth\"");
            }
            // On/off values have nothing between them, so they switch at their keys whatever
            // interpolation the definition asks for.
            if (b->kind == PropKind::Active || b->kind == PropKind::Enabled) curve.interp = Interp::Step;
            if (b->kind == PropKind::Field && (b->fieldType == "bool")) curve.interp = Interp::Step;
            if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
                cproblem("needs a list of \"keys\", each [time, value]");
                continue;
            }
            bool colourKeys = b->kind == PropKind::Field && b->fieldType == "color" && part < 0;
            std::string valueText =
                curve.count == 1 ? "a number" : "a list of " + std::to_string(curve.count) + " numbers";
            if (colourKeys) valueText = "a list of 3 or 4 numbers";
            const json& keys = cj["keys"];
            bool keysOk = true;
            for (size_t ki = 0; ki < keys.size(); ++ki) {
                const json& k = keys[ki];
                std::string kwhere = "key " + std::to_string(ki + 1) + ": ";
                if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                    cproblem(kwhere + "expected [time, value]");
                    keysOk = false;
                    break;
                }
                float t = k[0].get<float>();
                if (t < 0 || !std::isfinite(t)) {
                    cproblem(kwhere + "the time must be 0 or more");
                    keysOk = false;
                    break;
                }
                // Equal times are allowed and make a jump: keys [1, 0] and [1, 5] hold 5 from
                // second 1 on. Falling times are refused, since keyBefore does a binary search.
                if (!curve.times.empty() && t < curve.times.back()) {
                    cproblem(kwhere + "times must not go down");
                    keysOk = false;
                    break;
                }
                const json& v = k[1];
                // The fourth entry starts at 1 so that a colour key with three numbers is opaque:
                // [1, 0, 0] is stored as 1, 0, 0, 1.
                float vals[4] = {0, 0, 0, 1};
                bool ok = false;
                if (curve.count == 1) {
                    ok = v.is_number() || v.is_boolean();
                    if (ok) vals[0] = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
                } else if (v.is_array() &&
                           (v.size() == static_cast<size_t>(curve.count) || (colourKeys && v.size() == 3))) {
                    ok = std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); });
                    for (size_t i = 0; ok && i < v.size(); ++i) vals[i] = v[i].get<float>();
                }
                if (!ok) {
                    cproblem(kwhere + "the value must be " + valueText);
                    keysOk = false;
                    break;
                }
                if (curve.quaternion) {
                    float len = std::sqrt(vals[0] * vals[0] + vals[1] * vals[1] + vals[2] * vals[2] +
                                          vals[3] * vals[3]);
                    if (len < 1e-6f) {
                        cproblem(kwhere + "a quaternion key must not be zero");
                        keysOk = false;
                        break;
                    }
                    // Unit length is needed for the slerp in sampleRotation and for weighted sums
                    // in which each clip counts by its weight alone.
                    for (float& x : vals) x /= len;
                }
                curve.times.push_back(t);
                curve.values.insert(curve.values.end(), vals, vals + curve.count);
            }
            if (!keysOk) continue;
            computeTangents(curve);
            lastTime = std::max(lastTime, curve.times.back());

            // Curves refer to bindings by index, the same index advance uses for its accumulators,
            // so entries must not be removed or reordered while clips use the list. Bindings that
            // a rejected clip added stay there; no sample reaches them and writePose skips them.
            auto found =
                std::find_if(bindings.begin(), bindings.end(),
                             [&](const std::shared_ptr<Animation::Binding>& x) { return x->key == b->key; });
            if (found == bindings.end()) {
                bindings.push_back(b);
                curve.binding = static_cast<int>(bindings.size()) - 1;
            } else {
                curve.binding = static_cast<int>(found - bindings.begin());
            }
            clip->curves.push_back(std::move(curve));
        }

        const json& events = def.contains("events") ? def["events"] : json::array();
        if (!events.is_array()) problem("\"events\" must be a list");
        for (size_t ei = 0; events.is_array() && ei < events.size(); ++ei) {
            const json& ej = events[ei];
            std::string ewhere = "event " + std::to_string(ei + 1) + ": ";
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() ||
                !ej.contains("method") || !ej["method"].is_string()) {
                problem(ewhere + "expected {\"time\": seconds, \"method\": name}");
                continue;
            }
            for (auto& [k, v] : ej.items())
                if (!kEventKeys.count(k)) problem(ewhere + "unknown key \"" + k + "\"");
            ClipEvent e;
            e.time = ej["time"].get<float>();
            e.method = ej["method"].get<std::string>();
            if (ej.contains("component")) {
                if (ej["component"].is_string())
                    e.component = ej["component"].get<std::string>();
                else
                    problem(ewhere + "\"component\" must be a class name");
            }
            e.arg = ej.value("arg", json(nullptr));
            // The upper limit is tested only against a length given in the definition. Without
            // one, a late event makes the clip longer: curves ending at 1 s and an event at 1.5 s
            // give a length of 1.5.
            if (e.time < 0 || (explicitLength && e.time > clip->length)) {
                problem(ewhere + "the time must lie within the clip");
                continue;
            }
            bool ahead = false;
            // Events are calls on the owner's components, even if the clip's curves move children.
            if (!hasMethod(owner, e.component, e.method, ahead) && !ahead) {
                problem(ewhere + "no " + (e.component.empty() ? "component" : e.component) +
                        " on the object has a method \"" + e.method + "\"");
                continue;
            }
            lastTime = std::max(lastTime, e.time);
            clip->events.push_back(std::move(e));
        }
        // The stable sort keeps events with equal times in the order of the definition, which is
        // the order they fire in when the clip runs forwards.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        if (!explicitLength) clip->length = lastTime;
        // One problem drops the whole clip, not just the curve or event at fault, so a clip never
        // plays half of what was defined. The other clips are unaffected.
        if (problems.size() == before) out.push_back(std::move(clip));
    }
    return out;
}

// ---- AnimationState -----------------------------------------------------------------------------

const std::string& AnimationState::name() const {
    return clip_->name;
}
float AnimationState::length() const {
    return clip_->length;
}

// Looping wraps both ways: with length 2, time 5.5 becomes 1.5 and -0.5 becomes 1.5 as well, while
// exactly 2 becomes 0. The other modes clamp to the ends, so 5.5 becomes 2. A clip without length
// is always at 0.
static float placeInClip(float t, float length, WrapMode wrap) {
    if (length <= 0) return 0;
    if (wrap == WrapMode::Loop) {
        float r = std::fmod(t, length);
        return r < 0 ? r + length : r;
    }
    return std::clamp(t, 0.0f, length);
}

void AnimationState::setTime(float seconds) {
    time_ = placeInClip(seconds, clip_->length, wrapMode);
    // The first advance after a start sets the clip to its beginning. This flag tells it to keep a
    // time chosen before that; once the clip is running, the new time simply stands. Stopping the
    // clip clears the flag.
    if (!playing_ || startPending_) timeChosen_ = true;
}

float AnimationState::normalizedTime() const {
    return clip_->length > 0 ? time_ / clip_->length : 0;
}
void AnimationState::setNormalizedTime(float t) {
    setTime(t * clip_->length);
}

// ---- Animation ----------------------------------------------------------------------------------
MORGLA_REGISTER(Animation)

void Animation::parse(const json& definitions, std::vector<std::string>& problems) {
    // Everything is dropped before parsing: the new curves index the new binding list, and the
    // playing count must match the new, idle states. Pointers and references to an AnimationState
    // taken earlier are invalid after this.
    states_.clear();
    playingCount_ = 0;
    bindings_.clear();
    for (auto& c : parseClips(withModelClips(definitions, problems), gameObject(), bindings_, problems)) {
        auto s = std::make_unique<AnimationState>();
        s->clip_ = c;
        // Speed and wrap mode are copied into the state, so changing them there leaves the parsed
        // clip as it was.
        s->speed = c->speed;
        s->wrapMode = c->wrap;
        states_.push_back(std::move(s));
    }
}

void Animation::check(std::vector<std::string>& problems) const {
    // Parsing into a scratch list reports the same problems as loading does and leaves the live
    // bindings and running clips untouched.
    std::vector<std::shared_ptr<Binding>> scratch;
    auto parsed = parseClips(withModelClips(clips, problems), gameObject(), scratch, problems);
    if (!clip.empty() && !clips.contains(clip))
        problems.push_back("the default clip \"" + clip + "\" is not defined");
}

void Animation::onLoaded() {
    std::vector<std::string> problems;
    parse(clips, problems);
    for (auto& p : problems)
        std::cerr << "morgla: Animation on \"" << gameObject().path() << "\": " << p << "\n";
}

std::vector<std::string> Animation::setClips(const json& definitions) {
    clips = definitions;
    std::vector<std::string> problems;
    parse(clips, problems);
    for (auto& p : problems) reportOnce("setClips", p);
    return problems;
}

void Animation::reportOnce(const std::string& what, const std::string& message) const {
    // Sampling can fail in the same way every frame, so each pair of operation and message is
    // reported once in the life of this component.
    std::string key = what + "\n" + message;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    if (Engine::exists())
        Engine::current().reportFailure(this, what.c_str(), message);
    else
        std::cerr << "morgla: Animation: " << what << ": " << message << "\n";
}

AnimationState* Animation::state(const std::string& name) {
    for (auto& s : states_)
        if (s->clip_->name == name) return s.get();
    return nullptr;
}
const AnimationState* Animation::state(const std::string& name) const {
    return const_cast<Animation*>(this)->state(name);
}

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = state(name)) return *s;
    throw NullReferenceError("no clip named \"" + name + "\" in the Animation on \"" + gameObject().path() +
                             "\"");
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> out;
    for (auto& s : states_) out.push_back(s->clip_->name);
    return out;
}

bool Animation::play(const std::string& name) {
    AnimationState* s = state(name);
    if (!s) {
        reportOnce("play", "no clip named \"" + name + "\"");
        return false;
    }
    // All other clips stop at once, without a fade; crossFade is the gradual form.
    for (auto& o : states_)
        if (o.get() != s && o->playing_) stop(o->clip_->name);
    // A clip that is already playing goes on from where it is. To restart it, stop it first. In
    // either case any fade is cut short and the weight is set to full.
    if (!s->playing_) {
        s->playing_ = true;
        ++playingCount_;
        s->startPending_ = true;
    }
    s->weight_ = 1;
    s->targetWeight_ = 1;
    s->fadeRate_ = 0;
    return true;
}

bool Animation::play() {
    if (clip.empty()) {
        reportOnce("play", "no default clip");
        return false;
    }
    return play(clip);
}

bool Animation::crossFade(const std::string& name, float seconds) {
    // No fade time means a direct switch, which also keeps the division below away from zero.
    if (seconds <= 0) return play(name);
    AnimationState* s = state(name);
    if (!s) {
        reportOnce("crossFade", "no clip named \"" + name + "\"");
        return false;
    }
    float rate = 1.0f / seconds;
    if (!s->playing_) {
        s->playing_ = true;
        ++playingCount_;
        s->startPending_ = true;
        s->weight_ = 0;
    }
    s->targetWeight_ = 1;
    // A clip that is already fading out turns round from its present weight. With a rate of 2 for
    // a half-second fade, one at 0.4 needs 0.3 s to be full again.
    s->fadeRate_ = s->weight_ < 1 ? rate : 0;
    for (auto& o : states_) {
        if (o.get() == s || !o->playing_) continue;
        // Other clips fade at the same rate, so a fully weighted one falls as the new one rises,
        // for example 0.8 against 0.2, and the sum stays 1. advance stops them when they reach 0.
        o->targetWeight_ = 0;
        o->fadeRate_ = rate;
    }
    return true;
}

void Animation::stop(const std::string& name) {
    AnimationState* s = state(name);
    if (!s) return;
    // The count must equal the number of states that are playing, so it drops only if this one
    // was. Stopping an idle clip still rewinds it and forgets a chosen time. The object keeps its
    // last pose, as nothing is written back.
    if (s->playing_) --playingCount_;
    s->playing_ = false;
    s->startPending_ = false;
    s->timeChosen_ = false;
    s->time_ = 0;
    s->weight_ = 0;
    s->targetWeight_ = 0;
    s->fadeRate_ = 0;
}

void Animation::stop() {
    for (auto& s : states_) stop(s->clip_->name);
}

bool Animation::isPlaying(std::string_view name) const {
    if (playingCount_ == 0) return false;
    for (auto& s : states_)
        if (s->clip_->name == name) return s->playing_;
    return false;
}

bool Animation::isPlaying() const {
    return playingCount_ > 0;
}

void Animation::onActivated() {
    if (auto* sys = Engine::current().system<AnimationSystem>()) sys->add(this);
    // A clip still playing from before deactivation carries on, because onDeactivated leaves its
    // state alone. Testing that the default clip exists first avoids a second report after parsing
    // has rejected it.
    if (playAutomatically && !clip.empty() && state(clip) && !isPlaying(clip)) play(clip);
}

void Animation::onDeactivated() {
    if (auto* sys = Engine::current().system<AnimationSystem>()) sys->remove(this);
}

// ---- Sampling -----------------------------------------------------------------------------------

struct Animation::Sampled {
    // Sums and weights are kept per component, because clips may drive different parts: one may
    // animate x alone while another drives the whole position.
    float sum[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
    Quat rotation{0, 0, 0, 0};
    float rotationWeight = 0;
    bool any = false;
};

namespace {

struct Fired {
    const ClipEvent* event;
};

// Moves a clip's time by `d` seconds and collects the events passed on the way. Returns true when
// a clip that plays once has reached its end.
bool moveTime(AnimationState& s, const AnimationClipData& clip, float& time, float d,
              std::vector<Fired>& fired) {
    const float L = clip.length;
    const float t0 = time;
    if (d == 0) return false;
    // With no length there is nothing to run through: a clip that plays once ends at its first
    // move, while the other modes stay at time 0.
    if (L <= 0) return s.wrapMode == WrapMode::Once;
    if (s.wrapMode != WrapMode::Loop) {
        float t1 = t0 + d;
        bool reached = false;
        if (d > 0) {
            if (t1 >= L) t1 = L, reached = true;
            // The start is excluded and the end included, so an event on the border of two frames
            // fires once: moving 0.4 to 0.5 fires an event at 0.5, and moving on to 0.6 does not.
            // Backwards the borders swap. A clamped clip resting at its end fires nothing more for
            // the same reason.
            for (auto& e : clip.events)
                if (e.time > t0 && e.time <= t1) fired.push_back({&e});
        } else {
            if (t1 <= 0) t1 = 0, reached = true;
            for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it)
                if (it->time >= t1 && it->time < t0) fired.push_back({&*it});
        }
        time = t1;
        // Clamp mode is never reported as ended: the clip stays in play and holds its last pose
        // until it is stopped.
        return reached && s.wrapMode == WrapMode::Once;
    }
    // Looping: events are points on an unrolled line, one copy per cycle.
    auto at = [L](const ClipEvent& e) { return e.time >= L ? 0.0f : e.time; };
    float end = t0 + d;
    std::vector<const ClipEvent*> order;
    for (auto& e : clip.events) order.push_back(&e);
    // An event at the clip's end counts as one at 0, because a looping clip never rests at its
    // length. The order must be rebuilt with that in mind, or such an event would fire last in its
    // cycle instead of first.
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return at(*a) < at(*b); });
    if (d > 0) {
        // With length 1, moving from 0.9 by 0.3 ends at 1.2, which gives cycles 0 and 1. An event
        // at 0.95 fires in cycle 0, then one at 0 fires as 1.0 and one at 0.1 as 1.1; the new time
        // is 0.2. After a very long step only the latest cycles are looked at.
        int cycles = static_cast<int>(std::floor(end / L));
        for (int c = std::max(0, cycles - kMaxLoopsPerFrame); c <= cycles; ++c) {
            for (auto* e : order) {
                float p = at(*e) + c * L;
                if (p > t0 && p <= end) fired.push_back({e});
            }
        }
    } else {
        int low = static_cast<int>(std::floor(end / L));
        for (int c = 0; c >= std::max(low, -kMaxLoopsPerFrame); --c) {
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                const ClipEvent* e = *it;
                float p = at(*e) + c * L;
                if (p >= end && p < t0) fired.push_back({e});
            }
        }
    }
    time = placeInClip(end, L, WrapMode::Loop);
    return false;
}

}  // namespace

void Animation::advance(float dt) {
    ++sampleCount_;  // counts idle frames too: a property untouched for a frame takes a new base
    if (playingCount_ == 0) return;
    // One buffer for every sampling (a figure's bones make it some kilobytes): only the pose
    // writing reads it, before any event handler runs.
    static std::vector<Sampled> acc;
    // Emptied for each sampling, since the buffer is shared between Animations and may hold
    // another one's sums and size.
    acc.assign(bindings_.size(), Sampled{});
    std::vector<Fired> fired;
    std::vector<AnimationState*> ended;

    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.playing_) continue;
        const AnimationClipData& c = *s.clip_;
        // Fading comes before sampling, so a clip that reaches zero this frame stops without
        // touching the pose. A new crossFade clip already has some weight in its first frame: 0.2
        // with a half-second fade and a step of 0.1 s.
        if (s.fadeRate_ > 0) {
            s.weight_ = math::moveTowards(s.weight_, s.targetWeight_, s.fadeRate_ * dt);
            if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0;
            if (s.weight_ <= 0 && s.targetWeight_ <= 0) {
                stop(c.name);
                continue;
            }
        }
        // The first frame shows the start position itself and time moves from the next one on.
        // moveTime leaves out its starting point, so events lying exactly there have to be
        // collected here. A clip running backwards starts at its end.
        if (s.startPending_) {
            s.startPending_ = false;
            if (!s.timeChosen_) s.time_ = s.speed < 0 ? c.length : 0;
            s.timeChosen_ = false;
            // Events right at the start point fire now, in the order of play.
            bool loop = s.wrapMode == WrapMode::Loop;
            float here = (loop && s.time_ >= c.length) ? 0 : s.time_;
            size_t n = c.events.size();
            for (size_t i = 0; i < n; ++i) {
                const ClipEvent& e = c.events[s.speed < 0 ? n - 1 - i : i];
                float at = (loop && e.time >= c.length) ? 0 : e.time;
                if (std::abs(at - here) < 1e-6f) fired.push_back({&e});
            }
        } else if (moveTime(s, c, s.time_, s.speed * dt, fired)) {
            // Stopping waits until the pose is written, so the last key is still sampled and
            // shown; stopping here would reset the time to 0 first.
            ended.push_back(&s);
        }
        // A clip with no weight, or with posed off, still moves its time and fires its events;
        // only its curves are left out.
        if (s.weight_ <= 0 || !s.posed) continue;
        for (const Curve& cv : c.curves) {
            Sampled& a = acc[cv.binding];
            a.any = true;
            if (cv.euler || cv.quaternion) {
                Quat q = cv.sampleRotation(s.time_);
                // q and -q are the same rotation, but their sum cancels out. Turning the new
                // sample to the side of the sum so far keeps the blend on the shorter way.
                if (a.rotationWeight > 0 && glm::dot(a.rotation, q) < 0) q = -q;
                a.rotation = a.rotationWeight > 0 ? a.rotation + q * s.weight_ : q * s.weight_;
                a.rotationWeight += s.weight_;
                continue;
            }
            float v[4];
            cv.sample(s.time_, v);
            for (int i = 0; i < cv.count; ++i) {
                a.sum[cv.first + i] += v[i] * s.weight_;
                a.weight[cv.first + i] += s.weight_;
            }
        }
    }

    writePose(acc);
    for (AnimationState* s : ended) stop(s->clip_->name);

    // Events last, so that a handler sees the frame's pose and may play or stop clips.
    for (auto& f : fired) {
        // Tested before each event, so a handler that disables this component or deactivates its
        // object silences the rest of the frame's events.
        if (!isActiveAndEnabled()) break;
        const ClipEvent& e = *f.event;
        // Receivers are gathered first, because a handler may add or remove components, which
        // would upset a loop over the live list. Each Ref is checked again just before its call.
        std::vector<Ref<Component>> receivers;
        for (auto& c : gameObject().components()) {
            if (!e.component.empty() && c->className() != e.component) continue;
            if (c->classInfo().method(e.method)) receivers.emplace_back(c.get());
        }
        if (receivers.empty()) reportOnce("event", "no component has a method \"" + e.method + "\"");
        for (auto& r : receivers)
            if (Component* c = r.get()) invoke(*c, e.method, e.arg);
    }
}

void Animation::writePose(const std::vector<Sampled>& acc) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Sampled& a = acc[i];
        Binding& b = *bindings_[i];
        if (!a.any) continue;
        // If the previous sampling did not write this property, its present value is the object's
        // own and becomes the base. Otherwise the present value is the animation's result, and
        // using it as base would make a fade feed on itself.
        bool fresh = b.lastSample != sampleCount_ - 1;
        b.lastSample = sampleCount_;
        float cur[4] = {0, 0, 0, 1};
        if (!b.read(cur)) continue;
        if (fresh) {
            std::copy_n(cur, 4, b.base);
            b.baseRotation = Quat(cur[3], cur[0], cur[1], cur[2]);
        }
        float out[4];
        // Components that no clip drives keep their present value: a curve on "position.x" leaves
        // y and z to whatever else moves the object.
        std::copy_n(cur, 4, out);
        if (b.kind == PropKind::Rotation) {
            if (a.rotationWeight <= 0) continue;
            Quat q = a.rotation;
            // The missing weight is filled with the base rotation, flipped to the same side first.
            // Weighted sums of quaternions are not of unit length, so the result is normalised in
            // every case.
            if (a.rotationWeight < kFull) {
                Quat base = b.baseRotation;
                if (glm::dot(q, base) < 0) base = -base;
                q = q + base * (1 - a.rotationWeight);
            }
            q = glm::normalize(q);
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        } else {
            bool anyPart = false;
            for (int k = 0; k < b.dim; ++k) {
                float w = a.weight[k];
                if (w <= 0) continue;
                anyPart = true;
                // Full weight gives the weighted mean: 2 and 4, both at weight 1, give 6 / 2 = 3.
                // Below that the base fills the gap: a sample of 8 at weight 0.25 over a base of 4
                // gives 2 + 0.75 * 4 = 5.
                out[k] = w >= kFull ? a.sum[k] / w : a.sum[k] + (1 - w) * b.base[k];
            }
            if (!anyPart) continue;
        }
        std::string err = b.write(out);
        if (!err.empty()) reportOnce("sample", b.className + "." + b.fieldName + ": " + err);
    }
}

// ---- The system ---------------------------------------------------------------------------------

void AnimationSystem::add(Animation* a) {
    // An Animation listed twice would be advanced twice in a frame and play at double speed.
    for (auto& r : active_)
        if (r.get() == a) return;
    active_.emplace_back(a);
}

void AnimationSystem::remove(Animation* a) {
    // Entries whose Animation is gone are cleared out along the way.
    std::erase_if(active_, [a](const Ref<Animation>& r) { return !r || r.get() == a; });
}

void AnimationSystem::animate(float dt) {
    // A copy, since an event a clip fires may add or remove Animations (kept buffer, no allocation).
    std::vector<Ref<Animation>>& now = sampling_;
    now.assign(active_.begin(), active_.end());
    for (auto& r : now) {
        Animation* a = r.get();
        // An earlier handler in this frame may have disabled or removed this one, so its state is
        // tested now and not when the copy was made. Animations added meanwhile wait for the next
        // frame.
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
    now.clear();
    std::erase_if(active_, [](const Ref<Animation>& r) { return !r; });
}

static std::unique_ptr<System> makeAnimationSystem(Engine&) {
    return std::make_unique<AnimationSystem>();
}
MORGLA_REGISTER_SYSTEM(makeAnimationSystem)

}  // namespace morgla
