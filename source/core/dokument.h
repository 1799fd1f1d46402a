#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data_czas.h"
#include "core/globalna_lista_aktywnosci.h"
#include "core/globalna_lista_komentarzy.h"
#include "core/globalna_lista_linkow.h"
#include "core/globalna_lista_wpisow.h"
#include "core/interfejsy_widokow.h"
#include "core/magazyn_zapisu_jako.h"
#include "core/pliki/trzymany_folder.h"
#include "core/statystyki_projektu.h"
#include "core/ustawienia_projektu.h"
#include "core/wezel_json.h"
#include "core/zapis_json.h"
#include "toolkit/base/signal.h"

namespace velmora {

class BezpiecznyZapis;

// Listeners of the document's three notifications.
using OnZmienionoNazweProjektuHandler = std::function<void(const std::u32string& nazwa)>;
using OnZmienionoNazwePlikuProjektuHandler = std::function<void(const std::string& sciezka)>;
using OnZmienionoZmodyfikowanieDokumentuHandler = std::function<void(bool zmodyfikowany)>;

// What the last project load found, consulted by the section readers.
class DaneWczytywaniaPliku {
 public:
  virtual ~DaneWczytywaniaPliku() = default;

  virtual bool znacznik() const { return znacznik_; }
  virtual std::uint64_t wersjaPliku() const { return wersjaPliku_; }
  virtual bool wczytanoMaxIdWpisu() const { return wczytanoMaxIdWpisu_; }
  virtual bool wczytanoMaxNumerWpisu() const { return wczytanoMaxNumerWpisu_; }
  virtual const std::string& wersjaProgramu() const { return wersjaProgramu_; }

  bool wczytanoMaxIdLinku = false;
  bool wczytanoMaxNumerLinku = false;
  bool wczytanoMaxIdKomentarza = false;
  bool wczytanoMaxNumerKomentarza = false;
  bool wczytanoMaxIdAktywnosci = false;
  bool wczytanoMaxNumerAktywnosci = false;

 private:
  friend class Dokument;
  bool znacznik_ = false;  // no load sets it
  std::uint64_t wersjaPliku_ = 0;
  bool wczytanoMaxIdWpisu_ = false;
  bool wczytanoMaxNumerWpisu_ = false;
  std::string wersjaProgramu_;
};

// The open project. The main window keeps one for its whole life and resets
// it for a new or opened project.
class Dokument {
 public:
  // The window may be null for a project without a user interface.
  explicit Dokument(InterfejsGlownegoOkna* glowneOkno);
  virtual ~Dokument();
  Dokument(const Dokument&) = delete;
  Dokument& operator=(const Dokument&) = delete;

  virtual InterfejsGlownegoOkna* glowneOkno() const { return glowneOkno_; }
  virtual const std::u32string& nazwa() const { return nazwa_; }
  // Emits on every call.
  virtual void ustawNazwe(const std::u32string& nazwa);
  virtual const std::u32string& opis() const { return opis_; }
  virtual void ustawOpis(const std::u32string& opis) { opis_ = opis; }
  virtual DataCzas dataUtworzenia() const { return dataUtworzenia_; }
  // Resets to a new empty project: views and card windows go first, then
  // the records. The filter stays.
  virtual void nowyProjekt();
  virtual const std::string& sciezkaPliku() const { return sciezkaPliku_; }
  // Absolute, ending with '/'; empty without a valid path.
  virtual const std::string& folderPliku() const { return folderPliku_; }
  virtual const std::string& folderFstore() const { return folderFstore_; }
  virtual bool maPlik() const { return !folderPliku_.empty() && !folderFstore_.empty(); }
  // Stores the path as given and derives the folders; emits on every call.
  virtual void ustawSciezkePliku(const std::string& sciezka);
  // Writes the project through a temporary file in the same folder; the
  // old file stays whole on any failure, which raises the system's error.
  virtual void zapiszDoPliku(const std::string& sciezka);
  // Save as: the file store (when the project has one) is copied into a
  // temporary folder beside the new store and the project file is written
  // and flushed; only then are the two renamed into place, back to back. On
  // any failure what was made is removed and the old project, its store and
  // the document stay as they were. The store arrives marked and the mark
  // goes once the file is in place, so that the store of a Save As that was
  // killed in between is known for what it is: the next Save As to that name
  // sets it aside where the user sees it (see MagazynZapisuJako), which
  // uwagaZapisu() tells. Returns the store's entries that were
  // skipped (FIFOs, sockets, devices, and files named as a save's temporary
  // files, which cannot be told from what a killed save left).
  // A store that is itself a link is copied only with `zgoda`, the link as
  // dowiazanieMagazynu() gave it when the user was asked: the copy reads the
  // very folder the user was shown. Without it the Save As is refused with
  // ELOOP before anything is opened behind the link or written; where the
  // link leads elsewhere by now, or to the new store's folder or one above
  // it, it is refused with a translated error.
  struct DowiazanieMagazynu;
  std::vector<std::string> zapiszJako(const std::string& sciezka, const DowiazanieMagazynu* zgoda = nullptr);
  // The project's file store where it is a link: the link's own path, and
  // the folder its whole chain of links leads to now, held, with the real
  // path it has (empty, and no folder, where it leads to no folder).
  struct DowiazanieMagazynu {
    std::string sciezka;
    std::string cel;
    std::shared_ptr<const pliki::TrzymanyFolder> folder;
  };
  std::optional<DowiazanieMagazynu> dowiazanieMagazynu() const;
  // What went wrong after the last save's file was in place (its close, its
  // folder's flush), to be shown as a warning; empty when nothing did.
  const std::string& ostrzezenieZapisu() const { return ostrzezenieZapisu_; }
  // Where the last Save As set aside the leftover of one that did not
  // finish (translated), to be shown as a warning; empty when it set none.
  const std::string& uwagaZapisu() const { return uwagaZapisu_; }
  // Whether a Save As to this path must be refused because something stands
  // where its file store would go: anything but the store a killed Save As
  // left behind. A store whose Save As died after its file was in place is
  // that file's (the mark names the file by its name, content and inode),
  // from whichever name it is looked at; one whose file cannot be told stays.
  static bool magazynZajety(const std::string& sciezkaPliku);
  // Whether this folder is a file store put in place by a Save As that did
  // not finish (it carries the mark, no save in progress holds it, and the
  // file it names is not beside it with the content it was written with).
  static bool czyPozostaloscZapisuJako(const std::string& magazyn);
  // The steps of a Save As, in order, for tests that stop the process there.
  using EtapZapisuJako = velmora::EtapZapisuJako;
  std::function<void(EtapZapisuJako)> poEtapieZapisuJako;
  virtual const DaneWczytywaniaPliku& daneWczytywania() const { return daneWczytywania_; }
  virtual DaneWczytywaniaPliku& daneWczytywania() { return daneWczytywania_; }
  // Replaces the project by the file's; warnings are appended. On an error
  // the document is reset again and the error passed on.
  virtual void wczytajZPliku(const std::string& sciezka, std::vector<std::u32string>& ostrzezenia);
  // The same from the file's text, for a project without a path.
  void wczytajZTekstu(const std::string& tekst, std::vector<std::u32string>& ostrzezenia);
  // Replaces the project by one loaded into another document (one without a
  // window, on another thread): the records move over whole, the other
  // document is left empty. Ends as a load does (filter, counts, statistics).
  void przejmijWczytany(Dokument& wczytany);
  // Told how far a load has got (percent, rising), between its stages; it
  // may throw to abandon the load.
  std::function<void(int procent)> postepWczytywania;
  // Runs between the pieces of a save to a file, on its thread (to keep the
  // windows drawn); it must not change the document. What it throws fails
  // the save.
  std::function<void()> podczasZapisu;
  // Which reader takes the text: the fast one (falling back to the JSON
  // library's tree for any text it refuses, so that every error reads as
  // before) or the tree alone, which the tests compare it with.
  enum class Czytnik { SZYBKI, DRZEWO };
  void ustawCzytnik(Czytnik czytnik) { czytnik_ = czytnik; }
  virtual bool zmodyfikowany() const { return zmodyfikowany_; }
  // Sets the flag, recounts and emits true, on every call.
  virtual void oznaczZmodyfikowany();
  // Stores the text lower-cased and the type mask; filters nothing itself.
  virtual void ustawFiltr(const std::u32string& tekst, std::uint64_t maskaTypow);
  virtual void filtrujOknoArchiwum();
  virtual void filtrujOknoZrobionych();
  virtual void filtrujOknoWToku();
  virtual void filtrujOknoZaakceptowanych();
  virtual void filtrujOknoNowych();
  virtual void filtrujOknoUsunietych();
  virtual void filtrujOknoWpisu(const GlobalnaListaWpisow* lista);
  virtual void filtrujWszystkieOkna();
  virtual std::uint64_t liczbaWpisow() const;
  // Raises both card counters and has the list create the card. Refilters
  // nothing and marks nothing modified. A counter at its largest value
  // refuses the card (translated error) and nothing changes.
  virtual Wpis* zarejestrujNowyWpis(GlobalnaListaWpisow* lista);
  virtual void przeniesWpis(Wpis* wpis, GlobalnaListaWpisow* cel);
  virtual GlobalnaListaWpisow* listaDlaStatusu(std::uint64_t status);
  // Both raise the translated counter error rather than wrap.
  virtual std::uint64_t nastepnyIdWpisu();
  virtual bool czyNadanoIdWpisu() const { return maxIdWpisu_ != 0; }
  virtual std::uint64_t nastepnyNumerWpisu();
  virtual bool czyNadanoNumerWpisu() const { return maxNumerWpisu_ != 0; }
  virtual Wpis* znajdzWpis(std::uint64_t id) const;

  // folder + '/' + base name without extension + "_fstore/".
  static std::string sciezkaFstoreDlaPliku(const std::string& folder, const std::string& sciezkaPliku);
  // Whether a project file of this plain name (in its folder) keeps its file
  // store in the folder named `nazwaMagazynu` beside it.
  static bool czyMagazynNazwy(const std::string& nazwaPliku, const std::string& nazwaMagazynu);

  const std::string& uuid() const { return uuid_; }
  std::uint64_t maxIdWpisu() const { return maxIdWpisu_; }
  std::uint64_t maxNumerWpisu() const { return maxNumerWpisu_; }
  const std::u32string& tekstFiltra() const { return tekstFiltra_; }
  std::uint64_t maskaTypowFiltra() const { return maskaTypowFiltra_; }
  // The cards of a list that passed the last filtering, in list order.
  const std::vector<Wpis*>& przefiltrowane(const GlobalnaListaWpisow& lista) const;
  // The project file's text, exactly as the save writes it.
  std::string doTekstuJSON() const;

  GlobalnaListaWpisow listaArchiwum;
  GlobalnaListaWpisow listaZrobionych;
  GlobalnaListaWpisow listaWToku;
  GlobalnaListaWpisow listaZaakceptowanych;
  GlobalnaListaWpisow listaNowych;
  GlobalnaListaWpisow listaUsunietych;
  GlobalnaListaKomentarzy komentarze;
  GlobalnaListaAktywnosci aktywnosci;
  GlobalnaListaLinkow linki;
  std::uint32_t limitWpisowWToku = 0;
  StatystykiProjektu statystyki;
  UstawieniaProjektu ustawienia;

  tk::Signal<void(const std::u32string&)> zmienionoNazweProjektu;
  tk::Signal<void(const std::string&)> zmienionoNazwePlikuProjektu;
  tk::Signal<void(bool)> zmienionoZmodyfikowanieDokumentu;

 private:
  struct Kolumna {
    GlobalnaListaWpisow* lista;
    std::vector<Wpis*> przefiltrowane;
  };

  void filtrujKolumne(Kolumna& kolumna);
  void filtrujListe(const GlobalnaListaWpisow& lista, std::vector<Wpis*>& wynik) const;
  InterfejsKolumnyWpisow* kolumnaOkna(const GlobalnaListaWpisow& lista) const;
  void zapisz(PisarzJson& p) const;
  // The Save As's work once its checks were passed.
  std::vector<std::string> zapiszJakoPoSprawdzeniu(const std::string& sciezka,
                                                   const pliki::TrzymanyFolder* przezDowiazanie,
                                                   const std::string& nowyMagazyn, const std::string& staryMagazyn,
                                                   bool zMagazynem, const std::function<void(EtapZapisuJako)>& etap);
  // `skrot`, when given, takes the hash of the text written.
  void zapiszTresc(BezpiecznyZapis& plik, std::uint64_t* skrot = nullptr) const;
  void poZapisie(const std::string& sciezka, const BezpiecznyZapis& plik);
  void przyjmijMagazyn(std::vector<std::u32string>& ostrzezenia) const;
  void wczytajJSON(std::string&& tekst, std::vector<std::u32string>& ostrzezenia);
  void wczytajKorzen(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia);
  void wczytajSekcjePliku(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia);
  void wczytajIdentyfikatory(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia);
  void wczytajInformacjeProjektu(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia);
  void wczytajUstawieniaProjektu(const WezelJson& korzen, std::vector<std::u32string>& ostrzezenia);
  void podniesLiczniki();
  void zakonczWczytywanie();
  void zglosPostep(int procent) const {
    if (postepWczytywania) postepWczytywania(procent);
  }

  // Hooks of the activity log and the statistics; empty until those land.
  void przeliczPodstawoweStatystyki();
  void wyczyscAktywnosci();
  void wczytajAktywnosci(const WezelJson& sekcja, std::vector<std::u32string>& ostrzezenia);

  bool zmodyfikowany_ = false;
  std::uint64_t maxNumerWpisu_ = 0;
  std::uint64_t maxIdWpisu_ = 0;
  std::u32string nazwa_;
  std::u32string opis_;
  DataCzas dataUtworzenia_;
  InterfejsGlownegoOkna* glowneOkno_;
  std::u32string tekstFiltra_;
  std::uint64_t maskaTypowFiltra_ = 0;
  std::array<Kolumna, 6> kolumny_;  // Archive, Done, In progress, Accepted, New, Deleted
  std::string uuid_;
  std::string sciezkaPliku_;
  std::string folderPliku_;
  std::string folderFstore_;
  DaneWczytywaniaPliku daneWczytywania_;
  Czytnik czytnik_ = Czytnik::SZYBKI;
  // The size of the last text read or written: the next text's buffer is made
  // that large at once.
  mutable std::size_t rozmiarTekstu_ = 0;
  std::string ostrzezenieZapisu_;
  std::string uwagaZapisu_;
};

}  // namespace velmora
