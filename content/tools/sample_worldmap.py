#!/usr/bin/env python3
"""Writes the sample world maps' templates: the world map "WorldMap", the
offline-income picker "WorldMapOfflineIncome" and the HUD's corner map plug
"MinMap" (content/bundles/map_ui/templates/). Both lay a 1800 x 1800 picture "Mask/Map" inside a mask; the
world map adds the travel buttons, the player marker, the quay texts, the
boss and habitat markers with their templates, the family-battle cities,
the NPC lists and the habitat filter.

Run it again after changing the layout below; the outputs are committed.
"""
import json, os

from ui_nodes import image, node, text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "bundles", "map_ui", "templates")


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
    # The corner map: a 400 x 400 piece of the picture inside a mask, the
    # position, city name and weather above it.
    picture = node("Map", size=(400, 400), comps=[image(False)], children=[
        node("RolePos", children=[node("UserIcon", comps=[image(False)]),
                                  node("CameraOrientations", comps=[image(False)])]),
        node("MonsterPosGroup", children=[
            node("MonsterPos", active=False, children=[node("Icon", comps=[image(False)])])]),
        node("WorldBossPosGroup", children=[
            node("WorldBossPos", active=False, children=[
                node("Border", children=[node("Icon", comps=[image(False)]), label("Text")])])]),
        node("City"), node("GameCopy"), node("Other"),
    ])
    info = node("PosInfor", pos=(0, -110), size=(200, 40), children=[
        node("Border", children=[label("CityNameText"), node("WeatherIcon", size=(24, 24), comps=[image(False)])]),
        label("PosText", pos=(0, -24)),
    ])
    area = node("ScaleArea", size=(200, 200), children=[
        node("Mask", size=(200, 200), comps=[image(False)], children=[picture]), info])
    return node("MinMap", size=(220, 260), children=[
        node("MasterControl", children=[
            node("BT_MinMap", size=(220, 260), comps=[image()], children=[node("Border", children=[area])])])])


for t in (world_map(), offline_income(), min_map()):
    with open(os.path.join(OUT, t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=1)
        f.write("\n")
