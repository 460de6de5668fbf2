#pragma once

// The support summary print: from the result table of the last log search, a customer's
// assistance summary ("Riepilogo Assistenza") or the assistance of a period. A range of
// result rows, the balance carried from the rows before it, partly free assistance on a row
// of its own, a totals row, and a text block with the minute account (and a notice when the
// customer owes minutes). PreparaStampaHotLine builds all of it as values; the window hands
// the print table to the text print.

#include "office/support/support_search.h"

#include <QString>

namespace qo {

namespace platform {
class ModelloGriglia;
}

// " Stampare le righe ... ".
enum class RigheStampaHotLine { Tutte, DaSaldoZero, Ultime, APartireDa, DaRigaARiga };

struct OpzioniStampaHotLine {
  RigheStampaHotLine righe = RigheStampaHotLine::Ultime;
  int ultime = 18;           // "le ultime " n "righe"
  int aPartireDa = 1;        // "a partire da riga" n
  int daRiga = 1;            // "da riga" n
  int aRiga = 1;             // " a " m
  bool riportaSaldo = true;  // "Riporta il saldo precedente" (counted only when shown)
  bool escludiScadute = true;
  bool evidenziaGratuite = true;  // Evidenzia ">>> Gratuita <<<"
  bool sostituireNome = true;
  bool stampaDataOra = false;
};

// Whether "Riporta il saldo precedente" is shown for a choice of rows, and the value it takes
// at every change of the choice.
bool RiportaSaldoVisibile(RigheStampaHotLine righe);
bool RiportaSaldoPredefinito(RigheStampaHotLine righe);

// What of the search the print reads.
struct RicercaPerStampaHotLine {
  bool codiceAttivo = false;
  bool nomeAttivo = false;
  QString nome;  // the search box "Nome"
  double daData = 0;
  double aData = 0;
  bool visualizzaTabella = true;
  bool modoStampa = false;  // the automatic print of the customer card
};

// The print, ready for the text print: the table (16 columns, header row, rows 1..k, an
// empty row, the totals row t), the headings and the messages the person is to be shown.
struct StampaHotLine {
  int righeStampate = 0;  // k
  int rigaTotali = 0;     // t
  QString titolo;
  QString testo;  // the text block, lines ended by CR LF
  TotaliRicercaHotLine totali;
  bool riepilogoCliente = false;
  QString avvisoScaduta;                 // "E' presente la scritta ..." or empty
  QString controllaRiepilogo;            // "Controllare riepilogo: ..." or empty
  QString erroreRimanenti;               // the mismatch of the balance, or empty
  std::array<QString, 7> valoriLettere;  // set only for a customer summary
  bool riportaSaldoTolto = false;        // print mode cleared "Riporta il saldo precedente"
};

// Builds the print table into stampa (sized and emptied here) from the result table and the
// search totals (their Rimanente is the balance the print must reach).
StampaHotLine PreparaStampaHotLine(const platform::ModelloGriglia& risultati,
                                   const TotaliRicercaHotLine& totaliRicerca,
                                   const RicercaPerStampaHotLine& ricerca,
                                   OpzioniStampaHotLine& opzioni,
                                   platform::ModelloGriglia& tabella);

// The first row after the last one above n whose balance is blank or exactly "0"; 1 when none.
int InizioDaSaldoZero(const platform::ModelloGriglia& risultati, int n);
// Marks free assistance over rows k..1 of the print table (inserting a row below a partly free
// one when evidenzia is set, k growing), sums the printed columns and writes the totals row two
// rows below the last; returns the totals. k is the last filled row, updated.
TotaliRicercaHotLine MarcaGratuiteHotLine(platform::ModelloGriglia& tabella, int& k,
                                          bool evidenzia);
// "2 ore, 15 min" for 135 ("-" in front of a negative value).
QString OreMinLungo(int minuti);
// Empty under 60 minutes, else " (" + OreMinLungo + ")".
QString OreMinParentesi(int minuti);
// The share of the given (regalata true) or purchased minutes: empty at 9 % or less.
QString QuotaRegalata(bool regalata, const TotaliRicercaHotLine& totali);
// The seven values of the letters' assistance merge keys.
std::array<QString, 7> ValoriAssistenzaHotLine(const TotaliRicercaHotLine& totali);

// The print itself: PreparaStampaHotLine, the messages, the merge keys, then the text print
// (layout 30) of the table.
void StampaRiepilogoHotLine(const platform::ModelloGriglia& risultati,
                            const RicercaPerStampaHotLine& ricerca, OpzioniStampaHotLine& opzioni);

}  // namespace qo
