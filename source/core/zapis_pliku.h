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

#include "core/pliki/trzymany_folder.h"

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
// The temporary file is one of the program's temporary entries (see
// core/pliki/wpis_tymczasowy.h): named for its target, locked while it is
// written and signed until it is in place. Before writing, every dead
// temporary entry in the folder (left by a save or a copy that was killed,
// for any target) goes, so that nothing of killed runs stays beside the
// user's files after the next save there.
void zapiszPlikBezpiecznie(const std::string& sciezka, std::string_view tresc);

// The same save for text that comes in pieces: the constructor makes the
// locked temporary file, pisz() appends to it, zatwierdz() flushes it and
// renames it over the target. Until zatwierdz() has succeeded the target is
// untouched; an object dropped before that (or after a failure) removes its
// temporary file. Every failure raises std::system_error("path: reason").
class BezpiecznyZapis {
 public:
  explicit BezpiecznyZapis(const std::string& sciezka);
  // The same save of the entry `nazwa` in the held `folder`, which follows no
  // link: one at that name is replaced, never written through. Errors name
  // `sciezka`.
  BezpiecznyZapis(const pliki::TrzymanyFolder& folder, const std::string& nazwa, const std::string& sciezka);
  ~BezpiecznyZapis();
  BezpiecznyZapis(const BezpiecznyZapis&) = delete;
  BezpiecznyZapis& operator=(const BezpiecznyZapis&) = delete;

  void pisz(std::string_view tresc);
  // The temporary file itself, for a copy made straight into it.
  int fd() const { return fd_; }
  // Its mode and times, set through the file before it is in place.
  void ustawTrybICzasy(mode_t tryb, const struct timespec (&czasy)[2]);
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
  // The folder it writes in.
  const pliki::TrzymanyFolder& folder() const { return *folder_; }

 private:
  void przygotuj();
  [[noreturn]] void porzuc(int kod);

  std::string sciezka_;
  std::optional<pliki::TrzymanyFolder> folder_;
  std::string nazwa_;       // the target's name in it
  std::string tymczasowy_;  // the temporary file's name in it
  int fd_ = -1;
  std::uint64_t zapisano_ = 0;
  std::uint64_t urzadzenie_ = 0;
  std::uint64_t wezel_ = 0;
  bool utrwalony_ = false;
  int bladPoZatwierdzeniu_ = 0;
};

// The whole file; raises std::system_error when it cannot be read. Anything
// that is not a regular file once links are followed (a folder, a FIFO, a
// device, a socket) is refused before it is opened for reading, so that no
// read blocks or runs without end. Of a file with holes only the data is
// read, each hole giving a single NUL byte in the text. The text's capacity
// holds `zapas` bytes more (for a parser that reads past the end), so that it
// need not be copied.
std::string czytajCalyPlik(const std::string& sciezka, std::size_t zapas = 0);

// The errors of files that are not regular files (their own category, for the
// message; directories keep the system's EISDIR).
enum class BladRodzajuPliku { KOLEJKA = 1, URZADZENIE, GNIAZDO, INNY };
const std::error_category& kategoriaRodzajuPliku();
// Raises the error for a file of this mode unless it is a regular file.
void sprawdzRodzajPliku(mode_t tryb, const std::string& sciezka);

}  // namespace velmora
