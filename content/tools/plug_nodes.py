"""Helpers shared by the writers of the sample plug and window templates
(sample_hud_plugs.py, sample_home_notices.py, sample_home_use_item.py,
sample_world_grade.py, sample_panels.py): a scene object that names only the
rect fields it sets, the Image, Text and Button components, the dark text
outline and an item cell's corner count, the welfare milestone row, the writer of a bundle's
template file, the adder of the texts a writer's windows read, the editor
of files that hold one object a line, and the
writer of the sample pictures."""
import json, os, struct, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundles")

BUTTON = {"type": "Button"}


def node(name, size=None, pos=None, comps=None, children=None, active=None):
    n = {"name": name}
    rt = {}
    if size:
        rt["sizeDelta"] = size
    if pos:
        rt["anchoredPosition"] = pos
    if rt:
        n["rectTransform"] = rt
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def stretch(name, comps=None, children=None, active=None):
    """A node filling its parent."""
    n = node(name, comps=comps, children=children, active=active)
    n["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return n


def image(color=None, sprite=None, raycast=False):
    f = {"raycastTarget": raycast}
    if color:
        f["color"] = color
    if sprite:
        f["sprite"] = sprite
    return {"type": "Image", "fields": f}


def text(t, size=20, color=(1, 1, 1, 1), align=4):
    return {"type": "Text", "fields": {"text": t, "raycastTarget": False, "fontSize": size, "color": list(color),
                                       "alignment": align}}


# A dark outline that keeps a small text readable on any picture under it.
OUTLINE = {"type": "Outline", "fields": {"effectColor": [0, 0, 0, 0.95], "effectDistance": [1.5, -1.5]}}


def corner_count(name, cell, font=14, color=(1, 1, 1, 1)):
    """An item cell's count: right-aligned in the lower right corner of a
    cell `cell` pixels wide, outlined dark, so that it reads on the item's
    art instead of sitting across its middle."""
    height = font + 6
    return node(name, size=[cell - 6, height], pos=[0, -cell / 2 + height / 2 + 1],
                comps=[text("", font, color, 8), OUTLINE])


def milestone_row():
    """A welfare milestone row ("AwardItem" of the level and power pages):
    the description "Describe", the reward list "Award/ViewPort/Content" with
    its cell template "AwardItem" (frame "Bord", picture "Bord/Icon", count
    "Bord/Count"), the claim button "GetAward" and the claimed mark "Got"."""
    cell = node("AwardItem", [56, 56], None, None, [
        node("Bord", [56, 56], None, [image([0.3, 0.32, 0.4, 1], raycast=True)], [
            node("Icon", [46, 46], None, [image([1, 1, 1, 1])]),
            corner_count("Count", 56),
        ]),
    ], active=False)
    row = {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 6, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": 3}}
    return node("AwardItem", [560, 70], None, [image([0.15, 0.18, 0.25, 1])], [
        node("Describe", [170, 30], [-185, 0], [text("", 17, align=3)]),
        node("Award", [250, 60], [25, 0], None, [
            node("ViewPort", [250, 60], None, None, [
                node("Content", [250, 60], None, [row], [cell]),
            ]),
        ]),
        node("GetAward", [96, 40], [220, 0], [image([0.85, 0.55, 0.15, 1], raycast=True), BUTTON], [
            node("Text", [96, 40], None, [text("领取", 17)]),
        ]),
        node("Got", [96, 30], [220, 0], [text("已领取", 16, (0.6, 0.6, 0.6, 1))], active=False),
    ], active=False)


# The templates drawn over the map itself (the HUD, the mini map, the
# battle's HUD, the root, the chat strip), whose panels may let the world
# show through.
OVER_THE_WORLD = {("homeui", "home"), ("map_ui", "MinMap"), ("battle_ui", "battle"), ("main", "Main"),
                  ("chat_ui", "chat_main")}


def opaque_backdrops(tree):
    """Draws a window's backdrops opaque: a plain panel image (no sprite) of
    at least 250x150 or stretched over its parent, with an alpha from 0.85
    up, gets alpha 1, so that the HUD and the windows below do not show
    through it as ghosts. Dimmers (a lower alpha) stay as they are."""
    def walk(n):
        rt = n.get("rectTransform", {})
        size = rt.get("sizeDelta", [0, 0])
        stretched = rt.get("anchorMin", [0.5, 0.5]) != rt.get("anchorMax", [0.5, 0.5])
        big = size[0] * size[1] >= 250 * 150 or stretched
        for c in n.get("components", []):
            fields = c.get("fields", {})
            color = fields.get("color")
            if (big and c.get("type") in ("Image", "RawImage") and not fields.get("sprite")
                    and n.get("name") != "madel" and isinstance(color, (list, tuple)) and len(color) == 4
                    and 0.85 <= color[3] < 1):
                fields["color"] = [*color[:3], 1]
        for child in n.get("children", []):
            walk(child)
    walk(tree)
    return tree


def write(bundle, name, tree):
    path = os.path.join(ROOT, bundle, "templates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if (bundle, name) not in OVER_THE_WORLD and not bundle.startswith("minmap"):
        opaque_backdrops(tree)
    with open(path, "w") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)


LOCAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "localization")
# Each language file and the wording it takes; the review language reads
# the simplified one.
LANGUAGES = (("zhs", 0), ("zht", 1), ("en", 2), ("review", 0))


def add_texts(texts):
    """Appends to each language file the texts it lacks. `texts` is a list
    of (text id, (simplified, traditional, English)) pairs; ids a file has
    already keep their wording there."""
    for lang, index in LANGUAGES:
        path = os.path.join(LOCAL, "local_%s.json" % lang)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            text_ = f.read()
        known = {item["key"] for item in json.loads(text_)["items"]}
        lines = "".join(",\n  " + json.dumps({"key": k, "value": v[index]}, ensure_ascii=False)
                        for k, v in texts if k not in known)
        if not lines:
            continue
        end = text_.rstrip().rfind("}")
        end = text_.rstrip()[:end].rfind("}")
        text_ = text_[:end + 1] + lines + text_[end + 1:]
        json.loads(text_)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text_)


def amend_lines(path, change):
    """Rewrites, in place, the objects of a JSON file that holds one object
    a line: `change(obj)` amends an object and returns true when it did;
    the other lines, the indentation and the commas stay as they are."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        body = line.strip().rstrip(",")
        if not body.startswith("{"):
            continue
        try:
            obj = json.loads(body)
        except json.JSONDecodeError:
            continue  # a line that opens the file's outer object
        if change(obj):
            lines[i] = line[:len(line) - len(line.lstrip())] + json.dumps(obj, ensure_ascii=False) + (
                "," if line.rstrip().endswith(",") else "")
    text_ = "\n".join(lines)
    json.loads(text_)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_)


def write_rows(name, key, new_rows):
    """Puts `new_rows` into the sample table content/bundles/json/`name`,
    one row a line: rows of the same `key` are replaced, the others kept."""
    path = os.path.join(ROOT, "json", name)
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    ids = {r[key] for r in new_rows}
    rows = [r for r in rows if r.get(key) not in ids] + new_rows
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def write_png(path, w, h, pixel, level=9):
    """Writes an RGBA picture of w × h pixels; pixel(x, y) gives (r, g, b, a),
    rows from the top; `level` is the compression level."""
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
