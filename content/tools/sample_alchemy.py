#!/usr/bin/env python3
"""The bag's Alchemy page in the sample package:

- `alchemy_page()`: the page "bg/mid/AlchemyType" of the "bag_ui" template
  "NewBag" (sample_bag.py writes the window): the catalogue
  "left/bg/BtnArr/item" with the hidden templates "mainBtn" ("no", "yes")
  and "child" ("no/no", "yes/yes", "lock/no", "stars_no", "stars_yes" with
  three stars each); the compose panel "right/compose" ("items" with four
  material cells, "mid/item", "mid/name", "mid/num/text", "RefItme/des",
  "RefItme/Diamonds/Text", "down/Slider", "down/Text (1)", the question
  mark "down/Image", "Text (2)", the buttons "hecheng" and "hecheng (1)",
  "CriticalHitTextPos/CriticalHitText"); the unlock panel "right/Lock"
  ("clone/items/item", the level line "Text", "clone/hecheng");
- the effect prefabs "FX_ui_hcg01" and "FX_ui_hcg02" of "bag_ui";
- the section rows (GoldSmelt.json) and their level formulas
  (GoldSmeltFormula.json), both tables replaced whole; the products and
  materials (game_prop.json) with their icons; the level-limit row of the
  locked section (game_limit.json); the texts the page reads.

The sandbox role's sections live in the sandbox world
(tests/fixtures/gameserver/SandboxWorld.cpp). Run this, then
sample_bag.py; the outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, text, write, write_png, write_rows
from sample_road_art import both, circle, draw, ellipse, minus, polygon, rect, segment, shrunk, vertical

PANEL = [0.10, 0.12, 0.18, 0.94]
CELL = [0.16, 0.19, 0.27, 1]
DIM = [0.22, 0.25, 0.33, 1]
BLUE = [0.20, 0.42, 0.72, 1]
GOLD = [0.98, 0.82, 0.35, 1]
GREEN = [0.25, 0.62, 0.35, 1]
WHITE = [1, 1, 1, 1]
GREY = [0.7, 0.7, 0.75, 1]

PAGE = "bg/mid/AlchemyType"


def button(name, size, pos, words, color=BLUE):
    return node(name, size, pos, [image(color, raycast=True), BUTTON],
                [node("Text", [size[0] - 10, size[1] - 6], None, [text(words, 24, WHITE)])])


def cell(name, pos=None, size=120):
    return node(name, [size, size + 30], pos, [image([0, 0, 0, 0], raycast=True)], [
        node("quality", [size, size], [0, 15], [image(CELL)]),
        node("icon", [size - 24, size - 24], [0, 15], [image(WHITE)]),
        node("num", [size + 40, 30], [0, -size // 2], [text("", 20, WHITE)]),
    ])


def stars(name, colour, active=None):
    return node(name, [90, 24], [70, -22], None,
                [node(str(i), [24, 24], [-30 + 30 * i, 0], [image(colour)]) for i in range(3)], active=active)


def catalogue():
    main = node("mainBtn", [260, 70], None, [image(DIM, raycast=True)], [
        node("no", [240, 60], None, [text("", 26, WHITE)]),
        node("yes", [240, 60], None, [text("", 26, GOLD)], [
            node("bar", [200, 6], [0, -28], [image(GOLD)])], active=False),
    ], active=False)
    child = node("child", [240, 80], None, [image([0, 0, 0, 0], raycast=True)], [
        node("no", [240, 80], None, [image(CELL)], [node("no", [220, 36], [0, 12], [text("", 22, WHITE, 3)])]),
        node("yes", [240, 80], None, [image([0.24, 0.30, 0.42, 1])], [
            node("yes", [220, 36], [0, 12], [text("", 22, GOLD, 3)])], active=False),
        stars("stars_no", DIM),
        stars("stars_yes", GOLD),
        node("lock", [240, 80], None, [image([0.12, 0.13, 0.17, 1])], [
            node("no", [180, 36], [-20, 0], [text("", 22, GREY, 3)]),
            node("mark", [44, 30], [90, 0], [image([0.80, 0.20, 0.20, 1])], [
                node("Text", [44, 30], None, [text("锁", 18, WHITE)])]),
        ], active=False),
    ], active=False)
    column = {"type": "VerticalLayoutGroup", "fields": {
        "spacing": 8, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False, "childAlignment": 1}}
    item = node("item", [270, 820], None, [column], [main, child])
    item["rectTransform"]["pivot"] = [0.5, 1]
    item["rectTransform"]["anchorMin"] = [0.5, 1]
    item["rectTransform"]["anchorMax"] = [0.5, 1]
    return node("left", [280, 860], [-405, 0], [image(PANEL)], [
        node("bg", [280, 860], None, None, [node("BtnArr", [270, 840], None, None, [item])])])


def fill():
    """The slider's fill: it spans the track up to the value, so it adds no
    size of its own."""
    n = node("Fill", None, None, [image([0.2, 0.85, 0.4, 1])])
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return n


def compose():
    slider = node("Slider", [360, 18], [-90, 0], [image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
        "fillRect": {"$ref": PAGE + "/right/compose/down/Slider/Fill", "component": "RectTransform"}}}],
        [fill()])
    crit = node("CriticalHitText", [300, 60], None, [text("", 40, [1, 0.35, 0.2, 1])], active=False)
    return node("compose", [760, 860], None, None, [
        node("mid", [700, 220], [0, 280], None, [
            cell("item", [0, 20], 140),
            node("name", [400, 44], [0, -90], [text("", 30, GOLD)]),
            node("num", [120, 36], [170, 70], [text("拥有：", 22, GREY, 5)], [
                node("text", [80, 36], [100, 0], [text("", 22, WHITE, 3)])]),
        ]),
        node("items", [700, 160], [0, 60], None, [cell(str(i), [-240 + 160 * i, 0]) for i in range(4)]),
        node("RefItme", [600, 50], [0, -70], None, [
            node("des", [200, 44], [-120, 0], [text("", 24, GREY, 5)]),
            node("Diamonds", [40, 40], [0, 0], [image(WHITE)], [
                node("Text", [160, 40], [110, 0], [text("", 24, GOLD, 3)])]),
        ]),
        node("down", [700, 60], [0, -150], None, [
            slider,
            node("Text (1)", [140, 36], [190, 0], [text("", 22, WHITE, 3)]),
            node("Image", [44, 44], [290, 0], [image(DIM, raycast=True), BUTTON], [
                node("Text", [44, 44], None, [text("?", 26, WHITE)])]),
        ]),
        node("Text (2)", [500, 40], [0, -215], [text("", 24, WHITE)]),
        button("hecheng", [220, 70], [-140, -300], "合成"),
        button("hecheng (1)", [220, 70], [140, -300], "", GREEN),
        node("CriticalHitTextPos", [300, 60], [0, 150], None, [crit]),
    ])


def lock():
    return node("Lock", [760, 860], None, None, [
        node("Title", [500, 50], [0, 300], [text("解锁所需材料", 28, GOLD)]),
        node("clone", [700, 500], [0, 0], None, [
            node("items", [700, 180], [0, 120], [{"type": "HorizontalLayoutGroup", "fields": {
                "spacing": 20, "childControlWidth": False, "childControlHeight": False,
                "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": 4}}],
                [cell("item")]),
            button("hecheng", [220, 70], [0, -160], "解锁"),
        ]),
        node("Text", [500, 40], [0, -60], [text("", 24, [1, 0.4, 0.4, 1])]),
    ], active=False)


def alchemy_page():
    page = node("AlchemyType", None, None, None, [
        catalogue(),
        node("right", [780, 860], [150, 0], [image(PANEL)], [compose(), lock()]),
    ], active=False)
    page["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return page


def effect(name, colour):
    """A glow that grows over the cell it plays on."""
    return node(name, [150, 150], None, [image(colour)])


# Items: id, icon, quality, kind (prop_type2), name, explain.
ITEMS = [
    (10071001, "alchemy_potion", 3, 4, "精灵经验药剂", "使用后宠物获得经验"),
    (10071002, "alchemy_potion_big", 4, 4, "高级经验药剂", "使用后宠物获得大量经验"),
    (10071003, "alchemy_gem", 4, 0, "红晶石", "炼金熔炼出的晶石"),
    (10071101, "alchemy_herb", 2, 0, "炼金草", "炼金的常用材料"),
    (10071102, "alchemy_dew", 3, 0, "月光露", "炼金的珍贵材料"),
]

def potion(liquid, big=False):
    # A round flask with a cork, its liquid lit from above, and a shine.
    r = 21 if big else 18
    glass = (225, 240, 250, 255)
    return [(rect(26, 4, 38, 11, 2), (160, 110, 70, 255)), (rect(27, 10, 37, 24), (150, 175, 195, 255)),
            (rect(28.5, 10, 35.5, 24), glass), (circle(32, 42, r + 2), (150, 175, 195, 255)), (circle(32, 42, r), glass),
            (both(circle(32, 42, r - 2), lambda x, y: y > 36), vertical(tuple(min(255, c + 60) for c in liquid[:3]) + (255,),
                                                                      liquid, 42 + r)),
            (ellipse(32, 37, r - 4, 2.5), tuple(min(255, c + 90) for c in liquid[:3]) + (255,)),
            (ellipse(24, 34, 3, 5), (255, 255, 255, 230)), (circle(38, 48, 2), (255, 255, 255, 160))]


def gem():
    # A cut red crystal: its facets in three tones.
    top = polygon([(16, 22), (24, 12), (40, 12), (48, 22)])
    body = polygon([(16, 22), (48, 22), (32, 56)])
    return [(polygon([(14, 22), (23, 10), (41, 10), (50, 22), (32, 58)]), (130, 20, 30, 255)),
            (top, (250, 120, 130, 255)), (body, (215, 45, 60, 255)),
            (polygon([(24, 22), (40, 22), (32, 56)]), (240, 80, 90, 255)),
            (polygon([(26, 12), (32, 22), (38, 12)]), (255, 180, 185, 255))]


def herb():
    # A sprig: a stem with three leaves, each with its vein.
    leaf = lambda cx, cy, rx, ry: ellipse(cx, cy, rx, ry)
    return [(segment(30, 58, 34, 16, 3), (70, 120, 50, 255)),
            (leaf(22, 34, 10, 6), (80, 170, 70, 255)), (leaf(44, 28, 10, 6), (100, 190, 80, 255)),
            (leaf(33, 14, 6, 10), (120, 205, 95, 255)),
            (segment(14, 34, 30, 34, 1.2), (50, 110, 40, 255)), (segment(34, 28, 52, 28, 1.2), (50, 110, 40, 255)),
            (segment(33, 6, 33, 22, 1.2), (50, 110, 40, 255))]


def dew():
    # A moonlit drop under a small crescent.
    drop = lambda x, y: (x - 32) ** 2 + (y - 40) ** 2 < 256 or (abs(x - 32) < (y - 8) * 0.5 and 8 <= y <= 40)
    return [(drop, (90, 130, 210, 255)), (shrunk(drop, 32, 36, 0.85), vertical((230, 240, 255, 255),
                                                                                  (140, 180, 250, 255), 56)),
            (ellipse(26, 38, 3, 6), (255, 255, 255, 230)),
            (minus(circle(50, 12, 7), circle(53, 10, 6)), (250, 230, 140, 255))]



ICONS = {
    "alchemy_potion": potion((60, 170, 230, 255)),
    "alchemy_potion_big": potion((170, 70, 220, 255), big=True),
    "alchemy_gem": gem(),
    "alchemy_herb": herb(),
    "alchemy_dew": dew(),
}

# Sections: group, main type text id, level limit, unlock materials,
# syntheses allowed, [kind, product, count].
SECTIONS = [
    (3001, "-9156020", 3, [[2, 10071101, 5]], 20, [2, 10071001, 1]),
    (3002, "-9156020", 3101, [[2, 10071102, 3], [2, 10071101, 10]], 10, [2, 10071002, 1]),
    (3003, "-9156021", 3, [[2, 10071101, 2]], 5, [2, 10071003, 1]),
]

# Formulas: id, group, level, materials, currency cost, experience to the
# next level (0 at the top).
# Each level costs gold, the currency the sandbox role holds plenty of.
FORMULAS = [
    (30011, 3001, 1, [[2, 10060002, 2], [2, 10071101, 3]], [[1, 1, 200]], 100),
    (30012, 3001, 2, [[2, 10060002, 2], [2, 10071101, 3]], [[1, 1, 300]], 200),
    (30013, 3001, 3, [[2, 10060002, 2], [2, 10071101, 2]], [[1, 1, 400]], 0),
    (30021, 3002, 1, [[2, 10071101, 5], [2, 10071102, 2]], [[1, 1, 500]], 150),
    (30031, 3003, 1, [[2, 10071102, 1], [2, 10071101, 1], [2, 10060002, 1]], [[1, 1, 300]], 0),
]

LIMITS = [{"limit_id": 3101, "limit_tips": "-1000023", "limit_type": 2, "limit_condit": [[4, 20]]}]

TEXTS = [
    ("-9156020", ("药剂炼制", "藥劑煉製", "Potions")),
    ("-9156021", ("晶石熔炼", "晶石熔煉", "Gems")),
    ("-300805", ("消耗：", "消耗：", "Cost: ")),
    ("-300721", ("剩余次数：", "剩餘次數：", "Left: ")),
    ("-300804", ("合成{0}次", "合成{0}次", "Make {0}")),
    ("-300720", ("每次合成都会积累经验，等级提升后材料更省。", "每次合成都會積累經驗，等級提升後材料更省。",
                 "Each synthesis gathers experience; higher levels need fewer materials.")),
    ("-1000236", ("解锁", "解鎖", "Unlock")),
    ("-100113", ("暴击", "暴擊", "Critical ")),
]


def write_tables():
    path = os.path.join(ROOT, "json", "GoldSmelt.json")
    rows = [{"group_id": g, "desc": d, "formula_name": "formula_%d" % g, "litmit": l, "unlock_consume": u,
             "count": c, "result": r} for g, d, l, u, c, r in SECTIONS]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    path = os.path.join(ROOT, "json", "GoldSmeltFormula.json")
    rows = [{"id": i, "group_id": g, "lv": lv, "costItems": m, "consume": c, "crit": 0, "rate": 0, "gen_exp": 10,
             "exp": e} for i, g, lv, m, c, e in FORMULAS]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    write_rows("game_prop.json", "prop_id", [
        {"prop_id": i, "prop_icon": ic, "prop_model": "prop_model_0", "prop_quality": q, "precious": 1,
         "prop_type": 2, "prop_type2": t2, "interface_jump": [], "prop_use": [], "use_limit": 0,
         "Acquisition_mode": "", "sell": [1, 10], "fragment_reward": [], "prop_price": [1, 10],
         "prop_name": name, "prop_explain": explain} for i, ic, q, t2, name, explain in ITEMS])
    write_rows("game_limit.json", "limit_id", LIMITS)


def write_icons():
    for name, layers in ICONS.items():
        draw("prop_icon", name, 64, 64, layers)


if __name__ == "__main__":
    write("bag_ui", "FX_ui_hcg01", effect("FX_ui_hcg01", [1, 0.6, 0.2, 0.45]))
    write("bag_ui", "FX_ui_hcg02", effect("FX_ui_hcg02", [1, 0.85, 0.3, 0.55]))
    write_tables()
    write_icons()
    add_texts(TEXTS)
