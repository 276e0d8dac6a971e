#!/usr/bin/env python3
"""Writes the sample content of the trading house:

- content/bundles/exchange_ui/templates/Exchange.json: the trading-house
  window: the backdrop "bg0" and the panel "Bg" with "Title" ("Close",
  "Rule"), the page toggles "ToggleButton/0" and "ToggleButton/1" (each
  "Background/Text1" chosen, "Background/Text2" not), the level hint
  "Tip", the gold "Coin" ("Text", "Add"), the counters "Info" ("Text1",
  "Text2", "Add"), the record button "Record", the tab column
  "Left/Mask/ViewPort/Content" with its templates "Tab", "Temp" (a toggle
  group) and "temp_list" (a toggle with "Checkmark"), and the six panels
  "Book", "Sell", "ItemTypeList" (with the filter "IsShow"), "ItemInfoList"
  (with "Return", "Sort", the sort masks "ItemMask/ItemSortSelect/1_1|1_2"
  and "PetMask/PetSortSelect/1_1".."4_2", and "Page/Left|Right|PageNum"),
  "SellItemList" and "SellPetList", each with "Mask/ViewPort/Content"
  holding its row template ("GoodsItem", "ItemGrid" or "PetGrid") and the
  empty hint "Mask/Tip";
- "ExchangeItemInfo": the deal dialog (the close area "bg" and
  "ToolDetailroot" with "ShelfUpInfo" and "BuyInfo" and their controls);
- "ExchangeRecord": the trade history ("Bg/Title/Close" and the row
  template "Bg/Book/Mask/ViewPort/Content/grid" with "Behavior", "Item",
  "Time", "Price");
- content/bundles/bag_ui/templates/ExchangeMedalTip.json: the medal tip
  ("showTip" with "top/exitBtn", "downBtns/EnterBtn" and "downBtns/Text");
- the trading-house tables trade_center (items: experience candy and
  capture balls; pets: tiers 1 and 2) and trade_center_constant, and the
  texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, stretch, text, write, write_rows
import json, os

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.96]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
GREEN = [0.25, 0.62, 0.32, 1]
RED = [0.80, 0.20, 0.20, 1]
GREY = [0.35, 0.35, 0.40, 1]


def label(name, size, pos, words, font=18, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)], active=active)


def button(name, size, pos, words, color=BLUE, font=18, active=None, extra=()):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], active=active,
                children=[label("Text", [size[0] - 6, size[1] - 4], None, words, font, GOLD)] + list(extra))


def vertical(children, spacing=6):
    return {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 0]},
            "components": [{"type": "VerticalLayoutGroup", "fields": {
                "spacing": spacing, "childForceExpandHeight": False, "childForceExpandWidth": False,
                "childControlHeight": False, "childControlWidth": False, "childAlignment": 1}}],
            "children": children}


def grid(children, cell, count):
    return {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 0]},
            "components": [{"type": "GridLayoutGroup", "fields": {
                "cellSize": cell, "spacing": [12, 12], "constraint": 1, "constraintCount": count,
                "childAlignment": 1, "padding": [10, 10, 10, 10]}}],
            "children": children}


def masked(size, content, tip):
    viewport = node("ViewPort", size=size, comps=[{"type": "RectMask2D"}], children=[content])
    return node("Mask", size=size, children=[viewport, label("Tip", [400, 40], None, tip, 20, GREY, active=False)])


def panel(name, content, tip, extra=(), size=(960, 470), pos=(110, -40), active=False):
    return node(name, size=list(size), pos=list(pos), comps=[image(DARK)], active=active,
                children=[masked(list(size), content, tip)] + list(extra))


def item_icon(name, size=64, pos=(-400, 0)):
    return node(name, size=[size, size], pos=list(pos), comps=[image([0.5, 0.5, 0.55, 1])], children=[
        node("Image", size=[size - 8, size - 8], comps=[image([1, 1, 1, 1])]),
        label("Num", [size, 20], [0, -size / 2 + 10], "", 14, (1, 1, 1, 1), 5)])


def pet_cell(name, pos=None, size=84, active=None, comps=None):
    return node(name, size=[size, size], pos=pos, active=active, comps=comps, children=[
        node("bg", size=[size, size], children=[node("frame", size=[size, size], comps=[image([0.5, 0.45, 0.3, 1],
                                                                                                raycast=True)],
                                                      children=[node("pic", size=[size - 12, size - 12],
                                                                     comps=[image([1, 1, 1, 1])]),
                                                                node("num", size=[60, 20], pos=[0, -size / 2 + 10],
                                                                     children=[label("Text", [60, 20], None, "", 14)])])])])


def listing_row():
    return node("GoodsItem", size=[930, 84], active=False, comps=[image(CARD)], children=[
        node("gj", size=[28, 28], pos=[-440, 28], comps=[image(GOLD, raycast=True)], active=False),
        item_icon("IconBord"),
        pet_cell("Pet", pos=[-380, 0], size=72, active=False),
        label("Name", [220, 30], [-200, 14], "", 20, GOLD, 3),
        node("SinglePrice", size=[220, 26], pos=[-200, -18], children=[
            label("Label", [80, 26], [-70, 0], "单价", 16, (0.8, 0.85, 0.9, 1), 3),
            label("Num", [140, 26], [40, 0], "", 17, (1, 1, 1, 1), 3)]),
        node("Time", size=[220, 30], pos=[90, 0], children=[
            label("Label", [70, 26], [-70, 0], "剩余", 16, (0.8, 0.85, 0.9, 1), 3),
            label("Num", [150, 26], [40, 0], "", 17, (1, 1, 1, 1), 3)]),
        button("Buy", [100, 40], [270, 0], "购买"),
        label("Text", [100, 40], [270, 0], "整售", 16, (0.8, 0.8, 0.8, 1), active=False),
        button("BuyAll", [100, 40], [390, 0], "全部购买", GREEN, 16),
        node("Book", size=[140, 40], pos=[370, 0], comps=[image(GREEN, raycast=True), BUTTON], active=False, children=[
            label("Text1", [130, 20], [0, 9], "预订", 16, GOLD),
            label("Text2", [130, 18], [0, -10], "", 13, (1, 1, 1, 1))]),
        label("Tip", [220, 40], [330, 0], "已结束", 18, GREY, active=False),
    ])


def own_row():
    return node("GoodsItem", size=[930, 84], active=False, comps=[image(CARD)], children=[
        item_icon("ItemIcon"),
        pet_cell("Pet", pos=[-380, 0], size=72, active=False),
        node("Bg", size=[260, 70], pos=[-180, 0], children=[
            label("Name", [260, 30], [0, 14], "", 20, GOLD, 3),
            label("Text", [260, 26], [0, -18], "", 16, (1, 1, 1, 1), 3)]),
        label("ExchangeNum", [200, 26], [40, 16], "", 16, (1, 1, 1, 1), 3),
        node("Time", size=[200, 26], pos=[40, -18], children=[label("Text", [200, 26], None, "", 16, (1, 1, 1, 1), 3)]),
        node("SinglePrice", size=[160, 26], pos=[230, 16], children=[
            label("Label", [60, 26], [-50, 0], "单价", 15, (0.8, 0.85, 0.9, 1), 3),
            label("Num", [100, 26], [30, 0], "", 16, (1, 1, 1, 1), 3)]),
        node("AllPrice", size=[160, 26], pos=[230, -18], children=[
            label("Label", [60, 26], [-50, 0], "总价", 15, (0.8, 0.85, 0.9, 1), 3),
            label("Num", [100, 26], [30, 0], "", 16, (1, 1, 1, 1), 3)]),
        label("Income", [160, 24], [230, 36], "", 14, GOLD, 3, active=False),
        button("CancelBook", [100, 40], [400, 0], "取消预订", RED, 16, active=False),
        button("CancelItem", [100, 40], [400, 0], "下架", RED, 16, active=False),
        button("GetDiamond", [100, 40], [400, 0], "领取", GREEN, 16, active=False),
        button("GetItem", [100, 40], [400, 0], "领取", GREEN, 16, active=False),
        button("GetMoney", [100, 40], [400, 0], "领取", GREEN, 16, active=False),
        button("Refund", [100, 40], [400, 0], "退款", GREEN, 16, active=False),
    ])


def catalogue_row():
    return node("GoodsItem", size=[930, 76], active=False, comps=[image(CARD, raycast=True), BUTTON], children=[
        item_icon("IconBord", 60),
        label("Name", [260, 30], [-200, 0], "", 20, GOLD, 3),
        label("SellNum", [200, 30], [80, 0], "", 18, (1, 1, 1, 1), 3),
        node("MinSinglePrice", size=[220, 30], pos=[320, 0], children=[
            label("Label", [90, 26], [-60, 0], "最低单价", 15, (0.8, 0.85, 0.9, 1), 3),
            label("Text", [120, 26], [50, 0], "", 17, (1, 1, 1, 1), 3)]),
    ])


def sort_button(name, words, pos):
    return node(name, size=[150, 40], pos=pos, comps=[image(BLUE, raycast=True), BUTTON], children=[
        node("Image", size=[24, 24], pos=[-55, 0], comps=[image(GOLD)]),
        label("Text", [110, 36], [15, 0], words, 16, GOLD)])


def tab(name, words, comps=None, extra=(), chosen=False):
    # The first tab's template shows it chosen: the column opens on it.
    return node(name, size=[200, 50], active=False, comps=[image(CARD, raycast=True), BUTTON] + (comps or []),
                children=[label("Text1", [190, 46], None, words, 20, GOLD, active=True if chosen else False),
                          label("Text2", [190, 46], None, words, 20, (0.85, 0.88, 0.92, 1),
                                active=False if chosen else None)] + list(extra))


def exchange_window():
    left_content = vertical([tab("Tab", "", chosen=True), tab("Temp", "", [{"type": "ToggleGroup"}]),
                             node("temp_list", size=[180, 40], active=False,
                                  comps=[image([0.14, 0.17, 0.25, 1], raycast=True), {"type": "Toggle"}], children=[
                                      node("Checkmark", size=[8, 34], pos=[-84, 0], comps=[image(GOLD)]),
                                      label("Text1", [170, 36], None, "", 17, GOLD, active=False),
                                      label("Text2", [170, 36], None, "", 17, (0.8, 0.85, 0.9, 1))])], 4)
    left = node("Left", size=[220, 560], pos=[-505, -40], comps=[image(DARK)],
                children=[node("Mask", size=[220, 560], children=[
                    node("ViewPort", size=[220, 560], comps=[{"type": "RectMask2D"}], children=[left_content])])])
    toggles = node("ToggleButton", size=[260, 50], pos=[-480, 265], children=[
        node(n, size=[120, 46], pos=[-62 + 124 * i, 0], comps=[image(BLUE, raycast=True), BUTTON], children=[
            node("Background", size=[120, 46], children=[
                label("Text1", [116, 42], None, w, 20, GOLD, active=(i == 0)),
                label("Text2", [116, 42], None, w, 20, (0.75, 0.8, 0.88, 1), active=(i != 0))])])
        for i, (n, w) in enumerate([("0", "购买"), ("1", "出售")])])
    item_sort = node("ItemSortSelect", size=[320, 50], pos=[300, 150], children=[
        sort_button("1_1", "单价降序", [-80, 0]), sort_button("1_2", "单价升序", [80, 0])])
    pet_sort = node("PetSortSelect", size=[480, 160], pos=[220, 120], children=[
        sort_button("1_1", "单价降序", [-160, 60]), sort_button("1_2", "单价升序", [0, 60]),
        sort_button("2_1", "等级降序", [-160, 10]), sort_button("2_2", "等级升序", [0, 10]),
        sort_button("3_1", "星级降序", [-160, -40]), sort_button("3_2", "星级升序", [0, -40]),
        sort_button("4_1", "品质降序", [160, 10]), sort_button("4_2", "品质升序", [160, -40])])
    info_list = panel("ItemInfoList", vertical([listing_row()]), "暂无商品", [
        button("Return", [90, 36], [-420, 258], "返回", GREY, 16, active=False),
        sort_button("Sort", "排序", [400, 258]),
        node("ItemMask", size=[960, 470], comps=[image([0, 0, 0, 0.4], raycast=True), BUTTON], active=False,
             children=[item_sort]),
        node("PetMask", size=[960, 470], comps=[image([0, 0, 0, 0.4], raycast=True), BUTTON], active=False,
             children=[pet_sort]),
        node("Page", size=[300, 40], pos=[0, -258], children=[
            button("Left", [60, 36], [-100, 0], "<"), label("PageNum", [120, 36], None, "1/1", 20, GOLD),
            button("Right", [60, 36], [100, 0], ">")]),
    ], active=True)
    info_list["children"][1]["active"] = False  # "Sort" shows for one kind only
    type_list = panel("ItemTypeList", vertical([catalogue_row()]), "暂无在售商品", [
        node("IsShow", size=[200, 36], pos=[380, 258], comps=[image(CARD, raycast=True), {"type": "Toggle",
                                                                                          "fields": {"isOn": True}}],
             children=[label("Label", [190, 32], None, "只看在售", 16, GOLD)])])
    # Scaled by 1.4 on the 1920x1080 canvas, the frame fills the screen: the
    # full-screen window covers the HUD edge to edge.
    bg = node("Bg", size=[1372, 772], comps=[image(PANEL)], children=[
        node("Title", size=[1372, 56], pos=[0, 358], comps=[image([0.08, 0.10, 0.16, 1])], children=[
            label("Text", [300, 50], None, "交易所", 26, GOLD),
            button("Rule", [44, 40], [580, 0], "?", GREY),
            button("Close", [60, 40], [645, 0], "X", RED)]),
        toggles,
        label("Tip", [400, 30], [0, 265], "", 18, (1, 0.6, 0.5, 1), active=False),
        node("Coin", size=[220, 40], pos=[470, 265], comps=[image(DARK)], children=[
            node("Icon", size=[28, 28], pos=[-85, 0], comps=[image(GOLD)]),
            label("Text", [130, 36], [3, 0], "", 18, GOLD, 3),
            button("Add", [36, 36], [88, 0], "+", GREEN)]),
        node("Info", size=[700, 40], pos=[110, -300], active=False, children=[
            label("Text1", [260, 36], [-220, 0], "", 17, (1, 1, 1, 1), 3),
            label("Text2", [260, 36], [60, 0], "", 17, (1, 1, 1, 1), 3),
            button("Add", [140, 36], [280, 0], "增加货架", GREEN, 16)]),
        button("Record", [120, 40], [290, 265], "交易记录", BLUE, 16),
        left,
        panel("Book", vertical([own_row()]), "暂无预订"),
        panel("Sell", vertical([own_row()]), "暂无上架商品"),
        type_list,
        info_list,
        panel("SellItemList", grid([node("ItemGrid", size=[96, 96], active=False,
                                         comps=[image([0.5, 0.5, 0.55, 1], raycast=True), BUTTON], children=[
                                             node("Image", size=[84, 84], comps=[image([1, 1, 1, 1])]),
                                             label("Num", [90, 22], [0, -36], "", 15, (1, 1, 1, 1), 5)])],
                                   [96, 96], 8), "暂无可上架道具"),
        panel("SellPetList", grid([pet_cell("PetGrid", size=96, active=False,
                                            comps=[image(CARD, raycast=True), BUTTON])], [96, 96], 8),
              "暂无可上架宠物"),
    ])
    bg["localScale"] = [1.4, 1.4, 1]
    return stretch("Exchange", comps=[image([0, 0, 0, 0.6], raycast=True)],
                   children=[stretch("bg0", comps=[image([0.2, 0.22, 0.26, 1])]), bg])


def count_ctrl(name, pos, count_label="Count"):
    return node(name, size=[320, 44], pos=pos, children=[
        button("Minus", [44, 40], [-120, 0], "-"),
        node("BuyCount", size=[160, 40], comps=[image([0.96, 0.96, 0.96, 1])], children=[
            label(count_label, [150, 36], None, "", 18, (0.1, 0.1, 0.1, 1))]),
        button("Plug", [44, 40], [120, 0], "+")])


def item_info_window():
    shelf_path = "ToolDetailroot/ShelfUpInfo/SellSinglePrice/BuyCount"
    price = node("SellSinglePrice", size=[360, 44], pos=[0, 20], children=[
        label("Label", [80, 40], [-220, 0], "单价", 18, (0.8, 0.85, 0.9, 1)),
        button("Minus", [44, 40], [-120, 0], "-"),
        node("BuyCount", size=[160, 40], comps=[image([0.96, 0.96, 0.96, 1], raycast=True), {
            "type": "InputField", "fields": {"textComponent": {"$ref": shelf_path + "/Text", "component": "Text"}}}],
             children=[label("Text", [150, 36], None, "", 18, (0.1, 0.1, 0.1, 1))]),
        button("Plug", [44, 40], [120, 0], "+")])
    sell_num = count_ctrl("SellNum", [0, -36])
    sell_num["children"].insert(0, label("Label", [80, 40], [-220, 0], "数量", 18, (0.8, 0.85, 0.9, 1)))
    # The listing form shows what is held; only the deal shows what is on sale.
    prop_icon = lambda on_sale: node("PropIcon", size=[520, 100], pos=[0, 136], children=[
        item_icon("Icon", 84, (-200, 0)), pet_cell("Pet", pos=[-200, 0], size=84, active=False),
        label("Name", [300, 34], [0, 22], "", 22, GOLD, 3),
        node("Num", size=[300, 28], pos=[0, -14], children=[
            label("Label", [80, 26], [-90, 0], "拥有", 16, (0.8, 0.85, 0.9, 1), 3),
            label("ToolCount", [200, 26], [50, 0], "", 16, (1, 1, 1, 1), 3)])] + ([
        node("SellNum", size=[300, 28], pos=[0, -40], children=[
            label("Label", [80, 26], [-90, 0], "在售", 16, (0.8, 0.85, 0.9, 1), 3),
            label("ToolCount", [200, 26], [50, 0], "", 16, (1, 1, 1, 1), 3)])] if on_sale else []))
    shelf = node("ShelfUpInfo", size=[600, 460], comps=[image(PANEL)], active=False, children=[
        node("Top", size=[600, 50], pos=[0, 205], children=[label("Title", [560, 46], None, "", 22, GOLD)]),
        prop_icon(False),
        node("SellTime", size=[360, 44], pos=[0, 68], children=[
            label("Label", [80, 40], [-220, 0], "时长", 18, (0.8, 0.85, 0.9, 1)),
            node("Time", size=[200, 40], comps=[{"type": "VerticalLayoutGroup", "fields": {
                "childForceExpandHeight": False, "childControlHeight": False, "childControlWidth": False}}],
                 children=[node("Temp", size=[200, 40], comps=[image([0.96, 0.96, 0.96, 1], raycast=True), BUTTON],
                                children=[label("Text", [190, 36], None, "", 17, (0.1, 0.1, 0.1, 1))])]),
            button("jiantou", [40, 40], [130, 0], "v")]),
        node("BookTime", size=[360, 44], pos=[0, 68], active=False, children=[
            node("Image", size=[360, 40], comps=[image(DARK)], children=[
                label("Time", [350, 36], None, "", 17, (1, 1, 1, 1))])]),
        label("Dsc", [520, 30], [0, -150], "珍贵物品将先进入预售期", 15, (0.9, 0.7, 0.5, 1), active=False),
        price, sell_num,
        node("AllPrice", size=[360, 36], pos=[0, -90], children=[
            label("Label", [80, 34], [-140, 0], "总价", 18, (0.8, 0.85, 0.9, 1)),
            label("Num", [200, 34], [20, 0], "", 20, GOLD, 3)]),
        node("SingleToggle", size=[160, 36], pos=[-180, -190], comps=[image(CARD, raycast=True),
                                                                      {"type": "Toggle", "fields": {"isOn": True}}],
             children=[label("Label", [150, 32], None, "零售", 16, GOLD)]),
        button("Sure", [160, 46], [120, -190], "上架", GREEN, 20)])
    buy = node("BuyInfo", size=[600, 460], comps=[image(PANEL)], active=False, children=[
        node("Top", size=[600, 50], pos=[0, 205], children=[label("Title", [560, 46], None, "", 22, GOLD)]),
        prop_icon(True),
        label("PropDescribe", [520, 40], [0, 50], "", 15, (0.85, 0.88, 0.92, 1), 3),
        node("Price", size=[520, 60], pos=[0, 0], children=[node("CurrentPrice", size=[520, 60], children=[
            node("Single", size=[250, 30], pos=[-130, 0], children=[
                label("Label", [80, 28], [-80, 0], "单价", 16, (0.8, 0.85, 0.9, 1)),
                label("Num", [160, 28], [40, 0], "", 18, (1, 1, 1, 1), 3)]),
            node("All", size=[250, 30], pos=[130, 0], children=[
                label("Label", [80, 28], [-80, 0], "总价", 16, (0.8, 0.85, 0.9, 1)),
                label("Num", [160, 28], [40, 0], "", 18, GOLD, 3)])])]),
        count_ctrl("ToolCountCtrl", [0, -55]),
        node("BookCtrl", size=[300, 36], pos=[0, -55], active=False, children=[
            label("Label", [120, 34], [-60, 0], "预订数量", 16, (0.8, 0.85, 0.9, 1)),
            label("Num", [120, 34], [60, 0], "", 18, GOLD)]),
        node("ToolCountSlider", size=[520, 40], pos=[0, -110], children=[
            node("Slider", size=[300, 20], comps=[image(DARK, raycast=True), {"type": "Slider"}]),
            label("Count", [60, 30], [190, 0], "", 16),
            button("MaxButton", [60, 30], [240, 0], "最大", GREY, 14),
            button("MinButton", [60, 30], [240, 0], "最小", GREY, 14, active=False)]),
        button("Buy", [160, 46], [0, -180], "购买", GREEN, 20),
        button("Book", [160, 46], [0, -180], "预订", GREEN, 20, active=False)])
    return stretch("ExchangeItemInfo", children=[
        stretch("bg", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("ToolDetailroot", size=[600, 460], children=[shelf, buy])])


def record_window():
    row = node("grid", size=[760, 44], comps=[image(CARD)], children=[
        label("Behavior", [100, 40], [-320, 0], "", 17),
        label("Item", [260, 40], [-130, 0], "", 17, (1, 1, 1, 1), 3),
        label("Time", [180, 40], [120, 0], "", 16, (0.85, 0.88, 0.92, 1)),
        label("Price", [140, 40], [300, 0], "", 17)])
    return stretch("ExchangeRecord", comps=[image([0, 0, 0, 0.5], raycast=True)], children=[
        node("Bg", size=[800, 520], comps=[image(PANEL)], children=[
            node("Title", size=[800, 50], pos=[0, 235], children=[
                label("Text", [300, 46], None, "交易记录", 22, GOLD),
                button("Close", [56, 40], [360, 0], "X", RED)]),
            node("Book", size=[780, 440], pos=[0, -20], children=[node("Mask", size=[780, 440], children=[
                node("ViewPort", size=[780, 440], comps=[{"type": "RectMask2D"}], children=[vertical([row], 4)])])])])])


def medal_tip():
    return stretch("ExchangeMedalTip", comps=[image([0, 0, 0, 0.3], raycast=True)], children=[
        node("showTip", size=[520, 260], comps=[image(PANEL)], children=[
            node("top", size=[520, 50], pos=[0, 105], children=[
                label("Title", [300, 46], None, "徽章提示", 22, GOLD),
                button("exitBtn", [44, 40], [230, 0], "X", RED)]),
            node("downBtns", size=[520, 200], pos=[0, -25], children=[
                label("Text", [480, 80], [0, 30], "", 18),
                button("EnterBtn", [180, 46], [0, -60], "购买徽章", GREEN, 20)])])])


def trade_rows():
    return [
        {"index": 1, "type": 1, "subtype": 101, "type_name": "exchange_type_1", "subtype_name": "exchange_sub_101",
         "item_list": [10010001, 10010002, 10010003], "items_per_page": 5},
        {"index": 2, "type": 1, "subtype": 102, "type_name": "exchange_type_1", "subtype_name": "exchange_sub_102",
         "item_list": [10030001, 10030002, 10030003], "items_per_page": 5},
        {"index": 3, "type": 2, "subtype": 201, "type_name": "exchange_type_2", "subtype_name": "exchange_sub_201",
         "item_list": [13080001], "items_per_page": 5},
        {"index": 4, "type": 2, "subtype": 202, "type_name": "exchange_type_2", "subtype_name": "exchange_sub_202",
         "item_list": [13080021], "items_per_page": 5},
    ]


CONSTANTS = {"buy_lv": 1, "sell_lv": 2, "sell_times": 5, "sell_pos": 3, "add_pos_cost": [100, 200, 300],
             "price_range": [50, 200], "pile_num": 10, "time_on_sale": [12, 24, 48], "reserve_time": 2,
             "items_per_page": 5, "tax_rate": 0.05, "price_min": 1, "booking_people_max": 10,
             "booking_item_max": 5, "quality_price_rate": [1.0, 1.2, 1.5, 2.0, 3.0, 4.0], "upstar_price_rate": 0.25,
             "breach_price_rate": [0.5, 0.75, 1.0, 1.25, 1.5, 2.0], "color_value": 1.5, "currencyRate": 10}

TEXTS = [
    ("exchange_type_1", ("道具", "道具", "Items")),
    ("exchange_type_2", ("宠物", "寵物", "Pets")),
    ("exchange_sub_101", ("经验糖果", "經驗糖果", "Candy")),
    ("exchange_sub_102", ("捕捉球", "捕捉球", "Balls")),
    ("exchange_sub_201", ("一阶宠物", "一階寵物", "Tier 1")),
    ("exchange_sub_202", ("二阶宠物", "二階寵物", "Tier 2")),
    ("-100342", ("全部", "全部", "All")),
    ("-200243", ("我的货架", "我的貨架", "My shelves")),
    ("-200244", ("我的预订", "我的預訂", "My bookings")),
    ("-400554", ("出售", "出售", "Sell ")),
    ("-400546", ("{0}级开放出售", "{0}級開放出售", "Selling opens at level {0}")),
    ("-300391", ("{0}级开放购买", "{0}級開放購買", "Buying opens at level {0}")),
    ("-1004314", ("在交易所中可以买卖道具和宠物。", "在交易所中可以買賣道具和寵物。",
                  "Buy and sell items and pets here.")),
    ("-100706", ("预订人数：{0}", "預訂人數：{0}", "Booked: {0}")),
    ("-100707", ("预订中", "預訂中", "Booked")),
    ("-400551", ("确定取消预订{0}吗？", "確定取消預訂{0}嗎？", "Cancel the booking of {0}?")),
    ("-1004972", ("小时", "小時", "h ")),
    ("-1004973", ("分", "分", "m")),
    ("-1004974", ("不足1分钟", "不足1分鐘", "under 1 min")),
    ("-1004975", ("已结束", "已結束", "ended")),
    ("-400555", ("在售：", "在售：", "On sale: ")),
    ("-400557", ("{0}人预订", "{0}人預訂", "{0} booked")),
    ("-400547", ("货架：{0}/{1}", "貨架：{0}/{1}", "Shelves: {0}/{1}")),
    ("-400548", ("剩余上架次数：{0}/{1}", "剩餘上架次數：{0}/{1}", "Listings left: {0}/{1}")),
    ("-400559", ("在售{0}  已售{1}", "在售{0}  已售{1}", "{0} on sale, {1} sold")),
    ("-400560", ("收入：", "收入：", "Income: ")),
    ("-400561", ("已结束", "已結束", "Ended")),
    ("-400562", ("出售中", "出售中", "On sale")),
    ("-400563", ("未售出", "未售出", "Nothing sold")),
    ("-400564", ("状态：{0}", "狀態：{0}", "State: {0}")),
    ("-400550", ("确定下架{0}吗？", "確定下架{0}嗎？", "Withdraw {0}?")),
    ("-300392", ("{0}级才能上架", "{0}級才能上架", "Listing opens at level {0}")),
    ("-1006013", ("该宠物已培养，无法出售", "該寵物已培養，無法出售", "This pet has been raised and cannot be sold")),
    ("-300389", ("货架已全部购买", "貨架已全部購買", "Every shelf is bought")),
    ("-400549", ("花费{0}金币购买一个货架？", "花費{0}金幣購買一個貨架？", "Buy a shelf for {0} gold?")),
    ("-300117", ("金币不足", "金幣不足", "Not enough gold")),
    ("-300016", ("提示", "提示", "Notice")),
    ("-300383", ("没有空闲货架", "沒有空閒貨架", "No free shelf")),
    ("-300384", ("上架次数已用完", "上架次數已用完", "No listings left")),
    ("-300403", ("上架成功", "上架成功", "Listed")),
    ("-300113", ("购买成功", "購買成功", "Bought")),
    ("-400541", ("预订", "預訂", "Book")),
    ("-200275", ("购买", "購買", "Buy")),
    ("-400542", ("{0}小时", "{0}小時", "{0} h")),
    ("-400543", ("预售期{0}小时", "預售期{0}小時", "Pre-sale for {0} h")),
    ("-300375", ("价格不能高于推荐价的{0}%", "價格不能高於推薦價的{0}%", "At most {0}% of the guide price")),
    ("-300376", ("价格不能低于推荐价的{0}%", "價格不能低於推薦價的{0}%", "At least {0}% of the guide price")),
    ("-300378", ("价格已是最低", "價格已是最低", "The lowest price")),
    ("-300379", ("请输入正确的价格", "請輸入正確的價格", "Enter a valid price")),
    ("-300395", ("数量至少为1", "數量至少為1", "At least 1")),
    ("-300397", ("每次最多上架{0}个", "每次最多上架{0}個", "At most {0} a listing")),
    ("-300398", ("数量不足", "數量不足", "Not enough held")),
    ("-100708", ("预订", "預訂", "book")),
    ("-200246", ("购买", "購買", "Bought")),
    ("-200247", ("出售", "出售", "Sold")),
    ("交易所花费提示", ("确定{0}{1}，花费{2}金币？", "確定{0}{1}，花費{2}金幣？", "{0} {1} for {2} gold?")),
    ("-100713", ("任务需要铜质勋章", "任務需要銅質勳章", "The task asks for a bronze medal")),
    ("-100714", ("任务需要银质勋章", "任務需要銀質勳章", "The task asks for a silver medal")),
    ("-100715", ("任务需要金质勋章", "任務需要金質勳章", "The task asks for a gold medal")),
]


if __name__ == "__main__":
    write("exchange_ui", "Exchange", exchange_window())
    write("exchange_ui", "ExchangeItemInfo", item_info_window())
    write("exchange_ui", "ExchangeRecord", record_window())
    write("bag_ui", "ExchangeMedalTip", medal_tip())
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundles", "json", "trade_center.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in trade_rows()) + "\n]\n")
    path = path.replace("trade_center.json", "trade_center_constant.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n  " + json.dumps(CONSTANTS, ensure_ascii=False) + "\n]\n")
    add_texts(TEXTS)
