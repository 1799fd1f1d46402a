#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XXH3_state_s;

namespace velmora {

class TymczasowyFolder;

// The steps of a Save As, in order, for tests that stop the process there.
// With a leftover in the store's place: WYMIENIONO right after the swap,
// ODSUNIETO_POZOSTALOSC once the leftover that came out is confirmed, and
// USUWANIE_POZOSTALOSCI before it is removed, after the file is in place.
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

class Pozostalosc;

// The file by which a Save As marks the store it puts in place until its
// project file is in place too.
inline constexpr char kZnacznikZapisuJako[] = ".velmora-unfinished-save-as";

// The file store's side of one Save As, from the check of what stands in
// the new store's place to the commit: the source store is copied into a
// locked temporary folder beside the new one, marked once the project file
// is written, renamed into place (swapping a killed Save As's leftover out
// in one step) and unmarked right after the file's own rename. Until then
// any failure puts back what was there. The mark is what tells the store of
// a Save As that was killed in between: the next Save As to that name
// replaces it, and the project saved with it keeps it.
class MagazynZapisuJako {
 public:
  using Etap = std::function<void(EtapZapisuJako)>;

  // Checks the store's place for a Save As to the project file `sciezkaPliku`
  // whose store is `magazyn` (no trailing separator): nothing, the user's own
  // folder (which a project with no store of its own takes as it is), or
  // what a killed Save As left, which this one replaces: held locked from
  // here on. With `zMagazynem` (a store to copy) anything else there
  // refuses with EEXIST.
  MagazynZapisuJako(const std::string& magazyn, const std::string& sciezkaPliku, bool zMagazynem, Etap etap);
  ~MagazynZapisuJako();
  MagazynZapisuJako(const MagazynZapisuJako&) = delete;
  MagazynZapisuJako& operator=(const MagazynZapisuJako&) = delete;

  // Copies the store at `zrodlo` into a temporary folder beside the new one
  // (with a store to copy), or clears what killed copies left there. Returns
  // the entries skipped (see Narzedzia::kopiujFolder).
  std::vector<std::string> skopiuj(const std::string& zrodlo, const std::function<void()>& podczasZapisu);
  bool kopiuje() const;
  // The mark, once the project file is written and flushed with this content
  // hash: it names the file by its name and content.
  void oznacz(const std::string& uuid, std::uint64_t skrot);
  // The copy into place, only renames; a leftover is swapped out in one
  // step, and only the very folder checked: anything else that stands there
  // by now goes back and the Save As is refused.
  void postawNaMiejscu();
  // Right after the file's own rename: the store is the file's.
  void plikNaMiejscu() noexcept;
  // Before the file's rename, on a failure: the old state comes back.
  void wycofaj() noexcept;
  // After the file is in place: the leftover goes. What fails is appended to
  // `ostrzezenie` (joined by "; ") and logged.
  void zakoncz(std::string& ostrzezenie);

  // Whether a Save As to `sciezkaPliku` (store `magazyn`) must be refused
  // because something stands where its file store would go: anything but the
  // store a killed Save As left behind. A store whose Save As died after its
  // file was in place is that file's, from whichever name it is looked at.
  static bool zajety(const std::string& magazyn, const std::string& sciezkaPliku);
  // Whether this folder is a file store put in place by a Save As that did
  // not finish (it carries the mark, no save in progress holds it, and the
  // file it names is not beside it with the content it was written with).
  static bool czyPozostalosc(const std::string& magazyn);
  // The store of a project just opened from `sciezkaPliku`: a mark is taken
  // away where the store is this file's, kept where it is another name's
  // finished one, and a leftover is set aside. Logs, never raises.
  static void przyjmijOtwarty(const std::string& magazyn, const std::string& sciezkaPliku, const std::string& uuid);
  // Readies the store for a file to be copied into it, so that nothing goes
  // into a store that a Save As removes: one that a live Save As is
  // replacing refuses with a translated error; a mark is taken as the open
  // takes it (a leftover set aside, to be made anew by the copy).
  static void przygotujDoKopii(const std::string& magazyn, const std::string& sciezkaPliku);
  // A plain save of the project file: its store is its own, and no Save As
  // may take it for a leftover after that.
  static void zapisanoPlik(const std::string& magazyn);

 private:
  void etap(EtapZapisuJako e) const {
    if (etap_) etap_(e);
  }

  std::string magazyn_;
  std::string sciezkaPliku_;
  bool zMagazynem_;
  Etap etap_;
  std::unique_ptr<Pozostalosc> pozostalosc_;
  std::unique_ptr<TymczasowyFolder> kopia_;
};

}  // namespace velmora
