/*
 * Decides when the daily backup and the web-shop exports run. AvviaTimerSalvataggio and
 * AvviaTimerEcom start or stop the main window's two timers from the settings; each tick then
 * calls plain routines that compare the time of day, as a fraction of a day, with the set times. A
 * due job is recorded in the globals before it runs, so later ticks skip it.
 */
#include "shell/timed_jobs.h"

#include "admin/backup/periodic_backup.h"
#include "exchange/web_shop_export.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"

#include <QTimer>

#include <cmath>

namespace qo {

double OrarioSalvataggio = 0.0;
double UltimoSalvataggioGiornaliero = 0.0;
bool TimerEcomAttivo = false;
double EcomUltimaEsportazione[10] = {};
double EcomProssimaEsportazione[2] = {-1.0, -1.0};

namespace {

// Today as a date value.
double OggiValore() {
  return QDateInDateTime(OggiPc());
}

// A set time of 00:00 (hour and minute both 0 or less) is not set.
bool OrarioImpostato(int indice) {
  return EcomOre[indice] > 0 || EcomMinuti[indice] > 0;
}

double OrarioEcom(int indice) {
  return OrarioDaOreMinuti(EcomOre[indice], EcomMinuti[indice]);
}

void EsportaProgrammato(int canale) {
  EsportaEcommerce(true, EcomConfermaOk[canale], canale);
  AggiornaTestiStato();
}

// The timer of the main window, made on its first use.
QTimer* TimerFinestra(QTimer*& timer, int intervallo, void (TForm1::*gestore)()) {
  if (!timer) {
    timer = new QTimer(Form1);
    timer->setInterval(intervallo);
    QObject::connect(timer, &QTimer::timeout, Form1, gestore);
  }
  return timer;
}

}  // namespace

// With 0 a set time counts as not yet done today; with -1 ControllaIntervalloEcom skips its test
// against the next export time.
void AzzeraProgrammazioneEcom() {
  for (double& d : EcomUltimaEsportazione) d = 0.0;
  for (double& d : EcomProssimaEsportazione) d = -1.0;
}

void AzzeraStatoLavoriProgrammati() {
  OrarioSalvataggio = 0.0;
  UltimoSalvataggioGiornaliero = 0.0;
  TimerEcomAttivo = false;
  AzzeraProgrammazioneEcom();
}

// Minutes carry before the hour is reduced, so the carry can itself pass midnight: 23 h 75 min
// becomes 24 h 15 min, then 0 h 15 min, which is 15 / 1440 = 0.0104.
double OrarioDaOreMinuti(int ore, int minuti) {
  while (minuti >= 60) {
    minuti -= 60;
    ++ore;
  }
  if (ore >= 24) ore %= 24;
  return (ore * 60.0 + minuti) / 1440.0;
}

void AvviaTimerSalvataggio() {
  // Computed before the window test, so ControllaOraSalvataggio has its time even when no window
  // exists.
  if (SalvaOgniGiornoOk) OrarioSalvataggio = OrarioDaOreMinuti(OraSalvataggio, MinutoSalvataggio);
  if (!Form1) return;
  QTimer* timer = TimerFinestra(Form1->Timer1, IntervalloTimer1Ms, &TForm1::Timer1Timer);
  if (SalvaOgniGiornoOk)
    timer->start();
  else
    timer->stop();
}

void AvviaTimerEcom(bool abilita, bool azzera) {
  bool programmato = false;
  for (int c = 0; c < 2; ++c)
    if (EcomAutomaticoOk[c] && (EcomOrariOk[c] || EcomIntervalliOk[c])) programmato = true;
  TimerEcomAttivo = abilita && programmato;
  QTimer* timer =
      Form1 ? TimerFinestra(Form1->Timer_Ecom, IntervalloTimerEcomMs, &TForm1::Timer_EcomTimer)
            : nullptr;
  // Read before the start below. A timer already running keeps its next export times, so calling
  // this again does not trigger an extra export.
  const bool giaInCorso = timer && timer->isActive();
  if (azzera && TimerEcomAttivo && !giaInCorso)
    for (double& d : EcomProssimaEsportazione) d = -1.0;
  if (!timer) return;
  if (TimerEcomAttivo)
    timer->start();
  else
    timer->stop();
}

// A timer that fires while a job lets the messages run (a save, a rewrite) waits for the next
// tick: a backup or an export taken in the middle of the job would copy half-written files.
void TForm1::Timer1Timer() {
  if (platform::LavoroInCorso()) return;
  if (SalvaOgniGiornoOk) ControllaOraSalvataggio();
}

void TForm1::Timer_EcomTimer() {
  if (!TimerEcomAttivo || platform::LavoroInCorso()) return;
  EseguiEcomProgrammati(0);
  EseguiEcomProgrammati(1);
}

void ControllaOraSalvataggio() {
  if (!SalvaOgniGiornoOk) return;
  const double adesso = OraDelGiorno();
  // The window of 9 minutes is wider than the 5 minutes between ticks, so a single late tick does
  // not lose the day. For 13:00 a tick at 12:58 is too early and the one at 13:03 runs the backup.
  if (adesso < OrarioSalvataggio || adesso > OrarioSalvataggio + FinestraOrarioGiorni) return;
  const double oggi = OggiValore();
  if (oggi <= UltimoSalvataggioGiornaliero) return;
  // Recorded before the backup starts, so a tick during it finds the day done. Day 100 is stored
  // as 100 plus 3 seconds: 100 is not after it, 101 is.
  UltimoSalvataggioGiornaliero = oggi + TreSecondiGiorni;
  SalvataggioPeriodico(false);
}

void EseguiEcomProgrammati(int canale) {
  if (canale < 0 || canale > 1 || !TimerEcomAttivo || !EcomAutomaticoOk[canale]) return;
  // Intervals win when a channel has both intervals and set times switched on.
  if (EcomIntervalliOk[canale]) {
    ControllaIntervalloEcom(canale);
  } else if (EcomOrariOk[canale]) {
    for (int k = 1; k <= 5; ++k) ControllaOrariEcom(k, canale);
  }
}

void ControllaOrariEcom(int k, int canale) {
  if (k < 1 || k > 5 || canale < 0 || canale > 1) return;
  // The two channels alternate in the arrays: set time 3 of channel 1 is at 2 × 2 + 1 = 5, and k
  // from 1 to 5 fills indexes 0 to 9.
  const int indice = 2 * (k - 1) + canale;
  if (!OrarioImpostato(indice)) return;
  const double orario = OrarioEcom(indice);
  const double adesso = OraDelGiorno();
  if (adesso < orario || adesso > orario + FinestraOrarioGiorni) return;
  const double oggi = OggiValore();
  if (oggi <= EcomUltimaEsportazione[indice]) return;
  EcomUltimaEsportazione[indice] = oggi + TreSecondiGiorni;
  EsportaProgrammato(canale);
}

// In interval mode the same setting arrays are read differently: index canale is the start of the
// daily span, 2 + canale its end (no end when not set) and 4 + canale the interval.
void ControllaIntervalloEcom(int canale) {
  if (canale < 0 || canale > 1) return;
  const double adesso = OraDelGiorno();
  if (adesso < OrarioEcom(canale)) return;
  if (OrarioImpostato(2 + canale) && adesso > OrarioEcom(2 + canale)) return;
  double& prossima = EcomProssimaEsportazione[canale];
  if (prossima >= 0.0 && (adesso < prossima || adesso > prossima + FinestraOrarioGiorni)) return;
  // Counted from this tick and stored before the export. At 10:00 with an interval of 2 hours the
  // next is 12:00, or 0.5; at 23:00 the sum passes 1 and wraps to 01:00.
  prossima = adesso + OrarioEcom(4 + canale);
  if (prossima >= 1.0) prossima -= std::floor(prossima);
  EsportaProgrammato(canale);
}

}  // namespace qo
