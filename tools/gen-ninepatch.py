#!/usr/bin/env python3
"""Writes the theme's nine-patch images and the two scroll-bar grips.

Everything is driven by the tables below: for each image its size (without
the one-pixel marker frame), fixed edges and insets (left, top, right,
bottom), outline, ring and fill colours. The script checks every file it
writes by reading it back: size, one marker run per side at the right place,
a clean frame, and the table's colours where the table puts them.
Python standard library only.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

C = pnglib.hex_colour
CLEAR = (0, 0, 0, 0)
MARK = (0, 0, 0, 255)


def seg(first, last, c1, c2=None):
    """Rows first..last go from c1 to c2 (flat when c2 is omitted)."""
    return (first, last, c1, c2 or c1)


def step(c1, c2, c3, c4, last=19):
    # Two ranges with a step between rows 12 and 13.
    return [seg(2, 12, c1, c2), seg(13, last, c3, c4)]


def smooth(c1, c2, last=19):
    return [seg(2, last, c1, c2)]


def flat(c, last=19):
    return [seg(2, last, c)]


def fill_colour(segments, y):
    for first, last, c1, c2 in segments:
        if first <= y <= last:
            t = 0.0 if last == first else (y - first) / (last - first)
            return pnglib.blend(C(c1), C(c2), t)
    raise ValueError("row %d has no fill" % y)


def canvas(w, h):
    return [[CLEAR] * w for _ in range(h)]


def framed(w, h, outline, ring, segments, corner_alpha, top_only=False, bottom=None):
    """The rounded frame shared by buttons, panels, captions and tabs.

    top_only: no bottom edge (captions, tabs); bottom: colour of a bottom row
    of its own (tabs)."""
    px = canvas(w, h)
    o, r = C(outline), C(ring)
    last_row = h - 1 if not top_only else h - (2 if bottom else 1)
    for y in range(h):
        for x in range(w):
            edge_x = 0 if x in (0, w - 1) else 1 if x in (1, w - 2) else 2
            if top_only:
                edge_y = 0 if y == 0 else 1 if y == 1 else 2
            else:
                edge_y = 0 if y in (0, h - 1) else 1 if y in (1, h - 2) else 2
            d = min(edge_x, edge_y)
            if y > last_row:
                px[y][x] = C(bottom)
            elif d == 0:
                px[y][x] = o
            elif d == 1:
                px[y][x] = r
            else:
                px[y][x] = fill_colour(segments, y)
    corners = [(0, 0), (w - 1, 0)]
    if not top_only:
        corners += [(0, h - 1), (w - 1, h - 1)]
    for x, y in corners:
        px[y][x] = o[:3] + (corner_alpha,)
    return px


def button(outline, ring, segments):
    return framed(22, 22, outline, ring, segments, 128)


def panel(outline, ring, segments):
    return framed(22, 22, outline, ring, segments, 128)


def caption(outline, ring, c1, c2):
    return framed(22, 14, outline, ring, smooth(c1, c2, last=13), 96, top_only=True)


def tab(outline, ring, segments, bottom, corner_alpha=128):
    return framed(22, 22, outline, ring, segments, corner_alpha, top_only=True, bottom=bottom)


def tooltip():
    w, h = 22, 24
    px = canvas(w, h)
    o, f = C("#222126"), C("#AEABB7")
    for y in range(22):
        for x in range(20):
            px[y][x] = o if x in (0, 19) or y in (0, 21) else f
    near, far = C("#4C4C4C", 135), C("#4C4C4C", 36)
    for y in range(2, 23):
        px[y][20] = near
    for x in range(2, 21):
        px[22][x] = near
    for y in range(3, 24):
        px[y][21] = far
    for x in range(3, 22):
        px[23][x] = far
    return px


def menu_separator():
    px = canvas(27, 6)
    for x in range(2, 25):
        px[2][x] = C("#34333B")
    return px


LINE = "#787486"


def group_up_left():
    px = canvas(22, 18)
    for x in range(7, 15):
        px[7][x] = C(LINE)
    for y in range(8, 18):
        px[y][6] = C(LINE)
    px[7][6] = C(LINE, 128)
    return px


def group_up_right():
    px = canvas(22, 18)
    for x in range(6, 14):
        px[7][x] = C(LINE)
    for y in range(8, 18):
        px[y][14] = C(LINE)
    px[7][14] = C(LINE, 128)
    return px


def group_bottom():
    px = canvas(64, 24)
    for y in range(0, 16):
        px[y][6] = C(LINE)
        px[y][56] = C(LINE)
    for x in range(7, 56):
        px[16][x] = C(LINE)
    # Softened corners.
    px[16][6] = C(LINE, 128)
    px[16][56] = C(LINE, 128)
    px[15][6] = C(LINE, 200)
    px[15][56] = C(LINE, 200)
    return px


def tab_up_background():
    px = canvas(35, 37)
    for x in range(35):
        px[36][x] = C(LINE)
    return px


def light_tab(fill_alpha, rim):
    # A light tab that nothing in the theme names; kept for the toolkit's tab control.
    w, h = 35, 71
    px = canvas(w, h)
    f, r = C("#F0F0E5", fill_alpha), C(rim)
    for y in range(h):
        for x in range(w):
            px[y][x] = r if x in (0, w - 1) or y == 0 else f
    px[0][0] = r[:3] + (96,)
    px[0][w - 1] = r[:3] + (96,)
    return px


SEL_C, SEL_D = "#635E70", "#5B5767"

BUTTON = dict(size=(22, 22), fixed=(3, 3, 3, 3), insets=(3, 3, 3, 3))
PANEL = dict(size=(22, 22), fixed=(3, 3, 3, 3), insets=(0, 0, 0, 0))
CAPTION = dict(size=(22, 14), fixed=(3, 4, 3, 2), insets=(0, 3, 0, 0))

# name -> (directory, geometry, picture function, colour checks)
# Colour checks: (x, y, "#RRGGBB") in picture coordinates.
IMAGES = {}


def add(name, geometry, picture, checks=(), directory="res"):
    assert name not in IMAGES, name
    IMAGES[name] = (directory, geometry, picture, checks)


def family_checks(outline, ring, top, bottom, bottom_row=19):
    return [(0, 10, outline), (1, 10, ring), (10, 2, top), (10, bottom_row, bottom)]


for name, o, r, f in [
    ("btn_normal_ciemny", "#222126", "#787486", ("#625D6F", "#504E5A", "#44424E", "#3A3842")),
    ("btn_hover_ciemny", "#222126", "#B1AEBA", ("#918D9D", "#7D7A8C", "#6A677A", "#605D6D")),
    ("btn_pressed_ciemny", "#5F5C6C", "#3F3D47", ("#49445E", "#585372", "#6C6789", "#81779A")),
    ("btn_default_ciemny", "#222126", "#C6C4CC", ("#696476", "#575562", "#474551", "#3C3A43")),
    ("btn_disabled_ciemny", "#494949", "#4C4C4C", ("#636363", "#515151", "#3C3C3C", "#323232")),
    ("scrollbar_btn_background_normal_ciemny", "#222126", "#787486", ("#625E6E", "#504E5A", "#44424E", "#3A3842")),
]:
    add(name, BUTTON, lambda o=o, r=r, f=f: button(o, r, step(*f)),
        family_checks(o, r, f[0], f[3]) + [(10, 12, f[1]), (10, 13, f[2])])

for name, o, r, f in [
    ("editbox_background_normal_ciemny", "#222126", "#787486", "#242228"),
    ("editbox_background_focus_ciemny", "#222126", "#7E5FCA", "#242228"),
    ("editbox_background_disabled_ciemny", "#494949", "#4C4C4C", "#636363"),
    ("editbox_background_disabled_focus_ciemny", "#494949", "#7E5FCA", "#636363"),
    ("popup_menu_background_normal_ciemny", "#222126", "#878395", "#242228"),
]:
    add(name, BUTTON, lambda o=o, r=r, f=f: button(o, r, flat(f)), family_checks(o, r, f, f))

TAB_NORMAL = [seg(2, 12, "#33313A"), seg(13, 16, "#2E2C34"), seg(17, 17, "#2F2D35"),
              seg(18, 18, "#33313A"), seg(19, 19, "#36343E"), seg(20, 20, "#393842")]
TAB_HOVER = step("#918D9D", "#7D7A8C", "#6A687A", "#615E6E", last=20)
TAB_SELECTED = [seg(2, 7, SEL_C),
                seg(8, 12, "#%02X%02X%02X" % pnglib.blend(C(SEL_C), C(SEL_D), 0.2)[:3], SEL_D),
                seg(13, 20, "#45434F", "#3A3842")]
add("tab_btn_up_normal_ciemny", dict(size=(22, 22), fixed=(3, 3, 3, 3), insets=(3, 3, 3, 3)),
    lambda: tab("#222126", "#605D6B", TAB_NORMAL, LINE, corner_alpha=64),
    family_checks("#222126", "#605D6B", "#33313A", "#393842", 20)
    + [(10, 16, "#2E2C34"), (10, 17, "#2F2D35"), (10, 21, LINE)])
add("tab_btn_up_hover_ciemny", dict(size=(22, 22), fixed=(3, 3, 3, 3), insets=(3, 3, 3, 3)),
    lambda: tab("#222126", "#B1AEBA", TAB_HOVER, LINE),
    family_checks("#222126", "#B1AEBA", "#918D9D", "#615E6E", 20) + [(10, 21, LINE)])
add("tab_btn_up_selected_ciemny", dict(size=(22, 22), fixed=(3, 3, 3, 3), insets=(3, 4, 3, 4)),
    lambda: tab("#222126", "#787486", TAB_SELECTED, "#38363F"),
    family_checks("#222126", "#787486", SEL_C, "#3A3842", 20)
    + [(10, 7, SEL_C), (10, 12, SEL_D), (10, 13, "#45434F"), (10, 21, "#38363F")])

for name, r, f in [
    ("dock_window_background_normal_ciemny", "#565361", ("#42404D", "#393740")),
    ("scrollbar_background_normal_ciemny", "#565361", ("#403E4A", "#403E4A")),
    ("wpis_view_background_normal_ciemny", "#827D91", ("#4F4D59", "#45424D")),
    ("wpis_view_background_normal_ciemny_blad_30", "#827D91", ("#5D4C56", "#53404A")),
    ("wpis_view_background_normal_ciemny_blad_90", "#827D91", ("#824D55", "#7A454C")),
    ("wpis_view_background_normal_ciemny_funk_30", "#827D91", ("#52554C", "#484940")),
    ("wpis_view_background_normal_ciemny_funk_90", "#827D91", ("#616C38", "#59632F")),
    ("wpis_view_background_normal_ciemny_infr_30", "#827D91", ("#4E5865", "#444C59")),
    ("wpis_view_background_normal_ciemny_infr_90", "#827D91", ("#537383", "#4B6B7A")),
    ("wpis_view_background_normal_ciemny_wyda_30", "#827D91", ("#564F54", "#4C4348")),
    ("wpis_view_background_normal_ciemny_wyda_90", "#827D91", ("#6C5751", "#644F48")),
    ("wpis_view_background_normal_ciemny_inne_30", "#827D91", ("#60575B", "#564B4F")),
    ("wpis_view_background_normal_ciemny_inne_90", "#827D91", ("#8A6E64", "#82665B")),
    ("wpis_view_background_normal_ciemny_milestone_30", "#827D91", ("#575165", "#4D4559")),
    ("wpis_view_background_normal_ciemny_milestone_90", "#827D91", ("#6D5E84", "#65567B")),
]:
    add(name, PANEL, lambda r=r, f=f: panel("#222126", r, smooth(*f)), family_checks("#222126", r, f[0], f[1]))

for name, f in [
    ("dock_window_caption_background_normal_ciemny", ("#696476", "#575562")),
    ("dock_window_caption_background_normal_red", ("#AA273B", "#911D27")),
]:
    add(name, CAPTION, lambda f=f: caption("#222126", "#565361", *f),
        family_checks("#222126", "#565361", f[0], f[1], 13) + [(10, 0, "#222126"), (10, 1, "#565361")])

add("tooltip_background_ciemny", dict(size=(22, 24), fixed=(4, 5, 6, 6), insets=(5, 4, 5, 6)), tooltip,
    [(0, 10, "#222126"), (10, 10, "#AEABB7")], directory="mdpi")
add("menu_separator_ciemny", dict(size=(27, 6), fixed=(4, 5, 4, 0), insets=(6, 1, 6, 0)), menu_separator,
    [(2, 2, "#34333B"), (24, 2, "#34333B")], directory="mdpi")
add("group_box_frame_up_left_ciemny", dict(size=(22, 18), fixed=(9, 11, 9, 1), insets=(10, 12, 0, 1)),
    group_up_left, [(7, 7, LINE), (14, 7, LINE), (6, 8, LINE), (6, 17, LINE)])
add("group_box_frame_up_right_ciemny", dict(size=(22, 18), fixed=(7, 11, 11, 1), insets=(0, 12, 10, 1)),
    group_up_right, [(6, 7, LINE), (13, 7, LINE), (14, 8, LINE), (14, 17, LINE)])
add("group_box_frame_bottom_ciemny", dict(size=(64, 24), fixed=(9, 2, 9, 11), insets=(18, 0, 17, 13)),
    group_bottom, [(6, 0, LINE), (56, 14, LINE), (7, 16, LINE), (55, 16, LINE)])
add("tab_up_background_ciemny", dict(size=(35, 37), fixed=(2, 3, 3, 2), insets=(2, 2, 3, 0)),
    tab_up_background, [(0, 36, LINE), (34, 36, LINE)])
add("tab_btn_up_focused_ciemny", dict(size=(35, 71), fixed=(3, 7, 3, 0), insets=(4, 7, 5, 2)),
    lambda: light_tab(230, "#A09F98"))
add("tab_btn_up_focused_selected_ciemny", dict(size=(35, 71), fixed=(3, 7, 3, 0), insets=(4, 7, 5, 2)),
    lambda: light_tab(245, "#8E8D86"))

# Byte-identical copies: the second name of each pair gets the first one's file.
COPIES = {
    "scrollbar_btn_background_hover_ciemny": "btn_hover_ciemny",
    "scrollbar_btn_background_pressed_ciemny": "btn_pressed_ciemny",
    "scrollbar_btn_background_disabled_ciemny": "btn_disabled_ciemny",
    "dock_window_background_focused_ciemny": "dock_window_background_normal_ciemny",
    "dock_window_caption_background_focused_ciemny": "dock_window_caption_background_normal_ciemny",
}


def with_markers(picture, geometry):
    w, h = geometry["size"]
    fl, ft, fr, fb = geometry["fixed"]
    il, it, ir, ib = geometry["insets"]
    assert len(picture) == h and all(len(r) == w for r in picture), "picture size"
    px = [[CLEAR] * (w + 2)] + [[CLEAR] + row + [CLEAR] for row in picture] + [[CLEAR] * (w + 2)]
    for x in range(fl, w - fr):
        px[0][x + 1] = MARK
    for y in range(ft, h - fb):
        px[y + 1][0] = MARK
    for x in range(il, w - ir):
        px[h + 1][x + 1] = MARK
    for y in range(it, h - ib):
        px[y + 1][w + 1] = MARK
    return px


def runs(line):
    """(start, end) of every run of marker pixels; raises on a frame pixel that is neither."""
    found, start = [], None
    for i, p in enumerate(line + [CLEAR]):
        if p != MARK and p != CLEAR and i < len(line):
            raise ValueError("frame pixel %d is %r" % (i, p))
        if p == MARK and start is None:
            start = i
        elif p != MARK and start is not None:
            found.append((start, i - 1))
            start = None
    return found


def check(path, geometry, checks):
    w, h = geometry["size"]
    fw, fh, ctype, px = pnglib.read(path)
    assert (fw, fh, ctype) == (w + 2, h + 2, 6), (path, fw, fh, ctype)
    top = [px[0][x] for x in range(1, w + 1)]
    bottom = [px[h + 1][x] for x in range(1, w + 1)]
    left = [px[y][0] for y in range(1, h + 1)]
    right = [px[y][w + 1] for y in range(1, h + 1)]
    fl, ft, fr, fb = geometry["fixed"]
    il, it, ir, ib = geometry["insets"]
    assert runs(top) == [(fl, w - fr - 1)], (path, "top", runs(top))
    assert runs(left) == [(ft, h - fb - 1)], (path, "left", runs(left))
    assert runs(bottom) == [(il, w - ir - 1)], (path, "bottom", runs(bottom))
    assert runs(right) == [(it, h - ib - 1)], (path, "right", runs(right))
    for corner in (px[0][0], px[0][w + 1], px[h + 1][0], px[h + 1][w + 1]):
        assert corner == CLEAR, (path, "corner", corner)
    for x, y, colour in checks:
        got = px[y + 1][x + 1]
        assert got == C(colour), (path, x, y, got, colour)


def grip(vertical):
    # Three bars, each a light line over (or left of) a dark one, a clear line between bars.
    light, dark = C("#878395"), C("#575562")
    along, across = 7, 8
    lines = [light, dark, CLEAR, light, dark, CLEAR, light, dark]
    if vertical:
        return along, across, [[lines[y]] * along for y in range(across)]
    return across, along, [[lines[x] for x in range(across)] for _ in range(along)]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    if len(sys.argv) > 1:
        root = sys.argv[1]
    assert len(IMAGES) + len(COPIES) == 44, len(IMAGES) + len(COPIES)
    written = {}
    for name, (directory, geometry, picture, checks) in IMAGES.items():
        folder = os.path.join(root, directory) if directory != "res" else root
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".9.png")
        w, h = geometry["size"]
        written[name] = pnglib.write(path, w + 2, h + 2, with_markers(picture(), geometry))
        check(path, geometry, checks)
    for copy, original in COPIES.items():
        with open(os.path.join(root, copy + ".9.png"), "wb") as f:
            f.write(written[original])
        check(os.path.join(root, copy + ".9.png"), IMAGES[original][1], IMAGES[original][3])
    assert len(set(written.values())) == len(written), "two different images came out alike"
    for name, vertical in (("scrollbar_indicator_vertical_ciemny", True),
                           ("scrollbar_indicator_horizontal_ciemny", False)):
        w, h, px = grip(vertical)
        pnglib.write(os.path.join(root, name + ".png"), w, h, px)
    print("%d nine-patch images (%d pictures) and 2 grips written" % (len(IMAGES) + len(COPIES), len(IMAGES)))


if __name__ == "__main__":
    main()
