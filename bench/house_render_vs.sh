#!/usr/bin/env bash
# The house bench of two builds side by side: for each place of the walk-through, at one quality,
# pinned to two cores under Xvfb with Mesa's software rasteriser, the builds take turns (A B A B
# ...) and the table gives each one's median frame time (wall clock), their ratio, the ratio of A
# to the 16.7 ms of a frame at 60 frames a second, and both medians of the CPU time a frame takes
# over all the process's threads (the rasteriser's too), which a busy machine inflates less. A is the build measured, B the one it is compared with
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
one() {  # BUILD PLACE -> "msPerFrame cpuMsPerFrame label"
    xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cpus" "$1/bench/bench_house_render" \
        --benchmark_filter="BM_HouseFrame/$2/$quality/" --benchmark_format=json 2>/dev/null |
        python3 -c "import json,sys; r=json.load(sys.stdin)['benchmarks'][0]; print(r['msPerFrame'], r['cpuMsPerFrame'], r['label'].split(',')[0])"
}
printf "%-16s %8s %8s %6s %7s %9s %9s\n" place "A ms" "B ms" "A/B" "A/16.7" "A cpu ms" "B cpu ms"
for ((p = 0; p < count; ++p)); do
    as=() bs=() ac=() bc=() label=""
    for ((r = 0; r < rounds; ++r)); do
        read -r ms cpu label < <(one "$a" $p); as+=("$ms"); ac+=("$cpu")
        read -r ms cpu label < <(one "$b" $p); bs+=("$ms"); bc+=("$cpu")
    done
    python3 - "$label" "${as[*]}" "${bs[*]}" "${ac[*]}" "${bc[*]}" <<'PY'
import statistics, sys
name = sys.argv[1]
a, b, ac, bc = ([float(x) for x in v.split()] for v in sys.argv[2:6])
ratios = [x / y for x, y in zip(a, b)]
m = statistics.median
print(f"{name:16s} {m(a):8.1f} {m(b):8.1f} {m(ratios):6.2f} {m(a) / (1000 / 60):7.2f} {m(ac):9.1f} {m(bc):9.1f}")
PY
done
