#!/usr/bin/env python3
"""Writes the small pictures the road's windows ask for by name and the
sample package had none of, each a plain shape of our own:

- commonui: the talk box's "next" arrow "talk_next" and the loading bar's
  knob "loading_knob";
- prop_icon: the head a player shows before his own portrait arrives
  ("head_default"), the camp currencies (item pictures "9", camp points,
  and "7", prestige coins), the pet 13080011's item pictures ("13080011",
  "pet_13080011") and the mount pictures by mount id (the horses 1000,
  1001 and 3 to 6, each drawn side on in its own colours);
- prop_quality: the frame of quality 0 ("p_0", a plain grey like p_1..p_4);
- camp_ui: the courage camp's backdrop and banner ("picture_yongqi",
  "picture_yongqi_01") and the camp shop's three entries
  ("icon_jifenduihuan", "icon_shengwangshop", "icon_shouhuduihuan");
- uires_public: the camp hall's tab faces ("tap_choose1", "tap_unchoose1");
- social_ui: the mail list's unread and read envelopes ("mail_unread",
  "mail_read") and its attachment mark, a little gift ("mail_attach");
- guild_ui: the family list's rank medals ("rank_medal_1" to "_3");
- mounts_ui: the padlock over a mount not owned ("lock");
- unlock_icon: the feature pictures "<feature>_Wordless" of the activity
  rows and the HUD's unlock plug (activity, camp, family, mount, pet,
  title), which were single-colour placeholders, and the activity rows' own
  pictures "act_<row>" (training, capture, dungeon, family task, recovery,
  camp training, camp transport, camp fight);
- prop_icon: the fashion items' picture "icon_fashion", a shirt; the pet
  experience potions' flasks, one a grade ("icon_potion_pet",
  "icon_potion_pet_2", "icon_potion_pet_3", each also by its item id
  10010001 to 10010003, as sample_welfare.py copies them); the battle
  spoils' sack "icon_battle_loot" (also "10020001"); the mount's foster
  fruit "icon_foster_fruit" (also "10080001"); the diamond princess's draw
  token, a lucky bun "icon_lucky_bun" (also "10090001", the picture the
  draw window asks for by item id), and the item table's rows of these
  items set to name them;
  the experience items' pictures, a rising arrow ("icon_exp", the role's,
  also by its id "100") and a paw with one ("icon_pet_exp", the pets');
- prop_icon: the four mounts of the mount table by mount id, side on: the
  stag 15270016, the lion 15270018, the fox 15270020 and the crane 15270022;
- rank_ui: the ranking rows' medals of the first three places
  ("rank_badge_1" to "_3");
- uires_public: the camp battle progress's charge and return buttons
  ("Button1", "Button2") and the store's discount ribbons ("Red_Banderole",
  "Green_ribbon");
- prop_quality: the upright item frames "p_<quality>_s" of qualities 0, 1,
  2 and 5 to 7, beside sample_pet_icons.py's 3 and 4;
- task_ui: the task window's hall banners, named by the hall ("Tessmar",
  "Gaddon", "Lostrel", "Merrith", "Ombrel", "Ulvane", "Welbury", "Yarrin");
- localization_chinesesimplified: the limited-time tag "icon_xianshi", the
  honour rows' stamp "Completed", the activity rows' finished mark
  "icon_wancheng01", the sample titles' plates "title_101" to "_103" and
  "title_201", the battle's opening words "battlebegan" and the camp battle
  tracker's buttons "zhenyingz_ph" (ranking) and "zhenyingz_zk" (report),
  and the departments' badges "S_P_1" to "S_P_18" (one for each department
  of the pet department table) and "S_P_1000", each a sign on a disc of its
  colour (normal a star, fighting a fist, flying a wing, poison bubbles,
  ground strata, rock peaks, bug a beetle, ghost a sheet, steel a nut, fire
  a flame, water a drop, grass a leaf, electric a bolt, psychic an eye, ice
  a snowflake, dragon claw marks, dark a crescent, fairy sparkles; none: an
  empty circle struck through).

The words are drawn by pango-view in the font the road's pictures use.

Each picture is drawn at four samples a pixel, so its edges are soft.
Run it again after changing a shape below; the outputs are committed.
"""
import json, math, os, subprocess, tempfile, zlib

from plug_nodes import ROOT, write_png
from sample_pet_icons import frame, portrait


def draw(bundle, name, w, h, layers):
    """Writes bundles/<bundle>/<name>.png: `layers` is a list of
    (inside(x, y), colour) drawn in order, colour an RGBA tuple or a
    function of (x, y); x and y run over the picture in pixels."""
    offsets = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))

    def sample(x, y):
        c = (0.0, 0.0, 0.0, 0.0)
        for inside, colour in layers:
            if inside(x, y):
                col = colour(x, y) if callable(colour) else colour
                a = col[3] / 255.0
                out_a = a + c[3] * (1 - a)
                if out_a <= 0:
                    continue
                c = tuple((col[i] * a + c[i] * c[3] * (1 - a)) / out_a for i in range(3)) + (out_a,)
        return c

    def pixel(px, py):
        acc = [0.0, 0.0, 0.0, 0.0]
        for ox, oy in offsets:
            r, g, b, a = sample(px + ox, py + oy)
            acc[0] += r * a
            acc[1] += g * a
            acc[2] += b * a
            acc[3] += a
        if acc[3] <= 0:
            return (0, 0, 0, 0)
        return (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]),
                round(255 * acc[3] / len(offsets)))

    write_png(os.path.join(ROOT, bundle, name + ".png"), w, h, pixel)


# --- Shapes: each a function of (x, y) that says whether the point is inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1, radius=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def segment(x0, y0, x1, y1, width):
    """A stroke of `width` from (x0, y0) to (x1, y1), its ends round."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1

    def inside(x, y):
        t = min(max(((x - x0) * dx + (y - y0) * dy) / length2, 0), 1)
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= width * width / 4
    return inside


def shrunk(shape, cx, cy, k):
    """`shape` scaled by `k` about (cx, cy): below 1, its inside, for a rim."""
    return lambda x, y: shape(cx + (x - cx) / k, cy + (y - cy) / k)


def tone(colour, k):
    """An opaque `colour` with its channels times `k` (darker below 1)."""
    return tuple(max(0, min(255, round(c * k))) for c in colour[:3]) + (255,)


def any_of(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def vertical(top, bottom, h):
    """A colour running from `top` to `bottom` down a picture `h` high."""
    return lambda x, y: tuple(round(top[i] + (bottom[i] - top[i]) * min(max(y / h, 0), 1)) for i in range(4))


GOLD, GOLD_DARK = (250, 205, 80, 255), (170, 115, 30, 255)
WHITE = (255, 255, 255, 255)


def talk_next():
    # A down-pointing arrow: the talk goes on below.
    draw("commonui", "talk_next", 40, 40, [
        (polygon([(5, 9), (35, 9), (20, 33)]), GOLD_DARK),
        (polygon([(10, 12), (30, 12), (20, 27)]), GOLD),
    ])


def loading_knob():
    # A glowing ball that rides the loading bar's end.
    draw("commonui", "loading_knob", 40, 40, [
        (circle(20, 20, 19), (255, 240, 170, 70)),
        (circle(20, 20, 14), (255, 225, 120, 150)),
        (circle(20, 20, 10), (255, 250, 220, 255)),
    ])


def head_default():
    # A plain trainer's head and shoulders on a soft blue ground.
    draw("prop_icon", "head_default", 64, 64, [
        (rect(0, 0, 64, 64), vertical((150, 175, 205, 255), (110, 135, 170, 255), 64)),
        (ellipse(32, 66, 24, 18), (80, 95, 125, 255)),
        (circle(32, 28, 13), (240, 210, 180, 255)),
        (both(circle(32, 26, 14), lambda x, y: y < 22), (90, 70, 60, 255)),
    ])


def coin(bundle, name, face, rim, mark):
    draw(bundle, name, 64, 64, [
        (circle(32, 32, 30), rim),
        (circle(32, 32, 25), face),
        (mark, rim),
    ])


def camp_currencies():
    # 9: camp points, a red token with a gold flame; 7: prestige coins, a
    # purple coin with a silver star.
    draw("prop_icon", "9", 64, 64, [
        (polygon([(32, 2), (58, 17), (58, 47), (32, 62), (6, 47), (6, 17)]), GOLD_DARK),
        (polygon([(32, 8), (53, 20), (53, 44), (32, 56), (11, 44), (11, 20)]), (200, 60, 50, 255)),
        (polygon([(32, 14), (42, 32), (38, 46), (26, 46), (22, 32), (29, 26)]), GOLD),
    ])
    coin("prop_icon", "7", (150, 95, 205, 255), (215, 215, 235, 255), star(32, 33, 17, 7))


def pet_13080011():
    # 昆奈特: the pets' round portrait, in teal with short ears.
    body, belly = (70, 185, 170, 255), (200, 245, 235, 255)
    for name in ("13080011", "pet_13080011"):
        write_png(os.path.join(ROOT, "prop_icon", name + ".png"), *portrait(body, belly, 2))


def mounts():
    # The horses of the mount table, each drawn side on and facing right on
    # a ground of its own: the grassland horse bay on green, the sky horse
    # white with a raised wing on blue, the snowfield horse grey-white on
    # ice, the red hare red on sand, the black steed black on grey and the
    # golden mane chestnut with a golden mane on deep red.
    ground = rect(0, 0, 64, 64, 10)
    legs = lambda xs, top, bottom, width: any_of(*(segment(x, top, x + dx, bottom, width) for x, dx in xs))

    def horse(name, sky, earth, body, mane, hoof, wing=None, socks=None):
        shade = tone(body, 0.8)
        layers = [
            (ground, vertical(sky, earth, 64)),
            # The far legs first, a shade darker.
            (legs(((22, -2), (42, 2)), 38, 55, 4), shade),
            # The tail, sweeping down behind.
            (any_of(segment(14, 31, 8, 40, 4), segment(8, 40, 9, 50, 3.5)), mane),
            (ellipse(30, 35, 16, 8.5), body),
            # The neck up to the head, and the head with its muzzle down.
            (polygon([(38, 33), (42, 18), (49, 15), (50, 22), (46, 34)]), body),
            (polygon([(45, 14), (52, 13), (60, 22), (58, 26), (50, 24)]), body),
            (polygon([(46, 13), (48, 7), (50, 13)]), body),
            # The mane down the neck's crest.
            (polygon([(41, 19), (46, 12), (49, 14), (44, 22), (40, 30)]), mane),
            (legs(((18, -1), (38, 1)), 39, 55, 4.2), body),
            (any_of(*(rect(x + dx - 2.6, 54, x + dx + 2.6, 58, 1) for x, dx in ((18, -1), (38, 1), (22, -2), (42, 2)))),
             hoof),
            (circle(53, 17.5, 1.3), (30, 20, 15, 255)),
            (circle(58.5, 23.5, 0.9), (60, 35, 30, 255)),
        ]
        if socks:
            layers.insert(-2, (any_of(*(rect(x + dx - 2.4, 49, x + dx + 2.4, 54, 1)
                                        for x, dx in ((18, -1), (38, 1)))), socks))
        if wing:
            layers.append((polygon([(24, 30), (14, 12), (22, 16), (20, 8), (30, 15), (31, 8), (36, 20), (34, 30)]),
                           wing))
            layers.append((polygon([(26, 29), (19, 16), (25, 19), (29, 14), (32, 27)]), tone(wing, 0.9)))
        draw("prop_icon", name, 64, 64, layers)

    horse("1000", (190, 225, 160, 255), (110, 160, 85, 255), (150, 95, 55, 255), (60, 40, 30, 255), (45, 35, 30, 255))
    horse("1001", (170, 205, 245, 255), (95, 140, 210, 255), (248, 248, 252, 255), (215, 225, 245, 255),
          (150, 150, 170, 255), wing=(255, 255, 255, 255))
    horse("3", (230, 242, 252, 255), (170, 200, 225, 255), (215, 220, 230, 255), (150, 160, 180, 255),
          (90, 95, 110, 255), socks=(250, 250, 255, 255))
    horse("4", (250, 225, 175, 255), (215, 170, 110, 255), (200, 50, 40, 255), (120, 25, 20, 255), (60, 30, 25, 255))
    horse("5", (185, 185, 195, 255), (120, 120, 135, 255), (40, 40, 48, 255), (15, 15, 20, 255), (10, 10, 12, 255),
          socks=(235, 235, 240, 255))
    horse("6", (190, 70, 70, 255), (120, 30, 40, 255), (175, 105, 50, 255), (250, 205, 70, 255), (70, 45, 25, 255))


def quality_0():
    write_png(os.path.join(ROOT, "prop_quality", "p_0.png"), 8, 8, lambda x, y: (150, 150, 155, 255))


def camp_pictures():
    # The courage camp: a dusk backdrop with a faint sun, and its banner,
    # a red flag with a gold flame on a pole.
    draw("camp_ui", "picture_yongqi", 410, 220, [
        (rect(0, 0, 410, 220), vertical((70, 40, 60, 255), (35, 45, 80, 255), 220)),
        (circle(300, 200, 120), (160, 70, 50, 60)),
        (circle(300, 200, 70), (220, 120, 60, 70)),
        (lambda x, y: y > 190 + 8 * math.sin(x / 40.0), (25, 30, 50, 255)),
    ])
    draw("camp_ui", "picture_yongqi_01", 130, 180, [
        (rect(20, 10, 26, 176, 3), (200, 200, 210, 255)),
        (circle(23, 10, 6), GOLD),
        (polygon([(26, 20), (120, 20), (106, 62), (120, 104), (26, 104)]), (190, 45, 40, 255)),
        (polygon([(70, 32), (86, 64), (80, 90), (60, 90), (54, 64), (64, 52)]), GOLD),
        (rect(10, 170, 40, 178, 3), (120, 120, 130, 255)),
    ])


def camp_shop():
    ground = rect(0, 0, 64, 64, 12)
    # Points exchange: a camp token between two arrows.
    draw("camp_ui", "icon_jifenduihuan", 64, 64, [
        (ground, (200, 90, 60, 255)),
        (circle(32, 32, 15), GOLD),
        (polygon([(6, 18), (18, 10), (18, 26)]), WHITE),
        (polygon([(58, 46), (46, 38), (46, 54)]), WHITE),
        (circle(32, 32, 8), GOLD_DARK),
    ])
    # Prestige shop: a medal on a ribbon.
    draw("camp_ui", "icon_shengwangshop", 64, 64, [
        (ground, (120, 80, 180, 255)),
        (polygon([(22, 4), (32, 4), (38, 30), (28, 30)]), (220, 60, 60, 255)),
        (polygon([(42, 4), (32, 4), (26, 30), (36, 30)]), (60, 110, 220, 255)),
        (circle(32, 40, 16), GOLD),
        (star(32, 41, 11, 4.5), GOLD_DARK),
    ])
    # Guard exchange: a shield.
    draw("camp_ui", "icon_shouhuduihuan", 64, 64, [
        (ground, (60, 120, 170, 255)),
        (polygon([(32, 6), (54, 14), (52, 38), (32, 58), (12, 38), (10, 14)]), (220, 225, 235, 255)),
        (polygon([(32, 12), (48, 18), (47, 37), (32, 52), (17, 37), (16, 18)]), (70, 140, 200, 255)),
        (polygon([(29, 18), (35, 18), (35, 46), (29, 46)]), (220, 225, 235, 255)),
        (polygon([(20, 26), (44, 26), (44, 31), (20, 31)]), (220, 225, 235, 255)),
    ])


def tabs():
    # The camp hall's tabs; the tab's own colour tints them: the chosen one
    # bright with a light rim, the other a step dimmer, still light enough
    # for the dark label the hall writes on it.
    draw("uires_public", "tap_choose1", 120, 40, [
        (rect(0, 0, 120, 40, 8), (255, 250, 235, 255)),
        (rect(3, 3, 117, 37, 6), vertical((255, 255, 255, 255), (225, 225, 225, 255), 40)),
    ])
    draw("uires_public", "tap_unchoose1", 120, 40, [
        (rect(0, 0, 120, 40, 8), (160, 160, 160, 255)),
        (rect(3, 3, 117, 37, 6), vertical((215, 215, 215, 255), (198, 198, 198, 255), 40)),
    ])


def mail():
    # An unread letter, closed and gold; a read one, open and grey.
    body = rect(4, 12, 44, 36, 3)
    flap = polygon([(4, 13), (44, 13), (24, 28)])
    draw("social_ui", "mail_unread", 48, 40, [
        (body, GOLD_DARK), (rect(6, 14, 42, 34, 2), GOLD), (flap, GOLD_DARK),
        (polygon([(8, 14), (40, 14), (24, 25)]), (255, 225, 120, 255)),
    ])
    draw("social_ui", "mail_read", 48, 40, [
        (polygon([(4, 18), (24, 4), (44, 18)]), (120, 125, 135, 255)),
        (body, (120, 125, 135, 255)), (rect(6, 14, 42, 34, 2), (175, 180, 190, 255)),
        (polygon([(8, 8), (40, 8), (40, 26), (8, 26)]), (240, 240, 235, 255)),
        (polygon([(4, 18), (24, 30), (44, 18), (44, 36), (4, 36)]), (150, 155, 165, 255)),
    ])


def mail_attach():
    draw("social_ui", "mail_attach", 30, 30, [
        (rect(4, 11, 26, 27, 2), (210, 70, 60, 255)),
        (rect(2, 8, 28, 13, 2), (235, 95, 80, 255)),
        (rect(13, 8, 17, 27), GOLD),
        (ellipse(10, 6, 5, 3), GOLD), (ellipse(20, 6, 5, 3), GOLD),
    ])


def medal(face, rim):
    """A medal of 40 × 40 pixels: a red and blue ribbon over a disc of its
    metal with a star."""
    return [
        (polygon([(10, 2), (18, 2), (22, 16), (14, 16)]), (200, 60, 60, 255)),
        (polygon([(30, 2), (22, 2), (18, 16), (26, 16)]), (60, 100, 200, 255)),
        (circle(20, 25, 14), rim),
        (circle(20, 25, 11), face),
        (star(20, 26, 8, 3.3), rim),
    ]


def scaled(layers, scale, left=0, top=0):
    """`layers` drawn `scale` times larger, their origin at (left, top)."""
    return [(lambda x, y, inside=inside: inside((x - left) / scale, (y - top) / scale), colour)
            for inside, colour in layers]


def medals():
    metals = {1: ((250, 205, 80, 255), (180, 120, 30, 255)),
              2: ((220, 225, 235, 255), (130, 135, 150, 255)),
              3: ((220, 145, 90, 255), (140, 80, 40, 255))}
    for rank, (face, rim) in metals.items():
        draw("guild_ui", "rank_medal_%d" % rank, 40, 40, medal(face, rim))


# A padlock of 30 × 36 pixels: a silver shackle over a gold body.
PADLOCK = [
    (minus(ring(15, 14, 10, 6), rect(0, 14, 30, 36)), (200, 200, 210, 255)),
    (rect(4, 14, 10, 18), (200, 200, 210, 255)),
    (rect(20, 14, 26, 18), (200, 200, 210, 255)),
    (rect(2, 16, 28, 34, 4), GOLD_DARK),
    (rect(4, 18, 26, 32, 3), GOLD),
    (circle(15, 23, 3), (90, 60, 20, 255)),
    (rect(14, 24, 16, 29), (90, 60, 20, 255)),
]


def padlock():
    draw("mounts_ui", "lock", 30, 36, PADLOCK)


def unlock_icons():
    ground = rect(0, 0, 64, 64, 12)
    glyph = (255, 255, 255, 255)
    flag = [(polygon([(18, 10), (22, 10), (22, 56), (18, 56)]), glyph),
            (polygon([(22, 12), (50, 16), (42, 26), (50, 36), (22, 34)]), glyph)]
    flame = [(polygon([(32, 8), (46, 30), (44, 48), (32, 56), (20, 48), (18, 30), (27, 22)]), GOLD),
             (polygon([(32, 28), (39, 40), (36, 50), (28, 50), (25, 40)]), (255, 245, 200, 255))]
    house = [(polygon([(32, 8), (56, 30), (8, 30)]), glyph), (rect(14, 28, 50, 54), glyph),
             (rect(27, 38, 37, 54), (70, 150, 90, 255))]
    shoe = [(minus(ring(32, 30, 20, 11), rect(0, 38, 64, 64)), glyph),
            (lambda x, y: (12 <= x <= 21 or 43 <= x <= 52) and 30 <= y <= 52, glyph)]
    paw = [(ellipse(32, 40, 13, 11), glyph)] + [(circle(cx, cy, 5.5), glyph) for cx, cy in
                                                 ((16, 26), (26, 16), (38, 16), (48, 26))]
    crown = [(polygon([(10, 46), (10, 18), (22, 32), (32, 12), (42, 32), (54, 18), (54, 46)]), GOLD),
             (rect(10, 46, 54, 54, 2), GOLD_DARK)]
    icons = {"unlock_activity_Wordless": ((235, 140, 50, 255), flag),
             "unlock_camp_Wordless": ((190, 60, 55, 255), flame),
             "unlock_family_Wordless": ((70, 150, 90, 255), house),
             "unlock_mount_Wordless": ((150, 100, 60, 255), shoe),
             "unlock_pet_Wordless": ((60, 160, 170, 255), paw),
             "unlock_title_Wordless": ((120, 80, 180, 255), crown)}
    for name, (back, shapes) in icons.items():
        draw("unlock_icon", name, 64, 64, [(ground, back)] + shapes)


def fashion():
    shirt = polygon([(22, 10), (32, 16), (42, 10), (58, 20), (52, 32), (46, 28), (46, 56), (18, 56), (18, 28),
                     (12, 32), (6, 20)])
    layers = [(shirt, (60, 110, 200, 255)),
              (polygon([(26, 12), (32, 20), (38, 12), (42, 14), (32, 24), (22, 14)]), (250, 250, 255, 255)),
              (rect(18, 40, 46, 44), GOLD)]
    draw("prop_icon", "icon_fashion", 64, 64, layers)


def flask(grade):
    """A pet experience potion's flask, one look per grade: the small round
    flask of cyan (1), a taller one of blue with a silver star (2) and a
    big one of violet with a gold stopper and a gold star (3)."""
    glass = (220, 235, 245, 255)
    if grade == 1:
        return [(rect(26, 6, 38, 12, 2), (160, 110, 70, 255)),
                (rect(27, 12, 37, 26), glass),
                (circle(32, 40, 18), glass),
                (both(circle(32, 40, 15), lambda x, y: y > 34), (90, 200, 190, 255)),
                (circle(25, 36, 3), WHITE)]
    if grade == 2:
        body = rect(17, 22, 47, 60, 9)
        return [(rect(25, 3, 39, 10, 2), (160, 110, 70, 255)),
                (rect(27, 10, 37, 24), glass),
                (body, glass),
                (both(shrunk(body, 32, 41, 0.84), lambda x, y: y > 32), (70, 130, 225, 255)),
                (star(32, 46, 8, 3.5), (235, 240, 250, 255)),
                (rect(21, 27, 25, 40, 2), WHITE)]
    body = circle(32, 40, 23)
    return [(rect(24, 1, 40, 9, 2), GOLD_DARK),
            (rect(26, 2, 38, 8, 1), GOLD),
            (rect(27, 9, 37, 20), glass),
            (body, glass),
            (both(shrunk(body, 32, 40, 0.86), lambda x, y: y > 30), (150, 80, 215, 255)),
            (rect(26, 17, 38, 20), GOLD),
            (star(32, 44, 11, 4.5), GOLD),
            (circle(22, 33, 3.5), WHITE)]


def potion():
    # Each grade its own flask, also by item id (10010001 to 10010003).
    for grade, names in ((1, ("icon_potion_pet", "10010001")), (2, ("icon_potion_pet_2", "10010002")),
                         (3, ("icon_potion_pet_3", "10010003"))):
        for name in names:
            draw("prop_icon", name, 64, 64, flask(grade))


def battle_loot():
    # The spoils of a field battle: a tied burlap sack with a coin at its
    # mouth and two crossed swords on it, also by item id (10020001).
    sack = any_of(ellipse(32, 44, 22, 17), polygon([(18, 34), (24, 20), (40, 20), (46, 34)]))
    blade = (225, 230, 240, 255)
    layers = [(sack, (120, 80, 40, 255)),
              (shrunk(sack, 32, 40, 0.9), vertical((215, 170, 105, 255), (165, 115, 60, 255), 64)),
              (any_of(ellipse(24, 12, 7, 6), ellipse(40, 12, 7, 6)), (185, 140, 80, 255)),
              (circle(32, 14, 7), GOLD_DARK), (circle(32, 14, 5), GOLD),
              (rect(21, 19, 43, 24, 2), (150, 40, 35, 255)),
              (segment(22, 56, 42, 32, 4), blade), (segment(42, 56, 22, 32, 4), blade),
              (segment(25, 47, 31, 53, 3), GOLD_DARK), (segment(39, 47, 33, 53, 3), GOLD_DARK)]
    for name in ("icon_battle_loot", "10020001"):
        draw("prop_icon", name, 64, 64, layers)


def foster_fruit():
    # The mount's foster fruit: a round red fruit with a shine, its stalk and
    # a green leaf, also by item id (10080001).
    layers = [(circle(32, 38, 21), (150, 30, 35, 255)),
              (shrunk(circle(32, 38, 21), 32, 38, 0.88), vertical((235, 80, 70, 255), (175, 35, 40, 255), 64)),
              (ellipse(24, 30, 5, 7), (255, 190, 180, 255)),
              (segment(32, 18, 35, 8, 3), (110, 70, 35, 255)),
              (ellipse(43, 12, 9, 5), (70, 160, 70, 255)), (segment(36, 12, 50, 12, 1), (40, 110, 45, 255))]
    for name in ("icon_foster_fruit", "10080001"):
        draw("prop_icon", name, 64, 64, layers)


def lucky_bun():
    # The diamond princess's draw token: a steamed bun, its pleats twisted
    # to a knot on top and a red lucky dot, also by item id (10090001).
    dough = ellipse(32, 40, 24, 18)
    top = ellipse(32, 30, 17, 14)
    pleat = (200, 185, 160, 255)
    layers = [(any_of(dough, top), (190, 165, 130, 255)),
              (shrunk(any_of(dough, top), 32, 38, 0.92), vertical((255, 250, 238, 255), (235, 220, 195, 255), 64)),
              (segment(32, 18, 21, 32, 1.5), pleat), (segment(32, 18, 43, 32, 1.5), pleat),
              (segment(32, 18, 27, 35, 1.5), pleat), (segment(32, 18, 37, 35, 1.5), pleat),
              (circle(32, 18, 4), (225, 205, 175, 255)),
              (circle(32, 42, 4), (215, 45, 45, 255)),
              (ellipse(20, 40, 4, 6), (255, 255, 255, 200))]
    for name in ("icon_lucky_bun", "10090001"):
        draw("prop_icon", name, 64, 64, layers)


# The item rows that name the pictures above (the sample item table,
# content/bundles/json/game_prop.json): item id, picture.
ITEM_ICONS = {10010002: "icon_potion_pet_2", 10010003: "icon_potion_pet_3", 10020001: "icon_battle_loot",
              10080001: "icon_foster_fruit", 10090001: "icon_lucky_bun"}


def item_icons():
    table = os.path.join(ROOT, "json", "game_prop.json")
    with open(table, encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        row["prop_icon"] = ITEM_ICONS.get(row["prop_id"], row["prop_icon"])
    with open(table, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def experience():
    up = polygon([(32, 10), (48, 28), (38, 28), (38, 50), (26, 50), (26, 28), (16, 28)])
    role = [(circle(32, 32, 30), (60, 160, 80, 255)), (circle(32, 32, 26), (110, 205, 120, 255)), (up, WHITE)]
    for name in ("icon_exp", "100"):
        draw("prop_icon", name, 64, 64, role)
    paw = [(ellipse(24, 44, 10, 8), WHITE)] + [(circle(cx, cy, 4), WHITE) for cx, cy in
                                                ((12, 34), (19, 27), (29, 27), (36, 34))]
    small_up = polygon([(48, 10), (58, 22), (52, 22), (52, 38), (44, 38), (44, 22), (38, 22)])
    draw("prop_icon", "icon_pet_exp", 64, 64, [(circle(32, 32, 30), (40, 130, 150, 255)),
                                               (circle(32, 32, 26), (80, 180, 190, 255))] + paw +
         [(small_up, GOLD)])


def real_mounts():
    # The four mounts of the mount table, each on a ground of its own colour
    # and drawn side on, facing right: the stag with its antlers, the lion
    # with a flaming mane, the fox with its tail under a crescent moon and
    # the crane with raised wings.
    ground = rect(0, 0, 64, 64, 10)
    legs = lambda xs, top, bottom, width: any_of(*(segment(x, top, x + dx, bottom, width) for x, dx in xs))

    stag_body, stag_light = (120, 75, 45, 255), (230, 200, 150, 255)
    stag = [
        (ground, vertical((170, 215, 170, 255), (105, 170, 110, 255), 64)),
        (legs(((18, -1), (24, 1), (38, -1), (44, 1)), 38, 56, 4), stag_body),
        (ellipse(31, 36, 17, 8), stag_body),
        (polygon([(40, 32), (44, 18), (50, 18), (48, 36)]), stag_body),
        (ellipse(50, 19, 7, 4.5), stag_body),
        (segment(14, 32, 11, 28, 3), stag_body),
        (any_of(segment(45, 15, 40, 4, 2.5), segment(42, 9, 36, 7, 2.5), segment(48, 15, 53, 4, 2.5),
                segment(51, 9, 57, 7, 2.5)), (235, 220, 185, 255)),
        (ellipse(30, 40, 10, 3), stag_light),
        (circle(51, 18, 1.3), (30, 20, 15, 255)),
    ]
    draw("prop_icon", "15270016", 64, 64, stag)

    lion_body, mane, flame = (230, 170, 70, 255), (200, 70, 40, 255), (255, 200, 80, 255)
    lion = [
        (ground, vertical((250, 200, 150, 255), (225, 120, 70, 255), 64)),
        (segment(13, 34, 6, 22, 3), lion_body),
        (circle(6, 21, 3.5), mane),
        (legs(((17, 0), (24, 0), (36, 0), (43, 0)), 38, 55, 5), lion_body),
        (ellipse(29, 36, 17, 9), lion_body),
        (star(45, 25, 16, 10, 9), mane),
        (star(45, 25, 11, 7, 9), flame),
        (circle(46, 26, 7.5), lion_body),
        (circle(49, 24, 1.4), (60, 30, 20, 255)),
        (ellipse(51.5, 29, 2.5, 1.6), (120, 60, 40, 255)),
    ]
    draw("prop_icon", "15270018", 64, 64, lion)

    fox_body, fox_light = (245, 240, 255, 255), (190, 175, 235, 255)
    fox = [
        (ground, vertical((120, 110, 190, 255), (70, 60, 130, 255), 64)),
        (minus(circle(54, 10, 7), circle(57.5, 7.5, 6)), (255, 245, 190, 255)),
        (any_of(*(circle(20 - 11 * math.sin(t / 6.0), 40 - 16 * t / 6.0, 3 + 2.2 * math.sin(t / 2.2))
                  for t in range(7))), fox_light),
        (any_of(*(circle(20 - 11 * math.sin(t / 6.0), 40 - 16 * t / 6.0, 2.6 + 2.2 * math.sin(t / 2.2))
                  for t in range(5, 7))), fox_body),
        (legs(((22, 0), (28, 0), (38, 0), (43, 0)), 40, 55, 3.5), fox_body),
        (ellipse(31, 39, 14, 7), fox_body),
        (ellipse(46, 32, 7, 6), fox_body),
        (polygon([(41, 29), (42, 19), (47, 27)]), fox_body),
        (polygon([(47, 27), (50, 18), (52, 29)]), fox_body),
        (polygon([(50, 30), (59, 35), (50, 37)]), fox_body),
        (circle(48, 31, 1.3), (60, 50, 100, 255)),
        (circle(58.5, 35, 1.2), (60, 50, 100, 255)),
    ]
    draw("prop_icon", "15270020", 64, 64, fox)

    crane_body, crane_wing, crest = (250, 250, 255, 255), (200, 225, 245, 255), (215, 40, 50, 255)
    crane = [
        (ground, vertical((150, 200, 240, 255), (80, 140, 210, 255), 64)),
        (star(12, 12, 4, 1.6), WHITE), (star(54, 50, 3, 1.2), WHITE), (star(20, 52, 2.5, 1), WHITE),
        (any_of(segment(28, 42, 25, 58, 2), segment(33, 42, 36, 58, 2)), (60, 60, 70, 255)),
        (polygon([(26, 33), (8, 14), (14, 30), (6, 24), (18, 40)]), crane_wing),
        (polygon([(36, 33), (44, 8), (46, 22), (54, 14), (42, 40)]), crane_wing),
        (ellipse(30, 38, 11, 6.5), crane_body),
        (polygon([(19, 38), (12, 44), (22, 42)]), (40, 40, 55, 255)),
        (segment(38, 35, 46, 22, 3.5), crane_body),
        (circle(47, 20, 3.5), crane_body),
        (circle(47, 17.5, 2), crest),
        (polygon([(49, 19), (60, 22), (49, 22)]), (230, 190, 80, 255)),
        (circle(47.5, 20, 0.9), (30, 30, 40, 255)),
    ]
    draw("prop_icon", "15270022", 64, 64, crane)


def rank_badges():
    # The ranking rows' first three places: a medal on two ribbon tails, gold,
    # silver and bronze; the row's own number sits on its face.
    metals = {1: ((255, 215, 90, 255), (185, 125, 25, 255), (255, 245, 190, 255)),
              2: ((225, 230, 240, 255), (125, 135, 155, 255), (255, 255, 255, 255)),
              3: ((230, 150, 95, 255), (140, 75, 35, 255), (255, 205, 165, 255))}
    for place, (face, rim, shine) in metals.items():
        draw("rank_ui", "rank_badge_%d" % place, 48, 48, [
            (polygon([(10, 0), (20, 0), (26, 20), (16, 24)]), (200, 55, 55, 255)),
            (polygon([(38, 0), (28, 0), (22, 20), (32, 24)]), (55, 95, 200, 255)),
            (circle(24, 28, 19), rim),
            (circle(24, 28, 16), face),
            (ring(24, 28, 14.5, 13), shine),
        ])


def result_buttons():
    # The camp battle progress's two buttons: a red one to charge another
    # camp, a blue one to return to one's own.
    for name, top, bottom, edge in (("Button1", (235, 110, 80, 255), (180, 50, 40, 255), (255, 200, 170, 255)),
                                    ("Button2", (100, 165, 235, 255), (40, 95, 180, 255), (200, 230, 255, 255))):
        draw("uires_public", name, 160, 50, [
            (rect(0, 0, 160, 50, 12), edge),
            (rect(3, 3, 157, 47, 10), vertical(top, bottom, 50)),
            (rect(10, 6, 150, 16, 5), (255, 255, 255, 50)),
        ])


def ribbons():
    # The store's discount ribbons, their right end notched: red for the
    # deep discounts (1 to 5), green for the light ones (6 to 9).
    band = polygon([(0, 0), (56, 0), (49, 13), (56, 26), (0, 26)])
    for name, top, bottom in (("Red_Banderole", (230, 70, 60, 255), (165, 30, 30, 255)),
                              ("Green_ribbon", (90, 195, 95, 255), (35, 130, 55, 255))):
        draw("uires_public", name, 56, 26, [
            (band, vertical(top, bottom, 26)),
            (rect(0, 2, 52, 4), (255, 255, 255, 60)),
        ])


def small_quality_frames():
    # The upright item frames "p_<quality>_s" of every item quality beside
    # the purple 3 and gold 4 of sample_pet_icons.py: grey 0, white 1, green
    # 2, orange 5, red 6 and pink 7.
    edges = {0: (150, 150, 155, 255), 1: (225, 225, 230, 255), 2: (100, 190, 100, 255), 5: (245, 140, 50, 255),
             6: (230, 60, 60, 255), 7: (240, 110, 200, 255)}
    for quality, edge in edges.items():
        write_png(os.path.join(ROOT, "prop_quality", "p_%d_s.png" % quality), *frame(edge))


def read_png(path):
    """The pixels of an 8-bit RGBA PNG (as pango-view writes them): (w, h,
    rows of (r, g, b, a) tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8] == 8 and body[9] == 6, "an 8-bit RGBA picture"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(w)])
        prev = line
    return w, h, rows


def lettering(text, w, h, font, colour, dy=0):
    """A layer of `text` in the road's font (pango-view, WenQuanYi Micro Hei
    Bold), centred on a picture of w × h pixels by its ink, `dy` lower."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "words.png")
        subprocess.run(["pango-view", "--no-display", "--dpi=72", "--font=WenQuanYi Micro Hei Bold %d" % font,
                        "--foreground=#FFFFFF", "--background=transparent", "--margin=0", "--width=%d" % w,
                        "--height=%d" % (h * 2), "--align=center", "--text=" + text, "-o", path], check=True)
        tw, th, rows = read_png(path)
    inked = [y for y in range(th) if any(px[3] for px in rows[y])]
    top = (inked[0] + inked[-1] + 1) / 2 - h / 2 - dy if inked else 0

    def alpha(x, y):
        px, py = int(x), int(y + top)
        return rows[py][px][3] if 0 <= px < tw and 0 <= py < th else 0
    return (lambda x, y: alpha(x, y) > 0, lambda x, y: colour[:3] + (round(colour[3] * alpha(x, y) / 255),))


LANGUAGE = "localization_chinesesimplified"


def language_art():
    # The Chinese language's pictures the road's windows ask for. The
    # limited-time tag is white with dark words, so that the red or purple
    # of the tag it fills still shows and the words stay dark on it.
    draw(LANGUAGE, "icon_xianshi", 56, 24, [
        (polygon([(0, 0), (56, 0), (50, 12), (56, 24), (0, 24)]), WHITE),
        lettering("限时", 50, 24, 17, (40, 40, 40, 255)),
    ])
    # The honour rows' finished stamp: red words in a red frame, a little
    # worn.
    red = (200, 50, 45, 235)
    draw(LANGUAGE, "Completed", 80, 40, [
        (minus(rect(2, 2, 78, 38, 6), rect(5, 5, 75, 35, 4)), red),
        lettering("已完成", 80, 40, 22, red),
    ])
    # The four sample titles' plates: the title's name in gold on a banner of
    # its own colour.
    for title, name, back in (("title_101", "初出茅庐", (60, 120, 80, 255)), ("title_102", "热心助人", (190, 110, 55, 255)),
                              ("title_103", "渐入佳境", (58, 100, 180, 255)), ("title_201", "百战之师", (140, 45, 60, 255))):
        draw(LANGUAGE, title, 140, 40, [
            (polygon([(0, 4), (140, 4), (132, 20), (140, 36), (0, 36), (8, 20)]), back),
            (rect(10, 6, 130, 8), (255, 255, 255, 50)),
            lettering(name, 140, 40, 22, (255, 224, 138, 255)),
        ])
    # The battle's opening words, gold with a dark edge.
    draw(LANGUAGE, "battlebegan", 360, 90, [
        lettering("战斗开始", 360, 90, 66, (90, 40, 10, 255), 3),
        lettering("战斗开始", 360, 90, 66, (255, 210, 74, 255)),
    ])
    # The activity rows' finished mark: a green disc with a white tick.
    draw(LANGUAGE, "icon_wancheng01", 40, 40, [
        (circle(20, 20, 19), (40, 140, 70, 255)),
        (circle(20, 20, 16), (70, 185, 100, 255)),
        (any_of(segment(11, 21, 17, 27, 4.5), segment(17, 27, 29, 13, 4.5)), WHITE),
    ])
    # The camp battle tracker's two buttons, ranking and battle report: a
    # blue plate in its own colours (the button does not tint it, so the
    # gold stays gold), a trophy or crossed swords at its left end, the
    # button's own white words in the middle.
    plate = [(rect(0, 0, 80, 30, 7), (120, 150, 205, 255)),
             (rect(2, 2, 78, 28, 6), vertical((62, 92, 150, 255), (40, 64, 112, 255), 30))]
    trophy = [(polygon([(5, 8), (17, 8), (15, 16), (7, 16)]), GOLD), (rect(10, 16, 12, 21), GOLD),
              (rect(7, 21, 15, 23, 1), GOLD_DARK), (ring(5.5, 11, 2.6, 1.3), GOLD), (ring(16.5, 11, 2.6, 1.3), GOLD)]
    swords = [(segment(5, 23, 17, 7, 2.4), (215, 222, 235, 255)), (segment(17, 23, 5, 7, 2.4), (215, 222, 235, 255)),
              (segment(6, 18, 10, 22, 2), GOLD_DARK), (segment(16, 18, 12, 22, 2), GOLD_DARK)]
    draw(LANGUAGE, "zhenyingz_ph", 80, 30, plate + trophy)
    draw(LANGUAGE, "zhenyingz_zk", 80, 30, plate + swords)


def hall_banners():
    # The task window's hall rows, each a banner of its hall's colour, deep
    # enough for the gold name, running dark to the right under the row's
    # state and toggle, a light top edge and a thin shade below. Drawn at
    # half the row's size.
    halls = {"Tessmar": (175, 55, 45), "Gaddon": (50, 95, 175), "Lostrel": (45, 125, 75), "Merrith": (160, 110, 35),
             "Ombrel": (115, 65, 155), "Ulvane": (40, 135, 145), "Welbury": (185, 100, 45), "Yarrin": (85, 95, 125)}
    w, h = 380, 45
    for hall, (r, g, b) in halls.items():
        light, dark = (r * 17 // 20, g * 17 // 20, b * 17 // 20, 255), (r // 3, g // 3, b // 3, 255)
        across = lambda x, y, light=light, dark=dark: tuple(round(light[i] + (dark[i] - light[i]) * x / w)
                                                             for i in range(4))
        draw("task_ui", hall, w, h, [
            (rect(0, 0, w, h), across),
            (rect(0, 0, w, 2), (255, 255, 255, 70)),
            (rect(0, h - 2, w, h), (0, 0, 0, 60)),
        ])

def department_badges():
    """The departments' badges "S_P_1" to "S_P_18", one for each department
    of the pet department table (the skills', the pets' and the camps'
    departments all count in it), and "S_P_1000" (none): a shaded disc of
    the department's colour in a darker rim, with a white sign of what the
    department is."""
    c = 24
    hexagon = polygon([(c + 13 * math.cos(math.pi / 3 * i), c + 13 * math.sin(math.pi / 3 * i)) for i in range(6)])
    signs = {
        1: star(c, c + 1, 13, 5.5),  # normal: a star
        2: minus(any_of(rect(c - 11, c - 7, c + 9, c + 9, 4), ellipse(c + 10, c + 3, 4, 6)),
                 any_of(segment(c - 4, c - 8, c - 4, c - 1, 1.4), segment(c + 2, c - 8, c + 2, c - 1, 1.4),
                        segment(c - 11, c, c + 5, c, 1.4))),  # fighting: a fist
        3: polygon([(c - 15, c + 6), (c - 6, c - 10), (c + 15, c - 14), (c + 9, c - 7), (c + 15, c - 6),
                    (c + 7, c + 1), (c + 12, c + 2), (c + 1, c + 9), (c - 8, c + 11)]),  # flying: a wing
        4: any_of(circle(c - 4, c + 6, 8), circle(c + 7, c - 5, 5.5), circle(c - 5, c - 9, 3.5)),  # poison: bubbles
        5: any_of(rect(c - 15, c + 7, c + 15, c + 11, 1.5), rect(c - 11, c, c + 11, c + 4, 1.5),
                  rect(c - 6, c - 7, c + 6, c - 3, 1.5)),  # ground: strata
        6: polygon([(c - 15, c + 11), (c - 5, c - 9), (c, c - 2), (c + 5, c - 12), (c + 15, c + 11)]),  # rock: peaks
        7: any_of(ellipse(c, c + 4, 8, 10), circle(c, c - 9, 5), segment(c - 2, c - 12, c - 8, c - 17, 2),
                  segment(c + 2, c - 12, c + 8, c - 17, 2)),  # bug: a beetle with its feelers
        8: minus(any_of(circle(c, c - 3, 11), rect(c - 11, c - 3, c + 11, c + 13)),
                 any_of(circle(c - 5.5, c + 14, 3), circle(c + 5.5, c + 14, 3), circle(c - 4.5, c - 3, 2.5),
                        circle(c + 4.5, c - 3, 2.5))),  # ghost: a sheet with its eyes
        9: minus(hexagon, circle(c, c, 5.5)),  # steel: a nut
        10: any_of(ellipse(c, c + 5, 9, 10), polygon([(c - 8, c + 3), (c - 2, c - 15), (c + 2, c - 6), (c + 5, c - 12),
                                                        (c + 9, c + 3)])),  # fire: a flame
        11: any_of(circle(c, c + 5, 9), polygon([(c, c - 15), (c - 8.6, c + 2), (c + 8.6, c + 2)])),  # water: a drop
        12: minus(any_of(ellipse(c, c, 8, 14), segment(c, c + 10, c + 4, c + 16, 2.5)),
                  segment(c, c - 10, c, c + 10, 1.6)),  # grass: a leaf with its vein
        13: polygon([(c + 3, c - 16), (c - 9, c + 2), (c - 1, c + 2), (c - 4, c + 16), (c + 9, c - 3),
                     (c + 1, c - 3)]),  # electric: a bolt
        14: any_of(minus(ellipse(c, c, 16, 9), ellipse(c, c, 12.5, 6)), circle(c, c, 4.5)),  # psychic: an eye
        15: any_of(*[segment(c - 14 * math.cos(a), c - 14 * math.sin(a), c + 14 * math.cos(a), c + 14 * math.sin(a), 3)
                     for a in (0, math.pi / 3, 2 * math.pi / 3)], circle(c, c, 4)),  # ice: a snowflake
        16: any_of(*[segment(c - 9 + 7 * i, c + 12, c - 3 + 7 * i, c - 13, 3.2) for i in range(3)]),  # dragon: claw marks
        17: minus(circle(c - 1, c, 13), circle(c + 6, c - 4, 11)),  # dark: a crescent
        18: any_of(star(c - 3, c + 3, 12, 3.5, 4), star(c + 9, c - 9, 6, 2, 4)),  # fairy: sparkles
        # none: an empty circle struck through
        1000: any_of(ring(c, c, 12, 8.5), segment(c - 10, c + 10, c + 10, c - 10, 3.2)),
    }
    colours = {1: (170, 170, 180), 2: (195, 80, 60), 3: (130, 165, 230), 4: (165, 80, 190), 5: (200, 160, 90),
               6: (160, 130, 95), 7: (150, 180, 50), 8: (105, 85, 155), 9: (140, 155, 170), 10: (235, 110, 60),
               11: (70, 140, 235), 12: (90, 190, 90), 13: (240, 200, 60), 14: (230, 95, 150), 15: (110, 210, 230),
               16: (85, 85, 205), 17: (85, 70, 90), 18: (240, 160, 210), 1000: (150, 150, 160)}
    for depa, sign in signs.items():
        colour = colours[depa] + (255,)
        draw(LANGUAGE, "S_P_%d" % depa, 48, 48, [
            (circle(c, c, 23), tone(colour, 0.55)),
            (circle(c, c, 20.5), vertical(tone(colour, 1.25), tone(colour, 0.8), 48)),
            (sign, (255, 255, 255, 240)),
        ])


def activity_icons():
    """The activity rows' own pictures in unlock_icon, each a sign on a
    tile of its colour: the daily training's sword over a target, the pet
    capture's ball, the team dungeon's gate with two heads, the family
    tasks' house with a ticked note, the resource recovery's arrow round a
    coin; the camp's training banner, its transport cart and its fight's
    crossed swords over a shield."""
    ground = rect(0, 0, 64, 64, 12)
    white, dark = (255, 255, 255, 255), (60, 40, 30, 255)
    red = (220, 60, 55, 255)
    icons = {
        "act_training": ((70, 120, 200, 255), [
            (circle(32, 34, 20), white), (circle(32, 34, 14), red), (circle(32, 34, 8), white),
            (circle(32, 34, 3.5), red), (segment(50, 10, 34, 32, 4), GOLD), (segment(46, 10, 54, 18, 3), GOLD_DARK)]),
        "act_capture": ((60, 150, 120, 255), [
            (circle(32, 32, 22), dark), (both(circle(32, 32, 20), lambda x, y: y < 31), red),
            (both(circle(32, 32, 20), lambda x, y: y > 33), white), (circle(32, 32, 7), dark),
            (circle(32, 32, 4.5), white)]),
        "act_dungeon": ((110, 90, 150, 255), [
            (any_of(rect(12, 24, 52, 56), circle(32, 24, 20)), (90, 80, 90, 255)),
            (any_of(rect(20, 30, 44, 56), circle(32, 30, 12)), dark),
            (circle(26, 40, 4), white), (ellipse(26, 52, 6, 5), white),
            (circle(38, 40, 4), GOLD), (ellipse(38, 52, 6, 5), GOLD)]),
        "act_family_task": ((70, 150, 90, 255), [
            (polygon([(28, 8), (50, 28), (6, 28)]), white), (rect(12, 26, 44, 54), white),
            (rect(23, 38, 33, 54), (70, 150, 90, 255)),
            (rect(38, 30, 58, 56, 3), (250, 240, 210, 255)), (segment(42, 43, 46, 48, 2.5), (40, 150, 60, 255)),
            (segment(46, 48, 54, 36, 2.5), (40, 150, 60, 255))]),
        "act_recovery": ((200, 130, 50, 255), [
            (minus(ring(32, 32, 22, 16), polygon([(32, 32), (64, 0), (64, 30)])), white),
            (polygon([(46, 6), (58, 24), (40, 24)]), white),
            (circle(32, 32, 11), GOLD), (circle(32, 32, 8), (250, 225, 120, 255)), (rect(30, 26, 34, 38), GOLD_DARK)]),
        "act_camp_training": ((190, 60, 55, 255), [
            (rect(14, 8, 18, 58), (230, 230, 235, 255)), (circle(16, 8, 3.5), GOLD),
            (polygon([(18, 12), (52, 12), (44, 24), (52, 36), (18, 36)]), GOLD),
            (star(32, 24, 7, 3), red)]),
        "act_camp_transport": ((150, 100, 60, 255), [
            (rect(8, 20, 46, 42, 3), (230, 190, 120, 255)), (rect(12, 14, 40, 22, 2), (200, 150, 80, 255)),
            (segment(46, 30, 58, 24, 3), white), (circle(18, 46, 7), dark), (circle(18, 46, 3), white),
            (circle(38, 46, 7), dark), (circle(38, 46, 3), white)]),
        "act_camp_fight": ((120, 50, 60, 255), [
            (segment(12, 12, 52, 52, 5), white), (segment(52, 12, 12, 52, 5), white),
            (polygon([(22, 24), (32, 20), (42, 24), (42, 38), (32, 50), (22, 38)]), GOLD),
            (polygon([(26, 27), (32, 24), (38, 27), (38, 37), (32, 45), (26, 37)]), red)]),
    }
    for name, (back, shapes) in icons.items():
        draw("unlock_icon", name, 64, 64, [(ground, vertical(tone(back, 1.15), tone(back, 0.8), 64))] + shapes)


if __name__ == "__main__":
    talk_next()
    loading_knob()
    head_default()
    camp_currencies()
    pet_13080011()
    mounts()
    quality_0()
    camp_pictures()
    camp_shop()
    tabs()
    mail()
    mail_attach()
    medals()
    padlock()
    unlock_icons()
    fashion()
    potion()
    battle_loot()
    foster_fruit()
    lucky_bun()
    item_icons()
    experience()
    real_mounts()
    rank_badges()
    result_buttons()
    ribbons()
    small_quality_frames()
    language_art()
    hall_banners()
    department_badges()
    activity_icons()
