/*
 * Runs a Python SMTP server as a child process and reads back the messages it stored. The
 * constructor goes step by step: interpreter, openssl, temporary folder, certificate, server
 * start, port line. The first step that fails leaves its reason in motivo_ and returns, with
 * porta_ still 0. Accepted messages are .eml files in "ricevuti" under the temporary folder, which
 * Ricevuti counts and Leggi hands to a second script. The destructor ends the child before the
 * members, the folder among them, are destroyed.
 */
#include "support/mail_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qo::test {

namespace {

const QString kCartellaMail = QStringLiteral(QO_FIXTURES_DIR "/mail");

// True only for a normal exit with code 0. A program still running after 60 seconds is killed and
// uscita stays untouched, while a non-zero exit still fills it.
bool EseguiConUscita(const QString& programma, const QStringList& argomenti,
                     QByteArray* uscita = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(programma, argomenti);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  if (uscita) *uscita = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

QString PythonConAiosmtpd() {
  // The static runs the search once per process and keeps its result, an empty one included.
  static const QString trovato = [] {
    for (const QString& c : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
      const QString p = c.startsWith(u'/') ? (QFile::exists(c) ? c : QString())
                                           : QStandardPaths::findExecutable(c);
      // The import is really tried, because an interpreter can be there without the module.
      if (!p.isEmpty() &&
          EseguiConUscita(p, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}))
        return p;
    }
    return QString();
  }();
  return trovato;
}

ServerPostaTest::ServerPostaTest(const QString& modo, const QString& certificatoPer,
                                 const QString& utente)
    : utente_(utente) {
  const QString python = PythonConAiosmtpd();
  if (python.isEmpty()) {
    motivo_ = "python3 con aiosmtpd assente (scripts/install-deps installa python3-aiosmtpd)";
    return;
  }
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) {
    motivo_ = "openssl assente (scripts/install-deps lo installa)";
    return;
  }
  if (!dir_.isValid()) {
    motivo_ = "cartella temporanea non creata";
    return;
  }
  QDir(dir_.path()).mkpath(QStringLiteral("ricevuti"));
  const bool ip = !certificatoPer.isEmpty() && certificatoPer[0].isDigit();
  const QString san =
      (ip ? QStringLiteral("subjectAltName=IP:") : QStringLiteral("subjectAltName=DNS:")) +
      certificatoPer;
  // Self-signed, so the same file serves as the CA to trust; -nodes leaves the key without a
  // passphrase, which nobody could type here.
  if (!EseguiConUscita(openssl,
                       {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                        QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), dir_.filePath(QStringLiteral("chiave.pem")),
                        QStringLiteral("-out"), FileCertificato(), QStringLiteral("-days"),
                        QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=") + certificatoPer, QStringLiteral("-addext"), san})) {
    motivo_ = "openssl non ha creato il certificato di prova";
    return;
  }
  server_ = std::make_unique<QProcess>();
  // The server's own warnings go to a file beside its messages, kept when a test fails.
  server_->setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
  server_->start(python, {kCartellaMail + QStringLiteral("/smtp_server.py"),
                          dir_.filePath(QStringLiteral("ricevuti")), modo, FileCertificato(),
                          dir_.filePath(QStringLiteral("chiave.pem")), Utente(), Password()});
  if (!server_->waitForStarted(10000)) {
    motivo_ = "il server di posta di prova non parte";
    return;
  }
  QByteArray riga;
  // The line may arrive in pieces. The 20 seconds apply to each wait for more output, not to the
  // whole loop.
  while (!riga.contains('\n') && server_->waitForReadyRead(20000))
    riga += server_->readAllStandardOutput();
  if (!riga.startsWith("PORTA ")) {
    ADD_FAILURE() << "il server di posta di prova non ha indicato la porta: " << riga.toStdString();
    motivo_ = "server di posta di prova non partito";
    return;
  }
  // "PORTA 40123\n" becomes 40123: six characters skipped, the newline trimmed.
  porta_ = riga.mid(6).trimmed().toInt();
}

ServerPostaTest::~ServerPostaTest() {
  // Null when the constructor stopped before the start.
  if (!server_) return;
  server_->closeWriteChannel();  // the server ends when its input closes
  if (!server_->waitForFinished(5000)) {
    server_->kill();
    server_->waitForFinished(2000);
  }
}

QString ServerPostaTest::FileCertificato() const {
  return dir_.filePath(QStringLiteral("certificato.pem"));
}

int ServerPostaTest::Ricevuti() const {
  return int(QDir(dir_.filePath(QStringLiteral("ricevuti")))
                 .entryList({QStringLiteral("*.eml")}, QDir::Files)
                 .size());
}

QJsonObject ServerPostaTest::Leggi(int n) const {
  QByteArray uscita;
  // Padded to three digits: message 1 is "001.eml", message 12 is "012.eml".
  const QString file = dir_.filePath(QStringLiteral("ricevuti/%1.eml").arg(n, 3, 10, QChar(u'0')));
  if (!EseguiConUscita(PythonConAiosmtpd(), {kCartellaMail + QStringLiteral("/read_mail.py"), file},
                       &uscita)) {
    ADD_FAILURE() << "read_mail.py non legge " << file.toStdString();
    return {};
  }
  // Output that is not a JSON object also gives an empty object.
  return QJsonDocument::fromJson(uscita).object();
}

}  // namespace qo::test
