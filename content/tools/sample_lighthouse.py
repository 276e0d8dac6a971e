#!/usr/bin/env python3
"""Writes the sample content of the light house:

- content/bundles/lighthouse_ui/templates/LightHouse.json: the window ("Bg"
  with the back button "Btn_back"; the tower "Bg/Left/Tower", a vertical
  scroll view whose content "Viewport/Content" stacks the top segment
  "Head" and the bottom segment "Foot", with the inactive body segment
  "Viewport/Body"; each segment holds the floor slots "Num_Item_D" (lower)
  and "Num_Item_U" (upper) with "Text", "Image", "Pic", "Lock" and the
  highlight "LightHouse"; the right side "Bg/Right" with the passed mark
  "Pass", the body "Body" (the enemy and award lists "Enemy|Award/Scroll
  View/Viewport/Content" with their inactive cells "Item", the buttons
  "Refresh", "Chanllenge" and "Chanllenge_no") and the bottom bar "Bottom"
  ("Name", "Head_icon", "NoWay", "MyNum/Num", "MyNum/Rank"));
- twenty floors in light_house.json (a boss, two monsters, a reward; every
  fifth floor a checkpoint) in place of the generated place-holder rows;
- the window's texts in the language tables.

Run it again after changing the layout or rows below; the outputs are
committed.
"""
import json, os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, text, write

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.96]
ROW = [0.16, 0.19, 0.27, 1]
TAB = [0.20, 0.30, 0.50, 1]
GREY = [0.75, 0.78, 0.82, 1]
STONE = [0.32, 0.30, 0.36, 1]

FLOORS = 20
SEGMENT = [230, 229]  # two floors of (229 - 29) / 2 = 100 units each


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)])


def button(name, words, size, pos, color=TAB, font=20):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", words, [size[0] - 6, size[1] - 4], None, font, GOLD)])


def slot(name, y):
    return node(name, size=[200, 92], pos=[0, y], comps=[image(STONE, raycast=True)], children=[
        node("LightHouse", size=[206, 98], comps=[image([0.98, 0.82, 0.35, 0.45])], active=False),
        node("Image", size=[72, 72], pos=[-56, 0], comps=[image([1, 1, 1, 1])]),
        label("Text", "", [110, 40], [40, 0], 20, GOLD, 3),
        node("Pic", size=[28, 28], pos=[80, 28], comps=[image([0.95, 0.75, 0.2, 1])], active=False),
        node("Lock", size=[200, 92], comps=[image([0.05, 0.05, 0.07, 0.7])], active=False,
             children=[label("Text", "未解锁", [120, 30], [30, 0], 16, GREY)]),
    ])


def segment(name, active=None):
    return node(name, size=SEGMENT, comps=[image([0.2, 0.22, 0.28, 1])], active=active, children=[
        slot("Num_Item_U", 50), slot("Num_Item_D", -50)])


def cell_list(name, y, cell):
    row = {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": 3}}
    return node(name, size=[560, 110], pos=[0, y], children=[
        label("Title", "敌人" if name == "Enemy" else "首通奖励", [200, 26], [-170, 42], 18, GOLD, 3),
        node("Scroll View", size=[540, 80], pos=[0, -10], comps=[
            {"type": "ScrollRect", "fields": {"horizontal": True, "vertical": False}}], children=[
            node("Viewport", size=[540, 80], comps=[{"type": "RectMask2D"}], children=[
                node("Content", size=[540, 80], comps=[row], children=[cell])])])])


def enemy_cell():
    return node("Item", size=[72, 72], comps=[image([0, 0, 0, 0], raycast=True)], active=False, children=[
        node("Bg", size=[72, 72], comps=[image([0.3, 0.32, 0.4, 1])], children=[
            node("Icon", size=[62, 62], comps=[image([1, 1, 1, 1])]),
            node("Boss", size=[34, 18], pos=[20, 27], comps=[image([0.85, 0.25, 0.3, 1])], active=False,
                 children=[label("Text", "首领", [34, 18], None, 12)]),
        ])])


def award_cell():
    return node("Item", size=[72, 72], comps=[image([0, 0, 0, 0], raycast=True)], active=False, children=[
        node("Bg", size=[72, 72], comps=[image([0.3, 0.32, 0.4, 1], raycast=True)], children=[
            node("Icon", size=[62, 62], comps=[image([1, 1, 1, 1])]),
            label("Num", "", [66, 20], [0, -25], 14, GOLD, 5),
        ])])


def tower():
    stack = {"type": "VerticalLayoutGroup", "fields": {
        "spacing": 0, "childAlignment": 7, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}
    fit = {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}
    content = node("Content", size=[230, 458], comps=[stack, fit], children=[segment("Head"), segment("Foot")])
    # The bottom floor sits at the bottom of the view; lowering the content
    # brings the floors above into view.
    content["rectTransform"].update({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                     "anchoredPosition": [0, 0]})
    return node("Tower", size=[250, 560], pos=[0, -10], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.2])],
        children=[node("Viewport", size=[250, 560], comps=[{"type": "RectMask2D"}], children=[
            content, segment("Body", active=False)])])


def window():
    right = node("Right", size=[620, 600], pos=[190, 0], comps=[image(PANEL)], children=[
        node("Pass", size=[120, 44], pos=[220, 250], comps=[image([0.2, 0.6, 0.3, 1])], active=False,
             children=[label("Text", "已通关", [110, 40], None, 20)]),
        node("Body", size=[600, 400], pos=[0, 70], children=[
            cell_list("Enemy", 130, enemy_cell()),
            cell_list("Award", 0, award_cell()),
            button("Refresh", "宠物", [140, 52], [-150, -130]),
            button("Chanllenge", "挑战", [160, 52], [120, -130], [0.85, 0.55, 0.2, 1], 22),
            node("Chanllenge_no", size=[160, 52], pos=[120, -130], comps=[image([0.35, 0.35, 0.38, 1])], active=False,
                 children=[label("Text", "挑战", [150, 48], None, 22, GREY)]),
        ]),
        node("Bottom", size=[600, 160], pos=[0, -210], comps=[image(ROW)], children=[
            label("Title", "首通玩家", [140, 28], [-220, 52], 18, GOLD, 3),
            node("Head_icon", size=[80, 80], pos=[-230, -10], comps=[image([0.3, 0.3, 0.35, 1], raycast=True)], children=[
                node("image", size=[72, 72], comps=[image([1, 1, 1, 1])]),
                node("border", size=[80, 80], comps=[image([1, 1, 1, 0])], children=[
                    label("level", "", [40, 20], [22, -30], 14, GOLD, 5)]),
            ]),
            label("Name", "", [200, 32], [-70, -10], 20, GREY, 3),
            label("NoWay", "暂无玩家通关", [260, 32], [-130, -10], 20, GREY, 3),
            node("MyNum", size=[220, 60], pos=[180, -10], children=[
                label("Title", "我的排名", [100, 28], [-60, 0], 18, GOLD, 5),
                label("Num", "", [70, 28], [30, 0], 20, GREY, 3),
                button("Rank", "排行", [70, 40], [110, 0], TAB, 16),
            ]),
        ]),
    ])
    left = node("Left", size=[300, 600], pos=[-300, 0], comps=[image(PANEL)], children=[tower()])
    return node("LightHouse", size=[1280, 720], comps=[image([0, 0, 0, 0.5], raycast=True)], children=[
        node("Bg", size=[980, 640], comps=[image([0.06, 0.07, 0.1, 1])], children=[
            label("Title", "灯塔", [200, 40], [0, 300], 28, GOLD),
            left, right,
            button("Btn_back", "返回", [100, 44], [420, 290], [0.6, 0.2, 0.2, 1], 20),
        ])])


def floor_row(f):
    return {"layer": f, "boss_info": [[3001 + f % 5, 1]], "monster_info": [[3101, 1], [3002, 1]],
            "team_challenge": 0, "challenge_limit": 0, "isCheckpoint": 2 if f % 5 == 0 else 0, "time_limit": 0,
            "battle_field": 0, "notify_limit": 0, "reward_id": 9961 + f % 3}


TEXTS = [
    ("-1005066", ("第{0}层", "第{0}層", "Floor {0}")),
    ("-1005067", ("请先通过当前层", "請先通過當前層", "Pass the current floor first")),
    ("-1005337", ("等级不足，无法进入灯塔", "等級不足，無法進入燈塔", "Your level is too low for the light house")),
]


if __name__ == "__main__":
    write("lighthouse_ui", "LightHouse", window())
    path = os.path.join(ROOT, "json", "light_house.json")
    rows = [floor_row(f) for f in range(1, FLOORS + 1)]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    add_texts(TEXTS)
