/*
 * Builds the add-comment window for one card and saves the comment. zbudujZawartosc lays out the
 * widgets, and poZbudowaniu fills the header and sets OK once the root sits in the window. Each
 * edit of the text re-runs aktualizujOK. OK goes through naOK, which repeats the check, then
 * creates the comment, logs it and stamps the card with one shared time before closing. zapomnij
 * nulls every widget handle when the window closes, so every method that touches widgets tests its
 * handles first.
 */
#include "ui/okno_dodaj_komentarz.h"

#include <memory>
#include <string>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/wpis.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/kontrolki.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

namespace {

// The estimate image's tooltip key; empty for "to evaluate" (no image).
const char* kluczPodpowiedziOszacowania(std::uint64_t oszacowanie) {
  switch (static_cast<OszacowanieWpisu>(oszacowanie)) {
    case OszacowanieWpisu::PUNKTY_0:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_0_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_1:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_1_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_2:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_2_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_3:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_3_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_5:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_5_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_8:
      return "ADD_COMMENT_WIN_ESTIMATION_ICON_8_TOOLTIP";
    // Any other value, one without a point count in the list, gives an empty key.
    default:
      return "";
  }
}

}  // namespace

OknoDodajKomentarz::OknoDodajKomentarz(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument, Wpis* wpis)
    : OknoKarty(
          {"ADD_COMMENT_WIN_TITLE", "komentarz", tk::kWindowResizable, szerokosc, wysokosc, tk::Insets(4, 4, 4, 4)},
          rodzic, dokument, wpis) {
  // Called here rather than in OknoBazowe's constructor, because during the base constructor the
  // virtual zbudujZawartosc would not reach this class.
  zbuduj();
}

void OknoDodajKomentarz::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  korzen.setLayoutWidth(tk::kFill);
  korzen.setLayoutHeight(tk::kFill);

  auto* naglowek = korzen.add(std::make_unique<tk::HorizontalLayout>());
  naglowek->setLayoutWidth(tk::kFill);
  naglowek->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);
  imgTyp_ = naglowek->add(std::make_unique<tk::ImageWidget>("typWpisu"));
  imgOszacowanie_ = naglowek->add(std::make_unique<tk::ImageWidget>("imgOszacowanie"));
  twNumerITytul_ = naglowek->add(std::make_unique<tk::MultiLineLabel>("twNumerITytulWpisu"));
  twNumerITytul_->setLayoutWidth(tk::kFill);

  auto* odstep = korzen.add(std::make_unique<tk::VSpacer>());
  odstep->setLayoutHeight(tk::kWrap);
  odstep->setMinHeight(2);

  korzen.add(std::make_unique<tk::TextLabel>("twTrescKomentarzaTytul",
                                             tk::TrText::key("ADD_COMMENT_WIN_LABEL_COMMENT_CONTENT_TITLE")));
  ebTresc_ = korzen.add(std::make_unique<tk::EditBox>("ebTrescKomentarza"));
  ebTresc_->setLayoutWidth(tk::kFill);
  ebTresc_->setLayoutHeight(tk::kFill);
  // Every edit re-evaluates whether OK may be pressed.
  ebTresc_->contentChanged.assign([this](tk::Widget*) { aktualizujOK(); });

  korzen.add(std::make_unique<LiniaPrzedNawigacja>("liniaPrzedNawigacja"));
  auto* rzad = korzen.add(std::make_unique<tk::HorizontalLayout>());
  rzad->setLayoutWidth(tk::kFill);
  rzad->add(std::make_unique<tk::Button>("btAnuluj", tk::TrText::key("BUTTON_CANCEL")))
      ->clicked.assign([this](tk::Widget*) {
        // Cancel only closes; the typed text goes with the window, so the next opening starts
        // empty.
        zamknij();
        return true;
      });
  rzad->add(std::make_unique<tk::HSpacer>());
  btOK_ = rzad->add(std::make_unique<tk::Button>("btOK", tk::TrText::key("BUTTON_OK")));
  btOK_->clicked.assign([this](tk::Widget*) {
    naOK();
    return true;
  });
}

void OknoDodajKomentarz::poZbudowaniu() {
  // The header is filled only after building, so a rebuilt window shows the card's present number,
  // title and estimate; aktualizujOK then starts OK disabled for the empty editor.
  wypelnijNaglowek();
  aktualizujOK();
}

void OknoDodajKomentarz::zapomnij() {
  // Called from the close handler once the widgets are destroyed; nulled handles make later calls
  // such as aktualizujOK or naOK do nothing.
  imgTyp_ = nullptr;
  imgOszacowanie_ = nullptr;
  twNumerITytul_ = nullptr;
  ebTresc_ = nullptr;
  btOK_ = nullptr;
}

void OknoDodajKomentarz::wypelnijNaglowek() {
  const Wpis* karta = wpis();
  // Nothing to fill when the card was destroyed (wpis() is then null) or the window is not built.
  if (!karta || !twNumerITytul_) return;
  twNumerITytul_->setText(tk::TrText::plain(karta->numerJakoTekst() + U": " + karta->tytul()));
  imgTyp_->setImage(ikonaTypuWpisu(karta->typ()));
  imgTyp_->setTooltip(tk::TrText::key(kluczTypuWpisu(karta->typ())));
  const std::string ikona = ikonaOszacowania(karta->aktualneOszacowanie());
  // An estimate with no icon hides the image as Gone, so it leaves no gap in the header row.
  if (ikona.empty()) {
    imgOszacowanie_->setVisibility(tk::Visibility::Gone);
  } else {
    imgOszacowanie_->setImage(ikona);
    imgOszacowanie_->setTooltip(tk::TrText::key(kluczPodpowiedziOszacowania(karta->aktualneOszacowanie())));
    imgOszacowanie_->setVisibility(tk::Visibility::Visible);
  }
}

void OknoDodajKomentarz::pokaz() {
  // Rebuilding first means OknoBazowe::pokaz below finds the window open and only shows it.
  if (!okno()) zbuduj();
  aktualizujOK();
  OknoBazowe::pokaz();
}

void OknoDodajKomentarz::aktualizujOK() {
  // Both handles are tested because this is public and may run while the window is closed.
  if (btOK_ && ebTresc_) btOK_->setEnabled(maTresc(ebTresc_->text()));
}

void OknoDodajKomentarz::naOK() {
  Wpis* karta = wpis();
  // The check is repeated so a call with blank text, a closed window or a destroyed card creates
  // nothing.
  if (!ebTresc_ || !karta || !maTresc(ebTresc_->text())) return;
  // One time read serves the activity record and the card's stamp, so both carry the same moment.
  const DataCzas teraz = DataCzas::teraz();
  Dokument& projekt = dokument();
  // The comment is created first because the activity record refers to it.
  Komentarz* komentarz = projekt.komentarze.utworzKomentarz(karta, ebTresc_->text());
  projekt.aktywnosci.dodajDodanoKomentarz(teraz, karta, komentarz);
  ostemplujZmianeKarty(*karta, projekt, teraz);
  zamknij();
}

}  // namespace velmora
