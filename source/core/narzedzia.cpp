#include "core/narzedzia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "core/dokument.h"
#include "core/magazyn_zapisu_jako.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Raises the library's own error for a value that is not an object.
WezelJson znajdzCzlonek(const WezelJson& obiekt, const std::string& klucz) {
  if (!obiekt.czyObiekt()) obiekt.bladNieObiekt(klucz);
  return obiekt.znajdz(klucz);
}

template <typename T>
bool domyslnie(T& wynik, bool uzyjDomyslnej, const T& domyslna) {
  if (!uzyjDomyslnej) return false;
  wynik = domyslna;
  return true;
}

[[noreturn]] void bladSystemu(int kod, const fs::path& sciezka) {
  throw std::system_error(kod, std::generic_category(), sciezka.string());
}

// Copies one regular file's content over `cel` through a temporary file
// beside it, keeping the permission bits and the times. With `bezDowiazan` a
// source that is a link is refused rather than followed. A failure to write
// names the target as `nazwaCelu`.
void kopiujZawartoscPliku(const std::string& zrodlo, const std::string& cel, bool bezDowiazan,
                          const std::string& nazwaCelu) {
  auto blad = [](const std::string& co, const std::string& sciezka, int kod) {
    throw fs::filesystem_error(co, fs::path(sciezka), std::error_code(kod, std::generic_category()));
  };
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  const int we = ::open(zrodlo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (bezDowiazan ? O_NOFOLLOW : 0));
  if (we < 0) blad("cannot copy", zrodlo, errno);
  struct stat stan {};
  if (::fstat(we, &stan) != 0) {
    const int kod = errno;
    ::close(we);
    blad("cannot copy", zrodlo, kod);
  }
  if (!S_ISREG(stan.st_mode)) {
    ::close(we);
    blad("not a regular file", zrodlo, EINVAL);
  }
  // A name near the limit takes a shorter form, so that it can be copied at all.
  std::string tymczasowy = (fs::path(cel).parent_path() / szablonKopii(fs::path(cel).filename().string())).string();
  const int wy = ::mkostemp(tymczasowy.data(), O_CLOEXEC);
  if (wy < 0) {
    const int kod = errno;
    ::close(we);
    blad("cannot write", nazwaCelu, kod);
  }
  int kod = 0;
  bool czytanie = false;  // which side failed
  std::vector<char> bufor(1 << 16);
  for (;;) {
    const ssize_t n = ::read(we, bufor.data(), bufor.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      kod = errno;
      czytanie = true;
      break;
    }
    if (n == 0) break;
    for (ssize_t zapisano = 0; zapisano < n;) {
      const ssize_t m = ::write(wy, bufor.data() + zapisano, static_cast<std::size_t>(n - zapisano));
      if (m < 0 && errno == EINTR) continue;
      if (m < 0) {
        kod = errno;
        break;
      }
      zapisano += m;
    }
    if (kod != 0) break;
  }
  const struct timespec czasy[2] = {stan.st_atim, stan.st_mtim};
  if (kod == 0 && ::fchmod(wy, stan.st_mode & 07777) != 0) kod = errno;
  if (kod == 0 && ::futimens(wy, czasy) != 0) kod = errno;
  if (kod == 0 && ::fsync(wy) != 0) kod = errno;
  if (::close(wy) != 0 && kod == 0) kod = errno;
  ::close(we);
  if (kod == 0 && ::rename(tymczasowy.c_str(), cel.c_str()) != 0) kod = errno;
  if (kod != 0) {
    ::unlink(tymczasowy.c_str());
    if (czytanie) blad("cannot copy", zrodlo, kod);
    blad("cannot write", nazwaCelu, kod);
  }
}

// A link is copied as a link with the same target, dangling or not; one that
// stands where a file of that name was replaces it.
void kopiujDowiazanie(const fs::path& zrodlo, const fs::path& cel, const fs::path& nazwaCelu) {
  std::error_code ec;
  const fs::path wskazany = fs::read_symlink(zrodlo, ec);
  if (ec) bladSystemu(ec.value(), zrodlo);
  if (::symlink(wskazany.c_str(), cel.c_str()) == 0) return;
  int kod = errno;
  struct stat st {};
  if (kod == EEXIST && ::lstat(cel.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    if (::unlink(cel.c_str()) == 0 && ::symlink(wskazany.c_str(), cel.c_str()) == 0) return;
    kod = errno;
  }
  bladSystemu(kod, nazwaCelu);
}

constexpr mode_t kTrybBezZmian = static_cast<mode_t>(-1);

// Copies the content of one folder without following any link inside it;
// `nazwaCelu` is how errors name `cel`. The folder takes `tryb` (unless
// kTrybBezZmian) once its content is in, so that one its owner may not write
// is filled all the same.
void kopiujZawartosc(const fs::path& zrodlo, const fs::path& cel, const fs::path& nazwaCelu,
                     std::vector<std::string>* pominiete, const std::function<void()>& poKazdym, mode_t maska,
                     mode_t tryb, const struct timespec& poczatek, const std::vector<std::string>& pomin = {}) {
  std::error_code ec;
  fs::directory_iterator it(zrodlo, ec);
  if (ec) bladSystemu(ec.value(), zrodlo);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path z = it->path();
    const fs::path c = cel / z.filename();
    const fs::path nazwa = nazwaCelu / z.filename();
    if (std::find(pomin.begin(), pomin.end(), z.filename().string()) != pomin.end()) {
      if (pominiete) pominiete->push_back(z.string());
      if (poKazdym) poKazdym();
      continue;
    }
    struct stat st {};
    if (::lstat(z.c_str(), &st) != 0) bladSystemu(errno, z);
    if (S_ISLNK(st.st_mode)) {
      kopiujDowiazanie(z, c, nazwa);
    } else if (S_ISDIR(st.st_mode)) {
      // As cp -r: a new folder takes its source's mode under the umask; one
      // that was there keeps its own.
      mode_t tryb = st.st_mode & 07777 & ~maska;
      if (::mkdir(c.c_str(), 0700) != 0) {
        const int kod = errno;
        struct stat jest {};
        if (kod != EEXIST || ::lstat(c.c_str(), &jest) != 0 || !S_ISDIR(jest.st_mode)) bladSystemu(kod, nazwa);
        tryb = kTrybBezZmian;
      }
      kopiujZawartosc(z, c, nazwa, pominiete, poKazdym, maska, tryb, poczatek);
    } else if (S_ISREG(st.st_mode) && czyPorzuconyPlikTymczasowy(z.string(), poczatek)) {
      // What a killed save or copy left is nobody's file; a file of the
      // user's that only looks like one is named among those left out.
      if (pominiete) pominiete->push_back(z.string());
    } else if (S_ISREG(st.st_mode)) {
      kopiujZawartoscPliku(z.string(), c.string(), true, nazwa.string());
    } else if (pominiete) {
      // A FIFO, socket or device has no content to copy.
      pominiete->push_back(z.string());
    }
    if (poKazdym) poKazdym();
  }
  if (ec) bladSystemu(ec.value(), zrodlo);
  // The copied entries are on disk before anything is renamed into place.
  const int fd = ::open(cel.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    if (tryb != kTrybBezZmian && ::fchmod(fd, tryb) != 0) {
      const int kod = errno;
      ::close(fd);
      bladSystemu(kod, nazwaCelu);
    }
    const int wynik = ::fsync(fd);
    const int kod = errno;
    ::close(fd);
    if (wynik != 0 && kod != EINVAL) bladSystemu(kod, nazwaCelu);
  }
}

// Absolute, normalised, with the links of the part that exists resolved.
fs::path rozwiazana(const std::string& sciezka) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(Narzedzia::normalizujSciezke(sciezka)), ec);
  if (ec) return fs::path(sciezka).lexically_normal();
  fs::path r = fs::weakly_canonical(p, ec);
  if (ec) r = p.lexically_normal();
  while (!r.has_filename() && r.has_relative_path()) r = r.parent_path();
  return r;
}

}  // namespace

bool Narzedzia::odczytajTekst(const WezelJson& obiekt, const std::string& klucz, std::string& wynik, bool uzyjDomyslnej,
                              const std::string& domyslna) {
  wynik.clear();
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    wynik = v.tekst();
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajTekstUnicode(const WezelJson& obiekt, const std::string& klucz, std::u32string& wynik,
                                     bool uzyjDomyslnej, const std::u32string& domyslna) {
  wynik.clear();
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    tk::fromUtf8(v.tekst(), wynik);
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLogiczna(const WezelJson& obiekt, const std::string& klucz, bool& wynik, bool uzyjDomyslnej,
                                 bool domyslna) {
  wynik = false;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyTekst()) {
    wynik = v.tekst() == "true";
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLiczbeDluga(const WezelJson& obiekt, const std::string& klucz, std::uint64_t& wynik,
                                    bool uzyjDomyslnej, std::uint64_t domyslna) {
  wynik = 0;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyLiczbaBezZnaku()) {
    wynik = v.bityLiczby();
    return true;
  }
  if (v.czyLiczbaCalkowita()) return false;  // negative
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

bool Narzedzia::odczytajLiczbe(const WezelJson& obiekt, const std::string& klucz, std::int32_t& wynik,
                               bool uzyjDomyslnej, std::int32_t domyslna) {
  wynik = 0;
  const WezelJson v = znajdzCzlonek(obiekt, klucz);
  if (v.czyLiczbaCalkowita()) {
    wynik = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bityLiczby() & 0xFFFFFFFFu));
    return true;
  }
  return domyslnie(wynik, uzyjDomyslnej, domyslna);
}

std::u32string Narzedzia::dataNaTekst(const DataCzas& data) {
  const CzasLokalny c = data.lokalnie();
  const std::string tekst =
      fmt::format("{}.{:02}.{:02} {:02}:{:02}:{:02}", c.rok, c.miesiac, c.dzien, c.godzina, c.minuta, c.sekunda);
  return std::u32string(tekst.begin(), tekst.end());
}

std::string Narzedzia::katalogDomowy() {
  if (const char* v = std::getenv("USERPROFILE")) return v;
  if (const char* v = std::getenv("HOME")) return v;
  return ".";
}

std::string Narzedzia::normalizujSciezke(const std::string& sciezka) {
  const bool bezwzgledna = !sciezka.empty() && (sciezka[0] == '/' || sciezka[0] == '\\');
  std::vector<std::string> segmenty;
  std::string segment;
  auto zamknij = [&] {
    if (segment.empty() || segment == ".") {
    } else if (segment == ".." && !segmenty.empty() && segmenty.back() != "..") {
      segmenty.pop_back();
    } else if (segment == ".." && bezwzgledna) {
      // Nothing above the root.
    } else {
      segmenty.push_back(segment);
    }
    segment.clear();
  };
  for (char c : sciezka) {
    if (c == '/' || c == '\\') {
      zamknij();
    } else {
      segment += c;
    }
  }
  zamknij();
  std::string wynik = bezwzgledna ? "/" : "";
  for (std::size_t i = 0; i < segmenty.size(); ++i) {
    if (i > 0) wynik += '/';
    wynik += segmenty[i];
  }
  return wynik;
}

bool Narzedzia::czyWewnatrz(const std::string& folder, const std::string& sciezka) {
  const fs::path f = rozwiazana(folder);
  const fs::path p = rozwiazana(sciezka);
  auto it = p.begin();
  for (const fs::path& skladnik : f) {
    if (it == p.end() || *it != skladnik) return false;
    ++it;
  }
  return true;
}

void Narzedzia::kopiujFolder(const std::string& zrodlo, const std::string& cel, std::vector<std::string>* pominiete,
                             const std::function<void()>& poKazdym, const std::string& celWBledach,
                             const std::vector<std::string>& pominWKorzeniu) {
  const std::string z = normalizujSciezke(zrodlo);
  const std::string c = normalizujSciezke(cel);
  if (z.empty() || czyWewnatrz(z, c)) {
    throw std::runtime_error(tk::toUtf8(tk::tr("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER")));
  }
  const fs::path zrodlowa(z);
  const fs::path docelowa(c);
  // The store itself may be reached through a link; what lies inside is not followed.
  const auto stan = fs::status(zrodlowa);
  if (!fs::exists(stan)) {
    throw fs::filesystem_error("cannot copy", zrodlowa, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  const std::string nazwaCelu = celWBledach.empty() ? c : normalizujSciezke(celWBledach);
  if (fs::is_directory(stan)) {
    fs::create_directories(docelowa);
    // The copy's own folder takes the source's mode too (the store of a Save
    // As), but stays writable to its owner: what the copy is for goes on
    // writing in it.
    struct stat st {};
    if (::stat(zrodlowa.c_str(), &st) != 0) bladSystemu(errno, zrodlowa);
    const mode_t maska = biezacaMaska();
    struct timespec poczatek {};
    ::clock_gettime(CLOCK_REALTIME, &poczatek);
    kopiujZawartosc(zrodlowa, docelowa, fs::path(nazwaCelu), pominiete, poKazdym, maska,
                    (st.st_mode & 07777 & ~maska) | S_IWUSR, poczatek, pominWKorzeniu);
  } else {
    kopiujZawartoscPliku(z, c, false, nazwaCelu);
  }
}

void Narzedzia::kopiujPlik(const std::string& zrodlo, const std::string& cel) {
  kopiujZawartoscPliku(zrodlo, cel, false, cel);
}

namespace {

// A whole copy written over the entry `nazwa` of the folder open as
// `folder` through the safe writer, whose temporary file follows the rules
// the cleaners and the Save As know; a link at that name is replaced, never
// written through.
void kopiujPrzezBezpiecznyZapis(const std::string& kopia, int folder, const std::string& nazwa,
                                const std::string& cel) {
  const int we = ::open(kopia.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (we < 0) bladSystemu(errno, cel);
  struct stat stan {};
  int kod = ::fstat(we, &stan) == 0 ? 0 : errno;
  try {
    BezpiecznyZapis zapis(folder, nazwa, cel);
    std::vector<char> bufor(1 << 16);
    for (ssize_t n; kod == 0 && (n = ::read(we, bufor.data(), bufor.size())) != 0;) {
      if (n < 0 && errno != EINTR) kod = errno;
      if (n > 0) zapis.pisz(std::string_view(bufor.data(), static_cast<std::size_t>(n)));
    }
    if (kod == 0) zapis.zatwierdz();
  } catch (...) {
    ::close(we);
    throw;
  }
  ::close(we);
  if (kod != 0) bladSystemu(kod, cel);
  const struct timespec czasy[2] = {stan.st_atim, stan.st_mtim};
  if (::fchmodat(folder, nazwa.c_str(), stan.st_mode & 07777, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::utimensat(folder, nazwa.c_str(), czasy, AT_SYMLINK_NOFOLLOW) != 0) {
    bladSystemu(errno, cel);
  }
}

// The folder of `cel` inside the store `magazyn`, open: the store as it is
// (it may be a link to another disk), each folder below it reached without
// following a link and made where missing. `nazwa` is the file's name in it.
int folderWMagazynie(const std::string& magazyn, const std::string& cel, std::string& nazwa) {
  fs::path m = fs::path(magazyn).lexically_normal();
  if (!m.has_filename()) m = m.parent_path();
  const fs::path wzgledna = fs::path(cel).lexically_normal().lexically_relative(m);
  if (wzgledna.empty() || *wzgledna.begin() == ".." || !wzgledna.has_filename() || wzgledna == ".") {
    throw fs::filesystem_error("cannot write", fs::path(cel), std::make_error_code(std::errc::invalid_argument));
  }
  int folder = ::open(m.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) bladSystemu(errno, m);
  fs::path biezaca = m;
  for (auto it = wzgledna.begin(); std::next(it) != wzgledna.end(); ++it) {
    biezaca /= *it;
    int pod = ::openat(folder, it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (pod < 0 && errno == ENOENT) {
      if (::mkdirat(folder, it->c_str(), 0777) != 0 && errno != EEXIST) {
        const int kod = errno;
        ::close(folder);
        bladSystemu(kod, biezaca);
      }
      pod = ::openat(folder, it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    const int kod = errno;
    ::close(folder);
    // A link (to anywhere) where a folder of the store should be.
    if (pod < 0) bladSystemu(kod, biezaca);
    folder = pod;
  }
  nazwa = wzgledna.filename().string();
  return folder;
}

}  // namespace

std::string Narzedzia::kopiujPlikDoMagazynu(const std::string& zrodlo, const std::string& cel,
                                            const std::string& magazyn, const std::string& plikProjektu,
                                            const std::string& uuid, const std::function<void()>& poSprawdzeniu) {
  // Nothing goes into a store that a Save As sets aside or puts in place:
  // held from its check to the end of the copy.
  const DodanieDoMagazynu dodanie(magazyn, plikProjektu, uuid);
  if (poSprawdzeniu) poSprawdzeniu();
  std::string nazwa;
  const int folder = folderWMagazynie(magazyn, cel, nazwa);
  struct Zamknij {
    int fd;
    ~Zamknij() { ::close(fd); }
  } zamknij{folder};
  // Until it is whole the copy lies in a locked temporary folder beside the
  // store, which the next save of the project removes if this run dies.
  TymczasowyFolder tymczasowy(magazyn);
  const std::string kopia = (fs::path(tymczasowy.sciezka()) / "kopia").string();
  kopiujZawartoscPliku(zrodlo, kopia, false, cel);
  if (::renameat(AT_FDCWD, kopia.c_str(), folder, nazwa.c_str()) == 0) {
    ::fsync(folder);
    return dodanie.ostrzezenie();
  }
  const int kod = errno;
  if (kod != EXDEV) {
    throw fs::filesystem_error("cannot write", fs::path(cel), std::error_code(kod, std::generic_category()));
  }
  // The store is a link to another file system.
  kopiujPrzezBezpiecznyZapis(kopia, folder, nazwa, cel);
  return dodanie.ostrzezenie();
}

}  // namespace velmora
