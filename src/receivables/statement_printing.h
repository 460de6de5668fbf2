#pragma once

// Statement printing, summary and deletion over the statements of several customers or
// suppliers: the movements the options keep (FiltraMovimentiEC), the open items
// (PartiteAperteEC), the selection by balance (SelezionaPerSaldoEC), the text print of one
// statement (StampaTestoEstrattoConto), the summary lines (AggiungiRiepilogoEC) and the run
// over the chosen elements (EseguiStampaEstrattiConto). A statement that cannot be read whole
// is never printed as if it were empty, never saved back and never used for the registry's
// figures: it is skipped and named in a message at the end.

#include "receivables/statements_ledger.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qo {

// The mark of a movement to remove.
inline const QString MarcaDaCancellareEC = QStringLiteral("## da CancEllAre **");

// The options of the statement printing window as values.
struct OpzioniStampaEC {
  int modo = 0;  // 0 print, 1 view, 2 summary, 3 delete, 4 PDF
  // Period: 0 "intero  Estratto Conto", 1 "alla data odierna ", 2 "da data ...",
  // 3 "fino alla data ...".
  int periodo = 0;
  QDate daData, aData, finoData;
  // " movimenti ... ": 0 'tutti', 1 'in Dare', 2 'in Avere', 3 'con descr.' (descrizione).
  int movimenti = 0;
  QString descrizione;
  bool serieVisibile = false;
  bool serieTutte = true;
  std::array<bool, 12> serie{};
  // " riporta saldo precedente ... ": 0 'no', 1 'in Dare/Avere', 2 'solo in Dare',
  // 3 'solo in Avere'; counts only while shown.
  int riportaSaldo = 0;
  bool riportaVisibile = false;
  bool partiteAperte = false;    // shown and set
  bool ridistribuisci = false;   // "Ridistribuire l'eventuale saldo finale"
  double abbuono = 0.0;          // "Max abbuono da considerare"
  // " Considera solo gli estratti conto:  ": 0 'tutti', 1 'a saldo', 2 'non a saldo',
  // 3 'con saldo minore di ...', 4 'con saldo Maggiore di ...', 5 'movimentati',
  // 6 'non movimentati'.
  int selezione = 0;
  double sogliaMinore = 0.01, sogliaMaggiore = 0.01;
  bool unaPagina = false;        // "Stampa più E/C sulla stessa pagina"
  bool singoleOperazioni = false;  // "Visualizza anche le singole operazioni degli E/C"
  bool cliente = true;           // the customers' archive ("CLIENTI")
};

// The rounding allowance: |abbuono| when not 0, else 0.01.
double AbbuonoEC(const OpzioniStampaEC& o);
// The statement date of the text print: "a data" with "da data ...", the date of "fino alla
// data ...", none (invalid) otherwise.
QDate DataEstrattoContoEC(const OpzioniStampaEC& o);

// Keeps the movements the options select (see the header); returns how many movements were
// removed (each once).
int FiltraMovimentiEC(QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o);
// Reduces the statement to its open items (groups of one document whose balance is within
// the allowance are settled and removed; with ridistribuisci, payments are spent on invoices).
void PartiteAperteEC(QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o);
// Whether the statement takes part, with its total debit and credit.
bool SelezionaPerSaldoEC(const QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o,
                         double& dare, double& avere);

// The summary list ("Riepilogo"): one line per party or, with the movements, heading,
// movement and totals lines; kept in the order added.
struct VoceRiepilogoEC {
  QString Nome;
  double Dare = 0.0;
  double Aver = 0.0;
};
extern QList<VoceRiepilogoEC> RiepilogoEC;
void AggiungiVoceRiepilogoEC(const QString& nome, double avere, double dare);
void LiberaRiepilogoEC();
// The summary lines of one statement; contatore is the running party number of the run.
void AggiungiRiepilogoEC(const QString& nome, const QList<NodoEstrConto>& movimenti, double avere,
                         double dare, bool conMovimenti, int& contatore);

// The header of the text print of one statement.
struct IntestazioneTestoEC {
  int righeVuote = 0;
  QStringList mittente;  // up to 8 company heading lines
  bool destinatario = false;
  QString nome, indirizzo, localita, continuazione;
};
// The text print of one statement: a rule of underscores (at most 239, within the line
// length), the columns scaled to it, a line per movement with its running balance, the
// totals and the final "Avere"/"Dare" line.
QStringList StampaTestoEstrattoConto(const QList<NodoEstrConto>& movimenti,
                                     const IntestazioneTestoEC& intestazione, const QDate& data,
                                     int caratteriRiga);

// The options kept until the program ends: the three dates (invalid until first used) and the
// choice "all operations" / "select the operations".
extern QDate StampaEcDaData, StampaEcAData, StampaEcFinoData;
extern int StampaEcSceltaOperazioni;

// The summary list back to empty and the kept options unset (AzzeraStatoScadenze calls it).
void AzzeraStatoStampaEstrattiConto();

}  // namespace qo
