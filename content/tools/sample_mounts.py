#!/usr/bin/env python3
"""Writes the sample content of the mount windows:

- "mounts_ui"/"Mounts": the mount window. "BT_Back", "CurrencyAnchor"; the
  left panel "Left" with the arrows "BT_ChangeMountsLeft|Right", the display
  image "DisplayMountImage" (raw image, collider, child "Camera"), the riding
  panel node "Mounts" ("LockPanel" with "BT_Preview" and
  "LevelToUnLock/Text"; "UnLockPanel" with "BT_Ride", "BT_Riding",
  "OneOrDouble/BT_One|BT_Double", "RidingText", "TemporaryText") and the
  price and property node "Property" ("Price/OriginalPrice|CurrentPrice"
  each with "Text" and "Money/1|2", "AcquisitionText", "DescText",
  "PropertyLine1|2", "BT_Property"); the bottom panel "Down" (canvas group,
  "BT_Buy", the cell row "Scroll/Mask/Content" and the hidden
  "CellTemplate"); the right panel "Right" ("Title/BT_Rule",
  "RideSpeed/Text", "Level/Text", the slider "Exp" with "Text", the twelve
  "Props/<HP|Att|Def|Att2|Def2|Speed>/Now|Up", "Materials/BT_Apple|BT_Diamond"
  with "Text", "Foster/BT_Common|BT_Advanced|BT_Top" (the common one with
  "RedPoint"), the toggle "BT_AutoLevelUP_OFF", "BT_PropertyExplain",
  "PropertyExplainPanel", "CriticalHit" and "CriticalHitTemplate"); the top
  foster's confirmation "HintPanel" with "BT_Start" and "BT_Cancel".
- "getreward_ui"/"GetNewMount": the new-mount show ("BG" with a canvas
  group, "Left/MountName/Text", "Right/RideEffect/RideEffectText", "Border",
  "DisplayMountImage" with "Camera", "Down/BT_Confirm|BT_Share"), in the
  poses its entry animation starts from.
- the mount models of four new mounts in "mount_model" (their icons in
  "prop_icon", named by mount id, are drawn by sample_road_art.py);
- table rows: four mounts (15270016 sold for 800 diamonds, 15270018 sold
  for 50000 gold and flying, 15270020 not sold, won through an acquisition
  method, 15270022 not sold, not listed by the shop and without a unit
  row), their unit, item and shop rows, mount levels up to 10, and the texts
  the windows read.
"""
import json
import os

from plug_nodes import BUTTON, LANGUAGES, LOCAL, ROOT, add_texts, amend_lines, image, node, stretch, text, write

PANEL = [0.10, 0.12, 0.18, 0.92]
DARK = [0.05, 0.06, 0.10, 0.96]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
# The cost boxes: light, for the dark count and the green cost the window
# writes into them.
PAPER = [0.86, 0.84, 0.76, 1]
PINK = [1.0, 0.27, 0.65, 1]
GREY = [0.75, 0.78, 0.85, 1]


def button(name, words, size, pos=None, color=RIBBON, font=24, extra=None):
    children = [node("Text", size=[size[0] - 8, size[1] - 6], comps=[text(words, font, GOLD)])]
    if extra:
        children += extra
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], children=children)


def label(name, words, size, pos=None, font=22, color=(1, 1, 1, 1), align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)])


def price(name, x):
    return node(name, size=[280, 40], pos=[x, 0], children=[
        node("Money", size=[36, 36], pos=[-110, 0], children=[
            node("1", size=[32, 32], comps=[image([0.95, 0.78, 0.2, 1])]),
            node("2", size=[32, 32], comps=[image([0.45, 0.8, 1.0, 1])], active=False),
        ]),
        label("Text", "", [220, 36], [20, 0], 22, GOLD, 3),
    ])


def cell_template():
    return node("CellTemplate", size=[110, 130], active=False, comps=[image([0.2, 0.24, 0.34, 1], raycast=True)], children=[
        node("Border", size=[100, 100], pos=[0, 12], comps=[image([1, 1, 1, 1])]),
        node("Icon", size=[84, 84], pos=[0, 12], comps=[image([1, 1, 1, 1])]),
        node("Name", size=[110, 28], pos=[0, -52], children=[label("Text", "", [110, 26], None, 18)]),
        label("LevelText", "", [60, 22], [30, 50], 16),
        node("Start", size=[18, 18], comps=[image(GOLD)], active=False),
        node("StarLevelGroup", size=[100, 20], pos=[0, -30]),
        node("Mask", size=[100, 100], pos=[0, 12], comps=[image([0, 0, 0, 0.55])]),
        node("Lock", size=[30, 36], pos=[30, 40], comps=[image([1, 1, 1, 1], "lock")]),
        node("ChooseBorder", size=[108, 128], comps=[image([1.0, 0.85, 0.3, 0.35])], active=False),
    ])


def material_name(words):
    return label("Title", words, [70, 40], [-70, 0], 17, [0.15, 0.17, 0.3, 1], 3)


def seat_buttons():
    # The seat choice stacks its two buttons as the switch leaves them: the
    # chosen one in front at 1.2, the other behind it, offset down and
    # right, its label wholly under the front one (only its edge shows), so
    # both are opaque.
    front = button("BT_One", "单人", [70, 50], [-10, 8], RIBBON[:3] + [1], 18)
    front["localScale"] = [1.2, 1.2, 1.2]
    return node("OneOrDouble", size=[160, 56], pos=[-200, 0], children=[
        button("BT_Double", "双人", [70, 50], [12, -10], SKY, 18),
        front,
    ])


def riding_panel():
    return node("Mounts", size=[600, 56], pos=[0, -60], children=[
        node("LockPanel", size=[600, 56], children=[
            node("LevelToUnLock", size=[400, 50], pos=[-90, 0], children=[label("Text", "", [400, 48], None, 20, GREY)]),
            button("BT_Preview", "骑乘预览", [150, 50], [210, 0], SKY, 22),
        ]),
        node("UnLockPanel", size=[600, 56], children=[
            button("BT_Ride", "骑乘", [150, 50], [210, 0]),
            button("BT_Riding", "下坐骑", [150, 50], [210, 0], SKY),
            seat_buttons(),
            label("RidingText", "骑乘中", [120, 40], [40, 0], 22, GOLD),
            label("TemporaryText", "限时坐骑", [120, 40], [-60, 0], 20, PINK),
        ]),
    ])


def left_panel():
    camera = node("Camera", comps=[{"type": "Camera", "fields": {
        "clearFlags": 2, "backgroundColor": [0.14, 0.2, 0.32, 1], "fieldOfView": 30}}])
    display = node("DisplayMountImage", size=[400, 300], pos=[0, 120], comps=[
        {"type": "RawImage", "fields": {"raycastTarget": True}},
        {"type": "BoxCollider", "fields": {"size": [400, 300, 1]}}], children=[camera])
    prop = node("Property", size=[600, 170], pos=[0, -190], children=[
        node("Price", size=[600, 40], pos=[0, 60], children=[price("OriginalPrice", -150), price("CurrentPrice", 150)]),
        label("AcquisitionText", "", [600, 40], [0, 60], 22, GOLD),
        label("DescText", "", [600, 36], [0, 20], 20, GREY),
        label("PropertyLine1", "", [280, 32], [-150, -20], 20),
        label("PropertyLine2", "", [280, 32], [150, -20], 20),
        button("BT_Property", "属性总览", [160, 44], [0, -62], SKY, 20),
    ])
    return node("Left", size=[640, 620], pos=[-1000, 90], comps=[image(PANEL)], children=[
        display,
        button("BT_ChangeMountsLeft", "<", [56, 80], [-250, 120], SKY, 36),
        button("BT_ChangeMountsRight", ">", [56, 80], [250, 120], SKY, 36),
        riding_panel(),
        prop,
    ])


def prop_line(name, words, y):
    return node(name, size=[520, 28], pos=[0, y], children=[
        label("Label", words, [160, 26], [-170, 0], 20, GREY, 3),
        label("Now", "", [140, 26], [10, 0], 20),
        label("Up", "", [140, 26], [170, 0], 20),
    ])


def exp_fill():
    # The level bar's fill: the slider stretches it from the left edge to
    # the share of the level's experience gained.
    fill = stretch("Fill", comps=[image([0.3, 0.7, 0.4, 1])])
    fill["rectTransform"]["anchorMax"] = [0, 1]
    return stretch("Fill Area", children=[fill])


def right_panel():
    props = [("HP", "生命"), ("Att", "物攻"), ("Def", "物防"), ("Att2", "特攻"), ("Def2", "特防"), ("Speed", "速度")]
    return node("Right", size=[560, 600], pos=[1000, 54], comps=[image(PANEL)], children=[
        node("Title", size=[540, 44], pos=[0, 250], children=[
            label("Text", "坐骑培养", [300, 40], None, 28, GOLD),
            button("BT_Rule", "?", [44, 44], [240, 0], SKY, 24),
        ]),
        node("RideSpeed", size=[500, 32], pos=[0, 205], children=[label("Text", "", [500, 30], None, 22)]),
        node("Level", size=[140, 36], pos=[-190, 160], children=[label("Text", "", [140, 34], None, 26, GOLD)]),
        node("Exp", size=[320, 26], pos=[60, 160], comps=[image([0.2, 0.22, 0.3, 1]), {"type": "Slider", "fields": {
            "interactable": False, "maxValue": 100,
            "fillRect": {"$ref": "Right/Exp/Fill Area/Fill", "component": "RectTransform"}}}],
             children=[exp_fill(), label("Text", "", [320, 24], None, 18)]),
        node("Props", size=[520, 190], pos=[0, 40], children=[
            prop_line(n, w, 75 - i * 30) for i, (n, w) in enumerate(props)]),
        node("Materials", size=[520, 56], pos=[0, -95], children=[
            # Each material names what its count counts, left of the count.
            button("BT_Apple", "", [220, 50], [-125, 0], PAPER, 20, [material_name("培养果")]),
            button("BT_Diamond", "", [220, 50], [125, 0], PAPER, 20, [material_name("钻石")]),
        ]),
        node("Foster", size=[520, 60], pos=[0, -165], children=[
            button("BT_Common", "普通培养", [160, 56], [-175, 0], RIBBON, 22,
                   [node("RedPoint", size=[18, 18], pos=[72, 22], comps=[image([1, 0.2, 0.2, 1])], active=False)]),
            button("BT_Advanced", "高级培养", [160, 56], [0, 0], RIBBON, 22),
            button("BT_Top", "至尊培养", [160, 56], [175, 0], RIBBON, 22),
        ]),
        node("BT_AutoLevelUP_OFF", size=[200, 44], pos=[-160, -230], comps=[image(SKY, raycast=True), {"type": "Toggle"}],
             children=[label("Text", "自动培养", [190, 40], None, 20, GOLD)]),
        button("BT_PropertyExplain", "属性说明", [160, 44], [170, -230], SKY, 20),
        node("PropertyExplainPanel", size=[500, 160], pos=[0, 40], comps=[image(DARK)], active=False, children=[
            label("Text", "坐骑等级为所有坐骑共享，每级提升六项属性。", [480, 140], None, 20)]),
        node("CriticalHit", size=[300, 60], pos=[0, 110]),
        label("CriticalHitTemplate", "", [300, 40], None, 26, PINK),
    ])


def down_panel():
    return node("Down", size=[1800, 170], pos=[0, -440], comps=[image(PANEL), {"type": "CanvasGroup", "fields": {"alpha": 0}}],
                children=[
        node("Scroll", size=[1560, 150], pos=[-100, 0], children=[
            node("Mask", size=[1560, 150], comps=[image([0, 0, 0, 0.01]), {"type": "Mask", "fields": {"showMaskGraphic": False}}],
                 children=[
                # One row of cells from the left (a fixed row count of 1).
                node("Content", size=[1560, 140], comps=[{"type": "GridLayoutGroup", "fields": {
                    "cellSize": [110, 130], "spacing": [10, 0], "childAlignment": 3, "constraint": 2,
                    "constraintCount": 1}}]),
            ]),
        ]),
        cell_template(),
        button("BT_Buy", "购买", [160, 70], [800, 0], RIBBON, 28),
    ])


def mounts_window():
    hint = stretch("HintPanel", active=False, children=[
        stretch("bg", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("box", size=[520, 260], comps=[image(DARK)], children=[
            label("Text", "至尊培养消耗钻石，确定开始吗？", [480, 120], [0, 40], 24),
        ]),
        button("BT_Start", "开始", [160, 56], [-110, -70]),
        button("BT_Cancel", "取消", [160, 56], [110, -70], SKY),
    ])
    return stretch("Mounts", comps=[image(DARK, raycast=True)], children=[
        left_panel(),
        right_panel(),
        down_panel(),
        node("CurrencyAnchor", size=[420, 50], pos=[420, 495]),
        button("BT_Back", "返回", [110, 60], [880, 495], SKY, 26),
        hint,
    ])


def new_mount_show():
    camera = node("Camera", comps=[{"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": [0.14, 0.2, 0.32, 1]}}])
    return stretch("GetNewMount", children=[
        stretch("BG", comps=[image([0, 0, 0, 0.75], raycast=True), {"type": "CanvasGroup", "fields": {"alpha": 0}}]),
        node("Border", size=[520, 420], pos=[0, 30], comps=[image(GOLD)], children=[
            node("Inner", size=[500, 400], comps=[image(DARK)])]),
        node("DisplayMountImage", size=[500, 400], pos=[0, 30], comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}],
             children=[camera]),
        node("Left", size=[260, 120], pos=[-900, 60], comps=[image(PANEL)], children=[
            label("Title", "获得新坐骑", [240, 40], [0, 30], 24, GOLD),
            node("MountName", size=[240, 50], pos=[0, -20], children=[label("Text", "", [240, 48], None, 28)]),
        ]),
        node("Right", size=[260, 120], pos=[900, 60], comps=[image(PANEL)], children=[
            label("Title", "骑乘效果", [240, 40], [0, 30], 24, GOLD),
            node("RideEffect", size=[240, 50], pos=[0, -20], children=[label("RideEffectText", "", [240, 48], None, 24)]),
        ]),
        node("Down", size=[600, 90], pos=[0, -500], children=[
            button("BT_Share", "分享", [180, 60], [-120, 0], SKY, 26),
            button("BT_Confirm", "确定", [180, 60], [120, 0], RIBBON, 26),
        ]),
    ])


def scale_start(tree, names, scale):
    for child in tree["children"]:
        if child["name"] in names:
            child["localScale"] = [scale, scale, scale]
    return tree


write("mounts_ui", "Mounts", mounts_window())
write("getreward_ui", "GetNewMount", scale_start(new_mount_show(), ("DisplayMountImage", "Border"), 0.1))

# Models: a body with one seat, named as the table's prop_model.
for name in ("zuoji_lu", "zuoji_shi", "zuoji_hu", "zuoji_he"):
    path = os.path.join(ROOT, "mount_model", "templates", name + ".json")
    with open(path, "w") as out:
        json.dump({"name": name, "children": [{"name": "body", "children": [{"name": "seat_1"}]}]}, out)


JSON = os.path.join(ROOT, "json")


def append_rows(table, rows, key):
    path = os.path.join(JSON, table + ".json")
    with open(path, encoding="utf-8") as f:
        text_ = f.read()
    known = {row[key] for row in json.loads(text_)}
    lines = "".join(",\n  " + json.dumps(row, ensure_ascii=False) for row in rows if row[key] not in known)
    if not lines:
        return
    end = text_.rstrip().rfind("}")
    text_ = text_[:end + 1] + lines + text_[end + 1:]
    json.loads(text_)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_)


def mount(mid, name, model, quality, fly, speed, props, acquisition, show, explain):
    return {"Mounts_id": mid, "Mounts_name": name, "prop_icon": str(mid), "base_Mounts": 1, "prop_model": model,
            "prop_quality": quality, "Fly_Type": fly, "pet_ui_position": [], "Camera_Size": 1.5, "InCopy": 1,
            "Camera_Normal": [1.5, 1.75], "Camera_Change": [1.5, 1.75], "fly_height": 3, "add_string": "",
            "prop_explain": explain, "Speed": speed, "add_prop": props, "clothes": 1, "Focus_point": [1.5, 1.75],
            "Acquisition_mode": acquisition, "limit": 0, "use_limit": 1, "Show_weight": 1, "Show_type": show}


MOUNTS = [
    mount(15270016, "-9118300", "zuoji_lu", 4, 1, 1550, [[0, 1, 25], [1, 2, 25]], "-9118310", 1, "-9118320"),
    mount(15270018, "-9118330", "zuoji_shi", 5, 2, 2000, [[1, 2, 10], [0, 3, 40]], "-9118340", 1, "-9118350"),
    mount(15270020, "-9118360", "zuoji_hu", 3, 1, 1200, [[0, 4, 30]], "-9118370", 1, "-9118380"),
    mount(15270022, "-9118390", "zuoji_he", 2, 2, 1800, [[1, 5, 5], [1, 6, 5]], "-9118400", 0, "-9118410"),
]
for table in ("Mounts_Main", "Mounts_Main_p"):
    append_rows(table, MOUNTS, "Mounts_id")

# The grassland horse 1000 and the sky horse 1001 come with the package, with
# four copies of the grassland horse (3 to 6) that the riding tests ride. Each
# copy is a horse of its own in the mount window: its own name, story and
# horseshoe picture (sample_road_art.py draws them by mount id).
HORSES = {
    1000: ("-9118010", "-9118140", ("草原马", "草原馬", "Prairie Horse"),
           ("在草原上长大的骏马，脚力稳健。", "在草原上長大的駿馬，腳力穩健。", "A sure-footed horse of the prairie.")),
    1001: ("-91180110", "-91181410", ("天马", "天馬", "Sky Horse"),
           ("生有羽翼的白马，可以飞上云端。", "生有羽翼的白馬，可以飛上雲端。", "A winged white horse of the clouds.")),
    3: ("-9118020", "-9118150", ("雪原马", "雪原馬", "Snowfield Horse"),
        ("踏雪无痕的白色骏马。", "踏雪無痕的白色駿馬。", "A white horse that leaves no tracks in snow.")),
    4: ("-9118030", "-9118160", ("赤兔马", "赤兔馬", "Red Hare")),
    5: ("-9118040", "-9118170", ("乌骓马", "烏騅馬", "Black Steed")),
    6: ("-9118050", "-9118180", ("金鬃马", "金鬃馬", "Golden Mane")),
}
HORSES[4] += (("浑身赤红的快马，日行千里。", "渾身赤紅的快馬，日行千里。", "A red horse that runs a thousand miles a day."),)
HORSES[5] += (("乌黑发亮的战马，不惧风雨。", "烏黑發亮的戰馬，不懼風雨。", "A jet-black warhorse unafraid of storms."),)
HORSES[6] += (("鬃毛闪着金光的名驹。", "鬃毛閃著金光的名駒。", "A fine horse with a shining golden mane."),)


def name_the_horses():
    def horse(row):
        if row.get("Mounts_id") not in HORSES:
            return False
        name, explain, _, _ = HORSES[row["Mounts_id"]]
        row.update({"Mounts_name": name, "prop_explain": explain, "prop_icon": str(row["Mounts_id"])})
        return True
    for table in ("Mounts_Main", "Mounts_Main_p"):
        amend_lines(os.path.join(JSON, table + ".json"), horse)
    texts = dict([(name, words) for name, _, words, _ in HORSES.values()] +
                 [(explain, words) for _, explain, _, words in HORSES.values()])
    # The package's own wording of the two horses is replaced, not kept.
    for lang, index in LANGUAGES:
        def reword(item):
            if item.get("key") not in texts:
                return False
            item["value"] = texts[item["key"]][index]
            return True
        amend_lines(os.path.join(LOCAL, "local_%s.json" % lang), reword)
    add_texts(list(texts.items()))


name_the_horses()


append_rows("Mounts_lvl", [
    {"lvl_id": lv, "pet_exp": 20 * lv, "pet_allexp": 10 * lv * (lv + 1), "add_hp": 30 * lv, "add_att": 6 * lv,
     "add_att2": 5 * lv, "add_def": 4 * lv, "add_def2": 4 * lv, "add_speed": 2 * lv} for lv in range(3, 11)], "lvl_id")


def unit(uid, scale):
    return {"id": uid, "type": 4, "move_type": [1], "standard": 1, "height": 1.5, "radius": 0.8, "scale": 1,
            "scale_follow": 1, "scale_show": 1, "UI_scale": scale, "dissolve_StarTime": 0, "dissolve_EndTime": 0,
            "gashapon_scale": 1, "gashapon_height": 0, "Exterior_scale": 1, "effect_scale": [1, 1],
            "modelName": "", "name": ""}


append_rows("units", [unit(15270016, 1.2), unit(15270018, 0.9), unit(15270020, 1.0)], "id")


def shop(pid, name, sale):
    return {"prop_id": pid, "prop_name": name, "shop_type": 3, "shop_type2": 1, "IsGive": 0, "Give_limt": 0,
            "sale_7day": [], "sale_14day": [], "sale_1month": [], "sale": sale}


append_rows("shop", [shop(15270016, "-9118300", [2, 800]), shop(15270018, "-9118330", [1, 50000])], "prop_id")


def prop(pid, name, quality, fragments, explain):
    return {"prop_id": pid, "prop_icon": str(pid), "prop_model": "", "prop_quality": quality, "precious": 0,
            "prop_type": 3, "prop_type2": 6, "interface_jump": [], "prop_use": [], "use_limit": 0,
            "Acquisition_mode": "", "sell": [], "fragment_reward": fragments, "prop_price": [], "prop_name": name,
            "prop_explain": explain}


for table in ("game_prop", "game_prop_p"):
    append_rows(table, [prop(15270016, "-9118300", 4, [], "-9118320"), prop(15270018, "-9118330", 5, [], "-9118350"),
                        prop(15270020, "-9118360", 3, [[2000, 1]], "-9118380"),
                        prop(15270022, "-9118390", 2, [], "-9118410")], "prop_id")

add_texts([
    ("-9118300", ("云角鹿", "雲角鹿", "Cloud Stag")),
    ("-9118310", ("在商城用钻石购买", "在商城用鑽石購買", "Buy with diamonds in the shop")),
    ("-9118320", ("林间的灵鹿，步伐轻快。", "林間的靈鹿，步伐輕快。", "A spirited forest stag.")),
    ("-9118330", ("赤焰狮", "赤焰獅", "Blaze Lion")),
    ("-9118340", ("在商城用金币购买", "在商城用金幣購買", "Buy with gold in the shop")),
    ("-9118350", ("能够飞上天空的雄狮。", "能夠飛上天空的雄獅。", "A lion that takes to the sky.")),
    ("-9118360", ("月影狐", "月影狐", "Moonshade Fox")),
    ("-9118370", ("参加活动获得", "參加活動獲得", "Won in events")),
    ("-9118380", ("月夜里出没的灵狐。", "月夜裡出沒的靈狐。", "A fox of moonlit nights.")),
    ("-9118390", ("星羽鹤", "星羽鶴", "Starfeather Crane")),
    ("-9118400", ("尚未开放获取", "尚未開放獲取", "Not yet obtainable")),
    ("-9118410", ("羽翼闪着星光的仙鹤。", "羽翼閃著星光的仙鶴。", "A crane with starlit wings.")),
    ("-300129", ("原价：", "原價：", "Was: ")),
    ("-300130", ("现价：", "現價：", "Now: ")),
    ("-300138", ("获取方式：", "獲取方式：", "How to get: ")),
    ("-300139", ("{0}+{1}", "{0}+{1}", "{0}+{1}")),
    ("-300131", ("还没有坐骑，无法查看属性总览", "還沒有坐騎，無法查看屬性總覽", "No mounts yet")),
    ("-300387", ("已经是第一个坐骑了", "已經是第一個坐騎了", "This is the first mount")),
    ("-300388", ("已经是最后一个坐骑了", "已經是最後一個坐騎了", "This is the last mount")),
    ("-300106", ("暂未开放购买", "暫未開放購買", "Purchases are closed")),
    ("-1001512", ("骑乘速度+{0}%", "騎乘速度+{0}%", "Ride speed +{0}%")),
    ("-1004309", ("坐骑等级为所有坐骑共享。普通培养消耗培养果，高级与至尊培养消耗钻石。",
                  "坐騎等級為所有坐騎共享。普通培養消耗培養果，高級與至尊培養消耗鑽石。",
                  "The mount level is shared by all mounts.")),
    ("-300244", ("战斗中不能骑乘", "戰鬥中不能騎乘", "Cannot ride in battle")),
    ("-300135", ("当前地图不能骑乘", "當前地圖不能騎乘", "Cannot ride on this map")),
    ("-300133", ("坐骑上乘客过多，无法更换", "坐騎上乘客過多，無法更換", "Too many passengers aboard")),
    ("-300134", ("空中只能骑乘飞行坐骑", "空中只能騎乘飛行坐騎", "Only flying mounts in the air")),
    ("-300247", ("水中不能骑乘这个坐骑", "水中不能騎乘這個坐騎", "This mount cannot swim")),
    ("-300393", ("培养果不足", "培養果不足", "Not enough foster fruit")),
    ("-300385", ("培养果已用完，自动培养停止", "培養果已用完，自動培養停止", "Foster fruit used up")),
    ("-300390", ("坐骑已达到最高等级", "坐騎已達到最高等級", "Mounts are at the top level")),
    ("-300394", ("暂时无法继续培养", "暫時無法繼續培養", "Cannot foster now")),
    ("-1004971", ("暴击×{0}", "暴擊×{0}", "Crit ×{0}")),
    ("-1004970", ("暴击×{0}（{1}次）", "暴擊×{0}（{1}次）", "Crit ×{0} ({1} times)")),
    ("-300140", ("已拥有", "已擁有", "Owned")),
    ("-300156", ("骑乘中", "騎乘中", "Riding")),
    ("-300157", ("试穿中", "試穿中", "Trying")),
    ("-400595", ("骑乘速度+{0}%", "騎乘速度+{0}%", "Ride speed +{0}%")),
    ("-300266", ("分享暂未开放", "分享暫未開放", "Sharing is not open yet")),
    # The names of the properties 1 to 6 the mounts' bonuses name.
    ("-400326", ("生命", "生命", "HP")),
    ("-400327", ("物攻", "物攻", "Attack")),
    ("-400328", ("物防", "物防", "Defence")),
    ("-1004089", ("特攻", "特攻", "Sp. Attack")),
    ("-1004102", ("特防", "特防", "Sp. Defence")),
    ("-1001226", ("速度", "速度", "Speed")),
])
