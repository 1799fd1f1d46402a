#include "core/magazyn_zapisu_jako.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include <xxhash.h>

#include <fmt/format.h>

#include "core/dokument.h"
#include "core/narzedzia.h"
#include "core/zapis_pliku.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"

namespace velmora {

namespace fs = std::filesystem;

SkrotTresci::SkrotTresci() : stan_(XXH3_createState()) {
  if (!stan_ || XXH3_64bits_reset(stan_) != XXH_OK) {
    XXH3_freeState(stan_);
    throw std::bad_alloc();
  }
}

SkrotTresci::~SkrotTresci() { XXH3_freeState(stan_); }

void SkrotTresci::dodaj(std::string_view bajty) { XXH3_64bits_update(stan_, bajty.data(), bajty.size()); }

std::uint64_t SkrotTresci::wynik() const { return XXH3_64bits_digest(stan_); }

namespace {

// The mark a Save As puts in the store it copies; it goes once the project
// file is in place. Its first line is what tells it from a file of the user's;
// the next name the project it was copied for and the project file written
// with it: the file's name beside the store and a hash of its content, which
// a copy of the folder, a restore from a backup, a file replaced by a copy of
// itself and another disk all keep (a device and an inode keep none of them).
constexpr std::string_view kMagiaZnacznika = "velmora unfinished save as\n";
constexpr std::string_view kProjektZnacznika = "project ";
constexpr std::string_view kNazwaZnacznika = "name ";
constexpr std::string_view kSkrotZnacznika = "content xxh3-64 ";
// Marks of the previous version named the file by device and inode.
constexpr std::string_view kWezelZnacznika = "file ";

// The project file a mark names.
struct PlikZnacznika {
  std::string nazwa;  // beside the store
  std::uint64_t skrot = 0;
};

std::string trescZnacznika(const std::string& uuid, const std::optional<PlikZnacznika>& plik) {
  std::string t = std::string(kMagiaZnacznika) + std::string(kProjektZnacznika) + uuid + "\n";
  if (plik) {
    t += fmt::format("{}{}\n{}{:016x}\n", kNazwaZnacznika, plik->nazwa, kSkrotZnacznika, plik->skrot);
  }
  return t +
         "A Save As put this file storage folder here and did not finish; the next Save As to this name "
         "replaces it, and opening the project saved with it keeps it.\n";
}

// What a mark says.
struct Znacznik {
  std::string projekt;
  std::optional<PlikZnacznika> plik;
  // The older form: the file's device and inode.
  bool zWezlem = false;
  std::uint64_t urzadzenie = 0;
  std::uint64_t wezel = 0;
};

// The name a project file has in its folder, as a mark names it.
std::string nazwaWFolderze(const std::string& sciezkaPliku) { return fs::path(sciezkaPliku).filename().string(); }

// The hash of the whole content of an open file, which must be a regular one
// (no read may block on a FIFO or a device).
std::optional<std::uint64_t> skrotPliku(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  SkrotTresci skrot;
  std::vector<char> bufor(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = ::read(fd, bufor.data(), bufor.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    skrot.dodaj(std::string_view(bufor.data(), static_cast<std::size_t>(n)));
  }
  return skrot.wynik();
}

// The mark in the folder open as `fd`: a regular file, not a link, with the
// first line.
std::optional<Znacznik> czytajZnacznik(int fd) {
  const int plik = ::openat(fd, kZnacznikZapisuJako, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (plik < 0) return std::nullopt;
  struct stat st {};
  char bufor[1024];
  ssize_t n = -1;
  if (::fstat(plik, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(plik, bufor, sizeof bufor, 0);
  ::close(plik);
  if (n < static_cast<ssize_t>(kMagiaZnacznika.size())) return std::nullopt;
  std::string_view tresc(bufor, static_cast<std::size_t>(n));
  if (!tresc.starts_with(kMagiaZnacznika)) return std::nullopt;
  tresc.remove_prefix(kMagiaZnacznika.size());
  Znacznik z;
  const auto linia = [&tresc]() {
    const auto koniec = tresc.find('\n');
    const std::string_view l = tresc.substr(0, koniec);
    tresc.remove_prefix(koniec == std::string_view::npos ? tresc.size() : koniec + 1);
    return l;
  };
  if (std::string_view l = linia(); l.starts_with(kProjektZnacznika)) z.projekt = l.substr(kProjektZnacznika.size());
  std::string_view l = linia();
  if (l.starts_with(kNazwaZnacznika)) {
    const std::string_view nazwa = l.substr(kNazwaZnacznika.size());
    std::string_view skrot = linia();
    std::uint64_t wartosc = 0;
    if (skrot.starts_with(kSkrotZnacznika)) {
      skrot.remove_prefix(kSkrotZnacznika.size());
      const auto [koniec, blad] = std::from_chars(skrot.data(), skrot.data() + skrot.size(), wartosc, 16);
      if (skrot.size() == 16 && blad == std::errc() && koniec == skrot.data() + skrot.size()) {
        z.plik = PlikZnacznika{std::string(nazwa), wartosc};
      }
    }
  } else if (l.starts_with(kWezelZnacznika)) {
    l.remove_prefix(kWezelZnacznika.size());
    unsigned long long u = 0;
    unsigned long long w = 0;
    char koniec = 0;
    if (std::sscanf(std::string(l).c_str(), "%llu:%llu%c", &u, &w, &koniec) == 2) {
      z.zWezlem = true;
      z.urzadzenie = u;
      z.wezel = w;
    }
  }
  return z;
}

// Takes the mark out of a store (a regular file with the first line only).
void usunZnacznik(int fd, const std::string& magazyn) {
  if (!czytajZnacznik(fd)) return;
  if (::unlinkat(fd, kZnacznikZapisuJako, 0) != 0 && errno != ENOENT) {
    tk::logWarning("cannot remove " + (fs::path(magazyn) / kZnacznikZapisuJako).string() + ": " + std::strerror(errno));
    return;
  }
  ::fsync(fd);
}

// A folder's path without its trailing separator.
fs::path bezSeparatora(fs::path folder) {
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}

}  // namespace

// A store left by a Save As that did not finish, held locked (exclusively,
// as a live Save As holds its own) from its check until this object goes:
// no other run can take it meanwhile, and what is later replaced or removed
// is confirmed to be this very folder.
class Pozostalosc {
 public:
  explicit Pozostalosc(const fs::path& magazyn) : nazwa_(magazyn.filename().string()) {
    // A real folder, never one reached through a link.
    fd_ = ::open(magazyn.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    zablokowana_ = ::flock(fd_, LOCK_EX | LOCK_NB) != 0;
    std::optional<Znacznik> z = czytajZnacznik(fd_);
    oznaczona_ = z.has_value();
    if (z) znacznik_ = std::move(*z);
    if (zablokowana_ || !oznaczona_) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Pozostalosc() {
    if (fd_ >= 0) ::close(fd_);
  }
  Pozostalosc(const Pozostalosc&) = delete;
  Pozostalosc& operator=(const Pozostalosc&) = delete;

  // Marked, and no live run holds it.
  bool jest() const { return fd_ >= 0; }
  // Marked, but a live run holds it.
  bool wUzyciu() const { return oznaczona_ && zablokowana_; }
  const Znacznik& znacznik() const { return znacznik_; }
  int fd() const { return fd_; }
  bool czyPodNazwa(const std::string& sciezka) const { return jest() && czyToSamo(sciezka, fd_); }
  // Still marked (an open of its project or a save takes the mark away).
  bool nadalOznaczona() const { return jest() && czytajZnacznik(fd_).has_value(); }
  // Whether it is a finished store: the Save As that made it died after its
  // file was in place, so that the store is that file's, whichever name it
  // is looked at from. A mark of the older form is checked against the file
  // at `sciezkaPliku` by device and inode.
  bool gotowy(const std::string& sciezkaPliku) const {
    if (!jest()) return false;
    if (znacznik_.plik) return plikNaMiejscu(*znacznik_.plik);
    struct stat st {};
    return znacznik_.zWezlem && ::stat(sciezkaPliku.c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_dev) == znacznik_.urzadzenie &&
           static_cast<std::uint64_t>(st.st_ino) == znacznik_.wezel;
  }

 private:
  // A file of the mark's name, a plain one that maps to this store, stands
  // beside it (wherever the folder is now) with the content it was written with.
  bool plikNaMiejscu(const PlikZnacznika& plik) const {
    const std::string& n = plik.nazwa;
    if (n.empty() || n == "." || n == ".." || n.size() > 255 || n.find('/') != std::string::npos ||
        !Dokument::czyMagazynNazwy(n, nazwa_)) {
      return false;
    }
    const int folder = ::openat(fd_, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const int fd = ::openat(folder, n.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ::close(folder);
    if (fd < 0) return false;
    const std::optional<std::uint64_t> skrot = skrotPliku(fd);
    ::close(fd);
    return skrot == plik.skrot;
  }

  std::string nazwa_;
  int fd_ = -1;
  bool zablokowana_ = false;
  bool oznaczona_ = false;
  Znacznik znacznik_;
};

namespace {

// Moves the leftover out of the store's place in one step, swapping an empty
// marked folder in (which then goes): a kill meanwhile leaves a marked folder,
// never a gap that a folder of someone else's could fill unnoticed. Returns
// where the leftover is now (the temporary form, which the cleaners know),
// or empty when what stood there was not the leftover: then nothing moved.
std::string odsunPozostalosc(const Pozostalosc& p, const fs::path& magazyn) {
  const std::string obok = nowyFolderObok(magazyn.string());
  const int pusty = ::open(obok.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (pusty < 0) {
    const int kod = errno;
    ::rmdir(obok.c_str());
    throw std::system_error(kod, std::generic_category(), magazyn.string());
  }
  try {
    zapiszPlikBezpiecznie((fs::path(obok) / kZnacznikZapisuJako).string(), trescZnacznika("", std::nullopt));
    zamienMiejscami(obok, magazyn.string());
  } catch (...) {
    usunFolderJesliTen(obok, pusty);
    ::close(pusty);
    throw;
  }
  if (!p.czyPodNazwa(obok)) {
    // Something else stood there by now: it goes back as it was.
    if (::renameat2(AT_FDCWD, obok.c_str(), AT_FDCWD, magazyn.c_str(), RENAME_EXCHANGE) != 0) {
      tk::logError("cannot put back " + magazyn.string() + " from " + obok + ": " + std::strerror(errno));
    } else {
      usunFolderJesliTen(obok, pusty);
    }
    ::close(pusty);
    return {};
  }
  usunFolderJesliTen(magazyn.string(), pusty);
  ::close(pusty);
  utrwalFolder(magazyn.parent_path().string());
  return obok;
}

// What a mark in the store of the project file at `sciezkaPliku` comes to
// when the project opens, or a file is about to be copied into the store.
enum class Przyjecie { BEZ_ZNACZNIKA, W_UZYCIU, PRZYJETY, GOTOWY_INNEGO, ODSUNIETY, ZMIENIONY };

// A store still marked by a Save As that died after its file was in place is
// a finished one, and never replaced, set aside or removed: the one made
// with this very file loses its mark (no later Save As to this name may take
// it), another name's keeps it. A store marked for anything else is a copy
// whose Save As never finished: it is set aside for the cleaners, so that the
// project opens as it was saved, without it. A store that a live Save As
// holds is left as it is. Raises where the setting aside fails.
Przyjecie przyjmijMagazynPliku(const fs::path& magazyn, const std::string& sciezkaPliku, const std::string& uuid) {
  const Pozostalosc p(magazyn);
  if (p.wUzyciu()) return Przyjecie::W_UZYCIU;
  if (!p.jest()) return Przyjecie::BEZ_ZNACZNIKA;
  const Znacznik& z = p.znacznik();
  bool wlasny = false;
  if (z.plik) {
    if (p.gotowy(sciezkaPliku)) {
      if (z.plik->nazwa != nazwaWFolderze(sciezkaPliku)) return Przyjecie::GOTOWY_INNEGO;
      wlasny = true;
    }
  } else {
    // The older forms: the project's uuid, with the file's device and inode.
    wlasny = !uuid.empty() && z.projekt == uuid && (!z.zWezlem || p.gotowy(sciezkaPliku));
  }
  if (wlasny) {
    usunZnacznik(p.fd(), magazyn.string());
    return Przyjecie::PRZYJETY;
  }
  const std::string gdzie = odsunPozostalosc(p, magazyn);
  if (gdzie.empty()) return Przyjecie::ZMIENIONY;
  tk::logInfo("set aside " + magazyn.string() + " as " + gdzie + ": a Save As put it there and did not finish");
  return Przyjecie::ODSUNIETY;
}

}  // namespace

MagazynZapisuJako::MagazynZapisuJako(const std::string& magazyn, const std::string& sciezkaPliku, bool zMagazynem,
                                     Etap etap)
    : magazyn_(magazyn), sciezkaPliku_(sciezkaPliku), zMagazynem_(zMagazynem), etap_(std::move(etap)) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(magazyn_, ec))) {
    pozostalosc_ = std::make_unique<Pozostalosc>(magazyn_);
    if (!pozostalosc_->jest() || pozostalosc_->gotowy(sciezkaPliku_)) {
      pozostalosc_.reset();
      if (zMagazynem_) throw std::system_error(EEXIST, std::generic_category(), magazyn_);
    }
  }
}

MagazynZapisuJako::~MagazynZapisuJako() = default;

bool MagazynZapisuJako::kopiuje() const { return kopia_ != nullptr; }

std::vector<std::string> MagazynZapisuJako::skopiuj(const std::string& zrodlo,
                                                    const std::function<void()>& podczasZapisu) {
  std::vector<std::string> pominiete;
  if (zMagazynem_) {
    kopia_ = std::make_unique<TymczasowyFolder>(magazyn_);
    Narzedzia::kopiujFolder(zrodlo, kopia_->sciezka(), &pominiete, podczasZapisu, magazyn_);
    etap(EtapZapisuJako::SKOPIOWANO);
  } else {
    usunPorzuconeFoldery(magazyn_);
  }
  return pominiete;
}

void MagazynZapisuJako::oznacz(const std::string& uuid, std::uint64_t skrot) {
  if (!kopia_) return;
  // After the copy, so that no mark in the source stands for this one.
  zapiszPlikBezpiecznie((fs::path(kopia_->sciezka()) / kZnacznikZapisuJako).string(),
                        trescZnacznika(uuid, PlikZnacznika{nazwaWFolderze(sciezkaPliku_), skrot}));
  ::fsync(kopia_->fd());
}

void MagazynZapisuJako::postawNaMiejscu() {
  if (!kopia_) return;
  const auto zajety = [this] { return std::system_error(EEXIST, std::generic_category(), magazyn_); };
  if (pozostalosc_) {
    try {
      kopia_->zamienZCelem();
    } catch (const std::system_error& e) {
      // A file system that cannot swap in one step keeps what it has.
      if (e.code().value() == EINVAL || e.code().value() == ENOSYS) throw zajety();
      throw;
    }
    etap(EtapZapisuJako::WYMIENIONO);
    if (!pozostalosc_->czyPodNazwa(kopia_->poprzedniaSciezka()) || !pozostalosc_->nadalOznaczona()) {
      if (!kopia_->wycofaj()) tk::logError("cannot put back " + magazyn_);
      throw zajety();
    }
    etap(EtapZapisuJako::ODSUNIETO_POZOSTALOSC);
  } else {
    kopia_->przeniesNaMiejsce();
  }
  utrwalFolder(fs::path(magazyn_).parent_path().string());
  etap(EtapZapisuJako::MAGAZYN_NA_MIEJSCU);
}

void MagazynZapisuJako::plikNaMiejscu() noexcept {
  if (!kopia_) return;
  kopia_->zachowaj();
  usunZnacznik(kopia_->fd(), magazyn_);
}

void MagazynZapisuJako::wycofaj() noexcept {
  // The new store out of place (it goes with its object), the leftover where it was.
  if (kopia_ && kopia_->naMiejscu() && !kopia_->wycofaj()) tk::logError("cannot put back " + magazyn_);
}

void MagazynZapisuJako::zakoncz(std::string& ostrzezenie) {
  if (!kopia_ && !pozostalosc_) zapisanoPlik(magazyn_);
  if (!pozostalosc_) return;
  // Only the folder checked goes, through the hold on it, never by name.
  std::string gdzie;
  try {
    gdzie = kopia_ ? kopia_->poprzedniaSciezka() : odsunPozostalosc(*pozostalosc_, magazyn_);
  } catch (const std::exception& e) {
    // The leftover stays where it is, for a later cleaner.
    const std::string blad = e.what();
    ostrzezenie += (ostrzezenie.empty() ? "" : "; ") + blad;
    tk::logWarning("saved, but cannot set aside the unfinished Save As's file storage folder: " + blad);
  }
  if (!gdzie.empty()) {
    etap(EtapZapisuJako::USUWANIE_POZOSTALOSCI);
    usunFolderJesliTen(gdzie, pozostalosc_->fd());
  }
}

bool MagazynZapisuJako::zajety(const std::string& magazyn, const std::string& sciezkaPliku) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(magazyn, ec))) return false;
  // The store of the file at that name is that project's, marked or not.
  const Pozostalosc p(magazyn);
  return !p.jest() || p.gotowy(sciezkaPliku);
}

bool MagazynZapisuJako::czyPozostalosc(const std::string& magazyn) {
  const Pozostalosc p(bezSeparatora(magazyn));
  return p.jest() && !p.gotowy({});
}

void MagazynZapisuJako::przyjmijOtwarty(const std::string& magazyn, const std::string& sciezkaPliku,
                                        const std::string& uuid) {
  try {
    if (przyjmijMagazynPliku(magazyn, sciezkaPliku, uuid) == Przyjecie::W_UZYCIU) {
      // A live Save As replaces it, or gives it up if this project saves first.
      tk::logInfo("the file storage folder " + magazyn + " is being replaced by a Save As");
    }
  } catch (const std::exception& e) {
    tk::logWarning(std::string("cannot set aside an unfinished Save As's file storage folder: ") + e.what());
  }
}

void MagazynZapisuJako::przygotujDoKopii(const std::string& magazyn, const std::string& sciezkaPliku) {
  const fs::path m = bezSeparatora(magazyn);
  switch (przyjmijMagazynPliku(m, sciezkaPliku, {})) {
    case Przyjecie::W_UZYCIU:
      throw std::runtime_error(
          tk::toUtf8(tk::fill(tk::tr("DOCUMENT_FILESTORE_%s_BEING_REPLACED_BY_SAVE_AS"), {tk::fromUtf8(m.string())})));
    case Przyjecie::ZMIENIONY:
      // Something else came to stand there while it was looked at.
      throw std::system_error(EBUSY, std::generic_category(), m.string());
    default:
      return;
  }
}

void MagazynZapisuJako::zapisanoPlik(const std::string& magazyn) {
  const int fd = ::open(magazyn.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  usunZnacznik(fd, magazyn);
  ::close(fd);
}

}  // namespace velmora
