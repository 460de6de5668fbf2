#pragma once

// The window parts that the windows working on the chosen articles (the price-list
// recalculation, the average daily sales) share: each routine takes the window's own control
// and moves a value into or out of it (the progress bar of a run, the search setting's box),
// and this file holds nothing else; the steps on values are in chosen_articles_steps.h.

#include <functional>

class QCheckBox;
class QDialog;
class QProgressBar;

namespace qo {

// A progress callback: told each position and the count.
using ProgressoArticoli = std::function<void(int posizione, int fine)>;

// Runs esegui under the hourglass with barra shown from 0; the callback esegui is handed
// moves barra.
void EseguiConProgresso(QProgressBar& barra,
                        const std::function<void(const ProgressoArticoli&)>& esegui);

// Shows the window with ricerca ticked as the articles' search setting is, and gives the
// setting back from it when the window closes.
void MostraConRicercaArticoli(QDialog& finestra, QCheckBox& ricerca);

}  // namespace qo
