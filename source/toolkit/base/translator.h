#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/base/signal.h"

namespace tk {

// Resolves upper-case keys in the string table of the current language, with
// English as the fallback. Tables are `.ini` texts (key=text) supplied by name
// ("en.ini") through a source function, so the translator needs no resources
// of its own and tests can feed it small fixtures.
// Threads: text() and tr() may be called from any thread (the loading thread
// looks up card texts); everything else only from the user-interface thread.
class Translator {
 public:
  using Entries = std::unordered_map<std::string, std::u32string>;
  // Returns the bytes of a table by resource name, or nothing when there is none.
  using TableSource = std::function<std::optional<std::string>(const std::string& name)>;

  static Translator& instance();

  // The program's tables, and the toolkit's own (read first into the same entries).
  void setTableSource(TableSource source) { programSource_ = std::move(source); }
  void setToolkitTableSource(TableSource source) { toolkitSource_ = std::move(source); }

  // Returns false (and does nothing) when id is already the current language.
  // Otherwise loads the tables and emits languageChanged.
  bool setLanguage(const std::string& id);
  // Sets English when no language has been chosen yet.
  void ensureLanguage();
  const std::string& language() const { return language_; }
  // Changes whenever the tables change (a text looked up before is stale).
  std::uint64_t generation() const { return generation_; }

  std::u32string text(std::string_view key) const;

  // Parses one table; later entries replace earlier ones.
  static void parseTable(std::string_view bytes, Entries& into);

  Signal<void()> languageChanged;

 private:
  void load(const std::string& id, Entries& into) const;

  std::string language_;
  std::uint64_t generation_ = 0;
  // Lookups share it; a language change swaps the tables under it alone.
  mutable std::shared_mutex tablesLock_;
  Entries current_;
  Entries fallback_;
  TableSource programSource_;
  TableSource toolkitSource_;
};

// Text of a key in the current language.
std::u32string tr(std::string_view key);

// Replaces each "%s" of the pattern, left to right, by the next value. Inserted
// values are never scanned again, so a value holding "%s" stays as it is. A
// count mismatch is a programming fault: it is logged, surplus values are
// dropped and unfilled placeholders stay visible.
std::u32string fill(std::u32string_view pattern, const std::vector<std::u32string>& values);

}  // namespace tk
