#pragma once

// The reader of EDI invoice files of the EURITMO INVOIC standard (fixed-position text records,
// as the program's own EDI export writes them) into a document: header, rows, VAT
// summary, totals, due dates and the additional header answers that the EDI settings assign.
// The import driver then completes, checks and saves the document.

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// The default answer numbers of the ten INVOIC values, used while the EDI settings hold no
// list of their own.
inline const QString CorrispondenzeInvoicPredefinite =
    QStringLiteral("1|2|3|15|16|17|18|19|20|26|");

// The VAT summary entries of a header; further "IVA" records of a file are ignored with a
// warning.
constexpr int MaxRiepiloghiIvaEdi = 4;

// Reads the file into the document (its header and rows emptied first; its type says whether
// the prices include VAT). The
// counterpart is looked for in anagrafica by VAT number, tax code, then name; nuovo is set
// when none matched. False when the file could not be opened (the person is told) or when no
// registry is given (nothing is read); false too when the file is damaged (a record cut short
// of its numbers, a number or due date that is not one): the person is told which file and
// the document is left empty, never read in part.
bool LeggiFileEdi(Documento& doc, RecArchivio* anagrafica, bool& nuovo, const QString& nomeFile);

// The fields of a record as the reader takes them, for the tests and the writer's checks.
// n characters from position p (1-based) of a trimmed record, trimmed.
QString CampoEdi(const QString& record, int posizione, int lunghezza);
// An amount: a sign character ("-" for negative) and 15 digits, the last 3 decimals; a rate:
// 7 digits, the last 4 decimals. A blank field is 0; a field that is no number, or one cut
// by the end of the record, is 0 and sets errore.
double ImportoEdi(const QString& record, int posizione, bool& errore);
double AliquotaEdi(const QString& record, int posizione, bool& errore);
// yyyymmdd as "dd/mm/yyyy"; a text of another shape is kept as it is.
QString DataEdi(const QString& record, int posizione);

}  // namespace qo
