#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/test_data.h"
#include "toolkit/base/translator.h"

namespace velmora::test {

// The source tree: from the test environment, else from where this header lies
// (tests/core/), so that the tests also run outside ctest.
inline std::string folderZrodel() { return test::sourceFolder().string(); }

// A fixture of this area (tests/data/aktywnosci).
inline std::string plikDanych(const std::string& nazwa) {
  return (test::testDataFolder() / "aktywnosci" / nazwa).string();
}

// Calls `sprawdz(text, path)` for every project file (.velm) among the test
// data of every area; answers how many there were.
template <typename F>
int dlaKazdegoProjektuDanych(F&& sprawdz) {
  namespace fs = std::filesystem;
  const fs::path dane = fs::path(plikDanych("")).parent_path().parent_path();
  int pliki = 0;
  for (const auto& wpis : fs::recursive_directory_iterator(dane)) {
    if (wpis.path().extension() != ".velm") continue;
    std::ifstream plik(wpis.path(), std::ios::binary);
    sprawdz(std::string(std::istreambuf_iterator<char>(plik), {}), wpis.path().string());
    ++pliki;
  }
  return pliki;
}

// Installs the program's own string tables (res/i18n) in the chosen language
// and restores the translator afterwards: the activity texts are fixed texts,
// so the tests compare them in both languages as the program shows them.
class JezykProgramu {
 public:
  explicit JezykProgramu(const std::string& jezyk = "en") {
    folder_ = folderZrodel() + "/res/i18n/";
    auto& t = tk::Translator::instance();
    t.setTableSource([this](const std::string& nazwa) -> std::optional<std::string> {
      std::ifstream plik(folder_ + nazwa, std::ios::binary);
      if (!plik) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(plik), {});
    });
    t.setLanguage("");
    t.setLanguage(jezyk);
  }
  ~JezykProgramu() {
    auto& t = tk::Translator::instance();
    t.setLanguage("");
    t.setTableSource({});
  }
  JezykProgramu(const JezykProgramu&) = delete;
  JezykProgramu& operator=(const JezykProgramu&) = delete;

  void ustaw(const std::string& jezyk) { tk::Translator::instance().setLanguage(jezyk); }

 private:
  std::string folder_;
};

}  // namespace velmora::test
