#pragma once

// A folder held open: every operation acts relative to it, one name at a
// time, and follows no link, so that nothing swapped in for a folder or a
// file between a check and its use is ever followed out of the tree.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pliki/deskryptor.h"

namespace velmora::pliki {

class TrzymanyFolder {
 public:
  // The folder at `sciezka`, opened from the current folder: the one place
  // where a path is resolved. A link at its last component refuses (ELOOP)
  // unless `przezDowiazanie`. Raises std::system_error naming the path.
  static TrzymanyFolder otworz(const std::string& sciezka, bool przezDowiazanie = false);
  // The same; nothing (errno set) where it cannot be opened.
  static std::optional<TrzymanyFolder> sprobuj(const std::string& sciezka, bool przezDowiazanie = false);

  // Where it was opened, for messages only.
  const std::string& sciezka() const { return sciezka_; }
  std::string sciezkaDo(std::string_view nazwa) const;
  int fd() const { return fd_.fd(); }
  // A second hold of the same folder.
  TrzymanyFolder kopia() const;
  std::optional<Tozsamosc> tozsamosc() const { return pliki::tozsamosc(fd()); }

  // The child folder `nazwa`, never through a link; nothing (errno set)
  // where there is none.
  std::optional<TrzymanyFolder> sprobujFolder(std::string_view nazwa) const;
  // The same, raising.
  TrzymanyFolder folder(std::string_view nazwa) const;
  // The folder this one is in now, wherever it has been moved.
  std::optional<TrzymanyFolder> rodzic() const;
  // The entry `nazwa` opened with `flagi` (O_NOFOLLOW and O_CLOEXEC always
  // added); an empty descriptor (errno set) where it fails.
  Deskryptor otworzPlik(std::string_view nazwa, int flagi) const;
  // A new file `nazwa`, never over anything; raises naming it.
  Deskryptor utworzPlik(std::string_view nazwa, mode_t tryb, int flagi = O_WRONLY) const;
  // Up to `najwiecej` bytes of a regular file `nazwa`, opened without
  // blocking; nothing for anything else.
  std::optional<std::string> czytajKrotki(std::string_view nazwa, std::size_t najwiecej) const;
  // The names in it (without "." and ".."), read whole first; a listing
  // that fails half way raises, never passes for a whole one.
  std::vector<std::string> nazwy() const;
  // Makes the folder `nazwa`; false (errno set) where it fails.
  bool utworzFolder(std::string_view nazwa, mode_t tryb) const;
  // The entry `nazwa` itself (a link is not followed); nothing (errno set).
  std::optional<struct stat> stan(std::string_view nazwa) const;
  // Whether the entry `nazwa` is the file or folder open as `fd`.
  bool ten(std::string_view nazwa, int fd) const;
  // Renames `nazwa` to `nowa` in `cel`, never over anything that is there
  // (EEXIST); on a file system without the flag, only where nothing is.
  // False (errno set) where it fails.
  bool przemianuj(std::string_view nazwa, const TrzymanyFolder& cel, std::string_view nowa) const;
  // Renames over whatever file or link stands at `nowa` in `cel`.
  bool zastap(std::string_view nazwa, const TrzymanyFolder& cel, std::string_view nowa) const;
  bool usunPlik(std::string_view nazwa) const;
  bool usunFolder(std::string_view nazwa) const;
  // Flushes its entries: errno, or 0 (also where the file system cannot).
  int utrwal() const;

 private:
  TrzymanyFolder(Deskryptor fd, std::string sciezka) : fd_(std::move(fd)), sciezka_(std::move(sciezka)) {}

  Deskryptor fd_;
  std::string sciezka_;
};

// Whether `nazwa` is one plain name: not empty, ".", ".." or with a '/'.
bool czyJednaNazwa(std::string_view nazwa);

}  // namespace velmora::pliki
