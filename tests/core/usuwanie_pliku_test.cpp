// Deleting a stored file's link: the file goes only when no other live link
// of the project still names it.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/flagi_wpisu_kody.h"
#include "core/link.h"
#include "folder_tymczasowy.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"
#include "toolkit/base/utf.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Builds a project folder p inside a temporary folder, with its store b_fstore beside b.velm. The
// store holds five one-letter files in numbered folders and a symlink 2/skrot.txt to 1/a.txt.
// alias is a second name for p, so one stored file can be reached by several different paths.
class UsuwaniePlikuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::zapiszPlik(m_ / "1" / "a.txt", "a");
    test::zapiszPlik(m_ / "2" / "thesis.odt", "t");
    test::zapiszPlik(m_ / "3" / "b.txt", "b");
    test::zapiszPlik(m_ / "4" / "plan roku ż.txt", "p");
    test::zapiszPlik(m_ / "5" / "nr #2?.txt", "n");
    // The symlink target is read relative to the link's own folder, so 2/skrot.txt points at
    // 1/a.txt inside the store.
    fs::create_symlink("../1/a.txt", m_ / "2" / "skrot.txt");
    // The project folder by another name.
    fs::create_directory_symlink(f_.sciezka() / "p", f_.sciezka() / "alias");
  }
  // Returns the store's absolute path in UTF-32 with a trailing slash. Cases put it in front of
  // store-relative targets to build absolute and file: forms.
  std::u32string magazyn() const { return tk::fromUtf8(m_.string()) + U"/"; }

  test::TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  test::FolderTymczasowy f_;
  // Depends on f_ being set up first, which holds because members are initialised in the order
  // they are declared, and f_ comes earlier.
  const fs::path m_ = f_.sciezka() / "p" / "b_fstore";
};

// A link on a new card of the list, or (no list) on the card whose link is deleted.
struct InnyLinkUsuwanegoPliku {
  // A pointer to the Dokument list that gets a new card for this link. nullptr puts the link on
  // the same card as the link being deleted instead.
  GlobalnaListaWpisow Dokument::*lista;
  // A link kind code such as LINK_PLIK_W_FSTORE or LINK_ADRES_WWW.
  std::uint64_t typ;
  std::u32string cel;
  // When true, ustawUsuniety marks the link deleted, and such a link must not keep the file.
  bool usuniety = false;
};

// zostaje is the expected answer of plikWFstoreUzywanyPrzezInne. Links that count: different
// spellings of the same path (Windows separators, ./, // and ..), paths through the symlink or
// alias, and file: addresses with localhost, percent escapes, a query or a fragment. A missing
// file counts when it is named lexically, as with 1/x/../gone.txt. Links that do not count: folder
// links, other hosts, https addresses, escaped # or ?, similar names and deleted links.
TEST_F(UsuwaniePlikuTest, AStoredFileIsKeptWhileAnotherLiveLinkNamesIt) {
  const std::u32string m = magazyn();
  // The same store, reached through the alias directory symlink.
  const std::u32string alias = tk::fromUtf8((f_.sciezka() / "alias" / "b_fstore").string()) + U"/";
  const auto nowe = &Dokument::listaNowych;
  struct Przypadek {
    const char* opis;
    std::u32string cel;  // of the link deleted, on a card in New
    std::vector<InnyLinkUsuwanegoPliku> inne;
    bool zostaje;
  } przypadki[] = {
      {"another card's file, listed there too", U"2/thesis.odt", {{nowe, LINK_PLIK_W_FSTORE, U"2/thesis.odt"}}, true},
      {"own file, listed in Archive", U"1/a.txt", {{&Dokument::listaArchiwum, LINK_PLIK_W_FSTORE, U"1/a.txt"}}, true},
      {"own file, listed in Deleted, spelt otherwise",
       U"1/a.txt",
       {{&Dokument::listaUsunietych, LINK_PLIK_W_FSTORE, U"./1//a.txt"}},
       true},
      {"written on Windows", U"1/a.txt", {{&Dokument::listaZrobionych, LINK_PLIK_W_FSTORE, U"1\\a.txt"}}, true},
      {"deleted by its absolute path", m + U"1/a.txt", {{nowe, LINK_PLIK_W_FSTORE, U"1/a.txt"}}, true},
      {"the same card twice", U"1/a.txt", {{nullptr, LINK_PLIK_W_FSTORE, U"1/a.txt"}}, true},
      {"a stored link to it", U"1/a.txt", {{nowe, LINK_PLIK_W_FSTORE, U"2/skrot.txt"}}, true},
      {"a stored target reaching the store another way",
       U"1/a.txt",
       {{nowe, LINK_PLIK_W_FSTORE, alias + U"1/a.txt"}},
       true},
      {"an absolute file link", U"1/a.txt", {{&Dokument::listaWToku, LINK_PLIK_BEZWZGLEDNY, alias + U"1/a.txt"}}, true},
      {"a relative file link",
       U"1/a.txt",
       {{&Dokument::listaZaakceptowanych, LINK_PLIK_WZGLEDNY, U"b_fstore/1/a.txt"}},
       true},
      {"a file not there, named twice", U"1/gone.txt", {{nowe, LINK_PLIK_W_FSTORE, U"1/x/../gone.txt"}}, true},
      {"a file:// address", U"1/a.txt", {{nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a.txt"}}, true},
      {"a file://localhost address",
       U"1/a.txt",
       {{&Dokument::listaArchiwum, LINK_ADRES_WWW, U"FILE://LocalHost" + alias + U"1/a.txt"}},
       true},
      {"a percent-encoded file:// address",
       U"4/plan roku ż.txt",
       {{nowe, LINK_ADRES_WWW, U"file://" + m + U"4/plan%20roku%20%c5%BC.txt"}},
       true},
      {"a plain path as a web address", U"1/a.txt", {{nowe, LINK_ADRES_WWW, m + U"1/a.txt"}}, true},
      {"a file:// address with a fragment",
       U"1/a.txt",
       {{nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a.txt#page=2"}},
       true},
      {"a file:// address with a query", U"1/a.txt", {{nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a.txt?v=2"}}, true},
      {"a file:/ address", U"1/a.txt", {{nowe, LINK_ADRES_WWW, U"File:" + m + U"1/a.txt"}}, true},
      {"a file://localhost address with a query and a fragment",
       U"4/plan roku ż.txt",
       {{nowe, LINK_ADRES_WWW, U"file://localhost" + m + U"4/plan%20roku%20%c5%BC.txt?v=2#page=2"}},
       true},
      {"escaped # and ? in the name",
       U"5/nr #2?.txt",
       {{nowe, LINK_ADRES_WWW, U"file:" + m + U"5/nr%20%232%3F.txt#x"}},
       true},
      {"listed by its own card alone",
       U"1/a.txt",
       {{nowe, LINK_PLIK_W_FSTORE, U"3/b.txt"},
        {nowe, LINK_PLIK_W_FSTORE, U"1/a.txt.bak"},
        {nowe, LINK_ADRES_WWW, U"1/a.txt"},
        {nowe, LINK_FOLDER_BEZWZGLEDNY, m + U"1/a.txt"},
        {nowe, LINK_FOLDER_WZGLEDNY, U"b_fstore/1/a.txt"}},
       false},
      {"unrelated addresses",
       U"1/a.txt",
       {{nowe, LINK_ADRES_WWW, U"https://example.org" + m + U"1/a.txt"},
        {nowe, LINK_ADRES_WWW, U"file://otherhost" + m + U"1/a.txt"},
        {nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a%2Etxt.bak"},
        {nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a.txt%23page=2"},
        {nowe, LINK_ADRES_WWW, U"file://" + m + U"1/a.txt%3Fv=2"},
        {nowe, LINK_ADRES_WWW, U"file:b_fstore/1/a.txt"},
        {nowe, LINK_ADRES_WWW, U"file:?" + m + U"1/a.txt"},
        {nowe, LINK_ADRES_WWW, U"b_fstore/1/a.txt"}},
       false},
      {"an https address with a fragment",
       U"1/a.txt",
       {{nowe, LINK_ADRES_WWW, U"https://example.org" + m + U"1/a.txt#page=2"}},
       false},
      {"no other link", U"2/thesis.odt", {}, false},
      {"the other link deleted", U"2/thesis.odt", {{nowe, LINK_PLIK_W_FSTORE, U"2/thesis.odt", true}}, false},
      {"the other links deleted",
       U"1/a.txt",
       {{&Dokument::listaArchiwum, LINK_PLIK_W_FSTORE, U"1/a.txt", true},
        {&Dokument::listaUsunietych, LINK_PLIK_BEZWZGLEDNY, m + U"1/a.txt", true}},
       false},
      {"a file not there, named once", U"1/gone.txt", {{nowe, LINK_PLIK_W_FSTORE, U"1/other.txt"}}, false},
  };
  // Each case gets a fresh document, so no links carry over from one case to the next.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Dokument d(nullptr);
    // The store-relative targets are read against b_fstore, which sits beside this project file as
    // the fixture lays it out.
    d.ustawSciezkePliku((f_.sciezka() / "p" / "b.velm").string());
    Wpis* wlasny = d.zarejestrujNowyWpis(&d.listaNowych);
    Link* usuwany = d.linki.utworzLink(wlasny, LINK_PLIK_W_FSTORE, p.cel, U"");
    for (const auto& inny : p.inne) {
      // d.*inny.lista picks the chosen list member of this document.
      Wpis* wpis = inny.lista ? d.zarejestrujNowyWpis(&(d.*inny.lista)) : wlasny;
      d.linki.utworzLink(wpis, inny.typ, inny.cel, U"")->ustawUsuniety(inny.usuniety);
    }
    // Only the answer is checked here: no file is deleted.
    EXPECT_EQ(d.linki.plikWFstoreUzywanyPrzezInne(*usuwany), p.zostaje);
  }
}

// Only a LINK_PLIK_W_FSTORE link whose target stays inside the store gets an answer. Any other
// link kind answers false, and a target outside the store throws.
TEST_F(UsuwaniePlikuTest, OnlyAStoredFileInsideTheStoreIsWeighed) {
  Dokument d(nullptr);
  d.ustawSciezkePliku((f_.sciezka() / "p" / "b.velm").string());
  Wpis* wpis = d.zarejestrujNowyWpis(&d.listaNowych);
  // A stored link to 1/a.txt already exists on this card, yet the relative link below still
  // answers false, because its kind is not weighed at all.
  d.linki.utworzLink(wpis, LINK_PLIK_W_FSTORE, U"1/a.txt", U"");
  // A link of another kind deletes no file: nothing to spare.
  EXPECT_FALSE(
      d.linki.plikWFstoreUzywanyPrzezInne(*d.linki.utworzLink(wpis, LINK_PLIK_WZGLEDNY, U"b_fstore/1/a.txt", U"")));
  // A target outside the store is refused as it is when deleting.
  Link* zly = d.linki.utworzLink(wpis, LINK_PLIK_W_FSTORE, U"../../x", U"");
  // ../../x climbs out of b_fstore, so the check throws runtime_error instead of answering.
  EXPECT_THROW(d.linki.plikWFstoreUzywanyPrzezInne(*zly), std::runtime_error);
}

}  // namespace
}  // namespace velmora
