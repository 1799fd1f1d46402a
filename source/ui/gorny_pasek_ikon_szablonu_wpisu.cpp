/*
 * Builds and drives the top row of a card: on the left a fold or expand button and the type,
 * estimate, description, comment and link icons; on the right nine workflow widgets, all built at
 * construction and all but the New group hidden at first. The aktualizuj methods refresh the icons
 * and make exactly one workflow widget visible for a known state. Clicks reach zmienStatus or
 * naOszacowanie, which change the card, add entries to the project's activity log and mark the
 * project modified. zapomnijWpis can null wpis_, so each path that touches the card checks it
 * first.
 */
#include "ui/gorny_pasek_ikon_szablonu_wpisu.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/konfiguracja.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "ui/kontrolki.h"
#include "ui/widok_wpisu.h"

namespace velmora {

namespace {

// State and estimate codes taken once through wartosc as std::uint64_t, the form in which Wpis
// reports and takes them.
constexpr std::uint64_t kStatusNowy = wartosc(StatusWpisu::NOWY);
constexpr std::uint64_t kStatusDoOszacowania = wartosc(StatusWpisu::DO_OSZACOWANIA);
constexpr std::uint64_t kStatusNierozpoczety = wartosc(StatusWpisu::NIEROZPOCZETY);
constexpr std::uint64_t kStatusRozpoczety = wartosc(StatusWpisu::ROZPOCZETY);
constexpr std::uint64_t kOszacowanieZero = wartosc(OszacowanieWpisu::PUNKTY_0);

// One estimate button: widget id, title and tooltip keys, and the estimate it sets. The id is also
// how naOszacowanie maps a click back to its estimate.
struct PrzyciskOszacowania {
  const char* id;
  const char* tytul;
  const char* podpowiedz;
  OszacowanieWpisu oszacowanie;
};

// Six buttons, for 0, 1, 2, 3, 5 and 8 points, added to the estimate table in this order.
constexpr PrzyciskOszacowania kPrzyciskiOszacowania[] = {
    {"btnPrzyciskStatusDoOszacowania0", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_0_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_0_TOOLTIP", OszacowanieWpisu::PUNKTY_0},
    {"btnPrzyciskStatusDoOszacowania1", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_1_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_1_TOOLTIP", OszacowanieWpisu::PUNKTY_1},
    {"btnPrzyciskStatusDoOszacowania2", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_2_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_2_TOOLTIP", OszacowanieWpisu::PUNKTY_2},
    {"btnPrzyciskStatusDoOszacowania3", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_3_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_3_TOOLTIP", OszacowanieWpisu::PUNKTY_3},
    {"btnPrzyciskStatusDoOszacowania5", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_5_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_5_TOOLTIP", OszacowanieWpisu::PUNKTY_5},
    {"btnPrzyciskStatusDoOszacowania8", "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_8_TITLE",
     "STORY_TEMPL_ICON_LINE_BUTTON_ESTIMATION_8_TOOLTIP", OszacowanieWpisu::PUNKTY_8},
};

// Tooltip of the estimate icon; 0 points and "to evaluate" show no icon.
const char* kluczPodpowiedziOszacowania(std::uint64_t oszacowanie) {
  // Only 1, 2, 3, 5 and 8 points have a key; every other value falls to the default.
  switch (static_cast<OszacowanieWpisu>(oszacowanie)) {
    case OszacowanieWpisu::PUNKTY_1:
      return "STORY_TEMPL_ICON_LINE_ESTIMATION_1_ICON_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_2:
      return "STORY_TEMPL_ICON_LINE_ESTIMATION_2_ICON_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_3:
      return "STORY_TEMPL_ICON_LINE_ESTIMATION_3_ICON_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_5:
      return "STORY_TEMPL_ICON_LINE_ESTIMATION_5_ICON_TOOLTIP";
    case OszacowanieWpisu::PUNKTY_8:
      return "STORY_TEMPL_ICON_LINE_ESTIMATION_8_ICON_TOOLTIP";
    default:
      return "";
  }
}

std::u32string liczbaJakoTekst(std::uint64_t liczba) {
  std::u32string tekst;
  // Each char of the decimal text is widened to char32_t, which keeps the ASCII digits as they
  // are: 42 gives the two characters 4 and 2.
  for (char c : std::to_string(liczba)) tekst.push_back(static_cast<char32_t>(c));
  return tekst;
}

}  // namespace

std::u32string tekstZLiczba(const std::string& klucz, std::uint64_t liczba) {
  std::u32string tekst = tk::tr(klucz);
  const std::u32string liczbaTekst = liczbaJakoTekst(liczba);
  // Each next search starts just past the inserted digits, so they are never scanned again. For
  // the text "%s of %s" and 12, a match at 0 gives "12 of %s", the search resumes at 2, finds 6
  // and gives "12 of 12". Text without "%s" comes back unchanged.
  for (std::size_t i = tekst.find(U"%s"); i != std::u32string::npos; i = tekst.find(U"%s", i + liczbaTekst.size())) {
    tekst.replace(i, 2, liczbaTekst);
  }
  return tekst;
}

// All children are built here, so every child pointer is set once construction ends; zwiniety_
// fixes for good whether the bar carries the expand or the fold button.
GornyPasekIkonSzablonuWpisu::GornyPasekIkonSzablonuWpisu(Wpis* wpis, WidokWpisu* widok, bool zwiniety)
    : wpis_(wpis), widok_(widok), zwiniety_(zwiniety) {
  setLayoutWidth(tk::kFill);
  setAlignment(tk::kAlignLeft | tk::kAlignTop);
  budujPasek();
}

tk::Button* GornyPasekIkonSzablonuWpisu::dodajPrzycisk(tk::Widget& rodzic, const char* id, const char* tytul,
                                                       const char* podpowiedz, bool wypelnia) {
  auto* b = rodzic.add(std::make_unique<tk::Button>(id, tk::TrText::key(tytul)));
  b->setFocusable(false);
  b->setTooltip(tk::TrText::key(podpowiedz));
  // The margins come from a constexpr member of Konfiguracja, so every workflow button gets the
  // same ones, fixed at compile time.
  constexpr Marginesy m = Konfiguracja::marginesyIkon;
  b->setMargins(tk::Insets(m.lewy, m.gorny, m.prawy, m.dolny));
  // The two-button groups pass true so both buttons stretch to the group's width; the estimate
  // table and the single buttons keep their own width.
  if (wypelnia) b->setLayoutWidth(tk::kFill);
  return b;
}

void GornyPasekIkonSzablonuWpisu::budujPasek() {
  auto* ikony = add(std::make_unique<tk::HorizontalLayout>());
  ikony->setAlignment(tk::kAlignLeft | tk::kAlignVCenter);

  // The one member rozwijacz_ holds whichever button is built; a folded bar's button calls
  // naRozwin, an expanded one's naZwin.
  if (zwiniety_) {
    rozwijacz_ = ikony->add(std::make_unique<FlatImageButton>("rozwijacz", "trojkat_zamkniety"));
    rozwijacz_->setTooltip(tk::TrText::key("STORY_TEMPL_ICON_LINE_EXPAND_ICON_TOOLTIP"));
    rozwijacz_->clicked.assign([this](tk::Widget* w) { return naRozwin(w); });
  } else {
    rozwijacz_ = ikony->add(std::make_unique<FlatImageButton>("zwijacz", "trojkat"));
    rozwijacz_->setTooltip(tk::TrText::key("STORY_TEMPL_ICON_LINE_FOLD_ICON_TOOLTIP"));
    rozwijacz_->clicked.assign([this](tk::Widget* w) { return naZwin(w); });
  }
  imgTyp_ = ikony->add(std::make_unique<tk::ImageWidget>("typWpisu", "funkcjonalnosc_kol"));
  imgOszacowanie_ = ikony->add(std::make_unique<tk::ImageWidget>("imgOszacowanie", "oszacowanie_05_kol"));
  imgOpis_ = ikony->add(std::make_unique<tk::ImageWidget>("imgCzyJestOpis", "opis_kol"));
  imgOpis_->setTooltip(tk::TrText::key("STORY_TEMPL_ICON_LINE_DESCRIPTION_ICON_TOOLTIP"));
  imgKomentarz_ = ikony->add(std::make_unique<tk::ImageWidget>("imgCzyJestKomentarz", "komentarz_kol"));
  imgLink_ = ikony->add(std::make_unique<tk::ImageWidget>("imgCzyJestLinkLubPlik", "link_lub_plik_kol"));
  // Without a card the comment and link icons get no count tooltip here; aktualizujKomentarze and
  // aktualizujLinki set it again later, with 0 for a missing card.
  if (wpis_) {
    imgKomentarz_->setTooltip(tk::TrText::plain(
        tekstZLiczba("STORY_TEMPL_ICON_LINE_COMMENT_ICON_TOOLTIP_WITH_COUNT_%s", wpis_->liczbaKomentarzy())));
    imgLink_->setTooltip(tk::TrText::plain(
        tekstZLiczba("CARD_TEMPL_ICON_LINE_LINK_OR_FILE_ICON_TOOLTIP_WITH_COUNT_%s", wpis_->liczbaLinkow())));
  }

  add(std::make_unique<tk::HSpacer>());

  // The New group is the only right-hand widget left visible at build, so a new bar shows Accept
  // and Reject until aktualizujPrzyciski picks another.
  grupaNowego_ = add(std::make_unique<tk::VerticalLayout>());
  dodajPrzycisk(*grupaNowego_, "btnPrzyciskStatusNowyAkceptuj", "STORY_TEMPL_ICON_LINE_BUTTON_ACCEPT_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_ACCEPT_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naAkceptuj(w); });
  dodajPrzycisk(*grupaNowego_, "btnPrzyciskStatusNowyOdrzuc", "STORY_TEMPL_ICON_LINE_BUTTON_REJECT_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_REJECT_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naOdrzuc(w); });

  tabelaOszacowan_ = add(std::make_unique<tk::TableLayout>(3));
  tabelaOszacowan_->setVisibility(tk::Visibility::Gone);
  // All six buttons share naOszacowanie, which tells them apart by the clicked widget's id.
  for (const PrzyciskOszacowania& p : kPrzyciskiOszacowania) {
    dodajPrzycisk(*tabelaOszacowan_, p.id, p.tytul, p.podpowiedz, false)->clicked.assign([this](tk::Widget* w) {
      return naOszacowanie(w);
    });
  }

  btnRozpocznij_ =
      dodajPrzycisk(*this, "btnPrzyciskStatusZaakceptowanyRozpocznij", "STORY_TEMPL_ICON_LINE_BUTTON_START_TITLE",
                    "STORY_TEMPL_ICON_LINE_BUTTON_START_TOOLTIP", false);
  btnRozpocznij_->setVisibility(tk::Visibility::Gone);
  btnRozpocznij_->clicked.assign([this](tk::Widget* w) { return naRozpocznij(w); });

  btnZakoncz_ = dodajPrzycisk(*this, "btnPrzyciskStatusRozpoczetyZakoncz", "STORY_TEMPL_ICON_LINE_BUTTON_FINISH_TITLE",
                              "STORY_TEMPL_ICON_LINE_BUTTON_FINISH_TOOLTIP", false);
  btnZakoncz_->setVisibility(tk::Visibility::Gone);
  btnZakoncz_->clicked.assign([this](tk::Widget* w) { return naZakoncz(w); });

  grupaWeryfikacji_ = add(std::make_unique<tk::VerticalLayout>());
  grupaWeryfikacji_->setVisibility(tk::Visibility::Gone);
  dodajPrzycisk(*grupaWeryfikacji_, "btnPrzyciskStatusRozpoczetyWeryfPopraw",
                "STORY_TEMPL_ICON_LINE_BUTTON_VERIFY_IMPROVE_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_VERIFY_IMPROVE_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naWeryfikacjaPopraw(w); });
  dodajPrzycisk(*grupaWeryfikacji_, "btnPrzyciskStatusRozpoczetyWeryfZatwierdzone",
                "STORY_TEMPL_ICON_LINE_BUTTON_VERIFY_APPROVED_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_VERIFY_APPROVED_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naWeryfikacjaZatwierdz(w); });

  grupaDostarczenia_ = add(std::make_unique<tk::VerticalLayout>());
  grupaDostarczenia_->setVisibility(tk::Visibility::Gone);
  dodajPrzycisk(*grupaDostarczenia_, "btnPrzyciskStatusRozpoczetyDostarczPopraw",
                "STORY_TEMPL_ICON_LINE_BUTTON_DELIVERY_IMPROVE_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_DELIVERY_IMPROVE_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naDostarczeniePopraw(w); });
  dodajPrzycisk(*grupaDostarczenia_, "btnPrzyciskStatusRozpoczetyDostarczDostarczone",
                "STORY_TEMPL_ICON_LINE_BUTTON_DELIVERY_DELIVERED_TITLE",
                "STORY_TEMPL_ICON_LINE_BUTTON_DELIVERY_DELIVERED_TOOLTIP", true)
      ->clicked.assign([this](tk::Widget* w) { return naDostarczono(w); });

  btnArchiwizuj_ =
      dodajPrzycisk(*this, "btnPrzyciskStatusZrobioneArchiwizuj", "STORY_TEMPL_ICON_LINE_BUTTON_ARCHIVE_TITLE",
                    "STORY_TEMPL_ICON_LINE_BUTTON_ARCHIVE_TOOLTIP", false);
  btnArchiwizuj_->setVisibility(tk::Visibility::Gone);
  btnArchiwizuj_->clicked.assign([this](tk::Widget* w) { return naArchiwizuj(w); });

  btnZarchiwizowany_ = dodajPrzycisk(*this, "btnPrzyciskStatusArchiwum", "STORY_TEMPL_ICON_LINE_BUTTON_ARCHIVED_TITLE",
                                     "STORY_TEMPL_ICON_LINE_BUTTON_ARCHIVED_TOOLTIP", false);
  btnZarchiwizowany_->setVisibility(tk::Visibility::Gone);
  // The Archived button only shows the final state: it is disabled and gets no click handler.
  btnZarchiwizowany_->setEnabled(false);

  btnPrzywroc_ = dodajPrzycisk(*this, "btnPrzyciskStatusUsunietyPrzywroc", "STORY_TEMPL_ICON_LINE_BUTTON_REDO_TITLE",
                               "STORY_TEMPL_ICON_LINE_BUTTON_REDO_TOOLTIP", false);
  btnPrzywroc_->setVisibility(tk::Visibility::Gone);
  btnPrzywroc_->clicked.assign([this](tk::Widget* w) { return naPrzywroc(w); });
}

// ---- refreshes

void GornyPasekIkonSzablonuWpisu::aktualizujTyp(std::uint64_t typ) {
  imgTyp_->setImage(ikonaTypuWpisu(typ));
  imgTyp_->setTooltip(tk::TrText::key(kluczTypuWpisu(typ)));
}

void GornyPasekIkonSzablonuWpisu::aktualizujOszacowanie(std::uint64_t oszacowanie) {
  const std::string ikona = ikonaOszacowania(oszacowanie);
  // An earlier call may have hidden the icon, so it is made visible again before the image and
  // tooltip are set. 0 points hides the icon whatever ikonaOszacowania returns for it.
  if (ikona.empty() || oszacowanie == kOszacowanieZero) {
    imgOszacowanie_->setVisibility(tk::Visibility::Gone);
    return;
  }
  imgOszacowanie_->setVisibility(tk::Visibility::Visible);
  imgOszacowanie_->setImage(ikona);
  imgOszacowanie_->setTooltip(tk::TrText::key(kluczPodpowiedziOszacowania(oszacowanie)));
}

void GornyPasekIkonSzablonuWpisu::aktualizujPrzyciski(std::uint64_t status) {
  tk::Widget* widoczny = nullptr;
  // Started shows only Finish, while to verify and to deliver each show a two-button group. A
  // state outside the switch leaves widoczny null and returns before the loop.
  switch (static_cast<StatusWpisu>(status)) {
    case StatusWpisu::NOWY:
      widoczny = grupaNowego_;
      break;
    case StatusWpisu::DO_OSZACOWANIA:
      widoczny = tabelaOszacowan_;
      break;
    case StatusWpisu::NIEROZPOCZETY:
      widoczny = btnRozpocznij_;
      break;
    case StatusWpisu::ROZPOCZETY:
      widoczny = btnZakoncz_;
      break;
    case StatusWpisu::DO_WERYFIKACJI:
      widoczny = grupaWeryfikacji_;
      break;
    case StatusWpisu::DO_DOSTARCZENIA:
      widoczny = grupaDostarczenia_;
      break;
    case StatusWpisu::ZAKONCZONY:
      widoczny = btnArchiwizuj_;
      break;
    case StatusWpisu::USUNIETY:
      widoczny = btnPrzywroc_;
      break;
    case StatusWpisu::ZARCHIWIZOWANY:
      widoczny = btnZarchiwizowany_;
      break;
  }
  if (!widoczny) return;
  // All nine are set on each call, so exactly one is visible afterwards: for DO_WERYFIKACJI the
  // verification group is Visible and the other eight are Gone.
  for (tk::Widget* w : {grupaNowego_, tabelaOszacowan_, btnRozpocznij_, btnZakoncz_, grupaWeryfikacji_,
                        grupaDostarczenia_, btnArchiwizuj_, btnPrzywroc_, btnZarchiwizowany_}) {
    w->setVisibility(w == widoczny ? tk::Visibility::Visible : tk::Visibility::Gone);
  }
}

void GornyPasekIkonSzablonuWpisu::aktualizujOpis(const std::u32string& opis) {
  imgOpis_->setVisibility(opis.empty() ? tk::Visibility::Gone : tk::Visibility::Visible);
}

void GornyPasekIkonSzablonuWpisu::aktualizujKomentarze(bool pokaz) {
  if (!pokaz) {
    imgKomentarz_->setVisibility(tk::Visibility::Gone);
    return;
  }
  imgKomentarz_->setVisibility(tk::Visibility::Visible);
  // The count is read again on every show, so the tooltip follows comments added since the bar was
  // built; a forgotten card shows 0.
  const std::uint64_t liczba = wpis_ ? wpis_->liczbaKomentarzy() : 0;
  imgKomentarz_->setTooltip(
      tk::TrText::plain(tekstZLiczba("STORY_TEMPL_ICON_LINE_COMMENT_ICON_TOOLTIP_WITH_COUNT_%s", liczba)));
}

void GornyPasekIkonSzablonuWpisu::aktualizujLinki(bool pokaz) {
  if (!pokaz) {
    imgLink_->setVisibility(tk::Visibility::Gone);
    return;
  }
  imgLink_->setVisibility(tk::Visibility::Visible);
  // As for comments, with the card's link count.
  const std::uint64_t liczba = wpis_ ? wpis_->liczbaLinkow() : 0;
  imgLink_->setTooltip(
      tk::TrText::plain(tekstZLiczba("CARD_TEMPL_ICON_LINE_LINK_OR_FILE_ICON_TOOLTIP_WITH_COUNT_%s", liczba)));
}

// ---- clicks

bool GornyPasekIkonSzablonuWpisu::naRozwin(tk::Widget*) {
  // Without a view the click does nothing but is still answered as handled.
  if (widok_) widok_->rozwin();
  return true;
}

bool GornyPasekIkonSzablonuWpisu::naZwin(tk::Widget*) {
  if (widok_) widok_->zwin();
  return true;
}

// Each log entry is added before its setter, because afterwards status() and aktualneOszacowanie()
// would already give the new value. Without a project the card still changes, but nothing is
// logged or marked modified. Asking for the current state adds no status entry and no date, yet
// zeroing can still happen.
bool GornyPasekIkonSzablonuWpisu::zmienStatus(std::uint64_t cel, bool zerujOszacowanie) {
  Wpis* wpis = wpis_;
  if (!wpis) return true;
  const DataCzas teraz = DataCzas::teraz();
  Dokument* dokument = wpis->dokument();
  if (wpis->status() != cel) {
    if (dokument) {
      dokument->aktywnosci.dodajZmienionoStatus(teraz, wpis, wpis->status(), cel);
      dokument->oznaczZmodyfikowany();
    }
    // A move to another list takes this bar's view out of its column; the
    // view and this bar live on until the current event ends.
    wpis->ustawStatus(cel);
    wpis->ustawDateModyfikacji(teraz);
  }
  // For example naDostarczono on a card to deliver with a current estimate of 5 points logs the
  // state going from to deliver to done, then the current estimate going from 5 to 0 points; the
  // initial estimate is left as it is. A current estimate already at 0 points adds no entry.
  if (zerujOszacowanie && wpis->aktualneOszacowanie() != kOszacowanieZero) {
    if (dokument) {
      dokument->aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, wpis, wpis->aktualneOszacowanie(),
                                                             kOszacowanieZero);
      dokument->oznaczZmodyfikowany();
    }
    wpis->ustawAktualneOszacowanie(kOszacowanieZero);
    wpis->ustawDateModyfikacji(teraz);
  }
  return true;
}

bool GornyPasekIkonSzablonuWpisu::naAkceptuj(tk::Widget*) {
  if (!wpis_) return true;
  // Accepting depends on the initial estimate: a card marked to evaluate goes to DO_OSZACOWANIA,
  // whose bar shows the estimate table; any other card goes to NIEROZPOCZETY, whose bar shows
  // Start.
  const bool doOszacowania = wpis_->oszacowanie() == wartosc(OszacowanieWpisu::DO_OSZACOWANIA);
  return zmienStatus(doOszacowania ? kStatusDoOszacowania : kStatusNierozpoczety, false);
}

bool GornyPasekIkonSzablonuWpisu::naOdrzuc(tk::Widget*) { return zmienStatus(wartosc(StatusWpisu::USUNIETY), false); }

bool GornyPasekIkonSzablonuWpisu::naRozpocznij(tk::Widget*) { return zmienStatus(kStatusRozpoczety, false); }

// Finishing sends the card to verification, approving sends it to delivery, and delivered sends it
// to done; each improve button sends it back to started.
bool GornyPasekIkonSzablonuWpisu::naZakoncz(tk::Widget*) {
  return zmienStatus(wartosc(StatusWpisu::DO_WERYFIKACJI), false);
}

bool GornyPasekIkonSzablonuWpisu::naWeryfikacjaPopraw(tk::Widget*) { return zmienStatus(kStatusRozpoczety, false); }

bool GornyPasekIkonSzablonuWpisu::naWeryfikacjaZatwierdz(tk::Widget*) {
  return zmienStatus(wartosc(StatusWpisu::DO_DOSTARCZENIA), false);
}

bool GornyPasekIkonSzablonuWpisu::naDostarczeniePopraw(tk::Widget*) { return zmienStatus(kStatusRozpoczety, false); }

bool GornyPasekIkonSzablonuWpisu::naDostarczono(tk::Widget*) {
  return zmienStatus(wartosc(StatusWpisu::ZAKONCZONY), true);
}

// Archiving also zeroes the current estimate, as delivering does.
bool GornyPasekIkonSzablonuWpisu::naArchiwizuj(tk::Widget*) {
  return zmienStatus(wartosc(StatusWpisu::ZARCHIWIZOWANY), true);
}

// Restoring puts a deleted card back to New, so it passes through Accept again.
bool GornyPasekIkonSzablonuWpisu::naPrzywroc(tk::Widget*) { return zmienStatus(kStatusNowy, false); }

// The clicked button's id is matched against kPrzyciskiOszacowania; an id that matches none leaves
// v at 0, and the click then does nothing. Unlike zmienStatus, this handler changes nothing on a
// card without a project.
bool GornyPasekIkonSzablonuWpisu::naOszacowanie(tk::Widget* zrodlo) {
  Wpis* wpis = wpis_;
  if (!wpis || !zrodlo) return true;
  std::uint64_t v = 0;
  for (const PrzyciskOszacowania& p : kPrzyciskiOszacowania) {
    if (zrodlo->id() == p.id) v = wartosc(p.oszacowanie);
  }
  Dokument* dokument = wpis->dokument();
  if (!v || !dokument) return true;
  const DataCzas teraz = DataCzas::teraz();
  // Both the initial and the current estimate are logged with their own old values before both are
  // set to v.
  dokument->aktywnosci.dodajZmienionoPoczatkoweOszacowanie(teraz, wpis, wpis->oszacowanie(), v);
  dokument->aktywnosci.dodajZmienionoAktualneOszacowanie(teraz, wpis, wpis->aktualneOszacowanie(), v);
  wpis->ustawOszacowanie(v);
  wpis->ustawAktualneOszacowanie(v);
  // Only a card waiting for an estimate also moves on: clicking 3 points on it sets both estimates
  // to 3 and the state to NIEROZPOCZETY. On a card in any other state, only the estimates change.
  if (wpis->status() == kStatusDoOszacowania) {
    dokument->aktywnosci.dodajZmienionoStatus(teraz, wpis, kStatusDoOszacowania, kStatusNierozpoczety);
    wpis->ustawStatus(kStatusNierozpoczety);
  }
  // One modified mark and one date stamp cover all the changes above.
  dokument->oznaczZmodyfikowany();
  wpis->ustawDateModyfikacji(teraz);
  return true;
}

}  // namespace velmora
