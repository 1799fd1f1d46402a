#pragma once

#include <cstdint>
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
  std::u32string resolve() const { return resolved(); }
  // The same without a copy; a key is looked up once per language.
  const std::u32string& resolved() const {
    if (key_.empty()) return plain_;
    const std::uint64_t g = Translator::instance().generation() + 1;
    if (shownFor_ != g) {
      shown_ = tr(key_);
      shownFor_ = g;
    }
    return shown_;
  }

  bool operator==(const TrText& o) const { return key_ == o.key_ && plain_ == o.plain_; }

 private:
  std::string key_;
  std::u32string plain_;
  mutable std::u32string shown_;
  mutable std::uint64_t shownFor_ = 0;  // translator generation + 1 of shown_
};

}  // namespace tk
