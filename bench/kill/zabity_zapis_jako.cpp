// Kills Save As runs of a large project with a file store, every other one at
// a stage of the Save As (each stage in turn, so that the late ones, after the
// store or the file is in place, are reached too), the rest at random
// moments, and checks what each kill leaves: the retry is never refused (but where
// the killed run's file was in place already: that Save As had happened),
// the project file never stands without its store, every store put in place
// (and the retry's) holds what its source does, and one clean save
// afterwards leaves no temporary file or folder behind.
//
//   velmora_kill_save_as <work folder> [kills=60] [cards=6000] [store files=461] [seed=1]
//
// The work folder is cleared for each run, so it must be new, empty, or one
// this tool made (it leaves a mark file there).

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/dokument.h"
#include "generator.h"

namespace fs = std::filesystem;
using velmora::Dokument;
using Etap = Dokument::EtapZapisuJako;

namespace {

constexpr char kUzycie[] = "usage: %s <work folder> [kills=60] [cards=6000] [store files=461] [seed=1]\n";
// Only a folder with this file in it is cleared.
constexpr char kZnakPracy[] = ".velmora-kill-save-as";
// What a Save As puts in its store until its file is in place.
constexpr char kZnakZapisuJako[] = ".velmora-unfinished-save-as";
constexpr char kZnakTymczasowego[] = ".velmora-temporary-folder";
// In the name of a store that a Save As set aside as a killed one's leftover.
constexpr std::string_view kOdsuniety = " (unfinished Save As ";

bool liczba(std::string_view tekst, long long& wynik) {
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), wynik);
  return blad == std::errc() && koniec == tekst.data() + tekst.size() && wynik >= 0;
}

// Makes the work folder ready for a run: a new or empty one is taken, one
// this tool made is emptied but for its mark; anything else is left alone.
bool przygotujPrace(const fs::path& praca) {
  std::error_code ec;
  const auto stan = fs::status(praca, ec);
  if (fs::exists(stan)) {
    if (!fs::is_directory(stan)) {
      std::fprintf(stderr, "%s is not a folder\n", praca.c_str());
      return false;
    }
    const bool nasza = fs::is_regular_file(fs::symlink_status(praca / kZnakPracy, ec));
    if (!nasza && !fs::is_empty(praca, ec)) {
      std::fprintf(stderr,
                   "%s is not empty and was not made by this tool; it clears its work folder, so give it a new or "
                   "empty one\n",
                   praca.c_str());
      return false;
    }
    for (const auto& e : fs::directory_iterator(praca)) {
      if (e.path().filename() != kZnakPracy) fs::remove_all(e.path());
    }
  } else {
    fs::create_directories(praca);
  }
  std::ofstream(praca / kZnakPracy) << "work folder of velmora_kill_save_as, cleared by its next run\n";
  return true;
}

constexpr Etap kEtapy[] = {
    Etap::SKOPIOWANO,         Etap::UTRWALONO,       Etap::WYMIENIONO,           Etap::ODSUNIETO_POZOSTALOSC,
    Etap::MAGAZYN_NA_MIEJSCU, Etap::PLIK_NA_MIEJSCU, Etap::USUWANIE_POZOSTALOSCI};

const char* nazwaEtapu(Etap e) {
  switch (e) {
    case Etap::SKOPIOWANO:
      return "SKOPIOWANO";
    case Etap::UTRWALONO:
      return "UTRWALONO";
    case Etap::WYMIENIONO:
      return "WYMIENIONO";
    case Etap::ODSUNIETO_POZOSTALOSC:
      return "ODSUNIETO_POZOSTALOSC";
    case Etap::MAGAZYN_NA_MIEJSCU:
      return "MAGAZYN_NA_MIEJSCU";
    case Etap::PLIK_NA_MIEJSCU:
      return "PLIK_NA_MIEJSCU";
    case Etap::USUWANIE_POZOSTALOSCI:
      return "USUWANIE_POZOSTALOSCI";
  }
  return "?";
}

// The stages that only a Save As over a store left by a killed one reaches.
bool poPozostalosci(Etap e) {
  return e == Etap::WYMIENIONO || e == Etap::ODSUNIETO_POZOSTALOSC || e == Etap::USUWANIE_POZOSTALOSCI;
}

// Tells a store that a run put in place from the one that stood there before.
std::optional<std::pair<dev_t, ino_t>> tozsamosc(const fs::path& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return std::nullopt;
  return std::pair(st.st_dev, st.st_ino);
}

double sekundyOd(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool odsuniety(const fs::path& sciezka) { return sciezka.filename().string().find(kOdsuniety) != std::string::npos; }

// The names in the folder that a save or Save As makes for itself; the
// leftovers it sets aside stay for the user to look at and are not among them.
int tymczasowe(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    n += !odsuniety(e.path()) && e.path().filename().string().find(".velmora-tmp.") != std::string::npos ? 1 : 0;
  }
  return n;
}

int odsuniete(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += odsuniety(e.path()) ? 1 : 0;
  return n;
}

// A store's entries by relative path: a file's size, -1 for a folder, -2
// for anything else.
std::map<std::string, std::intmax_t> spis(const fs::path& magazyn) {
  std::map<std::string, std::intmax_t> wynik;
  for (const auto& e : fs::recursive_directory_iterator(magazyn)) {
    const auto stan = e.symlink_status();
    wynik[fs::relative(e.path(), magazyn).string()] = fs::is_regular_file(stan)
                                                          ? static_cast<std::intmax_t>(e.file_size())
                                                      : fs::is_directory(stan) ? -1
                                                                               : -2;
  }
  return wynik;
}

bool teSameBajty(const fs::path& a, const fs::path& b) {
  std::ifstream pa(a, std::ios::binary), pb(b, std::ios::binary);
  std::vector<char> ba(1 << 16), bb(1 << 16);
  while (pa && pb) {
    pa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    pb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (pa.gcount() != pb.gcount() || !std::equal(ba.begin(), ba.begin() + pa.gcount(), bb.begin())) return false;
  }
  return pa.eof() && pb.eof();
}

// How the copy differs from its source, one line an entry; the Save As's
// mark in an unfinished copy is no difference, nor the sign of the temporary
// folder it was (a run killed right after putting it in place).
std::vector<std::string> roznice(const fs::path& zrodlo, const fs::path& kopia) {
  std::vector<std::string> wynik;
  const auto a = spis(zrodlo);
  auto b = spis(kopia);
  b.erase(kZnakZapisuJako);
  b.erase(kZnakTymczasowego);
  for (const auto& [sciezka, rozmiar] : a) {
    const auto w = b.find(sciezka);
    if (w == b.end()) {
      wynik.push_back("missing " + sciezka);
    } else if (w->second != rozmiar) {
      wynik.push_back(sciezka + ": " + std::to_string(w->second) + " instead of " + std::to_string(rozmiar));
    } else if (rozmiar >= 0 && !teSameBajty(zrodlo / sciezka, kopia / sciezka)) {
      wynik.push_back(sciezka + ": other bytes");
    }
  }
  for (const auto& [sciezka, rozmiar] : b) {
    if (!a.contains(sciezka)) wynik.push_back("extra " + sciezka);
  }
  return wynik;
}

std::uintmax_t rozmiarDrzewa(const fs::path& folder) {
  std::uintmax_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) n += e.file_size();
  }
  return n;
}

}  // namespace

int przebieg(int argc, char** argv) {
  std::vector<std::string_view> argumenty;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(kUzycie, argv[0]);
      return 0;
    }
    // A folder whose name starts with '-' is given as ./-name.
    if (a.starts_with('-')) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      std::fprintf(stderr, kUzycie, argv[0]);
      return 2;
    }
    argumenty.push_back(a);
  }
  long long liczby[] = {60, 6000, 461, 1};
  bool dobre = !argumenty.empty() && argumenty.size() <= 1 + std::size(liczby);
  for (std::size_t i = 1; dobre && i < argumenty.size(); ++i) dobre = liczba(argumenty[i], liczby[i - 1]);
  if (!dobre) {
    std::fprintf(stderr, kUzycie, argv[0]);
    return 2;
  }
  const fs::path praca = argumenty[0];
  const int zabicia = static_cast<int>(liczby[0]);
  const auto karty = static_cast<std::uint32_t>(liczby[1]);
  const int plikiMagazynu = static_cast<int>(liczby[2]);
  const auto ziarno = static_cast<std::uint64_t>(liczby[3]);
  if (!przygotujPrace(praca)) return 2;
  fs::create_directories(praca / "zrodlo");
  fs::create_directories(praca / "cel");

  Dokument d(nullptr);
  velmora::ParametryGeneratora parametry;
  parametry.liczbaWpisow = karty;
  parametry.liczbaAktywnosci = karty * 10;
  parametry.ziarno = ziarno;
  velmora::wygenerujProjekt(d, parametry);
  const fs::path zrodlo = praca / "zrodlo" / "duzy.velm";
  d.zapiszDoPliku(zrodlo.string());
  std::mt19937_64 los(ziarno);
  for (int i = 0; i < plikiMagazynu; ++i) {
    const fs::path plik = praca / "zrodlo" / "duzy_fstore" / std::to_string(1 + i % 97) / ("plik" + std::to_string(i));
    fs::create_directories(plik.parent_path());
    std::ofstream(plik, std::ios::binary) << std::string(512 + los() % 8192, static_cast<char>('a' + i % 26));
  }
  std::vector<std::u32string> ostrzezenia;
  d.wczytajZPliku(zrodlo.string(), ostrzezenia);
  std::printf("project %.1f MB, store %d files, %.1f MB\n", fs::file_size(zrodlo) / 1e6, plikiMagazynu,
              rozmiarDrzewa(praca / "zrodlo" / "duzy_fstore") / 1e6);

  const fs::path cel = praca / "cel" / "kopia.velm";
  // One whole Save As, timed, sets the range of the kill moments.
  double caly = 0;
  {
    Dokument kopia(nullptr);
    kopia.wczytajZPliku(zrodlo.string(), ostrzezenia);
    const auto start = std::chrono::steady_clock::now();
    kopia.zapiszJako(cel.string());
    caly = sekundyOd(start);
  }
  fs::remove_all(praca / "cel");
  fs::create_directories(praca / "cel");
  std::printf("one Save As: %.0f ms\n", caly * 1e3);

  // The range of the random moments, narrowed each time a run finishes before
  // its kill (to within the time that run took): a forked run can be quicker
  // than the timed one, and a tiny store's Save As takes a few milliseconds.
  double zakres = caly;
  const fs::path magazyn = praca / "cel" / "kopia_fstore";
  int zabite = 0, naEtapie = 0, skonczone = 0, poMagazynie = 0, dokonane = 0, odmowy = 0, najwiecejTymczasowych = 0,
      pozostalosci = 0, porownane = 0, rozne = 0, odsunieteRazem = 0;
  std::size_t kolejnyEtap = 0;
  const fs::path zrodloMagazynu = praca / "zrodlo" / "duzy_fstore";
  const auto porownaj = [&](const std::string& czyj) {
    ++porownane;
    const std::vector<std::string> r = roznice(zrodloMagazynu, magazyn);
    if (r.empty()) return;
    ++rozne;
    std::printf("%s: the store differs from its source in %zu entries:", czyj.c_str(), r.size());
    for (std::size_t k = 0; k < std::min<std::size_t>(r.size(), 5); ++k) std::printf(" %s;", r[k].c_str());
    std::printf("%s\n", r.size() > 5 ? " ..." : "");
  };
  for (int i = 0; i < zabicia; ++i) {
    std::error_code ec;
    std::optional<Etap> etap;
    if (i % 2 == 1) {
      etap = kEtapy[kolejnyEtap % std::size(kEtapy)];
      // Such a stage waits for a leftover; this run leaves one.
      if (poPozostalosci(*etap) && !fs::is_directory(magazyn, ec)) {
        etap = Etap::MAGAZYN_NA_MIEJSCU;
      } else {
        ++kolejnyEtap;
      }
    }
    const auto przed = tozsamosc(magazyn);
    const auto poczatekPrzebiegu = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (etap) {
        d.poEtapieZapisuJako = [e = *etap](Etap teraz) {
          if (teraz == e) ::raise(SIGKILL);
        };
      }
      try {
        d.zapiszJako(cel.string());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "save as failed: %s\n", e.what());
        ::_exit(3);
      }
      ::_exit(0);
    }
    if (!etap) {
      ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, static_cast<long>(zakres * 1e6))(los)));
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string jak = etap ? std::string(" (to be killed at ") + nazwaEtapu(*etap) + ")" : std::string();
    if (WIFEXITED(status)) {
      if (WEXITSTATUS(status) != 0) {
        std::printf("run %d%s: the Save As failed by itself\n", i, jak.c_str());
        return 1;
      }
      if (etap) std::printf("run %d%s: finished without reaching its stage\n", i, jak.c_str());
      // A run that ended before its kill took at most this long.
      if (!etap) zakres = std::max(std::min(zakres * 0.5, sekundyOd(poczatekPrzebiegu) * 0.8), 1e-4);
      // Finished before the kill: the copy is a project of its own now.
      ++skonczone;
      odsunieteRazem += odsuniete(praca / "cel");
      fs::remove_all(praca / "cel");
      fs::create_directories(praca / "cel");
      continue;
    }
    ++zabite;
    if (etap) ++naEtapie;
    najwiecejTymczasowych = std::max(najwiecejTymczasowych, tymczasowe(praca / "cel"));
    const auto po = tozsamosc(magazyn);
    if (po && po != przed) {
      ++poMagazynie;
      porownaj("run " + std::to_string(i) + jak);
    }
    if (fs::exists(cel, ec)) {
      // Killed after its file was in place: the Save As had happened, and the
      // store is that project's (which no Save As replaces). Never the file
      // without it.
      ++dokonane;
      if (!fs::is_directory(magazyn, ec)) {
        std::printf("run %d%s: the project file is in place without its store\n", i, jak.c_str());
        return 1;
      }
      fs::remove(cel, ec);
      fs::remove_all(magazyn, ec);
      continue;
    }
    if (fs::exists(magazyn, ec)) ++pozostalosci;
    // What the window checks before it lets the Save As go.
    if (Dokument::magazynZajety(cel.string())) {
      ++odmowy;
      std::printf("run %d%s: a retry would be refused\n", i, jak.c_str());
    }
  }
  // The retry, then one plain save.
  d.zapiszJako(cel.string());
  porownaj("the retry");
  d.zapiszDoPliku(cel.string());
  const int zostalo = tymczasowe(praca / "cel");
  if (zostalo > 0) {
    for (const auto& e : fs::recursive_directory_iterator(praca / "cel")) {
      const std::string n = fs::relative(e.path(), praca / "cel").string();
      if (n.find(".velmora-tmp.") != std::string::npos) std::printf("left: %s\n", n.c_str());
    }
  }
  odsunieteRazem += odsuniete(praca / "cel");
  std::printf(
      "%d kills (%d at a stage, %d runs finished first, %d killed after their store was in place, %d killed after "
      "their file was in place): %d with a store left in place, %d retries refused, at most %d temporary entries at "
      "once; %d stores compared with their source, %d differed; %d folders set aside; after the retry and one save: "
      "%d temporary entries\n",
      zabite, naEtapie, skonczone, poMagazynie, dokonane, pozostalosci, odmowy, najwiecejTymczasowych, porownane, rozne,
      odsunieteRazem, zostalo);
  return odmowy == 0 && rozne == 0 && zostalo == 0 ? 0 : 1;
}

// A failure of its own (a full disk, say) is told and ends the run: what the
// failed save made goes with its objects, as in the program.
int main(int argc, char** argv) {
  try {
    return przebieg(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_kill_save_as: %s\n", e.what());
    return 1;
  }
}
