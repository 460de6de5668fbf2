#include "einvoice/document_einvoice.h"

#include "einvoice/tables/einvoice_code_tables.h"

#include "documents/store/document_records.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/einvoice_print_values.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"

namespace qo {

bool TipoInvioDocXml = false;
bool RigheModificateDaXml = false;
bool ControlloModificaDopoXmlOk = false;

void AzzeraStatoFEDocumento() {
  TipoInvioDocXml = false;
  RigheModificateDaXml = false;
  ControlloModificaDopoXmlOk = false;
}

QStringList VociModalitaPagamentoFE() {
  return VociModalitaPagamento();
}

void ApriDocXmlDaDocumento(int& azione) {
  AzioneDocXml = 0;
  ApriDocXml(0);
  if (AzioneDocXml != 0) azione += AzioneDocXml;
}

bool ControlloTotaliXmlAttivo() { return XmlControlloTotaliOk; }

void ControllaTotFat_Xml() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (TestoVuoto(t.nf_Xml)) return;
  const QString percorso = PercorsoXmlDocCorrente();
  QStringList righe;
  const bool letto = platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("ControllaTotFat_Xml"));
  if (!letto) return;
  QString valore;
  if (!ImportoTotaleDaXml(righe, valore)) return;
  const QString avviso = AvvisoTotaleXml(valore, t);
  if (!avviso.isEmpty()) Avvisa(avviso);
}

void AzzeraDatiFEDocumento(bool cancella) {
  AzzeraDatiFEDocumento(TestataDocAttiva.REC, cancella);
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

QString DatoFatturaElettronicaStampa(int n, bool aggiorna) {
  DatiFatturaElettronica& d = DatiFatturaElettronicaAttivi;
  if (aggiorna && TestoVuoto(d.Ed_NumInvio1)) {
    CaricaDatiFatturaElettronica(TestataDocAttiva.REC.sFattutaPa);
    CaricaDatiSdi(TestataDocAttiva.REC.sDati_SdI);
  }
  return ValoreElettronicoFE(d, n, SelezioneVociFEInstallata);
}

}  // namespace qo
