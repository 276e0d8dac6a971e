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
- content/bundles/explore_ui/templates/:
  - "PostCardDetail": the postcard detail. "Mask" (the background, with
    the corner button "Close" on it) and "Bg"
    with "Top" (the photo "Icon" with its "Image/Logo", the locked view
    "Lock" with "PreviewIcon", the "Missing" view, and "Describe" with
    "Name", the description "Text" and the share reward
    "Award/AwardCount/Image/Text") and "Bottom" ("GetWay", "Describe",
    "Share", "FirstReward", "Xunlu").
  - "OpenPostCard": one button over the whole screen.
- the preview pictures of the postcards and tidbits ("postcardpreview_icon",
  one per postcard id and "tidbit_<id>");
- the sandbox role's photo of its collected postcard 101
  (content/sandbox/persistent/10001/101.jpg);
- the sample postcards 1000, 1001, 6101 and 6102 and the tidbits 1000 and
  1001 with names, descriptions, previews, share rewards and first rewards
  (the exploration writer's postcards 101 to 103 get theirs there);
- the texts the windows read; the postcard texts -300052 to -300054
  replace what an older sample had under those ids.

Run it again after changing the layout below; the outputs are committed.
"""
import json
import os

from plug_nodes import BUTTON, LOCAL, ROOT, add_texts, image, node, text, write, write_png, write_rows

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
    # The depth's fill runs from the track's left edge to the value: the
    # slider moves its right anchor, the fill itself adds no size.
    fill = node("Fill", None, None, [image([0.35, 0.75, 1, 1])])
    fill["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}
    slider = node("Slider", [300, 24], None, [image([0.1, 0.1, 0.12, 0.9], raycast=True), {"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 1, "value": 0,
        "fillRect": {"$ref": "Root/ViewDeep/Slider/Fill", "component": "RectTransform"}}}], [
        fill,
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


# --- The postcard detail ---

GOLD = [0.98, 0.82, 0.35, 1]
PANEL = [0.10, 0.12, 0.18, 0.97]
CARD = [0.18, 0.22, 0.32, 1]
GREEN = [0.25, 0.62, 0.32, 1]


def label(name, size, pos, words, font=20, color=(1, 1, 1, 1), align=4, active=None):
    return node(name, size, pos, [text(words, font, list(color), align)], active=active)


def postcard_detail():
    photo = [720, 405]
    top = node("Top", [1000, 460], [0, 90], None, [
        node("Icon", photo, [-120, 0], [image([1, 1, 1, 1])], [
            node("Image", photo, None, None, [
                node("Logo", [150, 74], [270, 155], [image([0.95, 0.8, 0.3, 0.9])])])]),
        node("Lock", photo, [-120, 0], [image([0.05, 0.06, 0.09, 1])], [
            node("PreviewIcon", [700, 385], None, [image([0.55, 0.55, 0.6, 1])]),
            label("Text", [300, 50], [0, 0], "未拍摄", 30, (0.9, 0.9, 0.9, 1))]),
        node("Missing", photo, [-120, 0], [image([0.22, 0.22, 0.26, 1])], [
            label("Text", [640, 100], None, "照片已丢失，前往拍摄地可以重新拍摄", 26, (0.9, 0.9, 0.9, 1))], active=False),
        node("Describe", [240, 405], [375, 0], [image(CARD)], [
            label("Name", [230, 50], [0, 170], "", 24, GOLD),
            label("Text", [220, 220], [0, 20], "", 18, (0.85, 0.9, 1, 1), 1),
            node("Award", [230, 90], [0, -150], None, [
                label("Label", [230, 30], [0, 25], "分享奖励", 17, (0.8, 0.9, 1, 1)),
                node("AwardCount", [150, 40], [30, -18], [text("", 20, [0.98, 0.82, 0.35, 1], 3)], [
                    node("Image", [44, 44], [-105, 0], [image([1, 1, 1, 1])], [
                        label("Text", [80, 20], [0, -30], "奖励", 14, GOLD)])])])]),
    ])

    def button(name, words, pos, color):
        return node(name, [200, 64], pos, [image(color, raycast=True), BUTTON], [
            label("Text", [190, 56], None, words, 22, GOLD)])
    bottom = node("Bottom", [1000, 170], [0, -250], [image([0.06, 0.07, 0.10, 0.9])], [
        label("GetWay", [620, 44], [-170, 40], "", 20, (1, 1, 1, 1), 3),
        label("Describe", [620, 44], [-170, -20], "在地图上的拍摄地点拍照即可收集明信片", 17, (0.75, 0.8, 0.9, 1), 3),
        button("Share", "分享", [380, 0], GREEN),
        button("FirstReward", "首次奖励", [380, 0], [0.16, 0.36, 0.62, 1]),
        button("Xunlu", "前往", [160, 0], [0.16, 0.36, 0.62, 1]),
    ])
    bg = node("Bg", [1040, 720], [0, 0], [image(PANEL, raycast=True)], [top, bottom])
    return stretch(node("PostCardDetail", None, None, None, [
        # The background closes the detail; its corner button is part of it.
        stretch(node("Mask", None, None, [image([0, 0, 0, 0.7], raycast=True)], [
            node("Close", [64, 56], [590, 330], [image([0.85, 0.15, 0.15, 1], raycast=True)], [
                label("Text", [60, 50], None, "X", 24, GOLD)])])), bg]))


def open_postcard():
    return stretch(node("OpenPostCard", None, None, [image([0, 0, 0, 0.01], raycast=True), BUTTON], [
        node("Button", [240, 80], [0, -300], [image([0.16, 0.36, 0.62, 1])], [
            label("Text", [230, 70], None, "拍摄明信片", 24, GOLD)])]))


# --- Preview pictures and rows ---

# Postcard id (or tidbit key) -> (sky, ground, sun) colours of its little landscape.
PREVIEWS = {
    "101": ((250, 160, 90), (40, 70, 120), (255, 220, 120)),
    "102": ((150, 200, 250), (90, 160, 80), (255, 250, 220)),
    "103": ((120, 180, 140), (60, 100, 50), (240, 240, 200)),
    "1000": ((90, 110, 190), (50, 60, 90), (250, 250, 250)),
    "1001": ((200, 220, 250), (170, 150, 110), (255, 230, 150)),
    "6101": ((120, 200, 230), (220, 200, 140), (255, 240, 180)),
    "6102": ((170, 140, 210), (80, 70, 110), (255, 210, 230)),
    "tidbit_1000": ((250, 210, 220), (120, 190, 120), (255, 170, 60)),
    "tidbit_1001": ((200, 230, 250), (150, 120, 200), (255, 255, 255)),
}


def preview_pixel(sky, ground, sun, w, h):
    def pixel(x, y):
        horizon = h * 0.62 + 6 * ((x * 7) % 23) / 23.0
        if (x - w * 0.72) ** 2 + (y - h * 0.3) ** 2 < (h * 0.12) ** 2:
            return (sun[0], sun[1], sun[2], 255)
        if y < horizon:
            t = y / horizon
            return (int(sky[0] * (1 - 0.3 * t)), int(sky[1] * (1 - 0.2 * t)), int(sky[2] * (1 - 0.1 * t)), 255)
        return (ground[0], ground[1], ground[2], 255)
    return pixel


def previews():
    for name, (sky, ground, sun) in PREVIEWS.items():
        write_png(os.path.join(ROOT, "postcardpreview_icon", name + ".png"), 160, 90,
                  preview_pixel(sky, ground, sun, 160, 90))


# The sandbox role's photo of the postcard it has collected (101, the
# harbour at sunset), as the postcard spot would have left it in the role's
# folder; the sandbox runs copy content/sandbox/persistent into the client's
# fresh persistent folder. Its bytes are PNG (the client reads a picture
# file by its content).
SANDBOX_ROLE, SANDBOX_POSTCARD = 10001, "101"


def sandbox_photos():
    folder = os.path.join(ROOT, "..", "sandbox", "persistent", str(SANDBOX_ROLE))
    os.makedirs(folder, exist_ok=True)
    sky, ground, sun = PREVIEWS[SANDBOX_POSTCARD]
    write_png(os.path.join(folder, SANDBOX_POSTCARD + ".jpg"), 320, 180, preview_pixel(sky, ground, sun, 320, 180))


def rows():
    json_dir = os.path.join(ROOT, "json")
    with open(os.path.join(json_dir, "Postcard.json"), encoding="utf-8") as f:
        cards = {r["Postcard_id"]: r for r in json.load(f)}
    named = {1000: ("-9500301", "-9500311"), 1001: ("-9500302", "-9500312"), 6101: ("-9500303", "-9500313"),
             6102: ("-9500304", "-9500314")}
    changed = []
    for pid, (name, describe) in named.items():
        if pid not in cards:
            continue
        row = dict(cards[pid])
        row.update({"Postcard_name": name, "describe": describe, "Photo_id": pid, "share": [10030001, 2],
                    "First_reward": 9501})
        changed.append(row)
    write_rows("Postcard.json", "Postcard_id", changed)
    with open(os.path.join(json_dir, "pet_Practice_Tidbit.json"), encoding="utf-8") as f:
        tidbits = {r["Tidbit_id"]: r for r in json.load(f)}
    changed = []
    for tid, name in ((1000, "-9500321"), (1001, "-9500322")):
        if tid in tidbits:
            row = dict(tidbits[tid])
            row.update({"Tidbit_name": name, "Photo_id": "tidbit_%d" % tid})
            changed.append(row)
    write_rows("pet_Practice_Tidbit.json", "Tidbit_id", changed)


def set_texts(texts):
    """Gives each language file these texts, replacing what it had under
    the same ids."""
    for lang, index in (("zhs", 0), ("zht", 1), ("en", 2), ("review", 0)):
        path = os.path.join(LOCAL, "local_%s.json" % lang)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        wanted = dict(texts)
        for i, line in enumerate(lines):
            stripped = line.strip().rstrip(",")
            if not stripped.startswith('{"key"'):
                continue
            item = json.loads(stripped)
            if item["key"] in wanted:
                comma = "," if line.rstrip().endswith(",") else ""
                lines[i] = line[:len(line) - len(line.lstrip())] + json.dumps(
                    {"key": item["key"], "value": wanted[item["key"]][index]}, ensure_ascii=False) + comma
        text_ = "\n".join(lines)
        json.loads(text_)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text_)
    add_texts(texts)


POSTCARD_TEXTS = [
    ("-300052", ("该明信片暂时无法自动寻路", "該明信片暫時無法自動尋路", "No path to this postcard's spot")),
    ("-300053", ("{0}：拍摄地点（{1}，{2}）", "{0}：拍攝地點（{1}，{2}）", "{0}: taken at ({1}, {2})")),
    ("-300054", ("x{0}", "x{0}", "x{0}")),
]
TEXTS = [
    ("-300041", ("当前地图无法寻路", "當前地圖無法尋路", "No path finding on this map")),
    ("-300055", ("分享成功", "分享成功", "Shared")),
    ("-300039", ("该花絮尚未解锁", "該花絮尚未解鎖", "This tidbit is still locked")),
    ("-9500301", ("星空观景台", "星空觀景台", "Starlit Lookout")),
    ("-9500302", ("沙丘驿站", "沙丘驛站", "Dune Post")),
    ("-9500303", ("小岛海滩", "小島海灘", "Isle Beach")),
    ("-9500304", ("紫雾山谷", "紫霧山谷", "Violet Mist Valley")),
    ("-9500311", ("夜空下的观景台，星光洒满山坡。", "夜空下的觀景台，星光灑滿山坡。", "A lookout under the night sky.")),
    ("-9500312", ("沙丘旁的小驿站，旅人在此歇脚。", "沙丘旁的小驛站，旅人在此歇腳。", "A small post by the dunes.")),
    ("-9500313", ("阳光下的小岛海滩。", "陽光下的小島海灘。", "The isle's sunny beach.")),
    ("-9500314", ("薄雾笼罩的紫色山谷。", "薄霧籠罩的紫色山谷。", "A valley in violet mist.")),
    ("-9500315", ("夕阳染红了海港的天空。", "夕陽染紅了海港的天空。", "Sunset over the harbour.")),
    ("-9500316", ("风车在山坡上慢慢转动。", "風車在山坡上慢慢轉動。", "Windmills turning on the hill.")),
    ("-9500317", ("古树下的绿荫小径。", "古樹下的綠蔭小徑。", "A shady path under the old tree.")),
    ("-9500321", ("午后小憩", "午後小憩", "Afternoon Nap")),
    ("-9500322", ("雨后彩虹", "雨後彩虹", "Rainbow After Rain")),
]


def main():
    write("photograph_ui", "Photograph", photograph())
    write("photograph_ui", "PhotoPreview", preview())
    write("photograph_ui", "LogoCamera", logo_camera())
    write("explore_ui", "PostCardDetail", postcard_detail())
    write("explore_ui", "OpenPostCard", open_postcard())
    previews()
    sandbox_photos()
    rows()
    add_texts([
        ("-300432", ("照片已保存到相册", "照片已保存到相冊", "Photo saved to the gallery")),
        ("-300433", ("照片保存失败", "照片保存失敗", "The photo could not be saved")),
    ] + TEXTS)
    set_texts(POSTCARD_TEXTS)


if __name__ == "__main__":
    main()
