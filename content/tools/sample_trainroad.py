#!/usr/bin/env python3
"""Writes the sample content of the seven-day road, the diamond princess draw
and the prayer event:

- content/bundles/trainroad_ui/templates/TrainRoad.json: "TrainRoadRoot/Bg"
  with "Title" (its "Close"), "Body" ("BodyTop" with the day-tab row
  "Days/Viewport/Content" and its inactive tab "item": "select", "Day",
  "lock", "RedPoint"; "BodyDown" with the inactive day page "item":
  "RightGroup/Scroll View/Viewport/Content/item" (module tab: "Bg/Text",
  "Select", "Select/Text", "RedPoint") and "LeftGroup" with the task list
  "taskItem" (cell "Viewport/Content/item": "Text", "State", "Get", "Go",
  "Reward/item") and the offer list "buyItem" (cell "Viewport/Content/Item":
  "Text", "OldPrice", "Get" with "Get/Text", "State", "Goods/Candy/item"))
  and "Foot" ("DoneNum/DoneNumber", "TimeTip", "ProgressBar/Slider/Fill" and
  the goal "ProgressBar/Baoxiang/item": "huoyuedu/Text", "Off" with "bg",
  "Count" and "Icon", "Open", "RedPoint");
- the day pictures "kaifu_kh_05_1".."kaifu_kh_05_7" and the goal frames
  "frame_1".."frame_7" of trainroad_ui;
- content/bundles/diamondprincess_ui/templates/DiamondPrincess.json: "Bg" with
  "Left" (the announcements "Notice", the bun count "Baozi", the refresh
  price "Diamond", "Get", "Refresh", "Text/RefreshTime", "Rule"), "Right"
  ("BoxAndSlider" with "Box", "Box_Item" and "Slider"; the board "Maps" and
  its cell "Maps_Item"), "Time/Text" and "Close";
- content/bundles/kireprays_ui/templates/KirePrays.json: "Bg" with "Left"
  ("DiamondIcon/Text", "Get_btn" holding "NoGet_btn" with its "Text" and
  "HasGet_btn"), "Right" (the slots "Img/Day{n}/{n}" with "Text",
  "FX_buliezhong" and "FX_ui_shou_tx01", and the fourth picture
  "Img/Day4"), "Close_btn", "Ques_btn", "Time/Text" and "PriceTime/Text";
- the state pictures the pages show from the language's picture bundle
  ("btn_weikaiqi", "btn_yiguoqi", "btn_yigoumai", "btn_task_blue");
- the texts the three windows read;
- the carnival button's picture "icon_kuanghuan" of homeui, which the HUD
  shows when the carnival holds several activities;
- the activity icons the HUD's entries fetch from the sandbox's resource
  server (content/sandbox/update/Tumlo/ref/activity/): the carnival's, the
  turntable's and the named event's.

Run it again after changing the layout below; the outputs are committed.
"""
import math, os

from plug_nodes import BUTTON, OUTLINE, ROOT, add_texts, corner_count, image, node, stretch, text, write, write_png
from sample_road_art import circle, draw, lettering, polygon, rect, segment, star, tone

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.97]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
RED = [0.85, 0.15, 0.15, 1]
GREEN = [0.25, 0.62, 0.32, 1]
WHITE = [1, 1, 1, 1]


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)], active=active)


def button(name, size, pos, words, color=BLUE, font=20, extra=(), active=None):
    return node(name, size=size, pos=pos, active=active, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)] + list(extra))


def dot(name="RedPoint", pos=(0, 0), size=18):
    return node(name, size=[size, size], pos=list(pos), active=False, comps=[image(RED)])


def layout(kind, spacing, **extra):
    fields = {"spacing": spacing, "childForceExpandHeight": False, "childForceExpandWidth": False,
              "childControlHeight": False, "childControlWidth": False, "childAlignment": 4}
    fields.update(extra)
    return {"type": kind, "fields": fields}


def listing(name, size, pos, kind, spacing, cells, active=None, align=4):
    content = node("Content", size=size, comps=[layout(kind, spacing, childAlignment=align)], children=cells)
    viewport = node("Viewport", size=size, comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[content])
    return node(name, size=size, pos=pos, active=active, children=[viewport])


def prop_cell(name="item", size=56):
    return node(name, size=[size, size], active=False, comps=[image(DARK, raycast=True)], children=[
        node("Broder", size=[size, size], comps=[image([1, 1, 1, 0.25])]),
        node("Icon", size=[size - 8, size - 8], comps=[image(WHITE)]),
        corner_count("Num", size),
    ])


# --- The seven-day road ---

def road_window():
    tab = node("item", size=[120, 60], active=False, comps=[image(CARD, raycast=True)], children=[
        node("select", size=[124, 64], active=False, comps=[image([1, 0.85, 0.3, 0.45])]),
        node("Day", size=[100, 44], comps=[image(WHITE)]),
        # A locked day's plate covers its number: it reads "未开启" alone.
        node("lock", size=[120, 60], active=False, comps=[image([0.1, 0.11, 0.15, 1])], children=[
            label("Text", [110, 30], None, "未开启", 16, (0.8, 0.8, 0.8, 1))]),
        dot(pos=(52, 22)),
    ])
    days = node("Days", size=[1000, 70], pos=[0, 0], children=[
        node("Viewport", size=[1000, 70], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[
            node("Content", size=[1000, 70], comps=[layout("HorizontalLayoutGroup", 12)], children=[tab])])])
    module_tab = node("item", size=[180, 56], active=False, comps=[image(CARD, raycast=True)], children=[
        node("Bg", size=[180, 56], children=[label("Text", [170, 50], None, "", 18)]),
        node("Select", size=[180, 56], active=False, comps=[image(BLUE)], children=[
            label("Text", [170, 50], None, "", 18, GOLD)]),
        dot(pos=(80, 20)),
    ])
    right = node("RightGroup", size=[200, 400], pos=[390, 0], comps=[image(DARK)], children=[
        listing("Scroll View", [190, 390], [0, 0], "VerticalLayoutGroup", 8, [module_tab])])
    reward = node("Reward", size=[260, 60], pos=[40, -22], comps=[layout("HorizontalLayoutGroup", 6)],
                  children=[prop_cell("item", 52)])
    task_cell = node("item", size=[740, 112], active=False, comps=[image(CARD)], children=[
        label("Text", [520, 34], [-100, 30], "", 18, WHITE, 3),
        reward,
        node("State", size=[110, 44], pos=[290, 0], active=False, comps=[image(WHITE)]),
        button("Get", [120, 46], [290, 0], "领取", GREEN, 18, active=False),
        button("Go", [120, 46], [290, 0], "前往", BLUE, 18, active=False),
    ])
    task_list = listing("taskItem", [760, 400], [-110, 0], "VerticalLayoutGroup", 8, [task_cell], active=False,
                        align=1)
    goods = node("Goods", size=[300, 60], pos=[-60, -24], children=[
        node("Candy", size=[300, 60], comps=[layout("HorizontalLayoutGroup", 6)], children=[prop_cell("item", 52)])])
    sale_cell = node("Item", size=[740, 112], active=False, comps=[image(CARD)], children=[
        label("Text", [360, 34], [-180, 30], "", 18, WHITE, 3),
        label("OldPrice", [200, 30], [150, 30], "", 16, (0.75, 0.75, 0.8, 1), 3),
        goods,
        node("State", size=[110, 44], pos=[290, -10], active=False, comps=[image(WHITE)]),
        button("Get", [130, 46], [290, -10], "", GREEN, 18, active=False),
    ])
    buy_list = listing("buyItem", [760, 400], [-110, 0], "VerticalLayoutGroup", 8, [sale_cell], active=False, align=1)
    left = node("LeftGroup", size=[780, 400], pos=[-110, 0], children=[task_list, buy_list])
    left["children"][0]["rectTransform"]["anchoredPosition"] = [0, 0]
    left["children"][1]["rectTransform"]["anchoredPosition"] = [0, 0]
    page = node("item", size=[1000, 400], active=False, children=[right, left])
    goal = node("item", size=[76, 76], active=False, comps=[image([1, 1, 1, 0.01], raycast=True)], children=[
        node("huoyuedu", size=[70, 24], pos=[0, -52], children=[label("Text", [70, 24], None, "", 16, GOLD)]),
        node("Off", size=[70, 70], children=[
            node("bg", size=[70, 70], comps=[image(WHITE)]),
            node("Icon", size=[50, 50], comps=[image(WHITE)]),
            label("Count", [24, 18], [-22, 24], "", 14),
        ]),
        # The taken stamp lies across the foot of the chest, whose lid stays
        # in sight; the count sits in the top corner, clear of it.
        node("Open", size=[66, 30], pos=[0, -20], active=False, comps=[image(WHITE)]),
        dot(pos=(30, 30)),
    ])
    goal["rectTransform"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5]})
    fill = node("Fill", size=[780, 18], comps=[{"type": "Image", "fields": {
        "color": GOLD, "type": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}}])
    bar = node("ProgressBar", size=[800, 120], pos=[90, 0], children=[
        node("Slider", size=[780, 18], pos=[0, 30], comps=[image([0.05, 0.05, 0.06, 1])], children=[fill]),
        node("Baoxiang", size=[800, 18], pos=[0, 30], children=[goal]),
    ])
    foot = node("Foot", size=[1180, 150], pos=[0, -240], comps=[image(DARK)], children=[
        node("DoneNum", size=[160, 90], pos=[-480, 10], children=[
            label("Label", [160, 30], [0, 24], "活跃度", 18),
            label("DoneNumber", [160, 44], [0, -12], "0", 34, GOLD)]),
        bar,
        label("TimeTip", [400, 30], [380, 58], "", 18, (0.8, 0.9, 1, 1), 5),
    ])
    body = node("Body", size=[1180, 500], pos=[0, 60], children=[
        node("BodyTop", size=[1180, 80], pos=[0, 200], children=[days]),
        node("BodyDown", size=[1180, 410], pos=[0, -45], children=[page]),
    ])
    title = node("Title", size=[1200, 60], pos=[0, 325], comps=[image(CARD)], children=[
        label("Text", [400, 50], None, "七日狂欢", 28, GOLD),
        button("Close", [56, 48], [560, 0], "X", RED, 24)])
    bg = node("Bg", size=[1200, 700], comps=[image(PANEL)], children=[title, body, foot])
    return stretch("TrainRoad", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[
        stretch("TrainRoadRoot", children=[bg])])


# A tiny digit font for the day pictures: 3 × 5 cells per digit.
DIGITS = {
    "1": ["010", "110", "010", "010", "111"], "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "111", "001", "111"], "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"], "6": ["111", "100", "111", "101", "111"],
    "7": ["111", "001", "010", "010", "010"],
}


def digit_picture(path, digit, w, h, fg, bg):
    cell = 5
    left, top = (w - 3 * cell) // 2, (h - 5 * cell) // 2

    def pixel(x, y):
        cx, cy = (x - left) // cell, (y - top) // cell
        if 0 <= cx < 3 and 0 <= cy < 5 and x >= left and y >= top and DIGITS[digit][cy][cx] == "1":
            return fg
        return bg
    write_png(path, w, h, pixel)


def road_pictures():
    folder = os.path.join(ROOT, "trainroad_ui")
    for d in range(1, 8):
        digit_picture(os.path.join(folder, "kaifu_kh_05_%d.png" % d), str(d), 100, 44, (255, 220, 110, 255),
                      (40, 60, 100, 255))
        shade = 60 + d * 20
        write_png(os.path.join(folder, "frame_%d.png" % d), 70, 70,
                  lambda x, y, s=shade: (s, 90, 200 - s // 2, 255) if 4 <= x < 66 and 4 <= y < 66 else (250, 210, 90, 255))


# The state badges as small glyphs on a coloured plate: a lock (not open
# yet), a dash (passed) and a tick (bought up); the running task's badge
# says so in words.
GLYPHS = {
    "btn_weikaiqi": ((120, 120, 130), ["..###..", ".#...#.", ".#...#.", "#######", "###.###", "###.###", "#######"]),
    "btn_yiguoqi": ((70, 70, 80), [".......", ".......", ".......", "#######", ".......", ".......", "......."]),
    "btn_yigoumai": ((200, 90, 60), ["......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", "......."]),
}
RUNNING = ("btn_task_blue", (60, 120, 210), "进行中")


def state_pictures():
    folder = os.path.join(ROOT, "localization_chinesesimplified")
    w, h, cell = 110, 44, 5
    for name, ((r, g, b), rows) in GLYPHS.items():
        left, top = (w - 7 * cell) // 2, (h - 7 * cell) // 2

        def pixel(x, y, rows=rows, r=r, g=g, b=b):
            if not (2 <= y < h - 2):
                return (255, 255, 255, 200)
            cx, cy = (x - left) // cell, (y - top) // cell
            if x >= left and y >= top and cx < 7 and cy < 7 and rows[cy][cx] == "#":
                return (255, 255, 255, 255)
            return (r, g, b, 255)
        write_png(os.path.join(folder, name + ".png"), w, h, pixel)
    name, plate, words = RUNNING
    draw("localization_chinesesimplified", name, w, h, [
        (rect(0, 0, w, h), (255, 255, 255, 200)),
        (rect(0, 2, w, h - 2), plate + (255,)),
        lettering(words, w, h, 20, (255, 255, 255, 255)),
    ])


# --- The diamond princess ---

def princess_window():
    notice_row = node("Notice_Item", size=[340, 34], active=False, comps=[image(CARD)], children=[
        label("Text", [330, 30], None, "", 15, WHITE, 3)])
    notice = node("Notice", size=[360, 260], pos=[0, 140], comps=[image(DARK)], children=[
        label("Text", [340, 30], [0, 112], "播报", 18, GOLD),
        # Five lines whole: the list scrolls for more, no line cut by its edge.
        listing("Scroll View", [350, 186], [0, -3], "VerticalLayoutGroup", 4, [], align=1),
        notice_row,
        label("NoNotice", [340, 40], [0, -15], "暂无播报", 18, (0.7, 0.7, 0.75, 1)),
    ])
    left = node("Left", size=[380, 600], pos=[-390, -20], children=[
        notice,
        node("Baozi", size=[340, 50], pos=[0, -30], comps=[image(CARD)], children=[
            node("Image", size=[40, 40], pos=[-140, 0], comps=[image(WHITE)]),
            label("Label", [140, 40], [-40, 0], "抽奖消耗", 18),
            label("Text", [120, 40], [100, 0], "", 20, GOLD)]),
        node("Diamond", size=[340, 50], pos=[0, -90], comps=[image(CARD)], children=[
            label("Label", [160, 40], [-60, 0], "刷新消耗", 18),
            label("Text", [120, 40], [100, 0], "", 20, GOLD)]),
        button("Get", [160, 60], [-90, -170], "抽奖", GREEN, 24),
        button("Refresh", [160, 60], [90, -170], "刷新", BLUE, 24),
        node("Text", size=[340, 34], pos=[0, -230], children=[
            label("Label", [180, 30], [-70, 0], "奖池刷新：", 18),
            label("RefreshTime", [140, 30], [80, 0], "", 20, GOLD)]),
        button("Rule", [44, 44], [150, 255], "?", CARD, 22),
    ])
    cell = node("Maps_Item", size=[120, 120], active=False, comps=[image(CARD, raycast=True)], children=[
        node("Border", size=[110, 110], comps=[image([1, 1, 1, 0.3])]),
        # The grade above the picture and the count below it, each in its
        # own strip of the frame, so neither covers the prize.
        node("Icon", size=[72, 72], comps=[image(WHITE)]),
        label("Num", [110, 22], [0, -47], "", 16),
        node("Quality", size=[110, 22], pos=[0, 47], active=False, comps=[text("", 14, WHITE), OUTLINE]),
        node("Yise", size=[30, 30], pos=[-40, 40], active=False, comps=[image([0.9, 0.4, 0.9, 1])]),
        node("Special", size=[30, 30], pos=[42, 42], active=False, comps=[image(GOLD)]),
        node("Mask", size=[120, 120], active=False, comps=[image([0, 0, 0, 0.65])], children=[
            label("Text", [110, 30], None, "已抽取", 18, (0.85, 0.85, 0.85, 1))]),
        node("Select", size=[128, 128], active=False, comps=[image([1, 0.9, 0.3, 0.55])]),
    ])
    maps = node("Maps", size=[760, 390], pos=[0, -70], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [120, 120], "spacing": [8, 8], "constraint": 1, "constraintCount": 6, "childAlignment": 4}}])
    box = node("Box_Item", size=[70, 70], active=False, comps=[image([1, 1, 1, 0.01], raycast=True)], children=[
        node("Border", size=[64, 64], comps=[image([1, 1, 1, 0.4])]),
        node("Open", size=[54, 54], comps=[image(WHITE)]),
        corner_count("Count", 64),
        label("Text", [70, 22], [0, 46], "", 15, GOLD),
        node("Off", size=[70, 70], active=False, comps=[image([0, 0, 0, 0.6])], children=[
            label("Text", [66, 24], None, "已领", 16, (0.85, 0.85, 0.85, 1))]),
    ])
    box["rectTransform"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5]})
    fill_path = "Bg/Right/BoxAndSlider/Slider/Fill Area/Fill"
    slider = node("Slider", size=[700, 16], pos=[0, -20], comps=[
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                                      "fillRect": {"$ref": fill_path, "component": "RectTransform"}}}],
        children=[
            node("Background", size=[700, 16], comps=[image([0.05, 0.05, 0.06, 1])]),
            {"name": "Fill Area", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": [{"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [0, 0]},
                           "components": [image(GOLD)]}]}])
    box_and_slider = node("BoxAndSlider", size=[760, 150], pos=[0, 210], comps=[image(DARK)], children=[
        slider, node("Box", size=[700, 70], pos=[0, 20]), box])
    right = node("Right", size=[780, 620], pos=[200, -20], children=[box_and_slider, maps, cell])
    bg = node("Bg", size=[1220, 700], comps=[image(PANEL)], children=[
        node("Title", size=[1220, 56], pos=[0, 322], comps=[image(CARD)], children=[
            label("Text", [400, 50], None, "钻石公主", 28, GOLD)]),
        left, right,
        node("Time", size=[600, 30], pos=[200, 280], children=[label("Text", [600, 30], None, "", 16, (0.8, 0.9, 1, 1))]),
        button("Close", [56, 48], [570, 322], "X", RED, 24),
    ])
    return stretch("DiamondPrincess", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


# --- The prayer ---

def prays_window():
    slots = []
    for n in (1, 2, 3):
        slot = node(str(n), size=[200, 260], comps=[image(CARD, raycast=True)], children=[
            label("Day", [190, 30], [0, 108], "第%d天" % n, 20, GOLD),
            node("FX_buliezhong", size=[180, 180], active=False, comps=[image([1, 0.85, 0.3, 0.35])]),
            # The prayed diamonds stand out from the glow behind them.
            node("Text", size=[180, 120], comps=[text("", 72, GOLD), dict(OUTLINE, fields={
                "effectColor": [0.12, 0.08, 0.02, 1], "effectDistance": [2, -2]})]),
            # The mark of the slot that can be prayed on now: a red tag
            # under its card that says what a tap does.
            node("FX_ui_shou_tx01", size=[150, 34], pos=[0, -110], active=False, comps=[image(RED)], children=[
                label("Text", [146, 30], None, "点击祈福", 18, WHITE)]),
        ])
        slots.append(node("Day%d" % n, size=[200, 260], pos=[(n - 2) * 230, 30], children=[slot]))
    slots.append(node("Day4", size=[660, 60], pos=[0, -160], active=False, comps=[image([1, 0.85, 0.3, 0.25])],
                      children=[label("Text", [640, 50], None, "祈福完成", 24, GOLD)]))
    right = node("Right", size=[720, 520], pos=[220, -30], children=[node("Img", size=[720, 520], children=slots)])
    get = node("Get_btn", size=[220, 70], pos=[0, -190], comps=[image(GREEN, raycast=True), BUTTON], children=[
        label("Label", [200, 60], None, "领取钻石", 24, GOLD),
        node("NoGet_btn", size=[220, 70], comps=[image([0.3, 0.3, 0.34, 1], raycast=True)], children=[
            label("Text", [210, 60], None, "", 18, (0.9, 0.9, 0.9, 1))]),
        node("HasGet_btn", size=[220, 70], active=False, comps=[image([0.2, 0.2, 0.24, 1])], children=[
            label("Text", [210, 60], None, "已领取", 22, (0.8, 0.8, 0.8, 1))]),
    ])
    left = node("Left", size=[340, 520], pos=[-410, -30], comps=[image(DARK)], children=[
        label("Title", [320, 40], [0, 220], "累计祈福钻石", 22, GOLD),
        node("DiamondIcon", size=[300, 120], pos=[0, 60], comps=[image(CARD)], children=[
            label("Text", [280, 100], None, "0", 56, GOLD)]),
        get,
    ])
    bg = node("Bg", size=[1200, 680], comps=[image(PANEL)], children=[
        node("Title", size=[1200, 56], pos=[0, 312], comps=[image(CARD)], children=[
            label("Text", [400, 50], None, "基拉的祝福", 28, GOLD)]),
        left, right,
        node("Time", size=[560, 30], pos=[220, 250], children=[
            label("Label", [140, 30], [-200, 0], "祈福时间", 16, GOLD, 5),
            label("Text", [400, 30], [80, 0], "", 16, (0.8, 0.9, 1, 1), 3)]),
        node("PriceTime", size=[560, 30], pos=[220, 220], children=[
            label("Label", [140, 30], [-200, 0], "领取时间", 16, GOLD, 5),
            label("Text", [400, 30], [80, 0], "", 16, (1, 0.85, 0.6, 1), 3)]),
        button("Close_btn", [56, 48], [560, 312], "X", RED, 24),
        button("Ques_btn", [44, 44], [490, 312], "?", CARD, 22),
    ])
    return stretch("KirePrays", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


TEXTS = [
    ("-1001156", ("活动尚未开始", "活動尚未開始", "Not started yet")),
    ("-1001157", ("活动已结束", "活動已結束", "The event is over")),
    ("-1001158", ("剩余时间：{0}天", "剩餘時間：{0}天", "{0} days left")),
    ("-1001159", ("剩余时间：{0}小时", "剩餘時間：{0}小時", "{0} hours left")),
    ("-1001160", ("原价：{0}", "原價：{0}", "Was {0}")),
    ("-1001161", ("{0}钻石", "{0}鑽石", "{0} diamonds")),
    ("-1005479", ("本轮抽奖次数已用完", "本輪抽獎次數已用完", "No draws left on this pool")),
    ("-100047", ("免费", "免費", "Free")),
    ("-300112", ("是否花费{0}钻石刷新奖池？", "是否花費{0}鑽石刷新獎池？", "Refresh the pool for {0} diamonds?")),
    ("-1005478", ("消耗包子抽取奖池中的奖励，每次抽奖获得积分，积分达到要求可开启宝箱。奖池每12小时自动刷新。",
                  "消耗包子抽取獎池中的獎勵，每次抽獎獲得積分，積分達到要求可開啟寶箱。獎池每12小時自動刷新。",
                  "Spend buns to draw from the pool; draws earn points that open chests. The pool renews every 12 hours.")),
    ("-1005546", ("每天可祈福一次，三次祈福的钻石在活动结束后一并领取。",
                  "每天可祈福一次，三次祈福的鑽石在活動結束後一併領取。",
                  "Pray once a day; collect the diamonds of your three prayers after the event.")),
    ("-1005676", ("{0}天后可领取", "{0}天後可領取", "Claim in {0} days")),
    ("-1005677", ("{0}小时后可领取", "{0}小時後可領取", "Claim in {0} hours")),
    ("-1005678", ("{0}分钟后可领取", "{0}分鐘後可領取", "Claim in {0} minutes")),
    ("-1005679", ("{0}秒后可领取", "{0}秒後可領取", "Claim in {0} seconds")),
]


def icon_pictures():
    """The HUD's activity icons, each a picture of what its activity is and
    drawn within the button's square: the turntable's wheel, the named
    event's crowned banner, the carnival's fireworks over a gift."""
    folder = os.path.join("..", "sandbox", "update", "Tumlo", "ref", "activity")
    # The fetched icons take their own size on the button: 40, like the
    # button's own icon place.
    draw(folder, "icon_wheel", 40, 40, wheel(40))
    draw(folder, "icon_named", 40, 40, named_banner(40))
    draw(folder, "icon_carnival", 56, 56, carnival(56))
    draw("homeui", "icon_kuanghuan", 56, 56, carnival(56))


def wheel(w):
    """A prize wheel of eight coloured slices in a gold rim, its hub and the
    red pointer over its top."""
    c, r = w / 2, w * 0.40
    slices = ((230, 70, 60, 255), (250, 200, 70, 255), (70, 150, 230, 255), (90, 190, 100, 255))

    def slice_colour(x, y):
        k = int(((math.atan2(y - c - 1, x - c) + math.pi) / (2 * math.pi)) * 8) % 8
        return slices[k % 4]
    return [
        (circle(c, c + 1, r + 2), (150, 95, 25, 255)),
        (circle(c, c + 1, r), (250, 215, 90, 255)),
        (circle(c, c + 1, r - 3), slice_colour),
        (circle(c, c + 1, r * 0.28), (250, 240, 210, 255)),
        (circle(c, c + 1, r * 0.14), (170, 110, 30, 255)),
        (polygon([(c - 5, 1), (c + 5, 1), (c, 11)]), (200, 30, 40, 255)),
        (polygon([(c - 3, 2), (c + 3, 2), (c, 8)]), (245, 90, 90, 255)),
    ]


def named_banner(w):
    """A purple banner with forked ends, a gold crown over it and a star on
    its cloth."""
    k = w / 40
    cloth = (120, 70, 190, 255)
    return [
        (polygon([(p[0] * k, p[1] * k) for p in ((3, 20), (11, 20), (11, 34), (7, 30), (3, 34))]), tone(cloth, 0.7)),
        (polygon([(p[0] * k, p[1] * k) for p in ((37, 20), (29, 20), (29, 34), (33, 30), (37, 34))]), tone(cloth, 0.7)),
        (rect(8 * k, 17 * k, 32 * k, 33 * k, 2 * k), cloth),
        (rect(8 * k, 17 * k, 32 * k, 19 * k), tone(cloth, 1.3)),
        (star(20 * k, 25.5 * k, 6 * k, 2.6 * k), (250, 235, 150, 255)),
        (polygon([(p[0] * k, p[1] * k) for p in ((9, 15), (9, 5), (14.5, 10), (20, 2), (25.5, 10), (31, 5),
                                                 (31, 15))]), (245, 195, 60, 255)),
        (rect(9 * k, 12.5 * k, 31 * k, 15 * k), (190, 130, 30, 255)),
        (circle(20 * k, 2.5 * k, 1.8 * k), (240, 80, 90, 255)),
        (circle(9 * k, 5 * k, 1.5 * k), (240, 80, 90, 255)),
        (circle(31 * k, 5 * k, 1.5 * k), (240, 80, 90, 255)),
    ]


def carnival(w):
    """Fireworks bursting over a red gift with a gold ribbon."""
    k = w / 56
    layers = []
    for cx, cy, r, colour in ((16, 14, 11, (250, 210, 70, 255)), (40, 12, 10, (90, 200, 250, 255)),
                              (29, 6, 6, (250, 120, 200, 255))):
        for i in range(8):
            a = i * math.pi / 4
            layers.append((segment(cx * k + 0.35 * r * k * math.cos(a), cy * k + 0.35 * r * k * math.sin(a),
                                   cx * k + r * k * math.cos(a), cy * k + r * k * math.sin(a), 2.2 * k), colour))
        layers.append((circle(cx * k, cy * k, 1.8 * k), (255, 250, 230, 255)))
    layers += [
        (rect(10 * k, 30 * k, 46 * k, 54 * k, 2 * k), (200, 40, 50, 255)),
        (rect(8 * k, 26 * k, 48 * k, 33 * k, 2 * k), (230, 70, 70, 255)),
        (rect(25 * k, 26 * k, 31 * k, 54 * k), (250, 205, 70, 255)),
        (polygon([(28 * k, 27 * k), (17 * k, 20 * k), (18 * k, 28 * k)]), (250, 205, 70, 255)),
        (polygon([(28 * k, 27 * k), (39 * k, 20 * k), (38 * k, 28 * k)]), (250, 205, 70, 255)),
    ]
    return layers

if __name__ == "__main__":
    icon_pictures()
    write("trainroad_ui", "TrainRoad", road_window())
    road_pictures()
    state_pictures()
    write("diamondprincess_ui", "DiamondPrincess", princess_window())
    write("kireprays_ui", "KirePrays", prays_window())
    add_texts(TEXTS)
