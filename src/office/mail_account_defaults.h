#pragma once

// Mail account defaults: the completion of an e-mail account from the sender's address by a
// table of known mail and certified-mail providers, the two fixed sets of SSL/TLS choices, and
// the start-up completion of the certified mailbox's IMAP endpoint. The account page of the
// e-mail window works on a PaginaAccount through these routines.

#include <QString>
#include <QStringList>

namespace qo {

// The fields of the account page that the completion reads and sets (indices as stored:
// SSL version 0..5 SSLv2, SSLv23, SSLv3, TLSv1, TLSv1_1, TLSv1_2; mode 0..3 unassigned,
// client, server, both; use of TLS 0..3 explicit, implicit, required, none; SMTP port 0 "465",
// 1 "587", 2 "25").
struct PaginaAccount {
  int metodo = 3;     // 0 MAIL, 1 SHELL, 2 MAPI, 3 SMTP
  QString password;   // scrambled by MascheraPassword, as stored
  int mapi = 3;       // MAPI variant 0..4
  bool nomeAllegatoOk = false;  // insert the attachment name into the subject
  bool archiviaOk = false;      // archive attachments after sending
  QString indirizzo;  // sender address ("Mail")
  QString nome;       // sender name ("Nome")
  QString utente;
  QString hostSmtp;
  int portaSmtp = 0;        // the stored port choice (index)
  int numeroPortaSmtp = 0;  // the port itself; 0: the index's; -1: what was typed is no port
  QString fileCa;           // PEM file of the authorities to trust; empty: the system's
  int smtpVersione = 1, smtpModo = 1, smtpUsaTls = 1;
  QString hostImap;
  QString portaImap = QStringLiteral("993");
  int imapVersione = 5, imapModo = 0, imapUsaTls = 1;
  QString provider;  // the provider chosen in the list; "< Mittente >" means none
};

// First entry of the provider list: the key is taken from the sender address.
extern const QString ProviderMittente;

// The provider list of the account page: "< Mittente >", then the table's keys in
// alphabetical order. The SMTP and IMAP endpoints that the host boxes offer.
QStringList ElencoProvider();
QStringList ElencoHostSmtp();
QStringList ElencoHostImap();

// The SSL (2) and TLS (1) default sets, applied to the SMTP group, the IMAP group or both.
void ApplicaSslSmtp(PaginaAccount& p);
void ApplicaTlsSmtp(PaginaAccount& p);
void ApplicaSslImap(PaginaAccount& p);
void ApplicaTlsImap(PaginaAccount& p);
// The button "P": the SMTP use of TLS from the port (implicit for "465", explicit otherwise).
void ApplicaTlsDaPorta(PaginaAccount& p);

// The SMTP port of a port choice index (0 465, 1 587, 2 25; any other 587).
int PortaSmtpDaIndice(int indice);
// The SMTP port the account connects to: the port typed when there is one, else its index's.
int PortaSmtp(int indice, int numero);
inline int PortaSmtp(const PaginaAccount& p) {
  return PortaSmtp(p.portaSmtp, p.numeroPortaSmtp);
}
// Sets the SMTP port (any 1-65535) and the index stored beside it: the index of the port when
// it is 465, 587 or 25, else the one nearest in meaning (465 for TLS from the first byte, 25
// for no protection, 587 otherwise).
void ImpostaPortaSmtp(PaginaAccount& p, int porta);
// Empty when the page can be stored, else what is wrong, naming the field: an SMTP port that
// is not a number from 1 to 65535, an IMAP port likewise, a CA file that is not there or holds
// no certificate.
QString ControllaDatiAccount(const PaginaAccount& p);

// The sender name and the user name from the sender address.
QString NomeDaIndirizzo(const QString& indirizzo);
QString UtenteDaIndirizzo(const QString& indirizzo);

// Applies the matched provider row (SMTP only when completaSmtp); 1 when its security is
// "TLS", 2 when "SSL", when nothing matched and whenever SMTP is not completed.
int CompletaDatiProvider(PaginaAccount& p, bool completaSmtp);
// "Completa i dati" (completaSmtp true) and "Completa" (false): names from the address, the
// provider's endpoints, then the SSL or TLS defaults on both groups.
void CompletaDatiAccount(PaginaAccount& p, bool completaSmtp);

// When certified account 1 (AccountTipoInvio[2] = 3) has an SMTP host and no IMAP host
// (AccountPecLettura[2]), sets its IMAP host, port "993", TLSv1_2, unassigned mode and implicit
// TLS from the domain of AccountIndirizzo[2] by the certified-mailbox table; a domain that the
// table does not know changes nothing. Called right after the last-used values are loaded and
// when a certified account is stored from the e-mail window.
void CompletaImapPec();

}  // namespace qo
