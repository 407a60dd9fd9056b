"""The noise makers on the objects of the house (docs/noise.md tells the whole): every dropped item's
noise volume, the knock-down pieces (each falls when the player brushes past and is heard landing),
the creaking boards of both board sets, the clock, the attic's loose boards, the backyard's skull
and the security cameras' alarm noise."""

from .core import Node, add_component, behaviour, comp
from .build import source, volume
from .items import FALLEN_DART, ITEMS, drop_name
from .fixtures import RESET_PIECES
from .fixtures_below import KNARR

MORGLA_MARKER = "TempNavObjects"
KRUMLO_MARKER = "TempNavObjectsKrumlo"
# The items that clank when they land; the rest thud.
METAL_ITEMS = {"crowbar", "doorlock", "safekey", "padlockkey", "handle", "sparkPlug", "boatKey", "gasCan", "shotGun",
               "burWheel", "weaponKey", "securityKey", "wrench", "specialKey", "ammo", "taserArrow"}
PAINTING_SOUNDS = ["paintingFall1", "paintingFall2"]


def child(node, name):
    found = [c for c in node.children if c.name == name]
    if len(found) != 1:
        raise KeyError(f"{node.name} has {len(found)} children named {name}")
    return found[0]


def noise_volume(node):
    v = child(node, "NoiseVolume")
    if not any(c["type"] == "AudioSource" for c in v.comps):
        v.comps.append(source(None, volume=1.0, max_d=30))
    return v


def wire_items(t):
    for it in ITEMS:
        names = [drop_name(it.key)] + (["ItemTaserGunLoaded"] if it.key == "taserGun" else [])
        for name in names:
            sound = "itemDrop2" if it.key in METAL_ITEMS else "itemDrop1"
            add_component(noise_volume(t.templates[name]), behaviour(
                "HandObjectFalls", spawnObject=MORGLA_MARKER, ObjectLjud=sound, ParentObject="."))


def wire_fallen_dart(t):
    """The taser's dart that came down after a shot calls Morgla on its first landing."""
    add_component(noise_volume(t.templates[FALLEN_DART]), behaviour(
        "arrowFalls", spawnObject=MORGLA_MARKER, ObjectLjud="dartFall", ParentObject="."))


def wire_pieces(t):
    for name in RESET_PIECES:
        piece = t.templates[name]
        vol = noise_volume(piece)
        vol.active = False  # armed when the piece starts to fall
        if name.startswith("Tavla"):
            add_component(vol, behaviour("objectsFallFloorTavla", spawnObject=MORGLA_MARKER, ObjectLjud=PAINTING_SOUNDS,
                                         ParentObject="."))
        else:
            add_component(vol, behaviour("objectFallFloor", spawnObject=MORGLA_MARKER, ObjectLjud="objectFallFloor",
                                         ParentObject="."))
        add_component(child(piece, "FallTrigger"), behaviour("activateRigi", trigger="NoiseVolume"))


def wire_boards(t):
    for set_name, spots in KNARR.items():
        board_set = t.node(set_name)
        for i in range(1, len(spots) + 1):
            add_component(child(board_set, f"Knarr{i}"), behaviour(
                "MorglaHear", spawnObject=MORGLA_MARKER, PlayerLjud=f"creakingFloor{1 + i % 2}"))


def wire_clock(roots):
    clock = trigger = None
    for r in roots:
        for n in r.walk():
            if n.name == "Klocka" and n.template is None:
                clock = n
            elif n.name == "KlockaTrigger":
                trigger = n
    add_component(clock, behaviour("klockaRinger", klockljud="klockljud"))
    add_component(trigger, behaviour("klockaTrigger", spawnObject=MORGLA_MARKER, ljudHolder=clock.path()))


def wire_falling_things(roots, t):
    """The attic's loose boards land on the upper hall's floor: heard, then walked through. The
    skull lands on the backyard's gravel: heard, then it lies still. A camera's alarm switches its
    noise object on: it drops to the floor below the camera and calls both enemies there."""
    by_name = {}
    for r in roots:
        for n in r.walk():
            by_name.setdefault(n.name, []).append(n)

    def one(name):
        if len(by_name.get(name, [])) != 1:
            raise KeyError(f"the house has {len(by_name.get(name, []))} objects named {name}")
        return by_name[name][0]

    for name in ("PlankaVind", "PlankaVind2", "PlankaVind3"):
        plank = one(name)
        vol = plank.add(volume("NoiseVolume", [0, 0, 0], [1.2, 0.14, 1.02]))
        vol.comps += [source(None, volume=1.0, max_d=30),
                      behaviour("PlanksMakesSound", spawnObject=MORGLA_MARKER, ObjectLjud="planksFall",
                                ParentObject=plank.path())]
    skull = one("Skull")
    skull.add(volume("NoiseVolume", [0, 0, 0], [0.44, 0.44, 0.44])).comps.append(
        behaviour("noiceObjectFalls", spawnObject=MORGLA_MARKER))
    k = 1
    while f"CamNoise{k}" in by_name:
        cam_noise = one(f"CamNoise{k}")
        cam_noise.comps += [comp("Rigidbody", mass=0.5), comp("BoxCollider", size=[0.1, 0.1, 0.1]),
                            comp("BoxCollider", size=[0.3, 0.3, 0.3], isTrigger=True),
                            behaviour("noiceObjectMorglaKrumlo", spawnObject=MORGLA_MARKER,
                                      spawnObjectKrumlo=KRUMLO_MARKER, MorglaSP=cam_noise.path(),
                                      KrumloSP=cam_noise.path())]
        k += 1


def wire(roots, t):
    wire_items(t)
    wire_fallen_dart(t)
    wire_pieces(t)
    wire_boards(t)
    wire_clock(roots)
    wire_falling_things(roots, t)
