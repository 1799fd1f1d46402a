#pragma once

// The program's temporary entries: a file a save writes before it renames it
// over its target, and a folder filled beside its target before it is
// renamed into place. Each carries the sign from the moment it is made until
// it is in place, and is locked while its run lives; a cleaner takes only
// what is signed (or empty: a run killed before it could sign it), unheld
// and older than the cleaner's run, so that nothing of the user's that only
// looks like one is ever taken.
//
// Names: ".name.velmora-tmp." and 12 lower-case hex digits for a file, 6
// letters or digits for a folder. Where that would pass the file system's
// limit of 255 bytes, "name" is the beginning of the name (whole UTF-8
// characters) and the name's FNV-1a 64 hash follows the marker, in 16 hex
// digits and a dot.
//
// The sign names the entry's own inode number, which a copy, an unpacked
// archive or a folder of the user's never has, and which survives a remount
// (device numbers do not). A file's sign is the extended attribute
// kZnakPliku; a folder's, the file kZnakFolderu inside it. Signs of the
// older form ("device:inode") are read by their inode.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "core/pliki/trzymany_folder.h"

namespace velmora::pliki {

inline constexpr std::string_view kFormaTymczasowa = ".velmora-tmp.";
inline constexpr std::size_t kDlugoscPrzyrostkaPliku = 12;
inline constexpr std::size_t kDlugoscPrzyrostkaFolderu = 6;
inline constexpr char kZnakPliku[] = "user.velmora.temporary";
inline constexpr char kZnakFolderu[] = ".velmora-temporary-folder";

// At most `bajty` bytes of the name, never a UTF-8 character cut in two.
std::string_view poczatekNazwy(std::string_view nazwa, std::size_t bajty);

// A new name for a temporary file or folder of the target `nazwaCelu`.
std::string nazwaTymczasowegoPliku(std::string_view nazwaCelu);
std::string nazwaTymczasowegoFolderu(std::string_view nazwaCelu);
// Whether `nazwa` has exactly the form of one for that target.
bool czyNazwaTymczasowegoPliku(std::string_view nazwa, std::string_view nazwaCelu);
bool czyNazwaTymczasowegoFolderu(std::string_view nazwa, std::string_view nazwaCelu);
// ... for any target.
bool czyNazwaJakiegosTymczasowegoPliku(std::string_view nazwa);
bool czyNazwaJakiegosTymczasowegoFolderu(std::string_view nazwa);

// The sign of the file open as `fd` (a file system without extended
// attributes leaves it unsigned), whether it is signed as itself (or,
// unsigned, is empty, on such a file system too), and its removal.
void oznaczPlik(int fd);
bool czyPlikOznaczony(int fd, const struct stat& st);
void zdejmijZnakPliku(int fd);
// The same for a folder; raises where the sign cannot be written.
void oznaczFolder(const TrzymanyFolder& folder);
bool czyFolderOznaczony(const TrzymanyFolder& folder);
void zdejmijZnakFolderu(const TrzymanyFolder& folder);

// A regular file of the temporary form that a killed save left in
// `folder`: signed (see czyPlikOznaczony), unheld, last changed before
// `poczatek`.
bool czyPorzuconyPlik(const TrzymanyFolder& folder, std::string_view nazwa, const struct timespec& poczatek);

// Takes every dead temporary entry in `folder`, made for any target: files
// and folders under the rules above. What cannot go now goes at a later
// run; a listing that fails takes nothing.
void usunPorzucone(const TrzymanyFolder& folder);

// Removes everything inside `folder`, following no link, its sign last and
// only once all else has gone; false where something stayed.
bool usunZawartosc(const TrzymanyFolder& folder);

// A folder filled beside its target and then renamed into place in one step,
// held and locked while the object lives. Unless zachowaj() was called, the
// object removes it while it is still its temporary one (only the very
// folder made here, whatever stands at its name by then); once in place it
// is never removed, and its sign goes. Failures raise
// std::system_error("path: reason").
class TymczasowyFolder {
 public:
  // Beside the target `nazwaCelu` in `rodzic`; what killed runs left in
  // `rodzic` goes first.
  TymczasowyFolder(const TrzymanyFolder& rodzic, std::string nazwaCelu);
  // The same beside the target at the path `cel`.
  explicit TymczasowyFolder(const std::string& cel);
  ~TymczasowyFolder();
  TymczasowyFolder(const TymczasowyFolder&) = delete;
  TymczasowyFolder& operator=(const TymczasowyFolder&) = delete;

  // Where it is now, for messages.
  std::string sciezka() const { return rodzic_.sciezkaDo(nazwa_); }
  const std::string& nazwa() const { return nazwa_; }
  const TrzymanyFolder& folder() const { return folder_; }
  const TrzymanyFolder& rodzic() const { return rodzic_; }
  int fd() const { return folder_.fd(); }
  bool naMiejscu() const { return nazwa_ == cel_; }
  // Renames it to the target, never over anything there (EEXIST), only
  // while it is still the folder made here, and takes its sign away.
  void przeniesNaMiejsce();
  // Keeps the folder where it is; the lock goes with the object.
  void zachowaj() { zachowany_ = true; }

 private:
  TrzymanyFolder rodzic_;
  std::string cel_;
  std::string nazwa_;
  TrzymanyFolder folder_;
  bool zachowany_ = false;
};

// Whether `a` came before `b`.
bool przed(const struct timespec& a, const struct timespec& b);
struct timespec teraz();

}  // namespace velmora::pliki
