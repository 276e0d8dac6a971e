#!/usr/bin/env python3
"""Writes the sample content of the honour windows (run after
sample_panels.py, which writes the honour levels this script amends):

- "honor_ui"/"Honor": the backdrop "bg" and the root "Root" with
  "BT_Close", the ranks "Top/CurrName|Between|NextName" and the overview
  button "Top/BT_OverView", the arrows "BT_Left" (with "RedPoint") and
  "BT_Right", the task list "Tasks/Scroll/Content" whose first child "info"
  is the row template ("Text", "reward" with its cell "grid", the go button
  "Button", the submit button "Button (1)" with "RedPoint", the stamp
  "Image", the progress label "Text (1)"), the promotion panel "Promotion"
  ("Text", "BT_Promotion") and the welfare "Welfare" ("Name", "reward" with
  "grid", "BT_Receive", "BT_Buy" with "Cost" and "RedPoint", "Finished",
  "Tip").
- "honor_ui"/"Honor_Overview": the sliding panel "Root/bg" with
  "BT_Close", the stage buttons "Stages/honor_1".."honor_10" (each with its
  highlight "Image") and "Right" ("CurrHonor", the eight attribute texts
  under "Attributes", "StageText", "reward" with "grid").
- "honor_ui"/"Honor_Promotion": "bg" with the title "titie", the ranks
  "left/bg/item0|img|item1", the eight cells under "center/bg" and the power
  tip "right/tip" ("Text0", "Text1") beside the hidden "right/btn".
- table rows: honour tasks (task type 9) of condition kinds 8, 22, 24, 35,
  38 and 41 for levels 1 and 2, free and priced welfare, bonuses of kinds
  10 and 11, stage names with their "[" part and the stages' positions, and
  the texts these windows read.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write

PANEL = [0.10, 0.12, 0.18, 0.96]
ROW = [0.16, 0.19, 0.28, 1]
GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.95]
SKY = [0.16, 0.26, 0.40, 1]
GREEN = [0.30, 0.70, 0.40, 1]
GREY = [0.75, 0.78, 0.85, 1]
RED = [0.9, 0.15, 0.15, 1]
CELL = [0.3, 0.32, 0.42, 1]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=RIBBON, font=20, extra=None, active=None):
    children = [label("Text", words, [size[0] - 8, size[1] - 6], None, font, GOLD)]
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], children=children + (extra or []),
                active=active)


def red_point(pos):
    return node("RedPoint", size=[14, 14], pos=pos, comps=[image(RED)], active=False)


def grid(size=56):
    return node("grid", size=[size, size], comps=[image(CELL)], active=False, children=[
        node("quality", size=[size, size], comps=[image([1, 1, 1, 0])]),
        node("Item", size=[size - 8, size - 8], comps=[image([1, 1, 1, 1])]),
        label("num", "", [size - 2, 18], [0, -size / 2 + 10], 13, [1, 1, 1, 1], 5),
    ])


def hrow(name, size, pos=None, spacing=6, children=None):
    return node(name, size=size, pos=pos, comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=children)


def task_row():
    return node("info", size=[700, 64], comps=[image(ROW)], active=False, children=[
        label("Text", "", [420, 56], [-130, 0], 17, [1, 1, 1, 1], 3),
        hrow("reward", [70, 60], [140, 0], children=[grid(52)]),
        button("Button", "前往", [100, 40], [280, 0], SKY, 18, active=False),
        button("Button (1)", "提交", [100, 40], [280, 0], RIBBON, 18, [red_point([44, 16])], active=False),
        node("Image", size=[80, 40], pos=[280, 0], comps=[image([1, 1, 1, 1])], active=False),
        label("Text (1)", "进行中", [100, 40], [280, 0], 17, GREY, active=False),
    ])


def honor():
    tasks = node("Tasks", size=[720, 330], pos=[0, 20], children=[
        node("Scroll", size=[720, 330], comps=[{"type": "RectMask2D"}], children=[dict(
            node("Content", size=[720, 10], pos=[0, 160], comps=[{"type": "VerticalLayoutGroup", "fields": {
                "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
                "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[task_row()]))]),
    ])
    tasks["children"][0]["children"][0]["rectTransform"]["pivot"] = [0.5, 1]
    welfare = node("Welfare", size=[1000, 90], pos=[0, -235], comps=[image([0.08, 0.09, 0.14, 1])], children=[
        label("Name", "", [200, 30], [-380, 0], 20, GOLD, 3),
        hrow("reward", [360, 64], [-80, 0], children=[grid()]),
        button("BT_Receive", "领取", [130, 44], [300, 0], GREEN, 20, active=False),
        button("BT_Buy", "购买", [130, 44], [300, 0], RIBBON, 18, [label("Cost", "", [130, 20], [0, -34], 15, GOLD),
                                                             red_point([60, 18])], active=False),
        label("Finished", "已领取", [130, 44], [300, 0], 20, GREY, active=False),
        label("Tip", "完成全部头衔任务可晋升", [260, 44], [330, 0], 16, GREY, active=False),
    ])
    promotion = node("Promotion", size=[1000, 60], pos=[0, -155], comps=[image([0.12, 0.2, 0.16, 1])], active=False,
                     children=[label("Text", "", [600, 40], [-150, 0], 20, [1, 1, 1, 1], 3),
                               button("BT_Promotion", "晋升", [130, 44], [380, 0], RIBBON, 20)])
    root = stretch("Root", children=[
        node("Panel", size=[1100, 640], comps=[image(PANEL)]),
        node("Head", size=[1100, 50], pos=[0, 295], comps=[image(RIBBON)], children=[
            label("Title", "头衔", [300, 40], None, 26, GOLD)]),
        button("BT_Close", "关闭", [90, 40], [500, 295], SKY, 20),
        node("Top", size=[1000, 60], pos=[0, 230], children=[
            label("CurrName", "", [300, 44], [-230, 0], 24, GOLD),
            node("Between", size=[60, 24], pos=[0, 0], comps=[image(GOLD)]),
            label("NextName", "", [300, 44], [230, 0], 24, GREY),
            button("BT_OverView", "总览", [100, 40], [430, 0], SKY, 18),
        ]),
        button("BT_Left", "<", [50, 90], [-520, 20], SKY, 30, [red_point([18, 38])]),
        button("BT_Right", ">", [50, 90], [520, 20], SKY, 30),
        tasks, promotion, welfare,
    ])
    return stretch("Honor", children=[stretch("bg", comps=[image([0, 0, 0, 0.7], raycast=True)]), root])


ATTRIBUTES = [("life", "生命"), ("Attack", "攻击"), ("Physicaldefense", "防御"), ("Specialattack", "特攻"),
              ("Specialdefense", "特防"), ("Injury", "伤害加成"), ("Injuryfree", "伤害减免"), ("Speedofattack", "攻速")]


def overview():
    stages = []
    for n in range(1, 11):
        highlight = node("Image", size=[170, 44], comps=[image([1, 0.85, 0.3, 0.35])], active=False)
        stages.append(button("honor_%d" % n, "第%d阶" % (11 - n), [170, 44], [0, 225 - (n - 1) * 50], SKY, 18,
                             [highlight]))
    attributes = []
    for i, (name, words) in enumerate(ATTRIBUTES):
        x, y = -150 + (i % 2) * 300, 80 - (i // 2) * 36
        attributes.append(label(name + "Title", words, [120, 30], [x - 60, y], 17, GREY, 3))
        attributes.append(label(name, "0", [120, 30], [x + 60, y], 17, GOLD, 3))
    right = node("Right", size=[660, 560], pos=[110, -20], children=[
        label("CurrHonor", "", [600, 40], [0, 200], 22, GOLD),
        node("Attributes", size=[600, 160], pos=[0, 80], children=attributes),
        label("StageText", "", [600, 40], [0, -90], 20, [1, 1, 1, 1]),
        hrow("reward", [500, 64], [0, -170], children=[grid()]),
    ])
    bg = node("bg", size=[940, 620], comps=[image(PANEL)], children=[
        button("BT_Close", "关闭", [90, 40], [410, 275], SKY, 20),
        node("Stages", size=[180, 520], pos=[-360, -20], children=stages),
        right,
    ])
    return stretch("Honor_Overview", children=[stretch("Root", children=[bg])])


CELLS = [("bg0", ["生命", "攻速", "伤害加成"]), ("bg1", ["攻击", "特攻", "伤害减免"]), ("bg2", ["防御", "特防"])]


def promotion():
    rows = []
    for r, (name, words) in enumerate(CELLS):
        items = []
        for i, w in enumerate(words):
            items.append(node("item%d" % i, size=[260, 36], pos=[-270 + i * 270, 0], children=[
                label("Title", w, [90, 30], [-85, 0], 17, GREY, 3),
                label("Text1", "", [90, 30], [0, 0], 17, GOLD, 3),
                label("Text2", "", [80, 30], [85, 0], 16, GREEN, 3),
            ]))
        rows.append(node(name, size=[820, 40], pos=[0, 50 - r * 50], children=[node("bg", size=[820, 40], children=items)]))
    bg = node("bg", size=[900, 520], comps=[image(PANEL, raycast=True)], children=[
        label("titie", "晋升成功", [400, 60], [0, 210], 34, GOLD),
        node("left", size=[700, 80], pos=[0, 120], children=[node("bg", size=[700, 80], children=[
            node("item0", size=[260, 50], children=[label("bg", "", [260, 50], None, 24, GREY)]),
            node("img", size=[60, 24], comps=[image(GOLD)]),
            node("item1", size=[260, 50], children=[label("bg", "", [260, 50], None, 24, GOLD)]),
        ])]),
        node("center", size=[820, 160], pos=[0, -20], children=[node("bg", size=[820, 160], children=rows)]),
        node("right", size=[700, 60], pos=[0, -190], children=[
            node("tip", size=[500, 50], children=[
                label("Title", "战力", [80, 40], [-180, 0], 20, GREY),
                label("Text0", "", [160, 40], [-60, 0], 22, [1, 1, 1, 1]),
                label("Text1", "", [160, 40], [100, 0], 22, GREEN)]),
            button("btn", "确定", [120, 44], [260, 0], SKY, 18, active=False),
        ]),
    ])
    return stretch("Honor_Promotion", children=[bg])


write("honor_ui", "Honor", honor())
write("honor_ui", "Honor_Overview", overview())
write("honor_ui", "Honor_Promotion", promotion())

JSON = os.path.join(ROOT, "json")


def load(table):
    with open(os.path.join(JSON, table + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(table, rows):
    with open(os.path.join(JSON, table + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def upsert(table, key, new):
    rows = load(table)
    ids = {r[key] for r in new}
    save(table, [r for r in rows if r[key] not in ids] + new)


# (task id, level, condition [kind, p1, p2, need], tip text id, tip words)
HONOUR_TASKS = [
    (97011, 1, [8, 1000, 0, 1], "-9701100", ("通关副本[0]", "通關副本[0]", "Clear [0]")),
    (97012, 1, [22, 0, 0, 3], "-9701200", ("登录游戏[0]天", "登錄遊戲[0]天", "Log in on [0] days")),
    (97013, 1, [24, 1, 2, 2], "-9701300", ("在[1]完成[2]副本[0]次", "在[1]完成[2]副本[0]次",
                                              "Clear [1] on [2] [0] times")),
    (97014, 1, [35, 96011, 0, 1], "-9701400", ("完成任务[0]", "完成任務[0]", "Finish [0]")),
    (97015, 1, [38, 3, 0, 2], "-9701500", ("拥有[1]品质宠物[0]只", "擁有[1]品質寵物[0]隻", "Own [0] pets of grade [1]")),
    (97016, 1, [41, 30, 0, 1], "-9701600", ("宠物达到[1]级[0]只", "寵物達到[1]級[0]隻", "Raise [0] pets to level [1]")),
    (97021, 2, [41, 40, 0, 1], "-9702100", ("宠物达到[1]级[0]只", "寵物達到[1]級[0]隻", "Raise [0] pets to level [1]")),
    (97022, 2, [22, 0, 0, 5], "-9702200", ("登录游戏[0]天", "登錄遊戲[0]天", "Log in on [0] days")),
]


def honour_task(tid):
    return {"id": tid, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "", "type": 9,
            "taskClass": 0, "taskClass1": 0, "activeConds": 0, "acceptType": 2, "acceptNpcId": 0, "activeTrigger": 0,
            "acceptConds": 0, "completeValue": [tid], "submitNpcId": 0, "task_reward": tid, "role_exp": 0,
            "pet_exp": 0, "receive_talk": 0, "refer_talk": 0, "achievement_point": 0, "automatic_submission": 2,
            "name": "-97%d0" % (tid - 97000), "difficulty": "-940720", "desc": "-97%d0" % (tid - 97000)}


upsert("task", "id", [honour_task(t) for t, _, _, _, _ in HONOUR_TASKS])
upsert("task_limit", "limit_id", [{"limit_id": t, "limit_tips": [tip], "limit_condit": [cond], "speak_in": [],
                                   "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0,
                                   "weather_Continued_time": 0, "weather_map_id": 0, "guide_speak": []}
                                  for t, _, cond, tip, _ in HONOUR_TASKS])
# Task rewards of three items (a row shows the first), and the welfare and
# stage rewards.
REWARDS = [{"reward_id": t, "reward_des": "", "reward_type": 2,
            "props_id": [[2, 10030001, 2], [2, 10030002, 1], [2, 10030001, 5]], "icon_url": ""}
           for t, _, _, _, _ in HONOUR_TASKS]
REWARDS += [{"reward_id": 97001, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030001, 3]], "icon_url": ""},
            {"reward_id": 97002, "reward_des": "", "reward_type": 2,
             "props_id": [[2, 10030001, 5], [2, 10030002, 2]], "icon_url": ""},
            {"reward_id": 97003, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030002, 3]], "icon_url": ""}]
upsert("game_reward", "reward_id", REWARDS)

BANDS = [(1, 3), (4, 8), (9, 13), (14, 18), (19, 23), (24, 28), (29, 33), (34, 38), (39, 43), (44, 48)]
STAGE_NAMES = ["见习", "青铜", "白银", "黄金", "铂金", "钻石", "星耀", "王者", "传说", "神话"]
STAGE_NAMES_ZHT = ["見習", "青銅", "白銀", "黃金", "鉑金", "鑽石", "星耀", "王者", "傳說", "神話"]
STAGE_NAMES_EN = ["Novice", "Bronze", "Silver", "Gold", "Platinum", "Diamond", "Star", "King", "Legend", "Myth"]
texts = []
levels = load("Trainer_level")
for row in levels:
    lid = row["id"]
    for stage, (first, last) in enumerate(BANDS, 1):
        if first <= lid <= last:
            row["type"], row["type2"] = stage, lid - first + 1
            if lid == last:
                # The stage's last level names the stage before its "[".
                row["full_name"] = "-97300%02d" % stage
                texts.append((row["full_name"], ("%s[%d阶]" % (STAGE_NAMES[stage - 1], lid - first + 1),
                                                 "%s[%d階]" % (STAGE_NAMES_ZHT[stage - 1], lid - first + 1),
                                                 "%s [%d]" % (STAGE_NAMES_EN[stage - 1], lid - first + 1))))
                row["Stage_reward"] = 97003
    if lid == 1:
        row.update(target=[t for t, lvl, _, _, _ in HONOUR_TASKS if lvl == 1], reward=97001, reward_cost=[0, 0],
                   add_prop=[[0, 1, 100], [0, 10, 2]])
    elif lid == 2:
        row.update(target=[t for t, lvl, _, _, _ in HONOUR_TASKS if lvl == 2], reward=97002, reward_cost=[2, 50],
                   add_prop=[[0, 2, 40], [0, 11, 3]])
save("Trainer_level", levels)

for t, _, _, tip, words in HONOUR_TASKS:
    texts.append((tip, words))
    texts.append(("-97%d0" % (t - 97000), tuple(w.replace("[0]", "").replace("[1]", "").replace("[2]", "")
                                                 for w in words)))
texts += [
    ("-100698", ("{0}. {1}", "{0}. {1}", "{0}. {1}")),
    ("-400567", ("福利", "福利", " welfare")),
    ("-100046", ("钻石", "鑽石", "Diamonds ")),
    ("-300436", ("请先完成当前头衔的任务", "請先完成當前頭銜的任務", "Finish this rank's tasks first")),
    ("-300437", ("只能在{0}晋升", "只能在{0}晉升", "Promote from {0}")),
    ("-400544", ("是否{0}{1}，需花费{2}？", "是否{0}{1}，需花費{2}？", "{0} {1} for {2}?")),
    ("-400566", ("{0}共{1}阶", "{0}共{1}階", "{0}: {1} ranks")),
    ("-400568", ("生命", "生命", "HP")),
    ("-400569", ("攻击", "攻擊", "Attack")),
    ("-400570", ("防御", "防禦", "Defence")),
    ("-400571", ("特攻", "特攻", "Sp. attack")),
    ("-400572", ("特防", "特防", "Sp. defence")),
    ("-400573", ("伤害加成", "傷害加成", "Damage bonus")),
    ("-400574", ("伤害减免", "傷害減免", "Damage reduction")),
    ("-400575", ("攻击速度", "攻擊速度", "Attack speed")),
]
add_texts(texts)


# --- The title page inside the player information window ---

def toggle_node(name, size, pos, color, children, active=None):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), {"type": "Toggle", "fields": {"isOn": False}}],
                children=children, active=active)


def vlist(name, size, pos=None, spacing=4, extra=None, control=False):
    n = node(name, size=size, pos=pos, comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childAlignment": 1, "childControlWidth": False, "childControlHeight": control,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}] + (extra or []))
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


PROPERTY_ROWS = ["生命值", "攻击", "物理防御", "特攻", "特防", "命中率", "闪避率", "暴击率", "抗暴击率", "伤害加成",
                 "伤害减免", "攻击速度"]


def title_page():
    def prop_button(pos):
        return button("Btn_Property", "属性总览", [120, 36], pos, SKY, 16)
    left = node("Left", size=[320, 540], pos=[-220, 0], comps=[image(ROW)], children=[
        # The body model's picture: the sample has no render target for it,
        # so the image shows the preview backdrop the other model previews
        # clear to.
        node("UIRoleModel", size=[300, 300], pos=[0, 60], children=[
            node("imgPos", size=[250, 250], children=[node("roleimg", size=[250, 250], comps=[
                {"type": "RawImage", "fields": {"raycastTarget": False, "color": [0.14, 0.2, 0.32, 1]}}])]),
            node("Camera", size=[10, 10]),
        ]),
        node("UserInfo", size=[300, 80], pos=[0, 225], children=[
            label("Name", "", [280, 30], [0, 20], 20, GOLD),
            node("Title", size=[160, 40], pos=[0, -18], comps=[image([1, 1, 1, 1])], active=False),
        ]),
        node("Locked", size=[300, 170], pos=[0, -180], active=False, children=[
            node("Access", size=[290, 60], pos=[0, 45], children=[label("Text", "", [290, 60], None, 15, GREY, 3)]),
            node("Property", size=[290, 40], pos=[0, -10], children=[label("Text", "", [290, 40], None, 15, GREEN, 3)]),
            prop_button([0, -60]),
        ]),
        node("Unlocked", size=[300, 170], pos=[0, -180], active=False, children=[
            node("Property", size=[290, 40], pos=[0, 45], children=[label("Text", "", [290, 40], None, 15, GREEN, 3)]),
            button("Btn_Equip", "佩戴", [110, 40], [-65, -15], RIBBON, 18),
            button("Btn_Take", "卸下", [110, 40], [-65, -15], SKY, 18, active=False),
            prop_button([65, -15]),
        ]),
        node("Nonselected", size=[300, 170], pos=[0, -180], children=[
            button("Btn_ChangeTitle", "更换称号", [120, 40], [-65, 0], RIBBON, 18),
            prop_button([65, 0]),
        ]),
    ])
    right = node("Right", size=[420, 540], pos=[170, 0], comps=[image(ROW)], children=[
        node("ViewPort", size=[420, 540], comps=[{"type": "RectMask2D"}], children=[
            vlist("Content", [400, 10], [0, 265], 4, [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}},
                                                     {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
                  True)]),
    ])
    rows = [node("Row%d" % i, size=[300, 28], children=[
        label("Name", words, [150, 26], [-70, 0], 15, GREY, 3), label("ProValue", "0", [120, 26], [80, 0], 15, GOLD, 5)])
        for i, words in enumerate(PROPERTY_ROWS)]
    view = node("ViewProperty", size=[780, 560], active=False, children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("Panel", size=[340, 420], comps=[image(PANEL)], children=[vlist("Content", [320, 10], [0, 195], 4)]),
    ])
    view["children"][1]["children"][0]["children"] = rows
    take_off = node("0", size=[180, 44], comps=[image(SKY, raycast=True)], children=[
        label("Text", "不佩戴", [170, 40], None, 17, GREY), node("Using", size=[20, 20], pos=[75, 0], comps=[image(GREEN)],
                                                                active=False)])
    quick = node("QuickSelect", size=[780, 560], active=False, children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.3], raycast=True)]),
        node("Scroll", size=[200, 300], pos=[-220, -60], comps=[image(PANEL)], children=[
            node("ViewPort", size=[200, 300], comps=[{"type": "RectMask2D"}], children=[
                vlist("Content", [190, 10], [0, 145], 4, None)])]),
    ])
    quick["children"][1]["children"][0]["children"][0]["children"] = [take_off]
    title_cell = toggle_node("Title", [380, 48], None, [0.22, 0.25, 0.34, 1], [
        node("TitleImage", size=[140, 40], pos=[-100, 0], comps=[image([1, 1, 1, 1])]),
        label("Name", "", [150, 30], [60, 0], 16, GOLD, 3),
        node("Using", size=[60, 26], pos=[150, 0], comps=[image(GREEN)], active=False,
             children=[label("Text", "使用中", [58, 24], None, 13, [1, 1, 1, 1])]),
        node("Lock", size=[26, 26], pos=[165, 0], comps=[image(GREY)], active=False),
    ], active=False)
    title_cell["components"].append({"type": "LayoutElement", "fields": {"preferredHeight": 48}})
    header = toggle_node("TapControl", [400, 44], None, SKY, [
        label("Text", "", [300, 40], [-30, 0], 18, GOLD, 3),
        node("arrow", size=[20, 20], pos=[180, 0], comps=[image(GOLD)])])
    header["components"].append({"type": "LayoutElement", "fields": {"preferredHeight": 44}})
    # Each level lays its children out by their preferred heights, so a type
    # grows when its titles show and the next type moves down.
    type_cell = node("TitleType", size=[400, 50], active=False, comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": True,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[
        header,
        vlist("TitleContent", [400, 10], None, 4, [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}], True),
    ])
    quick_cell = node("QuickTitle", size=[180, 44], comps=[image(ROW, raycast=True)], active=False, children=[
        node("TitleImage", size=[140, 40], comps=[image([1, 1, 1, 1])]),
        node("Using", size=[20, 20], pos=[75, 0], comps=[image(GREEN)], active=False)])
    return [node("Bg", size=[780, 560], children=[left, right, view, quick]),
            node("Templates", size=[10, 10], active=False, children=[title_cell, type_cell, quick_cell])]


USERINFO = os.path.join(ROOT, "userinfo_ui", "templates", "UserInfo.json")
with open(USERINFO, encoding="utf-8") as f:
    userinfo = json.load(f)


def find(n, name):
    if n.get("name") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


find(userinfo, "ChenghaoPanel")["children"] = title_page()
with open(USERINFO, "w") as out:
    json.dump(userinfo, out, ensure_ascii=False, indent=1)

# Title types with and without titles; titles with two bonus kinds and of
# types 13 to 15; an achievement title.
upsert("TitleType", "Type_id", [{"Type_id": 1, "Type_name": "-9740001"}, {"Type_id": 2, "Type_name": "-9740002"},
                                {"Type_id": 3, "Type_name": "-9740003"}])
TITLES = [
    (101, 1, 96011, [[0, 1, 100], [1, 10, 250]], ("初出茅庐", "初出茅廬", "First Steps")),
    (102, 1, 0, [[0, 2, 30]], ("热心助人", "熱心助人", "Helping Hand")),
    (103, 1, 96012, [[0, 13, 5], [0, 15, 2]], ("渐入佳境", "漸入佳境", "Finding Form")),
    (201, 2, 0, [[1, 11, 150]], ("百战之师", "百戰之師", "Veteran")),
]
upsert("Title", "Title_id", [{"Title_id": t, "Title_name": "-97410%d" % t, "Title_type": kind, "achievement_id": ach,
                              "Title_Icon_ID": "title_%d" % t, "Title_IconShow_ID": "title_%d" % t,
                              "Title_Des": "-97420%d" % t, "add_prop": props} for t, kind, ach, props, _ in TITLES])
title_texts = [("-9740001", ("成就称号", "成就稱號", "Achievements")), ("-9740002", ("战斗称号", "戰鬥稱號", "Battles")),
               ("-9740003", ("活动称号", "活動稱號", "Events")),
               ("-1005012", ("{0}+{1}", "{0}+{1}", "{0} +{1}")), ("-1005013", ("{0}+{1}%", "{0}+{1}%", "{0} +{1}%"))]
for t, _, _, _, names in TITLES:
    title_texts.append(("-97410%d" % t, names))
    title_texts.append(("-97420%d" % t, ("参与活动获得", "參與活動獲得", "Earned in events")))
add_texts(title_texts)

# The honour rank opens at the sandbox role's level, so the HUD shows its
# title button on the road.
unlocks = load("Unlock_Preview")
for row in unlocks:
    if row["type"] == 12:
        row["unlock_limt"] = 2
save("Unlock_Preview", unlocks)
