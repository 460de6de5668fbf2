#pragma once

// Reading a mail as it was received: headers (unfolded, RFC 2047 words decoded), the tree of
// its parts (multipart of any kind, a message/rfc822 part read as a message of its own, as
// certified mails carry "postacert.eml"), each part's content decoded from base 64 or
// quoted-printable, texts turned into QString through their charset. A damaged mail is read
// as far as it goes, never trusted: nesting and the number of parts are limited.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace qo::platform {

struct ParteMime {
  QMap<QByteArray, QByteArray> intestazioni;  // names in lower case, values unfolded (raw)
  QString tipo;                               // "text/plain", lower case
  QMap<QString, QString> parametri;           // of Content-Type, names in lower case
  QString disposizione;                       // "attachment", "inline" or empty
  QString nomeFile;                           // filename or name, as the mail gives it
  QByteArray contenuto;                       // decoded bytes (a leaf)
  QList<ParteMime> parti;                     // the parts of a multipart; for message/rfc822
                                              // the one inner message

  bool Multiparte() const { return tipo.startsWith(u"multipart/"); }
  bool MessaggioIncluso() const { return tipo == u"message/rfc822"; }
  // The decoded content as text, through the charset (UTF-8 when none, Latin-1 fallback).
  QString Testo() const;
  // A header decoded for the person (RFC 2047 words).
  QString Intestazione(const QByteArray& nome) const;
};

struct MessaggioRicevuto {
  QString mittenteIndirizzo;  // local@domain
  QString mittenteNome;       // display name, may be empty
  QString oggetto;
  QDateTime data;             // invalid when missing or unreadable
  ParteMime radice;           // the whole message as a part
};

// Reads a mail (CR LF or LF line ends).
MessaggioRicevuto LeggiMessaggioRicevuto(const QByteArray& mime);

// RFC 2047 decoding of a header text ("=?UTF-8?B?...?=", "=?iso-8859-1?Q?...?=").
QString DecodificaIntestazione(const QByteArray& testo);
QByteArray DecodificaQuotedPrintable(const QByteArray& testo);
// Splits "Nome <a@b.it>" / "a@b.it" / "\"Nome\" <a@b.it>" into name and address.
void DividiMittente(const QString& testo, QString& nome, QString& indirizzo);

// Every leaf part of the tree, in order, descending into multiparts and included messages.
QList<const ParteMime*> PartiFoglia(const ParteMime& radice);

}  // namespace qo::platform
