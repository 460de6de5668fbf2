#pragma once

// The time groupings of the analysis tables, shared by every analysis that adds rows up by
// date (the analyses of the documents and of the warehouse journal, the cash journal's analysis
// by period): the slot a date falls in from the start of the period, the label the slot gets
// and the number of values a chart series holds.

#include <QString>

namespace qo {

// The time groupings, in the order of the analyses' names for them.
enum class RaggruppamentoTempo {
  TotaliMese,       // "Totali x Mese" (the cash journal: "Totali Mese")
  GiornoSettimana,  // "gg Settimana"
  Quindicina,       // "Quindicina"
  Mese,             // "Mese"
  Trimestre,        // "Trimestre"
  Semestre,         // "Semestre"
  Anno,             // "Anno"
  NuoviAbituali,    // "Nuovi/Abituali"
  Giorno            // "Giorno"
};

// The period of a run.
struct PeriodoAnalisi {
  int giornoDa = 1, meseDa = 1, annoDa = 0;
  int giornoA = 31, meseA = 12, annoA = 0;
};

// The slot of a row dated giorno/mese/anno counted from the start of the period (the caller
// leaves out a slot outside its table, 0 for a month outside 1..12 in "Totali x Mese"), and
// the label a new slot gets: h, q, s and the fortnight's month without leading zeros, the year
// in four digits with anno4Cifre ("Anno a 4 cifre") else the year mod 100 in two, "Mese" as
// "Gen".."Dic" with four-digit years else two digits, "Giorno" as "dd/mm/yyyy".
int SlotTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
              const PeriodoAnalisi& periodo, bool nuovoCliente);
QString EtichettaTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno, bool anno4Cifre,
                       bool nuovoCliente);

// The number of values a series of a multiple chart holds for a time grouping (a year's
// slots): 24 "Quindicina", 12 "Mese", 4 "Trimestre", 2 "Semestre", 372 "Giorno"; 0 for the
// others (the caller's own rule).
int ValoriSerieTempo(RaggruppamentoTempo tipo);

}  // namespace qo
