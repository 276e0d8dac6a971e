#!/usr/bin/env python3
"""Writes the sample content of the pet window's skill page:

- the templates of bundle "pet_ui": the page "pet_main_skill" (three tabs:
  four battle slots, the study list with its backdrop, the esoteric slot
  row), the learning list plug "pet_skill_esoteric_detailed" and the windows
  "pet_skill_lock", "pet_skill_unlock" and "pet_skill_detail";
- the pictures: "S_P_0", "icon_BEI", "txt_01" and "icon_tuijian" in the
  simplified-Chinese art bundle, the skill type icons "icon_1" ... "icon_5"
  (bundle "pet_skill_type_icon") and the esoteric slot frames (bundle
  "pet_skill_property");
- table rows: skill levels 2 to 12 with their gold, skill unlock limits,
  locked study skills, the esoteric slot positions 1 to 6 with their lock
  counts and opening cost, esoteric skills of qualities 1 to 3 with their
  book items, the esoteric function's unlock row 15 and the lock prices of
  the default game constants;
- the texts the page shows, in every language of the sample.

Rerun it after changing the rows below; rows of these ids are replaced, the
others kept. The outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, image, node, text, write
from sample_pet_icons import png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JSON = os.path.join(ROOT, "bundles", "json")
LOCAL = os.path.join(ROOT, "localization")

# The item that opens esoteric slots, and the esoteric books.
SLOT_ITEM = 10050001
BOOKS = [  # esoteric id (= the book's item id), name id, names, quality, attribute, classes
    (10051001, ("铁壁秘传", "鐵壁秘傳", "Iron wall"), 1, [[1, 3, 50]], [2]),
    (10051002, ("迅捷秘传", "迅捷秘傳", "Swiftness"), 1, [[1, 5, 30]], [3]),
    (10051003, ("猛攻秘传", "猛攻秘傳", "Onslaught"), 2, [[1, 2, 40]], [2]),
    (10051004, ("回春秘传", "回春秘傳", "Renewal"), 3, [[1, 1, 200]], [4]),
]
# Locked study skills: id, name, type, element, power, pp, limit, cost rows
STUDY = [
    ("study_skill_4", "灵光一闪", 2, 4, 60, 2, 9101, [[1, 1, 500]]),
    ("study_skill_5", "坚韧之心", 3, 0, 0, 1, 9102, [[1, 1, 800]]),
]
LIMITS = [(9101, [[1, 8]]), (9102, [[1, 30]])]  # pet level 8, pet level 30

TEXTS = [  # id, zhs, zht, en
    ("-1000212", "{0}后开放", "{0}後開放", "Opens for {0}"),
    ("-1000207", "宠物孵化", "寵物孵化", "hatched pets"),
    ("-1000208", "宠物孵化", "寵物孵化", "hatched pets"),
    ("-200330", "宠物孵化", "寵物孵化", "hatched pets"),
    ("-1000213", "锁定：{0}/{1}", "鎖定：{0}/{1}", "Locked: {0}/{1}"),
    ("-1000214", "宠物{0}级解锁", "寵物{0}級解鎖", "Unlocks at pet level {0}"),
    ("-400321", "暂未开放", "暫未開放", "Not open yet"),
    ("-300460", "技能等级不能超过宠物等级", "技能等級不能超過寵物等級", "A skill cannot pass its pet's level"),
    ("-300464", "技能已达到最高等级", "技能已達到最高等級", "The skill is at its highest level"),
    ("-300463", "金币不足", "金幣不足", "Not enough gold"),
    ("-300469", "该技能栏位未开放", "該技能欄位未開放", "That battle slot is not open"),
    ("-300016", "提示", "提示", "Notice"),
    ("-1001571", "{0}不足，是否前往获取？", "{0}不足，是否前往獲取？", "Not enough {0}. Get more?"),
    ("-1001572", "开启第{0}个秘传栏位需要消耗{1}个{2}，是否开启？", "開啟第{0}個秘傳欄位需要消耗{1}個{2}，是否開啟？",
     "Opening slot {0} costs {1} {2}. Open it?"),
    ("-1001573", "该栏位无法开启", "該欄位無法開啟", "This slot cannot be opened"),
    ("-1001574", "秘传栏位已全部开启", "秘傳欄位已全部開啟", "All slots are open"),
    ("-100433", "解锁", "解鎖", "Unlock"),
    ("-200159", "锁定", "鎖定", "Lock"),
    ("-300328", "有空的秘传栏位时不能锁定", "有空的秘傳欄位時不能鎖定", "Fill the empty slots before locking"),
    ("-300329", "最多锁定{0}个秘传技能", "最多鎖定{0}個秘傳技能", "At most {0} skills can be locked"),
    ("-1005477", "不适用", "不適用", "not suited"),
    ("-1005484", "锁定{0}个技能需要消耗{1}钻石，是否学习？", "鎖定{0}個技能需要消耗{1}鑽石，是否學習？",
     "Locking {0} skills costs {1} diamonds. Learn?"),
    ("20034", "已学习该秘传技能", "已學習該秘傳技能", "Already learned"),
    ("-300261", "材料不足", "材料不足", "Not enough materials"),
    ("-300111", "无", "無", "None"),
    ("-400355", "主动技能", "主動技能", "Active"),
    ("-400356", "AI技能", "AI技能", "AI"),
    ("-400357", "被动技能", "被動技能", "Passive"),
    ("-400358", "单体", "單體", "Single"),
    ("-400359", "群体", "群體", "Group"),
    ("-400481", "{0}回合", "{0}回合", "{0} turns"),
    ("-1001552", "{0}达到{1}", "{0}達到{1}", "{0} reaches {1}"),
    ("-1001556", "宠物等级", "寵物等級", "Pet level"),
    ("-1001557", "宠物突破等级", "寵物突破等級", "Pet stage"),
    ("-1001558", "宠物觉醒等级", "寵物覺醒等級", "Pet awakening"),
    ("-1001559", "宠物进化阶段", "寵物進化階段", "Pet evolution"),
    ("-1001560", "宠物星级", "寵物星級", "Pet stars"),
    ("-1001548", "{0}达到<color={1}>{2}</color>", "{0}達到<color={1}>{2}</color>", "{0} reaches <color={1}>{2}</color>"),
    ("-1001549", "进化阶段达到<color={0}>{1}{2}</color>", "進化階段達到<color={0}>{1}{2}</color>",
     "Evolution reaches <color={0}>{1}{2}</color>"),
    ("-1001550", "{0}达到<color={1}>{2}</color>{3}", "{0}達到<color={1}>{2}</color>{3}",
     "{0} reaches <color={1}>{2}</color>{3}"),
    ("-1001551", "{0}达到<color={1}>{2}</color>", "{0}達到<color={1}>{2}</color>", "{0} reaches <color={1}>{2}</color>"),
    ("-1001553", "需进化为{0}", "需進化為{0}", "Must evolve into {0}"),
    ("-1005962", "{0}达到{1}{2}", "{0}達到{1}{2}", "{0} reaches {1}{2}"),
    ("-400304", "无", "無", "None"),
    ("-400378", "阶", "階", " stage"),
    ("-9064152", "角色22级开启秘传技能", "角色22級開啟秘傳技能", "Esoteric skills open at level 22"),
    ("-9064151", "秘传技能", "秘傳技能", "Esoteric skills"),
    ("-9176501", "秘传栏位符", "秘傳欄位符", "Slot charm"),
    ("-9176502", "金币", "金幣", "Gold"),
    ("-9176503", "钻石", "鑽石", "Diamonds"),
]


# --- Templates ---

def label(name, size, pos, t="", fs=18, active=None):
    return node(name, size, pos, [text(t, fs)], active=active)


def button(name, size, pos, caption="", color=(0.3, 0.6, 0.9, 1), kids=(), active=None):
    return node(name, size, pos, [image(list(color), raycast=True), BUTTON],
                [label("Text", size, [0, 0], caption, 16)] + list(kids), active=active)


def marks(with_lock=True):
    kids = [node("RedPoint", [18, 18], [40, 15], [image([1, 0.1, 0.1, 1])], active=False)]
    if with_lock:
        kids.append(node("fs_lock", [24, 24], [-40, 0], [image([0.2, 0.2, 0.2, 0.9])], active=False))
    return kids


def type_icon(pos):
    return node("icon_type_bg", [36, 36], pos, None, [
        node("icon0", [32, 32], None, [image([1, 1, 1, 1])]),
        node("icon1", [32, 32], None, [image([0.8, 0.5, 1, 1])], active=False),
        node("icon2", [32, 32], None, [image([1, 1, 1, 1])], active=False),
    ])


def name_block(pos):
    return node("name0", [200, 36], pos, None, [type_icon([-80, 0]), label("text", [150, 32], [20, 0], "", 18)])


def element(pos):
    return node("list", [32, 32], pos, None, [node("img0", [28, 28], None, [image([1, 1, 1, 1])])])


def battle_slot(i):
    return node("item%d" % i, [560, 110], [0, 175 - i * 118], None, [
        node("bg_btn", [560, 110], None, [image([0, 0, 0, 0.01], raycast=True), BUTTON]),
        node("open_limit_bg", [560, 110], None, [image([0.1, 0.1, 0.1, 0.8])],
             [label("open_limit", [400, 40], [0, 0], "", 20)], active=False),
        node("bg", [560, 110], None, None, [
            node("bg0", [560, 110], None, [image([0.22, 0.25, 0.32, 1])]),
            node("bg1", [560, 110], None, [image([0.2, 0.3, 0.45, 1])], active=False),
            node("bg2", [560, 110], None, [image([0.45, 0.3, 0.15, 1])], active=False),
            name_block([-160, 25]),
            element([-30, 25]),
            label("lv", [80, 30], [50, 25], "", 18),
            label("power", [160, 30], [170, 25], "", 16),
            node("unlock", [560, 50], [0, -28], None, [
                # The gold of the next level beside the coin it is paid in.
                node("gold", [160, 36], [-170, 0], [image([1, 0.8, 0.2, 0.3])], [
                    node("coin", [28, 28], [-62, 0], [image([1, 1, 1, 1], "currency_Gold")]),
                    label("text", [120, 32], [10, 0], "", 16)]),
                button("btn_upgrade", [120, 40], [90, 0], "升级", kids=marks()),
                button("btn_max", [120, 40], [220, 0], "一键升级", kids=marks()),
            ]),
            node("lock", [560, 50], [0, -28], None, [label("unlock_text", [400, 36], [0, 0], "", 16, )], active=False),
        ]),
    ])


def study_row():
    return node("item", [540, 84], None, [image([0.22, 0.25, 0.32, 1], raycast=True)], [
        name_block([-160, 18]),
        element([-30, 18]),
        label("lv", [80, 30], [-200, -20], "", 16),
        label("power", [160, 30], [-60, -20], "", 16),
        node("showbtn", [240, 80], [150, 0], None, [
            node("using", [240, 80], None, None, [button("btn_change", [110, 36], [40, 0], "替换")]),
            node("lock_ok", [240, 80], None, None, [
                node("gold", [120, 30], [-40, 22], None, [label("text", [120, 28], [0, 0], "", 14)]),
                button("btn_upgrade", [90, 34], [-40, -18], "升级"),
                button("btn_max", [90, 34], [60, -18], "一键"),
            ], active=False),
            node("lock_stay", [240, 80], None, None, [button("btn_unlock", [110, 36], [40, 0], "解锁", kids=marks(False))],
                 active=False),
            node("unlock", [240, 80], None, None, [label("unlock_text", [220, 30], [0, 0], "", 14)], active=False),
        ]),
    ], active=False)


def layout(spacing, horizontal=False):
    kind = "HorizontalLayoutGroup" if horizontal else "VerticalLayoutGroup"
    return {"type": kind, "fields": {"spacing": spacing, "childAlignment": 1, "childControlWidth": False,
                                     "childControlHeight": False, "childForceExpandWidth": False,
                                     "childForceExpandHeight": False}}


def esoteric_slot():
    return node("item", [84, 84], None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("bg", [84, 84], None, [image([0.3, 0.3, 0.35, 1])], [
            node("bg0", [70, 70], None, [image([0.5, 0.5, 0.5, 1])], [
                node("icon", [60, 60], None, [image([1, 1, 1, 1])],
                     [node("lock", [24, 24], [22, 22], [image([1, 0.8, 0.2, 1])], active=False)]),
            ], active=False),
            node("bg1", [40, 24], [22, -30], [image([0.2, 0.2, 0.2, 1])], [label("lv", [40, 24], None, "", 14)], active=False),
            node("tuijian", [28, 28], [-28, 28], [image([1, 1, 1, 1])], active=False),
            node("FX_ui_jnxx_waiguang01", [90, 90], None, [image([1, 0.9, 0.4, 0.3])], active=False),
        ]),
        node("lock", [36, 36], None, [image([0.15, 0.15, 0.15, 1])], active=False),
    ], active=False)


def pet_main_skill():
    menu = node("menu", [560, 60], [0, 310], None, [
        node("btn_skill", [170, 50], [-190, 0], [image([0.25, 0.3, 0.4, 1], raycast=True), BUTTON],
             [label("Text", [170, 50], None, "战斗技能", 18), node("yes", [170, 6], [0, -24], [image([1, 0.8, 0.2, 1])], active=False)]
             + marks(False)),
        node("btn_skill_study", [170, 50], [0, 0], [image([0.25, 0.3, 0.4, 1], raycast=True), BUTTON],
             [label("Text", [170, 50], None, "技能学习", 18), node("yes", [170, 6], [0, -24], [image([1, 0.8, 0.2, 1])], active=False)]
             + marks()),
        node("btn_esoteric", [170, 50], [190, 0], [image([0.25, 0.3, 0.4, 1], raycast=True), BUTTON],
             [label("Text", [170, 50], None, "秘传技能", 18), node("yes", [170, 6], [0, -24], [image([1, 0.8, 0.2, 1])], active=False),
              node("lock", [24, 24], [70, 0], [image([0.6, 0.6, 0.6, 1])], active=False)] + marks()),
    ])
    skills = node("skill_item", [580, 600], [0, -30], None, [battle_slot(i) for i in range(4)])
    study = node("skill_study_item", [580, 600], [0, -30], None, [
        node("bg", [600, 640], [0, 0], [image([0, 0, 0, 0.35], raycast=True)],
             [label("tips", [400, 40], [0, 0], "没有可替换的技能", 20, active=False)], active=False),
        node("list", [560, 580], [0, 0], [layout(6)], [study_row()]),
    ], active=False)
    esoteric = node("esoteric_item", [580, 600], [0, -30], None, [
        node("bg", [580, 600], None, None, [
            label("num", [200, 30], [180, 270], "", 16),
            node("scroll", [560, 100], [0, 200], None, [
                node("list", [560, 90], None, [layout(8, horizontal=True)], [esoteric_slot()]),
            ]),
        ]),
    ], active=False)
    # Placed over the hub's right-hand panel, as the other pages are.
    return node("pet_main_skill", [600, 700], [630, 70], [image([0.13, 0.15, 0.22, 1], raycast=False)], [
        node("bg", [600, 700], None, None, [menu, skills, study, esoteric]),
    ])


def esoteric_detailed():
    row = node("item", [520, 70], None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("bg", [520, 70], None, [image([0.25, 0.28, 0.36, 1])], [
            node("bg", [40, 24], [-230, 20], None, [label("lv", [40, 24], None, "", 14)]),
            node("icon", [56, 56], [-200, 0], [image([1, 1, 1, 1])]),
            label("num", [100, 30], [150, 0], "", 16),
            node("study", [60, 26], [40, 0], [image([0.3, 0.8, 0.3, 1])], active=False),
            node("tuijian", [28, 28], [-160, 20], [image([1, 1, 1, 1])], active=False),
            node("choose", [520, 70], None, [image([1, 0.9, 0.3, 0.25])], active=False),
            node("RedPoint", [16, 16], [250, 28], [image([1, 0.1, 0.1, 1])], active=False),
        ]),
    ], active=False)
    menu = node("menu", [560, 44], [0, 160], None,
                [node(str(q), [70, 40], [-240 + (q - 1) * 80, 0], [image([0.3, 0.35, 0.45, 1], raycast=True), BUTTON],
                      [label("Text", [70, 40], None, str(q), 16),
                       node("RedPoint", [14, 14], [28, 14], [image([1, 0.1, 0.1, 1])], active=False)])
                 for q in range(1, 8)])
    # Created on the hub and moved onto the esoteric tab where it stands:
    # below the slot row of the page.
    return node("pet_skill_esoteric_detailed", [560, 380], [630, -110], None, [
        node("bg", [560, 380], None, [image([0.12, 0.14, 0.2, 0.95])], [
            menu,
            node("show_have_skill_btn", [40, 40], [240, 110], [image([0.8, 0.8, 0.8, 1], raycast=True),
                                                               {"type": "Toggle", "fields": {"isOn": False}}]),
            node("bg", [560, 300], [0, -20], None, [
                label("info", [380, 50], [-60, 90], "", 16),
                node("info_hx_tip", [30, 30], [140, 90], [image([1, 0.5, 0.1, 1])], active=False),
                label("info0", [380, 40], [-60, 90], "请选择秘传技能", 16),
                node("scroll", [540, 200], [0, -30], None, [node("list", [540, 200], None, [layout(4)], [row])]),
            ]),
            node("btn", [560, 50], [0, -165], None, [
                button("btn_get", [140, 44], [180, 0], "获取", active=False),
                button("btn_study", [140, 44], [180, 0], "学习", active=False),
                button("btn_have_study", [140, 44], [180, 0], "已学习", color=(0.4, 0.4, 0.4, 1), active=False),
            ]),
        ]),
    ])


def window(name, size, kids):
    return {"name": name, "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image([0, 0, 0, 0.01], raycast=True)],
            "children": [node("bg", size, [0, 0], [image([0.12, 0.14, 0.2, 0.96], raycast=True)], kids)]}


def skill_lock():
    return window("pet_skill_lock", [460, 300], [
        node("info", [420, 160], [0, 40], None, [
            node("iconbg", [90, 90], [-150, 0], [image([0.5, 0.5, 0.5, 1])], [node("icon", [80, 80], None, [image([1, 1, 1, 1])])]),
            label("name", [260, 36], [60, 40], "", 20),
            label("dir", [260, 80], [60, -20], "", 16),
        ]),
        button("btn_ok", [140, 48], [90, -100], ""),
        button("btn_cencel", [140, 48], [-90, -100], "取消", color=(0.4, 0.4, 0.4, 1)),
    ])


def cost_row():
    return node("item", [100, 100], None, [image([0.4, 0.4, 0.4, 1])], [
        node("icon", [80, 80], None, [image([1, 1, 1, 1])]),
        label("text", [120, 30], [0, -60], "", 14),
        node("tip", [30, 30], [35, 35], [image([1, 0.3, 0.3, 1])], active=False),
    ], active=False)


def skill_unlock():
    return window("pet_skill_unlock", [480, 360], [
        label("dir1", [420, 36], [0, 130], "", 18),
        label("dir2", [420, 36], [0, 90], "", 18),
        node("list", [420, 120], [0, -10], [layout(10, horizontal=True)], [cost_row()]),
        button("btn_ok", [140, 48], [90, -130], "解锁"),
        button("btn_cencel", [140, 48], [-90, -130], "取消", color=(0.4, 0.4, 0.4, 1)),
    ])


def skill_detail():
    values = node("0", [420, 150], [0, 0], [layout(2)], [
        node("item%d" % k, [420, 28], None, None, [label("Text0", [160, 28], [-120, 0], n, 16), label("Text1", [240, 28], [80, 0], "", 16)])
        for k, n in enumerate(["威力", "范围", "类型", "PP", "冷却"])])
    return window("pet_skill_detail", [480, 480], [
        node("bg1", [460, 70], [0, 190], None, [
            node("img", [40, 40], [-190, 0], [image([1, 1, 1, 1])]),
            label("title", [240, 36], [-30, 0], "", 22),
            label("lv", [100, 36], [160, 0], "", 18),
        ]),
        node("bg2", [460, 170], [0, 60], None, [values]),
        node("bg3", [460, 200], [0, -140], None, [
            node("scroll", [440, 190], None, [layout(0)], [label("Text1", [430, 40], None, "", 16)]),
        ]),
    ])


def write_templates():
    write("pet_ui", "pet_main_skill", pet_main_skill())
    write("pet_ui", "pet_skill_esoteric_detailed", esoteric_detailed())
    write("pet_ui", "pet_skill_lock", skill_lock())
    write("pet_ui", "pet_skill_unlock", skill_unlock())
    write("pet_ui", "pet_skill_detail", skill_detail())


# --- Pictures ---

def solid(rgba):
    return lambda x, y: rgba


def neutral_badge(x, y):
    """The badge of no department: a grey disc in a light ring, a bar across."""
    d = ((x - 23.5) ** 2 + (y - 23.5) ** 2) ** 0.5
    if d > 23.5:
        return (0, 0, 0, 0)
    if d > 20.5:
        return (235, 235, 240, 255)
    if 13 <= x <= 34 and 21 <= y <= 26:
        return (240, 240, 245, 255)
    return (140, 140, 155, 255)


def write_pictures():
    lang = os.path.join(ROOT, "bundles", "localization_chinesesimplified")
    png(os.path.join(lang, "S_P_0.png"), 48, 48, neutral_badge)
    png(os.path.join(lang, "icon_BEI.png"), 16, 16, solid((120, 200, 120, 255)))
    png(os.path.join(lang, "txt_01.png"), 32, 16, solid((80, 200, 80, 255)))
    png(os.path.join(lang, "icon_tuijian.png"), 16, 16, solid((255, 160, 40, 255)))
    types = os.path.join(ROOT, "bundles", "pet_skill_type_icon")
    os.makedirs(types, exist_ok=True)
    for pp, rgba in enumerate([(240, 90, 90, 255), (90, 160, 240, 255), (240, 200, 80, 255), (150, 90, 240, 255),
                               (90, 220, 140, 255)], start=1):
        png(os.path.join(types, "icon_%d.png" % pp), 16, 16, solid(rgba))
    frames = os.path.join(ROOT, "bundles", "pet_skill_property")
    os.makedirs(frames, exist_ok=True)
    for name, rgba in [("putong_01", (80, 80, 90, 255)), ("putong_02", (60, 60, 70, 255)),
                       ("xiyou_01", (150, 110, 40, 255)), ("xiyou_02", (120, 90, 30, 255))]:
        png(os.path.join(frames, name + ".png"), 16, 16, solid(rgba))


# --- Tables and texts ---

def load(name):
    with open(os.path.join(JSON, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(name, rows):
    with open(os.path.join(JSON, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def replace(name, key, new_rows):
    rows = load(name)
    ids = {r[key] for r in new_rows}
    save(name, [r for r in rows if r[key] not in ids] + new_rows)


def book_name(k):
    return "-91765%02d" % (10 + k)


def book_text(k):
    return "-91765%02d" % (30 + k)


def write_tables():
    replace("skill_lvl", "skill_id", [
        {"skill_id": lv, "skill_gold": 100 * lv, "skillall_gold": sum(100 * l for l in range(2, lv + 1)), "addPower": 5 * lv}
        for lv in range(2, 13)])
    replace("pet_limit", "limit_id", [
        {"limit_id": lid, "limit_tips": "", "limit_type": 1, "limit_condit": cond} for lid, cond in LIMITS])
    template = next(r for r in load("skills") if r["id"] == "study_skill_0")
    study = []
    for n, (sid, name, kind, depa, power, pp, limit, spend) in enumerate(STUDY):
        row = dict(template)
        row.update({"Index": 14 + n, "id": sid, "name": name, "skill_type": kind, "skill_depa": depa,
                    "skill_power": power, "pp": pp, "skill_limit": limit, "skill_spend": spend,
                    "info": "造成{0}点伤害", "stateparams": [1.5], "levelparams": [1]})
        study.append(row)
    replace("skills", "id", study)
    replace("esoteric_pos", "pos_id", [
        {"pos_id": p, "pos_type": 1, "pos_probability": 0, "pos_max": 6, "pos_locking": max(0, p - 2),
         "unlock_cost": [[2, SLOT_ITEM, p]]} for p in range(1, 7)])
    replace("esoteric_skill", "esoteric_id", [
        {"esoteric_id": eid, "esoteric_name": book_name(k), "prop_explain": book_text(k), "prop_icon": "icon_%d" % eid,
         "prop_quality": q, "prop_id": eid, "esoteric_type": 1, "esoteric_lv": q, "esoteric_attribute": attr,
         "suitable_classes": classes} for k, (eid, _, q, attr, classes) in enumerate(BOOKS)])
    previews = load("Unlock_Preview")
    base = dict(next(r for r in previews if r["type"] == 16))
    base.update({"id": 15, "type": 15, "unlock_limt": 22, "name": "-9064151", "function_Des": "-9064151",
                 "unlock_Des": "-9064152"})
    save("Unlock_Preview", [r for r in previews if r["type"] != 15] + [base])
    for name in ("game_constant", "game_constant_p"):
        rows = load(name)
        for r in rows:
            r["esoteric_pos"] = [10, 20, 40]
        save(name, rows)
    props = load("game_prop")
    proto = dict(props[0])
    items = []
    # Gold and diamonds as cost rows show them.
    for pid, name in [(1, "-9176502"), (2, "-9176503"), (SLOT_ITEM, "-9176501")] + \
            [(b[0], book_name(k)) for k, b in enumerate(BOOKS)]:
        row = dict(proto)
        row.update({"prop_id": pid, "prop_name": name, "prop_quality": 3, "prop_icon": "prop_%d" % pid})
        items.append(row)
    replace("game_prop", "prop_id", items)


def write_texts():
    texts = list(TEXTS)
    for k, (eid, names, q, attr, classes) in enumerate(BOOKS):
        texts.append((book_name(k),) + names)
        texts.append((book_text(k), "提升宠物属性", "提升寵物屬性", "Raises the pet's attributes"))
    for lang, index in (("zhs", 1), ("zht", 2), ("en", 3), ("review", 1)):
        path = os.path.join(LOCAL, "local_%s.json" % lang)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        mine = {t[0]: t[index] for t in texts}
        data["items"] = [i for i in data["items"] if i["key"] not in mine] + [{"key": k, "value": v} for k, v in mine.items()]
        with open(path, "w", encoding="utf-8") as f:
            f.write('{"items": [\n' + ",\n".join("  " + json.dumps(i, ensure_ascii=False) for i in data["items"]) + "\n]}\n")


if __name__ == "__main__":
    write_templates()
    write_pictures()
    write_tables()
    write_texts()
