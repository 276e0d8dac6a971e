#!/usr/bin/env python3
"""Writes the ring task's reward boxes into the sample tables of
content/bundles/json/: two goals (box 1 after 50 ring steps, box 2 after
100), each with the same reward row for the three ring types (sample
reward 9521: three capture balls, a great ball and a chest), and the ring's
global row 1 (the flip price and the flips that can be bought), with the
boxes' label and their out-of-reach tip.
"""

from plug_nodes import add_texts, write_rows

write_rows("taskRingStepAward.json", "id", [
    {"id": 1, "step": 50, "award": [9521, 9521, 9521]},
    {"id": 2, "step": 100, "award": [9521, 9521, 9521]},
])
write_rows("game_reward.json", "reward_id", [
    {"reward_id": 9521, "reward_des": "", "reward_type": 2,
     "props_id": [[1, 10030001, 3], [1, 10030002, 1], [1, 10040001, 1]], "icon_url": ""},
])
write_rows("taskRingGlobal.json", "id", [
    {"id": 1, "refreshTime": [5, 0], "buyFlopCost": 20, "maxBuyFlopCount": 2, "diamondRefreshRate": 10, "maxStar": 5,
     "totalStep": 100},
])
add_texts([
    ("-100711", ("{0}环", "{0}環", "{0} steps")),
    ("-300809", ("完成{0}环后可开启", "完成{0}環後可開啟", "Opens after {0} ring steps")),
])
