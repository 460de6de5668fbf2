#pragma once

// The timed jobs of the main window: the daily backup (Timer1, every 5 minutes, inside a
// window of 9 minutes after the set time, once a day) and the web-shop schedule
// (Timer_Ecom, every minute). The timers themselves are members of TForm1; the tests
// below are plain routines so that they can run without a window.

#include <QDateTime>

#include <functional>

namespace qo {

// Intervals of the two timers.
constexpr int IntervalloTimer1Ms = 300000;
constexpr int IntervalloTimerEcomMs = 60000;
// Width of the window of a set time: 9 minutes as a fraction of a day.
constexpr double FinestraOrarioGiorni = 0.00625;
// Added to the day of a job done, so that the same day never counts as "after" it.
constexpr double TreSecondiGiorni = 3.0 / 86400.0;

// Time of day of the daily backup (fraction of a day), computed by AvviaTimerSalvataggio.
extern double OrarioSalvataggio;
// Date value of the last daily backup of this run plus 3 seconds; 0 at every start and
// after a company change (it is never stored).
extern double UltimoSalvataggioGiornaliero;

// Web-shop schedule: whether Timer_Ecom runs; per set time and channel (index
// 2 × (k - 1) + c) the date value of the last export plus 3 seconds; per channel the time
// of day of the next interval export, -1 meaning "at once".
extern bool TimerEcomAttivo;
extern double EcomUltimaEsportazione[10];
extern double EcomProssimaEsportazione[2];
// Resets the schedule state (done at every start and after a company change).
void AzzeraProgrammazioneEcom();
// Puts the backup time, the web-shop schedule and its timer flag back to their start values
// (AzzeraStatoShell calls it); a global added to this file gets its start value there too.
void AzzeraStatoLavoriProgrammati();

// Time of day h:m:00 as a fraction of a day: 60 minutes or more carry into the hour, an
// hour of 24 or more is taken modulo 24.
double OrarioDaOreMinuti(int ore, int minuti);

// Enables Timer1 of the main window exactly when SalvaOgniGiornoOk is on, and then
// computes OrarioSalvataggio.
void AvviaTimerSalvataggio();
// TimerEcomAttivo := abilita and some channel is automatic with set times or intervals;
// with azzera a timer that starts now exports at once; Timer_Ecom runs exactly while
// TimerEcomAttivo is set.
void AvviaTimerEcom(bool abilita, bool azzera);

// Daily-backup test: inside the window after OrarioSalvataggio and not yet done today,
// records today and runs the automatic backup.
void ControllaOraSalvataggio();

// Runs the scheduled exports of a channel (set times or repeat interval).
void EseguiEcomProgrammati(int canale);
void ControllaOrariEcom(int k, int canale);
void ControllaIntervalloEcom(int canale);

}  // namespace qo
