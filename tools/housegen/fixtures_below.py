"""Fixtures of the attic, the cellar, the sewer and the backyard, the security cameras and the
creaking floor boards."""

from .core import Node, comp
from .build import (L_DEFAULT, L_SEETHROUGH, L_WORLD, animation, box_span, clip, curve, light, marker, part, rattle,
                    solid, sound, source, swing, visual, volume)
from .furniture import block, hinged, local_to_world, shelf, table
from .fixtures import room_door, Y
from .templates import instance
from . import layout as P
from . import people
from . import gameover


# ---- Attic --------------------------------------------------------------------------------------

def attic(site):
    room, y = site.room("Attic"), Y["Attic"]
    # The loose boards over the hall: they fall when Morgla walks beneath (the trigger is below).
    # Each is narrower than the hole in the slab (1.2 m), so that nothing holds it once it drops.
    for i, name in enumerate(("PlankaVind", "PlankaVind2", "PlankaVind3")):
        room.add(Node(name, pos=[10.6, y - 0.04, 6.5 + i], tag="golvVind", layer=L_WORLD,
                      comps=[comp("Rigidbody", mass=8, isKinematic=True), comp("BoxCollider", size=[1.16, 0.08, 0.98])],
                      children=[part("Board", [0, 0, 0], [1.16, 0.08, 0.98], "atticboards")]))
    # The drop's volume lies in the hole, above the head of anyone walking on the floor below: there
    # it armed the fall timer of a player who merely passed under the hole, and his next drop (the
    # ladder's hatch) killed him.
    room.add(volume("FallVolumeAttic", [10.6, y - 0.6, 7.5], [1.2, 0.8, 3.0]))
    # The chained box hanging from the rafters; the pliers cut its chains.
    bx, bz = 17.5, 10.0
    box = room.add(Node("BoxLockVind", pos=[bx, y + 1.6, bz], layer=L_WORLD, comps=[
        comp("Rigidbody", mass=20, isKinematic=True),
        comp("BoxCollider", center=[0, -0.42, 0], size=[0.9, 0.06, 0.9]),
        comp("BoxCollider", center=[-0.42, 0, 0], size=[0.06, 0.9, 0.9]), comp("BoxCollider", center=[0.42, 0, 0], size=[0.06, 0.9, 0.9]),
        comp("BoxCollider", center=[0, 0, -0.42], size=[0.9, 0.9, 0.06]), comp("BoxCollider", center=[0, 0, 0.42], size=[0.9, 0.9, 0.06])]))
    for (nm, c, s) in (("Bottom", [0, -0.42, 0], [0.9, 0.06, 0.9]), ("West", [-0.42, 0, 0], [0.06, 0.9, 0.9]),
                       ("East", [0.42, 0, 0], [0.06, 0.9, 0.9]), ("South", [0, 0, -0.42], [0.9, 0.9, 0.06]),
                       ("North", [0, 0, 0.42], [0.9, 0.9, 0.06])):
        box.add(part(nm, c, s, "wood"))
    # Its lid, hinged at the back: shut while the box hangs, it springs open when the fallen box
    # comes to rest (boxLockVindLid, wired with the house's behaviours).
    lid = box.add(Node("BoxLid", pos=[0, 0.45, -0.45], layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 0.03, 0.45], size=[0.9, 0.06, 0.9]),
        animation({"BoxLidOpen": clip([curve("rotation", [(0, [0, 0, 0]), (0.6, [-115, 0, 0])])])})]))
    lid.add(part("Board", [0, 0.03, 0.45], [0.9, 0.06, 0.9], "wood"))
    site.build.slot("attic_box", [bx, y + 1.6 - 0.39, bz], "S", ("avbitare",), "in the chained box in the attic", anchor=box)
    for i, dx in enumerate((-0.3, 0.3)):
        top = y + 3.55
        ch = room.add(Node(f"ChainVind{i + 1}", pos=[bx + dx, y + 2.05, bz], tag="chain", layer=L_WORLD, comps=[
            comp("BoxCollider", center=[0, (top - y - 2.05) / 2, 0], size=[0.08, top - y - 2.05, 0.08]),
            animation({"CutChain": clip([curve("position", [(0, [bx + dx, y + 2.05, bz]), (0.8, [bx + dx, y + 2.9, bz])]),
                                         curve("scale", [(0, [1, 1, 1]), (0.8, [1, 0.4, 1])])])})]))
        for k in range(7):
            ch.add(part(f"Link{k + 1}", [0, 0.1 + k * 0.2, 0], [0.05, 0.16, 0.02], "darkmetal", rot=(0, 90 * (k % 2), 0)))
    room.add(volume("PushboxLockVind", [bx, y + 0.6, bz], [1.2, 1.2, 1.2], active=False))
    nos = room.add(Node("NOS", active=False))
    from .items import placed
    nos.add(placed("ammo", "Ammo", [bx - 0.7, y + 0.03, bz + 0.4], (0, 30, 0)))
    nos.add(placed("ammo", "Ammo", [bx + 0.8, y + 0.03, bz - 0.3], (0, -50, 0)))
    nos.add(placed("taserArrow", "TaserArrow", [bx + 0.2, y + 0.02, bz + 0.9], (0, 70, 0)))
    # The store behind the grate: the grate opens when its target is shot.
    # It fills the arch (2.8 m, a door's height) and slides aside into the wall: raised, it would
    # hang lower than a body that steps up (2.4 m and the step) and stick through the roof.
    grate = room.add(Node("BurDoorVind", pos=[13.0, y, 16.0], layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 1.4, 0], size=[1.8, 2.8, 0.08]),
        animation({"GallerVindOpen": clip([curve("position", [(0, [13.0, y, 16.0]), (2.0, [14.95, y, 16.0])])])}),
        source("prisonDoorOpen", volume=0.8)]))
    for i in range(9):
        grate.add(part("Bar", [-0.8 + i * 0.2, 1.4, 0], [0.04, 1.4, 0.04], "rust", mesh="cylinder"))
    room.add(Node("ShootButtonVind", pos=[14.3, y + 2.6, 15.88], tag="shootbutton", layer=L_WORLD,
                  comps=[comp("BoxCollider", size=[0.35, 0.35, 0.04])],
                  children=[part("Target", [0, 0, 0], [0.35, 0.02, 0.35], "red", mesh="cylinder", rot=(90, 0, 0)),
                            part("Bull", [0, 0, -0.015], [0.12, 0.02, 0.12], "white", mesh="cylinder", rot=(90, 0, 0))]))
    for i, x in enumerate((11.2, 14.8)):
        crate = room.add(block(f"StoreCrate{i + 1}", [x, y, 18.8], (1.2, 0.9, 1.0)))
        crate.add(part("Box", [0, 0.45, 0], [1.2, 0.9, 1.0], "wood"))
    site.build.slot("attic_store1", [11.2, y + 0.9, 18.8], 1.1, ("shot",), "on a crate behind the grate in the attic")
    site.build.slot("attic_store2", [14.8, y + 0.9, 18.8], "S", ("shot",), "on the other crate behind the grate")
    # Out from under the roof's slope far enough that a body stands upright beside it (the roof
    # is 2.75 m above the floor, a body stepping up, only from x 5.7 on).
    trunk = room.add(block("Trunk", [5.4, y, 10.0], (1.6, 0.8, 0.9), yaw=90))
    trunk.add(part("Box", [0, 0.4, 0], [1.6, 0.8, 0.9], "darkwood"))
    site.build.slot("attic_trunk", [5.4, y + 0.8, 10.0], 1.5, where="on the old trunk in the attic")
    site.build.slot("attic_floor", [20.5, y, 4.5], "L", where="on the attic floor by the chimney")
    room.add(solid("Chimney", [21.0, y + 2.5, 3.5], [1.0, 5.0, 1.0], "brick"))
    for i, (x, z) in enumerate(((6.0, 15.0), (19.0, 15.5), (8.5, 6.0))):
        j = room.add(block(f"Junk{i + 1}", [x, y, z], (0.9, 0.7, 0.9), yaw=i * 25))
        j.add(part("Box", [0, 0.35, 0], [0.9, 0.7, 0.9], "canvas"))


# ---- Cellar -------------------------------------------------------------------------------------

def cellar(site):
    y = Y["Basement"]
    foot, store, cor = site.room("StairFoot"), site.room("Storage"), site.room("CellarCorridor")
    foot.add(shelf(site.build, "JarShelf", [4.5, y, 0.45], 2.2, 0.6, 2.4, boards=4, slot_prefix="cellar_shelf", where="on the shelf at the foot of the cellar stairs"))
    # The crawl hole from the corridor into the storage room.
    store.add(volume("CrawlHole", [7.0, y + 0.9, 8.0], [1.0, 1.8, 1.2]))
    # The third crate stands by the first, off the mouth of the nook under the stairs (x 0-2.6, z 10-12),
    # which it would close for anyone but a ghost.
    for i, (x, z) in enumerate(((4.5, 5.0), (5.8, 10.8), (6.2, 5.0))):
        c = store.add(block(f"Crate{i + 1}", [x, y, z], (1.1, 0.9, 1.1), yaw=i * 20))
        c.add(part("Box", [0, 0.45, 0], [1.1, 0.9, 1.1], "wood"))
    site.build.slot("storage_crate", [4.5, y + 0.9, 5.0], 1.1, where="on a crate in the storage room behind the crawl hole")
    site.build.slot("storage_understairs", [1.3, y, 10.6], "L", where="in the nook under the cellar stairs")
    torture(site)
    weapon_room(site)
    freeze_room(site)
    electric_room(site)
    prison(site)
    acc = site.room("SewerAccess")
    cr = acc.add(block("Crate", [11.0, y, 18.9], (1.2, 0.9, 1.2)))
    cr.add(part("Box", [0, 0.45, 0], [1.2, 0.9, 1.2], "wood"))
    site.build.slot("sewer_access_crate", [11.0, y + 0.9, 18.9], 1.1, where="on a crate by the sewer stairs")
    for z in (15.0, 16.0):
        acc.add(part("Pipe", [14.0, y + 2.8, z], [0.2, 4.0, 0.2], "rust", mesh="cylinder", rot=(0, 0, 90)))


def torture(site):
    room, y = site.room("TortureCorner"), Y["Basement"]
    # The iron maiden: two doors that slam shut on their spikes when the lever is pulled.
    im = room.add(Node("IronMaiden", pos=[13.0, y, 0.75], comps=[source(None, volume=1.0)]))
    c, s = box_span(-1.0, 1.0, 0, 3.0, -0.6, -0.45)
    im.add(solid("Back", c, s, "rust", tag="concrete"))
    for sx in (-1, 1):
        c, s = box_span(sx * 1.0 - 0.08 if sx > 0 else -1.0, sx * 1.0 if sx > 0 else -0.92, 0, 3.0, -0.6, 0.45)
        im.add(solid("Side", c, s, "rust", tag="concrete"))
    c, s = box_span(-1.0, 1.0, 2.9, 3.0, -0.6, 0.45)
    im.add(solid("Top", c, s, "rust", tag="concrete"))
    for i in range(6):
        im.add(part(f"Spike{i + 1}", [-0.6 + (i % 3) * 0.6, 0.9 + (i // 3) * 0.9, -0.35], [0.05, 0.18, 0.05], "steel", rot=(90, 0, 0)))
    for name, clipn, hx, X in (("TortyrDoorH", "HD", 0.92, [-1, 0, 0]), ("TortyrDoorV", "VD", -0.92, [1, 0, 0])):
        h = im.add(hinged(name + "Hinge", [hx, 0.02, 0.47], X, [0, 0, 1], 2.85))
        shut_, open_ = swing(-100, 0.35)
        # The slam: from open (-100) shut in 0.35 s, then slowly open again.
        slam = clip([curve("rotation", [(0, [0, -100, 0]), (0.35, [0, 0, 0]), (1.5, [0, 0, 0]), (2.9, [0, -100, 0])])])
        opening = clip([curve("rotation", [(0, [0, 0, 0]), (1.2, [0, -100, 0])])])
        d = h.add(Node(name, rot=(0, -100, 0), layer=L_WORLD, comps=[
            comp("BoxCollider", center=[0.46, 1.42, 0], size=[0.92, 2.84, 0.08]),
            animation({clipn + "close": slam, clipn + "open": opening})]))
        d.add(part("Panel", [0.46, 1.42, 0], [0.92, 2.84, 0.08], "rust"))
        for k in range(3):
            d.add(part(f"Spike{k + 1}", [0.46, 0.8 + k * 0.7, -0.12], [0.05, 0.2, 0.05], "steel", rot=(90, 0, 0)))
    im.add(volume("IronMaidenStrikeH", [0.45, 1.4, -0.1], [0.8, 2.6, 0.6], active=False))
    im.add(volume("IronMaidenStrikeV", [-0.45, 1.4, -0.1], [0.8, 2.6, 0.6], active=False))
    im.add(volume("Spikes", [0, 1.4, -0.1], [1.6, 2.6, 0.7]))
    # The lever beside it.
    lv = room.add(Node("TortyrSpak", pos=[15.0, y + 1.3, 0.3], rot=(-30, 0, 0), comps=[
        animation({"Spak": clip([curve("rotation", [(0, [-30, 0, 0]), (0.4, [40, 0, 0]), (2.6, [40, 0, 0]), (3.0, [-30, 0, 0])])])}),
        source(None, volume=0.9)]))
    lv.add(part("Arm", [0, 0.35, 0], [0.06, 0.7, 0.06], "rust"))
    lv.add(part("Knob", [0, 0.72, 0], [0.12, 0.12, 0.12], "black", mesh="sphere"))
    lv.add(Node("TortyrSpakCollider", pos=[0, 0.5, 0], tag="tortyrspak", layer=L_WORLD, comps=[comp("BoxCollider", size=[0.25, 1.0, 0.25])]))
    room.add(part("LeverPlate", [15.0, y + 1.3, 0.17], [0.3, 0.4, 0.04], "darkmetal"))
    room.add(table(site.build, "TortureTable", [11.0, y, 6.5], 2.4, 1.0, finish="darkwood", slot_name="torture_table",
                   where="on the torture table"))
    # The house coffin: a hiding place.
    coffin(site.build, room, "Coffin", [16.3, y, 6.4], -90, "CoffinView", "CoffinCam", "coffin_inside", "in the coffin of the torture corner")
    room.add(marker("GameOverCamPos1", [13.0, y + 2.2, 6.0]))
    cam = [13.0, y + 2.3, 6.2]
    go = gameover.torture_scene(room, y, cam, [15.0, y, 0.3])
    go.add(Node("GameOverCam1", pos=cam, rot=(12, 180, 0), comps=[comp("Camera", fieldOfView=55, nearClip=0.1, farClip=30, depth=7),
                                                                comp("AudioListener")]))


def coffin(b, room, name, pos, yaw, view, cam, slot_name, where):
    """A coffin to hide in: its lid is turned about its hinge by the hide button (open at rest)."""
    c = room.add(Node(name, pos=pos, rot=(0, yaw, 0)))
    L, W, H = 2.8, 1.1, 0.9
    c.add(solid("Bottom", [0, 0.05, 0], [L, 0.1, W], "darkwood", world_tiling=False))
    for sz in (-1, 1):
        c.add(solid("Side", [0, H / 2, sz * (W / 2 - 0.04)], [L, H, 0.08], "darkwood", world_tiling=False))
    for sx in (-1, 1):
        c.add(solid("End", [sx * (L / 2 - 0.04), H / 2, 0], [0.08, H, W], "darkwood", world_tiling=False))
    lid = c.add(Node(name + "Lid", pos=[0, H, -W / 2], rot=(-100, 0, 0), layer=L_WORLD,
                     comps=[comp("BoxCollider", center=[0, 0.03, W / 2], size=[L, 0.06, W])]))
    lid.add(part("Board", [0, 0.03, W / 2], [L, 0.06, W], "darkwood"))
    lid.add(part("Cross", [0, 0.07, W / 2], [0.8, 0.02, 0.12], "brass"))
    v = c.add(Node(view, pos=[0, 0.35, 0], active=False))
    # Lying on his back, the player looks up towards the crack the lid leaves on its far side.
    # The little light that comes in: the boards inside can just be made out.
    v.add(Node("CrackLight", pos=[0, 0.4, 0.35], comps=[light([0.6, 0.52, 0.45], 2.5, 2.2)]))
    v.add(Node(cam, rot=(-50, 0, 0), comps=[comp("Camera", fieldOfView=70, nearClip=0.05, farClip=20, depth=3), comp("AudioListener")]))
    c.add(volume(name + "Volume", [0, 1.2, -1.2], [3.0, 2.4, 1.4]))
    room.add(marker("PlayerPosition" + name, local_to_world(pos, yaw, [0, 1.22, -1.3]), (0, yaw + 180, 0)))
    b.slot(slot_name, local_to_world(pos, yaw, [0.6, 0.1, 0]), 1.4, where=where)
    return c


def weapon_room(site):
    room, y = site.room("WeaponRoom"), Y["Basement"]
    # The weapon locker: the weapon key opens it; five extra shells wait inside.
    lk = room.add(Node("WeaponLocker", pos=[22.0, y, 0.55]))
    for (nm, c, s) in (("Back", [0, 1.3, -0.33], [2.0, 2.6, 0.06]), ("SideL", [-0.97, 1.3, 0], [0.06, 2.6, 0.7]),
                       ("SideR", [0.97, 1.3, 0], [0.06, 2.6, 0.7]), ("Top", [0, 2.57, 0], [2.0, 0.06, 0.7]),
                       ("Bottom", [0, 0.05, 0], [2.0, 0.1, 0.7]), ("Shelf", [0, 1.5, 0], [1.9, 0.04, 0.6])):
        lk.add(solid(nm, c, s, "darkmetal", nav=nm != "Shelf", world_tiling=False))
    h = lk.add(hinged("Hinge", [-0.97, 0.1, 0.37], [1, 0, 0], [0, 0, 1], 2.4))
    wl_open, wl_close = swing(-105, 1.2)
    d = h.add(Node("WeaponLockerDoor", tag="weaponlockerdoor", layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0.97, 1.2, 0], size=[1.94, 2.4, 0.05]), animation({"WeaponLockerDoorOpen": wl_open})]))
    d.add(part("Panel", [0.97, 1.2, 0], [1.94, 2.4, 0.05], "steel"))
    d.add(part("Lock", [1.75, 1.2, 0.04], [0.12, 0.2, 0.04], "yellow"))
    site.build.slot("weapon_locker", local_to_world([22.0, y, 0.55], 0, [0.2, 0.1, 0]), 1.8, ("weaponKey",), "in the weapon locker")
    from .items import placed
    for i in range(5):
        room.add(placed("ammo", f"ExtraAmmo{i + 1}", [21.3 + i * 0.35, y + 1.52 + 0.025, 0.55], (0, 90, 0), active=False))
    # The safe: the safe key opens it.
    sf = room.add(Node("Safe", pos=[25.0, y, 0.7]))
    for (nm, c, s) in (("Back", [0, 0.6, -0.4], [1.0, 1.2, 0.1]), ("SideL", [-0.45, 0.6, 0], [0.1, 1.2, 0.9]),
                       ("SideR", [0.45, 0.6, 0], [0.1, 1.2, 0.9]), ("Top", [0, 1.15, 0], [1.0, 0.1, 0.9]),
                       ("Bottom", [0, 0.05, 0], [1.0, 0.1, 0.9])):
        sf.add(solid(nm, c, s, "darkmetal", world_tiling=False))
    h = sf.add(hinged("Hinge", [-0.45, 0.1, 0.47], [1, 0, 0], [0, 0, 1], 1.0))
    sd_open, _ = swing(-110, 1.5)
    d = h.add(Node("SafeDoor", tag="safedoor", layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0.45, 0.5, 0], size=[0.9, 1.0, 0.08]), animation({"SafeDoorOpen": sd_open})]))
    d.add(part("Panel", [0.45, 0.5, 0], [0.9, 1.0, 0.08], "steel"))
    d.add(part("Dial", [0.45, 0.55, 0.05], [0.2, 0.03, 0.2], "black", mesh="cylinder", rot=(90, 0, 0)))
    site.build.slot("safe", [25.0, y + 0.1, 0.7], "M", ("safekey",), "in the safe")
    room.add(shelf(site.build, "Shelf", [18.5, y, 0.45], 2.0, 0.6, 2.2, boards=3, slot_prefix="weapon_shelf", where="on the shelf in the weapon room"))
    duct(site)


def duct(site):
    """The ventilation duct between the weapon room and the electricity room: crawl only."""
    y = Y["Basement"]
    room = site.room("WeaponRoom")
    x0, x1, z0, z1 = 23.55, 25.05, 6.0, 10.0
    d = room.sub("VentilationDuct")
    c, s = box_span(x0, x1, y, y + 0.3, z0, z1)
    d.add(solid("Floor", c, s, "metal", tag="concrete", nav=False))
    c, s = box_span(x0 - 0.05, x1 + 0.05, y + 1.9, y + 1.95, z0, z1)
    d.add(solid("Roof", c, s, "metal", tag="concrete", nav=False))
    for x in (x0 - 0.05, x1):
        c, s = box_span(x, x + 0.05, y + 0.3, y + 1.9, z0, z1)
        d.add(solid("Side", c, s, "metal", tag="concrete", nav=False))
    d.add(volume("CrawlVentilTrumma", [(x0 + x1) / 2, y + 1.0, (z0 + z1) / 2], [x1 - x0 - 0.1, 1.4, z1 - z0 - 0.6]))


def freeze_room(site):
    room, y = site.room("FreezeRoom"), Y["Basement"]
    room.add(instance("FreezeTrap", "FreezeTrap", pos=[13.0, y + 0.1, 11.0]))
    room.add(shelf(site.build, "Shelf", [10.0, y, 13.55], 1.8, 0.6, 2.2, boards=3, yaw=180, slot_prefix="freeze_shelf",
                   where="on the shelf in the cold room"))
    for x in (11.5, 14.5):
        room.add(part("FrostPipe", [x, y + 3.0, 11.0], [0.25, 3.0, 0.25], "ice", mesh="cylinder", rot=(90, 0, 0)))


def electric_room(site):
    room, y = site.room("ElectricRoom"), Y["Basement"]
    fz = site.room("FreezeRoom")
    steel = room_door(fz, "SteelDoorFrame", "z", 17, 11.0, y, +1, hinge="s", tpl="SteelDoor")
    site.build.refer("steelDoor", steel)
    # The dart plate beside the steel door (on the cold room's side) and the two lock parts.
    plate = fz.add(Node("Skjutplatta", pos=[16.88, y + 1.9, 12.35], comps=[comp("BoxCollider", size=[0.2, 0.5, 0.5], isTrigger=True)]))
    plate.add(part("Plate", [0, 0, 0], [0.04, 0.45, 0.45], "brass"))
    plate.add(part("Ring", [-0.02, 0, 0], [0.2, 0.01, 0.2], "red", mesh="cylinder", rot=(0, 0, 90)))
    for i, (name, clipn, dz) in enumerate((("LockDel1", "skjutPlatta", 11.72), ("LockDel2", "skjutPlattaDel1", 10.28))):
        fz.add(Node(name, pos=[16.86, y + 1.3, dz], comps=[animation({clipn: clip([curve("position", [
            (0, [16.86, y + 1.3, dz]), (0.6, [16.86, y + 1.3, dz + (0.25 if i == 0 else -0.25)])])])})],
            children=[part("Bolt", [0, 0, 0], [0.06, 0.1, 0.3], "steel")]))
    # The electrified spot in front of the fuse box.
    el = room.add(Node("ElectricSpot", pos=[22.0, y, 12.8]))
    el.add(volume("ElectricTrigger", [0, 1.0, 0], [1.6, 2.0, 1.6]))
    el.add(part("Puddle", [0, 0.01, 0], [1.8, 0.01, 1.8], "water", mesh="plane"))
    el.add(Node("Sparks", pos=[0, 1.8, 0.95], comps=[
        comp("ParticleEmitter", kind="sparks", rate=10, lifetime=0.4, speed=1.0, size=0.03, color=[0.7, 0.85, 1, 1]),
        source("electricityBuzz", loop=True, volume=0.6, on_awake=True, max_d=14), light([0.6, 0.75, 1.0], 0.7, 4.0)]))
    fb = room.add(block("FuseBox", [22.0, y + 1.2, 13.6], (1.2, 1.2, 0.4), yaw=180))
    fb.add(part("Box", [0, 0.6, 0], [1.2, 1.2, 0.4], "darkmetal"))
    site.build.slot("electric_fusebox", [19.0, y, 9.2], "S", where="on the floor of the electricity room")


def prison(site):
    room, y = site.room("PrisonCell"), Y["Basement"]
    x = 7.0
    # The bars of the cell front (their collider is switched on when the door falls) and the extra
    # colliders beside the door.
    bars = room.add(Node("PrisonBars", comps=[comp("BoxCollider", center=[x, y + 1.62, 16.0], size=[0.1, 3.25, 7.8], enabled=False)],
                         layer=L_SEETHROUGH))
    for i in range(39):
        z = 12.2 + i * 0.2
        if 15.3 < z < 16.7:
            continue
        bars.add(part("Bar", [x, y + 1.62, z], [0.04, 1.62, 0.04], "rust", mesh="cylinder"))
    cols = room.add(Node("PrisonBarColliders", layer=L_SEETHROUGH))
    for (z0, z1) in ((12.1, 15.3), (16.7, 19.9)):
        c, s = box_span(x - 0.05, x + 0.05, y, y + P.WALL_H, z0, z1)
        cols.add(Node("Bars", pos=c, scale=s, tag="concrete", layer=L_SEETHROUGH, comps=[comp("BoxCollider", navStatic=True)]))
    c, s = box_span(x - 0.05, x + 0.05, y + 2.8, y + P.WALL_H, 15.3, 16.7)
    cols.add(Node("Lintel", pos=c, scale=s, tag="concrete", layer=L_SEETHROUGH, comps=[comp("BoxCollider", navStatic=True)]))
    # The door starts open; the verts make a box-shaped mesh collider (made convex when it falls).
    w, h, t = 1.3, 2.75, 0.08
    vs = [[xx, yy, zz] for xx in (0, w) for yy in (0, h) for zz in (-t / 2, t / 2)]
    idx = [0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3]
    frame = room.add(hinged("PrisonDoorHinge", [x, y, 15.35], [0, 0, 1], [-1, 0, 0], h))
    closed_to_open = clip([curve("rotation", [(0, [0, 0, 0]), (1.0, [0, -100, 0])])])
    open_to_closed = clip([curve("rotation", [(0, [0, -100, 0]), (1.0, [0, 0, 0])])])
    door = frame.add(Node("PrisonDoor", rot=(0, -100, 0), layer=L_SEETHROUGH, comps=[
        comp("Rigidbody", mass=80, isKinematic=True),
        comp("MeshCollider", convex=False, vertices=vs, indices=idx),
        comp("BoxCollider", center=[w / 2, h / 2, 0], size=[w, h, 0.9], isTrigger=True),
        animation({"prisondoorOpen": closed_to_open, "prisondoorClose": open_to_closed, "prisondoorLocked": rattle(axis=1)}),
        source(None, volume=1.0)]))
    for i in range(6):
        door.add(part("Bar", [0.1 + i * 0.22, h / 2, 0], [0.04, h / 2, 0.04], "rust", mesh="cylinder"))
    for yy in (0.15, 1.4, 2.6):
        door.add(part("Rail", [w / 2, yy, 0], [w, 0.06, 0.06], "rust"))
    for i, yy in enumerate((0.6, 2.2)):
        door.add(Node(f"Sprint{i + 1}", pos=[0.05, yy, 0.06], layer=L_WORLD, comps=[comp("BoxCollider", size=[0.1, 0.16, 0.1])],
                      children=[part("Bolt", [0, 0, 0], [0.06, 0.14, 0.06], "steel", mesh="cylinder")]))
        door.add(Node(f"Sparkle{i + 1}", pos=[0.05, yy, 0.12], active=False, comps=[
            comp("ParticleEmitter", kind="sparks", rate=3, lifetime=0.6, speed=0.1, size=0.04, color=[1, 1, 0.8, 1])]))
    room.add(Node("PrisonDoorBottom", pos=[x - 0.6, y + 0.05, 16.0], comps=[comp("BoxCollider", size=[1.2, 0.1, 1.4])]))
    room.add(volume("PrisonDoorTrigger", [x - 0.8, y + 1.3, 16.0], [1.2, 2.6, 1.6]))
    room.add(volume("PrisonCamSeeTrigger", [3.5, y + 1.3, 16.0], [6.5, 2.6, 7.6]))
    room.add(volume("PrisonHideVolume", [3.0, y + 1.3, 16.0], [5.5, 2.6, 7.4]))
    site.room("CellarCorridor").add(volume("PrisonMorglaVolume", [8.0, y + 1.3, 16.0], [1.8, 2.6, 3.0]))
    room.add(Node("PrisonNoiseObjects", active=False))
    room.add(Node("Kameralampa", pos=[x + 0.2, y + 3.0, 17.0], scale=[0.15, 0.15, 0.15], comps=[
        comp("MeshRenderer", mesh="sphere", color=[0.5, 0.5, 0.5, 1], texture="grey", shader="unlit"), source("pipLjud", volume=0.7)]))
    bench = room.add(block("Bench", [1.0, y, 16.0], (1.2, 0.7, 2.6)))
    bench.add(part("Planks", [0, 0.6, 0], [1.2, 0.1, 2.6], "wood"))
    bench.add(part("Legs", [0, 0.28, 0], [1.0, 0.56, 2.4], "darkwood"))
    site.build.slot("cell_bench", [1.0, y + 0.65, 16.6], "L", where="on the bench in the prison cell")
    room.add(part("SlopBucket", [5.8, y + 0.3, 19.2], [0.4, 0.3, 0.4], "rust", mesh="cylinder"))
    for z in (13.0, 19.0):
        room.add(part("Chain", [0.2, y + 1.8, z], [0.05, 0.9, 0.05], "darkmetal", mesh="cylinder"))


# ---- Sewer --------------------------------------------------------------------------------------

def sewer(site):
    walk, canal, y = site.room("Walkway"), site.room("Canal"), Y["Sewer"]
    cn = P.CANAL
    boat(site, canal, y)
    # The gate across the canal: the lever in the sewer locker raises it.
    gate = canal.add(Node("GrindKloak", pos=[30.0, cn["bed"], 14.1], layer=L_WORLD, comps=[
        comp("BoxCollider", center=[0, 4.2, 0], size=[0.12, 8.4, 5.9]),
        animation({"GrindKloakOpen": clip([curve("position", [(0, [30.0, cn["bed"], 14.1]), (4.0, [30.0, cn["bed"] + 7.5, 14.1])])])}),
        source("PullKloakSpakSound", volume=0.8)]))
    for i in range(15):
        gate.add(part("Bar", [0, 4.2, -2.8 + i * 0.4], [0.06, 4.2, 0.06], "rust", mesh="cylinder"))
    for yy in (1.0, 4.0, 7.0):
        gate.add(part("Rail", [0, yy, 0], [0.1, 0.12, 5.9], "rust"))
    canal.add(sound("GrindWaterSound", [30.0, cn["water"], 14.1], "GrindWaterSound", loop=True, volume=0.8, max_d=40))
    # The sewer locker with its padlock and the lever inside.
    lk = walk.add(Node("KloakLocker", pos=[6.5, y, 21.5], rot=(0, 180, 0)))
    for (nm, c, s) in (("Back", [0, 1.2, -0.3], [1.4, 2.4, 0.06]), ("SideL", [-0.67, 1.2, 0], [0.06, 2.4, 0.6]),
                       ("SideR", [0.67, 1.2, 0], [0.06, 2.4, 0.6]), ("Top", [0, 2.37, 0], [1.4, 0.06, 0.6]),
                       ("Bottom", [0, 0.05, 0], [1.4, 0.1, 0.6])):
        lk.add(solid(nm, c, s, "rust", tag="concrete", world_tiling=False))
    h = lk.add(hinged("Hinge", [-0.67, 0.1, 0.32], [1, 0, 0], [0, 0, 1], 2.2))
    kl_open, _ = swing(-110, 1.5)
    # Its leaf swings out across the walkway: it cuts the mesh, so that paths go round it once it is open.
    d = h.add(Node("KloakLockerDoor", layer=L_WORLD, comps=[comp("BoxCollider", center=[0.67, 1.1, 0], size=[1.34, 2.2, 0.05]),
                                                            comp("NavMeshObstacle", center=[0.67, 1.1, 0], size=[1.34, 2.2, 0.05],
                                                                 carving=True),
                                                            animation({"kloakLockerOpen": kl_open})]))
    d.add(part("Panel", [0.67, 1.1, 0], [1.34, 2.2, 0.05], "rust"))
    lk.add(Node("PadlockKloak", pos=[0.55, 1.2, 0.38], tag="padlockkloak", layer=L_WORLD,
                comps=[comp("Rigidbody", mass=1, isKinematic=True), comp("BoxCollider", size=[0.16, 0.2, 0.07])],
                children=[part("Body", [0, -0.03, 0], [0.16, 0.14, 0.07], "brass"),
                          part("Shackle", [0, 0.07, 0], [0.1, 0.08, 0.02], "steel")]))
    lever = lk.add(Node("KloakSpak", pos=[-0.2, 1.2, -0.15], rot=(-35, 0, 0), tag="kloakspak", layer=L_WORLD, active=False, comps=[
        comp("BoxCollider", center=[0, 0.3, 0], size=[0.12, 0.7, 0.12]),
        animation({"kloakSpak": clip([curve("rotation", [(0, [-35, 0, 0]), (1.5, [45, 0, 0])])])})]))
    lever.add(part("Arm", [0, 0.3, 0], [0.06, 0.6, 0.06], "rust"))
    lever.add(part("Knob", [0, 0.62, 0], [0.12, 0.12, 0.12], "red", mesh="sphere"))
    site.build.slot("sewer_locker", local_to_world([6.5, y, 21.5], 180, [0.3, 0.1, 0]), "M", ("padlockkey",), "in the sewer locker")
    cr = walk.add(block("Crate", [5.2, y, 18.4], (1.2, 0.9, 1.2)))
    cr.add(part("Box", [0, 0.45, 0], [1.2, 0.9, 1.2], "wood"))
    site.build.slot("sewer_crate", [5.2, y + 0.9, 18.4], 1.1, where="on a crate at the far end of the sewer walkway")
    walk.add(solid("Ledge", [16.0, y + 1.4, 21.7], [2.0, 0.08, 0.3], "concrete", nav=False))
    site.build.slot("sewer_ledge", [16.0, y + 1.44, 21.7], "S", where="on the ledge on the sewer wall")
    # The water and what lives in it.
    canal.add(volume("MonsterTrigger", [(cn["x0"] + cn["x1"]) / 2, (cn["bed"] + cn["water"]) / 2 - 0.1, (cn["z0"] + cn["z1"]) / 2],
                     [cn["x1"] - cn["x0"], cn["water"] - cn["bed"] - 0.2, cn["z1"] - cn["z0"] - 0.1]))
    canal.add(volume("TriggerMonsterSplash", [20.0, cn["water"] + 0.6, 16.2], [8.0, 1.2, 1.6]))
    canal.add(volume("CallMonsterTrigger", [20.0, cn["water"], 14.1], [30.0, 0.6, 5.6]))
    canal.add(sound("MonsterCallSound", [20.0, cn["water"], 14.1], "monsterCall", volume=1.0, max_d=40))
    canal.add(people.monster([18.0, -10.513, 14.0]))
    canal.add(sound("MonsterSound", [18.0, cn["water"], 14.0], "monsterSound", volume=1.0, max_d=40))
    canal.add(marker("MonsterPos", [18.0, -10.513, 14.0]))
    walk.add(marker("ObjectResetPointMonster", [14.0, y + 0.6, 19.5]))
    # The tunnel's end: the enemies stand there as the boat passes, and the cameras of the last shot.
    walk.add(instance("MorglaFigure", "MorglaKloakEnd", pos=[41.0, y, 18.4], rot=(0, 200, 0), active=False))
    walk.add(instance("KrumloFigure", "KrumloKloakEnd", pos=[43.0, y, 19.4], rot=(0, 210, 0), active=False))
    for name in ("KloakEndCamera", "KloakEndCameraPractice"):
        walk.add(Node(name, pos=[45.0, y + 2.6, 20.8], rot=(8, -110, 0), active=False,
                      comps=[comp("Camera", fieldOfView=60, nearClip=0.1, farClip=60, depth=6), comp("AudioListener")]))
    cam = [18.0, y + 2.5, 20.5]
    go = gameover.sewer_scene(walk, y, cam, [18.0, y, 14.0])
    go.add(Node("GameOverCam2", pos=cam, rot=(20, 180, 0), comps=[comp("Camera", fieldOfView=60, nearClip=0.1, farClip=40, depth=7),
                                                                comp("AudioListener")]))


def boat(site, canal, y):
    """The motor boat: fuel, spark plug and steering wheel go in; the start button takes it out."""
    x0 = 13.0
    rest = [x0, -7.45, 15.7]
    b = canal.add(Node("Boat", pos=rest, comps=[animation({"BoatGo": clip([
        curve("position", [(0, rest), (1.5, [x0 + 8, -7.45, 15.2]), (3.5, [x0 + 26, -7.45, 14.3]), (8.0, [x0 + 60, -7.45, 14.3])])])})]))
    hull = b.sub("boat")
    L, W = 5.0, 2.2
    hull.add(solid("Floor", [0, 0.2, 0], [L, 0.1, W], "wood", nav=False, world_tiling=False))
    for sz in (-1, 1):
        hull.add(solid("Side", [0, 0.4, sz * (W / 2 - 0.05)], [L, 0.5, 0.1], "greenwood", nav=False, world_tiling=False))
    for sx in (-1, 1):
        hull.add(solid("End", [sx * (L / 2 - 0.05), 0.4, 0], [0.1, 0.5, W], "greenwood", nav=False, world_tiling=False))
    hull.add(part("Keel", [0, 0.0, 0], [L, 0.35, W - 0.4], "greenwood"))
    hull.add(part("Engine", [-L / 2 - 0.15, 0.5, 0], [0.4, 0.7, 0.5], "darkmetal"))
    hull.add(part("Bench", [0.4, 0.45, 0], [0.5, 0.1, W - 0.2], "wood"))
    b.add(solid("GasolinePlace", [-L / 2 + 0.35, 0.55, 0.5], [0.3, 0.25, 0.3], "red", tag="gasolineplace", nav=False,
                world_tiling=False))
    # The same spot on layer 0 as well: the fuel ray looks at layers 0 and 3 only.
    b.find("GasolinePlace").add(Node("GasolinePlaceLow", tag="gasolineplace", layer=L_DEFAULT, comps=[comp("BoxCollider", size=[1.05, 1.05, 1.05])]))
    b.add(Node("TankLock", pos=[-L / 2 + 0.35, 0.69, 0.5], comps=[animation({
        "tanklockOpen": clip([curve("rotation", [(0, [0, 0, 0]), (0.5, [-100, 0, 0])])]),
        "tanklockClose": clip([curve("rotation", [(0, [-100, 0, 0]), (0.5, [0, 0, 0])])])})],
        children=[part("Cap", [0, 0.02, 0.06], [0.14, 0.03, 0.14], "black", mesh="cylinder")]))
    b.add(solid("SparkPlugPlace", [-L / 2 - 0.15, 0.9, 0.0], [0.14, 0.14, 0.14], "steel", tag="sparkplugplace", nav=False,
                world_tiling=False))
    b.add(instance("ModelSparkPlug", "SparkPlugInPlace", pos=[-L / 2 - 0.15, 1.0, 0.0], active=False))
    b.add(solid("BoatRattPlace", [1.5, 0.85, 0], [0.12, 0.4, 0.12], "steel", tag="boatrattplace", nav=False, world_tiling=False))
    b.add(instance("ModelBoatRatt", "BoatRattInPlace", pos=[1.3, 1.1, 0], rot=(0, 0, 70), active=False))
    seated = b.sub("PlayerInBoat", pos=[0.3, 0.45, 0], rot=(0, 90, 0), active=False)
    seated.add(part("Body", [0, 0.6, 0], [0.6, 0.6, 0.45], "fabric_grey", mesh="capsule"))
    seated.add(Node("BoatCam", pos=[0, 1.7, 0.1], comps=[comp("Camera", fieldOfView=65, nearClip=0.05, farClip=60, depth=4), comp("AudioListener")]))
    b.add(volume("StartBoatVolume", [0.3, 1.2, 0], [L - 0.4, 2.0, W - 0.3]))
    for name, clipname, lp in (("StartBoatGoSound", "startBoatGoSound", False), ("BoatAwaySound", "boatAwaySound", False),
                               ("BoatEngineSound", "boatEngineLoop", True)):
        b.add(sound(name, [-L / 2, 0.6, 0], clipname, loop=lp, volume=1.0, max_d=60))
    site.build.slot("sewer_boat", [x0 + 0.8, -7.45 + 0.25, 15.7], "L", where="in the boat")


# ---- Backyard -----------------------------------------------------------------------------------

WELL = (22.0, 32.0)


def backyard(site):
    yard, y = site.room("Backyard"), Y["Outside"]
    well(site, yard, y)
    coffin(site.build, yard, "CoffinBackyard", [3.0, y, 35.0], 0, "CoffinViewBackyard", "CoffinCamBackyard", "yard_coffin",
                "in the coffin in the backyard")
    # The dead tree with the skull that drops when the player passes beneath.
    tree = yard.add(block("DeadTree", [14.0, y, 26.0], (0.8, 6.0, 0.8)))
    tree.add(part("Trunk", [0, 3.0, 0], [0.7, 3.0, 0.7], "darkwood", mesh="cylinder"))
    tree.add(part("Branch", [1.2, 4.6, 0], [0.18, 1.4, 0.18], "darkwood", mesh="cylinder", rot=(0, 0, -60)))
    yard.add(Node("Skull", pos=[14.0 + 2.2, y + 5.1, 26.0], layer=L_WORLD,
                  comps=[comp("Rigidbody", mass=1.5, isKinematic=True), comp("SphereCollider", radius=0.18)],
                  children=[part("Bone", [0, 0, 0], [0.34, 0.36, 0.38], "bone", mesh="sphere"),
                            part("Eyes", [0, 0.02, 0.17], [0.2, 0.07, 0.04], "black")]))
    yard.add(volume("SkullTrigger", [16.2, y + 1.2, 26.0], [2.0, 2.4, 2.0]))
    stump = yard.add(block("Stump", [6.5, y, 27.5], (1.0, 0.6, 1.0)))
    stump.add(part("Wood", [0, 0.3, 0], [1.0, 0.3, 1.0], "darkwood", mesh="cylinder"))
    site.build.slot("yard_stump", [6.5, y + 0.6, 27.5], "M", where="on the tree stump in the backyard")
    yard.add(table(site.build, "GardenBench", [18.0, y, 37.0], 2.2, 0.7, h=0.75, finish="fence", slot_name="yard_bench", where="on the garden bench"))
    # The shed in the far corner.
    shed = yard.sub("Shed")
    for (x0, x1, z0, z1) in ((31.0, 31.1, 34.0, 39.9), (36.9, 37.0, 34.0, 39.9), (31.0, 37.0, 39.8, 39.9), (31.0, 32.8, 34.0, 34.1),
                             (35.2, 37.0, 34.0, 34.1)):
        c, s = box_span(x0, x1, y, y + 2.9, z0, z1)
        shed.add(solid("Wall", c, s, "fence", tag="walls"))
    c, s = box_span(30.9, 37.1, y + 2.9, y + 3.0, 33.9, 40.0)
    shed.add(solid("Roof", c, s, "roof", tag="walls", nav=False))
    shed.add(shelf(site.build, "Shelf", [34.0, y, 39.4], 2.4, 0.6, 2.2, boards=3, yaw=180, slot_prefix="yard_shed", fits="L",
        where="on the shelf in the garden shed"))
    barrel = yard.add(block("Barrel", [36.8, y, 14.0], (0.8, 1.2, 0.8)))
    barrel.add(part("Drum", [0, 0.6, 0], [0.8, 0.6, 0.8], "rust", mesh="cylinder"))
    site.build.slot("driveway_barrel", [36.8, y + 1.2, 14.0], "M", where="on the barrel in the driveway")


def well(site, yard, y):
    """The well: a winch with a handle turns the drum; the rope draws the bucket up."""
    wx, wz = WELL
    w = yard.sub("Well", pos=[wx, y, wz])
    for (c, s) in (([0, 0.55, -0.95], [2.2, 1.1, 0.3]), ([0, 0.55, 0.95], [2.2, 1.1, 0.3]),
                   ([-0.95, 0.55, 0], [0.3, 1.1, 1.6]), ([0.95, 0.55, 0], [0.3, 1.1, 1.6])):
        w.add(solid("Stone", c, s, "stone", tag="walls"))
    for (c, s) in (([0, -2.5, -0.8], [1.6, 5.0, 0.1]), ([0, -2.5, 0.8], [1.6, 5.0, 0.1]),
                   ([-0.8, -2.5, 0], [0.1, 5.0, 1.6]), ([0.8, -2.5, 0], [0.1, 5.0, 1.6])):
        w.add(visual("Shaft", c, s, "stone"))
    w.add(visual("WellWater", [0, -3.6, 0], [1.5, 1, 1.5], "water", mesh="plane"))
    for sx in (-1, 1):
        w.add(solid("Post", [sx * 1.0, 1.5, 0], [0.15, 3.0, 0.15], "darkwood", tag="walls", nav=False))
    w.add(visual("Roof", [0, 3.05, 0], [2.5, 0.1, 1.6], "roof"))
    # The drum turns about its own z axis, which runs along the world's x.
    drum = w.add(Node("Winch", pos=[0, 2.3, 0], rot=(0, 90, 0)))
    drum.add(part("Drum", [0, 0, 0], [0.35, 0.9, 0.35], "darkwood", mesh="cylinder", rot=(90, 0, 0)))
    handle = w.add(Node("BrunnsVev", pos=[1.15, 2.3, 0], rot=(0, 90, 0), tag="brunnsvev", layer=L_DEFAULT,
                        comps=[comp("BoxCollider", size=[0.5, 0.5, 0.25])]))
    handle.add(part("Crank", [0, 0.2, 0.05], [0.05, 0.4, 0.05], "metal"))
    handle.add(part("Grip", [0, 0.4, 0.15], [0.06, 0.06, 0.2], "darkwood", rot=(90, 0, 0)))
    # The rope hangs into the well (a line that stays) and the moving part carries the bucket; it
    # rises along its own -z axis, which points up.
    w.add(visual("RopeLine", [0, -0.5, 0], [0.035, 2.8, 0.035], "canvas", mesh="cylinder"))
    rope = w.add(Node("Rope", pos=[0, -2.6, 0], rot=(90, 0, 0)))
    rope.add(part("Segment", [0, 0, -0.4], [0.04, 0.4, 0.04], "canvas", mesh="cylinder", rot=(90, 0, 0)))
    bucket = rope.add(Node("Bucket", pos=[0, 0, 0.1], rot=(-90, 0, 0), layer=L_WORLD,
                           comps=[comp("BoxCollider", center=[0, -0.2, 0], size=[0.5, 0.05, 0.5])]))
    bucket.add(part("Pail", [0, -0.05, 0], [0.5, 0.2, 0.5], "rust", mesh="cylinder"))
    bucket.add(Node("RopeEnd", pos=[0, 0.3, 0], tag="stoprope", comps=[comp("BoxCollider", size=[0.3, 0.1, 0.3])]))
    site.build.slot("yard_well_bucket", [wx, y - 2.6 - 0.1 - 0.2 + 0.03, wz], "S", ("winch",), "in the bucket at the bottom of the well",
         anchor=bucket)
    w.add(volume("StopRopeTrigger", [0, 1.9, 0], [1.0, 0.6, 1.0]))
    w.add(Node("VevaHolder", pos=[0, 2.3, 0]))
    w.add(sound("VevLjud", [0, 2.3, 0], "vevLjud", loop=True, volume=0.8, on_awake=False, active=True))


# ---- Security cameras ---------------------------------------------------------------------------

CAMERAS = [  # (room, position of the body, yaw of the view, pitch)
    ("Hall", [7.3, 3.0, 11.7], 140, 25),
    ("LivingRoom", [25.7, 3.0, 11.7], -135, 25),
    ("UpperHall", [14.7, 6.5, 0.4], -40, 25),
    ("CellarCorridor", [7.3, -0.5, 0.4], 15, 20),
    ("Kitchen", [0.4, 3.0, 12.4], 45, 25),
]


def security_cameras(site):
    for k, (room_name, pos, yaw, pitch) in enumerate(CAMERAS, start=1):
        room = site.room(room_name)
        body = room.add(Node(f"SecurityCamAnim{k}", pos=pos, rot=(0, yaw, 0), comps=[animation({
            "SecCamAnim": clip([curve("rotation", [(0, [0, yaw - 30, 0]), (3.0, [0, yaw + 30, 0]), (6.0, [0, yaw - 30, 0])])],
                               wrap="loop")})]))
        body.add(part("Mount", [0, 0.1, 0], [0.12, 0.2, 0.12], "darkmetal"))
        body.add(part("Housing", [0, 0, 0.15], [0.2, 0.18, 0.4], "white"))
        body.add(Node(f"CamLamp{k}", pos=[0.07, 0.1, 0.3], scale=[0.05, 0.05, 0.05],
                      comps=[comp("MeshRenderer", mesh="sphere", color=[0, 0, 0, 1], shader="unlit")]))
        body.add(Node(f"SecurityCam{k}", pos=[0, 0, 0.36], rot=(pitch, 0, 0), active=False, comps=[
            comp("Camera", fieldOfView=70, nearClip=0.1, farClip=25, depth=-50, targetTexture=f"SecurityCam{k}"), source(None, volume=1.0)]))
        room.add(Node(f"CamNoise{k}", pos=[pos[0], pos[1] - 2.5, pos[2]], active=False))


# ---- Creaking boards ----------------------------------------------------------------------------
# In the normal set the stair room's board lies before the jar shelf, beside the straight way to
# the kitchen door; the Extreme set has one on that way too.

KNARR = {
    "KnarrandeGolv": [("Hall", 11.0, 0.0, 8.0), ("UpperHall", 9.5, 3.5, 6.0), ("Landing", 15.0, 3.5, 14.0),
                      ("Dining", 8.0, 0.0, 18.5), ("LivingRoom", 18.5, 0.0, 9.0), ("StairRoom", 5.7, 0.0, 10.6)],
    "KnarrandeGolvExtreme": [("Hall", 11.0, 0.0, 8.0), ("Hall", 9.0, 0.0, 3.2), ("UpperHall", 9.5, 3.5, 6.0),
                             ("UpperHall", 11.0, 3.5, 10.8), ("Landing", 15.0, 3.5, 14.0), ("Corridor", 8.0, 3.5, 18.0),
                             ("Dining", 8.0, 0.0, 18.5), ("LivingRoom", 18.5, 0.0, 9.0), ("LivingRoom", 24.0, 0.0, 6.0),
                             ("StairRoom", 4.5, 0.0, 10.5), ("Kitchen", 5.5, 0.0, 14.0), ("PianoRoom", 17.0, 0.0, 14.0)],
}


def creaking_boards(site):
    roots = []
    for name, spots in KNARR.items():
        root = Node(name, active=False)
        for i, (room, x, y, z) in enumerate(spots, start=1):
            spot = root.sub(f"Knarr{i}", pos=[x, y, z], comps=[comp("BoxCollider", center=[0, 0.6, 0], size=[1.0, 1.2, 1.0], isTrigger=True),
                                                                source(f"creakingFloor{1 + i % 2}", volume=1.0, max_d=30)])
            spot.add(part("Board", [0, 0.021, 0], [1.0, 0.005, 0.2], "darkboards"))
        roots.append(root)
    return roots
