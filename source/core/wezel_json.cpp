#include "core/wezel_json.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

// The tape keeps a container's count in 24 bits, saturated.
constexpr std::uint64_t kPelnyLicznik = 0xFFFFFF;

nlohmann::json::value_t rodzajZnaku(char znak) {
  switch (znak) {
    case '{':
      return nlohmann::json::value_t::object;
    case '[':
      return nlohmann::json::value_t::array;
    case '"':
      return nlohmann::json::value_t::string;
    case 'l':
      return nlohmann::json::value_t::number_integer;
    case 'u':
      return nlohmann::json::value_t::number_unsigned;
    case 'd':
      return nlohmann::json::value_t::number_float;
    case 't':
    case 'f':
      return nlohmann::json::value_t::boolean;
    default:
      return nlohmann::json::value_t::null;
  }
}

}  // namespace

std::size_t WezelJson::rozmiar() const {
  if (!tasma_) return drzewo_ ? drzewo_->size() : 0;
  if (znak() != '{' && znak() != '[') return 0;
  const std::uint64_t licznik = (tasma_[indeks_] >> 32) & kPelnyLicznik;
  if (licznik < kPelnyLicznik) return static_cast<std::size_t>(licznik);
  std::size_t n = 0;
  for (auto it = begin(), e = end(); it != e; ++it) ++n;
  return znak() == '{' ? n / 2 : n;
}

void WezelJson::bladNieObiekt(const std::string& klucz) const {
  if (drzewo_) (void)drzewo_->at(klucz);
  // The same text as the library gives for a value of this kind.
  const nlohmann::json wzor(tasma_ ? rodzajZnaku(znak()) : nlohmann::json::value_t::null);
  (void)wzor.at(klucz);
  throw std::logic_error("JSON member looked up in an object");  // never: callers ask for non-objects only
}

WezelJson::Iterator WezelJson::begin() const {
  Iterator it;
  it.drzewo_ = drzewo_;
  it.tasma_ = tasma_;
  it.napisy_ = napisy_;
  if (tasma_) {
    it.indeks_ = znak() == '[' || znak() == '{' ? indeks_ + 1 : 0;
  } else {
    it.indeks_ = 0;
  }
  return it;
}

WezelJson::Iterator WezelJson::end() const {
  Iterator it = begin();
  if (tasma_) {
    it.indeks_ = znak() == '[' || znak() == '{' ? static_cast<std::uint32_t>(tasma_[indeks_]) - 1 : 0;
  } else {
    it.indeks_ = drzewo_ && drzewo_->is_array() ? drzewo_->size() : 0;
  }
  return it;
}

bool WezelJson::drzewoObiekt() const { return drzewo_->is_object(); }
bool WezelJson::drzewoTablica() const { return drzewo_->is_array(); }
bool WezelJson::drzewoTekst() const { return drzewo_->is_string(); }
bool WezelJson::drzewoCalkowita() const { return drzewo_->is_number_integer(); }
// A tree built in code may hold a non-negative value as a signed integer.
bool WezelJson::drzewoBezZnaku() const {
  return drzewo_->is_number_unsigned() || (drzewo_->is_number_integer() && drzewo_->get<std::int64_t>() >= 0);
}

std::string_view WezelJson::drzewoNapis() const {
  if (!drzewo_ || !drzewo_->is_string()) return {};
  return drzewo_->get_ref<const std::string&>();
}

std::uint64_t WezelJson::drzewoBity() const {
  if (!drzewo_) return 0;
  if (drzewo_->is_number_unsigned()) return drzewo_->get<std::uint64_t>();
  if (drzewo_->is_number_integer()) return static_cast<std::uint64_t>(drzewo_->get<std::int64_t>());
  return 0;
}

WezelJson WezelJson::drzewoZnajdz(std::string_view klucz) const {
  if (!drzewo_ || !drzewo_->is_object()) return {};
  const auto& obiekt = drzewo_->get_ref<const nlohmann::json::object_t&>();
  const auto it = obiekt.find(std::string(klucz));
  return it == obiekt.end() ? WezelJson() : WezelJson(it->second);
}

const nlohmann::json* WezelJson::elementDrzewa(const nlohmann::json* tablica, std::size_t i) { return &(*tablica)[i]; }

ZwalniaczTasmy::ZwalniaczTasmy(const WezelJson& tablica) {
  if (!tablica.tasma_ || tablica.znak() != '[') return;
  tasma_ = tablica.tasma_;
  napisy_ = tablica.napisy_;
  indeks_ = tablica.indeks_ + 1;
  tasmaZwolnionaDo_ = reinterpret_cast<const std::uint8_t*>(tasma_ + indeks_);
}

void ZwalniaczTasmy::przed(const WezelJson::Iterator& nastepny) {
  if (!tasma_) return;
  // Every word once: the strings of the walked elements lie one after
  // another in the string buffer, in the order of the tape.
  std::size_t i = indeks_;
  while (i < nastepny.indeks_) {
    const char znak = static_cast<char>(tasma_[i] >> 56);
    if (znak == '"') {
      const std::size_t miejsce = tasma_[i] & WezelJson::kMaskaWartosci;
      std::uint32_t dlugosc = 0;
      std::memcpy(&dlugosc, napisy_ + miejsce, sizeof dlugosc);
      if (!saNapisy_) {
        saNapisy_ = true;
        napisyZwolnioneDo_ = napisy_ + miejsce;
      }
      koniecNapisow_ = miejsce + sizeof dlugosc + dlugosc + 1;  // and its terminating zero
    }
    i += znak == 'l' || znak == 'u' || znak == 'd' ? 2 : 1;
  }
  indeks_ = i;
  zwolnij(tasmaZwolnionaDo_, tasma_ + indeks_, tasmaZwolnionaDo_);
  if (saNapisy_) zwolnij(napisyZwolnioneDo_, napisy_ + koniecNapisow_, napisyZwolnioneDo_);
}

// Whole pages only, so nothing of the element ahead is touched; a few
// hundred at a time, not a system call for each element.
void ZwalniaczTasmy::zwolnij(const void* od, const void* doo, const std::uint8_t*& zwolnioneDo) {
  static const auto kStrona = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  constexpr std::uintptr_t kNajmniejStron = 64;
  const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(od) + kStrona - 1) / kStrona * kStrona;
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(doo) / kStrona * kStrona;
  if (b < a + kNajmniejStron * kStrona) return;
  // The pages read as zeros if touched again; a failure only keeps them.
  (void)::madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
  zwolnioneDo = reinterpret_cast<const std::uint8_t*>(b);
}

}  // namespace velmora
