#!/usr/bin/env python3
"""Writes the sample pictures of the sandbox's two pet kinds: the upright
portraits the pet cells show ("prop_icon/pet_<kind>_s.png", named by the
kinds' item rows) and the upright quality frames behind them
("prop_quality/p_<quality>_s.png").

Run it again after changing the shapes below; the outputs are committed.
"""
import math, os

from plug_nodes import write_png as png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
B = os.path.join(ROOT, "bundles")


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


def portrait(body, belly, ear_tall):
    """A round creature on a soft sky: body, belly, two ears, eyes, cheeks."""
    size = 96
    sky_top, sky_bottom = (60, 70, 110, 255), (120, 140, 190, 255)

    def inside_ellipse(x, y, cx, cy, rx, ry):
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

    def pixel(x, y):
        c = mix(sky_top, sky_bottom, y / size)
        # Ears: two triangles above the head.
        for ex in (30, 66):
            top = 18 - ear_tall
            if top <= y <= 40 and abs(x - ex) <= (y - top) * 0.45:
                c = body
        if inside_ellipse(x, y, 48, 58, 34, 30):
            c = body
        if inside_ellipse(x, y, 48, 70, 20, 15):
            c = belly
        for ex in (36, 60):
            if inside_ellipse(x, y, ex, 52, 5, 6):
                c = (30, 30, 40, 255)
            if inside_ellipse(x, y, ex + 2, 50, 1.6, 1.8):
                c = (255, 255, 255, 255)
        for cx in (26, 70):
            if inside_ellipse(x, y, cx, 62, 5, 3):
                c = mix(c, (255, 120, 140, 255), 0.6)
        if abs(y - 62) <= 1 and 44 <= x <= 52 and abs(x - 48) >= abs(y - 62) * 3:
            c = (60, 30, 30, 255)
        return c

    return size, size, pixel


def frame(edge):
    """A quality frame: a dark card with a coloured rim."""
    w, h = 96, 96

    def pixel(x, y):
        rim = min(x, y, w - 1 - x, h - 1 - y)
        if rim < 4:
            return edge
        if rim < 6:
            return mix(edge, (20, 22, 30, 255), 0.5)
        return (28, 30, 42, 255)

    return w, h, pixel


def main():
    pets = {
        13080001: ((235, 150, 70, 255), (255, 225, 180, 255), 12),  # 托尔瓦
        13080021: ((90, 160, 230, 255), (215, 240, 255, 255), 4),   # 布里斯科
    }
    for kind, (body, belly, ears) in pets.items():
        png(os.path.join(B, "prop_icon", "pet_%d_s.png" % kind), *portrait(body, belly, ears))
    frames = {3: (170, 110, 230, 255), 4: (240, 190, 70, 255)}
    for quality, edge in frames.items():
        png(os.path.join(B, "prop_quality", "p_%d_s.png" % quality), *frame(edge))


if __name__ == "__main__":
    main()
