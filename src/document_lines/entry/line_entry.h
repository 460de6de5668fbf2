#pragma once

// The line entry engine: what happens when a cell of the rows grid is finished. The cell is
// completed and checked by its column ("+" and "++n" copy cells, numbers are re-formatted, a
// code is looked up in the articles registry and fills the row), the row is recomputed, and the
// cursor moves on by the type's typing rule. Also filling rows from articles chosen in the
// search window, the production batch of an article and the columns repeated from the row
// above.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// 1 after the code column was checked, 2 after an article filled the row while the type does
// not ask to type the description; 0 otherwise.
extern int StatoCodiceDigitato;
// The repeat letters of the last article whose quantity was read (article field 88).
extern QString LettereRipetizione;
// The current article's reference quantity for the quantity discounts (field 42); -1 none.
extern double QuantitaRiferimento;
// The codes of the articles put into rows, as a "|" list.
extern QString CodiciImmessi;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoImmissioneRighe();

// Checks one cell (nothing unless the editor shows an editable document).
void ConvalidaCella(int colonna, int riga, bool aggiorna);
void ConvalidaCellaAttiva();
// The cursor moved to another cell: the cell it left is checked when it changed.
void CambioCellaAttiva();
// Moves the cursor without CambioCellaAttiva.
void PosizionaCellaSenzaEventi(int colonna, int riga);
bool PosizionamentoSenzaEventi();
// The Enter key of the typing rule (the keypad's "Invio").
void AvanzaCursoreDettaglio();
void VaiNuovaRiga();
// The code typed in the code column.
void CercaCodiceDigitato(const QString& codice);
// The quick search of the articles for a text (in the code field or the description).
bool CercaArticoloTesto(RecArchivio* archivio, const QString& testo, bool campoCodice,
                        bool vendita);
void NuovoArticoloDaCodice(const QString& codice);
// The search window for the current row; rapida limits it to the quick-search articles.
void CercaArticoloRigaAttiva(bool importa, bool rapida);
void AssociaArticoloRiga();
// Every selected article of the articles registry into the rows from the current one.
void ImmettiCodiceArticolo(bool riordino, bool associa);
// The same when the caller knows that solo is the only selected article (a code just read):
// the registry is not walked for the selection.
void ImmettiCodiceArticolo(bool riordino, bool associa, ELEM* solo);
// One article into row r; false when the article was skipped (its batch was not given).
bool RiempiRigaDaArticolo(ELEM* articolo, int riga, bool riordino, bool associa);
void RipetiRigaPrecedente(const QString& lettere, int riga, bool aggiorna);
// The production batch of an article: false when the window was cancelled; with a batch
// given the description takes it by the placement of the batch settings.
bool ChiediLottoRiga(const QString& codice, QString& descrizione, QString& lotto);
// The quantity of a new row: a pending scale weight, the article's default, the type's.
QString QuantitaPredefinitaRiga();
void ImpostaPrezzoRigaAttiva(const QString& testo);
// "Inserisci ...": values of a list into the current column from the current row down.
void ModificaCellaDialogo();

}  // namespace qo
