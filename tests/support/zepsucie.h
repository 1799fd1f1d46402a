#pragma once

// What the interposers (zepsute_*.cpp) share: which call of theirs is to
// fail, with what error, how many times. An interposer keeps one object,
// arms it from its test-facing function and asks it on every call.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace velmora::test {

// The paths an armed fault hits, as /proc names them (absolute, links
// resolved) where a call has a descriptor.
class Wzorzec {
 public:
  // Holding `fragment` anywhere.
  static Wzorzec gdziekolwiek(std::string fragment);
  // Holding `fragment` with no '/' after its last place: a folder's fragment
  // matches the folder, not the files in it, and one that starts with '/'
  // matches from the start of a name.
  static Wzorzec naKoncu(std::string fragment);
  // Exactly `sciezka`.
  static Wzorzec cala(std::string sciezka);
  // Starting with `poczatek` and ending with `koniec`, not overlapping (a
  // name with a random part between them).
  static Wzorzec poczatekIKoniec(std::string poczatek, std::string koniec);

  Wzorzec() = default;
  bool pusty() const { return a_.empty(); }
  bool pasuje(const std::string& sciezka) const;

 private:
  enum class Rodzaj { Gdziekolwiek, NaKoncu, Cala, PoczatekIKoniec };
  Wzorzec(Rodzaj rodzaj, std::string a, std::string b = {}) : rodzaj_(rodzaj), a_(std::move(a)), b_(std::move(b)) {}
  Rodzaj rodzaj_ = Rodzaj::Gdziekolwiek;
  std::string a_;
  std::string b_;
};

// The path of the open descriptor, as /proc names it; empty where it cannot tell.
std::string sciezkaDeskryptora(int fd);

class Zepsucie {
 public:
  // For `ile` in uzbroj: every matching call fails until disarmed.
  static constexpr int kZawsze = -1;

  // The next `ile` calls on a path `wzorzec` matches fail with `kod`; an
  // empty pattern disarms.
  void uzbroj(Wzorzec wzorzec, int kod, int ile = 1);
  void rozbroj() { uzbroj(Wzorzec(), 0, 0); }

  // Cheap, for the interposer to skip looking up the path.
  bool uzbrojone() const { return uzbrojone_.load(); }
  // Whether an armed call has failed since the arming.
  bool zepsute() const { return zepsute_.load(); }

  // Whether this call on `sciezka` is to fail: its error code, else 0.
  // `warunek`, where given, is asked under the lock once the path matches,
  // and a false keeps the call whole and the fault armed.
  int zepsuj(const std::string& sciezka, const std::function<bool()>& warunek = {});
  int zepsuj(const char* sciezka);
  // The same for the file open as `fd`.
  int zepsujDeskryptor(int fd, const std::function<bool()>& warunek = {});

 private:
  std::mutex straz_;
  Wzorzec wzorzec_;
  int kod_ = 0;
  int zostalo_ = 0;
  std::atomic<bool> uzbrojone_{false};
  std::atomic<bool> zepsute_{false};
};

}  // namespace velmora::test
