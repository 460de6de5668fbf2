#pragma once

// The attachment commands of the e-invoice window on the record: a file chosen and copied
// into the year folder as an attachment row, the courtesy PDF as the first row, and an
// attachment of the written XML decoded and opened with the program the system associates
// with it.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"

#include <QString>

namespace qo {

// A file name shortened to at most 59 characters by cutting the part before the extension.
QString NomeAllegatoAbbreviato(const QString& nomeFile);

// Copies a file into the document's year folder under NomeFileAllegatoXml and describes it in
// an attachment row: column 5 the copy's name, a blank column 1 the file's short name, a
// blank column 3 its extension in upper case. False (with the reason shown) when the copy
// failed; the row is then unchanged.
bool AllegaFileARiga(const Documento& doc, const QString& percorsoFile, int riga,
                     bool sovrascriviDescrizione, DatiFatturaElettronica& dati);
// "File da allegare": the file chosen in the open dialog attached to a row; false when the
// person cancelled or the copy failed.
bool ScegliFileAllegato(const Documento& doc, DatiFatturaElettronica& dati, int riga);
// The courtesy PDF attached as the first row ("Copia di cortesia in PDF") and the block
// switched on; false when the file is missing or could not be copied.
bool AllegaCopiaCortesiaFE(const Documento& doc, const QString& percorsoPdf,
                           DatiFatturaElettronica& dati);
// The attachment of a row decoded from the written XML into the temporary folder and opened;
// the error "Nessun file da visualizzare" when no file could be written. Returns the file.
QString VisualizzaAllegato(const DatiFatturaElettronica& dati, int riga, const QString& percorsoXml);

}  // namespace qo
