#pragma once

// Sending one composed mail through an SMTP server with libcurl: plain, STARTTLS (the
// connection made secure before anything else is said) or TLS from the start, with the
// account's user name and password. The server's certificate is checked against the system's
// authorities, or against the CA file named, unless the caller turns the check off. A failure
// comes back in plain Italian words for the person, with the server's own words apart.
//
// Reading the certified mailbox (IMAP) comes beside this file, on the same account data.

#include "platform/mail/mail_message.h"

#include <QString>

namespace qo::platform {

enum class SicurezzaMail {
  Nessuna,       // plain connection: the password travels in clear
  StartTls,      // plain connection made secure by STARTTLS; refused when the server lacks it
  TlsImplicito,  // TLS from the first byte (port 465)
};

enum class VersioneTlsMinima { Predefinita, Tls1_0, Tls1_1, Tls1_2 };

struct ContoSmtp {
  QString host;
  int porta = 587;
  SicurezzaMail sicurezza = SicurezzaMail::StartTls;
  VersioneTlsMinima versioneMinima = VersioneTlsMinima::Predefinita;
  QString utente;    // empty: no authentication
  QString password;  // plain text
  QString fileCa;    // PEM file of the authorities to trust; empty: FileCaMail(), else the system's
  bool verificaCertificato = true;
  int secondiConnessione = 30;  // time allowed to connect
  int secondiInattivita = 60;   // a transfer that stalls this long is given up
};

enum class ErroreMail {
  Nessuno,
  MessaggioNonValido,      // the message could not be composed (address, subject)
  ServerNonRaggiungibile,  // host unknown, connection refused, no answer
  CertificatoNonValido,    // the server's certificate is not trusted or not for that host
  TlsNonDisponibile,       // STARTTLS asked and the server does not offer it
  AutenticazioneFallita,   // user name or password refused
  DestinatarioRifiutato,   // the server refused a recipient
  MittenteRifiutato,       // the server refused the sender
  ConnessioneInterrotta,   // the server closed the connection before accepting the message
  MessaggioRifiutato,      // the server refused the message after receiving it
  Altro,
};

struct EsitoInvioMail {
  bool inviato = false;
  ErroreMail errore = ErroreMail::Nessuno;
  QString messaggio;  // for the person, in Italian; empty when sent
  QString dettaglio;  // the library's and the server's words, for the log
};

// The CA file used when an account names none (empty: the system's authorities). The program's
// accounts name their own file (the account settings' "Certificati CA"); the tests set this
// one for servers whose certificate they make.
QString FileCaMail();
void ImpostaFileCaMail(const QString& percorso);
void AzzeraStatoMail();

// Composes the message and hands it to the server; the envelope's recipients are To, Cc and
// Ccn. Every recipient must be accepted, else nothing is sent.
EsitoInvioMail InviaMessaggioSmtp(const ContoSmtp& conto, const MessaggioMail& messaggio);
// The same with the MIME text already composed (the envelope given apart).
EsitoInvioMail InviaMimeSmtp(const ContoSmtp& conto, const QString& mittente,
                             const QStringList& destinatari, const QByteArray& mime);

}  // namespace qo::platform
