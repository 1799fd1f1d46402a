#include "ui/glowne_okno.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/flagi_wpisu_kody.h"
#include "core/konfiguracja.h"
#include "core/narzedzia.h"
#include "core/statystyki_projektu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/akcje.h"
#include "ui/kontrolki.h"
#include "ui/okno_aktywnosci.h"
#include "ui/okno_dodaj_komentarz.h"
#include "ui/okno_dodaj_link.h"
#include "ui/okno_dodaj_plik_do_fstore.h"
#include "ui/okno_edytuj_wpis.h"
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
#include "ui/wczytywanie_projektu.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::u32string_view kNazwaProduktu = U"Velmora";
constexpr std::size_t kNajdluzszaNazwaProjektu = 40;
constexpr const char* kKluczMagazynIstnieje =
    "DOCUMENT_SAVEPROJECTAS_CANT_SAVE_BECAUSE_FILESTORE_FOLDER_EXISTS_CHOOSE_OTHER_FILE_NAME_OR_RENAME_FOLDER_%s";

constexpr int kAkcjaNowyProjekt = AKCJA_NOWY_PROJEKT;
constexpr int kAkcjaNowyWpis = AKCJA_NOWY_WPIS;
constexpr int kAkcjaOtworzProjekt = AKCJA_OTWORZ_PROJEKT;
constexpr int kAkcjaZapiszProjekt = AKCJA_ZAPISZ_PROJEKT;
constexpr int kAkcjaPomoc = AKCJA_POMOC;

constexpr const char* kKluczOtwierania = "MAINWIN_TEXTWGET_TITLE_OPENING_PROJECT_%s";
constexpr const char* kKluczZapisywania = "MAINWIN_TEXTWGET_TITLE_SAVING_PROJECT";

bool wczytywanieWTle = false;

std::function<void()>& podczasZapisuTestu() {
  static std::function<void()> podczas;
  return podczas;
}

// How often a long save redraws the windows.
constexpr std::uint64_t kOdstepOdswiezaniaZapisuMs = 40;

// The usable area of the largest display; none known gives no upper limit.
tk::Size najwiekszyEkran() {
  tk::Size najwiekszy{0, 0};
  const int ile = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ile; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    najwiekszy.w = std::max(najwiekszy.w, r.w);
    najwiekszy.h = std::max(najwiekszy.h, r.h);
  }
  return najwiekszy;
}

std::int32_t ogranicz(std::int32_t wartosc, std::int32_t minimum, std::int32_t maksimum) {
  if (maksimum > 0) wartosc = std::min(wartosc, std::max(maksimum, minimum));
  return std::max(wartosc, minimum);
}

// A path from the command line: absolute ones as given, others against the
// current folder.
std::string sciezkaBezwzgledna(const std::string& sciezka) {
  if (sciezka.empty() || sciezka.front() == '/') return sciezka;
  std::error_code ec;
  const fs::path biezacy = fs::current_path(ec);
  if (ec) return sciezka;
  return (biezacy / sciezka).lexically_normal().string();
}

std::u32string tekstBledu(const std::exception& e) { return tk::fromUtf8(e.what()); }

struct OpisKolumny {
  const char* id;
  const char* kluczTytulu;
  std::uint64_t status;
  const char* idPrzycisku;
  const char* kluczPrzycisku;
  const char* kluczPodpowiedzi;
  bool pokazana;
};

// Board order: Archive, Done, In progress, Accepted, New, Deleted.
constexpr std::array<OpisKolumny, 6> kKolumny{{
    {"oknoWpisowArchiwum", "STORYLISTWIN_TITLE_ARCHIVE", LISTA_ARCHIWUM, "cbPokazArchiwum",
     "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_ARCHIVE", "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_ARCHIVE", false},
    {"oknoWpisowZrobione", "STORYLISTWIN_TITLE_DONE", LISTA_ZROBIONE, "cbPokazZrobione",
     "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_DONE", "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_DONE", true},
    {"oknoWpisowWTrakcie", "STORYLISTWIN_TITLE_IN_PROGRESS", LISTA_W_TRAKCIE, "cbPokazWTrakcie",
     "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_IN_PROGRESS", "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_IN_PROGRESS", true},
    {"oknoWpisowZaakceptowane", "STORYLISTWIN_TITLE_ACCEPTED", LISTA_ZAAKCEPTOWANE, "cbPokazZaakceptowane",
     "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_ACCEPTED", "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_ACCEPTED", true},
    {"oknoWpisowNowe", "STORYLISTWIN_TITLE_NEW", LISTA_NOWE, "cbPokazNowe", "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_NEW",
     "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_NEW", true},
    {"oknoWpisowUsuniete", "STORYLISTWIN_TITLE_DELETED", LISTA_USUNIETE, "cbPokazUsuniete",
     "MAINWIN_BTN_TITLE_SHOWHIDE_STORYLIST_DELETED", "MAINWIN_BTN_TOOLTIP_SHOWHIDE_STORYLIST_DELETED", false},
}};

// The column index of a list's state code; -1 for none.
int indeksKolumny(std::uint64_t kod) {
  switch (kod) {
    case STATUS_ZARCHIWIZOWANY:
      return 0;
    case STATUS_ZAKONCZONY:
      return 1;
    case STATUS_ROZPOCZETY:
    case STATUS_DO_WERYFIKACJI:
    case STATUS_DO_DOSTARCZENIA:
      return 2;
    case STATUS_DO_OSZACOWANIA:
    case STATUS_NIEROZPOCZETY:
      return 3;
    case STATUS_NOWY:
      return 4;
    case STATUS_USUNIETY:
      return 5;
    default:
      return -1;
  }
}

struct OpisPrzelacznika {
  const char* id;
  const char* ikona;
  const char* kluczPodpowiedzi;
};

// In mask order: bug 1, feature 2, infrastructure 4, release 8, other 16, milestone 32.
constexpr std::array<OpisPrzelacznika, 6> kPrzelaczniki{{
    {"icbFiltrPokazBledy", "blad", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_BUGS"},
    {"icbFiltrPokazFunkcjonalnosci", "funkcjonalnosc", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_FEATURES"},
    {"icbFiltrPokazInfrastrukture", "infrastruktura", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_INFRASTRUCTURE_JOBS"},
    {"icbFiltrPokazWydanie", "wydanie", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_RELEASES"},
    {"icbFiltrPokazInne", "inne", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_OTHERS"},
    {"icbFiltrPokazKamienMilowy", "milestone", "MAINWIN_BTN_TOOLTIP_FILTER_SHOW_HIDE_MILESTONES"},
}};
// The order in the row: feature first, then bug, infrastructure, release, other, milestone.
constexpr std::array<int, 6> kKolejnoscPrzelacznikow{1, 0, 2, 3, 4, 5};

}  // namespace

tk::Size rozmiarOknaDoUzycia(std::int32_t szerokosc, std::int32_t wysokosc) {
  const tk::Size ekran = najwiekszyEkran();
  return {ogranicz(szerokosc, kMinimalnaSzerokoscOkna, ekran.w), ogranicz(wysokosc, kMinimalnaWysokoscOkna, ekran.h)};
}

tk::Point pozycjaOknaDoUzycia(std::int32_t x, std::int32_t y, std::int32_t szerokosc, std::int32_t wysokosc) {
  const tk::Point nieustawiona{INT32_MIN, INT32_MIN};
  if (x == INT32_MIN || y == INT32_MIN) return nieustawiona;
  // Enough of the window to grab its title bar.
  constexpr std::int64_t kWidoczne = 40;
  const std::int64_t w = szerokosc > 0 ? szerokosc : kMinimalnaSzerokoscOkna;
  const std::int64_t h = wysokosc > 0 ? wysokosc : kMinimalnaWysokoscOkna;
  const int ile = SDL_GetNumVideoDisplays();
  for (int i = 0; i < ile; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    const std::int64_t lewa = std::max<std::int64_t>(x, r.x);
    const std::int64_t prawa = std::min<std::int64_t>(std::int64_t(x) + w, std::int64_t(r.x) + r.w);
    const std::int64_t gora = std::max<std::int64_t>(y, r.y);
    const std::int64_t dol = std::min<std::int64_t>(std::int64_t(y) + h, std::int64_t(r.y) + r.h);
    if (prawa - lewa >= std::min(kWidoczne, w) && dol - gora >= std::min(kWidoczne, h)) return {x, y};
  }
  return nieustawiona;
}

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

std::u32string GlowneOkno::tytulOkna(const std::u32string& nazwaPliku, bool zmodyfikowany) {
  return std::u32string(kNazwaProduktu) + U" - " + (zmodyfikowany ? U"*" : U"") + nazwaPliku;
}

GlowneOkno::GlowneOkno(std::int32_t szerokosc, std::int32_t wysokosc, const std::vector<std::string>& argumenty)
    : argumenty_(argumenty) {
  const tk::Size rozmiar = rozmiarOknaDoUzycia(szerokosc, wysokosc);
  // The toolkit sizes windows in DPI-independent units; the configuration in pixels.
  const int dpi = std::max(1, tk::dpiInUse());
  const int w = int(std::int64_t(rozmiar.w) * 96 / dpi);
  const int h = int(std::int64_t(rozmiar.h) * 96 / dpi);
  okno_ = tk::Window::create(tytulOkna(tk::tr("UNKNOWN_FILE_NAME")), nullptr, tk::kWindowResizable, w, h);
  if (okno_->size().w != rozmiar.w || okno_->size().h != rozmiar.h)
    okno_->setRect(INT_MIN, INT_MIN, rozmiar.w, rozmiar.h);
  // Told to the window system, so that no window manager shrinks it below.
  okno_->setMinimumSize(kMinimalnaSzerokoscOkna, kMinimalnaWysokoscOkna);

  dokument_ = std::make_unique<Dokument>(this);
  budujOkno();
  oknaEdycjiWpisu_ = std::make_unique<ListaOkienEdycjiWpisu>(okno_, *dokument_);
  oknaDodawaniaKomentarza_ = std::make_unique<ListaOkienDodawaniaKomentarza>(okno_, *dokument_);
  oknaDodawaniaLinkow_ = std::make_unique<ListaOkienDodawaniaLinkow>(okno_, *dokument_);
  oknaDodawaniaPlikow_ = std::make_unique<ListaOkienDodawaniaPlikowDoFStore>(okno_, *dokument_);
  filtruj();

  polaczeniaDokumentu_.push_back(
      dokument_->zmienionoNazwePlikuProjektu.connect([this](const std::string&) { aktualizujTytul(); }));
  polaczeniaDokumentu_.push_back(dokument_->zmienionoZmodyfikowanieDokumentu.connect([this](bool) {
    aktualizujTytul();
    if (okno_) okno_->updateAllActionStates();
  }));
  polaczeniaDokumentu_.push_back(
      dokument_->zmienionoNazweProjektu.connect([this](const std::u32string&) { ustawNazweProjektu(); }));
  polaczeniaDokumentu_.push_back(dokument_->statystyki.przeliczonoPodstawoweStatystyki.connect(
      [this](StatystykiProjektu& s) { aktualizujPostep(s); }));

  start();

  for (const tk::ActionRef& a : akcjeGlownegoOkna()) addAccelerator(a);
  // Save looks disabled from the start on a board with nothing to save.
  if (okno_) okno_->updateAllActionStates();

  polaczenieUpuszczenia_ = tk::Application::instance().filesDropped.connect(
      [this](const std::vector<std::string>& sciezki, tk::Window* okno) {
        if (!okno_ || sciezki.empty()) return;
        if (okno != nullptr && okno != okno_) return;
        if (zablokowane()) return;
        otworzZPytaniem(sciezki.back());
      });
}

GlowneOkno::~GlowneOkno() {
  // A load still running is abandoned; its thread is gone before anything else.
  wczytywanie_.reset();
  polaczenieUpuszczenia_.reset();
  if (okno_) {
    // Closed from here the window must not reach back into this object.
    polaczenieZamkniecia_.reset();
    okno_->canClose = nullptr;
    okno_->setMainWidget(static_cast<tk::Widget*>(nullptr));
    okno_->close();
    okno_ = nullptr;
  }
  // The windows that show the project go before it.
  oknoKonfiguracja_.reset();
  oknoNowyWpis_.reset();
  oknoStatystyki_.reset();
  oknoAktywnosci_.reset();
  oknoTechnologie_.reset();
  oknoLicencji_.reset();
  oknoPomoc_.reset();
  oknoOstrzezen_.reset();
  oknoOProgramie_.reset();
  oknoOProjekcie_.reset();
  oknaDodawaniaPlikow_.reset();
  oknaDodawaniaLinkow_.reset();
  oknaDodawaniaKomentarza_.reset();
  oknaEdycjiWpisu_.reset();
  rozbierz();
  // The views are gone; only now the cards they showed.
  dokument_.reset();
}

void GlowneOkno::rozbierz() {
  if (rozebrane_) return;
  rozebrane_ = true;
  kolumny_.fill(nullptr);
  przyciskiKolumn_.fill(nullptr);
  przelacznikiTypow_.fill(nullptr);
  nazwaProjektu_ = nullptr;
  postepProjektu_ = nullptr;
  filtrTekstowy_ = nullptr;
  warstwaPrzenoszenia_ = nullptr;
  trescOkna_ = nullptr;
  warstwaZajetosci_ = nullptr;
  napisZajetosci_ = nullptr;
  zapomnijPrzenoszenie();
  while (childCount() > 0) removeAt(childCount() - 1);
}

// ---- building

void GlowneOkno::budujOkno() {
  okno_->canClose = [this] { return czyMoznaZamknac(); };
  polaczenieZamkniecia_ = okno_->closed.connect([this](tk::Window*) { naZamkniecie(); });
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kFill);
  okno_->setMainWidget(static_cast<tk::Widget*>(this));

  auto kolumnaGlowna = std::make_unique<tk::VerticalLayout>();
  kolumnaGlowna->setLayoutWidth(tk::kFill);
  kolumnaGlowna->setLayoutHeight(tk::kFill);
  tk::VerticalLayout* glowna = add(std::move(kolumnaGlowna));
  trescOkna_ = glowna;

  auto warstwa = std::make_unique<tk::WidgetGroup>("warstwaPrzenoszenia");
  warstwa->setLayoutWidth(tk::kFill);
  warstwa->setLayoutHeight(tk::kFill);
  warstwaPrzenoszenia_ = add(std::move(warstwa));
  warstwaPrzenoszenia_->mouse.assign(
      [this](tk::Widget*, const tk::MouseEvent& e) { return naMyszWarstwyPrzenoszenia(e); });

  auto wierszNarzedzi = std::make_unique<tk::HorizontalLayout>();
  wierszNarzedzi->setLayoutWidth(tk::kFill);
  tk::HorizontalLayout* narzedzia = glowna->add(std::move(wierszNarzedzi));
  budujPasekNarzedzi(*narzedzia);

  auto wierszFiltra = std::make_unique<tk::HorizontalLayout>();
  wierszFiltra->setLayoutWidth(tk::kFill);
  wierszFiltra->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  // The labels line up with the toolbar's first icon; the toggles keep off the window's edge.
  wierszFiltra->setPadding({tk::dipToPixels(6), 0, tk::dipToPixels(4), tk::dipToPixels(2)});
  budujWierszFiltra(*glowna->add(std::move(wierszFiltra)));

  auto pasek = std::make_unique<PasekOkienWpisow>("pasekOkienWpisow");
  pasek->setLayoutWidth(tk::kFill);
  pasek->setLayoutHeight(tk::kFill);
  budujKolumny(*glowna->add(std::move(pasek)), *narzedzia);
  budujWarstweZajetosci();
}

void GlowneOkno::budujWarstweZajetosci() {
  // Above everything else; shown while a project loads or saves.
  auto warstwa = std::make_unique<tk::VerticalLayout>("warstwaZajetosci");
  warstwa->setLayoutWidth(tk::kFill);
  warstwa->setLayoutHeight(tk::kFill);
  warstwa->setAlignment(tk::kAlignCenter);
  warstwa->setVisible(false);
  // Dims the board; transparency, not opacity.
  warstwa->setBackgroundColor(tk::Color::rgba(0, 0, 0, 170));
  auto napis = std::make_unique<tk::TextLabel>("twZajetosc");
  const int odstep = tk::dipToPixels(16);
  napis->setPadding({odstep, odstep / 2, odstep, odstep / 2});
  napis->setBackgroundColor(tk::Color::rgba(20, 20, 20, 20));
  napis->setTextColor(tk::Color::rgba(255, 255, 255, 0));
  napisZajetosci_ = warstwa->add(std::move(napis));
  warstwaZajetosci_ = add(std::move(warstwa));
}

void GlowneOkno::pokazZajetosc(const std::u32string& tekst) {
  if (!warstwaZajetosci_ || !napisZajetosci_) return;
  if (napisZajetosci_->text() != tekst) napisZajetosci_->setText(tk::TrText::plain(tekst));
  warstwaZajetosci_->setVisible(true);
  // The content takes no mouse or keys meanwhile, and shows it.
  if (trescOkna_) trescOkna_->setEnabled(false);
  if (okno_) okno_->cancelCapture();
}

void GlowneOkno::ukryjZajetosc() {
  if (trescOkna_) trescOkna_->setEnabled(true);
  if (warstwaZajetosci_) warstwaZajetosci_->setVisible(false);
}

void GlowneOkno::budujPasekNarzedzi(tk::Widget& wiersz) {
  struct OpisPrzycisku {
    const char* id;
    const char* ikona;
    const char* kluczPodpowiedzi;
    int akcja;  // 0: a click handler
    bool poczatekGrupy;
  };
  static constexpr std::array<OpisPrzycisku, 11> kPrzyciski{{
      {"ibNowyProjekt", "projekt_nowy", "MAINWIN_BTN_TOOLTIP_NEW_PROJECT", kAkcjaNowyProjekt, false},
      {"ibWczytajProjekt", "wczytaj", "MAINWIN_BTN_TOOLTIP_OPEN_PROJECT", kAkcjaOtworzProjekt, false},
      {"ibZapiszProjekt", "zapisz", "MAINWIN_BTN_TOOLTIP_SAVE_PROJECT", kAkcjaZapiszProjekt, false},
      {"ibZapiszProjektJako", "zapisz_jako", "MAINWIN_BTN_TOOLTIP_SAVE_PROJECT_AS", 0, false},
      {"ibOProjekcie", "projekt_informacje", "MAINWIN_BTN_TOOLTIP_ABOUT_PROJECT", 0, true},
      {"ibStatystyki", "statystyki", "MAINWIN_BTN_TOOLTIP_PROJECT_STATS", 0, false},
      {"ibAktywnosci", "aktywnosc", "MAINWIN_BTN_TOOLTIP_ACTIVITIES", 0, false},
      {"ibNowyWpis", "wpis_nowy", "MAINWIN_BTN_TOOLTIP_NEW_ISSUE", kAkcjaNowyWpis, true},
      {"ibKonfiguracja", "ustawienia_programu", "MAINWIN_BTN_TOOLTIP_PROGRAM_CONFIG", 0, true},
      {"ibOProgramie", "o_programie", "MAINWIN_BTN_TOOLTIP_ABOUT_PROGRAM", 0, false},
      {"ibPomoc", "pomoc", "MAINWIN_BTN_TOOLTIP_HELP", kAkcjaPomoc, false},
  }};
  const int pion = tk::dipToPixels(3);
  const int odstep = tk::dipToPixels(4);
  for (const OpisPrzycisku& opis : kPrzyciski) {
    auto przycisk = std::make_unique<tk::ImageButton>(opis.id, opis.ikona);
    przycisk->setMargins({tk::dipToPixels(opis.poczatekGrupy ? 8 : 2), pion, 0, pion});
    przycisk->setPadding({odstep, odstep, odstep, odstep});
    przycisk->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    if (opis.akcja != 0) {
      for (const tk::ActionRef& a : akcjeGlownegoOkna()) {
        if (a->id() == opis.akcja) przycisk->setAction(a);
      }
    }
    tk::ImageButton* p = wiersz.add(std::move(przycisk));
    const std::string id = opis.id;
    if (id == "ibZapiszProjektJako") {
      p->clicked.assign([this](tk::Widget*) {
        zapiszJako();
        return true;
      });
    } else if (id == "ibOProjekcie") {
      p->clicked.assign([this](tk::Widget*) {
        pokazOProjekcie();
        return true;
      });
    } else if (id == "ibStatystyki") {
      p->clicked.assign([this](tk::Widget*) {
        pokazStatystyki();
        return true;
      });
    } else if (id == "ibAktywnosci") {
      p->clicked.assign([this](tk::Widget*) {
        pokazWszystkieAktywnosci();
        return true;
      });
    } else if (id == "ibOProgramie") {
      p->clicked.assign([this](tk::Widget*) {
        pokazOProgramie();
        return true;
      });
    } else if (id == "ibKonfiguracja") {
      p->clicked.assign([this](tk::Widget*) {
        pokazKonfiguracje();
        return true;
      });
    } else if (opis.akcja == 0) {
      // The statistics and activity windows come later;
      // their buttons take the click meanwhile.
      p->clicked.assign([](tk::Widget*) { return true; });
    }
  }
}

void GlowneOkno::budujWierszFiltra(tk::Widget& wiersz) {
  auto para = std::make_unique<tk::VerticalLayout>();
  nazwaProjektu_ = para->add(
      std::make_unique<tk::TextLabel>("twNazwaProjektu", tk::TrText::key("MAINWIN_TEXTWGET_TITLE_PROJECT_NAME")));
  postepProjektu_ = para->add(
      std::make_unique<tk::TextLabel>("twPostepProjektu", tk::TrText::key("MAINWIN_TEXTWGET_TITLE_PROJECT_PROGRESS")));
  wiersz.add(std::move(para));

  auto odstep = std::make_unique<tk::HSpacer>();
  odstep->setLayoutWeight(2);
  odstep->setMinWidth(10);
  wiersz.add(std::move(odstep));

  auto przyciskFiltra = std::make_unique<tk::ImageButton>("ibFiltruj", "filtruj");
  przyciskFiltra->setTooltip(tk::TrText::key("MAINWIN_BTN_TOOLTIP_FILTER"));
  wiersz.add(std::move(przyciskFiltra))->clicked.assign([this](tk::Widget*) {
    filtruj();
    return true;
  });

  auto edytor = std::make_unique<tk::EditLine>("elFiltrTekstowy");
  edytor->setLayoutWeight(1);
  edytor->setLayoutWidth(tk::kFill);
  edytor->setTooltip(tk::TrText::key("MAINWIN_EDIT_TOOLTIP_FILTER_TEXT_FILTER"));
  filtrTekstowy_ = wiersz.add(std::move(edytor));
  filtrTekstowy_->contentChanged.assign([this](tk::Widget*) { filtrujPoZmianie(); });

  for (int indeks : kKolejnoscPrzelacznikow) {
    const OpisPrzelacznika& opis = kPrzelaczniki[std::size_t(indeks)];
    auto przelacznik = std::make_unique<tk::ImageCheckButton>(opis.id, opis.ikona);
    przelacznik->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    przelacznik->setLayoutHeight(tk::kFill);
    przelacznik->setChecked(true);
    tk::ImageCheckButton* p = wiersz.add(std::move(przelacznik));
    p->clicked.assign([this](tk::Widget*) {
      filtrujPoZmianie();
      return true;
    });
    przelacznikiTypow_[std::size_t(indeks)] = p;
  }
}

void GlowneOkno::budujKolumny(tk::Widget& pasek, tk::Widget& wierszNarzedzi) {
  std::array<GlobalnaListaWpisow*, 6> listy{&dokument_->listaArchiwum, &dokument_->listaZrobionych,
                                            &dokument_->listaWToku,    &dokument_->listaZaakceptowanych,
                                            &dokument_->listaNowych,   &dokument_->listaUsunietych};
  for (std::size_t i = 0; i < kKolumny.size(); ++i) {
    const OpisKolumny& opis = kKolumny[i];
    OknoWpisow* kolumna = pasek.add(std::make_unique<OknoWpisow>(opis.id, opis.kluczTytulu, *listy[i]));
    const std::uint64_t status = opis.status;
    kolumna->dodajWpis.assign([this, status](tk::Widget*) {
      pokazNowyWpis(status);
      return true;
    });
    kolumny_[i] = kolumna;
  }

  wierszNarzedzi.add(std::make_unique<tk::HSpacer>());
  for (std::size_t i = 0; i < kKolumny.size(); ++i) {
    const OpisKolumny& opis = kKolumny[i];
    auto przycisk = std::make_unique<CheckButton>(opis.idPrzycisku, opis.kluczPrzycisku);
    przycisk->setChecked(opis.pokazana);
    przycisk->setLayoutHeight(tk::kFill);
    przycisk->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    CheckButton* p = wierszNarzedzi.add(std::move(przycisk));
    kolumny_[i]->setVisible(opis.pokazana);
    p->checkChanged.assign([this, i](tk::Widget*, bool zaznaczony) { aktualizujWidocznoscList(int(i), zaznaczony); });
    przyciskiKolumn_[i] = p;
  }
}

// ---- what the model calls

InterfejsKolumnyWpisow* GlowneOkno::kolumnaWpisow(std::uint64_t kodListy) {
  const int i = indeksKolumny(kodListy);
  if (i < 0 || rozebrane_) return nullptr;
  // The project is about to refill or clear a column: a dragged view goes
  // back first, so that no card gets a second view and none is left behind.
  przerwijPrzenoszenie();
  return dynamic_cast<OknoWpisow*>(kolumny_[std::size_t(i)]);
}

tk::Widget* GlowneOkno::widgetKolumny(int indeks) const {
  if (indeks < 0 || indeks >= int(kolumny_.size())) return nullptr;
  return kolumny_[std::size_t(indeks)];
}

void GlowneOkno::zamknijOknaKart() {
  if (oknaEdycjiWpisu_) oknaEdycjiWpisu_->zamknijWszystkie();
  if (oknaDodawaniaKomentarza_) oknaDodawaniaKomentarza_->zamknijWszystkie();
  if (oknaDodawaniaLinkow_) oknaDodawaniaLinkow_->zamknijWszystkie();
  if (oknaDodawaniaPlikow_) oknaDodawaniaPlikow_->zamknijWszystkie();
  if (oknoOProjekcie_) oknoOProjekcie_->zamknij();
}

// ---- actions

bool GlowneOkno::onAction(const tk::Action& a) {
  // Each of them may open a window or replace the board.
  przerwijPrzenoszenie();
  // The project in the making takes no commands; help stays.
  if (wczytuje() && (a.id() == kAkcjaNowyProjekt || a.id() == kAkcjaNowyWpis || a.id() == kAkcjaOtworzProjekt ||
                     a.id() == kAkcjaZapiszProjekt))
    return true;
  // A modal window shows records a reset or a new card would change under it.
  if (zablokowane() && (a.id() == kAkcjaNowyProjekt || a.id() == kAkcjaNowyWpis || a.id() == kAkcjaOtworzProjekt))
    return true;
  switch (a.id()) {
    case kAkcjaNowyProjekt:
      nowyProjekt();
      return true;
    case kAkcjaNowyWpis:
      pokazNowyWpis(1);
      return true;
    case kAkcjaOtworzProjekt:
      otworzDialogOtwarcia();
      return true;
    case kAkcjaZapiszProjekt:
      zapisz();
      return true;
    case kAkcjaPomoc:
      pokazPomoc();
      return true;
    default:
      return tk::FrameLayout::onAction(a);
  }
}

bool GlowneOkno::onActionState(tk::Action& a) {
  if (a.id() != kAkcjaZapiszProjekt) return tk::FrameLayout::onActionState(a);
  a.setEnabled(dokument_ && dokument_->zmodyfikowany() && !wczytuje());
  a.setVisible(true);
  return true;
}

// ---- labels and caption

void GlowneOkno::ustawNazweProjektu() {
  if (!nazwaProjektu_) return;
  std::u32string tekst = tk::tr("MAINWIN_TEXTWGET_TITLE_PROJECT_NAME") + U" " + dokument_->nazwa();
  if (tekst.size() > kNajdluzszaNazwaProjektu) tekst = tekst.substr(0, kNajdluzszaNazwaProjektu) + U"...";
  nazwaProjektu_->setText(tk::TrText::plain(tekst));
}

void GlowneOkno::aktualizujTytul() {
  if (!okno_) return;
  const std::string& sciezka = dokument_->sciezkaPliku();
  okno_->setCaption(
      tytulOkna(sciezka.empty() ? tk::tr("UNKNOWN_FILE_NAME") : tk::fromUtf8(sciezka), dokument_->zmodyfikowany()));
}

void GlowneOkno::aktualizujPostep(StatystykiProjektu& statystyki) {
  if (!postepProjektu_) return;
  char procent[64];
  std::snprintf(procent, sizeof procent, "%.2f", statystyki.postepProcent());
  const std::u32string tekst = tk::tr("MAINWIN_TEXTWGET_TITLE_PROJECT_PROGRESS") + U" " + tk::fromUtf8(procent) +
                               U"% (" + tk::fromUtf8(std::to_string(statystyki.liczbaKartZrobionych())) + U"/" +
                               tk::fromUtf8(std::to_string(statystyki.liczbaKart())) + U")";
  if (postepProjektu_->text() != tekst) postepProjektu_->setText(tk::TrText::plain(tekst));
}

// ---- windows and message boxes

void GlowneOkno::pokaz() {
  if (!okno_) return;
  okno_->show();
  // A box the start-up opened (an error of the project on the command line)
  // stays above the window it belongs to.
  for (const auto& w : tk::Application::instance().windows()) {
    if (w->parent() == okno_ && w->isOpen()) w->show();
  }
  if (ostrzezeniaPoPokazaniu_ && oknoOstrzezen_) oknoOstrzezen_->pokaz();
  ostrzezeniaPoPokazaniu_ = false;
}

void GlowneOkno::pokazKomunikat(const tk::TrText& tytul, const tk::TrText& tresc) {
  if (!okno_) return;
  tk::messageBox(*okno_, tytul, tresc, {tk::kActionOk}, 0);
}

void GlowneOkno::pokazBlad(const tk::TrText& tresc) { pokazKomunikat(tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tresc); }

void GlowneOkno::pokazBladTlumaczony(const std::u32string& tresc) {
  pokazKomunikat(tk::TrText::plain(tk::tr("MESSAGEBOX_TITLE_BUG")), tk::TrText::plain(tresc));
}

void GlowneOkno::pokazKomunikatZAkcjami(const tk::TrText& tytul, const tk::TrText& tresc,
                                        const std::vector<int>& przyciski, int domyslny,
                                        tk::MessageBoxHandler obsluga) {
  if (!okno_) return;
  tk::messageBox(*okno_, tytul, tresc, przyciski, domyslny, std::move(obsluga), this);
}

void GlowneOkno::zmienRozmiarOkna(std::int32_t szerokosc, std::int32_t wysokosc) {
  if (okno_) okno_->setRect(INT32_MIN, INT32_MIN, szerokosc, wysokosc);
}

// ---- project commands

std::vector<std::string> GlowneOkno::zapiszZZajetoscia(const std::string& sciezka, bool jako) {
  // The busy state is drawn before the save holds the loop; errors pass on.
  pokazZajetosc(tk::tr(kKluczZapisywania));
  if (okno_ && okno_->isOpen()) okno_->update();
  // Between the pieces of the file the windows are redrawn and the window
  // system answered; input, timers and closes wait in the queue until the
  // save is over and then act on its result.
  std::uint64_t ostatnio = 0;
  dokument_->podczasZapisu = [&ostatnio] {
    const std::uint64_t teraz = SDL_GetTicks64();
    if (ostatnio == 0 || teraz - ostatnio >= kOdstepOdswiezaniaZapisuMs) {
      ostatnio = teraz == 0 ? 1 : teraz;
      if (tk::Application* app = tk::Application::current()) app->repaintWhileBusy();
    }
    if (podczasZapisuTestu()) podczasZapisuTestu()();
  };
  std::vector<std::string> pominiete;
  try {
    if (jako) {
      pominiete = dokument_->zapiszJako(sciezka);
    } else {
      dokument_->zapiszDoPliku(sciezka);
    }
  } catch (...) {
    dokument_->podczasZapisu = nullptr;
    ukryjZajetosc();
    throw;
  }
  dokument_->podczasZapisu = nullptr;
  ukryjZajetosc();
  return pominiete;
}

void GlowneOkno::zapisz() {
  if (wczytuje()) return;
  if (dokument_->sciezkaPliku().empty()) {
    zapiszJako();
    return;
  }
  try {
    zapiszZZajetoscia(dokument_->sciezkaPliku());
  } catch (const std::exception& e) {
    pokazBladTlumaczony(tekstBledu(e));
  }
}

void GlowneOkno::otworzDialogOtwarcia() {
  if (!okno_) return;
  tk::FileDialog dialog(
      tk::FileDialogKind::Open, okno_, tk::TrText::key("OPENPROJECTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogMustExist | tk::kFileDialogAllowCreateFolder);
  dialog.setIcon("wczytaj");
  dialog.addFilter(tk::TrText::key("FILEFILTER_VELM_TITLE"), "*.velm");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  dialog.onResult([zywy = handle(), this](int akcja, const std::string& sciezka) {
    if (zywy) naWynikDialoguOtwarcia(akcja, sciezka);
  });
  dialog.show();
}

void GlowneOkno::naWynikDialoguOtwarcia(int akcja, const std::string& sciezka) {
  if (akcja == tk::kActionOpen) otworzZPytaniem(sciezka);
}

void GlowneOkno::otworzZPytaniem(const std::string& sciezka) {
  if (sciezka.empty() || wczytuje()) return;
  if (dokument_->zmodyfikowany()) {
    zapytajOZapis({false, false, sciezka});
  } else {
    wczytajProjekt(sciezka);
  }
}

void GlowneOkno::nowyProjekt() {
  if (wczytuje()) return;
  przerwijPrzenoszenie();
  if (dokument_->zmodyfikowany()) {
    zapytajOZapis({false, true, {}});
  } else {
    dokument_->nowyProjekt();
  }
}

void GlowneOkno::ustawWczytywanieWTle(bool wTle) { wczytywanieWTle = wTle; }

void GlowneOkno::ustawPodczasZapisu(std::function<void()> podczas) { podczasZapisuTestu() = std::move(podczas); }

void GlowneOkno::wczytajProjekt(const std::string& sciezka) {
  if (sciezka.empty() || wczytuje()) return;
  przerwijPrzenoszenie();
  if (wczytywanieWTle) {
    // The board empties now; the project is read into a document of its own
    // and taken over whole when complete.
    dokument_->nowyProjekt();
    pokazZajetosc(tk::fill(tk::tr(kKluczOtwierania), {U"0%"}));
    wczytywanie_ = std::make_unique<WczytywanieProjektu>(
        sciezka, [this](int procent) { naPostepWczytywania(procent); },
        [this](WczytywanieProjektu::Wynik& w) { naKoniecWczytywania(std::move(w.dokument), w.ostrzezenia, w.blad); });
    return;
  }
  std::vector<std::u32string> ostrzezenia;
  try {
    dokument_->wczytajZPliku(sciezka, ostrzezenia);
    if (okno_) okno_->requestRedraw();
  } catch (const std::exception& e) {
    pokazBladTlumaczony(tekstBledu(e));
    return;
  }
  pokazOstrzezeniaWczytywania(ostrzezenia);
}

void GlowneOkno::naPostepWczytywania(int procent) {
  if (!wczytuje()) return;
  pokazZajetosc(tk::fill(tk::tr(kKluczOtwierania), {tk::fromUtf8(std::to_string(procent)) + U"%"}));
}

void GlowneOkno::naKoniecWczytywania(std::unique_ptr<Dokument> wczytany, const std::vector<std::u32string>& ostrzezenia,
                                     const std::u32string& blad) {
  // The thread has nothing left to do; it ends here.
  const std::unique_ptr<WczytywanieProjektu> skonczone = std::move(wczytywanie_);
  ukryjZajetosc();
  if (okno_) okno_->updateAllActionStates();
  if (!wczytany) {
    pokazBladTlumaczony(blad);
    return;
  }
  dokument_->przejmijWczytany(*wczytany);
  wczytany.reset();
  if (okno_) okno_->requestRedraw();
  pokazOstrzezeniaWczytywania(ostrzezenia);
}

void GlowneOkno::pokazOstrzezeniaWczytywania(const std::vector<std::u32string>& ostrzezenia) {
  if (!ostrzezenia.empty() && okno_) {
    if (!oknoOstrzezen_) oknoOstrzezen_ = std::make_unique<OknoOstrzezen>(650, 400, okno_);
    oknoOstrzezen_->pokazOstrzezenia(ostrzezenia);
    // At start-up the main window is not shown yet; the warnings go above it.
    if (okno_->isOpen()) {
      oknoOstrzezen_->pokaz();
    } else {
      ostrzezeniaPoPokazaniu_ = true;
    }
  }
}

void GlowneOkno::zapiszJako(bool zamknijPo, bool nowyProjektPo, const std::string& otworzPo) {
  if (!okno_ || wczytuje()) return;
  tk::FileDialog dialog(
      tk::FileDialogKind::Save, okno_, tk::TrText::key("SAVEPROJECTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogAskOverwrite | tk::kFileDialogAllowCreateFolder);
  dialog.setIcon("zapisz_jako");
  dialog.addFilter(tk::TrText::key("FILEFILTER_VELM_TITLE"), "*.velm");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setDefaultExtension(".velm");
  dialog.setInitialName(tk::tr("UNKNOWN_FILE_NAME"));
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  dialog.onResult([zywy = handle(), this](int akcja, const std::string& sciezka) {
    if (zywy) naWynikDialoguZapisuJako(akcja, sciezka);
  });
  zadanieZapisuJako_ = Kontynuacja{zamknijPo, nowyProjektPo, otworzPo};
  dialog.show();
}

void GlowneOkno::naWynikDialoguZapisuJako(int akcja, const std::string& sciezka) {
  const std::optional<Kontynuacja> po = std::move(zadanieZapisuJako_);
  zadanieZapisuJako_.reset();
  if (akcja != tk::kActionSave || sciezka.empty()) return;
  try {
    std::error_code ec;
    const fs::path bezwzgledna = fs::absolute(fs::path(sciezka), ec);
    const std::string folder = (ec ? fs::path(sciezka) : bezwzgledna).parent_path().string();
    const std::string noweFstore = Dokument::sciezkaFstoreDlaPliku(folder, sciezka);
    // Without the trailing separator, so that a plain file of that name counts too.
    fs::path sprawdzany(noweFstore);
    if (!sprawdzany.has_filename()) sprawdzany = sprawdzany.parent_path();
    if (fs::exists(fs::symlink_status(sprawdzany, ec))) {
      throw std::runtime_error(tk::toUtf8(tk::fill(tk::tr(kKluczMagazynIstnieje), {tk::fromUtf8(noweFstore)})));
    }
    // The store is copied and the file written as one step (or not at all).
    const std::vector<std::string> pominiete = zapiszZZajetoscia(sciezka, true);
    if (!pominiete.empty()) {
      std::u32string lista;
      for (const std::string& p : pominiete) lista += (lista.empty() ? U"" : U", ") + tk::fromUtf8(p);
      pokazKomunikat(tk::TrText::key("WARNINGS_WIN_WARNINIG_TITLE"),
                     tk::TrText::plain(tk::fill(tk::tr("DOCUMENT_SAVEPROJECTAS_SKIPPED_ENTRIES_%s"), {lista})));
    }
  } catch (const std::exception& e) {
    pokazBladTlumaczony(tekstBledu(e));
    return;
  }
  if (po) wykonaj(*po);
}

void GlowneOkno::zapytajOZapis(Kontynuacja po) {
  if (!okno_) return;
  tk::messageBox(
      *okno_, tk::TrText::key("MESSAGEBOX_TITLE_SAVE_DOCUMENT_QUESTION"),
      tk::TrText::key("MAINWIN_MESSAGEBOX_UNSAVED_CHANGES_QUESTION"),
      {tk::kActionCancel, tk::kActionNo, tk::kActionYes}, 0,
      [this, po = std::move(po)](int akcja) {
        if (po.zamknij) return naOdpowiedzPrzedZamknieciem(akcja);
        if (po.nowyProjekt) return naOdpowiedzPrzedNowymProjektem(akcja);
        return naOdpowiedzPrzedOtwarciem(akcja, po.otworz);
      },
      this);
}

bool GlowneOkno::naOdpowiedzPrzedZamknieciem(int akcja) { return naOdpowiedz(akcja, {true, false, {}}); }

bool GlowneOkno::naOdpowiedzPrzedNowymProjektem(int akcja) { return naOdpowiedz(akcja, {false, true, {}}); }

bool GlowneOkno::naOdpowiedzPrzedOtwarciem(int akcja, const std::string& sciezka) {
  return naOdpowiedz(akcja, {false, false, sciezka});
}

bool GlowneOkno::naOdpowiedz(int akcja, const Kontynuacja& po) {
  if (akcja == tk::kActionYes) {
    if (dokument_->sciezkaPliku().empty()) {
      zapiszJako(po.zamknij, po.nowyProjekt, po.otworz);
      return true;
    }
    try {
      zapiszZZajetoscia(dokument_->sciezkaPliku());
    } catch (const std::exception& e) {
      pokazBladTlumaczony(tekstBledu(e));
      return true;
    }
    if (!dokument_->zmodyfikowany()) wykonaj(po);
  } else if (akcja == tk::kActionNo) {
    wykonaj(po);
  }
  return true;
}

void GlowneOkno::wykonaj(const Kontynuacja& po) {
  // A close from the program asks nothing again.
  if (po.zamknij && okno_) okno_->close();
  if (po.nowyProjekt) dokument_->nowyProjekt();
  if (!po.otworz.empty()) wczytajProjekt(po.otworz);
}

void GlowneOkno::start() {
  Konfiguracja* konf = konfiguracja();
  // An empty list (possible on Linux) counts as no argument.
  if (argumenty_.size() <= 1) {
    if (konf && (konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::OSTATNI_PROJEKT ||
                 konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::WYBRANY_PROJEKT)) {
      wczytajProjekt(konf->plikDoOtwarcia);
    }
  } else {
    wczytajProjekt(sciezkaBezwzgledna(argumenty_[1]));
  }
  if (!konf || !okno_) return;
  std::int32_t w = konf->oknoSzerokosc;
  std::int32_t h = konf->oknoWysokosc;
  if (w != INT32_MIN && h != INT32_MIN) {
    const tk::Size rozmiar = rozmiarOknaDoUzycia(w, h);
    w = rozmiar.w;
    h = rozmiar.h;
  }
  const tk::Point pozycja = pozycjaOknaDoUzycia(konf->oknoX, konf->oknoY, w, h);
  okno_->setRect(pozycja.x, pozycja.y, w, h);
  if (konf->stanOkna == tk::kWindowMaximised) okno_->maximise();
}

void GlowneOkno::zapiszStanOkna() {
  Konfiguracja* konf = konfiguracja();
  if (!konf || !okno_) return;
  // Closed while loading, the project being read stays the last one.
  if (konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::OSTATNI_PROJEKT)
    konf->plikDoOtwarcia = wczytywanie_ ? wczytywanie_->sciezka() : dokument_->sciezkaPliku();
  const bool zmaksymalizowane = okno_->state() == tk::kWindowMaximised;
  konf->stanOkna = zmaksymalizowane ? Konfiguracja::STAN_OKNA_ZMAKSYMALIZOWANY : Konfiguracja::STAN_OKNA_NORMALNY;
  const tk::Rect r = okno_->rect();
  konf->oknoX = r.x;
  konf->oknoY = r.y;
  konf->oknoSzerokosc = r.w;
  konf->oknoWysokosc = r.h;
}

bool GlowneOkno::czyMoznaZamknac() {
  zapiszStanOkna();
  if (dokument_->zmodyfikowany()) {
    zapytajOZapis({true, false, {}});
    return false;
  }
  return true;
}

void GlowneOkno::naZamkniecie() {
  if (oknoNowyWpis_) oknoNowyWpis_->zamknij();
  if (oknoOProjekcie_) oknoOProjekcie_->zamknij();
  if (oknoOProgramie_) oknoOProgramie_->zamknij();
  if (oknoOstrzezen_) oknoOstrzezen_->zamknij();
  if (oknoPomoc_) oknoPomoc_->zamknij();
  if (oknoLicencji_) oknoLicencji_->zamknij();
  if (oknoTechnologie_) oknoTechnologie_->zamknij();
  if (oknoKonfiguracja_) oknoKonfiguracja_->zamknij();
  zamknijOknaKart();
  okno_ = nullptr;
}

// ---- windows of the cards and the program (they come with later changes)

void GlowneOkno::pokazAktywnosciWpisu(Wpis* wpis) {
  if (!okno_ || !wpis) return;
  if (!oknoAktywnosci_) oknoAktywnosci_ = std::make_unique<OknoAktywnosci>(700, 500, okno_, *dokument_);
  oknoAktywnosci_->pokaz();
  oknoAktywnosci_->pokazAktywnosciWpisu(wpis);
}

void GlowneOkno::pokazWszystkieAktywnosci() {
  if (!okno_) return;
  if (!oknoAktywnosci_) oknoAktywnosci_ = std::make_unique<OknoAktywnosci>(700, 500, okno_, *dokument_);
  oknoAktywnosci_->pokaz();
  oknoAktywnosci_->pokazWszystkieAktywnosci();
}

void GlowneOkno::pokazStatystyki() {
  if (!okno_) return;
  if (!oknoStatystyki_) oknoStatystyki_ = std::make_unique<OknoStatystyki>(700, 500, okno_, *dokument_);
  oknoStatystyki_->pokaz();
}

bool GlowneOkno::zablokowane() const {
  const tk::Application* app = tk::Application::current();
  return okno_ && app && app->isBlocked(okno_);
}

void GlowneOkno::pokazInformacjeLicencyjne(tk::Window* rodzic) {
  if (!okno_) return;
  if (!rodzic) rodzic = okno_;
  if (!oknoLicencji_) oknoLicencji_ = std::make_unique<OknoLicencji>(600, 500, rodzic, this);
  oknoLicencji_->pokaz(rodzic);
}

void GlowneOkno::pokazTechnologie(tk::Window* rodzic) {
  if (!okno_) return;
  if (!rodzic) rodzic = okno_;
  if (!oknoTechnologie_) oknoTechnologie_ = std::make_unique<OknoTechnologie>(800, 600, rodzic, this);
  oknoTechnologie_->pokaz(rodzic);
}

void GlowneOkno::pokazOProjekcie() {
  if (!okno_) return;
  if (!oknoOProjekcie_) oknoOProjekcie_ = std::make_unique<OknoOProjekcie>(700, 500, okno_, *dokument_);
  oknoOProjekcie_->pokaz();
}

void GlowneOkno::pokazOProgramie() {
  if (!okno_) return;
  if (!oknoOProgramie_) oknoOProgramie_ = std::make_unique<OknoOProgramie>(500, 300, okno_, this);
  oknoOProgramie_->pokaz();
}

void GlowneOkno::pokazNowyWpis(std::uint64_t status) {
  if (!okno_) return;
  przerwijPrzenoszenie();
  if (!oknoNowyWpis_) oknoNowyWpis_ = std::make_unique<OknoNowyWpis>(650, 400, okno_, *dokument_);
  oknoNowyWpis_->pokaz(status);
}

void GlowneOkno::pokazKonfiguracje() {
  if (!okno_) return;
  if (!oknoKonfiguracja_) oknoKonfiguracja_ = std::make_unique<OknoKonfiguracja>(700, 500, okno_, this);
  oknoKonfiguracja_->pokaz();
}

void GlowneOkno::pokazPomoc() {
  if (!okno_) return;
  if (!oknoPomoc_) oknoPomoc_ = std::make_unique<OknoPomoc>(1320, 600, okno_, this);
  oknoPomoc_->pokaz(okno_);
}

// ---- board

void GlowneOkno::filtruj() {
  std::uint64_t maska = 0;
  for (std::size_t i = 0; i < przelacznikiTypow_.size(); ++i) {
    if (przelacznikiTypow_[i] && przelacznikiTypow_[i]->isChecked()) maska |= std::uint64_t(1) << i;
  }
  const std::u32string tekst = filtrTekstowy_ ? filtrTekstowy_->text() : std::u32string();
  dokument_->ustawFiltr(tekst, maska);
  dokument_->filtrujWszystkieOkna();
}

void GlowneOkno::filtrujPoZmianie() {
  const Konfiguracja* konf = konfiguracja();
  if (konf && konf->filtrujTylkoPoKliknieciu) return;
  filtruj();
}

void GlowneOkno::przetlumaczOkna() {
  for (tk::Widget* k : kolumny_) {
    if (auto* kolumna = dynamic_cast<OknoWpisow*>(k)) kolumna->odswiezNaglowek();
  }
  if (oknoOProgramie_) oknoOProgramie_->przetlumacz();
  if (oknoOProjekcie_) oknoOProjekcie_->przetlumacz();
  if (oknoPomoc_) oknoPomoc_->przetlumacz();
}

void GlowneOkno::zmienionoJezyk() {
  for (tk::Widget* k : kolumny_) {
    if (auto* kolumna = dynamic_cast<OknoWpisow*>(k)) kolumna->przetlumacz();
  }
  oknaEdycjiWpisu_->przetlumaczWszystkie();
  oknaDodawaniaKomentarza_->przetlumaczWszystkie();
  // Open add-link and add-file windows would otherwise keep the old language.
  oknaDodawaniaLinkow_->przetlumaczWszystkie();
  oknaDodawaniaPlikow_->przetlumaczWszystkie();
  if (oknoOProgramie_) oknoOProgramie_->przetlumacz();
  if (oknoKonfiguracja_) oknoKonfiguracja_->przetlumacz();
  if (oknoOProjekcie_) oknoOProjekcie_->przetlumacz();
  if (oknoStatystyki_) oknoStatystyki_->przetlumacz();
  if (oknoPomoc_) oknoPomoc_->zmienionoJezyk();
  aktualizujPostep(dokument_->statystyki);
  ustawNazweProjektu();
}

void GlowneOkno::odswiezStylWpisow() {
  for (tk::Widget* k : kolumny_) {
    if (auto* kolumna = dynamic_cast<OknoWpisow*>(k)) kolumna->odswiezStylWpisow();
  }
}

void GlowneOkno::aktualizujWidocznoscList(int kolumna, bool pokazana) {
  if (kolumna < 0 || kolumna >= int(kolumny_.size())) return;
  if (tk::Widget* k = kolumny_[std::size_t(kolumna)]) k->setVisible(pokazana);
  if (okno_) okno_->relayout();
  tk::Widget* przycisk = przyciskiKolumn_[std::size_t(kolumna)];
  if (przycisk && przycisk->isChecked() != pokazana) przycisk->setChecked(pokazana);
}

}  // namespace velmora
