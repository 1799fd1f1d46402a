#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/pliki/deskryptor.h"
#include "core/pliki/trzymany_folder.h"
#include "core/pliki/wpis_tymczasowy.h"

struct XXH3_state_s;

namespace velmora {

// The steps of a Save As, in order, for tests that stop the process there.
// With a leftover in the store's place: WYMIENIONO right after it is moved
// out of the store's place, ODSUNIETO_POZOSTALOSC once it is confirmed and
// unmarked, and USUWANIE_POZOSTALOSCI after the file is in place, before it
// is reported.
enum class EtapZapisuJako {
  SKOPIOWANO,
  UTRWALONO,
  WYMIENIONO,
  ODSUNIETO_POZOSTALOSC,
  MAGAZYN_NA_MIEJSCU,
  PLIK_NA_MIEJSCU,
  USUWANIE_POZOSTALOSCI
};

// The hash a Save As's mark names its project file's content by (XXH3-64),
// of bytes given in pieces.
class SkrotTresci {
 public:
  SkrotTresci();
  ~SkrotTresci();
  SkrotTresci(const SkrotTresci&) = delete;
  SkrotTresci& operator=(const SkrotTresci&) = delete;
  void dodaj(std::string_view bajty);
  std::uint64_t wynik() const;

 private:
  XXH3_state_s* stan_;
};

// The project file a Save As writes, as its mark names it: what is known of
// it before its rename, and which the file keeps in place.
struct PlikZapisuJako {
  std::uint64_t skrot = 0;  // of its content (SkrotTresci)
  std::uint64_t rozmiar = 0;
  std::uint64_t urzadzenie = 0;
  std::uint64_t wezel = 0;
};

class Pozostalosc;

// The file by which a Save As marks the store it puts in place until its
// project file is in place too.
inline constexpr char kZnacznikZapisuJako[] = ".velmora-unfinished-save-as";

// The largest project file whose content the check of a marked store reads
// (256 MiB, ten times a board of 10,000 cards and 100,000 activities): a
// larger one is no evidence either way, whatever a mark claims.
inline constexpr std::uint64_t kNajwiekszyCzytanyPlik = std::uint64_t{256} << 20;

// A Save As's failure once its checks were passed, with its code (EIO for
// one that is no system error). what() tells it in full, the entry that
// failed included, with where its copy of the store was set aside after it;
// komunikat() is what the user is told (translated): that the project was
// not saved as the file chosen, the system's reason, and that same note.
class BladZapisuJako : public std::system_error {
 public:
  // `blad` of the Save As to `sciezkaPliku`; `uwaga` (translated), empty
  // where nothing was set aside.
  BladZapisuJako(const std::exception& blad, const std::string& sciezkaPliku, const std::string& uwaga = {});
  const char* what() const noexcept override { return tekst_.c_str(); }
  const std::string& komunikat() const { return komunikat_; }

 private:
  std::string tekst_;
  std::string komunikat_;
};

// The file store's side of one Save As, from the check of what stands in
// the new store's place to the commit: the source store is copied into a
// locked temporary folder beside the new one, marked once the project file
// is written, renamed into place and unmarked right after the file's own
// rename. The mark is what tells the store of a Save As that was killed in
// between: the next Save As to that name sets it aside and takes its place,
// and the project saved with it keeps it. Nothing that stood at a store's
// name is ever deleted: a leftover is moved beside it, under a name the user
// sees ("x_fstore (unfinished Save As 2026-12-16 17.30.05)") that no project
// maps to and no cleaner takes, and the user is told.
class MagazynZapisuJako {
 public:
  using Etap = std::function<void(EtapZapisuJako)>;

  // Checks the store's place for a Save As to the project file `sciezkaPliku`
  // whose store is `magazyn` (no trailing separator): nothing, the user's own
  // folder (which a project with no store of its own takes as it is), or
  // what a killed Save As left, which this one sets aside: held locked from
  // here on. With `zMagazynem` (a store to copy) anything else there
  // refuses with EEXIST.
  MagazynZapisuJako(const std::string& magazyn, const std::string& sciezkaPliku, bool zMagazynem, Etap etap);
  ~MagazynZapisuJako();
  MagazynZapisuJako(const MagazynZapisuJako&) = delete;
  MagazynZapisuJako& operator=(const MagazynZapisuJako&) = delete;

  // Copies the store at `zrodlo` (a link at its name refuses), or the folder
  // `przezDowiazanie` holds (where a link there leads, as the user was
  // shown), into a temporary folder beside the new one, when there is a
  // store to copy, and flushes it. Returns the entries skipped (see
  // pliki::kopiujDrzewo).
  std::vector<std::string> skopiuj(const std::string& zrodlo, const std::function<void()>& podczasZapisu,
                                   const pliki::TrzymanyFolder* przezDowiazanie = nullptr);
  bool kopiuje() const;
  // The mark, once the project file is written and flushed; it stays held
  // until this object goes, so that no plain save takes it away meanwhile.
  // It is on disk, or this raises, before the store can go in place.
  void oznacz(const std::string& uuid, const PlikZapisuJako& plik);
  // The copy into place, only renames: a leftover is set aside first, and
  // only the very folder checked: where anything else stands there by now
  // it goes back and the Save As is refused.
  void postawNaMiejscu();
  // Right after the file's own rename: the store is the file's.
  void plikNaMiejscu() noexcept;
  // Before the file's rename, on a failure: a copy that never stood at the
  // store's name goes; one that did is set aside under a visible name, if it
  // still stands there (nothing else at that name is touched). Returns what
  // the user is to be told with the error (translated): where that copy
  // went, and where a leftover was set aside; empty when nothing moved.
  std::string wycofaj() noexcept;
  // After the file is in place: the leftover of a Save As without a store is
  // set aside. What fails is appended to `ostrzezenie` (joined by "; ") and
  // logged; where a leftover went, translated, to `uwaga`.
  void zakoncz(std::string& ostrzezenie, std::string& uwaga);

  // Whether a Save As whose store is `magazyn` must be refused
  // because something stands where its file store would go: anything but the
  // store a killed Save As left behind. A store whose Save As died after its
  // file was in place is that file's, from whichever name it is looked at;
  // one whose file cannot be told is kept as well.
  static bool zajety(const std::string& magazyn);
  // Whether this folder is a file store put in place by a Save As that did
  // not finish (it carries the mark, no save in progress holds it, and the
  // file it names is known not to be beside it).
  static bool czyPozostalosc(const std::string& magazyn);
  // The store of a project just opened from `sciezkaPliku`: a mark is taken
  // away where the store is this file's, kept where it is another name's
  // finished one or cannot be told, and a leftover is set aside, which is
  // told in `ostrzezenia`. Logs, never raises.
  static void przyjmijOtwarty(const std::string& magazyn, const std::string& sciezkaPliku, const std::string& uuid,
                              std::vector<std::u32string>& ostrzezenia);
  // A plain save of the project file: its store is its own, and no Save As
  // may take it for a leftover after that. A mark that a live Save As holds
  // stays.
  static void zapisanoPlik(const std::string& magazyn);

 private:
  void etap(EtapZapisuJako e) const {
    if (etap_) etap_(e);
  }

  std::string magazyn_;
  std::string sciezkaPliku_;
  bool zMagazynem_;
  Etap etap_;
  std::optional<pliki::TrzymanyFolder> rodzic_;  // the new store's folder
  std::string nazwa_;                            // the new store's name in it
  std::unique_ptr<Pozostalosc> pozostalosc_;
  std::unique_ptr<pliki::TymczasowyFolder> kopia_;
  pliki::Deskryptor znacznik_;  // the mark, held
  std::string odlozona_;        // where the leftover went
};

// A project's file store held for a file being added to it, from its check
// to the end of the copy: made where missing, locked as a Save As locks the
// stores it checks and puts in place, so that no Save As takes it or puts its
// own there meanwhile. A store that a live Save As holds refuses with a
// translated error; a mark is taken as the open takes it, for the project
// file `sciezkaPliku` and its `uuid` (a leftover set aside, the store made
// anew). A store that is a link (to another disk) is used as it is.
class DodanieDoMagazynu {
 public:
  DodanieDoMagazynu(const std::string& magazyn, const std::string& sciezkaPliku, const std::string& uuid);
  ~DodanieDoMagazynu();
  DodanieDoMagazynu(const DodanieDoMagazynu&) = delete;
  DodanieDoMagazynu& operator=(const DodanieDoMagazynu&) = delete;

  // Where a leftover was set aside (translated), empty when none was.
  const std::string& ostrzezenie() const { return ostrzezenie_; }
  // The store, held (locked unless it is a link), and the folder it is in.
  const pliki::TrzymanyFolder& magazyn() const { return *magazyn_; }
  const pliki::TrzymanyFolder& rodzic() const { return *rodzic_; }

 private:
  std::optional<pliki::TrzymanyFolder> rodzic_;
  std::optional<pliki::TrzymanyFolder> magazyn_;
  std::string ostrzezenie_;
};

}  // namespace velmora
