/*
 * Implements the activity log window: a filter row of text and toggle buttons, a paged list of
 * activity rows, and a page navigator. pokazWszystkieAktywnosci or pokazAktywnosciWpisu picks the
 * source. filtruj then turns the text into words and the toggles into two masks, and takes the
 * matching records from a small cache of earlier results or from a scan. It fills przefiltrowane_
 * and shows page 1. wypelnijStrone shows one page and reuses rows that already show a record of
 * it. The cache is dropped when the source, its record count or the language changes.
 */
#include "ui/okno_aktywnosci.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/events.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"
#include "ui/widok_aktywnosci.h"
#include "ui/widok_listy_aktywnosci.h"

namespace velmora {

namespace {

// When a toggle is checked, it adds typWpisu to the card-type mask and aktywnosci to the activity
// mask. Each entry sets only one of the two, and the other stays 0.
struct OpisPrzelacznika {
  const char* id;
  const char* ikona;
  const char* kluczPodpowiedzi;
  std::uint64_t typWpisu;    // card type flag, or 0
  std::uint64_t aktywnosci;  // activity kinds, or 0
};

// The table's order is the order of przelaczniki_ and of the buttons in the filter row.
constexpr std::array<OpisPrzelacznika, OknoAktywnosci::kLiczbaPrzelacznikow> kPrzelaczniki{{
    {"_icbFiltrPokazZmianyWProjekcie", "projekt_edycja_danych",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_PROJECT_CHANGES_TOOLTIP", 0, 0x180},
    {"_icbFiltrPokazFunkcjonalnosci", "funkcjonalnosc", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_FEATURES_CHANGES_TOOLTIP", 2,
     0},
    {"_icbFiltrPokazBledy", "blad", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_BUGS_CHANGES_TOOLTIP", 1, 0},
    {"_icbFiltrPokazInfrastruktura", "infrastruktura", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_INFRASTRUCTURE_CHANGES_TOOLTIP",
     4, 0},
    {"_icbFiltrPokazWydania", "wydanie", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_RELEASES_CHANGES_TOOLTIP", 8, 0},
    {"_icbFiltrPokazInne", "inne", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_OTHERS_CHANGES_TOOLTIP", 16, 0},
    {"_icbFiltrPokazKamienieMilowe", "milestone", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_MILESTONES_CHANGES_TOOLTIP", 32, 0},
    {"_icbFiltrPokazDodanieWpisow", "wpis_nowy", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_CREATION_TOOLTIP", 0, 1},
    {"_icbFiltrPokazZmianyTypow", "wpis_edytuj", "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_TYPE_CHANGES_TOOLTIP", 0, 2},
    {"_icbFiltrPokazZmianyTytulow", "wpis_zmiana_tytulu",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_TITLE_CHANGES_TOOLTIP", 0, 4},
    {"_icbFiltrPokazZmianyOpisow", "wpis_zmiana_opisu",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_DESCRIPTION_CHANGES_TOOLTIP", 0, 8},
    {"_icbFiltrPokazZmianyStatusow", "wpis_zmiana_statusu",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_STATE_CHANGES_TOOLTIP", 0, 32},
    {"_icbFiltrPokazZmianyOszacowan", "oszacowanie_zmiana",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_ESTIMATION_CHANGES_TOOLTIP", 0, 0x10010},
    {"_icbFiltrPokazZmianyDodaniaKomentarzy", "komentarz",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_COMMENT_CHANGES_TOOLTIP", 0, 64},
    {"_icbFiltrPokazZmianyDodaniaUsunieciaElementowListyKontr", "checklista",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_CHECKLIST_CHANGES_TOOLTIP", 0, 0x1e00},
    {"_icbFiltrPokazZmianyWLinkachIPlikach", "link_lub_plik",
     "ACTIVITY_LOG_WIN_BTN_SHOW_HIDE_STORIES_LINKS_AND_FILES_CHANGES_TOOLTIP", 0, 0xe000},
}};

// These are the characters that separate filter words: the ASCII space, the controls from tab to
// carriage return, and the listed Unicode spaces and line and paragraph separators.
bool bialyZnak(char32_t c) {
  return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decimal digits of n, e.g. 12 becomes U"12".
std::u32string liczbaJakoTekst(std::uint64_t n) { return tk::fromUtf8(std::to_string(n)); }

}  // namespace

OknoBazowe::Opis OknoAktywnosci::opis() {
  return {"ACTIVITY_LOG_WIN_TITLE", "aktywnosc", tk::kWindowResizable | tk::kWindowModal, 700, 500,
          tk::Insets(4, 4, 4, 4)};
}

OknoAktywnosci::OknoAktywnosci(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), dokument_(dokument) {
  // Any language change empties the result cache, so the next filtering scans the source again.
  polaczenieJezyka_ = tk::Translator::instance().languageChanged.connect([this] { zapomnijWyniki(); });
  zbuduj();
}

OknoAktywnosci::~OknoAktywnosci() = default;

// Splits on runs of whitespace and never yields empty words. For example, "  ab  c " gives "ab"
// and "c", and an empty or all-blank text gives no words.
std::vector<std::u32string> OknoAktywnosci::slowaFiltra(const std::u32string& tekst) {
  std::vector<std::u32string> slowa;
  std::size_t i = 0;
  while (i < tekst.size()) {
    while (i < tekst.size() && bialyZnak(tekst[i])) ++i;
    const std::size_t poczatek = i;
    while (i < tekst.size() && !bialyZnak(tekst[i])) ++i;
    if (i > poczatek) slowa.push_back(tekst.substr(poczatek, i - poczatek));
  }
  return slowa;
}

void OknoAktywnosci::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  korzen.setLayoutWidth(tk::kFill);
  korzen.setLayoutHeight(tk::kFill);

  auto wiersz = std::make_unique<tk::HorizontalLayout>();
  wiersz->setLayoutWidth(tk::kFill);
  wiersz->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  tk::HorizontalLayout* filtr = korzen.add(std::move(wiersz));

  auto odstep = std::make_unique<tk::HSpacer>();
  odstep->setLayoutWeight(3);
  filtr->add(std::move(odstep));

  auto przycisk = std::make_unique<tk::ImageButton>("_ibFiltruj", "filtruj");
  przycisk->setFocusable(false);
  przycisk->setTooltip(tk::TrText::key("ACTIVITY_LOG_WIN_BTN_FILTER_TOOLTIP"));
  // The filter button filters whatever the configuration says about filtering on change.
  filtr->add(std::move(przycisk))->clicked.assign([this](tk::Widget*) {
    filtruj();
    return true;
  });

  auto edytor = std::make_unique<tk::EditLine>("_elFiltrTekstowy");
  edytor->setAlignment(tk::kAlignCenter);
  edytor->setLayoutWeight(2);
  edytor->setLayoutWidth(tk::kFill);
  edytor->setTooltip(tk::TrText::key("ACTIVITY_LOG_WIN_EDIT_TEXT_FILTER_TOOLTIP"));
  elFiltr_ = filtr->add(std::move(edytor));
  // Each edit refilters, unless the configuration asks for filtering only on the button.
  elFiltr_->contentChanged.assign([this](tk::Widget*) { filtrujPoZmianie(); });

  for (std::size_t i = 0; i < kPrzelaczniki.size(); ++i) {
    const OpisPrzelacznika& opis = kPrzelaczniki[i];
    auto p = std::make_unique<tk::ImageCheckButton>(opis.id, opis.ikona);
    p->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    // Every toggle starts checked, so the first filtering uses all bits of both masks.
    p->setChecked(true);
    przelaczniki_[i] = filtr->add(std::move(p));
    przelaczniki_[i]->clicked.assign([this](tk::Widget*) {
      filtrujPoZmianie();
      return true;
    });
  }

  auto lista = std::make_unique<WidokListyAktywnosci>("_widokListyAktywnosci", tk::ScrollBarMode::Always,
                                                      tk::ScrollBarMode::Always);
  lista->setLayoutWidth(tk::kFill);
  lista->setLayoutHeight(tk::kFill);
  lista_ = korzen.add(std::move(lista));

  auto nawigacja = std::make_unique<tk::HorizontalLayout>();
  nawigacja->setLayoutWidth(tk::kFill);
  nawigacja->setAlignment(tk::kAlignRight | tk::kAlignVCenter);
  nawigacja_ = korzen.add(std::move(nawigacja));
  nawigacja_->add(
      std::make_unique<tk::TextLabel>("_twTytulStrona", tk::TrText::key("ACTIVITY_LOG_WIN_NAVIGATION_SITE_TITLE")));
  elNumerStrony_ = nawigacja_->add(std::make_unique<DigitEditLine>("_elNumerStrony", std::u32string()));
  elNumerStrony_->key.assign([this](tk::Widget*, const tk::KeyEvent& e) { return onKlawiszNumeruStrony(e); });
  elNumerStrony_->focusChanged.assign([this](tk::Widget*, bool zyskany) { return onFokusNumeruStrony(zyskany); });
  nawigacja_->add(
      std::make_unique<tk::TextLabel>("twTytulZ", tk::TrText::key("ACTIVITY_LOG_WIN_NAVIGATION_FROM_TITLE")));
  twLiczbaStron_ = nawigacja_->add(
      std::make_unique<tk::TextLabel>("twLiczbaStron", tk::TrText::plain(liczbaJakoTekst(liczbaStron_))));
  auto poprzednia = std::make_unique<tk::Button>("_btPoprzedniaStrona", tk::TrText::plain(U"<"));
  poprzednia->setFocusable(false);
  poprzednia->setTooltip(tk::TrText::key("ACTIVITY_LOG_WIN_NAVIGATION_PREV_BTN_TOOLTIP"));
  btPoprzednia_ = nawigacja_->add(std::move(poprzednia));
  btPoprzednia_->clicked.assign([this](tk::Widget*) { return onPoprzedniaStrona(); });
  auto nastepna = std::make_unique<tk::Button>("_btNastepnaStrona", tk::TrText::plain(U">"));
  nastepna->setFocusable(false);
  nastepna->setTooltip(tk::TrText::key("ACTIVITY_LOG_WIN_NAVIGATION_NEXT_BTN_TOOLTIP"));
  btNastepna_ = nawigacja_->add(std::move(nastepna));
  btNastepna_->clicked.assign([this](tk::Widget*) { return onNastepnaStrona(); });
  // One page until the first filtering says otherwise.
  nawigacja_->setVisible(false);
}

void OknoAktywnosci::pokazWszystkieAktywnosci() {
  // The document's whole log becomes the source. Results kept for any earlier source are dropped.
  zrodlo_ = &dokument_.aktywnosci;
  zapomnijWyniki();
  filtruj();
}

void OknoAktywnosci::pokazAktywnosciWpisu(Wpis* wpis) {
  // A null card leaves the source and the shown page as they were.
  if (!wpis) return;
  zrodlo_ = &wpis->listaAktywnosci();
  zapomnijWyniki();
  filtruj();
}

void OknoAktywnosci::filtrujPoZmianie() {
  const Konfiguracja* konf = konfiguracja();
  // Without a configuration, every change filters at once.
  if (konf && konf->filtrujTylkoPoKliknieciu) return;
  filtruj();
}

void OknoAktywnosci::filtruj() {
  // Matching works on lowercase text, and the words are cut from it below.
  tekstFiltra_ = elFiltr_ ? tk::toLower(elFiltr_->text()) : std::u32string();
  maskaTypowWpisu_ = 0;
  maskaTypowAktywnosci_ = 0;
  for (std::size_t i = 0; i < kPrzelaczniki.size(); ++i) {
    if (!przelaczniki_[i] || !przelaczniki_[i]->isChecked()) continue;
    maskaTypowWpisu_ |= kPrzelaczniki[i].typWpisu;
    maskaTypowAktywnosci_ |= kPrzelaczniki[i].aktywnosci;
  }
  std::vector<std::u32string> slowa = slowaFiltra(tekstFiltra_);
  przefiltrowane_.wyczysc();
  const std::uint32_t n = zrodlo_ ? zrodlo_->liczba() : 0;
  // A different source, or the same source with a different record count, makes every kept result
  // stale.
  if (zrodlo_ != zrodloWynikow_ || n != liczbaZrodlaWynikow_) {
    zapomnijWyniki();
    zrodloWynikow_ = zrodlo_;
    liczbaZrodlaWynikow_ = n;
  }
  auto takieSame = [&](const WynikFiltra& w) {
    return w.slowa == slowa && w.maskaTypowWpisu == maskaTypowWpisu_ && w.maskaTypowAktywnosci == maskaTypowAktywnosci_;
  };
  // A kept result with identical words and masks is moved to the end, the most recently used
  // place, and reused without scanning.
  if (auto it = std::find_if(wyniki_.begin(), wyniki_.end(), takieSame); it != wyniki_.end()) {
    std::rotate(it, it + 1, wyniki_.end());
  } else if (zrodlo_) {
    WynikFiltra wynik{std::move(slowa), maskaTypowWpisu_, maskaTypowAktywnosci_, {}};
    auto dodajPasujace = [&wynik](Aktywnosc* a) {
      if (a && a->pasujeDoFiltra(wynik.slowa, wynik.maskaTypowWpisu, wynik.maskaTypowAktywnosci)) {
        wynik.aktywnosci.push_back(a);
      }
    };
    // The records lie apart in memory: each is fetched a few steps ahead.
    constexpr std::size_t kZawczasu = 8;
    // When a kept result is known to contain every match, only its records are checked instead of
    // the whole source.
    if (const WynikFiltra* szerszy = najwezszyObejmujacy(wynik.slowa)) {
      const std::vector<Aktywnosc*>& zbior = szerszy->aktywnosci;
      for (std::size_t i = 0; i < zbior.size(); ++i) {
        // The record eight steps ahead gets the general prefetch, and the one four steps ahead
        // gets the text prefetch.
        if (i + kZawczasu < zbior.size() && zbior[i + kZawczasu]) zbior[i + kZawczasu]->pobierzZawczasuDoFiltra();
        if (i + kZawczasu / 2 < zbior.size() && zbior[i + kZawczasu / 2]) {
          zbior[i + kZawczasu / 2]->pobierzZawczasuTekstDoFiltra();
        }
        dodajPasujace(zbior[i]);
      }
    } else {
      for (std::uint32_t i = 0; i < n; ++i) {
        if (i + kZawczasu < n) {
          if (const Aktywnosc* dalej = zrodlo_->aktywnosc(i + kZawczasu)) dalej->pobierzZawczasuDoFiltra();
        }
        if (i + kZawczasu / 2 < n) {
          if (const Aktywnosc* blizej = zrodlo_->aktywnosc(i + kZawczasu / 2)) blizej->pobierzZawczasuTekstDoFiltra();
        }
        dodajPasujace(zrodlo_->aktywnosc(i));
      }
    }
    // When kZapamietaneWyniki results are already kept, the front one, used least recently, is
    // dropped before the new one is appended.
    if (wyniki_.size() == kZapamietaneWyniki) wyniki_.erase(wyniki_.begin());
    wyniki_.push_back(std::move(wynik));
  }
  // With a source, the last kept result is always the one for the current filter, either rotated
  // there or just pushed.
  if (!wyniki_.empty() && zrodlo_) {
    const std::vector<Aktywnosc*>& wybrane = wyniki_.back().aktywnosci;
    przefiltrowane_.zarezerwuj(static_cast<std::uint32_t>(wybrane.size()));
    for (Aktywnosc* a : wybrane) przefiltrowane_.dodaj(a);
  }
  przeliczLiczbeStron();
  // Every filtering starts again at page 1.
  wypelnijStrone(1);
}

void OknoAktywnosci::zapomnijWyniki() {
  wyniki_.clear();
  zrodloWynikow_ = nullptr;
  liczbaZrodlaWynikow_ = 0;
}

// A record that passes the new filter passes a kept one whose masks hold the
// new masks and each of whose words lies inside one of the new words.
const OknoAktywnosci::WynikFiltra* OknoAktywnosci::najwezszyObejmujacy(const std::vector<std::u32string>& slowa) const {
  const WynikFiltra* najwezszy = nullptr;
  for (const WynikFiltra& w : wyniki_) {
    // A kept result is skipped when the new filter enables a bit its masks lack, because it may
    // have left out records that now pass.
    if ((maskaTypowWpisu_ & ~w.maskaTypowWpisu) != 0 || (maskaTypowAktywnosci_ & ~w.maskaTypowAktywnosci) != 0) {
      continue;
    }
    bool obejmuje = true;
    for (const std::u32string& stare : w.slowa) {
      bool wSlowie = false;
      // Every kept word must appear inside some new word. For example, the kept word "bu" covers
      // the new word "bug", and a kept result with no words covers any new filter.
      for (const std::u32string& nowe : slowa) wSlowie = wSlowie || nowe.find(stare) != std::u32string::npos;
      obejmuje = obejmuje && wSlowie;
    }
    // Among the covering results, the one with the fewest records wins. On a tie, <= picks the
    // later one, which was used more recently.
    if (obejmuje && (!najwezszy || w.aktywnosci.size() <= najwezszy->aktywnosci.size())) najwezszy = &w;
  }
  return najwezszy;
}

void OknoAktywnosci::przeliczLiczbeStron() {
  const std::uint32_t n = przefiltrowane_.liczba();
  // The count is n divided by kRozmiarStrony, plus one when a remainder is left. With no records
  // there is still one page.
  liczbaStron_ = n == 0 ? 1 : n / kRozmiarStrony + (n % kRozmiarStrony != 0 ? 1 : 0);
  if (twLiczbaStron_) twLiczbaStron_->setText(tk::TrText::plain(liczbaJakoTekst(liczbaStron_)));
}

void OknoAktywnosci::odswiezStrone() {
  // Page 0 means no page was shown yet. A page past the end falls back to the last page.
  if (biezacaStrona_ == 0) {
    wypelnijStrone(1);
  } else if (biezacaStrona_ > liczbaStron_) {
    wypelnijStrone(liczbaStron_);
  } else {
    wypelnijStrone(biezacaStrona_);
  }
}

void OknoAktywnosci::ustawTekstNumeru(std::uint32_t n) {
  if (elNumerStrony_) elNumerStrony_->setText(liczbaJakoTekst(n));
}

int OknoAktywnosci::liczbaWierszy() const { return lista_ ? lista_->tresc()->childCount() : 0; }

WidokAktywnosci* OknoAktywnosci::wiersz(int indeks) const {
  // The cast relies on every child of the list's content being a WidokAktywnosci.
  return static_cast<WidokAktywnosci*>(lista_->tresc()->child(indeks));
}

void OknoAktywnosci::wypelnijStrone(std::uint32_t n) {
  // A request past the last page shows the last page.
  if (n > liczbaStron_) n = liczbaStron_;
  const std::uint32_t liczba = przefiltrowane_.liczba();
  // An empty result clears every row, shows page 1 and hides the navigator.
  if (liczba == 0) {
    usunWszystkieWiersze();
    biezacaStrona_ = 1;
    ustawTekstNumeru(1);
    odswiezNawigacje();
    return;
  }
  // Unsigned as the page numbers are: page 0 wraps round and is refused below.
  const std::uint32_t pierwszy = (n - 1u) * kRozmiarStrony;
  std::uint32_t ostatni = n * kRozmiarStrony - 1u;
  // The last page may be short, so its end is cut at the final record.
  if (ostatni >= liczba) ostatni = liczba - 1u;
  if (ostatni < pierwszy) {
    tk::logDebug("Pierwszy indeks " + std::to_string(pierwszy) + " jest większy od ostatniego " +
                 std::to_string(ostatni));
    return;
  }
  biezacaStrona_ = n;
  ustawTekstNumeru(n);
  if (!lista_) return;

  // Rows already showing a record of the new page stay where they are.
  int kursor = -1;
  for (std::uint32_t i = pierwszy; i <= ostatni; ++i) {
    Aktywnosc* a = przefiltrowane_.aktywnosc(i);
    int znaleziony = -1;
    // The search starts past kursor, the row placed last, so reused rows keep the page's order.
    // For example, with rows A B C and page records B D: B is found at 1, A is deleted and kursor
    // becomes 0. D is inserted after B. The leftover C is removed below.
    for (int j = kursor + 1; j < liczbaWierszy(); ++j) {
      if (&wiersz(j)->aktywnosc() == a) {
        znaleziony = j;
        break;
      }
    }
    if (znaleziony >= 0) {
      // Rows skipped over belong to no earlier place on the page and are deleted, so the found row
      // lands at kursor + 1.
      usunWiersz(kursor + 1, znaleziony - kursor - 1);
    } else {
      auto nowy = std::make_unique<WidokAktywnosci>(std::string(), *a);
      if (kursor < 0) {
        wstawWierszZa(std::move(nowy), nullptr);
      } else {
        wstawWierszZa(std::move(nowy), wiersz(kursor));
      }
    }
    ++kursor;
  }
  const int umieszczone = int(ostatni - pierwszy + 1u);
  // Rows past the page's last record are removed.
  usunWiersz(umieszczone, liczbaWierszy() - umieszczone);
  lista_->requestLayout();
  lista_->odswiezPrzewijanie();
  odswiezNawigacje();
}

void OknoAktywnosci::usunWszystkieWiersze() { usunWiersz(0, liczbaWierszy()); }

void OknoAktywnosci::usunWiersz(int indeks, int liczba) {
  if (!lista_ || liczba <= 0 || indeks < 0) return;
  for (int i = 0; i < liczba && indeks < liczbaWierszy(); ++i) {
    // Each removal moves the next row to indeks, so the same index is removed up to liczba times,
    // stopping early when rows run out. The widget is destroyed later, not here.
    tk::Application::destroyLater(lista_->tresc()->removeAt(indeks));
  }
}

void OknoAktywnosci::wstawWierszZa(std::unique_ptr<WidokAktywnosci> nowy, WidokAktywnosci* za) {
  if (!lista_ || !nowy) return;
  // With a null za the row goes to the top. A za that is not in the list, or an empty list,
  // appends the row.
  if (liczbaWierszy() == 0) {
    dodajWiersz(std::move(nowy));
    return;
  }
  if (!za) {
    wstawWiersz(std::move(nowy), 0);
    return;
  }
  for (int j = 0; j < liczbaWierszy(); ++j) {
    if (wiersz(j) == za) {
      wstawWiersz(std::move(nowy), j + 1);
      return;
    }
  }
  dodajWiersz(std::move(nowy));
}

void OknoAktywnosci::dodajWiersz(std::unique_ptr<WidokAktywnosci> w) {
  if (lista_) lista_->dodajWidok(std::move(w));
}

void OknoAktywnosci::wstawWiersz(std::unique_ptr<WidokAktywnosci> w, int indeks) {
  if (lista_ && w) lista_->tresc()->insert(indeks, std::move(w));
}

void OknoAktywnosci::odswiezNawigacje() {
  if (!nawigacja_) return;
  // A single page needs no navigator.
  if (liczbaStron_ <= 1) {
    nawigacja_->setVisible(false);
    return;
  }
  nawigacja_->setVisible(true);
  // The arrow buttons are enabled only where a neighbouring page exists.
  btNastepna_->setEnabled(biezacaStrona_ < liczbaStron_);
  btPoprzednia_->setEnabled(biezacaStrona_ > 1);
  elNumerStrony_->setEnabled(true);
}

bool OknoAktywnosci::onKlawiszNumeruStrony(const tk::KeyEvent& e) {
  // Only the press of key code 13, SDL's Return, is handled here.
  if (!e.isDown() || e.key != 13 || !elNumerStrony_) return false;
  const std::string tekst = tk::toUtf8(elNumerStrony_->text());
  if (tekst.empty()) {
    ustawTekstNumeru(biezacaStrona_);
    return true;
  }
  std::uint32_t n = 0;
  // Text that is not a whole number in base 10, or that overflows 32 bits, restores the current
  // page number.
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), n, 10);
  if (blad != std::errc() || koniec != tekst.data() + tekst.size()) {
    ustawTekstNumeru(biezacaStrona_);
    return true;
  }
  // A number past the page count is clamped to the last page by wypelnijStrone.
  wypelnijStrone(n);
  return true;
}

bool OknoAktywnosci::onFokusNumeruStrony(bool zyskany) {
  // On losing focus, an unconfirmed entry is replaced by the current page. Returning false leaves
  // the focus event unhandled.
  if (!zyskany) ustawTekstNumeru(biezacaStrona_);
  return false;
}

bool OknoAktywnosci::onPoprzedniaStrona() {
  // At the first page the button does nothing. The click is still reported as handled.
  if (biezacaStrona_ > 1) wypelnijStrone(biezacaStrona_ - 1);
  return true;
}

bool OknoAktywnosci::onNastepnaStrona() {
  // At the last page the button does nothing.
  if (biezacaStrona_ < liczbaStron_) wypelnijStrone(biezacaStrona_ + 1);
  return true;
}

}  // namespace velmora
