// A project received from elsewhere (an archive keeps links, holes and
// read-only modes) reaches nothing outside itself, and what killed runs left
// beside it goes with the next save in its folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/narzedzia.h"
#include "przerwany_zapis_jako.h"

namespace velmora::test {
namespace {

// The Save As the program makes once the user has answered its question
// about a store that is a link (or with no question, for any other store).
void zapiszJakoZOdpowiedzia(Dokument& d, const fs::path& sciezka, bool tak) {
  const std::optional<Dokument::DowiazanieMagazynu> zgoda = tak ? d.dowiazanieMagazynu() : std::nullopt;
  d.zapiszJako(sciezka.string(), zgoda ? &*zgoda : nullptr);
}

mode_t tryb(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class OtrzymanyProjekt : public PrzerwanyZapisJako {
 protected:
  // The user's home beside the project: what a link in a received project
  // may point at.
  const fs::path dom_ = f_.sciezka() / "home";
  const fs::path klucz_ = dom_ / ".ssh" / "id_ed25519";
};

enum class Magazyn { LINK_WZGLEDNY, LINK_BEZWZGLEDNY, ZWYKLY, TYLKO_DO_ODCZYTU };

struct WierszMagazynu {
  const char* nazwa;
  Magazyn magazyn;
  bool tak;  // the user's answer, where there is a question
};
void PrintTo(const WierszMagazynu& w, std::ostream* os) { *os << w.nazwa; }

class OtrzymanyMagazyn : public OtrzymanyProjekt, public ::testing::WithParamInterface<WierszMagazynu> {};

TEST_P(OtrzymanyMagazyn, IsCopiedThroughALinkOnlyOnTheUsersYes) {
  const WierszMagazynu& w = GetParam();
  zapiszPlik(klucz_, "secret");
  const bool link = w.magazyn == Magazyn::LINK_WZGLEDNY || w.magazyn == Magazyn::LINK_BEZWZGLEDNY;
  if (link) {
    // The store of the received project is a link to the user's home.
    fs::remove_all(magazyn_);
    fs::create_symlink(w.magazyn == Magazyn::LINK_WZGLEDNY ? fs::path("../home") : dom_, magazyn_);
  }
  if (w.magazyn == Magazyn::TYLKO_DO_ODCZYTU) {
    // As unpacked from a read-only medium.
    for (const char* karta : {"3", "5", "7"}) ::chmod((magazyn_ / karta).c_str(), 0555);
    ::chmod(magazyn_.c_str(), 0555);
  }
  std::vector<std::u32string> ostrzezenia;
  d_.wczytajZPliku(stary_.string(), ostrzezenia);

  const std::optional<Dokument::DowiazanieMagazynu> dowiazanie = d_.dowiazanieMagazynu();
  ASSERT_EQ(dowiazanie.has_value(), link);
  if (link) {
    EXPECT_EQ(dowiazanie->sciezka, magazyn_.string());
    EXPECT_EQ(dowiazanie->cel, dom_.string());
  }
  if (link && !w.tak) {
    // No: nothing is written and the project stays as it was.
    const bool zmodyfikowany = d_.zmodyfikowany();
    try {
      zapiszJakoZOdpowiedzia(d_, nowy_, false);
      ADD_FAILURE() << "the Save As copied through the link";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), ELOOP);
    }
    EXPECT_FALSE(fs::exists(nowy_));
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowyMagazyn_)));
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
    EXPECT_EQ(d_.sciezkaPliku(), stary_.string());
    EXPECT_EQ(d_.zmodyfikowany(), zmodyfikowany);
    return;
  }
  zapiszJakoZOdpowiedzia(d_, nowy_, w.tak);
  EXPECT_EQ(d_.sciezkaPliku(), nowy_.string());
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(nowyMagazyn_)));
  if (link) {
    EXPECT_EQ(czytajPlik(nowyMagazyn_ / ".ssh" / "id_ed25519"), "secret");
    return;
  }
  ::chmod(magazyn_.c_str(), 0755);
  EXPECT_EQ(drzewo(nowyMagazyn_), oczekiwany_);
  if (w.magazyn != Magazyn::TYLKO_DO_ODCZYTU) return;
  // The copy's folders take adds and deletes; its files keep their modes.
  for (const char* karta : {"3", "5", "7"}) EXPECT_EQ(tryb(nowyMagazyn_ / karta), 0755u) << karta;
  EXPECT_EQ(tryb(nowyMagazyn_), 0755u);
  EXPECT_EQ(tryb(nowyMagazyn_ / "3" / "a.txt"), tryb(magazyn_ / "3" / "a.txt"));
  zapiszPlik(f_.sciezka() / "x.txt", "x");
  Narzedzia::kopiujPlikDoMagazynu((f_.sciezka() / "x.txt").string(), (nowyMagazyn_ / "3" / "x.txt").string(),
                                  nowyMagazyn_.string(), nowy_.string(), d_.uuid());
  EXPECT_EQ(czytajPlik(nowyMagazyn_ / "3" / "x.txt"), "x");
  EXPECT_TRUE(Narzedzia::usunPlikZMagazynu((nowyMagazyn_ / "3" / "a.txt").string(), nowyMagazyn_.string()));
  EXPECT_FALSE(fs::exists(nowyMagazyn_ / "3" / "a.txt"));
  for (const char* karta : {"3", "5", "7"}) ::chmod((magazyn_ / karta).c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, OtrzymanyMagazyn,
                         ::testing::Values(WierszMagazynu{"RelativeLinkAnsweredNo", Magazyn::LINK_WZGLEDNY, false},
                                           WierszMagazynu{"RelativeLinkAnsweredYes", Magazyn::LINK_WZGLEDNY, true},
                                           WierszMagazynu{"AbsoluteLinkAnsweredNo", Magazyn::LINK_BEZWZGLEDNY, false},
                                           WierszMagazynu{"AbsoluteLinkAnsweredYes", Magazyn::LINK_BEZWZGLEDNY, true},
                                           WierszMagazynu{"OrdinaryStore", Magazyn::ZWYKLY, false},
                                           WierszMagazynu{"ReadOnlyFolders", Magazyn::TYLKO_DO_ODCZYTU, false}),
                         [](const ::testing::TestParamInfo<WierszMagazynu>& i) { return std::string(i.param.nazwa); });

// A sparse file of a received store (a few KB on disk, 1 GiB long) is copied
// as it is: its holes stay holes.
TEST_F(OtrzymanyProjekt, ASparseStoredFileKeepsItsHoles) {
  const fs::path rzadki = magazyn_ / "9" / "disk.img";
  fs::create_directories(rzadki.parent_path());
  {
    const int fd = ::open(rzadki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "head", 4, 0), 4);
    ASSERT_EQ(::pwrite(fd, "middle", 6, off_t{1} << 29), 6);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
  }
  struct stat zrodlo {};
  ASSERT_EQ(::stat(rzadki.c_str(), &zrodlo), 0);
  if (zrodlo.st_blocks * 512 > (1 << 20)) GTEST_SKIP() << "the test folder's file system keeps no holes";
  std::vector<std::u32string> ostrzezenia;
  d_.wczytajZPliku(stary_.string(), ostrzezenia);
  d_.zapiszJako(nowy_.string());
  struct stat kopia {};
  ASSERT_EQ(::stat((nowyMagazyn_ / "9" / "disk.img").c_str(), &kopia), 0);
  EXPECT_EQ(kopia.st_size, zrodlo.st_size);
  EXPECT_LE(kopia.st_blocks * 512, 1 << 20);
  const int fd = ::open((nowyMagazyn_ / "9" / "disk.img").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  char bufor[8] = {};
  EXPECT_EQ(::pread(fd, bufor, 6, off_t{1} << 29), 6);
  EXPECT_EQ(std::string(bufor, 6), "middle");
  EXPECT_EQ(::pread(fd, bufor, 4, 0), 4);
  EXPECT_EQ(std::string(bufor, 4), "head");
  ::close(fd);
}

// A Save As to q.velm killed at a step leaves its temporary file and folder;
// the next save of b.velm in the same folder takes them, though the user
// never saves to q again.
TEST_F(OtrzymanyProjekt, TheNextSaveInTheFolderTakesAKilledSaveAsLeftoversOfAnotherName) {
  if (!test::zachowujeAtrybutyUzytkownika(f_.sciezka())) GTEST_SKIP() << test::kBezZnakowZostaja;
  for (const Etap etap : {Etap::SKOPIOWANO, Etap::UTRWALONO}) {
    SCOPED_TRACE(static_cast<int>(etap));
    odNowa();
    zabijZapisNa(etap);
    ASSERT_GT(nazwyW(folder_).size(), 2u);
    for (const std::string& n : nazwyW(folder_)) ustawCzasZmiany(folder_ / n, ::time(nullptr) - 60);
    d_.zapiszDoPliku(stary_.string());
    EXPECT_EQ(nazwyW(folder_), (std::set<std::string>{"b.velm", "b_fstore"}));
    EXPECT_EQ(drzewo(magazyn_), oczekiwany_);
  }
}

// The signs of dead runs' temporary entries, as they are found after a
// remount: one of the older form names a device that is not the folder's
// any more, yet the entry goes; one that names another inode (a copy of the
// program's folder) stays.
TEST_F(OtrzymanyProjekt, ASignIsReadByItsInodeWhateverDeviceItNames) {
  const auto martwyFolder = [&](const std::string& nazwa, bool swojWezel) {
    const fs::path f = folder_ / nazwa;
    zapiszPlik(f / "3" / "a.txt", "a");
    struct stat st {};
    EXPECT_EQ(::stat(f.c_str(), &st), 0);
    zapiszPlik(f / ".velmora-temporary-folder", "velmora temporary folder\nfolder " + std::to_string(st.st_dev + 7) +
                                                    ":" + std::to_string(st.st_ino + (swojWezel ? 0 : 1)) + "\n");
    ustawCzasZmiany(f, ::time(nullptr) - 60);
    return f;
  };
  const fs::path stary = martwyFolder(".y_fstore.velmora-tmp.Remnt1", true);
  const fs::path skopiowany = martwyFolder(".y_fstore.velmora-tmp.Copy01", false);
  fs::path plik;
  if (zachowujeAtrybutyUzytkownika(folder_)) {
    plik = folder_ / ".y.velm.velmora-tmp.0123456789ab";
    zapiszPlik(plik, "{}");
    struct stat st {};
    ASSERT_EQ(::stat(plik.c_str(), &st), 0);
    const std::string znak = std::to_string(st.st_dev + 7) + ":" + std::to_string(st.st_ino);
    ASSERT_EQ(::setxattr(plik.c_str(), "user.velmora.temporary", znak.data(), znak.size(), 0), 0);
    ustawCzasZmiany(plik, ::time(nullptr) - 60);
  }
  d_.zapiszDoPliku(stary_.string());
  EXPECT_FALSE(fs::exists(stary));
  if (!plik.empty()) {
    EXPECT_FALSE(fs::exists(plik));
  }
  EXPECT_EQ(czytajPlik(skopiowany / "3" / "a.txt"), "a");
}

// A run killed while it wrote its folder's sign leaves an empty sign file
// alone in the folder: the next save takes it. Anything else beside such a
// file keeps the folder.
TEST_F(OtrzymanyProjekt, ARunKilledWhileSigningItsFolderLeavesNothingBehind) {
  const fs::path niedokonczony = folder_ / ".y_fstore.velmora-tmp.Sign01";
  zapiszPlik(niedokonczony / ".velmora-temporary-folder", "");
  const fs::path zInnym = folder_ / ".y_fstore.velmora-tmp.Sign02";
  zapiszPlik(zInnym / ".velmora-temporary-folder", "");
  zapiszPlik(zInnym / "notes.txt", "the user's");
  for (const fs::path& f : {niedokonczony, zInnym}) ustawCzasZmiany(f, ::time(nullptr) - 60);
  d_.zapiszDoPliku(stary_.string());
  EXPECT_FALSE(fs::exists(niedokonczony));
  EXPECT_EQ(czytajPlik(zInnym / "notes.txt"), "the user's");
}

// Deleting a stored file removes only a regular file inside the store,
// reached without a link; where there is none the link's record alone goes.
TEST_F(OtrzymanyProjekt, DeletingAStoredFileRemovesOnlyARegularFileInsideTheStore) {
  zapiszPlik(klucz_, "secret");
  fs::create_symlink(dom_ / ".ssh", magazyn_ / "8");
  fs::create_symlink(klucz_, magazyn_ / "7" / "klucz");
  fs::create_directories(magazyn_ / "7" / "folder");
  struct Przypadek {
    const char* nazwa;
    fs::path cel;
    bool usuniety;
  };
  const Przypadek przypadki[] = {
      {"a stored file", magazyn_ / "3" / "a.txt", true},
      {"a file that is not there", magazyn_ / "3" / "brak.txt", false},
      {"a card folder that is not there", magazyn_ / "4" / "a.txt", false},
      {"a link where a card folder should be", magazyn_ / "8" / "id_ed25519", false},
      {"a link at the file's name", magazyn_ / "7" / "klucz", false},
      {"a folder at the file's name", magazyn_ / "7" / "folder", false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    EXPECT_EQ(Narzedzia::usunPlikZMagazynu(p.cel.string(), magazyn_.string() + "/"), p.usuniety);
    if (p.usuniety) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(p.cel)));
    }
  }
  EXPECT_EQ(czytajPlik(klucz_), "secret");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(magazyn_ / "7" / "klucz")));
  EXPECT_TRUE(fs::is_directory(magazyn_ / "7" / "folder"));
  EXPECT_EQ(czytajPlik(magazyn_ / "7" / "b.txt"), "b");
  // No store at all.
  EXPECT_FALSE(
      Narzedzia::usunPlikZMagazynu((folder_ / "x_fstore" / "3" / "a.txt").string(), (folder_ / "x_fstore").string()));
}

}  // namespace
}  // namespace velmora::test
