"""Furniture: tables, chairs, shelves, chests of drawers, cabinets, wardrobes, beds and the like.
Each builder returns one object (at world coordinates, turned by `yaw` so that its front faces
local +z) and may record slots: places where an item can lie."""

from .core import ROOM, Node, comp, euler_matrix, mvec, vadd
from .build import L_WORLD, box_span, part, solid, volume
from .templates import BED, DRAWER, drawer_clips, instance


def hinged(name, bottom, latch_dir, open_dir, height):
    """The frame a hinged leaf turns in: its origin on the hinge, local +x towards the latch and
    local +z the side it opens to. A leaf's clips write its whole local rotation, so the leaf
    itself rests unturned in this frame; when +x and +z make the frame upside down, the frame
    hangs from the top of the hinge and the leaf hangs down from it."""
    import math
    X, Z = latch_dir, open_dir
    Y = [Z[1] * X[2] - Z[2] * X[1], Z[2] * X[0] - Z[0] * X[2], Z[0] * X[1] - Z[1] * X[0]]
    yaw = math.degrees(math.atan2(Z[0], Z[2]))
    if Y[1] > 0:
        return Node(name, pos=list(bottom), rot=(0, yaw, 0))
    return Node(name, pos=[bottom[0], bottom[1] + height, bottom[2]], rot=(0, yaw, 180))


def local_to_world(origin, yaw, p):
    return vadd(origin, mvec(euler_matrix((0, yaw, 0)), p))


def block(name, pos, size, yaw=0.0, nav=True, tag=None):
    """The collider of a piece of furniture, filling its whole shape (drawn by its parts)."""
    w, h, d = size
    c = comp("BoxCollider", center=[0, h / 2, 0], size=[w, h, d], navStatic=nav) if nav else comp("BoxCollider", center=[0, h / 2, 0], size=[w, h, d])
    return Node(name, pos=pos, rot=(0, yaw, 0), tag=tag, layer=L_WORLD, comps=[c])


def table(b, name, pos, w, d, h=1.05, finish="wood", yaw=0.0, slot_name=None, where="", needs=()):
    n = block(name, pos, (w, h, d), yaw)
    n.add(part("Top", [0, h - 0.04, 0], [w, 0.08, d], finish))
    for sx in (-1, 1):
        for sz in (-1, 1):
            n.add(part("Leg", [sx * (w / 2 - 0.08), (h - 0.08) / 2, sz * (d / 2 - 0.08)], [0.08, h - 0.08, 0.08], finish))
    if slot_name:
        b.slot(slot_name, local_to_world(pos, yaw, [0, h, 0]), max(w, d) - 0.1, needs, where, yaw if w >= d else yaw + 90)
    return n


def chair(name, pos, yaw=0.0, finish="wood"):
    n = block(name, pos, (0.65, 1.5, 0.65), yaw)
    n.add(part("Seat", [0, 0.65, 0], [0.65, 0.07, 0.65], finish))
    n.add(part("Back", [0, 1.1, -0.3], [0.65, 0.85, 0.06], finish))
    for sx in (-1, 1):
        for sz in (-1, 1):
            n.add(part("Leg", [sx * 0.28, 0.31, sz * 0.28], [0.06, 0.62, 0.06], finish))
    return n


def shelf(b, name, pos, w, d, h, boards=4, finish="darkwood", yaw=0.0, slot_prefix=None, fits="L", where="", needs=()):
    """An open shelf against a wall; slots on its boards when a prefix is given."""
    n = Node(name, pos=pos, rot=(0, yaw, 0))
    c, s = box_span(-w / 2, w / 2, 0, h, -d / 2, -d / 2 + 0.05)
    n.add(solid("Back", c, s, finish, world_tiling=False))
    for sx in (-1, 1):
        c, s = box_span(sx * w / 2 - 0.03, sx * w / 2 + 0.03, 0, h, -d / 2, d / 2)
        n.add(solid("Side", c, s, finish, world_tiling=False))
    for i in range(boards):
        y = 0.1 + i * (h - 0.15) / max(1, boards - 1)
        c, s = box_span(-w / 2, w / 2, y - 0.03, y, -d / 2, d / 2)
        n.add(solid("Board", c, s, finish, nav=False, world_tiling=False))
        if slot_prefix and 0 < i < boards - 1 or (slot_prefix and boards <= 2):
            b.slot(f"{slot_prefix}{i}", local_to_world(pos, yaw, [0, y, 0.02]), min(ROOM.get(fits, fits), w - 0.1), needs, where, yaw)
    return n


def carcass(n, w, h, d, finish, back=0.05):
    """The shell of a chest or cabinet: back, sides and top, solid; its front stays open."""
    c, s = box_span(-w / 2, w / 2, 0.0, h, -d / 2, -d / 2 + back)
    n.add(solid("Back", c, s, finish, world_tiling=False))
    for sx in (-1, 1):
        c, s = box_span(sx * w / 2 - 0.03, sx * w / 2 + 0.03, 0.0, h, -d / 2, d / 2)
        n.add(solid("Side", c, s, finish, world_tiling=False))
    c, s = box_span(-w / 2, w / 2, h - 0.05, h, -d / 2, d / 2)
    n.add(solid("Top", c, s, finish, world_tiling=False))
    c, s = box_span(-w / 2, w / 2, 0.0, 0.1, -d / 2, d / 2)
    n.add(solid("Plinth", c, s, finish, world_tiling=False))


def chest(b, name, pos, columns, rows, yaw=0.0, finish="wood", drawer_names=(), slot_names=(), where="", refers=()):
    """A chest of drawers; `drawer_names` name its drawers from the top row, left to right,
    `slot_names` give a slot inside each named drawer (None: no slot), and `refers` the wiring
    field that refers to each drawer ("loda4", ...). Returns (chest, drawers)."""
    dw, dh, dd = DRAWER
    gap = 0.04
    w = columns * (dw + gap) + gap + 0.06
    h = rows * (dh + gap) + 0.16 + 0.05
    d = dd + 0.1
    n = Node(name, pos=pos, rot=(0, yaw, 0))
    carcass(n, w, h, d, finish)
    drawers = []
    k = 0
    for r in range(rows):
        for col in range(columns):
            x = -w / 2 + 0.03 + gap + col * (dw + gap) + dw / 2
            y = h - 0.05 - gap - (r + 1) * (dh + gap) + gap
            z = d / 2 - dd / 2 + 0.005
            nm = drawer_names[k] if k < len(drawer_names) else f"Drawer{k + 1}"
            dr = instance("Drawer", nm, pos=[x, y, z],
                          sets={"": [("Animation", {"clips": drawer_clips([x, y, z], [0, 0, 1])})]})
            n.add(dr)
            drawers.append(dr)
            sn = slot_names[k] if k < len(slot_names) else None
            if sn:
                b.slot(sn, local_to_world(pos, yaw, [x, y + 0.025, z - 0.05]), "S", (), where, yaw, anchor=dr)
            k += 1
    for field, dr in zip(refers, drawers):
        b.refer(field, dr)
    return n, drawers


def cabinet(b, name, pos, w, h, d, doors, door_tpl="CabinetDoor", yaw=0.0, finish="darkwood", door_names=(),
            slot_name=None, fits="S", where="", shelves=1, leaf_sets=None):
    """A cabinet with hinged doors (left one hinged left, right one hinged right). Returns
    (cabinet, door leaves)."""
    n = Node(name, pos=pos, rot=(0, yaw, 0))
    carcass(n, w, h, d, finish)
    for i in range(shelves):
        y = 0.1 + (i + 1) * (h - 0.2) / (shelves + 1)
        c, s = box_span(-w / 2 + 0.03, w / 2 - 0.03, y - 0.03, y, -d / 2 + 0.05, d / 2 - 0.05)
        n.add(solid("Shelf", c, s, finish, nav=False, world_tiling=False))
    leaves = []
    # The doors lie flat on the carcass's front and overlap its sides, top and plinth by a
    # centimetre (two doors overlap each other by as much), so a shut cabinet has no slit for the
    # hand's ray.
    lw = (w - 0.06) / doors + (0.01 if doors == 1 else 0.005)
    lh = h - 0.15 + 0.02
    for i in range(doors):
        nm = door_names[i] if i < len(door_names) else f"Door{i + 1}"
        if i == 0:
            hinge = hinged("Hinge", [-w / 2 + 0.03, 0.09, d / 2 + 0.02], [1, 0, 0], [0, 0, 1], lh)
        else:
            hinge = hinged("Hinge", [w / 2 - 0.03, 0.09, d / 2 + 0.02], [-1, 0, 0], [0, 0, 1], lh)
        lf = hinge.add(instance(door_tpl, nm, scale=(lw, lh, 1), sets=leaf_sets))
        n.add(hinge)
        leaves.append(lf)
    if slot_name:
        b.slot(slot_name, local_to_world(pos, yaw, [0, 0.1, 0]), min(ROOM.get(fits, fits), w - 0.12), (), where, yaw)
    return n, leaves


def wardrobe(b, name, pos, yaw=0.0, finish="wood", door_name="WardrobeDoor", slot_name=None, where="", refer=None):
    """A walk-in wardrobe: a hiding place behind a door the enemies open when they hunt; `refer`
    is the wiring field that refers to its door leaf ("garderob1", ...). Returns (wardrobe, leaf)."""
    w, h, d = 1.8, 3.0, 1.3
    n = Node(name, pos=pos, rot=(0, yaw, 0))
    c, s = box_span(-w / 2, w / 2, 0.0, h, -d / 2, -d / 2 + 0.06)
    n.add(solid("Back", c, s, finish, tag="walls", world_tiling=False))
    for sx in (-1, 1):
        c, s = box_span(sx * w / 2 - 0.1 if sx > 0 else -w / 2, sx * w / 2 if sx > 0 else -w / 2 + 0.1, 0.0, h, -d / 2, d / 2)
        n.add(solid("Side", c, s, finish, tag="walls", world_tiling=False))
    c, s = box_span(-w / 2, w / 2, h - 0.1, h, -d / 2, d / 2)
    n.add(solid("Top", c, s, finish, world_tiling=False))
    c, s = box_span(-w / 2 + 0.1, w / 2 - 0.1, h - 0.4, h - 0.35, -d / 2 + 0.06, -d / 2 + 0.4)
    n.add(part("HatShelf", c, s, finish))
    c, s = box_span(-w / 2 + 0.1, w / 2 - 0.1, 2.25, 2.28, -0.05, -0.02)
    n.add(part("Rail", c, s, "brass"))
    hinge = n.add(hinged("Hinge", [-w / 2 + 0.1, 0.02, d / 2 - 0.03], [1, 0, 0], [0, 0, 1], 2.85))
    leaf = hinge.add(instance("WardrobeDoor", door_name, scale=(w - 0.2, 2.85, 1)))
    n.add(volume("HideNook", [0, 1.3, -0.05], [w - 0.3, 2.4, d - 0.3]))
    if slot_name:
        b.slot(slot_name, local_to_world(pos, yaw, [0.0, 0.0, -0.3]), 1.5, (), where, yaw)
    if refer:
        b.refer(refer, leaf)
    return n, leaf


def bed(b, name, pos, yaw=0.0, slot_name=None, where=""):
    """A bed (its head towards local -x); an item may lie under it, near its side."""
    n = instance("Bed", name, pos=pos, rot=(0, yaw, 0))
    if slot_name:
        b.slot(slot_name, local_to_world(pos, yaw, [0.5, 0.0, BED["width"] / 2 - 0.35]), 2.5, (), where, yaw)
    return n
