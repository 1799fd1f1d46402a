#!/usr/bin/env python3
"""Renders the icons and the plain theme images from their SVG sources in art/.

Each source is a template: "{name}" stands for a parameter of the table
below (a colour, an opacity) and "{glyph:NAME}" for the path data of a glyph
of art/icons/glyphs.svg, so numerals and letters are paths and no font can
change them. A source may have a variant for one pixel size, named
"<source>@<size>.svg", drawn on that size's own grid to keep its edges sharp.

Needs rsvg-convert (Debian package librsvg2-bin) only to regenerate the
images; the build uses the checked-in PNG files. The output of rsvg-convert is
re-encoded by pnglib (RGBA, no extra chunks) so that reruns give the same bytes.

  tools/render-icons.py                 render everything into res/
  tools/render-icons.py --sheet OUT.png also write a contact sheet: every icon on
                                        the window background at 24 pixels and at
                                        its own sizes, and the theme images
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402
from sheetlib import Sheet  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
RES = os.path.join(HERE, "..", "res")

# Pixel sizes at (mdpi, hdpi, xhdpi); None: no variant at that density.
STANDARD = (24, 32, 48)
SMALL = (16, 24, 32)
SMALL_BASE = (16, None, None)
ACTIVITY = (64, 96, 128)
PROGRAM = (128, 192, 256)
MARK = (16, 24, 32)
ARROW = (11, 17, 22)
TAB_MORE = (13, 19, 26)

WHITE = "#FFFFFF"
RED = "#E5484D"
GREEN = "#4DB35E"
BLUE = "#3F8FE0"
BROWN = "#B07A48"
ORANGE = "#F28C28"
PURPLE = "#A070E8"
YELLOW = "#F2C94C"
LINK_BLUE = "#5AA9F5"
TRIANGLE_GREY = "#ABA7B8"
MARKER_GREY = "#6F6B7D"
# A dark rim around the coloured card forms, so that they stand out on the card
# background of their own hue (a red bug on a red card).
HALO = "#222126"

# id -> (source below art/, sizes, parameters)
ICONS = {}


def icon(name, source, sizes=STANDARD, **params):
    assert name not in ICONS, name
    ICONS[name] = ("icons/" + source, sizes, params)


# Main window toolbar and filter button.
for name in ("projekt_nowy", "wczytaj", "zapisz", "zapisz_jako", "projekt_informacje", "statystyki",
             "aktywnosc", "wpis_nowy", "ustawienia_programu", "o_programie", "pomoc", "filtruj"):
    icon(name, name + ".svg", c=WHITE)

# Card types: the white form for filters, the coloured one for cards.
for white, source, colour in (("blad", "blad", RED), ("funkcjonalnosc", "funkcjonalnosc", GREEN),
                              ("infrastruktura", "infrastruktura", BLUE), ("wydanie", "wydanie", BROWN),
                              ("inne", "inne", ORANGE), ("milestone", "milestone", PURPLE)):
    icon(white, source + ".svg", c=WHITE)
    icon(white + "_kol", source + ".svg", c=colour, halo=HALO)

# Estimates: a white numeral on a grey square, and the numeral alone for the edit buttons.
for points in ("00", "01", "02", "03", "05", "08"):
    glyph = "{glyph:digit_%s}" % points[1]
    narrow = points == "01"  # the one stands left in its box; centre it by its stroke
    icon("oszacowanie_%s_kol" % points, "oszacowanie.svg", c=WHITE, ground=MARKER_GREY, digit=glyph,
         x="9.1" if narrow else "8")
    icon("oszacowanie_edycja_%s_kol" % points, "oszacowanie_edycja.svg", c=WHITE, digit=glyph,
         x="8.1" if narrow else "6.6")

# Card views.
icon("trojkat_zamkniety", "trojkat_zamkniety.svg", c=TRIANGLE_GREY)
icon("trojkat", "trojkat.svg", c=TRIANGLE_GREY)
icon("opis_kol", "opis_kol.svg", c="#ECEAF2", lines="#5E6F94")
icon("komentarz", "komentarz.svg", c=WHITE)
icon("komentarz_kol", "komentarz.svg", c=YELLOW)
icon("link_lub_plik", "link_lub_plik.svg", c=WHITE)
icon("link_lub_plik_kol", "link_lub_plik.svg", c=LINK_BLUE, halo=HALO)
icon("checklista_karta", "checklista_karta.svg", SMALL, c="#E4E1EC")
icon("edycja", "edycja.svg", c=WHITE)
icon("usun", "usun.svg", c=WHITE)
icon("schowek", "schowek.svg", c=WHITE)
icon("plik_odt", "plik_odt.svg", c=WHITE)

# Link kinds.
icon("link_www", "link_www.svg", SMALL, c=WHITE)
icon("link_plik_absolutny", "link_plik.svg", SMALL, c=WHITE, dots="0")
icon("link_plik_relatywny", "link_plik.svg", SMALL, c=WHITE, dots="1")
icon("link_folder_absolutny", "link_folder.svg", SMALL_BASE, c=WHITE, dots="0")
icon("link_folder_relatywny", "link_folder.svg", SMALL_BASE, c=WHITE, dots="1")
icon("link_plik_w_fstore", "link_plik_w_fstore.svg", SMALL_BASE, c=WHITE)

# Activity-log filters, and their large forms at the start of each activity row.
for name in ("wpis_edytuj", "wpis_zmiana_tytulu", "wpis_zmiana_opisu", "wpis_zmiana_statusu",
             "oszacowanie_zmiana", "checklista", "projekt_edycja_danych"):
    icon(name, name + ".svg", c=WHITE)
for name in ("wpis_nowy", "wpis_edytuj", "wpis_zmiana_tytulu", "wpis_zmiana_opisu", "oszacowanie_zmiana",
             "wpis_zmiana_statusu", "komentarz", "checklista", "link_lub_plik", "projekt_edycja_danych"):
    icon("ikona_aktywn_" + name, name + ".svg", ACTIVITY, c=WHITE)

icon("ikona_programu", "ikona_programu.svg", PROGRAM)

# Plain theme images (directory res, variants in hdpi and xhdpi).
THEME = {}
for state, fill, outline, mark in (("", "#7D798A", "#212025", "#252429"),
                                   ("_focused", "#A39FAD", "#212025", "#252429"),
                                   ("_pressed", "#7E7697", "#212025", "#252429"),
                                   ("_disabled", "#616161", "#494949", "#4B4B4B")):
    for on in ("off", "on"):
        THEME["btn_check_%s%s_ciemny" % (on, state)] = (
            "theme/btn_check.svg", MARK, dict(fill=fill, outline=outline, mark=mark, on="1" if on == "on" else "0"))
for state, fill, mark in (("", "#7D798A", "#252429"), ("_focused", "#A5A1AF", "#252429"),
                          ("_pressed", "#7F7799", "#252429"), ("_disabled", "#626262", "#4A4A4A")):
    for on in ("off", "on"):
        THEME["btn_radio_%s%s_ciemny" % (on, state)] = (
            "theme/btn_radio.svg", MARK, dict(fill=fill, rim="#222126", mark=mark, on="1" if on == "on" else "0"))
for direction, angle in (("up", "0"), ("right", "90"), ("down", "180"), ("left", "270")):
    THEME["scrollbar_btn_%s_ciemny" % direction] = ("theme/scrollbar_btn.svg", ARROW, dict(c="#736E82", angle=angle))
THEME["tab_more"] = ("theme/tab_more.svg", TAB_MORE, {})

COUNTS = {"icons": 72, "icon files": 210, "theme": 16 + 4 + 1}


def glyphs():
    tree = ET.parse(os.path.join(ART, "icons", "glyphs.svg"))
    return {e.get("id"): e.get("d") for e in tree.iter() if e.tag.endswith("path") and e.get("id")}


GLYPHS = None


def fill_template(text, params):
    def one(m):
        key = m.group(1)
        if key.startswith("glyph:"):
            return GLYPHS[key[6:]]
        return params[key]

    # Parameters may themselves name glyphs, so substitute twice.
    pattern = re.compile(r"\{([A-Za-z0-9_:]+)\}")
    return pattern.sub(one, pattern.sub(one, text))


def source_for(source, size):
    base, ext = os.path.splitext(os.path.join(ART, source))
    special = "%s@%d%s" % (base, size, ext)
    return special if os.path.exists(special) else base + ext


def render(source, size, params, tmp):
    with open(source_for(source, size), encoding="utf-8") as f:
        svg = fill_template(f.read(), params)
    svg_path = os.path.join(tmp, "in.svg")
    png_path = os.path.join(tmp, "out.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o", png_path, svg_path],
                   check=True)
    w, h, _, px = pnglib.read(png_path)
    if (w, h) != (size, size):
        raise SystemExit("%s rendered at %dx%d, not %d" % (source, w, h, size))
    if "halo" in params:
        px = with_halo(px, pnglib.hex_colour(params["halo"]), max(1, round(size / 24)))
    return px


def with_halo(px, colour, radius):
    """The picture over a rim of the given colour, radius pixels wide, around its shape."""
    h, w = len(px), len(px[0])
    offsets = [(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
               if dx * dx + dy * dy <= radius * radius + radius]
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            rim = 0
            for dx, dy in offsets:
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h and px[yy][xx][3] > rim:
                    rim = px[yy][xx][3]
            rim = rim * 220 // 255
            r, g, b, a = px[y][x]
            out_a = a + rim * (255 - a) // 255
            if out_a == 0:
                row.append((0, 0, 0, 0))
                continue
            mix = [(c * a + k * rim * (255 - a) // 255) // out_a for c, k in zip((r, g, b), colour[:3])]
            row.append((mix[0], mix[1], mix[2], out_a))
        out.append(row)
    return out


def outputs(name, sizes, base_dir):
    for density, size in zip(("mdpi", "hdpi", "xhdpi"), sizes):
        if size is None:
            continue
        if density == "mdpi":
            yield size, os.path.join(RES, base_dir, name + ".png") if base_dir else os.path.join(RES, name + ".png")
        else:
            yield size, os.path.join(RES, density, "%s_%s.png" % (density, name))


def render_all(tmp):
    written = {}
    for table, base_dir in ((ICONS, "mdpi"), (THEME, "")):
        for name, (source, sizes, params) in table.items():
            for size, path in outputs(name, sizes, base_dir):
                os.makedirs(os.path.dirname(path), exist_ok=True)
                px = render(source, size, params, tmp)
                written[path] = pnglib.write(path, size, size, px)
    return written


def contact_sheet(out, tmp):
    cell = 60
    names = list(ICONS) + list(THEME)
    cols = 12
    rows = (len(names) + cols - 1) // cols
    sheet = Sheet(cols * cell * 2 + 20, rows * 2 * (cell + 10) + 20)
    light = (0x4F, 0x4D, 0x59)  # a card's background, to check the coloured forms
    for i, name in enumerate(names):
        source, sizes, params = ICONS.get(name) or THEME[name]
        x0 = 10 + (i % cols) * cell * 2
        y0 = 10 + (i // cols) * 2 * (cell + 10)
        sheet.fill(x0 + cell, y0, 30, 30, light)
        small = render(source, 24, params, tmp)
        sheet.draw(x0 + 2, y0 + 3, small)
        sheet.draw(x0 + cell + 3, y0 + 3, small)
        x = x0 + 30
        base = [s for s in sizes if s]
        px = render(source, base[0], params, tmp)
        if base[0] <= 32:
            sheet.draw(x, y0 + 3, px)
            big = render(source, base[-1], params, tmp)
            sheet.draw(x0 + 2, y0 + 34, big)
        else:
            sheet.draw(x0 + 2, y0 + 34, render(source, 48, params, tmp))
    sheet.save(out)


def main():
    global GLYPHS
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing: apt-get install librsvg2-bin")
    GLYPHS = glyphs()
    assert len(ICONS) == COUNTS["icons"], len(ICONS)
    assert sum(1 for _, s, _ in ICONS.values() for x in s if x) == COUNTS["icon files"]
    assert len(THEME) == COUNTS["theme"], len(THEME)
    with tempfile.TemporaryDirectory() as tmp:
        if "--sheet" in sys.argv:
            contact_sheet(sys.argv[sys.argv.index("--sheet") + 1], tmp)
            if "--only-sheet" in sys.argv:
                return
        written = render_all(tmp)
    print("%d files rendered" % len(written))


if __name__ == "__main__":
    main()
