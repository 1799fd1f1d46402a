#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// Runs `sprawdz` in a child process as a user without privileges, who is
// given `folder` (and all in it but `cudze`, which stay root's) first; the answer is what the child reports
// (empty when all held), or nothing where no such user can be taken. The
// tests run as root in CI, where a read-only file is writable all the same.
inline std::optional<std::string> jakoNieuprzywilejowany(const std::filesystem::path& folder,
                                                         const std::function<std::string()>& sprawdz,
                                                         const std::vector<std::filesystem::path>& cudze = {}) {
  constexpr int kBezUzytkownika = 77;
  const bool root = ::geteuid() == 0;
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* p = ::getpwnam("nobody")) {
    uid = p->pw_uid;
    gid = p->pw_gid;
  }
  if (root) {
    if (::lchown(folder.c_str(), uid, gid) != 0) return std::nullopt;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (::lchown(e.path().c_str(), uid, gid) != 0) return std::nullopt;
    }
    for (const auto& c : cudze) {
      if (::lchown(c.c_str(), 0, 0) != 0) return std::nullopt;
    }
  }
  int rura[2];
  if (::pipe(rura) != 0) return std::string("no pipe");
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("no fork");
  if (pid == 0) {
    ::close(rura[0]);
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)) {
      ::_exit(kBezUzytkownika);
    }
    std::string wynik;
    try {
      wynik = sprawdz();
    } catch (const std::exception& e) {
      wynik = std::string("raised: ") + e.what();
    }
    const char* dane = wynik.data();
    std::size_t zostalo = wynik.size();
    while (zostalo > 0) {
      const ssize_t n = ::write(rura[1], dane, zostalo);
      if (n <= 0) break;
      dane += n;
      zostalo -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(rura[1]);
  std::string wynik;
  char bufor[4096];
  for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;) wynik.append(bufor, static_cast<std::size_t>(n));
  ::close(rura[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kBezUzytkownika) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    wynik += "\nthe child ended with status " + std::to_string(status);
  return wynik;
}

}  // namespace velmora::test
