"""The hand's behaviours in the house: the look-ray and its buttons, the one-slot hand with its
drop, the shotgun's load and the hand's sway. docs/wiring-items.md lists every reference.

`wire(roots)` runs once the scene's roots are put together (paths are final then), and makes the
holder of the hand models a root of its own so that it trails the view."""

from . import core
from .core import add_component, behaviour, euler_matrix
from .items import ITEMS, drop_name
from .tables import CARRIED, DROP_FIELD

C = "Player/CameraShakeAnim/PlayerCam/Main Camera"
H = "HandHoldItems"
U = "HUD"

# The push of a dropped copy along the drop point's forward axis: newtons for one 0.02 s step, so
# the small things (0.5 kg) leave at 2.4 m/s, the crowbar (2 kg) at 0.6 m/s and the gas can (4 kg)
# is set down just ahead.
DROP_FORCE = 60


# The objects of the uses on locks and machines, by the PickUp field that holds them; each is the
# house's one object of the same name with a capital first letter.
USE_OBJECTS = ["kabelAv", "boxLockVind", "PushboxLockVind", "electricityHolder", "greenLamp", "redLamp", "chainMainDoor",
               "doorHandleMainDoor", "boatRattInPlace", "burDoorClosed", "burDoorOpen", "kloakLockerDoor", "kloakSpak",
               "grindKloak", "sparkPlugInPlace", "Bokhylla", "NOS", "specialKeyInPlace", "ExtremeLockGaller",
               "ExtremeNavStopper", "GrindWaterSound", "handWheelInPlace"]

PICKUP_SOUNDS = ["plockaUppObject", "plockaUppCrowbar", "plockaUppNyckel", "plockaUppGascan"]
USE_SOUNDS = ["placeDoorLockSound", "breakWoodlock", "safeDoorSound", "safeDoorLockedSound", "sparkPlugInPlaceSound",
              "openWeaponDoorSound", "screwSound", "specialKeyInPlaceSound", "diaryMoveSound", "boatrattInPlaceSound",
              "tryckNerHandtagSound", "placeHandtagSound", "spinnHandWheelSound", "blockedHandWheelSound",
              "placeHandWheelSound", "PullKloakSpakSound", "openKloakLockerSound", "removePadlockSound", "klippKabelSound"]

# The texts each class refers to, by field name. The two classes spell some names differently
# (PickUp's `PadlockkeyText` is the inventory's `PadlockKeyText`): a field is the label or hint
# of the same name, whatever its case.
INVENTORY_LABELS = [it.label for it in ITEMS if it.label]
INVENTORY_HINTS = ["NeedShotgunText", "NeedBoatKeyText", "NeedCuttingPliersText", "NeedCrowbarText", "NeedPadlockKeyText",
                   "NeedGasolineText", "NeedDoorHandleText", "NeedHandWheelText", "NeedSafeKeyText", "NeedSparkPlugText",
                   "NeedboatRattText", "NeedtaserGunText", "NeedweaponKeyText", "NeedsecurityKeyText", "NeedwrenchText",
                   "NeedspecialKeyText", "shotgunLoadedText", "CantopenDoorYetText", "TaserGunLoadedText",
                   "CantStartTheBoatYetText", "CantDoThatYetText"]
PICKUP_TEXTS = ["safeKeyText", "PadlockkeyText", "CrowbarText", "AvbitarTongText", "DoorLockText", "handleText",
                "sparkPlugText", "boatKeyText", "gasCanText", "ShotgunText", "AmmoText", "ShotgunLoadedText", "burwheelText",
                "boatRattText", "taserGunText", "TaserGunLoadedText", "taserGunAmmoText", "weaponKeyText", "securityKeyText",
                "wrenchText", "specialKeyText",
                "NeedShotgunText", "NeedBoatKeyText", "NeedCuttingPliersText", "NeedCrowbarText", "NeedPadlockKeyText",
                "NeedGasolineText", "NeedDoorHandleText", "NeedHandWheelText", "NeedSafeKeyText", "NeedSparkPlugText",
                "NeedboatRattText", "NeedtaserGunText", "NeedweaponKeyText", "NeedsecurityKeyText", "NeedwrenchText",
                "NeedspecialKeyText", "CantDoThatYetText"]


def template_field(key):
    """The drop template's field of a carried item."""
    return DROP_FIELD[key]


class Finder:
    """The scene's objects by name, and its texts by name whatever their case."""

    def __init__(self, roots):
        self.by_name = {}
        for r in roots:
            for n in r.walk():
                self.by_name.setdefault(n.name, []).append(n)
        hud = self.root(roots, U)
        self.texts = {}
        for group in ("Labels", "Hints"):
            for n in hud.find(group).children:
                if n.name.lower() in self.texts:
                    raise ValueError(f"two texts named {n.name} (whatever the case)")
                self.texts[n.name.lower()] = n

    @staticmethod
    def root(roots, name):
        found = [r for r in roots if r.name == name]
        if len(found) != 1:
            raise ValueError(f"{len(found)} roots named {name}")
        return found[0]

    def one(self, name):
        found = self.by_name.get(name, [])
        if len(found) != 1:
            raise ValueError(f"the hand's wiring wants one object named {name}, the house has {len(found)}")
        return found[0]

    def text(self, field):
        n = self.texts.get(field.lower())
        if n is None:
            raise ValueError(f"no label or hint for the field {field}")
        return n.path()


def detach_to_root(node, roots, after):
    """Makes `node` a root placed where it is now (the chain above it may only turn about +y), and
    puts it into `roots` right after the root `after`."""
    pose = node.world()
    yaw = 0.0
    n = node
    while n is not None:
        if abs(n.rot[0]) > 1e-9 or abs(n.rot[2]) > 1e-9 or any(abs(s - 1) > 1e-9 for s in n.scale):
            raise ValueError(f"{n.name}: only an unscaled chain turned about +y can be flattened here")
        yaw += n.rot[1]
        n = n.parent
    node.parent.children.remove(node)
    node.parent = None
    node.pos = pose.pos
    node.rot = [0, yaw, 0]
    roots.insert(roots.index(after) + 1, node)
    # Same pose as before, now without a parent.
    assert max(abs(a - b) for ra, rb in zip(euler_matrix(node.rot), pose.rot) for a, b in zip(ra, rb)) < 1e-6


def wire(roots):
    find = Finder(roots)
    gc, player, krumlo = (find.root(roots, n) for n in ("GameController", "Player", "KrumloParent"))

    # The holder of the hand models follows the eye from outside the player, so it trails the turns.
    hold = find.one(H)
    detach_to_root(hold, roots, player)

    models = {key: f"{H}/{key}" for key in CARRIED}
    missing = [k for k in CARRIED if hold.find(k) is None]
    if missing:
        raise ValueError(f"no hand models for {missing}")
    buttons = {
        "pickUpButton": find.one("HandButton").path(),
        "spinnButton": find.one("SpinnButton").path(),
        "dropObjectButton": find.one("DropButton").path(),
        "shootButton": find.one("ShootButton").path(),
        "shootTaserButton": find.one("ShootTaserButton").path(),
    }
    rays = {"shootRay": f"{C}/ShootRay", "shootTaserRay": f"{C}/ShootTaserRay"}
    ring = find.one("MittenRing").path()

    inv = {"Morgla": "MorglaParent", "Krumlo": "KrumloParent", "gameController": "GameController",
           "PickUpHolder": f"{C}/HandHolder", "mittenRing": ring, "pickUpButton": buttons["pickUpButton"],
           "dropPoint": f"{C}/DropPoint", "shootButton": buttons["shootButton"], "shootRay": rays["shootRay"],
           "shootTaserButton": buttons["shootTaserButton"], "shootTaserRay": rays["shootTaserRay"],
           "dropObjectButton": buttons["dropObjectButton"]}
    for key in CARRIED:
        inv[key] = models[key]
        inv[template_field(key)] = drop_name(key)
    inv["newtaserGunLoaded"] = "ItemTaserGunLoaded"
    for f in INVENTORY_LABELS + INVENTORY_HINTS:
        inv[f] = find.text(f)
    inv["dropForce"] = DROP_FORCE
    add_component(gc, behaviour("InventoryController", **inv))
    add_component(gc, behaviour("checkShotgun", noAmmo="ammoNone", OneAmmo="ammoOne", TwoAmmo="ammoTwo",
                                AmmoPicture=find.one("AmmoPicture").path()))
    # The shells picture starts empty.
    find.one("AmmoPicture").comp_of("UiImage")["sprite"] = "ammoNone"

    pick = {"gameController": "GameController", "Morgla": "MorglaParent", "Krumlo": "KrumloParent",
            "MorglaStartPos": "MorglaStartPos", "SeeRay": C, "layerMask": 256,
            "pickUpButton": buttons["pickUpButton"], "spinnButton": buttons["spinnButton"],
            "dropPoint": f"{C}/DropPoint", "dropObjectButton": buttons["dropObjectButton"],
            "soundHolder": "Player/SoundHolder", "mittenRing": ring,
            "doorRayHolder": f"{C}/DoorHolder", "BokhyllaSound": find.one("BokhyllaSound").path()}
    for f in USE_OBJECTS:
        pick[f] = find.one(f[0].upper() + f[1:]).path()
    for s in PICKUP_SOUNDS + USE_SOUNDS:
        pick[s] = s
    for key in CARRIED:
        pick[key] = models[key]
        pick[template_field(key)] = drop_name(key)
    pick["oldShotgunAnim"] = f"{H}/shotGun/ShotgunAnim"
    pick.update(shootButton=buttons["shootButton"], shootRay=rays["shootRay"],
                shootTaserButton=buttons["shootTaserButton"], shootTaserRay=rays["shootTaserRay"],
                taserGunArrow=f"{H}/taserGun/TaserArrow")
    for f in PICKUP_TEXTS:
        pick[f] = find.text(f)
    for i in range(1, 6):
        pick[f"extraAmmo{i}"] = find.one(f"ExtraAmmo{i}").path()
    add_component(find.one("HandHolder"), behaviour("PickUp", **pick))

    # The shotgun's aiming object: loading sets `readyToShoot`; the shot itself comes with the weapons.
    add_component(find.one("ShootRay"), behaviour(
        "shootGun", gameController="GameController", SeeRay1=C, Morgla="MorglaParent", Krumlo="KrumloParent",
        shootButton=buttons["shootButton"], power=500, shotgunAnim=f"{H}/shotGun/ShotgunAnim",
        soundHolder="Player/SoundHolder", noiceDP=f"{C}/NoiceDP"))

    for b in ("HandButton", "SpinnButton"):
        add_component(find.one(b), behaviour("SeeObjects", handHolder=f"{C}/HandHolder"))
    add_component(find.one("DropButton"), behaviour("dropObjects", gameController="GameController"))
    add_component(hold, behaviour("handObjectMoves", goFollow=C))

    # Taking the security key tells Krumlo he has lost it; his behaviour is switched on by the day start.
    add_component(krumlo, behaviour("EnemyAIKrumlo", enabled=False))

    return hold
