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

void ControllaCodiciDuplicati() {
  QO_NON_ANCORA_COSTRUITO("ControllaCodiciDuplicati");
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

void DescrizioneLungaRighe(bool daTesto, bool mantieniRitorni, const QString& testo) {
  QO_NON_ANCORA_COSTRUITO("DescrizioneLungaRighe", daTesto, mantieniRitorni, testo);
}

void ImportaRigheDaFileDoc() {
  QO_NON_ANCORA_COSTRUITO("ImportaRigheDaFileDoc");
}

void PassaAProduzione(bool automatico) {
  QO_NON_ANCORA_COSTRUITO("PassaAProduzione", automatico);
}

void StampaRigheTesto() {
  QO_NON_ANCORA_COSTRUITO("StampaRigheTesto");
}

void ParametriImportDettaglio() {
  QO_NON_ANCORA_COSTRUITO("ParametriImportDettaglio");
}

// Without the rows editor's due-date grid the stored due dates stay as they are.
bool CalcolaScadenzeDocumento(bool scriviDate, bool forza) {
  QO_NON_ANCORA_COSTRUITO("CalcolaScadenzeDocumento", scriviDate, forza);
  return false;
}

QString TestoTabellaScadenze() {
  QO_NON_ANCORA_COSTRUITO("TestoTabellaScadenze");
  return QString();
}

bool RicalcoloScadenzeBloccato() {
  QO_NON_ANCORA_COSTRUITO("RicalcoloScadenzeBloccato");
  return true;
}

void CaricaTabellaScadenze() {
  QO_NON_ANCORA_COSTRUITO("CaricaTabellaScadenze");
}

void SpostaScadenzeAnnoSuccessivo() {
  QO_NON_ANCORA_COSTRUITO("SpostaScadenzeAnnoSuccessivo");
}

void MostraIvaPrimaRata() {
  QO_NON_ANCORA_COSTRUITO("MostraIvaPrimaRata");
}

void MostraDescrizioneCodiceScadenze() {
  QO_NON_ANCORA_COSTRUITO("MostraDescrizioneCodiceScadenze");
}

void LarghezzeScadenze() {
  QO_NON_ANCORA_COSTRUITO("LarghezzeScadenze");
}

void ApriContrattoDocumento(int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriContrattoDocumento", modo);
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

void ApriControlloDdT() {
  QO_NON_ANCORA_COSTRUITO("ApriControlloDdT");
}

}  // namespace qo
