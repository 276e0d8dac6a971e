#!/usr/bin/env python3
"""Writes the sample world maps' templates: the world map "WorldMap", the
offline-income picker "WorldMapOfflineIncome" and the HUD's corner map plug
"MinMap" (content/bundles/map_ui/templates/), the corner map's pictures
(map_ui: the sample world "minmap_sample_world", the player's arrow
"minmap_role" and the camera's view "minmap_view") and the sample world's
safe-zone picture (json "sample_world_safe": white outside the city, where
the city picture of bundle minmap has its colour). The world map lays a 1800 x 1800 picture "Mask/Map" inside a mask; the
world map adds the travel buttons, the player marker, the quay texts, the
boss and habitat markers with their templates, the family-battle cities,
the NPC lists and the habitat filter.

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from plug_nodes import write_png

from ui_nodes import image, node, text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "bundles", "map_ui", "templates")
BUNDLES = os.path.join(ROOT, "bundles")


def button(name, pos=None, label=None, active=True):
    return node(name, pos=pos, comps=[image()], children=[node("Text", comps=[text(label or name)])], active=active)


def label(name, t="", pos=None):
    return node(name, pos=pos, comps=[text(t)])


def pet_marker():
    def half(name):
        return node(name, children=[node("Border", comps=[image()]), node("Icon", comps=[image()])])
    return node("PetAreaMarker", active=False, children=[half("UnLock"), half("Lock")])


def back_and_corner():
    return [
        button("BT_Back", pos=(-850, 450)),
        node("RightDown", pos=(800, -400), children=[
            button("BT_Screen", pos=(0, 0), active=False),
            button("BT_LegendBoss", pos=(0, 60)),
            button("BT_ShowNPC", pos=(0, 120)),
        ]),
    ]


def world_map():
    cities = [button("BT_City_%d" % i, pos=(150 * i, 1500)) for i in range(1, 12)]
    cities.append(button("BT_City_22", pos=(900, 1650)))
    copies = [button("BT_Copy_%d" % i, pos=(150 * i, 300)) for i in range(1, 12)]
    others = [button(n, pos=(300 + 250 * k, 900)) for k, n in enumerate(
        ["BT_Arena", "BT_Camp_Courage", "BT_Camp_Mystery", "BT_Camp_Genius", "BT_Dengta"])]
    guild = []
    for i in range(1, 12):
        guild.append(node("BT_City_%d" % i, pos=(150 * i, 1560), children=[
            node("GuildBattleCityTip", comps=[image()], active=False, children=[
                label("cityName"), node("nametip", children=[label("GuildName")]),
                node("timetip", children=[label("time")])]),
            node("GuildBattleCityTip2", active=False, children=[label("GuildName"), label("score")]),
            node("GuildIcon", comps=[image()], active=False),
        ]))
    picture = node("Map", size=(1800, 1800), comps=[image(False)], children=[
        node("City", children=cities),
        node("GameCopy", children=copies),
        node("Other", children=others),
        node("QuayTimeGroup", children=[label(c, pos=(200 * k, 600)) for k, c in enumerate(["5", "8", "9", "10"])]),
        node("PetArea"),
        pet_marker(),
        node("WorldBossPosGroup"),
        node("WorldBossPos", active=False, children=[
            node("Border", children=[node("Icon", comps=[image()]), label("Text")])]),
        node("GuildBattleCity", children=guild),
        node("RolePos", children=[label("PosText"), node("UserIcon", comps=[image(False)]),
                                  node("CameraOrientations", comps=[image(False)])]),
    ])
    toggles = [node(n, pos=(100 * (k - 2), 0), children=[node(n + "_Toggle_OFF", comps=[image()])])
               for k, n in enumerate(["BT_Init", "BT_Evolve1", "BT_Evolve2", "BT_SuperEvolve", "BT_UltimateEvolve"])]
    npc_list = node("NPCList", active=False, comps=[image()], children=[
        node("Prefal", active=False, children=[node("Cell", comps=[image()], children=[label("Text")])]),
        node("Group", children=[
            node("NPC", children=[node("Mask", children=[node("NPCGroup")])]),
            node("DramaNPC", children=[node("Mask", children=[node("DramaNPCGroup")])]),
        ]),
    ])
    screen = node("ScreenList", pos=(600, 300), active=False, children=[
        node("Border", children=[node("ToggleGroup", children=toggles)])])
    return node("WorldMap", comps=[image()], stretch=True, children=[
        node("Mask", size=(1800, 1800), children=[picture])] + back_and_corner() + [npc_list, screen])


def offline_income():
    picture = node("Map", size=(1800, 1800), comps=[image(False)], children=[node("PetArea"), pet_marker()])
    return node("WorldMapOfflineIncome", comps=[image()], stretch=True,
                children=[node("Mask", size=(1800, 1800), children=[picture])] + back_and_corner())


def min_map():
    # The corner map: a 200 x 200 window on the 400 x 400 picture, in a
    # framed panel, with the city name and the position under it. The
    # player's arrow and the camera's view are placed from the picture's
    # lower left corner (the map code measures from there) and stay in the
    # window's centre while the picture moves under them.
    corner = {"anchorMin": [0, 0], "anchorMax": [0, 0]}

    def icon(name, size, sprite):
        n = node(name, size=size, comps=[sprite_image(sprite)])
        n["rectTransform"].update(corner)
        return n

    role_pos = node("RolePos", stretch=True, children=[
        icon("CameraOrientations", (56, 56), "minmap_view"), icon("UserIcon", (22, 22), "minmap_role")])
    picture = node("Map", size=(400, 400), comps=[sprite_image("minmap_sample_world")], children=[
        role_pos,
        node("MonsterPosGroup", children=[
            node("MonsterPos", size=(14, 14), active=False, children=[node("Icon", size=(14, 14), comps=[image(False)])])]),
        node("WorldBossPosGroup", children=[
            node("WorldBossPos", size=(24, 24), active=False, children=[
                node("Border", size=(24, 24), children=[node("Icon", size=(24, 24), comps=[image(False)]),
                                                        label("Text")])])]),
        node("City"), node("GameCopy"), node("Other"),
    ])
    info = node("PosInfor", pos=(0, -122), size=(200, 44), children=[
        node("Border", pos=(0, 8), size=(200, 26), children=[
            node("CityNameText", size=(160, 26), comps=[styled_text(20)]),
            node("WeatherIcon", pos=(62, 2.6), size=(24, 24), comps=[image(False)], active=False)]),
        node("PosText", pos=(0, -14), size=(200, 20), comps=[styled_text(16, (0.85, 0.9, 1, 1))]),
    ])
    mask = node("Mask", size=(196, 196), comps=[{"type": "RectMask2D"}], children=[picture])
    area = node("ScaleArea", pos=(0, 22), size=(200, 200), children=[mask, info])
    frame = {"type": "Image", "fields": {"raycastTarget": True, "sprite": "panel", "type": 1,
                                         "color": [0.16, 0.2, 0.3, 0.85]}}
    return node("MinMap", size=(220, 260), children=[
        node("MasterControl", size=(220, 260), children=[
            node("BT_MinMap", size=(220, 260), comps=[frame],
                 children=[node("Border", size=(220, 260), children=[area])])])])


def sprite_image(sprite):
    return {"type": "Image", "fields": {"raycastTarget": False, "sprite": sprite}}


def styled_text(size, color=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": "", "raycastTarget": False, "fontSize": size, "alignment": 4,
                                       "color": list(color)}}


# The sample world's city (city 11 of map 1) on the 20 x 13 city picture,
# in the engine's rows (row 0 is the south edge, z = -65): columns 8 to 12,
# rows 2 to 6, that is x from -20 to 30 and z from -45 to 5.
CITY_COLUMNS, CITY_ROWS = range(8, 13), range(2, 7)


def min_map_pictures():
    ui = os.path.join(BUNDLES, "map_ui")
    # The world as seen from above, north up (the top row is the north
    # edge): grass, a shore, the city's block with its streets.
    w, h = 100, 65

    def world(x, y):
        cx, cz = x / 5.0, (h - 1 - y) / 5.0  # city-picture cell under the pixel
        if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
            return (70, 120, 170, 255)
        if int(cx) in CITY_COLUMNS and int(cz) in CITY_ROWS:
            return (150, 130, 105, 255) if x % 5 == 0 or y % 5 == 0 else (205, 185, 145, 255)
        return (95, 150, 85, 255) if (x * 7 + y * 3) % 11 else (80, 135, 75, 255)

    write_png(os.path.join(ui, "minmap_sample_world.png"), w, h, world)

    def role(x, y):
        # An arrow pointing up.
        inside = y >= 2 and abs(x - 10.5) <= (y - 2) * 0.5 and y <= 19 and not (y > 15 and abs(x - 10.5) < 3)
        return (255, 200, 40, 255) if inside else (0, 0, 0, 0)

    write_png(os.path.join(ui, "minmap_role.png"), 22, 22, role)

    def view(x, y):
        # A soft wedge opening upward from the centre.
        dx, dy = x - 27.5, 27.5 - y
        inside = dy > 0 and abs(dx) <= dy * 0.7 and dx * dx + dy * dy <= 27 * 27
        return (255, 255, 255, 90) if inside else (0, 0, 0, 0)

    write_png(os.path.join(ui, "minmap_view.png"), 56, 56, view)

    def safe(x, y):
        return (0, 0, 0, 255) if x in CITY_COLUMNS and y in CITY_ROWS else (255, 255, 255, 255)

    write_png(os.path.join(BUNDLES, "json", "sample_world_safe.png"), 20, 13, safe)


min_map_pictures()
for t in (world_map(), offline_income(), min_map()):
    with open(os.path.join(OUT, t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=1)
        f.write("\n")
