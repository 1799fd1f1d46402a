/*
 * Computes the open project's numbers by reading the document's card lists on every call and
 * caching them in fields that the getters return. przeliczWszystko runs every recount in a fixed
 * order, and that order matters: przeliczSrednie reads the done-card count, the done points and
 * the three ages, so the basic recount, przeliczCzasTrwania and przeliczOszacowania must run
 * before it. Per-type counts share the kTypy table, whose index is the slot in typy_ and otwarte_.
 * Only the basic recount notifies listeners.
 */
#include "core/statystyki_projektu.h"

#include "core/dokument.h"
#include "core/flagi_wpisu.h"
#include "core/globalna_lista_wpisow.h"

namespace velmora {

namespace {

// Order fixes the slots: 0 bug, 1 feature, 2 infrastructure, 3 release, 4 other, 5 milestone, as
// the getters read typy_ and otwarte_.
constexpr std::uint64_t kTypy[6] = {wartosc(TypWpisu::BLAD),           wartosc(TypWpisu::FUNKCJONALNOSC),
                                    wartosc(TypWpisu::INFRASTRUKTURA), wartosc(TypWpisu::WYDANIE),
                                    wartosc(TypWpisu::INNE),           wartosc(TypWpisu::KAMIEN_MILOWY)};

// An average per unit of age divides only by an age above one unit.
double srednia(double ile, double wiek) { return wiek > 1.0 ? ile / wiek : ile; }

}  // namespace

double miesiaceMiedzy(const CzasLokalny& od, const CzasLokalny& doDnia) {
  double miesiace = 12.0 * static_cast<double>(doDnia.rok - od.rok) + static_cast<double>(doDnia.miesiac - od.miesiac);
  const double dlugosc = static_cast<double>(doDnia.dniWMiesiacu);
  // Equal days give whole months; a later day adds the difference as a share of the later month,
  // e.g. 10 Jan to 15 Mar with 31 days in March gives 2 + 5/31 ≈ 2.16.
  if (doDnia.dzien > od.dzien) {
    miesiace += static_cast<double>(doDnia.dzien - od.dzien) / dlugosc;
  } else if (doDnia.dzien < od.dzien) {
    miesiace += -1.0 + static_cast<double>(od.dzien - doDnia.dzien) / dlugosc;
  }
  return miesiace;
}

StatystykiProjektu::StatystykiProjektu(Dokument& dokument) : dokument_(dokument) {}

StatystykiProjektu::~StatystykiProjektu() { przeliczonoPodstawoweStatystyki.clear(); }

// Finished means Done plus Archive; the total adds New, Accepted and In progress, so deleted cards
// never count. Example: 3 done, 1 archived and 4 open cards give 4/8 = 50%.
void StatystykiProjektu::przeliczPodstawoweStatystyki() {
  liczbaKartZrobionych_ = static_cast<std::int64_t>(dokument_.listaZrobionych.liczba()) +
                          static_cast<std::int64_t>(dokument_.listaArchiwum.liczba());
  liczbaKart_ = static_cast<std::int64_t>(dokument_.listaNowych.liczba()) +
                static_cast<std::int64_t>(dokument_.listaZaakceptowanych.liczba()) +
                static_cast<std::int64_t>(dokument_.listaWToku.liczba()) + liczbaKartZrobionych_;
  // An empty board gives 0% instead of dividing by zero.
  postepProcent_ =
      liczbaKart_ > 0 ? static_cast<double>(liczbaKartZrobionych_) / static_cast<double>(liczbaKart_) * 100.0 : 0.0;
  // Listeners are called only when there are any, after every field above is set.
  if (!przeliczonoPodstawoweStatystyki.empty()) przeliczonoPodstawoweStatystyki(*this);
}

// Points come from the same five lists as the card totals; Deleted is left out. Both sums start at
// zero so a repeated recount does not add to the previous one.
void StatystykiProjektu::przeliczOszacowania() {
  const GlobalnaListaWpisow* liczone[] = {&dokument_.listaArchiwum, &dokument_.listaZrobionych, &dokument_.listaWToku,
                                          &dokument_.listaZaakceptowanych, &dokument_.listaNowych};
  punktyWszystkie_ = 0;
  punktyWykonane_ = 0;
  for (const GlobalnaListaWpisow* lista : liczone) {
    punktyWszystkie_ += lista->sumaMaksymalnychOszacowan();
    punktyWykonane_ += lista->sumaWykonanychOszacowan();
  }
  postepPunktowyProcent_ =
      punktyWszystkie_ > 0 ? static_cast<double>(punktyWykonane_) / static_cast<double>(punktyWszystkie_) * 100.0 : 0.0;
}

// `indeks` must be 0..5 and pick the slot matching `typ` in kTypy; finished cards of the type are
// counted once and then reused in the total.
void StatystykiProjektu::przeliczTyp(int indeks, std::uint64_t typ) {
  ParaTypu& para = typy_[indeks];
  para.zakonczone = static_cast<std::int64_t>(dokument_.listaZrobionych.liczbaWpisowTypu(typ)) +
                    static_cast<std::int64_t>(dokument_.listaArchiwum.liczbaWpisowTypu(typ));
  para.wszystkie = para.zakonczone + static_cast<std::int64_t>(dokument_.listaWToku.liczbaWpisowTypu(typ)) +
                   static_cast<std::int64_t>(dokument_.listaZaakceptowanych.liczbaWpisowTypu(typ)) +
                   static_cast<std::int64_t>(dokument_.listaNowych.liczbaWpisowTypu(typ));
}

void StatystykiProjektu::przeliczBledyIFunkcjonalnosci() {
  przeliczTyp(0, kTypy[0]);
  przeliczTyp(1, kTypy[1]);
}

void StatystykiProjektu::przeliczPraceInfrastrukturalne() { przeliczTyp(2, kTypy[2]); }

void StatystykiProjektu::przeliczWydania() { przeliczTyp(3, kTypy[3]); }

void StatystykiProjektu::przeliczInne() { przeliczTyp(4, kTypy[4]); }

void StatystykiProjektu::przeliczKamienieMilowe() { przeliczTyp(5, kTypy[5]); }

// Uses whatever ages and counts the last recounts left. Through srednia, a project 0.5 days old
// with 3 done cards shows a daily average of 3, not 6.
void StatystykiProjektu::przeliczSrednie() {
  const double karty = static_cast<double>(liczbaKartZrobionych_);
  const double punkty = static_cast<double>(punktyWykonane_);
  sredniaDziennaKart_ = srednia(karty, wiekWDniach_);
  sredniaDziennaPunktow_ = srednia(punkty, wiekWDniach_);
  sredniaTygodniowaKart_ = srednia(karty, wiekWTygodniach_);
  sredniaTygodniowaPunktow_ = srednia(punkty, wiekWTygodniach_);
  sredniaMiesiecznaKart_ = srednia(karty, wiekWMiesiacach_);
  sredniaMiesiecznaPunktow_ = srednia(punkty, wiekWMiesiacach_);
}

// Open means In progress, Accepted or New, per type in kTypy order.
void StatystykiProjektu::przeliczTypyOtwartych() {
  for (int i = 0; i < 6; ++i) {
    otwarte_[i] = static_cast<std::int64_t>(dokument_.listaWToku.liczbaWpisowTypu(kTypy[i])) +
                  static_cast<std::int64_t>(dokument_.listaZaakceptowanych.liczbaWpisowTypu(kTypy[i])) +
                  static_cast<std::int64_t>(dokument_.listaNowych.liczbaWpisowTypu(kTypy[i]));
  }
}

void StatystykiProjektu::przeliczLiczbyWpisowWListach() {
  const GlobalnaListaWpisow* listy[] = {&dokument_.listaArchiwum, &dokument_.listaZrobionych,
                                        &dokument_.listaWToku,    &dokument_.listaZaakceptowanych,
                                        &dokument_.listaNowych,   &dokument_.listaUsunietych};
  // The array order above matches the wListach_ slots read by the getters.
  for (int i = 0; i < 6; ++i) wListach_[i] = static_cast<std::int64_t>(listy[i]->liczba());
}

void StatystykiProjektu::przeliczCzasTrwania() { przeliczCzasTrwania(DataCzas::teraz()); }

void StatystykiProjektu::przeliczCzasTrwania(const DataCzas& dataRaportu) {
  // The report date is kept even when the age below falls back to zero.
  dataRaportu_ = dataRaportu;
  const DataCzas utworzenie = dokument_.dataUtworzenia();
  // Whole seconds in the range the files hold. A creation date after the
  // report (a clock set back) gives age 0 rather than a wrapped-around one.
  const std::int64_t roznica =
      static_cast<std::int64_t>(dataRaportu.sekundyUnix32()) - static_cast<std::int64_t>(utworzenie.sekundyUnix32());
  if (roznica <= 0) {
    wiekWDniach_ = 0;
    wiekWTygodniach_ = 0;
    wiekWMiesiacach_ = 0;
    return;
  }
  // 86400 seconds per day: 172800 seconds give 2 days and 2/7 of a week.
  wiekWDniach_ = static_cast<double>(roznica) / 86400.0;
  wiekWTygodniach_ = wiekWDniach_ / 7.0;

  // Months come from the local calendar dates, not from the seconds, so month lengths count; a
  // negative result is held at zero.
  const double miesiace = miesiaceMiedzy(utworzenie.lokalnie(), dataRaportu.lokalnie());
  wiekWMiesiacach_ = miesiace > 0 ? miesiace : 0;
}

void StatystykiProjektu::przeliczWszystko() {
  przeliczPodstawoweStatystyki();
  przeliczCzasTrwania();
  przeliczOszacowania();
  przeliczBledyIFunkcjonalnosci();
  przeliczWydania();
  przeliczPraceInfrastrukturalne();
  przeliczInne();
  przeliczKamienieMilowe();
  przeliczSrednie();
  przeliczTypyOtwartych();
  przeliczLiczbyWpisowWListach();
}

}  // namespace velmora
