#!/usr/bin/env python3
"""Writes the sample templates and texts of the team, family and ranking
event windows:

- content/bundles/carvediamond_ui/templates/CarveDiamond.json: the
  million-diamond window ("root/Bg" with "Btn_Close", the tab column
  "Left" (the main tab "Btn_1" and the group tab template "BtnItem", each
  with "Text", "Off/Text" and "RedPoint"), the group page template
  "Tasks/Item" ("title" and the task cell "Scroll View/Viewport/Content/
  item" with "IconBg/Icon", "TaskName", "Desc", "State", "Get", "Go" and
  "Reward/goods/Item"), and the main page "MainPage": "MiddlePanel" with the
  payout "Reward" ("Rate", "Icon", "IsGet"), "Rule" and "Time"; the rule
  panel "Rule/Content"; "BottomPanel/Left/Btns/item" (a goal group: "Name",
  "Icon", "Info", "RedPoint", "Open") and "BottomPanel/Right" (the head
  template "Btns/item" with "Icon", the add button "Btns/Add" and "Text"));
- content/bundles/alltoghter_ui/templates/AllTogether.json: the family
  all-together window ("AllTogetherRoot/Bg" with "Btn_Close", the page tabs
  "Btn_top_On"/"Btn_down_On" with their "..._Off" faces and red points, the
  donation page "TopPanel" ("DonateTime", "PriceTime", "DownBox" with
  "Item_Me" and "Item_Famliy" (each "Text", "TipBtn_n", "Icon/Icon_n"),
  "DonatedNum" and "Btn_Donate") and the award-and-task page "DownPanel"
  (the box strip "Top/Scroll View/Viewport/Content/Award" with "Slider",
  the box template "Baoxiang/item" ("Off", "Off/Icon", "Off/Count", "Open",
  "RedPoint") and the label template "ItemNum/item"; the task template
  "Down/Scroll View/ViewPort/Content/TaskItem" ("Icon/Image", "Title/Text",
  "Des", "Starttask", "over", "TimeLimit", "Time", "Lock/LockDes/Text")));
- content/bundles/explore_ui/templates/SendDonateDetail.json: the donation
  dialog ("Mask", "Bg/Top/Text", the reward list "Bg/Center/ViewPort/
  Content" with its cell "BaoxiangItem", "Bg/Deblocking" with "Describe",
  "Describe/Image/Family", "Send" and "Back");
- content/bundles/activity_ui/templates/StrongestMirvale.json (the named
  event: "bg/close", "bg/Button", "bg/time"), AddFrequency.json ("bgBtn",
  "bg/giveUpBtn", "bg/enterBtn", "bg/Text", "bg/Text (1)",
  "bg/Remainder/Text") and LuckyWheel.json (an empty panel);
- (the box faces "frame_1".."frame_7" of trainroad_ui, the HUD's carnival
  picture "icon_kuanghuan" and the wheel's and named event's entry icons
  are written by sample_trainroad.py, which owns them);
- the pictures the sandbox's activity definitions name
  (content/sandbox/update/Tumlo/ref/activity/: the HUD entries' icons, the
  goal groups' and the tasks' pictures);
- the texts these windows read, and the activity overview rows 20 and 4
  whose times, levels and pictures the all-together tasks of sub-types 1
  and 2 take.

Rerun it after changing the trees below; the outputs are committed.
"""
import os

from plug_nodes import BUTTON, add_texts, image, node, stretch, text, write, write_png, write_rows
from sample_road_art import any_of, both, circle, draw, ellipse, polygon, rect, segment, star, vertical

# The pictures the events' definitions name, on the sandbox's resource
# server (content/sandbox/update is its root).
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sandbox", "update", "Tumlo", "ref",
                        "activity")

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 1]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
GREEN = [0.20, 0.55, 0.30, 1]
RED = [0.80, 0.12, 0.12, 1]
GREY = [0.35, 0.35, 0.38, 1]
WHITE = [1, 1, 1, 1]


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)], active=active)


def button(name, size, pos, words, color=BLUE, font=20, extra=(), active=None):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], active=active,
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)] + list(extra))


def red_point(x, y):
    return node("RedPoint", size=[16, 16], pos=[x, y], comps=[image(RED)], active=False)


def layout(kind, spacing=8, extra=None):
    fields = {"spacing": spacing, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
              "childForceExpandWidth": False, "childForceExpandHeight": False}
    fields.update(extra or {})
    return {"type": kind, "fields": fields}


def top_list(name, size, pos, children, spacing=8):
    n = node(name, size=size, pos=pos, comps=[layout("VerticalLayoutGroup", spacing, {"childAlignment": 1})],
             children=children)
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


def scroll(name, size, pos, content_children, viewport="Viewport", spacing=8):
    content = top_list("Content", size, None, content_children, spacing)
    content["rectTransform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, 0]})
    port = node(viewport, size=size, comps=[image([0, 0, 0, 0.01]), {"type": "Mask"}], children=[content])
    return node(name, size=size, pos=pos, children=[port])


# --- Carve diamond ---

def carve_tab(name, words, active=None):
    return node(name, size=[180, 56], comps=[image(CARD, raycast=True), BUTTON], active=active, children=[
        label("Text", [170, 50], None, words, 20),
        node("Off", size=[180, 56], comps=[image(BLUE)], active=False, children=[
            label("Text", [170, 50], None, words, 20, GOLD)]),
        red_point(80, 20),
    ])


def carve_task_cell():
    reward = node("Reward", size=[240, 70], pos=[120, 0], children=[
        node("goods", size=[240, 70], comps=[layout("HorizontalLayoutGroup", 6)], children=[
            node("Item", size=[60, 60], comps=[image(DARK)], children=[
                node("Icon", size=[52, 52], comps=[image(WHITE)]),
                label("Count", [60, 22], [10, -22], "", 14)])])])
    return node("item", size=[820, 90], comps=[image(CARD)], active=False, children=[
        node("IconBg", size=[70, 70], pos=[-360, 0], comps=[image(DARK)], children=[
            node("Icon", size=[64, 64], comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}])]),
        label("TaskName", [300, 30], [-160, 18], "", 20, GOLD, 3),
        label("Desc", [300, 30], [-160, -18], "", 16, WHITE, 3),
        reward,
        # White: the taken stamp shows in its own colours, untinted.
        node("State", size=[110, 44], pos=[340, 0], comps=[image([1, 1, 1, 1])], active=False),
        button("Get", [110, 44], [340, 0], "领取", GREEN, active=False),
        button("Go", [110, 44], [340, 0], "前往", BLUE, active=False),
    ])


def carve_group_cell():
    return node("item", size=[150, 170], comps=[image(CARD, raycast=True), BUTTON], active=False, children=[
        label("Name", [140, 30], [0, 64], "", 18, GOLD),
        node("Icon", size=[80, 80], pos=[0, 9], comps=[{"type": "RawImage", "fields": {"color": [0.9, 0.75, 0.3, 1]}}]),
        label("Info", [140, 24], [0, -69], "", 18),
        red_point(62, 72),
        # The taken mark reads "已领取" at a size where 领 cannot pass for 锁;
        # it stands between the picture and the count, hiding neither.
        node("Open", size=[84, 24], pos=[0, -44], comps=[image(GREY)], active=False, children=[
            label("Text", [84, 24], None, "已领取", 18)]),
    ])


def carve_diamond():
    left = top_list("Left", [190, 560], [-495, 250], [carve_tab("Btn_1", "总览"), carve_tab("BtnItem", "", False)])
    page = node("Item", size=[900, 540], pos=[100, -20], comps=[image(PANEL)], active=False, children=[
        label("title", [860, 40], [0, 245], "", 20, GOLD),
        scroll("Scroll View", [860, 460], [0, -25], [carve_task_cell()]),
    ])
    reward = node("Reward", size=[240, 150], pos=[-220, 0], comps=[image(CARD, raycast=True), BUTTON], children=[
        node("Icon", size=[90, 90], pos=[0, 18], comps=[image([0.35, 0.75, 0.95, 1])]),
        label("Rate", [230, 30], [0, -52], "", 18, GOLD),
        node("IsGet", size=[80, 30], pos=[70, 50], comps=[image(GREY)], active=False, children=[
            label("Text", [80, 30], None, "已领取", 14)]),
    ])
    middle = node("MiddlePanel", size=[900, 200], pos=[100, 150], comps=[image(DARK)], children=[
        label("Title", [400, 40], [120, 70], "百万钻石 · 组队挑战", 26, GOLD),
        reward,
        button("Rule", [120, 44], [340, 70], "规则"),
        label("Time", [560, 30], [150, -70], "", 16),
    ])
    rule = node("Rule", size=[900, 540], pos=[100, -20], comps=[image([0, 0, 0, 0.92], raycast=True), BUTTON],
                active=False, children=[label("Content", [840, 480], None, "", 20)])
    groups = node("Btns", size=[520, 180], comps=[layout("HorizontalLayoutGroup", 12)], children=[carve_group_cell()])
    heads = node("Btns", size=[300, 80], pos=[0, 10], comps=[layout("HorizontalLayoutGroup", 8)], children=[
        node("item", size=[64, 64], comps=[image(CARD, raycast=True), BUTTON], active=False, children=[
            node("Icon", size=[56, 56], comps=[image(WHITE)])]),
        button("Add", [64, 64], None, "+", GREEN, 32),
    ])
    bottom = node("BottomPanel", size=[900, 300], pos=[100, -110], children=[
        node("Left", size=[540, 220], pos=[-170, 0], comps=[image(DARK)], children=[groups]),
        node("Right", size=[320, 220], pos=[290, 0], comps=[image(DARK)], children=[
            label("Title", [300, 30], [0, 85], "我的队伍", 20, GOLD), heads, label("Text", [300, 30], [0, -70], "", 18)]),
    ])
    main = node("MainPage", size=[1200, 640], children=[middle, bottom, rule])
    bg = node("Bg", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        left, node("Tasks", size=[1200, 640], children=[page]), main,
        button("Btn_Close", [50, 50], [565, 290], "X", RED)])
    return stretch("CarveDiamond", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[stretch("root", children=[bg])])


# --- All together ---

ALL_TOP = "AllTogetherRoot/Bg/DownPanel/Top/Scroll View/Viewport/Content/Award"


def item_line(name, tip, icon, words):
    return node(name, size=[460, 60], comps=[image(CARD)], children=[
        node("Icon", size=[50, 50], pos=[-200, 0], children=[node(icon, size=[46, 46], comps=[image([0.95, 0.6, 0.3, 1])])]),
        label("Text", [320, 40], [10, 0], "", 20, WHITE, 3),
        button(tip, [40, 40], [200, 0], "?", GREY),
    ])


def all_task_item():
    return node("TaskItem", size=[980, 86], comps=[image(CARD)], active=False, children=[
        node("Icon", size=[70, 70], pos=[-440, 0], comps=[image(DARK)], children=[
            node("Image", size=[64, 64], comps=[image(WHITE, raycast=True)])]),
        node("Title", size=[420, 30], pos=[-170, 18], children=[label("Text", [420, 30], None, "", 20, GOLD, 3)]),
        label("Des", [420, 30], [-170, -18], "", 16, WHITE, 3),
        node("TimeLimit", size=[70, 26], pos=[160, 20], comps=[image([0.6, 0.3, 0.7, 1])], active=False, children=[
            label("Text", [70, 26], None, "限时", 14)]),
        label("Time", [200, 60], [260, 0], "", 16, WHITE, 4, False),
        button("Starttask", [120, 46], [410, 0], "前往", BLUE, extra=[red_point(55, 18)]),
        node("over", size=[120, 46], pos=[410, 0], comps=[image(GREY)], active=False, children=[
            label("Text", [120, 46], None, "已完成", 18)]),
        node("Lock", size=[980, 86], comps=[image([0, 0, 0, 0.7], raycast=True)], active=False, children=[
            node("LockDes", size=[400, 40], pos=[300, 0], children=[label("Text", [400, 40], None, "", 18)])]),
    ])


def all_together():
    award = node("Award", size=[600, 100], children=[
        node("Slider", size=[600, 14], pos=[0, 10], comps=[image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
            "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
            "fillRect": {"$ref": ALL_TOP + "/Slider/Fill Area/Fill", "component": "RectTransform"}}}],
             children=[stretch("Fill Area", children=[
                 dict(node("Fill", comps=[image([0.95, 0.6, 0.3, 1])]),
                      rectTransform={"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]})])]),
        node("Baoxiang", size=[0, 0], pos=[-300, 50], children=[
            node("item", size=[70, 70], comps=[image([0, 0, 0, 0.01], raycast=True), BUTTON], active=False, children=[
                node("Off", size=[64, 64], comps=[image([0.75, 0.5, 0.25, 1])], children=[
                    node("Icon", size=[40, 40], comps=[image(WHITE)]),
                    label("Count", [60, 22], [12, -22], "", 14)]),
                node("Open", size=[64, 64], comps=[image([0.3, 0.3, 0.3, 0.8])], active=False, children=[
                    label("Text", [64, 30], None, "已领", 16)]),
                red_point(28, 28)])]),
        node("ItemNum", size=[0, 0], pos=[-300, -30], children=[
            node("item", size=[80, 24], active=False, children=[label("Text", [80, 24], None, "", 16, GOLD)])]),
    ])
    content = node("Content", size=[1000, 140], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [600, 100], "spacing": [0, 0], "constraint": 1, "constraintCount": 1, "childAlignment": 4}}],
        children=[award])
    top = node("Top", size=[1040, 160], pos=[0, 180], comps=[image(DARK)], children=[
        node("Scroll View", size=[1000, 140], children=[
            node("Viewport", size=[1000, 140], comps=[image([0, 0, 0, 0.01]), {"type": "Mask"}], children=[content])])])
    down = node("Down", size=[1040, 380], pos=[0, -100], children=[
        scroll("Scroll View", [1000, 370], [0, 0], [all_task_item()], viewport="ViewPort")])
    box = node("DownBox", size=[1000, 300], pos=[0, -90])
    me = item_line("Item_Me", "TipBtn_1", "Icon_1", "")
    me["rectTransform"]["anchoredPosition"] = [-250, 60]
    family = item_line("Item_Famliy", "TipBtn_2", "Icon_2", "")
    family["rectTransform"]["anchoredPosition"] = [250, 60]
    box["children"] = [me, family, label("DonatedNum", [600, 40], [0, -20], "", 20),
                       button("Btn_Donate", [200, 60], [0, -100], "全部捐赠", GREEN, 24, extra=[red_point(92, 26)])]
    top_panel = node("TopPanel", size=[1100, 520], pos=[0, -40], children=[
        label("Title", [600, 50], [0, 200], "同心同族 · 家族捐赠", 28, GOLD),
        label("DonateTime", [900, 34], [0, 140], "", 18),
        label("PriceTime", [900, 34], [0, 100], "", 18),
        box])
    down_panel = node("DownPanel", size=[1100, 560], pos=[0, -40], active=False, children=[top, down])
    bg = node("Bg", size=[1200, 660], comps=[image(PANEL, raycast=True)], children=[
        button("Btn_top_On", [180, 50], [-100, 290], "捐赠", CARD, extra=[
            node("Btn_top_Off", size=[180, 50], comps=[image(BLUE)], children=[label("Text", [170, 46], None, "捐赠", 20, GOLD)]),
            red_point(82, 18)]),
        button("Btn_down_On", [180, 50], [100, 290], "奖励与任务", CARD, extra=[
            node("Btn_down_Off", size=[180, 50], comps=[image(BLUE)], active=False,
                 children=[label("Text", [170, 46], None, "奖励与任务", 20, GOLD)]),
            red_point(82, 18)]),
        top_panel, down_panel,
        button("Btn_Close", [50, 50], [570, 300], "X", RED)])
    return stretch("AllTogether", comps=[image([0, 0, 0, 0.55], raycast=True)],
                   children=[stretch("AllTogetherRoot", children=[bg])])


def send_donate_detail():
    cell = node("BaoxiangItem", size=[120, 120], comps=[image(CARD, raycast=True)], active=False, children=[
        node("Bord", size=[110, 110], comps=[image(DARK)], children=[
            node("Icon", size=[90, 90], comps=[image(WHITE)]),
            label("Count", [80, 30], [25, -40], "", 18)])])
    content = node("Content", size=[640, 260], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [120, 120], "spacing": [10, 10], "constraint": 1, "constraintCount": 5, "childAlignment": 1}}],
        children=[cell])
    bg = node("Bg", size=[720, 520], comps=[image(PANEL, raycast=True)], children=[
        node("Top", size=[700, 70], pos=[0, 220], children=[label("Text", [700, 64], None, "", 28, GOLD)]),
        node("Center", size=[680, 280], pos=[0, 30], children=[node("ViewPort", size=[680, 280], children=[content])]),
        node("Deblocking", size=[680, 140], pos=[0, -180], children=[
            # One line: "是否将{count}", the activity's item (the orange
            # square the donation page shows it by), "捐赠给{family}家族!".
            node("Describe", size=[260, 40], pos=[-190, 40], comps=[text("", 22, align=5)], children=[
                node("Image", size=[36, 36], pos=[152, 0], comps=[image([0.95, 0.6, 0.3, 1])], children=[
                    label("Family", [300, 34], [174, 0], "", 20, GOLD, 3)])]),
            button("Send", [200, 56], [-120, -34], "捐赠", GREEN),
            button("Back", [200, 56], [120, -34], "返回", GREY)])])
    return stretch("SendDonateDetail", children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.5], raycast=True), BUTTON]), bg])


# --- The small activity windows ---

def strongest_mirvale():
    bg = node("bg", size=[720, 420], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [600, 60], [0, 150], "米尔谷冠名活动", 32, GOLD),
        label("Info", [620, 80], [0, 60], "以宠物战力争夺排行榜名次，名次越高奖励越丰厚。", 20),
        label("time", [620, 40], [0, -30], "", 22, GOLD),
        button("Button", [220, 64], [0, -130], "查看宠物排行", GREEN, 22),
        button("close", [50, 50], [335, 185], "X", RED)])
    return stretch("StrongestMirvale", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def add_frequency():
    bg = node("bg", size=[560, 320], comps=[image(PANEL, raycast=True)], children=[
        label("Text", [500, 40], [0, 90], "", 22),
        label("Text (1)", [500, 40], [0, 40], "", 20),
        node("Remainder", size=[500, 40], pos=[0, -10], children=[label("Text", [500, 40], None, "", 18, GOLD)]),
        button("giveUpBtn", [180, 56], [-120, -100], "放弃", GREY),
        button("enterBtn", [180, 56], [120, -100], "确定", GREEN)])
    return stretch("AddFrequency", children=[stretch("bgBtn", comps=[image([0, 0, 0, 0.55], raycast=True), BUTTON]), bg])


def lucky_wheel():
    return stretch("LuckyWheel", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[
        node("bg", size=[600, 400], comps=[image(PANEL, raycast=True)])])


TEXTS = [
    ("-1004962", ("活动规则", "活動規則", "Rules")),
    ("-1001147", ("活动时间：{0} 至 {1}", "活動時間：{0} 至 {1}", "From {0} to {1}")),
    ("-1001151", ("队伍倍率：{0}", "隊伍倍率：{0}", "Team rate: {0}")),
    ("-1001152", ("队伍人数：{0}", "隊伍人數：{0}", "Team members: {0}")),
    ("-1001153", ("活动结束后才能领取钻石", "活動結束後才能領取鑽石", "The diamonds come after the end")),
    ("-1001154", ("活动已结束，无法邀请队员", "活動已結束，無法邀請隊員", "The event is over; no more invitations")),
    ("-1001155", ("共{0}个任务，完成{1}个可领奖（{2}/{3}）", "共{0}個任務，完成{1}個可領獎（{2}/{3}）",
                  "{0} tasks, finish {1} for the reward ({2}/{3})")),
    ("-300010", ("奖励已领取", "獎勵已領取", "Already taken")),
    ("-300672", ("已捐赠：{0}", "已捐贈：{0}", "Donated: {0}")),
    ("-300673", ("家族总数：{0}", "家族總數：{0}", "Family total: {0}")),
    ("-300674", ("我的同心结：{0}", "我的同心結：{0}", "My knots: {0}")),
    ("-300675", ("捐赠时间：{0} 至 {1}", "捐贈時間：{0} 至 {1}", "Donations: {0} to {1}")),
    ("-300676", ("领奖时间：{0} 至 {1}", "領獎時間：{0} 至 {1}", "Rewards: {0} to {1}")),
    ("-300668", ("加入家族后才能捐赠", "加入家族後才能捐贈", "Join a family to donate")),
    ("-300669", ("没有可以捐赠的同心结", "沒有可以捐贈的同心結", "No knots to donate")),
    ("-300056", ("奖励预览", "獎勵預覽", "Rewards")),
    ("-300007", ("{0}级解锁", "{0}級解鎖", "Unlocks at level {0}")),
    ("-300001", ("当前地图无法前往", "當前地圖無法前往", "Not from this map")),
]

# The overview rows of the all-together tasks' sub-types 1 (20) and 2 (4).
OVERVIEW = [
    {"id": 20, "taskid": 0, "main_type": "1", "vitality_type": 0, "active_point": 10, "name": "-9000120", "week": [],
     "time": [], "limit": 1, "info": "-9000120", "select_type": [], "reward_Show": [], "pic_path": "act_family_task",
     "fb_type": [0, 0], "if_backup": 0, "backup_gold": 0, "backup_diamond": 0, "priority": 0},
    {"id": 4, "taskid": 0, "main_type": "2", "vitality_type": 0, "active_point": 0, "name": "-9000104", "week": [],
     "time": [[0, 0, 23, 59]], "limit": 1, "info": "-9000104", "select_type": [], "reward_Show": [],
     "pic_path": "unlock_activity_Wordless", "fb_type": [0, 0], "if_backup": 0, "backup_gold": 0, "backup_diamond": 0,
     "priority": 0},
]
OVERVIEW_TEXTS = [
    ("-9000120", ("家族任务", "家族任務", "Family tasks")),
    ("-9000104", ("竞技挑战", "競技挑戰", "Arena duels")),
]

def picture(name, colour, shape):
    """A 64 x 64 badge: a rounded square of `colour` with a lighter disc,
    ring or diamond in the middle."""
    light = tuple(min(255, c + 90) for c in colour)

    def pixel(x, y):
        dx, dy = x - 31.5, y - 31.5
        corner = max(abs(dx) - 26, 0) ** 2 + max(abs(dy) - 26, 0) ** 2
        if corner > 25 or abs(dx) > 31 or abs(dy) > 31:
            return (0, 0, 0, 0)
        r2 = dx * dx + dy * dy
        inner = {"disc": r2 < 300, "ring": 180 < r2 < 420, "diamond": abs(dx) + abs(dy) < 20}[shape]
        return (*(light if inner else colour), 255)
    write_png(os.path.join(PICTURES, name + ".png"), 64, 64, pixel)


BADGES = [
    ("icon_carve", (40, 130, 200), "diamond"), ("icon_together", (200, 70, 90), "disc"),
    ("icon_rank", (190, 150, 30), "ring"),
]


def carve_pictures():
    """The diamond carving's goal groups' and tasks' pictures, each a sign
    of what it asks on a shaded tile of its colour: a sprout (first steps),
    two figures side by side (side by side), a trophy (unbeaten); crossed
    swords (beat wild pets), a ticked list (daily tasks), a capture ball
    (catch a pet), two heads and a plus (team up), a gate (clear a
    dungeon)."""
    white, dark = (255, 255, 245, 255), (60, 40, 30, 255)
    gold, gold_dark = (250, 205, 80, 255), (170, 115, 30, 255)

    def tile(colour):
        light = tuple(min(255, c + 60) for c in colour) + (255,)
        return [(rect(1, 1, 63, 63, 8), tuple(max(0, c - 40) for c in colour) + (255,)),
                (rect(4, 4, 60, 60, 6), vertical(light, colour + (255,), 64))]
    signs = {
        "carve_g1": ((60, 150, 90), [
            (rect(30, 30, 34, 54), (120, 80, 40, 255)),
            (polygon([(32, 34), (12, 24), (14, 14), (26, 16)]), (150, 230, 120, 255)),
            (polygon([(32, 30), (52, 18), (50, 8), (38, 12)]), (120, 210, 100, 255)),
            (rect(18, 52, 46, 58, 3), (120, 80, 40, 255))]),
        "carve_g2": ((60, 110, 170), [
            (circle(22, 20, 7), white), (rect(13, 29, 31, 54, 5), white),
            (circle(42, 20, 7), (255, 220, 150, 255)), (rect(33, 29, 51, 54, 5), (255, 220, 150, 255)),
            (segment(28, 36, 36, 36, 4), dark)]),
        "carve_g3": ((170, 80, 60), [
            (polygon([(16, 10), (48, 10), (44, 30), (32, 38), (20, 30)]), gold),
            (segment(16, 14, 8, 22, 3), gold), (segment(48, 14, 56, 22, 3), gold),
            (rect(29, 36, 35, 48), gold_dark), (rect(20, 48, 44, 55, 2), gold_dark),
            (star(32, 21, 7, 3), white)]),
        "task_1": ((90, 120, 160), [
            (segment(14, 14, 50, 50, 5), white), (segment(50, 14, 14, 50, 5), white),
            (segment(14, 46, 22, 54, 4), gold), (segment(50, 46, 42, 54, 4), gold)]),
        "task_2": ((120, 90, 160), [
            (rect(14, 10, 50, 56, 4), white),
            *[(rect(28, y, 44, y + 3), (150, 150, 170, 255)) for y in (19, 31, 43)],
            *[(segment(17, y + 1, 20, y + 4, 2.5), (60, 170, 80, 255)) for y in (18, 30, 42)],
            *[(segment(20, y + 4, 25, y - 2, 2.5), (60, 170, 80, 255)) for y in (18, 30, 42)]]),
        "task_3": ((160, 120, 80), [
            (circle(32, 32, 22), dark), (both(circle(32, 32, 20), lambda x, y: y < 31), (230, 60, 60, 255)),
            (both(circle(32, 32, 20), lambda x, y: y > 33), white), (circle(32, 32, 7), dark),
            (circle(32, 32, 4.5), white)]),
        "task_4": ((80, 150, 130), [
            (circle(22, 22, 7), white), (ellipse(22, 44, 12, 10), white),
            (circle(40, 24, 6), (255, 220, 150, 255)), (ellipse(40, 44, 10, 9), (255, 220, 150, 255)),
            (rect(46, 12, 50, 26), gold), (rect(41, 17, 55, 21), gold)]),
        "task_5": ((150, 80, 110), [
            (rect(12, 16, 52, 56), (120, 110, 120, 255)),
            (rect(12, 12, 52, 18), (90, 80, 90, 255)),
            (any_of(rect(22, 30, 42, 56), circle(32, 30, 10)), dark),
            (polygon([(32, 2), (26, 10), (38, 10)]), gold)]),
    }
    for name, (colour, layers) in signs.items():
        draw(os.path.relpath(PICTURES, BUNDLES), name, 64, 64, tile(colour) + layers)

BUNDLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundles")


def vitality_picture():
    # The vitality task's picture ("40" in unlock_icon): a gold medal with a
    # red ribbon and a lightning bolt, the day's activity.
    draw("unlock_icon", "40", 64, 64, [
        (polygon([(18, 2), (30, 2), (34, 22), (22, 22)]), (200, 50, 50, 255)),
        (polygon([(34, 2), (46, 2), (42, 22), (30, 22)]), (230, 80, 70, 255)),
        (circle(32, 38, 24), (170, 115, 30, 255)),
        (circle(32, 38, 20), vertical((255, 225, 110, 255), (235, 170, 40, 255), 60)),
        (polygon([(36, 22), (22, 42), (31, 42), (27, 56), (42, 34), (33, 34)]), (255, 255, 240, 255)),
        (ellipse(24, 28, 4, 2.5), (255, 250, 220, 200)),
    ])


if __name__ == "__main__":
    vitality_picture()
    for badge in BADGES:
        picture(*badge)
    carve_pictures()
    write("carvediamond_ui", "CarveDiamond", carve_diamond())
    write("alltoghter_ui", "AllTogether", all_together())
    write("explore_ui", "SendDonateDetail", send_donate_detail())
    write("activity_ui", "StrongestMirvale", strongest_mirvale())
    write("activity_ui", "AddFrequency", add_frequency())
    write("activity_ui", "LuckyWheel", lucky_wheel())
    write_rows("acti_overview.json", "id", OVERVIEW)
    add_texts(TEXTS + OVERVIEW_TEXTS)
