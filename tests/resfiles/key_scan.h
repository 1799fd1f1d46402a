#pragma once

// Finds the string literals of C++ source text that name translation keys, so
// that a test can hold them against the English table.

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace resfiles {

struct Literal {
  std::string text;    // the characters between the quotes, escapes left as written
  std::string callee;  // the function whose first argument it is ("tr" in tr("KEY")), else empty
  int line = 0;
};

inline bool isIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every string literal outside comments, with the call it opens, if any.
inline std::vector<Literal> stringLiterals(std::string_view src) {
  std::vector<Literal> out;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = src.size();
  auto countLines = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < n; ++k)
      if (src[k] == '\n') ++line;
  };
  auto calleeBefore = [&](std::size_t pos) {
    std::size_t k = pos;
    while (k > 0 && (src[k - 1] == ' ' || src[k - 1] == '\t' || src[k - 1] == '\n' || src[k - 1] == '\r')) --k;
    if (k == 0 || src[k - 1] != '(') return std::string();
    --k;
    while (k > 0 && (src[k - 1] == ' ' || src[k - 1] == '\t')) --k;
    std::size_t e = k;
    while (k > 0 && isIdentChar(src[k - 1])) --k;
    return std::string(src.substr(k, e - k));
  };
  while (i < n) {
    const char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      const std::size_t end = src.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? n : end + 2;
      countLines(i, stop);
      i = stop;
      continue;
    }
    if (c == '\'') {
      // A digit separator (1'000) is no character literal.
      if (i > 0 && isIdentChar(src[i - 1])) {
        ++i;
        continue;
      }
      ++i;
      while (i < n && src[i] != '\'' && src[i] != '\n') i += (src[i] == '\\') ? 2 : 1;
      ++i;
      continue;
    }
    if (c == '"') {
      // An encoding prefix or R belongs to the literal; the callee is looked up before it.
      std::size_t start = i;
      while (start > 0 && isIdentChar(src[start - 1])) --start;
      const std::string_view prefix = src.substr(start, i - start);
      const bool prefixOk = prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" ||
                            prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
      const std::string callee = calleeBefore(prefixOk ? start : i);
      const int at = line;
      if (prefixOk && !prefix.empty() && prefix.back() == 'R') {
        const std::size_t open = src.find('(', i + 1);
        if (open == std::string_view::npos) break;
        const std::string closing = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
        const std::size_t close = src.find(closing, open + 1);
        const std::size_t stop = close == std::string_view::npos ? n : close;
        out.push_back({std::string(src.substr(open + 1, stop - open - 1)), callee, at});
        countLines(i, stop);
        i = stop + closing.size();
        continue;
      }
      std::size_t k = i + 1;
      while (k < n && src[k] != '"' && src[k] != '\n') k += (src[k] == '\\') ? 2 : 1;
      out.push_back({std::string(src.substr(i + 1, std::min(k, n) - i - 1)), callee, at});
      i = k + 1;
      continue;
    }
    if (c == '\n') ++line;
    ++i;
  }
  return out;
}

// Upper-case letters, digits, "_" and "%s", with at least one "_" and one letter.
inline bool looksLikeKey(std::string_view s) {
  bool underscore = false;
  bool letter = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%' && i + 1 < s.size() && s[i + 1] == 's') {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      letter = true;
    } else if (c == '_') {
      underscore = true;
    } else if (!(c >= '0' && c <= '9')) {
      return false;
    }
  }
  return underscore && letter;
}

struct KeyCheck {
  std::set<std::string> keys;      // of the English table
  std::set<std::string> prefixes;  // first word of every key ("MAINWIN", "STORY", ...)
  std::set<std::string> toolkitKeys;
  std::set<std::string> notKeys;  // key-like names that are no translation keys

  explicit KeyCheck(const std::set<std::string>& tableKeys) : keys(tableKeys) {
    for (const auto& k : keys) prefixes.insert(k.substr(0, k.find('_')));
  }

  // Why the literal is a key the table lacks, or empty when it is fine.
  std::string problem(const Literal& lit) const {
    const std::string& s = lit.text;
    if (lit.callee == "tr") {
      if (keys.count(s) || toolkitKeys.count(s)) return {};
      return "tr() of a key that the English table lacks";
    }
    if (!looksLikeKey(s) || s.front() == '_' || notKeys.count(s) || toolkitKeys.count(s)) return {};
    if (!prefixes.count(s.substr(0, s.find('_')))) return {};  // style ids and the like
    if (s.back() == '_') {
      // The front part of a key built at run time.
      for (const auto& k : keys)
        if (k.compare(0, s.size(), s) == 0) return {};
      return "no key of the English table begins with it";
    }
    if (keys.count(s)) return {};
    return "key that the English table lacks";
  }
};

}  // namespace resfiles
