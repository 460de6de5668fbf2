#include "documents/lines/editor/rows_editor_services.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

void ImpostaColoriPannello() {
  QO_NON_ANCORA_COSTRUITO("ImpostaColoriPannello");
}

void AbilitaModificaDocumento() {
  QO_NON_ANCORA_COSTRUITO("AbilitaModificaDocumento");
}

void MostraNotaArticolo() {
  QO_NON_ANCORA_COSTRUITO("MostraNotaArticolo");
}

void ConvertiValutaRighe(bool inLire) {
  QO_NON_ANCORA_COSTRUITO("ConvertiValutaRighe", inLire);
}

void MostraFotoRiga(bool aggiorna) {
  QO_NON_ANCORA_COSTRUITO("MostraFotoRiga", aggiorna);
}

void MostraArticoliIntestatario(bool righeDirette) {
  QO_NON_ANCORA_COSTRUITO("MostraArticoliIntestatario", righeDirette);
}

void RicercaArticoliSottoscorta(int modo) {
  QO_NON_ANCORA_COSTRUITO("RicercaArticoliSottoscorta", modo);
}

void CaricaListaIntestatario() {
  QO_NON_ANCORA_COSTRUITO("CaricaListaIntestatario");
}

void CreaListaIntestatario() {
  QO_NON_ANCORA_COSTRUITO("CreaListaIntestatario");
}

void CancellaListaIntestatario() {
  QO_NON_ANCORA_COSTRUITO("CancellaListaIntestatario");
}

void CaricaElencoPredefinito() {
  QO_NON_ANCORA_COSTRUITO("CaricaElencoPredefinito");
}

void CreaElencoPredefinito() {
  QO_NON_ANCORA_COSTRUITO("CreaElencoPredefinito");
}

void CancellaElencoPredefinito() {
  QO_NON_ANCORA_COSTRUITO("CancellaElencoPredefinito");
}

void IncollaListaArticoli() {
  QO_NON_ANCORA_COSTRUITO("IncollaListaArticoli");
}

void SalvaListaArticoli(bool aggiungi) {
  QO_NON_ANCORA_COSTRUITO("SalvaListaArticoli", aggiungi);
}

void ImportaDettaglioPrecedente() {
  QO_NON_ANCORA_COSTRUITO("ImportaDettaglioPrecedente");
}

void AggiornaListinoPersonaleDoc() {
  QO_NON_ANCORA_COSTRUITO("AggiornaListinoPersonaleDoc");
}

void PassaAVenditaDettaglio() {
  QO_NON_ANCORA_COSTRUITO("PassaAVenditaDettaglio");
}

void AbilitaElencoPredefinito() {
  QO_NON_ANCORA_COSTRUITO("AbilitaElencoPredefinito");
}

void AbilitaListaIntestatario() {
  QO_NON_ANCORA_COSTRUITO("AbilitaListaIntestatario");
}

void FineDatiPrimaNota(bool salvaInAnagrafica) {
  QO_NON_ANCORA_COSTRUITO("FineDatiPrimaNota", salvaInAnagrafica);
}

void InizioDatiPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("InizioDatiPrimaNota");
}

void MostraPaginaPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("MostraPaginaPrimaNota");
}

void MostraDataPagamento() {
  QO_NON_ANCORA_COSTRUITO("MostraDataPagamento");
}

void DatiPrimaNotaDocumento() {
  QO_NON_ANCORA_COSTRUITO("DatiPrimaNotaDocumento");
}

void VisualizzaLogDocumento(int modo) {
  QO_NON_ANCORA_COSTRUITO("VisualizzaLogDocumento", modo);
}

void AnalisiDocumento(const QString& caption, bool vendita) {
  QO_NON_ANCORA_COSTRUITO("AnalisiDocumento", caption, vendita);
}

// Without the under-stock quantities the row keeps its quantity.
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita) {
  QO_NON_ANCORA_COSTRUITO("QuantitaRiordinoArticolo", quantita);
  return quantita;
}

}  // namespace qo
