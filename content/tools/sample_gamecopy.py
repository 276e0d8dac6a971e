#!/usr/bin/env python3
"""Writes the sample dungeon screens' templates: the dungeon window "Copy",
the entrance pop-up "GameCopyPop", the dungeon battle page "CopyBattle", the
victory pop-up "CopyWinPop" and the defeat pop-up "DefeatedPop"
(content/bundles/gamecopy_ui/templates/), and the dungeon map "CopyMap"
(content/bundles/map_ui/templates/), and the monster item pop-up
"RewardItemInfo" (content/bundles/explore_ui/templates/).

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from ui_nodes import image, node, text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "bundles", "gamecopy_ui", "templates")
MAP_OUT = os.path.join(ROOT, "bundles", "map_ui", "templates")
EXPLORE_OUT = os.path.join(ROOT, "bundles", "explore_ui", "templates")


def btn():
    return {"type": "Button", "fields": {}}


def label(name, t="", pos=None, active=True):
    return node(name, pos=pos, comps=[text(t)], active=active)


def button(name, pos=None, children=(), active=True, selectable=False):
    comps = [image()] + ([btn()] if selectable else [])
    return node(name, pos=pos, comps=comps, children=list(children), active=active)


def stars(true_name="True"):
    return [node(str(k), children=[node(true_name, comps=[image(False)])]) for k in (1, 2, 3)]


def difficulty_cell(d, pos, suggest=False):
    kids = [node("UnLock", comps=[image()], children=[node("Star", children=stars())]),
            node("Lock", comps=[image()]), node("Choosed", comps=[image(False)], active=False),
            node("RedPoint", comps=[image(False)], active=False)]
    if suggest:
        kids.append(label("SuggestLv"))
    return node(str(d), pos=pos, comps=[image()], children=kids)


def write(folder, name, root):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def copy_window():
    group_cell = node("TaskItem", size=(300, 100), comps=[image()], active=False, children=[
        node("Bord", comps=[image()], children=[node("Icon", comps=[image(False)]),
                                                node("Choosed", comps=[image(False)], active=False)]),
        node("Title", children=[label("Text"), label("StarCount")]),
        label("NoFinishTip"), node("RedPoint", comps=[image(False)], active=False)])
    monster_cell = node("AwardItem", comps=[image()], active=False, children=[
        node("Bord", comps=[image()], children=[node("Image", comps=[image(False)]),
                                                node("Boss", comps=[image(False)], active=False),
                                                node("Yinmi", comps=[image(False)], active=False)])])
    reward_cell = node("AwardItem", comps=[image()], active=False, children=[
        node("Icon", comps=[image(False)], children=[node("Type", comps=[image(False)], active=False)])])
    task_list = node("TaskList", children=[node("Viewport", children=[node("Content", children=[
        node("TaskItem", children=[node("Award", children=[node("ViewPort", children=[
            node("Content", children=[monster_cell])])])]),
        node("AwardOfPass", children=[node("Award", children=[node("ViewPort", children=[
            node("Content", children=[reward_cell])])])])])])])
    award = node("Award", children=[
        button("FirstReward", children=[node("Bord", children=[
            node("Icon", comps=[image(False)]), node("IconOpened", comps=[image(False)], active=False),
            node("RedPoint", comps=[image(False)], active=False)])]),
        button("Star", children=stars()),
        label("AwardCount"), label("RewardCount"),
        button("MopUp", selectable=True), button("Reset", selectable=True), button("Zuduihanhua"),
        node("MopUpDesc", comps=[text()], children=[button("Icon")])])
    right_top = node("RightTop", children=[node("Top", children=[
        node("TaskInfo", children=[task_list]), label("DesTitle"), label("Power"), label("Describe"), award])])
    cells = [difficulty_cell(d, (120 * d - 400, 0)) for d in range(1, 8)]
    right_bottom = node("RightBottom", children=[
        label("RemainCount"), label("Wave"),
        button("GoChallenge", pos=(300, -60), children=[label("Text")]),
        button("JixuChallenge", pos=(300, -60), active=False),
        node("ViewPort", children=[node("Content", children=cells)])])
    root = node("Copy", stretch=True, comps=[image()], children=[
        node("bg", stretch=True, comps=[image(False)]),
        node("CopyRoot", stretch=True, children=[node("Image", stretch=True, children=[
            node("Top", children=[button("Close", pos=(850, 450))]),
            node("Left", children=[node("ViewPort", children=[node("Content", size=(300, 800), children=[group_cell])])]),
            right_top, right_bottom,
            node("StarTip", active=False, children=[button("Mask")])])])])
    write(OUT, "Copy", root)


def copy_pop():
    cells = [difficulty_cell(d, (150 * d - 300, 0), suggest=True) for d in range(1, 5)]
    root = node("GameCopyPop", stretch=True, children=[
        button("Mask"),
        node("Bg", children=[
            node("Top", children=[label("Text")]),
            node("Center", children=[node("Center", children=[node("ViewPort", children=[
                node("Content", children=cells)])]), label("BottomDescribe")]),
            button("Enter"), button("Reset", selectable=True)])])
    write(OUT, "GameCopyPop", root)


def copy_battle():
    row = node("item", size=(260, 40), comps=[image(), text()])
    # A reward cell as the pet helper's cost rows draw it: the icon, the
    # count text and the tag picture.
    cell = node("item", comps=[image()], children=[node("icon", comps=[image(False)]), label("text"),
                                                   node("tip", comps=[image(False)], active=False)])
    exit_area = node("bg0", size=(280, 41), children=[
        node("list", children=[node("item%d" % i, comps=[image(False)]) for i in range(3)]),
        button("Exit"), label("RemainTime", active=False)])
    info = node("copybattlebg", children=[
        label("tip0"), label("item"), label("tip1"),
        node("scroll0", children=[node("list", size=(260, 200), children=[row])]),
        node("scroll1", children=[node("list", size=(260, 80), children=[cell])])])
    root = node("CopyBattle", stretch=True, children=[node("bg", stretch=True, children=[node("right", children=[
        exit_area, button("arrow_btn"),
        # Where the first copy's guide highlights the page.
        node("GuidePos", size=(280, 120)),
        node("mask", children=[node("bg1", pos=(0, 0), size=(280, 400), children=[info])])])])])
    write(OUT, "CopyBattle", root)


def victory():
    grades = [node(str(k), comps=[image(False)], active=False) for k in (1, 2, 3)]
    reward = node("RewardItem", comps=[image()], active=False, children=[
        node("Icon", comps=[image(False)]), label("num")])
    root = node("CopyWinPop", stretch=True, children=[node("DH", children=[node("BG", children=[
        node("Stars", children=stars("true")), node("Evaluate", children=grades), label("Tip"),
        button("Continue", pos=(-150, -300)), button("Exit", pos=(150, -300)),
        node("RewardSummary", children=[node("ViewPort", children=[node("Content", children=[reward])])])])])])
    write(OUT, "CopyWinPop", root)


def defeat():
    names = ["PetUpgradeLv", "SkillUpgrade", "PetUpgradeStar", "PetEvolve", "PetPractice", "PetGashapon"]
    items = [button(n, pos=(150 * i - 375, 0), children=[node("RedPoint", comps=[image(False)])]
                    if n != "PetGashapon" else []) for i, n in enumerate(names)]
    root = node("DefeatedPop", stretch=True, children=[
        button("Mask"), node("PopRoot", children=[node("MenueItem", children=items)]), label("Text")])
    write(OUT, "DefeatedPop", root)


def copy_map():
    root = node("CopyMap", stretch=True, comps=[image()], children=[
        node("Map", size=(800, 800), comps=[image(False)], children=[
            node("RolePos", children=[label("PosText"), node("UserIcon", comps=[image(False)])]),
            node("MonsterPosGroup")])])
    write(MAP_OUT, "CopyMap", root)


def reward_item_info():
    root = node("RewardItemInfo", stretch=True, comps=[image()], children=[
        node("bg", size=(500, 300), comps=[image()], children=[
            node("item", size=(100, 100), pos=(-150, 50), comps=[image()], children=[
                node("icon", comps=[image(False)]), node("Monster", comps=[image(False)], active=False)]),
            label("name", pos=(50, 100)), label("type", pos=(50, 50)), label("info", pos=(0, -50)),
            button("Get", pos=(0, -120))])])
    write(EXPLORE_OUT, "RewardItemInfo", root)


if __name__ == "__main__":
    copy_window()
    copy_pop()
    copy_battle()
    victory()
    defeat()
    copy_map()
    reward_item_info()
