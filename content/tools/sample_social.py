#!/usr/bin/env python3
"""Writes the sample templates of the social windows:

content/bundles/social_ui/templates/:
- "WinAddFriend" (the search bar "bg/mid/Search" under its parent, the
  result list "bg/mid/Apply/ApplyList/Viewport/Content" and the
  recommendation list "bg/mid/Recommend/RecommendList/Viewport/Content",
  each with its hidden cell "FriendItem", the tip "bg/mid/Tip") and
  "WinApplyList" (the list "bg/mid/Apply/ApplyList/Viewport/Content" with
  its cell, "bg/mid/Apply/CountTip", "bg/mid/btnArr/RefuseAll" and
  "AcceptAll");
- "WinInviteFriend" (the list "bg/mid/Apply/ApplyList/Viewport/Content"
  with its cell "FriendItem" ("Name", "head_icon", "Intimacy/Text", "Send",
  "Over"), the tip "bg/mid/Apply/ApplyList/Viewport/Tip", the filter
  "bg/mid/Search/InputField" with "back", and "bg/bottom/Cancel",
  "bg/bottom/Confrim");
- "WinSocial": the social window. Its panel "bg" holds the top bar
  ("top/Rule", "top/exit"), the left column "mid/left" with the two page
  toggles "ToggleGroup/Friend_Toggle" and "ToggleGroup/Email_Toggle" (each
  "ON" and "RedPoint/Text"), the friends page "FriendContent" (the sections
  "Friend/ViewPort/Content/GoodFriend", "Stranger", "Blacklist", each with
  its header "TapControl" ("arrow", "Tip", "RedPoint/Text") and its list
  "FriendList" holding the hidden cell "FriendItem"; the invitation
  section "Invite"; the buttons "btnFriend/AddFriend" and
  "btnFriend/ApplyList") and the mailbox "EmailContent" (the list
  "emailList/Viewport/Content" with the hidden cell "item", the buttons
  under "btnMail"); the right side "mid/right" with the mail panel "Email",
  the private chat "chat" (partner line, bubble list with "MyChatItem" and
  "FriendChatItem", the input bar "down"), the empty-page tip "Tip"
  ("pinshen", "normal/bg/Text") and the invitation page "Invite".

content/bundles/mounts_ui/templates/:
- "RideNotice" (an invitation or application: "Bg/ContentText",
  "Bg/BT_Agree", "Bg/BT_Refuse") and "RideNoticeReply" (the answer:
  "Bg/ContentText", "Bg/BT_Close").

content/bundles/userinfo_ui/templates/:
- "UserSocialInfor": the player action menu: the card "BG/UserInfor"
  ("head_icon", "NameText", "DianzanText", "Epithet/Text",
  "SuperPower/Text") and the nineteen buttons under "BG/ButtonGroup".

and the two head pictures the sample friends wear (prop_icon "8001", a
frame, and "8005", a portrait).

Run it again after changing the layout below; the outputs are committed.
"""
import os

from plug_nodes import BUTTON, ROOT, add_texts, image, node, stretch, text, write, write_png
from sample_chat import bubble, emoji_list
from sample_road_art import draw, minus, rect, star, vertical

PANEL = [0.08, 0.1, 0.15, 0.96]
DARK = [0.12, 0.14, 0.2, 1]
CELL = [0.18, 0.22, 0.3, 1]
GOLD = [1, 0.85, 0.35, 1]
RED = [0.85, 0.15, 0.15, 1]


def label(t, size=18, color=(1, 1, 1, 1), align=4, w=None, h=None, pos=None, name="Text"):
    return node(name, [w or 100, h or 30], pos, [text(t, size, color, align)])


def button(name, size, pos, words=None, color=(0.25, 0.4, 0.7, 1), children=()):
    kids = list(children)
    if words is not None:
        kids.insert(0, label(words, 18, w=size[0], h=size[1]))
    return node(name, size, pos, [image(list(color), raycast=True), BUTTON], kids or None)


def red_point(pos):
    return node("RedPoint", [30, 24], pos, [image(RED)], [label("", 14, w=30, h=24)], active=False)


def vlist(name, size, children, spacing=4, pos=None):
    comps = [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}]
    n = node(name, size, pos, comps, children)
    n["rectTransform"]["pivot"] = [0.5, 1]
    return n


def head_icon(size=64):
    return node("head_icon", [size, size], [-120, 0], [image([0.3, 0.32, 0.4, 1], raycast=True)], [
        node("image", [size - 8, size - 8], None, [image([1, 1, 1, 1])]),  # the head untinted
        node("border", [size, size], None, [image([1, 1, 1, 0])], [
            node("level", [40, 20], [0, -size / 2 + 8], [text("", 12)])]),
        node("CampIcon", [20, 20], [size / 2 - 8, size / 2 - 8], [image()], active=False),
    ])


# --- WinSocial ---

def intimacy():
    # The friendship's favour, named inside its box so that the figure does
    # not stand bare beside the name.
    return node("Intimacy", [90, 28], [110, 0], [image([0.5, 0.2, 0.3, 0.8])], [
        label("好感", 14, (1, 0.8, 0.85, 1), align=3, w=40, h=28, pos=[-22, 0], name="Title"),
        label("", 16, align=5, w=44, h=28, pos=[20, 0]),
    ])


def toggle(name, x, words):
    return node(name, [160, 50], [x, 0], [image(DARK, raycast=True)], [
        node("ON", [160, 50], None, [image([0.3, 0.5, 0.85, 1])], active=False),
        label(words, 20, w=160, h=50, name="Label"),
        red_point([70, 18]),
    ])


def friend_item():
    return node("FriendItem", [340, 76], None, [image(CELL, raycast=True)], [
        node("Choosed", [340, 76], None, [image([0.35, 0.55, 0.9, 0.45])], active=False),
        head_icon(60),
        label("", 18, align=3, w=150, h=28, pos=[-5, 14], name="name"),
        label("", 14, (0.7, 0.9, 0.7, 1), align=3, w=150, h=22, pos=[-5, -16], name="state"),
        intimacy(),
        red_point([150, 26]),
    ], active=False)


def section(name, words, tip_on=True):
    header = node("TapControl", [340, 44], None, [image([0.2, 0.26, 0.38, 1], raycast=True)], [
        label(words, 18, align=3, w=200, h=44, pos=[-30, 0], name="Label"),
        node("arrow", [18, 18], [-152, 0], [image(GOLD)]),
        label("", 16, align=5, w=80, h=44, pos=[110, 0], name="Tip"),
        red_point([150, 12]),
    ])
    kids = [header]
    if tip_on:
        kids.append(vlist("FriendList", [340, 0], [friend_item()], 4))
    return vlist(name, [340, 44], kids, 4)


def friends_page():
    sections = vlist("Content", [340, 0], [
        section("GoodFriend", "好友"), section("Stranger", "陌生人"), section("Blacklist", "黑名单"),
        vlist("Invite", [340, 44], [node("TapControl", [340, 44], None, [image([0.2, 0.26, 0.38, 1], raycast=True)], [
            label("邀请码", 18, align=3, w=200, h=44, pos=[-30, 0], name="Label"),
            node("arrow", [18, 18], [-152, 0], [image(GOLD)])])]),
    ], 6)
    sections["rectTransform"]["anchoredPosition"] = [0, 200]
    # The sections start closed: their lists are hidden until a header opens them.
    for s in sections["children"][:3]:
        s["children"][1]["active"] = False
    return node("FriendContent", [360, 480], [0, -30], None, [
        node("Friend", [350, 400], [0, 30], [image([0, 0, 0, 0.2])], [node("ViewPort", [350, 400], None, None, [sections])]),
        node("btnFriend", [350, 56], [0, -205], None, [
            button("AddFriend", [150, 46], [-85, 0], "添加好友"),
            button("ApplyList", [150, 46], [85, 0], "好友申请", children=[red_point([66, 18])]),
        ]),
    ])


def mail_item():
    return node("item", [340, 72], None, [image(CELL)], [
        node("Button", [340, 72], None, [image([1, 1, 1, 0.02], raycast=True), BUTTON]),
        node("Choosed", [340, 72], None, [image([0.35, 0.55, 0.9, 0.45])], active=False),
        node("icon_Off", [48, 40], [-135, 0], [image([1, 1, 1, 1], "mail_unread")], active=False),
        node("icon_On", [48, 40], [-135, 0], [image([1, 1, 1, 1], "mail_read")], active=False),
        label("", 18, align=3, w=200, h=30, pos=[-5, 12], name="Text"),
        label("", 14, (0.75, 0.75, 0.8, 1), align=3, w=200, h=22, pos=[-5, -18], name="time"),
        node("tip", [14, 14], [155, 26], [image(RED)], active=False),
        node("isAttach", [30, 30], [140, -10], [image([1, 1, 1, 1], "mail_attach")], active=False),
    ], active=False)


def mail_page():
    lst = vlist("Content", [340, 0], [mail_item()], 4)
    lst["rectTransform"]["anchoredPosition"] = [0, 200]
    return node("EmailContent", [360, 480], [0, -30], None, [
        node("emailList", [350, 400], [0, 30], [image([0, 0, 0, 0.2])], [node("Viewport", [350, 400], None, None, [lst])]),
        node("btnMail", [350, 56], [0, -205], None, [
            button("DeleteReadBtn", [110, 46], [-118, 0], "删除已读"),
            button("OnekeycollectionBtn", [110, 46], [0, 0], "一键领取"),
            button("OnekeydeletionBtn", [110, 46], [118, 0], "一键删除"),
        ]),
    ], active=False)


def attach_cell():
    return node("grid", [80, 80], None, [image([0.2, 0.2, 0.25, 1], raycast=True)], [
        node("Image", [80, 80], None, [image()], active=False),
        node("icon", [68, 68], None, [image()], active=False),
        node("pet_icon", [68, 68], None, [image()], active=False),
        label("", 14, align=5, w=74, h=20, pos=[0, -28], name="Count"),
        node("Isyesheng", [24, 24], [-26, 26], [image([0.3, 0.8, 0.3, 1])], [label("野", 14, w=24, h=24)], active=False),
        node("HasTaken", [80, 80], None, [image([0, 0, 0, 0.55])], [label("已领", 16, w=80, h=30)], active=False),
    ], active=False)


def mail_panel():
    reward = node("Reward", [600, 90], None, [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 10, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False}}], [attach_cell()])
    body = label("", 18, align=0, w=600, h=200, name="EmailContent")
    return node("Email", [700, 560], None, None, [
        node("top", [680, 480], [0, 30], None, [node("bg", [680, 480], None, [image(DARK)], [
            node("top", [660, 70], [0, 195], None, [
                label("", 24, GOLD, w=500, h=36, pos=[0, 10], name="name"),
                label("", 14, (0.75, 0.75, 0.8, 1), w=300, h=22, pos=[0, -20], name="time"),
            ]),
            node("Content", [640, 260], [0, 40], None, [
                label("", 16, align=3, w=600, h=24, pos=[0, 115], name="Addressee"),
                node("desc", [620, 200], [0, 0], None, [body]),
                node("Activitytime", [600, 24], [0, -118], None, [label("", 14, w=300, h=24, name="time")]),
            ]),
            node("down", [640, 120], [-0, -170], [image([0, 0, 0, 0.2])], [
                node("RewardList", [620, 100], None, None, [node("ViewPort", [620, 100], None, None, [reward])]),
            ], active=False),
        ])]),
        button("receiveBtn", [160, 50], [0, -245], "领取", (0.2, 0.55, 0.3, 1)),
        button("deleteBtn", [160, 50], [0, -245], "删除", (0.6, 0.25, 0.25, 1)),
    ], active=False)


def emoji_area():
    # The emoji picker's parts, under the input bar; hidden until the emoji
    # button opens it.
    area = emoji_list()
    area["rectTransform"]["anchoredPosition"] = [120, 150]
    area["active"] = False
    return area


def chat_panel():
    mine = bubble("MyChatItem", 230)
    theirs = bubble("FriendChatItem", -230)
    mine["active"] = False
    theirs["active"] = False
    dialog = vlist("Content", [660, 0], [mine, theirs], 6)
    dialog["rectTransform"]["anchoredPosition"] = [0, 200]
    down = node("down", [680, 70], [0, -245], [image(DARK, raycast=True)], [
        button("voice", [50, 50], [-305, 0], "音"),
        node("InputField", [420, 50], [-40, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
            "type": "InputField", "fields": {
                "textComponent": {"$ref": "bg/mid/right/chat/down/InputField/Text", "component": "Text"}}}], [
            label("", 18, (0.1, 0.1, 0.1, 1), align=3, w=410, h=44)]),
        button("emojiIcon", [50, 50], [205, 0], "☺"),
        button("send", [90, 50], [285, 0], "发送"),
        emoji_area(),
    ])
    return node("chat", [700, 560], None, None, [
        node("top", [680, 44], [0, 255], [image(DARK)], [label("", 20, GOLD, w=600, h=44)]),
        node("mid", [680, 420], [0, 15], None, [node("bg", [680, 420], None, [image([0, 0, 0, 0.25])], [
            node("DialogList", [680, 420], None, None, [node("Viewport", [680, 420], None, None, [dialog])])])]),
        down,
    ], active=False)


def invite_page():
    # The invitation page's parts are sample_invite's.
    from sample_invite import invite_page as page
    return page()


def tip_panel():
    return node("Tip", [700, 560], None, None, [
        label("", 22, w=600, h=60, name="pinshen"),
        node("normal", [600, 120], None, None, [node("bg", [600, 120], None, [image([0, 0, 0, 0.3])], [
            label("", 22, w=580, h=100)])]),
    ], active=False)


def win_social():
    left = node("left", [360, 560], [-360, 0], None, [
        node("ToggleGroup", [340, 50], [0, 250], None, [toggle("Friend_Toggle", -85, "好友"),
                                                         toggle("Email_Toggle", 85, "邮件")]),
        friends_page(), mail_page(),
    ])
    right = node("right", [700, 560], [190, 0], [image([0.05, 0.06, 0.1, 0.6])],
                 [mail_panel(), chat_panel(), tip_panel(), invite_page()])
    panel = node("bg", [1100, 660], [0, 0], [image(PANEL, raycast=True)], [
        node("top", [1100, 60], [0, 300], [image(DARK)], [
            label("社交", 26, GOLD, w=300, h=50, name="Title"),
            button("Rule", [44, 44], [-500, 0], "?"),
            button("exit", [44, 44], [510, 0], "×", (0.6, 0.25, 0.25, 1)),
        ]),
        node("mid", [1100, 580], [0, -30], None, [left, right]),
    ])
    return stretch("WinSocial", comps=[image([0, 0, 0, 0.01], raycast=True)], children=[panel])


# --- UserSocialInfor ---

MENU_BUTTONS = [
    ("BT_SeeDetail", "查看信息"), ("BT_AddFriend", "添加好友"), ("BT_RemoveFriend", "删除好友"),
    ("BT_SendMessage", "发送消息"), ("BT_JionBlackList", "拉黑"), ("BT_RemoveBlackList", "移出黑名单"),
    ("BT_InviteJionFamily", "邀请入族"), ("BT_ApplyJionFamily", "申请入族"), ("BT_InviteRide", "邀请同乘"),
    ("BT_ApplicationRide", "申请同乘"), ("BT_ApplyJoinTeam", "申请入队"), ("BT_InviteJoinTeam", "邀请入队"),
    ("BT_KickTeam", "请离队伍"), ("BT_LeaveTeam", "离开队伍"), ("BT_Study", "切磋"), ("BT_ForcePK", "强制PK"),
    ("BT_Seizer", "抢夺空投"), ("BT_Robbery", "劫镖"), ("BT_FamilyBattle", "家族战"),
]


def user_social_infor():
    # Below the card (its lower edge at 85), not over its power line.
    group = node("ButtonGroup", [300, 400], [0, -125], [{"type": "GridLayoutGroup", "fields": {
        "cellSize": [140, 42], "spacing": [10, 8]}}],
                 [button(n, [140, 42], None, w) for n, w in MENU_BUTTONS], active=False)
    icon = head_icon(80)
    icon["rectTransform"]["anchoredPosition"] = [-100, 0]
    card = node("UserInfor", [320, 130], [0, 150], [image(DARK)], [
        icon,
        label("", 22, GOLD, align=3, w=180, h=30, pos=[55, 40], name="NameText"),
        label("", 16, align=3, w=180, h=24, pos=[55, 10], name="DianzanText"),
        node("Epithet", [180, 24], [55, -18], None, [label("", 16, (0.7, 0.85, 1, 1), align=3, w=180, h=24)]),
        node("SuperPower", [180, 24], [55, -44], None, [
            label("战力", 16, (0.7, 0.85, 1, 1), align=3, w=40, h=24, pos=[-70, 0], name="Title"),
            label("", 16, align=3, w=140, h=24, pos=[20, 0])]),
    ], active=False)
    card["components"].append({"type": "LayoutElement", "fields": {"preferredHeight": 130}})
    # The menu grows down from its top edge, below the social window's title,
    # to hold the card and the buttons the relation shows, and no more: a
    # fixed tall panel covered the chat's input under it.
    bg = node("BG", comps=[image([*PANEL[:3], 1], raycast=True), {"type": "VerticalLayoutGroup", "fields": {
        "padding": [10, 10, 10, 10], "spacing": 10, "childAlignment": 1, "childForceExpandWidth": False,
        "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": True}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], children=[card, group])
    bg["rectTransform"] = {"sizeDelta": [340, 0], "pivot": [0.5, 1], "anchoredPosition": [300, 260]}
    return stretch("UserSocialInfor", comps=[image([0, 0, 0, 0.01], raycast=True)], children=[bg])


# --- Adding friends ---

def small_window(name, size, title, mid_children):
    bg = node("bg", size, None, [image(PANEL, raycast=True)], [
        node("top", [size[0], 56], [0, size[1] / 2 - 28], [image(DARK)], [
            label(title, 24, GOLD, w=300, h=50, name="Title"),
            button("Close", [44, 44], [size[0] / 2 - 30, 0], "×", (0.6, 0.25, 0.25, 1)),
        ]),
        # The add-friend window moves "mid" (the search bar's parent) by
        # (-30, 0) while results show, and back to (0, -30).
        node("mid", [size[0] - 20, size[1] - 70], [0, -30], None, mid_children),
    ])
    return stretch(name, comps=[image([0, 0, 0, 0.01], raycast=True)], children=[bg])


def list_view(group, list_name, cell, size, pos, active=True, extra=()):
    content = vlist("Content", [size[0] - 10, 0], [cell], 4)
    content["rectTransform"]["anchoredPosition"] = [0, size[1] / 2]
    return node(group, size, pos, [image([0, 0, 0, 0.2])], [
        node(list_name, size, None, None, [node("Viewport", size, None, None, [content])])] + list(extra),
                active=None if active else False)


def person_cell(kids):
    return node("FriendItem", [560, 76], None, [image(CELL)], [head_icon(60)] + kids, active=False)


def search_cell():
    return person_cell([
        label("", 18, align=3, w=200, h=28, pos=[-10, 14], name="name"),
        label("", 14, align=3, w=200, h=22, pos=[-10, -16], name="level"),
        label("", 14, w=100, h=22, pos=[200, 0], name="time"),
        node("Info", [100, 30], [180, 0], None, [label("", 14, w=100, h=30, name="State")]),
    ])


def recommend_cell():
    return person_cell([
        label("", 18, align=3, w=220, h=28, pos=[-10, 0], name="name"),
        node("Left", [140, 50], [190, 0], None, [
            button("Add", [120, 44], None, "添加", (0.2, 0.55, 0.3, 1)),
            node("Added", [120, 44], None, [image([0.3, 0.3, 0.35, 1])], [label("已申请", 16, w=120, h=44)],
                 active=False),
        ]),
    ])


def apply_cell():
    return person_cell([
        label("", 18, align=3, w=200, h=28, pos=[-30, 14], name="name"),
        label("", 14, align=3, w=80, h=22, pos=[-90, -16], name="level"),
        label("", 14, align=3, w=120, h=22, pos=[10, -16], name="time"),
        node("BtnArr", [200, 50], [170, 0], None, [
            button("Refuse", [90, 42], [-50, 0], "拒绝", (0.6, 0.25, 0.25, 1)),
            button("Accept", [90, 42], [50, 0], "同意", (0.2, 0.55, 0.3, 1)),
        ]),
    ])


def win_add_friend():
    field = node("InputField", [340, 46], [-80, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
        "type": "InputField", "fields": {
            "textComponent": {"$ref": "bg/mid/Search/InputField/Text", "component": "Text"}}}], [
        label("", 18, (0.1, 0.1, 0.1, 1), align=3, w=330, h=40)])
    search = node("Search", [580, 56], [0, 190], None, [
        field, button("Chazhao", [100, 46], [150, 0], "查找"),
        button("back", [80, 46], [250, 0], "返回", (0.4, 0.4, 0.45, 1)),
    ])
    return small_window("WinAddFriend", [640, 520], "添加好友", [
        search,
        list_view("Apply", "ApplyList", search_cell(), [580, 330], [0, -40], active=False),
        list_view("Recommend", "RecommendList", recommend_cell(), [580, 330], [0, -40]),
        label("", 18, (0.8, 0.8, 0.85, 1), w=500, h=40, pos=[0, -40], name="Tip"),
    ])


def win_apply_list():
    tip = label("暂无好友申请", 18, (0.8, 0.8, 0.85, 1), w=400, h=40, name="CountTip")
    return small_window("WinApplyList", [640, 520], "好友申请", [
        list_view("Apply", "ApplyList", apply_cell(), [580, 360], [0, 20], extra=[tip]),
        node("btnArr", [580, 56], [0, -195], None, [
            button("RefuseAll", [160, 46], [-100, 0], "全部拒绝", (0.6, 0.25, 0.25, 1)),
            button("AcceptAll", [160, 46], [100, 0], "全部同意", (0.2, 0.55, 0.3, 1)),
        ]),
    ])


def selected_cell():
    return node("FriendItem", [560, 76], None, [image(CELL)], [
        head_icon(60),
        label("", 18, align=3, w=220, h=28, pos=[-10, 0], name="Name"),
        intimacy(),
        button("Send", [100, 44], [215, 0], "邀请", (0.2, 0.55, 0.3, 1)),
        node("Over", [100, 44], [215, 0], [image([0.3, 0.3, 0.35, 1])], [label("已邀请", 16, w=100, h=44)],
             active=False),
    ], active=False)


def win_invite_friend():
    field = node("InputField", [400, 46], [-60, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
        "type": "InputField", "fields": {
            "textComponent": {"$ref": "bg/mid/Search/InputField/Text", "component": "Text"}}}], [
        label("", 18, (0.1, 0.1, 0.1, 1), align=3, w=390, h=40)])
    content = vlist("Content", [570, 0], [selected_cell()], 4)
    content["rectTransform"]["anchoredPosition"] = [0, 165]
    apply = node("Apply", [580, 330], [0, -40], [image([0, 0, 0, 0.2])], [
        node("ApplyList", [580, 330], None, None, [node("Viewport", [580, 330], None, None, [
            content, label("", 18, (0.8, 0.8, 0.85, 1), w=500, h=40, name="Tip")])])])
    window = small_window("WinInviteFriend", [640, 560], "邀请好友", [
        node("Search", [580, 56], [0, 190], None, [field, button("back", [80, 46], [220, 0], "返回", (0.4, 0.4, 0.45, 1))]),
        apply,
    ])
    window["children"][0]["children"].append(node("bottom", [600, 56], [0, -300], None, [
        button("Cancel", [140, 44], [-90, 0], "取消", (0.4, 0.4, 0.45, 1)),
        button("Confrim", [140, 44], [90, 0], "确定"),
    ]))
    return window


# --- The ride windows (mounts_ui) ---

def ride_notice():
    bg = node("Bg", [440, 220], None, [image(PANEL, raycast=True)], [
        label("同乘", 22, GOLD, w=400, h=36, pos=[0, 80], name="Title"),
        label("", 20, w=400, h=60, pos=[0, 20], name="ContentText"),
        button("BT_Agree", [150, 48], [-90, -65], "同意", (0.2, 0.55, 0.3, 1)),
        button("BT_Refuse", [150, 48], [90, -65], "拒绝", (0.6, 0.25, 0.25, 1)),
    ])
    return node("RideNotice", [440, 220], [0, 160], None, [bg])


def ride_notice_reply():
    bg = node("Bg", [440, 180], None, [image(PANEL, raycast=True)], [
        label("", 20, w=400, h=60, pos=[0, 25], name="ContentText"),
        button("BT_Close", [150, 48], [0, -50], "知道了"),
    ])
    return node("RideNoticeReply", [440, 180], [0, 160], None, [bg])


def star_frame():
    # The star frame: a gold frame with a star on each corner and one on top,
    # open in the middle for the head it frames.
    ring = minus(rect(1, 1, 63, 63, 6), rect(7, 7, 57, 57, 3))
    places = ((7, 7), (57, 7), (7, 57), (57, 57), (32, 4))
    draw("prop_icon", "8001", 64, 64, [
        (ring, vertical((250, 215, 100, 255), (190, 130, 40, 255), 64)),
        (minus(rect(3, 3, 61, 61, 5), rect(5, 5, 59, 59, 4)), (255, 240, 170, 255)),
        *[(star(x, y, 7, 3), (255, 250, 200, 255)) for x, y in places],
        *[(star(x, y, 3, 1.3), (120, 150, 255, 255)) for x, y in places]])


def head_pictures():

    def portrait(x, y):
        dx, dy = x - 32, y - 28
        if dx * dx + dy * dy < 14 * 14:
            return (245, 205, 170, 255)
        if y > 44 and abs(dx) < 24:
            return (70, 110, 190, 255)
        return (150, 190, 230, 255)
    star_frame()
    write_png(os.path.join(ROOT, "prop_icon", "8005.png"), 64, 64, portrait)


TEXTS = [
    ("-300163", ("在线", "在線", "Online")),
    ("-300164", ("离线", "離線", "Offline")),
    ("-300172", ("不能发送空消息", "不能發送空消息", "The message is empty")),
    ("-300173", ("消息不能超过{0}个字", "消息不能超過{0}個字", "At most {0} characters")),
    ("-300174", ("对方在黑名单中", "對方在黑名單中", "This player is on your black list")),
    ("-300175", ("与{0}聊天中", "與{0}聊天中", "Chatting with {0}")),
    ("-300176", ("暂无邮件", "暫無郵件", "No mail")),
    ("-300177", ("暂无好友", "暫無好友", "No friends yet")),
    ("-300159", ("{0}万", "{0}萬", "{0}0k")),
    ("-1004311", ("好友与邮件的说明", "好友與郵件的說明", "About friends and mail")),
    ("-100126", ("点赞", "點讚", "Likes")),
    ("-1005459", ("暂无称号", "暫無稱號", "No title")),
    ("-400686", ("不能和自己聊天", "不能和自己聊天", "You cannot chat with yourself")),
    ("-300396", ("暂未开放", "暫未開放", "Not open yet")),
    ("-300251", ("对方正在骑乘", "對方正在騎乘", "That player is riding")),
    ("-300252", ("你没有在骑乘", "你沒有在騎乘", "You are not riding")),
    ("-300253", ("坐骑只有一个座位", "坐騎只有一個座位", "Your mount has one seat")),
    ("-300254", ("坐骑已满", "坐騎已滿", "The mount is full")),
    ("-300258", ("你正在骑乘", "你正在騎乘", "You are riding")),
    ("-300259", ("对方没有在骑乘", "對方沒有在騎乘", "That player is not riding")),
    ("-300260", ("对方坐骑只有一个座位", "對方坐騎只有一個座位", "Their mount has one seat")),
    ("-300248", ("护送中无法组队", "護送中無法組隊", "No teams while escorting")),
    ("-300267", ("不能和队友切磋", "不能和隊友切磋", "You cannot spar with a team mate")),
    ("-300268", ("不能和队友PK", "不能和隊友PK", "You cannot fight a team mate")),
    ("-300271", ("{0}处于新手保护中", "{0}處於新手保護中", "{0} is protected")),
    ("-1005016", ("{0}秒后才能抢夺", "{0}秒後才能搶奪", "Seize again in {0}s")),
    ("-300272", ("安全区内不能劫镖", "安全區內不能劫鏢", "Not in a safe zone")),
    ("-300273", ("不能劫同阵营的镖", "不能劫同陣營的鏢", "Not your own camp")),
    ("-300274", ("该镖车已被劫够次数", "該鏢車已被劫夠次數", "Robbed enough already")),
    ("-300277", ("{0}的镖车保护中，{1}秒", "{0}的鏢車保護中，{1}秒", "{0} is protected for {1}s")),
    ("-300151", ("没有找到该好友", "沒有找到該好友", "No friend by that name")),
    ("-300153", ("暂无可邀请的在线好友", "暫無可邀請的在線好友", "No online friend to invite")),
    ("-300661", ("队伍还没有成员，确定邀请吗？", "隊伍還沒有成員，確定邀請嗎？", "Your team is empty. Invite anyway?")),
    ("-300152", ("请输入玩家名字", "請輸入玩家名字", "Enter a name")),
    ("-300158", ("天前", "天前", " days ago")),
    ("-300165", ("{0}级", "{0}級", "Lv {0}")),
    ("-300166", ("好友申请已发送", "好友申請已發送", "Application sent")),
    ("-300167", ("暂无推荐", "暫無推薦", "No one to recommend")),
    ("-300168", ("查找失败", "查找失敗", "Search failed")),
    ("-300169", ("没有找到该玩家", "沒有找到該玩家", "No such player")),
    ("-300170", ("暂无好友申请", "暫無好友申請", "No applications")),
    ("-400596", ("{0}邀请你同乘坐骑", "{0}邀請你同乘坐騎", "{0} invites you to ride along")),
    ("-400592", ("{0}申请与你同乘坐骑", "{0}申請與你同乘坐騎", "{0} asks to ride along")),
    ("-400598", ("{0}接受了你的同乘邀请", "{0}接受了你的同乘邀請", "{0} accepted your ride")),
    ("-400597", ("{0}拒绝了你的同乘邀请", "{0}拒絕了你的同乘邀請", "{0} refused your ride")),
    ("-400594", ("{0}同意了你的同乘申请", "{0}同意了你的同乘申請", "{0} lets you ride along")),
    ("-400593", ("{0}拒绝了你的同乘申请", "{0}拒絕了你的同乘申請", "{0} refused your request")),
]


if __name__ == "__main__":
    write("social_ui", "WinSocial", win_social())
    write("userinfo_ui", "UserSocialInfor", user_social_infor())
    write("social_ui", "WinAddFriend", win_add_friend())
    write("social_ui", "WinApplyList", win_apply_list())
    write("social_ui", "WinInviteFriend", win_invite_friend())
    write("mounts_ui", "RideNotice", ride_notice())
    write("mounts_ui", "RideNoticeReply", ride_notice_reply())
    head_pictures()
    add_texts(TEXTS)
