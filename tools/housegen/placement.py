"""The five item placement sets: which part of which set puts which item in which place, the
checks that every set is complete and different from the others, and a planned playthrough
proving that every set can be escaped from in every mode."""

from .core import Node
from .items import ITEM, placed
from .tables import PLACEMENT_PARTS
from . import layout as P

# The items every set must hold (the escapes' needs, the weapons and their loads, the lure).
BASE_ITEMS = ["avbitare", "crowbar", "padlockkey", "handle", "burWheel", "safekey", "weaponKey", "shotGun", "ammo", "ammo",
              "taserGun", "taserArrow", "gasCan", "sparkPlug", "boatRatt", "boatKey", "doorlock", "vas"]
PART_ITEMS = {"Hard": ["wrench"], "Extreme": ["specialKey"], "SecKey": ["securityKey"]}

# set: [(part, item, place)]. A part that lies in a drawer (or the well's bucket, or the chained
# box) moves with it, so all its items lie there.
SETS = {
    1: [("OP1_1", "avbitare", "kitchen_drawer1"), ("OP1", "crowbar", "garage_bench"), ("OP1_3", "padlockkey", "safe"),
        ("OP1", "safekey", "b2_under_bed"), ("OP1_2", "handle", "attic_store1"), ("OP1", "burWheel", "hidden_table"),
        ("OP1_Hard", "wrench", "piano_inside"), ("OP1_Extreme", "specialKey", "clock_hatch"),
        ("OP1_2", "weaponKey", "attic_trunk"), ("OP1_3", "shotGun", "weapon_locker"), ("OP1", "ammo", "study_cabinet"),
        ("OP1_3", "ammo", "cellar_shelf1"), ("OP1", "taserGun", "sec_desk"), ("OP1_3", "taserArrow", "storage_crate"),
        ("OP1", "gasCan", "garage_locker1"), ("OP1_5", "sparkPlug", "yard_well_bucket"), ("OP1_4", "boatRatt", "sewer_crate"),
        ("OP1", "boatKey", "b3_wardrobe"), ("OP1", "doorlock", "n_cabinet"), ("OP1", "vas", "dining_table"),
        ("OP1_SecKey", "securityKey", "attic_box")],
    2: [("OP2", "avbitare", "garage_shelf2"), ("OP2", "crowbar", "storage_understairs"), ("OP2_1", "padlockkey", "b2_dresser1"),
        ("OP2", "safekey", "bath_cabinet"), ("OP2", "handle", "safe"), ("OP2", "burWheel", "attic_floor"),
        ("OP2_Hard", "wrench", "garage_locker2"), ("OP2_Extreme", "specialKey", "hidden_trunk"),
        ("OP2", "weaponKey", "sec_desk"), ("OP2", "shotGun", "b3_under_bed3"), ("OP2", "ammo", "weapon_locker"),
        ("OP2", "ammo", "n_shelf1"), ("OP2", "taserGun", "cell_bench"), ("OP2", "taserArrow", "kitchen_cupboard2"),
        ("OP2", "gasCan", "sewer_access_crate"), ("OP2", "sparkPlug", "piano_inside"), ("OP2", "boatRatt", "yard_shed1"),
        ("OP2", "boatKey", "clock_hatch"), ("OP2", "doorlock", "pb_wardrobe"), ("OP2", "vas", "landing_table"),
        ("OP2_SecKey", "securityKey", "pb_under_bed1")],
    3: [("OP3", "avbitare", "attic_store2"), ("OP3", "crowbar", "b2_wardrobe"), ("OP3_1", "padlockkey", "study_desk1"),
        ("OP3_3", "safekey", "yard_stump"), ("OP3", "handle", "kitchen_microwave"), ("OP3", "burWheel", "storage_crate"),
        ("OP3_Hard", "wrench", "safe"), ("OP3_Extreme", "specialKey", "sewer_locker"), ("OP3", "weaponKey", "torture_table"),
        ("OP3", "shotGun", "living_tvstand"), ("OP3", "ammo", "dining_cabinet"), ("OP3", "ammo", "weapon_shelf1"),
        ("OP3", "taserGun", "weapon_locker"), ("OP3", "taserArrow", "uh_bench"), ("OP3", "gasCan", "attic_trunk"),
        ("OP3_2", "sparkPlug", "b3_dresser1"), ("OP3_3", "boatRatt", "garage_locker1"), ("OP3", "boatKey", "toilet_cistern"),
        ("OP3", "doorlock", "hidden_table"), ("OP3", "vas", "bath_tub"), ("OP3_SecKey", "securityKey", "pb_nightstand")],
    4: [("OP4", "avbitare", "living_cabinet"), ("OP4", "crowbar", "attic_floor"), ("OP4_1", "padlockkey", "dining_sideboard1"),
        ("OP4", "safekey", "sewer_ledge"), ("OP4", "handle", "b3_under_bed4"), ("OP4", "burWheel", "garage_locker2"),
        ("OP4_Hard", "wrench", "yard_coffin"), ("OP4_Extreme", "specialKey", "safe"), ("OP4", "weaponKey", "kitchen_cupboard1"),
        ("OP4", "shotGun", "sewer_boat"), ("OP4", "ammo", "stairroom_shelf1"), ("OP4", "ammo", "electric_fusebox"),
        ("OP4", "taserGun", "study_cabinet"), ("OP4", "taserArrow", "bath_shower"), ("OP4", "gasCan", "hall_bench"),
        ("OP4_2", "sparkPlug", "b2_dresser2"), ("OP4", "boatRatt", "sec_desk"), ("OP4", "boatKey", "cellar_shelf2"),
        ("OP4", "doorlock", "freeze_shelf1"), ("OP4", "vas", "kitchen_table"), ("OP4_SecKey", "securityKey", "study_shelf1")],
    5: [("OP5", "avbitare", "b3_wardrobe"), ("OP5", "crowbar", "yard_shed1"), ("OP5_1", "padlockkey", "b3_dresser2"),
        ("OP5", "safekey", "n_shelf2"), ("OP5", "handle", "garage_shelf1"), ("OP5_2", "burWheel", "torture_table"),
        ("OP5_Hard", "wrench", "attic_store1"), ("OP5_Extreme", "specialKey", "study_desk2"), ("OP5", "weaponKey", "living_side"),
        ("OP5", "shotGun", "pb_under_bed1"), ("OP5", "ammo", "hall_bench"), ("OP5", "ammo", "kitchen_cupboard3"),
        ("OP5", "taserGun", "hidden_trunk"), ("OP5", "taserArrow", "balcony_corner"), ("OP5_2", "gasCan", "storage_understairs"),
        ("OP5", "sparkPlug", "safe"), ("OP5_2", "boatRatt", "cell_bench"), ("OP5", "boatKey", "attic_floor"),
        ("OP5", "doorlock", "driveway_barrel"), ("OP5", "vas", "uh_bench"), ("OP5_SecKey", "securityKey", "sewer_crate")],
}

def all_parts(n):
    """The parts of set n, in the order the day start names them (its base parts, then the
    security-key, Hard and Extreme parts)."""
    return [part for part, _ in PLACEMENT_PARTS[n]]


_KIND = {part: kind for parts in PLACEMENT_PARTS.values() for part, kind in parts}


def kind_of(part):
    """The part's kind: "base", or that of an extra part ("SecKey", "Hard", "Extreme")."""
    kind = _KIND[part]
    return "base" if kind == "Base" else kind


def item_length(key):
    sx, _, sz = ITEM[key].size
    return max(sx, sz)


def check_sets(b):
    """Every set holds each needed item once (twice for shells), each part in one container,
    every item fits its place, no two items of a set share a place, and an item kind never lies
    in the same place in two sets. Raises ValueError with every problem found."""
    problems = []
    for n, rows in SETS.items():
        parts = set(all_parts(n))
        base = sorted(i for p, i, _ in rows if kind_of(p) == "base")
        if base != sorted(BASE_ITEMS):
            problems.append(f"set {n}: base parts hold {base}, not {sorted(BASE_ITEMS)}")
        for k, want in PART_ITEMS.items():
            got = sorted(i for p, i, _ in rows if kind_of(p) == k)
            if got != sorted(want):
                problems.append(f"set {n}: its {k} part holds {got}, not {want}")
        used = {}
        anchors = {}
        for p, i, s in rows:
            if p not in parts:
                problems.append(f"set {n}: no part {p}")
            if s not in b.slots:
                problems.append(f"set {n}: no place {s}")
                continue
            if s in used:
                problems.append(f"set {n}: {i} and {used[s]} both in {s}")
            used[s] = i
            if item_length(i) > b.slots[s].room + 1e-6:
                problems.append(f"set {n}: {i} ({item_length(i):.2f} m) does not fit {s} ({b.slots[s].room:.2f} m)")
            anchors.setdefault(p, set()).add(id(b.slots[s].anchor) if b.slots[s].anchor else None)
        for p, a in anchors.items():
            if len(a) > 1:
                problems.append(f"set {n}: part {p} mixes places that move with different things")
    by_kind = {}
    for n, rows in SETS.items():
        for p, i, s in rows:
            if i == "ammo":
                continue
            if s in by_kind.setdefault(i, {}):
                problems.append(f"{i} lies in {s} in sets {by_kind[i][s]} and {n}")
            by_kind[i][s] = n
    if problems:
        raise ValueError("placement sets:\n  " + "\n  ".join(problems))


# ---- Solvability --------------------------------------------------------------------------------
# A route's needs, and what a place needs before the player can reach it.
MAIN_DOOR = ["avbitare", "crowbar", "padlockkey", "burWheel", "handle"]   # cable, planks, padlock, cage, handle
BOAT = ["padlockkey", "gasCan", "sparkPlug", "boatRatt", "boatKey"]       # sewer locker (gate lever), tank, plug, wheel, key

MODES = [
    # name, parts active, Krumlo carries the key (both in play), hard lock, extreme lock
    ("Normal", {"base"}, True, False, False),
    ("Normal, only Morgla", {"base", "SecKey"}, False, False, False),
    ("Normal, extra locks", {"base", "Hard", "Extreme"}, True, True, True),
    ("Hard", {"base", "Hard"}, True, True, False),
    ("Extreme", {"base", "Hard", "Extreme"}, True, True, True),
    ("Practice", {"base", "SecKey"}, False, False, False),
]


# ---- Ways other than walking --------------------------------------------------------------------
# Some places the player reaches only by a way other than walking: the attic by its ladder, the
# backyard and the driveway by the dining room's window, the storage room by the crawl hole; the
# bucket comes up only with the winch. A way counts only as the house builds it: the object, its
# behaviour and the volumes or controls that work it.
WAY_NAMES = {"ladder": "the attic ladder", "window": "the window jump", "crawl": "the crawl hole", "winch": "the winch"}


def _in_rects(pos, rects):
    return any(x0 <= pos[0] <= x1 and z0 <= pos[2] <= z1 for (x0, x1, z0, z1) in rects)


def way_to(pos):
    """The way the player needs to reach a place at `pos` (besides walking), or None."""
    if pos[1] >= P.LEVEL_Y["Attic"] - 0.5:
        return "ladder"
    basement = P.LEVEL_Y["Basement"]
    if basement - 0.5 <= pos[1] < basement + P.STOREY - 0.5 and _in_rects(pos, P.ROOM["Storage"].rects):
        return "crawl"
    # Outside: the grounds, and the well's shaft under them (not the sewer's tunnel).
    indoors = _in_rects(pos, [(0, 26, 0, 20)] + P.ROOM["Garage"].rects + P.ROOM["Walkway"].rects)
    if not indoors and basement <= pos[1] < P.LEVEL_Y["Upper"] - 0.5:
        return "window"
    return None


def _carriers(b, name, cls):
    """The entries of class `cls` on the scene's objects named `name`."""
    return [c for r in b.roots for n in r.walk() if n.name == name for c in n.comps if c["type"] == cls]


def ways_built(b):
    """The ways the built house has, each with everything that makes it work."""
    ways = set()
    ladder = _carriers(b, "StegeController", "PlayerclimbLadder")
    climb = [c for c in _carriers(b, "ClimbButton", "Button")
             if any(e["method"] == "climbButtonPressed" for e in c.get("onClick", []))]
    if ladder and climb and _carriers(b, "LadderClimb", "climbLadder") and _carriers(b, "LadderTop", "UpFromLadder") \
            and any(n.tag == "ladder" for r in b.roots for n in r.walk() if n.name == "Ladder"):
        ways.add("ladder")
    if _carriers(b, "WindowController", "PlayerWindowController") and _carriers(b, "CanJumpOut", "CanJumpOut") \
            and _carriers(b, "CanJumpIn", "CanJumpIn") and any(c.get("winController") for c in _carriers(b, "DoorHolder", "openDoors")):
        ways.add("window")
    if _carriers(b, "CrawlHole", "crawlHoleTrigger"):
        ways.add("crawl")
    if any(c.get("vevInPlace") for c in _carriers(b, "VevaHolder", "playerVevar")) and _carriers(b, "StopRopeTrigger", "stopRopeTrigger") \
            and _carriers(b, "WinchButton", "vevaBrunnsVev"):
        ways.add("winch")
    return ways


def needs_of(slot):
    """What the player needs before he can take what lies in `slot`: its own needs and its way."""
    way = way_to(slot.pos)
    return set(slot.needs) | ({way} if way else set())


def reachable(b, rows, kinds, krumlo_key, ways=None):
    """Plays the set: repeatedly takes every item whose place is open with what is held (and the
    ways the house has, `ways_built` unless given). Returns the items in the order they were
    taken, and what was held at the end."""
    held = set(ways_built(b) if ways is None else ways) | ({"securityKey"} if krumlo_key else set())
    order = []
    left = [(p, i, s) for p, i, s in rows if kind_of(p) in kinds]
    progress = True
    while progress:
        progress = False
        for row in list(left):
            p, i, s = row
            needs = needs_of(b.slots[s])
            if "shot" in needs:
                needs.discard("shot")
                if not ({"shotGun", "ammo"} <= held or {"taserGun", "taserArrow"} <= held):
                    continue
            if needs <= held:
                held.add(i)
                order.append((i, s))
                left.remove(row)
                progress = True
    return order, held


def plans(b):
    """For every set and mode, the items in the order a player can take them, and whether both
    the main door and the boat can be opened. Raises ValueError if a set cannot be escaped."""
    out, problems = {}, []
    ways = ways_built(b)
    for n, rows in SETS.items():
        for mode, kinds, krumlo_key, hard, extreme in MODES:
            order, held = reachable(b, rows, kinds, krumlo_key, ways)
            door = MAIN_DOOR + (["wrench"] if hard else []) + (["specialKey"] if extreme else [])
            door_ok = set(door) <= held
            boat_ok = set(BOAT) <= held
            if not door_ok or not boat_ok:
                problems.append(f"set {n}, {mode}: main door {'open' if door_ok else 'SHUT'}, boat {'ready' if boat_ok else 'STUCK'}"
                                f" (missing {sorted(set(door + BOAT) - held)})")
            out[(n, mode)] = (order, door_ok, boat_ok)
    if problems:
        raise ValueError("unsolvable placement sets:\n  " + "\n  ".join(problems))
    return out


# ---- Building -----------------------------------------------------------------------------------

def build(b, root):
    """The parts under `root` (or under the thing they lie in), all inactive, holding their items.
    Returns {part name: node}."""
    nodes = {}
    counts = {}
    for n in SETS:
        for p in all_parts(n):
            rows = [r for r in SETS[n] if r[0] == p]
            anchor = next((b.slots[s].anchor for _, _, s in rows if b.slots[s].anchor), None)
            part = Node(p, active=False)
            (anchor or root).add(part)
            nodes[p] = part
            for _, key, s in rows:
                sl = b.slots[s]
                _, sy, _ = ITEM[key].size
                world = [sl.pos[0], sl.pos[1] + sy / 2 + 0.005, sl.pos[2]]
                if anchor:
                    pose = anchor.world()
                    local = pose.local_point(world)
                    yaw = 0
                else:
                    local = world
                    yaw = sl.yaw
                counts[(p, key)] = counts.get((p, key), 0) + 1
                name = key[0].upper() + key[1:] + (str(counts[(p, key)]) if counts[(p, key)] > 1 else "")
                part.add(placed(key, name, local, (0, yaw, 0)))
    return nodes
