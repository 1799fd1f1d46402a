/*
 * Reads and writes the program settings as a JSON document in the per-user data folder. Loading
 * always starts from defaults and checks the "file" header section. It then reads the language and
 * four optional sections; each leaves a member that is missing or of the wrong type at its
 * default. Any exception resets everything to defaults and is rethrown. Saving builds the same
 * layout, with the flags written as "true"/"false" strings, and hands the text to a file writer;
 * ustawKonfiguracje publishes the one instance other code reaches.
 */
#include "core/konfiguracja.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/narzedzia.h"
#include "core/zapis_json.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

using nlohmann::json;

// The instance konfiguracja() returns; it is not owned here, so the caller decides its lifetime.
Konfiguracja* biezaca = nullptr;

constexpr const char* FORMAT_PLIKU = "velmoraconfig";

// Looks the key up in the translator and throws its text as a runtime_error, so the caller gets a
// translated message.
[[noreturn]] void bladKlucza(std::string_view klucz) { throw std::runtime_error(tk::toUtf8(tk::tr(klucz))); }

// The member when the object has it and it is an object itself.
const json* sekcja(const json& korzen, const char* klucz) {
  const auto it = korzen.find(klucz);
  return (it != korzen.end() && it->is_object()) ? &*it : nullptr;
}

const char* tekstLogiczny(bool b) { return b ? "true" : "false"; }

}  // namespace

// Valid raw values are 0 to 2, matching the three enumerators of each enum; 3 or -1 is rejected.
bool czyPoprawneDzialaniePoUruchomieniu(std::int64_t wartosc) { return wartosc >= 0 && wartosc <= 2; }
bool czyPoprawneKoloryWpisow(std::int64_t wartosc) { return wartosc >= 0 && wartosc <= 2; }

Konfiguracja* konfiguracja() { return biezaca; }
void ustawKonfiguracje(Konfiguracja* k) { biezaca = k; }

Konfiguracja::Konfiguracja() { ustawDomyslne(); }

void Konfiguracja::ustawDomyslne() {
  dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::OSTATNI_PROJEKT;
  plikDoOtwarcia.clear();
  stanOkna = STAN_OKNA_NORMALNY;
  oknoX = INT32_MIN;
  oknoY = INT32_MIN;
  oknoSzerokosc = 1300;
  oknoWysokosc = 600;
  filtrujTylkoPoKliknieciu = false;
  widoczneNowe = true;
  widoczneZaakceptowane = true;
  widoczneWToku = true;
  widoczneZrobione = true;
  widoczneUsuniete = true;
  jezyk = "en";
  koloryWpisow = KoloryWpisow::DOMYSLNE;
  dpi = 0;
  nazwaFonta.clear();
  rozmiarFonta = 10;
  pokazCoPodKursorem = false;
}

std::string Konfiguracja::adresListyZmian() const {
  // Only "pl" gets its own change-log path; every other language uses the English page, and the
  // path is appended to the site address.
  return std::string(adresStronyLink) + (jezyk == "pl" ? "/pl/listazmian-1-2-2" : "/changelog-1-2-2");
}

std::string Konfiguracja::nazwaStyluWidokuWpisu(std::uint64_t typWpisu) const {
  struct Styl {
    std::uint64_t typ;
    const char* stonowany;
    const char* intensywny;
  };
  // Type values are single bits (1, 2, 4 … 32); each maps to a muted (_30) and an intense (_90)
  // style name. A type not listed, or one combining bits such as 3, finds no entry and gets the
  // plain style.
  static constexpr Styl style[] = {
      {1, "WPIS_VIEW_BLAD_30", "WPIS_VIEW_BLAD_90"},  {2, "WPIS_VIEW_FUNK_30", "WPIS_VIEW_FUNK_90"},
      {4, "WPIS_VIEW_INFR_30", "WPIS_VIEW_INFR_90"},  {8, "WPIS_VIEW_WYDA_30", "WPIS_VIEW_WYDA_90"},
      {16, "WPIS_VIEW_INNE_30", "WPIS_VIEW_INNE_90"}, {32, "WPIS_VIEW_MILESTONE_30", "WPIS_VIEW_MILESTONE_90"},
  };
  // Mode 0, and anything the reader would not have let in, use the plain style.
  if (koloryWpisow == KoloryWpisow::WG_TYPU_STONOWANE || koloryWpisow == KoloryWpisow::WG_TYPU_INTENSYWNE) {
    for (const auto& s : style)
      if (s.typ == typWpisu) return koloryWpisow == KoloryWpisow::WG_TYPU_STONOWANE ? s.stonowany : s.intensywny;
  }
  return "WPIS_VIEW";
}

std::string Konfiguracja::sciezkaPliku() {
  // The platform may report no folder; then the path is empty and both load and save do nothing.
  std::string folder = tk::platform().userDataFolder("tusnelvor", "velmora");
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder + std::string(nazwaPliku);
}

void Konfiguracja::wczytaj() {
  ustawDomyslne();
  const std::string sciezka = sciezkaPliku();
  if (sciezka.empty()) return;
  std::error_code blad;
  // A file that does not exist is not an error, and the defaults stay. When exists itself fails
  // (blad set), reading is still attempted rather than treating the file as absent.
  if (!std::filesystem::exists(sciezka, blad) && !blad) return;
  wczytajZTekstu(czytajCalyPlik(sciezka));
}

void Konfiguracja::wczytajZTekstu(const std::string& tekst) {
  // Also called directly, not only from wczytaj, so it resets on its own; a second load never
  // mixes with values from the first.
  ustawDomyslne();
  try {
    const json korzen = json::parse(tekst);
    sprawdzSekcjePliku(korzen);
    std::string jezykPliku;
    if (Narzedzia::odczytajTekst(korzen, "language", jezykPliku)) jezyk = jezykPliku;
    wczytajStart(korzen);
    wczytajOkno(korzen);
    wczytajGui(korzen);
    wczytajFiltr(korzen);
  } catch (...) {
    ustawDomyslne();  // nothing half read survives a failure
    throw;
  }
}

void Konfiguracja::sprawdzSekcjePliku(const json& korzen) const {
  // The JSON reader's own error for a root that is not an object, as for the project file.
  if (!korzen.is_object()) (void)korzen.at("file");
  const auto plik = korzen.find("file");
  if (plik == korzen.end()) bladKlucza("CONFIG_JSON_LOAD_ERROR_NO_FILE_JSON_OBJECT");
  if (!plik->is_object()) bladKlucza("CONFIG_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
  std::string format;
  // A missing "format" and a foreign value such as "other" give the same structure error.
  if (!Narzedzia::odczytajTekst(*plik, "format", format) || format != FORMAT_PLIKU) {
    bladKlucza("CONFIG_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
  }
  std::uint64_t wersja = 0;
  // The version must be present and readable as an integer; its value is not checked further.
  if (!Narzedzia::odczytajLiczbeDluga(*plik, "version", wersja))
    bladKlucza("CONFIG_JSON_LOAD_ERROR_BAD_FILE_STRUCTURE");
}

void Konfiguracja::wczytajStart(const json& korzen) {
  const json* start = sekcja(korzen, "start");
  if (!start) return;
  std::uint64_t flaga = 0;
  if (Narzedzia::odczytajLiczbeDluga(*start, "start_flag", flaga) && flaga <= 2 &&
      czyPoprawneDzialaniePoUruchomieniu(static_cast<std::int64_t>(flaga))) {
    dzialaniePoUruchomieniu = static_cast<DzialaniePoUruchomieniu>(flaga);
  }
  Narzedzia::odczytajTekst(*start, "file_to_open", plikDoOtwarcia);
}

void Konfiguracja::wczytajOkno(const json& korzen) {
  const json* okno = sekcja(korzen, "window");
  if (!okno) return;
  std::string stan;
  if (Narzedzia::odczytajTekst(*okno, "maximized", stan)) {
    // Matches the "true" string doJSON writes; any other string, such as "yes", means a normal
    // window.
    stanOkna = stan == "true" ? STAN_OKNA_ZMAKSYMALIZOWANY : STAN_OKNA_NORMALNY;
  }
  std::int32_t liczba = 0;
  // One temporary serves all four members, but each is assigned only when its own read succeeds,
  // so a value left from the previous read is never copied into the wrong member.
  if (Narzedzia::odczytajLiczbe(*okno, "x", liczba)) oknoX = liczba;
  if (Narzedzia::odczytajLiczbe(*okno, "y", liczba)) oknoY = liczba;
  if (Narzedzia::odczytajLiczbe(*okno, "width", liczba)) oknoSzerokosc = liczba;
  if (Narzedzia::odczytajLiczbe(*okno, "height", liczba)) oknoWysokosc = liczba;
}

void Konfiguracja::wczytajGui(const json& korzen) {
  const json* gui = sekcja(korzen, "gui");
  if (!gui) return;
  // Maps each gui key to the member it sets, so one loop handles every visibility flag and the
  // drag hint.
  const std::pair<const char*, bool*> widocznosc[] = {
      {"done_visible", &widoczneZrobione},
      {"in_progress_visible", &widoczneWToku},
      {"accepted_visible", &widoczneZaakceptowane},
      {"new_visible", &widoczneNowe},
      {"deleted_visible", &widoczneUsuniete},
      {"story_dragging_show_what_is_under_the_cursor", &pokazCoPodKursorem},
  };
  for (const auto& [klucz, pole] : widocznosc) {
    bool b = false;
    if (Narzedzia::odczytajLogiczna(*gui, klucz, b)) *pole = b;
  }
  std::uint64_t kolory = 0;
  if (Narzedzia::odczytajLiczbeDluga(*gui, "story_colors", kolory) && kolory <= 2 &&
      czyPoprawneKoloryWpisow(static_cast<std::int64_t>(kolory))) {
    koloryWpisow = static_cast<KoloryWpisow>(kolory);
  }
  std::int32_t liczba = 0;
  if (Narzedzia::odczytajLiczbe(*gui, "dpi", liczba)) dpi = liczba;
  if (Narzedzia::odczytajLiczbe(*gui, "font_size", liczba)) rozmiarFonta = liczba;
  std::string font;
  // Only a successful read replaces the font name; an absent member leaves it empty.
  if (Narzedzia::odczytajTekst(*gui, "font_face", font)) nazwaFonta = font;
}

void Konfiguracja::wczytajFiltr(const json& korzen) {
  const json* filtr = sekcja(korzen, "filter");
  if (!filtr) return;
  bool b = false;
  if (Narzedzia::odczytajLogiczna(*filtr, "filter_only_on_filter_button_click", b)) filtrujTylkoPoKliknieciu = b;
}

json Konfiguracja::doJSON() const {
  json gui = {
      {"done_visible", tekstLogiczny(widoczneZrobione)},
      {"in_progress_visible", tekstLogiczny(widoczneWToku)},
      {"accepted_visible", tekstLogiczny(widoczneZaakceptowane)},
      {"new_visible", tekstLogiczny(widoczneNowe)},
      {"deleted_visible", tekstLogiczny(widoczneUsuniete)},
      {"story_colors", static_cast<std::int64_t>(koloryWpisow)},
      {"dpi", static_cast<std::int64_t>(dpi)},
      {"font_size", static_cast<std::int64_t>(rozmiarFonta)},
      {"story_dragging_show_what_is_under_the_cursor", tekstLogiczny(pokazCoPodKursorem)},
  };
  // An empty font name is left out of the file, so reading it back keeps the default.
  if (!nazwaFonta.empty()) gui["font_face"] = nazwaFonta;
  return json{
      {"file", {{"format", FORMAT_PLIKU}, {"version", 1}, {"program_version", "1.0"}}},
      {"language", jezyk},
      {"start", {{"start_flag", static_cast<std::int64_t>(dzialaniePoUruchomieniu)}, {"file_to_open", plikDoOtwarcia}}},
      {"window",
       {{"maximized", tekstLogiczny(stanOkna == STAN_OKNA_ZMAKSYMALIZOWANY)},
        {"x", static_cast<std::int64_t>(oknoX)},
        {"y", static_cast<std::int64_t>(oknoY)},
        {"width", static_cast<std::int64_t>(oknoSzerokosc)},
        {"height", static_cast<std::int64_t>(oknoWysokosc)}}},
      {"gui", std::move(gui)},
      {"filter", {{"filter_only_on_filter_button_click", tekstLogiczny(filtrujTylkoPoKliknieciu)}}},
  };
}

std::string Konfiguracja::doTekstu() const { return zapiszJsonDoTekstu(doJSON()); }

void Konfiguracja::zapisz() const {
  const std::string sciezka = sciezkaPliku();
  if (sciezka.empty()) return;
  // Writes nothing when there is no per-user folder; otherwise the text from doTekstu goes to the
  // writer in one call.
  zapiszPlikBezpiecznie(sciezka, doTekstu());
}

}  // namespace velmora
