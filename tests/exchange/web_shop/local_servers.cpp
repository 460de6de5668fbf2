/*
 * Runs short Python scripts as child processes, giving tests real FTP and web servers on the
 * loopback address. Each server script binds port 0, prints the port the system chose and then
 * serves; Avvia waits for that line and keeps the number for Porta(). The child is killed when its
 * ServerLocale is destroyed.
 */
#include "exchange/web_shop/local_servers.h"

#include <QFile>

namespace qo::test {

namespace {

// Under "-c" argv[0] is "-c" itself, so the arguments start at argv[1]. Without the flush the port
// would stay in the pipe's buffer, since serve_forever does not return.
const char* const ScriptFtp = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.basicConfig(level=logging.WARNING)
a = DummyAuthorizer()
a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm='elradfmwMT')
h = FTPHandler
h.authorizer = a
s = FTPServer(('127.0.0.1', 0), h)
print(s.address[1], flush=True)
s.serve_forever()
)";

const char* const ScriptWeb = R"(
import sys, functools, http.server
H = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

const char* const ScriptPortaLibera = R"(
import socket
s = socket.socket()
s.bind(('127.0.0.1', 0))
print(s.getsockname()[1])
s.close()
)";

// Debian's interpreter, which has the packages installed by scripts/install-deps (a "python3"
// found first on the path may be another one).
QString PythonWs() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                           : QStringLiteral("python3");
}

}  // namespace

ServerLocale::~ServerLocale() {
  if (processo_) {
    processo_->kill();
    // kill() does not wait, so this gives the process up to five seconds to end before the
    // QProcess goes.
    processo_->waitForFinished(5000);
  }
}

bool ServerLocale::Avvia(const QString& script, const QStringList& argomenti,
                         const QString& fileErrori) {
  processo_ = std::make_unique<QProcess>();
  if (!fileErrori.isEmpty()) processo_->setStandardErrorFile(fileErrori);
  processo_->start(PythonWs(), QStringList{QStringLiteral("-c"), script} + argomenti);
  if (!processo_->waitForStarted(10000)) return false;
  QByteArray riga;
  // Output may come in pieces: "543" then "21\n" gives 54321. The 15 seconds apply to each wait.
  while (!riga.contains('\n')) {
    if (!processo_->waitForReadyRead(15000)) return false;
    riga += processo_->readAllStandardOutput();
  }
  // toInt gives 0 for text that is no number, which counts as a failed start.
  porta_ = riga.trimmed().toInt();
  return porta_ > 0;
}

bool AvviaServerFtp(ServerLocale& server, const QString& utente, const QString& password,
                    const QString& cartella) {
  return server.Avvia(QString::fromUtf8(ScriptFtp), {utente, password, cartella});
}

bool AvviaServerWeb(ServerLocale& server, const QString& cartella, const QString& fileRichieste) {
  // http.server logs its requests on standard error, hence the redirection.
  return server.Avvia(QString::fromUtf8(ScriptWeb), {cartella}, fileRichieste);
}

// Gives 0 when the script prints no port.
int PortaLibera() {
  QProcess p;
  p.start(PythonWs(), {QStringLiteral("-c"), QString::fromUtf8(ScriptPortaLibera)});
  p.waitForFinished(10000);
  return p.readAllStandardOutput().trimmed().toInt();
}

}  // namespace qo::test
