/*
 * Matches paths against one of four pattern kinds and counts down the armed faults that interposed
 * system calls ask about. uzbroj stores the pattern, code and count under the mutex. zepsuj first
 * reads the atomic flag without the lock, so unarmed calls stay cheap, then checks again under the
 * lock before matching and counting.
 */
#include "zepsucie.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace velmora::test {

Wzorzec Wzorzec::gdziekolwiek(std::string fragment) { return Wzorzec(Rodzaj::Gdziekolwiek, std::move(fragment)); }

Wzorzec Wzorzec::naKoncu(std::string fragment) { return Wzorzec(Rodzaj::NaKoncu, std::move(fragment)); }

Wzorzec Wzorzec::cala(std::string sciezka) { return Wzorzec(Rodzaj::Cala, std::move(sciezka)); }

Wzorzec Wzorzec::poczatekIKoniec(std::string poczatek, std::string koniec) {
  return Wzorzec(Rodzaj::PoczatekIKoniec, std::move(poczatek), std::move(koniec));
}

bool Wzorzec::pasuje(const std::string& sciezka) const {
  // An empty first fragment never matches, so a default pattern does nothing.
  if (a_.empty()) return false;
  switch (rodzaj_) {
    case Rodzaj::Gdziekolwiek:
      return sciezka.find(a_) != std::string::npos;
    case Rodzaj::NaKoncu: {
      const std::size_t gdzie = sciezka.rfind(a_);
      // With fragment "/dane", "/x/dane/plik" fails, because a '/' follows at index 7, while
      // "/x/dane" matches.
      return gdzie != std::string::npos && sciezka.find('/', gdzie + a_.size()) == std::string::npos;
    }
    case Rodzaj::Cala:
      return sciezka == a_;
    case Rodzaj::PoczatekIKoniec:
      // The size check keeps the start and end from sharing bytes: "ab" and "bc" do not match
      // "abc".
      return sciezka.size() >= a_.size() + b_.size() && sciezka.starts_with(a_) && sciezka.ends_with(b_);
  }
  return false;
}

std::string sciezkaDeskryptora(int fd) {
  char sciezka[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), sciezka, sizeof sciezka);
  // readlink writes no terminator, so the length n is used; a failure gives an empty path.
  return n > 0 ? std::string(sciezka, static_cast<std::size_t>(n)) : std::string();
}

void Zepsucie::uzbroj(Wzorzec wzorzec, int kod, int ile) {
  std::lock_guard blokada(straz_);
  wzorzec_ = std::move(wzorzec);
  kod_ = kod;
  zostalo_ = ile;
  zepsute_ = false;
  // A zero count or an empty pattern leaves it disarmed.
  uzbrojone_ = !wzorzec_.pusty() && ile != 0;
}

int Zepsucie::zepsuj(const std::string& sciezka, const std::function<bool()>& warunek) {
  if (!uzbrojone_.load()) return 0;
  std::lock_guard blokada(straz_);
  // Checked again under the lock, because another thread may have used up the last count since the
  // quick check.
  if (!uzbrojone_ || !wzorzec_.pasuje(sciezka) || (warunek && !warunek())) return 0;
  // With 1 left, this call fails and disarms; kZawsze (-1) is never decremented and stays armed.
  if (zostalo_ > 0 && --zostalo_ == 0) uzbrojone_ = false;
  zepsute_ = true;
  return kod_;
}

int Zepsucie::zepsuj(const char* sciezka) { return sciezka && uzbrojone_.load() ? zepsuj(std::string(sciezka)) : 0; }

int Zepsucie::zepsujDeskryptor(int fd, const std::function<bool()>& warunek) {
  return uzbrojone_.load() ? zepsuj(sciezkaDeskryptora(fd), warunek) : 0;
}

}  // namespace velmora::test
