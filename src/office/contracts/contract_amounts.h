#pragma once

// The amounts and payments of a contract (pages "Importi" and "Pagamenti" of the contracts
// window): the priced lines and their totals, the payment plan of deposits and balance, the
// amount still due, the copy of the document's products and due dates, and the receipt of a
// payment row. The routines on DatiContratto hold the rules and are tested without a window;
// the window's handlers (contract_window_amounts.h) read the tables and totals from the
// controls, run the rule and write them back.

#include "office/contracts/contract_record.h"

#include <QString>
#include <QStringList>

namespace qo {

// The layout of the two tables: rows of the data (row 0 holds the titles) and columns.
inline constexpr int ImpUltimaRiga = RigheImporti - 1;    // 8
inline constexpr int PagUltimaRiga = RighePagamenti - 1;  // 6
inline constexpr int ImpColPrezzo = 1, ImpColQuantita = 2, ImpColImporto = 3;
inline constexpr int PagColTipo = 0, PagColInfo = 1, PagColMetodo = 2, PagColData = 3,
                     PagColImporto = 4;

// --- Titles and kinds.

// The amounts table's default titles: the travel variant ("Servizi Richiesti", ...) or the
// goods and services one ("Descrizione Prodotti", ...).
QStringList TitoliImportiPredefiniti(bool viaggi);
// "Descrizione", "Info", "Pagamento", "DATA", "IMPORTO".
QStringList TitoliPagamentiPredefiniti();
// The kind of payment row n: "ACCONTO " + n for rows 1 to 5, "SALDO" otherwise.
QString TipoPagamentoContratto(int riga);
// Row 0 of both tables (each title the next field of the kept "~" list, TitoliImporti and
// TitoliPagamenti, or the variant's default when that field is blank; with predefiniti always
// the defaults) and the kinds in column 0 of payment rows 1 to 6.
void ImpostaTitoliTipiContratto(DatiContratto& dati, bool viaggi, bool predefiniti);

// --- Computations. Each reads the texts, counts an unparsable number as 0 and reports it
// afterwards ("Dati numerici errati" with its context), then runs the steps that follow it.

// Row amount: price x quantity into column 3 (empty when zero), then the total.
void CalcolaImportoRigaContratto(DatiContratto& dati, int riga);
// Totale = the sum of the amounts of rows 1 to 8 (zero written), then the amount to pay.
void CalcolaTotaleImportiContratto(DatiContratto& dati);
// TotaleDaPagare = Totale - ImportoFinanziato, then the remainder.
void CalcolaDaPagareContratto(DatiContratto& dati);
// TotaleAcconti = the sum of the amounts of payment rows 1 to 6, then the remainder.
void CalcolaAccontiContratto(DatiContratto& dati);
// Restano = TotaleDaPagare - TotaleAcconti.
void CalcolaRestanoContratto(DatiContratto& dati);

// A cell of a table (row and column from 0, row 0 the titles).
struct CellaContratto {
  int riga = 1;
  int colonna = 0;
};

// Enter in a cell of the amounts table, after the typed text is in the cell: completes it
// ("+" the cell above, "++n" the cell of data row n), reformats a price or a quantity,
// recomputes the row and the totals; returns the cell to move to. Nothing on row 0 (the
// result is the same cell).
CellaContratto InvioCellaImporti(DatiContratto& dati, CellaContratto cella);
// Enter in a cell of the payments table: completes it ("+" left after completion takes the
// cell above, the column title in row 1), checks a date, reformats an amount and recomputes
// the paid and remaining amounts; returns the cell to move to.
CellaContratto InvioCellaPagamenti(DatiContratto& dati, CellaContratto cella);

// Which total field the person leaves.
enum class CampoTotaleContratto { Totale, Finanziato, DaPagare, Acconti, Restano };
// Reformats the field and runs the steps that follow it.
void EsciCampoTotaleContratto(DatiContratto& dati, CampoTotaleContratto campo);

// "Canc. riga": the rows below the data row move up, the last row is emptied; then the
// totals (amounts: total, to pay, remainder; payments: paid, remainder).
void CancellaRigaImportiContratto(DatiContratto& dati, int riga);
void CancellaRigaPagamentiContratto(DatiContratto& dati, int riga);

// "Riporta Prodotti": the products list ("|" fields, four a product: description, quantity,
// line amount, VAT rate) into rows 1 to 8; prezziIvaInclusa false adds the VAT to the unit
// price. A list that ends inside a product fills that product's row with what there is.
void RiportaProdottiContratto(DatiContratto& dati, const QString& prodotti, bool prezziIvaInclusa);
// "Riporta Scadenze": the due-date list ("|" fields: the count, then date and amount of each)
// into payment rows 1 to 6 (at most 6), with the weekday and the payment text; the last row
// copied is the "SALDO".
void RiportaScadenzeContratto(DatiContratto& dati, const QString& scadenze,
                              const QString& testoPagamento);

// The receipt's reason for a payment row: "Pagamento " + kind + " con " + method, "Rif. " +
// the window caption, "Proposta: " + Propone, "Pacchetto/Servizio: " + Denominazione, joined
// by CR LF.
QString DescrizioneRicevutaContratto(const DatiContratto& dati, int riga, const QString& caption);
// Issues a receipt for a payment row through the receipt window (holder 1's customer as the
// payer); on a receipt issued, column 1 of the row becomes "Ric. N. " + its number. Returns the
// receipt number, 0 when none (an empty amount cell opens nothing).
int RicevutaPagamentoContratto(DatiContratto& dati, int riga, const QString& caption);

}  // namespace qo
