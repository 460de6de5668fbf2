#pragma once

// Servers on the loopback address for the web-shop tests, started by the test from Debian's
// packages: an FTP server (python3-pyftpdlib) with one user whose home is a folder of the
// test, and a web server (Python's http.server) that serves a folder and writes the requests
// it answered into a log file.

#include <QProcess>
#include <QString>

#include <memory>

namespace qo::test {

class ServerLocale {
 public:
  ~ServerLocale();
  // Starts the script; false when it could not start or tell its port.
  bool Avvia(const QString& script, const QStringList& argomenti, const QString& fileErrori = {});
  int Porta() const { return porta_; }

 private:
  std::unique_ptr<QProcess> processo_;
  int porta_ = 0;
};

// pyftpdlib: user and password, the home folder (read and write).
bool AvviaServerFtp(ServerLocale& server, const QString& utente, const QString& password,
                    const QString& cartella);
// http.server on the folder; the requests go to fileRichieste.
bool AvviaServerWeb(ServerLocale& server, const QString& cartella, const QString& fileRichieste);
// A port on the loopback address where nothing listens (taken and let go).
int PortaLibera();

}  // namespace qo::test
