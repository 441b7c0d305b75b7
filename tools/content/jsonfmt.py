"""Writes JSON the way Fryline's content files are laid out: what fits on a line stays on one line, the rest
opens up one entry a line, two spaces deeper, so a file reads as a tree and a change shows as a small diff."""
import json

WIDTH = 116  # the longest line a value kept on one line may make


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0, column=0):
    """The text of `value` opening at `column`, its inner lines at `indent` + 2 spaces; no final newline."""
    flat = _flat(value)
    if column + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            head = pad + _flat(k) + ": "
            items.append(head + dumps(v, indent + 2, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(v, indent + 2, len(pad)) for v in value) + "\n" + " " * indent + "]"


def text(value):
    """The whole file's text."""
    return dumps(value) + "\n"
