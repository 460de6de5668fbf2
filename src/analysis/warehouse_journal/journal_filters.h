#pragma once

// The tests a warehouse-journal movement passes before an analysis counts it, shared by the
// analysis of a period and the multi-year variation: the movement-kind switches of the sales
// and purchase sides and a movement's category numbers; the text, category and customers
// filters themselves are the analyses' shared ones (analysis/frame/analysis_filters.h).

#include "analysis/frame/analysis_filters.h"
#include "warehouse/warehouse_journal.h"

#include <QString>

#include <array>
#include <functional>

namespace qo {

// The switches of the movement kinds that have one (0..7, 12, 13); every other kind passes.
struct InterruttoriMovimenti {
  // Index = kind; entries 8..11 are not used.
  std::array<bool, 14> attivo{};
  InterruttoriMovimenti() { ImpostaLato(true); }
  // "Vendite": kinds 3, 4, 5 on and 0, 1, 2 off; "Acquisti" the reverse. 6, 7, 12, 13 stay.
  void ImpostaLato(bool vendite);
  bool Passa(int tipo) const;
};

// The movement's category number of a group (IndiceCategoriaAnalisi).
int NumeroCategoriaMovimento(const REC_PNOT2v& r, int gruppo);
// The category kind (0..6) of a group.
int TipoCategoriaGruppo(int gruppo);

// The key of a day and month in the year 2000 (the per-year window "Analizzare dal").
int ChiaveGiornoMese(int giorno, int mese);

// Reading a journal: called with the records read so far and the records of the years to
// read; false stops the reading (the user closed the wait window).
using AvanzamentoLettura = std::function<bool(qint64 letti, qint64 totale)>;

}  // namespace qo
