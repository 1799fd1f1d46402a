/*
 * Checks the bytes of the ODT package that ObslugaODT builds and the fixed template texts it
 * builds them from. Expected members are rebuilt by joining the class's template constants with
 * polacz and are compared whole. test::czytajPaczke parses the stored ZIP layout and checks
 * headers, CRCs and sizes along the way. Other tests parse the templates with pugixml to count
 * styles, settings and namespace declarations, choose the style sheet head by language and by card
 * or report kind, and check how dates are written into meta.xml. Jezyk fixes the string tables and
 * sets UTC, and StalyZegarODT fixes the meta dates.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <ctime>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/obsluga_odt.h"
#include "core/wpis.h"
#include "odt_testowe.h"

namespace velmora {
namespace {

using test::Jezyk;
using test::StalyZegarODT;

// Joins the parts in order; an empty list gives an empty string.
std::string polacz(std::initializer_list<std::string_view> czesci) {
  std::string t;
  for (std::string_view c : czesci) t += c;
  return t;
}

// When parsing fails and blad is given, stores the parser's message and the byte offset (for
// example "... at 120") for the assertion text.
bool poprawnyXml(const std::string& tekst, std::string* blad = nullptr) {
  pugi::xml_document d;
  const pugi::xml_parse_result r = d.load_buffer(tekst.data(), tekst.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r && blad) *blad = std::string(r.description()) + " at " + std::to_string(r.offset);
  return static_cast<bool>(r);
}

// The package's member order, with mimetype first and content.xml last. Indexes into
// czytajPaczke's result follow this order.
const char* const kNazwy[] = {
    "mimetype", "META-INF/manifest.xml", "manifest.rdf", "settings.xml", "meta.xml", "styles.xml", "content.xml"};

// A card with nothing but its number: the whole package, member by member.
TEST(PaczkaODT, EmptyCardDocumentBytes) {
  Jezyk en("en");
  Dokument dok(nullptr);
  Wpis* w = dok.zarejestrujNowyWpis(&dok.listaNowych);
  w->ustawTytul(U"");
  // Fixed dates in local time, which Jezyk sets to UTC, so the body shows them unchanged.
  w->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2024, 1, 2, 3, 4, 5));
  w->ustawDateModyfikacji(*DataCzas::zCzasuLokalnego(2024, 1, 2, 3, 4, 6));
  StalyZegarODT odt;
  odt.eksportujWpis(*w);
  const std::string b = odt.paczka();

  // mimetype comes first. Its 30-byte local header has no extra field, so the name fills bytes 30
  // to 37, the 39-byte stored text fills 38 to 76, and the next header starts at 38 + 39 = 77.
  ASSERT_EQ(b.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(b.substr(30, 8), "mimetype");
  EXPECT_EQ(b.substr(38, 39), "application/vnd.oasis.opendocument.text");
  EXPECT_EQ(b.substr(77, 4), std::string("PK\x03\x04", 4));

  const std::vector<test::CzlonZip> czlony = test::czytajPaczke(b);
  ASSERT_EQ(czlony.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(czlony[i].nazwa, kNazwy[i]);

  // With an empty title the heading is just "#1: ". Dates print as year.month.day
  // hour:minute:second.
  const std::string cialo =
      "            <text:h text:style-name=\"P3\" text:outline-level=\"1\">#1: </text:h>\n"
      "            <text:h text:style-name=\"P6\" text:outline-level=\"2\">Parameters:</text:h>\n"
      "            <text:p text:style-name=\"P4\">Type: Feature</text:p>\n"
      "            <text:p text:style-name=\"P4\">State: New</text:p>\n"
      "            <text:p text:style-name=\"P4\">Estimation: To evaluate/To evaluate</text:p>\n"
      "            <text:p text:style-name=\"P4\">Create date: 2024.01.02 03:04:05</text:p>\n"
      "            <text:p text:style-name=\"P4\">Modification date: 2024.01.02 03:04:06</text:p>\n";
  EXPECT_EQ(czlony[0].dane, "application/vnd.oasis.opendocument.text");
  EXPECT_EQ(czlony[0].dane.size(), 39u);
  EXPECT_EQ(czlony[1].dane, ObslugaODT::manifestXml);
  EXPECT_EQ(czlony[2].dane, ObslugaODT::manifestRdf);
  EXPECT_EQ(czlony[3].dane, ObslugaODT::settingsXml);
  // meta.xml is the head, then the three fixed date lines of StalyZegarODT, then the end, with
  // nothing in between.
  EXPECT_EQ(czlony[4].dane, polacz({ObslugaODT::metaNaglowek,
                                    "<meta:creation-date>2024-03-05T09:07:03.25</meta:creation-date>\n"
                                    "<dc:date>2024-03-05T09:07:03.25</dc:date>\n"
                                    "<meta:editing-duration>PT0S</meta:editing-duration>\n",
                                    ObslugaODT::metaKoniec}));
  EXPECT_EQ(czlony[5].dane,
            polacz({ObslugaODT::stylesNaglowekEn, ObslugaODT::stylesSrodekWpisu, ObslugaODT::stylesKoniec}));
  EXPECT_EQ(czlony[6].dane, polacz({ObslugaODT::contentNaglowek, ObslugaODT::contentStyleWpisu,
                                    ObslugaODT::contentPoczatekTresci, cialo, ObslugaODT::contentKoniec}));
  // mimetype is plain text, so only members 1 to 6 are parsed.
  for (std::size_t i = 1; i < 7; ++i) {
    std::string blad;
    EXPECT_TRUE(poprawnyXml(czlony[i].dane, &blad)) << kNazwy[i] << ": " << blad;
  }
  // The same object writes the same bytes again.
  EXPECT_EQ(odt.paczka(), b);
}

TEST(PaczkaODT, WithoutAnExportTheTwoDocumentMembersAreEmpty) {
  StalyZegarODT odt;
  const std::vector<test::CzlonZip> czlony = test::czytajPaczke(odt.paczka());
  ASSERT_EQ(czlony.size(), 7u);
  // styles.xml and content.xml are members 5 and 6. With no data, their CRC-32 is 0.
  for (std::size_t i : {5, 6}) {
    EXPECT_EQ(czlony[i].dane.size(), 0u);
    EXPECT_EQ(czlony[i].crc, 0u);
  }
}

TEST(PaczkaODT, SizesCountBytesOfNonAsciiText) {
  Jezyk en("en");
  Dokument dok(nullptr);
  Wpis* w = dok.zarejestrujNowyWpis(&dok.listaNowych);
  // One two-byte and one four-byte UTF-8 character, so the byte count differs from the character
  // count.
  w->ustawTytul(U"ł😀");
  ObslugaODT odt;
  odt.eksportujWpis(*w);
  EXPECT_NE(odt.contentXml().find("#1: \xC5\x82\xF0\x9F\x98\x80</text:h>"), std::string::npos);
  const auto m = test::czlonyPoNazwie(odt.paczka());
  // czytajPaczke checks the stored sizes and the CRC over bytes, and the member must match
  // contentXml byte for byte.
  EXPECT_EQ(m.at("content.xml"), odt.contentXml());
}

TEST(PaczkaODT, FixedMembersAsSpecified) {
  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(std::string(ObslugaODT::manifestXml).c_str()));
  std::vector<std::string> sciezki;
  for (pugi::xml_node n : d.child("manifest:manifest").children("manifest:file-entry")) {
    sciezki.push_back(n.attribute("manifest:full-path").value());
  }
  // The manifest lists the root entry first, then every member except mimetype and manifest.xml
  // itself.
  EXPECT_EQ(sciezki,
            (std::vector<std::string>{"/", "content.xml", "styles.xml", "meta.xml", "settings.xml", "manifest.rdf"}));
  // The two declarations differ in the case of the encoding name, so each is pinned to its exact
  // 38 characters.
  EXPECT_EQ(ObslugaODT::manifestXml.substr(0, 38), R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(ObslugaODT::manifestRdf.substr(0, 38), R"(<?xml version="1.0" encoding="utf-8"?>)");

  ASSERT_TRUE(d.load_string(std::string(ObslugaODT::settingsXml).c_str()));
  pugi::xml_node zestawy = d.child("office:document-settings").child("office:settings");
  pugi::xml_node widok = zestawy.find_child_by_attribute("config:name", "ooo:view-settings");
  pugi::xml_node konfiguracja = zestawy.find_child_by_attribute("config:name", "ooo:configuration-settings");
  auto liczba = [](pugi::xml_node n) {
    int i = 0;
    for ([[maybe_unused]] pugi::xml_node c : n.children("config:config-item")) ++i;
    return i;
  };
  // Six view items, twelve items in the first indexed view entry, and 82 configuration items.
  EXPECT_EQ(liczba(widok), 6);
  EXPECT_EQ(liczba(widok.child("config:config-item-map-indexed").child("config:config-item-map-entry")), 12);
  EXPECT_EQ(liczba(konfiguracja), 82);
  for (const char* pusty : {"PrinterName", "PrintFaxName", "PrinterSetup", "EmbeddedDatabaseName",
                            "CurrentDatabaseDataSource", "CurrentDatabaseCommand", "RedlineProtectionKey"}) {
    EXPECT_STREQ(konfiguracja.find_child_by_attribute("config:name", pusty).text().get(), "") << pusty;
  }

  const std::string meta =
      polacz({ObslugaODT::metaNaglowek, "<meta:creation-date>x</meta:creation-date>\n", ObslugaODT::metaKoniec});
  ASSERT_TRUE(d.load_string(meta.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
  pugi::xml_node m = d.child("office:document-meta").child("office:meta");
  EXPECT_STREQ(m.child("meta:generator").text().get(), "\nVelmora\n");
  EXPECT_STREQ(m.child("meta:editing-cycles").text().get(), "1");
  // The head ends at a tag, so the date lines follow it directly.
  EXPECT_EQ(ObslugaODT::metaNaglowek.back(), '>');
  // 39 bytes, the same length as the mimetype member and the offsets checked in the first test.
  EXPECT_EQ(ObslugaODT::mimetypeTekst.size(), 39u);
}

// The body templates nest by themselves: with an empty body each document is
// well-formed, and both kinds share everything but the automatic styles.
TEST(PaczkaODT, ContentTemplatesAreWellFormedAroundAnEmptyBody) {
  // Each style variant, placed between the shared head, the body start and the end, must parse
  // with an empty body.
  for (std::string_view style : {ObslugaODT::contentStyleWpisu, ObslugaODT::contentStyleRaportu}) {
    std::string blad;
    EXPECT_TRUE(poprawnyXml(
        polacz({ObslugaODT::contentNaglowek, style, ObslugaODT::contentPoczatekTresci, ObslugaODT::contentKoniec}),
        &blad))
        << blad;
  }
  pugi::xml_document d;
  const std::string raport = polacz({ObslugaODT::contentNaglowek, ObslugaODT::contentStyleRaportu,
                                     ObslugaODT::contentPoczatekTresci, ObslugaODT::contentKoniec});
  ASSERT_TRUE(d.load_string(raport.c_str()));
  std::vector<std::string> nazwy;
  for (pugi::xml_node s : d.child("office:document-content").child("office:automatic-styles").children()) {
    nazwy.push_back(s.attribute("style:name").value());
  }
  // The report's 23 automatic styles in document order: the Project and Table1 styles, then P1 to
  // P9.
  EXPECT_EQ(nazwy,
            (std::vector<std::string>{"Project",    "Project.A", "Project.B", "Project.A1", "Project.B1", "Project.A2",
                                      "Project.B2", "Table1",    "Table1.A",  "Table1.B",   "Table1.A1",  "Table1.B1",
                                      "Table1.A2",  "Table1.B2", "P1",        "P2",         "P3",         "P4",
                                      "P5",         "P6",        "P7",        "P8",         "P9"}));
  int deklaracje = 0;
  for (pugi::xml_attribute a : d.child("office:document-content").attributes()) {
    deklaracje += std::string_view(a.name()).substr(0, 6) == "xmlns:";
  }
  // Namespace declarations on the root are counted by their "xmlns:" prefix.
  EXPECT_EQ(deklaracje, 35);
}

// Exactly "pl" picks the Polish head; the rest of the style sheet follows
// what is exported.
TEST(StyleODT, StyleSheetByLanguageAndKind) {
  struct Przypadek {
    std::string jezyk;
    bool polski;
  };
  // Only exactly "pl" selects the Polish head. A different case, a region suffix or an empty code
  // all give English.
  const Przypadek przypadki[] = {{"pl", true}, {"en", false}, {"PL", false}, {"pl-PL", false}, {"", false}};
  for (const Przypadek& p : przypadki) {
    // Jezyk is built inside the loop, so its destructor resets the language and the table source
    // before the next case.
    Jezyk jezyk(p.jezyk);
    Dokument dok(nullptr);
    Wpis* w = dok.zarejestrujNowyWpis(&dok.listaNowych);
    const std::string_view glowa = p.polski ? ObslugaODT::stylesNaglowekPl : ObslugaODT::stylesNaglowekEn;
    ObslugaODT odt;
    odt.eksportujWpis(*w);
    EXPECT_EQ(odt.stylesXml(), polacz({glowa, ObslugaODT::stylesSrodekWpisu, ObslugaODT::stylesKoniec})) << p.jezyk;
    EXPECT_EQ(odt.contentXml().find("Project.A1"), std::string::npos);
    // A report export on the same object replaces both styles.xml and content.xml. The report's
    // middle replaces the card's, the Project table styles appear, and the card's comment style is
    // gone.
    odt.eksportujRaportStanuProjektu(dok);
    EXPECT_EQ(odt.stylesXml(), polacz({glowa, ObslugaODT::stylesSrodekRaportu, ObslugaODT::stylesKoniec})) << p.jezyk;
    EXPECT_NE(odt.contentXml().find("Project.A1"), std::string::npos);
    EXPECT_EQ(odt.contentXml().find("Comment_20_content"), std::string::npos);
  }
}

// Maps each named style's style:name to its display name. It also writes the default paragraph
// style's language and country joined by "-", such as "pl-PL", so sheets with different heads can
// still compare equal as maps.
std::map<std::string, std::string> styleNazwane(const std::string& arkusz, std::string* jezykDomyslny) {
  pugi::xml_document d;
  EXPECT_TRUE(d.load_string(arkusz.c_str()));
  std::map<std::string, std::string> nazwy;
  pugi::xml_node style = d.child("office:document-styles").child("office:styles");
  for (pugi::xml_node s : style.children("style:style")) {
    nazwy[s.attribute("style:name").value()] = s.attribute("style:display-name").value();
  }
  pugi::xml_node akapit = style.find_child_by_attribute("style:default-style", "style:family", "paragraph");
  *jezykDomyslny = std::string(akapit.child("style:text-properties").attribute("fo:language").value()) + "-" +
                   akapit.child("style:text-properties").attribute("fo:country").value();
  return nazwy;
}

TEST(StyleODT, FourStyleSheets) {
  const std::string kartaPl =
      polacz({ObslugaODT::stylesNaglowekPl, ObslugaODT::stylesSrodekWpisu, ObslugaODT::stylesKoniec});
  const std::string kartaEn =
      polacz({ObslugaODT::stylesNaglowekEn, ObslugaODT::stylesSrodekWpisu, ObslugaODT::stylesKoniec});
  const std::string raportPl =
      polacz({ObslugaODT::stylesNaglowekPl, ObslugaODT::stylesSrodekRaportu, ObslugaODT::stylesKoniec});
  const std::string raportEn =
      polacz({ObslugaODT::stylesNaglowekEn, ObslugaODT::stylesSrodekRaportu, ObslugaODT::stylesKoniec});

  // The heads differ in exactly four two-letter values.
  ASSERT_EQ(ObslugaODT::stylesNaglowekPl.size(), ObslugaODT::stylesNaglowekEn.size());
  std::string rozne;
  for (std::size_t i = 0; i < ObslugaODT::stylesNaglowekPl.size(); ++i) {
    if (ObslugaODT::stylesNaglowekPl[i] != ObslugaODT::stylesNaglowekEn[i]) rozne += ObslugaODT::stylesNaglowekPl[i];
  }
  // The differing characters, taken in order, spell four two-letter codes, so the two heads differ
  // only at those places.
  EXPECT_EQ(rozne, "plPLplPL");

  std::string jezyk;
  const auto karta = styleNazwane(kartaPl, &jezyk);
  EXPECT_EQ(jezyk, "pl-PL");
  EXPECT_EQ(styleNazwane(kartaEn, &jezyk), karta);
  EXPECT_EQ(jezyk, "en-US");
  const auto raport = styleNazwane(raportPl, &jezyk);
  EXPECT_EQ(jezyk, "pl-PL");
  EXPECT_EQ(styleNazwane(raportEn, &jezyk), raport);

  // The report sheet has one more named style than the card. The card has Text_20_Body, and the
  // report has Table_20_Contents and Header instead.
  EXPECT_EQ(karta.size(), 13u);
  EXPECT_EQ(raport.size(), 14u);
  EXPECT_EQ(karta.at("Text_20_Body"), "Text Body");
  EXPECT_EQ(karta.at("Text_20_body"), "Text body");
  EXPECT_EQ(karta.count("Header") + karta.count("Table_20_Contents"), 0u);
  EXPECT_EQ(raport.count("Text_20_Body"), 0u);
  EXPECT_EQ(raport.at("Table_20_Contents"), "Table Contents");
  EXPECT_EQ(raport.count("Header"), 1u);
  // Every parent of the card's automatic styles is in the card's sheet.
  for (const char* rodzic : {"Standard", "Text_20_Body_20_Bold", "Heading_20_1", "Text_20_Body", "Heading_20_2",
                             "Comment_20_content", "Activity_20_content", "Comment_20_date"}) {
    EXPECT_EQ(karta.count(rodzic), 1u) << rodzic;
  }

  pugi::xml_document d;
  ASSERT_TRUE(d.load_string(kartaEn.c_str()));
  pugi::xml_node koren = d.child("office:document-styles");
  int poziomy = 0;
  // Outline levels must run from 1 to 10 in order, each with an empty number format.
  for (pugi::xml_node p : koren.child("office:styles").child("text:outline-style").children()) {
    ++poziomy;
    EXPECT_STREQ(p.attribute("style:num-format").value(), "");
    EXPECT_EQ(p.attribute("text:level").as_int(), poziomy);
  }
  EXPECT_EQ(poziomy, 10);
  pugi::xml_node strona = koren.child("office:automatic-styles").child("style:page-layout");
  EXPECT_STREQ(strona.attribute("style:name").value(), "Mpm1");
  // Page layout Mpm1 is 21.001cm wide, and the master page refers to it by name.
  EXPECT_STREQ(strona.child("style:page-layout-properties").attribute("fo:page-width").value(), "21.001cm");
  EXPECT_STREQ(
      koren.child("office:master-styles").child("style:master-page").attribute("style:page-layout-name").value(),
      "Mpm1");
  int deklaracje = 0;
  for (pugi::xml_attribute a : koren.attributes()) deklaracje += std::string_view(a.name()).substr(0, 6) == "xmlns:";
  EXPECT_EQ(deklaracje, 31);
}

TEST(MetadaneODT, DateTextsWithAndWithoutAFraction) {
  setenv("TZ", "UTC", 1);
  tzset();
  struct Przypadek {
    std::int64_t ulamek;
    const char* tekst;
  };
  // The fraction is in units of 10^-7 seconds: 2'500'000 gives .25 and 1 gives .0000001. Trailing
  // zeros are dropped, and a zero fraction leaves no dot at all.
  const Przypadek przypadki[] = {
      {0, "2024-03-05T09:07:03"},
      {2'500'000, "2024-03-05T09:07:03.25"},
      {5'000'000, "2024-03-05T09:07:03.5"},
      {1, "2024-03-05T09:07:03.0000001"},
      {9'999'999, "2024-03-05T09:07:03.9999999"},
  };
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(ObslugaODT::dataISO(*DataCzas::zCzasuLokalnego(2024, 3, 5, 9, 7, 3, p.ulamek)), p.tekst);
  }
  // Years below 1000 are padded to four digits.
  EXPECT_EQ(ObslugaODT::dataISO(*DataCzas::zCzasuLokalnego(987, 12, 31, 23, 59, 59)), "0987-12-31T23:59:59");
}

TEST(MetadaneODT, BothDatesAreOneClockReadingInLocalTime) {
  // A zone with summer-time rules shows that both dates are written in local time.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  // Reads the clock to the minute in local time, in the same form as the first 16 characters of
  // the date.
  auto minuta = [] {
    const std::time_t t = std::time(nullptr);
    std::tm lokalnie{};
    localtime_r(&t, &lokalnie);
    char bufor[32];
    std::strftime(bufor, sizeof bufor, "%Y-%m-%dT%H:%M", &lokalnie);
    return std::string(bufor);
  };
  ObslugaODT odt;
  const std::string przed = minuta();
  const std::string linie = odt.metadaneDaty();
  const std::string po = minuta();
  // The fraction has at most seven digits and never ends in 0. Group 3 is dc:date, which must
  // equal the creation date.
  const std::regex wzor(
      "<meta:creation-date>(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{0,6}[1-9])?)</meta:creation-date>\n"
      "<dc:date>(.*)</dc:date>\n<meta:editing-duration>PT0S</meta:editing-duration>\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(linie, m, wzor)) << linie;
  EXPECT_EQ(m[1].str(), m[3].str());
  const std::string doMinuty = m[1].str().substr(0, 16);
  // Reading the clock before and after the call covers a minute boundary crossed during it.
  EXPECT_TRUE(doMinuty == przed || doMinuty == po) << doMinuty << " " << przed;
  // The package reads the clock once more, for both dates of its meta.xml.
  const std::string meta = test::czlonyPoNazwie(odt.paczka()).at("meta.xml");
  // Cuts off the fixed head and end of meta.xml so that only the three date lines are matched.
  const std::size_t poczatek = ObslugaODT::metaNaglowek.size();
  const std::size_t koniec = meta.size() - ObslugaODT::metaKoniec.size();
  std::smatch mm;
  const std::string srodek = meta.substr(poczatek, koniec - poczatek);
  ASSERT_TRUE(std::regex_match(srodek, mm, wzor)) << srodek;
  EXPECT_EQ(mm[1].str(), mm[3].str());
  // Puts UTC back for the tests that follow.
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
}  // namespace velmora
