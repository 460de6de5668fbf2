// The page "Anticipo Fatture" of the document output: the instalments of an invoice listed,
// computed from a payment-terms code and edited, carried into a chosen due-date book (read
// back through the book's own reader), and the page's place in the output window.

#include "document_output/invoice_advance_page.h"
#include "../store_test_support.h"
#include "../summary/summary_registries.h"
#include "document_output/document_output.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/types/document_types.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/invoice_advance_setting.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "receivables/due_date_files.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The book list as stored: the layout mark "312", then code, description, reminder flag, days
// before, days after and user of each book, CR LF. Book 2 was removed: "Banca Anticipi" is
// book 3 in the second place of the list.
void ScriviElencoScadenzari() {
  QFile f(DirArchivi + QStringLiteral("/GSCACODS.DAT"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("312\r\n1\r\nClienti\r\n\r\n0\r\n0\r\n0\r\n3\r\nBanca Anticipi\r\n\r\n0\r\n0\r\n0\r\n");
}

Documento FatturaProva(int numero, const QString& scadenze, bool notaCredito) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Anno = 2024;
  doc.Numero = numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = 101;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = 101;
  t.NUM_FATT = numero;
  t.ALFN_FATT2 = QString::number(numero);
  t.DGG = 10;
  t.DMM = 1;
  t.DAA = 2024;
  t.DestFattNom1 = QStringLiteral("Rossi Srl");
  t.TOT_FATTURA = 100.0;
  t.COPASC9 = 3;
  t.NotaCreditoOk = notaCredito;
  t.sScadDoc = scadenze;
  return doc;
}

class PaginaAnticipoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    ScriviElencoScadenzari();
    StampaDocScelta = 1;
  }

  // The page on the invoice, shown as the window shows it.
  void Mostra(const Documento& doc) {
    pagina.ImpostaDocumento(&doc, QStringLiteral("Rossi Srl"));
    pagina.MostraAnticipoFatture();
  }
  QString Cella(int colonna, int riga) const { return pagina.StringGrid2->Cella(colonna, riga); }

  // The due dates of a book, through the book's own reader.
  static QList<RecGSCA> Libro(int numero) {
    ImpostaScadenzario(numero);
    EXPECT_TRUE(CaricaScadenze());
    return ElencoScadenze;
  }
  static bool FileLibro(int numero) {
    return QFile::exists(DirArchivi +
                         QStringLiteral("/GSCA%1.DAT").arg(numero, 4, 10, QLatin1Char('0')));
  }

  TPaginaAnticipoFatture pagina;
};

TEST_F(PaginaAnticipoTest, LeRateDellaTestataEIlRegistroRicordato) {
  Mostra(FatturaProva(7, QStringLiteral("2|10/02/2024|50,00|10/03/2024|50,00|"), false));
  EXPECT_EQ(pagina.ComboBox1->count(), 2);
  EXPECT_EQ(pagina.ComboBox1->currentText(), QStringLiteral("Banca Anticipi"));
  EXPECT_EQ(pagina.Edit1->text(), QStringLiteral("3"));
  EXPECT_EQ(pagina.Label7->text(), QStringLiteral("Fattura N° 7 del 10/01/2024"));
  EXPECT_EQ(pagina.Label8->text(), QStringLiteral("Totale Fattura 100,00"));
  EXPECT_EQ(pagina.StringGrid2->Cella(0, 0), QStringLiteral("Rata"));
  EXPECT_EQ(Cella(2, 0), QStringLiteral("Data"));
  EXPECT_EQ(Cella(3, 0), QStringLiteral("Importo"));
  EXPECT_EQ(Cella(4, 0), QStringLiteral("P"));
  // 10 February 2024 is a Saturday, 10 March a Sunday.
  EXPECT_EQ(Cella(1, 1), QStringLiteral("Sab"));
  EXPECT_EQ(Cella(2, 1), QStringLiteral("10/02/2024"));
  EXPECT_EQ(Cella(3, 1), QStringLiteral("50,00"));
  EXPECT_EQ(Cella(1, 2), QStringLiteral("Dom"));
  EXPECT_EQ(Cella(2, 2), QStringLiteral("10/03/2024"));
  EXPECT_TRUE(Cella(2, 3).isEmpty());
  EXPECT_TRUE(Cella(1, 3).isEmpty());
  EXPECT_EQ(Cella(0, 3), QStringLiteral("3"));
}

// Code 3: three monthly instalments from the document's day; 100,00 in three gives 33,33 and
// the last takes the rest.
TEST_F(PaginaAnticipoTest, CalcolaTreRateDaCento) {
  Mostra(FatturaProva(1, QString(), false));
  pagina.StringGrid2->ImpostaCella(4, 1, QStringLiteral("P"));
  pagina.StringGrid2->ImpostaCella(2, 5, QStringLiteral("01/01/2025"));
  pagina.CalcolaRate();
  const QStringList date = {QStringLiteral("10/02/2024"), QStringLiteral("10/03/2024"),
                            QStringLiteral("10/04/2024")};
  const QStringList importi = {QStringLiteral("33,33"), QStringLiteral("33,33"),
                               QStringLiteral("33,34")};
  const QStringList giorni = {QStringLiteral("Sab"), QStringLiteral("Dom"), QStringLiteral("Mer")};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Cella(2, r), date[r - 1]) << r;
    EXPECT_EQ(Cella(3, r), importi[r - 1]) << r;
    EXPECT_EQ(Cella(1, r), giorni[r - 1]) << r;
    EXPECT_TRUE(Cella(4, r).isEmpty()) << r;
  }
  EXPECT_TRUE(Cella(2, 5).isEmpty());
  // A code that is not a number counts as 0: one due date on the document's day, the whole
  // total.
  pagina.Edit1->setText(QStringLiteral("abc"));
  pagina.CalcolaRate();
  EXPECT_EQ(Cella(2, 1), QStringLiteral("10/01/2024"));
  EXPECT_EQ(Cella(3, 1), QStringLiteral("100,00"));
  EXPECT_TRUE(Cella(2, 2).isEmpty());
  EXPECT_TRUE(Cella(3, 2).isEmpty());
}

// Rows carried in order, with the instalment's ordinal and count, the paid mark of a "p",
// into the book chosen by its description (book 3, not the list's second number).
TEST_F(PaginaAnticipoTest, RiportaNelloScadenzarioScelto) {
  Documento doc = FatturaProva(1, QString(), false);
  Mostra(doc);
  pagina.CalcolaRate();
  pagina.StringGrid2->ImpostaCella(4, 2, QStringLiteral("p"));
  pagina.RiportaScadenze();
  EXPECT_EQ(porta().testiMostrati().join(QLatin1Char('|')).toStdString(),
            "Le Scadenze sono state riportate");
  EXPECT_FALSE(FileLibro(2));
  const QList<RecGSCA> libro = Libro(3);
  ASSERT_EQ(libro.size(), 3);
  const double importi[] = {33.33, 33.33, 33.34};
  for (int i = 0; i < 3; ++i) {
    const RecGSCA& s = libro[i];
    EXPECT_EQ(s.SG, 10);
    EXPECT_EQ(s.SM, 2 + i);
    EXPECT_EQ(s.SA, 2024);
    EXPECT_NEAR(s.IMPORTO, importi[i], 1e-9);
    EXPECT_EQ(s.Pagato, i == 1 ? QChar(u'P') : QChar(u' ')) << i;
    EXPECT_TRUE(s.Annotz.contains(QStringLiteral("%1/3").arg(i + 1))) << s.Annotz.toStdString();
    EXPECT_TRUE(s.Annotz.contains(QStringLiteral("Rossi Srl"))) << s.Annotz.toStdString();
    EXPECT_TRUE(s.Annotz.contains(QStringLiteral("10/01/2024"))) << s.Annotz.toStdString();
  }
}

// "Visualizza" opens the due-dates window on the chosen book, loaded.
TEST_F(PaginaAnticipoTest, VisualizzaLoScadenzarioScelto) {
  Mostra(FatturaProva(9, QStringLiteral("2|10/02/2024|60,00|10/03/2024|40,00|"), false));
  pagina.RiportaScadenze();
  ElencoScadenze.clear();
  qsizetype mostrate = -1;
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    mostrate = ElencoScadenze.size();
    f.reject();
  };
  pagina.MostraScadenzeRegistro();
  EXPECT_EQ(mostrate, 2);
  EXPECT_EQ(PercorsoFileScadenze().right(12), QStringLiteral("GSCA0003.DAT"));
}

TEST(AnticipoFattureVisibileTest, SoloUnaFatturaConIntestatarioInStampa) {
  struct Caso {
    bool impostazione, unSolo;
    int tipo;
    bool intestatario;
    int modo;
    bool visibile;
  };
  const Caso casi[] = {
      {true, true, 1, true, 1, true},   {false, true, 1, true, 1, false},
      {true, false, 1, true, 1, false}, {true, true, 2, true, 1, false},
      {true, true, 1, false, 1, false}, {true, true, 1, true, 5, false},
  };
  const bool prima = AnticipoFattureOk;
  for (const Caso& c : casi) {
    AnticipoFattureOk = c.impostazione;
    EXPECT_EQ(AnticipoFattureVisibile(c.unSolo, c.tipo, c.intestatario, c.modo), c.visibile)
        << c.impostazione << c.unSolo << c.tipo << c.intestatario << c.modo;
  }
  AnticipoFattureOk = prima;
}

TEST_F(PaginaAnticipoTest, UnaNotaDiCreditoRiportaImportiNegativi) {
  Mostra(FatturaProva(2, QStringLiteral("2|10/02/2024|60,00|10/03/2024|40,00|"), true));
  pagina.RiportaScadenze();
  const QList<RecGSCA> libro = Libro(3);
  ASSERT_EQ(libro.size(), 2);
  EXPECT_NEAR(libro[0].IMPORTO, -60.0, 1e-9);
  EXPECT_NEAR(libro[1].IMPORTO, -40.0, 1e-9);
}

TEST_F(PaginaAnticipoTest, SenzaScadenzeNienteDaRiportare) {
  Mostra(FatturaProva(3, QString(), false));
  for (int r = 1; r < pagina.StringGrid2->rowCount(); ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(Cella(c, r).isEmpty()) << c << "," << r;
  pagina.RiportaScadenze();
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(FileLibro(1));
  EXPECT_FALSE(FileLibro(3));
}

// An amount that does not read is reported and its row stays out of the book; the others go.
TEST_F(PaginaAnticipoTest, UnImportoErratoNonEntraNelloScadenzario) {
  Mostra(
      FatturaProva(4, QStringLiteral("3|10/02/2024|30,00|10/03/2024|3x|10/04/2024|40,00|"), false));
  pagina.RiportaScadenze();
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{QStringLiteral("Errore: Valore numerico errato (3x)"),
                         QStringLiteral("Le Scadenze sono state riportate")}));
  const QList<RecGSCA> libro = Libro(3);
  ASSERT_EQ(libro.size(), 2);
  EXPECT_NEAR(libro[0].IMPORTO, 30.0, 1e-9);
  EXPECT_NEAR(libro[1].IMPORTO, 40.0, 1e-9);
  EXPECT_TRUE(libro[1].Annotz.contains(QStringLiteral("3/3")));
}

// A book that cannot be written is reported; the success message is not shown.
TEST_F(PaginaAnticipoTest, UnoScadenzarioNonScrivibileESegnalato) {
  ASSERT_TRUE(QDir().mkpath(DirArchivi + QStringLiteral("/GSCA0003.DAT")));
  Mostra(FatturaProva(5, QStringLiteral("1|10/02/2024|100,00|"), false));
  pagina.RiportaScadenze();
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 1);
  EXPECT_TRUE(testi[0].startsWith(QStringLiteral("Errore: Le scadenze non sono state riportate")))
      << testi[0].toStdString();
}

TEST_F(PaginaAnticipoTest, IlRegistroSceltoPerDescrizione) {
  Mostra(FatturaProva(6, QString(), false));
  QString codice, descrizione;
  pagina.ComboBox1->setCurrentIndex(1);
  EXPECT_TRUE(pagina.RegistroScelto(codice, descrizione));
  EXPECT_EQ(codice, QStringLiteral("0003"));
  EXPECT_EQ(descrizione, QStringLiteral("Banca Anticipi"));
  // A book list without that description.
  ElencoScadenzari.clear();
  EXPECT_FALSE(pagina.RegistroScelto(codice, descrizione));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Scadenzario non definito")});
  // Without a book the due-dates window does not open (it has no handler here).
  pagina.MostraScadenzeRegistro();
}

// Enter in "Data" writes the date whole with its weekday and moves right; Enter in
// "Importo" formats the amount and moves to the next row's "Data".
TEST_F(PaginaAnticipoTest, ModificaDellaGriglia) {
  Mostra(FatturaProva(8, QString(), false));
  platform::Griglia& g = *pagina.StringGrid2;
  g.setCurrentCell(1, 2);
  g.ImpostaCella(2, 1, QStringLiteral("1/2/2024"));
  EXPECT_TRUE(g.TastoMovimento(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("01/02/2024"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Gio"));
  EXPECT_EQ(g.currentColumn(), 3);
  g.ImpostaCella(3, 1, QStringLiteral("12,5"));
  EXPECT_TRUE(g.TastoMovimento(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("12,50"));
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentColumn(), 2);
}

// The output window of the invoices, with the registries it needs.
class FinestraAnticipoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    test::CreaRegistriRiepilogo();
    if (HasFatalFailure()) return;
    AnnoAttivo = 2024;
    CreaArchivioVuoto(test::DocArchivio());
    Documento doc = FatturaProva(1, QStringLiteral("1|10/02/2024|100,00|"), false);
    ASSERT_TRUE(ScriviDocumento(doc, true, true));
    Documento archivio = test::DocArchivio();
    archivio.Numero = 1;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
    AnticipoFattureOk = true;
  }
  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  void Apri(int modo, const std::function<void(QDialog&)>& prova) {
    bool aperta = false;
    porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
      aperta = true;
      prova(f);
      test::Clicca(f, QStringLiteral("BitBtn2"));
    };
    ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, modo, nullptr, 1);
    EXPECT_TRUE(aperta);
  }
  static bool Visibile(QDialog& f) {
    auto* schede = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    auto* pagina = test::Controllo<QWidget>(f, QStringLiteral("TabSheet3"));
    return schede->isTabVisible(schede->indexOf(pagina));
  }
};

TEST_F(FinestraAnticipoTest, LaPaginaSiMostraSoloPerUnaFatturaInStampa) {
  Apri(1, [](QDialog& f) {
    EXPECT_TRUE(Visibile(f));
    // "più documenti" hides it; "un solo documento" shows it again.
    test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton4"))->setChecked(true);
    EXPECT_FALSE(Visibile(f));
    test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton3"))->setChecked(true);
    EXPECT_TRUE(Visibile(f));
    // A number without a document: no counterpart, no page.
    test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(9);
    EXPECT_FALSE(Visibile(f));
  });
  Apri(5, [](QDialog& f) { EXPECT_FALSE(Visibile(f)); });
  AnticipoFattureOk = false;
  Apri(1, [](QDialog& f) { EXPECT_FALSE(Visibile(f)); });
}

// From a data folder without due-date books: the page shows the invoice with an empty book
// list; carrying asks for a book; the index chosen is remembered when the window closes.
TEST_F(FinestraAnticipoTest, LaPaginaDaUnaCartellaVuotaERegistroRicordato) {
  StampaDocScelta = 0;
  Apri(1, [this](QDialog& f) {
    auto* schede = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    schede->setCurrentWidget(test::Controllo<QWidget>(f, QStringLiteral("TabSheet3")));
    auto* pagina = test::Controllo<TPaginaAnticipoFatture>(f, QStringLiteral("TabSheet3"));
    EXPECT_EQ(pagina->ComboBox1->count(), 0);
    EXPECT_EQ(pagina->Label6->text(), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(pagina->StringGrid2->Cella(2, 1), QStringLiteral("10/02/2024"));
    EXPECT_EQ(pagina->StringGrid2->Cella(3, 1), QStringLiteral("100,00"));
    EXPECT_TRUE(pagina->Button3->isHidden());
    pagina->RadioGroup2->Pulsante(1)->click();
    EXPECT_FALSE(pagina->Button3->isHidden());
    test::Clicca(f, QStringLiteral("JvXPButton1"));
    EXPECT_EQ(porta().testiMostrati(),
              QStringList{QStringLiteral("Errore: Scadenzario non definito")});
  });
  ScriviElencoScadenzari();
  Apri(1, [](QDialog& f) {
    auto* schede = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    schede->setCurrentWidget(test::Controllo<QWidget>(f, QStringLiteral("TabSheet3")));
    auto* pagina = test::Controllo<TPaginaAnticipoFatture>(f, QStringLiteral("TabSheet3"));
    ASSERT_EQ(pagina->ComboBox1->count(), 2);
    EXPECT_EQ(pagina->ComboBox1->currentIndex(), 0);
    pagina->ComboBox1->setCurrentIndex(1);
  });
  EXPECT_EQ(StampaDocScelta, 1);
}

}  // namespace
}  // namespace qo
