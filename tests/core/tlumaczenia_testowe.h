#pragma once

#include <map>
#include <optional>
#include <string>

#include "toolkit/base/translator.h"

namespace velmora::test {

// Installs a small English table for the model's tests and restores the
// translator afterwards. Texts the tests compare are built through tk::tr, so
// they do not depend on the real string tables.
class TlumaczeniaTestowe {
 public:
  explicit TlumaczeniaTestowe(std::string en = {}) {
    tabele_["en.ini"] = std::move(en);
    auto& t = tk::Translator::instance();
    t.setTableSource([this](const std::string& nazwa) -> std::optional<std::string> {
      auto it = tabele_.find(nazwa);
      if (it == tabele_.end()) return std::nullopt;
      return it->second;
    });
    t.setLanguage("");
    t.setLanguage("en");
  }
  ~TlumaczeniaTestowe() {
    auto& t = tk::Translator::instance();
    t.setLanguage("");
    t.setTableSource({});
  }
  TlumaczeniaTestowe(const TlumaczeniaTestowe&) = delete;
  TlumaczeniaTestowe& operator=(const TlumaczeniaTestowe&) = delete;

 private:
  std::map<std::string, std::string> tabele_;
};

}  // namespace velmora::test
