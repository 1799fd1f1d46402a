/*
 * Shows the project's statistics in a modal, resizable window with Export and OK below. A
 * two-column table of figures sits beside three bar charts, all inside a scroll area that caps its
 * size to the screen. The constructor and every pokaz() recompute dokument_.statystyki before the
 * widgets read it, so the figures match the project at that moment. Numbers are formatted by hand
 * through liczba, ulamek and dwaMiejsca. eksportujDoODT asks for a path, writes a project status
 * report through ObslugaODT, and shows any failure in a message box.
 */
#include "ui/okno_statystyki.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/narzedzia.h"
#include "core/obsluga_odt.h"
#include "core/statystyki_projektu.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/bar_chart.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace {

// Decimal text of n, such as "42" or "-3".
std::u32string liczba(std::int64_t n) { return tk::fromUtf8(std::to_string(n)); }

// Part over whole: 3 and 10 give "3/10". A zero whole is printed as it is.
std::u32string ulamek(std::int64_t czesc, std::int64_t calosc) { return liczba(czesc) + U"/" + liczba(calosc); }

// The table and the charts together are taller than a small screen (1366 x 768,
// 1280 x 800) and, at a high DPI, wider: they scroll inside a window that
// grows to them only as far as the screen has room for it, the rest of the
// window and its frame included, so that the OK button stays on the screen.
class TrescNaEkranie : public tk::ScrollArea {
 public:
  // Fills the width but wraps the height, so the window grows only as far as the caps below allow.
  TrescNaEkranie() : tk::ScrollArea("_przewijanaTresc", tk::ScrollBarMode::AsNeeded, tk::ScrollBarMode::AsNeeded) {
    setLayoutWidth(tk::kFill);
    setLayoutHeight(tk::kWrap);
  }

 protected:
  int onMeasureMinWidth() override {
    // Refreshes the content size first, so the cap is taken from the current table and charts.
    computeScrollArea();
    // Room for the vertical bar, which a capped height brings.
    const int cala = adjustMinWidth(contentSize().w + barSize());
    const tk::Rect ekran = ekranu();
    if (ekran.empty()) return cala;
    // Only a quarter of the frame allowance is held back sideways. Example with a 16-pixel bar and
    // a 40-pixel frame allowance: content 1500 wide asks for 1516. On a 1366-wide screen with 16
    // pixels of ancestor margins and padding, the cap is 1366 - 10 - 16 = 1340.
    int reszta = tk::dipToPixels(kRamkaDip) / 4;
    for (const tk::Widget* p = parent(); p; p = p->parent())
      reszta += p->margins().horizontal() + p->padding().horizontal();
    // Never below three bar widths.
    return std::min(cala, std::max(3 * barSize(), ekran.w - reszta));
  }
  int onMeasureMinHeight(int) override {
    // The content height without a cap, used as it is when no screen area is known.
    const int cala = adjustMinHeight(contentSize().h);
    const tk::Rect ekran = ekranu();
    if (ekran.empty()) return cala;
    // Less what every ancestor needs around it and, in vertical layouts,
    // what the other children need.
    int reszta = tk::dipToPixels(kRamkaDip);
    const tk::Widget* dziecko = this;
    for (tk::Widget* p = parent(); p; dziecko = p, p = p->parent()) {
      reszta += p->margins().vertical() + p->padding().vertical();
      const auto* uklad = dynamic_cast<const tk::LinearLayout*>(p);
      if (!uklad || uklad->orientation() != tk::LinearLayout::Orientation::Vertical) continue;
      for (int i = 0; i < p->childCount(); ++i) {
        tk::Widget* c = p->child(i);
        // Siblings are measured at their current measured width; a child that is Gone takes no
        // room.
        if (c != dziecko && c->visibility() != tk::Visibility::Gone) reszta += c->measureMinHeight(c->measuredWidth());
      }
    }
    // Example: a screen 768 pixels high, 40 of frame, 8 of root margins and padding, and 50 for
    // the spacer and footer leave 670. Content 900 high is capped there and scrolls.
    return std::min(cala, std::max(3 * barSize(), ekran.h - reszta));
  }
  // As tall as the content, or as the room offered when that is less, down
  // to the minimum: the layout holding it can then shrink it.
  int onMeasureHeight(int offered) override {
    // Example: with a minimum of 300 and content 900 high, an offer of 600 gives 600 and an offer
    // of 200 gives 300.
    return std::max(measuredMinHeight(), std::min(tk::ScrollArea::onMeasureHeight(offered), offered));
  }

 private:
  // Title bar and borders, which the window system adds outside the client area.
  static constexpr int kRamkaDip = 40;

  tk::Rect ekranu() const {
    const tk::Window* okno = window();
    // No window yet means an empty rect, which switches off both caps.
    return okno ? okno->usableScreenArea() : tk::Rect();
  }
};

}  // namespace

OknoBazowe::Opis OknoStatystyki::opis() {
  // Modal, resizable and growing to its content, which TrescNaEkranie keeps within the screen.
  return {"STATISTICS_WIN_TITLE",
          "statystyki",
          tk::kWindowResizable | tk::kWindowModal | tk::kWindowGrowToContent,
          700,
          500,
          tk::Insets(4, 4, 4, 4)};
}

OknoStatystyki::OknoStatystyki(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), dokument_(dokument) {
  // Recomputed before zbuduj, because the build copies the figures into labels once.
  dokument_.statystyki.przeliczWszystko();
  zbuduj();
}

std::u32string OknoStatystyki::dwaMiejsca(double wartosc) {
  // By hand, not printf: the C locale of a running program may use a comma.
  if (!std::isfinite(wartosc)) wartosc = 0;
  const bool ujemna = wartosc < 0;
  // Rounded to hundredths on the magnitude, then split: 3.07 gives 307, so 3 and 7, and the 7 is
  // padded with a zero to "3.07".
  const long double setne = std::llround(std::fabs(wartosc) * 100.0);
  const auto calosc = static_cast<unsigned long long>(setne / 100);
  const auto reszta = static_cast<unsigned long long>(setne - static_cast<long double>(calosc) * 100);
  // The sign is dropped when rounding gives zero, so -0.004 prints "0.00", not "-0.00".
  std::string t = (ujemna && setne != 0 ? "-" : "") + std::to_string(calosc) + "." + (reszta < 10 ? "0" : "") +
                  std::to_string(reszta);
  return tk::fromUtf8(t);
}

std::u32string OknoStatystyki::etykieta(const std::string& klucz, std::int64_t n) const {
  // The translated caption, then the count in brackets on a second line, for example "(12)".
  return tk::tr(klucz) + U"\n(" + liczba(n) + U")";
}

std::u32string OknoStatystyki::etykietaCzesci(const std::string& klucz, std::int64_t czesc, std::int64_t calosc) const {
  // Like etykieta, but with part over whole, for example "(3/10)".
  return tk::tr(klucz) + U"\n(" + ulamek(czesc, calosc) + U")";
}

void OknoStatystyki::pokaz() {
  // Recomputed before the base pokaz(), which builds a closed window from these figures.
  dokument_.statystyki.przeliczWszystko();
  OknoBazowe::pokaz();
  // Focus moves only when the OK button exists, that is, after a build.
  if (btOK_) btOK_->setFocus();
}

void OknoStatystyki::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  const StatystykiProjektu& s = dokument_.statystyki;
  korzen.setLayoutWidth(tk::kFill);

  auto przewijana = std::make_unique<TrescNaEkranie>();
  auto rzad = std::make_unique<tk::HorizontalLayout>();
  rzad->setLayoutWidth(tk::kFill);
  // The table and the charts sit side by side in one row, and only that row scrolls; the footer
  // stays outside it.
  tk::HorizontalLayout* tresc = przewijana->add(std::move(rzad));
  korzen.add(std::move(przewijana));

  auto kolumna = std::make_unique<tk::VerticalLayout>();
  kolumna->setLayoutWidth(tk::kFill);
  auto tabela = std::make_unique<tk::TableLayout>(2);
  tabela->setLayoutWidth(tk::kFill);
  // Keeps the table at least 500 pixels wide, even when the row is narrower.
  tabela->setMinWidth(500);
  tabela->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);

  struct Wiersz {
    const char* idTytulu;
    const char* klucz;
    const char* idWartosci;
    std::u32string wartosc;
  };
  // A percentage with two decimals, followed by the counts behind it: 37.5, 3 and 8 give "37.50%
  // (3/8)".
  auto procent = [](double p, std::int64_t czesc, std::int64_t calosc) {
    return dwaMiejsca(p) + U"% (" + ulamek(czesc, calosc) + U")";
  };
  const std::vector<Wiersz> wiersze{
      {"_twTytulNazwaProjektu", "STATISTICS_WIN_LABEL_PROJECT_NAME_TITLE", "_twWartoscNazwaProjektu",
       dokument_.nazwa()},
      {"_twTytulDataRaportu", "STATISTICS_WIN_LABEL_REPORT_DATE_TITLE", "_twWartoscDataRaportu",
       Narzedzia::dataNaTekst(s.dataRozpoczecia())},
      {"_twTytulDataUtworzeniaProjektu", "STATISTICS_WIN_LABEL_PROJECT_CREATE_DATE_TITLE",
       "_twWartoscDataUtworzeniaProjektu", Narzedzia::dataNaTekst(dokument_.dataUtworzenia())},
      {"_twTytulCzasTrwaniaWDniach", "STATISTICS_WIN_LABEL_DURATION_IN_DAYS_TITLE", "_twWartoscCzasTrwaniaWDniach",
       dwaMiejsca(s.wiekWDniach())},
      {"_twTytulCzasTrwaniaWTygodniach", "STATISTICS_WIN_LABEL_DURATION_IN_WEEKS_TITLE",
       "_twWartoscCzasTrwaniaWTygodniach", dwaMiejsca(s.wiekWTygodniach())},
      {"_twTytulCzasTrwaniaWMiesiacach", "STATISTICS_WIN_LABEL_DURATION_IN_MONTHS_TITLE",
       "_twWartoscCzasTrwaniaWMiesiacach", dwaMiejsca(s.wiekWMiesiacach())},
      {"_twTytulCalkowitaLiczbaWpisow", "STATISTICS_WIN_LABEL_TOTAL_STORY_COUNT_TITLE",
       "_twWartoscCalkowitaLiczbaWpisow", liczba(s.liczbaKart())},
      {"_twTytulProcentWykonaniaWgLiczbyWpisow", "STATISTICS_WIN_LABEL_PROGRESS_BY_STORY_COUNT_TITLE",
       "_twWartoscProcentWykonaniaWgLiczbyWpisow",
       procent(s.postepProcent(), s.liczbaKartZrobionych(), s.liczbaKart())},
      {"_twTytulProcentWykonaniaWgPunktowOszacowan", "STATISTICS_WIN_LABEL_PROGRESS_BY_ESTIMATION_POINTS_TITLE",
       "_twWartoscProcentWykonaniaWgPunktowOszacowan",
       procent(s.postepPunktowyProcent(), s.punktyWykonane(), s.punktyWszystkie())},
      {"_twTytulLiczbaNaprawionychBledow", "STATISTICS_WIN_LABEL_NUMBER_OF_FIXED_BUGS_TITLE",
       "_twWartoscLiczbaNaprawionychBledow", ulamek(s.liczbaBledowNaprawionych(), s.liczbaBledow())},
      {"_twTytulLiczbaWykonanychFunkcjonalnosci", "STATISTICS_WIN_LABEL_NUMBER_OF_ACHIEVED_FEATURES_TITLE",
       "_twWartoscLiczbaWykonanychFunkcjonalnosci",
       ulamek(s.liczbaFunkcjonalnosciZrealizowanych(), s.liczbaFunkcjonalnosci())},
      {"_twTytulLiczbaZakonczonychPracNadInfrastruktura",
       "STATISTICS_WIN_LABEL_NUMBER_OF_COMPLETED_INFRASTRUCTURE_WORKS_TITLE",
       "_twWartoscLiczbaZakonczonychPracNadInfrastruktura",
       ulamek(s.liczbaPracInfrastrukturalnychZakonczonych(), s.liczbaPracInfrastrukturalnych())},
      {"_twTytulLiczbaDostarczonychWydan", "STATISTICS_WIN_LABEL_NUMBER_OF_COMPLETED_RELEASE_WORKS_TITLE",
       "_twWartoscLiczbaDostarczonychWydan", ulamek(s.liczbaWydanZakonczonych(), s.liczbaWydan())},
      {"_twTytulLiczbaUkonczonychInnychZadan", "STATISTICS_WIN_LABEL_NUMBER_OF_COMPLETED_OTHER_WORKS_TITLE",
       "_twWartoscLiczbaUkonczonychInnychZadan", ulamek(s.liczbaInnychZakonczonych(), s.liczbaInnych())},
      {"_twTytulLiczbaOsiagnietychKamieniMilowych", "STATISTICS_WIN_LABEL_NUMBER_OF_ACHIEVED_MILESTONES_TITLE",
       "_twWartoscLiczbaOsiagnietychKamieniMilowych",
       ulamek(s.liczbaKamieniMilowychOsiagnietych(), s.liczbaKamieniMilowych())},
      {"_twTytulSredniaDziennaLiczbaWykonanychWpisow",
       "STATISTICS_WIN_LABEL_AVERAGE_DAILY_NUMBER_OF_STORIES_ACHIEVED_TITLE",
       "_twWartoscSredniaDziennaLiczbaWykonanychWpisow", dwaMiejsca(s.sredniaDziennaKart())},
      {"_twTytulSredniaDziennaLiczbaWykonanychPunktowOszacowan",
       "STATISTICS_WIN_LABEL_AVERAGE_DAILY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED_TITLE",
       "_twWartoscSredniaDziennaLiczbaWykonanychPunktowOszacowan", dwaMiejsca(s.sredniaDziennaPunktow())},
      {"_twTytulSredniaTygodniowaLiczbaWykonanychWpisow",
       "STATISTICS_WIN_LABEL_AVERAGE_WEEKLY_NUMBER_OF_STORIES_ACHIEVED_TITLE",
       "_twWartoscSredniaTygodniowaLiczbaWykonanychWpisow", dwaMiejsca(s.sredniaTygodniowaKart())},
      {"_twTytulSredniaTygodniowaLiczbaWykonanychPunktowOszacowan",
       "STATISTICS_WIN_LABEL_AVERAGE_WEEKLY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED_TITLE",
       "_twWartoscSredniaTygodniowaLiczbaWykonanychPunktowOszacowan", dwaMiejsca(s.sredniaTygodniowaPunktow())},
      {"_twTytulSredniaMiesiecznaLiczbaWykonanychWpisow",
       "STATISTICS_WIN_LABEL_AVERAGE_MONTHLY_NUMBER_OF_STORIES_ACHIEVED_TITLE",
       "_twWartoscSredniaMiesiecznaLiczbaWykonanychWpisow", dwaMiejsca(s.sredniaMiesiecznaKart())},
      {"_twTytulSredniaMiesiecznaLiczbaWykonanychPunktowOszacowan",
       "STATISTICS_WIN_LABEL_AVERAGE_MONTHLY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED_TITLE",
       "_twWartoscSredniaMiesiecznaLiczbaWykonanychPunktowOszacowan", dwaMiejsca(s.sredniaMiesiecznaPunktow())},
  };
  // Each row adds a translated title, which may wrap, and a plain value that is not translated.
  for (const Wiersz& w : wiersze) {
    tabela->add(std::make_unique<tk::MultiLineLabel>(w.idTytulu, tk::TrText::key(w.klucz)));
    tabela->add(std::make_unique<tk::TextLabel>(w.idWartosci, tk::TrText::plain(w.wartosc)));
  }
  kolumna->add(std::move(tabela));
  tresc->add(std::move(kolumna));

  auto wykresy = std::make_unique<tk::VerticalLayout>();
  auto wykres = [&](const char* id, const char* klucz) {
    auto w = std::make_unique<tk::SimpleBarChart>(id, tk::TrText::key(klucz));
    return wykresy->add(std::move(w));
  };
  wykresStatusy_ = wykres("_wykresLiczbaWpisowWgStatusu", "STATISTICS_WIN_CHART_STORY_COUNT_BY_STATE_TITLE");
  // Six lists, each with its count and bar colour; the bar caption puts the count below the list's
  // name.
  const std::array<std::pair<const char*, std::pair<std::int64_t, std::uint32_t>>, 6> listy{{
      {"STATISTICS_WIN_CHART_STATE_ARCHIVED", {s.liczbaWpisowArchiwum(), 0x909DA9}},
      {"STATISTICS_WIN_CHART_STATE_DONE", {s.liczbaWpisowZrobionych(), 0x6D9BC4}},
      {"STATISTICS_WIN_CHART_STATE_IN_PROGRESS", {s.liczbaWpisowWToku(), 0xD29C00}},
      {"STATISTICS_WIN_CHART_STATE_ACCEPTED", {s.liczbaWpisowZaakceptowanych(), 0x9BED93}},
      {"STATISTICS_WIN_CHART_STATE_NEW", {s.liczbaWpisowNowych(), 0xE6E07B}},
      {"STATISTICS_WIN_CHART_STATE_DELETED", {s.liczbaWpisowUsunietych(), 0xBD4B4B}},
  }};
  for (const auto& [klucz, para] : listy)
    wykresStatusy_->addBar(double(para.first), para.second, etykieta(klucz, para.first));

  struct Typ {
    std::uint64_t flaga;
    std::int64_t wszystkie;
    std::int64_t zakonczone;
    std::uint32_t kolor;
  };
  // One entry per type, shared by both type charts so each type has the same colour in both. The
  // flag picks the type's caption through kluczTypuWpisu.
  const std::array<Typ, 6> typy{{
      {1, s.liczbaBledow(), s.liczbaBledowNaprawionych(), 0xFF4242},
      {2, s.liczbaFunkcjonalnosci(), s.liczbaFunkcjonalnosciZrealizowanych(), 0x88AA00},
      {4, s.liczbaPracInfrastrukturalnych(), s.liczbaPracInfrastrukturalnychZakonczonych(), 0x62C2D9},
      {8, s.liczbaWydan(), s.liczbaWydanZakonczonych(), 0xA97249},
      {16, s.liczbaInnych(), s.liczbaInnychZakonczonych(), 0xFFB380},
      {32, s.liczbaKamieniMilowych(), s.liczbaKamieniMilowychOsiagnietych(), 0xAA87DE},
  }};
  wykresOtwarte_ = wykres("_wykresLiczbaOtwartychWpisowWgTypu", "STATISTICS_WIN_CHART_OPEN_STORY_COUNT_BY_TYPE_TITLE");
  for (const Typ& t : typy) {
    // Open means not finished: 10 of a type with 7 finished give a bar of 3 captioned "(3/10)".
    const std::int64_t otwarte = t.wszystkie - t.zakonczone;
    wykresOtwarte_->addBar(double(otwarte), t.kolor, etykietaCzesci(kluczTypuWpisu(t.flaga), otwarte, t.wszystkie));
  }
  wykresTypy_ = wykres("_wykresLiczbaWpisowWgTypu", "STATISTICS_WIN_CHART_STORY_COUNT_BY_TYPE_TITLE");
  for (const Typ& t : typy) {
    wykresTypy_->addBar(double(t.wszystkie), t.kolor, etykieta(kluczTypuWpisu(t.flaga), t.wszystkie));
  }
  tresc->add(std::move(wykresy));

  // Pushes the footer to the bottom when the window is taller than its content.
  korzen.add(std::make_unique<tk::VSpacer>());
  // The empty entry makes no button, so przyciski[0] is Export and przyciski[1] is OK.
  const StopkaDialogu stopka = dodajStopkeDialogu(
      korzen, {{"_btEksportujDoODT", "STATISTICS_WIN_BTN_EXPORT_TO_ODT", [this] { eksportujDoODT(); }},
               {},
               {"_btOK", "BUTTON_OK", [this] { zamknij(); }}});
  btEksport_ = stopka.przyciski[0];
  btOK_ = stopka.przyciski[1];
}

bool OknoStatystyki::eksportujDoODT() {
  tk::Window* w = okno();
  // Without an open window no dialog is shown; the result is true on every path.
  if (!w) return true;
  tk::FileDialog dialog(
      tk::FileDialogKind::Save, w, tk::TrText::key("EXPORTTOODTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogAskOverwrite | tk::kFileDialogAllowCreateFolder);
  dialog.addFilter(tk::TrText::key("FILEFILTER_ODT_TITLE"), "*.odt");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  // Added before the overwrite question, so the question is about the file written.
  dialog.setDefaultExtension(".odt");
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  // The callback may run after this window has closed, so the captured handle is checked first.
  // Cancel or an empty path does nothing.
  dialog.onResult([zywy = w->handle(), this](int akcja, const std::string& sciezka) {
    if (!zywy || akcja != tk::kActionSave || sciezka.empty()) return;
    try {
      // Builds the report from the current document and writes it. Any exception is shown to the
      // user as its message and does not escape the callback.
      ObslugaODT odt;
      odt.eksportujRaportStanuProjektu(dokument_);
      odt.zapiszPlik(sciezka);
    } catch (const std::exception& e) {
      // The message box appears only while this window is still open.
      if (tk::Window* o = okno()) {
        tk::messageBox(*o, tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tk::TrText::plain(tk::fromUtf8(e.what())),
                       {tk::kActionOk}, 0);
      }
    }
  });
  dialog.show();
  return true;
}

}  // namespace velmora
