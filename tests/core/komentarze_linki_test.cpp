/*
 * Checks how the document's comment and link collections behave, and how links handle their paths.
 * Each test uses one fixture document holding one card, wpis_. It creates comments or links
 * through the collections and checks what the card, the collection, the JSON writer or reader, and
 * a WidokTestowy logging into a Dziennik see. Expected link targets depend on the document's file
 * path, and open requests are caught by a recording platform installed with tk::setPlatform.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/dokument.h"
#include "dublery.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/platform.h"

namespace velmora {
namespace {

using nlohmann::json;
using test::Dziennik;
using test::WidokTestowy;

// Members are built in declaration order, so the translations exist before the document, and the
// card is registered only after d_ is built; moving wpis_ above d_ would use an unbuilt document.
class KomentarzeLinkiTest : public ::testing::Test {
 protected:
  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  Dokument d_{nullptr};
  Wpis* wpis_ = d_.zarejestrujNowyWpis(&d_.listaNowych);
};

TEST_F(KomentarzeLinkiTest, CommentsAreNumberedAndAttached) {
  Dziennik dziennik;
  WidokTestowy widok(dziennik, wpis_);
  // Ids and numbers both start at 1 and rise by one per comment on the card.
  Komentarz* a = d_.komentarze.utworzKomentarz(wpis_, U"ok");
  Komentarz* b = d_.komentarze.utworzKomentarz(wpis_, U"dwa");
  EXPECT_EQ(a->id(), 1u);
  EXPECT_EQ(b->numer(), 2u);
  // 36 characters is the length of a UUID in its usual hyphenated text form.
  EXPECT_EQ(a->uuid().size(), 36u);
  EXPECT_EQ(wpis_->liczbaKomentarzy(), 2u);
  // Card positions are zero-based, so position 1 is b; znajdz looks up by id and gives null for an
  // id never handed out.
  EXPECT_EQ(wpis_->komentarz(1), b);
  EXPECT_EQ(d_.komentarze.znajdz(2), b);
  EXPECT_EQ(d_.komentarze.znajdz(5), nullptr);
  // The observer was attached before both creations, so it logs one line per comment, in creation
  // order.
  EXPECT_EQ(dziennik.wpisy, (std::vector<std::string>{"widok: komentarz ok", "widok: komentarz dwa"}));
  a->ustawDateUtworzenia(*DataCzas::zCzasuLokalnego(2024, 1, 2, 3, 4, 5));
  // jakoTekst shows the number, not the id: after renumbering to 3 the header reads #C:3 while the
  // id stays 1.
  a->ustawNumer(3);
  EXPECT_EQ(a->jakoTekst(), U"#C:3\nok\nCreate date: 2024.01.02 03:04:05\n");
  // wyczysc also brings the id counter back to 0, not only the item count.
  d_.komentarze.wyczysc();
  EXPECT_EQ(d_.komentarze.liczba(), 0u);
  EXPECT_EQ(d_.komentarze.maxId(), 0u);
}

// Even empty collections write both counters next to an empty items array.
TEST_F(KomentarzeLinkiTest, EmptyCollectionsWriteTheirCounters) {
  EXPECT_EQ(d_.komentarze.zapiszDoJSON(),
            json::parse(R"({"items": [], "max_comment_id": 0, "max_comment_number": 0})"));
  EXPECT_EQ(d_.linki.zapiszDoJSON(), json::parse(R"({"items": [], "max_link_id": 0, "max_link_number": 0})"));
  Komentarz* k = d_.komentarze.utworzKomentarz(wpis_, U"t");
  // The time is past 2147483647 seconds, the largest signed 32-bit value, and the writer stores
  // 2147483647 instead.
  k->ustawDateUtworzenia(*DataCzas::zSekundUnix(4102444800));
  const json obiekt = k->zapiszDoJSON();
  EXPECT_EQ(obiekt["create_date"].get<std::int64_t>(), 2147483647);
  EXPECT_EQ(obiekt["story_id"].get<std::uint64_t>(), wpis_->id());
  EXPECT_EQ(obiekt.size(), 6u);
}

// Duplicate ids are not rejected: both items load without a message in o, and znajdz(1) returns
// the first one read.
TEST_F(KomentarzeLinkiTest, CommentsWithTheSameIdBothLoad) {
  std::vector<std::u32string> o;
  d_.komentarze.wczytajZJSON(json::parse(R"({"max_comment_id": 1, "max_comment_number": 2, "items": [
      {"id": 1, "story_id": 1, "number": 1, "text": "a"}, {"id": 1, "story_id": 1, "number": 2, "text": "b"}]})"),
                             o, d_);
  EXPECT_TRUE(o.empty());
  EXPECT_EQ(d_.komentarze.liczba(), 2u);
  EXPECT_EQ(d_.komentarze.znajdz(1)->tekst(), U"a");
}

TEST_F(KomentarzeLinkiTest, LinkNamesAndTargetForms) {
  d_.ustawSciezkePliku("/work/proj/board.velm");
  struct Przypadek {
    std::uint64_t typ;
    const char32_t* cel;
    const char32_t* nazwa;
    const char32_t* zapisany;
    const char32_t* pokazany;
  } przypadki[] = {
      {1, U"example.org", U"", U"example.org", U"example.org"},
      {1, U"example.org", U"   ", U"example.org", U"example.org"},
      {1, U"example.org", U"  Strona", U"example.org", U"  Strona"},
      {4, U"/work/proj/docs/a.txt", U"", U"docs/a.txt", U"a.txt"},
      {4, U"/work/other/b.txt", U"", U"../other/b.txt", U"b.txt"},
      {4, U"\\work\\proj\\c.txt", U"", U"c.txt", U"c.txt"},
      {4, U"/WORK/proj/d.txt", U"", U"../../WORK/proj/d.txt", U"d.txt"},
      {16, U"/work/proj", U"", U".", U"."},
      {16, U"/work/proj/sub/", U"", U"sub", U"sub"},
      {32, U"/work/proj/board_fstore/12/report.pdf", U"", U"12/report.pdf", U"report.pdf"},
      {32, U"12\\r.pdf", U"", U"12/r.pdf", U"r.pdf"},
      {2, U"/abs/f.txt", U"", U"/abs/f.txt", U"f.txt"},
      {8, U"/abs/dir//", U"", U"/abs/dir//", U"dir"},
      {64, U"x", U"n", U"", U""},
  };
  // From the table: a name of only blanks falls back to the target, but any other name is kept as
  // given, leading blanks included. Types 4 and 16 store the target relative to /work/proj,
  // climbing with ../ when outside it, turning backslashes into slashes and comparing folder names
  // case-sensitively: /WORK/proj/d.txt becomes ../../WORK/proj/d.txt and the folder itself becomes
  // ".". Type 32 is relative to board_fstore beside board.velm. Types 2 and 8 keep the absolute
  // text, and the shown name is its last part, trailing slashes ignored. Type 64 keeps neither
  // target nor name.
  for (const auto& p : przypadki) {
    Link l(1, wpis_, p.typ, DataCzas::teraz(), p.cel, p.nazwa);
    EXPECT_EQ(l.cel(), p.zapisany) << tk::toUtf8(p.cel);
    EXPECT_EQ(l.nazwa(), p.pokazany) << tk::toUtf8(p.cel);
  }
  const std::string cwd = std::filesystem::current_path().string();
  // A relative type 2 target is made absolute against the process's current directory, and its
  // backslash becomes a slash.
  Link wzgledny(1, wpis_, 2, DataCzas::teraz(), U"docs\\a.txt", U"");
  EXPECT_EQ(wzgledny.cel(), tk::fromUtf8(cwd) + U"/docs/a.txt");
}

TEST_F(KomentarzeLinkiTest, TargetsKeptWhenTheProjectHasNoFolder) {
  // No file path was set, so there is no project folder and the absolute type 4 target is stored
  // unchanged.
  Link l(1, wpis_, 4, DataCzas::teraz(), U"/x/a.txt", U"");
  EXPECT_EQ(l.cel(), U"/x/a.txt");
  EXPECT_EQ(l.celDoOtwarcia(), U"/x/a.txt");  // an absolute target needs no base
  Link r(1, wpis_, 32, DataCzas::teraz(), U"12/a.txt", U"");
  EXPECT_EQ(r.celDoOtwarcia(), U"");  // nothing to resolve against: nothing is opened
}

// Records each target it is asked to open and reports success, so tests see what a link hands to
// the platform without starting any program.
class OtwieraczTestowy : public tk::PlatformServices {
 public:
  std::string userDataFolder(const std::string&, const std::string&) override { return {}; }
  bool openWithDefaultProgram(const std::string& cel) override {
    otwarte.push_back(cel);
    return true;
  }
  void setClipboardText(const std::string&) override {}
  std::vector<std::string> otwarte;
};

TEST_F(KomentarzeLinkiTest, OpeningByKind) {
  OtwieraczTestowy otwieracz;
  tk::setPlatform(&otwieracz);
  d_.ustawSciezkePliku("/work/proj/board.velm");
  struct Przypadek {
    std::uint64_t typ;
    const char32_t* cel;
    const char* otwarty;  // nullptr: refused
  } przypadki[] = {
      {1, U"example.org", "http://example.org"},
      {1, U"  https://x.org/a", "https://x.org/a"},
      {1, U"HTTPS://x.org", "http://HTTPS://x.org"},
      {1, U"-o evil", "http://-o evil"},
      {8, U"/work", "/work/"},
      {8, U"/work/", "/work/"},
      {16, U"/work/proj/sub", "/work/proj/sub"},
      {4, U"/work/proj/docs/a.txt", "/work/proj/docs/a.txt"},
      {32, U"/work/proj/board_fstore/3/x.pdf", "/work/proj/board_fstore/3/x.pdf"},
      {2, U"/a b/c.txt", "/a b/c.txt"},
  };
  for (const auto& p : przypadki) {
    otwieracz.otwarte.clear();
    Link(1, wpis_, p.typ, DataCzas::teraz(), p.cel, U"").otworz();
    // ASSERT ends the loop when a link was refused or opened twice, before otwarte[0] is read.
    ASSERT_EQ(otwieracz.otwarte.size(), 1u) << tk::toUtf8(p.cel);
    EXPECT_EQ(otwieracz.otwarte[0], p.otwarty);
  }
  // Without a project folder a relative target is opened nowhere.
  otwieracz.otwarte.clear();
  // With the path cleared there is no project folder, so the relative target --help never reaches
  // the platform.
  d_.ustawSciezkePliku("");
  Link(1, wpis_, 4, DataCzas::teraz(), U"--help", U"").otworz();
  EXPECT_TRUE(otwieracz.otwarte.empty());
  // The recorder is a local object, so the global platform is cleared before it goes out of scope.
  tk::setPlatform(nullptr);
}

TEST_F(KomentarzeLinkiTest, DeletingAndRestoringKeepsTheCardsOrder) {
  Wpis* inny = d_.zarejestrujNowyWpis(&d_.listaNowych);
  Link* a = d_.linki.utworzLink(wpis_, 1, U"a", U"A");
  d_.linki.utworzLink(inny, 1, U"x", U"X");
  Link* b = d_.linki.utworzLink(wpis_, 1, U"b", U"B");
  Link* c = d_.linki.utworzLink(wpis_, 1, U"c", U"C");
  Dziennik dziennik;
  WidokTestowy widok(dziennik, wpis_);
  // Deleting twice logs one removal only: the second call changes nothing.
  b->ustawUsuniety(true);
  b->ustawUsuniety(true);
  // The card counts only the live a and c, while the collection still holds all four: the deleted
  // b and the other card's link included.
  EXPECT_EQ(wpis_->liczbaLinkow(), 2u);
  EXPECT_EQ(d_.linki.liczba(), 4u);
  EXPECT_EQ(d_.linki.pozycjaLinku(c), 1u);
  // poprzedniLink gives -1 for the deleted b and 2 for c, where 2 is b's index in the collection
  // order a, X, b, c.
  EXPECT_EQ(d_.linki.poprzedniLink(b), -1);
  EXPECT_EQ(d_.linki.poprzedniLink(c), 2);
  // Restoring puts b back at card position 1, between a and c, and the observer sees it as an
  // insertion at 1.
  b->ustawUsuniety(false);
  EXPECT_EQ(wpis_->link(1), b);
  // Setting the name a link already has is not logged; only the change to A2 is.
  a->ustawNazwe(U"A");
  a->ustawNazwe(U"A2");
  EXPECT_EQ(dziennik.wpisy,
            (std::vector<std::string>{"widok: usunietoLink B", "widok: wstawionoLink B 1", "widok: zmienionoLink A2"}));
  // Collection index 2 is b, and its deleted flag is written as the string "false", not as a JSON
  // boolean.
  EXPECT_EQ(d_.linki.zapiszDoJSON()["items"][2]["deleted"], "false");
}

TEST_F(KomentarzeLinkiTest, FindCardLinkAsAPath) {
  d_.ustawSciezkePliku("/p/b.velm");
  Link* l = d_.linki.utworzLink(wpis_, 32, U"/p/b_fstore/1/Raport.pdf", U"");
  l->ustawUsuniety(true);
  // The target was stored relative to b_fstore as 1/Raport.pdf; a deleted link is still found, and
  // the backslash in the search text matches the stored slash.
  EXPECT_EQ(d_.linki.znajdzLinkWpisu(wpis_, 32, U"1\\Raport.pdf"), l);
  EXPECT_EQ(d_.linki.znajdzLinkWpisu(wpis_, 32, U"1/raport.pdf"), nullptr);  // file names differ in case here
  // The type must match too: the same path under type 2 finds nothing.
  EXPECT_EQ(d_.linki.znajdzLinkWpisu(wpis_, 2, U"1/Raport.pdf"), nullptr);
}

TEST_F(KomentarzeLinkiTest, CollectionMovesTellTheCard) {
  Link* a = d_.linki.utworzLink(wpis_, 1, U"a", U"A");
  Link* b = d_.linki.utworzLink(wpis_, 1, U"b", U"B");
  Link* c = d_.linki.utworzLink(wpis_, 1, U"c", U"C");
  Dziennik dziennik;
  WidokTestowy widok(dziennik, wpis_);
  // A move changes the collection order and the card order alike and is reported to the observer;
  // moving a link before itself keeps the order but is still reported.
  d_.linki.przesunPrzed(c, a);
  EXPECT_EQ(d_.linki.link(0), c);
  EXPECT_EQ(wpis_->link(0), c);
  d_.linki.przesunZa(c, b);
  EXPECT_EQ(d_.linki.link(2), c);
  EXPECT_EQ(wpis_->link(2), c);
  d_.linki.przesunPrzed(a, a);
  EXPECT_EQ(d_.linki.link(0), a);
  EXPECT_EQ(dziennik.wpisy,
            (std::vector<std::string>{"widok: linkPrzed C A", "widok: linkZa C B", "widok: linkPrzed A A"}));
}

TEST_F(KomentarzeLinkiTest, LinkReaderConsumesAnIdBeforeSkipping) {
  std::vector<std::u32string> o;
  d_.linki.wczytajZJSON(json::parse(R"({"max_link_id": 3, "max_link_number": 1, "items": [
      {"story_id": 1}, {"story_id": 99}, {"story_id": 1, "id": 9, "type": 4, "target": "a\\b.txt", "deleted": "true",
       "number": 4}]})"),
                        o, d_);
  // The max_link_id of 3 ends at 4 although only one of three items is kept, and the kept item's
  // own id 9 does not raise it.
  EXPECT_EQ(d_.linki.maxId(), 4u);
  // Only the last item loads; each of the first two is skipped and adds one message to o.
  ASSERT_EQ(d_.linki.liczba(), 1u);
  EXPECT_TRUE(d_.linki.link(0)->usuniety());
  // A link read as deleted sits in the collection but not among the card's links.
  EXPECT_EQ(wpis_->liczbaLinkow(), 0u);
  // The stored target has its backslash turned into a slash, and the shown name is its last part.
  EXPECT_EQ(d_.linki.link(0)->cel(), U"a/b.txt");
  EXPECT_EQ(d_.linki.link(0)->nazwa(), U"b.txt");
  EXPECT_EQ(o.size(), 2u);
}

}  // namespace
}  // namespace velmora
