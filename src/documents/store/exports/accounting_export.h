#pragma once

// Invoices written for an accounting program: fixed-width TRAF2000 records and the
// tab-separated documents and parties files. Both read the translation lists of
// export_codes.h, prepared by the document output from the type's export parameters.

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// Appends (accoda) or writes anew the TRAF2000 records of doc into the file; the header's
// NUM_FATT is recomputed from its alphanumeric number first. anagrafica is the counterpart's
// registry. Adds the number to the processed-numbers list. False when nothing was written:
// an amount too wide for its field, or a file that cannot be written, is told to the user and
// leaves the file as it was.
bool EsportaDocumentoTraf2000(Documento& doc, const RecArchivio* anagrafica, const QString& file,
                              bool accoda);

// Writes doc's lines into the documents file and, when its counterpart is new in this batch,
// the counterpart's line into the parties file; progressivo is the running number of the
// document in the batch. A file that cannot be written is told to the user and left as it
// was; false then.
bool EsportaDocumentoContabile(const Documento& doc, const RecArchivio* anagrafica,
                               const QString& fileDocumenti, const QString& fileAnagrafiche,
                               bool accoda, int progressivo);

// The due dates of a document as the tab-separated export writes them: for each stored due
// date (scadenze is the header's sScadDoc: the count, then date and amount of each, every
// field closed by "|") its date, "|", its amount without blanks and "|", the last "|" left out.
QString ListaScadenzeDoc(const QString& scadenze);

}  // namespace qo
