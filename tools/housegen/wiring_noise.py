"""The noise makers on the objects of the house (docs/noise.md tells the whole): every dropped item's
noise volume, the knock-down pieces (each falls when the player brushes past and is heard landing),
the creaking boards of both board sets, and the clock."""

from .core import add_component, behaviour
from . import templates as T
from .build import source
from .items import ITEMS, drop_name
from .fixtures import RESET_PIECES
from .fixtures_below import KNARR

MORGLA_MARKER = "TempNavObjects"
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


def wire_items():
    for it in ITEMS:
        names = [drop_name(it.key)] + (["ItemTaserGunLoaded"] if it.key == "taserGun" else [])
        for name in names:
            sound = "itemDrop2" if it.key in METAL_ITEMS else "itemDrop1"
            add_component(noise_volume(T.TEMPLATES[name]), behaviour(
                "HandObjectFalls", spawnObject=MORGLA_MARKER, ObjectLjud=sound, ParentObject="."))


def wire_pieces():
    for name in RESET_PIECES:
        piece = T.TEMPLATES[name]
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


def wire(roots, t):
    wire_items()
    wire_pieces()
    wire_boards(t)
    wire_clock(roots)
