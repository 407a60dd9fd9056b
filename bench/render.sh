#!/usr/bin/env bash
# Frame time of the renderer (bench/render.cpp) at 1280 x 720 on Mesa's software rasteriser
# under Xvfb: first with every core, then pinned to two cores.
# Usage: bench/render.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build="${1:-build}"
bin="$build/bench/bench_render"
[ -x "$bin" ] || { echo "no $bin: build the project first (cmake --build $build)" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1
run() { xvfb-run -a -s "-screen 0 1280x720x24" "$@" --benchmark_counters_tabular=true; }
echo "== all $(nproc) cores"
run "$bin"
echo "== two cores (taskset -c 0,1, LP_NUM_THREADS=2)"
LP_NUM_THREADS=2 run taskset -c 0,1 "$bin"
