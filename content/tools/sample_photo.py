#!/usr/bin/env python3
"""Writes the sample content of photo mode and its preview:

- content/bundles/photograph_ui/templates/:
  - "Photograph": photo mode. "Root" holds the back button "Back", the
    depth slider "ViewDeep/Slider" and the tab group "TabGroup": the action
    tab "Action" with its hidden panel "ActionList" (the list
    "ViewPort/Content" and the hidden cell "Action" with its "Icon"), the
    shutter "TakePhoto" and the display tab "Display" with its hidden panel
    "DisplaySet" (the toggles "ShowSelf", "ShowNPC", "ShowPasserby", on).
  - "PhotoPreview": the preview. "PhotoBg" frames the picture "Photo" with
    the flash "Mask" over it; "Menue" holds "ReTake", "Share" and "Save"
    (with the marks "NotSave" and "Saved").
  - "LogoCamera": the overlay: a camera that keeps the scene (depth only)
    and a canvas with "name" (and its "Lv"), "Logo" and "Adress".
- the texts the windows read.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, add_texts, image, node, text, write

BLUE = [0.22, 0.36, 0.62, 1]
DARK = [0.08, 0.1, 0.16, 0.85]


def stretch(n):
    rt = n.setdefault("rectTransform", {})
    rt.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return n


def button(name, label, size, pos, color=BLUE, children=(), active=None):
    kids = [node("Text", size, None, [text(label, 18)])] if label else []
    kids.extend(children)
    return node(name, size, pos, [image(color, raycast=True), BUTTON], kids, active=active)


def toggle(name, label, pos):
    return node(name, [200, 44], pos, [image([0.2, 0.3, 0.5, 1], raycast=True),
                                       {"type": "Toggle", "fields": {"isOn": True}}], [
        node("Label", [200, 44], None, [text(label, 17)]),
    ])


def photograph():
    actions = node("ActionList", [260, 300], [-150, 210], [image(DARK)], [
        node("ViewPort", [240, 280], None, None, [
            node("Content", [240, 280], None, None, [
                node("Action", [64, 64], None, [image([0.3, 0.45, 0.7, 1], raycast=True), BUTTON], [
                    node("Icon", [56, 56], None, [image([1, 1, 1, 1])]),
                ], active=False),
            ]),
        ]),
    ], active=False)
    display = node("DisplaySet", [220, 170], [-130, 150], [image(DARK)], [
        toggle("ShowSelf", "显示自己", [0, 55]),
        toggle("ShowNPC", "显示NPC", [0, 0]),
        toggle("ShowPasserby", "显示路人", [0, -55]),
    ], active=False)
    slider = node("Slider", [300, 24], None, [image([0.1, 0.1, 0.12, 0.9], raycast=True), {"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 1, "value": 0,
        "fillRect": {"$ref": "Root/ViewDeep/Slider/Fill", "component": "RectTransform"}}}], [
        node("Fill", [300, 24], None, [image([0.35, 0.75, 1, 1])]),
    ])
    tabs = node("TabGroup", [160, 480], [840, -60], None, [
        button("Action", "动作", [130, 70], [0, 180], children=[actions]),
        button("TakePhoto", "拍照", [150, 150], [0, 0], [0.85, 0.45, 0.2, 1]),
        button("Display", "显示", [130, 70], [0, -180], children=[display]),
    ])
    root = stretch(node("Root", None, None, None, [
        button("Back", "返回", [140, 64], [-840, 410], [0.3, 0.3, 0.34, 1]),
        node("ViewDeep", [420, 60], [0, -330], None, [
            slider,
        ]),
        tabs,
    ]))
    return stretch(node("Photograph", None, None, None, [root]))


def preview():
    frame = node("PhotoBg", [1500, 860], [0, 60], [image([0.95, 0.95, 0.95, 1])], [
        node("Photo", [1480, 840], None, [image([1, 1, 1, 1])], [
            node("Mask", [1480, 840], None, [image([1, 1, 1, 1])]),
        ]),
    ])
    menu = node("Menue", [800, 90], [0, -450], None, [
        button("ReTake", "重拍", [160, 60], [-220, 0]),
        button("Share", "分享", [160, 60], [0, 0]),
        button("Save", None, [160, 60], [220, 0], children=[
            node("NotSave", [160, 60], None, [text("保存", 18)]),
            node("Saved", [160, 60], None, [text("已保存", 18)], active=False),
        ]),
    ])
    return stretch(node("PhotoPreview", None, None, [image([0, 0, 0, 0.92], raycast=True)], [frame, menu]))


def logo_camera():
    # Drawn flat over the overlay camera's view (a screen-space canvas the
    # camera holds), in the interface's 1920 x 1080 design size.
    canvas = node("Canvas", None, None, [{"type": "Canvas", "fields": {"renderMode": 1}},
                                         {"type": "CanvasScaler", "fields": {
                                             "uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                             "screenMatchMode": 1}}], [
        node("name", [400, 50], [-700, -460], [text("", 34, align=3)], [
            node("Lv", [160, 50], [280, 0], [text("", 30, align=3)]),
        ]),
        node("Logo", [220, 110], [800, 440], [image([0.95, 0.8, 0.3, 0.9])]),
        node("Adress", [400, 50], [700, -460], [text("", 30, align=5)]),
    ])
    return {"name": "LogoCamera",
            "components": [{"type": "Camera", "fields": {"clearFlags": 3}}],
            "children": [canvas]}


def main():
    write("photograph_ui", "Photograph", photograph())
    write("photograph_ui", "PhotoPreview", preview())
    write("photograph_ui", "LogoCamera", logo_camera())
    add_texts([
        ("-300432", ("照片已保存到相册", "照片已保存到相冊", "Photo saved to the gallery")),
        ("-300433", ("照片保存失败", "照片保存失敗", "The photo could not be saved")),
    ])


if __name__ == "__main__":
    main()
