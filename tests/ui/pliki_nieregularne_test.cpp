// Files that are not regular files, opened by every route the main window
// has: each is refused at once with an error box, and the program goes on.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "glowne_okno_fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"

namespace velmora::test {
namespace {

// Fixture that makes four paths in the test directory that are not regular files: a FIFO, the
// character device /dev/zero, a bound Unix socket and a directory, all but /dev/zero named with
// the project extension.
class PlikiNieregularne : public GlowneOknoFixture {
 public:
  void SetUp() override {
    GlowneOknoFixture::SetUp();
    const std::string fifo = (katalog_ / "kolejka.velm").string();
    // A FIFO blocks an open for reading until a writer appears, so any route that opens it before
    // checking the file type would stall the test instead of showing the error box.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string gniazdo = (katalog_ / "gniazdo.velm").string();
    gniazdo_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    // sun_path is a fixed array and must also hold the terminating NUL, so the path must be
    // strictly shorter than it before strcpy copies it in.
    ASSERT_LT(gniazdo.size(), sizeof adres.sun_path);
    std::strcpy(adres.sun_path, gniazdo.c_str());
    ASSERT_EQ(::bind(gniazdo_, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    fs::create_directory(katalog_ / "folder.velm");
    // The same four paths are tried on every opening route in the test below.
    sciezki_ = {fifo, "/dev/zero", gniazdo, (katalog_ / "folder.velm").string()};
  }
  void TearDown() override {
    // gniazdo_ stays -1 when SetUp stopped before creating the socket, so only a real descriptor
    // is closed.
    if (gniazdo_ >= 0) ::close(gniazdo_);
    GlowneOknoFixture::TearDown();
  }

  // The error box names the file; the board is an empty project in a shown window.
  void sprawdzOdmowe(const std::string& sciezka) {
    tk::Window* blad = oknoOTytule(U"Error");
    ASSERT_NE(blad, nullptr);
    EXPECT_NE(tekstKomunikatu(blad).find(tk::fromUtf8(sciezka)), std::u32string::npos)
        << tk::toUtf8(tekstKomunikatu(blad));
    // The error box must be the top modal window, not one hidden behind another dialog.
    EXPECT_EQ(app().topModal(), blad);
    zamknijBledy();
    EXPECT_TRUE(okno()->isOpen());
    EXPECT_TRUE(dok().sciezkaPliku().empty());
    EXPECT_EQ(liczbaKart(), 0u);
  }

  int gniazdo_ = -1;
  std::vector<std::string> sciezki_;
};

// Four routes times four paths gives sixteen cases, each with its own main window, and each is
// timed and then checked by sprawdzOdmowe.
TEST_F(PlikiNieregularne, KazdaDrogaOtwarciaOdmawiaOdRazu) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> drogi = {
      {"command line",
       [&](const std::string& s) {
         utworz({"/usr/bin/velmora", s});
       }},
      {"last project at start",
       [&](const std::string& s) {
         konfiguracja().dzialaniePoUruchomieniu = DzialaniePoUruchomieniu::OSTATNI_PROJEKT;
         konfiguracja().plikDoOtwarcia = s;
         utworz();
       }},
      {"open dialog",
       [&](const std::string& s) {
         utworz();
         g().naWynikDialoguOtwarcia(tk::kActionOpen, s);
         idle();
       }},
      {"dropped file",
       [&](const std::string& s) {
         utworz();
         app().deliverDrop(okno(), {s});
         idle();
       }},
  };
  for (const auto& [droga, otworz] : drogi) {
    for (const std::string& sciezka : sciezki_) {
      SCOPED_TRACE(std::string(droga) + ": " + sciezka);
      const auto poczatek = std::chrono::steady_clock::now();
      otworz(sciezka);
      // A blocking open on the FIFO, or a read of the endless /dev/zero, would not come back
      // within the one-second bound.
      EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(1));
      sprawdzOdmowe(sciezka);
      // The main window is destroyed and pending events are run so the next case starts from a new
      // window built by utworz.
      glowne_.reset();
      idle();
      // Cleared so a path stored by the last-project route is not opened again by the next case's
      // utworz.
      konfiguracja().plikDoOtwarcia.clear();
    }
  }
}

}  // namespace
}  // namespace velmora::test
