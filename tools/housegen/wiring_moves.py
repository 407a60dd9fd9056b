"""The player's ways between places besides walking, on the objects of the house: the ladder to
the attic with its controller on the player and its volumes, the crawl hole and the ventilation
duct, the window jump, the volumes that swap the indoor and outdoor ambience, and the well's
winch.

`wire(t)` runs with the other wirings once the scene's roots are known (`t` is a
`wiring_days.Tree`)."""

from .core import add_component, behaviour
from .wiring_capture import named
from .wiring_days import calls

STEGE = "Player/StegeController"
CLIMB_BUTTON = "HUD/Buttons/ClimbButton"
CROUCH = "HUD/CrouchButtonParent"

# Seconds per metre: the climb rises 1 / CLIMBING m/s, the walk-off at the top 1 / WALK_OFF.
CLIMBING = 0.6
WALK_OFF = 0.5


EYE = "Player/CameraShakeAnim/PlayerCam/Main Camera"
DOOR_RAY = EYE + "/DoorHolder"
INDOOR, OUTDOOR = "Sounds/BackgroundSound", "Sounds/OutsideSound"


def wire(t):
    p = t.path
    ladder(t, p)
    window(t, p)
    crawling(t, p)
    ambience(t, p)
    winch(t, p)


def ladder(t, p):
    add_component(t.node(STEGE), behaviour(
        "PlayerclimbLadder", chController=p("Player"), climbingSpeed=CLIMBING, walkOffLadderSpeed=WALK_OFF,
        eyeToLadder=p("Player/LadderEye"), climbButton=p(CLIMB_BUTTON), crouchButton=p(CROUCH),
        climbSound=p("Player/ClimbSound"), player=p("Player")))
    t.node(CLIMB_BUTTON).comp_of("Button").update(onClick=calls(p(STEGE), "PlayerclimbLadder", "climbButtonPressed"))
    down = named(t, "LadderClimbDown")
    for name in ("LadderClimb", "LadderClimbDown"):
        add_component(t.node(named(t, name)), behaviour("climbLadder", player=p(STEGE)))
    add_component(t.node(named(t, "LadderTop")), behaviour("UpFromLadder", player=p(STEGE)))
    add_component(t.node(named(t, "LadderDown")), behaviour("DownFromLadder", player=p(STEGE), ladderTrigger1=down))
    add_component(t.node(named(t, "LadderLeave")), behaviour("LeaveLadder", player=p(STEGE), ladderTrigger1=down))


def window(t, p):
    # `SoundOut` is the ambience that goes as the player goes out (the indoor one), `SoundIn` the
    # one that comes; the balcony's volumes take the same pair.
    add_component(t.node(named(t, "WindowController")), behaviour(
        "PlayerWindowController", player=p("Player"), morgla=p("MorglaParent"), krumlo=p("KrumloParent"),
        window=named(t, "Window"), camIndoor=named(t, "CamIndoor"), camOutdoor=named(t, "CamOutdoor"),
        PlayerOutPos=named(t, "PlayerOutPos"), PlayerInPos=named(t, "PlayerInPos"),
        # the door ray hides the crouch button itself as it calls the jump
        crouchButton=p(CROUCH + "/PlayerHukarSigButton"), SoundOut=p(INDOOR), SoundIn=p(OUTDOOR)))
    for name in ("CanJumpOut", "CanJumpIn"):
        add_component(t.node(named(t, name)), behaviour(name, player=p(DOOR_RAY)))


def crawling(t, p):
    hidden = dict(morgla=p("MorglaParent"), morglaEyes=p("MorglaParent/MorglaEyes"), crouchButton=p(CROUCH))
    add_component(t.node(named(t, "CrawlHole")), behaviour("crawlHoleTrigger", **hidden))
    add_component(t.node(named(t, "CrawlVentilTrumma")), behaviour("crawlVentilTrumma", **hidden))


def ambience(t, p):
    for name, cls in (("TriggerBalkongIn", "triggerBalkongIn"), ("TriggerBalkongOut", "triggerBalkongOut")):
        add_component(t.node(named(t, name)), behaviour(cls, SoundOut=p(INDOOR), SoundIn=p(OUTDOOR)))
    # Who falls out of the world stands again in the hall, where the house's ambience plays.
    add_component(t.node("Player"), behaviour(
        "playerResetFloor", player=p("Player"), playerResetPos=named(t, "PlayerResetPos"), Sound1=p(OUTDOOR), Sound2=p(INDOOR)))


def winch(t, p):
    holder, sound, button = named(t, "VevaHolder"), named(t, "VevLjud"), p("HUD/Buttons/WinchButton")
    well = holder.rsplit("/", 1)[0]
    add_component(t.node(holder), behaviour(
        "playerVevar", layerMask=256, brunnsVevButton=button, doorRay=p(DOOR_RAY), rope=p(well + "/Rope"),
        winch=p(well + "/Winch"), vevInPlace=True, brunnsLjud=sound))
    add_component(t.node(button), behaviour("vevaBrunnsVev", brunnsVevScriptHolder=holder, brunnsLjud=sound))
    add_component(t.node(sound), behaviour("vevarBrunnLjud", audioSource=sound, vevLjud="vevLjud"))
    add_component(t.node(named(t, "StopRopeTrigger")), behaviour(
        "stopRopeTrigger", vevaHolder=holder, vev=p(well + "/BrunnsVev"), vevButton=button, brunnsLjud=sound))
