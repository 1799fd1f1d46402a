#pragma once

#include <cstdint>
#include <functional>

#include "core/data_czas.h"
#include "toolkit/base/signal.h"

namespace velmora {

class Dokument;
class StatystykiProjektu;

// The age in months between two calendar dates: whole months from year and
// month, then the remaining days as a share of the later date's month.
double miesiaceMiedzy(const CzasLokalny& od, const CzasLokalny& doDnia);

// Listener of the basic recount (the main window's progress label).
using OnPrzeliczonoPodstawoweStatystykiHandler = std::function<void(StatystykiProjektu&)>;

// The numbers that describe the open project, computed from the document's
// six card lists. Deleted cards count only in their own per-list count; the
// finished lists are Done and Archive, the open ones In progress, Accepted and
// New. Nothing is counted incrementally: every recount reads the lists afresh.
class StatystykiProjektu {
 public:
  explicit StatystykiProjektu(Dokument& dokument);
  virtual ~StatystykiProjektu();

  StatystykiProjektu(const StatystykiProjektu&) = delete;
  StatystykiProjektu& operator=(const StatystykiProjektu&) = delete;

  // The moment of the last full recount.
  virtual DataCzas dataRozpoczecia() const { return dataRaportu_; }
  virtual double wiekWDniach() const { return wiekWDniach_; }
  virtual double wiekWTygodniach() const { return wiekWTygodniach_; }
  virtual double wiekWMiesiacach() const { return wiekWMiesiacach_; }
  virtual std::int64_t liczbaKart() const { return liczbaKart_; }
  virtual std::int64_t liczbaKartZrobionych() const { return liczbaKartZrobionych_; }
  virtual double postepProcent() const { return postepProcent_; }
  virtual std::int64_t punktyWykonane() const { return punktyWykonane_; }
  virtual std::int64_t punktyWszystkie() const { return punktyWszystkie_; }
  virtual double postepPunktowyProcent() const { return postepPunktowyProcent_; }
  virtual std::int64_t liczbaBledow() const { return typy_[0].wszystkie; }
  virtual std::int64_t liczbaBledowNaprawionych() const { return typy_[0].zakonczone; }
  virtual std::int64_t liczbaFunkcjonalnosci() const { return typy_[1].wszystkie; }
  virtual std::int64_t liczbaFunkcjonalnosciZrealizowanych() const { return typy_[1].zakonczone; }
  virtual std::int64_t liczbaPracInfrastrukturalnych() const { return typy_[2].wszystkie; }
  virtual std::int64_t liczbaPracInfrastrukturalnychZakonczonych() const { return typy_[2].zakonczone; }
  virtual std::int64_t liczbaWydan() const { return typy_[3].wszystkie; }
  virtual std::int64_t liczbaWydanZakonczonych() const { return typy_[3].zakonczone; }
  virtual std::int64_t liczbaInnych() const { return typy_[4].wszystkie; }
  virtual std::int64_t liczbaInnychZakonczonych() const { return typy_[4].zakonczone; }
  virtual std::int64_t liczbaKamieniMilowych() const { return typy_[5].wszystkie; }
  virtual std::int64_t liczbaKamieniMilowychOsiagnietych() const { return typy_[5].zakonczone; }
  virtual double sredniaDziennaKart() const { return sredniaDziennaKart_; }
  virtual double sredniaDziennaPunktow() const { return sredniaDziennaPunktow_; }
  virtual double sredniaTygodniowaKart() const { return sredniaTygodniowaKart_; }
  virtual double sredniaTygodniowaPunktow() const { return sredniaTygodniowaPunktow_; }
  virtual double sredniaMiesiecznaKart() const { return sredniaMiesiecznaKart_; }
  virtual double sredniaMiesiecznaPunktow() const { return sredniaMiesiecznaPunktow_; }
  virtual std::int64_t liczbaOtwartychBledow() const { return otwarte_[0]; }
  virtual std::int64_t liczbaOtwartychFunkcjonalnosci() const { return otwarte_[1]; }
  virtual std::int64_t liczbaOtwartychPracInfrastrukturalnych() const { return otwarte_[2]; }
  virtual std::int64_t liczbaOtwartychWydan() const { return otwarte_[3]; }
  virtual std::int64_t liczbaOtwartychInnych() const { return otwarte_[4]; }
  virtual std::int64_t liczbaOtwartychKamieniMilowych() const { return otwarte_[5]; }
  virtual std::int64_t liczbaWpisowArchiwum() const { return wListach_[0]; }
  virtual std::int64_t liczbaWpisowZrobionych() const { return wListach_[1]; }
  virtual std::int64_t liczbaWpisowWToku() const { return wListach_[2]; }
  virtual std::int64_t liczbaWpisowZaakceptowanych() const { return wListach_[3]; }
  virtual std::int64_t liczbaWpisowNowych() const { return wListach_[4]; }
  virtual std::int64_t liczbaWpisowUsunietych() const { return wListach_[5]; }

  // Card counts and progress by cards, then the notification. Runs after
  // every change, so it reads only the list counts.
  virtual void przeliczPodstawoweStatystyki();
  virtual void przeliczOszacowania();
  virtual void przeliczBledyIFunkcjonalnosci();
  virtual void przeliczWydania();
  virtual void przeliczPraceInfrastrukturalne();
  virtual void przeliczInne();
  virtual void przeliczKamienieMilowe();
  virtual void przeliczSrednie();
  virtual void przeliczTypyOtwartych();
  virtual void przeliczLiczbyWpisowWListach();
  virtual void przeliczWszystko();

  // The report date (now) and the project's age from its creation date.
  void przeliczCzasTrwania();
  // The same against a given report date.
  void przeliczCzasTrwania(const DataCzas& dataRaportu);

  tk::Signal<void(StatystykiProjektu&)> przeliczonoPodstawoweStatystyki;

 private:
  struct ParaTypu {
    std::int64_t wszystkie = 0;
    std::int64_t zakonczone = 0;
  };
  void przeliczTyp(int indeks, std::uint64_t typ);

  Dokument& dokument_;
  DataCzas dataRaportu_;
  double wiekWDniach_ = 0;
  double wiekWTygodniach_ = 0;
  double wiekWMiesiacach_ = 0;
  std::int64_t liczbaKart_ = 0;
  std::int64_t liczbaKartZrobionych_ = 0;
  double postepProcent_ = 0;
  std::int64_t punktyWykonane_ = 0;
  std::int64_t punktyWszystkie_ = 0;
  double postepPunktowyProcent_ = 0;
  // Bug, feature, infrastructure, release, other, milestone.
  ParaTypu typy_[6];
  double sredniaDziennaKart_ = 0;
  double sredniaDziennaPunktow_ = 0;
  double sredniaTygodniowaKart_ = 0;
  double sredniaTygodniowaPunktow_ = 0;
  double sredniaMiesiecznaKart_ = 0;
  double sredniaMiesiecznaPunktow_ = 0;
  std::int64_t otwarte_[6] = {};
  // Archive, Done, In progress, Accepted, New, Deleted.
  std::int64_t wListach_[6] = {};
};

}  // namespace velmora
