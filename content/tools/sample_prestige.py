#!/usr/bin/env python3
"""Writes the sample content of the prestige detail: "camp_ui"/
"PrestigePropertyDetial", the click mask "mask" over the screen and the
panel "bg" with the list "Property/ViewPort/Content" whose hidden row
template "PropertyItem" holds the texts "prestige_lvl", "prestige_name"
(with a gradient, off), "prestige_min", "prestige_max", "capture_add" and
"shop_discount"; and the discount text it reads."""
from plug_nodes import add_texts, image, node, text, write

GOLD = [0.98, 0.82, 0.35, 1]
COLUMNS = [("prestige_lvl", -300, "等级"), ("prestige_name", -190, "名称"), ("prestige_min", -60, "声望下限"),
           ("prestige_max", 60, "声望上限"), ("capture_add", 180, "捕捉加成"), ("shop_discount", 300, "商店折扣")]


def cell(name, x, words="", color=(1, 1, 1, 1)):
    comps = [text(words, 18, color)]
    if name == "prestige_name" and not words:
        comps.append({"type": "QzGradient", "enabled": False})
    return node(name, size=[120, 36], pos=[x, 0], comps=comps)


def tree():
    item = node("PropertyItem", size=[720, 40], active=False, comps=[image([0.16, 0.19, 0.28, 1])],
                children=[cell(n, x) for n, x, _ in COLUMNS])
    content = node("Content", size=[720, 10], pos=[0, 150], comps=[
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "childAlignment": 1, "childControlWidth": False,
                                                    "childControlHeight": False, "childForceExpandWidth": False,
                                                    "childForceExpandHeight": False}}], children=[item])
    content["rectTransform"]["pivot"] = [0.5, 1]
    mask = node("mask", comps=[image([0, 0, 0, 0.5], raycast=True)])
    mask["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    bg = node("bg", size=[760, 420], comps=[image([0.10, 0.12, 0.18, 0.96], raycast=True)], children=[
        node("Header", size=[720, 36], pos=[0, 180], children=[cell(n + "_title", x, w, GOLD) for n, x, w in COLUMNS]),
        node("Property", size=[740, 320], pos=[0, -20], children=[
            node("ViewPort", size=[740, 320], comps=[{"type": "RectMask2D"}], children=[content])]),
    ])
    root = node("PrestigePropertyDetial", children=[mask, bg])
    root["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return root


write("camp_ui", "PrestigePropertyDetial", tree())
add_texts([("-300019", ("{0}折", "{0}折", "{0}0% off"))])
