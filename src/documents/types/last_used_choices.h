#pragma once

// The line editor's last choices per document type, series and user (the file of the type
// parameter file with the tag "Ultm_", "SysFatA_Ultm_3.dat"), and the copy files through
// which the parameters window pastes one type's additional-data or e-invoice grid into
// another's ("AppSysFat.tmp", "AppSysFat_E.tmp" in the temporary folder).

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// --- Last-used choices (18 lines). Defaults are the line editor's: a missing file leaves
// every value as it was.
extern int PaginaEditorUltima;        // side page shown last (2-9)
extern bool RicercaParteCodice;       // search with part of the product code
extern bool RicercaParteDescrizione;  // search with part of the description
extern bool SostituzioneAggiornaQta;  // replacing a row updates quantity, discount, ...
extern bool InserisciNuovoProdotto;   // a code typed that does not exist makes a product
extern bool RiportaSulCodice;         // copy onto the code ...
extern bool RiportaCodArticolo;       // ... the article code
extern bool RiportaCodBarre;          // ... the bar code
extern bool RiportaCodFornitore;      // ... the supplier's code
extern bool MaiuscoloDigitato;        // typed code and description in upper case
extern bool UltimaSceltaRiservata1;   // kept and written back; nothing reads them
extern bool UltimaSceltaRiservata2;
extern bool NascondiDati;    // "Nascondi dati"
extern int RipartizioneIva;  // VAT over instalments: 0 all, 1 first, 2 first = VAT
// What a typed row amount recomputes: 0 nothing, 1 the discount chain, 2 the price, 3 the
// discount.
extern int ModoRicalcoloImporto;
extern bool MostraFoto;
extern bool MostraColori;
extern bool MostraSottoscorta;

// Whether the last load found the file (otherwise the line editor takes its defaults from
// the system settings and stores them here for the next save).
extern bool UltimeScelteTrovate;
// The type parameter file whose companion the last load read and the next save writes.
extern QString NomeFileUltimeScelte;
// The choices and the two globals above back to their start values: they are those of a type
// of the company in use, so AzzeraStatoTipiDocumento calls it.
void AzzeraStatoUltimeScelte();

// The last-used choices file of a type parameter file.
QString NomeFileUltimeScelteDi(const QString& fileParametri);
// Remembers a type's parameter file and reads its last-used choices.
void CaricaUltimeScelteDoc(const QString& fileParametri);
// Reads the last-used choices of a type parameter file (also the parameters window's import).
void LeggiUltimeScelte(const QString& fileParametri);
// Writes the choices into the file of NomeFileUltimeScelte. A failure is reported; returns
// whether the file was written.
bool SalvaUltimeScelteDoc();

// --- Grid copy files.

// A grid of texts, row by row from row 0 (the headings) and column 0.
using GrigliaTesti = std::vector<QStringList>;

inline const QString FileCopiaDatiAggiuntivi = QStringLiteral("AppSysFat.tmp");
inline const QString FileCopiaDatiFE = QStringLiteral("AppSysFat_E.tmp");

// The copy file of the additional-data grid (datiAggiuntivi) or of the e-invoice grid.
QString PercorsoCopiaGriglia(bool datiAggiuntivi);
// Whether the copy file is there (the window then offers "Incolla" and "Unisci").
bool CopiaGrigliaPresente(bool datiAggiuntivi);
// "Copia": writes the grid (with the "Pagamenti" row of the additional data); a failure is
// reported, and the result tells it.
bool CopiaGrigliaParametri(bool datiAggiuntivi, int pagamenti, const GrigliaTesti& griglia);
// "Incolla" (unisci false): the grid takes the copy's size and cells, "Pagamenti" the copy's
// value. "Unisci": a cell is replaced only by a copy cell that is not empty, "Pagamenti" only
// by a value above 0, and the merged grid is written back as the copy. False, with nothing
// changed, when the copy file cannot be read.
bool IncollaGrigliaParametri(bool datiAggiuntivi, bool unisci, int& pagamenti,
                             GrigliaTesti& griglia);

}  // namespace qo
