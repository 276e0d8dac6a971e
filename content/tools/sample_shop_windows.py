#!/usr/bin/env python3
"""Writes the sample content of the shop centre and its lucky draw:

- "shop_ui"/"ShopCenter": the shop centre under "ShopCenterRoot": the
  currency anchor "CoinPos"; under "Bg" the close button "Btn_Close", the
  left menu "LeftMenue/ViewPort/Content" with its button template "item"
  ("Text", "Btn_top_Off" with "Text"), the store side "RightContent" (goods
  grid "NormalSale/bg/SaleProp/ViewPort/Content" with its cell "Prop", the
  empty notice "NormalSaleTip", the item-type tabs "bg/RightPropMenue/0".."3"
  each with "Background/Checkmark", and the unfilled "HotSale"), and the draw
  page "Snatch" (under "NormalSale/bg": the ring's cells "Prop1".."Prop14",
  the draw buttons, the highlight, flash and water effects, the result strip,
  the lucky value, the week countdown, the sub-page, crystal-shop and help
  buttons, the sprite holders and the five boxes under "AddedBonus").
- "shop_ui"/"ShopCrystal": the crystal shop under "ShopCenterRoot": its
  close button "Bg/CloseBtn" and, under "Bg/RightContent/NormalSale", the
  tab and crystal sprite holders, the tabs, the crystal counter ("bg/Icon",
  "bg/Number") and the goods grid with its cell "Prop";
- "shop_ui"/"BuyPanle": the buy panel: "Mask", and under "Bg" the title
  "TopTitle/Text", the row list "Panel/ViewPort/Content" with its row
  "ItemCell" (icon, cancel, name, prices with currency marks, the four time
  options) and the buy button "Buy";
- fashion shop rows with timed prices beside one sold only permanently, and
  the tool rows of the appearance and tool shop (one per tool tab);
- the draw page's sprites (lit and plain cell, chosen and other sub-page
  button) in the bundle "shop_ui";
- the coupon and crystal items 10050401 to 10050404 with their icons;
- `Indiana` rows (14 per wheel), `IndianaCategory` rows 1 to 4 and
  `IndianaWeekreward` rows 1 to 10;
- store rows of the shop-centre panel (special gifts 201 before the tools
  202 rows already there, the draw entry 203) and of the crystal stores 31
  and 32; run after sample_store.py, which writes the store table;
- the texts the windows read.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png
from sample_road_art import circle, draw, minus, ring, vertical

PANEL = [0.10, 0.12, 0.18, 0.96]
CELL = [0.17, 0.20, 0.30, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
GREY = [0.78, 0.80, 0.86, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.30, 0.70, 0.40, 1]
RED = [0.85, 0.27, 0.27, 1]


def label(name, words, size, pos=None, font=20, color=WHITE, align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=RIBBON, font=20, extra=None, active=None, sprite=None):
    children = [label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)] if words is not None else []
    return node(name, size=size, pos=pos, comps=[image(color, sprite=sprite, raycast=True), BUTTON],
                children=children + (extra or []), active=active)


def goods_cell():
    return node("Prop", size=[200, 236], comps=[image(CELL, raycast=True), BUTTON], children=[
        label("PropName", "", [190, 28], [0, 94], 19, GOLD),
        node("PropBord", size=[96, 96], pos=[0, 26], comps=[image([0.3, 0.32, 0.42, 1])], children=[
            node("PropIcon", size=[84, 84], comps=[image(WHITE)])]),
        node("NowPrice", size=[100, 30], pos=[14, -46], comps=[text("", 21, WHITE, 3)], children=[
            node("Image", size=[26, 26], pos=[-66, 0], comps=[image(WHITE)])]),
        label("OriginalPrice", "", [180, 24], [0, -74], 15, GREY),
        node("Discount", size=[54, 24], pos=[-76, 62], comps=[image(RIBBON)], active=False, children=[
            label("Text", "", [52, 22], None, 14, WHITE)]),
        label("BuyLimit", "", [190, 22], [0, -100], 15, GREY, active=False),
    ])


def menu_item():
    return node("item", size=[180, 56], comps=[image(SKY, raycast=True), BUTTON], children=[
        label("Text", "", [170, 50], None, 22, [0.62, 0.65, 0.72, 1]),
        node("Btn_top_Off", size=[180, 56], comps=[image([0.55, 0.40, 0.12, 1])], active=False, children=[
            label("Text", "", [170, 50], None, 22, GOLD)]),
    ])


def prop_tab(n, words, x):
    return node(str(n), size=[110, 40], pos=[x, 0], comps=[image(SKY, raycast=True), BUTTON], children=[
        node("Background", size=[110, 40], children=[
            node("Checkmark", size=[110, 40], comps=[image([0.06, 0.07, 0.1, 0.55])])]),
        label("Label", words, [104, 36], None, 18, GOLD),
    ])


def grid(name, size, cell, spacing, count, children):
    return node(name, size=size, comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": cell, "spacing": spacing, "constraint": 1, "constraintCount": count, "childAlignment": 1}}],
        children=children)


def vlist(name, size, pos=None, spacing=8, children=None):
    n = node(name, size=size, pos=pos, comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=children)
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


RING = [(-325, -190), (-325, -90), (-165, -90), (-5, -90), (155, -90), (315, -90), (315, -190),
        (315, -290), (315, -390), (155, -390), (-5, -390), (-165, -390), (-325, -390), (-325, -290)]


def ring_cell(k, x, y):
    return node("Prop" + str(k), size=[150, 92], pos=[x, y], comps=[image(CELL, sprite="lucky_plain")], children=[
        node("PropIcon", size=[56, 56], pos=[-40, 6], comps=[image(WHITE, raycast=True), BUTTON]),
        label("PropNum", "", [70, 22], [40, -8], 16, WHITE),
        label("PropName", "", [140, 22], [0, -34], 14, GOLD),
        node("Discount", size=[40, 20], pos=[-52, 34], comps=[image(RIBBON)], active=False, children=[
            label("Text", "折", [38, 18], None, 13, WHITE)]),
        node("Precious", size=[40, 20], pos=[52, 34], comps=[image([0.55, 0.30, 0.80, 1])], active=False, children=[
            label("Text", "珍", [38, 18], None, 13, WHITE)]),
        node("FX_ui_scg01", size=[150, 92], comps=[image([1, 0.8, 0.3, 0.18])], active=False),
    ])


def draw_button(name, x):
    # Wide enough for "5(击败次数 5)" on one line beside the prop's icon.
    return node(name, size=[160, 54], pos=[x, -240], comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Image", size=[30, 30], pos=[-58, 0], comps=[image(WHITE)]),
        label("Text", "", [124, 48], [16, 0], 16, GOLD),
    ])


def box(k, x):
    return node(str(k), size=[110, 70], pos=[x, 0], comps=[image(SKY, raycast=True), BUTTON], children=[
        node("Icon", size=[40, 34], pos=[0, 12], comps=[image([0.75, 0.55, 0.25, 1])]),
        label("Num", "", [106, 22], [0, -20], 14, WHITE),
        node("CanClick", size=[24, 24], pos=[42, 24], comps=[image(RED)], active=False),
        node("FX_ui_scg01", size=[110, 70], comps=[image([1, 0.8, 0.3, 0.25])], active=False),
    ])


# The backing of the ring's middle, which the crystal ball's glass blends into.
BOARD = [0.10, 0.16, 0.28, 1]
# The ball's inside is 72 px high: the water's top stands 1 px higher for
# every 1.4 luck, from the inside's bottom at no luck to its top at 100.
BALL_INSIDE = 72


def crystal_ball(x, y):
    """The luck gauge: a glass ball whose water rises with the luck. The
    water's mask has its origin 10 px above the inside's bottom, so that the
    water's top (its pivot) at its template height of -10 lies on the
    bottom; the glass over it rounds the mask's square."""
    inside = BALL_INSIDE
    mask = node("WaterImage", size=[inside, inside], pos=[0, 10 - inside // 2], comps=[{"type": "RectMask2D"}],
                children=[node("FX_ui_scg02", size=[inside, inside + 10], pos=[0, -(inside // 2)],
                               comps=[image(WHITE, sprite="crystal_water")])])
    mask["rectTransform"]["pivot"] = [0.5, 10 / inside]
    mask["children"][0]["rectTransform"]["pivot"] = [0.5, 1]
    return node("CrystalBall", size=[inside + 8, inside + 8], pos=[x, y],
                comps=[image(WHITE, sprite="crystal_inside")], children=[
                    mask, node("Glass", size=[inside + 8, inside + 8], comps=[image(WHITE, sprite="crystal_glass")])])


def snatch():
    # The ring's cells, its highlight and its flash stand at the places the
    # wheel moves the highlight to (RING, round y = -240): the content's
    # origin lies 240 above its middle.
    content = node("Content", size=[820, 500], pos=[0, 240], children=[
        *[ring_cell(k + 1, x, y) for k, (x, y) in enumerate(RING)],
        node("Board", size=[430, 180], pos=[-5, -240], comps=[image(BOARD)]),
        crystal_ball(-178, -240),
        node("FX_ui_scg04", size=[156, 98], pos=[-325, -90], comps=[image([1, 0.9, 0.4, 0.35])]),
        node("FX_ui_scg05", size=[156, 98], pos=[-325, -190], comps=[image([1, 1, 1, 0.0])], children=[
            node("wz01", size=[10, 10])]),
        # The luck the draws raise, named left of its figure.
        label("LuckyTitle", "幸运值", [80, 40], [15, -200], 18, WHITE, 5),
        label("LuckyValue", "", [200, 40], [80, -200], 26, GOLD),
        draw_button("OnceBtn", -45),
        draw_button("FiveTimesBtn", 125),
        node("AwardsShow", size=[760, 110], pos=[0, -240], comps=[image([0, 0, 0, 0.8])], active=False, children=[
            node("AwardsShowBg", size=[740, 100], comps=[{"type": "HorizontalLayoutGroup", "fields": {
                "spacing": 10, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
                "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[
                node("AwardsShowItem", size=[90, 90], comps=[image(CELL)], children=[
                    node("PropIcon", size=[60, 60], pos=[0, 8], comps=[image(WHITE)]),
                    label("PropNum", "", [86, 20], [0, -34], 14, WHITE)])])]),
    ])
    sale = node("SaleProp", size=[840, 560], pos=[0, 30], children=[
        node("ViewPort", size=[840, 500], pos=[0, 10], children=[content]),
        button("IntegralBtn", "积分夺宝", [130, 44], [-355, 255], SKY, 18, sprite="lucky_tab_on"),
        button("DiamondBtn", "钻石夺宝", [130, 44], [-215, 255], SKY, 18, sprite="lucky_tab_off"),
        button("CrystalShopBtn", "水晶商店", [130, 44], [260, 255], GREEN, 18),
        button("HelpBtn", "?", [44, 44], [365, 255], SKY, 20),
        label("TimeRemaining", "", [260, 30], [40, 255], 17, GREY),
        node("TrgImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_lit")], active=False),
        node("OrgImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_plain")], active=False),
        node("SelectBtnImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_tab_on")], active=False),
        node("NoSelectBtnImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_tab_off")], active=False),
    ])
    bonus = node("AddedBonus", size=[840, 80], pos=[0, -262], children=[
        # The draws made, which the boxes beside count towards.
        label("AggregateTitle", "累计抽取", [120, 24], [-360, 26], 16),
        label("AggregateValue", "", [120, 40], [-360, -6], 22, GOLD),
        node("Menue", size=[700, 80], pos=[60, 0], children=[box(k + 1, -280 + 140 * k) for k in range(5)]),
    ])
    return node("Snatch", size=[880, 600], pos=[110, -20], active=False, children=[
        node("NormalSale", size=[880, 600], children=[
            node("bg", size=[880, 600], comps=[image([0.07, 0.08, 0.13, 1])], children=[sale, bonus])])])


def shop_center():
    goods = grid("Content", [860, 470], [200, 236], [12, 12], 4, [goods_cell()])
    normal = node("NormalSale", size=[880, 600], children=[
        node("bg", size=[880, 600], children=[
            node("RightPropMenue", size=[480, 44], pos=[-190, 270], children=[
                prop_tab(0, "全部", -180), prop_tab(1, "精灵球", -60), prop_tab(2, "宠物培养", 60),
                prop_tab(3, "Z水晶", 180)]),
            node("SaleProp", size=[880, 540], pos=[0, -30], children=[
                node("ViewPort", size=[880, 540], comps=[{"type": "RectMask2D"}], children=[
                    goods,
                    label("NormalSaleTip", "暂无商品", [400, 40], [0, 0], 22, GREY, active=False)])]),
        ])])
    hot = node("HotSale", size=[880, 600], active=False, children=[
        label("TopTitle", "", [300, 40], [0, 270], 22, GOLD),
        node("bg", size=[880, 560], children=[
            node("HotSaleProp", size=[880, 540], children=[
                node("ViewPort", size=[880, 540], children=[
                    node("Content", size=[860, 520], children=[node("Prop", size=[200, 236], active=False)])])])])])
    right = node("RightContent", size=[880, 600], pos=[110, -20], children=[normal, hot])
    left = node("LeftMenue", size=[200, 600], pos=[-460, -20], comps=[image([0.08, 0.09, 0.14, 1])], children=[
        node("ViewPort", size=[200, 600], children=[vlist("Content", [180, 590], [0, 292], 8, [menu_item()])])])
    bg = node("Bg", size=[1160, 680], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[1160, 56], pos=[0, 312], comps=[image(RIBBON)], children=[
            label("Text", "商城", [400, 44], None, 28, GOLD)]),
        button("Btn_Close", "关闭", [96, 42], [520, 312], SKY),
        left, right, snatch(),
    ])
    # The window's root is "ShopCenterRoot" itself. The currency anchor sits
    # between the title and the close button, clear of both.
    return stretch("ShopCenterRoot", comps=[image([0, 0, 0, 0.6], raycast=True)],
                   children=[bg, node("CoinPos", size=[300, 44], pos=[252, 312])])


write("shop_ui", "ShopCenter", shop_center())


def shop_crystal():
    cell = goods_cell()
    goods = grid("Content", [760, 470], [200, 236], [12, 12], 3, [cell])
    sale = node("NormalSale", size=[860, 600], children=[
        node("SelectBtnImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_tab_on")], active=False),
        node("OrgBtnImg", size=[10, 10], comps=[image(WHITE, sprite="lucky_tab_off")], active=False),
        node("AcmeStoreImg", size=[10, 10], comps=[image(WHITE, sprite="10050401")], active=False),
        node("TimeStoreImg", size=[10, 10], comps=[image(WHITE, sprite="10050402")], active=False),
        node("bg", size=[860, 600], children=[
            button("AcmeStoreBtn", "巅峰商店", [150, 46], [-340, 270], SKY, 20, sprite="lucky_tab_on"),
            button("TimeStoreBtn", "时光商店", [150, 46], [-180, 270], SKY, 20, sprite="lucky_tab_off"),
            node("Icon", size=[34, 34], pos=[230, 270], comps=[image(WHITE, sprite="10050401")]),
            label("Number", "0", [120, 36], [310, 270], 22, GOLD, 3),
            node("SaleProp", size=[800, 520], pos=[0, -30], children=[
                node("ViewPort", size=[800, 520], comps=[{"type": "RectMask2D"}], children=[
                    goods, label("NormalSaleTip", "暂无商品", [400, 40], [0, 0], 22, GREY, active=False)])]),
        ])])
    bg = node("Bg", size=[900, 680], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[900, 56], pos=[0, 312], comps=[image(RIBBON)], children=[
            label("Text", "水晶商店", [400, 44], None, 28, GOLD)]),
        button("CloseBtn", "关闭", [96, 42], [390, 312], SKY),
        node("RightContent", size=[860, 600], pos=[0, -20], children=[sale]),
    ])
    return stretch("ShopCenterRoot", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


write("shop_ui", "ShopCrystal", shop_crystal())


def option(name, words, x):
    return node(name, size=[92, 40], pos=[x, 0], comps=[image(SKY, raycast=True), BUTTON],
                children=[node("Choosed", size=[92, 40], comps=[image([0.55, 0.40, 0.12, 1])], active=False),
                          label("Text", words, [88, 36], None, 17, [26 / 255, 42 / 255, 84 / 255, 1])])


def price(name, y, words):
    return node(name, size=[260, 30], pos=[0, y], children=[
        label("Text", "", [200, 28], [-20, 0], 17, GOLD if name == "CurrentPrice" else GREY, 3),
        node("Money", size=[26, 26], pos=[110, 0], children=[
            node("1", size=[24, 24], comps=[image(GOLD)], active=False),
            node("2", size=[24, 24], comps=[image(WHITE, sprite="2")], active=False)])])


def buy_row():
    return node("ItemCell", size=[140, 360], comps=[image(CELL)], children=[
        node("ItemNomal", size=[100, 100], pos=[0, 110], comps=[image([0.3, 0.32, 0.42, 1])], children=[
            node("Image", size=[88, 88], comps=[image(WHITE)]),
            button("Cancel", "×", [30, 30], [48, 48], RED, 18)]),
        label("Name", "", [136, 28], [0, 44], 17, GOLD),
        node("Price", size=[136, 70], pos=[0, 0], children=[price("OriginalPrice", 12, ""), price("CurrentPrice", -18, "")]),
        node("SelectGroup", size=[136, 180], pos=[0, -90], children=[
            label("TimeDes", "期限", [130, 24], [0, 78], 15, GREY),
            vlist("Panel", [136, 150], [0, 62], 4, [option("Seven", "7天", 0), option("Fourteen", "14天", 0),
                                                      option("Thirty", "30天", 0), option("Forever", "永久", 0)])]),
    ])


def buy_panel():
    content = node("Content", size=[760, 380], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 10, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[buy_row()])
    bg = node("Bg", size=[80, 520], comps=[image(PANEL, raycast=True)], children=[
        node("TopTitle", size=[300, 48], pos=[0, 230], children=[label("Text", "", [300, 44], None, 26, GOLD)]),
        node("Panel", size=[760, 380], pos=[0, 10], children=[node("ViewPort", size=[760, 380], children=[content])]),
        button("Buy", "", [160, 50], [0, -220], RIBBON, 22),
    ])
    return stretch("BuyPanle", children=[stretch("Mask", comps=[image([0, 0, 0, 0.5], raycast=True), BUTTON]), bg])


# The buy panel of fashions, adornments and gifts (it replaces the plain
# one sample_fashions.py writes; run after it).
write("shop_ui", "BuyPanle", buy_panel())


def flat(rgba, border=None):
    def pixel(x, y):
        if border and (x < 3 or y < 3 or x > 28 or y > 28):
            return border
        return rgba
    return pixel


SHOP_UI = os.path.join(ROOT, "shop_ui")
write_png(os.path.join(SHOP_UI, "lucky_lit.png"), 32, 32, flat((250, 205, 90, 255), (255, 245, 200, 255)))
write_png(os.path.join(SHOP_UI, "lucky_plain.png"), 32, 32, flat((44, 52, 78, 255), (70, 80, 110, 255)))
write_png(os.path.join(SHOP_UI, "lucky_tab_on.png"), 32, 32, flat((150, 100, 30, 255)))
write_png(os.path.join(SHOP_UI, "lucky_tab_off.png"), 32, 32, flat((40, 66, 102, 255)))


def crystal_pictures():
    # The ball is 80 px: a 4 px rim around the 72 px inside the water fills.
    size, r = BALL_INSIDE + 8, BALL_INSIDE / 2
    c = size / 2
    board = tuple(round(v * 255) for v in BOARD)
    draw("shop_ui", "crystal_inside", size, size, [
        (circle(c, c, r + 0.5), vertical((40, 60, 110, 255), (18, 28, 60, 255), size))])
    draw("shop_ui", "crystal_water", BALL_INSIDE, BALL_INSIDE + 10, [
        (lambda x, y: True, vertical((70, 170, 250, 235), (30, 90, 200, 235), BALL_INSIDE + 10)),
        (lambda x, y: y < 3, (190, 235, 255, 255))])
    draw("shop_ui", "crystal_glass", size, size, [
        (minus(lambda x, y: True, circle(c, c, r + 4)), board + (255,)),
        (ring(c, c, r + 4, r), (175, 205, 240, 255)),
        (minus(ring(c - 9, c - 9, r - 10, r - 15), lambda x, y: x + y > 2 * c - 24), (255, 255, 255, 110))])


crystal_pictures()


def gem(color):
    # A cut coupon gem: a light rim, its four facets lit from the upper left
    # and a glint.
    def tone(k):
        return tuple(max(0, min(255, round(c * k))) for c in color[:3]) + (255,)

    def pixel(x, y):
        dx, dy = x + 0.5 - 16, y + 0.5 - 16
        d = abs(dx) + abs(dy)
        if d > 13:
            return (0, 0, 0, 0)
        if d >= 11:
            return (255, 255, 255, 255)
        if (dx + 3) ** 2 + (dy + 4) ** 2 < 3:
            return (255, 255, 255, 255)
        if dx < 0 and dy < 0:
            return tone(1.25)
        if dx >= 0 and dy < 0:
            return tone(1.0)
        if dx < 0:
            return tone(0.85)
        return tone(0.65)
    return pixel


JSON = os.path.join(ROOT, "json")


def load(name):
    with open(os.path.join(JSON, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(name, rows):
    with open(os.path.join(JSON, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


# The coupons and crystals.
ACME, TIME, INTEGRAL_COUPON, DIAMOND_COUPON = 10050401, 10050402, 10050403, 10050404
ITEMS = [
    (ACME, "-9305001", "-9305011", 4, (120, 220, 250, 255)),
    (TIME, "-9305002", "-9305012", 4, (200, 130, 250, 255)),
    (INTEGRAL_COUPON, "-9305003", "-9305013", 3, (250, 190, 80, 255)),
    (DIAMOND_COUPON, "-9305004", "-9305014", 4, (90, 200, 250, 255)),
]
props = load("game_prop")
template = next(r for r in props if r["prop_id"] == 10030002)
props = [r for r in props if r["prop_id"] not in {i[0] for i in ITEMS}]
for item, name, explain, quality, color in ITEMS:
    r = dict(template)
    r.update({"prop_id": item, "prop_icon": str(item), "prop_quality": quality, "prop_type": 1, "prop_type2": 1,
              "interface_jump": [], "prop_use": [], "fragment_reward": [], "prop_name": name, "prop_explain": explain})
    props.append(r)
    write_png(os.path.join(ROOT, "prop_icon", str(item) + ".png"), 32, 32, gem(color))
save("game_prop", props)

# The two wheels: cells 1-14 of the points wheel, 15-28 of the diamond
# wheel; prizes are reward groups of the reward list the server sends.
indiana = []
for k in range(28):
    wheel = 1 if k < 14 else 2
    indiana.append({"indiana_id": k + 1, "label": [0, 1, 0, 2][k % 4], "indiana_type": wheel, "weight": 10,
                    "clear_lucky": 0, "reward_id": 9500 + k + 1})
save("Indiana", indiana)
save("Indiana_category", [
    {"id": 1, "category": 1, "integral_Lucky_num": 1, "integral_prop": [[1, 0, 10]], "cost": [[2, INTEGRAL_COUPON, 1]],
     "give_count": 0, "integral_LuckyReward": []},
    {"id": 2, "category": 1, "integral_Lucky_num": 5, "integral_prop": [[1, 0, 50]], "cost": [[2, INTEGRAL_COUPON, 5]],
     "give_count": 0, "integral_LuckyReward": []},
    {"id": 3, "category": 2, "integral_Lucky_num": 1, "integral_prop": [[2, DIAMOND_COUPON, 1]],
     "cost": [[2, DIAMOND_COUPON, 1]], "give_count": 0, "integral_LuckyReward": []},
    {"id": 4, "category": 2, "integral_Lucky_num": 5, "integral_prop": [[2, DIAMOND_COUPON, 5]],
     "cost": [[2, DIAMOND_COUPON, 5]], "give_count": 0, "integral_LuckyReward": []},
])
save("Indiana_weekreward", [{"indiana_id": b, "num": [10, 30, 60, 100, 150][(b - 1) % 5], "indiana_type": 1 if b <= 5 else 2,
                             "reward_id": 9600 + b} for b in range(1, 11)])


def row(item_id, main, shop, name, prop, pname, cost, order, num=1, subtype=0, limit_type=0, limit_num=0, discount=0):
    return {"item_id": item_id, "main_type": main, "shop_type": shop, "shop_subtype": subtype, "type_name": name,
            "prop_id": prop, "prop_num": num, "prop_name": pname, "camp": 0, "limit_type": limit_type,
            "limit_num": limit_num, "lv": 0, "rarity": 0, "odds": 0, "discount": discount, "cost": cost,
            "buy_num": limit_num, "order": order}


GIFTS = [
    row(5001, 4, 201, "-9305101", 10040001, "-9305204", [1, 2, 80], 2, 1, 1, 1, 5, discount=8),
    row(5002, 4, 201, "-9305101", 10010003, "-9305201", [1, 2, 9], 1, 5, 2, discount=3),
    row(5003, 4, 201, "-9305101", 10010002, "-9305205", [1, 2, 60], 1, 10, 1, 2, 2),
    row(5004, 4, 201, "-9305101", 10060001, "-9305202", [1, 2, 120], 3, 1, 2),
]
TOOLS = [
    row(5101, 4, 202, "-9301406", DIAMOND_COUPON, "-9305004", [1, 2, 100], 1, 1, 0),
    row(5102, 4, 202, "-9301406", INTEGRAL_COUPON, "-9305003", [1, 2, 20], 2, 1, 0),
    row(5201, 0, 203, "-9305102", DIAMOND_COUPON, "-9305004", [1, 2, 100], 1, 1, 0),
]
CRYSTALS = [
    row(6101, 31, 31, "-9305103", 10030003, "-9301504", [2, ACME, 50], 1, 1),
    row(6102, 31, 31, "-9305103", 10060001, "-9305202", [2, ACME, 30], 2, 1, limit_type=1, limit_num=2),
    row(6103, 31, 31, "-9305103", 10010003, "-9305201", [1, 2, 20], 3, 3),
    row(6201, 32, 32, "-9305104", 10030002, "-9301502", [2, TIME, 50], 1, 2),
    row(6202, 32, 32, "-9305104", 10060002, "-9305203", [2, TIME, 20], 2, 1, discount=8),
]
# The acme store's book is bought up: its dialog opens all the same.
CRYSTALS[1]["buy_num"] = 0
MINE = {r["item_id"] for r in GIFTS + TOOLS + CRYSTALS}
for table in ("store", "store_p"):
    rows = [r for r in load(table) if r["item_id"] not in MINE]
    # The special gifts lead the panel's menu; the tools follow the plain
    # shop's tools, the draw entry comes last.
    first = next((i for i, r in enumerate(rows) if r["main_type"] == 4), len(rows))
    rows[first:first] = GIFTS
    last = max((i for i, r in enumerate(rows) if r["main_type"] == 4), default=len(rows) - 1) + 1
    rows[last:last] = TOOLS
    rows += CRYSTALS
    save(table, rows)

# Fashions sold for 7, 14 or 30 days or for good, of both sexes and several
# parts; 14190101 only for good.
def sold(item, name, week, fortnight, month, forever):
    return {"prop_id": item, "prop_name": name, "shop_type": 2, "shop_type2": 0, "IsGive": 1, "Give_limt": 0,
            "sale_7day": week, "sale_14day": fortnight, "sale_1month": month, "sale": forever}


FASHIONS = [
    sold(14190101, "-9190101", [], [], [], [2, 80]),
    sold(14190104, "-9190104", [1, 20], [1, 35], [1, 60], [1, 200]),
    sold(14190105, "-9190105", [1, 20], [1, 35], [1, 60], [1, 200]),
    sold(14190103, "-9190103", [2, 10], [2, 18], [2, 30], [2, 99]),
    sold(14190203, "-9190203", [2, 10], [2, 18], [2, 30], [2, 99]),
]

# The tool page of the appearance and tool shop: one tool of each tab
# (balls 1, pets 2, crystals 3), sold for good in gold or diamonds.
def tool(item, tab, currency, price):
    return {"prop_id": item, "prop_name": "", "shop_type": 3, "shop_type2": tab, "IsGive": 0, "Give_limt": 0,
            "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": [currency, price]}


TOOLS = [tool(10030003, 1, 1, 80), tool(10010004, 2, 2, 1), tool(10060003, 3, 1, 250)]
sold_here = {f["prop_id"] for f in FASHIONS + TOOLS}
shop = [r for r in load("shop") if r["prop_id"] not in sold_here]
save("shop", shop + FASHIONS + TOOLS)

add_texts([
    ("-1001160", ("原价：{0}", "原價：{0}", "Was {0}")),
    ("-300019", ("{0}折", "{0}折", "{0}0%")),
    ("-300016", ("提示", "提示", "Notice")),
    ("-300185", ("次可领", "次可領", " draws")),
    ("-300698", ("{0}次", "{0}次", "x{0}")),
    ("-100035", ("已领取", "已領取", "Taken")),
    ("-400783", ("夺宝券不足，是否前往购买？", "奪寶券不足，是否前往購買？", "Not enough draw coupons. Buy some?")),
    ("-1006045", ("积分不足，是否前往充值？", "積分不足，是否前往充值？", "Not enough points. Recharge?")),
    ("-1004116", ("{0}不足", "{0}不足", "Not enough {0}")),
    ("-1005808", ("幸运夺宝", "幸運奪寶", "Lucky Draw")),
    ("-1005015", ("每次夺宝都会增加幸运值，累计次数可开启宝箱。", "每次奪寶都會增加幸運值，累計次數可開啟寶箱。",
                  "Every draw raises your luck; draw counts open the boxes.")),
    ("-300474", ("{0}不足", "{0}不足", "Not enough {0}")),
    ("-9305001", ("巅峰水晶", "巔峰水晶", "Acme Crystal")),
    ("-9305002", ("时光水晶", "時光水晶", "Time Crystal")),
    ("-9305003", ("积分夺宝券", "積分奪寶券", "Points Coupon")),
    ("-9305004", ("钻石夺宝券", "鑽石奪寶券", "Diamond Coupon")),
    ("-9305011", ("巅峰商店的货币", "巔峰商店的貨幣", "Pays in the acme store")),
    ("-9305012", ("时光商店的货币", "時光商店的貨幣", "Pays in the time store")),
    ("-9305013", ("可进行一次积分夺宝", "可進行一次積分奪寶", "One points draw")),
    ("-9305014", ("可进行一次钻石夺宝", "可進行一次鑽石奪寶", "One diamond draw")),
    ("-9305101", ("特惠礼包", "特惠禮包", "Special Gifts")),
    ("-9305102", ("幸运夺宝", "幸運奪寶", "Lucky Draw")),
    ("-9305103", ("巅峰商店", "巔峰商店", "Acme Store")),
    ("-9305104", ("时光商店", "時光商店", "Time Store")),
    ("-9305201", ("高级经验药水", "高級經驗藥水", "Big Pet Potion")),
    ("-9305202", ("秘传技能书", "秘傳技能書", "Secret Skill Book")),
    ("-9305203", ("宠物碎片", "寵物碎片", "Pet Shard")),
    ("-9305204", ("林间宝箱", "林間寶箱", "Forest Chest")),
    ("-9305205", ("中级经验药水", "中級經驗藥水", "Pet Potion II")),
    ("-300045", ("金币不足", "金幣不足", "Not enough gold")),
    ("-300129", ("原价：", "原價：", "Was ")),
    ("-300130", ("现价：", "現價：", "Now ")),
    ("-300147", ("购买时装", "購買時裝", "Buy")),
    ("-300148", ("购买", "購買", "Buy")),
    ("-300149", ("赠送", "贈送", "Give")),
])
