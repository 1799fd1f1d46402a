/*
 * Checks every kind of activity record on its own: its texts in English and Polish, its icon and
 * full text, the JSON it writes, reading it back, filtering, and how loading copes with missing or
 * ill-typed members. The fixture records twenty activities, eighteen on one card and two on the
 * project, in the order of the rows of rodzaje(), so row i describes aktywnosci_[i]. Loading goes
 * through utworzAktywnoscZJSON, which resolves card, comment and link ids against a document.
 * Projekt builds the same objects in a second document so that written records can be read back
 * there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aktywnosci_testowe.h"
#include "core/aktywnosc.h"
#include "core/aktywnosc_projektu.h"
#include "core/aktywnosc_wpisu.h"
#include "core/dokument.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/komentarz.h"
#include "core/link.h"
#include "core/lista_kontrolna.h"
#include "core/wpis.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

using nlohmann::json;

// A fixed local time, so the date line of each full text is known in advance.
DataCzas dataTestowa() { return *DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3); }

// Counts newlines plus one, so an empty text counts as one line.
std::size_t liczbaLinii(const std::u32string& tekst) {
  std::size_t n = 1;
  for (char32_t c : tekst) n += c == U'\n';
  return n;
}

// One card with a comment, a checklist item, a web link and a stored file;
// built the same way twice, the ids agree, so records written from one
// project read back into the other.
struct Projekt {
  explicit Projekt(Dokument& d) : dok(d) {
    wpis = dok.zarejestrujNowyWpis(&dok.listaNowych);
    wpis->ustawTytul(U"Login");
    wpis->ustawOpis(U"D");
    komentarz = dok.komentarze.utworzKomentarz(wpis, U"Looks good");
    element = wpis->listaKontrolna().dodajElement(U"Write tests");
    www = dok.linki.utworzLink(wpis, wartosc(TypLinku::ADRES_WWW), U"http://example.com", U"Docs");
    plik = dok.linki.utworzLink(wpis, wartosc(TypLinku::PLIK_W_FSTORE), U"12/report.pdf", U"report.pdf");
  }
  Dokument& dok;
  Wpis* wpis;
  Komentarz* komentarz;
  ElementListyKontrolnej* element;
  Link* www;
  Link* plik;
};

// One expected row per record: kod is the record's type bit, followed by the English type, old
// value, new value, short description and sub-element texts, the icon name, the line count of the
// full text, and the Polish type and short description.
struct Rodzaj {
  std::uint64_t kod;
  std::u32string typ, stara, nowa, opis, podelement;
  std::string ikona;
  // Four for a card added, which has no short-description line; six where the sub-element line
  // shows; five otherwise.
  std::size_t linie;
  std::u32string typPl, opisPl;
  std::string noweDane;  // the kind's own members as written, "uuid" left out
};

class RodzajeAktywnosciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const DataCzas d = dataTestowa();
    GlobalnaListaAktywnosci& l = dok_.aktywnosci;
    Wpis* w = p_.wpis;
    // This order must match rodzaje(). The current-estimation change stands after the link records
    // at index 17, and the two project records come last at 18 and 19.
    aktywnosci_ = {
        l.dodajWpisDodano(d, w),
        l.dodajZmienionoTyp(d, w, 1, 2),
        l.dodajZmienionoTytul(d, w, U"Old", U"Login"),
        l.dodajZmienionoOpis(d, w, U"A", U"D"),
        l.dodajZmienionoPoczatkoweOszacowanie(d, w, 1, 16),
        l.dodajZmienionoStatus(d, w, 1, 8),
        l.dodajDodanoKomentarz(d, w, p_.komentarz),
        l.dodajDodanoElementListyKontrolnej(d, w, p_.element),
        l.dodajZmienionoTrescElementuListyKontrolnej(d, w, p_.element, U"Write tests", U"Write more tests"),
        l.dodajZmienionoZaznaczenieElementuListyKontrolnej(d, w, p_.element, false, true),
        l.dodajUsunietoElementListyKontrolnej(d, w, p_.element),
        l.dodajDodanoLink(d, w, p_.www),
        l.dodajDodanoLink(d, w, p_.plik),
        l.dodajUsunietoLink(d, w, p_.www),
        l.dodajUsunietoLink(d, w, p_.plik),
        l.dodajZmienionoNazweLinku(d, w, p_.www, U"Docs", U"Manual"),
        l.dodajZmienionoNazweLinku(d, w, p_.plik, U"report.pdf", U"r.pdf"),
        l.dodajZmienionoAktualneOszacowanie(d, w, 1, 16),
        l.dodajProjektZmienionoNazwe(d, U"A", U"B"),
        l.dodajProjektZmienionoOpis(d, U"A", U"B"),
    };
  }

  // Member order matters: the language is set before the document is built, and p_ follows dok_
  // because it fills that document.
  test::JezykProgramu jezyk_{"en"};
  Dokument dok_{nullptr};
  Projekt p_{dok_};
  std::vector<Aktywnosc*> aktywnosci_;
};

// Type codes are single bits, which lets the filter masks combine them, so 128 and 256 give 384.
// Link kinds come twice, once for the web link and once for the stored file, whose texts speak of
// a file and the file store.
const std::vector<Rodzaj>& rodzaje() {
  static const std::vector<Rodzaj> r = {
      {1, U"Kanban card added", U"", U"#1 Login\nD", U"Kanban card with number #1 and title \\\"Login\\\" added.", U"",
       "ikona_aktywn_wpis_nowy", 4, U"Dodano kartę kanban", U"Dodano kartę kanban o numerze #1 i tytule Login.",
       "null"},
      {2, U"Kanban card type changed", U"Bug", U"Feature", U"Kanban card type changed from Bug to Feature.", U"",
       "ikona_aktywn_wpis_edytuj", 5, U"Zmieniono typ karty kanban", U"Zmieniono typ z Błąd na Funkcjonalność.",
       R"({"type": 2})"},
      {4, U"Kanban card title changed", U"Old", U"Login", U"Kanban card title changed from Old to Login.", U"",
       "ikona_aktywn_wpis_zmiana_tytulu", 5, U"Zmieniono tytuł karty kanban", U"Zmieniono tytuł z Old na Login.",
       R"({"title": "Login"})"},
      {8, U"Kanban card description changed", U"A", U"D", U"Kanban card description changed from A to D.", U"",
       "ikona_aktywn_wpis_zmiana_opisu", 5, U"Zmieniono opis karty kanban", U"Zmieniono opis z A na D.",
       R"({"description": "D"})"},
      {16, U"Kanban card initial estimation changed", U"To evaluate", U"3",
       U"Kanban card initial estimation changed from To evaluate to 3.", U"", "ikona_aktywn_oszacowanie_zmiana", 5,
       U"Zmieniono początkowe oszacowanie karty kanban", U"Zmieniono początkowe oszacowanie z Do oszacowania na 3.",
       R"({"estimation": 16})"},
      {32, U"Kanban card state changed", U"New", U"Started", U"Kanban card state changed from New to Started.", U"",
       "ikona_aktywn_wpis_zmiana_statusu", 5, U"Zmieniono status karty kanban",
       U"Zmieniono status z Nowy na Rozpoczęty.", R"({"status": 8})"},
      {64, U"Comment added to card", U"", U"#C:1\nLooks good", U"Comment \\\"Looks good\\\" added to card.", U"",
       "ikona_aktywn_komentarz", 5, U"Dodano komentarz do karty kanban", U"Dodano komentarz o treści: Looks good",
       R"({"id": 1, "text": "Looks good"})"},
      {512, U"Checklist item added to card", U"", U"Write tests",
       U"Checklist item added to card with content: Write tests", U"Write tests", "ikona_aktywn_checklista", 6,
       U"Dodano element listy kontrolnej", U"Dodano element listy kontrolnej o treści: Write tests",
       R"({"text": "Write tests"})"},
      {1024, U"Checklist item text edited", U"Write tests", U"Write more tests",
       U"Checklist item text changed from Write tests to Write more tests.", U"Write tests / Write more tests",
       "ikona_aktywn_checklista", 6, U"Zmieniono treść elemmentu listy kontrolnej",
       U"Zmieniono treść elemmentu listy kontrolnej z Write tests na Write more tests.",
       R"({"old_text_value": "Write tests", "new_text_value": "Write more tests"})"},
      {2048, U"Checklist item check changed", U"unchecked", U"checked",
       U"checklist item check changed from unchecked to checked.", U"Write tests", "ikona_aktywn_checklista", 6,
       U"Zmieniono zaznaczenie elemmentu listy kontrolnej",
       U"Zmieniono zaznaczenie elemmentu listy kontrolnej z odznaczony na zaznaczony.",
       R"({"text": "Write tests", "old_check_value": "false", "new_check_value": "true"})"},
      {4096, U"Checklist item removed from card", U"Write tests", U"",
       U"Checklist item \\\"Write tests\\\" removed from card.", U"Write tests", "ikona_aktywn_checklista", 6,
       U"Usunięto element listy kontrolnej", U"Usunięto element listy kontrolnej o treści Write tests.",
       R"({"text": "Write tests"})"},
      {8192, U"Link added to card", U"", U"Docs (http://example.com)", U"Link Docs (http://example.com) added to card.",
       U"Docs (http://example.com)", "ikona_aktywn_link_lub_plik", 5, U"Dodano link do karty kanban",
       U"Link Docs (http://example.com) dodany do karty kanban.",
       R"({"id": 1, "name": "Docs", "target": "http://example.com"})"},
      {8192, U"File added to project file store", U"", U"report.pdf (12/report.pdf)",
       U"File report.pdf (12/report.pdf) added to project file store.", U"report.pdf (12/report.pdf)",
       "ikona_aktywn_link_lub_plik", 5, U"Dodano plik do magazynu plików projektu",
       U"Plik report.pdf (12/report.pdf) dodany do magazynu plików projektu.",
       R"({"id": 2, "name": "report.pdf", "target": "12/report.pdf"})"},
      {16384, U"Link deleted from card", U"Docs (http://example.com)", U"",
       U"Link Docs (http://example.com) deleted from card.", U"Docs (http://example.com)", "ikona_aktywn_link_lub_plik",
       5, U"Usunięto link z karty kanban", U"Link Docs (http://example.com) usunięty z karty kanban.",
       R"({"id": 1, "name": "Docs", "target": "http://example.com"})"},
      {16384, U"File deleted from project file store", U"report.pdf (12/report.pdf)", U"",
       U"File report.pdf (12/report.pdf) deleted from project file store.", U"report.pdf (12/report.pdf)",
       "ikona_aktywn_link_lub_plik", 5, U"Usunięto plik z magazynu plików projektu",
       U"Plik report.pdf (12/report.pdf) usunięty z magazynu plików projektu.",
       R"({"id": 2, "name": "report.pdf", "target": "12/report.pdf"})"},
      {32768, U"Link name changed", U"Docs", U"Manual", U"Link name changed from Docs to Manual.",
       U"Manual (http://example.com)", "ikona_aktywn_link_lub_plik", 6, U"Zmieniono nazwę linku",
       U"Zmieniono nazwę linku z Docs na Manual.",
       R"({"id": 1, "old_name": "Docs", "new_name": "Manual", "target": "http://example.com"})"},
      {32768, U"Display file name changed", U"report.pdf", U"r.pdf",
       U"Display file name changed from report.pdf to r.pdf.", U"r.pdf (12/report.pdf)", "ikona_aktywn_link_lub_plik",
       6, U"Zmieniono wyświetlaną nazwę pliku", U"Zmieniono wyświetlaną nazwę pliku z report.pdf na r.pdf.",
       R"({"id": 2, "old_name": "report.pdf", "new_name": "r.pdf", "target": "12/report.pdf"})"},
      // No Polish text: the English one is shown, filled with Polish flag texts.
      {65536, U"Kanban card current estimation changed", U"To evaluate", U"3",
       U"Kanban card current estimation changed from To evaluate to 3.", U"", "ikona_aktywn_oszacowanie_zmiana", 5,
       U"Kanban card current estimation changed", U"Kanban card current estimation changed from Do oszacowania to 3.",
       R"({"current_estimation": 16})"},
      {128, U"Project name changed", U"A", U"B", U"Project name changed from A to B.", U"",
       "ikona_aktywn_projekt_edycja_danych", 5, U"Zmieniono nazwę projektu", U"Zmieniono nazwę projektu z A na B.",
       "null"},
      {256, U"Project description changed", U"A", U"B", U"Project description changed from A to B.", U"",
       "ikona_aktywn_projekt_edycja_danych", 5, U"Zmieniono opis projektu", U"Zmieniono opis projektu z A na B.",
       "null"},
  };
  return r;
}

TEST_F(RodzajeAktywnosciTest, TextsInEnglishAndPolish) {
  // The table and the fixture must be the same length, or the index pairing below breaks.
  ASSERT_EQ(aktywnosci_.size(), rodzaje().size());
  for (std::size_t i = 0; i < rodzaje().size(); ++i) {
    const Rodzaj& r = rodzaje()[i];
    const Aktywnosc* a = aktywnosci_[i];
    SCOPED_TRACE(tk::toUtf8(r.typ));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->typ(), r.kod);
    EXPECT_EQ(a->typJakoTekst(), r.typ);
    EXPECT_EQ(a->staraWartoscJakoTekst(), r.stara);
    EXPECT_EQ(a->nowaWartoscJakoTekst(), r.nowa);
    EXPECT_EQ(a->krotkiOpis(), r.opis);
    EXPECT_EQ(a->tekstPodelementu(), r.podelement);
    EXPECT_EQ(a->nazwaIkony(), r.ikona);
    EXPECT_EQ(liczbaLinii(a->jakoTekst()), r.linie);
    const bool projekt = r.kod == 128 || r.kod == 256;
    // The element text is the project word for project records, and otherwise the card number and
    // title. For the title change it shows the old title taken from the snapshot.
    EXPECT_EQ(a->tekstElementu(), projekt ? U"Project" : (r.kod == 4 ? U"#1: Old" : U"#1: Login"));
    // The full text: number, date, element, the sub-element where it shows,
    // the type and, except for a card added, the short description.
    std::u32string tekst = a->numerJakoTekst() + U"\nDate: 2024.03.05 09:07:03\n" + a->tekstElementu() + U"\n";
    // Six-line kinds show the sub-element on a line of its own. A link added or removed has a
    // sub-element text but no such line.
    if (r.linie == 6) tekst += r.podelement + U"\n";
    tekst += r.typ;
    // A card added has no short-description line, which is why its line count is four.
    if (r.kod != 1) tekst += U"\n" + r.opis;
    EXPECT_EQ(a->jakoTekst(), tekst);
  }
  // Switching the language changes the texts of records that already exist.
  jezyk_.ustaw("pl");
  for (std::size_t i = 0; i < rodzaje().size(); ++i) {
    const Rodzaj& r = rodzaje()[i];
    SCOPED_TRACE(tk::toUtf8(r.typ));
    EXPECT_EQ(aktywnosci_[i]->typJakoTekst(), r.typPl);
    EXPECT_EQ(aktywnosci_[i]->krotkiOpis(), r.opisPl);
  }
  EXPECT_EQ(aktywnosci_[18]->tekstElementu(), U"Projekt");
  // Flag texts follow the language too: the estimate's old value and the check state come out in
  // Polish.
  EXPECT_EQ(aktywnosci_[4]->staraWartoscJakoTekst(), U"Do oszacowania");
  EXPECT_EQ(aktywnosci_[9]->nowaWartoscJakoTekst(), U"zaznaczony");
}

TEST_F(RodzajeAktywnosciTest, WrittenMembers) {
  for (std::size_t i = 0; i < rodzaje().size(); ++i) {
    const Rodzaj& r = rodzaje()[i];
    SCOPED_TRACE(tk::toUtf8(r.typ));
    json item;
    aktywnosci_[i]->zapiszDoJSON(item);
    const bool projekt = r.kod == 128 || r.kod == 256;
    // Card records write story_id and old_story_data; project records write neither.
    EXPECT_EQ(item.contains("story_id"), !projekt);
    EXPECT_EQ(item.contains("old_story_data"), !projekt);
    // A missing new_story_data compares as null, matching the rows written as null.
    json nowe = item.contains("new_story_data") ? item["new_story_data"] : json();
    // Where a uuid is written it must be the checklist item's own; it is removed before comparing,
    // since the rows leave it out.
    if (nowe.contains("uuid")) {
      EXPECT_EQ(nowe["uuid"], p_.element->uuid());
      nowe.erase("uuid");
    }
    EXPECT_EQ(nowe, json::parse(r.noweDane));
  }
  // Project records write their values under old_data and new_data instead.
  json nazwa;
  aktywnosci_[18]->zapiszDoJSON(nazwa);
  EXPECT_EQ(nazwa["old_data"], json::parse(R"({"name": "A"})"));
  EXPECT_EQ(nazwa["new_data"], json::parse(R"({"name": "B"})"));
  json opis;
  aktywnosci_[19]->zapiszDoJSON(opis);
  EXPECT_EQ(opis["old_data"], json::parse(R"({"description": "A"})"));
  EXPECT_EQ(opis["new_data"], json::parse(R"({"description": "B"})"));
}

TEST_F(RodzajeAktywnosciTest, EveryKindReadsBackWhatItWrote) {
  json sekcja;
  dok_.aktywnosci.zapiszDoJSON(sekcja);
  // A second document with the same card, comment, item and links, so the ids in the written
  // section resolve to objects there.
  Dokument kopia(nullptr);
  Projekt p(kopia);
  std::vector<std::u32string> ostrzezenia;
  kopia.aktywnosci.wczytajZJSON(sekcja, ostrzezenia, kopia);
  // Every kind written by this fixture loads back without a warning.
  EXPECT_TRUE(ostrzezenia.empty());
  ASSERT_EQ(kopia.aktywnosci.liczba(), aktywnosci_.size());
  for (std::uint32_t i = 0; i < kopia.aktywnosci.liczba(); ++i) {
    const Aktywnosc* a = aktywnosci_[i];
    const Aktywnosc* b = kopia.aktywnosci.aktywnosc(i);
    SCOPED_TRACE(tk::toUtf8(a->typJakoTekst()));
    EXPECT_EQ(b->jakoTekst(), a->jakoTekst());
    EXPECT_EQ(b->staraWartoscJakoTekst(), a->staraWartoscJakoTekst());
    EXPECT_EQ(b->nowaWartoscJakoTekst(), a->nowaWartoscJakoTekst());
    EXPECT_EQ(b->tekstPodelementu(), a->tekstPodelementu());
    json x, y;
    a->zapiszDoJSON(x);
    b->zapiszDoJSON(y);
    // Equal texts and equal rewritten JSON show that nothing is lost on the way.
    EXPECT_EQ(x, y);
  }
  // The card records stand in the card's own history, the project ones do not.
  EXPECT_EQ(p.wpis->listaAktywnosci().liczba(), aktywnosci_.size() - 2);
  // The counters read back match, so the copy would continue numbering where the original stopped.
  EXPECT_EQ(kopia.aktywnosci.maxId(), dok_.aktywnosci.maxId());
  EXPECT_EQ(kopia.aktywnosci.maxNumer(), dok_.aktywnosci.maxNumer());
}

TEST_F(RodzajeAktywnosciTest, CardAddedWithoutACard) {
  std::vector<std::u32string> ostrzezenia;
  // Card 77 does not exist, so the texts come from old_story_data and the number shows as #?. The
  // short description drops the number and title.
  auto a = dok_.aktywnosci.utworzAktywnoscZJSON(json::parse(R"({"type": 1, "id": 9, "number": 9, "story_id": 77,
                      "old_story_data": {"title": "T", "description": "D"}})"),
                                                ostrzezenia, dok_);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->nowaWartoscJakoTekst(), U"#?: T\nD");
  EXPECT_EQ(a->krotkiOpis(), U"Kanban card added.");
  EXPECT_EQ(a->tekstElementu(), U"#?: T");
}

TEST_F(RodzajeAktywnosciTest, FilterOfTypeChangesAndProjectRecords) {
  const Aktywnosc* zmianaTypu = aktywnosci_[1];  // bug to feature
  // The second argument is a card type mask and the third an activity type mask. The change from
  // bug, 1, to feature, 2, fails with mask 1 or 2 alone and passes with 3, which holds both.
  // Activity mask 1 leaves it out, since the record's own code is 2.
  EXPECT_FALSE(zmianaTypu->pasujeDoFiltra({}, 1, 2));
  EXPECT_FALSE(zmianaTypu->pasujeDoFiltra({}, 2, 2));
  EXPECT_TRUE(zmianaTypu->pasujeDoFiltra({}, 3, 2));
  EXPECT_TRUE(zmianaTypu->pasujeDoFiltra({U"bug", U"feature"}, 3, 2));
  EXPECT_FALSE(zmianaTypu->pasujeDoFiltra({}, 3, 1));
  for (const Aktywnosc* projekt : {aktywnosci_[18], aktywnosci_[19]}) {
    // Project records pass with a card mask of 0 when the activity mask 384 holds their codes 128
    // and 256. Activity mask 1 shuts them out.
    EXPECT_TRUE(projekt->pasujeDoFiltra({}, 0, 384));
    EXPECT_TRUE(projekt->pasujeDoFiltra({U"project", U"b"}, 0, 384));
    EXPECT_FALSE(projekt->pasujeDoFiltra({U"project", U"zz"}, 0, 384));
    EXPECT_FALSE(projekt->pasujeDoFiltra({}, 63, 1));
  }
  // The sub-element takes part: the new link name finds the rename.
  EXPECT_TRUE(aktywnosci_[15]->pasujeDoFiltra({U"manual (http"}, 63, 32768));
}

TEST_F(RodzajeAktywnosciTest, LinkTextsFollowTheLiveLink) {
  // A link named by its own target: its texts show the target once, not in the name (target) form.
  Link* taki = dok_.linki.utworzLink(p_.wpis, wartosc(TypLinku::ADRES_WWW), U"http://a.b", U"http://a.b");
  Aktywnosc* dodano = dok_.aktywnosci.dodajDodanoLink(dataTestowa(), p_.wpis, taki);
  EXPECT_EQ(dodano->nowaWartoscJakoTekst(), U"http://a.b");
  EXPECT_EQ(dodano->tekstPodelementu(), U"http://a.b");
  Aktywnosc* zmiana = dok_.aktywnosci.dodajZmienionoNazweLinku(dataTestowa(), p_.wpis, taki, U"A", U"http://a.b");
  EXPECT_EQ(zmiana->tekstPodelementu(), U"http://a.b");
  // Copied texts stay as recorded when the link is renamed later.
  taki->ustawNazwe(U"New name");
  EXPECT_EQ(dodano->nowaWartoscJakoTekst(), U"http://a.b");
}

// One reading case: a label for failures, the item's JSON, and whether a record must come back.
struct Odczyt {
  const char* opis;
  std::string item;
  bool czytany;
};

TEST_F(RodzajeAktywnosciTest, ReadingTheKindsOwnMembers) {
  // The shared card part names card 1, the fixture's card, and gives the snapshot's type and
  // status.
  const std::string karta = R"("id": 50, "number": 50, "story_id": 1, "old_story_data": {"type": 2, "status": 1})";
  // Builds one item of the given type, adding new_story_data only when its text is not empty.
  auto item = [&](int typ, const std::string& nowe) {
    return "{\"type\": " + std::to_string(typ) + ", " + karta + (nowe.empty() ? "" : ", \"new_story_data\": " + nowe) +
           "}";
  };
  // Rules these cases pin down. Card kinds need new_story_data as an object, even an empty one.
  // Comment and link ids must name an existing comment or link; negative, string and float ids are
  // refused. A checklist item needs a string text but no uuid. Check flags must be strings, and
  // any strings are accepted. Project kinds need old_data and an object new_data, while an
  // ill-typed member inside them is tolerated.
  const Odczyt przypadki[] = {
      {"title without new data", item(4, ""), false},
      {"title with new data of another type", item(4, "[]"), false},
      {"title with empty new data", item(4, "{}"), true},
      {"type with empty new data", item(2, "{}"), true},
      {"comment without id", item(64, R"({"text": "x"})"), false},
      {"comment with an unknown id", item(64, R"({"id": 9, "text": "x"})"), false},
      {"comment with a negative id", item(64, R"({"id": -1})"), false},
      {"comment with a string id", item(64, R"({"id": "1"})"), false},
      {"comment without text", item(64, R"({"id": 1})"), true},
      {"checklist item without text", item(512, R"({"uuid": "u"})"), false},
      {"checklist item with a number text", item(512, R"({"text": 5})"), false},
      {"checklist item without uuid", item(512, R"({"text": "t"})"), true},
      {"text edit without old text", item(1024, R"({"new_text_value": "b"})"), false},
      {"text edit without new text", item(1024, R"({"old_text_value": "a"})"), false},
      {"text edit", item(1024, R"({"old_text_value": "a", "new_text_value": "b"})"), true},
      {"check with a JSON boolean", item(2048, R"({"old_check_value": "false", "new_check_value": true})"), false},
      {"check without the old flag", item(2048, R"({"new_check_value": "true"})"), false},
      {"check with other strings", item(2048, R"({"old_check_value": "yes", "new_check_value": "TRUE"})"), true},
      {"link without id", item(8192, R"({"name": "n", "target": "t"})"), false},
      {"link with an unknown id", item(8192, R"({"id": 99})"), false},
      {"link removed with an unknown id", item(16384, R"({"id": 99})"), false},
      {"link rename with a float id", item(32768, R"({"id": 1.0})"), false},
      {"link with only its id", item(16384, R"({"id": 2})"), true},
      {"project name without new data", R"({"type": 128, "old_data": {"name": "a"}})", false},
      {"project name with new data not an object", R"({"type": 128, "old_data": {}, "new_data": "b"})", false},
      {"project name without old data", R"({"type": 128, "new_data": {}})", false},
      {"project description", R"({"type": 256, "old_data": {}, "new_data": {"description": 5}})", true},
  };
  for (const Odczyt& p : przypadki) {
    std::vector<std::u32string> ostrzezenia;
    const std::uint32_t przed = p_.wpis->listaAktywnosci().liczba();
    auto a = dok_.aktywnosci.utworzAktywnoscZJSON(json::parse(p.item), ostrzezenia, dok_);
    EXPECT_EQ(a != nullptr, p.czytany) << p.opis;
    // Refusal is silent: no case adds a warning, whether the record is read or not.
    EXPECT_TRUE(ostrzezenia.empty()) << p.opis;
    const bool kartowy = p.czytany && p.item.find("story_id") != std::string::npos;
    // Only a card record that is read joins the card's list.
    EXPECT_EQ(p_.wpis->listaAktywnosci().liczba(), przed + (kartowy ? 1 : 0)) << p.opis;
    // The record lives only in a, so its entry is taken off the card's list before a goes out of
    // scope.
    if (a && kartowy) p_.wpis->listaAktywnosci().usun(p_.wpis->listaAktywnosci().liczba() - 1);
  }
}

TEST_F(RodzajeAktywnosciTest, DefaultsOfTheKindsOwnMembers) {
  std::vector<std::u32string> ostrzezenia;
  auto czytaj = [&](const std::string& tekst) {
    auto a = dok_.aktywnosci.utworzAktywnoscZJSON(json::parse(tekst), ostrzezenia, dok_);
    EXPECT_NE(a, nullptr) << tekst;
    // Card records read here join the card's list too, so they are taken off again; project
    // records do not join it.
    if (a && a->typ() != 128 && a->typ() != 256)
      p_.wpis->listaAktywnosci().usun(p_.wpis->listaAktywnosci().liczba() - 1);
    return a;
  };
  // The card part names card 1. The card's own type, estimates and status are set next, so the
  // defaults below can be seen to come from the card.
  const std::string karta = R"("id": 50, "number": 50, "story_id": 1, "old_story_data": {"status": 8})";
  p_.wpis->ustawTyp(wartosc(TypWpisu::WYDANIE));
  p_.wpis->ustawOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_5));
  p_.wpis->ustawAktualneOszacowanie(wartosc(OszacowanieWpisu::PUNKTY_3));
  p_.wpis->ustawStatus(wartosc(StatusWpisu::ROZPOCZETY));
  // A missing new title reads as Unknown.
  EXPECT_EQ(
      static_cast<AktywnoscWpisZmienionoTytul*>(czytaj(R"({"type": 4, )" + karta + R"(, "new_story_data": {}})").get())
          ->nowyTytul(),
      U"Unknown");
  // The new type 3 is not taken; the card's current type, 8 after ustawTyp above, is used.
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoTyp*>(
                czytaj(R"({"type": 2, )" + karta + R"(, "new_story_data": {"type": 3}})").get())
                ->nowyTyp(),
            8u);
  // With no new initial estimate, the card's own initial estimate, set to PUNKTY_5, is used and
  // reads back as 32.
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoPoczatkoweOszacowanie*>(
                czytaj(R"({"type": 16, )" + karta + R"(, "new_story_data": {}})").get())
                ->noweOszacowanie(),
            32u);
  // A current estimate of 0 is not taken; the card's current estimate, 16, is used.
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoAktualneOszacowanie*>(
                czytaj(R"({"type": 65536, )" + karta + R"(, "new_story_data": {"current_estimation": 0}})").get())
                ->noweAktualneOszacowanie(),
            16u);
  // Status 3 is not taken; the card's started status, 8, is used.
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoStatus*>(
                czytaj(R"({"type": 32, )" + karta + R"(, "new_story_data": {"status": 3}})").get())
                ->nowyStatus(),
            8u);
  // Without a card the fixed defaults apply.
  const std::string bezKarty = R"("id": 50, "number": 50, "story_id": 404, "old_story_data": {})";
  // With card 404 unknown, a missing type and status read as 1 and a missing current estimate as
  // 2.
  EXPECT_EQ(
      static_cast<AktywnoscWpisZmienionoTyp*>(czytaj(R"({"type": 2, )" + bezKarty + R"(, "new_story_data": {}})").get())
          ->nowyTyp(),
      1u);
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoStatus*>(
                czytaj(R"({"type": 32, )" + bezKarty + R"(, "new_story_data": {}})").get())
                ->nowyStatus(),
            1u);
  EXPECT_EQ(static_cast<AktywnoscWpisZmienionoAktualneOszacowanie*>(
                czytaj(R"({"type": 65536, )" + bezKarty + R"(, "new_story_data": {}})").get())
                ->noweAktualneOszacowanie(),
            2u);
  // A missing old project name reads as Unknown, while a missing old description reads as empty.
  auto nazwa = czytaj(R"({"type": 128, "old_data": {}, "new_data": {"name": "N"}})");
  EXPECT_EQ(nazwa->staraWartoscJakoTekst(), U"Unknown");
  EXPECT_EQ(nazwa->nowaWartoscJakoTekst(), U"N");
  auto opis = czytaj(R"({"type": 256, "old_data": {}, "new_data": {}})");
  EXPECT_EQ(opis->staraWartoscJakoTekst(), U"");
  // Check flags are read from their strings, here true for the old one. Without a text member the
  // sub-element stays empty.
  auto zaznaczenie = czytaj(R"({"type": 2048, )" + karta +
                            R"(, "new_story_data": {"old_check_value": "true", "new_check_value": "false"}})");
  EXPECT_EQ(zaznaczenie->staraWartoscJakoTekst(), U"checked");
  EXPECT_EQ(zaznaczenie->tekstPodelementu(), U"");
  // Missing or refused members fall back to defaults without any warning.
  EXPECT_TRUE(ostrzezenia.empty());
}

}  // namespace
}  // namespace velmora
