#!/usr/bin/env python3
"""Writes the sample content of the achievement window:

- "achieve_ui"/"Achieve": the backdrop "BG"; the sliding panel "Main" with
  "Top/BT_Close", the tab column "Left/TypeGroup" (the eight tabs named
  BT_Overview_OFF ... BT_Explore_OFF, the overview tab with "RedPoint"),
  the page side "Right/Pages" (the overview "Overview" with "Top/TotalBar"
  and "Top/TypeBars" (seven sliders, each with "Text") and
  "Bottom/Scroll/Mask/AchieveInforGroup_RecentReach"; seven type pages,
  each with "Scroll/Mask/Content" holding a toggle group) and the hidden
  row templates "Templates/GroupRow" and "Templates/SingleRow" ("Bg" with
  a toggle, "Left/Name|Content|Point" (the points after the label
  "Left/PointName"), "Rewards", the hidden
  "RewardTemplate", "BT_Receive" whose children are the marks
  "InProgress", "CanReceive", "Received" and the image "ReceiveOver",
  "Epithet"; the group row's hidden child area "Childs/ChildGroup").
- "achieve_ui"/"AchieveFinish": the achievement hand-in banner the task
  controller opens (the task finish window's layout).
- table rows: achievements of the seven types 11..17 (a chain of three,
  a chain of two and single ones), their conditions and rewards, and the
  texts the window reads.
"""
import json
import os

from plug_nodes import BUTTON, OUTLINE, ROOT, add_texts, image, node, stretch, text, write
from sample_road_art import draw, lettering, minus, rect

PANEL = [0.10, 0.12, 0.18, 0.96]
ROW = [0.16, 0.19, 0.28, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
GREEN = [0.30, 0.70, 0.40, 1]
BAR_FILL = [0.16, 0.45, 0.24, 1]
GREY = [0.75, 0.78, 0.85, 1]
RED = [0.9, 0.15, 0.15, 1]
WHITE = [1, 1, 1, 1]

TABS = [("BT_Overview_OFF", "总览"), ("BT_Role_OFF", "角色"), ("BT_Task_OFF", "任务"), ("BT_AchievePet_OFF", "宠物"),
        ("BT_Activity_OFF", "活动"), ("BT_Battle_OFF", "战斗"), ("BT_Collect_OFF", "收集"), ("BT_Explore_OFF", "探索")]
PAGES = ["Overview", "Role", "Task", "Pet", "Activity", "Battle", "Collect", "Explore"]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)])


def button(name, words, size, pos=None, color=RIBBON, font=22, extra=None):
    children = [label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)]
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], children=children + (extra or []))


def vlist(name, size, pos=None, spacing=6, extra=None):
    comps = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}] + (extra or [])
    n = node(name, size=size, pos=pos, comps=comps)
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


def scroll(content, size, pos=None):
    return node("Scroll", size=size, pos=pos, children=[
        node("Mask", size=size, comps=[{"type": "RectMask2D"}], children=[content])])


OVERVIEW_TOP = "Main/Right/Pages/Overview/Top/"


def bar(name, size, pos, words_pos, title=None, where=""):
    fill = node("Fill", comps=[image(BAR_FILL)])
    fill["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}
    area = stretch("Fill Area", children=[fill])
    # The figures white and outlined: they stay readable over the dark green fill.
    words = label("Text", "", [size[0], 24], words_pos, 16, WHITE)
    words["components"].append(OUTLINE)
    children = [area, words]
    if title:
        children.append(label("Title", title, [90, 24], [-size[0] / 2 - 50, 0], 16, GREY))
    return node(name, size=size, pos=pos, comps=[
        image([0.06, 0.07, 0.1, 1]),
        {"type": "Slider", "fields": {"interactable": False,
                                      "fillRect": {"$ref": OVERVIEW_TOP + where + name + "/Fill Area/Fill",
                                                   "component": "RectTransform"},
                                      "minValue": 0, "maxValue": 1, "value": 0}}], children=children)


def row(name, group):
    marks = [
        node("InProgress", size=[110, 40], comps=[image(SKY)], active=False,
             children=[label("Text", "进行中", [104, 36], None, 18, GREY)]),
        node("CanReceive", size=[110, 40], comps=[image(RIBBON)], active=False,
             children=[label("Text", "领取", [104, 36], None, 18, GOLD)]),
        node("Received", size=[110, 40], comps=[image([0.25, 0.28, 0.34, 1])], active=False,
             children=[label("Text", "已领取", [104, 36], None, 18, GREY)]),
        node("ReceiveOver", size=[40, 40], pos=[70, 0], comps=[image([1, 1, 1, 0])], active=False),
    ]
    bg = {"type": "Toggle", "fields": {"isOn": False}} if group else None
    children = [
        node("Bg", size=[720, 76], comps=[image(ROW, raycast=True)] + ([bg] if bg else [])),
        node("Epithet", size=[40, 40], pos=[-330, 0], comps=[image(GOLD)]),
        node("Left", size=[380, 76], pos=[-110, 0], children=[
            label("Name", "", [380, 26], [0, 22], 20, GOLD, 3),
            label("Content", "", [380, 24], [0, -2], 16, GREY, 3),
            # The achievement's points, after their name.
            label("PointName", "成就点", [52, 22], [-164, -25], 15, GREY, 3),
            label("Point", "", [326, 22], [27, -25], 15, [0.6, 0.85, 1, 1], 3),
        ]),
        node("Rewards", size=[150, 60], pos=[170, 0], comps=[{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 4, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}]),
        node("RewardTemplate", size=[56, 56], pos=[170, 0], comps=[image([0.3, 0.32, 0.42, 1])], active=False, children=[
            node("Icon", size=[48, 48], comps=[image([1, 1, 1, 1])]),
            label("Num", "", [54, 20], [0, -18], 14, [1, 1, 1, 1], 5),
        ]),
        node("BT_Receive", size=[110, 40], pos=[300, 0], comps=[image([1, 1, 1, 0], raycast=True), BUTTON],
             children=marks),
    ]
    if group:
        childs = node("Childs", size=[720, 10], pos=[0, -42], active=False, children=[vlist("ChildGroup", [720, 10])])
        childs["rectTransform"]["pivot"] = [0.5, 1]
        children.append(childs)
    return node(name, size=[720, 76], active=False, children=children)


def overview():
    bars = [bar("Bar%d" % (i + 1), [280, 18], [-200 + (i % 2) * 400, 60 - (i // 2) * 40], [0, 0], TABS[i + 1][1], "TypeBars/")
            for i in range(7)]
    top = node("Top", size=[840, 260], pos=[0, 150], children=[
        label("Title", "成就进度", [200, 30], [-300, 115], 22, GOLD, 3),
        bar("TotalBar", [640, 26], [40, 115], [0, 0]),
        node("TypeBars", size=[840, 180], pos=[40, -30], children=bars),
    ])
    # Three rows whole (76 each, 6 apart): the list scrolls for more, no row
    # cut by its edge.
    recent = vlist(WIN_RECENT, [720, 10], [0, 120], 6)
    bottom = node("Bottom", size=[840, 300], pos=[0, -140], children=[
        label("Title", "最近达成", [200, 28], [-300, 135], 20, GOLD, 3),
        scroll(recent, [760, 240], [0, 5]),
    ])
    return node("Overview", size=[860, 600], children=[top, bottom])


WIN_RECENT = "AchieveInforGroup_RecentReach"


def type_page(name):
    content = vlist("Content", [720, 10], [0, 280], 6, [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}])
    return node(name, size=[860, 600], active=False, children=[scroll(content, [760, 580])])


def achieve():
    tabs = []
    for i, (name, words) in enumerate(TABS):
        extra = [node("RedPoint", size=[16, 16], pos=[70, 22], comps=[image(RED)], active=False)]
        tabs.append(button(name, words, [160, 56], [0, 245 - i * 70], SKY, 22, extra))
    main = node("Main", size=[1120, 660], comps=[image(PANEL)], children=[
        node("Top", size=[1120, 50], pos=[0, 305], comps=[image(RIBBON)], children=[
            label("Title", "成就", [300, 40], [0, 0], 26, GOLD),
            button("BT_Close", "关闭", [90, 40], [500, 0], SKY, 20),
        ]),
        node("Left", size=[180, 600], pos=[-460, -25], children=[node("TypeGroup", size=[180, 600], children=tabs)]),
        node("Right", size=[880, 600], pos=[110, -25], children=[
            node("Pages", size=[880, 600], children=[overview()] + [type_page(p) for p in PAGES[1:]]),
        ]),
        node("Templates", size=[10, 10], children=[row("GroupRow", True), row("SingleRow", False)]),
    ])
    return stretch("Achieve", children=[stretch("BG", comps=[image([0, 0, 0, 0.6], raycast=True)]), main])


write("achieve_ui", "Achieve", achieve())


# The received stamp of the language bundle, which the achievement rows,
# the event task cells and the chests' taken marks show: red words in a red
# frame, as the honour rows' finished stamp, on a pale ground so that the
# words read over a chest's picture too.
STAMP_RED = (200, 50, 45, 235)
draw("localization_chinesesimplified", "activity_Receive", 88, 40, [
    (rect(3, 3, 85, 37, 5), (255, 244, 230, 225)),
    (minus(rect(2, 2, 86, 38, 6), rect(5, 5, 83, 35, 4)), STAMP_RED),
    lettering("已领取", 88, 40, 22, STAMP_RED),
])

# The hand-in banner of achievements: the task finish window's own layout.
FINISH = os.path.join(ROOT, "task_ui", "templates", "TaskFinish.json")
with open(FINISH, encoding="utf-8") as f:
    finish = json.load(f)
finish["name"] = "AchieveFinish"
write("achieve_ui", "AchieveFinish", finish)

JSON = os.path.join(ROOT, "json")


def append_rows(table, rows, key):
    path = os.path.join(JSON, table + ".json")
    with open(path, encoding="utf-8") as f:
        text_ = f.read()
    known = {r[key] for r in json.loads(text_)}
    lines = "".join(",\n  " + json.dumps(r, ensure_ascii=False) for r in rows if r[key] not in known)
    if not lines:
        return
    end = text_.rstrip().rfind("}")
    text_ = text_[:end + 1] + lines + text_[end + 1:]
    json.loads(text_)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_)


# (id, type, group, points, goal, name, description)
ACHIEVEMENTS = [
    (96011, 11, 9601, 10, 10, ("初出茅庐", "初出茅廬", "First Steps"), ("角色达到10级", "角色達到10級", "Reach level 10")),
    (96012, 11, 9601, 20, 20, ("渐入佳境", "漸入佳境", "Finding Form"), ("角色达到20级", "角色達到20級", "Reach level 20")),
    (96013, 11, 9601, 30, 30, ("声名鹊起", "聲名鵲起", "Rising Name"), ("角色达到30级", "角色達到30級", "Reach level 30")),
    (96021, 11, 9602, 10, 1, ("形象一新", "形象一新", "New Look"), ("更换一次外观", "更換一次外觀", "Change your look once")),
    (96031, 12, 9603, 15, 5, ("热心助人", "熱心助人", "Helping Hand"), ("完成5个支线任务", "完成5個支線任務", "Finish 5 side tasks")),
    (96032, 12, 9603, 25, 20, ("有求必应", "有求必應", "Ever Ready"), ("完成20个支线任务", "完成20個支線任務", "Finish 20 side tasks")),
    (96041, 13, 9604, 20, 10, ("宠物伙伴", "寵物夥伴", "Pet Pals"), ("拥有10只宠物", "擁有10隻寵物", "Own 10 pets")),
    (96051, 14, 9605, 10, 3, ("活动达人", "活動達人", "Event Fan"), ("参加3次活动", "參加3次活動", "Join 3 events")),
    (96061, 15, 9606, 20, 50, ("百战之师", "百戰之師", "Veteran"), ("赢得50场战斗", "贏得50場戰鬥", "Win 50 battles")),
    (96071, 16, 9607, 15, 8, ("收藏家", "收藏家", "Collector"), ("收集8种道具", "收集8種道具", "Collect 8 items")),
    (96081, 17, 9608, 15, 5, ("探险家", "探險家", "Explorer"), ("探索5个地区", "探索5個地區", "Explore 5 regions")),
]


def task(aid, kind, group, points):
    return {"id": aid, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "", "type": 8,
            "taskClass": kind, "taskClass1": group, "activeConds": 0, "acceptType": 2, "acceptNpcId": 0,
            "activeTrigger": 0, "acceptConds": 0, "completeValue": [aid], "submitNpcId": 0, "task_reward": aid,
            "role_exp": 0, "pet_exp": 0, "receive_talk": 0, "refer_talk": 0, "achievement_point": points,
            "automatic_submission": 2, "name": "-96%d0" % (aid - 96000), "difficulty": "-940720",
            "desc": "-96%d1" % (aid - 96000)}


append_rows("task", [task(a, k, g, p) for a, k, g, p, _, _, _ in ACHIEVEMENTS], "id")
append_rows("task_limit", [{"limit_id": a, "limit_tips": [], "limit_condit": [[1, goal]], "speak_in": [],
                            "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0,
                            "weather_Continued_time": 0, "weather_map_id": 0, "guide_speak": []}
                           for a, _, _, _, goal, _, _ in ACHIEVEMENTS], "limit_id")
append_rows("game_reward", [{"reward_id": a, "reward_des": "", "reward_type": 2,
                             "props_id": [[2, 10030001, 1]] if a % 2 else [[2, 10030001, 2], [2, 10030002, 1]],
                             "icon_url": ""} for a, _, _, _, _, _, _ in ACHIEVEMENTS], "reward_id")

texts = [
    # Kept as the package words it where it has it already (the HUD's date).
    ("-400623", ("{0}/{1}", "{0}/{1}", "{0}/{1}")),
    ("-400747", ("{0}（{1}/{2}）", "{0}（{1}/{2}）", "{0} ({1}/{2})")),
]
for a, _, _, _, _, name, desc in ACHIEVEMENTS:
    texts.append(("-96%d0" % (a - 96000), name))
    texts.append(("-96%d1" % (a - 96000), desc))
add_texts(texts)
