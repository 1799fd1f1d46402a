#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora {

// Replaces the file's content without ever leaving it truncated: the bytes go
// to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target. An existing file keeps its permission bits (and,
// where allowed, its owner); a link is followed to the file it names. Any
// failure removes the temporary file, leaves the target as it was and raises
// std::system_error with the system's message. An existing target its user
// may not write (a file made read-only) is refused with EACCES before
// anything is touched, though the folder would allow the rename.
//
// The temporary file (".name.velmora-tmp." and 12 random lower-case hex
// digits, beside the target) is locked while it is written, and carries a
// sign from the moment it is made until it is in place: the extended
// attribute kZnakTymczasowegoPliku, naming its own device and inode. Where that would
// pass the file system's limit of 255 bytes for a name, "name" is the
// beginning of the name (whole UTF-8 characters) and the name's FNV-1a 64
// hash goes after the marker, in 16 hex digits and a dot. Before writing,
// the temporary files of this target that no live writer holds (left by a
// save that was killed) are removed, so at most one of them stays behind
// after any number of interrupted saves. Only regular files of exactly that
// form, last written before the save began, with their sign (or empty,
// killed before they were signed; or on a file system that keeps no such
// attributes, where the form alone tells), are ever removed.
void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc);

// The same save for text that comes in pieces: the constructor makes the
// locked temporary file, pisz() appends to it, zatwierdz() flushes it and
// renames it over the target. Until zatwierdz() has succeeded the target is
// untouched; an object dropped before that (or after a failure) removes its
// temporary file. Every failure raises std::system_error("path: reason").
class BezpiecznyZapis {
 public:
  explicit BezpiecznyZapis(const std::string& sciezka);
  // The same save of the entry `nazwa` in the folder open as `folder`, which
  // follows no link: one at that name is replaced, never written through.
  // Errors name `sciezka`.
  BezpiecznyZapis(int folder, const std::string& nazwa, const std::string& sciezka);
  ~BezpiecznyZapis();
  BezpiecznyZapis(const BezpiecznyZapis&) = delete;
  BezpiecznyZapis& operator=(const BezpiecznyZapis&) = delete;

  void pisz(std::string_view tresc);
  // Flushes what was written to disk, so that zatwierdz() only renames; it
  // may be left to zatwierdz().
  void utrwal();
  // Raises only while the target is still untouched. Once the rename has
  // happened the save has happened: a later error (the close, the folder's
  // flush) is kept in bladPoZatwierdzeniu() instead. `poPrzemianowaniu`
  // runs right after the rename, before anything else; it must not throw.
  void zatwierdz(const std::function<void()>& poPrzemianowaniu = {});
  std::uint64_t zapisano() const { return zapisano_; }
  // The temporary file, which becomes the target: its device and inode.
  std::uint64_t urzadzenie() const { return urzadzenie_; }
  std::uint64_t wezel() const { return wezel_; }
  // What failed after the rename (errno), 0 when nothing did.
  int bladPoZatwierdzeniu() const { return bladPoZatwierdzeniu_; }

 private:
  void przygotujLubZamknij();
  void przygotuj();
  [[noreturn]] void porzuc(int kod);

  std::string sciezka_;
  int folder_ = -1;         // the target's folder, open
  std::string nazwa_;       // the target's name in it
  std::string tymczasowy_;  // the temporary file's name in it
  int fd_ = -1;
  std::uint64_t zapisano_ = 0;
  std::uint64_t urzadzenie_ = 0;
  std::uint64_t wezel_ = 0;
  bool utrwalony_ = false;
  int bladPoZatwierdzeniu_ = 0;
};

inline constexpr std::string_view kZnacznikTymczasowego = ".velmora-tmp.";
inline constexpr char kZnakTymczasowegoPliku[] = "user.velmora.temporary";

// Signs the file open as `fd` as a temporary file of a save (see
// zapiszPlikBezpiecznie); a file system without extended attributes leaves it
// unsigned.
void oznaczPlikTymczasowy(int fd);
inline constexpr std::size_t kDlugoscPrzyrostkaTymczasowego = 12;

// At most `bajty` bytes of the name, never a UTF-8 character cut in two.
std::string_view poczatekNazwy(std::string_view nazwa, std::size_t bajty);

// True when `nazwa` has exactly the form of a temporary file of a save of the
// file named `nazwaCelu`.
bool czyNazwaTymczasowaZapisu(std::string_view nazwa, std::string_view nazwaCelu);

// True for what a killed save left: a regular file (not a link) with the
// temporary form of a save of any target and its sign (as above), which no
// live writer holds and which was last changed before `poczatek`.
bool czyPorzuconyPlikTymczasowy(const std::string& sciezka, const struct timespec& poczatek);

// A folder that is filled beside its target and then renamed into place in
// one step (the file store of a Save As). It is made as
// ".name.velmora-tmp." and six letters or digits (a long name shortened as
// for the temporary files above), and locked (on the folder
// itself) until the object goes, so that the folders of killed runs can be
// told from live ones: the constructor removes those of this target that no
// live writer holds, under the same rules as the temporary files above
// (exact name form, a real folder, last changed before this run began).
// Each such folder carries its sign from the moment it is made: the file
// kZnakTymczasowegoFolderu inside it, naming the folder's own device and
// inode, which a folder of the user's, one copied or unpacked from an archive
// never has. A cleaner takes only a folder with its sign, or an empty one (a
// run killed before it signed it). Unless zachowaj()
// was called, the object removes its folder while it is still its temporary
// one (through the folder it holds open, never whatever has the name then);
// once in place it is never removed, and its sign goes. Failures raise
// std::system_error("path: reason").
class TymczasowyFolder {
 public:
  explicit TymczasowyFolder(const std::string& cel);
  ~TymczasowyFolder();
  TymczasowyFolder(const TymczasowyFolder&) = delete;
  TymczasowyFolder& operator=(const TymczasowyFolder&) = delete;

  // Where the folder is now.
  const std::string& sciezka() const { return sciezka_; }
  // The folder itself, open and locked while the object lives.
  int fd() const { return fd_; }
  bool naMiejscu() const { return sciezka_ == cel_; }
  // Renames it to the target, never over anything that is there (EEXIST),
  // and takes its sign away.
  void przeniesNaMiejsce();
  // Keeps the folder where it is; the lock goes with the object.
  void zachowaj() { zachowany_ = true; }

 private:
  std::string cel_;
  std::string sciezka_;
  int fd_ = -1;
  bool zachowany_ = false;
};

// The sign inside a temporary folder (see TymczasowyFolder).
inline constexpr char kZnakTymczasowegoFolderu[] = ".velmora-temporary-folder";

// Whether the folder open as `fd` carries the sign of a temporary folder
// made as itself.
bool czyZnakTymczasowegoFolderu(int fd);

// Takes away the sign of the folder open as `fd` where it is that folder's
// own (a store that stood as a temporary folder); anything else of that name
// stays.
void usunZnakTymczasowegoFolderu(int fd);

// The process's umask (which has no call that only reads it).
mode_t biezacaMaska();

// Whether the entry at `sciezka` (not followed when a link) is the file or
// folder open as `fd`.
bool czyToSamo(const std::string& sciezka, int fd);

// Whether the entry `nazwa` (not followed when a link) of the folder open as
// `folder` (or AT_FDCWD) is the file or folder open as `fd`.
bool czyToSamoW(int folder, const std::string& nazwa, int fd);

// The names in the folder open as `fd` (without "." and ".."), read whole
// first; nothing when it cannot be read.
std::optional<std::vector<std::string>> nazwyWFolderze(int fd);

// Up to `najwiecej` bytes of `nazwa` in the folder open as `folder`: a
// regular file reached without a link, opened without blocking; nothing for
// anything else.
std::optional<std::string> czytajKrotkiPlik(int folder, const char* nazwa, std::size_t najwiecej);

// Makes the file `nazwa` in the folder open as `folder`, new (never over
// anything, following no link), with `tresc` in it; returns it open for
// writing. Raises std::system_error naming `sciezka`.
int utworzPlikW(int folder, const char* nazwa, std::string_view tresc, const std::string& sciezka);

// Removes everything inside the folder open as `fd`, never following a link,
// a temporary folder's sign last and only when all else went; false when
// something stayed.
bool usunZawartosc(int fd);

// Removes the folder open as `fd` and its content, if `sciezka` still names
// it; anything else at that name is left alone.
bool usunFolderJesliTen(const std::string& sciezka, int fd);

inline constexpr std::size_t kDlugoscPrzyrostkaFolderu = 6;

// True when `nazwa` has exactly the form of a temporary folder for the
// folder named `nazwaCelu`.
bool czyNazwaTymczasowegoFolderu(std::string_view nazwa, std::string_view nazwaCelu);

// Removes the temporary folders of killed runs for this target (see
// TymczasowyFolder); the target itself is never touched.
void usunPorzuconeFoldery(const std::string& cel);

// The mkostemp template for a copy made beside a file of that name:
// "name.velmora-XXXXXX", or, where that would pass the limit for a name, the
// name's beginning, a dot and its hash before ".velmora-XXXXXX".
std::string szablonKopii(std::string_view nazwaCelu);

// Flushes a folder's entries (a rename into it, a file made in it); errors
// are ignored, as there is nothing left to undo.
void utrwalFolder(const std::string& folder);

// The whole file; raises std::system_error when it cannot be read. Anything
// that is not a regular file once links are followed (a folder, a FIFO, a
// device, a socket) is refused before it is opened for reading, so that no
// read blocks or runs without end. The text's capacity holds `zapas` bytes
// more (for a parser that reads past the end), so that it need not be copied.
std::string czytajCalyPlik(const std::string& sciezka, std::size_t zapas = 0);

// The errors of files that are not regular files (their own category, for the
// message; directories keep the system's EISDIR).
enum class BladRodzajuPliku { KOLEJKA = 1, URZADZENIE, GNIAZDO, INNY };
const std::error_category& kategoriaRodzajuPliku();

}  // namespace velmora
