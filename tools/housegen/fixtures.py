"""What stands in the rooms: furniture, the doors and their leaves, and the fixtures the game's
rules work on, with the names, tags and clips the rules use. Coordinates are world metres (the
room objects sit at the origin)."""

from .core import Node, behaviour, comp
from .build import (L_SEETHROUGH, L_WORLD, animation, box_span, clip, curve, light, marker, part, solid, sound, source,
                    swing, visual, volume, WARM)
from .furniture import bed, block, cabinet, chair, chest, hinged, local_to_world, shelf, table, wardrobe
from .templates import drawer_clips, instance
from .nightmare import nightmare_texture
from .tables import FURNITURE_PIECES
from . import layout as P
from . import people
from . import templates as T

IN, EX = P.INT / 2, P.EXT / 2
Y = P.LEVEL_Y


# ---- Doors in walls -----------------------------------------------------------------------------

# Every leaf starts shut, in the pose its closing clip ends in (the day reset plays the closing
# clips, so every morning looks the same); the tags say which are locked.


def room_door(parent, name, axis, line, at, y, into, hinge="s", tpl="RoomDoor", tag=None, sets=None, width=1.3,
              height=2.75, leaf="Door"):
    """A leaf in a doorway of a wall: `into` (+1 / -1) is the side it opens to, `hinge` the end
    of the opening ("s" the lower coordinate, "e" the higher) it turns on."""
    s, e = at - width / 2, at + width / 2
    if axis == "x":
        u, n = [1, 0, 0], [0, 0, into]
        point = (lambda a: [a, y, line])
    else:
        u, n = [0, 0, 1], [into, 0, 0]
        point = (lambda a: [line, y, a])
    X = u if hinge == "s" else [-c for c in u]
    frame = hinged(name, point(s if hinge == "s" else e), X, n, height)
    scale = (1, 1, 1) if tpl in ("RoomDoor", "SecurityDoor", "SteelDoor", "BackDoor") else (width, height, 1)
    lf = frame.add(instance(tpl, leaf, tag=tag, scale=scale, sets=sets))
    lf.doorway = (y, axis, line, at)   # the renderer's openings find their leaves by it (visibility.py)
    parent.add(frame)
    return lf


# ---- Ground floor -------------------------------------------------------------------------------

def hall(site):
    room, y = site.room("Hall"), Y["Ground"]
    site.build.refer("door1", room_door(room, "ToiletDoor", "z", 3.5, 2.0, y, -1, hinge="s"))
    site.build.refer("door2", room_door(room, "StairRoomDoor", "z", 7, 8.0, y, -1, hinge="e"))
    site.build.refer("door3", room_door(room, "LivingRoomDoor", "z", 15, 1.9, y, +1, hinge="s"))
    main_door(site, room, y)
    # The cloakroom corner: a bench, a coat rack and a mirror.
    room.add(table(site.build, "Bench", [4.6, y, 0.55], 1.6, 0.6, h=0.7, finish="darkwood", slot_name="hall_bench",
                   where="on the bench in the hall"))
    rack = room.add(block("CoatRack", [6.4, y, 0.5], (0.5, 2.6, 0.5)))
    rack.add(part("Pole", [0, 1.3, 0], [0.08, 1.3, 0.08], "darkwood", mesh="cylinder"))
    rack.add(part("Coat", [0, 1.8, 0.15], [0.6, 0.9, 0.3], "fabric_grey", mesh="capsule"))
    room.add(visual("Mirror", [3.62, y + 1.9, 2.9], [0.04, 1.2, 0.8], "glass"))
    # A glass cabinet nobody opens: its door is a fixture of its own.
    vit, leaves = cabinet(site.build, "Vitrine", [7.45, y, 10.9], 1.2, 2.4, 0.6, 1, door_tpl="GlassDoor", yaw=90, finish="darkwood",
                          door_names=("VitrineDoor",), shelves=3)
    room.add(vit)
    for i in range(3):
        vit.add(part(f"Plate{i + 1}", [0, 0.75 + i * 0.62, -0.1], [0.3, 0.02, 0.3], "porcelain", mesh="cylinder", rot=(90, 0, 0)))
    room.add(marker("ObjectResetPoint", [11.0, y + 0.6, 6.0]))
    room.add(marker("PlayerResetPos", [11.0, y + 1.22, 7.0]))


def main_door(site, room, y):
    """The front door and everything that bars it, in the vestibule behind the cage."""
    md = room.sub("MainDoorArea")
    zw = 0.0
    # The door itself (it never opens in play: leaving loads the closing scene).
    door = md.add(solid("MainDoor", [11.0, y + 1.45, zw + 0.02], [1.6, 2.9, 0.12], "darkwood", nav=False, world_tiling=False))
    md.add(visual("MainDoorPanels", [11.0, y + 1.45, zw + 0.09], [1.3, 2.5, 0.02], "doorwood"))
    md.add(solid("DoorHandlePlace", [11.6, y + 1.35, zw + 0.11], [0.12, 0.2, 0.06], "darkmetal", tag="doorhandleplace",
                 nav=False, world_tiling=False))
    h = md.add(Node("DoorHandleMainDoor", pos=[11.6, y + 1.35, zw + 0.16], active=False))
    h.add(part("Lever", [-0.1, 0, 0.03], [0.24, 0.04, 0.05], "brass"))
    h.add(part("Rose", [0, 0, 0], [0.1, 0.015, 0.1], "brass", mesh="cylinder", rot=(90, 0, 0)))
    # Two planks nailed across it (each falls when pried off).
    for i, (yy, tilt) in enumerate(((1.0, 8), (2.1, -6))):
        md.add(Node(f"Planka{i + 1}", pos=[11.0, y + yy, zw + 0.2], rot=(0, 0, tilt), tag="planka", layer=L_WORLD,
                    comps=[comp("Rigidbody", mass=6, isKinematic=True), comp("BoxCollider", size=[2.0, 0.22, 0.06])],
                    children=[part("Board", [0, 0, 0], [2.0, 0.22, 0.06], "wood")]))
    # The chain with its padlock; the chain slides off when the padlock is gone.
    chain = md.add(Node("ChainMainDoor", pos=[11.0, y + 1.6, zw + 0.24], comps=[animation({
        "ChainMainDoor": clip([curve("position", [(0, [11.0, y + 1.6, zw + 0.24]), (0.6, [11.0, y + 0.9, zw + 0.4]),
                                                  (1.2, [11.0, y + 0.05, zw + 0.5])]),
                               curve("rotation", [(0, [0, 0, 0]), (1.2, [80, 0, 20])])])}), source("chainRattle")]))
    for i in range(9):
        chain.add(part(f"Link{i + 1}", [-0.8 + i * 0.2, 0, 0], [0.14, 0.06, 0.03], "darkmetal", rot=(0, 0, 90 * (i % 2))))
    md.add(Node("Padlock", pos=[11.0, y + 1.45, zw + 0.28], tag="padlock", layer=L_WORLD,
                comps=[comp("Rigidbody", mass=1, isKinematic=True), comp("BoxCollider", size=[0.16, 0.2, 0.07])],
                children=[part("Body", [0, -0.03, 0], [0.16, 0.14, 0.07], "brass"),
                          part("Shackle", [0, 0.07, 0], [0.1, 0.08, 0.02], "steel")]))
    # The power cable across the door, with its junction box and the lamps beside it.
    box = md.add(solid("JunctionBox", [9.75, y + 2.3, zw + 0.25], [0.3, 0.4, 0.2], "darkmetal", nav=False, world_tiling=False))
    md.add(solid("Kabel", [10.4, y + 1.9, zw + 0.3], [1.3, 0.05, 0.05], "black", tag="kabel", nav=False, rot=(0, 0, -18),
                 world_tiling=False))
    cut = md.add(Node("KabelAv", pos=[9.9, y + 1.6, zw + 0.3], active=False))
    cut.add(part("End", [0, 0, 0], [0.05, 0.7, 0.05], "black"))
    el = md.add(Node("ElectricityHolder", pos=[10.9, y + 1.7, zw + 0.32], comps=[
        comp("ParticleEmitter", kind="sparks", rate=14, lifetime=0.35, speed=1.1, size=0.03, color=[0.7, 0.85, 1, 1]),
        source("electricityBuzz", loop=True, volume=0.5, on_awake=True, max_d=15)]))
    el.add(Node("Glow", comps=[light([0.6, 0.75, 1.0], 0.6, 3.0)]))
    for name, finish, col, act in (("RedLamp", "redglow", [1, 0.1, 0.05], True), ("GreenLamp", "greenglow", [0.1, 1, 0.2], False)):
        x = 9.7 if name == "RedLamp" else 9.9
        n = md.add(Node(name, pos=[x, y + 2.65, zw + 0.3], active=act))
        n.add(part("Bulb", [0, 0, 0], [0.09, 0.09, 0.09], finish, mesh="sphere"))
        n.add(Node("Light", comps=[light(col, 0.8, 3.5)]))
    # The cage in front of the vestibule, with its gate. Its bars cut the navigation mesh (paths go round
    # them, and into the cage once the gate is open) rather than being static geometry of it: the gate
    # moves, and fixed bars in the mesh would lay the hall's tile out afresh, changing the enemies' ways.
    cage = md.sub("Cage")
    for (x0, x1, z0, z1) in ((9.45, 9.55, 0.15, 2.55), (12.45, 12.55, 0.15, 2.55), (9.45, 10.4, 2.45, 2.55), (11.6, 12.55, 2.45, 2.55)):
        c, s = box_span(x0, x1, y, y + 3.25, z0, z1)
        cage.add(Node("Bars", pos=c, scale=s, tag="walls", layer=L_WORLD,
                      comps=[comp("BoxCollider"), comp("NavMeshObstacle", size=[1.0, 1.0, 1.0], carving=True)]))
    for i in range(16):
        a = 9.5 + i * 0.2
        if 10.4 < a < 11.6:
            continue
        cage.add(part("Bar", [a, y + 1.62, 2.5], [0.035, 1.62, 0.035], "rust", mesh="cylinder"))
    for i in range(12):
        cage.add(part("SideBar", [9.5, y + 1.62, 0.2 + i * 0.2], [0.035, 1.62, 0.035], "rust", mesh="cylinder"))
        cage.add(part("SideBar", [12.5, y + 1.62, 0.2 + i * 0.2], [0.035, 1.62, 0.035], "rust", mesh="cylinder"))
    gate_shut = md.sub("BurDoorClosed")
    gate_open = md.sub("BurDoorOpen", active=False)
    for g, yaw in ((gate_shut, 0), (gate_open, -100)):
        frame = g.sub("Gate", pos=[10.4, y, 2.5], rot=(0, yaw, 0))
        # Shut, the gate closes the cage to every path; open, its leaf stands aside in the hall.
        frame.add(Node("Grille", pos=[0.6, 1.4, 0], scale=[1.2, 2.8, 0.08], layer=L_WORLD,
                       comps=[comp("BoxCollider"), comp("NavMeshObstacle", size=[1.0, 1.0, 1.0], carving=True)]))
        for i in range(6):
            frame.add(part("Bar", [0.1 + i * 0.2, 1.4, 0], [0.04, 1.4, 0.04], "rust", mesh="cylinder"))
        for yy in (0.2, 1.4, 2.6):
            frame.add(part("Rail", [0.6, yy, 0], [1.2, 0.06, 0.06], "rust"))
    # The wheel's spot is on the fixed bars beside the gate, clear of the way in once it is open.
    md.add(solid("HandWheelPlace", [12.05, y + 1.3, 2.6], [0.12, 0.12, 0.12], "darkmetal", tag="handwheelplace", nav=False,
                 world_tiling=False))
    wheel = md.add(Node("HandWheelInPlace", pos=[12.05, y + 1.3, 2.66], tag="handwheelspinn", layer=L_WORLD, active=False,
                        comps=[comp("BoxCollider", size=[0.52, 0.52, 0.08]), animation({
                            "handWheelSpinn": clip([curve("rotation", [(0, [0, 0, 0]), (1.8, [0, 0, 720])])]),
                            "handWheelBlocked": clip([curve("rotation", [(0, [0, 0, 0]), (0.15, [0, 0, 14]), (0.3, [0, 0, -6]),
                                                                         (0.45, [0, 0, 0])], interp="linear")])})]))
    wheel.add(instance("ModelBurWheel", "Model", rot=(90, 0, 0)))
    # The hard lock: a plate screwed over the gate's hinge; the wrench takes its screw out.
    hard = md.add(Node("ExtraLockHard", pos=[10.45, y + 1.3, 2.6], active=False))
    hard.add(part("Plate", [0, 0, 0], [0.3, 0.5, 0.03], "steel"))
    hard.add(Node("Screw", pos=[0, 0, 0.04], tag="screw", layer=L_WORLD,
                  comps=[comp("BoxCollider", size=[0.08, 0.08, 0.08]), animation({"screwOut": clip([
                      curve("position", [(0, [0, 0, 0.04]), (1.2, [0, 0, 0.16]), (1.6, [0, -1.28, 0.3])]),
                      curve("rotation", [(0, [0, 0, 0]), (1.2, [0, 0, 1080]), (1.6, [80, 0, 1080])])])})],
                  children=[part("Head", [0, 0, 0], [0.07, 0.02, 0.07], "steel", mesh="cylinder", rot=(90, 0, 0))]))
    # The extreme lock: bars over the door itself, raised by the special key.
    ext = md.add(Node("ExtraLockExtreme", active=False))
    bars = ext.add(Node("ExtremeLockGaller", pos=[11.0, y, 0.45], comps=[comp("BoxCollider", center=[0, 1.45, 0], size=[1.8, 2.9, 0.08]),
                                                                           animation({"ExtremeGallerOpen": clip([curve("position", [
                                                                               (0, [11.0, y, 0.45]), (2.0, [11.0, y + 2.6, 0.45])])])})],
                        layer=L_WORLD))
    for i in range(9):
        bars.add(part("Bar", [-0.8 + i * 0.2, 1.45, 0], [0.05, 1.45, 0.05], "darkmetal", mesh="cylinder"))
    ext.add(solid("SpecialKeyHole", [12.25, y + 1.4, 0.2], [0.16, 0.24, 0.08], "brass", tag="specialkeyhole", nav=False,
                  world_tiling=False))
    ext.add(instance("ModelSpecialKey", "SpecialKeyInPlace", pos=[12.25, y + 1.4, 0.3], rot=(0, 90, 90), active=False))
    ext.add(Node("ExtremeNavStopper", pos=[11.0, y + 1.4, 1.3], comps=[comp("NavMeshObstacle", size=[3.0, 2.8, 2.0], carving=True)]))


def toilet(site):
    room, y = site.room("Toilet"), Y["Ground"]
    t = room.add(block("Toilet", [0.55, y, 2.8], (0.7, 1.3, 0.9), yaw=90))   # as high as the cistern's lid
    t.add(part("Bowl", [0, 0.35, 0.1], [0.55, 0.35, 0.7], "porcelain", mesh="cylinder"))
    t.add(part("Cistern", [0, 1.0, -0.32], [0.7, 0.6, 0.25], "porcelain"))
    site.build.slot("toilet_cistern", [0.3, y + 1.3, 2.8], "S", where="on the cistern in the toilet")
    sink = room.add(block("Sink", [2.4, y, 0.45], (0.8, 1.2, 0.55)))
    sink.add(part("Basin", [0, 1.1, 0], [0.8, 0.18, 0.55], "porcelain"))
    sink.add(part("Pipe", [0, 0.5, -0.15], [0.1, 0.5, 0.1], "metal", mesh="cylinder"))
    reset_piece(room, "TavlaToa", [1.8, y + 2.2, 3.86], 180)


def stair_room(site):
    room, y = site.room("StairRoom"), Y["Ground"]
    site.build.refer("door4", room_door(room, "KitchenDoorway", "x", 12, 4.5, y, +1, hinge="s"))
    room.add(shelf(site.build, "JarShelf", [6.55, y, 10.6], 1.8, 0.6, 2.4, boards=4, yaw=-90, slot_prefix="stairroom_shelf",
                   where="on the shelf in the stair room"))
    reset_piece(room, "TavlaTrappRoom", [6.86, y + 2.0, 6.0], -90)
    reset_piece(room, "TavlaTrappa", [4.8, y + 2.2, 4.14], 0)


def kitchen(site):
    room, y = site.room("Kitchen"), Y["Ground"]
    # The back door to the yard: locked, it closes itself.
    site.build.refer("backDoor", room_door(room, "BackDoorFrame", "x", 20, 1.3, y, +1, hinge="s", tpl="BackDoor"))
    # The counter along the north wall: three drawers, the sink, the microwave.
    x0, x1, zb, depth, h = 2.3, 6.85, 19.85, 0.9, 1.25
    cnt = room.sub("Counter")
    c, s = box_span(x0, x1, y, y + 0.1, zb - depth, zb)
    cnt.add(solid("Plinth", c, s, "paintedwood", world_tiling=False))
    c, s = box_span(x0, x1, y + 1.17, y + h, zb - depth, zb)
    cnt.add(solid("Worktop", c, s, "stone"))
    c, s = box_span(x0, x1, y, y + h, zb - 0.1, zb)
    cnt.add(solid("Back", c, s, "paintedwood", world_tiling=False))
    for x in (x0, x1 - 0.06):
        c, s = box_span(x, x + 0.06, y, y + h, zb - depth, zb)
        cnt.add(solid("Side", c, s, "paintedwood", world_tiling=False))
    c, s = box_span(x0, x1, y + 0.1, y + 0.88, zb - depth, zb - depth + 0.04)
    cnt.add(solid("Doors", c, s, "paintedwood", world_tiling=False))
    drawer_x = (2.85, 3.7, 6.3)
    # The front between and beside the drawers, under the worktop.
    edges = [x0] + [e for x in drawer_x for e in (x - 0.42, x + 0.42)] + [x1]
    for a, b in zip(edges[::2], edges[1::2]):
        if b - a > 0.01:
            c, s = box_span(a, b, y + 0.88, y + 1.17, zb - depth, zb - depth + 0.04)
            cnt.add(solid("Front", c, s, "paintedwood", world_tiling=False))
    for i, x in enumerate(drawer_x):
        zc = zb - depth + 0.275 + 0.005
        dr = instance("Drawer", f"Drawer{i + 1}", pos=[x, y + 0.9, zc], rot=(0, 180, 0),
                      sets={"": [("Animation", {"clips": drawer_clips([x, y + 0.9, zc], [0, 0, -1])})]})
        cnt.add(dr)
        site.build.refer(f"loda{i + 1}", dr)
        site.build.slot(f"kitchen_drawer{i + 1}", [x, y + 0.925, zc + 0.05], "S", where=f"in kitchen drawer {i + 1}", yaw=180, anchor=dr)
    sink = cnt.sub("Sink")
    sink.add(part("Basin", [4.6, y + 1.2, 19.4], [0.9, 0.1, 0.55], "steel"))
    sink.add(part("Tap", [4.6, y + 1.45, 19.7], [0.05, 0.3, 0.05], "steel", mesh="cylinder"))
    steam = room.add(Node("DiskSteam", pos=[4.6, y + 1.3, 19.4], active=False,
                          comps=[comp("ParticleEmitter", kind="steam", rate=8, lifetime=3, speed=0.35, size=0.35, color=[0.9, 0.9, 0.9, 0.5])]))
    steam.add(Node("DiskSound", comps=[source("diskSound", loop=True, volume=0.7, on_awake=True, max_d=20)]))
    # The microwave: its door opens once.
    mw = cnt.sub("Microwave", pos=[6.1, y + h, 19.45])
    # Hollow, so that what lies inside can be reached once the door is open (its door is at -z).
    for nm, c, sz in (("Bottom", [0, 0.015, 0], [0.7, 0.03, 0.5]), ("Top", [0, 0.425, 0], [0.7, 0.03, 0.5]),
                      ("Back", [0, 0.22, 0.235], [0.7, 0.44, 0.03]), ("SideL", [-0.335, 0.22, 0], [0.03, 0.44, 0.5]),
                      ("SideR", [0.335, 0.22, 0], [0.03, 0.44, 0.5])):
        mw.add(solid(nm, c, sz, "white", nav=False, world_tiling=False))
    mh = mw.add(hinged("MicroHinge", [-0.33, 0.03, -0.26], [1, 0, 0], [0, 0, -1], 0.38))
    door_open, _ = swing(-100, 0.4)
    mh.add(Node("MicroDoor", tag="microdoor", layer=L_WORLD, comps=[comp("BoxCollider", center=[0.26, 0.19, 0], size=[0.52, 0.38, 0.03]),
                                                                    animation({"microDoorOpen": door_open})],
                children=[part("Glass", [0.26, 0.19, 0], [0.52, 0.38, 0.03], "black")]))
    site.build.slot("kitchen_microwave", [6.05, y + h + 0.05, 19.45], "S", where="in the microwave")
    # Six cupboard doors above the counter.
    for i in range(3):
        cx = 2.45 + 0.7 + i * 1.45
        cab, leaves = cabinet(site.build, f"WallCupboard{i + 1}", [cx, y + 2.05, 19.6], 1.4, 1.0, 0.48, 2, door_tpl="KitchenDoor",
                              yaw=180, finish="paintedwood", door_names=(f"CupboardDoor{2 * i + 1}", f"CupboardDoor{2 * i + 2}"),
                              slot_name=f"kitchen_cupboard{i + 1}", where=f"in wall cupboard {i + 1} of the kitchen")
        room.add(cab)
        for k, lf in enumerate(leaves):
            site.build.refer(f"kitchenDoor{2 * i + k + 1}", lf)
    # The table, the stove and the larder.
    room.add(table(site.build, "KitchenTable", [3.6, y, 15.2], 2.0, 1.2, slot_name="kitchen_table", where="on the kitchen table"))
    room.add(chair("Chair", [3.0, y, 14.1], 0))
    room.add(chair("Chair", [4.2, y, 16.3], 180))
    stove = room.add(block("Stove", [0.6, y, 17.6], (0.9, 1.25, 0.9), yaw=90))
    stove.add(part("Body", [0, 0.62, 0], [0.9, 1.25, 0.9], "white"))
    stove.add(part("Hob", [0, 1.26, 0], [0.8, 0.02, 0.8], "black"))
    fridge = room.add(block("Larder", [0.55, y, 13.0], (1.0, 2.6, 0.8), yaw=90))
    fridge.add(part("Body", [0, 1.3, 0], [1.0, 2.6, 0.8], "paintedwood"))


def dining(site):
    room, y = site.room("Dining"), Y["Ground"]
    room.add(table(site.build, "DiningTable", [10.0, y, 16.0], 3.0, 1.4, slot_name="dining_table", where="on the dining table"))
    for (x, z, yaw) in ((9.0, 14.85, 0), (11.0, 14.85, 0), (9.0, 17.15, 180), (11.0, 17.15, 180)):
        room.add(chair("Chair", [x, y, z], yaw))
    sb, _ = chest(site.build, "Sideboard", [11.3, y, 12.45], 2, 1, yaw=0, finish="darkwood", drawer_names=("Drawer1", "Drawer2"),
                  slot_names=("dining_sideboard1", "dining_sideboard2"), where="in the dining room's sideboard", refers=("loda4", "loda5"))
    room.add(sb)
    cab, leaves = cabinet(site.build, "Cabinet", [7.45, y, 13.7], 1.4, 2.0, 0.65, 1, yaw=90, door_names=("CabinetDoor",),
                          slot_name="dining_cabinet", fits="L", where="in the dining room's cabinet")
    room.add(cab)
    site.build.refer("cabinetDoor1", leaves[0])
    reset_piece(room, "LampaMatsal", [12.4, y, 19.3], 0)
    reset_piece(room, "LitetBordMatsal", [7.8, y, 19.2], 0)
    jump_window(site, room, y)


def jump_window(site, room, y):
    """The window the player jumps through to the backyard (and back in)."""
    x, zw = 10.0, 20.0
    bottom = [x, y + 1.0, zw]
    top = [x, y + 1.8, zw]
    win = room.add(Node("Window", pos=bottom, tag="window", layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 0.8, 0], size=[1.4, 1.6, 0.06]),
        animation({"windowOpenClose": clip([curve("position", [(0, bottom), (0.5, top), (1.2, top), (1.7, bottom)])])}),
        source("windowOpenClose", volume=0.8), behaviour("openCloseWindow")]))
    win.add(part("Pane", [0, 0.8, 0], [1.3, 1.5, 0.02], "glass"))
    win.add(part("Sash", [0, 0.8, 0], [1.4, 0.06, 0.06], "paintedwood"))
    room.add(volume("CanJumpOut", [x, y + 1.5, 19.3], [2.0, 3.0, 1.1]))
    site.room("Backyard").add(volume("CanJumpIn", [x, y + 1.5, 20.9], [2.0, 3.0, 1.4]))
    room.add(marker("PlayerInPos", [x, y + 1.22, 18.6], (0, 180, 0)))
    site.room("Backyard").add(marker("PlayerOutPos", [x, y + 1.22, 21.6]))
    eye = 1.22 + people.EYE
    cin = room.add(Node("CamIndoor", pos=[x, y + eye, 18.9], active=False, comps=[
        comp("Camera", fieldOfView=60, nearClip=0.05, farClip=35, depth=5), comp("AudioListener"),
        animation({"CamInToOut": clip([curve("position", [(0, [x, y + eye, 18.9]), (0.5, [x, y + 2.0, 19.9]),
                                                          (0.9, [x, y + 1.9, 20.8]), (1.2, [x, y + eye, 21.6])]),
                                       curve("rotation", [(0, [0, 0, 0]), (0.5, [25, 0, 0]), (1.2, [0, 0, 0])])])})]))
    cout = room.add(Node("CamOutdoor", pos=[x, y + eye, 21.6], rot=(0, 180, 0), active=False, comps=[
        comp("Camera", fieldOfView=60, nearClip=0.05, farClip=35, depth=5), comp("AudioListener"),
        animation({"CamOutToIn": clip([curve("position", [(0, [x, y + eye, 21.6]), (0.5, [x, y + 2.0, 20.2]),
                                                          (0.9, [x, y + 1.9, 19.3]), (1.2, [x, y + eye, 18.6])]),
                                       curve("rotation", [(0, [0, 180, 0]), (0.5, [25, 180, 0]), (1.2, [0, 180, 0])])])})]))
    room.add(Node("WindowController", pos=[x, y + 1.0, 19.0]))


def piano_room(site):
    room, y = site.room("PianoRoom"), Y["Ground"]
    site.build.refer("door5", room_door(room, "StudyDoor", "z", 19, 16.0, y, +1, hinge="s"))
    p = room.add(block("Piano", [15.0, y, 12.75], (2.8, 1.85, 1.1)))
    p.add(part("Case", [0, 0.93, -0.1], [2.8, 1.85, 0.9], "black"))
    p.add(part("Keys", [0, 1.05, 0.42], [2.4, 0.06, 0.3], "white"))
    p.add(part("Fall", [0, 1.1, 0.28], [2.5, 0.12, 0.06], "black"))
    # The rim is hollow and solid: its four walls and the two strips of top beside the lid enclose
    # what lies inside, so only the open lid shows it.
    for nm, (x0, x1, y0, y1, z0, z1) in (("RimBack", (-1.4, 1.4, 1.85, 2.05, -0.55, -0.5)),
                                         ("RimFront", (-1.4, 1.4, 1.85, 2.05, 0.3, 0.35)),
                                         ("RimLeft", (-1.4, -1.35, 1.85, 2.05, -0.5, 0.3)),
                                         ("RimRight", (1.35, 1.4, 1.85, 2.05, -0.5, 0.3)),
                                         ("RimTopBack", (-1.35, 1.35, 1.99, 2.05, -0.5, -0.4)),
                                         ("RimTopFront", (-1.35, 1.35, 1.99, 2.05, 0.2, 0.3))):
        c, sz = box_span(x0, x1, y0, y1, z0, z1)
        p.add(solid(nm, c, sz, "black", nav=False, world_tiling=False))
    lid = room.add(Node("PianoLucka", pos=[15.0, y + 2.05, 12.35], tag="pianolucka", layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 0.03, 0.3], size=[2.8, 0.06, 0.6]),
        animation({"pianoOpen": clip([curve("rotation", [(0, [0, 0, 0]), (1.2, [-75, 0, 0])])])})]))
    lid.add(part("Board", [0, 0.03, 0.3], [2.8, 0.06, 0.6], "black"))
    site.build.slot("piano_inside", [14.4, y + 1.85, 12.6], "S", where="inside the piano, under its lid")
    room.add(part("PianoStool", [15.0, y + 0.35, 13.9], [1.0, 0.7, 0.5], "black"))
    room.add(sound("PianoSound", [15.0, y + 1.4, 12.7], "pianoSound", loop=True, volume=0.8, max_d=30))
    reset_piece(room, "LitetBordPianoRoom", [18.3, y, 19.3], 0)
    room.add(chair("Armchair", [17.6, y, 16.5], -90, finish="fabric_red"))
    room.add(shelf(site.build, "MusicShelf", [13.5, y, 18.6], 1.6, 0.5, 2.0, boards=3, yaw=90, slot_prefix="pianoroom_shelf",
                   where="on the music shelf in the piano room"))


def study(site):
    room, y = site.room("Study"), Y["Ground"]
    desk, _ = chest(site.build, "Desk", [21.3, y + 0.55, 19.5], 2, 1, yaw=180, finish="darkwood", drawer_names=("Drawer1", "Drawer2"),
                    slot_names=("study_desk1", "study_desk2"), where="in the study desk", refers=("loda6", "loda7"))
    for sx in (-1, 1):
        for sz in (-1, 1):
            desk.add(solid("Leg", [sx * 0.85, -0.275, sz * 0.25], [0.07, 0.55, 0.07], "darkwood", world_tiling=False))
    room.add(desk)
    room.add(chair("Chair", [21.3, y, 18.3], 180))
    cab, leaves = cabinet(site.build, "Cabinet", [20.6, y, 12.45], 1.2, 1.8, 0.6, 1, door_names=("CabinetDoor",), slot_name="study_cabinet",
                          fits="L", where="in the study cabinet")
    room.add(cab)
    site.build.refer("cabinetDoor2", leaves[0])
    sh = room.add(shelf(site.build, "DiaryShelf", [19.35, y, 13.9], 1.8, 0.45, 2.2, boards=3, yaw=90, slot_prefix="study_shelf",
                        where="on the shelf by the study door"))
    room.add(Node("Diary", pos=[19.3, y + 1.125, 13.6], tag="diary", layer=L_WORLD, comps=[
        comp("BoxCollider", size=[0.1, 0.3, 0.22]),
        animation({"diaryMove": clip([curve("rotation", [(0, [0, 0, 0]), (0.6, [0, 0, -20])])])})],
        children=[part("Book", [0, 0, 0], [0.1, 0.3, 0.22], "red")]))
    # The bookcase in front of the hidden room: it slides aside once the diary is tilted.
    bz = 16.0
    bk = room.add(Node("Bokhylla", pos=[23.1, y, bz], layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 1.45, 0], size=[0.5, 2.9, 1.7]),
        comp("NavMeshObstacle", center=[0, 1.45, 0], size=[0.6, 2.9, 1.8], carving=True),
        animation({"BokhyllaMove": clip([curve("position", [(0, [23.1, y, bz]), (4.0, [23.1, y, bz + 1.9])])])})]))
    bk.add(part("Case", [0, 1.45, 0], [0.5, 2.9, 1.7], "darkwood"))
    for i in range(5):
        bk.add(part("Books", [-0.26, 0.35 + i * 0.55, 0], [0.05, 0.4, 1.5], ("red", "green", "blue", "canvas", "darkwood")[i]))
    room.add(sound("BokhyllaSound", [23.0, y + 1.5, bz], "BokhyllaSound", volume=0.9))


def hidden_room(site):
    room, y = site.room("HiddenRoom"), Y["Ground"]
    room.add(table(site.build, "Table", [24.75, y, 18.9], 1.4, 0.8, slot_name="hidden_table", where="on the table in the hidden room"))
    tr = room.add(block("Trunk", [24.75, y, 13.0], (1.4, 0.8, 0.8)))
    tr.add(part("Box", [0, 0.4, 0], [1.4, 0.8, 0.8], "darkwood"))
    tr.add(part("Bands", [0, 0.4, 0], [1.42, 0.1, 0.82], "brass"))
    site.build.slot("hidden_trunk", [24.75, y + 0.8, 13.0], "L", where="on the trunk in the hidden room")
    room.add(part("Candles", [24.4, y + 1.15, 18.9], [0.06, 0.12, 0.06], "white", mesh="cylinder"))


def living_room(site):
    room, y = site.room("LivingRoom"), Y["Ground"]
    # The garage door opens into the living room: swung into the garage, its leaf stood across the
    # strip between the west wall and the car, narrower than a body.
    site.build.refer("door6", room_door(room, "GarageDoorway", "z", 26, 8.0, y, -1, hinge="s"))
    # Krumlo's sofa: he naps on it (his sleeping figure lies there only then).
    sofa = room.add(block("Sofa", [20.7, y, 0.8], (3.4, 1.3, 1.2)))
    sofa.add(part("Seat", [0, 0.35, 0.1], [3.4, 0.5, 1.0], "fabric_green"))
    sofa.add(part("Backrest", [0, 0.85, -0.45], [3.4, 0.9, 0.3], "fabric_green"))
    for sx in (-1, 1):
        sofa.add(part("Arm", [sx * 1.6, 0.6, 0], [0.25, 0.7, 1.2], "fabric_green"))
    room.add(people.sleeping_krumlo([20.7, y + 0.3, 0.9], 0))
    ks = room.add(Node("AlarmClock", pos=[22.95, y, 0.6]))
    ks.add(part("SideTable", [0, 0.35, 0], [0.6, 0.7, 0.6], "darkwood"))
    ks.add(part("Clock", [0, 0.82, 0], [0.2, 0.05, 0.2], "brass", mesh="cylinder", rot=(90, 0, 0)))
    ks.add(Node("KlockSignal", pos=[0, 0.85, 0], active=False,
                comps=[source("klockSignal", loop=True, volume=1.0, on_awake=True, max_d=40)]))
    room.add(table(site.build, "CoffeeTable", [20.7, y, 3.6], 1.6, 0.8, h=0.6, slot_name="living_coffee", where="on the coffee table"))
    tv = room.add(block("TvStand", [20.7, y, 11.4], (2.0, 0.7, 0.7), yaw=180))
    tv.add(part("Stand", [0, 0.35, 0], [2.0, 0.7, 0.7], "darkwood"))
    tv.add(part("Tv", [0, 1.15, 0.05], [1.4, 0.9, 0.5], "black"))
    tv.add(part("Screen", [0, 1.15, 0.31], [1.2, 0.75, 0.01], "screen"))
    site.build.slot("living_tvstand", [19.9, y + 0.7, 11.3], "L", where="on the TV stand")
    reset_piece(room, "LampaTVroom", [23.6, y, 11.2], 0)
    reset_piece(room, "TavlaTVroom", [25.86, y + 2.2, 5.0], -90)
    room.add(chair("Armchair", [17.2, y, 5.0], 90, finish="fabric_red"))
    side = room.add(table(site.build, "SideTable", [17.2, y, 6.3], 0.6, 0.6, h=0.75, slot_name="living_side", where="on the side table by the armchair"))
    cab, leaves = cabinet(site.build, "Cabinet", [17.0, y, 0.48], 2.0, 1.6, 0.65, 2, door_names=("CabinetDoorL", "CabinetDoorR"),
                          slot_name="living_cabinet", fits="L", where="in the living room cabinet")
    room.add(cab)
    site.build.refer("cabinetDoor3", leaves[0])
    site.build.refer("cabinetDoor4", leaves[1])
    clock(site.build, room, [15.5, y, 10.0])


def clock(b, room, pos):
    """The grandfather clock with its little hatch, its pendulum and its chime; stepping near it
    makes it strike."""
    x, y, z = pos
    c = room.add(Node("Klocka", pos=pos, rot=(0, 90, 0), layer=L_WORLD,
                      comps=[comp("BoxCollider", center=[0, 1.9, -0.05], size=[0.75, 2.0, 0.5], navStatic=True),
                             comp("BoxCollider", center=[0, 0.225, -0.05], size=[0.75, 0.45, 0.5], navStatic=True),
                             comp("BoxCollider", center=[0, 0.7, -0.2], size=[0.75, 0.5, 0.2], navStatic=True),
                             animation({"Klocka": clip([curve("rotation", [(0, [0, 0, -10]), (0.5, [0, 0, 10]), (1.0, [0, 0, -10])],
                                                              "Pendulum")], wrap="loop")}, default="Klocka", auto=True),
                             source("klockljud", volume=0.9, max_d=35)]))
    # The case around the hatch's niche (y 0.45 to 0.9): above and below it solid, behind it the
    # back, beside the hatch two cheeks, so only the open hatch shows what lies in the niche.
    c.add(part("Case", [0, 1.9, -0.05], [0.75, 2.0, 0.5], "darkwood"))
    c.add(part("Base", [0, 0.225, -0.05], [0.75, 0.45, 0.5], "darkwood"))
    c.add(part("NicheBack", [0, 0.7, -0.2], [0.75, 0.5, 0.2], "darkwood"))
    for nm, x0, x1, z0, z1 in (("CheekLeft", -0.375, -0.2, 0.15, 0.225), ("CheekRight", 0.2, 0.375, 0.15, 0.225),
                               ("NicheLeft", -0.375, -0.355, -0.1, 0.15), ("NicheRight", 0.355, 0.375, -0.1, 0.15)):
        ctr, sz = box_span(x0, x1, 0.45, 0.9, z0, z1)
        c.add(solid(nm, ctr, sz, "darkwood", nav=False, world_tiling=False))
    c.add(part("Face", [0, 2.4, 0.21], [0.5, 0.01, 0.5], "porcelain", mesh="cylinder", rot=(90, 0, 0)))
    pend = c.sub("Pendulum", pos=[0, 2.1, 0.15])
    pend.add(part("Rod", [0, -0.45, 0], [0.03, 0.9, 0.02], "brass"))
    pend.add(part("Bob", [0, -0.9, 0], [0.18, 0.015, 0.18], "brass", mesh="cylinder", rot=(90, 0, 0)))
    hh = c.add(hinged("HatchHinge", [-0.2, 0.45, 0.22], [1, 0, 0], [0, 0, 1], 0.5))
    hatch_open, _ = swing(-105, 0.5)
    hh.add(Node("KlockLucka", tag="klocklucka", layer=L_WORLD,
                comps=[comp("BoxCollider", center=[0.2, 0.25, 0], size=[0.4, 0.5, 0.03]), animation({"klockLuckaOpen": hatch_open})],
                children=[part("Panel", [0.2, 0.25, 0], [0.4, 0.5, 0.03], "wood")]))
    b.slot("clock_hatch", local_to_world(pos, 90, [0, 0.45, 0.07]), "S", where="behind the little hatch of the clock")
    c.add(Node("ClockSound", pos=[0, 2.0, 0], comps=[source(None, volume=0.6, max_d=15)]))
    room.add(volume("KlockaTrigger", [x + 1.6, y + 1.2, z], [1.6, 2.4, 2.0]))


# ---- The reset pieces ---------------------------------------------------------------------------
# Eleven knock-down pieces: each is a template (the day's clean-up makes a fresh copy when the
# scene's one fell) with a start place beside it, "<name>Pos".

def knock_down_piece(name, mass, body, noise, fall, parts):
    """A knock-down piece: a kinematic body of `mass` with its box collider (`body`: the
    collider's fields), its `parts`, the volume its fall is heard from and the trigger that topples
    it (`noise`, `fall`: each a position and a size)."""
    r = Node(name, layer=L_WORLD, comps=[comp("Rigidbody", mass=mass, isKinematic=True), comp("BoxCollider", **body)])
    for p in parts:
        r.add(p)
    for what, (pos, size) in (("NoiseVolume", noise), ("FallTrigger", fall)):
        r.add(Node(what, pos=pos, comps=[comp("BoxCollider", size=size, isTrigger=True)]))
    return r


def piece_picture(name, w, h, finish):
    canvas = part("Canvas", [0, 0, 0.03], [w, h, 0.01], finish)
    canvas.comps.append(nightmare_texture(finish))
    return knock_down_piece(name, 3, dict(size=[w + 0.1, h + 0.1, 0.06]),
                            ([0, 0, 0], [w + 0.2, h + 0.2, 0.2]), ([0, -1.2, 0.9], [1.6, 2.0, 1.6]),
                            [part("Frame", [0, 0, 0], [w + 0.1, h + 0.1, 0.05], "brass"), canvas])


def piece_lamp(name):
    return knock_down_piece(name, 5, dict(center=[0, 1.1, 0], size=[0.5, 2.2, 0.5]),
                            ([0, 1.2, 0], [0.7, 2.2, 0.7]), ([0, 1.1, 0], [1.2, 2.2, 1.2]), [
        part("Foot", [0, 0.03, 0], [0.45, 0.06, 0.45], "brass", mesh="cylinder"),
        part("Pole", [0, 1.0, 0], [0.05, 0.95, 0.05], "brass", mesh="cylinder"),
        part("Shade", [0, 2.0, 0], [0.55, 0.25, 0.55], "canvas", mesh="cylinder"),
        Node("Light", pos=[0, 1.85, 0], comps=[light(WARM, 0.6, 5.0)])])


def piece_table(name):
    return knock_down_piece(name, 8, dict(center=[0, 0.45, 0], size=[0.7, 0.9, 0.7]),
                            ([0, 0.55, 0], [0.9, 0.9, 0.9]), ([0, 0.6, 0], [1.4, 1.2, 1.4]), [
        part("Top", [0, 0.88, 0], [0.7, 0.04, 0.7], "wood", mesh="cylinder"),
        part("Leg", [0, 0.44, 0], [0.08, 0.44, 0.08], "wood", mesh="cylinder"),
        part("Foot", [0, 0.03, 0], [0.45, 0.03, 0.45], "wood", mesh="cylinder"),
        part("Vase", [0, 1.05, 0], [0.18, 0.3, 0.18], "porcelain", mesh="sphere")])


def piece_hanger(name):
    # It stands until brushed past: the mesh is cut around it (and follows it where it falls).
    r = knock_down_piece(name, 4, dict(center=[0, 1.2, 0], size=[0.6, 2.4, 0.6]),
                            ([0, 1.3, 0], [0.8, 2.4, 0.8]), ([0, 1.2, 0], [1.6, 2.4, 1.6]), [
        part("Foot", [0, 0.04, 0], [0.6, 0.08, 0.6], "darkwood", mesh="cylinder"),
        part("Pole", [0, 1.2, 0], [0.06, 1.2, 0.06], "darkwood", mesh="cylinder"),
        part("Coat", [0.05, 1.7, 0.1], [0.55, 1.0, 0.28], "fabric_grey", mesh="capsule"),
        part("Hat", [0, 2.42, 0], [0.35, 0.08, 0.35], "black", mesh="cylinder")])
    r.comps.append(comp("NavMeshObstacle", center=[0, 1.2, 0], size=[0.6, 2.4, 0.6], carving=True))
    return r


# How each piece of the game's furniture table is built.
_PIECE_BUILDS = {
    "TavlaTrappRoom": lambda: piece_picture("TavlaTrappRoom", 1.0, 0.7, "painting1"),
    "TavlaTrappa": lambda: piece_picture("TavlaTrappa", 0.8, 1.0, "painting2"),
    "LitetBordPianoRoom": lambda: piece_table("LitetBordPianoRoom"),
    "TavlaToa": lambda: piece_picture("TavlaToa", 0.6, 0.5, "painting3"),
    "TavlaTVroom": lambda: piece_picture("TavlaTVroom", 1.4, 0.9, "painting2"),
    "LampaTVroom": lambda: piece_lamp("LampaTVroom"),
    "Galge": lambda: piece_hanger("Galge"),
    "Galge2": lambda: piece_hanger("Galge2"),
    "TavlaPL2": lambda: piece_picture("TavlaPL2", 1.1, 0.8, "painting1"),
    "LampaMatsal": lambda: piece_lamp("LampaMatsal"),
    "LitetBordMatsal": lambda: piece_table("LitetBordMatsal"),
}
if set(_PIECE_BUILDS) != set(FURNITURE_PIECES):
    raise ValueError("fixtures._PIECE_BUILDS: build each piece of days/furnitureControlls.h's FURNITURE_PIECES once")
RESET_PIECES = {name: _PIECE_BUILDS[name] for name in FURNITURE_PIECES}


def make_reset_templates(b):
    for name in RESET_PIECES:
        b.template(RESET_PIECES[name]())


def reset_piece(room, name, pos, yaw):
    room.add(instance(name, pos=pos, rot=(0, yaw, 0)))
    room.add(marker(name + "Pos", pos, (0, yaw, 0)))


# ---- Garage -------------------------------------------------------------------------------------

def garage(site):
    room, y = site.room("Garage"), Y["Ground"]
    c, s = box_span(25.85, 33.15, y, y + P.WALL_H, -0.15, 0.15)
    room.add(solid("GarageBackWall", c, s, "cellarbrick", tag="walls"))
    c, s = box_span(25.85, 33.15, y, y + P.WALL_H, 11.85, 12.15)
    whole = room.add(Node("GarageFrontWall", pos=c, scale=s, tag="walls", layer=L_WORLD,
                          comps=[comp("MeshRenderer", mesh="box", color=[0.58, 0.40, 0.34, 1], texture="brick", tiling=[0.5, 0.5],
                                      worldTiling=True, shader="lit"), comp("BoxCollider", navStatic=True)]))
    broken = room.add(Node("GarageFrontWallBroken", active=False))
    for (x0, x1, y1) in ((25.85, 27.6, P.WALL_H), (31.4, 33.15, P.WALL_H), (27.6, 31.4, P.WALL_H)):
        if x0 == 27.6:
            c, s = box_span(x0, x1, y + 2.6, y + y1, 11.85, 12.15)
        else:
            c, s = box_span(x0, x1, y, y + y1, 11.85, 12.15)
        broken.add(solid("Wall", c, s, "brick", tag="walls", nav=False))
    for i in range(10):
        broken.add(part("Brick", [27.8 + (i * 0.37) % 3.4, y + 0.1 + (i % 3) * 0.12, 12.4 + (i * 0.61) % 1.5],
                        [0.3, 0.12, 0.18], "brick", rot=(0, i * 37 % 90, 0)))
    # The roll-up door on the east side (shut: nobody opens it in play). It can roll up, so it is no
    # static navigation geometry: the mesh is cut around it while it stands shut, the doors' way.
    room.add(Node("GarageDoor", pos=[33.0, y + 1.5, 6.0], scale=[0.08, 3.0, 6.0], layer=L_WORLD,
                  comps=[comp("MeshRenderer", mesh="box", color=[0.45, 0.46, 0.48, 1], texture="rust", tiling=[1, 1], shader="lit"),
                         comp("BoxCollider"), comp("NavMeshObstacle", carving=True), animation({"GarageDoorOpen": clip([curve("position", [(0, [33.0, y + 1.5, 6.0]),
                                                                                            (2.0, [33.0, y + 4.4, 6.0])])])})]))
    car(site, room, y)
    # Two metal lockers, a workbench and a shelf.
    for i in range(2):
        lk, leaves = cabinet(site.build, f"Locker{i + 1}", [26.6, y, 1.2 + i * 0.95], 0.9, 2.4, 0.75, 1, door_tpl="LockerDoor", yaw=90,
                             finish="metal", door_names=("LockerDoor",), slot_name=f"garage_locker{i + 1}", fits="L",
                             where=f"in metal locker {i + 1} in the garage")
        room.add(lk)
        site.build.refer(f"wardrobe{i + 1}", leaves[0])
    # The workbench stands lengthwise against the east wall south of the roll-up door, clear of the car's
    # back: the way round the car's back end stays open.
    room.add(table(site.build, "Workbench", [32.45, y, 1.4], 1.0, 2.4, h=1.15, yaw=0, finish="wood", slot_name="garage_bench",
                   where="on the workbench in the garage"))
    room.add(shelf(site.build, "ToolShelf", [26.5, y, 10.6], 1.8, 0.6, 2.4, boards=4, yaw=90, slot_prefix="garage_shelf",
                   where="on the tool shelf in the garage", fits="L"))


def car(site, room, y):
    x, z0 = 29.5, 6.0
    rest, back, front, out = [x, y, z0], [x, y, 3.35], [x, y, 8.65], [x, y, 24.0]
    car = room.add(Node("Car", pos=rest, comps=[animation({
        "CarReverse": clip([curve("position", [(0, rest), (1.5, back)])]),
        "CarForward": clip([curve("position", [(0, back), (2.0, front)])]),
        "CarReverse2": clip([curve("position", [(0, front), (2.0, back)])]),
        "CarEscape": clip([curve("position", [(0, back), (1.2, [x, y, 10.5]), (3.0, out)])]),
    })]))
    # The car drives off in its escape, so it is no static navigation geometry: the mesh is cut around it.
    body = car.add(Node("CarBody", tag="car", layer=L_WORLD, comps=[comp("BoxCollider", center=[0, 0.85, 0], size=[2.6, 1.3, 6.2]),
                                                                    comp("NavMeshObstacle", center=[0, 0.85, 0], size=[2.6, 1.3, 6.2], carving=True)]))
    body.add(part("Hull", [0, 0.75, 0], [2.6, 0.9, 6.2], "carpaint"))
    body.add(part("Cabin", [0, 1.6, -0.4], [2.4, 0.85, 3.0], "carpaint"))
    body.add(part("Windows", [0, 1.62, -0.4], [2.42, 0.6, 2.9], "glass"))
    for (wx, wz) in ((-1.25, 2.0), (1.25, 2.0), (-1.25, -2.0), (1.25, -2.0)):
        body.add(part("Wheel", [wx, 0.45, wz], [0.9, 0.15, 0.9], "rubber", mesh="cylinder", rot=(0, 0, 90)))
    for side, x0 in (("Front", 1), ("Back", -1)):
        body.add(part(side + "Lights", [0, 0.85, x0 * 3.11], [2.0, 0.15, 0.02], "bulb" if side == "Front" else "redglow"))
    car.add(Node("Motorhuv", pos=[0, 1.22, 2.2], tag="car", layer=L_WORLD,
                 comps=[comp("Rigidbody", mass=15, isKinematic=True), comp("BoxCollider", size=[2.4, 0.06, 1.6])],
                 children=[part("Panel", [0, 0, 0], [2.4, 0.06, 1.6], "carpaint")]))
    car.add(Node("Baklucka", pos=[0, 1.22, -2.6], tag="car", layer=L_WORLD,
                 comps=[comp("Rigidbody", mass=10, isKinematic=True), comp("BoxCollider", size=[2.4, 0.06, 1.0])],
                 children=[part("Panel", [0, 0, 0], [2.4, 0.06, 1.0], "carpaint")]))
    view = car.sub("CarView", pos=[-0.5, 1.75, 0.0], active=False)
    head = view.sub("CarHead", comps=[animation({
        "HeadForward": clip([curve("rotation", [(0, [0, 0, 0]), (0.15, [22, 0, 0]), (0.6, [0, 0, 0])])]),
        "HeadBackward": clip([curve("rotation", [(0, [0, 0, 0]), (0.15, [-18, 0, 0]), (0.6, [0, 0, 0])])])})])
    head.add(Node("CarCam", comps=[comp("Camera", fieldOfView=65, nearClip=0.05, farClip=35, depth=4), comp("AudioListener")]))
    hits = car.sub("CarHitTriggers", active=False)
    hits.add(volume("FrontHit", [0, 0.9, 3.2], [2.6, 1.2, 0.4]))
    hits.add(volume("BackHit", [0, 0.9, -3.2], [2.6, 1.2, 0.4]))
    room.add(volume("CarFrontSensor", [29.5, y + 0.9, 11.6], [3.0, 1.2, 0.5]))
    room.add(volume("CarBackSensor", [29.5, y + 0.9, 0.35], [3.0, 1.2, 0.4]))
    room.add(volume("MotorhuvTrigger", [29.5, y + 1.4, 11.2], [3.0, 1.0, 0.6]))
    room.add(volume("CarVolume", [27.7, y + 1.2, 6.0], [1.2, 2.4, 4.0]))
    room.add(marker("PlayerPositionCar", [27.4, y + 1.22, 6.0], (0, 90, 0)))
    for i, zz in enumerate((12.3, 12.6)):
        room.add(Node(f"CarDust{i + 1}", pos=[29.5, y + 1.0, zz], active=False,
                      comps=[comp("ParticleEmitter", kind="dust", rate=30, lifetime=2.5, speed=0.8, size=0.6, color=[0.5, 0.42, 0.36, 0.8])]))
    for name, clipname, lp in (("CarForwardSound", "carForwardSound", False), ("EngineOnSound", "engineOnSound", True),
                               ("EngineStartSound", "engineStartSound", False), ("EngineOffSound", "engineOffSound", False),
                               ("CrashSound", "crashSound", False), ("CrashSoundPort", "crashSoundPort", False),
                               ("BackCrashSound", "backCrashSound", False), ("CarReverseSound", "carReverseSound1", False),
                               ("FrontCrashSound", "frontCrashSound1", False), ("FrontCrashSound2", "frontCrashSound2", False)):
        car.add(sound(name, [0, 1.0, 0], clipname, loop=lp, volume=0.9))
    yard = site.room("Backyard")
    for name in ("EscapeCam", "EscapeCamNoMorgla"):
        cam = yard.add(Node(name, pos=[36.0, y + 2.4, 21.0], rot=(8, -150, 0), active=False,
                            comps=[comp("Camera", fieldOfView=60, nearClip=0.1, farClip=60, depth=6), comp("AudioListener")]))
        if name == "EscapeCam":
            cam.add(instance("MorglaFigure", "MorglaChasing", pos=[-3.5, -2.4, -3.0], rot=(0, 60, 0)))


# ---- Upper floor --------------------------------------------------------------------------------

def bed_place(site, room, k, bed_node, view_name, view_local, view_yaw, target, volume_box, ybed):
    """A hiding bed's companions: the under-bed view (inactive until the player hides), the volume
    that shows its hide button, the point in front of it where the enemy searches, its sound."""
    holder = bed_node.add(Node(f"BedViewHolder{k}", pos=view_local, rot=(0, view_yaw, 0), active=False))
    view = holder.sub(f"BedView{k}")
    view.add(Node(view_name, comps=[comp("Camera", fieldOfView=70, nearClip=0.05, farClip=30, depth=3), comp("AudioListener")]))
    site.build.refer(f"bedCam{k}Holder", holder)
    site.build.refer(f"bedCam{k}", view)
    c, s = volume_box
    room.add(volume(f"BedVolume{k}", c, s))
    room.add(marker(f"bedtargetTemp{k}", target))
    room.add(marker(f"PlayerPositionBed{k}", [target[0], target[1] + 1.22, target[2]]))
    room.add(Node(f"BedSound{k}", pos=[target[0], ybed + 1.0, target[2]], comps=[source("PCaught", volume=1.0)]))


def player_bedroom(site):
    room, y = site.room("PlayerBedroom"), Y["Upper"]
    site.build.refer("door7", room_door(room, "BedroomDoor", "z", 7, 3.0, y, -1, hinge="s"))
    own = room.add(bed(site.build, "PlayerBed", [1.65, y, 1.15], 0))
    room.add(Node("BloodOnBed", pos=[1.8, y + 1.07, 1.15], active=False,
                  children=[part("Stain", [0, 0, 0], [1.2, 0.01, 0.9], "blood", mesh="plane")]))
    b1 = room.add(bed(site.build, "Bed1", [1.65, y, 4.85], 0, slot_name="pb_under_bed1", where="under bed 1 in the player's bedroom"))
    bed_place(site, room, 1, b1, "BedCam1", [1.0, 0.3, -0.3], 180, [2.0, y, 3.15], box_span(0.2, 3.3, y, y + 2.5, 3.0, 4.0), y)
    ns, _ = chest(site.build, "Nightstand", [0.55, y + 0.4, 2.6], 1, 1, yaw=90, drawer_names=("Drawer1",), slot_names=("pb_nightstand",),
                  where="in the nightstand by the player's bed", refers=("loda8",))
    for sx in (-1, 1):
        for sz in (-1, 1):
            ns.add(solid("Leg", [sx * 0.4, -0.2, sz * 0.25], [0.06, 0.4, 0.06], "darkwood", world_tiling=False))
    room.add(ns)
    # A metre from the east wall: its leaf, swung open, stands clear of the way to the bedroom door.
    room.add(wardrobe(site.build, "Wardrobe", [4.6, y, 5.2], 180, slot_name="pb_wardrobe", where="in the wardrobe of the player's bedroom", refer="garderob1")[0])


def nursery(site):
    room, y = site.room("Nursery"), Y["Upper"]
    site.build.refer("door8", room_door(room, "NurseryDoor", "z", 7, 9.0, y, -1, hinge="s"))
    cr = room.add(block("Vagga", [2.2, y, 9.0], (1.6, 1.1, 0.9)))
    cr.add(part("Basket", [0, 0.75, 0], [1.5, 0.5, 0.8], "paintedwood"))
    for sz in (-1, 1):
        cr.add(part("Rocker", [0, 0.1, sz * 0.35], [1.6, 0.08, 0.06], "paintedwood", rot=(0, 0, 0)))
    cr.add(part("Blanket", [0, 0.98, 0], [1.3, 0.04, 0.7], "linen"))
    room.add(volume("VaggaVolume", [2.2, y + 1.3, 9.0], [1.4, 0.7, 0.8]))
    room.add(people.ghost([3.6, y + 0.2, 9.0], -90))
    cab, leaves = cabinet(site.build, "Cabinet", [5.1, y, 11.55], 1.2, 1.6, 0.6, 1, yaw=180, finish="paintedwood", door_names=("CabinetDoor",),
                          slot_name="n_cabinet", fits="L", where="in the nursery cabinet")
    room.add(cab)
    site.build.refer("cabinetDoor5", leaves[0])
    room.add(shelf(site.build, "ToyShelf", [0.4, y, 7.3], 1.6, 0.5, 2.0, boards=4, yaw=90, slot_prefix="n_shelf", where="on the toy shelf"))
    horse = room.add(block("RockingHorse", [5.4, y, 7.2], (0.6, 1.3, 1.4)))
    horse.add(part("Body", [0, 0.9, 0], [0.35, 0.4, 1.0], "paintedwood", mesh="capsule", rot=(90, 0, 0)))
    horse.add(part("Head", [0, 1.2, 0.5], [0.25, 0.45, 0.3], "paintedwood"))
    horse.add(part("Rocker", [0, 0.1, 0], [0.5, 0.08, 1.4], "red"))


def upper_hall(site):
    room, y = site.room("UpperHall"), Y["Upper"]
    site.build.refer("door9", room_door(room, "Bedroom3Door", "z", 15, 11.0, y, +1, hinge="e"))
    ladder(site, room, y)
    room.add(volume("StopMorgla", [10.6, y + 1.6, 7.5], [2.6, 3.0, 3.2]))
    # The coat hangers stand by the west wall between the two doors, clear of the corridor's arch.
    reset_piece(room, "Galge", [7.55, y, 5.4], 90)
    reset_piece(room, "Galge2", [7.55, y, 6.3], 90)
    reset_piece(room, "TavlaPL2", [12.2, y + 2.0, 0.14], 0)
    room.add(table(site.build, "Bench", [11.2, y, 0.55], 1.8, 0.6, h=0.7, finish="darkwood", slot_name="uh_bench", where="on the bench in the upper hall"))


def ladder(site, room, y):
    """The ladder to the attic: the player climbs while he looks at it and is pushed off at the top."""
    x0, x1, zl = 7.6, 9.0, 2.2
    top = Y["Attic"]
    lad = room.add(Node("Ladder", pos=[(x0 + x1) / 2, y, zl], tag="ladder", layer=L_WORLD,
                        comps=[comp("BoxCollider", center=[0, (top - y) / 2, 0], size=[x1 - x0, top - y, 0.1])]))
    for sx in (-1, 1):
        lad.add(part("Rail", [sx * 0.62, (top - y) / 2, 0], [0.07, (top - y) / 2, 0.07], "wood", mesh="cylinder"))
    for i in range(11):
        lad.add(part("Rung", [0, 0.3 + i * 0.3, 0], [1.24, 0.04, 0.05], "wood"))
    room.add(volume("LadderClimb", [(x0 + x1) / 2, y + 2.0, 1.55], [1.6, 4.6, 1.3]))
    room.add(volume("LadderLeave", [(x0 + x1) / 2, y + 1.2, 1.6], [2.2, 2.4, 2.4]))
    attic = site.room("Attic")
    # The hatch's lining: looking aside while climbing through the slab, the ladder ray meets it
    # ("noLadder") and the climb ends, as it does anywhere else off the ladder.
    hx0, hx1, hz0, hz1 = P.HOLES["Attic"][0]
    for (c, s) in (box_span(hx0, hx0 + 0.03, top - P.SLAB, top, hz0, hz1), box_span(hx1 - 0.03, hx1, top - P.SLAB, top, hz0, hz1),
                   box_span(hx0, hx1, top - P.SLAB, top, hz0, hz0 + 0.03)):
        attic.add(solid("HatchLining", c, s, "wood", tag="noLadder", nav=False))
    # Head high over the top of the ladder: the climbing player reaches it only once his feet are
    # about at the attic floor, and he is still in it when he has been pushed off the hatch.
    attic.add(volume("LadderTop", [(x0 + x1) / 2, top + 2.4, 2.2], [1.6, 1.2, 2.4]))
    # Narrower than the ladder's volume along z, so that walking off the top the player leaves it
    # first and the ladder's own volume then tells that he is off the ladder.
    attic.add(volume("LadderDown", [(x0 + x1) / 2, top + 0.8, 1.5], [1.6, 1.6, 1.0]))
    # The ladder's way down: switched on while the player stands over the hatch, off again once
    # he has left the foot of the ladder; while on, going down the hatch counts as at the ladder.
    attic.add(volume("LadderClimbDown", [(x0 + x1) / 2, top, 1.55], [1.6, 2.4, 1.3], active=False))


def corridor(site):
    room, y = site.room("Corridor"), Y["Upper"]
    site.build.refer("door10", room_door(room, "BathroomDoor", "z", 7, 16.0, y, -1, hinge="e"))
    sec = room_door(room, "SecurityDoorFrame", "z", 9, 15.0, y, +1, hinge="s", tpl="SecurityDoor")
    site.build.refer("securityDoor", sec)


def bathroom(site):
    room, y = site.room("Bathroom"), Y["Upper"]
    # The shower cabin in the corner: glass walls, two doors.
    cab = room.sub("ShowerCabin")
    for (x0, x1, z0, z1) in ((1.95, 2.0, 18.05, 19.85),):
        c, s = box_span(x0, x1, y, y + 2.6, z0, z1)
        cab.add(solid("GlassWall", c, s, "glass", nav=True, layer=L_SEETHROUGH, world_tiling=False))
    c, s = box_span(0.15, 2.0, y, y + 0.12, 18.05, 19.85)
    cab.add(solid("Tray", c, s, "porcelain", world_tiling=False))
    for i, (tpl, hinge_x, X) in enumerate((("ShowerDoorL", 0.2, [1, 0, 0]), ("ShowerDoorR", 1.95, [-1, 0, 0]))):
        h = cab.add(hinged("Hinge", [hinge_x, y + 0.12, 18.0], X, [0, 0, -1], 2.4))
        h.add(instance(tpl, "Door", scale=(0.86, 2.4, 1)))
    cab.add(part("Shower", [1.0, y + 2.4, 19.6], [0.25, 0.05, 0.25], "steel", mesh="cylinder"))
    site.build.slot("bath_shower", [1.0, y + 0.12, 19.2], "L", where="in the shower cabin")
    tub = room.add(block("Bathtub", [0.75, y, 14.6], (1.2, 0.9, 2.8)))
    tub.add(part("Tub", [0, 0.45, 0], [1.2, 0.9, 2.8], "porcelain"))
    tub.add(part("Inside", [0, 0.86, 0], [1.0, 0.02, 2.6], "white"))
    site.build.slot("bath_tub", [0.75, y + 0.9, 14.0], "L", where="on the edge of the bathtub")
    wc = room.add(block("Toilet", [6.3, y, 19.2], (0.7, 1.4, 0.9), yaw=180))
    wc.add(part("Bowl", [0, 0.35, 0.1], [0.55, 0.35, 0.7], "porcelain", mesh="cylinder"))
    wc.add(part("Cistern", [0, 1.0, -0.32], [0.7, 0.6, 0.25], "porcelain"))
    sink = room.add(block("Sink", [4.0, y, 12.45], (0.9, 1.2, 0.55)))
    sink.add(part("Basin", [0, 1.1, 0], [0.9, 0.18, 0.55], "porcelain"))
    # The bathroom cabinet with its mirror door: it opens once.
    bc = room.add(Node("BathroomCabinet", pos=[4.0, y + 1.9, 12.25]))
    bc.add(solid("Back", [0, 0.45, -0.12], [0.8, 0.9, 0.06], "white", nav=False, world_tiling=False))
    for (nm, c, s) in (("Top", [0, 0.88, 0], [0.8, 0.04, 0.3]), ("Bottom", [0, 0.02, 0], [0.8, 0.04, 0.3]),
                       ("SideL", [-0.38, 0.45, 0], [0.04, 0.9, 0.3]), ("SideR", [0.38, 0.45, 0], [0.04, 0.9, 0.3])):
        bc.add(solid(nm, c, s, "white", nav=False, world_tiling=False))
    hh = bc.add(hinged("Hinge", [-0.4, 0.0, 0.17], [1, 0, 0], [0, 0, 1], 0.9))
    mirror_open, _ = swing(-105, 0.6)
    hh.add(Node("Badrumsskop", tag="badrumsskop", layer=L_WORLD,
                comps=[comp("BoxCollider", center=[0.4, 0.45, 0], size=[0.8, 0.9, 0.03]), animation({"badrumsSkopOpen": mirror_open})],
                children=[part("Mirror", [0.4, 0.45, 0.016], [0.74, 0.84, 0.005], "glass"),
                          part("Panel", [0.4, 0.45, 0], [0.8, 0.9, 0.025], "white")]))
    site.build.slot("bath_cabinet", [4.0, y + 1.94, 12.25], "S", where="in the bathroom cabinet")


def security_room(site):
    room, y = site.room("SecurityRoom"), Y["Upper"]
    room.add(table(site.build, "MonitorDesk", [11.0, y, 19.35], 3.6, 0.9, finish="darkwood", slot_name="sec_desk",
                   where="on the monitor desk in the security room", needs=("securityKey",)))
    for k in range(5):
        x = 9.6 + k * 0.7
        mon = room.add(Node(f"Monitor{k + 1}", pos=[x, y + 1.05, 19.55]))
        mon.add(part("Case", [0, 0.3, 0], [0.62, 0.5, 0.4], "darkmetal"))
        mon.add(part("Glass", [0, 0.3, -0.201], [0.52, 0.4, 0.005], "screen"))
        scr = mon.add(Node(f"SecurityCam{k + 1}Screen", pos=[0, 0.3, -0.204], rot=(-90, 0, 0), scale=[0.52, 1, 0.4],
                           active=False, comps=[comp("MeshRenderer", mesh="plane", color=[1, 1, 1, 1], texture=f"SecurityCam{k + 1}",
                                                     shader="unlit")]))
    lever = room.add(Node("CamSwitchButton", pos=[12.85, y + 1.6, 17.0], rot=(40, -90, 0), comps=[animation({
        "camSwitchUP": clip([curve("rotation", [(0, [40, -90, 0]), (0.4, [-40, -90, 0])])]),
        "camSwitchDown": clip([curve("rotation", [(0, [-40, -90, 0]), (0.4, [40, -90, 0])])])})]))
    lever.add(part("Handle", [0, 0.2, 0], [0.05, 0.4, 0.05], "red", mesh="cylinder"))
    room.add(part("SwitchPlate", [12.88, y + 1.6, 17.0], [0.04, 0.5, 0.3], "darkmetal"))
    room.add(solid("CamButton", [12.86, y + 1.6, 17.6], [0.06, 0.18, 0.18], "red", tag="cambutton", nav=False, world_tiling=False))
    change = room.add(solid("CamChangeButton", [11.0, y + 1.09, 18.95], [0.2, 0.06, 0.14], "yellow", tag="camchange", nav=False,
                            world_tiling=False))
    change.active = False  # shown while the camera system is on
    room.add(Node("CameraSoundHolder", pos=[11.0, y + 1.5, 18.5]))
    room.add(Node("CamController", pos=[11.0, y + 1.0, 18.0]))
    room.add(chair("Chair", [11.0, y, 18.2], 180))


def landing(site):
    room, y = site.room("Landing"), Y["Upper"]
    site.build.refer("door11", room_door(room, "Bedroom2Door", "z", 19, 16.0, y, +1, hinge="s"))
    room.add(table(site.build, "Table", [17.6, y, 13.2], 1.6, 0.9, slot_name="landing_table", where="on the table on the landing"))
    room.add(chair("Chair", [17.6, y, 14.3], 180))
    room.add(volume("TriggerBalkongIn", [16.0, y + 1.4, 19.2], [2.0, 2.8, 1.2]))
    site.room("Balcony").add(volume("TriggerBalkongOut", [16.0, y + 1.4, 21.0], [2.0, 2.8, 1.2]))
    bal = site.room("Balcony")
    bal.add(chair("Chair", [14.0, y, 22.2], 0))
    site.build.slot("balcony_corner", [18.4, y, 22.5], "L", where="in a corner of the balcony")


def bedroom2(site):
    room, y = site.room("Bedroom2"), Y["Upper"]
    b2 = room.add(bed(site.build, "Bed2", [24.35, y, 14.0], 180, slot_name="b2_under_bed", where="under bed 2"))
    bed_place(site, room, 2, b2, "BedCam2", [1.0, 0.3, -0.3], 180, [23.5, y, 16.0], box_span(22.6, 25.9, y, y + 2.5, 14.85, 16.2), y)
    dr, _ = chest(site.build, "Dresser", [20.9, y + 0.45, 19.5], 2, 1, yaw=180, drawer_names=("Drawer1", "Drawer2"),
                  slot_names=("b2_dresser1", "b2_dresser2"), where="in the dresser of bedroom 2", refers=("loda9", "loda10"))
    room.add(dr)
    room.add(wardrobe(site.build, "Wardrobe", [24.5, y, 19.2], 180, slot_name="b2_wardrobe", where="in the wardrobe of bedroom 2", refer="garderob2")[0])


def bedroom3(site):
    room, y = site.room("Bedroom3"), Y["Upper"]
    b3 = room.add(bed(site.build, "Bed3", [18.0, y, 1.65], -90, slot_name="b3_under_bed3", where="under bed 3"))
    bed_place(site, room, 3, b3, "BedCam3", [1.0, 0.3, 0.3], 90, [18.0, y, 4.2], box_span(16.9, 19.1, y, y + 2.5, 3.15, 4.5), y)
    b4 = room.add(bed(site.build, "Bed4", [23.0, y, 1.65], -90, slot_name="b3_under_bed4", where="under bed 4"))
    bed_place(site, room, 4, b4, "BedCam3_2", [1.0, 0.3, 0.3], 90, [23.0, y, 4.2], box_span(21.9, 24.1, y, y + 2.5, 3.15, 4.5), y)
    dr, _ = chest(site.build, "Dresser", [25.5, y + 0.45, 9.4], 2, 1, yaw=-90, drawer_names=("Drawer1", "Drawer2"),
                  slot_names=("b3_dresser1", "b3_dresser2"), where="in the dresser of bedroom 3", refers=("loda11", "loda12"))
    room.add(dr)
    room.add(wardrobe(site.build, "Wardrobe", [22.9, y, 11.2], 180, slot_name="b3_wardrobe", where="in the wardrobe of bedroom 3", refer="garderob3")[0])
