// Cost of sampling animation each frame: doors swinging on a smooth Euler curve, and the same
// with a component field animated through the declaration table.
#include "engine/animation.h"

#include <benchmark/benchmark.h>

#include "engine/audio.h"

using namespace morgla;

// Times engine frames over a set of doors, each a Door, Hinge, Leaf chain whose Animation sits on
// the root and reaches the leaf by path. The scene is built once, ahead of the loop, so setup
// stays out of the timing. The benchmarks differ in two flags: withField adds a second curve, and
// playing set to false leaves the clips unstarted.
static void sampleDoors(benchmark::State& state, bool withField, bool playing = true) {
    Engine e;
    e.addSystem(std::make_unique<AnimationSystem>());
    const int doors = static_cast<int>(state.range(0));
    json curves = {{{"target", "Hinge/Leaf"},
                    {"property", "rotation"},
                    {"interpolation", "smooth"},
                    {"keys", {{0, {0, 0, 0}}, {0.5, {0, 60, 0}}, {1, {0, 90, 0}}}}}};
    if (withField)
        curves.push_back(
            {{"target", "Hinge/Leaf"}, {"property", "AudioSource.volume"}, {"keys", {{0, 0}, {1, 1}}}});
    json clips = {{"swing", {{"wrap", "loop"}, {"curves", curves}}}};
    for (int i = 0; i < doors; ++i) {
        GameObject& door = e.scene().create("Door" + std::to_string(i));
        GameObject& hinge = e.scene().create("Hinge", &door);
        GameObject& leaf = e.scene().create("Leaf", &hinge);
        // The volume curve names a field of this component, so the leaf needs one.
        if (withField) leaf.addComponent<AudioSource>().playOnAwake = false;
        auto& a = door.addComponent<Animation>();
        a.setClips(clips);
        if (!playing) continue;
        a.play("swing");
        // Door i starts i hundredths of a second in, door 49 at 0.49 s, so neighbouring doors
        // sample different points of the swing.
        a["swing"].setTime(i * 0.01f);
    }
    for (auto _ : state) e.frame(1.0 / 60);
    // An item is one curve of one door in one frame: 400 doors with the field make 800.
    state.SetItemsProcessed(state.iterations() * doors * static_cast<int64_t>(curves.size()));
    state.counters["curves"] = static_cast<double>(doors * curves.size());
}

static void BM_AnimateDoors(benchmark::State& s) {
    sampleDoors(s, false);
}
static void BM_AnimateDoorsAndAField(benchmark::State& s) {
    sampleDoors(s, true);
}
// Doors at rest: the clips are there, none plays.
static void BM_IdleDoors(benchmark::State& s) {
    sampleDoors(s, false, false);
}
BENCHMARK(BM_AnimateDoors)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleDoors)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimateDoorsAndAField)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
