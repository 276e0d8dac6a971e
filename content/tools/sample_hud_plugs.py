#!/usr/bin/env python3
"""Writes the sample templates of the HUD's plugs: the currency bar
"Currency" and the function unlock plug "UnlockFunction"
(content/bundles/commonui/templates/) and the device plug "device_info"
(content/bundles/deviceinfo_ui/templates/).

- "Currency": the ten currency children in the order of the bar's types
  (Gold first, DiamondCoin last), each with an icon, its count "Text" and
  its button "BT_<name>".
- "UnlockFunction": the announcement button "BT_ToUnlock" (icon, mount
  display with its "Camera", name and unlock texts), the preview panel
  "FunctionPreviewPanel" and the full-screen announcement panel
  "UnlockFunctionPanel".
- "device_info": "bg" with the three battery bars and the mobile-data and
  LAN pictures with their three quality marks each.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, image, node, text, write


def currency():
    names = ["Gold", "Diamond", "ArenaCoin", "ChangeBadge", "AchieveCoin", "GashaponVoucher", "HuntingCoin",
             "MysteryGashapon", "IntegralCoin", "DiamondCoin"]
    colors = {"Gold": [1, 0.8, 0.2, 1], "Diamond": [0.4, 0.8, 1, 1]}
    kids = []
    for n in names:
        x = -110 if n != "Diamond" else 110
        kids.append(node(n, [200, 44], [x, 0], [image([0, 0, 0, 0.5])], [
            node("Icon", [36, 36], [-78, 0], [image(colors.get(n, [0.8, 0.8, 0.8, 1]))]),
            node("Text", [120, 40], [0, 0], [text("0")]),
            node("BT_" + n, [36, 36], [78, 0], [image([0.3, 0.9, 0.3, 1], raycast=True), BUTTON],
                 [node("Plus", [30, 30], None, [text("+", 24)])]),
        ]))
    return node("Currency", [440, 50], None, None, kids)


def display(name, size):
    return node(name, size, [0, 0], [{"type": "RawImage", "fields": {"raycastTarget": False}}],
                [node("Camera", None, None, [{"type": "Camera"}])], active=False)


def unlock():
    return node("UnlockFunction", [160, 90], None, None, [
        node("BT_ToUnlock", [150, 80], [0, 0], [image([0, 0, 0, 0.5], raycast=True), BUTTON], [
            node("Icon", [56, 56], [-40, 8], [image([1, 1, 1, 1])]),
            display("DisplayUnlockMountImage", [56, 56]),
            node("NameText", [90, 30], [30, 12], [text("", 18)]),
            node("LevelUnlockText", [140, 24], [0, -26], [text("", 14, (1, 0.85, 0.3, 1))]),
        ]),
        node("FunctionPreviewPanel", [420, 240], [-300, -120], [image([0, 0, 0, 0.01], raycast=True)], [
            node("BG", [400, 220], None, [image([0.1, 0.12, 0.18, 0.92])], [
                node("Content", [380, 200], None, None, [
                    node("Icon", [96, 96], [-120, 30], [image([1, 1, 1, 1])]),
                    display("DisplayUnlockMountImage", [96, 96]),
                    node("ContentText", [220, 120], [60, 30], [text("", 18)]),
                    node("LevelUnlockText", [360, 30], [0, -80], [text("", 18, (1, 0.85, 0.3, 1))]),
                ]),
            ]),
        ], active=False),
        node("UnlockFunctionPanel", [1280, 720], None, [image([0, 0, 0, 0.6], raycast=True)], [
            node("Title", [600, 60], [0, -120], [text("新功能开启", 36, (1, 0.85, 0.3, 1))]),
        ], active=False),
    ])


def device():
    # The slider stretches its fill over the part of the bar the charge
    # fills, so the fill adds no size of its own.
    def slider(name, pos, color):
        return node(name, [40, 16], pos, [{"type": "Slider", "fields": {
            "fillRect": {"$ref": "bg/battery_bg/" + name + "/fill", "component": "RectTransform"}, "maxValue": 1}}],
                    [node("fill", [0, 0], None, [image(color)])], active=False)

    # A quality mark is its bars alone, rising from one base line.
    def bars(names, color):
        return [node(n, [30, 20], [0, 0], [image([0, 0, 0, 0])],
                     [node("bar%d" % k, [5, 4 + k * 5], [-10 + k * 8, -10 + (4 + k * 5) / 2], [image(color)])
                      for k in range(3 - i)],
                     active=(i == 0)) for i, n in enumerate(names)]

    return node("device_info", [160, 30], None, None, [
        node("bg", [150, 28], [0, 0], [image([0, 0, 0, 0.4])], [
            node("battery_bg", [48, 20], [-40, 0], [image([0.2, 0.2, 0.2, 1])], [
                slider("good_slider", [0, 0], [0.3, 0.9, 0.3, 1]),
                slider("normal_slider", [0, 0], [1, 0.8, 0.2, 1]),
                slider("poor_slider", [0, 0], [1, 0.3, 0.3, 1]),
            ]),
            node("network_bg", [60, 24], [30, 0], None, [
                node("4g_bg", [60, 24], None, [image([0, 0, 0, 0])], bars(["good_list", "normal_list", "poor_list"],
                                                                         [0.8, 0.9, 1, 1]), active=False),
                node("wifi_bg", [60, 24], None, [image([0, 0, 0, 0])], bars(["good", "normal", "poor"], [0.8, 1, 0.8, 1])),
            ]),
        ]),
    ])


if __name__ == "__main__":
    write("commonui", "Currency", currency())
    write("commonui", "UnlockFunction", unlock())
    write("deviceinfo_ui", "device_info", device())
