#pragma once

// The document export list: the program's own text format carrying one whole commercial
// document (header, the counterpart's registry record as preset values, every row) from one
// installation to another. One value per line, each line passed through a fixed character
// permutation that is its own inverse; sections end with empty lines and a marker line.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;
struct RecArchivio;

// The line that ends every section.
inline const QString MarcatoreListaDoc = QStringLiteral("FineListaSalvaDoc15102012");
// A reader looks for a section's marker over at most this many lines.
constexpr int MaxRigheSaltoListaDoc = 1000;

// The permutation of the characters of a line: each pair of neighbours swapped (the first
// with the second, the third with the fourth, ...); applied twice it gives the line back.
QString PermutaRigaListaDoc(const QString& riga);

// The lines of a document's export list as written (before the permutation).
// anagrafica is the registry of its counterpart (customers for sales types, suppliers for
// purchase types); without it, or with no element of code NOMECLIFATT, the preset lists are
// empty.
QStringList RigheListaDoc(const Documento& doc, const RecArchivio* anagrafica);

// Writes the document into the file and adds its number to the running list of
// processed numbers. False when the file could not be written (nothing is left half-written).
bool ScriviListaDoc(const Documento& doc, const RecArchivio* anagrafica, const QString& nomeFile);

// Reads a list into the document (header and rows emptied first) and checks its
// counterpart against anagrafica: nuovo is set when the counterpart is not found there. The
// preset lists read stay queued for the record editor. False, with the warning "File [...]
// non trovato", when the file cannot be opened; false too, with the file named in an error,
// when the list is damaged (a bad number, a section without its marker, rows other than
// those counted): its document is not to be used.
bool LeggiListaDoc(Documento& doc, RecArchivio* anagrafica, bool& nuovo, const QString& nomeFile);

// The name of the document's off-line copy in the off-line folder: type code, "_",
// series letter, "_", year, "_", number in six digits, the type's export tag as extension.
QString NomeCopiaOffLine(const Documento& doc);

}  // namespace qo
