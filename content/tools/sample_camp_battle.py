#!/usr/bin/env python3
"""Writes the sample content of the camp battle:

- content/bundles/campfight_effect/templates/: the light wall "LightWall_01"
  (its barrier carries a FakeLink), the camp shields "hudun_1" to "hudun_3"
  and the road signs "jiantou_camp1" to "jiantou_camp3";
- in content/bundles/camp_ui/templates/: the call to arms "CampStart"
  ("BG/Text2", "BG/Cancel", "BG/Confrim"), the sign-up "CampFightJoin"
  ("bg/bottom/Join|Close", the reward cell "bg/bottom/Rewards/item" with its
  "Icon"), the advert "CampBattleAd" ("Desc_1|2|3", "mClose",
  "GoChallenge"), the HUD plug "CampFightTip" ("TimeCountDown/time",
  "KillTip"), the command panel "CampFightInfo" ("BG" with "Image",
  "Camera", "Mass", "Assault", "AssaultChoose/Assault_1|2|3", "Quit",
  "Rank", "Zhankuang"; the closing "Image" beside it) and the result
  window "CampFightResult" (the tabs "BG/Left/1|2|3" with "Select",
  "Score", "Lose" and "Win"; the panels "BG/Result", "BG/RankOrZhank",
  "BG/BeKilled", "BG/RightRank" with the list template "RankList" and
  "BG/RightMonster" with the camps' parts "Monsters/Camp1|2|3"), its
  title pictures, the name plates' camp badges "role_1" to "role_3" and
  the head icons' camp badges "1" to "3" in the Chinese language bundle and the ranking's medals "first", "second"
  and "third" in "camp_ui";
- the camp battle's tables: the strongholds (three camps with priorities
  1, 2 and 3; camp 3 has only its boss), the constants (preparation
  seconds, two light walls, three shields, two recovery circles and the
  instant revive's price), the fight-result chat rows 1035, 1036 and 1039
  to 1042, the rewards of activity row 35 and its link to the sign-up;
- the texts the windows and chat lines show.

Rerun it after changing the rows below; the outputs are committed.
"""
import json
import os
import subprocess

from plug_nodes import BUTTON, ROOT, add_texts, image, node, text, write, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.1, 0.12, 0.18, 0.94]
CARD = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]
# The battlefield lies away from the sample city, so the dressing stays out
# of the town's pictures.
FIELD_Z = 400
CAMP_COLOURS = [[0.9, 0.4, 0.3, 1], [0.3, 0.75, 0.9, 1], [0.95, 0.8, 0.3, 1]]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=BTN, font=20, active=None, children=()):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=font, color=GOLD)] + list(children))


def full(tree):
    tree["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return tree


def mask(name="mask"):
    return node(name, comps=[image([0, 0, 0, 0.45], raycast=True)], size=[4000, 4000])


def shape(name, primitive, scale, position=None, comps=()):
    n = {"name": name, "localScale": scale,
         "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": primitive}}},
                        {"type": "MeshRenderer"}] + list(comps)}
    if position:
        n["localPosition"] = position
    return n


# --- The battle's scene dressing ---

def light_wall():
    return {"name": "LightWall_01", "components": [{"type": "FakeLink"}],
            "children": [shape("wall", "Cube", [8, 3, 0.3], [0, 1.5, 0])]}


def shield(camp):
    return {"name": "hudun_%d" % camp, "children": [shape("dome", "Sphere", [6, 6, 6])]}


def road_sign(camp, position):
    return {"name": "jiantou_camp%d" % camp, "localPosition": position,
            "children": [shape("arrow", "Cube", [0.6, 0.1, 2])]}


# --- The windows ---

def camp_start():
    return full(node("CampStart", children=[mask(), node("BG", size=[620, 320], comps=[image(PANEL)], children=[
        label("Title", "阵营战", [300, 48], [0, 120], 30, GOLD),
        label("Text2", "", [560, 100], [0, 20], 24),
        button("Cancel", "取消", [160, 56], [-120, -110]),
        button("Confrim", "参加", [160, 56], [120, -110]),
    ])]))


def reward_cell():
    return node("item", size=[96, 96], comps=[image(CARD)],
                children=[node("Icon", size=[80, 80], comps=[image([1, 1, 1, 1])])])


def camp_fight_join():
    rewards = node("Rewards", size=[600, 110], pos=[0, 40], comps=[
        {"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 16, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}], children=[reward_cell()])
    return full(node("CampFightJoin", children=[mask(), node("bg", size=[760, 480], comps=[image(PANEL)], children=[
        label("Title", "阵营战报名", [400, 50], [0, 190], 32, GOLD),
        label("Desc", "三大阵营同场争锋，守住据点，击败敌营首领！", [680, 80], [0, 100], 22),
        node("bottom", size=[760, 300], pos=[0, -80], children=[
            label("RewardTitle", "参与奖励", [200, 36], [0, 110], 22, GOLD),
            rewards,
            button("Join", "报名参加", [200, 60], [120, -90]),
            button("Close", "关闭", [200, 60], [-120, -90]),
        ]),
    ])]))


def camp_battle_ad():
    return full(node("CampBattleAd", children=[mask(), node("BG", size=[700, 420], comps=[image(PANEL)], children=[
        label("Title", "阵营战即将开启", [500, 50], [0, 160], 30, GOLD),
        label("Desc_1", "", [600, 40], [0, 70], 22),
        label("Desc_2", "", [600, 40], [0, 20], 22),
        label("Desc_3", "", [600, 40], [0, -30], 22),
        button("GoChallenge", "前往", [200, 60], [0, -140]),
        button("mClose", "X", [56, 56], [320, 180]),
    ])]))


def camp_fight_tip():
    # Between the currency bar and the top of the windows, so that a window
    # opened over the HUD covers none of it.
    return node("CampFightTip", size=[200, 64], pos=[0, 400], children=[
        node("TimeCountDown", size=[200, 64], comps=[image([0, 0, 0, 0.6], raycast=True), BUTTON], active=False,
             children=[
            label("title", "准备阶段", [190, 26], [0, 16], 16, GOLD),
            label("time", "", [190, 32], [0, -14], 24),
        ]),
        node("KillTip", size=[200, 40], pos=[0, -70], active=False),
    ])


def camp_fight_info():
    chooser = node("AssaultChoose", size=[220, 220], pos=[260, -20], comps=[image([0, 0, 0, 0.7])], active=False,
                   children=[button("Assault_%d" % c, ["勇气阵营", "神秘阵营", "天才阵营"][c - 1], [180, 52],
                                    [0, 70 - 70 * (c - 1)], CAMP_COLOURS[c - 1]) for c in (1, 2, 3)])
    return full(node("CampFightInfo", children=[
        node("Image", size=[4000, 4000], comps=[image([0, 0, 0, 0.45], raycast=True)]),
        node("BG", size=[820, 500], comps=[image(PANEL)], children=[
            label("Title", "阵营战", [300, 48], [0, 210], 30, GOLD),
            node("Image", size=[320, 320], pos=[-220, 10], comps=[{"type": "RawImage"}]),
            node("Camera", comps=[{"type": "Camera", "fields": {"orthographic": False}}]),
            button("Mass", "集结", [200, 60], [150, 120]),
            button("Assault", "进攻", [200, 60], [150, 40]),
            button("Rank", "排行", [200, 60], [150, -40]),
            button("Zhankuang", "战况", [200, 60], [150, -120]),
            button("Quit", "退出阵营战", [200, 60], [150, -200]),
            chooser,
        ]),
    ]))


def rank_row():
    # The rows' template: hidden, the rows are its copies.
    return node("item", size=[520, 56], active=False, comps=[image(CARD), {"type": "LayoutElement", "fields": {
        "preferredHeight": 56}}], children=[
        node("RankImage", size=[44, 44], pos=[-230, 0], comps=[image([0.9, 0.7, 0.2, 1])]),
        label("Rank", "", [44, 44], [-230, 0], 20, DARK),
        label("Name", "", [180, 40], [-100, 0], 20, DARK, 3),
        label("Score", "", [100, 40], [60, 0], 20, DARK),
        label("Kill", "", [100, 40], [160, 0], 20, DARK),
        node("box", size=[44, 44], pos=[230, 0], comps=[image([1, 1, 1, 1], raycast=True)]),
    ])


def rank_list():
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 360]},
               "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 6}}], "children": [rank_row()]}
    # A light list, so the striped rows without a card of their own still read.
    return node("RankList", size=[540, 360], pos=[0, -20], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0.8, 0.77, 0.69, 1])],
                children=[node("Viewport", size=[540, 360], comps=[image([1, 1, 1, 0.01]), {"type": "RectMask2D"}],
                               children=[content])])


def camp_tab(camp):
    return node(str(camp), size=[200, 110], pos=[0, 130 - 130 * (camp - 1)], comps=[image(CAMP_COLOURS[camp - 1],
                                                                                         raycast=True)], children=[
        node("Select", size=[210, 120], comps=[image([1, 1, 1, 0.35])], active=False),
        # Dark words on the camp's light colour; the marks on a dark badge of
        # their own in the corner.
        label("Name", ["勇气阵营", "神秘阵营", "天才阵营"][camp - 1], [190, 36], [0, 24], 22, DARK),
        label("Score", "", [190, 32], [0, -20], 18, DARK),
        result_mark("Lose", "败", [1, 0.5, 0.5, 1]),
        result_mark("Win", "胜", GOLD),
    ])


def result_mark(name, words, colour):
    return node(name, size=[36, 36], pos=[78, 33], comps=[image([0.1, 0.1, 0.14, 0.9])], active=False,
                children=[label("Text", words, [36, 36], None, 22, colour)])


def monster_camp(camp):
    elite = node("Elite", size=[220, 40], comps=[image([0, 0, 0, 0.3]), {"type": "LayoutElement", "fields": {
        "preferredHeight": 40}}], children=[label("Name", "", [120, 36], [-50, 0], 16, align=3),
                                            node("HP", size=[80, 16], pos=[70, 0], comps=[image([0.8, 0.2, 0.2, 1])],
                                                 children=[label("Text", "", [80, 20], None, 14)])])
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 140]},
               "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}], "children": [elite]}
    return node("Camp%d" % camp, size=[240, 330], pos=[-260 + 260 * (camp - 1), 20], comps=[image([0, 0, 0, 0.25])],
                children=[
                    node("Boss", size=[220, 60], pos=[0, 120], children=[
                        label("Name", "", [220, 30], [0, 14], 18),
                        node("HP", size=[200, 16], pos=[0, -14], comps=[image([0.8, 0.2, 0.2, 1])],
                             children=[label("Text", "", [200, 20], None, 14)])]),
                    node("Elite", size=[220, 30], pos=[0, 70], children=[label("Count", "", [220, 30], None, 18)]),
                    node("Scroll View", size=[230, 140], pos=[0, -50], children=[
                        node("Viewport", size=[230, 140], children=[content])]),
                ])


def camp_fight_result():
    killer = lambda n, x: node("Killer%d" % n, size=[140, 140], pos=[x, 20], children=[
        node("Icon", size=[80, 80], pos=[0, 20], comps=[image([0.6, 0.6, 0.7, 1])]),
        label("Name", "", [140, 30], [0, -40], 18)])
    return full(node("CampFightResult", children=[mask(), node("BG", size=[900, 560], comps=[image(PANEL)], children=[
        node("Left", size=[220, 420], pos=[-330, 0], children=[camp_tab(c) for c in (1, 2, 3)]),
        node("RightRank", size=[560, 460], pos=[100, 0], active=False, children=[
            # One caption over each of the rows' columns (rank_row).
            node("Head", size=[540, 32], pos=[0, 178], children=[
                label("Rank", "名次", [60, 32], [-230, 0], 18, GOLD),
                label("Name", "玩家", [180, 32], [-100, 0], 18, GOLD, 3),
                label("Score", "积分", [100, 32], [60, 0], 18, GOLD),
                label("Kill", "击杀", [100, 32], [160, 0], 18, GOLD),
                label("Reward", "奖励", [60, 32], [230, 0], 18, GOLD)]),
            rank_list()]),
        node("RightMonster", size=[620, 460], pos=[120, 0], active=False, children=[
            node("Monsters", size=[620, 460], children=[monster_camp(c) for c in (1, 2, 3)])] + [
            # White: the window gives each its picture, charge or return.
            button("btn%d" % c, "", [160, 50], [-260 + 260 * (c - 1), -190], [1, 1, 1, 1]) for c in (1, 2, 3)]),
        node("Result", size=[900, 120], pos=[0, 230], active=False, children=[
            node("Title", size=[300, 70], comps=[image([1, 1, 1, 1])]),
            # Inside the panel's lower right corner, under the ranking.
            button("Confrim", "确定", [160, 50], [360, -460])]),
        node("RankOrZhank", size=[900, 80], pos=[0, -240], active=False, children=[
            button("Confrim", "退出阵营战", [200, 56], [-120, 0]),
            button("Return", "返回", [200, 56], [120, 0])]),
        node("BeKilled", size=[560, 200], pos=[100, -150], active=False, comps=[image([0.2, 0, 0, 0.8])], children=[
            label("Title", "你被击败了", [400, 40], [0, 70], 26, [1, 0.4, 0.4, 1]),
            button("Deadlist", "击杀详情", [160, 50], [-190, -40]),
            button("Confrim", "", [160, 50], [0, -40], children=[
                node("Icon", size=[30, 30], pos=[-60, 0], comps=[image([1, 1, 1, 1])]),
                label("Cost", "", [40, 30], [60, 0], 16)]),
            button("Relive", "", [160, 50], [190, -40]),
            node("KillRecond", size=[520, 220], pos=[0, 230], active=False, comps=[image(PANEL)], children=[
                killer(1, -160), killer(2, 0), killer(3, 160),
                node("holdAttacker", size=[300, 30], pos=[80, 90], children=[label("Text", "助攻", [300, 30], None, 16)]),
                node("Hold", size=[400, 60], active=False, children=[label("Name", "", [400, 60], None, 24)]),
            ]),
        ]),
    ])]))


# --- The tables ---

def draw_words(path, words, size, font, colour, background="transparent"):
    # Words centred on a picture of `size` pixels, drawn by pango-view.
    subprocess.run(["pango-view", "--no-display", "--dpi=72", "--font=WenQuanYi Micro Hei Bold %d" % font,
                    "--foreground=" + colour, "--background=" + background, "--margin=0", "--width=%d" % size[0],
                    "--height=%d" % size[1], "--align=center", "--text=" + words, "-o", path], check=True)


def write_result_pictures():
    # The result's title pictures, in the Chinese language bundle (victory,
    # defeat and draw), and the ranking's medals of the first three places.
    folder = os.path.join(ROOT, "localization_chinesesimplified")
    for name, words in (("zhenyingz_sl", "胜  利"), ("zhenyingz_sb", "失  败"), ("zhenyingz_pj", "平  局")):
        draw_words(os.path.join(folder, name + ".png"), words, [300, 80], 54, "#FFD24A")
    for name, words, colour in (("first", "1", "#E8A317"), ("second", "2", "#8C99A6"), ("third", "3", "#B0703A")):
        draw_words(os.path.join(ROOT, "camp_ui", name + ".png"), words, [44, 44], 36, colour)
    # The name plates' camp badges "role_1" to "role_3": the camp's first
    # word on its colour; the same badge, named by the camp id alone, on a
    # player's head icon.
    for camp, word in ((1, "勇"), (2, "秘"), (3, "才")):
        colour = "#%02X%02X%02X" % tuple(round(c * 255) for c in CAMP_COLOURS[camp - 1][:3])
        for name in ("role_%d" % camp, str(camp)):
            draw_words(os.path.join(folder, name + ".png"), word, [32, 32], 26, "#FFFFFF", colour)


def strongholds():
    rows = []
    # Camp 3 holds only its boss: it never gets a shield.
    plan = [(1, [1, 2, 3]), (2, [1, 2, 3]), (3, [3])]
    for camp, priorities in plan:
        for priority in priorities:
            hold_id = camp * 100 + priority
            x = -40 + 40 * (camp - 1)
            rows.append({"id": hold_id, "campId": camp, "position": [x, 0, FIELD_Z + 10 * priority], "revivePoint": 0,
                         "RebornPos": [x, 0, FIELD_Z - 10, 10] if priority == 3 else [], "mapId": 1,
                         "npcId": 93000 + hold_id, "isLeader": 1 if priority == 3 else 0, "priority": priority})
    return rows


CONSTANTS = {"Refresh_consume": [], "openTime": [20, 21], "prepareSec": 300, "durationMin": 60, "reviveCd": 20,
             "lightWall": [[1, -20, 0, FIELD_Z + 5, 0], [2, 20, 0, FIELD_Z + 5, 90]],
             "energyShield": [[1, -40, 0, FIELD_Z], [2, 0, 0, FIELD_Z], [3, 40, 0, FIELD_Z]],
             "prepareArea": [], "ResumePos": [[1, -10, 0, FIELD_Z, 10], [2, 10, 0, FIELD_Z, 5]],
             "ClearReviveCDcost": [1, 1001, 20], "Score": [0, 300, 200, 100, 10]}

BATTLE_LINK = {"id": 3700, "type": 37, "info": "", "type1": 0, "info1": "", "type2": 0, "info2": ""}

MESSAGES = [{"message_id": row, "notice_type": 0, "messate_type": [7], "messageContent": "-940%d" % row,
             "UI_prefab": 0, "model": [0], "jump_id": 0, "messageContent_string": "", "info": "", "extra": ""}
            for row in (1035, 1036, 1039, 1040, 1041, 1042)]

TEXTS = [
    ("-9401035", ("{0}攻破了{1}的精英据点{2}", "{0}攻破了{1}的精英據點{2}", "{0} broke {1}'s elite hold {2}")),
    ("-9401036", ("{0}攻破了{1}的据点{2}", "{0}攻破了{1}的據點{2}", "{0} broke {1}'s hold {2}")),
    ("-9401039", ("{0}击败了{1}，已经{2}连胜", "{0}擊敗了{1}，已經{2}連勝", "{0} beat {1}, {2} wins in a row")),
    ("-9401040", ("{0}击败了{1}", "{0}擊敗了{1}", "{0} beat {1}")),
    ("-9401041", ("{0}终结了{1}的{2}连胜", "{0}終結了{1}的{2}連勝", "{0} ended {1}'s {2} wins")),
    ("-9401042", ("{0}终结了{1}的{2}连胜，已经{3}连胜", "{0}終結了{1}的{2}連勝，已經{3}連勝",
                  "{0} ended {1}'s {2} wins, now {3} in a row")),
    ("-300757", ("{0}正在召集成员参加阵营战！", "{0}正在召集成員參加陣營戰！", "{0} calls you to the camp battle!")),
    ("-300758", ("积分：{0}", "積分：{0}", "Score: {0}")),
    ("-300760", ("复活", "復活", "Revive")),
    ("-300770", ("第一场：{0}", "第一場：{0}", "First battle: {0}")),
    ("-300771", ("第二场：{0}", "第二場：{0}", "Second battle: {0}")),
    ("-100307", ("开启时间：", "開啟時間：", "Open: ")),
    ("-300797", ("跟随队长时无法报名", "跟隨隊長時無法報名", "Not while following a captain")),
    ("-1005992", ("确定退出阵营战吗？", "確定退出陣營戰嗎？", "Leave the camp battle?")),
    ("-1005993", ("回城", "回城", "Return")),
    ("-1005994", ("冲锋", "衝鋒", "Charge")),
]

if __name__ == "__main__":
    write("campfight_effect", "LightWall_01", light_wall())
    for camp in (1, 2, 3):
        write("campfight_effect", "hudun_%d" % camp, shield(camp))
        write("campfight_effect", "jiantou_camp%d" % camp, road_sign(camp, [-40 + 40 * (camp - 1), 0.2, FIELD_Z + 20]))
    write("camp_ui", "CampStart", camp_start())
    write("camp_ui", "CampFightJoin", camp_fight_join())
    write("camp_ui", "CampBattleAd", camp_battle_ad())
    write("camp_ui", "CampFightTip", camp_fight_tip())
    write("camp_ui", "CampFightInfo", camp_fight_info())
    write("camp_ui", "CampFightResult", camp_fight_result())
    write_result_pictures()
    # The whole stronghold and constant tables: the battle's rows and no others.
    for name, rows in (("campBattleStrongHold.json", strongholds()), ("campBattle_Const.json", [CONSTANTS])):
        with open(os.path.join(ROOT, "json", name), "w", encoding="utf-8") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    write_rows("Message_content.json", "message_id", MESSAGES)
    write_rows("Hyperlink.json", "id", [BATTLE_LINK])
    # The battle's activity row keeps its fields and shows two rewards.
    with open(os.path.join(ROOT, "json", "acti_overview.json"), encoding="utf-8") as f:
        battle = next(r for r in json.load(f) if r["id"] == 35)
    battle["reward_Show"] = [[1, 10030001, 1], [1, 10010001, 1]]
    # Its go button in the camp hall opens the sign-up (a link of type 37).
    battle["fb_type"] = [0, BATTLE_LINK["id"]]
    write_rows("acti_overview.json", "id", [battle])
    add_texts(TEXTS)
