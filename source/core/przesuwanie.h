#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace velmora {

// Reorders a vector as the board lists, the card links and the link collection
// do: the element at `a` ends just before (or after) the element that stood at
// `b`; the others keep their order. a == b moves nothing.
template <typename T>
void przesunPrzedWWektorze(std::vector<T>& v, std::size_t a, std::size_t b) {
  if (a == b) return;
  T element = std::move(v[a]);
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(a));
  const std::size_t cel = a < b ? b - 1 : b;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(cel), std::move(element));
}

template <typename T>
void przesunZaWWektorze(std::vector<T>& v, std::size_t a, std::size_t b) {
  if (a == b) return;
  T element = std::move(v[a]);
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(a));
  const std::size_t cel = (a < b ? b - 1 : b) + 1;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(cel), std::move(element));
}

}  // namespace velmora
