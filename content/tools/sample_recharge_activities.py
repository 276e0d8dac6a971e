#!/usr/bin/env python3
"""Writes the sample content of the first-recharge offer:

- "recharge_ui"/"first_recharge": the panel "bg" with the unused "info" and
  "bg/scroll/list/item", the four pet previews "PetAll/Pet_1" .. "Pet_4"
  (raw images, each with a "Camera"), per slot "Item{i}/List/Img1|Img2"
  (property icons) and "Item{i}/Text" (role), "Names/name{i}" (name and
  grade) and "Heterochrome/Heterochrome_{i}" (variant-colour mark), the
  go-recharge button "btn/btn0", the picks "btn/BtnSelect_0" .. "_3" and
  the exit "btn_exit";
- four reward pets (pet, item and unit rows) on the sample pet models: "1001"
  carries an effect point "fxpoint", the others do not; the grade effects
  "FX_chongwujibie_01" .. "_03" of the bundle "pet_effect";
- the reward groups 98101 .. 98104 that the recharge constants'
  first_reward_id names (grades 4, 99, 3 and 5; the last in its variant
  colour); the property icons "S_P_{n}" come with the pet icons' sample;
- "recharge_ui"/"buyFlyMount" ("Btn_buy" with "Text", "Btn_close",
  "Remaintime/Time", the reward cell "Scroll View/Viewport/Content/
  PropReward"), "buy_on_card_ui"/"buy_on_card" ("group/btn_ok",
  "group/btn_cancel") and "gashapon_ui"/"first_gashapon_limit_activity"
  ("BG/Btn_buy" with "Text", "BG/Btn_close", "BG/Remaintime/Time", the
  list "BG/bg/scroll/list" with its cell "PropReward");
- "recharge_ui"/"WinContinuousRecharge": under "root" the dates and time
  left "top/time/Text (1)|Text (2)", the rule "top/rule/Text (1)", the tier
  buttons "min/top/left|right" with "yes" and "no" (each a "Text", "no" a
  "RedPoint"), the day-row template "min/left/Scroll View/Viewport/Content/
  item" ("nofinish", "Image", "Button", "tip/Text", "reward/grid"), the
  fifth day's "min/right/top/Text (1)", cells "min/right/mid/bg/reward/grid"
  and sections "min/right/mid/60type|300type" ("Button", "Text", "finish",
  "Receive" with a "RedPoint"), and "Btn_Close";
- "recharge_ui"/"AccumulateRecharge" and "LimitRecharge" (the same
  layout): under "BG/Border" the close "BT_Close", the picture "Icon" (a
  raw image whose first child is a caption), the rows "Bottom/Mask/
  RechargeGroup" with the row template "Bottom/Mask/RechargeItem"
  ("ChooseBorder", "ReceiveOver", "Icon", "MoneyText", "RedPoint"), and in
  "Middle" the go-recharge "Border/BT_AccumulateRecharge", the panels
  "Border/RecordPanelGroup" with the panel template "Border/Mask" (its
  "RecordGroup"), the cell template "Border/PropReward", the amounts
  "Title/Border/MoneyText" and "Border/Title/MoneyText" and the time
  "Title/Border/Time/TimeText";
- the recharge rows of the flying-mount pack (100018 in yuan, 200054 in
  dollars, each with its own rewards) and of the first mystery gacha offer
  (type 11), their reward groups and the price text "-1005332".
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, corner_count, image, node, stretch, text, write, write_rows

PANEL = [0.10, 0.12, 0.18, 0.97]
SLOT = [0.16, 0.20, 0.30, 1]
GOLD = [0.98, 0.82, 0.35, 1]
BLUE = [0.16, 0.36, 0.62, 1]
GREEN = [0.22, 0.56, 0.36, 1]
RED = [0.85, 0.15, 0.15, 1]
PINK = [0.90, 0.40, 0.70, 1]
WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.6]

# (reward group, pet id, name, model, grade, variant, property types, role)
PETS = [(98101, 13089001, "焰尾狐", "1001", 4, 0, (1, 10), 0),
        (98102, 13089002, "霜羽鸮", "101", 99, 0, (3, 0), 1),
        (98103, 13089003, "岩背龟", "102", 3, 0, (6, 11), 2),
        (98104, 13089004, "雷角鹿", "10001", 5, 10000, (13, 0), 3)]
SLOT_X = [-330, -110, 110, 330]


def label(name, size, pos, words, font=20, color=WHITE):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), 4)])


def button(name, size, pos, words, color=BLUE, font=20, active=None):
    return node(name, size=size, pos=pos, active=active, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", [size[0] - 8, size[1] - 4], None, words, font, GOLD)])


def first_recharge():
    previews = [node("Pet_%d" % (i + 1), size=[190, 190], pos=[SLOT_X[i], 60],
                     comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}],
                     children=[node("Camera", comps=[{"type": "Camera"}])]) for i in range(4)]
    items = [node("Item%d" % (i + 1), size=[190, 60], pos=[SLOT_X[i], -110], children=[
        node("List", size=[80, 36], pos=[-50, 0], children=[
            node("Img1", size=[32, 32], pos=[-20, 0], comps=[image(WHITE)]),
            node("Img2", size=[32, 32], pos=[20, 0], comps=[image(WHITE)])]),
        label("Text", [100, 30], [40, 0], "", 18, WHITE)]) for i in range(4)]
    names = node("Names", size=[880, 40], pos=[0, -70], children=[
        label("name%d" % (i + 1), [210, 36], [SLOT_X[i], 0], "", 20, WHITE) for i in range(4)])
    marks = node("Heterochrome", size=[880, 40], pos=[0, 140], children=[
        node("Heterochrome_%d" % (i + 1), size=[60, 26], pos=[SLOT_X[i] + 60, 0], active=False,
             comps=[image(PINK)], children=[label("Text", [60, 26], None, "异色", 16, WHITE)]) for i in range(4)])
    slots = [node("slot%d" % (i + 1), size=[200, 330], pos=[SLOT_X[i], 10], comps=[image(SLOT)]) for i in range(4)]
    picks = [button("BtnSelect_%d" % i, [150, 48], [SLOT_X[i], 0], "选择", GREEN, 20) for i in range(4)]
    bg = node("bg", size=[940, 560], comps=[image(PANEL, raycast=True)], children=slots + [
        label("Title", [500, 50], [0, 240], "首充豪礼 四选一", 32, GOLD),
        label("info", [600, 30], [0, 200], "", 18, WHITE),
        node("bg", size=[10, 10], pos=[0, -400], children=[
            node("scroll", size=[10, 10], children=[node("list", size=[10, 10], children=[
                node("item", size=[10, 10])])])]),
        node("PetAll", size=[900, 220], children=previews),
        names, marks] + items + [
        node("btn", size=[900, 60], pos=[0, -175], children=picks + [
            button("btn0", [220, 54], [0, -70], "前往充值", RED, 22)]),
        button("btn_exit", [56, 56], [440, 250], "X", RED, 26)])
    return stretch("first_recharge", comps=[image(DIM, raycast=True)], children=[bg])


def reward_cell(name="PropReward", active=False):
    return node(name, size=[90, 90], active=active, comps=[image([0.06, 0.07, 0.10, 0.9])], children=[
        node("Broder", size=[86, 86], comps=[image([1, 1, 1, 0.9])]),
        node("Icon", size=[72, 72], comps=[image(WHITE)]),
        corner_count("Num", 90, 18, GOLD)])


def cell_row(size):
    return [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 3,
                                                          "childControlWidth": False, "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": 2}}]


def fly_mount():
    panel = node("panel", size=[720, 440], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [500, 50], [0, 180], "飞行坐骑礼包", 30, GOLD)])
    return stretch("buyFlyMount", comps=[image(DIM, raycast=True)], children=[
        panel,
        node("Remaintime", size=[300, 40], pos=[0, 130], children=[
            label("Label", [150, 36], [-60, 0], "剩余时间", 20, WHITE),
            label("Time", [120, 36], [70, 0], "", 22, RED)]),
        node("Scroll View", size=[640, 120], pos=[0, 20], children=[
            node("Viewport", size=[640, 120], children=[
                node("Content", size=[640, 110], comps=cell_row([640, 110]), children=[reward_cell()])])]),
        button("Btn_buy", [220, 56], [0, -130], "", GREEN, 22),
        button("Btn_close", [56, 56], [330, 190], "X", RED, 26)])


def buy_on_card():
    group = node("group", size=[560, 300], comps=[image(PANEL, raycast=True)], children=[
        label("Text", [500, 120], [0, 50], "购买月卡即可每日领取钻石，是否前往充值？", 22, WHITE),
        button("btn_ok", [180, 56], [-110, -90], "前往", GREEN, 22),
        button("btn_cancel", [180, 56], [110, -90], "取消", BLUE, 22)])
    return stretch("buy_on_card", comps=[image(DIM, raycast=True)], children=[group])


def first_gashapon_offer():
    bg = node("BG", size=[760, 460], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [500, 50], [0, 190], "神秘扭蛋限时礼包", 30, GOLD),
        node("Remaintime", size=[300, 40], pos=[0, 140], children=[
            label("Label", [150, 36], [-60, 0], "剩余时间", 20, WHITE),
            label("Time", [120, 36], [70, 0], "", 22, RED)]),
        node("bg", size=[700, 130], pos=[0, 20], children=[
            node("scroll", size=[700, 130], children=[
                node("list", size=[400, 110], comps=cell_row([400, 110]), children=[reward_cell()])])]),
        button("Btn_buy", [220, 56], [0, -140], "", GREEN, 22),
        button("Btn_close", [56, 56], [350, 200], "X", RED, 26)])
    return stretch("first_gashapon_limit_activity", comps=[image(DIM, raycast=True)], children=[bg])


def grid_cell(name="grid", size=64):
    return node(name, size=[size, size], comps=[image([0.06, 0.07, 0.10, 0.9], raycast=True)], children=[
        node("qulity", size=[size - 2, size - 2], comps=[image(WHITE)]),
        node("icon", size=[size - 12, size - 12], comps=[image(WHITE)]),
        corner_count("num", size, 13, GOLD)])


def red_point(x, y):
    return node("RedPoint", size=[16, 16], pos=[x, y], comps=[image(RED)], active=False)


def tier_button(name, x):
    return node(name, size=[200, 50], pos=[x, 0], children=[
        node("yes", size=[200, 50], comps=[image(BLUE, raycast=True), BUTTON], children=[
            label("Text", [190, 44], None, "", 20, GOLD)]),
        node("no", size=[200, 50], comps=[image([0.3, 0.3, 0.36, 1], raycast=True), BUTTON], children=[
            label("Text", [190, 44], None, "", 20, WHITE), red_point(90, 18)])])


def day_row():
    return node("item", size=[520, 84], comps=[image(SLOT)], children=[
        node("tip", size=[300, 24], pos=[-100, 28], children=[label("Text", [300, 24], None, "", 16, WHITE)]),
        node("reward", size=[300, 48], pos=[-100, -12], comps=cell_row([300, 48]), children=[grid_cell(size=46)]),
        node("nofinish", size=[100, 36], pos=[200, 0], comps=[image([0.3, 0.3, 0.36, 1])], children=[
            label("Text", [100, 36], None, "未达成", 18, WHITE)]),
        node("Image", size=[100, 36], pos=[200, 0], comps=[image([0.5, 0.5, 0.5, 1])], children=[
            label("Text", [100, 36], None, "已领取", 18, WHITE)]),
        button("Button", [100, 40], [200, 0], "领取", GREEN, 18)])


def five_section(name):
    return node(name, size=[300, 120], pos=[0, -80], children=[
        label("Text", [200, 30], [0, 40], "", 20, WHITE),
        button("Button", [160, 46], [0, -10], "去充值", RED, 20),
        node("finish", size=[160, 46], pos=[0, -10], comps=[image([0.5, 0.5, 0.5, 1])], children=[
            label("Text", [160, 46], None, "已领取", 20, WHITE)]),
        node("Receive", size=[160, 46], pos=[0, -10], comps=[image(GREEN, raycast=True), BUTTON], children=[
            label("Text", [160, 46], None, "领取", 20, GOLD), red_point(72, 18)])])


def continuous_recharge():
    body = node("root", size=[980, 580], comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[960, 110], pos=[0, 230], children=[
            label("Title", [400, 44], [0, 30], "连续充值", 30, GOLD),
            node("time", size=[600, 30], pos=[0, -10], children=[
                label("Text (1)", [300, 28], [-160, 0], "", 18, WHITE),
                label("Text (2)", [300, 28], [160, 0], "", 18, GOLD)]),
            node("rule", size=[800, 30], pos=[0, -42], children=[label("Text (1)", [800, 28], None, "", 16, WHITE)])]),
        node("min", size=[960, 440], pos=[0, -60], children=[
            node("top", size=[460, 50], pos=[-220, 190], children=[tier_button("left", -110),
                                                                   tier_button("right", 110)]),
            node("left", size=[540, 370], pos=[-200, -30], children=[
                node("Scroll View", size=[540, 370], comps=[{"type": "RectMask2D"}], children=[
                    node("Viewport", size=[540, 370], children=[
                        node("Content", size=[540, 370], comps=[{"type": "VerticalLayoutGroup", "fields": {
                            "spacing": 6, "childAlignment": 1, "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}}], children=[day_row()])])])]),
            node("right", size=[360, 400], pos=[270, -10], comps=[image(SLOT)], children=[
                # The fifth-day gift's caption before its count of days.
                node("top", size=[340, 40], pos=[0, 170], children=[
                    label("Caption", [160, 36], [-40, 0], "累计充值", 22, GOLD),
                    label("Text (1)", [80, 36], [40, 0], "", 22, GOLD)]),
                node("mid", size=[340, 320], pos=[0, -20], children=[
                    node("bg", size=[320, 80], pos=[0, 70], children=[
                        node("reward", size=[320, 70], comps=cell_row([320, 70]), children=[grid_cell()])]),
                    five_section("60type"), five_section("300type")])])]),
        button("Btn_Close", [56, 56], [460, 260], "X", RED, 26)])
    return stretch("WinContinuousRecharge", comps=[image(DIM, raycast=True)], children=[body])


def accumulate_row():
    return node("RechargeItem", size=[150, 110], comps=[image(SLOT, raycast=True)], children=[
        node("ChooseBorder", size=[156, 116], comps=[image([0.98, 0.82, 0.35, 0.5])], active=False),
        node("Icon", size=[64, 64], pos=[0, 14], comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}]),
        label("MoneyText", [146, 28], [0, -36], "", 16, WHITE),
        node("ReceiveOver", size=[80, 28], pos=[0, 14], comps=[image([0.5, 0.5, 0.5, 0.9])], children=[
            label("Text", [80, 28], None, "已领取", 16, WHITE)]),
        red_point(66, 46)])


def accumulate_recharge(name):
    border = node("Border", size=[1000, 600], comps=[image(PANEL, raycast=True)], children=[
        label("Title", [400, 44], [0, 270], "累计充值", 30, GOLD),
        button("BT_Close", [56, 56], [470, 270], "X", RED, 26),
        node("Icon", size=[280, 360], pos=[-340, 40], comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}],
             children=[label("Caption", [260, 30], [0, -160], "", 18, GOLD)]),
        node("Middle", size=[640, 380], pos=[150, 60], children=[
            node("Title", size=[640, 80], pos=[0, 150], children=[
                node("Border", size=[640, 80], children=[
                    label("Label", [200, 30], [-200, 16], "已累计充值", 20, WHITE),
                    label("MoneyText", [160, 30], [-40, 16], "", 22, GOLD),
                    node("Time", size=[400, 30], pos=[100, -20], children=[
                        label("TimeText", [400, 28], None, "", 18, WHITE)])])]),
            node("Border", size=[640, 280], pos=[0, -40], comps=[image(SLOT)], children=[
                node("Title", size=[400, 40], pos=[0, 110], children=[
                    label("Label", [200, 36], [-60, 0], "累计充值达到", 20, WHITE),
                    label("MoneyText", [120, 36], [80, 0], "", 24, GOLD)]),
                node("RecordPanelGroup", size=[600, 120], pos=[0, 20]),
                node("Mask", size=[600, 120], children=[
                    node("RecordGroup", size=[600, 110], comps=cell_row([600, 110]))]),
                reward_cell(),
                button("BT_AccumulateRecharge", [200, 52], [0, -100], "前往充值", RED, 22)])]),
        node("Bottom", size=[960, 130], pos=[0, -220], children=[
            node("Mask", size=[960, 130], children=[
                node("RechargeGroup", size=[940, 120], comps=cell_row([940, 120])),
                accumulate_row()])])])
    return stretch(name, comps=[image(DIM, raycast=True)], children=[node("BG", size=[1000, 600], children=[border])])


def recharge_row(rid, kind, currency, price, reward):
    return {"recharge_id": rid, "Name": "-98%d" % rid, "recharge_type": kind, "currency_type": currency,
            "spend": [0.0, float(price)], "reward_id": reward, "double_reward": 0, "Recommend": 0, "gift": [],
            "icon": "", "Nshow": 0, "show_1": [], "show_2": [], "show_3": []}


BALL, SUPER, DIAMOND = 10030001, 10030002, 2


def pet_row(pid, name, model_no, depa, role):
    return {"pet_id": pid, "pet_name": name, "pet_stage": 2, "pet_positioning": 3, "Campexchange_value": [],
            "pet_quotation": "", "pet_model": model_no, "pet_shape": 2, "pet_ui_position": [0, -0.5],
            "pet_StoryId": "", "pet_map_Icon": pid, "pet_map_size": 1.5, "pet_property": [depa[0]],
            "illus_desc": "", "illus_bullet": [], "proposal_Level": 0, "proposal_GS": 1, "Pop_ID": 0,
            "Ball1_probability": 0, "Ball2_probability": 0, "Ball3_probability": 0, "capture_Initialization": [],
            "pet_depa_1": depa[0], "pet_depa_2": depa[1], "pet_predestined": [], "skillpos_limit": [],
            "init_attack": "", "init_skill": [], "study_skill": [], "super_skill_ori": [], "super_skill": [],
            "pet_quality": 3, "pet_evo1": [], "pet_evo2": [], "pet_starup": 0, "pet_awak": [], "indivi_id": 1,
            "hp": 1, "att_1": 1, "def_1": 1, "att_2": 1, "def_2": 1, "hit_rate": 0, "dodge_rate": 0, "crit_rate": 0,
            "uncrit_rate": 0, "hurt_up": 0, "hurt_down": 0, "att_speed": 1, "run_speed": 1, "att_dist": 1,
            "see_dist": 1, "Grow_hp": 1, "Grow_att_1": 1, "Grow_def_1": 1, "Grow_att_2": 1, "Grow_def_2": 1,
            "team_role": role, "abandoned": 0, "core_attrs": [], "characteristic_pool": [], "inherit_consume": [],
            "pet_identify": [], "pet_degradation": [], "pet_abandon_reward": 0, "pet_help": 0, "prop_price": [],
            "precious": 1}


def prop_row(pid, name, model):
    return {"prop_id": pid, "prop_icon": "pet_13080001", "prop_quality": 4, "prop_type2": 0, "prop_name": name,
            "prop_explain": "首充奖励伙伴", "prop_model": model, "precious": 1, "prop_type": 5, "interface_jump": [],
            "prop_use": [], "use_limit": 0, "Acquisition_mode": "", "sell": [], "fragment_reward": [],
            "prop_price": []}


if __name__ == "__main__":
    write("recharge_ui", "first_recharge", first_recharge())
    write("recharge_ui", "buyFlyMount", fly_mount())
    write("recharge_ui", "WinContinuousRecharge", continuous_recharge())
    write("recharge_ui", "AccumulateRecharge", accumulate_recharge("AccumulateRecharge"))
    write("recharge_ui", "LimitRecharge", accumulate_recharge("LimitRecharge"))
    write("buy_on_card_ui", "buy_on_card", buy_on_card())
    write("gashapon_ui", "first_gashapon_limit_activity", first_gashapon_offer())
    write_rows("game_recharge.json", "recharge_id", [
        recharge_row(100018, 2, 1, 68, 98111), recharge_row(200054, 2, 2, 9.99, 98112),
        recharge_row(98121, 11, 1, 6, 98121), recharge_row(98122, 11, 2, 0.99, 98121),
        # The continuous recharge's tiers: the first without its gift amount
        # (the window keeps 60), the second with 32 (320).
        dict(recharge_row(100001, 2, 1, 6, 0), gift=[0, DIAMOND, 0]),
        dict(recharge_row(100002, 2, 1, 30, 0), gift=[0, DIAMOND, 32])])
    for g in (1, 2, 3):
        write("pet_effect", "FX_chongwujibie_0%d" % g, {"name": "FX_chongwujibie_0%d" % g})
    write_rows("pet_main.json", "pet_id", [pet_row(pid, name, 13089000 + i, depa, role)
                                           for i, (_, pid, name, _, _, _, depa, role) in enumerate(PETS)])
    write_rows("units.json", "id", [
        {"id": 13089000 + i, "type": 2, "move_type": [1], "standard": 1, "height": 1, "radius": 0.5, "scale": 1,
         "scale_follow": 1, "scale_show": 1, "UI_scale": 1, "dissolve_StarTime": 0, "dissolve_EndTime": 0,
         "gashapon_scale": 1, "gashapon_height": 1, "Exterior_scale": 1, "effect_scale": [1, 1, 1],
         "modelName": model, "name": name} for i, (_, _, name, model, _, _, _, _) in enumerate(PETS)])
    write_rows("game_prop.json", "prop_id", [prop_row(pid, name, model) for _, pid, name, model, _, _, _, _ in PETS])
    write_rows("game_reward.json", "reward_id", [
        {"reward_id": rid, "reward_des": "", "reward_type": 2, "props_id": [[3, pid, 1, 1, grade, 0, variant]],
         "icon_url": ""} for rid, pid, _, _, grade, variant, _, _ in PETS] + [
        {"reward_id": 98111, "reward_des": "", "reward_type": 2, "icon_url": "",
         "props_id": [[2, DIAMOND, 680], [2, SUPER, 5], [2, BALL, 10]]},
        {"reward_id": 98112, "reward_des": "", "reward_type": 2, "icon_url": "",
         "props_id": [[2, DIAMOND, 100], [2, BALL, 3]]},
        {"reward_id": 98121, "reward_des": "", "reward_type": 2, "icon_url": "",
         "props_id": [[2, DIAMOND, 300], [2, SUPER, 2], [2, BALL, 5]]}])
    add_texts([("-1006041", ("剩余{0}时{1}分{2}秒", "剩餘{0}時{1}分{2}秒", "{0}h {1}m {2}s left")),
               ("-1005332", ("{0}购买", "{0}購買", "Buy for {0}")),
               ("-1005053", ("活动期间每日充值{0}钻石档位即可累计一天", "活動期間每日充值{0}鑽石檔位即可累計一天",
                             "Recharge the {0}-diamond tier on a day to count it")),
               ("-1005054", ("累计充值{0}天", "累計充值{0}天", "Recharge on {0} days")),
               ("-1005055", ("{0}钻石", "{0}鑽石", "{0} diamonds")),
               ("-1005058", ("剩余{0}天{1}小时{2}分", "剩餘{0}天{1}小時{2}分", "{0}d {1}h {2}m left")),
               ("-1005059", ("剩余{0}小时{1}分", "剩餘{0}小時{1}分", "{0}h {1}m left")),
               ("-1005060", ("剩余{0}分", "剩餘{0}分", "{0}m left")),
               ("-98100018", ("飞行坐骑礼包", "飛行坐騎禮包", "Flying mount pack")),
               ("-98200054", ("飞行坐骑礼包", "飛行坐騎禮包", "Flying mount pack")),
               ("-98100001", ("连续充值60档", "連續充值60檔", "Continuous tier 60")),
               ("-98100002", ("连续充值320档", "連續充值320檔", "Continuous tier 320")),
               ("-9898121", ("神秘扭蛋限时礼包", "神秘扭蛋限時禮包", "Mystery gacha offer")),
               ("-9898122", ("神秘扭蛋限时礼包", "神秘扭蛋限時禮包", "Mystery gacha offer"))])
    # The recharge constants' default row (the first) names the four groups
    # (the same value sample_recharge.py writes with the rest of that row);
    # the rows keep their order.
    path = os.path.join(ROOT, "json", "game_recharge_constant.json")
    with open(path, encoding="utf-8") as f:
        constants = json.load(f)
    for row in constants:
        if row["constant_id"] == 1000:
            row["first_reward_id"] = [rid for rid, _, _, _, _, _, _, _ in PETS]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in constants) + "\n]\n")
