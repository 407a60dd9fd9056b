#!/usr/bin/env bash
# Headless speed of the game scene: game seconds per wall-clock second over a 600 s day, and over
# five such days in one run (the loading counts once there), in which
# the player, once the day start hands him control, keeps walking and turning (into walls and
# round furniture: the movement, the ground probe, the footsteps and the faders all run), while both
# enemies patrol their way points. In the day they chase and catch him if their rounds bring them
# to him; the five days are played in Practice (both enemies patrol, neither chases nor catches), so
# that the run stays in the game scene: five catches would end the game.
# Usage: bench/game_speed.sh [BUILD_DIR] [SECONDS] [SEED] [BEFORE_BUILD_DIR]
#   (defaults: build, 600, 1); with BEFORE_BUILD_DIR each run is made by that build's morgla too,
#   right after, and both figures are printed with their ratio.
set -euo pipefail
build="${1:-build}"
seconds="${2:-600}"
seed="${3:-1}"
before="${4:-}"
bin="$build/morgla"
[ -x "$bin" ] || { echo "no $bin: build the project first (cmake --build $build)" >&2; exit 1; }
[ -z "$before" ] || [ -x "$before/morgla" ] || { echo "no $before/morgla to compare with" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {  # run LENGTH SETTINGS_JSON: one run of LENGTH game seconds with those settings
  local length="$1" settings="$2"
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
  local walls=()
  for b in "$bin" ${before:+"$before/morgla"}; do
    echo "$settings" > "$dir/settings.json"
    start=$(date +%s.%N)
    "$b" --headless --scene Scene --seconds "$length" --seed "$seed" --settings "$dir/settings.json" \
      --input "$dir/walk.txt" --dump "$dir/dump.json" 2> "$dir/err.txt" || { cat "$dir/err.txt" >&2; exit 1; }
    end=$(date +%s.%N)
    walls+=("$(python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$start" "$end")")
    [ "$b" = "$bin" ] && cp "$dir/dump.json" "$dir/after.json"
  done
  python3 - "$dir/after.json" "$length" "$seconds" "$settings" "${walls[@]}" <<'PY'
import json, sys
dump, seconds, day, settings = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), json.loads(sys.argv[4])
walls = [float(w) for w in sys.argv[5:]]
d = json.load(open(dump))
wall = walls[0]
what = "day" if seconds == day else f"{seconds / day:.0f} days"
mode = " in Practice" if settings.get("DiffData") == 4 else ""
print(f"game scene, {seconds:.0f} s headless ({what}{mode}) with the player walking: {wall:.2f} s wall clock, "
      f"{seconds / wall:.1f} game seconds per second ({d['frameCount']} frames, {d['frameCount'] / wall:.0f} frames/s)")
if len(walls) > 1:
    print(f"  before: {walls[1]:.2f} s wall clock, {seconds / walls[1]:.1f} game seconds per second; "
          f"after/before wall {wall / walls[1]:.3f}")
if d["scene"] != "Scene":
    # Captures on every day end the game: the rest of the run is the scene it went back to.
    print(f"  the game had left the game scene for \"{d['scene']}\" by the end (caught on the last day): "
          "the figure mixes in that scene's time")
    sys.exit(0)
player = next(o for o in d["objects"] if o["path"] == "Player")
print(f"  player ended at {[round(x, 2) for x in player['position']]}")
for path in ("MorglaParent", "KrumloParent"):
    o = next(o for o in d["objects"] if o["path"] == path)
    f = next(b for b in o["behaviours"] if b["class"].startswith("EnemyAI"))["fields"]
    print(f"  {path}: at {[round(x, 2) for x in o['position']]}, heading for {f['target']}, "
          f"{'caught the player' if f['attackingPlayer'] else 'patrolling'}")
PY
}
run "$seconds" '{}'
run "$((seconds * 5))" '{"DiffData": 4}'
