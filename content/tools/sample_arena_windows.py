#!/usr/bin/env python3
"""Writes the sample templates of the arena and ranking windows:

- content/bundles/duelcenter_ui/templates/DuelCenter.json: the duel centre
  ("bg" with "top/exitBtn", "top/Rule", the paged opponent view
  "mid/Scroll View/Viewport/Content" whose page "Image" holds the card
  template "bossInfo" (faces "obj1" opponent, "obj2" waiting, "obj3" locked)
  and whose second page "Image (1)" holds an unused one, the lower-left
  buttons with their red points, and on the right the power, duels left
  (with "addBtn"), rank, the pet roster button and the change button with
  its faces "pattern1", "pattern2" and the count-down "text3");
- content/bundles/duelcenter_ui/templates/WarNewspaper.json: the battle
  reports (the close area "bgBtn" over the screen, the panel "bg" with the
  list "Scroll View/Viewport/Content" and its row template "info": the
  outcome marks "left/Image|Image (1)", the texts "mid/Text|Text (1)", the
  arrows "right/Image|Image (1)" and the rank change "right/Text");
- "Revenge" (the enemy list "bg/Scroll View/Viewport/Content/info" with
  "iconArr/head_icon", "mid/kill|killcount|power|reward" and "RevBtn", the
  counts "bg/down/RevCount" and "bg/down/buyRevBtn" with its "RevCost"),
  "RevengeInfo" (the revenge item cell "bg/grid", "bg/directBtn",
  "bg/drugBtn" with its hidden "cost"), "DailyReward" (the brackets
  "bg/left/Scroll View/Viewport/Content/info" with "rankImages/first|second|
  third", "Text" and "iconArr/grid"; yesterday on "bg/right/bg": "top/rank",
  "down/bg/iconArr/grid", "down/bg/noReward", "down/entryBtn/yes") and
  "TargetReward" (the goals "bg/Scroll View/Viewport/Content/info" with
  "Text", "iconArr/grid", "enterBtn/no|yes", and the notice "bg/Countdown");
  each with the close area "bgBtn"; "DuelWin" and "DuelFalse" (the panel
  "bg" with "rank/myRank/Text/Text", "rank/Continuous", the hidden
  "rank/expUp" and "rank/Image (1)", the reward template "rewards/Image"
  with its cell "grid", and the prompt "Text");
- content/bundles/rank_ui/templates/Rank.json: the ranking window ("bg"
  with "close", the tab column "left/menu" of tabs "1".."8", the preview
  column "center" ("title", "name", the preview image "UIModel/roleimg"
  with its camera "Camera"), "bottom" ("count", "des",
  "likeBtn") and the list column "right" (the recycling list "list" with
  "Viewport/Content" and the row template "RankItem", the empty tip
  "empty" and the own line "title/label|value|rank"));
- content/bundles/activity_ui/templates/TrainerRank.json: the trainer
  ranking ("bg/close", the top bar "top/time|power|rank|locateBtn", the
  preview "center/name" and "center/UIModel/roleimg" with its "Camera", and
  the list "right/list" with
  "Viewport/Content" and the row template "RankItem").

The button objects carry the names the windows decode their taps by.
"""
from plug_nodes import BUTTON, add_texts, corner_count, image, node, stretch, text, write
from sample_arena_rows import REFRESH_TOKEN

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 1]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
RED = [0.80, 0.12, 0.12, 1]
GREY = [0.35, 0.35, 0.38, 1]


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)])


def button(name, size, pos, words, color=BLUE, font=20, extra=()):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)] + list(extra))


def red_point(x, y):
    return node("RedPoint", size=[18, 18], pos=[x, y], comps=[image(RED)], active=False)


# --- The duel centre ---

def pet_cell():
    return node("grid", size=[52, 52], comps=[image(DARK)], children=[
        node("quality", size=[52, 52], comps=[image([1, 1, 1, 0.25])]),
        node("Item", size=[46, 46], comps=[image([1, 1, 1, 1])], active=False),
    ])


def card():
    opponent = node("obj1", size=[230, 380], active=False, children=[
        node("head", size=[84, 84], pos=[0, 130], children=[
            node("image", size=[76, 76], comps=[image([1, 1, 1, 1], "head_default")]),
            node("border", size=[84, 84], comps=[image([1, 1, 1, 0.15])], children=[
                label("level", [40, 22], [28, -32], "", 16, GOLD),
            ]),
        ]),
        label("name", [210, 30], [0, 70], "", 22, GOLD),
        node("rank", size=[210, 28], pos=[0, 40], children=[
            label("Title", [90, 26], [-55, 0], "排名", 18),
            label("Text", [100, 26], [45, 0], "", 18, GOLD),
        ]),
        node("power", size=[210, 28], pos=[0, 12], children=[
            label("Title", [90, 26], [-55, 0], "战力", 18),
            label("Text", [100, 26], [45, 0], "", 18, GOLD),
        ]),
        node("pets", size=[180, 116], pos=[0, -60], comps=[{"type": "GridLayoutGroup", "fields": {
            "cellSize": [52, 52], "spacing": [10, 10], "constraint": 1, "constraintCount": 3}}],
            children=[pet_cell()]),
        node("revenge", size=[40, 40], pos=[90, 160], comps=[image(RED)], active=False),
        button("duelBtn", [150, 44], [0, -158], "挑战"),
        button("seckillBtn", [60, 44], [80, -158], "秒", RED),
    ])
    waiting = node("obj2", size=[230, 380], active=False, children=[
        label("Text", [210, 40], [0, 60], "等待新的对手", 22),
        label("time", [210, 30], [0, 20], "", 20, GOLD),
        button("RefreshBtn", [150, 44], [0, -60], "钻石刷新"),
        node("ForceRefresh", size=[150, 44], pos=[0, -120], comps=[image(BLUE, raycast=True), BUTTON], children=[
            node("item", size=[150, 44], children=[
                # The refresh item's picture (the arena's RefreshExistCost
                # names the refresh token) and the button's name, which the card
                # replaces by the item count it holds once it shows an
                # opponent.
                node("Image", size=[36, 36], pos=[-50, 0], comps=[image([1, 1, 1, 1], sprite=str(REFRESH_TOKEN), raycast=True)]),
                label("Text", [90, 40], [20, 0], "道具刷新", 18),
            ]),
        ]),
    ])
    locked = node("obj3", size=[230, 380], active=False, children=[
        node("lock", size=[80, 80], pos=[0, 40], comps=[image(GREY)]),
        label("Text", [210, 40], [0, -40], "", 22),
    ])
    return node("bossInfo", size=[230, 380], comps=[image(CARD)], children=[opponent, waiting, locked])


def page(name, children):
    return node(name, size=[1000, 390], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [230, 380], "spacing": [20, 0], "constraint": 1, "constraintCount": 4,
        "childAlignment": 1}}], children=children)


def duel_center():
    content = node("Content", size=[1000, 390], children=[page("Image", [card()]), page("Image (1)", [card()])])
    scroll = node("Scroll View", size=[1000, 400], pos=[0, 40], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": True, "vertical": False}}, image([0, 0, 0, 0.15])],
        children=[node("Viewport", size=[1000, 400], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                       children=[content])])
    left = node("left", size=[620, 90], pos=[-260, 0], children=[
        button(name, [96, 64], [-260 + 104 * i, 0], words, BLUE, 18, [red_point(42, 26)])
        for i, (name, words) in enumerate([
            ("TargetRewardBtn", "目标奖励"), ("DailyRewardBtn", "每日奖励"), ("WarNewspaperBtn", "战报"),
            ("DoushopBtn", "斗技商店"), ("RankingListBtn", "排行榜"), ("revengeBtn", "复仇")])
    ])
    change = node("changeBtn", size=[160, 64], pos=[190, 0], comps=[image(BLUE, raycast=True), BUTTON], children=[
        node("pattern1", size=[170, 30], pos=[0, 12], children=[label("text", [166, 28], None, "", 17, GOLD)]),
        node("pattern2", size=[170, 30], pos=[0, 12], active=False, children=[
            node("Image", size=[26, 26], pos=[-40, 0], comps=[image([1, 1, 1, 1])]),
            label("text", [90, 28], [20, 0], "", 17, GOLD),
        ]),
        label("text3", [170, 34], [0, -16], "", 13),
    ])
    right = node("right", size=[560, 90], pos=[312, 0], children=[
        node("Superpowers", size=[110, 60], pos=[-225, 0], children=[
            label("Title", [110, 26], [0, 14], "我的战力", 16), label("Text", [110, 28], [0, -14], "", 20, GOLD)]),
        node("ranking", size=[90, 60], pos=[-125, 0], children=[
            label("Title", [90, 26], [0, 14], "我的排名", 16), label("Text", [90, 28], [0, -14], "", 20, GOLD)]),
        node("Surplus", size=[110, 60], pos=[-25, 0], children=[
            label("Title", [110, 26], [0, 14], "今日奖励", 16), label("Text", [70, 28], [-12, -14], "", 20, GOLD),
            button("addBtn", [26, 26], [40, -14], "+")]),
        button("AdjustmentBtn", [64, 64], [70, 0], "调整", BLUE, 18),
        change,
    ])
    bg = node("bg", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[1200, 60], pos=[0, 290], children=[
            label("Title", [400, 50], [0, 0], "竞技场", 30, GOLD),
            button("exitBtn", [50, 50], [565, 0], "X", RED),
            button("Rule", [50, 50], [-565, 0], "?"),
        ]),
        node("mid", size=[1200, 420], pos=[0, 20], children=[scroll]),
        node("down", size=[1200, 100], pos=[0, -260], children=[left, right]),
    ])
    return stretch("DuelCenter", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


# --- The battle reports ---

def report_row():
    return node("info", size=[760, 90], comps=[image(CARD), {"type": "LayoutElement", "fields": {"preferredHeight": 96}}],
                children=[
        node("left", size=[90, 80], pos=[-320, 0], children=[
            node("Image", size=[72, 72], comps=[image([0.30, 0.75, 0.35, 1])]),
            node("Image (1)", size=[72, 72], comps=[image([0.75, 0.25, 0.25, 1])], active=False),
        ]),
        node("mid", size=[460, 80], pos=[-20, 0], children=[
            label("Text", [460, 40], [0, 16], "", 20, [1, 1, 1, 1], 3),
            label("Text (1)", [460, 30], [0, -20], "", 16, [0.8, 0.8, 0.85, 1], 3),
        ]),
        node("right", size=[150, 80], pos=[300, 0], children=[
            node("Image", size=[28, 28], pos=[-40, 0], comps=[image([0.30, 0.95, 0.20, 1])], active=False),
            node("Image (1)", size=[28, 28], pos=[-40, 0], comps=[image([0.95, 0.30, 0.20, 1])], active=False),
            label("Text", [80, 36], [20, 0], "", 22),
        ]),
    ])


def war_newspaper():
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 480]},
               "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 6}}], "children": [report_row()]}
    bg = node("bg", size=[820, 580], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 50], [0, 250], "战报", 30, GOLD),
        node("Scroll View", size=[780, 480], pos=[0, -30], comps=[
            {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
            children=[node("Viewport", size=[780, 480], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                           children=[content])]),
    ])
    return stretch("WarNewspaper", children=[stretch("bgBtn", comps=[image([0, 0, 0, 0.55], raycast=True)]), bg])


# --- Revenge and rewards ---

def reward_cell():
    return node("grid", size=[64, 64], comps=[image(DARK)], children=[
        node("quality", size=[64, 64], comps=[image([1, 1, 1, 0.25])]),
        node("Item", size=[56, 56], comps=[image([1, 1, 1, 1])], active=False),
        corner_count("num", 64, 16),
    ])


def cell_row(name, size, pos):
    return node(name, size=size, pos=pos, comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[reward_cell()])


def slide_window(name, panel, children):
    bg = node("bg", size=panel, comps=[image(PANEL, raycast=True)], children=children)
    return stretch(name, children=[stretch("bgBtn", comps=[image([0, 0, 0, 0.55], raycast=True)]), bg])


def list_view(size, pos, row, spacing=6):
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, size[1]]},
               "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": spacing}}], "children": [row]}
    return node("Scroll View", size=size, pos=pos, comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
        children=[node("Viewport", size=size, comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[content])])


def revenge():
    row = node("info", size=[760, 100], comps=[image(CARD), {"type": "LayoutElement", "fields": {"preferredHeight": 104}}],
               children=[
        node("iconArr", size=[90, 90], pos=[-320, 0], children=[
            node("head_icon", size=[80, 80], children=[
                node("image", size=[72, 72], comps=[image([1, 1, 1, 1], "head_default")]),
                node("border", size=[80, 80], comps=[image([1, 1, 1, 0.15])], children=[
                    label("level", [36, 20], [26, -30], "", 14, GOLD)]),
            ]),
        ]),
        node("mid", size=[420, 90], pos=[-40, 0], children=[
            label("kill", [420, 30], [0, 28], "", 19, [1, 1, 1, 1], 3),
            label("killcount", [200, 26], [-110, -2], "", 16, [0.8, 0.8, 0.85, 1], 3),
            label("power", [200, 26], [110, -2], "", 16, GOLD, 3),
            node("reward", size=[420, 26], pos=[0, -30], comps=[text("", 16, GOLD, 3)], children=[
                label("Text", [200, 26], [110, 0], "", 16)]),
        ]),
        button("RevBtn", [120, 48], [300, 0], "复仇", RED),
    ])
    return slide_window("Revenge", [820, 600], [
        label("Title", [400, 50], [0, 265], "复仇", 30, GOLD),
        list_view([780, 420], [0, 10], row),
        node("down", size=[780, 80], pos=[0, -250], children=[
            label("RevCount", [240, 40], [-200, 0], "", 22, GOLD),
            node("buyRevBtn", size=[200, 56], pos=[200, 0], comps=[image(BLUE, raycast=True), BUTTON], children=[
                label("Text", [110, 50], [-40, 0], "购买次数", 18, GOLD),
                label("RevCost", [70, 50], [60, 0], "", 18),
            ]),
        ]),
    ])


def revenge_info():
    return slide_window("RevengeInfo", [560, 380], [
        label("Title", [400, 50], [0, 150], "发起复仇", 28, GOLD),
        node("grid", size=[80, 80], pos=[0, 40], comps=[image(DARK, raycast=True)], children=[
            node("quality", size=[80, 80], comps=[image([1, 1, 1, 0.25])]),
            node("Item", size=[70, 70], comps=[image([1, 1, 1, 1])]),
            label("num", [76, 24], [0, -30], "", 16),
        ]),
        button("directBtn", [180, 60], [-120, -110], "直接复仇"),
        button("drugBtn", [180, 60], [120, -110], "使用复仇药剂", BLUE, 18,
               [label("cost", [160, 24], [0, -42], "", 14)]),
    ])


def daily_reward():
    row = node("info", size=[420, 90], comps=[image(CARD), {"type": "LayoutElement", "fields": {"preferredHeight": 94}}],
               children=[
        node("rankImages", size=[70, 70], pos=[-160, 0], children=[
            node("first", size=[56, 56], comps=[image([0.98, 0.78, 0.18, 1])]),
            node("second", size=[56, 56], comps=[image([0.78, 0.80, 0.84, 1])]),
            node("third", size=[56, 56], comps=[image([0.80, 0.52, 0.30, 1])]),
        ]),
        label("Text", [120, 40], [-150, 0], "", 17, GOLD),
        cell_row("iconArr", [260, 70], [70, 0]),
    ])
    right = node("right", size=[360, 500], pos=[230, 0], children=[node("bg", size=[360, 500], comps=[image(DARK)], children=[
        node("top", size=[340, 120], pos=[0, 170], children=[
            label("Title", [300, 36], [0, 30], "昨日排名", 20),
            label("rank", [300, 50], [0, -20], "", 30, GOLD),
        ]),
        node("down", size=[340, 300], pos=[0, -90], children=[
            node("bg", size=[340, 160], pos=[0, 50], children=[
                cell_row("iconArr", [320, 70], [0, 20]),
                label("noReward", [300, 40], [0, 20], "昨日未上榜，暂无奖励", 18),
            ]),
            node("entryBtn", size=[180, 60], pos=[0, -90], comps=[image(BLUE, raycast=True), BUTTON], children=[
                label("Text", [170, 56], None, "领取", 22, GOLD),
                node("yes", size=[180, 60], comps=[image([0.3, 0.3, 0.3, 0.9])], active=False,
                     children=[label("Text", [170, 56], None, "已领取", 22)]),
            ]),
        ]),
    ])])
    return slide_window("DailyReward", [900, 580], [
        label("Title", [400, 50], [0, 255], "每日排名奖励", 28, GOLD),
        node("left", size=[460, 500], pos=[-210, -20], children=[list_view([440, 480], [0, 0], row)]),
        right,
    ])


def target_reward():
    row = node("info", size=[720, 96], comps=[image(CARD), {"type": "LayoutElement", "fields": {"preferredHeight": 100}}],
               children=[
        label("Text", [200, 40], [-240, 0], "", 19, GOLD),
        cell_row("iconArr", [300, 70], [0, 0]),
        node("enterBtn", size=[130, 52], pos=[270, 0], children=[
            button("no", [130, 52], None, "领取"),
            node("yes", size=[130, 52], comps=[image([0.3, 0.3, 0.3, 0.9])], active=False,
                 children=[label("Text", [120, 48], None, "已领取", 20)]),
        ]),
    ])
    return slide_window("TargetReward", [780, 600], [
        label("Title", [400, 50], [0, 265], "目标奖励", 28, GOLD),
        list_view([740, 440], [0, -10], row),
        node("Countdown", size=[600, 40], pos=[0, -260], active=False, children=[label("Text", [600, 36], None, "", 18)]),
    ])


# --- The duel results ---

def duel_result(name, title, won):
    rank = node("rank", size=[500, 160], pos=[0, 40], children=[
        node("myRank", size=[400, 50], pos=[0, 40], children=[
            label("Title", [160, 40], [-120, 0], "排名变化", 22),
            node("Text", size=[200, 40], pos=[80, 0], children=[label("Text", [200, 40], None, "", 26, GOLD)]),
        ]),
        label("Continuous", [400, 36], [0, -10], "", 20),
        node("expUp", size=[300, 36], pos=[0, -50], active=False, children=[
            node("Text", size=[200, 30], children=[label("Text", [200, 30], None, "", 18)])]),
        node("Image (1)", size=[300, 36], pos=[0, -50], active=False),
    ])
    rewards = node("rewards", size=[500, 90], pos=[0, -90], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[
        node("Image", size=[72, 72], children=[reward_cell()])])
    bg = node("bg", size=[620, 420], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 60], [0, 160], title, 40, GOLD if won else [0.75, 0.75, 0.8, 1]),
        rank, rewards,
        label("Text", [400, 30], [0, -180], "点击任意处继续", 18),
    ])
    return stretch(name, comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


# --- The ranking window ---

def tab(kind, words, y):
    # The window writes an idle tab's label dark blue and the chosen one's
    # white with a brown rim: a light face and a deep amber check mark.
    return node(str(kind), size=[150, 52], pos=[0, y], comps=[image([0.85, 0.88, 0.95, 1], raycast=True)], children=[
        node("Background", size=[150, 52], children=[
            node("Checkmark", size=[150, 52], comps=[image([0.72, 0.38, 0.12, 1])], active=False)]),
        node("Label", size=[146, 48], comps=[text(words, 20, [0, 0.32, 0.62, 1]),
                                             {"type": "Outline"}, {"type": "Outline"}]),
    ])


def rank_row():
    return node("RankItem", size=[520, 70], comps=[image(CARD, raycast=True),
                                                  {"type": "LayoutElement", "fields": {"preferredHeight": 74}}],
                children=[
        node("Choosed", size=[520, 70], comps=[image([0.96, 0.80, 0.40, 0.35])], active=False),
        # The first three places wear medals (sample_road_art.py), the
        # number on the medal's face, a little below the ribbons.
        node("rank", size=[60, 60], pos=[-220, 0], children=[
            node("1", size=[48, 48], comps=[image([1, 1, 1, 1], "rank_badge_1")], active=False,
                 children=[label("Text", [40, 40], [0, -4], "1", 22, [0.45, 0.28, 0, 1])]),
            node("2", size=[48, 48], comps=[image([1, 1, 1, 1], "rank_badge_2")], active=False,
                 children=[label("Text", [40, 40], [0, -4], "2", 22, [0.25, 0.28, 0.35, 1])]),
            node("3", size=[48, 48], comps=[image([1, 1, 1, 1], "rank_badge_3")], active=False,
                 children=[label("Text", [40, 40], [0, -4], "3", 22, [0.35, 0.15, 0.03, 1])]),
            label("Text", [60, 40], None, "", 22, GOLD),
        ]),
        node("head_icon", size=[56, 56], pos=[-150, 0], comps=[image([0, 0, 0, 0.01], raycast=True)], children=[
            node("image", size=[50, 50], comps=[image([1, 1, 1, 1], "head_default")]),
            node("border", size=[56, 56], comps=[image([1, 1, 1, 0.15])], children=[
                label("level", [30, 18], [18, -22], "", 13, GOLD)]),
        ]),
        node("Family_icon", size=[56, 56], pos=[-150, 0], comps=[image([0.4, 0.6, 0.9, 1], raycast=True)],
             active=False),
        label("Name", [200, 32], [-10, 0], "", 20, [1, 1, 1, 1], 3),
        label("Value", [160, 32], [170, 0], "", 18, GOLD, 5),
    ])


def rank_window():
    tabs = [tab(k, w, 190 - 56 * (k - 1)) for k, w in [
        (1, "战力榜"), (2, "宠物榜"), (3, "联盟榜"), (4, "时装榜"), (5, "坐骑榜"), (6, "竞技榜"), (7, "家族榜"),
        (8, "灯塔榜")]]
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 0]}}
    viewport = node("Viewport", size=[540, 400], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                    children=[content])
    lst = node("list", size=[540, 400], pos=[0, -30], comps=[image([0, 0, 0, 0.2], raycast=True)],
               children=[viewport, rank_row()])
    bg = node("bg", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 50], [0, 290], "排行榜", 30, GOLD),
        button("close", [50, 50], [565, 290], "X", RED),
        node("left", size=[170, 520], pos=[-505, -20], children=[node("menu", size=[150, 480], children=tabs)]),
        node("center", size=[400, 460], pos=[-200, 20], comps=[image(DARK)], children=[
            label("title", [380, 36], [0, 200], "", 22, GOLD),
            label("name", [380, 40], [0, 150], "", 24),
            node("UIModel", size=[320, 320], pos=[0, -40], children=[
                node("roleimg", size=[320, 320], comps=[{"type": "RawImage", "fields": {"raycastTarget": True}}],
                     children=[node("Camera", comps=[{"type": "Camera"}])]),
            ]),
        ]),
        node("bottom", size=[400, 90], pos=[-200, -255], children=[
            label("count", [200, 30], [-90, 20], "", 18),
            label("des", [380, 30], [0, -20], "", 16),
            button("likeBtn", [90, 40], [150, 20], "点赞"),
        ]),
        node("right", size=[560, 520], pos=[290, -20], children=[
            node("title", size=[540, 60], pos=[0, 215], comps=[image(DARK)], children=[
                label("label", [160, 30], [-180, 0], "", 18),
                label("value", [160, 30], [0, 0], "", 20, GOLD),
                label("rankTitle", [70, 30], [125, 0], "排名", 18),
                label("rank", [110, 30], [205, 0], "", 20, GOLD),
            ]),
            lst,
            label("empty", [400, 40], [0, -30], "暂无上榜玩家", 22),
        ]),
    ])
    return stretch("Rank", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def trainer_rank():
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 0]}}
    viewport = node("Viewport", size=[540, 420], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[content])
    lst = node("list", size=[540, 420], pos=[0, -40], comps=[image([0, 0, 0, 0.2], raycast=True)],
               children=[viewport, rank_row()])
    bg = node("bg", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 50], [0, 290], "训练家排行", 30, GOLD),
        button("close", [50, 50], [565, 290], "X", RED),
        node("top", size=[1100, 60], pos=[0, 220], comps=[image(DARK)], children=[
            label("time", [360, 40], [-340, 0], "", 18),
            # The window writes only the figures; their captions stand
            # before them.
            label("powerLabel", [120, 40], [-60, 0], "我的战力：", 18, (0.85, 0.87, 0.92, 1), 5),
            label("power", [120, 40], [60, 0], "", 20, GOLD, 3),
            label("rankLabel", [120, 40], [200, 0], "我的排名：", 18, (0.85, 0.87, 0.92, 1), 5),
            label("rank", [100, 40], [310, 0], "", 20, GOLD, 3),
            button("locateBtn", [120, 44], [460, 0], "定位"),
        ]),
        node("center", size=[420, 460], pos=[-300, -60], comps=[image(DARK)], children=[
            label("name", [380, 40], [0, 190], "", 24),
            node("UIModel", size=[320, 320], pos=[0, -20], children=[
                node("roleimg", size=[320, 320], comps=[{"type": "RawImage", "fields": {"raycastTarget": True}}],
                     children=[node("Camera", comps=[{"type": "Camera"}])]),
            ]),
        ]),
        node("right", size=[560, 460], pos=[280, -60], children=[lst]),
    ])
    return stretch("TrainerRank", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


TEXTS = [
    ("-300230", ("暂时没有可挑战的对手", "暫時沒有可挑戰的對手", "No rivals to challenge yet")),
    ("-400465", ("免费刷新({0})", "免費刷新({0})", "Free change ({0})")),
    ("-400783", ("道具不足，是否前往购买？", "道具不足，是否前往購買？", "Not enough items. Go to the shop?")),
    ("-1004317", ("竞技场规则：挑战排名在你之前的训练家，胜利后交换排名。",
                  "競技場規則：挑戰排名在你之前的訓練家，勝利後交換排名。",
                  "Arena rules: challenge trainers ranked above you; a win swaps your places.")),
    ("-300120", ("战力 {0}", "戰力 {0}", "Power {0}")),
    ("-300119", ("宠物 {0}", "寵物 {0}", "Pets {0}")),
    ("-300118", ("时装 {0}", "時裝 {0}", "Fashions {0}")),
    ("-300121", ("坐骑等级 {0}", "坐騎等級 {0}", "Mount level {0}")),
    ("-300708", ("家族战力 {0}", "家族戰力 {0}", "Family power {0}")),
    ("-1005078", ("层数 {0}", "層數 {0}", "Floor {0}")),
    ("-300122", ("我的战力", "我的戰力", "My power")),
    ("-300123", ("我的坐骑", "我的坐騎", "My mount")),
    ("-300124", ("暂无坐骑", "暫無坐騎", "No mount")),
    ("-300125", ("未上榜", "未上榜", "Unranked")),
    ("-300126", ("我的宠物", "我的寵物", "My pets")),
    ("-300127", ("我的时装", "我的時裝", "My fashions")),
    ("-300709", ("我的家族", "我的家族", "My family")),
    ("-1005077", ("我的层数", "我的層數", "My floor")),
    ("-300106", ("点赞成功", "點讚成功", "Liked")),
    ("-300810", ("无法查看该玩家", "無法查看該玩家", "This player cannot be viewed")),
    ("-200477", ("会长：", "會長：", "President: ")),
    ("-1001430", ("{0}天前", "{0}天前", "{0} d ago")),
    ("-1001431", ("{0}小时前", "{0}小時前", "{0} h ago")),
    ("-1001432", ("{0}分钟前", "{0}分鐘前", "{0} min ago")),
    ("-1001433", ("刚刚", "剛剛", "just now")),
    ("-1001434", ("你挑战了{0}", "你挑戰了{0}", "You challenged {0}")),
    ("-1001435", ("{0}挑战了你", "{0}挑戰了你", "{0} challenged you")),
    ("-300697", ("击败你的是{0}", "擊敗你的是{0}", "Beaten by {0}")),
    # Shared with the lucky draw's buttons ("1(1次)"), so it names only the count.
    ("-300698", ("{0}次", "{0}次", "x{0}")),
    ("-400785", ("是否花费{0}钻石购买一次复仇？", "是否花費{0}鑽石購買一次復仇？", "Buy one revenge for {0} diamonds?")),
    ("-400511", ("连胜 {0}", "連勝 {0}", "Win streak {0}")),
    ("-1001346", ("达到第{0}名", "達到第{0}名", "Reach rank {0}")),
    ("-1001347", ("达到第{0}-{1}名", "達到第{0}-{1}名", "Reach rank {0}-{1}")),
    ("-1001348", ("第4-10名", "第4-10名", "Ranks 4-10")),
    ("-1001349", ("第11-50名", "第11-50名", "Ranks 11-50")),
    ("-1001350", ("第51-100名", "第51-100名", "Ranks 51-100")),
    ("-1001351", ("第101-500名", "第101-500名", "Ranks 101-500")),
    ("-1001352", ("第501-2000名", "第501-2000名", "Ranks 501-2000")),
    ("-1001353", ("2000名以后", "2000名以後", "Beyond rank 2000")),
    ("-300439", ("目标奖励尚未开放", "目標獎勵尚未開放", "Goal rewards are not open yet")),
    ("-300213", ("目标奖励尚未解锁", "目標獎勵尚未解鎖", "Goal rewards are still locked")),
    ("-1005058", ("活动剩余{0}天{1}时{2}分", "活動剩餘{0}天{1}時{2}分", "{0} d {1} h {2} min left")),
    ("-1005059", ("活动剩余{0}时{1}分", "活動剩餘{0}時{1}分", "{0} h {1} min left")),
    ("-1005060", ("活动剩余{0}分", "活動剩餘{0}分", "{0} min left")),
    ("-400695", ("未上榜", "未上榜", "Not ranked")),
    ("npc_name_2101", ("竞技场向导", "競技場嚮導", "Arena Guide")),
    ("-9057690", ("排行榜每小时刷新一次", "排行榜每小時刷新一次", "The rankings refresh every hour")),
    ("npc_name_2190", ("竞技场管理员·莉娅", "競技場管理員·莉婭", "Lia the Arena Keeper")),
]

if __name__ == "__main__":
    write("duelcenter_ui", "DuelCenter", duel_center())
    write("duelcenter_ui", "WarNewspaper", war_newspaper())
    write("duelcenter_ui", "DuelWin", duel_result("DuelWin", "挑战胜利", True))
    write("duelcenter_ui", "DuelFalse", duel_result("DuelFalse", "挑战失败", False))
    write("duelcenter_ui", "Revenge", revenge())
    write("duelcenter_ui", "RevengeInfo", revenge_info())
    write("duelcenter_ui", "DailyReward", daily_reward())
    write("duelcenter_ui", "TargetReward", target_reward())
    write("rank_ui", "Rank", rank_window())
    write("activity_ui", "TrainerRank", trainer_rank())
    add_texts(TEXTS)
