#pragma once

// Reading a mailbox over IMAP with libcurl: log in, list the folders, count a folder's
// messages, read the UID and flags of a range of messages, fetch a whole message by UID and
// store a message's flags back. One connection is kept for the whole session (libcurl reuses
// it between commands), so reading a thousand messages costs one login. The server's
// certificate is checked as for sending (smtp_client.h). A failure comes back in plain
// Italian words for the person, with the library's and the server's words apart.

#include "platform/mail/smtp_client.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qo::platform {

struct ContoImap {
  QString host;
  int porta = 993;
  SicurezzaMail sicurezza = SicurezzaMail::TlsImplicito;
  VersioneTlsMinima versioneMinima = VersioneTlsMinima::Predefinita;
  QString utente;
  QString password;  // plain text
  QString fileCa;    // PEM file of the authorities to trust; empty: FileCaMail(), else the system's
  bool verificaCertificato = true;
  int secondiConnessione = 30;
  int secondiInattivita = 60;
};

// One message of the selected folder: its number in the folder (1-based), UID and flags as the
// server gives them ("\Seen", "\Flagged", ...).
struct VoceMessaggioImap {
  int numero = 0;
  qint64 uid = 0;
  QStringList flag;
  bool Letto() const;
};

struct EsitoImap {
  bool ok = true;
  ErroreMail errore = ErroreMail::Nessuno;
  QString messaggio;  // for the person, in Italian
  QString dettaglio;  // the library's and the server's words, for the log
};

class ClientImap {
 public:
  explicit ClientImap(const ContoImap& conto);
  ~ClientImap();
  ClientImap(const ClientImap&) = delete;
  ClientImap& operator=(const ClientImap&) = delete;

  // Connects and logs in. False with the reason in Errore().
  bool Connetti();
  // The folders of the account, as the server names them.
  bool ElencaCartelle(QStringList& cartelle);
  // Total and unseen messages of a folder.
  bool StatoCartella(const QString& cartella, int& totale, int& nonLetti);
  // Makes the folder the current one and gives its message count; false when it cannot be
  // selected (a folder that does not exist).
  bool SelezionaCartella(const QString& cartella, int& totale);
  // UID and flags of the messages numbered primo..ultimo (1-based) of the current folder.
  bool LeggiElenco(int primo, int ultimo, QList<VoceMessaggioImap>& voci);
  // The whole message (its MIME text) by UID. Fetching it marks it seen on the server.
  bool LeggiMessaggio(qint64 uid, QByteArray& mime);
  // Replaces the flags of a message (\Recent, which cannot be stored, is left out).
  bool ImpostaFlag(qint64 uid, const QStringList& flag);
  // Closes the connection (also done by the destructor).
  void Disconnetti();

  const EsitoImap& Errore() const { return errore_; }
  // Largest message accepted by LeggiMessaggio (bytes); a larger one is refused.
  static constexpr qint64 DimensioneMassimaMessaggio = 64 * 1024 * 1024;

 private:
  struct Stato;
  bool Esegui(const QString& cartella, const QByteArray& percorsoExtra, const QByteArray& comando,
              QByteArray& risposta, const QString& cosa);
  ContoImap conto_;
  std::unique_ptr<Stato> s_;
  EsitoImap errore_;
  QString cartellaCorrente_;
};

// The folder name as an IMAP quoted string.
QByteArray NomeCartellaImap(const QString& cartella);

}  // namespace qo::platform
