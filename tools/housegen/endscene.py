"""The closing scene "EndScene": the house seen from the front at night, after the way out through
the front door. The shell of the house is the game's own (its walls, windows and lamps); before it
lie a front yard, a lane and an old car. The camera's three flights ("BothHome", "MorglaOrKrumloHome",
"NoHome") and the sets of who stayed at home (both enemies at their windows, one of them, nobody:
the front door left open) are switched by `EndSceneControll`; the caption and the closing music
close the film.

`build(game)` returns the scene's roots; call it with the game scene's build (its figures are the
game's templates)."""

from . import core
from .core import Node, add_component, behaviour, comp
from .build import COLD, WARM, animation, clip, curve, light, part, solid, source, visual
from . import figures
from . import hud as H
from . import structure as S
from .templates import instance

ENVIRONMENT = {
    "physics": {"gravity": [0, -9.81, 0]},
    "render": {"ambient": [0.05, 0.06, 0.09], "fog": True, "fogColor": [0.03, 0.04, 0.07], "fogStart": 12, "fogEnd": 70,
               "clearColor": [0.02, 0.03, 0.07]},
}

DOOR_X = 11.0          # the front door's middle; the front wall stands at z = 0
UPPER_Y = 3.5
# Where each enemy stands to look out: Morgla upstairs behind the window over the door, Krumlo
# downstairs behind the wide window of the living room side.
MORGLA_AT = [10.0, UPPER_Y, 0.75]
KRUMLO_AT = [20.5, 0.0, 0.75]

# The camera's flights (seconds, position, Euler angles); each outlasts the 16 s the film shows it.
FLIGHTS = {
    # A slow walk up the lane to the door, the view rising to the two faces at the windows.
    "BothHome": [(0, [11.0, 1.7, -30.0], [-2, 0, 0]), (8, [11.5, 2.2, -19.0], [-6, -2, 0]),
                 (17, [12.5, 2.6, -11.0], [-10, 4, 0])],
    # A track along the front of the house, the one lit window passing by.
    "MorglaOrKrumloHome": [(0, [-2.0, 2.4, -15.0], [-6, 28, 0]), (17, [24.0, 2.4, -15.0], [-6, -28, 0])],
    # From the open door back down the lane, the dark house growing small.
    "NoHome": [(0, [11.0, 1.7, -3.0], [0, 0, 0]), (6, [11.0, 2.6, -10.0], [4, 0, 0]), (17, [11.0, 6.0, -28.0], [8, 0, 0])],
}


def flight(keys):
    return clip([curve("position", [(t, p) for t, p, _ in keys]), curve("rotation", [(t, r) for t, _, r in keys])])


def figure_at(who, at, name):
    """An enemy standing still at a window, looking out (-z), lit from the room behind."""
    n = Node(name, pos=at, rot=(0, 180, 0),
             comps=[figures.animation(who, f"{who}Figure", default="idle", auto=True)])
    n.add(instance(f"{who}Figure"))
    n.add(Node("RoomLight", pos=[0, 2.3, 1.6], comps=[light(WARM, 1.6, 6.0)]))
    return n


def shut_door():
    return visual("FrontDoorShut", [DOOR_X, 1.45, 0.02], [1.6, 2.9, 0.12], "darkwood", world_tiling=False)


def home_set(name, morgla, krumlo):
    s = Node(name, active=False)
    s.add(shut_door())
    if morgla:
        s.add(figure_at("Morgla", MORGLA_AT, "MorglaAtWindow"))
    if krumlo:
        s.add(figure_at("Krumlo", KRUMLO_AT, "KrumloAtWindow"))
    return s


def nobody_home():
    s = Node("MKNothome", active=False)
    # The door the player left by stands open; the hall light is still on.
    hinge = s.add(Node("FrontDoorOpen", pos=[DOOR_X - 0.8, 0, 0.02], rot=(0, 105, 0)))
    hinge.add(visual("Leaf", [0.8, 1.45, 0], [1.6, 2.9, 0.12], "darkwood", world_tiling=False))
    s.add(Node("HallLight", pos=[DOOR_X, 2.4, 2.0], comps=[light(WARM, 1.4, 7.0)]))
    return s


def old_car():
    car = Node("OldCar", pos=[4.5, 0, -8.5], rot=(0, 12, 0), active=False)
    car.add(part("Body", [0, 0.65, 0], [1.8, 0.7, 4.2], "carpaint"))
    car.add(part("Cabin", [0, 1.3, -0.3], [1.6, 0.6, 2.2], "carpaint"))
    car.add(part("Windscreen", [0, 1.3, 0.82], [1.5, 0.5, 0.04], "glass", rot=(-30, 0, 0)))
    for x in (-0.85, 0.85):
        for z in (-1.35, 1.35):
            car.add(part("Wheel", [x, 0.35, z], [0.7, 0.25, 0.7], "rubber", mesh="cylinder", rot=(0, 0, 90)))
    return car


def front_yard():
    y = Node("FrontYard")
    y.add(solid("Lawn", [11.0, -0.05, -25.0], [60, 0.1, 50], "lawn", nav=False))
    y.add(visual("Lane", [11.0, 0.005, -20.0], [3.0, 1, 40], "gravel", mesh="plane"))
    y.add(visual("Step", [DOOR_X, 0.1, -0.6], [2.4, 0.2, 1.0], "stone"))
    for i, x in enumerate((-6.0, 30.0)):
        t = y.add(Node(f"Tree{i + 1}", pos=[x, 0, -9.0 - 4 * i]))
        t.add(part("Trunk", [0, 2.5, 0], [0.5, 2.5, 0.5], "darkwood", mesh="cylinder"))
        t.add(part("Crown", [0, 6.0, 0], [4.0, 4.5, 4.0], "green", mesh="sphere"))
    # A low picket fence along the front, open where the lane goes through.
    for i in range(49):
        x = -12.0 + i
        if abs(x - DOOR_X) > 1.6:
            y.add(visual("Picket", [x, 0.6, -14.0], [0.12, 1.2, 0.05], "fence"))
    for x0, x1 in ((-12.0, DOOR_X - 1.6), (DOOR_X + 1.6, 36.0)):
        y.add(visual("Rail", [(x0 + x1) / 2, 0.9, -14.0], [x1 - x0, 0.1, 0.05], "fence"))
    lamp = y.add(Node("LaneLamp", pos=[16.5, 0, -15.0]))
    lamp.add(part("Post", [0, 1.8, 0], [0.12, 1.8, 0.12], "darkmetal", mesh="cylinder"))
    lamp.add(part("Bulb", [0, 3.7, 0], [0.3, 0.3, 0.3], "bulb", mesh="sphere"))
    lamp.add(Node("Light", pos=[0, 3.5, 0], comps=[light(WARM, 1.1, 14.0)]))
    y.add(Node("Moonlight", pos=[11.0, 30.0, -20.0], rot=(60, 0, 0),
               comps=[light([0.55, 0.62, 0.85], 1.0, 70.0, kind="spot", spot=70)]))
    return y


def screen():
    h = Node("HUD", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=1, sortOrder=0)])
    h.add(Node("BlackScreenTheEnd", active=False, comps=[H.fill(), H.image(None, (0, 0, 0, 0.82))]))
    caption = h.add(Node("TheEndText", active=False, comps=[H.fill()]))
    caption.add(H.label("Title", "THE END", (0.5, 0.5), (0, 40), (900, 140), font=84, active=True,
                        color=(0.80, 0.06, 0.05, 1)))
    caption.add(H.label("Words", "You got out of the house.", (0.5, 0.5), (0, -60), (900, 60), font=32, active=True))
    h.add(Node("BlackScreen", comps=[H.fill(), H.image(None, (0, 0, 0, 1))]))
    return h


def build(game):
    """The closing scene's roots. Its shell is built afresh; its figures are the game's templates."""
    shell = core.Build()
    site = S.build_shell(S.Site(shell))
    cam = Node("Camera", pos=FLIGHTS["BothHome"][0][1], comps=[
        comp("Camera", fieldOfView=55, nearClip=0.1, farClip=120, depth=1), comp("AudioListener"),
        animation({name: flight(keys) for name, keys in FLIGHTS.items()})])
    music = Node("EndMusic", comps=[source("endMusic", volume=0.8, on_awake=True, spatial=False),
                                    comp("playEndMusic")])
    sets = Node("Sets")
    sets.add(home_set("MKhome", True, True), nobody_home(), home_set("Morgla", True, False),
             home_set("Krumlo", False, True), old_car())
    roots = [Node("EndSceneController"), site.house, front_yard(), sets, cam, music, screen()]
    add_component(roots[0], behaviour(
        "EndSceneControll", Camera="Camera", blackScreenTexture="HUD/BlackScreen", TheEndText="HUD/TheEndText",
        BlackScreenTheEnd="HUD/BlackScreenTheEnd", OldCar="Sets/OldCar", MKhome="Sets/MKhome",
        MKNothome="Sets/MKNothome", Morgla="Sets/Morgla", Krumlo="Sets/Krumlo", sound="EndMusic"))
    shell.set_roots(roots)
    for top in roots:
        for n in top.walk():
            if n.template and n.template not in game.templates:
                raise KeyError(f"EndScene: {n.path()}: no template {n.template}")
    return roots
