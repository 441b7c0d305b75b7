"""The building blocks the interface generators share (tools/hud/make_hud.py, tools/panels/make_panel_templates.py,
tools/panels/make_window_templates.py): template objects and their rectangles, the JSON layout of the committed
templates, and the run that writes them or, with --check, says which committed file is out of date."""

import argparse
import json
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

INK = "#2E3350"  # the dark text and caption colour


def rect(**kw):
    """A RectTransform with the given fields; anchors and pivot default to the parent's centre."""
    c = {"type": "RectTransform"}
    c.update(kw)
    return c


def stretch(**kw):
    """Fills the parent; a sizeDelta given shrinks (negative) or grows it."""
    fields = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    fields.update(kw)
    return rect(**fields)


def obj(name, components, children=None, **kw):
    """One object of a template; every part of the interface is on the UI layer."""
    o = {"name": name, "layer": "UI"}
    o.update(kw)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def fmt(v, ind=0, ensure_ascii=False):
    """JSON with short objects on one line, so the templates read like hand-written ones."""
    pad = "  " * ind
    if isinstance(v, dict):
        flat = json.dumps(v, ensure_ascii=ensure_ascii)
        nested = any(isinstance(x, dict) or (isinstance(x, list) and x and isinstance(x[0], dict))
                     for x in v.values())
        if len(flat) <= 100 and not nested:
            return flat
        items = [pad + "  " + json.dumps(k) + ": " + fmt(x, ind + 1, ensure_ascii).lstrip() for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list) and v and isinstance(v[0], dict):
        return "[\n" + ",\n".join(pad + "  " + fmt(x, ind + 1, ensure_ascii) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=ensure_ascii)


def template_bytes(tree, ensure_ascii=False):
    """A template file's contents: its JSON and a final newline."""
    return (fmt(tree, 0, ensure_ascii) + "\n").encode("utf-8")


def write_or_check(outputs, check):
    """Writes each (path from the repository, bytes) of outputs, or with check compares them with the committed
    files; the exit code: 1 when a committed file differs or is missing."""
    stale = []
    for rel, data in outputs:
        path = os.path.join(REPO, rel)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(rel)
            except OSError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote %s" % rel)
    for rel in stale:
        print("out of date: %s" % rel, file=sys.stderr)
    return 1 if stale else 0


def run(description, outputs):
    """A generator's command line: write everything outputs() yields, or --check it."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    return write_or_check(outputs(), args.check)
