// The exchange system's notices read from a real IMAP server (Dovecot on 127.0.0.1) filled
// with the sample certified mails: each notice finds its invoice in the list and the stored
// header gets the identifier, the delivery date and the state; a rejection shows its
// reasons; the broken invoice is reported; a second reading changes nothing more; a notice
// for an unknown invoice, a refused login and a dropped connection are told and leave the
// invoices as they were.

#include "einvoice/mailbox/pec_notices.h"
#include "document_summaries/summary_rows.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/mailbox/pec_parameters.h"
#include "einvoice/mailbox/pec_reader_window.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "platform/file_io.h"
#include "platform/mail/smtp_client.h"
#include "support/imap_server.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ServerImapTest;

// A file that cannot be opened gives an empty array, so a wrong path shows up later as a failed
// parse or comparison in the calling test.
QByteArray LeggiFileAvviso(const QString& p) {
  QFile f(p);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The name is relative to the sample mails under the oracle folder, which may be absent. Tests
// that call this, directly or through Riempi, therefore run QO_SALTA_SENZA_ORACOLI first.
QByteArray Pec(const char* nome) {
  return LeggiFileAvviso(
      test::PercorsoOracolo(QStringLiteral("fatturapa/samples/pec/") + QLatin1String(nome)));
}

// A certified mail of the exchange system carrying one inner message, built as the samples
// are: the provider's envelope, then postacert.eml with the system's text and the notice.
QByteArray MailSdi(const QString& oggetto, const QString& testo, const QString& nomeAllegato,
                   const QByteArray& allegato) {
  // The attachment comes before the text, and its name goes into the headers exactly as given,
  // without quotes. A caller that needs a quoted name must pass the quotes itself, as the test
  // with "../../fattura.xml" does.
  QByteArray interno =
      "From: sdi01@pec.fatturapa.it\r\nSubject: " + oggetto.toUtf8() +
      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
      "Content-Type: application/octet-stream; name=" + nomeAllegato.toUtf8() +
      "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=" +
      nomeAllegato.toUtf8() + "\r\n\r\n" + allegato.toBase64() +
      "\r\n--in\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + testo.toUtf8() + "\r\n--in--\r\n";
  // The envelope uses the boundary "out" and the inner message "in". They must differ, or the
  // inner closing boundary would end the outer part too early. The subject is repeated outside
  // with the "POSTA CERTIFICATA: " prefix, and the Date header is the same for each mail built
  // here.
  return "From: \"Per conto di: sdi01@pec.fatturapa.it\" <posta-certificata@pcert.sogei.it>\r\n"
         "Subject: POSTA CERTIFICATA: " + oggetto.toUtf8() +
         "\r\nDate: Mon, 10 Jun 2024 10:00:00 +0200\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain; charset=iso-8859-1\r\n\r\nMessaggio di posta certificata\r\n--out\r\n"
         "Content-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: inline; filename=\"postacert.eml\"\r\n\r\n" + interno + "\r\n--out--\r\n";
}

// Builds a rejection for a chosen invoice out of the sample one. The identifier passed in goes
// into the subject and the text, not into the XML, where only the invoice's file name is swapped.
QByteArray MailScarto(const QString& file, const QString& id) {
  QByteArray ns = LeggiFileAvviso(test::PercorsoOracolo(
      QStringLiteral("fatturapa/samples/notices/IT01234567890_11111_NS_001.xml")));
  // The notice has to name the invoice under test, since the file name is what links it to a row
  // of the list. If the sample's name stayed, the rejection would not find IT01234567890_00033.
  ns.replace("IT01234567890_11111.xml.p7m", file.toUtf8() + ".xml.p7m");
  return MailSdi(QStringLiteral("Notifica di scarto ") + id,
                 QStringLiteral("Il file %1.xml.p7m ricevuto in data 10/06/2024 09:00:00, con "
                                "identificativo %2, e' stato scartato come da notifica allegata.")
                     .arg(file, id),
                 file + QStringLiteral("_NS_001.xml"), ns);
}

// Each test starts with three stored invoices, numbers 1 to 3 of 2024, and a list whose rows 1 to
// 3 describe the same invoices. A reading is expected to change both sides, so tests check the
// list through elenco_ and the store through Testata.
class LetturaNotifichePec : public test::AmbienteTest {
 protected:
  // The folders are globals of the program, so they are pointed at the test's own directory before
  // any document is written. A failed ASSERT in here makes GoogleTest skip the test body.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso("Archivi");
    DirFattureElettroniche = Percorso("FattureXml");
    DirScambio = Percorso("Scambio");
    for (const QString& d : {DirArchivi, DirFattureElettroniche, DirScambio, DirTmp})
      ASSERT_TRUE(QDir().mkpath(d));
    ModoRete = false;
    TipoDocAttivo = TipoDocFattura;
    AnnoDocAttivo = 2024;
    // Three issued invoices: the one the delivery receipt names, the one of the failed
    // delivery and one that the exchange system rejects.
    const char* file[] = {"IT03339130126_00009", "IT14627831002_02621", "IT01234567890_00033"};
    // Invoice n gets file[n - 1], and list row n is later given the same name. This pairing has to
    // hold, because a notice is traced to its document through the file name and the row.
    for (int n = 1; n <= 3; ++n) {
      Documento d;
      d.Tipo = TipoDocFattura;
      d.Anno = 2024;
      d.Numero = n;
      Rec_TestFatt2v& t = d.Testata.REC;
      t.NumDoc = n;
      t.NUM_FATT = n;
      t.ALFN_FATT2 = QString::number(n);
      t.DGG = 10;
      t.DMM = 6;
      t.DAA = 2024;
      t.FatturaPaOk = true;
      t.nf_Xml = QString::fromLatin1(file[n - 1]);
      // Fields are separated by '|' and counted from 0. Field 8 holds the old identifier "vecchio"
      // and field 10 the old delivery date "x". The letters around them are markers that show
      // whether an update touches a neighbouring field.
      t.sDati_SdI = QStringLiteral("^1|TD01|a|b|c|d|e|f|vecchio|g|x||");
      // The file name depends on type, year, Bollettario and extension but not on the number, so
      // the three invoices share these files. They are created only for n = 1, because WriteOnly
      // truncates and a second round would erase the invoices already written.
      if (n == 1) {
        for (const char* est : {"KEY", "TST", "DTT"}) {
          QFile f(NomeFileDoc(d.Tipo, d.Anno, d.Bollettario, QString::fromLatin1(est), false));
          ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
      }
      ASSERT_TRUE(ScriviDocumento(d, true, true));
    }
    // Row 0 holds the column titles, and Cella and ImpostaCella find a column by its title. Data
    // rows therefore start at 1, and a changed title here breaks the lookups in the tests.
    elenco_.righe = {{"Progr.", "Data", "Fatt", "Stato FE", "File XML", "Data Cons (SdI)",
                      "Sdi/file (SdI)", "/B"}};
    for (int n = 1; n <= 3; ++n)
      elenco_.righe << QStringList{QString::number(n), QStringLiteral("10/06/2024"),
                                   QString::number(n), QString(), QString::fromLatin1(file[n - 1]),
                                   QString(), QString(), QStringLiteral("A")};
  }

  // Seven messages in a fixed order: six samples, then the built rejection. The order matters to
  // the dropped-connection test, which relies on no notice for the three invoices coming before
  // the second message.
  void Riempi(ServerImapTest& s) {
    for (const char* n : {"ACCETTAZIONE_ IT03339130126_00009.xml.txt",
                          "CONSEGNA_ IT03339130126_00009.xml.txt",
                          "POSTA CERTIFICATA_ Invio File 7339338 (broken XML).txt",
                          "POSTA CERTIFICATA_ Invio File 7339338.txt",
                          "POSTA CERTIFICATA_ Ricevuta di consegna 6782414.txt",
                          "POSTA CERTIFICATA_mancata_consegna.txt"})
      s.Aggiungi(Pec(n));
    s.Aggiungi(MailScarto(QStringLiteral("IT01234567890_00033"), QStringLiteral("5550001")));
  }

  // The port, login and certificate are asked of the running server, so the account can be built
  // only after the server has started. It is returned by value, which lets a test spoil a single
  // field, such as the password, on its own copy.
  platform::ContoImap Conto(const ServerImapTest& s) {
    platform::ContoImap c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = s.Porta();
    c.utente = s.Utente();
    c.password = s.Password();
    c.fileCa = s.FileCertificato();
    c.secondiConnessione = 10;
    c.secondiInattivita = 20;
    return c;
  }

  // The same values go to the reading and to ChiudiLetturaPec. With scaricaAcquisti on, received
  // invoices found among the notices are saved as well, into a Ricevute folder that SetUp does not
  // create.
  ParametriLetturaPec Parametri() {
    ParametriLetturaPec p;
    p.modo = ModoLetturaPec::Notifiche;
    p.scaricaAcquisti = true;
    p.cartellaFeRicevute = Percorso("Ricevute");
    return p;
  }

  // Reads the document again from the store, so a check sees what was really saved and not a copy
  // in memory. EXPECT is used because ASSERT cannot appear in a function that returns a value; a
  // missing document gives a default header and a recorded failure.
  static Rec_TestFatt2v Testata(int n) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    EXPECT_TRUE(d.has_value());
    return d ? d->Testata.REC : Rec_TestFatt2v();
  }

  // Passed by pointer to the reading, which writes the new state, identifier and date into its
  // cells.
  ElencoFatturePec elenco_;
};

TEST_F(LetturaNotifichePec, LeMailDelSdiAggiornanoLeFattureGiusteEUnaSecondaLetturaNonCambiaNulla) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  Riempi(s);
  platform::ClientImap client(Conto(s));
  StatoLetturaPec stato;
  ASSERT_TRUE(EseguiLetturaPec(client, Parametri(), &elenco_, stato)) << stato.messaggioErrore.toStdString();
  EXPECT_EQ(stato.aggiornati, 3);
  // The invoice with broken XML is in the mailbox too, yet it does not count here. It appears only
  // in the closing message, checked further down.
  EXPECT_EQ(stato.errori, 0);

  const Rec_TestFatt2v consegnata = Testata(1);
  // The stored state matches the number TipoMessaggioSdi gives to the notice: 3 for a delivery
  // receipt, 2 for a failed delivery and 1 for a rejection.
  EXPECT_EQ(consegnata.StatoFE, 3);
  // Only fields 8 and 10 change: "vecchio" becomes 6782414 and "x" becomes 13/11/2018. The other
  // fields, including the empty ones at the end, must come through untouched.
  EXPECT_EQ(consegnata.sDati_SdI, QStringLiteral("^1|TD01|a|b|c|d|e|f|6782414|g|13/11/2018||"));
  EXPECT_EQ(elenco_.Cella(1, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  EXPECT_EQ(elenco_.Cella(1, QStringLiteral("Data Cons (SdI)")), QStringLiteral("13/11/2018"));
  const Rec_TestFatt2v mancata = Testata(2);
  EXPECT_EQ(mancata.StatoFE, 2);
  // A failed delivery has no delivery date, so field 10 is emptied. Keeping the old "x" would
  // leave a date that belongs to no notice.
  EXPECT_EQ(mancata.sDati_SdI, QStringLiteral("^1|TD01|a|b|c|d|e|f|141107829|g|||"));
  const Rec_TestFatt2v scartata = Testata(3);
  EXPECT_EQ(scartata.StatoFE, 1);
  EXPECT_EQ(scartata.sDati_SdI.section(u'|', 8, 8), QStringLiteral("5550001"));

  // The rejection comes with its reason for the person.
  const QString messaggio = ChiudiLetturaPec(Parametri(), stato);
  EXPECT_TRUE(messaggio.contains(QStringLiteral("Sono stati aggiornati i dati di 3 documenti")));
  EXPECT_TRUE(messaggio.contains(QStringLiteral("00100 - Certificato di firma scaduto")))
      << messaggio.toStdString();
  // The received invoice is saved once, the metadata file is not, the broken one is reported.
  EXPECT_EQ(ListaFileFeRicevute, QStringLiteral("IT02652600210_00007.xml|"));
  // The three lists run in parallel, with each entry closed by '|'. The first entry of each
  // describes the same invoice: its file, its identifier and its date.
  EXPECT_EQ(ListaRifSdiFeRicevute, QStringLiteral("7339338|"));
  EXPECT_EQ(ListaDateFeRicevute, QStringLiteral("08/12/2018|"));
  // The listing is kept so that the second reading can be compared with it. A file saved twice
  // under a new name would show up as an extra entry.
  const QStringList ricevuti = QDir(Percorso("Ricevute")).entryList(QDir::Files);
  EXPECT_TRUE(ricevuti.contains(QStringLiteral("IT02652600210_00007.xml")));
  for (const QString& n : ricevuti) EXPECT_FALSE(n.contains(QStringLiteral("_MT_")));
  EXPECT_TRUE(messaggio.contains(QStringLiteral("non è leggibile"))) << messaggio.toStdString();
  // Unread messages stay unread.
  for (const QString& f : s.FlagMessaggi()) EXPECT_FALSE(f.contains(u'S'));

  // A second reading: nothing saved again, nothing counted, the same files.
  const QList<QStringList> righe = elenco_.righe;
  // The second reading works on a copy, so its rows can be compared with those left by the first.
  // A new StatoLetturaPec is needed as well, or the counts of the first reading would still be in
  // it.
  ElencoFatturePec copia = elenco_;
  StatoLetturaPec seconda;
  ASSERT_TRUE(EseguiLetturaPec(client, Parametri(), &copia, seconda));
  // The same seven messages are still in the mailbox, so their notices are met again. An invoice
  // that already carries the notice's data is not counted as updated.
  EXPECT_EQ(seconda.aggiornati, 0);
  EXPECT_EQ(copia.righe, righe);
  EXPECT_EQ(Testata(1).sDati_SdI, consegnata.sDati_SdI);
  EXPECT_EQ(QDir(Percorso("Ricevute")).entryList(QDir::Files), ricevuti);
}

TEST_F(LetturaNotifichePec, UnaNotificaPerUnaFatturaSconosciutaSiSegnalaENonCambiaNulla) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  // None of the three rows carries this file name, so the notice is read correctly but has no
  // invoice to go to.
  s.Aggiungi(MailScarto(QStringLiteral("IT09999999999_00001"), QStringLiteral("42")));
  platform::ClientImap client(Conto(s));
  StatoLetturaPec stato;
  const QList<QStringList> prima = elenco_.righe;
  // The reading as a whole still succeeds. A notice without an invoice is recorded in errori and
  // righeErrore, and does not stop the work.
  ASSERT_TRUE(EseguiLetturaPec(client, Parametri(), &elenco_, stato));
  EXPECT_EQ(stato.aggiornati, 0);
  EXPECT_EQ(stato.errori, 1);
  ASSERT_EQ(stato.righeErrore.size(), 1);
  // The text after "Consegna =" and "Stato=" is empty because no row was found to take those
  // values from, while the file name and the identifier 42 come from the notice.
  EXPECT_EQ(stato.righeErrore[0],
            QStringLiteral(">>> Errore >>> N. 1 Documento non trovato nel riepilogo   File "
                           "IT09999999999_00001 SdI 42 Consegna = Stato="));
  EXPECT_EQ(elenco_.righe, prima);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Testata(n).StatoFE, 0);
}

TEST_F(LetturaNotifichePec, SoloLeFattureSalvateSiContano) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  // The receipt names IT03339130126_00009, which row 1 still carries, so the row is found. The
  // failure comes one step later, when document 40 cannot be read from the store.
  s.Aggiungi(Pec("POSTA CERTIFICATA_ Ricevuta di consegna 6782414.txt"));
  // The row points to a document that is not in the store.
  elenco_.ImpostaCella(1, QStringLiteral("Progr."), QStringLiteral("40"));
  const QStringList prima = elenco_.righe[1];
  platform::ClientImap client(Conto(s));
  StatoLetturaPec stato;
  ASSERT_TRUE(EseguiLetturaPec(client, Parametri(), &elenco_, stato));
  EXPECT_EQ(stato.aggiornati, 0);
  // The row must not show "Consegnata" when nothing was saved, otherwise the list and the store
  // would disagree.
  EXPECT_EQ(elenco_.righe[1], prima);
  EXPECT_TRUE(ChiudiLetturaPec(Parametri(), stato).contains(QStringLiteral("Nessun documento Aggiornato")));
  porta().messaggi.clear();
}

TEST_F(LetturaNotifichePec, LoginRifiutatoOConnessioneCadutaSiDiconoENonCambianoLeFatture) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  Riempi(s);
  {
    // Only the password is wrong, so the server is reached and the failure comes from the login.
    // The inner block ends this client before the next one connects.
    platform::ContoImap c = Conto(s);
    c.password = QStringLiteral("no");
    platform::ClientImap client(c);
    StatoLetturaPec stato;
    EXPECT_FALSE(EseguiLetturaPec(client, Parametri(), &elenco_, stato));
    EXPECT_TRUE(stato.messaggioErrore.contains(QStringLiteral("password")));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Testata(n).StatoFE, 0);
  }
  {
    platform::ClientImap client(Conto(s));
    StatoLetturaPec stato;
    // The server goes away after the first message, and the connection with it.
    const bool ok = EseguiLetturaPec(client, Parametri(), &elenco_, stato, [&](int posizione, int) {
      // The callback runs during the reading, with the message position as its first argument.
      // Stopping the server and closing the client at position 2 cuts the connection in the middle
      // of the mailbox, after a successful login.
      if (posizione == 2) {
        s.Ferma();
        client.Disconnetti();
      }
    });
    EXPECT_FALSE(ok);
    // A connection lost halfway must return false and give a reason. Returning true would pass off
    // a partial reading as a complete one.
    EXPECT_FALSE(stato.messaggioErrore.isEmpty());
    EXPECT_EQ(stato.aggiornati, 0);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Testata(n).StatoFE, 0);
  }
}

// Needs no sample files, since the mails are built here, so only the missing server makes it skip.
TEST_F(LetturaNotifichePec, UnaCasellaConMigliaiaDiMessaggiLeggeSoloGliUltimi) {
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  for (int k = 0; k < 2000; ++k)
    s.Aggiungi("From: a@b.it\r\nSubject: messaggio " + QByteArray::number(k) +
               "\r\nDate: Mon, 10 Jun 2024 10:00:00 +0200\r\n\r\ntesto\r\n");
  platform::ClientImap client(Conto(s));
  ParametriLetturaPec p = Parametri();
  p.ultime = true;
  p.numeroUltime = 30;
  StatoLetturaPec stato;
  ASSERT_TRUE(EseguiLetturaPec(client, p, &elenco_, stato));
  // One log line is written per message analysed, so counting those lines shows how many were
  // read: 30, not 2000.
  EXPECT_EQ(stato.log.filter(QStringLiteral("Analizzo il messaggio N. ")).size(), 30);
  // Log numbers start at 1, so the last 30 of 2000 begin at 2000 - 30 + 1 = 1971.
  EXPECT_EQ(stato.log.filter(QStringLiteral("Analizzo il messaggio N. 1971 del ")).size(), 1);
}

TEST(NotifichePec, CampiDelleNotificheEnomiDeiFile) {
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("POSTA CERTIFICATA: Notifica di scarto 1")), 1);
  // This subject also contains the word "consegna". The failed delivery must be told apart from
  // the delivery receipt, or an undelivered invoice would be stored with state 3.
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("POSTA CERTIFICATA: Notifica di mancata consegna 1")), 2);
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("Ricevuta di consegna 6782414")), 3);
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("Notifica decorrenza termini 5")), 4);
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("Invio File 7339338")), 5);
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("Notifica di esito 5")), 6);
  // A subject that matches none of the known notices gives 0.
  EXPECT_EQ(TipoMessaggioSdi(QStringLiteral("Saluti")), 0);
  // The hyphen and the colon between the words must not prevent recognition.
  EXPECT_TRUE(OggettoRelativoFE(QStringLiteral("Invio-Fattura: Elettronica n. 3")));
  // Both the folder and the double extension go: "C:\x\IT01_00001.xml.p7m" becomes "IT01_00001".
  // The bare name is what the list's "File XML" column holds, so signed and unsigned files match
  // the same row.
  EXPECT_EQ(NomeFileNotifica(QStringLiteral("C:\\x\\IT01_00001.xml.p7m")), QStringLiteral("IT01_00001"));
  EXPECT_EQ(NomeFileNotifica(QStringLiteral("IT01_00001.xml")), QStringLiteral("IT01_00001"));
  // The search goes through the lines in order and stops at the first pair of markers, so "v1" is
  // returned and "v2" ignored. Without markers the result is an empty string.
  EXPECT_EQ(EstraiTraMarcatori({QStringLiteral("a"), QStringLiteral("x <N>v1</N> <N>v2</N>")},
                               QStringLiteral("<N>"), QStringLiteral("</N>")),
            QStringLiteral("v1"));
  EXPECT_EQ(EstraiTraMarcatori({QStringLiteral("a")}, QStringLiteral("<N>"), QStringLiteral("</N>")),
            QString());
  // Both namespaces of the notices read alike.
  for (const char* f : {"fatturapa/samples/notices/IT01234567890_11111_RC_001.xml",
                        "fatturapa/samples/notices/IT01234567890_11111_DT_001.xml"}) {
    // Leaves only the loop when the samples are absent. A skip macro would end the whole test and
    // lose the malformed XML checks below, which need no samples.
    if (!test::OracoliPresenti()) break;
    QStringList righe;
    QString errore;
    ASSERT_TRUE(RigheXmlNotifica(LeggiFileAvviso(test::PercorsoOracolo(QString::fromLatin1(f))),
                                 righe, errore));
    // The lines are joined again because EstraiDatiNotifica takes a single text. The second
    // argument is the notice type in the numbering of TipoMessaggioSdi: 3 for the _RC_ file, 4 for
    // the _DT_ one.
    const DatiNotificaPec d = EstraiDatiNotifica(righe.join(u'\n'), QString::fromLatin1(f).contains(QStringLiteral("_RC_")) ? 3 : 4);
    EXPECT_EQ(d.nomeFile, QStringLiteral("IT01234567890_11111")) << f;
    EXPECT_FALSE(d.identificativo.isEmpty()) << f;
  }
  QStringList righe;
  QString errore;
  // Unclosed elements must make the function return false and fill in the reason, which is checked
  // on the next line.
  EXPECT_FALSE(RigheXmlNotifica("<a><b>", righe, errore));
  EXPECT_FALSE(errore.isEmpty());
  // The document declares an external entity that points to a local file. Either outcome is
  // accepted, refusing the XML or reading it without the file's text; the check fails only if the
  // reading succeeds and that text is among the lines.
  EXPECT_FALSE(RigheXmlNotifica("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", righe, errore) &&
               righe.join(QString()).contains(QStringLiteral("root:")));
}

TEST(NotifichePec, UnaNotificaFirmataSiLeggeComeQuellaInChiaro) {
  QO_SALTA_SENZA_ORACOLI();
  QTemporaryDir d;
  const QString xml = test::PercorsoOracolo(QStringLiteral("fatturapa/samples/notices/IT01234567890_11111_NS_001.xml"));
  QProcess p;
  // Makes a throwaway self-signed certificate. The -nodes option leaves the key without a
  // passphrase, so openssl does not stop to ask for one. A machine without openssl fails the test
  // at the next ASSERT; it does not skip it.
  p.start(QStringLiteral("openssl"),
          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
           QStringLiteral("-nodes"), QStringLiteral("-keyout"), d.filePath(QStringLiteral("k.pem")),
           QStringLiteral("-out"), d.filePath(QStringLiteral("c.pem")), QStringLiteral("-days"),
           QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=SdI prova")});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  // The same QProcess is used again, which is possible only because the first command has
  // finished. With -nodetach the notice is embedded in the signature, and -binary keeps its line
  // endings as they are, so the extracted text can equal the original.
  p.start(QStringLiteral("openssl"),
          {QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"), QStringLiteral("-nodetach"),
           QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-in"), xml,
           QStringLiteral("-signer"), d.filePath(QStringLiteral("c.pem")), QStringLiteral("-inkey"),
           d.filePath(QStringLiteral("k.pem")), QStringLiteral("-out"), d.filePath(QStringLiteral("n.p7m"))});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  QStringList firmata, chiara;
  QString errore;
  ASSERT_TRUE(
      RigheXmlNotifica(LeggiFileAvviso(d.filePath(QStringLiteral("n.p7m"))), firmata, errore))
      << errore.toStdString();
  ASSERT_TRUE(RigheXmlNotifica(LeggiFileAvviso(xml), chiara, errore));
  EXPECT_EQ(firmata, chiara);
  // Type 1 is a rejection, the type whose reasons are collected in motivi, each as "code -
  // description".
  const DatiNotificaPec n = EstraiDatiNotifica(firmata.join(u'\n'), 1);
  EXPECT_EQ(n.motivi, QStringList{QStringLiteral("00100 - Certificato di firma scaduto")});
}

TEST_F(LetturaNotifichePec, INomiDegliAllegatiNonEsconoDallaCartellaENonSovrascrivono) {
  struct Caso {
    const char* nome;
    const char* atteso;
  };
  // Only the last part of a path survives, with '/' or '\' as separator. Nothing usable, as with
  // ".." or an empty name, becomes "allegato". A control character, ':' and '?' each turn into
  // '_', so "a\x01:b?.xml" gives "a__b_.xml". A name in MIME encoded form is decoded as well.
  for (const Caso& c : {Caso{"../../etc/passwd", "passwd"}, Caso{"C:\\Fatture\\a.xml", "a.xml"},
                        Caso{"..", "allegato"}, Caso{"", "allegato"}, Caso{"a\x01:b?.xml", "a__b_.xml"},
                        Caso{"=?UTF-8?B?Li4vYS54bWw=?=", "a.xml"}}) {
    // Adds the name being tried to a failure report; without it the loop would not tell which case
    // failed.
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(NomeFileDaPec(QString::fromLatin1(c.nome)), QString::fromLatin1(c.atteso));
  }
  // An inner message whose attachment is named to climb out of the folder, and a file of the
  // same name already there with other content.
  const QString cartella = Percorso("Ricevute");
  ASSERT_TRUE(QDir().mkpath(cartella));
  ASSERT_TRUE(platform::SalvaFileIntero(cartella + QStringLiteral("/fattura.xml"), "<vecchia/>"));
  // The attachment name carries its own quotes because MailSdi puts it into the headers as it
  // stands. The message is parsed directly, so no mail server is needed.
  const platform::MessaggioRicevuto m = platform::LeggiMessaggioRicevuto(
      MailSdi(QStringLiteral("Invio File 77"), QStringLiteral("Invio file"),
              QStringLiteral("\"../../fattura.xml\""), "<nuova/>"));
  StatoLetturaPec stato;
  EXPECT_EQ(SalvaAllegatiEml(m, cartella, true, stato), 1);
  EXPECT_EQ(LeggiFileAvviso(cartella + QStringLiteral("/fattura.xml")), QByteArray("<vecchia/>"));
  // The existing file has different content, so the new one takes the name "fattura (2).xml" and
  // both are kept. In the mailbox test, where the same invoice arrives again unchanged, no second
  // file appears.
  EXPECT_EQ(LeggiFileAvviso(cartella + QStringLiteral("/fattura (2).xml")), QByteArray("<nuova/>"));
  EXPECT_FALSE(QFile::exists(Percorso("fattura.xml")));
  // The list must record the name actually used on disk, not the one in the mail, because it has
  // to lead to the new file.
  EXPECT_EQ(ListaFileFeRicevute, QStringLiteral("fattura (2).xml|"));
  // The 77 comes from the subject "Invio File 77", since the mail's text has no number.
  EXPECT_EQ(ListaRifSdiFeRicevute, QStringLiteral("77|"));
}

TEST(ParametriPec, RegoleDiVisibilitaEFileDiConfigurazione) {
  ParametriPec p;
  p.cartella = QString();
  // Without a mailbox folder there is nothing to read from, so the download button is not offered.
  EXPECT_FALSE(AggiornaVisibilitaFiltri(p, ModoLetturaPec::Notifiche).scarica);
  p.cartella = QStringLiteral("INBOX");
  p.ultime = true;
  VisibilitaPec v = AggiornaVisibilitaFiltri(p, ModoLetturaPec::Notifiche);
  EXPECT_TRUE(v.scarica);
  EXPECT_FALSE(v.daNumero);
  EXPECT_FALSE(v.numeriDaA);
  p.dal = true;
  p.al = true;
  p.autoIncremento = true;
  // The call changes p as well as returning the visibility. With the automatic advance of the
  // dates on, the end date is hidden and p.al is switched off, so a hidden choice cannot go on
  // limiting the reading.
  v = AggiornaVisibilitaFiltri(p, ModoLetturaPec::Notifiche);
  EXPECT_FALSE(v.al);
  EXPECT_FALSE(p.al);
  EXPECT_FALSE(v.dataAl);
  EXPECT_TRUE(v.giorniAuto);

  QTemporaryDir d;
  const QString f = d.filePath(QStringLiteral("c.~30"));
  p.notifiche = true;
  p.dataDal = QDate(2024, 5, 1);
  p.numeroUltime = 45;
  ASSERT_TRUE(SalvaConfigPec(f, p));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(f, righe));
  // The configuration is a plain text file of 30 lines in which a value is known only by its
  // position. Adding or moving a line would shift the meaning of those after it.
  ASSERT_EQ(righe.size(), 30);
  EXPECT_EQ(righe[18], QString());  // line 19: notices ticked
  EXPECT_EQ(righe[29], QStringLiteral("ScNfilVx9Ukj"));
  ParametriPec letto;
  QString errore;
  ASSERT_TRUE(CaricaConfigPec(f, letto, errore));
  EXPECT_TRUE(errore.isEmpty());
  EXPECT_EQ(letto, p);
  righe[0] = QStringLiteral("si");
  righe[13] = QStringLiteral("tanti");
  ASSERT_TRUE(platform::SalvaRigheTesto(f, righe));
  ASSERT_TRUE(CaricaConfigPec(f, letto, errore));
  EXPECT_FALSE(letto.ultime);
  EXPECT_EQ(errore, QStringLiteral("Dati numerici errati"));

  ParametriLetturaPec r;
  int primo = 0, ultimo = 0;
  r.ultime = true;
  r.numeroUltime = 30;
  // The bounds start from 0 and both ends are included. Asking for 30 of 10 messages is cut to
  // 0..9, and 30 of 100 gives 70..99.
  IntervalloMessaggi(r, 10, primo, ultimo);
  EXPECT_EQ(std::pair(primo, ultimo), std::pair(0, 9));
  IntervalloMessaggi(r, 100, primo, ultimo);
  EXPECT_EQ(std::pair(primo, ultimo), std::pair(70, 99));
}

TEST_F(LetturaNotifichePec, LaFinestraScaricaINotificheDalServer) {
  QO_SALTA_SENZA_ORACOLI();
  ServerImapTest s;
  QO_SALTA_SENZA_SERVER_IMAP(s);
  s.Aggiungi(Pec("POSTA CERTIFICATA_ Ricevuta di consegna 6782414.txt"));
  // The window builds its connection from the stored account settings, not from Conto, so the
  // server's data is written into slot 2 of each array.
  AccountPecLettura[2] = QStringLiteral("127.0.0.1");
  AccountPortaImap[2] = QString::number(s.Porta());
  AccountImapUsaTls[2] = 1;
  AccountUtente[2] = s.Utente();
  // The setting holds the password in masked form, so it must be masked here as well; a plain one
  // would not be read back correctly at login.
  AccountPassword[2] = MascheraPassword(s.Password());
  platform::ImpostaFileCaMail(s.FileCertificato());
  PecSdiCartella = QStringLiteral("INBOX");
  QList<QStringList> riepilogo = elenco_.righe;
  // The handler is registered under the dialog's class name and acts as the person once the window
  // opens. It must be in place before ScaricaDatiPecDaRiepilogo is called, and the cast relies on
  // that name matching the type.
  porta().gestori["TFormDtPecSdi"] = [&](QDialog& f) {
    auto& w = static_cast<TFormDtPecSdi&>(f);
    EXPECT_TRUE(w.windowTitle().contains(
        QStringLiteral("Scarica i dati delle FE dalla pec leggendo le mail inviate dal SdI")));
    EXPECT_EQ(w.Edit_InfoBox->text(), QStringLiteral("INBOX"));
    // isHidden tells whether the button itself was hidden, whatever the state of the window around
    // it, whereas isVisible would also depend on the window being shown.
    EXPECT_FALSE(w.Button_Scarica->isHidden());
    w.Edit_InfoBox->setText(QString());
    EXPECT_TRUE(w.Button_Scarica->isHidden());
    // The folder has to be put back before the click, because an empty one hides the download
    // button.
    w.Edit_InfoBox->setText(QStringLiteral("INBOX"));
    test::Clicca(w, QStringLiteral("Button_Scarica"));
    test::Clicca(w, QStringLiteral("Button_Chiudi"));
  };
  EXPECT_TRUE(ScaricaDatiPecDaRiepilogo(riepilogo, 2024));
  // Column 3 is "Stato FE". The rows passed in are updated in place, so the summary can show the
  // new state without reading the documents again.
  EXPECT_EQ(riepilogo[1][3], QStringLiteral("Consegnata"));
  EXPECT_EQ(Testata(1).StatoFE, 3);
  // An ASSERT because back() on an empty list is undefined behaviour.
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("Aggiornato un solo documento")));
  EXPECT_TRUE(QFile::exists(QDir(DirTmp).filePath(QStringLiteral("Log_pec_SdI_01.tmp"))));
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The list the summary hands to the reader: the columns the reader works on, whether or not
// the summary shows them, with the identifier and delivery date from the header's
// exchange-system data, so that a notice written back keeps them.
TEST(NotifichePec, LElencoDelRiepilogoPortaIDatiSdiDellaTestata) {
  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDatiPec, false);
  std::vector<RigaRiepilogo> righe(3);
  righe[0].Numero = 4;
  righe[0].Giorno = 5;
  righe[0].Mese = 6;
  righe[0].AnnoData = 2024;
  righe[0].NumeroAlfa = QStringLiteral("4/A");
  righe[0].Bollettario = 1;
  righe[0].StatoFE = 3;
  righe[0].FileXml = QStringLiteral("IT01234567890_00004");
  // Same layout as in the stored header: counting from 0, field 8 is the identifier and field 10
  // the delivery date. Field 9 holds a text here and must not be taken for either.
  righe[0].DatiSdi = QStringLiteral("^1|2|3|4|5|6|7|8|123456|Consegnata|10/06/2024||");
  righe[1].Numero = 7;  // not shown
  righe[2].Numero = 9;
  // The last argument lists the indexes of the visible rows, in order. Rows 0 and 2 are shown, so
  // number 7 must not reach the reader.
  const QList<QStringList> e = ElencoRiepilogoPerPec(c, righe, {0, 2});
  // The title row plus the two visible rows.
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[0], (QStringList{"Progr.", "Data", "Fatt", "Stato FE", "File XML", "Data Cons (SdI)",
                               "Sdi/file (SdI)", "/B"}));
  // Not a public-administration invoice: state 3 reads "Consegnata".
  EXPECT_EQ(e[1], (QStringList{"4", "05/06/2024", "4/A", "Consegnata", "IT01234567890_00004",
                               "10/06/2024", "123456", "B"}));
  EXPECT_EQ(e[2][0], QStringLiteral("9"));
  // An invoice without exchange-system data gives empty cells, and the row keeps its full set of
  // columns.
  EXPECT_EQ(e[2][5], QString());
  const ElencoFatturePec elenco = CopiaElencoRiepilogo(e);
  EXPECT_EQ(elenco.Cella(1, QStringLiteral("Sdi/file (SdI)")), QStringLiteral("123456"));
}

// The two readings of the certified mailbox (the exchange system's notices and the received
// invoices) each keep a set of values of their own: storing one leaves the other as it was,
// and each opens again with what was stored for it.
class ValoriLetturaPecTest : public test::AmbienteTest {};

TEST_F(ValoriLetturaPecTest, OgniLetturaRitrovaIValoriSuoiSenzaToccareQuelliDellAltra) {
  // The values are chosen to differ between the two readings, such as 12 and 40 messages or two
  // folder names, so a value stored in the wrong place is noticed.
  ParametriPec notifiche;
  notifiche.cartella = QStringLiteral("Notifiche SdI");
  notifiche.account = 1;
  notifiche.ultime = true;
  notifiche.numeroUltime = 12;
  notifiche.daNumero = true;
  notifiche.da = 3;
  notifiche.a = 9;
  notifiche.dal = true;
  notifiche.dataDal = QDate(2024, 3, 1);
  notifiche.al = true;
  notifiche.dataAl = QDate(2024, 4, 30);
  notifiche.segnaLette = true;
  notifiche.scaricaAcquisti = false;
  notifiche.importaAuto = true;
  notifiche.conferma = true;
  // Whether the notices are archived is a setting of its own, not of either reading.
  notifiche.notifiche = ArchiviaNotifichePecOk;

  ParametriPec fatture;
  fatture.cartella = QStringLiteral("Fatture");
  fatture.account = 0;
  fatture.numeroUltime = 40;
  fatture.dataDal = QDate(2023, 12, 1);
  fatture.autoIncremento = true;
  fatture.giorniAuto = 7;
  fatture.scaricaAcquisti = false;
  fatture.importaAuto = true;
  fatture.conferma = true;
  fatture.notifiche = ArchiviaNotifichePecOk;

  // Both sets are stored before either is loaded. Loading one straight after storing it would not
  // show whether the second store had overwritten it.
  MemorizzaParametriPec(ModoLetturaPec::Notifiche, notifiche);
  MemorizzaParametriPec(ModoLetturaPec::FeRicevute, fatture);

  EXPECT_EQ(CaricaParametriPec(ModoLetturaPec::Notifiche), notifiche);
  // The received invoices' reading always downloads them: no choice of its own is kept.
  ParametriPec attese = fatture;
  // It was stored as false and must come back as true, while the other values return as stored.
  attese.scaricaAcquisti = true;
  EXPECT_EQ(CaricaParametriPec(ModoLetturaPec::FeRicevute), attese);
}

}  // namespace
}  // namespace qo
