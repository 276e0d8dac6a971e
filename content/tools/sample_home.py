#!/usr/bin/env python3
"""Writes the sample HUD's templates: the home screen "home"
(content/bundles/homeui/templates/), the level-up banner "LevelUp"
(content/bundles/userinfo_ui/templates/) and the level-up particle
"FX_lvup" (content/bundles/particleeffect/templates/).

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from ui_nodes import node

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HOME_OUT = os.path.join(ROOT, "bundles", "homeui", "templates")
LEVELUP_OUT = os.path.join(ROOT, "bundles", "userinfo_ui", "templates")
PARTICLE_OUT = os.path.join(ROOT, "bundles", "particleeffect", "templates")

WHITE = [1, 1, 1, 1]
PANEL = [0.12, 0.14, 0.2, 0.85]
BLUE = [0.25, 0.45, 0.8, 1]


def img(color=None, sprite=None, hit=True):
    fields = {"raycastTarget": hit}
    if color:
        fields["color"] = color
    if sprite:
        fields["sprite"] = sprite
        fields["type"] = 1
    return {"type": "Image", "fields": fields}


def txt(t="", size=20, color=WHITE, align=4):
    return {"type": "Text", "fields": {"text": t, "raycastTarget": False, "color": color, "fontSize": size,
                                       "alignment": align}}


def anchored(n, corner):
    n["rectTransform"]["anchorMin"] = list(corner)
    n["rectTransform"]["anchorMax"] = list(corner)
    return n


def stretch(name, children=(), active=True):
    return node(name, stretch=True, children=list(children), active=active)


def guild_battle():
    """The family battle panel's node, hidden until the battle shows it."""
    from sample_family_battle_panel import panel_nodes
    children, rect = panel_nodes()
    panel = anchored(node("guild_battle", size=rect["sizeDelta"], pos=rect["anchoredPosition"],
                          children=children, active=False), (0.5, 0.5))
    return panel


def label(name, t="", pos=(0, 0), size=(120, 30), font=20, color=WHITE, active=True):
    return node(name, size=size, pos=pos, comps=[txt(t, font, color)], active=active)


def button(name, caption, pos, size=(80, 70), color=BLUE, children=(), active=True, font=20):
    kids = [label("Text", caption, size=(size[0] - 6, size[1] - 6), font=font)] + list(children)
    return node(name, size=size, pos=pos, comps=[img(color, "btn_blue")], children=kids, active=active)


def letters(name, word, pos, active=False):
    """A strip text: one child per letter, side by side."""
    kids = [label("l%d" % i, ch, pos=(-(len(word) - 1) * 11 + 22 * i, 0), size=(22, 26), font=18,
                  color=[0.6, 0.95, 0.65, 1]) for i, ch in enumerate(word)]
    return node(name, size=(22 * len(word), 26), pos=pos, children=kids, active=active)


def player_block():
    head = node("head_icon", size=(84, 84), pos=(0, 0), comps=[img([0.3, 0.34, 0.46, 1])], children=[
        # White: the head picture shows in its own colours, untinted.
        node("image", size=(72, 72), comps=[img([1, 1, 1, 1], hit=False)]),
        node("border", size=(84, 84), comps=[img([1, 1, 1, 0], hit=False)], children=[
            label("level", "", pos=(28, -32), size=(40, 24), font=16)]),
        node("CampIcon", size=(24, 24), pos=(-32, 32), comps=[img([1, 1, 1, 0], hit=False)]),
    ])
    rolehead = node("Rolehead", size=(260, 100), pos=(0, 0), children=[
        node("Border", size=(90, 90), pos=(-80, 0), children=[
            node("BT_Infomation", size=(88, 88), comps=[img([0.2, 0.22, 0.3, 1])], children=[head])]),
        node("SuperPower", size=(150, 32), pos=(55, 18), comps=[img(PANEL, hit=False)], children=[
            label("Label", "战力", pos=(-48, 0), size=(50, 28), font=18, color=[1, 0.85, 0.4, 1]),
            label("Text", "", pos=(24, 0), size=(96, 28), font=18)]),
    ])
    middle = node("MiddleTop", size=(300, 50), pos=(10, -78), children=[
        button("BT_BecomeStronger", "变强", (-110, 0), size=(66, 40), font=16),
        button("BT_Title", "头衔", (-40, 0), size=(66, 40), font=16),
        button("BT_Rechange", "充值", (30, 0), size=(66, 40), font=16, color=[0.85, 0.55, 0.25, 1]),
        button("BT_OffLine", "离线", (100, 0), size=(66, 40), font=16),
        # The air drop's information and the line-up pets' growth hints.
        button("BT_AirDrop", "空投", (170, 0), size=(66, 40), font=16),
        button("BT_PetPromote", "提升", (240, 0), size=(66, 40), font=16),
    ])
    return anchored(node("LeftTop", size=(300, 160), pos=(170, -70), children=[rolehead, middle]), (0, 1))


def right_top():
    # The row lines its shown buttons up from the right: the activity
    # entries the HUD adds go in front, left of the fixed buttons, each as
    # wide as its icon or name.
    row = {"type": "HorizontalLayoutGroup", "fields": {
        "padding": [0, 8, 0, 0], "spacing": 6, "childAlignment": 5, "childControlWidth": False,
        "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}
    up = node("Up", size=(560, 70), pos=(-540, -100), children=[node("ButtonGroup", stretch=True, comps=[row], children=[
        button("dynamicPrefab", "", (0, 0), size=(64, 56), active=False),
        button("BT_TimeLimitSale", "特卖", (-250, 0), size=(64, 56), font=16, active=False,
               children=[node("TimeLimitDown", size=(160, 80), pos=(0, -70), comps=[img(PANEL)], active=False)]),
        button("BT_ServerCarnival", "狂欢", (-180, 0), size=(64, 56), font=16, active=False,
               children=[node("CarnivalDown", size=(160, 80), pos=(0, -70), comps=[img(PANEL)], active=False)]),
        button("BT_Survey", "问卷", (-110, 0), size=(64, 56), font=16, active=False),
        button("BT_FirstRechange", "首充", (-40, 0), size=(64, 56), font=16, color=[0.85, 0.55, 0.25, 1]),
        button("BT_Gashapon", "扭蛋", (30, 0), size=(64, 56), font=16),
        button("BT_Activities", "活动", (100, 0), size=(64, 56), font=16),
        button("BT_Welfare", "福利", (170, 0), size=(64, 56), font=16),
        button("BT_More", "更多", (240, 0), size=(64, 56), font=16),
    ])])
    faces = [
        button("Up", "寻怪", (0, 0), size=(72, 60), font=16),
        button("Down", "遇敌", (0, 0), size=(72, 60), font=16, active=False),
        button("Catching", "停止", (0, 0), size=(72, 60), font=16, color=[0.75, 0.3, 0.3, 1], active=False),
        letters("Automatic", "自动寻路中", (-150, 0)),
        letters("MeetMonster", "自动遇敌中", (-150, 0)),
        letters("battleing", "自动战斗中", (-150, 0)),
        letters("worldboss", "世界首领战", (-150, 0)),
        letters("captureing", "自动捕获中", (-150, 0)),
        letters("catch", "自动捕猎中", (-150, 0)),
    ]
    right = node("RightGroup", size=(90, 240), pos=(-45, -440), children=[
        button("BT_Intensify", "强化", (0, 80), size=(72, 56), font=16),
        button("BT_GMService", "", (0, 10), size=(72, 56), children=[label("title", "", size=(70, 50), font=14)]),
        node("BT_AutoMeetMonster", size=(72, 60), pos=(0, -60), children=faces),
    ])
    more = node("Down", size=(380, 80), pos=(-330, -300), comps=[img(PANEL)], active=False, children=[
        button("BT_Explore", "探索", (-140, 0), size=(64, 56), font=16),
        button("BT_Achievement", "成就", (-70, 0), size=(64, 56), font=16),
        button("BT_Laxin", "邀请", (0, 0), size=(64, 56), font=16),
        button("BT_MysteryMall", "百事屋", (70, 0), size=(64, 56), font=14),
        button("BT_Auction", "拍卖", (140, 0), size=(64, 56), font=16),
    ])
    return anchored(node("RightTop", size=(0, 0), pos=(0, 0), children=[up, right, more]), (1, 1))


def right_down():
    row = [
        button("BT_Camp", "阵营", (-365, 0)),
        button("BT_Illustration", "图鉴", (-270, 0)),
        button("BT_Mounts", "坐骑", (-175, 0)),
        button("BT_Task", "任务", (-80, 0)),
        button("BT_Friends", "好友", (15, 0)),
        button("BT_Family", "家族", (110, 0)),
    ]
    # The pet and bag buttons keep their places and looks.
    pet = node("BT_Pet", size=(120, 80), pos=(355, 0), comps=[img([1, 1, 1, 1], "btn_blue")],
               children=[label("Text", "宠物", size=(110, 70), font=26)])
    bag = node("BT_Backpack", size=(120, 80), pos=(215, 0), comps=[img([0.95, 0.75, 0.35, 1], "btn_blue")],
               children=[label("Text", "背包", size=(110, 70), font=26)])
    group = node("ButtonGroup", stretch=True, children=row + [bag, pet])
    mask = node("Mask", stretch=True, comps=[img([1, 1, 1, 0], hit=False), {"type": "RectMask2D"}],
                children=[group])
    # The mask reaches 12 past the row on every side, so a guide's hand on
    # the pet button (30 right of and 30 below its centre, 72 wide) is not
    # cut, while the folded row (842 to the right) stays outside it. The
    # group keeps the row's rectangle, and so its buttons their places.
    mask["rectTransform"]["sizeDelta"] = [24, 24]
    group["rectTransform"]["sizeDelta"] = [-24, -24]
    switch = node("BT_Switch", size=(56, 80), pos=(450, 0), comps=[img([0.3, 0.34, 0.46, 1])],
                  children=[label("Icon", ">", size=(50, 70), font=30)])
    return anchored(node("RightDown", size=(830, 120), pos=(-635, 90), children=[mask, switch]), (1, 0))


def clock():
    seasons = node("SeasonGroup", size=(24, 24), pos=(-52, 12), children=[
        label(n, t, size=(24, 24), font=16, color=c, active=False)
        for n, t, c in (("spring", "春", [0.5, 0.9, 0.5, 1]), ("summer", "夏", [1, 0.7, 0.3, 1]),
                        ("autumn", "秋", [0.95, 0.6, 0.3, 1]), ("winter", "冬", [0.7, 0.85, 1, 1]))])
    button_ = node("BT_WeatherAndTime", size=(140, 56), pos=(-160, -312), comps=[img(PANEL)], children=[
        label("Text_1", "", pos=(10, 12), size=(110, 24), font=16),
        label("Text_2", "", pos=(10, -12), size=(110, 24), font=18),
        seasons,
        node("WeatherIcon", size=(24, 24), pos=(-52, -12), comps=[img([1, 1, 1, 0], hit=False)]),
    ], active=False)
    panel = node("WeatherAndTimeDetailPanel", size=(220, 130), pos=(-200, -320), comps=[img(PANEL)], children=[
        label("Text", "", pos=(0, 45), size=(200, 26)),
        label("Text_1", "", pos=(0, 15), size=(200, 26)),
        label("Text_2", "", pos=(0, -15), size=(200, 26)),
        label("Text_3", "", pos=(0, -45), size=(200, 26)),
    ], active=False)
    return [anchored(button_, (1, 1)), anchored(panel, (1, 1))]


def level_bar():
    bar = node("LevelBar", size=(0, 10), comps=[img([0.1, 0.1, 0.12, 0.9], hit=False),
                                                {"type": "Slider", "fields": {
                                                    "minValue": 0, "maxValue": 1, "value": 0,
                                                    "interactable": False,
                                                    "fillRect": {"$ref": "MasterControl/LevelBar/Fill",
                                                                 "component": "RectTransform"}}}],
               children=[
                   node("Fill", stretch=True, comps=[img([0.35, 0.75, 1, 1], hit=False)]),
                   # The percentage at the bar's left end, clear of the
                   # bottom bar's action button.
                   anchored(node("CurExp", size=(120, 22), pos=(300, 14), children=[
                       label("CurExpText", "", size=(120, 22), font=14)]), (0, 0.5)),
               ])
    bar["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 8],
                            "anchoredPosition": [0, 4]}
    return bar


def chat_pos():
    # The strip slides between y 81 (row folded) and -73 (row out): its
    # anchor stands 154 units (of 1080) above the bottom edge, so that the
    # lower place still shows every line and the input above the
    # experience bar.
    n = anchored(node("ChatPos", size=(420, 120), pos=(0, -73)), (0.352, 154 / 1080))
    n["rectTransform"]["pivot"] = [0.5, 0]
    return n


def home():
    effect = node("SuperPowerEffect", size=(320, 60), comps=[img(PANEL, hit=False)], active=False, children=[
        node("SuperPower", size=(320, 60), children=[
            label("Label", "战力", pos=(-110, 0), size=(70, 40), font=22, color=[1, 0.85, 0.4, 1]),
            label("Text", "", pos=(0, 0), size=(120, 40), font=26),
            label("Add", "", pos=(110, 0), size=(100, 40), font=22, color=[0.5, 1, 0.5, 1])])])
    # The action button stands left of the chat strip, clear of its lines.
    down = anchored(node("Down", size=(200, 80), pos=(0, 45), children=[
        button("BT_Action", "动作", (0, 0), size=(90, 60),
               children=[node("Mask", size=(300, 70), pos=(0, 80), comps=[img(PANEL)], active=False)])]),
        (0.215, 0))
    master = stretch("MasterControl", [
        player_block(),
        right_top(),
        right_down(),
        down,
        *clock(),
        level_bar(),
        anchored(node("CurrencyPos", size=(500, 50), pos=(0, -30)), (0.5, 1)),
        anchored(node("TaskTeamCopyPos", size=(260, 300), pos=(140, 40)), (0, 0.5)),
        # The escort panel (300 wide) stands where the tracker it replaces
        # does, clear of the screen's edge and the joystick.
        anchored(node("CampTransportationPos", size=(260, 80), pos=(160, 20)), (0, 0.5)),
        node("TipPos", size=(10, 10), pos=(0, 120)),
        node("PropPos", size=(10, 10), pos=(0, 0)),
        # The got-item icon the reward queue copies under PropPos: frame,
        # picture and count; a tap sends it to the bag at once.
        node("Props", size=(60, 60), comps=[img([1, 1, 1, 0.01]), {"type": "Button"}], children=[
            node("Border", size=(60, 60), comps=[img(WHITE, hit=False)]),
            node("Icon", size=(50, 50), comps=[img(WHITE, hit=False)]),
            label("Num", pos=(14, -20), size=(40, 20), font=14)], active=False),
        effect,
        stretch("CopyBattlePos"),
    ])
    unlock = anchored(node("UnlockFunctionPos", size=(220, 70), pos=(-400, -175), children=[
        button("BT_Shop", "商城", (70, 0), size=(64, 56), font=16, color=[0.85, 0.55, 0.25, 1]),
        node("timeLimit", size=(64, 56), pos=(-10, 0), comps=[img(BLUE)], active=False,
             children=[node("switch", size=(30, 30), comps=[img(WHITE)])]),
        node("LimitPos", size=(120, 60), pos=(-40, 0)),
    ]), (1, 1))
    minimap = anchored(node("MinMapPos", size=(220, 260), pos=(-130, -150)), (1, 1))
    return {"name": "home",
            "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "children": [
                master,
                minimap,
                # The chat strip rests on its anchor, left of the lower-right
                # row: whole while the row is folded away, its top alone
                # when the fold slides it down.
                chat_pos(),
                anchored(node("MessagePos", size=(300, 80), pos=(0, 265)), (0.5, 0)),
                # The notice banner runs below the top rows of buttons and
                # the camp battle's countdown, clear of their labels.
                anchored(node("NoticePos", size=(600, 60), pos=(0, -250)), (0.5, 1)),
                stretch("WorldBossPos"),
                stretch("ClubBossPos"),
                unlock,
                anchored(node("DeviceInfoPos", size=(160, 30), pos=(90, -16)), (0, 1)),
                guild_battle(),
            ]}


# The buttons whose dot says something waits behind them.
RED_POINT_BUTTONS = ("BT_Rechange", "BT_Title", "BT_Welfare", "BT_Activities", "BT_Gashapon", "BT_More",
                     "BT_Explore", "BT_Achievement", "BT_MysteryMall", "BT_Switch", "BT_Illustration", "BT_Mounts",
                     "BT_Friends", "BT_Family", "BT_Pet", "BT_Camp", "BT_ServerCarnival", "BT_TimeLimitSale")


def red_dot():
    """A hidden dot "RedPoint" in its parent's top right corner."""
    return anchored(node("RedPoint", size=(16, 16), pos=(-4, -4), comps=[img([0.9, 0.15, 0.12, 1], hit=False)],
                         active=False), (1, 1))


def add_red_points(tree):
    """Gives each of those buttons a hidden dot "RedPoint" in its top right corner."""
    def walk(n):
        for child in n.get("children", []):
            walk(child)
        if n.get("name") in RED_POINT_BUTTONS:
            n.setdefault("children", []).append(red_dot())
    walk(tree)
    return tree


def activity_entries(tree):
    """The nodes of the activity entries: the carnival and sale buttons' icon
    and their drop-downs (a grid "bg" of copies of "template" between the
    side pieces "bg0", "bg1" and "bg2"), the single activity button's icon,
    name and state text, and the time-limited button's icon, name, detail,
    time span and "switch"."""
    def find(n, name):
        if n.get("name") == name:
            return n
        for c in n.get("children", []):
            hit = find(c, name)
            if hit:
                return hit
        return None

    def raw(name, size=(40, 40), pos=(0, 0)):
        return node(name, size=size, pos=pos, comps=[{"type": "RawImage", "fields": {"raycastTarget": False}}])

    def drop_down(panel, columns):
        width = 120 * columns + 22
        panel["rectTransform"]["sizeDelta"] = [width, 110]
        cell = node("template", size=(120, 110), active=False, comps=[img([1, 1, 1, 0.08])], children=[
            raw("Icon", (56, 56), (0, 14)),
            label("name", "", pos=(0, -34), size=(116, 28), font=16), red_dot()])
        grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 110], "spacing": [0, 0],
                                                       "constraint": 1, "constraintCount": columns}}
        bg = node("bg", stretch=True, comps=[grid], children=[cell])
        side = [1, 1, 1, 0.05]
        panel["children"] = [
            node("bg0", size=(width / 2 - 11, 110), pos=(-width / 4, 0), comps=[img(side, hit=False)]),
            node("bg1", size=(22, 118), pos=(0, 0), comps=[img(side, hit=False)]),
            node("bg2", size=(width / 2 - 11, 110), pos=(width / 4, 0), comps=[img(side, hit=False)]),
            bg]

    for button_name, panel_name, columns in (("BT_ServerCarnival", "CarnivalDown", 4),
                                             ("BT_TimeLimitSale", "TimeLimitDown", 6)):
        button_node = find(tree, button_name)
        button_node["children"].insert(0, raw("Icon", (40, 40), (0, 10)))
        # The group's name goes on one line under its icon, as a single
        # activity's does: "开服狂欢" is wider than the button.
        caption = find(button_node, "Text")
        caption["rectTransform"].update({"sizeDelta": [90, 20], "anchoredPosition": [0.0, -30.0]})
        caption["components"][0]["fields"]["fontSize"] = 14
        drop_down(find(button_node, panel_name), columns)
    single = find(tree, "dynamicPrefab")
    # The icon takes its picture's own size (56 for the sample's): the name
    # sits below it.
    single["children"] = [raw("Icon", (40, 40), (0, 12)),
                          label("name", "", pos=(0, -30), size=(64, 20), font=14),
                          label("Desc", "", pos=(0, -50), size=(120, 20), font=12)]
    limit = find(tree, "timeLimit")
    limit["children"] = [node("icon", size=(40, 40), pos=(0, 6), comps=[img(WHITE, hit=False)]),
                         label("name", "", pos=(0, -20), size=(90, 20), font=14),
                         label("desc", "", pos=(0, -40), size=(120, 20), font=12, active=False),
                         label("time", "", pos=(0, -40), size=(120, 20), font=12),
                         *limit.get("children", [])]
    return tree


def level_up():
    return {"name": "LevelUp", "rectTransform": {"sizeDelta": [420, 140]},
            "components": [img([0.1, 0.12, 0.2, 0.8], hit=False)],
            "children": [
                label("Title", "等级提升", pos=(0, 30), size=(300, 50), font=36, color=[1, 0.85, 0.4, 1]),
                node("Border", size=(200, 50), pos=(0, -30), children=[
                    label("Text", "", size=(200, 50), font=32)]),
            ]}


def fx_lvup():
    return {"name": "FX_lvup"}


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(HOME_OUT, "home", add_red_points(activity_entries(home())))
    write(LEVELUP_OUT, "LevelUp", level_up())
    write(PARTICLE_OUT, "FX_lvup", fx_lvup())
