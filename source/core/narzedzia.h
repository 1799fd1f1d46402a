#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data_czas.h"
#include "core/wezel_json.h"

namespace velmora {

// Helpers shared by the model's readers, views and the save-as command.
class Narzedzia {
 public:
  // JSON member readers. Each first clears the result, then takes the member
  // when it has the right kind. Otherwise, with uzyjDomyslnej the result
  // becomes the default and the reader answers true; without it the reader
  // answers false. A non-object raises the JSON library's type error.
  static bool odczytajTekst(const WezelJson& obiekt, const std::string& klucz, std::string& wynik,
                            bool uzyjDomyslnej = false, const std::string& domyslna = {});
  static bool odczytajTekstUnicode(const WezelJson& obiekt, const std::string& klucz, std::u32string& wynik,
                                   bool uzyjDomyslnej = false, const std::u32string& domyslna = {});
  // True only for the string "true"; a JSON boolean literal is never taken.
  static bool odczytajLogiczna(const WezelJson& obiekt, const std::string& klucz, bool& wynik,
                               bool uzyjDomyslnej = false, bool domyslna = false);
  // A negative integer is refused outright: false and 0, whatever the default.
  static bool odczytajLiczbeDluga(const WezelJson& obiekt, const std::string& klucz, std::uint64_t& wynik,
                                  bool uzyjDomyslnej = false, std::uint64_t domyslna = 0);
  // Any integer, cut to its low 32 bits.
  static bool odczytajLiczbe(const WezelJson& obiekt, const std::string& klucz, std::int32_t& wynik,
                             bool uzyjDomyslnej = false, std::int32_t domyslna = 0);

  // "YYYY.MM.DD HH:MM:SS" in local time; the year is not padded.
  static std::u32string dataNaTekst(const DataCzas& data);

  // USERPROFILE, else HOME, else ".".
  static std::string katalogDomowy();

  // Copies a folder tree (or a single file) to the target, replacing files.
  // Links inside the tree are copied as links with the same target (dangling
  // ones too), never followed; only regular files and folders are copied as
  // content. A FIFO, socket or device is skipped and its path added to
  // `pominiete`, as is a file named as a dead save's temporary file.
  // `poKazdym` runs after every entry. Refuses an empty source and a target
  // inside the source; an error names the entry that failed
  // (the source's when reading failed, the target's when writing did; the
  // target's under `celWBledach` where the copy is made under another name
  // first), and what was copied so far stays. Entries of the names in
  // `pominWKorzeniu` right inside the source, of any kind, are skipped and
  // named too.
  static void kopiujFolder(const std::string& zrodlo, const std::string& cel,
                           std::vector<std::string>* pominiete = nullptr, const std::function<void()>& poKazdym = {},
                           const std::string& celWBledach = {}, const std::vector<std::string>& pominWKorzeniu = {});

  // True when `sciezka` is `folder` itself or lies inside it: both made
  // absolute and normalised, the links of their existing parts resolved, and
  // compared component by component (so "a_fstore2" is not inside "a_fstore").
  static bool czyWewnatrz(const std::string& folder, const std::string& sciezka);

  // Copies a regular file (links followed) over the target through the safe
  // writer, keeping the times and the permission bits under the umask; the old target stays
  // whole on any failure. Anything but a regular file is refused without
  // blocking on it (a FIFO); raises std::filesystem::filesystem_error.
  static void kopiujPlik(const std::string& zrodlo, const std::string& cel);

  // The same copy into the file store `magazyn`, `cel` being inside it. The
  // copy is made in a temporary folder beside the store (see
  // pliki::TymczasowyFolder) and renamed into place when whole, so that one
  // killed half way leaves nothing in the store: the next save there takes
  // the folder. Where the store is on another file system the copy is made
  // beside the target by the safe writer (zapiszPlikBezpiecznie), whose
  // leftovers the Save As passes over and the next save there removes.
  // First the store is checked for the project file `plikProjektu` and its
  // `uuid`, and held until the copy is in it (see DodanieDoMagazynu): a
  // store that a live Save As holds refuses before anything is made. The
  // folders of `cel` are made as needed. Below the store (which may be a
  // link) no link is followed: one where a folder should be refuses, and one
  // at the file's name is replaced, never written through (the project may
  // have come from elsewhere). `poSprawdzeniu` runs right after
  // the check, for tests. Returns where a leftover of a Save As that did not
  // finish was set aside (translated, to be shown as a warning), or empty.
  static std::string kopiujPlikDoMagazynu(const std::string& zrodlo, const std::string& cel, const std::string& magazyn,
                                          const std::string& plikProjektu = {}, const std::string& uuid = {},
                                          const std::function<void()>& poSprawdzeniu = {});

  // Removes the stored file `cel` from the file store `magazyn`: the store
  // taken as the add takes it, each folder below it reached without
  // following a link, and only a regular file removed. False where there is
  // no such file; raises where it cannot be removed.
  static bool usunPlikZMagazynu(const std::string& cel, const std::string& magazyn);

  // A path as a message shows it: its control characters escaped (\n, \t,
  // \xHH), so that no line of the message comes from a file name.
  static std::string doPokazania(const std::string& sciezka);
  // The system's reason for the error `kod` (an errno), in the program's
  // language where the string tables have it, else the system's own text.
  static std::string powodSystemowy(int kod);
  // The error a copy gives where its source `sciezka` changed while it was
  // read (translated).
  static std::string tekstZmienionegoPodczasKopii(const std::string& sciezka);

  // Removes redundant separators and "." segments, resolves "..", drops
  // trailing separators; accepts '/' and '\', writes '/'.
  static std::string normalizujSciezke(const std::string& sciezka);
};

}  // namespace velmora
