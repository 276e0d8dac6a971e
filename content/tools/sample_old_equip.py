#!/usr/bin/env python3
"""Writes the sample content of the older equipment screens (the pieces of
the EquipmentMain table):

- the templates of bundle "pet_ui": the page "pet_equip" (bag, strengthening
  and upgrade sub-pages), the detail window "pet_equip_detail", the empty
  purchase window "pet_equip_buy" and the upgrade window
  "pet_equip_upgrade" (group list with its two hidden templates, the pet's
  row, the details and the cost line);
- the texts they show, in every language of the sample.

Rerun it after changing the layout; the outputs are committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, text, write

PANEL = [0.12, 0.14, 0.2, 0.95]
CELL = [0.22, 0.24, 0.32, 1]
BTN = [0.3, 0.55, 0.8, 1]


def label(name, size, pos=None, t="", font=18, active=None):
    return node(name, size, pos, [text(t, font)], active=active)


def button(name, size, pos, caption, extra=(), active=None):
    return node(name, size, pos, [image(BTN, raycast=True), BUTTON],
                [label("Text", size, None, caption), label("dir", size, None, "")] + list(extra), active=active)


def icon_bg(name="icon_bg", pos=None, extra=()):
    return node(name, [90, 90], pos, [image(CELL)], [node("icon", [80, 80], None, [image([1, 1, 1, 1])])] + list(extra))


def property_panel(name, pos, growth):
    """Two rows of three: "{row}/item{i}/Text1" the value, "Text2" the growth."""
    rows = []
    for r in range(2):
        items = []
        for i in range(3):
            kids = [label("Text1", [80, 24], [-40, 0], "", 16)]
            if growth:
                kids.append(label("Text2", [80, 24], [40, 0], "", 14))
            items.append(node("item%d" % i, [170, 28], [-180 + 180 * i, 0], None, kids))
        rows.append(node(str(r), [540, 30], [0, 20 - 40 * r], None, items))
    return node(name, [540, 80], pos, None, rows)


def scroll(name, size, pos, list_children, control=False, path="bg/scroll"):
    comps = [image(PANEL), {"type": "ScrollRect", "fields": {
        "content": {"$ref": path + "/list", "component": "RectTransform"},
        "viewport": {"$ref": path, "component": "RectTransform"},
        "horizontal": False, "vertical": True, "movementType": 2, "inertia": False,
        "verticalScrollbar": {"$ref": path + "/bar", "component": "Scrollbar"}}}]
    if control:
        comps.append({"type": "ScrollRectControl",
                      "fields": {"bar": {"$ref": path + "/bar", "component": "Scrollbar"}}})
    content = node("list", [size[0], size[1]], None, [{"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlHeight": False, "childForceExpandHeight": False}},
                                                       {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
                   list_children)
    # The content hangs from the view's top edge and grows downwards.
    content["rectTransform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]})
    return node(name, size, pos, comps, [
        content,
        node("bar", [12, size[1]], [size[0] / 2 - 6, 0], [image([0.5, 0.5, 0.5, 1]), {"type": "Scrollbar"}])])


def page():
    menu = node("menu", [540, 60], [0, 250], None, [
        button("btn_equip_bag", [160, 50], [-180, 0], "背包"),
        button("btn_equip_intensify", [160, 50], [0, 0], "强化",
               [node("yes", [160, 6], [0, -26], [image([1, 0.8, 0.2, 1])], active=False)]),
        button("btn_equip_upgrade", [160, 50], [180, 0], "升级",
               [node("yes", [160, 6], [0, -26], [image([1, 0.8, 0.2, 1])], active=False)])])
    cell = node("item", [100, 100], None, [image(CELL, raycast=True)], [
        node("icon", [80, 80], None, [image([1, 1, 1, 1])]),
        node("bg", [30, 20], [30, 36], [image([0.9, 0.3, 0.3, 1])], active=False)], active=False)
    bag = node("equip_bag", [560, 460], [0, -20], None, [
        node("bg", [560, 400], [0, 20], None, [
            scroll("scroll", [540, 380], None, [cell], path="bg/bg/equip_bag/bg/scroll"),
            label("tips", [400, 30], None, "没有装备", active=False)]),
        button("btn_use", [160, 50], [0, -200], "使用")])
    intensify = node("equip_intensify", [560, 460], [0, -20], None, [
        node("menu0", [560, 110], [0, 160], None, [node("bg", [560, 110], None, None, [
            icon_bg(pos=[-200, 0], extra=[label("num", [60, 22], [20, -34], "", 14)]),
            label("name", [260, 30], [20, 20]), label("intensify", [260, 30], [20, -20])])]),
        node("menu1", [560, 200], [0, 10], None, [
            property_panel("props", None, True).get("children")[0],
            property_panel("props", None, True).get("children")[1],
            node("2", [540, 30], [0, -70], None, [
                node("Slider", [400, 24], None, [{"type": "Slider"}], [label("Text", [400, 24], None, "", 14)])])]),
        node("menu2", [560, 60], [0, -190], None, [
            button("btn_uninstall", [160, 50], [-180, 0], "卸下"),
            button("btn_intensify", [160, 50], [0, 0], "强化"),
            button("btn_info", [160, 50], [180, 0], "说明")])], active=False)
    small = node("item", [40, 40], None, [image(CELL)], [node("icon", [36, 36], None, [image([1, 1, 1, 1])])])
    upgrade = node("equip_upgrade", [560, 460], [0, -20], None, [
        node("menu0", [560, 140], [0, 150], None, [node("bg", [560, 140], None, None, [
            icon_bg(pos=[-200, 10]), label("name", [260, 30], [20, 30]),
            node("scroll", [300, 50], [60, -30], None, [
                node("list", [300, 50], None, [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 4}}], [small])])])]),
        node("menu1", [560, 200], [0, -20], None, [
            property_panel("props", None, False).get("children")[0],
            property_panel("props", None, False).get("children")[1],
            label("dir1", [500, 30], [0, -60], "", 16),
            button("dir2", [160, 40], [180, -90], "来源")]),
        node("menu2", [560, 60], [0, -190], None, [
            button("btn_uninstall", [160, 50], [-180, 0], "卸下"),
            button("btn_upgrade", [160, 50], [0, 0], "升级"),
            button("btn_info", [160, 50], [180, 0], "说明")])], active=False)
    return node("pet_equip", [600, 620], None, [image([0, 0, 0, 0], raycast=True)], [
        node("bg", [580, 600], None, [image(PANEL, raycast=True)], [
            node("bg", [580, 600], None, None, [menu, bag, intensify, upgrade])])])


def detail():
    return node("pet_equip_detail", [1280, 720], None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("bg", [520, 420], None, [image(PANEL, raycast=True)], [
            node("menu0", [500, 110], [0, 140], None, [
                icon_bg(pos=[-180, 0]), label("name", [260, 30], [40, 20]), label("lv", [260, 30], [40, -20])]),
            property_panel("menu1", [0, 30], False),
            node("menu2", [500, 200], [0, -110], None, [
                label("info", [480, 60], [0, 50], "", 16),
                button("btn0", [140, 50], [-160, -50], "购买"),
                button("btn1", [140, 50], [0, -50], "升级"),
                button("btn2", [140, 50], [160, -50], "")])])])


def buy():
    return node("pet_equip_buy", [1280, 720], None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("bg", [480, 300], None, [image(PANEL)], [label("title", [400, 30], [0, 120], "购买装备")])])


def upgrade_window():
    header = node("header", [300, 60], None, [image(CELL, raycast=True)], [node("bg", [300, 60], None, None, [
        icon_bg(pos=[-110, 0]), label("text", [160, 30], [20, 0]),
        node("jiantou", [24, 24], [120, 0], [image([1, 1, 1, 1])])])])
    plane = node("item_plane", [300, 60], None, [{"type": "VerticalLayoutGroup", "fields": {"spacing": 2, "childControlHeight": False, "childForceExpandHeight": False}},
                                                 {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
                 [header])
    row = node("item", [300, 44], None, [image(CELL, raycast=True)], [
        label("text", [180, 24], [-50, 0], "", 16), label("text1", [110, 24], [90, 0], "", 14),
        node("yes", [300, 44], None, [image([1, 0.8, 0.2, 0.4])], active=False)])
    pet_row = node("pet_item", [300, 44], [0, 200], [image(CELL, raycast=True)], [
        label("text", [180, 24], [-50, 0], "", 16), label("text1", [110, 24], [90, 0], "", 14),
        node("yes", [300, 44], None, [image([1, 0.8, 0.2, 0.4])], active=False)], active=False)
    left = node("menu0", [320, 460], [-300, 0], None, [
        pet_row, scroll("scroll", [320, 329.31], [0, -40], [node("save_item", [300, 10], None, None, [plane, row])],
                        control=True, path="bg/menu0/scroll")])
    right = node("menu1", [560, 460], [150, 0], None, [
        node("menu0", [540, 120], [0, 160], None, [
            icon_bg(pos=[-200, 0]), label("name", [260, 30], [20, 30]), label("lv", [260, 30], [20, 0]),
            label("info", [380, 30], [60, -36], "", 14)]),
        property_panel("menu1", [0, 40], True),
        node("menu2", [540, 160], [0, -140], None, [
            node("list", [540, 60], [0, 30], None, [icon_bg(pos=[-200, 0]), label("name", [360, 30], [40, 0])]),
            button("btn0", [160, 50], [-100, -40], "获取"),
            button("btn1", [160, 50], [100, -40], "升级")])])
    return node("pet_equip_upgrade", [1280, 720], None, [image([0, 0, 0, 0.01])], [
        node("bg", [980, 560], None, [image(PANEL, raycast=True)], [
            left, right, node("bg1", [980, 40], [0, 260], None, [button("close", [60, 40], [450, 0], "X")])])])


def main():
    write("pet_ui", "pet_equip", page())
    write("pet_ui", "pet_equip_detail", detail())
    write("pet_ui", "pet_equip_buy", buy())
    write("pet_ui", "pet_equip_upgrade", upgrade_window())
    add_texts([
        ("-1006056", ("成长+{0}", "成長+{0}", "Growth +{0}")),
        ("-100503", ("强化", "強化", "Strengthened ")),
        ("-100518", ("需要", "需要", "Needs")),
        ("-100349", ("卸下", "卸下", "Take off")),
        ("-1005017", ("装备", "裝備", "Wear")),
        ("-100495", ("品阶", "品階", "Rank")),
        ("-1006057", ("请选择装备", "請選擇裝備", "Choose a piece first")),
        ("-300407", ("装备数量不足", "裝備數量不足", "Not enough identical pieces")),
    ])


if __name__ == "__main__":
    main()
