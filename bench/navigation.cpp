// Navigation on a house-sized fixture (about 1,000 static boxes over three storeys with stairs):
// building its mesh, loading it from the build cache, and one agent update with 2 agents and 20
// door obstacles.
#include "engine/navigation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "house_fixture.h"

namespace {

using namespace morgla;

const bench::HouseFixture& house() {
    static const bench::HouseFixture h = bench::makeHouse();
    return h;
}

void BM_BuildHouseMesh(benchmark::State& state) {
    setenv("MORGLA_CACHE_DIR", "", 1);
    Engine engine;
    engine.addSystem(std::make_unique<NavigationSystem>(engine));
    NavigationSystem& nav = *engine.system<NavigationSystem>();
    const auto& h = house();
    for (auto _ : state) {
        NavigationSystem::clearBuildCache();
        nav.buildFromTriangles(h.vertices, h.indices);
        if (nav.lastBuild().source != NavBuildInfo::Source::Built) state.SkipWithError("not built");
    }
    state.counters["boxes"] = h.boxes;
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BuildHouseMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadHouseMeshFromCache(benchmark::State& state) {
    const bool fromDisk = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / "morgla-bench-nav-cache";
    setenv("MORGLA_CACHE_DIR", fromDisk ? dir.c_str() : "", 1);
    Engine engine;
    engine.addSystem(std::make_unique<NavigationSystem>(engine));
    NavigationSystem& nav = *engine.system<NavigationSystem>();
    const auto& h = house();
    nav.buildFromTriangles(h.vertices, h.indices);
    const auto want = fromDisk ? NavBuildInfo::Source::Disk : NavBuildInfo::Source::Memory;
    for (auto _ : state) {
        if (fromDisk) NavigationSystem::clearBuildCache();
        nav.buildFromTriangles(h.vertices, h.indices);
        if (nav.lastBuild().source != want) state.SkipWithError("not served by the cache");
    }
    NavigationSystem::clearBuildCache();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadHouseMeshFromCache)
    ->ArgName("disk")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Two agents walking from room to room among 20 door leaves: 16 open and carving, 4 closed. An
// agent held for a second in front of a closed door opens it (its obstacle is disabled for 5 s),
// as the enemies do; one that stands still anywhere else picks another room. With `swing`, one
// carving leaf also turns by 20 degrees every 2 s, so its cut is redone each time it rests.
void BM_NavigationUpdateHouse(benchmark::State& state) {
    const bool swing = state.range(0) != 0;
    setenv("MORGLA_CACHE_DIR", "", 1);
    Engine engine;
    engine.addSystem(std::make_unique<NavigationSystem>(engine));
    NavigationSystem& nav = *engine.system<NavigationSystem>();
    const auto& h = house();
    nav.buildFromTriangles(h.vertices, h.indices);

    std::vector<Transform*> leaves;
    struct ClosedDoor {
        NavMeshObstacle* obstacle;
        float openUntil = -1;
    };
    std::vector<ClosedDoor> closed;
    for (const auto& d : h.doors) {
        GameObject& o = engine.scene().create("Door");
        o.transform().setPosition(d.center);
        o.transform().setEulerAngles({0, d.yawDegrees, 0});
        auto& ob = o.addComponent<NavMeshObstacle>();
        ob.size = d.size;
        ob.carving = d.open;
        leaves.push_back(&o.transform());
        if (!d.open) closed.push_back({&ob});
    }
    struct Walker {
        NavMeshAgent* agent;
        size_t next;
        float still = 0;
    };
    std::vector<Walker> walkers;
    for (size_t i = 0; i < 2; ++i) {
        GameObject& o = engine.scene().create("Agent");
        o.transform().setPosition(h.spots[i * 13]);
        auto& a = o.addComponent<NavMeshAgent>();
        a.speed = 4.3f;
        a.stoppingDistance = 2;
        walkers.push_back({&a, i * 13 + 7});
    }
    const float dt = 1.0f / 60;
    float time = 0;
    double arrivals = 0, opened = 0, frames = 0, moving = 0;
    // The carving leaf farthest from the stairs, so that its swing does not stand in every route.
    Transform* swinging = nullptr;
    for (size_t i = 0; i < h.doors.size(); ++i)
        if (h.doors[i].open &&
            (!swinging || glm::length(h.doors[i].center) > glm::length(swinging->position())))
            swinging = leaves[i];
    const Quat shut = swinging->rotation();
    auto step = [&] {
        for (Walker& w : walkers) {
            NavMeshAgent& a = *w.agent;
            w.still = a.velocity() == Vec3(0) ? w.still + dt : 0;
            bool arrived = !a.pathPending() && a.remainingDistance() <= a.stoppingDistance;
            arrivals += arrived;
            moving += a.velocity() != Vec3(0);
            if (!arrived && w.still > 1) {
                for (ClosedDoor& d : closed)
                    if (d.openUntil < time &&
                        glm::distance(d.obstacle->transform().position(), a.transform().position()) < 2) {
                        d.obstacle->setEnabled(false);
                        d.openUntil = time + 5;
                        opened += 1;
                        w.still = 0;
                    }
            }
            if (arrived || w.still > 1) {
                w.next = (w.next * 7 + 5) % h.spots.size();
                w.still = 0;
            }
            a.setDestination(h.spots[w.next]);
        }
        for (ClosedDoor& d : closed)
            if (d.openUntil >= 0 && d.openUntil < time) {
                d.obstacle->setEnabled(true);
                d.openUntil = -1;
            }
        if (swing) {
            // Every 2 s it turns by 20 degrees for 1 s, resting at 0 and 20 by turns.
            float phase = std::fmod(time, 4.0f);
            float angle = phase < 1 ? 20 * phase : phase < 2 ? 20 : phase < 3 ? 20 * (3 - phase) : 0;
            swinging->setRotation(shut * math::euler(0, angle, 0));
        }
        nav.navigationUpdate(dt);
        time += dt;
        frames += 1;
    };
    for (int i = 0; i < 120; ++i) step();  // the carving leaves cut the mesh
    arrivals = opened = frames = moving = 0;
    for (auto _ : state) step();
    // Per agent: rooms reached and closed doors opened per minute, and the share of updates in
    // which it moved.
    const double minutes = frames * dt / 60 * walkers.size();
    state.counters["arrivals/min"] = arrivals / minutes;
    state.counters["doors/min"] = opened / minutes;
    state.counters["moving"] = moving / (frames * walkers.size());
    state.counters["agents"] = static_cast<double>(walkers.size());
    state.counters["obstacles"] = static_cast<double>(leaves.size());
}
BENCHMARK(BM_NavigationUpdateHouse)->ArgName("swing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
