// The state dump written by --dump.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/ui_internal.h"

namespace morgla {

// Written as an array in the order red, green, blue, alpha.
static json colour(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// What a player sees of an engine component, for those whose state matters to a run: null for
// the others. The exact class decides (a Toggle's state is its own, not a Selectable's).
static json componentState(const Component& c) {
    if (auto* cam = dynamic_cast<const Camera*>(&c))
        return {{"fieldOfView", cam->fieldOfView}, {"nearClip", cam->nearClip}, {"farClip", cam->farClip}};
    if (auto* body = dynamic_cast<const CharacterBody*>(&c))
        return {{"height", body->height()}, {"isGrounded", body->isGrounded()}};
    if (auto* anim = dynamic_cast<const Animation*>(&c)) {
        // Only clips that are playing are listed. With none playing the array is empty but the
        // state is not null, so the component still appears in the dump.
        json playing = json::array();
        for (const std::string& name : anim->clipNames()) {
            const AnimationState* st = anim->state(name);
            if (st && st->isPlaying())
                playing.push_back({{"clip", name}, {"time", st->time()}, {"speed", st->speed}});
        }
        return {{"playing", playing}};
    }
    // A source without a clip gives null here rather than an empty name.
    if (auto* src = dynamic_cast<const AudioSource*>(&c))
        return {{"clip", src->clip.empty() ? json(nullptr) : json(src->clip.name)},
                {"isPlaying", src->isPlaying()},
                {"volume", src->volume}};
    if (auto* toggle = dynamic_cast<const Toggle*>(&c)) return {{"isOn", toggle->isOn()}};
    if (auto* list = dynamic_cast<const Dropdown*>(&c)) return {{"value", list->value()}};
    // Null tells Engine::dump() to leave the component out altogether.
    return nullptr;
}

// Walks the objects in scene order, inactive ones included. Behaviours are written through the
// field list of their class, so a new field there appears without a change here; engine components
// go through componentState(), which needs a branch for each class to be shown.
json Engine::dump() const {
    json objects = json::array();
    for (GameObject* o : scene_->ordered()) {
        Vec3 p = o->transform().position();
        // The rotation is written twice, as a quaternion and as Euler angles derived from that
        // same quaternion, so the two entries describe one orientation.
        Quat q = o->transform().rotation();
        Vec3 e = math::eulerAngles(q);
        json behaviours = json::array(), components = json::array();
        for (auto& c : o->components()) {
            const ClassInfo& info = c->classInfo();
            if (!info.isBehaviour) {
                json state = componentState(*c);
                // The enabled flag is the component's own: it can be true on an inactive object,
                // which activeInHierarchy shows.
                if (!state.is_null())
                    components.push_back({{"class", info.name}, {"enabled", c->enabled()}, {"state", state}});
                continue;
            }
            json fields = json::object();
            // Each field's write() reads its value from the component and gives the JSON for it,
            // so no behaviour class has to be known here.
            for (auto& f : info.fields) fields[f.name] = f.write(*c);
            behaviours.push_back({{"class", info.name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        objects.push_back({{"path", o->path()},
                           {"name", o->name()},
                           {"tag", o->tag()},
                           {"layer", o->layer()},
                           {"activeSelf", o->activeSelf()},
                           {"activeInHierarchy", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"rotation", {q.x, q.y, q.z, q.w}},
                           {"eulerAngles", {e.x, e.y, e.z}},
                           {"components", components},
                           {"behaviours", behaviours}});
    }
    json settings = json::object();
    for (auto& [k, v] : settings_->values()) settings[k] = v;
    // A braced list made up of pairs that start with a string becomes a JSON object, while a list
    // of plain numbers, such as a position, becomes an array. Keep that shape when adding entries.
    json out = {{"scene", scene_->name()}, {"frameCount", frame_},    {"unscaledTime", unscaledTime_},
                {"time", time_},           {"timeScale", timeScale_}, {"objects", objects},
                {"settings", settings}};
    out["renderSettings"] = {{"fog", RenderSettings::fog()},
                             {"fogColor", colour(RenderSettings::fogColor())},
                             {"fogStartDistance", RenderSettings::fogStartDistance()},
                             {"fogEndDistance", RenderSettings::fogEndDistance()}};
    // Without a UI system the sliders entry is still written, as an empty object. The notice, by
    // contrast, is left out when there is no text.
    json sliders = json::object();
    if (const UiSystem* ui = UiSystem::get())
        for (auto& [name, v] : ui->namedSliders()) sliders[name] = v;
    out["sliders"] = sliders;
    if (!notice_.empty()) out["notice"] = notice_;
    return out;
}

}  // namespace morgla
