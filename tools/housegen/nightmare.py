"""The nightmare mode's looks: which surfaces of the house change their texture when the game
starts in nightmare mode, and to what. Every wall facing, wall, floor and ceiling of the ground
and upper floors whose finish has a nightmare version carries `changeTextureNightmare`; so do the
canvases of the pictures (their template adds it). The nightmare textures are made by the
renderer (src/engine/textures.cpp), each the surface of the same name gone bad."""

from .build import FINISH
from .core import add_component, behaviour

# The textures with a nightmare version "<name>-nightmare".
HAUNTED = ("wallpaper", "white", "tiles", "planks", "painting")
# The pieces of the shell that change: wall facings and walls, floors, ceilings.
SHELL_PIECES = ("Skin", "Wall", "Golv", "Tak")
LEVELS = ("Ground", "Upper")


def nightmare_texture(finish):
    """The behaviour that gives a piece of this finish its nightmare texture."""
    tex = FINISH[finish][0]
    if tex not in HAUNTED:
        raise ValueError(f"finish {finish} has no nightmare texture")
    return behaviour("changeTextureNightmare", normalTexture=tex, nightmareTexture=f"{tex}-nightmare")


def wire(house):
    """Adds the behaviour to the shell pieces of the main floors under `house`; returns how many."""
    n = 0
    for level in house.children:
        if level.name not in LEVELS:
            continue
        for node in level.walk():
            r = node.comp_of("MeshRenderer")
            if node.name in SHELL_PIECES and r and r.get("texture") in HAUNTED:
                add_component(node, behaviour("changeTextureNightmare", normalTexture=r["texture"],
                                              nightmareTexture=f"{r['texture']}-nightmare"))
                n += 1
    return n
