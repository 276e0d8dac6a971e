#!/usr/bin/env python3
"""Writes the sample content of the gacha:

- content/bundles/gashapon_ui/templates/:
  - "Gashapon": the gacha window. "Back", the draw buttons "Single" (with
    "Pay" - its cost "Image" and "Text" -, "Free" and "CD") and "Ten" (its
    cost "Text/Image/Text"), "Describe", the machine picture "Miaomiao",
    the skip toggle "SkipAnimation" ("Background/Checkmark"), the background
    "GashponBg" with its three titles, the pool column "GashaponsGroup/
    Content": the ordinary pool "1" ("Open"), the mystery slots "2" to "4"
    ("Text", "Time", "Open", "Close"), the power bar "Power" ("Image" filled,
    "Text") and the pool-choice button "OpenGashapons" ("RedPoint"); the
    mystery line "Mystery/count", "CurrencyPos", "Noticepos" and the
    limited pools' list "LimitGashaponsGroup/Viewport/Content/item".
  - "GashponRewardShow": ten balls under "BallRoot" (each with "Image"),
    "PetMask/Image", "SingleBall" ("Image" row, "Skip") and the summary
    "RewardSummary": the cells "bg/mid/Item" ("pic", "Text", "Name",
    "zizhi"), "bg/Bottom" ("Sure", "Again" with "Text", "Again_No",
    "SkipAnimation"), "Power" and "OpenGashapons".
  - "GashaponPools": "Bg/TopTitle/Exit", the candidate list
    "Bg/Panel/ViewPort/Content" with its cell "ItemCell" ("LookDetail",
    "Confirm", "GashaponName", "PetName", "ItemNomal/Image"), "Bg/Abandon",
    "Bg/Refresh" ("NoClick"), "Bg/Spend" ("Text") and "Bg/Count".
  - "RewardPool": "bkBtn", "bg/GashaponName/Text", "bg/Desc" and the list
    "bg/mid/ViewPort/Content/Item" ("Name", "bord/pic").
  - "MiaomaioCamera": the machine scene: a camera over a small machine.
- content/bundles/welfare_ui/templates/"Gashaponaward": the welfare window's
  draw-count page: the draw count "bg/Image/Target", the keywords
  "bg/Image/TargetAward" and its "Target/TargetCount", and the list
  "bg/Award/AwardList/ViewPort/Content" with its milestone row "AwardItem"
  (sample_welfare.py puts it into the welfare window).
- the machine sprites "niudanji", "niudanji_shenmi", "niudanji_xianshi";
  the ticket icons 10050101 and 10050102 and the pet icon of 13080011 and the heterochrome Torva's
  small icon; the ball frames "z_1" to "z_3" (the summary's frames
  "p_<quality>_s" are sample_pet_icons.py's and sample_road_art.py's); the ball effects ("dianji_1" to
  "dianji_3", "chixu_2", "chixu_3", "chixu_3_1") and the flash "zuizhong"
  in content/bundles/particleeffect/.
- the pets of stages 1 and 3 beside the stage-2 ones: 13080041 and 13080051
  with their item rows and icons, and the rising materials "103_s" and
  "103_b_s" of their model in content/bundles/pets/;
- the draw's cutscene "chouchong_new" (content/bundles/dramas/, drama 130):
  a four-second timeline over the pet's place "timeline/FX";
- the language's limited-pool mark "anjian_02";
- the tables: pools 1 (the ordinary pool: a ticket a draw, three free draws
  a day), 101 (a mystery pool, a mystery ticket a draw), 102 (a mystery
  pool at 5 mystery tickets) and 103 (a mystery pool paid in gold); the
  gacha constants (full power 100, a re-roll for one mystery ticket); the
  tickets' shop rows and item rows; the pools' reward groups (pets of
  stages 1 to 3, one nested group), and the item row of the pet 13080011.
- the texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
import json
import math
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, milestone_row, node, text, write, write_png, write_rows
from sample_pet_icons import portrait
from sample_road_art import both, circle, draw, ellipse, polygon, rect, ring, shrunk, tone, vertical

PANEL = [0.12, 0.16, 0.26, 0.92]
BLUE = [0.22, 0.4, 0.7, 1]
GOLD = [0.86, 0.62, 0.2, 1]
GREY = [0.32, 0.34, 0.4, 1]
MARK = [1, 0.85, 0.3, 1]


def stretch(n):
    n.setdefault("rectTransform", {}).update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return n


def button(name, words, size, pos=None, color=BLUE, font=22, children=(), active=None):
    kids = [node("Text", size, None, [text(words, font)])] if words is not None else []
    kids.extend(children)
    return node(name, size, pos, [image(color, raycast=True), BUTTON], kids, active=active)


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size, pos, [text(words, font, color, align)], active=active)


def cost(name, size=(40, 40)):
    return node("Image", list(size), [-50, 0], [image([1, 1, 1, 1])], [label("Text", "1", [80, 40], [70, 0], 22)])


def check(name, words, pos):
    return node(name, [200, 44], pos, [image([0, 0, 0, 0], raycast=True), BUTTON], [
        node("Background", [32, 32], [-80, 0], [image([0.9, 0.9, 0.9, 1])], [
            node("Checkmark", [24, 24], None, [image([0.2, 0.6, 0.3, 1])], active=False),
        ]),
        label("Label", words, [150, 40], [20, 0], 18, align=3),
    ])


def power_bar(pos, active=None):
    return node("Power", [300, 36], pos, [image([0.1, 0.1, 0.14, 1], raycast=True), BUTTON], [
        node("Image", [300, 36], None, [{"type": "Image", "fields": {
            "color": [0.55, 0.35, 0.95, 1], "type": 3, "fillMethod": 0, "fillAmount": 0, "raycastTarget": False}}]),
        label("Text", "0/0", [300, 36], None, 18),
        # The gauge's name above it: the mystery power the draws fill.
        label("Title", "神秘能量", [300, 26], [0, 32], 17),
    ], active=active)


def open_pools(pos):
    return button("OpenGashapons", "开启神秘奖池", [300, 56], pos, [0.55, 0.35, 0.95, 1], 20, children=[
        node("RedPoint", [20, 20], [140, 20], [image([0.95, 0.2, 0.2, 1])], active=False),
    ], active=False)


def slot(name, y):
    return button(name, None, [300, 90], [0, y], [0.3, 0.22, 0.5, 1], children=[
        label("Text", "", [280, 40], [0, 14], 20),
        label("Time", "", [280, 30], [0, -22], 16, (0.85, 0.85, 1, 1)),
        node("Open", [300, 90], None, [image([1, 0.85, 0.3, 0.35])], active=False),
        button("Close", "X", [36, 36], [132, 28], [0.7, 0.2, 0.2, 1], 18, active=False),
    ], active=False)


def gashapon():
    pools = node("GashaponsGroup", [320, 700], [-700, 0], None, [
        node("Content", [320, 700], None, None, [
            button("1", None, [300, 90], [0, 280], [0.2, 0.35, 0.55, 1], children=[
                label("Text", "欢乐扭蛋", [280, 40], None, 22),
                node("Open", [300, 90], None, [image([1, 0.85, 0.3, 0.35])], active=False),
            ]),
            slot("2", 170), slot("3", 60), slot("4", -50),
            power_bar([0, -160]),
            open_pools([0, -230]),
        ]),
    ])
    bg = node("GashponBg", [900, 720], [40, 0], [image([1, 1, 1, 1], sprite="niudanji")], [
        label("happy_tittle", "欢乐扭蛋", [500, 70], [0, 420], 40, MARK),
        label("mystery_tittle", "神秘扭蛋", [500, 70], [0, 420], 40, (0.8, 0.6, 1, 1), active=False),
        label("limit_tittle", "限时扭蛋", [500, 70], [0, 420], 40, (1, 0.5, 0.4, 1), active=False),
    ])
    single = button("Single", None, [260, 90], [-160, -420], GOLD, children=[
        node("Pay", [260, 90], None, None, [cost("Image")]),
        label("Free", "", [260, 40], [0, 0], 22, active=False),
        label("CD", "", [260, 30], [0, -60], 16, (1, 1, 1, 1), active=False),
        label("Title", "单抽", [260, 30], [0, 60], 20),
    ])
    ten = button("Ten", None, [260, 90], [240, -420], GOLD, children=[
        node("Text", [260, 90], None, None, [cost("Image")]),
        label("Title", "十连抽", [260, 30], [0, 60], 20),
    ])
    window = node("Gashapon", None, None, [image([0.06, 0.08, 0.14, 1], raycast=True)], [
        bg,
        node("Miaomiao", [420, 420], [40, 20], [{"type": "RawImage", "fields": {"raycastTarget": False}}]),
        pools,
        node("Mystery", [600, 40], [40, -330], None, [label("count", "", [600, 40], None, 20)], active=False),
        single, ten,
        button("Describe", "奖池", [140, 60], [700, -300], GREY),
        check("SkipAnimation", "跳过动画", [720, -420]),
        button("Back", "返回", [140, 64], [-840, 470], GREY),
        node("CurrencyPos", [10, 10], [600, 480]),
        node("Noticepos", [10, 10], [0, 380]),
        node("LimitGashaponsGroup", [300, 300], [700, 120], None, [
            node("Viewport", [300, 300], None, None, [
                node("Content", [300, 300], None, None, [
                    button("item", None, [280, 80], None, [0.6, 0.3, 0.3, 1], children=[
                        label("Text", "", [260, 36], [0, 12], 20),
                        node("Type", [40, 40], [-110, 0], [image([1, 1, 1, 1])]),
                        node("Open", [280, 80], None, [image([1, 0.85, 0.3, 0.35])], active=False),
                        label("Time", "", [260, 28], [0, -22], 16),
                    ], active=False),
                ]),
            ]),
        ]),
    ])
    return stretch(window)


def reward_show():
    balls = []
    # The tenth ball, the one a single draw shows, sits in the middle of the
    # lower row.
    places = [(-560 + c * 280, 150) for c in range(5)] + [(-560, -150), (-280, -150), (280, -150), (560, -150),
                                                          (0, -150)]
    for i in range(10):
        x, y = places[i]
        balls.append(node("Ball%d" % i, [200, 200], [x, y], None, [
            node("Image", [180, 180], None, [image([0.95, 0.95, 1, 1], sprite="z_1")]),
        ], active=False))
    summary = stretch(node("RewardSummary", None, None, [image([0.05, 0.06, 0.1, 0.94], raycast=True)], [
        node("bg", [1500, 860], None, [image(PANEL)], [
            label("Title", "获得宠物", [600, 60], [0, 380], 34, MARK),
            node("mid", [1400, 560], [0, 40], [{"type": "GridLayoutGroup", "fields": {
                "cellSize": [250, 260], "spacing": [20, 20], "constraint": 1, "constraintCount": 5,
                "childAlignment": 1}}], [
                node("Item", [250, 260], None, [image([1, 1, 1, 1], sprite="p_3_s")], [
                    node("pic", [150, 150], [0, 40], [image([1, 1, 1, 1])]),
                    label("Text", "", [230, 30], [0, -50], 18),
                    label("Name", "", [230, 36], [0, -52], 22),
                    node("zizhi", [230, 30], [0, -86], [text("", 20), {"type": "Outline", "fields": {}}]),
                ], active=False),
            ]),
            node("Bottom", [1400, 120], [0, -360], None, [
                button("Sure", "确定", [220, 70], [-260, 0], GREY),
                button("Again", None, [220, 70], [20, 0], GOLD, children=[label("Text", "再来一次", [220, 70], None, 22)]),
                button("Again_No", "次数不足", [220, 70], [20, 0], [0.3, 0.3, 0.3, 1], active=False),
                check("SkipAnimation", "跳过动画", [420, 0]),
            ]),
        ]),
        # Inside the frame's lower left corner, left of the buttons; the
        # summary shows the bar only after an ordinary or limited draw.
        power_bar([-560, -360], active=False),
        open_pools([-560, -360]),
    ]), )
    return stretch(node("GashponRewardShow", None, None, [image([0.04, 0.05, 0.1, 0.96], raycast=True)], [
        node("BallRoot", [1600, 700], None, None, balls),
        stretch(node("PetMask", None, None, None, [stretch(node("Image", None, None, [image([1, 1, 1, 1])]))],
                     active=False)),
        node("SingleBall", [1600, 300], [0, -380], None, [
            node("Image", [1600, 100], None, None, [node("s%d" % i, [60, 60], None, [image([1, 1, 1, 1])])
                                                    for i in range(3)]),
            button("Skip", "跳过", [160, 60], [700, 0], GREY),
        ]),
        summary,
    ]))


def pools_window():
    cell = node("ItemCell", [300, 420], None, [image([0.25, 0.2, 0.42, 1])], [
        label("GashaponName", "", [280, 40], [0, 170], 22, MARK),
        node("ItemNomal", [160, 160], [0, 50], [image([1, 1, 1, 1], sprite="p_3_s")], [
            node("Image", [140, 140], None, [image([1, 1, 1, 1])]),
        ]),
        label("PetName", "", [280, 36], [0, -60], 22),
        button("LookDetail", "奖池详情", [220, 50], [0, -120], GREY, 18),
        button("Confirm", "选择", [220, 56], [0, -180], GOLD, 20),
    ], active=False)
    return stretch(node("GashaponPools", None, None, [image([0, 0, 0, 0.6], raycast=True)], [
        node("Bg", [1300, 760], None, [image(PANEL)], [
            node("TopTitle", [1300, 80], [0, 340], None, [
                label("Title", "神秘奖池", [500, 60], None, 32, MARK),
                button("Exit", "X", [60, 60], [600, 0], [0.7, 0.2, 0.2, 1]),
            ]),
            node("Panel", [1200, 460], [0, 40], None, [
                node("ViewPort", [1200, 460], None, None, [
                    node("Content", [1200, 460], None, [{"type": "HorizontalLayoutGroup", "fields": {
                        "spacing": 40, "childAlignment": 4, "childForceExpandWidth": False,
                        "childForceExpandHeight": False}}], [cell]),
                ]),
            ]),
            button("Abandon", "放弃", [200, 64], [-400, -290], GREY),
            button("Refresh", "刷新", [200, 64], [300, -290], BLUE, children=[
                node("NoClick", [200, 64], None, [image([0.1, 0.1, 0.1, 0.7])], active=False),
            ]),
            node("Spend", [40, 40], [450, -290], [image([1, 1, 1, 1])], [label("Text", "1", [60, 40], [50, 0], 20)]),
            label("Count", "", [400, 40], [300, -230], 18),
        ]),
    ]))


def reward_pool():
    return stretch(node("RewardPool", None, None, [image([0, 0, 0, 0.6], raycast=True)], [
        node("bg", [1200, 760], None, [image(PANEL)], [
            node("GashaponName", [600, 60], [0, 330], None, [label("Text", "", [600, 60], None, 32, MARK)]),
            label("Desc", "", [1000, 60], [0, 260], 20),
            node("mid", [1100, 520], [-0, -60], None, [
                node("ViewPort", [1100, 520], None, None, [
                    node("Content", [1100, 520], None, [{"type": "GridLayoutGroup", "fields": {
                        "cellSize": [200, 240], "spacing": [20, 20], "constraint": 1, "constraintCount": 5,
                        "childAlignment": 1}}], [
                        node("Item", [200, 240], None, None, [
                            node("bord", [160, 160], [0, 30], [image([1, 1, 1, 1], sprite="p_3_s")], [
                                node("pic", [140, 140], None, [image([1, 1, 1, 1])]),
                            ]),
                            label("Name", "", [200, 36], [0, -80], 20),
                        ], active=False),
                    ]),
                ]),
            ]),
        ]),
        button("bkBtn", "返回", [140, 64], [-840, 470], GREY),
    ]))


def draw_count_page():
    """The welfare window's draw-count page, laid out as the level and power
    pages are."""
    return node("Gashaponaward", [600, 500], None, None, [
        node("bg", [600, 500], None, None, [
            node("Image", [600, 60], [0, 210], None, [
                # The second keyword over the line "<draws> <first keyword>".
                node("TargetAward", [600, 28], [0, 16], [text("", 20, MARK, 4)], [
                    node("Target", [200, 28], [110, -32], None, [label("TargetCount", "", [200, 28], None, 20, align=3)]),
                ]),
                label("Target", "0", [120, 28], [-70, -16], 24, align=5),
            ]),
            node("Award", [600, 420], [0, -30], None, [
                node("AwardList", [600, 420], None, None, [
                    node("ViewPort", [600, 420], None, None, [
                        node("Content", [600, 420], None, [{"type": "VerticalLayoutGroup", "fields": {
                            "spacing": 6, "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False}}],
                             [milestone_row()]),
                    ]),
                ]),
            ]),
        ]),
    ])


DRAW_DRAMA = 130


def draw_drama():
    return {"name": "chouchong_new", "components": [{"type": "PlayableDirector", "fields": {
        "playableAsset": "chouchong_new", "extrapolationMode": 2}}],
        "children": [{"name": "timeline", "children": [{"name": "FX"}]}]}


def machine():
    return {"name": "MiaomaioCamera", "children": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"clearFlags": 2}}]},
        {"name": "Machine"},
    ]}


def effect(name):
    return node(name, [180, 180], None, [image([1, 1, 0.6, 0.6], sprite="fx_sparkle")])


def effect_picture():
    # A ball's burst: a soft glow with a four-pointed star and specks.
    glow = lambda x, y: (255, 250, 200, max(0, round(200 * (1 - math.hypot(x - 48, y - 48) / 46))))
    spark = polygon([(48, 6), (54, 42), (90, 48), (54, 54), (48, 90), (42, 54), (6, 48), (42, 42)])
    draw("particleeffect", "fx_sparkle", 96, 96, [
        (circle(48, 48, 46), glow),
        (spark, (255, 240, 150, 230)),
        (shrunk(spark, 48, 48, 0.5), (255, 255, 240, 255)),
    ] + [(circle(x, y, 3), (255, 255, 255, 220)) for x, y in ((22, 20), (76, 26), (70, 76), (24, 70))])




def ticket(name, rgb):
    # A draw ticket: a coin of the pool's colour with a capsule on its face.
    draw("prop_icon", name, 64, 64, [
        (circle(32, 32, 30), tone(rgb, 0.6)),
        (circle(32, 32, 26), vertical(tone(rgb, 1.15), tone(rgb, 0.9), 64)),
        (both(circle(32, 32, 13), lambda x, y: y <= 32), (235, 70, 70, 255)),
        (both(circle(32, 32, 13), lambda x, y: y > 32), (250, 250, 250, 255)),
        (rect(19, 31, 45, 33), tone(rgb, 0.5)),
        (circle(26, 26, 3), (255, 255, 255, 230)),
    ])


def capsule(name, rgb, size=96):
    # A capsule ball: its top half in the stage's colour, its lower half
    # white, the seam between and a shine.
    c = size / 2
    draw("prop_quality", name, size, size, [
        (circle(c, c, c - 1), tone(rgb, 0.55)),
        (both(circle(c, c, c - 5), lambda x, y: y <= c), vertical(tone(rgb, 1.2), rgb + (255,), size)),
        (both(circle(c, c, c - 5), lambda x, y: y > c), vertical((250, 250, 255, 255), (200, 205, 220, 255), size)),
        (rect(4, c - 3, size - 4, c + 3), tone(rgb, 0.55)),
        (circle(c, c, size * 0.12), (250, 250, 250, 255)),
        (ellipse(c - size * 0.2, c - size * 0.25, size * 0.1, size * 0.06), (255, 255, 255, 200)),
    ])


def machine_picture(name, top):
    # The capsule machine: a glass dome full of capsules over a body of
    # the pool's colour, its crank, coin slot and chute.
    dome = circle(128, 88, 76)
    balls = [(84, 120, (240, 90, 90)), (116, 130, (90, 160, 240)), (150, 124, (250, 200, 70)), (178, 112, (120, 200, 120)),
             (100, 96, (220, 120, 240)), (136, 100, (250, 150, 60)), (166, 86, (90, 200, 190)), (120, 68, (240, 110, 150))]
    layers = [(rect(40, 150, 216, 164, 4), tone(top, 0.5)), (dome, (120, 150, 190, 255)),
              (circle(128, 88, 72), (215, 232, 250, 255))]
    for x, y, rgb in balls:
        layers += [(both(circle(x, y, 15), lambda px, py, y=y: py <= y), rgb + (255,)),
                   (both(circle(x, y, 15), lambda px, py, y=y: py > y), (245, 245, 250, 255)),
                   (ring(x, y, 15, 13.5), tone(rgb, 0.6))]
    layers += [(ellipse(92, 52, 16, 24), (255, 255, 255, 150)),
               (rect(44, 146, 212, 160, 4), vertical(tone(top, 1.2), tone(top, 0.8), 160)),
               (rect(56, 160, 200, 248, 10), tone(top, 0.55)),
               (rect(60, 162, 196, 244, 8), vertical(tone(top, 1.1), tone(top, 0.75), 248)),
               (circle(100, 196, 18), tone(top, 0.5)), (circle(100, 196, 15), (240, 240, 245, 255)),
               (rect(84, 193, 116, 199, 3), tone(top, 0.5)),
               (rect(146, 180, 176, 186, 3), (50, 40, 40, 255)),
               (rect(138, 212, 184, 240, 6), (45, 40, 50, 255)), (rect(142, 216, 180, 236, 4), (90, 80, 95, 255))]
    draw("gashapon_ui", name, 256, 256, layers)


def reward(rid, entries):
    return {"reward_id": rid, "reward_des": "", "reward_type": 1, "props_id": entries, "icon_url": ""}


def pool(pid, kind, name, spend, core, tier, rewards, frequency=0, seconds=0, desc="-1005400"):
    return {"gashapon_id": pid, "gashapon_type": kind, "gashapon_name": name, "gashapon_limit": 0,
            "gashapon_spend": spend, "core_pet": core, "mystery_tier": tier, "mystery_rate": 0,
            "gashapon_reward1": rewards[0], "gashapon_reward2": rewards[1], "first_pumping": [],
            "gashapon_frequency": frequency, "gashapon_time": seconds, "gashapon_icon": "", "activity_main_id": 0,
            "Jackpot_Des": desc}


# Pets of the first and the third stage: id, name, stage, pet quality.
STAGED_PETS = [(13080041, "托比", 1, 1), (13080051, "托尔瓦王", 3, 5)]
# Their portraits: body, belly, ears' height.
STAGED_PETS_ART = [(13080041, (150, 210, 110), (230, 250, 200), 6), (13080051, (230, 110, 60), (250, 220, 120), 16)]


def main():
    write("gashapon_ui", "Gashapon", gashapon())
    write("gashapon_ui", "GashponRewardShow", reward_show())
    write("gashapon_ui", "GashaponPools", pools_window())
    write("gashapon_ui", "RewardPool", reward_pool())
    write("gashapon_ui", "MiaomaioCamera", machine())
    write("welfare_ui", "Gashaponaward", draw_count_page())
    write("dramas", "chouchong_new", draw_drama())
    with open(os.path.join(ROOT, "dramas", "chouchong_new.playable.json"), "w") as f:
        json.dump({"duration": 4, "tracks": []}, f, indent=1)
    write_rows("dramas.json", "id", [{"id": DRAW_DRAMA, "prefab": "chouchong_new", "BGM": ""}])
    for name in ("103_s", "103_b_s"):
        with open(os.path.join(ROOT, "pets", name + ".mat.json"), "w") as f:
            f.write(json.dumps({"shader": "Custom/Dissolve", "floats": {"_Height": 0, "_Kind": 1}},
                               separators=(",", ":")))
    for name in ("dianji_1", "dianji_2", "dianji_3", "chixu_2", "chixu_3", "chixu_3_1", "zuizhong"):
        write("particleeffect", name, effect(name))
    effect_picture()
    for name, top in (("niudanji", (240, 150, 60)), ("niudanji_shenmi", (140, 90, 220)),
                      ("niudanji_xianshi", (220, 80, 70))):
        machine_picture(name, top)
    ticket("10050101", (240, 180, 60))
    ticket("10050102", (150, 100, 230))
    for stage, rgb in ((1, (120, 200, 120)), (2, (90, 160, 240)), (3, (220, 120, 240))):
        capsule("z_%d" % stage, rgb)
    # The pets' round portraits, as the pet cells show them.
    write_png(os.path.join(ROOT, "prop_icon", "pet_13080011_s.png"), *portrait((70, 185, 170, 255),
                                                                               (200, 245, 235, 255), 2))
    for pid, body, belly, ears in STAGED_PETS_ART:
        write_png(os.path.join(ROOT, "prop_icon", "pet_%d_s.png" % pid), *portrait(body + (255,), belly + (255,), ears))
    # The limited pool's mark, in the language's art.
    # A red badge with a clock: the pool lasts a while only.
    draw("localization_chinesesimplified", "anjian_02", 64, 64, [
        (circle(32, 32, 31), (255, 220, 200, 255)), (circle(32, 32, 27), vertical((240, 100, 90, 255), (200, 60, 55, 255), 64)),
        (circle(32, 32, 16), (255, 250, 245, 255)), (ring(32, 32, 16, 14), (150, 40, 40, 255)),
        (rect(31, 20, 33, 33), (150, 40, 40, 255)), (rect(31, 31, 42, 33), (150, 40, 40, 255)),
    ])
    # The heterochrome Torva's small icon: its colour variant's picture.
    with open(os.path.join(ROOT, "prop_icon", "pet_13080001_b.png"), "rb") as f:
        variant = f.read()
    with open(os.path.join(ROOT, "prop_icon", "pet_13080001_s_b.png"), "wb") as f:
        f.write(variant)

    write_rows("game_gashapon.json", "gashapon_id", [
        pool(1, 1, "-1005390", [2, 10050101, 1], 13080001, 0, [900101, 900102], 3, 600, "-1005401"),
        pool(101, 3, "-1005391", [2, 10050102, 1], 13080021, 2, [900103, 0]),
        pool(102, 3, "-1005392", [2, 10050102, 5], 13080011, 1, [900103, 0]),
        pool(103, 3, "-1005393", [1, 1, 200], 13080001, 0, [900101, 0]),
    ])
    with open(os.path.join(ROOT, "json", "game_gashapon_constant.json"), "w", encoding="utf-8") as f:
        f.write("[\n  " + json.dumps({"lot_max": 10, "full_power": 100, "add_value": [], "crit": 0, "crit_rate": 0,
                                      "pool_nums": [3], "refresh_cost": [2, 10050102, 1], "refresh_count": 3,
                                      "interval_time": 0, "max_num": 3}) + "\n]\n")
    write_rows("shop.json", "prop_id", [
        {"prop_id": 10050101, "prop_name": "-1005394", "shop_type": 1, "shop_type2": 1, "IsGive": 0, "Give_limt": 0,
         "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": [2, 30]},
        {"prop_id": 10050102, "prop_name": "-1005395", "shop_type": 1, "shop_type2": 1, "IsGive": 0, "Give_limt": 0,
         "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": [2, 50]},
    ])
    with open(os.path.join(ROOT, "json", "game_prop.json"), encoding="utf-8") as f:
        props = json.load(f)
    like = next(p for p in props if p["prop_id"] == 13080001)
    tickets = []
    for pid, name, quality in ((10050101, "-1005394", 3), (10050102, "-1005395", 4)):
        row = dict(like)
        row.update({"prop_id": pid, "prop_name": name, "prop_icon": str(pid), "prop_quality": quality,
                    "prop_type": 2, "prop_type2": 0})
        tickets.append(row)
    quinnet = dict(like)
    quinnet.update({"prop_id": 13080011, "prop_name": "昆奈特", "prop_icon": "pet_13080011", "prop_quality": 4})
    tickets.append(quinnet)
    for pid, name, stage, quality in STAGED_PETS:
        row = dict(like)
        row.update({"prop_id": pid, "prop_name": name, "prop_icon": "pet_%d" % pid, "prop_quality": 5 if stage == 3 else 3})
        tickets.append(row)
    write_rows("game_prop.json", "prop_id", tickets)
    # Pets of the first and the third stage beside the second-stage ones, so
    # the balls and the reward pool show every grade.
    with open(os.path.join(ROOT, "json", "pet_main.json"), encoding="utf-8") as f:
        pets = json.load(f)
    torva = next(p for p in pets if p["pet_id"] == 13080001)
    staged = []
    for pid, name, stage, quality in STAGED_PETS:
        row = dict(torva)
        row.update({"pet_id": pid, "pet_name": name, "pet_stage": stage, "pet_quality": quality, "pet_map_Icon": pid})
        staged.append(row)
    write_rows("pet_main.json", "pet_id", staged)
    write_rows("game_reward.json", "reward_id", [
        reward(900101, [[5, 13080001, 1], [5, 13080021, 1], [3, 900104, 1], [5, 13080041, 1]]),
        reward(900102, [[5, 13080011, 1], [5, 13080001, 1]]),
        reward(900103, [[5, 13080021, 1], [5, 13080011, 1]]),
        reward(900104, [[5, 13080011, 1]]),
    ])
    add_texts([
        ("-1005390", ("欢乐扭蛋", "歡樂扭蛋", "Happy Gacha")),
        ("-1005391", ("神秘奖池·布里斯科", "神秘獎池·布里斯科", "Mystery Pool: Brisco")),
        ("-1005392", ("神秘奖池·昆奈特", "神秘獎池·昆奈特", "Mystery Pool: Quinnet")),
        ("-1005393", ("神秘奖池·托尔瓦", "神秘獎池·托爾瓦", "Mystery Pool: Torva")),
        ("-1005394", ("扭蛋券", "扭蛋券", "Gacha ticket")),
        ("-1005395", ("神秘扭蛋券", "神秘扭蛋券", "Mystery ticket")),
        ("-1005400", ("神秘奖池中可获得以下宠物", "神秘獎池中可獲得以下寵物", "This mystery pool gives these pets")),
        ("-1005401", ("欢乐扭蛋中可获得以下宠物", "歡樂扭蛋中可獲得以下寵物", "The happy gacha gives these pets")),
        ("-1005396", ("限时扭蛋·托尔瓦王", "限時扭蛋·托爾瓦王", "Limited: Torva King")),
        ("-1005402", ("限时扭蛋中可获得以下宠物", "限時扭蛋中可獲得以下寵物", "The limited gacha gives these pets")),
        ("-1005380", ("剩余{0}次 {1}", "剩餘{0}次 {1}", "{0} draws left: {1}")),
        ("-1001239", ("神秘奖池·", "神秘獎池·", "Mystery Pool: ")),
        ("-1001240", ("剩余刷新次数：{0}", "剩餘刷新次數：{0}", "Re-rolls left: {0}")),
        ("-300016", ("提示", "提示", "Notice")),
        ("-300092", ("金币", "金幣", "gold")),
        ("-300093", ("钻石", "鑽石", "diamonds")),
        ("-300094", ("{0}不足，是否前往充值？", "{0}不足，是否前往儲值？", "Not enough {0}. Recharge now?")),
        ("-300095", ("{0}不足，是否花费{1}{2}购买？", "{0}不足，是否花費{1}{2}購買？",
                     "Not enough {0}. Buy the rest for {1} {2}?")),
        ("-300096", ("免费", "免費", "Free ")),
        ("-300097", ("{0}天后免费", "{0}天後免費", "Free in {0} d")),
        ("-300098", ("{0}小时后免费", "{0}小時後免費", "Free in {0} h")),
        ("-300099", ("{0}:{1}后免费", "{0}:{1}後免費", "Free in {0}:{1}")),
        ("-300100", ("{0}秒后免费", "{0}秒後免費", "Free in {0} s")),
        ("-300101", ("再抽一次", "再抽一次", "Draw again")),
        ("-300102", ("再抽十次", "再抽十次", "Draw ten again")),
        ("-300627", ("神秘奖池", "神秘獎池", "Mystery pools")),
        ("-300628", ("确定选择这个奖池吗？", "確定選擇這個獎池嗎？", "Choose this pool?")),
        ("-300629", ("是否花费{0}神秘扭蛋券刷新奖池？", "是否花費{0}神秘扭蛋券刷新獎池？",
                     "Re-roll the pools for {0} mystery ticket?")),
        ("-300630", ("确定放弃吗？", "確定放棄嗎？", "Give it up?")),
        ("-300660", ("神秘能量未满", "神秘能量未滿", "The mystery power is not full yet")),
    ])


if __name__ == "__main__":
    main()
