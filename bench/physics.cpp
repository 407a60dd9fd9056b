// The cost of the physics world in a house-sized scene: about 1,000 static boxes (floors, walls,
// furniture on three storeys), the player's character body walking, 50 trigger volumes, 20 door
// leaves swung by their transforms every step and 2 kinematic capsules standing in for enemies.
//
//   BM_HouseStep              one frame of one physics step, everything moving
//   BM_HouseStepNoPhysics     the same frame without the physics system (the engine's own share)
//   BM_HouseRaycasts          100 look rays of 2 to 20 m
//   BM_HouseCharacterMove     one Move of the character body
#include "engine/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/engine.h"

using namespace morgla;

namespace {

struct House {
    std::unique_ptr<Engine> e;
    std::vector<Transform*> hinges;
    std::vector<Transform*> enemies;
    CharacterBody* player = nullptr;
    int statics = 0;
    long step = 0;

    explicit House(bool physics) {
        e = std::make_unique<Engine>();
        if (physics) e->installSystems();
        Scene& s = e->scene();
        auto box = [&](Vec3 at, Vec3 size, bool trigger = false) -> GameObject& {
            GameObject& o = s.create(trigger ? "Volume" : "Box");
            o.transform().setPosition(at);
            auto& c = o.addComponent<BoxCollider>();
            c.setSize(size);
            c.setTrigger(trigger);
            if (!trigger) ++statics;
            return o;
        };
        const int rooms = 10;
        const float room = 4, storey = 3.5f;
        for (int f = 0; f < 3; ++f) {
            float y = f * storey;
            for (int i = 0; i < rooms; ++i)
                for (int j = 0; j < rooms; ++j) box({i * room, y - 0.1f, j * room}, {room, 0.2f, room});
            for (int i = 0; i <= rooms; ++i)
                for (int j = 0; j < rooms; ++j) {
                    // Walls with a doorway gap on every other segment.
                    float x = (i - 0.5f) * room, z = j * room;
                    box({x, y + 1.5f, z - 1.2f}, {0.15f, 3, 1.6f});
                    box({z, y + 1.5f, x}, {1.6f, 3, 0.15f});
                }
        }
        for (int k = 0; statics < 1000; ++k)
            box({(k % 10) * room + 1, 0.4f, (k / 10) * room + 1}, {0.8f, 0.8f, 0.8f});
        for (int k = 0; k < 50; ++k)
            box({(k % 10) * room, 1.0f + (k / 10 % 3) * storey, (k / 10) * room}, {2, 2, 2}, true);
        for (int k = 0; k < 20; ++k) {
            GameObject& hinge = s.create("Hinge");
            hinge.transform().setPosition({(k % 10) * room - 2, 0, (k / 10) * room * 3 + 1});
            GameObject& leaf = s.create("Leaf", &hinge);
            leaf.transform().setLocalPosition({0.6f, 1.2f, 0});
            leaf.addComponent<BoxCollider>().setSize({1.2f, 2.4f, 0.05f});
            hinges.push_back(&hinge.transform());
        }
        for (int k = 0; k < 2; ++k) {
            GameObject& enemy = s.create("Enemy");
            enemy.transform().setPosition({8.0f + k * 12, 1.2f, 8});
            enemy.addComponent<CapsuleCollider>().setHeight(2.4f);
            enemy.addComponent<Rigidbody>().setKinematic(true);
            enemies.push_back(&enemy.transform());
        }
        GameObject& p = s.create("Player");
        p.transform().setPosition({2, 1.25f, 2});
        player = &p.addComponent<CharacterBody>();
        player->setRadius(0.4f);
        player->setHeight(2.4f);
    }

    // What the game does each step: doors swing, enemies walk, the player walks in a circle.
    void move() {
        ++step;
        float t = step * 0.02f;
        for (size_t k = 0; k < hinges.size(); ++k)
            hinges[k]->setLocalEulerAngles({0, 45 + 45 * std::sin(t + static_cast<float>(k)), 0});
        for (size_t k = 0; k < enemies.size(); ++k)
            enemies[k]->setPosition({8.0f + k * 12 + 3 * std::cos(t), 1.2f, 8 + 3 * std::sin(t)});
        player->Move(Vec3{2 * std::cos(t * 0.5f), -9.81f, 2 * std::sin(t * 0.5f)} * 0.02f);
    }
};

void BM_HouseStep(benchmark::State& state) {
    House h(true);
    for (int i = 0; i < 50; ++i) h.move(), h.e->frame(0.02);
    for (auto _ : state) {
        h.move();
        h.e->frame(0.02);
    }
    state.counters["statics"] = h.statics;
}
BENCHMARK(BM_HouseStep)->Unit(benchmark::kMicrosecond);

void BM_HouseStepNoPhysics(benchmark::State& state) {
    House h(false);
    for (auto _ : state) {
        h.move();
        h.e->frame(0.02);
    }
}
BENCHMARK(BM_HouseStepNoPhysics)->Unit(benchmark::kMicrosecond);

void BM_HouseRaycasts(benchmark::State& state) {
    House h(true);
    h.e->frame(0.02);
    int hits = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            float a = k * 0.7f;
            Vec3 from{2 + (k % 9) * 4.0f, 1.6f + (k % 3) * 3.5f, 2 + (k / 9 % 9) * 4.0f};
            hits += Physics::raycast(from, {std::cos(a), -0.1f, std::sin(a)}, 2.0f + (k % 10) * 2.0f) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HouseRaycasts)->Unit(benchmark::kMicrosecond);

void BM_HouseCharacterMove(benchmark::State& state) {
    House h(true);
    h.e->frame(0.02);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        h.player->Move(Vec3{2 * std::cos(t * 0.5f), -9.81f, 2 * std::sin(t * 0.5f)} * 0.02f);
    }
}
BENCHMARK(BM_HouseCharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
