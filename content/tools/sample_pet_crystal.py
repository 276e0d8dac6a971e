#!/usr/bin/env python3
"""Writes the sample content of the pet window's Z-crystal page: the "pet_ui"
templates "pet_crystal_z" (the page), "pet_crystal_z_bag",
"pet_crystal_z_detail", "pet_crystal_z_intensify",
"pet_crystal_z_intensify_info", "pet_crystal_z_property_info" and
"pet_crystal_z_rule" with the child paths the windows read; the crystal
tables (zcrystal_main, zcrystal_add, zcrystal_auit, zcrystal_lvl, replacing
the placeholder rows), the crystal weights and series colours of
game_constant, the prompts 10004 to 10009 and the item rows of the crystal
kinds; and the windows' texts in every language of the sample.

Rerun it after changing the layout or the rows below; rows of these ids are
replaced, the others kept. The outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, add_texts, image, node, text, write

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JSON = os.path.join(ROOT, "bundles", "json")

PANEL = [0.12, 0.14, 0.2, 0.95]
BTN = [0.3, 0.55, 0.8, 1]


def label(name, size, pos, t="", font=18, active=None):
    return node(name, size, pos, [text(t, font)], active=active)


def link(name, size, pos):
    """A hyperlink text the player taps."""
    return node(name, size, pos, [{"type": "Text", "fields": {"text": "", "raycastTarget": True, "fontSize": 16,
                                                             "color": [0.4, 0.7, 1, 1], "alignment": 4}}])


def button(name, size, pos, caption):
    return node(name, size, pos, [image(BTN, raycast=True), BUTTON], [label("Text", size, None, caption)])


def stars(pos):
    return node("list", [100, 16], pos, None, [node("s%d" % i, [14, 14], [-35 + 14 * i, 0], [image([1, 0.85, 0.2, 1])])
                                              for i in range(6)])


def crystal_frame(name, size, pos, extra=()):
    """A quality frame with its turned frame "icon_bg", the icon "icon", the
    stars "list", the level "num" and the score "score"."""
    return node(name, size, pos, [image([1, 1, 1, 1], raycast=True)], [
        node("icon_bg", [size[0] - 8, size[1] - 8], None, [image([0.5, 0.5, 0.6, 0.6])]),
        node("icon", [size[0] - 16, size[1] - 16], None, [image([1, 1, 1, 1])]),
        stars([0, -size[1] / 2 + 8]),
        label("num", [50, 22], [size[0] / 2 - 20, size[1] / 2 - 12], "", 16),
        label("score", [160, 22], [0, -size[1] / 2 - 14], "", 16),
    ] + list(extra))


def pet_cell(pos):
    return node("item", [110, 110], pos, [image([0.2, 0.2, 0.25, 1])], [
        node("bg", [110, 110], None, None, [node("frame", [110, 110], None, [image([1, 1, 1, 1])], [
            node("pic", [96, 96], None, [image([1, 1, 1, 1])]), label("lv", [100, 22], [0, -44], "", 14)])])])


def page():
    slots = []
    places = [(-150, 120), (0, 170), (150, 120), (150, -60), (0, -110), (-150, -60)]
    for i, (x, y) in enumerate(places):
        slots.append(node("item%d" % i, [110, 110], [x, y], [image([0.25, 0.25, 0.32, 1], raycast=True)], [
            node("choose", [118, 118], None, [image([1, 0.8, 0.2, 0.5])], active=False),
            node("RedPoint", [20, 20], [45, 45], [image([1, 0.1, 0.1, 1])], active=False),
            node("icon", [96, 96], None, None, [node("icon", [90, 90], None, [image([1, 1, 1, 1])], [
                label("score", [120, 22], [0, -58], "", 14),
                label("num", [50, 22], [30, 34], "", 16),
                stars([0, -34]),
            ], active=False)]),
        ]))
    menu0 = node("menu0", [600, 560], [0, 60], None, [
        node("pinzhi", [600, 400], [0, 40], None, slots),
        pet_cell([0, 30]),
        label("score", [300, 30], [0, -220], "", 22),
        button("jiantou0", [50, 60], [-270, 30], "<"),
        button("jiantou1", [50, 60], [270, 30], ">"),
        button("see_gz_btn", [90, 36], [240, 250], "?"),
    ])
    menu1 = node("menu1", [600, 100], [0, -290], None, [
        button("btn_use", [160, 50], [-190, 0], "一键穿戴"),
        button("btn_xz", [160, 50], [0, 0], "一键卸下"),
        button("see_sx_btn", [160, 50], [190, 0], "属性"),
    ])
    return node("pet_crystal_z", [600, 700], [0, 0], [image([0, 0, 0, 0])], [
        node("bg", [600, 700], None, [image(PANEL, raycast=True)], [node("bg", [600, 700], None, None, [menu0, menu1])]),
    ])


def sheet(name, buttons):
    """The crystal sheet both panels share, with the panel's own buttons."""
    rows = [node("item%d" % i, [360, 28], [0, 110 - 34 * i], None, [
        label("name", [170, 26], [-90, 0], "", 16), label("value", [170, 26], [90, 0], "", 16)]) for i in range(7)]
    bg = node("bg", [400, 620], None, [image(PANEL, raycast=True)], [
        node("menu0", [400, 170], [0, 210], None, [
            label("name", [380, 30], [0, 70], "", 20),
            crystal_frame("icon_bg", [100, 100], [-120, -10]),
            link("btn_hq", [120, 30], [130, -60]),
        ] + ([node("unlock", [40, 40], [150, 40], [image([1, 1, 1, 1], raycast=True)],
                   [node("lock", [30, 30], None, [image([1, 0.3, 0.3, 1])], active=False)], active=False)]
             if name == "pet_crystal_z_intensify" else [])),
        node("menu1", [400, 260], [0, 0], None, rows + (
            [label("dir", [360, 26], [0, -130], "", 16)] if name == "pet_crystal_z_intensify" else [])),
        node("menu2", [400, 110], [0, -190], None, [node("item%d" % i, [380, 30], [0, 35 - 35 * i], None, [
            label("value", [380, 28], None, "", 15)]) for i in range(3)]),
        node("bg1", [200, 30], [110, 270], None, [link("btn", [200, 30], None)]),
    ] + buttons)
    return node(name, [400, 620], [0, 0], [image([0, 0, 0, 0])], [bg])


def detail():
    return sheet("pet_crystal_z_detail", [button("btn0", [110, 44], [-130, -280], "卸下"),
                                          button("btn1", [110, 44], [0, -280], "强化"),
                                          button("btn2", [110, 44], [130, -280], "替换")])


def info():
    return sheet("pet_crystal_z_intensify", [node("menu3", [400, 50], [0, -280], None, [
        button("btn0", [110, 44], [-130, 0], "强化"), button("btn1", [110, 44], [0, 0], "穿戴"),
        button("btn2", [110, 44], [130, 0], "替换")])])


def scroll_list(size, cell):
    return node("scroll", size, None, [image([0, 0, 0, 0.2], raycast=True)], [
        {"name": "list", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [0, 0]}, "children": [cell]}])


def list_cell(size, marks):
    cell = crystal_frame("item", size, None, marks)
    cell["components"].append({"type": "LayoutElement", "fields": {"preferredHeight": size[1] + 30}})
    return cell


def bag():
    cell = list_cell([110, 110], [node("choose", [118, 118], None, [image([1, 0.8, 0.2, 0.5])], active=False),
                                  node("bg", [60, 24], [30, 40], [image([0.2, 0.6, 0.2, 1])], active=False),
                                  node("unlock", [30, 30], [-40, 40], None, [
                                      node("lock", [26, 26], None, [image([1, 0.3, 0.3, 1])], active=False)])])
    # The list at the left edge; the chosen crystal's panel beside it, the
    # slot's own crystal beyond that.
    panel = node("bg", [420, 640], [-430, 0], [image(PANEL, raycast=True)], [
        node("bg", [400, 40], [0, 290], None, [label("tip", [400, 36], None, "", 20)]),
        node("dir_bg", [400, 60], [0, 240], None, [label("dir", [390, 56], None, "", 15)]),
        dict(scroll_list([400, 480], cell), rectTransform={"anchoredPosition": [0, -40], "sizeDelta": [400, 480]}),
        button("close", [40, 40], [190, 300], "X"),
    ])
    return {"name": "pet_crystal_z_bag", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.4], raycast=True)], "children": [panel]}


def intensify_window():
    target = crystal_frame("item", [100, 100], [-150, 60])
    mune0 = node("mune0", [500, 240], [0, 120], None, [
        target,
        node("bg0", [200, 30], [80, 100], None, [label("num0", [60, 28], [-50, 0], "", 18),
                                                label("num1", [60, 28], [50, 0], "", 18)]),
        node("bg1", [320, 30], [80, 40], None, [node("Slider", [300, 20], None, [{"type": "Slider"}], [
            node("fill", [300, 20], None, [image([0.2, 0.7, 0.3, 1])]), label("Text", [300, 20], None, "", 14)])]),
        label("num", [300, 28], [80, -10], "", 18),
    ])
    mune1 = node("mune1", [500, 260], [0, -140], None, [
        node("dir0", [480, 30], [0, 110], None, [label("text", [480, 28], None, "", 16)]),
        node("dir_fs_bg", [480, 120], [0, 30], None, [label("dir%d" % i, [480, 26], [0, 45 - 30 * i], "", 15)
                                                      for i in range(4)]),
        label("dir2", [480, 26], [0, -50], "", 15),
        node("gold", [300, 30], [-90, -100], None, [label("dir", [300, 28], None, "0/0", 18)]),
        button("btn_intensify", [140, 48], [160, -100], "强化"),
    ])
    cell = list_cell([90, 90], [node("choose0", [96, 96], None, [image([1, 0.8, 0.2, 0.5])], active=False),
                                node("choose1", [30, 30], [30, 30], [image([0.2, 0.9, 0.2, 1])], active=False),
                                node("bg", [50, 20], [0, 30], [image([0.2, 0.6, 0.2, 1])], active=False)])
    stars_page = node("bg2", [1280, 720], None, [image([0, 0, 0, 0.3], raycast=True)], [
        node("bg", [240, 220], [260, -100], [image(PANEL, raycast=True)], [
            node("toggle%d" % k, [200, 40], [0, 75 - 50 * (k - 1)], [image([1, 1, 1, 1], raycast=True), {"type": "Toggle"}],
                 [label("Text", [200, 40], None, "%d★" % k, 18)]) for k in range(1, 5)])], active=False)
    return {"name": "pet_crystal_z_intensify_info",
            "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.4], raycast=True)], "children": [
                node("bg0", [520, 560], [-300, 0], [image(PANEL, raycast=True)], [mune0, mune1,
                                                                                  button("close", [40, 40], [240, 260], "X")]),
                node("bg1", [300, 560], [150, 0], [image(PANEL, raycast=True)], [
                    dict(scroll_list([280, 480], cell), rectTransform={"anchoredPosition": [0, -30], "sizeDelta": [280, 480]}),
                    button("btn_choose", [120, 40], [0, 250], "按星级")]),
                node("bg_info_pos", [400, 620], [440, 0]),
                stars_page]}


def property_window():
    def group(name, count, pos):
        return node(name, [260, 40 * count], pos, None, [node("item%d" % i, [260, 36], [0, 20 * (count - 1) - 40 * i], None, [
            label("name", [120, 34], [-70, 0], "", 16), label("num", [140, 34], [60, 0], "", 16)]) for i in range(count)])
    return {"name": "pet_crystal_z_property_info",
            "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.4], raycast=True)], "children": [
                node("bg", [600, 620], None, [image(PANEL, raycast=True)], [
                    node("bg0", [560, 140], [0, 220], None, [group("list0", 3, [-140, 0]), group("list1", 3, [140, 0])]),
                    node("bg1", [560, 180], [0, 50], None, [group("list0", 4, [-140, 0]), group("list1", 3, [140, 0])]),
                    node("bg2", [560, 200], [0, -180], None, [
                        node("dir_bg%d" % k, [540, 40], [0, 60 - 44 * k], [image([0, 0, 0, 0.2])],
                             [label("dir", [530, 36], None, "", 15)]) for k in range(4)]),
                    button("close", [40, 40], [280, 290], "X")])]}


def rule_window():
    row = node("item", [560, 130], None, [image([0, 0, 0, 0.2]), {"type": "LayoutElement", "fields": {"preferredHeight": 130}}], [
        node("icon", [80, 80], [-220, 0], [image([1, 1, 1, 1])], [label("text", [120, 24], [0, -50], "", 16)]),
        node("list", [380, 110], [40, 0], None, [label("info%d" % i, [380, 32], [0, 36 - 36 * i], "", 15) for i in range(3)]),
        node("num_bg", [60, 30], [240, 40], [image([0, 0, 0, 0.4])], [label("text", [60, 28], None, "", 16)]),
    ], active=False)
    content = {"name": "list", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 1000]},
               "components": [{"type": "VerticalLayoutGroup"}], "children": [
                   node("bg0", [580, 200], None, None, [label("dir", [570, 200], None, "", 16)]),
                   node("bg1", [580, 400], None, None, [{"name": "list", "rectTransform": {"sizeDelta": [580, 400]},
                                                        "components": [{"type": "VerticalLayoutGroup"}],
                                                        "children": [row]}])]}
    return {"name": "pet_crystal_z_rule", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.4], raycast=True)], "children": [
                node("bg", [620, 660], None, [image(PANEL, raycast=True)], [
                    node("bg0", [600, 40], [0, 310], None, [button("close", [40, 40], [280, 0], "X")]),
                    node("scroll", [600, 580], [0, -20], [{"type": "ScrollRect"}, image([0, 0, 0, 0.1])], [content])])]}


# --- Tables ---

# id, name text id, names (zhs, zht, en), stars, series, slot, level bound, exp, gold, attribute, set
KINDS = [
    (2001, "-9200001", ("烈焰纯晶", "烈焰純晶", "Blaze crystal"), 3, 1, 1, 10, 60, 100, [[0, 1, 120, 12, 0]], 2101),
    (2002, "-9200002", ("坚岩纯晶", "堅岩純晶", "Rock crystal"), 4, 1, 2, 10, 80, 150, [[0, 2, 40, 5, 0]], 2101),
    (2003, "-9200003", ("寒霜纯晶", "寒霜純晶", "Frost crystal"), 2, 2, 3, 10, 40, 80, [[0, 3, 30, 3, 0]], 2102),
    (2004, "-9200004", ("疾风纯晶", "疾風純晶", "Gale crystal"), 5, 2, 4, 12, 120, 200, [[1, 12, 300, 20, 0]], 2102),
    (2005, "-9200005", ("雷鸣纯晶", "雷鳴純晶", "Thunder crystal"), 3, 3, 5, 10, 60, 100, [[0, 4, 50, 5, 0]], 2103),
    (2006, "-9200006", ("星辉纯晶", "星輝純晶", "Star crystal"), 3, 3, 6, 10, 60, 100, [[1, 8, 200, 10, 0]], 2103),
    (2010, "-9200010", ("经验纯晶", "經驗純晶", "Growth crystal"), 1, 10, 1, 1, 200, 50, [[0, 1, 0, 0, 0]], 0),
]
ADDS = [
    (3001, [[0, 1, 20]], [[0, 1, 30]], [[0, 1, 40]], [[0, 1, 50]], [[0, 1, 60]]),
    (3002, [[1, 7, 50]], [[1, 7, 80]], [[1, 7, 100]], [[1, 7, 120]], [[1, 7, 150]]),
    (3003, [[0, 2, 5]], [[0, 2, 8]], [[0, 2, 10]], [[0, 2, 12]], [[0, 2, 15]]),
]
SETS = [
    (2101, [2001, 2002], "-9200101", [[0, 1, 100]], "-9200102", [[0, 2, 20]], "-9200103", "", 1, "-9200104"),
    (2102, [2003, 2004], "-9200111", [[0, 3, 20]], "-9200112", [[1, 12, 200]], "-9200113", "", 2, "-9200114"),
    (2103, [2005, 2006], "-9200121", [[0, 4, 20]], "-9200122", [[1, 8, 200]], "-9200123", "", 3, "-9200124"),
]
PROMPTS = [(10004 + i, "-92002%02d" % i, "-92002%02d" % (i + 10)) for i in range(6)]

TEXTS = [
    ("-1001607", "评分：{0}", "評分：{0}", "Score: {0}"),
    ("-1001167", "纯晶总评分：{0}", "純晶總評分：{0}", "Crystal score: {0}"),
    ("-300296", "没有可穿戴的纯晶", "沒有可穿戴的純晶", "No crystal to wear"),
    ("-300298", "没有可卸下的纯晶", "沒有可卸下的純晶", "No crystal to take off"),
    ("-1004873", "{0}已被其他宠物穿戴", "{0}已被其他寵物穿戴", "{0} is worn by another pet"),
    ("-1004874", "该纯晶已被穿戴", "該純晶已被穿戴", "This crystal is worn"),
    ("-1004865", "{0}纯晶", "{0}純晶", "{0} crystals"),
    ("-1004866", "一号位", "一號位", "Slot 1"),
    ("-1004867", "二号位", "二號位", "Slot 2"),
    ("-1004868", "三号位", "三號位", "Slot 3"),
    ("-1004869", "四号位", "四號位", "Slot 4"),
    ("-1004870", "五号位", "五號位", "Slot 5"),
    ("-1004871", "六号位", "六號位", "Slot 6"),
    ("-1004872", "评分 {0}", "評分 {0}", "Score {0}"),
    ("-1004875", "该纯晶已被穿戴", "該純晶已被穿戴", "This crystal is already worn"),
    ("-1001219", "下次解锁等级：{0}", "下次解鎖等級：{0}", "Next unlock at level {0}"),
    ("-1004319", "获取途径", "獲取途徑", "Where to get"),
    ("-1004320", "分享", "分享", "Share"),
    ("-100689", "没有可分享的纯晶", "沒有可分享的純晶", "No crystal to share"),
    ("-1001218", "没有可分享的纯晶", "沒有可分享的純晶", "No crystal to share"),
    ("-1001220", "当前评分：{0}", "當前評分：{0}", "Current score: {0}"),
    ("-300184", "已满级", "已滿級", "Top level"),
    ("-300463", "金币不足", "金幣不足", "Not enough gold"),
    ("-300510", "纯晶已达等级上限", "純晶已達等級上限", "The crystal is at its level bound"),
    ("-300511", "没有更高的等级", "沒有更高的等級", "No higher level"),
    ("-300509", "请选择强化材料", "請選擇強化材料", "Choose the material first"),
    ("-100407", "Z纯晶", "Z純晶", "Z crystals"),
    ("-1001168", "2件：{0}", "2件：{0}", "2 pieces: {0}"),
    ("-1001169", "3件：{0}", "3件：{0}", "3 pieces: {0}"),
    ("-1001170", "4件：{0}", "4件：{0}", "4 pieces: {0}"),
    ("-1001212", "主属性", "主屬性", "Main property"),
    ("-1001213", "附加属性", "附加屬性", "Appended properties"),
    ("-1001214", "附加属性", "附加屬性", "Appended properties"),
    ("-1001215", "附加属性", "附加屬性", "Appended properties"),
    ("-1001216", "附加属性", "附加屬性", "Appended properties"),
    ("-1001217", "附加属性", "附加屬性", "Appended properties"),
    ("-1004300", "<color={0}>2件：{1}</color>", "<color={0}>2件：{1}</color>", "<color={0}>2 pieces: {1}</color>"),
    ("-1004301", "<color={0}>3件：{1}</color>", "<color={0}>3件：{1}</color>", "<color={0}>3 pieces: {1}</color>"),
    ("-1004302", "<color={0}>4件：{1}</color>", "<color={0}>4件：{1}</color>", "<color={0}>4 pieces: {1}</color>"),
    ("-9200101", "生命+100", "生命+100", "HP +100"),
    ("-9200102", "攻击+20", "攻擊+20", "Attack +20"),
    ("-9200103", "全属性提升", "全屬性提升", "All properties up"),
    ("-9200104", "烈岩", "烈岩", "Blazerock"),
    ("-9200111", "防御+20", "防禦+20", "Defence +20"),
    ("-9200112", "攻速+2%", "攻速+2%", "Attack speed +2%"),
    ("-9200113", "全属性提升", "全屬性提升", "All properties up"),
    ("-9200114", "霜风", "霜風", "Frostgale"),
    ("-9200121", "特攻+20", "特攻+20", "Special attack +20"),
    ("-9200122", "暴击+2%", "暴擊+2%", "Critical rate +2%"),
    ("-9200123", "全属性提升", "全屬性提升", "All properties up"),
    ("-9200124", "雷星", "雷星", "Thunderstar"),
] + [(k[1], k[2][0], k[2][1], k[2][2]) for k in KINDS] + [
    (p[1], "纯晶说明%d" % (i + 1), "純晶說明%d" % (i + 1), "Crystal note %d" % (i + 1)) for i, p in enumerate(PROMPTS)] + [
    (PROMPTS[0][2], "纯晶可镶嵌在宠物的六个纯晶位上。", "純晶可鑲嵌在寵物的六個純晶位上。", "Crystals sit in a pet's six slots."),
    (PROMPTS[1][2], "每个位置只能穿戴对应位置的纯晶。", "每個位置只能穿戴對應位置的純晶。", "Each slot takes crystals of its position."),
    (PROMPTS[2][2], "吞噬其他纯晶可提升纯晶等级。", "吞噬其他純晶可提升純晶等級。", "Feed crystals to raise a crystal's level."),
    (PROMPTS[3][2], "纯晶等级提升可解锁附加属性。", "純晶等級提升可解鎖附加屬性。", "Levels unlock appended properties."),
    (PROMPTS[4][2], "同系列纯晶可激活套装效果。", "同系列純晶可激活套裝效果。", "Crystals of one series activate set bonuses."),
    (PROMPTS[5][2], "经验纯晶只能作为强化材料。", "經驗純晶只能作為強化材料。", "Growth crystals are material only."),
]


def rewrite(name, rows, key):
    path = os.path.join(JSON, name + ".json")
    with open(path, encoding="utf-8") as f:
        old = json.load(f)
    ids = {r[key] for r in rows}
    keep = [r for r in old if r.get(key) not in ids]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in keep + rows) + "\n]\n")


def write_tables():
    # The placeholder crystal rows give way to playable ones.
    for name in ("zcrystal_main", "zcrystal_add", "zcrystal_auit", "zcrystal_lvl"):
        with open(os.path.join(JSON, name + ".json"), "w", encoding="utf-8") as f:
            f.write("[]\n")
    rewrite("zcrystal_main", [{"zcrystal_id": k[0], "zcrystal_name": k[1], "zcrystal_icon": "icon_%d" % k[0],
                               "zcrystal_star": k[3], "zcrystal_depa": k[4], "zcrystal_pos": k[5],
                               "zcrystal_lv_max": k[6], "zcrystal_exp": k[7], "zcrystal_gold": k[8],
                               "zcrystal_attribute": k[9], "zcrystal_auit": k[10]} for k in KINDS], "zcrystal_id")
    rewrite("zcrystal_add", [{"zcrystal_add_id": a[0], "add_string": "", "star_1": a[1], "star_2": a[2], "star_3": a[3],
                              "star_4": a[4], "star_5": a[5]} for a in ADDS], "zcrystal_add_id")
    rewrite("zcrystal_auit", [{"zcrystal_auit_id": s[0], "zcrystal_id": s[1], "auit_2_str": s[2], "auit_2": s[3],
                               "auit_3_str": s[4], "auit_3": s[5], "auit_4_str": s[6], "auit_4": s[7], "depa": s[8],
                               "depa_name": s[9]} for s in SETS], "zcrystal_auit_id")
    # Level L: experience to rise from L - 1 by the target's stars, and what a
    # crystal of level L gives when eaten by its stars; every third level
    # unlocks an appended property.
    rewrite("zcrystal_lvl", [{"zcrystal_lv_id": lv, "zcrystal_lv": lv,
                              **{"star_exp%d" % s: (0 if lv == 0 else 50 * lv * s) for s in range(1, 6)},
                              **{"devour_exp%d" % s: 10 * lv * s for s in range(1, 6)},
                              "is_add": 1 if lv in (3, 6, 9) else 0} for lv in range(0, 13)], "zcrystal_lv")
    rewrite("game_prompt", [{"prompt_id": p[0], "prompt_string": p[1], "prompt_china": p[2]} for p in PROMPTS],
            "prompt_id")
    path = os.path.join(JSON, "game_constant.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        row["zcrystal_power"] = [1.0, 1.5, 1.2, 2.0]
        row["zcrystal_color"] = ["#FF8000", "#3FA9F5", "#C040FF"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    # The crystal kinds as items (kind 4: a Z crystal).
    path = os.path.join(JSON, "game_prop.json")
    with open(path, encoding="utf-8") as f:
        props = json.load(f)
    template = dict(props[0]) if props else {}
    ids = {k[0] for k in KINDS}
    props = [p for p in props if p.get("prop_id") not in ids]
    for k in KINDS:
        p = dict(template)
        p.update({"prop_id": k[0], "prop_name": k[1], "prop_type": 4, "prop_quality": k[3], "prop_icon": "icon_%d" % k[0]})
        props.append(p)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in props) + "\n]\n")


def write_texts():
    add_texts([(t[0], t[1:]) for t in TEXTS])


if __name__ == "__main__":
    write("pet_ui", "pet_crystal_z", page())
    write("pet_ui", "pet_crystal_z_bag", bag())
    write("pet_ui", "pet_crystal_z_detail", detail())
    write("pet_ui", "pet_crystal_z_intensify", info())
    write("pet_ui", "pet_crystal_z_intensify_info", intensify_window())
    write("pet_ui", "pet_crystal_z_property_info", property_window())
    write("pet_ui", "pet_crystal_z_rule", rule_window())
    write_tables()
    write_texts()
