#pragma once

// The history and off-line files of retail sales: a pair of files per sale, the rows (document
// row format) and the state (the sale state file with its second section), sharing one base
// path. History pairs ("Sd2"/"Sd3") go to the history folder of the retail settings; off-line
// pairs ("Vd2"/"Vd3") to the off-line folder, from which an on-line station concludes them.

#include "retail/sale/sale_state.h"

#include <QString>

namespace qo {

// Stored names.
inline const QString PrefissoFileVendita = QStringLiteral("VD_");
inline const QString EstensioneRigheStorico = QStringLiteral("Sd2");
inline const QString EstensioneDatiStorico = QStringLiteral("Sd3");
inline const QString EstensioneRigheOffLine = QStringLiteral("Vd2");
inline const QString EstensioneDatiOffLine = QStringLiteral("Vd3");
inline const QString TitoloStoricoVendita = QStringLiteral("Storico Vendita al dettaglio...");

// The base path of the sale now in the window, when it has one: set by the receipt (a new
// history name) and by reading a pair; cleared after a history write.
extern QString NomeVenditaCorrente;

// The folder of the kind: the history folder (retail settings) or the off-line folder.
QString CartellaVendite(bool storico);
QString EstensioneRigheVendita(bool storico);
QString EstensioneDatiVendita(bool storico);

// The base name of a new pair (no folder): "VD_" + the working date as year-month-day + " " +
// the current time as hhmmss + " " + the workstation number + " " + the number again (each
// empty for 0), kept to blanks, "-", "_", digits and letters.
QString NomeBaseVendita();
// The base path of a new pair in the folder of the kind. A name that a pair of the kind
// already holds in that folder (two sales in one second) gets "_2", "_3", ... after it, so
// that no pair ever replaces another.
QString NomeFileVendita(bool storico);

// Writes the sale as a pair of the kind: every row of the sale, then the state with its second
// section. With the history flag and a current name, that pair is rewritten; otherwise a new
// one is made. After a history write the current name is cleared. A write that fails is
// reported and leaves no state file of a new pair behind (the state file is what the off-line
// import looks for). Returns the base path written, empty on failure.
QString SalvaVenditaSuFile(const Vendita& vendita, bool storico);

// Reads a pair into the sale: the rows of base + rows extension (a missing rows file gives no
// rows), then the state with its second section. The sale changes only when both files are
// sound; a damaged file is reported naming it. NomeVenditaCorrente becomes base when read.
bool LeggiVenditaDaFile(Vendita& vendita, const QString& base, bool storico);
// The commands "Leggi dallo Storico" (storico) and "Leggi da Vendite in off-line": the open
// dialog on the folder of the kind, then the pair chosen. False when cancelled or unread.
bool LeggiVenditaDaFile(Vendita& vendita, bool storico);

// Rows of a pair's rows file, checked: a file whose size is not a whole number of rows, or
// whose rows cannot all be read, is damaged (false, the reason in motivo). A missing file
// gives no rows and true.
bool CaricaRigheVendita(RigheDocumento& righe, const QString& nomeFile, QString& motivo);

// True when the off-line folder holds at least one "*.Vd3" file.
bool EsistonoVenditeOffLine();

// The globals above back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoFileVendite();

}  // namespace qo
