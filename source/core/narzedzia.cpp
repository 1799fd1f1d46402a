#include "core/narzedzia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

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

// Copies the content of one folder; `przodkowie` holds the canonical folders on
// the current path, so that a link leading back up is not followed for ever.
void kopiujZawartosc(const fs::path& zrodlo, const fs::path& cel, std::vector<fs::path>& przodkowie) {
  for (const auto& wpis : fs::directory_iterator(zrodlo)) {
    const fs::path docelowa = cel / wpis.path().filename();
    if (wpis.is_directory()) {
      fs::create_directories(docelowa);
      const fs::path kanoniczna = fs::canonical(wpis.path());
      bool petla = false;
      for (const auto& p : przodkowie) petla = petla || p == kanoniczna;
      if (petla) continue;
      przodkowie.push_back(kanoniczna);
      kopiujZawartosc(wpis.path(), docelowa, przodkowie);
      przodkowie.pop_back();
    } else {
      fs::copy_file(wpis.path(), docelowa, fs::copy_options::overwrite_existing);
    }
  }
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

void Narzedzia::kopiujFolder(const std::string& zrodlo, const std::string& cel) {
  const std::string z = normalizujSciezke(zrodlo);
  const std::string c = normalizujSciezke(cel);
  if (z.empty() || c.compare(0, z.size(), z) == 0) {
    throw std::runtime_error(tk::toUtf8(tk::tr("UTILS_CANT_SAVE_FOLDER_IN_ITS_SUBFOLDER")));
  }
  const fs::path zrodlowa(z);
  const fs::path docelowa(c);
  const auto stan = fs::status(zrodlowa);
  if (!fs::exists(stan)) {
    throw fs::filesystem_error("cannot copy", zrodlowa, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  if (fs::is_directory(stan)) {
    fs::create_directories(docelowa);
    std::vector<fs::path> przodkowie{fs::canonical(zrodlowa)};
    kopiujZawartosc(zrodlowa, docelowa, przodkowie);
  } else {
    fs::copy_file(zrodlowa, docelowa, fs::copy_options::overwrite_existing);
  }
}

void Narzedzia::kopiujPlik(const std::string& zrodlo, const std::string& cel) {
  auto blad = [](const std::string& co, const std::string& sciezka, int kod) {
    throw fs::filesystem_error(co, fs::path(sciezka), std::error_code(kod, std::generic_category()));
  };
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  const int we = ::open(zrodlo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
  std::string tymczasowy = cel + ".velmora-XXXXXX";
  const int wy = ::mkostemp(tymczasowy.data(), O_CLOEXEC);
  if (wy < 0) {
    const int kod = errno;
    ::close(we);
    blad("cannot copy", cel, kod);
  }
  int kod = 0;
  std::vector<char> bufor(1 << 16);
  for (;;) {
    const ssize_t n = ::read(we, bufor.data(), bufor.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      kod = errno;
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
    blad("cannot copy", cel, kod);
  }
}

}  // namespace velmora
