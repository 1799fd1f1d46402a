#include "core/zapis_pliku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace velmora {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void blad(int kod, const std::string& sciezka) {
  throw std::system_error(kod, std::generic_category(), sciezka);
}

}  // namespace

void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc) {
  fs::path cel(sciezka);
  std::error_code ec;
  if (fs::is_symlink(cel, ec)) {
    fs::path wskazany = fs::weakly_canonical(cel, ec);
    if (!ec) cel = wskazany;
  }
  fs::path folder = cel.parent_path();
  if (folder.empty()) folder = ".";
  std::string wzor = (folder / ("." + cel.filename().string() + ".XXXXXX")).string();
  std::vector<char> nazwa(wzor.begin(), wzor.end());
  nazwa.push_back('\0');
  int fd = ::mkstemp(nazwa.data());
  if (fd < 0) blad(errno, sciezka);
  const std::string tymczasowy(nazwa.data());

  auto porzuc = [&](int kod) {
    if (fd >= 0) ::close(fd);
    ::unlink(tymczasowy.c_str());
    blad(kod, sciezka);
  };

  struct stat stary {};
  mode_t tryb;
  if (::stat(cel.c_str(), &stary) == 0) {
    tryb = stary.st_mode & 07777;
    if (::fchown(fd, stary.st_uid, stary.st_gid) != 0) {
      // Only the owner or root may give a file away; the content matters more.
    }
  } else {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    tryb = 0666 & ~maska;
  }
  if (::fchmod(fd, tryb) != 0) porzuc(errno);

  const char* dane = tresc.data();
  std::size_t zostalo = tresc.size();
  while (zostalo > 0) {
    const ssize_t n = ::write(fd, dane, zostalo);
    if (n < 0) {
      if (errno == EINTR) continue;
      porzuc(errno);
    }
    dane += n;
    zostalo -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) porzuc(errno);
  const int zamkniety = ::close(fd);
  fd = -1;
  if (zamkniety != 0) porzuc(errno);
  if (::rename(tymczasowy.c_str(), cel.c_str()) != 0) porzuc(errno);
  // Make the rename itself durable.
  const int katalog = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (katalog >= 0) {
    ::fsync(katalog);
    ::close(katalog);
  }
}

std::string czytajCalyPlik(const std::string& sciezka) {
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) blad(errno, sciezka);
  std::string wynik;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    blad(EISDIR, sciezka);
  }
  if (st.st_size > 0) wynik.reserve(static_cast<std::size_t>(st.st_size));
  char bufor[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bufor, sizeof bufor);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int kod = errno;
      ::close(fd);
      blad(kod, sciezka);
    }
    if (n == 0) break;
    wynik.append(bufor, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return wynik;
}

}  // namespace velmora
