#!/usr/bin/env python3
"""Writes the sample templates of the player panels and their texts:

- "UserInfo" (content/bundles/userinfo_ui/templates/): the player
  information window: the close button and title, the left column (redeem
  code, settings, unstuck, online service and the three page tabs), the
  base information page with its head, counts, level bar, camp, prestige,
  honour line and the pet-cell template "PetList/PetItem", the empty title
  and social pages, the settings panel (music, sound effects, four quality
  buttons, the language list, server and id lines) and the online-service
  panel (three feedback kinds, the text field and the send button), both
  hidden.
- "PropertyDetial" (content/bundles/shop_ui/templates/): the property-total
  window with its row template "PropertyItem".
- "Power" (content/bundles/welfare_ui/templates/): the welfare window's
  power-reward page with its cell template "AwardItem".
- "GetWay" (content/bundles/getway_ui/templates/) and "StrongerInfo"
  (content/bundles/mysteryshop_ui/templates/): the ways-to-get windows with
  the source-row template "MethodItem" (three stars named 1 to 3).
- "other_info" and "PlayerInfo" (content/bundles/chat_ui/templates/): the
  chat card of another player with its six buttons and the friend card.
- "Stronger" (content/bundles/mysteryshop_ui/templates/): the
  become-stronger window (page menu, pet list, pet and player aspect rows
  with their overviews, the model camera), its tier sprites
  "prop_icon/bianqiang{0..3}.png" and the rows of "power_up" (18 aspects and
  one ways-to-get page) and "power_up_constant".
- rows of the sample tables: honour levels 1 to 48 ("Trainer_level"), four
  prestige ranks, the last without maximum ("Camp"), three power rewards
  ("activity_reward", kind 5, with their conditions in "game_limit"), three item sources ("acquire_method") for the
  sandbox's balls ("game_prop"), and flat and percentage bonuses on the
  fashions and mounts ("Clothes_Main", "Mounts_Main").
- the panels' texts in the language tables (content/localization/), in every
  language the sample carries.

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from plug_nodes import BUTTON, add_texts, image, milestone_row, node, text, write, write_png

LOCAL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "localization")

PANEL = [0.12, 0.14, 0.2, 0.96]
BLUE = [0.25, 0.45, 0.8, 1]
GREEN = [0.3, 0.65, 0.4, 1]
GOLD = (1, 0.85, 0.3, 1)


def stretched(n, right=1):
    """`n` filling its parent (up to `right` of its width)."""
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [right, 1], "sizeDelta": [0, 0]}
    return n


def full(n):
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return n


def button(name, caption, size, pos, color=BLUE):
    return node(name, size, pos, [image(color, raycast=True), BUTTON],
                [node("Text", [size[0] - 6, size[1] - 4], None, [text(caption, 16)])])


def check_button(name, caption, size, pos):
    """A switch: its state shows as "Background/Checkmark"."""
    return node(name, size, pos, [image([0.2, 0.22, 0.3, 1], raycast=True), BUTTON], [
        node("Background", [24, 24], [-size[0] / 2 + 18, 0], [image([0.9, 0.9, 0.9, 1])], [
            node("Checkmark", [18, 18], None, [image([0.2, 0.7, 0.3, 1])], active=False),
        ]),
        node("Label", [size[0] - 40, size[1]], [14, 0], [text(caption, 16, align=3)]),
    ])


def tab(name, caption, y, page=None, on=False):
    """A tab of a toggle group; `page` (a path from the window's root) is
    shown while the tab is on."""
    fields = {"isOn": on, "group": {"$ref": "UserInfoRoot/Image/Left/ToggleGroup", "component": "ToggleGroup"}}
    if page:
        fields["pages"] = [{"$ref": page}]
    return node(name, [120, 40], [0, y], [image([0.2, 0.3, 0.5, 1], raycast=True),
                                          {"type": "Toggle", "fields": fields}], [
        node("Label", [110, 36], None, [text(caption, 18)]),
    ])


def label(name, size, pos, t="", fsize=16, color=(1, 1, 1, 1), align=4, kids=None, comps=None):
    return node(name, size, pos, [text(t, fsize, color, align)] + (comps or []), kids)


def base_page():
    head = node("Head", [300, 100], [-200, 0], None, [
        node("head_icon", [80, 80], [-100, 0], [image([0.3, 0.3, 0.4, 1])], [
            node("image", [72, 72], None, [image([1, 1, 1, 1])]),  # the head untinted
            node("border", [80, 80], None, [image([1, 1, 1, 0.15])], [
                label("level", [30, 20], [28, -30], "", 14),
            ]),
        ]),
        label("Name", [160, 30], [40, 20], "", 22, GOLD, 3, kids=[
            button("ChangeChenghao", "改名", [56, 26], [110, 0]),
        ]),
        button("zhuangban", "装扮", [70, 28], [20, -24]),
    ])
    first = node("First", [760, 200], [0, 60], None, [
        head,
        node("Self", [200, 60], [60, 40], None, [
            label("VIP", [80, 24], [-50, 0], "", 16, GOLD, kids=[label("Text", [80, 24], None, "", 16, GOLD)]),
            label("Dianzan", [80, 24], [50, 0], "", 14),
        ]),
        node("Other", [200, 60], [60, 40], None, [
            label("Dianzan", [80, 24], [-50, 0], "", 14),
            node("Center", [120, 40], [50, 0], None, [
                node("VIP", [80, 24], None, None, [label("Text", [80, 24], None, "", 16, GOLD)]),
                label("Dianzan", [80, 24], [0, -20], "", 14),
            ]),
        ], active=False),
        node("Experience", [420, 120], [160, -50], None, [
            # The bar's fill follows the slider's value: empty at no
            # experience.
            node("Slider", [260, 18], [-40, 40], [image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
                "interactable": False, "minValue": 0, "maxValue": 1, "value": 0, "fillRect": {
                    "$ref": "UserInfoRoot/Image/BaseInfoPanel/Top/First/Experience/Slider/Fill Area/Fill",
                    "component": "RectTransform"}}}], [
                stretched(node("Fill Area", [260, 18], None, None, [
                    stretched(node("Fill", [260, 18], None, [image([0.3, 0.7, 0.4, 1])]), right=0)])),
            ]),
            label("Value", [200, 20], [-40, 18], "", 14),
            node("Camp", [420, 40], [0, -10], None, [
                node("camp", [140, 30], [-130, 0], None, [label("Text", [140, 30], None, "", 16, align=3)]),
                node("prestige", [260, 30], [60, 0], None, [
                    label("Text", [110, 30], [-70, 0], "", 16, align=3, comps=[{"type": "QzGradient"}]),
                    label("value", [100, 30], [30, 0], "", 14, align=3),
                    button("lookDetail", "详情", [50, 26], [110, 0]),
                ]),
            ]),
            button("lookWorldLevel", "世界等级", [90, 28], [150, 40]),
            node("honour", [300, 26], [0, -44], None, [label("Text", [300, 26], None, "", 16, align=3)]),
        ]),
    ])
    second = node("Second", [760, 60], [0, -70], None, [
        label("PetCount", [200, 26], [-260, 0], "", 16, align=3),
        label("Fashion", [200, 26], [-40, 0], "", 16, align=3),
        label("Zuoji", [200, 26], [180, 0], "", 16, align=3),
        node("Self", [300, 30], [0, -30], None, [
            button("Tujian", "图鉴", [70, 26], [-100, 0]),
            button("BuyMount", "坐骑", [70, 26], [0, 0]),
            button("BuyFashion", "时装", [70, 26], [100, 0]),
        ]),
    ])
    cell = node("PetItem", [110, 140], None, [image([0.2, 0.22, 0.3, 1], raycast=True)], [
        node("bg", [110, 140], None, None, [
            node("frame", [96, 96], [0, 16], [image([0.6, 0.5, 0.3, 1])], [
                node("pic", [84, 84], None, [image([1, 1, 1, 1])]),
                label("lv", [100, 16], [0, -57], "", 12, (0.85, 0.85, 0.85, 1)),
                label("name", [110, 18], [0, -74], "", 14),
                node("num", [40, 18], [30, 40], None, [label("Text", [40, 18], None, "", 12)]),
                node("choose", [100, 100], None, [image([1, 1, 1, 0.2])], active=False),
            ]),
        ]),
    ], active=False)
    bottom = node("Bottom", [760, 200], [0, -190], None, [
        label("Title", [200, 26], [-270, 96], "出战宠物", 18, GOLD, 3),
        node("PetList", [720, 150], [0, 0], [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 10, "childAlignment": 3, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}], [cell]),
        label("Text", [260, 24], [-230, -86], "", 16, GOLD, 3),
        label("ID", [260, 24], [230, -86], "", 14, align=5),
    ])
    return node("BaseInfoPanel", [780, 560], [70, -20], None, [
        node("Top", [780, 300], [0, 110], None, [first, second]),
        bottom,
    ])


def set_panel():
    quality = [("UltraQuality", "极致", 3), ("HighQuality", "高", 2), ("MiddleQuality", "中", 1),
               ("LowQuality", "低", 0)]
    kids = [check_button("Music", "音乐", [160, 36], [-90, 120]),
            check_button("SoundEffect", "音效", [160, 36], [90, 120])]
    for i, (name, caption, _) in enumerate(quality):
        kids.append(check_button(name, caption, [90, 34], [-150 + i * 100, 60]))
    kids.append(node("Language", [240, 36], [0, 0], [image([0.2, 0.22, 0.3, 1], raycast=True), {
        "type": "Dropdown", "fields": {"captionText": {"$ref": "UserInfoRoot/Image/SetPanel/Bg/Language/Label",
                                                       "component": "Text"}}}], [
        label("Label", [220, 32], None, "", 16),
    ]))
    kids.append(label("Server", [360, 26], [0, -60], "", 16))
    kids.append(label("SingleID", [360, 26], [0, -95], "", 16))
    return node("SetPanel", [440, 320], [0, 0], None, [
        node("Bg", [440, 320], None, [image(PANEL, raycast=True)], kids),
    ], active=False)


def service_panel():
    return node("Service", [480, 340], [0, 0], None, [
        node("Bg", [480, 340], None, [image(PANEL, raycast=True)], [
            check_button("rechargeError", "充值问题", [140, 34], [-150, 130]),
            check_button("accountError", "账号问题", [140, 34], [0, 130]),
            check_button("gameBug", "游戏问题", [140, 34], [150, 130]),
            node("InputField", [440, 180], [0, 10], [image([0.95, 0.95, 0.95, 1], raycast=True), {
                "type": "InputField", "fields": {
                    "textComponent": {"$ref": "UserInfoRoot/Image/Service/Bg/InputField/Text", "component": "Text"}}}], [
                label("Text", [420, 170], None, "", 16, (0.1, 0.1, 0.1, 1), 0),
            ]),
            button("Send", "发送", [120, 40], [0, -130], GREEN),
        ]),
    ], active=False)


def user_info():
    left = node("Left", [150, 560], [-400, -20], None, [
        node("ToggleGroup", [130, 160], [0, 170], [{"type": "ToggleGroup"}], [
            tab("BaseInfo", "信息", 50, "UserInfoRoot/Image/BaseInfoPanel", True),
            tab("Chenghao", "头衔", 0, "UserInfoRoot/Image/ChenghaoPanel"),
            tab("Social", "社交", -50, "UserInfoRoot/Image/SocialPanel"),
        ]),
        button("Duihuanma", "兑换码", [120, 40], [0, -20]),
        button("Set", "设置", [120, 40], [0, -70]),
        button("Antijam", "脱离卡死", [120, 40], [0, -120]),
        button("OnlineService", "客服", [120, 40], [0, -170]),
    ])
    return full(node("UserInfo", None, None, None, [
        full(node("bg", None, None, [image([0, 0, 0, 0.6], raycast=True)])),
        node("UserInfoRoot", [960, 640], None, None, [
            node("Image", [960, 640], None, [image([0.1, 0.12, 0.18, 0.97], raycast=True)], [
                node("Top", [960, 50], [0, 295], None, [
                    label("Text", [300, 40], None, "角色信息", 24, GOLD),
                    button("Close", "X", [44, 40], [450, 0], [0.7, 0.3, 0.3, 1]),
                ]),
                left,
                base_page(),
                node("SocialPanel", [780, 560], [70, -20], None, None, active=False),
                node("ChenghaoPanel", [780, 560], [70, -20], None, None, active=False),
                set_panel(),
                service_panel(),
            ]),
        ]),
    ]))


def property_detail():
    row = label("PropertyItem", [360, 30], None, "", 18, align=3)
    row["active"] = False
    return full(node("PropertyDetial", None, None, [image([0, 0, 0, 0.4], raycast=True)], [
        node("bg", [420, 400], None, [image(PANEL)], [
            label("Title", [380, 40], [0, 170], "", 22, GOLD),
            node("Property", [400, 320], [0, -20], None, [
                node("ViewPort", [400, 320], None, None, [
                    node("Content", [400, 320], None, [{"type": "VerticalLayoutGroup", "fields": {
                        "spacing": 4, "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False}}], [row]),
                ]),
            ]),
        ]),
    ]))


def power():
    cell = milestone_row()
    return node("Power", [600, 500], None, None, [
        node("bg", [600, 500], None, None, [
            node("Image", [600, 60], [0, 210], None, [
                node("PowerAward", [560, 40], None, None, [label("Value", [560, 30], None, "", 20, GOLD)]),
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


def method_item():
    stars = [node(str(i), [20, 20], [-24 + (i - 1) * 24, 0], [image([0.3, 0.3, 0.3, 1])], [
        node("true", [18, 18], None, [image([1, 0.85, 0.2, 1])], active=False)]) for i in (1, 2, 3)]
    return node("MethodItem", [420, 80], None, [image([0.16, 0.19, 0.27, 1])], [
        node("IconBox", [64, 64], [-170, 0], [image([0.3, 0.3, 0.4, 1])], [node("Icon", [56, 56], None, [image()])]),
        label("Name", [220, 28], [-20, 16], "", 18, GOLD, 3),
        label("Desc", [220, 24], [-20, -16], "", 14, align=3),
        node("Lock", [60, 30], [160, 0], [image([0.4, 0.4, 0.4, 1])], active=False),
        node("Go", [80, 50], [160, 0], [image(GREEN, raycast=True), BUTTON], [
            label("Text", [70, 24], [0, 8], "前往", 16),
            node("Stars", [80, 20], [0, -14], None, stars),
        ]),
    ], active=False)


def rows_list(size):
    return node("ViewPort", size, None, None, [
        node("Content", size, None, [{"type": "VerticalLayoutGroup", "fields": {
            "spacing": 6, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}], [method_item()]),
        label("Tip", [300, 30], None, "暂无获取途径", 18, align=4, comps=[]),
    ])


def item_side(scrolls):
    kids = [
        node("IconBox", [96, 96], [0, 150], [image([0.5, 0.5, 0.5, 1])], [
            node("Icon", [84, 84], None, [image()]),
            node("weizhi", [40, 24], [30, -36], [text("?", 16, GOLD)], active=False),
            node("zizhi", [60, 24], [30, -36], [text("", 14), {"type": "Outline"}], active=False),
        ]),
        node("Icon", [96, 96], [0, 150], None, [node("isbaby", [30, 20], [-30, 36], [text("幼", 14)], active=False)]),
        label("Name", [260, 30], [0, 84], "", 20, GOLD),
        label("HaveCount", [260, 26], [0, 54], "", 16),
    ]
    if scrolls:
        for name, active in (("Scroll View (1)", True), ("Scroll View", False)):
            kids.append(node(name, [260, 160], [0, -40], None, [
                node("Viewport", [260, 160], None, None, [
                    node("Content", [260, 160], None, None, [label("Desc", [250, 150], None, "", 14, align=0)]),
                ]),
            ], active=active))
        kids.append(node("AlienPetDesc", [260, 24], [0, -140], [text("异色宠物", 14, GOLD)], active=False))
    else:
        kids.append(label("Desc", [260, 160], [0, -40], "", 14, align=0))
    return kids


def get_way():
    tip = rows_list([440, 420])
    tip["children"][1]["active"] = False
    return full(node("GetWay", None, None, [image([0, 0, 0, 0.3])], [
        node("bg", [800, 520], None, [image(PANEL, raycast=True)], [
            node("exit", [44, 40], [370, 230], [image([0.7, 0.3, 0.3, 1], raycast=True), BUTTON],
                 [label("Text", [40, 36], None, "X", 18)]),
            node("mid", [780, 480], [0, -10], None, [
                node("left", [300, 460], [-230, 0], None, item_side(True)),
                node("right", [460, 460], [150, 0], None, [tip]),
            ]),
        ]),
    ]))


def stronger_info():
    tip = rows_list([440, 420])
    tip["children"][1]["active"] = False
    return node("StrongerInfo", [780, 480], [60, -20], [image(PANEL, raycast=True)], [
        node("left", [300, 460], [-230, 0], None, item_side(False)),
        node("right", [460, 460], [150, 0], None, [tip]),
    ])


def other_info():
    names = [("look_info_btn", "查看信息"), ("add_friend_btn", "加为好友"), ("private_chat_btn", "私聊"),
             ("add_black_list_btn", "拉黑"), ("invite_team_btn", "邀请组队"), ("invite_family_btn", "邀请入族")]
    buttons = [button(n, c, [120, 36], None) for n, c in names]
    return full(node("other_info", None, None, [image([0, 0, 0, 0.01], raycast=True)], [
        node("bg", [300, 420], None, None, [
            node("bg0", [300, 420], None, [image(PANEL, raycast=True)], [
                node("icon", [80, 80], [-80, 150], [image([0.5, 0.5, 0.6, 1])], [
                    node("head", [84, 84], None, [image([1, 1, 1, 0.15])], [label("level", [30, 20], [28, -30], "", 14)]),
                ]),
                label("name", [160, 30], [40, 170], "", 20, GOLD, 3),
                label("level", [160, 24], [40, 140], "", 16, align=3),
                label("jz", [160, 24], [40, 112], "", 16, align=3),
                node("btns", [280, 300], [0, -60], [{"type": "GridLayoutGroup", "fields": {
                    "cellSize": [120, 36], "spacing": [10, 10]}}], buttons),
            ]),
        ]),
    ]))


def player_info():
    def pair(name, first, second):
        return node(name, [120, 36], None, None, [button("Add", first, [120, 36], None),
                                                   button("Delect" if name.endswith("Friend") else "Remove", second,
                                                          [120, 36], None)])
    return full(node("PlayerInfo", None, None, None, [
        full(node("Mask", None, None, [image([0, 0, 0, 0.4], raycast=True)])),
        node("palyerInforoot", [320, 360], None, [image(PANEL, raycast=True)], [
            node("grid", [90, 90], [-90, 120], None, [
                node("icon", [80, 80], None, [image([0.5, 0.5, 0.6, 1])]),
                node("Image", [88, 88], None, [image([1, 1, 1, 0.15])]),
                node("campicon", [28, 28], [34, 34], [image()], active=False),
                label("Level", [30, 20], [28, -30], "", 14),
            ]),
            label("name", [160, 30], [50, 140], "", 20, GOLD, 3),
            node("lv", [160, 24], [50, 110], None, [label("Text", [160, 24], None, "", 16, align=3)]),
            node("Guild", [160, 24], [50, 82], None, [label("Text", [160, 24], None, "", 16, align=3)]),
            node("BtnArr", [280, 200], [0, -60], [{"type": "GridLayoutGroup", "fields": {
                "cellSize": [120, 36], "spacing": [10, 10]}}], [
                button("Chakanxinxi", "查看信息", [120, 36], None),
                pair("AddOrDelectFriend", "加为好友", "删除好友"),
                button("Chat", "私聊", [120, 36], None),
                pair("AddOrRemoveBlackList", "拉黑", "移出黑名单"),
            ]),
        ]),
    ]))


def aspect_row():
    return node("StrongerItem", [520, 28], None, [image([0.16, 0.19, 0.27, 1], raycast=True)], [
        node("IconInfo", [150, 28], [-185, 0], None, [
            node("IconImg", [24, 24], [-60, 0], [image()]),
            label("IconText", [110, 24], [16, 0], "", 14, align=3),
        ]),
        node("Slider", [180, 12], [10, 0], [image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
            "maxValue": 100}}], [
            node("Fill Area", [180, 12], None, None, [node("Fill", [180, 12], None, [image([0.3, 0.6, 0.9, 1])])]),
        ]),
        label("NowPercent", [90, 24], [150, 0], "", 13),
        label("Grade", [70, 24], [225, 0], "", 14),
    ], active=False)


def overview(with_icon):
    kids = [
        label("TrainerLevel", [160, 24], [-90, 30], "训练师等级", 14, (0.8, 0.8, 0.8, 1), 3,
              kids=[label("Text", [80, 24], [60, 0], "", 16, align=3)]),
        label("Recommended", [160, 24], [-90, 0], "推荐战力", 14, (0.8, 0.8, 0.8, 1), 3,
              kids=[label("Text", [80, 24], [60, 0], "", 16, align=3)]),
        label("Superpower", [160, 24], [-90, -30], "当前战力", 14, (0.8, 0.8, 0.8, 1), 3,
              kids=[label("Text", [80, 24], [60, 0], "", 16, align=3)]),
        node("Slider", [180, 16], [150, -10], [image([0.2, 0.2, 0.25, 1]), {"type": "Slider", "fields": {
            "maxValue": 100}}], [
            node("Fill Area", [180, 16], None, None, [node("Fill", [180, 16], None, [image([0.3, 0.6, 0.9, 1])])]),
            label("Text", [100, 24], [0, 22], "", 16),
        ]),
    ]
    if with_icon:
        kids.append(node("Icon", [64, 64], [-220, 0], [image()]))
    return node("Pandect", [520, 90], [0, 180], [image([0.14, 0.17, 0.24, 1])], kids)


def column(rows_template):
    return node("Content", [540, 360], [0, -50], [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 2, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], [rows_template] if rows_template else None)


def rows_column(rows_template, with_icon):
    return node("Mask", [540, 460], [60, -10], None, [
        node("ViewPort", [540, 460], None, None, [overview(with_icon), column(rows_template)]),
    ])


def stronger():
    item = node("item", [150, 50], None, [image([0.2, 0.3, 0.5, 1], raycast=True), {"type": "Toggle"}], [
        label("Text1", [140, 24], [0, 8], "", 16),
        label("Text2", [140, 20], [0, -12], "", 12, (0.8, 0.8, 0.8, 1)),
    ], active=False)
    pet_item = node("Petitem", [90, 90], None, [image([0.2, 0.22, 0.3, 1], raycast=True), {"type": "Toggle"}], [
        node("frame", [80, 80], None, [image([0.6, 0.5, 0.3, 1])], [
            node("BgImg", [70, 70], None, [image()]),
            label("zizhi", [80, 20], [0, -34], "", 14),
        ]),
    ], active=False)
    player_rows = column(aspect_row())
    player_rows["rectTransform"]["anchoredPosition"] = [60, -60]
    return full(node("Stronger", None, None, None, [
        full(node("bg0", None, None, [image([0, 0, 0, 0.7], raycast=True)])),
        node("Bg", [1000, 620], None, [image(PANEL, raycast=True)], [
            node("Title", [1000, 50], [0, 285], None, [
                label("Text", [300, 40], None, "我要变强", 24, GOLD),
                button("Close", "X", [44, 40], [470, 0], [0.7, 0.3, 0.3, 1]),
            ]),
            node("Left", [170, 540], [-405, -20], None, [
                node("ViewPort", [170, 540], None, None, [
                    node("Content", [170, 540], None, [{"type": "ToggleGroup"}, {"type": "VerticalLayoutGroup",
                        "fields": {"spacing": 6, "childControlWidth": False, "childControlHeight": False,
                                   "childForceExpandWidth": False, "childForceExpandHeight": False}}], [item]),
                ]),
            ]),
            node("Center0", [800, 560], [90, -20], None, [
                node("Petlist", [120, 540], [-330, 0], [{"type": "ToggleGroup"}, {"type": "VerticalLayoutGroup",
                    "fields": {"spacing": 6, "childControlWidth": False, "childControlHeight": False,
                               "childForceExpandWidth": False, "childForceExpandHeight": False}}], [pet_item]),
                rows_column(aspect_row(), True),
            ]),
            node("Center1", [800, 560], [90, -20], None, [
                node("Bg", [220, 520], [-280, 0], [image([0.1, 0.1, 0.14, 1])], [node("Camera", [220, 520], None, None)]),
                rows_column(None, False),
                player_rows,
            ], active=False),
        ]),
    ]))


def power_up_rows():
    """The 18 aspects: page 1 the pet (the overview first), page 2 the
    player, then one ways-to-get page per item; an aspect's icon is its row
    id and the sprite of its row."""
    pet = [("-9149100", "-9149101", "宠物战力"), ("-9149102", "", "等级"), ("-9149103", "", "技能"),
           ("-9149104", "", "星级"), ("-9149105", "", "进化"), ("-9149106", "", "资质"), ("-9149107", "", "个体值"),
           ("-9149108", "", "Z水晶"), ("-9149109", "", "圣器升级"), ("-9149110", "", "圣器强化"),
           ("-9149111", "", "秘术"), ("-9149112", "", "修行"), ("-9149113", "", "性格")]
    rows = []
    base = [[120, 240, 480, 960, 1920, 3840], [2, 5, 10, 20, 40, 80], [3, 6, 12, 24, 48, 96]]
    for k in range(13):
        rows.append({"id": 1000 + k, "page": 1, "page_name": "-9149020", "type": 1, "sub_name": "-91490%02d" % (40 + k),
                     "icon": str(1000 + k), "link": 1, "suggested_value": base[k % 3]})
    for k in range(5):
        rows.append({"id": 1013 + k, "page": 2, "page_name": "-9149021", "type": 2,
                     "sub_name": "-91490%02d" % (60 + k), "icon": str(1013 + k), "link": 2,
                     "suggested_value": [1, 2, 3, 4, 5, 6]})
    rows.append({"id": 1018, "page": 3, "page_name": "-9149022", "type": 3, "sub_name": "-9149070", "icon": "100",
                 "link": 0, "suggested_value": []})
    return rows


POWER_TEXTS = {
    "-9149020": ("宠物", "寵物", "Pets"), "-9149021": ("训练师", "訓練師", "Trainer"),
    "-9149022": ("金币", "金幣", "Gold"), "-9149070": ("金币", "金幣", "Gold"),
    "tier_name_0": ("差", "差", "Weak"), "tier_name_1": ("良", "良", "Fair"), "tier_name_2": ("优", "優", "Good"),
    "tier_name_3": ("强", "強", "Strong"),
}
PET_ASPECTS = [("战力", "戰力", "Power"), ("等级", "等級", "Level"), ("技能", "技能", "Skills"),
               ("星级", "星級", "Stars"), ("进化", "進化", "Evolution"), ("资质", "資質", "Aptitude"),
               ("个体值", "個體值", "Individual"), ("Z水晶", "Z水晶", "Z crystals"), ("圣器升级", "聖器升級", "Relic level"),
               ("圣器强化", "聖器強化", "Relic boost"), ("秘术", "秘術", "Secret arts"), ("修行", "修行", "Practice"),
               ("性格", "性格", "Character")]
TRAINER_ASPECTS = [("头衔", "頭銜", "Honour"), ("坐骑", "坐騎", "Mount"), ("时装", "時裝", "Fashions"),
                   ("图鉴", "圖鑑", "Handbook"), ("道馆", "道館", "Club")]
for _k, _t in enumerate(PET_ASPECTS):
    POWER_TEXTS["-91490%02d" % (40 + _k)] = _t
for _k, _t in enumerate(TRAINER_ASPECTS):
    POWER_TEXTS["-91490%02d" % (60 + _k)] = _t


def write_power_tables():
    json_dir = os.path.join(os.path.dirname(LOCAL), "bundles", "json")
    def dump(name, rows):
        with open(os.path.join(json_dir, name), "w", encoding="utf-8") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    dump("power_up.json", power_up_rows())
    dump("power_up_constant.json", [{"power_tier": [0, 60, 90, 120], "tier_name": ["tier_name_0", "tier_name_1",
                                     "tier_name_2", "tier_name_3"], "tier_color": ["#9a9a9a", "#4fc34f", "#3fa0ff",
                                                                                   "#ff8a00"]}])


def write_tier_sprites():
    colours = [(154, 154, 154, 255), (79, 195, 79, 255), (63, 160, 255, 255), (255, 138, 0, 255)]
    for tier, c in enumerate(colours):
        path = os.path.join(os.path.dirname(LOCAL), "bundles", "prop_icon", "bianqiang%d.png" % tier)
        write_png(path, 32, 8, lambda x, y, c=c: c)


JSON_DIR = os.path.join(os.path.dirname(LOCAL), "bundles", "json")


def edit_rows(asset, key, rows, change=None):
    """Replaces the rows of `asset` whose `key` the new rows carry, keeps the
    others, appends the new ones; `change(row)` may amend every kept row."""
    path = os.path.join(JSON_DIR, asset)
    with open(path, encoding="utf-8") as f:
        old = json.load(f)
    ids = {r[key] for r in rows}
    kept = [r for r in old if r[key] not in ids]
    if change:
        for r in kept:
            change(r)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in kept + rows) + "\n]\n")


HONOUR_BANDS = [("见习", "見習", "Novice"), ("青铜", "青銅", "Bronze"), ("白银", "白銀", "Silver"),
                ("黄金", "黃金", "Gold"), ("铂金", "鉑金", "Platinum"), ("钻石", "鑽石", "Diamond"),
                ("星耀", "星耀", "Star"), ("王者", "王者", "King"), ("传说", "傳說", "Legend"), ("神话", "神話", "Myth")]
TABLE_TEXTS = {}


def honour_rows():
    """Honour levels 1 to 48 in their ten bands (1-3, 4-8, ..., 44-48)."""
    rows = []
    for level in range(1, 49):
        band = 0 if level <= 3 else (level - 4) // 5 + 1
        name = "-90121%02d" % level
        TABLE_TEXTS[name] = tuple("%s %d" % (b, level) for b in HONOUR_BANDS[band])
        rows.append({"id": level, "full_name": name, "name": name, "type": band + 1, "type2": level, "target": [],
                     "add_prop": [[0, 1, level * 10]], "reward": 0, "reward_cost": [], "Stage_reward": 0})
    return rows


def prestige_rows():
    """Four ranks; the last has no upper bound (-1). Colours as hex texts."""
    ranks = [(1, 0, 999, ["c0c0c0"], ("无名", "無名", "Unknown")),
             (2, 1000, 2999, ["7fd3ff", "2a7fff"], ("知名", "知名", "Known")),
             (3, 3000, 5999, ["ffd36a", "ff8a00"], ("显赫", "顯赫", "Renowned")),
             (4, 6000, -1, ["ff7ad9", "b36afd"], ("传奇", "傳奇", "Legendary"))]
    rows = []
    for lvl, low, high, colours, names in ranks:
        text = "-90471%02d" % lvl
        TABLE_TEXTS[text] = names
        rows.append({"prestige_lvl": lvl, "prestige_color": colours, "prestige_name": text, "prestige_min": low,
                     "prestige_max": high, "capture_add": 0, "shop_discount": 0, "massage_id": 0})
    return rows


def power_reward_rows():
    rows = []
    for i, power in enumerate((1000, 5000, 20000)):
        text = "-90031%02d" % i
        TABLE_TEXTS[text] = ("战力达到%d" % power, "戰力達到%d" % power, "Reach %d power" % power)
        rows.append({"activity_id": 5000 + i, "activity_string": text, "activity_type": 5, "activity_stage": i + 1,
                     "limit": 5000 + i, "time_type": 0, "time_start": [], "time_duration": 0, "reward_id": 0})
    return rows


def power_limit_rows():
    """The power rewards' conditions: total power in ten thousands."""
    return [{"limit_id": 5000 + i, "limit_tips": "", "limit_type": 5, "limit_condit": [[5, tens]]}
            for i, tens in enumerate((1, 5, 20))]


def acquire_rows():
    sources = [(2000, "unlock_activity_Wordless", ("野外捕捉", "野外捕捉", "Catch in the wild"),
                ("在野外地图中捕捉", "在野外地圖中捕捉", "Catch them on the world map"), 1000),
               (2001, "unlock_camp_Wordless", ("商城购买", "商城購買", "Shop"),
                ("在商城中购买", "在商城中購買", "Buy them in the shop"), 1000),
               (2002, "unlock_family_Wordless", ("副本掉落", "副本掉落", "Dungeon drop"),
                ("通关副本获得", "通關副本獲得", "Clear a dungeon"), 1000)]
    rows = []
    for sid, icon, name, desc, link in sources:
        TABLE_TEXTS["-91661%02d" % (sid - 2000)] = name
        TABLE_TEXTS["-91662%02d" % (sid - 2000)] = desc
        rows.append({"id": sid, "type": 1, "sub_type": 1, "icon": icon, "name": "-91661%02d" % (sid - 2000),
                     "desc": "-91662%02d" % (sid - 2000), "link_id": link})
    return rows


def write_tables():
    edit_rows("Trainer_level.json", "id", honour_rows())
    edit_rows("Camp.json", "prestige_lvl", prestige_rows())
    edit_rows("activity_reward.json", "activity_id", power_reward_rows())
    edit_rows("game_limit.json", "limit_id", power_limit_rows())
    edit_rows("acquire_method.json", "id", acquire_rows())

    # The sandbox's balls come from the three sources (the last listed first).
    def sources(row):
        if row["prop_id"] in (10030001, 10030002):
            row["fragment_reward"] = [[2000, 3], [2001, 1], [2002, 2]]
    edit_rows("game_prop.json", "prop_id", [], sources)

    # Fashions and mounts give flat and percentage bonuses.
    def clothes(row):
        row["add_prop"] = [[0, 1, 50], [1, 3, 2]]
    edit_rows("Clothes_Main.json", "Clothes_id", [], clothes)

    def mounts(row):
        row["add_prop"] = [[0, 2, 20], [1, 4, 3]]
    edit_rows("Mounts_Main.json", "Mounts_id", [], mounts)


# Text id -> (simplified Chinese, traditional Chinese, English).
TEXTS = {
    "-1000058": ("服务器：{0}", "伺服器：{0}", "Server: {0}"),
    "-1000059": ("角色ID：{0}", "角色ID：{0}", "Role id: {0}"),
    "-1005386": ("发送太频繁，请稍后再试", "發送太頻繁，請稍後再試", "Too fast, try again shortly"),
    "-1005387": ("请输入反馈内容", "請輸入回饋內容", "Please type your feedback"),
    "-1005388": ("反馈已发送，感谢您的支持", "回饋已發送，感謝您的支持", "Feedback sent, thank you"),
    "-300451": ("只能在野外地图使用", "只能在野外地圖使用", "Only on a world map"),
    "-300111": ("无", "無", "None"),
    "-300179": ("ID：", "ID：", "ID: "),
    "-300180": ("宠物图鉴：", "寵物圖鑑：", "Pets: "),
    "-300181": ("时装：", "時裝：", "Fashions: "),
    "-300182": ("坐骑：", "坐騎：", "Mounts: "),
    "-300183": ("战力：", "戰力：", "Power: "),
    "-300184": ("已满级", "已滿級", "Top level"),
    "-300185": ("种", "種", " kinds"),
    "-300186": ("件", "件", " pieces"),
    "-300154": ("时装属性总览", "時裝屬性總覽", "Fashion bonuses"),
    "-300155": ("坐骑属性总览", "坐騎屬性總覽", "Mount bonuses"),
    "-1005871": ("战力达到{0}领取{1}", "戰力達到{0}領取{1}", "Reach {0} power for {1}"),
    "-300108": ("拥有：{0}", "擁有：{0}", "Owned: {0}"),
    "-400493": ("等级：{0}", "等級：{0}", "Level: {0}"),
    "-400687": ("家族：{0}", "家族：{0}", "Family: {0}"),
    "-300165": ("等级：{0}", "等級：{0}", "Level: {0}"),
    "-300166": ("好友申请已发送", "好友申請已發送", "Friend request sent"),
    "90101": ("你还没有队伍", "你還沒有隊伍", "You have no team"),
}


def write_texts():
    add_texts(list(TEXTS.items()))


if __name__ == "__main__":
    write("userinfo_ui", "UserInfo", user_info())
    write("shop_ui", "PropertyDetial", property_detail())
    write("welfare_ui", "Power", power())
    write("getway_ui", "GetWay", get_way())
    write("mysteryshop_ui", "StrongerInfo", stronger_info())
    write("chat_ui", "other_info", other_info())
    write("chat_ui", "PlayerInfo", player_info())
    write("mysteryshop_ui", "Stronger", stronger())
    write_power_tables()
    write_tier_sprites()
    TEXTS.update(POWER_TEXTS)
    write_tables()
    TEXTS.update(TABLE_TEXTS)
    write_texts()
