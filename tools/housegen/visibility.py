"""The rooms the renderer sees by, and the openings between them: a ViewRoom box per rectangle of
each room (the outside is a room too, round the house), and a ViewPortal for every doorway, arch,
window, crawl hole, floor hole and stretch of open boundary between two rooms. A doorway with a
leaf names the leaf, whose door behaviour tells the renderer whether it is open. The components
go on the existing room objects, so the object tree (and with it every headless dump) stays as it
was."""

from .core import comp, r3
from . import layout as P
from .structure import RIDGE_Y

KINDS = ("door", "arch", "window", "sash", "crawl", "mouth")
BELOW = {above: below for below, above in P.NEXT_LEVEL.items()}
OUT_Y = (-0.5, 30.0)   # the outside reaches from just under the yard up past the moon's lamp

# The outside: boxes round the house and the garage (which stand on x 0...26 / 26...33, z 0...20 / 0...12,
# walls 0.15 m further out), so that nothing of the house lies in it.
OUTSIDE = [(-10, 45, 20.15, 45), (26.15, 45, 12.15, 20.15), (33.15, 45, -10, 12.15), (-10, 33.15, -10, -0.15),
           (-10, -0.15, -0.15, 20.15)]
# Parts of the house in no room of the plan: the shaft of the cellar stairs belongs to the stair
# foot it opens onto, and the sewer is one tunnel with its canal and stairs.
EXTRA = {"StairFoot": [(0, 2.6, 4, 10)]}
WHOLE = {"Walkway": ([(4, 46, 11, 22)], (-12.25, -3.75))}


def _height(room):
    y = P.LEVEL_Y[room.level]
    if room.name in WHOLE:
        return WHOLE[room.name][1]
    top = RIDGE_Y + 0.5 if room.level == "Attic" else y + P.WALL_H
    return (y - P.SLAB, top)


def view_boxes():
    """(room name, x0, x1, y0, y1, z0, z1) of every box; "Outside" for the grounds."""
    out = []
    for room in P.ROOMS:
        y0, y1 = _height(room)
        rects = WHOLE[room.name][0] if room.name in WHOLE else list(room.rects) + EXTRA.get(room.name, [])
        out += [(room.name, x0, x1, y0, y1, z0, z1) for (x0, x1, z0, z1) in rects]
    out += [("Outside", x0, x1, OUT_Y[0], OUT_Y[1], z0, z1) for (x0, x1, z0, z1) in OUTSIDE]
    return out


def room_at(boxes, x, y, z):
    """The smallest room with a box holding the point, as the renderer finds it; None outside all."""
    best = None
    for (name, x0, x1, y0, y1, z0, z1) in boxes:
        if x0 <= x <= x1 and y0 <= y <= y1 and z0 <= z <= z1:
            v = (x1 - x0) * (y1 - y0) * (z1 - z0)
            if best is None or v < best[0]:
                best = (v, name)
    return best[1] if best else None


def _leaves(site):
    """The leaves hung in doorways (fixtures.room_door marks them) by (level y, axis, line, at)."""
    out = []
    for n in site.house.walk():
        if getattr(n, "doorway", None):
            out.append((n.doorway, n))
    return out


def _wall_openings(boxes, leaves, front_door):
    """(room a, room b, centre, size, leaf) of every opening in a wall with a room on each side."""
    out, used = [], []
    for w in P.WALLS:
        y = P.LEVEL_Y[w.level]
        for o in w.openings:
            if o.kind not in KINDS:
                continue
            mid = y + (o.bottom + o.top) / 2
            off = w.thick / 2 + 0.15
            if w.axis == "x":
                sides = [(o.at, mid, w.line - off), (o.at, mid, w.line + off)]
                centre, size = [o.at, mid, w.line], [o.width, o.top - o.bottom, 0]
            else:
                sides = [(w.line - off, mid, o.at), (w.line + off, mid, o.at)]
                centre, size = [w.line, mid, o.at], [0, o.top - o.bottom, o.width]
            a, b = (room_at(boxes, *p) for p in sides)
            if not a or not b or a == b:
                continue   # an opening onto nothing (the dark end of the sewer)
            leaf = None
            if o.kind == "door":
                for (ly, axis, line, at), node in leaves:
                    if abs(ly - y) < 1e-6 and axis == w.axis and abs(line - w.line) < 1e-6 and abs(at - o.at) < o.width:
                        leaf = node
                if leaf is None:
                    # The only doorway without a leaf is the front door's: it never opens in play.
                    if front_door is None or front_door in used:
                        raise ValueError(f"no leaf in the doorway at {o.at} of a {w.level} wall")
                    leaf = front_door
                    used.append(leaf)
            out.append((a, b, centre, size, leaf))
    return out


def _floor_holes(boxes):
    out = []
    for level, holes in P.HOLES.items():
        y = P.LEVEL_Y[level]
        for (x0, x1, z0, z1) in holes:
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            a = room_at(boxes, cx, y + 0.1, cz)
            b = room_at(boxes, cx, y - P.SLAB - 0.1, cz)
            if a and b and a != b:
                out.append((a, b, [cx, y - P.SLAB, cz], [x1 - x0, 0, z1 - z0], None))
    return out


def _covered(level, axis, line, a):
    """Whether a wall of the level stands on the line at `a` (its openings count: they are portals)."""
    return any(w.level == level and w.axis == axis and abs(w.line - line) < 1e-6 and w.a0 - 1e-6 <= a <= w.a1 + 1e-6
               for w in P.WALLS)


def _open_boundaries():
    """Stretches where two rooms of a level meet with no wall between: one opening each."""
    out = []
    step = 0.1
    rooms = [r for r in P.ROOMS if r.name not in WHOLE]
    for i, ra in enumerate(rooms):
        for rb in rooms[i + 1:]:
            if ra.level != rb.level:
                continue
            y = P.LEVEL_Y[ra.level]
            top = _height(ra)[1]
            for (ax0, ax1, az0, az1) in ra.rects:
                for (bx0, bx1, bz0, bz1) in rb.rects:
                    edges = []
                    for line in {ax0, ax1} & {bx0, bx1}:     # a line of x: the rooms meet along z
                        lo, hi = max(az0, bz0), min(az1, bz1)
                        if hi > lo and ((ax1 == line and bx0 == line) or (ax0 == line and bx1 == line)):
                            edges.append(("z", line, lo, hi))
                    for line in {az0, az1} & {bz0, bz1}:
                        lo, hi = max(ax0, bx0), min(ax1, bx1)
                        if hi > lo and ((az1 == line and bz0 == line) or (az0 == line and bz1 == line)):
                            edges.append(("x", line, lo, hi))
                    for axis, line, lo, hi in edges:
                        n = max(1, round((hi - lo) / step))
                        run = None
                        for k in range(n + 1):
                            a = lo + (hi - lo) * k / n
                            if not _covered(ra.level, axis, line, a):
                                run = [a, a] if run is None else [run[0], a]
                            elif run is not None:
                                out.append(_boundary(ra, rb, axis, line, run, y, top))
                                run = None
                        if run is not None:
                            out.append(_boundary(ra, rb, axis, line, run, y, top))
    return [o for o in out if o]


def _boundary(ra, rb, axis, line, run, y, top):
    lo, hi = run[0] - 0.1, run[1] + 0.1
    mid = (y + top) / 2
    if axis == "x":
        return (ra.name, rb.name, [(lo + hi) / 2, mid, line], [hi - lo, top - y, 0], None)
    return (ra.name, rb.name, [line, mid, (lo + hi) / 2], [0, top - y, hi - lo], None)


def wire(site):
    """Puts the boxes on the room objects and each opening on the object of its first room."""
    boxes = view_boxes()
    nodes = dict(site.rooms)
    nodes["Outside"] = site.rooms["Backyard"]
    for (name, x0, x1, y0, y1, z0, z1) in boxes:
        nodes[name].comps.append(comp("ViewRoom", center=r3([(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2]),
                                      size=r3([x1 - x0, y1 - y0, z1 - z0])))
    openings = _wall_openings(boxes, _leaves(site), site.rooms["Hall"].find("MainDoor")) + _floor_holes(boxes) + _open_boundaries()
    # The garage's front wall, which the car breaks through: shut while the whole wall stands.
    y = P.LEVEL_Y["Ground"]
    openings.append(("Garage", "Outside", [29.5, y + P.WALL_H / 2, 12.0], [7.0, P.WALL_H, 0],
                     site.rooms["Garage"].find("GarageFrontWall")))
    for (a, b, centre, size, leaf) in openings:
        entry = comp("ViewPortal", to=nodes[b].path(), center=r3(centre), size=r3(size))
        if leaf is not None:
            entry["door"] = leaf.path()
        nodes[a].comps.append(entry)
    return openings
