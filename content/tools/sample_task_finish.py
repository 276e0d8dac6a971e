#!/usr/bin/env python3
"""Writes the sample templates of the task finish windows into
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
- the ring reward box picture "box_opened" (a chest).
"""
import os

from plug_nodes import BUTTON, ROOT, image, node, text, write, write_png

GOLD = [0.98, 0.82, 0.35, 1]
RIBBON = [0.55, 0.12, 0.10, 0.92]
PANEL = [0.10, 0.12, 0.18, 0.92]


def stretch(name, comps=None, children=None, active=None):
    n = node(name, comps=comps, children=children, active=active)
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return n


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


def flop_card(i):
    n = str(i)
    grid = node("grid", size=[150, 190], children=[
        node("quality", size=[110, 110], pos=[0, 30], comps=[image([1, 1, 1, 1])]),
        node("Item", size=[96, 96], pos=[0, 30], comps=[image([1, 1, 1, 1])]),
        node("Text", size=[150, 40], pos=[0, -60], comps=[text("", 22, GOLD)]),
    ])
    return node("card_" + n, size=[180, 260], pos=[(i - 2) * 220, 0], children=[
        node("card_%s_front" % n, size=[180, 260], comps=[image([0.93, 0.88, 0.74, 1], raycast=True)], children=[grid]),
        node("card_%s_back" % n, size=[180, 260], comps=[image(RIBBON, raycast=True)], active=False),
        node("Buy", size=[160, 56], pos=[0, -160], active=False, children=[
            node("Image", size=[150, 50], comps=[image(PANEL)], children=[
                node("Text", size=[140, 46], comps=[text("", 22)]),
            ]),
            node("buyBtn", size=[160, 56], comps=[image([0, 0, 0, 0], raycast=True), BUTTON]),
        ]),
    ])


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
