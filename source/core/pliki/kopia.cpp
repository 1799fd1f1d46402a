#include "core/pliki/kopia.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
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

// How far past its size a file is read: a pseudo file holds far less, and
// a source that never ends fills no disk.
constexpr off_t kNajwiecejPozaRozmiarem = off_t{64} << 20;

// Runs `praca` (which returns an errno, or 0) beside the caller, calling
// `postep` meanwhile, so that no wait for a slow disk holds a window's
// repaint; without `postep`, on this thread.
int obok(const Postep& postep, const std::function<int()>& praca) {
  if (!postep) return praca();
  // The future's end waits for the work, also when `postep` throws.
  std::future<int> koniec = std::async(std::launch::async, praca);
  while (koniec.wait_for(kOdstepPostepu) != std::future_status::ready) postep();
  return koniec.get();
}

// Calls `postep` once enough time has gone since the last call, and keeps
// the unwritten data of the file open as `wy` within two windows. A
// write-back error that sync_file_range tells is told only once for the
// open file (the flush after it would pass): it raises here, naming `cel`.
class Zegar {
 public:
  Zegar(const Postep& postep, int wy, const std::string& cel)
      : postep_(postep), wy_(wy), cel_(cel), ostatnio_(std::chrono::steady_clock::now()) {}
  // `doKonca`: how far the file is written now.
  void tyk(off_t doKonca) {
    if (doKonca - poczatekOkna_ >= kOkno) {
      // Writing of this window starts; the one before it is waited for.
      const int wy = wy_;
      const off_t od = poczatekOkna_;
      const off_t poprzednie = poprzednie_;
      // Calls made while waiting count as this one's.
      const Postep wCzasieCzekania = postep_ ? Postep([this] {
        ostatnio_ = std::chrono::steady_clock::now();
        postep_();
      })
                                             : Postep();
      const int kod = obok(wCzasieCzekania, [wy, od, doKonca, poprzednie] {
        if (::sync_file_range(wy, od, doKonca - od, SYNC_FILE_RANGE_WRITE) != 0) return errno;
        if (poprzednie >= 0 &&
            ::sync_file_range(wy, poprzednie, od - poprzednie,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0) {
          return errno;
        }
        return 0;
      });
      // Where the kernel cannot (ESPIPE, EINVAL), the flush at the end does it all.
      if (kod != 0 && kod != ESPIPE && kod != EINVAL && kod != ENOSYS) bladPliku("cannot write", cel_, kod);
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
  const std::string& cel_;
  off_t poczatekOkna_ = 0;
  off_t poprzednie_ = -1;
  std::chrono::steady_clock::time_point ostatnio_;
};

// Through the page cache, where the kernel cannot copy between the two:
// from `od` until `doKonca` or until reading ends, where `od` is left.
void kopiujCzytajac(int we, int wy, off_t& od, off_t doKonca, Zegar& zegar, const std::string& zrodlo,
                    const std::string& cel) {
  std::vector<char> bufor(std::size_t{1} << 20);
  while (od < doKonca) {
    const std::size_t ile = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(bufor.size()), doKonca - od));
    const ssize_t n = ::pread(we, bufor.data(), ile, od);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bladPliku("cannot copy", zrodlo, errno);
    if (n == 0) return;  // reading ends here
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

// The range [od, doKonca) of `we` to the same place in `wy`, `od` left where
// the kernel stopped. Returns false where it cannot copy between the two,
// and where it copied nothing before `doKonca` (the end of the file, or a
// pseudo file the kernel cannot copy from): reading tells which.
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
    if (n == 0) return false;
    od += n;
    zegar.tyk(od);
  }
  return true;
}

// Whether the file open as `we` is still as `st` found it at its open.
void sprawdzNiezmieniony(int we, const struct stat& st, const std::string& zrodlo) {
  struct stat teraz {};
  if (::fstat(we, &teraz) != 0) bladPliku("cannot copy", zrodlo, errno);
  const auto rowne = [](const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  if (teraz.st_size != st.st_size || !rowne(teraz.st_mtim, st.st_mtim) || !rowne(teraz.st_ctim, st.st_ctim)) {
    throw ZmienionyPodczasKopii(zrodlo);
  }
}

}  // namespace

void kopiujDane(int we, const struct stat& st, int wy, const Postep& postep, const std::string& zrodlo,
                const std::string& cel) {
  const off_t rozmiar = std::max<off_t>(st.st_size, 0);
  // Shared blocks where the file system can (btrfs, XFS): no data moves.
  if (rozmiar > 0 && ::ioctl(wy, FICLONE, we) == 0) {
    sprawdzNiezmieniony(we, st, zrodlo);
    return;
  }
  Zegar zegar(postep, wy, cel);
  bool wJadrze = true;
  // The copy ends where reading ends, never where the size said: a file
  // cut short is not padded with zeros, and a pseudo file whose size says
  // 0 or a page is read to its end.
  off_t koniec = -1;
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
    if (dane >= rozmiar) break;
    off_t od = dane;
    if (wJadrze) wJadrze = kopiujWJadrze(we, wy, od, dziura, zegar, zrodlo, cel);
    if (!wJadrze) kopiujCzytajac(we, wy, od, dziura, zegar, zrodlo, cel);
    if (od < dziura) {
      koniec = od;
      break;
    }
    poz = dziura;
  }
  if (koniec < 0) {
    // Past the size: what a pseudo file holds (a file that grew fails the
    // check below). A source that never ends fills no disk.
    off_t od = rozmiar;
    kopiujCzytajac(we, wy, od, rozmiar + kNajwiecejPozaRozmiarem + 1, zegar, zrodlo, cel);
    if (od > rozmiar + kNajwiecejPozaRozmiarem) throw ZmienionyPodczasKopii(zrodlo);
    koniec = od;
  }
  // A hole at the end has no data to write: the size makes it.
  if (::ftruncate(wy, koniec) != 0) bladPliku("cannot write", cel, errno);
  sprawdzNiezmieniony(we, st, zrodlo);
}

namespace {

struct Kopia {
  const OpcjeKopiiDrzewa& opcje;
  std::vector<std::string>* pominiete;
  mode_t maska;
  struct timespec poczatek;
  const TrzymanyFolder& korzenCelu;
  // Files with more than one name: where in the target each was copied
  // first (the names from its root), so that the others become its links.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<std::string>> dowiazaniaTwarde;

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

  // Another name of a file copied before, as a hard link to its copy; false
  // where the file system takes none (the file is then copied again).
  bool dowiazanieTwarde(const std::vector<std::string>& pierwsza, const TrzymanyFolder& c, const std::string& nazwa,
                        const std::string& nazwaCelu) const {
    // Reached from the target's root one name at a time, following no link.
    std::optional<TrzymanyFolder> folder;
    for (std::size_t i = 0; i + 1 < pierwsza.size(); ++i) {
      folder = (folder ? *folder : korzenCelu).folder(pierwsza[i]);
    }
    const TrzymanyFolder& gdzie = folder ? *folder : korzenCelu;
    if (::linkat(gdzie.fd(), pierwsza.back().c_str(), c.fd(), nazwa.c_str(), 0) == 0) return true;
    int kod = errno;
    if (kod == EEXIST && opcje.zastepuj) {
      // The file there stays whole until the link replaces it.
      const std::string tymczasowa = nazwaTymczasowegoPliku(nazwa);
      if (::linkat(gdzie.fd(), pierwsza.back().c_str(), c.fd(), tymczasowa.c_str(), 0) == 0) {
        if (c.zastap(tymczasowa, c, nazwa)) return true;
        kod = errno;
        c.usunPlik(tymczasowa);
      } else {
        kod = errno;
      }
    }
    if (kod == EPERM || kod == EMLINK || kod == EOPNOTSUPP || kod == EXDEV) return false;
    bladSystemu(kod, nazwaCelu);
  }

  void plik(const TrzymanyFolder& z, const TrzymanyFolder& c, const std::string& nazwa, const std::string& nazwaCelu,
            const std::vector<std::string>& wCelu) {
    const std::string zrodlo = z.sciezkaDo(nazwa);
    // Non-blocking: a FIFO swapped in would otherwise wait for a writer.
    const Deskryptor we = z.otworzPlik(nazwa, O_RDONLY | O_NONBLOCK);
    if (!we) bladPliku("cannot copy", zrodlo, errno);
    struct stat st {};
    if (::fstat(we.fd(), &st) != 0) bladPliku("cannot copy", zrodlo, errno);
    if (!S_ISREG(st.st_mode)) bladPliku("not a regular file", zrodlo, EINVAL);
    const std::pair<std::uint64_t, std::uint64_t> wezel{static_cast<std::uint64_t>(st.st_dev),
                                                        static_cast<std::uint64_t>(st.st_ino)};
    if (st.st_nlink > 1) {
      const auto jest = dowiazaniaTwarde.find(wezel);
      if (jest != dowiazaniaTwarde.end() && dowiazanieTwarde(jest->second, c, nazwa, nazwaCelu)) return;
    }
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
      // Mode and times through the file itself, before it counts as copied:
      // the copy is the user's, so no bit of a sender's gives it away.
      const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
      if (::fchmod(wy.fd(), trybKopii(st.st_mode, maska)) != 0 || ::futimens(wy.fd(), czasy) != 0) {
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
    if (st.st_nlink > 1) dowiazaniaTwarde.emplace(wezel, wCelu);
  }

  // `wCelu`: the names from the target's root to `c`.
  void folder(const TrzymanyFolder& z, const TrzymanyFolder& c, const std::string& nazwaCelu,
              std::vector<std::string>& wCelu) {
    const bool korzen = wCelu.empty();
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
        wCelu.push_back(nazwa);
        folder(podZ, podC, nazwaWCelu, wCelu);
        wCelu.pop_back();
        if (nowy && ::fchmod(podC.fd(), (st->st_mode & 07777 & ~maska) | S_IWUSR) != 0) {
          bladSystemu(errno, nazwaWCelu);
        }
      } else if (S_ISREG(st->st_mode) && czyPorzuconyPlik(z, nazwa, poczatek)) {
        // What a killed save left is nobody's file.
        pomin(z.sciezkaDo(nazwa));
      } else if (S_ISREG(st->st_mode)) {
        wCelu.push_back(nazwa);
        plik(z, c, nazwa, nazwaWCelu, wCelu);
        wCelu.pop_back();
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
  Kopia kopia{opcje, pominiete, biezacaMaska(), teraz(), cel, {}};
  std::vector<std::string> wCelu;
  kopia.folder(zrodlo, cel, opcje.celWBledach.empty() ? cel.sciezka() : opcje.celWBledach, wCelu);
}

void utrwalSystemPlikow(const TrzymanyFolder& folder, const std::string& sciezka, const Postep& postep) {
  // The flush may take a while on a busy disk: it runs beside the caller,
  // who goes on being called.
  const int fd = folder.fd();
  if (const int kod = obok(postep, [fd] { return ::syncfs(fd) == 0 ? 0 : errno; }); kod != 0) {
    bladSystemu(kod, sciezka);
  }
}

}  // namespace velmora::pliki
