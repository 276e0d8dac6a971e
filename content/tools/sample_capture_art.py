#!/usr/bin/env python3
"""Writes the flat sample art of the capture window and the map's joystick:
the time digits, the throw pad, the ball slots with their choice ring and
shade, the aim, the mark tag, a tinted button and a dark panel
("battle_ui/"), the three capture balls ("prop_icon/ball_*.png"), the pet
quality marks, one star more a grade ("localization_chinesesimplified/
pet_quality_<quality>.png") and the joystick's round pad ("homeui/").

Run it again after changing the shapes below; the outputs are committed.
"""
import math, os

from plug_nodes import write_png


def png(path, w, h, px):
    """px: the pixels as one flat list of RGBA bytes, rows from the top."""
    write_png(path, w, h, lambda x, y: px[(y * w + x) * 4:(y * w + x) * 4 + 4])


ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bundles") + "/"

def render(w, h, shade, ss=4):
    """shade(x, y) -> (r, g, b, a) floats 0..1 or None, sampled ss x ss per pixel (y down)."""
    px = []
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss)
                    if c is None: continue
                    r, g, b, a = c
                    acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
            n = ss * ss
            a = acc[3] / n
            if a > 0:
                px += [round(acc[0] / acc[3] * 255), round(acc[1] / acc[3] * 255), round(acc[2] / acc[3] * 255), round(a * 255)]
            else:
                px += [0, 0, 0, 0]
    return px

def rgb(h, a=1.0):
    return (int(h[1:3], 16) / 255, int(h[3:5], 16) / 255, int(h[5:7], 16) / 255, a)

def circle_layers(cx, cy, layers):
    """layers: list of (radius, colour) from outside in."""
    def shade(x, y):
        d = math.hypot(x - cx, y - cy)
        out = None
        for r, c in layers:
            if d <= r: out = c
        return out
    return shade

def star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts

def inside(poly, x, y):
    c = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]; xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi: c = not c
        j = i
    return c

def pill(w, h, fill, rim, rimw=3):
    r = h / 2
    def dist(x, y):
        cx = min(max(x, r), w - r)
        return math.hypot(x - cx, y - r)
    def shade(x, y):
        d = dist(x, y)
        if d > r: return None
        if d > r - rimw: return rim
        return fill
    return shade

# --- battle_ui: the time digits, the throw pad, ball slots, aim marks ---
FONT = {
 '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
 '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
 '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
 '3': ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
 '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
 '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
 '6': ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
 '7': ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
 '8': ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
 '9': ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}
def digit(ch):
    cell, pad = 8, 4
    w, h = 5 * cell + 2 * pad, 7 * cell + 2 * pad
    rows = FONT[ch]
    def on(cx, cy):
        return 0 <= cy < 7 and 0 <= cx < 5 and rows[cy][cx] == '1'
    def shade(x, y):
        gx, gy = (x - pad) / cell, (y - pad) / cell
        if on(int(math.floor(gx)), int(math.floor(gy))) and gx >= 0 and gy >= 0: return rgb('#FFD440')
        # dark outline: any lit cell within pad pixels
        for dx in (-pad, 0, pad):
            for dy in (-pad, 0, pad):
                ex, ey = (x + dx - pad) / cell, (y + dy - pad) / cell
                if ex >= 0 and ey >= 0 and on(int(ex), int(ey)): return rgb('#3A2200')
        return None
    return w, h, shade

for ch in FONT:
    w, h, s = digit(ch)
    png(ROOT + 'battle_ui/up_%s.png' % ch, w, h, render(w, h, s, 3))
png(ROOT + 'battle_ui/capture_pad.png', 240, 240, render(240, 240, circle_layers(120, 120, [
    (118, rgb('#DCE6FF', 0.85)), (112, rgb('#14203A', 0.6)), (70, rgb('#DCE6FF', 0.25)), (66, rgb('#14203A', 0.6))])))
png(ROOT + 'battle_ui/capture_slot.png', 140, 140, render(140, 140, circle_layers(70, 70, [
    (69, rgb('#8EA0D0')), (64, rgb('#1E2A48', 0.92))])))
png(ROOT + 'battle_ui/capture_select.png', 160, 160, render(160, 160, circle_layers(80, 80, [
    (79, rgb('#FFC83C')), (71, None)])))
png(ROOT + 'battle_ui/capture_dim.png', 140, 140, render(140, 140, circle_layers(70, 70, [(69, rgb('#000000', 0.6))])))
def aim(x, y):
    d = math.hypot(x - 65, y - 65)
    if 58 <= d <= 64: return rgb('#FFFFFF', 0.95)
    if 34 <= d <= 40: return rgb('#FF5050', 0.95)
    if d <= 8: return rgb('#FF5050', 0.95)
    if (abs(x - 65) <= 2 and 12 <= abs(y - 65) <= 30) or (abs(y - 65) <= 2 and 12 <= abs(x - 65) <= 30): return rgb('#FFFFFF', 0.9)
    return None
png(ROOT + 'battle_ui/capture_aim.png', 130, 130, render(130, 130, aim))
png(ROOT + 'battle_ui/capture_point.png', 40, 40, render(40, 40, circle_layers(20, 20, [(19, rgb('#FFFFFF')), (14, rgb('#FF3030'))])))
png(ROOT + 'battle_ui/capture_tag.png', 80, 48, render(80, 48, pill(80, 48, rgb('#FFFFFF'), rgb('#FFFFFF'))))
open(ROOT + 'battle_ui/capture_tag.png.meta.json', 'w').write('{"sprite": {"border": [22, 22, 22, 22]}}')

# --- prop_icon: the three capture balls ---
def ball(body, band, emblem):
    # A glossy orb with a thin equatorial band and a star on its face.
    emblem_star = star(50, 52, 17, 7)
    def shade(x, y):
        d = math.hypot(x - 50, y - 50)
        if d > 46: return None
        if d > 43: return rgb('#1A1A2A')
        if inside(emblem_star, x, y): return rgb(emblem)
        if abs(y - 66 + 0.12 * (x - 50)) < 3.5: return rgb(band)
        if math.hypot(x - 35, y - 32) < 9: return rgb('#FFFFFF', 0.85)
        k = 1 - 0.35 * d / 46
        r, g, b, a = rgb(body)
        return (r * k + 0.05, g * k + 0.05, b * k + 0.05, a)
    return shade
png(ROOT + 'prop_icon/ball_common.png', 100, 100, render(100, 100, ball('#D94848', '#F4E6C0', '#FFF2B0')))
png(ROOT + 'prop_icon/ball_super.png', 100, 100, render(100, 100, ball('#3A78D8', '#F4E6C0', '#FFD440')))
png(ROOT + 'prop_icon/ball_ultimate.png', 100, 100, render(100, 100, ball('#8A48D0', '#FFD440', '#FFFFFF')))

# --- the language bundle: the pet quality marks, one star more a grade ---
colours = ['#A0A0A0', '#3CC84B', '#00A8FF', '#C050FF', '#FF8000', '#FF4040']
for q, c in enumerate(colours):
    w, h = 150, 48
    stars = [star(75 + (i - (q) / 2) * 22, 24, 11, 4.6) for i in range(q + 1)]
    base = pill(w, h, rgb(c), rgb('#FFFFFF'), 3)
    def shade(x, y, stars=stars, base=base):
        b = base(x, y)
        if b is None: return None
        for s in stars:
            if inside(s, x, y): return rgb('#FFFFFF')
        return b
    png(ROOT + 'localization_chinesesimplified/pet_quality_%d.png' % q, w, h, render(w, h, shade))

# --- homeui: the round joystick pad ---
png(ROOT + 'homeui/joystick_pad.png', 240, 240, render(240, 240, circle_layers(120, 120, [
    (118, rgb('#FFFFFF', 0.55)), (112, rgb('#FFFFFF', 0.18))])))

# --- battle_ui: a tintable button and a dark panel for the capture window ---
def rounded(w, h, r, fill, rim=None, rimw=0, lower=None):
    def shade(x, y):
        cx = min(max(x, r), w - r); cy = min(max(y, r), h - r)
        d = math.hypot(x - cx, y - cy)
        if d > r: return None
        if rim and (d > r - rimw): return rim
        if lower and y > h * 0.62: return lower
        return fill
    return shade
png(ROOT + 'battle_ui/capture_btn.png', 48, 48, render(48, 48, rounded(48, 48, 14, rgb('#FFFFFF'), rgb('#5A5A5A'), 2, rgb('#D8D8D8'))))
open(ROOT + 'battle_ui/capture_btn.png.meta.json', 'w').write('{"sprite": {"border": [16, 16, 16, 16]}}')
png(ROOT + 'battle_ui/capture_panel.png', 40, 40, render(40, 40, rounded(40, 40, 12, rgb('#101828', 0.78), rgb('#8EA0D0', 0.9), 2)))
open(ROOT + 'battle_ui/capture_panel.png.meta.json', 'w').write('{"sprite": {"border": [14, 14, 14, 14]}}')
