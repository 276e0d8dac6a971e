#!/usr/bin/env python3
"""Writes the sample content of the family boss window:

- content/bundles/guild_ui/templates/guild_pet_guard.json: the tabs
  "bg/menu/guard" and "bg/menu/practice" with their marks "yes", the close
  "bg/close", the preview camera "bg/boss/camera"; the feeding page
  "bg/guard" ("state", "left", "tip", the bar "exp/bar" with "exp/Text",
  the feeds "feed1" and "feed2" with their cost "cost/icon|Text", the
  contribution list "list" with its hidden row "item": "rank0".."rank3",
  "name", "gx"); the training page "bg/practice" ("period", "open",
  "state", "hp/bar" with "hp/Text", the rewards "rewards" with their hidden
  cell "item" ("icon", "text", hidden for items), the buttons "btn0" (with "time"), "btn1",
  "btn2" (with "Text"), "btn3" (with "cd_hui"/"time"), the cooldown "cd"
  and the damage list "list" as the contribution list);
- the texts the window shows, in every language of the sample.

Rerun it after changing the layout; the outputs are committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, stretch, text, write

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.12, 0.15, 0.22, 0.95]
ROW = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]
MEDALS = ([0.95, 0.75, 0.2, 1], [0.75, 0.75, 0.8, 1], [0.8, 0.5, 0.3, 1])


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color)], active=active)


def button(name, words, size, pos=None, active=None, children=()):
    return node(name, size=size, pos=pos, comps=[image(BTN, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=18, color=GOLD)] + list(children))


def bar(name, pos, fill):
    filled = node("bar", [300, 20], None, [{"type": "Image", "fields": {
        "color": fill, "type": 3, "fillMethod": 0, "fillAmount": 1, "raycastTarget": False}}])
    return node(name, [300, 24], pos, [image([0.2, 0.2, 0.2, 1])],
                [filled, label("Text", "", [300, 24], None, 16)])


def vertical():
    return {"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}


def rank_list(pos):
    medals = [node("rank%d" % i, [36, 36], [-130, 0], [image(MEDALS[i])], active=False) for i in range(3)]
    row = node("item", [330, 40], None, [image(ROW)], medals + [
        label("rank3", "", [40, 36], [-130, 0], 18, DARK, active=False),
        label("name", "", [160, 36], [-20, 0], 18, DARK),
        label("gx", "", [110, 36], [105, 0], 18, DARK)])
    return node("list", [340, 300], pos, [vertical()], [row])


def cost(pos):
    return node("cost", [160, 30], pos, None, [node("icon", [28, 28], [-60, 0], [image([1, 1, 1, 1], raycast=True)]),
                                               label("Text", "", [120, 28], [20, 0], 16)])


def feeding():
    return node("guard", [800, 460], [0, -40], None, [
        label("state", "", [300, 30], [-220, 190], 20, GOLD),
        bar("exp", [-220, 150], [0.4, 0.8, 0.4, 1]),
        button("feed1", "普通喂养", [150, 50], [-300, -120], children=[cost([0, -42])]),
        button("feed2", "高级喂养", [150, 50], [-130, -120], children=[cost([0, -42])]),
        label("left", "", [300, 26], [-220, -200], 16),
        label("tip", "", [360, 60], [-220, 80], 14),
        rank_list([200, 0])])


def training():
    rewards = node("rewards", [340, 70], [-220, -40], [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 6, "childAlignment": 3, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}], [
        node("item", [64, 64], None, [image(ROW, raycast=True)], [node("icon", [56, 56], None, [image([1, 1, 1, 1])]),
                                                    label("text", "", [60, 20], [0, -24], 14, DARK)])])
    call = node("cd_hui", [150, 50], None, [image([0.3, 0.3, 0.3, 0.8])],
                [label("time", "", [140, 24], None, 16)], active=False)
    return node("practice", [800, 460], [0, -40], None, [
        label("period", "", [340, 28], [-220, 200], 18, GOLD),
        label("open", "", [200, 28], [-220, 170], 18),
        label("state", "", [300, 28], [-220, 140], 18),
        bar("hp", [-220, 100], [0.85, 0.25, 0.2, 1]),
        rewards,
        button("btn0", "召集", [150, 50], [-300, -150], children=[label("time", "", [140, 22], [0, -36], 16)]),
        button("btn1", "挑战", [150, 50], [-300, -150], active=False),
        button("btn2", "", [150, 50], [-220, -150], active=False),
        button("btn3", "召唤家族", [150, 50], [-130, -150], active=False, children=[call]),
        label("cd", "", [200, 26], [-220, -200], 16, active=False),
        rank_list([200, 0])], active=False)


def guild_pet_guard():
    tabs = node("menu", [400, 60], [0, 250], None, [
        button("guard", "家族守护", [180, 52], [-100, 0], children=[node("yes", [180, 6], [0, -28], [image(GOLD)])]),
        button("practice", "历练", [180, 52], [100, 0],
               children=[node("yes", [180, 6], [0, -28], [image(GOLD)], active=False)])])
    return stretch("guild_pet_guard", [image([0, 0, 0, 0.5], raycast=True)], [
        node("bg", [860, 600], None, [image(PANEL, raycast=True)], [
            tabs, node("boss", [200, 200], [-220, 60], None, [node("camera", [200, 200])]),
            feeding(), training(), button("close", "X", [50, 50], [405, 275])])])


def main():
    write("guild_ui", "guild_pet_guard", guild_pet_guard())
    add_texts([
        ("-1004884", ("守护等级：", "守護等級：", "Guard levels: ")),
        ("-1004885", ("当前等级：{0}", "當前等級：{0}", "Level: {0}")),
        ("-1004886", ("今日剩余普通喂养：{0}", "今日剩餘普通餵養：{0}", "Normal feeds left today: {0}")),
        ("-1004887", ("购买", "購買", "Buy")),
        ("-1004888", ("{0}不足，是否花费{1}{2}购买？", "{0}不足，是否花費{1}{2}購買？",
                      "Not enough {0}. Spend {1} {2} to buy it?")),
        ("-1004889", ("挑战时间：{0}-{1}", "挑戰時間：{0}-{1}", "Challenge: {0}-{1}")),
        ("-1004890", ("未开启", "未開啟", "Not open yet")),
        ("-1004891", ("进行中", "進行中", "Running")),
        ("-1004892", ("已结束", "已結束", "Ended")),
        ("-1004893", ("{0:F0}%", "{0:F0}%", "{0:F0}%")),
        ("-1004894", ("守护等级：{0}", "守護等級：{0}", "Guard level: {0}")),
        ("-1004895", ("未开启", "未開啟", "Not open")),
        ("-1004896", ("已结束", "已結束", "Ended")),
        ("-1004900", ("冷却中", "冷卻中", "Cooling down")),
        ("-1004901", ("万", "萬", " ×10k")),
        ("-300472", ("挑战期间不能喂养", "挑戰期間不能餵養", "No feeding during the challenge")),
        ("-300473", ("守护已达最高等级{0}", "守護已達最高等級{0}", "The guard is at its top level {0}")),
        ("220101", ("今日普通喂养次数已用完", "今日普通餵養次數已用完", "No normal feeds left today")),
        ("-300475", ("不在挑战时间内", "不在挑戰時間內", "Not in the challenge period")),
        ("-1005551", ("召集冷却中", "召集冷卻中", "The call is cooling down")),
        ("-1005552", ("已发出召集", "已發出召集", "The family has been called")),
        ("-300478", ("副本中不能进入", "副本中不能進入", "Cannot enter from a dungeon")),
    ])


if __name__ == "__main__":
    main()
