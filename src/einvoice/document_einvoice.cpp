#include "einvoice/document_einvoice.h"

#include "documents/store/document_records.h"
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
  static const char* const descrizioni[] = {
      "contanti",
      "assegno",
      "assegno circolare",
      "contanti presso Tesoreria",
      "bonifico",
      "vaglia cambiario",
      "bollettino bancario",
      "carta di pagamento",
      "RID",
      "RID utenze",
      "RID veloce",
      "RIBA",
      "MAV",
      "quietanza erario",
      "giroconto su conti di contabilità speciale",
      "domiciliazione bancaria",
      "domiciliazione postale",
      "bollettino di c/c postale",
      "SEPA Direct Debit",
      "SEPA Direct Debit CORE",
      "SEPA Direct Debit B2B",
      "Trattenuta su somme già riscosse",
      "PagoPA",
  };
  QStringList voci;
  int n = 0;
  for (const char* descrizione : descrizioni)
    voci << QStringLiteral("MP%1   ").arg(++n, 2, 10, QLatin1Char('0')) +
                QString::fromUtf8(descrizione);
  return voci;
}

// No e-invoice window yet: no code is added, so the editing loop goes back to the window the
// person came from, and tells them the command is not available.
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

QString DatoFatturaElettronicaStampa(int n, bool aggiorna) {
  QO_NON_ANCORA_COSTRUITO("DatoFatturaElettronicaStampa", n, aggiorna);
  return QString();
}

}  // namespace qo
