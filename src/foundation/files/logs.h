#pragma once

// Diagnostic logs (debug errors, timings, the error lists, the start-up trace) and the
// activity logs: one in-memory buffer per area of work, flushed to its module log in the
// archives folder when it passes 3000 characters and at shut-down. Every log writer
// ignores its own failures: a log that cannot be written never stops the program, never
// loops and never leaves a pending I/O result behind for the caller's next check.

#include <QDateTime>
#include <QString>

#include <functional>

namespace qo {

// Stored file names of the logs.
inline const QString FileErrDebug = QStringLiteral("ErrDebug.dat");                // Dati/Sys
inline const QString FileErrDebug3 = QStringLiteral("ErrDebug3.dat");              // Dati/Sys
inline const QString FileDebugMess = QStringLiteral("DebugMess.dat");              // Dati/Sys
inline const QString FileListaErrori = QStringLiteral("ErrorNumGlobal.tmp");       // Dati/Sys
inline const QString FileListaErroriRete = QStringLiteral("ErrorReteGlobal.tmp");  // archives
inline const QString FileErrArch = QStringLiteral("ErrArch.txt");                  // Altri/Tmp
inline const QString FileTracciaAvvio = QStringLiteral("L_Avvio.txt");             // program folder

// A log line (stamp and text together) is cut at this many characters; a module buffer
// longer than this is written to its file.
constexpr int LunghezzaMassimaRigaLog = 3000;
constexpr int LimiteBufferLog = 3000;

// Kinds of the module logs (1 to 10); any other number means the general log (9).
constexpr int NumeroTipiLog = 10;
constexpr int LogAnagrafiche = 1;
constexpr int LogVendite = 2;
constexpr int LogEstrattiConto = 3;
constexpr int LogPrimaNotaMagazzino = 4;
constexpr int LogPrimaNotaCassa = 5;
constexpr int LogScadenze = 6;
constexpr int LogRtzM = 7;
constexpr int LogQtaImpegnate = 8;
constexpr int LogGenerale = 9;
constexpr int LogEcom = 10;

// The clock of the logs: stamps, the start-up trace, timings and the general log's year.
// Tests set a fixed one; an empty function restores the system clock.
using OrologioLog = std::function<QDateTime()>;
void ImpostaOrologioLog(OrologioLog orologio);
QDateTime OraLog();

// Puts the log globals, the clock and the module buffers (their unsaved lines are dropped)
// back to their start values (AzzeraStatoFondamenta calls it); a global added to this file gets
// its start value there too.
void AzzeraStatoLog();

// The stamp of a log line: "dd/mm/yyyy hh:nn:ss zzz".
QString TimbroLog(const QDateTime& quando);

// State.
extern QString UltimaDataOraLog;      // stamp of the last line written by AccodaRigaLog
extern bool TracciaAvvioAttiva;       // on when the program starts
extern QDateTime InizioTracciaAvvio;  // time of the first trace line; invalid before it
extern QDateTime UltimoTempoDebug;    // time of the previous LogTempiDebug line

// Appends one line to a text file: with conStampa the stamp + " - " + text, else the text;
// after a text that begins with "#" an empty line. Creates the file when missing; writes
// nothing when it can be neither appended to nor created.
void AccodaRigaLog(const QString& testo, const QString& percorso, quint8 conStampa);

void ScriviErroreDebug(const QString& testo, qint64 numero);
void ScriviDebugMess(const QString& testo);
void LogTempiDebug(const QString& testo);

QString PercorsoErrArch();
inline void PercorsoErrArch(QString& percorso) {
  percorso = PercorsoErrArch();
}
void LogErrArch(const QString& testo);

QString PercorsoListaErrori();
inline void PercorsoListaErrori(QString& percorso) {
  percorso = PercorsoListaErrori();
}
QString PercorsoListaErroriRete();
inline void PercorsoListaErroriRete(QString& percorso) {
  percorso = PercorsoListaErroriRete();
}
// Writes an error shown to the person into this station's list and, in multi-user mode,
// into the shared list with the station number and user name.
void ScriviListaErrori(const QString& testoErrore);

QString PercorsoTracciaAvvio();
inline void PercorsoTracciaAvvio(QString& percorso) {
  percorso = PercorsoTracciaAvvio();
}
void TracciaAvvio(const QString& testo);
void TracciaLettura(const QString& etichetta, bool esito);
void TracciaVuota(const QString& testo);

// Who writes a line: the logged-in user, else the station's user name in multi-user mode,
// else "P." + station number.
QString TagPostazione();
inline void TagPostazione(QString& testo) {
  testo = TagPostazione();
}
QString TagUtenteLog();  // " - [" + who + "] "
inline void TagUtenteLog(QString& testo) {
  testo = TagUtenteLog();
}
QString DataOraUtenteLog();  // date, time, " -> ", TagUtenteLog
inline void DataOraUtenteLog(QString& testo) {
  testo = DataOraUtenteLog();
}

// Module log buffers.
void AccodaRigaBufferLog(QString& buffer, const QString& testo);
QString LeggiBufferLog(int tipo);
void ImpostaBufferLog(int tipo, const QString& testo);
void ScriviBufferSuFile(const QString& percorso, QString& buffer);
void SalvaBufferLog(int tipo, QString& buffer);
void ScriviLog(int tipo, const QString& testo, int codice);
void ScriviLogGenerale(const QString& testo, int codice);
void ScriviLogSuFile(int tipo, const QString& nomeFile, const QString& testo, int codice);
void SalvaTuttiLog();

// Module log file name ("Quillbright3_Anag.dat"; the general log carries the year: the
// working year with annoLavoro, else the current calendar year) and its full path in the
// archives folder.
QString NomeFileModulo(int tipo, bool annoLavoro = false);
QString PercorsoFileModulo(int tipo, bool annoLavoro = false);

}  // namespace qo
