#pragma once

// Preparing a document's rows for the lines of the e-invoice: rows that refer to delivery
// notes become entries of the delivery-note grid, rows without value are removed or joined
// to the priced rows as the document type says, and the delivery-note entries can list the
// line numbers that belong to them.

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"

namespace qo {

// The document type's settings for rows without value, and the window's line option.
struct OpzioniRigheXml {
  // 0 "Inserire come Altri Dati ", 1 "Unire alla riga valorizzata", 2 "Non riportare",
  // 3 "Riportare sempre".
  int righeSenzaValore = 0;
  bool righeSenzaValoreDopo = false;  // 1 "Dopo": they stand after their priced row
  bool eliminaRigaDdt = false;        // "Eliminare nel dettaglio della FE la riga con i riferimenti dei DdT"
  bool lineeDdt = false;              // "Indicare le linee dettaglio legate ai DdT"
};

// PreparaRigheXml on a document's rows and the e-invoice data's delivery-note grid.
void PreparaRigheXml(RigheDocumento& righe, DatiFatturaElettronica& dati,
                     const OpzioniRigheXml& opzioni);

}  // namespace qo
