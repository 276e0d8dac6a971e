#!/usr/bin/env python3
"""Writes the sample templates of the bag windows into
content/bundles/bag_ui/templates/, their sample rows and texts:

- "NewBag": the bag window: "bg/topBtn/exitBtn", the tabs
  "bg/left/typeBtns/Goods|Alchemy|Fashion" (each with "yes" and "no"), the
  goods page "bg/mid/itemType" (filters "Topbtns/type/allBtn|itemBtn|
  skillBtn|otherBtn" with "yes/Text" and "no/Text (1)", "Top/bagName/Rule",
  "Top/horn", the grid "itemContent/AllgridArr/Scroll View/Viewport/Content"
  whose first child "grid" is the cell: "qulity", "Item", "num", "limit",
  "selected", "empty"), the alchemy page "bg/mid/AlchemyType"
  (sample_alchemy.alchemy_page), the fashion
  centre "bg/FashionCenter" (sample_fashions.fashion_page), the item tip
  "bg/showTip" ("top/Text",
  "gridInfo/icon/grid" with "Item" and "quality", "gridInfo/num|price|
  describe/Text", "gridInfo/limit_tip", "gridInfo/describe/Pyrats" with
  "coordinate", the six buttons under "downBtns") and "CurrencyPos";
- "bag": the older bag: "bg/topBtn/exitBtn", "bg/Right/Topbtns/<filters>",
  "bg/Right/Topbtns/grids/AllgridArr/Scroll View/Viewport/Content/grid",
  "bg/Right/Top/horn", the same tip (its icon cell holds the seven quality
  frames "1".."7" before "Item") and "CurrencyPos";
- "use" and "sell": the count dialogs ("showTip" with "gridInfo/name",
  "gridInfo/icon/grid", "downBtns/closelBtn|useBtn", "downBtns/bg/maxBtn|
  minBtn|addBtn|reduceBtn" and the count labels "downBtns/bg/num/Text (1)"
  and "Text (2)", or "downBtns/bg/num/Text" for the sale);
- "useInfo": the converted-currency notice ("showTip/gridInfo/icon/grid",
  "showTip/gridInfo/name", "showTip/downBtns/Text", "showTip/downBtns/EnterBtn");
- "Synthesis": the treasure-map synthesis ("background/top/close", rows under
  "background/mid/Scroll View/Viewport/Content" from the template "clone":
  "items" with three material cells, "mid/item", "mid/name", "mid/num/text",
  "hecheng");
- "BaoxiangDetail" of "explore_ui": the reward preview and the chests' clue
  window; "ChestDetail": a map chest's window; the chests' icons (bundle
  "explore_icon");
- "SubmitItem": the hand-in panel ("showTip/top", "showTip/mid/exit",
  "showTip/mid/AllgridArr/Scroll View/Viewport/Content/grid",
  "showTip/mid/NoItemTip", "showTip/downBtns/useBtn");
- the icons of the sample goods (bundle "prop_icon"), the item rows of a
  skill book, a pet fragment and a treasure-map fragment
  (content/bundles/json/game_prop.json), the level-limit row the capture
  balls name (game_limit.json; rows of these ids replaced), and the texts
  the windows read.

Rerun it after changing what it writes; the outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png
from sample_road_art import (GOLD as ART_GOLD, GOLD_DARK, any_of, circle, draw, ellipse, polygon, rect, segment,
                             shrunk, star, vertical)
from sample_alchemy import alchemy_page
from sample_fashions import fashion_page

PANEL = [0.10, 0.12, 0.18, 0.94]
CELL = [0.16, 0.19, 0.27, 1]
EMPTY = [0.13, 0.15, 0.21, 1]
GOLD = [0.98, 0.82, 0.35, 1]
BLUE = [0.20, 0.42, 0.72, 1]
DIM = [0.22, 0.25, 0.33, 1]
RED = [0.80, 0.20, 0.20, 1]
WHITE = [1, 1, 1, 1]


def button(name, size, pos, words, color=BLUE, active=None):
    return node(name, size, pos, [image(color, raycast=True), BUTTON],
                [node("Text", [size[0] - 10, size[1] - 6], None, [text(words, 26, WHITE)])], active=active)


def looks(words, size):
    """A tab or filter button's two looks: "yes" (chosen) and "no"."""
    return [
        node("no", size, None, [image(DIM)], [node("Text (1)", size, None, [text(words, 26, WHITE)])]),
        node("yes", size, None, [image(BLUE)], [node("Text", size, None, [text(words, 26, GOLD)])], active=False),
    ]


def look_button(name, size, pos, words):
    return node(name, size, pos, [image([0, 0, 0, 0], raycast=True)], looks(words, size))


def scroll_grid(cell, size, cell_size, columns):
    """"AllgridArr/Scroll View/Viewport/Content" with `cell` as its first child."""
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": cell_size, "spacing": [10, 10], "constraint": 1,
                                                  "constraintCount": columns}}
    content = node("Content", size, None, [grid], [cell])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchorMin"] = [0.5, 1]
    content["rectTransform"]["anchorMax"] = [0.5, 1]
    viewport = node("Viewport", size, None, [image([0, 0, 0, 0.01]), {"type": "Mask"}], [content])
    view = node("Scroll View", size, None, [{"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}],
                [viewport])
    return node("AllgridArr", size, None, None, [view])


def bag_cell():
    return node("grid", [160, 160], None, [image([0, 0, 0, 0], raycast=True)], [
        node("empty", [150, 150], None, [image(EMPTY)]),
        node("qulity", [150, 150], None, [image(CELL)]),
        node("Item", [112, 112], [0, 6], [image(WHITE)]),
        node("num", [80, 30], [30, -56], [text("", 22, WHITE, 5)]),
        node("limit", [44, 30], [-46, 56], [image(RED)], [node("Text", [44, 30], None, [text("锁", 18, WHITE)])],
             active=False),
        node("selected", [160, 160], None, [image([1, 0.85, 0.3, 0.35])], active=False),
    ])


def tip_panel(frames):
    icon_children = [node(str(q), [130, 130], None, [image(CELL)], active=False) for q in range(1, 8)] if frames \
        else [node("quality", [130, 130], None, [image(CELL)])]
    icon_children.append(node("Item", [100, 100], None, [image(WHITE)]))
    buttons = [("OnekeyuseBtn", "一键使用", -150, -90), ("useBtn", "使用", 150, -90), ("sellBtn", "出售", -150, -20),
               ("composeBtn", "合成", 150, -20), ("getBtn", "获取途径", -150, 50), ("lianjieBtn", "链接", 150, 50)]
    return node("showTip", [560, 860], [660, -25], [image(PANEL)], [
        node("top", [520, 70], [0, 380], None, [node("Text", [520, 64], None, [text("", 34, GOLD)])]),
        node("gridInfo", [520, 560], [0, 60], None, [
            node("icon", [140, 140], [-170, 200], None, [node("grid", [140, 140], None, None, icon_children)]),
            node("num", [300, 44], [100, 240], None, [
                node("Label", [100, 44], [-100, 0], [text("数量", 24, [0.7, 0.7, 0.75, 1], 3)]),
                node("Text", [180, 44], [50, 0], [text("", 26, WHITE, 3)])]),
            node("price", [300, 44], [100, 180], None, [
                node("Label", [100, 44], [-100, 0], [text("售价", 24, [0.7, 0.7, 0.75, 1], 3)]),
                node("Text", [180, 44], [50, 0], [text("", 26, GOLD, 3)])]),
            node("limit_tip", [480, 40], [0, 100], [text("", 24, [1, 0.4, 0.4, 1])], active=False),
            node("describe", [480, 300], [0, -80], None, [
                node("Text", [480, 200], [0, 40], [text("", 24, WHITE, 0)]),
                node("Pyrats", [480, 40], [0, -90], [text("", 22, WHITE, 3)], [
                    node("coordinate", [480, 36], [0, -40], [text("", 22, WHITE, 3)])], active=False),
            ]),
        ]),
        node("downBtns", [520, 240], [0, -300], None, [button(n, [230, 60], [x, -y], w, active=None)
                                                       for n, w, x, y in buttons]),
    ])


def filters(words_by_name, y):
    names = ["allBtn", "itemBtn", "skillBtn", "otherBtn"]
    return [look_button(n, [200, 64], [-330 + 220 * i, y], words_by_name[n]) for i, n in enumerate(names)]


FILTER_WORDS = {"allBtn": "全部", "itemBtn": "道具", "skillBtn": "技能", "otherBtn": "其他"}


def new_bag():
    tabs = [look_button(n, [150, 110], [0, 180 - 130 * i], w) for i, (n, w) in
            enumerate([("Goods", "物品"), ("Alchemy", "炼金"), ("Fashion", "时装")])]
    item_type = stretch("itemType", children=[
        node("Top", [1100, 60], [0, 420], None, [
            node("bagName", [300, 56], [-400, 0], [text("背包", 32, GOLD)], [
                button("Rule", [50, 50], [120, 0], "?")]),
            node("horn", [40, 40], [500, 0], [image(GOLD)]),
        ]),
        node("Topbtns", [1100, 70], [0, 340], None, [node("type", [1100, 70], None, None, filters(FILTER_WORDS, 0))]),
        node("itemContent", [1060, 700], [0, -60], None, [scroll_grid(bag_cell(), [1060, 700], [160, 160], 6)]),
    ])
    alchemy = alchemy_page()
    mid = node("mid", [1100, 900], [-190, -40], None, [item_type, alchemy])
    tree = stretch("NewBag", comps=[image([0.06, 0.07, 0.10, 1])], children=[
        stretch("bg", children=[
            node("topBtn", [1900, 100], [0, 490], [image([0.14, 0.16, 0.24, 1])], [
                button("exitBtn", [120, 70], [-880, 0], "返回"),
                node("title", [400, 80], None, [text("背包", 40, GOLD)]),
            ]),
            node("left", [170, 700], [-860, 0], [image(PANEL)], [node("typeBtns", [160, 500], None, None, tabs)]),
            mid,
            fashion_page(),
            tip_panel(False),
        ]),
        node("CurrencyPos", [400, 60], [620, 490]),
    ])
    write("bag_ui", "NewBag", tree)


def old_bag():
    right = node("Right", [1100, 900], [-190, -40], None, [
        node("Top", [1100, 60], [0, 420], None, [node("horn", [40, 40], [500, 0], [image(GOLD)])]),
        node("Topbtns", [1100, 860], [0, -20], None, filters(FILTER_WORDS, 360) + [
            node("grids", [1060, 700], [0, -60], None, [scroll_grid(bag_cell(), [1060, 700], [160, 160], 6)])]),
    ])
    tree = stretch("bag", comps=[image([0.06, 0.07, 0.10, 1])], children=[
        stretch("bg", children=[
            node("topBtn", [1900, 100], [0, 490], [image([0.14, 0.16, 0.24, 1])], [
                button("exitBtn", [120, 70], [-880, 0], "返回"),
                node("title", [400, 80], None, [text("背包", 40, GOLD)]),
            ]),
            right,
            tip_panel(True),
        ]),
        node("CurrencyPos", [400, 60], [620, 490]),
    ])
    write("bag_ui", "bag", tree)


def count_dialog(name, counts, action):
    grid = node("grid", [130, 130], None, None, [node("quality", [130, 130], None, [image(CELL)]),
                                                 node("Item", [100, 100], None, [image(WHITE)])])
    row = node("bg", [560, 90], [0, 60], None, [
        button("minBtn", [80, 60], [-230, 0], "最小"), button("reduceBtn", [70, 60], [-140, 0], "-"),
        node("num", [200, 60], None, [image(EMPTY)], counts),
        button("addBtn", [70, 60], [140, 0], "+"), button("maxBtn", [80, 60], [230, 0], "最大"),
    ])
    tree = stretch(name, comps=[image([0, 0, 0, 0.4], raycast=True)], children=[
        node("showTip", [640, 520], None, [image(PANEL)], [
            node("gridInfo", [600, 200], [0, 140], None, [
                node("icon", [140, 140], [-200, 0], None, [grid]),
                node("name", [360, 60], [80, 0], [text("", 30, GOLD, 3)]),
            ]),
            node("downBtns", [600, 260], [0, -120], None, [
                row,
                button("closelBtn", [200, 64], [-130, -70], "取消", DIM),
                button("useBtn", [200, 64], [130, -70], action),
            ]),
        ]),
    ])
    write("bag_ui", name, tree)


def use_info():
    grid = node("grid", [130, 130], None, None, [node("quality", [130, 130], None, [image(CELL)]),
                                                 node("Item", [100, 100], None, [image(WHITE)]),
                                                 node("num", [80, 30], [30, -50], [text("", 22, WHITE, 5)])])
    tree = stretch("useInfo", comps=[image([0, 0, 0, 0.4], raycast=True)], children=[
        node("showTip", [640, 460], None, [image(PANEL)], [
            node("gridInfo", [600, 200], [0, 110], None, [
                node("icon", [140, 140], [-200, 0], None, [grid]),
                node("name", [360, 60], [80, 0], [text("", 30, GOLD, 3)]),
            ]),
            node("downBtns", [600, 220], [0, -110], None, [
                node("Text", [560, 90], [0, 50], [text("", 24, WHITE)]),
                button("EnterBtn", [220, 64], [0, -60], "确定"),
            ]),
        ]),
    ])
    write("bag_ui", "useInfo", tree)


def public_item_info():
    """The item description panel: the cell "bg/grid" (quality, item, count),
    "bg/name", "bg/type" and "bg/info"; the whole panel takes the closing tap."""
    grid = node("grid", [130, 130], [-170, 60], None, [node("quality", [130, 130], None, [image(CELL)]),
                                                       node("Item", [100, 100], None, [image(WHITE)]),
                                                       node("num", [80, 30], [30, -50], [text("", 22, WHITE, 5)])])
    tree = stretch("PublicItemInfo", comps=[image([0, 0, 0, 0.4], raycast=True)], children=[
        node("bg", [560, 340], None, [image(PANEL)], [
            grid,
            node("name", [320, 50], [90, 90], [text("", 28, GOLD, 3)]),
            node("type", [320, 40], [90, 40], [text("道具", 22, WHITE, 3)]),
            node("info", [500, 120], [0, -100], [text("", 22, WHITE, 0)]),
        ]),
    ])
    write("bag_ui", "PublicItemInfo", tree)


def small_cell(name, pos):
    return node(name, [110, 130], pos, [image([0, 0, 0, 0], raycast=True)], [
        node("quality", [100, 100], [0, 10], [image(CELL)]),
        node("icon", [80, 80], [0, 10], [image(WHITE)]),
        node("num", [110, 30], [0, -52], [text("", 20, WHITE)]),
    ])


def synthesis():
    clone = node("clone", [1000, 200], None, [image(CELL)], [
        node("items", [380, 160], [-290, 0], None, [small_cell(str(i), [-125 + 125 * i, 0]) for i in range(3)]),
        node("mid", [360, 180], [80, 0], None, [
            small_cell("item", [-120, 0]),
            node("name", [220, 44], [60, 40], [text("", 26, GOLD, 3)]),
            node("num", [220, 40], [60, -20], [text("", 22, WHITE, 3)], [
                node("text", [80, 40], [80, 0], [text("", 22, WHITE, 3)])]),
        ]),
        button("hecheng", [180, 64], [380, 0], "合成"),
    ])
    content = node("Content", [1000, 640], None, [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 10, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False}}], [clone])
    tree = stretch("Synthesis", comps=[image([0, 0, 0, 0.4], raycast=True)], children=[
        node("background", [1080, 800], None, [image(PANEL)], [
            node("top", [1080, 80], [0, 360], None, [
                node("Text", [400, 70], None, [text("藏宝图合成", 34, GOLD)]),
                button("close", [70, 60], [490, 0], "×", DIM),
            ]),
            node("mid", [1040, 660], [0, -40], None, [
                node("Scroll View", [1040, 660], None, [{"type": "ScrollRect", "fields": {"horizontal": False}}], [
                    node("Viewport", [1040, 660], None, [image([0, 0, 0, 0.01]), {"type": "Mask"}], [content])])]),
        ]),
    ])
    write("bag_ui", "Synthesis", tree)


def submit_item():
    cell = node("grid", [140, 140], None, [image([0, 0, 0, 0], raycast=True)], [
        node("qulity", [130, 130], None, [image(CELL)]),
        node("Item", [100, 100], None, [image(WHITE)]),
        node("num", [80, 30], [30, -50], [text("", 22, WHITE, 5)]),
        node("selected", [140, 140], None, [image([1, 0.85, 0.3, 0.35])], active=False),
    ])
    tree = stretch("SubmitItem", children=[
        node("showTip", [760, 620], [0, 0], [image(PANEL)], [
            node("top", [720, 70], [0, 260], None, [node("Text", [720, 64], None, [text("提交道具", 32, GOLD)])]),
            node("mid", [720, 420], [0, 10], None, [
                button("exit", [60, 60], [330, 250], "×", DIM),
                scroll_grid(cell, [700, 380], [140, 140], 4),
                node("NoItemTip", [500, 60], None, [text("没有可以提交的道具", 26, WHITE)], active=False),
            ]),
            node("downBtns", [720, 90], [0, -250], None, [button("useBtn", [220, 64], [0, 0], "提交")]),
        ]),
    ])
    write("bag_ui", "SubmitItem", tree)


def reward_cell():
    return node("BaoxiangItem", [120, 120], None, [image([0, 0, 0, 0], raycast=True)], [
        node("Bord", [110, 110], None, [image(CELL)], [
            node("Icon", [90, 90], None, [image(WHITE)]),
            node("Count", [80, 30], [12, -38], [text("", 20, WHITE, 5)]),
        ]),
    ])


def reward_list(size, pos):
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 120], "spacing": [10, 10], "constraint": 1,
                                                  "constraintCount": 5}}
    content = node("Content", [640, size[1] - 20], None, [grid], [reward_cell()])
    return node("Center", size, pos, None, [node("ViewPort", size, None, None, [content])])


def reward_detail():
    """"BaoxiangDetail" of "explore_ui": the reward preview and the chests'
    clue window ("Bg/Top/Text", the cells under "Bg/Center/ViewPort/Content"
    from "BaoxiangItem", "Bg/Lock" with "Describe", the price "Price" with
    its icon "Price/Image" and the clue button "Xiansuo", and
    "Bg/Deblocking" with "Describe", "Xunlu", "TimeTip" and "Back")."""
    tree = stretch("BaoxiangDetail", children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.45], raycast=True)]),
        node("Bg", [720, 520], None, [image(PANEL)], [
            node("Top", [700, 70], [0, 220], None, [node("Text", [700, 64], None, [text("", 32, GOLD)])]),
            reward_list([680, 280], [0, 30]),
            node("Lock", [680, 140], [0, -180], None, [
                node("Describe", [660, 40], [0, 40], [text("", 22, WHITE)]),
                node("Price", [200, 50], [-150, -30], [text("", 24, WHITE, 5)], [
                    node("Image", [44, 44], [-122, 0], [image(WHITE, raycast=True)])]),
                button("Xiansuo", [220, 60], [150, -30], "购买线索"),
            ], active=False),
            node("Deblocking", [680, 140], [0, -180], None, [
                node("Describe", [660, 40], [0, 40], [text("", 22, WHITE)]),
                button("Xunlu", [200, 60], [-120, -30], "寻路"),
                node("TimeTip", [300, 36], [0, 0], [text("", 20, [1, 0.5, 0.4, 1])]),
                button("Back", [200, 60], [120, -30], "返回"),
            ]),
        ]),
    ])
    write("explore_ui", "BaoxiangDetail", tree)


def chest_detail():
    """"ChestDetail" of "explore_ui": a map chest's window ("Bg/Top/Text",
    the reward cells, "Bg/Describe", "Bg/Open" with "OpenBuyDiomand" (its
    "Price" with "Image"), "OpenDirect" and the pointing "hand",
    "Bg/BottomDescribe", "Bg/Back")."""
    tree = stretch("ChestDetail", children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.45], raycast=True)]),
        node("Bg", [720, 560], None, [image(PANEL)], [
            node("Top", [700, 70], [0, 240], None, [node("Text", [700, 64], None, [text("", 32, GOLD)])]),
            node("Describe", [660, 40], [0, 180], [text("", 22, WHITE)]),
            reward_list([680, 260], [0, 30]),
            node("Open", [680, 80], [0, -150], None, [
                button("OpenDirect", [220, 64], [0, 0], "开启"),
                node("OpenBuyDiomand", [260, 64], [0, 0], [image(BLUE, raycast=True), BUTTON], [
                    node("Text", [120, 56], [-60, 0], [text("购买开启", 24, WHITE)]),
                    node("Price", [90, 56], [70, 0], [text("", 24, GOLD, 3)], [
                        node("Image", [40, 40], [-60, 0], [image(WHITE)])]),
                ], active=False),
                node("hand", [36, 36], [130, -30], [image(GOLD)], active=False),
            ]),
            node("BottomDescribe", [660, 36], [0, -210], [text("", 20, WHITE)]),
            button("Back", [60, 60], [320, 240], "×", DIM),
        ]),
    ])
    write("explore_ui", "ChestDetail", tree)


# Sample goods: id, icon, quality, kind (prop_type2), name, explain.
GOODS = [
    (10060001, "book_skill", 4, 3, "秘传技能书", "宠物可领悟一项秘传技能"),
    (10060002, "frag_pet", 3, 2, "宠物碎片", "集齐后可合成一只宠物"),
    (10060003, "map_piece", 2, 12, "藏宝图碎片", "三张碎片可合成一张藏宝图"),
]


def write_icons():
    # The skill book: a purple cover with its spine, the pages' edge and a
    # gold star; the pet fragment: a torn shard of a pet's portrait with a
    # paw; the treasure-map fragment: torn parchment with a dashed route to
    # a red cross.
    draw("prop_icon", "book_skill", 64, 64, [
        (rect(10, 6, 54, 58, 3), (70, 35, 120, 255)),
        (rect(47, 9, 54, 55), (245, 235, 205, 255)),
        (lambda x, y: 47 <= x <= 54 and 9 <= y <= 55 and int(y) % 4 == 0, (200, 185, 150, 255)),
        (rect(12, 6, 47, 58, 3), vertical((175, 115, 240, 255), (105, 55, 175, 255), 64)),
        (rect(12, 6, 18, 58), (80, 40, 140, 255)),
        (rect(22, 12, 42, 14), GOLD_DARK),
        (rect(22, 50, 42, 52), GOLD_DARK),
        (star(32, 32, 12, 5), ART_GOLD),
        (circle(32, 32, 2.5), (255, 250, 220, 255)),
    ])
    shard = polygon([(10, 14), (30, 4), (54, 12), (58, 36), (46, 60), (20, 56), (6, 38), (16, 30)])
    paw = any_of(ellipse(32, 40, 9, 7), *(circle(cx, cy, 4) for cx, cy in ((20, 30), (27, 23), (37, 23), (44, 30))))
    draw("prop_icon", "frag_pet", 64, 64, [
        (shard, (150, 90, 30, 255)),
        (shrunk(shard, 32, 32, 0.88), vertical((255, 205, 110, 255), (225, 130, 45, 255), 64)),
        (paw, (255, 245, 225, 255)),
        (segment(30, 4, 36, 18, 1.5), (150, 90, 30, 255)),
        (segment(58, 36, 48, 40, 1.5), (150, 90, 30, 255)),
    ])
    paper = polygon([(6, 12), (20, 8), (34, 12), (48, 7), (58, 10), (56, 30), (59, 52), (42, 56), (28, 53), (14, 57),
                     (5, 52), (8, 32)])
    route = lambda x, y: any(segment(*seg, 2.2)(x, y) for k, seg in enumerate(
        ((14, 46, 20, 36), (22, 32, 28, 26), (31, 24, 37, 22))) if k < 3)
    draw("prop_icon", "map_piece", 64, 64, [
        (paper, (140, 100, 55, 255)),
        (shrunk(paper, 32, 32, 0.9), vertical((235, 210, 160, 255), (205, 170, 115, 255), 64)),
        (lambda x, y: (x - 20) ** 2 + (y - 22) ** 2 < 40 and (x + y) % 5 < 1, (170, 135, 85, 255)),
        (route, (120, 80, 45, 255)),
        (any_of(segment(41, 16, 51, 26, 3), segment(51, 16, 41, 26, 3)), (200, 40, 40, 255)),
        (circle(14, 46, 3), (60, 120, 60, 255)),
    ])



# The exploration chests' icons (bundle "explore_icon", named by the
# chests' chest_icon): a wooden chest with bronze bands, a blue chest with
# silver bands, each with its lock.
CHEST_ICONS = [("2", (196, 140, 60, 255), (120, 80, 35, 255), (230, 170, 80, 255)),
               ("3", (90, 150, 210, 255), (45, 85, 140, 255), (225, 230, 240, 255))]


def write_chest_icons():
    os.makedirs(os.path.join(ROOT, "explore_icon"), exist_ok=True)
    for name, colour, dark, metal in CHEST_ICONS:
        light = tuple(min(255, c + 40) for c in colour[:3]) + (255,)
        draw("explore_icon", name, 64, 64, [
            (rect(6, 10, 58, 54, 6), dark),
            (rect(9, 13, 55, 26, 5), vertical(light, colour, 26)),
            (rect(9, 29, 55, 51, 2), vertical(colour, dark, 51)),
            (rect(6, 26, 58, 29), metal),
            (any_of(rect(16, 10, 20, 54), rect(44, 10, 48, 54)), metal),
            (rect(27, 23, 37, 36, 2), metal),
            (circle(32, 28, 2), dark),
            (rect(31, 28, 33, 33), dark),
        ])


def write_rows():
    table = os.path.join(ROOT, "json", "game_prop.json")
    with open(table, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {g[0] for g in GOODS}
    new = [{"prop_id": i, "prop_icon": ic, "prop_model": "prop_model_0", "prop_quality": q, "precious": 1,
            "prop_type": 2, "prop_type2": t2, "interface_jump": [], "prop_use": [], "use_limit": 0,
            "Acquisition_mode": "", "sell": [1, 10], "fragment_reward": [], "prop_price": [1, 10],
            "prop_name": name, "prop_explain": explain} for i, ic, q, t2, name, explain in GOODS]
    rows = [r for r in rows if r["prop_id"] not in ids] + new
    with open(table, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


# Level-limit rows: the capture balls name limit 3, a player-level condition
# every role meets.
LIMITS = [{"limit_id": 3, "limit_tips": "-9165010", "limit_type": 2, "limit_condit": [[4, 1]]}]


def write_limits():
    table = os.path.join(ROOT, "json", "game_limit.json")
    with open(table, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {r["limit_id"] for r in LIMITS}
    rows = [r for r in rows if r["limit_id"] not in ids] + LIMITS
    with open(table, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


TEXTS = [
    ("-100342", ("全部", "全部", "All")),
    ("-100329", ("道具", "道具", "Items")),
    ("-100400", ("技能", "技能", "Skills")),
    ("-200049", ("其他", "其他", "Other")),
    ("-300402", ("该道具不能一键使用", "該道具不能一鍵使用", "This item has no one-key use")),
    ("-300622", ("使用等级", "使用等級", "Level")),
    ("-100690", ("挖宝地点", "挖寶地點", "Dig spot")),
    ("-1004312", ("背包中存放你获得的道具。", "背包中存放你獲得的道具。", "The bag holds the items you gained.")),
    ("-300624", ("{0}已转化为{1}", "{0}已轉化為{1}", "{0} was turned into {1}")),
    ("-100697", ("材料不足", "材料不足", "Not enough materials")),
    ("-100619", ("合成获得", "合成獲得", "Made ")),
    ("-200039", ("拥有：", "擁有：", "Held: ")),
    ("-300056", ("奖励预览", "獎勵預覽", "Rewards")),
    ("-300057", ("打开宝箱可获得以下奖励", "打開寶箱可獲得以下獎勵", "The chest holds these rewards")),
    ("-300058", ("可获得以下奖励", "可獲得以下獎勵", "These rewards can be gained")),
    ("-300041", ("当前地图无法寻路", "當前地圖無法尋路", "No path-finding on this map")),
    ("-300042", ("该宝箱不在主世界，无法寻路", "該寶箱不在主世界，無法尋路", "This chest lies outside the main world")),
    ("-300043", ("打开{0}可获得以下奖励", "打開{0}可獲得以下獎勵", "Open the {0} for these rewards")),
    ("-300044", ("{0}中可能获得以下奖励", "{0}中可能獲得以下獎勵", "The {0} may hold these rewards")),
    ("-300046", ("今日剩余开启次数：{0}/{1}", "今日剩餘開啟次數：{0}/{1}", "Openings left today: {0}/{1}")),
]


if __name__ == "__main__":
    new_bag()
    old_bag()
    count_dialog("use", [node("Text (1)", [90, 56], [-50, 0], [text("1", 28, GOLD)]),
                         node("Text (2)", [90, 56], [50, 0], [text("", 28, WHITE)])], "使用")
    count_dialog("sell", [node("Text", [180, 56], None, [text("0/0", 28, GOLD)])], "出售")
    use_info()
    public_item_info()
    synthesis()
    submit_item()
    reward_detail()
    chest_detail()
    write_icons()
    write_chest_icons()
    write_rows()
    write_limits()
    add_texts(TEXTS)
