"""The weapons, the knock-outs and the hiding places on the objects of the house: the shotgun's shot
and the taser with their fire buttons, the pepper spray, both enemies' falling bodies and their
return at the four start places, the hide buttons of the four beds and the two coffins with their
views and volumes, and the hiding nooks (docs/weapons.md tells the whole)."""

from .core import add_component, behaviour
from .wiring_days import Tree
from .wiring_capture import named
from .wiring_items import C, H

# The turning rate of the bed views towards the enemy pulling the player out, radians per second.
BED_VIEW_TURN = 2.5
# The coffin lids' pitch, degrees: over the player (left open a crack, so that the dim light of the
# room shows and he can peek out), and open (as they stand at rest).
COFFIN_LID_SHUT, COFFIN_LID_OPEN = -12.0, -100.0
# An enraged Morgla comes back from a knock-out at the pace of a Normal chase, m/s.
ENRAGED_RETURN_SPEED = 4.3
BED_BUTTONS = ("bedButton", "bedButton2", "bedButton3", "bedButton4")
BED_EYES = ("bedEyes", "bedEyes2", "bedEyes3", "bedEyes4")
# The two coffins: button, behaviour, coffin object, view, camera.
COFFINS = (("CoffinButton", "coffinButton", "Coffin", "CoffinView", "CoffinCam"),
           ("CoffinButtonBackyard", "coffinButtonBackyard", "CoffinBackyard", "CoffinViewBackyard", "CoffinCamBackyard"))
NOTICE_KINDS = ("Normal", "Easy", "Hard", "Extreme")
HIDE_PICTURE, UNHIDE_PICTURE = "hideButton", "unhideButton"  # tools/make-house-pictures


def wire(b):
    t = Tree(b)
    p = t.path
    shots(t, p)
    knock_outs(t, p)
    hiding_places(t, p)


def shots(t, p):
    buttons = "HUD/Buttons"
    gun = add_component(t.node(f"{C}/ShootRay"), behaviour("shootGun"))
    gun.update(morglaHearSound="ShotNoise", KrumloSoffa=named(t, "KrumloOnBed"),
               morglaForceRagdoll="KrumloRagdollShoot", burVindOpen=named(t, "BurDoorVind"),
               **{f"morglaGone{k}ShotText": p(f"HUD/Notices/KrumloGone{k}ShotText") for k in NOTICE_KINDS})
    add_component(t.node(f"{buttons}/ShootButtonHolder/ShootButton"),
                  behaviour("shootGunButton", shootHolder=p(f"{C}/ShootRay")))

    add_component(t.node(f"{C}/ShootTaserRay"), behaviour(
        "ShootArrow", SeeRay=p(C), arrow="TaserDart", bulletSpawn=p(f"{C}/ShootTaserRay/BulletSpawn"),
        shootButton=p(f"{buttons}/ShootStunButtonHolder/ShootTaserButton"), pickUpHolder=p(f"{C}/HandHolder"),
        Arrow=p(f"{H}/taserGun/TaserArrow"), soundHolder=p("Player/SoundHolder")))
    add_component(t.node(f"{buttons}/ShootStunButtonHolder/ShootTaserButton"),
                  behaviour("shootArrowButton", shootHolder=p(f"{C}/ShootTaserRay")))

    add_component(t.node("GameController"), behaviour("checkSprayCounter", sprayEmptyText=p("HUD/Hints/SprayEmptyText")))
    add_component(t.node(f"{buttons}/SprayButtonHolder/SprayButton"), behaviour(
        "sprayPepper", spray=p(f"{C}/Spray"), soundHolder=p(f"{C}/SpraySoundHolder"), checkSpray=p("GameController")))


def knock_outs(t, p):
    for who in ("Morgla", "Krumlo"):
        root = f"{who}Parent"
        ai = add_component(t.node(root), behaviour(f"EnemyAI{who}"))
        ai.update(morglaRagdoll=f"{who}Ragdoll", morglaForceRagdoll=f"{who}RagdollShoot", morglaDisaper=p(f"{root}/{who}Anim"))
        starts = {f"MorglaStartPos{i}": p(f"StartPlaces/{who}StartPos{i}") for i in range(1, 5)}
        if who == "Morgla":
            ai.update(morglasVarSpeed=ENRAGED_RETURN_SPEED)
            add_component(t.node("GameController"), behaviour(
                "morglaRestart", Morgla=p(root), MorglaBody=p(f"{root}/{who}Anim"),
                MorglaEyeLock=p(f"{root}/MorglaEyeLock"), **starts))
        else:
            add_component(t.node("GameController"), behaviour(
                "krumloRestart", Krumlo=p(root), MorglaBody=p(f"{root}/{who}Anim"),
                KrumloEyes=p(f"{root}/SleepingkrumloEye/KrumloEyes"), **starts))


def hiding_places(t, p):
    controls = dict(
        player=p("Player"), morgla=p("MorglaParent"), joystick=p("HUD/JoystickParent"),
        crouchButton=p("HUD/CrouchButtonParent"), soundHolder=p("Player/SoundHolder"),
        dropButtonHolder=p("HUD/Buttons/DropButtonHolder"), shootButtonHolder=p("HUD/Buttons/ShootStunButtonHolder"),
        shootGunButtonHolder=p("HUD/Buttons/ShootButtonHolder"), pickupButton=p("HUD/Buttons/HandButton"),
        openDoorButton=p("HUD/Buttons/DoorButton"), mittenRing=p("HUD/MittenRing"),
        hideTexture=HIDE_PICTURE, UnhideTexture=UNHIDE_PICTURE)
    for k in range(1, 5):
        holder = next(n for r in t.roots for n in r.walk() if n.name == f"BedViewHolder{k}")
        view = next(c for c in holder.children if c.name == f"BedView{k}")
        room = holder.parent.parent
        button = p(f"HUD/AllBedButtons/BedButton{k}")
        add_component(t.node(button), behaviour(
            BED_BUTTONS[k - 1], **controls, krumlo=p("KrumloParent"), underBed=holder.path(), underBedCam=view.path(),
            playerPosition=room.find(f"PlayerPositionBed{k}").path()))
        add_component(view, behaviour(BED_EYES[k - 1], morgla=p("MorglaParent"), krumlo=p("KrumloParent"),
                                      speed=BED_VIEW_TURN))
        add_component(room.find(f"BedVolume{k}"), behaviour("bedTrigger", button=button))
        add_component(room.find(f"BedSound{k}"), behaviour("soundEffectsBeds", PCaught="PCaught"))
    for button, cls, name, view, cam in COFFINS:
        coffin = t.node(named(t, name))
        add_component(t.node(f"HUD/{button}"), behaviour(
            cls, **controls, inCoffin=coffin.find(view).path(), underBedCam=coffin.find(view).path(),
            coffinLock=coffin.find(name + "Lid").path(), playerPosition=named(t, "PlayerPosition" + name),
            sprayButtonHolder=p("HUD/Buttons/SprayButtonHolder"), spraySoundholder=p(f"{C}/SpraySoundHolder"),
            sprayButton=p("HUD/Buttons/SprayButtonHolder/SprayButton"), sprayParticle=p(f"{C}/Spray"),
            lockRotXNer=COFFIN_LID_SHUT, lockRotXUpp=COFFIN_LID_OPEN))
        add_component(coffin.find(name + "Volume"), behaviour("bedTrigger", button=p(f"HUD/{button}")))
    # The hiding nooks inside the walk-in wardrobes: in there Morgla counts the player hidden, and
    # the crouch button goes (he hides as he stands).
    for nook in (n for r in t.roots for n in r.walk() if n.name == "HideNook"):
        add_component(nook, behaviour("hideTrigger", morgla=p("MorglaParent")))
        add_component(nook, behaviour("hideCrouchButton", crouchButton=p("HUD/CrouchButtonParent")))
