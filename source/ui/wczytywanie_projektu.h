#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/dokument.h"

namespace velmora {

// A project file read on a thread of its own into a document of its own (no
// window, nothing the loop's thread touches); what it tells comes back on the
// loop's thread. Destroying the object abandons the load and waits for the
// thread; nothing it reports runs after that.
class WczytywanieProjektu {
 public:
  struct Wynik {
    // Null when the load failed; then the error is set.
    std::unique_ptr<Dokument> dokument;
    std::vector<std::u32string> ostrzezenia;
    std::u32string blad;
  };
  using OnPostep = std::function<void(int procent)>;
  using OnKoniec = std::function<void(Wynik& wynik)>;

  // The thread starts on the loop's next pass, once what is on screen now has
  // been drawn: a start-up's first frame does not wait for the disk. The
  // progress comes between the load's stages, the end once.
  WczytywanieProjektu(std::string sciezka, OnPostep postep, OnKoniec koniec);
  ~WczytywanieProjektu();
  WczytywanieProjektu(const WczytywanieProjektu&) = delete;
  WczytywanieProjektu& operator=(const WczytywanieProjektu&) = delete;

  const std::string& sciezka() const { return sciezka_; }

  // For tests: runs on the thread before it reads (taken by each load as it
  // starts), so that a test can hold a load in progress.
  static void ustawPrzedWczytaniem(std::function<void()> przed);

 private:
  struct Stan;

  void uruchom();

  std::string sciezka_;
  std::shared_ptr<Stan> stan_;
  std::thread watek_;
};

}  // namespace velmora
