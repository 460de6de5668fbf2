#pragma once

// A real IMAP server for the tests, on 127.0.0.1 only: Debian's Dovecot started in the
// foreground with a configuration, a plain-text password file, a certificate made by openssl
// and a maildir, all in a temporary folder written at test time. Messages are put into the
// maildir as files, as a delivery agent would.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace qo::test {

class ServerImapTest {
 public:
  ServerImapTest();
  ~ServerImapTest();

  // Empty when the server is running, else why not (dovecot or openssl missing).
  const std::string& MotivoAssente() const { return motivo_; }
  int Porta() const { return porta_; }
  QString FileCertificato() const;
  QString Utente() const { return QStringLiteral("pec@prova.it"); }
  QString Password() const { return QStringLiteral("Segreta!23"); }

  // Puts a message into INBOX (unread unless letto).
  void Aggiungi(const QByteArray& mime, bool letto = false);
  // Creates another folder.
  void CreaCartella(const QString& nome);
  // Flags of every message as the server keeps them, in order ("S" for seen).
  QStringList FlagMessaggi() const;
  // Stops the server (a connection dropped mid-way).
  void Ferma();

 private:
  QString Maildir() const;
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> server_;
  std::string motivo_;
  int porta_ = 0;
  int contatore_ = 0;
  unsigned uidPosta_ = 0, gidPosta_ = 0;
};

}  // namespace qo::test

#define QO_SALTA_SENZA_SERVER_IMAP(server) \
  if ((server).MotivoAssente().empty()) {  \
  } else                                   \
    GTEST_SKIP() << (server).MotivoAssente()
