#include "core/pliki/kopia.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <system_error>
#include <vector>

#include "core/pliki/wpis_tymczasowy.h"

namespace velmora::pliki {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void bladPliku(const char* co, const std::string& sciezka, int kod) {
  throw fs::filesystem_error(co, fs::path(sciezka), std::error_code(kod, std::generic_category()));
}

// One piece of a copy: small enough that the progress call comes often on
// a slow disk too.
constexpr std::size_t kKawalek = std::size_t{4} << 20;
constexpr auto kOdstepPostepu = std::chrono::milliseconds(20);

// A large file's data is sent to the disk window by window as it is
// written, so that neither the kernel's limit on unwritten data nor the one
// flush at the end holds the copy (and the window) for long.
constexpr off_t kOkno = off_t{32} << 20;

// Calls `postep` once enough time has gone since the last call, and keeps
// the unwritten data of the file open as `wy` within two windows.
class Zegar {
 public:
  Zegar(const Postep& postep, int wy) : postep_(postep), wy_(wy), ostatnio_(std::chrono::steady_clock::now()) {}
  // `doKonca`: how far the file is written now.
  void tyk(off_t doKonca) {
    if (doKonca - poczatekOkna_ >= kOkno) {
      // Writing of this window starts; the one before it is waited for.
      ::sync_file_range(wy_, poczatekOkna_, doKonca - poczatekOkna_, SYNC_FILE_RANGE_WRITE);
      if (poprzednie_ >= 0) {
        ::sync_file_range(wy_, poprzednie_, poczatekOkna_ - poprzednie_,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
      }
      poprzednie_ = poczatekOkna_;
      poczatekOkna_ = doKonca;
    }
    if (!postep_) return;
    const auto t = std::chrono::steady_clock::now();
    if (t - ostatnio_ < kOdstepPostepu) return;
    ostatnio_ = t;
    postep_();
  }

 private:
  const Postep& postep_;
  int wy_;
  off_t poczatekOkna_ = 0;
  off_t poprzednie_ = -1;
  std::chrono::steady_clock::time_point ostatnio_;
};

// Through the page cache, where the kernel cannot copy between the two.
void kopiujCzytajac(int we, int wy, off_t od, off_t doKonca, Zegar& zegar, const std::string& zrodlo,
                    const std::string& cel) {
  std::vector<char> bufor(std::size_t{1} << 20);
  while (od < doKonca) {
    const std::size_t ile = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(bufor.size()), doKonca - od));
    const ssize_t n = ::pread(we, bufor.data(), ile, od);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bladPliku("cannot copy", zrodlo, errno);
    if (n == 0) return;  // shorter than it was
    for (ssize_t zapisano = 0; zapisano < n;) {
      const ssize_t m = ::pwrite(wy, bufor.data() + zapisano, static_cast<std::size_t>(n - zapisano), od + zapisano);
      if (m < 0 && errno == EINTR) continue;
      if (m < 0) bladPliku("cannot write", cel, errno);
      zapisano += m;
    }
    od += n;
    zegar.tyk(od);
  }
}

// The range [od, doKonca) of `we` to the same place in `wy`. Returns false
// where the kernel cannot copy between the two (the rest is left to the
// caller).
bool kopiujWJadrze(int we, int wy, off_t& od, off_t doKonca, Zegar& zegar, const std::string& zrodlo,
                   const std::string& cel) {
  while (od < doKonca) {
    loff_t z = od;
    loff_t w = od;
    const std::size_t ile = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(kKawalek), doKonca - od));
    const ssize_t n = ::copy_file_range(we, &z, wy, &w, ile, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int kod = errno;
      if (kod == EXDEV || kod == EINVAL || kod == ENOSYS || kod == EOPNOTSUPP || kod == EBADF || kod == EPERM ||
          kod == ETXTBSY) {
        return false;
      }
      // Which side failed is not told: a write error is by far the likelier.
      if (kod == EIO) bladPliku("cannot copy", zrodlo, kod);
      bladPliku("cannot write", cel, kod);
    }
    if (n == 0) {
      od = doKonca;  // shorter than it was
      return true;
    }
    od += n;
    zegar.tyk(od);
  }
  return true;
}

}  // namespace

void kopiujDane(int we, const struct stat& st, int wy, const Postep& postep, const std::string& zrodlo,
                const std::string& cel) {
  const off_t rozmiar = st.st_size;
  if (rozmiar <= 0) return;
  // Shared blocks where the file system can (btrfs, XFS): no data moves.
  if (::ioctl(wy, FICLONE, we) == 0) return;
  Zegar zegar(postep, wy);
  bool wJadrze = true;
  for (off_t poz = 0; poz < rozmiar;) {
    off_t dane = ::lseek(we, poz, SEEK_DATA);
    off_t dziura = rozmiar;
    if (dane < 0) {
      if (errno == ENXIO) break;  // a hole to the end
      if (errno != EINVAL && errno != EOPNOTSUPP) bladPliku("cannot copy", zrodlo, errno);
      dane = poz;  // no holes known: all of it is data
    } else {
      dziura = ::lseek(we, dane, SEEK_HOLE);
      if (dziura < 0 || dziura > rozmiar) dziura = rozmiar;
    }
    off_t od = dane;
    if (wJadrze) wJadrze = kopiujWJadrze(we, wy, od, dziura, zegar, zrodlo, cel);
    if (!wJadrze) kopiujCzytajac(we, wy, od, dziura, zegar, zrodlo, cel);
    poz = dziura;
  }
  // A hole at the end has no data to write: the size makes it.
  if (::ftruncate(wy, rozmiar) != 0) bladPliku("cannot write", cel, errno);
}

namespace {

struct Kopia {
  const OpcjeKopiiDrzewa& opcje;
  std::vector<std::string>* pominiete;
  mode_t maska;
  struct timespec poczatek;

  void pomin(const std::string& sciezka) const {
    if (pominiete) pominiete->push_back(sciezka);
  }
  void postep() const {
    if (opcje.postep) opcje.postep();
  }

  void dowiazanie(const TrzymanyFolder& z, const TrzymanyFolder& c, const std::string& nazwa,
                  const std::string& nazwaCelu) const {
    std::string wskazany(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(z.fd(), nazwa.c_str(), wskazany.data(), wskazany.size());
    if (n < 0) bladSystemu(errno, z.sciezkaDo(nazwa));
    wskazany.resize(static_cast<std::size_t>(n));
    if (::symlinkat(wskazany.c_str(), c.fd(), nazwa.c_str()) == 0) return;
    int kod = errno;
    // One that stands where a file of that name was replaces it.
    if (kod == EEXIST && opcje.zastepuj) {
      const std::optional<struct stat> jest = c.stan(nazwa);
      if (jest && !S_ISDIR(jest->st_mode) && c.usunPlik(nazwa) &&
          ::symlinkat(wskazany.c_str(), c.fd(), nazwa.c_str()) == 0) {
        return;
      }
      kod = errno;
    }
    bladSystemu(kod, nazwaCelu);
  }

  void plik(const TrzymanyFolder& z, const TrzymanyFolder& c, const std::string& nazwa,
            const std::string& nazwaCelu) const {
    const std::string zrodlo = z.sciezkaDo(nazwa);
    // Non-blocking: a FIFO swapped in would otherwise wait for a writer.
    const Deskryptor we = z.otworzPlik(nazwa, O_RDONLY | O_NONBLOCK);
    if (!we) bladPliku("cannot copy", zrodlo, errno);
    struct stat st {};
    if (::fstat(we.fd(), &st) != 0) bladPliku("cannot copy", zrodlo, errno);
    if (!S_ISREG(st.st_mode)) bladPliku("not a regular file", zrodlo, EINVAL);
    std::string nazwaWy = nazwa;
    int fd = ::openat(c.fd(), nazwa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && opcje.zastepuj) {
      // The file there stays whole until its copy replaces it.
      nazwaWy = nazwaTymczasowegoPliku(nazwa);
      fd = ::openat(c.fd(), nazwaWy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) oznaczPlik(fd);
    }
    if (fd < 0) bladPliku("cannot write", nazwaCelu, errno);
    Deskryptor wy(fd);
    try {
      kopiujDane(we.fd(), st, wy.fd(), opcje.postep, zrodlo, nazwaCelu);
      // Mode and times through the file itself, before it counts as copied.
      const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
      if (::fchmod(wy.fd(), st.st_mode & 07777) != 0 || ::futimens(wy.fd(), czasy) != 0) {
        bladPliku("cannot write", nazwaCelu, errno);
      }
      if (nazwaWy != nazwa) {
        zdejmijZnakPliku(wy.fd());
        if (!c.zastap(nazwaWy, c, nazwa)) bladPliku("cannot write", nazwaCelu, errno);
        nazwaWy = nazwa;
      }
      if (const int kod = wy.zamknij(); kod != 0) bladPliku("cannot write", nazwaCelu, kod);
    } catch (...) {
      if (nazwaWy != nazwa) c.usunPlik(nazwaWy);
      throw;
    }
  }

  void folder(const TrzymanyFolder& z, const TrzymanyFolder& c, const std::string& nazwaCelu, bool korzen) const {
    for (const std::string& nazwa : z.nazwy()) {
      const std::string nazwaWCelu = nazwaCelu + "/" + nazwa;
      if (korzen &&
          std::find(opcje.pominWKorzeniu.begin(), opcje.pominWKorzeniu.end(), nazwa) != opcje.pominWKorzeniu.end()) {
        pomin(z.sciezkaDo(nazwa));
        postep();
        continue;
      }
      const std::optional<struct stat> st = z.stan(nazwa);
      if (!st) bladSystemu(errno, z.sciezkaDo(nazwa));
      if (S_ISLNK(st->st_mode)) {
        dowiazanie(z, c, nazwa, nazwaWCelu);
      } else if (S_ISDIR(st->st_mode)) {
        // As cp -r: a new folder takes its source's mode under the umask, and
        // its owner may write it (a store received read-only still takes
        // adds and deletes); one that was there keeps its own.
        bool nowy = c.utworzFolder(nazwa, 0700);
        if (!nowy) {
          const int kod = errno;
          const std::optional<struct stat> jest = c.stan(nazwa);
          if (kod != EEXIST || !jest || !S_ISDIR(jest->st_mode)) bladSystemu(kod, nazwaWCelu);
        }
        const TrzymanyFolder podZ = z.folder(nazwa);
        const TrzymanyFolder podC = c.folder(nazwa);
        folder(podZ, podC, nazwaWCelu, false);
        if (nowy && ::fchmod(podC.fd(), (st->st_mode & 07777 & ~maska) | S_IWUSR) != 0) {
          bladSystemu(errno, nazwaWCelu);
        }
      } else if (S_ISREG(st->st_mode) && czyPorzuconyPlik(z, nazwa, poczatek)) {
        // What a killed save left is nobody's file.
        pomin(z.sciezkaDo(nazwa));
      } else if (S_ISREG(st->st_mode)) {
        plik(z, c, nazwa, nazwaWCelu);
      } else {
        // A FIFO, socket or device has no content to copy.
        pomin(z.sciezkaDo(nazwa));
      }
      postep();
    }
  }
};

}  // namespace

void kopiujDrzewo(const TrzymanyFolder& zrodlo, const TrzymanyFolder& cel, const OpcjeKopiiDrzewa& opcje,
                  std::vector<std::string>* pominiete) {
  const Kopia kopia{opcje, pominiete, biezacaMaska(), teraz()};
  kopia.folder(zrodlo, cel, opcje.celWBledach.empty() ? cel.sciezka() : opcje.celWBledach, true);
}

void utrwalSystemPlikow(const TrzymanyFolder& folder, const std::string& sciezka, const Postep& postep) {
  if (!postep) {
    if (::syncfs(folder.fd()) != 0) bladSystemu(errno, sciezka);
    return;
  }
  // The flush may take a while on a busy disk: it runs beside the caller,
  // who goes on being called. The future's end waits for it, also when the
  // call throws.
  const int fd = folder.fd();
  std::future<int> koniec = std::async(std::launch::async, [fd] { return ::syncfs(fd) == 0 ? 0 : errno; });
  while (koniec.wait_for(kOdstepPostepu) != std::future_status::ready) postep();
  if (const int kod = koniec.get(); kod != 0) bladSystemu(kod, sciezka);
}

}  // namespace velmora::pliki
