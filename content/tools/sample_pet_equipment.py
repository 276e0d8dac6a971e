#!/usr/bin/env python3
"""Writes the sample content of the pet window's equipment pages:

- the templates of bundle "petequipment_ui": the page "PetEquipment" (grid,
  empty text, hidden cell), the details "PetEquipmentSingleDetails", the
  viewing window "PetEquipmentSingleDetailsMain", the level-up window
  "PetEquipmentLvUp", the strengthening page "PetEquipmentStrengthen" with
  its material chooser "PetEquipmentStrengthenMaterial", the decompose page
  "PetEquipmentDecompose" and its chooser "PetEquipmentChoose", with the
  effects "FX_Strengthen", "FX_Success", "FX_Fail" and "FX_Decompose";
- table rows: six equipment items of qualities 1 to 6 with their equipment
  rows (five-step skills), the skills, levels 1 to 5 of every quality with
  their materials and properties, strengthening levels 0 to 15, the stones,
  the protect item and the level-up material, and the equipment lists of
  the game constants;
- the texts the pages show, in every language of the sample.

Rerun it after changing the layout or the rows below; rows of these ids are
replaced, the others kept. The outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, add_texts, image, node, text, write
from sample_pet_crystal import rewrite
from sample_pet_icons import png
from sample_road_art import (GOLD as ART_GOLD, GOLD_DARK, circle, draw, ellipse, polygon, rect, segment, shrunk, star,
                             tone, vertical)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JSON = os.path.join(ROOT, "bundles", "json")

PANEL = [0.12, 0.14, 0.2, 0.95]
CELL = [0.22, 0.24, 0.32, 1]
BTN = [0.3, 0.55, 0.8, 1]

# Items: the six pieces (id, quality, job, name), the stones, the protect
# item and the level-up material.
PIECES = [(10300001, 1, 1, ("青铜护符", "青銅護符", "Bronze charm")),
          (10300002, 2, 2, ("翠玉护符", "翠玉護符", "Jade charm")),
          (10300003, 3, 3, ("碧蓝护符", "碧藍護符", "Azure charm")),
          (10300004, 4, 2, ("紫晶护符", "紫晶護符", "Amethyst charm")),
          (10300005, 5, 4, ("金辉护符", "金輝護符", "Golden charm")),
          (10300006, 6, 5, ("赤焰护符", "赤焰護符", "Flame charm"))]
STONE_FLAT, STONE_SHARE, PROTECT, MATERIAL = 10300101, 10300102, 10300201, 10300301
ITEMS = [(STONE_FLAT, 2, 16, [300], 2, ("强化石", "強化石", "Strengthening stone")),
         (STONE_SHARE, 2, 17, [2500], 3, ("精炼石", "精煉石", "Refining stone")),
         (PROTECT, 2, 0, [], 4, ("保护符", "保護符", "Protect charm")),
         (MATERIAL, 2, 0, [], 2, ("护符碎片", "護符碎片", "Charm shard"))]
GOLD = 1


def label(name, size, pos, t="", font=18, active=None, raycast=False):
    # Captions are written in the sample's first language; the pages set
    # the texts they change.
    t = ZHS.get(t, t)
    n = node(name, size, pos, [text(t, font)], active=active)
    if raycast:
        n["components"][0]["fields"]["raycastTarget"] = True
    return n


def button(name, size, pos, caption, extra=(), active=None):
    return node(name, size, pos, [image(BTN, raycast=True), BUTTON],
                [label("Text", size, None, caption)] + list(extra), active=active)


def fx(name, pos=None):
    return node(name, [120, 120], pos, [image([1, 0.9, 0.3, 0.5])], active=False)


def piece_cell(name, size=(120, 150), pos=None, extra=(), active=None, raycast=True):
    """A piece: frame "Border", icon "Icon", label "Num", level "Lv",
    backdrop "BG", selection "ChooseBorder", worn mark "Wear"."""
    w, h = size
    return node(name, list(size), pos, [image(CELL, raycast=raycast)], [
        node("BG", [w, h], None, [image([0.3, 0.3, 0.4, 0.6])], active=False),
        node("ChooseBorder", [w + 6, h + 6], None, [image([1, 0.8, 0.2, 0.5])], active=False),
        # The label and the level stand under the framed icon, clear of it.
        node("Border", [w - 20, w - 20], [0, 16], [image([1, 1, 1, 1])]),
        node("Icon", [w - 30, w - 30], [0, 16], [image([1, 1, 1, 1])]),
        label("Num", [w, 18], [0, -h / 2 + 26], "", 14),
        label("Lv", [w, 18], [0, -h / 2 + 9], "", 14),
        node("Wear", [40, 22], [w / 2 - 22, h / 2 - 12], [image([0.9, 0.3, 0.3, 1])], active=False),
    ] + list(extra), active=active)


def grid(size, cell, spacing, columns, children=()):
    return node("Group", size, None, [{"type": "GridLayoutGroup", "fields": {
        "cellSize": cell, "spacing": spacing, "constraint": 1, "constraintCount": columns}}], list(children))


def title(caption, close=True, rule=False, width=400, y=310):
    kids = [label("Text", [300, 40], [0, 0], caption, 22)]
    if close:
        kids.append(button("BT_Close", [40, 40], [width / 2 - 25, 0], "X"))
    if rule:
        kids.append(button("Rule", [40, 40], [-width / 2 + 25, 0], "?"))
    return node("Title", [width, 44], [0, y], None, kids)


def page():
    """The page sits on the pet window's right region (placed there from the
    window's root, so its root carries that region's offset); the grid takes
    its right part, the details open left of it."""
    cell = piece_cell("EquipmentPrefab", active=False, extra=[
        node("tuijian", [36, 36], [-42, 57], [image([1, 1, 1, 1], sprite="equip_recommend")], active=False),
        node("RedPoint", [16, 16], [52, 67], [image([1, 0.1, 0.1, 1])], active=False)])
    panel = node("EquipmentPanel", [420, 680], [90, 0], [image(PANEL)], [
        node("Mask", [400, 640], [0, -10], [{"type": "Mask"}, image([0, 0, 0, 0.01])], [
            node("Group", [400, 640], None, [{"type": "GridLayoutGroup", "fields": {
                "cellSize": [120, 150], "spacing": [10, 10], "constraint": 1, "constraintCount": 3}}])]),
        label("Text", [400, 40], [0, 0], "-1006062", 20),
    ])
    return {"name": "PetEquipment", "rectTransform": {"sizeDelta": [600, 700], "anchoredPosition": [600.0, 100.0]},
            "children": [node("BG", [600, 700], None, None, [panel, cell])]}


# The property rows of the details, in their order: HP, attack speed,
# attack, special attack, defence, special defence.
ROW_NAMES = ["生命", "攻速", "攻击", "特攻", "防御", "特防"]


def details():
    top = node("Top", [400, 300], [0, 160], None, [
        button("btn_Decompose", [90, 36], [140, 120], "-1006065"),
        piece_cell("Equipment", (110, 130), [-130, 40], raycast=False, extra=[
            node("tuijian", [30, 30], [-40, 50], [image([1, 1, 1, 1], sprite="equip_recommend")], active=False)]),
        label("NameText", [250, 30], [60, 80], "", 20),
        node("Occupation", [250, 30], [60, 40], None, [label("OccupationText", [250, 30], None, "", 16)]),
        # The property icons keep their size, side by side from the left.
        node("Property", [250, 60], [60, -10], None, [
            node("Mask", [250, 50], None, None, [
                node("PropertyGroup", [250, 50], None, [{"type": "HorizontalLayoutGroup", "fields": {
                    "spacing": 6, "childAlignment": 3, "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False}}])]),
            # Clear until its picture arrives (made opaque white then): a
            # department without a picture leaves no blank square.
            node("PropertyPrefab", [40, 40], None, [image([1, 1, 1, 0])], active=False)]),
    ])
    # Each row names its property (the rows' order, top to bottom) beside
    # the value the details write.
    rows = [node("Row%d" % i, [380, 28], None, None, [label("Name", [120, 28], [-120, 0], name, 16),
                                                      label("PropertyText", [240, 28], [60, 0], "", 16)])
            for i, name in enumerate(ROW_NAMES)]
    # The rows come right under the property icons, the buttons right under
    # the rows and the resonance texts under them: the lower part of the
    # details stays free, where a guide's tip pointing at the pet bag below
    # stands.
    middle = node("Middle", [400, 170], [0, 35], None, [
        node("Mask", [400, 170], None, None, [
            node("Group", [400, 170], None, [{"type": "VerticalLayoutGroup"}], rows)])])
    bottom = node("Bottom", [400, 120], [0, -165], None, [
        node("EquipmentSpecialSkil", [390, 80], [0, 20], None, [
            node("Mask", [390, 80], None, None, [label("EquipmentSpecialSkillText", [390, 80], None, "", 15)])]),
        node("EquipmentResonate", [390, 30], [0, -40], None, [
            node("Mask", [390, 30], None, None, [label("EquipmentResonateText", [390, 30], None, "", 15)])]),
    ])
    buttons = node("ButtonGroup", [400, 50], [0, -80], None, [
        node("BT_Install", [90, 40], [-150, 0], None, [button("BT_Install", [90, 40], None, "-1006066")]),
        node("BT_Unsnatch", [90, 40], [-50, 0], None, [button("BT_Unsnatch", [90, 40], None, "-1006067")]),
        node("BT_LvUp", [90, 40], [50, 0], None, [button("BT_LvUp", [90, 40], None, "-1006068", extra=[
            node("RedPoint", [14, 14], [40, 16], [image([1, 0.1, 0.1, 1])], active=False)])]),
        node("BT_Strengthen", [90, 40], [150, 0], None, [button("BT_Strengthen", [90, 40], None, "-1006069", extra=[
            node("RedPoint", [14, 14], [40, 16], [image([1, 0.1, 0.1, 1])], active=False)])]),
    ])
    # The special skill's box at the foot of the details, under the
    # resonance texts, inside the panel: it covers nothing of the page.
    skill = node("skill_bg", [400, 120], [0, -285], [image(PANEL, raycast=True)], [
        node("bg", [400, 120], None, None, [
            node("name", [380, 30], [0, 40], None, [
                node("icon_type_bg", [120, 30], [-120, 0], None, [
                    node("icon%d" % k, [28, 28], [-40 + 28 * k, 0], [image([1, 1, 1, 1])], active=False)
                    for k in range(3)]),
                label("text", [240, 30], [60, 0], "", 16)]),
            node("list", [40, 40], [-170, 0], None, [node("img0", [36, 36], None, [image([1, 1, 1, 1])])]),
            label("info", [320, 50], [20, -30], "", 14)])], active=False)
    bg = node("BG", [420, 700], None, [image(PANEL, raycast=True)], [
        title("-1001591", close=True, rule=True, width=420, y=330),
        node("EquipmentPanel", [400, 620], [0, 0], None, [top, middle, bottom]), buttons, skill])
    # Beside the grid over the pet's picture, clear of the middle where the
    # pet window's bag button and the guide's talk naming it stand.
    return {"name": "PetEquipmentSingleDetails",
            "rectTransform": {"sizeDelta": [420, 700], "anchoredPosition": [-780.0, 0.0]}, "children": [bg]}


def details_main():
    return {"name": "PetEquipmentSingleDetailsMain", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                       "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.4], raycast=True)]}


def material_template(name="PropPrefab", active=False, border="Border"):
    # The level-up window's cells are item cells, whose frame is "Broder".
    return node(name, [90, 110], None, [image(CELL)], [
        node(border, [80, 80], [0, 10], [image([1, 1, 1, 1])]),
        node("Icon", [70, 70], [0, 10], [image([1, 1, 1, 1])]),
        label("Num", [90, 22], [0, -42], "", 14)], active=active)


def lvup():
    rows = [node("Row%d" % i, [500, 28], None, None, [label("PropertyText", [500, 28], None, "", 16)])
            for i in range(6)]
    bg = node("BG", [600, 620], None, [image(PANEL, raycast=True)], [
        title("-1006068", width=600, y=290),
        node("Top", [580, 160], [0, 180], None, [
            node("Lv", [300, 40], [120, 0], None, [label("CurrentLvText", [120, 40], [-70, 0], "", 20),
                                                  label("NextLvText", [120, 40], [70, 0], "", 20)]),
            piece_cell("Equipment", (110, 130), [-180, 0], raycast=False)]),
        node("Middle", [580, 190], [0, 10], None, [node("BG", [580, 190], None, None, [
            node("Mask", [580, 190], None, None, [node("Group", [580, 190], None, [{"type": "VerticalLayoutGroup"}],
                                                       rows)])])]),
        node("Bottom", [580, 130], [0, -160], None, [node("BG", [580, 130], None, None, [
            node("Mask", [580, 120], None, None, [node("PropGroup", [580, 120], None, [
                {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}}])]),
            material_template(border="Broder"), label("MaxText", [580, 40], None, "-1006070", 20, active=False)])]),
        button("BT_LvUp", [140, 46], [0, -265], "-1006068"),
    ])
    return {"name": "PetEquipmentLvUp", "rectTransform": {"sizeDelta": [600, 620]}, "children": [bg]}


def slot(k):
    """A material slot; its third child is the text the page writes."""
    return node("Bt_ConsumeProp%d" % k, [100, 100], [-130 + 130 * (k - 1), 0], [image(BTN, raycast=True), BUTTON], [
        node("Broder", [90, 90], None, [image([1, 1, 1, 1])]),
        node("Icon", [80, 80], None, [image([1, 1, 1, 1])], active=False),
        label("Text", [100, 22], [0, -60], "", 12),
        node("BT_Add", [40, 40], None, [image([0.9, 0.9, 0.9, 1])])])


def strengthen():
    top = node("Top", [580, 240], [0, 160], None, [
        piece_cell("Equipment", (110, 130), [-200, 40], raycast=False, extra=[fx("FX_Strengthen")]),
        node("Border", [360, 120], [80, 60], None, [
            node("StrengthenLv", [360, 40], [0, 30], None, [label("CurrentLvText", [120, 40], [-80, 0], "", 20),
                                                           label("StrengthenLvText", [120, 40], [80, 0], "", 20)]),
            node("PropertyAmplification", [360, 40], [0, -20], None, [
                label("CurrentPercentageText", [120, 40], [-80, 0], "", 18),
                label("AmplificationPercentageText", [120, 40], [80, 0], "", 18)])]),
        node("EquipmentSpecialSkill", [560, 70], [0, -80], None, [
            label("EquipmentSpecialSkillText", [560, 70], None, "", 15)]),
    ])
    special = node("SpecialProp", [560, 60], [0, 110], None, [
        button("BT_SpecialProp", [56, 56], [-240, 0], "", extra=[
            label("Num", [80, 20], [0, -36], "", 12), node("Icon", [48, 48], None, [image([1, 1, 1, 1])]),
            node("Broder", [52, 52], None, [image([1, 1, 1, 1])])]),
        node("BT_Check_OFF", [36, 36], [-160, 0], [image([0.5, 0.5, 0.5, 1], raycast=True),
                                                   {"type": "Toggle"}], [
            node("BT_Check_ON", [30, 30], None, [image([0.2, 0.9, 0.3, 1])], active=False)]),
        label("NameText", [300, 36], [40, 0], "", 16)])
    bottom = node("Bottom", [580, 300], [0, -120], None, [node("BG", [580, 300], None, None, [
        slot(1), slot(2), slot(3), special,
        button("BT_Gold", [160, 40], [-150, -80], "", extra=[label("Num", [100, 30], [20, 0], "", 16),
                                                           node("Icon", [30, 30], [-60, 0], [image([1, 1, 1, 1])])]),
        label("StrengthenSuccessRateText", [560, 30], [0, -120], "", 16)])])
    bg = node("BG", [600, 680], None, [image(PANEL, raycast=True)], [
        title("-1006069", width=600, y=320), top, bottom,
        button("BT_Strengthen", [140, 46], [120, -305], "-1006069"),
        button("btn_audio_choose", [140, 46], [-120, -305], "-1006071"),
        fx("FX_Success", [0, 160]), fx("FX_Fail", [0, 160])])
    return {"name": "PetEquipmentStrengthen", "rectTransform": {"sizeDelta": [600, 680]}, "children": [bg]}


def material():
    bg = node("BG", [560, 640], None, [image(PANEL, raycast=True)], [
        title("-1006072", width=560, y=300),
        node("Middle", [540, 480], [0, 10], None, [
            node("Mask", [540, 480], None, [{"type": "Mask"}, image([0, 0, 0, 0.01])], [
                grid([540, 480], [120, 150], [10, 10], 4)]),
            piece_cell("Cell", active=False)]),
        node("Bottom", [540, 90], [0, -270], None, [
            label("Text", [360, 40], [-80, 0], "", 16),
            button("BT_Determine", [120, 44], [190, 0], "-1006073")])])
    return {"name": "PetEquipmentStrengthenMaterial", "rectTransform": {"sizeDelta": [560, 640]}, "children": [bg]}


def decompose():
    shuckle = node("bg_Shuckle", [400, 260], [0, 140], [image([0.18, 0.2, 0.28, 1])], [
        piece_cell("btn_Equipment", (110, 130), [0, 40], extra=[
            node("Add", [40, 40], None, [image([0.9, 0.9, 0.9, 1])])]),
        label("Description", [380, 50], [0, -90], "", 15), fx("FX_Decompose", [0, 40])])
    root = node("root", [420, 700], None, [image(PANEL, raycast=True)], [
        label("Title", [300, 40], [0, 320], "-1006065", 22),
        button("btn_Close", [40, 40], [185, 320], "X"), shuckle,
        node("grid_Items", [400, 240], [-0, -120], [{"type": "GridLayoutGroup", "fields": {
            "cellSize": [90, 110], "spacing": [8, 8], "constraint": 1, "constraintCount": 4}}]),
        material_template("Item"),
        button("btn_Decompose", [140, 46], [0, -300], "-1006065")])
    return {"name": "PetEquipmentDecompose",
            "rectTransform": {"sizeDelta": [420, 700], "anchoredPosition": [-482.0, 0.0]}, "children": [root]}


def choose():
    cell = piece_cell("Cell", active=False)
    cell["components"].append({"type": "Toggle"})
    root = node("root", [420, 700], None, [image(PANEL, raycast=True)], [
        label("Title", [300, 40], [0, 320], "-1006074", 22),
        button("btn_Close", [40, 40], [185, 320], "X"),
        node("EquipmentPanel", [400, 560], [0, 0], None, [
            node("Mask", [400, 560], None, [{"type": "Mask"}, image([0, 0, 0, 0.01])], [
                grid([400, 560], [120, 150], [10, 10], 3)]), cell]),
        button("btn_Choose", [140, 46], [0, -300], "-1006073")])
    return {"name": "PetEquipmentChoose",
            "rectTransform": {"sizeDelta": [420, 700], "anchoredPosition": [90.0, 0.0]}, "children": [root]}


TEXTS = [  # id, zhs, zht, en
    ("-1006060", "刷新宠物装备推荐", "刷新寵物裝備推薦", "RefreshPetEquipRecommendation"),
    ("-1006062", "没有可用的装备", "沒有可用的裝備", "No equipment to show"),
    ("-1006065", "分解", "分解", "Decompose"),
    ("-1006066", "装备", "裝備", "Wear"),
    ("-1006067", "卸下", "卸下", "Take off"),
    ("-1006068", "升级", "升級", "Level up"),
    ("-1006069", "强化", "強化", "Strengthen"),
    ("-1006070", "已达到最高等级", "已達到最高等級", "Highest level reached"),
    ("-1006071", "一键选择", "一鍵選擇", "Auto choose"),
    ("-1006072", "选择材料", "選擇材料", "Choose materials"),
    ("-1006073", "确定", "確定", "Confirm"),
    ("-1006074", "选择装备", "選擇裝備", "Choose a piece"),
    ("-1001591", "装备详情", "裝備詳情", "Equipment"),
    ("-1001608", "已装备", "已裝備", "Worn"),
    ("-1001501", "坦克", "坦克", "Tank"),
    ("-1001502", "战士", "戰士", "Warrior"),
    ("-1001503", "刺客", "刺客", "Assassin"),
    ("-1001504", "射手", "射手", "Archer"),
    ("-1001505", "法师", "法師", "Mage"),
    ("-1001506", "辅助", "輔助", "Support"),
    ("-1001507", "战法", "戰法", "Battle mage"),
    ("-1001508", "战射", "戰射", "Battle archer"),
    ("-1004124", "{0}星", "{0}星", " ★{0}"),
    ("-1005288", "适用宠物：{0}", "適用寵物：{0}", "Suits: {0}"),
    ("-1006102", "晶能守护", "晶能守護", "Crystal guard"),
    ("-1004304", "装备可提升宠物属性，强化可解锁共鸣效果。", "裝備可提升寵物屬性，強化可解鎖共鳴效果。",
     "Equipment raises a pet's properties; strengthening unlocks resonance."),
    ("-1001620", "成功率：{0}%{1}", "成功率：{0}%{1}", "Success rate: {0}%{1}"),
    ("-1001624", "成功率：<color=#10A34BFF>{0}%</color>{1}", "成功率：<color=#10A34BFF>{0}%</color>{1}",
     "Success rate: <color=#10A34BFF>{0}%</color>{1}"),
    ("-1001621", "失败不降级", "失敗不降級", "no level lost on failure"),
    ("-1001622", "失败可能降级", "失敗可能降級", "failure may lower the level"),
    ("-300783", "已强化到最高等级", "已強化到最高等級", "Strengthened to the highest level"),
    ("-300406", "装备已达到最高等级", "裝備已達到最高等級", "The piece is at its highest level"),
    ("-300117", "金币不足", "金幣不足", "Not enough gold"),
    ("-1006059", "材料不足", "材料不足", "Not enough materials"),
    ("-1006100", "强化共鸣：攻击提升{0}，于{1}解锁", "強化共鳴：攻擊提升{0}，於{1}解鎖",
     "Resonance: attack up {0}, unlocked at {1}"),
    ("-1006101", "强化共鸣：防御提升{0}，于{1}解锁", "強化共鳴：防禦提升{0}，於{1}解鎖",
     "Resonance: defence up {0}, unlocked at {1}"),
] + [("-10063%02d" % i, p[3][0], p[3][1], p[3][2]) for i, p in enumerate(PIECES)] + \
    [("-10064%02d" % i, it[5][0], it[5][1], it[5][2]) for i, it in enumerate(ITEMS)]


ZHS = {t[0]: t[1] for t in TEXTS}


def drop_placeholders(name, key, ids):
    """The sample's two generated rows give way to playable ones."""
    path = os.path.join(JSON, name + ".json")
    with open(path, encoding="utf-8") as f:
        old = json.load(f)
    keep = [r for r in old if r.get(key) not in ids]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in keep) + "\n]\n")


def write_tables():
    for name, key in (("Equip_base", "item_id"), ("Equip_level", "id"), ("Equip_property", "id"),
                      ("Equip_skill", "id"), ("Equip_strong", "lv")):
        drop_placeholders(name, key, {1000, 1001})
    rewrite("Equip_skill", [{"id": 300 + k, "pet_depa1": [1000] if k <= 5 else [1, 2],
                             "effect_attr": [[1, 500 * ((k - 1) % 5 + 1)]]} for k in range(1, 11)], "id")
    rewrite("Equip_base", [{"item_id": p[0], "job": p[2], "max_streng": 15, "equip_limit": 0,
                            "skill_info": "-1006100" if p[2] == 2 else "-1006101",
                            "skill_id": [[3 * s, (300 if p[2] == 2 else 305) + s] for s in range(1, 6)],
                            "SP_Skill": [[13080001, 0, 3, 6, 9]] if p[1] >= 4 else [],
                            "SP_SkillID": ["skillinfoitem_1000"] if p[1] >= 4 else []} for p in PIECES], "item_id")
    # The special skill of the best pieces is named by its own text.
    path = os.path.join(JSON, "skills.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if '"id": "skillinfoitem_1000"' in line:
            lines[i] = line.replace('"name": "name_0"', '"name": "-1006102"')
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    levels, props = [], []
    for q in range(1, 7):
        for lv in range(1, 6):
            rid = q * 100 + lv
            consume = [] if lv == 1 else [[1, GOLD, 100 * lv * q], [2, MATERIAL, lv - 1]]
            levels.append({"id": rid, "quility": q, "level": lv, "consume": consume,
                           "job_property": [[job, rid] for job in range(1, 9)]})
            props.append({"id": rid, "level": lv, "prop_add": [
                [1, 1, 100 * lv * q], [1, 12, 5 * lv], [1, 2, 20 * lv * q], [1, 4, 18 * lv * q],
                [1, 3, 15 * lv * q], [1, 5, 12 * lv * q]]})
    rewrite("Equip_level", levels, "id")
    rewrite("Equip_property", props, "id")
    rewrite("Equip_strong", [{"lv": lv, "cost_items": [[1, GOLD, 200 + 100 * lv]], "add_lv": 1,
                              "protect_cost": [2, PROTECT, 1] if 5 <= lv <= 10 else [],
                              "lose_rank": 1 if lv >= 5 else 0, "lose_rank_value": 1 if lv >= 5 else 0,
                              "score": 100 * (lv + 1), "succ_score": 300 + 150 * lv, "attr_rate": 250 * lv}
                             for lv in range(0, 16)], "lv")
    path = os.path.join(JSON, "game_constant.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        row["prop_quality"] = ["C1C1C1", "00CD66", "00BFFF", "EE82EE", "FF9600", "FF4040"]
        row["strong_color"] = [0, 3, 6, 9, 12, 15]
        row["equip_coefficient"] = [1.0, 1.2, 1.5, 1.8, 2.2, 2.6]
        row["equip_solve_cost"] = 2000
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    # The equip menu opens from the sandbox role's level on.
    path = os.path.join(JSON, "Unlock_Preview.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(lines.replace('{"unlock_limt": 35, "id": 17,', '{"unlock_limt": 2, "id": 17,'))
    path = os.path.join(JSON, "game_prop.json")
    with open(path, encoding="utf-8") as f:
        items = json.load(f)
    template = dict(items[0]) if items else {}
    ids = {p[0] for p in PIECES} | {it[0] for it in ITEMS}
    items = [p for p in items if p.get("prop_id") not in ids]
    for i, p in enumerate(PIECES):
        row = dict(template)
        row.update({"prop_id": p[0], "prop_name": "-10063%02d" % i, "prop_type": 3, "prop_type2": 0,
                    "prop_quality": p[1], "prop_icon": "icon_%d" % p[0], "prop_use": []})
        items.append(row)
    for i, it in enumerate(ITEMS):
        row = dict(template)
        row.update({"prop_id": it[0], "prop_name": "-10064%02d" % i, "prop_type": it[1], "prop_type2": it[2],
                    "prop_use": it[3], "prop_quality": it[4], "prop_icon": "icon_%d" % it[0]})
        items.append(row)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in items) + "\n]\n")



def charm(name, colour, ribbon=False):
    # An amulet: a gold setting on a cord round a cut gem of the piece's
    # colour, with a shine; the protect charm hangs from a ribbon.
    gem = polygon([(32, 20), (46, 30), (41, 50), (23, 50), (18, 30)])
    layers = [(segment(18, 4, 32, 16, 3), (150, 100, 50, 255)), (segment(46, 4, 32, 16, 3), (150, 100, 50, 255))]
    if ribbon:
        layers = [(polygon([(20, 2), (44, 2), (38, 18), (26, 18)]), (220, 70, 80, 255))]
    layers += [(circle(32, 16, 4), GOLD_DARK),
               (polygon([(32, 14), (52, 28), (45, 56), (19, 56), (12, 28)]), GOLD_DARK),
               (polygon([(32, 17), (49, 29), (43, 53), (21, 53), (15, 29)]), ART_GOLD),
               (gem, tone(colour, 0.6)),
               (shrunk(gem, 32, 36, 0.8), vertical(tone(colour, 1.25), colour, 56)),
               (polygon([(32, 24), (39, 31), (32, 36), (25, 31)]), tone(colour, 1.45)),
               (circle(26, 30, 2), (255, 255, 255, 230))]
    draw("prop_icon", name, 64, 64, layers)


def stone(name, colour, shine):
    # A strengthening stone: a cut crystal on a rock, its shine by grade.
    rock = ellipse(32, 50, 24, 10)
    crystal = polygon([(32, 6), (46, 20), (42, 48), (22, 48), (18, 20)])
    layers = [(rock, (110, 100, 95, 255)), (ellipse(30, 48, 20, 7), (150, 140, 130, 255)),
              (crystal, tone(colour, 0.55)), (shrunk(crystal, 32, 28, 0.85), vertical(tone(colour, 1.3), colour, 48)),
              (polygon([(32, 10), (38, 22), (32, 44), (26, 22)]), tone(colour, 1.5))]
    layers += [(star(x, y, 5, 2, 4), (255, 255, 255, 255)) for x, y in ((50, 12), (14, 28))[:shine]]
    draw("prop_icon", name, 64, 64, layers)


def shard(name, colour):
    # A charm's shard: two broken pieces of gem in a bit of gold setting.
    a = polygon([(10, 30), (28, 14), (34, 34), (20, 50)])
    b = polygon([(36, 20), (54, 26), (50, 48), (38, 42)])
    draw("prop_icon", name, 64, 64, [
        (a, GOLD_DARK), (shrunk(a, 24, 32, 0.8), vertical(tone(colour, 1.3), colour, 50)),
        (b, GOLD_DARK), (shrunk(b, 45, 34, 0.78), vertical(tone(colour, 1.3), tone(colour, 0.8), 48)),
        (circle(22, 28, 2), (255, 255, 255, 220)),
    ])



def write_pictures():
    """The items' icons (each piece an amulet of its quality's colour, the
    stones, the protect charm and the shard), the recommendation mark and
    the sixth quality frame."""
    bundles = os.path.join(ROOT, "bundles")
    colours = [(193, 193, 193, 255), (0, 205, 102, 255), (0, 191, 255, 255), (238, 130, 238, 255),
               (255, 150, 0, 255), (255, 64, 64, 255)]
    for p in PIECES:
        charm("icon_%d" % p[0], colours[p[1] - 1])
    # The recommendation mark: a green corner badge with a thumb up.
    draw("petequipment_ui", "equip_recommend", 36, 36, [
        (circle(18, 18, 17), (30, 110, 50, 255)),
        (circle(18, 18, 15), vertical((90, 210, 110, 255), (40, 150, 70, 255), 36)),
        (rect(9, 17, 14, 27, 1), (255, 255, 255, 255)),
        (polygon([(15, 17), (19, 8), (22, 9), (21, 16), (27, 16), (27, 27), (15, 27)]), (255, 255, 255, 255)),
    ])
    stone("icon_%d" % STONE_FLAT, (120, 180, 255, 255), 1)
    stone("icon_%d" % STONE_SHARE, (190, 130, 250, 255), 2)
    charm("icon_%d" % PROTECT, (120, 220, 200, 255), ribbon=True)
    shard("icon_%d" % MATERIAL, (238, 130, 238, 255))
    png(os.path.join(bundles, "prop_quality", "p_6.png"), 32, 32,
        lambda x, y: (255, 64, 64, 255) if x < 3 or y < 3 or x > 28 or y > 28 else (60, 20, 20, 255))


if __name__ == "__main__":
    write_pictures()
    write("petequipment_ui", "PetEquipment", page())
    write("petequipment_ui", "PetEquipmentSingleDetails", details())
    write("petequipment_ui", "PetEquipmentSingleDetailsMain", details_main())
    write("petequipment_ui", "PetEquipmentLvUp", lvup())
    write("petequipment_ui", "PetEquipmentStrengthen", strengthen())
    write("petequipment_ui", "PetEquipmentStrengthenMaterial", material())
    write("petequipment_ui", "PetEquipmentDecompose", decompose())
    write("petequipment_ui", "PetEquipmentChoose", choose())
    write_tables()
    add_texts([(t[0], t[1:]) for t in TEXTS])
