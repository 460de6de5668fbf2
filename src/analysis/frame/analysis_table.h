#pragma once

// The result table of an analysis run and the grouping of the source rows into it: slots
// 1..1800, each a group label (blank: not in use), an accumulated value and an accumulated
// cost (the cost serves the mark-up measure). The time groupings compute a row's slot from its
// date and the start of the period; the label groupings find the slot of a key by a linear
// search (the first slot with that label, else the first blank one). Then the table is
// compacted, optionally divided, and written to the analysis grid with its percentages and the
// total row.

#include "analysis/charts/time_grouping.h"
#include "platform/grid.h"

#include <QDate>
#include <QString>
#include <array>

namespace qo {

constexpr int MaxGruppiAnalisi = 1800;

// The number-format code of the percentages the analyses show (the system setting
// "Percentuali -", default 22).
int CodFormatoPercentuali();
// value × 100 / total (the value itself when the total is exactly 100), with
// CodFormatoPercentuali, blanks removed, "%" appended when asked; empty when zero or when the
// total is 0.
QString PercentualeAnalisi(bool conSimbolo, double totale, double valore);

struct TabellaAnalisi {
  std::array<QString, MaxGruppiAnalisi + 1> etichetta;  // index 0 unused
  std::array<double, MaxGruppiAnalisi + 1> valore{};
  std::array<double, MaxGruppiAnalisi + 1> costo{};

  // The highest slot whose label is not blank, 1 when all are blank.
  int NumeroSlot() const;
  void Azzera();
};

// The name of a time grouping in the analyses' lists ("Totali x Mese" ... "Giorno").
QString NomeRaggruppamentoTempo(RaggruppamentoTempo tipo);

// The key of a label grouping: trimmed and upper-cased; a blank key becomes testoAltro
// ("- ALTRO", in the document analysis "0 - Altro").
QString ChiaveGruppoAnalisi(const QString& testo, const QString& testoAltro);

// Adds rows to the table. The two overflow errors ("Dato fuori intervallo", "Superata lista
// tabella analisi") share one report: the first met in a run is shown, later ones are not.
class RaggruppatoreAnalisi {
 public:
  explicit RaggruppatoreAnalisi(TabellaAnalisi& tabella) : tabella_(tabella) {}
  // false when the row was skipped (its slot is outside 1..1800).
  bool AggiungiTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
                     const PeriodoAnalisi& periodo, bool nuovoCliente, bool anno4Cifre,
                     double valore, double costo = 0);
  // false when the row was skipped (no slot free for a new key).
  bool AggiungiEtichetta(const QString& chiave, double valore, double costo = 0);
  // The slot that received the last row added (0 when it was skipped).
  int UltimoSlot() const { return ultimoSlot_; }

 private:
  void Segnala(const QString& messaggio);
  TabellaAnalisi& tabella_;
  bool segnalato_ = false;
  int ultimoSlot_ = 0;
};

// "Togli le righe vuote": the used slots move down in their order; otherwise only the leading
// blank slots go.
void CompattaTabellaAnalisi(TabellaAnalisi& tabella, bool togliVuote);
// Every value of the used slots divided by the divisor (nothing when it is 0).
void DividiTabellaAnalisi(TabellaAnalisi& tabella, double divisore);

// Fills the analysis grid from the table: max(n + 3, 21) rows, the headers (grouping name,
// measure name, "%", "Grafico", "N."), rows 1..n with label, value (format code, blank when
// zero), percentage of the total, "Si"/"No" and the row number, the total row "-   Totale"
// and the rows after it cleared. Returns n, the last data row.
int RiempiGrigliaAnalisi(platform::ModelloGriglia& griglia, const TabellaAnalisi& tabella,
                         const QString& nomeRaggruppamento, const QString& nomeMisura,
                         int codiceFormato);

// The period checks of "Elabora": more than 30 years asks "Confermi elaborazione superiore a 30
// anni"; an end before the start says "Intervallo errato"; an end year before the start year
// or more than 100 years after it says "data errata". Only Ok lets the run read and group.
enum class EsitoPeriodoAnalisi { Ok, Rinunciato, IntervalloErrato, DataErrata };
EsitoPeriodoAnalisi ControllaPeriodoAnalisi(const QDate& da, const QDate& a);
// "dal " + start + " al " + end, in the system's short date form.
QString TestoPeriodoAnalisi(const QDate& da, const QDate& a);

}  // namespace qo
