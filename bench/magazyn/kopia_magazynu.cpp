// Times a Save As's copy of the file store, whole operations against outside
// commands, and prints one line of figures for each measurement:
//   a. a store of many files in nested folders: the median of Save As runs
//      against the median of `cp -a <store> <copy> && sync -f <copy>`;
//   b. one large sparse file: the Save As's time and the copy's blocks on disk;
//   c. one large file of random bytes: the Save As's time and the longest gap
//      between its calls of podczasZapisu (the window's repaints).
//
//   velmora_store_copy [--quick] [--only a|b|c] [folder]
//
// Everything goes into a new folder made inside `folder` (default $TMPDIR or
// /tmp) and removed at the end, so sources and copies share one disk.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/dokument.h"

extern char** environ;

namespace fs = std::filesystem;
using velmora::Dokument;
using Zegar = std::chrono::steady_clock;

namespace {

constexpr char kUzycie[] = "usage: %s [--quick] [--only a|b|c] [folder]\n";
constexpr int kPrzebiegi = 3;
constexpr std::uint64_t kMiB = 1ull << 20;
constexpr std::uint64_t kGiB = 1ull << 30;

double msOd(Zegar::time_point start, Zegar::time_point koniec = Zegar::now()) {
  return std::chrono::duration<double, std::milli>(koniec - start).count();
}

[[noreturn]] void bladSystemu(const std::string& co) { throw std::system_error(errno, std::generic_category(), co); }

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string lista(const std::vector<double>& v) {
  std::string s;
  for (const double x : v) s += (s.empty() ? "" : " ") + std::to_string(static_cast<long long>(x + 0.5));
  return s;
}

void wypelnij(std::mt19937_64& los, std::vector<char>& bufor) {
  for (std::size_t i = 0; i + 8 <= bufor.size(); i += 8) {
    const std::uint64_t x = los();
    std::memcpy(bufor.data() + i, &x, 8);
  }
}

void zapiszWszystko(int fd, const char* dane, std::size_t n, const fs::path& sciezka) {
  while (n > 0) {
    const ssize_t k = ::write(fd, dane, n);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) bladSystemu(sciezka);
    dane += k;
    n -= static_cast<std::size_t>(k);
  }
}

// `rozmiar` random bytes, written for real (no holes) and flushed.
void plikLosowy(const fs::path& sciezka, std::uint64_t rozmiar, std::mt19937_64& los) {
  const int fd = ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) bladSystemu(sciezka);
  std::vector<char> bufor(std::min<std::uint64_t>(rozmiar, kMiB));
  for (std::uint64_t zostalo = rozmiar; zostalo > 0;) {
    wypelnij(los, bufor);
    const std::size_t n = std::min<std::uint64_t>(zostalo, bufor.size());
    zapiszWszystko(fd, bufor.data(), n, sciezka);
    zostalo -= n;
  }
  if (::fsync(fd) != 0) bladSystemu(sciezka);
  ::close(fd);
}

// An empty project; its store is made beside it by the caller.
void nowyProjekt(const fs::path& plik) {
  Dokument d(nullptr);
  d.zapiszDoPliku(plik.string());
}

fs::path magazynDla(const fs::path& plik) { return plik.parent_path() / (plik.stem().string() + "_fstore"); }

void usunProjekt(const fs::path& plik) {
  fs::remove(plik);
  fs::remove_all(magazynDla(plik));
}

// What a Save As took, and the gaps between its podczasZapisu calls.
struct PomiarZapisu {
  double ms = 0;
  long wywolania = 0;
  double najdluzszaPrzerwa = 0;
  double doPierwszego = 0;
  double odOstatniego = 0;
};

// Opens `zrodlo` (untimed), syncs, then times its Save As to `cel`.
PomiarZapisu zapiszJako(const fs::path& zrodlo, const fs::path& cel) {
  Dokument d(nullptr);
  std::vector<std::u32string> ostrzezenia;
  d.wczytajZPliku(zrodlo.string(), ostrzezenia);
  PomiarZapisu p;
  Zegar::time_point start, ostatni;
  d.podczasZapisu = [&] {
    const auto t = Zegar::now();
    const double przerwa = msOd(ostatni, t);
    if (p.wywolania++ == 0) p.doPierwszego = przerwa;
    p.najdluzszaPrzerwa = std::max(p.najdluzszaPrzerwa, przerwa);
    ostatni = t;
  };
  ::sync();
  start = ostatni = Zegar::now();
  const std::vector<std::string> pominiete = d.zapiszJako(cel.string());
  const auto koniec = Zegar::now();
  p.ms = msOd(start, koniec);
  p.odOstatniego = msOd(ostatni, koniec);
  if (p.wywolania == 0) p.doPierwszego = p.ms;
  p.najdluzszaPrzerwa = std::max(p.najdluzszaPrzerwa, p.odOstatniego);
  if (!pominiete.empty()) std::fprintf(stderr, "warning: the Save As skipped %zu entries\n", pominiete.size());
  return p;
}

// Runs the command, waits for it; fails on anything but a clean exit.
void uruchom(std::vector<std::string> argumenty) {
  std::vector<char*> argv;
  for (auto& a : argumenty) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int kod = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); kod != 0) {
    throw std::system_error(kod, std::generic_category(), argumenty[0]);
  }
  int stan = 0;
  while (::waitpid(pid, &stan, 0) < 0) {
    if (errno != EINTR) bladSystemu("waitpid");
  }
  if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0) throw std::runtime_error(argumenty[0] + " failed");
}

struct Spis {
  long pliki = 0;
  std::uint64_t bajty = 0;
  bool operator==(const Spis&) const = default;
};

// Regular files only: a Save As adds no file a copy would not have.
Spis spis(const fs::path& folder) {
  Spis s;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file() && !e.is_symlink()) {
      ++s.pliki;
      s.bajty += e.file_size();
    }
  }
  return s;
}

void sprawdzKopie(const fs::path& zrodlo, const fs::path& kopia) {
  const Spis a = spis(zrodlo), b = spis(kopia);
  if (!(a == b)) {
    throw std::runtime_error(kopia.string() + " holds " + std::to_string(b.pliki) + " files of " +
                             std::to_string(b.bajty) + " B, its source " + std::to_string(a.pliki) + " of " +
                             std::to_string(a.bajty) + " B");
  }
}

// `liczba` sizes summing to `razem`, spread by `los` around the mean.
std::vector<std::uint64_t> rozloz(std::uint64_t razem, int liczba, std::mt19937_64& los) {
  std::uniform_real_distribution<double> waga(0.2, 1.8);
  std::vector<double> wagi(liczba);
  double suma = 0;
  for (auto& w : wagi) suma += (w = waga(los));
  std::vector<std::uint64_t> rozmiary;
  std::uint64_t dotad = 0;
  for (int i = 0; i < liczba; ++i) {
    const auto r = i + 1 == liczba ? razem - dotad : static_cast<std::uint64_t>(razem * wagi[i] / suma);
    rozmiary.push_back(r);
    dotad += r;
  }
  return rozmiary;
}

// a. 450 files in nested folders: a few large ones hold most of the bytes,
// many small ones most of the entries.
void pomiarA(const fs::path& praca, std::uint64_t razem) {
  std::mt19937_64 los(20240611);
  std::vector<std::uint64_t> rozmiary;
  for (const auto& [czesc, liczba] : {std::pair{0.60, 6}, {0.28, 60}, {0.12, 384}}) {
    const auto r = rozloz(static_cast<std::uint64_t>(razem * czesc), liczba, los);
    rozmiary.insert(rozmiary.end(), r.begin(), r.end());
  }
  std::shuffle(rozmiary.begin(), rozmiary.end(), los);
  const fs::path zrodlo = praca / "a.velm";
  nowyProjekt(zrodlo);
  const fs::path magazyn = magazynDla(zrodlo);
  std::uniform_int_distribution<int> glebokosc(0, 3), nazwa(0, 5);
  for (std::size_t i = 0; i < rozmiary.size(); ++i) {
    fs::path folder = magazyn;
    for (int g = glebokosc(los); g > 0; --g) folder /= "d" + std::to_string(nazwa(los));
    fs::create_directories(folder);
    plikLosowy(folder / ("plik" + std::to_string(i) + ".bin"), rozmiary[i], los);
  }
  const Spis s = spis(magazyn);

  std::vector<double> zapisy, kopie;
  for (int i = 0; i < kPrzebiegi; ++i) {
    // Interleaved, so that a drift of the machine falls on both alike.
    const fs::path cel = praca / ("a_kopia" + std::to_string(i) + ".velm");
    zapisy.push_back(zapiszJako(zrodlo, cel).ms);
    sprawdzKopie(magazyn, magazynDla(cel));
    usunProjekt(cel);

    const fs::path kopia = praca / ("a_cp" + std::to_string(i));
    ::sync();
    const auto start = Zegar::now();
    uruchom({"cp", "-a", magazyn.string(), kopia.string()});
    uruchom({"sync", "-f", kopia.string()});
    kopie.push_back(msOd(start));
    sprawdzKopie(magazyn, kopia);
    fs::remove_all(kopia);
  }
  const double mz = mediana(zapisy), mk = mediana(kopie);
  std::printf(
      "a. store of %ld files, %.1f MB: Save As median %.0f ms (%s), cp -a && sync -f median %.0f ms (%s), "
      "ratio %.2f\n",
      s.pliki, s.bajty / 1e6, mz, lista(zapisy).c_str(), mk, lista(kopie).c_str(), mk > 0 ? mz / mk : 0.0);
  usunProjekt(zrodlo);
}

// A few KB of random bytes at `offset`.
void wpiszKawalek(int fd, off_t offset, std::mt19937_64& los, const fs::path& sciezka) {
  std::vector<char> bufor(4096);
  wypelnij(los, bufor);
  if (::pwrite(fd, bufor.data(), bufor.size(), offset) != static_cast<ssize_t>(bufor.size())) bladSystemu(sciezka);
}

std::uint64_t naDysku(const fs::path& sciezka) {
  struct stat st {};
  if (::stat(sciezka.c_str(), &st) != 0) bladSystemu(sciezka);
  return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

// b. One sparse file: data at its start and middle, holes elsewhere.
void pomiarB(const fs::path& praca, std::uint64_t rozmiar) {
  std::mt19937_64 los(7);
  const fs::path zrodlo = praca / "b.velm";
  nowyProjekt(zrodlo);
  fs::create_directories(magazynDla(zrodlo));
  const fs::path plik = magazynDla(zrodlo) / "rzadki.bin";
  const int fd = ::open(plik.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) bladSystemu(plik);
  if (::ftruncate(fd, static_cast<off_t>(rozmiar)) != 0) bladSystemu(plik);
  wpiszKawalek(fd, 0, los, plik);
  wpiszKawalek(fd, static_cast<off_t>(rozmiar / 2), los, plik);
  if (::fsync(fd) != 0) bladSystemu(plik);
  ::close(fd);

  const fs::path cel = praca / "b_kopia.velm";
  const PomiarZapisu p = zapiszJako(zrodlo, cel);
  const fs::path kopia = magazynDla(cel) / "rzadki.bin";
  if (fs::file_size(kopia) != rozmiar) throw std::runtime_error(kopia.string() + ": wrong size");
  std::printf("b. sparse file of %.2f GiB (%llu B on disk): Save As %.0f ms, copy %llu B on disk\n",
              static_cast<double>(rozmiar) / kGiB, static_cast<unsigned long long>(naDysku(plik)), p.ms,
              static_cast<unsigned long long>(naDysku(kopia)));
  usunProjekt(cel);
  usunProjekt(zrodlo);
}

// c. One large file of real data: how long the window would go unpainted.
void pomiarC(const fs::path& praca, std::uint64_t rozmiar) {
  std::mt19937_64 los(11);
  const fs::path zrodlo = praca / "c.velm";
  nowyProjekt(zrodlo);
  fs::create_directories(magazynDla(zrodlo));
  plikLosowy(magazynDla(zrodlo) / "duzy.bin", rozmiar, los);

  const fs::path cel = praca / "c_kopia.velm";
  const PomiarZapisu p = zapiszJako(zrodlo, cel);
  sprawdzKopie(magazynDla(zrodlo), magazynDla(cel));
  std::printf(
      "c. file of %.2f GiB: Save As %.0f ms, %ld progress calls, longest gap %.1f ms (start to first %.1f ms, last "
      "to end %.1f ms)\n",
      static_cast<double>(rozmiar) / kGiB, p.ms, p.wywolania, p.najdluzszaPrzerwa, p.doPierwszego, p.odOstatniego);
  usunProjekt(cel);
  usunProjekt(zrodlo);
}

std::string rodzajSystemuPlikow(const fs::path& folder) {
  struct statfs s {};
  if (::statfs(folder.c_str(), &s) != 0) bladSystemu(folder);
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0x01021994:
      return "tmpfs (memory, not a disk)";
    case 0xEF53:
      return "ext2/3/4";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default: {
      char hex[32];
      std::snprintf(hex, sizeof hex, "type 0x%lx", static_cast<unsigned long>(s.f_type));
      return hex;
    }
  }
}

int przebieg(int argc, char** argv) {
  bool szybko = false;
  std::string tylko = "abc";
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(kUzycie, argv[0]);
      return 0;
    } else if (a == "--quick") {
      szybko = true;
    } else if (const std::string_view m = i + 1 < argc ? argv[i + 1] : "";
               a == "--only" && (m == "a" || m == "b" || m == "c")) {
      tylko = m;
      ++i;
    } else if (!a.starts_with('-') && folder.empty()) {
      folder = a;
    } else {
      std::fprintf(stderr, kUzycie, argv[0]);
      return 2;
    }
  }
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    folder = tmp && *tmp ? tmp : "/tmp";
  }
  std::string wzor = (fs::path(folder) / "velmora-store-copy.XXXXXX").string();
  if (!::mkdtemp(wzor.data())) bladSystemu(folder);
  const fs::path praca = wzor;
  const int dzielnik = szybko ? 10 : 1;
  std::printf("work folder %s (%s)%s\n", praca.c_str(), rodzajSystemuPlikow(praca).c_str(),
              szybko ? ", sizes / 10" : "");
  std::fflush(stdout);
  try {
    if (tylko.find('a') != std::string::npos) pomiarA(praca, 110'000'000 / dzielnik);
    std::fflush(stdout);
    if (tylko.find('b') != std::string::npos) pomiarB(praca, 2 * kGiB / dzielnik);
    std::fflush(stdout);
    if (tylko.find('c') != std::string::npos) pomiarC(praca, kGiB / dzielnik);
  } catch (...) {
    fs::remove_all(praca);
    throw;
  }
  fs::remove_all(praca);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return przebieg(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_store_copy: %s\n", e.what());
    return 1;
  }
}
