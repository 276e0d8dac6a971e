#!/usr/bin/env python3
"""The family battle panel inside the HUD's node "guild_battle": the own
score "btn_me/score", the family "btn_myguild/familyName|score", and the
two lists "windows/players" and "windows/guilds", each a
"Scroll View/Viewport/list" with its hidden row "item" (a player's "name",
"score", "kill"; a family's "familyName", "score"; both "bgSelected"), the
player list's fight button "bottom/Button_Fight/Text".

sample_home.py puts these nodes into the HUD template it writes.
"""
from plug_nodes import BUTTON, image, node, text

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.1, 0.12, 0.18, 0.85]
ROW = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]


def label(name, words, size, pos=None, font=16, color=(1, 1, 1, 1)):
    return node(name, size=size, pos=pos, comps=[text(words, font, color)])


def rows(name, pos, cells):
    item = node("item", [250, 34], None, [image(ROW, raycast=True)],
                cells + [node("bgSelected", [250, 34], None, [image([1, 0.85, 0.3, 0.35])], active=False)])
    listed = node("list", [250, 200], [0, 0], [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 2, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], [item])
    view = node("Scroll View", [260, 210], [0, 10], None, [node("Viewport", [260, 210], None, None, [listed])])
    return view


def panel_nodes():
    players = node("players", [270, 280], [20, 0], [image(PANEL)], [
        rows("players", None, [label("name", "", [110, 30], [-60, 0], 15, DARK),
                               label("score", "", [60, 30], [40, 0], 15, DARK),
                               label("kill", "", [50, 30], [100, 0], 15, DARK)]),
        node("bottom", [260, 50], [0, -115], None, [
            node("Button_Fight", [140, 44], None, [image(BTN, raycast=True), BUTTON],
                 [label("Text", "决斗", [130, 40], None, 18, GOLD)])])], active=False)
    guilds = node("guilds", [270, 280], [20, 0], [image(PANEL)], [
        rows("guilds", None, [label("familyName", "", [150, 30], [-40, 0], 15, DARK),
                              label("score", "", [70, 30], [85, 0], 15, DARK)])], active=False)
    box = node("panel", [300, 110], [-480, 60], None, [
        node("btn_me", [140, 50], [-75, 30], [image(BTN, raycast=True)], [
            label("title", "我的积分", [130, 22], [0, 12], 14, GOLD), label("score", "0", [130, 22], [0, -11], 16)]),
        node("btn_myguild", [140, 50], [75, 30], [image(BTN, raycast=True)], [
            label("familyName", "", [130, 22], [0, 12], 14, GOLD), label("score", "0", [130, 22], [0, -11], 16)]),
        node("windows", [280, 290], [0, -140], None, [players, guilds])])
    return box["children"], box["rectTransform"]
