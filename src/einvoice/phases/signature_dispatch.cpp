/*
 * Keeps the settings for signing, sending and time-stamping, starts the chosen program or link,
 * and mails the invoice file. Loading turns the lines of the settings file into ParametriF23Xml,
 * saving turns the struct back into lines, and both refresh the two global flags that tell whether
 * signing and sending are set up. A dispatch first has the file checked for later changes, then
 * takes an external route if one is set, else the mail service. Phase 3 is recorded only after a
 * send reported without error or a confirmation by the person.
 */
#include "einvoice/phases/signature_dispatch.h"

#include "foundation/neighbour_services.h"

#include "documents/store/document_records.h"
#include "documents/store/files/document_lookups.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"

#include <QFileInfo>
#include <QUrl>

namespace qo {

QString PercorsoF23Xml() { return PercorsoArchivi(NomeFileF23Xml); }

namespace {

// Used on both writing and reading: the file holds one value per line, so a line break left inside
// a value would shift all the lines after it.
QString Depurato(const QString& t) {
  return TogliControlli(t).trimmed();
}

}  // namespace

// The position is the only key: these twelve entries must keep the numbers used in
// LeggiRigheParametriF23Xml, and a new value can only go at the end.
QStringList RigheParametriF23Xml(const ParametriF23Xml& p) {
  return {RigaFlag(p.firmaProgramma), RigaFlag(p.firmaLink),       RigaFlag(p.invioProgramma),
          RigaFlag(p.invioLink),      Depurato(p.programmaFirma),  Depurato(p.linkFirma),
          Depurato(p.programmaPosta), Depurato(p.linkInvio),       RigaFlag(p.marcaturaLink),
          Depurato(p.linkMarcatura),  Depurato(p.indirizzoPecSdi), RigaFlag(p.invioPosta)};
}

// Accepts a shorter list: a missing text becomes empty, while a missing flag keeps the default of
// the struct. With eight lines, marcaturaLink and invioPosta stay true and linkMarcatura is empty.
ParametriF23Xml LeggiRigheParametriF23Xml(const QStringList& righe) {
  ParametriF23Xml p;
  auto riga = [&](int n) { return n <= righe.size() ? Depurato(righe[n - 1]) : QString(); };
  auto flag = [&](int n, bool& b) {
    // Only "1" switches a flag on; a line that is present but blank switches it off.
    if (n <= righe.size()) b = riga(n) == QStringLiteral("1");
  };
  flag(1, p.firmaProgramma);
  flag(2, p.firmaLink);
  flag(3, p.invioProgramma);
  flag(4, p.invioLink);
  p.programmaFirma = riga(5);
  p.linkFirma = riga(6);
  p.programmaPosta = riga(7);
  p.linkInvio = riga(8);
  flag(9, p.marcaturaLink);
  p.linkMarcatura = riga(10);
  p.indirizzoPecSdi = riga(11);
  flag(12, p.invioPosta);
  return p;
}

ParametriF23Xml CaricaParametriF23Xml() {
  ParametriF23Xml p;
  QStringList righe;
  if (platform::EsisteFile(PercorsoF23Xml()) && platform::LeggiRigheTesto(PercorsoF23Xml(), righe))
    p = LeggiRigheParametriF23Xml(righe);
  // The default address is filled in memory only; the file receives it at the next save.
  if (p.indirizzoPecSdi.isEmpty()) p.indirizzoPecSdi = IndirizzoPecSdiPredefinito;
  AggiornaImpostazioniF23Xml(p);
  return p;
}

bool SalvaParametriF23Xml(const ParametriF23Xml& p) {
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(PercorsoF23Xml(), RigheParametriF23Xml(p), &motivo);
  if (!ok)
    MostraErrore(QStringLiteral("Impossibile scrivere il file ") + PercorsoF23Xml() +
                 QStringLiteral(": ") + motivo);
  // The globals follow p even after a failed write, so the session works with the settings just
  // given while the result reports the failure.
  AggiornaImpostazioniF23Xml(p);
  return ok;
}

// The choice and its target must both be there: the struct's defaults choose the program but have
// no path, so the result is false.
bool FirmaImpostata(const ParametriF23Xml& p) {
  return (p.firmaProgramma && !p.programmaFirma.isEmpty()) || (p.firmaLink && !p.linkFirma.isEmpty());
}

// The mail route needs no target, so invioPosta alone is enough.
bool InvioImpostato(const ParametriF23Xml& p) {
  return (p.invioProgramma && !p.programmaPosta.isEmpty()) ||
         (p.invioLink && !p.linkInvio.isEmpty()) || p.invioPosta;
}

void AggiornaImpostazioniF23Xml(const ParametriF23Xml& p) {
  FirmaImpostataOk = FirmaImpostata(p);
  InvioPecImpostatoOk = InvioImpostato(p);
}

namespace {

// The program goes before the link. A program that fails to start ends the attempt with a message;
// the link is tried only when no program is chosen or its path is empty.
bool Avvia(bool programma, const QString& percorso, bool link, const QString& indirizzo) {
  if (programma && !percorso.isEmpty()) {
    QString errore;
    if (!platform::AvviaProgramma(percorso, {}, QFileInfo(percorso).absolutePath(), &errore)) {
      MostraErrore(QStringLiteral("Impossibile avviare ") + percorso + QStringLiteral(": ") + errore);
      return false;
    }
    return true;
  }
  if (link && !indirizzo.isEmpty()) return platform::ApriConProgrammaAssociato(QUrl(indirizzo));
  return false;
}

}  // namespace

bool AvviaFirma(const ParametriF23Xml& p) {
  return Avvia(p.firmaProgramma, p.programmaFirma, p.firmaLink, p.linkFirma);
}

bool AvviaMarcatura(const ParametriF23Xml& p) {
  return Avvia(false, QString(), p.marcaturaLink, p.linkMarcatura);
}

bool AvviaInvioEsterno(const ParametriF23Xml& p) {
  return Avvia(p.invioProgramma, p.programmaPosta, p.invioLink, p.linkInvio);
}

// The series is added only to a plain number: "12" with "/A" and 2024 ends in "N. 12/A-2024",
// while "12/B" keeps its own series and ends in "N. 12/B-2024".
QString OggettoMailFE(const QString& numero, const QString& serie, int anno) {
  QString n = numero.trimmed();
  if (!n.contains(QLatin1Char('/'))) n += serie;
  return QStringLiteral("Invio Fattura Elettronica") + QStringLiteral(" N. ") + n + QLatin1Char('-') +
         QString::number(anno);
}

MailPecFE MailPecDocumento(const Documento& doc, const QString& fileDaInviare,
                           const QString& indirizzoSdi) {
  MailPecFE m;
  m.destinatario = indirizzoSdi.trimmed();
  if (PecCcOk) m.copia = QString(PecCc).remove(QLatin1Char(' '));
  if (PecCcCliente) {
    // The document in hand is already read: its counterpart's e-mail comes from its header,
    // with no second read of the store and the editor's document left alone.
    RecArchivio* archivio = nullptr;
    Documento letto = doc;
    const QString cliente = EmailIntestatarioDoc(letto, archivio);
    // The comma is placed only when a copy address is already there, so the list never starts with
    // one.
    if (!cliente.trimmed().isEmpty())
      m.copia = m.copia.isEmpty() ? cliente.trimmed() : m.copia + QLatin1Char(',') + cliente.trimmed();
  }
  if (PecCcnOk) m.nascosta = PecCcn.trimmed();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString serie =
      doc.Bollettario > 0 ? QStringLiteral("/") + LetteraBollettario(doc.Bollettario) : QString();
  m.oggetto =
      OggettoMailFE(t.ALFN_FATT2.trimmed().isEmpty() ? QString::number(t.NUM_FATT) : t.ALFN_FATT2,
                    serie, doc.Anno);
  m.corpo = QStringLiteral("Invio Fattura Elettronica ") + NomeFileSenzaCartella(fileDaInviare);
  if (!fileDaInviare.trimmed().isEmpty()) m.allegati << fileDaInviare;
  return m;
}

namespace {

// The certified mail through the office tools' e-mail window (the mail layer sits above the
// e-invoice subsystem, so it is reached through the services the program installs at start):
// the window opens filled in, on the certified account, and the person sends it.
EsitoMailFE InvioConFinestraEmail(const MailPecFE& mail) {
  // Only the result 1 counts as sent. For other results errore and messaggio keep their defaults,
  // so the caller treats them as a window closed without sending and stays silent.
  const int esito = ServiziVicini().ApriFinestraEmail(mail.destinatario, mail.copia, mail.nascosta, 1,
                                                      mail.allegati.join(u'\n'), mail.corpo, mail.oggetto);
  EsitoMailFE e;
  e.inviata = esito == 1;
  return e;
}

}  // namespace

// Returns a reference to the one stored function, so assigning to the result replaces the service
// for later sends.
InvioPecFE& ServizioInvioPecFE() {
  static InvioPecFE servizio = InvioConFinestraEmail;
  return servizio;
}

QString NomeIndiceConservazioneF23;

void AzzeraStatoFirmaInvio() {
  ServizioInvioPecFE() = InvioConFinestraEmail;
  NomeIndiceConservazioneF23.clear();
}

bool AggiornaFaseTrasmissione(const Documento& doc, bool silenzioso) {
  if (!silenzioso &&
      PoniDomanda(QString(), QStringLiteral("Confermi che l’invio tramite pec è stato eseguito correttamente"),
                  false, false) != RispostaSi)
    return false;
  RegistraFase3Xml(doc);
  if (!silenzioso) MostraTesto(QStringLiteral("La Fase, relativa alla Trasmissione del documento, è stata aggiornata"));
  return true;
}

bool InviaFaseTrasmissione(const Documento& doc, const ParametriF23Xml& p,
                           const QString& fileDaInviare) {
  // Asked before a route is chosen, so a refusal stops the external routes as well as the mail.
  if (!ServiziFinestraFEInstallati().VerificaModificaDopoXml(fileDaInviare)) return false;
  // An external route with its target set wins over invioPosta, even when both flags are on.
  if ((p.invioProgramma && !p.programmaPosta.isEmpty()) || (p.invioLink && !p.linkInvio.isEmpty())) {
    AvviaInvioEsterno(p);
    return false;  // sent outside: the person confirms it with "Contrassegna come inviato"
  }
  if (!p.invioPosta) return false;
  if (fileDaInviare.trimmed().isEmpty() || !platform::EsisteFile(fileDaInviare)) {
    // Without the invoice the mail would reach the exchange system empty: nothing is sent.
    Avvisa(QStringLiteral("Manca l’allegato"));
    return false;
  }
  const EsitoMailFE esito =
      ServizioInvioPecFE()(MailPecDocumento(doc, fileDaInviare, p.indirizzoPecSdi));
  // A mail that went out but carries an error also counts as not sent, so phase 3 stays
  // unrecorded.
  if (!esito.inviata || esito.errore) {
    // A window the person closed without sending needs no message; an error does.
    if (esito.errore || !esito.messaggio.isEmpty())
      MostraErrore(QStringLiteral("La fattura non è stata inviata") +
                   (esito.messaggio.isEmpty() ? QString() : QStringLiteral(": ") + esito.messaggio));
    return false;
  }
  // No question here: the mail layer has already reported the send.
  return AggiornaFaseTrasmissione(doc, true);
}

}  // namespace qo
