/*
 * Builds an OpenDocument text package, either for one card (Wpis) or for a project status report,
 * entirely in memory. dodajWpis or dodajRaportStanuProjektu writes the body XML, passing every
 * user or translated string through tekstXml for escaping. zlozDokument wraps that body with the
 * fixed content and style heads into contentXml_ and stylesXml_. paczka then adds a meta.xml
 * stamped with the current time and stores seven uncompressed members in a ZIP, and zapiszPlik
 * writes the result. An eksportuj call must come before paczka or zapiszPlik, because only it
 * fills the two XML members.
 */
#include "core/obsluga_odt.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/aktywnosc.h"
#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/komentarz.h"
#include "core/narzedzia.h"
#include "core/statystyki_projektu.h"
#include "core/wpis.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace {

// Characters that XML 1.0 does not allow anywhere in a document. TAB, LF and
// CR are allowed; surrogates never reach here (they are encoded as U+FFFD).
bool zabronionyWXml(char32_t c) {
  // For example, U+0001 is dropped while U+0009 is kept; U+007F and code points above U+FFFF pass
  // through.
  return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF;
}

// Appends one code point as UTF-8. For example, U+00E9 takes the two-byte branch: 0xC0|(0xE9>>6) =
// C3, then 0x80|(0xE9&0x3F) = A9, giving C3 A9.
void dopiszUtf8(std::string& wynik, char32_t c) {
  // Surrogates and values past the Unicode range are replaced, so every later branch sees a valid
  // scalar value; U+FFFD then takes the three-byte branch.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    wynik += static_cast<char>(c);
  } else if (c < 0x800) {
    wynik += static_cast<char>(0xC0 | (c >> 6));
    wynik += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    wynik += static_cast<char>(0xE0 | (c >> 12));
    wynik += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    wynik += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    wynik += static_cast<char>(0xF0 | (c >> 18));
    wynik += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    wynik += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    wynik += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Escaping first, then the line breaks: a "<" typed by the user always ends
// up as "&lt;" while the inserted element stays markup.
std::string tekstXml(std::u32string_view tekst) {
  std::string wynik;
  // Keeps a quarter of the length in reserve, since each entity grows one character into four to
  // six bytes.
  wynik.reserve(tekst.size() + tekst.size() / 4);
  for (char32_t c : tekst) {
    switch (c) {
      case U'&':
        wynik += "&amp;";
        break;
      case U'<':
        wynik += "&lt;";
        break;
      case U'>':
        wynik += "&gt;";
        break;
      case U'"':
        wynik += "&quot;";
        break;
      case U'\'':
        wynik += "&apos;";
        break;
      // Only LF becomes markup. A CR is not matched here and falls to the default case, where it
      // is written as a plain byte.
      case U'\n':
        wynik += "<text:line-break/>";
        break;
      default:
        // Forbidden characters are dropped silently, so a text made only of control characters
        // yields an empty string.
        if (!zabronionyWXml(c)) dopiszUtf8(wynik, c);
    }
  }
  return wynik;
}

// "%.2f" with a full stop in every language; a negative zero shows as 0.00.
std::u32string dwaMiejsca(double x) {
  // Adding 0.0 turns -0.0 into +0.0 before formatting. Widening each char to char32_t is enough
  // because the output is ASCII only.
  const std::string t = fmt::format("{:.2f}", x + 0.0);
  return std::u32string(t.begin(), t.end());
}

// For example, 42.857 with parts 3 and 7 gives "42.86% (3/7)".
std::u32string procentICzesci(double procent, std::int64_t czesc, std::int64_t calosc) {
  const std::string t = fmt::format("{:.2f}% ({}/{})", procent + 0.0, czesc, calosc);
  return std::u32string(t.begin(), t.end());
}

std::u32string czesci(std::int64_t czesc, std::int64_t calosc) {
  const std::string t = fmt::format("{}/{}", czesc, calosc);
  return std::u32string(t.begin(), t.end());
}

std::u32string liczba(std::int64_t n) {
  const std::string t = fmt::format("{}", n);
  return std::u32string(t.begin(), t.end());
}

// The indents only lay out the XML visually, at 12, 16, 20 and 24 spaces for body, row, cell and
// paragraph depth.
constexpr std::string_view kWciecie12 = "            ";
constexpr std::string_view kWciecie16 = "                ";
constexpr std::string_view kWciecie20 = "                    ";
constexpr std::string_view kWciecie24 = "                        ";

// One line of the card section: twelve blanks, the element, a line feed.
void linia(std::string& wynik, std::string_view poczatek, std::string_view tresc, std::string_view koniec) {
  wynik += kWciecie12;
  wynik += poczatek;
  wynik += tresc;
  wynik += koniec;
  wynik += '\n';
}

void naglowek2(std::string& wynik, std::string_view tresc) {
  // A level-2 heading in style P6; the content must already be escaped.
  linia(wynik, R"(<text:h text:style-name="P6" text:outline-level="2">)", tresc, "</text:h>");
}

// The style is a single character appended to "P", so only P0 to P9 can be named; '5' gives P5.
void akapit(std::string& wynik, char styl, std::string_view tresc) {
  wynik += kWciecie12;
  wynik += R"(<text:p text:style-name="P)";
  wynik += styl;
  wynik += R"(">)";
  wynik += tresc;
  wynik += "</text:p>\n";
}

// The little-endian ZIP writer: seven stored members, no time stamps, no
// extra fields, no ZIP64.
class ArchiwumZip {
 public:
  // Reserves the payload plus 1024 bytes for the headers and the central directory.
  explicit ArchiwumZip(std::size_t dane) { bajty_.reserve(dane + 1024); }

  // Writes a 30-byte local header, the name and then the raw data, and records the entry for
  // zakoncz. The name is kept as a string_view, so the caller's name must outlive zakoncz. In
  // paczka every name is a literal.
  void dodaj(std::string_view nazwa, std::string_view dane) {
    // The offset is checked before this member is added, so the offset stored below always fits in
    // 32 bits; the size limit holds the data length to the 32-bit size fields.
    if (dane.size() > 0xFFFFFFFFu || bajty_.size() > 0xFFFFFFFFu) {
      throw std::length_error("ODT package member too large");
    }
    Pozycja p;
    p.nazwa = nazwa;
    p.rozmiar = static_cast<std::uint32_t>(dane.size());
    // The CRC-32 starts from 0 over the exact stored bytes, because stored members are written
    // unmodified.
    p.crc = static_cast<std::uint32_t>(
        ::crc32_z(0, reinterpret_cast<const Bytef*>(dane.data()), static_cast<z_size_t>(dane.size())));
    p.przesuniecie = static_cast<std::uint32_t>(bajty_.size());
    u32(0x04034B50);
    u16(20);  // version needed
    u16(0);   // flags
    // With method 0 (stored), the compressed and uncompressed sizes written next are both rozmiar.
    u16(0);   // stored
    u16(0);   // time
    u16(0);   // date
    u32(p.crc);
    u32(p.rozmiar);
    u32(p.rozmiar);
    u16(static_cast<std::uint16_t>(nazwa.size()));
    u16(0);  // extra field
    bajty_ += nazwa;
    bajty_ += dane;
    pozycje_.push_back(p);
  }

  // Appends one 46-byte central directory entry per member, then the 22-byte end record. The
  // buffer is moved out, so this must be the last call on the object.
  std::string zakoncz() {
    const std::uint64_t poczatekKatalogu = bajty_.size();
    for (const Pozycja& p : pozycje_) {
      u32(0x02014B50);
      u16(20);  // made by
      u16(20);  // needed
      u16(0);
      u16(0);
      u16(0);
      u16(0);
      u32(p.crc);
      u32(p.rozmiar);
      u32(p.rozmiar);
      u16(static_cast<std::uint16_t>(p.nazwa.size()));
      u16(0);  // extra field
      u16(0);  // comment
      u16(0);  // disk
      u16(0);  // internal attributes
      u32(0);  // external attributes
      u32(p.przesuniecie);
      bajty_ += p.nazwa;
    }
    const std::uint64_t rozmiarKatalogu = bajty_.size() - poczatekKatalogu;
    // The directory has been written by now, so this checks that the directory offset and size fit
    // the 32-bit fields of the end record.
    if (bajty_.size() > 0xFFFFFFFFu) throw std::length_error("ODT package too large");
    u32(0x06054B50);
    u16(0);
    u16(0);
    // The entries on this disk and the total entries are both the member count; the 16-bit cast
    // holds for the seven members written here.
    u16(static_cast<std::uint16_t>(pozycje_.size()));
    u16(static_cast<std::uint16_t>(pozycje_.size()));
    u32(static_cast<std::uint32_t>(rozmiarKatalogu));
    u32(static_cast<std::uint32_t>(poczatekKatalogu));
    u16(0);  // comment
    return std::move(bajty_);
  }

 private:
  // One member as the central directory needs it: its name, size, CRC and the offset of its local
  // header.
  struct Pozycja {
    std::string_view nazwa;
    std::uint32_t rozmiar = 0;
    std::uint32_t crc = 0;
    std::uint32_t przesuniecie = 0;
  };

  // Little-endian, low byte first; u32(0x04034B50) therefore writes the bytes 50 4B 03 04.
  void u16(std::uint16_t v) {
    bajty_ += static_cast<char>(v & 0xFF);
    bajty_ += static_cast<char>(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }

  std::string bajty_;
  std::vector<Pozycja> pozycje_;
};

}  // namespace

// Decodes UTF-8 to code points first, so escaping and the checks for forbidden characters work per
// character rather than per byte.
std::string ObslugaODT::zamienNoweLinie(std::string_view tekst) { return tekstXml(tk::fromUtf8(tekst)); }

std::string ObslugaODT::zamienNoweLinieUtf32(std::u32string_view tekst) { return tekstXml(tekst); }

// Builds one card section in order: a heading with number and title, the description if any, the
// parameters, then the comments and activities. E escapes a text; T translates a key and then
// escapes it.
std::string ObslugaODT::dodajWpis(const Wpis& wpis) {
  auto E = [this](std::u32string_view t) { return zamienNoweLinieUtf32(t); };
  auto T = [&](std::string_view klucz) { return E(tk::tr(klucz)); };
  const std::size_t komentarze = wpis.liczbaKomentarzy();
  const ListaAktywnosci& historia = wpis.listaAktywnosci();
  const std::uint32_t aktywnosci = historia.liczba();
  // Growing a long history's text step by step costs more than the text.
  std::string w;
  // For example, a 10-character title, a 90-character description, 2 comments and 3 activities
  // reserve 1024+200+512+960 = 2696 bytes.
  w.reserve(1024 + 2 * (wpis.tytul().size() + wpis.opis().size()) + 256 * komentarze + 320 * std::size_t{aktywnosci});

  linia(w, R"(<text:h text:style-name="P3" text:outline-level="1">)", E(wpis.numerJakoTekst()) + ": " + E(wpis.tytul()),
        "</text:h>");
  // The description heading and paragraph are left out entirely when the description is empty.
  if (!wpis.opis().empty()) {
    naglowek2(w, T("ODT_STORY_DESCRIPTION_TITLE"));
    akapit(w, '5', E(wpis.opis()));
  }
  naglowek2(w, T("ODT_STORY_PARAMS_TITLE"));
  akapit(w, '4', T("ODT_STORY_TYPE_TITLE") + " " + T(kluczTypuWpisu(wpis.typ())));
  akapit(w, '4', T("ODT_STORY_STATE_TITLE") + " " + T(kluczStatusuWpisu(wpis.status())));
  // The two estimations are written as translated labels joined by "/".
  akapit(w, '4',
         T("ODT_STORY_ESTIMATION_TITLE") + " " + T(kluczOszacowania(wpis.aktualneOszacowanie())) + "/" +
             T(kluczOszacowania(wpis.oszacowanie())));
  akapit(w, '4', T("ODT_STORY_CREATE_DATE_TITLE") + " " + E(Narzedzia::dataNaTekst(wpis.dataUtworzenia())));
  akapit(w, '4', T("ODT_STORY_MODIFY_DATE_TITLE") + " " + E(Narzedzia::dataNaTekst(wpis.dataModyfikacji())));

  if (komentarze > 0) {
    naglowek2(w, T("ODT_COMMENTS_TITLE") + " (" + std::to_string(komentarze) + "):");
    for (std::size_t i = 0; i < komentarze; ++i) {
      // Each comment becomes three paragraphs: its number in P2, its text in P7 and its date in
      // P9.
      const Komentarz& k = *wpis.komentarz(i);
      akapit(w, '2', E(k.numerJakoTekst()));
      akapit(w, '7', E(k.tekst()));
      akapit(w, '9', E(Narzedzia::dataNaTekst(k.dataUtworzenia())));
    }
  }

  if (aktywnosci > 0) {
    naglowek2(w, T("ODT_ACTIVITIES_TITLE") + " (" + std::to_string(aktywnosci) + "):");
    // The date label is translated once, outside the loop, and reused for every activity.
    const std::string etykietaDaty = T("ODT_ACTIVITIES_DATE_TITLE") + " ";
    for (std::uint32_t i = 0; i < aktywnosci; ++i) {
      const Aktywnosc& a = *historia.aktywnosc(i);
      akapit(w, '2', E(a.numerJakoTekst()));
      akapit(w, '4', etykietaDaty + E(a.dataJakoTekst()));
      akapit(w, '8', E(a.krotkiOpis()));
      // An empty P1 paragraph follows each activity and separates it from the next one.
      w += kWciecie12;
      w += "<text:p text:style-name=\"P1\"/>\n";
    }
  }
  return w;
}

// One two-column row: the translated key in style Table1.A1 and the value in Table1.B1, both
// escaped.
std::string ObslugaODT::dodajWierszTabeli(const std::string& klucz, const std::u32string& wartosc) {
  std::string w;
  w += kWciecie16;
  w += "<table:table-row>\n";
  w += kWciecie20;
  w += R"(<table:table-cell table:style-name="Table1.A1" office:value-type="string">)";
  w += '\n';
  w += kWciecie24;
  w += R"(<text:p text:style-name="P5">)";
  w += zamienNoweLinieUtf32(tk::tr(klucz));
  w += "</text:p>\n";
  w += kWciecie20;
  w += "</table:table-cell>\n";
  w += kWciecie20;
  w += R"(<table:table-cell table:style-name="Table1.B1" office:value-type="string">)";
  w += '\n';
  w += kWciecie24;
  w += R"(<text:p text:style-name="Table_20_Contents">)";
  w += zamienNoweLinieUtf32(wartosc);
  w += "</text:p>\n";
  w += kWciecie20;
  w += "</table:table-cell>\n";
  w += kWciecie16;
  w += "</table:table-row>\n";
  return w;
}

// Builds the report: a title, a Project table with name and description, an empty heading as a
// spacer, and then Table1 with the statistics rows in a fixed order.
std::string ObslugaODT::dodajRaportStanuProjektu(const Dokument& dokument) {
  auto E = [this](std::u32string_view t) { return zamienNoweLinieUtf32(t); };
  std::string w;
  // Appends straight to w; tresc must already be escaped.
  auto komorka = [&](std::string_view styl, const std::string& tresc) {
    w += kWciecie20;
    w += R"(<table:table-cell table:style-name=")";
    w += styl;
    w += R"(" office:value-type="string">)";
    w += '\n';
    w += kWciecie24;
    w += R"(<text:p text:style-name="Table_20_Contents">)";
    w += tresc;
    w += "</text:p>\n";
    w += kWciecie20;
    w += "</table:table-cell>\n";
  };
  auto wiersz = [&](std::string_view stylA, std::string_view klucz, std::string_view stylB, const std::u32string& t) {
    w += kWciecie16;
    w += "<table:table-row>\n";
    komorka(stylA, E(tk::tr(klucz)));
    komorka(stylB, E(t));
    w += kWciecie16;
    w += "</table:table-row>\n";
  };

  linia(w, R"(<text:h text:style-name="P9" text:outline-level="1">)", E(tk::tr("ODT_PROJECT_STATE_RAPORT_TITLE")),
        "</text:h>");
  linia(w, R"(<table:table table:name="Project" table:style-name="Project">)", "", "");
  w += kWciecie16;
  w += "<table:table-column table:style-name=\"Project.A\"/>\n";
  w += kWciecie16;
  w += "<table:table-column table:style-name=\"Project.B\"/>\n";
  wiersz("Project.A1", "ODT_PROJECT_NAME_TITLE", "Project.B1", dokument.nazwa());
  wiersz("Project.A2", "ODT_PROJECT_DESCRIPTION_TITLE", "Project.B2", dokument.opis());
  linia(w, "</table:table>", "", "");
  // The empty P8 heading only separates the two tables.
  linia(w, R"(<text:h text:style-name="P8" text:outline-level="1"/>)", "", "");
  linia(w, R"(<table:table table:name="Table1" table:style-name="Table1">)", "", "");
  w += kWciecie16;
  w += "<table:table-column table:style-name=\"Table1.A\"/>\n";
  w += kWciecie16;
  w += "<table:table-column table:style-name=\"Table1.B\"/>\n";

  const StatystykiProjektu& s = dokument.statystyki;
  // The report date row takes the statistics' dataRozpoczecia, not the document's creation date.
  w += dodajWierszTabeli("ODT_REPORT_DATE", Narzedzia::dataNaTekst(s.dataRozpoczecia()));
  w += dodajWierszTabeli("ODT_REPORT_PROJECT_CREATION_DATE", Narzedzia::dataNaTekst(dokument.dataUtworzenia()));
  w += dodajWierszTabeli("ODT_REPORT_PROJECT_DURATION_IN_DAYS", dwaMiejsca(s.wiekWDniach()));
  w += dodajWierszTabeli("ODT_REPORT_PROJECT_DURATION_IN_WEEKS", dwaMiejsca(s.wiekWTygodniach()));
  w += dodajWierszTabeli("ODT_REPORT_PROJECT_DURATION_IN_MONTHS", dwaMiejsca(s.wiekWMiesiacach()));
  w += dodajWierszTabeli("ODT_REPORT_TOTAL_STORY_COUNT", liczba(s.liczbaKart()));
  w += dodajWierszTabeli("ODT_REPORT_PROGRESS_BY_STORY_COUNT",
                         procentICzesci(s.postepProcent(), s.liczbaKartZrobionych(), s.liczbaKart()));
  w += dodajWierszTabeli("ODT_REPORT_PROGRESS_BY_ESTIMATION_POINTS",
                         procentICzesci(s.postepPunktowyProcent(), s.punktyWykonane(), s.punktyWszystkie()));
  // Counts are written as done/total, for example "2/5"; no percentage is computed for them.
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_FIXED_BUGS", czesci(s.liczbaBledowNaprawionych(), s.liczbaBledow()));
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_ACHIEVED_FEATURES",
                         czesci(s.liczbaFunkcjonalnosciZrealizowanych(), s.liczbaFunkcjonalnosci()));
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_COMPLETED_INFRASTRUCTURE_WORKS",
                         czesci(s.liczbaPracInfrastrukturalnychZakonczonych(), s.liczbaPracInfrastrukturalnych()));
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_COMPLETED_RELEASE_WORKS",
                         czesci(s.liczbaWydanZakonczonych(), s.liczbaWydan()));
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_COMPLETED_OTHER_WORKS",
                         czesci(s.liczbaInnychZakonczonych(), s.liczbaInnych()));
  w += dodajWierszTabeli("ODT_REPORT_NUMBER_OF_ACHIEVED_MILESTONES",
                         czesci(s.liczbaKamieniMilowychOsiagnietych(), s.liczbaKamieniMilowych()));
  w += dodajWierszTabeli("ODT_REPORT_AVERAGE_DAILY_NUMBER_OF_STORIES_ACHIEVED", dwaMiejsca(s.sredniaDziennaKart()));
  w += dodajWierszTabeli("ODT_REPORT_AVERAGE_DAILY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED",
                         dwaMiejsca(s.sredniaDziennaPunktow()));
  w += dodajWierszTabeli("ODT_REPORT_AVERAGE_WEEKLY_NUMBER_OF_STORIES_ACHIEVED", dwaMiejsca(s.sredniaTygodniowaKart()));
  w += dodajWierszTabeli("ODT_REPORT_AVERAGE_WEEKLY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED",
                         dwaMiejsca(s.sredniaTygodniowaPunktow()));
  w +=
      dodajWierszTabeli("ODT_REPORT_AVERAGE_MONTHLY_NUMBER_OF_STORIES_ACHIEVED", dwaMiejsca(s.sredniaMiesiecznaKart()));
  w += dodajWierszTabeli("ODT_REPORT_AVERAGE_MONTHLY_NUMBER_OF_ESTIMATION_POINTS_ACHIEVED",
                         dwaMiejsca(s.sredniaMiesiecznaPunktow()));
  linia(w, "</table:table>", "", "");
  return w;
}

// Concatenates content head, automatic styles, body start, body and end into the content, and
// head, middle and end into the styles; the result replaces any earlier export.
void ObslugaODT::zlozDokument(std::string_view styleAutomatyczne, std::string_view srodekStylow,
                              const std::string& tresc) {
  std::string content;
  content.reserve(contentNaglowek.size() + styleAutomatyczne.size() + contentPoczatekTresci.size() + tresc.size() +
                  contentKoniec.size());
  content += contentNaglowek;
  content += styleAutomatyczne;
  content += contentPoczatekTresci;
  content += tresc;
  content += contentKoniec;
  // Exactly "pl" picks the Polish head; "PL", "pl-PL" or "" do not.
  const std::string_view glowa = tk::Translator::instance().language() == "pl" ? stylesNaglowekPl : stylesNaglowekEn;
  std::string style;
  style.reserve(glowa.size() + srodekStylow.size() + stylesKoniec.size());
  style += glowa;
  style += srodekStylow;
  style += stylesKoniec;
  // Both members are assigned only after both strings are built, so a throw while building leaves
  // the previous export intact.
  stylesXml_ = std::move(style);
  contentXml_ = std::move(content);
}

// A card export pairs the card's automatic content styles with the card's style middle.
void ObslugaODT::eksportujWpis(const Wpis& wpis) {
  zlozDokument(contentStyleWpisu, stylesSrodekWpisu, dodajWpis(wpis));
}

void ObslugaODT::eksportujRaportStanuProjektu(const Dokument& dokument) {
  zlozDokument(contentStyleRaportu, stylesSrodekRaportu, dodajRaportStanuProjektu(dokument));
}

// Writes local time as ISO 8601 without a zone. A non-zero fraction is padded to seven digits and
// its trailing zeros are trimmed; for example, 1234500 becomes ".12345" and 5 becomes ".0000005".
std::string ObslugaODT::dataISO(const DataCzas& data) {
  const CzasLokalny c = data.lokalnie();
  std::string t =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.rok, c.miesiac, c.dzien, c.godzina, c.minuta, c.sekunda);
  if (c.ulamek != 0) {
    std::string ulamek = fmt::format("{:07}", c.ulamek);
    while (ulamek.back() == '0') ulamek.pop_back();
    t += '.';
    t += ulamek;
  }
  return t;
}

// The creation date and dc:date both hold the same current time, and the editing duration is
// always zero.
std::string ObslugaODT::metadaneDaty() {
  const std::string data = dataISO(DataCzas::teraz());
  return "<meta:creation-date>" + data + "</meta:creation-date>\n<dc:date>" + data +
         "</dc:date>\n<meta:editing-duration>PT0S</meta:editing-duration>\n";
}

// meta.xml is rebuilt on every call, so each package carries its own time. The mimetype member is
// added first and stored, as the ODF package layout expects.
std::string ObslugaODT::paczka() {
  std::string meta(metaNaglowek);
  meta += metadaneDaty();
  meta += metaKoniec;
  // Reserves the total member size; the ArchiwumZip constructor adds room for the headers.
  ArchiwumZip zip(mimetypeTekst.size() + manifestXml.size() + manifestRdf.size() + settingsXml.size() + meta.size() +
                  stylesXml_.size() + contentXml_.size());
  zip.dodaj("mimetype", mimetypeTekst);
  zip.dodaj("META-INF/manifest.xml", manifestXml);
  zip.dodaj("manifest.rdf", manifestRdf);
  zip.dodaj("settings.xml", settingsXml);
  zip.dodaj("meta.xml", meta);
  zip.dodaj("styles.xml", stylesXml_);
  zip.dodaj("content.xml", contentXml_);
  return zip.zakoncz();
}

// The whole package is built in memory before writing starts, so a length_error from the ZIP
// writer is thrown before anything is written.
void ObslugaODT::zapiszPlik(const std::string& sciezka) { zapiszPlikBezpiecznie(sciezka, paczka()); }

}  // namespace velmora
