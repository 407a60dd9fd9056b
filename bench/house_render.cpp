// Frame time of the game scene "Scene" at 1280 x 720, seen from the player's eye at each place of
// the walk-through (tools/walkthrough-places.json), with the player's behaviours running and the
// day start switched off. Needs a display: run it through bench/render.sh (Xvfb, Mesa's software
// rasteriser, all cores and two cores).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render.h"
#include "engine/render_internal.h"
#include "engine/scene.h"
#include "game/player/CameraFollowExample.h"
#include "render_frames.h"

using namespace morgla;

namespace {

struct Place {
    std::string name;
    Vec3 position;
    float yaw = 0, pitch = 0;
    std::vector<std::string> activate;  // objects this place switches on (a placement set)
};

// The places file: its places, and the objects every place switches off and on.
struct Places {
    std::vector<Place> places;
    std::vector<std::string> off, on;
};

Places places() {
    std::ifstream in(std::string(MORGLA_SOURCE_DIR) + "/tools/walkthrough-places.json");
    const json file = json::parse(in);
    Places out{{}, file.at("off"), file.at("on")};
    for (const json& p : file.at("places")) {
        const json& v = p.at("position");
        out.places.push_back({p.at("name"),
                              {v[0], v[1], v[2]},
                              p.at("yaw"),
                              p.at("pitch"),
                              p.value("activate", std::vector<std::string>{})});
    }
    return out;
}

void BM_HouseFrame(benchmark::State& state) {
    const Places all = places();
    const Place& place = all.places.at(size_t(state.range(0)));
    EngineOptions o;
    o.headless = false;
    Engine e(o);
    RenderSystem* r = bench::openWindow(state, e, [&] { e.loadScene("Scene"); });
    if (!r) return;
    // As the walk-through stands the player: in control at the place, the day start off.
    auto setActive = [&](const std::string& path, bool on) {
        if (GameObject* g = e.scene().byPath(path)) g->setActive(on);
    };
    for (const std::string& path : all.off) setActive(path, false);
    for (const std::string& path : all.on) setActive(path, true);
    for (const std::string& path : place.activate) setActive(path, true);
    GameObject* player = e.scene().byPath("Player");
    auto* look = player ? player->getComponentInChildren<CameraFollowExample>(true) : nullptr;
    if (!look) {
        state.SkipWithError("the scene has no Player with its look");
        return;
    }
    player->transform().setPosition(place.position);
    player->transform().setEulerAngles({0, place.yaw, 0});
    if (GameObject* spawn = e.scene().byPath("PlayerSpawn"))  // where he is put when he comes into play
        spawn->transform().setPositionAndRotation(place.position, player->transform().rotation());
    look->rotationx = -place.pitch;  // the look keeps the head's tilt (up is positive)
    player->setActive(true);
    e.setQualityLevel(int(state.range(1)));
    bench::measureFrames(state, e, *r);
    state.SetLabel(place.name + ", quality " + std::to_string(state.range(1)));
}

// Both enemies in view, walking, in the kitchen of the walk-through (figures 1), the same view with
// their figures switched off (figures 0), or animated but not drawn (figures 2): what the skinned
// figures cost, and how much of it is their clips.
void BM_HouseFigures(benchmark::State& state) {
    const Places all = places();
    const Place* place = nullptr;
    for (const Place& p : all.places)
        if (p.name == "kitchen") place = &p;
    if (!place) {
        state.SkipWithError("the places file has no kitchen");
        return;
    }
    EngineOptions o;
    o.headless = false;
    Engine e(o);
    RenderSystem* r = bench::openWindow(state, e, [&] { e.loadScene("Scene"); });
    if (!r) return;
    auto setActive = [&](const std::string& path, bool on) {
        if (GameObject* g = e.scene().byPath(path)) g->setActive(on);
    };
    for (const std::string& path : all.off) setActive(path, false);
    for (const std::string& path : all.on) setActive(path, true);
    GameObject* player = e.scene().byPath("Player");
    auto* look = player ? player->getComponentInChildren<CameraFollowExample>(true) : nullptr;
    if (!look) {
        state.SkipWithError("the scene has no Player with its look");
        return;
    }
    player->transform().setPosition(place->position);
    player->transform().setEulerAngles({0, place->yaw, 0});
    if (GameObject* spawn = e.scene().byPath("PlayerSpawn"))
        spawn->transform().setPositionAndRotation(place->position, player->transform().rotation());
    look->rotationx = -place->pitch;
    player->setActive(true);
    // The enemies stand ahead of him, a little apart, facing him; only their walk moves them.
    Quat facing = math::euler(0, place->yaw, 0);
    Vec3 ahead = facing * Vec3{0, 0, 1}, right = facing * Vec3{1, 0, 0};
    Vec3 floor = place->position - Vec3{0, 1.2f, 0};
    struct Enemy {
        const char *root, *rules, *figure, *clip;
        Vec3 offset;
    };
    const bool figures = state.range(0) != 0;
    const char* labels[] = {"no figures", "both figures", "both figures animated, not drawn"};
    for (const Enemy& en : {Enemy{"MorglaParent", "EnemyAIMorgla", "MorglaParent/MorglaAnim/MorglaFigure",
                                  "Walk", ahead * 2.6f - right * 0.7f},
                            Enemy{"KrumloParent", "EnemyAIKrumlo", "KrumloParent/KrumloAnim/KrumloBody",
                                  "walk", ahead * 3.4f + right * 0.8f}}) {
        GameObject* root = e.scene().byPath(en.root);
        if (!root) {
            state.SkipWithError("an enemy is missing from the scene");
            return;
        }
        for (const char* cls : {en.rules, "NavMeshAgent"})
            if (Component* c = root->getComponent(cls)) c->setEnabled(false);
        root->setActive(true);
        root->transform().setPositionAndRotation(floor + en.offset, math::euler(0, place->yaw + 180, 0));
        if (auto* anim = root->getComponentInChildren<Animation>(true)) anim->play(en.clip);
        setActive(en.figure, figures);
        if (state.range(0) == 2)
            if (GameObject* f = e.scene().byPath(en.figure))
                for (auto* c : f->getComponentsInChildren<MeshRenderer>(true)) c->setEnabled(false);
    }
    e.setQualityLevel(int(state.range(1)));
    bench::measureFrames(state, e, *r);
    state.SetLabel(std::string(labels[state.range(0)]) + ", quality " + std::to_string(state.range(1)));
}
// Arguments: figures drawn (1), off (0) or only animated (2), and the quality level.
BENCHMARK(BM_HouseFigures)
    ->ArgsProduct({{1, 0, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void placeArgs(benchmark::internal::Benchmark* b) {
    int n = int(places().places.size());
    for (int q = 0; q < 3; ++q)
        for (int i = 0; i < n; ++i) b->Args({i, q});
}
// Arguments: the place (its index in the places file) and the quality level.
BENCHMARK(BM_HouseFrame)->Apply(placeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
