#pragma once

#include <string>
#include <string_view>

#include "toolkit/base/translator.h"

namespace tk {

// A text shown by a widget: either a translation key, looked up in the current
// language every time it is shown, or a plain value that keeps its language.
class TrText {
 public:
  TrText() = default;
  TrText(std::u32string plain) : plain_(std::move(plain)) {}  // NOLINT: plain texts convert
  TrText(const char32_t* plain) : plain_(plain) {}            // NOLINT
  static TrText key(std::string k) {
    TrText t;
    t.key_ = std::move(k);
    return t;
  }
  static TrText plain(std::u32string s) { return TrText(std::move(s)); }

  bool isKey() const { return !key_.empty(); }
  bool empty() const { return key_.empty() && plain_.empty(); }
  const std::string& keyName() const { return key_; }
  std::u32string resolve() const { return key_.empty() ? plain_ : tr(key_); }

  bool operator==(const TrText&) const = default;

 private:
  std::string key_;
  std::u32string plain_;
};

}  // namespace tk
