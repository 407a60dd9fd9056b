// Headless frame rate of a scene of 1,000 objects, each with a behaviour that has a per-frame
// update and a timed sequence.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/time.h"

using namespace morgla;

namespace {

// Times whole headless frames of an engine holding 1,000 objects with one Busy each. Every Busy
// brings two loads: an update that moves its transform, and a routine, begun in start, that sleeps
// and wakes by itself.
class Busy : public Behaviour {
  public:
    float timer = 0;
    int ticks = 0;
    void start() override { startRoutine(tick()); }
    void update() override {
        timer += Time::deltaTime();
        transform().setLocalPosition(transform().localPosition() + Vec3(0, 0, 0.001f));
    }
    Routine tick() {
        while (true) {
            ++ticks;
            // A fresh random wait each round keeps the routines from waking together; at 60 frames
            // a second it spans about 3 to 30 frames.
            co_await Wait(Random::range(0.05f, 0.5f));
        }
    }
    static void declare(ClassDecl<Busy>& d) {
        d.field("timer", &Busy::timer);
        d.field("ticks", &Busy::ticks);
    }
};
MORGLA_REGISTER(Busy)

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject& parent = engine.scene().create("Group" + std::to_string(i / 10));
        parent.addComponent<Busy>();
    }
    // Untimed frames, so that start-up work is not measured.
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
