#!/usr/bin/env python3
"""Writes the sample content of the activity centre and its weekly time
table:

- content/bundles/activity_ui/templates/Activity.json: the activity centre
  ("bg", the frame "ActivityRoot/Bg" with "Title" ("Text", "Close"), the tabs
  "Left/ToggleGroup/Ricang|Team|Xianshi|Ziyuanzhaohui", the filters
  "TopRight/SmallType/0..3", the row list "TopRight/DailyPanel/ViewPort/
  Content" with its row template "TaskItem" and the empty note
  "ViewPort/Text", the daily points and chests "Top/...", the weekly ones
  "WeekAward/..." and the "Week" button);
- content/bundles/activity_ui/templates/WeekAward.json: the weekly time
  table ("mask", the headers "bg/SelectDay/Viewport/Content" and the columns
  "bg/Scroll View/Viewport/Content" with "Day_All", "Day_Item_1",
  "Day_Item_2");
- content/bundles/activity_ui/templates/ActivityReward.json: one activity's
  detail panel ("bg/Top" with "Icon", "Icon/Image", "Title", "Times" and
  "Huoyue"; "bg/Center" with "Time", "Condition" and "Describe";
  "bg/Bottom" with "Describe" and the reward list "RewardList/ViewPort/
  Content" holding the cell template "RewardItem" ("Bord", "Bord/Icon",
  "Bord/Type"); the join button "bg/Join");
- content/bundles/worldboss_ui/templates/OutputLeaderboard.json: the boss
  damage board (the tabs "OutputLeaderboardBuutonGroup/BT_Person..._OFF" and
  "BT_Family..._OFF", the own strip "MyDamage/Border" with "NameText",
  "DamageText" and the badges "Rank/0..2" and "Rank/Other/Text", the pages
  "OutputLeaderboardPanelGroup/0|1/Mask/Group" and the row template
  "OutputLeaderboardPrefab" with "Border/NameText", "Border/DamageText" and
  "Border/Rank/0..3");
- content/bundles/worldboss_ui/templates/WorldBossRewardPreview.json: the
  world boss's reward preview ("BG/Title/BT_Close", the tabs
  "BG/RewardType/RewardGroup/BT_..._OFF", the pages
  "BG/RewardPanelGrroup/0..4" with their "Mask" containers, the rank row
  template "IndividualRewardPrefab" with "PropPrefab", "RewardPropGroup"
  and the badges "Rank/0..2" and "Rank/Other/Text", and the item templates
  "PropPrefab" of pages 2 to 4); the sample world boss (id 7) with its
  rewards and rank bands;
- content/bundles/worldboss_ui/templates/WorldBossBattleOver.json: the boss
  battles' result ("Right/BT_Back", "Right/Title", "Right/FailText",
  "Right/PropPrefab", "Right/Mask/RewardGroup" and "RewardGroup_Single",
  and the board anchors "OutputLeaderboardPos", "OutputLeaderboardPos_Club_Lose"
  and "OutputLeaderboardPos_Club_Win");
- rows of the activity overview (acti_overview.json) of every main type,
  one locked by level, one time-limited at 12:05-14:00 on weekdays, one on
  every day, one on Saturdays only; the daily chests' and weekly
  chests' rows (taskDailyBonus.json, taskDailyWeekBonus.json) with their
  rewards (game_reward.json); their texts in the language tables.

Run it again after changing the layout or rows below; the outputs are
committed.
"""
from plug_nodes import BUTTON, add_texts, corner_count, image, node, stretch, text, write, write_rows

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.96]
ROW = [0.16, 0.19, 0.27, 1]
TAB = [0.20, 0.30, 0.50, 1]
GREY = [0.75, 0.78, 0.82, 1]
GREEN = [0.2, 0.7, 0.35, 1]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), align=4, extra=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)] + (extra or []))


# The orange of the go and join buttons, dark enough for their white words.
GO = [0.70, 0.38, 0.08, 1]


def button(name, words, size, pos=None, color=TAB, font=20):
    words_colour = [1, 1, 1, 1] if color == GO else GOLD
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON],
                children=[label("Text", words, [size[0] - 6, size[1] - 4], None, font, words_colour)])


def bar(name, size, pos, ref):
    fill = node("Fill", comps=[image(GREEN)])
    fill["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}
    return node(name, size=size, pos=pos, comps=[
        image([0.06, 0.07, 0.1, 1]),
        {"type": "Slider", "fields": {"interactable": False,
                                      "fillRect": {"$ref": ref + "/Fill Area/Fill", "component": "RectTransform"},
                                      "minValue": 0, "maxValue": 1, "value": 0}}],
        children=[stretch("Fill Area", children=[fill])])


def red_point(pos):
    return node("RedPoint", size=[14, 14], pos=pos, comps=[image([0.9, 0.15, 0.15, 1])], active=False)


def chest(name, pos, words):
    return node(name, size=[64, 64], pos=pos, comps=[image([0, 0, 0, 0], raycast=True)], children=[
        node("Off", size=[56, 56], comps=[image([1, 1, 1, 1])], children=[
            node("Icon", size=[44, 44], comps=[image([1, 1, 1, 1])]),
            corner_count("Count", 56, 14, GOLD),
        ]),
        # The taken mark stands over the chest, hiding neither its picture
        # nor its count.
        node("Open", size=[56, 22], pos=[0, 42], comps=[image([0.1, 0.1, 0.1, 0.8])], active=False,
             children=[label("Text", "已领取", [56, 20], None, 13, GREY)]),
        label("Need", words, [64, 18], [0, -42], 13, GREY),
        red_point([26, 26]),
    ])


def tab(name, words, y):
    outlines = [{"type": "Outline", "fields": {}}, {"type": "Outline", "fields": {}}]
    return node(name, size=[150, 56], pos=[0, y], comps=[image(TAB, raycast=True), BUTTON], children=[
        node("Background", size=[150, 56], children=[
            node("Checkmark", size=[150, 56], comps=[image([0.85, 0.55, 0.2, 1])], active=False)]),
        label("Label", words, [140, 50], None, 22, extra=outlines)
        | {"children": [node("OFF", size=[4, 4], active=True), node("ON", size=[4, 4], active=False)]},
        red_point([68, 22]),
    ])


def filters():
    names = [("0", "全部"), ("1", "养成"), ("2", "战斗"), ("3", "社交")]
    return node("SmallType", size=[480, 40], pos=[-220, 212], children=[
        node(n, size=[110, 36], pos=[-180 + 120 * i, 0], comps=[image(ROW, raycast=True), BUTTON], children=[
            node("Background", size=[110, 36], children=[
                node("Checkmark", size=[110, 36], comps=[image([0.85, 0.55, 0.2, 1])], active=False)]),
            label("Label", w, [100, 32], None, 18),
        ]) for i, (n, w) in enumerate(names)])


def task_item():
    return node("TaskItem", size=[940, 78], comps=[image(ROW)], active=False, children=[
        node("Icon", size=[64, 64], pos=[-425, 0], comps=[image([0.3, 0.35, 0.45, 1], raycast=True)], children=[
            node("Image", size=[60, 60], comps=[image([1, 1, 1, 1])])]),
        node("Title", size=[220, 36], pos=[-250, 12], children=[label("Text", "", [220, 36], None, 22, GOLD, 3)]),
        label("Times", "", [200, 28], [-250, -20], 17, GREY, 3),
        label("Huoyue", "", [220, 28], [10, 0], 18, GREY, 3),
        node("TimeLimit", size=[52, 22], pos=[-440, 28], comps=[image([0.85, 0.25, 0.3, 1])], active=False,
             children=[label("Text", "限时", [50, 20], None, 13)]),
        button("Starttask", "前往", [120, 48], [380, 0], GO, 20),
        label("Time", "", [340, 64], [345, 0], 13, GREY, 4) | {"active": False},
        node("Lock", size=[200, 48], pos=[360, 0], comps=[image([0.1, 0.1, 0.12, 0.9])], active=False, children=[
            node("LockDes", size=[200, 48], children=[label("Text", "", [196, 44], None, 16, GREY)])]),
        node("over", size=[120, 48], pos=[380, 0], comps=[image([0.15, 0.45, 0.25, 1])], active=False, children=[
            node("Image", size=[40, 40], pos=[-40, 0], comps=[image([1, 1, 1, 0])]),
            label("Text", "已完成", [110, 40], [10, 0], 18, GOLD)]),
    ])


def activity_window():
    root = "ActivityRoot/Bg/"
    list_comps = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 6, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    content = node("Content", size=[940, 400], comps=list_comps, children=[task_item()])
    content["rectTransform"]["pivot"] = [0.5, 1]
    content["rectTransform"]["anchoredPosition"] = [0, 200]
    # The frame fills the screen of the interface's reference size: the
    # window covers the HUD, its currency bar included, edge to edge.
    frame = stretch("ActivityRoot", children=[
            node("Bg", size=[1280, 720], comps=[image(PANEL)], children=[
                node("Title", size=[1280, 50], pos=[0, 335], comps=[image([0.16, 0.2, 0.3, 1])], children=[
                    label("Text", "活动", [300, 44], None, 28, GOLD),
                    button("Close", "X", [44, 44], [580, 0], [0.6, 0.2, 0.2, 1], 24),
                ]),
                node("Left", size=[160, 250], pos=[-520, 160], children=[
                    node("ToggleGroup", size=[160, 250], children=[
                        tab("Ricang", "日常", 90), tab("Team", "组队", 30),
                        tab("Xianshi", "限时", -30), tab("Ziyuanzhaohui", "资源找回", -90)]),
                ]),
                node("Top", size=[1000, 110], pos=[90, 230], children=[
                    node("HuoyueCount", size=[160, 90], pos=[-420, 0], children=[
                        label("HuoyueduTitle", "今日活跃", [160, 30], [0, 20], 18, GREY),
                        label("Huoyuedu", "0", [160, 40], [0, -16], 30, GOLD),
                    ]),
                    node("huoyuejiangli", size=[760, 100], pos=[80, 0], children=[
                        bar("Slider", [740, 14], [0, 0], root + "Top/huoyuejiangli/Slider"),
                        node("Baoxiang", size=[760, 100], children=[
                            chest(str(n), [-370 + 148 * n, 8], str(30 * n)) for n in range(1, 6)]),
                    ]),
                ]),
                node("TopRight", size=[1000, 470], pos=[90, -90], children=[
                    filters(),
                    node("DailyPanel", size=[960, 420], pos=[0, -30], children=[
                        node("ViewPort", size=[960, 420], comps=[{"type": "RectMask2D"}], children=[
                            content,
                            label("Text", "暂无活动", [300, 40], None, 22, GREY) | {"active": False},
                        ]),
                    ]),
                ]),
                node("WeekAward", size=[160, 230], pos=[-520, -120], comps=[image(ROW)], children=[
                    node("HuoyueCount", size=[160, 60], pos=[0, 80], children=[
                        label("Title", "本周活跃", [160, 26], [0, 14], 16, GREY),
                        label("Huoyuedu", "0", [160, 34], [0, -14], 24, GOLD),
                    ]),
                    node("huoyuejiangli", size=[160, 150], pos=[0, -30], children=[
                        bar("Slider", [140, 10], [0, 50], root + "WeekAward/huoyuejiangli/Slider"),
                        node("Baoxiang", size=[160, 100], pos=[0, -10], children=[
                            chest("1", [-38, 0], "500"), chest("2", [38, 0], "1000")]),
                    ]),
                ]),
                button("Week", "周历", [150, 50], [-520, -275], GO, 22),
            ]),
        ])
    frame["localScale"] = [1.5, 1.5, 1]
    return stretch("Activity", children=[stretch("bg", comps=[image([0.02, 0.03, 0.05, 1])]), frame])


DAYS = ["时间", "周一", "周二", "周三", "周四", "周五", "周六", "周日"]


def week_window():
    row_comps = [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    col_comps = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 0, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    headers = node("Content", size=[1000, 44], comps=row_comps, children=[
        node(str(i), size=[120, 44], comps=[{"type": "Image", "enabled": False,
                                              "fields": {"raycastTarget": False, "color": [0.85, 0.55, 0.2, 1]}}],
             children=[label("Text", d, [116, 40], None, 20, GOLD)]) for i, d in enumerate(DAYS)])
    day_all = node("Day_All", size=[120, 80], comps=col_comps, active=False, children=[
        node("Day_Item_1", size=[120, 80], comps=[image([0.16, 0.19, 0.27, 1])], active=False,
             children=[label("Text", "", [116, 76], None, 17)]),
        node("Day_Item_2", size=[120, 80], comps=[image([0.12, 0.14, 0.2, 1])], active=False,
             children=[label("Text", "", [116, 76], None, 17)]),
    ])
    day_all["rectTransform"]["pivot"] = [0.5, 1]
    columns = node("Content", size=[1000, 460], comps=row_comps, children=[day_all])
    columns["rectTransform"]["pivot"] = [0.5, 1]
    columns["rectTransform"]["anchoredPosition"] = [0, 230]
    table = node("bg", size=[1040, 580], comps=[image(PANEL)], children=[
            label("Title", "限时活动周历", [400, 40], [0, 265], 26, GOLD),
            node("SelectDay", size=[1000, 44], pos=[0, 220], children=[
                node("Viewport", size=[1000, 44], children=[headers])]),
            node("Scroll View", size=[1000, 460], pos=[0, -30], children=[
                node("Viewport", size=[1000, 460], comps=[{"type": "RectMask2D"}], children=[columns])]),
        ])
    table["localScale"] = [1.4, 1.4, 1]
    return stretch("WeekAward", children=[stretch("mask", comps=[image([0, 0, 0, 0.6], raycast=True)]), table])


BADGES = [[0.95, 0.75, 0.2, 1], [0.8, 0.82, 0.86, 1], [0.75, 0.5, 0.3, 1]]


def rank_badges(other_name):
    badges = [node(str(i), size=[34, 34], comps=[image(BADGES[i])], active=False,
                   children=[label("Text", str(i + 1), [30, 30], None, 18, [0.1, 0.1, 0.1, 1])]) for i in range(3)]
    badges.append(node(other_name, size=[34, 34], comps=[image([0.3, 0.33, 0.4, 1])], active=False,
                       children=[label("Text", "", [34, 30], None, 16)]))
    return node("Rank", size=[36, 36], pos=[-125, 0], children=badges)


def board_row():
    return node("OutputLeaderboardPrefab", size=[300, 40], active=False, children=[
        node("Border", size=[300, 40], comps=[image(ROW)], children=[
            rank_badges("3"),
            label("NameText", "", [140, 34], [-25, 0], 16, GOLD, 3),
            label("DamageText", "", [100, 34], [95, 0], 16, GREY, 5),
        ]),
    ])


def board_window():
    group_comps = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]

    def page(index, active):
        group = node("Group", size=[300, 250], comps=group_comps)
        group["rectTransform"]["pivot"] = [0.5, 1]
        group["rectTransform"]["anchoredPosition"] = [0, 125]
        return node(str(index), size=[300, 250], active=active, children=[
            node("Mask", size=[300, 250], comps=[{"type": "RectMask2D"}], children=[group])])

    return node("OutputLeaderboard", size=[320, 360], comps=[image([0.06, 0.08, 0.12, 0.85])], children=[
        node("OutputLeaderboardBuutonGroup", size=[300, 40], pos=[0, 155], children=[
            button("BT_PersonOutputLeaderboard_OFF", "个人伤害", [140, 36], [-75, 0], TAB, 17),
            button("BT_FamilyOutputLeaderboard_OFF", "家族伤害", [140, 36], [75, 0], TAB, 17),
        ]),
        node("OutputLeaderboardPanelGroup", size=[300, 250], pos=[0, 0], children=[page(0, True), page(1, False)]),
        node("MyDamage", size=[300, 44], pos=[0, -152], children=[
            node("Border", size=[300, 44], comps=[image([0.25, 0.2, 0.12, 1])], children=[
                rank_badges("Other"),
                label("NameText", "", [140, 34], [-25, 0], 16, GOLD, 3),
                label("DamageText", "", [100, 34], [95, 0], 16, GREY, 5),
            ]),
        ]),
        board_row(),
    ])


def legend_row():
    def names(name, panel, y):
        return [
            node(name, size=[150, 28], pos=[60, y], comps=[image([0, 0, 0, 0], raycast=True), BUTTON],
                 children=[label(name + "Text", "", [150, 26], None, 15, GREY, 3)]),
            node(panel, size=[160, 110], pos=[60, y - 62], comps=[image([0.05, 0.06, 0.09, 0.96], raycast=True),
                                                                   BUTTON], active=False, children=[
                node("Group", size=[150, 100], children=[
                    label(str(i), "", [150, 22], [0, 36 - 24 * i], 14, GREY, 3) for i in range(4)])]),
        ]
    return node("BossInforPrefab", size=[700, 96], comps=[image([0.05, 0.05, 0.05, 0])], active=False, children=[
        node("BG", size=[700, 92], comps=[image(ROW, raycast=True)], children=[
            label("BossNameText", "", [190, 34], [-240, 18], 22, GOLD, 3),
            node("BossState", size=[260, 40], pos=[-200, -20], children=[
                label("BossReseatTimeText", "", [250, 30], [-5, 0], 16, GREY, 3) | {"active": False},
                bar("BossHPBar", [200, 18], [-30, 0], "BossHPBar")
                | {"children": bar("BossHPBar", [200, 18], [-30, 0], "BossHPBar")["children"] + [
                    label("HPText", "", [80, 22], [145, 0], 15, GREY, 3)]},
            ]),
            label("FirstKillTitle", "首杀", [60, 26], [-30, 18], 15, GREY, 5),
            label("LastHitTitle", "最后一击", [80, 26], [-40, -18], 15, GREY, 5),
            *names("FirstKillName", "FirstKillNamePanel", 18)[:1],
            *[n for n in names("LastHitTextName", "LastHitNamePanel", -18)[:1]],
            node("Manipulate", size=[260, 60], pos=[220, 0], children=[
                button("BT_Ranklist", "伤害排行", [110, 44], [-60, 0], TAB, 17),
                button("BT_GoTo", "前往", [110, 44], [65, 0], [0.85, 0.55, 0.2, 1], 18),
            ]),
            # The name panels lie over the row's other parts.
            names("FirstKillName", "FirstKillNamePanel", 18)[1],
            names("LastHitTextName", "LastHitNamePanel", -18)[1],
        ]),
    ])


def legend_window():
    rows = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 6, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    group = node("BossGroup", size=[700, 400], comps=rows)
    group["rectTransform"]["pivot"] = [0.5, 1]
    group["rectTransform"]["anchoredPosition"] = [0, 200]
    seasons = [node(str(i), size=[28, 28], pos=[0, 0], comps=[image(c)], active=False)
               for i, c in enumerate(([0.5, 0.9, 0.5, 1], [0.95, 0.6, 0.2, 1], [0.85, 0.45, 0.2, 1],
                                      [0.8, 0.9, 1, 1]))]
    return node("LegendBoss", size=[1280, 720], comps=[image([0, 0, 0, 0])], children=[
        node("BG", size=[760, 560], comps=[image(PANEL, raycast=True)], children=[
            node("Title", size=[760, 56], pos=[0, 252], comps=[image(TAB)], children=[
                label("Text", "传说首领", [300, 50], None, 26, GOLD),
                button("BT_Close", "X", [44, 44], [350, 0], [0.6, 0.2, 0.2, 1], 22),
            ]),
            button("BT_PointStore", "积分商店", [120, 40], [300, -250], TAB, 17),
            node("Time", size=[300, 40], pos=[-220, -250], children=[
                label("Text_1", "", [80, 30], [-100, 0], 17, GREY, 3),
                label("Text_2", "", [80, 30], [-20, 0], 17, GREY, 3),
                node("SeasonGroup", size=[28, 28], pos=[50, 0], children=seasons),
                node("WeatherIcon", size=[28, 28], pos=[90, 0], comps=[image([1, 1, 1, 0])]),
            ]),
            node("Content", size=[720, 420], pos=[0, 0], children=[
                node("Mask", size=[720, 420], comps=[{"type": "RectMask2D"}], children=[group]),
                legend_row(),
            ]),
        ]),
    ])


def reward_panel():
    cell = node("RewardItem", size=[72, 72], active=False, children=[
        node("Bord", size=[72, 72], comps=[image([0.3, 0.3, 0.35, 1], raycast=True)], children=[
            node("Icon", size=[62, 62], comps=[image([1, 1, 1, 0])]),
            node("Type", size=[40, 20], pos=[-16, 26], comps=[image([1, 1, 1, 0])], active=False),
        ])])
    row = {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 10, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": 3}}
    # The panel's own object takes the tap that closes it; it darkens the
    # whole screen.
    root = node("ActivityReward", size=[1280, 720], comps=[image([0, 0, 0, 0.5], raycast=True)], children=[
        node("bg", size=[620, 520], comps=[image(PANEL, raycast=True)], children=[
            node("Top", size=[600, 120], pos=[0, 190], children=[
                node("Icon", size=[96, 96], pos=[-240, 0], comps=[image([0.3, 0.35, 0.45, 1])], children=[
                    node("Image", size=[90, 90], comps=[image([1, 1, 1, 1])])]),
                label("Title", "", [360, 36], [50, 34], 24, GOLD, 3),
                label("Times", "", [360, 28], [50, 0], 18, GREY, 3),
                label("Huoyue", "", [360, 28], [50, -32], 18, GREY, 3),
            ]),
            node("Center", size=[600, 150], pos=[0, 55], children=[
                label("Time", "", [560, 44], [0, 48], 17, GREY, 3),
                label("Condition", "", [560, 28], [0, 8], 17, GREY, 3),
                label("Describe", "", [560, 56], [0, -40], 17, GREY, 0),
            ]),
            node("Bottom", size=[600, 140], pos=[0, -100], children=[
                label("Describe", "奖励预览", [560, 26], [0, 52], 18, GOLD, 3),
                node("RewardList", size=[560, 84], pos=[0, -10], children=[
                    node("ViewPort", size=[560, 84], children=[
                        node("Content", size=[560, 84], comps=[row], children=[cell])])]),
            ]),
            button("Join", "参加", [160, 52], [0, -220], GO, 22),
        ]),
    ])
    root["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return root


def prop_cell(active=False):
    return node("PropPrefab", size=[64, 64], comps=[image([0.3, 0.3, 0.35, 1], raycast=True)], active=active, children=[
        node("Broder", size=[64, 64], comps=[image([1, 1, 1, 0])]),
        node("Icon", size=[56, 56], comps=[image([1, 1, 1, 0])]),
        label("Num", "", [60, 20], [0, -22], 14, GOLD, 5),
    ])


def preview_window():
    tabs = [("BT_IndividualReward_OFF", "个人排名"), ("BT_FamilyReward_OFF", "家族排名"),
            ("BT_FirstKillReward_OFF", "首杀奖励"), ("BT_KillReward_OFF", "击杀奖励"),
            ("BT_AttackReward_OFF", "参与奖励")]
    grid = [{"type": "GridLayoutGroup", "fields": {"cellSize": [64, 64], "spacing": [10, 10]}}]
    rows = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 6, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    items = [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 6, "childAlignment": 3, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}]
    rank_row = node("IndividualRewardPrefab", size=[660, 76], comps=[image(ROW)], active=False, children=[
        node("Rank", size=[120, 60], pos=[-260, 0], children=[
            node(str(i), size=[50, 50], comps=[image(BADGES[i])], active=False,
                 children=[label("Text", str(i + 1), [46, 46], None, 22, [0.1, 0.1, 0.1, 1])]) for i in range(3)] + [
            node("Other", size=[120, 50], active=False, children=[label("Text", "", [120, 46], None, 18, GOLD)])]),
        node("RewardPropGroup", size=[480, 64], pos=[70, 0], comps=items),
        prop_cell(),
    ])

    def page(index, active):
        container = node("Group" if index < 2 else "Items", size=[660, 360], comps=rows if index < 2 else grid)
        container["rectTransform"]["pivot"] = [0.5, 1]
        container["rectTransform"]["anchoredPosition"] = [0, 180]
        children = [node("Mask", size=[660, 360], comps=[{"type": "RectMask2D"}], children=[container])]
        if index == 0:
            children.append(rank_row)
        if index >= 2:
            children.append(prop_cell())
        return node(str(index), size=[660, 360], pos=[0, -30], active=active, children=children)

    return stretch("WorldBossRewardPreview", children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.6], raycast=True)]),
        node("BG", size=[720, 500], comps=[image(PANEL)], children=[
            node("Title", size=[720, 50], pos=[0, 225], comps=[image([0.16, 0.2, 0.3, 1])], children=[
                label("Text", "奖励预览", [300, 44], None, 26, GOLD),
                button("BT_Close", "X", [44, 44], [335, 0], [0.6, 0.2, 0.2, 1], 22),
            ]),
            node("RewardType", size=[700, 44], pos=[0, 175], children=[
                node("RewardGroup", size=[700, 44], children=[
                    node(n, size=[130, 40], pos=[-280 + 140 * i, 0],
                         comps=[image(TAB, raycast=True), {"type": "Toggle", "fields": {"isOn": i == 0}}],
                         children=[label("Text", w, [126, 36], None, 17, GOLD)]) for i, (n, w) in enumerate(tabs)]),
            ]),
            node("RewardPanelGrroup", size=[660, 360], pos=[0, -40], children=[page(i, i == 0) for i in range(5)]),
        ]),
    ])


def battle_over_window():
    grid = [{"type": "GridLayoutGroup", "fields": {"cellSize": [64, 64], "spacing": [10, 10]}}]

    def anchor(name, x):
        return node(name, size=[320, 360], pos=[x, 0])

    return stretch("WorldBossBattleOver", children=[
        stretch("Mask", comps=[image([0, 0, 0, 0.6], raycast=True)]),
        anchor("OutputLeaderboardPos", -300), anchor("OutputLeaderboardPos_Club_Lose", -300),
        anchor("OutputLeaderboardPos_Club_Win", -300),
        node("Right", size=[460, 420], pos=[220, 0], comps=[image(PANEL)], children=[
            label("Title", "挑战结束", [300, 44], [0, 170], 28, GOLD),
            label("FailText", "挑战失败，再接再厉", [400, 36], [0, 120], 20, [1, 0.4, 0.4, 1]) | {"active": False},
            node("Mask", size=[420, 220], pos=[0, -10], children=[
                node("RewardGroup", size=[420, 220], comps=grid),
                node("RewardGroup_Single", size=[420, 220], comps=grid),
            ]),
            prop_cell(),
            button("BT_Back", "返回", [160, 52], [0, -170], [0.85, 0.55, 0.2, 1], 22),
        ]),
    ])


BOSS_ID = 7
BOSS_ROW = {"id": BOSS_ID, "map_id": 7, "mirrorNpcId": 0, "fbNpcId": 0, "copy_name": "-9000401", "boss_icon": 13080001,
            "pet_depa_1": 16, "pet_depa_2": 0, "unit_revive": [], "unit_CountdownTime": 0, "battle_map": 0,
            "born_point": [], "center": [], "boss_pathfinding": [10, 0, 10], "unit_level": 30, "unit_monsterid": [],
            "battle_time": 0, "Boss_Talk": [], "player_lvl": 1, "pet_lvl": 1, "FirstKill_reward": 9971,
            "LastKill_reward": 9972, "battle_reward": 9973}
# id, reward type (1 personal, 2 family), first and last rank, reward
BANDS = [(9701, 1, 1, 1, 9974), (9702, 1, 2, 2, 9975), (9703, 1, 3, 3, 9975), (9704, 1, 4, 10, 9976),
         (9705, 1, 11, 0, 9976), (9706, 2, 1, 1, 9974), (9707, 2, 2, 5, 9975)]
BOSS_REWARDS = {9971: [[2, 10030001, 5], [2, 10030002, 0]], 9972: [[2, 10030002, 2]], 9973: [[2, 10030001, 1]],
                9974: [[2, 10030001, 10], [2, 10030002, 3]], 9975: [[2, 10030001, 5]],
                9976: [[2, 10030001, 2], [2, 10030002, 0]]}


# id, task, main type, points, name id, names, week, time ranges, level,
# filters, go kind and target, icon
ROWS = [
    (101, 9181, "0", 10, "-9000301", ("每日历练", "每日歷練", "Daily training"), [], [], 1, [1, 2], [0, 6],
     "act_training"),
    (102, 9182, "0", 5, "-9000302", ("宠物捕捉", "寵物捕捉", "Pet capture"), [], [], 1, [1], [0, 6],
     "act_capture"),
    (103, 9183, "1", 15, "-9000303", ("组队副本", "組隊副本", "Team dungeon"), [], [], 1, [2], [2, 0],
     "act_dungeon"),
    (104, 9184, "2", 20, "-9000304", ("午间首领", "午間首領", "Midday boss"), [1, 2, 3, 4, 5],
     [[12, 30, 14, 0]], 1, [2], [2, 0], "unlock_activity_Wordless"),
    (105, 9185, "2", 10, "-9000305", ("晚间运输", "晚間運輸", "Evening transport"), [],
     [[20, 0, 21, 30]], 1, [3], [2, 0], "unlock_camp_Wordless"),
    (106, 9186, "2", 10, "-9000306", ("周六擂台", "週六擂台", "Saturday arena"), [6],
     [[19, 0, 20, 0]], 1, [2], [2, 0], "unlock_activity_Wordless"),
    (107, 9187, "3", 5, "-9000307", ("资源找回", "資源找回", "Resource recovery"), [], [], 1, [1], [0, 6],
     "act_recovery"),
    (108, 9188, "0", 30, "-9000308", ("勇者试炼", "勇者試煉", "Hero trial"), [], [], 30, [2], [0, 6],
     "unlock_activity_Wordless"),
]


# What a few rows give (kind, item, label tag) and say, for the detail panel.
REWARDS = {101: [[2, 10030001, 1], [2, 10030002, 0]], 102: [[2, 10030002, 0]], 104: [[2, 10030001, 2]]}
INFO = {101: "-9000311"}


# The daily tasks of the rows the sandbox role holds.
DAILY_TASKS = (9181, 9182, 9183, 9187)


def daily_task(tid, name):
    return {"id": tid, "plot": 0, "automatic_task": 0, "next_task": 0, "icon": "", "home": 0, "desc1": "", "type": 4,
            "taskClass": 0, "taskClass1": 0, "activeConds": 0, "acceptType": 2, "acceptNpcId": 0, "activeTrigger": 0,
            "acceptConds": 0, "completeValue": [tid], "submitNpcId": 0, "task_reward": 0, "role_exp": 0, "pet_exp": 0,
            "receive_talk": 0, "refer_talk": 0, "achievement_point": 0, "automatic_submission": 1, "name": name,
            "difficulty": "-940720", "desc": name}


def overview_row(r):
    rid, task, main, points, name, _, week, time, limit, select, fb, icon = r
    return {"id": rid, "taskid": task, "main_type": main, "vitality_type": 0, "active_point": points, "name": name,
            "week": week, "time": time, "limit": limit, "info": INFO.get(rid, name), "select_type": select,
            "reward_Show": REWARDS.get(rid, []),
            "pic_path": icon, "fb_type": fb, "if_backup": 0, "backup_gold": 0, "backup_diamond": 0, "priority": 0}


TEXTS = [(r[4], r[5]) for r in ROWS] + [
    ("-300417", ("{0}尚未复活", "{0}尚未復活", "{0} has not returned yet")),
    ("-400692", ("暂无", "暫無", "Nobody yet")),
    ("-400693", ("{0}月{1}日 {2}:0{3} 复活", "{0}月{1}日 {2}:0{3} 復活", "Back {0}/{1} {2}:0{3}")),
    ("-400694", ("{0}月{1}日 {2}:{3} 复活", "{0}月{1}日 {2}:{3} 復活", "Back {0}/{1} {2}:{3}")),
    ("-300007", ("{0}级开启", "{0}級開啟", "Opens at level {0}")),
    ("-300010", ("宝箱已领取", "寶箱已領取", "Chest already taken")),
    ("-300008", ("宝箱已领取", "寶箱已領取", "Chest already taken")),
    ("-300001", ("副本中无法前往", "副本中無法前往", "Not inside a dungeon")),
    ("-300002", ("请先加入阵营", "請先加入陣營", "Join a camp first")),
    ("-300003", ("没有运输任务", "沒有運輸任務", "No transport task")),
    ("-1004592", ("周日", "週日", "Sun")), ("-1004593", ("周一", "週一", "Mon")),
    ("-1004594", ("周二", "週二", "Tue")), ("-1004595", ("周三", "週三", "Wed")),
    ("-1004596", ("周四", "週四", "Thu")), ("-1004597", ("周五", "週五", "Fri")),
    ("-1004598", ("周六", "週六", "Sat")),
    ("-400526", ("进行中", "進行中", "Running")),
    ("-400710", ("第{0}-{1}名", "第{0}-{1}名", "Ranks {0}-{1}")),
    ("-400711", ("第{0}名以后", "第{0}名以後", "From rank {0}")),
    ("-9000401", ("深渊魔龙", "深淵魔龍", "Abyss dragon")),
    ("-9000311", ("每天完成历练任务，获得经验和金币。", "每天完成歷練任務，獲得經驗和金幣。",
                  "Finish the training tasks each day for experience and gold.")),
    ("-300011", ("时间：{0}", "時間：{0}", "Time: {0}")),
    ("-300012", ("条件：{0}级", "條件：{0}級", "Requires level {0}")),
    ("-300013", ("{0}", "{0}", "{0}")),
]


ACTIVITY_UNLOCK = {"unlock_limt": 2, "id": 20, "type": 2, "name": "-9064020", "mode": 0, "Icon_id": "unlock_activity",
                   "Model_id": "", "Model_Size": 1, "function_Des": "-9064021", "unlock_Des": "-9064022"}


def remove_rows(name, key, ids):
    import json, os
    from plug_nodes import ROOT
    path = os.path.join(ROOT, "json", name)
    with open(path, encoding="utf-8") as f:
        rows = [r for r in json.load(f) if r.get(key) not in ids]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


if __name__ == "__main__":
    write("activity_ui", "Activity", activity_window())
    write("activity_ui", "WeekAward", week_window())
    write("activity_ui", "ActivityReward", reward_panel())
    write("worldboss_ui", "OutputLeaderboard", board_window())
    write("worldboss_ui", "WorldBossRewardPreview", preview_window())
    write("worldboss_ui", "WorldBossBattleOver", battle_over_window())
    write("worldboss_ui", "LegendBoss", legend_window())
    write_rows("Boss_battle.json", "id", [BOSS_ROW])
    write_rows("Boss_RankReward.json", "id", [{"id": b[0], "Boss_ID": BOSS_ID, "Reward_type": b[1],
                                               "Boss_Rank": [b[2], b[3]], "Boss_Reward": b[4]} for b in BANDS])
    write_rows("game_reward.json", "reward_id", [{"reward_id": k, "reward_des": "", "reward_type": 2, "props_id": v,
                                                  "icon_url": ""} for k, v in BOSS_REWARDS.items()])
    # The generated place-holder rows give way to the sample rows.
    remove_rows("acti_overview.json", "id", {1000, 1001})
    write_rows("acti_overview.json", "id", [overview_row(r) for r in ROWS])
    remove_rows("taskDailyBonus.json", "id", {1000, 1001})
    write_rows("taskDailyBonus.json", "id", [{"id": n, "vitality": 30 * n, "award": 9960 + n} for n in range(1, 6)])
    remove_rows("taskDailyWeekBonus.json", "id", {1000, 1001})
    write_rows("taskDailyWeekBonus.json", "id", [{"id": 1, "vitality": 500, "award": 9966},
                                                 {"id": 2, "vitality": 1000, "award": 9967}])
    write_rows("game_reward.json", "reward_id", [
        {"reward_id": 9960 + n, "reward_des": "", "reward_type": 1,
         "props_id": [[2, 10030001 if n % 2 else 10030002, n]], "icon_url": ""} for n in range(1, 8)])
    # The rows' tasks: each counted a few times (condition kinds that count).
    # The sandbox role holds the daily ones of the first rows
    # (content/sandbox/world.json), part done: their task rows.
    write_rows("task.json", "id", [daily_task(r[1], r[4]) for r in ROWS if r[1] in DAILY_TASKS])
    remove_rows("task_limit.json", "limit_id", set(range(9101, 9109)))
    write_rows("task_limit.json", "limit_id", [
        {"limit_id": r[1], "limit_tips": [], "limit_condit": [[13, times]], "speak_in": [], "Automatic_submission": [],
         "task_Need_weather": 0, "weather_Need_time": 0, "weather_Continued_time": 0, "weather_map_id": 0,
         "guide_speak": []} for r, times in zip(ROWS, (3, 5, 2, 1, 1, 1, 2, 1))])
    # The sandbox's role (level 2) reaches the centre from the HUD.
    write_rows("Unlock_Preview.json", "type", [ACTIVITY_UNLOCK])
    add_texts(TEXTS)
