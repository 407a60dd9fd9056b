"""The items: one row per kind (tag, hand model, drop template, name label), the models drawn
from primitives, the drop templates, and the hand models the player holds."""

from collections import namedtuple

from .core import Node, comp
from .build import L_WORLD, curve, part
from .tables import CARRIED
from .templates import instance

# key: the hand model's name (as the look-ray and the carried item call it); tag: the pick-up tag;
# label: the name label's object (None: no label); words: the label's text; size: the collider
# (x, y, z); mass; fits: "S" for a drawer or a small shelf, "L" for the big things. The hand
# carries the items of the game's table (tables.CARRIED); the others load a weapon.
Item = namedtuple("Item", "key tag label words size mass fits")

ITEMS = [
    Item("avbitare", "avbitare", "AvbitarTongText", "CUTTING PLIERS", (0.38, 0.06, 0.14), 0.6, "S"),
    Item("doorlock", "doorLock", "DoorLockText", "DOOR LOCK", (0.32, 0.17, 0.1), 1.2, "S"),
    Item("crowbar", "crowbar", "CrowbarText", "CROWBAR", (1.05, 0.08, 0.1), 2.0, "L"),
    Item("safekey", "safekey", "SafeKeyText", "SAFE KEY", (0.2, 0.03, 0.07), 0.1, "S"),
    Item("padlockkey", "padlockkey", "PadlockKeyText", "PADLOCK KEY", (0.14, 0.03, 0.05), 0.1, "S"),
    Item("handle", "handle", "handleText", "DOOR HANDLE", (0.3, 0.06, 0.12), 0.5, "S"),
    Item("sparkPlug", "sparkplug", "sparkPlugText", "SPARK PLUG", (0.07, 0.17, 0.07), 0.2, "S"),
    Item("boatKey", "boatkey", "boatKeyText", "BOAT KEY", (0.2, 0.05, 0.06), 0.1, "S"),
    Item("gasCan", "gascan", "gasCanText", "GAS CAN", (0.4, 0.55, 0.2), 4.0, "L"),
    Item("shotGun", "shotgun", "shotGunText", "SHOTGUN", (1.3, 0.16, 0.09), 3.5, "L"),
    Item("burWheel", "doorburwheel", "burWheelText", "HAND WHEEL", (0.5, 0.07, 0.5), 2.5, "L"),
    Item("boatRatt", "boatratt", "boatRattText", "STEERING WHEEL", (0.56, 0.07, 0.56), 1.5, "L"),
    Item("taserGun", "tasergun", "taserGunText", "TASER", (0.34, 0.2, 0.07), 0.8, "S"),
    Item("weaponKey", "weaponkey", "weaponKeyText", "WEAPON KEY", (0.18, 0.03, 0.08), 0.1, "S"),
    Item("securityKey", "securitykey", "securityKeyText", "SECURITY KEY", (0.18, 0.03, 0.08), 0.1, "S"),
    Item("wrench", "wrench", "wrenchText", "WRENCH", (0.48, 0.04, 0.11), 0.9, "S"),
    Item("specialKey", "specialkey", "specialKeyText", "SPECIAL KEY", (0.28, 0.04, 0.08), 0.2, "S"),
    Item("vas", "vas", None, "VASE", (0.3, 0.46, 0.3), 1.5, "L"),
    # Not carried: loads for the weapons.
    Item("ammo", "ammo", "ammoText", "SHOTGUN SHELLS", (0.13, 0.05, 0.1), 0.1, "S"),
    Item("taserArrow", "taserarrow", "taserGunAmmoText", "TASER DART", (0.22, 0.04, 0.04), 0.05, "S"),
]
ITEM = {i.key: i for i in ITEMS}


def cap(key):
    return key[0].upper() + key[1:]


def model_name(key):
    return "Model" + cap(key)


def drop_name(key):
    return "Item" + cap(key)


# ---- Models -------------------------------------------------------------------------------------
# Parts relative to the item's centre: (name, mesh, centre, size, finish, rotation).

def _key(length, head, metal, tag=None):
    p = [("Bow", "cylinder", [-length / 2 + 0.03, 0, 0], [0.06, 0.005, 0.06], metal, (0, 0, 0)),
         ("Shaft", "box", [0.02, 0, 0], [length - 0.06, 0.012, 0.014], metal, (0, 0, 0)),
         ("Bit", "box", [length / 2 - 0.02, 0, 0.015], [0.03, 0.012, 0.03], metal, (0, 0, 0))]
    if head:
        p.append(("Head", "sphere", [-length / 2 + 0.03, 0, 0], [0.05, 0.03, 0.05], metal, (0, 0, 0)))
    if tag:
        p.append(("Tag", "box", [-length / 2 - 0.03, 0, 0], [0.06, 0.01, 0.04], tag, (0, 0, 0)))
    return p


MODELS = {
    "avbitare": [("HandleA", "box", [-0.08, 0, -0.025], [0.22, 0.03, 0.03], "red", (0, 8, 0)),
                 ("HandleB", "box", [-0.08, 0, 0.025], [0.22, 0.03, 0.03], "red", (0, -8, 0)),
                 ("Jaws", "box", [0.11, 0, 0], [0.13, 0.035, 0.05], "steel", (0, 0, 0)),
                 ("Pivot", "cylinder", [0.03, 0, 0], [0.04, 0.025, 0.04], "darkmetal", (0, 0, 0))],
    "doorlock": [("Body", "box", [0, -0.03, 0], [0.3, 0.1, 0.08], "steel", (0, 0, 0)),
                 ("Shackle", "box", [0, 0.05, 0], [0.22, 0.03, 0.03], "darkmetal", (0, 0, 0)),
                 ("Keyhole", "box", [0, -0.03, 0.041], [0.03, 0.04, 0.005], "black", (0, 0, 0))],
    "crowbar": [("Shaft", "box", [0, 0, 0], [0.95, 0.035, 0.035], "rust", (0, 0, 0)),
                ("Hook", "box", [0.49, 0.02, 0.03], [0.1, 0.035, 0.07], "rust", (0, 30, 0)),
                ("Tape", "box", [-0.38, 0, 0], [0.18, 0.045, 0.045], "red", (0, 0, 0))],
    "safekey": _key(0.2, True, "brass"),
    "padlockkey": _key(0.14, False, "steel"),
    "handle": [("Lever", "box", [0.04, 0, 0], [0.24, 0.035, 0.05], "brass", (0, 0, 0)),
               ("Rose", "cylinder", [-0.1, 0, 0], [0.1, 0.02, 0.1], "brass", (0, 0, 0)),
               ("Spindle", "box", [-0.1, 0, 0.04], [0.025, 0.025, 0.08], "steel", (0, 0, 0))],
    "sparkPlug": [("Porcelain", "cylinder", [0, 0.03, 0], [0.035, 0.05, 0.035], "porcelain", (0, 0, 0)),
                  ("Hex", "cylinder", [0, -0.03, 0], [0.06, 0.015, 0.06], "steel", (0, 0, 0)),
                  ("Thread", "cylinder", [0, -0.065, 0], [0.035, 0.02, 0.035], "metal", (0, 0, 0))],
    "boatKey": _key(0.12, False, "steel") + [("Float", "box", [-0.11, 0, 0], [0.08, 0.04, 0.05], "orange", (0, 0, 0))],
    "gasCan": [("Can", "box", [0, -0.03, 0], [0.36, 0.46, 0.18], "red", (0, 0, 0)),
               ("Grip", "box", [-0.04, 0.23, 0], [0.2, 0.04, 0.04], "red", (0, 0, 0)),
               ("Spout", "cylinder", [0.14, 0.24, 0], [0.04, 0.04, 0.04], "yellow", (0, 0, 20))],
    "shotGun": [("Stock", "box", [-0.45, -0.02, 0], [0.4, 0.12, 0.06], "wood", (0, 0, 0)),
                ("Receiver", "box", [-0.15, 0, 0], [0.22, 0.09, 0.07], "darkmetal", (0, 0, 0)),
                ("Barrel1", "cylinder", [0.3, 0.015, -0.017], [0.032, 0.35, 0.032], "darkmetal", (0, 0, 90)),
                ("Barrel2", "cylinder", [0.3, 0.015, 0.017], [0.032, 0.35, 0.032], "darkmetal", (0, 0, 90)),
                ("Foregrip", "box", [0.12, -0.03, 0], [0.25, 0.04, 0.06], "wood", (0, 0, 0))],
    "burWheel": [("Rim", "cylinder", [0, 0, 0], [0.5, 0.02, 0.5], "red", (0, 0, 0)),
                 ("Hole", "cylinder", [0, 0.001, 0], [0.4, 0.021, 0.4], "black", (0, 0, 0)),
                 ("SpokeA", "box", [0, 0.01, 0], [0.44, 0.03, 0.04], "red", (0, 0, 0)),
                 ("SpokeB", "box", [0, 0.01, 0], [0.04, 0.03, 0.44], "red", (0, 0, 0)),
                 ("Hub", "cylinder", [0, 0.015, 0], [0.1, 0.03, 0.1], "darkmetal", (0, 0, 0))],
    "boatRatt": [("Rim", "cylinder", [0, 0, 0], [0.56, 0.02, 0.56], "black", (0, 0, 0)),
                 ("Hole", "cylinder", [0, 0.001, 0], [0.48, 0.021, 0.48], "darkwood", (0, 0, 0)),
                 ("SpokeA", "box", [0, 0.01, 0], [0.5, 0.025, 0.04], "steel", (0, 60, 0)),
                 ("SpokeB", "box", [0, 0.01, 0], [0.5, 0.025, 0.04], "steel", (0, -60, 0)),
                 ("SpokeC", "box", [0, 0.01, 0], [0.5, 0.025, 0.04], "steel", (0, 0, 0)),
                 ("Hub", "cylinder", [0, 0.02, 0], [0.12, 0.03, 0.12], "steel", (0, 0, 0))],
    "taserGun": [("Body", "box", [0.02, 0.04, 0], [0.28, 0.1, 0.06], "yellow", (0, 0, 0)),
                 ("Grip", "box", [-0.08, -0.05, 0], [0.07, 0.14, 0.055], "black", (0, 0, -12)),
                 ("Muzzle", "box", [0.17, 0.04, 0], [0.04, 0.07, 0.05], "black", (0, 0, 0))],
    "weaponKey": _key(0.15, False, "steel", "red"),
    "securityKey": _key(0.15, False, "brass", "blue"),
    "wrench": [("Shaft", "box", [-0.04, 0, 0], [0.38, 0.02, 0.045], "steel", (0, 0, 0)),
               ("JawA", "box", [0.18, 0, 0.035], [0.06, 0.025, 0.035], "steel", (0, 0, 0)),
               ("JawB", "box", [0.18, 0, -0.035], [0.06, 0.025, 0.035], "steel", (0, 0, 0))],
    "specialKey": _key(0.26, True, "yellow") + [("Gem", "sphere", [-0.1, 0.02, 0], [0.03, 0.03, 0.03], "redglow", (0, 0, 0))],
    "vas": [("Belly", "sphere", [0, -0.08, 0], [0.3, 0.3, 0.3], "blue", (0, 0, 0)),
            ("Neck", "cylinder", [0, 0.1, 0], [0.12, 0.09, 0.12], "blue", (0, 0, 0)),
            ("Lip", "cylinder", [0, 0.2, 0], [0.17, 0.02, 0.17], "porcelain", (0, 0, 0))],
    "ammo": [("Shell1", "cylinder", [0, 0, -0.025], [0.04, 0.05, 0.04], "red", (0, 0, 90)),
             ("Shell2", "cylinder", [0, 0, 0.025], [0.04, 0.05, 0.04], "red", (0, 0, 90)),
             ("Base1", "cylinder", [-0.05, 0, -0.025], [0.042, 0.012, 0.042], "brass", (0, 0, 90)),
             ("Base2", "cylinder", [-0.05, 0, 0.025], [0.042, 0.012, 0.042], "brass", (0, 0, 90))],
    "taserArrow": [("Shaft", "cylinder", [0, 0, 0], [0.018, 0.09, 0.018], "steel", (0, 0, 90)),
                   ("Point", "box", [0.1, 0, 0], [0.025, 0.012, 0.012], "brass", (0, 0, 0)),
                   ("Fins", "box", [-0.09, 0, 0], [0.04, 0.035, 0.004], "yellow", (0, 0, 0))],
}


def model(key):
    root = Node(model_name(key))
    for (name, mesh, c, s, finish, rot) in MODELS[key]:
        root.add(part(name, c, s, finish, mesh=mesh, rot=rot))
    return root


# The lightest body an item gets: the hand's drop pushes every item with the same force, so a
# 0.1 kg key would fly off at ten times the speed of a crowbar; half a kilo keeps the small
# things' toss believable (and a shot's push too).
MIN_MASS = 0.5


def drop(key, name=None, extra=None):
    """A drop template: the item's tag on a rigid body with its collider, the model, and a volume
    for the noise the item makes when it lands."""
    it = ITEM[key]
    root = Node(name or drop_name(key), tag=it.tag, layer=L_WORLD,
                comps=[comp("Rigidbody", mass=max(it.mass, MIN_MASS), continuousCollision=True), comp("BoxCollider", size=list(it.size))])
    root.add(instance(model_name(key), "Model"))
    if extra:
        root.add(extra)
    sx, sy, sz = it.size
    root.add(Node("NoiseVolume", comps=[comp("BoxCollider", size=[sx + 0.04, sy + 0.04, sz + 0.04], isTrigger=True)]))
    return root


def blast():
    """What a shot gas can turns into: fire, a flash, the bang and a volume that hits who stands in it."""
    from .build import light, source
    b = Node("Explosion", active=False, comps=[
        comp("BoxCollider", size=[5, 4, 5], isTrigger=True),
        comp("ParticleEmitter", kind="dust", rate=80, lifetime=1.5, speed=3.0, size=0.9, color=[1.0, 0.55, 0.15, 0.9]),
        light([1.0, 0.6, 0.25], 3.0, 9.0), source("explosion", volume=1.0, on_awake=True, max_d=60)])
    return b


FALLEN_DART = "TaserArrowFallen"


def make_item_templates(b):
    for it in ITEMS:
        b.template(model(it.key))
    for it in ITEMS:
        b.template(drop(it.key, extra=blast() if it.key == "gasCan" else None))
    # The taser with its dart in: the copy dropped while it is loaded.
    b.template(drop("taserGun", "ItemTaserGunLoaded", instance(model_name("taserArrow"), "Dart", pos=[0.2, 0.04, 0])))
    # The flying dart (tag "arrow", the steel door's plate reacts to it) with its sparks. In an
    # enemy it falls off as the dart's pick-up; one that hits nothing becomes that pick-up when spent.
    dart = Node("TaserDart", tag="arrow", layer=L_WORLD,
                comps=[comp("Rigidbody", mass=0.05, continuousCollision=True, useGravity=True), comp("BoxCollider", size=[0.04, 0.04, 0.22]),
                       comp("arrowHit", Taserarrow=FALLEN_DART, morglaRagdoll="KrumloRagdoll", electricity="Electricity",
                            depth=0.1)])
    dart.add(instance(model_name("taserArrow"), "Model", rot=(0, -90, 0)))
    dart.add(Node("Electricity", active=False,
                  comps=[comp("ParticleEmitter", kind="sparks", rate=40, lifetime=0.4, speed=1.2, size=0.03, color=[0.6, 0.8, 1, 1]),
                         comp("Light", lightType="point", color=[0.5, 0.7, 1.0, 1], intensity=1.5, range=3.0)]))
    b.template(dart)
    # The dart come down after a shot: the dart to take again, heard where it first lands (its
    # noise volume is wired with the other noise makers).
    b.template(drop("taserArrow", FALLEN_DART))


def placed(key, name, pos, rot=(0, 0, 0), active=True):
    """An item lying in the house: a copy of its drop template held still (the look-ray takes it)."""
    sets = {"": [("Rigidbody", {"isKinematic": True})], "NoiseVolume": [("BoxCollider", {"enabled": False})]}
    return instance(drop_name(key), name, pos=pos, rot=rot, active=active, sets=sets)


# ---- The hand ----------------------------------------------------------------------------------

# The shotgun's muzzle flash: a white-hot glow, sparks and a light at the barrel's end, on for the
# first 0.1 s of each shot (both shot clips switch it).
FLASH = curve("active", [(0, 1), (0.1, 0)], "MuzzleFlash", interp="step")


def muzzle_flash():
    f = Node("MuzzleFlash", pos=[0, 0.03, 0.5], active=False, comps=[
        comp("Light", lightType="point", color=[1.0, 0.75, 0.4, 1], intensity=4.0, range=7.0),
        comp("ParticleEmitter", kind="sparks", rate=500, lifetime=0.12, speed=7.0, size=0.04, color=[1.0, 0.8, 0.45, 1])])
    f.add(Node("Glow", scale=(0.16, 0.16, 0.3), comps=[comp("MeshRenderer", mesh="sphere", shader="unlit",
                                                          color=[1.0, 0.9, 0.6, 1])]))
    return f


def hand_models():
    """The models shown in the player's hand, all hidden until an item is taken."""
    from .build import animation, clip, curve
    hold = Node("HandHoldItems", pos=[0.36, -0.3, 0.8])   # beside the eye: lower right of the view
    for it in ITEMS:
        if it.key not in CARRIED:
            continue
        rot = (0, -70, 0) if it.fits == "L" else (0, -40, 0)
        if it.key == "shotGun":
            h = hold.sub(it.key, active=False)
            anim = h.sub("ShotgunAnim", comps=[animation({
                "Load": clip([curve("rotation", [(0, [0, 0, 0]), (0.25, [25, 0, 0]), (0.6, [0, 0, 0])])]),
                "OpenEmpty": clip([curve("rotation", [(0, [0, 0, 0]), (0.4, [28, 0, 0])])]),
                "Shoot": clip([curve("position", [(0, [0, 0, 0]), (0.06, [0, 0.03, -0.12]), (0.4, [0, 0, 0])]),
                               curve("rotation", [(0, [0, 0, 0]), (0.06, [-12, 0, 0]), (0.4, [0, 0, 0])]), FLASH]),
                "ShootEmpty": clip([curve("rotation", [(0, [0, 0, 0]), (0.5, [28, 0, 0])]), FLASH]),
            })])
            anim.add(instance(model_name(it.key), "Model", rot=(0, -90, 0), scale=(0.7, 0.7, 0.7)))
            anim.add(muzzle_flash())
        elif it.key == "taserGun":
            h = hold.sub(it.key, active=False)
            h.add(instance(model_name(it.key), "Model", rot=(0, -90, 0)))
            h.add(instance(model_name("taserArrow"), "TaserArrow", pos=[0, 0.04, 0.2], rot=(0, -90, 0), active=False))
        else:
            s = 0.55 if it.fits == "L" else 1.0
            hold.add(instance(model_name(it.key), it.key, rot=rot, scale=(s, s, s), active=False))
    return hold
