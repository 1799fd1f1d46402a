// The help page record and its line markup, without any widget.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/strona_pomocy.h"

namespace velmora {
namespace {

using R = RodzajElementu;

// One splitting case: its label, the input text, the lines it must yield and the title taken from
// them.
struct PodzialLinii {
  const char* opis;
  std::u32string tekst;
  std::vector<std::u32string> linie;
  std::u32string tytul;
};

// Breaks are LF, CR, CR LF as one, and VT, FF, NEL, LS and PS; LF CR counts as two breaks. One
// final break adds no empty line, but a second one does. The title is the first line untouched, or
// "unknown" for empty text.
TEST(StronaPomocy, DzieliTekstNaLinie) {
  const PodzialLinii przypadki[] = {
      {"pusty tekst", U"", {}, U"unknown"},
      {"sam tytul", U"Tytul", {U"Tytul"}, U"Tytul"},
      {"tytul z LF", U"Tytul\n", {U"Tytul"}, U"Tytul"},
      {"LF", U"A\nB", {U"A", U"B"}, U"A"},
      {"CR LF to jeden koniec", U"A\r\nB", {U"A", U"B"}, U"A"},
      {"LF CR to dwa", U"A\n\rB", {U"A", U"", U"B"}, U"A"},
      {"sam CR", U"A\rB", {U"A", U"B"}, U"A"},
      {"CR na koncu", U"A\r", {U"A"}, U"A"},
      {"dwa LF na koncu", U"A\n\n", {U"A", U""}, U"A"},
      {"VT FF NEL LS PS", U"A\vB\fC\u0085D\u2028E\u2029F", {U"A", U"B", U"C", U"D", U"E", U"F"}, U"A"},
      {"tabulacja nie konczy", U"A\tB\nC", {U"A\tB", U"C"}, U"A\tB"},
      {"tytul z odstepami", U"  T  \nx", {U"  T  ", U"x"}, U"  T  "},
      {"tytul ze znacznikiem", U"##TYT#1#T\nx", {U"##TYT#1#T", U"x"}, U"##TYT#1#T"},
      {"same konce", U"\n\n", {U"", U""}, U""},
  };
  for (const auto& p : przypadki) {
    const Strona s(p.tekst);
    EXPECT_EQ(s.linie, p.linie) << p.opis;
    EXPECT_EQ(s.tytul, p.tytul) << p.opis;
  }
}

// One markup case: its label, a single line, and the kind and content rozbierzLinie must give.
struct Linia {
  const char* opis;
  std::u32string linia;
  RodzajElementu rodzaj;
  std::u32string tresc;
};

// Only a marker at the line's start counts, after trimming outer whitespace: ##TYT# with level 1
// to 3, or ##IMG# with C or L. An image id is kept as given, even an unknown one. The text after
// the marker keeps its own leading space and any later markers. A line of only spaces, tabs,
// no-break or ideographic spaces becomes Pusty with one space, and level 4, unknown or incomplete
// markers stay plain text.
TEST(StronaPomocy, RodzajeLiniiZnacznikow) {
  const Linia przypadki[] = {
      {"naglowek 1", U"##TYT#1#Wstęp", R::Naglowek1, U"Wstęp"},
      {"naglowek 2 w odstepach", U"  ##TYT#2#Wizualizacja \t", R::Naglowek2, U"Wizualizacja"},
      {"odstep po znaczniku zostaje", U"##TYT#2# Wizualizacja", R::Naglowek2, U" Wizualizacja"},
      {"naglowek 3", U"##TYT#3#Trzeci", R::Naglowek3, U"Trzeci"},
      {"naglowek bez tekstu", U"##TYT#1#", R::Naglowek1, U""},
      {"drugi znacznik zostaje", U"##TYT#2#A ##TYT#2#B", R::Naglowek2, U"A ##TYT#2#B"},
      {"inny znacznik zostaje", U"##TYT#1#A ##IMG#C#x", R::Naglowek1, U"A ##IMG#C#x"},
      {"obraz na srodku", U"##IMG#C#doc_int_filter", R::ObrazWysrodkowany, U"doc_int_filter"},
      {"obraz z lewej", U"##IMG#L#doc_int_filter", R::ObrazLewy, U"doc_int_filter"},
      {"obraz bez id", U"##IMG#C#", R::ObrazWysrodkowany, U""},
      {"obraz z nieznanym id", U"##IMG#L#nie_ma_takiego", R::ObrazLewy, U"nie_ma_takiego"},
      {"akapit", U"Zwykły tekst.", R::Tekst, U"Zwykły tekst."},
      {"punkt listy", U"- pierwszy punkt", R::Tekst, U"- pierwszy punkt"},
      {"tekst przed znacznikiem", U"x ##TYT#1#A", R::Tekst, U"x ##TYT#1#A"},
      {"poziom 4 to akapit", U"##TYT#4#A", R::Tekst, U"##TYT#4#A"},
      {"nieznany znacznik", U"##XYZ#A", R::Tekst, U"##XYZ#A"},
      {"pusta", U"", R::Pusty, U" "},
      {"same odstepy, tab i nbsp", U" \t\u00A0 \u3000", R::Pusty, U" "},
      {"male litery: rodzaj, znacznik zostaje", U"##tyt#1#A", R::Naglowek1, U"##tyt#1#A"},
      {"male litery i wielka kopia dalej", U"##img#c#a##IMG#C#b", R::ObrazWysrodkowany, U"##img#c#ab"},
      {"znacznik niepelny", U"##TYT#1", R::Tekst, U"##TYT#1"},
  };
  for (const auto& p : przypadki) {
    const ElementStrony e = rozbierzLinie(p.linia);
    EXPECT_EQ(e.rodzaj, p.rodzaj) << p.opis;
    EXPECT_EQ(e.tresc, p.tresc) << p.opis;
  }
}

// Elements start after the title line, so the second heading comes first and the trailing LF adds
// no element.
TEST(StronaPomocy, ElementyOdLiniiPierwszej) {
  EXPECT_TRUE(Strona(U"").elementy().empty());
  EXPECT_TRUE(Strona(U"Tylko tytuł\n").elementy().empty());
  const Strona s(U"##TYT#1#Tytuł\n##TYT#1#Góra\n\nTekst\n");
  const std::vector<ElementStrony> oczekiwane{{R::Naglowek1, U"Góra"}, {R::Pusty, U" "}, {R::Tekst, U"Tekst"}};
  EXPECT_EQ(s.elementy(), oczekiwane);
}

// A title, 10000 short lines and one 100000-character line with no final break make 10002 lines.
// Every line but the title becomes an element, and the long one keeps its full length.
TEST(StronaPomocy, DlugaStronaIDlugieSlowo) {
  std::u32string tekst = U"T\n";
  for (int i = 0; i < 10000; ++i) tekst += U"linia\n";
  tekst += std::u32string(100000, U'x');
  const Strona s(tekst);
  ASSERT_EQ(s.linie.size(), 10002u);
  const auto e = s.elementy();
  ASSERT_EQ(e.size(), 10001u);
  EXPECT_EQ(e.back().tresc.size(), 100000u);
}

}  // namespace
}  // namespace velmora
