/*
 * Compile-time data that opisyObrazow copies into a vector; the tests require a PNG file in
 * res/help_img for every entry, with exactly this width and height, and no other files in that
 * folder.
 */
#pragma once

// The help pictures (res/help_img): id and size in pixels, in the order of the
// help pages. Shared by the resource table test and the pictures' own test.

namespace velmora::obrazy {

struct OpisObrazu {
  // This is also the file stem under res/help_img. Its prefix (doc_eng_, doc_pl_ or doc_int_) sets
  // the interface language the picture is drawn in.
  const char* id;
  // Both the drawn picture and the stored file's IHDR header must have exactly this width and
  // height.
  int szerokosc;
  int wysokosc;
};

// Being inline constexpr, this has one definition shared by every file that includes it. It holds
// 38 entries (16 doc_eng_, 16 doc_pl_ and 6 doc_int_), and each id is distinct.
inline constexpr OpisObrazu kObrazyPomocy[] = {
    {"doc_eng_main_window_quick_help", 1037, 675},
    {"doc_eng_kanban_card_quick_help", 1068, 940},
    {"doc_eng_simple_kanban_board", 580, 320},
    {"doc_eng_main_window_6_kanban_lists_800x424", 800, 424},
    {"doc_eng_about_project_window", 702, 526},
    {"doc_eng_about_project_window_settings", 702, 526},
    {"doc_eng_add_card", 830, 176},
    {"doc_eng_new_kanban_card_window", 652, 426},
    {"doc_eng_card_folded", 358, 78},
    {"doc_eng_card_expanded", 358, 696},
    {"doc_eng_card_folded_menu", 217, 348},
    {"doc_eng_checklist_add", 358, 177},
    {"doc_eng_checklist_menu", 357, 216},
    {"doc_eng_add_link_window", 652, 426},
    {"doc_eng_filestore_add_file", 652, 426},
    {"doc_eng_filestore_menu", 358, 218},
    {"doc_pl_glowne_okno_5_list_szybka_pomoc", 1072, 694},
    {"doc_pl_karta_kanban_szybka_pomoc", 1080, 978},
    {"doc_pl_prosta_tablica_kanban", 580, 320},
    {"doc_pl_glowne_okno_6_list_800x424", 800, 424},
    {"doc_pl_okno_o_projekcie", 702, 526},
    {"doc_pl_okno_o_projekcie_ustawienia", 702, 526},
    {"doc_pl_dodaj_karte", 903, 157},
    {"doc_pl_okno_nowa_karta_kanban", 652, 426},
    {"doc_pl_karta_zwinieta", 358, 78},
    {"doc_pl_karta_rozwinieta", 358, 696},
    {"doc_pl_karta_zwinieta_menu", 183, 348},
    {"doc_pl_lista_kontrolna_dodaj", 358, 174},
    {"doc_pl_lista_kontrolna_menu", 358, 195},
    {"doc_pl_okno_dodaj_link", 652, 426},
    {"doc_pl_magazynplikow_dodaj_plik", 652, 426},
    {"doc_pl_magazynplikow_menu", 358, 219},
    {"doc_int_toolbar_new_project_selected", 423, 44},
    {"doc_int_toolbar_project_info_selected", 422, 44},
    {"doc_int_toolbar_save_project_selected", 422, 44},
    {"doc_int_toolbar_save_project_as_selected", 422, 44},
    {"doc_int_toolbar_open_project_selected", 422, 44},
    {"doc_int_filter", 526, 42},
};

}  // namespace velmora::obrazy
