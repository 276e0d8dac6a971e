#!/usr/bin/env python3
"""Writes the family battle's map "FamilyBattleMap" (content/bundles/minmap/
templates/): the eleven city buttons "Map/GuildBattleCity/BT_City_1" to
"BT_City_11", each with its badge "GuildIcon" and its short tip
"GuildBattleCitySimpleTip" ("GuildName", "score"); the detail panel
"Map/GuildBattleCity/fullInfo" ("GuildBattleCityTip/cityName",
"nametip/GuildName", "timetip/time"); the publication-review build's single
city "Map/City/BT_City_22", made as a city; the join and leave buttons
"RightDown/Join/Button_Join|Button_Exit", the rules button
"RightDown/BT_Rule" with the rules panel "rule" (text "Scroll View/Viewport/
Content", close "Button_Close") and the back button "BT_Back"; and the
texts the map shows.

Run it again after changing the layout below; the output is committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, text, write

GOLD = [0.98, 0.82, 0.35, 1]
LAND = [0.32, 0.45, 0.3, 1]
PANEL = [0.12, 0.15, 0.22, 0.95]
BTN = [0.55, 0.32, 0.12, 1]
CITY = [0.78, 0.7, 0.52, 1]

# Where the cities lie on the 1200 x 640 map, by city id.
PLACES = [(-460, 200), (-250, 230), (-40, 190), (180, 230), (400, 200),
          (-380, 0), (-150, -20), (80, 10), (320, -10),
          (-260, -210), (140, -200)]

TEXTS = [
    ("-1004904", ("积分：{0}", "積分：{0}", "Score: {0}")),
    ("-1004905", ("暂无家族占领", "暫無家族佔領", "No family holds it")),
    ("-1004906", ("已占领{0}天", "已佔領{0}天", "Held {0} days")),
    ("-1004907", ("无人占领", "無人佔領", "Free city")),
    # A plain count of days: the recharge cards, the gacha and the recharge
    # events show it too; the city tip puts its own caption before it.
    ("-1004908", ("{0}天", "{0}天", "{0} days")),
    ("-1004103", ("提示", "提示", "Notice")),
    ("-1004903", ("确定退出家族战吗？", "確定退出家族戰嗎？", "Leave the family battle?")),
    ("-300632", ("家族战规则：占领城市，积累积分。", "家族戰規則：佔領城市，積累積分。",
                 "Family battle: hold cities, gather points.")),
]


def label(name, words, size, pos=None, font=18, color=(1, 1, 1, 1), active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color)], active=active)


def button(name, words, size, pos=None, active=None):
    return node(name, size=size, pos=pos, comps=[image(BTN, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=20, color=GOLD)])


def city(i, place=None):
    x, y = place or PLACES[i - 1]
    return node("BT_City_%d" % i, size=[64, 64], pos=[x, y], comps=[image(CITY, raycast=True), BUTTON], children=[
        label("Name", "城%d" % i, [64, 24], pos=[0, 0], font=16, color=[0.2, 0.15, 0.1, 1]),
        node("GuildIcon", size=[40, 40], pos=[0, 44], comps=[image(raycast=True), BUTTON], active=False),
        node("GuildBattleCitySimpleTip", size=[150, 48], pos=[0, -58], comps=[image([0, 0, 0, 0.6])], active=False,
             children=[label("GuildName", "", [146, 22], pos=[0, 11], font=16, color=GOLD),
                       label("score", "", [146, 22], pos=[0, -11], font=15)]),
    ])


def detail():
    return node("fullInfo", size=[1200, 640], comps=[image([0, 0, 0, 0.01], raycast=True), BUTTON], active=False,
                children=[node("GuildBattleCityTip", size=[320, 150], comps=[image(PANEL)], children=[
                    label("cityName", "", [300, 34], pos=[0, 48], font=22, color=GOLD),
                    node("nametip", size=[300, 30], pos=[0, 4], children=[label("GuildName", "", [300, 30])]),
                    node("timetip", size=[300, 30], pos=[0, -40], children=[
                        label("title", "占领时间：", [110, 30], pos=[-95, 0]),
                        label("time", "", [190, 30], pos=[55, 0])]),
                ])])


def battle_map():
    cities = [city(i) for i in range(1, 12)] + [detail()]
    return node("FamilyBattleMap", comps=[image([0.08, 0.1, 0.14, 1], raycast=True)], children=[
        node("Map", size=[1200, 640], comps=[image(LAND)], children=[
            node("GuildBattleCity", size=[1200, 640], children=cities),
            node("City", size=[1200, 640], children=[city(22, (460, -220))])]),
        button("BT_Back", "返回", [100, 44], pos=[-560, 330]),
        node("RightDown", size=[260, 120], pos=[500, -300], children=[
            button("BT_Rule", "规则", [90, 44], pos=[-70, 0]),
            node("Join", size=[120, 44], pos=[60, 0], children=[
                button("Button_Join", "参战", [110, 44]),
                button("Button_Exit", "退出", [110, 44], active=False),
            ]),
        ]),
        node("rule", size=[600, 400], comps=[image(PANEL, raycast=True)], active=False, children=[
            node("Scroll View", size=[560, 320], children=[node("Viewport", size=[560, 320], children=[
                label("Content", "", [540, 300], font=18)])]),
            button("Button_Close", "关闭", [90, 40], pos=[250, 170]),
        ]),
    ])


if __name__ == "__main__":
    write("minmap", "FamilyBattleMap", battle_map())
    add_texts(TEXTS)
