#include "einvoice/document_einvoice.h"

#include "einvoice/tables/einvoice_code_tables.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/einvoice_print_values.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/phases/signature_dispatch_window.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"

#include <memory>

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

void ApriDocXmlDaDocumento(Documento& doc, DatiFatturaElettronica& dati, int& azione) {
  AzioneDocXml = 0;
  ApriDocXml(doc, dati, 0);
  if (AzioneDocXml != 0) azione += AzioneDocXml;
}

bool ControlloTotaliXmlAttivo() { return XmlControlloTotaliOk; }

void ControllaTotFat_Xml(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (TestoVuoto(t.nf_Xml)) return;
  const QString percorso = PercorsoXmlDoc(doc);
  QStringList righe;
  const bool letto = platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("ControllaTotFat_Xml"));
  if (!letto) return;
  QString valore;
  if (!ImportoTotaleDaXml(righe, valore)) return;
  const QString avviso = AvvisoTotaleXml(valore, t);
  if (!avviso.isEmpty()) Avvisa(avviso);
}

bool InviaXmlDoc(Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Bit 4 of the output state: the document was sent by certified mail.
  const bool giaInviato = (t.StampatoDoc3 & (1u << 3)) != 0;
  if (giaInviato) {
    const QString domanda =
        QStringLiteral("Il documento N. ") + NumeroDocStampa(t) + QStringLiteral(" di ") + NomeIntestatarioDoc(t) +
        (InvioSdiPortaleOk ? QStringLiteral(" risulta già contrassegnato. Lo contrassegno di nuovo")
                           : QStringLiteral(" risulta già inviato. Lo invio di nuovo"));
    if (PoniDomanda(QString(), domanda, false, false) != RispostaSi) return false;
  }
  const bool inviato = InvioSdiPortaleOk ? true : ApriFirmaInvioXml(doc, 8);
  if (!inviato) return false;
  bool cambiato = false;
  ImpostaStatoUscita(doc.Testata.REC, 4, cambiato);
  if (cambiato) {
    // The key carries the same output bits as the header.
    doc.Chiave.StampatoDoc3 = doc.Testata.REC.StampatoDoc3;
    ServiziFinestraFEInstallati().SalvaDocumento(doc);
  }
  return true;
}

bool ApriImpostazioniFirmaInvioXml(int modo) {
  // The set-up modes show no document: a blank one of the working year (its year folder).
  Documento vuoto;
  vuoto.Anno = AnnoLavoro;
  vuoto.Testata = TestataDocNuova();
  return ApriFirmaInvioXml(vuoto, modo == 7 ? 7 : 6);
}

bool ApriFirmaInvioXml(const Documento& doc, int modo) {
  ParametriF23Xml parametri = CaricaParametriF23Xml();
  // Sending at once with the program's own mail needs no window.
  if (modo == 8 && parametri.invioPosta && !parametri.invioProgramma && !parametri.invioLink) {
    PreparaCartellaAnnoXml(doc.Anno);
    QString xml, firmato;
    FileFasi12Doc(doc, xml, firmato);
    const QString file = FeFirmaDigitaleOk && !firmato.trimmed().isEmpty() ? firmato : xml;
    return InviaFaseTrasmissione(doc, parametri, file);
  }
  TFormF23Xml finestra(doc, modo);
  platform::MostraModale(finestra);
  const QString indirizzo = finestra.IndirizzoSdiScritto();
  if (indirizzo != IndirizzoPecSdi) {
    LoadMulti();
    IndirizzoPecSdi = indirizzo;
    SaveMulti();
  }
  return finestra.Risultato();
}

std::function<QString(int)> DatiFEStampaDocumento(const Documento& doc) {
  // The print's own record, kept by the reader: the data the editor holds are never read nor
  // changed by a print.
  auto dati = std::make_shared<DatiFatturaElettronica>();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (TestoVuoto(t.sFattutaPa)) {
    // Without data of its own the document's header is left as it is: the fill works on a copy.
    Documento copia = doc;
    PreparaDatiFEDocumento(copia, *dati);
  } else {
    CaricaDatiFatturaElettronica(t.sFattutaPa, *dati);
    CaricaDatiSdi(t.sDati_SdI, t, *dati);
  }
  return [dati](int n) { return ValoreElettronicoFE(*dati, n, SelezioneVociFEInstallata); };
}

}  // namespace qo
