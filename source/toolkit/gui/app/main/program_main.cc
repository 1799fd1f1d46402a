// The process entry of a program built on the toolkit. Kept out of the toolkit
// library so that test programs can bring their own main().
#include "toolkit/gui/app/entry.h"

int main(int argc, char** argv) { return tk::runProgram(argc, argv, tk::registeredProgramEntry()); }
