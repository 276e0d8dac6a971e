#!/usr/bin/env python3
"""Writes the sample content of the family help windows:

- content/bundles/guild_ui/templates/guild_help_main.json: the help window
  (tabs "bg/menu/me" and "bg/menu/other" with their marks "yes", the count
  "bg/count", the close "bg/close" and the list "bg/list" with its hidden
  row "item": the request face "request" (portrait "head/icon|frame",
  "name", "level", the pet "pet" with "pic" and "bg", "count", buttons
  "cancel", "collect", "identify", "helped") and the slot face "slot"
  ("apply", "locked" with its "Text", "done"));
- content/bundles/guild_ui/templates/guild_help_choose_pet.json: the pet
  chooser (the grid "bg/grid" with its hidden cell "cell", the page dots
  "bg/dots" with "dot"/"on", "bg/prev", "bg/next", "bg/page", "bg/info",
  "bg/confirm", "bg/close");
- the texts the windows show, in every language of the sample.

Rerun it after changing the layout; the outputs are committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, stretch, text, write

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.12, 0.15, 0.22, 0.95]
ROW = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]


def label(name, words, size, pos=None, font=20, color=(1, 1, 1, 1), active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color)], active=active)


def button(name, words, size, pos=None, active=None, children=()):
    return node(name, size=size, pos=pos, comps=[image(BTN, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=18, color=GOLD)] + list(children))


def help_row():
    request = node("request", [760, 96], None, None, [
        node("head", [80, 80], [-330, 0], None, [node("icon", [72, 72], None, [image([1, 1, 1, 1])]),
                                                 node("frame", [80, 80], None, [image([1, 1, 1, 0.3])])]),
        label("name", "", [200, 30], [-170, 16], 20, DARK),
        label("level", "", [200, 26], [-170, -18], 18, DARK),
        node("pet", [80, 80], [10, 0], [image([0.8, 0.8, 0.8, 1])], [
            node("bg", [80, 80], None, [image([0.4, 0.8, 0.5, 0.4])], active=False),
            node("pic", [72, 72], None, [image([1, 1, 1, 1])])]),
        label("count", "", [120, 30], [130, 0], 20, DARK),
        button("cancel", "取消", [110, 48], [300, 0]),
        button("collect", "领取", [110, 48], [300, 0], active=False),
        button("identify", "鉴定", [110, 48], [300, 0], active=False),
        button("helped", "已帮助", [110, 48], [300, 0], active=False)])
    slot = node("slot", [760, 96], None, None, [
        button("apply", "申请帮助", [200, 56], None),
        button("locked", "", [360, 56], None, active=False),
        button("done", "今日已完成", [200, 56], None, active=False)], active=False)
    return node("item", [760, 100], None, [image(ROW)], [request, slot])


def guild_help_main():
    # Title, tabs and list stand one under the other with a gap between.
    tabs = node("menu", [400, 60], [0, 224], None, [
        button("me", "我的求助", [180, 52], [-100, 0], children=[node("yes", [180, 6], [0, -28], [image(GOLD)])]),
        button("other", "帮助他人", [180, 52], [100, 0],
               children=[node("yes", [180, 6], [0, -28], [image(GOLD)], active=False)])])
    rows = node("list", [780, 420], [0, -26], [{"type": "VerticalLayoutGroup", "fields": {
        "spacing": 4, "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}],
                [help_row()])
    return stretch("guild_help_main", [image([0, 0, 0, 0.5], raycast=True)], [
        node("bg", [840, 600], None, [image(PANEL, raycast=True)], [
            label("title", "家族帮助", [300, 40], [0, 270], 26, GOLD), tabs, rows,
            label("count", "", [400, 30], [0, -265], 18),
            button("close", "X", [50, 50], [395, 275])])])


def guild_help_choose_pet():
    cell = node("cell", [100, 110], None, [image(ROW, raycast=True)], [
        node("bg", [90, 90], [0, 8], None, [node("frame", [90, 90], None, [image([1, 1, 1, 0.3])]),
                                             node("pic", [80, 80], None, [image([1, 1, 1, 1])])]),
        label("lv", "", [90, 22], [0, -44], 14, DARK),
        node("select", [104, 114], None, [image([1, 0.8, 0.2, 0.4])], active=False)])
    grid = node("grid", [660, 360], [0, 40], [{"type": "GridLayoutGroup", "fields": {
        "cellSize": [100, 110], "spacing": [8, 8], "constraint": 1, "constraintCount": 6}}], [cell])
    dot = node("dot", [16, 16], None, [image([1, 1, 1, 0.4], raycast=True)],
               [node("on", [16, 16], None, [image(GOLD)], active=False)])
    dots = node("dots", [300, 20], [0, -160], [{"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 8, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}],
                [dot])
    return stretch("guild_help_choose_pet", [image([0, 0, 0, 0.5], raycast=True)], [
        node("bg", [760, 560], None, [image(PANEL, raycast=True)], [
            label("title", "选择宠物", [300, 40], [0, 255], 26, GOLD), grid, dots,
            button("prev", "<", [50, 50], [-350, 40]), button("next", ">", [50, 50], [350, 40]),
            label("page", "", [120, 28], [0, -190], 18), label("info", "", [500, 28], [0, -220], 18),
            button("confirm", "确定", [160, 50], [240, -235]), button("close", "X", [50, 50], [355, 255])])])


def main():
    write("guild_ui", "guild_help_main", guild_help_main())
    write("guild_ui", "guild_help_choose_pet", guild_help_choose_pet())
    add_texts([
        ("-1004882", ("今日剩余帮助次数：{0}", "今日剩餘幫助次數：{0}", "Helps left today: {0}")),
        ("-1004883", ("鉴定所需帮助次数：{0}", "鑑定所需幫助次數：{0}", "Helps the appraisal needs: {0}")),
        ("-1004897", ("你已经帮助过了", "你已經幫助過了", "You have already helped")),
        ("-1004898", ("今日帮助次数已用完", "今日幫助次數已用完", "No helps left today")),
        ("-1004899", ("家族{0}级开启", "家族{0}級開啟", "Opens at family level {0}")),
        ("-300508", ("请选择宠物", "請選擇寵物", "Choose a pet first")),
    ])


if __name__ == "__main__":
    main()
