#!/usr/bin/env python3
"""Writes the sample content of the camp's supply escort:

- content/bundles/camp_ui/templates/CampMateriel.json: the escort dialogue
  ("BG" with "Title/BT_Close|Text", "Border/ContentText|PromptText", the
  star row "Border/StartLv/StarLvGroup" with its template "StarItem", the
  reward row "Border/Reward/Mask/RewardGroup" with its cell template
  "RewardItem", and "Border/ButtonGroup" holding "Receive" (the refresh and
  accept buttons, their cost buttons with "Icon" and "Text", and the
  refresh count "RefreshNum") and then "Submit" ("BT_Achieve"));
- content/bundles/camp_ui/templates/CampTransportation.json: the HUD's
  escort panel ("BG" with the link "DestinationText", "StartLv/StarLvGroup"
  and its template "StarItem", "PromptText" and "BT_Resign");
- content/bundles/mount_model/templates/15270012.json: the carriage with
  its seats "seat_0" (the supply box) and "seat_1" (the rider);
- the escort tables (both whole): the constants row and the tasks of lines
  1 and 2 (one description with a bracketed note, one without);
- the escort NPCs: the accepting quartermaster beside the arena keeper on
  the sandbox map and the receiving one in the second city;
- the star rewards and the texts the dialogue shows.

Rerun it after changing the rows below; the outputs are committed.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, text, write, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.1, 0.12, 0.18, 1]
CARD = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]

ACCEPT_NPC = 2198
COMMIT_NPC = 2199
REFRESH_ITEM = 10030002


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def button(name, words, size, pos=None, color=BTN, font=22):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=font, color=GOLD)])


def cost(name, pos):
    """A cost under its button: the item's icon and have/need."""
    return node(name, size=[180, 36], pos=pos, comps=[image([0, 0, 0, 0.3], raycast=True), BUTTON], children=[
        node("Icon", size=[32, 32], pos=[-66, 0], comps=[image([1, 1, 1, 1])]),
        label("Text", "", [130, 32], [20, 0], 18, (1, 1, 1, 1), 3),
    ])


def reward_item():
    return node("RewardItem", size=[96, 96], comps=[image(CARD)], active=False, children=[
        node("Broder", size=[96, 96], comps=[image([0.45, 0.6, 0.85, 1])]),
        node("Icon", size=[80, 80], comps=[image([1, 1, 1, 1])]),
        label("Num", "", [90, 26], [0, -34], 18, DARK, 5),
    ])


def camp_materiel():
    row = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4, "childControlWidth": False,
                                                       "childControlHeight": False, "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False}}
    return node("CampMateriel", children=[
        node("BG", size=[760, 560], comps=[image(PANEL)], children=[
            node("Title", size=[760, 64], pos=[0, 248], comps=[image([0.2, 0.16, 0.1, 1])], children=[
                label("Text", "", [500, 50], None, 30, GOLD),
                button("BT_Close", "X", [52, 52], [350, 0]),
            ]),
            node("Border", size=[720, 470], pos=[0, -30], children=[
                label("ContentText", "", [680, 70], [0, 170], 22, (1, 1, 1, 1), 3),
                label("PromptText", "", [680, 34], [0, 120], 18, [0.6, 0.85, 1, 1], 3),
                node("StartLv", size=[680, 48], pos=[0, 74], children=[
                    label("Label", "星级", [100, 40], [-290, 0], 22, GOLD, 3),
                    node("StarLvGroup", size=[400, 44], pos=[-40, 0], comps=[row]),
                    node("StarItem", size=[40, 40], comps=[image([1, 0.8, 0.2, 1])], active=False),
                ]),
                node("Reward", size=[680, 120], pos=[0, -20], children=[
                    node("Mask", size=[680, 110], comps=[image([0, 0, 0, 0.2]), {"type": "RectMask2D"}], children=[
                        node("RewardGroup", size=[680, 100], comps=[row]),
                        reward_item(),
                    ]),
                ]),
                node("ButtonGroup", size=[720, 140], pos=[0, -160], children=[
                    node("Receive", size=[720, 140], children=[
                        node("RefreshStartLv", size=[240, 120], pos=[-170, 0], children=[
                            button("BT_RefreshStartLv", "刷新星级", [200, 56], [0, 20]),
                            cost("BT_RefreshStartLvNeed", [0, -34]),
                        ]),
                        node("ReceiveTask", size=[240, 120], pos=[170, 0], children=[
                            button("BT_ReceiveTask", "接取任务", [200, 56], [0, 20]),
                            cost("BT_ReceiveTaskNeed", [0, -34]),
                        ]),
                        label("RefreshNum", "", [240, 30], [0, -62], 18, (1, 1, 1, 1)),
                    ]),
                    node("Submit", size=[720, 140], children=[
                        button("BT_Achieve", "提交任务", [220, 60], [0, 0]),
                    ]),
                ]),
            ]),
        ]),
    ])


def camp_transportation():
    """The HUD's escort panel, hidden until an escort runs."""
    row = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 4, "childAlignment": 3, "childControlWidth": False,
                                                       "childControlHeight": False, "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False}}
    link = text("", 20, [0.5, 0.85, 1, 1], 3)
    link["fields"]["raycastTarget"] = True
    # Two lines (the robberies, the loss): spaced so the glyphs of one stay
    # clear of the other's.
    prompt = label("PromptText", "", [280, 60], [0, -20], 16, (1, 1, 1, 1), 0)
    prompt["components"][0]["fields"]["lineSpacing"] = 1.3
    return node("CampTransportation", size=[300, 170], children=[
        node("BG", size=[300, 170], comps=[image([0.1, 0.12, 0.18, 0.85])], children=[
            node("DestinationText", size=[280, 30], pos=[0, 62], comps=[link]),
            node("StartLv", size=[280, 30], pos=[0, 28], children=[
                node("StarLvGroup", size=[280, 28], comps=[row]),
                node("StarItem", size=[24, 24], comps=[image([1, 0.8, 0.2, 1])], active=False),
            ]),
            prompt,
            button("BT_Resign", "放弃", [90, 34], [90, -64], font=18),
        ]),
    ])


def carriage():
    """The escort carriage: the driver's seat and the cargo seat."""
    return {"name": "15270012", "children": [
        {"name": "seat_0"},
        {"name": "seat_1"},
    ]}


def supply_box():
    """The camps' supply box on the cargo seat, with its name plate's anchor."""
    return {"name": "100300", "children": [{"name": "HUD"}]}


def npc(npc_id, name, city, x, z):
    return {"tesk_id": npc_id, "npc_name": name, "Title": "Title_0", "npc_speak": [], "Title_colour": 1,
            "npc_body": 100000, "npc_type": 1, "npc_condition": [], "shop_type": [23], "npc_map": 1,
            "npc_city": city, "npc_position": [x, 0.0, z], "npc_rotation": [0.0, 180.0, 0.0],
            "npc_scale": [1.0, 1.0, 1.0], "height": 2.0, "radius": 0.5, "unit_MoveType": 0, "unit_MoveType1": [],
            "unit_speed": 0, "unit_warning": 5.0, "position_camera": [1.5, 3.0], "npc_talk": 0,
            "npc_talk_Sound": []}


CONSTANTS = [{
    "escort_max": 3, "accept_cost": [1, 1, 2000], "refresh_cost": [2, REFRESH_ITEM, 1], "punishment_cd": 30,
    "task_lineRefresh": [1, 2], "refresh_max_count": 5, "fullstart_num": 5, "loot_num": 3,
    "rob_lost_rate": [1000, 2000, 3000], "info": "", "exrob_lost_rate": [0, 0, 0], "rob_losesafe_time": 60,
    "rob_winsafe_time": 60, "rob_reward": [[1, 100, 500]], "chest_livetime": 60, "refresh_rate": [[1, 50]],
    "robmove_speed": [[1, 100]], "start_time": [[20, 0]], "rate": 100}]

# Star s pays reward 6500 + s (the row's second entry): 50 experience and a
# capture ball a star, within what the sandbox role still needs of its level.
STAR_REWARDS = [[s, 6500 + s] for s in range(1, 6)]
TASKS = [
    {"task_id": 1, "line_id": 1, "appect_npcId": ACCEPT_NPC, "commit_npcId": COMMIT_NPC, "reward_id": STAR_REWARDS,
     "star4_reward": [], "star5_reward": [], "dest": "-9051001"},
    {"task_id": 2, "line_id": 2, "appect_npcId": COMMIT_NPC, "commit_npcId": ACCEPT_NPC, "reward_id": STAR_REWARDS,
     "star4_reward": [], "star5_reward": [], "dest": "-9051002"},
]
REWARDS = [{"reward_id": 6500 + s, "reward_des": "", "reward_type": 0,
            "props_id": [[1, 100, 50 * s], [2, 10030001, s], [2, 10030002, 0]], "icon_url": ""}
           for s in range(1, 6)]

TEXTS = [
    ("-9051001", ("将物资从[0]护送到[1]的军需官处。（途中可能遭到其他阵营的劫掠）",
                  "將物資從[0]護送到[1]的軍需官處。（途中可能遭到其他陣營的劫掠）",
                  "Escort the supplies from [0] to the quartermaster of [1].（Other camps may rob you）")),
    ("-9051002", ("将物资从[0]送回[1]。", "將物資從[0]送回[1]。", "Bring the supplies from [0] back to [1].")),
    ("-300020", ("物资护送", "物資護送", "Supply escort")),
    ("-300021", ("提交物资", "提交物資", "Hand in supplies")),
    ("-1005841", ("剩余刷新次数：{0}", "剩餘刷新次數：{0}", "Refreshes left: {0}")),
    ("-400742", ("提示：{0}", "提示：{0}", "Note: {0}")),
    ("-300337", ("已是最高星级", "已是最高星級", "Already at the top star level")),
    ("-400783", ("刷新道具不足，是否前往购买？", "刷新道具不足，是否前往購買？", "No refresh item. Buy one?")),
    ("-300338", ("放弃护送后{0}分钟内不能接取，剩余{1}分{2}秒", "放棄護送後{0}分鐘內不能接取，剩餘{1}分{2}秒",
                 "No escort within {0} min of giving up: {1} min {2} s left")),
    ("-400023", ("放弃护送后{0}分钟内不能接取，剩余{1}秒", "放棄護送後{0}分鐘內不能接取，剩餘{1}秒",
                 "No escort within {0} min of giving up: {1} s left")),
    ("-300022", ("今日护送次数已达{0}次", "今日護送次數已達{0}次", "Today's {0} escorts are done")),
    ("-300339", ("跟随队长时不能接取护送", "跟隨隊長時不能接取護送", "Not while following the captain")),
    ("-400743", ("前往{0}", "前往{0}", "To {0}")),
    ("-1005842", ("被劫[0]（上限[1]次）\n损失：[2]", "被劫[0]（上限[1]次）\n損失：[2]", "Robbed [0] (at most [1])\nLoss: [2]")),
    ("-400744", ("{0}次", "{0}次", "{0} times")),
    ("-300029", ("无", "無", "none")),
    ("-400745", ("奖励减少{0}%", "獎勵減少{0}%", "rewards down {0}%")),
    ("-400746", ("_", "_", "_")),
    ("-300030", ("劫掠失败", "劫掠失敗", "The robbery failed")),
    ("-300031", ("劫掠成功", "劫掠成功", "The robbery succeeded")),
    ("-300032", ("你的物资被{0}劫走了，已被劫{1}次（上限{2}次）", "你的物資被{0}劫走了，已被劫{1}次（上限{2}次）",
                 "{0} robbed your supplies: robbed {1} times (at most {2})")),
    ("-300033", ("你守住了物资", "你守住了物資", "You held on to the supplies")),
    ("escort_npc_2198", ("军需官莱恩", "軍需官萊恩", "Quartermaster Ryan")),
    ("escort_npc_2199", ("军需官米拉", "軍需官米拉", "Quartermaster Mira")),
]

if __name__ == "__main__":
    write("camp_ui", "CampMateriel", camp_materiel())
    write("camp_ui", "CampTransportation", camp_transportation())
    write("mount_model", "15270012", carriage())
    write("npcs", "100300", supply_box())
    for name, rows in (("Camp_Escort_Constant.json", CONSTANTS), ("Camp_Escort_Task.json", TASKS)):
        with open(os.path.join(ROOT, "json", name), "w", encoding="utf-8") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    write_rows("game_reward.json", "reward_id", REWARDS)
    write_rows("npc.json", "tesk_id", [npc(ACCEPT_NPC, "escort_npc_2198", 11, -26.0, 14.0),
                                       npc(COMMIT_NPC, "escort_npc_2199", 2, 40.0, 40.0)])
    add_texts(TEXTS)
