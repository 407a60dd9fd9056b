"""The pause and the in-game options on the objects of the house: the pause button, the option
menu's buttons, music switch and sliders, and the way back to the main menu on "GameController";
with them the graphics quality applied at the start and the chained box's lid.

`wire(roots)` runs once the scene's roots are put together (references are written as paths)."""

from .core import add_component, behaviour
from .wiring_days import Tree

# What the pause hides and the resume shows, as both behaviours name them.
PLAY_CONTROLS = dict(optionButton="HUD/OptionButton", joystick="HUD/JoystickParent", crouchButton="HUD/CrouchButtonParent",
                     bedButtons="HUD/AllBedButtons", carControls="HUD/CarControls")


def wire(roots):
    t = Tree(roots)
    p = t.path
    shared = dict(optionMenu=p("HUD/OptionMenu"), soundHolder=p("Sounds/ClickSound"),
                  **{k: p(v) for k, v in PLAY_CONTROLS.items()})
    add_component(t.node("HUD/OptionButton"), behaviour("clickOptionButtonIG", **shared))
    add_component(t.node("HUD/OptionMenu/ResumeButton"), behaviour(
        "closeOptionMenuIG", **shared, savedValue=p("SensitivityHolder")))
    add_component(t.node("HUD/OptionMenu/BackToMenuButton"), behaviour(
        "BackToMenu", savedValue=p("SensitivityHolder"), soundHolder=p("Sounds/ClickSound"), gameController=p("GameController")))
    add_component(t.node("HUD/OptionMenu/MusicToggle"), behaviour("musicOnOffInGame", musicHolder=p("Sounds/GameMusic")))
    add_component(t.node("HUD/OptionMenu/KeyLookSpeedSlider"), behaviour(
        "KeyLookSpeedSlider", style={"texture": "white", "color": [0.3, 0.3, 0.3, 1]},
        style1={"texture": "sprite-dot", "color": [1, 1, 1, 1]}))
    # The chained box's lid opens once the fallen box lies still.
    add_component(t.node("House/Attic/Attic/BoxLockVind/BoxLid"), behaviour("boxLockVindLid", box=p("House/Attic/Attic/BoxLockVind")))
    # The stored graphics quality is applied when the house starts.
    add_component(t.node("GameController"), behaviour("setGameQuality"))
    add_component(t.node("GameController"), behaviour(
        "FetchAds", blackScreen=p("HUD/MenuBlackScreen"), optionMenu=p("HUD/OptionMenu"), morgla=p("MorglaParent"),
        krumlo=p("KrumloParent")))
