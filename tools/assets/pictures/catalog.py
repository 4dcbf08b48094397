"""Every picture the game loads: path -> (width, height, svg)."""
import importlib

import svg

MODULES = ["people", "craft", "sewing", "items", "decoration", "tryroom", "scenes", "ui", "gate", "endscene", "promo", "album"]


def all_pictures(root):
    svg.setup(root)
    out = {}
    for name in MODULES:
        try:
            mod = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name != name:
                raise
            continue
        mod.all_pictures(out)
    return out
