/*
 * Reports progress in the wait window and takes its disappearance as a request to stop, after
 * which Continua keeps answering false.
 */
#include "analysis/frame/run_progress.h"

#include "foundation/windows/messages/wait_window.h"

namespace qo {

AttesaInterrompibile::AttesaInterrompibile(const QString& testo) {
  ApriMessaggio(testo, true);
  aperta_ = MessaggioMostrato();
}

AttesaInterrompibile::~AttesaInterrompibile() {
  Chiudi();
}

bool AttesaInterrompibile::Continua(const QString& testo, int fatti, int totale) {
  if (interrotta_) return false;
  // The window was open and is no more: the person clicked it.
  if (aperta_ && !MessaggioMostrato()) {
    interrotta_ = true;
    return false;
  }
  // With unchanged text, only every 64th such call or the final step redraws; the closed-window
  // test above has already run.
  if (testo == testo_ && ++passi_ % 64 != 0 && fatti != totale) return true;
  testo_ = testo;
  AggiornaMessaggio(testo, fatti, totale);
  if (aperta_ && !MessaggioMostrato()) {
    interrotta_ = true;
    return false;
  }
  aperta_ = aperta_ || MessaggioMostrato();
  return true;
}

void AttesaInterrompibile::Chiudi() {
  if (chiusa_) return;
  chiusa_ = true;
  ChiudiMessaggio();
}

}  // namespace qo
