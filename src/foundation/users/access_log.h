#pragma once

// The access log "QorLog.dat" in the archives folder: one line appended for each start,
// pause, failed login and end of work. Lines are never rewritten; the log housekeeping at
// start halves it when it grows too large.

#include <QString>

namespace qo {

inline const QString FileLogAccessi = QStringLiteral("QorLog.dat");

// Keywords of the access log.
inline const QString AccessoInizio = QStringLiteral("Inizio:");
inline const QString AccessoPausa = QStringLiteral("Pausa:");
inline const QString AccessoErrore = QStringLiteral("ERRORE:");
inline const QString AccessoFine = QStringLiteral("Fine:");

// Date value (days since 30/12/1899) at which the first login of the run ended; -1 before.
extern double InizioSessione;

// Sets InizioSessione to now when it is not set yet (the end of the first login of the run).
void ImpostaInizioSessione();
// Puts InizioSessione back to its start value (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoLogAccessi();

QString PercorsoLogAccessi();
// Appends: working date | time | " [station] " | keyword in 9 characters | user text |
// product | version | "-" + program date | time since InizioSessione (while it is set) |.
// A line that cannot be written is lost without a message.
void ScriviLogAccessi(const QString& parolaChiave, const QString& testoUtente);
// The line ScriviLogAccessi appends, without the line end.
QString RigaLogAccessi(const QString& parolaChiave, const QString& testoUtente);

}  // namespace qo
