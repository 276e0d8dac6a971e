#!/usr/bin/env python3
"""Writes the sample content of the invitation page and the download
invitation:

- content/bundles/social_ui/templates/:
  - "WinSocial" again (through sample_social's writer), whose right side's
    invitation page "Invite" comes from invite_page() below: the sub-page
    toggles "ToggleGroup/Invited" and "ToggleGroup/Invitation" (each with
    "ON"), the hidden reward row "Reward" ("Text", "Got", "btn_Get",
    "btn_CanNotGet" and the slots under "Content"), the own code
    "InviteCode" with its button "Copy", the invitee sub-page "Invited"
    ("Banner/Not" with "Text"; "Banner/Unfilled" with "InputField", "Tips"
    and "btn_Confirm"; "Banner/Filled"; "Scroll View/Viewport/Content") and
    the inviter sub-page "Invitation" ("Banner/bg/btn_Invite", "Scroll
    View/Viewport/Content").
  - "WinInvite": the download invitation: "bg/exit", "bg/btn_Share",
    "bg/txt_Des" and "bg/txt_Download".
- content/sandbox/update/Tumlo/update/Android/channels/url.json: the
  sandbox update server's download addresses (the sample package's
  identifier and channel).
- content/sandbox/backend.json: the sandbox web back-end's invitation
  answers for the sandbox account (open id "sandbox-open-id", SDK id
  "zintu_cn"): two invitee rewards, two inviter rewards (one reached), the
  own code, the sign code and a code not yet entered.
- the texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
import json
import os

from plug_nodes import BUTTON, add_texts, image, node, text, write

DARK = [0.12, 0.14, 0.2, 1]
CELL = [0.18, 0.22, 0.3, 1]
GOLD = [1, 0.85, 0.35, 1]
BLUE = [0.25, 0.4, 0.7, 1]
GREEN = [0.2, 0.55, 0.3, 1]
GREY = [0.35, 0.35, 0.38, 1]

SANDBOX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sandbox")


def label(t, size=18, color=(1, 1, 1, 1), align=4, w=100, h=30, pos=None, name="Text"):
    return node(name, [w, h], pos, [text(t, size, color, align)])


def button(name, size, pos, words, color=BLUE, children=(), active=None):
    kids = [label(words, 18, w=size[0], h=size[1])] + list(children)
    return node(name, size, pos, [image(list(color), raycast=True), BUTTON], kids, active=active)


def toggle(name, x, words):
    return node(name, [180, 44], [x, 0], [image(DARK, raycast=True)], [
        node("ON", [180, 44], None, [image([0.3, 0.5, 0.85, 1])], active=False),
        label(words, 18, w=180, h=44, name="Label"),
    ])


def slot():
    return node("PropPrefab", [56, 56], None, [image([0.3, 0.3, 0.35, 1], raycast=True)], [
        node("Broder", [56, 56], None, [image([1, 1, 1, 0])]),
        node("Icon", [48, 48], None, [image([1, 1, 1, 0])]),
        label("", 13, GOLD, 5, 52, 18, [0, -19], "Num"),
    ], active=False)


def reward_row():
    content = node("Content", [200, 60], [40, 0], [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
        "childForceExpandHeight": False}}], [slot(), slot(), slot()])
    return node("Reward", [620, 72], None, [image(CELL)], [
        label("", 17, align=3, w=240, h=60, pos=[-180, 0]),
        content,
        node("Got", [110, 44], [240, 0], [image(GREY)], [label("已领取", 17, w=110, h=44)], active=False),
        button("btn_Get", [110, 44], [240, 0], "领取", GREEN, active=False),
        button("btn_CanNotGet", [110, 44], [240, 0], "未达成", GREY, active=False),
    ], active=False)


def row_list():
    lst = node("Content", [620, 0], [0, 0], [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 6, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}])
    lst["rectTransform"]["pivot"] = [0.5, 1]
    lst["rectTransform"]["anchoredPosition"] = [0, 150]
    return node("Scroll View", [640, 300], [0, -110], [image([0, 0, 0, 0.2])], [
        node("Viewport", [640, 300], None, [{"type": "Mask"}, image([1, 1, 1, 0.01])], [lst])])


def invited_page():
    field = node("InputField", [300, 46], [-60, 10], [image([0.95, 0.95, 0.95, 1], raycast=True), {
        "type": "InputField", "fields": {
            "textComponent": {"$ref": "bg/mid/right/Invite/Invited/Banner/Unfilled/InputField/Text",
                              "component": "Text"}}}], [
        label("", 18, (0.1, 0.1, 0.1, 1), align=3, w=290, h=40)])
    banner = node("Banner", [640, 120], [0, 110], [image([0.16, 0.2, 0.3, 1])], [
        node("Not", [640, 120], None, None, [label("", 18, GOLD, w=600, h=60)], active=False),
        node("Unfilled", [640, 120], None, None, [
            field,
            button("btn_Confirm", [120, 46], [170, 10], "确定", GREEN),
            label("", 15, (0.8, 0.85, 0.95, 1), w=600, h=30, pos=[0, -38], name="Tips"),
        ], active=False),
        node("Filled", [640, 120], None, None, [label("已填写好友的邀请码", 20, GOLD, w=600, h=60)], active=False),
    ])
    return node("Invited", [660, 470], [0, -40], None, [banner, row_list()], active=False)


def invitation_page():
    banner = node("Banner", [640, 120], [0, 110], [image([0.16, 0.2, 0.3, 1])], [
        node("bg", [640, 120], None, None, [
            label("邀请好友下载游戏，好友升级后领取奖励", 17, w=420, h=60, pos=[-100, -20], name="Des"),
            button("btn_Invite", [150, 50], [220, -20], "邀请下载", GREEN),
        ]),
    ])
    return node("Invitation", [660, 470], [0, -40], None, [banner, row_list()], active=False)


def invite_page():
    return node("Invite", [700, 560], None, [image(DARK)], [
        node("ToggleGroup", [400, 50], [-140, 245], None, [
            toggle("Invited", -95, "填写邀请"), toggle("Invitation", 95, "我的邀请")]),
        label("我的邀请码", 16, (0.8, 0.85, 0.95, 1), align=5, w=100, h=40, pos=[120, 245], name="CodeLabel"),
        label("", 20, GOLD, align=3, w=120, h=40, pos=[235, 245], name="InviteCode"),
        button("Copy", [70, 40], [305, 245], "复制"),
        reward_row(),
        invited_page(),
        invitation_page(),
    ], active=False)


def win_invite():
    bg = node("bg", [760, 460], None, [image([0.08, 0.1, 0.15, 0.97], raycast=True)], [
        label("邀请好友", 26, GOLD, w=300, h=50, pos=[0, 190], name="Title"),
        button("exit", [44, 44], [350, 195], "×", [0.6, 0.25, 0.25, 1]),
        label("", 20, align=0, w=680, h=200, pos=[0, 40], name="txt_Des"),
        label("", 16, (0.7, 0.85, 1, 1), align=3, w=680, h=60, pos=[0, -110], name="txt_Download"),
        button("btn_Share", [180, 56], [0, -185], "分享", GREEN),
    ])
    root = node("WinInvite", None, None, [image([0, 0, 0, 0.4], raycast=True)], [bg])
    root["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return root


TEXTS = [
    ("-300650", ("邀请{0}名好友达到{1}级", "邀請{0}名好友達到{1}級", "{0} friends reach level {1}")),
    ("-300651", ("{0}级及以下可填写好友的邀请码", "{0}級及以下可填寫好友的邀請碼",
                 "Enter a friend's code up to level {0}")),
    ("-300653", ("角色{0}级开放", "角色{0}級開放", "Opens at level {0}")),
    ("-300655", ("我是<color=#ffd95a>{0}</color>，正在{1}里当训练家，已经收集了{2}种宠物，快来和我一起冒险吧！",
                 "我是<color=#ffd95a>{0}</color>，正在{1}裡當訓練家，已經收集了{2}種寵物，快來和我一起冒險吧！",
                 "I am <color=#ffd95a>{0}</color>, a trainer in {1} with {2} kinds of pets. Come along!")),
    ("-300656", ("下载地址：", "下載地址：", "Download: ")),
    ("-300664", ("尚未达成领取条件", "尚未達成領取條件", "Not reached yet")),
    ("-300667", ("邀请码无效", "邀請碼無效", "That code is not valid")),
    ("-300670", ("超过{0}级不能填写邀请码", "超過{0}級不能填寫邀請碼", "Codes can be entered up to level {0} only")),
]


def url_file():
    path = os.path.join(SANDBOX, "update", "Tumlo", "update", "Android", "channels", "url.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump({"url_list": {"com.qz.sdk.mirvale": {
            "Dvr": "https://mirvale.example/download/dvr"}}}, out, indent=1)
        out.write("\n")


def answer(payload):
    return {"status": 200, "body": json.dumps(payload, ensure_ascii=False), "contentType": "application/json"}


def backend_answers():
    tail = "/sandbox-open-id/zintu_cn"
    rewards = {
        "reward_list": {
            "Invite": {
                "10": {"1": {"id": 1, "need_lvl": 10, "num": 1, "received": False, "arrived": False,
                             "reward": [[1, 10030001, 2]], "type": 1}},
                "20": {"3": {"id": 2, "need_lvl": 20, "num": 3, "received": False, "arrived": False,
                             "reward": [[1, 10030002, 1], [1, 10030001, 3]], "type": 1}},
            },
            "BeInvited": {
                "2": {"need_lvl": 2, "received": False, "reward": [[1, 10030001, 1]]},
                "10": {"need_lvl": 10, "received": False, "reward": [[1, 10030002, 2]]},
            },
        },
        "reward_state": [{"level": 10, "num": 1, "type": 2, "received": False, "arrived": True}],
    }
    return {
        "/api/invite/rewardList" + tail: answer({"code": 20000, "data": json.dumps(rewards), "message": ""}),
        "/api/invite/getInviteCode" + tail: answer({"code": 20000, "data": "MV7K2Q", "message": ""}),
        "/api/invite/getSignCode" + tail: answer({"code": 20000, "data": "sandbox-sign", "message": ""}),
        "/api/invite/getBeInviteState" + tail: answer({"code": 40000}),
        "/api/invite/setUserInvite/": answer({"code": 20000}),
        "/api/invite/receiveInvite/": answer({"code": 20000, "message": "ok"}),
        "/api/invite/receiveBeInvite/": answer({"code": 20000, "message": "ok"}),
    }


def sandbox_backend():
    path = os.path.join(SANDBOX, "backend.json")
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    routes.update(backend_answers())
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(routes, ensure_ascii=False, indent=1) + "\n")


def main():
    import sample_social
    write("social_ui", "WinSocial", sample_social.win_social())
    write("social_ui", "WinInvite", win_invite())
    url_file()
    sandbox_backend()
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
