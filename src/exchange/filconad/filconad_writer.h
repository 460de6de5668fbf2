#pragma once

// The FILCONAD file of a document written with a customisable layout (types from 101): one
// record per line, the fields of a record one after the other at their layout widths. The
// header records (type 01) open at each transport-document reference row of the document (or
// once before the first detail record), the detail records (type 02) follow the document's
// rows, and one totals record closes the document.
//
// The whole document is composed in memory first: a field whose number does not fit its
// width, or a negative number in a field padded with a fill character on its left (where the
// sign would land inside the digits), is reported with the document and the field, and
// nothing of the document is written. The file is then replaced whole or appended to in one
// checked write, so a failure never leaves half a document in it.

#include "exchange/filconad/filconad_layout.h"

#include <QString>
#include <QStringList>

namespace qo {

struct ARTC;
struct Documento;

// The formatted text of a field value by its layout row and the layout's numeric option.
// difetto (when given) receives why the field would break its record: a numeric field whose
// text does not fit its width, or a negative number padded on its left with a fill
// character; empty when the field is sound.
QString FormattaCampoFilconad(const QString& valore, const RigaTracciato& riga, int opzioneNumerici,
                              QString* difetto = nullptr);
// A date text by a date code 1..9 with the separator of the fill column.
QString TrasformaData(const QString& testo, int codice, const QString& riempi);
// A number text with d decimals (1, 2, 3, 4, 6, 8 exact; 5 and 7 six or eight decimals with
// the last dropped; other values leave the text).
QString FormattaDecimali(const QString& testo, int decimali);
// The first part of the comma list when primo holds, else the second when secondo holds,
// else the third; an empty result gives one blank.
QString ScegliValoreLista(bool primo, bool secondo, const QString& lista);

// What the caller hands to the writer.
struct DatiScritturaFilconad {
  QString ParteNome;          // turned into the file name by NomeFileFilconad
  QString CodiceFornitore;    // field 307
  QString CodiceCooperativa;  // field 310
  bool Silenzioso = false;    // no question and no final message
  int TipoTracciato = 0;
};

// The records of the document by the layout, as lines without line ends. False, with the
// reasons in difetti (one per broken field, naming the document and the field), when a field
// would break its record.
bool ComponiFilconad(const Documento& doc, const TracciatoFilconad& tracciato,
                     const DatiScritturaFilconad& dati, QStringList& righe, QStringList& difetti);

// Writes the FILCONAD file of the document with the loaded layout. True when it was written.
bool ScriviFilconad(const Documento& doc, const TracciatoFilconad& tracciato,
                    const DatiScritturaFilconad& dati);

// The entry: checks the type and its layout file, reads the layout (refusing an unreadable
// or damaged one) and writes the file of the document. True when it was written.
bool EsportaFilconadTracciato(const Documento& doc, const QString& parteNome,
                              const QString& codiceFornitore, const QString& codiceCooperativa,
                              bool silenzioso, int tipo);
// The same on a given document.
bool EsportaFilconadDocumento(const Documento& doc, const DatiScritturaFilconad& dati);

}  // namespace qo
