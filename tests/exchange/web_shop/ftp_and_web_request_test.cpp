// The FTP upload and the web request of the platform layer against real servers on the
// loopback address.

#include "exchange/web_shop/local_servers.h"
#include "platform/ftp_upload.h"
#include "platform/web_request.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

QByteArray WsLeggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

void WsScrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(dati), dati.size());
}

class FtpUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(radice.path() + QStringLiteral("/sito/foto")));
    ASSERT_TRUE(AvviaServerFtp(server, QStringLiteral("negozio"), QStringLiteral("segreta"),
                               radice.path() + QStringLiteral("/sito")));
  }
  platform::AccessoFtp Accesso(const QString& password = QStringLiteral("segreta")) const {
    platform::AccessoFtp a;
    a.host = QStringLiteral("127.0.0.1");
    a.porta = server.Porta();
    a.utente = QStringLiteral("negozio");
    a.password = password;
    a.secondiConnessione = 5;
    return a;
  }
  QTemporaryDir radice;
  ServerLocale server;
};

TEST_F(FtpUpload, FilesArriveByteForByteUnderTheirRemoteNames) {
  // Binary content: every byte value, CR LF and a lone LF must arrive unchanged.
  QByteArray dati;
  for (int i = 0; i < 256; ++i) dati.append(char(i));
  dati += "riga\r\nriga\n\x80";
  const QString locale = radice.path() + QStringLiteral("/Dati articoli.txt");
  WsScrivi(locale, dati);
  platform::SessioneFtp ftp;
  ASSERT_TRUE(ftp.Connetti(Accesso())) << ftp.Errore().toStdString();
  ASSERT_TRUE(ftp.Carica(locale, QStringLiteral("Dati articoli.txt")))
      << ftp.Errore().toStdString();
  ASSERT_TRUE(ftp.Carica(locale, QStringLiteral("foto/A1.jpg"))) << ftp.Errore().toStdString();
  ftp.Disconnetti();
  EXPECT_EQ(WsLeggi(radice.path() + QStringLiteral("/sito/Dati articoli.txt")), dati);
  EXPECT_EQ(WsLeggi(radice.path() + QStringLiteral("/sito/foto/A1.jpg")), dati);
}

TEST_F(FtpUpload, RefusedLoginUnreachableServerAndMissingFolderAreFailures) {
  platform::SessioneFtp ftp;
  EXPECT_FALSE(ftp.Connetti(Accesso(QStringLiteral("sbagliata"))));
  EXPECT_FALSE(ftp.Connesso());
  EXPECT_FALSE(ftp.Errore().isEmpty());

  platform::AccessoFtp altrove = Accesso();
  altrove.porta = PortaLibera();
  EXPECT_FALSE(ftp.Connetti(altrove));

  const QString locale = radice.path() + QStringLiteral("/x.txt");
  WsScrivi(locale, "x");
  ASSERT_TRUE(ftp.Connetti(Accesso()));
  EXPECT_FALSE(ftp.Carica(locale, QStringLiteral("non_esiste/x.txt")));
  EXPECT_FALSE(ftp.Carica(radice.path() + QStringLiteral("/manca.txt"), QStringLiteral("y.txt")));
  EXPECT_FALSE(QFile::exists(radice.path() + QStringLiteral("/sito/y.txt")));
}

// Calling an address (the web shop's command) and reading a page (the update list) make the
// same request and tell its failures alike: an address that is not an http or https one is
// refused before anything is sent, a page the site does not have gives the site's HTTP code, a
// site nobody answers gives curl's reason; a page read whole comes back as the site sent it,
// and one over the limit is refused with nothing kept.
TEST(WebRequest, TheCommandReachesTheSiteAndFailuresAreTold) {
  QTemporaryDir radice;
  WsScrivi(radice.path() + QStringLiteral("/importa"), "ok");
  WsScrivi(radice.path() + QStringLiteral("/lista.txt"), "versione 5\r\nfile a.zip\r\n");
  const QString richieste = radice.path() + QStringLiteral("/richieste.log");
  ServerLocale server;
  ASSERT_TRUE(AvviaServerWeb(server, radice.path(), richieste));
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.Porta());
  QString errore;
  EXPECT_TRUE(platform::ApriIndirizzoWeb(base + QStringLiteral("importa?tipo=articoli"), errore))
      << errore.toStdString();
  for (int i = 0; i < 50 && !WsLeggi(richieste).contains("GET /importa?tipo=articoli"); ++i)
    QThread::msleep(50);
  EXPECT_TRUE(WsLeggi(richieste).contains("GET /importa?tipo=articoli"));

  QByteArray pagina;
  EXPECT_TRUE(platform::LeggiPaginaWeb(base + QStringLiteral("lista.txt"), pagina, errore))
      << errore.toStdString();
  EXPECT_EQ(pagina, QByteArray("versione 5\r\nfile a.zip\r\n"));
  EXPECT_TRUE(errore.isEmpty());
  EXPECT_FALSE(platform::LeggiPaginaWeb(base + QStringLiteral("lista.txt"), pagina, errore, 5, 10));
  EXPECT_TRUE(pagina.isEmpty());
  EXPECT_EQ(errore, QStringLiteral("la pagina supera 10 byte"));

  struct Caso {
    const char* nome;
    QString indirizzo;
    QString errore;  // empty: curl's own reason, whatever its words
  };
  const Caso casi[] = {
      {"pagina mancante", base + QStringLiteral("manca"),
       QStringLiteral("il sito ha risposto con il codice HTTP 404")},
      {"non un indirizzo", QStringLiteral("comando importa"),
       QStringLiteral("Indirizzo web non valido")},
      {"altro protocollo", QStringLiteral("file:///etc/passwd"),
       QStringLiteral("Indirizzo web non valido")},
      {"nessuno in ascolto", QStringLiteral("http://127.0.0.1:%1/importa").arg(PortaLibera()),
       QString()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto controlla = [&c](const QString& detto) {
      EXPECT_FALSE(detto.isEmpty());
      if (!c.errore.isEmpty()) EXPECT_EQ(detto, c.errore);
    };
    EXPECT_FALSE(platform::ApriIndirizzoWeb(c.indirizzo, errore, 5));
    controlla(errore);
    pagina = "prima";
    EXPECT_FALSE(platform::LeggiPaginaWeb(c.indirizzo, pagina, errore, 5));
    controlla(errore);
    EXPECT_TRUE(pagina.isEmpty());
  }
}

}  // namespace
}  // namespace qo::test
