// What a copy of a received store makes: what an ordinary user's tar -x or
// cp -a makes of it (modes under the umask, never setuid, hard links kept),
// from the very folder the user was shown, with exactly the bytes read and
// every write error told before it counts.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/narzedzia.h"
#include "core/pliki/kopia.h"
#include "przerwany_zapis_jako.h"
#include "support/zepsute_wysylanie.h"

namespace {
std::atomic<int> ustawieniaMaski{0};
}  // namespace

// Every umask call of this program is counted: reading it must set none,
// or every other thread's files made meanwhile would be 0666 and 0777.
extern "C" mode_t umask(mode_t maska) {
  static const auto prawdziwa = reinterpret_cast<mode_t (*)(mode_t)>(::dlsym(RTLD_NEXT, "umask"));
  ++ustawieniaMaski;
  return prawdziwa(maska);
}

namespace velmora::test {
namespace {

mode_t tryb(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The umask for one test, as the user's shell set it.
class Maska {
 public:
  explicit Maska(mode_t m) : stara_(::umask(m)) {}
  ~Maska() { ::umask(stara_); }

 private:
  mode_t stara_;
};

// Blocks taken by the regular files below `folder`, each inode once.
std::uintmax_t bloki(const fs::path& folder) {
  std::set<std::pair<dev_t, ino_t>> widziane;
  std::uintmax_t wynik = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (widziane.insert({st.st_dev, st.st_ino}).second) wynik += static_cast<std::uintmax_t>(st.st_blocks);
  }
  return wynik;
}

void zapiszDuzy(const fs::path& p, std::size_t rozmiar, char bajt = '\xab') {
  fs::create_directories(p.parent_path());
  std::ofstream plik(p, std::ios::binary);
  const std::string kawalek(std::size_t{1} << 20, bajt);
  for (std::size_t i = 0; i < rozmiar; i += kawalek.size()) {
    plik.write(kawalek.data(), static_cast<std::streamsize>(std::min(kawalek.size(), rozmiar - i)));
  }
}

class KopiaOtrzymanego : public PrzerwanyZapisJako {
 protected:
  void otworz() {
    std::vector<std::u32string> ostrzezenia;
    d_.wczytajZPliku(stary_.string(), ostrzezenia);
  }
  // The Save As after the user's Yes to the question about the link.
  void zapiszJakoPoTak() {
    const std::optional<Dokument::DowiazanieMagazynu> zgoda = d_.dowiazanieMagazynu();
    ASSERT_TRUE(zgoda);
    d_.zapiszJako(nowy_.string(), &*zgoda);
  }
  void dodaj(const fs::path& zrodlo, const fs::path& cel) {
    Narzedzia::kopiujPlikDoMagazynu(zrodlo.string(), cel.string(), magazyn_.string(), stary_.string(), d_.uuid());
  }
  // Nothing of the new project beside the old.
  void niczegoNowego() {
    EXPECT_FALSE(fs::exists(nowy_));
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowyMagazyn_)));
    EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
  }

  const fs::path dom_ = f_.sciezka() / "home";
};

// A sender's modes under the user's umask, through the Save As and the add.
struct WierszTrybu {
  const char* nazwa;
  mode_t tryb;
  mode_t maska;
  mode_t oczekiwany;
};
void PrintTo(const WierszTrybu& w, std::ostream* os) { *os << w.nazwa; }

class TrybKopii : public KopiaOtrzymanego, public ::testing::WithParamInterface<WierszTrybu> {};

TEST_P(TrybKopii, IsTheSendersModeUnderTheUsersUmaskNeverSetuid) {
  const WierszTrybu& w = GetParam();
  zapiszPlik(magazyn_ / "9" / "program", "#!/bin/sh\nid\n");
  ASSERT_EQ(::chmod((magazyn_ / "9" / "program").c_str(), w.tryb), 0);
  zapiszPlik(f_.sciezka() / "zrodla" / "program", "#!/bin/sh\nid\n");
  ASSERT_EQ(::chmod((f_.sciezka() / "zrodla" / "program").c_str(), w.tryb), 0);
  const Maska maska(w.maska);
  otworz();

  d_.zapiszJako(nowy_.string());
  EXPECT_EQ(tryb(nowyMagazyn_ / "9" / "program"), w.oczekiwany) << std::oct << tryb(nowyMagazyn_ / "9" / "program");

  dodaj(f_.sciezka() / "zrodla" / "program", magazyn_ / "9" / "dodany");
  EXPECT_EQ(tryb(magazyn_ / "9" / "dodany"), w.oczekiwany) << std::oct << tryb(magazyn_ / "9" / "dodany");
}

INSTANTIATE_TEST_SUITE_P(Wiersze, TrybKopii,
                         ::testing::Values(WierszTrybu{"Setuid4755Umask022", 04755, 022, 0755},
                                           WierszTrybu{"Setgid2755Umask022", 02755, 022, 0755},
                                           WierszTrybu{"WorldWritable0666Umask022", 0666, 022, 0644},
                                           WierszTrybu{"Plain0644Umask022", 0644, 022, 0644},
                                           WierszTrybu{"Setuid4755Umask077", 04755, 077, 0700},
                                           WierszTrybu{"Setgid2755Umask077", 02755, 077, 0700},
                                           WierszTrybu{"WorldWritable0666Umask077", 0666, 077, 0600},
                                           WierszTrybu{"Plain0644Umask077", 0644, 077, 0600}),
                         [](const ::testing::TestParamInfo<WierszTrybu>& i) { return std::string(i.param.nazwa); });

TEST(MaskaProcesu, IsReadWithoutBeingSet) {
  for (const mode_t m : {mode_t{022}, mode_t{077}, mode_t{027}, mode_t{0}}) {
    const Maska maska(m);
    const int przed = ustawieniaMaski;
    EXPECT_EQ(pliki::biezacaMaska(), m);
    EXPECT_EQ(ustawieniaMaski, przed) << "the umask was set to read it";
  }
}

// One file under 32 names (a tiny archive) is one file in the copy too.
TEST_F(KopiaOtrzymanego, HardLinksStayOneFile) {
  const fs::path pierwszy = magazyn_ / "9" / "dane.bin";
  zapiszDuzy(pierwszy, std::size_t{4} << 20);
  fs::create_directories(magazyn_ / "11");
  for (int i = 1; i < 32; ++i) {
    fs::create_hard_link(pierwszy, magazyn_ / (i % 2 ? "9" : "11") / ("kopia" + std::to_string(i) + ".bin"));
  }
  otworz();
  d_.zapiszJako(nowy_.string());

  std::set<ino_t> wezly;
  int nazwy = 0;
  for (const char* karta : {"9", "11"}) {
    for (const auto& e : fs::directory_iterator(nowyMagazyn_ / karta)) {
      struct stat st {};
      ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
      wezly.insert(st.st_ino);
      EXPECT_EQ(st.st_nlink, 32u) << e.path();
      ++nazwy;
    }
  }
  EXPECT_EQ(nazwy, 32);
  EXPECT_EQ(wezly.size(), 1u);
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "11" / "kopia2.bin"), czytajPlik(pierwszy));
  for (const char* karta : {"3", "5", "7", "9", "11"}) {
    EXPECT_EQ(nazwyW(nowyMagazyn_ / karta), nazwyW(magazyn_ / karta)) << karta;
  }
  const std::uintmax_t zrodlo = bloki(magazyn_);
  const std::uintmax_t kopia = bloki(nowyMagazyn_);
  EXPECT_LE(kopia, zrodlo);
  std::cout << "[ blocks   ] the store " << zrodlo * 512 << " B, its Save As " << kopia * 512 << " B\n";
}

// What the store's link leads to, through a chain of links, is what the
// user is shown and what the copy reads.
TEST_F(KopiaOtrzymanego, AChainOfLinksShowsTheFolderTheCopyReads) {
  zapiszPlik(dom_ / ".ssh" / "id_rsa", "secret");
  zapiszPlik(dom_ / "notes.txt", "home");
  fs::create_directory_symlink("../home/.ssh", folder_ / "evil");
  fs::remove_all(magazyn_);
  fs::create_directory_symlink("evil/..", magazyn_);
  otworz();
  const std::optional<Dokument::DowiazanieMagazynu> d = d_.dowiazanieMagazynu();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->cel, fs::canonical(dom_).string());
  d_.zapiszJako(nowy_.string(), &*d);
  EXPECT_EQ(drzewo(nowyMagazyn_), drzewo(dom_));
}

// No line of the question comes from a file name.
TEST_F(KopiaOtrzymanego, ALinkTextWithANewLineIsShownEscaped) {
  const std::string nazwa = "pictures (12 photos).\nNothing else is copied";
  zapiszPlik(folder_ / nazwa / "a.jpg", "jpg");
  fs::remove_all(magazyn_);
  fs::create_directory_symlink(nazwa, magazyn_);
  otworz();
  const std::optional<Dokument::DowiazanieMagazynu> d = d_.dowiazanieMagazynu();
  ASSERT_TRUE(d);
  const std::string pokazany = Narzedzia::doPokazania(d->cel);
  EXPECT_EQ(pokazany.find('\n'), std::string::npos);
  EXPECT_NE(pokazany.find("pictures (12 photos).\\nNothing else is copied"), std::string::npos) << pokazany;
  EXPECT_EQ(Narzedzia::doPokazania(std::string("a\tb\x1b[2Jc\r\x7f")), "a\\tb\\x1B[2Jc\\x0D\\x7F");
}

// A copy into itself is refused before anything is written.
TEST_F(KopiaOtrzymanego, ALinkToTheNewStoresFolderIsRefused) {
  const fs::path cel = f_.sciezka() / "cel";
  zapiszPlik(cel / "x.txt", "x");
  fs::remove_all(magazyn_);
  fs::create_directory_symlink(cel, magazyn_);
  otworz();
  const std::optional<Dokument::DowiazanieMagazynu> d = d_.dowiazanieMagazynu();
  ASSERT_TRUE(d);
  for (const fs::path& nowy : {cel / "q.velm", cel / "a" / "b" / "q.velm"}) {
    SCOPED_TRACE(nowy.string());
    fs::create_directories(nowy.parent_path());
    try {
      d_.zapiszJako(nowy.string(), &*d);
      ADD_FAILURE() << "the Save As copied the store into itself";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("HOLDS_NEW_STORE"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(nowy));
    EXPECT_FALSE(fs::exists(nowy.parent_path() / "q_fstore"));
  }
  EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
}

// The user said Yes to one folder; the link leads to another by the time
// the copy would start.
TEST_F(KopiaOtrzymanego, ALinkRepointedAfterTheQuestionIsRefused) {
  zapiszPlik(f_.sciezka() / "zdjecia" / "a.jpg", "jpg");
  zapiszPlik(dom_ / ".ssh" / "id_rsa", "secret");
  fs::remove_all(magazyn_);
  fs::create_directory_symlink("../zdjecia", magazyn_);
  otworz();
  const std::optional<Dokument::DowiazanieMagazynu> d = d_.dowiazanieMagazynu();
  ASSERT_TRUE(d);
  fs::remove(magazyn_);
  fs::create_directory_symlink(dom_, magazyn_);
  try {
    d_.zapiszJako(nowy_.string(), &*d);
    ADD_FAILURE() << "the Save As copied another folder than the one shown";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("NO_LONGER_LEADS_TO"), std::string::npos) << e.what();
  }
  niczegoNowego();
}

// The exact copy: no byte that the source never held, or an error.
class DokladnaKopia : public ::testing::Test {
 protected:
  // Copies `zrodlo` to `cel` as the store's copies do, `postep` called.
  void kopiuj(const fs::path& zrodlo, const pliki::Postep& postep = {}) {
    const pliki::Deskryptor we(::open(zrodlo.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(we) << zrodlo;
    struct stat st {};
    ASSERT_EQ(::fstat(we.fd(), &st), 0);
    const pliki::Deskryptor wy(::open(cel_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(wy);
    pliki::kopiujDane(we.fd(), st, wy.fd(), postep, zrodlo.string(), cel_.string());
  }
  std::string tresc(const fs::path& p) { return czytajPlik(p); }
  void TearDown() override {
    spowolnijWysylanie(std::chrono::milliseconds(0));
    zepsujWysylanie({}, 0);
  }

  FolderTymczasowy f_;
  const fs::path cel_ = f_.sciezka() / "kopia";
};

// A pseudo file whose size says a page or nothing is read to its end.
TEST_F(DokladnaKopia, APseudoFileIsReadToItsEnd) {
  struct Wiersz {
    const char* sciezka;
    const char* rodzaj;
  } wiersze[] = {{"/sys/kernel/mm/transparent_hugepage/enabled", "sysfs, its size a page"},
                 {"/proc/version", "procfs, its size 0"},
                 {"/proc/self/status", "procfs, its size 0, longer than a read"}};
  int sprawdzone = 0;
  for (const Wiersz& w : wiersze) {
    SCOPED_TRACE(w.rodzaj);
    if (::access(w.sciezka, R_OK) != 0) {
      std::cout << "[ skipped  ] " << w.sciezka << " (" << w.rodzaj << "): not here\n";
      continue;
    }
    fs::remove(cel_);
    kopiuj(w.sciezka);
    const std::string oczekiwana = tresc(w.sciezka);
    const std::string kopia = tresc(cel_);
    if (std::string(w.sciezka) == "/proc/self/status") {
      // Its figures move between reads; its lines do not.
      EXPECT_EQ(std::count(kopia.begin(), kopia.end(), '\n'), std::count(oczekiwana.begin(), oczekiwana.end(), '\n'));
      EXPECT_EQ(kopia.find('\0'), std::string::npos);
    } else {
      EXPECT_EQ(kopia, oczekiwana);
    }
    EXPECT_FALSE(kopia.empty());
    ++sprawdzone;
  }
  if (sprawdzone == 0) GTEST_SKIP() << "no pseudo file of either kind here";
}

// A sparse file with its data at its end keeps its hole and its last byte.
TEST_F(DokladnaKopia, ASparseFileWithDataAtItsEnd) {
  const fs::path zrodlo = f_.sciezka() / "rzadki";
  {
    const pliki::Deskryptor fd(::open(zrodlo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    ASSERT_TRUE(fd);
    ASSERT_EQ(::pwrite(fd.fd(), "koniec", 6, (off_t{16} << 20) - 6), 6);
  }
  kopiuj(zrodlo);
  struct stat st {};
  ASSERT_EQ(::stat(cel_.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t{16} << 20);
  EXPECT_LT(st.st_blocks * 512, off_t{1} << 20);
  const std::string kopia = tresc(cel_);
  EXPECT_EQ(kopia.substr(kopia.size() - 6), "koniec");
  EXPECT_EQ(kopia.find_first_not_of('\0'), kopia.size() - 6);
}

// A file cut short while it is copied: the copy does not count, and holds
// nothing past what was read.
TEST_F(DokladnaKopia, AFileCutShortDuringItsCopyFails) {
  const fs::path zrodlo = f_.sciezka() / "duzy";
  zapiszDuzy(zrodlo, std::size_t{96} << 20);
  // A slow disk makes the copy wait at its second window, calling back.
  spowolnijWysylanie(std::chrono::milliseconds(100));
  bool uciety = false;
  try {
    kopiuj(zrodlo, [&] {
      if (!uciety) uciety = ::truncate(zrodlo.c_str(), off_t{40} << 20) == 0;
    });
    ADD_FAILURE() << "a copy of a file cut short counted";
  } catch (const pliki::ZmienionyPodczasKopii& e) {
    EXPECT_EQ(e.sciezka(), zrodlo.string());
  }
  ASSERT_TRUE(uciety);
  const std::string kopia = tresc(cel_);
  EXPECT_EQ(kopia.find('\0'), std::string::npos) << "zeros the source never held, from " << kopia.find('\0');
}

// Each wait for a slow disk goes on calling back.
TEST_F(DokladnaKopia, ASlowDiskStillCallsBackEveryFewMilliseconds) {
  const fs::path zrodlo = f_.sciezka() / "duzy";
  zapiszDuzy(zrodlo, std::size_t{100} << 20);
  spowolnijWysylanie(std::chrono::milliseconds(1000));
  auto ostatnio = std::chrono::steady_clock::now();
  const auto poczatek = ostatnio;
  std::chrono::steady_clock::duration najdluzej{};
  kopiuj(zrodlo, [&] {
    const auto t = std::chrono::steady_clock::now();
    najdluzej = std::max(najdluzej, t - ostatnio);
    ostatnio = t;
  });
  najdluzej = std::max(najdluzej, std::chrono::steady_clock::now() - ostatnio);
  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  std::cout << "[ slow disk] " << ms(std::chrono::steady_clock::now() - poczatek) << " ms, the longest gap "
            << ms(najdluzej) << " ms\n";
  EXPECT_GE(std::chrono::steady_clock::now() - poczatek, std::chrono::milliseconds(1000));
  EXPECT_LT(najdluzej, std::chrono::milliseconds(500));
  EXPECT_EQ(tresc(cel_), tresc(zrodlo));
}

// A write-back error that sync_file_range tells fails the copy before it counts.
class BladWysylania : public KopiaOtrzymanego {
 protected:
  void SetUp() override {
    KopiaOtrzymanego::SetUp();
    zapiszDuzy(f_.sciezka() / "zrodla" / "duzy.bin", std::size_t{100} << 20);
  }
  void TearDown() override { zepsujWysylanie({}, 0); }
};

TEST_F(BladWysylania, FailsAnAddBeforeItIsInPlace) {
  otworz();
  // The add's copy is made under a name of its own first.
  zepsujWysylanie("kopia", EIO);
  try {
    dodaj(f_.sciezka() / "zrodla" / "duzy.bin", magazyn_ / "9" / "duzy.bin");
    ADD_FAILURE() << "the add counted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(strerror(EIO)), std::string::npos) << e.what();
  }
  EXPECT_TRUE(wysylanieZepsute());
  EXPECT_FALSE(fs::exists(magazyn_ / "9" / "duzy.bin"));
  // Not even its temporary folder is left beside the store.
  EXPECT_EQ(nazwyBezOdlozonychW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
}

TEST_F(BladWysylania, FailsASaveAsBeforeAnythingIsInPlace) {
  zapiszDuzy(magazyn_ / "9" / "duzy.bin", std::size_t{100} << 20);
  otworz();
  zepsujWysylanie("duzy.bin", EIO);
  EXPECT_THROW(d_.zapiszJako(nowy_.string()), std::system_error);
  EXPECT_TRUE(wysylanieZepsute());
  niczegoNowego();
}

}  // namespace
}  // namespace velmora::test
