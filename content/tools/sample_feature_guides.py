#!/usr/bin/env python3
"""Writes the feature guides' sample content:

- their rows of the guide table (asset "Guide"), with trigger levels the
  sandbox role does not reach; 23, 36, 100 and 103 are started by the
  battle, dungeon, victory and light-house windows themselves, so their
  condition never holds in a pass;
- the first walk's markers "jiantou" and "weizhitishi" and the joystick
  cursor "ui_guangbiao01" in the bundle "fx_tip";
- the room model "fangjian6" in the bundle "rooms";
- the activity centre's rows 1, 22, 23 and 36 the activity guides point at
  (content/bundles/json/acti_overview.json; rows of these ids replaced);
- the texts of the guides' text ids.
Texts already present are kept as they are; the rows are replaced."""
import json, os

from plug_nodes import ROOT, add_texts, image, node, write, write_rows


def row(gid, info, conds, max_level=200, force=0):
    return {"Guide_id": gid, "Guide_info": info, "activeConds": conds, "complete_condition": [],
            "priority": 0, "Max_level": max_level, "isforce": force}


def guide_rows():
    write_rows("Guide.json", "Guide_id", [
        row(6, "第一次图鉴引导", [[1, 7]], 60),
        row(7, "第一次世界地图引导", [[1, 9]], 60),
        row(13, "头衔引导", [[1, 12]], 60),
        row(15, "坐骑引导", [[1, 12], [10]], 60),
        row(16, "治安任务引导", [[1, 10]], 60),
        row(17, "竞技场引导", [[1, 15]], 60),
        row(18, "个人馆战引导", [[1, 20]], 60),
        row(19, "全体馆战引导", [[1, 22]], 60),
        row(20, "第一次坐骑引导", [[1, 11]], 60),
        row(23, "自动战斗引导", [[9]], 60),
        row(25, "第一次移动引导", [[1, 3]], 200),
        row(26, "创建家族引导", [[1, 18]], 60),
        row(27, "自动遇敌引导", [[1, 6], [16]], 60),
        row(28, "第一次进入副本引导", [[1, 5], [17]], 60),
        row(36, "第一次打开副本界面引导", [[9]], 60),
        row(100, "第一次副本胜利引导", [[9]], 60),
        row(102, "灯塔活动引导", [[1, 25]], 80),
        row(103, "灯塔界面引导", [[9]], 80),
        row(104, "战斗失败变强引导", [[1, 10]], 60),
    ])


def markers():
    write("fx_tip", "jiantou", node("jiantou", children=[node("arrow")]))
    write("fx_tip", "weizhitishi", node("weizhitishi", children=[node("ring")]))
    write("fx_tip", "ui_guangbiao01", node("ui_guangbiao01", size=(90, 90), comps=[image((1, 0.9, 0.4, 0.8))]))


def room():
    write("rooms", "fangjian6", node("fangjian6", children=[node("floor")]))


ACTIVITIES = [
    (1, "-9000101", ("治安巡逻", "治安巡邏", "Security patrol")),
    (22, "-9000122", ("个人馆战", "個人館戰", "Pavilion duel")),
    (23, "-9000123", ("全体馆战", "全體館戰", "Pavilion battle")),
    (36, "-9000136", ("灯塔挑战", "燈塔挑戰", "Light-house challenge")),
]


def activity_rows():
    path = os.path.join(ROOT, "json", "acti_overview.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {a[0] for a in ACTIVITIES}
    new = [{"id": rid, "taskid": 0, "main_type": "1", "vitality_type": 0, "active_point": 0, "name": name,
            "week": [], "time": [], "limit": 1, "info": name, "select_type": [], "reward_Show": [],
            "pic_path": "unlock_activity_Wordless", "fb_type": [0, 0], "if_backup": 0, "backup_gold": 0,
            "backup_diamond": 0, "priority": 0} for rid, name, _ in ACTIVITIES]
    rows = [r for r in rows if r["id"] not in ids] + new
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def texts():
    add_texts([(a[1], a[2]) for a in ACTIVITIES] + [
        ("-1004514", ("点这里自动遇敌", "點這裡自動遇敵", "Tap here to meet monsters by yourself")),
        ("-1004515", ("点这里自动战斗", "點這裡自動戰鬥", "Tap here to fight automatically")),
        ("-1004525", ("点这里打开活动", "點這裡打開活動", "Tap here to open the activities")),
        ("-1004526", ("点这里扔出精灵球", "點這裡扔出精靈球", "Tap here to throw the ball")),
        ("-1004527", ("捕捉成功", "捕捉成功", "Caught")),
        ("-1004533", ("点这里抽一次", "點這裡抽一次", "Tap here to draw once")),
        ("-1004583", ("试试超级球", "試試超級球", "Try the super ball")),
        ("-1004517", ("点这里打开家族", "點這裡打開家族", "Tap here to open the family")),
        ("-1004518", ("加入或创建一个家族", "加入或創建一個家族", "Join or found a family")),
        ("-1004534", ("点开按钮栏，去看图鉴", "點開按鈕欄，去看圖鑑", "Open the button row for the handbook")),
        ("-1004535", ("点这里打开图鉴", "點這裡打開圖鑑", "Tap here to open the handbook")),
        ("-1004536", ("看看这只宠物", "看看這隻寵物", "Have a look at this pet")),
        ("-1004537", ("图鉴里记着你见过的宠物", "圖鑑裡記著你見過的寵物", "The handbook keeps the pets you have met")),
        ("-1004551", ("点这里打开世界地图", "點這裡打開世界地圖", "Tap here to open the world map")),
        ("-1004552", ("这里能抓到这只宠物", "這裡能抓到這隻寵物", "This pet lives here")),
        ("-1004553", ("点这里去抓它", "點這裡去抓牠", "Tap here to go and catch it")),
        ("-1004528", ("这里是副本的进度", "這裡是副本的進度", "Here is how far the copy has come")),
        ("-1004542", ("拖动摇杆走到这里", "拖動搖桿走到這裡", "Drag the stick to walk over here")),
        ("-1004570", ("点这里下坐骑", "點這裡下坐騎", "Tap here to get off your mount")),
        ("-1004571", ("点这里骑上坐骑", "點這裡騎上坐騎", "Tap here to ride your mount")),
        ("-1004516", ("点开按钮栏", "點開按鈕欄", "Open the button row")),
        ("-1004538", ("点这里打开背包", "點這裡打開背包", "Tap here to open the bag")),
        ("-1004539", ("现在点这里打开背包", "現在點這裡打開背包", "Now tap here to open the bag")),
        ("-1004540", ("点这里使用它", "點這裡使用它", "Tap here to use it")),
        ("-1004541", ("这是你的第一只坐骑", "這是你的第一隻坐騎", "Here is your first mount")),
        ("-1004567", ("点这里关闭背包", "點這裡關閉背包", "Tap here to close the bag")),
        ("-1004568", ("点这里看看你的头衔", "點這裡看看你的頭銜", "Tap here to see your honour")),
        ("-1004569", ("完成任务提升头衔", "完成任務提升頭銜", "Hand in tasks to raise your honour")),
        ("-1004589", ("点这里开始活动", "點這裡開始活動", "Tap here to start the activity")),
        ("-1005496", ("点这里去挑战灯塔", "點這裡去挑戰燈塔", "Tap here to challenge the light house")),
        ("-1005497", ("点这里开始挑战", "點這裡開始挑戰", "Tap here to start the challenge")),
        ("-1005505", ("点这里让宠物变强", "點這裡讓寵物變強", "Tap here to make your pets stronger")),
        ("-1005506", ("选一只宠物看看", "選一隻寵物看看", "Pick a pet to look at")),
        ("-1005507", ("这一项最需要提升", "這一項最需要提升", "This is what needs raising most")),
    ])


if __name__ == "__main__":
    guide_rows()
    markers()
    room()
    activity_rows()
    texts()
