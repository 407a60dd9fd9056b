#!/usr/bin/env bash
# The house bench of two builds side by side: for each place of the walk-through, at one quality,
# pinned to two cores under Xvfb with Mesa's software rasteriser, the builds take turns (A B A B
# ...) and the table gives each one's median frame time, their ratio and the ratio of A to the
# 16.7 ms of a frame at 60 frames a second. A is the build measured, B the one it is compared with
# (a build of an earlier commit, say).
# Usage: bench/house_render_vs.sh BUILD_A BUILD_B [QUALITY (1)] [ROUNDS (3)] [CPUS (0,1)]
set -euo pipefail
a="$1"
b="$2"
quality="${3:-1}"
rounds="${4:-3}"
cpus="${5:-0,1}"
for build in "$a" "$b"; do
    [ -x "$build/bench/bench_house_render" ] || { echo "no $build/bench/bench_house_render" >&2; exit 1; }
done
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=$(( $(tr ',' '\n' <<<"$cpus" | wc -l) ))
places=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['places']))" \
    "$(dirname "$0")/../tools/walkthrough-places.json")
# The first 11 places are the walk-through's rooms; the rest are close-ups of doors and drawers.
count=$(( places < 11 ? places : 11 ))
one() {  # BUILD PLACE -> "msPerFrame label"
    xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cpus" "$1/bench/bench_house_render" \
        --benchmark_filter="BM_HouseFrame/$2/$quality/" --benchmark_format=json 2>/dev/null |
        python3 -c "import json,sys; r=json.load(sys.stdin)['benchmarks'][0]; print(r['msPerFrame'], r['label'].split(',')[0])"
}
printf "%-16s %10s %10s %8s %8s\n" place "A ms" "B ms" "A/B" "A/16.7"
for ((p = 0; p < count; ++p)); do
    as=() bs=() label=""
    for ((r = 0; r < rounds; ++r)); do
        read -r ms label < <(one "$a" $p); as+=("$ms")
        read -r ms label < <(one "$b" $p); bs+=("$ms")
    done
    python3 - "$label" "${as[*]}" "${bs[*]}" <<'PY'
import statistics, sys
name, a, b = sys.argv[1], [float(x) for x in sys.argv[2].split()], [float(x) for x in sys.argv[3].split()]
ratios = [x / y for x, y in zip(a, b)]
print(f"{name:16s} {statistics.median(a):10.1f} {statistics.median(b):10.1f} {statistics.median(ratios):8.2f} "
      f"{statistics.median(a) / (1000 / 60):8.2f}")
PY
done
