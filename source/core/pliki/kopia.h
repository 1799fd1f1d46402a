#pragma once

// Copies at the speed of the disk: a file's data is cloned where the file
// system can share it, else copied in the kernel, and its holes stay holes;
// a tree is copied from one held folder into another, never following a link
// inside it, each file made under its final name.

#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pliki/trzymany_folder.h"

namespace velmora::pliki {

// Called while a copy goes on: after every entry, and at least every few
// tens of milliseconds inside a large file, so that a window stays painted.
using Postep = std::function<void()>;

// A source that changed while it was copied (its size, modification or
// change time are not those at its open): the copy holds no bytes the
// source never had, but it does not count.
class ZmienionyPodczasKopii : public std::runtime_error {
 public:
  explicit ZmienionyPodczasKopii(const std::string& sciezka)
      : std::runtime_error(sciezka + ": changed while it was being copied"), sciezka_(sciezka) {}
  const std::string& sciezka() const { return sciezka_; }

 private:
  std::string sciezka_;
};

// The data of the regular file open as `we` (whose state at its open is
// `st`) into the empty file open as `wy`: the bytes read and no others,
// ending where reading ends (a pseudo file whose size says 0 or a page is
// read to its end), its holes kept. Read errors name `zrodlo`, write errors
// `cel` (as std::filesystem::filesystem_error, "cannot copy" and "cannot
// write"), each told before the copy counts; a source that changed meanwhile
// raises ZmienionyPodczasKopii.
void kopiujDane(int we, const struct stat& st, int wy, const Postep& postep, const std::string& zrodlo,
                const std::string& cel);

struct OpcjeKopiiDrzewa {
  Postep postep;
  // Entries of these names right inside the source, of any kind, are left
  // out (and named among those skipped).
  std::vector<std::string> pominWKorzeniu;
  // How errors name the target's root, where the copy is made under another
  // name first.
  std::string celWBledach;
  // Where a file of that name is in the target already, it is replaced
  // whole (through a signed temporary file), never written into.
  bool zastepuj = false;
};

// Copies everything inside `zrodlo` into `cel`. Links are copied as links
// with the same target, folders as folders (with the source's mode under
// the umask, writable to their owner), regular files with their times and
// their permission bits under the umask (trybKopii), files that share an
// inode as one file under their names, as cp -a makes them. A FIFO, socket or device is skipped, as is a file that a
// killed save left (see czyPorzuconyPlik); their source paths go to `pominiete`. Nothing is flushed: see
// utrwalSystemPlikow. Failures raise, naming the entry (the source's when reading failed, the target's when writing
// did).
void kopiujDrzewo(const TrzymanyFolder& zrodlo, const TrzymanyFolder& cel, const OpcjeKopiiDrzewa& opcje,
                  std::vector<std::string>* pominiete);

// Flushes the whole file system `folder` is on (one call for a whole tree
// copied there), calling `postep` meanwhile; raises naming `sciezka`.
void utrwalSystemPlikow(const TrzymanyFolder& folder, const std::string& sciezka, const Postep& postep = {});

}  // namespace velmora::pliki
