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
// "Filconad unico per più Fatture": every document is appended to one file.
extern bool FilconadUnicoOk;
// The ".txt" extension of the retail-chain files.
extern bool EstensioneTxtFilconadOk;
// "Tipo tracciato record": 0-11, or a customisable layout from 101; 9 is EURITMO.
extern int TipoTracciatoFilconad;

// These back to their start values; AzzeraStatoUscitaDocumento calls it.
void AzzeraStatoParametriFilconad();

}  // namespace qo
