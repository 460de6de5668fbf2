/*
 * Gives the callers of the rows editor fixed answers. Each routine passes its own name to the
 * placeholder macro and reads none of its parameters. Those with a result then report that no due
 * dates were computed, that the due-date text is empty, that recomputation is locked and that the
 * accounts are accepted.
 */
#include "documents/lines/rows_editor_services.h"

#include "platform/placeholder.h"

namespace qo {

void ImpostaDidascalieArchivi() {
  QO_NON_ANCORA_COSTRUITO("ImpostaDidascalieArchivi");
}

void PreparaDettaglioDocumento() {
  QO_NON_ANCORA_COSTRUITO("PreparaDettaglioDocumento");
}

void TraduciDettaglio() {
  QO_NON_ANCORA_COSTRUITO("TraduciDettaglio");
}

void AggiornaTitoloDettaglio() {
  QO_NON_ANCORA_COSTRUITO("AggiornaTitoloDettaglio");
}

void AbilitaComandiDettaglio() {
  QO_NON_ANCORA_COSTRUITO("AbilitaComandiDettaglio");
}

void AttivaFormuleColonne() {
  QO_NON_ANCORA_COSTRUITO("AttivaFormuleColonne");
}

void ImpostaColoriPannello() {
  QO_NON_ANCORA_COSTRUITO("ImpostaColoriPannello");
}

void ImpostaLarghezzeColonne(bool forza) {
  QO_NON_ANCORA_COSTRUITO("ImpostaLarghezzeColonne");
}

void MostraCodiceScadenze(bool daTestata) {
  QO_NON_ANCORA_COSTRUITO("MostraCodiceScadenze");
}

void MostraDocumentiCollegati() {
  QO_NON_ANCORA_COSTRUITO("MostraDocumentiCollegati");
}

void MostraRigheDettaglio(bool conTestata, bool conAvvisi) {
  QO_NON_ANCORA_COSTRUITO("MostraRigheDettaglio");
}

void MostraInfoCliente() {
  QO_NON_ANCORA_COSTRUITO("MostraInfoCliente");
}

void MostraNoteAnagrafica(const RecArchivio* archivio, const QString& nome) {
  // Neither argument is read, so a null archive or an empty name changes nothing here.
  QO_NON_ANCORA_COSTRUITO("MostraNoteAnagrafica");
}

void ConvalidaCellaAttiva() {
  QO_NON_ANCORA_COSTRUITO("ConvalidaCellaAttiva");
}

void AzzeraUltimaCella() {
  QO_NON_ANCORA_COSTRUITO("AzzeraUltimaCella");
}

void ChiudiModificaDettaglio() {
  QO_NON_ANCORA_COSTRUITO("ChiudiModificaDettaglio");
}

void RiepilogaQuantitaCodice() {
  QO_NON_ANCORA_COSTRUITO("RiepilogaQuantitaCodice");
}

void DistribuisciCostiCommerciali() {
  QO_NON_ANCORA_COSTRUITO("DistribuisciCostiCommerciali");
}

void RicalcolaImportiRighe() {
  QO_NON_ANCORA_COSTRUITO("RicalcolaImportiRighe");
}

void AggiornaPannelloDettaglio(bool totali) {
  QO_NON_ANCORA_COSTRUITO("AggiornaPannelloDettaglio");
}

void MostraStatoBlocco() {
  QO_NON_ANCORA_COSTRUITO("MostraStatoBlocco");
}

void FineDatiPrimaNota(bool salvaInAnagrafica) {
  QO_NON_ANCORA_COSTRUITO("FineDatiPrimaNota");
}

void ContabilizzaDocumento(bool chiedi) {
  // The argument is not read, so the call behaves the same with or without a request to ask.
  QO_NON_ANCORA_COSTRUITO("ContabilizzaDocumento");
}

// Without the rows editor's due-date grid the stored due dates stay as they are.
bool CalcolaScadenzeDocumento(bool chiedi, bool salvataggio) {
  QO_NON_ANCORA_COSTRUITO("CalcolaScadenzeDocumento");
  return false;
}

QString TestoTabellaScadenze() {
  QO_NON_ANCORA_COSTRUITO("TestoTabellaScadenze");
  // An empty text holds no due-date lines, so a caller that splits it finds no dates.
  return QString();
}

bool RicalcoloScadenzeBloccato() {
  QO_NON_ANCORA_COSTRUITO("RicalcoloScadenzeBloccato");
  // True agrees with the false of CalcolaScadenzeDocumento: neither answer tells a caller that new
  // due dates are ready.
  return true;
}

// No posting configuration to check yet: the accounts pass.
bool ControllaContiDettaglio() {
  QO_NON_ANCORA_COSTRUITO("ControllaContiDettaglio");
  return true;
}

}  // namespace qo
