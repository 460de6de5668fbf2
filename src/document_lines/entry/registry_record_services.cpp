#include "document_lines/entry/registry_record_services.h"

#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/quantity_summary_window.h"
#include "document_lines/editor/supplier_postings_window.h"

namespace qo {

// The record editor's new batch article: the batch window in its new-article mode.
bool LeggiNomeLotto(const QString& proposto, const QString& etichetta, const QString&, int,
                    QString& nome) {
  nome = proposto;
  return LeggiLotto(nome, etichetta, QString(), LottoNuovoArticolo);
}

void RiepilogoQuantita(const QuantitaArticolo& quantita) {
  RiepilogoQtaAttuale = quantita.attuale;
  RiepilogoQtaInArrivo = quantita.inArrivo;
  RiepilogoQtaImpegnata = quantita.impegnata;
  RiepilogoQtaDisponibile = quantita.disponibile;
  RiepilogoQtaCodice = quantita.descrizione;
  RiepilogoQuantita();
}

bool ContiPrimaNotaFornitore(RecArchivio* /*archivio*/, const QString& correnti,
                             const QString& nome, QString& conti) {
  // The supplier's posting list in the supplier registrations window, under its name.
  const bool salvato = ApriRegPnotaFornitore(correnti, nome);
  conti = salvato ? ListaRegPnotaFornitore : correnti;
  return salvato;
}

}  // namespace qo
