#pragma once

// The two small editors of one stored movement: a row of the warehouse journal (".a" file)
// and a row of the current-quantity file (".q" file). They change only the stored row, never
// the articles registry: correcting a row does not correct the article's stock figures.
//
// A row that cannot be read (file missing, year busy on another station, index beyond the
// file, damaged record) is refused before the window opens, so that an empty row is never
// written over the stored one; numbers that do not parse refuse the save and keep the window.

#include "warehouse/warehouse_journal.h"

#include <QString>

namespace qo {

// Opens the editor of the journal row at the index of the year's file; true when the row was
// saved or cancelled, false when closed with "Annulla", refused or not allowed to the user.
bool ModificaRecPnotaMag(int indice, int anno);
// The same for a row of the year's current-quantity file.
bool ModificaMovimentoQta(int indice, int anno);

// --- The routines of the two windows, usable without them.

enum class EsitoLetturaMovimento {
  Letto,
  NonAperto,    // file missing, or the year's slot refused (another station writing)
  Assente,      // the index is not a movement of the file
  Danneggiato,  // the stored bytes are not a record of this format
};

// Reads the stored movement at the index (read-only open of the year's file).
EsitoLetturaMovimento LeggiMovimentoDaModificare(int indice, int anno, bool quantita,
                                                 REC_PNOT2v& riga);
// The message of a refused reading, in the program's words.
QString MessaggioLetturaMovimento(EsitoLetturaMovimento esito, int indice, int anno, bool quantita);
// True when the 361 stored bytes hold a record of this format: the "N" marker at its end and
// numbers that are numbers.
bool RecordPnotaIntegro(const QByteArray& dati);

// Rewrites the row at the index of the year's file, the row kept in that year (NumPN and PNA
// set from them). Nothing is written, and false returned, when the file is missing (it is
// never created here), the year is busy, or the index lies beyond the file.
bool SalvaMovimentoModificato(REC_PNOT2v riga, int indice, int anno, bool quantita);
// Writes an empty row (every number 0 and every text empty but its number and year) at the
// index: the record keeps its place and the count of the file does not change.
bool CancellaMovimentoModificato(int indice, int anno, bool quantita);

// The description as the current-quantity editor shows it (without the leading "*", at most
// 100 characters), and as it stores it back ("*" in front).
QString DescrizioneMovimentoQtaMostrata(const QString& descrizione);
QString DescrizioneMovimentoQtaSalvata(const QString& testo);

}  // namespace qo
