// Frame time of the renderer at 1280 x 720: about 2,000 textured boxes with fog, point and spot
// lights and a steam emitter, at each quality level. Needs a display: run it through
// bench/render.sh (Xvfb, Mesa's software rasteriser, all cores and two cores).
#include "engine/render.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render_internal.h"

using namespace morgla;

namespace {

void buildScene(Engine& e) {
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0.04f, 0.04f, 0.05f, 1});
    RenderSettings::setFogEndDistance(40);
    RenderSettings::setAmbientLight({0.15f, 0.15f, 0.16f, 1});
    RenderSettings::setClearColor({0.04f, 0.04f, 0.05f, 1});
    GameObject& cam = e.scene().create("Camera");
    cam.transform().setPosition({0, 6, -26});
    cam.transform().setEulerAngles({14, 0, 0});
    cam.addComponent<Camera>().farClip = 60;

    GameObject& floor = e.scene().create("Floor");
    floor.transform().setLocalScale({60, 1, 60});
    auto& fr = floor.addComponent<MeshRenderer>();
    fr.mesh = "plane";
    fr.texture.name = "planks";
    fr.tiling = {30, 30};

    // A 45 x 44 field of crates and pillars of varied height: 1,980 boxes.
    const char* textures[] = {"wood", "brick", "concrete", "wallpaper"};
    int n = 0;
    for (int z = 0; z < 44; ++z)
        for (int x = 0; x < 45; ++x, ++n) {
            GameObject& b = e.scene().create("Box");
            float h = 0.5f + float((x * 7 + z * 13) % 5) * 0.5f;
            b.transform().setPosition({float(x - 22) * 1.2f, h / 2, float(z - 22) * 1.2f});
            b.transform().setLocalScale({0.8f, h, 0.8f});
            auto& r = b.addComponent<MeshRenderer>();
            r.texture.name = textures[n % 4];
            r.color = {0.8f + 0.2f * float(x % 2), 0.85f, 0.8f + 0.2f * float(z % 2), 1};
        }
    // Sixteen lamps on a grid and four spot lights.
    for (int i = 0; i < 16; ++i) {
        GameObject& l = e.scene().create("Lamp");
        l.transform().setPosition({float(i % 4 - 2) * 12 + 6, 3.5f, float(i / 4 - 2) * 12 + 6});
        auto& light = l.addComponent<Light>();
        light.color = {1, 0.8f, 0.6f, 1};
        light.intensity = 1.5f;
        light.range = 9;
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& l = e.scene().create("Spot");
        l.transform().setPosition({float(i - 2) * 8 + 4, 8, -6});
        l.transform().setEulerAngles({90, 0, 0});
        auto& light = l.addComponent<Light>();
        light.lightType = "spot";
        light.spotAngle = 50;
        light.range = 12;
        light.intensity = 2;
    }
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
    try {
        e.installSystems();
    } catch (const std::exception& err) {
        state.SkipWithError(err.what());
        return;
    }
    RenderSystem* r = RenderSystem::current();
    if (!r) {
        state.SkipWithError("no window");
        return;
    }
    buildScene(e);
    e.setQualityLevel(int(state.range(0)));
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);  // textures made, shaders compiled
    // CPU time of every thread of the process (the rasteriser's too): on a busy machine this says
    // more about the cost of a frame than the wall clock does.
    auto cpuSeconds = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    double cpuStart = cpuSeconds();
    long frames = 0;
    for (auto _ : state) {
        e.frame(1.0 / 60);
        ++frames;
    }
    state.counters["cpuMsPerFrame"] = (cpuSeconds() - cpuStart) * 1000.0 / double(std::max(1L, frames));
    RenderSystem::Stats s = r->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["lights"] = s.lightsUsed;
    state.counters["sceneWidth"] = s.sceneWidth;
    state.SetLabel("quality " + std::to_string(state.range(0)) + ", " + std::to_string(r->drawableWidth()) +
                   "x" + std::to_string(r->drawableHeight()));
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
