#pragma once

// The steps that the windows run on the chosen articles (the price-list recalculation, the
// average daily sales) share: the choice of the articles before the window opens, the run
// under a progress bar, the closing message and the search setting the window gives back.

#include <functional>

class QCheckBox;
class QDialog;
class QProgressBar;
class QString;

namespace qo {

struct RecArchivio;

// Whether the articles archive a may be worked on (its module and module 12, with the usual
// messages) and its articles are chosen: through the search titled titoloRicerca when the
// articles' search is on, otherwise every article. The count of the chosen ones goes to
// scelti.
bool ScegliArticoliDaCalcolare(RecArchivio* a, const QString& titoloRicerca, int& scelti);

// A progress callback: told each position and the count.
using ProgressoArticoli = std::function<void(int posizione, int fine)>;

// Runs esegui under the hourglass with barra shown from 0; the callback esegui is handed
// moves barra.
void EseguiConProgresso(QProgressBar& barra,
                        const std::function<void(const ProgressoArticoli&)>& esegui);

// The closing message of a run: "Aggiornamento <cosa> non completato: N articoli non
// aggiornati" as an error when records could not be written, otherwise "Aggiornamento <cosa>
// terminato".
void MostraEsitoAggiornamentoArticoli(const QString& cosa, int nonScritti);

// Shows the window with ricerca ticked as the articles' search setting is, and gives the
// setting back from it when the window closes.
void MostraConRicercaArticoli(QDialog& finestra, QCheckBox& ricerca);

}  // namespace qo
