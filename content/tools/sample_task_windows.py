#!/usr/bin/env python3
"""Writes the sample templates of the task windows into
content/bundles/task_ui/templates/:

- "TaskFinish", "TaskFinish_double", "TaskFinish_Triple" and
  "TaskFinish_fourfold": the finish banners, a ribbon under "Content" (the
  part that shakes) with the banner's words;
- "TaskExplain": the security task's medal explanation ("bgBtn" over the
  screen, the text "bg/mid/Text");
- "TaskFinshDialog": the hand-in dialog (the talk sides "leftTalk" and
  "rightTalk" with "namebg/name", "talk/text", "talk/btnNext/Image", the
  hidden "mask" and the hand-in "Button");
- "TaskReward": the reward window ("taskname/Text", "itemArr/grid", the
  hidden "exp/num" and "Button");
- "Flop": the ring reward box's card flop ("bgBtn", "bg/tip/Text", the
  cards "bg/mid/ImageArr/card_1..3" with their front (and its reward cell
  "grid"), back and "Buy" control, and the input mask "bg/mid/mask");
- "TaskRunBtns": the three ring type buttons ("first/firstBtn",
  "secend/secendBtn", "thread/threadBtn");
- the ring reward box picture "box_opened" (a chest);
- "TaskShow": the second task window layout with every path its window
  looks up (left buttons, the halls' headers, toggles and club cells, the
  branch and daily lists with their task cells, the ring page) and "TalkRewardItem", the reward
  cell with its seven quality frames "1".."7", "Item" and "num";
- "TaskPanel": the task window ("Root/bg" with "Top/exitBtn" and "Rule",
  the left column "left/bg/BtnArr/item" with its tab and child templates,
  the main page's hall tab "Tab" and row "Child" under
  "right_main/bg/Mask/ViewPort/Content", the branch page's switches
  "bg/tip/left|right" and row, and the ring page "right_Run").
"""
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png, write_rows
from sample_road_art import both, circle, draw, polygon, rect, star, vertical

GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.92]
PANEL = [0.10, 0.12, 0.18, 0.92]
WHITE = [1, 1, 1, 1]
NAVY = [0.11, 0.16, 0.33, 1]


def banner(name, words):
    content = node("Content", size=[560, 130], pos=[0, 120], comps=[image(RIBBON)], children=[
        node("Title", size=[540, 110], comps=[text(words, 56, GOLD)]),
    ])
    write("task_ui", name, stretch(name, children=[content]))


banner("TaskFinish", "任务完成")
banner("TaskFinish_double", "任务完成 ×2")
banner("TaskFinish_Triple", "任务完成 ×3")
banner("TaskFinish_fourfold", "任务完成 ×4")

write("task_ui", "TaskExplain", stretch("TaskExplain", children=[
    stretch("bgBtn", comps=[image([0, 0, 0, 0.5], raycast=True)]),
    node("bg", size=[620, 320], comps=[image(PANEL)], children=[
        node("mid", size=[580, 260], children=[node("Text", size=[560, 240], comps=[text("", 24)])]),
    ]),
]))


def side(name, x):
    return node(name, size=[300, 360], pos=[x, 40], children=[
        node("namebg", size=[220, 44], pos=[0, -150], comps=[image(PANEL)], children=[
            node("name", size=[210, 40], comps=[text("", 24, GOLD)]),
        ]),
    ])


write("task_ui", "TaskFinshDialog", stretch("TaskFinshDialog", children=[
    node("show", size=[1280, 720]),
    side("leftTalk", -420),
    side("rightTalk", 420),
    node("talk", size=[1100, 200], pos=[0, -240], comps=[image(PANEL)], children=[
        node("text", size=[1040, 150], comps=[text("", 26)]),
        node("btnNext", size=[60, 60], pos=[500, -60], children=[
            node("Image", size=[40, 40], comps=[image(GOLD)]),
        ]),
    ]),
    stretch("mask", comps=[image([0, 0, 0, 0.4], raycast=True)], active=False),
    node("Button", size=[220, 64], pos=[420, -120], comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Text", size=[200, 60], comps=[text("提交", 28, GOLD)]),
    ]),
]))

write("task_ui", "TaskReward", stretch("TaskReward", children=[
    node("bg", size=[700, 420], comps=[image(PANEL)]),
    node("taskname", size=[600, 60], pos=[0, 150], children=[node("Text", size=[600, 56], comps=[text("", 30, GOLD)])]),
    node("itemArr", size=[620, 140], pos=[0, 20], children=[node("grid", size=[600, 120])]),
    node("exp", size=[400, 50], pos=[0, -90], active=False, children=[node("num", size=[400, 46], comps=[text("", 24)])]),
    node("Button", size=[220, 64], pos=[0, -160], comps=[image(RIBBON, raycast=True), BUTTON], children=[
        node("Text", size=[200, 60], comps=[text("确定", 28, GOLD)]),
    ]),
]))


def ring_button(group, name, y, words):
    return node(group, size=[360, 80], pos=[0, y], children=[
        node(name, size=[340, 72], comps=[image(RIBBON, raycast=True), BUTTON], children=[
            node("Text", size=[320, 68], comps=[text(words, 28, GOLD)]),
        ]),
    ])


write("task_ui", "TaskRunBtns", node("TaskRunBtns", size=[400, 320], comps=[image(PANEL)], children=[
    ring_button("first", "firstBtn", 100, "初级跑环"),
    ring_button("secend", "secendBtn", 0, "中级跑环"),
    ring_button("thread", "threadBtn", -100, "高级跑环"),
]))


def flop_pictures():
    # A card's back: a red card with a gold border, a lattice and a gold
    # star in the middle; the price plate of a bought flip: a dark plate
    # with the diamond its price is paid in, left of the centred price.
    lattice = lambda x, y: (int(x + y) % 24 < 2 or int(x - y + 300) % 24 < 2)
    draw("task_ui", "flop_card_back", 90, 130, [
        (rect(0, 0, 90, 130, 8), (120, 25, 25, 255)),
        (rect(3, 3, 87, 127, 6), (230, 180, 70, 255)),
        (rect(6, 6, 84, 124, 5), vertical((190, 45, 40, 255), (130, 25, 25, 255), 130)),
        (both(rect(10, 10, 80, 120, 3), lattice), (220, 90, 70, 255)),
        (circle(45, 65, 20), (120, 25, 25, 255)),
        (circle(45, 65, 17), (230, 180, 70, 255)),
        (star(45, 66, 13, 5.5), (255, 235, 150, 255)),
    ])
    diamond = polygon([(14, 25), (22, 14), (36, 14), (44, 25), (29, 42)])
    draw("task_ui", "flop_price", 150, 50, [
        (rect(0, 0, 150, 50, 10), (40, 50, 75, 255)),
        (rect(2, 2, 148, 48, 8), vertical((70, 85, 120, 255), (45, 55, 85, 255), 50)),
        (diamond, (40, 110, 190, 255)),
        (polygon([(16, 25), (23, 16), (35, 16), (42, 25), (29, 39)]), (110, 200, 250, 255)),
        (polygon([(16, 25), (42, 25), (29, 39)]), (70, 160, 230, 255)),
        (polygon([(23, 16), (29, 25), (35, 16)]), (200, 240, 255, 255)),
    ])


def flop_card(i):
    n = str(i)
    grid = node("grid", size=[150, 190], children=[
        node("quality", size=[110, 110], pos=[0, 30], comps=[image([1, 1, 1, 1])]),
        node("Item", size=[96, 96], pos=[0, 30], comps=[image([1, 1, 1, 1])]),
        node("Text", size=[150, 40], pos=[0, -60], comps=[text("", 22, (0.36, 0.22, 0.1, 1))]),
    ])
    return node("card_" + n, size=[180, 260], pos=[(i - 2) * 220, 0], children=[
        node("card_%s_front" % n, size=[180, 260], comps=[image([0.93, 0.88, 0.74, 1], raycast=True)], children=[grid]),
        node("card_%s_back" % n, size=[180, 260], comps=[image(WHITE, sprite="flop_card_back", raycast=True)],
             active=False),
        node("Buy", size=[160, 56], pos=[0, -160], active=False, children=[
            node("Image", size=[150, 50], comps=[image(WHITE, sprite="flop_price")], children=[
                node("Text", size=[140, 46], comps=[text("", 22)]),
            ]),
            node("buyBtn", size=[160, 56], comps=[image([0, 0, 0, 0], raycast=True), BUTTON]),
        ]),
    ])


flop_pictures()
mask = stretch("mask", comps=[image([0, 0, 0, 0.01], raycast=True)], active=False)
write("task_ui", "Flop", stretch("Flop", children=[
    stretch("bgBtn", comps=[image([0, 0, 0, 0.5], raycast=True)]),
    node("bg", size=[800, 460], comps=[image(PANEL, raycast=True)], children=[
        node("tip", size=[700, 50], pos=[0, 190], children=[node("Text", size=[700, 46], comps=[text("", 24, GOLD)])]),
        node("mid", size=[760, 360], pos=[0, -20], children=[
            node("ImageArr", size=[720, 300], children=[flop_card(1), flop_card(2), flop_card(3)]),
            mask,
        ]),
    ]),
]))


def chest(x, y):
    if 4 <= y < 10 and 2 <= x < 30:
        return (196, 120, 40, 255) if y != 9 else (120, 70, 20, 255)
    if 10 <= y < 28 and 3 <= x < 29:
        if 14 <= x < 18 and 12 <= y < 18:
            return (250, 214, 90, 255)
        return (160, 96, 32, 255) if (x - 3) % 8 else (110, 64, 18, 255)
    return (0, 0, 0, 0)


write_png(os.path.join(ROOT, "task_ui", "box_opened.png"), 32, 32, chest)


# The road halls' badges ("challengeclub_ui", named by badge number): a
# shield in the hall's colour with a light star.
BADGES = {"12": (200, 60, 50), "6": (60, 120, 200), "11": (70, 160, 90), "5": (210, 150, 40),
          "14": (140, 80, 180), "13": (40, 160, 170), "18": (190, 90, 140), "10": (120, 120, 130)}


def badge(colour):
    def pixel(x, y):
        cx, cy = x - 15.5, y - 12
        inside = abs(cx) < 13 - max(0, y - 18) * 1.1 and 2 <= y < 30
        if not inside:
            return (0, 0, 0, 0)
        if abs(cx) + abs(cy) < 6:
            return (250, 230, 150, 255)
        edge = abs(cx) > 11 - max(0, y - 18) * 1.1 or y < 4
        return tuple(int(c * 0.6) for c in colour) + (255,) if edge else colour + (255,)
    return pixel


for name, colour in BADGES.items():
    write_png(os.path.join(ROOT, "challengeclub_ui", name + ".png"), 32, 32, badge(colour))


# --- The second task window layout ("TaskShow") and its reward cell ---

HALLS = ["tessmar", "gaddon", "lostrel", "merrith", "ombrel", "ulvane", "welbury", "yarrin"]
TOGGLE = {"type": "Toggle"}
SLIDER = {"type": "Slider"}


def labelled(name, words, size=(160, 48), pos=None, children_extra=(), **kw):
    return node(name, size=list(size), pos=pos, comps=[image(RIBBON, raycast=True), BUTTON],
                children=[node("Text", size=[size[0] - 10, size[1] - 6], comps=[text(words, 22, GOLD)])]
                + list(children_extra), **kw)


def field(name, size=(200, 36), pos=None, children=None):
    return node(name, size=list(size), pos=pos, comps=[text("", 20)], children=children)


def club(hall, i):
    return node(hall + "_club", size=[300, 80], pos=[0, -90 * i], comps=[image(PANEL, raycast=True)], children=[
        node("clearance", size=[60, 60], pos=[120, 0], comps=[image(GOLD)]),
        node("ProgressBar", size=[220, 24], pos=[0, -24], children=[
            node("Slider", size=[220, 16], comps=[SLIDER]),
            field("Text", size=(220, 24)),
        ]),
    ])


VLAYOUT = {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childAlignment": 1, "childControlWidth": False,
                                                     "childControlHeight": False, "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}}


def top_anchored(n):
    n.setdefault("rectTransform", {})
    n["rectTransform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]})
    return n


def ring_page():
    """The ring page of both task window layouts: the pick page "begin" and
    the running/finished page "content" with its star lights, refresh and
    full-star controls, the star reward row, fast completion and the reward
    box column."""
    def prop_cell(icon):
        return node("grid", size=[80, 80], comps=[image([0.3, 0.3, 0.4, 1], raycast=True)], children=[
            node("quality", size=[80, 80], comps=[image([1, 1, 1, 1])]),
            node(icon, size=[68, 68], comps=[image([1, 1, 1, 1])]),
            node("num", size=[76, 22], pos=[0, -28], comps=[text("", 16)]),
        ])
    hlayout = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "childAlignment": 4,
                                                            "childControlWidth": False, "childControlHeight": False,
                                                            "childForceExpandWidth": False,
                                                            "childForceExpandHeight": False}}
    def switch(name, pos, parent):
        # A dark box whose gold check mark shows the switch's state.
        check = "Root/bg/right_Run/content/%s/%s/Checkmark" % (parent, name)
        return node(name, size=[30, 30], pos=pos, children=[node("Checkmark", size=[22, 22], comps=[image(GOLD)])],
                    comps=[image([0.2, 0.2, 0.25, 1], raycast=True),
                           {"type": "Toggle", "fields": {"graphic": {"$ref": check, "component": "Image"}}}])
    stars = [node("star_%d" % i, size=[18, 18], pos=[-90 + 20 * i, 0], comps=[image(GOLD)], active=False)
             for i in range(10)]
    return node("right_Run", size=[840, 560], pos=[120, 0], active=False, children=[
        node("begin", size=[840, 560], children=[
            node("title", size=[600, 60], pos=[0, 120], comps=[text("每日跑环：连续完成环任务，领取星级奖励", 26, GOLD)]),
            node("top", size=[600, 60], pos=[0, 230], children=[node("count", size=[200, 40], children=[field("Text")])]),
            node("down", size=[700, 200], pos=[0, -160], children=[
                labelled("joinBtn", "开始跑环", pos=[0, -70]),
                node("grids", size=[600, 100], pos=[0, 40], comps=[hlayout], children=[prop_cell("icon")]),
            ]),
        ]),
        node("content", size=[840, 560], active=False, children=[
            node("top", size=[800, 160], pos=[0, 190], children=[
                # The step count's red and dark-blue figures stand on a light plate
                # under the plate's title.
                node("schedule", size=[160, 56], comps=[image([0.90, 0.88, 0.82, 1])], children=[
                    node("title", size=[160, 22], pos=[0, 15], comps=[text("跑环进度", 16, NAVY)]),
                    field("Text", size=(150, 30), pos=[0, -9]), labelled("fullStarBtn", "满星", size=(100, 40), pos=[200, 0]),
                    switch("maxStarToggle", [280, 0], "top/schedule"),
                ]),
                node("left", size=[300, 120], pos=[-250, 0], children=[
                    labelled("goldRefBtn", "金币刷新", size=(120, 40), pos=[0, 30]),
                    labelled("DiamondsBtn", "钻石刷新", size=(120, 40), pos=[0, -30]),
                    node("goldnum", size=[120, 30], pos=[130, 30], children=[field("Text", size=(120, 30))]),
                    node("DiamondsNum", size=[120, 30], pos=[130, -30], children=[field("Text", size=(120, 30))]),
                ]),
                node("AlreadyFull", size=[200, 40], pos=[-250, 0], comps=[text("已满星", 22, GOLD)], active=False),
                node("feats", size=[300, 60], pos=[250, 0], children=[
                    field("Text"), field("add", size=(80, 30), pos=[120, 0]),
                    node("Slider", size=[260, 16], pos=[0, -24], comps=[SLIDER], children=[field("Text", size=(260, 20))]),
                ]),
                node("quality", size=[200, 40], pos=[0, -50], children=[node("starArr_light", size=[200, 40],
                                                                             children=stars)]),
            ]),
            node("mid", size=[600, 160], children=[node("bg", size=[600, 160], comps=[image(PANEL)], children=[
                field("taskName", size=(400, 40), children=[
                    field("Explain", size=(400, 30), pos=[0, -36]),
                    node("Text", size=[200, 30], pos=[0, 36], children=[field("super", size=(200, 30))]),
                ]),
                labelled("TrackBtn", "追踪", size=(100, 40), pos=[240, -50]),
                switch("Toggle", [240, 0], "mid/bg"),
            ])]),
            node("down", size=[700, 160], pos=[0, -190], children=[
                labelled("CompleteBtn", "快速完成", pos=[260, 0]),
                node("inputBg", size=[140, 40], pos=[260, 50], comps=[image([0, 0, 0, 0], raycast=True)], children=[
                    node("zuanshi", size=[30, 30], pos=[-55, 0], comps=[image([1, 1, 1, 1])]),
                    field("Text", size=(100, 40), pos=[15, 0])]),
                node("grids", size=[500, 100], pos=[-100, 0], comps=[hlayout], children=[prop_cell("Item")]),
            ]),
            # The finished ring covers the task, its switches and fast completion,
            # and with two plates the star refresh buttons and the full-star
            # button and switch beside the step count, which stays in sight.
            node("finish", size=[700, 370], pos=[60, -90], active=False, comps=[image([0.10, 0.12, 0.18, 1])],
                 children=[node("Text", size=[400, 60], comps=[text("今日跑环已完成", 30, GOLD)]),
                           node("refreshCover", size=[360, 124], pos=[-295, 280],
                                comps=[image([0.10, 0.12, 0.18, 1])]),
                           node("fullStarCover", size=[170, 54], pos=[165, 280],
                                comps=[image([0.10, 0.12, 0.18, 1])])]),
            node("left", size=[120, 400], pos=[-360, 0], children=[node("bg", size=[120, 400], children=[
                node("Scroll View", size=[120, 400], children=[node("Viewport", size=[120, 400], children=[
                    top_anchored(node("Content", size=[120, 400], comps=[VLAYOUT], children=[
                        node("item", size=[100, 100], children=[
                            # The box's step count under its chest.
                            node("Button", size=[90, 90], comps=[image(raycast=True), BUTTON],
                                 children=[field("Text", size=(90, 24), pos=[0, -57])]),
                            node("RedPoint", size=[20, 20], pos=[40, 40], comps=[image([1, 0.2, 0.2, 1])], active=False),
                        ])]))])])])]),
        ]),
    ])


def marks(names, size=(90, 36)):
    return [labelled(n, MARK_WORDS[n], size=size, active=False) for n in names]


MARK_WORDS = {"weilingqu": "未领取", "fangqi": "放弃", "jinxingzhong": "进行中", "kewancheng": "可完成",
              "yiwancheng": "已完成", "kelingqu": "可领取", "zhuizong": "追踪", "qianwng": "前往", "ketijiao": "提交"}
MAIN_MARKS = ["weilingqu", "fangqi", "jinxingzhong", "kewancheng", "yiwancheng", "kelingqu", "zhuizong"]


def main_task_item():
    """The main-task cell the main page's club list carries."""
    return node("item", size=[440, 80], comps=[image(PANEL), {"type": "MainTaskItem"}], children=[
        node("taskType", size=[440, 80], children=[
            field("taskName", size=(240, 30), pos=[-90, 18]),
            field("Superpowers", size=(120, 26), pos=[100, 18]),
            field("LimitTip", size=(300, 24), pos=[-60, -20]),
            node("Btns", size=[100, 40], pos=[160, 0], children=[
                node("taskState", size=[100, 40], children=marks(MAIN_MARKS))]),
        ]),
        field("taskDis", size=(300, 24), pos=[-60, -20]),
    ])


def task_cell_top(with_track):
    top = node("top", size=[780, 40], pos=[0, 24], children=[
        node("taskIcon", size=[40, 40], pos=[-360, 0], children=[node("taskType", size=[36, 36], comps=[image(GOLD)])]),
        field("TaskName", size=(300, 32), pos=[-180, 0]),
    ])
    if with_track:
        top["children"].append(node("Btns", size=[100, 40], pos=[320, 0], children=[
            node("taskState", size=[100, 40], children=[labelled("zhuizong", "追踪", size=(90, 36), children_extra=[
                node("yes", size=[20, 20], pos=[30, 0], comps=[image(GOLD)], active=False),
                node("no", size=[20, 20], pos=[30, 0], comps=[image([0.4, 0.4, 0.4, 1])]),
            ])])]))
    return top


def reward_arr():
    return node("reward", size=[300, 60], pos=[120, -20], children=[node("arr", size=[300, 60], children=[
        node("grid", size=[56, 56], comps=[image([0.3, 0.3, 0.4, 1])], children=[
            node("quality", size=[56, 56], comps=[image([1, 1, 1, 1])]),
            node("Item", size=[48, 48], comps=[image([1, 1, 1, 1])]),
            node("num", size=[56, 18], pos=[0, -20], comps=[text("", 14)]),
            node("Text", size=[120, 18], pos=[0, -36], comps=[text("", 14)]),
        ])])])


def branch_task_item():
    """The branch-task cell of the branch list (the layout attaches its class)."""
    return node("item", size=[800, 90], comps=[image(PANEL)], children=[
        task_cell_top(True), reward_arr(), field("TaskDis", size=(400, 26), pos=[-180, -20]),
        node("Taskicon", size=[40, 40], pos=[-360, -20], comps=[image(GOLD)]),
        node("Btns", size=[100, 40], pos=[340, -20], children=[
            node("taskState", size=[100, 40], children=marks(MAIN_MARKS[:6]))]),
    ])


def daily_task_item():
    """The daily-task cell the daily list carries."""
    return node("item", size=[800, 90], comps=[image(PANEL), {"type": "DailyTaskItem"}], children=[
        task_cell_top(False), reward_arr(), field("TaskDis", size=(400, 26), pos=[-180, -20]),
        node("Taskicon", size=[40, 40], pos=[-360, -20], comps=[image(GOLD)]),
        node("Btns", size=[100, 40], pos=[340, -20], children=[
            node("taskState", size=[100, 40], children=marks(["qianwng", "yiwancheng", "ketijiao"]))]),
    ])


def task_show():
    left = node("left", size=[200, 560], pos=[-520, 0], children=[node("bg", size=[200, 560], children=[
        node("BtnArr", size=[200, 400], children=[
            node("item", size=[180, 60], pos=[0, 150], children=[labelled("mainBtn", "主线")]),
            node("item (1)", size=[180, 60], pos=[0, 70], children=[labelled("branchBtn", "支线")]),
            node("item (2)", size=[180, 60], pos=[0, -10], children=[labelled("RunningBtn", "跑环")]),
            node("item (3)", size=[180, 60], pos=[0, -90], children=[labelled("dailyBtn", "日常")]),
        ]),
    ])])
    tops = [node(h, size=[100, 40], pos=[-350 + 100 * i, 0], children=[
        node("displayToggle_" + h, size=[30, 30], comps=[image(GOLD, raycast=True), TOGGLE])]) for i, h in enumerate(HALLS)]
    main = node("right_main", size=[840, 560], pos=[120, 0], children=[
        node("top", size=[840, 60], pos=[0, 250], children=tops + [
            labelled("dorwBtn", "展开", size=(100, 40), pos=[380, 0]),
            node("showTip", size=[600, 200], pos=[0, -140], children=[
                labelled("upBtn", "收起", size=(100, 40), pos=[250, 70]),
                field("describe", size=(560, 60), children=[field("count", size=(120, 30), pos=[230, 0])]),
                node("reward", size=[560, 90], pos=[0, -60], children=[field("Text"), node("grid", size=[80, 80])]),
            ]),
        ]),
        node("left", size=[320, 460], pos=[-240, -40], children=[node("Bottom", size=[320, 460], children=[
            node("ViewPort", size=[320, 460], children=[node("Content", size=[320, 720], children=[
                club(h, i) for i, h in enumerate(HALLS)])])])]),
        node("ClubInfo", size=[480, 460], pos=[160, -40], children=[node("mid", size=[480, 460], children=[
            node("left", size=[480, 460], children=[node("Scroll View", size=[480, 460], children=[
                node("Viewport", size=[460, 460], children=[node("Content", size=[460, 460], children=[
                    main_task_item()])]),
                node("Scrollbar Vertical", size=[20, 460], pos=[230, 0], comps=[{"type": "Scrollbar"}]),
            ])])])]),
    ])

    def list_page(name, item):
        return node(name, size=[840, 560], pos=[120, 0], active=False, children=[
            node("Scroll View", size=[820, 540], children=[node("Viewport", size=[820, 540], children=[
                node("Content", size=[820, 540], children=[item])])])])

    ring = ring_page()
    bg = node("bg", size=[1200, 640], comps=[image(PANEL)], children=[
        node("Top", size=[1200, 60], pos=[0, 290], children=[labelled("exitBtn", "关闭", size=(100, 44), pos=[540, 0])]),
        left, main, list_page("right_branch", branch_task_item()), list_page("right_daily", daily_task_item()), ring,
    ])
    write("task_ui", "TaskShow", stretch("TaskShow", children=[node("Root", size=[1280, 720], children=[bg])]))


def reward_cell():
    frames = [node(str(q), size=[90, 90], comps=[image(GOLD)], active=(q == 1)) for q in range(1, 8)]
    write("task_ui", "TalkRewardItem", node("TalkRewardItem", size=[90, 90], comps=[image([0, 0, 0, 0], raycast=True)],
                                          children=frames + [
                                              node("Item", size=[72, 72], comps=[image([1, 1, 1, 1])]),
                                              node("num", size=[80, 24], pos=[0, -34], comps=[text("", 18)]),
                                          ]))


task_show()
reward_cell()


# --- The task window ("TaskPanel") ---

def task_row():
    """The row template of the main and branch pages."""
    marks = node("State", size=[90, 40], pos=[330, 30], children=[
        node("Ongoing", size=[90, 36], comps=[text("进行中", 20, GOLD)], active=False),
        node("Init", size=[90, 36], comps=[text("未开启", 20, (0.7, 0.7, 0.7, 1))], active=False),
        node("finish", size=[90, 36], comps=[text("已完成", 20, (0.5, 0.9, 0.5, 1))], active=False),
    ])
    body = node("node", size=[760, 130], comps=[image(PANEL)], children=[
        node("name", size=[400, 36], pos=[-160, 40], comps=[text("", 24, GOLD)], children=[
            node("limit", size=[400, 28], pos=[0, -30], comps=[text("", 18, (1, 0.5, 0.4, 1))], active=False),
        ]),
        node("mid", size=[420, 30], pos=[-150, -10], children=[node("desc", size=[420, 30], comps=[text("", 18)])]),
        node("desc", size=[420, 30], pos=[-150, -42], children=[node("desc", size=[420, 30],
                                                                       comps=[text("", 16, (0.8, 0.8, 0.85, 1))])]),
        node("reward", size=[220, 70], pos=[170, -10], children=[node("root", size=[220, 70], children=[
            node("item", size=[64, 64], comps=[image([0.3, 0.3, 0.4, 1])], children=[
                node("Icon", size=[56, 56], comps=[image([1, 1, 1, 1])]),
                node("Num", size=[60, 20], pos=[0, -22], comps=[text("", 14)]),
                node("Quality", size=[60, 20], pos=[0, 22], comps=[text("", 14)], active=False),
                node("Yise", size=[16, 16], pos=[-24, 24], comps=[image([0.9, 0.4, 0.9, 1])], active=False),
            ]),
        ])]),
        marks,
        node("btns", size=[120, 100], pos=[320, -20], children=[
            labelled("goto", "前往", size=(110, 44), pos=[0, -10]),
            labelled("fangqi", "放弃", size=(110, 40), pos=[0, -40]),
        ], active=False),
        node("mask", size=[760, 130], comps=[image([0, 0, 0, 0.45])], active=False),
    ])
    return node("Child", size=[760, 130], children=[body], active=False)


def hall_tab():
    return node("Tab", size=[760, 90], active=False, children=[
        # White: the hall's banner (sample_road_art.py) brings its colour.
        node("node", size=[760, 90], comps=[image([1, 1, 1, 0.92], raycast=True)], children=[
            node("name", size=[300, 40], pos=[-150, 10], comps=[text("", 28, GOLD)]),
            node("daoguanSige", size=[70, 70], pos=[-330, 0], comps=[image([1, 1, 1, 1])]),
            node("mask", size=[760, 90], comps=[image([0, 0, 0, 0.5])], active=False),
            node("NotActive", size=[160, 30], pos=[250, 0], comps=[text("未开启", 20, (0.8, 0.8, 0.8, 1))],
                 active=False),
            node("Toggle", size=[40, 40], pos=[330, 0], comps=[image([0.2, 0.2, 0.25, 1], raycast=True)], children=[
                node("on", size=[28, 28], comps=[image(GOLD)], active=False)]),
            node("Slider", size=[200, 14], pos=[120, -22], comps=[{"type": "Slider"}, image([0.2, 0.2, 0.25, 1])]),
            node("jindu", size=[80, 26], pos=[260, -22], comps=[text("", 18)]),
        ]),
    ])


def column_row(name, colour, hidden=True, extra=()):
    # Each row is a toggle; the window turns them off and the chosen tab on.
    comps = [image(colour, raycast=True), {"type": "Toggle", "fields": {"isOn": False}}] + list(extra)
    return node(name, size=[220, 56], comps=comps, active=not hidden, children=[
        node("no", size=[210, 50], comps=[text("", 22)]),
        node("yes", size=[210, 50], comps=[text("", 22, GOLD)], active=False),
    ])


def content(rows):
    c = top_anchored(node("Content", size=[780, 560], comps=[VLAYOUT], children=rows))
    return node("bg", size=[800, 560], children=[node("Mask", size=[800, 560], children=[
        node("ViewPort", size=[800, 560], comps=[{"type": "RectMask2D"}], children=[c])])])


def task_panel():
    # The left column lies inside the panel; its tabs and the task rows
    # under them are lighter than the panel, the rows a shade darker.
    left = node("left", size=[240, 600], pos=[-460, -20], children=[node("bg", size=[240, 600], children=[
        node("BtnArr", size=[240, 600], children=[top_anchored(node("item", size=[240, 600], comps=[VLAYOUT], children=[
            # A tab holds the group its task rows join.
            column_row("mainBtn", [0.20, 0.25, 0.36, 1],
                       extra=[{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}]),
            column_row("child", [0.15, 0.18, 0.26, 1])]))])])])
    tip = node("tip", size=[760, 50], pos=[0, 300], children=[
        labelled("left", "进行中", size=(160, 44), pos=[-90, 0]),
        labelled("right", "可接取", size=(160, 44), pos=[90, 0]),
    ])
    for side_node in tip["children"]:
        side_node["children"].append(node("Label (1)", size=[150, 40], comps=[image(GOLD)], active=False))
    branch_bg = content([task_row()])
    branch_bg["children"].append(tip)
    bg = node("bg", size=[1200, 660], comps=[image(PANEL)], children=[
        node("Top", size=[1200, 60], pos=[0, 300], children=[
            labelled("exitBtn", "关闭", size=(100, 44), pos=[540, 0]),
            labelled("Rule", "规则", size=(100, 44), pos=[420, 0]),
        ]),
        left,
        node("right_main", size=[820, 600], pos=[120, -20], children=[content([hall_tab(), task_row()])]),
        node("right_branch", size=[820, 600], pos=[120, -20], active=False, children=[branch_bg]),
        ring_page(),
    ])
    write("task_ui", "TaskPanel", stretch("TaskPanel", children=[node("Root", size=[1280, 720], children=[bg])]))


task_panel()

# The task window's tab names and the road halls' titles.
add_texts([
    ("-100257", ("主线", "主線", "Main")),
    ("-100259", ("支线", "支線", "Side")),
    ("-100258", ("跑环", "跑環", "Rings")),
    ("Tessmar", ("泰斯马道馆", "泰斯馬道館", "Tessmar Hall")),
    ("Gaddon", ("加登道馆", "加登道館", "Gaddon Hall")),
    ("Lostrel", ("洛斯特道馆", "洛斯特道館", "Lostrel Hall")),
    ("Merrith", ("梅里斯道馆", "梅里斯道館", "Merrith Hall")),
    ("Ombrel", ("翁布雷道馆", "翁布雷道館", "Ombrel Hall")),
    ("Ulvane", ("乌尔万道馆", "烏爾萬道館", "Ulvane Hall")),
    ("Welbury", ("韦尔伯道馆", "韋爾伯道館", "Welbury Hall")),
    ("Yarrin", ("亚林道馆", "亞林道館", "Yarrin Hall")),
    ("-300409", ("已经是满星了", "已經是滿星了", "The stars are full already.")),
    ("-100164", ("跑环开启等级：", "跑環開啟等級：", "Rings open at level ")),
    ("-100420", ("勋章升级！", "勳章升級！", "Medal rank up!")),
    ("-100716", ("开启条件：{0}", "開啟條件：{0}", "Opens when: {0}")),
    ("-1005080", ("点击卡牌翻开奖励", "點擊卡牌翻開獎勵", "Tap a card to turn it.")),
    ("-300422", ("购买次数已达上限", "購買次數已達上限", "No more flips to buy.")),
    ("-1005081", ("翻牌次数已用完", "翻牌次數已用完", "No flips left.")),
    ("-1004310", ("主线任务跟随道馆推进，追踪的道馆任务显示在任务栏。", "主線任務跟隨道館推進，追蹤的道館任務顯示在任務欄。",
                  "The main line follows the halls; the tracked hall's task shows in the tracker.")),
])



# --- The road's hall: two main tasks of hall 4 (Merrith, plot 501) ---
# The errand's hand-in starts the first; the task window lists it first,
# then the next one, not yet open.


def main_task(tid, next_task, name, desc):
    return {"id": tid, "plot": 501, "automatic_task": 0, "next_task": next_task, "icon": "", "home": 0, "desc1": "",
            "type": 2, "taskClass": 4, "taskClass1": 0, "activeConds": 0, "acceptType": 0, "acceptNpcId": 0,
            "activeTrigger": 0, "acceptConds": 0, "completeValue": [tid], "submitNpcId": 2150, "task_reward": 9401,
            "role_exp": 50, "pet_exp": 0, "receive_talk": 0, "refer_talk": 0, "achievement_point": 0,
            "automatic_submission": 0, "name": name, "difficulty": "-940720", "desc": desc}


def talk_limit(lid, tips):
    # Talks with the herbalist (her talk 9101).
    return {"limit_id": lid, "limit_tips": tips, "limit_condit": [[5, 9101]] * len(tips), "speak_in": [],
            "Automatic_submission": [], "task_Need_weather": 0, "weather_Need_time": 0, "weather_Continued_time": 0,
            "weather_map_id": 0, "guide_speak": []}


write_rows("task.json", "id", [main_task(9401, 9402, "-9194010", "-9194011"),
                               main_task(9402, 0, "-9194020", "-9194021")])
write_rows("task_limit.json", "limit_id", [talk_limit(9401, ["-9194012"]),
                                           talk_limit(9402, ["-9194022", "-9194023"])])
write_rows("game_reward.json", "reward_id", [{"reward_id": 9401, "reward_des": "", "reward_type": 2,
                                              "props_id": [[1, 10030001, 2]], "icon_url": ""}])
add_texts([
    ("-940720", ("简单", "簡單", "Easy")),
    ("-9194010", ("梅里斯道馆的邀请", "梅里斯道館的邀請", "Merrith's invitation")),
    ("-9194011", ("药师说梅里斯道馆在招收新训练家。", "藥師說梅里斯道館在招收新訓練家。",
                  "The herbalist says Merrith Hall takes new trainers.")),
    ("-9194012", ("再和药师谈谈", "再和藥師談談", "Talk to the herbalist again")),
    ("-9194020", ("道馆的第一课", "道館的第一課", "The hall's first lesson")),
    ("-9194021", ("向道馆的训练家请教。", "向道館的訓練家請教。", "Ask the hall's trainers for a lesson.")),
    ("-9194022", ("找到训练家", "找到訓練家", "Find a trainer")),
    ("-9194023", ("听完第一课", "聽完第一課", "Hear the first lesson")),
])
