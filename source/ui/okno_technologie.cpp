/*
 * Turns a built-in table of technologies into page texts, parses each text back into a Strona, and
 * shows the pages as a list beside a detail pane. A page text is "entry\nheading\naddress"
 * followed by the lines of a licence resource when that resource has text. The constructor makes
 * every Strona before building the window; after a build the list is filled and the first page
 * shown. Choosing a list item calls pokazStrone with its index. stronaBiblioteki and
 * bibliotekiStrony map between shared library file names and list entries through the same table.
 */
#include "ui/okno_technologie.h"

#include <SDL.h>

#include <memory>
#include <string_view>

#include "toolkit/base/logger.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/string_list.h"
#include "toolkit/gui/widgets/url_button.h"
#include "ui/kontrolki.h"
#include "ui/okno_licencja.h"

namespace velmora {

namespace {

// Font weight of the heading shown above the address.
constexpr int kPogrubienie = 900;

bool czyKoniecLinii(char32_t c) {
  // Besides LF and CR, vertical tab, form feed, NEL (U+0085) and the Unicode line and paragraph
  // separators each end a line.
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// The lines without their breaks; CR LF is one break. A text without
// characters has no line; a break at the very end leaves an empty last line.
std::vector<std::u32string> linie(const std::u32string& tekst) {
  std::vector<std::u32string> wynik;
  if (tekst.empty()) return wynik;
  std::u32string linia;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const char32_t c = tekst[i];
    if (!czyKoniecLinii(c)) {
      linia += c;
      continue;
    }
    // CR LF is skipped as one break. "a\r\nb\n" gives "a", "b" and an empty last line.
    if (c == U'\r' && i + 1 < tekst.size() && tekst[i + 1] == U'\n') ++i;
    wynik.push_back(std::move(linia));
    linia.clear();
  }
  wynik.push_back(std::move(linia));
  return wynik;
}

// What the program is built with. The licence texts are looked up among the
// built-in resources under the id given; a page whose text is not there shows
// no licence lines.
struct Technologia {
  const char* wpis;
  const char* naglowek;
  const char* adres;
  const char* zasobLicencji;
  // The shared libraries of the page: names up to ".so", comma-separated.
  const char* biblioteki;
};

// Each wpis here is both the list entry and the key that bibliotekiStrony looks up. An empty
// biblioteki list ("" for the JSON library) matches no file in stronaBiblioteki.
constexpr Technologia kTechnologie[] = {
    {"SDL2", "Simple DirectMedia Layer 2: windows, input events, the clipboard and the per-user data folder",
     "https://www.libsdl.org", "licencja_sdl2", "libSDL2-2.0"},
    {"FreeType", "FreeType: renders the glyphs of the fonts", "https://freetype.org", "licencja_freetype",
     "libfreetype"},
    {"Fontconfig", "Fontconfig: finds the installed fonts and lists their families",
     "https://www.freedesktop.org/wiki/Software/fontconfig/", "licencja_fontconfig", "libfontconfig"},
    {"zlib", "zlib: CRC-32 of the exported OpenDocument files and inflating PNG images", "https://zlib.net",
     "licencja_zlib", "libz"},
    {"libpng", "libpng: reads the PNG images of the icons and the theme", "http://www.libpng.org/pub/png/libpng.html",
     "licencja_libpng", "libpng16"},
    {"pugixml", "pugixml: reads the XML of the theme and its drawables", "https://pugixml.org", "licencja_pugixml",
     "libpugixml"},
    {"JSON for Modern C++", "JSON for Modern C++ (nlohmann-json): reads and writes the project and configuration files",
     "https://github.com/nlohmann/json", "licencja_nlohmann_json", ""},
    {"utf8proc", "utf8proc: Unicode lower case and white space for the filters",
     "https://juliastrings.github.io/utf8proc/", "licencja_utf8proc", "libutf8proc"},
    {"simdjson", "simdjson: parses the project file quickly", "https://simdjson.org", "licencja_simdjson",
     "libsimdjson"},
    {"xxHash", "xxHash: knows a project file by the hash of its content", "https://xxhash.com", "licencja_xxhash",
     "libxxhash"},
    {"{fmt}", "{fmt}: text formatting", "https://fmt.dev", "licencja_fmt", "libfmt"},
    {"GNU C++ Library", "The GNU C++ library (libstdc++) and GCC's runtime support library (libgcc_s)",
     "https://gcc.gnu.org/onlinedocs/libstdc++/", "licencja_libstdcxx", "libstdc++,libgcc_s"},
    {"GNU C Library", "The GNU C library (libc and libm)", "https://www.gnu.org/software/libc/", "licencja_glibc",
     "libc,libm,ld-linux-x86-64"},
};

}  // namespace

OknoTechnologie::Strona::Strona(const std::string& tekstUtf8) {
  std::vector<std::u32string> l = linie(tk::fromUtf8(tekstUtf8));
  // Only an empty text gives no lines. A one-line text leaves the heading and address empty and
  // the licence without lines.
  if (l.empty()) {
    wpis = U"unknown";
    naglowek = U"unknown";
    return;
  }
  wpis = std::move(l[0]);
  if (l.size() > 1) naglowek = std::move(l[1]);
  if (l.size() > 2) adres = std::move(l[2]);
  // Lines from the fourth on are kept one per element. Empty lines inside the licence stay, so its
  // paragraphs survive.
  for (std::size_t i = 3; i < l.size(); ++i) licencja.push_back(std::move(l[i]));
}

std::vector<std::string> OknoTechnologie::tekstyStronProgramu() {
  std::vector<std::string> teksty;
  for (const Technologia& t : kTechnologie) {
    // The three fields are joined with "\n" so that Strona's line split finds them again as its
    // first three lines.
    std::string tekst = std::string(t.wpis) + "\n" + t.naglowek + "\n" + t.adres;
    const std::string licencja = tekstZasobu(t.zasobLicencji);
    // With no resource text the page has exactly three lines and shows no licence.
    if (!licencja.empty()) tekst += "\n" + licencja;
    teksty.push_back(std::move(tekst));
  }
  return teksty;
}

const char* OknoTechnologie::stronaBiblioteki(const std::string& plik) {
  // Everything from the first ".so" on is cut off, so "libSDL2-2.0.so.0" becomes "libSDL2-2.0". A
  // name without ".so" is compared whole.
  const std::string nazwa = plik.substr(0, plik.find(".so"));
  for (const Technologia& t : kTechnologie) {
    std::string_view lista = t.biblioteki;
    // Walks the comma-separated list item by item and compares each item exactly. "libgcc_s.so.1"
    // matches the second item of the GNU C++ Library page.
    while (!lista.empty()) {
      const std::size_t przecinek = lista.find(',');
      if (lista.substr(0, przecinek) == nazwa) return t.wpis;
      // After the last item there is no comma, so the view becomes empty and the loop ends.
      lista = przecinek == std::string_view::npos ? std::string_view() : lista.substr(przecinek + 1);
    }
  }
  return nullptr;
}

const char* OknoTechnologie::bibliotekiStrony(const std::string& wpis) {
  for (const Technologia& t : kTechnologie) {
    // Compared by content with the list entry. The first page with that entry wins.
    if (wpis == t.wpis) return t.biblioteki;
  }
  return nullptr;
}

OknoBazowe::Opis OknoTechnologie::opis() {
  // Opens resizable at 800 by 600 and grows to fit its content, with 4 pixels of inset on each
  // side.
  return {"TECH_WIN_TITLE",      "o_programie", tk::kWindowResizable | tk::kWindowGrowToContent, 800, 600,
          tk::Insets(4, 4, 4, 4)};
}

OknoTechnologie::OknoTechnologie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : OknoTechnologie(szerokosc, wysokosc, rodzic, glowneOkno, tekstyStronProgramu()) {}

OknoTechnologie::OknoTechnologie(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno,
                                 std::vector<std::string> tekstyStron)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic),
      glowneOkno_(glowneOkno),
      tekstyStron_(std::move(tekstyStron)) {
  // Pages are made before the window is built, so filling the list after the build has pages to
  // show.
  wypelnijStrony();
  zbuduj();
}

void OknoTechnologie::wypelnijStrony() {
  // Appends without clearing, so each call adds one more page per text.
  for (const std::string& t : tekstyStron_) strony_.push_back(std::make_unique<Strona>(t));
}

void OknoTechnologie::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  korzen.add(std::make_unique<tk::TextLabel>("_opisOkna", tk::TrText::key("TECH_WIN_DESCRIPTION")));
  // A label holding a single space serves as a blank line under the description.
  korzen.add(std::make_unique<tk::TextLabel>("", U" "));

  auto cialo = std::make_unique<tk::HorizontalLayout>();
  cialo->setLayoutWidth(tk::kFill);
  cialo->setLayoutHeight(tk::kFill);
  menu_ = cialo->add(std::make_unique<tk::StringList>("_menu"));
  // The list is only as wide as its entries. The page pane beside it takes the remaining width and
  // height.
  menu_->setLayoutWidth(tk::kWrap);
  menu_->itemSelected.assign([this](tk::Widget*, int i) {
    pokazStrone(i);
    return true;
  });

  auto strona = std::make_unique<tk::VerticalLayout>();
  strona->setLayoutWidth(tk::kFill);
  strona->setLayoutHeight(tk::kFill);
  nazwaTechnologii_ = strona->add(std::make_unique<tk::TextLabel>("_nazwaTechnologii"));
  nazwaTechnologii_->setFontWeight(kPogrubienie);
  auto adres = std::make_unique<tk::HorizontalLayout>();
  adres->setLayoutWidth(tk::kFill);
  adres->add(std::make_unique<tk::TextLabel>("twWWW", U"WWW:"));
  urlTechnologii_ = adres->add(std::make_unique<tk::UrlButton>("_urlTechnologii", tk::TrText()));
  urlTechnologii_->clicked.assign([this](tk::Widget*) {
    const std::u32string cel = urlTechnologii_->text();
    // An empty address is not opened. Otherwise the address text is converted to UTF-8 and passed
    // to the platform's default program.
    if (!cel.empty()) tk::platform().openWithDefaultProgram(tk::toUtf8(cel));
    return true;
  });
  strona->add(std::move(adres));
  strona->add(std::make_unique<tk::TextLabel>("", U" "));
  ebLicencja_ = strona->add(std::make_unique<tk::EditBox>("_ebLicencja"));
  // The licence box fills the pane and is read-only, so the text can be selected and scrolled but
  // not edited.
  ebLicencja_->setStyleId("EDIT_BOX_LICENCJE");
  ebLicencja_->setLayoutWidth(tk::kFill);
  ebLicencja_->setLayoutHeight(tk::kFill);
  ebLicencja_->setReadOnly(true);
  cialo->add(std::move(strona));
  korzen.add(std::move(cialo));

  dodajStopkeDialogu(korzen, {{}, {"_btZamknij", "BUTTON_CLOSE", [this] { zamknij(); }}});
}

void OknoTechnologie::poZbudowaniu() {
  wypelnijMenu();
  pokazPierwszaStrone();
}

void OknoTechnologie::pokazPierwszaStrone() {
  // Does nothing when there are no pages or when the list widget is not there, which is the case
  // after the window was closed.
  if (strony_.empty() || !menu_) return;
  menu_->setSelectedIndex(0);
  pokazStrone(0);
}

void OknoTechnologie::wypelnijMenu() {
  if (!menu_) return;
  // Cleared first, so a refill never doubles the entries.
  menu_->adapter().clear();
  for (const auto& s : strony_) menu_->adapter().add(s->wpis);
}

void OknoTechnologie::pokazStrone(int indeks) {
  tk::logDebug("Wczytaj strone " + std::to_string(indeks));
  // An index outside the pages is ignored, and so is any call while the window does not exist,
  // because the widget handles are then not valid.
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= strony_.size() || !okno()) return;
  const Strona& s = *strony_[static_cast<std::size_t>(indeks)];
  nazwaTechnologii_->setText(tk::TrText::plain(s.naglowek));
  urlTechnologii_->setText(tk::TrText::plain(s.adres));
  std::u32string tekst;
  for (std::size_t i = 0; i < s.licencja.size(); ++i) {
    // Licence lines are joined with one line break between them and none after the last.
    if (i) tekst += U'\n';
    tekst += s.licencja[i];
  }
  ebLicencja_->setText(std::move(tekst));
  ebLicencja_->setCaret(0);  // a licence is read from its top
}

void OknoTechnologie::pokaz(tk::Window* rodzic) {
  // The parent is stored before showing, so the build that happens when the window was closed uses
  // it.
  ustawRodzica(rodzic);
  OknoBazowe::pokaz();
}

void OknoTechnologie::zmienionoJezyk() {
  if (menu_) menu_->adapter().clear();
  przetlumacz();
  // Without a window, only the cleared list and the translations are updated. The list is filled
  // again at the next build.
  if (!okno()) return;
  wypelnijMenu();
  pokazPierwszaStrone();
}

}  // namespace velmora
