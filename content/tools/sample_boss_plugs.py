#!/usr/bin/env python3
"""Writes the sample template of the HUD's world and family boss page
"WorldBoss" (content/bundles/worldboss_ui/templates/); the road-hall boss
page "ClubBoss" comes with the club windows (sample_club_windows.py).

It stretches over its anchor in the HUD. Everything a page shows sits
under "Control", which the HUD hides during a battle; "Control/
OutputLeaderboardPos" holds the damage board window once it opens, on the
right of the screen, beside the page's buttons (the task tracker keeps the
left).

The world boss page also holds, under "Control", the buttons
"ButtonGroup/BT_Leave", "BT_Rule", "BT_RewardPreview" and "BT_BossReset" on
the right, the hidden rules panel "RulePanel" (its close button
"BG/Title/BT_Close"), the boss panel "BossStatePos/BossSatae" (the bar
"BossHPBar" with its "Text", "BossHead/Icon", "BossHead/LvText" and
"Title/Text") at the top, and "Inspire" ("BT_Inspire" with its "Text",
"BT_Penalty" with its "Text", and "InspireText") right of the board.

It also writes the world boss's map the sample world's envoy leads to:
map 7 (a boss map on the world's scene) with its name, the envoy NPC (row
2170, a world-map boss NPC on the city's square), the world boss unlocked
at the sandbox role's level, and the texts the envoy's question and the
page's title read; and the map of the Blaze club's shared boss (boss 3001):
map 8, a club boss map on the world's scene, with the boss's guardian (row
2171, a club boss NPC).

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from plug_nodes import add_texts, write_rows

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundles")


def stretch(name, children=None):
    n = {"name": name, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": []}
    if children:
        n["children"] = children
    return n


def board_anchor():
    # Right middle, left of the page's button column: the left side keeps
    # the HUD's task tracker, which stays up on boss maps.
    return {"name": "OutputLeaderboardPos",
            "rectTransform": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                              "sizeDelta": [320, 360], "anchoredPosition": [-160, -20]}}


def rect(name, size, pos, anchor=(0.5, 0.5), comps=None, children=None, active=None):
    n = {"name": name, "rectTransform": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                         "sizeDelta": list(size), "anchoredPosition": list(pos)},
         "components": comps or []}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def img(color, hit=False):
    return {"type": "Image", "fields": {"raycastTarget": hit, "color": color}}


def txt(words, size=18, color=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": words, "raycastTarget": False, "fontSize": size, "color": list(color),
                                       "alignment": 4}}


def btn(name, words, pos, anchor=(1, 0.5)):
    return rect(name, [110, 44], pos, anchor, [img([0.2, 0.3, 0.5, 1], True), {"type": "Button"}],
                [rect("Text", [106, 40], [0, 0], comps=[txt(words, 17, (0.98, 0.82, 0.35, 1))])])


def world_page():
    fill = {"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
            "components": [img([0.8, 0.2, 0.2, 1])]}
    bar = rect("BossHPBar", [300, 18], [20, -10], comps=[
        img([0.1, 0.1, 0.12, 1]),
        {"type": "Slider", "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 1,
                                      "fillRect": {"$ref": "Control/BossStatePos/BossSatae/BossHPBar/Fill Area/Fill",
                                                   "component": "RectTransform"}}}],
        children=[stretch("Fill Area", [fill]), rect("Text", [300, 18], [0, 0], comps=[txt("", 14)])])
    boss = rect("BossStatePos", [420, 80], [0, -105], (0.5, 1), children=[
        rect("BossSatae", [420, 80], [0, 0], comps=[img([0, 0, 0, 0.5])], children=[
            bar,
            rect("BossHead", [64, 64], [-170, 0], comps=[img([0.3, 0.3, 0.35, 1])], children=[
                rect("Icon", [60, 60], [0, 0], comps=[img([1, 1, 1, 0])]),
                rect("LvText", [40, 20], [20, -24], comps=[txt("", 14)])]),
            rect("Title", [300, 24], [20, 20], children=[rect("Text", [300, 24], [0, 0], comps=[txt("", 16)])]),
        ])])
    buttons = rect("ButtonGroup", [120, 220], [-80, 40], (1, 0.5), children=[
        btn("BT_Leave", "离开", [0, 81], (0.5, 0.5)), btn("BT_Rule", "规则", [0, 27], (0.5, 0.5)),
        btn("BT_RewardPreview", "奖励", [0, -27], (0.5, 0.5)), btn("BT_BossReset", "首领", [0, -81], (0.5, 0.5))])
    rules = rect("RulePanel", [520, 340], [0, 0], comps=[img([0.1, 0.12, 0.18, 1], True)], active=False, children=[
        rect("BG", [520, 340], [0, 0], children=[
            rect("Title", [520, 44], [0, 148], children=[
                rect("Text", [300, 40], [0, 0], comps=[txt("规则", 22)]),
                btn("BT_Close", "X", [-30, 0], (1, 0.5))])])])
    # Right of the task tracker, clear of the joystick below it.
    # The penalty button blinks through its canvas group while it counts.
    penalty = btn("BT_Penalty", "复活", [180, 0], (0, 0.5)) | {"active": False}
    penalty["components"].append({"type": "CanvasGroup"})
    inspire = rect("Inspire", [320, 50], [530, 150], (0, 0.5), children=[
        btn("BT_Inspire", "鼓舞", [60, 0], (0, 0.5)), penalty,
        rect("InspireText", [120, 24], [280, 0], (0, 0.5), comps=[txt("", 15)])])
    # The family boss's call: hidden until the family boss is found; its
    # cover counts the call's cooldown down.
    call = btn("zj_btn", "召集", [-80, -110], (1, 0.5)) | {"active": False}
    call["children"].append(rect("cd_hui", [110, 44], [0, 0], comps=[img([0, 0, 0, 0.6], True)], active=False,
                                 children=[rect("time", [106, 40], [0, 0], comps=[txt("", 15)])]))
    return stretch("WorldBoss", [stretch("Control", [board_anchor(), buttons, boss, inspire, call, rules])])


def write(bundle, name, tree):
    path = os.path.join(ROOT, bundle, "templates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)
        out.write("\n")


# The map of boss 7: a boss map on the world's scene, without the world's
# NPCs, cities and map objects.
BOSS_MAP = {"map_id": 7, "copy_from": 0, "map_name": "-9109003", "map_type": 3, "map_res": "sample_world",
            "size": [200, 130], "Birth_point": [4, 6], "offset_1": [-100, -65], "offset_2": [100, 65],
            "BornPos": [4, 0, 6]}
# The envoy on the city's square who takes the role to the boss's map.
ENVOY = {"tesk_id": 2170, "npc_name": "boss_envoy_2170", "Title": "", "npc_speak": [], "Title_colour": 1,
         "npc_body": 100000, "npc_type": 3, "npc_condition": [], "shop_type": [], "npc_map": 1, "npc_city": 11,
         "npc_position": [-4.0, 0.0, 12.0], "npc_rotation": [0.0, 0.0, 0.0], "npc_scale": [1.0, 1.0, 1.0],
         "height": 2.0, "radius": 0.5, "unit_MoveType": 0, "unit_MoveType1": [], "unit_speed": 0,
         "unit_warning": 5.0, "position_camera": [1.5, 3.0], "npc_talk": 0, "npc_talk_Sound": []}
# The Blaze club's boss map and the guardian that stands for the boss there.
CLUB_BOSS_MAP = dict(BOSS_MAP, map_id=8, map_name="-9109008", map_type=4)
GUARDIAN = dict(ENVOY, tesk_id=2171, npc_name="club_guardian_2171", npc_type=7, npc_map=8, npc_city=0,
                npc_position=[8.0, 0.0, 14.0])
WORLD_BOSS_UNLOCK = {"unlock_limt": 2, "id": 10, "type": 10, "name": "-9064100", "mode": 0, "Icon_id": "unlock_pet",
                     "Model_id": "", "Model_Size": 1, "function_Des": "-9064101", "unlock_Des": "-9064102"}
TEXTS = [
    ("-9109003", ("深渊龙巢", "深淵龍巢", "Abyss Lair")),
    ("boss_envoy_2170", ("首领使者", "首領使者", "Boss envoy")),
    ("-9109008", ("烈焰道馆", "烈焰道館", "Blaze Club Hall")),
    ("club_guardian_2171", ("烈焰守护者", "烈焰守護者", "Blaze guardian")),
    ("-400405", ("前往世界首领的领地吗？", "前往世界首領的領地嗎？", "Go to the world boss's lair?")),
    ("-400696", ("弱点：{0}", "弱點：{0}", "Weak to {0}")),
    ("-400697", ("弱点：{0}、{1}", "弱點：{0}、{1}", "Weak to {0}, {1}")),
    ("-400698", ("弱点：{0}、{1}、{2}", "弱點：{0}、{1}、{2}", "Weak to {0}, {1}, {2}")),
    ("-400699", ("弱点：{0}、{1}、{2}、{3}", "弱點：{0}、{1}、{2}、{3}", "Weak to {0}, {1}, {2}, {3}")),
    ("-400700", ("弱点：{0}、{1}、{2}、{3}、{4}", "弱點：{0}、{1}、{2}、{3}、{4}", "Weak to {0}, {1}, {2}, {3}, {4}")),
]


if __name__ == "__main__":
    write("worldboss_ui", "WorldBoss", world_page())
    write_rows("Map.json", "map_id", [BOSS_MAP, CLUB_BOSS_MAP])
    write_rows("npc.json", "tesk_id", [ENVOY, GUARDIAN])
    write_rows("Unlock_Preview.json", "type", [WORLD_BOSS_UNLOCK])
    add_texts(TEXTS)
