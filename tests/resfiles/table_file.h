#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace resfiles {

// The source tree: from the test environment, else from where this header lies
// (tests/resfiles/), so that the tests also run outside ctest.
inline std::filesystem::path sourceDir() {
  const char* dir = std::getenv("VELMORA_SOURCE_DIR");
  if (dir != nullptr && *dir != '\0') return dir;
  const std::filesystem::path here(__FILE__);
  if (here.is_absolute()) return here.parent_path().parent_path().parent_path();
  throw std::runtime_error("VELMORA_SOURCE_DIR is not set");
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline std::string readTable(const std::string& name) { return readFile(sourceDir() / "res" / "i18n" / name); }

// One line of a table, in file order. The translator itself keeps no order,
// so the layout checks walk the lines; the entry rule is the translator's.
struct Line {
  enum Kind { Empty, Comment, Entry, Other } kind;
  std::string key;
  std::string text;
  std::string raw;
};

inline std::vector<Line> splitLines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t stop = bytes.find('\n', start);
    if (stop == std::string::npos) stop = bytes.size();
    Line line{Line::Other, {}, {}, bytes.substr(start, stop - start)};
    const std::string& raw = line.raw;
    const std::size_t eq = raw.find('=');
    if (raw.empty()) {
      line.kind = Line::Empty;
    } else if (raw[0] == '#') {
      line.kind = Line::Comment;
    } else if (eq != std::string::npos && eq > 0) {
      std::size_t b = 0;
      std::size_t e = eq;
      while (b < e && (raw[b] == ' ' || raw[b] == '\t')) ++b;
      while (e > b && (raw[e - 1] == ' ' || raw[e - 1] == '\t')) --e;
      if (b < e) {
        line.kind = Line::Entry;
        line.key = raw.substr(b, e - b);
        line.text = raw.substr(eq + 1);
      }
    }
    lines.push_back(std::move(line));
    start = stop + 1;
  }
  return lines;
}

inline std::vector<std::string> keysInOrder(const std::vector<Line>& lines) {
  std::vector<std::string> keys;
  for (const auto& l : lines)
    if (l.kind == Line::Entry) keys.push_back(l.key);
  return keys;
}

}  // namespace resfiles
