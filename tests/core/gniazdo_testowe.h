#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace velmora::test {

// A Unix socket bound at a path for the life of the object: a file on disk
// that is neither a regular file nor a folder.
class GniazdoTestowe {
 public:
  explicit GniazdoTestowe(const std::filesystem::path& sciezka) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    if (fd_ < 0 || sciezka.string().size() >= sizeof(adres.sun_path)) return;
    std::strcpy(adres.sun_path, sciezka.c_str());
    zwiazane_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&adres), sizeof(adres)) == 0;
  }
  ~GniazdoTestowe() {
    if (fd_ >= 0) ::close(fd_);
  }
  GniazdoTestowe(const GniazdoTestowe&) = delete;
  GniazdoTestowe& operator=(const GniazdoTestowe&) = delete;

  bool zwiazane() const { return zwiazane_; }

 private:
  int fd_;
  bool zwiazane_ = false;
};

}  // namespace velmora::test
