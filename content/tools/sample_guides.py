#!/usr/bin/env python3
"""Writes the tutorial guides' sample content:

- the template "Guide" in content/bundles/commonui/templates/: "offset" with
  "forceGuide" (the backdrop "bg" that counts taps, the circular hole
  "corePart" and the rectangular hole "rectangle", each with its dark
  cover "Image" drawn everywhere but inside the hole, and the forced hand
  "FX_ui_shou_tx01"), the free-step hand "optionalGuide" (its ring
  "handmask" and hand "FX_ui_shou_tx01"), the talk bubble "talk" with
  "Textbox/Text", the cover "mask" and the hidden "Skip";
- the pictures "guide_hand" (a pointing hand) and "guide_ring" (its ring);
- the rows of the guide table (asset "Guide") the client's guides read: one
  per condition kind (ids 2001..2019, no guide class: tested, never shown),
  the task guides 1, 38..49, the battle skill guides 3 and 35, the task
  change guide 21;
- the story tasks 10000..10007, 10017, 10019 and 10020 the task guides lead
  through, in the task table;
- the story battles' two commented monsters, Tavok and Tolvik (monster
  rows 50301 and 50302), each with the skill whose hits the battle skill
  guides comment ("tavok_50301", "tolvik_50301", skill rows);
- the texts of the guides' text ids, and seven voice events in the sample
  bank "juese".
Rows, texts and events already present are kept as they are."""
import json, math, os

from plug_nodes import ROOT, add_texts, image, node, stretch, text, write, write_png

PANEL = [0.08, 0.10, 0.16, 0.94]
GOLD = [0.98, 0.82, 0.35, 1]
CLEAR = [0, 0, 0, 0]
# The guide ring's size: it encircles a small button, and a large one's label.
RING = 80


def hole(name, shape, size):
    cover = {"type": "HoleImage", "fields": {"color": [0, 0, 0, 219 / 255], "raycastTarget": False, "shape": shape}}
    return node(name, size=size, comps=[image(CLEAR, raycast=True)], children=[
        node("Image", size=[6000, 6000], comps=[cover]),
    ])


def on_top(n):
    # A copy put on a control sits on the control's centre, outside the
    # control's own layout, and draws above the window it points into (rows
    # drawn after the pointed one do not cover it, a list's edge does not
    # cut it).
    n.setdefault("components", []).append({"type": "LayoutElement", "fields": {"ignoreLayout": True}})
    n["components"].append({"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 1}})
    return n


def hand(name, active=None):
    return node(name, size=[72, 72], comps=[image(sprite="guide_hand")], active=active)


def talk_box():
    # The talk is the point a guide puts it at; its box fits its one line
    # and ends at that point, vertically centred on it, so that it stands
    # beside the controls a guide points at instead of over the window's
    # text. The tips' framed box sets a guide's line apart from the
    # window's own panels.
    frame = image([1, 1, 1, 1], sprite="tip_bg")
    frame["fields"]["type"] = 1
    box = node("Textbox", size=[232, 48], comps=[
        frame,
        {"type": "HorizontalLayoutGroup", "fields": {"padding": [20, 20, 10, 10], "childAlignment": 4,
                                                     "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": 2, "verticalFit": 2}},
    ], children=[
        node("Text", size=[192, 28], comps=[text("", 24, GOLD)]),
    ])
    box["rectTransform"]["pivot"] = [1, 0.5]
    return box


guide = stretch("Guide", children=[
    stretch("offset", children=[
        stretch("forceGuide", active=False, children=[
            stretch("bg", comps=[image(CLEAR, raycast=True)]),
            hole("corePart", 0, [100, 100]),
            hole("rectangle", 1, [200, 80]),
            hand("FX_ui_shou_tx01"),
        ]),
        on_top(node("optionalGuide", size=[72, 72], active=False, children=[
            # The ring is centred on the control the hand is put on (the hand
            # stands at (30, -30) from the control's centre) and encircles it.
            node("handmask", size=[RING, RING], pos=[-30, 30], comps=[image(sprite="guide_ring")], active=False),
            hand("FX_ui_shou_tx01", active=False),
        ])),
        node("talk", size=[0, 0], active=False, children=[talk_box()]),
        stretch("mask", active=False, comps=[image([0, 0, 0, 0.45], raycast=True)]),
        node("Skip", size=[120, 48], pos=[560, 320], active=False, comps=[image(PANEL, raycast=True)], children=[
            node("Text", size=[110, 40], comps=[text("跳过", 22)]),
        ]),
    ]),
])
write("commonui", "Guide", guide)


def hand_pixel(x, y):
    # A pointing hand: a round palm low on the right, a finger up to the
    # upper left, a dark outline. A guide puts the hand below and right of
    # the control's centre (Guide template): the fingertip, a third of the
    # way into the picture, touches the control's lower edge right of its
    # middle, and the palm lies below and right of the control, clear of
    # its label.
    def inside(px, py):
        palm = (px - 44) ** 2 + (py - 48) ** 2 <= 13 ** 2
        # The finger: within 5 of the line from the palm to the tip.
        ax, ay, bx, by = 40.0, 42.0, 21.0, 25.0
        t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        finger = math.hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay))) <= 5
        return palm or finger
    if inside(x, y):
        edge = not all(inside(x + dx, y + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)))
        return (90, 60, 30, 255) if edge else (255, 226, 190, 255)
    return (0, 0, 0, 0)



def ring_pixel(x, y):
    # A thin ring round the control, its middle open so that the control's
    # label shows through it.
    d = math.hypot(x - (RING - 1) / 2, y - (RING - 1) / 2)
    return (255, 214, 90, 230) if RING / 2 - 6 <= d <= RING / 2 - 1 else (0, 0, 0, 0)


write_png(os.path.join(ROOT, "commonui", "guide_hand.png"), 64, 64, hand_pixel)
write_png(os.path.join(ROOT, "commonui", "guide_ring.png"), RING, RING, ring_pixel)

# --- The guide table ---
TABLE = os.path.join(ROOT, "json", "Guide.json")


def row(gid, info, conds, done=None, max_level=200, force=0):
    return {"Guide_id": gid, "Guide_info": info, "activeConds": conds, "complete_condition": done or [],
            "priority": 0, "Max_level": max_level, "isforce": force}


ROWS = [
    # One row per condition kind; no class has these ids.
    row(2001, "条件:等级", [[1, 5]]),
    row(2002, "条件:任务完成", [[2, 9101]]),  # a task of the sample table
    row(2003, "条件:无条件", [[3]]),
    row(2004, "条件:剧情战斗", [[4, 1]]),
    row(2005, "条件:任务进行中", [[5, 999]]),
    row(2006, "条件:捕捉宠物", [[6, 1]]),
    row(2007, "条件:引导完成", [[7, 1]]),
    row(2008, "条件:打开窗口", [[8, 1000]]),
    row(2009, "条件:首次野外战斗", [[9]]),
    row(2010, "条件:拥有坐骑", [[10]]),
    row(2011, "条件:无名", [[11]]),
    row(2012, "条件:宠物数量", [[12, 2]]),
    row(2013, "条件:宠物阶级", [[13, 1]]),
    row(2014, "条件:未鉴定宠物", [[14]]),
    row(2015, "条件:战斗中", [[15]]),
    row(2016, "条件:刷怪区域", [[16]]),
    row(2017, "条件:首次副本", [[17]]),
    row(2018, "条件:首次扭蛋", [[18]]),
    row(2019, "条件:任务阶段", [[19, 999, 1]]),
    # The task guides.
    row(39, "第三个任务引导", [[5, 10002]], [2, 10002], 30, 1),
    row(42, "第六个任务引导", [[5, 10017]], [2, 10017], 30, 1),
    row(46, "第十个任务引导", [[5, 10008]], [2, 10008], 30, 1),
    row(49, "第十三个任务引导", [[5, 10021]], [2, 10021], 30, 1),
    # The first story tasks' guides: each due while its task is held (none
    # of these tasks is the sandbox role's), the battle skill guides in
    # their story or guide battle only, the task change guide once the
    # seventh story task is done.
    row(1, "第一个任务引导", [[5, 10000]], [2, 10000], 30, 1),
    row(38, "第二个任务引导", [[5, 10001]], [2, 10001], 30, 1),
    row(40, "第四个任务引导", [[5, 10003]], [2, 10003], 30, 1),
    row(41, "第五个任务引导", [[5, 10004]], [2, 10004], 30, 1),
    row(43, "第七个任务引导", [[5, 10005]], [2, 10005], 30, 1),
    row(44, "第八个任务引导", [[5, 10006]], [2, 10006], 30, 1),
    row(45, "第九个任务引导", [[5, 10007]], [2, 10007], 30, 1),
    row(47, "第十一个任务引导", [[5, 10019]], [2, 10019], 30, 1),
    row(48, "第十二个任务引导", [[5, 10020]], [2, 10020], 30, 1),
    row(3, "剧情战斗技能引导", [[4, 10301]], [], 30, 0),
    row(35, "新手战斗技能引导", [[4, 10302]], [], 30, 0),
    row(21, "任务切换引导", [[2, 10007]], [], 40, 1),
]

with open(TABLE, encoding="utf-8") as f:
    table = json.load(f)
known = {r["Guide_id"] for r in table}
lines = [json.dumps(r, ensure_ascii=False) for r in ROWS if r["Guide_id"] not in known]
if lines:
    with open(TABLE, encoding="utf-8") as f:
        raw = f.read().rstrip()
    assert raw.endswith("]")
    raw = raw[:-1].rstrip() + ",\n  " + ",\n  ".join(lines) + "\n]\n"
    json.loads(raw)
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(raw)

# --- The story tasks the guides lead through ---
TASKS = os.path.join(ROOT, "json", "task.json")
STORY = [(10000, "初到米尔谷"), (10001, "第一场战斗"), (10002, "扭蛋与伙伴"), (10003, "第一次进化"),
         (10004, "捕捉宠物"), (10005, "宠物升星"), (10006, "旧日的故事"), (10007, "营地的请求"),
         (10017, "超级球"), (10019, "渡口"), (10020, "灯塔")]
with open(TASKS, encoding="utf-8") as f:
    tasks = json.load(f)
held = {t["id"] for t in tasks}
story_texts, story_rows = [], []
for n, (tid, name) in enumerate(STORY):
    following = STORY[n + 1][0] if n + 1 < len(STORY) else 0
    name_id, desc_id = "-91920%02d" % (2 * n), "-91920%02d" % (2 * n + 1)
    story_texts += [(name_id, (name, name, name)), (desc_id, ("跟着任务引导走", "跟著任務引導走", "Follow the task guide"))]
    if tid in held:
        continue
    story_rows.append({"id": tid, "plot": 0, "automatic_task": 0, "next_task": following, "icon": "", "home": 0,
                  "desc1": desc_id, "type": 1, "taskClass": 1, "taskClass1": 0, "activeConds": 0, "acceptType": 0,
                  "acceptNpcId": 0, "activeTrigger": 0, "acceptConds": 0, "completeValue": [], "submitNpcId": 0,
                  "task_reward": 0, "role_exp": 30, "pet_exp": 0, "receive_talk": 0, "refer_talk": 0,
                  "achievement_point": 0, "automatic_submission": 0, "name": name_id, "difficulty": "",
                  "desc": desc_id})
if story_rows:
    with open(TASKS, encoding="utf-8") as f:
        raw = f.read().rstrip()
    assert raw.endswith("]")
    raw = raw[:-1].rstrip() + ",\n  " + ",\n  ".join(json.dumps(r, ensure_ascii=False) for r in story_rows) + "\n]\n"
    json.loads(raw)
    with open(TASKS, "w", encoding="utf-8") as f:
        f.write(raw)
add_texts(story_texts)

# --- The story battles' commented monsters and their skills ---
# The battle skill guides talk when a hit comes from one of these skills;
# the battle looks the skill up for each hit it shows.
JSON_DIR = os.path.join(ROOT, "json")


def table_rows(name):
    with open(os.path.join(JSON_DIR, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def put_rows(name, key, new_rows):
    rows = table_rows(name)
    known = {r[key] for r in rows}
    added = [r for r in new_rows if r[key] not in known]
    if not added:
        return
    rows += added
    with open(os.path.join(JSON_DIR, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


BATTLE_MONSTERS = [  # monster id, name id, names, skill id, skill name, department
    (50301, "-9192101", ("塔沃克", "塔沃克", "Tavok"), "tavok_50301", "岩石冲撞", 3),
    (50302, "-9192102", ("托维克", "托維克", "Tolvik"), "tolvik_50301", "寒流吐息", 4),
]
skill_base = next(r for r in table_rows("skills") if r["id"] == "study_skill_0")
monster_base = next(r for r in table_rows("monster_main") if r["monster_id"] == 3001)
skill_rows, monster_rows = [], []
for n, (mid, name_id, names, sid, skill_name, depa) in enumerate(BATTLE_MONSTERS):
    skill = dict(skill_base)
    skill.update({"Index": 30 + n, "id": sid, "name": skill_name, "skill_depa": depa, "skill_type": 1,
                  "skill_power": 40, "pp": 1, "skill_limit": 0, "skill_spend": [], "target_effect": "",
                  "info": "造成{0}点伤害", "stateparams": [1.5], "levelparams": [1]})
    skill_rows.append(skill)
    monster = dict(monster_base)
    monster.update({"monster_id": mid, "monster_name": name_id, "pet_depa_1": depa, "pet_depa_2": 0,
                    "skill_id": [sid], "monster_type": 1})
    monster_rows.append(monster)
put_rows("skills", "id", skill_rows)
put_rows("monster_main", "monster_id", monster_rows)
add_texts([(name_id, names) for _, name_id, names, _, _, _ in BATTLE_MONSTERS])

# --- Texts ---
add_texts([
    ("-1005474", ("再点几次就可以跳过引导哦", "再點幾次就可以跳過引導哦", "Tap a few more times to skip the guide")),
    ("-1004533", ("点一次单抽，试试手气", "點一次單抽，試試手氣", "Try a single draw")),
    ("-1004524", ("点这里返回", "點這裡返回", "Tap here to go back")),
    ("-1004576", ("点开按钮栏", "點開按鈕欄", "Open the button row")),
    ("-1004519", ("点这里看看你的宠物", "點這裡看看你的寵物", "Have a look at your pets")),
    ("-1004538", ("打开宠物背包", "打開寵物背包", "Open the pet bag")),
    ("-1004547", ("再上阵一只宠物，然后关闭背包", "再上陣一隻寵物，然後關閉背包", "Add a second pet, then close the bag")),
    ("-1004550", ("让宠物跟随你", "讓寵物跟隨你", "Let the pet follow you")),
    ("-1004544", ("点这里放入进化的材料宠物", "點這裡放入進化的材料寵物", "Tap here to add a pet for the evolution")),
    ("-1004546", ("选这只宠物作材料", "選這隻寵物作材料", "Choose this pet as the material")),
    ("-1004548", ("点这里进化", "點這裡進化", "Tap here to evolve")),
    ("-100632", ("点一下继续", "點一下繼續", "Tap to go on")),
    ("-1004583", ("先选超级球", "先選超級球", "Choose the super ball first")),
    ("-1004526", ("把球扔出去", "把球扔出去", "Now throw the ball")),
    ("-1004527", ("抓到了，真厉害", "抓到了，真厲害", "Caught it, well done")),
    ("-1004581", ("点这个技能攻击敌人", "點這個技能攻擊敵人", "Tap this skill to attack")),
    ("-1004582", ("属性克制，伤害更高", "屬性剋制，傷害更高", "Type advantage: more damage")),
    ("-1004516", ("点开按钮栏", "點開按鈕欄", "Open the button row")),
    ("-1004577", ("点这里打开任务", "點這裡打開任務", "Tap here for your tasks")),
    ("-1004578", ("这里是你的全部任务", "這裡是你的全部任務", "All your tasks are here")),
    ("-1004579", ("主线任务带你走完故事", "主線任務帶你走完故事", "Main tasks carry the story")),
    ("-1004580", ("想做哪个任务，就追踪哪个", "想做哪個任務，就追蹤哪個", "Track the task you want to do")),
])

# --- Voices ---
BANK = os.path.join(ROOT, "..", "package", "soundbanks", "juese.bytes")
with open(BANK, encoding="utf-8") as f:
    bank = json.load(f)
paths = {e["path"] for e in bank["events"]}
for i in range(1, 8):
    path = "event:/Guide/guide_voice_%02d" % i
    if path not in paths:
        bank["events"].append({"path": path, "length": 1800})
with open(BANK, "w", encoding="utf-8") as f:
    json.dump(bank, f, ensure_ascii=False)
    f.write("\n")
