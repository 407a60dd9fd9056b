// The render components' field tables and checks, the scene render settings, the screen and the
// overlay drawer list. None of this needs a window.
#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>

#include "engine/render_internal.h"

namespace morgla {

// Built on the first call, so code that runs during static initialisation can use it too.
RenderRegistry& RenderRegistry::instance() {
    static RenderRegistry r;
    return r;
}

// The listed kinds' list keeping (render_internal.h).
template class RenderRegistered<MeshRenderer>;
template class RenderRegistered<Light>;
template class RenderRegistered<Camera>;
template class RenderRegistered<ViewRoom>;
template class RenderRegistered<ViewPortal>;
template class RenderRegistered<ParticleEmitter>;

// ---- Shaders and meshes by name -----------------------------------------------------------------

namespace {
// Each name lookup, the list from shaderNames() and the error texts read this table, so a new row
// reaches them all, in this order.
const std::vector<std::pair<std::string, ShaderKind>>& shaderTable() {
    static const std::vector<std::pair<std::string, ShaderKind>> t = {
        {"lit", ShaderKind::Lit},
        {"vertex-lit", ShaderKind::VertexLit},
        {"unlit", ShaderKind::Unlit},
        {"transparent", ShaderKind::Transparent},
        {"transparent vertex-lit", ShaderKind::TransparentVertexLit},
    };
    return t;
}
const std::vector<std::pair<std::string, MeshKind>>& meshTable() {
    static const std::vector<std::pair<std::string, MeshKind>> t = {
        {"box", MeshKind::Box},           {"plane", MeshKind::Plane},     {"sphere", MeshKind::Sphere},
        {"cylinder", MeshKind::Cylinder}, {"capsule", MeshKind::Capsule},
    };
    return t;
}
template <class Table>
std::string namesOf(const Table& t) {
    // Quotes each name and puts a comma before all but the first, so the mesh table gives "box",
    // "plane", "sphere" and so on.
    std::string s;
    for (auto& [n, k] : t) s += (s.empty() ? "\"" : ", \"") + n + "\"";
    return s;
}
}  // namespace

// Matches the whole name, case included. On false `out` is left unwritten, so a caller must test
// the result before using it.
bool shaderKindOf(const std::string& name, ShaderKind& out) {
    for (auto& [n, k] : shaderTable())
        if (n == name) {
            out = k;
            return true;
        }
    return false;
}
bool shaderExists(const std::string& name) {
    ShaderKind k;
    return shaderKindOf(name, k);
}
const std::vector<std::string>& shaderNames() {
    // Filled from the table on the first call and then kept, so the returned reference stays good
    // and cannot disagree with the lookup.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& [n, k] : shaderTable()) v.push_back(n);
        return v;
    }();
    return names;
}
bool meshKindOf(const std::string& name, MeshKind& out) {
    for (auto& [n, k] : meshTable())
        if (n == name) {
            out = k;
            return true;
        }
    return false;
}

// ---- The second material's field ----------------------------------------------------------------

void FieldCodec<MaterialSlot>::read(MaterialSlot& v, const json& j, FieldReader& r) {
    // Anything but an object is reported and leaves `v` as it was.
    if (!j.is_object())
        return r.error("expected {\"color\": ..., \"texture\": ..., \"shader\": ..., \"tiling\": ...}");
    // Only the keys present are written; a missing key keeps the value `v` came in with.
    for (auto& [k, val] : j.items()) {
        if (k == "color") {
            FieldCodec<Color>::read(v.color, val, r);
        } else if (k == "texture") {
            // A null texture clears the slot, which also turns the second pass off, since it draws
            // only while a texture is set.
            if (val.is_null())
                v.texture = {};
            else
                FieldCodec<TextureAsset>::read(v.texture, val, r);
        } else if (k == "shader") {
            // The type test comes first because get<std::string>() throws on other types. A value
            // that is not text ends the whole read, while an unknown name is reported, keeps the
            // old shader and lets the remaining keys be read.
            if (!val.is_string()) return r.error("material2.shader: expected a text");
            if (!shaderExists(val.get<std::string>()))
                r.error("material2.shader: no shader named \"" + val.get<std::string>() + "\" (there are " +
                        namesOf(shaderTable()) + ")");
            else
                v.shader = val.get<std::string>();
        } else if (k == "tiling") {
            FieldCodec<Vec2>::read(v.tiling, val, r);
        } else {
            r.error("material2: unknown key \"" + k + "\"");
        }
    }
}

json FieldCodec<MaterialSlot>::write(const MaterialSlot& v) {
    // Writes all four keys, defaults included, so reading the result back does not depend on what
    // the target held before.
    return {{"color", FieldCodec<Color>::write(v.color)},
            {"texture", FieldCodec<TextureAsset>::write(v.texture)},
            {"shader", v.shader},
            {"tiling", FieldCodec<Vec2>::write(v.tiling)}};
}

// ---- MeshRenderer -------------------------------------------------------------------------------

void MeshRenderer::check(std::vector<std::string>& problems) const {
    MeshKind m;
    // Only the lookup's result matters here; `m` is just a place for the kind. Problems are
    // appended, so a wrong mesh and a wrong shader are both reported in one go.
    if (!meshKindOf(mesh, m))
        problems.push_back("mesh: no mesh named \"" + mesh + "\" (there are " + namesOf(meshTable()) + ")");
    if (!shaderExists(shader))
        problems.push_back("shader: no shader named \"" + shader + "\" (there are " + namesOf(shaderTable()) +
                           ")");
}

void MeshRenderer::setShader(const std::string& name) {
    // Tested before the assignment, so a throw leaves the current shader in place.
    if (!shaderExists(name)) throw std::invalid_argument("no shader named \"" + name + "\"");
    shader = name;
}

MORGLA_REGISTER(MeshRenderer)

// ---- Light --------------------------------------------------------------------------------------

void Light::check(std::vector<std::string>& problems) const {
    if (lightType != "point" && lightType != "spot")
        problems.push_back("lightType: expected \"point\" or \"spot\", not \"" + lightType + "\"");
    // Written as a negation so that NaN is refused as well; `range <= 0` would let it pass.
    if (!(range > 0)) problems.push_back("range: must be more than 0 metres");
    if (intensity < 0) problems.push_back("intensity: must not be negative");
    // The angle matters only to spots: a point light may carry 0 here. Both ends are excluded, so
    // a spot of exactly 180 degrees is refused.
    if (lightType == "spot" && !(spotAngle > 0 && spotAngle < 180))
        problems.push_back("spotAngle: must be between 0 and 180 degrees");
}

MORGLA_REGISTER(Light)

// ---- Rooms and openings -------------------------------------------------------------------------

void ViewRoom::check(std::vector<std::string>& problems) const {
    // All three sides must be positive, as a room is a volume; the negated form also refuses NaN.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        problems.push_back("size: every side must be more than 0 metres");
}

MORGLA_REGISTER(ViewRoom)

bool ViewPortal::isOpen() const {
    // The handle reads as null both when no door was set and once the door is destroyed, so
    // destroying a door opens the view for good.
    GameObject* d = door.get();
    if (!d || !d->activeInHierarchy()) return true;
    // The first enabled gate among the components decides and later ones are not asked. The
    // dynamic_cast crosses from the component to ViewGate, which is a separate base class.
    for (auto& c : d->components())
        if (auto* gate = dynamic_cast<const ViewGate*>(c.get()); gate && c->enabled())
            return gate->letsViewThrough();
    // An active door object with no enabled gate ends here, so disabling a door's gate component
    // shuts the opening rather than freeing it.
    return false;
}
void ViewPortal::check(std::vector<std::string>& problems) const {
    if (size.x < 0 || size.y < 0 || size.z < 0) problems.push_back("size: no side may be negative");
    // Counts the sides above 0: [0, 2.8, 1.4] gives 2 and passes, [0, 2.8, 0] gives 1 and is
    // refused. Three positive sides pass too.
    if (int(size.x > 0) + int(size.y > 0) + int(size.z > 0) < 2)
        problems.push_back("size: an opening needs two sides more than 0 metres");
}

MORGLA_REGISTER(ViewPortal)

// ---- ParticleEmitter ----------------------------------------------------------------------------

void ParticleEmitter::declare(ClassDecl<ParticleEmitter>& d) {
    declareFields(d);
    d.method("play", &ParticleEmitter::play);
    d.method("stop", &ParticleEmitter::stop);
}

void ParticleEmitter::check(std::vector<std::string>& problems) const {
    if (kind != "steam" && kind != "spray" && kind != "dust" && kind != "sparks")
        problems.push_back("kind: expected \"steam\", \"spray\", \"dust\" or \"sparks\", not \"" + kind +
                           "\"");
    // A rate of 0 is allowed, unlike a lifetime or size of 0.
    if (rate < 0) problems.push_back("rate: must not be negative");
    if (!(lifetime > 0)) problems.push_back("lifetime: must be more than 0 seconds");
    if (!(size > 0)) problems.push_back("size: must be more than 0 metres");
}

void ParticleEmitter::onDeactivated() {
    // This override replaces the base version, so the base must be called by hand to keep its own
    // handling of the deactivation.
    RenderRegistered::onDeactivated();
    RenderRegistry::clearParticles(*this);
}

MORGLA_REGISTER(ParticleEmitter)

// ---- Scene render settings ----------------------------------------------------------------------
// They live in the running scene's environment ("render"), so that a new scene starts from its
// own file and run-time changes go with the scene they were made in.

namespace {

// Takes three or four numbers; with three, alpha stays 1, so [0.1, 0.1, 0.12] becomes (0.1, 0.1,
// 0.12, 1). `c` is written only after every entry has proved a number, so a failure leaves it
// untouched. Values are not limited to 0 ... 1.
bool readColor(const json& j, Color& c) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// Problems of an "environment.render" object, for the scene file check.
std::vector<std::string> checkRenderEnvironment(const json& r) {
    std::vector<std::string> problems;
    if (!r.is_object()) return {"expected an object"};
    for (auto& [k, v] : r.items()) {
        // Only a target for readColor(); the check needs its result, not the colour.
        Color c;
        if (k == "ambient" || k == "fogColor" || k == "clearColor") {
            if (!readColor(v, c)) problems.push_back(k + ": expected a colour [r, g, b] or [r, g, b, a]");
        } else if (k == "fog") {
            if (!v.is_boolean()) problems.push_back("fog: expected true or false");
        } else if (k == "fogStart" || k == "fogEnd") {
            // is_number() must come first, since get<float>() throws on other types.
            if (!v.is_number() || v.get<float>() < 0)
                problems.push_back(k + ": expected a distance in metres");
        } else {
            problems.push_back("unknown key \"" + k + "\"");
        }
    }
    return problems;
}

// Initialising this constant is what registers the check; its value is not used afterwards.
const bool kRenderEnvironmentChecked = registerEnvironmentCheck("render", checkRenderEnvironment);

// Falls back to one shared empty object when there is no engine, no "render" key or a value that
// is not an object, so callers can search the result without a test. The reference may point into
// the scene's environment: do not keep it across a call to setRenderValue().
const json& renderEnvironment() {
    static const json none = json::object();
    if (!Engine::exists()) return none;
    const json& env = Engine::current().scene().environment();
    auto it = env.find("render");
    return it != env.end() && it->is_object() ? *it : none;
}

// Changes one key by copying the whole environment, editing the copy and handing it back, so the
// other keys survive. Unlike reading, this needs a running engine, as Engine::exists() is not
// asked.
void setRenderValue(const char* key, json value) {
    Scene& s = Engine::current().scene();
    json env = s.environment();
    // A "render" of another type is replaced by an empty object, since indexing by key throws on,
    // say, a number or an array.
    if (!env.contains("render") || !env["render"].is_object()) env["render"] = json::object();
    env["render"][key] = std::move(value);
    s.setEnvironment(std::move(env));
}

// Writes alpha every time, so readColor() gets back the same four channels.
json colorJson(Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

// Starts from the defaults of RenderSettingsValues and overrides only the keys that are present
// with a fitting type; others are passed over silently. It is rebuilt on each call, so a setter's
// change shows at the next read.
RenderSettingsValues currentRenderSettings() {
    RenderSettingsValues v;
    const json& r = renderEnvironment();
    Color c;
    // Returns a pointer into `r`, or null for a missing key. Each line below relies on && to test
    // that pointer before looking at the type.
    auto get = [&r](const char* key) -> const json* {
        auto it = r.find(key);
        return it == r.end() ? nullptr : &*it;
    };
    const json* j;
    if ((j = get("ambient")) && readColor(*j, c)) v.ambient = c;
    if ((j = get("fog")) && j->is_boolean()) v.fog = j->get<bool>();
    if ((j = get("fogColor")) && readColor(*j, c)) v.fogColor = c;
    if ((j = get("fogStart")) && j->is_number()) v.fogStart = j->get<float>();
    if ((j = get("fogEnd")) && j->is_number()) v.fogEnd = j->get<float>();
    if ((j = get("clearColor")) && readColor(*j, c)) v.clearColor = c;
    // Gamma comes from the screen and not from the scene's environment, so a scene file cannot set
    // it.
    v.gamma = Screen::gamma();
    return v;
}

namespace RenderSettings {
// Each getter here builds the full settings and picks one value; code that needs several should
// call currentRenderSettings() once.
Color ambientLight() {
    return currentRenderSettings().ambient;
}
void setAmbientLight(Color c) {
    setRenderValue("ambient", colorJson(c));
}
bool fog() {
    return currentRenderSettings().fog;
}
void setFog(bool on) {
    setRenderValue("fog", on);
}
Color fogColor() {
    return currentRenderSettings().fogColor;
}
void setFogColor(Color c) {
    setRenderValue("fogColor", colorJson(c));
}
float fogStartDistance() {
    return currentRenderSettings().fogStart;
}
void setFogStartDistance(float m) {
    setRenderValue("fogStart", m);
}
float fogEndDistance() {
    return currentRenderSettings().fogEnd;
}
void setFogEndDistance(float m) {
    setRenderValue("fogEnd", m);
}
Color clearColor() {
    return currentRenderSettings().clearColor;
}
void setClearColor(Color c) {
    setRenderValue("clearColor", colorJson(c));
}
}  // namespace RenderSettings

// ---- The screen ---------------------------------------------------------------------------------

namespace Screen {
constexpr int kHeadlessWidth = 1280, kHeadlessHeight = 720;
int width() {
    RenderSystem* r = RenderSystem::current();
    return r ? r->drawableWidth() : kHeadlessWidth;
}
int height() {
    RenderSystem* r = RenderSystem::current();
    return r ? r->drawableHeight() : kHeadlessHeight;
}
float aspect() {
    int h = height();
    // The test avoids a division by zero when the drawing area has no height. The fallback 16 / 9
    // equals the headless 1280 / 720, about 1.78.
    return h > 0 ? static_cast<float>(width()) / static_cast<float>(h) : 16.0f / 9.0f;
}
bool fullScreen() {
    RenderSystem* r = RenderSystem::current();
    return r && r->isFullScreen();
}
void setFullScreen(bool on) {
    // Without a render system the request is dropped, not remembered for later.
    if (RenderSystem* r = RenderSystem::current()) r->setFullScreen(on);
}
double refreshPeriod() {
    RenderSystem* r = RenderSystem::current();
    return r ? r->refreshPeriod() : 1.0 / 60.0;
}
bool exists() {
    return RenderSystem::current() != nullptr;
}
static float gGamma = 1;
float gamma() {
    return gGamma;
}
void setGamma(float g) {
    // Out-of-range values are pulled to the nearest limit and not refused: 3 is stored as 2.5 and
    // 0.1 as 0.5, so gamma() can differ from what was passed.
    gGamma = std::clamp(g, 0.5f, 2.5f);
}
}  // namespace Screen

RenderSystem* RenderSystem::current() {
    // Looked up afresh on each call and null without an engine, which is why the Screen functions
    // test it every time.
    return Engine::exists() ? Engine::current().system<RenderSystem>() : nullptr;
}

// ---- Overlay drawers ----------------------------------------------------------------------------

namespace {
// The map walks its keys in rising order, and ids only rise, which gives the promised order of
// adding.
std::map<int, std::function<void(Painter&)>>& overlayDrawers() {
    static std::map<int, std::function<void(Painter&)>> d;
    return d;
}
}  // namespace

int addOverlayDrawer(std::function<void(Painter&)> draw) {
    // Ids start at 1 and are not reused: after adding 1 and 2 and removing 1, the next is 3, so an
    // old id cannot remove a newer drawer.
    static int next = 1;
    overlayDrawers()[next] = std::move(draw);
    return next++;
}
void removeOverlayDrawer(int id) {
    overlayDrawers().erase(id);
}

void runOverlayDrawers(Painter& p) {
    // A drawer may add or remove drawers while it runs: walk a copy.
    auto copy = overlayDrawers();
    // A drawer removed during the walk still runs this time, and one added first runs on the next
    // call. State that a drawer holds by value changes only in the copy and is lost afterwards.
    for (auto& [id, draw] : copy) {
        // Caught per drawer, so one that throws does not keep the later ones from drawing.
        try {
            draw(p);
        } catch (const std::exception& e) {
            // One count is shared by all drawers: the first five failures are printed and later
            // ones pass silently, which keeps a drawer failing every frame from flooding stderr.
            static int reported = 0;
            if (reported++ < 5) std::cerr << "morgla: a screen-control drawer failed: " << e.what() << "\n";
        }
    }
}

}  // namespace morgla
