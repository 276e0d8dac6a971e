#!/usr/bin/env python3
"""Writes the sample content of the welfare hub and the gift-code dialog:

- "welfare_ui"/"NewWelfare": the input mask "WelfareMask" (hidden); the
  panel "WelfareRoot/Image" with the close button "Btn_Close", the left
  menu "LeftMenue/ViewPort/Content" (eleven entries "0" to "10", each with
  "Text", the hidden selected look "Btn_top_Off" with its own "Text", and a
  hidden "RedPoint") and "RightContent" holding the eleven pages, each with
  its content under a hidden "bg": the gacha-count page "Gashaponaward"
  (as its own template, written by sample_gacha.py, lays it out),
  the sign-in calendar "DailyRegistration" (seven day cells "1" to "7", the
  summary, the bar and four reward boxes), the level and power pages
  "UpdateGrade" and "Power" (as their own templates lay them out), the
  recharge pages "bg1", "bg2" and "bg3", the lucky wheel "OnLineAward"
  (eight prize cells "0" to "7" round the pointer "Zhou"), the fortune cat
  "ZhaocaiMiaomiao" and the gift pages "NightWelfare" and "MondayWelfare".
- "userinfo_ui"/"DuihuamaMSG": the gift-code dialog ("Mask", "Bg/Top/Text",
  the field "Bg/InputName", "Bg/Zhantie", "Bg/Confirm").
- table rows: the sign-in calendar of every month (February with 29 rows),
  its day and signed-day rewards (one nested), the wheel's stages and
  prizes, the fortune cat's free and diamond stages, the Monday, evening,
  level and gacha-count rewards, their conditions, the welfare constants;
  the item pictures the day cells load by item id; the texts the pages read.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png, write_rows

PANEL = [0.10, 0.12, 0.18, 0.97]
STRIP = [0.16, 0.19, 0.28, 1]
CELL = [0.20, 0.24, 0.34, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
GREEN = [0.30, 0.70, 0.40, 1]
GREY = [0.75, 0.78, 0.85, 1]
RED = [0.9, 0.15, 0.15, 1]
SHADE = [0.05, 0.05, 0.08, 0.72]

MENU = [("0", "在线奖励"), ("1", "月卡"), ("2", "钻石基金"), ("3", "周卡"), ("4", "扭蛋奖励"), ("5", "每日签到"),
        ("6", "招财猫"), ("7", "升级奖励"), ("8", "超能力奖励"), ("9", "夜间福利"), ("10", "周一福利")]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)])


def button(name, words, size, pos=None, color=RIBBON, font=20, extra=None, active=None):
    children = [label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)]
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], children=children + (extra or []),
                active=active)


def red_point(pos):
    return node("RedPoint", size=[14, 14], pos=pos, comps=[image(RED)], active=False)


def page(name, children, title=None):
    kids = ([label("Title", title, [400, 36], [0, 245], 24, GOLD)] if title else []) + children
    bg = node("bg", size=[900, 560], comps=[image(STRIP)], children=kids, active=False)
    return node(name, size=[900, 560], children=[bg])


def reward_cell(name, size=72, active=None):
    """A reward cell as the reward rows read it: the frame "Bord" with the
    item picture "Icon" and the count "Count"."""
    return node(name, size=[size, size], active=active, children=[
        node("Bord", size=[size, size], comps=[image(CELL, raycast=True)], children=[
            node("Icon", size=[size - 12, size - 12], comps=[image([1, 1, 1, 1])]),
            label("Count", "", [size, 20], [0, -size / 2 + 12], 14, [1, 1, 1, 1], 5),
        ])])


# --- the sign-in page ---

def day_cell(i):
    bord = node("Bord", size=[108, 230], comps=[image(CELL, raycast=True)], children=[
        node("Image", size=[108, 30], pos=[0, 96], comps=[image(SKY)], children=[
            label("Text", "", [100, 26], None, 18, GOLD)]),
        node("Icon", size=[72, 72], pos=[0, 30], comps=[image([1, 1, 1, 1])], children=[
            node("Unknown", size=[60, 60], comps=[image([1, 1, 1, 1])]),
            # In the picture's lower right corner, inside its frame.
            label("Count", "", [64, 20], [0, -25], 15, [1, 1, 1, 1], 5),
        ]),
        button("Buqian", "补签", [90, 36], [0, -62], SKY, 18, active=False),
        button("Signin", "签到", [90, 36], [0, -62], RIBBON, 18, active=False),
        node("Signed", size=[90, 36], pos=[0, -62], comps=[image([0.25, 0.45, 0.30, 1])], active=False,
             children=[label("Text", "已签到", [86, 32], None, 17, GREY)]),
        node("NotSign", size=[104, 36], pos=[0, -62], active=False, children=[
            label("Text", "", [104, 36], None, 15, GREY)]),
    ])
    mask = node("Mask", size=[108, 230], comps=[image(SHADE)], active=False)
    return node(str(i + 1), size=[108, 230], pos=[-354 + i * 118, 0], children=[bord, mask])


THRESHOLDS = {3: 99110, 7: 99111, 15: 99112, 25: 99113}
MONTH_DAYS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
BAR_WIDTH = 700


def reward_box(i):
    # Each total's box stands over the point of the sign-in bar its days
    # reach (the bar fills by the days of a 30-day month, as the sandbox's).
    x = round(-BAR_WIDTH / 2 + BAR_WIDTH * sorted(THRESHOLDS)[i] / 30, 1)
    return node("Box%d" % (i + 1), size=[90, 90], pos=[x, -10], comps=[image([1, 1, 1, 0], raycast=True)],
                children=[
                    node("Image", size=[90, 90], comps=[image([0.24, 0.20, 0.16, 1])]),
                    node("Off", size=[76, 76], comps=[image([0.62, 0.42, 0.20, 1])], children=[
                        node("Icon", size=[52, 52], comps=[image([1, 1, 1, 1])]),
                        red_point([32, 32]),
                    ]),
                    node("Open", size=[76, 76], comps=[image([0.30, 0.30, 0.34, 1])], active=False, children=[
                        label("Text", "已领取", [76, 24], None, 16, GREY)]),
                    label("Text", "", [150, 24], [0, -60], 16, GOLD),
                ])


def registration():
    fill = node("Fill", comps=[image(GREEN)])
    fill["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}
    bar = node("ProcessBar", size=[BAR_WIDTH, 14], pos=[0, 52], comps=[
        image([0.06, 0.07, 0.1, 1]),
        {"type": "Slider", "fields": {
            "interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
            "fillRect": {"$ref": "WelfareRoot/Image/RightContent/DailyRegistration/bg/Registrationbg/Bottom/Award/"
                                 "ProcessBar/Fill Area/Fill", "component": "RectTransform"}}}],
        children=[stretch("Fill Area", children=[fill])])
    calendar = node("Calendar", size=[820, 240], children=[
        node("ViewPort", size=[820, 240], children=[node("Content", size=[820, 240], children=[day_cell(i) for i in range(7)])])])
    top = node("Top", size=[880, 250], pos=[0, 95], children=[
        node("DayList", size=[880, 250], children=[
            button("Left", "<", [36, 110], [-420, 0], SKY, 24),
            calendar,
            button("Right", ">", [36, 110], [420, 0], SKY, 24),
        ])])
    bottom = node("Bottom", size=[880, 210], pos=[0, -135], children=[
        label("Days", "", [300, 28], [-280, 86], 18, GOLD, 3),
        node("Award", size=[880, 170], pos=[0, -10], children=[bar, node("AwardList", size=[720, 110], pos=[0, -20],
                                                                         children=[reward_box(i) for i in range(4)])]),
    ])
    return page("DailyRegistration", [
        node("Image", size=[880, 44], pos=[0, 250], comps=[image(RIBBON)], children=[
            label("Registration", "", [380, 36], [-210, 0], 20, GOLD),
            label("Retroactive", "", [380, 36], [210, 0], 20, GOLD),
        ]),
        node("Registrationbg", size=[880, 480], pos=[0, -30], children=[top, bottom]),
    ])


# --- the lucky wheel ---

def wheel():
    import math
    cells = []
    for d in range(8):
        angle = math.radians(202.5 - 45 * d)
        cells.append(node(str(d), size=[70, 70], pos=[round(150 * math.cos(angle), 1), round(150 * math.sin(angle), 1)],
                          children=reward_cell("c", 70)["children"]))
    needle = node("Zhou", size=[14, 120], comps=[image(GOLD)])
    needle["rectTransform"]["pivot"] = [0.5, 0]
    zhuanpan = node("ZhuanPan", size=[420, 420], pos=[-200, -20], comps=[image([0.18, 0.14, 0.22, 1])], children=[
        node("AwardList", size=[420, 420], children=cells),
        needle,
        # The draw button is opaque: the pointer's foot lies under it.
        button("Choujiang", "抽奖", [96, 96], [0, 0], RIBBON[:3] + [1], 24, active=False),
        node("CD", size=[110, 70], comps=[image([0.12, 0.12, 0.16, 1])], active=False, children=[
            label("Tip", "下次抽奖", [110, 24], [0, 16], 15, GREY),
            label("RemainTime", "", [110, 30], [0, -12], 20, GOLD),
        ]),
        button("NextDay", "明日再来", [110, 60], [0, 0], SKY, 18, active=False),
    ])
    check = node("Background", size=[30, 30], pos=[-70, 0], comps=[image([0.9, 0.9, 0.9, 1])], children=[
        node("Checkmark", size=[20, 20], comps=[image(GREEN)], active=False)])
    return page("OnLineAward", [
        zhuanpan,
        label("AllTime", "", [380, 30], [230, 170], 20, GOLD, 3),
        label("CanUseTimes", "", [380, 30], [230, 125], 20, GOLD, 3),
        label("TimesDesc", "每个在线阶段可抽奖一次", [380, 28], [230, 80], 16, GREY, 3),
        label("Law", "", [380, 120], [230, -20], 16, GREY, 0),
        button("Describe", "规则说明", [150, 44], [160, -150], SKY, 18),
        node("SkipAnimation", size=[180, 40], pos=[320, -150], comps=[image([1, 1, 1, 0], raycast=True), BUTTON],
             children=[check, label("Label", "跳过动画", [120, 30], [20, 0], 16, GREY, 3)]),
    ], "在线奖励")


# --- the fortune cat ---

def fortune_cat():
    free = node("FreeZhaocai", size=[380, 320], pos=[-210, -70], comps=[image(CELL)], children=[
        label("Title", "免费招财", [300, 30], [0, 130], 22, GOLD),
        node("Image", size=[300, 60], pos=[0, 50], comps=[image(SKY)], children=[
            label("Name", "可得金币", [120, 30], [-80, 0], 18, GREY),
            label("FreeTarget", "", [150, 30], [70, 0], 22, GOLD)]),
        button("Free", "", [220, 60], [0, -70], RIBBON, 22, extra=[red_point([100, 24])]),
    ])
    diamond = node("DiamondZhaocai", size=[380, 320], pos=[210, -70], comps=[image(CELL)], children=[
        label("Title", "钻石招财", [300, 30], [0, 130], 22, GOLD),
        node("Image", size=[300, 50], pos=[0, 70], comps=[image(SKY)], children=[
            label("Name", "消耗钻石", [120, 30], [-80, 0], 18, GREY),
            label("DiamondPrice", "", [150, 30], [70, 0], 22, GOLD)]),
        node("Reward", size=[300, 50], pos=[0, 10], comps=[image(SKY)], children=[
            label("Name", "可得金币", [120, 30], [-80, 0], 18, GREY),
            label("DiamondTarget", "", [150, 30], [70, 0], 22, GOLD)]),
        button("Diamond", "招财", [220, 60], [0, -80], RIBBON, 22),
    ])
    return page("ZhaocaiMiaomiao", [
        node("FreeCountDesc", size=[320, 36], pos=[-210, 150], children=[
            label("Name", "今日免费次数", [180, 30], [-60, 0], 18, GREY),
            label("Count", "", [100, 30], [90, 0], 20, GOLD)]),
        free, diamond,
        node("UI_jinbi", size=[10, 10], pos=[0, 0]),
        node("CurrencyPos", size=[10, 10], pos=[300, 230]),
    ], "招财猫")


# --- the gift pages ---

def gift(name, title, desc):
    content = node("Content", size=[700, 100], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 16, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[reward_cell("RewardItem", 80, False)])
    return page(name, [
        label("Desc", desc, [700, 60], [0, 150], 18, GREY),
        node("RewardList", size=[720, 120], pos=[0, 20], comps=[image(CELL)], children=[
            node("ViewPort", size=[720, 120], children=[content])]),
        button("Get", "领取", [200, 60], [0, -150], RIBBON, 22, extra=[red_point([90, 24])]),
        node("Got", size=[200, 60], pos=[0, -150], comps=[image([0.25, 0.28, 0.34, 1])], active=False,
             children=[label("Text", "已领取", [190, 50], None, 22, GREY)]),
    ], title)


def template_page(name):
    """A page laid out by its own template (the HUD's level and power pages,
    the gacha's draw-count page)."""
    with open(os.path.join(ROOT, "welfare_ui", "templates", name + ".json"), encoding="utf-8") as f:
        tree = json.load(f)
    tree["name"] = name
    tree.setdefault("rectTransform", {})["sizeDelta"] = [900, 560]
    for child in tree.get("children", []):
        if child["name"] == "bg":
            child["active"] = False
    return tree


def menu_entry(value, words, i):
    return node(value, size=[180, 42], comps=[image(SKY, raycast=True)], children=[
        label("Text", words, [170, 36], None, 18, GREY),
        node("Btn_top_Off", size=[180, 42], comps=[image(RIBBON)], active=False, children=[
            label("Text", words, [170, 36], None, 18, GOLD)]),
        red_point([80, 14]),
    ])


def new_welfare():
    content = node("Content", size=[180, 520], pos=[0, 270], comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 5, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}],
        children=[menu_entry(v, w, i) for i, (v, w) in enumerate(MENU)])
    content["rectTransform"]["pivot"] = [0.5, 1]
    pages = [
        template_page("Gashaponaward"),
        registration(),
        template_page("UpdateGrade"),
        page("bg1", [label("Note", "钻石基金", [600, 30], [0, 0], 18, GREY)]),
        template_page("Power"),
        page("bg2", [label("Note", "月卡", [600, 30], [0, 0], 18, GREY)]),
        wheel(),
        page("bg3", [label("Note", "周卡", [600, 30], [0, 0], 18, GREY)]),
        fortune_cat(),
        gift("NightWelfare", "夜间福利", "每晚19:00至22:00可领取一次夜间福利"),
        gift("MondayWelfare", "周一福利", "每周一可领取一次周一福利"),
    ]
    # The three recharge pages sit under holders of their own names.
    holders = []
    for p in pages:
        holders.append(p)
    panel = node("Image", size=[1140, 640], comps=[image(PANEL)], children=[
        node("Top", size=[1140, 50], pos=[0, 295], comps=[image(RIBBON)], children=[
            label("Title", "福利", [300, 40], None, 26, GOLD)]),
        button("Btn_Close", "关闭", [90, 40], [515, 295], SKY, 20),
        node("LeftMenue", size=[200, 560], pos=[-460, -25], comps=[image(STRIP)], children=[
            node("ViewPort", size=[200, 560], children=[content])]),
        node("RightContent", size=[900, 560], pos=[100, -25], children=holders),
    ])
    return stretch("NewWelfare", children=[
        stretch("WelfareRoot", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[panel]),
        stretch("WelfareMask", comps=[image([0, 0, 0, 0.01], raycast=True)], active=False),
    ])


def duihuan():
    field = node("InputName", size=[340, 50], pos=[-40, 10], comps=[
        image([0.92, 0.92, 0.95, 1], raycast=True),
        {"type": "InputField", "fields": {"characterLimit": 0,
                                          "textComponent": {"$ref": "Bg/InputName/Text", "component": "Text"},
                                          "placeholder": {"$ref": "Bg/InputName/Placeholder", "component": "Text"}}}],
        children=[label("Placeholder", "请输入兑换码", [320, 40], None, 18, [0.5, 0.5, 0.55, 1], 3),
                  label("Text", "", [320, 40], None, 18, [0.1, 0.1, 0.15, 1], 3)])
    return node("DuihuamaMSG", children=[
        node("Mask", size=[1280, 720], comps=[image([0, 0, 0, 0.6], raycast=True)]),
        node("Bg", size=[520, 300], comps=[image(PANEL)], children=[
            node("Top", size=[520, 50], pos=[0, 125], comps=[image(RIBBON)], children=[
                label("Text", "兑换码", [300, 40], None, 24, GOLD)]),
            field,
            button("Zhantie", "粘贴", [90, 50], [185, 10], SKY, 20),
            button("Confirm", "兑换", [200, 56], [0, -90], RIBBON, 22),
        ]),
    ])


write("welfare_ui", "NewWelfare", new_welfare())
write("userinfo_ui", "DuihuamaMSG", duihuan())

# --- tables ---

DAY_REWARDS = [99100, 99101, 99102, 99103]


def sign_rows():
    rows = []
    for m, days in enumerate(MONTH_DAYS, start=1):
        for d in range(1, days + 1):
            rows.append({"sign_id": m * 100 + d, "sign_month": m, "sign_day": d, "reward_id": DAY_REWARDS[d % 4],
                         "vip_reward": 0, "reward_rate": 0, "total_reward": THRESHOLDS.get(d, 0)})
    return rows


def write_table(name, rows):
    with open(os.path.join(ROOT, "json", name), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


# The calendar and the fortune cat's stages are the sample's own tables.
write_table("activity_sign.json", sign_rows())


def lucky(lid, kind, stage, limit, price, reward):
    return {"Lucky_id": lid, "Lucky_string": "", "Lucky_type": kind, "Lucky_stage": stage, "limit": limit,
            "reward_price": price, "reward_id": reward}


write_table("game_Lucky.json", [
    lucky(97001, 1, 1, 96011, 0, 99140), lucky(97002, 1, 2, 96012, 0, 99141), lucky(97003, 1, 3, 96013, 0, 99142),
    lucky(97011, 3, 1, 0, 20, 99143), lucky(97012, 3, 2, 0, 50, 99144), lucky(97013, 3, 3, 0, 100, 99145),
])


def reward_row(aid, text_id, kind, stage, limit, reward):
    return {"activity_id": aid, "activity_string": text_id, "activity_type": kind, "activity_stage": stage,
            "limit": limit, "time_type": 0, "time_start": [], "time_duration": 0, "reward_id": reward}


write_rows("activity_reward.json", "activity_id", [
    reward_row(4001, "-9960401", 4, 1, 96021, 99150), reward_row(4002, "-9960402", 4, 2, 96022, 99151),
    reward_row(4003, "-9960403", 4, 3, 96023, 99152),
    reward_row(5001, "-9960501", 5, 1, 96041, 99156), reward_row(5002, "-9960502", 5, 2, 96042, 99151),
    reward_row(6001, "", 6, 1, 96001, 0), reward_row(6002, "", 6, 2, 96002, 0), reward_row(6003, "", 6, 3, 96003, 0),
    reward_row(6004, "", 6, 4, 96004, 0),
    reward_row(7001, "", 7, 1, 0, 99120), reward_row(8001, "", 8, 1, 0, 99122),
    reward_row(9001, "-9960901", 9, 1, 96031, 99153), reward_row(9002, "-9960902", 9, 2, 96032, 99154),
    reward_row(9003, "-9960903", 9, 3, 96033, 99155),
])


def limit_row(lid, kind, value):
    return {"limit_id": lid, "limit_tips": "", "limit_type": kind, "limit_condit": [[kind, value]]}


write_rows("game_limit.json", "limit_id",
           [limit_row(96001 + i, 3, m) for i, m in enumerate((10, 30, 60, 120))] +
           [limit_row(96011 + i, 3, m) for i, m in enumerate((5, 20, 60))] +
           [limit_row(96021 + i, 4, lv) for i, lv in enumerate((5, 10, 20))] +
           [limit_row(96031 + i, 0, n) for i, n in enumerate((10, 50, 100))] +
           [limit_row(96041 + i, 5, p) for i, p in enumerate((1, 50))])


def game_reward(rid, items):
    return {"reward_id": rid, "reward_des": "", "reward_type": 2, "props_id": items, "icon_url": ""}


write_rows("game_reward.json", "reward_id", [
    game_reward(99100, [[2, 10030001, 2]]), game_reward(99101, [[2, 10010001, 1]]),
    game_reward(99102, [[2, 10030002, 1]]), game_reward(99103, [[2, 10060003, 3]]),
    game_reward(99110, [[2, 10010002, 2]]), game_reward(99111, [[2, 10030002, 3]]),
    game_reward(99112, [[2, 10060001, 1]]),
    # A nested reward: the box shows the first item of the reward it names.
    game_reward(99113, [[3, 99112, 0], [2, 10040001, 1]]),
    game_reward(99120, [[2, 10030002, 2], [3, 99121, 0], [2, 10070001, 1]]),
    game_reward(99121, [[2, 10010002, 1], [2, 10060001, 1]]),
    game_reward(99122, [[2, 10010003, 2], [2, 10030001, 5]]),
    game_reward(99130, [[2, 10030001, 1], [2, 10010001, 2], [2, 10030002, 1], [2, 10060003, 2],
                        [2, 10010002, 1], [2, 10040001, 1], [2, 10030003, 1], [2, 10060002, 3]]),
    game_reward(99140, [[2, 10020001, 1000]]), game_reward(99141, [[2, 10020001, 2000]]),
    game_reward(99142, [[2, 10020001, 3000]]), game_reward(99143, [[2, 10020001, 5000]]),
    game_reward(99144, [[2, 10020001, 12000]]), game_reward(99145, [[2, 10020001, 25000]]),
    game_reward(99150, [[2, 10030001, 5]]), game_reward(99151, [[2, 10030002, 3]]),
    game_reward(99152, [[2, 10040001, 1]]), game_reward(99153, [[2, 10030001, 3]]),
    game_reward(99154, [[2, 10010002, 2]]), game_reward(99155, [[2, 10030003, 1]]),
    # A power milestone's gift: an item, then a nested group of gold.
    game_reward(99156, [[2, 10030001, 1], [3, 99157, 1]]), game_reward(99157, [[1, 10020001, 500]]),
])

write_rows("activity_constant.json", "activity_constantID", [{
    "activity_constantID": 1, "freetime": 2, "pay_signtimes": 3, "sign_consume": [2, 50],
    "lucky_crit": [[2, 150], [3, 50]], "levelup_keywords": ["-9960410", "-9960411"],
    "powerup_keywords": ["超能力", "-9960511"], "gashapon_keywords": ["-9960910", "-9960911"],
    "online_reward_id": 99130, "online_reward_rules": [["-9960601", "-9960602", "-9960603"]],
    "online_reward_rules2": "-9960604", "online_reward_desc": "-9960605", "monday_reward_desc": "-9960701",
    "evening_reward_desc": "-9960801"}])

# The day cells load an item's picture by its id.
ICONS = os.path.join(ROOT, "prop_icon")
for item, icon in ((10030001, "ball_common"), (10030002, "ball_super"), (10030003, "ball_ultimate"),
                   (10010001, "icon_potion_pet"), (10010002, "icon_potion_pet_2"), (10010003, "icon_potion_pet_3"),
                   (10060001, "book_skill"), (10060002, "frag_pet"), (10060003, "map_piece"),
                   (10040001, "box_chest"), (10070001, "icon_security_pass")):
    with open(os.path.join(ICONS, icon + ".png"), "rb") as src, open(os.path.join(ICONS, "%d.png" % item), "wb") as dst:
        dst.write(src.read())

add_texts([
    ("-1004323", ("扭蛋奖励", "扭蛋獎勵", "Gacha Rewards")),
    ("-1004324", ("每日签到", "每日簽到", "Daily Sign-in")),
    ("-1004325", ("升级奖励", "升級獎勵", "Level Rewards")),
    ("-1004326", ("钻石基金", "鑽石基金", "Diamond Fund")),
    ("-1004327", ("超能力奖励", "超能力獎勵", "Power Rewards")),
    ("-1004328", ("月卡", "月卡", "Month Card")),
    ("-1004329", ("在线奖励", "在線獎勵", "Online Wheel")),
    ("-1004330", ("周卡", "週卡", "Week Card")),
    ("-1004331", ("招财猫", "招財貓", "Fortune Cat")),
    ("-1004332", ("夜间福利", "夜間福利", "Evening Gift")),
    ("-1004333", ("周一福利", "週一福利", "Monday Gift")),
    ("-300092", ("金币", "金幣", "gold")),
    ("-300093", ("钻石", "鑽石", "diamonds")),
    ("-300195", ("请输入兑换码", "請輸入兌換碼", "Please enter a gift code")),
    ("-300196", ("补签", "補簽", "Make-up sign-in")),
    ("-300197", ("本次补签免费，确定补签吗？", "本次補簽免費，確定補簽嗎？", "This make-up sign-in is free. Sign in?")),
    ("-300198", ("确定花费{0}{1}补签吗？", "確定花費{0}{1}補簽嗎？", "Spend {0} {1} to sign in late?")),
    ("-300199", ("补签次数已用完", "補簽次數已用完", "No make-up sign-ins left")),
    ("-300200", ("未开服", "未開服", "Before opening")),
    ("-300201", ("未到日期", "未到日期", "Not yet")),
    ("-300202", ("已过期", "已過期", "Expired")),
    ("-300203", ("下月签到", "下月簽到", "Next month")),
    ("-300204", ("累计{0}天", "累計{0}天", "{0} days")),
    ("-300205", ("没有更多日期了", "沒有更多日期了", "No more days")),
    ("-300206", ("本月已签到{0}天", "本月已簽到{0}天", "Signed {0} days this month")),
    ("-300207", ("剩余补签次数：{0}", "剩餘補簽次數：{0}", "Make-up sign-ins left: {0}")),
    ("-300208", ("累计签到{0}天", "累計簽到{0}天", "{0} days signed")),
    ("-300209", ("今日次数已用完，明日再来", "今日次數已用完，明日再來", "None left today, come back tomorrow")),
    ("-300210", ("在线时间未到", "在線時間未到", "Stay online a little longer")),
    ("-300211", ("免费招财", "免費招財", "Free draw")),
    ("-300212", ("获得{0}金币（{1}倍）", "獲得{0}金幣（{1}倍）", "Won {0} gold (x{1})")),
    ("-300213", ("不在领取时间内", "不在領取時間內", "Not the time to claim")),
    ("-300214", ("奖励未配置", "獎勵未配置", "No gift set")),
    ("-300215", ("今日在线：{0}分钟", "今日在線：{0}分鐘", "Online today: {0} min")),
    ("-300216", ("可抽奖次数：{0}", "可抽獎次數：{0}", "Draws: {0}")),
    ("-300217", ("等级不足，无法领取", "等級不足，無法領取", "Level too low to claim")),
    ("-300218", ("超能力不足，无法领取", "超能力不足，無法領取", "Power too low to claim")),
    ("30005", ("扭蛋次数不足，无法领取", "扭蛋次數不足，無法領取", "Not enough gacha draws to claim")),
    ("-300219", ("奖励条件缺失", "獎勵條件缺失", "Reward condition missing")),
    ("-300349", ("金币不足", "金幣不足", "Not enough gold")),
    ("-300603", ("兑换成功，奖励已发送至邮箱", "兌換成功，獎勵已發送至郵箱", "Redeemed: the gift is in your mail")),
    ("-300604", ("兑换码无效", "兌換碼無效", "Invalid gift code")),
    ("-300605", ("兑换码已被使用", "兌換碼已被使用", "Gift code already used")),
    ("-300606", ("兑换码已过期", "兌換碼已過期", "Gift code expired")),
    ("-300607", ("已领取过同类兑换码", "已領取過同類兌換碼", "A code of this kind was already redeemed")),
    ("-300608", ("网络连接失败", "網絡連接失敗", "Connection failed")),
    ("-9960401", ("达到5级", "達到5級", "Reach level 5")),
    ("-9960402", ("达到10级", "達到10級", "Reach level 10")),
    ("-9960403", ("达到20级", "達到20級", "Reach level 20")),
    ("-9960410", ("等级", "等級", "level")),
    ("-9960411", ("升级奖励", "升級獎勵", "Level rewards")),
    ("-9960501", ("超能力达到1万", "超能力達到1萬", "Reach 10,000 power")),
    ("-9960502", ("超能力达到50万", "超能力達到50萬", "Reach 500,000 power")),
    ("-9960511", ("超能力奖励", "超能力獎勵", "Power rewards")),
    ("-9960601", ("在线时间达到阶段即可抽奖", "在線時間達到階段即可抽獎", "Each online stage gives one draw")),
    ("-9960602", ("每日0点重置", "每日0點重置", "Resets daily")),
    ("-9960603", ("奖励直接放入背包", "獎勵直接放入背包", "Prizes go to the bag")),
    ("-9960604", ("在线10、30、60、120分钟各可抽奖一次，奖励放入背包。",
                  "在線10、30、60、120分鐘各可抽獎一次，獎勵放入背包。",
                  "One draw at 10, 30, 60 and 120 minutes online; prizes go to the bag.")),
    ("-9960605", ("在线越久，抽奖越多", "在線越久，抽獎越多", "The longer online, the more draws")),
    ("-9960701", ("每周一可领取", "每週一可領取", "Claim on Mondays")),
    ("-9960801", ("每晚19:00至22:00可领取", "每晚19:00至22:00可領取", "Claim from 19:00 to 22:00")),
    ("-9960901", ("扭蛋10次", "扭蛋10次", "10 gacha draws")),
    ("-9960902", ("扭蛋50次", "扭蛋50次", "50 gacha draws")),
    ("-9960903", ("扭蛋100次", "扭蛋100次", "100 gacha draws")),
    ("-9960910", ("扭蛋", "扭蛋", "gacha")),
    ("-9960911", ("扭蛋奖励", "扭蛋獎勵", "Gacha rewards")),
])
