#pragma once

// The state of the document editor's loop (document_lines/editing_loop.h) that the rows
// editor's commands and the header editor share: whether the document changed and when, the
// step the loop resumes at, the save variant and its results, and the switches a window sets
// for the next one. The loop sets these and AzzeraStatoCicloDocumento puts them back to their
// start values.

#include "documents/store/document_records.h"
#include "documents/store/editing_marks.h"

#include <QString>

namespace qo {

// DettaglioModificato and OraUltimaModifica: documents/store/editing_marks.h.
extern bool NuovoDocumento;       // the document did not exist before
extern bool AperturaInModifica;   // the loop was opened to change a document
// Save variant chosen in the rows editor: 0 plain save, 1 copy as a new document, 2 copy on
// another series with a new number, 3 copy into another type, 4 duplicate with the same
// number and date, 5 grouped duplicate.
extern int VarianteSalvataggio;
// Step at which the loop resumes after a save (0 leave): 1 header, 3 rows, 4 PDF copy.
extern int PassoRipresa;
extern int CodiceChiusuraDettaglio;  // the rows editor's close code
extern bool SalvaSenzaConferma;      // leaving without the save command still saves
// Date key (day + month * 35 + year * 500) of the last document saved in a succession; -1.
extern int DataUltimoInserimento;
// The document the next pass of GestioneDocumento opens (a copy a save variant made);
// number 0 for none.
extern ContestoDoc ContestoDaRiaprire;
extern int EsitoSalvataggio;     // 1 plain save, 2 save variant
extern bool DocSalvato;          // set by every save (the retail sale reads it)
extern bool CaricaRigheAppunti;  // the rows come from the row clipboard file
extern bool SerieImpostata;      // the number chooser starts on the preset series
extern bool ApriAnagraficheAmmesso;
// A purchase invoice or delivery note is posted as soon as it is opened.
extern bool ContabilizzaAllApertura;
// Set by the rows editor's command that saves for the on-line copy.
extern bool EsportaOnLineOk;
// The PDF copy kept to be attached to the next mail of the document.
extern QString AllegatoInSospeso;
// The saved document's number and date ("dd/mm/yyyy") for a window that asked for them.
extern QString NumDocCreato;
extern QString DataDocCreato;
// Cost-increase check of purchase rows (factor 1 + p/100, on while p is not 0), commercial
// cost column (purchase types whose articles have field 84) and weight format of the rows.
extern double FattoreAumentoCosti;
extern bool ControlloAumentoCostiOk;
extern bool CostoCommercialeOk;
extern int FormatoPeso;
// The last column reached by typing a row (from the type's DigitaFinoA).
extern int UltimaColonnaDigitata;
// The registration and accrual dates of the rows editor follow the document date.
extern bool ForzaDateOk;

// The changed state of the document, stamping the moment of the change
// (SegnaDocumentoModificato), shown in the rows editor's caption.
void SegnaDettaglioModificato(bool modificato);

}  // namespace qo
