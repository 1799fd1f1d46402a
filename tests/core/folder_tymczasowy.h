#pragma once

#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::test {

// A fresh folder under the system's temporary folder, removed with its content.
class FolderTymczasowy {
 public:
  FolderTymczasowy() {
    static std::atomic<int> licznik{0};
    sciezka_ = std::filesystem::temp_directory_path() /
               ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
    std::filesystem::remove_all(sciezka_);
    std::filesystem::create_directories(sciezka_);
  }
  ~FolderTymczasowy() {
    std::error_code ec;
    std::filesystem::permissions(sciezka_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(sciezka_, ec);
  }
  FolderTymczasowy(const FolderTymczasowy&) = delete;
  FolderTymczasowy& operator=(const FolderTymczasowy&) = delete;

  const std::filesystem::path& sciezka() const { return sciezka_; }
  std::string operator/(const std::string& nazwa) const { return (sciezka_ / nazwa).string(); }

 private:
  std::filesystem::path sciezka_;
};

inline void zapiszPlik(const std::filesystem::path& sciezka, const std::string& tresc) {
  std::filesystem::create_directories(sciezka.parent_path());
  std::ofstream(sciezka, std::ios::binary) << tresc;
}

// Whether the file system of `folder` keeps user extended attributes, which
// tmpfs before Linux 6.6 does not: the tests that tell a signed file from an
// unsigned one need them.
inline bool zachowujeAtrybutyUzytkownika(const std::filesystem::path& folder) {
  const std::filesystem::path probka = folder / ".velmora-xattr-probe";
  zapiszPlik(probka, "");
  const bool wynik = ::setxattr(probka.c_str(), "user.velmora.probe", "1", 1, 0) == 0;
  std::error_code ec;
  std::filesystem::remove(probka, ec);
  return wynik;
}
// Why a test of what killed saves leave is skipped on such a file system:
// their files carry no sign there, and stay for the user to remove.
inline constexpr const char* kBezZnakowZostaja =
    "the test folder's file system keeps no user extended attributes: a killed save's file stays there";

inline std::string czytajPlik(const std::filesystem::path& sciezka) {
  std::ifstream plik(sciezka, std::ios::binary);
  // Whole buffers, not a character at a time: the tests read files of
  // hundreds of megabytes, under the sanitizers too.
  std::string wynik;
  std::vector<char> bufor(std::size_t{1} << 20);
  while (plik.read(bufor.data(), static_cast<std::streamsize>(bufor.size())) || plik.gcount() > 0) {
    wynik.append(bufor.data(), static_cast<std::size_t>(plik.gcount()));
  }
  return wynik;
}

// The names of a folder's entries.
inline std::set<std::string> nazwyW(const std::filesystem::path& folder) {
  std::set<std::string> wynik;
  for (const auto& e : std::filesystem::directory_iterator(folder)) wynik.insert(e.path().filename().string());
  return wynik;
}

// Whether a name is that of a folder a Save As's leftover was set aside to.
inline bool czyOdlozony(const std::string& nazwa) { return nazwa.find(" (unfinished Save As ") != std::string::npos; }

// The names in the folder of the folders that leftovers were set aside to,
// and all the others.
inline std::set<std::string> odlozoneW(const std::filesystem::path& folder) {
  std::set<std::string> wynik = nazwyW(folder);
  std::erase_if(wynik, [](const std::string& n) { return !czyOdlozony(n); });
  return wynik;
}
inline std::set<std::string> nazwyBezOdlozonychW(const std::filesystem::path& folder) {
  std::set<std::string> wynik = nazwyW(folder);
  std::erase_if(wynik, czyOdlozony);
  return wynik;
}

}  // namespace velmora::test
