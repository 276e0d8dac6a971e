#!/usr/bin/env python3
"""Writes the sample content of the camp hall:

- content/bundles/camp_ui/templates/CampMain.json: the hall ("Panel/top/
  btn_close", the tabs "Panel/mid/left/Button1|2|3" with their "Text", the
  contents "Panel/mid/Button1_content" (its "role", "tips/campname|campinfo"
  and six department slots "campdepa/group/<n>/ob<n>"), "Button2_content"
  and "Button3_content" with a scroll list whose "Content/item" is the row
  template, the bottom bar "Panel/bottom/info_level" with its "tip" (two
  texts and a bar), "look", "currency1|2" with "coin" and "Text", and the
  mask "Panel/maskbtn");
- content/bundles/camp_ui/templates/CampTrials.json: the trials ("BG" with
  "Title/BT_Close", "BT_Trials", the group "Broder/CampGroup" and the cell
  template "Broder/CampItem": "BG/CampIcon|LeaderNameText|GuardNameText|
  PropertyGroup|PropertyItem|ChooseBorder");
- content/bundles/camp_ui/templates/CampConvertMain.json: the camp-point
  pets ("Panel/top/title|btn_close", the grid "Panel/list/Scroll View/
  Viewport/Content" with the row template "item": "quality/icon", "name",
  "coin", "price", "lock", "discount/Text", "limit"; "Panel/bottom/desc|
  link|coin|balance|btn_get", the tip "Panel/tip" and "Panel/maskbtn");
- content/bundles/camp_ui/templates/Camp_exhange_buy.json: the buy dialog
  ("bg", "Panel/quality/icon|name|desc|price/coin|price/Text", the count row
  "Panel/count/minus|label|plus|max|min", "Panel/countpanel/Slider|Text|max|
  min", "Panel/buy");
- content/bundles/camp_ui/templates/CampExchange.json: the guard exchange
  ("Panel/top/btn_close", the cell list "Panel/list" with its template
  "item": "quality/icon", "grade", "add", "RedPoint"; the reward panel
  "Panel/reward" with "RoleImage/Camera", "name", "grade"; the level needed
  "Panel/condition" and "Panel/btn_exchange");
- content/bundles/commonui/templates/playerAttack.json: the robbing prompt
  ("template" with "name/Text", "transport" and "airdrop");
- the camp base table: the three camps in table order 3, 1, 2 (each with
  departments), and the experience row 28 of the activity overview (open
  20:00-21:30, limited time);
- content/bundles/camp_ui/templates/Camp_exchange_petChooose.json: the pet
  sale ("bg/close|btn_batch|btn_reset|btn_ok|tip|points", the grid
  "bg/list" with the cell template "item": "bg/frame/icon|choose|now",
  "bg/name", "bg/pet_bj/icon0".."icon3");
- the camp-point offers (the whole offer table) and their pet rewards, the
  guard exchanges (the whole exchange table) and the sale's pay of the
  sandbox's pet kinds (their rows' "Campexchange_value");
- the camp button's unlock (type 20) at the sandbox role's level 2;
- the texts the hall shows.

Rerun it after changing the rows below; the outputs are committed.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, amend_lines, image, node, text, write, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.1, 0.12, 0.18, 0.94]
CARD = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]
TAB = [1.0, 0.93, 0.74, 1]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=BTN, font=20, active=None):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=font, color=GOLD)])


def scroll(row):
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 420]},
               "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 8}}], "children": [row]}
    return node("Scroll View", size=[820, 420], pos=[0, 0], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
                children=[node("Viewport", size=[820, 420], comps=[image([1, 1, 1, 0.01]), {"type": "RectMask2D"}],
                               children=[content])])


def red_point(pos):
    return node("RedPoint", size=[18, 18], pos=pos, comps=[image([0.9, 0.15, 0.15, 1])], active=False)


def go_button():
    go = button("go", "前往", [110, 44], [300, 0])
    go["children"].append(red_point([50, 18]))
    return go


def act_row():
    return node("item", size=[800, 110], comps=[image(CARD), {"type": "LayoutElement", "fields": {
        "preferredHeight": 110}}], children=[
        node("icon", size=[80, 80], pos=[-350, 0], comps=[image([1, 1, 1, 1])]),
        node("di", size=[90, 90], pos=[-350, 0], comps=[image([0, 0, 0, 0])]),
        node("label", size=[56, 24], pos=[-372, 36], comps=[image([0.85, 0.2, 0.2, 1])]),
        label("name", "", [200, 32], [-190, 30], 24, DARK, 3),
        label("desc", "", [300, 30], [-140, -12], 18, DARK, 3),
        label("count", "", [180, 28], [90, 30], 18, DARK, 3),
        label("point", "", [180, 28], [90, -10], 18, DARK, 3),
        label("time1", "", [150, 56], [300, 0], 18, DARK),
        label("time2", "", [150, 28], [300, -30], 16, DARK, active=False),
        go_button(),
        node("com", size=[90, 44], pos=[300, 0], comps=[image([0.2, 0.6, 0.3, 1])], active=False,
             children=[label("Text", "已完成", [86, 40], font=18, color=GOLD)]),
    ])


def shop_row():
    return node("item", size=[800, 110], comps=[image(CARD), {"type": "LayoutElement", "fields": {
        "preferredHeight": 110}}], children=[
        node("icon", size=[80, 80], pos=[-350, 0], comps=[image([1, 1, 1, 1])]),
        label("name", "", [300, 40], [-150, 22], 24, DARK, 3),
        label("desc", "", [420, 32], [-90, -20], 18, DARK, 3),
        button("btn", "前往", [110, 44], [300, 0]),
    ])


def offer_row():
    """One pet of the exchange list: frame and icon, name, price, lock and
    discount badges."""
    return node("item", size=[250, 190], comps=[image(CARD, raycast=True), BUTTON], children=[
        # The top strip (y 63 to 93) holds the badges; the frame starts
        # below it.
        node("quality", size=[76, 76], pos=[0, 22], comps=[image([0.45, 0.6, 0.85, 1])],
             children=[node("icon", size=[68, 68], comps=[image([1, 1, 1, 1])])]),
        label("name", "", [230, 30], [0, -34], 20, DARK),
        node("coin", size=[28, 28], pos=[-40, -70], comps=[image([1, 1, 1, 1])]),
        label("price", "", [100, 30], [30, -70], 20, DARK, 3),
        # The lock's prestige stands in the card's top strip, between the
        # discount and the limit badges, not over the pet's face.
        label("lock", "", [96, 30], [0, 78], 18, [0.8, 0.12, 0.08, 1]),
        node("discount", size=[70, 30], pos=[-85, 78], comps=[image([0.85, 0.2, 0.2, 1])],
             children=[label("Text", "", [68, 28], None, 16, GOLD)]),
        label("limit", "", [100, 26], [80, 78], 16, DARK, active=False),
    ])


def link_text():
    """The prestige link, which takes the tap and carries its underline."""
    t = text("", 20, [0.5, 0.85, 1, 1], 3)
    t["fields"]["raycastTarget"] = True
    return t


def camp_convert_main():
    grid = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 420]},
            "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [250, 190], "spacing": [14, 14]}}],
            "children": [offer_row()]}
    shop = node("CampConvertMain", children=[
        node("Panel", size=[1100, 640], comps=[image(PANEL[:3] + [1], raycast=True)], children=[
            node("top", size=[1100, 60], pos=[0, 290], children=[
                label("title", "", [400, 50], None, 30, GOLD),
                button("btn_close", "X", [50, 50], [515, 0]),
            ]),
            node("list", size=[1060, 430], pos=[0, 30], children=[
                node("Scroll View", size=[1060, 430], comps=[
                    {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
                     children=[node("Viewport", size=[1060, 430],
                                    comps=[image([1, 1, 1, 0.01]), {"type": "RectMask2D"}], children=[grid])])]),
            node("maskbtn", size=[1100, 640], comps=[image([0, 0, 0, 0.01], raycast=True), BUTTON], active=False),
            node("bottom", size=[1100, 70], pos=[0, -280], children=[
                label("desc", "", [380, 40], [-330, 0], 20, GOLD, 3),
                node("link", size=[120, 36], pos=[-70, 0], comps=[link_text(), BUTTON]),
                node("coin", size=[36, 36], pos=[150, 0], comps=[image([1, 1, 1, 1], raycast=True), BUTTON]),
                label("balance", "", [140, 40], [250, 0], 22, GOLD, 3),
                button("btn_get", "获取积分", [140, 44], [440, 0]),
            ]),
            node("tip", size=[360, 110], pos=[-200, -190], comps=[image([0, 0, 0, 0.85])], active=False, children=[
                label("Text", "", [320, 30], [0, 30], 20),
                label("Text (1)", "", [320, 30], [0, 0], 20),
                node("Slider", size=[300, 14], pos=[0, -32], comps=[image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
                    "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                    "fillRect": {"$ref": "Panel/tip/Slider/Fill", "component": "RectTransform"}}}],
                     children=[node("Fill", size=[300, 14], comps=[image([0.2, 0.85, 0.4, 1])])]),
            ]),
        ]),
    ])
    shop["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return shop


def guard_cell():
    """One kind asked for: its frame and icon, the grade handed in, the add
    mark and the red point."""
    return node("item", size=[130, 160], comps=[image(CARD, raycast=True), BUTTON], children=[
        node("quality", size=[100, 100], pos=[0, 20], comps=[image([0.45, 0.6, 0.85, 1])],
             children=[node("icon", size=[90, 90], comps=[image([1, 1, 1, 1])])]),
        label("grade", "", [120, 30], [0, -55], 20, DARK),
        label("add", "+", [120, 36], [0, -55], 36, [0.2, 0.6, 0.25, 1]),
        node("RedPoint", size=[20, 20], pos=[55, 70], comps=[image([0.9, 0.15, 0.15, 1])], active=False),
    ])


def camp_exchange():
    guard = node("CampExchange", children=[
        node("Panel", size=[1100, 640], comps=[image(PANEL[:3] + [1], raycast=True)], children=[
            node("top", size=[1100, 60], pos=[0, 290], children=[
                label("title", "守护兑换", [300, 50], None, 30, GOLD),
                button("btn_close", "X", [50, 50], [515, 0]),
            ]),
            label("tips", "上交以下宠物各一只", [440, 30], [-230, 200], 20, GOLD),
            node("list", size=[440, 180], pos=[-230, 90],
                 comps=[{"type": "HorizontalLayoutGroup", "fields": {"spacing": 12}}], children=[guard_cell()]),
            node("reward", size=[400, 420], pos=[260, 20], comps=[image([0.2, 0.28, 0.4, 1])], children=[
                node("RoleImage", size=[380, 340], pos=[0, 20],
                     comps=[{"type": "RawImage", "fields": {"raycastTarget": True}}],
                     children=[node("Camera", comps=[{"type": "Camera"}])]),
                label("name", "", [380, 36], [0, 180], 24, GOLD),
                label("grade", "", [380, 36], [0, -180], 24),
            ]),
            label("needs", "需要声望等级", [200, 36], [-330, -120], 22, GOLD, 5),
            label("condition", "", [200, 36], [-130, -120], 24, GOLD, 3),
            button("btn_exchange", "兑换", [200, 56], [-230, -220], font=24),
        ]),
    ])
    guard["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return guard


def sale_cell():
    """One pet for sale: drawn like a bag cell, with the picked frame, the
    latest-pick mark and the badges."""
    return node("item", size=[110, 130], comps=[image(CARD, raycast=True), BUTTON], children=[
        node("bg", size=[110, 130], children=[
            node("frame", size=[100, 100], pos=[0, 10], comps=[image([0.45, 0.6, 0.85, 1])], children=[
                node("icon", size=[90, 90], comps=[image([1, 1, 1, 1])]),
                node("choose", size=[104, 104], comps=[image([0.98, 0.82, 0.35, 0.45])], active=False),
                node("now", size=[24, 24], pos=[38, 38], comps=[image([0.2, 0.8, 0.3, 1])], active=False),
            ]),
            label("name", "", [108, 24], [0, -52], 16, DARK),
            node("pet_bj", size=[40, 20], pos=[-30, 50], children=[
                node("icon%d" % i, size=[40, 20], comps=[image([0.85, 0.2, 0.2, 1])], active=False)
                for i in range(4)]),
        ]),
    ])


def camp_pet_choose():
    grid = {"name": "list", "rectTransform": {"sizeDelta": [820, 380], "anchoredPosition": [0, 20]},
            "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [110, 130], "spacing": [10, 10]}}],
            "children": [sale_cell()]}
    sale = node("Camp_exchange_petChooose", children=[
        node("bg", size=[900, 560], comps=[image(PANEL[:3] + [1], raycast=True)], children=[
            label("title", "出售宠物", [300, 50], [0, 245], 30, GOLD),
            button("close", "X", [50, 50], [415, 245]),
            grid,
            label("tip", "没有可出售的宠物", [400, 40], [0, 40], 22, GOLD, active=False),
            label("points", "", [420, 36], [-200, -210], 22, GOLD, 3),
            button("btn_batch", "批量选择", [130, 48], [90, -210], font=20),
            button("btn_reset", "重置", [110, 48], [220, -210], font=20),
            button("btn_ok", "出售", [110, 48], [350, -210], font=20),
        ]),
    ])
    sale["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return sale


def ends(pos):
    """Max and Min share a place; Min shows once the count reaches the top."""
    return [button("max", "最大", [70, 40], [pos + 60, 0], font=16),
            button("min", "最小", [70, 40], [pos + 60, 0], font=16, active=False)]


def camp_exchange_buy():
    buy = node("Camp_exhange_buy", children=[
        node("bg", comps=[image([0, 0, 0, 0.4], raycast=True), BUTTON]),
        node("Panel", size=[560, 420], comps=[image(CARD, raycast=True)], children=[
            node("quality", size=[100, 100], pos=[-180, 120], comps=[image([0.45, 0.6, 0.85, 1])],
                 children=[node("icon", size=[90, 90], comps=[image([1, 1, 1, 1])])]),
            label("name", "", [300, 36], [60, 150], 26, DARK, 3),
            label("desc", "", [300, 60], [60, 95], 18, DARK, 0),
            node("price", size=[200, 36], pos=[0, 20], children=[
                node("coin", size=[30, 30], pos=[-50, 0], comps=[image([1, 1, 1, 1], raycast=True), BUTTON]),
                label("Text", "", [120, 34], [30, 0], 22, DARK, 3),
            ]),
            node("count", size=[460, 50], pos=[0, -50], children=[
                button("minus", "-", [50, 44], [-150, 0]),
                node("label", size=[140, 44], comps=[line_text(), BUTTON]),
                button("plus", "+", [50, 44], [90, 0]),
            ] + ends(100)),
            node("countpanel", size=[460, 50], pos=[0, -110], active=False, children=[
                node("Slider", size=[260, 16], pos=[-60, 0], comps=[image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
                    "minValue": 1, "maxValue": 99, "value": 1, "wholeNumbers": True,
                    "fillRect": {"$ref": "Panel/countpanel/Slider/Fill", "component": "RectTransform"}}}],
                     children=[node("Fill", size=[260, 16], comps=[image([0.2, 0.85, 0.4, 1])])]),
                label("Text", "", [60, 36], [110, 0], 20, DARK),
            ] + ends(100)),
            button("buy", "兑换", [180, 54], [0, -170], font=24),
            label("label", "", [200, 30], [0, -130], 18, DARK, active=False),
        ]),
    ])
    buy["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    buy["children"][0]["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return buy


def information():
    slots = [node(str(i), size=[70, 70], comps=[image([0.3, 0.32, 0.4, 1])],
                  children=[node("ob%d" % i, size=[60, 60], comps=[image([0.75, 0.78, 0.9, 1])])])
             for i in range(1, 7)]
    return node("Button1_content", size=[820, 440], pos=[90, 0], comps=[image([1, 1, 1, 1])], children=[
        node("role", size=[260, 360], pos=[-260, 0], comps=[image([1, 1, 1, 1])]),
        node("tips", size=[480, 200], pos=[150, 100], children=[
            label("campname", "", [480, 44], [0, 70], 32, GOLD),
            label("campinfo", "", [480, 120], [0, -20], 20, (1, 1, 1, 1), 0),
        ]),
        node("campdepa", size=[480, 90], pos=[150, -130], children=[
            node("group", size=[480, 80], comps=[{"type": "HorizontalLayoutGroup", "fields": {"spacing": 8}}],
                 children=slots)]),
    ])


def line_text():
    """The prestige line's own text, which takes the tap."""
    t = text("", 22, GOLD)
    t["fields"]["raycastTarget"] = True
    return t


def prestige_tip():
    return node("tip", size=[360, 110], pos=[0, 80], comps=[image([0, 0, 0, 0.85])], active=False, children=[
        node("Image", size=[340, 100], children=[
            label("Text", "", [320, 30], [0, 30], 20),
            label("Text (1)", "", [320, 30], [0, 0], 20),
            node("Slider", size=[300, 14], pos=[0, -32], comps=[image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
                "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                "fillRect": {"$ref": "Panel/bottom/info_level/tip/Image/Slider/Fill", "component": "RectTransform"}}}],
                 children=[node("Fill", size=[300, 14], comps=[image([0.2, 0.85, 0.4, 1])])]),
        ]),
    ])


def currency(i, pos):
    return node("currency%d" % i, size=[200, 44], pos=pos, comps=[image([0, 0, 0, 0.5], raycast=True), BUTTON],
                children=[node("coin", size=[36, 36], pos=[-70, 0], comps=[image([1, 1, 1, 1])]),
                          label("Text", "", [140, 40], [20, 0], 22, GOLD)])


def camp_main():
    # The tab faces are light parchment: the hall writes their labels in
    # dark red (chosen) and dark teal.
    tabs = [button("Button%d" % i, words, [150, 60], [0, 120 - 90 * (i - 1)], TAB, 22)
            for i, words in ((1, "阵营信息"), (2, "阵营活动"), (3, "阵营兑换"))]
    tabs[1]["children"].append(red_point([65, 22]))
    hall = node("CampMain", children=[
        node("Panel", size=[1100, 640], comps=[image(PANEL, raycast=True)], children=[
            node("top", size=[1100, 60], pos=[0, 290], children=[
                label("title", "阵营", [300, 50], None, 30, GOLD),
                button("btn_close", "X", [50, 50], [515, 0]),
            ]),
            node("mid", size=[1100, 460], pos=[0, 20], children=[
                node("left", size=[160, 440], pos=[-450, 0], children=tabs),
                information(),
                node("Button2_content", size=[820, 440], pos=[90, 0], active=False, children=[scroll(act_row())]),
                node("Button3_content", size=[820, 440], pos=[90, 0], active=False, children=[scroll(shop_row())]),
            ]),
            node("maskbtn", size=[1100, 640], comps=[image([0, 0, 0, 0.01], raycast=True), BUTTON], active=False),
            node("bottom", size=[1100, 70], pos=[0, -280], children=[
                node("info_level", size=[360, 44], pos=[-340, 0], comps=[line_text(), BUTTON],
                     children=[prestige_tip()]),
                button("look", "声望等级", [140, 44], [-70, 0]),
                currency(1, [170, 0]),
                currency(2, [400, 0]),
            ]),
        ]),
    ])
    hall["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return hall


def trials_cell():
    return node("CampItem", size=[300, 420], active=False, children=[
        node("BG", size=[290, 410], comps=[image([0.3, 0.35, 0.5, 1], raycast=True)], children=[
            node("CampIcon", size=[80, 80], pos=[0, 140], comps=[image([0.9, 0.9, 0.9, 1])]),
            label("LeaderNameText", "", [260, 36], [0, 60], 24, GOLD),
            label("GuardNameText", "", [260, 32], [0, 20], 20),
            node("PropertyGroup", size=[260, 60], pos=[0, -60],
                 comps=[{"type": "HorizontalLayoutGroup", "fields": {"spacing": 6}}]),
            node("PropertyItem", size=[48, 48], comps=[image([0.75, 0.78, 0.9, 1])], active=False),
            node("ChooseBorder", size=[296, 416], comps=[image([0.98, 0.82, 0.35, 0.35])], active=False),
        ]),
    ])


def camp_trials():
    trials = node("CampTrials", children=[
        node("BG", size=[1000, 600], comps=[image(PANEL, raycast=True)], children=[
            node("Title", size=[1000, 60], pos=[0, 270], children=[
                label("Text", "阵营试炼", [300, 50], None, 30, GOLD),
                button("BT_Close", "X", [50, 50], [465, 0]),
            ]),
            node("Broder", size=[960, 440], pos=[0, 10], children=[
                node("CampGroup", size=[960, 430],
                     comps=[{"type": "HorizontalLayoutGroup", "fields": {"spacing": 20}}]),
                trials_cell(),
            ]),
            button("BT_Trials", "接受试炼", [200, 56], [0, -250], font=24),
        ]),
    ])
    trials["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return trials


def player_attack():
    """The robbing prompt: "template" with the name and the two robberies."""
    prompt = node("playerAttack", children=[
        node("template", size=[200, 130], children=[
            node("name", size=[200, 36], pos=[0, 45], comps=[image([0, 0, 0, 0.6])],
                 children=[label("Text", "", [196, 34], None, 20)]),
            button("transport", "抢夺物资", [180, 40], [0, 0], font=18),
            button("airdrop", "抢夺空投", [180, 40], [0, -45], font=18),
        ]),
    ])
    prompt["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return prompt


def camp_rows():
    rows = []
    for camp_id, pet, departments in ((3, 13080021, [3, 1, 2, 5, 4, 6]), (1, 13080001, [1, 2, 3, 4, 5, 6]),
                                      (2, 13080011, [2, 4, 6, 1])):
        rows.append({"Camp_id": camp_id, "Camp_name": "-76000%d" % (camp_id + 1), "namecolor": [[250, 168, 168], [151, 236, 254], [255, 198, 137]][camp_id - 1],
                     "namecolor1": ["#faa8a8", "#97ecfe", "#ffc689"][camp_id - 1], "Camp_pic": "Camp_pic_%d" % camp_id,
                     "Camp_Leader": ["炎之长老", "冰之长老", "雷之长老"][camp_id - 1], "Camp_pet": pet,
                     "Camp_depa": departments, "Task_npcid": [], "Shop_npcid": [], "Guard_npcid": [],
                     "Switch_npcid": [], "Camp_BoxModle": 100300})
    return rows


EXPERIENCE = {"id": 28, "taskid": 300026, "main_type": "2", "vitality_type": 0, "active_point": 10,
              "name": "-9000128", "week": [], "time": [[20, 0, 21, 30]], "limit": 16, "info": "-9000138",
              "select_type": [], "reward_Show": [], "pic_path": "act_camp_training", "fb_type": [0, 0],
              "if_backup": 0, "backup_gold": 0, "backup_diamond": 0, "priority": 0}

# The camp-point pets: camp 1 sells three (one at a time, without a limit
# of its own at a discount, and one behind level 3), camp 2 one.
OFFERS = [
    {"id": 4, "campid": 1, "reward": 8401, "count": 1, "consume": [[2, 9, 100]], "prestige_lv": 1, "discount": 0},
    {"id": 5, "campid": 1, "reward": 8402, "count": 0, "consume": [[2, 9, 250]], "prestige_lv": 2, "discount": 8},
    {"id": 6, "campid": 1, "reward": 8403, "count": 5, "consume": [[2, 9, 400]], "prestige_lv": 3, "discount": 0},
    {"id": 7, "campid": 2, "reward": 8402, "count": 3, "consume": [[2, 9, 300]], "prestige_lv": 1, "discount": 0},
]
OFFER_REWARDS = [
    {"reward_id": 8401, "reward_des": "", "reward_type": 0, "props_id": [[4, 13080001, 1]], "icon_url": ""},
    {"reward_id": 8402, "reward_des": "", "reward_type": 0, "props_id": [[4, 13080021, 1]], "icon_url": ""},
    {"reward_id": 8403, "reward_des": "", "reward_type": 0, "props_id": [[4, 13080011, 1]], "icon_url": ""},
]

# The guard exchanges: camp 1 asks for two kinds at level 2, camp 2 for
# one at level 3; the reward is the first number of "get".
GUARDS = [
    {"exchange_id": 1, "camp": 1, "prestige_lvl": 2, "consume": [[13080021], [13080011]], "get": [13080001],
     "score_rate": 1.0},
    {"exchange_id": 2, "camp": 2, "prestige_lvl": 3, "consume": [[13080001]], "get": [13080021], "score_rate": 1.2},
]

# The sale's pay per kind: one row per grade, highest grade first.
SALE_PRICES = {13080001: [[3, 300], [2, 200], [1, 100]], 13080021: [[3, 360], [2, 240], [1, 120]],
               13080011: [[3, 330], [2, 220], [1, 110]]}

CAMP_UNLOCK = {"unlock_limt": 2, "id": 200, "type": 20, "name": "-9064200", "mode": 0, "Icon_id": "unlock_camp",
               "Model_id": "", "Model_Size": 1, "function_Des": "-9064201", "unlock_Des": "-9064202"}

TEXTS = [
    ("-760002", ("勇气阵营", "勇氣陣營", "Courage")),
    ("-760003", ("神秘阵营", "神秘陣營", "Mystic")),
    ("-760004", ("天才阵营", "天才陣營", "Genius")),
    ("-1005680", ("勇往直前，无所畏惧。", "勇往直前，無所畏懼。", "Forward without fear.")),
    ("-1005681", ("探寻未知，守护秘密。", "探尋未知，守護秘密。", "Seek the unknown, keep the secret.")),
    ("-1005682", ("智慧与天赋并存。", "智慧與天賦並存。", "Wit and talent side by side.")),
    ("-300111", ("无", "無", "None")),
    ("-300798", ("下一级", "下一級", "Next")),
    ("-300005", ("次数", "次數", "Times")),
    ("-300006", ("活跃", "活躍", "Points")),
    ("-1004606", ("活动未开启", "活動未開啟", "Not open yet")),
    ("-300001", ("副本中无法前往", "副本中無法前往", "Not from a dungeon")),
    ("-1004590", ("每周", "每週", "Every ")),
    ("-1004591", ("开启", "開啟", " open")),
    ("-9000128", ("阵营历练", "陣營歷練", "Camp experience")),
    ("-1005866", ("积分兑换", "積分兌換", "Point pets")),
    ("-921200", ("声望商店", "聲望商店", "Prestige store")),
    ("-1005867", ("守护兑换", "守護兌換", "Guard exchange")),
    ("-1005684", ("用阵营积分兑换宠物", "用陣營積分兌換寵物", "Pets for camp points")),
    ("-1005685", ("用声望币购买坐骑与道具", "用聲望幣購買坐騎與道具", "Mounts for prestige coins")),
    ("-1005686", ("上交宠物换取守护宠物", "上交寵物換取守護寵物", "Hand in pets for the guard")),
    ("-1000038", ("阵营", "陣營", "Camp ")),
    ("-100237", ("兑换", "兌換", "exchange")),
    ("-200094", ("需要", "需要", "Needs ")),
    ("-200112", ("当前声望", "當前聲望", "Prestige")),
    ("-100094", ("声望详情", "聲望詳情", "Details")),
    ("-300799", ("阵营积分", "陣營積分", "Camp points")),
    ("-300449", ("操作成功", "操作成功", "Done")),
    ("-300743", ("当前阵营积分", "當前陣營積分", "Camp points")),
    ("-300512", ("兑换成功", "兌換成功", "Exchanged")),
    ("-300494", ("协助家族中的宠物不能{0}", "協助家族中的寵物不能{0}", "A pet helping the family cannot {0}")),
    ("-300495", ("出战中的宠物不能{0}", "出戰中的寵物不能{0}", "A pet in the line-up cannot {0}")),
    ("-300496", ("防守中的宠物不能{0}", "防守中的寵物不能{0}", "A defending pet cannot {0}")),
    ("-300634", ("修炼中的宠物不能{0}", "修煉中的寵物不能{0}", "A practising pet cannot {0}")),
    ("-300498", ("跟随中的宠物不能{0}", "跟隨中的寵物不能{0}", "The following pet cannot {0}")),
    ("-9000138", ("完成阵营任务获得声望", "完成陣營任務獲得聲望", "Camp tasks for prestige")),
]

if __name__ == "__main__":
    write("camp_ui", "CampMain", camp_main())
    write("camp_ui", "CampTrials", camp_trials())
    write("camp_ui", "CampConvertMain", camp_convert_main())
    write("camp_ui", "Camp_exhange_buy", camp_exchange_buy())
    write("camp_ui", "CampExchange", camp_exchange())
    write("camp_ui", "Camp_exchange_petChooose", camp_pet_choose())
    write("commonui", "playerAttack", player_attack())
    # The whole camp table: the three camps and no others.
    with open(os.path.join(ROOT, "json", "Camp_base.json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in camp_rows()) + "\n]\n")
    # The whole offer table: the camps' pets and no others.
    with open(os.path.join(ROOT, "json", "Campexchange_value.json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in OFFERS) + "\n]\n")
    write_rows("game_reward.json", "reward_id", OFFER_REWARDS)
    with open(os.path.join(ROOT, "json", "camp_exchange.json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in GUARDS) + "\n]\n")
    # What the camp pays for the sandbox's pets, highest grade first.
    def sale(row):
        if row.get("pet_id") not in SALE_PRICES:
            return False
        row["Campexchange_value"] = SALE_PRICES[row["pet_id"]]
        return True
    amend_lines(os.path.join(ROOT, "json", "pet_main.json"), sale)
    write_rows("acti_overview.json", "id", [EXPERIENCE])
    write_rows("Unlock_Preview.json", "type", [CAMP_UNLOCK])
    add_texts(TEXTS)
