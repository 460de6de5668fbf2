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
// "Filconad unico per più Fatture": one file for every document, appended to.
extern bool FilconadUnicoOk;
// "Estensione filconad in txt": the file name ends in ".txt".
extern bool EstensioneTxtFilconadOk;
// "Utilizza solo le righe valorizzate (Q.tà diversa da zero)".
extern bool SoloRigheValorizzateOk;
// "Tipo tracciato record": 0..11, 9 for EURITMO, or a customisable layout from 101.
extern int TipoTracciatoFilconad;
// Optional text put, with a blank, before the file name.
extern QString PrefissoFileFilconad;

// The full name of the FILCONAD file in the document output folder: the optional prefix and
// a blank, "FILCONAD" (codes from the document's additional data) or "FILCONAD-" and the
// layout type, unless one file serves all documents "-" and the name part (printable
// characters only), then the type's file-name suffix, "." and "txt" when that option is on.
// Without "txt" the name ends without the dot, as the file systems the data come from
// store it.
QString NomeFileFilconad(const QString& parteNome);

// These back to their start values; AzzeraStatoUscitaDocumento calls it.
void AzzeraStatoParametriFilconad();

}  // namespace qo
