#!/usr/bin/env python3
"""Writes the sample content of the fashion centre, the bag's fashion page:

- the page "bg/FashionCenter" of the "bag_ui"/"NewBag" template
  (fashion_page(), which sample_bag.py places too): "FashionRoot" with the
  part list "Right/ShopPanel/ShopBag/PanelFashion" (the content
  "ViewPort/Content" with its hidden cell template "ItemCell", the part tabs
  "ShizhuangTypeSelect/1".."9" each with "Background/Checkmark", and the sex
  switches "ShizhuangTypeSelect/Sex/Girl|Boy"), the preview "RolePreview"
  (raw image "RoleImage" with its "Camera") and the detail "FashionDetial"
  ("Type/Price" with "OriginalPrice" and "CurrentPrice", each with
  "Money/1|2" and "Text", the acquisition text "Type/VIP", the buttons
  "Fashion/Shichuan/Button", "Fashion/Xiexia/Button",
  "Fashion/Zengsong/Button", "Fashion/Goumai/Buy", and "Property" with
  "Property_1" and "PropertyBtn");
- a plain "shop_ui"/"BuyPanle" for the buy panel the page opens;
- the appearance and tool shop "shop_ui"/"Shop" (shop_window()): the
  sliding panel "ShopRoot/Right/ShopPanel/ShopBag" with its menus and the
  fashion, mount and tool pages, the preview "ShopRoot/RolePreview", the
  detail panel "ShopRoot/FashionDetial" (icon, name, description, two
  property lines, price or way to obtain, the fashion buttons and the mount
  buttons "Zuoji/BuyOrQicheng/Buy|Qicheng|Buxing"), the tool detail
  "ShopRoot/ToolDetail", the back button and "CurrencyPos";
- the dye panel "shop_ui"/"DyeingPanle" ("Mask", "Bg" with "FashionInfo",
  the colour toggles "ColorPanel/红色|蓝色|金色" of one group, and
  "SpecifyColor|RandomColor" each with "Text" and "Button");
- the give window "givefashion_ui"/"GiveFashion" ("bg/exit", the fashion
  under "bg/mid/left", the search "bg/mid/right/Search" with "InputField",
  "Chazhao" and "back", the rows "bg/mid/right/ViewPort/Content" with the
  hidden "FriendItem" and the tip "ViewPort/Tip");
- the fashion icons in "prop_icon", each its own picture of what it dresses;
- table rows: fashions of every part for both sexes (defaults, single parts,
  a two-part and a four-part suit, equal qualities), their shop rows (sold
  for 100 diamonds or 99 gold, and unsold ones) and the texts the page and
  its cells read.

And the adornment window "userinfo_ui"/"AdornCenter": "Bg/Top/Close"; under
"Bg/Bottom" the tabs "AdornType/HeadBox|FootPrint|MessageBox|TeamIcon|
HeadIcon" (each with "On"), the list "Adorn/Title/Text",
"Adorn/AdornList/ViewPort/Content" with its hidden cell "AdornItem"
("Image", "True", "OwnState", "Wear"), "Adorn/Buy", and "AdornDetail" with
the five panels, "Price" ("Text", "Image") and "Getway"; the ground picture
"bj" of the bundle "public"; adornment rows of every kind for sex 1, 2 and
both, sold and unsold, their icons and texts.

Run after sample_bag.py (it rewrites the bag's template with this page).
"""
import json
import math
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png
from sample_road_art import any_of, both, circle, draw, ellipse, minus, polygon, rect, ring, segment, shrunk, vertical

PANEL = [0.10, 0.12, 0.18, 0.92]
CELL = [0.18, 0.22, 0.32, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
PINK = [1.0, 0.27, 0.65, 1]
GREY = [0.75, 0.78, 0.85, 1]
GREEN = [0.45, 0.9, 0.5, 1]

PART_WORDS = ["头发", "脸部", "上衣", "裤子", "鞋子", "手", "背部", "颈部", "眼部"]


def label(name, words, size, pos=None, font=22, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)])


def button(name, words, size, pos=None, color=RIBBON, font=24):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)])


def cell_template():
    band = [0.04, 0.05, 0.08, 0.78]
    return node("ItemCell", size=[150, 190], active=False, comps=[image([0, 0, 0, 0], raycast=True)], children=[
        # The choice mark: a glow behind the frame, so the labels stay clear.
        node("ItemChoose", size=[148, 148], pos=[0, 20], comps=[image([1.0, 0.85, 0.3, 0.9])], active=False),
        node("ItemNomal", size=[130, 130], pos=[0, 20], comps=[image(CELL)], children=[
            node("Icon", size=[78, 78], pos=[0, -2], comps=[image([1, 1, 1, 1])]),
            node("WearBand", size=[126, 24], pos=[0, 51], comps=[image(band)]),
            label("Wear", "", [126, 24], [0, 51], 16, GOLD),
            node("OwnStateBand", size=[126, 24], pos=[0, -51], comps=[image(band)]),
            label("OwnState", "", [126, 24], [0, -51], 16, GREEN),
        ]),
        label("Text", "", [150, 30], [0, -70], 19),
        node("LockIcon", size=[24, 28], pos=[-52, 72], comps=[image([0.85, 0.85, 0.9, 0])]),
    ])


def part_tabs():
    tabs = []
    for i, words in enumerate(PART_WORDS):
        tabs.append(node(str(i + 1), size=[74, 60], pos=[-340 + 80 * i, 0], comps=[image(SKY, raycast=True)], children=[
            node("Background", size=[74, 60], children=[
                node("Checkmark", size=[74, 60], comps=[image(RIBBON)], active=False)]),
            label("Label", words, [70, 56], None, 20, GOLD),
        ]))
    tabs.append(node("Sex", size=[100, 60], pos=[390, 0], children=[
        button("Girl", "女装", [90, 56], None, PINK, 22),
        button("Boy", "男装", [90, 56], None, SKY, 22),
    ]))
    return node("ShizhuangTypeSelect", size=[900, 64], pos=[0, 400], children=tabs)


def part_list():
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 190], "spacing": [14, 14], "constraint": 1,
                                                  "constraintCount": 5}}
    content = node("Content", [820, 760], None, [grid], [cell_template()])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchorMin"] = [0.5, 1]
    content["rectTransform"]["anchorMax"] = [0.5, 1]
    view = node("ViewPort", [820, 760], [0, -40], [image([0, 0, 0, 0.01]), {"type": "Mask"}], [content])
    panel = node("PanelFashion", [900, 880], None, None, [part_tabs(), view])
    return node("Right", [900, 880], [420, -40], [image(PANEL)], [
        node("ShopPanel", [900, 880], None, None, [node("ShopBag", [900, 880], None, None, [panel])])])


def price(name, y):
    return node(name, size=[300, 40], pos=[0, y], children=[
        node("Money", size=[36, 36], pos=[-120, 0], children=[
            node("1", size=[32, 32], comps=[image([0.95, 0.78, 0.2, 1])]),
            node("2", size=[32, 32], comps=[image([0.45, 0.8, 1.0, 1])], active=False),
        ]),
        label("Text", "", [240, 36], [30, 0], 22, GOLD, 3),
    ])


def preview():
    camera = node("Camera", comps=[{"type": "Camera", "fields": {
        "clearFlags": 2, "backgroundColor": [0.14, 0.2, 0.32, 1], "fieldOfView": 30}}])
    image_ = node("RoleImage", size=[500, 560], comps=[
        {"type": "RawImage", "fields": {"raycastTarget": True}},
        {"type": "BoxCollider", "fields": {"size": [500, 560, 1]}}], children=[camera])
    return node("RolePreview", [500, 560], [-440, 120], None, [image_])


def detail():
    return node("FashionDetial", [620, 300], [-440, -330], [image(PANEL)], children=[
        node("Type", [600, 90], [0, 95], None, [
            node("Price", [600, 90], None, None, [price("OriginalPrice", 22), price("CurrentPrice", -22)]),
            label("VIP", "", [580, 80], None, 21, GOLD),
        ]),
        node("Property", [600, 50], [0, 20], None, [
            label("Property_1", "", [400, 44], [-90, 0], 21, GREY, 3),
            button("PropertyBtn", "属性总览", [150, 44], [215, 0], SKY, 20),
        ]),
        node("Fashion", [600, 80], [0, -80], None, [
            node("Shichuan", [140, 64], [-225, 0], None, [button("Button", "购买试穿", [136, 60], None, RIBBON, 21)]),
            node("Xiexia", [140, 64], [-75, 0], None, [button("Button", "卸下", [136, 60], None, SKY, 21)]),
            node("Zengsong", [140, 64], [75, 0], None, [button("Button", "赠送", [136, 60], None, SKY, 21)]),
            node("Goumai", [140, 64], [225, 0], None, [button("Buy", "购买", [136, 60], None, RIBBON, 21)]),
        ]),
    ])


def shop_detail():
    """The shop's detail panel "FashionDetial", for fashions and mounts."""
    return node("FashionDetial", [620, 520], [-440, -200], [image(PANEL)], children=[
        node("PropIcon", [600, 120], [0, 190], None, [
            node("Icon", [110, 110], [-230, 0], [image(CELL)], [node("Image", [80, 80], None, [image([1, 1, 1, 1])])]),
            label("ToolName", "", [420, 50], [70, 20], 26, GOLD, 3),
        ]),
        node("PropDescribe", [600, 170], [0, 50], None, [
            label("Text", "", [580, 60], [0, 50], 20, GREY, 3),
            node("Property", [600, 100], [0, -30], None, [
                label("Property_1", "", [400, 40], [-90, 22], 21, GREY, 3),
                label("Property_2", "", [400, 40], [-90, -22], 21, GREY, 3),
                button("PropertyBtn", "属性总览", [150, 44], [215, 0], SKY, 20),
            ]),
        ]),
        node("Type", [600, 90], [0, -90], None, [
            node("Price", [600, 90], None, None, [price("OriginalPrice", 22), price("CurrentPrice", -22)]),
            label("VIP", "", [580, 80], None, 21, GOLD),
        ]),
        node("Fashion", [600, 80], [0, -200], None, [
            node("Shichuan", [140, 64], [-225, 0], None, [button("Button", "购买试穿", [136, 60], None, RIBBON, 21)]),
            node("Xiexia", [140, 64], [-75, 0], None, [button("Button", "卸下", [136, 60], None, SKY, 21)]),
            node("Zengsong", [140, 64], [75, 0], None, [button("Button", "赠送", [136, 60], None, SKY, 21)]),
            node("Goumai", [140, 64], [225, 0], None, [button("Buy", "购买", [136, 60], None, RIBBON, 21)]),
        ]),
        node("Zuoji", [600, 80], [0, -200], None, active=False, children=[
            node("Zengsong", [140, 64], [-150, 0], None, [button("Button", "赠送", [136, 60], None, SKY, 21)]),
            node("BuyOrQicheng", [140, 64], [150, 0], None, [
                button("Buy", "购买", [136, 60], None, RIBBON, 21),
                button("Qicheng", "骑乘", [136, 60], None, RIBBON, 21),
                button("Buxing", "步行", [136, 60], None, SKY, 21),
            ]),
        ]),
    ])


TOOL_TABS = [("All", "全部"), ("Orvelqiu", "精灵球"), ("Pet", "宠物"), ("Jiejing", "结晶")]
SHOP_BAG = "ShopRoot/Right/ShopPanel/ShopBag/"


def shop_list(name, cell, tabs=None, active=None):
    """One page of the shop's menu: "ViewPort/Content" with the hidden cell
    template, under its tabs when it has them."""
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 190], "spacing": [14, 14], "constraint": 1,
                                                  "constraintCount": 5}}
    content = node("Content", [820, 700], None, [grid], [cell])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchorMin"] = [0.5, 1]
    content["rectTransform"]["anchorMax"] = [0.5, 1]
    view = node("ViewPort", [820, 700], [0, -60], [image([0, 0, 0, 0.01]), {"type": "Mask"}], [content])
    return node(name, [900, 800], [0, -40], None, ([tabs] if tabs else []) + [view], active=active)


def tool_tabs():
    path = SHOP_BAG + "PanelTool/ToolTypeSelect"
    tabs = []
    for i, (name, words) in enumerate(TOOL_TABS):
        tabs.append(node(name, size=[150, 56], pos=[-300 + 170 * i, 0], comps=[
            image(SKY, raycast=True),
            {"type": "Toggle", "fields": {"isOn": i == 0, "group": {"$ref": path, "component": "ToggleGroup"},
                                          "graphic": {"$ref": path + "/" + name + "/Checkmark", "component": "Image"}}}],
            children=[node("Checkmark", size=[150, 56], comps=[image(RIBBON)]),
                      label("Label", words, [146, 52], None, 21, GOLD)]))
    return node("ToolTypeSelect", size=[900, 64], pos=[0, 340], comps=[{"type": "ToggleGroup"}], children=tabs)


def menu_toggle(name, words, x, on):
    return node(name, size=[200, 64], pos=[x, 0], comps=[image(SKY, raycast=True)], children=[
        node("Background", size=[200, 64], children=[
            node("Checkmark", size=[200, 64], comps=[image(RIBBON)], active=on)]),
        label("Text", words, [190, 60], None, 24),
    ])


def tool_detail():
    """The tool detail "ToolDetail": icon, name, held count, source button,
    description, prices, the count chooser with its slider panel and Buy."""
    slider = {"type": "Slider", "fields": {"minValue": 0, "maxValue": 999, "wholeNumbers": True, "value": 1}}
    return node("ToolDetail", [620, 560], [-640, -250], [image(PANEL)], active=False, children=[
        node("PropIcon", [600, 130], [0, 200], None, [
            node("Icon", [110, 110], [-230, 0], [image(CELL)], [node("Image", [80, 80], None, [image([1, 1, 1, 1])])]),
            label("ToolName", "", [300, 44], [0, 30], 26, GOLD, 3),
            label("ToolCount", "0", [300, 36], [0, -20], 20, GREY, 3),
            button("Get", "获取途径", [130, 48], [220, 0], SKY, 19),
        ]),
        node("PropDescribe", [600, 110], [0, 80], None, [label("Text", "", [580, 100], None, 20, GREY, 3)]),
        node("Price", [600, 90], [0, -20], None, [
            node("OriginalPrice", [300, 40], [0, 22], None, [
                node("Image", [32, 32], [-120, 0], [image([1, 1, 1, 1])]), label("Text", "", [240, 36], [30, 0], 22, GREY, 3)]),
            node("CurrentPrice", [300, 40], [0, -22], None, [
                node("Image", [32, 32], [-120, 0], [image([1, 1, 1, 1])]), label("Text", "", [240, 36], [30, 0], 22, GOLD, 3)]),
        ]),
        node("ToolCountCtrl", [600, 70], [0, -110], None, [
            button("Minus", "-", [70, 60], [-150, 0], SKY, 30),
            node("BuyCount", [200, 60], None, [image(CELL)], [label("Count", "1/999", [200, 60], None, 24, GOLD)]),
            button("Plug", "+", [70, 60], [150, 0], SKY, 30),
        ]),
        node("ToolCountSlider", [600, 60], [0, -180], None, active=False, children=[
            node("Slider", [360, 30], [-60, 0], [image([0.06, 0.07, 0.1, 1], raycast=True), slider]),
            label("Count", "1", [80, 40], [160, 0], 22, GOLD),
            button("MaxButton", "最大", [80, 44], [250, 0], SKY, 19),
            button("MinButton", "最小", [80, 44], [250, 0], SKY, 19),
        ]),
        button("Buy", "购买", [200, 64], [0, -240], RIBBON, 24),
    ])


def shop_window():
    """The appearance and tool shop "shop_ui"/"Shop": under "ShopRoot" the
    sliding panel "Right/ShopPanel/ShopBag" (the menu toggles under
    "ToggleGroup", the pages "PanelFashion" with the part tabs and the sex
    switches, "PanelZuoji" and "PanelTool" with the tool tabs, each list a
    "ViewPort/Content" with its hidden "ItemCell"), the preview
    "RolePreview", the details "FashionDetial" and "ToolDetail", the back
    button "top/btn_back"; and "CurrencyPos"."""
    menus = node("ToggleGroup", [900, 70], [0, 440], None, [
        menu_toggle("ToggleShizhuang", "时装", -220, True),
        menu_toggle("ToggleZuoji", "坐骑", 0, False),
        menu_toggle("ToggleTool", "道具", 220, False)])
    fashion = shop_list("PanelFashion", cell_template(), part_tabs())
    fashion["children"][0]["rectTransform"]["anchoredPosition"] = [0, 340]
    pages = [fashion, shop_list("PanelZuoji", cell_template(), active=False),
             shop_list("PanelTool", cell_template(), tool_tabs(), active=False)]
    right = node("Right", [960, 960], [366, 0], [image(PANEL)], [
        node("ShopPanel", [960, 960], None, None, [node("ShopBag", [960, 960], None, None, [menus] + pages)])])
    view = preview()
    view["rectTransform"]["anchoredPosition"] = [-640, 262]
    view["rectTransform"]["sizeDelta"] = [480, 480]
    view["children"][0]["rectTransform"]["sizeDelta"] = [480, 480]
    detail_ = shop_detail()
    detail_["rectTransform"]["anchoredPosition"] = [-640, -270]
    top = node("top", [1920, 80], [0, 500], None, [button("btn_back", "返回", [140, 60], [-870, 0], SKY, 24)])
    return node("Shop", size=[1920, 1080], comps=[image([0, 0, 0, 0.6], raycast=True)], children=[
        stretch("ShopRoot", children=[right, view, detail_, tool_detail(), top]),
        node("CurrencyPos", [400, 60], [700, 500])])


def fashion_page():
    """The bag's fashion page ("bg/FashionCenter"), hidden until its tab."""
    return stretch("FashionCenter", active=False, children=[
        stretch("FashionRoot", children=[part_list(), preview(), detail()])])


def buy_panel():
    """A plain "shop_ui"/"BuyPanle" until the shop's buy panel brings its own."""
    return node("BuyPanle", size=[700, 460], comps=[image(PANEL, raycast=True)], children=[
        label("Title", "购买", [600, 60], [0, 180], 30, GOLD),
        node("Content", [640, 300], [0, -20]),
    ])


def place_in_bag():
    path = os.path.join(ROOT, "bag_ui", "templates", "NewBag.json")
    with open(path, encoding="utf-8") as f:
        tree = json.load(f)
    bg = next(child for child in tree["children"] if child["name"] == "bg")
    bg["children"] = [fashion_page() if child["name"] == "FashionCenter" else child for child in bg["children"]]
    with open(path, "w") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)


# id, name text, sex, parts, quality, default, model, sold (currency, price) or None, (zhs, en) name
FASHIONS = [
    (14190101, "-9190101", 1, [1], 1, 1, "nan_hair", None, ("清爽短发", "Short hair")),
    (14190103, "-9190103", 1, [3], 1, 1, "nan_body", None, ("训练家上衣", "Trainer top")),
    (14190104, "-9190104", 1, [4], 1, 1, "nan_body", None, ("训练家长裤", "Trainer trousers")),
    (14190105, "-9190105", 1, [5], 1, 1, "nan_shoes", None, ("训练家跑鞋", "Trainer shoes")),
    (14190111, "-9190111", 1, [3], 3, 0, "nan_body", (2, 100), ("星辉上衣", "Starlight top")),
    (14190112, "-9190112", 1, [3], 2, 0, "nan_body", (1, 99), ("晨光上衣", "Dawn top")),  # dyes with 3 units
    (14190113, "-9190113", 1, [3], 3, 0, "nan_body", None, ("旧时上衣", "Old top")),
    (14190121, "-9190121", 1, [3, 4], 4, 0, "nan_body", (2, 100), ("海风套装", "Sea breeze suit")),
    (14190131, "-9190131", 1, [1, 3, 4, 5], 5, 0, "nan_body", (1, 99), ("远航全套", "Voyager outfit")),
    (14190141, "-9190141", 1, [7], 2, 0, "14195097", (2, 100), ("云翼披风", "Cloud cape")),
    (14190201, "-9190201", 2, [1], 1, 1, "nv_hair", None, ("柔顺长发", "Long hair")),
    (14190203, "-9190203", 2, [3], 1, 1, "nv_body", None, ("训练家衬衫", "Trainer blouse")),
    (14190204, "-9190204", 2, [4], 1, 1, "nv_body", None, ("训练家短裙", "Trainer skirt")),
    (14190205, "-9190205", 2, [5], 1, 1, "nv_shoes", None, ("训练家小靴", "Trainer boots")),
    (14190211, "-9190211", 2, [3], 2, 0, "nv_body", (2, 100), ("花语上衣", "Blossom top")),
    (14190221, "-9190221", 2, [3, 4], 3, 0, "nv_body", (2, 100), ("花语套装", "Blossom suit")),
    (14190202, "-9190202", 2, [1], 2, 0, "nv_hair", None, ("俏皮双马尾", "Twin tails")),
    (14190213, "-9190213", 2, [3], 3, 0, "nv_body", None, ("星月上衣", "Moonlit top")),
    (14190241, "-9190241", 2, [7], 2, 0, "14195097", None, ("花瓣披风", "Petal cape")),
]


def clothes_row(f):
    fid, name, sex, parts, quality, imit, model, sold, _ = f
    return {"Clothes_id": fid, "Clothes_name": name, "prop_icon": "fashion_%d" % fid, "prop_model": model,
            "is_model": 1, "prop_quality": quality, "clothes": parts, "imit": imit, "sex": sex, "mount_point": "",
            "add_prop": [[0, 1, 50]] if quality % 2 else [[1, 3, 2]], "colour": [],
            "prop_explain": "-9190900", "Acquisition_mode": "-9190901", "use_limit": 0, "limit": 0,
            "dyeing_num": 3 if fid == 14190112 else 0, "display": 1}


def shop_row(f):
    fid, name, _, _, _, _, _, sold, _ = f
    return {"prop_id": fid, "prop_name": name, "shop_type": 2, "shop_type2": 1, "IsGive": 1, "Give_limt": 0,
            "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": list(sold)}


JSON = os.path.join(ROOT, "json")


def append_rows(table, rows, key):
    path = os.path.join(JSON, table + ".json")
    with open(path, encoding="utf-8") as f:
        text_ = f.read()
    known = {row[key] for row in json.loads(text_)}
    lines = "".join(",\n  " + json.dumps(row, ensure_ascii=False) for row in rows if row[key] not in known)
    if not lines:
        return
    end = text_.rstrip().rfind("]")
    text_ = text_[:end].rstrip() + lines + "\n" + text_[end:]
    json.loads(text_)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_)


# Each fashion's colours (main, trim), in the order of FASHIONS.
FASHION_COLOURS = [((120, 80, 50), (170, 120, 80)), ((70, 130, 210), (245, 245, 250)), ((60, 70, 110), (150, 160, 190)),
                   ((230, 90, 60), (250, 250, 250)), ((250, 200, 70), (120, 60, 180)), ((240, 150, 80), (255, 240, 210)),
                   ((150, 150, 160), (90, 90, 100)), ((40, 150, 170), (240, 250, 250)), ((30, 60, 120), (240, 200, 80)),
                   ((200, 210, 240), (120, 150, 220)), ((40, 30, 30), (120, 80, 70)), ((240, 170, 190), (255, 255, 255)),
                   ((110, 60, 140), (240, 220, 250)), ((150, 80, 60), (240, 200, 160)), ((250, 140, 170), (120, 200, 120)),
                   ((250, 120, 150), (255, 240, 120)), ((60, 40, 30), (250, 110, 160)), ((60, 60, 130), (250, 230, 140)),
                   ((250, 170, 200), (250, 90, 140))]


def fashion_icons():
    """Each fashion's own picture: what it dresses (hair, a top, trousers
    or a skirt, shoes, a cape, or the set it is), in its own colours."""
    for k, f in enumerate(FASHIONS):
        main, trim = FASHION_COLOURS[k % len(FASHION_COLOURS)]
        draw("prop_icon", "fashion_%d" % f[0], 64, 64, fashion_layers(f[2], f[3], main + (255,), trim + (255,)))


def fashion_layers(sex, parts, main, trim):
    dark = tuple(c * 3 // 5 for c in main[:3]) + (255,)
    light = tuple(min(255, c + 45) for c in main[:3]) + (255,)
    shade = vertical(light, main, 64)
    if parts == [1]:
        face = ellipse(32, 36, 14, 16)
        hair = (polygon([(14, 30), (18, 14), (32, 8), (46, 14), (50, 30), (50, 56), (42, 40), (22, 40), (14, 56)])
                if sex == 2 else polygon([(16, 32), (18, 16), (32, 9), (46, 16), (48, 32), (44, 24), (20, 24)]))
        return [(face, (245, 215, 185, 255)), (hair, dark), (shrunk(hair, 32, 24, 0.85), shade),
                (segment(24, 16, 30, 26, 2), light), (circle(26, 38, 1.8), (40, 30, 30, 255)),
                (circle(38, 38, 1.8), (40, 30, 30, 255))]
    shirt = polygon([(22, 8), (32, 14), (42, 8), (58, 18), (52, 30), (46, 26), (46, 52), (18, 52), (18, 26), (12, 30),
                     (6, 18)])
    collar = polygon([(25, 9), (32, 18), (39, 9), (42, 11), (32, 23), (22, 11)])
    top = [(shirt, dark), (shrunk(shirt, 32, 30, 0.9), shade), (collar, trim),
           (segment(32, 24, 32, 50, 1.5), dark)] + [(circle(34.5, y, 1.5), trim) for y in (30, 38, 46)]
    trousers = polygon([(18, 8), (46, 8), (50, 58), (36, 58), (32, 26), (28, 58), (14, 58)])
    skirt = polygon([(20, 12), (44, 12), (54, 52), (10, 52)])
    legs = skirt if sex == 2 else trousers
    bottom = [(legs, dark), (shrunk(legs, 32, 32, 0.9), shade), (rect(18, 8, 46, 14) if sex == 1 else rect(20, 12, 44, 17),
                                                                     trim)]
    if parts == [3]:
        return top
    if parts == [4]:
        return bottom
    if parts == [5]:
        boot = polygon([(14, 10), (30, 10), (30, 36), (52, 40), (56, 52), (12, 52)] if sex == 2 else
                       [(10, 26), (30, 24), (38, 30), (54, 34), (58, 46), (8, 46)])
        return [(boot, dark), (shrunk(boot, 32, 34, 0.88), shade), (rect(8, 46, 58, 52) if sex == 1 else
                                                                       rect(12, 52, 56, 56), trim),
                (any_of(*(circle(x, 32 if sex == 1 else 20, 1.6) for x in (24, 30))), trim)]
    if parts == [7]:
        cape = polygon([(22, 8), (42, 8), (56, 56), (32, 50), (8, 56)])
        return [(cape, dark), (shrunk(cape, 32, 32, 0.88), shade), (rect(20, 6, 44, 12, 3), trim),
                (circle(32, 9, 3), (250, 210, 80, 255))]
    # A set: its top over its bottom, and a hat of its colours for a full one.
    small = lambda layers, k, dy: [(shrunk(shape, 32, 32 - dy, k), c) for shape, c in layers]
    layers = small(bottom, 0.55, 14) + small(top, 0.6, -10)
    if 1 in parts:
        layers += [(ellipse(50, 14, 11, 6), dark), (ellipse(50, 11, 7, 6), shade), (rect(39, 14, 61, 16), trim)]
    return layers



def adorn_pictures():
    """The adornments drawn here: the wave and petal head boxes (the border
    sprite, named by the id, is the box alone with its middle open; the
    icon shows it round a head), the footprints, the chat bubbles, the
    flame team logo and the sea head icon."""
    head = [(rect(10, 10, 54, 54), vertical((150, 190, 230, 255), (110, 150, 200, 255), 54)),
            (ellipse(32, 60, 16, 12), (70, 110, 170, 255)), (circle(32, 32, 10), (245, 215, 185, 255))]
    boxes = {8002: wave_box(), 8003: petal_box()}
    for did, box in boxes.items():
        draw("prop_icon", str(did), 64, 64, box)
        draw("prop_icon", "adorn_%d" % did, 64, 64, head + box)
    paw = lambda cx, cy, k: [(ellipse(cx, cy + 4 * k, 6 * k, 5 * k), (120, 80, 60, 255))] + [
        (circle(cx + dx * k, cy + dy * k, 2.4 * k), (120, 80, 60, 255)) for dx, dy in ((-6, -3), (-2, -8), (3, -8), (7, -3))]
    draw("prop_icon", "adorn_8101", 64, 64, paw(20, 44, 1.2) + paw(42, 22, 1.2))
    gale = [(minus(ring(20, 40, 18, 15), rect(0, 40, 64, 64)), (140, 200, 240, 255)),
            (minus(ring(28, 34, 12, 9.5), rect(0, 34, 64, 64)), (180, 225, 250, 255))]
    sole = [(ellipse(46, 40, 7, 12), (70, 90, 140, 255)), (ellipse(46, 38, 4.5, 8), (120, 150, 210, 255))]
    draw("prop_icon", "adorn_8102", 64, 64, gale + sole + [(segment(4, 52, 30, 52, 3), (140, 200, 240, 255))])
    cloud = any_of(circle(20, 30, 12), circle(34, 24, 14), circle(47, 31, 11), rect(12, 28, 54, 42, 7))
    draw("prop_icon", "adorn_8201", 64, 64, [
        (any_of(cloud, polygon([(18, 38), (26, 40), (12, 54)])), (120, 170, 220, 255)),
        (shrunk(cloud, 33, 32, 0.88), (255, 255, 255, 255)), (ellipse(26, 26, 5, 3), (225, 240, 255, 255))])
    bubble = rect(1, 6, 63, 50, 5)
    grain = lambda x, y: int(y + 3 * math.sin(x / 6.0)) % 7 == 0
    # The wood bubble is also the chat line's backing: pale, so that the
    # line's words read on it, and without a tail, which side it speaks
    # from being the chat's. It fills the picture's width with a thin rim
    # and small corners, so that stretched to a line's width the rim stays
    # clear of the words.
    draw("prop_icon", "adorn_8202", 64, 64, [
        (bubble, (140, 95, 50, 255)),
        (rect(3, 8, 61, 48, 4), vertical((240, 215, 175, 255), (220, 190, 145, 255), 50)),
        (both(rect(5, 10, 59, 46, 3), grain), (205, 170, 125, 255))])
    shield = polygon([(32, 4), (56, 12), (54, 36), (32, 60), (10, 36), (8, 12)])
    draw("prop_icon", "adorn_8301", 64, 64, [
        (shield, (90, 30, 30, 255)), (shrunk(shield, 32, 30, 0.85), vertical((200, 60, 50, 255), (130, 30, 30, 255), 60)),
        (polygon([(32, 12), (44, 32), (41, 48), (32, 52), (23, 48), (20, 32), (28, 24)]), (250, 170, 60, 255)),
        (polygon([(32, 28), (38, 40), (35, 48), (29, 48), (26, 40)]), (255, 240, 180, 255))])
    sea = lambda x, y: y > 40 + 3 * math.sin(x / 5.0)
    draw("prop_icon", "adorn_8006", 64, 64, [
        (rect(0, 0, 64, 64, 8), vertical((150, 210, 240, 255), (90, 160, 220, 255), 64)),
        (circle(50, 14, 6), (255, 235, 150, 255)),
        (ellipse(32, 66, 20, 16), (40, 110, 150, 255)), (circle(32, 34, 11), (245, 215, 185, 255)),
        (both(circle(32, 32, 12), lambda x, y: y < 29), (60, 50, 45, 255)),
        (both(rect(0, 0, 64, 64, 8), sea), (40, 120, 190, 220))])


def wave_box():
    # A blue box with white wave crests along its foot.
    frame = minus(rect(2, 2, 62, 62, 6), rect(10, 10, 54, 54, 2))
    crests = any_of(*(circle(x, 58, 4) for x in (12, 24, 36, 48)))
    return [(frame, vertical((110, 180, 240, 255), (40, 100, 190, 255), 64)),
            (minus(frame, rect(5, 5, 59, 59, 4)), (20, 60, 130, 255)),
            (minus(crests, rect(10, 10, 54, 54)), (245, 250, 255, 255))]


def petal_box():
    # A pink box with a five-petal flower on each corner.
    frame = minus(rect(4, 4, 60, 60, 4), rect(10, 10, 54, 54, 2))
    layers = [(frame, vertical((250, 180, 205, 255), (220, 120, 160, 255), 64))]
    for cx, cy in ((8, 8), (56, 8), (8, 56), (56, 56)):
        layers += [(circle(cx + 4 * math.cos(k * 1.2566), cy + 4 * math.sin(k * 1.2566), 3.2), (255, 225, 235, 255))
                   for k in range(5)] + [(circle(cx, cy, 2.2), (250, 200, 80, 255))]
    return layers


def adorn_cell():
    return node("AdornItem", size=[130, 150], active=False, comps=[image(CELL, raycast=True)], children=[
        node("True", size=[130, 150], comps=[image([1.0, 0.85, 0.3, 0.9])], active=False),
        node("Back", size=[122, 142], comps=[image(CELL)]),
        # The picture keeps clear of the worn mark above and the state below.
        node("Image", size=[80, 80], pos=[0, 0], comps=[image([1, 1, 1, 1])]),
        label("Wear", "", [126, 24], [0, 60], 16, GOLD),
        label("OwnState", "", [126, 24], [0, -58], 16, GREEN),
    ])


def detail_panel(name, up, down):
    return node(name, [620, 560], [0, 60], None, [node("Up", [600, 380], [0, 80], None, up),
                                                  node("Down", [600, 150], [0, -200], None, down)], active=False)


def adorn_center():
    tabs = [node(n, [150, 64], [-300 + 150 * i, 0], [image(SKY, raycast=True)], [
        node("On", [150, 64], None, [image(RIBBON)], active=False), label("Text", w, [140, 60], None, 22, GOLD)])
        for i, (n, w) in enumerate([("HeadBox", "头像框"), ("FootPrint", "足迹"), ("MessageBox", "对话框"),
                                    ("TeamIcon", "队标"), ("HeadIcon", "头像")])]
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [130, 150], "spacing": [12, 12], "constraint": 1,
                                                  "constraintCount": 4}}
    content = node("Content", [560, 600], None, [grid], [adorn_cell()])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchorMin"] = [0.5, 1]
    content["rectTransform"]["anchorMax"] = [0.5, 1]
    camera = node("Camera", comps=[{"type": "Camera", "fields": {
        "clearFlags": 2, "backgroundColor": [0.14, 0.2, 0.32, 1], "fieldOfView": 40}}])
    head = node("head_icon", [160, 160], [0, 20], None, [
        node("image", [130, 130], None, [image([1, 1, 1, 1])]),
        node("border", [160, 160], None, [image([1, 1, 1, 1])], [label("level", "", [50, 30], [55, -60], 18)]),
        node("CampIcon", [40, 40], [-60, 60], [image([1, 1, 1, 0])]),
    ])
    name_ = lambda n: label(n, "", [560, 40], [0, 40], 26, GOLD)
    says = lambda n: label(n, "", [560, 60], [0, -20], 20, GREY)
    panels = [
        detail_panel("HeadBoxDetail", [head], [name_("BoxName"), says("BoxDescribe")]),
        detail_panel("FootprintDetail", [node("UIRoleModel", [560, 380], None, None, [
            node("roleimg", [560, 380], None, [{"type": "RawImage", "fields": {"raycastTarget": True}},
                                               {"type": "BoxCollider", "fields": {"size": [560, 380, 1]}}], [camera])])],
                     [name_("FootprintName"), says("FootprintDescribe")]),
        detail_panel("DialogBoxDetail", [node("bubble_1", [360, 90], [0, 70], [image([1, 1, 1, 1])]),
                                         node("bubble_2", [360, 90], [0, -50], [image([1, 1, 1, 1])])],
                     [name_("DialogBoxName"), says("DialogBoxDescribe")]),
        detail_panel("TeamLogoDetail", [node("TeamLogo", [200, 200])], [name_("TeamLogoName"), says("TeamLogoDescribe")]),
        detail_panel("HeadiconDetail", [node("Icon", [160, 160], [0, 20], [image([1, 1, 1, 1])])], [says("Describe")]),
        node("Price", [300, 50], [-120, -330], None, [
            node("Image", [40, 40], [-100, 0], [image([1, 1, 1, 1])]), label("Text", "", [200, 44], [30, 0], 24, GOLD, 3)]),
        label("Getway", "", [560, 50], [0, -330], 22, GOLD),
    ]
    bottom = node("Bottom", [1500, 860], [0, -60], None, [
        node("AdornType", [750, 64], [-340, 390], None, tabs),
        node("Adorn", [620, 760], [-400, -40], [image(PANEL)], [
            node("Title", [600, 50], [0, 350], None, [label("Text", "", [600, 48], None, 26, GOLD)]),
            node("AdornList", [580, 600], [0, 20], None, [
                node("ViewPort", [580, 600], None, [image([0, 0, 0, 0.01]), {"type": "Mask"}], [content])]),
            button("Buy", "购买", [180, 60], [0, -330]),
        ]),
        node("AdornDetail", [660, 760], [360, -40], [image(PANEL)], panels),
    ])
    return node("AdornCenter", size=[1600, 1000], comps=[image([0.06, 0.07, 0.10, 0.98], raycast=True)], children=[
        node("Bg", [1600, 1000], None, None, [
            node("Top", [1600, 90], [0, 455], [image([0.14, 0.16, 0.24, 1])], [
                label("Title", "装扮", [300, 80], None, 36, GOLD), button("Close", "关闭", [120, 64], [720, 0])]),
            bottom,
        ])])


def dye_panel():
    colours = [("红色", [0.85, 0.2, 0.2, 1]), ("蓝色", [0.2, 0.4, 0.9, 1]), ("金色", [0.95, 0.8, 0.3, 1])]
    toggles = [node(name, [90, 90], [-110 + 110 * i, 0], [image(c, raycast=True), {"type": "Toggle"}])
               for i, (name, c) in enumerate(colours)]
    return node("DyeingPanle", size=[1920, 1080], children=[
        node("Mask", [1920, 1080], None, [image([0, 0, 0, 0.6], raycast=True)]),
        node("Bg", [700, 620], None, [image(PANEL, raycast=True)], [
            label("TopTitle", "染色", [300, 50], [0, 270], 30, GOLD),
            node("FashionInfo", [600, 140], [0, 170], None, [
                node("ItemNomal", [120, 120], [-200, 0], [image(CELL)], [node("Icon", [100, 100], None, [image([1, 1, 1, 1])])]),
                label("FashionName", "", [360, 50], [80, 0], 26, GOLD, 3),
            ]),
            label("ColorTitle", "选择颜色", [300, 40], [-150, 60], 22, GREY, 3),
            label("CurrentColor", "", [200, 40], [150, 60], 22, GREY),
            node("ColorPanel", [400, 100], [0, -30], [{"type": "ToggleGroup"}], toggles),
            label("Tip", "", [600, 36], [0, -110], 18, GREY),
            node("SpecifyColor", [300, 120], [-160, -210], None, [
                label("Text", "", [300, 40], [0, 40], 20, GOLD), button("Button", "指定染色", [200, 60], [0, -20])]),
            node("RandomColor", [300, 120], [160, -210], None, [
                label("Text", "", [300, 40], [0, 40], 20, GOLD), button("Button", "随机染色", [200, 60], [0, -20], SKY)]),
        ]),
    ])


def give_fashion():
    left = node("left", [560, 700], [-320, -20], [image(PANEL)], [
        node("PropIcon", [520, 200], [0, 220], None, [
            node("Icon", [140, 140], [-160, 0], [image(CELL)], [node("Image", [110, 110], None, [image([1, 1, 1, 1])])]),
            label("ToolName", "", [300, 50], [80, 30], 28, GOLD, 3),
        ]),
        node("PropDescribe", [520, 220], [0, 10], None, [
            label("Text", "", [500, 80], [0, 60], 20, GREY, 3),
            node("Property", [500, 100], [0, -40], None, [
                label("Property_1", "", [500, 40], [0, 20], 20, GREEN, 3),
                label("Property_2", "", [500, 40], [0, -20], 20, GREEN, 3),
            ]),
        ]),
        node("Price", [520, 100], [0, -220], None, [price("OriginalPrice", 22), price("CurrentPrice", -22)]),
    ])
    field = node("InputField", [300, 56], [-120, -35], [image([0.95, 0.95, 0.95, 1], raycast=True), {"type": "InputField"}],
                 [label("Text", "", [280, 50], None, 22, (0.1, 0.1, 0.1, 1), 3)])
    row = node("FriendItem", [560, 86], None, [image(CELL)], [
        node("head_icon", [70, 70], [-230, 0], None, [
            node("image", [60, 60], None, [image([1, 1, 1, 1])]),
            node("border", [70, 70], None, [image([1, 1, 1, 0])], [label("level", "", [40, 24], [25, -25], 14)]),
            node("CampIcon", [20, 20], [-25, 25], [image([1, 1, 1, 0])]),
        ]),
        label("Name", "", [220, 40], [-60, 0], 22, (1, 1, 1, 1), 3),
        node("Intimacy", [100, 40], [110, 0], [image([0.55, 0.12, 0.3, 1])], [label("Text", "", [96, 36], None, 20)]),
        button("Send", "赠送", [100, 50], [215, 0], SKY, 20),
    ], active=False)
    grid = {"type": "VerticalLayoutGroup", "fields": {"spacing": 8}}
    content = node("Content", [560, 520], None, [grid], [row])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchorMin"] = [0.5, 1]
    content["rectTransform"]["anchorMax"] = [0.5, 1]
    right = node("right", [600, 700], [300, -20], [image(PANEL)], [
        node("Search", [580, 120], [0, 300], None, [field, button("Chazhao", "查找", [110, 56], [30, -35], SKY, 22),
                                                 button("back", "返回", [110, 56], [200, -35], RIBBON, 22)]),
        node("ViewPort", [580, 540], [0, -60], [image([0, 0, 0, 0.01]), {"type": "Mask"}], [
            content, label("Tip", "", [500, 60], None, 22, GREY)]),
    ])
    tree = node("GiveFashion", size=[1300, 860], comps=[image([0.06, 0.07, 0.10, 0.98], raycast=True)], children=[
        node("bg", [1300, 860], None, None, [
            label("Title", "赠送时装", [400, 60], [0, 390], 32, GOLD),
            button("exit", "关闭", [120, 60], [580, 390]),
            node("mid", [1300, 760], [0, -30], None, [left, right]),
        ])])
    tree["children"][0]["children"][2]["children"][1]["children"][0]["children"][2]["active"] = False
    return tree


# id, kind, sex, icon, preview asset, sold (currency item, price) or None, owned, (zhs, en)
ADORNMENTS = [
    (8001, 1, 3, "8001", "8001", None, True, ("星辰头像框", "Star frame")),
    (8002, 1, 1, "adorn_8002", "8002", (1, 100), False, ("海浪头像框", "Wave frame")),
    (8003, 1, 2, "adorn_8003", "8003", (1, 100), False, ("花瓣头像框", "Petal frame")),
    (8101, 2, 3, "adorn_8101", "zuji_1", (1, 100), False, ("猫爪足迹", "Paw prints")),
    (8102, 2, 1, "adorn_8102", "huansu", None, False, ("疾风足迹", "Gale prints")),
    (8201, 3, 3, "adorn_8201", "adorn_8201", (1, 99), False, ("云朵对话框", "Cloud bubble")),
    (8202, 3, 1, "adorn_8202", "adorn_8202", None, True, ("木纹对话框", "Wood bubble")),
    (8301, 4, 3, "adorn_8301", "FX_logo_1", (1, 100), False, ("火焰队标", "Flame logo")),
    (8005, 5, 3, "8005", "8005", None, True, ("训练家头像", "Trainer icon")),
    (8006, 5, 1, "adorn_8006", "adorn_8006", (1, 99), False, ("海风头像", "Sea icon")),
]


def decorate_row(a):
    did, kind, sex, icon_, preview_, _, _, _ = a
    return {"Decorate_id": did, "Decorate_name": "-91%d" % did, "Decorate_initial": 0, "Type": kind, "value": [],
            "prop_icon": icon_, "prop_icon1": preview_, "prop_Type": 0, "prop_quality": 2, "sex": sex, "add_prop": [],
            "prop_explain": "-92%d" % did, "Acquisition_mode": "-9190901", "use_limit": 0, "limit": 0,
            "Unlock_Des": ""}


def main():
    place_in_bag()
    write("userinfo_ui", "AdornCenter", adorn_center())
    write("givefashion_ui", "GiveFashion", give_fashion())
    write("shop_ui", "DyeingPanle", dye_panel())
    append_rows("Decorate", [decorate_row(a) for a in ADORNMENTS], "Decorate_id")
    append_rows("shop", [{"prop_id": a[0], "prop_name": "-91%d" % a[0], "shop_type": 4, "shop_type2": a[1], "IsGive": 0,
                          "Give_limt": 0, "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": list(a[5])}
                         for a in ADORNMENTS if a[5]], "prop_id")
    adorn_pictures()
    os.makedirs(os.path.join(ROOT, "public"), exist_ok=True)
    write_png(os.path.join(ROOT, "public", "bj.png"), 64, 64,
              lambda x, y: (60 + (x // 8 + y // 8) % 2 * 40, 120, 70, 255))
    write("shop_ui", "BuyPanle", buy_panel())
    write("shop_ui", "Shop", shop_window())
    append_rows("Clothes_Main", [clothes_row(f) for f in FASHIONS], "Clothes_id")
    append_rows("shop", [shop_row(f) for f in FASHIONS if f[7]], "prop_id")
    fashion_icons()
    add_texts([(f[1], (f[8][0], f[8][0], f[8][1])) for f in FASHIONS] + [
        ("-9190900", ("一件时装", "一件時裝", "A fashion")),
        ("-9190901", ("活动获得", "活動獲得", "From events")),
        ("-300098", ("{0}小时", "{0}小時", "{0} h")),
        ("-300144", ("{0}分钟", "{0}分鐘", "{0} min")),
        ("-300145", ("{0}秒", "{0}秒", "{0} s")),
        ("-300137", ("没有需要购买的试穿时装", "沒有需要購買的試穿時裝", "Nothing tried on to buy")),
        ("-300141", ("已穿戴", "已穿戴", "Worn")),
        ("-300142", ("试穿中", "試穿中", "Trying")),
        ("-300143", ("永久", "永久", "Permanent")),
        ("-300146", ("预览中", "預覽中", "Previewing")),
        ("-300486", ("已选择颜色：", "已選擇顏色：", "Colour chosen: ")),
        ("-300151", ("没有找到这位好友", "沒有找到這位好友", "No such friend")),
        ("-300152", ("请输入好友名字", "請輸入好友名字", "Type a friend's name")),
        ("-300153", ("没有可以赠送的好友", "沒有可以贈送的好友", "No friend to give to")),
        ("-300187", ("头像框", "頭像框", "Head boxes")),
        ("-300188", ("足迹", "足跡", "Footprints")),
        ("-300189", ("对话框", "對話框", "Chat frames")),
        ("-300190", ("队标", "隊標", "Team logos")),
        ("-300191", ("头像", "頭像", "Head icons")),
        ("-300192", ("{0}", "{0}", "{0}")),
        ("-100341", ("已拥有", "已擁有", "Owned")),
    ] + [("-91%d" % a[0], (a[7][0], a[7][0], a[7][1])) for a in ADORNMENTS]
      + [("-92%d" % a[0], ("一件装扮：" + a[7][0], "一件裝扮：" + a[7][0], "An adornment: " + a[7][1])) for a in ADORNMENTS])


if __name__ == "__main__":
    main()
