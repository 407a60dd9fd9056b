"""The two enemies' behaviours on the objects of the house: their patrol and chase, their eyes,
the volumes that count as sight, their footsteps and voices (docs/enemies.md tells the whole)."""

from .core import add_component, behaviour

# What each enemy is set to in the house (values the rules leave to the scene).
WALK_SPEED = {"Morgla": 1.6, "Krumlo": 1.4}        # m/s while patrolling
WALK_ANIM_SPEED = {"Morgla": 1.0, "Krumlo": 1.0}   # the walk clip's rate while patrolling
TURN_SPEED = 3.0                                   # radians per second of the facing turns
ATTACK_DISTANCE = 2.6                              # from the eye to the player's eye
BED_VIEWS = ("BedCam1", "BedCam2", "BedCam3", "BedCam3_2")
BED_ROOMS = ("House/Upper/PlayerBedroom", "House/Upper/Bedroom2", "House/Upper/Bedroom3", "House/Upper/Bedroom3")
NOTICES = ("NormalText1", "EasyText1", "HardText1", "ExtremeText1", "NormalShotText", "EasyShotText", "HardShotText",
           "ExtremeShotText")
CROUCH = "HUD/CrouchButtonParent/PlayerHukarSigButton"


def bed_refs(t):
    p = t.path
    refs = {}
    for k, room in enumerate(BED_ROOMS, start=1):
        refs[f"bedtargetTemp{k}"] = p(f"{room}/bedtargetTemp{k}")
        refs[f"soundHolder{k}"] = p(f"{room}/BedSound{k}")
        view = next(n for n in t.node(room).walk() if n.name == BED_VIEWS[k - 1])
        refs[f"bedCam{k}"] = view.path()
    return refs


def common(t, who):
    p = t.path
    root = f"{who}Parent"
    refs = dict(bed_refs(t))
    refs.update(
        walkSpeed=WALK_SPEED[who], walkAnimSpeed=WALK_ANIM_SPEED[who], speed=TURN_SPEED, attackDistance=ATTACK_DISTANCE,
        animationHolder=p(f"{root}/{who}Anim"), allBedButtons=p("HUD/AllBedButtons"), gameController=p("GameController"),
        doorRay=p(f"{root}/{who}DoorRay"), checkGround=p(f"{root}/{who}CheckGround"),
        playerHukaKnapp=p(CROUCH), playerHukaKnappParent=p("HUD/CrouchButtonParent"), optionButton=p("HUD/OptionButton"),
        playerSounds=p("Player/SoundHolder"), morglaSounds=p(f"{root}/{who}Sounds"),
        MorglaHuntMusicHolder=p("Sounds/MorglaHuntMusicHolder"),
        **{f"morglaGone{n}": p(f"HUD/Notices/{who}Gone{n}") for n in NOTICES})
    return refs


def wire_enemies(t):
    p = t.path
    # Morgla: enabled by the day start.
    m = common(t, "Morgla")
    m.update(morglaEye=p("MorglaParent/MorglaEyes"), morglaLock=p("MorglaParent/MorglaEyeLock"),
             krumlo=p("KrumloParent"), playerCaughtLastTime=True,
             bearTrap="BearTrap", bearTrapSP=p("MorglaParent/BearTrapSP"),
             morglaEyeColor=t.inside("MorglaParent/MorglaAnim/MorglaFigure", "MorglaBone/Spine/Chest/Neck/Head/Eyes"),
             teddyMusicHolder=p("Sounds/TeddyMusicHolder"), diskSteam=p("House/Ground/Kitchen/DiskSteam"),
             pianoLucka=p("House/Ground/PianoRoom/PianoLucka"), pianoSound=p("House/Ground/PianoRoom/PianoSound"))
    add_component(t.node("MorglaParent"), behaviour("EnemyAIMorgla", enabled=False, **m))
    add_component(t.node("MorglaParent/MorglaEyes"), behaviour(
        "EnemyEye", myTransform=p("MorglaParent/MorglaEyes"), target=p("Player"), morgla=p("MorglaParent"),
        playerCrouch=p(CROUCH)))
    add_component(t.node("MorglaParent/MorglaNear"), behaviour("PlayerNearMorgla", Morgla=p("MorglaParent")))
    # The volume in front of her also keeps her seeing a player who is already near her: one moving
    # volume fewer to test against the house at every step.
    add_component(t.node("MorglaParent/MorglaNear"), behaviour("morglaSeePlayerTrigger", morgla=p("MorglaParent")))
    add_component(t.node("MorglaParent/MorglaBlindSensor"), behaviour(
        "MorglaCloseSensor", morgla=p("MorglaParent"), morglaEye=p("MorglaParent/MorglaEyes")))

    # Krumlo.
    k = common(t, "Krumlo")
    k.update(krumloEye=p("KrumloParent/SleepingkrumloEye/KrumloEyes"), SleepingkrumloEye=p("KrumloParent/SleepingkrumloEye"),
             krumlo=p("KrumloParent/KrumloAnim"), morgla=p("MorglaParent"),
             SleepingKrumlo=p("House/Ground/LivingRoom/KrumloOnBed"), camButton=p("House/Upper/SecurityRoom/CamButton"),
             Player=p("Player"), KlockSignal=p("House/Ground/LivingRoom/AlarmClock/KlockSignal"),
             SecurityKey=p("KrumloParent/SecurityKey"))
    add_component(t.node("KrumloParent"), behaviour("EnemyAIKrumlo", enabled=False, **k))
    add_component(t.node("KrumloParent/SleepingkrumloEye/KrumloEyes"), behaviour(
        "EnemyEyeKrumlo", myTransform=p("KrumloParent/SleepingkrumloEye/KrumloEyes"), target=p("Player"),
        krumlo=p("KrumloParent"), playerCrouch=p(CROUCH)))
    add_component(t.node("KrumloParent/KrumloNear"), behaviour("PlayerNearKrumlo", Krumlo=p("KrumloParent")))

    # Footsteps on the bodies (the walk clips call them), voices on the voice objects.
    for who in ("Morgla", "Krumlo"):
        add_component(t.node(f"{who}Parent/{who}Anim"), behaviour(
            f"{who}Footstep", **{f"footstep{who}": [f"footstep{who}{i}" for i in range(1, 5)],
                                 f"footstepGrus{who}": [f"footstepGrus{who}{i}" for i in range(1, 5)]}))
        low = who.lower()
        add_component(t.node(f"{who}Parent/{who}Sounds"), behaviour(
            "MorglaSounds", Talk=[f"{low}Talk{i}" for i in range(1, 4)], See=[f"{low}See{i}" for i in range(1, 3)]))
