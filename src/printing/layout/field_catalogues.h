#pragma once

// The names of the printable items of a layout, by section and row: what the layout editor
// shows in its "Campo" column and what a reference in a text calls by tag and number ([TS9],
// [DT3], [TT15], [EL51]). They depend on the layout's purpose (ModoModulo), the current
// document type given and the settings that rename things, and are computed on each call.

#include <QString>

namespace qo {

struct RecArchivio;
struct Rec_TestFatt2v;

// The purpose of the layout being edited or printed: 0 commercial documents, 1 retail sale
// receipts, 2 payment receipts. Set by whoever opens the editor or prints.
extern int ModoModulo;

QString NomeCampoTestata(int tipo, int riga);    // TS, rows 1-150; "-" without a meaning
QString NomeCampoDettaglio(int tipo, int riga);  // DT, rows 1-150
QString NomeCampoTotali(int tipo, int riga);     // TT, rows 1-150
QString NomeCampoElettronico(int riga);  // EL, rows 1-240
// The name of field riga of the registry's field definitions; empty outside its fields.
QString NomeCampoArchivio(const RecArchivio* archivio, int riga);
// The suggested name of additional-data row riga; empty for rows without one.
QString NomeDatoAggiuntivoDefault(int riga);

// Replaces the first occurrence of each of "[RigaInd1]" .. "[RigaInd8]" by the matching
// heading line of the documents (the user-data lines "Riga 1°" .. "8°").
QString SostituisciRigaInd(const QString& testo);

// The layout's catalogue of the additional data. Its name clashes with the document type's
// array of labels (documents/types), a different thing, hence the namespace.
namespace stampa {
// Rows 1-33: the layout's name, or, when all 33 names of the layout are empty, the question
// of the header given; "-" for any other row.
QString NomeDatoAggiuntivo(const Rec_TestFatt2v& testata, int riga);
}  // namespace stampa

void AzzeraStatoCatalogoCampi();

}  // namespace qo
