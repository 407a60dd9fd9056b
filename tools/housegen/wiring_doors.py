"""The door button's ray and its button in the house, and the volume that closes the security door
behind an enemy. The door behaviours themselves are on the leaves and drawers of the templates
(templates.LEAF_DOORS); docs/house.md lists where they are."""

from .build import volume
from .core import add_component, behaviour
from .wiring_items import C, Finder

# The one-way hatches' and the lever's sounds: each field takes the sound of its own name.
RAY_SOUNDS = ("badrumsskopDoorOpen", "microDoorOpen", "tortyrSpakSound", "pianoLuckaOpen", "klockLuckaOpen")


def wire(roots):
    find = Finder(roots)
    ray = find.one("DoorHolder")
    button = find.one("DoorButton")
    sec = find.one("SecurityDoorFrame").children[0]
    f = {"gameController": "GameController", "openDoorButton": button.path(), "mittenRing": find.one("MittenRing").path(),
         "doorRay": ray.path(), "camSwitchButton": find.one("CamSwitchButton").path(),
         "tortyrDoorH": find.one("TortyrDoorH").path(), "tortyrDoorV": find.one("TortyrDoorV").path(),
         "tortyrSpak": find.one("TortyrSpak").path(), "tortyrSpakCollider": find.one("TortyrSpakCollider").path(),
         # The lever's noise: the noise object of the hearing, made where the player's noises are.
         "morglaHearSound": "ShotNoise", "noiceDP": f"{C}/NoiceDP",
         "checkPcrouch": find.one("PlayerHukarSigButton").path(), "winController": find.one("WindowController").path(),
         "NeedsecurityKeyText": find.text("NeedsecurityKeyText"), "securityDoor": sec.path(),
         "soundEffects": find.one("CameraSoundHolder").path()}
    for k in range(1, 6):
        f[f"securityCamAnim{k}"] = find.one(f"SecurityCamAnim{k}").path()
        f[f"securityCam{k}"] = find.one(f"SecurityCam{k}").path()
        f[f"securityCam{k}Screen"] = find.one(f"SecurityCam{k}Screen").path()
    for s in RAY_SOUNDS:
        f[s] = s
    add_component(ray, behaviour("openDoors", **f))
    add_component(button, behaviour("pressOpenDoor", doorScriptHolder=ray.path()))

    # Inside the security room, before its door: an enemy that walks out of it closes the door
    # behind itself.
    # (Rooms sit at the origin: the volume is in world metres, east of the door at x = 9.)
    frame = find.one("SecurityDoorFrame")
    x, y, z = frame.world().pos[0], frame.parent.world().pos[1], 15.0
    closer = volume("CloseSecDoorVolume", [x + 1.3, 3.5 + 1.4, z], [2.2, 2.8, 1.8])
    closer.comps.append(behaviour("closeSecDoor", securityDoor=sec.path()))
    frame.parent.add(closer)
