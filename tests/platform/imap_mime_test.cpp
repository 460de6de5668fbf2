// Reading a certified mailbox: a real Dovecot on 127.0.0.1 with the exchange system's sample
// mails; the mails read back through our MIME reader agree with Python's email package (a
// reader that is not ours); a wrong password, a closed port and a certificate that is not
// trusted are each told in plain words.

#include "platform/mail/imap_client.h"
#include "platform/mail/mime_reader.h"

#include "support/imap_server.h"
#include "support/test_environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

using test::ServerImapTest;

// Full paths in name order. The IMAP test relies on this order: it adds the mails in it and later
// compares the k-th listed message with the k-th file. A folder that is missing gives an empty
// list, which the size check in the MIME test reports.
QStringList MailPec() {
  const QDir d(test::PercorsoOracolo(QStringLiteral("fatturapa/samples/pec")));
  QStringList r;
  for (const QString& n : d.entryList(QDir::Files, QDir::Name)) r << d.filePath(n);
  return r;
}

// The file is opened without text mode, so line ends stay as they are on disk; whoever compares
// these bytes with a server's copy has to level CRLF and LF first.
QByteArray Leggi(const QString& p) {
  QFile f(p);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// An account that connects: the server's own certificate file is the one trusted. The failure test
// starts from this account and changes one field at a time, so each error has a single cause.
ContoImap ContoServerImap(const ServerImapTest& s) {
  ContoImap c;
  c.host = QStringLiteral("127.0.0.1");
  c.porta = s.Porta();
  c.utente = s.Utente();
  c.password = s.Password();
  c.fileCa = s.FileCertificato();
  c.secondiConnessione = 10;
  c.secondiInattivita = 20;
  return c;
}

// Every attachment of a mail, nested messages included (walk() enters them), as Python's email
// package decodes it:
// "name<TAB>size<TAB>sha256" lines.
QStringList AllegatiSecondoPython(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral(
               "import email,sys,hashlib\n"
               "from email import policy\n"
               "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=policy.default)\n"
               "for p in m.walk():\n"
               "  n=p.get_filename()\n"
               "  if n and not p.is_multipart():\n"
               "    b=p.get_payload(decode=True) or b''\n"
               "    print(n+'\\t'+str(len(b))+'\\t'+hashlib.sha256(b).hexdigest())\n"),
           file});
  // Waits at most 30 seconds; an interpreter that does not start leaves no output and so an empty
  // list.
  p.waitForFinished(30000);
  QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // Sorted because the two readers may visit the parts in different orders; repeated attachments
  // stay as repeated lines.
  r.sort();
  return r;
}

// Writes the same "name, tab, size, tab, sha256" lines as the Python script, from the leaf parts
// that have a file name. Size and hash are taken on the decoded content, so a transfer encoding
// decoded wrongly shows up as a different line.
QStringList AllegatiNostri(const ParteMime& radice) {
  QStringList r;
  for (const ParteMime* p : PartiFoglia(radice))
    if (!p->nomeFile.isEmpty())
      r << p->nomeFile + u'\t' + QString::number(p->contenuto.size()) + u'\t' +
               QString::fromLatin1(
                   QCryptographicHash::hash(p->contenuto, QCryptographicHash::Sha256).toHex());
  r.sort();
  return r;
}

TEST(LetturaMime, LeMailPecSiLeggonoComeLeLeggePython) {
  QO_SALTA_SENZA_ORACOLI();
  const QStringList files = MailPec();
  // Without this check an empty sample folder would pass, since the loop below would compare
  // nothing.
  ASSERT_EQ(files.size(), 6);
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const MessaggioRicevuto m = LeggiMessaggioRicevuto(Leggi(f));
    EXPECT_FALSE(m.oggetto.isEmpty());
    EXPECT_TRUE(m.data.isValid());
    EXPECT_TRUE(m.mittenteIndirizzo.contains(u'@'));
    EXPECT_EQ(AllegatiNostri(m.radice), AllegatiSecondoPython(f));
  }
  const MessaggioRicevuto r = LeggiMessaggioRicevuto(
      Leggi(test::PercorsoOracolo(QStringLiteral("fatturapa/samples/pec/POSTA CERTIFICATA_ Ricevuta di consegna 6782414.txt"))));
  EXPECT_EQ(r.mittenteIndirizzo, QStringLiteral("posta-certificata@pcert.sogei.it"));
  EXPECT_EQ(r.mittenteNome, QStringLiteral("Per conto di: sdi03@pec.fatturapa.it"));
  EXPECT_EQ(r.oggetto, QStringLiteral("POSTA CERTIFICATA: Ricevuta di consegna 6782414 (SIMULAZIONE)"));
  // Compared in UTC, so the offset written in the mail's date does not matter, only the instant.
  EXPECT_EQ(r.data.toUTC(), QDateTime(QDate(2018, 11, 13), QTime(15, 47, 32), Qt::UTC));
}

TEST(LetturaMime, IntestazioniECodificheSiDecodificano) {
  struct Caso {
    const char* nome;
    QByteArray dentro;
    QString atteso;
  };
  // Blank space between two adjacent encoded words is dropped, so a and b read as "ab"; an encoded
  // word without its end is left as the text it was.
  const Caso casi[] = {
      {"utf8 base64", "=?UTF-8?B?RmF0dHVyYSDDqCBwcm9udGE=?=", QStringLiteral("Fattura è pronta")},
      {"latin1 q", "=?iso-8859-1?Q?Ricevuta_di_consegna_=E8?=", QStringLiteral("Ricevuta di consegna è")},
      {"due parole", "=?UTF-8?Q?a?= =?UTF-8?Q?b?=", QStringLiteral("ab")},
      {"testo semplice", "Invio File 123", QStringLiteral("Invio File 123")},
      {"parola rotta", "=?UTF-8?B?", QStringLiteral("=?UTF-8?B?")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(DecodificaIntestazione(c.dentro), c.atteso);
  }
  // "=3D" becomes "=", the "=" at the line end joins b and c, "=C3=A8" becomes two bytes, and
  // "=ZZ", not being hexadecimal, stays as written.
  EXPECT_EQ(DecodificaQuotedPrintable("a=3Db=\r\nc =C3=A8\n=ZZ"), QByteArray("a=bc \xc3\xa8\n=ZZ"));
}

TEST(LetturaMime, UnaMailDannosaNonBloccaIlLettore) {
  // Nested multiparts far deeper than any mail, and a multipart cut short.
  QByteArray profonda;
  // Each level opens its own boundary, b0 to b199, and none is ever closed.
  for (int k = 0; k < 200; ++k)
    profonda += "Content-Type: multipart/mixed; boundary=\"b" + QByteArray::number(k) + "\"\r\n\r\n--b" +
                QByteArray::number(k) + "\r\n";
  const MessaggioRicevuto m = LeggiMessaggioRicevuto(profonda);
  EXPECT_TRUE(m.radice.Multiparte());
  // The closing "--zz--" is missing, yet the part read up to the end of the data must still be a
  // leaf with its base64 decoded: "PGEvPg==" gives "<a/>".
  const MessaggioRicevuto t = LeggiMessaggioRicevuto(
      "Subject: x\r\nContent-Type: multipart/mixed; boundary=zz\r\n\r\n--zz\r\n"
      "Content-Disposition: attachment; filename=\"a.xml\"\r\nContent-Transfer-Encoding: base64\r\n\r\nPGEvPg==\r\n");
  ASSERT_EQ(PartiFoglia(t.radice).size(), 1);
  EXPECT_EQ(PartiFoglia(t.radice)[0]->contenuto, QByteArray("<a/>"));
}

TEST(PostaImap, SiLeggonoCartelleElencoMessaggiEFlag) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  const QStringList files = MailPec();
  // The flag is true just for the name containing ACCETTAZIONE, which gives the counts expected
  // below: 6 messages, 5 unread, 1 read.
  for (const QString& f : files) s.Aggiungi(Leggi(f), f.contains(QStringLiteral("ACCETTAZIONE")));
  s.CreaCartella(QStringLiteral("Archivio"));
  ClientImap c(ContoServerImap(s));
  ASSERT_TRUE(c.Connetti()) << c.Errore().messaggio.toStdString() << c.Errore().dettaglio.toStdString();
  QStringList cartelle;
  ASSERT_TRUE(c.ElencaCartelle(cartelle));
  EXPECT_TRUE(cartelle.contains(QStringLiteral("INBOX")));
  EXPECT_TRUE(cartelle.contains(QStringLiteral("Archivio")));
  int totale = 0, nonLetti = 0;
  ASSERT_TRUE(c.StatoCartella(QStringLiteral("INBOX"), totale, nonLetti));
  EXPECT_EQ(totale, 6);
  EXPECT_EQ(nonLetti, 5);
  ASSERT_TRUE(c.SelezionaCartella(QStringLiteral("INBOX"), totale));
  QList<VoceMessaggioImap> voci;
  // Positions start at 1 and both ends are included, so (2, 2) further down gives one entry.
  // Single messages are instead addressed by uid.
  ASSERT_TRUE(c.LeggiElenco(1, totale, voci));
  ASSERT_EQ(voci.size(), 6);
  int letti = 0;
  for (const auto& v : voci) letti += v.Letto();
  EXPECT_EQ(letti, 1);
  // Each message comes back whole, byte for byte apart from line ends.
  for (int k = 0; k < voci.size(); ++k) {
    QByteArray mime;
    ASSERT_TRUE(c.LeggiMessaggio(voci[k].uid, mime)) << c.Errore().messaggio.toStdString();
    QByteArray atteso = Leggi(files[k]);
    EXPECT_EQ(QByteArray(mime).replace("\r\n", "\n"), atteso.replace("\r\n", "\n"));
  }
  // Fetching marked them read; the flags are put back.
  ASSERT_TRUE(c.LeggiElenco(2, 2, voci));
  ASSERT_EQ(voci.size(), 1);
  EXPECT_TRUE(voci[0].Letto());
  // An empty set of flags replaces those the message had, so the next listing shows it unread
  // again.
  ASSERT_TRUE(c.ImpostaFlag(voci[0].uid, {}));
  ASSERT_TRUE(c.LeggiElenco(2, 2, voci));
  EXPECT_FALSE(voci[0].Letto());
  int n = 0;
  // A folder that does not exist counts as a refusal by the server, not as a lost connection.
  EXPECT_FALSE(c.SelezionaCartella(QStringLiteral("NonEsiste"), n));
  EXPECT_EQ(c.Errore().errore, ErroreMail::MessaggioRifiutato);
}

// Binds to port 0 so that the system picks a free port, reads back which one it was, and closes
// the socket without ever listening on it: a connection to that port is then refused.
int PortaChiusa() {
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

TEST(PostaImap, OgniFallimentoSiSpiegaInParoleSemplici) {
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  {
    ContoImap c = ContoServerImap(s);
    c.password = QStringLiteral("sbagliata");
    ClientImap client(c);
    EXPECT_FALSE(client.Connetti());
    EXPECT_EQ(client.Errore().errore, ErroreMail::AutenticazioneFallita);
    EXPECT_TRUE(client.Errore().messaggio.contains(QStringLiteral("password")));
  }
  {
    ContoImap c = ContoServerImap(s);
    c.porta = PortaChiusa();
    ClientImap client(c);
    EXPECT_FALSE(client.Connetti());
    EXPECT_EQ(client.Errore().errore, ErroreMail::ServerNonRaggiungibile);
  }
  {
    ContoImap c = ContoServerImap(s);
    // The system's authorities replace the server's own certificate; port and password stay right,
    // so the trust check is what has to fail.
    c.fileCa = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    ClientImap client(c);
    EXPECT_FALSE(client.Connetti());
    EXPECT_EQ(client.Errore().errore, ErroreMail::CertificatoNonValido);
  }
}

}  // namespace
}  // namespace qo::platform
