#pragma once

// How a project file names its file store: the folder "<name>_fstore" beside
// it, where <name> is the file's name without its extension.

#include <optional>
#include <string>

namespace velmora::pliki {

// The file's name without its folder and its extension.
std::string nazwaBezRozszerzenia(const std::string& sciezka);

// Characters no project file name may hold (the program's files travel
// between systems): the first one in the path.
std::optional<char32_t> niedozwolonyZnak(const std::string& sciezka);

// Whether a project file of this plain name (in its folder) keeps its file
// store in the folder named `nazwaMagazynu` beside it.
bool czyMagazynNazwy(const std::string& nazwaPliku, const std::string& nazwaMagazynu);

}  // namespace velmora::pliki
