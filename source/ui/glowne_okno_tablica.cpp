// The main window's board: the filter row, the columns and their show/hide
// buttons; the drag and drop half is in glowne_okno_przenoszenie.cpp.

#include "ui/glowne_okno_tablica.h"

#include <memory>
#include <string>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/konfiguracja.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/glowne_okno.h"
#include "ui/kontrolki.h"
#include "ui/okno_wpisow.h"

namespace velmora {

namespace {

// Everything one board column needs: the column widget's id and title key, the list code its add
// action passes on, its show/hide button's id, caption key and tooltip key, and whether column and
// button start shown. Only Archive and Deleted start hidden.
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
int indeksKolumnyListy(std::uint64_t kod) {
  // The returned indexes must stay in step with kKolumny's order. Several codes share a column:
  // started, to verify and to deliver all give 2 (In progress), and to evaluate and not started
  // both give 3 (Accepted). Any other code gives -1, which kolumnaListy turns into null.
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

// One type toggle of the filter row: widget id, icon name and tooltip key. Its position in
// kPrzelaczniki, not its place in the row, is the bit filtruj sets for it.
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

TablicaGlownegoOkna::TablicaGlownegoOkna(GlowneOkno& glowne, Dokument& dokument)
    : glowne_(glowne), dokument_(dokument) {}

void TablicaGlownegoOkna::budujWarstwePrzenoszenia(tk::FrameLayout& rama) {
  auto warstwa = std::make_unique<tk::WidgetGroup>("warstwaPrzenoszenia");
  warstwa->setLayoutWidth(tk::kFill);
  warstwa->setLayoutHeight(tk::kFill);
  // The frame takes the layer over through the moved unique_ptr, so the returned pointer becomes
  // the handle; warstwa is empty after the move.
  tk::Widget* w = rama.add(std::move(warstwa));
  warstwaPrzenoszenia_ = w;
  w->mouse.assign([this](tk::Widget*, const tk::MouseEvent& e) { return naMysz(e); });
}

// Fills the row left to right: the project name and progress labels stacked as a pair, a spacer,
// the filter button, the text editor, then the six type toggles.
void TablicaGlownegoOkna::budujWierszFiltra(tk::Widget& wiersz) {
  auto para = std::make_unique<tk::VerticalLayout>();
  nazwaProjektu_ = para->add(
      std::make_unique<tk::TextLabel>("twNazwaProjektu", tk::TrText::key("MAINWIN_TEXTWGET_TITLE_PROJECT_NAME")));
  postepProjektu_ = para->add(
      std::make_unique<tk::TextLabel>("twPostepProjektu", tk::TrText::key("MAINWIN_TEXTWGET_TITLE_PROJECT_PROGRESS")));
  wiersz.add(std::move(para));

  auto odstep = std::make_unique<tk::HSpacer>();
  // Weight 2 against the editor's 1, with a minimum width of 10, keeps a gap between the labels
  // and the filter controls.
  odstep->setLayoutWeight(2);
  odstep->setMinWidth(10);
  wiersz.add(std::move(odstep));

  auto przyciskFiltra = std::make_unique<tk::ImageButton>("ibFiltruj", "filtruj");
  przyciskFiltra->setTooltip(tk::TrText::key("MAINWIN_BTN_TOOLTIP_FILTER"));
  // Every click calls the main window's filtruj without the filtrujTylkoPoKliknieciu check that
  // filtrujPoZmianie makes, so this button filters even when edits alone do not.
  wiersz.add(std::move(przyciskFiltra))->clicked.assign([this](tk::Widget*) {
    glowne_.filtruj();
    return true;
  });

  auto edytor = std::make_unique<tk::EditLine>("elFiltrTekstowy");
  edytor->setLayoutWeight(1);
  edytor->setLayoutWidth(tk::kFill);
  edytor->setTooltip(tk::TrText::key("MAINWIN_EDIT_TOOLTIP_FILTER_TEXT_FILTER"));
  tk::EditLine* filtr = wiersz.add(std::move(edytor));
  filtrTekstowy_ = filtr;
  filtr->contentChanged.assign([this](tk::Widget*) { filtrujPoZmianie(); });

  // Toggles are placed in row order but stored at their mask index: the first pass has indeks 1,
  // so the feature toggle comes first in the row yet lands in przelacznikiTypow_[1], and filtruj
  // still reads bit 0 as bugs.
  for (int indeks : kKolejnoscPrzelacznikow) {
    const OpisPrzelacznika& opis = kPrzelaczniki[std::size_t(indeks)];
    auto przelacznik = std::make_unique<tk::ImageCheckButton>(opis.id, opis.ikona);
    przelacznik->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    przelacznik->setLayoutHeight(tk::kFill);
    // All six start checked, so the first filtruj builds the mask 63, bits 0 to 5.
    przelacznik->setChecked(true);
    tk::ImageCheckButton* p = wiersz.add(std::move(przelacznik));
    p->clicked.assign([this](tk::Widget*) {
      filtrujPoZmianie();
      return true;
    });
    przelacznikiTypow_[std::size_t(indeks)] = p;
  }
}

void TablicaGlownegoOkna::budujKolumny(tk::Widget& pasek, tk::Widget& wierszNarzedzi) {
  // The lists in kKolumny's order: list i feeds column i, so the two must change together.
  std::array<GlobalnaListaWpisow*, 6> listy{&dokument_.listaArchiwum, &dokument_.listaZrobionych,
                                            &dokument_.listaWToku,    &dokument_.listaZaakceptowanych,
                                            &dokument_.listaNowych,   &dokument_.listaUsunietych};
  for (std::size_t i = 0; i < kKolumny.size(); ++i) {
    const OpisKolumny& opis = kKolumny[i];
    OknoWpisow* kolumna = pasek.add(std::make_unique<OknoWpisow>(opis.id, opis.kluczTytulu, *listy[i]));
    // The status is copied into the lambda, so each column's add action calls pokazNowyWpis with
    // its own list code, for example LISTA_W_TRAKCIE for column 2.
    const std::uint64_t status = opis.status;
    kolumna->dodajWpis.assign([this, status](tk::Widget*) {
      glowne_.pokazNowyWpis(status);
      return true;
    });
    kolumny_[i] = kolumna;
  }

  wierszNarzedzi.add(std::make_unique<tk::HSpacer>());
  // This second pass needs every kolumny_ entry filled by the first, because it sets each column's
  // visibility beside its button.
  for (std::size_t i = 0; i < kKolumny.size(); ++i) {
    const OpisKolumny& opis = kKolumny[i];
    auto przycisk = std::make_unique<CheckButton>(opis.idPrzycisku, opis.kluczPrzycisku);
    // Button state and column visibility both come from pokazana, so they agree from the start.
    przycisk->setChecked(opis.pokazana);
    przycisk->setLayoutHeight(tk::kFill);
    przycisk->setTooltip(tk::TrText::key(opis.kluczPodpowiedzi));
    CheckButton* p = wierszNarzedzi.add(std::move(przycisk));
    kolumny_[i]->setVisible(opis.pokazana);
    // A toggle goes through the main window with board index i rather than straight to this class.
    p->checkChanged.assign(
        [this, i](tk::Widget*, bool zaznaczony) { glowne_.aktualizujWidocznoscList(int(i), zaznaczony); });
    przyciskiKolumn_[i] = p;
  }
}

// Bit i is set when toggle i exists and is checked, so with only bug and release checked the mask
// is 1 | 8 = 9. A missing editor gives empty text. The filter is stored on the project before
// filtrujWszystkieOkna runs.
void TablicaGlownegoOkna::filtruj() {
  std::uint64_t maska = 0;
  for (std::size_t i = 0; i < przelacznikiTypow_.size(); ++i) {
    if (przelacznikiTypow_[i] && przelacznikiTypow_[i]->isChecked()) maska |= std::uint64_t(1) << i;
  }
  const std::u32string tekst = filtrTekstowy_ ? filtrTekstowy_->text() : std::u32string();
  dokument_.ustawFiltr(tekst, maska);
  dokument_.filtrujWszystkieOkna();
}

void TablicaGlownegoOkna::filtrujPoZmianie() {
  // Without a configuration every change filters at once.
  const Konfiguracja* konf = konfiguracja();
  if (konf && konf->filtrujTylkoPoKliknieciu) return;
  glowne_.filtruj();
}

void TablicaGlownegoOkna::przetlumacz() {
  // Null handles, before building or once a column is gone, are skipped; odswiezStylWpisow does
  // the same.
  for (const auto& k : kolumny_) {
    if (k) k->przetlumacz();
  }
}

void TablicaGlownegoOkna::odswiezStylWpisow() {
  for (const auto& k : kolumny_) {
    if (k) k->odswiezStylWpisow();
  }
}

void TablicaGlownegoOkna::aktualizujWidocznoscList(int kolumna, bool pokazana) {
  if (kolumna < 0 || kolumna >= int(kolumny_.size())) return;
  if (OknoWpisow* k = kolumny_[std::size_t(kolumna)].get()) k->setVisible(pokazana);
  if (tk::Window* okno = glowne_.okno()) okno->relayout();
  tk::Widget* przycisk = przyciskiKolumn_[std::size_t(kolumna)].get();
  // The button is set only when it differs, so it follows a change that did not start from it, and
  // a change that did leaves it untouched.
  if (przycisk && przycisk->isChecked() != pokazana) przycisk->setChecked(pokazana);
}

OknoWpisow* TablicaGlownegoOkna::kolumnaListy(std::uint64_t kodListy) const {
  // For example STATUS_DO_WERYFIKACJI gives 2, the In progress column; a code outside the switch
  // gives null.
  const int i = indeksKolumnyListy(kodListy);
  return i < 0 ? nullptr : kolumny_[std::size_t(i)].get();
}

OknoWpisow* TablicaGlownegoOkna::kolumna(int indeks) const {
  if (indeks < 0 || indeks >= int(kolumny_.size())) return nullptr;
  return kolumny_[std::size_t(indeks)].get();
}

int TablicaGlownegoOkna::indeksKolumny(const OknoWpisow* kolumna) const {
  // A linear search by pointer identity over the six handles; a pointer that is not a column gives
  // -1.
  for (std::size_t i = 0; i < kolumny_.size(); ++i) {
    if (kolumny_[i].get() == kolumna) return int(i);
  }
  return -1;
}

}  // namespace velmora
