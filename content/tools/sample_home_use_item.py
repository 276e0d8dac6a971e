#!/usr/bin/env python3
"""Writes the sample template of the HUD's quick-use prompt "HomeUseItem"
(content/bundles/bag_ui/templates/): the panel "bg" with the close button
"exit", the quality frame "quality" with the item icon "icon" over it, the
count "num", the item name "name" and the use button "Button" with its
caption "Text". The panel sits above the lower-right button row and starts
hidden; the prompt shows it when it offers an item.

Run it again after changing the layout below; the output is committed.
"""
from plug_nodes import BUTTON, image, node, text, write


def home_use_item():
    return node("HomeUseItem", [260, 200], [760, -160], None, [
        node("bg", [240, 190], None, [image([0.08, 0.1, 0.16, 0.92], raycast=True)], [
            node("exit", [36, 36], [100, 75], [image([0.8, 0.3, 0.3, 1], raycast=True), BUTTON],
                 [node("X", [30, 30], None, [text("X", 20)])]),
            node("quality", [84, 84], [0, 35], [image([1, 1, 1, 1])]),
            node("icon", [72, 72], [0, 35], [image([1, 1, 1, 1])]),
            node("num", [60, 24], [26, 5], [text("", 16)]),
            node("name", [220, 28], [0, -22], [text("", 18, (1, 0.85, 0.3, 1))]),
            node("Button", [160, 44], [0, -65], [image([0.3, 0.7, 0.35, 1], raycast=True), BUTTON],
                 [node("Text", [150, 40], None, [text("", 18)])]),
        ], active=False),
    ])


if __name__ == "__main__":
    write("bag_ui", "HomeUseItem", home_use_item())
