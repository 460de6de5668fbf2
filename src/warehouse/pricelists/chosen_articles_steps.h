#pragma once

// The steps that the windows run on the chosen articles (the price-list recalculation, the
// average daily sales) share, on values: the choice of the articles before the window opens
// and the closing message of a run. The parts that move the run and the search setting
// through the window's own controls are in chosen_articles_controls.h.

class QString;

namespace qo {

struct RecArchivio;

// Whether the articles archive a may be worked on (its module and module 12, with the usual
// messages) and its articles are chosen: through the search titled titoloRicerca when the
// articles' search is on, otherwise every article. The count of the chosen ones goes to
// scelti.
bool ScegliArticoliDaCalcolare(RecArchivio* a, const QString& titoloRicerca, int& scelti);

// The closing message of a run: "Aggiornamento <cosa> non completato: N articoli non
// aggiornati" as an error when records could not be written, otherwise "Aggiornamento <cosa>
// terminato".
void MostraEsitoAggiornamentoArticoli(const QString& cosa, int nonScritti);

}  // namespace qo
