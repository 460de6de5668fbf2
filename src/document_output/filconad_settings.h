#pragma once

// The Filconad settings of the document output window's page "Filconad/EDI" that the
// documents' retail-chain files read. The page that edits and stores them is not built yet
// (TFormFattSt::AggiornaPaginaFilconad says so when the window opens for the Filconad file):
// until it is, they keep their start values (no supplier code, one code for every document).

#include <QString>

namespace qo {

// "Codice Fornitore": the supplier code the retail chain assigned ("Codice Fornitore assegnato
// dalla GDO"); a "|" list whose first field is the code.
extern QString CodiceFornitoreGdo;
// "Gestire più Codici Fornitori": the code comes from each document's additional header field
// 28 instead of CodiceFornitoreGdo.
extern bool PiuCodiciFornitoreOk;

// The two back to their start values; AzzeraStatoUscitaDocumento calls it.
void AzzeraStatoParametriFilconad();

}  // namespace qo
