"""The engine's and the game's class tables, as `morgla --classes` writes them, and the check of
every component the generator writes against them: an unknown class, an unknown field or a value
of the wrong type stops the generator with the file, the object and the field.

The build writes the tables to build/classes.json (see CMakeLists.txt); `tools/make-house
--classes FILE` reads another build's."""

import json
import os


class ClassTables:
    def __init__(self, doc, source):
        self.source = source
        self.common = {f["name"]: f for f in doc["common"]}
        self.classes = {name: {f["name"]: f for f in info["fields"]} for name, info in doc["classes"].items()}

    def field(self, cls, name):
        return self.classes[cls].get(name) or self.common.get(name)


def load(path):
    """The tables at `path`; a missing or unreadable file is an error that says how to make it."""
    if not os.path.exists(path):
        raise SystemExit(f"make-house: no class tables at {path}: build the game first "
                         f"(cmake -S . -B build && cmake --build build), or pass --classes FILE")
    try:
        with open(path) as f:
            return ClassTables(json.load(f), path)
    except (OSError, ValueError, KeyError, TypeError) as e:
        raise SystemExit(f"make-house: {path} is not the output of morgla --classes ({e})")


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _numbers(v, sizes):
    return isinstance(v, list) and len(v) in sizes and all(_number(x) for x in v)


def _name_or_null(v):
    return v is None or isinstance(v, str)


def _call(v):
    return isinstance(v, dict) and isinstance(v.get("target"), str) and isinstance(v.get("method"), str)


# What a value of each field type looks like in a scene file; asset kinds are names.
_SHAPES = {
    "bool": (lambda v: isinstance(v, bool), "true or false"),
    "int": (lambda v: isinstance(v, int) and not isinstance(v, bool), "a whole number"),
    "float": (_number, "a number"),
    "string": (lambda v: isinstance(v, str), "a text"),
    "vec2": (lambda v: _numbers(v, (2,)), "a list of 2 numbers"),
    "vec3": (lambda v: _numbers(v, (3,)), "a list of 3 numbers"),
    "color": (lambda v: _numbers(v, (3, 4)), "a list of 3 or 4 numbers"),
    "object": (_name_or_null, "an object path"),
    "component": (_name_or_null, "an object path"),
    "template": (lambda v: _name_or_null(v) or (isinstance(v, dict) and isinstance(v.get("object"), str)),
                 "a template name or {\"object\": path}"),
    "call": (_call, "{\"target\": path, \"method\": name}"),
    "calls": (lambda v: isinstance(v, list) and all(_call(c) for c in v), "a list of calls"),
    "material": (lambda v: isinstance(v, dict), "a material"),
    "style": (lambda v: isinstance(v, dict), "a style"),
    "data": (lambda v: True, "data"),
}


def type_error(field, value):
    """Why `value` does not fit `field` (a field entry of the tables), or None."""
    kind = field["type"]
    if kind == "list":
        if not isinstance(value, list):
            return "expected a list"
        element = {"type": field.get("element", "data")}
        for i, v in enumerate(value):
            e = type_error(element, v)
            if e:
                return f"element {i}: {e}"
        return None
    ok, what = _SHAPES.get(kind, (_name_or_null, "the name of a " + kind))
    return None if ok(value) else f"expected {what}, not {json.dumps(value)}"


def component_errors(tables, cls, values):
    """(field, message) for each fault of one component's fields; field None for the class."""
    if cls not in tables.classes:
        return [(None, f"unknown component or behaviour \"{cls}\"")]
    out = []
    for name, value in values.items():
        f = tables.field(cls, name)
        if f is None:
            out.append((name, "unknown field"))
        else:
            e = type_error(f, value)
            if e:
                out.append((name, e))
    return out


def _walk(node, parent_path, siblings):
    same = [s for s in siblings if s.name == node.name]
    idx = same.index(node) + 1
    path = (parent_path + "/" if parent_path else "") + node.name + (f"[{idx}]" if idx > 1 else "")
    yield path, node
    for c in node.children:
        yield from _walk(c, path, node.children)


def tree_errors(tables, file, roots):
    """Every fault of the components and the template instances' "set" under `roots`, each as
    "FILE: OBJECT PATH: Class.field: message"."""
    out = []
    for root in roots:
        for path, node in _walk(root, "", roots):
            for c in node.comps:
                cls = c.get("type")
                for name, msg in component_errors(tables, cls, {k: v for k, v in c.items() if k != "type"}):
                    out.append(f"{file}: {path}: {cls}{'.' + name if name else ''}: {msg}")
            for sub, comps in (node.sets or {}).items():
                where = path + ("/" + sub if sub else "")
                for cls, values in comps.items():
                    for name, msg in component_errors(tables, cls, values):
                        out.append(f"{file}: {where}: {cls}{'.' + name if name else ''}: {msg} (in \"set\")")
    return out
