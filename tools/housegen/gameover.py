"""The two staged game-over scenes (inactive until a lost game shows one): the torture corner,
where Morgla walks up to the lever of the iron maiden and pulls it at the moment the game-over
sequence shuts the device, and the sewer, where Krumlo watches from the walkway while the
creature rises from the water. Their clips are timed to the sequences: the torture device shuts
12.2 s after its scene is shown; the creature attacks 17 s after the sewer scene is shown."""

import math

from .core import Node
from .build import animation, clip, curve
from .templates import instance
from .people import HEAD

PULL_AT = 12.2    # the device shuts (and the lever is pulled) this long after the scene is shown


def heading(a, b):
    """The yaw (degrees) that looks from a to b on the floor (+z is 0, +x is 90)."""
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def swing_keys(period, amount, phase=0.0):
    """A limb swinging forwards and back about its x axis; phase 0.5 swings the other way."""
    sign = -1 if phase else 1
    return [(period * i / 4, [sign * a, 0, 0]) for i, a in enumerate((0, amount, 0, -amount, 0))]


def walk_keys(period, amount, until, phase=0.0):
    """A leg or arm swinging through the whole steps that fit before `until`, then at rest."""
    steps = int(until / period)
    keys = []
    for i in range(steps):
        keys += [(i * period + k, r) for k, r in swing_keys(period, amount, phase=phase)][:4]
    return keys + [(steps * period, [0, 0, 0])]


def torture_scene(room, y, cam_pos, lever):
    """Morgla comes from the torture table, stops at the lever, pulls it as the device shuts and
    turns to the view to laugh."""
    go = room.add(Node("GameOverScene1", active=False))
    start, stand = [11.2, y, 5.3], [lever[0] - 0.5, y, lever[2] + 1.2]
    walk_yaw, lever_yaw, face_yaw = heading(start, stand), heading(stand, lever), heading(stand, cam_pos)
    arrive = 8.8
    fig = "MorglaFigure/MorglaBone"
    arms = f"{fig}/Spine/Chest"
    arm = f"{arms}/ShoulderR/UpperArmR"
    staged = clip([
        curve("position", [(0, start), (arrive, stand), (20, stand)], interp="linear"),
        curve("rotation", [(0, [0, walk_yaw, 0]), (arrive, [0, walk_yaw, 0]), (arrive + 1.0, [0, lever_yaw, 0]),
                           (PULL_AT + 1.2, [0, lever_yaw, 0]), (PULL_AT + 2.2, [0, face_yaw, 0]), (20, [0, face_yaw, 0])]),
        curve("rotation", walk_keys(1.1, 24, arrive) + [(20, [0, 0, 0])], f"{fig}/UpperLegL"),
        curve("rotation", walk_keys(1.1, 24, arrive, phase=0.5) + [(20, [0, 0, 0])], f"{fig}/UpperLegR"),
        curve("rotation", walk_keys(1.1, 16, arrive, phase=0.5) + [(20, [0, 0, 0])], f"{arms}/ShoulderL/UpperArmL"),
        # The right arm reaches up to the lever's knob and pulls it down with the slam.
        curve("rotation", walk_keys(1.1, 16, arrive) + [(PULL_AT - 1.4, [0, 0, 0]), (PULL_AT - 0.5, [-150, 0, 0]),
                                                         (PULL_AT, [-150, 0, 0]), (PULL_AT + 0.4, [-60, 0, 0]),
                                                         (PULL_AT + 1.5, [-20, 0, 0]), (20, [0, 0, 0])], arm),
        # Her head goes back when she laughs.
        curve("rotation", [(0, [0, 0, 0]), (PULL_AT + 2.0, [0, 0, 0]), (PULL_AT + 2.4, [-25, 0, 0]), (PULL_AT + 2.7, [-15, 0, 0]),
                           (PULL_AT + 3.0, [-25, 0, 0]), (PULL_AT + 3.3, [-15, 0, 0]), (PULL_AT + 3.6, [-25, 0, 0]),
                           (20, [-10, 0, 0])], f"{fig}/{HEAD}"),
    ])
    m = go.add(Node("MorglaAtLever", pos=start, rot=(0, walk_yaw, 0), comps=[animation({"gameOver": staged}, default="gameOver", auto=True)]))
    m.add(instance("MorglaFigure"))
    return go


def sewer_scene(walk, y, cam_pos, water_at):
    """Krumlo stands on the walkway by the water, looking at it, and laughs at the end."""
    go = walk.add(Node("GameOverScene2", active=False))
    at = [cam_pos[0] + 1.2, y, cam_pos[2] - 2.2]
    yaw = heading(at, water_at)
    b = "KrumloFigure/KrumloBone"
    watch = clip([
        curve("rotation", [(0, [0, 0, 0]), (10, [0, 25, 0]), (16, [0, 0, 0]), (25, [0, 0, 0])], f"{b}/{HEAD}"),
        # He laughs with the creature's attack: shoulders shake, head back.
        curve("rotation", [(0, [0, 0, 0]), (22.0, [0, 0, 0]), (22.3, [-8, 0, 0]), (22.6, [-3, 0, 0]), (22.9, [-8, 0, 0]),
                           (23.2, [-3, 0, 0]), (23.5, [-8, 0, 0]), (25, [0, 0, 0])], b),
    ])
    k = go.add(Node("KrumloWatching", pos=at, rot=(0, yaw, 0), comps=[animation({"gameOver": watch}, default="gameOver", auto=True)]))
    k.add(instance("KrumloFigure"))
    return go
