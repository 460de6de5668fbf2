// Mail through a real server on 127.0.0.1: what the server stores, read back with Python's
// email package, is what was sent (sender, recipients, subject, body, every attachment byte
// for byte); each failure is told in plain words and leaves nothing stored; texts from
// documents cannot add headers of their own.

#include "platform/mail/mail_message.h"
#include "platform/mail/smtp_client.h"

#include "support/mail_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTimeZone>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

using test::ServerPostaTest;

// Sends mail to a test SMTP server and compares what the server stored with what was sent, then
// checks the MIME composer and its helpers without a network. The sending tests start from the
// good message built here and an account made by Conto, and an error case changes what it needs to
// before calling InviaMessaggioSmtp. ControllaRicevuto reads the stored mail back as JSON and
// compares it with values written out by hand, so this message and those values must change
// together. Stored mails are numbered from 1.
MessaggioMail Messaggio() {
  MessaggioMail m;
  m.mittente = {QStringLiteral("Ufficio Rossi & C."), QStringLiteral("ufficio@prova.it")};
  m.rispondiA = QStringLiteral("ufficio@prova.it");
  // The comma inside the quotes belongs to the display name, so this text must split into two
  // recipients and not three.
  m.a = DividiIndirizzi(
      QStringLiteral("Mario Bianchi <mario@cliente.it>, \"Verdi, Anna\" <anna@cliente.it>"));
  m.cc = DividiIndirizzi(QStringLiteral("copia@cliente.it"));
  m.ccn = DividiIndirizzi(QStringLiteral("nascosta@prova.it"));
  m.oggetto = QStringLiteral("Fattura n. 12/2026 – totale 1.234,50 € (perché sì)");
  // Line ends are mixed on purpose: LF, then CR LF, then LF. The receiving check folds CR LF to LF
  // and expects three plain lines with no blank one between them.
  m.corpo =
      QStringLiteral("Gentile cliente,\nin allegato la fattura.\r\nCordiali saluti — l'ufficio\n");
  // 300001 is 3 × 100000 + 1, so its base64 form ends in a partial group with two padding
  // characters.
  QByteArray binario(300001, '\0');
  // bounded leaves out its upper end, so the bytes run from 0 to 255, NUL, CR and LF among them.
  // They differ from one call to the next: a test that compares attachments must keep the message
  // it sent and not build a second one.
  for (auto& b : binario) b = char(QRandomGenerator::global()->bounded(256));
  // A Windows path with folders and an accented letter: the receiver must see just the last part,
  // with the accent intact.
  m.allegati.append({QStringLiteral("C:\\Fatture\\Anno_2026\\Fattura 12 è.pdf"), binario,
                     QStringLiteral("application/pdf")});
  // A relative path with forward slashes, no type given, and content ending in CR LF and a control
  // byte, which a transfer treating it as text could alter.
  m.allegati.append(
      {QStringLiteral("../../etc/IT01234567890_00001.xml"), QByteArray("<a/>\r\n\x01"), QString()});
  // An attachment of zero bytes must still arrive as a part of its own, not be dropped.
  m.allegati.append({QStringLiteral("vuoto.txt"), QByteArray(), QString()});
  return m;
}

// A port of 127.0.0.1 where nobody listens: bound, read and closed again.
int PortaSenzaServer() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // The braces zero the structure, so the port is 0 and bind lets the system choose a free one.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // getsockname reads this as the size of the buffer and writes back the size it used, so it must
  // be set before the call.
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Only after bind is the chosen port known; it comes back in network byte order, hence ntohs
  // below.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// Builds an account that should succeed: the server's own port and login, and its certificate file
// as the CA file so that verification passes. Tests that need a failure change single fields of
// the result.
ContoSmtp Conto(const ServerPostaTest& s, SicurezzaMail sicurezza) {
  ContoSmtp c;
  c.host = QStringLiteral("127.0.0.1");
  c.porta = s.Porta();
  c.sicurezza = sicurezza;
  c.utente = s.Utente();
  c.password = s.Password();
  c.fileCa = s.FileCertificato();
  c.secondiConnessione = 10;
  c.secondiInattivita = 20;
  return c;
}

// Needs a server that has stored exactly one mail, sent from Messaggio(). The subject and the
// attachment bytes are compared with m, the rest with constants. A failed ASSERT here leaves this
// function but not the test that called it.
void ControllaRicevuto(const ServerPostaTest& s, const MessaggioMail& m) {
  ASSERT_EQ(s.Ricevuti(), 1);
  const QJsonObject r = s.Leggi(1);
  EXPECT_EQ(r[u"mail_from"].toString(), QStringLiteral("ufficio@prova.it"));
  // The envelope lists the recipients in the order To, Cc, Bcc, bare addresses without display
  // names.
  QStringList busta;
  for (const auto& v : r[u"rcpt_tos"].toArray()) busta << v.toString();
  EXPECT_EQ(busta,
            (QStringList{QStringLiteral("mario@cliente.it"), QStringLiteral("anna@cliente.it"),
                         QStringLiteral("copia@cliente.it"), QStringLiteral("nascosta@prova.it")}));
  // The dot in the name is not allowed in an unquoted display name, so quotes are expected; the
  // same goes for the comma in the second recipient below, while a name of plain words stays bare.
  EXPECT_EQ(r[u"from"].toString(), QStringLiteral("\"Ufficio Rossi & C.\" <ufficio@prova.it>"));
  EXPECT_EQ(r[u"to"].toString(),
            QStringLiteral("Mario Bianchi <mario@cliente.it>, \"Verdi, Anna\" <anna@cliente.it>"));
  EXPECT_EQ(r[u"cc"].toString(), QStringLiteral("copia@cliente.it"));
  EXPECT_EQ(r[u"bcc"].toString(), QString());  // the blind copy is in the envelope only
  EXPECT_FALSE(r[u"header_names"].toArray().contains(QStringLiteral("Bcc")));
  EXPECT_EQ(r[u"reply_to"].toString(), QStringLiteral("ufficio@prova.it"));
  EXPECT_EQ(r[u"subject"].toString(), m.oggetto);
  // The text travels with CR LF line ends, as MIME wants it.
  EXPECT_EQ(
      r[u"body"].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
      QStringLiteral("Gentile cliente,\nin allegato la fattura.\nCordiali saluti — l'ufficio\n"));
  const QJsonArray allegati = r[u"attachments"].toArray();
  // Stops here when the count is wrong, as the loop below indexes three entries.
  ASSERT_EQ(allegati.size(), 3);
  const QStringList nomi{QStringLiteral("Fattura 12 è.pdf"),
                         QStringLiteral("IT01234567890_00001.xml"), QStringLiteral("vuoto.txt")};
  // The type given for the first attachment is kept; the two with an empty type arrive as the
  // generic binary type, whatever their file extension.
  const QStringList tipi{QStringLiteral("application/pdf"),
                         QStringLiteral("application/octet-stream"),
                         QStringLiteral("application/octet-stream")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject a = allegati[i].toObject();
    EXPECT_EQ(a[u"nome"].toString(), nomi[i]);
    EXPECT_EQ(a[u"tipo"].toString(), tipi[i]);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300001 bytes.
    EXPECT_TRUE(QByteArray::fromBase64(a[u"dati"].toString().toLatin1()) ==
                m.allegati[i].contenuto);
  }
}

TEST(PostaSmtp, ConStartTlsEAutenticazioneIlServerRiceveIlMessaggioComeInviato) {
  ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  // Kept in a variable because the attachment bytes are random: the check must see the very
  // message that was sent.
  const MessaggioMail m = Messaggio();
  const EsitoInvioMail e = InviaMessaggioSmtp(Conto(server, SicurezzaMail::StartTls), m);
  ASSERT_TRUE(e.inviato) << e.messaggio.toStdString() << " | " << e.dettaglio.toStdString();
  EXPECT_EQ(e.errore, ErroreMail::Nessuno);
  ControllaRicevuto(server, m);
}

TEST(PostaSmtp, ConTlsImplicitoIlServerRiceveIlMessaggioComeInviato) {
  ServerPostaTest server(QStringLiteral("tls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  const MessaggioMail m = Messaggio();
  ContoSmtp conto = Conto(server, SicurezzaMail::TlsImplicito);
  // With no CA file in the account, and a certificate the system's authorities do not vouch for,
  // the sending can succeed only through the file given to ImpostaFileCaMail.
  conto.fileCa.clear();
  ImpostaFileCaMail(
      server.FileCertificato());  // the CA file of the settings when the account has none
  const EsitoInvioMail e = InviaMessaggioSmtp(conto, m);
  ASSERT_TRUE(e.inviato) << e.messaggio.toStdString() << " | " << e.dettaglio.toStdString();
  ControllaRicevuto(server, m);
}

TEST(PostaSmtp, IlCertificatoSiControllaSempreSalvoRinunciaEsplicita) {
  // A certificate made for the right host but not among the trusted ones (the system's
  // authorities are used when no CA file is named) is refused.
  ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  ContoSmtp conto = Conto(server, SicurezzaMail::StartTls);
  conto.fileCa.clear();
  EsitoInvioMail e = InviaMessaggioSmtp(conto, Messaggio());
  EXPECT_FALSE(e.inviato);
  EXPECT_EQ(e.errore, ErroreMail::CertificatoNonValido) << e.dettaglio.toStdString();
  // The refusal must come before the message is handed over, not after.
  EXPECT_EQ(server.Ricevuti(), 0);
  // Nothing else in the account changes between the two attempts, so the different result is due
  // to this flag alone.
  conto.verificaCertificato = false;
  e = InviaMessaggioSmtp(conto, Messaggio());
  EXPECT_TRUE(e.inviato) << e.messaggio.toStdString();
}

// One way for a sending to fail. The nome is both the suffix of the test's name and the key by
// which the test body decides what to spoil, so a new case may need a branch there as well.
struct CasoErrore {
  const char* nome;
  const char* modo;
  const char* certificatoPer;
  ErroreMail atteso;
  // Looked for as a case-sensitive part of the message, after decoding as UTF-8.
  const char* parole;  // what the person reads
};

class PostaSmtpErrori : public ::testing::TestWithParam<CasoErrore> {};

// Runs once per case. The certificate case has no branch of its own below: its fault comes from
// the server's constructor argument, while the others alter the account or the message.
TEST_P(PostaSmtpErrori, UnErroreSiDiceInParoleChiareENienteRisultaInviato) {
  const CasoErrore& c = GetParam();
  ServerPostaTest server(QString::fromLatin1(c.modo), QString::fromLatin1(c.certificatoPer));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  // Just the mode "chiude" is tried without encryption; the other cases go through STARTTLS.
  ContoSmtp conto =
      Conto(server, QString::fromLatin1(c.modo) == u"chiude" ? SicurezzaMail::Nessuna
                                                             : SicurezzaMail::StartTls);
  MessaggioMail m = Messaggio();
  const QString nome = QString::fromLatin1(c.nome);
  if (nome == u"password") conto.password = QStringLiteral("sbagliata");
  // One refused recipient among four. The other three are ordinary ones, yet the whole sending
  // must fail and nothing may be stored for them.
  if (nome == u"destinatario") m.cc = DividiIndirizzi(QStringLiteral("rifiutato@cliente.it"));
  if (nome == u"server") {
    // The test server keeps running and only the account points elsewhere, so the count of stored
    // mails can still be asked for below.
    conto.porta = PortaSenzaServer();
  }
  if (nome == u"chiusura") conto.utente.clear();
  const EsitoInvioMail e = InviaMessaggioSmtp(conto, m);
  EXPECT_FALSE(e.inviato);
  EXPECT_EQ(e.errore, c.atteso) << e.messaggio.toStdString() << " | " << e.dettaglio.toStdString();
  EXPECT_TRUE(e.messaggio.contains(QString::fromUtf8(c.parole))) << e.messaggio.toStdString();
  // The message is for the person at the screen and must not name the library underneath;
  // technical text goes in dettaglio.
  EXPECT_FALSE(e.messaggio.contains(QStringLiteral("curl"), Qt::CaseInsensitive));
  EXPECT_EQ(server.Ricevuti(), 0);
  if (nome == u"destinatario")
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("rifiutato@cliente.it")));
  EXPECT_FALSE(e.dettaglio.contains(conto.password)) << "la password non va nel dettaglio";
}

// The last argument names each test after its nome instead of a number. GoogleTest wants these
// names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, PostaSmtpErrori,
    ::testing::Values(CasoErrore{"password", "starttls", "127.0.0.1",
                                 ErroreMail::AutenticazioneFallita, "password"},
                      CasoErrore{"destinatario", "starttls", "127.0.0.1",
                                 ErroreMail::DestinatarioRifiutato, "rifiutato il destinatario"},
                      CasoErrore{"server", "starttls", "127.0.0.1",
                                 ErroreMail::ServerNonRaggiungibile, "non risponde"},
                      CasoErrore{"certificato", "starttls", "altro.example",
                                 ErroreMail::CertificatoNonValido, "certificato"},
                      CasoErrore{"chiusura", "chiude", "127.0.0.1",
                                 ErroreMail::ConnessioneInterrotta, "interrotta"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The Date header of a mail received by the server, read by Python's
// email.utils.parsedate_to_datetime: the moment and its offset from UTC, east, west and zero.
TEST(PostaSmtp, LaDataDellaMailSiLeggeConIlSuoScartoDaUtc) {
  ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  // Offsets are seconds east of UTC. West is negative: -(5 × 3600 + 30 × 60) is -19800, which must
  // read back as -05:30.
  const struct {
    int secondi;
    const char* attesa;
  } casi[] = {
      {3600, "2026-12-14T10:34:16+01:00"},
      {-(5 * 3600 + 30 * 60), "2026-12-14T10:34:16-05:30"},
      {0, "2026-12-14T10:34:16+00:00"},
      {14 * 3600, "2026-12-14T10:34:16+14:00"},
  };
  // One server takes the four mails, so the count of mails sent is also the number of the stored
  // one. The ASSERT on sending keeps the two in step.
  int n = 0;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.attesa);
    MessaggioMail m = Messaggio();
    m.allegati.clear();
    // The clock time stays 10:34:16 in every case and just the offset varies. A date converted to
    // UTC on the way would show 09:34:16 for the first case.
    m.data = QDateTime(QDate(2026, 12, 14), QTime(10, 34, 16), QTimeZone(c.secondi));
    const EsitoInvioMail e = InviaMessaggioSmtp(Conto(server, SicurezzaMail::StartTls), m);
    ASSERT_TRUE(e.inviato) << e.messaggio.toStdString();
    const QJsonObject r = server.Leggi(++n);
    EXPECT_EQ(r[u"date_parsed"].toString(), QString::fromLatin1(c.attesa))
        << r[u"date"].toString().toStdString();
    // The parsed value alone would not reveal a wrong day name, which Python's parser ignores; the
    // raw header shows that names are in English.
    EXPECT_TRUE(r[u"date"].toString().startsWith(QStringLiteral("Mon, 14 Dec 2026 10:34:16 ")))
        << r[u"date"].toString().toStdString();
  }
}

// A line break in a subject or an address would add headers of its own: the message is
// refused, and the refusal names the field that is wrong (the display name is not the
// address).
TEST(MessaggioMime, UnRitornoACapoNellOggettoONegliIndirizziERifiutato) {
  struct Caso {
    const char* nome;
    // Applied to a fresh good message, so that the refusal can be due to this change alone.
    std::function<void(MessaggioMail&)> guasta;
    const char* errore;  // how the refusal begins
  };
  // In the refusals a CR and an LF each show as one space: "\r\n" in the input gives two spaces in
  // the expected text, a lone "\n" gives one.
  const Caso casi[] = {
      {"oggetto",
       [](MessaggioMail& m) { m.oggetto = QStringLiteral("Fattura\r\nBcc: spia@altro.it"); },
       "L'oggetto della mail non può contenere un ritorno a capo"},
      {"oggetto LF", [](MessaggioMail& m) { m.oggetto = QStringLiteral("Fattura\nX: y"); },
       "L'oggetto della mail non può contenere un ritorno a capo"},
      {"destinatario",
       [](MessaggioMail& m) {
         // The address is set directly, without DividiIndirizzi, so the line break reaches the
         // composer as it stands.
         m.a = {{QString(), QStringLiteral("a@b.it\r\nBcc: spia@altro.it")}};
       },
       "Indirizzo email del destinatario non valido: a@b.it  Bcc: spia@altro.it"},
      {"nome destinatario",
       [](MessaggioMail& m) {
         m.a = {{QStringLiteral("Rossi\nBcc: x@y.it"), QStringLiteral("a@b.it")}};
       },
       "Nome del destinatario non valido, non può contenere un ritorno a capo: Rossi Bcc: x@y.it"},
      {"nome mittente",
       [](MessaggioMail& m) { m.mittente.nome = QStringLiteral("Ufficio\r\nX-A: 1"); },
       "Nome del mittente non valido, non può contenere un ritorno a capo: Ufficio  X-A: 1"},
      {"copia",
       [](MessaggioMail& m) { m.cc = DividiIndirizzi(QStringLiteral("a@b.it\nBcc: c@d.it")); },
       "Indirizzo email in copia (Cc) non valido"},
      {"senza chiocciola",
       [](MessaggioMail& m) { m.a = DividiIndirizzi(QStringLiteral("mario.rossi")); },
       "Indirizzo email del destinatario non valido: mario.rossi"},
      {"risposta", [](MessaggioMail& m) { m.rispondiA = QStringLiteral("a@@b.it"); },
       "Indirizzo email di risposta (Reply-To) non valido: a@@b.it"},
      {"nessun destinatario",
       [](MessaggioMail& m) {
         // Messaggio() fills the three lists, so all of them must be emptied for the message to
         // have no recipient.
         m.a.clear();
         m.cc.clear();
         m.ccn.clear();
       },
       "Manca il destinatario della mail"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    MessaggioMail m = Messaggio();
    c.guasta(m);
    QString errore;
    // A refusal is an empty result together with a reason in errore; both are checked.
    EXPECT_TRUE(ComponiMessaggioMime(m, errore).isEmpty());
    EXPECT_TRUE(errore.startsWith(QString::fromUtf8(c.errore))) << errore.toStdString();
  }
}

// Both kinds of slash end a folder. Control characters and quotes are removed, not replaced, so
// "fat\r\ntura\t1.pdf" becomes "fattura1.pdf". Leading dots go too, and when nothing is left the
// name falls back to "allegato".
TEST(MessaggioMime, IlNomeDellAllegatoPerdeCartelleECaratteriDiControllo) {
  const struct {
    const char* dato;
    const char* atteso;
  } casi[] = {
      {"C:\\Doc\\Anno_2026\\a.pdf", "a.pdf"},
      {"../../etc/passwd", "passwd"},
      {"/tmp/x/..", "allegato"},
      {"fat\r\ntura\t1.pdf", "fattura1.pdf"},
      {"\"a\".pdf", "a.pdf"},
      {".nascosto", "nascosto"},
      {"", "allegato"},
      {"Fattura è.pdf", "Fattura è.pdf"},
  };
  for (const auto& c : casi)
    EXPECT_EQ(NomeAllegatoSicuro(QString::fromUtf8(c.dato)), QString::fromUtf8(c.atteso)) << c.dato;
}

// The text cuts into five pieces at the separators outside quotes. The blank one between the
// semicolons and the empty one after the last comma are dropped, which leaves three, trimmed of
// the spaces around them.
TEST(MessaggioMime, GliIndirizziSiDividonoAVirgolaEPuntoEVirgola) {
  const auto l =
      DividiIndirizzi(QStringLiteral(" a@b.it ,\"Rossi, Mario\" <m@r.it>; ;Anna <anna@x.it>,"));
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].indirizzo, QStringLiteral("a@b.it"));
  EXPECT_EQ(l[1].nome, QStringLiteral("Rossi, Mario"));
  EXPECT_EQ(l[1].indirizzo, QStringLiteral("m@r.it"));
  EXPECT_EQ(l[2].nome, QStringLiteral("Anna"));
  EXPECT_EQ(l[2].indirizzo, QStringLiteral("anna@x.it"));
}

}  // namespace
}  // namespace qo::platform
