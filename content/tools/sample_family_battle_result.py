#!/usr/bin/env python3
"""Writes the family battle's standings and revive window "FamilyBattleResult"
(content/bundles/camp_ui/templates/): the battleground name
"BG/Left/1/Name" with nine city icons "BG/Left/1/Icon/1..9", the tab
buttons "BG/Left/theFamilyWas_Btn" and "BG/Left/individualRanking_Btn"
(each with its "Select" mark), the family and player rankings
"BG/TheFamilyWas" and "BG/IndividualRanking" with their hidden row
templates "rankItem/Viewport/Content/item" ("rank", "rankText",
"familyName" or "name", "score", "kill", "bgSelected"), the return button
"BG/Return" and the revive panel "BG/Failure" with the paid revive
"Confrim" ("icon", "Count", "Text") and the free revive "Relive" ("Text");
and the revive text.

Run it again after changing the layout below; the output is committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, text, write

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.12, 0.15, 0.22, 0.95]
ROW = [0.93, 0.9, 0.82, 1]
DARK = [0.15, 0.12, 0.1, 1]
BTN = [0.55, 0.32, 0.12, 1]

TEXTS = [
    ("-300760", ("复活", "復活", "Revive")),
    ("-1006009", ("战场", "戰場", " field")),
]


def label(name, words, size, pos=None, font=18, color=(1, 1, 1, 1), active=None):
    return node(name, size=size, pos=pos, comps=[text(words, font, color)], active=active)


def button(name, words, size, pos=None, active=None, children=()):
    return node(name, size=size, pos=pos, comps=[image(BTN, raycast=True), BUTTON], active=active,
                children=[label("Text", words, [size[0] - 8, size[1] - 4], font=20, color=GOLD)] + list(children))


def ranking(name, family):
    cells = [node("rank", size=[36, 36], pos=[-250, 0], comps=[image()]),
             label("rankText", "", [40, 30], pos=[-250, 0], color=DARK),
             label("familyName" if family else "name", "", [220, 30], pos=[-90, 0], color=DARK),
             label("score", "", [100, 30], pos=[110, 0], color=DARK),
             node("bgSelected", size=[560, 48], comps=[image([1, 0.9, 0.4, 0.3])], active=False)]
    if not family:
        cells.insert(4, label("kill", "", [80, 30], pos=[220, 0], color=DARK))
    item = node("item", size=[560, 48], comps=[image(ROW, raycast=True), BUTTON], active=False, children=cells)
    content = node("Content", size=[560, 400], comps=[{"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}],
                   children=[item])
    return node(name, size=[580, 420], pos=[120, 0], comps=[image(PANEL)], children=[
        node("rankItem", size=[570, 410], children=[node("Viewport", size=[570, 410], children=[content])])])


def result_window():
    icons = [node(str(i), size=[30, 30], pos=[-80 + 20 * i, -40], comps=[image(GOLD)], active=False)
             for i in range(1, 10)]
    left = node("Left", size=[260, 480], pos=[-360, 0], comps=[image(PANEL)], children=[
        node("1", size=[240, 100], pos=[0, 160], children=[label("Name", "", [240, 34], font=22, color=GOLD),
                                                           node("Icon", size=[240, 40], children=icons)]),
        button("theFamilyWas_Btn", "家族排名", [200, 50], pos=[0, 20],
               children=[node("Select", size=[200, 50], comps=[image([1, 1, 1, 0.25])])]),
        button("individualRanking_Btn", "个人排名", [200, 50], pos=[0, -50],
               children=[node("Select", size=[200, 50], comps=[image([1, 1, 1, 0.25])], active=False)]),
    ])
    failure = node("Failure", size=[420, 220], comps=[image([0.2, 0.05, 0.05, 0.95])], active=False, children=[
        label("Title", "你被击败了", [400, 40], pos=[0, 70], font=24, color=GOLD),
        button("Confrim", "", [180, 56], pos=[-100, -40], children=[
            node("icon", size=[30, 30], pos=[-60, 0], comps=[image()]), label("Count", "", [50, 30], pos=[60, 0])]),
        button("Relive", "", [180, 56], pos=[100, -40]),
    ])
    return node("FamilyBattleResult", comps=[image([0, 0, 0, 0.6], raycast=True)], children=[
        node("BG", size=[1000, 560], comps=[image(PANEL)], children=[
            left, ranking("TheFamilyWas", True), ranking("IndividualRanking", False),
            button("Return", "返回", [100, 44], pos=[440, 240]), failure]),
    ])


if __name__ == "__main__":
    write("camp_ui", "FamilyBattleResult", result_window())
    add_texts(TEXTS)
