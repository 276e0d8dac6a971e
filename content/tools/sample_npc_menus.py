#!/usr/bin/env python3
"""Writes the sample templates of the NPC function menu "npcentrance" and the
NPC dialogue "npcDialog" (content/bundles/commonui/templates/).

npcentrance: the group "template", whose children are the menu's buttons,
named after the NPC function codes, plus "talk" and "battle"; each button
carries its caption "Text". The group is moved to the NPC's screen point and
stacks the buttons it shows around its middle.

npcDialog: the talk panel "DialogTalk" (NPC block "leftTalk", player block
"rightTalk", each with "namebg/name"; the text box "talk" with "text" and
the arrow "btnNext/Image"; the "next" button "btnNext"; the task list
"ShowTask/Content" with its hidden row "item"; the ring-level choice
"ShowRunLvl/Content" with "primary", "intermediate" and "senior"; "mask"),
the narration panel "PlotTalk" ("bg", "mid/playerInfo" with "Text" and its
three images, the skip button "mid/exit") and the challenge panel
"NpcChallange" (name and limit texts under "bg/top", six line-up cells and
three reward cells, the beaten mark, start and leave buttons).

Run it again after changing the layout below; the output is committed.
"""
from plug_nodes import BUTTON, image, node, text, write

CODES = ["arena", "running", "security", "Appraisal", "Gashapon", "shop", "rank", "mail", "club", "Open",
         "Challange", "AirDropExchange", "BusStation", "Quay", "Pepsihouse", "Battle", "GOFight", "Experience",
         "prestige", "Guard", "transfer", "transport", "Domestication", "FamilyTask", "FamilyShow",
         "PersonalChallengeClub", "NationalChallengeClub", "ClubEmblem", "CampExchange", "BeReborn", "Duel", "ToRob",
         "LightHouse", "talk", "battle"]


# What each menu button reads (the nodes keep the function codes' names).
CAPTIONS = {"arena": "竞技场", "running": "跑环", "security": "治安", "Appraisal": "鉴定", "Gashapon": "扭蛋",
            "shop": "商店", "rank": "排行", "mail": "邮件", "club": "道馆", "Open": "开启", "Challange": "挑战",
            "AirDropExchange": "空投兑换", "BusStation": "车站", "Quay": "码头", "Pepsihouse": "百事屋",
            "Battle": "战斗", "GOFight": "出战", "Experience": "历练", "prestige": "声望", "Guard": "守卫",
            "transfer": "传送", "transport": "运输", "Domestication": "驯养", "FamilyTask": "家族任务",
            "FamilyShow": "家族展示", "PersonalChallengeClub": "个人挑战", "NationalChallengeClub": "全国挑战",
            "ClubEmblem": "道馆徽章", "CampExchange": "阵营兑换", "BeReborn": "重生", "Duel": "切磋",
            "ToRob": "抢夺", "LightHouse": "灯塔", "talk": "对话", "battle": "战斗"}


def button(name, size, pos, caption, colour=(0.2, 0.45, 0.75, 1)):
    return node(name, size, pos, [image(list(colour), raycast=True), BUTTON],
                [node("Text", [size[0] - 8, size[1] - 6], None, [text(caption, 18)])])


def npc_entrance():
    buttons = [button(code, [150, 44], None, CAPTIONS[code]) for code in CODES]
    # An NPC offers any few of the functions: the shown buttons stack one
    # under the other, centred beside the NPC, whichever they are.
    column = {"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 4, "childControlWidth": False,
        "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}
    tree = node("npcentrance", None, None, None, [node("template", [170, 360], [0, 0], [column], buttons)])
    tree["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return tree


# A reward cell: its empty look, and the item's quality frame, icon and count
# that the cell's component fills.
def cell(name, pos):
    return node(name, [80, 80], pos, [image([0.3, 0.3, 0.35, 1])],
                [node("empty", [70, 70], None, [image([0.15, 0.15, 0.2, 1])]),
                 node("quality", [76, 76], None, [image([1, 1, 1, 1])], active=False),
                 node("Item", [70, 70], None, [image([1, 1, 1, 1])], active=False),
                 node("num", [60, 22], [0, -28], [text("", 16)])])


def talk_panel():
    # The speaker's name tab stands on the talk box's top edge (at -180),
    # whole, not with its lower part under the box.
    block = lambda name, x: node(name, [300, 60], [x, -158], None,
                                 [node("namebg", [260, 44], None, [image([0.1, 0.1, 0.15, 1])],
                                       [node("name", [250, 40], None, [text("", 22)])])], active=False)
    row = node("item", [420, 56], None, [image([0.2, 0.3, 0.4, 1], raycast=True)],
               [node("Text", [300, 48], [30, 0], [text("", 20)]),
                node("Conduct", [40, 40], [-180, 0], [image([0.3, 0.5, 1, 1])], active=False),
                node("performable", [40, 40], [-180, 0], [image([0.3, 1, 0.5, 1])], active=False),
                node("Receive", [40, 40], [-180, 0], [image([1, 0.4, 0.3, 1])], active=False)], active=False)
    runs = [button(n, [220, 60], [0, 90 - 90 * i], "") for i, n in enumerate(["primary", "intermediate", "senior"])]
    return node("DialogTalk", [1280, 720], None, None, [
        block("leftTalk", -400),
        block("rightTalk", 400),
        node("talk", [1100, 180], [0, -270], [image([0.05, 0.05, 0.1, 0.85])], [
            node("text", [1040, 150], None, [text("", 26, align=0)]),
            node("btnNext", [60, 60], [500, -60], None, [node("Image", [40, 40], None, [image([1, 1, 1, 1], "talk_next")])]),
        ], active=False),
        node("btnNext", [1280, 720], None, [image([0, 0, 0, 0.01], raycast=True), BUTTON]),
        node("ShowTask", [460, 300], [360, 80], [image([0.05, 0.05, 0.1, 0.8])],
             [node("Content", [440, 280], None, None, [row])], active=False),
        node("ShowRunLvl", [300, 320], [380, 60], [image([0.05, 0.05, 0.1, 0.8])],
             [node("Content", [280, 300], None, None, runs)], active=False),
        node("mask", [1280, 720], None, [image([0, 0, 0, 0.5])], active=False),
    ])


def plot_panel():
    images = [node(n, [200, 200], [x, 0], [image([0, 0, 0, 0])]) for n, x in
              [("Image", -300), ("Image (1)", 0), ("Image (2)", 300)]]
    return node("PlotTalk", [1280, 720], None, None, [
        node("bg", [1280, 720], None, [image([0, 0, 0, 0], raycast=True), BUTTON]),
        node("mid", [1280, 400], None, None, [
            node("playerInfo", [1000, 200], None, None, images + [node("Text", [960, 160], None, [text("", 26)])]),
            button("exit", [120, 50], [560, 300], "Skip"),
        ]),
    ], active=False)


def challenge_panel():
    lineup = [cell("grid" if i == 0 else "grid ({0})".format(i), [-250 + 100 * i, 40]) for i in range(6)]
    rewards = [cell("grid" if i == 0 else "grid ({0})".format(i), [-100 + 100 * i, 0]) for i in range(3)]
    return node("NpcChallange", [1280, 720], None, [image([0, 0, 0, 0.6], raycast=True)], [
        node("bg", [760, 520], None, [image([0.1, 0.12, 0.18, 1])], [
            node("top", [740, 80], [0, 210], None, [
                node("Text", [300, 40], [-180, 0], [text("", 24)]),
                node("Text (1)", [160, 40], [160, 0], [text("", 20)],
                     [node("Text", [120, 40], [130, 0], [text("", 20)])]),
            ]),
            node("mid", [740, 400], [0, -40], None, [
                node("Lineup", [700, 120], [0, 80], None, lineup),
                node("reward", [400, 100], [0, -60], None, rewards),
                node("Challange_win", [120, 60], [260, -60], [image([1, 0.8, 0.2, 1])], active=False),
                button("Button", [180, 56], [-120, -160], "Start", (0.3, 0.7, 0.35, 1)),
                button("Button (1)", [180, 56], [120, -160], "Leave", (0.6, 0.3, 0.3, 1)),
            ]),
        ]),
    ], active=False)


def npc_dialog():
    tree = node("npcDialog", None, None, None, [talk_panel(), plot_panel(), challenge_panel()])
    tree["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return tree


if __name__ == "__main__":
    write("commonui", "npcentrance", npc_entrance())
    write("commonui", "npcDialog", npc_dialog())
