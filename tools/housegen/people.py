"""The player's body and view, the two enemies and the figures they are made of (primitives),
their bodies when knocked out, the sleeping Krumlo, the creature in the water and the ghost."""

from .core import Node, comp
from .build import (L_DEFAULT, L_WORLD, animation, clip, curve, part, solid, source, volume)
from .templates import instance, template

EYE = 1.356   # the head's height above the body's centre when standing (the crouch button moves it)
BODY_H, BODY_R = 2.4, 0.45


def loop(curves):
    return clip(curves, wrap="loop")


# ---- Figures ------------------------------------------------------------------------------------

def limb(name, pivot, length, thick, finish, lower=None, hand=None):
    """An arm or a leg hanging from its pivot (a joint the clips turn)."""
    j = Node(name, pos=pivot)
    j.add(part("Upper", [0, -length / 2, 0], [thick, length / 2, thick], finish, mesh="capsule"))
    if lower:
        ln, lt, lf = lower
        k = j.sub("Lower", pos=[0, -length, 0])
        k.add(part("Shape", [0, -ln / 2, 0], [lt, ln / 2, lt], lf, mesh="capsule"))
        if hand:
            k.add(hand(ln))
    return j


def morgla_figure():
    """Morgla: a tall, bent hag in a long black dress, with long grey hair, long arms and claws."""
    f = Node("MorglaFigure")
    f.add(part("MorglaSkin", [0, 0.8, 0], [0.95, 0.8, 0.75], "dress", mesh="cylinder"))
    bone = f.sub("MorglaBone", pos=[0, 1.5, 0])
    torso = bone.sub("Torso", rot=(14, 0, 0))
    torso.add(part("Chest", [0, 0.42, 0], [0.62, 0.85, 0.38], "dress", mesh="capsule"))
    torso.add(part("Shawl", [0, 0.72, -0.02], [0.74, 0.14, 0.44], "fabric_grey"))
    head = torso.sub("Head", pos=[0, 1.02, 0.06])
    head.add(part("Cranium", [0, 0.1, 0], [0.34, 0.42, 0.36], "skin_morgla", mesh="sphere"))
    head.add(part("Hair", [0, 0.02, -0.08], [0.44, 0.75, 0.34], "hair", mesh="capsule"))
    head.add(part("Nose", [0, 0.08, 0.19], [0.05, 0.12, 0.09], "skin_morgla", rot=(-25, 0, 0)))
    head.add(part("Mouth", [0, -0.04, 0.17], [0.14, 0.025, 0.02], "black"))
    head.add(part("Eyes", [0, 0.16, 0.165], [0.22, 0.035, 0.02], "eyeglow"))

    def claw(ln):
        h = Node("Hand", pos=[0, -ln, 0])
        h.add(part("Palm", [0, -0.06, 0], [0.1, 0.12, 0.05], "skin_morgla"))
        for i, x in enumerate((-0.035, 0, 0.035)):
            h.add(part(f"Claw{i + 1}", [x, -0.17, 0.01], [0.015, 0.12, 0.015], "bone"))
        return h
    for side, x in (("L", -0.36), ("R", 0.36)):
        torso.add(limb("Arm" + side, [x, 0.78, 0], 0.62, 0.11, "dress", (0.6, 0.08, "skin_morgla"), claw))
    for side, x in (("L", -0.16), ("R", 0.16)):
        leg = bone.add(limb("Leg" + side, [x, 0, 0], 0.75, 0.14, "black", (0.72, 0.11, "black")))
        leg.find("Lower").add(part("Foot", [0, -0.74, 0.1], [0.13, 0.07, 0.3], "black"))
    return f


def krumlo_figure():
    """Krumlo: a squat, heavy, bald man with a belly, a stained vest, big hands and boots."""
    f = Node("KrumloFigure")
    bone = f.sub("KrumloBone", pos=[0, 1.05, 0])
    bone.add(part("KrumloSkin", [0, 0.45, 0.05], [0.95, 0.95, 0.8], "vest", mesh="sphere"))
    bone.add(part("Chest", [0, 0.85, 0], [0.85, 0.55, 0.55], "vest", mesh="capsule"))
    head = bone.sub("Head", pos=[0, 1.3, 0.05])
    head.add(part("Cranium", [0, 0.12, 0], [0.4, 0.44, 0.42], "skin_krumlo", mesh="sphere"))
    head.add(part("Jaw", [0, -0.02, 0.06], [0.34, 0.16, 0.3], "skin_krumlo"))
    head.add(part("Ears", [0, 0.1, 0], [0.5, 0.12, 0.06], "skin_krumlo"))
    head.add(part("Eyes", [0, 0.17, 0.2], [0.2, 0.03, 0.02], "black"))
    head.add(part("Teeth", [0, -0.01, 0.215], [0.16, 0.03, 0.02], "bone"))

    def fist(ln):
        h = Node("Hand", pos=[0, -ln, 0])
        h.add(part("Fist", [0, -0.08, 0], [0.17, 0.17, 0.15], "skin_krumlo", mesh="sphere"))
        return h
    for side, x in (("L", -0.5), ("R", 0.5)):
        bone.add(limb("Arm" + side, [x, 1.0, 0], 0.5, 0.17, "skin_krumlo", (0.48, 0.15, "skin_krumlo"), fist))
    for side, x in (("L", -0.22), ("R", 0.22)):
        leg = bone.add(limb("Leg" + side, [x, 0.05, 0], 0.52, 0.22, "trousers", (0.45, 0.19, "trousers")))
        leg.find("Lower").add(part("Boot", [0, -0.46, 0.06], [0.22, 0.14, 0.36], "black"))
    return f


def monster_figure():
    f = Node("MonsterFigure")
    f.add(part("Body", [0, 0, 0], [2.4, 1.6, 2.0], "monster", mesh="sphere"))
    f.add(part("Maw", [0, 0.1, 0.9], [1.1, 0.5, 0.3], "black", mesh="sphere"))
    for i in range(5):
        f.add(part(f"Tooth{i + 1}", [-0.4 + i * 0.2, 0.3, 1.0], [0.06, 0.22, 0.06], "bone", rot=(180, 0, 0)))
    for i, (x, z) in enumerate(((-1.0, 0.5), (1.0, 0.5), (-0.8, -0.6), (0.8, -0.6))):
        t = f.sub(f"Tentacle{i + 1}", pos=[x, 0.3, z])
        t.add(part("Shape", [0, 0.9, 0], [0.25, 0.9, 0.25], "monster", mesh="capsule"))
    for x in (-0.35, 0.35):
        f.add(part("Eye", [x, 0.55, 0.8], [0.22, 0.22, 0.22], "redglow", mesh="sphere"))
    return f


# ---- Clips of the figures -----------------------------------------------------------------------

def swing_keys(period, amount, axis=0, phase=0.0):
    """A limb swinging forwards and back about one axis; phase 0.5 swings the other way."""
    sign = -1 if phase else 1
    keys = []
    for i, a in enumerate((0, amount, 0, -amount, 0)):
        r = [0, 0, 0]
        r[axis] = sign * a
        keys.append((period * i / 4, r))
    return keys


def footfalls(c, period, component):
    """The walk clip calls the footsteps where each foot comes down."""
    c["events"] = [{"time": period * f, "method": "step", "component": component} for f in (0.25, 0.75)]
    return c


def morgla_clips(fig="MorglaFigure"):
    b = f"{fig}/MorglaBone"
    torso = f"{b}/Torso"
    walk = 1.1
    return {
        "idle": loop([curve("rotation", [(0, [14, 0, 0]), (1.5, [17, 0, 0]), (3.0, [14, 0, 0])], torso),
                      curve("rotation", [(0, [0, 0, 8]), (1.5, [0, 0, 4]), (3.0, [0, 0, 8])], f"{torso}/ArmL"),
                      curve("rotation", [(0, [0, 0, -8]), (1.5, [0, 0, -4]), (3.0, [0, 0, -8])], f"{torso}/ArmR")]),
        "Walk": footfalls(loop([curve("rotation", swing_keys(walk, 24), f"{b}/LegL"),
                      curve("rotation", swing_keys(walk, 24, phase=0.5), f"{b}/LegR"),
                      curve("rotation", swing_keys(walk, 18, phase=0.5), f"{torso}/ArmL"),
                      curve("rotation", swing_keys(walk, 18), f"{torso}/ArmR"),
                      curve("position", [(0, [0, 1.5, 0]), (walk / 4, [0, 1.45, 0]), (walk / 2, [0, 1.5, 0]),
                                         (3 * walk / 4, [0, 1.45, 0]), (walk, [0, 1.5, 0])], b)]),
                          walk, "MorglaFootstep"),
        "Look": loop([curve("rotation", [(0, [0, 0, 0]), (1.0, [0, 50, 0]), (2.0, [0, 0, 0]), (3.0, [0, -50, 0]),
                                         (4.0, [0, 0, 0])], f"{torso}/Head")]),
        "Hit": clip([curve("rotation", [(0, [0, 0, 0]), (0.35, [-150, 0, 0]), (0.6, [-20, 0, 0]), (1.0, [0, 0, 0])],
                           f"{torso}/ArmR")]),
        "lookBed": clip([curve("rotation", [(0, [14, 0, 0]), (1.0, [75, 0, 0])], torso),
                         curve("position", [(0, [0, 1.5, 0]), (1.0, [0, 0.9, 0])], b)]),
        "diskar": loop([curve("rotation", [(0, [-60, 0, 0]), (0.6, [-75, 0, 10]), (1.2, [-60, 0, 0])], f"{torso}/ArmL"),
                        curve("rotation", [(0, [-75, 0, 0]), (0.6, [-60, 0, -10]), (1.2, [-75, 0, 0])], f"{torso}/ArmR")]),
        "spelarPiano": loop([curve("rotation", [(0, [-70, 0, 0]), (0.4, [-64, 0, 0]), (0.8, [-70, 0, 0])], f"{torso}/ArmL"),
                             curve("rotation", [(0, [-64, 0, 0]), (0.4, [-70, 0, 0]), (0.8, [-64, 0, 0])], f"{torso}/ArmR"),
                             curve("rotation", [(0, [10, -8, 0]), (2.0, [10, 8, 0]), (4.0, [10, -8, 0])], f"{torso}/Head")]),
        "arrowHit": loop([curve("rotation", [(0, [14, 0, 0]), (0.05, [20, 6, 4]), (0.1, [10, -6, -4]), (0.15, [14, 0, 0])],
                                torso, interp="linear")]),
        "pepperHit": clip([curve("rotation", [(0, [0, 0, 0]), (0.4, [-130, 0, -30]), (2.5, [-130, 0, -30]), (3.0, [0, 0, 0])],
                                 f"{torso}/ArmL"),
                           curve("rotation", [(0, [0, 0, 0]), (0.4, [-130, 0, 30]), (2.5, [-130, 0, 30]), (3.0, [0, 0, 0])],
                                 f"{torso}/ArmR")]),
    }


def krumlo_clips(fig="KrumloBody"):
    b = f"{fig}/KrumloBone"
    walk = 0.95
    return {
        "idle": loop([curve("scale", [(0, [1, 1, 1]), (1.6, [1.03, 1.01, 1.03]), (3.2, [1, 1, 1])], f"{b}/KrumloSkin")]),
        "walk": footfalls(loop([curve("rotation", swing_keys(walk, 20), f"{b}/LegL"),
                      curve("rotation", swing_keys(walk, 20, phase=0.5), f"{b}/LegR"),
                      curve("rotation", swing_keys(walk, 14, phase=0.5), f"{b}/ArmL"),
                      curve("rotation", swing_keys(walk, 14), f"{b}/ArmR"),
                      curve("rotation", [(0, [0, 0, 3]), (walk / 2, [0, 0, -3]), (walk, [0, 0, 3])], b)]),
                          walk, "KrumloFootstep"),
        "search": loop([curve("rotation", [(0, [0, 0, 0]), (1.2, [0, 45, 0]), (2.4, [0, 0, 0]), (3.6, [0, -45, 0]),
                                           (4.8, [0, 0, 0])], f"{b}/Head")]),
        "attack": clip([curve("rotation", [(0, [0, 0, 0]), (0.3, [-120, 0, 20]), (0.55, [-30, 0, 0]), (0.9, [0, 0, 0])], f"{b}/ArmR"),
                        curve("rotation", [(0, [0, 0, 0]), (0.3, [-120, 0, -20]), (0.55, [-30, 0, 0]), (0.9, [0, 0, 0])], f"{b}/ArmL")]),
        "underbed": clip([curve("rotation", [(0, [0, 0, 0]), (1.0, [60, 0, 0])], b),
                          curve("position", [(0, [0, 1.05, 0]), (1.0, [0, 0.6, 0])], b)]),
    }


# ---- Templates ----------------------------------------------------------------------------------

def make_figure_templates():
    template(morgla_figure())
    template(krumlo_figure())
    template(monster_figure())
    # Knocked-out bodies: the figure lying, as one falling body.
    for name, fig, mass in (("MorglaRagdoll", "MorglaFigure", 60), ("MorglaRagdollShoot", "MorglaFigure", 60),
                            ("KrumloRagdoll", "KrumloFigure", 110), ("KrumloRagdollShoot", "KrumloFigure", 110)):
        r = Node(name, layer=L_DEFAULT, comps=[comp("Rigidbody", mass=mass), comp("BoxCollider", center=[0, 0.35, 0], size=[0.9, 0.7, 2.6])])
        r.add(instance(fig, "Body", pos=[0, 0.35, -1.25], rot=(-90, 0, 0)))
        r.add(part("Bat", [0.6, 0.1, 0.3], [0.08, 0.5, 0.08], "darkwood", mesh="cylinder", rot=(90, 20, 0)))
        if name.startswith("Krumlo"):
            r.add(solid("SecurityKey", [0.4, 0.55, -0.2], [0.18, 0.03, 0.08], "brass", tag="securitykey", nav=False))
        template(r)


# ---- The player ---------------------------------------------------------------------------------

def head_bob(amount, sway, period):
    """The view's bob while walking: two steps a loop; each footfall, where the view is lowest,
    calls the footsteps."""
    keys = []
    for i in range(5):
        t = period * i / 4
        y = [0, -amount, 0, -amount, 0][i]
        x = [0, sway, 0, -sway, 0][i]
        keys.append((t, [x, y, 0]))
    c = loop([curve("position", keys)])
    c["events"] = [{"time": period * f, "method": "step", "component": "Footsteps"} for f in (0.25, 0.75)]
    return c


def player(start_pos, yaw):
    """The player's body: a character body 2.4 m high, with the head, the view and its holders."""
    p = Node("Player", pos=start_pos, rot=(0, yaw, 0), tag="Player", layer=L_DEFAULT, active=False,
             comps=[comp("CharacterBody", radius=BODY_R, height=BODY_H, center=[0, 0, 0], stepOffset=0.35, slopeLimit=45)])
    # Half a metre under the centre: inside the body even crouched (the ground ray skips a collider
    # holding its origin, so the origin must stay above the floor).
    p.sub("CheckGround", pos=[0, -0.5, 0])
    p.sub("PlayerSee", pos=[0, 0.9, 0])
    p.sub("LadderEye", pos=[0, -1.0, 0.2])
    p.sub("StegeController")
    p.add(Node("SoundHolder", pos=[0, 1.2, 0]))
    head = p.sub("CameraShakeAnim", pos=[0, EYE, 0], comps=[animation({
        "playerElectric": loop([curve("rotation", [(0, [0, 0, 0]), (0.04, [3, -4, 2]), (0.08, [-2, 3, -3]), (0.12, [0, 0, 0])],
                                      interp="linear")]),
        "playerEaten": clip([curve("rotation", [(0, [0, 0, 0]), (2.0, [65, 0, 10])]),
                             curve("position", [(0, [0, EYE, 0]), (2.0, [0, EYE - 1.6, 0.4])])]),
        "HeadForward": clip([curve("rotation", [(0, [0, 0, 0]), (0.15, [22, 0, 0]), (0.6, [0, 0, 0])])]),
        "HeadBackward": clip([curve("rotation", [(0, [0, 0, 0]), (0.15, [-18, 0, 0]), (0.6, [0, 0, 0])])]),
    })])
    cam = head.sub("PlayerCam", comps=[animation({
        "HeadBobAnimation": head_bob(0.06, 0.03, 0.9),
        "HeadBobAnimation2": head_bob(0.09, 0.05, 1.0),
        "HeadBobAnimation3": head_bob(0.12, 0.08, 1.15),
        "playerHurt": clip([curve("position", [(0, [0, 0, 0]), (0.1, [0.05, -0.12, 0]), (0.5, [0, 0, 0])])]),
        # The fall after a blow moves the eye below the view that turned to the catcher, so the
        # fall keeps looking that way; run back to its first frame, it leaves the eye in place.
        "PlayerDie": clip([curve("position", [(0, [0, 0, 0]), (0.5, [0.1, -0.9, 0.2]), (1.2, [0.3, -2.1, 0.4])], "Main Camera"),
                           curve("rotation", [(0, [0, 0, 0]), (0.5, [-15, 5, 30]), (1.2, [-30, 10, 80])], "Main Camera")]),
    }), source(None, volume=0.7, spatial=False)])
    view = cam.sub("Main Camera", comps=[comp("Camera", fieldOfView=60, nearClip=0.05, farClip=35, depth=0), comp("AudioListener")])
    view.add(Node("HandHolder", comps=[source(None, spatial=False)]))
    view.add(Node("DoorHolder", comps=[source(None, spatial=False)]))
    view.add(Node("TrapRay"))
    view.add(Node("DropPoint", pos=[0, -0.3, 1.2]))
    view.add(Node("NoiceDP", pos=[0, 0, 0.5]))
    from .items import hand_models
    view.add(hand_models())
    view.sub("ShootRay", active=False)
    taser = view.sub("ShootTaserRay", active=False)
    taser.sub("BulletSpawn", pos=[0.3, -0.25, 0.9])
    return p


def bed_rig(lie, sit, stand_pos, stand_yaw):
    """The view that wakes up in bed: it lies on the pillow, sits up and stands where the player
    then takes over. Three variants of the wake-up: plain, slower and dizzy."""
    rig = Node("PlayerInBed")
    lie_rot, sit_rot, stand_rot = [-75, stand_yaw, 0], [5, stand_yaw - 10, 0], [0, stand_yaw, 0]

    def wake(d, wobble):
        ks = [(0, lie, lie_rot), (2.5 * d, lie, [-70, stand_yaw + 15, wobble]), (5.0 * d, sit, sit_rot),
              (7.5 * d, [sit[0] + (stand_pos[0] - sit[0]) * 0.5, (sit[1] + stand_pos[1]) / 2, sit[2] + (stand_pos[2] - sit[2]) * 0.5],
               [10, stand_yaw + 5, -wobble]),
              (10.0 * d, stand_pos, stand_rot)]
        return clip([curve("position", [(t, p) for t, p, _ in ks]), curve("rotation", [(t, r) for t, _, r in ks])])
    anim = rig.sub("PlayerBedAnim", pos=lie, rot=lie_rot, comps=[animation({
        "PlayerInBed": wake(1.0, 0), "PlayerInBed2": wake(1.05, 6), "PlayerInBed3": wake(1.1, 12)})])
    anim.sub("PlayerBedCam", comps=[comp("Camera", fieldOfView=60, nearClip=0.05, farClip=35, depth=0), comp("AudioListener")])
    return rig


# ---- The enemies --------------------------------------------------------------------------------

def enemy_common(root, who, eye_h, reach):
    # The volumes stand clear of the floor: a moving volume that touched it would report the floor
    # to its behaviours at every step.
    root.add(volume(f"{who}Near", [0, 1.5, 1.0], [3.0, 2.3, 4.0]))
    root.add(Node(f"{who}DoorRay", pos=[0, 1.4, 0.4]))
    root.add(Node(f"{who}CheckGround", pos=[0, 0.5, 0]))
    root.add(Node(f"{who}Sounds", pos=[0, eye_h, 0], comps=[source(None, volume=1.0, min_d=2.0, max_d=30)]))


def morgla(pos, yaw):
    root = Node("MorglaParent", pos=pos, rot=(0, yaw, 0), tag="morgla", layer=L_DEFAULT, comps=[
        comp("NavMeshAgent", speed=1.6, angularSpeed=240, acceleration=8, stoppingDistance=2, baseOffset=0, obstacleAvoidance=True),
        comp("CapsuleCollider", center=[0, 1.35, 0], radius=0.45, height=2.7),
        comp("SphereCollider", center=[0, 1.5, 0.5], radius=1.25, isTrigger=True)])
    anim = root.sub("MorglaAnim", comps=[animation(morgla_clips(), default="idle", auto=True),
                                         source(None, volume=0.9, min_d=2.0, max_d=25)])
    anim.add(instance("MorglaFigure"))
    eyes = root.sub("MorglaEyes", pos=[0, 2.45, 0.25], comps=[comp("Camera", fieldOfView=75, nearClip=0.1, farClip=40, depth=-100)])
    enemy_common(root, "Morgla", 2.45, 2.0)
    root.add(volume("MorglaEyeLock", [0, 1.3, 0.8], [2.5, 2.6, 3.0], active=False))
    root.add(volume("MorglaBlindSensor", [0, 1.3, 0], [4.0, 2.6, 4.0], active=False))
    root.add(Node("BearTrapSP", pos=[0, 0.05, -0.9]))
    return root, eyes


def krumlo(pos, yaw):
    root = Node("KrumloParent", pos=pos, rot=(0, yaw, 0), tag="krumlo", layer=L_DEFAULT, comps=[
        # He walks his path and Morgla steers round him: two agents that both give way can hold each
        # other in a doorway for good.
        comp("NavMeshAgent", speed=1.4, angularSpeed=200, acceleration=8, stoppingDistance=2, baseOffset=0, obstacleAvoidance=False),
        comp("CapsuleCollider", center=[0, 1.2, 0], radius=0.55, height=2.4),
        comp("SphereCollider", center=[0, 1.5, 0.5], radius=1.25, isTrigger=True)])
    anim = root.sub("KrumloAnim", comps=[animation(krumlo_clips(), default="idle", auto=True),
                                         source(None, volume=0.9, min_d=2.0, max_d=25)])
    body = anim.add(instance("KrumloFigure", "KrumloBody"))
    sight = root.sub("SleepingkrumloEye")
    eyes = sight.sub("KrumloEyes", pos=[0, 2.45, 0.3], comps=[comp("Camera", fieldOfView=70, nearClip=0.1, farClip=35, depth=-100)])
    enemy_common(root, "Krumlo", 2.45, 2.0)
    root.add(solid("SecurityKey", [0.45, 1.0, 0.25], [0.18, 0.03, 0.08], "brass", tag="securitykey", nav=False))
    return root, eyes


def sleeping_krumlo(pos, yaw):
    """Krumlo asleep on his sofa (shown only while he naps): shot or darted there, he is knocked out."""
    s = Node("KrumloOnBed", pos=pos, rot=(0, yaw, 0), tag="krumlosoffa", layer=L_WORLD, active=False,
             comps=[comp("BoxCollider", center=[0, 0.55, 0], size=[2.4, 0.7, 0.9])])
    a = s.sub("MorglaSleepingAnim", comps=[animation({
        "sleeping": loop([curve("scale", [(0, [1, 1, 1]), (2.0, [1.02, 1.04, 1.02]), (4.0, [1, 1, 1])])]),
        "sleepingElectric": loop([curve("rotation", [(0, [0, 0, 0]), (0.05, [2, 0, 3]), (0.1, [-2, 0, -3]), (0.15, [0, 0, 0])],
                                        interp="linear")])}, default="sleeping", auto=True)])
    a.add(instance("KrumloFigure", "Body", pos=[-1.2, 0.75, 0], rot=(0, 90, -90)))
    s.add(Node("SnarkSound", pos=[-0.9, 1.2, 0], comps=[source("snarkSound", loop=True, volume=0.8, on_awake=True, max_d=20)]))
    z = s.sub("Sleep_Z", pos=[-1.0, 1.8, 0], comps=[animation({"float": loop([curve("position", [
        (0, [-1.0, 1.8, 0]), (1.5, [-0.9, 2.3, 0.1]), (3.0, [-1.0, 1.8, 0])])])}, default="float", auto=True)])
    for i in range(3):
        zz = z.sub(f"Z{i + 1}", pos=[i * 0.18, i * 0.22, 0], scale=(1 - i * 0.2,) * 3)
        zz.add(part("Top", [0, 0.06, 0], [0.12, 0.02, 0.01], "white"))
        zz.add(part("Bottom", [0, -0.06, 0], [0.12, 0.02, 0.01], "white"))
        zz.add(part("Slash", [0, 0, 0], [0.02, 0.16, 0.01], "white", rot=(0, 0, -40)))
    s.add(solid("SecurityKey", [0.2, 0.95, 0.35], [0.18, 0.03, 0.08], "brass", tag="securitykey", nav=False))
    return s


def monster(pos):
    m = Node("Monster", pos=pos, active=False, comps=[animation({
        "attack": clip([curve("position", [(0, pos), (0.8, [pos[0], pos[1] + 3.2, pos[2]]), (2.0, [pos[0], pos[1] + 3.6, pos[2]])]),
                        curve("rotation", [(0, [0, 0, 0]), (0.8, [-20, 0, 0]), (1.4, [15, 0, 0]), (2.0, [0, 0, 0])],
                              "MonsterFigure/Tentacle1"),
                        curve("rotation", [(0, [0, 0, 0]), (0.9, [-25, 0, 0]), (1.5, [20, 0, 0]), (2.0, [0, 0, 0])],
                              "MonsterFigure/Tentacle2")])})])
    m.add(instance("MonsterFigure"))
    return m


def ghost(pos, yaw):
    g = Node("Ombrel", pos=pos, rot=(0, yaw, 0), active=False, comps=[animation({
        "hover": loop([curve("position", [(0, pos), (2.5, [pos[0], pos[1] + 0.25, pos[2]]), (5.0, pos)])])},
        default="hover", auto=True)])
    g.add(part("Veil", [0, 1.1, 0], [0.9, 1.1, 0.7], "ghost", mesh="capsule"))
    g.add(part("Head", [0, 2.2, 0], [0.45, 0.5, 0.45], "ghost", mesh="sphere"))
    g.add(part("Eyes", [0, 2.25, 0.21], [0.2, 0.05, 0.02], "black"))
    return g
