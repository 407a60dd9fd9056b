"""The capture, the day end and the game over on the objects of the house: `playerCaught` on
the player, the two day ends, the game-over sequences and the torture device on the game
controller, the door reset on the day object and the furniture reset on its holder.

`wire(t)` runs with the other wirings once the scene's roots are known (`t` is a
`wiring_days.Tree`)."""

from .core import add_component, behaviour
from .fixtures import RESET_PIECES

HEAD = "Player/CameraShakeAnim"
CAM = HEAD + "/PlayerCam"
EYE = CAM + "/Main Camera"

# The door objects the day reset closes, by the field family that holds them and the leaf
# template each family is made of; every instance of the template in the house, in scene order.
DOOR_FAMILIES = (("door", "RoomDoor"), ("loda", "Drawer"), ("garderob", "WardrobeDoor"),
                 ("cabinetDoor", "CabinetDoor"), ("wardrobe", "LockerDoor"), ("kitchenDoor", "KitchenDoor"))


def named(t, name):
    """The path of the one object of the scene with this name."""
    found = [n for r in t.roots for n in r.walk() if n.name == name]
    if len(found) != 1:
        raise KeyError(f"the scene has {len(found)} objects named {name}")
    return found[0].path()


def wire(t):
    p = t.path
    add_component(t.node("Player"), behaviour(
        "playerCaught",
        morgla=p("MorglaParent"), krumlo=p("KrumloParent"),
        morglaEye=p("MorglaParent/MorglaEyes"), krumloEye=p("KrumloParent/SleepingkrumloEye/KrumloEyes"),
        playerEye=p(CAM), speed=10,
        joystick=p("HUD/JoystickParent"), swipe=p("HUD/LookPad"), duckaKnapp=p("HUD/CrouchButtonParent"),
        playerHukaKnapp=p("HUD/CrouchButtonParent/PlayerHukarSigButton"), optionButton=p("HUD/OptionButton"),
        footstepScriptHolder=p(CAM), player=p("Player"), dooropener=p(EYE + "/DoorHolder"),
        seeHolder=p(EYE + "/HandHolder"), removeBar=p("HUD/TrapBarHolder/TrapBar/RemoveBar"),
        trapButton=p("HUD/Buttons/TrapButtonHolder"), trapBar=p("HUD/TrapBarHolder"), MainCam=p(CAM),
        soundHolder=p("Player/SoundHolder"), gameController=p("GameController"),
        **{f"bedButton{k}": p(f"HUD/AllBedButtons/BedButton{k}") for k in range(1, 4)},
        startBoatButton=p("HUD/Buttons/StartBoatButton"), blackScreenMonsterEat=p("HUD/BlackScreenMonsterEat"),
        headAnim=p(HEAD), pianoSound=named(t, "PianoSound"), diskSound=named(t, "DiskSound"),
        snarkSound=named(t, "SnarkSound"), stegeController=p("Player/StegeController")))

    gc = t.node("GameController")
    shared = dict(
        gameController=p("GameController"), blackScreenTexture=p("HUD/BlackScreen"), daysCountHolder=p("DayCounter"),
        playerBedAnim=p("PlayerInBed/PlayerBedAnim"), playerInBedCam=p("PlayerInBed"),
        Morgla=p("MorglaParent"), Krumlo=p("KrumloParent"), Player=p("Player"), PlayerStartPos=p("PlayerStartPos"),
        MorglaStartPos=p("MorglaStartPos"), KrumloStartPos=p("KrumloStartPos"), playerCam=p(CAM),
        joystick=p("HUD/JoystickParent"), joystickTexture=p("HUD/JoystickParent/JoystickTexture"),
        joystickRingTexture=p("HUD/JoystickParent"), crouchButton=p("HUD/CrouchButtonParent"),
        optionButton=p("HUD/OptionButton"), mittPrick=p("HUD/MittPrick"), furnitureHolder=p("GameController"),
        DoorHolder=p(EYE + "/DoorHolder"), PickUpHolder=p(EYE + "/HandHolder"),
        **{f"bedButton{k}": p(f"HUD/AllBedButtons/BedButton{k}") for k in range(1, 4)},
        dropButtonHolder=p("HUD/Buttons/DropButtonHolder"), shootButtonHolder=p("HUD/Buttons/ShootButtonHolder"),
        shootStunButtonHolder=p("HUD/Buttons/ShootStunButtonHolder"), morglaHuntMusicHolder=p("Sounds/MorglaHuntMusicHolder"))
    add_component(gc, behaviour(
        "endDay", **shared, blackScreenMonsterEat=p("HUD/BlackScreenMonsterEat"), playerHead=p(HEAD),
        swipe=p("HUD/LookPad"), trapButton=p("HUD/Buttons/TrapButtonHolder"), trapBar=p("HUD/TrapBarHolder"),
        trapButtonUI=p("HUD/Buttons/TrapButtonHolder/RemoveTrapButton"),
        backgroundSound=p("Sounds/BackgroundSound"), outsideSound=p("Sounds/OutsideSound"),
        kloakSound=p("Sounds/KloakSound"), vindSound=p("Sounds/VindSound"),
        MorglaEyeLock=p("MorglaParent/MorglaEyeLock"), MorglaBlindSensor=p("MorglaParent/MorglaBlindSensor"),
        KrumloEyes=p("KrumloParent/SleepingkrumloEye/KrumloEyes"), krumloVisible=p("KrumloParent/KrumloAnim"),
        monster=named(t, "Monster"), monsterSound=named(t, "MonsterSound"), monstertrigger=named(t, "MonsterTrigger"),
        playerMonsterAnim=p(HEAD), stegeController=p("Player/StegeController")))

    beds = {}
    for n in (n for r in t.roots for n in r.walk() if n.name.startswith("BedViewHolder")):
        k = n.name[len("BedViewHolder"):]
        beds[f"bedCam{k}Holder"] = n.path()
        beds[f"bedCam{k}"] = next(c for c in n.children if c.name == f"BedView{k}").path()
    add_component(gc, behaviour(
        "playerCaughtUnderBed", **shared, allBedButtons=p("HUD/AllBedButtons"), **beds,
        bedButton4=p("HUD/AllBedButtons/BedButton4"), dropButton=p("HUD/Buttons/DropButtonHolder/DropButton"),
        soundHolder2=p("Sounds/BackgroundSound")))

    add_component(gc, behaviour(
        "playerDead", blackScreenTexture=p("HUD/BlackScreen"), morgla=p("MorglaParent"), krumlo=p("KrumloParent"),
        gameController=p("GameController"), gameOverText=p("HUD/GameOverText"),
        GameOverScene1=named(t, "GameOverScene1"), GameOverScene2=named(t, "GameOverScene2"),
        musicHolder=p("Sounds/GameMusic"), morglaLaughSound=p("Sounds/MorglaLaughSound"), playerInBed=p("PlayerInBed"),
        pianoSound=named(t, "PianoSound"), diskSound=named(t, "DiskSound"), snarkSound=named(t, "SnarkSound"),
        monster=named(t, "Monster"), monsterPos=named(t, "MonsterPos"), monsterAnim=named(t, "Monster"),
        monsterAttackSound=p("Sounds/MonsterAttackSound"), krumloLaugh=p("Sounds/KrumloLaugh"),
        backgroundSoundHolder=p("Sounds/BackgroundSound"), kloakSoundHolder=p("Sounds/KloakSound")))

    device = named(t, "IronMaiden")
    add_component(gc, behaviour(
        "tortyrtub", Hdoor=t.path(device + "/TortyrDoorHHinge/TortyrDoorH"),
        Vdoor=t.path(device + "/TortyrDoorVHinge/TortyrDoorV"), tortyrSpak=named(t, "TortyrSpak"),
        tortyrSpakCollider=named(t, "TortyrSpakCollider")))

    doors = {}
    for family, tpl in DOOR_FAMILIES:
        leaves = [n.path() for r in t.roots for n in r.walk() if n.template == tpl]
        for k, path in enumerate(leaves, start=1):
            doors[f"{family}{k}"] = path
    add_component(t.node("DayCounter"), behaviour("resetDay", **doors))

    pieces = {}
    for name in RESET_PIECES:
        pieces[name] = name
        pieces[name + "Pos"] = named(t, name + "Pos")
    # On the game controller: the day end and Morgla's tidying after a noise both start its clean-up.
    add_component(t.node("GameController"), behaviour("furnitureControlls", **pieces))
