#!/usr/bin/env bash
# How hard each mode is for the bot: runs `morgla --headless --bot ROUTE` over the placement sets
# and seeds for each mode, both enemies in play, several runs at once, and prints per mode the
# median game length (game seconds to the escape, or to the end of the run) and the captures per
# escape.
#
#   bench/bot_stats.sh [--build DIR] [--route gather|door] [--modes "Normal Easy ..."]
#                      [--sets "1 2 3 4 5"] [--seeds "1 2 3 4"] [--seconds 1500] [-j N] [--keep DIR]
#
# A run "escapes" when the bot finishes its route (exit 0: every item taken on `gather`, the main
# door open on `door`). Each run gets a fresh settings file, since the game writes the next set's
# "randomNR" back into it at every day start. --keep DIR keeps each run's log there.
set -euo pipefail

build=build
route=gather
modes="Normal Easy Hard Extreme Practice"
sets="1 2 3 4 5"
seeds="1 2 3 4"
seconds=1500
jobs=4
keep=""

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=${2:?--build needs a folder}; shift 2 ;;
        --route) route=${2:?--route needs a name}; shift 2 ;;
        --modes) modes=${2:?--modes needs a list}; shift 2 ;;
        --sets) sets=${2:?--sets needs a list}; shift 2 ;;
        --seeds) seeds=${2:?--seeds needs a list}; shift 2 ;;
        --seconds) seconds=${2:?--seconds needs a number}; shift 2 ;;
        -j) jobs=${2:?-j needs a number}; shift 2 ;;
        -j*) jobs=${1#-j}; shift ;;
        --keep) keep=${2:?--keep needs a folder}; shift 2 ;;
        -h|--help) usage ;;
        *) echo "bot_stats.sh: unknown argument '$1'" >&2; usage ;;
    esac
done

morgla="$build/morgla"
[ -x "$morgla" ] || { echo "bot_stats.sh: no game at '$morgla' (build it, or give --build)" >&2; exit 2; }
for n in $sets $seeds $seconds $jobs; do
    case "$n" in ''|*[!0-9]*) echo "bot_stats.sh: '$n' is not a whole number" >&2; exit 2 ;; esac
done
# The modes by their "DiffData" value.
diffdata() {
    case "$1" in
        Normal) echo 0 ;; Easy) echo 1 ;; Hard) echo 2 ;; Extreme) echo 3 ;; Practice) echo 4 ;;
        *) echo "bot_stats.sh: unknown mode '$1' (Normal, Easy, Hard, Extreme, Practice)" >&2; return 1 ;;
    esac
}
for m in $modes; do diffdata "$m" >/dev/null; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -z "$keep" ] || mkdir -p "$keep"

# One run: "mode set seed status seconds captures", from the run's last line ("... after N frames
# (T s), C captures ...").
one() {
    local mode=$1 set=$2 seed=$3 name="$1-set$2-seed$3"
    local settings="$work/$name.json" log="$work/$name.log" status=0
    printf '{"DiffData": %s, "morglakrumloboth": 0, "randomNR": %s}\n' "$(diffdata "$mode")" "$set" >"$settings"
    "$morgla" --headless --bot "$route" --seconds "$seconds" --seed "$seed" --settings "$settings" \
        >/dev/null 2>"$log" || status=$?
    local last secs caps
    last=$(grep "^morgla --bot" "$log" | tail -n 1 || true)
    secs=$(sed -n 's/.*frames (\([0-9.]*\) s).*/\1/p' <<<"$last")
    caps=$(sed -n 's/.*s), \([0-9]*\) captures.*/\1/p' <<<"$last")
    [ -z "$keep" ] || cp "$log" "$keep/$name.log"
    echo "$mode $set $seed $status ${secs:-nan} ${caps:-nan}"
}
export -f one diffdata
export work morgla route seconds keep

for m in $modes; do for s in $sets; do for n in $seeds; do echo "$m $s $n"; done; done; done |
    xargs -P "$jobs" -n 3 bash -c 'one "$@"' _ >"$work/runs.txt"

echo "route $route, sets $sets, seeds $seeds, $seconds s a run, both enemies"
printf '%-9s %5s %8s %15s %15s %12s %12s\n' mode runs escapes "median length" "median escape" "caps/escape" "caps/run"
for m in $modes; do
    awk -v mode="$m" '
        $1 == mode { n++; len[n] = $5; caps += $6
                     if ($4 == 0) { e++; elen[e] = $5; ecaps += $6 } }
        function median(a, k,   i, j, t) {
            if (k == 0) return "-"
            for (i = 2; i <= k; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
            return sprintf("%.0f s", k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2)
        }
        END {
            printf "%-9s %5d %8d %15s %15s %12s %12.2f\n", mode, n, e, median(len, n), median(elen, e),
                   e ? sprintf("%.2f", ecaps / e) : "-", n ? caps / n : 0
        }' "$work/runs.txt"
done
echo "median length: game seconds to the escape or to the end, all runs; caps/escape: captures in the runs that escaped, per escape"
if [ -n "$keep" ]; then sort -k1,1 -k2n -k3n "$work/runs.txt" >"$keep/runs.txt"; fi
