#!/usr/bin/env bash
# Frame time at 1280 x 720 on Mesa's software rasteriser under Xvfb, first with every core, then
# pinned to two cores: the renderer on its synthetic scenes (bench/render.cpp) and the game scene
# from the places of the walk-through (bench/house_render.cpp).
# Usage: bench/render.sh [BUILD_DIR] [BENCHMARK_ARGS...]   (default: build)
set -euo pipefail
build="${1:-build}"
shift || true
export LIBGL_ALWAYS_SOFTWARE=1
# Without a sound card the sound library prints a few lines per run: keep them out of the table.
run() { xvfb-run -a -s "-screen 0 1280x720x24" "$@" --benchmark_counters_tabular=true 2> >(grep -v -e '^ALSA lib' -e '^AL lib' -e 'no sound' >&2); }
for name in render house_render; do
    bin="$build/bench/bench_$name"
    [ -x "$bin" ] || { echo "no $bin: build the project first (cmake --build $build)" >&2; exit 1; }
    echo "== bench_$name, all $(nproc) cores"
    run "$bin" "$@"
    echo "== bench_$name, two cores (taskset -c 0,1, LP_NUM_THREADS=2)"
    LP_NUM_THREADS=2 run taskset -c 0,1 "$bin" "$@"
done
