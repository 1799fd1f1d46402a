/*
 * Runs the add-file window of one card: a header, a description, a path field with a chooser, a
 * display-name field and Cancel/OK. Each edit of either field reruns sprawdzPlik, which tests the
 * typed path on disk and enables OK only for an existing regular file with a usable name. OK calls
 * dodajPlik, which refuses a store that is a link and copies the source to "number/name" in the
 * store, asking first before replacing another file there. It then creates or renames the card's
 * link and records the activity, and any error found on OK goes to a message box rather than the
 * error line.
 */
#include "ui/okno_dodaj_plik_do_fstore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/data_czas.h"
#include "core/dokument.h"
#include "core/link.h"
#include "core/narzedzia.h"
#include "core/wpis.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "ui/kontrolki.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr NaglowekKarty::KluczeOszacowan kKluczeOszacowan = {
    "ADD_FILE_WIN_ESTIMATION_ICON_0_TOOLTIP", "ADD_FILE_WIN_ESTIMATION_ICON_1_TOOLTIP",
    "ADD_FILE_WIN_ESTIMATION_ICON_2_TOOLTIP", "ADD_FILE_WIN_ESTIMATION_ICON_3_TOOLTIP",
    "ADD_FILE_WIN_ESTIMATION_ICON_5_TOOLTIP", "ADD_FILE_WIN_ESTIMATION_ICON_8_TOOLTIP"};

}  // namespace

// Takes the last path component: "/home/a/raport.pdf" gives "raport.pdf", while "/home/a/" has an
// empty filename and so gives "". A "." or ".." would make "number/name" name a folder instead of
// a file in the card's folder.
std::string OknoDodajPlikDoFStore::nazwaWMagazynie(const std::string& zrodlo) {
  const std::string nazwa = fs::path(zrodlo).filename().string();
  if (nazwa.empty() || nazwa == "." || nazwa == "..") return {};
  return nazwa;
}

OknoDodajPlikDoFStore::OknoDodajPlikDoFStore(int szerokosc, int wysokosc, tk::Window* rodzic, Dokument& dokument,
                                             Wpis* wpis)
    : OknoKarty({"ADD_FILE_WIN_TITLE", "link_plik_w_fstore", tk::kWindowResizable, szerokosc, wysokosc,
                 tk::Insets(4, 4, 4, 4)},
                rodzic, dokument, wpis) {
  // The window is built here at once, so pokaz() on a window never closed only validates and
  // shows.
  zbuduj();
}

void OknoDodajPlikDoFStore::pokaz() {
  if (!okno()) zbuduj();
  // Validating on every show keeps OK in step with the disk, since the file may have appeared or
  // gone while the window was hidden.
  sprawdzPlik();
  OknoKarty::pokaz();
}

void OknoDodajPlikDoFStore::zbudujZawartosc(VerticalLayoutWithKeyTracking& korzen) {
  naglowek_.zbuduj(korzen);
  dodajOdstep(korzen, 12);

  twOpisFunkcji_ = korzen.add(std::make_unique<tk::MultiLineLabel>(
      "twOpisFunkcji", tk::TrText::key("ADD_FILE_WIN_LABEL_FILE_STORE_DESCRIPTION_TITLE")));
  // The description is capped at the window's described width, so it wraps instead of widening the
  // window.
  twOpisFunkcji_->setMaxWidth(tk::dipToPixels(opis().szerokosc));
  dodajOdstep(korzen, 12);

  // PoleCelu is local: only its widget handles are kept, copied into the members below, and its
  // change callback reruns sprawdzPlik on each edit of the path.
  PoleCelu pole;
  pole.zbuduj(
      korzen, "ADD_FILE_WIN_LABEL_FILE_TARGET_TITLE", [this] { sprawdzPlik(); }, [this] { wybierzPlik(); });
  twTytulCel_ = pole.tytul;
  elCel_ = pole.cel;
  btWybierzCel_ = pole.wybierz;
  twBlad_ = pole.blad;
  dodajOdstep(korzen, 12);

  twTytulWyswietlanaNazwa_ = korzen.add(std::make_unique<tk::TextLabel>(
      "twTytulWyswietlanaNazwa", tk::TrText::key("ADD_FILE_WIN_LABEL_FILE_DISPLAYED_NAME_TITLE")));
  elWyswietlanaNazwa_ = korzen.add(std::make_unique<tk::EditLine>("elWyswietlanaNazwa"));
  elWyswietlanaNazwa_->setLayoutWidth(tk::kFill);
  // The display name does not affect validity, but editing it reruns the check all the same.
  elWyswietlanaNazwa_->contentChanged.assign([this](tk::Widget*) { sprawdzPlik(); });

  korzen.add(std::make_unique<tk::VSpacer>());
  // The empty middle entry adds no button to przyciski, which indexes only the named ones, so OK
  // is index 1.
  const StopkaDialogu stopka = dodajStopkeDialogu(
      korzen,
      {{"btAnuluj", "BUTTON_CANCEL", [this] { zamknij(); }}, {}, {"btOK", "BUTTON_OK", [this] { dodajPlik(false); }}});
  rzadPrzyciskow_ = stopka.rzad;
  btAnuluj_ = stopka.przyciski[0];
  btOK_ = stopka.przyciski[1];
}

void OknoDodajPlikDoFStore::poZbudowaniu() { ustawNaglowek(); }

void OknoDodajPlikDoFStore::ustawNaglowek() {
  // Fills only when there is a card and the header row was built, using the add-file estimate
  // tooltip keys.
  if (wpis() && naglowek_.rzad) naglowek_.wypelnij(*wpis(), kKluczeOszacowan);
}

void OknoDodajPlikDoFStore::pokazBlad(const char* klucz) {
  // Every failure disables OK before showing the translated message, so only a complete pass of
  // sprawdzPlik enables it.
  btOK_->setEnabled(false);
  twBlad_->setText(tk::TrText::key(klucz));
  twBlad_->setVisible(true);
}

void OknoDodajPlikDoFStore::sprawdzPlik() {
  // Until all three handles exist, as while the window is still being built, the check does
  // nothing.
  if (!elCel_ || !btOK_ || !twBlad_) return;
  const std::u32string tekst = elCel_->text();
  // A blank or whitespace-only path fails before the disk is touched.
  if (tk::trim(tekst).empty()) return pokazBlad("ADD_FILE_WIN_ERROR_EMPTY_TARGET_TITLE");
  const std::string zrodlo = sciezkaWFolderzeProjektu(tekst, dokument().folderPliku());
  // status() does not open the file: a FIFO cannot block the window here.
  std::error_code ec;
  const auto stan = fs::status(zrodlo, ec);
  // A failed status() leaves ec set and a status that does not exist, so an unreadable path is
  // reported as missing.
  if (!fs::exists(stan)) return pokazBlad("ADD_FILE_WIN_ERROR_TARGET_NOT_EXISTS_TITLE");
  // Folders, devices and names such as ".." all fail here with the same message.
  if (!fs::is_regular_file(stan) || nazwaWMagazynie(zrodlo).empty()) {
    return pokazBlad("ADD_FILE_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE");
  }
  btOK_->setEnabled(true);
  twBlad_->setVisibility(tk::Visibility::Invisible);
}

void OknoDodajPlikDoFStore::wybierzPlik() {
  tk::Window* w = okno();
  if (!w) return;
  tk::FileDialog dialog(tk::FileDialogKind::Open, w, tk::TrText::key("CHOOSEFILEDLG_TITLE"),
                        tk::kFileDialogModal | tk::kFileDialogResizable | tk::kFileDialogMustExist);
  dialog.addFilter(tk::TrText::key("FILEFILTER_ALL_FILES_TITLE"), "*");
  dialog.setStartFolder(dokument().folderPliku());
  // The handler tests the editor's handle and elCel_ before writing, so a result that arrives
  // after the widgets are gone is dropped; only an Open result is written.
  dialog.onResult([edytor = elCel_->handle(), this](int akcja, const std::string& sciezka) {
    if (edytor && elCel_ && akcja == tk::kActionOpen) elCel_->setText(tk::fromUtf8(sciezka));
  });
  dialog.show();
}

void OknoDodajPlikDoFStore::pokazBladWOknie(const std::u32string& tresc) {
  if (tk::Window* w = okno()) {
    tk::messageBox(*w, tk::TrText::key("MESSAGEBOX_TITLE_BUG"), tk::TrText::plain(tresc), {tk::kActionOk}, 0);
  }
}

// Empty when the store is a folder of its own; otherwise the message with the store's displayed
// path and the path it leads to in its two %s slots.
std::u32string OknoDodajPlikDoFStore::odmowaDlaDowiazania(const Dokument& dokument) {
  const std::optional<Dokument::DowiazanieMagazynu> d = dokument.dowiazanieMagazynu();
  if (!d) return {};
  return tk::fill(tk::tr("ADD_FILE_WIN_ERROR_FILESTORE_%s_IS_LINK_TO_%s"),
                  {tk::fromUtf8(Narzedzia::doPokazania(d->sciezka)), tk::fromUtf8(Narzedzia::doPokazania(d->cel))});
}

void OknoDodajPlikDoFStore::dodajPlik(bool nadpisanieZatwierdzone) {
  tk::Window* w = okno();
  Wpis* karta = wpis();
  // Without a window, a card or the path editor there is nothing to add.
  if (!w || !karta || !elCel_) return;
  Dokument& dok = dokument();
  // A store that is a link takes no file: it may lead anywhere (a received
  // project), and the user is told so before anything is asked.
  if (const std::u32string odmowa = odmowaDlaDowiazania(dok); !odmowa.empty()) return pokazBladWOknie(odmowa);
  // The path is resolved again as sprawdzPlik did, since this may be a second pass after the
  // overwrite question.
  const std::string zrodlo = sciezkaWFolderzeProjektu(elCel_->text(), dok.folderPliku());
  const std::string nazwa = nazwaWMagazynie(zrodlo);
  if (nazwa.empty()) return pokazBladWOknie(tk::tr("ADD_FILE_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE"));
  const std::string numer = std::to_string(karta->numer());
  // For card 42 and "raport.pdf" the stored target is "42/raport.pdf"; that text is also the key
  // by which the card's links are looked up below.
  const std::u32string celWMagazynie = tk::fromUtf8(numer + "/" + nazwa);
  // The card's folder may have been replaced by a link to elsewhere.
  std::string plik;
  try {
    // plikWFstore may throw; the message is shown and nothing is copied.
    plik = plikWFstore(dok.folderFstore(), celWMagazynie);
  } catch (const std::exception& e) {
    return pokazBladWOknie(tk::fromUtf8(e.what()));
  }

  std::error_code ec;
  // symlink_status counts a link at the stored path as present even when it leads nowhere, so it
  // too is asked about before being replaced.
  const bool jestPlik = fs::exists(fs::symlink_status(plik, ec));
  // Picking the stored file itself copies nothing.
  const bool tenSam = jestPlik && fs::equivalent(zrodlo, plik, ec);
  if (jestPlik && !tenSam && !nadpisanieZatwierdzone) {
    tk::messageBox(
        *w, tk::TrText::key("CONFIRM_OVERWRITE_TITLE"),
        tk::TrText::plain(tk::fill(tk::tr("ADD_FILE_WIN_ERROR_FILE_%s_EXIST_IN_STORE"), {tk::fromUtf8(nazwa)})),
        {tk::kActionCancel, tk::kActionNo, tk::kActionYes}, 0, [this](int akcja) {
          // Cancel and No both leave everything as it is; Yes runs dodajPlik again with the
          // overwrite confirmed, which repeats every check.
          if (akcja == tk::kActionYes) dodajPlik(true);
          return true;
        });
    return;
  }

  const DataCzas teraz = DataCzas::teraz();
  std::string ostrzezenie;
  try {
    // The source is tested again: it may have changed since the window last validated it.
    const auto stan = fs::status(zrodlo, ec);
    if (!fs::exists(stan)) return pokazBladWOknie(tk::tr("ADD_FILE_WIN_ERROR_TARGET_NOT_EXISTS_TITLE"));
    // A folder, FIFO, device or socket.
    if (!fs::is_regular_file(stan)) return pokazBladWOknie(tk::tr("ADD_FILE_WIN_ERROR_TARGET_IS_NOT_FILE_TITLE"));
    // A new link that its counters refuse is known before anything is copied.
    if (!dok.linki.znajdzLinkWpisu(karta, 32, celWMagazynie, true)) dok.linki.sprawdzLiczniki();
    if (!tenSam) {
      // The returned warning is empty when there is none; an exception from the counters or the
      // copy ends in the catch below before any link is touched.
      ostrzezenie = Narzedzia::kopiujPlikDoMagazynu(zrodlo, plik, dok.folderFstore(), dok.sciezkaPliku(), dok.uuid());
    }

    // A deleted link is history: the file comes back with a live one.
    Link* link = dok.linki.znajdzLinkWpisu(karta, 32, celWMagazynie, true);
    if (!link) {
      // A new link takes the stored file's full path and the display name exactly as typed, blank
      // included.
      link = dok.linki.utworzLink(karta, 32, tk::fromUtf8(plik), elWyswietlanaNazwa_->text());
      dok.aktywnosci.dodajDodanoLink(teraz, karta, link);
    } else {
      // On an existing link a blank display name falls back to the file name, and a rename is
      // recorded only when the name really changes.
      const std::u32string nazwaLinku =
          tk::trim(elWyswietlanaNazwa_->text()).empty() ? tk::fromUtf8(nazwa) : elWyswietlanaNazwa_->text();
      if (nazwaLinku != link->nazwa()) {
        dok.aktywnosci.dodajZmienionoNazweLinku(teraz, karta, link, link->nazwa(), nazwaLinku);
        link->ustawNazwe(nazwaLinku);
      }
    }
    // The card and project are marked modified even when only the already stored file was picked
    // again.
    karta->ustawDateModyfikacji(teraz);
    dok.oznaczZmodyfikowany();
  } catch (const std::exception& e) {
    return pokazBladWOknie(tk::fromUtf8(e.what()));
  }
  // A leftover of a Save As was set aside on the way: the user is told where.
  if (!ostrzezenie.empty() && w) {
    tk::messageBox(*w, tk::TrText::key("WARNINGS_WIN_WARNINIG_TITLE"), tk::TrText::plain(tk::fromUtf8(ostrzezenie)),
                   {tk::kActionOk}, 0, [this](int) {
                     // Closing waits until the warning is dismissed.
                     zamknij();
                     return true;
                   });
    return;
  }
  zamknij();
}

}  // namespace velmora
