"""Puts the game scene together: the shell, the fixtures, the people, the items and their
placement sets, the sounds and the screen controls, and the objects the game finds by name."""

from . import core
from .core import Node, comp
from .build import L_DEFAULT, L_WORLD, animation, clip, curve, marker, part, source
from . import fixtures as F
from . import fixtures_below as FB
from . import hud as H
from . import items as I
from . import people as PE
from . import placement as PL
from . import structure as S
from . import templates as T
from . import wiring_days as WD
from . import wiring_doors as WO
from . import wiring_escapes as WX
from . import wiring_items as WI
from . import wiring_noise as WN
from . import wiring_menu as WM
from . import wiring_weapons as WW
from . import wiring_moves as WV
from . import nightmare as NM
from . import visibility as VI

# ---- Scene values -------------------------------------------------------------------------------
ENVIRONMENT = {
    "physics": {"gravity": [0, -9.81, 0]},
    "navigation": {"agentRadius": 0.4, "agentHeight": 2.4, "agentClimb": 0.4, "agentSlope": 45, "cellSize": 0.1},
    "render": {"ambient": [0.10, 0.09, 0.11], "fog": False, "fogColor": [0.02, 0.02, 0.03], "fogStart": 2, "fogEnd": 17,
               "clearColor": [0.01, 0.01, 0.03]},
}

# ---- Where the people stand ---------------------------------------------------------------------
PLAYER_START = ([3.9, 3.5 + 1.22, 1.2], 90)       # beside his bed in the player's bedroom (the body's centre)
MORGLA_START = ([8.3, 0.0, 19.0], 135)
KRUMLO_START = ([23.5, 0.0, 4.0], -90)
MORGLA_RETURNS = [[11.0, 0.0, 10.0], [10.0, 3.5, 2.5], [5.5, 0.0, 13.6], [8.0, -3.5, 14.0]]
KRUMLO_RETURNS = [[18.0, 0.0, 9.5], [16.0, 3.5, 17.0], [16.5, 0.0, 15.5], [20.5, 3.5, 9.0]]

# Way points on the floors: Morgla's over the ground floor, the upper floor and the cellar; Krumlo's
# over the ground and upper floors. "Nav1" is at the kitchen sink, "Nav7" at the piano,
# "Nav5Krumlo" at his sofa, "Nav3Krumlo" his guard post before the security room; "Nav7Krumlo"
# looks in on bedroom 3, in front of bed 3 between its two beds.
MORGLA_NAV = [[4.6, 0.0, 18.25], [10.0, 0.0, 13.6], [11.0, 0.0, 6.0], [22.0, 0.0, 7.5], [1.8, 0.0, 1.5], [4.8, 0.0, 7.5],
              [15.0, 0.0, 14.0], [21.2, 0.0, 15.5], [10.0, 3.5, 4.0], [5.0, 3.5, 2.6], [4.5, 3.5, 9.5], [21.5, 3.5, 16.5],
              [20.5, 3.5, 7.0], [16.0, 3.5, 15.5], [8.0, -3.5, 9.0], [12.5, -3.5, 4.5]]
KRUMLO_NAV = [[11.0, 0.0, 9.0], [3.0, 0.0, 17.0], [8.0, 3.5, 14.6], [10.0, 0.0, 18.5], [20.7, 0.0, 2.3], [9.5, 3.5, 10.5],
              [19.5, 3.5, 5.2], [14.5, 3.5, 17.5], [16.5, 0.0, 17.8]]


def extra_templates(b):
    """Templates the later steps copy: the teddy, the noise markers, the traps."""
    teddy = Node("Teddy", tag="teddy", layer=L_WORLD, comps=[comp("Rigidbody", mass=0.8), comp("BoxCollider", center=[0, 0.25, 0], size=[0.4, 0.5, 0.3])])
    teddy.add(part("Body", [0, 0.2, 0], [0.34, 0.36, 0.26], "teddyfur", mesh="sphere"))
    teddy.add(part("Head", [0, 0.44, 0.02], [0.24, 0.22, 0.22], "teddyfur", mesh="sphere"))
    for x in (-0.09, 0.09):
        teddy.add(part("Ear", [x, 0.55, 0.0], [0.08, 0.08, 0.05], "teddyfur", mesh="sphere"))
    teddy.add(part("Eyes", [0, 0.46, 0.12], [0.1, 0.02, 0.02], "black"))
    b.template(teddy)
    b.template(Node("TempNavObjects", tag="noiseobject"))
    b.template(Node("TempNavObjectsKrumlo", tag="noiseobjectkrumlo"))
    b.template(Node("ShotNoise", comps=[comp("BoxCollider", size=[0.5, 0.5, 0.5], isTrigger=True)]))
    trap = Node("BearTrap", tag="beartrap", layer=L_DEFAULT, comps=[
        comp("Rigidbody", mass=6), comp("BoxCollider", center=[0, 0.05, 0], size=[0.7, 0.1, 0.7]),
        comp("BoxCollider", center=[0, 0.3, 0], size=[0.8, 0.6, 0.8], isTrigger=True),
        animation({"Beartrap": clip([curve("rotation", [(0, [-80, 0, 0]), (0.1, [0, 0, 0])], "JawA"),
                                     curve("rotation", [(0, [80, 0, 0]), (0.1, [0, 0, 0])], "JawB")]),
                   "BeartrapLive": clip([curve("rotation", [(0, [-80, 0, 0]), (0.5, [-70, 0, 0]), (1.0, [-80, 0, 0])], "JawA"),
                                         curve("rotation", [(0, [80, 0, 0]), (0.5, [70, 0, 0]), (1.0, [80, 0, 0])], "JawB")],
                                        wrap="loop")}),
        source(None, volume=1.0)])
    trap.add(part("Plate", [0, 0.03, 0], [0.5, 0.04, 0.5], "rust", mesh="cylinder"))
    for name, z, rx in (("JawA", -0.02, -80), ("JawB", 0.02, 80)):
        j = trap.sub(name, pos=[0, 0.05, z], rot=(rx, 0, 0))
        j.add(part("Teeth", [0, 0.0, -0.18 if name == "JawA" else 0.18], [0.6, 0.03, 0.36], "rust"))
    b.template(trap)
    # The freeze trap is its own plate (its renderer's texture shows whether it is armed).
    frz = Node("FreezeTrap", tag="freezetrap", layer=L_DEFAULT, scale=[0.9, 0.12, 0.9], comps=[
        comp("Rigidbody", mass=5, isKinematic=True), comp("BoxCollider"), comp("BoxCollider", center=[0, 4, 0], size=[1.2, 8, 1.2], isTrigger=True),
        comp("MeshRenderer", mesh="box", color=[1, 1, 1, 1], texture="red", shader="lit"), source(None, volume=1.0)])
    frz.add(Node("Steam", pos=[0, 1.5, 0], comps=[comp("ParticleEmitter", kind="steam", rate=25, lifetime=2.0, speed=0.8, size=0.4,
                                                         color=[0.8, 0.9, 1.0, 0.6], playing=False)]))
    b.template(frz)


def sounds():
    s = Node("Sounds")
    for name, clipname in (("BackgroundSound", "backgroundSound"), ("OutsideSound", "outsideSound"),
                           ("KloakSound", "kloakSound"), ("VindSound", "vindSound")):
        s.add(Node(name, comps=[source(clipname, loop=True, volume=0.0, on_awake=True, spatial=False)]))
    s.add(Node("TitleSound", comps=[source("startText", volume=1.0, spatial=False)]))
    s.add(Node("ClickSound", comps=[source(None, volume=1.0, spatial=False)]))   # the buttons' click, never faded
    # The day music is started by the music switch's behaviour (from the player's setting), never by
    # itself; the escape music by its player behaviour when its object is switched on.
    # The day music (one of the two tracks, as the mode wants) lies under one holder that the in-game
    # music switch turns off and on.
    music = s.add(Node("GameMusic"))
    for name, clipname in (("MusicHolder", "backgroundMusic"), ("MusicHolderNightmare", "backgroundMusicNightmare")):
        music.add(Node(name, active=False, comps=[source(clipname, loop=True, volume=0.5, on_awake=False, spatial=False, music=True)]))
    for name, clipname in (("EscapeMusic", "escapeMusic"), ("EscapeBoatMusic", "escapeBoatMusic")):
        s.add(Node(name, active=False, comps=[source(clipname, loop=True, volume=0.5, on_awake=False, spatial=False, music=True)]))
    s.add(Node("MorglaHuntMusicHolder", comps=[source("morglaHuntMusic", loop=True, volume=0.0, spatial=False, music=True)]))
    s.add(Node("TeddyMusicHolder", comps=[source("teddyMusic", loop=True, volume=0.0, spatial=False, music=True)]))
    for name, clipname in (("KliverUrBedLjud", "kliverUrBedLjud"), ("MorglaLaughSound", "morglaLaughSound"),
                           ("KrumloLaugh", "krumloLaugh"), ("MonsterAttackSound", "monsterAttackSound")):
        s.add(Node(name, active=False, comps=[source(clipname, volume=1.0, on_awake=True, spatial=False)]))
    return s


def player_extras(p):
    """Sound holders and effects that go with the player's body and view."""
    p.add(Node("FallSoundHolder", comps=[source("fallWindSound", loop=True, volume=0.0, spatial=False)]))
    p.add(Node("ClimbSound", active=False, comps=[source("climbSound", loop=True, volume=0.8, on_awake=True, spatial=False)]))
    p.add(Node("IceBreakSoundHolder", active=False, comps=[source("iceBreak", volume=1.0, on_awake=True, spatial=False)]))
    view = p.find("Main Camera")
    view.add(Node("Spray", pos=[0.2, -0.2, 0.6], active=False, comps=[
        comp("ParticleEmitter", kind="spray", rate=60, lifetime=0.8, speed=3.0, size=0.08, color=[1.0, 0.6, 0.4, 0.7])]))
    view.add(Node("SpraySoundHolder", active=False, comps=[source("spraySound", volume=1.0, on_awake=True, spatial=False)]))


def numbered_markers(name, runs):
    """A node of markers: for each (name pattern, points), one marker a point, numbered from 1."""
    n = Node(name)
    for pattern, points in runs:
        for i, p in enumerate(points, start=1):
            n.add(marker(pattern.format(i), p))
    return n


def build():
    """Builds every template and the scene's roots. Returns (build, site): the build holds the
    roots, the templates, the item places and the objects referred to by field name."""
    b = core.Build()
    T.make_all(b)
    I.make_item_templates(b)
    PE.make_figure_templates(b)
    F.make_reset_templates(b)
    extra_templates(b)

    site = S.build_shell(S.Site(b))
    for fn in (F.hall, F.toilet, F.stair_room, F.kitchen, F.dining, F.piano_room, F.study, F.hidden_room, F.living_room,
               F.garage, F.player_bedroom, F.nursery, F.upper_hall, F.corridor, F.bathroom, F.security_room, F.landing,
               F.bedroom2, F.bedroom3, FB.attic, FB.cellar, FB.sewer, FB.backyard, FB.security_cameras):
        fn(site)

    roots = []
    roots.append(Node("GameController"))
    roots.append(Node("DayCounter"))
    roots.append(Node("SensitivityHolder", survives=True))
    roots.append(site.house)
    roots.append(site.grounds)

    pos, yaw = PLAYER_START
    player = PE.player(pos, yaw)
    player_extras(player)
    roots.append(player)
    roots.append(marker("PlayerSpawn", pos, (0, yaw, 0)))
    roots.append(marker("PlayerStartPos", pos, (0, yaw, 0)))
    bed = [n for n in site.room("PlayerBedroom").children if n.name == "PlayerBed"][0]
    lie = [0.75, 3.5 + 1.0 + 0.3, 1.15]
    sit = [1.7, 3.5 + 1.0 + 1.15, 1.3]
    stand = [pos[0], pos[1] + PE.EYE, pos[2]]
    roots.append(PE.bed_rig(lie, sit, stand, yaw))

    mpos, myaw = MORGLA_START
    morgla, _ = PE.morgla(mpos, myaw)
    kpos, kyaw = KRUMLO_START
    krumlo, _ = PE.krumlo(kpos, kyaw)
    roots += [morgla, krumlo, marker("MorglaStartPos", mpos, (0, myaw, 0)), marker("KrumloStartPos", kpos, (0, kyaw, 0))]
    roots.append(numbered_markers("StartPlaces", [("MorglaStartPos{}", MORGLA_RETURNS), ("KrumloStartPos{}", KRUMLO_RETURNS)]))
    roots.append(numbered_markers("WayPoints", [("Nav{}", MORGLA_NAV), ("Nav{}Krumlo", KRUMLO_NAV)]))

    PL.check_sets(b)
    placement = Node("ItemPlacement")
    parts = PL.build(b, placement)
    roots.append(placement)

    teddy_pos = [20.7, 0.6, 3.6]   # on the coffee table in the living room
    roots.append(T.instance("Teddy", pos=teddy_pos, rot=(0, 90, 0)))
    roots.append(marker("TeddyPos", teddy_pos, (0, 90, 0)))
    roots += FB.creaking_boards(site)
    roots.append(sounds())
    roots.append(H.hud())
    b.set_roots(roots)
    WD.wire(b, parts)
    WI.wire(roots)
    WO.wire(roots)
    WN.wire(roots, WD.Tree(b))
    WM.wire(b)
    b.set_roots(roots)  # the hand's wiring made its models' holder a root
    WX.wire(b)
    WW.wire(b)
    WV.wire(WD.Tree(b))
    NM.wire(next(r for r in roots if r.name == "House"))
    b.set_roots(roots)  # the wiring may have moved an object up to the top
    VI.wire(site)
    b.check_instances()
    return b, site
