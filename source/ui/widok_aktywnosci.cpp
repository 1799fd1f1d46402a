/*
 * Builds a read-only row for one activity record: an icon on the left, a column of labels in the
 * middle and a Copy button on the right. The middle column always holds the number-and-kind line,
 * the element line and the date. It adds a subelement line for the checklist and link kinds
 * gathered in one mask, and then dodajWartosci adds old and/or new values picked by the record's
 * kind. Everything is read from the record once, in the constructor, except the copied text, which
 * is taken at each click.
 */
#include "ui/widok_aktywnosci.h"

#include <cstdint>
#include <memory>

#include "core/aktywnosc.h"
#include "core/konfiguracja.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/szablon_widoku_wpisu.h"

namespace velmora {

namespace {

// Font weight given to the number line and to the value headings.
constexpr int kPogrubienie = 900;

// Kinds whose record names a checklist item or a link.
constexpr std::uint64_t kTypyZPodelementem =
    wartosc(TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ) |
    wartosc(TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ) |
    wartosc(TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ) |
    wartosc(TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ) | wartosc(TypAktywnosci::WPIS_DODANO_LINK) |
    wartosc(TypAktywnosci::WPIS_USUNIETO_LINK) | wartosc(TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU);

// The title in the language of the moment, a blank and the record's text.
tk::TrText zTytulem(const char* klucz, const std::u32string& tekst) {
  // The title is translated once here and joined into plain text, so a later language change does
  // not reach it; the row is never rebuilt anyway.
  return tk::TrText::plain(tk::tr(klucz) + U" " + tekst);
}

// Bold heading for a value block; it hands the label the translation key itself rather than an
// already translated string.
std::unique_ptr<tk::TextLabel> tytulWartosci(std::string id, std::string klucz) {
  auto etykieta = std::make_unique<tk::TextLabel>(std::move(id), tk::TrText::key(std::move(klucz)));
  etykieta->setFontWeight(kPogrubienie);
  return etykieta;
}

}  // namespace

WidokAktywnosci::WidokAktywnosci(std::string id, Aktywnosc& aktywnosc)
    : tk::HorizontalLayout(std::move(id)), aktywnosc_(aktywnosc) {
  setStyleId("DOCK_WINDOW");
  setLayoutWidth(tk::kFill);
  setLayoutHeight(tk::kWrap);
  setPadding(tk::Insets(5, 3, 5, 3));

  add(std::make_unique<tk::ImageWidget>("_imgTypAktywnosci", aktywnosc_.nazwaIkony()));

  auto kolumna = std::make_unique<tk::VerticalLayout>();
  kolumna->setLayoutWidth(tk::kFill);
  // Number and kind share one bold label.
  auto numer = std::make_unique<tk::TextLabel>(
      "_twNumerAktywnosci", tk::TrText::plain(aktywnosc_.numerJakoTekst() + U": " + aktywnosc_.typJakoTekst()));
  numer->setFontWeight(kPogrubienie);
  kolumna->add(std::move(numer));
  kolumna->add(std::make_unique<tk::MultiLineLabel>(
      "_mtwElement", zTytulem("ACTIVITY_VIEW_LABEL_ELEMENT_TITLE", aktywnosc_.tekstElementu())));
  // The AND is non-zero when the record's kind shares a bit with kTypyZPodelementem, so only the
  // checklist-item and link kinds get a subelement line; the others get no empty line.
  if (aktywnosc_.typ() & kTypyZPodelementem) {
    kolumna->add(std::make_unique<tk::TextLabel>(
        "_twPodelement", zTytulem("ACTIVITY_VIEW_LABEL_SUBELEMENT_TITLE", aktywnosc_.tekstPodelementu())));
  }
  kolumna->add(std::make_unique<tk::TextLabel>("_twData",
                                               zTytulem("ACTIVITY_VIEW_LABEL_DATE_TITLE", aktywnosc_.dataJakoTekst())));
  // The value blocks go under the date, inside the same column.
  dodajWartosci(*kolumna);
  add(std::move(kolumna));

  auto prawa = std::make_unique<tk::VerticalLayout>();
  // The right column wraps its height around the button instead of filling the row.
  prawa->setLayoutHeight(tk::kWrap);
  auto kopiuj = std::make_unique<tk::Button>("btKopiuj", tk::TrText::key("ACTIVITY_VIEW_BTN_COPY_TITLE"));
  kopiuj->setTooltip(tk::TrText::key("ACTIVITY_VIEW_BTN_COPY_TOOLTIP"));
  // Not focusable, so clicking it does not take the focus from other widgets.
  kopiuj->setFocusable(false);
  // Icon margins come from a compile-time configuration constant and are passed in the order lewy,
  // gorny, prawy, dolny.
  constexpr Marginesy m = Konfiguracja::marginesyIkon;
  kopiuj->setMargins(tk::Insets(m.lewy, m.gorny, m.prawy, m.dolny));
  kopiuj->clicked.assign([this](tk::Widget*) {
    // jakoTekst is read at each click, not stored when the row is built.
    kopiujDoSchowka(aktywnosc_.jakoTekst());
    return true;
  });
  prawa->add(std::move(kopiuj));
  add(std::move(prawa));
}

void WidokAktywnosci::dodajWartosci(tk::VerticalLayout& kolumna) {
  // The kind picks one of three layouts: changed kinds show old and new value under headings,
  // added kinds show only the new value, deleted kinds only the old one.
  switch (aktywnosc_.typ()) {
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_TYP):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_TYTUL):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_OPIS):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_POCZATKOWE_OSZACOWANIE):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_STATUS):
    case wartosc(TypAktywnosci::PROJEKT_ZMIENIONO_NAZWE):
    case wartosc(TypAktywnosci::PROJEKT_ZMIENIONO_OPIS):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_TRESC_ELEMENTU_LISTY_KONTROLNEJ):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_ZAZNACZENIE_ELEMENTU_LISTY_KONTROLNEJ):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_NAZWE_LINKU):
    case wartosc(TypAktywnosci::WPIS_ZMIENIONO_AKTUALNE_OSZACOWANIE):
      // Spacer, heading, then text: once for the old value and once for the new.
      kolumna.add(std::make_unique<tk::VSpacer>());
      kolumna.add(tytulWartosci("_twTytulPoprzedniaWartosc", "ACTIVITY_VIEW_LABEL_OLD_VALUE_TITLE"));
      kolumna.add(std::make_unique<tk::MultiLineLabel>("_mtwPoprzedniaWartosc",
                                                       tk::TrText::plain(aktywnosc_.staraWartoscJakoTekst())));
      kolumna.add(std::make_unique<tk::VSpacer>());
      kolumna.add(tytulWartosci("_twTytulNowaWartosc", "ACTIVITY_VIEW_LABEL_NEW_VALUE_TITLE"));
      kolumna.add(std::make_unique<tk::MultiLineLabel>("_mtwNowaWartosc",
                                                       tk::TrText::plain(aktywnosc_.nowaWartoscJakoTekst())));
      break;
    case wartosc(TypAktywnosci::WPIS_DODANO_KOMENTARZ):
    case wartosc(TypAktywnosci::WPIS_DODANO_ELEMENT_LISTY_KONTROLNEJ):
    case wartosc(TypAktywnosci::WPIS_DODANO_LINK): {
      kolumna.add(std::make_unique<tk::VSpacer>());
      auto nowa =
          std::make_unique<tk::MultiLineLabel>("_mtwNowaWartPoj", tk::TrText::plain(aktywnosc_.nowaWartoscJakoTekst()));
      // Of the three added kinds only a comment is set in italics.
      if (aktywnosc_.typ() == wartosc(TypAktywnosci::WPIS_DODANO_KOMENTARZ)) nowa->setItalic(true);
      kolumna.add(std::move(nowa));
      break;
    }
    case wartosc(TypAktywnosci::WPIS_USUNIETO_ELEMENT_LISTY_KONTROLNEJ):
    case wartosc(TypAktywnosci::WPIS_USUNIETO_LINK):
      // Deleted items and links show what they held before, with no heading.
      kolumna.add(std::make_unique<tk::VSpacer>());
      kolumna.add(std::make_unique<tk::MultiLineLabel>("_mtwPoprzWartPoj",
                                                       tk::TrText::plain(aktywnosc_.staraWartoscJakoTekst())));
      break;
    default:
      // Card added, and codes this program does not know: nothing changed to show.
      break;
  }
}

}  // namespace velmora
