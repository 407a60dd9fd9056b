#!/usr/bin/env bash
# Headless speed of the game scene: game seconds per wall-clock second over a 600 s day, and over
# five such days in one run (the loading counts once there), in which
# the player, once the day start hands him control, keeps walking and turning (into walls and
# round furniture: the movement, the ground probe, the footsteps and the faders all run), while both
# enemies patrol their way points (and chase and catch him if their rounds bring them to him).
# Usage: bench/game_speed.sh [BUILD_DIR] [SECONDS] [SEED]   (defaults: build, 600, 1)
set -euo pipefail
build="${1:-build}"
seconds="${2:-600}"
seed="${3:-1}"
bin="$build/morgla"
[ -x "$bin" ] || { echo "no $bin: build the project first (cmake --build $build)" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {  # run LENGTH: one run of LENGTH game seconds
  local length="$1"
  {
    echo "21 axis JoystickParent 0 1"
    # Turn one way and the other in turns, faster now and then, while the stick stays forward.
    t=22
    while [ "$t" -lt "$length" ]; do
      echo "$t axis LookPad 0.08 0"
      echo "$((t + 3)) axis LookPad -0.12 0.02"
      echo "$((t + 5)) axis LookPad 0 0"
      t=$((t + 7))
    done
  } > "$dir/walk.txt"
  echo '{}' > "$dir/settings.json"
  start=$(date +%s.%N)
  "$bin" --headless --scene Scene --seconds "$length" --seed "$seed" --settings "$dir/settings.json" \
    --input "$dir/walk.txt" --dump "$dir/dump.json" 2> "$dir/err.txt" || { cat "$dir/err.txt" >&2; exit 1; }
  end=$(date +%s.%N)
  python3 - "$dir/dump.json" "$length" "$start" "$end" "$seconds" <<'PY'
import json, sys
dump, seconds, start, end, day = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
d = json.load(open(dump))
player = next(o for o in d["objects"] if o["path"] == "Player")
wall = end - start
what = "day" if seconds == day else f"{seconds / day:.0f} days"
print(f"game scene, {seconds:.0f} s headless ({what}) with the player walking: {wall:.2f} s wall clock, "
      f"{seconds / wall:.1f} game seconds per second ({d['frameCount']} frames, {d['frameCount'] / wall:.0f} frames/s); "
      f"player ended at {[round(x, 2) for x in player['position']]}")
for path in ("MorglaParent", "KrumloParent"):
    o = next(o for o in d["objects"] if o["path"] == path)
    f = next(b for b in o["behaviours"] if b["class"].startswith("EnemyAI"))["fields"]
    print(f"  {path}: at {[round(x, 2) for x in o['position']]}, heading for {f['target']}, "
          f"{'caught the player' if f['attackingPlayer'] else 'patrolling'}")
PY
}
run "$seconds"
run "$((seconds * 5))"
