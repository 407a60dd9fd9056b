// The measuring loop the frame-time benches share: warm up, then one frame per iteration, with
// the CPU time of every thread of the process (the software rasteriser's too) per frame and the
// renderer's figures of the last frame as counters. On a busy machine the CPU time says more about
// the cost of a frame than the wall clock does.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/render_internal.h"

namespace morgla::bench {

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Starts the engine's systems with a window (the renderer needs one) and runs `build`; returns the
// renderer, or null after marking the benchmark skipped.
template <class Build>
RenderSystem* openWindow(benchmark::State& state, Engine& e, Build build) {
    try {
        e.installSystems();
        build();
    } catch (const std::exception& err) {
        state.SkipWithError(err.what());
        return nullptr;
    }
    RenderSystem* r = RenderSystem::current();
    if (!r) state.SkipWithError("no window");
    return r;
}

inline void measureFrames(benchmark::State& state, Engine& e, RenderSystem& r) {
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);  // textures made, shaders compiled
    double cpuStart = cpuSeconds();
    auto wallStart = std::chrono::steady_clock::now();
    long frames = 0;
    for (auto _ : state) {
        e.frame(1.0 / 60);
        ++frames;
    }
    const double n = double(std::max(1L, frames));
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    // The frame's wall time, and its share of the 16.7 ms a frame has at 60 frames a second.
    state.counters["msPerFrame"] = wallMs / n;
    state.counters["of60fps"] = wallMs / n / (1000.0 / 60);
    state.counters["cpuMsPerFrame"] = (cpuSeconds() - cpuStart) * 1000.0 / n;
    RenderSystem::Stats s = r.stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["lights"] = s.lightsUsed;
}

}  // namespace morgla::bench
