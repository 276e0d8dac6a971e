#!/usr/bin/env python3
"""Writes the sample templates the HUD's notices open or play (the ride
windows' templates are sample_social.py's):

- "camp_ui": the camp-join effects "FX_zy_huo01", "FX_zy_bing01" and
  "FX_zy_tiancai" (a coloured glow each) that play over the HUD.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, image, node, text, write


def button(name, pos, caption, color):
    return node(name, [140, 44], pos, [image(color, raycast=True), BUTTON], [node("Text", [130, 40], None, [text(caption)])])


def camp_effect(name, color):
    return node(name, [300, 300], None, [image(color)])


if __name__ == "__main__":
    write("camp_ui", "FX_zy_huo01", camp_effect("FX_zy_huo01", [1, 0.4, 0.1, 0.5]))
    write("camp_ui", "FX_zy_bing01", camp_effect("FX_zy_bing01", [0.4, 0.8, 1, 0.5]))
    write("camp_ui", "FX_zy_tiancai", camp_effect("FX_zy_tiancai", [0.9, 0.8, 0.2, 0.5]))
