#pragma once

// The retail chains' FILCONAD file of a document with the record layouts the program knows
// (types 1 to 8, 10 and 11; type 6 has no header record): a header record "01" for each
// transport-document reference row of the document (or one before its first goods row when it
// has none), a row record "02" for each goods row. Type 9 goes to the EURITMO writer and the
// types from 101 to the customisable layouts of the data exchange.
//
// The records of a document are composed in memory first: a value that does not fit its field
// (a number too long, a code wider than its column) is reported naming the document and the
// field, and nothing of the document is written, so that no later field is shifted. The file
// is then written in one checked save: replaced whole, or, with one file for every invoice,
// rewritten as its old bytes followed by the new records, so that a failed write leaves the
// file as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct Documento;

// How an export ended.
enum class EsitoFilconad {
  Scritto,    // the records are in the file
  Annullato,  // the person declined the export
  NonScritto  // an error stopped it (reported to the person)
};

// The records of the fixed layout tipo for the document, without line ends. False, with one
// reason per broken field in difetti, when a value does not fit its field.
bool ComponiFilconad(const Documento& doc, int tipo, const QString& codiceFornitore,
                     const QString& codiceCooperativa, QStringList& righe, QStringList& difetti);
// The same for type 6 (one record per goods row, no header).
bool ComponiFilconadTipo6(const Documento& doc, const QString& codiceFornitore, QStringList& righe,
                          QStringList& difetti);

// Writes the fixed layout tipo (1 to 11 but 6 and 9) of the document into the file named by
// NomeFileFilconad(parteNome). silenzioso: no question, no final message.
EsitoFilconad EsportaFilconad(const Documento& doc, const QString& parteNome,
                              const QString& codiceFornitore, const QString& codiceCooperativa,
                              bool silenzioso, int tipo);
// Writes type 6; it always asks first and shows the final message.
EsitoFilconad EsportaFilconadTipo6(const Documento& doc, const QString& parteNome,
                                   const QString& codiceFornitore);

// The driver the output calls: the codes and the layout type from the settings (or, with
// several supplier codes, from the document's additional data 28 and 29), then the writer of
// the type, then one line in the data-exchange log.
EsitoFilconad EsportaDocumentoFilconad(const Documento& doc, const QString& parteNome,
                                       bool silenzioso);

}  // namespace qo
