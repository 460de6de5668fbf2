#pragma once

// The fiscal receipt as data: the values that the receipt window ("Stampa scontrino fiscale")
// and the touch receipt screen ("Stampa scontrino") edit, the preparation of the sale rows that
// every register dialect shares (receipt unit price, department, description, department
// totals), the totals, the texts every dialect prints in its own comment syntax (tax-code and
// loyalty blocks), the dispatch by dialect and the register log. The windows only show and
// edit these values; the dialects compose their commands from them.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

struct StatoVendita;

// Set when the touch receipt screen was closed after printing its preview; the sale window
// clears it before each receipt and afterwards treats it like a sent receipt.
extern bool ChiusoDaAnteprima;

// Register dialects (TipoRegistratoreCassa).
constexpr int DialettoXonXoff = 10;
constexpr int DialettoWinEcrCom = 11;
constexpr int DialettoElaExecute = 12;
constexpr int DialettoRch = 13;
constexpr int DialettoMicrelec = 14;

// How the receipt was asked for (StampaScontrinoFiscale's chiamata).
constexpr int ChiamataMenu = 0;
constexpr int ChiamataTouch = 1;
constexpr int ChiamataChiusura = 2;

struct ValoriScontrino {
  // The rows as the register gets them: QTA1 rounded in place to two decimals (format code
  // 10), Importo3 the receipt unit price rounded to two decimals (code 12); with "Stampa solo
  // totale reparto" the department rows.
  RigheDocumento Righe;
  int Chiamata = ChiamataMenu;
  // The sale total as the sale window showed it, in cents (compared with the subtotal).
  qint64 TotaleAttesoCentesimi = 0;

  // The window's texts, numbers in format code 12 (blank when zero where the window shows
  // them blank).
  QString Subtotale;
  QString Abbuono;
  QString Totale;
  QString Resto;
  std::array<QString, 3> Pagamento;
  std::array<int, 3> TipoPagamento{0, 0, 0};  // payment kinds 0..5
  int NumeroPagamenti = 1;                    // 1..3
  // Stored by the last recalculation (CalcolaTotaliScontrino): the payments' total and the
  // Abbuono value the commands use.
  double TotalePagamenti = 0;
  double ValoreAbbuono = 0;
  double QuantitaTotale = 0;
  // The summary frame's caption (" Riepilogo " or " Quantità totale " + the quantity total).
  QString DidascaliaRiepilogo;

  QString CodiceFiscale;
  QString CodiceLotteria;
  bool StampaCodiceFiscale = true;      // "Stampa Codice Fiscale"
  bool ChiudiScontrino = true;          // "Chiudi lo scontrino"
  bool ChiudiScontrinoVisibile = true;  // closing is wanted when ticked or hidden
  bool ScaricaMagazzino = false;        // "Scarica magazzino"
  bool SoloTotaleReparto = false;       // "Stampa solo totale reparto"
  bool VisualizzaTouch = true;          // "Visualizza da Touch-screen"
  bool LotteriaVisibile = false;        // the lottery field is shown

  // From the sale: a return ("Reso Merce"), a card customer of the loyalty points, the chosen
  // voucher, the customer field printed on the receipt, the name of the sale's file (the
  // courtesy receipt's reference).
  bool Reso = false;
  bool ClienteTessera = false;
  int BuonoScelto = 0;
  QString TestoCampoCliente;
  QString NomeFileVendita;

  // The command lines last composed and sent (the window's memo, "Visualizza Istruzioni").
  QStringList Istruzioni;
};

// The values of a new receipt from the sale: rows copied, check boxes from the last-used
// values, loyalty data from the sale state.
ValoriScontrino ValoriDaVendita(const StatoVendita& stato, const RigheDocumento& righe,
                                int chiamata);

// The receipt unit price of a row: PRZ less its three discounts, with the VAT added when asked
// and prices are not VAT-inclusive (PrezziIvaCompresaOk).
double PrezzoUnitarioScontrino(const ARTC& riga, bool aggiungiIva);
// The department 1..4 of a row (or its category with TipoReparto 2..5).
int RepartoRigaScontrino(const ARTC& riga);
// "Stampa solo totale reparto": the rows rewritten in place as one row per department with a
// non-zero total ("Reparto " + n, quantity 1, the total, the department's VAT). A row whose
// department is above 4 (a category code with TipoReparto 2..5) has no slot of its own: its
// amount goes to the main department. Returns how many rows were so moved.
int RaggruppaPerReparto(RigheDocumento& righe);
// The message that tells the person rows were moved to the main department.
QString MessaggioRepartiSommati(int righe);
// Rounds quantities and receipt prices in place and computes Subtotale, the quantity total, the
// summary caption, Abbuono (the chosen voucher), clears payments and Resto, then
// CalcolaTotaliScontrino (MostraRiepilogoScontrino). True when the subtotal differs from the
// sale's total (the window warns).
bool PreparaRiepilogoScontrino(ValoriScontrino& valori);
// Totale := Subtotale - Abbuono, the payments' total, Resto; FattoreBuono.
void CalcolaTotaliScontrino(ValoriScontrino& valori);
// "=": with the last click in a payment field the current payment (payment n of n) is cleared,
// otherwise Abbuono goes back to the voucher's value; after a recomputation the current
// payment takes the absolute Resto (the absolute Totale with one payment and no Resto), and
// the totals are computed again.
void SaldaPagamentoScontrino(ValoriScontrino& valori, bool ultimoClickPagamento);
// The register as the window's menu names it, by the dialect and port.
QString NomeRegistratoreScontrino();
// The grid of the receipt: one list per row ("N", description, quantity, price).
QList<QStringList> GrigliaRiepilogoScontrino(const ValoriScontrino& valori);

// An amount of the receipt's fields (format code 12): 0 when blank or not a number.
double ValoreImportoScontrino(const QString& testo);
// Only the characters the registers take: those whose Windows-1252 byte is 32..166 (accented
// letters are dropped).
QString CaratteriRegistratore(const QString& testo);

// The row's text for the register (description, code or short description).
QString DescrizioneRigaScontrino(const ARTC& riga);
// Characters 32..166 only, double quote to apostrophe, semicolon to comma, upper case on
// request, fitted to LarghezzaRigaScontrino.
QString PulisciDescrizioneScontrino(const QString& testo);

// The payments in use (1, 2 or 3) and whether one of them is electronic (kind 1 or 2).
bool PagamentoElettronicoScontrino(const ValoriScontrino& valori);
// The lottery code is sent: field visible, code not blank, an electronic payment present.
bool LotteriaDaInviare(const ValoriScontrino& valori);
// Closing is wanted: "Chiudi lo scontrino" ticked or hidden.
bool ChiusuraScontrinoVoluta(const ValoriScontrino& valori);
// The tax-code block's texts (asterisks, "  Codice Fiscale Cliente", "    " + code,
// asterisks) with the run of asterisks given; empty when not printed.
QStringList RigheCodiceFiscaleScontrino(const ValoriScontrino& valori, int asterischi);
// The loyalty block's texts; empty when it is not printed.
QStringList RigheBloccoPuntiScontrino(const ValoriScontrino& valori);

// "LogRegCassa_" + year + "_" + month + ".dat" in the Sys folder.
QString NomeFileLogRegCassa();
// Appends one block (date, time and user line, the lines, three empty lines); skipped when the
// log cannot be opened or created.
void AccodaLogRegistratore(const QStringList& righe);

// Composes and delivers the receipt in the configured dialect (payment 1 defaulted to the
// Totale, the dialect's payment codes); true only when it reached the register or its command
// file was written.
bool InviaScontrino(ValoriScontrino& valori);

}  // namespace qo
