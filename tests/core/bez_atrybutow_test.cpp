// Where the file system keeps no user extended attributes (vfat and exFAT
// sticks, ramfs, many network shares) no temporary file carries its sign: a
// file of the temporary form is then taken only empty, as an unsigned one is
// elsewhere, and a Save As copies every other one like any stored file. Such
// a disk is ramfs, mounted where the tests may, or the test folder with the
// calls of the attributes failing as they fail there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/pliki/deskryptor.h"
#include "core/pliki/wpis_tymczasowy.h"
#include "core/wpis.h"
#include "folder_tymczasowy.h"
#include "nazwa_wiersza.h"
#include "support/zepsucie.h"
#include "support/zepsute_atrybuty.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

enum class Dysk { Ramfs, AtrybutyZawodza, ZAtrybutami };
struct WierszDyskuBezAtrybutow {
  const char* nazwa;
  Dysk dysk;
};
void PrintTo(const WierszDyskuBezAtrybutow& w, std::ostream* os) { *os << w.nazwa; }

const WierszDyskuBezAtrybutow kDyskiBezAtrybutow[] = {
    {"ramfs", Dysk::Ramfs},
    {"attributes not supported", Dysk::AtrybutyZawodza},
    {"with attributes", Dysk::ZAtrybutami},
};

// A file of the temporary form, old and unheld.
struct WpisTymczasowejFormy {
  const char* nazwa;
  const char* tresc;
  bool podpisany;         // signed as its writer signs it, where the disk keeps signs
  bool zostajeBezZnakow;  // stays beside the project, and is copied from the store
  bool zostajeZeZnakami;  // the same where the disk keeps signs
};

const WpisTymczasowejFormy kWpisyTymczasowejFormy[] = {
    {".notes.txt.velmora-tmp.0123456789ab", "minutes", false, true, true},
    {".a.pdf.velmora-tmp.abcdefabcdef", "half a save", true, true, false},
    {".b.pdf.velmora-tmp.000000000000", "", false, false, false},
    {".c.pdf.velmora-tmp.111111111111", "", true, false, false},
};

// Whether a file's extended attribute can be written through its descriptor,
// as the writer signs its file.
bool znakiPrzezDeskryptor(const fs::path& folder) {
  const fs::path probka = folder / ".velmora-xattr-probe";
  bool wynik = false;
  {
    const pliki::Deskryptor plik(::open(probka.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    wynik = plik && ::fsetxattr(plik.fd(), "user.velmora.probe", "1", 1, 0) == 0;
  }
  ::unlink(probka.c_str());
  return wynik;
}

class BezAtrybutow : public ::testing::TestWithParam<WierszDyskuBezAtrybutow> {
 protected:
  void SetUp() override {
    fs::path korzen = f_.sciezka();
    switch (GetParam().dysk) {
      case Dysk::Ramfs:
        if (::geteuid() != 0) GTEST_SKIP() << "mounting ramfs needs root";
        korzen /= "mnt";
        fs::create_directories(korzen);
        if (::mount("velmora-test", korzen.c_str(), "ramfs", 0, "mode=0700") != 0) {
          GTEST_SKIP() << "cannot mount ramfs: " << std::strerror(errno);
        }
        punkt_ = korzen;
        break;
      case Dysk::AtrybutyZawodza:
        zepsujAtrybuty(fs::canonical(korzen).string() + "/", ENOTSUP, Zepsucie::kZawsze);
        break;
      case Dysk::ZAtrybutami:
        if (!zachowujeAtrybutyUzytkownika(korzen)) {
          GTEST_SKIP() << "the test folder's file system keeps no user extended attributes";
        }
        break;
    }
    folder_ = korzen / "p";
    fs::create_directories(folder_);
    znaki_ = GetParam().dysk == Dysk::ZAtrybutami;
    ASSERT_EQ(znakiPrzezDeskryptor(folder_), znaki_);
    d_.zarejestrujNowyWpis(&d_.listaNowych)->ustawTytul(U"karta");
  }
  void TearDown() override {
    zepsujAtrybuty("", 0, 0);
    if (!punkt_.empty() && ::umount2(punkt_.c_str(), 0) != 0) {
      ADD_FAILURE() << "cannot unmount " << punkt_ << ": " << std::strerror(errno);
      ::umount2(punkt_.c_str(), MNT_DETACH);
    }
  }

  bool zostaje(const WpisTymczasowejFormy& w) const { return znaki_ ? w.zostajeZeZnakami : w.zostajeBezZnakow; }

  // Every row's file in `folder`, signed where the row says, changed a minute ago.
  static void zapiszWpisy(const fs::path& folder) {
    for (const WpisTymczasowejFormy& w : kWpisyTymczasowejFormy) {
      const fs::path plik = folder / w.nazwa;
      zapiszPlik(plik, w.tresc);
      if (w.podpisany) {
        const pliki::Deskryptor fd(::open(plik.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(fd) << plik;
        pliki::oznaczPlik(fd.fd());
      }
      const timespec dawno[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, plik.c_str(), dawno, 0), 0) << plik;
    }
  }

  TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  Dokument d_{nullptr};
  fs::path punkt_;  // ramfs mounted here
  fs::path folder_;
  bool znaki_ = false;
};

// The cleaner of a plain save beside the project takes what cannot be
// anybody's: an empty file, or one signed as the writer's own.
TEST_P(BezAtrybutow, APlainSaveTakesBesideItOnlyWhatCannotBeTheUsers) {
  ASSERT_NO_FATAL_FAILURE(zapiszWpisy(folder_));

  d_.zapiszDoPliku((folder_ / "b.velm").string());

  for (const WpisTymczasowejFormy& w : kWpisyTymczasowejFormy) {
    SCOPED_TRACE(w.nazwa);
    EXPECT_EQ(fs::exists(folder_ / w.nazwa), zostaje(w));
    if (zostaje(w)) {
      EXPECT_EQ(czytajPlik(folder_ / w.nazwa), w.tresc);
    }
  }
}

// The Save As leaves out of the new store only what the cleaner would take,
// and names it; the old store stays as it was.
TEST_P(BezAtrybutow, TheSaveAsCopiesEveryStoredFileThatMayBeTheUsers) {
  const fs::path magazyn = folder_ / "b_fstore";
  zapiszPlik(magazyn / "1" / "a.pdf", "pdf");
  d_.zapiszDoPliku((folder_ / "b.velm").string());
  ASSERT_NO_FATAL_FAILURE(zapiszWpisy(magazyn / "1"));
  d_.oznaczZmodyfikowany();

  const std::vector<std::string> pominiete = d_.zapiszJako((folder_ / "q.velm").string());

  std::vector<std::string> oczekiwanePominiete;
  for (const WpisTymczasowejFormy& w : kWpisyTymczasowejFormy) {
    SCOPED_TRACE(w.nazwa);
    const fs::path kopia = folder_ / "q_fstore" / "1" / w.nazwa;
    EXPECT_EQ(fs::exists(kopia), zostaje(w));
    if (zostaje(w)) {
      EXPECT_EQ(czytajPlik(kopia), w.tresc);
    } else {
      oczekiwanePominiete.push_back((magazyn / "1" / w.nazwa).string());
    }
    EXPECT_EQ(czytajPlik(magazyn / "1" / w.nazwa), w.tresc);
  }
  std::vector<std::string> posortowane = pominiete;
  std::sort(posortowane.begin(), posortowane.end());
  std::sort(oczekiwanePominiete.begin(), oczekiwanePominiete.end());
  EXPECT_EQ(posortowane, oczekiwanePominiete);
  EXPECT_EQ(czytajPlik(folder_ / "q_fstore" / "1" / "a.pdf"), "pdf");
}

INSTANTIATE_TEST_SUITE_P(Dyski, BezAtrybutow, ::testing::ValuesIn(kDyskiBezAtrybutow), NazwaWiersza());

}  // namespace
}  // namespace velmora::test
