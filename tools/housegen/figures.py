"""The skinned figures of assets/models/ (made by tools/make-figures) as scene objects: a figure's
object holds its mesh ("<Who>Skin", a SkinnedMeshRenderer) and its skeleton ("<Who>Bone" and the
bones below it, read from the model file so that the scene and the model cannot differ), and an
Animation component plays the model's clips by name."""

import json
import os
import struct

from .core import Node, comp

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODELS = os.path.join(ROOT, "assets", "models")

# The clips that loop; every other clip of a model plays once and holds its last pose.
LOOPING = {"idle", "Walk", "walk", "Run", "run", "Look", "search", "arrowHit", "diskar", "spelarPiano"}

# Where the feet come down in each walking clip, as fractions of the clip: the footstep
# behaviours are called there (footfall_events).
FOOTFALLS = {"Walk": (0.0, 0.5), "walk": (0.0, 0.5), "Run": (0.0, 0.5), "run": (0.0, 0.5)}

_cache = {}


def read_model(who):
    """The JSON part of assets/models/<who>.glb."""
    if who not in _cache:
        path = os.path.join(MODELS, who + ".glb")
        with open(path, "rb") as f:
            data = f.read()
        magic, version, _ = struct.unpack_from("<III", data, 0)
        if magic != 0x46546C67 or version != 2:
            raise ValueError(f"{path}: not a glTF 2.0 binary")
        length, kind = struct.unpack_from("<II", data, 12)
        if kind != 0x4E4F534A:
            raise ValueError(f"{path}: the first chunk is not JSON")
        _cache[who] = json.loads(data[20:20 + length])
    return _cache[who]


def _bone(doc, i):
    n = doc["nodes"][i]
    t = n.get("translation", [0, 0, 0])
    node = Node(n["name"], pos=[-t[0], t[1], t[2]])  # the file's x is mirrored
    for c in n.get("children", []):
        node.add(_bone(doc, c))
    return node


def skeleton(who):
    """The bone objects of a model, from its skeleton root down."""
    doc = read_model(who)
    return _bone(doc, doc["skins"][0]["skeleton"])


def clip_names(who):
    return [a["name"] for a in read_model(who).get("animations", [])]


def figure(who, name=None, within=""):
    """A figure object: "<Who>Skin" drawn over the skeleton "<Who>Bone". `within`: the figure's
    path inside the template that holds it, when it is not the template's root."""
    f = Node(name or f"{who}Figure")
    bone = f"{within}/{who}Bone" if within else f"{who}Bone"
    f.add(Node(f"{who}Skin", comps=[comp("SkinnedMeshRenderer", model=who, rootBone=bone)]))
    f.add(skeleton(who))
    return f


def clip_length(who, name):
    """The length in seconds of one of a model's clips (its latest key)."""
    doc = read_model(who)
    for a in doc.get("animations", []):
        if a["name"] == name:
            return max(doc["accessors"][s["input"]]["max"][0] for s in a["samplers"])
    raise KeyError(f"{who}.glb has no clip {name!r}")


def footfall_events(who, component):
    """Events calling `step` on the footstep behaviour `component` where each foot comes down, for
    every walking clip the model has."""
    names = set(clip_names(who))
    return {name: [{"time": round(f * clip_length(who, name), 4), "method": "step", "component": component}
                   for f in fractions]
            for name, fractions in FOOTFALLS.items() if name in names}


def clips(who, events=None):
    """Clip definitions that take every clip of the model, with its wrap mode (and events by clip)."""
    out = {}
    for name in clip_names(who):
        c = {"modelClip": name, "wrap": "loop" if name in LOOPING else "once"}
        if events and name in events:
            c["events"] = events[name]
        out[name] = c
    return out


def animation(who, figure_path, default="idle", auto=True, events=None, extra=None):
    """An Animation component for a figure below its object at `figure_path`."""
    cl = clips(who, events)
    if extra:
        cl.update(extra)
    return comp("Animation", clips=cl, clip=default, playAutomatically=auto, model=who, modelRoot=figure_path)
