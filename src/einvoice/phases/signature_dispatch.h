#pragma once

// Signature and dispatch of an issued e-invoice: the settings of the signing program or link
// and of the sending route (qoF23Xml.dat), the signing program started with its arguments as
// a list (never through a shell), the signed file archived as phase 2, and the dispatch to the
// exchange system by certified mail, recorded as phase 3 only when the mail was accepted or
// the person confirms a send made outside the program.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

// One value per line of qoF23Xml.dat, in the order of the file.
struct ParametriF23Xml {
  bool firmaProgramma = true;   // "Il programma" (signature)
  bool firmaLink = false;       // "Il link" (signature)
  bool invioProgramma = false;  // "Il programma" (sending)
  bool invioLink = false;       // "Il link" (sending)
  QString programmaFirma;
  QString linkFirma;
  QString programmaPosta;
  QString linkInvio;
  bool marcaturaLink = true;
  QString linkMarcatura;
  QString indirizzoPecSdi;      // "indirizzo pec SDI dove inviare la mail"
  bool invioPosta = true;       // "Gestore di posta elettronica interno o predefinito"
  bool operator==(const ParametriF23Xml&) const = default;
};

inline const QString NomeFileF23Xml = QStringLiteral("qoF23Xml.dat");
// The exchange system's certified-mail address shipped as the default.
inline const QString IndirizzoPecSdiPredefinito = QStringLiteral("sdi01@pec.fatturapa.it");

QString PercorsoF23Xml();  // in the archives folder
QStringList RigheParametriF23Xml(const ParametriF23Xml& p);
ParametriF23Xml LeggiRigheParametriF23Xml(const QStringList& righe);
// Reads the file (a missing one leaves the defaults); the blank address takes the default.
ParametriF23Xml CaricaParametriF23Xml();
bool SalvaParametriF23Xml(const ParametriF23Xml& p);
// A signing program or link is set; a sending route is set.
bool FirmaImpostata(const ParametriF23Xml& p);
bool InvioImpostato(const ParametriF23Xml& p);
// FirmaImpostataOk and InvioPecImpostatoOk from the parameters.
void AggiornaImpostazioniF23Xml(const ParametriF23Xml& p);

// The signing program (with its folder as working folder and no shell) or the link, started
// without waiting; false when there is nothing to start or it could not be started.
bool AvviaFirma(const ParametriF23Xml& p);
bool AvviaInvioEsterno(const ParametriF23Xml& p);

// The certified mail of an e-invoice.
struct MailPecFE {
  QString destinatario, copia, nascosta, oggetto, corpo;
  QStringList allegati;
};
// "Invio Fattura Elettronica N. " + number (+ the series text when the number holds no "/")
// + "-" + year.
QString OggettoMailFE(const QString& numero, const QString& serie, int anno);
// The mail of a document for a file to send (Cc and Bcc from the document type).
MailPecFE MailPecDocumento(const Documento& doc, const QString& fileDaInviare,
                           const QString& indirizzoSdi);

// What the mail layer answered: the mail went out, and whether it noted an error.
struct EsitoMailFE {
  bool inviata = false;
  bool errore = false;
  QString messaggio;
};
// The certified-mail sending: by default the office tools' e-mail window filled in on the
// certified account (ServiziVicini().ApriFinestraEmail); tests may put another in its place.
using InvioPecFE = std::function<EsitoMailFE(const MailPecFE&)>;
InvioPecFE& ServizioInvioPecFE();
void AzzeraStatoFirmaInvio();
// The preservation index the window signs (mode 4) or time-stamps (mode 5); the preservation
// routine sets it before opening the window.
extern QString NomeIndiceConservazioneF23;
// Opens the time-stamp link with the system; false when no link is chosen or set.
bool AvviaMarcatura(const ParametriF23Xml& p);

// Phase 3 of the document recorded (today, channel 0): asked first unless silenzioso; true when
// recorded.
bool AggiornaFaseTrasmissione(const Documento& doc, bool silenzioso);
// The sending of the document's file by the chosen route. With the program's mail
// phase 3 is recorded only when the mail layer accepted the mail without error; true then.
// Declining the question about changes after the XML was written sends nothing.
bool InviaFaseTrasmissione(const Documento& doc, const ParametriF23Xml& p,
                           const QString& fileDaInviare);

}  // namespace qo
