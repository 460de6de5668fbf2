#pragma once

// What the document store needs of the lookup tables and their window: opening a table
// (shown for a choice, or loaded silently) and the description of a code in the table
// loaded last.

#include <QString>

namespace qo {

struct RecArchivio;

// Opens the lookup-table window on a table of the archives folder, named without its
// ".tab" extension (title; value-column
// title; table name; out result; kind, below 0 an ordinary table; show; choice allowed;
// due-date codes; current value). The result starts as the current value.
void ApriTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                 QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                 const QString& corrente);
// Description of a code in the table loaded last, framed by prefix and suffix.
QString DescrizioneCodiceTabella(const QString& prefisso, const QString& codice,
                                 const QString& suffisso);
// Values of the lookup table of an archive's field (standard field number) as a "|" list;
// empty when the field is missing or names no table.
QString ValoriTabellaCampo(RecArchivio& archivio, int numCampo);
// The due-date codes table of the archive's due-date field, shown without a choice.
void MostraCodiciScadenze(const QString& corrente, RecArchivio* archivio);
// The lookup table of an archive's field (standard field number), shown without a choice;
// the payment-condition fields show the payments table.
void MostraTabellaCampo(RecArchivio* archivio, int numCampo);

}  // namespace qo
