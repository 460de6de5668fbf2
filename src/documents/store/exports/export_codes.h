#pragma once

// The translation lists of the accounting exports, as the document output prepares them from
// the export parameters of a document type before a "txt" (TRAF2000) or "txt (Datev)" export:
// every list is a "|" list (each item closed by "|").

#include <QString>

namespace qo {

// The company code of the receiving accounting program ("00001" until prepared).
extern QString CodiceDittaExport;
// The program's VAT codes and, in the same order, the receiving program's codes.
extern QString CodiciIvaExport;
extern QString ValoriIvaExport;
// The series indexes (from 0) and, in the same order, their register sections.
extern QString SerieExport;
extern QString SezioniExport;
// The account keys ("rv", "iv", ... "pa") and, in the same order, their account codes.
extern QString CodiciContiExport;
extern QString ContiExport;
// The field map of the tab-separated export: item k is the number (1-33) of the header's
// additional answer that fills its field k.
extern QString DomandeCampiExport;
// The parties already written to the parties file of the tab-separated export in this batch
// ("|" + key + "|" for each; "|" at the start of a batch).
extern QString ElencoAnagraficheEsportate;

// These back to their start values.
void AzzeraStatoCodiciExport();

}  // namespace qo
