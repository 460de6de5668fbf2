#include "support/imap_server.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>


namespace qo::test {

namespace {

bool Esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int PortaLibera() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

bool InAscolto(int porta) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(porta));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

void Proprietario(const QString& percorso, unsigned uid, unsigned gid) {
  if (getuid() != 0) return;
  if (chown(QFile::encodeName(percorso).constData(), uid, gid) != 0) {
  }
}

}  // namespace

ServerImapTest::ServerImapTest() {
  QString dovecot = QStandardPaths::findExecutable(QStringLiteral("dovecot"));
  if (dovecot.isEmpty())
    dovecot = QStandardPaths::findExecutable(QStringLiteral("dovecot"), {QStringLiteral("/usr/sbin")});
  if (dovecot.isEmpty()) {
    motivo_ = "dovecot assente (scripts/install-deps installa dovecot-imapd)";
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
  const QString d = dir_.path();
  QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther);
  if (!Esegui(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                        QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), d + QStringLiteral("/chiave.pem"),
                        QStringLiteral("-out"), FileCertificato(), QStringLiteral("-days"),
                        QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                        QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")})) {
    motivo_ = "openssl non ha creato il certificato di prova";
    return;
  }
  // Run as root (CI): the login and internal processes take Dovecot's own unprivileged users
  // and the mail belongs to "dovecot"; as anyone else, everything runs as that user.
  QString utenteInterno, gruppoInterno, utenteLogin;
  uidPosta_ = getuid();
  gidPosta_ = getgid();
  if (getuid() == 0) {
    const passwd* pw = getpwnam("dovecot");
    const passwd* nulla = getpwnam("dovenull");
    if (!pw || !nulla) {
      motivo_ = "utenti dovecot/dovenull assenti (il pacchetto dovecot-core li crea)";
      return;
    }
    uidPosta_ = pw->pw_uid;
    gidPosta_ = pw->pw_gid;
    utenteInterno = QStringLiteral("dovecot");
    gruppoInterno = QString::fromLocal8Bit(getgrgid(pw->pw_gid)->gr_name);
    utenteLogin = QStringLiteral("dovenull");
  } else {
    utenteInterno = utenteLogin = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
    gruppoInterno = QString::fromLocal8Bit(getgrgid(getgid())->gr_name);
  }
  porta_ = PortaLibera();
  QDir().mkpath(Maildir() + QStringLiteral("/new"));
  QDir().mkpath(Maildir() + QStringLiteral("/cur"));
  QDir().mkpath(Maildir() + QStringLiteral("/tmp"));
  for (const QString& p : {d + QStringLiteral("/posta"), d + QStringLiteral("/posta/pec"),
                           Maildir() + QStringLiteral("/new"), Maildir() + QStringLiteral("/cur"),
                           Maildir() + QStringLiteral("/tmp"), Maildir()})
    Proprietario(p, uidPosta_, gidPosta_);
  QFile pw(d + QStringLiteral("/passwd"));
  pw.open(QIODevice::WriteOnly);
  pw.write((Utente() + QStringLiteral(":{PLAIN}") + Password() + u'\n').toUtf8());
  pw.close();
  const QString conf = QStringLiteral(
                           "base_dir = %1/run\n"
                           "state_dir = %1/state\n"
                           "log_path = %1/dovecot.log\n"
                           "protocols = imap\n"
                           "listen = 127.0.0.1\n"
                           "ssl = required\n"
                           "ssl_cert = <%1/certificato.pem\n"
                           "ssl_key = <%1/chiave.pem\n"
                           "auth_mechanisms = plain login\n"
                           "first_valid_uid = 0\n"
                           "default_internal_user = %2\n"
                           "default_internal_group = %3\n"
                           "default_login_user = %4\n"
                           "mail_fsync = never\n"
                           "passdb {\n  driver = passwd-file\n"
                           "  args = scheme=PLAIN username_format=%u %1/passwd\n}\n"
                           "userdb {\n  driver = static\n"
                           "  args = uid=%5 gid=%6 home=%1/posta/pec mail=maildir:%1/posta/pec\n}\n"
                           "service imap-login {\n  inet_listener imap {\n    port = 0\n  }\n"
                           "  inet_listener imaps {\n    port = %7\n    ssl = yes\n  }\n"
                           "  chroot =\n}\n"
                           "service anvil {\n  chroot =\n}\n")
                           .arg(d, utenteInterno, gruppoInterno, utenteLogin)
                           .arg(uidPosta_)
                           .arg(gidPosta_)
                           .arg(porta_);
  QFile c(d + QStringLiteral("/dovecot.conf"));
  c.open(QIODevice::WriteOnly);
  c.write(conf.toUtf8());
  c.close();
  server_ = std::make_unique<QProcess>();
  server_->setStandardErrorFile(d + QStringLiteral("/server.err"));
  server_->start(dovecot, {QStringLiteral("-F"), QStringLiteral("-c"), d + QStringLiteral("/dovecot.conf")});
  if (!server_->waitForStarted(10000)) {
    motivo_ = "il server IMAP di prova non parte";
    return;
  }
  for (int k = 0; k < 200 && !InAscolto(porta_); ++k) QThread::msleep(50);
  if (!InAscolto(porta_)) {
    QFile e(d + QStringLiteral("/server.err"));
    e.open(QIODevice::ReadOnly);
    motivo_ = "il server IMAP di prova non ascolta: " + e.readAll().toStdString();
  }
}

ServerImapTest::~ServerImapTest() {
  Ferma();
}

void ServerImapTest::Ferma() {
  if (!server_) return;
  server_->terminate();
  if (!server_->waitForFinished(5000)) {
    server_->kill();
    server_->waitForFinished(2000);
  }
  server_.reset();
}

QString ServerImapTest::FileCertificato() const {
  return dir_.filePath(QStringLiteral("certificato.pem"));
}

QString ServerImapTest::Maildir() const {
  return dir_.filePath(QStringLiteral("posta/pec"));
}

void ServerImapTest::Aggiungi(const QByteArray& mime, bool letto) {
  ++contatore_;
  const QString nome = QStringLiteral("%1.M%2P1.prova").arg(1700000000 + contatore_).arg(contatore_);
  const QString percorso = letto ? Maildir() + QStringLiteral("/cur/") + nome + QStringLiteral(":2,S")
                                 : Maildir() + QStringLiteral("/new/") + nome;
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly) || f.write(mime) != mime.size())
    qFatal("messaggio di prova non scritto in %s", qPrintable(percorso));
  f.close();
  Proprietario(percorso, uidPosta_, gidPosta_);
}

void ServerImapTest::CreaCartella(const QString& nome) {
  const QString base = Maildir() + QStringLiteral("/.") + nome;
  for (const QString& s : {QString(), QStringLiteral("/new"), QStringLiteral("/cur"), QStringLiteral("/tmp")}) {
    QDir().mkpath(base + s);
    Proprietario(base + s, uidPosta_, gidPosta_);
  }
}

QStringList ServerImapTest::FlagMessaggi() const {
  QStringList r;
  QStringList nomi;
  for (const QString& sotto : {QStringLiteral("/new"), QStringLiteral("/cur")})
    for (const QString& n : QDir(Maildir() + sotto).entryList(QDir::Files)) nomi << n;
  std::sort(nomi.begin(), nomi.end());
  for (const QString& n : nomi) r << (n.contains(QStringLiteral(":2,")) ? n.section(QStringLiteral(":2,"), 1) : QString());
  return r;
}

}  // namespace qo::test
