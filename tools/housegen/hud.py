"""The screen controls of the game scene: sticks, buttons, the centre dot and ring, black screens,
day titles, name labels, hint texts and notices. Positions are reference pixels (1280 x 720)."""

from .core import Node, comp
from .items import ITEMS

# Anchor points: (anchorMin = anchorMax) and the matching pivot.
TL, TC, TR = (0, 0), (0.5, 0), (1, 0)
ML, MC, MR = (0, 0.5), (0.5, 0.5), (1, 0.5)
BL, BC, BR = (0, 1), (0.5, 1), (1, 1)
CLEAR = [1, 1, 1, 0]


def rect(anchor, pos, size):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5], position=list(pos), size=list(size))


def fill():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0])


def image(sprite=None, color=(1, 1, 1, 1), **kw):
    extra = {"sprite": sprite} if sprite else {}
    return comp("UiImage", color=list(color), **extra, **kw)


def text(words, size=28, color=(0.92, 0.9, 0.85, 1), align="MiddleCenter"):
    return comp("Text", text=words, fontSize=size, color=list(color), alignment=align)


def button(name, anchor, pos, size, sprite, label=None, active=True, color=(1, 1, 1, 0.85)):
    b = Node(name, active=active, comps=[rect(anchor, pos, size), image(sprite, color), comp("Button")])
    if label:
        b.add(Node("Label", comps=[comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 0], position=[0, 4], size=[0, 30]),
                                   text(label, 20)]))
    return b


def label(name, words, anchor, pos, size=(900, 60), font=30, active=False, color=(0.95, 0.92, 0.85, 1)):
    return Node(name, active=active, comps=[rect(anchor, pos, size), text(words, font, color)])


# The hint texts (hidden again by the carried item's timer) and their wording.
HINTS = [
    ("NeedShotgunText", "You need the shotgun to load shells."),
    ("shotgunLoadedText", "The shotgun is already loaded."),
    ("TaserGunLoadedText", "The taser is already loaded."),
    ("NeedBoatKeyText", "You need the boat key."),
    ("NeedCuttingPliersText", "You need cutting pliers."),
    ("NeedCrowbarText", "You need a crowbar."),
    ("NeedPadlockKeyText", "You need the padlock key."),
    ("NeedGasolineText", "You need the gas can."),
    ("NeedDoorHandleText", "The door has no handle."),
    ("NeedHandWheelText", "A hand wheel would fit here."),
    ("NeedSafeKeyText", "The safe is locked."),
    ("NeedSparkPlugText", "The engine has no spark plug."),
    ("CantopenDoorYetText", "The door will not open yet."),
    ("NeedboatRattText", "The boat has no steering wheel."),
    ("NeedtaserGunText", "You need the taser to load a dart."),
    ("CantStartTheBoatYetText", "The boat will not start yet."),
    ("NeedweaponKeyText", "The weapon locker is locked."),
    ("NeedsecurityKeyText", "You need the security key."),
    ("NeedwrenchText", "You need a wrench."),
    ("NeedspecialKeyText", "You need the special key."),
    ("CantDoThatYetText", "Something is blocking it."),
    ("CanNotStartCarText", "The car will not start."),
    ("NeedCarKeyText", "You need the car key."),
    ("ShouldOpenDoorFirstText", "The garage door is shut."),
    ("SprayEmptyText", "The pepper spray is empty."),
]

# The knock-out notices, one per mode and weapon, for each enemy.
NOTICES = [("NormalText1", "30"), ("EasyText1", "90"), ("HardText1", "a moment"), ("ExtremeText1", "a moment"),
           ("NormalShotText", "60"), ("EasyShotText", "120"), ("HardShotText", "30"), ("ExtremeShotText", "15")]


def notice(name, who, seconds):
    """A notice: the holder stays active (its behaviour runs there), the picture and words it shows
    and hides are one child, "Picture", hidden at the start."""
    n = Node(name, comps=[rect(TC, (0, 200), (640, 90))])
    pic = n.add(Node("Picture", active=False, comps=[fill(), image(None, (0.08, 0.02, 0.02, 0.75))]))
    when = f"{seconds} seconds" if seconds.isdigit() else seconds
    pic.add(Node("Words", comps=[fill(), text(f"{who} is down. Back in {when}.", 28, (0.95, 0.85, 0.8, 1))]))
    return n


def title(k, texture):
    holder = Node(f"Day{k}Text" if k != 5 else "Day5LastDayText", comps=[fill()])
    holder.add(Node(f"Day{k}" if k != 5 else "Day5LastDay", comps=[rect(MC, (0, -60), (900, 300)), image(texture, CLEAR)]))
    return holder


def hud():
    h = Node("HUD", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=1, sortOrder=0)])
    # The look area: the right half of the screen (under the buttons, which come after it).
    h.add(Node("LookPad", comps=[comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                                 comp("Joystick", kind="Pad", padSpeed=1500)]))
    # A turning pad nobody touches: the movement takes its turning from it (and so turns by the look pad only).
    h.add(Node("TurnPad", comps=[rect(TL, (1, 1), (1, 1)), comp("Joystick", kind="Pad", interactable=False)]))
    # The movement stick, lower left; it and its images fade in when the player wakes up.
    stick = h.add(Node("JoystickParent", active=False, comps=[rect(BL, (190, -190), (280, 280)), image("sprite-ring", CLEAR),
                                                             comp("Joystick", kind="Stick", knob="HUD/JoystickParent/JoystickTexture")]))
    stick.add(Node("JoystickTexture", comps=[rect(MC, (0, 0), (120, 120)), image("sprite-dot", CLEAR)]))
    # The centre of the view: a dot, and the ring shown while something usable is in sight.
    h.add(Node("MittPrick", active=False, comps=[rect(MC, (0, 0), (10, 10)), image("sprite-dot", (1, 1, 1, 0.7))]))
    h.add(Node("MittenRing", active=False, comps=[rect(MC, (0, 0), (64, 64)), image("sprite-ring", (1, 1, 1, 0.8))]))
    # The buttons, lower right; the action buttons are one group the escapes hide at once.
    acts = h.add(Node("Buttons"))
    acts.add(button("HandButton", BR, (-120, -150), (150, 150), "sprite-hand", active=False))
    acts.add(button("SpinnButton", BR, (-120, -150), (150, 150), "sprite-arrow", "TURN", active=False))
    acts.add(button("DoorButton", BR, (-300, -150), (130, 130), "sprite-door", active=False))
    crouch = h.add(Node("CrouchButtonParent", active=False))
    crouch.add(button("PlayerHukarSigButton", BR, (-120, -330), (120, 120), "standButton"))   # the player stands
    acts.add(button("ClimbButton", BR, (-120, -330), (120, 120), "sprite-arrow", "CLIMB", active=False))
    drop = acts.add(Node("DropButtonHolder"))
    drop.add(button("DropButton", BR, (-300, -330), (110, 110), "sprite-arrow", "DROP", active=False))
    gun = acts.add(Node("ShootButtonHolder"))
    gun.add(button("ShootButton", BR, (-480, -150), (130, 130), "sprite-ring", "FIRE", active=False))
    taser = acts.add(Node("ShootStunButtonHolder"))
    taser.add(button("ShootTaserButton", BR, (-480, -150), (130, 130), "sprite-ring", "FIRE", active=False))
    spray = acts.add(Node("SprayButtonHolder"))
    spray.add(button("SprayButton", BR, (-480, -330), (100, 100), "sprite-square", "SPRAY", active=False))
    beds = h.add(Node("AllBedButtons", active=False))
    for k in range(1, 5):
        beds.add(button(f"BedButton{k}", BR, (-300, -510), (120, 120), "sprite-square", "HIDE", active=False))
    h.add(button("CoffinButton", BR, (-300, -510), (120, 120), "sprite-square", "HIDE", active=False))
    h.add(button("CoffinButtonBackyard", BR, (-300, -510), (120, 120), "sprite-square", "HIDE", active=False))
    acts.add(button("StartBoatButton", BR, (-120, -510), (120, 120), "sprite-arrow", "START", active=False))
    acts.add(button("FuelButton", BR, (-120, -510), (120, 120), "sprite-square", "FILL", active=False))
    meter = acts.add(Node("FuelMeter", active=False, comps=[rect(BC, (0, -120), (400, 30)), image(None, (0, 0, 0, 0.6))]))
    meter.add(Node("FuelBar", comps=[fill(), image(None, (0.9, 0.6, 0.1, 1), fillMethod="Horizontal", fillAmount=0)]))
    acts.add(button("WinchButton", BR, (-120, -510), (120, 120), "sprite-arrow", "TURN", active=False))
    # The bear-trap controls stand in holders that the capture hides and the day end shows again;
    # the button and the bar themselves show only while a trap holds the player.
    trap = acts.add(Node("TrapButtonHolder"))
    trap.add(button("RemoveTrapButton", BR, (-300, -510), (120, 120), "sprite-hand", "FREE", active=False))
    bars = h.add(Node("TrapBarHolder"))
    bar = bars.add(Node("TrapBar", active=False, comps=[rect(BC, (0, -170), (400, 30)), image(None, (0, 0, 0, 0.6))]))
    bar.add(Node("RemoveBar", comps=[fill(), image(None, (0.8, 0.1, 0.1, 1), fillMethod="Horizontal", fillAmount=0)]))
    car = h.add(Node("CarControls"))
    car.add(button("CarInsideButton", BR, (-300, -510), (120, 120), "sprite-square", "CAR", active=False))
    car.add(button("CarStartButton", BR, (-120, -510), (120, 120), "sprite-arrow", "START", active=False))
    car.add(button("CarForwardButton", BR, (-120, -330), (120, 120), "sprite-arrow", "FORWARD", active=False))
    car.add(button("CarReverseButton", BR, (-300, -330), (120, 120), "sprite-arrow", "BACK", active=False))
    h.add(Node("AmmoPicture", active=False, comps=[rect(TR, (-90, 90), (120, 60)), image(None, CLEAR)]))
    # Names of the items in sight, and the hints.
    labels = h.add(Node("Labels"))
    for it in ITEMS:
        if it.label:
            labels.add(label(it.label, it.words, TC, (0, 110)))
    hints = h.add(Node("Hints"))
    for name, words in HINTS:
        hints.add(label(name, words, MC, (0, 150), font=28, color=(1, 0.85, 0.6, 1)))
    notes = h.add(Node("Notices"))
    for who, prefix in (("Morgla", "MorglaGone"), ("Krumlo", "KrumloGone")):
        for suffix, secs in NOTICES:
            notes.add(notice(prefix + suffix, who, secs))
    h.add(label("MorglaMessage", "Practice: nobody is home. Find the way out.", TC, (0, 180), font=30))
    # The pause button and the in-game options. The menu is laid out around the look-sensitivity
    # slider, which draws itself at a fixed place just under the middle of the screen (see
    # SensitivitySlider): big buttons and labels above and below it, read and hit as well with a
    # finger as with the mouse; Escape and the gamepad's Start close it too.
    pause = h.add(button("OptionButton", TR, (-70, 70), (90, 90), "sprite-square", active=False, color=(1, 1, 1, 0.6)))
    pause.add(Node("Words", comps=[fill(), text("II", 40, (0.1, 0.1, 0.1, 1))]))
    menu = h.add(Node("OptionMenu", active=False, comps=[fill(), image(None, (0, 0, 0, 0.72), raycastTarget=True)]))
    menu.add(label("Title", "PAUSED", TC, (0, 80), font=52, active=True))
    for name, words, y in (("ResumeButton", "RESUME", -190), ("BackToMenuButton", "MAIN MENU", 270)):
        b = menu.add(button(name, MC, (0, y), (380, 86), None, None, color=(0.25, 0.22, 0.2, 1)))
        b.add(Node("Words", comps=[fill(), text(words, 32)]))
    music = menu.add(Node("MusicToggle", comps=[rect(MC, (-70, -95), (56, 56)), comp("Toggle", isOn=True)]))
    music.add(Node("Words", comps=[comp("RectTransform", anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[0, 0.5], position=[20, 0],
                                        size=[200, 56]), text("MUSIC", 30, align="MiddleLeft")]))
    menu.add(label("SensitivityLabel", "LOOK SPEED", MC, (0, -22), (600, 40), font=26, active=True))
    menu.add(Node("SensitivitySlider"))
    menu.add(label("KeyLookSpeedLabel", "KEYS AND GAMEPAD TURN SPEED", MC, (0, 86), (600, 40), font=22, active=True))
    menu.add(Node("KeyLookSpeedSlider"))
    menu.add(label("PauseHint", "Esc or Start: resume", BC, (0, -36), (600, 40), font=20, active=True,
                   color=(0.7, 0.68, 0.64, 1)))
    # Full-screen covers: blood, ice, the black screens and the day titles over them.
    for name, colour, active in (("BloodScreenDay4", (0.5, 0.0, 0.0, 0.35), False), ("BloodScreen", (0.6, 0.0, 0.0, 0.6), False),
                                 ("BloodScreenHit", (0.6, 0.0, 0.0, 0.6), False), ("BloodScreenBiten", (0.55, 0.05, 0.0, 0.6), False),
                                 ("FreezeScreen", (0.75, 0.88, 1.0, 0.0), True)):
        h.add(Node(name, active=active, comps=[fill(), image(None, colour)]))
    h.add(Node("BlackScreen", comps=[fill(), image(None, (0, 0, 0, 1))]))
    h.add(Node("BlackScreenMonsterEat", active=False, comps=[fill(), image(None, (0, 0, 0, 1))]))
    for k, tex in enumerate(("dayTitle1", "dayTitle2", "dayTitle3", "dayTitle4", "dayTitleLast"), start=1):
        h.add(title(k, tex))
    h.add(label("GameOverText", "GAME OVER", MC, (0, 0), (900, 140), font=72, color=(0.75, 0.05, 0.05, 1)))
    h.add(label("TheEndText", "THE END", MC, (0, 0), (900, 140), font=72, color=(0.9, 0.88, 0.8, 1)))
    # The cover on the way back to the main menu, over everything else.
    leave = h.add(Node("MenuBlackScreen", active=False, comps=[fill(), image(None, (0, 0, 0, 1), raycastTarget=True)]))
    leave.add(label("Words", "Loading the main menu...", BR, (-260, -50), (480, 50), font=26, active=True,
                    color=(0.75, 0.72, 0.66, 1)))
    return h
