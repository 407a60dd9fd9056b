"""The pause and the in-game options on the objects of the house: the pause button, the option
menu's buttons, music switch and sliders, and the way back to the main menu on "GameController";
with them the graphics quality applied at the start and the chained box's lid.

`wire(b)` runs once the build's roots are put together (references are written as paths)."""

from .core import add_component, behaviour
from .tables import PLAYER_OPTIONS
from .wiring_days import Tree

# How the second page's sliders look (as the first page's).
SLIDER_LOOK = dict(style={"texture": "white", "color": [0.3, 0.3, 0.3, 1]}, style1={"texture": "sprite-dot", "color": [1, 1, 1, 1]})

# What the pause hides and the resume shows, as both behaviours name them.
PLAY_CONTROLS = dict(optionButton="HUD/OptionButton", joystick="HUD/JoystickParent", crouchButton="HUD/CrouchButtonParent",
                     bedButtons="HUD/AllBedButtons", carControls="HUD/CarControls")


def wire(b):
    t = Tree(b)
    p = t.path
    shared = dict(optionMenu=p("HUD/OptionMenu"), soundHolder=p("Sounds/ClickSound"),
                  **{k: p(v) for k, v in PLAY_CONTROLS.items()})
    add_component(t.node("HUD/OptionButton"), behaviour("clickOptionButtonIG", **shared))
    add_component(t.node("HUD/OptionMenu/ResumeButton"), behaviour(
        "closeOptionMenuIG", **shared, savedValue=p("SensitivityHolder")))
    add_component(t.node("HUD/OptionMenu/BackToMenuButton"), behaviour(
        "BackToMenu", savedValue=p("SensitivityHolder"), soundHolder=p("Sounds/ClickSound"), gameController=p("GameController")))
    add_component(t.node("HUD/OptionMenu/MusicToggle"), behaviour("musicOnOffInGame", musicHolder=p("Sounds/GameMusic")))
    add_component(t.node("HUD/OptionMenu/KeyLookSpeedSlider"), behaviour("KeyLookSpeedSlider", **SLIDER_LOOK))
    # The second page of options: the player's own, put into effect by GameController.
    add_component(t.node("HUD/OptionMenu/MoreOptionsButton"), behaviour(
        "openOptionPage", showPage=p("HUD/PlayerOptionsPage"), hidePage=p("HUD/OptionMenu")))
    add_component(t.node("HUD/PlayerOptionsPage/BackButton"), behaviour(
        "openOptionPage", showPage=p("HUD/OptionMenu"), hidePage=p("HUD/PlayerOptionsPage")))
    for name, is_toggle, *_ in PLAYER_OPTIONS:
        if is_toggle:
            node = f"HUD/PlayerOptionsPage/{name}Toggle"
            add_component(t.node(node), behaviour("PlayerOptionToggle", option=name, m_Toggle=p(node)))
        else:
            add_component(t.node(f"HUD/PlayerOptionsPage/{name}Slider"), behaviour("PlayerOptionSlider", option=name, **SLIDER_LOOK))
    add_component(t.node("GameController"), behaviour(
        "applyPlayerOptions", playerView=p("Player/CameraShakeAnim/PlayerCam/Main Camera"), headBob=p("Player/CameraShakeAnim/PlayerCam")))
    add_component(t.node("HUD/Captions"), behaviour("Captions"))
    add_component(t.node("HUD/PlayerOptionsPage/ControlsButton"), behaviour(
        "openOptionPage", showPage=p("HUD/ControlsPage"), hidePage=p("HUD/PlayerOptionsPage")))
    add_component(t.node("HUD/ControlsPage/BackButton"), behaviour(
        "openOptionPage", showPage=p("HUD/PlayerOptionsPage"), hidePage=p("HUD/ControlsPage")))
    add_component(t.node("HUD/ControlsPage"), behaviour("ControlsScreen", message=p("HUD/ControlsPage/Message")))
    # A gamepad works each page's controls without a pointer.
    # B goes back: out of the pause menu, or to the page before.
    for page, back in (("HUD/OptionMenu", "ResumeButton"), ("HUD/PlayerOptionsPage", "BackButton"),
                       ("HUD/ControlsPage", "BackButton")):
        add_component(t.node(page), behaviour("padMenuFocus", backButton=p(f"{page}/{back}")))
    # The chained box's lid opens once the fallen box lies still.
    add_component(t.node("House/Attic/Attic/BoxLockVind/BoxLid"), behaviour("boxLockVindLid", box=p("House/Attic/Attic/BoxLockVind")))
    # The stored graphics quality is applied when the house starts.
    add_component(t.node("GameController"), behaviour("setGameQuality"))
    add_component(t.node("GameController"), behaviour(
        "FetchAds", blackScreen=p("HUD/MenuBlackScreen"), optionMenu=p("HUD/OptionMenu"), morgla=p("MorglaParent"),
        krumlo=p("KrumloParent")))
