// Mail sending of the office tools against a real server on 127.0.0.1: a certified mail with
// the invoice attached arrives as composed and its send-log line is written; a failure is shown
// in plain words, clears the no-error flag and records nothing as sent; the questions before a
// send, the body directives, the mailto: link and the .p7m rule.

#include "office/mail/mail_sending.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "platform/external_programs.h"

#include "support/mail_server.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ServerPostaTest;

// Fixture for the sending tests: it stops the log clock at a fixed instant and offers helpers that
// fill an account slot, write a file and read the send log. The account arrays are global, so a
// test fills the slot it needs before sending.
class InvioPostaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirDati);
    // With this instant a log line must open with "09/03/2026 10:11:12 345", so a test can compare
    // the whole line.
    ImpostaOrologioLog([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 11, 12, 345)); });
    AnnoAttivo = 2026;
  }
  // Account of a kind on the test server, by direct SMTP with STARTTLS; the account's port
  // (465, 587 or 25) is replaced by the server's.
  void Account(int tipo, const ServerPostaTest& s) {
    // Slots start one above the kind: MailOrdinaria is slot 1 and MailPec slot 2, the numbers some
    // tests write directly.
    const int k = tipo + 1;
    AccountTipoInvio[k] = 3;
    AccountHostSmtp[k] = QStringLiteral("127.0.0.1");
    AccountUtente[k] = s.Utente();
    // The array holds the password masked; a plain one stored here would not come out as the
    // server's password.
    AccountPassword[k] = MascheraPassword(s.Password());
    AccountIndirizzo[k] = QStringLiteral("fatture@pec.ufficio.it");
    AccountNome[k] = QStringLiteral("Ufficio Rossi");
    AccountUsaTls[k] = 0;
    // The test server's certificate becomes the accepted authority; without it the TLS check
    // fails, as the "certificato" case shows.
    platform::ImpostaFileCaMail(s.FileCertificato());
  }
  // A subfolder in nome must exist already, because QFile::open does not create folders.
  QString File(const QString& nome, const QByteArray& dati) {
    const QString p = DirDati + u'/' + nome;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }
  // A log never written gives an empty list, so "nothing recorded" needs no special case. Dropping
  // empty parts keeps the final CR LF from counting as a line.
  QStringList RigheLog(int tipo) {
    QFile f(PercorsoLogMail(tipo, 2026));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(InvioPostaTest, UnaPecConLaFatturaArrivaComeCompostaEIlRegistroNeTieneLaRiga) {
  ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  Account(MailPec, server);
  ImpostaPortaSmtpProva(server.Porta());
  // The content has a two-byte UTF-8 letter and a CR LF, so a change of encoding or line ends on
  // the way would show in the byte comparison below.
  QByteArray xml =
      "<?xml version=\"1.0\"?><p:FatturaElettronica>\xC3\xA8</p:FatturaElettronica>\r\n";
  const QString allegato = File(QStringLiteral("IT01234567890_00012.xml"), xml);
  // The recipient has a space on each side and the body a bare LF: the server must see the address
  // trimmed and the break as CR LF.
  const EsitoMailDiretta e =
      InviaMailDiretta(MailPec, QStringLiteral(" sdi01@pec.fatturapa.it "),
                       QStringLiteral("Invio File IT01234567890_00012.xml"),
                       QStringLiteral("Fattura n. 12\nCordiali saluti"), {allegato});
  ASSERT_TRUE(e.inviato) << e.errore.toStdString();
  EXPECT_TRUE(InvioMailSenzaErrori);
  ASSERT_EQ(server.Ricevuti(), 1);
  const QJsonObject r = server.Leggi(1);
  EXPECT_EQ(r[u"mail_from"].toString(), QStringLiteral("fatture@pec.ufficio.it"));
  EXPECT_EQ(r[u"rcpt_tos"].toArray().first().toString(), QStringLiteral("sdi01@pec.fatturapa.it"));
  EXPECT_EQ(r[u"from"].toString(), QStringLiteral("Ufficio Rossi <fatture@pec.ufficio.it>"));
  EXPECT_EQ(r[u"subject"].toString(), QStringLiteral("Invio File IT01234567890_00012.xml"));
  EXPECT_EQ(r[u"body"].toString(), QStringLiteral("Fattura n. 12\r\nCordiali saluti"));
  const QJsonArray allegati = r[u"attachments"].toArray();
  ASSERT_EQ(allegati.size(), 1);
  EXPECT_EQ(allegati[0].toObject()[u"nome"].toString(), QStringLiteral("IT01234567890_00012.xml"));
  EXPECT_EQ(QByteArray::fromBase64(allegati[0].toObject()[u"dati"].toString().toLatin1()), xml);

  const QStringList log = RigheLog(MailPec);
  ASSERT_EQ(log.size(), 1);
  // The body's line break is dropped, so "Fattura n. 12" and "Cordiali saluti" run together and
  // one send stays one line of the log.
  EXPECT_EQ(log[0], QStringLiteral("09/03/2026 10:11:12 345 - |sdi01@pec.fatturapa.it|"
                                   "Invio File IT01234567890_00012.xml|") +
                        allegato + QStringLiteral("|Fattura n. 12Cordiali saluti|||SMTP > ") +
                        UtenteLogMail() + u'|');
  EXPECT_TRUE(RigheLog(MailOrdinaria).isEmpty());
}

// One way to fail. nome selects what the test spoils and also names the generated test, so it must
// be unique and made of letters, digits or underscores; parole is UTF-8 text the message must
// contain.
struct CasoFallimento {
  const char* nome;
  const char* parole;
};

class InvioPostaFallito : public InvioPostaTest,
                          public ::testing::WithParamInterface<CasoFallimento> {};

TEST_P(InvioPostaFallito, LErroreSiMostraInParoleChiareENullaRisultaInviato) {
  ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  Account(MailOrdinaria, server);
  ImpostaPortaSmtpProva(server.Porta());
  const QString nome = QString::fromLatin1(GetParam().nome);
  // A complete message comes first and each case then spoils one thing, so the failure has a
  // single cause.
  DatiEmail d;
  d.tipo = MailOrdinaria;
  d.a = QStringLiteral("cliente@prova.it");
  d.oggetto = QStringLiteral("Fattura 12");
  d.corpo = QStringList{QStringLiteral("In allegato")};
  d.allegati = {File(QStringLiteral("f.pdf"), "%PDF-1.4")};
  if (nome == u"password") AccountPassword[1] = MascheraPassword(QStringLiteral("sbagliata"));
  if (nome == u"destinatario") d.a = QStringLiteral("rifiutato@prova.it");
  if (nome == u"allegato") d.allegati = {DirDati + QStringLiteral("/manca.pdf")};
  if (nome == u"certificato") platform::ImpostaFileCaMail(QString());
  // A line break in the account's display name: the message blames the name, not the address.
  if (nome == u"nome") AccountNome[1] = QStringLiteral("Ufficio Rossi\r\nBcc: spia@altro.it");

  // Raised first, so finding it lowered proves this send did it.
  InvioMailSenzaErrori = true;
  EXPECT_FALSE(InviaEmail(d));
  EXPECT_FALSE(InvioMailSenzaErrori);
  EXPECT_EQ(server.Ricevuti(), 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QString::fromUtf8(GetParam().parole)))
      << porta().messaggi[0].testo.toStdString();
  if (nome == u"nome")
    EXPECT_FALSE(porta().messaggi[0].testo.contains(QStringLiteral("Indirizzo")))
        << porta().messaggi[0].testo.toStdString();
  // The attempt is in the send log, whatever its outcome.
  EXPECT_EQ(RigheLog(MailOrdinaria).size(), 1);
}

// In the last case the CR and the LF in the name each show as a space, hence the two spaces before
// "Bcc:".
INSTANTIATE_TEST_SUITE_P(
    Casi, InvioPostaFallito,
    ::testing::Values(CasoFallimento{"password", "password"},
                      CasoFallimento{"destinatario",
                                     "rifiutato il destinatario rifiutato@prova.it"},
                      CasoFallimento{"allegato", "Allegato non trovato"},
                      CasoFallimento{"certificato", "certificato"},
                      CasoFallimento{"nome",
                                     "Nome del mittente non valido, non può "
                                     "contenere un ritorno a capo: Ufficio Rossi  "
                                     "Bcc: spia@altro.it"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InvioPostaTest, LeDomandePrimaDellInvioFermanoSenzaScrivereNulla) {
  AccountTipoInvio[2] = 1;  // the mail program through a mailto: link
  QStringList aperti;
  // Records the link instead of starting a mail program; returning true reports that it opened.
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u.toString();
    return true;
  });
  DatiEmail d;
  d.tipo = MailPec;
  d.a = QStringLiteral("sdi@pec.it");
  d.oggetto = QStringLiteral("Fattura 7");
  porta().Rispondi(2);  // no attachment: do not send
  EXPECT_FALSE(InviaEmail(d));
  EXPECT_TRUE(RigheLog(MailPec).isEmpty());

  // Answer 1 goes ahead without an attachment; handing over the link then counts as a send and is
  // logged.
  porta().Rispondi(1);
  EXPECT_TRUE(InviaEmail(d));
  EXPECT_EQ(RigheLog(MailPec).size(), 1);
  // The same subject with a digit is questioned; without a digit it is not.
  porta().Rispondi(1);
  // Two answers are queued because both the missing attachment and the repeated subject are
  // questioned; one refusal is enough to stop the send.
  porta().Rispondi(2);
  EXPECT_FALSE(InviaEmail(d));
  EXPECT_EQ(RigheLog(MailPec).size(), 1);
  d.oggetto = QStringLiteral("Saluti");
  // Makes the last subject equal to this one, so only the lack of a digit spares the question. The
  // one queued answer is for the missing attachment.
  UltimoOggettoInviato = d.oggetto;
  porta().Rispondi(1);
  EXPECT_TRUE(InviaEmail(d));
  EXPECT_EQ(aperti.size(), 2);
  EXPECT_TRUE(RigheLog(MailPec).last().contains(QStringLiteral("|Shel > ")));
}

TEST(DirettiveTesto, OggettoEAllegatoDalCorpo) {
  // A subject line ending in # is taken out of the body, and the # stays in the subject; without
  // it the line is read but left in place. An attachment line counts only with a folder in its
  // path: "a.pdf" alone stays as text. A line taken out becomes an empty string, so the other
  // lines keep their positions.
  const struct {
    const char* nome;
    QStringList corpo;
    const char* oggetto;
    QStringList corpoDopo;
    QStringList allegati;
  } casi[] = {
      {"oggetto con #",
       {QStringLiteral("Oggetto: Fattura 12 #"), QStringLiteral("Testo")},
       "Fattura 12 #",
       {QString(), QStringLiteral("Testo")},
       {}},
      {"oggetto senza #",
       {QStringLiteral("oggetto: Fattura 12"), QStringLiteral("Testo")},
       "Fattura 12",
       {QStringLiteral("oggetto: Fattura 12"), QStringLiteral("Testo")},
       {}},
      {"ogetto",
       {QStringLiteral("Ogetto Preventivo")},
       "Preventivo",
       {QStringLiteral("Ogetto Preventivo")},
       {}},
      {"allegato",
       {QStringLiteral("   allegato: C:\\Doc\\a.pdf"), QStringLiteral("x")},
       "",
       {QString(), QStringLiteral("x")},
       {QStringLiteral("C:\\Doc\\a.pdf")}},
      {"allegato senza cartella",
       {QStringLiteral("allegato: a.pdf")},
       "",
       {QStringLiteral("allegato: a.pdf")},
       {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    QString oggetto;
    // The directives are read in place, so the row's body is copied first to keep the table
    // unchanged.
    QStringList corpo = c.corpo, allegati;
    if (QString::fromLatin1(c.nome).startsWith(u"allegato")) oggetto = QStringLiteral("dato");
    LeggiDirettiveTesto(oggetto, corpo, allegati);
    if (!QString::fromLatin1(c.nome).startsWith(u"allegato"))
      EXPECT_EQ(oggetto, QString::fromUtf8(c.oggetto));
    EXPECT_EQ(corpo, c.corpoDopo);
    EXPECT_EQ(allegati, c.allegati);
  }
}

TEST(LinkMailto, LaEcommercialeDiventaEEIDoppiApiciSingoli) {
  DatiEmail d;
  d.a = QStringLiteral("a@b.it");
  d.oggetto = QStringLiteral("Ordine");
  d.cc = QStringLiteral("c@d.it");
  d.corpo = {QStringLiteral("A & B   \"x\""), QStringLiteral("  fine ")};
  d.allegati = {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")};
  // Ampersands separate the fields of the link, so one in the text becomes E. Here A & B   "x"
  // turns into A E B 'x', with the run of spaces cut to one and the outer spaces of "  fine "
  // removed; each body line ends in %0A, which also separates the two attachments.
  EXPECT_EQ(LinkMailto(d),
            QStringLiteral("mailto:a@b.it?subject=Ordine&CC=c@d.it&Body=A E B 'x'%0Afine%0A"
                           "&Attach=/tmp/a.pdf%0A/tmp/b.pdf"));
  // The ampersand is replaced in the caller's message too, while the quotes and spaces change only
  // in the link.
  EXPECT_EQ(d.corpo.first(), QStringLiteral("A E B   \"x\""));
}

TEST(ErroriMapi, IlCodiceSenzaTestoSiMostraInCifre) {
  EXPECT_EQ(TestoErroreMapi(7), QStringLiteral("7"));
  EXPECT_EQ(TestoErroreMapi(11), QStringLiteral("Allegato non trovato"));
  EXPECT_EQ(TestoErroreMapi(27), QStringLiteral("27"));
}

TEST_F(InvioPostaTest, LaPecAllegaLaCopiaFirmataQuandoEsiste) {
  QDir().mkpath(DirDati + QStringLiteral("/Anno_2026"));
  const QString xml = DirDati + QStringLiteral("/Anno_2026/IT1_0001.xml");
  QStringList allegati{xml};
  SostituisciAllegatoP7m(allegati, MailOrdinaria, 2026);
  EXPECT_EQ(allegati.first(), xml);
  // The signed copy lies in the data folder itself, not beside the XML in the year folder, and
  // must still be found.
  File(QStringLiteral("IT1_0001.xml.p7m"), "firmato");
  SostituisciAllegatoP7m(allegati, MailPec, 2026);
  EXPECT_EQ(allegati.first(), DirDati + QStringLiteral("/IT1_0001.xml.p7m"));
  // Now both places hold a signed copy, and the one beside the XML must win.
  File(QStringLiteral("Anno_2026/IT1_0001.xml.p7m"), "firmato");
  // The earlier call replaced the entry with the .p7m path, so the list starts again from the XML.
  allegati = QStringList{xml};
  SostituisciAllegatoP7m(allegati, MailPec2, 2026);
  EXPECT_EQ(allegati.first(), xml + QStringLiteral(".p7m"));
}

}  // namespace
}  // namespace qo
