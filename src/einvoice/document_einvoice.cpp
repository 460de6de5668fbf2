#include "einvoice/document_einvoice.h"

#include "documents/store/document_records.h"
#include "platform/placeholder.h"

namespace qo {

bool TipoInvioDocXml = false;
bool RigheModificateDaXml = false;

void AzzeraStatoFEDocumento() {
  TipoInvioDocXml = false;
  RigheModificateDaXml = false;
}

void ApriDocXmlDaDocumento(int& azione) {
  QO_NON_ANCORA_COSTRUITO("ApriDocXmlDaDocumento");
}

bool ControlloTotaliXmlAttivo() {
  QO_NON_ANCORA_COSTRUITO("ControlloTotaliXmlAttivo");
  return false;
}

void ControllaTotFat_Xml() {
  QO_NON_ANCORA_COSTRUITO("ControllaTotFat_Xml");
}

// The least of a copy: no sending data, no file, no state; the data text is kept.
void AzzeraDatiFEDocumento(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("AzzeraDatiFEDocumento");
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (cancella || t.sFattutaPa.size() < 15) t.sFattutaPa.clear();
  t.sDati_SdI.clear();
  t.nf_Xml.clear();
  t.StatoFE = 0;
}

void InviaXmlDocCorrente() {
  QO_NON_ANCORA_COSTRUITO("InviaXmlDocCorrente");
}

void ApriFirmaInvioXml(int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriFirmaInvioXml");
}

bool SalvaCopiaOffLine(bool forza) {
  QO_NON_ANCORA_COSTRUITO("SalvaCopiaOffLine");
  return true;
}

}  // namespace qo
