"""The player's body and view, the two enemies and the figures they are made of (the skinned figures),
their bodies when knocked out, the sleeping Krumlo, the creature in the water and the ghost."""

from .core import Node, comp
from .build import (L_DEFAULT, L_WORLD, animation, clip, curve, part, solid, source, volume)
from .templates import instance
from . import figures

EYE = 1.356   # the head's height above the body's centre when standing (the crouch button moves it)
BODY_H, BODY_R = 2.4, 0.45


def loop(curves):
    return clip(curves, wrap="loop")


# ---- Figures ------------------------------------------------------------------------------------
# The skinned figures of assets/models/ (tools/make-figures); see figures.py.

HEAD = "Spine/Chest/Neck/Head"  # the head bone below a skeleton root


def morgla_figure(name=None, within=""):
    """Morgla: tall, gaunt and stooped, long-armed, in a long black dress and a grey shawl; a pale
    narrow face with dark eye sockets and long grey hair. Her eyes glow when she is enraged."""
    f = figures.figure("Morgla", name, within)
    head = f.find("Head")
    # The glow in her sockets: see-through until a colour with alpha is given to it.
    head.add(Node("Eyes", pos=[0, 0.17, 0.128], scale=[0.115, 0.02, 0.02], comps=[
        comp("MeshRenderer", mesh="sphere", color=[0.588, 0.588, 0.588, 0], shader="transparent")]))
    return f


def krumlo_figure():
    """Krumlo: heavy and stooped, bald, in a stained butcher's apron over a dirty shirt."""
    return figures.figure("Krumlo")


def monster_figure():
    """The thing in the sewer: a bloated pale body, a maw of teeth and four arms."""
    return figures.figure("Monster")


# ---- Templates ----------------------------------------------------------------------------------

def make_figure_templates(b):
    b.template(morgla_figure())
    b.template(krumlo_figure())
    b.template(monster_figure())
    # Knocked-out bodies: the figure standing where the enemy stood, falling limp the moment its
    # copy is made (a shot body is thrown back harder). Morgla's club falls with her hand, Krumlo's
    # security key lies beside him.
    for name, who, mass, push in (("MorglaRagdoll", "Morgla", 60, 0.6), ("MorglaRagdollShoot", "Morgla", 60, 2.5),
                                  ("KrumloRagdoll", "Krumlo", 110, 0.6), ("KrumloRagdollShoot", "Krumlo", 110, 2.0)):
        r = Node(name, layer=L_DEFAULT, comps=[comp("LimpBody", skin=f"Body/{who}Skin", mass=mass, limpAtStart=True,
                                                    push=[0, 0, -push])])
        body = r.add(morgla_figure("Body", "Body") if who == "Morgla" else figures.figure(who, "Body", "Body"))
        if who == "Morgla":
            body.find("HandR").add(part("Bat", [0, -0.12, 0.05], [0.06, 0.45, 0.06], "darkwood", mesh="cylinder",
                                        rot=(70, 0, 0)))
        else:
            # On the floor beside him, not on a bone: a collider moving with a limb would push it.
            r.add(solid("SecurityKey", [0.55, 0.015, 0.35], [0.18, 0.03, 0.08], "brass", tag="securitykey", nav=False))
        r.comps.append(body_fade(r, name, who))
        b.template(r)
    b.template(breaking_body())


def breaking_body():
    """Morgla as a body that breaks apart ("MorglaBreak"): a stiff figure in her dress and skin
    that topples over as one; where it first meets the floor (or after it has lain a while) its top,
    head and arms come loose and clatter apart. Its pieces are held to it until then."""
    r = Node("MorglaBreak", layer=L_DEFAULT, comps=[
        comp("Rigidbody", mass=60), comp("BoxCollider", center=[0, 0.55, 0], size=[0.6, 1.1, 0.45]),
        source(None, volume=1.0, max_d=30),
        comp("MorglaBreak", top="BreakTop", head="BreakHead", leftArm="BreakLeftArm", RightArm="BreakRightArm",
             crashLjud="crashLjud",
             fadeStartTime=BODY_LIES)])
    r.add(part("Skirt", [0, 0.55, 0], [0.6, 1.1, 0.45], "dress", mesh="cylinder"))

    def piece(name, pos, size, finish, mesh, mass, rot=(0, 0, 0), collider="BoxCollider"):
        n = Node(name, pos=pos, rot=rot, scale=size, comps=[comp("Rigidbody", mass=mass, isKinematic=True),
                                                             comp(collider, mesh="box") if collider == "MeshCollider"
                                                             else comp(collider)])
        n.add(part("Shape", [0, 0, 0], [1, 1, 1], finish, mesh=mesh))
        return r.add(n)
    # The top's collider is its mesh, made convex when it comes loose.
    piece("BreakTop", [0, 1.45, 0], [0.55, 0.7, 0.4], "dress", "box", 20, collider="MeshCollider")
    head = piece("BreakHead", [0, 2.0, 0], [0.32, 0.36, 0.32], "skin_morgla", "sphere", 5)
    head.add(part("Hair", [0, 0.17, -0.15], [1.12, 0.95, 1.06], "hair", mesh="sphere"))
    for name, x in (("BreakLeftArm", -0.38), ("BreakRightArm", 0.38)):
        piece(name, [x, 1.4, 0], [0.12, 0.75, 0.12], "skin_morgla", "cylinder", 4, rot=(0, 0, 8 if x > 0 else -8))
    return r


# The knocked-out bodies' lying and fading, seconds (15 s of lying in Extreme, whatever this says).
BODY_LIES, BODY_FADES = 10.0, 5.0


def body_fade(root, name, who):
    """The fading behaviour of a knocked-out body: which of the four by enemy and by shot, and the
    parts it hides or fades, by their paths inside the body."""
    def rel(n):
        parts = []
        while n is not root:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))
    shot = name.endswith("Shoot")
    cls = ("" if who == "Morgla" else "Krumlo") + ("RagdollShotFade" if shot else "RagdollFade")
    f = dict(rend=f"Body/{who}Skin", ragdollTexture=f"Body/{who}Skin", fadeStartTime=BODY_LIES, timerCount=BODY_FADES,
             shader1="lit", shader2="transparent")
    if who == "Morgla":
        f.update(Bat=rel(root.find("Bat")), Eyes=rel(root.find("Eyes")))
    else:
        f.update(SecurityKey="SecurityKey")
    return comp(cls, **f)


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


def enemy_root(who, tag, pos, yaw, speed, turn, avoids, capsule, body):
    """An enemy's root: its agent (`speed`, `turn` in degrees a second, whether it steers round the
    other agent), its body's capsule (`capsule`: centre height, radius, height), the trigger that
    catches the player, and its figure (`body`: the figure template and the instance's name) under
    the animation with its footfalls. Returns the root and the figure's instance."""
    y, radius, height = capsule
    root = Node(f"{who}Parent", pos=pos, rot=(0, yaw, 0), tag=tag, layer=L_DEFAULT, comps=[
        comp("NavMeshAgent", speed=speed, angularSpeed=turn, acceleration=8, stoppingDistance=2, baseOffset=0, obstacleAvoidance=avoids),
        comp("CapsuleCollider", center=[0, y, 0], radius=radius, height=height),
        comp("SphereCollider", center=[0, 1.5, 0.5], radius=1.25, isTrigger=True)])
    figure, name = body
    anim = root.sub(f"{who}Anim", comps=[figures.animation(who, name, events=figures.footfall_events(who, f"{who}Footstep")),
                                         source(None, volume=0.9, min_d=2.0, max_d=25)])
    return root, anim.add(instance(figure, None if name == figure else name))


def morgla(pos, yaw):
    root, _ = enemy_root("Morgla", "morgla", pos, yaw, 1.6, 240, True, (1.35, 0.45, 2.7), ("MorglaFigure", "MorglaFigure"))
    eyes = root.sub("MorglaEyes", pos=[0, 2.45, 0.25], comps=[comp("Camera", fieldOfView=75, nearClip=0.1, farClip=40, depth=-100)])
    enemy_common(root, "Morgla", 2.45, 2.0)
    root.add(volume("MorglaEyeLock", [0, 1.3, 0.8], [2.5, 2.6, 3.0], active=False))
    root.add(volume("MorglaBlindSensor", [0, 1.3, 0], [4.0, 2.6, 4.0], active=False))
    root.add(Node("BearTrapSP", pos=[0, 0.05, -0.9]))
    return root, eyes


def krumlo(pos, yaw):
    # He walks his path and Morgla steers round him: two agents that both give way can hold each
    # other in a doorway for good.
    root, _ = enemy_root("Krumlo", "krumlo", pos, yaw, 1.4, 200, False, (1.2, 0.55, 2.4), ("KrumloFigure", "KrumloBody"))
    sight = root.sub("SleepingkrumloEye")
    eyes = sight.sub("KrumloEyes", pos=[0, 2.45, 0.3], comps=[comp("Camera", fieldOfView=70, nearClip=0.1, farClip=35, depth=-100)])
    enemy_common(root, "Krumlo", 2.45, 2.0)
    root.add(solid("SecurityKey", [0.45, 1.0, 0.25], [0.18, 0.03, 0.08], "brass", tag="securitykey", nav=False))
    return root, eyes


def sleeping_krumlo(pos, yaw):
    """Krumlo asleep on his sofa (shown only while he naps): shot or darted there, he is knocked out."""
    # His volume stands out of the sofa's (whose one box fills the sofa up to its backrest's top):
    # inside it, no shot or dart could reach him.
    s = Node("KrumloOnBed", pos=pos, rot=(0, yaw, 0), tag="krumlosoffa", layer=L_WORLD, active=False,
             comps=[comp("BoxCollider", center=[0, 0.8, 0], size=[2.4, 1.2, 0.9])])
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
    """The creature in the sewer's water: "attack" rises out of it and strikes (the model's clip,
    with the whole figure lifted out of the water)."""
    rise = curve("position", [(0, pos), (0.8, [pos[0], pos[1] + 2.4, pos[2]]), (2.0, [pos[0], pos[1] + 2.8, pos[2]])])
    m = Node("Monster", pos=pos, active=False,
             comps=[figures.animation("Monster", "MonsterFigure", extra={
                 "attack": {"modelClip": "attack", "wrap": "once", "curves": [rise]}})])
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
