"""The lists the game keeps as macro tables in its C++ headers, one row a line, read here so that
the generator, the game and its tests share one copy: the item placement parts, the one-shot
sound effects, the carried items and the furniture that is put back."""

import pathlib
import re

GAME = pathlib.Path(__file__).resolve().parents[2] / "src" / "game"


def rows(header, row):
    """The argument lists of every `row(...)` line of the header (the first, the macro's pass-through
    argument, left out), as tuples of words."""
    text = (GAME / header).read_text()
    found = [tuple(a.strip() for a in m.group(1).split(","))[1:]
             for m in re.finditer(r"^\s*" + row + r"\((.*)\)\s*\\?\s*$", text, re.M)]
    if not found:
        raise ValueError(f"{header}: no {row}(...) rows")
    return found


# set -> [(part, kind)], kind one of "Base", "SecKey", "Hard", "Extreme", in the day start's order.
PLACEMENT_PARTS = {}
for _set, _part, _kind in rows("days/placementParts.h", "PART"):
    PLACEMENT_PARTS.setdefault(int(_set), []).append((_part, _kind))

# The clip fields of the sound-effect table, in its order; each takes the sound of its own name.
SOUND_EFFECTS = [clip for clip, *_ in rows("audio/soundEffects.h", "(?:ONE|OVER)")]

# The carried items, in the inventory's order: (hand model, drop template field, flag field).
CARRIED_ITEMS = [(r[0], r[1], r[-1]) for r in rows("items/carriedItems.h", "(?:ITEM|LOADED)")]
CARRIED = [model for model, _, _ in CARRIED_ITEMS]
DROP_FIELD = {model: drop for model, drop, _ in CARRIED_ITEMS}

# The furniture that is knocked down and put back, in the clean-up's order (plain names).
FURNITURE_PIECES = [name for (name,) in rows("days/furnitureControlls.h", "PIECE")]

# The player's options, in the option pages' order: (name, is a toggle, words on screen, min, max).
PLAYER_OPTIONS = []
for _m in re.finditer(r'^\s*(TOGGLE|SLIDER)\((\w+), \w+, "([^"]*)", ([\d, ]+)\)\s*\\?\s*$',
                      (GAME / "menu/playerOptions.h").read_text(), re.M):
    _nums = [int(n) for n in _m.group(4).split(",")]
    _toggle = _m.group(1) == "TOGGLE"
    PLAYER_OPTIONS.append((_m.group(2), _toggle, _m.group(3), 0 if _toggle else _nums[0], 1 if _toggle else _nums[1]))
if not PLAYER_OPTIONS:
    raise ValueError("menu/playerOptions.h: no TOGGLE(...) or SLIDER(...) rows")

# The player's actions on the controls screen, in its order: the words of each row.
CONTROL_ACTIONS = [m.group(1) for m in re.finditer(r'^\s*X\("([^"]*)", "\w+", "[\w ]+"\)\s*\\?\s*$',
                                                   (GAME / "menu/controlActions.h").read_text(), re.M)]
if not CONTROL_ACTIONS:
    raise ValueError("menu/controlActions.h: no X(...) rows")
