// A person's whole road on a fresh installation, from an empty program folder to an invoice the
// exchange system has delivered, walked through the program's own windows offscreen (the
// scripted interaction port answers the questions and works each modal window by its controls'
// object names): the first start, the company's data with the e-invoice sender data, the bank
// and IBAN of the invoice type's e-invoice defaults, the certified-mail account, a business
// customer with a 7-character recipient code and a PEC address and "Privato o Ente (P/E)" left
// empty, two articles, an invoice with a row discount and two instalments, saved; its PDF from the
// output window (read back with pdftotext), which also posts it; the due-date, statement and stock
// ledgers read back; the FatturaPA file made in the e-invoice window (checked with
// ../shared/tools/validate-fatturapa and read with Python's ElementTree); the certified mail to a
// local SMTP server (the message read with Python's email package); the exchange system's delivery
// receipt read from a local IMAP server by the certified-mail reader; and the invoice "Consegnata".
//
// Every figure is worked out by hand here:
//   BUL-10  8 x 12,50 = 100,00, less 10 %    =  90,00
//   STF-20 15 x  4,80                        =  72,00
//   taxable 90,00 + 72,00                    = 162,00
//   VAT 22 % of 162,00 = 35,64;  total 162,00 + 35,64 = 197,64
//   payment code 102: 2 instalments, each at the end of a month, one month apart, from
//   10/03/2025: 30/04/2025 and 31/05/2025, 197,64 / 2 = 98,82 each.

#include "document_header/number_chooser_window.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_parameters/type_parameters_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "document_summaries/summary_window.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "office/mail/mail_sending.h"
#include "platform/codepage.h"
#include "platform/grid.h"
#include "platform/mail/smtp_client.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_values.h"
#include "registry/windows/search_window.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "support/imap_server.h"
#include "support/mail_server.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "warehouse/warehouse_journal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

// The company and its customer. The VAT numbers' check digits were worked out by hand (odd
// places summed, even places doubled less 9 when above 9, the last digit makes the sum a
// multiple of ten); their digits 8-10 are a valid office code:
//   0765432015: 0+6+4+2+1 = 13, (14-9)+(10-9)+6+0+(10-9) = 13, 26 -> 4
//   0246813001: 0+4+8+3+0 = 15, 4+(12-9)+2+0+2 = 11, 26 -> 4
const QString PivaOfficina = QStringLiteral("07654320154");
const QString PivaRossi = QStringLiteral("02468130014");
const QString NomeOfficina = QStringLiteral("Officina Bianchi Srl");
const QString NomeRossi = QStringLiteral("Rossi Forniture Srl");
const QString CodiceDestRossi = QStringLiteral("T9K4ZRW");
const QString PecRossi = QStringLiteral("amministrazione@pec.rossiforniture.it");
// A published example IBAN, whose check digits hold.
const QString IbanOfficina = QStringLiteral("IT60X0542811101000000123456");
const QString BancaOfficina = QStringLiteral("Banca Popolare di Milano");
const QString PecOfficina = QStringLiteral("ufficio@pec.officinabianchi.it");
const QString IndirizzoSdiStrada = QStringLiteral("sdi01@pec.fatturapa.it");
const QString IdSdiStrada = QStringLiteral("4242001");

// A certified mail of the exchange system carrying one notice, built as the samples of
// ../shared/oracles/fatturapa/samples/pec are: the provider's envelope, then postacert.eml with
// the system's text and the notice attached.
QByteArray MailSdiStrada(const QString& oggetto, const QString& testo, const QString& nomeAllegato,
                         const QByteArray& allegato) {
  const QByteArray interno =
      "From: sdi01@pec.fatturapa.it\r\nSubject: " + oggetto.toUtf8() +
      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
      "Content-Type: application/octet-stream; name=" +
      nomeAllegato.toUtf8() +
      "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=" +
      nomeAllegato.toUtf8() + "\r\n\r\n" + allegato.toBase64() +
      "\r\n--in\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + testo.toUtf8() +
      "\r\n--in--\r\n";
  return "From: \"Per conto di: sdi01@pec.fatturapa.it\" <posta-certificata@pcert.sogei.it>\r\n"
         "Subject: POSTA CERTIFICATA: " +
         oggetto.toUtf8() +
         "\r\nDate: Tue, 11 Mar 2025 10:30:00 +0100\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain; charset=iso-8859-1\r\n\r\nMessaggio di posta "
         "certificata\r\n--out\r\n"
         "Content-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: inline; filename=\"postacert.eml\"\r\n\r\n" +
         interno + "\r\n--out--\r\n";
}

// Runs a program that is not ours; its standard output, empty when it failed.
QByteArray EseguiEsterno(const QString& programma, const QStringList& argomenti,
                         int* codice = nullptr) {
  QProcess p;
  p.start(programma, argomenti);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
  }
  if (codice) *codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return p.readAllStandardOutput() + p.readAllStandardError();
}

// The texts of the elements at each path of the FatturaPA file, as Python's ElementTree reads
// them. A path starting with "#" gives numbers in plain notation without trailing zeros (Python's
// Decimal), so that "90.00" and "90.00000000" both read "90".
QJsonObject LeggiXmlStrada(const QString& file, const QStringList& percorsi) {
  static const QString script = QStringLiteral(R"(
import json, sys, xml.etree.ElementTree as ET
from decimal import Decimal
radice = ET.parse(sys.argv[1]).getroot()
esito = {}
for p in sys.argv[2:]:
    testi = [(e.text or '').strip() for e in radice.iterfind(p.lstrip('#'))]
    if p.startswith('#'):
        testi = [format(Decimal(t).normalize(), 'f') for t in testi]
    esito[p] = testi
print(json.dumps(esito))
)");
  int codice = -1;
  const QByteArray uscita =
      EseguiEsterno(QStringLiteral("python3"),
                    QStringList{QStringLiteral("-c"), script, file} + percorsi, &codice);
  EXPECT_EQ(codice, 0) << uscita.toStdString();
  return QJsonDocument::fromJson(uscita).object();
}

QStringList TestiXml(const QJsonObject& o, const QString& percorso) {
  QStringList t;
  for (const QJsonValue& v : o.value(percorso).toArray()) t << v.toString();
  return t;
}

// A text as gtest prints it readably.
std::string Leggibile(const QString& testo) {
  return testo.toStdString();
}

// A list of texts as one readable text, for comparisons whose failure shows the texts.
std::string Elenco(const QStringList& testi) {
  return testi.join(QStringLiteral("\n")).toStdString();
}

class StradaFatturaConsegnata : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // An empty program folder: nothing of the fixture's folders is left for the start to find.
    ASSERT_TRUE(QDir(DirProgramma).removeRecursively());
    ImpostaOrologioPc([] { return QDateTime(QDate(2025, 3, 10), QTime(10, 0)); });
    ProgrammaDaChiudere = ChiusuraForzataOk = EsecuzioneEcom = false;
    PrimaAttivazione = true;
    ParametriAvvio.clear();
    ModoRete = false;
    NumPostazione = NumPostazioni = 1;
    // The process's current folder is an empty folder of the test's own: a file the program
    // makes relative to it in place of its data folder is found there at the end.
    cartellaAvvio_ = QDir::currentPath();
    ASSERT_TRUE(correnteVuota_.isValid());
    ASSERT_TRUE(QDir::setCurrent(correnteVuota_.path()));
  }
  void TearDown() override {
    delete finestra_;
    finestra_ = nullptr;
    LiberaFinestreStabili();
    RilasciaCopiaUnica();
    ImpostaOrologioPc({});
    for (RecArchivio** a :
         {&ArchivioArticoli, &ArchivioClienti, &ArchivioFornitori, &ArchivioContatti})
      LiberaRecArchivio(*a);
    QDir::setCurrent(cartellaAvvio_);
    AmbienteTest::TearDown();
  }

  // A command of the main window's menus.
  void Comando(const char* nome) {
    QAction* a = finestra_->Voce(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }

  // What the person was shown since the last call; every text is also kept for the checks
  // that hold along the whole road.
  QStringList Mostrati() {
    const QStringList testi = porta().testiMostrati();
    tuttiMostrati_ << testi;
    porta().messaggi.clear();
    return testi;
  }

  // Types a value into the record editor's row whose caption the person reads, and commits it
  // as Enter does.
  static void DigitaRiga(TFormInser& f, const QString& didascalia, const QString& valore) {
    platform::Griglia& g = *f.StringGridk2;
    int riga = -1;
    for (int r = 0; r < g.rowCount() && riga < 0; ++r) {
      QString testo = g.Cella(1, r).trimmed();
      if (testo.startsWith(u'*')) testo = testo.mid(1).trimmed();
      if (testo == didascalia) riga = r;
    }
    ASSERT_GE(riga, 0) << "riga non mostrata: " << didascalia.toStdString();
    g.setCurrentCell(riga, 2);
    g.ImpostaCella(2, riga, valore);
    ConvalidaRiga(f, riga, false, true, true);
  }

  // The value the record editor shows in the row whose caption the person reads.
  static QString ValoreRiga(TFormInser& f, const QString& didascalia) {
    const platform::Griglia& g = *f.StringGridk2;
    for (int r = 0; r < g.rowCount(); ++r) {
      QString testo = g.Cella(1, r).trimmed();
      if (testo.startsWith(u'*')) testo = testo.mid(1).trimmed();
      if (testo == didascalia) return g.Cella(2, r).trimmed();
    }
    return QStringLiteral("<riga %1 non mostrata>").arg(didascalia);
  }

  // Enter on the rows grid, and a text typed into the cell under the cursor.
  static void Invio(platform::Griglia& g) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &tasto);
  }
  static void Digita(platform::Griglia& g, const QString& testo) {
    g.ImpostaCella(g.currentColumn(), g.currentRow(), testo);
  }
  // The column whose heading (row 0) the person reads; -1 when none.
  static int Colonna(const platform::Griglia& g, const QString& titolo) {
    for (int c = 0; c < g.columnCount(); ++c)
      if (g.Cella(c, 0).trimmed() == titolo) return c;
    return -1;
  }
  static QString Intestazione(const platform::Griglia& g) {
    return g.Cella(g.currentColumn(), 0).trimmed();
  }

  // The stored invoice 1 of 2025.
  static Rec_TestFatt2v Testata() {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2025, 0, 1);
    EXPECT_TRUE(d.has_value());
    return d ? d->Testata.REC : Rec_TestFatt2v();
  }

  // The steps of the road, in order.
  void PrimoAvvio();
  void DatiAzienda();
  void BancaFatture();
  void ContoPec();
  void Cliente();
  void Articoli();
  void Fattura();
  void PdfEContabilizzazione();
  void RegistriContabilizzati();
  void FatturaElettronica();
  void InvioPec();
  void RicevutaDiConsegna();

  TForm1* finestra_ = nullptr;
  QTemporaryDir correnteVuota_;
  QString cartellaAvvio_;
  std::unique_ptr<test::ServerImapTest> imap_;
  std::unique_ptr<test::ServerPostaTest> smtp_;
  QStringList tuttiMostrati_;
  bool datiAziendaChiesti_ = false;
  QString pdf_;
  QString nomeXml_;  // the file name the e-invoice window gave, without extension
  QString fileXml_;  // the file in the year folder, the one that is sent
};

// The company's data window: the heading of the documents and the sender data of the e-invoice.
void CompilaDatiAzienda(QDialog& d) {
  const QString righe[] = {NomeOfficina, QStringLiteral("Via Verdi 3 - 20121 Milano (MI)"),
                           QStringLiteral("P.IVA ") + PivaOfficina};
  for (int i = 0; i < 3; ++i) Scrivi(d, QStringLiteral("Edit_Riga%1").arg(i + 1), righe[i]);
  const std::pair<const char*, QString> mittente[] = {{"Ed_IT1", QStringLiteral("IT")},
                                                      {"Ed_Piva1", PivaOfficina},
                                                      {"Ed_IT2", QStringLiteral("IT")},
                                                      {"Ed_Piva2", PivaOfficina},
                                                      {"Ed_CodFisc2", PivaOfficina},
                                                      {"Ed_RagSoc2", NomeOfficina},
                                                      {"Ed_Ind2", QStringLiteral("Via Verdi")},
                                                      {"Ed_NumCiv2", QStringLiteral("3")},
                                                      {"Ed_Cap2", QStringLiteral("20121")},
                                                      {"Ed_Cit2", QStringLiteral("Milano")},
                                                      {"Ed_Prov2", QStringLiteral("MI")},
                                                      {"Ed_Naz2", QStringLiteral("IT")}};
  for (const auto& [nome, valore] : mittente) Scrivi(d, QLatin1String(nome), valore);
  Clicca(d, QStringLiteral("BitBtn1"));
}

void StradaFatturaConsegnata::PrimoAvvio() {
  // The start as the program's entry runs it: the neighbour services, the main window's
  // creation, the long-lived windows, the first showing and the first activation.
  porta().gestori[QStringLiteral("TAboutBox")] = [](QDialog& d) { d.reject(); };
  porta().gestori[QStringLiteral("TFormSysAzi")] = [this](QDialog& d) {
    datiAziendaChiesti_ = true;
    CompilaDatiAzienda(d);
  };
  InstallaServiziVicini();
  finestra_ = new TForm1;
  finestra_->FormCreate();
  ASSERT_FALSE(ProgrammaDaChiudere) << Mostrati().join(u'\n').toStdString();
  CreaFinestreStabili();
  finestra_->show();
  QCoreApplication::processEvents();
  finestra_->FormActivate();
  ASSERT_FALSE(ProgrammaDaChiudere) << Mostrati().join(u'\n').toStdString();

  // The folder tree and the registries of a new company.
  for (const QString& cartella : {DirDati, DirSys, DirAltri, DirTmp})
    EXPECT_TRUE(QFileInfo(cartella).isDir()) << cartella.toStdString();
  EXPECT_TRUE(QFileInfo(CartellaArchivi()).isDir()) << CartellaArchivi().toStdString();
  ASSERT_NE(ArchivioClienti, nullptr);
  ASSERT_NE(ArchivioArticoli, nullptr);
  EXPECT_EQ(Elenco(Mostrati()), "");

  // The first start asks for the company's data; were it not to, the person would open
  // "Utilità / Dati Utente / Studio".
  EXPECT_TRUE(datiAziendaChiesti_) << "il primo avvio non chiede i dati dell'azienda";
}

void StradaFatturaConsegnata::DatiAzienda() {
  if (!datiAziendaChiesti_) {
    porta().gestori[QStringLiteral("TFormSysAzi")] = CompilaDatiAzienda;
    Comando("DatiUtente1");
  }
  // "OK" saves the data and says nothing more.
  EXPECT_EQ(Elenco(Mostrati()), "");
}

void StradaFatturaConsegnata::BancaFatture() {
  // The bank the invoices are paid into is kept with the invoice type's e-invoice defaults:
  // "Documenti / Fatture / Parametri Fatture", "iban" typed in the search box, the found row
  // clicked, which opens the page of the defaults; the bank and the IBAN typed in their rows,
  // "OK".
  int pagina = -1;
  porta().gestori[QStringLiteral("TFormSysFat")] = [&](QDialog& d) {
    auto& f = static_cast<TFormSysFat&>(d);
    f.Edit_Cerca->setText(QStringLiteral("iban"));
    const QList<QListWidgetItem*> trovati =
        f.ListBox_Cerca->findItems(QStringLiteral("Pagamento IBAN"), Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1);
    f.ListBox_Cerca->setCurrentItem(trovati[0]);
    f.ListBox_CercaClick();
    pagina = f.PaginaAttiva();
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("GrigliaDatiFE"));
    const int risposta = Colonna(*g, QStringLiteral("Risposte predefinite"));
    ASSERT_GE(risposta, 0);
    for (const auto& [didascalia, valore] :
         {std::pair{QStringLiteral("Pagamento Banca"), BancaOfficina},
          std::pair{QStringLiteral("Pagamento IBAN"), IbanOfficina}}) {
      int riga = -1;
      for (int r = 1; r < g->rowCount() && riga < 0; ++r)
        if (g->Cella(1, r).trimmed() == didascalia) riga = r;
      ASSERT_GE(riga, 0) << didascalia.toStdString();
      g->setCurrentCell(riga, risposta);
      g->ImpostaCella(risposta, riga, valore);
    }
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  };
  Comando("Parametri9");
  EXPECT_EQ(pagina, 14);
  EXPECT_EQ(Elenco(Mostrati()), "");
}

void StradaFatturaConsegnata::ContoPec() {
  // "Utilità / Parametri / Configura ... / Pec": the account page of the e-mail window. The
  // SMTP server of the test listens on a port of its own, which the port list cannot offer:
  // the account takes 587 with explicit TLS and the test hook gives the connection the
  // server's port. The IMAP port is typed.
  QStringList vociSicurezza;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    Controllo<QRadioButton>(d, QStringLiteral("RadioSmtp"))->setChecked(true);
    Scrivi(d, QStringLiteral("Edit_Mail"), PecOfficina);
    Scrivi(d, QStringLiteral("Edit_Nome"), QStringLiteral("Officina Bianchi"));
    Scrivi(d, QStringLiteral("Edit_Utente"), imap_->Utente());
    Scrivi(d, QStringLiteral("Edit_Password"), imap_->Password());
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Smtp"))
        ->setCurrentText(QStringLiteral("127.0.0.1"));
    auto* porta = Controllo<QComboBox>(d, QStringLiteral("ComboBox_Porta"));
    porta->setCurrentIndex(porta->findText(QStringLiteral("587")));
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Imap"))
        ->setCurrentText(QStringLiteral("127.0.0.1"));
    Scrivi(d, QStringLiteral("Edit_PortaImap"), QString::number(imap_->Porta()));
    // The TLS choices: the first of each list is explicit TLS (STARTTLS), the second implicit
    // TLS, as the account's stored values count them.
    for (const char* nome : {"ComboBox_SslVersione", "ComboBox_SslModo", "ComboBox_UsaTls",
                             "ComboBox_ImapVersione", "ComboBox_ImapModo", "ComboBox_ImapUsaTls"}) {
      auto* c = Controllo<QComboBox>(d, QLatin1String(nome));
      for (int i = 0; i < c->count(); ++i) vociSicurezza << c->itemText(i);
    }
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_UsaTls"))->setCurrentIndex(0);
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_ImapUsaTls"))->setCurrentIndex(1);
    Clicca(d, QStringLiteral("Button_SalvaAccount"));
  };
  Comando("Pec1");
  EXPECT_EQ(Elenco(Mostrati()),
            Elenco(QStringList{QStringLiteral("I parametri sono stati salvati")}));
  // The security choices are Italian captions, not the mail library's identifiers.
  EXPECT_EQ(
      Elenco(vociSicurezza.filter(QRegularExpression(QStringLiteral("^(sslv|sslm|ut)[A-Z]")))), "");
}

void StradaFatturaConsegnata::Cliente() {
  // "Anagrafica / Clienti / Nuovo": each value typed in the row of its caption; "Privato o
  // Ente (P/E)" is left empty, as a person who does not know it leaves it.
  porta().gestori[QStringLiteral("FormInser")] = [](QDialog& d) {
    auto& f = static_cast<TFormInser&>(d);
    const std::pair<const char*, QString> campi[] = {
        {"Ragione Sociale", NomeRossi},
        {"Indirizzo", QStringLiteral("Corso Italia 12")},
        {"Città", QStringLiteral("Novara")},
        {"CAP", QStringLiteral("28100")},
        {"Partita IVA", PivaRossi},
        {"Codice Scadenze", QStringLiteral("102")},
        {"Emettere Fattura Elettr. S/N", QStringLiteral("S")},
        {"Codice Ufficio o SdI", CodiceDestRossi},
        {"PEC", PecRossi},
        {"Pagamento FE", QStringLiteral("MP05")}};
    for (const auto& [riga, valore] : campi) DigitaRiga(f, QString::fromUtf8(riga), valore);
    // The town filled the province.
    EXPECT_EQ(Leggibile(f.ValoreCampoNum(5)), Leggibile(QStringLiteral("NO")));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  Comando("Inserisci2");
  // The municipalities table holds no postal codes: the town asks for it to be typed.
  EXPECT_EQ(Elenco(Mostrati()),
            Elenco(QStringList{QStringLiteral(
                "Attenzione: La tabella dei comuni non contiene il CAP di NOVARA: il CAP va "
                "inserito a mano (o nella tabella, da \"Elenco Comuni d'Italia\")")}));
}

void StradaFatturaConsegnata::Articoli() {
  // "Anagrafica / Servizi / Nuovo", twice.
  const char* articoli[][5] = {{"BUL-10", "Bulloni zincati M10", "PZ", "22", "12,50"},
                               {"STF-20", "Staffa angolare 20 cm", "PZ", "22", "4,80"}};
  for (const auto& a : articoli) {
    porta().gestori[QStringLiteral("FormInser")] = [&a](QDialog& d) {
      auto& f = static_cast<TFormInser&>(d);
      const char* righe[] = {"Codice Articolo", "Descrizione", "Unità di Misura", "IVA",
                             "Prezzo 1"};
      for (int i = 0; i < 5; ++i)
        DigitaRiga(f, QString::fromUtf8(righe[i]), QString::fromUtf8(a[i]));
      Clicca(f, QStringLiteral("BitBtn1"));
    };
    Comando("Inserisci1");
  }
  EXPECT_EQ(Elenco(Mostrati()), "");
}

void StradaFatturaConsegnata::Fattura() {
  // "Documenti / Fatture / Nuova": number 1 proposed, the customer chosen in the search
  // window, the header, then the rows typed as a person types them.
  QList<int> numeri;
  porta().gestori[QStringLiteral("TFormNumFat")] = [&](QDialog& d) {
    numeri << static_cast<TFormNumFat&>(d).NumberBox_Num->value();
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    const int colonna = Colonna(*f.DrawGrid1, QStringLiteral("Ragione Sociale"));
    ASSERT_GE(colonna, 0);
    ASSERT_EQ(Leggibile(f.DrawGrid1->Cella(colonna, 1)), Leggibile(NomeRossi));
    f.DrawGrid1->setCurrentCell(1, colonna);
    Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn2"));  // "Dettaglio"
  };
  QStringList righe, totali, rate;
  QString codicePagamento;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    platform::Griglia& g = *f.JvSg;
    const int codice = Colonna(g, QStringLiteral("Codice"));
    ASSERT_GE(codice, 0);
    g.setCurrentCell(1, codice);
    for (const auto& [articolo, quantita, sconto] :
         {std::tuple{"BUL-10", "8", "10"}, std::tuple{"STF-20", "15", ""}}) {
      Digita(g, QLatin1String(articolo));
      Invio(g);  // the article fills the row; the cursor is on the quantity
      ASSERT_EQ(Leggibile(Intestazione(g)), Leggibile(QStringLiteral("Quantità")));
      Digita(g, QLatin1String(quantita));
      Invio(g);
      ASSERT_EQ(Leggibile(Intestazione(g)), Leggibile(QStringLiteral("%Sc")));
      if (*sconto) Digita(g, QLatin1String(sconto));
      Invio(g);  // price
      Invio(g);  // amount, the last column typed
      Invio(g);  // the next row's code
    }
    for (int r = 1; r <= 2; ++r) {
      QStringList celle;
      for (const char* titolo : {"Codice", "Descrizione", "Quantità", "%Sc", "Prezzo vend",
                                 "*Importo iva e.", "IVA", "UM"})
        celle << g.Cella(Colonna(g, QString::fromUtf8(titolo)), r).trimmed();
      righe << celle.join(u'|');
    }
    totali << f.Edit_TotImp->text().trimmed() << f.Edit_TotIva->text().trimmed()
           << f.Edit_TotDoc->text().trimmed() << f.Edit_Aliq[1]->text().trimmed()
           << f.Edit_ImpIva[1]->text().trimmed() << f.Edit_Iva[1]->text().trimmed();
    codicePagamento = f.Edit_CodPag->text().trimmed();
    const platform::Griglia& s = *f.JvSg_scad;
    for (int r = 1; r < s.rowCount(); ++r)
      if (!s.Cella(2, r).trimmed().isEmpty())
        rate << s.Cella(1, r).trimmed() + u' ' + s.Cella(2, r).trimmed() + u' ' +
                    s.Cella(3, r).trimmed();
    Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  // The first document of the year makes the year's store files, each after its question.
  for (int i = 0; i < 3; ++i) porta().Rispondi(1);
  Comando("Inserisci_Fat_Vd");
  EXPECT_EQ(numeri, QList<int>{1});
  EXPECT_EQ(Elenco(righe),
            Elenco((QStringList{"BUL-10|Bulloni zincati M10|8|10|12,50|90,00|22|PZ",
                                "STF-20|Staffa angolare 20 cm|15||4,80|72,00|22|PZ"})));
  EXPECT_EQ(Elenco(totali),
            Elenco((QStringList{"162,00", "35,64", "197,64", "22", "162,00", "35,64"})));
  // The customer's payment code, its two instalments (30/04/2025 is a Wednesday, 31/05/2025 a
  // Saturday).
  EXPECT_EQ(Leggibile(codicePagamento), Leggibile(QStringLiteral("102")));
  EXPECT_EQ(Elenco(rate), Elenco((QStringList{"Mer 30/04/2025 98,82", "Sab 31/05/2025 98,82"})));
  EXPECT_EQ(Elenco(Mostrati()),
            Elenco((QStringList{"Archivio testata doc. anno '25 vuoto, lo creo?",
                                "Archivio dettaglio doc. anno '25 vuoto, lo creo?",
                                "Archivio Key doc. anno '25 vuoto, lo creo?"})));

  // The store holds what was typed.
  const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2025, 0, 1);
  ASSERT_TRUE(d.has_value());
  const Rec_TestFatt2v& t = d->Testata.REC;
  EXPECT_EQ(Leggibile(t.DestFattNom1.trimmed()), Leggibile(NomeRossi));
  EXPECT_EQ(t.DGG * 10000 + t.DMM * 100 + t.DAA % 100, 100325);
  EXPECT_NEAR(t.TOT_IMPONIBILE, 162.00, 0.0001);
  EXPECT_NEAR(t.TOT_IMPOSTA, 35.64, 0.0001);
  EXPECT_NEAR(t.TOT_FATTURA, 197.64, 0.0001);
  EXPECT_EQ(Leggibile(t.sScadDoc),
            Leggibile(QStringLiteral("2|30/04/2025|98,82|31/05/2025|98,82|")));
  QStringList memorizzate;
  for (const ARTC& r : d->Righe)
    memorizzate << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.REC.CodArt.trimmed())
                       .arg(r.REC.QTA1)
                       .arg(r.REC.PRZ)
                       .arg(r.REC.IVA3)
                       .arg(r.REC.SC1);
  EXPECT_EQ(Elenco(memorizzate),
            Elenco((QStringList{"BUL-10 8 12.5 22 10", "STF-20 15 4.8 22 0"})));
}

void StradaFatturaConsegnata::PdfEContabilizzazione() {
  // "Documenti / Fatture / Stampa": the output window "Stampa documento" on invoice 1, "->
  // PDF". With the type's default parameters the PDF also posts the invoice into every ledger
  // ticked on the window.
  pdf_ = cartella_->filePath(QStringLiteral("Fattura 1 Rossi.pdf"));
  porta().fileScelti.push_back(pdf_);
  QStringList registri;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& d) {
    for (const char* nome : {"CheckBox1_Mag", "CheckBox2_Eco", "CheckBox4_Sca", "CheckBox5_Pno"}) {
      auto* c = Controllo<QAbstractButton>(d, QLatin1String(nome));
      if (c->isVisibleTo(&d) && c->isChecked()) registri << c->text();
    }
    porta().Rispondi(2);  // "... creato. Lo visualizzo?": No
    porta().Rispondi(1);  // "Archivio E/C Vuoto, Lo creo?": Si
    Clicca(d, QStringLiteral("BitBtn_Pdf"));
    Clicca(d, QStringLiteral("BitBtn2"));  // "Chiudi"
  };
  Comando("Stampa_Fat_Vd");
  EXPECT_EQ(Elenco(registri), Elenco((QStringList{"Movimenti", "Estratto Conto Cliente",
                                                  "Scadenzario Clienti", "Prima Nota Contabile"})));
  EXPECT_EQ(Elenco(porta().fileChiesti),
            Elenco(QStringList{QStringLiteral("Nome da dare al documento in Pdf")}));
  // The proposed PDF name has no run of blanks.
  ASSERT_EQ(porta().percorsiProposti.size(), 1);
  EXPECT_FALSE(QFileInfo(porta().percorsiProposti[0]).fileName().contains(QStringLiteral("  ")))
      << porta().percorsiProposti[0].toStdString();
  const QStringList testi = Mostrati();
  ASSERT_EQ(testi.size(), 2) << testi.join(u'\n').toStdString();
  EXPECT_EQ(Leggibile(testi[0]),
            Leggibile(QStringLiteral("File ") + pdf_ + QStringLiteral(" creato. Lo visualizzo?")));
  EXPECT_EQ(Leggibile(testi[1]), Leggibile(QStringLiteral("Archivio E/C Vuoto, Lo creo?")));
  ASSERT_TRUE(QFileInfo::exists(pdf_));

  // The PDF as pdftotext reads it.
  int codice = -1;
  const QString testo = QString::fromUtf8(
      EseguiEsterno(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf_, QStringLiteral("-")}, &codice));
  ASSERT_EQ(codice, 0) << testo.toStdString();
  // Each pattern the text must hold; the text is shown once when one is missing.
  QStringList mancanti;
  const auto atteso = [&](const QString& modello) {
    if (!testo.contains(QRegularExpression(modello))) mancanti << modello;
  };
  for (const char* modello :
       {"Fattura", "Officina Bianchi Srl|O\\x{FB03}cina Bianchi Srl",
        "Via Verdi 3 - 20121 Milano \\(MI\\)", "P\\.IVA 07654320154", "\\b1\\s+10/03/2025",
        "Rossi Forniture Srl", "Corso Italia 12", "28100 NOVARA NO", "P\\.IVA 02468130014",
        "BUL-10\\s+Bulloni zincati M10\\s+8 PZ\\s+12,50\\s+10 ?%\\s+22\\s+90,00",
        "STF-20\\s+Sta(ff|\\x{FB00})a angolare 20 cm\\s+15 PZ\\s+4,80\\s+22\\s+72,00",
        "\\n\\s*22\\s+162,00\\s+35,64", "Totale imponibile\\s+162,00", "Totale IVA\\s+35,64",
        "Totale documento\\s+€ 197,64", "Scadenze: 30/04/2025 - 98,82; 31/05/2025 - 98,82"})
    atteso(QString::fromUtf8(modello));
  // The discount with "%", "Pagina 1 di 1" as one phrase, the due-date line without a closing
  // ";", the bank and IBAN the transfer is paid into.
  atteso(QStringLiteral("12,50\\s+10 ?%\\s+22"));
  atteso(QStringLiteral("Pagina 1 {1,2}di 1"));
  atteso(QStringLiteral("31/05/2025 - 98,82 *\\n"));
  atteso(QStringLiteral("IT60 ?X054 ?2811 ?1010 ?0000 ?0123 ?456"));
  atteso(QRegularExpression::escape(BancaOfficina));
  EXPECT_EQ(Elenco(mancanti), "") << testo.toStdString();
}

void StradaFatturaConsegnata::RegistriContabilizzati() {
  // The header is marked posted into stock, statement, cash journal and due dates.
  EXPECT_EQ(Testata().ScaricatoMag, 15);

  // "Scadenze / Modifica": the book "Clienti", then its due dates.
  QStringList libri;
  QStringList scadenze;
  porta().gestori[QStringLiteral("TFormScScad")] = [&](QDialog& f) {
    auto* combo = Controllo<QComboBox>(f, QStringLiteral("ComboBox1"));
    for (int i = 0; i < combo->count(); ++i) libri << combo->itemText(i);
    combo->setCurrentText(QStringLiteral("Clienti"));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    for (int r = 1; r < g->rowCount(); ++r) {
      QStringList celle;
      for (const char* titolo : {"Data", "Descrizione", "Importo"})
        celle << g->Cella(Colonna(*g, QLatin1String(titolo)), r).trimmed();
      if (!celle.join(QString()).isEmpty()) scadenze << celle.join(u'|');
    }
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  Comando("Modifica6");
  EXPECT_EQ(Elenco(libri), Elenco((QStringList{"Clienti", "Fornitori"})));
  EXPECT_EQ(Elenco(scadenze),
            Elenco({"30/04/2025|1/2 F 1 del 10/03/2025 Rossi Forniture Srl|98,82",
                    "31/05/2025|2/2 F 1 del 10/03/2025 Rossi Forniture Srl|98,82"}));
  EXPECT_EQ(Elenco(Mostrati()), "");

  // "E/Conto / Clienti / Modifica": the customer chosen, then the statement: the invoice in
  // "Dare", what the customer owes as the balance.
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    f.DrawGrid1->setCurrentCell(1, 2);
    Clicca(f, QStringLiteral("BitBtn3"));
  };
  QStringList movimenti, saldi;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& f) {
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    for (int r = 1; r < g->rowCount(); ++r) {
      QStringList celle;
      for (const char* titolo : {"Data", "N.Doc.", "Operazione", "Dare", "Avere", "Saldo"})
        celle << g->Cella(Colonna(*g, QLatin1String(titolo)), r).trimmed();
      if (!celle.join(QString()).isEmpty()) movimenti << celle.join(u'|');
    }
    for (const char* nome : {"Label_Dare", "Label_Avere", "Label_Saldo"})
      saldi << Controllo<QLabel>(f, QLatin1String(nome))->text().trimmed();
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  Comando("Modifica4");
  EXPECT_EQ(Elenco(movimenti),
            Elenco(QStringList{QStringLiteral("10/03/2025|1|Ns Fattura|197,64||-197,64")}));
  EXPECT_EQ(Elenco(saldi), Elenco((QStringList{"197,64", "0,00", "-197,64"})));
  EXPECT_EQ(Elenco(Mostrati()), "");

  // The stock movements in the warehouse journal of 2025, read back from its file ("Movimenti /
  // Visualizza Movimenti Servizi" has no window yet).
  ASSERT_TRUE(ApriPnotaMag(2025, true, false));
  QStringList stock;
  for (int n = 1; n < NumeroRecordPnotaMag(); ++n) {
    REC_PNOT2v m;
    EXPECT_TRUE(LeggiRecPnotaMag(m, n));
    stock << QStringLiteral("%1 %2 %3").arg(m.CodArt3.trimmed()).arg(m.QTA).arg(m.ForCli.trimmed());
  }
  ChiudiPnot(2025);
  EXPECT_EQ(Elenco(stock),
            Elenco((QStringList{"BUL-10 8 Rossi Forniture Srl", "STF-20 15 Rossi Forniture Srl"})));

  // What the person sees of the stock: "Anagrafica / Servizi / Modifica", the article chosen in
  // the search window, its record showing the quantity on hand and the quantity sold.
  // Each record is closed untouched: nothing asks "Salvare le modifiche".
  QStringList quantita;
  for (const char* codice : {"BUL-10", "STF-20"}) {
    porta().gestori[QStringLiteral("FormRicer")] = [codice](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      const int colonna = Colonna(*f.DrawGrid1, QStringLiteral("Codice Articolo"));
      ASSERT_GE(colonna, 0);
      for (int r = 1; r < f.DrawGrid1->rowCount(); ++r)
        if (f.DrawGrid1->Cella(colonna, r).trimmed() == QLatin1String(codice))
          f.DrawGrid1->setCurrentCell(r, colonna);
      ASSERT_EQ(Leggibile(f.DrawGrid1->Cella(colonna, f.DrawGrid1->currentRow()).trimmed()),
                codice);
      Clicca(f, QStringLiteral("BitBtn3"));
    };
    porta().gestori[QStringLiteral("FormInser")] = [&](QDialog& d) {
      auto& f = static_cast<TFormInser&>(d);
      QStringList valori{QLatin1String(codice)};
      for (const char* riga : {"Quantità Attuale", "Venduto Quantità"})
        valori << ValoreRiga(f, QString::fromUtf8(riga));
      quantita << valori.join(u'|');
      Clicca(f, QStringLiteral("BitBtn2"));
    };
    Comando("Modifica1");
  }
  EXPECT_EQ(Elenco(quantita), Elenco((QStringList{"BUL-10|-8|8", "STF-20|-15|15"})));
  Mostrati();
}

void StradaFatturaConsegnata::FatturaElettronica() {
  // "Documenti / Fatture / XML / Crea Fatture Elettroniche (in XML)": the output window on
  // invoice 1, "Crea XML", then the e-invoice window's "Crea Xml" and "Salva".
  QString errori, campoFile, paginaErrori;
  porta().gestori[QStringLiteral("FormFattSt")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Elct"));
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  porta().gestori[QStringLiteral("FormDocXml")] = [&](QDialog& f) {
    Clicca(f, QStringLiteral("BitBtn1_CreaXml"));
    errori = Controllo<QPlainTextEdit>(f, QStringLiteral("Memo_Err"))->toPlainText();
    campoFile = Controllo<QLineEdit>(f, QStringLiteral("Edit_nfXml1"))->text();
    Clicca(f, QStringLiteral("Button_Salva"));
  };
  Comando("CreaDocumentoElettronicoinXml1");
  const QStringList testi = Mostrati();
  // The empty "Privato o Ente (P/E)" with a 7-character code is a private customer, and the
  // payment code typed in "Pagamento FE" is the payment mode, not a fiscal representative.
  EXPECT_TRUE(errori.contains(QStringLiteral("Nessun errore riscontrato"))) << errori.toStdString();
  EXPECT_FALSE(errori.contains(QStringLiteral("CodiceDestinatario"))) << errori.toStdString();
  EXPECT_FALSE(errori.contains(QStringLiteral("1.4.4.1"))) << errori.toStdString();
  // With the payment mode and the company's IBAN the payment data are complete.
  EXPECT_FALSE(
      testi.contains(QStringLiteral("Attenzione: Controllare i dati relativi ai Pagamenti")))
      << testi.join(u'\n').toStdString();
  ASSERT_TRUE(
      !testi.isEmpty() &&
      testi.filter(QStringLiteral("Fattura Elettronica in formato XML creata con successo!"))
              .size() == 1)
      << testi.join(u'\n').toStdString();
  EXPECT_EQ(Leggibile(testi.last()),
            Leggibile(QStringLiteral("Il documento 1 è stato creato in formato XML")));

  // The header names the file; its copy in the year folder is the one sent.
  nomeXml_ = Testata().nf_Xml;
  ASSERT_TRUE(nomeXml_.startsWith(QStringLiteral("IT") + PivaOfficina + u'_'))
      << nomeXml_.toStdString();
  EXPECT_TRUE(campoFile.endsWith(nomeXml_ + QStringLiteral(".xml"))) << campoFile.toStdString();
  QStringList copie;
  for (QDirIterator it(DirProgramma, {nomeXml_ + QStringLiteral(".xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    copie << it.next();
  ASSERT_FALSE(copie.isEmpty());
  for (const QString& c : copie)
    if (QFileInfo(c).dir().dirName() == QStringLiteral("Anno_2025")) fileXml_ = c;
  ASSERT_FALSE(fileXml_.isEmpty()) << copie.join(u'\n').toStdString();

  // The official schema, through the shared tool.
  int codice = -1;
  const QByteArray esito = EseguiEsterno(
      QStringLiteral(QO_ORACLES_DIR "/../tools/validate-fatturapa"), {fileXml_}, &codice);
  EXPECT_EQ(codice, 0) << esito.toStdString();

  // What the file says, read with Python's ElementTree: each element's texts joined by "|",
  // numbers in plain notation.
  struct Atteso {
    QString percorso;
    QString valori;
  };
  const QString t = QStringLiteral("./FatturaElettronicaHeader/DatiTrasmissione/");
  const QString c = QStringLiteral("./FatturaElettronicaHeader/CedentePrestatore/DatiAnagrafici/");
  const QString k = QStringLiteral("./FatturaElettronicaHeader/CessionarioCommittente/");
  const QString g = QStringLiteral("#./FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/");
  const QString l = QStringLiteral("#./FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/");
  const QString r = QStringLiteral("#./FatturaElettronicaBody/DatiBeniServizi/DatiRiepilogo/");
  const QString p = QStringLiteral("#./FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/");
  const std::vector<Atteso> attesi = {
      {t + "FormatoTrasmissione", "FPR12"},
      {t + "CodiceDestinatario", CodiceDestRossi},
      {c + "IdFiscaleIVA/IdCodice", PivaOfficina},
      {c + "Anagrafica/Denominazione", NomeOfficina},
      {k + "DatiAnagrafici/IdFiscaleIVA/IdCodice", PivaRossi},
      {k + "DatiAnagrafici/Anagrafica/Denominazione", NomeRossi},
      {k + "Sede/Indirizzo", "Corso Italia 12"},
      {k + "Sede/CAP", "28100"},
      {g.mid(1) + "TipoDocumento", "TD01"},
      {g.mid(1) + "Data", "2025-03-10"},
      {g.mid(1) + "Numero", "1"},
      {g + "ImportoTotaleDocumento", "197.64"},
      {l.mid(1) + "Descrizione", "Bulloni zincati M10|Staffa angolare 20 cm"},
      {l + "Quantita", "8|15"},
      {l + "PrezzoUnitario", "12.5|4.8"},
      {l.mid(1) + "ScontoMaggiorazione/Tipo", "SC"},
      // The row discount as the writer gives it, per unit: 10 % of 12,50.
      {l + "ScontoMaggiorazione/Importo", "1.25"},
      {l + "PrezzoTotale", "90|72"},
      {l + "AliquotaIVA", "22|22"},
      {r + "AliquotaIVA", "22"},
      {r + "ImponibileImporto", "162"},
      {r + "Imposta", "35.64"},
      {p.mid(1) + "DataScadenzaPagamento", "2025-04-30|2025-05-31"},
      {p + "ImportoPagamento", "98.82|98.82"},
      // The customer's "Pagamento FE" and the IBAN of the invoice type's defaults.
      {p.mid(1) + "ModalitaPagamento", "MP05|MP05"},
      {p.mid(1) + "IBAN", IbanOfficina + u'|' + IbanOfficina},
  };
  QStringList percorsi;
  for (const Atteso& a : attesi) percorsi << a.percorso;
  const QJsonObject x = LeggiXmlStrada(fileXml_, percorsi);
  for (const Atteso& a : attesi)
    EXPECT_EQ(Leggibile(TestiXml(x, a.percorso).join(u'|')), Leggibile(a.valori))
        << a.percorso.toStdString();
}

void StradaFatturaConsegnata::InvioPec() {
  // "Documenti / Fatture / XML / Invio doc. XML tramite pec": the period of the list, the list
  // of e-invoices to send, a double click on the invoice, the e-mail window filled in on the
  // certified account, "Invia".
  porta().gestori[QStringLiteral("FormRiepDt")] = [](QDialog& f) {
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormRiepil")] = [](QDialog& d) {
    auto& f = static_cast<TFormRiepil&>(d);
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("JvSg1v"));
    const int nome = Colonna(*g, QStringLiteral("Nome"));
    ASSERT_GE(nome, 0);
    ASSERT_EQ(Leggibile(g->Cella(nome, 1)), Leggibile(NomeRossi));
    g->setCurrentCell(1, nome);
    f.JvSg1vDblClick(1);
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  QString destinatario, oggetto;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    destinatario = Controllo<QLineEdit>(d, QStringLiteral("Edit_A"))->text();
    oggetto = Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text();
    Clicca(d, QStringLiteral("BitBtn_Invia"));
  };
  Comando("Inviotramitepec1");
  EXPECT_EQ(
      Elenco(Mostrati()),
      Elenco(QStringList{QStringLiteral("Messaggio inviato con successo!\r\nControllare "
                                        "successivamente sulla pec la ricevuta di consegna")}));
  EXPECT_EQ(Leggibile(destinatario), Leggibile(IndirizzoSdiStrada));
  // The subject names the invoice's number and year, and the file.
  const QString oggettoAtteso = QStringLiteral("Invio Fattura Elettronica N. 1-2025");
  EXPECT_TRUE(oggetto.startsWith(oggettoAtteso)) << oggetto.toStdString();

  // The message as the server received it, read with Python's email package.
  ASSERT_EQ(smtp_->Ricevuti(), 1);
  const QJsonObject m = smtp_->Leggi(1);
  EXPECT_EQ(m[u"rcpt_tos"].toArray(), QJsonArray{IndirizzoSdiStrada});
  EXPECT_EQ(Leggibile(m[u"mail_from"].toString()), Leggibile(PecOfficina));
  EXPECT_EQ(Leggibile(m[u"to"].toString()), Leggibile(IndirizzoSdiStrada));
  EXPECT_EQ(Leggibile(m[u"subject"].toString()), Leggibile(oggetto));
  const QJsonArray allegati = m[u"attachments"].toArray();
  ASSERT_EQ(allegati.size(), 1);
  const QJsonObject a = allegati.at(0).toObject();
  EXPECT_EQ(Leggibile(a[u"nome"].toString()), Leggibile(nomeXml_ + QStringLiteral(".xml")));
  QFile f(fileXml_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray ricevuto = QByteArray::fromBase64(a[u"dati"].toString().toLatin1());
  const QByteArray file = f.readAll();
  EXPECT_TRUE(ricevuto == file) << ricevuto.size() << " byte ricevuti, " << file.size()
                                << " nel file";
  // The invoice is marked sent.
  EXPECT_NE(Testata().StampatoDoc3 & 0x08, 0);
}

void StradaFatturaConsegnata::RicevutaDiConsegna() {
  // The exchange system's delivery receipt for the file, made from the official sample of the
  // notice with this file's name, identifier and delivery time, arrives in the certified
  // mailbox.
  QFile campione(test::PercorsoOracolo(
      QStringLiteral("fatturapa/samples/notices/IT01234567890_11111_RC_001.xml")));
  ASSERT_TRUE(campione.open(QIODevice::ReadOnly));
  QByteArray rc = campione.readAll();
  rc.replace("IT01234567890_11111.xml.p7m", nomeXml_.toUtf8() + ".xml");
  rc.replace("<IdentificativoSdI>111<", "<IdentificativoSdI>" + IdSdiStrada.toUtf8() + '<');
  rc.replace("<DataOraConsegna>2013-06-06T12:01:00Z<", "<DataOraConsegna>2025-03-11T09:30:00Z<");
  imap_->Aggiungi(MailSdiStrada(QStringLiteral("Ricevuta di consegna ") + IdSdiStrada,
                                QStringLiteral("Il file ") + nomeXml_ +
                                    QStringLiteral(".xml e' stato consegnato al destinatario."),
                                nomeXml_ + QStringLiteral("_RC_001.xml"), rc));

  // "Documenti / Fatture / XML / Scarica i Dati dalla pec": the period, the certified-mail
  // reader on the INBOX folder ("Scarica", "Chiudi"), then the list with the exchange system's
  // data.
  porta().gestori[QStringLiteral("FormRiepDt")] = [](QDialog& f) {
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  QString cartella, esitoLettura;
  porta().gestori[QStringLiteral("TFormDtPecSdi")] = [&](QDialog& f) {
    cartella = Controllo<QLineEdit>(f, QStringLiteral("Edit_InfoBox"))->text();
    Clicca(f, QStringLiteral("Button_Scarica"));
    esitoLettura = porta().testiMostrati().join(u'\n');
    Clicca(f, QStringLiteral("Button_Chiudi"));
  };
  QStringList riga;
  porta().gestori[QStringLiteral("FormRiepil")] = [&](QDialog& d) {
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("JvSg1v"));
    for (const char* titolo :
         {"Nome", "Stato FE", "File XML", "Data Cons (SdI)", "Sdi/file (SdI)"}) {
      const int c = Colonna(*g, QString::fromUtf8(titolo));
      riga << (c >= 0 ? g->Cella(c, 1).trimmed()
                      : QStringLiteral("<%1?>").arg(QString::fromUtf8(titolo)));
    }
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  Comando("Scaricadatidallapec2");
  EXPECT_EQ(Leggibile(cartella), Leggibile(QStringLiteral("INBOX")));
  EXPECT_TRUE(esitoLettura.contains(QStringLiteral("Aggiornato un solo documento")))
      << esitoLettura.toStdString();
  Mostrati();
  EXPECT_EQ(Elenco(riga), Elenco((QStringList{NomeRossi, QStringLiteral("Consegnata"), nomeXml_,
                                              QStringLiteral("11/03/2025"), IdSdiStrada})));
  // The stored header: delivered, with the identifier and the delivery date.
  const Rec_TestFatt2v t = Testata();
  EXPECT_EQ(t.StatoFE, 3);
  EXPECT_TRUE(t.sDati_SdI.contains(QStringLiteral("|") + IdSdiStrada + QStringLiteral("|")))
      << t.sDati_SdI.toStdString();
  EXPECT_TRUE(t.sDati_SdI.contains(QStringLiteral("|11/03/2025|"))) << t.sDati_SdI.toStdString();
}

TEST_F(StradaFatturaConsegnata, FromAnEmptyFolderToAnInvoiceTheExchangeSystemDelivered) {
  QO_SALTA_SENZA_ORACOLI();
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext assente (scripts/install-deps installa poppler-utils)";
  if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
    GTEST_SKIP() << "python3 assente";
  // The mail servers on 127.0.0.1: Dovecot for the certified mailbox, aiosmtpd for sending,
  // which accepts the same account; the program trusts both test certificates.
  imap_ = std::make_unique<test::ServerImapTest>();
  QO_SALTA_SENZA_SERVER_IMAP(*imap_);
  smtp_ = std::make_unique<test::ServerPostaTest>(QStringLiteral("starttls"),
                                                  QStringLiteral("127.0.0.1"), imap_->Utente());
  QO_SALTA_SENZA_SERVER_POSTA(*smtp_);
  QByteArray autorita;
  for (const QString& c : {imap_->FileCertificato(), smtp_->FileCertificato()}) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    autorita += f.readAll();
  }
  const QString fileCa = cartella_->filePath(QStringLiteral("autorita.pem"));
  {
    QFile f(fileCa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(autorita), autorita.size());
  }
  platform::ImpostaFileCaMail(fileCa);
  ImpostaPortaSmtpProva(smtp_->Porta());

  ASSERT_NO_FATAL_FAILURE(PrimoAvvio());
  ASSERT_NO_FATAL_FAILURE(DatiAzienda());
  ASSERT_NO_FATAL_FAILURE(BancaFatture());
  ASSERT_NO_FATAL_FAILURE(ContoPec());
  ASSERT_NO_FATAL_FAILURE(Cliente());
  ASSERT_NO_FATAL_FAILURE(Articoli());
  ASSERT_NO_FATAL_FAILURE(Fattura());
  ASSERT_NO_FATAL_FAILURE(PdfEContabilizzazione());
  ASSERT_NO_FATAL_FAILURE(RegistriContabilizzati());
  ASSERT_NO_FATAL_FAILURE(FatturaElettronica());
  ASSERT_NO_FATAL_FAILURE(InvioPec());
  ASSERT_NO_FATAL_FAILURE(RicevutaDiConsegna());

  // Every file went into the program's folders, none into the current folder.
  QStringList fuoriPosto;
  for (QDirIterator it(correnteVuota_.path(),
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    fuoriPosto << it.next();
  EXPECT_EQ(Elenco(fuoriPosto), "");

  // Nothing on the road showed an error or the log's internal marks.
  for (const QString& t : tuttiMostrati_) {
    EXPECT_FALSE(t.startsWith(QStringLiteral("Errore"))) << t.toStdString();
    EXPECT_FALSE(t.contains(u'§')) << t.toStdString();
  }
}

}  // namespace
}  // namespace qo
