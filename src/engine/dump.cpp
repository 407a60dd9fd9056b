// The state dump written by --dump.
#include "engine/engine.h"

namespace morgla {

json Engine::dump() const {
    json objects = json::array();
    for (GameObject* o : scene_->ordered()) {
        Vec3 p = o->transform().position();
        Quat q = o->transform().rotation();
        Vec3 e = math::eulerAngles(q);
        json behaviours = json::array();
        for (auto& c : o->components()) {
            const ClassInfo& info = c->classInfo();
            if (!info.isBehaviour) continue;
            json fields = json::object();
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
                           {"behaviours", behaviours}});
    }
    json settings = json::object();
    for (auto& [k, v] : settings_->values()) settings[k] = v;
    return {{"scene", scene_->name()}, {"frameCount", frame_},    {"unscaledTime", unscaledTime_},
            {"time", time_},           {"timeScale", timeScale_}, {"objects", objects},
            {"settings", settings}};
}

}  // namespace morgla
