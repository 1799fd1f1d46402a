#pragma once

// The smallest pieces of the file-system unit: an owning descriptor, the
// identity of a file or folder, and the error every operation raises.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace velmora::pliki {

// Raises std::system_error(kod, generic) whose text names `sciezka`.
[[noreturn]] void bladSystemu(int kod, const std::string& sciezka);

// One open descriptor, closed with the object.
class Deskryptor {
 public:
  Deskryptor() = default;
  explicit Deskryptor(int fd) noexcept : fd_(fd) {}
  ~Deskryptor() { zamknij(); }
  Deskryptor(Deskryptor&& inny) noexcept : fd_(std::exchange(inny.fd_, -1)) {}
  Deskryptor& operator=(Deskryptor&& inny) noexcept {
    if (this != &inny) {
      zamknij();
      fd_ = std::exchange(inny.fd_, -1);
    }
    return *this;
  }
  Deskryptor(const Deskryptor&) = delete;
  Deskryptor& operator=(const Deskryptor&) = delete;

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now: the close's errno, 0 when it succeeded or nothing was open.
  int zamknij() noexcept;
  // Lets the descriptor go without closing it.
  int oddaj() noexcept { return std::exchange(fd_, -1); }
  // A second descriptor of the same open file.
  Deskryptor kopia() const;

 private:
  int fd_ = -1;
};

// What names one file or folder while it exists: its device and inode. The
// device number is not kept across a remount; nothing written to disk uses it.
struct Tozsamosc {
  std::uint64_t urzadzenie = 0;
  std::uint64_t wezel = 0;
  bool operator==(const Tozsamosc&) const = default;
  static Tozsamosc z(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  }
};

// The file or folder open as `fd`; nothing where fstat fails.
std::optional<Tozsamosc> tozsamosc(int fd);

// The path the kernel gives the file or folder open as `fd` now (links
// resolved); empty where it cannot tell.
std::string sciezkaOtwartego(int fd);

// The process's umask, read without setting it (from /proc, else as the
// process started with it).
mode_t biezacaMaska();

// The mode a copy of a file of mode `tryb` is made with, as cp without -p
// and tar -x make it for an ordinary user: its permission bits under the
// umask, never setuid, setgid or sticky.
inline mode_t trybKopii(mode_t tryb, mode_t maska) { return tryb & 0777 & ~maska; }

// A path without its trailing separators ("/" stays "/").
std::string bezSeparatora(std::string sciezka);

}  // namespace velmora::pliki
