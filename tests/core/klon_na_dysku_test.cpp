// On a file system that shares blocks between files (btrfs, XFS with
// reflinks) a copy of the store costs no space: the copied files share their
// extents with the originals. The tests make such a file system in an image
// file, loop-mounted, where they can (as root, with a free loop device and
// the file system's mkfs) and are skipped otherwise, naming what was missing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/dokument.h"
#include "core/pliki/deskryptor.h"
#include "core/pliki/kopia.h"
#include "core/wpis.h"
#include "folder_tymczasowy.h"
#include "nazwa_wiersza.h"
#include "tabela_testowa.h"
#include "tlumaczenia_testowe.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr off_t kMiB = off_t{1} << 20;

// A file system that can share blocks, and how to make one.
struct SystemPlikowKlonu {
  const char* nazwa;
  const char* typ;  // for mount(2)
  const char* mkfs;
  const char* pakiet;
  std::vector<std::string> opcje;
};
void PrintTo(const SystemPlikowKlonu& s, std::ostream* os) { *os << s.nazwa; }

const SystemPlikowKlonu kSystemyKlonu[] = {
    {"btrfs", "btrfs", "mkfs.btrfs", "btrfs-progs", {"-q", "-f"}},
    {"XFS with reflinks", "xfs", "mkfs.xfs", "xfsprogs", {"-q", "-f", "-m", "reflink=1"}},
};

// The program's full path: on PATH, or in the administrator's folders that a
// user's PATH may leave out.
std::optional<std::string> programMkfs(const std::string& nazwa) {
  std::string foldery = "/usr/sbin:/sbin";
  if (const char* sciezka = std::getenv("PATH")) foldery = std::string(sciezka) + ":" + foldery;
  std::istringstream lista(foldery);
  for (std::string folder; std::getline(lista, folder, ':');) {
    if (folder.empty()) continue;
    const std::string program = folder + "/" + nazwa;
    if (::access(program.c_str(), X_OK) == 0) return program;
  }
  return std::nullopt;
}

// Runs the program with its output in `dziennik`: empty when it succeeded,
// else what went wrong.
std::string uruchomMkfs(const std::vector<std::string>& argumenty, const fs::path& dziennik) {
  std::vector<char*> argv;
  for (const std::string& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&akcje, 1, dziennik.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&akcje, 1, 2);
  pid_t pid = -1;
  const int kod = ::posix_spawn(&pid, argv[0], &akcje, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&akcje);
  if (kod != 0) return argumenty[0] + " cannot start: " + std::strerror(kod);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return argumenty[0] + ": " + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return argumenty[0] + " failed (status " + std::to_string(status) + "): " + czytajPlik(dziennik);
}

void zapiszLosowe(int fd, off_t od, off_t ile, std::uint64_t ziarno) {
  std::mt19937_64 los(ziarno);
  std::vector<std::uint64_t> bufor(static_cast<std::size_t>(kMiB) / sizeof(std::uint64_t));
  for (off_t zapisano = 0; zapisano < ile;) {
    for (std::uint64_t& s : bufor) s = los();
    const std::size_t n = static_cast<std::size_t>(std::min<off_t>(kMiB, ile - zapisano));
    ASSERT_EQ(::pwrite(fd, bufor.data(), n, od + zapisano), static_cast<ssize_t>(n));
    zapisano += static_cast<off_t>(n);
  }
}

// How much of a file's data its extents share with another file, and how
// much is its own, as FIEMAP tells once its data is on disk.
struct ZakresyPliku {
  std::uint64_t wspoldzielone = 0;
  std::uint64_t wlasne = 0;
};

std::optional<ZakresyPliku> zakresyPliku(const fs::path& sciezka) {
  const pliki::Deskryptor plik(::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC));
  if (!plik) return std::nullopt;
  constexpr unsigned kNaRaz = 256;
  std::vector<std::uint64_t> bufor((sizeof(fiemap) + kNaRaz * sizeof(fiemap_extent)) / sizeof(std::uint64_t) + 1);
  ZakresyPliku wynik;
  bool koniec = false;
  for (std::uint64_t od = 0; !koniec;) {
    std::fill(bufor.begin(), bufor.end(), 0);
    auto* mapa = reinterpret_cast<fiemap*>(bufor.data());
    mapa->fm_start = od;
    mapa->fm_length = FIEMAP_MAX_OFFSET - od;
    mapa->fm_flags = FIEMAP_FLAG_SYNC;
    mapa->fm_extent_count = kNaRaz;
    if (::ioctl(plik.fd(), FS_IOC_FIEMAP, mapa) != 0) return std::nullopt;
    if (mapa->fm_mapped_extents == 0) break;
    for (unsigned i = 0; i < mapa->fm_mapped_extents; ++i) {
      const fiemap_extent& z = mapa->fm_extents[i];
      (z.fe_flags & FIEMAP_EXTENT_SHARED ? wynik.wspoldzielone : wynik.wlasne) += z.fe_length;
      od = z.fe_logical + z.fe_length;
      koniec = koniec || (z.fe_flags & FIEMAP_EXTENT_LAST);
    }
  }
  return wynik;
}

class KlonNaDysku : public ::testing::TestWithParam<SystemPlikowKlonu> {
 protected:
  void SetUp() override {
    if (const std::string brak = zamontuj(); !brak.empty()) GTEST_SKIP() << GetParam().nazwa << ": " << brak;
  }
  void TearDown() override {
    if (zamontowany_ && ::umount2(punkt_.c_str(), 0) != 0) {
      ADD_FAILURE() << "cannot unmount " << punkt_ << ": " << std::strerror(errno);
      ::umount2(punkt_.c_str(), MNT_DETACH);
    }
    zamontowany_ = false;
    if (petla_ >= 0) {
      ::ioctl(petla_, LOOP_CLR_FD, 0);
      ::close(petla_);
      petla_ = -1;
    }
  }

  // Makes the file system and mounts it at punkt_: empty, or what was missing.
  std::string zamontuj() {
    const SystemPlikowKlonu& s = GetParam();
    if (::geteuid() != 0) return "loop-mounting a file system needs root";
    const std::optional<std::string> mkfs = programMkfs(s.mkfs);
    if (!mkfs) return std::string(s.mkfs) + " not found (package " + s.pakiet + ")";
    // Sparse: only what the file system writes takes room in the test folder.
    const fs::path obraz = f_.sciezka() / "disk.img";
    {
      const int fd = ::open(obraz.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return "cannot make " + obraz.string() + ": " + std::strerror(errno);
      const bool dobrze = ::ftruncate(fd, 512 * kMiB) == 0;
      ::close(fd);
      if (!dobrze) return "cannot size " + obraz.string();
    }
    std::vector<std::string> argumenty{*mkfs};
    argumenty.insert(argumenty.end(), s.opcje.begin(), s.opcje.end());
    argumenty.push_back(obraz.string());
    if (std::string blad = uruchomMkfs(argumenty, f_.sciezka() / "mkfs.log"); !blad.empty()) return blad;

    const int sterowanie = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (sterowanie < 0) return std::string("no loop devices: /dev/loop-control: ") + std::strerror(errno);
    const int plikObrazu = ::open(obraz.c_str(), O_RDWR | O_CLOEXEC);
    std::string blad;
    std::string urzadzenie;
    // Another process may take the free device first: then the next one.
    for (int proba = 0; plikObrazu >= 0 && petla_ < 0 && blad.empty() && proba < 8; ++proba) {
      const int numer = ::ioctl(sterowanie, LOOP_CTL_GET_FREE);
      if (numer < 0) {
        blad = std::string("no free loop device: ") + std::strerror(errno);
        break;
      }
      urzadzenie = "/dev/loop" + std::to_string(numer);
      const int fd = ::open(urzadzenie.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) {
        blad = "cannot open the free loop device " + urzadzenie + ": " + std::strerror(errno);
      } else if (::ioctl(fd, LOOP_SET_FD, plikObrazu) == 0) {
        petla_ = fd;
      } else {
        if (errno != EBUSY) blad = "cannot attach the image to " + urzadzenie + ": " + std::strerror(errno);
        ::close(fd);
      }
    }
    if (plikObrazu < 0) blad = "cannot open " + obraz.string() + ": " + std::strerror(errno);
    if (plikObrazu >= 0) ::close(plikObrazu);
    ::close(sterowanie);
    if (!blad.empty()) return blad;
    if (petla_ < 0) return "no free loop device: every one was taken meanwhile";
    // Detached once unmounted and closed, should this process die first.
    loop_info64 info{};
    info.lo_flags = LO_FLAGS_AUTOCLEAR;
    ::ioctl(petla_, LOOP_SET_STATUS64, &info);

    fs::create_directories(punkt_);
    if (::mount(urzadzenie.c_str(), punkt_.c_str(), s.typ, 0, nullptr) != 0) {
      return std::string("cannot mount ") + s.typ + " from " + urzadzenie + ": " + std::strerror(errno);
    }
    zamontowany_ = true;
    return {};
  }

  // Every extent of the file shared, and as many bytes of them as it has on disk.
  static void sprawdzWspoldzielony(const fs::path& sciezka) {
    SCOPED_TRACE(sciezka.string());
    struct stat st {};
    ASSERT_EQ(::stat(sciezka.c_str(), &st), 0);
    const std::optional<ZakresyPliku> z = zakresyPliku(sciezka);
    ASSERT_TRUE(z) << "FIEMAP: " << std::strerror(errno);
    EXPECT_EQ(z->wlasne, 0u) << "bytes in extents of its own";
    EXPECT_GE(z->wspoldzielone, static_cast<std::uint64_t>(st.st_blocks) * 512);
    EXPECT_GT(z->wspoldzielone, 0u);
  }

  TlumaczeniaTestowe tlumaczenia_{kTabelaTestowa};
  FolderTymczasowy f_;
  const fs::path punkt_ = f_.sciezka() / "mnt";
  int petla_ = -1;
  bool zamontowany_ = false;
};

// A store holding 64 MiB of random data is copied by the Save As without
// its data moving: the copy reads the same and shares every extent.
TEST_P(KlonNaDysku, TheSaveAsCopyOfTheStoreSharesTheBlocksOfItsFiles) {
  const fs::path folder = punkt_ / "p";
  const fs::path duzy = folder / "b_fstore" / "3" / "random.bin";
  fs::create_directories(duzy.parent_path());
  {
    // Closed by its object, also when an assertion ends the test: nothing open keeps the mount busy.
    const pliki::Deskryptor plik(::open(duzy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    ASSERT_TRUE(plik);
    ASSERT_NO_FATAL_FAILURE(zapiszLosowe(plik.fd(), 0, 64 * kMiB, 7));
  }
  zapiszPlik(folder / "b_fstore" / "5" / "a.txt", "a");
  {
    Dokument d(nullptr);
    d.zarejestrujNowyWpis(&d.listaNowych)->ustawTytul(U"karta");
    d.zapiszDoPliku((folder / "b.velm").string());
    d.oznaczZmodyfikowany();
    ASSERT_NO_THROW(d.zapiszJako((folder / "q.velm").string()));
    EXPECT_EQ(d.sciezkaPliku(), (folder / "q.velm").string());
  }
  const fs::path kopia = folder / "q_fstore" / "3" / "random.bin";
  ASSERT_EQ(fs::file_size(kopia), static_cast<std::uintmax_t>(64 * kMiB));
  // Not EXPECT_EQ: a failure would print 64 MiB twice.
  EXPECT_TRUE(czytajPlik(kopia) == czytajPlik(duzy)) << "the copy's content differs";
  EXPECT_EQ(czytajPlik(folder / "q_fstore" / "5" / "a.txt"), "a");
  sprawdzWspoldzielony(kopia);
  sprawdzWspoldzielony(duzy);
}

// The data copy alone clones a file with a hole and a tail shorter than a
// block: the same bytes, the hole kept, every extent shared.
TEST_P(KlonNaDysku, TheDataCopyClonesAFileWithItsHoleAndItsTail) {
  const fs::path zrodlo = punkt_ / "source.bin";
  const fs::path cel = punkt_ / "copy.bin";
  {
    const pliki::Deskryptor plik(::open(zrodlo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    ASSERT_TRUE(plik);
    ASSERT_NO_FATAL_FAILURE(zapiszLosowe(plik.fd(), 0, 8 * kMiB, 1));
    ASSERT_NO_FATAL_FAILURE(zapiszLosowe(plik.fd(), 24 * kMiB, 8 * kMiB + 100, 2));
  }
  struct stat st {};
  {
    const pliki::Deskryptor we(::open(zrodlo.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(we);
    ASSERT_EQ(::fstat(we.fd(), &st), 0);
    const pliki::Deskryptor wy(::open(cel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(wy);
    EXPECT_NO_THROW(pliki::kopiujDane(we.fd(), st, wy.fd(), {}, zrodlo.string(), cel.string()));
  }
  struct stat kopia {};
  ASSERT_EQ(::stat(cel.c_str(), &kopia), 0);
  EXPECT_EQ(kopia.st_size, 32 * kMiB + 100);
  EXPECT_LE(kopia.st_blocks, st.st_blocks);
  EXPECT_TRUE(czytajPlik(cel) == czytajPlik(zrodlo)) << "the copy's content differs";
  sprawdzWspoldzielony(cel);
}

INSTANTIATE_TEST_SUITE_P(SystemyPlikow, KlonNaDysku, ::testing::ValuesIn(kSystemyKlonu), NazwaWiersza());

}  // namespace
}  // namespace velmora::test
