#!/usr/bin/env python3
"""Writes the sample content of the store road:

- "mysteryshop_ui"/"Mysteryshop": the store window: the captured-screen
  background "bg0"; under "Bg" the title ("Title/Text", "Title/Close",
  "Title/Rule"), the left menu "Left/ViewPort/Content" with its button
  template "item" ("Text1" selected, "Text2" not), the goods grid
  "Center/Mask/ViewPort/Content" with its cell template "GoodsItem"
  ("Name", "IconBord" with "Image" and "Num", "Price" with "Text" and
  "Image", "Discount" with "Text", "LV", "LimitNum"), the refresh block
  "Update" ("Diamond/Num", "Time/Text"), the camp block "Camp"
  ("CampDetail", "Prestige/Value", "Discount/Value"), and the currency
  blocks "Coin" ("Add", "Text", "Image") and "golds" ("Add", "Text").
- "mysteryshop_ui"/"ToolStoreItem": the purchase dialog under
  "ToolDetailroot" (icon, name, stock, description, price, count controls,
  slider panel, buy button, the blocked label) over its backdrop "Mask".
- "shop_ui"/"ToolDetail": the quick tool purchase under "ToolDetailroot"
  over its mask "Mask".
- the diamonds' currency icon '2' in prop_icon;
- store rows of every panel (the mystery panel's mysterious and gold
  shops with levels, limits and discounts and two rows of equal order, the
  camp store's rows of two camps, the family store, the plain shop's balls
  and sweep ticket), the refresh price constants [10, 5, 30] and the texts
  the windows read.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png

PANEL = [0.10, 0.12, 0.18, 0.96]
CELL = [0.17, 0.20, 0.30, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
GREY = [0.78, 0.80, 0.86, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.30, 0.70, 0.40, 1]


def label(name, words, size, pos=None, font=20, color=WHITE, align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=RIBBON, font=20, extra=None, active=None):
    children = [label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)] if words else []
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=children + (extra or []), active=active)


def goods_cell():
    return node("GoodsItem", size=[196, 230], comps=[image(CELL, raycast=True), BUTTON], children=[
        label("Name", "", [186, 28], [0, 92], 19, GOLD),
        node("IconBord", size=[96, 96], pos=[0, 22], comps=[image([0.3, 0.32, 0.42, 1])], children=[
            node("Image", size=[84, 84], comps=[image(WHITE)]),
            label("Num", "", [90, 22], [0, -36], 16, WHITE, 5),
        ]),
        node("Price", size=[150, 30], pos=[0, -50], children=[
            node("Image", size=[26, 26], pos=[-44, 0], comps=[image(WHITE)]),
            label("Text", "", [100, 28], [26, 0], 20, WHITE, 3),
        ]),
        # White: the discount's ribbon (red or green) brings its own colour.
        node("Discount", size=[56, 26], pos=[-64, 60], comps=[image(WHITE)], active=False, children=[
            label("Text", "", [54, 24], None, 15, WHITE),
        ]),
        label("LV", "", [186, 22], [0, -78], 15, GREY, active=False),
        label("LimitNum", "", [186, 22], [0, -100], 15, GREY, active=False),
    ])


def menu_item():
    return node("item", size=[180, 56], comps=[image(SKY, raycast=True), BUTTON, {"type": "Toggle", "fields": {"isOn": False}}],
                children=[label("Text1", "", [170, 50], None, 22, GOLD, active=False),
                          label("Text2", "", [170, 50], None, 22, [0.62, 0.65, 0.72, 1])])


def vlist(name, size, pos=None, spacing=8):
    n = node(name, size=size, pos=pos, comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


def mysteryshop():
    grid = node("Content", size=[860, 480], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [196, 230], "spacing": [14, 14], "constraint": 1, "constraintCount": 4, "childAlignment": 1}}],
        children=[goods_cell()])
    center = node("Center", size=[880, 490], pos=[110, -15], children=[
        node("Mask", size=[880, 490], comps=[{"type": "RectMask2D"}], children=[
            node("ViewPort", size=[880, 490], children=[grid])])])
    left = node("Left", size=[200, 490], pos=[-460, -15], comps=[image([0.08, 0.09, 0.14, 1])], children=[
        node("ViewPort", size=[200, 490], children=[dict(vlist("Content", [180, 480], [0, 235]), children=[menu_item()])])])
    title = node("Title", size=[1160, 56], pos=[0, 300], comps=[image(RIBBON)], children=[
        label("Text", "", [400, 44], None, 28, GOLD),
        button("Close", "关闭", [96, 42], [520, 0], SKY),
        button("Rule", "?", [42, 42], [440, 0], SKY),
    ])
    update = node("Update", size=[300, 46], pos=[-250, -285], comps=[image(SKY, raycast=True), BUTTON], active=False, children=[
        node("Diamond", size=[120, 40], pos=[-80, 0], children=[
            node("Icon", size=[26, 26], pos=[-40, 0], comps=[image([0.4, 0.8, 1, 1])]),
            label("Num", "", [80, 36], [15, 0], 20, WHITE, 3)]),
        node("Time", size=[150, 40], pos=[70, 0], children=[label("Text", "", [150, 36], None, 20, GOLD)]),
    ])
    camp = node("Camp", size=[560, 46], pos=[-150, -285], active=False, children=[
        button("CampDetail", "声望", [90, 40], [-230, 0], SKY),
        node("Prestige", size=[180, 40], pos=[-80, 0], children=[label("Value", "", [180, 36], None, 20, GOLD)]),
        node("Discount", size=[180, 40], pos=[120, 0], children=[label("Value", "", [180, 36], None, 20, GREEN)]),
    ])
    coin = node("Coin", size=[220, 44], pos=[440, -285], comps=[image([0.06, 0.07, 0.1, 1])], children=[
        node("Image", size=[30, 30], pos=[-85, 0], comps=[image(WHITE)]),
        label("Text", "", [130, 40], [0, 0], 20, WHITE),
        button("Add", "+", [36, 36], [88, 0], GREEN),
    ])
    golds = node("golds", size=[220, 44], pos=[200, -285], comps=[image([0.06, 0.07, 0.1, 1])], active=False, children=[
        node("Image", size=[30, 30], pos=[-85, 0], comps=[image(GOLD)]),
        label("Text", "", [130, 40], [0, 0], 20, WHITE),
        button("Add", "+", [36, 36], [88, 0], GREEN),
    ])
    bg = node("Bg", size=[1160, 660], comps=[image(PANEL, raycast=True)],
              children=[title, left, center, update, camp, coin, golds])
    return stretch("Mysteryshop", children=[stretch("bg0", comps=[image([0, 0, 0, 0.6], raycast=True)]), bg])


def count_ctrl():
    return node("ToolCountCtrl", size=[420, 50], pos=[0, -70], children=[
        button("Minus", "-", [50, 44], [-130, 0], SKY, 26),
        node("BuyCount", size=[140, 44], comps=[image([0.06, 0.07, 0.1, 1])], children=[
            node("Count", size=[140, 44], comps=[{"type": "Text", "fields": {
                "text": "", "raycastTarget": True, "fontSize": 22, "color": WHITE, "alignment": 4}}, BUTTON])]),
        button("Plug", "+", [50, 44], [130, 0], SKY, 26),
        button("MaxButton", "最大", [70, 44], [200, 0], GREEN, 18),
        button("MinButton", "最小", [70, 44], [200, 0], GREEN, 18, active=False),
    ])


def tool_store_item():
    slider = node("ToolCountSlider", size=[420, 60], pos=[0, -120], active=False, children=[
        node("Slider", size=[260, 20], comps=[image([0.06, 0.07, 0.1, 1], raycast=True), {"type": "Slider", "fields": {
            "minValue": 1, "maxValue": 1, "value": 1, "wholeNumbers": True}}]),
        label("Count", "", [60, 30], [160, 0], 18, WHITE),
        button("MaxButton", "最大", [60, 36], [-180, 0], GREEN, 16),
        button("MinButton", "最小", [60, 36], [-180, 0], GREEN, 16, active=False),
    ])
    root = node("ToolDetailroot", size=[560, 440], comps=[image(PANEL, raycast=True)], children=[
        node("PropIcon", size=[520, 120], pos=[0, 140], children=[
            node("Icon", size=[96, 96], pos=[-200, 0], comps=[image([0.3, 0.32, 0.42, 1])], children=[
                node("Image", size=[84, 84], comps=[image(WHITE)]),
                label("Num", "", [90, 22], [0, -36], 16, WHITE, 5)]),
            label("ToolName", "", [300, 34], [20, 24], 24, GOLD, 3),
            node("Num", size=[300, 30], pos=[20, -20], children=[
                label("Label", "拥有：", [80, 28], [-110, 0], 18, GREY, 3),
                label("ToolCount", "", [200, 28], [40, 0], 18, WHITE, 3)]),
        ]),
        label("PropDescribe", "", [500, 60], [0, 50], 18, GREY, 0),
        node("Price", size=[300, 40], pos=[0, -10], children=[
            node("CurrentPrice", size=[300, 40], children=[
                label("Title", "总价：", [80, 36], [-100, 0], 20, GREY, 3),
                node("Image", size=[200, 40], pos=[40, 0], children=[
                    node("Coin", size=[30, 30], pos=[-60, 0], comps=[image(WHITE)], children=[
                        label("Num", "", [120, 34], [80, 0], 22, GOLD, 3)])])])]),
        count_ctrl(),
        slider,
        button("Buy", "购买", [160, 52], [0, -180], RIBBON, 24),
        label("Label", "", [480, 50], [0, -100], 22, [0.9, 0.3, 0.3, 1], active=False),
    ])
    return stretch("ToolStoreItem", children=[stretch("Mask", comps=[image([0, 0, 0, 0.5], raycast=True)]), root])


def tool_detail():
    root = node("ToolDetailroot", size=[560, 420], comps=[image(PANEL, raycast=True)], children=[
        node("PropIcon", size=[520, 120], pos=[0, 130], children=[
            node("Icon", size=[96, 96], pos=[-200, 0], comps=[image([0.3, 0.32, 0.42, 1])], children=[
                node("Image", size=[84, 84], comps=[image(WHITE)])]),
            label("ToolName", "", [300, 34], [20, 24], 24, GOLD, 3),
            label("ToolCount", "", [300, 28], [20, -20], 18, WHITE, 3),
        ]),
        label("PropDescribe", "", [500, 60], [0, 40], 18, GREY, 0),
        node("Price", size=[500, 40], pos=[0, -20], children=[
            node("OriginalPrice", size=[240, 40], pos=[-125, 0], children=[
                node("Image", size=[26, 26], pos=[90, 0], comps=[image(WHITE)]),
                label("Text", "", [180, 36], [-20, 0], 18, GREY, 3)]),
            node("CurrentPrice", size=[240, 40], pos=[125, 0], children=[
                node("Image", size=[26, 26], pos=[90, 0], comps=[image(WHITE)]),
                label("Text", "", [180, 36], [-20, 0], 20, GOLD, 3)]),
        ]),
        count_ctrl(),
        button("Buy", "购买", [160, 52], [0, -160], RIBBON, 24),
    ])
    return stretch("ToolDetail", children=[stretch("Mask", comps=[image([0, 0, 0, 0.5], raycast=True)]), root])


write("mysteryshop_ui", "Mysteryshop", mysteryshop())


def diamond(x, y):
    inside = abs(x - 16) + abs(y - 16) <= 13
    edge = abs(x - 16) + abs(y - 16) >= 11
    if not inside:
        return (0, 0, 0, 0)
    return (230, 250, 255, 255) if edge else (90, 200, 250, 255)


# The diamonds' currency icon (currency 2) that prices and the top bar show.
write_png(os.path.join(ROOT, "prop_icon", "2.png"), 32, 32, diamond)
write("mysteryshop_ui", "ToolStoreItem", tool_store_item())
write("shop_ui", "ToolDetail", tool_detail())


def row(item_id, main, shop, name, prop, pname, cost, order, num=1, camp=0, limit_type=0, limit_num=0, lv=0,
        discount=0):
    return {"item_id": item_id, "main_type": main, "shop_type": shop, "shop_subtype": 0, "type_name": name,
            "prop_id": prop, "prop_num": num, "prop_name": pname, "camp": camp, "limit_type": limit_type,
            "limit_num": limit_num, "lv": lv, "rarity": 0, "odds": 0, "discount": discount, "cost": cost,
            "buy_num": 0, "order": order}


BALL, SUPER, MASTER, CANDY, SWEEP = 10030001, 10030002, 10030003, 10010001, 10070001
ROWS = [
    # The mystery panel: the gold shop first (its window opens on it), then
    # the mysterious shop.
    row(1201, 1, 2, "-9301401", BALL, "-9301501", [1, 1, 100], 1, 5),
    row(1202, 1, 2, "-9301401", SUPER, "-9301502", [1, 1, 300], 2, 3, limit_type=1, limit_num=5),
    row(1203, 1, 2, "-9301401", CANDY, "-9301503", [1, 1, 80], 3, 2, discount=8),
    row(1204, 1, 2, "-9301401", MASTER, "-9301504", [1, 2, 20], 3, 1, lv=20, limit_type=2, limit_num=2),
    row(1101, 1, 1, "-9301402", SUPER, "-9301502", [1, 2, 10], 2, 1, limit_type=1, limit_num=1),
    row(1102, 1, 1, "-9301402", CANDY, "-9301503", [1, 1, 50], 1, 4),
    # The camp store: mounts and items of two camps.
    row(2101, 2, 21, "-9301403", BALL, "-9301501", [1, 7, 101], 1, 1, camp=1),
    row(2102, 2, 21, "-9301403", BALL, "-9301501", [1, 7, 101], 1, 1, camp=2),
    row(2201, 2, 22, "-9301404", CANDY, "-9301503", [1, 7, 60], 1, 2, camp=1),
    # The family store.
    row(3001, 3, 100, "-9301405", CANDY, "-9301503", [1, 8, 30], 1, 1),
    # The plain shop: the balls and the sweep ticket of the quick purchase.
    row(4001, 4, 202, "-9301406", BALL, "-9301501", [1, 1, 100], 1, 1),
    row(4002, 4, 202, "-9301406", SUPER, "-9301502", [1, 2, 20], 2, 1),
    row(4003, 4, 202, "-9301406", MASTER, "-9301504", [1, 2, 60], 3, 1),
    row(4004, 4, 202, "-9301406", SWEEP, "-9301505", [1, 1, 200], 4, 1),
]

JSON = os.path.join(ROOT, "json")
for table in ("store", "store_p"):
    path = os.path.join(JSON, table + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in ROWS) + "\n]\n")

for table in ("game_constant", "game_constant_p"):
    path = os.path.join(JSON, table + ".json")
    with open(path, encoding="utf-8") as f:
        text_ = f.read()
    rows = json.loads(text_)
    old = json.dumps(rows[0]["mysteryStore_refresh_cost"])
    first = text_.find('"mysteryStore_refresh_cost": ' + old)
    assert first >= 0
    text_ = text_[:first] + '"mysteryStore_refresh_cost": [10, 5, 30]' + text_[first + len('"mysteryStore_refresh_cost": ' + old):]
    assert json.loads(text_)[0]["mysteryStore_refresh_cost"] == [10, 5, 30]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_)

add_texts([
    ("-300109", ("百事屋", "百事屋", "Mystery Mall")),
    ("-300110", ("阵营商店", "陣營商店", "Camp Store")),
    ("-300111", ("无折扣", "無折扣", "No discount")),
    ("-300112", ("是否花费{0}钻石刷新商品？", "是否花費{0}鑽石刷新商品？", "Spend {0} diamonds to refresh the goods?")),
    ("-300113", ("购买成功", "購買成功", "Purchase complete")),
    ("-300114", ("{0}级可购买", "{0}級可購買", "Level {0}")),
    ("-300115", ("已达购买上限", "已達購買上限", "Limit reached")),
    ("-300116", ("{0}级后可购买", "{0}級後可購買", "Available from level {0}")),
    ("-300136", ("金币和钻石都不足", "金幣和鑽石都不足", "Not enough gold or diamonds")),
    ("-300150", ("购买数量不能为0", "購買數量不能為0", "Choose at least one")),
    ("-300602", ("{0}不足，是否前往获取？", "{0}不足，是否前往獲取？", "Not enough {0}. Get more?")),
    ("-9301401", ("金币商店", "金幣商店", "Gold Shop")),
    ("-9301402", ("神秘商店", "神秘商店", "Mysterious Shop")),
    ("-9301403", ("阵营坐骑", "陣營坐騎", "Camp Mounts")),
    ("-9301404", ("阵营道具", "陣營道具", "Camp Items")),
    ("-9301405", ("家族商店", "家族商店", "Family Shop")),
    ("-9301406", ("道具商店", "道具商店", "Item Shop")),
    ("-9301501", ("普通捕捉球", "普通捕捉球", "Capture Ball")),
    ("-9301502", ("高级捕捉球", "高級捕捉球", "Super Ball")),
    ("-9301503", ("宠物经验药水", "寵物經驗藥水", "Pet Potion")),
    ("-9301504", ("大师捕捉球", "大師捕捉球", "Master Ball")),
    ("-9301505", ("治安令", "治安令", "Patrol Pass")),
    ("-400360", ("每日", "每日", "Daily")),
    ("-400361", ("每周", "每週", "Weekly")),
    ("-400362", ("每月", "每月", "Monthly")),
    ("-400363", ("永久", "永久", "Lifetime")),
    ("-1004306", ("百事屋每天定时刷新商品，也可花费钻石立即刷新。", "百事屋每天定時刷新商品，也可花費鑽石立即刷新。",
                  "The mall refreshes its goods on a timer; diamonds refresh them at once.")),
    ("-1005304", ("阵营声望越高，商品越便宜。", "陣營聲望越高，商品越便宜。", "Higher prestige, lower prices.")),
    ("-1005305", ("家族贡献可兑换家族商品。", "家族貢獻可兌換家族商品。", "Family contribution buys family goods.")),
])
