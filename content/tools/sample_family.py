#!/usr/bin/env python3
"""Writes the sample content of the family windows:

- content/bundles/guild_ui/templates/: "guild_join" (the family list: title
  and close "bg/top/title|close", the header cells "bg/head/...", the
  recycling list "bg/list" with its "Content" and row template "item", the
  own-family row "bg/myself", the empty notes, the search "bg/search/input|
  btn", the details panel "bg/info/leader|contact|notice", the founding and
  apply-all buttons), "guild_create" (name and notice inputs, badge and its
  button, cost, create and close), "guild_change_icon" (the badge cells
  "bg/list/item" with "image" and "choose", confirm and close), "FamilyTip"
  (the family card: "mask", leader, notice, join and contact),
  "guildstart" (the family battle prompt: confirm and cancel),
  "guild_main" (the hall: "bg/top/rule|close", the menu "bg/menu/info|
  team|activity|welfare" with their marks "yes", the pages under
  "bg/pages/": the information page with its management panel and the
  member page with its tabs, filters, member and application lists, the
  activity page's cards "task" ("go"), "boss" ("open/btn", "lock/Text")
  and "battle" ("join", "exit", "info"), the welfare page's cards "help",
  "today" and "store"), the
  dialogs "guild_upgrade", "guild_name_modify", "guild_notice_modify" and
  "guild_join_lv_limit", and the member card "guild_player_info";
- badges "1", "2" and "4" in "guild_icon" (beside the world map's "3");
- the family rows of the tables: FamilyLvl levels 1 to 3 (3 has no next
  row) and the family columns of game_constant;
- the texts the windows and the family controller show.
"""
import json, os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png

JSON = os.path.join(ROOT, "json")
GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.12, 0.15, 0.22, 0.95]
ROW = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]
RED = [0.9, 0.15, 0.1, 1]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), active=None, align=4):
    return node(name, size=size, pos=pos, comps=[text(words, font, color, align)], active=active)


def red_point(size):
    """A button's red point in its top right corner, hidden until a check shows it."""
    return node("RedPoint", size=[16, 16], pos=[size[0] / 2 - 8, size[1] / 2 - 8], comps=[image(RED)], active=False)


def button(name, words, size, pos=None, active=None, color=BTN, dot=False):
    return node(name, size=size, pos=pos, comps=[image(color, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=20, color=GOLD)]
                + ([red_point(size)] if dot else []))


def field(name, size, pos, path, font=20):
    return node(name, size=size, pos=pos, comps=[image([0.96, 0.96, 0.96, 1], raycast=True), {
        "type": "InputField", "fields": {"textComponent": {"$ref": path + "/Text", "component": "Text"}}}],
                children=[label("Text", "", [size[0] - 10, size[1] - 4], font=font, color=DARK, align=3)])


def family_row(name, active=True):
    """A family row: mark, medals or place, name, members, level, combat, apply button and stamp."""
    return node(name, size=[560, 56], comps=[image(ROW, raycast=True), {"type": "LayoutElement", "fields": {
        "preferredHeight": 60}}], active=active, children=[
        node("choose", size=[560, 56], comps=[image([0.98, 0.82, 0.35, 0.35])], active=False),
        node("first", size=[40, 40], pos=[-255, 0], comps=[image([1, 1, 1, 1], "rank_medal_1")], active=False),
        node("second", size=[40, 40], pos=[-255, 0], comps=[image([1, 1, 1, 1], "rank_medal_2")], active=False),
        node("third", size=[40, 40], pos=[-255, 0], comps=[image([1, 1, 1, 1], "rank_medal_3")], active=False),
        label("rank", "", [40, 40], [-255, 0], 20, DARK),
        label("name", "", [144.23, 40], [-160, 0], 20, DARK),
        label("people", "", [70, 40], [-40, 0], 18, DARK),
        label("level", "", [50, 40], [25, 0], 18, DARK),
        label("liveness", "", [118.74, 40], [115, 0], 18, DARK),
        node("apply", size=[90, 44], pos=[228, 0], children=[
            button("btn0", "申请", [84, 40]),
            node("btn1", size=[84, 40], comps=[image([0.6, 0.2, 0.15, 1])], active=False,
                 children=[label("Text", "已申请", [80, 36], font=18, color=GOLD)]),
        ]),
    ])


def guild_join():
    content = {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                    "sizeDelta": [0, 0]}}
    head = node("head", size=[560, 36], pos=[-150, 200], children=[
        label("line4", "排名", [60, 30], [-255, 0], 18, GOLD),
        label("name", "家族名", [144.23, 30], [-160, 0], 18, GOLD),
        label("people", "人数", [70, 30], [-40, 0], 18, GOLD),
        label("level", "等级", [50, 30], [25, 0], 18, GOLD),
        label("active", "战力", [118.74, 30], [115, 0], 18, GOLD),
        label("join", "申请", [90, 30], [228, 0], 18, GOLD),
    ])
    return stretch("WinGuildJoin", children=[
        stretch("shade", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("bg", size=[960, 560], comps=[image(PANEL, raycast=True)], children=[
            node("top", size=[960, 60], pos=[0, 250], children=[
                label("title", "家族列表", [400, 50], None, 30, GOLD),
                button("close", "X", [50, 50], [445, 0]),
            ]),
            head,
            node("list", size=[560, 380], pos=[-150, -10], comps=[image([0.08, 0.1, 0.15, 1]), {"type": "Mask"}],
                 children=[content, family_row("item", active=False)]),
            node("myself", size=[560, 60], pos=[-150, -230], active=False, children=[family_row("row")]),
            label("Normaltip", "暂时没有家族", [400, 40], [-150, 0], 22, GOLD, active=False),
            label("PingshenTip", "暂时没有家族", [400, 40], [-150, 0], 22, GOLD, active=False),
            node("search", size=[300, 44], pos=[300, 195], children=[
                field("input", [200, 40], [-45, 0], "bg/search/input"),
                button("btn", "搜索", [80, 40], [105, 0]),
            ]),
            node("info", size=[300, 300], pos=[300, 10], comps=[image([0.08, 0.1, 0.15, 1])], children=[
                label("leader", "", [280, 40], [0, 120], 20, GOLD, align=3),
                label("notice", "", [280, 180], [0, 0], 18, align=0),
                button("contact", "", [160, 44], [0, -120]),
            ]),
            button("create", "创建家族", [140, 50], [230, -220]),
            button("applyAll", "一键申请", [140, 50], [380, -220]),
        ]),
    ])


def guild_create():
    return stretch("WinGuildCreate", children=[
        stretch("shade", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("bg", size=[640, 460], comps=[image(PANEL, raycast=True)], children=[
            label("title", "创建家族", [400, 50], [0, 195], 28, GOLD),
            button("close", "X", [50, 50], [290, 195]),
            node("icon", size=[120, 120], pos=[-220, 80], children=[
                node("image", size=[100, 100], comps=[image([1, 1, 1, 1])]),
                button("btn", "更换", [90, 36], [0, -75]),
            ]),
            label("nameLabel", "家族名称", [120, 40], [-80, 110], 20, GOLD),
            field("name", [260, 44], [120, 110], "bg/name"),
            label("noticeLabel", "家族公告", [120, 40], [-80, 40], 20, GOLD),
            field("notice", [260, 120], [120, 0], "bg/notice", 18),
            node("cost", size=[200, 50], pos=[-120, -150], children=[
                node("icon", size=[44, 44], pos=[-60, 0], comps=[image([1, 1, 1, 1])]),
                label("num", "", [100, 40], [20, 0], 22, GOLD),
            ]),
            button("create", "创建", [160, 54], [150, -150]),
        ]),
    ])


def guild_change_icon():
    cell = node("item", size=[110, 110], comps=[image([0.2, 0.24, 0.32, 1], raycast=True), {"type": "LayoutElement", "fields": {"preferredWidth": 110, "preferredHeight": 110}}], active=False,
                children=[
        node("image", size=[90, 90], comps=[image([1, 1, 1, 1])]),
        node("choose", size=[110, 110], comps=[image([0.98, 0.82, 0.35, 0.45])], active=False),
    ])
    return stretch("WinGuildChangeIcon", children=[
        stretch("shade", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("bg", size=[600, 380], comps=[image(PANEL, raycast=True)], children=[
            label("title", "选择徽章", [400, 50], [0, 155], 28, GOLD),
            button("close", "X", [50, 50], [270, 155]),
            node("list", size=[560, 130], pos=[0, 20], comps=[{"type": "HorizontalLayoutGroup", "fields": {
                "spacing": 20, "childAlignment": 4, "childForceExpandWidth": False,
                "childForceExpandHeight": False}}], children=[cell]),
            button("confirm", "确定", [160, 54], [0, -130]),
        ]),
    ])


def family_tip():
    return stretch("WinFamilyTip", children=[
        stretch("mask", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("bg", size=[480, 320], comps=[image(PANEL, raycast=True)], children=[
            label("leader", "", [440, 40], [0, 110], 22, GOLD, align=3),
            label("notice", "", [440, 140], [0, 10], 18, align=0),
            button("join", "申请加入", [150, 50], [-100, -110]),
            button("contact", "联系族长", [150, 50], [100, -110]),
        ]),
    ])


def guild_start():
    return stretch("WinGuildStart", children=[
        stretch("shade", comps=[image([0, 0, 0, 0.5], raycast=True)]),
        node("bg", size=[480, 260], comps=[image(PANEL, raycast=True)], children=[
            label("text", "家族战开始了，是否前往？", [440, 100], [0, 40], 22, GOLD),
            button("confirm", "前往", [150, 50], [-100, -80]),
            button("cancel", "取消", [150, 50], [100, -80]),
        ]),
    ])


def menu_button(name, words, y):
    return node(name, size=[140, 56], pos=[-530, y], comps=[image(BTN, raycast=True), BUTTON], children=[
        # The chosen mark: a gold rim round a darker face, so the gold label
        # stays readable on it.
        node("yes", size=[140, 56], comps=[image(GOLD)], active=False,
             children=[node("face", size=[132, 48], comps=[image([0.40, 0.21, 0.07, 1])])]),
        label("Text", words, [130, 50], font=22, color=GOLD),
        red_point([140, 56]),
    ])


def value_line(name, title, y):
    return [label(name + "Label", title, [120, 36], [-150, y], 20, GOLD, align=3),
            label(name, "", [220, 36], [40, y], 20, align=3)]


def info_page():
    panel = node("panel", size=[160, 200], pos=[-170, -75], comps=[image([0.08, 0.1, 0.15, 1])], active=False, children=[
        button("notice", "修改公告", [150, 40], [0, 70]),
        button("badge", "更换徽章", [150, 40], [0, 25]),
        button("upgrade", "家族升级", [150, 40], [0, -20], dot=True),
        button("dissolve", "解散家族", [150, 40], [0, -65]),
    ])
    return node("info", size=[1000, 560], pos=[90, -20], children=[
        node("badge", size=[100, 100], pos=[-400, 180], comps=[image([1, 1, 1, 1])]),
        label("name", "", [400, 50], [-80, 200], 28, GOLD, align=3),
        button("rename", "改名", [80, 40], [160, 200]),
        label("notice", "", [560, 100], [-120, 40], 20, align=0),
    ] + value_line("leader", "", -40) + value_line("members", "成员", -80) + value_line("activity", "活跃", -120)
      + value_line("fund", "资金", -160) + [
        node("manage", size=[160, 50], pos=[380, 100], comps=[image(BTN, raycast=True), BUTTON], children=[
            label("Text", "家族管理", [150, 44], font=20, color=GOLD), red_point([160, 50]), panel]),
        button("rank", "家族排行", [160, 50], [380, 30]),
    ])


def member_row():
    return node("item", size=[800, 44], comps=[image([1, 1, 1, 1], raycast=True), {"type": "LayoutElement", "fields": {"preferredWidth": 800, "preferredHeight": 44}}], active=False, children=[
        label("name", "", [160, 40], [-310, 0], 18, DARK),
        label("level", "", [60, 40], [-200, 0], 18, DARK),
        label("title", "", [100, 40], [-110, 0], 18, DARK),
        label("contribution", "", [100, 40], [0, 0], 18, DARK),
        label("state", "", [160, 40], [140, 0], 18, DARK),
        label("fund", "", [100, 40], [290, 0], 18, DARK),
    ])


def apply_row():
    return node("item", size=[800, 44], comps=[image(ROW), {"type": "LayoutElement", "fields": {"preferredWidth": 800, "preferredHeight": 44}}], active=False, children=[
        label("name", "", [160, 40], [-310, 0], 18, DARK),
        label("level", "", [60, 40], [-200, 0], 18, DARK),
        label("state", "", [160, 40], [-70, 0], 18, DARK),
        label("power", "", [120, 40], [80, 0], 18, DARK),
        button("refuse", "拒绝", [80, 36], [220, 0]),
        button("accept", "同意", [80, 36], [320, 0]),
    ])


def vertical_list(name, rows, pos, size):
    return node(name, size=size, pos=pos, children=[
        node("list", size=size, comps=[{"type": "VerticalLayoutGroup", "fields": {
            "spacing": 4, "childAlignment": 1, "childForceExpandWidth": False, "childForceExpandHeight": False}}],
             children=[rows])])


def team_page():
    toggle = lambda name, words, pos: node(name, size=[120, 40], pos=pos, comps=[
        image([0.2, 0.3, 0.5, 1], raycast=True), {"type": "Toggle"}], children=[
        label("Label", words, [110, 36], font=18, color=GOLD)])
    tab = lambda name, words, x: node(name, size=[120, 44], pos=[x, 240], comps=[image(BTN, raycast=True), BUTTON],
                                      children=[node("yes", size=[120, 44], comps=[image([0.98, 0.82, 0.35, 0.5])],
                                                     active=False), label("Text", words, [110, 40], font=20, color=GOLD)])
    return node("team", size=[1000, 560], pos=[90, -20], active=False, children=[
        node("tabs", size=[300, 50], children=[tab("member", "成员", -420), tab("join", "申请", -290)]),
        toggle("online", "只看在线", [-120, 240]),
        node("search", size=[300, 44], pos=[150, 240], children=[
            field("input", [190, 40], [-50, 0], "bg/pages/team/search/input"),
            button("btn", "搜索", [80, 40], [100, 0]),
        ]),
        vertical_list("memberPanel", member_row(), [0, 0], [820, 400]),
        vertical_list("joinPanel", apply_row(), [0, 0], [820, 400]),
        button("settings", "招募设置", [140, 44], [-300, -240]),
        toggle("auto", "自动招募", [-140, -240]),
        button("leave", "退出家族", [140, 44], [380, -240]),
    ])


def card(name, title, pos, children, color=ROW):
    """An activity or welfare card: its title and its own controls."""
    return node(name, size=[300, 240], pos=pos, comps=[image(color, raycast=True), BUTTON], children=[
        label("title", title, [280, 40], [0, 90], 24, DARK)] + children)


def activity_page():
    """The activity page: the family task, the boss (open and locked
    groups) and the family battle with its join, exit and information."""
    return node("activity", size=[1000, 560], pos=[90, -20], active=False, children=[
        card("task", "家族任务", [-330, 60], [button("go", "前往", [140, 50], [0, -70])]),
        card("boss", "家族守护", [0, 60], [
            node("open", size=[280, 150], pos=[0, -30], children=[
                button("btn", "家族守护", [160, 50], [0, -40], dot=True)]),
            node("lock", size=[280, 150], pos=[0, -30], active=False, children=[
                label("Text", "", [260, 40], [0, 0], 20, DARK)]),
        ]),
        card("battle", "家族战", [330, 60], [
            button("join", "参战", [120, 44], [-70, -40]),
            button("exit", "退出", [120, 44], [70, -40]),
            button("info", "城池", [160, 44], [0, -90]),
        ]),
    ])


def welfare_page():
    """The welfare page: family help, today's welfare and the family store."""
    return node("welfare", size=[1000, 560], pos=[90, -20], active=False, children=[
        card("help", "家族帮助", [-330, 60], [label("Text", "互相鉴定宠物", [260, 36], [0, -40], 18, DARK),
                                            red_point([300, 240])]),
        card("today", "今日福利", [0, 60], [label("Text", "领取领地福利", [260, 36], [0, -40], 18, DARK),
                                          red_point([300, 240])]),
        card("store", "家族商店", [330, 60], [label("Text", "贡献兑换", [260, 36], [0, -40], 18, DARK)]),
    ])


def guild_main():
    # "bg" takes the capture of the world camera the hall opens over; the
    # opaque "frame" on it keeps the map's plates and the HUD out of sight.
    return stretch("WinGuildMain", children=[
        stretch("bg", comps=[image(PANEL, raycast=True)], children=[
            stretch("frame", comps=[image(PANEL[:3] + [1])]),
            node("top", size=[1280, 60], pos=[0, 330], children=[
                label("title", "家族", [300, 50], None, 30, GOLD),
                button("rule", "?", [50, 50], [560, 0]),
                button("close", "X", [50, 50], [615, 0]),
            ]),
            node("menu", size=[160, 400], children=[
                menu_button("info", "信息", 200), menu_button("team", "成员", 130),
                menu_button("activity", "活动", 60), menu_button("welfare", "福利", -10)]),
            node("pages", size=[1000, 560], children=[
                info_page(), team_page(), activity_page(), welfare_page()]),
            # The window writes the player's contribution into "Text"; its
            # caption stands before it.
            node("contribution", size=[200, 44], pos=[-530, -300], comps=[image(BTN, raycast=True), BUTTON],
                 children=[label("Label", "个人贡献", [96, 40], [-46, 0], 18, (0.96, 0.92, 0.84, 1), align=5),
                           label("Text", "0", [90, 40], [52, 0], 20, GOLD, align=3)]),
        ]),
    ])


def dialog(name, size, children, shade=True):
    kids = [stretch("shade", comps=[image([0, 0, 0, 0.5], raycast=True)])] if shade else []
    return stretch(name, children=kids + [node("bg", size=size, comps=[image(PANEL, raycast=True)],
                                                children=children)])


def upgrade_row(name, title, y):
    return node(name, size=[520, 40], pos=[0, y], children=[
        label("label", title, [180, 36], [-170, 0], 20, GOLD, align=3),
        label("now", "", [100, 36], [0, 0], 20),
        label("arrow", "→", [40, 36], [80, 0], 20, GOLD),
        label("next", "", [100, 36], [160, 0], 20),
    ])


def guild_upgrade():
    return dialog("WinGuildUpgrade", [600, 480], [
        label("title", "家族升级", [300, 50], [0, 205], 28, GOLD),
        button("close", "X", [50, 50], [270, 205]),
        node("rows", size=[520, 260], pos=[0, 50], children=[
            upgrade_row("level", "等级", 110), upgrade_row("population", "成员上限", 66),
            upgrade_row("deputy", "", 22), upgrade_row("captain", "", -22), upgrade_row("elite", "", -66),
            upgrade_row("capital", "资金上限", -110)]),
        label("cost", "", [400, 36], [0, -110], 20, GOLD),
        label("desc", "", [500, 40], [0, -150], 18),
        button("upgrade", "升级", [160, 50], [0, -200]),
    ], shade=False)


def guild_name_modify():
    return dialog("WinGuildNameModify", [520, 300], [
        node("first", size=[400, 50], pos=[0, 110], children=[label("Text", "首次改名免费", [400, 46], font=24,
                                                                          color=GOLD)]),
        node("cost", size=[400, 50], pos=[0, 110], active=False, children=[
            label("Text", "改名需要", [160, 46], [-80, 0], 22, GOLD),
            node("icon", size=[40, 40], pos=[30, 0], comps=[image([1, 1, 1, 1])]),
            label("num", "", [80, 46], [100, 0], 22, GOLD)]),
        field("input", [320, 48], [0, 20], "bg/input"),
        button("confirm", "确定", [160, 50], [0, -100]),
    ])


def guild_notice_modify():
    return dialog("WinGuildNoticeModify", [560, 360], [
        label("title", "修改公告", [300, 50], [0, 145], 26, GOLD),
        field("input", [480, 160], [0, 20], "bg/input", 18),
        button("confirm", "确定", [160, 50], [0, -130]),
    ])


def guild_join_lv_limit():
    entry = node("item", size=[140, 36], comps=[image(ROW, raycast=True), {"type": "LayoutElement", "fields": {"preferredWidth": 140, "preferredHeight": 36}}], active=False,
                 children=[label("Text", "", [130, 32], font=18, color=DARK)])
    return dialog("WinGuildJoinLvLimit", [480, 320], [
        label("title", "自动招募等级", [300, 50], [0, 125], 26, GOLD),
        field("input", [160, 44], [-40, 50], "bg/input"),
        node("arrow", size=[44, 44], pos=[70, 50], comps=[image(BTN, raycast=True), BUTTON],
             children=[label("icon", "▼", [40, 40], font=20, color=GOLD)]),
        button("ok", "确定", [140, 50], [-90, -110]),
        button("cancel", "取消", [140, 50], [90, -110]),
        node("panel", size=[160, 180], pos=[40, -60], comps=[image([0.08, 0.1, 0.15, 1], raycast=True)],
             active=False, children=[node("list", size=[150, 170], comps=[{"type": "VerticalLayoutGroup", "fields": {
                 "spacing": 4, "childAlignment": 1, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}}], children=[entry])]),
    ])


def guild_player_info():
    positions = [stretch("shade", comps=[image([0, 0, 0, 0.01], raycast=True)])] + [
        button(str(k), "", [140, 40], [0, 100 - 50 * (k - 1)]) for k in range(1, 6)]
    return dialog("WinGuildPlayerInfo", [520, 380], [
        node("head", size=[100, 100], pos=[-170, 110], comps=[image([0.3, 0.34, 0.45, 1])], children=[
            node("Border", size=[100, 100], comps=[image([0.98, 0.82, 0.35, 0.3])]),
            node("Icon", size=[90, 90], comps=[image([0.5, 0.55, 0.7, 1])]),
            label("Level", "", [40, 24], [30, -38], 16)]),
        label("name", "", [260, 40], [40, 130], 24, GOLD, align=3),
        label("date", "", [260, 36], [40, 90], 18, align=3),
        node("btns", size=[480, 180], pos=[0, -70], children=[
            button("appoint", "任命", [140, 44], [-160, 50]), button("friend", "加为好友", [140, 44], [0, 50]),
            button("chat", "私聊", [140, 44], [160, 50]), button("expel", "踢出家族", [140, 44], [-160, -10]),
            button("close", "关闭", [140, 44], [0, -10]), button("details", "查看信息", [140, 44], [160, -10])]),
        node("positions", size=[160, 280], pos=[340, 0], comps=[image([0.08, 0.1, 0.15, 1])], active=False,
             children=positions),
    ])


BADGES = {1: (200, 60, 50), 2: (60, 140, 210), 3: None, 4: (170, 90, 200)}


def badge(rgb):
    def px(x, y):
        dx, dy = x - 15.5, y - 15.5
        if dx * dx + dy * dy > 225:
            return (0, 0, 0, 0)
        if abs(dx) < 3 or abs(dy) < 3:
            return (250, 220, 120, 255)
        return rgb + (255,)
    return px


def rewrite(name, rows):
    with open(os.path.join(JSON, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def tables():
    path = os.path.join(JSON, "Family_Lvl.json")
    with open(path, encoding="utf-8") as f:
        rows = [r for r in json.load(f) if r["family_lv"] not in (1, 2, 3)]
    for lv, pop, cap, up in ((1, 20, 1000, 500), (2, 30, 2000, 1500), (3, 40, 4000, 0)):
        rows.append({"family_lv": lv, "family_population": pop, "Deputy_Number": 1 + lv // 2,
                     "Captain_Number": 2 + lv, "Elites_Number": 4 + 2 * lv, "Upgrade": up, "Help_Number": 2,
                     "Help_Other": 3, "Family_capital": cap, "Up_DES": "-9400%d" % lv})
    rewrite("Family_Lvl", rows)
    path = os.path.join(JSON, "game_constant.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        row.update({"Family_Name": ["-9400100", "-9400101", "-9400102", "-9400103", "-9400104"],
                    "Family_Icon": [1, 2, 3, 4], "Family_Cost": 100, "Family_Name_limit": 8,
                    "Family_Notice_limit": 60, "Family_Des": "-9400110", "Establish_Family": [1, 2, 200],
                    "FamilyReNameCost": [1, 2, 100], "FamilyAutomaticRecruitment": [10, 20, 30, 40]})
    rewrite("game_constant", rows)


TEXTS = [
    ("-9400100", "族长", "族長", "Leader"),
    ("-9400101", "副族长", "副族長", "Deputy"),
    ("-9400102", "堂主", "堂主", "Captain"),
    ("-9400103", "精英", "精英", "Elite"),
    ("-9400104", "成员", "成員", "Member"),
    ("-9400110", "欢迎加入我们的家族！", "歡迎加入我們的家族！", "Welcome to our family!"),
    ("-94001", "升到2级：更多成员", "升到2級：更多成員", "Level 2: more members"),
    ("-94002", "升到3级：更多成员", "升到3級：更多成員", "Level 3: more members"),
    ("-94003", "已是最高等级", "已是最高等級", "Top level"),
    ("-400516", "联系{0}", "聯繫{0}", "Contact the {0}"),
    ("-1001514", "公告：{0}", "公告：{0}", "Notice: {0}"),
    ("-400517", "公告：{0}", "公告：{0}", "Notice: {0}"),
    ("-1005185", "已向所有家族发出申请", "已向所有家族發出申請", "Applied to every family"),
    ("-1005461", "没有可以申请的家族", "沒有可以申請的家族", "No family to apply to"),
    ("-200393", "申请加入", "申請加入", "Apply"),
    ("220057", "已申请", "已申請", "Applied"),
    ("220008", "已经申请过了", "已經申請過了", "Already applied"),
    ("-300502", "请输入家族名称", "請輸入家族名稱", "Enter a family name"),
    ("-300503", "请输入家族公告", "請輸入家族公告", "Enter a family notice"),
    ("-300428", "你已加入家族{0}", "你已加入家族{0}", "You joined {0}"),
    ("-300415", "家族已解散", "家族已解散", "The family is dissolved"),
    ("-300426", "你已退出家族", "你已退出家族", "You left the family"),
    ("-300427", "{0}将{1}任命为{2}", "{0}將{1}任命為{2}", "{0} made {1} {2}"),
    ("-300429", "你被{0}请出了家族", "你被{0}請出了家族", "{0} put you out of the family"),
    ("-300430", "{0}解散了家族", "{0}解散了家族", "{0} dissolved the family"),
    ("-200158", "系统", "系統", "The system"),
    ("-400518", "{0}（{1}级）", "{0}（{1}級）", "{0} (level {1})"),
    ("-300231", "只有族长和副族长可以管理家族", "只有族長和副族長可以管理家族", "Only the leaders manage the family"),
    ("-300232", "只有{0}和{1}可以修改公告", "只有{0}和{1}可以修改公告", "Only the {0} and the {1} edit the notice"),
    ("-300233", "只有{0}和{1}可以更换徽章", "只有{0}和{1}可以更換徽章", "Only the {0} and the {1} change the badge"),
    ("-300234", "只有{0}和{1}可以升级家族", "只有{0}和{1}可以升級家族", "Only the {0} and the {1} raise the level"),
    ("-300235", "只有{0}可以解散家族", "只有{0}可以解散家族", "Only the {0} may dissolve the family"),
    ("-300236", "家族还有其他成员，不能解散", "家族還有其他成員，不能解散", "Members remain: the family stays"),
    ("-300238", "{0}不能退出家族", "{0}不能退出家族", "The {0} cannot leave the family"),
    ("-300239", "这是你自己", "這是你自己", "That is you"),
    ("-300016", "提示", "提示", "Notice"),
    ("-1005870", "确定要退出家族吗？", "確定要退出家族嗎？", "Leave the family?"),
    ("-1005216", "确定要解散家族吗？", "確定要解散家族嗎？", "Dissolve the family?"),
    ("-1005186", "只有族长和副族长可以设置招募", "只有族長和副族長可以設置招募", "Only the leaders set admissions"),
    ("-1005018", "只有族长可以改名", "只有族長可以改名", "Only the leader renames the family"),
    ("-1005019", "请输入新的家族名", "請輸入新的家族名", "Enter the new name"),
    ("-300117", "改名所需不足", "改名所需不足", "Not enough to rename"),
    ("-300455", "请输入公告内容", "請輸入公告內容", "Enter the notice"),
    ("-300381", "家族已是最高等级", "家族已是最高等級", "The family is at the top level"),
    ("-300382", "家族资金不足", "家族資金不足", "The family fund is too low"),
    ("-1005221", "你被{0}请出了家族", "你被{0}請出了家族", "{0} put you out of the family"),
    ("-1005222", "{0}解散了家族", "{0}解散了家族", "{0} dissolved the family"),
    ("-1005224", "系统", "系統", "The system"),
    ("-1004307", "家族规则：齐心协力，共同成长。", "家族規則：齊心協力，共同成長。", "Family rules: grow together."),
    ("-1004877", "在线", "在線", "Online"),
    ("-1004878", "1小时内", "1小時內", "Within an hour"),
    ("-1004879", "{0}小时前", "{0}小時前", "{0} h ago"),
    ("-1004880", "{0}天前", "{0}天前", "{0} d ago"),
    ("-1004881", "30天前", "30天前", "Over 30 days"),
    ("-1005543", "家族守护", "家族守護", "Family guard"),
    ("-1005544", "守护战斗中", "守護戰鬥中", "Guard battle on"),
    ("-400540", "{0}级开启", "{0}級開啟", "Opens at level {0}"),
    ("-300016", "提示", "提示", "Notice"),
    ("-1005215", "确定退出家族战吗？", "確定退出家族戰嗎？", "Leave the family battle?"),
    ("-1006053", "今日福利已领取", "今日福利已領取", "Today's welfare is taken"),
    ("-1006054", "家族没有领地，无法领取福利", "家族沒有領地，無法領取福利", "No territory, no welfare"),
    ("-300356", "当前地图不能进行家族任务", "當前地圖不能進行家族任務", "No family task on this map"),
]


if __name__ == "__main__":
    write("guild_ui", "guild_join", guild_join())
    write("guild_ui", "guild_create", guild_create())
    write("guild_ui", "guild_change_icon", guild_change_icon())
    write("guild_ui", "FamilyTip", family_tip())
    write("guild_ui", "guildstart", guild_start())
    write("guild_ui", "guild_main", guild_main())
    write("guild_ui", "guild_upgrade", guild_upgrade())
    write("guild_ui", "guild_name_modify", guild_name_modify())
    write("guild_ui", "guild_notice_modify", guild_notice_modify())
    write("guild_ui", "guild_join_lv_limit", guild_join_lv_limit())
    write("guild_ui", "guild_player_info", guild_player_info())
    for n, rgb in BADGES.items():
        if n == 3:
            continue  # the world map's held-city badge is the sample's own
        write_png(os.path.join(ROOT, "guild_icon", "%d.png" % n), 32, 32, badge(rgb))
    # The applied stamp of the family list, from the language bundle.
    write_png(os.path.join(ROOT, "localization_chinesesimplified", "shengqing.png"), 84, 40,
              lambda x, y: (200, 60, 50, 255) if 2 <= x < 82 and 2 <= y < 38 and not (6 <= x < 78 and 6 <= y < 34)
              else (0, 0, 0, 0))
    tables()
    add_texts([(t[0], t[1:]) for t in TEXTS])
