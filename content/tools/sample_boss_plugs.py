#!/usr/bin/env python3
"""Writes the sample templates of the HUD's boss pages: the world and family
boss page "WorldBoss" (content/bundles/worldboss_ui/templates/) and the
road-hall boss page "ClubBoss" (content/bundles/challengeclub_ui/templates/).

Both stretch over their anchor in the HUD. Everything a page shows sits
under "Control", which the HUD hides during a battle; "Control/
OutputLeaderboardPos" holds the damage board window once it opens, on the
left of the screen.

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundles")


def stretch(name, children=None):
    n = {"name": name, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": []}
    if children:
        n["children"] = children
    return n


def board_anchor():
    # Left middle, clear of the HUD's left-top block and its lower rows.
    return {"name": "OutputLeaderboardPos",
            "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                              "sizeDelta": [320, 360], "anchoredPosition": [20, -20]}}


def page(name):
    return stretch(name, [stretch("Control", [board_anchor()])])


def write(bundle, name, tree):
    path = os.path.join(ROOT, bundle, "templates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("worldboss_ui", "WorldBoss", page("WorldBoss"))
    write("challengeclub_ui", "ClubBoss", page("ClubBoss"))
