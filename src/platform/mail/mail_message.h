#pragma once

// A mail message as it leaves the program: sender, recipients, subject, plain-text body and
// file attachments, made into one MIME text (multipart/mixed, base 64, subjects and names in
// UTF-8 by RFC 2047). Texts taken from documents and registries are checked here: a line
// break in a subject or an address is refused (it would add headers of its own), and an
// attachment name keeps neither folders nor control characters.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qo::platform {

struct IndirizzoMail {
  QString nome;       // display name, may be empty
  QString indirizzo;  // local@domain
};

struct AllegatoMail {
  QString nome;          // the name the recipient sees (folders are removed)
  QByteArray contenuto;  // the file's bytes
  QString tipo;          // MIME type; empty means application/octet-stream
};

struct MessaggioMail {
  IndirizzoMail mittente;
  QString rispondiA;  // Reply-To address, may be empty
  QList<IndirizzoMail> a, cc, ccn;
  QString oggetto;
  QString corpo;  // plain text, any line ends
  QList<AllegatoMail> allegati;
  QDateTime data;  // Date header; invalid: none (the server adds it)
};

// The addresses of a text such as "Mario Rossi <m@x.it>, b@y.it; c@z.it": split at "," and
// ";" (outside quotes and angle brackets), blanks trimmed, empty pieces dropped.
QList<IndirizzoMail> DividiIndirizzi(const QString& testo);

// Empty when the address and its display name can stand in a header and in the SMTP
// envelope, else why not, naming the field that is wrong: the display name ("Nome del
// mittente non valido, non può contenere un ritorno a capo: ...") or the address ("Indirizzo
// email del destinatario non valido: ..."). chi says whose address it is ("del mittente");
// empty: nobody's in particular.
QString ControllaIndirizzo(const IndirizzoMail& indirizzo, const QString& chi = QString());

// The attachment name as the recipient sees it: the last piece after "/" or "\", without
// control characters, quotes and leading dots; "allegato" when nothing is left.
QString NomeAllegatoSicuro(const QString& nome);

// The MIME text of the message with CR LF line ends, or an empty array with the reason in
// errore (a line break in the subject or an address, an invalid address, no recipient).
QByteArray ComponiMessaggioMime(const MessaggioMail& messaggio, QString& errore);

// The RFC 2047 form of a header text: as it stands when it is printable ASCII, else
// "=?UTF-8?B?...?=" words of at most 75 characters.
QByteArray CodificaIntestazione(const QString& testo);

}  // namespace qo::platform
