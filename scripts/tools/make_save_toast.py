#!/usr/bin/env python3
"""Writes content/Templates/SaveToast.json: the toast over the win screen that tells the player
progress could not be saved (the win screen in make_screens.py holds one instance of it).

Run from the repository root: python3 scripts/tools/make_save_toast.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left in scripts/tools
from make_screens import full, image, label, node, rt, write


def save_toast():
    # Under the coins box, above the popups' panels; it catches no taps.
    panel = node("Panel", [rt((0.5, 1), pivot=(0.5, 1), size=(1000, 130), pos=(0, -190)),
                           image(color=[0.55, 0.1, 0.08, 0.92])],
                 [label("Progress could not be saved", 52)], active=False)
    return {"type": "NodeTemplate",
            "node": node("SaveToast", [full(), {"type": "SaveToast", "_panel": "Panel", "_seconds": 4}], [panel])}


def main():
    write(os.path.join("content", "Templates", "SaveToast.json"), save_toast())


if __name__ == "__main__":
    main()
