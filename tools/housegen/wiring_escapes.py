"""The front door's state `CheckExitDoor` on the game controller: the locks' objects, the enemies it
takes out of play, and what the way out hides. The boat's references stay for the boat escape.

`wire(b)` runs after the hand's wiring (the hand models' holder is a root by then)."""

from .core import add_component, behaviour
from .wiring_days import Tree

CAM = "Player/CameraShakeAnim/PlayerCam"
EYE = CAM + "/Main Camera"


def wire(b):
    t = Tree(b)
    roots = b.roots
    p = t.path

    def named(name):
        found = [n for r in roots for n in r.walk() if n.name == name]
        if len(found) != 1:
            raise KeyError(f"the front door's wiring wants one object named {name}, the scene has {len(found)}")
        return found[0].path()

    hint = next(n for n in t.node("HUD").find("Hints").children if n.name == "CantopenDoorYetText").path()
    add_component(t.node("GameController"), behaviour(
        "CheckExitDoor", blackScreenTexture=p("HUD/BlackScreen"), InventoryController=p("GameController"),
        Morgla=p("MorglaParent"), MorglaSkin=t.inside("MorglaParent/MorglaAnim/MorglaFigure", "MorglaSkin"),
        MorglaBone=t.inside("MorglaParent/MorglaAnim/MorglaFigure", "MorglaBone"),
        Krumlo=p("KrumloParent"), KrumloSkin=t.inside("KrumloParent/KrumloAnim/KrumloBody", "KrumloSkin"),
        KrumloBone=t.inside("KrumloParent/KrumloAnim/KrumloBody", "KrumloBone"),
        player=p("Player"), swipe=p("HUD/LookPad"), footstepScriptHolder=p(CAM), joystick=p("HUD/JoystickParent"),
        crouchButton=p("HUD/CrouchButtonParent"), removeBar=p("HUD/TrapBarHolder/TrapBar/RemoveBar"),
        trapButton=p("HUD/Buttons/TrapButtonHolder"), trapBar=p("HUD/TrapBarHolder"),
        dooropener=p(EYE + "/DoorHolder"), seeHolder=p(EYE + "/HandHolder"), soundHolder=p("Player/SoundHolder"),
        Buttons=p("HUD/Buttons"), HandHoldItems=p("HandHoldItems"), DropButton=p("HUD/Buttons/DropButtonHolder"),
        OptionButton=p("HUD/OptionButton"), CantopenDoorYetText=hint,
        extraLockHard=named("ExtraLockHard"), extraLockExtreme=named("ExtraLockExtreme")))
