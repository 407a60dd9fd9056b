// The cost of the player's rules on the test rooms, headless.
//
//   BM_PlayerWalkStep   one frame of one physics step (0.02 s) of the player walking: the stick's
//                       band, the character body's move, the ground ray, footsteps and ambience
//   BM_PlayerLookFrame  one frame of the look pad turning the body and tilting the head
//   BM_DayOneSequence   a whole day-1 sequence (21 s of game time, 1,260 frames) on the day scene
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scenes.h"

using namespace morgla;

namespace {

const std::string kFixtures = std::string(MORGLA_SOURCE_DIR) + "/tests/fixtures/";

std::unique_ptr<Engine> room(const std::string& scene) {
    auto e = std::make_unique<Engine>();
    addSceneDir(kFixtures);
    e->installSystems();
    e->loadSceneFile(kFixtures + scene + ".json");
    return e;
}

void BM_PlayerWalkStep(benchmark::State& state) {
    auto e = room("PlayerRoom");
    Transform& player = e->scene().byPath("Player")->transform();
    e->controls().find("MoveStick")->setAxes({0, 1});
    long n = 0;
    for (auto _ : state) {
        // Walk across the floor and start again, so that every step is on the ground.
        if (n++ % 150 == 0) player.setPosition({0, 1.22f, -15});
        e->frame(0.02);
    }
}
BENCHMARK(BM_PlayerWalkStep);

void BM_PlayerLookFrame(benchmark::State& state) {
    auto e = room("PlayerRoom");
    e->controls().find("LookPad")->setAxes({1, 0.5f});
    for (auto _ : state) e->frame(1.0 / 60.0);
}
BENCHMARK(BM_PlayerLookFrame);

void BM_DayOneSequence(benchmark::State& state) {
    for (auto _ : state) {
        auto e = room("DayHouse");
        while (e->time() < 21) e->frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_DayOneSequence)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
