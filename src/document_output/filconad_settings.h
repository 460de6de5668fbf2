#pragma once

// The Filconad settings of the document output window's page "Filconad/EDI" that the
// documents' retail-chain files read. "Salva parametri" on that page stores them in the
// company's system file "ParFilconad.dat" (one value per line, the settings files' engine);
// the start of the program reads them (CaricaParametriFilconad). The folder of the files is
// the last-used value UltimaCartellaUscitaDoc (CartellaUscitaDocumenti).

#include <QString>

namespace qo {

// Stored name of the settings file (company system file, PercorsoFileSistema).
inline const QString FileParametriFilconad = QStringLiteral("ParFilconad");

// "Codice Fornitore": the supplier code the retail chain assigned ("Codice Fornitore assegnato
// dalla GDO"); a "|" list whose first field is the code, the second the cooperative code.
extern QString CodiceFornitoreGdo;
// "Gestire più Codici Fornitori": the code comes from each document's additional header field
// 28 (and the layout type from field 29) instead of the settings.
extern bool PiuCodiciFornitoreOk;
// "Filconad unico per più Fatture": one file for every document, appended to.
extern bool FilconadUnicoOk;
// "Estensione filconad in txt": the file name ends in ".txt".
extern bool EstensioneTxtFilconadOk;
// "Utilizza solo le righe valorizzate (Q.tà diversa da zero)".
extern bool SoloRigheValorizzateOk;
// "Tipo tracciato record": 0..11, 9 for EURITMO, or a customisable layout from 101.
extern int TipoTracciatoFilconad;
// "DdT" / "Ordini": the Filconad buttons also in the output of delivery notes / orders.
extern bool FilconadInDdtOk;
extern bool FilconadInOrdiniOk;

// The full name of the FILCONAD file in the document output folder: the "Prefisso PDF /
// Export" and a blank when it is set, "FILCONAD" (codes from the document's additional data)
// or "FILCONAD-" and the layout type, unless one file serves all documents "-" and the name
// part (printable characters only), a blank and the type's file-name suffix when it is set,
// then ".txt" when that option is on. Without "txt" the name has no final dot: the Windows
// installations the data folders come from store such a name without it, and a file written
// here must be the one they find.
QString NomeFileFilconad(const QString& parteNome);

// Reads the settings from their file (missing lines keep their start values); the start of
// the program and the company switch call it.
void CaricaParametriFilconad();
// Writes them (and the last-used values, which hold the folder); false, reported, when the
// file could not be written.
bool SalvaParametriFilconadSuFile();

// These back to their start values; AzzeraStatoUscitaDocumento calls it.
void AzzeraStatoParametriFilconad();

}  // namespace qo
