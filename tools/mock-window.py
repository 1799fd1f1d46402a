#!/usr/bin/env python3
"""A mock-up of a window in the dark theme, composed from the checked-in images
alone (no text: there is no font renderer here): a toolbar of icons, a card of
each type in both colourings, buttons in their states, check boxes and radio
buttons, editors, a scroll bar, a tab strip and a popup menu. For looking at the
theme as a whole before the toolkit can draw it.

  tools/mock-window.py OUT.png [DPI]    DPI 96 (base images) or 144 (hdpi images)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402
from sheetlib import Sheet, ninepatch  # noqa: E402

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
DPI = 96


def image(name, base_dir=""):
    """A plain image by id at the DPI in use, as the toolkit picks it."""
    candidates = []
    if DPI >= 160:
        candidates.append(os.path.join(RES, "xhdpi", "xhdpi_" + name + ".png"))
    if DPI >= 110:
        candidates.append(os.path.join(RES, "hdpi", "hdpi_" + name + ".png"))
    candidates.append(os.path.join(RES, base_dir, name + ".png"))
    for path in candidates:
        if os.path.exists(path):
            return pnglib.read(path)[3]
    raise SystemExit("no image " + name)


def nine(name, w, h, directory=""):
    return ninepatch(pnglib.read(os.path.join(RES, directory, name + ".9.png"))[3], w, h)


def pt(n):
    return n * DPI // 96


def main():
    global DPI
    out = sys.argv[1]
    DPI = int(sys.argv[2]) if len(sys.argv) > 2 else 96
    s = Sheet(pt(760), pt(620))
    icon = lambda n: image(n, "mdpi")  # noqa: E731

    # Toolbar: the main window's buttons, one of them hovered, one pressed.
    x, y = pt(6), pt(6)
    for i, n in enumerate(["projekt_nowy", "wczytaj", "zapisz", "zapisz_jako", "projekt_informacje", "statystyki",
                           "aktywnosc", "wpis_nowy", "ustawienia_programu", "o_programie", "pomoc"]):
        px = icon(n)
        size = len(px) + pt(8)
        if i == 2:
            s.draw(x, y, nine("btn_hover_ciemny", size, size))
        if i == 7:
            s.draw(x, y, nine("btn_pressed_ciemny", size, size))
        s.draw(x + pt(4), y + pt(4), px)
        x += size + pt(2)
    # Filter row: editor, filter button, type toggles.
    x += pt(16)
    s.draw(x, y + pt(2), nine("editbox_background_focus_ciemny", pt(120), len(icon("filtruj")) + pt(4)))
    x += pt(124)
    s.draw(x + pt(4), y + pt(4), icon("filtruj"))
    x += len(icon("filtruj")) + pt(10)
    for n in ["funkcjonalnosc", "blad", "infrastruktura", "wydanie", "inne", "milestone"]:
        px = icon(n)
        s.draw(x, y, nine("btn_pressed_ciemny", len(px) + pt(8), len(px) + pt(8)))
        s.draw(x + pt(4), y + pt(4), px)
        x += len(px) + pt(10)

    # A board column: caption, body, cards of every type.
    top = pt(52)
    col_w = pt(220)
    for c, caption in enumerate(["dock_window_caption_background_normal_ciemny",
                                 "dock_window_caption_background_normal_red"]):
        cx = pt(6) + c * (col_w + pt(6))
        s.draw(cx, top, nine(caption, col_w, pt(24)))
        s.draw(cx, top + pt(24), nine("dock_window_background_normal_ciemny", col_w, pt(300)))
        cy = top + pt(30)
        kinds = [("", "funkcjonalnosc_kol", "oszacowanie_03_kol")]
        for t, ic in [("funk", "funkcjonalnosc_kol"), ("blad", "blad_kol"), ("infr", "infrastruktura_kol"),
                      ("wyda", "wydanie_kol"), ("inne", "inne_kol"), ("milestone", "milestone_kol")]:
            kinds.append(("_%s_%s" % (t, "30" if c == 0 else "90"), ic, "oszacowanie_0%d_kol" % (1 + len(kinds) % 3)))
        for suffix, ic, est in kinds:
            s.draw(cx + pt(4), cy, nine("wpis_view_background_normal_ciemny" + suffix, col_w - pt(8), pt(36)))
            s.draw(cx + pt(8), cy + pt(6), icon("trojkat_zamkniety"))
            s.draw(cx + pt(8) + len(icon("trojkat")) + pt(2), cy + pt(6), icon(ic))
            s.draw(cx + pt(12) + 2 * len(icon(ic)), cy + pt(6), icon(est))
            s.draw(cx + pt(16) + 3 * len(icon(ic)), cy + pt(6), icon("opis_kol"))
            s.draw(cx + pt(18) + 4 * len(icon(ic)), cy + pt(6), icon("komentarz_kol"))
            s.draw(cx + pt(20) + 5 * len(icon(ic)), cy + pt(6), icon("link_lub_plik_kol"))
            cy += pt(40)
        # Scroll bar of the column.
        sx = cx + col_w - pt(16)
        s.draw(sx, top + pt(24), nine("scrollbar_background_normal_ciemny", pt(16), pt(300)))
        for n, yy in (("scrollbar_btn_up_ciemny", top + pt(24)), ("scrollbar_btn_down_ciemny", top + pt(308))):
            s.draw(sx, yy, nine("scrollbar_btn_background_normal_ciemny", pt(16), pt(16)))
            px = image(n)
            s.draw(sx + (pt(16) - len(px)) // 2, yy + (pt(16) - len(px)) // 2, px)
        s.draw(sx, top + pt(80), nine("btn_normal_ciemny", pt(16), pt(60)))
        g = image("scrollbar_indicator_vertical_ciemny")
        s.draw(sx + (pt(16) - len(g[0])) // 2, top + pt(106), g)

    # Right: buttons in their states, check boxes, radio buttons, editors.
    rx, ry = pt(470), top
    for n in ["btn_normal_ciemny", "btn_hover_ciemny", "btn_pressed_ciemny", "btn_default_ciemny",
              "btn_disabled_ciemny"]:
        s.draw(rx, ry, nine(n, pt(120), pt(26)))
        ry += pt(30)
    ry += pt(4)
    for kind in ("check", "radio"):
        xx = rx
        for state in ("off", "on", "off_focused", "on_focused", "off_pressed", "on_pressed", "off_disabled",
                      "on_disabled"):
            px = image("btn_%s_%s_ciemny" % (kind, state))
            s.draw(xx, ry, px)
            xx += len(px) + pt(8)
        ry += pt(24)
    for n in ["editbox_background_normal_ciemny", "editbox_background_focus_ciemny",
              "editbox_background_disabled_ciemny", "editbox_background_disabled_focus_ciemny"]:
        s.draw(rx, ry, nine(n, pt(200), pt(24)))
        ry += pt(28)
    # Tab strip: normal, selected, hovered, and the overflow button.
    ty = ry + pt(6)
    s.draw(rx, ty, nine("tab_up_background_ciemny", pt(260), pt(28)))
    xx = rx + pt(2)
    for n in ["tab_btn_up_normal_ciemny", "tab_btn_up_selected_ciemny", "tab_btn_up_hover_ciemny"]:
        s.draw(xx, ty + pt(4), nine(n, pt(60), pt(24)))
        xx += pt(62)
    px = image("tab_more")
    s.draw(xx + pt(6), ty + pt(8), px)
    s.draw(rx, ty + pt(28), nine("dock_window_background_normal_ciemny", pt(260), pt(30)))

    # Popup menu with a hovered item, a separator and a tooltip.
    my = ty + pt(66)
    s.draw(rx, my, nine("popup_menu_background_normal_ciemny", pt(150), pt(84)))
    s.draw(rx + pt(3), my + pt(3), nine("btn_hover_ciemny", pt(144), pt(22)))
    for i, n in enumerate(["edycja", "schowek", "usun"]):
        s.draw(rx + pt(6), my + pt(4) + i * pt(26), icon(n))
    s.draw(rx + pt(3), my + pt(52), nine("menu_separator_ciemny", pt(144), pt(6), "mdpi"))
    s.draw(rx + pt(160), my, nine("tooltip_background_ciemny", pt(90), pt(26), "mdpi"))
    # Group box frame around a program icon.
    gy = my + pt(92)
    s.draw(rx, gy, nine("group_box_frame_up_left_ciemny", pt(40), pt(18)))
    s.draw(rx + pt(40), gy, nine("group_box_frame_up_right_ciemny", pt(220), pt(18)))
    s.draw(rx, gy + pt(18), nine("group_box_frame_bottom_ciemny", pt(260), pt(60)))
    s.save(out)
    print(out)


if __name__ == "__main__":
    main()
