#pragma once

#include <sys/resource.h>

#include <csignal>

namespace velmora::test {

// Lowers the file-size limit for the scope, so that a write fails half way
// (with EFBIG, the signal ignored).
class LimitRozmiaruPliku {
 public:
  explicit LimitRozmiaruPliku(rlim_t bajty) {
    poprzedniSygnal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &poprzedni_);
    rlimit nowy = poprzedni_;
    nowy.rlim_cur = bajty;
    setrlimit(RLIMIT_FSIZE, &nowy);
  }
  ~LimitRozmiaruPliku() {
    setrlimit(RLIMIT_FSIZE, &poprzedni_);
    std::signal(SIGXFSZ, poprzedniSygnal_);
  }
  LimitRozmiaruPliku(const LimitRozmiaruPliku&) = delete;
  LimitRozmiaruPliku& operator=(const LimitRozmiaruPliku&) = delete;

 private:
  rlimit poprzedni_{};
  void (*poprzedniSygnal_)(int) = nullptr;
};

}  // namespace velmora::test
