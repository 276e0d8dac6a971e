#!/usr/bin/env python3
"""Writes the sample templates of the chat windows
(content/bundles/chat_ui/templates/):

- "chat_page": the chat page. Its panel "bg" holds the eight channel tabs
  under "left/bg" (each with "yes", "lock" and "RedPoint"), the message area
  "center/bg" with the two scroll views "scroll0" (player rows) and
  "scroll1" (system rows), each with "list" and the hidden row template
  "list/item" (a player row's "myself" and "other" sides hold "img_bg",
  "name", the head "head_icon" with "image", "border" and "border/level",
  the channel label "icon", "time" and the bubble "info_bg/info"), the new-message tip "center/bg/Msgtip" with "bg/Text", the
  emoji area "center/bg1", the bottom bars "down/bg0" (input, emoji button,
  send button with "Text", loudspeaker toggle "dlb_bg", "qp_btn"),
  "down/bg1" ("join_btn") and "down/bg2" (the goal and difficulty filters),
  and the close arrow "right/jiantou".
- "chat_main": the HUD's chat strip. Its body "bg" holds the line list
  "scroll/list" with the hidden line template "item" ("icon" with the
  channel backgrounds "bg0", "bg2".."bg8" and "text", and the rich text
  "text"), the shortcut buttons under "btn_bg", and the send bar "down"
  (the channel menu "list" with four channel buttons, "comprehensive_btn",
  "chat_input", "expression_btn", "send_btn"); the filter panel "bg1" holds
  the seven toggles "bg/list/item0".."item6", the action panel "bg2" holds
  "Mask/ActionGroup" and the cell template "Action" with its "Icon"; the
  icons of the sample role actions go to
  content/bundles/localization_chinesesimplified/.
- "chat_notice" and "chat_dlb_tip": the two banners, each a root "bg" with
  the banner "bg" (which starts shrunk and hidden) holding the rich text
  "text";
- "use_horn": the loudspeaker chooser ("bgBtn", "bg/bigHornBtn" and
  "bg/smallHornBtn" with their "yes" marks, "bg/sendBtn").

and in content/bundles/social_ui/templates/:

- "EmojiList": the emoji picker, with the tabs "Menue/SmallEmoji" and
  "Menue/BigEmoji" (each "Normal" and "Focus"), the pages "SmallEmojiPanel"
  (its "ViewPort/Content" holds the cell template "EmojiItem") and
  "BigEmojiPanel" (its "ViewPort/Content" a grid);
- "MyChatItem" and "FriendChatItem": the two private-chat bubbles ("Tip"
  with "time" and "name", "grid" with "Image", "icon" and "Level", the
  bubble "Image" with its "Text", and the holder "bigEmoji");

and the 40 big emoji "1".."40" of content/bundles/chatemoji_chinese/ and
content/bundles/chatemoji_english/, each a small picture whose first child
carries a particle effect.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, image, node, text, write

TABS = ["comprehensiveBtn", "wordBtn", "ordinaryBtn", "LabourUnionBtn", "RanksBtn", "groupBtn", "campBtn",
        "systemBtn"]
LABELS = ["综合", "世界", "附近", "家族", "队伍", "组队", "阵营", "系统"]


def rich(t="", size=20):
    c = text(t, size)
    c["type"] = "TextPic"
    c["fields"]["raycastTarget"] = True
    c["fields"]["alignment"] = 0
    return c


def button(name, size, pos, label=None, children=()):
    kids = list(children)
    if label is not None:
        kids.append(node("Text", size, None, [text(label, 18)]))
    return node(name, size, pos, [image([0.25, 0.4, 0.7, 1], raycast=True), BUTTON], kids or None)


def tab(i, name):
    return button(name, [110, 56], [0, 210 - 60 * i], LABELS[i], [
        node("yes", [110, 56], None, [image([0.85, 0.45, 0.12, 1])], active=False),
        node("lock", [24, 24], [40, 0], [image([0.5, 0.5, 0.5, 1])], active=False),
        node("RedPoint", [14, 14], [48, 22], [image([0.95, 0.2, 0.2, 1])], active=False),
    ])


def channel_label(anchor=None):
    kids = [node("bg%d" % n, [56, 20], None, [image([0.3, 0.3 + 0.05 * n, 0.6, 1])], active=False)
            for n in (0, 2, 3, 4, 5, 6, 7, 8)]
    kids.append(node("text", [56, 20], None, [text("", 14)]))
    label = node("icon", [56, 20], None, None, kids)
    if anchor:
        label["rectTransform"].update(anchor)
    return label


def top(n, x, y, pivot):
    """Places `n` from the top edge of its row side: the row grows
    downwards with its text, the parts above stay where they are."""
    n["rectTransform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": pivot, "anchoredPosition": [x, y]})
    return n


def head_icon(d):
    """The sender's head: the portrait "image" under the frame "border",
    whose "level" carries the level."""
    return top(node("head_icon", [64, 64], None, [image([1, 1, 1, 0], raycast=True)], [
        node("image", [56, 56], None, [image([1, 1, 1, 1])]),
        node("border", [64, 64], None, [image([1, 1, 1, 1])], [
            node("level", [40, 16], [0, -26], [text("", 12)])]),
    ]), 234 * d, -75.6, [0.5, 0.5])


def side(name, d):
    # The own rows stand on the right (head outermost, the bubble growing
    # towards the middle), the others' rows mirror them on the left.
    inner = [1 if d > 0 else 0]
    name_text = text("", 16)
    name_text["fields"]["alignment"] = 5 if d > 0 else 3
    info = rich()
    info["fields"]["color"] = [0.1, 0.1, 0.12, 1]
    info["fields"]["alignment"] = 3
    # A faint dark rim keeps the coloured links legible on a pale bubble.
    rim = {"type": "Outline", "fields": {"effectColor": [0, 0, 0, 0.6], "effectDistance": [1, -1]}}
    bubble = top(node("info_bg", [304, 60], None, [image([1, 1, 1, 1])], [
        node("info", None, None, [info, rim])]), 196 * d, -64, inner + [1])
    # The bubble is 55 wider than its words: 25 each side keeps them clear of
    # a framed bubble's edge (the wood bubble's rim) and the line unwrapped.
    bubble["children"][0]["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-50, -12]}
    side_node = node(name, [560, 120], None, None, [
        top(node("img_bg", [140, 140], None, None, active=False), 196 * d, -75, inner + [1]),
        top(node("name", [200, 20], None, [name_text]), 136 * d, -53, inner + [0.5]),
        head_icon(d),
        channel_label({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": inner + [1],
                       "anchoredPosition": [196 * d, -43.6]}),
        node("time", [200, 20], [0, -17], [text("", 14)]),
        bubble,
    ])
    side_node["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    top(side_node["children"][4], 0, -17, [0.5, 0.5])
    return side_node


def player_row():
    return node("item", [560, 120], None, None, [
        side("myself", 1), side("other", -1),
        node("sys", [560, 60], None, None, [
            node("time", [200, 20], [0, -17], [text("", 14)]),
            node("info_bg", [520, 40], [0, -32], [image([0.2, 0.2, 0.25, 0.6])], [
                node("info", [500, 30], None, [rich()])]),
        ]),
    ], active=False)


def system_row():
    return node("item", [560, 40], None, None, [
        node("icon", [60, 24], [-250, 0], None, [node("text", [60, 24], None, [text("", 14)])]),
        node("info", [480, 30], [30, 0], [rich()]),
        node("time", [120, 20], [200, 0], [text("", 14)]),
        node("btn", [200, 40], [0, -30], None, [
            button("btn_cancel", [90, 36], [-50, 0], "取消"), button("btn_ok", [90, 36], [50, 0], "确定")],
             active=False),
    ], active=False)


def scroll(name, row):
    lst = node("list", [560, 0], None, [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False}}, {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], [row])
    path = "bg/center/bg/" + name
    bar = {"$ref": path + "/bar", "component": "Scrollbar"}
    return node(name, [560, 460], None, [image([0, 0, 0, 0.05], raycast=True), {"type": "ScrollRect", "fields": {
        "content": {"$ref": path + "/list", "component": "RectTransform"},
        "horizontal": False, "vertical": True, "verticalScrollbar": bar}},
        {"type": "ScrollRectControl", "fields": {"bar": bar}}],
        [lst, node("bar", [8, 460], [276, 0], [image([0.5, 0.5, 0.55, 0.4]), {"type": "Scrollbar"}])])


def filter_part(name, x):
    return node(name, [200, 40], [x, 0], None, [
        node("info", [150, 40], None, [text("", 16)]),
        button("arrow", [40, 40], [90, 0], "▼"),
        node("scroll", [200, 200], [0, 120], [image([0.1, 0.1, 0.15, 0.9])], [
            node("viewport", [200, 200], None, None, [
                node("list", [200, 200], None, [{"type": "VerticalLayoutGroup"}], [
                    node("item", [200, 36], None, [image([0.2, 0.3, 0.5, 1], raycast=True), {"type": "Toggle"}],
                         [node("Text", [200, 36], None, [text("", 16)])], active=False)])])], active=False),
    ])


def chat_page():
    down = node("down", [680, 70], [60, -290], None, [
        node("bg0", [680, 70], None, [image([0.15, 0.15, 0.2, 0.9])], [
            node("chat_input", [380, 50], [-80, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
                "type": "InputField", "fields": {
                    "textComponent": {"$ref": "bg/down/bg0/chat_input/Text", "component": "Text"}}}], [
                node("Text", [370, 44], None, [text("", 18, (0.1, 0.1, 0.1, 1))])]),
            button("expression_btn", [50, 50], [140, 0], "☺"),
            button("send_btn", [100, 50], [230, 0], "发送"),
            node("dlb_bg", [120, 36], [-200, 50], [image([0.3, 0.3, 0.3, 1], raycast=True), {"type": "Toggle"}],
                 [node("Label", [120, 36], None, [text("喇叭", 16)])], active=False),
            button("qp_btn", [50, 50], [-300, 0], "泡"),
        ]),
        node("bg1", [680, 70], None, [image([0.15, 0.15, 0.2, 0.9])], [button("join_btn", [160, 50], [0, 0], "加入家族")],
             active=False),
        node("bg2", [680, 70], None, [image([0.15, 0.15, 0.2, 0.9])], [filter_part("target", -150),
                                                                      filter_part("require", 150)], active=False),
    ])
    center = node("center", [680, 520], [60, 0], None, [
        node("bg", [680, 500], None, [image([0.1, 0.1, 0.14, 0.9])], [
            scroll("scroll0", player_row()), scroll("scroll1", system_row()),
            button("Msgtip", [200, 36], [0, -220], None, [node("bg", [200, 36], None, None, [
                node("Text", [200, 36], None, [text("", 16)])])]),
        ]),
        node("bg1", [405, 225], [0, 230.75], [image([0.2, 0.2, 0.25, 0.95])], active=False),
    ])
    panel = node("bg", [820, 640], [-150, 0], [image([0.05, 0.05, 0.08, 0.95], raycast=True)], [
        node("left", [120, 600], [-350, 0], None, [node("bg", [120, 600], None, None,
                                                        [tab(i, n) for i, n in enumerate(TABS)])]),
        center, down,
        node("right", [40, 600], [390, 0], None, [button("jiantou", [40, 80], [0, 0], "◀")]),
    ])
    return node("chat_page", None, None, [image([0, 0, 0, 0.01], raycast=True)], [panel])


def chat_main():
    line = node("item", [360, 26], None, None, [
        node("icon", [50, 22], [-150, 0], None, [node("bg%d" % n, [50, 22], None, [image([0.3, 0.3 + 0.05 * n, 0.6, 1])],
                                                      active=False) for n in (0, 2, 3, 4, 5, 6, 7, 8)] +
             [node("text", [50, 22], None, [text("", 12)])]),
        node("text", [300, 22], [30, 0], [rich("", 14)]),
    ], active=False)
    lst = node("list", [360, 0], None, [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 2, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False}}, {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], [line])
    menu = node("list", [80, 170], [-150, 110], [image([0.1, 0.1, 0.15, 0.9])], [
        button(n, [76, 36], [0, 60 - 40 * i], l) for i, (n, l) in
        enumerate([("guild_btn", "家族"), ("ordinary_btn", "附近"), ("team_btn", "队伍"), ("world_btn", "世界")])],
                active=False)
    down = node("down", [380, 44], [0, -100], None, [
        menu, button("comprehensive_btn", [76, 36], [-150, 0], "综合"),
        node("chat_input", [190, 36], [-10, 0], [image([0.95, 0.95, 0.95, 1], raycast=True), {
            "type": "InputField", "fields": {
                "textComponent": {"$ref": "bg/down/chat_input/Text", "component": "Text"}}}], [
            node("Text", [186, 32], None, [text("", 14, (0.1, 0.1, 0.1, 1))])]),
        button("expression_btn", [36, 36], [110, 0], "☺"),
        button("send_btn", [56, 36], [160, 0], "发送"),
    ])
    body = node("bg", [380, 240], None, [image([0, 0, 0, 0.4], raycast=True)], [
        # The strip's lines stay inside its window: the buttons around it
        # take their own taps however many lines came. The window is five
        # lines high (a line and its gap take 26), so that the top line shows
        # whole under the buttons instead of cut through.
        node("scroll", [380, 128], [0, -1], [{"type": "ScrollRect", "fields": {
            "content": {"$ref": "bg/scroll/list", "component": "RectTransform"}, "horizontal": False,
            "vertical": True}}, {"type": "RectMask2D"}], [lst]),
        node("btn_bg", [380, 36], [0, 104], None, [
            button(n, [60, 32], [-150 + 75 * i, 0], l) for i, (n, l) in
            enumerate([("dz_btn", "动作"), ("pz_btn", "拍照"), ("hy_btn", "好友"), ("email_btn", "邮件"), ("pd_btn", "频道")])]),
        down,
    ])
    filters = node("bg1", [380, 240], None, [image([0, 0, 0, 0.6], raycast=True)], [
        node("bg", [300, 200], None, None, [node("list", [300, 200], None, None, [
            node("item%d" % i, [140, 36], [-75 + 150 * (i % 2), 70 - 45 * (i // 2)],
                 [image([0.2, 0.3, 0.5, 1], raycast=True), {"type": "Toggle", "fields": {"isOn": True}}],
                 [node("Label", [140, 36], None, [text("ch%d" % (i + 2), 14)])]) for i in range(7)])])], active=False)
    actions = node("bg2", [380, 120], [0, 180], [image([0.1, 0.1, 0.15, 0.9])], [
        node("Mask", [380, 100], None, None, [node("ActionGroup", [380, 100], None, [{"type": "HorizontalLayoutGroup"}])]),
        node("Action", [60, 60], None, [image([0.3, 0.3, 0.4, 1], raycast=True), BUTTON],
             [node("Icon", [52, 52], None, [image([1, 1, 1, 1])])], active=False),
    ], active=False)
    return node("chat_main", [380, 240], None, None, [body, filters, actions])


# The role actions of the sample action table (emotes the map server plays
# by name) and the colours of their icons (in the language's art bundle,
# named after the action).
ACTIONS = [("dance", (240, 190, 70)), ("win", (110, 190, 230))]


def action_icon(color):
    """A round face of `color` with two eyes and a smile, 48 × 48."""
    def pixel(x, y):
        dx, dy = x - 23.5, y - 23.5
        if dx * dx + dy * dy > 22 * 22:
            return (0, 0, 0, 0)
        eye = any((x - ex) ** 2 + (y - 17) ** 2 <= 9 for ex in (16, 31))
        smile = 11 * 11 <= dx * dx + (y - 22) ** 2 <= 14 * 14 and y > 28
        return (40, 30, 30, 255) if eye or smile else color + (255,)
    return pixel


def banner(name, color):
    t = rich("", 18)
    t["fields"]["alignment"] = 3
    return node(name, [600, 40], None, None, [node("bg", [600, 40], None, None, [
        node("bg", [600, 40], None, [image(color)], [node("text", [560, 36], [0, 0], [t])], active=False)])])


def use_horn():
    """The loudspeaker chooser: a backdrop and a panel of two loudspeaker
    buttons (each with its "yes" mark) and a send button."""
    def horn(name, x, label):
        return button(name, [150, 60], [x, 20], label, [
            node("yes", [150, 60], None, [image([0.85, 0.45, 0.12, 1])], active=False)])
    backdrop = node("bgBtn", None, None, [image([0, 0, 0, 0.4], raycast=True)])
    backdrop["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return node("use_horn", [1280, 720], None, None, [
        backdrop,
        node("bg", [420, 220], [0, -180], [image([0.12, 0.12, 0.18, 0.95], raycast=True)], [
            node("title", [400, 40], [0, 80], [text("选择喇叭", 22)]),
            horn("bigHornBtn", -90, "大喇叭"), horn("smallHornBtn", 90, "小喇叭"),
            button("sendBtn", [140, 50], [0, -70], "发送"),
        ]),
    ])


def emoji_list():
    def tab(name, x):
        return button(name, [80, 36], [x, 0], None, [
            node("Normal", [80, 36], None, [image([0.3, 0.3, 0.4, 1])]),
            node("Focus", [80, 36], None, [image([1, 0.8, 0.3, 1])], active=False)])
    cell = node("EmojiItem", [60, 60], None, [image([0.9, 0.9, 0.9, 1], raycast=True)],
                [node("Icon", [56, 56], None, [{"type": "RawImage", "fields": {"raycastTarget": False}}])], active=False)
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [60, 60], "spacing": [8, 8]}}
    return node("EmojiList", [405, 225], None, [image([0.15, 0.15, 0.2, 0.95], raycast=True)], [
        node("Menue", [405, 40], [0, 92], None, [tab("SmallEmoji", -60), tab("BigEmoji", 60)]),
        node("SmallEmojiPanel", [405, 180], [0, -20], None, [node("ViewPort", [405, 180], None, None, [
            node("Content", [405, 180], None, [grid], [cell])])], active=False),
        node("BigEmojiPanel", [405, 180], [0, -20], None, [node("ViewPort", [405, 180], None, None, [
            node("Content", [405, 180], None, [grid])])]),
    ])


def bubble(name, x):
    return node(name, [560, 120], None, None, [
        node("Tip", [300, 24], [0, 48], None, [node("time", [120, 24], [-80, 0], [text("", 14)]),
                                               node("name", [160, 24], [60, 0], [text("", 16)])]),
        node("grid", [64, 64], [x, 0], None, [node("Image", [64, 64], None, [image([0.5, 0.5, 0.6, 1])]),
                                              node("icon", [56, 56], None, [image([0.7, 0.7, 0.8, 1])]),
                                              node("Level", [40, 20], [0, -36], [text("", 12)])]),
        node("Image", [240, 50], [0, -10], [image([0.9, 0.9, 0.95, 1])], [
            node("Text", [220, 40], None, [text("", 18, (0.1, 0.1, 0.1, 1)), {"type": "LayoutElement"}])]),
        node("bigEmoji", [140, 140], [0, -10], None, active=False),
    ])


def big_emoji(n):
    return node(str(n), [100, 100], None, [image([0.95, 0.8 - 0.01 * n, 0.3 + 0.01 * n, 1], raycast=True)], [
        node("fx", [100, 100], None, [{"type": "ParticleSystem", "fields": {"startSize": 1, "loop": True}}])])


TEXTS = [
    ("-200155", ("发送", "發送", "Send")),
    ("-300481", ("发言冷却中，{0}秒后再试", "發言冷卻中，{0}秒後再試", "Wait {0}s before speaking again")),
    ("-300172", ("不能发送空消息", "不能發送空消息", "The message is empty")),
    ("-300173", ("消息不能超过{0}个字", "消息不能超過{0}個字", "At most {0} characters")),
    ("-1005046", ("该频道暂未开放发言", "該頻道暫未開放發言", "This channel is closed")),
    ("-1005047", ("{0}级才能在世界频道发言", "{0}級才能在世界頻道發言", "Level {0} to speak in world chat")),
    ("-1005048", ("发言需要{0}个{1}，拥有{2}个，需购买{3}个", "發言需要{0}個{1}，擁有{2}個，需購買{3}個",
                  "Needs {0} {1}; you have {2}, buy {3}")),
    ("-400490", ("发言将消耗{0}个{1}", "發言將消耗{0}個{1}", "Speaking uses {0} {1}")),
    ("-1005045", ("[{0}{1}]", "[{0}{1}]", "[{0} {1}]")),
    ("-1005050", ("{0}条新消息", "{0}條新消息", "{0} new messages")),
    ("-300484", ("你还没有队伍", "你還沒有隊伍", "You have no team")),
    ("-300485", ("你还没有阵营", "你還沒有陣營", "You have no camp")),
    ("-400489", ("神秘人", "神秘人", "Someone")),
    ("-100138", ("申请入队", "申請入隊", "Apply")),
    ("-1005051", ("帮助", "幫助", "Help")),
    ("-1005052", ("你还没有家族", "你還沒有家族", "You have no family")),
]

if __name__ == "__main__":
    from plug_nodes import add_texts
    write("chat_ui", "chat_page", chat_page())
    write("chat_ui", "chat_main", chat_main())
    import os
    from plug_nodes import ROOT, write_png
    for action, color in ACTIONS:
        write_png(os.path.join(ROOT, "localization_chinesesimplified", action + ".png"), 48, 48, action_icon(color))
    write("chat_ui", "chat_notice", banner("chat_notice", [0.1, 0.1, 0.2, 0.8]))
    write("chat_ui", "chat_dlb_tip", banner("chat_dlb_tip", [0.3, 0.15, 0.05, 0.8]))
    write("chat_ui", "use_horn", use_horn())
    write("social_ui", "EmojiList", emoji_list())
    write("social_ui", "MyChatItem", bubble("MyChatItem", 230))
    write("social_ui", "FriendChatItem", bubble("FriendChatItem", -230))
    for language in ("chinese", "english"):
        for n in range(1, 41):
            write("chatemoji_" + language, str(n), big_emoji(n))
    add_texts(TEXTS)
