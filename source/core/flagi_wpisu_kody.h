#pragma once

// The codes of a card's state, of the board lists and of the link kinds, as
// the plain numbers the model and the project file keep, named once for
// switch labels and tables. The enums of flagi_wpisu.h and link.h take their
// values from here.

#include <cstdint>

namespace velmora {

// Card states.
inline constexpr std::uint64_t STATUS_NOWY = 1;
inline constexpr std::uint64_t STATUS_DO_OSZACOWANIA = 2;
inline constexpr std::uint64_t STATUS_NIEROZPOCZETY = 4;
inline constexpr std::uint64_t STATUS_ROZPOCZETY = 8;
inline constexpr std::uint64_t STATUS_DO_WERYFIKACJI = 16;
inline constexpr std::uint64_t STATUS_DO_DOSTARCZENIA = 32;
inline constexpr std::uint64_t STATUS_ZAKONCZONY = 64;
inline constexpr std::uint64_t STATUS_USUNIETY = 128;
inline constexpr std::uint64_t STATUS_ZARCHIWIZOWANY = 256;

// Board lists, each coded by the first state it holds.
inline constexpr std::uint64_t LISTA_NOWE = STATUS_NOWY;
inline constexpr std::uint64_t LISTA_ZAAKCEPTOWANE = STATUS_DO_OSZACOWANIA;  // also not started
inline constexpr std::uint64_t LISTA_W_TRAKCIE = STATUS_ROZPOCZETY;          // also to verify, to deliver
inline constexpr std::uint64_t LISTA_ZROBIONE = STATUS_ZAKONCZONY;
inline constexpr std::uint64_t LISTA_USUNIETE = STATUS_USUNIETY;
inline constexpr std::uint64_t LISTA_ARCHIWUM = STATUS_ZARCHIWIZOWANY;

// Link kinds and the form of their stored target.
inline constexpr std::uint64_t LINK_ADRES_WWW = 1;           // the text, unchanged
inline constexpr std::uint64_t LINK_PLIK_BEZWZGLEDNY = 2;    // absolute path
inline constexpr std::uint64_t LINK_PLIK_WZGLEDNY = 4;       // relative to the project folder
inline constexpr std::uint64_t LINK_FOLDER_BEZWZGLEDNY = 8;  // absolute path
inline constexpr std::uint64_t LINK_FOLDER_WZGLEDNY = 16;    // relative to the project folder
inline constexpr std::uint64_t LINK_PLIK_W_FSTORE = 32;      // relative to the file-store folder

}  // namespace velmora
