/*
 * Builds the add-link window, and the pieces it shares with the add-file window: a card header, a
 * target field with its error line, and the Cancel/OK row. Each piece is a small struct whose
 * zbuduj adds widgets to a parent and keeps handles to them. sprawdzCel runs on every change of
 * kind, target or displayed name; it enables or disables OK and shows or hides the error. onOK
 * trusts OK's state, makes an absolute file or folder path point into the project's folder,
 * creates the link, logs it and stamps the card. zapomnij nulls all handles on close, and pokaz
 * rebuilds and checks again.
 */
#include "ui/okno_dodaj_link.h"

#include <filesystem>
#include <memory>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace fs = std::filesystem;

// ---- shared with the add-file window

void NaglowekKarty::zbuduj(tk::Widget& rodzic) {
  auto wiersz = std::make_unique<tk::HorizontalLayout>();
  wiersz->setLayoutWidth(tk::kFill);
  wiersz->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  // These images are placeholders until wypelnij sets the card's own.
  typ = wiersz->add(std::make_unique<tk::ImageWidget>("typWpisu", "funkcjonalnosc_kol"));
  oszacowanie = wiersz->add(std::make_unique<tk::ImageWidget>("imgOszacowanie", "oszacowanie_05_kol"));
  numerITytul = wiersz->add(std::make_unique<tk::MultiLineLabel>("twNumerITytulWpisu"));
  numerITytul->setLayoutWidth(tk::kFill);
  // rzad is set last and serves callers as the sign that the header was built.
  rzad = rodzic.add(std::move(wiersz));
}

// Requires zbuduj to have run: the handles are used without tests.
void NaglowekKarty::wypelnij(const Wpis& wpis, const KluczeOszacowan& klucze) {
  numerITytul->setText(tk::TrText::plain(wpis.numerJakoTekst() + U": " + wpis.tytul()));
  typ->setImage(ikonaTypuWpisu(wpis.typ()));
  typ->setTooltip(tk::TrText::key(kluczTypuWpisu(wpis.typ())));
  const std::string ikona = ikonaOszacowania(wpis.aktualneOszacowanie());
  if (ikona.empty()) {
    oszacowanie->setVisible(false);
    return;
  }
  oszacowanie->setVisible(true);
  oszacowanie->setImage(ikona);
  // 2, 4, 8 ... 64: the tooltip of 0, 1, 2, 3, 5 and 8 points.
  for (std::size_t i = 0; i < klucze.size(); ++i) {
    // Example: an estimate of 16 equals 2 << 3, so klucze[3] is used, the 3-point key in this
    // file's table; a value with no match leaves the tooltip as it was.
    if (wpis.aktualneOszacowanie() == (std::uint64_t{2} << i)) oszacowanie->setTooltip(tk::TrText::key(klucze[i]));
  }
}

// The colour of the error line.
constexpr tk::Color kKolorBledu = tk::Color::rgb(205, 92, 92);

void dodajOdstep(tk::Widget& rodzic, int wysokosc) {
  auto odstep = std::make_unique<tk::PlainWidget>();
  // The height is given in device-independent units and converted to pixels here.
  odstep->setLayoutHeight(tk::dipToPixels(wysokosc));
  rodzic.add(std::move(odstep));
}

void PoleCelu::zbuduj(tk::Widget& rodzic, const char* kluczTytulu, std::function<void()> naZmiane,
                      std::function<void()> naWybor) {
  tytul = rodzic.add(std::make_unique<tk::TextLabel>("twTytulCel", tk::TrText::key(kluczTytulu)));
  auto* rzad = rodzic.add(std::make_unique<tk::HorizontalLayout>());
  rzad->setLayoutWidth(tk::kFill);
  cel = rzad->add(std::make_unique<tk::EditLine>("elCel"));
  cel->setLayoutWidth(tk::kFill);
  cel->setAlignment(tk::kAlignHCenter | tk::kAlignVCenter);
  cel->contentChanged.assign([naZmiane](tk::Widget*) { naZmiane(); });
  wybierz = rzad->add(
      std::make_unique<tk::Button>("btWybierzCel", tk::TrText::key("ADD_LINK_WIN_BUTTON_CHOOSE_TARGET_TITLE")));
  wybierz->clicked.assign([naWybor = std::move(naWybor)](tk::Widget*) {
    naWybor();
    return true;
  });
  blad = rodzic.add(std::make_unique<tk::TextLabel>("twBlad"));
  blad->setTextColor(kKolorBledu);
  // The error line starts hidden and is shown only by a failed check.
  blad->setVisible(false);
}

void PrzyciskiDialogu::zbuduj(tk::Widget& rodzic, std::function<void()> naAnuluj, std::function<void()> naOK) {
  rodzic.add(std::make_unique<tk::VSpacer>());
  rodzic.add(std::make_unique<LiniaPrzedNawigacja>("liniaPrzedNawigacja"));
  rzad = rodzic.add(std::make_unique<tk::HorizontalLayout>());
  rzad->setLayoutWidth(tk::kFill);
  anuluj = rzad->add(std::make_unique<tk::Button>("btAnuluj", tk::TrText::key("BUTTON_CANCEL")));
  anuluj->clicked.assign([naAnuluj = std::move(naAnuluj)](tk::Widget*) {
    naAnuluj();
    return true;
  });
  rzad->add(std::make_unique<tk::HSpacer>());
  ok = rzad->add(std::make_unique<tk::Button>("btOK", tk::TrText::key("BUTTON_OK")));
  ok->clicked.assign([naOK = std::move(naOK)](tk::Widget*) {
    naOK();
    return true;
  });
}

// Example: "docs/a.txt" with the folder "/home/p/" gives "/home/p/docs/a.txt". The two are joined
// by plain concatenation with no separator added; an empty text, a text starting with '/' or an
// empty folder gives the text unchanged.
std::string sciezkaWFolderzeProjektu(const std::u32string& tekst, const std::string& folderPliku) {
  const std::string sciezka = tk::toUtf8(tekst);
  if (sciezka.empty() || sciezka[0] == '/' || folderPliku.empty()) return sciezka;
  return folderPliku + sciezka;
}

namespace {

constexpr NaglowekKarty::KluczeOszacowan kKluczeOszacowan = {
    "ADD_LINK_WIN_ESTIMATION_ICON_0_TOOLTIP", "ADD_LINK_WIN_ESTIMATION_ICON_1_TOOLTIP",
    "ADD_LINK_WIN_ESTIMATION_ICON_2_TOOLTIP", "ADD_LINK_WIN_ESTIMATION_ICON_3_TOOLTIP",
    "ADD_LINK_WIN_ESTIMATION_ICON_5_TOOLTIP", "ADD_LINK_WIN_ESTIMATION_ICON_8_TOOLTIP"};

}  // namespace

// ---- the window

OknoDodajLink::OknoDodajLink(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty(
          {"ADD_LINK_WIN_TITLE", "link_lub_plik", tk::kWindowResizable, szerokosc, wysokosc, tk::Insets(4, 4, 4, 4)},
          rodzic, dokument, wpis) {
  // Built here rather than in the base constructor, where the virtual zbudujZawartosc would not
  // yet reach this class.
  zbuduj();
}

void OknoDodajLink::pokaz() {
  if (!okno()) zbuduj();
  // The check runs on every showing because a file or folder may have appeared or vanished since
  // the window was last open.
  sprawdzCel();
  OknoKarty::pokaz();
}

void OknoDodajLink::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  naglowek_.zbuduj(korzen);
  dodajOdstep(korzen, 12);

  twRodzajLinku_ = korzen.add(
      std::make_unique<tk::TextLabel>("twRodzajLinku", tk::TrText::key("ADD_LINK_WIN_LABEL_LINK_TYPE_TITLE")));
  rzadRodzaju_ = korzen.add(std::make_unique<tk::HorizontalLayout>());
  rzadRodzaju_->setLayoutWidth(tk::kFill);
  auto radio = [this](const char* id, const char* klucz) {
    auto* rb = rzadRodzaju_->add(std::make_unique<tk::RadioButton>(id, tk::TrText::key(klucz)));
    rb->setLayoutWidth(tk::kWrap);
    // Only the newly checked button reacts, so one change of kind runs zmienionoRodzaj once, not
    // also for the button being unchecked.
    rb->checkChanged.assign([this](tk::Widget*, bool zaznaczony) {
      if (zaznaczony) zmienionoRodzaj();
    });
    return rb;
  };
  rbLinkWWW_ = radio("rbLinkWWW", "ADD_LINK_WIN_RADIO_LINK_TYPE_WWW_TITLE");
  rbLinkDoPliku_ = radio("rbLinkDoPliku", "ADD_LINK_WIN_RADIO_LINK_TYPE_FILE_TITLE");
  rbLinkDoFolderu_ = radio("rbLinkDoFolderu", "ADD_LINK_WIN_RADIO_LINK_TYPE_FOLDER_TITLE");
  rbLinkWWW_->setChecked(true);
  dodajOdstep(korzen, 12);

  // A temporary: its handles are copied into members and the struct ends with this method.
  PoleCelu pole;
  pole.zbuduj(
      korzen, "ADD_LINK_WIN_LABEL_LINK_TARGET_TITLE", [this] { sprawdzCel(); }, [this] { wybierzCel(); });
  twTytulCel_ = pole.tytul;
  elCel_ = pole.cel;
  btWybierzCel_ = pole.wybierz;
  // The browse button and the path-form row start hidden because WWW is the starting kind.
  btWybierzCel_->setVisible(false);
  twBlad_ = pole.blad;

  rzadFormySciezki_ = korzen.add(std::make_unique<tk::HorizontalLayout>());
  rzadFormySciezki_->setLayoutWidth(tk::kFill);
  rbSciezkaAbsolutna_ = rzadFormySciezki_->add(std::make_unique<tk::RadioButton>(
      "rbSciezkaAbsolutna", tk::TrText::key("ADD_LINK_WIN_RADIO_LINK_FILE_TYPE_ABSOLUTE_TITLE")));
  rbSciezkaAbsolutna_->setLayoutWidth(tk::kWrap);
  rbSciezkaRelatywna_ = rzadFormySciezki_->add(std::make_unique<tk::RadioButton>(
      "rbSciezkaRelatywna", tk::TrText::key("ADD_LINK_WIN_RADIO_LINK_FILE_TYPE_RELATIVE_TITLE")));
  rbSciezkaRelatywna_->setLayoutWidth(tk::kWrap);
  rbSciezkaAbsolutna_->setChecked(true);
  rzadFormySciezki_->setVisible(false);
  dodajOdstep(korzen, 12);

  twTytulWyswietlanaNazwa_ = korzen.add(std::make_unique<tk::TextLabel>(
      "twTytulWyswietlanaNazwa", tk::TrText::key("ADD_LINK_WIN_LABEL_LINK_DISPLAYED_NAME_TITLE")));
  elWyswietlanaNazwa_ = korzen.add(std::make_unique<tk::EditLine>("elWyswietlanaNazwa"));
  elWyswietlanaNazwa_->setLayoutWidth(tk::kFill);
  elWyswietlanaNazwa_->contentChanged.assign([this](tk::Widget*) { sprawdzCel(); });

  PrzyciskiDialogu przyciski;
  przyciski.zbuduj(
      korzen, [this] { zamknij(); }, [this] { onOK(); });
  rzadPrzyciskow_ = przyciski.rzad;
  btAnuluj_ = przyciski.anuluj;
  btOK_ = przyciski.ok;
}

void OknoDodajLink::poZbudowaniu() { ustawNaglowek(); }

void OknoDodajLink::zapomnij() {
  // Resetting the whole header, rzad included, makes ustawNaglowek treat it as unbuilt.
  naglowek_ = {};
  twRodzajLinku_ = nullptr;
  rzadRodzaju_ = nullptr;
  rbLinkWWW_ = rbLinkDoPliku_ = rbLinkDoFolderu_ = nullptr;
  twTytulCel_ = nullptr;
  elCel_ = nullptr;
  btWybierzCel_ = nullptr;
  twBlad_ = nullptr;
  rzadFormySciezki_ = nullptr;
  rbSciezkaAbsolutna_ = rbSciezkaRelatywna_ = nullptr;
  twTytulWyswietlanaNazwa_ = nullptr;
  elWyswietlanaNazwa_ = nullptr;
  rzadPrzyciskow_ = nullptr;
  btAnuluj_ = btOK_ = nullptr;
}

void OknoDodajLink::ustawNaglowek() {
  if (wpis() && naglowek_.rzad) naglowek_.wypelnij(*wpis(), kKluczeOszacowan);
}

void OknoDodajLink::zmienionoRodzaj() {
  // The radio buttons are built before the widgets this shows.
  if (!rzadFormySciezki_ || !btWybierzCel_) return;
  // The file and folder kinds both show the path-form row and the browse button.
  const bool sciezka = !rbLinkWWW_->isChecked();
  rzadFormySciezki_->setVisible(sciezka);
  btWybierzCel_->setVisible(sciezka);
  sprawdzCel();
}

std::uint64_t OknoDodajLink::wybranyTyp() const {
  // Example: folder with relative form gives 16, file with absolute form gives 2; the WWW kind and
  // an unbuilt window give 1.
  if (!rbLinkDoPliku_ || !rbLinkDoFolderu_) return 1;
  const bool wzgledna = rbSciezkaRelatywna_ && rbSciezkaRelatywna_->isChecked();
  if (rbLinkDoPliku_->isChecked()) return wzgledna ? 4 : 2;
  if (rbLinkDoFolderu_->isChecked()) return wzgledna ? 16 : 8;
  return 1;
}

void OknoDodajLink::pokazBlad(const char* klucz) {
  // Callers return this call's result in order to stop checking at the first failure.
  btOK_->setEnabled(false);
  twBlad_->setText(tk::TrText::key(klucz));
  twBlad_->setVisible(true);
}

void OknoDodajLink::sprawdzCel() {
  if (!elCel_ || !btOK_ || !twBlad_) return;
  const std::u32string cel = elCel_->text();
  // A target of only white space is empty for every kind.
  if (tk::trim(cel).empty()) return pokazBlad("ADD_LINK_WIN_ERROR_EMPTY_TARGET_TITLE");
  const bool plik = rbLinkDoPliku_->isChecked();
  const bool folder = rbLinkDoFolderu_->isChecked();
  if (plik || folder) {
    std::error_code ec;
    // With the error_code form, a failure to read the status does not throw; it yields a status
    // that fs::exists reports as missing, so an unreadable path shows the not-exists error. A
    // relative text is resolved against the project's folder.
    const auto stan = fs::status(sciezkaWFolderzeProjektu(cel, dokument().folderPliku()), ec);
    if (!fs::exists(stan)) return pokazBlad("ADD_LINK_WIN_ERROR_TARGET_NOT_EXISTS_TITLE");
    if (folder && !fs::is_directory(stan)) return pokazBlad("ADD_LINK_WIN_ERROR_TARGET_IS_NOT_DIRECTORY_TITLE");
    if (plik && fs::is_directory(stan)) return pokazBlad("ADD_LINK_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE");
  }
  // A WWW target passes once it is not blank.
  btOK_->setEnabled(true);
  twBlad_->setVisible(false);
}

void OknoDodajLink::wybierzCel() {
  tk::Window* w = okno();
  if (!w) return;
  const bool plik = rbLinkDoPliku_->isChecked();
  // Any kind but file opens a folder chooser, and must-exist is added only for files.
  tk::FileDialog dialog(plik ? tk::FileDialogKind::Open : tk::FileDialogKind::ChooseFolder, w,
                        tk::TrText::key(plik ? "CHOOSEFILEDLG_TITLE" : "CHOOSEFOLDERDLG_TITLE"),
                        tk::kFileDialogModal | tk::kFileDialogResizable | (plik ? tk::kFileDialogMustExist : 0u));
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setStartFolder(dokument().folderPliku());
  // The dialog closes with this window; the editor is checked all the same.
  dialog.onResult([edytor = elCel_->handle(), this](int akcja, const std::string& sciezka) {
    if (edytor) onWybranoCel(akcja, sciezka);
  });
  dialog.show();
}

void OknoDodajLink::onWybranoCel(int akcja, const std::string& sciezka) {
  // A result other than Open, such as a cancelled dialog, leaves the target as it was.
  if (!elCel_ || akcja != tk::kActionOpen) return;
  elCel_->setText(tk::fromUtf8(sciezka));
}

void OknoDodajLink::onOK() {
  // OK's enabled state carries the last sprawdzCel result, so the target is not checked again
  // here.
  if (!okno() || !btOK_->isEnabled()) return;
  const DataCzas teraz = DataCzas::teraz();
  const std::uint64_t typ = wybranyTyp();
  std::u32string cel = elCel_->text();
  // A relative text was checked in the project's folder; an absolute link
  // must point there too, not into the program's current folder.
  if ((typ == 2 || typ == 8) && !cel.empty() && cel[0] != U'/' && !dokument().folderPliku().empty()) {
    cel = tk::fromUtf8(Narzedzia::normalizujSciezke(sciezkaWFolderzeProjektu(cel, dokument().folderPliku())));
  }
  // The link is created before the activity record that refers to it.
  Link* link = dokument().linki.utworzLink(wpis(), typ, cel, elWyswietlanaNazwa_->text());
  dokument().aktywnosci.dodajDodanoLink(teraz, wpis(), link);
  // The card is stamped only while it still exists; the project is marked modified in either case.
  if (wpis()) wpis()->ustawDateModyfikacji(teraz);
  dokument().oznaczZmodyfikowany();
  zamknij();
}

}  // namespace velmora
