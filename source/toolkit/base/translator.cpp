/*
 * Loads key=text string tables through source functions and answers lookups from them. setLanguage
 * parses the new language and English into fresh maps outside the lock, then swaps them in under
 * the exclusive lock; text() reads under the shared lock, trying the current table, then English,
 * then a marked key.
 */
#include "toolkit/base/translator.h"

#include "toolkit/base/logger.h"
#include "toolkit/base/utf.h"

namespace tk {

namespace {

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + what.size())) ++n;
  return n;
}

// The line end that gives the most lines; CR LF wins every tie, CR wins a tie with LF.
std::string_view lineEnd(std::string_view text) {
  const std::size_t crlf = count(text, "\r\n");
  // A CR LF pair is counted by all three tallies, so a pure CR LF file has crlf == cr == lf and
  // takes the first branch.
  const std::size_t cr = count(text, "\r");
  const std::size_t lf = count(text, "\n");
  if (crlf >= cr && crlf >= lf && crlf > 0) return "\r\n";
  if (cr >= lf && cr > 0) return "\r";
  return "\n";
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

void parseLine(std::u32string_view line, Translator::Entries& into) {
  const std::size_t eq = line.find(U'=');
  // Lines without '=' or starting with it are skipped, as is a key of blanks only.
  if (eq == std::u32string_view::npos || eq == 0) return;
  std::size_t b = 0;
  std::size_t e = eq;
  while (b < e && isBlank(line[b])) ++b;
  while (e > b && isBlank(line[e - 1])) --e;
  if (b == e) return;
  // Only the key is trimmed; the text is everything after the first '=', spaces and further '='
  // included.
  into[toUtf8(line.substr(b, e - b))] = std::u32string(line.substr(eq + 1));
}

}  // namespace

Translator& Translator::instance() {
  static Translator translator;
  return translator;
}

void Translator::parseTable(std::string_view bytes, Entries& into) {
  // A UTF-8 byte order mark is dropped so it does not join the first key.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::string_view end = lineEnd(bytes);
  std::size_t start = 0;
  // The <= also parses the piece after the last line end: "a=1\n" parses "a=1", then "", and stops
  // at start 5.
  while (start <= bytes.size()) {
    std::size_t stop = bytes.find(end, start);
    if (stop == std::string_view::npos) stop = bytes.size();
    parseLine(fromUtf8(bytes.substr(start, stop - start)), into);
    start = stop + end.size();
  }
}

void Translator::load(const std::string& id, Entries& into) const {
  const std::string name = id + ".ini";
  for (const TableSource* source : {&toolkitSource_, &programSource_}) {
    if (!*source) continue;
    if (const auto bytes = (*source)(name)) {
      // A table that is not UTF-8 is dropped whole rather than shown half garbled.
      if (isValidUtf8(*bytes)) {
        parseTable(*bytes, into);
      } else {
        logWarning("string table " + name + " is not valid UTF-8");
      }
    } else if (source == &programSource_) {
      logDebug("no string table " + name);
    }
  }
}

bool Translator::setLanguage(const std::string& id) {
  if (id == language_) return false;
  // Read outside the lock: lookups from other threads wait only for the swap.
  Entries current;
  Entries fallback;
  load(id, current);
  // For English itself the fallback stays empty.
  if (id != "en") load("en", fallback);
  {
    std::unique_lock<std::shared_mutex> held(tablesLock_);
    language_ = id;
    current_.swap(current);
    fallback_.swap(fallback);
    ++generation_;
  }
  // Emitted after the exclusive lock is released, so listeners may call text().
  languageChanged();
  return true;
}

void Translator::ensureLanguage() {
  if (language_.empty()) setLanguage("en");
}

std::u32string Translator::text(std::string_view key) const {
  if (key.empty()) return {};
  const std::string k(key);
  std::shared_lock<std::shared_mutex> held(tablesLock_);
  // An empty text counts as missing and falls through to English, then to the marker.
  if (auto it = current_.find(k); it != current_.end() && !it->second.empty()) return it->second;
  if (auto it = fallback_.find(k); it != fallback_.end() && !it->second.empty()) return it->second;
  return U"UNTRANSLATED: " + fromUtf8(key);
}

std::u32string tr(std::string_view key) { return Translator::instance().text(key); }

std::u32string fill(std::u32string_view pattern, const std::vector<std::u32string>& values) {
  std::u32string out;
  out.reserve(pattern.size() + 16 * values.size());
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const std::size_t found = pattern.find(U"%s", pos);
    if (found == std::u32string_view::npos) {
      out.append(pattern.substr(pos));
      break;
    }
    out.append(pattern.substr(pos, found - pos));
    if (next < values.size()) {
      out.append(values[next++]);
    } else {
      out.append(U"%s");
      // next still advances, so the count check below sees the missing value.
      ++next;
    }
    pos = found + 2;
  }
  // Example: "%s of %s" with one value gives "x of %s"; next is 2, size 1, so it is logged.
  if (next != values.size()) {
    logError("placeholder count mismatch in \"" + toUtf8(pattern) + "\"");
  }
  return out;
}

}  // namespace tk
