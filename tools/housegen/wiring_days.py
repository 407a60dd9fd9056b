"""The behaviours of the day start, the player and the sounds on the objects of the house, with
their references (docs/wiring-days-player.md is the table this follows), and the enemies' and
the game-over behaviours that the day start enables and re-arms, present but switched off.

`wire(roots, parts)` runs once the scene's roots are known (references are written as paths);
`parts` maps each placement part's name to its node, as `placement.build` returns them."""

from .core import add_component, behaviour
from . import templates as T
from . import wiring_capture as WC
from . import wiring_enemies as WE

from .tables import PLACEMENT_PARTS, SOUND_EFFECTS

AMBIENCES = ("BackgroundSound", "OutsideSound", "KloakSound", "VindSound")

# The knock-out notices (hud.NOTICES) of both enemies.
NOTICE_PREFIXES = ("MorglaGone", "KrumloGone")


class Tree:
    """Finds the scene's objects by path, and writes the paths of template instances' insides."""

    def __init__(self, roots):
        self.roots = roots

    def node(self, path):
        parts = path.split("/")
        level = [r for r in self.roots if r.name == parts[0]]
        if len(level) != 1:
            raise KeyError(f"the scene has {len(level)} roots named {parts[0]} (looking for {path})")
        n = level[0]
        for name in parts[1:]:
            found = [c for c in n.children if c.name == name]
            if len(found) != 1:
                raise KeyError(f"{n.path()} has {len(found)} children named {name} (looking for {path})")
            n = found[0]
        return n

    def path(self, path):
        """The path of an object, checked to exist."""
        return self.node(path).path()

    def inside(self, instance_path, inner):
        """The path of an object inside a template instance, checked against the template."""
        inst = self.node(instance_path)
        n = T.TEMPLATES[inst.template]
        for name in inner.split("/"):
            found = [c for c in n.children if c.name == name]
            if len(found) != 1:
                raise KeyError(f"template {inst.template} has no single {name} (looking for {inner})")
            n = found[0]
        return inst.path() + "/" + inner


def calls(target, component, method):
    return [{"target": target, "component": component, "method": method}]


def wire(roots, parts):
    t = Tree(roots)
    p = t.path
    wire_days(t, p, parts)
    wire_player(t, p)
    wire_sounds(t, p)
    wire_enemies(t)
    WC.wire(t)


# ---- Days ---------------------------------------------------------------------------------------

def wire_days(t, p, parts):
    cam = "Player/CameraShakeAnim/PlayerCam"
    day = behaviour(
        "startNewDay",
        fadeTextSpeed=1,   # the day-1 title fades in over a second; the sequences set 1 and 3 themselves
        blackScreenTexture=p("HUD/BlackScreen"),
        bloodscreenDay4=p("HUD/BloodScreenDay4"),
        bloodOnBed=p("House/Upper/PlayerBedroom/BloodOnBed"),
        **{f"day{k}": p(f"HUD/Day{k}Text/Day{k}") for k in range(1, 5)},
        day5LastDay=p("HUD/Day5LastDayText/Day5LastDay"),
        **{f"day{k}Text": p(f"HUD/Day{k}Text") for k in range(1, 5)},
        day5LastDayText=p("HUD/Day5LastDayText"),
        animationHolder=p("PlayerInBed/PlayerBedAnim"),
        playerInBed=p("PlayerInBed"),
        Player=p("Player"),
        playerCam=p(cam),
        clipPlaneHolder=p(cam + "/Main Camera"),
        joystick=p("HUD/JoystickParent"),
        joystickTexture=p("HUD/JoystickParent/JoystickTexture"),
        joystickRingTexture=p("HUD/JoystickParent"),
        crouchButton=p("HUD/CrouchButtonParent"),
        optionButton=p("HUD/OptionButton"),
        allBedButtons=p("HUD/AllBedButtons"),
        mittPrick=p("HUD/MittPrick"),
        Morgla=p("MorglaParent"),
        MorglaEye=p("MorglaParent/MorglaEyes"),
        MorglaEyeColor=t.inside("MorglaParent/MorglaAnim/MorglaFigure", "MorglaBone/Spine/Chest/Neck/Head/Eyes"),
        Krumlo=p("KrumloParent"),
        gameController=p("GameController"),
        soundHolder=p("Sounds/TitleSound"),
        soundHolder2=p("Sounds/BackgroundSound"),
        musicHolder=p("Sounds/GameMusic/MusicHolder"),
        musicHolderNightmare=p("Sounds/GameMusic/MusicHolderNightmare"),
        kliverUrBedLjud=p("Sounds/KliverUrBedLjud"),
        KnarrandeGolv=p("KnarrandeGolv"),
        KnarrandeGolvExtreme=p("KnarrandeGolvExtreme"),
        savedValue=p("SensitivityHolder"),
        Teddy="Teddy",
        TeddyPos=p("TeddyPos"),
        MorglaMessage=p("HUD/MorglaMessage"),
    )
    # The placement parts in the order the class declares them: each set's base parts, then its
    # security-key, Hard and Extreme parts.
    for rows in PLACEMENT_PARTS.values():
        for name, _ in rows:
            if name not in parts:
                raise KeyError(f"the placement has no part {name}")
            day[name] = parts[name].path()
    add_component(t.node("DayCounter"), day)

    add_component(t.node("House/Upper/Nursery/VaggaVolume"), behaviour(
        "teddyInVagga", ombrel=p("House/Upper/Nursery/Ombrel"), gameController=p("GameController"),
        morgla=p("MorglaParent"), MorglaStartPos=p("MorglaStartPos")))


# ---- Player -------------------------------------------------------------------------------------

def wire_player(t, p):
    head = "Player/CameraShakeAnim"
    cam = head + "/PlayerCam"
    eye = cam + "/Main Camera"
    stick = "HUD/JoystickParent"
    add_component(t.node("Player"), behaviour(
        "FPSControllerNEW",
        moveTouchPad=p(stick),
        rotateTouchPad=p("HUD/TurnPad"),   # never touched: looking is the look camera's
        cameraPivot=p(head),
        forwardSpeed=5, backwardSpeed=4, sidestepSpeed=5,   # the crouch button's standing speeds
        footstepScriptHolder=p(cam), headBobAnimHolder=p(cam),
        soundHolder=p("Player/SoundHolder"), FallsoundHolder=p("Player/FallSoundHolder"),
        morgla=p("MorglaParent"), checkGround=p("Player/CheckGround"),
        outsideSoundHolder=p("Sounds/OutsideSound"), backgroundSoundHolder=p("Sounds/BackgroundSound"),
        kloakSoundHolder=p("Sounds/KloakSound"), vindSoundHolder=p("Sounds/VindSound"),
        climbLadderSound=p("Player/ClimbSound")))

    # The movement stick drives the head bob and, through it, the footsteps.
    pad = t.node(stick).comp_of("Joystick")
    pad.update(whileHeld=calls(p(cam), "Footsteps", "walk"), onRelease=calls(p(cam), "Footsteps", "stopwalk"))
    add_component(t.node(cam), behaviour(
        "Footsteps",
        # The concrete steps also sound on the indoor floor, which is most of the house.
        footstepConcrete=[f"footstepGolv{i}" for i in range(1, 5)],
        footstepWater=[f"footstepWater{i}" for i in range(1, 5)],
        footstepGrus=[f"footstepGrus{i}" for i in range(1, 5)],
        footstepMatta=[f"footstepMatta{i}" for i in range(1, 5)],
        headBob=p(cam)))

    crouch = "HUD/CrouchButtonParent/PlayerHukarSigButton"
    add_component(t.node(crouch), behaviour(
        "playerCrawl", player=p("Player"), playerHead=p(head), soundHolder=p("Player/SoundHolder"),
        standTexture="standButton", crouchTexture="sprite-crouch", button=p(crouch), btn1=p(crouch)))

    add_component(t.node("Player/FallSoundHolder"), behaviour("playerFallingSound", fallWindSound="fallWindSound"))
    # The hole under the attic's loose boards: from the wind of the attic to the house's ambience.
    add_component(t.node("House/Attic/Attic/FallVolumeAttic"), behaviour(
        "stratFallTimer", player=p("Player"), Sound1=p("Sounds/VindSound"), Sound2=p("Sounds/BackgroundSound")))

    add_component(t.node(eye), behaviour(
        "CameraFollowExample", RotateJoystick=p("HUD/LookPad"), player=p("Player"), playerHead=p(head),
        playerActive=p(stick), senseHolder=p("SensitivityHolder")))
    # Each under-bed view looks around with its own look behaviour on its camera: the view turns,
    # the camera tilts, and it tilts whenever the view is shown.
    for holder in (n for r in t.roots for n in r.walk() if n.name.startswith("BedViewHolder")):
        k = holder.name[len("BedViewHolder"):]
        view = next(c for c in holder.children if c.name == f"BedView{k}")
        camera = next(c for c in view.children if c.comp_of("Camera"))
        add_component(camera, behaviour(
            "CameraFollowExample", RotateJoystick=p("HUD/LookPad"), player=view.path(), playerHead=camera.path(),
            playerActive=holder.path(), senseHolder=p("SensitivityHolder")))

    holder = t.node("SensitivityHolder")
    add_component(holder, behaviour("saveSensitivityData"))
    add_component(holder, behaviour("SaveSensitivityData"))
    add_component(t.node("HUD/OptionMenu/SensitivitySlider"), behaviour(
        "SensitivitySlider", savedValue=p("SensitivityHolder"),
        style={"texture": "white", "color": [0.3, 0.3, 0.3, 1]}, style1={"texture": "sprite-dot", "color": [1, 1, 1, 1]}))


# ---- Sounds -------------------------------------------------------------------------------------

def wire_sounds(t, p):
    add_component(t.node("Player/SoundHolder"), behaviour("soundEffects", **{name: name for name in SOUND_EFFECTS}))
    add_component(t.node("Sounds/TitleSound"), behaviour("SoundEffectsPlayerInBed", startText="startText"))
    for name in AMBIENCES:
        add_component(t.node(f"Sounds/{name}"), behaviour("backgroundSound"))
    add_component(t.node("Sounds/ClickSound"), behaviour("backgroundSound", knappLjud="buttonclick"))
    add_component(t.node("Sounds/MorglaHuntMusicHolder"), behaviour("fadeUpDownMorglaHunt"))
    add_component(t.node("Sounds/TeddyMusicHolder"), behaviour("fadeUpDownTeddyMusic"))
    for name in ("MusicHolder", "MusicHolderNightmare"):
        add_component(t.node(f"Sounds/GameMusic/{name}"), behaviour("stopMusik"))
    for name in ("EscapeMusic", "EscapeBoatMusic"):
        add_component(t.node(f"Sounds/{name}"), behaviour("PlayMusic"))
    notices = t.node("HUD/Notices")
    for n in notices.children:
        if n.name.startswith(NOTICE_PREFIXES):
            add_component(n, behaviour("MorglaGoneText", text=t.path(f"HUD/Notices/{n.name}/Picture")))


# ---- Enemies and the game over ------------------------------------------------------------------

def wire_enemies(t):
    WE.wire_enemies(t)
