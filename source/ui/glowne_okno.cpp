// The main window: the root widget of the program's window and the model's
// view of it. It builds the toolbar and composes the board, the project
// commands and the owner of the other windows, which do the rest.

#include "ui/glowne_okno.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "core/statystyki_projektu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/glowne_okno_komendy.h"
#include "ui/glowne_okno_okna.h"
#include "ui/glowne_okno_tablica.h"
#include "ui/kontrolki.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_konfiguracja.h"
#include "ui/okno_licencja.h"
#include "ui/okno_nowy_wpis.h"
#include "ui/okno_o_programie.h"
#include "ui/okno_o_projekcie.h"
#include "ui/okno_ostrzezen.h"
#include "ui/okno_pomoc.h"
#include "ui/okno_statystyki.h"
#include "ui/okno_technologie.h"
#include "ui/okno_wpisow.h"

namespace velmora {

namespace {

// Leads every window caption built by tytulOkna.
constexpr std::u32string_view kNazwaProduktu = U"Velmora";
// ustawNazweProjektu cuts its label text, translated prefix included, to this many UTF-32
// characters before adding "...".
constexpr std::size_t kNajdluzszaNazwaProjektu = 40;

constexpr int kAkcjaNowyProjekt = AKCJA_NOWY_PROJEKT;
constexpr int kAkcjaNowyWpis = AKCJA_NOWY_WPIS;
constexpr int kAkcjaOtworzProjekt = AKCJA_OTWORZ_PROJEKT;
constexpr int kAkcjaZapiszProjekt = AKCJA_ZAPISZ_PROJEKT;
constexpr int kAkcjaPomoc = AKCJA_POMOC;

using Polecenie = void (*)(GlowneOkno&);

// The five actions' commands. A project being loaded takes none that would
// touch it; a modal window takes none that would change the records it shows.
struct OpisAkcji {
  int id;
  Polecenie polecenie;
  // The command is skipped while wczytuje() reports a project load.
  bool nieWczasieWczytywania;
  // The command is skipped while zablokowane() reports the main window blocked by a modal window.
  bool niePodModalnym;
};
// Searched by onAction with the action's id. A matching id is answered as handled even when a flag
// skips the command.
constexpr std::array<OpisAkcji, 5> kAkcje{{
    {kAkcjaNowyProjekt, [](GlowneOkno& g) { g.nowyProjekt(); }, true, true},
    {kAkcjaNowyWpis, [](GlowneOkno& g) { g.pokazNowyWpis(1); }, true, true},
    {kAkcjaOtworzProjekt, [](GlowneOkno& g) { g.otworzDialogOtwarcia(); }, true, true},
    {kAkcjaZapiszProjekt, [](GlowneOkno& g) { g.zapisz(); }, true, false},
    // Help stays.
    {kAkcjaPomoc, [](GlowneOkno& g) { g.pokazPomoc(); }, false, false},
}};

// The toolbar, in order: a button runs its action (shared with the keys) or,
// without one, its command.
struct OpisPrzycisku {
  const char* id;
  const char* ikona;
  const char* kluczPodpowiedzi;
  // Id of a shared main-window action, or 0 when the button runs polecenie instead.
  int akcja;
  Polecenie polecenie;
  // The first button of a group gets an 8 dip left margin instead of 2.
  bool poczatekGrupy;
};
constexpr std::array<OpisPrzycisku, 11> kPasekNarzedzi{{
    {"ibNowyProjekt", "projekt_nowy", "MAINWIN_BTN_TOOLTIP_NEW_PROJECT", kAkcjaNowyProjekt, nullptr, false},
    {"ibWczytajProjekt", "wczytaj", "MAINWIN_BTN_TOOLTIP_OPEN_PROJECT", kAkcjaOtworzProjekt, nullptr, false},
    {"ibZapiszProjekt", "zapisz", "MAINWIN_BTN_TOOLTIP_SAVE_PROJECT", kAkcjaZapiszProjekt, nullptr, false},
    {"ibZapiszProjektJako", "zapisz_jako", "MAINWIN_BTN_TOOLTIP_SAVE_PROJECT_AS", 0,
     [](GlowneOkno& g) { g.zapiszJako(); }, false},
    {"ibOProjekcie", "projekt_informacje", "MAINWIN_BTN_TOOLTIP_ABOUT_PROJECT", 0,
     [](GlowneOkno& g) { g.pokazOProjekcie(); }, true},
    {"ibStatystyki", "statystyki", "MAINWIN_BTN_TOOLTIP_PROJECT_STATS", 0, [](GlowneOkno& g) { g.pokazStatystyki(); },
     false},
    {"ibAktywnosci", "aktywnosc", "MAINWIN_BTN_TOOLTIP_ACTIVITIES", 0,
     [](GlowneOkno& g) { g.pokazWszystkieAktywnosci(); }, false},
    {"ibNowyWpis", "wpis_nowy", "MAINWIN_BTN_TOOLTIP_NEW_ISSUE", kAkcjaNowyWpis, nullptr, true},
    {"ibKonfiguracja", "ustawienia_programu", "MAINWIN_BTN_TOOLTIP_PROGRAM_CONFIG", 0,
     [](GlowneOkno& g) { g.pokazKonfiguracje(); }, true},
    {"ibOProgramie", "o_programie", "MAINWIN_BTN_TOOLTIP_ABOUT_PROGRAM", 0, [](GlowneOkno& g) { g.pokazOProgramie(); },
     false},
    {"ibPomoc", "pomoc", "MAINWIN_BTN_TOOLTIP_HELP", kAkcjaPomoc, nullptr, false},
}};

// The usable area of the largest display; none known gives no upper limit.
tk::Size najwiekszyEkran() {
  // Width and height are maximised separately, so the result can join one display's width with
  // another's height.
  tk::Size najwiekszy{0, 0};
  const int ile = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ile; ++i) {
    SDL_Rect r;
    // SDL answers 0 on success: the full bounds stand in when the usable area cannot be read, and
    // a display failing both is skipped.
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    najwiekszy.w = std::max(najwiekszy.w, r.w);
    najwiekszy.h = std::max(najwiekszy.h, r.h);
  }
  // Stays {0, 0} when no display reports bounds, which ogranicz reads as no upper limit.
  return najwiekszy;
}

// Clamps wartosc into [minimum, maksimum]. A maksimum of 0 or less means no upper limit, and a
// maksimum below minimum is raised to it, so minimum wins. Examples: (5000, 800, 1920) gives 1920;
// (300, 800, 0) gives 800.
std::int32_t ogranicz(std::int32_t wartosc, std::int32_t minimum, std::int32_t maksimum) {
  if (maksimum > 0) wartosc = std::min(wartosc, std::max(maksimum, minimum));
  return std::max(wartosc, minimum);
}

}  // namespace

// Fits a configured size to the largest display without going below the minimum window size.
tk::Size rozmiarOknaDoUzycia(std::int32_t szerokosc, std::int32_t wysokosc) {
  const tk::Size ekran = najwiekszyEkran();
  return {ogranicz(szerokosc, kMinimalnaSzerokoscOkna, ekran.w), ogranicz(wysokosc, kMinimalnaWysokoscOkna, ekran.h)};
}

// Keeps a saved position only if, on some display, the window overlaps by at least 40 pixels, or
// by its full size when smaller, in both directions. Otherwise it answers INT32_MIN for both
// coordinates, as it also does when either coordinate already is INT32_MIN.
tk::Point pozycjaOknaDoUzycia(std::int32_t x, std::int32_t y, std::int32_t szerokosc, std::int32_t wysokosc) {
  const tk::Point nieustawiona{INT32_MIN, INT32_MIN};
  if (x == INT32_MIN || y == INT32_MIN) return nieustawiona;
  // Enough of the window to grab its title bar.
  constexpr std::int64_t kWidoczne = 40;
  // A size of zero or less is tested as the minimum window size.
  const std::int64_t w = szerokosc > 0 ? szerokosc : kMinimalnaSzerokoscOkna;
  const std::int64_t h = wysokosc > 0 ? wysokosc : kMinimalnaWysokoscOkna;
  const int ile = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ile; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    const std::int64_t lewa = std::max<std::int64_t>(x, r.x);
    // The overlap is computed in 64 bits so that x + w cannot overflow. Example: a window at x =
    // 1900 with w = 800 on a display spanning 0..1920 overlaps 20 pixels, under 40, so that
    // display does not keep it.
    const std::int64_t prawa = std::min<std::int64_t>(std::int64_t(x) + w, std::int64_t(r.x) + r.w);
    const std::int64_t gora = std::max<std::int64_t>(y, r.y);
    const std::int64_t dol = std::min<std::int64_t>(std::int64_t(y) + h, std::int64_t(r.y) + r.h);
    if (prawa - lewa >= std::min(kWidoczne, w) && dol - gora >= std::min(kWidoczne, h)) return {x, y};
  }
  return nieustawiona;
}

// A function-local static, built on the first call. The same Action objects serve as the window's
// accelerators and as the toolbar buttons' actions.
const std::array<tk::ActionRef, 5>& akcjeGlownegoOkna() {
  using tk::Accelerator;
  using tk::Action;
  static const std::array<tk::ActionRef, 5> akcje{
      std::make_shared<Action>(kAkcjaNowyProjekt, "ACTION_NEW_PROJECT", std::nullopt,
                               Action::kInMenu | Action::kInAccelerator),
      std::make_shared<Action>(kAkcjaNowyWpis, "ACTION_NEW_STORY", Accelerator{SDLK_n, tk::kModCtrl},
                               Action::kInMenu | Action::kInAccelerator),
      std::make_shared<Action>(kAkcjaOtworzProjekt, "ACTION_OPEN_PROJECT", Accelerator{SDLK_o, tk::kModCtrl}, 0u),
      std::make_shared<Action>(kAkcjaZapiszProjekt, "ACTION_SAVE_PROJECT", Accelerator{SDLK_s, tk::kModCtrl},
                               Action::kInMenu | Action::kInAccelerator),
      std::make_shared<Action>(kAkcjaPomoc, "ACTION_HELP", Accelerator{SDLK_F1, tk::kModNone}, 0u),
  };
  return akcje;
}

// Example: file "a.vel", modified, gives "Velmora - *a.vel".
std::u32string GlowneOkno::tytulOkna(const std::u32string& nazwaPliku, bool zmodyfikowany) {
  return std::u32string(kNazwaProduktu) + U" - " + (zmodyfikowany ? U"*" : U"") + nazwaPliku;
}

GlowneOkno::GlowneOkno(std::int32_t szerokosc, std::int32_t wysokosc, const std::vector<std::string>& argumenty)
    : argumenty_(argumenty) {
  // The size is clamped to the displays in pixels before it is converted to units.
  const tk::Size rozmiar = rozmiarOknaDoUzycia(szerokosc, wysokosc);
  // The toolkit sizes windows in DPI-independent units; the configuration in pixels.
  const int dpi = std::max(1, tk::dpiInUse());
  // Example: 1920 pixels at 144 dpi become 1280 units. dpi is kept at least 1, so the division
  // never divides by zero.
  const int w = int(std::int64_t(rozmiar.w) * 96 / dpi);
  const int h = int(std::int64_t(rozmiar.h) * 96 / dpi);
  tk::Window* glowne = tk::Window::create(tytulOkna(tk::tr("UNKNOWN_FILE_NAME")), nullptr, tk::kWindowResizable, w, h);
  okno_ = glowne;
  // When rounding left the created window at a different pixel size, it is set again in pixels.
  // INT_MIN is passed for the position, the same value this file uses for an unset position.
  if (glowne->size().w != rozmiar.w || glowne->size().h != rozmiar.h)
    glowne->setRect(INT_MIN, INT_MIN, rozmiar.w, rozmiar.h);
  // Told to the window system, so that no window manager shrinks it below.
  glowne->setMinimumSize(kMinimalnaSzerokoscOkna, kMinimalnaWysokoscOkna);

  // Order matters. The board and the commands hold the document by reference, budujOkno calls into
  // both, and OknaProgramu is made only after the window's widget tree exists.
  dokument_ = std::make_unique<Dokument>(this);
  tablica_ = std::make_unique<TablicaGlownegoOkna>(*this, *dokument_);
  komendy_ = std::make_unique<KomendyProjektu>(*this, *dokument_);
  budujOkno();
  okna_ = std::make_unique<OknaProgramu>(*this, glowne, *dokument_);
  filtruj();

  // Every connection goes into polaczenia_, which the destructor clears before tearing anything
  // down.
  polaczenia_.push_back(
      dokument_->zmienionoNazwePlikuProjektu.connect([this](const std::string&) { aktualizujTytul(); }));
  polaczenia_.push_back(dokument_->zmienionoZmodyfikowanieDokumentu.connect([this](bool) {
    aktualizujTytul();
    // A change of the modified flag asks every action state again, so Save follows onActionState.
    if (tk::Window* w = okno()) w->updateAllActionStates();
  }));
  polaczenia_.push_back(
      dokument_->zmienionoNazweProjektu.connect([this](const std::u32string&) { ustawNazweProjektu(); }));
  polaczenia_.push_back(dokument_->statystyki.przeliczonoPodstawoweStatystyki.connect(
      [this](StatystykiProjektu& s) { aktualizujPostep(s); }));
  polaczenia_.push_back(tk::Translator::instance().languageChanged.connect([this] { zmienionoJezyk(); }));

  // Hands the command-line arguments to the project commands.
  start();

  // The same shared actions were already bound to the toolbar buttons in budujOkno.
  for (const tk::ActionRef& a : akcjeGlownegoOkna()) addAccelerator(a);
  // Save looks disabled from the start on a board with nothing to save.
  if (tk::Window* w = okno()) w->updateAllActionStates();

  // Dropped files go to the project commands together with the window they landed on.
  polaczenia_.push_back(tk::Application::instance().filesDropped.connect(
      [this](const std::vector<std::string>& sciezki, tk::Window* w) { komendy_->naUpuszczonePliki(sciezki, w); }));
}

GlowneOkno::~GlowneOkno() {
  // A load still running is abandoned; its thread is gone before anything else.
  komendy_->porzucWczytywanie();
  // After the load is abandoned, no document, translator or application signal may call back into
  // this object while it is torn down.
  polaczenia_.clear();
  if (tk::Window* w = okno()) {
    // Closed from here the window must not reach back into this object.
    polaczenieZamkniecia_.reset();
    // The close check captured this object, so it is dropped before close() can call it.
    w->canClose = nullptr;
    // Detaches this widget, so closing the window does not destroy or reach it.
    w->setMainWidget(static_cast<tk::Widget*>(nullptr));
    w->close();
    // Clearing okno_ means okno() finds no window from here on.
    okno_.reset();
  }
  // The windows that show the project go before it.
  okna_.reset();
  // The children go while the document still exists.
  rozbierz();
  // The views are gone; only now the cards they showed.
  dokument_.reset();
}

// Runs once, guarded by rozebrane_. Removing from the last child keeps the other indices valid,
// and each child is destroyed when the returned unique_ptr is dropped.
void GlowneOkno::rozbierz() {
  if (rozebrane_) return;
  // From here the model finds no column to refill.
  rozebrane_ = true;
  while (childCount() > 0) removeAt(childCount() - 1);
}

// ---- building

void GlowneOkno::budujOkno() {
  // Needs the window made in the constructor. okno() is used without a null check.
  tk::Window* glowne = okno();
  // The window asks the project commands whether it may close.
  glowne->canClose = [this] { return komendy_->czyMoznaZamknac(); };
  // Kept apart from polaczenia_ so that the destructor can drop it just before it closes the
  // window itself.
  polaczenieZamkniecia_ = glowne->closed.connect([this](tk::Window*) { naZamkniecie(); });
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kFill);
  // This frame becomes the window's main widget before it gets children.
  glowne->setMainWidget(static_cast<tk::Widget*>(this));

  auto kolumnaGlowna = std::make_unique<tk::VerticalLayout>();
  kolumnaGlowna->setLayoutWidth(tk::kFill);
  kolumnaGlowna->setLayoutHeight(tk::kFill);
  // The main column holds the toolbar row, the filter row and the column strip. The strip takes
  // the remaining height.
  tk::VerticalLayout* glowna = add(std::move(kolumnaGlowna));
  // The drag layer gets this frame, not the main column.
  tablica_->budujWarstwePrzenoszenia(*this);

  auto wierszNarzedzi = std::make_unique<tk::HorizontalLayout>();
  wierszNarzedzi->setLayoutWidth(tk::kFill);
  tk::HorizontalLayout* narzedzia = glowna->add(std::move(wierszNarzedzi));
  budujPasekNarzedzi(*narzedzia);

  auto wierszFiltra = std::make_unique<tk::HorizontalLayout>();
  wierszFiltra->setLayoutWidth(tk::kFill);
  wierszFiltra->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  // The labels line up with the toolbar's first icon; the toggles keep off the window's edge.
  wierszFiltra->setPadding({tk::dipToPixels(6), 0, tk::dipToPixels(4), tk::dipToPixels(2)});
  tablica_->budujWierszFiltra(*glowna->add(std::move(wierszFiltra)));

  auto pasek = std::make_unique<PasekOkienWpisow>("pasekOkienWpisow");
  pasek->setLayoutWidth(tk::kFill);
  pasek->setLayoutHeight(tk::kFill);
  // The board builds its columns into the strip and also gets the toolbar row.
  tablica_->budujKolumny(*glowna->add(std::move(pasek)), *narzedzia);
  // The busy layer gets both this frame and the main column.
  komendy_->budujWarstweZajetosci(*this, *glowna);
}

void GlowneOkno::budujPasekNarzedzi(tk::Widget& wiersz) {
  const int pion = tk::dipToPixels(3);
  const int odstep = tk::dipToPixels(4);
  for (const OpisPrzycisku& opis : kPasekNarzedzi) {
    auto przycisk = std::make_unique<tk::ImageButton>(opis.id, opis.ikona);
    // Only the left margin marks a group; top and bottom keep 3 dip.
    przycisk->setMargins({tk::dipToPixels(opis.poczatekGrupy ? 8 : 2), pion, 0, pion});
    przycisk->setPadding({odstep, odstep, odstep, odstep});
    przycisk->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    // A button gets the shared action whose id equals its akcja.
    for (const tk::ActionRef& a : akcjeGlownegoOkna()) {
      if (a->id() == opis.akcja) przycisk->setAction(a);
    }
    tk::ImageButton* p = wiersz.add(std::move(przycisk));
    // A button with a command gets it as its click listener. The widget base emits the listener in
    // place of a bound action, and answering true marks the click handled.
    if (const Polecenie polecenie = opis.polecenie) {
      p->clicked.assign([this, polecenie](tk::Widget*) {
        polecenie(*this);
        return true;
      });
    }
  }
}

// ---- what the model calls

InterfejsKolumnyWpisow* GlowneOkno::kolumnaWpisow(std::uint64_t kodListy) {
  // Answers null after rozbierz or without a board, so the model refills no column during
  // teardown.
  if (rozebrane_ || !tablica_) return nullptr;
  OknoWpisow* kolumna = tablica_->kolumnaListy(kodListy);
  if (!kolumna) return nullptr;
  // The project is about to refill or clear a column: a dragged view goes
  // back first, so that no card gets a second view and none is left behind.
  przerwijPrzenoszenie();
  return kolumna;
}

// tablica_ is used without a null check.
tk::Widget* GlowneOkno::widgetKolumny(int indeks) const { return tablica_->kolumna(indeks); }

void GlowneOkno::zamknijOknaKart() {
  // Nothing happens once okna_ is gone.
  if (okna_) okna_->zamknijOknaKart();
}

// ---- actions

bool GlowneOkno::onAction(const tk::Action& a) {
  // Each of them may open a window or replace the board.
  przerwijPrzenoszenie();
  for (const OpisAkcji& opis : kAkcje) {
    if (opis.id != a.id()) continue;
    // Example: while a load runs, Help (false, false) still runs, and Save (true, false) is
    // skipped. Under a modal window Save runs, but New project does not.
    if (!(opis.nieWczasieWczytywania && wczytuje()) && !(opis.niePodModalnym && zablokowane())) opis.polecenie(*this);
    return true;
  }
  // Only ids missing from kAkcje go on to the frame's default handling.
  return tk::FrameLayout::onAction(a);
}

bool GlowneOkno::onActionState(tk::Action& a) {
  // Only Save gets a computed state. It is enabled when a document exists, is modified and no load
  // runs.
  if (a.id() != kAkcjaZapiszProjekt) return tk::FrameLayout::onActionState(a);
  a.setEnabled(dokument_ && dokument_->zmodyfikowany() && !wczytuje());
  a.setVisible(true);
  return true;
}

// ---- labels and caption

void GlowneOkno::ustawNazweProjektu() {
  tk::TextLabel* nazwaProjektu = tablica_->nazwaProjektu();
  if (!nazwaProjektu) return;
  std::u32string tekst = tk::tr("MAINWIN_TEXTWGET_TITLE_PROJECT_NAME") + U" " + dokument_->nazwa();
  // Example: a 50-character text keeps 40 characters and gains "...", giving 43.
  if (tekst.size() > kNajdluzszaNazwaProjektu) tekst = tekst.substr(0, kNajdluzszaNazwaProjektu) + U"...";
  nazwaProjektu->setText(tk::TrText::plain(tekst));
}

void GlowneOkno::aktualizujTytul() {
  tk::Window* w = okno();
  if (!w) return;
  // The path is UTF-8. When it is empty, the translated unknown-file name stands in.
  const std::string& sciezka = dokument_->sciezkaPliku();
  w->setCaption(
      tytulOkna(sciezka.empty() ? tk::tr("UNKNOWN_FILE_NAME") : tk::fromUtf8(sciezka), dokument_->zmodyfikowany()));
}

void GlowneOkno::aktualizujPostep(StatystykiProjektu& statystyki) {
  tk::TextLabel* postepProjektu = tablica_->postepProjektu();
  if (!postepProjektu) return;
  char procent[64];
  // Two decimals, so 66.666 shows as 66.67. snprintf cuts the text at the 64-byte buffer.
  std::snprintf(procent, sizeof procent, "%.2f", statystyki.postepProcent());
  const std::u32string tekst = tk::tr("MAINWIN_TEXTWGET_TITLE_PROJECT_PROGRESS") + U" " + tk::fromUtf8(procent) +
                               U"% (" + tk::fromUtf8(std::to_string(statystyki.liczbaKartZrobionych())) + U"/" +
                               tk::fromUtf8(std::to_string(statystyki.liczbaKart())) + U")";
  // The label is set only when its text would change.
  if (postepProjektu->text() != tekst) postepProjektu->setText(tk::TrText::plain(tekst));
}

// ---- windows and message boxes

void GlowneOkno::pokaz() {
  tk::Window* glowne = okno();
  if (!glowne) return;
  glowne->show();
  // A box the start-up opened (an error of the project on the command line)
  // stays above the window it belongs to.
  for (const auto& w : tk::Application::instance().windows()) {
    // Boxes opened during start-up are shown again after the main window, so they stay above it.
    if (w->parent() == glowne && w->isOpen()) w->show();
  }
  // The project commands run their follow-up only once the window is visible.
  komendy_->poPokazaniu();
}

void GlowneOkno::pokazKomunikat(const tk::TrText& tytul, const tk::TrText& tresc) {
  // A single OK button with button index 0 as the default. Nothing is shown without a window.
  if (tk::Window* w = okno()) tk::messageBox(*w, tytul, tresc, {tk::kActionOk}, 0);
}

// The title goes as a translation key, so the message box translates it.
void GlowneOkno::pokazBlad(const tk::TrText& tresc) { pokazKomunikat(tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tresc); }

// The title is translated now and passed as plain text, like the body.
void GlowneOkno::pokazBladTlumaczony(const std::u32string& tresc) {
  pokazKomunikat(tk::TrText::plain(tk::tr("MESSAGEBOX_TITLE_BUG")), tk::TrText::plain(tresc));
}

void GlowneOkno::pokazKomunikatZAkcjami(const tk::TrText& tytul, const tk::TrText& tresc,
                                        const std::vector<int>& przyciski, int domyslny,
                                        tk::MessageBoxHandler obsluga) {
  // Without a window, no box is shown and the handler never runs.
  if (tk::Window* w = okno()) tk::messageBox(*w, tytul, tresc, przyciski, domyslny, std::move(obsluga), this);
}

void GlowneOkno::zmienRozmiarOkna(std::int32_t szerokosc, std::int32_t wysokosc) {
  // Passes INT32_MIN as the position and changes only the size.
  if (tk::Window* w = okno()) w->setRect(INT32_MIN, INT32_MIN, szerokosc, wysokosc);
}

// ---- project commands (glowne_okno_komendy.cpp)

void GlowneOkno::zapiszJako(bool zamknijPo, bool nowyProjektPo, const std::string& otworzPo) {
  // The project commands live in KomendyProjektu; these methods only forward to it.
  komendy_->zapiszJako(zamknijPo, nowyProjektPo, otworzPo);
}
void GlowneOkno::zapisz() { komendy_->zapisz(); }
void GlowneOkno::otworzDialogOtwarcia() { komendy_->otworzDialogOtwarcia(); }
void GlowneOkno::otworzZPytaniem(const std::string& sciezka) { komendy_->otworzZPytaniem(sciezka); }
void GlowneOkno::nowyProjekt() { komendy_->nowyProjekt(); }
void GlowneOkno::wczytajProjekt(const std::string& sciezka) { komendy_->wczytajProjekt(sciezka); }
// Static settings of KomendyProjektu, readable before any instance exists.
void GlowneOkno::ustawWczytywanieWTle(bool wTle) { KomendyProjektu::ustawWczytywanieWTle(wTle); }
void GlowneOkno::ustawPodczasZapisu(std::function<void()> podczas) {
  KomendyProjektu::ustawPodczasZapisu(std::move(podczas));
}
bool GlowneOkno::wczytuje() const { return komendy_->wczytuje(); }
tk::Widget* GlowneOkno::warstwaZajetosci() const { return komendy_->warstwaZajetosci(); }
tk::TextLabel* GlowneOkno::napisZajetosci() const { return komendy_->napisZajetosci(); }
void GlowneOkno::start() { komendy_->start(argumenty_); }
void GlowneOkno::zapiszStanOkna() { komendy_->zapiszStanOkna(); }
bool GlowneOkno::naOdpowiedzPrzedZamknieciem(int akcja) { return komendy_->naOdpowiedzPrzedZamknieciem(akcja); }
bool GlowneOkno::naOdpowiedzPrzedNowymProjektem(int akcja) { return komendy_->naOdpowiedzPrzedNowymProjektem(akcja); }
bool GlowneOkno::naOdpowiedzPrzedOtwarciem(int akcja, const std::string& sciezka) {
  return komendy_->naOdpowiedzPrzedOtwarciem(akcja, sciezka);
}
void GlowneOkno::naWynikDialoguOtwarcia(int akcja, const std::string& sciezka) {
  komendy_->naWynikDialoguOtwarcia(akcja, sciezka);
}
void GlowneOkno::naWynikDialoguZapisuJako(int akcja, const std::string& sciezka) {
  komendy_->naWynikDialoguZapisuJako(akcja, sciezka);
}

void GlowneOkno::naZamkniecie() {
  // The other windows close first. Clearing okno_ then makes the destructor skip its own close.
  okna_->zamknijWszystkie();
  okno_.reset();
}

// ---- the other windows (glowne_okno_okna.cpp)

bool GlowneOkno::zablokowane() const {
  const tk::Application* app = tk::Application::current();
  tk::Window* w = okno();
  // False when there is no window or no current application.
  return w && app && app->isBlocked(w);
}

void GlowneOkno::pokazAktywnosciWpisu(Wpis* wpis) {
  if (!wpis) return;
  // utworz may answer null. The window is shown before it is filled.
  if (OknoAktywnosci* okno = okna_->utworz<OknoAktywnosci>()) {
    okno->pokaz();
    okno->pokazAktywnosciWpisu(wpis);
  }
}

void GlowneOkno::pokazWszystkieAktywnosci() {
  if (OknoAktywnosci* okno = okna_->utworz<OknoAktywnosci>()) {
    okno->pokaz();
    okno->pokazWszystkieAktywnosci();
  }
}

void GlowneOkno::pokazStatystyki() {
  if (OknoStatystyki* okno = okna_->utworz<OknoStatystyki>()) okno->pokaz();
}

void GlowneOkno::pokazInformacjeLicencyjne(tk::Window* rodzic) {
  // A null parent means the main window.
  if (!rodzic) rodzic = okno();
  if (OknoLicencji* okno = okna_->utworz<OknoLicencji>(rodzic)) okno->pokaz(rodzic);
}

void GlowneOkno::pokazTechnologie(tk::Window* rodzic) {
  if (!rodzic) rodzic = okno();
  if (OknoTechnologie* okno = okna_->utworz<OknoTechnologie>(rodzic)) okno->pokaz(rodzic);
}

void GlowneOkno::pokazOProjekcie() {
  if (OknoOProjekcie* okno = okna_->utworz<OknoOProjekcie>()) okno->pokaz();
}

void GlowneOkno::pokazOProgramie() {
  if (OknoOProgramie* okno = okna_->utworz<OknoOProgramie>()) okno->pokaz();
}

void GlowneOkno::pokazNowyWpis(std::uint64_t status) {
  // Nothing happens without the main window. Otherwise any drag is cut off before the new-item
  // window opens.
  if (!okno()) return;
  przerwijPrzenoszenie();
  if (OknoNowyWpis* okno = okna_->utworz<OknoNowyWpis>()) okno->pokaz(status);
}

void GlowneOkno::pokazKonfiguracje() {
  if (OknoKonfiguracja* okno = okna_->utworz<OknoKonfiguracja>()) okno->pokaz();
}

void GlowneOkno::pokazPomoc() {
  // Help gets the main window as its parent.
  if (OknoPomoc* okno = okna_->utworz<OknoPomoc>()) okno->pokaz(this->okno());
}

// These getters use znajdz, while the pokaz* methods above use utworz.
OknoOstrzezen* GlowneOkno::oknoOstrzezen() const { return okna_->znajdz<OknoOstrzezen>(); }
OknoPomoc* GlowneOkno::oknoPomoc() const { return okna_->znajdz<OknoPomoc>(); }
OknoOProjekcie* GlowneOkno::oknoOProjekcie() const { return okna_->znajdz<OknoOProjekcie>(); }
OknoOProgramie* GlowneOkno::oknoOProgramie() const { return okna_->znajdz<OknoOProgramie>(); }
OknoLicencji* GlowneOkno::oknoLicencji() const { return okna_->znajdz<OknoLicencji>(); }
OknoTechnologie* GlowneOkno::oknoTechnologie() const { return okna_->znajdz<OknoTechnologie>(); }
OknoAktywnosci* GlowneOkno::oknoAktywnosci() const { return okna_->znajdz<OknoAktywnosci>(); }
OknoStatystyki* GlowneOkno::oknoStatystyki() const { return okna_->znajdz<OknoStatystyki>(); }
OknoKonfiguracja* GlowneOkno::oknoKonfiguracja() const { return okna_->znajdz<OknoKonfiguracja>(); }
OknoNowyWpis* GlowneOkno::oknoNowyWpis() const { return okna_->znajdz<OknoNowyWpis>(); }
ListaOkienEdycjiWpisu& GlowneOkno::oknaEdycjiWpisu() { return okna_->oknaEdycjiWpisu(); }
ListaOkienDodawaniaKomentarza& GlowneOkno::oknaDodawaniaKomentarza() { return okna_->oknaDodawaniaKomentarza(); }
ListaOkienDodawaniaLinkow& GlowneOkno::oknaDodawaniaLinkow() { return okna_->oknaDodawaniaLinkow(); }
ListaOkienDodawaniaPlikowDoFStore& GlowneOkno::oknaDodawaniaPlikow() { return okna_->oknaDodawaniaPlikow(); }

// ---- board (glowne_okno_tablica.cpp)

void GlowneOkno::filtruj() { tablica_->filtruj(); }

void GlowneOkno::zmienionoJezyk() {
  // The progress and project-name labels embed translated prefixes, so they are rebuilt after the
  // board is translated.
  tablica_->przetlumacz();
  aktualizujPostep(dokument_->statystyki);
  ustawNazweProjektu();
}

void GlowneOkno::odswiezStylWpisow() { tablica_->odswiezStylWpisow(); }

void GlowneOkno::aktualizujWidocznoscList(int kolumna, bool pokazana) {
  tablica_->aktualizujWidocznoscList(kolumna, pokazana);
}

bool GlowneOkno::naMyszWarstwyPrzenoszenia(const tk::MouseEvent& zdarzenie) { return tablica_->naMysz(zdarzenie); }
OknoWpisow* GlowneOkno::kolumnaPodPunktem(int x, int y) const { return tablica_->kolumnaPodPunktem(x, y); }
GlobalnaListaWpisow* GlowneOkno::globalnaListaDlaOkna(const OknoWpisow* kolumna) const {
  // A null column gives a null list.
  return kolumna ? &kolumna->lista() : nullptr;
}
void GlowneOkno::przerwijPrzenoszenie() { tablica_->przerwijPrzenoszenie(); }
WidokWpisu* GlowneOkno::przenoszonyWidok() const { return tablica_->przenoszonyWidok(); }
tk::Widget* GlowneOkno::warstwaPrzenoszenia() const { return tablica_->warstwaPrzenoszenia(); }

}  // namespace velmora
