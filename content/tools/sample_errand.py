#!/usr/bin/env python3
"""Writes the rows of the road's bluebell errand (task 9501) into the sample
tables of content/bundles/json/ and its texts into the language files.

The herbalist (NPC 2150) gives it with her talk 9501 and takes it back with
her talk 9502. Its three steps follow one another: a talk with the warden
(NPC 2160, talk 9511), two bluebells gathered by the road (collection 6103,
two points) and a look at the lake shore (map event 2, a zone of the
sample world's city 11).
"""

from plug_nodes import add_texts, write_rows

TASK = 9501


def limit(lid, tip, condition):
    return {"limit_id": lid, "limit_tips": [tip], "limit_condit": [condition], "speak_in": [],
            "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0, "weather_Continued_time": 0,
            "weather_map_id": 0, "guide_speak": []}


write_rows("task.json", "id", [{
    "id": TASK, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "-9195011",
    "type": 1, "taskClass": 1, "taskClass1": 0, "activeConds": 0, "acceptType": 0, "acceptNpcId": 2150,
    "activeTrigger": 0, "acceptConds": 0, "completeValue": [9511, 9512, 9513], "submitNpcId": 2150,
    "task_reward": 0, "role_exp": 40, "pet_exp": 0, "receive_talk": 9501, "refer_talk": 9502,
    "achievement_point": 0, "automatic_submission": 0, "name": "-9195010", "difficulty": "", "desc": "-9195011"}])
write_rows("task_limit.json", "limit_id", [
    limit(9511, "-9195012", [5, 9511]),
    limit(9512, "-9195013", [9, 6103, 2]),
    limit(9513, "-9195014", [26, 2]),
])
write_rows("speak.json", "talk_id", [
    {"talk_id": 9501, "npc_id": 2150,
     "content": [["2150", "-9195020"], ["0", "-9195021", "true"], ["2150", "-9195022"]]},
    {"talk_id": 9511, "npc_id": 2160,
     "content": [["2160", "-9195023"], ["0", "-9195024", "true"]]},
    {"talk_id": 9502, "npc_id": 2150,
     "content": [["2150", "-9195025"], ["0", "-9195026", "true"], ["2150", "-9195027"]]},
])
write_rows("collection.json", "collection_id", [{
    "collection_id": 6103, "action_id": "collection", "collection_name": "-9195030", "task_id": TASK,
    "collection_icon": 4, "collection_model": "caoyao", "describe": "", "Scenes": 1, "copy_main_id": [],
    "region": [[-4, 0, 8], [-2, 0, 8]], "collection_time": 2, "time": 60, "collection_scale": [1, 1, 1],
    "refuerbish": 0, "describing": "-9195031"}])
write_rows("Map_event.json", "zone_id", [{
    "zone_id": 2, "map_id": 1, "copyOrCityId": 11, "map_ref_id": 0, "area_id": 0, "zone_area": [4, 0, 8, 3],
    "zone_range": 3, "use_type": 2}])
add_texts([
    ("-9195010", ("药师的蓝铃草", "藥師的藍鈴草", "The herbalist's bluebells")),
    ("-9195011", ("药师要用蓝铃草熬药，守卫知道它们长在哪儿。", "藥師要用藍鈴草熬藥，守衛知道它們長在哪兒。",
                  "The herbalist needs bluebells for a brew; the warden knows where they grow.")),
    ("-9195012", ("向守卫打听蓝铃草", "向守衛打聽藍鈴草", "Ask the warden about bluebells")),
    ("-9195013", ("采集蓝铃草 [0]/2", "採集藍鈴草 [0]/2", "Gather bluebells [0]/2")),
    ("-9195014", ("到湖岸看看", "到湖岸看看", "Look at the lake shore")),
    ("-9195020", ("你能帮我采些蓝铃草吗？守卫知道它们长在哪儿。", "你能幫我採些藍鈴草嗎？守衛知道它們長在哪兒。",
                  "Could you pick me some bluebells? The warden knows where they grow.")),
    ("-9195021", ("交给我吧。", "交給我吧。", "Leave it to me.")),
    ("-9195022", ("太好了，先去问问守卫。", "太好了，先去問問守衛。", "Wonderful. Ask the warden first.")),
    ("-9195023", ("蓝铃草？就长在路边，采两株，再去湖岸看看。", "藍鈴草？就長在路邊，採兩株，再去湖岸看看。",
                  "Bluebells? They grow by the road. Pick two, then look at the lake shore.")),
    ("-9195024", ("谢谢你！", "謝謝你！", "Thank you!")),
    ("-9195025", ("找到蓝铃草了吗？", "找到藍鈴草了嗎？", "Did you find the bluebells?")),
    ("-9195026", ("这是两株，湖岸也看过了。", "這是兩株，湖岸也看過了。", "Here are two, and the shore is quiet.")),
    ("-9195027", ("谢谢你，这些是你的报酬。", "謝謝你，這些是你的報酬。", "Thank you. This is for your trouble.")),
    ("-9195030", ("蓝铃草", "藍鈴草", "Bluebell")),
    ("-9195031", ("正在采集蓝铃草……", "正在採集藍鈴草……", "Picking bluebells...")),
])
