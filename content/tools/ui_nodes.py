"""Node helpers shared by the sample template writers: a rect-transformed
scene object with its components and children, and the Image and Text
components the sample windows use."""


def node(name, size=(100, 40), pos=None, comps=(), children=(), active=True, stretch=False):
    rect = {"sizeDelta": list(size)}
    if pos is not None:
        rect["anchoredPosition"] = [float(pos[0]), float(pos[1])]
    if stretch:
        rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    n = {"name": name, "rectTransform": rect}
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(hit=True):
    return {"type": "Image", "fields": {"raycastTarget": hit}}


def text(t=""):
    return {"type": "Text", "fields": {"text": t, "raycastTarget": False}}
