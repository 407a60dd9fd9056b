"""Builders for the pieces the house is made of: finishes, solid and visual boxes, volumes,
lamps, sound objects and animation clips."""

from .core import Node, comp

# ---- Physics layers -----------------------------------------------------------------------------
# 8: the world the player's look and door rays see: structure, furniture, doors, items.
# 0: what those rays pass through (people, volumes, the winch handle, traps).
# 10: what the enemies' eyes see through (glass, bars).
L_WORLD, L_DEFAULT, L_SEETHROUGH = 8, 0, 10

# ---- Finishes -----------------------------------------------------------------------------------
# name: (texture or None, colour, tiling per metre or per face, shader)
FINISH = {
    # floors
    "floorboards": ("planks", [0.55, 0.42, 0.30, 1], [0.5, 0.5], "lit"),
    "darkboards": ("planks", [0.36, 0.27, 0.20, 1], [0.5, 0.5], "lit"),
    "atticboards": ("planks", [0.45, 0.40, 0.33, 1], [0.45, 0.45], "lit"),
    "balconyboards": ("planks", [0.42, 0.40, 0.38, 1], [0.6, 0.6], "lit"),
    "floortiles": ("tiles", [0.62, 0.62, 0.58, 1], [0.6, 0.6], "lit"),
    "kitchentiles": ("tiles", [0.60, 0.52, 0.42, 1], [0.5, 0.5], "lit"),
    "concrete": ("concrete", [0.50, 0.49, 0.47, 1], [0.25, 0.25], "lit"),
    "wetconcrete": ("concrete", [0.30, 0.33, 0.31, 1], [0.25, 0.25], "lit"),
    "gravel": ("concrete", [0.42, 0.40, 0.36, 1], [0.4, 0.4], "lit"),
    "lawn": ("grass", [0.30, 0.36, 0.24, 1], [0.25, 0.25], "lit"),
    "canalbed": ("concrete", [0.12, 0.16, 0.13, 1], [0.25, 0.25], "lit"),
    "void": (None, [0.05, 0.05, 0.05, 1], [1, 1], "lit"),
    # rugs
    "rug_red": ("wallpaper", [0.45, 0.12, 0.10, 1], [1.5, 1.5], "lit"),
    "rug_blue": ("wallpaper", [0.16, 0.20, 0.38, 1], [1.5, 1.5], "lit"),
    "rug_brown": ("wallpaper", [0.40, 0.30, 0.18, 1], [1.5, 1.5], "lit"),
    "rug_green": ("wallpaper", [0.20, 0.32, 0.20, 1], [1.5, 1.5], "lit"),
    # walls
    "plaster": ("white", [0.72, 0.70, 0.66, 1], [0.5, 0.5], "lit"),
    "paper_green": ("wallpaper", [0.46, 0.54, 0.42, 1], [0.6, 0.6], "lit"),
    "paper_rose": ("wallpaper", [0.62, 0.46, 0.44, 1], [0.6, 0.6], "lit"),
    "paper_ochre": ("wallpaper", [0.66, 0.56, 0.36, 1], [0.6, 0.6], "lit"),
    "paper_blue": ("wallpaper", [0.40, 0.46, 0.58, 1], [0.6, 0.6], "lit"),
    "paper_grey": ("wallpaper", [0.52, 0.50, 0.50, 1], [0.6, 0.6], "lit"),
    "paper_red": ("wallpaper", [0.50, 0.22, 0.20, 1], [0.6, 0.6], "lit"),
    "paper_nursery": ("wallpaper", [0.66, 0.62, 0.48, 1], [0.8, 0.8], "lit"),
    "walltiles": ("tiles", [0.72, 0.74, 0.70, 1], [0.8, 0.8], "lit"),
    "brick": ("brick", [0.58, 0.40, 0.34, 1], [0.5, 0.5], "lit"),
    "cellarbrick": ("brick", [0.42, 0.38, 0.34, 1], [0.5, 0.5], "lit"),
    "sewerbrick": ("brick", [0.26, 0.30, 0.26, 1], [0.5, 0.5], "lit"),
    "cellarwall": ("concrete", [0.46, 0.45, 0.42, 1], [0.3, 0.3], "lit"),
    "rafters": ("wood", [0.40, 0.32, 0.24, 1], [0.5, 0.5], "lit"),
    "roof": ("planks", [0.28, 0.22, 0.18, 1], [0.5, 0.5], "lit"),
    "fence": ("planks", [0.30, 0.26, 0.22, 1], [0.6, 0.6], "lit"),
    "ceiling": ("white", [0.66, 0.64, 0.60, 1], [0.5, 0.5], "lit"),
    "cellarceiling": ("concrete", [0.36, 0.35, 0.33, 1], [0.3, 0.3], "lit"),
    # furniture and things
    "wood": ("wood", [0.50, 0.36, 0.24, 1], [1, 1], "lit"),
    "darkwood": ("wood", [0.30, 0.20, 0.14, 1], [1, 1], "lit"),
    "paintedwood": ("wood", [0.70, 0.66, 0.58, 1], [1, 1], "lit"),
    "greenwood": ("wood", [0.30, 0.40, 0.32, 1], [1, 1], "lit"),
    "doorwood": ("wood", [0.42, 0.30, 0.21, 1], [1, 1], "lit"),
    "fabric_red": ("wallpaper", [0.50, 0.14, 0.12, 1], [2, 2], "lit"),
    "fabric_green": ("wallpaper", [0.22, 0.34, 0.24, 1], [2, 2], "lit"),
    "fabric_grey": ("wallpaper", [0.40, 0.40, 0.42, 1], [2, 2], "lit"),
    "linen": ("white", [0.80, 0.78, 0.72, 1], [1, 1], "lit"),
    "dirtylinen": ("white", [0.62, 0.58, 0.48, 1], [1, 1], "lit"),
    "metal": (None, [0.45, 0.46, 0.48, 1], [1, 1], "lit"),
    "darkmetal": (None, [0.20, 0.20, 0.22, 1], [1, 1], "lit"),
    "rust": ("rust", [0.60, 0.42, 0.32, 1], [1, 1], "lit"),
    "brass": (None, [0.70, 0.55, 0.25, 1], [1, 1], "lit"),
    "steel": (None, [0.60, 0.62, 0.65, 1], [1, 1], "lit"),
    "black": (None, [0.04, 0.04, 0.04, 1], [1, 1], "lit"),
    "white": (None, [0.86, 0.86, 0.84, 1], [1, 1], "lit"),
    "porcelain": (None, [0.88, 0.88, 0.86, 1], [1, 1], "lit"),
    "stone": ("concrete", [0.50, 0.50, 0.48, 1], [1, 1], "lit"),
    "bone": (None, [0.82, 0.78, 0.66, 1], [1, 1], "lit"),
    "glass": (None, [0.60, 0.72, 0.78, 0.22], [1, 1], "transparent"),
    "water": (None, [0.10, 0.20, 0.16, 0.75], [1, 1], "transparent"),
    "screen": (None, [0.05, 0.08, 0.07, 1], [1, 1], "unlit"),
    "bulb": (None, [1.0, 0.88, 0.60, 1], [1, 1], "unlit"),
    "eyeglow": (None, [0.588, 0.588, 0.588, 1], [1, 1], "unlit"),
    "redglow": (None, [0.90, 0.08, 0.05, 1], [1, 1], "unlit"),
    "greenglow": (None, [0.10, 0.85, 0.20, 1], [1, 1], "unlit"),
    "rubber": (None, [0.08, 0.08, 0.08, 1], [1, 1], "lit"),
    "carpaint": (None, [0.30, 0.08, 0.07, 1], [1, 1], "lit"),
    "red": (None, [0.70, 0.10, 0.08, 1], [1, 1], "lit"),
    "yellow": (None, [0.80, 0.65, 0.10, 1], [1, 1], "lit"),
    "blue": (None, [0.15, 0.25, 0.55, 1], [1, 1], "lit"),
    "green": (None, [0.15, 0.40, 0.18, 1], [1, 1], "lit"),
    "orange": (None, [0.80, 0.40, 0.10, 1], [1, 1], "lit"),
    "canvas": (None, [0.48, 0.40, 0.30, 1], [1, 1], "lit"),
    "painting1": ("painting", [0.85, 0.95, 0.80, 1], [1, 1], "lit"),
    "painting2": ("painting", [1.00, 0.85, 0.75, 1], [1, 1], "lit"),
    "painting3": ("painting", [0.80, 0.85, 1.00, 1], [1, 1], "lit"),
    "skin_morgla": (None, [0.70, 0.68, 0.60, 1], [1, 1], "lit"),
    "skin_krumlo": (None, [0.62, 0.50, 0.44, 1], [1, 1], "lit"),
    "dress": ("wallpaper", [0.16, 0.12, 0.14, 1], [2, 2], "lit"),
    "hair": (None, [0.58, 0.58, 0.56, 1], [1, 1], "lit"),
    "vest": ("wallpaper", [0.40, 0.40, 0.30, 1], [2, 2], "lit"),
    "trousers": (None, [0.22, 0.20, 0.18, 1], [1, 1], "lit"),
    "ghost": (None, [0.80, 0.86, 0.90, 0.35], [1, 1], "transparent"),
    "teddyfur": ("wallpaper", [0.55, 0.38, 0.22, 1], [3, 3], "lit"),
    "monster": (None, [0.18, 0.24, 0.18, 1], [1, 1], "lit"),
    "ice": (None, [0.70, 0.85, 0.95, 0.6], [1, 1], "transparent"),
    "blood": (None, [0.35, 0.02, 0.02, 1], [1, 1], "lit"),
}


def material(finish, world_tiling=True):
    tex, color, tiling, shader = FINISH[finish]
    m = {"color": color, "shader": shader}
    if tex:
        m["texture"] = tex
        m["tiling"] = tiling
        m["worldTiling"] = world_tiling
    return m


def renderer(finish, mesh="box", world_tiling=True, **extra):
    return comp("MeshRenderer", mesh=mesh, **material(finish, world_tiling), **extra)


# ---- Pieces -------------------------------------------------------------------------------------

def solid(name, center, size, finish, tag=None, nav=True, layer=L_WORLD, rot=(0, 0, 0), mesh="box",
          collider=True, render=True, world_tiling=True):
    """A box of the world: drawn, solid, and by default static navigation geometry."""
    comps = []
    if render:
        comps.append(renderer(finish, mesh=mesh, world_tiling=world_tiling))
    if collider:
        comps.append(comp("BoxCollider", navStatic=nav) if nav else comp("BoxCollider"))
    return Node(name, pos=center, rot=rot, scale=size, tag=tag, layer=layer, comps=comps)


def visual(name, center, size, finish, mesh="box", rot=(0, 0, 0), world_tiling=True):
    """A drawn shape without a collider (trim, details, the parts of figures)."""
    return Node(name, pos=center, rot=rot, scale=size, comps=[renderer(finish, mesh=mesh, world_tiling=world_tiling)])


def part(name, center, size, finish, mesh="box", rot=(0, 0, 0)):
    """A figure's part: a shape whose texture repeats per face (small things)."""
    return visual(name, center, size, finish, mesh=mesh, rot=rot, world_tiling=False)


def volume(name, center, size, tag=None, layer=L_DEFAULT, active=True, rot=(0, 0, 0)):
    """A trigger volume (for a behaviour of a later step)."""
    return Node(name, pos=center, rot=rot, tag=tag, layer=layer, active=active,
                comps=[comp("BoxCollider", size=list(size), isTrigger=True)])


def marker(name, pos, rot=(0, 0, 0), active=True):
    """An empty object whose place (and facing) others use."""
    return Node(name, pos=pos, rot=rot, active=active)


def box_span(x0, x1, y0, y1, z0, z1):
    """Centre and size of the box between two corners."""
    return [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2], [abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)]


# ---- Light and sound ----------------------------------------------------------------------------

WARM = [1.0, 0.82, 0.58]
COLD = [0.70, 0.78, 0.90]
SICK = [0.72, 0.85, 0.62]


def light(color=WARM, intensity=1.0, range_=8.0, kind="point", spot=40):
    extra = {"spotAngle": spot} if kind == "spot" else {}
    return comp("Light", lightType=kind, color=color + [1], intensity=intensity, range=range_, **extra)


def lamp(name, pos, shade="bulb", intensity=1.0, range_=8.0, color=WARM, hanging=0.6, active=True):
    """A ceiling lamp: a cord, a shade and a bulb, with its light."""
    n = Node(name, pos=pos, active=active)
    n.add(part("Cord", [0, hanging / 2, 0], [0.02, hanging / 2, 0.02], "black", mesh="cylinder"))
    if shade == "bulb":
        n.add(part("Bulb", [0, -0.05, 0], [0.14, 0.18, 0.14], "bulb", mesh="sphere"))
    else:
        n.add(part("Shade", [0, 0.02, 0], [0.55, 0.14, 0.55], shade, mesh="cylinder"))
        n.add(part("Bulb", [0, -0.08, 0], [0.16, 0.16, 0.16], "bulb", mesh="sphere"))
    n.add(Node("Light", pos=[0, -0.25, 0], comps=[light(color, intensity, range_)]))
    return n


def source(clip, loop=False, volume=1.0, on_awake=False, spatial=True, min_d=1.5, max_d=40.0):
    """An audio source; `clip` may be None for a source that only plays one-shots."""
    extra = {"clip": clip} if clip else {}
    return comp("AudioSource", loop=loop, volume=volume, playOnAwake=on_awake, spatial=spatial,
                minDistance=min_d, maxDistance=max_d, **extra)


def sound(name, pos, clip, loop=False, volume=1.0, on_awake=True, active=False, spatial=True, min_d=1.5,
          max_d=40.0):
    """A sound object: switched on to play (a source that plays its clip when it becomes active)."""
    return Node(name, pos=pos, active=active,
                comps=[source(clip, loop, volume, on_awake, spatial, min_d, max_d)])


# ---- Clips --------------------------------------------------------------------------------------

def curve(prop, keys, target=None, interp="smooth"):
    c = {"property": prop, "interpolation": interp, "keys": [[t, v] for t, v in keys]}
    if target:
        c["target"] = target
    return c


def clip(curves, wrap="once", length=None):
    c = {"wrap": wrap, "curves": curves}
    if length is not None:
        c["length"] = length
    return c


def animation(clips, default=None, auto=False):
    extra = {"clip": default} if default else {}
    return comp("Animation", clips=clips, playAutomatically=auto, **extra)


def swing(open_deg, seconds, target=None, axis=1):
    """Open and close clips of a hinged leaf: local rotation from 0 to open_deg about one axis."""
    def rot(a):
        r = [0, 0, 0]
        r[axis] = a
        return r
    return (clip([curve("rotation", [(0, rot(0)), (seconds, rot(open_deg))], target)]),
            clip([curve("rotation", [(0, rot(open_deg)), (seconds, rot(0))], target)]))


def rattle(seconds=0.6, amount=2.5, target=None, axis=1):
    """A locked door shaken in its frame."""
    keys = []
    n = 6
    for i in range(n + 1):
        r = [0, 0, 0]
        r[axis] = (amount if i % 2 else -amount * 0.6) if 0 < i < n else 0
        keys.append((seconds * i / n, r))
    return clip([curve("rotation", keys, target, interp="linear")])
