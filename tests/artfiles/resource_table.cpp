/*
 * Builds, once per process, the list of files the tests expect under the resource root, each with
 * a directory, base name, pixel size, PNG colour type and kind label. Helper tables in the
 * anonymous namespace name the icons, selector XML files, nine-patch pictures and plain theme
 * images. expectedFiles() expands them in a fixed order: addDensities turns a size class into up
 * to three density entries, and each nine-patch size is widened by its marker frame. mayBeAbsent
 * and idOf let callers tolerate the i18n files and match base names against the bare ids that
 * theme and selector files use. The vector tables are function-local statics, each built on its
 * first call and handed out by const reference afterwards.
 */
#include "artfiles/resource_table.h"

#include <cstdio>
#include <utility>

#include "help_img/lista_obrazow.h"

namespace artfiles {

namespace {

// Square edge length in pixels for each density of one image. addDensities uses the value for both
// width and height, so every density file it lists is square.
struct SizeClass {
  int mdpi, hdpi, xhdpi;  // 0: no file at that density
};

// Size classes shared by the tables below. kStandard, for example, yields 24x24 at mdpi, 32x32 at
// hdpi and 48x48 at xhdpi.
constexpr SizeClass kStandard{24, 32, 48};
constexpr SizeClass kSmall{16, 24, 32};
// Ids of this class get only their base file, because addDensities skips a density whose edge is
// 0.
constexpr SizeClass kSmallBaseOnly{16, 0, 0};
constexpr SizeClass kActivity{64, 96, 128};
constexpr SizeClass kProgram{128, 192, 256};
constexpr SizeClass kMark{16, 24, 32};
// Used for the four scrollbar arrow images in plainThemeImages; kTabMore serves tab_more alone.
constexpr SizeClass kArrow{11, 17, 22};
constexpr SizeClass kTabMore{13, 19, 26};

// Icon ids paired with their size class, in the order expectedFiles() lists them; addDensities
// puts the base file of each under "mdpi".
const std::vector<std::pair<std::string, SizeClass>>& icons() {
  // The lambda runs once, on the first call; later calls return the same vector, so references
  // already handed out stay valid.
  static const std::vector<std::pair<std::string, SizeClass>> list = [] {
    std::vector<std::pair<std::string, SizeClass>> out;
    for (const char* id : {"aktywnosc",
                           "blad",
                           "blad_kol",
                           "checklista",
                           "edycja",
                           "filtruj",
                           "funkcjonalnosc",
                           "funkcjonalnosc_kol",
                           "infrastruktura",
                           "infrastruktura_kol",
                           "inne",
                           "inne_kol",
                           "komentarz",
                           "komentarz_kol",
                           "link_lub_plik",
                           "link_lub_plik_kol",
                           "milestone",
                           "milestone_kol",
                           "o_programie",
                           "opis_kol",
                           "oszacowanie_00_kol",
                           "oszacowanie_01_kol",
                           "oszacowanie_02_kol",
                           "oszacowanie_03_kol",
                           "oszacowanie_05_kol",
                           "oszacowanie_08_kol",
                           "oszacowanie_edycja_00_kol",
                           "oszacowanie_edycja_01_kol",
                           "oszacowanie_edycja_02_kol",
                           "oszacowanie_edycja_03_kol",
                           "oszacowanie_edycja_05_kol",
                           "oszacowanie_edycja_08_kol",
                           "oszacowanie_zmiana",
                           "plik_odt",
                           "pomoc",
                           "projekt_edycja_danych",
                           "projekt_informacje",
                           "projekt_nowy",
                           "schowek",
                           "statystyki",
                           "trojkat",
                           "trojkat_zamkniety",
                           "ustawienia_programu",
                           "usun",
                           "wczytaj",
                           "wpis_edytuj",
                           "wpis_nowy",
                           "wpis_zmiana_opisu",
                           "wpis_zmiana_statusu",
                           "wpis_zmiana_tytulu",
                           "wydanie",
                           "wydanie_kol",
                           "zapisz",
                           "zapisz_jako"})
      out.emplace_back(id, kStandard);
    // These four ids use the smaller 16/24/32 class with all three densities.
    for (const char* id : {"checklista_karta", "link_www", "link_plik_absolutny", "link_plik_relatywny"})
      out.emplace_back(id, kSmall);
    // These three get only a base 16x16 file, since their hdpi and xhdpi edges are zero.
    for (const char* id : {"link_folder_absolutny", "link_folder_relatywny", "link_plik_w_fstore"})
      out.emplace_back(id, kSmallBaseOnly);
    // Activity icons, 64 px at mdpi rising to 128 px at xhdpi.
    for (const char* id : {"ikona_aktywn_checklista", "ikona_aktywn_komentarz", "ikona_aktywn_link_lub_plik",
                           "ikona_aktywn_oszacowanie_zmiana", "ikona_aktywn_projekt_edycja_danych",
                           "ikona_aktywn_wpis_edytuj", "ikona_aktywn_wpis_nowy", "ikona_aktywn_wpis_zmiana_opisu",
                           "ikona_aktywn_wpis_zmiana_statusu", "ikona_aktywn_wpis_zmiana_tytulu"})
      out.emplace_back(id, kActivity);
    // A single entry at 128, 192 and 256 px.
    out.emplace_back("ikona_programu", kProgram);
    return out;
  }();
  return list;
}

// XML files kept in the top-level "res" directory, to which expectedFiles() appends ".xml".
// Besides theme_ciemny, each name matches a row of the selector test's table.
const char* const kDrawableXml[] = {"theme_ciemny",
                                    "btn_background_ciemny",
                                    "btn_background_transparent_ciemny",
                                    "btn_background_check_transparent_ciemny",
                                    "editbox_background_ciemny",
                                    "editbox_licencje_background_ciemny",
                                    "dock_window_background_ciemny",
                                    "dock_window_caption_background_ciemny",
                                    "dock_window_caption_background_alert",
                                    "scrollbar_background_ciemny",
                                    "scrollbar_btn_background_ciemny",
                                    "tab_btn_up_ciemny",
                                    "toolbar_button_background_ciemny",
                                    "wpis_view_background_ciemny",
                                    "scrollbar_btn_transparent_background_ciemny",
                                    "combobox_background_ciemny",
                                    "wpis_view_background_ciemny_funk_30",
                                    "wpis_view_background_ciemny_funk_90",
                                    "wpis_view_background_ciemny_blad_30",
                                    "wpis_view_background_ciemny_blad_90",
                                    "wpis_view_background_ciemny_infr_30",
                                    "wpis_view_background_ciemny_infr_90",
                                    "wpis_view_background_ciemny_wyda_30",
                                    "wpis_view_background_ciemny_wyda_90",
                                    "wpis_view_background_ciemny_milestone_30",
                                    "wpis_view_background_ciemny_milestone_90",
                                    "wpis_view_background_ciemny_inne_30",
                                    "wpis_view_background_ciemny_inne_90",
                                    "menu_item_background_ciemny",
                                    "list_item_background_ciemny",
                                    "btn_radio_ciemny",
                                    "btn_check_ciemny"};

// Nine-patch pictures by size without the marker frame.
const std::vector<std::pair<std::string, std::pair<int, int>>>& ninePatches() {
  // expectedFiles() adds 2 to each side for the one-pixel marker border on every edge, so a {22,
  // 22} entry becomes a 24x24 file.
  static const std::vector<std::pair<std::string, std::pair<int, int>>> list = [] {
    std::vector<std::pair<std::string, std::pair<int, int>>> out;
    for (const char* id : {"btn_normal_ciemny",
                           "btn_hover_ciemny",
                           "btn_default_ciemny",
                           "btn_disabled_ciemny",
                           "btn_pressed_ciemny",
                           "editbox_background_normal_ciemny",
                           "editbox_background_focus_ciemny",
                           "editbox_background_disabled_focus_ciemny",
                           "editbox_background_disabled_ciemny",
                           "dock_window_background_normal_ciemny",
                           "dock_window_background_focused_ciemny",
                           "scrollbar_background_normal_ciemny",
                           "scrollbar_btn_background_normal_ciemny",
                           "scrollbar_btn_background_hover_ciemny",
                           "scrollbar_btn_background_pressed_ciemny",
                           "scrollbar_btn_background_disabled_ciemny",
                           "tab_btn_up_hover_ciemny",
                           "tab_btn_up_normal_ciemny",
                           "tab_btn_up_selected_ciemny",
                           "wpis_view_background_normal_ciemny",
                           "popup_menu_background_normal_ciemny",
                           "wpis_view_background_normal_ciemny_funk_30",
                           "wpis_view_background_normal_ciemny_funk_90",
                           "wpis_view_background_normal_ciemny_blad_30",
                           "wpis_view_background_normal_ciemny_blad_90",
                           "wpis_view_background_normal_ciemny_infr_30",
                           "wpis_view_background_normal_ciemny_infr_90",
                           "wpis_view_background_normal_ciemny_wyda_30",
                           "wpis_view_background_normal_ciemny_wyda_90",
                           "wpis_view_background_normal_ciemny_milestone_30",
                           "wpis_view_background_normal_ciemny_milestone_90",
                           "wpis_view_background_normal_ciemny_inne_30",
                           "wpis_view_background_normal_ciemny_inne_90"})
      out.push_back({id, {22, 22}});
    // Caption backgrounds are wider than high: 22x14 here, 24x16 on disk.
    for (const char* id : {"dock_window_caption_background_focused_ciemny",
                           "dock_window_caption_background_normal_ciemny", "dock_window_caption_background_normal_red"})
      out.push_back({id, {22, 14}});
    // Individually sized pictures; the two focused tab buttons share 35x71.
    out.push_back({"tab_up_background_ciemny", {35, 37}});
    out.push_back({"tab_btn_up_focused_ciemny", {35, 71}});
    out.push_back({"tab_btn_up_focused_selected_ciemny", {35, 71}});
    out.push_back({"group_box_frame_bottom_ciemny", {64, 24}});
    out.push_back({"group_box_frame_up_left_ciemny", {22, 18}});
    out.push_back({"group_box_frame_up_right_ciemny", {22, 18}});
    return out;
  }();
  return list;
}

// Theme images with density variants whose base file lives in "res", built from name patterns
// rather than spelled out.
const std::vector<std::pair<std::string, SizeClass>>& plainThemeImages() {
  static const std::vector<std::pair<std::string, SizeClass>> list = [] {
    std::vector<std::pair<std::string, SizeClass>> out;
    out.emplace_back("tab_more", kTabMore);
    // Arrow images, e.g. scrollbar_btn_up_ciemny at 11, 17 and 22 px.
    for (const char* d : {"down", "up", "left", "right"})
      out.emplace_back(std::string("scrollbar_btn_") + d + "_ciemny", kArrow);
    // Sixteen mark images: two kinds times four states times off/on. Kind "radio", state
    // "_disabled" and "off" give btn_radio_off_disabled_ciemny, while the empty state gives
    // btn_radio_off_ciemny; these are the names the radio and check selectors reference.
    for (const char* kind : {"radio", "check"})
      for (const char* state : {"", "_disabled", "_focused", "_pressed"})
        for (const char* on : {"off", "on"})
          out.emplace_back(std::string("btn_") + kind + "_" + on + state + "_ciemny", kMark);
    return out;
  }();
  return list;
}

// Appends one entry per density with a nonzero edge, all with colour type 6. The base file keeps
// the plain id under baseDir, while higher densities go to fixed "hdpi" and "xhdpi" directories
// with a name prefix. For "link_www" with kSmall this gives mdpi/link_www.png 16x16,
// hdpi/hdpi_link_www.png 24x24 and xhdpi/xhdpi_link_www.png 32x32.
void addDensities(std::vector<ExpectedFile>& out, const std::string& id, SizeClass size, const std::string& baseDir,
                  const std::string& kind) {
  // The base entry is added unconditionally; every size class here has a nonzero mdpi edge.
  out.push_back({baseDir, id + ".png", size.mdpi, size.mdpi, 6, kind});
  if (size.hdpi) out.push_back({"hdpi", "hdpi_" + id + ".png", size.hdpi, size.hdpi, 6, kind});
  if (size.xhdpi) out.push_back({"xhdpi", "xhdpi_" + id + ".png", size.xhdpi, size.xhdpi, 6, kind});
}

}  // namespace

// Entries appear in the order pushed: strings, icons, XML, nine-patches, the two mdpi
// nine-patches, theme images, help images, help pages, then licence texts.
const std::vector<ExpectedFile>& expectedFiles() {
  static const std::vector<ExpectedFile> files = [] {
    std::vector<ExpectedFile> out;
    // Text files carry a 0x0 size and colour type 0, since they have no pixels to check.
    out.push_back({"i18n", "en.ini", 0, 0, 0, "strings"});
    out.push_back({"i18n", "pl.ini", 0, 0, 0, "strings"});
    for (const auto& [id, size] : icons()) addDensities(out, id, size, "mdpi", "icon");
    // Selector and theme XML files get size 0 and type 0, like other text files.
    for (const char* id : kDrawableXml) out.push_back({"res", std::string(id) + ".xml", 0, 0, 0, "xml"});
    // For example, btn_normal_ciemny {22, 22} becomes res/btn_normal_ciemny.9.png at 24x24.
    for (const auto& [id, size] : ninePatches())
      out.push_back({"res", id + ".9.png", size.first + 2, size.second + 2, 6, "nine-patch"});
    // These two sizes are already whole-file sizes and sit in "mdpi" rather than "res", so no
    // frame is added.
    out.push_back({"mdpi", "tooltip_background_ciemny.9.png", 24, 26, 6, "nine-patch"});
    out.push_back({"mdpi", "menu_separator_ciemny.9.png", 29, 8, 6, "nine-patch"});
    // Unlike icons, theme images keep their base file in "res".
    for (const auto& [id, size] : plainThemeImages()) addDensities(out, id, size, "res", "theme image");
    // Scrollbar indicators have a single file, one pixel longer along their own axis: 7x8 for
    // vertical, 8x7 for horizontal.
    out.push_back({"res", "scrollbar_indicator_vertical_ciemny.png", 7, 8, 6, "theme image"});
    out.push_back({"res", "scrollbar_indicator_horizontal_ciemny.png", 8, 7, 6, "theme image"});
    // Help images take their pixel sizes from the szerokosc and wysokosc fields of each
    // kObrazyPomocy entry, in that table's order.
    for (const velmora::obrazy::OpisObrazu& h : velmora::obrazy::kObrazyPomocy) {
      std::string id = h.id;
      // Two ids expect PNG colour type 2 (RGB without alpha); every other help image expects type
      // 6 (RGBA).
      int type = (id == "doc_pl_karta_zwinieta_menu" || id == "doc_pl_lista_kontrolna_menu") ? 2 : 6;
      out.push_back({"help_img", id + ".png", h.szerokosc, h.wysokosc, type, "help image"});
    }
    // Fourteen pages for each of "pl" and "en", 28 entries in all.
    for (const char* language : {"pl", "en"})
      for (int page = 1; page <= 14; ++page) {
        char name[32];
        // %02d pads the page number, so page 3 becomes pomoc_pl_03.txt. The longest name, 15
        // characters plus the terminator, fits in the 32-byte buffer.
        std::snprintf(name, sizeof name, "pomoc_%s_%02d.txt", language, page);
        out.push_back({"help", name, 0, 0, 0, "help page"});
      }
    // Two licence texts go at the top level; the thirteen third-party ones go in "licencje".
    for (const char* id : {"licencja_en", "licencja_pl"})
      out.push_back({"res", std::string(id) + ".txt", 0, 0, 0, "licence text"});
    for (const char* id :
         {"licencja_sdl2", "licencja_freetype", "licencja_fontconfig", "licencja_zlib", "licencja_libpng",
          "licencja_pugixml", "licencja_nlohmann_json", "licencja_utf8proc", "licencja_fmt", "licencja_simdjson",
          "licencja_xxhash", "licencja_libstdcxx", "licencja_glibc"})
      out.push_back({"licencje", std::string(id) + ".txt", 0, 0, 0, "licence text"});
    return out;
  }();
  return files;
}

// Only the en.ini and pl.ini entries have directory "i18n", so they are the only ones this returns
// true for.
bool mayBeAbsent(const ExpectedFile& file) { return file.directory == "i18n"; }

// Strips the first matching suffix in list order. ".9.png" is tried before ".png", so
// "btn_normal_ciemny.9.png" yields "btn_normal_ciemny" rather than "btn_normal_ciemny.9".
std::string idOf(const std::string& name) {
  for (const char* ext : {".9.png", ".png", ".xml", ".ini", ".txt"}) {
    std::string e = ext;
    // The strict > keeps a name that is only an extension, such as ".png", from being reduced to
    // an empty id.
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
      return name.substr(0, name.size() - e.size());
  }
  // A name with none of the listed extensions is its own id; "theme" stays "theme".
  return name;
}

}  // namespace artfiles
