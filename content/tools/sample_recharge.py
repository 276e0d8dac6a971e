#!/usr/bin/env python3
"""Writes the sample content of the recharge centre and the medal windows:

- "recharge_ui"/"recharge": the centre ("bg" with "top/close", the page
  headings "top/bg1/icon0" .. "icon4", the menu "right/menu" of seven
  buttons (btn_recharge, btn_total_recharge, btn_happy_moon_card,
  btn_happy_weekly_card, btn_diamond_investment, btn_happy_turntable,
  btn_day_buy) each with its faces "yes" and "no" (both with "RedPoint"),
  the diamonds "right/gem/text" and the page area "center");
- its pages "recharge_cz" (the goods list "bg/scroll/list" with the cell
  "item": "icon", "icon_tj", "gold", "icon_sc", "btn_task_red", "info",
  "btn/text"), "recharge_yk" and "recharge_zk" (price "bg/top/num", days
  "bg/top/info3", buy "bg/top/btn/btn0", the purchase and daily rewards
  "bg/center/bg0|bg1" with "num" and "info1" (the week page: the reward list
  "bg/center/bg0/scroll/list/item"), claim and claimed
  "bg/center/btn/btn0|btn1"), "recharge_tz" (the headings "bg/top/bg" and
  "bg/top/bg (1)" with their "china" and "english" faces, buy
  "bg/top/btn/btn0|btn1", the task list "bg/center/scroll/list/item" with
  "name", "scroll/list/item", "btn/btn0|btn1|btn2") and "recharge_xg" (the
  gift buttons "bg/btn/btn0|btn1", the pack list "bg/scroll/list/item" with
  "name", "icon", "icon1", "scroll0/list/item", "scroll1/list/item", "num0"
  and "num1" with their "icon", "btn/btn0|btn1");
- the card windows "recharge_newyk" and "recharge_newzk" ("center/btn/btn0"
  .. "btn3", "center/top/countimg|counttime", the week window's reward list
  "center/center/scroll/list/item");
- "task_ui"/"BuyMedal" ("bg/top/exitBtn", the blocks
  "bg/mid/bronzeTran|silverTran|GoldTran" with their buttons "bronzeBtn",
  "silverBtn", "GoldBtn" ("Text" the price), "Text (1)" the amount and
  "Text (3)/Text (4)" the multiple) and "bag_ui"/"BuyTip"
  ("showTip/top/exitBtn", "showTip/downBtns/EnterBtn|Text");
- the art: the bundle "recharge" (cell backs and the offers' icons), the
  centre's marks in the language bundle and the diamond's item icon;
- table rows: recharge rows of types 1, 3, 4, 5, 10 and 12 in yuan (the
  sample channel's currency) and in dollars, the medal rows of types 7 to
  9, the recharge constants, the fund tasks of classes 18 and 20 with their
  conditions, and the texts the windows read.
"""
import os

from plug_nodes import BUTTON, OUTLINE, ROOT, add_texts, image, node, stretch, text, write, write_png, write_rows
from sample_road_art import circle, draw, ellipse, minus, rect, ring, vertical

PANEL = [0.10, 0.12, 0.18, 0.97]
PAGE = [0.14, 0.17, 0.25, 1]
CELL = [0.20, 0.24, 0.34, 1]
GOLD = [0.98, 0.82, 0.35, 1]
BLUE = [0.16, 0.36, 0.62, 1]
GREEN = [0.22, 0.56, 0.36, 1]
RED = [0.85, 0.15, 0.15, 1]
GREY = [0.38, 0.38, 0.42, 1]
WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.6]


def label(name, size, pos, words, font=20, color=WHITE, align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)])


def button(name, size, pos, words, color=BLUE, font=20, extra=(), active=None):
    return node(name, size=size, pos=pos, active=active, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)] + list(extra))


def red_point(x, y):
    return node("RedPoint", size=[16, 16], pos=[x, y], comps=[image(RED)], active=False)


def reward_cell(side=56):
    return node("item", size=[side, side], comps=[image([0.06, 0.07, 0.10, 0.9])], children=[
        node("icon", size=[side - 8, side - 8], comps=[image(WHITE)]),
        label("num", [side, 20], [0, -side / 2 + 10], "", 14, WHITE),
    ])


def cell_list(name, size, pos, cell):
    return node(name, size=size, pos=pos, children=[
        node("list", size=size, comps=[
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": 3,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": 2}}], children=[cell])])


def grid(size, cell, columns, item, spacing=(14, 14)):
    return node("scroll", size=size, comps=[{"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}},
                                            {"type": "RectMask2D"}], children=[
        node("list", size=size, comps=[{"type": "GridLayoutGroup", "fields": {
            "cellSize": cell, "spacing": list(spacing), "constraint": 1, "constraintCount": columns,
            "childAlignment": 1}}], children=[item])])


def vlist(size, pos, row, spacing=8):
    n = node("scroll", size=size, pos=pos, comps=[{"type": "ScrollRect", "fields": {"horizontal": False,
                                                                                    "vertical": True}},
                                                 {"type": "RectMask2D"}], children=[
        node("list", size=size, comps=[{"type": "VerticalLayoutGroup", "fields": {
            "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[row])])
    return n


# --- The centre ---

MENU = [("btn_recharge", "充值"), ("btn_total_recharge", "累计充值"), ("btn_happy_moon_card", "月卡"),
        ("btn_happy_weekly_card", "周卡"), ("btn_diamond_investment", "钻石基金"),
        ("btn_happy_turntable", "幸运转盘"), ("btn_day_buy", "每日限购")]
HEADINGS = [("icon0", "钻石充值"), ("icon1", "钻石基金"), ("icon2", "月卡"), ("icon3", "周卡"), ("icon4", "每日限购")]


def menu_button(name, words, y):
    faces = [node("no", size=[170, 54], comps=[image(GREY)], children=[
        label("Text", [160, 50], None, words, 20, WHITE), red_point(76, 20)]),
        node("yes", size=[170, 54], comps=[image(BLUE)], active=False, children=[
            label("Text", [160, 50], None, words, 20, GOLD), red_point(76, 20)])]
    return node(name, size=[170, 54], pos=[0, y], comps=[image([0, 0, 0, 0.01], raycast=True), BUTTON],
                children=faces)


def centre():
    menu = node("menu", size=[170, 420], pos=[0, -40],
                children=[menu_button(n, w, 180 - 62 * i) for i, (n, w) in enumerate(MENU)])
    gem = node("gem", size=[170, 40], pos=[0, 230], comps=[image([0.06, 0.07, 0.10, 0.9])], children=[
        node("icon", size=[30, 30], pos=[-62, 0], comps=[image([0.35, 0.75, 1, 1])]),
        label("text", [120, 36], [16, 0], "0", 20, GOLD)])
    top = node("top", size=[1160, 70], pos=[0, 285], children=[
        node("bg1", size=[400, 60], pos=[-300, 0], children=[
            label(n, [400, 56], None, w, 30, GOLD, 3) for n, w in HEADINGS]),
        button("close", [56, 56], [545, 0], "X", RED, 26)])
    for heading in top["children"][0]["children"]:
        heading["active"] = False
    bg = node("bg", size=[1160, 640], comps=[image(PANEL, raycast=True)], children=[
        top,
        node("right", size=[190, 560], pos=[470, -30], comps=[image([0.07, 0.08, 0.12, 1])], children=[gem, menu]),
        node("center", size=[930, 560], pos=[-105, -30]),
    ])
    return stretch("recharge", comps=[image(DIM, raycast=True)], children=[bg])


def page(name, children):
    return node(name, size=[930, 560], children=[node("bg", size=[930, 560], comps=[image(PAGE)], children=children)])


def goods_cell():
    # Outlined: the price stays readable on the card goods' coloured cells.
    price = label("gold", [190, 30], [0, -30], "", 20, GOLD)
    price["components"].append(OUTLINE)
    return node("item", size=[200, 250], comps=[image(CELL, raycast=True)], children=[
        node("icon", size=[110, 110], pos=[0, 40], comps=[image(WHITE)]),
        price,
        label("info", [190, 40], [0, -62], "", 14, [0.8, 0.9, 1, 1]),
        node("btn", size=[170, 40], pos=[0, -102], comps=[image(GREEN)], children=[
            label("text", [160, 36], None, "", 18, WHITE)]),
        node("icon_tj", size=[64, 30], pos=[-66, 104], comps=[image(RED)], children=[
            label("Text", [60, 28], None, "推荐", 16, WHITE)]),
        node("icon_sc", size=[90, 30], pos=[52, 104], comps=[image([0.95, 0.55, 0.1, 1])], children=[
            label("Text", [86, 28], None, "首充双倍", 15, WHITE)]),
        node("btn_task_red", size=[18, 18], pos=[88, 112], comps=[image(RED)]),
    ])


def goods_page():
    scroll = grid([900, 530], [200, 250], 4, goods_cell())
    return page("recharge_cz", [scroll])


def reward_block(name, pos, title):
    return node(name, size=[300, 150], pos=pos, comps=[image(CELL)], children=[
        label("title", [280, 30], [0, 50], title, 20, GOLD),
        node("info1", size=[64, 64], pos=[-40, -10], comps=[image(WHITE)]),
        label("num", [100, 40], [50, -10], "", 26, WHITE)])


def card_page(name, title, week):
    center = [reward_block("bg1", [170, 40], "每日领取")]
    if week:
        center.insert(0, node("bg0", size=[420, 150], pos=[-180, 40], comps=[image(CELL)], children=[
            label("title", [400, 30], [0, 50], "每日领取奖励", 20, GOLD),
            cell_list("scroll", [400, 80], [0, -20], reward_cell())]))
        center.pop()
    else:
        center.insert(0, reward_block("bg0", [-170, 40], "购买立得"))
    center.append(node("btn", size=[300, 60], pos=[0, -120], children=[
        button("btn0", [200, 56], None, "领取", GREEN, 22, [red_point(92, 22)]),
        button("btn1", [200, 56], None, "已领取", GREY, 22)]))
    return page(name, [
        node("top", size=[900, 150], pos=[0, 190], comps=[image(CELL)], children=[
            label("title", [500, 50], [-180, 40], title, 34, GOLD, 3),
            label("num", [500, 36], [-180, -10], "", 22, WHITE, 3),
            label("info3", [500, 36], [-180, -50], "", 20, [0.8, 0.9, 1, 1], 3),
            node("btn", size=[200, 60], pos=[300, -10], children=[button("btn0", [200, 60], None, "购买", BLUE, 24)]),
        ]),
        node("center", size=[900, 360], pos=[0, -80], children=center),
    ])


def fund_heading(name, words, texts, active):
    faces = []
    for face in ("china", "english"):
        faces.append(node(face, size=[900, 120], active=(face == "china"), children=[
            label("Title", [600, 44], [-130, 30], words, 30, GOLD, 3)] +
            [label(n, [120, 36], [x, -26], "", 22, WHITE) for n, x in texts]))
    return node(name, size=[900, 120], active=active, comps=[image(CELL)], children=faces)


def fund_cell():
    return node("item", size=[880, 96], comps=[image(CELL)], children=[
        label("name", [360, 40], [-250, 0], "", 20, WHITE, 3),
        cell_list("scroll", [300, 64], [110, 0], reward_cell(56)),
        node("btn", size=[150, 52], pos=[360, 0], children=[
            button("btn0", [150, 52], None, "未达成", GREY, 20),
            button("btn1", [150, 52], None, "领取", GREEN, 20, [red_point(68, 20)]),
            node("btn2", size=[150, 52], comps=[image([0.3, 0.3, 0.3, 1])], children=[
                label("Text", [140, 48], None, "已领取", 20, GREY)])])])


def fund_page():
    return page("recharge_tz", [
        node("top", size=[900, 130], pos=[0, 205], children=[
            fund_heading("bg", "钻石基金 返利1000%", [("Text (3)", -150), ("Text (4)", -40), ("Text (5)", 80)], True),
            fund_heading("bg (1)", "钻石基金二档", [("Text", -150), ("Text (2)", -40), ("Text (1)", 80)], False),
            node("btn", size=[180, 56], pos=[330, -20], children=[
                button("btn0", [180, 56], None, "激活基金", BLUE, 22),
                button("btn1", [180, 56], None, "已激活", GREY, 22, active=False)])]),
        node("center", size=[900, 400], pos=[0, -65], children=[vlist([900, 400], None, fund_cell())]),
    ])


def gift_cell():
    return node("item", size=[900, 150], comps=[image(CELL)], children=[
        label("name", [200, 36], [-330, 45], "", 22, GOLD, 3),
        node("icon", size=[90, 26], pos=[-380, 5], comps=[image([0.95, 0.55, 0.1, 1])], children=[
            label("Text", [86, 24], None, "超值", 16, WHITE)]),
        node("icon1", size=[90, 26], pos=[-280, 5], comps=[image(RED)], children=[
            label("Text", [86, 24], None, "限购一次", 16, WHITE)]),
        cell_list("scroll0", [232, 64], [-110, 20], reward_cell(56)),
        cell_list("scroll1", [300, 64], [170, 20], reward_cell(56)),
        label("num0", [180, 30], [-330, -50], "", 18, WHITE, 3),
        node("num0/icon", size=[1, 1]),
        label("num1", [180, 30], [-120, -50], "", 18, WHITE, 3),
        node("btn", size=[150, 52], pos=[370, 0], children=[
            button("btn0", [150, 52], None, "购买", BLUE, 20),
            button("btn1", [150, 52], None, "已购买", GREY, 20, active=False)])])


def fix_icons(cell):
    # "num0" and "num1" carry their item icon as a child.
    kids = [k for k in cell["children"] if k["name"] != "num0/icon"]
    for k in kids:
        if k["name"] in ("num0", "num1"):
            k["children"] = [node("icon", size=[30, 30], pos=[-110, 0], comps=[image(WHITE)])]
    cell["children"] = kids
    return cell


def gift_page():
    return page("recharge_xg", [
        node("btn", size=[300, 60], pos=[300, 230], children=[
            button("btn0", [240, 56], None, "领取每日礼包", GREEN, 20),
            button("btn1", [240, 56], None, "今日已领取", GREY, 20, active=False)]),
        label("title", [500, 50], [-200, 230], "每日限购礼包", 30, GOLD, 3),
        vlist([900, 440], [0, -40], fix_icons(gift_cell())),
    ])


def card_window(name, title, week):
    children = [
        node("top", size=[600, 120], pos=[0, 150], children=[
            label("title", [560, 50], [0, 20], title, 34, GOLD),
            node("countimg", size=[120, 34], pos=[-80, -34], comps=[image(BLUE)], children=[
                label("Text", [116, 30], None, "剩余天数", 18, WHITE)]),
            label("counttime", [160, 34], [70, -34], "", 22, GOLD)]),
        node("btn", size=[560, 70], pos=[0, -170], children=[
            button("btn0", [170, 56], [-100, 0], "领取", GREEN, 22),
            button("btn1", [170, 56], [-100, 0], "已领取", GREY, 22),
            button("btn2", [170, 56], [100, 0], "续费", BLUE, 22),
            button("btn3", [220, 56], [0, 0], "购买", BLUE, 22)])]
    if week:
        children.append(node("center", size=[560, 120], pos=[0, 10], children=[
            cell_list("scroll", [540, 80], None, reward_cell(64))]))
    else:
        children.append(label("info", [560, 100], [0, 10], "购买立得680钻石，每日再领100钻石", 22, WHITE))
    centre_panel = node("center", size=[640, 460], comps=[image(PANEL, raycast=True)], children=children)
    return stretch(name, comps=[image(DIM, raycast=True)], children=[centre_panel])


# --- The medals ---

def medal_block(name, btn, title, x, color):
    return node(name, size=[260, 330], pos=[x, 0], comps=[image(CELL)], children=[
        label("Title", [240, 40], [0, 130], title, 26, GOLD),
        node("icon", size=[100, 100], pos=[0, 50], comps=[image(color)]),
        label("Text (1)", [240, 30], [0, -20], "", 22, WHITE),
        node("Text (3)", size=[240, 30], pos=[0, -60], children=[label("Text (4)", [240, 30], None, "", 18, WHITE)]),
        button(btn, [180, 52], [0, -120], "", BLUE, 22)])


def buy_medal():
    bg = node("bg", size=[920, 520], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[920, 70], pos=[0, 225], children=[
            label("Title", [400, 50], None, "购买治安勋章", 30, GOLD),
            button("exitBtn", [56, 56], [420, 0], "X", RED, 26)]),
        node("mid", size=[900, 340], pos=[0, -30], children=[
            medal_block("bronzeTran", "bronzeBtn", "铜勋章", -290, [0.72, 0.45, 0.2, 1]),
            medal_block("silverTran", "silverBtn", "银勋章", 0, [0.75, 0.78, 0.85, 1]),
            medal_block("GoldTran", "GoldBtn", "金勋章", 290, GOLD)])])
    return stretch("BuyMedal", comps=[image(DIM, raycast=True)], children=[bg])


def buy_tip():
    tip = node("showTip", size=[600, 320], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[600, 60], pos=[0, 130], children=[
            label("Title", [300, 50], None, "提示", 28, GOLD),
            button("exitBtn", [50, 50], [270, 0], "X", RED, 24)]),
        node("downBtns", size=[560, 220], pos=[0, -40], children=[
            label("Text", [540, 120], [0, 40], "", 20, WHITE),
            button("EnterBtn", [200, 56], [0, -70], "确定", GREEN, 22)])])
    return stretch("BuyTip", comps=[image(DIM, raycast=True)], children=[tip])


# --- Art ---

def solid(color, round_=False):
    r, g, b = [int(c * 255) for c in color[:3]]

    def pixel(x, y):
        if round_ and (x - 31.5) ** 2 + (y - 31.5) ** 2 > 31 ** 2:
            return (0, 0, 0, 0)
        return (r, g, b, 255)
    return pixel


def gem(x, y):
    # A diamond: a rhombus with a lighter upper half.
    dx, dy = abs(x - 31.5), abs(y - 31.5)
    if dx / 30 + dy / 30 > 1:
        return (0, 0, 0, 0)
    return (140, 215, 255, 255) if y < 32 else (60, 150, 235, 255)


def gold_coin():
    # A gold coin: a darker rim round a shining face, a raised inner ring
    # and the square hole of a cash coin, with a glint.
    hole = rect(26, 26, 38, 38)
    layers = [(circle(32, 32, 30), (190, 130, 20, 255)),
              (circle(32, 32, 26), vertical((255, 225, 110, 255), (240, 175, 40, 255), 64)),
              (ring(32, 32, 20, 18), (215, 150, 30, 255)),
              (rect(23, 23, 41, 41, 2), (200, 140, 25, 255)),
              (ellipse(20, 16, 6, 3), (255, 250, 220, 220))]
    draw("prop_icon", "prop_1", 64, 64, [(minus(shape, hole), colour) for shape, colour in layers])


def write_art():
    art = os.path.join(ROOT, "recharge")
    for name, color in (("chongzhi_zidi", [0.42, 0.25, 0.62]), ("chongzhi_huangdi", [0.62, 0.48, 0.16]),
                        ("chongzhi_landiban", [0.17, 0.30, 0.52])):
        write_png(os.path.join(art, name + ".png"), 32, 32, solid(color))
    for i in range(1, 7):
        write_png(os.path.join(art, "icon_zuanshi_%d.png" % i), 64, 64, gem)
    lang = os.path.join(ROOT, "localization_chinesesimplified")
    for name, color in (("chongzhi_tuijian", [0.85, 0.15, 0.15]), ("chongzhi_shouchong", [0.95, 0.55, 0.1]),
                        ("btn_task_red", [0.9, 0.12, 0.12]), ("zhouka", [0.55, 0.35, 0.85]),
                        ("yueka", [0.95, 0.75, 0.25]), ("cz_xg_info0", [0.85, 0.15, 0.15]),
                        ("cz_xg_info1", [0.95, 0.55, 0.1]), ("cz_xg_buy", [0.16, 0.36, 0.62])):
        write_png(os.path.join(lang, name + ".png"), 64, 64, solid(color, name in ("btn_task_red",)))
    write_png(os.path.join(ROOT, "prop_icon", "prop_2.png"), 64, 64, gem)
    gold_coin()


# --- Rows ---

def recharge(rid, name, kind, currency, price, consume=0, reward=0, recommend=0, gift=(), icon="", shows=None):
    row = {"recharge_id": rid, "Name": name, "recharge_type": kind, "currency_type": currency,
           "spend": [float(consume), float(price)], "reward_id": reward, "double_reward": 0, "Recommend": recommend,
           "gift": list(gift), "icon": icon, "Nshow": 0, "show_1": [], "show_2": [], "show_3": []}
    if shows:
        row["show_1"], row["show_2"], row["show_3"] = shows
    return row


DIAMOND = 2
BALL, SUPER, ULTIMATE = 10030001, 10030002, 10030003

GOODS_YUAN = [(9111, "60钻石", 6, 1, 0), (9112, "300钻石", 30, 2, 1), (9113, "680钻石", 68, 3, 0),
              (9114, "1280钻石", 128, 4, 1), (9115, "3280钻石", 328, 5, 0), (9116, "6480钻石", 648, 6, 0)]


def rows():
    out = [recharge(9101, "-9520101", 4, 1, 30, reward=9603, icon=""),
           recharge(9102, "-9520102", 3, 1, 68, reward=9602, icon="")]
    for rid, name, price, icon, rec in GOODS_YUAN:
        out.append(recharge(rid, name, 1, 1, price, recommend=rec, gift=[0, DIAMOND, price], icon="icon_zuanshi_%d" % icon))
    out += [recharge(9121, "-9520121", 5, 1, 98), recharge(9122, "-9520122", 12, 1, 198)]
    gifts = [(9131, "-9520131", 6, [[2, BALL, 5], [2, SUPER, 2]], [[2, DIAMOND, 60], [2, BALL, 3], [2, SUPER, 1],
                                                                   [2, ULTIMATE, 1]], [0, DIAMOND, 120]),
             (9132, "-9520132", 12, [[2, SUPER, 4], [2, ULTIMATE, 1], [2, BALL, 10]], [[2, DIAMOND, 120]],
              [0, DIAMOND, 240]),
             (9133, "-9520133", 30, [[2, ULTIMATE, 3]], [[2, DIAMOND, 300], [2, SUPER, 5]], [0, DIAMOND, 600])]
    for rid, name, price, s1, s2, s3 in gifts:
        out.append(recharge(rid, name, 10, 1, price, gift=[0, DIAMOND, price * 10], shows=(s1, s2, s3)))
    out += [recharge(9141, "-9520141", 9, 1, 6), recharge(9142, "-9520142", 8, 1, 18), recharge(9143, "-9520143", 7, 1, 30)]
    # The dollar channel's rows.
    out += [recharge(9201, "-9520101", 4, 2, 4.99, reward=9603), recharge(9202, "-9520102", 3, 2, 9.99, reward=9602),
            recharge(9211, "60钻石", 1, 2, 0.99, gift=[0, DIAMOND, 6], icon="icon_zuanshi_1"),
            recharge(9212, "680钻石", 1, 2, 6, gift=[0, DIAMOND, 68], icon="icon_zuanshi_3"),
            recharge(9213, "700钻石", 1, 2, 6.5, gift=[0, DIAMOND, 70], icon="icon_zuanshi_3"),
            recharge(9221, "-9520121", 5, 2, 14.99), recharge(9222, "-9520122", 12, 2, 29.99),
            recharge(9231, "-9520131", 10, 2, 0.99, gift=[0, DIAMOND, 60], shows=([[2, BALL, 5]], [[2, DIAMOND, 60]],
                                                                                   [0, DIAMOND, 120])),
            recharge(9241, "-9520141", 9, 2, 0.99), recharge(9242, "-9520142", 8, 2, 2.99),
            recharge(9243, "-9520143", 7, 2, 4.99)]
    return out


def fund_task(tid, cls, limit, reward, name):
    return {"id": tid, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "",
            "type": 10, "taskClass": cls, "taskClass1": 0, "activeConds": 0, "acceptType": 0, "acceptNpcId": 0,
            "activeTrigger": 0, "acceptConds": 0, "completeValue": [limit], "submitNpcId": 0, "task_reward": reward,
            "role_exp": 0, "pet_exp": 0, "receive_talk": 0, "refer_talk": 0, "achievement_point": 0,
            "automatic_submission": 0, "name": name, "difficulty": "", "desc": ""}


def fund_limit(lid, tips, level):
    return {"limit_id": lid, "limit_tips": [tips], "limit_condit": [[49, 0], [4, level]], "speak_in": [],
            "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0, "weather_Continued_time": 0,
            "weather_map_id": 0, "guide_speak": []}


FUND = [(9851, 18, 1, 9651), (9852, 18, 10, 9652), (9853, 18, 20, 9653), (9854, 18, 40, 9654),
        (9861, 20, 1, 9661), (9862, 20, 30, 9662), (9863, 20, 50, 9663)]


def reward_group(rid, props):
    return {"reward_id": rid, "reward_des": "", "reward_type": 2, "props_id": props, "icon_url": ""}


if __name__ == "__main__":
    write("recharge_ui", "recharge", centre())
    write("recharge_ui", "recharge_cz", goods_page())
    write("recharge_ui", "recharge_yk", card_page("recharge_yk", "豪华月卡", False))
    write("recharge_ui", "recharge_zk", card_page("recharge_zk", "超值周卡", True))
    write("recharge_ui", "recharge_tz", fund_page())
    write("recharge_ui", "recharge_xg", gift_page())
    write("recharge_ui", "recharge_newyk", card_window("recharge_newyk", "豪华月卡", False))
    write("recharge_ui", "recharge_newzk", card_window("recharge_newzk", "超值周卡", True))
    write("task_ui", "BuyMedal", buy_medal())
    write("bag_ui", "BuyTip", buy_tip())
    write_art()
    write_rows("game_recharge.json", "recharge_id", rows())
    write_rows("game_recharge_constant.json", "constant_id", [
        {"constant_id": 1000, "day": 30, "reward_id": 9601, "first_reward_id": [98101, 98102, 98103, 98104],
         "first_recharge_des": "", "refreshtime": [5, 0], "week_day": 7, "week_reward_id": 9604,
         "daily_reward_id": 9601},
        {"constant_id": 1001, "day": 2, "reward_id": 3, "first_reward_id": [4, 5], "first_recharge_des": "first_recharge_des_1",
         "refreshtime": [1, 2], "week_day": 2, "week_reward_id": 3, "daily_reward_id": 4}])
    write_rows("game_reward.json", "reward_id", [
        reward_group(9601, [[2, DIAMOND, 100]]), reward_group(9602, [[2, DIAMOND, 680]]),
        reward_group(9603, [[2, DIAMOND, 300]]),
        reward_group(9604, [[2, BALL, 5], [2, SUPER, 2], [2, DIAMOND, 30]]),
        reward_group(9651, [[2, DIAMOND, 200]]), reward_group(9652, [[2, DIAMOND, 300], [2, BALL, 5]]),
        reward_group(9653, [[2, DIAMOND, 400]]), reward_group(9654, [[2, DIAMOND, 600], [2, ULTIMATE, 1]]),
        reward_group(9661, [[2, DIAMOND, 500]]), reward_group(9662, [[2, DIAMOND, 800]]),
        reward_group(9663, [[2, DIAMOND, 1200], [2, ULTIMATE, 2]])])
    write_rows("task.json", "id", [fund_task(t, c, t, r, "-95%d" % t) for t, c, _, r in FUND])
    write_rows("task_limit.json", "limit_id", [fund_limit(t, "-96%d" % t, level) for t, _, level, _ in FUND])
    texts = [
        ("-300326", ("订单正在创建中，请稍候", "訂單正在建立中，請稍候", "The order is being created, please wait")),
        ("-300327", ("创建订单失败：{0}", "建立訂單失敗：{0}", "The order failed: {0}")),
        ("-1000068", ("{0}{1}", "{0}{1}", "{0}{1}")),
        ("-1000069", ("立得{0}", "立得{0}", "Get {0} now")),
        ("-1000070", ("价值{0}", "價值{0}", "Worth {0}")),
        ("-1000071", ("额外赠送{0}{1}", "額外贈送{0}{1}", "Bonus: {0} {1}")),
        ("-1000072", ("剩余{0}天", "剩餘{0}天", "{0} days left")),
        ("-1004908", ("{0}天", "{0}天", "{0} days")),
        ("-300445", ("尚未购买此卡", "尚未購買此卡", "You have not bought this card")),
        ("-300446", ("今日奖励已领取", "今日獎勵已領取", "Today's reward is already taken")),
        ("-100377", ("基金已激活", "基金已激活", "The fund is already active")),
        ("-100368", ("领取", "領取", "Claim")),
        ("-100691", ("当前持有{0}枚勋章，购买可获得{1}枚铜勋章", "當前持有{0}枚勳章，購買可獲得{1}枚銅勳章",
                     "You hold {0} medals; buying gives {1} bronze medals")),
        ("-100692", ("您持有{0}枚铜勋章，购买新勋章后将折算为{1}钻石", "您持有{0}枚銅勳章，購買新勳章後將折算為{1}鑽石",
                     "Your {0} bronze medals turn into {1} diamonds")),
        ("-100693", ("您持有{0}枚银勋章，购买可再获得{1}枚", "您持有{0}枚銀勳章，購買可再獲得{1}枚",
                     "You hold {0} silver medals; buying gives {1} more")),
        ("-100694", ("您持有{0}枚银勋章，购买新勋章后将折算为{1}钻石", "您持有{0}枚銀勳章，購買新勳章後將折算為{1}鑽石",
                     "Your {0} silver medals turn into {1} diamonds")),
        ("-100695", ("您持有{0}枚金勋章，购买可再获得{1}枚", "您持有{0}枚金勳章，購買可再獲得{1}枚",
                     "You hold {0} gold medals; buying gives {1} more")),
        ("-100696", ("您持有{0}枚金勋章，购买新勋章后将折算为{1}钻石", "您持有{0}枚金勳章，購買新勳章後將折算為{1}鑽石",
                     "Your {0} gold medals turn into {1} diamonds")),
        ("-100712", ("奖励{0}倍", "獎勵{0}倍", "{0}x rewards")),
        ("-400318", ("元", "元", "yuan")),
        ("-9520101", ("超值周卡", "超值周卡", "Week card")),
        ("-9520102", ("豪华月卡", "豪華月卡", "Month card")),
        ("-9520121", ("钻石基金", "鑽石基金", "Diamond fund")),
        ("-9520122", ("钻石基金二档", "鑽石基金二檔", "Diamond fund II")),
        ("-9520131", ("每日特惠礼包", "每日特惠禮包", "Daily deal")),
        ("-9520132", ("每日精选礼包", "每日精選禮包", "Daily pick")),
        ("-9520133", ("每日豪华礼包", "每日豪華禮包", "Daily deluxe")),
        ("-9520141", ("铜勋章", "銅勳章", "Bronze medal")),
        ("-9520142", ("银勋章", "銀勳章", "Silver medal")),
        ("-9520143", ("金勋章", "金勳章", "Gold medal")),
    ]
    for t, _, level, _ in FUND:
        texts.append(("-95%d" % t, ("基金返利", "基金返利", "Fund reward")))
        texts.append(("-96%d" % t, ("等级达到[0]/%d" % level, "等級達到[0]/%d" % level, "Level [0]/%d" % level)))
    add_texts(texts)
