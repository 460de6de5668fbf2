/*
 * Hands back the proposed name and the current accounts unchanged with a false result, and turns a
 * quantity record into a call of the summary without arguments.
 */
#include "documents/lines/entry/registry_record_services.h"

#include "documents/lines/editor/quantity_summary_window.h"
#include "platform/placeholder.h"

namespace qo {

bool LeggiNomeLotto(const QString& proposto, const QString& etichetta, const QString& testo,
                    int tipo, QString& nome) {
  QO_NON_ANCORA_COSTRUITO("LeggiNomeLotto", proposto, etichetta, tipo);
  // Set even though the result is false, so the caller's string is never left with an older name.
  nome = proposto;
  return false;
}

void RiepilogoQuantita(const QuantitaArticolo& quantita) {
  // These globals come first because the call below takes no arguments to carry the figures.
  RiepilogoQtaAttuale = quantita.attuale;
  RiepilogoQtaInArrivo = quantita.inArrivo;
  RiepilogoQtaImpegnata = quantita.impegnata;
  RiepilogoQtaDisponibile = quantita.disponibile;
  RiepilogoQtaCodice = quantita.descrizione;
  RiepilogoQuantita();
}

bool ContiPrimaNotaFornitore(RecArchivio* archivio, const QString& correnti, const QString& nome,
                             QString& conti) {
  QO_NON_ANCORA_COSTRUITO("ContiPrimaNotaFornitore", correnti, nome);
  conti = correnti;
  return false;
}

}  // namespace qo
