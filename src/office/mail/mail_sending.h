#pragma once

// Mail sending: one composed message (recipients, subject, body, attachments) handed to the
// outside world by the method of its mail kind (direct SMTP, or the person's mail program
// through a mailto: link), the send log of the kind, the body directives that fill the subject
// and an attachment, the certified-mail .p7m rule and the archiving of attachments after a
// send. The e-mail window (mail_window.h) runs it behind "Invia"; InviaMailDiretta sends
// without any window for the callers that compose the whole message themselves.

#include "platform/mail/smtp_client.h"

#include <QString>
#include <QStringList>

namespace qo {

// Mail kinds (TipoMail): 0 ordinary e-mail, 1 certified mail through the first certified
// account, 2 through the second. The account of kind k is index k + 1 of the Account… arrays.
constexpr int MailOrdinaria = 0;
constexpr int MailPec = 1;
constexpr int MailPec2 = 2;

// Set by a caller before it opens the e-mail window; every error the mail routines show
// clears it.
extern bool InvioMailSenzaErrori;
// 1 when the e-mail window handed a message over (or was skipped), else 0.
extern int EsitoInvioEmail;
// The outcome of the last message was already confirmed by the person (ConfermaInvioMail);
// pressing "Invia" clears it.
extern bool EsitoMailConfermato;
// The subject of the last message sent, to question the same subject sent again.
extern QString UltimoOggettoInviato;

void AzzeraStatoPosta();

// The message as the e-mail window holds it.
struct DatiEmail {
  int tipo = MailOrdinaria;
  QString a, cc, ccn;
  bool ccOk = false, ccnOk = false;  // the "cc" and "ccn" ticks
  QString oggetto;
  QStringList corpo;     // the body's lines
  QStringList allegati;  // one path per line
  int anno = 0;          // the year of the send log ("Relativo all'anno"); 0 = AnnoAttivo
};

// "InvioMail_2026.dat", "InvioPec_2026.dat", "InvioPec2_2026.dat" and its full path.
QString NomeFileLogMail(int tipo, int anno);
QString PercorsoLogMail(int tipo, int anno);
// The text of one send-log line after its time stamp: "|" and seven fields.
QString TestoRigaLogMail(const DatiEmail& d, const QString& parolaMetodo);
// The user written in the send log: "Utente 2-5 PC-UFFICIO" in network mode, else the name
// of the logged-in user.
QString UtenteLogMail();

// The SMTP account of a kind from its stored data (password unscrambled).
platform::ContoSmtp ContoSmtpDellAccount(int tipo);
// Tests only: the port every account connects to in place of its own (0: the account's own),
// for a test server on a free port.
void ImpostaPortaSmtpProva(int porta);

// The sending behind "Invia": questions, hand-off, last subject, send log. False when the
// person stopped it or, for direct SMTP, when the server did not accept the message.
bool InviaEmail(DatiEmail& d);
// Direct SMTP with the kind's account; shows the outcome. True when the server accepted it.
bool InviaEmailSmtp(const DatiEmail& d, platform::EsitoInvioMail* esito = nullptr);
// The mailto: link of the SHELL method (every "&" of the body lines becomes "E" in d).
QString LinkMailto(DatiEmail& d);
// The text of a simple-MAPI result code, as "Nell'invio dell'email [" + text + "]" shows it.
QString TestoErroreMapi(int codice);

// The body directives: "Oggetto:" lines fill a blank subject, "Allegato:" lines an empty
// attachment list.
void LeggiDirettiveTesto(QString& oggetto, QStringList& corpo, QStringList& allegati);
// Certified mail: the signed copy (path + ".p7m") replaces the first attachment when it exists,
// also found without the folder "Anno_" + year.
void SostituisciAllegatoP7m(QStringList& allegati, int tipo, int annoDocumento);
// After a send: copies certified-mail attachments into DirFattureElettroniche/Allegati under
// a stamped name (with the letter of the current series of the document type tipoDoc) and moves
// each attachment into the history folder. False on a failed copy.
bool ArchiviaAllegati(const QStringList& allegati, int tipo, int metodo, int tipoDoc);

// The outcome of a mail sent with no window: accepted by the server, or why not in plain
// words for the person.
struct EsitoMailDiretta {
  bool inviato = false;
  QString errore;
};

// Sends a message straight through the kind's SMTP account, with no window and no question:
// the routine of callers that compose the whole message (the e-invoice dispatch, the batch
// output). Writes the send log line; the result says whether the server accepted the message
// and, when not, why in plain words. Every attachment must exist.
EsitoMailDiretta InviaMailDiretta(int tipo, const QString& a, const QString& oggetto,
                                  const QString& corpo, const QStringList& allegati);

// After a mail window: whether the mail went out. When the outcome was already confirmed,
// InvioMailSenzaErrori; otherwise true without asking when no error was shown, else the
// person's answer to "La mail è stata inviata con successo?". Marks the outcome confirmed.
bool ConfermaInvioMail(const QString& domanda = QString());

}  // namespace qo
