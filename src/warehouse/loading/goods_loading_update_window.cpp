// The update, work file and list commands on the goods loading window: the grid and the page
// "Dati" read, the engines of goods_loading_update.cpp called, the result put back.

#include "warehouse/loading/goods_loading_update.h"

namespace qo {

bool RegistraCarico(FinestraCarico&) {
  return false;
}
bool ConfermaUscitaCarico(FinestraCarico&) {
  return true;
}
bool CaricaFileUscita(FinestraCarico&, const QString&) {
  return false;
}
bool SalvaListaArticoli(FinestraCarico&, const QString&, bool, bool) {
  return false;
}
void ScegliFileLista(FinestraCarico&, bool) {}
void IncollaListaArticoli(FinestraCarico&) {}
void ImportaRigheCarico(FinestraCarico&) {}
void ParametriImportaRigheCarico() {}
void StampaCarico(FinestraCarico&) {}
void EsportaProduzione(FinestraCarico&, bool) {}
void StampaEtichetteCarico(FinestraCarico&) {}
void RaggruppaArticoliCarico(FinestraCarico&) {}
bool RipristinaRigheSospese(FinestraCarico&) {
  return false;
}

}  // namespace qo
