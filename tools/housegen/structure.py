"""The shell of the house built from the plan: floors, ceilings, walls with their finishes, door
frames and windows, stairs, roof, grounds and the canal."""

import math

from .core import Node, comp
from .build import L_SEETHROUGH, box_span, lamp, light, solid, visual, WARM, COLD, SICK
from . import layout as P

LAMP_COLOURS = {"warm": WARM, "cold": COLD, "sick": SICK}


class Site:
    """What the shell gives the rest of the generator: the room objects by name, the level
    objects, and named places (slots) where fixtures and items go; and the build the fixtures
    record their templates' instances, item places and referred objects in."""

    def __init__(self, build):
        self.build = build
        self.levels = {}
        self.rooms = {}
        self.slots = {}
        self.house = Node("House")
        self.grounds = Node("Grounds")

    def room(self, name):
        return self.rooms[name]


def level_y(level):
    return P.LEVEL_Y[level]


# ---- Floors and ceilings ------------------------------------------------------------------------

def floor_slabs(room, y, holes):
    out = []
    for (x0, x1, z0, z1) in P.rects_minus(list(room.rects), holes):
        c, s = box_span(x0, x1, y - P.SLAB, y, z0, z1)
        out.append(solid("Golv", c, s, room.floor, tag=room.floor_tag))
    return out


def ceiling_planes(room, y, holes_above):
    out = []
    top = y + P.WALL_H - 0.002
    for (x0, x1, z0, z1) in P.rects_minus(list(room.rects), holes_above):
        out.append(visual("Tak", [(x0 + x1) / 2, top, (z0 + z1) / 2], [x1 - x0, 1, z1 - z0], room.ceiling,
                          mesh="plane", rot=(180, 0, 0)))
    return out


def rug(room, y):
    if not room.rug:
        return None
    finish, (x0, x1, z0, z1) = room.rug
    c, s = box_span(x0, x1, y, y + 0.02, z0, z1)
    return solid("Matta", c, s, finish, tag="matta", world_tiling=False)


def room_lamp(room, y):
    if not room.lamp:
        return None
    shade, intensity, colour = room.lamp
    # The lamp hangs over the middle of the room's largest rectangle.
    x0, x1, z0, z1 = max(room.rects, key=lambda r: (r[1] - r[0]) * (r[3] - r[2]))
    reach = max(6.0, 0.8 * math.hypot(x1 - x0, z1 - z0))
    height = P.WALL_H - 0.65 if room.level != "Attic" else 3.2
    return lamp("Lamp", [(x0 + x1) / 2, y + height, (z0 + z1) / 2], shade=shade, intensity=intensity,
                range_=reach, color=LAMP_COLOURS[colour])


# ---- Walls --------------------------------------------------------------------------------------

def _segments(w):
    """Solid intervals along the wall between its openings, and the openings themselves."""
    ops = sorted(w.openings, key=lambda o: o.at)
    solids, a = [], w.a0
    for o in ops:
        s, e = o.at - o.width / 2, o.at + o.width / 2
        if s > a + 1e-6:
            solids.append((a, s))
        a = e
    if w.a1 > a + 1e-6:
        solids.append((a, w.a1))
    return solids, ops


def _piece_box(w, y, a0, a1, v0, v1):
    """Centre and size of a wall piece from a0 to a1 along the wall, v0 to v1 above the level."""
    if w.axis == "x":
        return box_span(a0, a1, y + v0, y + v1, w.line - w.thick / 2, w.line + w.thick / 2)
    return box_span(w.line - w.thick / 2, w.line + w.thick / 2, y + v0, y + v1, a0, a1)


def _room_edges(level, axis):
    edges = set()
    for r in P.ROOMS:
        if r.level == level:
            for (x0, x1, z0, z1) in r.rects:
                edges.update((x0, x1) if axis == "x" else (z0, z1))
    return sorted(edges)


def skins(w, y, a0, a1, v0, v1):
    """Thin facings on each side of a wall piece, one per room along it, in the room's finish."""
    out = []
    edges = [e for e in _room_edges(w.level, w.axis) if a0 < e < a1]
    cuts = [a0] + edges + [a1]
    for side in (-1, 1):
        off = side * (w.thick / 2 + 0.05)
        runs = []
        for s, e in zip(cuts, cuts[1:]):
            m = (s + e) / 2
            x, z = (m, w.line + off) if w.axis == "x" else (w.line + off, m)
            room = P.room_at(w.level, x, z)
            finish = room.wall if room else None
            if runs and runs[-1][2] == finish:
                runs[-1][1] = e
            else:
                runs.append([s, e, finish])
        for s, e, finish in runs:
            if finish is None or finish == w.core:
                continue
            face = w.line + side * (w.thick / 2 + 0.006)
            if w.axis == "x":
                c, sz = box_span(s, e, y + v0, y + v1, face - 0.005, face + 0.005)
            else:
                c, sz = box_span(face - 0.005, face + 0.005, y + v0, y + v1, s, e)
            out.append(visual("Skin", c, sz, finish))
    return out


def frame(w, y, o):
    """Wooden jambs and head round a doorway, or a sill round a window."""
    out = []
    t = w.thick + 0.04
    jamb = 0.08
    s, e = o.at - o.width / 2, o.at + o.width / 2
    parts = [(s - jamb, s, o.bottom, o.top), (e, e + jamb, o.bottom, o.top), (s - jamb, e + jamb, o.top, o.top + jamb)]
    if o.kind in ("window", "sash"):
        parts.append((s - jamb, e + jamb, o.bottom - jamb, o.bottom))
    for (p0, p1, v0, v1) in parts:
        if w.axis == "x":
            c, sz = box_span(p0, p1, y + v0, y + v1, w.line - t / 2, w.line + t / 2)
        else:
            c, sz = box_span(w.line - t / 2, w.line + t / 2, y + v0, y + v1, p0, p1)
        out.append(visual("Frame", c, sz, "darkwood"))
    return out


def wall_pieces(w, tag):
    y = level_y(w.level)
    bottom, top = w.bottom, w.bottom + w.height
    if w.thick == P.EXT and w.level in ("Ground", "Upper") and w.height == P.WALL_H:
        top = P.STOREY   # outside walls also cover the edge of the slab above
    solids, ops = _segments(w)
    pieces = []   # (a0, a1, v0, v1)
    for (a0, a1) in solids:
        pieces.append((a0, a1, bottom, top))
    for o in ops:
        s, e = o.at - o.width / 2, o.at + o.width / 2
        if o.top < top - 1e-6:
            pieces.append((s, e, o.top, top))
        if o.bottom > bottom + 1e-6:
            pieces.append((s, e, bottom, o.bottom))
    nodes = []
    for (a0, a1, v0, v1) in pieces:
        c, s = _piece_box(w, y, a0, a1, v0, v1)
        nodes.append(solid("Wall", c, s, w.core, tag=tag))
        nodes.extend(skins(w, y, a0, a1, v0, v1))
    for o in ops:
        if o.kind in ("door", "arch", "window", "sash"):
            nodes.extend(frame(w, y, o))
        if o.kind == "window":
            s, e = o.at - o.width / 2, o.at + o.width / 2
            if w.axis == "x":
                c, sz = box_span(s, e, y + o.bottom, y + o.top, w.line - 0.02, w.line + 0.02)
            else:
                c, sz = box_span(w.line - 0.02, w.line + 0.02, y + o.bottom, y + o.top, s, e)
            nodes.append(solid("Glass", c, sz, "glass", nav=False, layer=L_SEETHROUGH, world_tiling=False))
    return nodes


# ---- Stairs -------------------------------------------------------------------------------------

RAMP_T = 0.3


def stairs(st, tag, finish):
    """A walkable ramp (the collider "StairColliderC") with drawn steps on it."""
    run = st.head - st.foot
    rise = st.y_head - st.y_foot
    length = math.hypot(run, rise)
    theta = math.degrees(math.atan2(rise, abs(run)))
    if st.along == "z":
        yaw = 0 if run > 0 else 180
    else:
        yaw = 90 if run > 0 else -90
    a0, a1 = st.across
    width = a1 - a0
    mid_along = (st.foot + st.head) / 2
    mid_y = (st.y_foot + st.y_head) / 2
    # The top face passes through the foot and the head; the box's centre lies half its
    # thickness below, along the slope's normal.
    nrm = (-math.sin(math.radians(theta)), math.cos(math.radians(theta)))   # (along, y) for a slope rising along +along
    sgn = 1 if run > 0 else -1
    cy = mid_y - RAMP_T / 2 * nrm[1]
    ca = mid_along - sgn * RAMP_T / 2 * nrm[0]
    centre = [(a0 + a1) / 2, cy, ca] if st.along == "z" else [ca, cy, (a0 + a1) / 2]
    group = Node(st.name)
    group.add(solid("StairColliderC", centre, [width, RAMP_T, length], finish, tag=tag, rot=(-theta, yaw, 0), render=False))
    steps = max(1, round(rise / 0.22))
    h, d = rise / steps, abs(run) / steps
    for k in range(steps):
        s = st.foot + sgn * k * d
        e = st.foot + sgn * (k + 1) * d
        top = st.y_foot + (k + 1) * h
        lo = st.y_foot + k * h - 0.25
        if st.along == "z":
            c, sz = box_span(a0, a1, lo, top, min(s, e), max(s, e))
        else:
            c, sz = box_span(min(s, e), max(s, e), lo, top, a0, a1)
        group.add(visual("Step", c, sz, finish))
    return group


# ---- Assembly -----------------------------------------------------------------------------------

def build_shell(site):
    for level in ("Sewer", "Basement", "Ground", "Upper", "Attic"):
        site.levels[level] = site.house.sub(level)

    for room in P.ROOMS:
        y = level_y(room.level)
        node = site.levels[room.level].sub(room.name)
        site.rooms[room.name] = node
        node.add(*floor_slabs(room, y, P.HOLES.get(room.level, [])))
        if room.ceiling:
            above = P.NEXT_LEVEL.get(room.level)
            node.add(*ceiling_planes(room, y, P.HOLES.get(above, []) if above else []))
        node.add(rug(room, y))
        node.add(room_lamp(room, y))
        if room.name == "Attic":
            # One lamp does not reach across 26 m of attic: two more bulbs hang from the rafters.
            # They are bright enough to win the floor's light places from the lamps of the rooms
            # below, which stand nearer its middle but light only its underside.
            for x, z in ((5.0, 5.0), (21.0, 15.0)):
                node.add(lamp("Lamp", [x, y + 2.7, z], intensity=1.0, range_=12, color=LAMP_COLOURS["warm"]))

    for i, w in enumerate(P.WALLS):
        tag = w.tag or "walls"
        walls = site.levels[w.level].find("Walls") or site.levels[w.level].sub("Walls")
        for n in wall_pieces(w, tag):
            walls.add(n)

    stair_finish = {"HallStairs": ("golv", "darkwood"), "CellarStairs": ("concrete", "concrete"),
                    "SewerStairs": ("concrete", "wetconcrete")}
    for st in P.STAIRS:
        tag, finish = stair_finish[st.name]
        site.levels[st.level].add(stairs(st, tag, finish))
    _stair_guards(site)
    _attic_shell(site)
    _roofs(site)
    _sewer(site)
    _grounds(site)
    return site


def _stair_guards(site):
    """Railings and the wall under the hall stairs, so nobody walks into a stairwell."""
    ground, upper, base = site.levels["Ground"], site.levels["Upper"], site.levels["Basement"]
    hall = site.rooms["Hall"]
    # The hall stairs: a panelled side wall under and beside the flight, and a railing along the
    # stairwell above it that stops short of the top, where the flight is level with the floor.
    c, s = box_span(12.4, 12.6, 0.0, P.STOREY, 4.0, 10.0)
    hall.add(solid("StairWall", c, s, "darkwood", tag="walls"))
    c, s = box_span(12.4, 12.6, P.STOREY, P.STOREY + 1.1, 4.0, 9.4)
    site.rooms["UpperHall"].add(solid("Railing", c, s, "darkwood", tag="walls"))
    c, s = box_span(12.6, 14.85, 3.5, 4.6, 3.9, 4.0)
    site.rooms["UpperHall"].add(solid("Railing", c, s, "darkwood", tag="walls"))
    # The cellar stairs: a railing along the open side on the ground floor.
    c, s = box_span(2.55, 2.65, 0.0, 1.1, 4.0, 10.0)
    site.rooms["StairRoom"].add(solid("Railing", c, s, "darkwood", tag="walls"))
    # The sewer stairs: a railing along the hole in the cellar floor.
    c, s = box_span(20.0, 25.85, -3.5, -2.4, 17.4, 17.5)
    site.rooms["SewerAccess"].add(solid("Railing", c, s, "rust", tag="concrete"))


def _attic_shell(site):
    """The gable ends of the attic, stepped under the roof line."""
    attic = site.rooms["Attic"]
    walls = site.levels["Attic"].find("Walls") or site.levels["Attic"].sub("Walls")
    y0 = P.LEVEL_Y["Attic"]
    for z in (0.0, 20.0):
        c, s = box_span(-0.15, 26.15, y0, y0 + 1.0, z - 0.15, z + 0.15)
        walls.add(solid("Gable", c, s, "brick", tag="walls"))
        band = 0.5
        yb = y0 + 1.0
        while yb < RIDGE_Y - 0.05:
            w = 13.15 * (1 - (yb + band - EAVE_Y) / (RIDGE_Y - EAVE_Y))
            if w > 0.1:
                c, s = box_span(13 - w, 13 + w, yb, yb + band, z - 0.15, z + 0.15)
                walls.add(solid("Gable", c, s, "brick", tag="walls"))
            yb += band
    # Rafters drawn under the roof.
    for i in range(9):
        z = 1.0 + i * 2.25
        for side in (-1, 1):
            run = 13.0
            ln = math.hypot(run, RIDGE_Y - EAVE_Y)
            ang = math.degrees(math.atan2(RIDGE_Y - EAVE_Y, run))
            cx = 13 + side * run / 2
            cy = (EAVE_Y + RIDGE_Y) / 2 - 0.2
            attic.add(visual("Rafter", [cx, cy, z], [ln, 0.2, 0.14], "rafters", rot=(0, 0, side * -ang)))


EAVE_Y, RIDGE_Y = 8.0, 12.0


def _roofs(site):
    roof = site.house.sub("Roof")
    run = 13.3
    rise = RIDGE_Y - EAVE_Y + 0.1
    ln = math.hypot(run, rise)
    ang = math.degrees(math.atan2(rise, run))
    t = 0.25
    for side in (-1, 1):
        cx = 13 + side * run / 2
        cy = EAVE_Y - 0.05 + rise / 2 + t / 2 * math.cos(math.radians(ang))
        cx += side * t / 2 * math.sin(math.radians(ang))
        roof.add(solid("RoofSlope", [cx, cy, 10], [ln, t, 21.0], "roof", tag="walls", nav=False,
                       rot=(0, 0, side * -ang)))
    # The garage's flat roof and the balcony.
    c, s = box_span(26, 33.15, P.WALL_H, P.STOREY, -0.15, 12.15)
    roof.add(solid("GarageRoof", c, s, "roof", tag="walls", nav=False))
    upper = site.levels["Upper"]
    bal = upper.sub("Balcony")
    site.rooms["Balcony"] = bal
    c, s = box_span(13, 19, P.STOREY - P.SLAB, P.STOREY, 20.15, 23.0)
    bal.add(solid("Golv", c, s, "balconyboards", tag="balkong"))
    for (x0, x1, z0, z1) in ((13, 13.1, 20.15, 23.0), (18.9, 19, 20.15, 23.0), (13, 19, 22.9, 23.0)):
        c, s = box_span(x0, x1, P.STOREY, P.STOREY + 1.15, z0, z1)
        bal.add(solid("Railing", c, s, "darkwood", tag="walls"))


def _sewer(site):
    sewer = site.levels["Sewer"]
    cn = P.CANAL
    canal = sewer.sub("Canal")
    site.rooms["Canal"] = canal
    c, s = box_span(cn["x0"], cn["x1"], cn["bed"] - P.SLAB, cn["bed"], cn["z0"], cn["z1"])
    canal.add(solid("CanalBed", c, s, "canalbed", tag="objectresetfloor", nav=False))
    canal.add(visual("Water", [(cn["x0"] + cn["x1"]) / 2, cn["water"], (cn["z0"] + cn["z1"]) / 2],
                     [cn["x1"] - cn["x0"], 1, cn["z1"] - cn["z0"]], "water", mesh="plane", world_tiling=False))
    # The tunnel's vault where the cellar does not lie above it.
    top = P.LEVEL_Y["Basement"]
    for (x0, x1, z0, z1) in ((26, 46, 11, 22.15), (4, 26, 20, 22.15)):
        c, s = box_span(x0, x1, top - P.SLAB, top, z0, z1)
        sewer.add(solid("Vault", c, s, "sewerbrick", tag="concrete", nav=False))
    c, s = box_span(46.2, 46.4, -12, -4, 11, 22)
    sewer.add(visual("TunnelDark", c, s, "black"))
    walk = site.rooms["Walkway"]
    for i, x in enumerate((8, 16, 24, 32, 40)):
        walk.add(lamp("Lamp", [x, -7 + 2.8, 20.6], intensity=0.9, range_=12, color=SICK))


def _grounds(site):
    g = site.grounds
    yard = g.sub("Backyard")
    site.rooms["Backyard"] = yard
    for (x0, x1, z0, z1) in P.rects_minus(list(P.GROUNDS), [P.WELL_HOLE]):
        c, s = box_span(x0, x1, -P.SLAB, 0.0, z0, z1)
        yard.add(solid("Mark", c, s, "gravel", tag="grus"))
    for (x0, x1, z0, z1) in ((-4, 6, 24, 38), (12, 19, 30, 38), (28, 36, 26, 38)):
        yard.add(visual("Lawn", [(x0 + x1) / 2, 0.004, (z0 + z1) / 2], [x1 - x0, 1, z1 - z0], "lawn", mesh="plane"))
    fence = yard.sub("Fence")
    for axis, line, a0, a1 in P.FENCE:
        if axis == "x":
            c, s = box_span(a0, a1, 0, 3.0, line - 0.08, line + 0.08)
        else:
            c, s = box_span(line - 0.08, line + 0.08, 0, 3.0, a0, a1)
        fence.add(solid("Plank", c, s, "fence", tag="walls"))
    for (x, z) in ((4, 30), (30, 34)):
        yard.add(lamp("YardLamp", [x, 3.6, z], intensity=0.7, range_=14, color=COLD))
    # A lamp over the back door and the window's landing, so the yard side of the house reads at night.
    yard.add(lamp("YardLamp", [10.0, 3.1, 20.7], intensity=0.6, range_=12, color=WARM, hanging=0.2))
    # Moonlight: a wide cone straight down over the yard, narrow enough to stay out of the house.
    yard.add(Node("Moonlight", pos=[16.0, 25.0, 31.5], rot=(90, 0, 0),
                  comps=[light([0.55, 0.62, 0.85], 0.9, 40.0, kind="spot", spot=46)]))
    # Far below everything: what falls out of the world lands here and is sent back.
    reset = Node("ResetFloor", pos=[16, -20, 20], tag="resetfloor",
                 comps=[comp("BoxCollider", size=[90, 1, 90]), comp("BoxCollider", size=[90, 4, 90], center=[0, 2.5, 0], isTrigger=True)])
    g.add(reset)
