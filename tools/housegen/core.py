"""The building blocks of the house generator: components, the object tree, the transform
arithmetic and the writer of the scene files."""

import json
import math
from collections import namedtuple

# ---- Components ---------------------------------------------------------------------------------
# Class and field names are the engine's and the game's own; `classes.check_files` checks every
# component written against the class tables that `morgla --classes` writes.

def comp(cls, **values):
    """One component entry: comp("BoxCollider", size=[1, 2, 1], navStatic=True)."""
    return {"type": cls, **values}


# A behaviour of the game is a component like any other.
behaviour = comp


def add_component(node, entry):
    """Adds a component entry to `node` unless the node already carries one of that class.
    Several wiring steps may want the same component (an enemy's behaviour that both the day start
    and the hand write to): whichever comes second adds nothing. Returns the entry on the node."""
    for c in node.comps:
        if c["type"] == entry["type"]:
            return c
    node.comps.append(entry)
    return entry


# ---- Numbers ------------------------------------------------------------------------------------

def r3(v):
    """Round for the files: millimetres are plenty, and the files stay readable."""
    if isinstance(v, float):
        x = round(v, 3)
        return 0.0 if x == 0 else x
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    if isinstance(v, dict):
        return {k: r3(x) for k, x in v.items()}
    return v


def vadd(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def vsub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def vmul(a, s):
    return [a[0] * s, a[1] * s, a[2] * s]


def vlen(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


# ---- Rotations (the engine's convention) --------------------------------------------------------
# Left-handed, +z forward. Euler angles in degrees are applied z first, then x, then y
# (R = Ry * Rx * Rz); a positive angle turns clockwise looking along its axis, so a positive yaw
# turns +z towards +x and a positive pitch turns +z towards -y.

def _rx(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _rz(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mvec(m, v):
    return [m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]]


def mtrans(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def euler_matrix(deg):
    x, y, z = (math.radians(d) for d in deg)
    return mmul(_ry(y), mmul(_rx(x), _rz(z)))


class Pose:
    """A world transform: rotation matrix, scale and position (world = R * (s * local) + p)."""

    def __init__(self, rot=None, scale=(1, 1, 1), pos=(0, 0, 0)):
        self.rot = rot or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.scale = list(scale)
        self.pos = list(pos)

    def point(self, p):
        return vadd(mvec(self.rot, [p[0] * self.scale[0], p[1] * self.scale[1], p[2] * self.scale[2]]), self.pos)

    def direction(self, d):
        return mvec(self.rot, d)

    def child(self, pos, rot_deg, scale):
        # Children of non-uniformly scaled objects are only ever unrotated boxes here, so the
        # lossy scale is the product of the scales.
        return Pose(mmul(self.rot, euler_matrix(rot_deg)),
                    [self.scale[i] * scale[i] for i in range(3)],
                    self.point(pos))

    def local_point(self, world):
        d = mvec(mtrans(self.rot), vsub(world, self.pos))
        return [d[i] / self.scale[i] for i in range(3)]


# ---- The object tree ----------------------------------------------------------------------------

class Node:
    """One object entry of a scene or template file (or a template instance)."""

    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), tag=None, layer=None,
                 active=True, comps=(), children=(), template=None, sets=None, survives=False):
        self.name = name
        self.pos, self.rot, self.scale = list(pos), list(rot), list(scale)
        self.tag, self.layer, self.active, self.survives = tag, layer, active, survives
        self.comps = list(comps)
        self.template, self.sets = template, sets
        self.children = []
        self.parent = None
        for c in children:
            self.add(c)

    def add(self, *nodes):
        for n in nodes:
            if n is None:
                continue
            if n.parent is not None:
                raise ValueError(f"{n.name} already has a parent")
            n.parent = self
            self.children.append(n)
        return nodes[-1] if nodes else None

    def sub(self, name, **kw):
        """Adds and returns a new child."""
        return self.add(Node(name, **kw))

    # Paths as the loader writes them: names from the root, [n] for the n-th same-named sibling.
    # The scene's roots have names of their own (Build.set_roots checks it), so a root's name is
    # its path.
    def path(self):
        parts = []
        n = self
        while n is not None:
            idx = 1
            if n.parent is not None:
                same = [s for s in n.parent.children if s.name == n.name]
                idx = same.index(n) + 1
            parts.append(n.name + (f"[{idx}]" if idx > 1 else ""))
            n = n.parent
        return "/".join(reversed(parts))

    def world(self):
        if self.parent is None:
            return Pose(euler_matrix(self.rot), self.scale, self.pos)
        return self.parent.world().child(self.pos, self.rot, self.scale)

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find(self, name):
        for n in self.walk():
            if n.name == name:
                return n
        return None

    def comp_of(self, cls):
        for c in self.comps:
            if c["type"] == cls:
                return c
        return None

    def entry(self):
        e = {}
        if self.template:
            e["template"] = self.template
        e["name"] = self.name
        if self.tag is not None:
            e["tag"] = self.tag
        if self.layer is not None:
            e["layer"] = self.layer
        if not self.active:
            e["active"] = False
        if self.survives:
            e["survives"] = True
        if any(abs(v) > 1e-9 for v in self.pos):
            e["position"] = r3(self.pos)
        if any(abs(v) > 1e-9 for v in self.rot):
            e["rotation"] = r3(self.rot)
        if any(abs(v - 1) > 1e-9 for v in self.scale):
            e["scale"] = r3(self.scale)
        if self.comps:
            e["components"] = r3(self.comps)
        if self.sets:
            e["set"] = r3(self.sets)
        return e


# ---- One run of the generator -------------------------------------------------------------------

# A place for an item: where its bottom rests (world), its yaw, the object it must belong to
# (a drawer, the well's bucket: the item moves with it) or None, the longest item that fits
# (metres), what the player needs before he can reach it (item keys; "shot": a loaded weapon;
# "winch": turning the well's winch), and where it is, in words.
Slot = namedtuple("Slot", "name pos yaw anchor room needs where")

# The longest item of the named sizes (metres).
ROOM = {"S": 0.5, "M": 0.85, "L": 1.4}


class Build:
    """What one run of the generator makes, passed along to every step that records or reads it:
    the templates by name, the item places (slots) by name, the objects later steps reach by field
    name (resetDay's door1 ..., the bed views ...: docs/house.md lists them), and the scene's roots."""

    def __init__(self):
        self.templates = {}
        self.slots = {}
        self.refs = {}
        self.roots = []

    def template(self, root):
        if root.name in self.templates:
            raise ValueError(f"template {root.name} made twice")
        self.templates[root.name] = root
        return root

    def slot(self, name, pos, room="S", needs=(), where="", yaw=0.0, anchor=None):
        if name in self.slots:
            raise ValueError(f"slot {name} made twice")
        self.slots[name] = Slot(name, list(pos), yaw, anchor, ROOM.get(room, room), frozenset(needs), where)
        return self.slots[name]

    def refer(self, field, node):
        if field in self.refs:
            raise ValueError(f"{field} referred twice")
        self.refs[field] = node
        return node

    def set_roots(self, roots):
        """The scene's roots, in order. Their names must differ: a path starts with one."""
        seen = set()
        for r in roots:
            if r.name in seen:
                raise ValueError(f"two roots of the scene are named {r.name}")
            seen.add(r.name)
        self.roots = roots

    def check_instances(self):
        """Every template instance in the scene and in the templates names a template made."""
        for top in self.roots + list(self.templates.values()):
            for n in top.walk():
                if n.template and n.template not in self.templates:
                    raise KeyError(f"{n.path()}: no template {n.template}")


# ---- Writing ------------------------------------------------------------------------------------

def _dump(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def write_entry(node, indent, out):
    """One object per line; children follow, indented, one per line."""
    e = node.entry()
    pad = "  " * indent
    head = _dump(e)
    if not node.children:
        out.append(pad + head)
        return
    out.append(pad + head[:-1] + ', "children": [')
    for i, c in enumerate(node.children):
        write_entry(c, indent + 1, out)
        if i < len(node.children) - 1:
            out[-1] += ","
    out.append(pad + "]}")


def scene_text(name, environment, roots):
    out = ["{", f'  "scene": {_dump(name)},', f'  "environment": {_dump(r3(environment))},', '  "objects": [']
    for i, n in enumerate(roots):
        write_entry(n, 2, out)
        if i < len(roots) - 1:
            out[-1] += ","
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


def template_text(name, root):
    out = ["{", f'  "template": {_dump(name)},', '  "object":']
    write_entry(root, 2, out)
    out += ["}"]
    return "\n".join(out) + "\n"
