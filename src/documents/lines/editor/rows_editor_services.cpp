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

void MostraCodiceScadenze(bool daTestata) {
  QO_NON_ANCORA_COSTRUITO("MostraCodiceScadenze", daTestata);
}

void ScegliCodiceScadenze() {
  QO_NON_ANCORA_COSTRUITO("ScegliCodiceScadenze");
}

void RiportaScadenzeAnagrafica() {
  QO_NON_ANCORA_COSTRUITO("RiportaScadenzeAnagrafica");
}

void AggiornaDatiAggiuntiviTestata() {
  QO_NON_ANCORA_COSTRUITO("AggiornaDatiAggiuntiviTestata");
}

void ImmettiArticoliRicerca(bool collegati) {
  QO_NON_ANCORA_COSTRUITO("ImmettiArticoliRicerca", collegati);
}

void RiportaDistintaBase(bool personalizzata) {
  QO_NON_ANCORA_COSTRUITO("RiportaDistintaBase", personalizzata);
}

void NuovoLottoProduzione() {
  QO_NON_ANCORA_COSTRUITO("NuovoLottoProduzione");
}

void SpostaMerceMagazzini(int modo) {
  QO_NON_ANCORA_COSTRUITO("SpostaMerceMagazzini", modo);
}

// Without the batch window no batch is given: the row is filled without one.
bool LeggiLotto(QString& lotto, const QString& etichetta, const QString& dataInizio, int modo) {
  QO_NON_ANCORA_COSTRUITO("LeggiLotto", etichetta, dataInizio, modo);
  return true;
}

void InserisciRigaDettaglio() {
  QO_NON_ANCORA_COSTRUITO("InserisciRigaDettaglio");
}

void EliminaRigaDettaglio() {
  QO_NON_ANCORA_COSTRUITO("EliminaRigaDettaglio");
}

void SpostaRigheBlocco(bool giu) {
  QO_NON_ANCORA_COSTRUITO("SpostaRigheBlocco", giu);
}

void OrdinaRighe(int colonna) {
  QO_NON_ANCORA_COSTRUITO("OrdinaRighe", colonna);
}

void EliminaRigheSpeciali(int criterio, int opzione) {
  QO_NON_ANCORA_COSTRUITO("EliminaRigheSpeciali", criterio, opzione);
}

void CancellaRigheCon(int colonna, int riga) {
  QO_NON_ANCORA_COSTRUITO("CancellaRigheCon", colonna, riga);
}

void RaggruppaRigheDettaglio(bool raggruppa) {
  QO_NON_ANCORA_COSTRUITO("RaggruppaRigheDettaglio", raggruppa);
}

void ApplicaCodiceProdotto(int tipo) {
  QO_NON_ANCORA_COSTRUITO("ApplicaCodiceProdotto", tipo);
}

void TrovaSuccessivo(int chiedi) {
  QO_NON_ANCORA_COSTRUITO("TrovaSuccessivo", chiedi);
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

void ApriFileCollegato() {
  QO_NON_ANCORA_COSTRUITO("ApriFileCollegato");
}

void InserisciFileCollegato() {
  QO_NON_ANCORA_COSTRUITO("InserisciFileCollegato");
}

void CancellaFileCollegato() {
  QO_NON_ANCORA_COSTRUITO("CancellaFileCollegato");
}

void MostraFileCollegato(int posizione) {
  QO_NON_ANCORA_COSTRUITO("MostraFileCollegato", posizione);
}

void ApriPdfDocumento() {
  QO_NON_ANCORA_COSTRUITO("ApriPdfDocumento");
}

void ApriFirmaDocumento() {
  QO_NON_ANCORA_COSTRUITO("ApriFirmaDocumento");
}

void ApriProgrammaSeriali(int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriProgrammaSeriali", modo);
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

void MostraDocumentiCollegati() {
  QO_NON_ANCORA_COSTRUITO("MostraDocumentiCollegati");
}

// No posting configuration to check yet: the accounts pass.
bool ControllaContiDettaglio() {
  QO_NON_ANCORA_COSTRUITO("ControllaContiDettaglio");
  return true;
}

void ContabilizzaDocumento(bool soloMagazzino) {
  QO_NON_ANCORA_COSTRUITO("ContabilizzaDocumento", soloMagazzino);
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

void MostraOpzioniContabilizzazione() {
  QO_NON_ANCORA_COSTRUITO("MostraOpzioniContabilizzazione");
}

void MostraPulsanteContabilizza() {
  QO_NON_ANCORA_COSTRUITO("MostraPulsanteContabilizza");
}

void ImpostaOpzioniContabilizzazione() {
  QO_NON_ANCORA_COSTRUITO("ImpostaOpzioniContabilizzazione");
}

void MostraStatoPagamento(bool pagato) {
  QO_NON_ANCORA_COSTRUITO("MostraStatoPagamento", pagato);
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

bool InserisciMultiploColonna(const QString& titolo, QString& valori, bool offriEliminaZero,
                              bool& eliminaZero) {
  QO_NON_ANCORA_COSTRUITO("InserisciMultiploColonna", titolo, offriEliminaZero);
  eliminaZero = false;
  return false;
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
