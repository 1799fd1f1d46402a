#!/usr/bin/env python3
"""Writes flat placeholders for the help pictures (res/help_img), in the window
background colour and at each picture's exact size, for a picture that
tools/capture-help-pictures does not draw yet (it draws all of them today). Two pictures are RGB without alpha. Each file carries its
id in a text chunk, so no two placeholders have the same bytes.
Python standard library only.

  tools/gen-help-placeholders.py          write the missing placeholders
  tools/gen-help-placeholders.py --force  rewrite all of them (also over screenshots)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

BACKGROUND = (0x38, 0x36, 0x3F, 255)
RGB = {"doc_pl_karta_zwinieta_menu", "doc_pl_lista_kontrolna_menu"}

SIZES = {
    "doc_eng_main_window_quick_help": (1037, 675),
    "doc_eng_kanban_card_quick_help": (1068, 940),
    "doc_eng_simple_kanban_board": (580, 320),
    "doc_eng_main_window_6_kanban_lists_800x424": (800, 424),
    "doc_eng_about_project_window": (702, 526),
    "doc_eng_about_project_window_settings": (702, 526),
    "doc_eng_add_card": (830, 176),
    "doc_eng_new_kanban_card_window": (652, 426),
    "doc_eng_card_folded": (358, 78),
    "doc_eng_card_expanded": (358, 696),
    "doc_eng_card_folded_menu": (217, 348),
    "doc_eng_checklist_add": (358, 177),
    "doc_eng_checklist_menu": (357, 216),
    "doc_eng_add_link_window": (652, 426),
    "doc_eng_filestore_add_file": (652, 426),
    "doc_eng_filestore_menu": (358, 218),
    "doc_pl_glowne_okno_5_list_szybka_pomoc": (1072, 694),
    "doc_pl_karta_kanban_szybka_pomoc": (1080, 978),
    "doc_pl_prosta_tablica_kanban": (580, 320),
    "doc_pl_glowne_okno_6_list_800x424": (800, 424),
    "doc_pl_okno_o_projekcie": (702, 526),
    "doc_pl_okno_o_projekcie_ustawienia": (702, 526),
    "doc_pl_dodaj_karte": (903, 157),
    "doc_pl_okno_nowa_karta_kanban": (652, 426),
    "doc_pl_karta_zwinieta": (358, 78),
    "doc_pl_karta_rozwinieta": (358, 696),
    "doc_pl_karta_zwinieta_menu": (183, 348),
    "doc_pl_lista_kontrolna_dodaj": (358, 174),
    "doc_pl_lista_kontrolna_menu": (358, 195),
    "doc_pl_okno_dodaj_link": (652, 426),
    "doc_pl_magazynplikow_dodaj_plik": (652, 426),
    "doc_pl_magazynplikow_menu": (358, 219),
    "doc_int_toolbar_new_project_selected": (423, 44),
    "doc_int_toolbar_project_info_selected": (422, 44),
    "doc_int_toolbar_save_project_selected": (422, 44),
    "doc_int_toolbar_save_project_as_selected": (422, 44),
    "doc_int_toolbar_open_project_selected": (422, 44),
    "doc_int_filter": (526, 42),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "help_img")
    force = "--force" in sys.argv
    assert len(SIZES) == 38
    os.makedirs(folder, exist_ok=True)
    count = 0
    for name, (w, h) in SIZES.items():
        path = os.path.join(folder, name + ".png")
        if os.path.exists(path) and not force:
            continue
        ctype = 2 if name in RGB else 6
        rows = [[BACKGROUND] * w for _ in range(h)]
        pnglib.write(path, w, h, rows, ctype, text=[("Comment", "placeholder for " + name)], adaptive=False)
        count += 1
    print("%d placeholders written" % count)


if __name__ == "__main__":
    main()
