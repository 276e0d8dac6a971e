#!/usr/bin/env python3
"""Writes what the road's family task needs into the sample tables of
content/bundles/json/: the warden (NPC 2160) also gives the family tasks
(function 25, beside the security rounds), where the family hall's task
card walks the role, and the family task bands are the two of the task
rounds' sample alone (levels 1-29 and 30-59), without the placeholder
bands that covered the low levels first.
"""

import json
import os

from plug_nodes import ROOT, write_rows

with open(os.path.join(ROOT, "json", "npc.json"), encoding="utf-8") as f:
    warden = next(r for r in json.load(f) if r["tesk_id"] == 2160)
warden["shop_type"] = [3, 25]
write_rows("npc.json", "tesk_id", [warden])

path = os.path.join(ROOT, "json", "familytask_ID.json")
with open(path, encoding="utf-8") as f:
    bands = [r for r in json.load(f) if r["id"] not in (1000, 1001)]
with open(path, "w", encoding="utf-8") as f:
    f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in bands) + "\n]\n")
