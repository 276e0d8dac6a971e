#!/usr/bin/env python3
"""Writes the sample templates of the HUD's notification row and the
world-level windows:

- "apply_chat" (content/bundles/apply_chat_ui/templates/): "bg/btn_list", a
  row of small buttons laid out left to right, every one hidden until the
  row shows it: the counters ("btn_team", "btn_friend_add",
  "btn_email_refresh", "btn_private_chat", "btn_DuelInfo", each with "Icon"
  and its count "text"), the timed buttons ("flyMount", "familyBattle",
  "campBattle", each with "time"), the world-level seal "BT_LevelFengyin",
  the first mystery gacha "btn_gashapon_first" with "time" and the
  activity-item template "ActivityItem" (a raw image with "time").
- "WorldGradeTip" and "WorldGrade" (content/bundles/worldlevel_ui/templates/):
  the world-level notice (cap, next-cap tip, description, detail and confirm
  buttons, skip-today box) and its detail window.
- "UpdateGrade" (content/bundles/welfare_ui/templates/): the welfare
  window's level-rewards page with its reward-cell template "AwardItem".

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, image, milestone_row, node, write


def raw(raycast=True):
    return {"type": "RawImage", "fields": {"raycastTarget": raycast}}


def text(t, size=18, color=(1, 1, 1, 1), align=4):
    return {"type": "Text", "fields": {"text": t, "raycastTarget": False, "fontSize": size, "color": list(color),
                                       "alignment": align}}


ROW = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 6, "childAlignment": 4, "childControlWidth": False,
                                                   "childControlHeight": False, "childForceExpandWidth": False,
                                                   "childForceExpandHeight": False}}


def counter(name, caption, color):
    return node(name, [56, 56], None, [image(color, raycast=True), BUTTON], [
        node("Icon", [40, 40], [0, 4], [text(caption, 16)]),
        node("text", [26, 22], [20, 20], [image([0.9, 0.2, 0.2, 1]), text("0", 14)]),
    ], active=False)


def timed(name, caption, color):
    return node(name, [56, 56], None, [image(color, raycast=True), BUTTON], [
        node("Icon", [52, 30], [0, 8], [text(caption, 15)]),
        node("time", [56, 20], [0, -18], [text("", 13, (1, 0.9, 0.4, 1))]),
    ], active=False)


def apply_chat():
    return node("apply_chat", [300, 80], None, None, [
        node("bg", [300, 80], None, None, [
            node("btn_list", [300, 60], None, [ROW], [
                counter("btn_team", "组队", [0.25, 0.45, 0.8, 1]),
                counter("btn_friend_add", "好友", [0.3, 0.65, 0.4, 1]),
                counter("btn_email_refresh", "邮件", [0.75, 0.55, 0.2, 1]),
                counter("btn_private_chat", "私聊", [0.5, 0.4, 0.75, 1]),
                counter("btn_DuelInfo", "战报", [0.7, 0.3, 0.3, 1]),
                timed("flyMount", "飞骑", [0.3, 0.6, 0.7, 1]),
                timed("familyBattle", "家族战", [0.6, 0.35, 0.2, 1]),
                timed("campBattle", "阵营战", [0.55, 0.25, 0.5, 1]),
                node("BT_LevelFengyin", [56, 56], None, [image([0.55, 0.4, 0.85, 1], raycast=True), BUTTON], [
                    node("Icon", [52, 40], [0, 0], [text("封印", 18, (1, 0.95, 0.6, 1))]),
                ], active=False),
                timed("btn_gashapon_first", "扭蛋", [0.8, 0.4, 0.6, 1]),
                node("ActivityItem", [56, 56], None, [raw(), BUTTON], [
                    node("time", [56, 20], [0, -18], [text("", 13, (1, 0.9, 0.4, 1))]),
                ], active=False),
            ]),
        ]),
    ])


def value_line(name, caption, y, with_tip=False):
    kids = [
        node("Label", [160, 32], [-90, 0], [text(caption, 20, align=5)]),
        node("Value", [160, 32], [80, 0], [text("", 20, (1, 0.85, 0.3, 1), align=3)]),
    ]
    if with_tip:
        kids.append(node("Tip", [420, 26], [0, -30], [text("", 16, (0.8, 0.9, 1, 1))]))
    return node(name, [440, 34], [0, y], None, kids)


def full(n):
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return n


def mask():
    return full(node("Mask", None, None, [image([0, 0, 0, 0.01], raycast=True)]))


def notice():
    return full(node("WorldGradeTip", None, None, None, [
        mask(),
        node("Bg", [480, 320], None, [image([0.1, 0.12, 0.18, 0.95], raycast=True)], [
            node("Title", [440, 40], [0, 130], [text("世界等级", 24, (1, 0.85, 0.3, 1))]),
            value_line("CurrentLimitLv", "当前等级上限", 80, True),
            node("WorldLvDesc", [450, 60], [0, 5], [text("", 16, align=1)]),
            node("Detail", [120, 40], [-120, -70], [image([0.25, 0.45, 0.8, 1], raycast=True), BUTTON], [
                node("Text", [110, 36], None, [text("详情", 18)]),
            ]),
            node("Confirm", [120, 40], [120, -70], [image([0.3, 0.65, 0.4, 1], raycast=True), BUTTON], [
                node("Text", [110, 36], None, [text("确定", 18)]),
            ]),
            node("TipSet", [220, 30], [0, -130], [image([0, 0, 0, 0.01], raycast=True), BUTTON], [
                node("Background", [26, 26], [-90, 0], [image([0.9, 0.9, 0.9, 1])], [
                    node("Checkmark", [20, 20], None, [image([0.2, 0.6, 0.3, 1])], active=False),
                ]),
                node("Label", [180, 28], [20, 0], [text("今日不再提示", 16, align=3)]),
            ]),
        ]),
    ]))


def detail():
    return full(node("WorldGrade", None, None, None, [
        mask(),
        node("Bg", [480, 360], None, [image([0.1, 0.12, 0.18, 0.95], raycast=True)], [
            node("Title", [440, 40], [0, 150], [text("世界等级详情", 24, (1, 0.85, 0.3, 1))]),
            node("Center", [460, 220], [0, 20], None, [
                value_line("CurrentLimitLv", "当前等级上限", 80, True),
                value_line("CurrentWorldLv", "世界等级", 10),
                value_line("UserGrade", "我的等级", -30),
                value_line("AddExpRate", "经验加成", -70),
            ]),
            node("BottomDescribe", [440, 60], [0, -140], [text("", 16, align=0)]),
        ]),
    ]))


def update_grade():
    cell = milestone_row()
    return node("UpdateGrade", [600, 500], None, None, [
        node("bg", [600, 500], None, None, [
            node("Image", [600, 60], [0, 210], None, [
                node("GradeAward", [560, 40], [0, 0], [text("", 20, (1, 0.85, 0.3, 1))], [
                    node("Text", [560, 24], [0, -26], [text("", 16)]),
                ]),
            ]),
            node("Award", [600, 420], [0, -30], None, [
                node("AwardList", [600, 420], None, None, [
                    node("ViewPort", [600, 420], None, None, [
                        node("Content", [600, 420], None, [{"type": "VerticalLayoutGroup", "fields": {
                            "spacing": 6, "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False}}], [cell]),
                    ]),
                ]),
            ]),
        ]),
    ])


if __name__ == "__main__":
    write("apply_chat_ui", "apply_chat", apply_chat())
    write("worldlevel_ui", "WorldGradeTip", notice())
    write("worldlevel_ui", "WorldGrade", detail())
    write("welfare_ui", "UpdateGrade", update_grade())
