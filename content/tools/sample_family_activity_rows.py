#!/usr/bin/env python3
"""Adds what the family controller reads for the family's activities to the
sample tables (content/bundles/json/):

- the two feed kinds of family_actiy_boss_feed (1 normal, 2 advanced) with
  their contributions, and the boss constants' first row (the one the game
  reads): unlock level, three stages with their names and experience;
- a boss kind (BOSS_lv 3) in family_actiy_boss_main;
- the family battle constants' first row: the paid revive's price;
- the system chat lines 1033 (a duel won) and 1034 (a duel lost) of the
  message table;
- the texts the controller shows: the feed's contribution, the duel tips
  and the family-channel help announcement.

Rerun it after changing the rows below; rows of these keys are replaced,
the first rows rewritten where they stand, the others kept. The outputs are
committed.
"""
import json, os

from plug_nodes import ROOT, add_texts, write_rows

JSON = os.path.join(ROOT, "json")

FEEDS = [
    {"Feed_Type": 1, "Feed_Time": 3, "Consume": [1, 2, 100], "Feed_Exp": 10, "Feed_Crit": 0, "Feed_contribution": 10},
    {"Feed_Type": 2, "Feed_Time": 0, "Consume": [2, 100, 1], "Feed_Exp": 50, "Feed_Crit": 0, "Feed_contribution": 60},
]
BOSS_CONSTANT = {"constant_ID": 0, "start_Time": [20, 0], "End_Time": [21, 0], "Keep_Time": 3600, "unlock_lv": 10,
                 "battle_CD": 60, "clear_CD": 10, "BOSS_Lv_Name": ["-9403001", "-9403002", "-9403003"],
                 "cost_Exp": [100, 300, 600]}
BOSS_MAIN = [
    {"BOSS_lv": 3, "monster_main_ID": [1, 1, 1], "reward_ID1": [1, 1, 1], "reward_ID2": [1, 1, 1],
     "reward_ID_NO1": [1, 1, 1], "reward_ID_NO2": [1, 1, 1], "reward_ID_NO3": [1, 1, 1], "reward_ID_kill": [1, 1, 1],
     "reward_ID_Show": [1, 1, 1]},
]
BATTLE_CONSTANT = {"FamilyBattle_Open_time": [20, 0, 21, 0], "FamilyBattle_tasks": [1], "reviveTime": [[1, 10]],
                   "ClearReviveCDcost": [1, 2, 20], "family_posts": [[1, 1]]}

# id, text id, texts (zhs, zht, en)
LINES = [
    (1033, "-9401033", ("家族战决斗胜利，获得{0}积分", "家族戰決鬥勝利，獲得{0}積分", "Duel won: {0} points")),
    (1034, "-9401034", ("家族战决斗失败，失去{0}积分", "家族戰決鬥失敗，失去{0}積分", "Duel lost: {0} points")),
]
TEXTS = [
    ("-1005547", ("喂养成功，获得{0}点贡献", "餵養成功，獲得{0}點貢獻", "Fed! +{0} contribution")),
    ("-1005541", ("决斗胜利，积分+{0}", "決鬥勝利，積分+{0}", "Duel won, +{0} points")),
    ("-1005542", ("决斗失败，积分{0}", "決鬥失敗，積分{0}", "Duel lost, {0} points")),
    ("-300639", ("{0}请求家族成员帮忙鉴定{1}（需要{2}次帮助）", "{0}請求家族成員幫忙鑑定{1}（需要{2}次幫助）",
                 "{0} asks the family to help identify {1} ({2} helps)")),
    ("-9403001", ("幼年", "幼年", "Young")),
    ("-9403002", ("成年", "成年", "Grown")),
    ("-9403003", ("完全体", "完全體", "Full")),
] + [(line[1], line[2]) for line in LINES]


def message_row(line):
    rid, text, _ = line
    return {"message_id": rid, "notice_type": 0, "messate_type": [7], "messageContent": text, "UI_prefab": 0,
            "model": [0], "jump_id": 0, "messageContent_string": "", "info": "", "extra": ""}


def write_first_row(name, row):
    """Makes `row` the table's first row (the one the game reads)."""
    path = os.path.join(JSON, name)
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    rows = [row] + rows[1:]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


if __name__ == "__main__":
    write_rows("family_actiy_boss_feed.json", "Feed_Type", FEEDS)
    write_rows("family_actiy_boss_main.json", "BOSS_lv", BOSS_MAIN)
    write_first_row("Family_actiy_BOSS_Constant.json", BOSS_CONSTANT)
    write_first_row("family_Battle_Const.json", BATTLE_CONSTANT)
    write_rows("Message_content.json", "message_id", [message_row(l) for l in LINES])
    add_texts(list(TEXTS))
