#pragma once

// A real mail server for the tests, on 127.0.0.1 only: Debian's python3-aiosmtpd started by
// tests/fixtures/mail/smtp_server.py, with a certificate made by openssl in a temporary folder
// at test time. The messages it accepts are read back with Python's email package
// (tests/fixtures/mail/read_mail.py), a MIME reader that is not ours.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace qo::test {

class ServerPostaTest {
 public:
  // modo: "starttls", "tls", "plain" or "chiude" (closes the connection during the message).
  // certificatoPer: the host name the certificate is made for ("127.0.0.1" for a good one).
  // utente: the account the server accepts (with Password()), so that one certified-mail
  // account can both send here and read from the IMAP server of the tests.
  explicit ServerPostaTest(const QString& modo,
                           const QString& certificatoPer = QStringLiteral("127.0.0.1"),
                           const QString& utente = QStringLiteral("utente@prova.it"));
  ~ServerPostaTest();

  // Empty when the server is running, else why not (python3, aiosmtpd or openssl missing).
  const std::string& MotivoAssente() const { return motivo_; }
  int Porta() const { return porta_; }
  QString FileCertificato() const;  // the server's certificate, to trust as the CA file
  QString Utente() const { return utente_; }
  QString Password() const { return QStringLiteral("Segreta!23"); }

  // The messages stored so far.
  int Ricevuti() const;
  // Message n (1-based) as Python's email package reads it.
  QJsonObject Leggi(int n) const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> server_;
  std::string motivo_;
  QString utente_;
  int porta_ = 0;
};

// The python3 that has aiosmtpd, or empty.
QString PythonConAiosmtpd();

}  // namespace qo::test

// First statement of a test that needs the mail server: skips with the reason when absent.
#define QO_SALTA_SENZA_SERVER_POSTA(server) \
  if ((server).MotivoAssente().empty()) {   \
  } else                                    \
    GTEST_SKIP() << (server).MotivoAssente()
