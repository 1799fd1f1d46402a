/*
 * Holds the card-entry content shared by the card windows and the window that creates new cards.
 * TrescOknaWpisu::zbuduj places the type, state and two estimate selectors on the left, the title
 * and description on the right, and a Cancel / OK footer below. Three handlers keep state and
 * estimates consistent; because they change the selectors through setters, one change can run the
 * other handlers nested. OK is enabled only while the trimmed title is non-empty. OknoNowyWpis
 * builds this content, shows it with a preset state, and in onOK registers the card with the
 * document, copies the fields into it and closes.
 */
#include "ui/okno_nowy_wpis.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"
#include "ui/przyciski_oszacowania_wpisu.h"
#include "ui/przyciski_typu_wpisu.h"
#include "ui/wybor_statusu.h"

namespace velmora {

namespace {

// Estimate flags: 1 is "to evaluate" (unset), 2 is 0 points.
constexpr std::uint64_t kNieoszacowane = 1;
constexpr std::uint64_t kZeroPunktow = 2;

// Adds a translated label under the given parent and returns the new label.
tk::TextLabel* dodajEtykiete(tk::Widget& rodzic, const char* id, const char* klucz) {
  return rodzic.add(std::make_unique<tk::TextLabel>(id, tk::TrText::key(klucz)));
}

}  // namespace

// ---- the shared content

void TrescOknaWpisu::zbuduj(VerticalLayoutWithKeyTracking& korzen, const Klucze& klucze, std::function<void()> anuluj,
                            std::function<void()> ok) {
  // The top row fills both directions so the description box on the right can grow with the
  // window.
  auto gorny = std::make_unique<tk::HorizontalLayout>();
  gorny->setLayoutWidth(tk::kFill);
  gorny->setLayoutHeight(tk::kFill);

  auto lewa = std::make_unique<tk::VerticalLayout>();
  dodajEtykiete(*lewa, "twTypWpisuTytul", klucze.typ);
  typ_ = lewa->add(std::make_unique<PrzyciskiTypuWpisu>());
  dodajEtykiete(*lewa, "twStatusWpisuTytul", klucze.status);
  status_ = lewa->add(std::make_unique<WyborStatusu>());
  // Each coupling handler is connected right after its selector is created. The handlers return
  // early while any selector they touch is still null, so an early signal changes nothing.
  status_->zmienionoStatus.assign([this](std::uint64_t s) { onZmienionoStatus(s); });
  dodajEtykiete(*lewa, "twPoczatkoweOszacowanieWpisuTytul", klucze.poczatkowe);
  poczatkowe_ = lewa->add(std::make_unique<PrzyciskiOszacowaniaWpisu>(true));
  poczatkowe_->zmienionoOszacowanie.assign([this](std::uint64_t e) { onZmienionoPoczatkoweOszacowanie(e); });
  dodajEtykiete(*lewa, "twAktualneOszacowanieWpisuTytul", klucze.aktualne);
  aktualne_ = lewa->add(std::make_unique<PrzyciskiOszacowaniaWpisu>(false));
  aktualne_->zmienionoOszacowanie.assign([this](std::uint64_t e) { onZmienionoAktualneOszacowanie(e); });
  gorny->add(std::move(lewa));

  // The spacer keeps the two columns at least 20 units apart.
  auto odstep = std::make_unique<tk::HSpacer>();
  odstep->setLayoutWidth(tk::kWrap);
  odstep->setMinWidth(20);
  gorny->add(std::move(odstep));

  auto prawa = std::make_unique<tk::VerticalLayout>();
  prawa->setLayoutWidth(tk::kFill);
  prawa->setLayoutHeight(tk::kFill);
  dodajEtykiete(*prawa, "twTytulWpisu", klucze.tytul);
  tytul_ = prawa->add(std::make_unique<tk::EditLine>("elTytul"));
  tytul_->setLayoutWidth(tk::kFill);
  tytul_->setSampleText(std::u32string(46, U'a'));
  // Every edit of the title re-evaluates whether OK is enabled.
  tytul_->contentChanged.assign([this](tk::Widget*) { aktualizujOK(); });
  dodajEtykiete(*prawa, "twOpisWpisu", klucze.opis);
  opis_ = prawa->add(std::make_unique<tk::EditBox>("ebOpis"));
  opis_->setLayoutWidth(tk::kFill);
  opis_->setLayoutHeight(tk::kFill);
  gorny->add(std::move(prawa));
  korzen.add(std::move(gorny));

  // A click that reaches a disabled OK (by the program) creates nothing.
  const StopkaDialogu stopka = dodajStopkeDialogu(
      korzen, {{"btAnuluj", "BUTTON_CANCEL", std::move(anuluj)}, {}, {"btOK", "BUTTON_OK", [this, ok = std::move(ok)] {
                                                                        // The title is checked again at click time, so a
                                                                        // click that reaches a stale, still-enabled OK with
                                                                        // a blank title creates nothing.
                                                                        if (aktualizujOK()) ok();
                                                                      }}});
  // The footer's buttons are read by index in the order they were given: Cancel first, OK second.
  anuluj_ = stopka.przyciski[0];
  ok_ = stopka.przyciski[1];
}

// Returns false before the content is built. setEnabled is called only when the state actually
// changes. Example: a title of "  " trims to empty, so OK is disabled and the method returns
// false.
bool TrescOknaWpisu::aktualizujOK() {
  if (!tytul_ || !ok_) return false;
  const bool jest = !tk::trim(tytul_->text()).empty();
  if (ok_->isOwnEnabled() != jest) ok_->setEnabled(jest);
  return jest;
}

// The states listed below pick estimates by the first matching case. Both unset (1, 1) become 0
// points (2, 2). An unset initial estimate with current 5 copies it, giving (5, 5). For a finished
// or archived card, a current estimate other than 0 points is reset to 0 points. Otherwise an
// unset current estimate takes the initial value. Any state not listed leaves the estimates as
// they are.
void TrescOknaWpisu::onZmienionoStatus(std::uint64_t status) {
  if (wstrzymane_ || !poczatkowe_ || !aktualne_) return;
  switch (status) {
    // "To evaluate" clears both estimates back to unset.
    case STATUS_DO_OSZACOWANIA:
      poczatkowe_->ustawOszacowanie(kNieoszacowane);
      aktualne_->ustawOszacowanie(kNieoszacowane);
      break;
    case STATUS_NIEROZPOCZETY:
    case STATUS_ROZPOCZETY:
    case STATUS_DO_WERYFIKACJI:
    case STATUS_DO_DOSTARCZENIA:
    case STATUS_ZAKONCZONY:
    case STATUS_ZARCHIWIZOWANY: {
      const bool zakonczony = status == STATUS_ZAKONCZONY || status == STATUS_ZARCHIWIZOWANY;
      if (poczatkowe_->oszacowanie() == kNieoszacowane && aktualne_->oszacowanie() == kNieoszacowane) {
        poczatkowe_->ustawOszacowanie(kZeroPunktow);
        aktualne_->ustawOszacowanie(kZeroPunktow);
      } else if (poczatkowe_->oszacowanie() == kNieoszacowane) {
        poczatkowe_->ustawOszacowanie(aktualne_->oszacowanie());
      } else if (zakonczony) {
        // Finished work has nothing left to do.
        if (aktualne_->oszacowanie() != kZeroPunktow) aktualne_->ustawOszacowanie(kZeroPunktow);
      } else if (aktualne_->oszacowanie() == kNieoszacowane) {
        aktualne_->ustawOszacowanie(poczatkowe_->oszacowanie());
      }
      break;
    }
    default:
      break;
  }
}

// Clearing the initial estimate lets the current one be unchecked too, clears it, and moves the
// state to "to evaluate" unless it is new, already "to evaluate" or deleted. Setting the initial
// estimate locks the current one against unchecking, moves "to evaluate" to "not started", and
// fills an unset current estimate with the same value.
void TrescOknaWpisu::onZmienionoPoczatkoweOszacowanie(std::uint64_t oszacowanie) {
  if (wstrzymane_ || !status_ || !aktualne_) return;
  if (oszacowanie == kNieoszacowane) {
    aktualne_->ustawMoznaOdznaczyc(true);
    const std::uint64_t s = status_->status();
    if (s != STATUS_NOWY && s != STATUS_DO_OSZACOWANIA && s != STATUS_USUNIETY)
      status_->ustawStatus(STATUS_DO_OSZACOWANIA);
    if (aktualne_->oszacowanie() != kNieoszacowane) aktualne_->ustawOszacowanie(kNieoszacowane);
  } else {
    aktualne_->ustawMoznaOdznaczyc(false);
    if (status_->status() == STATUS_DO_OSZACOWANIA) status_->ustawStatus(STATUS_NIEROZPOCZETY);
    if (aktualne_->oszacowanie() == kNieoszacowane) aktualne_->ustawOszacowanie(oszacowanie);
  }
}

// A set current estimate fills an unset initial one. A finished or archived card whose current
// estimate is not 0 points goes back to "started". Example: setting current to 3 on a finished
// card makes it "started".
void TrescOknaWpisu::onZmienionoAktualneOszacowanie(std::uint64_t oszacowanie) {
  if (wstrzymane_ || !status_ || !poczatkowe_) return;
  if (oszacowanie != kNieoszacowane && poczatkowe_->oszacowanie() == kNieoszacowane)
    poczatkowe_->ustawOszacowanie(oszacowanie);
  const std::uint64_t s = status_->status();
  if ((s == STATUS_ZAKONCZONY || s == STATUS_ZARCHIWIZOWANY) && oszacowanie != kZeroPunktow) {
    status_->ustawStatus(STATUS_ROZPOCZETY);
  }
}

// ---- the new-card window

OknoBazowe::Opis OknoNowyWpis::opis() {
  return {
      "NEW_STORY_WIN_TITLE", "wpis_nowy", tk::kWindowResizable | tk::kWindowModal | tk::kWindowGrowToContent, 650, 400,
      tk::Insets(4, 4, 4, 4)};
}

// The document is held by reference and must outlive the window.
OknoNowyWpis::OknoNowyWpis(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), dokument_(dokument) {
  zbuduj();
}

void OknoNowyWpis::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  // The keys are listed in Klucze's field order: type, state, initial, current, title,
  // description.
  static constexpr TrescOknaWpisu::Klucze kKlucze{
      "NEW_STORY_WIN_LABEL_STORY_TYPE_TITLE",           "NEW_STORY_WIN_LABEL_STORY_STATE_TITLE",
      "NEW_CARD_WIN_LABEL_CARD_START_ESTIMATION_TITLE", "NEW_CARD_WIN_LABEL_CARD_CURRENT_ESTIMATION_TITLE",
      "NEW_STORY_WIN_LABEL_STORY_NAME_TITLE",           "NEW_STORY_WIN_LABEL_STORY_DESCRIPTION_TITLE"};
  tresc_.zbuduj(
      korzen, kKlucze, [this] { zamknij(); }, [this] { onOK(); });
  // Only a look: Enter is the key listener's, so one Enter makes one card.
  tresc_.ok()->setDefaultLook(true);
  // The connection is kept in a member so the Enter handler stays connected as long as this object
  // exists.
  polaczenieKlawisza_ = korzen.key.connect([this](tk::Widget*, const tk::KeyEvent& e) { return onKlawisz(e); });
}

// The state is set after the OK check and after showing the window. Setting it runs
// onZmienionoStatus, so the estimates adjust to the preset state before the title editor gets
// focus.
void OknoNowyWpis::pokaz(std::uint64_t status) {
  if (!okno()) zbuduj();
  aktualizujOK();
  tk::Window* w = okno();
  w->show();
  tresc_.status()->ustawStatus(status);
  w->setFocus(tresc_.tytul());
}

void OknoNowyWpis::aktualizujOK() { tresc_.aktualizujOK(); }

// Acts only on release of Return, and consumes every such release. Inside the description editor
// or the state selector, only an exact Ctrl+Return creates the card; Ctrl+Shift+Return does not.
// Elsewhere a plain Return also creates the card, as long as the title is not blank.
bool OknoNowyWpis::onKlawisz(const tk::KeyEvent& e) {
  if (!e.isUp() || e.key != SDLK_RETURN) return false;
  tk::Window* w = okno();
  if (!w || !tresc_.zbudowana()) return true;
  const tk::Widget* fokus = w->focusedWidget();
  const bool wEdytorze = fokus && (tresc_.opis()->contains(fokus) || tresc_.status()->contains(fokus));
  if (tresc_.aktualizujOK() && (e.modifiers == tk::kModCtrl || !wEdytorze)) onOK();
  return true;
}

// The target list is chosen from the selected state before the card is registered.
void OknoNowyWpis::onOK() {
  if (!okno() || !tresc_.zbudowana() || !tresc_.aktualizujOK()) return;
  GlobalnaListaWpisow* lista = dokument_.listaDlaStatusu(tresc_.status()->status());
  Wpis* wpis = nullptr;
  try {
    // A full id counter refuses the card; the window stays open.
    wpis = dokument_.zarejestrujNowyWpis(lista);
  } catch (const std::exception& e) {
    // The error text goes into a message box over this window, and the method returns without
    // creating anything.
    if (tk::Window* w = okno()) {
      tk::messageBox(*w, tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tk::TrText::plain(tk::fromUtf8(e.what())),
                     {tk::kActionOk}, 0);
    }
    return;
  }
  // The fields are copied while the window is still open, because zamknij() at the end leaves the
  // content's handles null. The title is stored as typed, without trimming.
  wpis->ustawTytul(tresc_.tytul()->text());
  wpis->ustawOpis(tresc_.opis()->text());
  wpis->ustawStatus(tresc_.status()->status());
  wpis->ustawTyp(tresc_.typ()->typ());
  wpis->ustawOszacowanie(tresc_.poczatkowe()->oszacowanie());
  wpis->ustawAktualneOszacowanie(tresc_.aktualne()->oszacowanie());
  dokument_.filtrujOknoWpisu(lista);
  dokument_.oznaczZmodyfikowany();
  dokument_.aktywnosci.dodajWpisDodano(wpis->dataUtworzenia(), wpis);
  zamknij();
}

}  // namespace velmora
