/*
 * Runs the CSV side of the document import. The three entry points first ask ControllaAccesso and
 * stop when it refuses. Reading and splitting then load the parameters saved for a type and series
 * and give them to an ImportatoreCsv; the third opens the window that edits those parameters.
 */
#include "einvoice/import/other_readers.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "einvoice/import/csv_import.h"
#include "einvoice/import/csv_import_window.h"
#include "foundation/files/logs.h"
#include "foundation/users/users.h"

namespace qo {

namespace {

const QString kCsvTitoloFinestra =
    QStringLiteral("Parametri per importare il documento da un file di testo o csv");

// The parameters of a type and series, read from its default parameter file.
ParametriCsv CsvParametriTipo(int tipo, int serie) {
  ParametriCsv p;
  LoadParImp(PercorsoParametriCsv(NomeFileImportDefault(tipo, serie)), p);
  return p;
}

}  // namespace

bool LeggiDocumentoCsv(Documento& doc, RecArchivio* registro, bool& nuovaControparte,
                       const QString& file) {
  nuovaControparte = false;
  if (!ControllaAccesso(1, true, true)) return false;
  ParametriCsv p = CsvParametriTipo(doc.Tipo, doc.Bollettario);
  // A blank name keeps the data file set in the parameters; a given one replaces it for this run
  // only.
  if (!file.trimmed().isEmpty()) p.FileDati = file;
  ImportatoreCsv importatore(p);
  const bool letto = importatore.LeggiInteroDoc(doc, registro, nuovaControparte, p.FileDati);
  // Both log entries are written whether or not the read succeeded; letto only decides the result.
  ScriviLog(1, kCsvTitoloFinestra, 62);
  LogDocumento(doc, kCsvTitoloFinestra);
  return letto;
}

int DividiFileCsv(int tipo, int serie, const QString& file) {
  if (!ControllaAccesso(1, true, true)) return 0;
  ParametriCsv p = CsvParametriTipo(tipo, serie);
  p.FileDati = file;
  ImportatoreCsv importatore(p);
  return importatore.SeparaDocumenti(file);
}

void ParametriImportazioneCsv(int tipo) {
  if (!ControllaAccesso(1, true, true)) return;
  ApriParametriImportazioneCsv(tipo, BollettarioCorrente(tipo));
}

}  // namespace qo
