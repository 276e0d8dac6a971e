#!/usr/bin/env python3
"""Draws the small pictures that the road's windows showed as plain colour
squares, and names them in the templates that hold those images. Every
picture is a shape of our own, drawn as sample_road_art.py draws; each lies
in the bundle of the template that shows it:

- task_ui: the tracker's fold button "btn_fold" (a double chevron; the
  tracker turns the button over when it folds); the security medals
  "medal_1" to "_3" (bronze, silver, gold; the family ranking's medals,
  larger), the pool pictures "jackpot_1" to "_3" and the pool's multiple
  marks "multiple_2" to "_4"; the ring page's 满星 check box "check_box"
  and its tick "check_mark", which the road halls' track toggles show too;
- commonui: the currency bar's pictures "currency_<child>" (gold,
  diamonds, gacha vouchers, mystery tickets, diamond coins), copies of the
  item pictures of those currencies that the shops show, and the points
  coin "currency_IntegralCoin", drawn here; the other currencies without an
  item picture keep their colour; prop_icon holds the gold
  coin by its currency number "1", which prices and costs show; bag_ui
  holds the gold and diamond copies of the fashion prices, recharge_ui the
  diamond of its count, mysteryshop_ui the gold of the store's first shop;
- camp_ui: the escort's star "escort_star";
- bag_ui: the alchemy row's stars "star_on" and "star_off" and the goods
  page's corner horn "horn";
- honor_ui: the arrow between the two ranks "arrow_next";
- userinfo_ui, social_ui: the fold arrows of the title types
  ("arrow_title", pointing right and turned down as its type opens) and of
  the friend sections ("arrow_friend", pointing left and turned down);
- airdrop_ui: the air-drop goods "goods_51" (compressed biscuits),
  "goods_52" (a medical kit) and "goods_53" (an energy core);
- alltoghter_ui and explore_ui: the family donation's knot "tongxinjie"
  (同心结), in the donation page and in its question;
- shop_ui: the lucky draw's milestone boxes "indiana_box";
- achieve_ui: the achievement rows' badge "achieve_badge";
- carvediamond_ui: the payout's heap of diamonds "diamond_heap";
- duelcenter_ui: the padlock of a slot not yet open "lock_slot";
- pet_ui: the secret-skill tab's padlock, the bundle's own "icon_lock";
- diamondprincess_ui: the rare prize's corner tag "tag_rare";
- localization_chinesesimplified: the recharge centre's week and month
  cards "zhouka" and "yueka" and the passive skill mark "icon_BEI", which
  were single-colour placeholders;
- pet_skill_type_icon: the skills' cost marks "icon_1" to "icon_5", an
  energy drop with the cost, which were single-colour placeholders.

A template looks a picture up by name in every bundle open at the time, so
each name is one no other bundle uses (or, for a copy, the same picture).
The templates are written by the other sample writers; run this one after
them. An image that takes a picture here is made white, so the picture
shows in its own colours. Run it again after changing a shape below; the
outputs are committed.
"""
import json
import os
import shutil

from plug_nodes import ROOT
from sample_road_art import (GOLD, GOLD_DARK, PADLOCK, WHITE, any_of, circle, draw, ellipse, lettering, medal, minus,
                             polygon, rect, ring, scaled, segment, star, vertical)

LANGUAGE = "localization_chinesesimplified"
BRONZE, BRONZE_DARK = (215, 140, 80, 255), (130, 75, 35, 255)
SILVER, SILVER_DARK = (225, 230, 240, 255), (125, 130, 150, 255)
GOLDEN, GOLDEN_DARK = (250, 205, 80, 255), (170, 115, 30, 255)
METALS = ((BRONZE, BRONZE_DARK), (SILVER, SILVER_DARK), (GOLDEN, GOLDEN_DARK))


def copy(src_bundle, src_name, bundle, name):
    shutil.copyfile(os.path.join(ROOT, src_bundle, src_name + ".png"), os.path.join(ROOT, bundle, name + ".png"))


# --- Pictures ---

def fold_button():
    # A dark blue key with a light double chevron pointing left: the
    # tracker's body slides out to the left.
    draw("task_ui", "btn_fold", 40, 40, [
        (rect(1, 1, 39, 39, 7), (40, 60, 100, 255)),
        (rect(3, 3, 37, 37, 6), vertical((80, 110, 165, 255), (45, 70, 120, 255), 40)),
        (any_of(segment(19, 12, 11, 20, 4), segment(11, 20, 19, 28, 4)), (235, 240, 250, 255)),
        (any_of(segment(29, 12, 21, 20, 4), segment(21, 20, 29, 28, 4)), (235, 240, 250, 255)),
    ])


def currencies():
    # The shops draw each currency by its item picture; the bar shows the
    # same ones.
    items = {"Gold": "prop_1", "Diamond": "prop_2", "GashaponVoucher": "10050101", "MysteryGashapon": "10050102",
             "DiamondCoin": "10050404"}
    for child, item in items.items():
        copy("prop_icon", item, "commonui", "currency_" + child)
    copy("prop_icon", "prop_1", "bag_ui", "currency_Gold")
    copy("prop_icon", "prop_1", "exchange_ui", "currency_Gold")
    # Prices and costs name a currency picture by its currency number (1 is
    # gold): "1" is the gold coin, never a head.
    copy("prop_icon", "prop_1", "prop_icon", "1")
    # The store shows the gold shop first without drawing its currency: the
    # template carries the gold picture the selection would draw.
    copy("prop_icon", "1", "mysteryshop_ui", "currency_Gold")
    for bundle in ("bag_ui", "recharge_ui"):
        copy("prop_icon", "prop_2", bundle, "currency_Diamond")


def integral_coin():
    # The points a player earns (the shop centre's own currency): a teal
    # coin with a light rim and 积 in its middle.
    inside, colour = lettering("积", 36, 36, 20, (20, 70, 75, 255))
    draw("commonui", "currency_IntegralCoin", 36, 36, [
        (circle(18, 18, 17), (40, 120, 125, 255)),
        (circle(18, 18, 15), (110, 210, 200, 255)),
        (ring(18, 18, 13, 11.5), (200, 245, 235, 255)),
        (inside, colour),
    ])


def stars():
    # A gold star with a darker edge; the unlit one is a dim slate star.
    def five(bundle, name, size, face, edge):
        c, r = size / 2, size / 2 - 1
        draw(bundle, name, size, size, [
            (star(c, c + 1, r, r * 0.45), edge),
            (star(c, c + 1, r - 3, (r - 3) * 0.45), face),
        ])
    five("camp_ui", "escort_star", 48, GOLD, GOLD_DARK)
    five("bag_ui", "star_on", 32, GOLD, GOLD_DARK)
    five("bag_ui", "star_off", 32, (70, 78, 98, 255), (40, 45, 60, 255))


def horn():
    # A gold loudspeaker with two sound waves.
    draw("bag_ui", "horn", 48, 48, [
        (polygon([(6, 18), (14, 18), (28, 8), (28, 40), (14, 30), (6, 30)]), GOLD_DARK),
        (polygon([(8, 20), (15, 20), (26, 12), (26, 36), (15, 28), (8, 28)]), GOLD),
        (minus(ring(28, 24, 10, 7), lambda x, y: x < 31), (250, 235, 180, 255)),
        (minus(ring(28, 24, 17, 14), lambda x, y: x < 34), (250, 235, 180, 255)),
    ])


def arrows():
    # The honour page's arrow from one rank to the next.
    draw("honor_ui", "arrow_next", 60, 24, [
        (polygon([(2, 8), (40, 8), (40, 2), (58, 12), (40, 22), (40, 16), (2, 16)]), GOLD_DARK),
        (polygon([(4, 10), (42, 10), (42, 6), (54, 12), (42, 18), (42, 14), (4, 14)]), GOLD),
    ])
    # The fold arrows of the title types (right) and of the friend
    # sections (left).
    draw("userinfo_ui", "arrow_title", 24, 24, [
        (polygon([(6, 3), (21, 12), (6, 21)]), GOLD_DARK),
        (polygon([(8, 6), (18, 12), (8, 18)]), GOLD),
    ])
    draw("social_ui", "arrow_friend", 24, 24, [
        (polygon([(18, 3), (3, 12), (18, 21)]), GOLD_DARK),
        (polygon([(16, 6), (6, 12), (16, 18)]), GOLD),
    ])


def security():
    # The medals: a ribbon and a disc with a star, in the medal's metal;
    # the pools: a pot of coins of that metal; the multiples: a tag of that
    # metal with the multiple.
    for kind, (face, rim) in enumerate(METALS, 1):
        draw("task_ui", "medal_%d" % kind, 64, 64, scaled(medal(face, rim), 1.6))
        coins = any_of(*(circle(cx, cy, 9) for cx, cy in ((28, 22), (40, 18), (52, 22), (34, 14), (46, 12))))
        draw("task_ui", "jackpot_%d" % kind, 80, 60, [
            (coins, rim),
            (any_of(*(circle(cx, cy, 7) for cx, cy in ((28, 22), (40, 18), (52, 22), (34, 14), (46, 12)))), face),
            (polygon([(14, 26), (66, 26), (60, 56), (20, 56)]), (95, 60, 40, 255)),
            (rect(10, 24, 70, 32, 3), (140, 95, 60, 255)),
            (rect(18, 40, 62, 44), rim),
        ])
        draw("task_ui", "multiple_%d" % (kind + 1), 40, 30, [
            (rect(1, 3, 39, 27, 6), rim),
            (rect(3, 5, 37, 25, 5), face),
            lettering("×%d" % (kind + 1), 40, 30, 18, (60, 35, 20, 255)),
        ])


def check_box():
    # The ring page's check box beside 满星: a framed well, and its gold tick.
    draw("task_ui", "check_box", 30, 30, [
        (rect(1, 1, 29, 29, 5), (150, 160, 185, 255)),
        (rect(3, 3, 27, 27, 4), (30, 34, 46, 255)),
    ])
    draw("task_ui", "check_mark", 22, 22, [
        (any_of(segment(4, 11, 9, 17, 4), segment(9, 17, 19, 5, 4)), GOLD),
    ])


def airdrop_goods():
    # 51: compressed biscuits, a tan bar with docked holes; 52: a medical
    # kit, a white case with a red cross; 53: an energy core, a glowing
    # cyan crystal in a dark ring.
    draw("airdrop_ui", "goods_51", 40, 40, [
        (rect(4, 9, 36, 31, 4), (150, 105, 55, 255)),
        (rect(6, 11, 34, 29, 3), (220, 175, 110, 255)),
        (any_of(*(circle(x, y, 1.6) for x in (12, 20, 28) for y in (16, 24))), (150, 105, 55, 255)),
    ])
    draw("airdrop_ui", "goods_52", 40, 40, [
        (rect(13, 5, 27, 12, 2), (120, 125, 135, 255)),
        (rect(3, 9, 37, 35, 4), (160, 165, 175, 255)),
        (rect(5, 11, 35, 33, 3), (245, 245, 248, 255)),
        (any_of(rect(17, 14, 23, 30), rect(12, 19, 28, 25)), (215, 50, 50, 255)),
    ])
    draw("airdrop_ui", "goods_53", 40, 40, [
        (circle(20, 20, 18), (40, 60, 90, 255)),
        (circle(20, 20, 15), (90, 220, 240, 80)),
        (polygon([(20, 6), (29, 16), (24, 33), (16, 33), (11, 16)]), (80, 210, 235, 255)),
        (polygon([(20, 9), (25, 16), (20, 30), (15, 16)]), (200, 250, 255, 255)),
    ])


def knot():
    # 同心结: a red Chinese knot, a diamond of loops with a bead and a
    # tassel.
    red, dark = (215, 45, 45, 255), (140, 20, 25, 255)
    loops = any_of(*(ring(cx, cy, 6, 3.2) for cx, cy in ((24, 6), (14, 16), (34, 16), (24, 26))))
    body = polygon([(24, 6), (34, 16), (24, 26), (14, 16)])
    layers = [
        (body, dark),
        (polygon([(24, 9), (31, 16), (24, 23), (17, 16)]), red),
        (loops, red),
        (circle(24, 32, 3), GOLD),
        (polygon([(20, 34), (28, 34), (30, 46), (18, 46)]), red),
        (any_of(segment(21, 36, 20, 45, 1), segment(24, 36, 24, 45, 1), segment(27, 36, 28, 45, 1)), dark),
    ]
    for bundle in ("alltoghter_ui", "explore_ui"):
        draw(bundle, "tongxinjie", 48, 48, layers)


def indiana_box():
    # The lucky draw's milestone box: a purple gift box tied with gold.
    draw("shop_ui", "indiana_box", 40, 34, [
        (rect(4, 12, 36, 32, 2), (110, 60, 160, 255)),
        (rect(2, 8, 38, 15, 2), (150, 90, 200, 255)),
        (any_of(rect(17, 8, 23, 32), rect(2, 10, 38, 12)), GOLD),
        (any_of(ellipse(14, 6, 6, 3.5), ellipse(26, 6, 6, 3.5)), GOLD_DARK),
        (any_of(ellipse(14, 6, 3.5, 1.8), ellipse(26, 6, 3.5, 1.8)), (110, 60, 160, 255)),
    ])


def achieve_badge():
    # A gold cup on a round blue badge.
    draw("achieve_ui", "achieve_badge", 48, 48, [
        (circle(24, 24, 23), (40, 70, 130, 255)),
        (circle(24, 24, 20), (70, 110, 185, 255)),
        (polygon([(14, 11), (34, 11), (31, 26), (17, 26)]), GOLD),
        (any_of(ring(13, 16, 4.5, 2.3), ring(35, 16, 4.5, 2.3)), GOLD),
        (rect(22, 26, 26, 32), GOLD_DARK),
        (rect(16, 32, 32, 37, 2), GOLD_DARK),
        (star(24, 18, 4.5, 2), (255, 245, 200, 255)),
    ])


def diamond_heap():
    # Three diamonds in a heap, the payout of the team challenge.
    def gem(cx, cy, s):
        top = polygon([(cx - s, cy), (cx - s * 0.6, cy - s * 0.6), (cx + s * 0.6, cy - s * 0.6), (cx + s, cy)])
        bottom = polygon([(cx - s, cy), (cx + s, cy), (cx, cy + s * 1.1)])
        return [(top, (170, 230, 255, 255)), (bottom, (60, 150, 230, 255)),
                (polygon([(cx - s * 0.3, cy - s * 0.6), (cx + s * 0.3, cy - s * 0.6), (cx, cy)]),
                 (230, 248, 255, 255))]
    draw("carvediamond_ui", "diamond_heap", 96, 96, gem(30, 56, 22) + gem(66, 56, 22) + gem(48, 34, 26))


def duel_lock():
    # A slot of the duel centre not open yet: the mounts' padlock, twice as
    # large, in the middle of the slot.
    draw("duelcenter_ui", "lock_slot", 80, 80, scaled(PADLOCK, 2, 10, 4))


def rare_tag():
    # The rare prize's corner tag: a gold corner with a dark red 稀 in its
    # upper right.
    inside, colour = lettering("稀", 17, 17, 13, (150, 30, 25, 255))
    draw("diamondprincess_ui", "tag_rare", 30, 30, [
        (polygon([(0, 0), (30, 0), (30, 30)]), GOLD_DARK),
        (polygon([(3, 1), (29, 1), (29, 27)]), GOLD),
        (lambda x, y: inside(x - 13, y), lambda x, y: colour(x - 13, y)),
    ])


def recharge_cards():
    # The week and the month card: a card of its colour with a chip and its
    # name in the middle.
    for name, words, back, edge in (("zhouka", "周卡", (140, 90, 215, 255), (85, 45, 150, 255)),
                                    ("yueka", "月卡", (245, 190, 60, 255), (170, 110, 25, 255))):
        draw(LANGUAGE, name, 64, 64, [
            (rect(4, 10, 60, 54, 6), edge),
            (rect(6, 12, 58, 52, 5), back),
            (rect(10, 16, 22, 25, 2), (255, 230, 150, 255)),
            (rect(6, 42, 58, 46), (255, 255, 255, 70)),
            lettering(words, 64, 64, 18, (255, 255, 255, 255), 3),
        ])


def skill_marks():
    # The cost marks of the active skills: an energy drop with the cost;
    # the passive mark: a green disc with 被.
    for cost in range(1, 6):
        draw("pet_skill_type_icon", "icon_%d" % cost, 32, 32, [
            (polygon([(16, 1), (27, 15), (27, 20), (16, 31), (5, 20), (5, 15)]), (30, 80, 160, 255)),
            (polygon([(16, 4), (24, 15), (24, 20), (16, 28), (8, 20), (8, 15)]), (70, 150, 235, 255)),
            lettering(str(cost), 32, 32, 17, WHITE, 1),
        ])
    draw(LANGUAGE, "icon_BEI", 32, 32, [
        (circle(16, 16, 15), (35, 110, 60, 255)),
        (circle(16, 16, 13), (70, 170, 95, 255)),
        lettering("被", 32, 32, 17, WHITE),
    ])


# --- The templates that show them ---

PICTURES = {
    ("task_ui", "Task"): {"MasterControl/BT_OpenTask/BT_OpenTask": "btn_fold"},
    ("commonui", "Currency"): {child + "/Icon": "currency_" + child for child in (
        "Gold", "Diamond", "GashaponVoucher", "MysteryGashapon", "DiamondCoin", "IntegralCoin")},
    ("camp_ui", "CampMateriel"): {"BG/Border/StartLv/StarItem": "escort_star"},
    ("camp_ui", "CampTransportation"): {"BG/StartLv/StarItem": "escort_star"},
    ("bag_ui", "NewBag"): dict(
        [("bg/mid/itemType/Top/horn", "horn")] +
        [("bg/mid/AlchemyType/left/bg/BtnArr/item/child/stars_%s/%d" % (state, i), "star_" + lit)
         for state, lit in (("yes", "on"), ("no", "off")) for i in range(3)] +
        [("bg/FashionCenter/FashionRoot/FashionDetial/Type/Price/%s/Money/%d" % (price, kind), picture)
         for price in ("OriginalPrice", "CurrentPrice")
         for kind, picture in ((1, "currency_Gold"), (2, "currency_Diamond"))]),
    ("recharge_ui", "recharge"): {"bg/right/gem/icon": "currency_Diamond"},
    ("exchange_ui", "Exchange"): {"Bg/Coin/Icon": "currency_Gold"},
    ("mysteryshop_ui", "Mysteryshop"): {"Bg/Coin/Image": "currency_Gold"},
    ("honor_ui", "Honor"): {"Root/Top/Between": "arrow_next"},
    ("userinfo_ui", "UserInfo"): {"UserInfoRoot/Image/ChenghaoPanel/Templates/TitleType/TapControl/arrow": "arrow_title"},
    ("social_ui", "WinSocial"): {"bg/mid/left/FriendContent/Friend/ViewPort/Content/%s/TapControl/arrow" % section:
                                 "arrow_friend" for section in ("GoodFriend", "Stranger", "Blacklist", "Invite")},
    ("task_ui", "SecurityTask"): {
        "bg/right/bg/madel/Image": "medal_1", "bg/right/bg/madel/Image (1)": "medal_2",
        "bg/right/bg/madel/Image (2)": "medal_3",
        "bgleft/left/bg/top/info/bronze_Jackpot": "jackpot_1", "bgleft/left/bg/top/info/silver_Jackpot": "jackpot_2",
        "bgleft/left/bg/top/info/Gold_Jackpot": "jackpot_3",
        "bgleft/left/bg/down/NeedMedalNum/Image": "multiple_2", "bgleft/left/bg/down/NeedMedalNum/Image (1)": "multiple_3",
        "bgleft/left/bg/down/NeedMedalNum/Image (2)": "multiple_4"},
    ("task_ui", "Taskexchange"): {"bg/mid/iconArr/Image": "medal_1", "bg/mid/iconArr/Image (1)": "medal_2",
                                  "bg/mid/iconArr/Image (2)": "medal_3"},
    ("task_ui", "TaskPanel"): {"Root/bg/right_Run/content/top/schedule/maxStarToggle": "check_box",
                               "Root/bg/right_Run/content/top/schedule/maxStarToggle/Checkmark": "check_mark",
                               "Root/bg/right_main/bg/Mask/ViewPort/Content/Tab/node/Toggle": "check_box",
                               "Root/bg/right_main/bg/Mask/ViewPort/Content/Tab/node/Toggle/on": "check_mark"},
    ("task_ui", "TaskShow"): {"Root/bg/right_Run/content/top/schedule/maxStarToggle": "check_box",
                              "Root/bg/right_Run/content/top/schedule/maxStarToggle/Checkmark": "check_mark"},
    ("airdrop_ui", "AirDrop_info"): {"bg/center/Scroll/Viewport/Content/item/airDropInfo/goods%d/icon" % g:
                                     "goods_%d" % g for g in (51, 52, 53)},
    ("airdrop_ui", "AirDrop_Exchange"): {"bg/center/Scroll/Viewport/Content/item/airDropInfo/goods%d/icon" % g:
                                         "goods_%d" % g for g in (51, 52, 53)},
    ("alltoghter_ui", "AllTogether"): {"AllTogetherRoot/Bg/TopPanel/DownBox/Item_Me/Icon/Icon_1": "tongxinjie",
                                       "AllTogetherRoot/Bg/TopPanel/DownBox/Item_Famliy/Icon/Icon_2": "tongxinjie"},
    ("explore_ui", "SendDonateDetail"): {"Bg/Deblocking/Describe/Image": "tongxinjie"},
    ("shop_ui", "ShopCenter"): {"Bg/Snatch/NormalSale/bg/AddedBonus/Menue/%d/Icon" % k: "indiana_box"
                                for k in range(1, 6)},
    ("achieve_ui", "Achieve"): {"Main/Templates/%s/Epithet" % row: "achieve_badge" for row in ("GroupRow", "SingleRow")},
    ("carvediamond_ui", "CarveDiamond"): {"root/Bg/MainPage/MiddlePanel/Reward/Icon": "diamond_heap"},
    ("duelcenter_ui", "DuelCenter"): {"bg/mid/Scroll View/Viewport/Content/%s/bossInfo/obj3/lock" % slot: "lock_slot"
                                      for slot in ("Image", "Image (1)")},
    ("pet_ui", "pet_main_skill"): {"bg/menu/btn_esoteric/lock": "icon_lock"},
    ("diamondprincess_ui", "DiamondPrincess"): {"Bg/Right/Maps_Item/Special": "tag_rare"},
}


def child(node, path):
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c["name"] == name), None)
        if node is None:
            raise KeyError(path)
    return node


def name_pictures():
    for (bundle, template), images in PICTURES.items():
        path = os.path.join(ROOT, bundle, "templates", template + ".json")
        with open(path, encoding="utf-8") as f:
            tree = json.load(f)
        for node_path, sprite in images.items():
            image = next(c for c in child(tree, node_path)["components"] if c["type"] == "Image")
            image["fields"]["sprite"] = sprite
            image["fields"]["color"] = [1, 1, 1, 1]
        with open(path, "w", encoding="utf-8") as out:
            json.dump(tree, out, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    fold_button()
    currencies()
    integral_coin()
    stars()
    horn()
    arrows()
    security()
    check_box()
    airdrop_goods()
    knot()
    indiana_box()
    achieve_badge()
    diamond_heap()
    duel_lock()
    rare_tag()
    recharge_cards()
    skill_marks()
    name_pictures()
