#!/usr/bin/env python3
"""Writes the sample content of the offline-income window and the
exploration book's add-chance dialog:

- content/bundles/off_line_income_ui/templates/off_line_income.json: "bg0"
  with "tittle" ("info_btn", "close_btn"), "off_line_income"
  ("title_bg/time/text", the reward list "scroll/list" and its cell
  "item"), "hang_up_point" (the battlefields "item0" and "item1", each with
  "IconBg/icon", "Text", "playerEXP/exp", "PetEXP/exp"; "arrow", "btn"),
  "arrest_traget" ("tittle_bg/text", the target "item" with "icon_bg",
  "name" and the ball list "consume/scroll/list/item"; "arrest_toggle" with
  "yes"; "change_target_btn"), "quick_hang_up_bg" ("quick_hang_up_btn" with
  "info" and "dimon_bg" ("icon", "text"); "quick_hang_up_hui"),
  "get_income_btn" and "set_btn"; the change-target panel "bg1" ("top/close",
  the tabs "menu/evo0".."evo2", the rows "bg/scroll/list/item": "icon_bg",
  "name", "auto_catch_rate/scroll/list/item" ("icon", "num"),
  "set_traget_btn/Text", "battle_btn" ("Text0", "Text1"));
- off_line_income_box.json: "bg/bg_main/get/scroll/list/item",
  "bg/bg_main/consume/scroll/list/item", "bg/group/btn_ok";
- content/bundles/explore_ui/templates/AddChance.json: "Bg/Describe",
  "Bg/Cancel", "Bg/Add";
- content/bundles/explore_ui/templates/Explore.json: "bg" and
  "ExploreRoot/Image" with "Top" ("Close", "Rule"), "Left" (the counters
  "Discover/Count", "Baoxiang/Count", "Share/Count", the add buttons
  "DiscoverAdd/Text" and "BaoxiangAdd/Text", the tabs "ToggleGroup/Postcard",
  "Baozang", "Huaxu" with "Background/Checkmark" and "Label"), the pages
  "Postcard", "Baozang" and "Huaxu" (cells under "Top/ViewPort/Content":
  "PostcardItem" with "Name" and "Bord" ("Icon", "Unknown/PreviewIcon",
  "Missing"), "BaozangItem" with "Name" and "Bord" ("Icon", "State",
  "StateLook"), "HuaxuItem" with "Name" and "Bord" ("Icon",
  "Unknown/PreviewIcon"); "Bottom" with "LeftDescribe", "Award"
  and "Diamond", the tidbit bar's "Diamond/Icon" (the diamond item's
  picture, copied as "currency_Diamond") and "Diamond/Count");
- three postcards (with previews, descriptions, share and first rewards;
  the second with two placements) and three chests placed on no map (with
  their reward groups, one nested in the other), and the stage tables of
  both (5 and 10, the complete collection at 20);
- content/bundles/airdrop_ui/templates/AirDrop_info.json and
  AirDrop_Exchange.json: "bg/top/close", "bg/bottom" (the rules
  "regulation/regulation_img"; in the information window "Giveup_Btn" with
  "GoPos_Btn" and "Exchange_Btn"), "bg/center/Scroll/Viewport/Content/item"
  (a recipe: "rewards/goods", the goods slots "airDropInfo/goods51".."53"
  with "goodsNum" and "add_img", "exchange/count_text" and, in the exchange
  window, "exchange/exchange_Btn"), the test control "bg/start" and the
  exchange window's give-up "bg/Button"; AirDrop_regulation.json: "bgBtn";
- three air-drop goods, two recipes (two goods kinds and three) with their
  rewards, and the drop areas of the NPCs 70 (two points) and 71 (none);
- the hang-up positions 1 to 3 (two of the first evolution stage, one of
  the second) on the battlefields 11 to 13, the last without a next one;
- the HUD offline button's unlock row (type 33, open from the start);
- the quick hang-up's constants (one free and two paid, 50 diamonds each,
  two hours) and a chest chance's price;
- the texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
import json
import os
import shutil

from plug_nodes import BUTTON, ROOT, add_texts, corner_count, image, node, stretch, text, write, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.97]
CARD = [0.18, 0.22, 0.32, 1]
DARK = [0.06, 0.07, 0.10, 0.9]
BLUE = [0.16, 0.36, 0.62, 1]
RED = [0.85, 0.15, 0.15, 1]
GREEN = [0.25, 0.62, 0.32, 1]
GREY = [0.35, 0.35, 0.38, 1]
WHITE = [1, 1, 1, 1]
SOFT = (0.8, 0.9, 1, 1)


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, list(color), align)], active=active)


def button(name, size, pos, words, color=BLUE, font=20, extra=(), active=None, label_name="Text"):
    children = [label(label_name, [size[0] - 8, size[1] - 4], None, words, font, GOLD)] if words is not None else []
    return node(name, size=size, pos=pos, active=active, comps=[image(color, raycast=True), BUTTON],
                children=children + list(extra))


def layout(kind, spacing):
    return {"type": kind, "fields": {"spacing": spacing, "childForceExpandHeight": False,
                                     "childForceExpandWidth": False, "childControlHeight": False,
                                     "childControlWidth": False, "childAlignment": 4}}


def scroll(size, pos, cell, kind="HorizontalLayoutGroup", spacing=8):
    listing = node("list", size=size, comps=[layout(kind, spacing)], children=[cell])
    return node("scroll", size=size, pos=pos, comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[listing])


def prop_cell(size=60):
    return node("item", size=[size, size], active=False, comps=[image(DARK, raycast=True)], children=[
        node("Broder", size=[size, size], comps=[image([1, 1, 1, 0.25])]),
        node("Icon", size=[size - 8, size - 8], comps=[image(WHITE)]),
        corner_count("Num", size),
    ])


def field_item(name, pos):
    return node(name, size=[180, 200], pos=pos, children=[
        node("IconBg", size=[96, 96], pos=[0, 46], comps=[image(DARK)], children=[
            node("icon", size=[88, 88], comps=[image(WHITE)])]),
        label("Text", [180, 28], [0, -20], "", 20, GOLD),
        node("playerEXP", size=[180, 24], pos=[0, -52], children=[
            label("Label", [80, 24], [-44, 0], "训练家", 15, SOFT, 5),
            label("exp", [90, 24], [46, 0], "", 15, WHITE, 3)]),
        node("PetEXP", size=[180, 24], pos=[0, -78], children=[
            label("Label", [80, 24], [-44, 0], "精灵", 15, SOFT, 5),
            label("exp", [90, 24], [46, 0], "", 15, WHITE, 3)]),
    ])


def income_window():
    title = node("tittle", size=[1100, 56], pos=[0, 282], comps=[image(CARD)], children=[
        label("Label", [400, 50], None, "离线收益", 28, GOLD),
        button("info_btn", [44, 44], [460, 0], "?", CARD, 22),
        button("close_btn", [56, 48], [520, 0], "X", RED, 24)])
    income = node("off_line_income", size=[520, 230], pos=[-280, 140], comps=[image(CARD)], children=[
        node("title_bg", size=[500, 36], pos=[0, 88], comps=[image(DARK)], children=[
            label("Label", [160, 36], [-160, 0], "已挂机", 18, GOLD, 3),
            node("time", size=[300, 36], pos=[90, 0], children=[label("text", [300, 36], None, "", 18, WHITE, 5)])]),
        scroll([490, 150], [0, -22], prop_cell(64)),
    ])
    points = node("hang_up_point", size=[520, 230], pos=[280, 140], comps=[image(CARD)], children=[
        field_item("item0", [-165, 8]),
        label("arrow", [60, 40], [0, 40], "→", 32, GOLD),
        field_item("item1", [165, 8]),
        button("btn", [110, 40], [0, -40], "前往", GREEN, 18),
    ])
    target = node("item", size=[500, 160], pos=[0, 24], children=[
        node("icon_bg", size=[100, 100], pos=[-190, 20], comps=[image(DARK)], children=[
            node("icon", size=[92, 92], comps=[image(WHITE)])]),
        label("name", [330, 30], [60, 54], "", 19, GOLD, 3),
        label("Label", [330, 24], [60, 24], "已消耗捕捉球", 15, SOFT, 3),
        node("consume", size=[330, 70], pos=[60, -24], children=[scroll([330, 70], [0, 0], prop_cell(60))]),
    ])
    arrest = node("arrest_traget", size=[520, 300], pos=[-280, -150], comps=[image(CARD)], children=[
        node("tittle_bg", size=[500, 36], pos=[0, 124], comps=[image(DARK)], children=[
            label("text", [480, 36], None, "", 18, GOLD)]),
        target,
        node("arrest_toggle", size=[170, 44], pos=[-140, -112], comps=[image(BLUE, raycast=True), BUTTON], children=[
            node("box", size=[30, 30], pos=[-60, 0], comps=[image(DARK)]),
            node("yes", size=[22, 22], pos=[-60, 0], comps=[image(GREEN)]),
            label("Text", [120, 40], [20, 0], "自动捕捉", 18, GOLD)]),
        button("change_target_btn", [170, 44], [120, -112], "更换目标", BLUE, 18),
    ])
    quick = node("quick_hang_up_bg", size=[520, 150], pos=[280, -75], comps=[image(CARD)], children=[
        label("Label", [480, 30], [0, 50], "快速挂机：立即获得一段时间的收益", 17, SOFT),
        button("quick_hang_up_btn", [240, 64], [0, -18], None, BLUE, extra=[
            label("Text", [230, 30], [0, 12], "快速挂机", 20, GOLD),
            label("info", [230, 24], [0, -16], "本次免费", 15, (0.6, 1, 0.6, 1)),
            node("dimon_bg", size=[160, 24], pos=[0, -16], children=[
                node("icon", size=[22, 22], pos=[-40, 0], comps=[image(WHITE)]),
                label("text", [90, 24], [18, 0], "", 16, WHITE, 3)])]),
        button("quick_hang_up_hui", [240, 64], [0, -18], "次数已用完", GREY, 18, active=False),
    ])
    bg0 = node("bg0", size=[1100, 620], comps=[image(PANEL)], children=[
        title, income, points, arrest, quick,
        button("get_income_btn", [220, 60], [180, -240], "领取收益", GREEN, 22),
        button("set_btn", [150, 60], [390, -240], "设置", BLUE, 20),
    ])
    rate = node("item", size=[104, 56], active=False, children=[
        node("icon", size=[44, 44], pos=[-28, 0], comps=[image(WHITE, raycast=True)], children=[
            node("Icon", size=[40, 40], comps=[image(WHITE)])]),
        label("num", [60, 30], [24, 0], "", 15, WHITE)])
    row = node("item", size=[840, 110], active=False, comps=[image(CARD)], children=[
        node("icon_bg", size=[90, 90], pos=[-365, 0], comps=[image(DARK)], children=[
            node("icon", size=[84, 84], comps=[image(WHITE)])]),
        label("name", [260, 30], [-170, 30], "", 19, GOLD, 3),
        node("auto_catch_rate", size=[340, 60], pos=[-130, -16], children=[
            scroll([340, 60], [0, 0], rate, spacing=6)]),
        button("set_traget_btn", [140, 48], [330, 0], "", GREEN, 18, active=False),
        node("battle_btn", size=[140, 64], pos=[330, 0], active=False, comps=[image(BLUE, raycast=True), BUTTON],
             children=[label("Text0", [130, 28], [0, 13], "", 18, GOLD), label("Text1", [130, 24], [0, -14], "", 15)]),
    ])
    panel = node("bg1", size=[900, 560], active=False, comps=[image(PANEL, raycast=True)], children=[
        node("top", size=[900, 56], pos=[0, 252], comps=[image(CARD)], children=[
            label("Label", [400, 50], None, "更换捕捉目标", 24, GOLD),
            button("close", [56, 48], [418, 0], "X", RED, 24)]),
        node("menu", size=[860, 50], pos=[0, 190], children=[
            button("evo0", [180, 44], [-200, 0], "初始形态", BLUE, 18),
            button("evo1", [180, 44], [0, 0], "一阶进化", BLUE, 18),
            button("evo2", [180, 44], [200, 0], "二阶进化", BLUE, 18)]),
        node("bg", size=[860, 400], pos=[0, -50], comps=[image(DARK)], children=[
            scroll([850, 390], [0, 0], row, kind="VerticalLayoutGroup", spacing=8)]),
    ])
    return stretch("off_line_income", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg0, panel])


def box_window():
    main = node("bg_main", size=[600, 300], pos=[0, 20], children=[
        node("get", size=[580, 130], pos=[0, 70], comps=[image(CARD)], children=[
            label("Label", [200, 26], [-180, 48], "获得", 18, GOLD, 3),
            scroll([560, 80], [0, -12], prop_cell(64))]),
        node("consume", size=[580, 120], pos=[0, -64], comps=[image(CARD)], children=[
            label("Label", [200, 26], [-180, 42], "消耗捕捉球", 18, GOLD, 3),
            scroll([560, 72], [0, -12], prop_cell(60))]),
    ])
    bg = node("bg", size=[640, 420], comps=[image(PANEL)], children=[
        label("Title", [400, 40], [0, 180], "快速挂机收益", 26, GOLD),
        main,
        node("group", size=[600, 60], pos=[0, -170], children=[button("btn_ok", [180, 52], [0, 0], "确定", GREEN, 20)]),
    ])
    return stretch("off_line_income_box", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


def add_chance_window():
    bg = node("Bg", size=[540, 300], comps=[image(PANEL)], children=[
        label("Title", [400, 40], [0, 115], "增加次数", 24, GOLD),
        label("Describe", [480, 100], [0, 20], "每日发现次数用完后，明天再来吧", 19, WHITE),
        button("Cancel", [170, 52], [-110, -100], "取消", GREY, 20),
        button("Add", [170, 52], [110, -100], "购买", GREEN, 20),
    ])
    return stretch("AddChance", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


# --- The exploration book ---

def explore_page(name, cell, bottom_children):
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 110], "spacing": [12, 12], "constraint": 1,
                                                  "constraintCount": 5, "childAlignment": 1}}
    content = node("Content", size=[800, 440], comps=[grid], children=[cell])
    top = node("Top", size=[810, 450], pos=[0, 40], children=[
        node("ViewPort", size=[810, 450], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[content])])
    bottom = node("Bottom", size=[820, 70], pos=[0, -235], comps=[image(DARK)], children=bottom_children)
    return node(name, size=[820, 540], pos=[130, -20], comps=[image(CARD)], children=[top, bottom])


def stage_bar():
    return [label("LeftDescribe", [420, 40], [-180, 0], "", 18, WHITE, 3),
            button("Award", [150, 48], [170, 0], "阶段奖励", GREEN, 18),
            button("Diamond", [150, 48], [330, 0], "全部收集", BLUE, 18)]


def explore_tab(name, pos):
    return node(name, size=[200, 70], pos=pos, comps=[image(CARD, raycast=True), BUTTON], children=[
        node("Background", size=[200, 70], comps=[image([0.85, 0.88, 0.95, 1])], children=[
            # Deep amber: the chosen tab's label is white with a brown rim.
            node("Checkmark", size=[200, 70], comps=[image([0.72, 0.38, 0.12, 1])])]),
        node("Label", size=[190, 60], comps=[text("", 20, [0, 0.32, 0.62, 1]), {"type": "Outline"},
                                             {"type": "Outline"}])])


def explore_window():
    def counter(name, pos, words):
        return node(name, size=[220, 40], pos=pos, children=[
            label("Label", [110, 40], [-50, 0], words, 17, SOFT, 3),
            label("Count", [80, 40], [40, 0], "", 18, GOLD)])
    left = node("Left", size=[240, 540], pos=[-420, -20], comps=[image(CARD)], children=[
        counter("Discover", [-10, 230], "今日发现"),
        node("DiscoverAdd", size=[40, 36], pos=[95, 230], children=[button("Text", [36, 34], None, "+", GREEN, 22)]),
        counter("Baoxiang", [-10, 185], "开箱次数"),
        node("BaoxiangAdd", size=[40, 36], pos=[95, 185], children=[button("Text", [36, 34], None, "+", GREEN, 22)]),
        counter("Share", [-10, 140], "分享"),
        node("ToggleGroup", size=[220, 300], pos=[0, -60], children=[
            explore_tab("Postcard", [0, 90]), explore_tab("Baozang", [0, 0]), explore_tab("Huaxu", [0, -90])]),
    ])
    # The postcard and tidbit cells: a photo or preview on "Bord" over the
    # name; the locked views dim the preview.
    postcard = node("PostcardItem", size=[150, 110], active=False,
                    comps=[image([0.30, 0.42, 0.58, 1], raycast=True)], children=[
        node("Bord", size=[146, 80], pos=[0, 13], children=[
            node("Icon", size=[142, 76], comps=[image(WHITE)]),
            node("Unknown", size=[142, 76], comps=[image([0.05, 0.06, 0.09, 1])], children=[
                node("PreviewIcon", size=[142, 76], comps=[image([0.45, 0.45, 0.5, 1])]),
                label("Text", [140, 30], None, "未拍摄", 16, (0.9, 0.9, 0.9, 1))]),
            node("Missing", size=[142, 76], active=False, comps=[image([0.22, 0.22, 0.26, 1])], children=[
                label("Text", [140, 30], None, "照片丢失", 16, (0.9, 0.9, 0.9, 1))])]),
        label("Name", [146, 26], [0, -40], "", 15, WHITE)])
    # A chest cell: its icon, name, the opened mark and the clues-known mark.
    chest = node("BaozangItem", size=[150, 110], active=False, comps=[image([0.45, 0.34, 0.22, 1], raycast=True)],
                 children=[node("Bord", size=[60, 60], pos=[0, 22], comps=[image(DARK)], children=[
                     node("Icon", size=[52, 52], comps=[image(WHITE)]),
                     label("State", [150, 22], [0, -43], "已开启", 14, GOLD, active=False),
                     label("StateLook", [150, 22], [0, -43], "已获得线索", 14, (0.5, 0.9, 0.6, 1), active=False)]),
                     label("Name", [140, 24], [0, -44], "", 15, WHITE)])
    tidbit = node("HuaxuItem", size=[150, 110], active=False,
                  comps=[image([0.32, 0.50, 0.36, 1], raycast=True)], children=[
        node("Bord", size=[146, 80], pos=[0, 13], children=[
            node("Icon", size=[142, 76], comps=[image(WHITE)]),
            node("Unknown", size=[142, 76], comps=[image([0.05, 0.06, 0.09, 1])], children=[
                node("PreviewIcon", size=[142, 76], comps=[image([0.45, 0.45, 0.5, 1])]),
                label("Text", [140, 30], None, "未解锁", 16, (0.9, 0.9, 0.9, 1))])]),
        label("Name", [146, 26], [0, -40], "", 15, WHITE)])
    tidbit_bar = [label("Text", [420, 40], [-180, 0], "收集花絮可获得钻石", 18, SOFT, 3),
                  # The window writes the diamonds the collection pays into
                  # "Count"; the diamond stands before it.
                  node("Diamond", size=[150, 48], pos=[330, 0], comps=[image([0.14, 0.18, 0.30, 1])], children=[
                      node("Icon", size=[34, 34], pos=[-40, 0], comps=[image(WHITE, "currency_Diamond")]),
                      label("Count", [80, 44], [25, 0], "", 20, GOLD, 3)])]
    image_ = node("Image", size=[1100, 620], comps=[image(PANEL)], children=[
        node("Top", size=[1100, 56], pos=[0, 282], comps=[image(CARD)], children=[
            label("Title", [400, 50], None, "探索", 28, GOLD),
            button("Rule", [44, 44], [460, 0], "?", CARD, 22),
            button("Close", [56, 48], [520, 0], "X", RED, 24)]),
        left,
        explore_page("Postcard", postcard, stage_bar()),
        explore_page("Baozang", chest, stage_bar()),
        explore_page("Huaxu", tidbit, tidbit_bar),
    ])
    return stretch("Explore", children=[stretch("bg", comps=[image([0, 0, 0, 0.7])]),
                                        stretch("ExploreRoot", children=[image_])])


def explore_tables():
    json_dir = os.path.join(ROOT, "json")
    with open(os.path.join(json_dir, "Postcard.json"), encoding="utf-8") as f:
        base = dict(json.load(f)[0])
    cards = []
    for i, name in enumerate(("-9500031", "-9500032", "-9500033")):
        row = dict(base)
        row.update({"Postcard_id": 101 + i, "Postcard_name": name, "Scenes": 9999, "region": 0,
                    "describe": "-950031%d" % (5 + i), "Photo_id": 101 + i, "share": [10030001, 2],
                    "First_reward": 9501, "Position": [[1, 30.4, 0, -12.8, 0]]})
        cards.append(row)
    # The windmill town's card was moved: of its two placements the last counts.
    cards[1]["Position"] = [[1, 5.0, 0, 8.0, 0], [1, 12.6, 0, -7.4, 90]]
    write_rows("Postcard.json", "Postcard_id", cards)
    with open(os.path.join(json_dir, "Chest.json"), encoding="utf-8") as f:
        base = dict(json.load(f)[0])
    # Three chests placed on no map (the sandbox role knows the first one's
    # clues and has opened the second), priced in skill books or gold; their
    # rewards hold a nested group.
    chests = []
    for i, (name, icon, describe, cost, reward) in enumerate((
            ("-9500041", 2, "-9500045", [2, 10060001, 2], 9511),
            ("-9500042", 3, "-9500046", [1, 1, 500], 9512),
            ("-9500043", 2, "-9500047", [2, 10060001, 2], 9511))):
        row = dict(base)
        row.update({"chest_id": 201 + i, "chest_name": name, "chest_icon": icon, "describe": describe,
                    "Scenes": 9999, "region": [12.5, -8.25], "cost": cost, "limit": 0, "Open_reward": reward})
        chests.append(row)
    # The table's other chests (placed on the isle and the other maps) are
    # listed in the book too: they get names of their own.
    others = {1000: "-9500048", 1001: "-9500049", 6101: "-9500050", 6102: "-9500051"}
    for row in json.load(open(os.path.join(json_dir, "Chest.json"), encoding="utf-8")):
        if row["chest_id"] in others:
            row = dict(row)
            row["chest_name"] = others[row["chest_id"]]
            chests.append(row)
    write_rows("Chest.json", "chest_id", chests)
    write_rows("game_reward.json", "reward_id", [
        {"reward_id": 9511, "reward_des": "", "reward_type": 1, "props_id": [[2, 10040001, 1], [3, 9512, 0]],
         "icon_url": ""},
        {"reward_id": 9512, "reward_des": "", "reward_type": 2, "props_id": [[2, 10060001, 2], [2, 10010001, 3]],
         "icon_url": ""}])
    # The stages at 5 and 10 collected, the complete album at 20.
    for name, key, reward in (("Postcard_reward.json", "Postcard_num", "Postcard_reward"),
                              ("Chest_reward.json", "Chest_num", "Chest_reward")):
        rows = [{key: n, reward: r} for n, r in ((5, 9501), (10, 9502), (20, 9502))]
        with open(os.path.join(json_dir, name), "w", encoding="utf-8") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


# --- The air drop ---

GOODS = (51, 52, 53)


def airdrop_row(exchange_window):
    slots = []
    for i, goods in enumerate(GOODS):
        slots.append(node("goods%d" % goods, size=[120, 40], pos=[-130 + 130 * i, 0], active=False, children=[
            node("icon", size=[34, 34], pos=[-38, 0], comps=[image([0.9, 0.6, 0.2, 1])]),
            label("goodsNum", [60, 30], [8, 0], "", 16),
            label("add_img", [24, 30], [56, 0], "+", 20, GOLD)]))
    exchange = [label("count_text", [150, 30], [0, 16 if exchange_window else -12], "", 16, SOFT)]
    if exchange_window:
        exchange.append(button("exchange_Btn", [120, 40], [0, -22], "兑换", GREEN, 18))
    else:
        # The information window shows the exchanges left as a bare figure:
        # the row names it above.
        exchange.append(label("count_title", [150, 26], [0, 14], "剩余次数", 15))
    return node("item", size=[860, 100], active=False, comps=[image(CARD)], children=[
        node("rewards", size=[260, 80], pos=[-290, 0], comps=[layout("HorizontalLayoutGroup", 6)],
             children=[dict(prop_cell(60), name="goods")]),
        node("airDropInfo", size=[400, 60], pos=[50, 0], children=slots),
        node("exchange", size=[160, 90], pos=[340, 0], children=exchange),
    ])


def airdrop_window(exchange_window):
    content = node("Content", size=[880, 360], comps=[layout("VerticalLayoutGroup", 8)],
                   children=[airdrop_row(exchange_window)])
    center = node("center", size=[900, 380], pos=[0, 10], comps=[image(DARK)], children=[
        node("Scroll", size=[890, 370], children=[
            node("Viewport", size=[890, 370], comps=[{"type": "Mask"}, image([1, 1, 1, 0.01])], children=[content])])])
    top = node("top", size=[940, 56], pos=[0, 262], comps=[image(CARD)], children=[
        label("Label", [400, 50], None, "空投兑换" if exchange_window else "空投物资", 26, GOLD),
        button("close", [56, 48], [440, 0], "X", RED, 24)])
    rules = node("regulation", size=[60, 60], pos=[-400, 0], children=[
        button("regulation_img", [48, 48], None, "?", CARD, 22)])
    if exchange_window:
        bottom = node("bottom", size=[900, 80], pos=[0, -230], children=[rules])
        extra = [button("Button", [180, 52], [0, -230], "放弃物资", RED, 20)]
    else:
        giveup = button("Giveup_Btn", [180, 52], [-120, 0], "放弃物资", RED, 20, extra=[
            button("GoPos_Btn", [180, 52], [0, 0], "前往空投区", BLUE, 20)])
        bottom = node("bottom", size=[900, 80], pos=[0, -230], children=[
            rules, giveup, button("Exchange_Btn", [180, 52], [120, 0], "前往兑换", GREEN, 20)])
        extra = [button("start", [120, 44], [380, -230], "刷新", GREY, 18)]
    bg = node("bg", size=[960, 580], comps=[image(PANEL)], children=[top, center, bottom] + extra)
    return stretch("AirDrop_Exchange" if exchange_window else "AirDrop_info",
                   comps=[image([0, 0, 0, 0.6], raycast=True)], children=[bg])


def airdrop_rules():
    panel = node("panel", size=[700, 420], comps=[image(PANEL)], children=[
        label("Title", [400, 40], [0, 170], "空投规则", 26, GOLD),
        label("Text", [640, 300], [0, -20], "活动期间，世界地图上会出现空投物资。打开物资即可携带其中的货物，"
              "携带货物时可能被其他训练家抢夺。将货物带到兑换处即可兑换奖励，也可以随时放弃。", 18, WHITE, 0)])
    return stretch("AirDrop_regulation", comps=[image([0, 0, 0, 0.6])], children=[
        stretch("bgBtn", comps=[image([1, 1, 1, 0.01], raycast=True), BUTTON]), panel])


def airdrop_tables():
    write_rows("activity_AirDrop_Drop.json", "id", [
        {"slow": i, "id": goods, "name": name, "icon": "icon_airdrop_%d" % goods, "weight": 1, "unitsID": 0,
         "follow_limit": 1}
        for i, (goods, name) in enumerate(zip(GOODS, ("压缩饼干", "医疗箱", "能量核心")))])
    write_rows("game_reward.json", "reward_id", [
        {"reward_id": 9501, "reward_des": "", "reward_type": 1, "props_id": [[4, 10030001, 2]], "icon_url": ""},
        {"reward_id": 9502, "reward_des": "", "reward_type": 1, "props_id": [[4, 10030002, 1], [4, 10010001, 2]],
         "icon_url": ""}])
    write_rows("activity_AirDrop_reward.json", "id", [
        {"id": 61, "cost": [[51, 2], [52, 1]], "reward_id": 9501, "time": 3, "isBroadCast": 0},
        {"id": 62, "cost": [[51, 1], [52, 1], [53, 1]], "reward_id": 9502, "time": 1, "isBroadCast": 0}])
    # The air drop of NPC 70 falls on two points; NPC 71's area has none.
    write_rows("activity_AirDrop_Transform.json", "id", [
        {"id": 81, "Type": 1, "POS": [[20.0, 0.0, 24.0], [26.0, 0.0, 30.0]], "NPCID": 70},
        {"id": 82, "Type": 1, "POS": [], "NPCID": 71}])


def tables():
    json_dir = os.path.join(ROOT, "json")
    with open(os.path.join(json_dir, "battle_field.json"), encoding="utf-8") as f:
        base = dict(json.load(f)[0])
    fields = []
    for battle_id, next_id, pet, name, player, pet_lv in ((11, 12, 13080001, "-9500011", 2, 1),
                                                          (12, 13, 13080021, "-9500012", 8, 5),
                                                          (13, 0, 13080011, "-9500013", 15, 12)):
        row = dict(base)
        row.update({"battle_id": battle_id, "battle_name": name, "nextbattle_ID": next_id, "core_pet": pet,
                    "player_lvl": player, "pet_lvl": pet_lv, "capture_level": player,
                    "monster_center": [12.0 + battle_id, 0.0, 18.0]})
        fields.append(row)
    write_rows("battle_field.json", "battle_id", fields)
    write_rows("HangUpPosition.json", "position", [
        {"position": 1, "field_Id": 11, "activate_Limit": 1, "battle_Count": 3, "desp": "-9500001", "evo_rank": 1},
        {"position": 2, "field_Id": 12, "activate_Limit": 5, "battle_Count": 5, "desp": "-9500002", "evo_rank": 1},
        {"position": 3, "field_Id": 13, "activate_Limit": 10, "battle_Count": 8, "desp": "-9500003", "evo_rank": 2},
    ])
    # The HUD's offline button looks up its unlock row; the sandbox role may use it.
    write_rows("Unlock_Preview.json", "type", [
        {"unlock_limt": 0, "id": 1033, "type": 33, "name": "-9500020", "mode": 4, "Icon_id": "Icon_id_0",
         "Model_id": "Model_id_0", "Model_Size": 1.5, "function_Des": "-9500021", "unlock_Des": "-9500022"}])
    path = os.path.join(json_dir, "game_constant.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        row.update({"free_Count": 1, "pay_Count": 3, "hangup_Cost": [1, 2, 50], "hangup_FastTime": 120,
                    "Chest_cost": 20})
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


TEXTS = [
    ("-1006039", ("{0}小时{1}分钟", "{0}小時{1}分鐘", "{0} h {1} min")),
    ("-1006040", ("{0}级", "{0}級", "Lv. {0}")),
    ("-1006042", ("自动捕捉目标（{0}）", "自動捕捉目標（{0}）", "Auto capture ({0})")),
    ("-1006043", ("已开启", "已開啟", "on")),
    ("-1004895", ("未开启", "未開啟", "off")),
    ("-1006044", ("{0}（捕捉等级{1}）", "{0}（捕捉等級{1}）", "{0} (capture lv. {1})")),
    ("-1006036", ("设为目标", "設為目標", "Set target")),
    ("-200320", ("前往", "前往", "Go")),
    ("-1006037", ("挂机战斗", "掛機戰鬥", "Fight here")),
    ("-1006076", ("免费快速挂机，立即获得{0}小时收益？", "免費快速掛機，立即獲得{0}小時收益？",
                  "Quick hang-up for free: {0} h of income now?")),
    ("-1006077", ("花费{0}钻石快速挂机，立即获得{1}小时收益？", "花費{0}鑽石快速掛機，立即獲得{1}小時收益？",
                  "Spend {0} diamonds for {1} h of income now?")),
    ("-300040", ("花费{0}钻石购买一次开箱机会？", "花費{0}鑽石購買一次開箱機會？", "Buy one chest opening for {0} diamonds?")),
    ("-9500011", ("晨露草地", "晨露草地", "Dewy Meadow")),
    ("-9500012", ("松风林", "松風林", "Pine Wind Wood")),
    ("-9500013", ("雾谷", "霧谷", "Misty Vale")),
    ("-300047", ("已收集明信片{0}张，下一阶段{1}张", "已收集明信片{0}張，下一階段{1}張", "{0} postcards, next stage at {1}")),
    ("-300048", ("已开启宝箱{0}个，下一阶段{1}个", "已開啟寶箱{0}個，下一階段{1}個", "{0} chests, next stage at {1}")),
    ("-300049", ("明信片 {0}%", "明信片 {0}%", "Postcards {0}%")),
    ("-300050", ("宝藏 {0}%", "寶藏 {0}%", "Chests {0}%")),
    ("-300051", ("花絮 {0}%", "花絮 {0}%", "Tidbits {0}%")),
    ("-400519", ("{0}/{1}", "{0}/{1}", "{0}/{1}")),
    ("-300052", ("该明信片暂时无法自动寻路", "該明信片暫時無法自動尋路", "No path to this postcard's spot")),
    ("-300053", ("{0}：拍摄地点（{1}，{2}）", "{0}：拍攝地點（{1}，{2}）", "{0}: taken at ({1}, {2})")),
    ("-300054", ("x{0}", "x{0}", "x{0}")),
    ("-1004318", ("在地图上拍照收集明信片，寻找宝箱，集齐可领取阶段奖励。", "在地圖上拍照收集明信片，尋找寶箱，集齊可領取階段獎勵。",
                  "Take photos for postcards and find chests on the map; collections earn stage rewards.")),
    ("-9500031", ("海港日落", "海港日落", "Harbour Sunset")),
    ("-9500032", ("风车小镇", "風車小鎮", "Windmill Town")),
    ("-9500033", ("古树之下", "古樹之下", "Under the Old Tree")),
    ("-9500041", ("林间宝箱", "林間寶箱", "Forest Chest")),
    ("-9500042", ("湖畔宝箱", "湖畔寶箱", "Lakeside Chest")),
    ("-9500043", ("山丘宝箱", "山丘寶箱", "Hill Chest")),
    ("-9500048", ("石桥宝箱", "石橋寶箱", "Stone Bridge Chest")),
    ("-9500049", ("矿洞宝箱", "礦洞寶箱", "Mine Chest")),
    ("-9500050", ("岛屿东宝箱", "島嶼東寶箱", "Isle East Chest")),
    ("-9500051", ("岛屿西宝箱", "島嶼西寶箱", "Isle West Chest")),
    ("-9500045", ("宝箱藏在老橡树下，坐标{0}", "寶箱藏在老橡樹下，座標{0}", "Under the old oak at {0}")),
    ("-9500046", ("宝箱沉在湖边的石头旁，坐标{0}", "寶箱沉在湖邊的石頭旁，座標{0}", "By the lakeside stones at {0}")),
    ("-9500047", ("宝箱埋在山顶的风车旁，坐标{0}", "寶箱埋在山頂的風車旁，座標{0}", "By the hilltop windmill at {0}")),
    ("-400416", ("放弃物资", "放棄物資", "Give up the goods")),
    ("-400417", ("确定放弃携带的全部空投物资吗？", "確定放棄攜帶的全部空投物資嗎？", "Give up all the goods you carry?")),
    ("-400418", ("剩余次数", "剩餘次數", "Left")),
    ("-300449", ("操作成功", "操作成功", "Done")),
    ("-300359", ("空投活动已结束", "空投活動已結束", "The air drop is over")),
    ("-300367", ("抢夺成功，获得", "搶奪成功，獲得", "Robbed: ")),
    ("-300368", ("被抢夺，失去", "被搶奪，失去", "Robbed of ")),
    ("-9500020", ("离线收益", "離線收益", "Offline income")),
    ("-9500021", ("离线时精灵也会继续战斗", "離線時精靈也會繼續戰鬥", "Your pets fight on while you are away")),
    ("-9500022", ("2级开启", "2級開啟", "Opens at level 2")),
    ("-9500001", ("草地挂机点", "草地掛機點", "Meadow post")),
    ("-9500002", ("林地挂机点", "林地掛機點", "Wood post")),
    ("-9500003", ("山谷挂机点", "山谷掛機點", "Vale post")),
]


if __name__ == "__main__":
    write("off_line_income_ui", "off_line_income", income_window())
    write("off_line_income_ui", "off_line_income_box", box_window())
    write("explore_ui", "AddChance", add_chance_window())
    # The tidbit bar's diamond, the diamond item's picture.
    shutil.copyfile(os.path.join(ROOT, "prop_icon", "prop_2.png"), os.path.join(ROOT, "explore_ui", "currency_Diamond.png"))
    write("explore_ui", "Explore", explore_window())
    explore_tables()
    write("airdrop_ui", "AirDrop_info", airdrop_window(False))
    write("airdrop_ui", "AirDrop_Exchange", airdrop_window(True))
    write("airdrop_ui", "AirDrop_regulation", airdrop_rules())
    tables()
    airdrop_tables()
    add_texts(TEXTS)
