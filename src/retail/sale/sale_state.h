#pragma once

// A retail sale as a plain value: the state that the sale window ("Vendita al dettaglio")
// carries for the sale it shows (mode, user, return, price list, customer, totals), the header
// of its page "Dati ", the update options, the voucher and the payment block, and its rows with
// their "Copia" marks. The completion, the work files, the history and off-line files and the
// batch form of the off-line import work on it with no window; the window, when built, shows
// it and reads it back.

#include "documents/store/document.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace qo {

// One line of the cash-journal frame of the sale: lines A ("Imponibile"), B ("Imposta"),
// C ("Totale"), D ("Pagamento").
struct RigaPrimaNotaVendita {
  bool Attiva = false;      // CheckBoxA..CheckBoxD
  int IndiceConto = 0;      // item index of ComboBoxA..ComboBoxD (-1 none chosen)
  QString Conto;            // text of that combo (the account as the person sees it)
  QString CodiceMovimento;  // EditA..EditD

  bool operator==(const RigaPrimaNotaVendita&) const = default;
};

constexpr int RigheFramePrimaNota = 4;
// Lines of the frame by position.
constexpr int RigaPnImponibile = 0;
constexpr int RigaPnImposta = 1;
constexpr int RigaPnTotale = 2;
constexpr int RigaPnPagamento = 3;

struct StatoVendita {
  // --- The window's state.
  int ModoVendita = 1;          // 1 sale, 0 unloading
  bool UsaAppVendDett = false;  // opened by the document line editor (exchange file)
  int UtenteVendita = 0;        // seller 1..30, 0 none
  bool ResoOk = false;          // "Reso Merce": the rows are returned goods
  int ListinoAttivo = 1;        // 1..5 sale prices, 6 none, 7 last cost
  // The customer of the sale, by its code in the customers archive (empty: none); in place of
  // the window's archive element.
  QString CodiceCliente;
  double TotaleVendita = 0;  // taxable + VAT + exempt
  double TotImposta = 0;     // VAT of the sale
  // Net count of the euro/lire conversions since the window opened (+1 to euro, -1 to lire).
  int ContoEuroLire = 0;
  // Time of writing read from an off-line sale's state file (fraction of a day, 0 none): the
  // reference of an off-line sale carries it in place of the current time.
  double OraVenditaOffLine = 0;

  // --- Header (page "Dati ").
  QString Riferimento;        // ComboBox_Rif: customer name or reference
  QString Citta;              // Edit1
  QString Provincia;          // Edit2
  QString Cap;                // Edit3, with the customer record's link tag
  QString Zona;               // Edit4
  QString CodiceFiscale;      // Edit5_CF: tax code or loyalty-card code
  QString Indirizzo;          // Edit6
  bool NuovoCliente = false;  // CheckBox1 "Nuovo Cliente"
  // ComboBox5..ComboBox7: customer categories for the journal (their leading digits are the
  // codes).
  std::array<QString, 3> Categorie;
  double Numero = 0;              // SpinEdit1: the sale number
  QDate Data;                     // DateTimePicker1: the sale date
  bool InserisciOrario = false;   // CheckBox_Ore "Inserisci orario"
  bool BloccaData = false;        // CheckBox_Blocca "blocca data"
  QString Punti;                  // Edit_Pnt: the customer's points as shown
  bool AggiornaPunti = false;     // CheckBoxAggPnt "Agg.Punti"
  QString CodiceLotteria;         // Edit_LtSc "Lotteria"
  QString TestoClienteScontrino;  // the customer field printed on the receipt (name and value)

  // --- Update options.
  bool ContiPrimaNota = false;    // CheckBox7 "I conti di Prima Nota Contabile"
  bool AggiornaQuantita = false;  // CheckBox_qAtt "le Quantità"
  bool AggiornaPrezzi = false;    // CheckBox_Cost "i Prezzi"
  std::array<RigaPrimaNotaVendita, RigheFramePrimaNota> PrimaNota;
  int IndicePagamento = 0;  // ComboBox_Pag: payment kind 0..5 of a single payment
  bool Pagamento = false;   // CheckBox_Pag "Pagamento"

  // --- Voucher (loyalty points).
  int BuonoScelto = 0;  // 0 none, 1..5
  QString TestoBuonoScelto;
  bool BuonoApplicato = false;  // the voucher's discount is already in the prices

  // --- Payment block (filled by the receipt; one payment with nothing else after each sale).
  int NumeroPagamenti = 1;  // 1..3
  int TipoPagamento1 = 0;   // payment kind 0..5
  int TipoPagamento2 = 0;
  int TipoPagamento3 = 0;
  double ImportoPagamento1 = 0;
  double ImportoPagamento2 = 0;
  double ImportoPagamento3 = 0;
  double RestoPagamento = 0;  // change given back

  bool operator==(const StatoVendita&) const = default;
};

// The choices of the window that are not part of a sale: the search and entry options of the
// page "Parametri", the fixed price or cost of the unloading mode, the print choices of the
// page "Stampa" and the photo. The window fills it from its controls; the entry, the print and
// the stored options read it.
struct OpzioniVendita {
  bool InserisciOrario = false;     // CheckBox_Ore "Inserisci orario"
  bool ContiPrimaNota = false;      // CheckBox7, stored only in sale mode while it is shown
  bool RicercaCodice = false;       // CheckBox_RicCod: partial code search
  bool RicercaDescrizione = false;  // CheckBox_RicDes: partial description search
  bool AggiornaQtaSconto = false;   // CheckBox_AggQta
  bool InserisciNuovo = false;      // CheckBox_InsNvo: a code not found makes a new article
  bool SoloQtaPositiva = false;     // CheckBox_RicQm0
  bool Riporta = false;             // CheckBox_Rip: the code carried into the new article
  bool RiportaArticolo = false;     // CheckBox_RipArt
  bool RiportaBarre = false;        // CheckBox_RipBar
  bool RiportaFornitore = false;    // CheckBox_RipFor
  // Unloading: a fixed price or cost for new rows (GroupBox_PrCs).
  bool ScaricoPrezzo = false;       // CheckBox_Pr
  bool ScaricoCosto = false;        // CheckBox_Cs
  bool ScaricoPrezzoCosto = false;  // CheckBox_Pr_Cs: the price is the cost
  QString PrezzoScarico;            // Edit_Pr
  QString CostoScarico;             // Edit_Cs
  // Page "Stampa".
  bool AggiornaMagStampa = false;  // CheckBox_AggMag
  bool DatiCliente = false;        // CheckBox3 "St. dati cliente"
  bool SuModulo = false;           // CheckBox8 "St. su modulo"
  int ModuloScelto = 0;            // RadioButton1..RadioButton3
  std::array<QString, 3> Moduli;   // Edit7..Edit9
  bool Foto = false;               // CheckBox_Foto

  bool operator==(const OpzioniVendita&) const = default;
};

// The voucher choice and the payment block back to none and one payment with nothing else.
void AzzeraBuonoEPagamenti(StatoVendita& stato);

// A sale: its state, its rows (a document row list) and, row by row, the "Copia" mark of the
// grid (a missing entry counts as not marked).
struct Vendita {
  StatoVendita stato;
  RigheDocumento righe;
  QList<bool> copia;
};

// The rows that the list commands take: the marked rows when at least one is marked, else all.
RigheDocumento RigheMarcateVendita(const Vendita& vendita);

}  // namespace qo
