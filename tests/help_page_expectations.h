#pragma once

// The expected line kinds of the built-in help pages, one file per page in
// tests/data/help_pages: "lines N" first, then one kind per line: "kind",
// "kind * count" or "kind = exact text"; "#" starts a comment line. Kinds:
// title, h1, h2, h3, imgL, imgC, blank, text, item.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "support/test_data.h"

namespace velmora::test {

struct ExpectedLine {
  std::string kind;
  bool exact = false;
  std::string rest;
};

inline std::filesystem::path helpPageExpectationFolder() { return velmora::test::testDataFolder() / "help_pages"; }

inline bool readHelpPageExpectations(const std::string& id, std::size_t& count, std::vector<ExpectedLine>& out,
                                     std::string& error) {
  std::ifstream in(helpPageExpectationFolder() / (id + ".txt"), std::ios::binary);
  if (!in) return error = "no expectation file for " + id, false;
  std::string row;
  count = 0;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#') continue;
    if (row.starts_with("lines ")) {
      count = std::stoul(row.substr(6));
      continue;
    }
    const std::size_t sp = row.find(' ');
    ExpectedLine e{row.substr(0, sp), false, {}};
    int repeat = 1;
    if (sp != std::string::npos) {
      const std::string tail = row.substr(sp + 1);
      if (tail.starts_with("= ")) {
        e.exact = true;
        e.rest = tail.substr(2);
      } else if (tail.starts_with("* ")) {
        repeat = std::stoi(tail.substr(2));
      } else {
        return error = id + ": unreadable row " + row, false;
      }
    }
    for (int i = 0; i < repeat; ++i) out.push_back(e);
  }
  return true;
}

}  // namespace velmora::test
