#!/usr/bin/env python3
"""Adds what the arena controller reads to the sample tables: the battle-record
chat lines of the message table (content/bundles/json/Message_content.json,
rows 1010 for a battle the player won and 1011 for one it lost, each naming
the other player), the attack refusal texts -300461 and -300462, and a few
rows of the arena tables (constants, places, rank goals, daily rewards,
revenge prices) whose rewards name items of the sample item table.

Rerun it after changing the rows below; rows of these ids are replaced, the
others kept. The outputs are committed.
"""
import json, os

from plug_nodes import add_texts, write_rows

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JSON = os.path.join(ROOT, "bundles", "json")

# id, text id, texts (zhs, zht, en)
LINES = [
    (1010, "-9101010", ("竞技场中你战胜了{0}", "競技場中你戰勝了{0}", "You beat {0} in the arena")),
    (1011, "-9101011", ("竞技场中你败给了{0}", "競技場中你敗給了{0}", "You lost to {0} in the arena")),
]
TEXTS = [
    ("-300461", ("对手正在战斗中", "對手正在戰鬥中", "That rival is in a fight")),
    ("-300462", ("挑战次数不足", "挑戰次數不足", "No duels left today")),
] + [(line[1], line[2]) for line in LINES]

# table file, key field, rows
TABLES = [
    ("Arena_place.json", "Place_id", [{"Place_id": i, "Trainer_limit": lv} for i, lv in ((1, 1), (2, 1), (3, 5), (4, 10), (5, 20))]),
    ("Arena_RankReward.json", "rank_id", [
        {"rank_id": 1, "Arena_rank": [1, 10], "Arena_Reward": 1},
        {"rank_id": 2, "Arena_rank": [11, 100], "Arena_Reward": 2},
    ]),
    ("Arena_DayReward.json", "Arena_DayReward", []),
    ("Arena_RevengeNum.json", "Arena_RevengerNum", [
        {"Arena_RevengerNum": 1, "Revenger_Cost": 10},
        {"Arena_RevengerNum": 5, "Revenger_Cost": 20},
        {"Arena_RevengerNum": 99, "Revenger_Cost": 50},
    ]),
]


def message_row(line):
    rid, text, _ = line
    return {"message_id": rid, "notice_type": 0, "messate_type": [7], "messageContent": text, "UI_prefab": 0,
            "model": [0], "jump_id": 0, "messageContent_string": "", "info": "", "extra": ""}


def write_texts():
    add_texts(list(TEXTS))


if __name__ == "__main__":
    write_rows("Message_content.json", "message_id", [message_row(l) for l in LINES])
    for name, key, rows in TABLES:
        if rows:
            write_rows(name, key, rows)
    write_texts()
