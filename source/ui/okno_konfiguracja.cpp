/*
 * Runs the modal program-settings window. zbudujZawartosc builds three groups (start-up, language,
 * the rest) and a Cancel/Defaults/OK footer. pokaz loads the current Konfiguracja into the widgets
 * through wczytajUstawienia, and OK writes them back through zapiszUstawienia. Saving also applies
 * to the running application whatever changed: language, DPI, font face and size, and the card
 * colour mode. Defaults only loads a default-constructed Konfiguracja into the widgets, so nothing
 * is stored until OK.
 */
#include "ui/okno_konfiguracja.h"

#include <algorithm>
#include <memory>

#include "core/konfiguracja.h"
#include "core/narzedzia.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/group_box.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/glowne_okno.h"
#include "ui/kontrolki.h"
#include "ui/uruchomienie.h"
#include "ui/wybor_dpi.h"
#include "ui/wybor_fonta.h"
#include "ui/wybor_rozmiaru_fonta.h"

namespace velmora {

namespace {

// The DPI the toolkit can take: 0 (the screen's) or 72 to 500. A chooser
// value beyond that is clamped, so what is stored is what is in force.
int dpiDoUzycia(int dpi) { return dpi == 0 ? 0 : std::clamp(dpi, 72, 500); }

// The button is handed to rodzic; the returned pointer is how the window reaches it later.
tk::RadioButton* radio(tk::Widget& rodzic, const char* id, tk::TrText tekst) {
  return rodzic.add(std::make_unique<tk::RadioButton>(id, std::move(tekst)));
}

// A label holding one space serves as a line-high gap between rows.
tk::TextLabel* odstep(tk::Widget& rodzic) { return rodzic.add(std::make_unique<tk::TextLabel>("", U" ")); }

}  // namespace

// The default size of 700 by 500 is replaced by the caller's through wRozmiarze in the
// constructor.
OknoBazowe::Opis OknoKonfiguracja::opis() {
  return {"CONFIG_WIN_TITLE",
          "ustawienia_programu",
          tk::kWindowResizable | tk::kWindowModal | tk::kWindowGrowToContent,
          700,
          500,
          tk::Insets(4, 4, 4, 4),
          false};
}

OknoKonfiguracja::OknoKonfiguracja(int szerokosc, int wysokosc, tk::Window* rodzic, GlowneOkno* glowneOkno)
    : OknoBazowe(opis().wRozmiarze(szerokosc, wysokosc), rodzic), glowneOkno_(glowneOkno) {
  // Built at once, so every widget pointer is set before pokaz() loads the settings into them.
  zbuduj();
}

void OknoKonfiguracja::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  // Start-up.
  auto gbStart =
      std::make_unique<tk::GroupBox>("gbUruchamianie", tk::TrText::key("CONFIG_WIN_LABEL_RUN_SETTINGS_TITLE"));
  gbStart->setLayoutWidth(tk::kFill);
  // rbStart_ index i is saved as DzialaniePoUruchomieniu value i and loaded the same way, so the
  // order of these buttons must follow that enum.
  rbStart_[0] =
      radio(*gbStart, "rbUruchamianiePustyProjekt", tk::TrText::key("CONFIG_WIN_RADIO_SHOW_EMPTY_PROJECT_TITLE"));
  rbStart_[1] = radio(*gbStart, "rbUruchamianieOstatniProjekt",
                      tk::TrText::key("CONFIG_WIN_RADIO_SHOW_LAST_OPENED_PROJECT_TITLE"));
  rbStart_[2] =
      radio(*gbStart, "rbUruchamianieWybranyProjekt", tk::TrText::key("CONFIG_WIN_RADIO_SHOW_CHOSEN_PROJECT_TITLE"));
  auto sciezka = std::make_unique<tk::HorizontalLayout>("ten");
  sciezka->setLayoutWidth(tk::kFill);
  sciezka->setAlignment(tk::kAlignHCenter | tk::kAlignVCenter);
  elWybranyProjekt_ = sciezka->add(std::make_unique<tk::EditLine>("elWybranyProjekt"));
  elWybranyProjekt_->setLayoutWidth(tk::kFill);
  elWybranyProjekt_->setAlignment(tk::kAlignHCenter | tk::kAlignVCenter);
  sciezka->add(std::make_unique<tk::Button>("btWybierzProjekt", tk::TrText::key("CONFIG_WIN_BTN_CHOOSE_PROJECT")))
      ->clicked.assign([this](tk::Widget*) {
        wybierzProjekt();
        return true;
      });
  gbStart->add(std::move(sciezka));
  korzen.add(std::move(gbStart));

  // Language: the names are never translated.
  auto gbJezyk = std::make_unique<tk::GroupBox>("gbJezyk", tk::TrText::key("CONFIG_WIN_LABEL_LANGUAGE_SETTINGS_TITLE"));
  gbJezyk->setLayoutWidth(tk::kFill);
  rbAngielski_ = radio(*gbJezyk, "rbJezykAngielski", tk::TrText::plain(U"English"));
  // The Polish button has no id; the window reaches it only through rbPolski_.
  rbPolski_ = radio(*gbJezyk, "", tk::TrText::plain(U"Polski"));
  korzen.add(std::move(gbJezyk));

  // The rest.
  auto gbInne = std::make_unique<tk::GroupBox>("gbInne", tk::TrText::key("CONFIG_WIN_LABEL_OTHER_SETTINGS_TITLE"));
  gbInne->setLayoutWidth(tk::kFill);
  gbInne->setLayoutHeight(tk::kFill);
  gbInne->add(std::make_unique<tk::TextLabel>("", tk::TrText::key("CONFIG_WIN_LABEL_UI_SETTINGS_TITLE")));
  wyborDpi_ = gbInne->add(std::make_unique<WyborDPI>());
  wyborFonta_ = gbInne->add(std::make_unique<WyborFonta>());
  wyborRozmiaru_ = gbInne->add(std::make_unique<WyborRozmiaruFonta>());
  cbPodKursorem_ = gbInne->add(std::make_unique<tk::CheckBox>(
      "cbPrzyPrzeciaganiuPokazCoJestPodKursorem",
      tk::TrText::key("CONFIG_WIN_WHILE_STORY_DRAGGING_SHOW_WHAT_IS_UNDER_THE_CURSOR_TITLE")));
  cbPodKursorem_->setTooltip(tk::TrText::key("CONFIG_WIN_WHILE_STORY_DRAGGING_SHOW_WHAT_IS_UNDER_THE_CURSOR_TOOLTIP"));
  odstep(*gbInne);
  auto kolory = std::make_unique<tk::VerticalLayout>();
  // As wide as the group, so the radio captions keep to one line.
  kolory->setLayoutWidth(tk::kFill);
  kolory->add(std::make_unique<tk::TextLabel>("", tk::TrText::key("CONFIG_WIN_LABEL_STORY_PAINT_MODE_TITLE")));
  // rbKolory_ index i maps to KoloryWpisow value i, both when loading and when saving.
  rbKolory_[0] = radio(*kolory, "rbKoloryWpisowDomyslne",
                       tk::TrText::key("CONFIG_WIN_RADIO_STORY_PAINT_MODE_DEFAULT_COLORS_TITLE"));
  rbKolory_[1] = radio(*kolory, "rbKoloryWpisowZalezneOdTypuStonowane",
                       tk::TrText::key("CONFIG_WIN_RADIO_STORY_PAINT_MODE_TYPE_DEPENDENT_TONED_COLORS_TITLE"));
  rbKolory_[2] = radio(*kolory, "rbKoloryWpisowZalezneOdTypuIntensywne",
                       tk::TrText::key("CONFIG_WIN_RADIO_STORY_PAINT_MODE_TYPE_DEPENDENT_INTENSIVE_COLORS_TITLE"));
  odstep(*kolory);
  gbInne->add(std::move(kolory));
  gbInne->add(std::make_unique<tk::TextLabel>("", tk::TrText::key("CONFIG_WIN_LABEL_FILTER_SETTINGS_TITLE")));
  cbFiltrujPoKliknieciu_ = gbInne->add(
      std::make_unique<tk::CheckBox>("cbFiltrujPoWcisnieciuPrzyciskuFiltruj",
                                     tk::TrText::key("CONFIG_WIN_CHECKBOX_FILTER_ONLY_ON_FILTER_BUTTON_CLICK_TITLE")));
  // The spacer takes the group's spare height, so its rows stay at the top.
  gbInne->add(std::make_unique<tk::VSpacer>());
  korzen.add(std::move(gbInne));

  // The empty entries add no button: przyciski indexes only the three named ones, Cancel, Defaults
  // and OK.
  const StopkaDialogu stopka =
      dodajStopkeDialogu(korzen, {{"btAnuluj", "BUTTON_CANCEL", [this] { zamknij(); }},
                                  {},
                                  {"btUstawieniaDomyslne", "CONFIG_WIN_BTN_DEFAULT_SETTINGS", [this] { onDomyslne(); }},
                                  {},
                                  {"btOK", "BUTTON_OK", [this] { onOK(); }}});
  stopka.linia->setMargins(tk::Insets(8, 8, 8, 8));
  stopka.rzad->setMargins(tk::Insets(3, 0, 3, 1));
  btAnuluj_ = stopka.przyciski[0];
  btDomyslne_ = stopka.przyciski[1];
  btOK_ = stopka.przyciski[2];
}

void OknoKonfiguracja::pokaz() {
  // A closed window is rebuilt, and settings are reloaded on every show, so edits left behind by
  // Cancel are discarded.
  if (!okno()) zbuduj();
  if (Konfiguracja* k = konfiguracja()) wczytajUstawienia(*k);
  okno()->show();
}

void OknoKonfiguracja::wczytajUstawienia(Konfiguracja& k) {
  if (!okno()) return;
  const int start = static_cast<int>(k.dzialaniePoUruchomieniu);
  // Only the radio whose index equals the stored value is checked; a value outside 0 to 2 checks
  // none.
  for (int i = 0; i < 3; ++i) rbStart_[std::size_t(i)]->setChecked(i == start);
  elWybranyProjekt_->setText(tk::fromUtf8(k.plikDoOtwarcia));
  // Any language other than "pl" shows English checked.
  const bool polski = k.jezyk == "pl";
  rbPolski_->setChecked(polski);
  rbAngielski_->setChecked(!polski);
  const int kolory = static_cast<int>(k.koloryWpisow);
  for (int i = 0; i < 3; ++i) rbKolory_[std::size_t(i)]->setChecked(i == kolory);
  wyborDpi_->ustawDPI(k.dpi);

  if (k.nazwaFonta.empty()) {
    wyborFonta_->wybierzDomyslny();
  } else {
    bool znaleziony = false;
    // The loop does not stop at a match, so if two entries share the name the last one is
    // selected.
    for (int i = 0; i < wyborFonta_->liczbaPozycji(); ++i) {
      if (wyborFonta_->nazwaPozycji(i) == k.nazwaFonta) {
        wyborFonta_->wybierzPozycje(i);
        znaleziony = true;
      }
    }
    if (!znaleziony) {
      // A face this machine does not have: back to the default list at once.
      tk::Application& app = tk::Application::instance();
      app.setThemeFontFace(std::string(Konfiguracja::domyslneFonty));
      // This clears the name in k itself, so the configuration passed in no longer names the
      // missing face, and themeChanged applies the default list at once.
      k.nazwaFonta.clear();
      app.themeChanged();
      wyborFonta_->wybierzDomyslny();
    }
  }

  wyborRozmiaru_->ustawRozmiar(k.rozmiarFonta);
  cbPodKursorem_->setChecked(k.pokazCoPodKursorem);
  cbFiltrujPoKliknieciu_->setChecked(k.filtrujTylkoPoKliknieciu);
}

void OknoKonfiguracja::zapiszUstawienia(Konfiguracja& k) {
  if (!okno()) return;
  tk::Application& app = tk::Application::instance();

  // The first checked radio wins; with none checked the stored value stays as it was.
  for (int i = 0; i < 3; ++i) {
    if (rbStart_[std::size_t(i)]->isChecked()) {
      k.dzialaniePoUruchomieniu = static_cast<DzialaniePoUruchomieniu>(i);
      break;
    }
  }
  k.plikDoOtwarcia = tk::toUtf8(elWybranyProjekt_->text());

  k.jezyk = rbPolski_->isChecked() ? "pl" : "en";
  // Every window follows the translator's language-changed signal.
  if (k.jezyk != tk::Translator::instance().language()) app.setLanguage(k.jezyk);

  bool motywZmieniony = false;
  // dpiDoUzycia keeps 0 and clamps the rest, so 50 is stored as 72 and 600 as 500, and the stored
  // and applied values match.
  const int dpi = dpiDoUzycia(wyborDpi_->dpi());
  k.dpi = dpi;
  // The override is set only when it differs, so an unchanged DPI causes no theme refresh.
  if (dpi != app.dpiOverride()) {
    app.setDpiOverride(dpi);
    motywZmieniony = true;
  }

  // Three cases change the font: default stored and a named face chosen, a named face stored and
  // the default chosen (back to the default list), or a different named face chosen; any other
  // combination leaves font and theme as they are.
  const bool domyslny = wyborFonta_->czyDomyslny();
  if (k.nazwaFonta.empty()) {
    if (!domyslny) {
      k.nazwaFonta = wyborFonta_->nazwaFonta();
      app.setThemeFontFace(k.nazwaFonta);
      motywZmieniony = true;
    }
  } else if (domyslny) {
    k.nazwaFonta.clear();
    app.setThemeFontFace(std::string(Konfiguracja::domyslneFonty));
    motywZmieniony = true;
  } else if (wyborFonta_->nazwaFonta() != k.nazwaFonta) {
    k.nazwaFonta = wyborFonta_->nazwaFonta();
    app.setThemeFontFace(k.nazwaFonta);
    motywZmieniony = true;
  }

  const std::int32_t rozmiar = wyborRozmiaru_->rozmiar();
  if (k.rozmiarFonta != rozmiar) {
    k.rozmiarFonta = rozmiar;
    // Only the applied size goes through rozmiarFontaDoUzycia and scaling; k keeps the size as
    // chosen.
    app.setThemeFontSize(tk::makeScaledFontSize(rozmiarFontaDoUzycia(rozmiar)));
    motywZmieniony = true;
  }
  // DPI, face and size share one themeChanged call, so windows are restyled once however many of
  // them changed.
  if (motywZmieniony) app.themeChanged();

  k.pokazCoPodKursorem = cbPodKursorem_->isChecked();

  // With no colour radio checked this falls back to index 0.
  int kolory = 0;
  for (int i = 0; i < 3; ++i) {
    if (rbKolory_[std::size_t(i)]->isChecked()) {
      kolory = i;
      break;
    }
  }
  if (kolory != static_cast<int>(k.koloryWpisow)) {
    k.koloryWpisow = static_cast<KoloryWpisow>(kolory);
    // Cards are restyled only when the mode changed and a main window was given.
    if (glowneOkno_) glowneOkno_->odswiezStylWpisow();
  }

  k.filtrujTylkoPoKliknieciu = cbFiltrujPoKliknieciu_->isChecked();
}

void OknoKonfiguracja::onOK() {
  // Without a Konfiguracja nothing is saved, but the window still closes.
  if (Konfiguracja* k = konfiguracja()) zapiszUstawienia(*k);
  zamknij();
}

void OknoKonfiguracja::onDomyslne() {
  // A fresh Konfiguracja holds the defaults; it is only shown in the widgets and reaches the real
  // settings only through OK.
  Konfiguracja domyslna;
  wczytajUstawienia(domyslna);
}

void OknoKonfiguracja::wybierzProjekt() {
  tk::FileDialog dialog(
      tk::FileDialogKind::Open, okno(), tk::TrText::key("CHOOSEPROJECTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogMustExist | tk::kFileDialogAllowCreateFolder);
  // .velm files are offered first, with all files as the second filter.
  dialog.addFilter(tk::TrText::key("FILEFILTER_VELM_TITLE"), "*.velm");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  // The dialog dies with this window, so the handler never outlives it.
  dialog.onResult([this](int akcja, const std::string& sciezka) {
    // Only an Open result fills the path; any other result leaves it as it was.
    if (akcja == tk::kActionOpen && elWybranyProjekt_) elWybranyProjekt_->setText(tk::fromUtf8(sciezka));
  });
  dialog.show();
}

}  // namespace velmora
