// The export of electronic invoices for the accountant and the zip archive for the exchange
// system, driven through the window as a person uses it: groups of invoices into numbered
// folders or archives, the prefix of the copied files, the default archive name, cancelling,
// the certified-mail marks and posting after a mail sent to the exchange system, and a full
// disk. Archives are read back with Python's zipfile, not with our reader.

#include "einvoice/accountant/accountant_export.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store_test_support.h"
#include "einvoice/accountant/accountant_export_rules.h"
#include "einvoice/accountant/accountant_export_window.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "office/mail/mail_accounts.h"
#include "office/mail/mail_sending.h"
#include "office/mail/mail_window.h"
#include "platform/mail/smtp_client.h"
#include "platform/radio_group.h"
#include "support/full_disk.h"
#include "support/mail_server.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace qo {
namespace {

// Runs the accountant export through its window and checks what it leaves on disk, in the document
// store, in the messages and in the mails. The fixture tests put XML files in a year folder,
// describe the same invoices in parallel field lists, and call Esporta, whose handler works the
// window while the export call is still running. Rows and files meet by file name, which this
// helper builds for both sides: 7 gives IT01234567890_00007.xml. Mails and postings end in
// recorders installed by SetUp, except in the test with a mail server, which puts the real mail
// window in their place. The last test opens no window and checks the rules directly.
QString NomeXml(int n) {
  return QStringLiteral("IT01234567890_%1.xml").arg(n, 5, 10, QLatin1Char('0'));
}

// The names of an archive's entries, each with its compression method, as Python's zipfile
// reads them; the archive must pass zipfile's own check of every entry.
std::map<QString, int> VociZip(const QString& zip) {
  QProcess p;
  // With -c, Python puts the archive path in sys.argv[1]. A failed assert or an unreadable archive
  // ends the script with a non-zero exit code and a traceback on standard error, which the exit
  // code check below reports.
  p.start(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "assert z.testzip() is None\n"
                      "for i in z.infolist(): print(i.filename + '|' + str(i.compress_type))\n"),
       zip});
  // The exit code and the whole output are there only once the process has ended, so the wait
  // comes before both reads.
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Keyed by entry name: two entries of the same name would count once, so the size is the number
  // of distinct names. A line such as "a.xml|8" is cut at the bar into name and method.
  std::map<QString, int> voci;
  for (const QString& riga :
       QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    voci[riga.section(u'|', 0, 0)] = riga.section(u'|', 1, 1).toInt();
  return voci;
}

// Counts the files directly in the folder, not those in its subfolders. A folder that does not
// exist gives 0, so a missing output shows up as a wrong count.
int FileInCartella(const QString& cartella) {
  return int(QDir(cartella).entryList(QDir::Files).size());
}

// Fixture that points the exchange folder and the XML year folder at places of its own and
// replaces the mail window and the posting service with recorders.
class EsportazioneCommercialista : public test::ArchivioDocTest {
 protected:
  // The base fixture is set up first, so the folders and services assigned here are the ones in
  // force when the test body starts.
  void SetUp() override {
    ArchivioDocTest::SetUp();
    DirScambio = Percorso("Scambio");
    CartellaAnnoXml = Percorso("FattureXml/Anno_2024");
    ASSERT_TRUE(QDir().mkpath(DirScambio));
    ASSERT_TRUE(QDir().mkpath(CartellaAnnoXml));
    // Stands in for the mail window: it keeps the arguments the tests compare, drops the two copy
    // addresses and answers with esitoMail_. The lambda holds this, so it can be called only while
    // the fixture lives.
    ServiziVicini().ApriFinestraEmail = [this](const QString& a, const QString&, const QString&,
                                               int tipo, const QString& allegati,
                                               const QString& corpo, const QString& oggetto) {
      mail_.push_back({a, QString::number(tipo), allegati, corpo, oggetto});
      return esitoMail_;
    };
    // Records which invoice was to be posted instead of posting it, so the tests can check the
    // numbers, their order and that none comes twice.
    ServiziFinestraFEInstallati().ContabilizzaFattura = [this](const Documento& doc) {
      contabilizzati_.push_back({doc.Numero, doc.Anno, doc.Bollettario});
    };
  }

  // n invoices of 2024, series A, each with its XML in the year folder (bytes bytes each,
  // random when casuali so that no compression shrinks them).
  void CreaFile(int n, int byte = 200, bool casuali = false) {
    // Numbers start at 1 as in ListeFatture, so calling both with the same n gives every row its
    // file.
    for (int i = 1; i <= n; ++i) {
      QByteArray dati(byte, 'x');
      if (casuali)
        for (char& c : dati) c = char(QRandomGenerator::global()->bounded(256));
      QFile f(CartellaAnnoXml + u'/' + NomeXml(i));
      // A failed ASSERT leaves this helper only: the calling test is marked as failed but goes on
      // running.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(dati), dati.size());
    }
  }

  // The summary's lists of invoices 1..n.
  struct Liste {
    // Parallel lists: the same position in all six describes one invoice, so a row must be added
    // to all of them together.
    QString prefissi, files, nomi, date, numeri, serie;
  };
  // Adds one FormattaCampo field per invoice to each list in the same pass, which keeps the six
  // lists aligned. With n at 0 they all stay empty.
  static Liste ListeFatture(int n) {
    Liste l;
    for (int i = 1; i <= n; ++i) {
      l.numeri += FormattaCampo(QString::number(i));
      // The day stays between 1 and 28, valid in any month: invoice 1 gets 02/03/2024, invoice 27
      // gets 28/03 and invoice 28 goes back to 01/03. The mail body expected in the
      // exchange-system test relies on these dates.
      l.date +=
          FormattaCampo(QStringLiteral("%1/03/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
      l.nomi += FormattaCampo(QStringLiteral("Cliente %1").arg(i));
      l.serie += FormattaCampo(QStringLiteral("A"));
      l.files += FormattaCampo(NomeXml(i));
      // The number is padded to five digits, so invoice 7 gets the prefix 2024-A-00007-.
      l.prefissi += FormattaCampo(QStringLiteral("2024-A-%1-").arg(i, 5, 10, QLatin1Char('0')));
    }
    return l;
  }

  // The window opened by the export, worked by the test's handler.
  struct Risultato {
    bool fatto = false;
    QString cartella;
    // No export can return -1 as a count, so a test that expects 0 also proves that the export
    // wrote the value.
    int conteggio = -1;
    bool apri = false;
  };
  // Registers the handler, runs the export and gathers its return value and its output arguments.
  // The handlers capture locals of the test by reference, which works because the window is opened
  // and closed within this call.
  Risultato Esporta(const Liste& l, bool modoSdi, bool vendite, const QString& nomeCartella,
                    std::function<void(TFormExpComm&)> gestore) {
    // Must be registered before the export starts, since the export opens the window itself. The
    // cast is not checked, so this key must belong to a TFormExpComm.
    porta().gestori["FormExpComm"] = [gestore](QDialog& d) {
      gestore(static_cast<TFormExpComm&>(d));
    };
    Risultato r;
    // The lists are all strings, so two swapped arguments would still compile: the series go
    // before the folder name, the other five after it. The last argument tells sales invoices from
    // purchase invoices.
    r.fatto = EsportaFattureCommercialista(r.cartella, r.conteggio, l.serie, r.apri, nomeCartella,
                                           l.prefissi, l.files, l.nomi, l.date, l.numeri, modoSdi,
                                           vendite ? TipoDocFattura : TipoDocFatturaAcquisto);
    return r;
  }

  // Sets the accountant options on the window and confirms.
  struct Scelte {
    // The tests fill this struct by position (crea, nome, prefisso, zip, mail, gruppo), so
    // changing the order of the fields would silently change the meaning of their initialisers.
    bool crea = false;
    QString nome;
    bool prefisso = false;
    bool zip = false;
    bool mail = false;
    int gruppo = 0;  // 0: no groups
  };
  // Sets every option listed in Scelte, whatever the window proposed or remembered, so a test's
  // outcome does not depend on earlier choices. The certified-mail check and the address are not
  // covered: a test that needs them sets them before calling this.
  static void ConfermaCon(TFormExpComm& f, const Scelte& s) {
    f.CheckBox1_Crea->setChecked(s.crea);
    f.Edit1_CartNew->setText(s.nome);
    f.RadioGroup1->ImpostaItemIndex(s.prefisso ? 1 : 0);
    f.CheckBox2_Zip->setChecked(s.zip);
    f.CheckBox_Mail->setChecked(s.mail);
    // Grouping is on only for a positive size; with 0 the check is off and the number in the box
    // does not matter.
    f.CheckBox_grp->setChecked(s.gruppo > 0);
    f.JvSpinEdit_grp->setValue(s.gruppo);
    // The click comes last, so that the export starts with all the options above already in place.
    test::Clicca(f, "BitBtn1");
  }

  // One call to the recorded mail window. The type is kept as text, so it is compared with "1" and
  // not with the number.
  struct Mail {
    QString a, tipo, allegati, corpo, oggetto;
  };
  // One posting request; serie holds the document's Bollettario, a number, not the letter used in
  // the lists.
  struct Contabilizzazione {
    int numero, anno, serie;
  };
  // Grows with each mail window opened during the test, so a test that loops over cases must clear
  // it, and contabilizzati_ too, at the start of each case.
  std::vector<Mail> mail_;
  // What the recorded mail window returns: 1 for a mail sent, 0 for one not sent. It must be set
  // before Esporta is called.
  int esitoMail_ = 1;
  std::vector<Contabilizzazione> contabilizzati_;
};

// 25 checked invoices in groups of 10: three folders or three archives "_01", "_02", "_03"
// with 10, 10 and 5 files, and the count of every file.
TEST_F(EsportazioneCommercialista, VenticinqueFattureAGruppiDiDieci) {
  CreaFile(25);
  const Liste l = ListeFatture(25);
  struct Caso {
    const char* nome;
    Scelte scelte;
    QStringList uscite;  // folders or archives, in the exchange folder
    QString messaggio;
  };
  // The messages show the path with the platform's separators and are compared whole, so the
  // expected text is built from the same form.
  const QString base = QDir::toNativeSeparators(DirScambio);
  const Caso casi[] = {
      {"cartelle",
       {true, QStringLiteral("Export"), false, false, false, 10},
       {QStringLiteral("Export_01"), QStringLiteral("Export_02"), QStringLiteral("Export_03")},
       QStringLiteral("E’ stata creata la cartella: ") + base + QDir::separator() +
           QStringLiteral("Export\r\n con 25 file da comprimere e inviare al Commercialista")},
      {"archivi",
       {false, QStringLiteral("Invio"), false, true, false, 10},
       {QStringLiteral("Invio_01.zip"), QStringLiteral("Invio_02.zip"),
        QStringLiteral("Invio_03.zip")},
       QStringLiteral("Sono stati esportati nella cartella: ") + base +
           QStringLiteral(
               " 25 file, ed è stato creato anche il file compresso da inviare al Commercialista")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Drops the messages of the previous case, because the check at the end wants exactly one.
    porta().messaggi.clear();
    QString conteggioMostrato;
    // The proposed name FE-Emesse is replaced by ConfermaCon with the name of the case, which is
    // why the outputs are called Export_ and Invio_.
    const Risultato r = Esporta(l, false, true, QStringLiteral("FE-Emesse"), [&](TFormExpComm& f) {
      conteggioMostrato = f.Label_Conta->text();
      ConfermaCon(f, c.scelte);
    });
    EXPECT_EQ(conteggioMostrato, "25 doc.");
    EXPECT_TRUE(r.fatto);
    EXPECT_EQ(r.conteggio, 25);
    EXPECT_TRUE(r.apri);
    // The folder returned is the export folder itself, also when the files went into new folders
    // below it.
    EXPECT_EQ(r.cartella, DirScambio);
    const int attesi[] = {10, 10, 5};
    // Collects the names from all three groups. The group sizes add up to 25, so 25 distinct names
    // mean that no invoice is missing and none is in two groups.
    std::set<QString> tutti;
    for (int g = 0; g < 3; ++g) {
      const QString uscita = DirScambio + u'/' + c.uscite[g];
      if (c.scelte.zip) {
        const std::map<QString, int> voci = VociZip(uscita);
        EXPECT_EQ(int(voci.size()), attesi[g]) << c.uscite[g].toStdString();
        for (const auto& [nome, metodo] : voci) {
          // Method 8 is deflate in the zip format; 0 would mean that the entry was stored without
          // compression.
          EXPECT_EQ(metodo, 8) << "deflate";
          tutti.insert(nome);
        }
      } else {
        EXPECT_EQ(FileInCartella(uscita), attesi[g]) << c.uscite[g].toStdString();
        for (const QString& nome : QDir(uscita).entryList(QDir::Files)) tutti.insert(nome);
      }
    }
    EXPECT_EQ(tutti.size(), 25u) << "ogni fattura una volta";
    // One message for the whole export, not one for each group, and the folder in it is named
    // without the _01 suffix.
    ASSERT_EQ(porta().testiMostrati(), QStringList{c.messaggio});
  }
}

// With the prefix chosen, the file of invoice 19 of series A of 2019 is copied under its name
// preceded by 2019-A-00019-; with the archive, the whole new folder is packed beside it and the
// archive's path is on the clipboard.
TEST_F(EsportazioneCommercialista, IlPrefissoPrecedeIlNomeDelFileCopiato) {
  // Moves the year folder for this test only, since its invoice is of 2019 and SetUp points at
  // 2024.
  CartellaAnnoXml = Percorso("FattureXml/Anno_2019");
  ASSERT_TRUE(QDir().mkpath(CartellaAnnoXml));
  const QString file = QStringLiteral("IT01234567890_00019.xml");
  {
    // The inner block destroys the QFile, which flushes and closes it before the export reads the
    // content.
    QFile f(CartellaAnnoXml + u'/' + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<FatturaElettronica/>");
  }
  Liste l;
  l.numeri = FormattaCampo(QStringLiteral("19"));
  l.date = FormattaCampo(QStringLiteral("15/05/2019"));
  l.nomi = FormattaCampo(QStringLiteral("Ferramenta Rossi"));
  l.serie = FormattaCampo(QStringLiteral("A"));
  l.files = FormattaCampo(file);
  l.prefissi = FormattaCampo(QStringLiteral("2019-A-00019-"));
  QString voce;
  const Risultato r = Esporta(l, false, true, QString(), [&](TFormExpComm& f) {
    // Read inside the handler, while the window exists. The row joins the fields of three lists:
    // number, date and customer name.
    voce = f.CheckListBox1->item(0)->text();
    ConfermaCon(f, {true, QStringLiteral("Per il commercialista"), true, true, false, 0});
  });
  EXPECT_EQ(voce, "19 - 15/05/2019 -> Ferramenta Rossi");
  EXPECT_TRUE(r.fatto);
  EXPECT_EQ(r.conteggio, 1);
  const QString copia = DirScambio + QStringLiteral("/Per il commercialista/2019-A-00019-") + file;
  QFile letto(copia);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly)) << copia.toStdString();
  EXPECT_EQ(letto.readAll(), QByteArray("<FatturaElettronica/>"));
  const QString archivio = DirScambio + QStringLiteral("/Per il commercialista.zip");
  const std::map<QString, int> voci = VociZip(archivio);
  ASSERT_EQ(voci.size(), 1u);
  // The entry is the prefixed file name alone, with no folder part before it.
  EXPECT_EQ(voci.begin()->first, QStringLiteral("2019-A-00019-") + file);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(archivio));
}

// No name and the archive only: "FE.zip" in the export folder, with the files that exist (a
// file missing from the year folder is left out and not counted).
TEST_F(EsportazioneCommercialista, SenzaNomeLArchivioEFEZip) {
  CreaFile(3);
  // Invoice 2 stays in the lists but has no file any more, so three rows must give a count of 2.
  ASSERT_TRUE(QFile::remove(CartellaAnnoXml + u'/' + NomeXml(2)));
  const Risultato r = Esporta(ListeFatture(3), false, true, QString(), [&](TFormExpComm& f) {
    ConfermaCon(f, {false, QString(), false, true, false, 0});
  });
  EXPECT_TRUE(r.fatto);
  EXPECT_EQ(r.conteggio, 2);
  const std::map<QString, int> voci = VociZip(DirScambio + QStringLiteral("/FE.zip"));
  EXPECT_EQ(voci.size(), 2u);
  EXPECT_TRUE(voci.count(NomeXml(1)) && voci.count(NomeXml(3)));
  // FE.zip is the only file at the top of the exchange folder: no loose copy of an invoice is left
  // beside it.
  EXPECT_EQ(FileInCartella(DirScambio), 1);
}

// A new folder with its name left blank is "FE", never the export folder itself: only the
// chosen files are copied and packed, whatever else the exchange folder holds.
TEST_F(EsportazioneCommercialista, UnaNuovaCartellaSenzaNomeEFE) {
  CreaFile(2);
  // A file that has nothing to do with the export. If the blank name were taken as the exchange
  // folder itself, this file would end up in the archive.
  ASSERT_TRUE(platform::SalvaFileIntero(DirScambio + QStringLiteral("/altro.txt"), "non mio"));
  const Risultato r = Esporta(ListeFatture(2), false, true, QString(), [&](TFormExpComm& f) {
    ConfermaCon(f, {true, QStringLiteral("  "), false, true, false, 0});
  });
  EXPECT_TRUE(r.fatto);
  EXPECT_EQ(r.conteggio, 2);
  EXPECT_EQ(FileInCartella(DirScambio + QStringLiteral("/FE")), 2);
  const std::map<QString, int> voci = VociZip(DirScambio + QStringLiteral("/FE.zip"));
  // The whole map is compared, so an extra entry such as altro.txt fails as surely as a missing
  // invoice.
  EXPECT_EQ(voci, (std::map<QString, int>{{NomeXml(1), 8}, {NomeXml(2), 8}}));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QString::fromUtf8("E’ stata creata la cartella: ") + QDir::toNativeSeparators(DirScambio) +
      QStringLiteral("/FE\r\n con 2 file")))
      << porta().testiMostrati().join('\n').toStdString();
}

// The archive goes to the accountant through the program's mail window and a real mail server
// on the loopback address; the attachment, read by Python's email package, is the archive of
// the chosen files.
TEST_F(EsportazioneCommercialista, LArchivioPartePerPecColServerDiPosta) {
  test::ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  AccountTipoInvio[2] = 3;
  AccountHostSmtp[2] = QStringLiteral("127.0.0.1");
  AccountUtente[2] = server.Utente();
  // The account table holds the password in the form given by MascheraPassword, so the plain one
  // from the server must go through it first.
  AccountPassword[2] = MascheraPassword(server.Password());
  AccountIndirizzo[2] = QStringLiteral("fatture@pec.ufficio.it");
  AccountUsaTls[2] = 0;
  // The mail client is given the test server's own certificate as its authority file, since no
  // public authority vouches for a server started by a test.
  platform::ImpostaFileCaMail(server.FileCertificato());
  ImpostaPortaSmtpProva(server.Porta());
  // Replaces the recorder installed by SetUp with the real mail window, so in this test mail_
  // stays empty and the checks read what the server received.
  ServiziVicini().ApriFinestraEmail = [](const QString& a, const QString& cc, const QString& ccn,
                                         int tipo, const QString& allegati, const QString& corpo,
                                         const QString& oggetto) {
    return ApriFinestraEmail(a, cc, ccn, nullptr, nullptr, tipo, false, false, QString(), allegati,
                             corpo, oggetto);
  };
  // The mail window opens while the export is still running, so its handler must be in place
  // before Esporta is called.
  porta().gestori[QStringLiteral("TFormEmail")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Invia"));
  };
  CreaFile(3);
  const Risultato r =
      Esporta(ListeFatture(3), false, true, QStringLiteral("Marzo"), [&](TFormExpComm& f) {
        f.CheckBox_pec->setChecked(true);
        f.Edit_Mail->setText(QStringLiteral("studio@pec.commercialista.it"));
        ConfermaCon(f, {false, QStringLiteral("Marzo"), false, true, true, 0});
      });
  EXPECT_TRUE(r.fatto);
  EXPECT_EQ(r.conteggio, 3);
  // When the archive goes by mail, the export does not ask for the folder to be opened.
  EXPECT_FALSE(r.apri);
  ASSERT_EQ(server.Ricevuti(), 1);
  const QJsonObject mail = server.Leggi(1);
  EXPECT_EQ(mail[u"rcpt_tos"].toArray().first().toString(), "studio@pec.commercialista.it");
  EXPECT_TRUE(mail[u"subject"].toString().startsWith("Invio Marzo.zip"))
      << mail[u"subject"].toString().toStdString();
  EXPECT_TRUE(mail[u"body"].toString().startsWith("Invio documenti: 1 - "));
  const QJsonArray allegati = mail[u"attachments"].toArray();
  ASSERT_EQ(allegati.size(), 1);
  EXPECT_EQ(allegati[0].toObject()[u"nome"].toString(), "Marzo.zip");
  // The attachment is decoded from base64 and saved as a file because VociZip reads an archive
  // from a path.
  const QString ricevuto = DirDati + QStringLiteral("/ricevuto.zip");
  ASSERT_TRUE(platform::SalvaFileIntero(
      ricevuto, QByteArray::fromBase64(allegati[0].toObject()[u"dati"].toString().toLatin1())));
  EXPECT_EQ(VociZip(ricevuto),
            (std::map<QString, int>{{NomeXml(1), 8}, {NomeXml(2), 8}, {NomeXml(3), 8}}));
}

// Cancelling returns false and copies nothing, but the options shown are remembered, for the
// side of the documents only.
TEST_F(EsportazioneCommercialista, AnnullareNonCopiaMaRicordaLeOpzioni) {
  CreaFile(2);
  // Both sides start from the same known values, opposite to the choices made in the handler, so a
  // change on the purchase side and none on the sales side can both be seen.
  ExpCommZipOk = ExpCommZip2Ok = true;
  ExpCommCreaCartellaOk = ExpCommCreaCartella2Ok = false;
  const Risultato r =
      Esporta(ListeFatture(2), false, false, QStringLiteral("FE-Ricevute"), [&](TFormExpComm& f) {
        // The count and the action button follow the checks.
        test::Clicca(f, "Button_Nessuno");
        EXPECT_EQ(f.Label_Conta->text(), "0 doc.");
        EXPECT_FALSE(f.BitBtn1->isEnabled());
        test::Clicca(f, "Button_Tutti");
        EXPECT_EQ(f.Label_Conta->text(), "2 doc.");
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        // The name passed to Esporta is the one the window proposes.
        EXPECT_EQ(f.Edit1_CartNew->text(), "FE-Ricevute");
        f.CheckBox2_Zip->setChecked(false);
        f.CheckBox1_Crea->setChecked(true);
        f.CheckBox_grp->setChecked(true);
        f.JvSpinEdit_grp->setValue(7);
        f.Edit2_Perc->setText(QStringLiteral("/tmp/altrove"));
        // Leaves through the cancel button after changing the options, so anything remembered
        // below was stored without an export.
        test::Clicca(f, "BitBtn2");
      });
  EXPECT_FALSE(r.fatto);
  EXPECT_EQ(r.conteggio, 0);
  EXPECT_FALSE(r.apri);
  // Looks for folders as well as files: cancelling must not leave even the new folder whose option
  // was checked.
  EXPECT_TRUE(QDir(DirScambio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(porta().messaggi.empty());
  // The names with a 2 belong to purchase documents, the side this call was made for.
  EXPECT_FALSE(ExpCommZip2Ok);
  EXPECT_TRUE(ExpCommCreaCartella2Ok);
  EXPECT_TRUE(ExpCommGruppi2Ok);
  EXPECT_EQ(ExpCommGruppo2, 7);
  EXPECT_EQ(ExpCommCartella2, "/tmp/altrove");
  EXPECT_TRUE(ExpCommZipOk) << "le opzioni delle vendite restano";
  EXPECT_FALSE(ExpCommCreaCartellaOk);
}

// The exchange-system mode: the window starts with its own options; with the mail sent each
// group's archive goes in its own mail, every checked invoice gets its certified-mail mark and
// the invoices not posted yet are posted, once each; a mail not sent marks nothing.
TEST_F(EsportazioneCommercialista, ArchivioPerLoSdiSegnaEContabilizza) {
  CreaArchivioVuoto();
  // With groups of 10, 12 invoices give one full group and one of 2, hence two archives and two
  // mails.
  const int n = 12;
  for (int i = 1; i <= n; ++i) {
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Numero = i;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = 100 + i;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = 100 + i;
    t.NUM_FATT = i;
    // The same formula as in ListeFatture, so the stored date and the date in the list agree for
    // each invoice.
    t.DGG = std::uint16_t(i % 28 + 1);
    t.DMM = 3;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Cliente %1").arg(i);
    // Invoices 2 and 5 count as posted already and must not be posted again.
    t.ScaricatoMag = (i == 2 || i == 5) ? AggiornatoMagazzino : 0;
    // Invoice 3 starts with bit 8, the certified-mail mark, already set; the others start at 1,
    // where that bit is clear (1 & 8 is 0). Invoice 3 is not posted yet, so it must still be
    // posted.
    t.StampatoDoc3 = i == 3 ? 8 : 1;
    ASSERT_TRUE(ScriviDocumento(doc, true, false));
  }
  CreaFile(n);
  IndirizzoPecSdi = QStringLiteral("sdi07@pec.fatturapa.it");
  ZipArchivioPecOk = true;
  ZipArchivioCartella.clear();

  struct Caso {
    const char* nome;
    int esitoMail;
  };
  // The case without a sent mail must come first: the other one writes the marks to the stored
  // documents, and they would still be there in a later case.
  for (const Caso c : {Caso{"mail non inviata", 0}, Caso{"mail inviata", 1}}) {
    SCOPED_TRACE(c.nome);
    esitoMail_ = c.esitoMail;
    mail_.clear();
    contabilizzati_.clear();
    std::map<QString, bool> visibili;
    const Risultato r = Esporta(ListeFatture(n), true, true, QString(), [&](TFormExpComm& f) {
      // isVisibleTo asks whether a control would show if the form did, so the result depends on
      // the options and not on whether the window is on screen.
      for (const char* nome : {"CheckBox1_Crea", "CheckBox2_Zip", "Edit_Mail", "CheckBox_pec",
                               "RadioGroup1", "Edit1_CartNew", "CheckBox_Mail", "JvSpinEdit_grp"})
        visibili[QString::fromLatin1(nome)] =
            test::Controllo<QWidget>(f, QString::fromLatin1(nome))->isVisibleTo(&f);
      EXPECT_EQ(f.CheckBox_Mail->text(), "Inviare il file compresso per pec");
      EXPECT_TRUE(f.CheckBox_grp->isChecked());
      EXPECT_EQ(f.JvSpinEdit_grp->value(), 10);
      EXPECT_EQ(f.BitBtn1->text(), "Crea file compresso");
      // Clicked directly and not through ConfermaCon, which would overwrite the starting options
      // that this test is about.
      test::Clicca(f, "BitBtn1");
    });
    const std::map<QString, bool> attesi = {{"CheckBox1_Crea", false}, {"CheckBox2_Zip", false},
                                            {"Edit_Mail", false},      {"CheckBox_pec", false},
                                            {"RadioGroup1", false},    {"Edit1_CartNew", false},
                                            {"CheckBox_Mail", true},   {"JvSpinEdit_grp", true}};
    EXPECT_EQ(visibili, attesi);
    EXPECT_TRUE(r.fatto);
    EXPECT_EQ(r.conteggio, n);
    EXPECT_FALSE(r.apri) << "con la mail la cartella non si apre";
    EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
    // Two archives, each named after its first invoice, each in its own mail.
    const QString zip1 = DirScambio + u'/' + QStringLiteral("IT01234567890_00001.zip");
    const QString zip2 = DirScambio + u'/' + QStringLiteral("IT01234567890_00011.zip");
    // In the second case an archive of the same name is already there from the first; 10 entries
    // again mean that it was replaced and not extended.
    EXPECT_EQ(VociZip(zip1).size(), 10u);
    EXPECT_EQ(VociZip(zip2).size(), 2u);
    // Two mails in both cases: a first mail that is not sent does not keep the second group from
    // being offered.
    ASSERT_EQ(mail_.size(), 2u);
    EXPECT_EQ(mail_[0].a, "sdi07@pec.fatturapa.it");
    EXPECT_EQ(mail_[0].tipo, "1");
    EXPECT_EQ(mail_[0].allegati, FormattaCampo(zip1));
    EXPECT_EQ(mail_[0].oggetto, "Invio IT01234567890_00001.zip");
    EXPECT_TRUE(mail_[0].corpo.startsWith(
        QStringLiteral("Invio documenti: 1 - 02/03/2024,  2 - 03/03/2024,  ")))
        << mail_[0].corpo.toStdString();
    EXPECT_EQ(mail_[1].allegati, FormattaCampo(zip2));

    std::vector<int> numeri;
    for (const Contabilizzazione& k : contabilizzati_) {
      numeri.push_back(k.numero);
      EXPECT_EQ(k.anno, 2024);
      // The documents were written without setting a Bollettario and are read back under 0, while
      // the lists show the series as A.
      EXPECT_EQ(k.serie, 0);
    }
    for (int i = 1; i <= n; ++i) {
      // Read again from the store, so the check sees what was saved and not the copies made by the
      // test.
      const std::optional<Documento> doc = LeggiDocumento(TipoDocFattura, 2024, 0, i);
      ASSERT_TRUE(doc.has_value());
      const bool segnato = (doc->Testata.REC.StampatoDoc3 & 8) != 0;
      // Without a sent mail only invoice 3 carries the mark, because it had it from the start;
      // with one, all twelve do.
      EXPECT_EQ(segnato, c.esitoMail == 1 || i == 3) << "fattura " << i;
      // The status is kept in both the key and the header, and marking must change the two
      // together.
      if (c.esitoMail == 1) EXPECT_EQ(doc->Chiave.StampatoDoc3, doc->Testata.REC.StampatoDoc3);
    }
    // Comparing vectors also checks the order and would show a number posted twice.
    if (c.esitoMail == 1)
      EXPECT_EQ(numeri, (std::vector<int>{1, 3, 4, 6, 7, 8, 9, 10, 11, 12}))
          << "già contabilizzate: 2 e 5";
    else
      EXPECT_TRUE(numeri.empty());
  }
  EXPECT_TRUE(ZipArchivioPecOk);
}

// A full disk: a copy or an archive that cannot be written is told, left out of the count,
// leaves no file behind and is never reported as exported.
TEST_F(EsportazioneCommercialista, UnDiscoPienoSiDiceENonSiContaMai) {
  // Each file is 64 KiB against a limit of 16 KiB, so not even one fits. The bytes must be random:
  // 64 KiB of the same letter would deflate to far less than the limit and the archive would be
  // written. The files are created before the limit applies.
  CreaFile(3, 64 * 1024, true);
  struct Caso {
    const char* nome;
    Scelte scelte;
    QString errore;
  };
  const Caso casi[] = {
      {"copia",
       {true, QStringLiteral("Copie"), false, false, false, 0},
       QStringLiteral("non è stato copiato")},
      {"archivio", {false, QString(), false, true, false, 0}, QStringLiteral("non è stato creato")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    Risultato r;
    {
      // The limit lasts until the end of this block, so it covers the export but not the checks
      // that follow.
      test::DiscoPieno pieno(16 * 1024);
      r = Esporta(ListeFatture(3), false, true, QString(),
                  [&](TFormExpComm& f) { ConfermaCon(f, c.scelte); });
    }
    EXPECT_FALSE(r.fatto);
    EXPECT_EQ(r.conteggio, 0);
    EXPECT_FALSE(r.apri);
    const QStringList testi = porta().testiMostrati();
    // One message in all, although none of the three invoices could be written.
    ASSERT_EQ(testi.size(), 1) << testi.join(u'\n').toStdString();
    EXPECT_TRUE(testi[0].contains(c.errore)) << testi[0].toStdString();
    EXPECT_FALSE(testi[0].contains(QStringLiteral("Sono stati esportati")));
    // Goes into subfolders too, because a partial copy would lie in the new folder Copie. Only
    // files are looked for, so an empty folder left behind does not fail the test.
    QDirIterator it(DirScambio, QDir::Files, QDirIterator::Subdirectories);
    QStringList rimasti;
    while (it.hasNext()) rimasti << it.next();
    EXPECT_TRUE(rimasti.isEmpty()) << rimasti.join(u'\n').toStdString();
  }
}

// The labels and the options shown follow the options chosen.
TEST(AspettoEsportazioneCommercialista, EtichetteEOpzioniMostrate) {
  struct Caso {
    const char* nome;
    // The options given to the rules; the fields after these are the labels and the visibility
    // expected from them.
    bool crea, zip, mail, pec;
    const char* etichettaNome;
    const char* titoloCartella;
    const char* azione;
    bool nome_, prefisso, mailMostrata, indirizzo;
    const char* etichettaIndirizzo;
  };
  // In these rows the prefix follows the new folder and the mail option follows the archive: with
  // a folder alone the mail is hidden although it is checked. The name is shown when either the
  // folder or the archive is chosen.
  const Caso casi[] = {
      {"cartella e zip", true, true, true, false, "Nome cartella e file (zip)",
       " Cartella su cui creare il file ", "Crea file compresso", true, true, true, true,
       "Indirizzo mail Commercialista"},
      {"solo cartella", true, false, true, false, "Nome nuova cartella",
       " Cartella su cui esportare ", "Esporta documenti", true, true, false, false,
       "Indirizzo mail Commercialista"},
      {"solo zip per pec", false, true, true, true, "Nome file (zip)",
       " Cartella su cui creare il file ", "Crea file compresso", true, false, true, true,
       "Indirizzo pec Commercialista"},
      {"nulla", false, false, false, false, "Nome file (zip)", " Cartella su cui esportare ",
       "Esporta documenti", false, false, false, false, "Indirizzo mail Commercialista"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    OpzioniEsportazioneComm o;
    o.creaCartella = c.crea;
    o.zip = c.zip;
    o.mail = c.mail;
    o.pec = c.pec;
    const AspettoEsportazioneComm a = AspettoEsportazione(o);
    EXPECT_EQ(a.etichettaNome, QString::fromUtf8(c.etichettaNome));
    EXPECT_EQ(a.titoloCartella, QString::fromUtf8(c.titoloCartella));
    EXPECT_EQ(a.testoAzione, QString::fromUtf8(c.azione));
    EXPECT_EQ(a.nomeCartella, c.nome_);
    EXPECT_EQ(a.prefisso, c.prefisso);
    EXPECT_EQ(a.mail, c.mailMostrata);
    EXPECT_EQ(a.indirizzo, c.indirizzo);
    EXPECT_EQ(a.etichettaIndirizzo, QString::fromUtf8(c.etichettaIndirizzo));
  }
  // The exchange-system mode shows the mail only for sales documents.
  OpzioniEsportazioneComm sdi = OpzioniInizialiEsportazione(true, false, QString());
  EXPECT_FALSE(AspettoEsportazione(sdi).mail);
  // The mail must also count as not chosen, so that a hidden option cannot send anything.
  EXPECT_FALSE(MailScelta(sdi));
  // Both endings of a signed file are removed, .p7m and .xml, before .zip is added.
  EXPECT_EQ(NomeZipSdi(QStringLiteral("IT01234567890_0000A.xml.p7m")), "IT01234567890_0000A.zip");
  // The group suffix goes between the name and the extension; without a name the archive falls
  // back to FE.
  EXPECT_EQ(NomeZipEsportazione(QStringLiteral("Invio"), QStringLiteral("_02")), "Invio_02.zip");
  EXPECT_EQ(NomeZipEsportazione(QString(), QString()), "FE.zip");
}

}  // namespace
}  // namespace qo
