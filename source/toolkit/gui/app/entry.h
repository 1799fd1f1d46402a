#pragma once

#include <string>
#include <vector>

namespace tk {

// The program's entry: called once with the command line (the executable's
// path first); its result is the exit code.
using ProgramEntry = int (*)(const std::vector<std::string>& args);

// Registers the entry that the toolkit's main() calls. Use TK_PROGRAM_ENTRY in
// the program so that tests, which link the toolkit without it, need none.
bool registerProgramEntry(ProgramEntry entry);
ProgramEntry registeredProgramEntry();

// The fatal-error box blocks until someone answers it, so tests switch it off
// (the report still goes to standard error). The environment variable
// TK_FATAL_ERROR_BOX=0 does the same for a whole process.
void setFatalErrorBoxEnabled(bool enabled);
bool fatalErrorBoxEnabled();

// What main() does: builds the argument list, starts the application, calls
// the entry and returns its result. An exception that escapes is shown, written
// to standard error, and gives exit code 1.
int runProgram(int argc, char** argv, ProgramEntry entry);

}  // namespace tk

#define TK_PROGRAM_ENTRY(function) \
  [[maybe_unused]] static const bool tkProgramEntryRegistered_ = ::tk::registerProgramEntry(&(function))
