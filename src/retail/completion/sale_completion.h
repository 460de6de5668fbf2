#pragma once

// The conclusion of a retail sale: the stock unloaded, the cash journal posted, the loyalty
// points moved, the sale numbered and logged, as one act; and the posting of the sales an
// off-line station left in the off-line folder. The routines work on the sale as a value
// (Vendita), so that the sale window and the batch form of the off-line import conclude a sale
// the same way; the questions go through the interaction port.

#include "retail/sale/sale_state.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

namespace qo {

struct ELEM;

// The price factor of a voucher discount, 1 - voucher value / sale total; set by the
// conclusion and by the receipt.
extern double FattoreBuono;
// The globals of the conclusion back to their start values (AzzeraStatoVenditaDettaglio calls
// it).
void AzzeraStatoConclusioneVendita();

// --- Totals.
struct TotaliVendita {
  double Imponibile = 0;  // net values of the rows with a VAT rate
  double Imposta = 0;     // their VAT
  double Esente = 0;      // net values of the rows at VAT 0
  double Sconto = 0;      // the discount part of every row
  double Quantita = 0;    // the quantities as typed
  double Totale = 0;      // taxable + VAT + exempt
  // The VAT summary of the rows with a VAT rate, as a document's header keeps it: up to four
  // lines of rate code and taxable, in the order the rates first appear (a line whose code is
  // 0 is unused). The VAT of any further rate is kept apart, unrounded.
  std::array<double, 4> CodiceIva{};
  std::array<double, 4> ImponibileIva{};
  double ImpostaOltreRiepilogo = 0;
};
// Recomputes every row's amount and the totals of the sale (summed unrounded; with prices VAT
// included the VAT is taken out of each row; a return negates the values, not the discount and
// quantity totals); the sale's TotaleVendita and TotImposta take them.
TotaliVendita CalcolaTotaliVendita(Vendita& vendita);

// --- Texts of a concluded sale.
// Points apply: loyalty cards are managed, "Agg.Punti" is checked and the card code is not
// blank.
bool PuntiApplicabili(const StatoVendita& stato);
// N: the sale number on at least two digits; "/" after the workstation number in front when
// several stations share the data; "/U" and the user on two digits after it for a user's sale.
QString TestoNumeroVendita(const StatoVendita& stato);
// R: the reference, " " + the card code when points apply, " [" + time + "]" with "Inserisci
// orario" (the stored time of an off-line sale on an on-line station, else ora).
QString TestoRiferimentoVendita(const StatoVendita& stato, const QTime& ora);
// "V-" + N in sale mode, "S-" + N in unloading mode.
QString RiferimentoMagazzinoVendita(const StatoVendita& stato);
// D: "Vendita n." + N + " " + R + " " when the cash journal is posted (sale mode with "I conti
// di Prima Nota Contabile"), else the stock reference.
QString DescrizionePrimaNotaVendita(const StatoVendita& stato, const QString& riferimento);
// The points line of the sale: "Punti : " + the points of "Punti " (or the customer text of the
// receipt + " Punti: " + points), and " - " + the voucher's caption when one is chosen.
QString TestoEtichettaPunti(const StatoVendita& stato);
// E: the points the sale earns (negative on a return: the points its absolute total earns).
double PuntiGuadagnatiVendita(const StatoVendita& stato);
// P: " (Punti da aggiungere " + E + ") -> " + the points line when points apply, else empty.
QString TestoPuntiVendita(const StatoVendita& stato);

// --- Cash journal.
// One registration the sale makes.
// The batch posting of documents has a registration of the same name and another shape
// (document_output/batch_posting.h): a namespace of its own keeps the two classes, and the
// vectors of them, apart for the linker (one definition a name).
namespace vendita_banco {
struct RegistrazioneVendita {
  int conto = 0;       // account number; 0: read from the start of testoConto
  QString testoConto;  // the account as text (combo item or number)
  QString codice;      // movement code
  QString descrizione;
  double importo = 0;
  bool contropartita = false;  // with the counter-entry on the receipts-and-payments account
  bool avvisoZero = false;     // warn of a zero amount
};
}  // namespace vendita_banco
using vendita_banco::RegistrazioneVendita;
// The registrations of the sale's payments, in order.
using RegistrazioniVendita = std::vector<RegistrazioneVendita>;
// One payment: nothing for a zero amount; the account and code of the kind from the retail
// settings (when the payment kinds have their own accounts), an empty one from line D of the
// posting frame; description D + "(Inc)-" + the kind's name, with its counter-entry.
void RegistraPagamento(const StatoVendita& stato, const QString& descrizione, int tipo,
                       double importo, RegistrazioniVendita& registrazioni);
// The same after taking the change once, from the first cash payment large enough (kind 0, or
// the preview's default kind when the preview prints directly with its default payment).
void RegistraPagamentoConResto(StatoVendita& stato, const QString& descrizione, int tipo,
                               double importo, RegistrazioniVendita& registrazioni);
// The payments of the sale as the conclusion posts them (the payment block, or the whole
// total under the kind of "Pagamento" for a single payment never entered; the change left
// over as a negative cash line).
RegistrazioniVendita PagamentiVendita(StatoVendita& stato, const QString& descrizione);

// --- Failures.
// Nothing when riuscito. Otherwise T = cosa + " [Scarico: " + reference + " N=" + number + "]":
// with mostra the error "§§§ Nell'aggiornamento " + T + " Esegui successivamente
// l'aggiornamento", always the retail log line 47 "§§§ Errore nell'aggiornamento " + T + the
// note of the registrations from primaRegistrazione on.
void SegnalaErroreAggiornamento(const StatoVendita& stato, const QString& cosa, bool riuscito,
                                bool mostra, int primaRegistrazione);

// --- The conclusion.
// Concludes the sale: the voucher spread over the prices, the rows unloaded from stock with
// movement kind 5, the cash journal posted, the points moved, as one act; then the log line 48,
// the number advanced (UltimoNumeroVendita or UltimoNumeroScarico takes the next one), and the
// sale emptied for the next one. fileConclusi are removed inside the same act (the off-line
// pair of the sale), so that a sale and its pair go together. False when the sale was not
// concluded: no rows, a question answered No, or a step that failed (reported, naming it; then
// nothing of the act stays, the number does not advance and the sale keeps its rows).
bool ConcludiVendita(Vendita& vendita, const QStringList& fileConclusi = {});

// In sale mode: the off-line pair of the sale on an off-line station, then the history pair
// when the history is kept. False when a write failed.
bool SalvaVenditaConclusa(const Vendita& vendita);
// The rows of the sale into the exit work file "3" and its state (first section) into "4".
bool SalvaUltimaVendita(const Vendita& vendita);
// "Carica ultima Vendita effettuata": the last concluded sale back into the (cleared) sale,
// its customer looked up again by the card code. False, with the error "Ultima Vendita al
// dettaglio non trovata", when its rows file is not there.
bool CaricaUltimaVendita(Vendita& vendita);

// The two update commands ("Aggiorna" and "Aggiorna ed Esci"): the accounts check, the zero
// total question, the history and off-line pairs, the rows clipboard, the conclusion, and the
// updated flag (VenditaAggiornata) when the sale was concluded. False when a question stopped
// it or the sale was not concluded.
bool AggiornaVenditaDettaglio(Vendita& vendita);

// The close query of the sale window: with rows, "Sospendi" keeps the sale in the exit work
// files, a window of the document line editor closes, otherwise "Confermi uscita senza
// aggiornare" decides; without rows, "Sospendi" deletes the exit work files. True when the
// window may close (false too when the suspended sale could not be written).
bool ConfermaUscitaVendita(const Vendita& vendita, bool sospendi);

// The customer of the sale: its element in the customers' registry by the sale's customer
// code, else by its card code; null when none.
ELEM* ClienteDellaVendita(const StatoVendita& stato);

// Concludes, one after the other, every off-line sale of CartellaOffLine (each pair of a
// "*.Vd3" state file and its "Vd2" rows file), several sales to an act. A pair is deleted only
// together with the conclusion of its sale, by the same act; a pair that could not be
// concluded stays in the folder and is reported with the reason, and the other sales of its
// act are posted without it. Tells the person how many were posted ("Non vi sono  vendite fatte
// in off-line" when none was there). Returns the number of sales concluded.
int ContabilizzaVenditeOffLine();

}  // namespace qo
