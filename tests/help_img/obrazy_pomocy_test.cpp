// The help pictures drawn from the running program. Every picture is built
// here from the fixture projects and compared byte for byte with the file in
// res/help_img; with VELMORA_HELP_IMG_OUT set (tools/capture-help-pictures)
// the pictures are written into that folder instead. VELMORA_HELP_IMG_ONLY
// limits the run to the ids containing its text; VELMORA_HELP_IMG_DEBUG names
// a folder for every whole window the pictures are cut from.
//
// The text in the pictures comes from the system's fonts. The comparison runs
// only where the fonts and libraries are the ones the pictures were made
// with (Debian 12 with fonts-dejavu-core); elsewhere it is skipped, while the
// sizes and formats of the checked-in files are still checked.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/wpis.h"
#include "help_img/obrazy_pomocy.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/menu/popup_menu_view.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/glowne_okno.h"
#include "ui/listy_okien_wpisu.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_o_projekcie.h"
#include "ui/okno_wpisow.h"
#include "ui/szablon_widoku_wpisu_rozwiniety.h"
#include "ui/ui_fixture.h"
#include "ui/widok_listy_kontrolnej.h"
#include "ui/widok_listy_linkow.h"
#include "ui/widok_wpisu.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using obrazy::OpisObrazu;

// The window background of the dark theme, behind laid-out pictures.
constexpr tk::Color kTlo = tk::Color::rgb(0x38, 0x36, 0x3F);
// Annotations: an orange that the dark theme uses nowhere else.
constexpr tk::Color kZnacznik = tk::Color::rgb(0xF2, 0x8C, 0x28);
constexpr tk::Color kTekstZnacznika = tk::Color::rgb(0x22, 0x21, 0x26);
constexpr tk::Color kTekstOpisu = tk::Color::rgb(0xEC, 0xEA, 0xF2);
// The frame drawn around a dialog: 1 pixel border, a 25 pixel caption bar.
constexpr int kBelkaTytulu = 25;
constexpr tk::Color kRamka = tk::Color::rgb(0x1E, 0x1D, 0x22);
constexpr tk::Color kBelka = tk::Color::rgb(0x2A, 0x29, 0x30);

// The card of the fixtures with a description, a checklist, links and a comment.
constexpr std::uint64_t kPokazanaKarta = 10;
// A card of the New list with only a title, a type and an estimate.
constexpr std::uint64_t kKartaBezListy = 11;
// The board's columns, Archive 0 .. Deleted 5, and their show/hide buttons.
const char* const kPrzyciskiKolumn[6] = {"cbPokazArchiwum",      "cbPokazZrobione", "cbPokazWTrakcie",
                                         "cbPokazZaakceptowane", "cbPokazNowe",     "cbPokazUsuniete"};
constexpr int kNowe = 4;

fs::path zrodla() {
  if (const char* d = std::getenv("VELMORA_SOURCE_DIR"); d && *d) return d;
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string czytaj(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every widget below w (w included) with this id, in tree order.
void zbierz(tk::Widget* w, std::string_view id, std::vector<tk::Widget*>& out) {
  if (!w) return;
  if (w->id() == id) out.push_back(w);
  for (int i = 0; i < w->childCount(); ++i) zbierz(w->child(i), id, out);
}

// The part r of the picture; what lies outside it shows the window background.
tk::Image kadr(const tk::Image& zrodlo, tk::Rect r) {
  tk::Image out(r.w, r.h);
  tk::Painter p(out);
  p.fillRect({0, 0, r.w, r.h}, kTlo);
  p.drawImage(zrodlo, {-r.x, -r.y});
  return out;
}

// The marks and the legend of the quick-help pictures.
class Adnotacje {
 public:
  Adnotacje(tk::Image& obraz, tk::FontRef font, tk::FontRef gruby) : p_(obraz), font_(font), gruby_(gruby) {}

  // A numbered disc at (x, y), its centre.
  void znacznik(int numer, tk::Point srodek) {
    const int r = 11;
    for (int dy = -r; dy <= r; ++dy) {
      int dx = 0;
      while ((dx + 1) * (dx + 1) + dy * dy <= r * r) ++dx;
      p_.fillRect({srodek.x - dx, srodek.y + dy, 2 * dx + 1, 1}, kTekstZnacznika);
      const int wew = r - 2;
      if (dy * dy <= wew * wew) {
        int ex = 0;
        while ((ex + 1) * (ex + 1) + dy * dy <= wew * wew) ++ex;
        p_.fillRect({srodek.x - ex, srodek.y + dy, 2 * ex + 1, 1}, kZnacznik);
      }
    }
    const std::u32string tekst = liczba(numer);
    p_.drawText(*gruby_, tekst, tk::Rect(srodek.x - r, srodek.y - r, 2 * r + 1, 2 * r + 1), kTekstZnacznika,
                tk::kAlignHCenter | tk::kAlignVCenter);
  }
  // A legend line: its mark, then the text wrapped to the width; answers the height used.
  int opis(int numer, const std::u32string& tekst, tk::Point at, int szerokosc) {
    znacznik(numer, {at.x + 11, at.y + 11});
    const tk::TextLayout uklad = font_->layoutUncached(tekst, szerokosc - 30);
    const int h = std::max(22, uklad.height());
    p_.drawText(*font_, uklad,
                tk::Rect(at.x + 30, at.y + (uklad.height() < 22 ? (22 - uklad.height()) / 2 : 0), szerokosc - 30,
                         uklad.height()),
                kTekstOpisu, tk::kAlignLeft | tk::kAlignTop);
    return h;
  }
  void tytul(const std::u32string& tekst, tk::Point at) { p_.drawText(*gruby_, tekst, at, kTekstOpisu); }

 private:
  static std::u32string liczba(int n) {
    std::u32string s;
    for (char c : std::to_string(n)) s.push_back(char32_t(c));
    return s;
  }
  tk::Painter p_;
  tk::FontRef font_;
  tk::FontRef gruby_;
};

class ObrazyPomocy : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    // Dates on the cards in a fixed zone.
    const char* tz = std::getenv("TZ");
    if (tz) staraStrefa_ = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    katalog_ = fs::temp_directory_path() / ("obrazy-pomocy-" + std::to_string(::getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
    const char* home = std::getenv("HOME");
    if (home) staryHome_ = home;
    ::setenv("HOME", katalog_.c_str(), 1);
    // A project with no file store folder beside it: the picture shows where the files go.
    for (const char* jezyk : {"en", "pl"}) {
      const std::string nazwa = std::string("tablica_") + jezyk;
      const fs::path dane = zrodla() / "tests" / "data" / "help_img";
      fs::copy_file(dane / (nazwa + ".velm"), katalog_ / (nazwa + ".velm"));
      fs::copy(dane / (nazwa + "_fstore"), katalog_ / (nazwa + "_fstore"), fs::copy_options::recursive);
    }
  }

  void TearDown() override {
    glowne_.reset();
    idle();
    fs::remove_all(katalog_);
    if (staryHome_)
      ::setenv("HOME", staryHome_->c_str(), 1);
    else
      ::unsetenv("HOME");
    if (staraStrefa_)
      ::setenv("TZ", staraStrefa_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    tk::Translator::instance().setLanguage("en");
    UiFixture::TearDown();
  }

  // ---- the main window

  // The main window on the fixture project of the language, at this size in
  // pixels, with the columns shown that `kolumny` marks (Archive first).
  GlowneOkno& glowne(const std::string& jezyk, int w, int h, std::array<bool, 6> kolumny) {
    glowne_.reset();
    idle();
    tk::Translator::instance().setLanguage(jezyk);
    const std::string plik = (katalog_ / ("tablica_" + jezyk + ".velm")).string();
    glowne_ = std::make_unique<GlowneOkno>(1300, 600, std::vector<std::string>{"/usr/bin/velmora", plik});
    glowne_->pokaz();
    idle();
    for (int i = 0; i < 6; ++i) {
      tk::Widget* b = glowne_->findById(kPrzyciskiKolumn[i]);
      if (b && b->isChecked() != kolumny[std::size_t(i)]) click(b);
    }
    glowne_->zmienRozmiarOkna(w, h);
    idle();
    return *glowne_;
  }
  tk::Window* okno() { return glowne_->okno(); }
  template <typename T = tk::Widget>
  T* widget(const std::string& id) {
    return glowne_->findById<T>(id);
  }
  OknoWpisow* kolumna(int i) { return dynamic_cast<OknoWpisow*>(glowne_->widgetKolumny(i)); }
  Wpis* pokazanaKarta() {
    Dokument& d = glowne_->dokument();
    for (GlobalnaListaWpisow* l : {&d.listaNowych, &d.listaZaakceptowanych, &d.listaWToku, &d.listaZrobionych})
      for (std::uint32_t i = 0; i < l->liczba(); ++i)
        if (l->wpis(i)->numer() == kPokazanaKarta) return l->wpis(i);
    return nullptr;
  }
  WidokWpisu* widokKarty(int kol, std::uint64_t numer) {
    OknoWpisow* k = kolumna(kol);
    for (int i = 0; k && i < k->liczbaWidokow(); ++i)
      if (k->widok(i)->wpis()->numer() == numer) return k->widok(i);
    return nullptr;
  }

  // Moves the pointer onto a widget without running the loop, so no tooltip
  // timer can fire before the picture is taken.
  void najedz(tk::Widget* w) {
    const tk::Point p = centre(w);
    tk::MouseEvent e;
    e.action = tk::MouseAction::Move;
    e.x = p.x;
    e.y = p.y;
    app().deliverMouse(w->window(), e);
  }
  // The button held down: the state the toolbar pictures show.
  void wcisnij(tk::Widget* w) {
    najedz(w);
    const tk::Point p = centre(w);
    tk::MouseEvent e;
    e.action = tk::MouseAction::Press;
    e.button = tk::MouseButton::Left;
    e.buttons = tk::buttonBit(tk::MouseButton::Left);
    e.x = p.x;
    e.y = p.y;
    app().deliverMouse(w->window(), e);
  }
  tk::Image zdjecie(tk::Window* w) {
    w->setFocus(nullptr);  // no caret: it blinks on a timer
    tk::Image obraz = w->render();
    if (const char* d = std::getenv("VELMORA_HELP_IMG_DEBUG"); d && *d)
      tk::savePng(obraz, std::string(d) + "/" + std::to_string(++zdjecia_) + ".png");
    return obraz;
  }
  int zdjecia_ = 0;
  // A right click in the middle of the widget; the menu that opens.
  tk::Widget* menuNa(tk::Widget* w) {
    const tk::Point p = centre(w);
    press(w->window(), p.x, p.y, tk::MouseButton::Right);
    release(w->window(), p.x, p.y, tk::MouseButton::Right);
    tk::Window* o = w->window();
    return o->overlayCount() ? o->overlay(o->overlayCount() - 1) : nullptr;
  }

  // The only column New, so wide that the card's box is `szerokosc` pixels.
  WidokWpisu* kartaOSzerokosci(const std::string& jezyk, int szerokosc, int wysokoscOkna, bool rozwinieta,
                               std::uint64_t numer = kPokazanaKarta) {
    std::array<bool, 6> tylkoNowe{};
    tylkoNowe[kNowe] = true;
    int w = 400;
    WidokWpisu* widok = nullptr;
    for (int proba = 0; proba < 4; ++proba) {
      glowne(jezyk, w, wysokoscOkna, tylkoNowe);
      widok = widokKarty(kNowe, numer);
      if (!widok) return nullptr;
      if (rozwinieta) {
        widok->rozwin();
        idle();
      }
      const int roznica = szerokosc - widok->rect().w;
      if (roznica == 0) break;
      w += roznica;
    }
    return widok;
  }

  // The shown card expanded in the only column, 358 pixels wide.
  WidokWpisu* rozwinieta(const std::string& jezyk) {
    WidokWpisu* w = kartaOSzerokosci(jezyk, 358, 1000, true);
    auto* s = w ? dynamic_cast<SzablonWidokuWpisuRozwiniety*>(w->szablon()) : nullptr;
    std::vector<tk::Widget*> linki;
    if (w) zbierz(w, "_urlLink", linki);
    if (linki.empty() && s && s->listaLinkow()) {
      // The expanded card keeps a place for its link views but does not fill
      // it yet: the views of the card's links go there as they will.
      s->listaLinkow()->add(std::make_unique<WidokListyLinkow>(*w->wpis()));
      idle();
    }
    return w;
  }

  // ---- windows

  // The window drawn inside a caption bar and a border, as a window manager shows it.
  tk::Image wRamce(tk::Window* w) {
    const tk::Image tresc = zdjecie(w);
    tk::Image out(tresc.width() + 2, tresc.height() + kBelkaTytulu + 1);
    tk::Painter p(out);
    p.fillRect({0, 0, out.width(), out.height()}, kRamka);
    p.fillRect({1, 1, out.width() - 2, kBelkaTytulu - 1}, kBelka);
    p.drawImage(tresc, {1, kBelkaTytulu});
    if (tk::FontRef f = czcionka(false)) {
      p.drawText(*f, w->caption(), tk::Rect(1, 1, out.width() - 2, kBelkaTytulu - 1), kTekstOpisu,
                 tk::kAlignHCenter | tk::kAlignVCenter);
    }
    return out;
  }

  // The theme's font as the board's labels use it, regular or bold.
  tk::FontRef czcionka(bool gruby) {
    tk::Widget* l = glowne_ ? glowne_->findById("twNazwaProjektu") : nullptr;
    tk::FontSpec spec = l ? l->style().font : tk::FontSpec{};
    if (gruby) spec.weight = 700;
    return tk::FontManager::instance().font(spec);
  }

  // ---- the pictures

  tk::Image zrob(const OpisObrazu& opis) {
    const std::string id = opis.id;
    const std::string jezyk = obrazy::jezykObrazu(id);
    const bool pl = jezyk == "pl";
    auto jest = [&](const char* czesc) { return id.find(czesc) != std::string::npos; };
    tk::Image gotowy;
    if (jest("quick_help") || jest("szybka_pomoc")) {
      gotowy = jest("card") || jest("karta") ? kartaZOpisem(jezyk, opis) : oknoZOpisem(jezyk, opis);
    } else if (jest("simple_kanban_board") || jest("prosta_tablica")) {
      gotowy = prostaTablica(jezyk, opis);
    } else if (jest("6_kanban_lists") || jest("6_list")) {
      glowne(jezyk, opis.szerokosc, opis.wysokosc, {true, true, true, true, true, true});
      gotowy = zdjecie(okno());
    } else if (jest("about_project_window") || jest("okno_o_projekcie")) {
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      glowne_->pokazOProjekcie();
      idle();
      OknoOProjekcie* o = glowne_->oknoOProjekcie();
      if (jest("settings") || jest("ustawienia")) {
        if (auto* t = o->okno()->mainWidget()->findById<tk::TabWidget>("_tabsZakladki")) t->setCurrentIndex(1);
        idle();
      }
      gotowy = wRamce(o->okno());
    } else if (jest("add_card") || jest("dodaj_karte")) {
      glowne(jezyk, opis.szerokosc, 600, {false, true, true, true, true, false});
      najedz(kolumna(kNowe)->findById("_addButton"));
      gotowy = zdjecie(okno());
    } else if (jest("new_kanban_card_window") || jest("nowa_karta")) {
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      glowne_->pokazNowyWpis(1);
      idle();
      tk::Window* o = glowne_->oknoNowyWpis()->okno();
      type(o, pl ? U"Linki do folderów" : U"Links to folders");
      gotowy = wRamce(o);
    } else if (jest("add_link_window") || jest("dodaj_link")) {
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      gotowy = wRamce(glowne_->oknaDodawaniaLinkow().pokazDla(pokazanaKarta())->okno());
    } else if (jest("add_file") || jest("dodaj_plik")) {
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      gotowy = wRamce(glowne_->oknaDodawaniaPlikow().pokazDla(pokazanaKarta())->okno());
    } else if (jest("card_folded_menu") || jest("zwinieta_menu")) {
      WidokWpisu* w = kartaOSzerokosci(jezyk, 358, 700, false);
      tk::Widget* menu = w ? menuNa(w->findById("twTytul")) : nullptr;
      if (menu) {
        const tk::Image calosc = zdjecie(okno());
        const tk::Rect m = menu->rect();
        return kadr(calosc, {m.right() - opis.szerokosc, m.bottom() - opis.wysokosc, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("card_folded") || jest("karta_zwinieta")) {
      // A card without a checklist: its folded form is three rows lower than the picture.
      WidokWpisu* w = kartaOSzerokosci(jezyk, 358, 600, false, kKartaBezListy);
      if (w) {
        const tk::Rect r = w->rect();
        return kadr(zdjecie(okno()), {r.x, r.y + (r.h - opis.wysokosc) / 2, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("card_expanded") || jest("karta_rozwinieta")) {
      WidokWpisu* w = rozwinieta(jezyk);
      if (w) {
        const tk::Rect r = w->rect();
        return kadr(zdjecie(okno()), {r.x, r.y, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("checklist_add") || jest("kontrolna_dodaj")) {
      WidokWpisu* w = rozwinieta(jezyk);
      auto* s = w ? dynamic_cast<SzablonWidokuWpisuRozwiniety*>(w->szablon()) : nullptr;
      if (s) {
        click(s->findById("btnDodajElementListyKontrolnej"));
        type(okno(), pl ? U"Skróty klawiszowe" : U"Keyboard shortcuts");
        const tk::Rect naglowek = s->findById("twListaKontrolnaTytul")->rect();
        return kadr(zdjecie(okno()), {w->rect().x, naglowek.y - 6, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("checklist_menu") || jest("kontrolna_menu")) {
      WidokWpisu* w = rozwinieta(jezyk);
      auto* s = w ? dynamic_cast<SzablonWidokuWpisuRozwiniety*>(w->szablon()) : nullptr;
      if (s && s->listaKontrolna() && s->listaKontrolna()->childCount() > 0) {
        const tk::Rect naglowek = s->findById("twListaKontrolnaTytul")->rect();
        tk::Widget* menu = menuNa(s->listaKontrolna()->child(0));
        if (menu) return kadr(zdjecie(okno()), {w->rect().x, naglowek.y - 6, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("filestore_menu") || jest("magazynplikow_menu")) {
      WidokWpisu* w = rozwinieta(jezyk);
      std::vector<tk::Widget*> linki;
      if (w) zbierz(w, "_urlLink", linki);
      if (linki.size() >= 2) {
        const tk::Rect naglowek = w->findById("twLinkiTytul")->rect();
        if (menuNa(linki[1]))
          return kadr(zdjecie(okno()), {w->rect().x, naglowek.y - 6, opis.szerokosc, opis.wysokosc});
      }
    } else if (jest("toolbar")) {
      const char* przycisk = jest("new_project")       ? "ibNowyProjekt"
                             : jest("project_info")    ? "ibOProjekcie"
                             : jest("save_project_as") ? "ibZapiszProjektJako"
                             : jest("save_project")    ? "ibZapiszProjekt"
                                                       : "ibWczytajProjekt";
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      tk::Widget* b = widget(przycisk);
      wcisnij(b);
      // Only the toolbar row: the filter row below it holds text.
      const tk::Rect wiersz = b->parent()->rect();
      tk::Image pasek =
          kadr(kadr(zdjecie(okno()), {0, 0, opis.szerokosc, wiersz.bottom()}), {0, 0, opis.szerokosc, opis.wysokosc});
      // The toolbar's buttons draw no state of their own: the chosen one gets a frame.
      const tk::Rect r = b->rect();
      tk::Painter(pasek).drawFrame({r.x - 1, r.y - 1, r.w + 2, std::min(r.h + 2, opis.wysokosc - r.y + 1)}, kZnacznik,
                                   2);
      return pasek;
    } else if (jest("filter")) {
      glowne(jezyk, 1300, 600, {false, true, true, true, true, false});
      const tk::Rect wiersz = widget("ibFiltruj")->parent()->rect();
      const int prawa = okno()->size().w;
      const tk::Image pasek = kadr(zdjecie(okno()), {prawa - opis.szerokosc, wiersz.y, opis.szerokosc, wiersz.h});
      return kadr(pasek, {0, (wiersz.h - opis.wysokosc) / 2, opis.szerokosc, opis.wysokosc});
    }
    if (gotowy.empty()) return {};
    if (gotowy.width() == opis.szerokosc && gotowy.height() == opis.wysokosc) return gotowy;
    return kadr(gotowy, {0, 0, opis.szerokosc, opis.wysokosc});
  }

  // Three lists, New, In progress and Done, from left to right: the columns of
  // the board taken apart and put side by side.
  tk::Image prostaTablica(const std::string& jezyk, const OpisObrazu& opis) {
    glowne(jezyk, 3 * 210 + 20, opis.wysokosc + 120, {false, true, true, false, true, false});
    const tk::Image calosc = zdjecie(okno());
    tk::Image out(opis.szerokosc, opis.wysokosc);
    tk::Painter p(out);
    p.fillRect({0, 0, out.width(), out.height()}, kTlo);
    const int szer = (opis.szerokosc - 4 * 4) / 3;
    int x = 4;
    for (int k : {kNowe, 2, 1}) {
      const tk::Rect r = kolumna(k)->rect();
      const tk::Image c = kadr(calosc, {r.x, r.y, std::min(r.w, szer), opis.wysokosc - 8});
      p.drawImage(c, {x, 4});
      x += szer + 4;
    }
    return out;
  }

  // The main window with numbered marks and their legend below it.
  tk::Image oknoZOpisem(const std::string& jezyk, const OpisObrazu& opis) {
    const bool pl = jezyk == "pl";
    const int legenda = 96;
    // The Polish picture shows five lists: Deleted is shown, Archive is not.
    glowne(jezyk, opis.szerokosc, opis.wysokosc - legenda, {false, true, true, true, true, pl});
    tk::Image out(opis.szerokosc, opis.wysokosc);
    {
      tk::Painter p(out);
      p.fillRect({0, 0, out.width(), out.height()}, kTlo);
      p.drawImage(zdjecie(okno()), {0, 0});
      p.fillRect({0, opis.wysokosc - legenda, opis.szerokosc, 1}, kRamka);
    }
    Adnotacje a(out, czcionka(false), czcionka(true));
    // Marks at the lower right of the toolbar icons, left of the text widgets.
    auto rog = [&](int numer, const char* id) {
      if (tk::Widget* w = widget(id)) a.znacznik(numer, {w->rect().right() - 5, w->rect().bottom() - 7});
    };
    auto zLewej = [&](int numer, tk::Widget* w) {
      if (w) a.znacznik(numer, {w->rect().x - 13, w->rect().y + w->rect().h / 2});
    };
    rog(1, "ibNowyProjekt");
    rog(2, "ibStatystyki");
    rog(3, "ibNowyWpis");
    rog(4, "ibKonfiguracja");
    zLewej(5, widget("cbPokazArchiwum"));
    if (tk::Widget* nazwa = widget("twNazwaProjektu"); nazwa && widget("twPostepProjektu")) {
      const int prawa = std::max(nazwa->rect().right(), widget("twPostepProjektu")->rect().right());
      a.znacznik(6, {prawa + 14, nazwa->rect().bottom()});
    }
    zLewej(7, widget("ibFiltruj"));
    OknoWpisow* nowe = kolumna(kNowe);
    zLewej(8, nowe ? nowe->findById("_addButton") : nullptr);
    if (WidokWpisu* karta = widokKarty(kNowe, kPokazanaKarta))
      a.znacznik(9, {karta->rect().x + 16, karta->rect().bottom() - 14});
    if (nowe) a.znacznik(10, {nowe->rect().x + nowe->rect().w / 2, nowe->rect().bottom() - 40});
    const std::u32string en[] = {U"Project: new, open, save, save as, project information",
                                 U"Statistics and the activity log",
                                 U"New card (Ctrl+N)",
                                 U"Program configuration, about the program, help (F1)",
                                 U"Show or hide the lists",
                                 U"Project name and progress",
                                 U"Filter: the filter button, the text filter, the card types",
                                 U"Add a card to this list",
                                 U"A kanban card: drag it to another list; right click for its menu",
                                 U"A list of cards with its name and number of cards"};
    const std::u32string polskie[] = {U"Projekt: nowy, otwórz, zapisz, zapisz jako, dane projektu",
                                      U"Statystyki i log aktywności",
                                      U"Nowa karta (Ctrl+N)",
                                      U"Konfiguracja programu, o programie, pomoc (F1)",
                                      U"Pokazywanie i ukrywanie list",
                                      U"Nazwa projektu i postęp prac",
                                      U"Filtr: przycisk filtrowania, filtr tekstowy, typy kart",
                                      U"Dodanie karty do tej listy",
                                      U"Karta kanban: przeciągnij na inną listę; prawy przycisk: menu",
                                      U"Lista kart z nazwą i liczbą kart"};
    const int kolumnaOpisu = (opis.szerokosc - 24) / 2;
    for (int i = 0; i < 10; ++i) {
      const int x = 12 + (i / 5) * kolumnaOpisu;
      const int y = opis.wysokosc - legenda + 4 + (i % 5) * 18;
      a.opis(i + 1, pl ? polskie[i] : en[i], {x, y - 2}, kolumnaOpisu);
    }
    return out;
  }

  // The folded and the expanded card with numbered marks, the legend at the right.
  tk::Image kartaZOpisem(const std::string& jezyk, const OpisObrazu& opis) {
    const bool pl = jezyk == "pl";
    tk::Image out(opis.szerokosc, opis.wysokosc);
    {
      tk::Painter p(out);
      p.fillRect({0, 0, out.width(), out.height()}, kTlo);
    }
    const tk::Point zwinieta{40, 40};  // where the two cards go
    const tk::Point miejsceRozwinietej{40, 150};
    struct Znak {
      int numer;
      tk::Rect gdzie;  // in the picture
    };
    std::vector<Znak> znaki;
    auto dodaj = [&](int numer, const tk::Widget* w, tk::Point przesuniecie, tk::Point d) {
      if (!w) return;
      const tk::Rect r = w->rect();
      znaki.push_back({numer, {przesuniecie.x + r.x + d.x, przesuniecie.y + r.y + r.h / 2 + d.y, 0, 0}});
    };
    if (WidokWpisu* w = kartaOSzerokosci(jezyk, 358, 600, false)) {
      const tk::Rect r = w->rect();
      const tk::Image k = kadr(zdjecie(okno()), {r.x, r.y, 358, r.h});
      tk::Painter(out).drawImage(k, zwinieta);
      const tk::Point o{zwinieta.x - r.x, zwinieta.y - r.y};
      dodaj(1, w->findById("rozwijacz"), o, {-4, 0});
      dodaj(2, w->findById("typWpisu"), o, {6, -16});
      dodaj(3, w->findById("imgOszacowanie"), o, {6, 16});
      dodaj(4, w->findById("imgCzyJestOpis"), o, {20, -16});
      dodaj(5, w->findById("twTytul"), o, {-16, 6});
      znaki.push_back({6, {zwinieta.x + 358 + 14, zwinieta.y + 12, 0, 0}});
    }
    if (WidokWpisu* w = rozwinieta(jezyk)) {
      const tk::Rect r = w->rect();
      const int h = std::min(r.h, opis.wysokosc - miejsceRozwinietej.y - 20);
      const tk::Image k = kadr(zdjecie(okno()), {r.x, r.y, 358, h});
      tk::Painter(out).drawImage(k, miejsceRozwinietej);
      const tk::Point o{miejsceRozwinietej.x - r.x, miejsceRozwinietej.y - r.y};
      const int lewo = r.x - 24;
      auto zLewej = [&](int numer, const char* id) {
        if (tk::Widget* x = w->findById(id)) {
          znaki.push_back({numer, {o.x + lewo, o.y + x->rect().y + x->rect().h / 2, 0, 0}});
        }
      };
      zLewej(7, "twOpis");
      zLewej(8, "twDataUtworzeniaTytul");
      zLewej(9, "twListaKontrolnaTytul");
      zLewej(10, "twLinkiTytul");
      zLewej(11, "twKomentarzeTytul");
      zLewej(12, "ibUsunWpis");
      zLewej(13, "btnZwin");
    }
    Adnotacje a(out, czcionka(false), czcionka(true));
    for (const Znak& z : znaki)
      if (z.gdzie.y < opis.wysokosc - 12) a.znacznik(z.numer, {z.gdzie.x, z.gdzie.y});
    const std::u32string en[] = {
        U"Expand or fold the card",
        U"Card type",
        U"Estimate",
        U"The card has a description, comments, links or files",
        U"Card number and title; a right click opens the card's menu",
        U"Buttons that change the state of the card",
        U"Description",
        U"Creation and modification dates, state and estimates",
        U"Checklist: checked and all items, the Add button",
        U"Links and files, the Add link and Add file buttons",
        U"Comments and the Add comment button",
        U"Actions: delete, copy to the clipboard, save as ODT, activity log, edit",
        U"Fold the card",
    };
    const std::u32string polskie[] = {
        U"Rozwinięcie lub zwinięcie karty",
        U"Typ karty",
        U"Oszacowanie",
        U"Karta ma opis, komentarze, linki lub pliki",
        U"Numer i tytuł karty; prawy przycisk myszy otwiera menu karty",
        U"Przyciski zmieniające status karty",
        U"Opis",
        U"Daty utworzenia i modyfikacji, status i oszacowania",
        U"Lista kontrolna: zaznaczone i wszystkie elementy, przycisk Dodaj",
        U"Linki i pliki, przyciski Dodaj link i Dodaj plik",
        U"Komentarze i przycisk Dodaj komentarz",
        U"Akcje: usuń, kopiuj do schowka, zapisz w pliku ODT, log aktywności, edytuj",
        U"Zwinięcie karty",
    };
    // The legend lists the marks placed: a part the card does not show has none.
    std::set<int> postawione;
    for (const Znak& z : znaki)
      if (z.gdzie.y < opis.wysokosc - 12) postawione.insert(z.numer);
    const int x = 40 + 358 + 60;
    int y = 40;
    a.tytul(pl ? U"Karta zwinięta" : U"Folded card", {x, y - 24});
    for (int i = 0; i < 13; ++i) {
      if (i == 6) {
        y = std::max(y + 30, miejsceRozwinietej.y);
        a.tytul(pl ? U"Karta rozwinięta" : U"Expanded card", {x, y - 24});
      }
      if (postawione.count(i + 1)) y += a.opis(i + 1, pl ? polskie[i] : en[i], {x, y}, opis.szerokosc - x - 20) + 6;
    }
    return out;
  }

  fs::path katalog_;
  std::unique_ptr<GlowneOkno> glowne_;

 private:
  std::optional<std::string> staryHome_;
  std::optional<std::string> staraStrefa_;
};

// The libraries and the font file the checked-in pictures were made with.
struct Srodowisko {
  std::string font;
  unsigned long crcFontu = 0;
  std::string zlib;
  std::string libpng;
  bool operator==(const Srodowisko&) const = default;
};
const Srodowisko kSrodowiskoObrazow{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 3612094645ul, "1.2.13",
                                    "1.6.39"};

Srodowisko srodowisko(const tk::FontRef& font) {
  Srodowisko s;
  s.font = font ? font->fileName() : std::string();
  const std::string bajty = czytaj(s.font);
  s.crcFontu = ::crc32(0L, reinterpret_cast<const Bytef*>(bajty.data()), uInt(bajty.size()));
  s.zlib = ::zlibVersion();
  s.libpng = ::png_get_libpng_ver(nullptr);
  return s;
}

TEST_F(ObrazyPomocy, CapturedPicturesAreTheCheckedInFiles) {
  const char* wyjscie = std::getenv("VELMORA_HELP_IMG_OUT");
  const bool zapis = wyjscie && *wyjscie;
  glowne("en", 1300, 600, {false, true, true, true, true, false});
  const Srodowisko jest = srodowisko(czcionka(false));
  const Srodowisko wzor = kSrodowiskoObrazow;
  if (!zapis && !(jest == wzor)) {
    GTEST_SKIP() << "the pictures were made with " << wzor.font << " (crc " << wzor.crcFontu << "), zlib " << wzor.zlib
                 << ", libpng " << wzor.libpng << "; here: " << jest.font << " (crc " << jest.crcFontu << "), zlib "
                 << jest.zlib << ", libpng " << jest.libpng;
  }
  if (zapis)
    std::printf("font %s crc %lu zlib %s libpng %s\n", jest.font.c_str(), jest.crcFontu, jest.zlib.c_str(),
                jest.libpng.c_str());
  const char* tylko = std::getenv("VELMORA_HELP_IMG_ONLY");
  for (const OpisObrazu& o : obrazy::opisyObrazow()) {
    if (tylko && *tylko && std::string(o.id).find(tylko) == std::string::npos) continue;
    SCOPED_TRACE(o.id);
    const tk::Image obraz = zrob(o);
    EXPECT_EQ(obraz.width(), o.szerokosc);
    EXPECT_EQ(obraz.height(), o.wysokosc);
    if (obraz.width() != o.szerokosc || obraz.height() != o.wysokosc) continue;
    const std::vector<std::uint8_t> png = obrazy::kodujPng(obraz, obrazy::bezAlfy(o.id));
    ASSERT_FALSE(png.empty());
    if (zapis) {
      std::ofstream out(fs::path(wyjscie) / (std::string(o.id) + ".png"), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
      ASSERT_TRUE(out.good());
      continue;
    }
    const std::string plik = czytaj(zrodla() / "res" / "help_img" / (std::string(o.id) + ".png"));
    EXPECT_TRUE(plik == std::string(png.begin(), png.end())) << "run tools/capture-help-pictures";
  }
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// Width, height, bit depth, colour type and interlace of a PNG file's header.
struct Naglowek {
  std::uint32_t w = 0, h = 0;
  int glebia = 0, typ = -1, przeplot = -1;
};
std::optional<Naglowek> naglowekPng(const std::string& b) {
  static const char kSygnatura[] = "\x89PNG\r\n\x1a\n";
  if (b.size() < 33 || b.compare(0, 8, kSygnatura, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
  auto be = [&](std::size_t i) {
    return std::uint32_t(std::uint8_t(b[i])) << 24 | std::uint32_t(std::uint8_t(b[i + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[i + 2])) << 8 | std::uint32_t(std::uint8_t(b[i + 3]));
  };
  return Naglowek{be(16), be(20), std::uint8_t(b[24]), std::uint8_t(b[25]), std::uint8_t(b[28])};
}

TEST(ObrazyPomocyPliki, EveryPictureHasItsIdSizeAndColourType) {
  std::set<std::string> ids;
  for (const OpisObrazu& o : obrazy::opisyObrazow()) {
    SCOPED_TRACE(o.id);
    EXPECT_TRUE(ids.insert(o.id).second);
    const std::string id = o.id;
    EXPECT_TRUE(id.rfind("doc_eng_", 0) == 0 || id.rfind("doc_pl_", 0) == 0 || id.rfind("doc_int_", 0) == 0);
    const std::string bajty = czytaj(zrodla() / "res" / "help_img" / (id + ".png"));
    const std::optional<Naglowek> n = naglowekPng(bajty);
    ASSERT_TRUE(n) << "no PNG header";
    EXPECT_EQ(n->w, std::uint32_t(o.szerokosc));
    EXPECT_EQ(n->h, std::uint32_t(o.wysokosc));
    EXPECT_EQ(n->glebia, 8);
    EXPECT_EQ(n->typ, obrazy::bezAlfy(id) ? 2 : 6);
    EXPECT_EQ(n->przeplot, 0);
    ASSERT_GE(bajty.size(), 12u);
    EXPECT_EQ(bajty.compare(bajty.size() - 8, 4, "IEND"), 0);
    // Decodes in full, at its size.
    std::string blad;
    const tk::Image obraz = tk::decodePng(bajty.data(), bajty.size(), &blad);
    EXPECT_EQ(obraz.width(), o.szerokosc) << blad;
    EXPECT_EQ(obraz.height(), o.wysokosc);
  }
  EXPECT_EQ(ids.size(), 38u);
  // Nothing else lies in the folder.
  std::set<std::string> naDysku;
  for (const auto& e : fs::directory_iterator(zrodla() / "res" / "help_img")) naDysku.insert(e.path().stem().string());
  EXPECT_EQ(naDysku, ids);
}

TEST(ObrazyPomocyPliki, LanguageOfAPictureFollowsItsPrefix) {
  EXPECT_EQ(obrazy::jezykObrazu("doc_eng_card_folded"), "en");
  EXPECT_EQ(obrazy::jezykObrazu("doc_pl_karta_zwinieta"), "pl");
  EXPECT_EQ(obrazy::jezykObrazu("doc_int_filter"), "en");
  EXPECT_TRUE(obrazy::bezAlfy("doc_pl_karta_zwinieta_menu"));
  EXPECT_TRUE(obrazy::bezAlfy("doc_pl_lista_kontrolna_menu"));
  EXPECT_FALSE(obrazy::bezAlfy("doc_eng_card_folded_menu"));
}

TEST(ObrazyPomocyPliki, EncoderGivesTheSameBytesAndKeepsThePixels) {
  tk::Image obraz(37, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 37; ++x)
      obraz.setPixel(x, y, tk::pixel::fromStraight((x + y) % 3 == 0 ? 128 : 255, x * 7, y * 20, 90));
  for (bool rgb : {false, true}) {
    SCOPED_TRACE(rgb);
    const std::vector<std::uint8_t> a = obrazy::kodujPng(obraz, rgb);
    EXPECT_EQ(a, obrazy::kodujPng(obraz, rgb));
    const std::string bajty(a.begin(), a.end());
    const std::optional<Naglowek> n = naglowekPng(bajty);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->typ, rgb ? 2 : 6);
    const tk::Image z = tk::decodePng(a.data(), a.size());
    ASSERT_EQ(z.width(), 37);
    ASSERT_EQ(z.height(), 11);
    // Opaque pixels come back as they were; without alpha every pixel is opaque.
    EXPECT_EQ(z.color(1, 0), obraz.color(1, 0));
    EXPECT_EQ(z.color(4, 2).transparency(), rgb ? 0 : obraz.color(4, 2).transparency());
  }
  EXPECT_TRUE(obrazy::kodujPng(tk::Image(), false).empty());
}

}  // namespace
}  // namespace velmora::test
