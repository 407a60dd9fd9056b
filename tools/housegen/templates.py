"""Templates (prefabs) for the things the house repeats: door leaves, drawers, beds, and the
models of the items. Each is written to assets/scenes/templates/NAME.json; the scene holds
instances of them."""

from .core import Node, behaviour, comp
from .build import L_WORLD, animation, clip, curve, part, rattle, solid, source, swing

TEMPLATES = {}


def template(root):
    if root.name in TEMPLATES:
        raise ValueError(f"template {root.name} made twice")
    TEMPLATES[root.name] = root
    return root


def instance(tpl, name=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), tag=None, active=True, sets=None, layer=None):
    """An entry that places a copy of a template; `sets` maps a path inside it to a list of
    (class name, {field: value})."""
    if tpl not in TEMPLATES:
        raise KeyError(f"no template {tpl}")
    s = None
    if sets:
        s = {}
        for path, items in sets.items():
            for cls, values in items:
                s.setdefault(path, {}).setdefault(cls, {}).update(values)
    return Node(name or tpl, pos=pos, rot=rot, scale=scale, tag=tag, active=active, template=tpl, sets=s, layer=layer)


# ---- Hinged leaves ------------------------------------------------------------------------------
# A leaf's object is its hinge: local +x runs from the hinge to the latch, the leaf opens towards
# local +z. It carries the tag, the collider the rays hit, the clips, the path-finding obstacle
# (doors) and the source of its sounds; the drawn panel is a child.

# The door behaviour of each leaf (the member of the door family it is) and its sounds. "." is the
# leaf itself: its obstacle is the one the door's carving switches.
ROOM_DOOR_SOUNDS = dict(doorOpen="doorOpen", doorClose="doorClose", doorLockedLjud="doorLockedLjud",
                        doorUnLockedLjud="doorUnLockedLjud")
LEAF_DOORS = {
    "RoomDoor": ("OpenCloseDoors", ROOM_DOOR_SOUNDS),
    "SecurityDoor": ("OpenCloseSecDoor", dict(ROOM_DOOR_SOUNDS, tagName="innerdoorLocked")),
    # The steel door opens as a room door once a dart has unlocked it.
    "SteelDoor": ("OpenCloseDoors", ROOM_DOOR_SOUNDS),
    "BackDoor": ("OpenCloseBackdoor", ROOM_DOOR_SOUNDS),
    "KitchenDoor": ("OpenCloseKitchenDoor1", dict(doorLjud="cabinetOpen", doorLjudClose="cabinetClose")),
    "CabinetDoor": ("openCloseCabinetdoor", dict(doorLjud="cabinetOpen", doorLjudClose="cabinetClose")),
    "WardrobeDoor": ("OpenCloseGarde1", dict(doorLjud="wardrobeOpen", doorLjudClose="wardrobeClose")),
    "LockerDoor": ("OpenCloseKyl", dict(doorLjud="lockerOpen", doorLjudClose="lockerClose")),
    "GlassDoor": ("openCloseVitrindoorR", dict(doorLjud="glassDoor")),
    "ShowerDoorL": ("openCloseDuschkabinL", dict(doorljud="showerDoor")),
    "ShowerDoorR": ("openCloseDuschkabinR", dict(doorljud="showerDoor")),
}
CARVING_DOORS = ("OpenCloseDoors", "OpenCloseSecDoor", "OpenCloseBackdoor", "OpenCloseKitchenDoor1",
                 "openCloseCabinetdoor", "OpenCloseGarde1", "OpenCloseKyl", "openCloseVitrindoorR")


def door_behaviour(name, obstacle, lock_spots):
    cls, values = LEAF_DOORS[name]
    f = dict(values)
    if obstacle and cls in CARVING_DOORS:
        f["Innerdoor"] = "."
    if lock_spots:
        f.update(doorlockCollider1="LockSpot1", doorlockCollider2="LockSpot2")
    return behaviour(cls, **f)


def leaf(name, tag, clip_names, size, finish, open_deg=-100, seconds=0.6, obstacle=True, contact=True,
         lock_spots=False, knob="brass", knob_at=0.85, rattle_clip=None, layer=L_WORLD):
    w, h, t = size
    open_c, close_c = swing(open_deg, seconds)
    clips = {clip_names[0]: open_c, clip_names[1]: close_c}
    if rattle_clip:
        clips[rattle_clip] = rattle()
    comps = [comp("BoxCollider", center=[w / 2, h / 2, 0], size=[w, h, t])]
    if contact:
        comps.append(comp("BoxCollider", center=[w / 2, h / 2, 0], size=[w, h, 0.9], isTrigger=True))
    comps.append(animation(clips))
    if obstacle:
        comps.append(comp("NavMeshObstacle", center=[w / 2, h / 2, 0], size=[w, h, max(t, 0.12)], carving=False))
    comps.append(source(None, volume=0.9))
    comps.append(door_behaviour(name, obstacle, lock_spots))
    root = Node(name, tag=tag, layer=layer, comps=comps)
    root.add(part("Panel", [w / 2, h / 2, 0], [w, h, t], finish))
    if knob:
        for side in (-1, 1):
            root.add(part("Knob", [w * knob_at, h * 0.45 if h > 1.5 else h * 0.5, side * (t / 2 + 0.03)],
                          [0.05 if w < 1.5 else 0.1, 0.05 if h < 1.5 else 0.04, 0.05], knob, mesh="sphere" if h < 1.5 else "box"))
    if lock_spots:
        for i, side in enumerate((-1, 1)):
            spot = solid(f"LockSpot{i + 1}", [w * 0.88, h * 0.6, side * (t / 2 + 0.02)], [0.14, 0.22, 0.04], "darkmetal",
                         tag="placedoorlock", nav=False, world_tiling=False)
            root.add(spot)
        root.add(Node("DoorLockSP", pos=[w * 0.88, h * 0.6, -(t / 2 + 0.12)]))
    return root


def make_door_templates():
    # Room doors: 1.3 x 2.75 m; the day reset, the door ray and the enemies play their clips.
    d = leaf("RoomDoor", "innerdoorClosed", ("HouseDoorOpen", "HouseDoorClose"), (1.3, 2.75, 0.06), "doorwood",
             rattle_clip="HouseDoorLocked", lock_spots=True)
    for i, y in enumerate((0.75, 1.95)):
        d.add(part(f"Moulding{i + 1}", [0.65, y, 0], [1.0, 0.9, 0.08], "darkwood"))
    template(d)
    sec = leaf("SecurityDoor", "innerdoorLocked", ("HouseDoorOpen", "HouseDoorClose"), (1.3, 2.75, 0.08), "steel",
               seconds=1.0, rattle_clip="HouseDoorLocked", lock_spots=True, knob="darkmetal")
    sec.add(part("Plate", [0.65, 1.9, 0], [0.5, 0.3, 0.1], "yellow"))
    template(sec)
    steel = leaf("SteelDoor", "steeldoorLocked", ("HouseDoorOpen", "HouseDoorClose"), (1.3, 2.75, 0.1), "rust",
                 seconds=1.0, rattle_clip="HouseDoorLocked", knob="darkmetal")
    for y in (0.5, 1.4, 2.3):
        steel.add(part("Band", [0.65, y, 0], [1.3, 0.12, 0.14], "darkmetal"))
    template(steel)
    back = leaf("BackDoor", "innerdoorLocked", ("BackDoorOpen", "BackDoorClose"), (1.3, 2.75, 0.07), "greenwood",
                seconds=1.0, rattle_clip="BackDoorLocked")
    back_clips = back.comp_of("Animation")["clips"]
    back_clips["InnerdoorClose"] = back_clips["BackDoorClose"]
    # The door button and the enemies rattle a locked door with the room doors' clip.
    back_clips["HouseDoorLocked"] = back_clips["BackDoorLocked"]
    template(back)
    # Unit-size leaves, scaled by their instances (width, height, 1).
    template(leaf("KitchenDoor", "kitchendoorclosed", ("KitchenDoorOpen", "KitchenDoorClose"), (1, 1, 0.04),
                  "paintedwood", open_deg=-95, seconds=0.5, obstacle=False, contact=False, knob_at=0.9))
    template(leaf("CabinetDoor", "cabinetdoorclosed", ("CabinetDoorOpen", "CabinetDoorClose"), (1, 1, 0.04),
                  "darkwood", open_deg=-100, seconds=0.5, contact=False, knob_at=0.9))
    template(leaf("WardrobeDoor", "gardedoorclosed", ("GarderobOpen", "GarderobClose"), (1, 1, 0.05),
                  "wood", open_deg=-105, seconds=0.3, contact=False, knob_at=0.9))
    template(leaf("LockerDoor", "lockerdoorclosed", ("WardrobeOpen", "WardrobeClose"), (1, 1, 0.03),
                  "metal", open_deg=-110, seconds=0.5, contact=False, knob="darkmetal", knob_at=0.9))
    template(leaf("GlassDoor", "vitrindoorRclosed", ("VitrindoorHallOpen", "VitrindoorHallClose"), (1, 1, 0.03),
                  "glass", open_deg=-100, seconds=1.0, contact=False, knob_at=0.9))
    template(leaf("ShowerDoorL", "cabinLclose", ("DCdoorLopen", "DCdoorLclose"), (1, 1, 0.03),
                  "glass", open_deg=-95, seconds=1.0, obstacle=False, knob="metal"))
    template(leaf("ShowerDoorR", "cabinRclose", ("DCdoorRopen", "DCdoorRClose"), (1, 1, 0.03),
                  "glass", open_deg=-95, seconds=1.0, obstacle=False, knob="metal"))


# ---- Drawers ------------------------------------------------------------------------------------
# One size for every drawer of the house (items may lie in them, so drawers are never scaled).
DRAWER = (0.8, 0.24, 0.55)   # width, height, depth
DRAWER_OUT = 0.42            # how far a drawer slides out


def drawer_clips(closed, axis_out):
    """The clips of one drawer: from its closed place `closed` outwards along `axis_out`."""
    out = [closed[i] + axis_out[i] * DRAWER_OUT for i in range(3)]
    return {"drawerOpen": clip([curve("position", [(0, closed), (0.5, out)])]),
            "drawerClose": clip([curve("position", [(0, out), (0.5, closed)])])}


def make_drawer_template():
    w, h, d = DRAWER
    # The drawer's front faces local +z; its origin is the middle of its bottom. Its colliders are
    # its front, bottom, sides and back, not one block: looking into the open drawer, the hand's
    # ray reaches what lies inside.
    # The front's collider reaches 4 cm above the drawn front: it closes the slit under the top
    # or the drawer above, so nothing in a shut drawer is in sight of the hand's ray.
    shell = [([0, (h + 0.04) / 2, d / 2 - 0.015], [w + 0.04, h + 0.07, 0.03]), ([0, 0.01, 0], [w, 0.02, d]),
             ([-w / 2 + 0.01, h / 2, 0], [0.02, h, d]), ([w / 2 - 0.01, h / 2, 0], [0.02, h, d]),
             ([0, h / 2, -d / 2 + 0.01], [w, h, 0.02])]
    root = Node("Drawer", tag="drawerclosed", layer=L_WORLD,
                comps=[comp("BoxCollider", center=c, size=sz) for c, sz in shell] +
                      [animation(drawer_clips([0, 0, 0], [0, 0, 1])), source(None, volume=0.8),
                       behaviour("OpenCloseLoda1", LodaUt="LodaUt", LodaIn="LodaIn")])
    root.add(part("Front", [0, h / 2, d / 2 - 0.015], [w + 0.04, h + 0.03, 0.03], "wood"))
    root.add(part("Bottom", [0, 0.01, 0], [w - 0.04, 0.02, d - 0.04], "darkwood"))
    for x in (-w / 2 + 0.01, w / 2 - 0.01):
        root.add(part("Side", [x, h / 2, 0], [0.02, h - 0.02, d - 0.02], "darkwood"))
    root.add(part("Back", [0, h / 2, -d / 2 + 0.01], [w - 0.04, h - 0.02, 0.02], "darkwood"))
    root.add(part("Knob", [0, h / 2, d / 2 + 0.02], [0.06, 0.06, 0.04], "brass", mesh="sphere"))
    template(root)


# ---- Beds ---------------------------------------------------------------------------------------
BED = dict(length=3.0, width=1.7, under=0.6, top=1.0)


def make_bed_template():
    L, W, under, top = BED["length"], BED["width"], BED["under"], BED["top"]
    # Head at local -x, foot at +x; origin on the floor under the middle.
    root = Node("Bed")
    root.add(solid("Frame", [0, (under + top) / 2, 0], [L, top - under, W], "darkwood", world_tiling=False))
    root.add(part("Mattress", [0.05, top - 0.08, 0], [L - 0.15, 0.2, W - 0.1], "linen"))
    root.add(part("Blanket", [0.35, top + 0.03, 0], [L - 0.75, 0.06, W - 0.02], "dirtylinen"))
    root.add(part("Pillow", [-L / 2 + 0.35, top + 0.08, 0], [0.5, 0.16, W - 0.4], "linen"))
    root.add(solid("Headboard", [-L / 2 + 0.05, 0.9, 0], [0.1, 1.8, W + 0.05], "darkwood", world_tiling=False))
    root.add(part("Footboard", [L / 2 - 0.04, 0.75, 0], [0.08, 0.7, W + 0.05], "darkwood"))
    for (x, z) in ((-L / 2 + 0.08, -W / 2 + 0.08), (-L / 2 + 0.08, W / 2 - 0.08), (L / 2 - 0.08, -W / 2 + 0.08), (L / 2 - 0.08, W / 2 - 0.08)):
        root.add(part("Leg", [x, under / 2, z], [0.1, under, 0.1], "darkwood"))
    template(root)


def make_all():
    make_door_templates()
    make_drawer_template()
    make_bed_template()
