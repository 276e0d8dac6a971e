#!/usr/bin/env python3
"""Adds the time-limited activity kinds the HUD's time-limited button shows to
the sample activity overview (content/bundles/json/acti_overview.json): the
world boss (21), the air drop (25), the camp transport (27), the family
battle (29) and the camp fight (35), each with its level limit, its
priority on the button and its jump target (element 1 of fb_type; 23 is the
camp escort), and their names in the language tables.

Rerun it after changing the rows below; rows of these ids are replaced, the
others kept. The outputs are committed.
"""
import json, os

from plug_nodes import add_texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "bundles", "json", "acti_overview.json")

# id, name text id, names (zhs, zht, en), level limit, priority, jump link,
# icon (a sprite of the bundle "unlock_icon")
KINDS = [
    (21, "-9000121", ("世界首领", "世界首領", "World boss"), 20, 50, 0, "unlock_activity_Wordless"),
    (25, "-9000125", ("空投物资", "空投物資", "Air drop"), 18, 40, 0, "unlock_activity_Wordless"),
    (27, "-9000127", ("阵营运输", "陣營運輸", "Camp transport"), 18, 30, 23, "act_camp_transport"),
    (29, "-9000129", ("家族战", "家族戰", "Family battle"), 20, 60, 0, "unlock_family_Wordless"),
    (35, "-9000135", ("阵营战", "陣營戰", "Camp fight"), 20, 70, 0, "act_camp_fight"),
]


def row(kind):
    rid, name, _, limit, priority, link, icon = kind
    return {"id": rid, "taskid": 0, "main_type": "2", "vitality_type": 0, "active_point": 0, "name": name,
            "week": [], "time": [], "limit": limit, "info": name, "select_type": [], "reward_Show": [],
            "pic_path": icon, "fb_type": [0, link], "if_backup": 0, "backup_gold": 0,
            "backup_diamond": 0, "priority": priority}


def write_table():
    with open(TABLE, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {k[0] for k in KINDS}
    rows = [r for r in rows if r["id"] not in ids] + [row(k) for k in KINDS]
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def write_texts():
    add_texts([(k[1], k[2]) for k in KINDS])


if __name__ == "__main__":
    write_table()
    write_texts()
