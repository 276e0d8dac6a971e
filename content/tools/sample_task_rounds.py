#!/usr/bin/env python3
"""Writes the sample content of the repeatable tasks' windows:

- in "task_ui": "SecurityTask" (the security task window: the task panel
  "bg/right/bg" with its buttons, medal corner and finished view, and the
  left panel "bgleft/left/bg" with the pool and the medal buttons),
  "Taskexchange" (the pool exchange with its slider) and "task_choose_pet"
  (the reward choice: a scroll flow of cells with a pet preview or an item
  icon);
- "CampTask" in "camp_ui" (the camp experience task window) and
  "Guild_Task" in "guild_ui" (the family task window);
- the texts these windows show;
- table rows: three security rounds with easy and hard rewards, the medal
  kinds with their multiples, the instant-finish item and its cost in the
  default constant row, the pool rewards, a camp experience row with its
  costs, family level bands with a reward per round, the rewards (one
  nesting another with a duplicate item), the sample security, camp and
  family tasks, the pass item and the warden (the NPC offering the security
function).

Run it again after an edit: templates are rewritten, rows are appended only
when their id is missing, and the constant row's security entries are set.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, corner_count, image, node, stretch, text, write, write_rows
from sample_road_art import draw, lettering, polygon, rect, vertical

GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.92]
PANEL = [0.10, 0.12, 0.18, 0.92]
DARK = [0.05, 0.06, 0.10, 0.95]
BRONZE = [0.72, 0.45, 0.20, 1]
SILVER = [0.75, 0.78, 0.82, 1]
GOLDEN = [0.95, 0.76, 0.15, 1]
GREEN = [0.15, 0.55, 0.30, 0.95]
INK = [0.16, 0.10, 0.05, 1]
SLIDER = {"type": "Slider"}
# A row of reward cells side by side, centred (the hidden template takes no
# place).
ROW = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "childAlignment": 4, "childControlWidth": False,
                                                    "childControlHeight": False, "childForceExpandWidth": False,
                                                    "childForceExpandHeight": False}}


def button(name, words, size=(160, 52), pos=None, color=RIBBON, active=None, words_color=GOLD):
    return node(name, size=list(size), pos=pos, active=active, comps=[image(color, raycast=True), BUTTON],
                children=[node("Text", size=[size[0] - 10, size[1] - 6], comps=[text(words, 22, words_color)])])


def label(name, words="", size=(300, 36), pos=None, font=22, color=(1, 1, 1, 1), active=None, align=4):
    return node(name, size=list(size), pos=pos, active=active, comps=[text(words, font, color, align)])


def reward_cell(name="grid", count="Num", pos=None, active=None):
    """A reward cell as the reward-cell component reads it."""
    return node(name, size=[90, 90], pos=pos, active=active, comps=[image(DARK)], children=[
        node("Broder", size=[86, 86], comps=[image([1, 1, 1, 0.9])]),
        node("Icon", size=[72, 72], comps=[image([1, 1, 1, 1])]),
        corner_count(count, 90, 18, GOLD),
    ])


def cost_cell(name, pos=None, active=None):
    return node(name, size=[160, 40], pos=pos, active=active, comps=[image(DARK, raycast=True)], children=[
        node("Image", size=[36, 36], pos=[-56, 0], comps=[image([1, 1, 1, 1])]),
        label("Text", size=(110, 36), pos=[20, 0], font=20),
    ])


def diamonds(pos=None):
    """The cost cell under a camp button: "Diamonds" (the icon) with "Text"."""
    return node("Diamonds", size=[36, 36], pos=pos, comps=[image([1, 1, 1, 1], raycast=True)], children=[
        label("Text", size=(120, 36), pos=[80, 0], font=20, align=3),
    ])


def medal(name, color, pos=None):
    return node(name, size=[56, 56], pos=pos, comps=[image(color)])


# --- "SecurityTask" ---

def rewards_row():
    return node("rewards", size=[480, 100], pos=[0, -60], comps=[ROW], children=[reward_cell(active=False)])


security_right = node("right", size=[760, 520], children=[node("bg", size=[760, 520], children=[
    node("bg", size=[520, 400], pos=[-100, 10], comps=[image(DARK)], children=[
        node("Conduct", size=[500, 380], children=[
            label("Text", size=(480, 44), pos=[0, 150], font=28, color=GOLD),
            node("TaskDesc", size=[480, 120], pos=[0, 60], children=[label("Text", size=(470, 110), font=20)]),
            label("rewardTitle", "任务奖励", size=(200, 30), pos=[-140, -10], font=20, color=GOLD),
            rewards_row(),
        ]),
        label("Text (4)", size=(480, 80), font=26, color=GOLD, active=False),
    ]),
    node("madel", size=[200, 200], pos=[260, 110], comps=[image(PANEL)], children=[
        medal("Image", BRONZE, pos=[0, 30]), medal("Image (1)", SILVER, pos=[0, 30]),
        medal("Image (2)", GOLDEN, pos=[0, 30]),
        label("tip", size=(190, 30), pos=[-20, -40], font=20, color=GOLD),
        label("Text", size=(60, 30), pos=[70, -40], font=20),
        label("medalTip", "暂无勋章", size=(190, 30), pos=[0, -75], font=18, active=False),
    ]),
    node("Btns", size=[200, 300], pos=[260, -120], children=[
        button("GotoBtn", "前往", pos=[0, 40]),
        button("ReceiveBtn", "提交", pos=[0, 40], active=False),
        button("QuickFinishBtn", "立即完成", pos=[0, -30]),
        cost_cell("Button", pos=[0, -85]),
        button("finishBtn", "完成", pos=[0, 40], active=False),
    ]),
])])

security_left = node("left", size=[400, 520], children=[node("bg", size=[400, 520], comps=[image(PANEL)], children=[
    node("top", size=[380, 240], pos=[0, 130], children=[
        label("AccumulativeNum", size=(360, 36), pos=[0, 90], font=22, color=GOLD),
        node("info", size=[360, 180], pos=[0, -20], children=[
            node("bronze_Jackpot", size=[80, 60], pos=[-130, 30], comps=[image(BRONZE)]),
            node("silver_Jackpot", size=[80, 60], pos=[-130, 30], comps=[image(SILVER)]),
            node("Gold_Jackpot", size=[80, 60], pos=[-130, 30], comps=[image(GOLDEN)]),
            label("noTip", "奖池暂无奖励", size=(240, 40), pos=[40, 0], font=20),
            node("rewards", size=[240, 110], pos=[50, 0], children=[
                reward_cell("grid", "num", pos=[-55, 0]), reward_cell("grid (1)", "num", pos=[55, 0]),
            ]),
        ]),
    ]),
    node("mid", size=[380, 80], pos=[0, -40], children=[node("list", size=[360, 70], children=[
        # The tiers' names in dark ink: gold letters would vanish on the
        # silver and gold faces.
        button("1", "铜", size=(100, 56), pos=[-120, 0], color=BRONZE, words_color=INK),
        button("2", "银", size=(100, 56), pos=[0, 0], color=SILVER, words_color=INK),
        button("3", "金", size=(100, 56), pos=[120, 0], color=GOLDEN, words_color=INK),
    ])]),
    node("down", size=[380, 160], pos=[0, -170], children=[
        node("NeedMedalNum", size=[360, 36], pos=[0, 55], comps=[text("", 20)], children=[
            node("Image", size=[40, 30], pos=[160, 0], comps=[image(BRONZE)]),
            node("Image (1)", size=[40, 30], pos=[160, 0], comps=[image(SILVER)]),
            node("Image (2)", size=[40, 30], pos=[160, 0], comps=[image(GOLDEN)]),
        ]),
        button("exchangeBtn", "兑换", pos=[-90, -5]),
        button("buyMedalBtn", "购买勋章", pos=[-90, -5], active=False),
        button("directBuy", "", pos=[-90, -5], color=GREEN),
        button("ExplainBtn", "勋章说明", pos=[90, -5]),
    ]),
])])

write("task_ui", "SecurityTask", stretch("SecurityTask", children=[
    node("bgleft", size=[400, 520], pos=[-410, 0], children=[security_left]),
    node("bg", size=[760, 520], pos=[190, 0], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[760, 60], pos=[0, 230], children=[
            label("title", "治安任务", size=(300, 50), font=30, color=GOLD),
            button("exitBtn", "关闭", size=(100, 48), pos=[320, 0]),
            button("Rule", "规则", size=(100, 48), pos=[-320, 0]),
        ]),
        security_right,
    ]),
]))

# --- "Taskexchange" ---

write("task_ui", "Taskexchange", stretch("Taskexchange", comps=[image([0, 0, 0, 0.01])], children=[
    stretch("bgBtn", comps=[image([0, 0, 0, 0.4], raycast=True)]),
    node("bg", size=[620, 420], comps=[image(PANEL, raycast=True)], children=[
        label("title", "奖池兑换", size=(300, 50), pos=[0, 170], font=30, color=GOLD),
        node("mid", size=[600, 320], pos=[0, -20], children=[
            node("iconArr", size=[80, 80], pos=[0, 100], children=[
                medal("Image", BRONZE), medal("Image (1)", SILVER), medal("Image (2)", GOLDEN)]),
            reward_cell("grid", "num", pos=[-80, 10]), reward_cell("grid (1)", "num", pos=[80, 10]),
            node("ToolCountSlider", size=[500, 60], pos=[0, -70], children=[
                node("Slider", size=[360, 24], comps=[image(DARK, raycast=True), SLIDER], children=[
                    node("Fill Area", size=[360, 24], children=[node("Fill", size=[360, 24], comps=[image(GOLD)])]),
                    node("Handle Slide Area", size=[340, 24], children=[
                        node("Handle", size=[30, 36], comps=[image([1, 1, 1, 1], raycast=True)])]),
                ]),
                label("Count", size=(60, 36), pos=[-220, 0], font=22, color=GOLD),
                label("Text", size=(60, 36), pos=[220, 0], font=22),
            ]),
            button("Button", "兑换", pos=[0, -130]),
        ]),
    ]),
]))

# --- "task_choose_pet" ---


def choice_cell():
    return node("item", size=[220, 300], active=False, comps=[image(PANEL, raycast=True),
                                                             {"type": "UIControlScrollFlowItem"}], children=[
        node("pet_bg", size=[200, 240], pos=[0, 20], children=[
            node("pet_role", size=[200, 200], comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}],
                 children=[node("Camera", comps=[{"type": "Camera"}])]),
            node("icon", size=[48, 48], pos=[-70, 90], comps=[image([1, 1, 1, 1])]),
        ]),
        node("item_bg", size=[200, 240], pos=[0, 20], children=[
            node("icon", size=[110, 110], comps=[image([1, 1, 1, 1])]),
        ]),
        label("name", size=(200, 40), pos=[0, -120], font=22, color=GOLD),
    ])


write("task_ui", "task_choose_pet", stretch("task_choose_pet", children=[
    node("bg", size=[900, 480], comps=[image(PANEL, raycast=True)], children=[
        label("title", "选择你的奖励", size=(400, 50), pos=[0, 200], font=30, color=GOLD),
        node("scroll", size=[860, 340], pos=[0, 0], comps=[image([0, 0, 0, 0.01], raycast=True), {
            "type": "UIControlScrollFlow", "fields": {
                "Rect": {"$ref": "bg/scroll/list", "component": "RectTransform"}, "Width": 640, "MaxScale": 1,
                "StartValue": 0, "AddValue": 0.5, "VMin": 0, "_anim_speed": 2}}], children=[
            node("list", size=[860, 340], children=[choice_cell()]),
        ]),
        button("btn_ok", "确定", pos=[0, -200]),
    ]),
]))

# --- "CampTask" and "Guild_Task": the shared task content ---


def task_content(with_refresh):
    children = [
        node("tasktitle", size=[500, 50], pos=[0, 130], children=[
            label("Text", size=(300, 44), pos=[-80, 0], font=28, color=GOLD),
            node("starLv", size=[160, 40], pos=[170, 0], children=[
                node("Image", size=[30, 30], comps=[image(GOLDEN)], active=False)]),
        ]),
        node("taskDesc", size=[500, 160], pos=[0, 20], children=[
            label("desc", size=(480, 34), font=20, active=False, align=3),
        ] + ([label("rewardDesc", size=(480, 34), pos=[0, -120], font=20, color=GOLD, align=3)] if with_refresh else [])),
    ]
    if with_refresh:
        children.append(node("Refresh", size=[480, 50], pos=[0, -100], children=[
            node("RefItme", size=[160, 40], pos=[-140, 0], children=[diamonds(pos=[-60, 0])]),
            button("RefTask", "刷新", size=(120, 44), pos=[120, 0]),
        ]))
    return node("Taskcontent", size=[520, 330], pos=[0, 60], comps=[image(DARK)], children=children)


def cell_rewards(y):
    return node("rewards", size=[520, 110], pos=[0, y], children=[
        node("cells", size=[500, 100], comps=[ROW], children=[reward_cell(active=False)])])


camp_mid = node("mid", size=[700, 500], pos=[0, -20], children=[
    task_content(True),
    cell_rewards(-170),
    node("line", size=[600, 4], pos=[0, -110], comps=[image(GOLD)]),
    label("NotaskTip", size=(500, 60), font=26, color=GOLD, active=False),
    button("ReceiveTask", "前往", pos=[260, -220]),
    button("ReceiveAward", "领取奖励", pos=[260, -220], active=False),
    node("ImCompletion", size=[160, 52], pos=[60, -220], active=False,
         comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Text", size=[150, 46], comps=[text("立即完成", 22, GOLD)]),
        diamonds(pos=[-60, -46]),
    ]),
    node("doubleReward", size=[160, 52], pos=[-140, -220], active=False,
         comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Text", size=[150, 46], comps=[text("双倍领取", 22, GOLD)]),
        diamonds(pos=[-60, -46]),
    ]),
])

write("camp_ui", "CampTask", stretch("CampTask", children=[
    node("bg", size=[760, 600], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[760, 60], pos=[0, 270], children=[node("title", size=[760, 60], children=[
            label("Text", "阵营试炼", size=(300, 50), font=30, color=GOLD),
            button("exit", "关闭", size=(100, 48), pos=[320, 0]),
            button("Rule", "规则", size=(100, 48), pos=[-320, 0]),
        ])]),
        camp_mid,
    ]),
]))

guild_mid = node("mid", size=[700, 500], pos=[0, -20], children=[
    task_content(False),
    cell_rewards(-170),
    node("line", size=[600, 4], pos=[0, -110], comps=[image(GOLD)]),
    label("NotaskTip", size=(500, 60), font=26, color=GOLD, active=False),
    button("ReceiveTask", "提交", pos=[260, -220]),
    button("goto", "前往", pos=[260, -220]),
    node("finish", size=[160, 52], pos=[60, -220], comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Text", size=[150, 46], comps=[text("立即完成", 22, GOLD)]),
        cost_cell("Button", pos=[0, -46]),
    ]),
])

write("guild_ui", "Guild_Task", stretch("Guild_Task", children=[
    node("bg", size=[760, 600], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[760, 60], pos=[0, 270], children=[node("title", size=[760, 60], children=[
            label("Text", "家族任务", size=(300, 50), font=30, color=GOLD),
            button("exit", "关闭", size=(100, 48), pos=[320, 0]),
        ])]),
        guild_mid,
    ]),
]))


# --- The pass item's icon ---

def pass_icon():
    # The security order "治安令": a blue shield in a gold rim over a rolled
    # order, the character 令 on the shield; sample_welfare.py copies it as
    # the item's picture by id.
    shield = [(14, 8), (32, 3), (50, 8), (50, 30), (32, 58), (14, 30)]
    inner = [(18, 11), (32, 7), (46, 11), (46, 29), (32, 53), (18, 29)]
    draw("prop_icon", "icon_security_pass", 64, 64, [
        (rect(4, 36, 60, 50, 6), (225, 200, 150, 255)),
        (rect(4, 36, 10, 50, 3), (180, 150, 100, 255)), (rect(54, 36, 60, 50, 3), (180, 150, 100, 255)),
        (polygon(shield), (200, 150, 40, 255)),
        (polygon(inner), vertical((80, 140, 230, 255), (30, 70, 170, 255), 56)),
        lettering("令", 64, 56, 24, (255, 240, 190, 255), -2),
    ])


pass_icon()

# --- Texts ---

add_texts([
    ("-9199011", ("为家族采集草药 [0]/3", "為家族採集草藥 [0]/3", "Gather herbs for the family [0]/3")),
    ("-100723", ("今日治安任务已全部完成", "今日治安任務已全部完成", "All security rounds are done today")),
    ("-100216", ("铜勋章", "銅勳章", "Bronze medal")),
    ("-100219", ("银勋章", "銀勳章", "Silver medal")),
    ("-100221", ("金勋章", "金勳章", "Gold medal")),
    ("-100718", ("暂无勋章", "暫無勳章", "No medal")),
    ("-100238", ("需要铜勋章", "需要銅勳章", "Needs a bronze medal")),
    ("-100720", ("需要银勋章", "需要銀勳章", "Needs a silver medal")),
    ("-100721", ("需要金勋章", "需要金勳章", "Needs a gold medal")),
    ("-100719", ("奖池累计：{0}", "獎池累計：{0}", "Pool: {0}")),
    ("-300148", ("购买", "購買", " to buy")),
    ("-1004315", ("完成治安任务可获得勋章，勋章可兑换奖池中的奖励。", "完成治安任務可獲得勳章，勳章可兌換獎池中的獎勵。",
                  "Security rounds give medals; a medal exchanges pool units for rewards.")),
    ("-300505", ("请选择兑换数量", "請選擇兌換數量", "Choose how many to exchange")),
    ("-300023", ("前往", "前往", "Go")),
    ("-300024", ("今日试炼任务已全部完成", "今日試煉任務已全部完成", "Today's camp tasks are all done")),
    ("-300025", ("第{0}个任务  奖励×{1}", "第{0}個任務  獎勵×{1}", "Task {0}  reward ×{1}")),
    ("-400433", ("当前任务难度较高，确定要刷新吗？", "當前任務難度較高，確定要刷新嗎？",
                 "This task is hard to come by. Refresh it anyway?")),
    ("-300028", ("货币不足", "貨幣不足", "Not enough currency")),
    ("-1004316", ("每天可完成一定次数的阵营试炼任务。", "每天可完成一定次數的陣營試煉任務。",
                  "A camp member runs a number of camp tasks a day.")),
    ("-9197001", ("治安官", "治安官", "Warden")),
    ("-9197002", ("治安", "治安", "Security")),
    # The task difficulties' names.
    ("-940720", ("简单", "簡單", "Easy")),
    ("-940721", ("一般", "一般", "Normal")),
    ("-940722", ("困难", "困難", "Hard")),
    ("-940723", ("危险", "危險", "Dangerous")),
    ("-100231", ("今日家族任务已全部完成", "今日家族任務已全部完成", "Today's family tasks are all done")),
])

# --- Table rows ---

JSON = os.path.join(ROOT, "json")


def append_rows(asset, key, rows):
    """Puts the rows into the table `asset`: rows of their ids are replaced."""
    write_rows(asset + ".json", key, rows)


PASS = 10070001        # the instant-finish item of the security and family tasks
POOL_EASY = 10020001   # the pool's easy reward (per unit)
POOL_HARD = 10030002   # the pool's hard reward (per unit)

append_rows("game_prop", "prop_id", [
    {"prop_id": PASS, "prop_icon": "icon_security_pass", "prop_model": "", "prop_quality": 3, "precious": 0,
     "prop_type": 2, "prop_type2": 0, "interface_jump": [], "prop_use": [], "use_limit": 0, "Acquisition_mode": "",
     "sell": [], "fragment_reward": [], "prop_price": [], "prop_name": "治安令", "prop_explain": "立即完成一次治安或家族任务"},
])

append_rows("game_reward", "reward_id", [
    {"reward_id": 9701, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030001, 2], [1, 100, 120]], "icon_url": ""},
    {"reward_id": 9702, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030002, 1], [1, 100, 240]], "icon_url": ""},
    {"reward_id": 9711, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030001, 3]], "icon_url": ""},
    {"reward_id": 9712, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030002, 2]], "icon_url": ""},
    {"reward_id": 9721, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030003, 1]], "icon_url": ""},
    {"reward_id": 9722, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030003, 2]], "icon_url": ""},
    # The camp and family rewards.
    {"reward_id": 9801, "reward_des": "", "reward_type": 2, "props_id": [[2, 10020001, 2], [1, 100, 300]], "icon_url": ""},
    {"reward_id": 9901, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030001, 1]], "icon_url": ""},
    {"reward_id": 9902, "reward_des": "", "reward_type": 2, "props_id": [[2, 10030002, 1]], "icon_url": ""},
    # The reward choice: two pets and a chest, the nested row offering a
    # chest again (kept once) and a ball.
    {"reward_id": 9950, "reward_des": "", "reward_type": 2,
     "props_id": [[4, 13080001, 1], [4, 13080021, 1], [2, 10040001, 1], [3, 9951, 1]], "icon_url": ""},
    {"reward_id": 9951, "reward_des": "", "reward_type": 2, "props_id": [[2, 10040001, 1], [2, 10030002, 1]],
     "icon_url": ""},
])

append_rows("tasksecurity", "id", [
    {"id": 1, "exp": 100, "doubleAwardNeed": [2, 20], "tripleAwardNeed": [2, 40], "fourTimesAwardNeed": [2, 60],
     "awardId": 9701, "hardawardId": 9702},
    {"id": 2, "exp": 120, "doubleAwardNeed": [2, 20], "tripleAwardNeed": [2, 40], "fourTimesAwardNeed": [2, 60],
     "awardId": 9711, "hardawardId": 9712},
    {"id": 3, "exp": 140, "doubleAwardNeed": [2, 20], "tripleAwardNeed": [2, 40], "fourTimesAwardNeed": [2, 60],
     "awardId": 9721, "hardawardId": 9722},
])

append_rows("tasksecurity_Vip", "id", [
    {"id": 1, "name": "铜勋章", "Multiple": 1, "Des": "", "Number": 1, "Price": 60},
    {"id": 2, "name": "银勋章", "Multiple": 3, "Des": "", "Number": 1, "Price": 180},
    {"id": 3, "name": "金勋章", "Multiple": 3, "Des": "", "Number": 1, "Price": 300},
])

append_rows("Camp_ExpTask", "id", [
    {"id": 1, "Tasks": [9801], "task_number": 10, "task_Multiple": [[1, 1.5]], "Refresh_consume": [1, 1, 500],
     "quick_consume": [1, 2, 20], "double_consume": [2, PASS, 1]},
])

append_rows("familytask_ID", "id", [
    {"id": 1, "taskpool_iD": [9901], "Lvl_paragraph": [1, 29], "reward": [9901, 9901, 9902, 9902, 9902]},
    {"id": 2, "taskpool_iD": [9901], "Lvl_paragraph": [30, 59], "reward": [9902, 9902, 9902, 9902, 9902]},
])


def task_row(tid, kind, name, desc, reward, difficulty="-940720", npc=0, goals=()):
    return {"id": tid, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "",
            "type": kind, "taskClass": 0, "taskClass1": 0, "activeConds": 0, "acceptType": 2, "acceptNpcId": npc,
            "activeTrigger": 0, "acceptConds": 0, "completeValue": list(goals), "submitNpcId": npc,
            "task_reward": reward,
            "role_exp": 0, "pet_exp": 0, "receive_talk": 0, "refer_talk": 0, "achievement_point": 0,
            "automatic_submission": 0, "name": name, "difficulty": difficulty, "desc": desc}


append_rows("task", "id", [
    task_row(9701, 7, "巡查城镇", "在城里巡查一圈，留意可疑的人。", 9701),
    task_row(9801, 12, "阵营试炼", "击败城外的野生宠物。", 9801, difficulty="-940722"),
    task_row(9901, 13, "家族采集", "为家族收集草药。", 9901, goals=[9911]),
])

# The family gathering's goal, which its window lists: three herbs.
append_rows("task_limit", "limit_id", [
    {"limit_id": 9911, "limit_tips": ["-9199011"], "limit_condit": [[9, 6103, 3]], "speak_in": [],
     "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0, "weather_Continued_time": 0,
     "weather_map_id": 0, "guide_speak": []},
])


append_rows("npc", "tesk_id", [
    {"tesk_id": 2160, "npc_name": "-9197001", "Title": "", "npc_speak": [], "Title_colour": 1, "npc_body": 100000,
     "npc_type": 2, "npc_condition": [], "shop_type": [3], "npc_map": 1, "npc_city": 11,
     "npc_position": [7.0, 0.0, 5.0], "npc_rotation": [0.0, 0.0, 0.0], "npc_scale": [1.0, 1.0, 1.0], "height": 2.0,
     "radius": 0.5, "unit_MoveType": 0, "unit_MoveType1": [], "unit_speed": 0, "unit_warning": 5.0,
     "position_camera": [1.5, 3.0], "npc_talk": 0, "npc_talk_Sound": []},
])

# The security function opens at level 1 (the NPC menu's entry asks).
append_rows("Unlock_Preview", "type", [
    {"unlock_limt": 1, "id": 97, "type": 1, "name": "-9197002", "mode": 0, "Icon_id": "", "Model_id": "",
     "Model_Size": 1.0, "function_Des": "-9197002", "unlock_Des": "-9197002"},
])

# The default constant row's security entries: [?, item, count] of the
# instant finish, and [item, count per unit] of the pool's two rewards.
path = os.path.join(JSON, "game_constant.json")
with open(path, encoding="utf-8") as f:
    body = f.read()
constants = json.loads(body)
wanted = {"Police_quick": [1, PASS, 2], "tasksecurity_reward_easy": [POOL_EASY, 2],
          "tasksecurity_reward_hard": [POOL_HARD, 1]}
if any(constants[0].get(k) != v for k, v in wanted.items()):
    constants[0].update(wanted)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in constants) + "\n]\n")
