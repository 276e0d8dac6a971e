#!/usr/bin/env python3
"""Adds what the arena controller reads to the sample tables: the battle-record
chat lines of the message table (content/bundles/json/Message_content.json,
rows 1010 for a battle the player won and 1011 for one it lost, each naming
the other player), the attack refusal texts -300461 and -300462, and a few
rows of the arena tables (constants, places, rank goals, daily rewards,
revenge prices) whose rewards name items of the sample item table, and
the arena's refresh item "刷新令" (item 10070002: its row in
content/bundles/json/game_prop.json, its texts and its picture, a bronze
token with two chasing arrows, "prop_icon/icon_refresh_token" and by its id
"prop_icon/10070002"), which the constants price a seat's and the list's
refresh in.

Rerun it after changing the rows below; rows of these ids are replaced, the
others kept. The outputs are committed.
"""
import json, os

from plug_nodes import add_texts, write_rows
from sample_road_art import GOLD, GOLD_DARK, circle, draw, polygon, ring, vertical

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JSON = os.path.join(ROOT, "bundles", "json")

# id, text id, texts (zhs, zht, en)
LINES = [
    (1010, "-9101010", ("竞技场中你战胜了{0}", "競技場中你戰勝了{0}", "You beat {0} in the arena")),
    (1011, "-9101011", ("竞技场中你败给了{0}", "競技場中你敗給了{0}", "You lost to {0} in the arena")),
]
# The arena's refresh item: a new opponent for a seat, or a new list once
# the free changes are used up.
REFRESH_TOKEN = 10070002
REFRESH_TOKEN_ROW = {
    "prop_id": REFRESH_TOKEN, "prop_icon": "icon_refresh_token", "prop_model": "", "prop_quality": 2, "precious": 0,
    "prop_type": 2, "prop_type2": 0, "interface_jump": [], "prop_use": [], "use_limit": 0, "Acquisition_mode": "",
    "sell": [], "fragment_reward": [], "prop_price": [], "prop_name": "-9101020", "prop_explain": "-9101021"}

TEXTS = [
    ("-9101020", ("刷新令", "刷新令", "Refresh Token")),
    ("-9101021", ("在竞技场中换来新的对手", "在競技場中換來新的對手", "Brings new rivals in the arena")),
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
]


# Rows rewritten where they stand (the first constants row is the one the
# game reads): table file, key field, rows.
IN_PLACE = [
    # The constants row the duel centre reads: an enemy change and a seat
    # refresh are priced in the refresh token (kind 1, item, count).
    ("Arena_constant.json", "Arena_cd", [
        {"Arena_cd": 600, "Arena_Price": 20, "Arena_Kill": 5, "Reward_num": 5, "Reward_time": [21, 0],
         "DayReward_time": 21, "Arena_RevengeTime": 86400, "Revenge_buff": [3001], "Arena_RevengeReward": 3,
         "Revenge_id": 101, "Scenes": "sample_world", "center": [10, 26], "RefreshExistCost": [[1, REFRESH_TOKEN, 2]],
         "RefreshCost": [[1, REFRESH_TOKEN, 1]], "MaxRefreshCount": 5, "RefreshInterval": 10},
    ]),
    # The ladder's goals (1000 claimable, 1001 idle) and two more: the single
    # rank 5 and the band 6 to 10.
    ("Arena_RankReward.json", "rank_id", [
        {"rank_id": 1000, "Arena_rank": [1, 0], "Arena_Reward": 601},
        {"rank_id": 1001, "Arena_rank": [2, 3], "Arena_Reward": 602},
        {"rank_id": 3, "Arena_rank": [5, 0], "Arena_Reward": 603},
        {"rank_id": 4, "Arena_rank": [6, 10], "Arena_Reward": 603},
    ]),
    # The sandbox's arena keeper, a table NPC of the sandbox map (as the
    # herbalist is) with the arena function, away from the road's other stops.
    ("npc.json", "tesk_id", [
        {"tesk_id": 2190, "npc_name": "npc_name_2190", "Title": "Title_0", "npc_speak": [], "Title_colour": 1,
         "npc_body": 100000, "npc_type": 1, "npc_condition": [], "shop_type": [1], "npc_map": 1, "npc_city": 1,
         "npc_position": [-12.0, 0.0, 24.0], "npc_rotation": [0.0, 0.0, 0.0], "npc_scale": [1.0, 1.0, 1.0],
         "height": 2.0, "radius": 0.5, "unit_MoveType": 0, "unit_MoveType1": [], "unit_speed": 0,
         "unit_warning": 5.0, "position_camera": [1.5, 3.0], "npc_talk": 0, "npc_talk_Sound": []},
    ]),
    # The arena's unlock (entry 5): from level 1.
    ("Unlock_Preview.json", "type", [
        {"unlock_limt": 1, "id": 5, "type": 5, "name": "-90640310", "mode": 0, "Icon_id": "Icon_id_1",
         "Model_id": "", "Model_Size": 2.5, "function_Des": "-90640810", "unlock_Des": "-90640910"},
    ]),
    # The arena's rewards: coins (item 100) and potions.
    ("game_reward.json", "reward_id", [
        {"reward_id": 601, "reward_des": "", "reward_type": 0, "props_id": [[2, 10030001, 2], [1, 100, 300]], "icon_url": ""},
        {"reward_id": 602, "reward_des": "", "reward_type": 0, "props_id": [[2, 10030002, 1], [1, 100, 100]], "icon_url": ""},
        {"reward_id": 603, "reward_des": "", "reward_type": 0, "props_id": [[1, 100, 50]], "icon_url": ""},
    ]),
    ("game_prop.json", "prop_id", [REFRESH_TOKEN_ROW]),
]


# Rows put first in their table (the revenge price is the first row in
# table order whose count is not below the purchases so far): table file,
# key field, rows.
FRONT = [
    ("Arena_RevengeNum.json", "Arena_RevengerNum", [
        {"Arena_RevengerNum": 1, "Revenger_Cost": 10},
        {"Arena_RevengerNum": 2, "Revenger_Cost": 20},
        {"Arena_RevengerNum": 3, "Revenger_Cost": 50},
    ]),
    # The daily rank brackets, from rank 1 up; a rank before the first
    # bracket (0, outside the ranked players) has no reward.
    ("Arena_DayReward.json", "Arena_DayReward", [
        {"Arena_DayRank": [1, 1], "Arena_DayReward": 601},
        {"Arena_DayRank": [2, 2], "Arena_DayReward": 601},
        {"Arena_DayRank": [3, 3], "Arena_DayReward": 601},
        {"Arena_DayRank": [4, 10], "Arena_DayReward": 602},
        {"Arena_DayRank": [11, 50], "Arena_DayReward": 602},
        {"Arena_DayRank": [51, 100], "Arena_DayReward": 603},
        {"Arena_DayRank": [101, 500], "Arena_DayReward": 603},
        {"Arena_DayRank": [501, 2000], "Arena_DayReward": 603},
        {"Arena_DayRank": [2001, 0], "Arena_DayReward": 603},
    ]),
]


def write_rows_in_front(name, key, new_rows):
    path = os.path.join(JSON, name)
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {r[key] for r in new_rows}
    # The earlier sample prices (5 and 99) give way to the three above.
    rows = new_rows + [r for r in rows if r.get(key) not in ids and r.get(key) not in (5, 99)]
    if name == "Arena_DayReward.json":
        rows = new_rows  # the brackets are the whole table
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def write_rows_in_place(name, key, new_rows):
    """Rewrites the lines of the rows of these keys where they stand and
    appends the rows the file lacks; every other line is kept as it is."""
    path = os.path.join(JSON, name)
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip().splitlines()
    pending = {r[key]: r for r in new_rows}
    for i, line in enumerate(lines):
        body = line.strip().rstrip(",")
        if not body.startswith("{"):
            continue
        row_key = json.loads(body).get(key)
        if row_key in pending:
            indent = line[:len(line) - len(line.lstrip())]
            comma = "," if line.rstrip().endswith(",") else ""
            lines[i] = indent + json.dumps(pending.pop(row_key), ensure_ascii=False) + comma
    if pending:
        close = len(lines) - 1  # the closing "]"
        last = lines[close - 1]
        indent = last[:len(last) - len(last.lstrip())]
        if not last.rstrip().endswith(","):
            lines[close - 1] = last.rstrip() + ","
        added = [indent + json.dumps(r, ensure_ascii=False) + "," for r in pending.values()]
        added[-1] = added[-1][:-1]
        lines[close:close] = added
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def message_row(line):
    rid, text, _ = line
    return {"message_id": rid, "notice_type": 0, "messate_type": [7], "messageContent": text, "UI_prefab": 0,
            "model": [0], "jump_id": 0, "messageContent_string": "", "info": "", "extra": ""}


def write_texts():
    add_texts(list(TEXTS))


def write_refresh_token_icon():
    # A bronze token with a blue face and two gold arrows chasing round it:
    # two arcs of one ring, parted at the top and the bottom, each ending in
    # a head that points on round the ring.
    arcs = lambda x, y: ring(32, 32, 17, 11)(x, y) and abs(x - 32) >= 4
    heads = [polygon([(27, 9), (27, 27), (37, 18)]), polygon([(37, 37), (37, 55), (27, 46)])]
    layers = [(circle(32, 32, 30), GOLD_DARK), (circle(32, 32, 27), vertical((205, 140, 70, 255), (150, 95, 40, 255), 64)),
              (circle(32, 32, 23), vertical((70, 130, 210, 255), (35, 75, 150, 255), 64)),
              (arcs, GOLD)] + [(head, GOLD) for head in heads]
    for name in ("icon_refresh_token", str(REFRESH_TOKEN)):
        draw("prop_icon", name, 64, 64, layers)


if __name__ == "__main__":
    write_rows("Message_content.json", "message_id", [message_row(l) for l in LINES])
    for name, key, rows in TABLES:
        if rows:
            write_rows(name, key, rows)
    for name, key, rows in IN_PLACE:
        write_rows_in_place(name, key, rows)
    for name, key, rows in FRONT:
        write_rows_in_front(name, key, rows)
    write_texts()
    write_refresh_token_icon()
