// The main window's project commands and what they show while they run.

#include "ui/glowne_okno_komendy.h"

#include <SDL.h>

#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "core/narzedzia.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/glowne_okno.h"
#include "ui/glowne_okno_okna.h"
#include "ui/okno_ostrzezen.h"
#include "ui/wczytywanie_projektu.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Translation keys; each %s is filled by tk::fill with the values given there, in order, and the
// key at 274 takes two of them.
constexpr const char* kKluczMagazynIstnieje =
    "DOCUMENT_SAVEPROJECTAS_CANT_SAVE_BECAUSE_FILESTORE_FOLDER_EXISTS_CHOOSE_OTHER_FILE_NAME_OR_RENAME_FOLDER_%s";
constexpr const char* kKluczOtwierania = "MAINWIN_TEXTWGET_TITLE_OPENING_PROJECT_%s";
constexpr const char* kKluczZapisywania = "MAINWIN_TEXTWGET_TITLE_SAVING_PROJECT";
constexpr const char* kKluczDowiazaniaMagazynu = "DOCUMENT_SAVE_AS_FILESTORE_%s_IS_LINK_TO_%s_QUESTION";

// Process-wide switch, read by every wczytajProjekt; ustawWczytywanieWTle sets it, and it stays
// false unless a caller turns it on.
bool wczytywanieWTle = false;

// A function-local static, so the test hook is created on first use and shared by every
// KomendyProjektu in the process.
std::function<void()>& podczasZapisuTestu() {
  static std::function<void()> podczas;
  return podczas;
}

// How often a long save redraws the windows.
constexpr std::uint64_t kOdstepOdswiezaniaZapisuMs = 40;

// A path from the command line: absolute ones as given, others against the
// current folder.
std::string sciezkaBezwzgledna(const std::string& sciezka) {
  // An empty path and one starting with '/' are returned untouched; only other paths are joined to
  // the current folder.
  if (sciezka.empty() || sciezka.front() == '/') return sciezka;
  std::error_code ec;
  const fs::path biezacy = fs::current_path(ec);
  // When the current folder cannot be read, the relative path is handed on as typed.
  if (ec) return sciezka;
  // lexically_normal folds dot segments without touching the disk: "a/../b.velm" from /home/u
  // gives /home/u/b.velm.
  return (biezacy / sciezka).lexically_normal().string();
}

std::u32string tekstBledu(const std::exception& e) { return tk::fromUtf8(e.what()); }

}  // namespace

// Holds references only, so the window and the document must outlive this object.
KomendyProjektu::KomendyProjektu(GlowneOkno& glowne, Dokument& dokument) : glowne_(glowne), dokument_(dokument) {}

KomendyProjektu::~KomendyProjektu() = default;

// Destroys the background load object, if any; a load already finished has left wczytywanie_ empty
// already.
void KomendyProjektu::porzucWczytywanie() { wczytywanie_.reset(); }

void KomendyProjektu::naUpuszczonePliki(const std::vector<std::string>& sciezki, tk::Window* okno) {
  tk::Window* const glowne = glowne_.okno();
  // Nothing opens once the window has closed or when the drop carried no paths.
  if (!glowne || sciezki.empty()) return;
  // A null window means the sender did not say; drops on any other window are ignored.
  if (okno != nullptr && okno != glowne) return;
  if (glowne_.zablokowane()) return;
  // Only one project can be open, so of several dropped files only the last is tried: dropping a,
  // b and c asks about c.
  glowne_.otworzZPytaniem(sciezki.back());
}

void KomendyProjektu::poPokazaniu() {
  // Set by pokazOstrzezeniaWczytywania when warnings arrived before the window was open; they are
  // shown once, then the flag is cleared.
  if (ostrzezeniaPoPokazaniu_) {
    if (OknoOstrzezen* ostrzezenia = glowne_.oknoOstrzezen()) ostrzezenia->pokaz();
  }
  ostrzezeniaPoPokazaniu_ = false;
}

void KomendyProjektu::budujWarstweZajetosci(tk::FrameLayout& rama, tk::Widget& tresc) {
  // Must run before pokazZajetosc, which does nothing while the layer and the label are null.
  trescOkna_ = &tresc;
  // Above everything else; shown while a project loads or saves.
  auto warstwa = std::make_unique<tk::VerticalLayout>("warstwaZajetosci");
  warstwa->setLayoutWidth(tk::kFill);
  warstwa->setLayoutHeight(tk::kFill);
  warstwa->setAlignment(tk::kAlignCenter);
  warstwa->setVisible(false);
  // Dims the board; transparency, not opacity.
  warstwa->setBackgroundColor(tk::Color::rgba(0, 0, 0, 170));
  auto napis = std::make_unique<tk::TextLabel>("twZajetosc");
  // 16 dip gives the label 16 on the left and right and half of that, 8, above and below.
  const int odstep = tk::dipToPixels(16);
  napis->setPadding({odstep, odstep / 2, odstep, odstep / 2});
  napis->setBackgroundColor(tk::Color::rgba(20, 20, 20, 20));
  // Under the convention in the comment above, 0 keeps the white text fully visible and 20 leaves
  // the dark box behind it nearly solid.
  napis->setTextColor(tk::Color::rgba(255, 255, 255, 0));
  napisZajetosci_ = warstwa->add(std::move(napis));
  // The frame takes ownership; only raw pointers are kept, valid while the frame holds the layer.
  warstwaZajetosci_ = rama.add(std::move(warstwa));
}

void KomendyProjektu::pokazZajetosc(const std::u32string& tekst) {
  if (!warstwaZajetosci_ || !napisZajetosci_) return;
  // A progress report that repeats the same text leaves the label alone.
  if (napisZajetosci_->text() != tekst) napisZajetosci_->setText(tk::TrText::plain(tekst));
  warstwaZajetosci_->setVisible(true);
  // The content takes no mouse or keys meanwhile, and shows it.
  if (trescOkna_) trescOkna_->setEnabled(false);
  // A press or drag that started before the busy state must not keep getting mouse events while
  // the content is disabled.
  if (tk::Window* okno = glowne_.okno()) okno->cancelCapture();
}

void KomendyProjektu::ukryjZajetosc() {
  if (trescOkna_) trescOkna_->setEnabled(true);
  if (warstwaZajetosci_) warstwaZajetosci_->setVisible(false);
}

// jako picks zapiszJako, which returns the skipped store entries and may copy a linked store when
// zgoda is given; otherwise zapiszDoPliku writes and the result stays empty.
std::vector<std::string> KomendyProjektu::zapiszZZajetoscia(const std::string& sciezka, bool jako,
                                                            const Dokument::DowiazanieMagazynu* zgoda) {
  tk::Window* const okno = glowne_.okno();
  // The busy state is drawn before the save holds the loop; errors pass on.
  pokazZajetosc(tk::tr(kKluczZapisywania));
  // The save blocks the event loop, so the layer is drawn now or it would not show until the save
  // ends.
  if (okno && okno->isOpen()) okno->update();
  // Between the pieces of the file the windows are redrawn and the window
  // system answered; input, timers and closes wait in the queue until the
  // save is over and then act on its result.
  std::uint64_t ostatnio = 0;
  // The hook captures the local ostatnio by reference, which is why both the success and the
  // exception paths clear it before leaving.
  dokument_.podczasZapisu = [&ostatnio] {
    const std::uint64_t teraz = SDL_GetTicks64();
    // Throttle: with pieces at 100, 120 and 145 ms, the windows are redrawn at 100, skipped at 120
    // (20 < 40) and redrawn at 145 (45 >= 40).
    if (ostatnio == 0 || teraz - ostatnio >= kOdstepOdswiezaniaZapisuMs) {
      // A tick of 0 is stored as 1 so that 0 keeps meaning "not yet redrawn".
      ostatnio = teraz == 0 ? 1 : teraz;
      if (tk::Application* app = tk::Application::current()) app->repaintWhileBusy();
    }
    // The test hook runs on every piece, without the throttle.
    if (podczasZapisuTestu()) podczasZapisuTestu()();
  };
  std::vector<std::string> pominiete;
  try {
    if (jako) {
      pominiete = dokument_.zapiszJako(sciezka, zgoda);
    } else {
      dokument_.zapiszDoPliku(sciezka);
    }
  } catch (...) {
    // The busy layer is removed before the error goes on, so the caller's error box is usable.
    dokument_.podczasZapisu = nullptr;
    ukryjZajetosc();
    throw;
  }
  dokument_.podczasZapisu = nullptr;
  ukryjZajetosc();
  // The file is in place, so the save stands; what failed after it is told.
  if (!dokument_.ostrzezenieZapisu().empty()) {
    // Both notes are read from the document after the write and shown in separate boxes; either
    // may be empty.
    glowne_.pokazKomunikat(tk::TrText::key("WARNINGS_WIN_WARNINIG_TITLE"),
                           tk::TrText::plain(tk::fill(tk::tr("DOCUMENT_SAVED_WITH_WARNING_%s"),
                                                      {tk::fromUtf8(dokument_.ostrzezenieZapisu())})));
  }
  if (!dokument_.uwagaZapisu().empty()) {
    glowne_.pokazKomunikat(tk::TrText::key("WARNINGS_WIN_WARNINIG_TITLE"),
                           tk::TrText::plain(tk::fromUtf8(dokument_.uwagaZapisu())));
  }
  return pominiete;
}

void KomendyProjektu::zapisz() {
  // No save runs while a background load is replacing the project.
  if (wczytuje()) return;
  if (dokument_.sciezkaPliku().empty()) {
    // A project never saved has no path, so it goes through the Save As dialog instead.
    glowne_.zapiszJako();
    return;
  }
  try {
    zapiszZZajetoscia(dokument_.sciezkaPliku());
  } catch (const std::exception& e) {
    glowne_.pokazBladTlumaczony(tekstBledu(e));
  }
}

void KomendyProjektu::otworzDialogOtwarcia() {
  tk::Window* const okno = glowne_.okno();
  if (!okno) return;
  tk::FileDialog dialog(
      tk::FileDialogKind::Open, okno, tk::TrText::key("OPENPROJECTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogMustExist | tk::kFileDialogAllowCreateFolder);
  dialog.setIcon("wczytaj");
  dialog.addFilter(tk::TrText::key("FILEFILTER_VELM_TITLE"), "*.velm");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  // The window handle is checked when the result arrives; a result after the window is gone is
  // dropped.
  dialog.onResult([zywy = glowne_.handle(), this](int akcja, const std::string& sciezka) {
    if (zywy) naWynikDialoguOtwarcia(akcja, sciezka);
  });
  dialog.show();
}

void KomendyProjektu::naWynikDialoguOtwarcia(int akcja, const std::string& sciezka) {
  // Any other action, such as cancel, leaves the project as it is.
  if (akcja == tk::kActionOpen) otworzZPytaniem(sciezka);
}

void KomendyProjektu::otworzZPytaniem(const std::string& sciezka) {
  if (sciezka.empty() || wczytuje()) return;
  if (dokument_.zmodyfikowany()) {
    // The question carries the path, and the chosen answer opens it through
    // naOdpowiedzPrzedOtwarciem.
    zapytajOZapis({false, false, sciezka});
  } else {
    glowne_.wczytajProjekt(sciezka);
  }
}

void KomendyProjektu::nowyProjekt() {
  if (wczytuje()) return;
  // Any drag ends first, putting the view back in its column before the board's project changes.
  glowne_.przerwijPrzenoszenie();
  if (dokument_.zmodyfikowany()) {
    zapytajOZapis({false, true, {}});
  } else {
    dokument_.nowyProjekt();
  }
}

void KomendyProjektu::ustawWczytywanieWTle(bool wTle) { wczytywanieWTle = wTle; }

void KomendyProjektu::ustawPodczasZapisu(std::function<void()> podczas) { podczasZapisuTestu() = std::move(podczas); }

void KomendyProjektu::wczytajProjekt(const std::string& sciezka) {
  if (sciezka.empty() || wczytuje()) return;
  glowne_.przerwijPrzenoszenie();
  if (wczytywanieWTle) {
    // The board empties now; the project is read into a document of its own
    // and taken over whole when complete.
    dokument_.nowyProjekt();
    pokazZajetosc(tk::fill(tk::tr(kKluczOtwierania), {U"0%"}));
    // Both callbacks capture this, and the load object lives in wczytywanie_, so destroying the
    // commands with it ends them together.
    wczytywanie_ = std::make_unique<WczytywanieProjektu>(
        sciezka, [this](int procent) { naPostepWczytywania(procent); },
        [this](WczytywanieProjektu::Wynik& w) { naKoniecWczytywania(std::move(w.dokument), w.ostrzezenia, w.blad); });
    return;
  }
  // The synchronous path finishes before returning; on an exception the error box is shown and no
  // warnings are listed.
  std::vector<std::u32string> ostrzezenia;
  try {
    dokument_.wczytajZPliku(sciezka, ostrzezenia);
    if (tk::Window* okno = glowne_.okno()) okno->requestRedraw();
  } catch (const std::exception& e) {
    glowne_.pokazBladTlumaczony(tekstBledu(e));
    return;
  }
  pokazOstrzezeniaWczytywania(ostrzezenia);
}

void KomendyProjektu::naPostepWczytywania(int procent) {
  // Progress that arrives after the load was dropped or finished changes nothing.
  if (!wczytuje()) return;
  pokazZajetosc(tk::fill(tk::tr(kKluczOtwierania), {tk::fromUtf8(std::to_string(procent)) + U"%"}));
}

void KomendyProjektu::naKoniecWczytywania(std::unique_ptr<Dokument> wczytany,
                                          const std::vector<std::u32string>& ostrzezenia, const std::u32string& blad) {
  // The thread has nothing left to do; it ends here.
  const std::unique_ptr<WczytywanieProjektu> skonczone = std::move(wczytywanie_);
  ukryjZajetosc();
  if (tk::Window* okno = glowne_.okno()) okno->updateAllActionStates();
  // A null document marks a failed load, and blad then holds the message; the board stays as the
  // empty new project made at the start.
  if (!wczytany) {
    glowne_.pokazBladTlumaczony(blad);
    return;
  }
  // The contents move into the document the window already holds, so references to dokument_ stay
  // valid; the loaded copy is freed right after.
  dokument_.przejmijWczytany(*wczytany);
  wczytany.reset();
  if (tk::Window* okno = glowne_.okno()) okno->requestRedraw();
  pokazOstrzezeniaWczytywania(ostrzezenia);
}

void KomendyProjektu::pokazOstrzezeniaWczytywania(const std::vector<std::u32string>& ostrzezenia) {
  tk::Window* const okno = glowne_.okno();
  if (!ostrzezenia.empty() && okno) {
    // The warnings go to the window kept by okna(); it is filled even when it can be shown only
    // later.
    OknoOstrzezen* oknoOstrzezen = glowne_.okna().utworz<OknoOstrzezen>();
    oknoOstrzezen->pokazOstrzezenia(ostrzezenia);
    // At start-up the main window is not shown yet; the warnings go above it.
    if (okno->isOpen()) {
      oknoOstrzezen->pokaz();
    } else {
      ostrzezeniaPoPokazaniu_ = true;
    }
  }
}

void KomendyProjektu::zapiszJako(bool zamknijPo, bool nowyProjektPo, const std::string& otworzPo) {
  tk::Window* const okno = glowne_.okno();
  if (!okno || wczytuje()) return;
  tk::FileDialog dialog(
      tk::FileDialogKind::Save, okno, tk::TrText::key("SAVEPROJECTDLG_TITLE"),
      tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogAskOverwrite | tk::kFileDialogAllowCreateFolder);
  dialog.setIcon("zapisz_jako");
  dialog.addFilter(tk::TrText::key("FILEFILTER_VELM_TITLE"), "*.velm");
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setDefaultExtension(".velm");
  dialog.setInitialName(tk::tr("UNKNOWN_FILE_NAME"));
  dialog.setStartFolder(Narzedzia::katalogDomowy());
  dialog.onResult([zywy = glowne_.handle(), this](int akcja, const std::string& sciezka) {
    if (zywy) naWynikDialoguZapisuJako(akcja, sciezka);
  });
  // Remembered before the dialog shows, so naWynikDialoguZapisuJako knows what to run after a
  // successful save.
  zadanieZapisuJako_ = Kontynuacja{zamknijPo, nowyProjektPo, otworzPo};
  dialog.show();
}

void KomendyProjektu::naWynikDialoguZapisuJako(int akcja, const std::string& sciezka) {
  // Taken and cleared first, so a later dialog result cannot reuse this continuation.
  std::optional<Kontynuacja> po = std::move(zadanieZapisuJako_);
  zadanieZapisuJako_.reset();
  // Cancelling drops the continuation too: a close, new project or open that waited on this save
  // does not happen.
  if (akcja != tk::kActionSave || sciezka.empty()) return;
  std::optional<Dokument::DowiazanieMagazynu> dowiazanie;
  try {
    std::error_code ec;
    const fs::path bezwzgledna = fs::absolute(fs::path(sciezka), ec);
    // If the path cannot be made absolute, its folder is taken from the path as given.
    const std::string folder = (ec ? fs::path(sciezka) : bezwzgledna).parent_path().string();
    // Used only to name the store in the error message below.
    const std::string noweFstore = Dokument::sciezkaFstoreDlaPliku(folder, sciezka);
    // Anything of that name counts, but the store a killed Save As left there.
    if (Dokument::magazynZajety(sciezka)) {
      throw std::runtime_error(tk::toUtf8(tk::fill(tk::tr(kKluczMagazynIstnieje), {tk::fromUtf8(noweFstore)})));
    }
    // Empty means the current store is not a link, so the save goes on without a question.
    dowiazanie = dokument_.dowiazanieMagazynu();
  } catch (const std::exception& e) {
    glowne_.pokazBladTlumaczony(tekstBledu(e));
    return;
  }
  if (!dowiazanie) {
    zapiszJakoIDalej(sciezka, po, nullptr);
    return;
  }
  // A received store may point anywhere (the user's home): it is copied only
  // once the user has seen where. No leaves everything as it was.
  tk::Window* const okno = glowne_.okno();
  if (!okno) return;
  // Buttons No and Yes with default index 0, so Enter answers No; the handler holds copies of the
  // path, the continuation and the link, as it outlives this call.
  tk::messageBox(
      *okno, tk::TrText::key("SAVEPROJECTDLG_TITLE"),
      tk::TrText::plain(
          tk::fill(tk::tr(kKluczDowiazaniaMagazynu), {tk::fromUtf8(Narzedzia::doPokazania(dowiazanie->sciezka)),
                                                      tk::fromUtf8(Narzedzia::doPokazania(dowiazanie->cel))})),
      {tk::kActionNo, tk::kActionYes}, 0,
      [this, sciezka, po = std::move(po), zgoda = *dowiazanie](int odpowiedz) {
        // The copy reads the folder shown, held since; Save As refuses
        // where the link leads elsewhere by now.
        if (odpowiedz == tk::kActionYes) zapiszJakoIDalej(sciezka, po, &zgoda);
        return true;
      },
      &glowne_);
}

// zgoda is null when no link needed the user's consent.
void KomendyProjektu::zapiszJakoIDalej(const std::string& sciezka, const std::optional<Kontynuacja>& po,
                                       const Dokument::DowiazanieMagazynu* zgoda) {
  try {
    // The store is copied and the file written as one step (or not at all).
    const std::vector<std::string> pominiete = zapiszZZajetoscia(sciezka, true, zgoda);
    if (!pominiete.empty()) {
      std::u32string lista;
      // Entries are joined with ", ": {"a", "b"} gives "a, b".
      for (const std::string& p : pominiete) lista += (lista.empty() ? U"" : U", ") + tk::fromUtf8(p);
      glowne_.pokazKomunikat(tk::TrText::key("WARNINGS_WIN_WARNINIG_TITLE"),
                             tk::TrText::plain(tk::fill(tk::tr("DOCUMENT_SAVEPROJECTAS_SKIPPED_ENTRIES_%s"), {lista})));
    }
  } catch (const BladZapisuJako& e) {
    // The entry that failed goes to the log; the user is told what it means.
    tk::logWarning(std::string("Save As failed: ") + e.what());
    glowne_.pokazBladTlumaczony(tk::fromUtf8(e.komunikat()));
    return;
  } catch (const std::exception& e) {
    glowne_.pokazBladTlumaczony(tekstBledu(e));
    return;
  }
  // The continuation runs only after the save succeeded; every error path above returns first.
  if (po) wykonaj(*po);
}

void KomendyProjektu::zapytajOZapis(Kontynuacja po) {
  tk::Window* const okno = glowne_.okno();
  if (!okno) return;
  // Buttons Cancel, No and Yes with default index 0, so Enter cancels.
  tk::messageBox(
      *okno, tk::TrText::key("MESSAGEBOX_TITLE_SAVE_DOCUMENT_QUESTION"),
      tk::TrText::key("MAINWIN_MESSAGEBOX_UNSAVED_CHANGES_QUESTION"),
      {tk::kActionCancel, tk::kActionNo, tk::kActionYes}, 0,
      [this, po = std::move(po)](int akcja) {
        // Flags are checked in the order close, new project, open; the callers set only one.
        if (po.zamknij) return naOdpowiedzPrzedZamknieciem(akcja);
        if (po.nowyProjekt) return naOdpowiedzPrzedNowymProjektem(akcja);
        return naOdpowiedzPrzedOtwarciem(akcja, po.otworz);
      },
      &glowne_);
}

bool KomendyProjektu::naOdpowiedzPrzedZamknieciem(int akcja) { return naOdpowiedz(akcja, {true, false, {}}); }

bool KomendyProjektu::naOdpowiedzPrzedNowymProjektem(int akcja) { return naOdpowiedz(akcja, {false, true, {}}); }

bool KomendyProjektu::naOdpowiedzPrzedOtwarciem(int akcja, const std::string& sciezka) {
  return naOdpowiedz(akcja, {false, false, sciezka});
}

// Yes saves first, No runs the continuation without saving, and any other answer (Cancel) does
// nothing; every path returns true.
bool KomendyProjektu::naOdpowiedz(int akcja, const Kontynuacja& po) {
  if (akcja == tk::kActionYes) {
    if (dokument_.sciezkaPliku().empty()) {
      // With no file path, Save As takes over and carries the continuation to its own result.
      glowne_.zapiszJako(po.zamknij, po.nowyProjekt, po.otworz);
      return true;
    }
    try {
      zapiszZZajetoscia(dokument_.sciezkaPliku());
    } catch (const std::exception& e) {
      glowne_.pokazBladTlumaczony(tekstBledu(e));
      return true;
    }
    // The continuation runs only when the save has left the document unmodified.
    if (!dokument_.zmodyfikowany()) wykonaj(po);
  } else if (akcja == tk::kActionNo) {
    wykonaj(po);
  }
  return true;
}

void KomendyProjektu::wykonaj(const Kontynuacja& po) {
  tk::Window* const okno = glowne_.okno();
  // A close from the program asks nothing again.
  if (po.zamknij && okno) okno->close();
  // Runs in order: close, then new project, then open; only the fields that are set act.
  if (po.nowyProjekt) dokument_.nowyProjekt();
  if (!po.otworz.empty()) glowne_.wczytajProjekt(po.otworz);
}

void KomendyProjektu::start(const std::vector<std::string>& argumenty) {
  Konfiguracja* konf = konfiguracja();
  // An empty list (possible on Linux) counts as no argument.
  if (argumenty.size() <= 1) {
    if (konf && (konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::OSTATNI_PROJEKT ||
                 konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::WYBRANY_PROJEKT)) {
      // An empty configured path is ignored by wczytajProjekt.
      glowne_.wczytajProjekt(konf->plikDoOtwarcia);
    }
  } else {
    glowne_.wczytajProjekt(sciezkaBezwzgledna(argumenty[1]));
  }
  tk::Window* const okno = glowne_.okno();
  if (!konf || !okno) return;
  std::int32_t w = konf->oknoSzerokosc;
  std::int32_t h = konf->oknoWysokosc;
  // INT32_MIN marks an unset size; only a fully set one is clamped, so 100x50 becomes at least
  // 320x200.
  if (w != INT32_MIN && h != INT32_MIN) {
    const tk::Size rozmiar = rozmiarOknaDoUzycia(w, h);
    w = rozmiar.w;
    h = rozmiar.h;
  }
  // An unset or off-screen position comes back as INT32_MIN, leaving the placement to the window
  // manager.
  const tk::Point pozycja = pozycjaOknaDoUzycia(konf->oknoX, konf->oknoY, w, h);
  okno->setRect(pozycja.x, pozycja.y, w, h);
  if (konf->stanOkna == tk::kWindowMaximised) okno->maximise();
}

void KomendyProjektu::zapiszStanOkna() {
  tk::Window* const okno = glowne_.okno();
  Konfiguracja* konf = konfiguracja();
  if (!konf || !okno) return;
  // Closed while loading, the project being read stays the last one.
  if (konf->dzialaniePoUruchomieniu == DzialaniePoUruchomieniu::OSTATNI_PROJEKT)
    konf->plikDoOtwarcia = wczytywanie_ ? wczytywanie_->sciezka() : dokument_.sciezkaPliku();
  const bool zmaksymalizowane = okno->state() == tk::kWindowMaximised;
  konf->stanOkna = zmaksymalizowane ? Konfiguracja::STAN_OKNA_ZMAKSYMALIZOWANY : Konfiguracja::STAN_OKNA_NORMALNY;
  // The current rectangle is stored even when maximised; start passes it to setRect before
  // maximising again.
  const tk::Rect r = okno->rect();
  konf->oknoX = r.x;
  konf->oknoY = r.y;
  konf->oknoSzerokosc = r.w;
  konf->oknoWysokosc = r.h;
}

bool KomendyProjektu::czyMoznaZamknac() {
  // The window state is recorded even when the close is then refused.
  zapiszStanOkna();
  if (dokument_.zmodyfikowany()) {
    // The close waits for the answer; an answer that leads to closing does so through wykonaj,
    // which closes the window.
    zapytajOZapis({true, false, {}});
    return false;
  }
  return true;
}

}  // namespace velmora
