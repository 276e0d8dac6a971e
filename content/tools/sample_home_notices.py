#!/usr/bin/env python3
"""Writes the sample templates the HUD's notices open or play:

- "mounts_ui": the two-seat ride windows "RideNotice" (an invitation or an
  application: the asker's name and accept and refuse buttons) and
  "RideNoticeReply" (the answer to one's own invitation or application);
- "camp_ui": the camp-join effects "FX_zy_huo01", "FX_zy_bing01" and
  "FX_zy_tiancai" (a coloured glow each) that play over the HUD.

Run it again after changing the layout below; the outputs are committed.
"""
from plug_nodes import BUTTON, image, node, text, write


def button(name, pos, caption, color):
    return node(name, [140, 44], pos, [image(color, raycast=True), BUTTON], [node("Text", [130, 40], None, [text(caption)])])


def ride_notice():
    return node("RideNotice", [420, 200], [0, 160], [image([0.08, 0.1, 0.16, 0.92], raycast=True)], [
        node("Name", [380, 40], [0, 50], [text("", 22, (1, 0.85, 0.3, 1))]),
        node("Content", [380, 40], [0, 5], [text("", 18)]),
        button("BT_Agree", [-90, -60], "", [0.3, 0.7, 0.35, 1]),
        button("BT_Refuse", [90, -60], "", [0.7, 0.3, 0.3, 1]),
    ])


def ride_notice_reply():
    return node("RideNoticeReply", [420, 140], [0, 160], [image([0.08, 0.1, 0.16, 0.92], raycast=True)], [
        node("Content", [380, 60], [0, 20], [text("", 18)]),
        button("BT_Close", [0, -40], "", [0.3, 0.5, 0.8, 1]),
    ])


def camp_effect(name, color):
    return node(name, [300, 300], None, [image(color)])


if __name__ == "__main__":
    write("mounts_ui", "RideNotice", ride_notice())
    write("mounts_ui", "RideNoticeReply", ride_notice_reply())
    write("camp_ui", "FX_zy_huo01", camp_effect("FX_zy_huo01", [1, 0.4, 0.1, 0.5]))
    write("camp_ui", "FX_zy_bing01", camp_effect("FX_zy_bing01", [0.4, 0.8, 1, 0.5]))
    write("camp_ui", "FX_zy_tiancai", camp_effect("FX_zy_tiancai", [0.9, 0.8, 0.2, 0.5]))
