#include "core/uuid.h"

#include <sys/random.h>

#include <cstdint>
#include <random>

namespace velmora {

namespace {

// xoshiro256**, seeded once per thread from the system's entropy: a project
// load names tens of thousands of records, and a system call for each one
// was a fifth of the load. The names need to be unique, not secret.
class Generator {
 public:
  Generator() {
    if (::getrandom(stan_, sizeof stan_, 0) != static_cast<ssize_t>(sizeof stan_)) {
      std::random_device zrodlo;
      for (auto& s : stan_) s = (std::uint64_t{zrodlo()} << 32) ^ zrodlo();
    }
    if ((stan_[0] | stan_[1] | stan_[2] | stan_[3]) == 0) stan_[0] = 1;
  }
  std::uint64_t operator()() {
    const std::uint64_t wynik = obroc(stan_[1] * 5, 7) * 9;
    const std::uint64_t t = stan_[1] << 17;
    stan_[2] ^= stan_[0];
    stan_[3] ^= stan_[1];
    stan_[1] ^= stan_[2];
    stan_[0] ^= stan_[3];
    stan_[2] ^= t;
    stan_[3] = obroc(stan_[3], 45);
    return wynik;
  }

 private:
  static std::uint64_t obroc(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t stan_[4];
};

}  // namespace

std::string nowyUuid() {
  thread_local Generator generator;
  std::uint8_t bajty[16];
  const std::uint64_t a = generator();
  const std::uint64_t b = generator();
  for (int i = 0; i < 8; ++i) {
    bajty[i] = static_cast<std::uint8_t>(a >> (8 * i));
    bajty[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
  }
  bajty[6] = static_cast<std::uint8_t>((bajty[6] & 0x0F) | 0x40);  // version 4
  bajty[8] = static_cast<std::uint8_t>((bajty[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tekst(36, '-');
  std::size_t j = 0;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) ++j;
    tekst[j++] = kHex[bajty[i] >> 4];
    tekst[j++] = kHex[bajty[i] & 15];
  }
  return tekst;
}

}  // namespace velmora
