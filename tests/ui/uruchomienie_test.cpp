// The program's start and end, run headless through the toolkit's start-up
// with the loop ending at once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/zasoby.h"
#include "core/konfiguracja.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/glowne_okno.h"
#include "ui/okno_konfiguracja.h"
#include "ui/uruchomienie.h"
#include "ui/wybor_dpi.h"
#include "ui/wybor_rozmiaru_fonta.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// What the run looked like just before its message loop.
struct StanPrzedPetla {
  // Set by the hook, so a test can tell that the run reached its loop.
  bool byl = false;
  std::string jezyk;
  // -1 tells "not recorded" apart from the 0 a run may set.
  int dpiOverride = -1;
  std::string krojFonta;
  std::int32_t rozmiarFonta = 0;
  int trybDialogow = -1;
  std::string ikona;
  std::u32string tytul;
  tk::Size rozmiarOkna{0, 0};
  // Whether the main window's top widget is a FrameLayout.
  bool ramkaJakoGlowny = false;
  bool oknoPokazane = false;
  // Theme change notifications counted up to the hook, not the whole run.
  int powiadomienia = 0;
  // The configuration's raw values, kept apart from the clamped ones the run applied.
  std::int32_t rozmiarFontaKonfiguracji = 0;
  std::int32_t szerokoscKonfiguracji = 0;
  std::vector<std::string> argumenty;
  // rozmiarOknaDoUzycia applied to the largest int32 size gives the biggest window size the
  // program accepts on the dummy display.
  tk::Size najwiekszyRozmiar{0, 0};
};

// Options for every run; SetUp resets them, then sets przedPetla.
OpcjeUruchomienia gOpcje;
// Raised by each themeChangedSignal while the fixture's connection lives.
int gPowiadomienia = 0;
// What happens, in order: the loop's end (the main window closing) and the write.
std::vector<std::string> gPrzebieg;
// Kept so that TearDown can drop the connection to a window that no longer exists.
tk::Connection gKoniecPetli;
StanPrzedPetla gStan;
// What the test does in place of the user just before the loop.
std::function<void(GlowneOkno&)> gAkcja;

// The entry function given to tk::runProgram. It runs the program with the built-in resources and
// the test's options.
int wejscieTestowe(const std::vector<std::string>& argumenty) {
  return przebiegProgramu(argumenty, zasobyWbudowane(), gOpcje);
}

// Records writes (and may fail them) around the real configuration.
class KonfiguracjaZapisujaca : public Konfiguracja {
 public:
  explicit KonfiguracjaZapisujaca(bool zawiedzie) : zawiedzie_(zawiedzie) {}
  // The write is recorded before it may throw, so gPrzebieg shows the attempt even when it fails.
  void zapisz() const override {
    gPrzebieg.push_back("zapisz");
    if (zawiedzie_) throw std::runtime_error("disk full");
    Konfiguracja::zapisz();
  }

 private:
  bool zawiedzie_;
};

class Uruchomienie : public ::testing::Test {
 protected:
  // Each test gets its own XDG_DATA_HOME, named after the test and the process id and emptied
  // first, so no configuration file carries over between tests.
  void SetUp() override {
    tk::setFatalErrorBoxEnabled(false);
    const char* baza = std::getenv("XDG_DATA_HOME");
    fs::path katalog = baza ? fs::path(baza) : fs::temp_directory_path();
    katalog /= std::string("uruchomienie-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid());
    fs::remove_all(katalog);
    fs::create_directories(katalog);
    katalog_ = katalog;
    // Read again so TearDown can restore it. mialXdg_ tells an unset variable apart from an empty
    // one.
    const char* stary = std::getenv("XDG_DATA_HOME");
    staryXdg_ = stary ? stary : "";
    mialXdg_ = stary != nullptr;
    ::setenv("XDG_DATA_HOME", katalog.c_str(), 1);
    // The file the program is expected to read and write under the new base directory.
    plik_ = katalog / "tusnelvor" / "velmora" / "velmora.conf";

    tk::setDpiOverride(0);
    // The language the run sets is already in force, as on a real start, where
    // no window exists yet: its change is not counted as the program's notification.
    zarejestrujZasoby(zasobyWbudowane());
    tk::Translator::instance().setLanguage("en");
    // Every global the hooks write is reset, because they outlive each test.
    gOpcje = {};
    gPrzebieg.clear();
    gStan = {};
    gPowiadomienia = 0;
    // By default the hook closes the main window at once, which ends the loop.
    gAkcja = [](GlowneOkno& g) { g.okno()->close(); };
    // Runs just before the message loop and takes a snapshot of the application, the window and
    // the configuration, then does the test's action.
    gOpcje.przedPetla = [](GlowneOkno& g) {
      tk::Application& app = tk::Application::instance();
      gStan.byl = true;
      gStan.jezyk = tk::Translator::instance().language();
      gStan.dpiOverride = app.dpiOverride();
      gStan.krojFonta = app.themeFontFace();
      gStan.rozmiarFonta = app.themeFontSize();
      gStan.trybDialogow = app.dialogMode();
      gStan.ikona = app.defaultWindowIcon();
      gStan.tytul = g.okno()->caption();
      gStan.rozmiarOkna = g.okno()->size();
      gStan.ramkaJakoGlowny = dynamic_cast<tk::FrameLayout*>(g.okno()->mainWidget()) != nullptr;
      gStan.oknoPokazane = g.okno()->isOpen();
      gStan.powiadomienia = gPowiadomienia;
      gStan.rozmiarFontaKonfiguracji = konfiguracja()->rozmiarFonta;
      gStan.szerokoscKonfiguracji = konfiguracja()->oknoSzerokosc;
      gStan.argumenty = g.argumenty();
      gStan.najwiekszyRozmiar = rozmiarOknaDoUzycia(INT32_MAX, INT32_MAX);
      // The closing is recorded, so tests can check that the write comes after the loop has ended.
      gKoniecPetli = g.okno()->closed.connect([](tk::Window*) { gPrzebieg.push_back("koniec petli"); });
      gAkcja(g);
    };
    polaczenie_ = tk::themeChangedSignal().connect([] { ++gPowiadomienia; });
    // Only errors are kept; warnings do not count.
    tk::Logger::instance().setSink([this](tk::LogLevel poziom, std::string_view tekst) {
      if (poziom == tk::LogLevel::Error) bledy_.emplace_back(tekst);
    });
  }

  void TearDown() override {
    polaczenie_.reset();
    gKoniecPetli.reset();
    tk::Logger::instance().setSink(nullptr);
    tk::setDpiOverride(0);
    if (mialXdg_)
      ::setenv("XDG_DATA_HOME", staryXdg_.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(katalog_);
  }

  void zapiszPlik(const std::string& tekst) {
    fs::create_directories(plik_.parent_path());
    // Binary mode writes the text byte for byte.
    std::ofstream(plik_, std::ios::binary) << tekst;
  }

  // Starts from a default configuration, so every field the lambda leaves alone is written with
  // its default value.
  void zapiszKonfiguracje(const std::function<void(Konfiguracja&)>& zmiana) {
    Konfiguracja k;
    zmiana(k);
    zapiszPlik(k.doTekstu());
  }

  std::string czytajPlik() const {
    std::ifstream in(plik_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // argv points into the strings of the by-value copy, which lives until runProgram returns, and
  // ends with a null entry as C's argv does.
  int uruchom(std::vector<std::string> argumenty = {"/usr/bin/velmora"}) {
    std::vector<char*> argv;
    for (auto& a : argumenty) argv.push_back(a.data());
    argv.push_back(nullptr);
    return tk::runProgram(int(argumenty.size()), argv.data(), &wejscieTestowe);
  }

  fs::path katalog_;
  fs::path plik_;
  std::string staryXdg_;
  bool mialXdg_ = false;
  tk::Connection polaczenie_;
  std::vector<std::string> bledy_;
};

// With no file, the run uses the defaults: English, no DPI override, font size 10 and no theme
// notification. On exit it writes a default configuration, and the global configuration is cleared
// afterwards.
TEST_F(Uruchomienie, BezPlikuKonfiguracjiDomyslneINoweDomyslnePrzyWyjsciu) {
  EXPECT_EQ(uruchom({"/usr/bin/velmora", "tablica.velm"}), 0);
  ASSERT_TRUE(gStan.byl);
  EXPECT_EQ(gStan.jezyk, "en");
  EXPECT_EQ(gStan.dpiOverride, 0);
  EXPECT_EQ(gStan.rozmiarFonta, tk::makeScaledFontSize(10));
  EXPECT_EQ(gStan.powiadomienia, 0);
  EXPECT_EQ(gPowiadomienia, 0);
  EXPECT_EQ(gStan.trybDialogow, 0);
  EXPECT_EQ(gStan.ikona, "ikona_programu");
  EXPECT_EQ(gStan.tytul, U"Velmora - Unknown");
  EXPECT_TRUE(gStan.ramkaJakoGlowny);
  EXPECT_TRUE(gStan.oknoPokazane);
  EXPECT_EQ(gStan.argumenty, (std::vector<std::string>{"/usr/bin/velmora", "tablica.velm"}));
  // 1300 by 600, narrowed to the dummy display when that is smaller.
  EXPECT_EQ(gStan.rozmiarOkna.w, std::min(1300, gStan.najwiekszyRozmiar.w));
  EXPECT_EQ(gStan.rozmiarOkna.h, 600);
  EXPECT_TRUE(bledy_.empty());
  EXPECT_EQ(czytajPlik(), Konfiguracja().doTekstu());
  EXPECT_EQ(konfiguracja(), nullptr);
}

TEST_F(Uruchomienie, UstawieniaZOknaZapisaneNaKoniecIPrzyjetePrzyKolejnymStarcie) {
  gAkcja = [](GlowneOkno& g) {
    g.pokazKonfiguracje();
    OknoKonfiguracja& o = *g.oknoKonfiguracja();
    o.rbPolski()->setChecked(true);
    o.wyborDPI()->ustawDPI(150);
    o.wyborRozmiaru()->ustawRozmiar(14);
    // The window's choices go into the global configuration here. The run then writes that
    // configuration after its loop ends.
    o.zapiszUstawienia(*konfiguracja());
    o.zamknij();
    g.okno()->close();
  };
  EXPECT_EQ(uruchom(), 0);
  Konfiguracja zapisana;
  zapisana.wczytajZTekstu(czytajPlik());
  EXPECT_EQ(zapisana.jezyk, "pl");
  EXPECT_EQ(zapisana.dpi, 150);
  EXPECT_EQ(zapisana.rozmiarFonta, 14);

  // The second run starts from the file the first one wrote.
  gAkcja = [](GlowneOkno& g) { g.okno()->close(); };
  EXPECT_EQ(uruchom(), 0);
  EXPECT_EQ(gStan.jezyk, "pl");
  EXPECT_EQ(gStan.dpiOverride, 150);
  EXPECT_EQ(gStan.rozmiarFonta, tk::makeScaledFontSize(14));
}

TEST_F(Uruchomienie, KolejneUruchomienieCzytaZapisanyPlik) {
  zapiszKonfiguracje([](Konfiguracja& k) { k.jezyk = "pl"; });
  EXPECT_EQ(uruchom(), 0);
  EXPECT_EQ(gStan.jezyk, "pl");
  // The caption follows the language read from the file.
  EXPECT_EQ(gStan.tytul, U"Velmora - Nieznany");
  Konfiguracja zapisana;
  zapisana.wczytajZTekstu(czytajPlik());
  EXPECT_EQ(zapisana.jezyk, "pl");
}

struct PrzypadekDpi {
  std::int32_t dpi;
  int oczekiwanyOverride;
  int powiadomienia;
};

// In these cases 72 to 500 are taken as the override, while 600 and 71 fall back to 0. Each of
// these still gives one notification; only 0 gives none.
TEST_F(Uruchomienie, DpiZPlikuPrzyjeteLubOdrzuconeZawszeZJednymPowiadomieniem) {
  for (const PrzypadekDpi& p : {PrzypadekDpi{96, 96, 1}, PrzypadekDpi{600, 0, 1}, PrzypadekDpi{71, 0, 1},
                                PrzypadekDpi{72, 72, 1}, PrzypadekDpi{500, 500, 1}, PrzypadekDpi{0, 0, 0}}) {
    SCOPED_TRACE(p.dpi);
    // SetUp runs once for the whole loop, so the override and the counter are reset by hand before
    // each case.
    tk::setDpiOverride(0);
    gPowiadomienia = 0;
    zapiszKonfiguracje([&](Konfiguracja& k) { k.dpi = p.dpi; });
    EXPECT_EQ(uruchom(), 0);
    EXPECT_EQ(gStan.dpiOverride, p.oczekiwanyOverride);
    EXPECT_EQ(gStan.powiadomienia, p.powiadomienia);
    // The configuration keeps what it read, also a refused value.
    Konfiguracja zapisana;
    zapisana.wczytajZTekstu(czytajPlik());
    // A refused DPI is still written back as it was read.
    EXPECT_EQ(zapisana.dpi, p.dpi);
  }
}

// Setting the face and the size together gives a single notification, not one for each.
TEST_F(Uruchomienie, KrojIRozmiarFontaDajaJednoPowiadomienie) {
  zapiszKonfiguracje([](Konfiguracja& k) {
    k.nazwaFonta = "DejaVu Sans";
    k.rozmiarFonta = 12;
  });
  EXPECT_EQ(uruchom(), 0);
  EXPECT_EQ(gStan.krojFonta, "DejaVu Sans");
  EXPECT_EQ(gStan.rozmiarFonta, tk::makeScaledFontSize(12));
  EXPECT_EQ(gStan.powiadomienia, 1);
  EXPECT_EQ(gPowiadomienia, 1);
}

TEST_F(Uruchomienie, SamKrojFontaTezPowiadamia) {
  zapiszKonfiguracje([](Konfiguracja& k) { k.nazwaFonta = "Liberation Sans"; });
  EXPECT_EQ(uruchom(), 0);
  EXPECT_EQ(gStan.krojFonta, "Liberation Sans");
  EXPECT_EQ(gStan.rozmiarFonta, tk::makeScaledFontSize(10));
  EXPECT_EQ(gStan.powiadomienia, 1);
}

// Sizes 0 and -12 are raised to the minimum, while 100000 and a value with the scaled flag set are
// lowered to the maximum. 72 and 6 are kept. In every case the configuration keeps, and writes
// back, the value it read.
TEST_F(Uruchomienie, NieuzytecznyRozmiarFontaOgraniczonyKonfiguracjaZachowujeOdczytany) {
  struct Przypadek {
    std::int32_t zapisany;
    std::int32_t uzyty;
  };
  for (const Przypadek& p :
       {Przypadek{0, kMinimalnyRozmiarFonta}, Przypadek{-12, kMinimalnyRozmiarFonta},
        Przypadek{100000, kMaksymalnyRozmiarFonta}, Przypadek{tk::kFontSizeScaledFlag | 3, kMaksymalnyRozmiarFonta},
        Przypadek{72, 72}, Przypadek{6, 6}}) {
    SCOPED_TRACE(p.zapisany);
    zapiszKonfiguracje([&](Konfiguracja& k) { k.rozmiarFonta = p.zapisany; });
    EXPECT_EQ(uruchom(), 0);
    EXPECT_EQ(gStan.rozmiarFonta, tk::makeScaledFontSize(p.uzyty));
    EXPECT_EQ(gStan.rozmiarFontaKonfiguracji, p.zapisany);
    Konfiguracja zapisana;
    zapisana.wczytajZTekstu(czytajPlik());
    EXPECT_EQ(zapisana.rozmiarFonta, p.zapisany);
  }
}

// A first run measures the largest size. Then 0x0 and negative sizes become the minimum, huge ones
// become the largest, an INT32_MIN width becomes 320 with an INT32_MAX height cut to the largest
// height, and 500x400 is kept.
TEST_F(Uruchomienie, NieuzytecznyRozmiarOknaOgraniczony) {
  // The dummy display's size, as the program sees it.
  ASSERT_EQ(uruchom(), 0);
  const tk::Size najwiekszy = gStan.najwiekszyRozmiar;
  ASSERT_GE(najwiekszy.w, kMinimalnaSzerokoscOkna);
  ASSERT_LT(najwiekszy.w, 100000);
  struct Przypadek {
    std::int32_t w, h;
    tk::Size oczekiwany;
  };
  for (const Przypadek& p :
       {Przypadek{0, 0, {kMinimalnaSzerokoscOkna, kMinimalnaWysokoscOkna}},
        Przypadek{-50, -1, {kMinimalnaSzerokoscOkna, kMinimalnaWysokoscOkna}}, Przypadek{100000, 90000, najwiekszy},
        Przypadek{INT32_MIN, INT32_MAX, {320, najwiekszy.h}}, Przypadek{500, 400, {500, 400}}}) {
    SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h));
    zapiszKonfiguracje([&](Konfiguracja& k) {
      k.oknoSzerokosc = p.w;
      k.oknoWysokosc = p.h;
    });
    EXPECT_EQ(uruchom(), 0);
    EXPECT_EQ(gStan.rozmiarOkna.w, p.oczekiwany.w);
    EXPECT_EQ(gStan.rozmiarOkna.h, p.oczekiwany.h);
    // The configuration keeps the width it read, not the clamped one.
    EXPECT_EQ(gStan.szerokoscKonfiguracji, p.w);
  }
}

// A file with no "file" section logs one error and starts with the defaults, ignoring its "pl". It
// is then rewritten as a default configuration, which has that section.
TEST_F(Uruchomienie, PlikBezSekcjiFileLogowanyStartZDomyslnymiIPoprawnyPlikNaKoniec) {
  zapiszPlik(R"({"gui": {"jezyk": "pl", "dpi": 96}})");
  EXPECT_EQ(uruchom(), 0);
  ASSERT_EQ(bledy_.size(), 1u);
  EXPECT_EQ(gStan.jezyk, "en");
  EXPECT_EQ(gStan.dpiOverride, 0);
  EXPECT_EQ(gStan.powiadomienia, 0);
  const std::string zapisany = czytajPlik();
  EXPECT_EQ(zapisany, Konfiguracja().doTekstu());
  const nlohmann::json korzen = nlohmann::json::parse(zapisany);
  EXPECT_TRUE(korzen.contains("file"));
}

TEST_F(Uruchomienie, ZapisPoPetliAleZanimWynikWraca) {
  gOpcje.utworzKonfiguracje = [] { return std::make_unique<KonfiguracjaZapisujaca>(false); };
  // Quitting with 3 ends the loop. That value is the run's result, returned only after the write.
  gAkcja = [](GlowneOkno&) { tk::Application::instance().quit(3); };
  EXPECT_EQ(uruchom(), 3);
  EXPECT_EQ(gPrzebieg, (std::vector<std::string>{"koniec petli", "zapisz"}));
  EXPECT_TRUE(fs::exists(plik_));
}

TEST_F(Uruchomienie, BladZapisuLogowanyWynikPetliZwracany) {
  gOpcje.utworzKonfiguracje = [] { return std::make_unique<KonfiguracjaZapisujaca>(true); };
  // The failed write is logged as an error, and the loop's result 0 is still returned.
  EXPECT_EQ(uruchom(), 0);
  EXPECT_EQ(gPrzebieg, (std::vector<std::string>{"koniec petli", "zapisz"}));
  EXPECT_EQ(bledy_, (std::vector<std::string>{"disk full"}));
}

TEST_F(Uruchomienie, BladUciekajacyZWejsciaDajeKodJedenIBezZapisu) {
  // An exception escaping the hook makes runProgram return 1 and print the message to stderr. No
  // file is written, and the global configuration is cleared.
  gAkcja = [](GlowneOkno&) { throw std::runtime_error("the board fell over"); };
  testing::internal::CaptureStderr();
  const int kod = uruchom();
  const std::string stderrTekst = testing::internal::GetCapturedStderr();
  EXPECT_EQ(kod, 1);
  EXPECT_NE(stderrTekst.find("the board fell over"), std::string::npos);
  EXPECT_FALSE(fs::exists(plik_));
  EXPECT_EQ(konfiguracja(), nullptr);
}

// The theme names drawables that no resource carries, on purpose: a start
// that draws the board says nothing about them.
TEST_F(Uruchomienie, StartBezOstrzezenORysunkachBrakujacychCelowo) {
  std::vector<std::string> ostrzezenia;
  tk::Logger::instance().setSink([&](tk::LogLevel, std::string_view tekst) {
    if (tekst.find("Drawable resource not found") != std::string_view::npos) ostrzezenia.emplace_back(tekst);
  });
  // The run starts with an empty absent-on-purpose list and an empty cache, so every drawable is
  // looked up again during it.
  tk::DrawableCache::instance().setAbsentOnPurpose({});
  tk::DrawableCache::instance().clear();
  gAkcja = [](GlowneOkno& g) {
    // Running to idle lets the board be laid out and drawn before the window closes.
    tk::Application::instance().runUntilIdle();
    g.okno()->close();
  };
  EXPECT_EQ(uruchom(), 0);
  // The message, and so front(), is evaluated only when the expectation fails, that is when the
  // vector is not empty.
  EXPECT_TRUE(ostrzezenia.empty()) << ostrzezenia.front();
}

// The clamp maps the extremes of int32 to the minimum and maximum and keeps a usable size such as
// 10.
TEST(RozmiarFonta, OgraniczenieDoUzytecznych) {
  EXPECT_EQ(rozmiarFontaDoUzycia(10), 10);
  EXPECT_EQ(rozmiarFontaDoUzycia(0), kMinimalnyRozmiarFonta);
  EXPECT_EQ(rozmiarFontaDoUzycia(INT32_MIN), kMinimalnyRozmiarFonta);
  EXPECT_EQ(rozmiarFontaDoUzycia(INT32_MAX), kMaksymalnyRozmiarFonta);
}

}  // namespace
}  // namespace velmora
