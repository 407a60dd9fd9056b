// Frame time of the renderer at 1280 x 720 with about 2,000 textured boxes, fog and lights, in
// two scenes (a house of rooms, and an open field of crates), at each quality level. Needs a display: run it
// through bench/render.sh (Xvfb, Mesa's software rasteriser, all cores and two cores).
#include "engine/render.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render_internal.h"
#include "render_frames.h"

using namespace morgla;

namespace {

void settings() {
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0.04f, 0.04f, 0.05f, 1});
    RenderSettings::setFogEndDistance(40);
    RenderSettings::setAmbientLight({0.15f, 0.15f, 0.16f, 1});
    RenderSettings::setClearColor({0.04f, 0.04f, 0.05f, 1});
}

MeshRenderer& addBox(Engine& e, Vec3 pos, Vec3 size, const char* texture) {
    GameObject& b = e.scene().create("Box");
    b.transform().setPosition(pos);
    b.transform().setLocalScale(size);
    auto& r = b.addComponent<MeshRenderer>();
    r.texture.name = texture;
    r.worldTiling = true;
    return r;
}

void addLight(Engine& e, Vec3 pos, float range, bool spot) {
    GameObject& l = e.scene().create(spot ? "Spot" : "Lamp");
    l.transform().setPosition(pos);
    auto& light = l.addComponent<Light>();
    light.color = {1, 0.8f, 0.6f, 1};
    light.intensity = spot ? 2.0f : 1.5f;
    light.range = range;
    if (spot) {
        l.transform().setEulerAngles({90, 0, 0});
        light.lightType = "spot";
        light.spotAngle = 50;
    }
}

void addCamera(Engine& e, Vec3 pos, Vec3 euler) {
    GameObject& cam = e.scene().create("Camera");
    cam.transform().setPosition(pos);
    cam.transform().setEulerAngles(euler);
    cam.addComponent<Camera>().farClip = 60;
}

// A house of 10 x 10 rooms, 5 m square: floor, ceiling, two walls with doorways and fourteen
// pieces of furniture each (2,000 boxes), a lamp in every room; the eye stands in a room and
// looks through a row of doorways.
void buildHouse(Engine& e) {
    settings();
    const char* furniture[] = {"wood", "planks", "rust", "concrete"};
    int n = 0;
    for (int rz = 0; rz < 10; ++rz)
        for (int rx = 0; rx < 10; ++rx) {
            Vec3 o{float(rx) * 5, 0, float(rz) * 5};
            addBox(e, o + Vec3{2.5f, -0.1f, 2.5f}, {5, 0.2f, 5}, "planks");
            addBox(e, o + Vec3{2.5f, 3.1f, 2.5f}, {5, 0.2f, 5}, "concrete");
            // South wall (z = 0) and west wall (x = 0), each with a 1 m doorway in its middle.
            addBox(e, o + Vec3{1, 1.5f, 0}, {2, 3, 0.2f}, "wallpaper");
            addBox(e, o + Vec3{4, 1.5f, 0}, {2, 3, 0.2f}, "wallpaper");
            addBox(e, o + Vec3{0, 1.5f, 1}, {0.2f, 3, 2}, "brick");
            addBox(e, o + Vec3{0, 1.5f, 4}, {0.2f, 3, 2}, "brick");
            for (int f = 0; f < 14; ++f, ++n) {
                float fx = 0.6f + float((f * 37 + rx * 11) % 38) * 0.1f;
                float fz = 0.6f + float((f * 53 + rz * 7) % 38) * 0.1f;
                if (std::abs(fx - 2.5f) < 0.8f) fx += 1.2f;  // keep the doorways clear
                float h = 0.3f + float((f * 13 + n) % 7) * 0.2f;
                addBox(e, o + Vec3{fx, h / 2, fz}, {0.5f, h, 0.5f}, furniture[n % 4]);
            }
            addLight(e, o + Vec3{2.5f, 2.7f, 2.5f}, 5, false);
        }
    addCamera(e, {22.5f, 1.7f, 21}, {4, 0, 0});
}

// The worst case for drawing: 1,980 crates and pillars on an open floor seen from above at a
// low angle, row behind row up to the fog, with 16 lamps, 4 spot lights and a steam emitter.
void buildField(Engine& e) {
    settings();
    addCamera(e, {0, 6, -26}, {14, 0, 0});
    GameObject& floor = e.scene().create("Floor");
    floor.transform().setLocalScale({60, 1, 60});
    auto& fr = floor.addComponent<MeshRenderer>();
    fr.mesh = "plane";
    fr.texture.name = "planks";
    fr.tiling = {30, 30};
    const char* textures[] = {"wood", "brick", "concrete", "wallpaper"};
    int n = 0;
    for (int z = 0; z < 44; ++z)
        for (int x = 0; x < 45; ++x, ++n) {
            float h = 0.5f + float((x * 7 + z * 13) % 5) * 0.5f;
            MeshRenderer& r = addBox(e, {float(x - 22) * 1.2f, h / 2, float(z - 22) * 1.2f}, {0.8f, h, 0.8f},
                                     textures[n % 4]);
            r.worldTiling = false;
        }
    for (int i = 0; i < 16; ++i)
        addLight(e, {float(i % 4 - 2) * 12 + 6, 3.5f, float(i / 4 - 2) * 12 + 6}, 9, false);
    for (int i = 0; i < 4; ++i) addLight(e, {float(i - 2) * 8 + 4, 8, -6}, 12, true);
    GameObject& steam = e.scene().create("Steam");
    steam.transform().setPosition({0, 1, -16});
    auto& emitter = steam.addComponent<ParticleEmitter>();
    emitter.rate = 30;
    emitter.lifetime = 3;
    emitter.size = 0.4f;
}

void BM_RenderFrame(benchmark::State& state) {
    EngineOptions o;
    o.headless = false;
    Engine e(o);
    bool house = state.range(0) == 0;
    RenderSystem* r = bench::openWindow(state, e, [&] {
        if (house)
            buildHouse(e);
        else
            buildField(e);
    });
    if (!r) return;
    e.setQualityLevel(int(state.range(1)));
    bench::measureFrames(state, e, *r);
    RenderSystem::Stats s = r->stats();
    state.counters["sceneWidth"] = s.sceneWidth;
    state.SetLabel(std::string(house ? "house" : "field") + ", quality " + std::to_string(state.range(1)) +
                   ", " + std::to_string(r->drawableWidth()) + "x" + std::to_string(r->drawableHeight()));
}
// Arguments: the scene (0 house, 1 field) and the quality level.
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
