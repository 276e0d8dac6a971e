#!/usr/bin/env python3
"""Writes the sample content of the team windows:

- content/bundles/team_ui/templates/:
  - "NewJoinTeam": the team finder. "Root/BackBg" holds the close button
    "exitBtn", the title "Text" and the body "bg": the three type buttons
    "Custom_btn", "Copy_btn", "Activity_btn" (each with "Open"), the target
    list "LeftGroup/Viewport/Content" with its mask "Mask", the hidden target
    items "Item_Copy" and "Item_Activity" ("Text", "Icon", "Border"), the
    team list "right_main/bg/Mask/ViewPort/Content" with the hidden row
    "TeamInfor", the no-team tip "TeamTip" and the spinner "Loading", the
    buttons "RightDown/CreatTeam", "RightDown/Refresh" and "Btn_go", and the
    pager "Bottom" ("Left", "Center/Text", "Right"). "Root/FrontBg" is the
    front page ("Btn_back", "Center/Maoxian", "Center/Fuben",
    "Center/Huodong"), hidden in the sample.
  - "CreateTeam": the team window. "Panel" holds "BT_Back" and "Bg": the
    target and level dropdowns and the custom field under "Top", the member
    list "Center/ViewPort/Content" (the invite button "BT_InviteTeammate"
    with "info") and the hidden card template "Center/ViewPort/TeammateInfor",
    and the buttons of "ButtonGroup". The two panel anchors under
    "FunctionButtonGroup", the captain's panel "CaptainClickTeammate" and the
    alone warning "Dangerous" sit beside "Panel".
  - "TeamNotice": the application-accepted notice ("Bg/Message",
    "Bg/BT_Close").
  - "TeamShout": the shout ("BG" with the three lines "TeamTargeText",
    "LvLimitText", "ContentText" and the buttons "ST_TeamShout",
    "ST_FamilyShout").
  - "ApplyList": the applications ("Mask", "Bg" with "Title/BT_Close", the
    rows "Center/ViewPort/ApplyInforGroup", the hidden row "ApplyInfor",
    "NoApply", "BT_RefuseAll", "BT_AgreeAll").
  - "InvitePartner": the invite partners window ("Bg" with "Title/BT_Close",
    the tabs under "Left/ToggleGroup", the three panels of "PanelGroup",
    each a scroll view "Scroll/Viewport/Content" and its empty label, the
    hidden cell "ApplyInfor" and the indicator "Loading").
  - "CaptainCall": the captain's call ("Bg" with "Content", "CaptainPos",
    "BT_Go").
  - "JoinTeam": the list by target and level ("Bg" with "Title/BT_Back",
    the dropdowns under "Top", the scroll view "Center" with
    "ViewPort/Content" and the hidden row "ViewPort/TeamInfor", the loading
    row "Loading", "NoTeam" and the three buttons of "ButtonGroup").
  - "InviteJoinTeam": an invitation ("BG" with "ContentText",
    "TeamTargeText", "PromptText", "BT_Agree", "BT_Cancel").
- the member pictures "rs_1" to "rs_3" of the team_ui bundle;
- the tracker's team panel in content/bundles/task_ui/templates/Task.json:
  "CreateAndJion" ("BT_CreateTeam", "BT_JionTeam") and "OpenTeam" (the
  holder "TeammateGroup", the hidden cell "TeammateInfor", invite button
  "BT_InviteTeammate" and notice "TeamNotice_Button"); the tab's on-state
  starts hidden and takes taps;
- the team targets of content/bundles/json/Team_goal.json (ids 1 to 6: the
  custom target, two copies, the everyone's challenge, the world boss and
  the air drop), appended once, and the team bonus pairs of the game and
  capture constants;
- the texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
import json
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, text, write, write_png

# The panels are opaque: the HUD's buttons behind a window (the row beside
# the chat strip) would show through under its pager.
PANEL = [0.09, 0.11, 0.17, 1]
BLUE = [0.22, 0.36, 0.62, 1]
GREEN = [0.25, 0.6, 0.35, 1]
GREY = [0.3, 0.3, 0.34, 1]


def button(name, label, size, pos, color=BLUE, children=(), active=None):
    kids = [node("Text", size, None, [text(label, 16)])] if label is not None else []
    kids.extend(children)
    return node(name, size, pos, [image(color, raycast=True), BUTTON], kids, active=active)


def label(name, t, size, pos, font=16, color=(1, 1, 1, 1), align=4):
    return node(name, size, pos, [text(t, font, color, align)])


def mark(name, size, pos, color, active=False):
    return node(name, size, pos, [image(color)], active=active)


def head(name, size, pos, raycast=False):
    """A player's head as the common head icon reads it: "image" under
    "border" (with its "level")."""
    return node(name, [size, size], pos, [image([0, 0, 0, 0], raycast=raycast)], [
        node("image", [size - 8, size - 8], None, [image([1, 1, 1, 1], "head_default")]),
        node("border", [size, size], None, [image([0.85, 0.75, 0.45, 0.35])], [
            label("level", "", [30, 18], [size / 2 - 12, -size / 2 + 9], 12)]),
    ])


# --- The finder ---

def target_item(name):
    return node(name, [180, 60], None, [image([0.18, 0.22, 0.32, 1], raycast=True), BUTTON], [
        mark("Border", [184, 64], None, [1, 0.8, 0.3, 0.5]),
        node("Icon", [48, 48], [-62, 0], [image([1, 1, 1, 1])]),
        label("Text", "", [110, 40], [28, 0], 15),
    ], active=False)


def team_row():
    return node("TeamInfor", [560, 90], None, [image([0.15, 0.18, 0.26, 1])], [
        node("Captain", [70, 70], [-235, 0], None, [head("head_icon", 64, None, raycast=True)]),
        label("CaptainNameText", "", [160, 28], [-110, 20], 17, align=3),
        node("CaptainNameText/LevelText", None, None, None),
        label("TeamTargetText", "", [170, 28], [60, 20], 16),
        node("Image", [60, 30], [60, -20], [image([0.9, 0.9, 0.9, 1])], [label("Member", "", [60, 26], [60, 0], 15)]),
        button("BT_Apply", "申请", [100, 40], [210, 0], GREEN),
        label("AlreadyApply", "已申请", [100, 40], [210, 0], 16, (0.8, 0.8, 0.8, 1)),
        label("TeamFull", "满员", [100, 40], [210, 0], 16, (1, 0.5, 0.4, 1)),
    ], active=False)


def fix_row(row):
    # "CaptainNameText/LevelText" and "TeamTargetText/TeamLimit/Levelvalue"
    # are children of their texts.
    kids = [k for k in row["children"] if k["name"] != "CaptainNameText/LevelText"]
    for k in kids:
        if k["name"] == "CaptainNameText":
            k["children"] = [label("LevelText", "", [80, 24], [0, -28], 14, (0.8, 0.9, 1, 1), 3)]
        if k["name"] == "TeamTargetText":
            k["children"] = [node("TeamLimit", [170, 24], [0, -40], None, [
                label("Levelvalue", "", [170, 24], None, 14, (0.8, 0.9, 1, 1))])]
    row["children"] = kids
    return row


def finder():
    types = [button(name, caption, [150, 50], [-470, 150 - 60 * i], GREY,
                    [mark("Open", [150, 50], None, [1, 0.75, 0.3, 0.45])])
             for i, (name, caption) in enumerate([("Custom_btn", "自定义"), ("Copy_btn", "副本"),
                                                  ("Activity_btn", "活动")])]
    left = node("LeftGroup", [200, 360], [-270, 10], [image([0.12, 0.14, 0.2, 1])], [
        node("Viewport", [200, 360], None, None, [node("Content", [200, 360], None, [
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                       "childControlHeight": False,
                                                       "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False}}])]),
    ])
    loading = node("Loading", [200, 60], [0, 0], None, [node("Title", [60, 60], None, None, [
        mark("Image", [40, 40], None, [0.9, 0.9, 0.9, 1], active=True)])], active=False)
    right = node("right_main", [580, 400], [140, 10], None, [node("bg", [580, 400], None, [
        image([0.12, 0.14, 0.2, 1])], [node("Mask", [580, 400], None, None, [node("ViewPort", [580, 400], None, None, [
            node("Content", [580, 400], None, [
                {"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childControlWidth": False,
                                                           "childControlHeight": False,
                                                           "childForceExpandWidth": False,
                                                           "childForceExpandHeight": False}}],
                 [fix_row(team_row())]),
            label("TeamTip", "暂无队伍，不如自己创建一支吧", [400, 40], [0, 0], 18, (0.8, 0.8, 0.8, 1)),
            loading,
        ])])])])
    bg = node("bg", [1100, 560], [0, -20], [image(PANEL)], types + [
        left,
        mark("Mask", [200, 360], [-270, 10], [0.05, 0.05, 0.08, 0.7], active=True),
        target_item("Item_Copy"), target_item("Item_Activity"),
        right,
        node("RightDown", [400, 50], [300, -235], None, [
            button("CreatTeam", "创建队伍", [140, 44], [-80, 0], GREEN),
            button("Refresh", "刷新", [120, 44], [80, 0]),
        ]),
        button("Btn_go", "快速匹配", [140, 44], [-470, -235], GREEN),
        node("Bottom", [300, 44], [0, -235], None, [
            button("Left", "<", [44, 40], [-80, 0]),
            node("Center", [80, 40], [0, 0], None, [label("Text", "1", [80, 40], None, 18)]),
            button("Right", ">", [44, 40], [80, 0]),
        ]),
    ])
    # The frame round the body: opaque, so the title and the close button
    # above the body sit on the window, not on the screen behind it.
    back = node("BackBg", [1120, 640], None, [image([0.14, 0.17, 0.26, 1], raycast=True)], [
        button("exitBtn", "X", [44, 44], [530, 290], [0.7, 0.3, 0.3, 1]),
        label("Text", "组队", [300, 40], [0, 290], 24, (1, 0.85, 0.4, 1)),
        bg,
    ])
    front = node("FrontBg", [1120, 640], None, [image(PANEL, raycast=True)], [
        button("Btn_back", "返回", [100, 44], [-480, 280]),
        node("Center", [800, 200], None, None, [
            button("Maoxian", "冒险组队", [200, 120], [-250, 0]),
            button("Fuben", "副本组队", [200, 120], [0, 0]),
            button("Huodong", "活动组队", [200, 120], [250, 0]),
        ]),
    ], active=False)
    return stretch(node("NewJoinTeam", None, None, None, [node("Root", [1120, 640], None, None, [back, front])]))


def stretch(root):
    root["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return root


# --- The team window ---

def dropdown(name, size, pos, path):
    return node(name, size, pos, [image([0.2, 0.23, 0.33, 1], raycast=True), {
        "type": "Dropdown", "fields": {"captionText": {"$ref": path + "/Label", "component": "Text"}}}], [
        label("Label", "", [size[0] - 10, size[1] - 6], None, 15),
    ])


def card():
    pets = [node("PetImage", [40, 40], None, [image([0.7, 0.6, 0.3, 1])], [node("Image", [34, 34], None, [
        image([1, 1, 1, 1])])], active=False),
            node("PetHeadImageGroup", [200, 44], [0, -165], [
                {"type": "HorizontalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                             "childControlHeight": False,
                                                             "childForceExpandWidth": False,
                                                             "childForceExpandHeight": False}}])]
    return node("TeammateInfor", [230, 380], None, [image([0.14, 0.17, 0.26, 1], raycast=True)], [
        node("DisplayRoleImage", [220, 260], [0, 20], [{"type": "RawImage", "fields": {"raycastTarget": False}}], [
            node("Camera", None, None, [{"type": "Camera"}])]),
        label("NameAndLevel", "", [200, 28], [0, 170], 18),
        label("Power", "", [200, 24], [0, -130], 15, (1, 0.85, 0.4, 1)),
        node("CaptionOrTeammateIcon", [60, 28], [-80, 140], None, [
            node("Caption", [60, 28], None, [image([0.9, 0.6, 0.2, 1])], [label("Text", "队长", [60, 28], None, 14)],
                 active=False),
            node("Teammate", [60, 28], None, [image([0.3, 0.5, 0.8, 1])], [label("Text", "队员", [60, 28], None, 14)],
                 active=False),
        ]),
        node("NetState", [60, 24], [80, 140], None, [
            label("Online", "在线", [60, 24], None, 14, (0.5, 1, 0.5, 1)),
            label("Offline", "离线", [60, 24], None, 14, (0.7, 0.7, 0.7, 1)),
        ]),
        head("head_icon", 56, [-80, -100]),
    ] + pets, active=False)


def create_team():
    top = node("Top", [940, 60], [0, 235], None, [
        node("Target", [300, 44], [-300, 0], None, [
            label("Title", "目标", [60, 40], [-180, 0], 16),
            dropdown("Dropdown", [240, 40], [0, 0], "Panel/Bg/Top/Target/Dropdown"),
        ]),
        node("CustomInput", [170, 40], [-40, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
            "type": "InputField", "fields": {
                "textComponent": {"$ref": "Panel/Bg/Top/CustomInput/Text", "component": "Text"}}}], [
            label("Text", "", [190, 36], None, 16, (0.1, 0.1, 0.1, 1))], active=False),
        node("Require", [420, 44], [270, 0], None, [
            label("Title", "等级", [50, 40], [-190, 0], 16),
            dropdown("Dropdown", [150, 40], [-90, 0], "Panel/Bg/Top/Require/Dropdown"),
            label("To", "-", [30, 40], [0, 0], 18),
            dropdown("Dropdown_2", [150, 40], [90, 0], "Panel/Bg/Top/Require/Dropdown_2"),
        ]),
    ])
    content = node("Content", [740, 400], None, [
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 14, "childControlWidth": False,
                                                     "childControlHeight": False, "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}}], [
        button("BT_InviteTeammate", None, [230, 380], None, [0.14, 0.17, 0.26, 1], [
            label("Plus", "+", [80, 80], [0, 40], 48, (0.7, 0.8, 1, 1)),
            label("Text", "邀请队员", [200, 30], [0, -20], 18),
            label("info", "", [210, 60], [0, -90], 14, (1, 0.85, 0.4, 1)),
        ]),
    ])
    center = node("Center", [740, 400], [-90, -20], None, [
        node("ViewPort", [740, 400], None, None, [content, card()]),
    ])
    group = node("ButtonGroup", [160, 420], [380, -20], None, [
        button("BT_OpenTeamShout", "队伍喊话", [150, 44], [0, 170]),
        button("BT_ApplyList", "申请列表", [150, 44], [0, 115], BLUE, [
            mark("RedPoint", [16, 16], [68, 16], [1, 0.2, 0.2, 1])]),
        node("BT_AutoReceiveApply", [150, 44], [0, 60], [image(GREY, raycast=True), {"type": "Toggle"}], [
            label("Text", "自动接受", [150, 44], None, 16)]),
        button("BT_CallTeammate", "召集队员", [150, 44], [0, 5]),
        button("BT_ExitTeam", "退出队伍", [150, 44], [0, -50], [0.65, 0.3, 0.3, 1]),
        button("BT_EnterCopy", "", [150, 56], [0, -130], GREEN),
        mark("Mask", [150, 56], [0, -130], [0.1, 0.1, 0.1, 0.6]),
    ])
    panel = node("Panel", [1000, 600], None, None, [
        node("Bg", [1000, 560], [0, -10], [image(PANEL)], [top, center, group]),
        button("BT_Back", "X", [44, 44], [480, 270], [0.7, 0.3, 0.3, 1]),
    ])
    anchors = node("FunctionButtonGroup", [740, 100], [-90, -120], None, [
        node("1", [120, 120], [-124, 0], None), node("2", [120, 120], [120, 0], None)])
    captain_panel = node("CaptainClickTeammate", [140, 150], None, [image([0.05, 0.06, 0.1, 0.95])], [
        node("ButtonGroup", [130, 140], None, None, [
            button("BT_SeeDetail", "查看信息", [120, 40], [0, 45]),
            button("BT_ChangeCaptain", "转让队长", [120, 40], [0, 0]),
            button("BT_KickTeammate", "请离队伍", [120, 40], [0, -45], [0.65, 0.3, 0.3, 1]),
        ])], active=False)
    danger = node("Dangerous", [420, 200], None, [image([0.05, 0.06, 0.1, 0.95], raycast=True)], [
        node("Bg", [420, 200], None, None, [
            label("Text", "队伍只有你一人，确定独自前往吗？", [380, 60], [0, 30], 17),
            button("BT_GO", "前往", [120, 44], [0, -50], GREEN),
        ])], active=False)
    return stretch(node("CreateTeam", None, None, [image([0, 0, 0, 0.01], raycast=True)],
                        [panel, anchors, captain_panel, danger]))


def team_notice():
    return node("TeamNotice", [420, 200], None, None, [
        node("Bg", [420, 200], None, [image(PANEL, raycast=True)], [
            label("Message", "", [380, 80], [0, 30], 18),
            button("BT_Close", "确定", [120, 44], [0, -55]),
        ])])


def team_shout():
    return stretch(node("TeamShout", None, None, [image([0, 0, 0, 0.3], raycast=True)], [
        node("BG", [520, 300], None, [image(PANEL, raycast=True)], [
            label("Title", "队伍喊话", [300, 36], [0, 120], 20, (1, 0.85, 0.4, 1)),
            label("TeamTargeText", "", [480, 30], [0, 70], 16),
            label("LvLimitText", "", [480, 30], [0, 35], 16),
            label("ContentText", "", [480, 30], [0, 0], 16),
            button("ST_TeamShout", "组队频道", [150, 44], [-90, -100], GREEN),
            button("ST_FamilyShout", "家族频道", [150, 44], [90, -100]),
        ])]))


def apply_list():
    row = node("ApplyInfor", [500, 70], None, [image([0.15, 0.18, 0.26, 1])], [
        head("head_icon", 56, [-210, 0]),
        label("Name", "", [160, 26], [-90, 12], 16, align=3),
        label("GuildName", "", [160, 22], [-90, -14], 14, (0.8, 0.8, 0.8, 1), 3),
        button("BT_Agree", "同意", [90, 40], [130, 0], GREEN),
        button("BT_Ignore", "忽略", [90, 40], [220, 0], GREY),
    ], active=False)
    row["children"][1]["children"] = [label("Level", "", [80, 22], [120, 0], 14, (0.8, 0.9, 1, 1), 3)]
    vertical = {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                          "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}}
    return stretch(node("ApplyList", None, None, None, [
        node("Mask", [1280, 720], None, [image([0, 0, 0, 0.3], raycast=True)]),
        node("Bg", [560, 480], None, [image(PANEL, raycast=True)], [
            node("Title", [540, 40], [0, 210], None, [
                label("Text", "申请列表", [300, 36], None, 20, (1, 0.85, 0.4, 1)),
                button("BT_Close", "X", [40, 40], [250, 0], [0.7, 0.3, 0.3, 1])]),
            node("Center", [520, 330], [0, 10], None, [node("ViewPort", [520, 330], None, None, [
                node("ApplyInforGroup", [520, 330], None, [vertical])])]),
            row,
            label("NoApply", "暂无申请", [300, 40], [0, 10], 18, (0.8, 0.8, 0.8, 1)),
            button("BT_RefuseAll", "全部忽略", [150, 44], [-100, -200], GREY),
            button("BT_AgreeAll", "全部同意", [150, 44], [100, -200], GREEN),
        ])]))


def invite_join_team():
    return stretch(node("InviteJoinTeam", None, None, None, [
        node("BG", [460, 260], None, [image(PANEL, raycast=True)], [
            label("ContentText", "", [420, 30], [0, 30], 18),
            label("TeamTargeText", "", [420, 30], [0, -23], 16, (1, 0.85, 0.4, 1)),
            label("PromptText", "当前地图无法加入队伍", [420, 26], [0, -40], 14, (1, 0.5, 0.4, 1)),
            button("BT_Agree", "接受", [130, 44], [80, -90], GREEN),
            button("BT_Cancel", "拒绝", [130, 44], [-80, -90], GREY),
        ])]))


def invite_partner():
    vertical = {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                          "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}}

    def panel(name):
        return node(name, [560, 420], [90, -10], None, [
            node("Scroll", [560, 420], None, [{"type": "ScrollRect"}], [node("Viewport", [560, 420], None, None, [
                node("Content", [560, 420], None, [vertical])])]),
            label("Title", "暂无可邀请的玩家", [300, 40], [0, 0], 18, (0.8, 0.8, 0.8, 1)),
        ], active=False)
    cell = node("ApplyInfor", [540, 76], None, [image([0.15, 0.18, 0.26, 1])], [
        node("HeadImage", [60, 60], [-230, 0], None, [
            node("Border", [60, 60], None, [image([0.5, 0.5, 0.6, 1])]),
            node("Head", [52, 52], None, [image([0.7, 0.7, 0.8, 1])]),
            label("Level", "", [30, 20], [20, -22], 12)]),
        label("PlayerName", "", [180, 26], [-90, 14], 16, align=3),
        label("SuperPower", "", [180, 22], [-90, -16], 14, (1, 0.85, 0.4, 1), 3),
        label("HaveTeam", "已有队伍", [100, 26], [110, 0], 14, (1, 0.6, 0.4, 1)),
        button("BT_Invite", "邀请", [100, 44], [210, 0], GREEN, [
            node("AlreadyInvite", [100, 44], None, [image([0.2, 0.2, 0.2, 0.8])], [
                node("LoadingCD", [100, 44], None, [image([0.1, 0.1, 0.1, 0.6])], [
                    label("Text", "", [100, 44], None, 18)])], active=False)]),
    ], active=False)
    cell["children"][1]["children"] = [label("Level", "", [80, 22], [130, 0], 14, (0.8, 0.9, 1, 1), 3)]
    cell["children"][3]["active"] = False
    loading = node("Loading", [200, 60], None, None, [node("Title", [60, 60], None, None, [
        mark("Image", [40, 40], None, [0.9, 0.9, 0.9, 1], active=True)])], active=False)
    return stretch(node("InvitePartner", None, None, None, [
        node("Bg", [760, 520], None, [image(PANEL, raycast=True)], [
            node("Title", [740, 40], [0, 235], None, [
                label("Text", "邀请队员", [300, 36], None, 20, (1, 0.85, 0.4, 1)),
                button("BT_Close", "X", [40, 40], [350, 0], [0.7, 0.3, 0.3, 1])]),
            node("Left", [150, 420], [-290, -10], None, [node("ToggleGroup", [150, 200], [0, 100], None, [
                button("BT_Friend_OFF", "好友", [140, 50], [0, 60]),
                button("BT_FamilyMember_OFF", "家族", [140, 50], [0, 0]),
                button("BT_NearbyPlayer_OFF", "附近", [140, 50], [0, -60])])]),
            node("PanelGroup", [560, 420], None, None, [panel("Friend"), panel("Family"), panel("Nearby")]),
            cell, loading,
        ])]))


def captain_call():
    return stretch(node("CaptainCall", None, None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("Bg", [440, 220], [0, 120], [image(PANEL, raycast=True)], [
            label("Content", "队长召集队员", [400, 30], [0, 60], 18),
            label("CaptainPos", "", [400, 30], [0, 15], 16, (1, 0.85, 0.4, 1)),
            button("BT_Go", "前往", [140, 44], [0, -60], GREEN),
        ])]))


def join_team():
    vertical = {"type": "VerticalLayoutGroup", "fields": {"spacing": 6, "childControlWidth": False,
                                                          "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}}
    row = node("TeamInfor", [600, 80], None, [image([0.15, 0.18, 0.26, 1])], [
        node("Captain", [64, 64], [-260, 0], None, [
            node("HeadImage", [56, 56], None, [image([0.62, 0.62, 0.72, 1])]),
            node("HeadBorder", [64, 64], None, [image([0.85, 0.75, 0.45, 0.35])]),
            label("Level", "", [30, 18], [20, -22], 12)]),
        label("CaptainNameText", "", [160, 26], [-130, 14], 16, align=3),
        label("TeamTargetText", "", [200, 26], [60, 14], 15),
        node("TeammateList", [120, 30], [60, -18], None, [
            node("M%d" % i, [30, 30], [-40 + 40 * i, 0], [image([0.9, 0.9, 0.9, 1])], [node("Icon", [26, 26], None, None)])
            for i in range(3)]),
        button("BT_Apply", "申请", [100, 44], [240, 0], GREEN, [
            node("AlreadyApply", [100, 44], None, [image([0.2, 0.2, 0.2, 0.8])], [
                node("LoadingCD", [100, 44], None, [image([0.1, 0.1, 0.1, 0.6])], [
                    label("Text", "", [100, 44], None, 18)])], active=False)]),
        label("TemaFull", "满员", [100, 44], [240, 0], 16, (1, 0.5, 0.4, 1)),
    ], active=False)
    row["children"][1]["children"] = [label("LevelText", "", [80, 22], [0, -26], 13, (0.8, 0.9, 1, 1), 3)]
    loading = node("Loading", [600, 60], None, None, [node("Title", [60, 60], None, None, [
        mark("Image", [40, 40], None, [0.9, 0.9, 0.9, 1], active=True)])], active=False)
    return stretch(node("JoinTeam", None, None, [image([0, 0, 0, 0.4], raycast=True)], [
        node("Bg", [700, 560], None, [image(PANEL, raycast=True)], [
            node("Title", [680, 40], [0, 255], None, [
                label("Text", "寻找队伍", [300, 36], None, 20, (1, 0.85, 0.4, 1)),
                button("BT_Back", "X", [40, 40], [320, 0], [0.7, 0.3, 0.3, 1])]),
            node("Top", [680, 50], [0, 205], None, [
                node("Target", [260, 44], [-200, 0], None, [
                    dropdown("Dropdown", [240, 40], None, "Bg/Top/Target/Dropdown")]),
                node("Require", [340, 44], [150, 0], None, [
                    dropdown("Dropdown", [140, 40], [-80, 0], "Bg/Top/Require/Dropdown"),
                    dropdown("Dropdown1", [140, 40], [80, 0], "Bg/Top/Require/Dropdown1")]),
            ]),
            node("Center", [640, 360], [0, 0], [{"type": "ScrollRect"}], [node("ViewPort", [640, 360], None, None, [
                node("Content", [640, 360], None, [vertical]), row])]),
            loading,
            label("NoTeam", "暂无队伍", [300, 40], [0, 0], 18, (0.8, 0.8, 0.8, 1)),
            node("ButtonGroup", [680, 50], [0, -240], None, [
                button("BT_Refresh", "刷新", [140, 44], [-200, 0]),
                button("BT_CreateTeam", "创建队伍", [140, 44], [0, 0], GREEN),
                button("BT_OneTouchApply", "一键申请", [140, 44], [200, 0], GREEN)]),
        ])]))


# --- The tracker's team panel ---

def tracker_team_panel(panel):
    def cell():
        return node("TeammateInfor", [290, 60], None, [image([0.12, 0.15, 0.24, 0.9], raycast=True)], [
            node("BG", [290, 60], None, [image([0.12, 0.15, 0.24, 0.9])]),
            node("Infor", [290, 60], None, None, [
                head("head_icon", 44, [-115, 0]),
                label("NameText", "", [170, 24], [0, 12], 15, align=3),
                node("CaptionOrTeammateIcon", [40, 20], [120, 14], None, [
                    node("Caption", [40, 20], None, [image([0.9, 0.6, 0.2, 1])],
                         [label("Text", "队长", [40, 20], None, 12)], active=False)]),
            ]),
            label("Power", "", [170, 20], [0, -14], 13, (1, 0.85, 0.4, 1), 3),
            label("OFFLine", "离线", [50, 20], [115, -14], 12, (0.7, 0.7, 0.7, 1)),
            label("Follow", "", [80, 20], [100, -14], 12, (0.5, 1, 0.5, 1)),
            button("BT_Follow", "跟随", [56, 26], [90, 14], GREEN, active=False),
            button("BT_Cancel", "取消", [56, 26], [90, -14], GREY, active=False),
            node("CaptainClickTeammate", [120, 130], [210, 0], [image([0.05, 0.06, 0.1, 0.95])], [
                node("ButtonGroup", [110, 120], None, None, [
                    button("BT_SeeDetail", "查看信息", [100, 34], [0, 40]),
                    button("BT_ChangeCaptain", "转让队长", [100, 34], [0, 0]),
                    button("BT_KickTeammate", "请离队伍", [100, 34], [0, -40], [0.65, 0.3, 0.3, 1]),
                ])], active=False),
        ], active=False)
    vertical = {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childControlWidth": False,
                                                          "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}}
    create = node("CreateAndJion", [300, 120], [150, -80], None, [
        button("BT_CreateTeam", "创建队伍", [130, 44], [-70, 0], GREEN),
        button("BT_JionTeam", "加入队伍", [130, 44], [70, 0], BLUE, active=False),
    ])
    members = node("OpenTeam", [300, 200], [150, -105], None, [
        node("TeammateGroup", [290, 200], None, [vertical]),
        cell(),
        button("BT_InviteTeammate", "+ 邀请队员", [290, 60], None, [0.12, 0.15, 0.24, 0.9], active=False),
        node("TeamNotice_Button", [420, 120], None, [image([0, 0, 0, 0])], [
            node("Bg", [420, 120], None, [image([0.1, 0.1, 0.15, 0.95], raycast=True)], [
                label("Content", "", [400, 60], [0, 20], 16),
                button("BT_Confitm", "确定", [110, 36], [0, -35])])], active=False),
    ], active=False)
    for kid in (create, members):
        kid["rectTransform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1]})
    panel["children"] = [c for c in panel.get("children", []) if c["name"] not in ("CreateAndJion", "OpenTeam")]
    panel["children"] += [create, members]


def find(tree, name):
    if tree["name"] == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def patch_tracker():
    path = os.path.join(ROOT, "task_ui", "templates", "Task.json")
    with open(path, encoding="utf-8") as f:
        tree = json.load(f)
    tracker_team_panel(find(tree, "TeamPanel"))
    on = find(tree, "Team_Toggle_ON")
    on["active"] = False  # the task tab is the one chosen at first
    for comp in on.get("components", []):
        if comp["type"] == "Image":
            comp["fields"]["raycastTarget"] = True
    with open(path, "w", encoding="utf-8") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)


# --- Tables ---

GOALS = [
    # CloneID, MaxUserNum, type_id, ref_id, group_id, class_id, img_id, text id
    (1, 3, 0, 0, 0, 1, 0, "TeamGoal_1"),
    (2, 3, 1, 101, 21, 2, 1, "TeamGoal_2"),
    (3, 2, 1, 201, 22, 2, 2, "TeamGoal_3"),
    (4, 3, 2, 9101, 30, 3, 1, "TeamGoal_4"),
    (5, 3, 3, 0, 31, 3, 2, "TeamGoal_5"),
    (6, 3, 4, 0, 32, 3, 3, "TeamGoal_6"),
]


def write_tables():
    json_dir = os.path.join(ROOT, "json")
    path = os.path.join(json_dir, "Team_goal.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    ours = {goal[0] for goal in GOALS}
    rows = [row for row in rows if row["CloneID"] not in ours]
    for clone, cap, kind, ref, group, klass, img, name in GOALS:
        rows.append({"CloneID": clone, "city_name": "", "MaxUserNum": cap, "type_id": kind, "ref_id": ref,
                     "group_id": group, "class_id": klass, "img_id": img, "CopyNText_id": name})
    with open(path, "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    # The team bonus: [team size, experience bonus in 1/100 %] and the
    # capture bonus the same way.
    for name, key, pairs in (("game_constant.json", "TeamExp", [[2, 500], [3, 1000]]),
                             ("capture_constant.json", "Team_probability", [[2, 300], [3, 600]])):
        path = os.path.join(json_dir, name)
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)
        rows[0][key] = pairs
        with open(path, "w", encoding="utf-8") as out:
            out.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


TEXTS = [
    ("TeamGoal_1", ("自定义", "自定義", "Custom")),
    ("TeamGoal_2", ("迷雾森林", "迷霧森林", "Misty Forest")),
    ("TeamGoal_3", ("熔岩洞窟", "熔岩洞窟", "Lava Cave")),
    ("TeamGoal_4", ("全民挑战", "全民挑戰", "Open Challenge")),
    ("TeamGoal_5", ("世界首领", "世界首領", "World Boss")),
    ("TeamGoal_6", ("空投大战", "空投大戰", "Air Drop")),
    ("TeamExp_info_0", ("{0}经验+{1}，捕捉+{2}", "{0}經驗+{1}，捕捉+{2}", "{0} EXP +{1}, capture +{2}")),
    ("-100653", ("组队", "組隊", "Team")),
    ("-100485", ("满队", "滿隊", "Full team")),
    ("-400669", ("{0}%", "{0}%", "{0}%")),
    ("-300120", ("战力：{0}", "戰力：{0}", "Power: {0}")),
    ("-300165", ("{0}级", "{0}級", "Lv {0}")),
    ("-400681", ("{0}", "{0}", "{0}")),
    ("-100205", ("你还没有队伍", "你還沒有隊伍", "You have no team")),
    ("-300410", ("只有队长可以操作", "只有隊長可以操作", "Only the captain can do this")),
    ("-300412", ("请先填写自定义目标", "請先填寫自定義目標", "Name the custom target first")),
    ("-300423", ("队伍里没有其他队员", "隊伍裡沒有其他隊員", "No other members in the team")),
    ("-300420", ("队员都不在线", "隊員都不在線", "No member is online")),
    ("-400764", ("{0}中无法召集", "{0}中無法召集", "Cannot call members in {0}")),
    ("-1005982", ("世界首领", "世界首領", "the world boss")),
    ("-1005983", ("道馆", "道館", "a hall")),
    ("-300016", ("提示", "提示", "Notice")),
    ("-1005981", ("离开队伍将离开副本，确定吗？", "離開隊伍將離開副本，確定嗎？", "Leaving the team leaves the copy. Sure?")),
    ("-400656", ("队长同意了你的申请", "隊長同意了你的申請", "The captain accepted your application")),
    ("-400662", ("自定义", "自定義", "Custom")),
    ("-400663", ("前往副本", "前往副本", "Go to copy")),
    ("-400664", ("前往挑战", "前往挑戰", "Go to challenge")),
    ("-400665", ("前往首领", "前往首領", "Go to boss")),
    ("-400666", ("首领未开启", "首領未開啟", "Boss not open")),
    ("-400667", ("前往空投", "前往空投", "Go to air drop")),
    ("-400668", ("空投未开启", "空投未開啟", "Air drop not open")),
    ("-400786", ("最低等级须低于最高等级", "最低等級須低於最高等級", "The lowest level must be below the highest")),
    ("-400787", ("最高等级须高于最低等级", "最高等級須高於最低等級", "The highest level must be above the lowest")),
    ("-300424", ("自定义目标无法前往", "自定義目標無法前往", "A custom target has no way")),
    ("-300425", ("只有队长可以带队前往", "只有隊長可以帶隊前往", "Only the captain leads the way")),
    ("-300418", ("已到达首领附近", "已到達首領附近", "You reached the boss")),
    ("-1005460", ("队伍创建成功", "隊伍創建成功", "Team created")),
    ("-300255", ("{0}加入了队伍", "{0}加入了隊伍", "{0} joined the team")),
    ("-300256", ("你被请离了队伍", "你被請離了隊伍", "You were removed from the team")),
    ("-300257", ("{0}被请离了队伍", "{0}被請離了隊伍", "{0} was removed from the team")),
    ("-300275", ("{0}离开了队伍", "{0}離開了隊伍", "{0} left the team")),
    ("-300287", ("{0}上线了", "{0}上線了", "{0} is online")),
    ("-300413", ("目标：{0}", "目標：{0}", "Target: {0}")),
    ("-400670", ("目标：{0}", "目標：{0}", "Target: {0}")),
    ("-400671", ("等级：{0}-{1}", "等級：{0}-{1}", "Levels: {0}-{1}")),
    ("-400672", ("队伍{0}人，还差{1}人，{2}-{3}速来", "隊伍{0}人，還差{1}人，{2}-{3}速來",
                 "{0} in the team, {1} wanted, {2}-{3}")),
    ("-300414", ("你还没有家族", "你還沒有家族", "You have no family")),
    ("-300361", ("队伍人数已满", "隊伍人數已滿", "The team is full")),
    ("-400674", ("{0}邀请你加入队伍", "{0}邀請你加入隊伍", "{0} invites you to a team")),
    ("-400675", ("目标：{0}", "目標：{0}", "Target: {0}")),
    ("-400676", ("对方同意了邀请", "對方同意了邀請", "The invitation was accepted")),
    ("-400677", ("对方拒绝了邀请", "對方拒絕了邀請", "The invitation was refused")),
    ("-400673", ("{0}级", "{0}級", "Lv {0}")),
    ("-400680", ("战力：{0}", "戰力：{0}", "Power: {0}")),
    ("-400765", ("{0}的等级不符合队伍要求", "{0}的等級不符合隊伍要求", "{0} is outside the team's levels")),
    ("-300249", ("最低等级须低于最高等级", "最低等級須低於最高等級", "The lowest level must be below the highest")),
    ("-300250", ("最高等级须高于最低等级", "最高等級須高於最低等級", "The highest level must be above the lowest")),
    ("-400684", ("跟随中", "跟隨中", "Following")),
    ("-400685", ("跟随", "跟隨", "Follow")),
    ("-400779", ("跟随中", "跟隨中", "Following")),
    ("-300294", ("队长不在线", "隊長不在線", "The captain is offline")),
    ("-400766", ("{0}未能进入{1}", "{0}未能進入{1}", "{0} could not enter {1}")),
    ("-400767", ("队长所在副本已满", "隊長所在副本已滿", "The captain's copy is full")),
    ("-400768", ("{0}所在的{1}无法进入", "{0}所在的{1}無法進入", "{1} of {0} cannot be entered")),
    ("-300276", ("{0}下线了", "{0}下線了", "{0} went offline")),
    ("-400657", ("队长{0}召集队员", "隊長{0}召集隊員", "Captain {0} calls the team")),
    ("-400659", ("队长在{0}（{1}，{2}）", "隊長在{0}（{1}，{2}）", "The captain is at {0} ({1}, {2})")),
    ("-400660", ("队长在{0}（{1}，{2}）", "隊長在{0}（{1}，{2}）", "The captain is at {0} ({1}, {2})")),
    ("-400661", ("队长在副本{0}（{1}，{2}）", "隊長在副本{0}（{1}，{2}）", "The captain is in {0} ({1}, {2})")),
    ("-300248", ("不同阵营运送中无法组队", "不同陣營運送中無法組隊", "No teams across camps during a transport")),
]


def member_picture(n):
    def pixel(x, y):
        # n heads in a row
        for k in range(n):
            cx = 10 + k * 20
            if (x - cx) ** 2 + (y - 8) ** 2 <= 25 or (abs(x - cx) <= 7 and 14 <= y <= 20):
                return (240, 220, 160, 255)
        return (0, 0, 0, 0)
    write_png(os.path.join(ROOT, "team_ui", "rs_%d.png" % n), 60, 22, pixel)


def cell_background(name, edge):
    # a light card with a coloured left edge; the cell's own colour tints it
    def pixel(x, y):
        return edge if x < 4 else (255, 255, 255, 255)
    write_png(os.path.join(ROOT, "team_ui", name + ".png"), 64, 16, pixel)


if __name__ == "__main__":
    write("team_ui", "NewJoinTeam", finder())
    write("team_ui", "CreateTeam", create_team())
    write("team_ui", "TeamNotice", team_notice())
    write("team_ui", "TeamShout", team_shout())
    write("team_ui", "ApplyList", apply_list())
    write("team_ui", "InviteJoinTeam", invite_join_team())
    write("team_ui", "InvitePartner", invite_partner())
    write("team_ui", "CaptainCall", captain_call())
    write("team_ui", "JoinTeam", join_team())
    for n in (1, 2, 3):
        member_picture(n)
    cell_background("zudui_di_01", (255, 200, 90, 255))
    cell_background("zudui_di_02", (150, 170, 210, 255))
    patch_tracker()
    write_tables()
    add_texts(TEXTS)
