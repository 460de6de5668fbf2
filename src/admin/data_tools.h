#pragma once

// The administration windows on the data as a whole: the backup settings, the export and
// restore of the archives, the folder of data for the assistance, and the conversions of
// data from earlier program versions.

#include <QString>

namespace qo {

struct RecArchivio;

// "Salvataggi Dati" (admin/backup/manual_backup_window.h).
void ApriSalvataggioDati();
// The data-copy window in export mode; the years proposed are annoDocumento (the year of the
// document the person is on; 0 before any, then the working year).
void ApriEsportaArchivi(int annoDocumento);
// The data-copy window in restore mode for the data of prodotto (4 this program, 1, 3 or 5
// the sibling products of "Importa da ..."); true when data were restored (the program must
// then be started again).
bool ApriRipristinaArchivi(int annoDocumento, int prodotto = 4);
// The folder of data to send to the assistance, for annoDocumento as in ApriEsportaArchivi;
// true when it was made.
bool ApriCopiaDatiAssistenza(int annoDocumento);

// Conversions from earlier versions (the statements of account in start_services.h); cancella
// deletes each old file once converted.
void ConvertiDocumentiVersionePrecedente(bool cancella);
void ConvertiDatiVersione2();
void RiconvertiEstrattiConto();
// The stock journal, personalised price lists, bills of materials and documents of the
// previous version rewritten in the current layouts, with a log shown at the end.
void ConvertiDatiVersionePrecedente(bool cancella);
// The oldest stock-journal layout ("PnotaMag.yy") rewritten as "PnotaMag.ayy", for every
// year from the working year down to 1994, where that file is still missing.
void ConvertiPrimaNotaMagazzinoAntica();
// Leaves the marker that makes the next start convert the statements of account.
void PrenotaConversioneEstrattiConto();

// A registry's file name (NOME_ARCH7, trimmed) and number as the data copies name its files;
// the given defaults when the registry is not loaded (or has no name).
QString NomeFileRegistro(const RecArchivio* archivio, const char* predefinito);
int NumeroFileRegistro(const RecArchivio* archivio, int predefinito);

}  // namespace qo
