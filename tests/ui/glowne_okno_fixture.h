#pragma once

// The main window on the headless fixture: built with the default
// configuration, a scratch folder per test, the project fixtures of
// tests/data/ui and helpers for the message boxes and file dialogs.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "ui/glowne_okno.h"
#include "ui_fixture.h"

namespace velmora::test {

namespace fs = std::filesystem;

class GlowneOknoFixture : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    katalog_ = fs::temp_directory_path() /
               ("glowne-okno-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
    // The file dialogs start in the home folder.
    zapamietajZmienna("USERPROFILE");
    zapamietajZmienna("HOME");
    ::unsetenv("USERPROFILE");
    ::setenv("HOME", katalog_.c_str(), 1);
  }

  void TearDown() override {
    glowne_.reset();
    idle();
    for (const auto& [nazwa, wartosc] : zmienne_) {
      if (wartosc)
        ::setenv(nazwa.c_str(), wartosc->c_str(), 1);
      else
        ::unsetenv(nazwa.c_str());
    }
    fs::remove_all(katalog_);
    UiFixture::TearDown();
  }

  static fs::path dane() { return testDataFolder() / "ui"; }

  // The fixture file (and its file store, when it has one) copied into the scratch folder.
  std::string kopia(const std::string& nazwa, const std::string& nowaNazwa = {}) {
    const std::string cel = nowaNazwa.empty() ? nazwa : nowaNazwa;
    fs::copy_file(dane() / nazwa, katalog_ / cel, fs::copy_options::overwrite_existing);
    const fs::path fstore = dane() / (fs::path(nazwa).stem().string() + "_fstore");
    if (fs::exists(fstore))
      fs::copy(fstore, katalog_ / (fs::path(cel).stem().string() + "_fstore"), fs::copy_options::recursive);
    return (katalog_ / cel).string();
  }

  GlowneOkno& utworz(std::vector<std::string> argumenty = {"/usr/bin/velmora"}) {
    glowne_ = std::make_unique<GlowneOkno>(1300, 600, argumenty);
    glowne_->pokaz();
    idle();
    return *glowne_;
  }

  GlowneOkno& g() { return *glowne_; }
  tk::Window* okno() { return glowne_->okno(); }
  Dokument& dok() { return glowne_->dokument(); }

  template <typename T = tk::Widget>
  T* widget(const std::string& id) {
    return glowne_->findById<T>(id);
  }

  // The open windows (message boxes, dialogs) with this caption.
  tk::Window* oknoOTytule(std::u32string_view tytul) {
    auto w = windowsWithCaption(tytul);
    return w.empty() ? nullptr : w.back();
  }
  std::u32string tekstKomunikatu(tk::Window* w) {
    auto* l = w->mainWidget()->findById<tk::TextLabel>("_messageText");
    return l ? l->text() : std::u32string();
  }
  void odpowiedz(tk::Window* w, const char* przycisk) {
    ASSERT_NE(w, nullptr);
    auto* b = w->mainWidget()->findById(przycisk);
    ASSERT_NE(b, nullptr) << przycisk;
    click(b);
  }
  // Closes every error box and answers whether one was there.
  bool zamknijBledy() {
    bool byl = false;
    while (tk::Window* w = oknoOTytule(U"Error")) {
      byl = true;
      odpowiedz(w, "ACTION_OK");
    }
    return byl;
  }
  // Types the name into an open save dialog and accepts it.
  void zapiszWDialogu(tk::Window* dialog, const std::u32string& nazwa) {
    ASSERT_NE(dialog, nullptr);
    auto* edytor = dialog->mainWidget()->findById<tk::EditLine>("_name");
    ASSERT_NE(edytor, nullptr);
    edytor->setText(nazwa);
    click(dialog->mainWidget()->findById("btOK"));
  }

  static std::string czytaj(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::size_t liczbaKart() {
    Dokument& d = dok();
    return d.listaArchiwum.liczba() + d.listaZrobionych.liczba() + d.listaWToku.liczba() +
           d.listaZaakceptowanych.liczba() + d.listaNowych.liczba() + d.listaUsunietych.liczba();
  }

  fs::path katalog_;
  std::unique_ptr<GlowneOkno> glowne_;

 private:
  void zapamietajZmienna(const std::string& nazwa) {
    const char* v = std::getenv(nazwa.c_str());
    zmienne_.emplace_back(nazwa, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> zmienne_;
};

}  // namespace velmora::test
