#pragma once

// The queue of values known in advance for a new registry record: other areas (the line
// editor, the electronic-invoice import, retail and warehouse windows) empty it, queue one
// value per known field by its standard field number and then call InserisciAnagrafica,
// which applies the queue to the new record. Applying does not empty it. RecordPreimpostato
// is a whole record text that InserisciAnagrafica can start from.

#include "registry/archive/archive_context.h"

#include <QString>

#include <vector>

namespace qo {

// Entry k of the queue is item k of each list: the standard field numbers and the offsets
// written with InteroInTestoVuoto and followed by "|", the values as list fields
// (FormattaCampo: control characters removed, "|" turned into a blank, "|" appended).
extern QString ListaCampiPreimpostati;
extern QString ListaScostamentiPreimpostati;
extern QString ListaValoriPreimpostati;
// A whole record text, read and written directly by callers.
extern QString RecordPreimpostato;
// Puts the queue and the preset record back to their start values, empty (AzzeraStatoArchivi
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoValoriPreimpostati();

// Empties the queue (not the preset record).
void AzzeraValoriPreimpostati();
// Queues a value for a standard field number plus an offset; nothing for a number below 1.
void AggiungiValorePreimpostato(const QString& valore, int numero, int scostamento);
// Queues a value for a standard field number (also a blank value).
void AggiungiValore(const QString& valore, int numero);
// Queues the value only when it holds a character above the blank.
void AggiungiValoreNonVuoto(const QString& valore, int numero);

// One queue entry resolved on an archive: the field position and the value, trimmed and cut
// to the field's length.
struct ValorePreimpostato {
  int posizione = 0;
  QString valore;
};
// The queue in order on the archive: a position is the standard field's position plus the
// offset (the offset alone when the archive lacks the field); entries outside 1..Arita are
// skipped.
std::vector<ValorePreimpostato> ValoriPreimpostatiArchivio(const RecArchivio* archivio);

}  // namespace qo
