#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/zasoby.h"
#include "toolkit/base/logger.h"
#include "toolkit/gui/app/entry.h"
#include "ui/uruchomienie.h"

namespace velmora {

// The program's entry, called once by the toolkit's start-up on the
// user-interface thread; its result is the exit code.
int uruchomProgram(const std::vector<std::string>& argumenty) {
  // Without a sink the logger drops everything; warnings and errors go to standard error.
  tk::Logger::instance().setSink([](tk::LogLevel, std::string_view tekst) {
    std::fprintf(stderr, "velmora: %.*s\n", int(tekst.size()), tekst.data());
  });
  return przebiegProgramu(argumenty, zasobyWbudowane());
}

}  // namespace velmora

TK_PROGRAM_ENTRY(velmora::uruchomProgram);
