#pragma once

#include <string>
#include <string_view>

#include "core/data_czas.h"

namespace velmora {

class Dokument;
class Wpis;

// Writes one card, or the project state report, as an OpenDocument text file
// (.odt). One object serves one export, on the user-interface thread:
//
//   try {
//     ObslugaODT odt;
//     odt.eksportujWpis(wpis);           // or eksportujRaportStanuProjektu(dokument)
//     odt.zapiszPlik(sciezka);           // the path as the save dialog gave it
//   } catch (const std::exception& e) {
//     // message box titled by "MESSAGEBOX_TITLE_BUG" showing e.what(), one OK
//   }
//
// A file that cannot be written raises std::system_error whose what() is the
// path, ": " and the system's reason.
// The export operations only build texts in memory and change nothing of the
// model; the report reads the statistics as last recomputed (the caller runs
// StatystykiProjektu::przeliczWszystko first). The file is replaced through a
// temporary file in the same folder, so a failed write leaves the old file whole.
//
// The package is seven stored ZIP members built from fixed templates (the
// static members below) with the generated body in content.xml. Every text
// that goes into the XML passes through zamienNoweLinieUtf32: the five special
// characters become entities, line feeds become text:line-break elements and
// characters that XML 1.0 forbids are dropped.
class ObslugaODT {
 public:
  virtual ~ObslugaODT() = default;

  // The card section: heading, description, parameters, comments, activities.
  virtual std::string dodajWpis(const Wpis& wpis);
  // The report body: the project table and the twenty statistics rows.
  virtual std::string dodajRaportStanuProjektu(const Dokument& dokument);
  // One label/value row of the statistics table; the key is translated here.
  virtual std::string dodajWierszTabeli(const std::string& klucz, const std::u32string& wartosc);
  // XML text form of UTF-8 text (ill-formed sequences become U+FFFD).
  virtual std::string zamienNoweLinie(std::string_view tekst);
  virtual std::string zamienNoweLinieUtf32(std::u32string_view tekst);

  // Set the styles.xml and content.xml texts; the style sheet's language
  // follows the toolkit's current language ("pl" exactly, else English).
  virtual void eksportujWpis(const Wpis& wpis);
  virtual void eksportujRaportStanuProjektu(const Dokument& dokument);
  // Writes the package; raises std::system_error with the path and the
  // system's reason. Nothing changes in the object.
  virtual void zapiszPlik(const std::string& sciezka);
  // The three date lines of meta.xml for the current local time.
  virtual std::string metadaneDaty();

  // The bytes of the whole package, as zapiszPlik writes them.
  std::string paczka();

  const std::string& contentXml() const { return contentXml_; }
  const std::string& stylesXml() const { return stylesXml_; }

  // ISO 8601 local time without a zone: seconds, then a fraction in up to
  // seven digits only when it is not zero.
  static std::string dataISO(const DataCzas& data);

  // The fixed texts of the package, shared by every object.
  static const std::string_view contentNaglowek;
  static const std::string_view contentStyleWpisu;
  static const std::string_view contentStyleRaportu;
  static const std::string_view contentPoczatekTresci;
  static const std::string_view contentKoniec;
  static const std::string_view stylesNaglowekPl;
  static const std::string_view stylesNaglowekEn;
  static const std::string_view stylesSrodekWpisu;
  static const std::string_view stylesSrodekRaportu;
  static const std::string_view stylesKoniec;
  static const std::string_view metaNaglowek;
  static const std::string_view metaKoniec;
  static const std::string_view mimetypeTekst;
  static const std::string_view manifestXml;
  static const std::string_view manifestRdf;
  static const std::string_view settingsXml;

 private:
  // Both texts at once, so that a failure leaves the previous ones.
  void zlozDokument(std::string_view styleAutomatyczne, std::string_view srodekStylow, const std::string& tresc);

  std::string contentXml_;
  std::string stylesXml_;
};

}  // namespace velmora
