#!/usr/bin/env python3
"""Writes the theme's state selectors (res/*.xml) from the table below.

Each item is (conditions, drawable). A condition is a state name, or "!" and
a state name for its absence. Image ids are written with the "@drawable/"
prefix except in the card selectors, which use bare ids (the reader takes
both). Python standard library only.
"""
import os
import sys

BTN = "@drawable/btn_%s_ciemny"
SB = "@drawable/scrollbar_btn_background_%s_ciemny"
EB = "@drawable/editbox_background_%s_ciemny"
TAB = "@drawable/tab_btn_up_%s_ciemny"
NULL = "@null"


def marks(kind, disabled_order):
    img = "@drawable/btn_" + kind + "_%s_ciemny"
    items = [
        (("checked", "pressed", "enabled"), img % "on_pressed"),
        (("!checked", "pressed", "enabled"), img % "off_pressed"),
        (("checked", "focused", "enabled"), img % "on_focused"),
        (("!checked", "focused", "enabled"), img % "off_focused"),
        (("checked", "hovered", "enabled"), img % "on_focused"),
        (("!checked", "hovered", "enabled"), img % "off_focused"),
        (("!checked", "enabled"), img % "off"),
        (("checked", "enabled"), img % "on"),
    ]
    last = {"on": (("checked",), img % "on_disabled"), "off": (("!checked",), img % "off_disabled")}
    return items + [last[k] for k in disabled_order]


SELECTORS = {
    "btn_background_ciemny": [
        (("pressed",), BTN % "pressed"),
        (("focused", "default", "enabled"), BTN % "default"),
        (("focused", "enabled"), BTN % "normal"),
        (("enabled", "default", "hovered"), BTN % "hover"),
        (("enabled", "default"), BTN % "default"),
        (("enabled", "hovered"), BTN % "hover"),
        (("enabled",), BTN % "normal"),
        ((), BTN % "disabled"),
    ],
    "btn_background_check_transparent_ciemny": [
        (("checked",), BTN % "pressed"),
        (("pressed",), BTN % "pressed"),
        (("focused", "default", "enabled"), BTN % "default"),
        (("focused", "enabled"), BTN % "normal"),
        (("enabled", "default"), BTN % "default"),
        (("enabled", "hovered"), BTN % "hover"),
        (("enabled",), BTN % "normal"),
        ((), BTN % "disabled"),
    ],
    "btn_background_transparent_ciemny": [
        (("!enabled",), NULL),
        (("focused",), NULL),
        (("pressed",), BTN % "pressed"),
        (("hovered", "enabled"), BTN % "hover"),
        ((), NULL),
    ],
    "combobox_background_ciemny": [
        (("pressed",), BTN % "pressed"),
        (("focused", "default", "enabled"), BTN % "default"),
        (("focused", "enabled"), BTN % "default"),
        (("enabled", "default"), BTN % "default"),
        (("enabled", "hovered"), BTN % "hover"),
        (("enabled",), BTN % "normal"),
        ((), BTN % "disabled"),
    ],
    "toolbar_button_background_ciemny": [
        (("!enabled", "focused"), BTN % "hover"),
        (("hovered", "focused"), BTN % "hover"),
        (("focused",), BTN % "hover"),
        (("pressed",), BTN % "pressed"),
        (("checked",), BTN % "pressed"),
        (("hovered",), BTN % "hover"),
        ((), NULL),
    ],
    "menu_item_background_ciemny": [
        (("!enabled", "focused"), BTN % "disabled"),
        (("focused",), BTN % "hover"),
        (("selected",), BTN % "normal"),
        (("hovered",), "#0048435d"),
        ((), NULL),
    ],
    "list_item_background_ciemny": [
        (("!enabled", "focused"), BTN % "disabled"),
        (("focused",), BTN % "pressed"),
        (("selected",), BTN % "normal"),
        (("hovered",), "#0048435d"),
        ((), NULL),
    ],
    "editbox_background_ciemny": [
        (("focused", "!enabled"), EB % "disabled_focus"),
        (("focused",), EB % "focus"),
        (("!enabled",), EB % "disabled"),
        ((), EB % "normal"),
    ],
    "editbox_licencje_background_ciemny": [
        (("focused", "!enabled"), EB % "focus"),
        (("focused",), EB % "focus"),
        (("!enabled",), EB % "normal"),
        ((), EB % "normal"),
    ],
    "scrollbar_btn_background_ciemny": [
        (("pressed",), SB % "pressed"),
        (("focused", "enabled"), SB % "normal"),
        (("enabled", "hovered"), SB % "hover"),
        (("enabled",), SB % "normal"),
        ((), SB % "disabled"),
    ],
    "scrollbar_btn_transparent_background_ciemny": [
        (("pressed",), SB % "pressed"),
        (("focused", "enabled"), SB % "normal"),
        (("enabled", "hovered"), SB % "hover"),
        (("enabled",), NULL),
        ((), NULL),
    ],
    "scrollbar_background_ciemny": [
        ((), "@drawable/scrollbar_background_normal_ciemny"),
    ],
    "tab_btn_up_ciemny": [
        (("selected",), TAB % "selected"),
        (("hovered",), TAB % "hover"),
        ((), TAB % "normal"),
    ],
    "dock_window_background_ciemny": [
        (("window_focused",), "@drawable/dock_window_background_focused_ciemny"),
        ((), "@drawable/dock_window_background_normal_ciemny"),
    ],
    "dock_window_caption_background_ciemny": [
        (("window_focused",), "@drawable/dock_window_caption_background_focused_ciemny"),
        ((), "@drawable/dock_window_caption_background_normal_ciemny"),
    ],
    "dock_window_caption_background_alert": [
        (("window_focused",), "@drawable/dock_window_caption_background_normal_red"),
        ((), "@drawable/dock_window_caption_background_normal_red"),
    ],
    "wpis_view_background_ciemny": [
        (("window_focused",), "wpis_view_background_normal_ciemny"),
        ((), "wpis_view_background_normal_ciemny"),
    ],
    "btn_check_ciemny": marks("check", ("on", "off")),
    "btn_radio_ciemny": marks("radio", ("off", "on")),
}

for kind in ("funk", "blad", "infr", "wyda", "milestone", "inne"):
    for level in ("30", "90"):
        image = "wpis_view_background_normal_ciemny_%s_%s" % (kind, level)
        SELECTORS["wpis_view_background_ciemny_%s_%s" % (kind, level)] = [
            (("window_focused",), image),
            ((), image),
        ]

COMMENTS = {
    "btn_background_transparent_ciemny": "A focused transparent button shows no background, even while pressed.",
    "btn_background_check_transparent_ciemny": "A checked button always looks pressed.",
    "editbox_licencje_background_ciemny": "The licence text never looks disabled.",
    "wpis_view_background_ciemny": "A card looks the same with or without the window focus.",
}


def render(name, items):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<selector xmlns:android="http://schemas.android.com/apk/res/android">']
    if name in COMMENTS:
        out.append("    <!-- %s -->" % COMMENTS[name])
    for conditions, drawable in items:
        attrs = []
        for c in conditions:
            value = "false" if c.startswith("!") else "true"
            attrs.append('android:state_%s="%s"' % (c.lstrip("!"), value))
        attrs.append('android:drawable="%s"' % drawable)
        out.append("    <item %s />" % " ".join(attrs))
    out.append("</selector>")
    return "\n".join(out) + "\n"


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    if len(sys.argv) > 1:
        res = sys.argv[1]
    assert len(SELECTORS) == 31, len(SELECTORS)
    for name, items in SELECTORS.items():
        with open(os.path.join(res, name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(render(name, items))


if __name__ == "__main__":
    main()
