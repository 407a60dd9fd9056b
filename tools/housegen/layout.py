"""The plan of the house: levels, rooms, the walls with their openings, the holes in the floors
and the stairs. Coordinates are metres; x runs east, z north, y up. The house stands on
x 0...26, z 0...20; the garage east of it, the backyard north of it."""

from collections import namedtuple

SLAB = 0.25          # floor slab thickness: a level's floor top is its y, the slab lies below it
STOREY = 3.5         # floor to floor
WALL_H = STOREY - SLAB   # walls stand from the floor to the slab of the level above
EXT, INT = 0.3, 0.2  # wall thickness

LEVEL_Y = {"Sewer": -7.0, "Basement": -3.5, "Ground": 0.0, "Upper": 3.5, "Attic": 7.0, "Outside": 0.0}

# Floor tags (what a floor collider says it is, read by footsteps, ambience and noise makers).
FLOOR_TAGS = ("golv", "matta", "concrete", "grus", "golvVind", "balkong", "resetfloor", "objectresetfloor")

# A room: its rectangles (x0, x1, z0, z1), its floor (tag, finish), its walls' finish, its ceiling
# finish (None: no ceiling plane) and its lamp (shade finish or None, intensity, colour name).
Room = namedtuple("Room", "level name rects floor_tag floor wall ceiling lamp rug", defaults=(None,))

ROOMS = [
    # ---- Ground floor ----
    Room("Ground", "Hall", [(3.5, 15, 0, 4), (7, 15, 4, 12)], "golv", "floorboards", "paper_green", "ceiling",
         ("brass", 1.1, "warm"), ("rug_red", (8.0, 12.0, 5.0, 9.5))),
    Room("Ground", "Toilet", [(0, 3.5, 0, 4)], "golv", "floortiles", "walltiles", "ceiling", ("bulb", 0.7, "cold")),
    Room("Ground", "StairRoom", [(0, 7, 4, 12)], "golv", "darkboards", "paper_grey", "ceiling", ("bulb", 0.8, "warm")),
    Room("Ground", "Kitchen", [(0, 7, 12, 20)], "golv", "kitchentiles", "paper_ochre", "ceiling", ("white", 1.2, "warm")),
    Room("Ground", "Dining", [(7, 13, 12, 20)], "golv", "floorboards", "paper_rose", "ceiling",
         ("brass", 1.0, "warm"), ("rug_brown", (8.0, 12.0, 13.5, 18.0))),
    Room("Ground", "PianoRoom", [(13, 19, 12, 20)], "golv", "darkboards", "paper_red", "ceiling", ("brass", 0.9, "warm"),
         ("rug_red", (14.0, 18.0, 15.0, 19.0))),
    Room("Ground", "Study", [(19, 23.5, 12, 20)], "golv", "darkboards", "paper_green", "ceiling", ("green", 0.8, "warm")),
    Room("Ground", "HiddenRoom", [(23.5, 26, 12, 20)], "golv", "darkboards", "plaster", "ceiling", ("bulb", 0.5, "sick")),
    Room("Ground", "LivingRoom", [(15, 26, 0, 12)], "golv", "floorboards", "paper_ochre", "ceiling",
         ("brass", 1.3, "warm"), ("rug_green", (17.5, 23.5, 3.0, 8.0))),
    # ---- Garage ----
    Room("Ground", "Garage", [(26, 33, 0, 12)], "concrete", "concrete", "cellarbrick", "cellarceiling", ("bulb", 1.0, "cold")),
    # ---- Upper floor ----
    Room("Upper", "PlayerBedroom", [(0, 7, 0, 6)], "golv", "floorboards", "paper_blue", "ceiling", ("white", 0.8, "warm"),
         ("rug_blue", (2.8, 6.2, 1.8, 4.4))),
    Room("Upper", "Nursery", [(0, 7, 6, 12)], "golv", "floorboards", "paper_nursery", "ceiling", ("yellow", 0.7, "warm"),
         ("rug_green", (2.5, 5.5, 7.5, 10.5))),
    Room("Upper", "UpperHall", [(7, 15, 0, 12)], "golv", "floorboards", "paper_green", "ceiling", ("brass", 1.0, "warm"),
         ("rug_red", (8.0, 12.2, 4.5, 9.0))),
    Room("Upper", "Corridor", [(7, 9, 12, 20)], "golv", "floorboards", "paper_grey", "ceiling", ("bulb", 0.6, "warm")),
    Room("Upper", "Bathroom", [(0, 7, 12, 20)], "golv", "floortiles", "walltiles", "ceiling", ("white", 1.0, "cold")),
    Room("Upper", "SecurityRoom", [(9, 13, 12, 20)], "golv", "darkboards", "paper_grey", "ceiling", ("bulb", 0.5, "cold")),
    Room("Upper", "Landing", [(13, 19, 12, 20)], "golv", "floorboards", "paper_rose", "ceiling", ("brass", 0.8, "warm")),
    Room("Upper", "Bedroom2", [(19, 26, 12, 20)], "golv", "floorboards", "paper_ochre", "ceiling", ("white", 0.8, "warm"),
         ("rug_brown", (19.8, 22.8, 14.0, 18.0))),
    Room("Upper", "Bedroom3", [(15, 26, 0, 12)], "golv", "floorboards", "paper_rose", "ceiling", ("white", 0.9, "warm"),
         ("rug_blue", (19.0, 23.0, 4.5, 8.5))),
    # ---- Attic ----
    Room("Attic", "Attic", [(0, 26, 0, 20)], "golvVind", "atticboards", "rafters", None, ("bulb", 1.1, "warm")),
    # ---- Basement ----
    Room("Basement", "StairFoot", [(0, 7, 0, 4)], "concrete", "concrete", "cellarwall", "cellarceiling", ("bulb", 0.6, "warm")),
    Room("Basement", "Storage", [(2.6, 7, 4, 12), (0, 2.6, 10, 12)], "concrete", "concrete", "cellarbrick", "cellarceiling",
         ("bulb", 0.4, "warm")),
    Room("Basement", "CellarCorridor", [(7, 9, 0, 20)], "concrete", "concrete", "cellarwall", "cellarceiling", ("bulb", 0.5, "sick")),
    Room("Basement", "TortureCorner", [(9, 17, 0, 8)], "concrete", "concrete", "cellarbrick", "cellarceiling", ("bulb", 0.7, "warm")),
    Room("Basement", "WeaponRoom", [(17, 26, 0, 8)], "concrete", "concrete", "cellarwall", "cellarceiling", ("bulb", 0.7, "cold")),
    Room("Basement", "FreezeRoom", [(9, 17, 8, 14)], "concrete", "concrete", "cellarwall", "cellarceiling", ("bulb", 0.5, "cold")),
    Room("Basement", "ElectricRoom", [(17, 26, 8, 14)], "concrete", "concrete", "cellarbrick", "cellarceiling", ("bulb", 0.4, "sick")),
    Room("Basement", "SewerAccess", [(9, 26, 14, 20)], "concrete", "wetconcrete", "cellarbrick", "cellarceiling", ("bulb", 0.5, "sick")),
    Room("Basement", "PrisonCell", [(0, 7, 12, 20)], "concrete", "wetconcrete", "cellarbrick", "cellarceiling", ("bulb", 0.3, "sick")),
    # ---- Sewer ----
    Room("Sewer", "Walkway", [(4, 20, 17, 22), (20, 26, 19.9, 22), (26, 46, 17, 22)], "concrete", "wetconcrete", "sewerbrick",
         None, None),
]

ROOM = {r.name: r for r in ROOMS}

# ---- Walls --------------------------------------------------------------------------------------
# Opening(centre along the wall, width, bottom, top, kind); kinds: door (a leaf comes with a fixture),
# arch (open), window (glass), sash (the window the player jumps through: its pane is a fixture),
# crawl (a low hole), mouth (left open).
Opening = namedtuple("Opening", "at width bottom top kind")


def door(at, width=1.4):
    return Opening(at, width, 0.0, 2.8, "door")


def arch(at, width=1.8):
    return Opening(at, width, 0.0, 2.9, "arch")


def window(at, width=1.4, sill=1.0, top=2.6):
    return Opening(at, width, sill, top, "window")


# Wall(level, axis, line, start, end, openings, thickness, finish of the core, height, bottom, tag)
# axis "x": the wall runs along x at z = line; axis "z": along z at x = line.
Wall = namedtuple("Wall", "level axis line a0 a1 openings thick core height bottom tag",
                  defaults=(WALL_H, 0.0, None))

H_EXT = EXT / 2

WALLS = [
    # ---- Ground floor: outside ----
    Wall("Ground", "x", 0, -H_EXT, 26 + H_EXT, [Opening(11.0, 1.6, 0.0, 2.9, "door"), window(5.3), window(20.5, 2.0)], EXT, "brick"),
    Wall("Ground", "x", 20, -H_EXT, 26 + H_EXT, [door(1.3), Opening(10.0, 1.4, 1.0, 2.6, "sash"), window(16.0), window(21.2, 1.2)],
         EXT, "brick"),
    Wall("Ground", "z", 0, 0, 20, [window(2.0, 0.8, 1.6, 2.4), window(15.5, 1.6, 1.2, 2.4)], EXT, "brick"),
    Wall("Ground", "z", 26, 0, 20, [door(8.0)], EXT, "brick"),
    # ---- Ground floor: inside ----
    Wall("Ground", "z", 3.5, 0, 4, [door(2.0)], INT, "plaster"),
    Wall("Ground", "x", 4, 0, 7, [], INT, "plaster"),
    Wall("Ground", "z", 7, 4, 12, [door(8.0)], INT, "plaster"),
    Wall("Ground", "x", 12, 0, 7, [door(4.5)], INT, "plaster"),
    Wall("Ground", "x", 12, 7, 13, [arch(9.0)], INT, "plaster"),
    Wall("Ground", "x", 12, 13, 15, [], INT, "plaster"),
    Wall("Ground", "x", 12, 15, 26, [arch(18.2, 1.6)], INT, "plaster"),
    Wall("Ground", "z", 15, 0, 12, [door(1.9)], INT, "plaster"),
    Wall("Ground", "z", 7, 12, 20, [arch(16.0)], INT, "plaster"),
    Wall("Ground", "z", 13, 12, 20, [arch(16.0)], INT, "plaster"),
    Wall("Ground", "z", 19, 12, 20, [door(16.0)], INT, "plaster"),
    Wall("Ground", "z", 23.5, 12, 20, [Opening(16.0, 1.4, 0.0, 2.8, "arch")], INT, "plaster"),
    # ---- Garage ----
    Wall("Ground", "z", 33, 0, 12, [Opening(6.0, 6.0, 0.0, 3.0, "mouth")], EXT, "brick"),
    # ---- Upper floor: outside ----
    Wall("Upper", "x", 0, -H_EXT, 26 + H_EXT, [window(3.5), window(10.0), window(20.5)], EXT, "brick"),
    Wall("Upper", "x", 20, -H_EXT, 26 + H_EXT, [window(3.5, 1.0, 1.4, 2.5), window(8.0, 1.0), Opening(16.0, 1.4, 0.0, 2.8, "arch"),
                                              window(22.5)], EXT, "brick"),
    Wall("Upper", "z", 0, 0, 20, [window(9.0)], EXT, "brick"),
    Wall("Upper", "z", 26, 0, 20, [window(6.0), window(16.0)], EXT, "brick"),
    # ---- Upper floor: inside ----
    Wall("Upper", "z", 7, 0, 12, [door(3.0), door(9.0)], INT, "plaster"),
    Wall("Upper", "x", 6, 0, 7, [], INT, "plaster"),
    Wall("Upper", "x", 12, 0, 7, [], INT, "plaster"),
    Wall("Upper", "x", 12, 7, 9, [arch(8.0, 1.6)], INT, "plaster"),
    Wall("Upper", "x", 12, 9, 13, [], INT, "plaster"),
    Wall("Upper", "x", 12, 13, 15, [arch(14.0, 1.6)], INT, "plaster"),
    Wall("Upper", "x", 12, 15, 26, [], INT, "plaster"),
    Wall("Upper", "z", 15, 0, 12, [door(11.0)], INT, "plaster"),
    Wall("Upper", "z", 7, 12, 20, [door(16.0)], INT, "plaster"),
    Wall("Upper", "z", 9, 12, 20, [door(15.0)], INT, "plaster"),
    Wall("Upper", "z", 13, 12, 20, [], INT, "plaster"),
    Wall("Upper", "z", 19, 12, 20, [door(16.0)], INT, "plaster"),
    # ---- Attic: knee walls, and the store behind the grate ----
    Wall("Attic", "z", 0, 0, 20, [], EXT, "brick", 1.0),
    Wall("Attic", "z", 26, 0, 20, [], EXT, "brick", 1.0),
    # The store's arch is as high as a room door: the body (2.4 m) walks in upright once the grate is up.
    Wall("Attic", "x", 16, 10, 16, [Opening(13.0, 1.8, 0.0, 2.8, "arch")], INT, "rafters", 3.0),
    Wall("Attic", "z", 10, 16, 20, [], INT, "rafters", 3.0),
    Wall("Attic", "z", 16, 16, 20, [], INT, "rafters", 3.0),
    # ---- Basement ----
    Wall("Basement", "x", 0, -H_EXT, 26 + H_EXT, [], EXT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 20, -H_EXT, 26 + H_EXT, [], EXT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 0, 0, 20, [], EXT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 26, 0, 20, [], EXT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 4, 2.6, 7, [], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 2.6, 4, 10, [], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 7, 0, 4, [arch(2.0, 1.6)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 7, 4, 12, [Opening(8.0, 1.2, 0.0, 1.8, "crawl")], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 12, 0, 7, [], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 9, 0, 8, [arch(4.0, 1.6)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 9, 8, 14, [arch(11.0, 1.6)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 9, 14, 20, [arch(17.0, 1.6)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 8, 9, 17, [], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 8, 17, 26, [Opening(24.3, 1.5, 0.3, 1.9, "crawl")], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 17, 0, 8, [arch(4.0, 1.6)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "z", 17, 8, 14, [door(11.0)], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    Wall("Basement", "x", 14, 9, 26, [], INT, "cellarwall", WALL_H, 0.0, "concrete"),
    # ---- Sewer: the tunnel, the canal's walls and the walls beside the stairs ----
    Wall("Sewer", "x", 11, 4, 46, [], EXT, "sewerbrick", 8.25, -5.0, "concrete"),
    Wall("Sewer", "x", 22, 4, 46, [], EXT, "sewerbrick", 3.25, 0.0, "concrete"),
    Wall("Sewer", "z", 4, 11, 22, [], EXT, "sewerbrick", 8.25, -5.0, "concrete"),
    Wall("Sewer", "z", 46, 11, 22, [Opening(16.5, 4.5, -5.0, 2.6, "mouth")], EXT, "sewerbrick", 8.25, -5.0, "concrete"),
    Wall("Sewer", "x", 17, 4, 46, [], INT, "sewerbrick", 4.75, -5.0, "concrete"),
    Wall("Sewer", "x", 17.4, 20, 26, [], INT, "sewerbrick", 3.25, 0.0, "concrete"),
    Wall("Sewer", "x", 19.9, 20, 26, [], INT, "sewerbrick", 3.25, 0.0, "concrete"),
    Wall("Sewer", "z", 20, 17.4, 19.9, [], INT, "sewerbrick", 3.25, 0.0, "concrete"),
]

# Holes in a level's floor slab (x0, x1, z0, z1): stairwells, the attic hatch, the loose boards.
HOLES = {
    "Ground": [(0.15, 2.55, 4, 10)],            # the stairs down to the basement
    "Upper": [(12.6, 14.85, 4, 10)],            # the stairwell of the hall
    "Attic": [(7.55, 9.05, 0.95, 2.2),          # the hatch of the ladder
              (10.0, 11.2, 6.0, 9.0)],          # under the loose boards (PlankaVind ...)
    "Basement": [(20.0, 25.85, 17.5, 19.85)],   # the stairs down to the sewer
}

# Stairs: a ramp named "StairColliderC" (the walkable slope) with steps drawn on it.
# (name, level where it starts, x0, x1 | z0, z1 across, along axis, foot coordinate, head coordinate,
#  rise). The foot is the low end.
Stair = namedtuple("Stair", "name level across along foot head y_foot y_head")
STAIRS = [
    Stair("HallStairs", "Ground", (12.6, 14.85), "z", 4.0, 10.0, 0.0, 3.5),
    Stair("CellarStairs", "Basement", (0.15, 2.55), "z", 4.0, 10.0, -3.5, 0.0),
    Stair("SewerStairs", "Sewer", (17.5, 19.85), "x", 26.0, 20.0, -7.0, -3.5),
]

# The outside: gravel grounds (x0, x1, z0, z1) and the fence around them.
GROUNDS = [(-6, 38, 20, 40), (26, 38, 12, 20), (33, 38, 0, 12)]
WELL_HOLE = (21.2, 22.8, 31.2, 32.8)   # the well's shaft through the ground
FENCE = [("z", -6, 20, 40), ("x", 40, -6, 38), ("z", 38, 0, 40), ("x", 0, 33, 38), ("x", 20, -6, 0)]

# The sewer's canal: water surface, bed (where fallen things land) and its extent.
CANAL = dict(x0=4, x1=46, z0=11.15, z1=17.0, water=-7.5, bed=-12.0)


def rect_minus(r, hole):
    """The parts of rectangle r outside the hole (up to four rectangles)."""
    x0, x1, z0, z1 = r
    hx0, hx1, hz0, hz1 = hole
    if hx1 <= x0 or hx0 >= x1 or hz1 <= z0 or hz0 >= z1:
        return [r]
    out = []
    if hx0 > x0:
        out.append((x0, hx0, z0, z1))
    if hx1 < x1:
        out.append((hx1, x1, z0, z1))
    cx0, cx1 = max(x0, hx0), min(x1, hx1)
    if hz0 > z0:
        out.append((cx0, cx1, z0, hz0))
    if hz1 < z1:
        out.append((cx0, cx1, hz1, z1))
    return [o for o in out if o[1] - o[0] > 1e-6 and o[3] - o[2] > 1e-6]


def rects_minus(rects, holes):
    for h in holes:
        rects = [p for r in rects for p in rect_minus(r, h)]
    return rects


def room_at(level, x, z):
    """The room of a level that holds the point, or None (outside, or inside a wall)."""
    for r in ROOMS:
        if r.level == level and any(x0 < x < x1 and z0 < z < z1 for (x0, x1, z0, z1) in r.rects):
            return r
    return None


NEXT_LEVEL = {"Basement": "Ground", "Ground": "Upper", "Upper": "Attic", "Sewer": "Basement"}
