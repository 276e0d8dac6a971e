#!/usr/bin/env python3
"""Writes the sample content of the shared challenge-club window:

- content/bundles/challengeclub_ui/templates/NewNationalChallengeClub.json (and its
  personal twin "NewPersonalChallengeClub", with the sweep button "Sweep" and
  its "NoSweep" face in place of the record button and the counters):
  "bg" with the top bar "Top" (title, "close"), the left column "left"
  (the club list "Scroll View/Viewport/Content" and the inactive row
  template "ClubItem": "clubImg/Image", "Name", "Lv/LvNum", "Slider" with
  its "Text", the players text "challenge", the count-down "LastTime" and
  the highlight "chooseed") and the right column "right" (the holder panel
  "CaptureState" with the preview image "Model" and its "Camera",
  "CapturedGuild/FamilyName", "GuildMaster/MasterName" and "NpcName"; the
  boss panel "ClubMonster" with "IconBg/Icon", "name", "lv/Num" and
  "state"; the reward panel "ClubReward" with the inactive cell
  "Group/Item"; the description "ClubInfo/Viewport/Content/Text"; the
  buttons "Challenge" (with its beaten mark "Complete") and
  "ChallengeRecord"; the counters "ResidualNumberText" and "EmblemNumText");
- "NationalChallengeClub" and "PersonalChallengeClub": the club lists
  ("BG" with "Title/BT_Close", the list "Scroll View/Viewport/Content" and
  the inactive cell template "ChallengeItem"; the national one also
  "BT_KillRecord", "BT_EmblemRank", "ResidualNumberText" and
  "EmblemNumText"). A cell: its tinted background, "NameText",
  "ChallengeIcon", "BossIcon", "PropertyIcon", the reward group
  "RewardGroup" with the inactive reward cell "RewardItem", the state
  panels "ChallengeState/Fight" ("Slider", "HpText", "ChallengeText"),
  "ChallengeState/Sweep" ("SweepText") and "ChallengeState/Wait"
  ("TimeText"), the buttons "ButtonGroup/BT_Challenge", "BT_Sweep" and
  "BT_Unavailable" (its label first), and the level mask "LevelMask" with
  "LevelText";
- "SweepOver": the sweep result ("Right" with "BT_Back", the cell template
  "Item" and the groups "Mask/RewardGroup" and "Mask/RewardGroup_Single");
- "ChallengeClubRecord": the kill record ("BG" with "Title/close", the list
  "Scroll View/Viewport/Content", the row template "RecordItem" with
  "TimeText", "ChallengeObjNameText", "WinnerNameText", "Mask/RewardGroup"
  and the drop template "RewardItem", and "NoKillRecordText");
- "ClubEmblem": the emblems ("BG" with "Title/BT_Close", the cell template
  "EmblemPrefab" with "Icon", "NameText", "LevelText", "ChooseBorder" and
  "Prompt/Text", the explanation "CompositeDescription", and under
  "ChallengePanelGroup/ClubEmblemPanel" the cells "EmblemGroup" and "Right"
  with the bonus lines "EmblemDamageTextGroup" and "Border" holding
  "CompositeText", "EmblemNumText", "BT_Composite" and
  "BT_CompositeDescription"), the emblem pictures "Emblem{id}" and the
  emblem, level and bonus rows;
- "ClubBoss", "OutputLeaderboard_Club", "ChallengeClubPlunderRecord" and
  "ClubPlunderBattleOver": the club boss map's page (its board anchor,
  buttons, boss panel and penalty button), its damage board (rows with
  badge, name, family line, damage and plunder button; the own strip; the
  record button with its red point) and the plunder record and result;
- the club pictures "Club{hall}" of the same bundle, one per sample club,
  and the club masters' pictures "ClubMaster{hall}" of "challengeclub_icon";
- the sample clubs: three road halls (1, 2, 3) with one shared boss each
  (3001-3003), the club NPCs 2195-2197 beside the arena keeper on the
  sample map (2195 offers the shared and personal club windows in its
  function menu), the opening levels of the club windows (feature rows 13
  and 14, both open from level 2) and the texts the window reads.

Run it again after changing the layout below; the outputs are committed.
"""
import os

from plug_nodes import BUTTON, ROOT, add_texts, corner_count, image, node, stretch, text, write, write_png, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 1]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
RED = [0.80, 0.12, 0.12, 1]
GREEN = [0.25, 0.62, 0.32, 1]


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)], active=active)


def link_label(name, size, pos, font, color):
    """A label the window makes a link: its text takes the taps."""
    link = text("", font, list(color), 4)
    link["fields"]["raycastTarget"] = True
    return node(name, size=size, pos=pos, comps=[link])


def button(name, size, pos, words, color=BLUE, font=20, extra=()):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)] + list(extra))


def top_content(children, height, spacing):
    return {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                                 "sizeDelta": [0, height]},
            "components": [{"type": "VerticalLayoutGroup", "fields": {
                "spacing": spacing, "childForceExpandHeight": False, "childForceExpandWidth": False,
                "childControlHeight": False, "childControlWidth": False}}],
            "children": children}


def club_row():
    slider = node("Slider", size=[230, 18], pos=[40, -4], comps=[
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                      "fillRect": {"$ref": "bg/left/ClubItem/Slider/Fill Area/Fill",
                                                   "component": "RectTransform"}}}],
        children=[
            node("Background", size=[230, 18], comps=[image([0.05, 0.05, 0.06, 1])]),
            {"name": "Fill Area", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": [{"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [0, 0]},
                           "components": [image(RED)]}]},
            label("Text", [230, 18], None, "", 14),
        ])
    return node("ClubItem", size=[330, 84], active=False, comps=[image(CARD, raycast=True)], children=[
        node("clubImg", size=[64, 64], pos=[-125, 0], comps=[image(DARK)], children=[
            node("Image", size=[56, 56], comps=[image([1, 1, 1, 1])])]),
        label("Name", [180, 28], [5, 24], "", 17, GOLD, 3),
        node("Lv", size=[70, 24], pos=[130, 24], children=[
            label("Label", [30, 24], [-18, 0], "Lv.", 15), label("LvNum", [40, 24], [17, 0], "", 15, GOLD, 3)]),
        slider,
        label("challenge", [230, 22], [40, -30], "", 14, (0.8, 0.9, 1, 1), 3),
        label("LastTime", [230, 22], [40, -30], "", 15, (1, 0.6, 0.5, 1), 3, active=False),
        node("chooseed", size=[336, 90], active=False, comps=[image([1, 0.85, 0.3, 0.35])]),
    ])


def reward_cell():
    return node("Item", size=[64, 64], active=False, comps=[image(DARK, raycast=True)], children=[
        node("Broder", size=[64, 64], comps=[image([1, 1, 1, 0.25])]),
        node("Icon", size=[56, 56], comps=[image([1, 1, 1, 1])]),
        corner_count("Num", 64, 16),
    ])


def national_window(personal=False):
    content = top_content([], 470, 6)
    content["components"][0]["fields"]["padding"] = [5, 0, 4, 0]
    viewport = node("Viewport", size=[340, 470], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                    children=[content])
    viewport["rectTransform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [0, 0]})
    scroll = node("Scroll View", size=[340, 470], pos=[0, -10], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
        children=[viewport])
    left = node("left", size=[360, 500], pos=[-400, -30], comps=[image(DARK)], children=[scroll, club_row()])
    capture = node("CaptureState", size=[300, 400], pos=[-220, 40], comps=[image(DARK)], children=[
        label("Title", [280, 30], [0, 180], "城市占领", 20, GOLD),
        node("Model", size=[260, 260], pos=[0, 10], comps=[{"type": "RawImage", "fields": {"raycastTarget": True}}],
             children=[node("Camera", comps=[{"type": "Camera"}])]),
        node("CapturedGuild", size=[280, 28], pos=[0, -140], children=[
            label("Label", [90, 28], [-90, 0], "家族：", 16), label("FamilyName", [180, 28], [40, 0], "", 16, GOLD, 3)]),
        node("GuildMaster", size=[280, 28], pos=[0, -168], children=[
            label("Label", [90, 28], [-90, 0], "族长：", 16), label("MasterName", [180, 28], [40, 0], "", 16, GOLD, 3)]),
        label("NpcName", [280, 28], [0, 150], "", 18),
    ])
    monster = node("ClubMonster", size=[360, 110], pos=[130, 185], comps=[image(CARD)], children=[
        node("IconBg", size=[84, 84], pos=[-120, 0], comps=[image(DARK)], children=[
            node("Icon", size=[76, 76], comps=[image([1, 1, 1, 1])])]),
        label("name", [200, 30], [40, 24], "", 20, GOLD, 3),
        node("lv", size=[200, 26], pos=[40, -10], children=[
            label("Label", [60, 26], [-70, 0], "等级", 16), label("Num", [120, 26], [20, 0], "", 16, GOLD, 3)]),
        node("state", size=[40, 40], pos=[150, 24], comps=[image([1, 1, 1, 1])]),
    ])
    group = node("Group", size=[340, 70], pos=[0, -14], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childForceExpandWidth": False, "childForceExpandHeight": False, "childControlWidth": False,
        "childControlHeight": False, "padding": [10, 0, 3, 0]}}], children=[reward_cell()])
    reward = node("ClubReward", size=[360, 110], pos=[130, 60], comps=[image(CARD)], children=[
        label("Title", [340, 26], [0, 38], "最后一击奖励", 16, GOLD), group])
    info_content = top_content([label("Text", [340, 80], None, "", 16, (0.9, 0.9, 0.9, 1), 0)], 80, 0)
    info = node("ClubInfo", size=[360, 90], pos=[130, -55], comps=[image(CARD)], children=[
        node("Viewport", size=[350, 84], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[info_content])])
    right = node("right", size=[760, 500], pos=[190, -30], children=[
        capture, monster, reward, info,
        button("Challenge", [170, 56], [220, -180], "挑战", GREEN, 24, extra=[
            label("Complete", [160, 24], [0, -40], "已击败", 16, (1, 0.6, 0.5, 1), active=False)]),
    ] + ([
        button("Sweep", [150, 48], [30, -180], "扫荡", BLUE, 18, extra=[
            node("NoSweep", size=[150, 48], comps=[image([0.2, 0.2, 0.22, 0.85])], active=False, children=[
                label("Text", [140, 40], None, "无法扫荡", 16, (0.7, 0.7, 0.7, 1))])]),
    ] if personal else [
        button("ChallengeRecord", [150, 48], [30, -180], "击杀记录", BLUE, 18),
        label("ResidualNumberText", [240, 28], [130, -125], "", 18, (1, 1, 1, 1), 3),
        label("EmblemNumText", [120, 28], [300, -125], "", 16, (0.8, 0.8, 0.8, 1), 5),
    ]))
    bg = node("bg", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        node("Top", size=[1200, 60], pos=[0, 290], comps=[image(DARK)], children=[
            label("Title", [400, 50], None, "个人道馆挑战" if personal else "道馆挑战", 30, GOLD),
            button("close", [50, 50], [565, 0], "X", RED)]),
        left, right,
    ])
    name = "NewPersonalChallengeClub" if personal else "NewNationalChallengeClub"
    return stretch(name, comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def list_cell():
    fill = "BG/ChallengeItem/ChallengeState/Fight/Slider/Fill Area/Fill"
    slider = node("Slider", size=[220, 20], pos=[0, 22], comps=[
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                      "fillRect": {"$ref": fill, "component": "RectTransform"}}}],
        children=[
            node("Background", size=[220, 20], comps=[image([0.05, 0.05, 0.06, 1])]),
            {"name": "Fill Area", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": [{"name": "Fill", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [0, 0]},
                           "components": [image(RED)]}]},
        ])
    states = node("ChallengeState", size=[240, 100], pos=[175, 0], children=[
        node("Fight", size=[240, 100], active=False, children=[
            slider, label("HpText", [220, 20], [0, 22], "", 14),
            label("ChallengeText", [240, 26], [0, -14], "", 16, (0.8, 0.9, 1, 1))]),
        node("Sweep", size=[240, 100], active=False, children=[
            label("SweepText", [240, 30], [0, 0], "", 17, (0.8, 0.9, 1, 1))]),
        node("Wait", size=[240, 100], active=False, children=[
            label("Title", [240, 26], [0, 16], "等待刷新", 15, (0.8, 0.8, 0.8, 1)),
            label("TimeText", [240, 28], [0, -14], "", 17, (1, 0.6, 0.5, 1))]),
    ])
    buttons = node("ButtonGroup", size=[230, 60], pos=[355, 0], children=[
        button("BT_Challenge", [100, 46], None, "挑战", GREEN, 20),
        button("BT_Sweep", [100, 46], None, "扫荡", BLUE, 20),
        node("BT_Unavailable", size=[100, 46], comps=[image([0.3, 0.3, 0.32, 1], raycast=True)], children=[
            label("Text", [96, 42], None, "无法挑战", 16, (0.75, 0.75, 0.75, 1))]),
    ])
    for b in buttons["children"]:
        b["active"] = False
    reward = reward_cell()
    reward["name"] = "RewardItem"
    group = node("RewardGroup", size=[200, 64], pos=[-25, -10], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 6, "childForceExpandWidth": False, "childForceExpandHeight": False, "childControlWidth": False,
        "childControlHeight": False}}])
    return node("ChallengeItem", size=[960, 130], active=False, comps=[image([1, 1, 1, 1], raycast=True)], children=[
        stretch("Shade", comps=[image([0.10, 0.12, 0.18, 0.82])]),
        node("ChallengeIcon", size=[96, 96], pos=[-420, 0], comps=[image(DARK)]),
        label("NameText", [300, 30], [-200, 38], "", 18, GOLD, 3),
        node("BossIcon", size=[64, 64], pos=[-320, -14], comps=[image(DARK)]),
        node("PropertyIcon", size=[30, 30], pos=[-272, 4], comps=[image([1, 1, 1, 0.3])]),
        label("RewardTitle", [200, 22], [-25, 30], "最后一击奖励", 14, (0.9, 0.9, 0.6, 1), 3),
        group, reward, states, buttons,
        stretch("LevelMask", comps=[image([0, 0, 0, 0.6])], children=[
            label("LevelText", [300, 30], [340, 0], "", 18, (1, 0.6, 0.5, 1))]),
    ])


def challenge_list(personal=False):
    content = top_content([], 460, 8)
    viewport = node("Viewport", size=[980, 460], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                    children=[content])
    viewport["rectTransform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [0, 0]})
    scroll = node("Scroll View", size=[980, 460], pos=[0, 0], comps=[
        {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
        children=[viewport])
    extra = [] if personal else [
        button("BT_KillRecord", [150, 46], [380, -270], "击杀记录", BLUE, 18),
        button("BT_EmblemRank", [150, 46], [210, -270], "徽章排行", BLUE, 18),
        label("ResidualNumberText", [300, 30], [-320, -270], "", 18, (1, 1, 1, 1), 3),
        label("EmblemNumText", [200, 30], [-80, -270], "", 16, (0.8, 0.8, 0.8, 1), 3),
    ]
    bg = node("BG", size=[1020, 620], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[1020, 60], pos=[0, 280], comps=[image(DARK)], children=[
            label("Text", [400, 50], None, "个人道馆" if personal else "全服道馆", 28, GOLD),
            button("BT_Close", [50, 50], [480, 0], "X", RED)]),
        scroll, list_cell(),
    ] + extra)
    name = "PersonalChallengeClub" if personal else "NationalChallengeClub"
    return stretch(name, comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def kill_record():
    reward = node("RewardItem", size=[150, 24], active=False, children=[label("Text", [150, 24], None, "", 14,
                                                                              (0.9, 0.9, 0.6, 1), 3)])
    group = node("RewardGroup", size=[320, 30], comps=[{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 6, "childForceExpandWidth": False, "childForceExpandHeight": False, "childControlWidth": False,
        "childControlHeight": False}}])
    row = node("RecordItem", size=[640, 70], active=False, comps=[image(CARD)], children=[
        label("TimeText", [150, 28], [-230, 14], "", 16, (0.85, 0.85, 0.9, 1), 3),
        label("ChallengeObjNameText", [180, 28], [-50, 14], "", 16, GOLD, 3),
        label("WinnerNameText", [180, 28], [150, 14], "", 16, (1, 1, 1, 1), 3),
        node("Mask", size=[600, 30], pos=[0, -16], children=[group]), reward])
    content = top_content([], 380, 6)
    viewport = node("Viewport", size=[660, 380], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])],
                    children=[content])
    viewport["rectTransform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [0, 0]})
    bg = node("BG", size=[700, 500], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[700, 60], pos=[0, 220], comps=[image(DARK)], children=[
            label("Text", [400, 50], None, "击杀记录", 28, GOLD), button("close", [50, 50], [320, 0], "X", RED)]),
        node("Scroll View", size=[660, 380], pos=[0, -20], comps=[
            {"type": "ScrollRect", "fields": {"horizontal": False, "vertical": True}}, image([0, 0, 0, 0.15])],
            children=[viewport]),
        row, label("NoKillRecordText", [400, 40], [0, -20], "暂无击杀记录", 22, active=False)])
    return stretch("ChallengeClubRecord", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def sweep_over():
    def group(name, pos):
        return node(name, size=[420, 80], pos=pos, comps=[{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 10, "childAlignment": 4, "childForceExpandWidth": False, "childForceExpandHeight": False,
            "childControlWidth": False, "childControlHeight": False}}])
    item = node("Item", size=[64, 64], active=False, comps=[image(DARK)], children=[
        node("Icon", size=[56, 56], comps=[image([1, 1, 1, 1])]), label("Num", [60, 22], [0, -22], "", 14)])
    right = node("Right", size=[480, 300], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 50], [0, 110], "扫荡完成", 28, GOLD),
        node("Mask", size=[440, 120], pos=[0, 10], children=[group("RewardGroup", [0, 0]),
                                                             group("RewardGroup_Single", [0, 0])]),
        item, button("BT_Back", [150, 48], [0, -100], "确定", BLUE, 20)])
    return stretch("SweepOver", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[right])


def anchored(n, anchor, pivot=None):
    n.setdefault("rectTransform", {}).update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    if pivot:
        n["rectTransform"]["pivot"] = list(pivot)
    return n


def rank_badges(other):
    colours = [[0.95, 0.78, 0.2, 1], [0.8, 0.82, 0.86, 1], [0.78, 0.5, 0.28, 1]]
    badges = [node(str(i), size=[30, 30], comps=[image(c)], active=False,
                   children=[label("Text", [30, 30], None, str(i + 1), 16, (0.1, 0.1, 0.1, 1))])
              for i, c in enumerate(colours)]
    badges.append(node(other, size=[30, 30], active=False, children=[label("Text", [30, 30], None, "", 16)]))
    return node("Rank", size=[30, 30], pos=[-130, 0], children=badges)


def club_boss_page():
    """The road-hall boss page, a plug of the HUD on the boss map."""
    fill = stretch("Fill", comps=[image(RED)])
    bar = node("BossHPBar", size=[300, 18], pos=[30, -14], comps=[
        image([0.1, 0.1, 0.12, 1]),
        {"type": "Slider", "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 1,
                                      "fillRect": {"$ref": "Control/BossStatePos/BossSatae/BossHPBar/Fill Area/Fill",
                                                   "component": "RectTransform"}}}],
        children=[stretch("Fill Area", children=[fill]), label("Text", [300, 18], None, "", 14)])
    boss = anchored(node("BossStatePos", size=[420, 80], pos=[0, -105], children=[
        node("BossSatae", size=[420, 80], comps=[image([0, 0, 0, 0.5])], children=[
            bar,
            node("BossHead", size=[64, 64], pos=[-170, 0], comps=[image([0.3, 0.3, 0.35, 1])], children=[
                node("Icon", size=[60, 60], comps=[image([1, 1, 1, 0])]),
                label("LvText", [40, 20], [20, -24], "", 14)]),
            label("Name", [300, 24], [30, 14], "道馆首领", 16, GOLD)])]), (0.5, 1))
    auto = button("BT_AutoBattle", [110, 44], [0, -81], "", BLUE, 17, extra=[
        label("ON", [106, 40], None, "自动攻击", 17, GOLD), label("OFF", [106, 40], None, "停止攻击", 17, GOLD,
                                                                  active=False)])
    buttons = anchored(node("ButtonGroup", size=[120, 220], pos=[-80, 40], children=[
        button("BT_Leave", [110, 44], [0, 81], "离开", BLUE, 17),
        button("BT_AttackLineup", [110, 44], [0, 27], "进攻阵容", BLUE, 17),
        button("BT_DefendLineup", [110, 44], [0, -27], "防守阵容", BLUE, 17), auto]), (1, 0.5))
    # The penalty button fades with the seconds through its group's alpha.
    # It sits under the boss bar, clear of the board.
    penalty_button = button("BT_Penalty", [150, 44], None, "", RED, 15)
    penalty_button["components"].append({"type": "CanvasGroup"})
    penalty_button["active"] = False
    penalty = anchored(node("Inspire", size=[320, 50], pos=[0, -130], children=[penalty_button]), (0.5, 1))
    # Beside the button column: the task tracker keeps the left.
    board = anchored(node("OutputLeaderboardPos", size=[320, 400], pos=[-160, -20]), (1, 0.5), (1, 0.5))
    return stretch("ClubBoss", children=[stretch("Control", children=[board, buttons, boss, penalty])])


def plunder_button():
    plunder = button("BT_Plunder", [52, 30], [120, 0], "掠夺", RED, 15)
    plunder["children"][0]["components"][0]["fields"]["color"] = [1, 1, 1, 1]
    return plunder


def club_board():
    """The road-hall boss's damage board, under the page's board anchor."""
    group = node("Group", size=[300, 270], comps=[{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}])
    group["rectTransform"].update({"pivot": [0.5, 1], "anchoredPosition": [0, 135]})
    row = node("OutputLeaderboardPrefab", size=[300, 52], active=False, children=[
        node("Border", size=[300, 52], comps=[image(CARD)], children=[
            rank_badges("3"),
            label("NameText", [120, 24], [-45, 11], "", 15, GOLD, 3),
            label("FamilyText", [120, 22], [-45, -12], "", 13, (0.8, 0.85, 0.95, 1), 3),
            # The damage stands level with the plunder button, left of it.
            label("DamageText", [70, 24], [52, 0], "", 14, (0.9, 0.9, 0.9, 1), 5),
            plunder_button()])])
    return node("OutputLeaderboard_Club", size=[320, 400], comps=[image([0.06, 0.08, 0.12, 0.85])], children=[
        label("Title", [200, 30], [-40, 180], "伤害排行", 18, GOLD),
        button("BT_PlunderRecord", [100, 30], [100, 180], "掠夺记录", BLUE, 14, extra=[
            node("RedPoint", size=[14, 14], pos=[46, 12], comps=[image(RED)], active=False)]),
        node("Mask", size=[300, 270], pos=[0, 20], comps=[{"type": "RectMask2D"}], children=[group]),
        node("MyDamage", size=[300, 52], pos=[0, -170], children=[
            node("Border", size=[300, 52], comps=[image([0.25, 0.2, 0.12, 1])], children=[
                rank_badges("Other"),
                label("RankText", [120, 34], [-40, 0], "", 16, GOLD, 3),
                label("DamageText", [130, 34], [75, 0], "", 15, (0.9, 0.9, 0.9, 1), 5)])]),
        row])


def plunder_record():
    row = node("RecordPrefab", size=[640, 44], active=False, comps=[image(CARD)], children=[
        label("TimeText", [150, 28], [-235, 0], "", 15, (0.85, 0.85, 0.9, 1), 3),
        label("Plunderer", [140, 28], [-85, 0], "", 15, GOLD, 3),
        label("Defender", [140, 28], [60, 0], "", 15, (1, 1, 1, 1), 3),
        label("PlunderDamage", [90, 28], [180, 0], "", 15, (0.9, 0.9, 0.6, 1), 5),
        label("IsWin", [70, 28], [275, 0], "", 15, (0.7, 1, 0.7, 1))])
    group = top_content([], 360, 6)
    group["name"] = "RecordGroup"
    bg = node("BG", size=[700, 500], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[700, 60], pos=[0, 220], comps=[image(DARK)], children=[
            label("Text", [400, 50], None, "掠夺记录", 28, GOLD), button("BT_Close", [50, 50], [320, 0], "X", RED)]),
        node("Content", size=[660, 400], pos=[0, -30], children=[
            node("Border", size=[660, 400], comps=[image([0, 0, 0, 0.15])], children=[
                label("Header", [640, 26], [0, 185], "时间　　　　　掠夺者　　　　　被掠夺者　　　　伤害　　结果", 15,
                      (0.7, 0.75, 0.85, 1), 3),
                node("Mask", size=[660, 360], pos=[0, -15], comps=[{"type": "RectMask2D"}], children=[group])])]),
        row, label("NoKillRecordText", [400, 40], [0, -20], "暂无掠夺记录", 22, active=False)])
    return stretch("ChallengeClubPlunderRecord", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


def plunder_battle_over():
    right = node("Right", size=[480, 300], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 50], [0, 110], "掠夺结束", 28, GOLD),
        node("WinText", size=[420, 80], pos=[0, 10], active=False, children=[
            label("Text", [420, 60], None, "", 22, (0.7, 1, 0.7, 1))]),
        label("LoseText", [420, 60], [0, 10], "掠夺失败", 24, (1, 0.6, 0.5, 1), active=False),
        button("BT_Back", [150, 48], [0, -100], "确定", BLUE, 20)])
    return stretch("ClubPlunderBattleOver", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[right])


def emblem_window():
    """The emblem window: the cells on the left, the bonus lines, the cost,
    the coin stock and the two buttons on the right."""
    cell = node("EmblemPrefab", size=[150, 170], active=False, comps=[image(CARD, raycast=True)], children=[
        node("Border", size=[150, 170], comps=[image([1, 1, 1, 0.08])]),
        node("Icon", size=[84, 84], pos=[0, 25], comps=[image([1, 1, 1, 0])]),
        label("NameText", [140, 26], [0, -35], "", 17, GOLD),
        label("LevelText", [140, 24], [0, -62], "", 15, (0.85, 0.9, 1, 1)),
        node("ChooseBorder", size=[156, 176], active=False, comps=[image([1, 0.85, 0.3, 0.35])]),
        node("Prompt", size=[220, 70], pos=[0, 125], active=False, comps=[image([0.02, 0.03, 0.05, 0.95])],
             children=[label("Text", [210, 62], None, "", 14, (1, 1, 1, 1))])])
    grid = node("EmblemGroup", size=[520, 400], pos=[-300, -10], comps=[{"type": "GridLayoutGroup", "fields": {
        "cellSize": [150, 170], "spacing": [16, 60], "startCorner": 0, "childAlignment": 1}}])
    lines = node("EmblemDamageTextGroup", size=[460, 200], pos=[0, 80], comps=[
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childControlWidth": False,
                                                   "childControlHeight": False, "childForceExpandWidth": False,
                                                   "childForceExpandHeight": False}}],
        children=[label("Line%d" % i, [460, 28], None, "", 16, (0.9, 0.95, 1, 1), 3) for i in range(6)])
    right = node("Right", size=[500, 480], pos=[290, -10], comps=[image(DARK)], children=[
        label("Title", [460, 30], [0, 215], "徽章加成", 20, GOLD), lines,
        node("Border", size=[480, 200], pos=[0, -130], comps=[image(CARD)], children=[
            label("CompositeText", [440, 30], [0, 60], "", 17, (1, 1, 1, 1)),
            link_label("EmblemNumText", [200, 30], [0, 20], 17, GOLD),
            button("BT_Composite", [160, 50], [80, -55], "升级", GREEN, 20),
            button("BT_CompositeDescription", [160, 50], [-100, -55], "升级说明", BLUE, 18)])])
    prompt = node("CompositeDescription", size=[420, 150], pos=[150, -60], active=False,
                  comps=[image([0.02, 0.03, 0.05, 0.96])],
                  children=[label("Text", [400, 140], None, "使用道馆币升级徽章，提升对应属性宠物的能力。", 16)])
    bg = node("BG", size=[1200, 640], comps=[image(PANEL, raycast=True)], children=[
        node("Title", size=[1200, 60], pos=[0, 290], comps=[image(DARK)], children=[
            label("Text", [400, 50], None, "道馆徽章", 30, GOLD), button("BT_Close", [50, 50], [565, 0], "X", RED)]),
        node("ChallengePanelGroup", size=[1200, 560], pos=[0, -20], children=[
            node("ClubEmblemPanel", size=[1200, 560], children=[grid, right])]),
        cell, prompt])
    return stretch("ClubEmblem", comps=[image([0, 0, 0, 0.55], raycast=True)], children=[bg])


# The sample emblems (pet kinds 2, 5 and 9) in their kinds' colours.
EMBLEMS = {2: (200, 90, 60), 5: (150, 120, 80), 9: (90, 110, 170)}


def emblem_icon(colour):
    def pixel(x, y):
        dx, dy = abs(x - 31.5), abs(y - 31.5)
        if dx + dy > 30:
            return (0, 0, 0, 0)
        if dx + dy > 25:
            return (240, 220, 160, 255)
        if dx < 5 and dy < 14 or dy < 5 and dx < 14:
            return (250, 245, 220, 255)
        return colour + (255,)
    return pixel


def emblem_rows():
    """The three emblems, five levels at 100 club coin a level more, and
    each emblem's bonus at every level (the first property entry's type and
    bonus in hundredths)."""
    medals = [{"id": e, "name": "club_emblem_%d" % e, "icon": "Emblem%d" % e} for e in EMBLEMS]
    levels = [{"level": lv, "Exp": 100 * lv} for lv in range(1, 6)]
    kinds = {2: (2, 150), 5: (3, 125), 9: (10, 100)}  # property type, bonus a level
    props = []
    for e, (kind, step) in kinds.items():
        for lv in range(1, 6):
            props.append({"id": len(props), "medal_Id": e, "level": lv, "add_prop": [[1, kind, step * lv]]})
    return medals, levels, props


# The clubs' pictures: a round crest in the club's colour with a light ring.
CLUBS = {1: (200, 70, 60), 2: (60, 120, 200), 3: (70, 160, 90)}


def crest(colour):
    def pixel(x, y):
        d = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
        if d > 30:
            return (0, 0, 0, 0)
        if d > 26:
            return (240, 220, 160, 255)
        if abs(x - 31.5) + abs(y - 31.5) < 12:
            return (250, 240, 200, 255)
        return colour + (255,)
    return pixel


def npc(npc_id, name, shop, x, z):
    return {"tesk_id": npc_id, "npc_name": name, "Title": "Title_0", "npc_speak": [], "Title_colour": 1,
            "npc_body": 100000, "npc_type": 1, "npc_condition": [], "shop_type": shop, "npc_map": 1, "npc_city": 1,
            "npc_position": [x, 0.0, z], "npc_rotation": [0.0, 180.0, 0.0], "npc_scale": [1.0, 1.0, 1.0],
            "height": 2.0, "radius": 0.5, "unit_MoveType": 0, "unit_MoveType1": [], "unit_speed": 0,
            "unit_warning": 5.0, "position_camera": [1.5, 3.0], "npc_talk": 0, "npc_talk_Sound": []}


def hall(hall_id, name):
    return {"Hall_id": hall_id, "Hall_name": name, "type": 1, "Hall_info": name, "First_Task": 0,
            "Progress_Award": [], "city_id": 100 + hall_id, "library_seat": [0, 0], "Patriarchal_Stance": [0, 0],
            "pet_Stance": [0, 0], "statue_Stance": [0, 0]}


def boss(boss_id, hall_id, npc_id, level, intro):
    return {"id": boss_id, "RoadHall_id": hall_id, "monster_name": "-9029010", "NpcId": npc_id,
            "ClubMasterIcon": "ClubMaster%d" % hall_id, "Type": 1, "fbNpcId": npc_id, "Level_limits": level, "unit_monsterid": [[3101]],
            "unit_level": level + 5, "born_point": [0, 0], "battle_map": 1, "center": [0, 0], "Refresh_time": 3600,
            "LastKill_reward": 9701, "hall_intr": intro}


def unlock(row, level, name):
    return {"unlock_limt": level, "id": 0, "type": row, "name": name, "mode": 0, "Icon_id": "", "Model_id": "",
            "Model_Size": 1, "function_Des": name, "unlock_Des": name}


TEXTS = [
    ("-400718", ("剩余挑战次数：{0}", "剩餘挑戰次數：{0}", "Attempts left: {0}")),
    ("-400720", ("每日{0}次", "每日{0}次", "{0} a day")),
    ("-400729", ("{0}%", "{0}%", "{0}%")),
    ("-400730", ("挑战人数：{0}", "挑戰人數：{0}", "Challengers: {0}")),
    ("-100544", ("复活倒计时：", "復活倒計時：", "Back in ")),
    ("-400705", ("{0}分{1}秒", "{0}分{1}秒", "{0}m {1}s")),
    ("-400706", ("{0}分{1:00}秒", "{0}分{1:00}秒", "{0}m {1:00}s")),
    ("-400731", ("今日挑战次数已用完，是否花费200钻石进入？", "今日挑戰次數已用完，是否花費200鑽石進入？",
                 "No attempts left today. Enter for 200 diamonds?")),
    ("-400721", ("{0}月{1}日 {2}", "{0}月{1}日 {2}", "{0}/{1} {2}")),
    ("-400722", ("{0}×{1}", "{0}×{1}", "{0} ×{1}")),
    ("-400725", ("剩余次数：{0}", "剩餘次數：{0}", "Attempts left: {0}")),
    ("-400726", ("今日已挑战", "今日已挑戰", "Done for today")),
    ("-300369", ("今日挑战次数已用完", "今日挑戰次數已用完", "No attempts left today")),
    ("-100145", ("无", "無", "None")),
    ("-400782", ("请在大地图上挑战道馆", "請在大地圖上挑戰道館", "Challenge the club from the world map")),
    ("club_hall_1", ("烈焰道馆", "烈焰道館", "Blaze Club")),
    ("club_hall_2", ("深蓝道馆", "深藍道館", "Deepsea Club")),
    ("club_hall_3", ("青木道馆", "青木道館", "Greenwood Club")),
    ("club_npc_2195", ("馆主赤焰", "館主赤焰", "Master Chiyan")),
    ("club_npc_2196", ("馆主海澜", "館主海瀾", "Master Hailan")),
    ("club_npc_2197", ("馆主青松", "館主青松", "Master Qingsong")),
    ("club_intro_1", ("烈焰道馆的守护者喷吐火焰，全服训练家合力击败它可获得丰厚奖励。",
                      "烈焰道館的守護者噴吐火焰，全服訓練家合力擊敗它可獲得豐厚獎勵。",
                      "The Blaze Club's guardian breathes fire; beat it together for a rich reward.")),
    ("club_intro_2", ("深蓝道馆的守护者潜伏在水中，攻击时要当心它的反击。",
                      "深藍道館的守護者潛伏在水中，攻擊時要當心它的反擊。",
                      "The Deepsea Club's guardian hides in the water; mind its counters.")),
    ("club_intro_3", ("青木道馆的守护者力大无穷，集结伙伴一起挑战吧。",
                      "青木道館的守護者力大無窮，集結夥伴一起挑戰吧。",
                      "The Greenwood Club's guardian is mighty; gather your friends.")),
    ("club_unlock_13", ("个人道馆", "個人道館", "Personal clubs")),
    ("-400688", ("家族：无", "家族：無", "Family: none")),
    ("-400707", ("{0}秒", "{0}秒", "{0}s")),
    ("-400734", ("掠夺成功，获得伤害{0}", "掠奪成功，獲得傷害{0}", "Plunder won: {0} damage gained")),
    ("-400735", ("成功", "成功", "Won")),
    ("-400736", ("失败", "失敗", "Lost")),
    ("-300279", ("请先关闭结算界面", "請先關閉結算介面", "Close the result first")),
    ("-300280", ("不能掠夺自己", "不能掠奪自己", "You cannot plunder yourself")),
    ("-300281", ("首领已被击败，无法掠夺", "首領已被擊敗，無法掠奪", "The boss is beaten; nothing to plunder")),
    ("-400712", ("下一级：{0}系宠物{1}+{2}%", "下一級：{0}系寵物{1}+{2}%", "Next: {0} pets {1} +{2}%")),
    ("-400713", ("已达到最高等级", "已達到最高等級", "Top level reached")),
    ("-400714", ("等级 {0}", "等級 {0}", "Level {0}")),
    ("-400715", ("升级{0}需要道馆币{1}", "升級{0}需要道館幣{1}", "Upgrading {0} costs {1} club coins")),
    ("-400716", ("{0}系宠物{1}+{2}%", "{0}系寵物{1}+{2}%", "{0} pets: {1} +{2}%")),
    ("-400717", ("当前拥有道馆币：{0}", "當前擁有道館幣：{0}", "Club coins held: {0}")),
    ("-400719", ("{0}系宠物：尚未获得加成", "{0}系寵物：尚未獲得加成", "{0} pets: no bonus yet")),
    ("-300399", ("道馆币不足，是否前往获取？", "道館幣不足，是否前往獲取？", "Not enough club coins. Go and get some?")),
    ("-300400", ("{0}已达到最高等级", "{0}已達到最高等級", "{0} is at its top level")),
    ("club_emblem_2", ("格斗徽章", "格鬥徽章", "Fight Emblem")),
    ("club_emblem_5", ("地面徽章", "地面徽章", "Ground Emblem")),
    ("club_emblem_9", ("钢铁徽章", "鋼鐵徽章", "Steel Emblem")),
    ("club_unlock_14", ("全服道馆", "全服道館", "Shared clubs")),
    ("-400723", ("{0}·{1}", "{0}·{1}", "{0} · {1}")),
    ("-400724", ("需要等级{0}", "需要等級{0}", "Needs level {0}")),
    ("-400727", ("满血", "滿血", "Full HP")),
    ("-400728", ("无法扫荡", "無法掃蕩", "No sweep")),
    ("-300396", ("徽章排行即将开放", "徽章排行即將開放", "Emblem ranks are coming soon")),
]


if __name__ == "__main__":
    write("challengeclub_ui", "NewNationalChallengeClub", national_window())
    write("challengeclub_ui", "NewPersonalChallengeClub", national_window(personal=True))
    write("challengeclub_ui", "NationalChallengeClub", challenge_list())
    write("challengeclub_ui", "PersonalChallengeClub", challenge_list(personal=True))
    write("challengeclub_ui", "SweepOver", sweep_over())
    write("challengeclub_ui", "ChallengeClubRecord", kill_record())
    write("challengeclub_ui", "ClubBoss", club_boss_page())
    write("challengeclub_ui", "OutputLeaderboard_Club", club_board())
    write("challengeclub_ui", "ChallengeClubPlunderRecord", plunder_record())
    write("challengeclub_ui", "ClubPlunderBattleOver", plunder_battle_over())
    write("challengeclub_ui", "ClubEmblem", emblem_window())
    for emblem_id, colour in EMBLEMS.items():
        write_png(os.path.join(ROOT, "challengeclub_ui", "Emblem%d.png" % emblem_id), 64, 64, emblem_icon(colour))
    medals, levels, props = emblem_rows()
    write_rows("RoadHall_Medal.json", "id", medals)
    write_rows("RoadHall_MedalLv.json", "level", levels)
    write_rows("RoadHall_MedalProp.json", "id", props)
    for hall_id, colour in CLUBS.items():
        write_png(os.path.join(ROOT, "challengeclub_ui", "Club%d.png" % hall_id), 64, 64, crest(colour))
        write_png(os.path.join(ROOT, "challengeclub_icon", "ClubMaster%d.png" % hall_id), 64, 64, crest(colour))
    write_rows("npc.json", "tesk_id", [npc(2195, "club_npc_2195", [28, 27, 29], -14.0, 31.0),
                                       npc(2196, "club_npc_2196", [28], -30.0, 40.0),
                                       npc(2197, "club_npc_2197", [28], -36.0, 44.0)])
    write_rows("Road_Hall.json", "Hall_id", [hall(1, "club_hall_1"), hall(2, "club_hall_2"), hall(3, "club_hall_3")])
    write_rows("RoadHall_battle.json", "id", [boss(3001, 1, 2195, 2, "club_intro_1"),
                                              boss(3002, 2, 2196, 10, "club_intro_2"),
                                              boss(3003, 3, 2197, 20, "club_intro_3")])
    write_rows("Unlock_Preview.json", "type", [unlock(13, 2, "club_unlock_13"), unlock(14, 2, "club_unlock_14")])
    add_texts(TEXTS)
