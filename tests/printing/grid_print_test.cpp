// The graphic print of a grid: column alignments and masks, the print grid with its totals
// row and style tags, the page text, the pages written as a PDF (read back with pdftotext),
// a layout that cannot fit, and the parameters window driven as a person would.

#include "printing/text/grid_print.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "grid_fixture.h"
#include "platform/grid.h"
#include "printing/text/grid_print_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Griglia;
using test::PdftotextPresente;

using StampaGrigliaGraficaTest = test::AmbienteTest;

TEST_F(StampaGrigliaGraficaTest, AllineamentoDaiTreInsiemi) {
  const InsiemeColonne a = Colonne({0, 2}), b = Colonne({1, 3}), c = Colonne({3, 4});
  struct Caso {
    const char* nome;
    int n;
    bool modo;
    int atteso;
  } casi[] = {
      {"spento, in A: sinistra", 0, false, 0},
      {"spento, fuori da A: destra", 1, false, 1},
      {"acceso, in B: destra", 1, true, 1},
      {"acceso, in B e C: destra", 3, true, 1},
      {"acceso, solo in C: centro", 4, true, 2},
      {"acceso, in nessuno: sinistra", 5, true, 0},
      {"oltre 255: in nessun insieme", 300, false, 1},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(AllineamentoColonnaGriglia(caso.n, a, b, c, caso.modo), caso.atteso);
  }
}

TEST_F(StampaGrigliaGraficaTest, MascheraNumeroPaginaTitoloNomeDocumento) {
  EXPECT_TRUE(ColonnaStampataGriglia(QString(), 40));
  EXPECT_TRUE(ColonnaStampataGriglia(QStringLiteral("SSSSSSSSSSSSSSS"), 14));
  EXPECT_FALSE(ColonnaStampataGriglia(QStringLiteral("SSSSSSSSSSSSSSS"), 15));
  EXPECT_FALSE(ColonnaStampataGriglia(QStringLiteral("SNS"), 1));

  EXPECT_EQ(TestoNumeroPagina(true, 3, 1), QStringLiteral("   Pag. 3"));
  EXPECT_EQ(TestoNumeroPagina(true, 3, 5), QStringLiteral("   Pag. 3/5"));
  EXPECT_EQ(TestoNumeroPagina(false, 3, 5), QString());

  EXPECT_EQ(TitoloSpaziato(QStringLiteral("Ab")), QStringLiteral("A b "));
  const QString lungo(61, u'x');
  EXPECT_EQ(TitoloSpaziato(lungo), lungo);  // 122 characters once spaced
  EXPECT_EQ(TitoloSpaziato(QString(60, u'x')).size(), 120);

  EXPECT_EQ(PulisciNomeDocumentoGriglia(QStringLiteral(" Pdf-13/12/2026 20:41 ")),
            QStringLiteral("Pdf-13122026 2041"));
  EXPECT_EQ(PulisciNomeDocumentoGriglia(QStringLiteral("Città_1.pdf")),
            QStringLiteral("Citt_1pdf"));
}

TEST_F(StampaGrigliaGraficaTest, GrigliaDiStampaConTotaliEStili) {
  auto s = Griglia({{"Cod", "Nome", "Importo", "Nota"},
                    {"1", "Rossi", "234,50", "x"},
                    {"2", "Bianchi", "-34,50", ""},
                    {"3", "Verdi", "€ 100,00", ""}});
  GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
  ASSERT_EQ(lavoro.righe.size(), 5);
  EXPECT_EQ(lavoro.righe[0], (QStringList{"0", "1", "2", "3"}));
  ParametriStampaGriglia p;
  p.totali = true;
  p.colonnaEtichetta = 1;
  p.colonneTotali = QStringLiteral("NNS");
  p.arrotondamenti = {0, 0, 12};
  p.grassetto = QStringLiteral("NSN");
  p.rosso = QStringLiteral("NSN");
  p.blu = QStringLiteral("NSS");
  int ultima = 3;
  const GrigliaStampaGrafica g =
      PreparaGrigliaStampa(lavoro, ultima, QStringLiteral("SSSN"), Colonne({0, 1}), {}, {},
                           false, p);
  // The last column is not printed; the totals row follows the data.
  ASSERT_EQ(g.colonne(), 3);
  EXPECT_EQ(ultima, 4);
  EXPECT_EQ(g.allineamenti, (QList<int>{0, 0, 1}));
  // Red comes before bold; red wins over blue.
  EXPECT_EQ(g.righe[0][1], QStringLiteral("<ColRed><Bold>Nome"));
  EXPECT_EQ(g.righe[1][2], QStringLiteral("<ColBlue>234,50"));
  ASSERT_GE(g.righe.size(), 5);
  EXPECT_EQ(g.righe[4][0], QStringLiteral("#"));
  EXPECT_EQ(g.righe[4][1], QStringLiteral("<ColRed><Bold>Totali"));
  // 234,50 - 34,50 + 100,00 = 300,00 (the euro sign is dropped before reading).
  EXPECT_EQ(g.righe[4][2], QStringLiteral("<ColBlue>300,00"));

  // A second run does not add a second totals row; with the totals off it is undone.
  int ancora = ultima;
  PreparaGrigliaStampa(lavoro, ancora, QStringLiteral("SSSN"), {}, {}, {}, false, p);
  EXPECT_EQ(ancora, 4);
  p.totali = false;
  int senza = 4;
  const GrigliaStampaGrafica g2 =
      PreparaGrigliaStampa(lavoro, senza, QString(), {}, {}, {}, false, p);
  EXPECT_EQ(senza, 3);
  EXPECT_EQ(g2.colonne(), 4);

  // A last row of 1 gets no totals row.
  GrigliaLavoro breve = GrigliaLavoroDa(TabellaDaGriglia(*s));
  p.totali = true;
  int una = 1;
  PreparaGrigliaStampa(breve, una, QString(), {}, {}, {}, false, p);
  EXPECT_EQ(una, 1);
}

TEST_F(StampaGrigliaGraficaTest, PdfConTitoloColonneDatiEPagine) {
  if (!PdftotextPresente()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::vector<QStringList> righe{{"Codice", "Descrizione", "Importo"}};
  for (int i = 1; i <= 120; ++i)
    righe.push_back({QString::number(i), QStringLiteral("Articolo numero %1").arg(i),
                     QStringLiteral("%1,00").arg(i * 10)});
  auto s = Griglia(righe);
  GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
  ParametriStampaGriglia p;
  p.titolo = QStringLiteral("Elenco");
  p.note = true;
  p.righeNote = {QStringLiteral("Fine elenco")};
  int ultima = 120;
  const GrigliaStampaGrafica g =
      PreparaGrigliaStampa(lavoro, ultima, QString(), Colonne({1}), {}, {}, false, p);
  QDir().mkpath(DirArchivi);
  const QString pdf = QDir(DirArchivi).filePath(QStringLiteral("griglia.pdf"));
  QString errore;
  ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();
  const QString testo = test::TestoPdf(pdf);
  EXPECT_TRUE(test::TestoPdf(pdf, true).contains(QStringLiteral("E l e n c o")))
      << test::TestoPdf(pdf, true).left(400).toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 1")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 2")));
  EXPECT_FALSE(testo.contains(QStringLiteral("Pag. 1/")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Descrizione")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Articolo numero 1 ")) ||
              testo.contains(QStringLiteral("Articolo numero 1\n")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Articolo numero 120")));
  EXPECT_TRUE(testo.contains(QStringLiteral("1.200,00")) || testo.contains(QStringLiteral("1200,00")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Fine elenco")));
  // Every row printed once.
  EXPECT_EQ(testo.count(QStringLiteral("Articolo numero 77")), 1);

  // The preview counts the same pages and numbers them with the total.
  int pagine = 0;
  const QImage im = AnteprimaGriglia(g, ultima, 0, p, pagine);
  EXPECT_GE(pagine, 2);
  EXPECT_FALSE(im.isNull());
}

TEST_F(StampaGrigliaGraficaTest, PaginaCheNonContieneUnaRigaFinisceConErrore) {
  auto s = Griglia({{"A", "B"}, {"1", "2"}});
  GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
  ParametriStampaGriglia p;
  p.margineSup = 140;
  p.margineInf = 140;
  int ultima = 1;
  const GrigliaStampaGrafica g =
      PreparaGrigliaStampa(lavoro, ultima, QString(), {}, {}, {}, false, p);
  QString errore;
  QDir().mkpath(DirArchivi);
  const QString pdf = QDir(DirArchivi).filePath(QStringLiteral("vuoto.pdf"));
  EXPECT_FALSE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore));
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
}

// The box of the first word of a PDF that is the text, as pdftotext -bbox gives it (points).
QRectF BoxParolaPdf(const QString& pdf, const QString& parola) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  static const QRegularExpression espressione(QStringLiteral(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  for (auto it = espressione.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
       it.hasNext();) {
    const auto m = it.next();
    if (m.captured(5) == parola)
      return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
  }
  return QRectF();
}

TEST_F(StampaGrigliaGraficaTest, FinestraParametriScriveIlPdfERestituisceLaMaschera) {
  if (!PdftotextPresente()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto s = Griglia({{"Data", "Cliente", "Totale"}, {"01/02/2026", "Rossi", "10,00"}});
  QDir().mkpath(DirArchivi);
  const QString pdf = QDir(DirArchivi).filePath(QStringLiteral("scelto.pdf"));
  int mostrata = 0;
  test::Porta().gestori["FormAntStGrf"] = [&](QDialog& d) {
    ++mostrata;
    if (mostrata == 1) {
      // The person leaves out "Cliente" and writes a PDF.
      auto* lista = Controllo<QListWidget>(d, "CheckListBox1");
      lista->item(1)->setCheckState(Qt::Unchecked);
      Clicca(d, "BitBtn_Pdf");
    } else {
      Clicca(d, "BitBtn_Chiudi");
    }
  };
  test::Porta().fileScelti.push_back(pdf);
  AzioneDopoPdf = 3;  // nothing after the PDF is written
  QString maschera;
  StampaTabellareOk = true;
  StampaGriglia(TabellaDaGriglia(*s), 0, 0, 0, 0, -1, Colonne({0, 1}), {}, {}, false, maschera,
                QStringLiteral("DsProva"), QStringLiteral("Prova stampa"), QString(), false);
  EXPECT_EQ(mostrata, 2);
  EXPECT_EQ(maschera, QStringLiteral("SNS"));
  EXPECT_TRUE(StampaTabellareOk);
  const QString testo = test::TestoPdf(pdf);
  EXPECT_TRUE(testo.contains(QStringLiteral("Rossi")) == false) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("10,00")));
  EXPECT_TRUE(test::TestoPdf(pdf, true).contains(QStringLiteral("P r o v a")));
  // The columns are spaced by the widths of their own columns on the " Dati " page, whose
  // first column is fixed: the last column keeps its room, so its amount is drawn at the size
  // of the date on the same row, on the page.
  const QRectF data = BoxParolaPdf(pdf, QStringLiteral("01/02/2026"));
  const QRectF importo = BoxParolaPdf(pdf, QStringLiteral("10,00"));
  ASSERT_FALSE(data.isNull());
  ASSERT_FALSE(importo.isNull());
  EXPECT_NEAR(importo.height(), data.height(), data.height() * 0.1);
  EXPECT_LT(importo.right(), 595.0);
}

TEST_F(StampaGrigliaGraficaTest, PdfDirettoNellaCartellaDiScambio) {
  QDir().mkpath(DirScambio);
  auto s = Griglia({{"A"}, {"uno"}});
  QString maschera;
  StampaGriglia(TabellaDaGriglia(*s), 1, 0, 0, 0, -1, {}, {}, {}, false, maschera, QString(),
                QStringLiteral("T"), QStringLiteral("Estratto/1"), true);
  EXPECT_TRUE(QFile::exists(QDir(DirScambio).filePath(QStringLiteral("Estratto1.pdf"))));
  EXPECT_TRUE(maschera.isEmpty());
}

// A table built by hand (as the retail sale builds its own) and a grid holding the same texts
// and column widths give the same page: the direct PDF spaces the columns as on screen, so
// the widths reach the page. The pages are compared as pdftotext reads them and as pdftoppm
// draws them.
TEST_F(StampaGrigliaGraficaTest, TabellaEGrigliaConGliStessiDatiStampanoLaStessaPagina) {
  if (!PdftotextPresente() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
  const std::vector<QStringList> righe{{"Codice", "Descrizione", "Importo"},
                                       {"A1", "Bulloni zincati da 8 mm", "12,50"},
                                       {"B22", "Dadi", "3,00"}};
  const QList<int> larghezze{40, 220, 90};
  TabellaTesto tabella;
  tabella.righe = righe;
  tabella.colonne = 3;
  tabella.larghezze = larghezze;
  QDir().mkpath(DirScambio);
  const auto stampa = [](const TabellaTesto& t, const QString& nome) {
    QString maschera;
    EXPECT_TRUE(StampaGriglia(t, 2, 0, 0, 0, -1, Colonne({0, 1}), {}, {}, false, maschera,
                              QStringLiteral("DsConfronto"), QStringLiteral("Confronto"), nome,
                              true));
    return QDir(DirScambio).filePath(nome + QStringLiteral(".pdf"));
  };
  const auto testoPdf = [](const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const auto immagine = [](const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pdf});
    p.waitForFinished(30000);
    return QImage(pdf + QStringLiteral(".png"));
  };
  const QString daTabella = stampa(tabella, QStringLiteral("Tabella"));
  const QString testo = testoPdf(daTabella);
  EXPECT_TRUE(testo.contains(QStringLiteral("Bulloni zincati da 8 mm"))) << testo.toStdString();
  const QImage pagina = immagine(daTabella);
  ASSERT_FALSE(pagina.isNull());

  struct Caso {
    const char* nome;
    int colonneFisse;
  } casi[] = {{"senza colonna fissa", 0}, {"con colonna fissa", 1}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    platform::Griglia g(nullptr, "g", 3, int(righe.size()), 1, caso.colonneFisse);
    for (int r = 0; r < int(righe.size()); ++r)
      for (int k = 0; k < 3; ++k) g.ImpostaCella(k, r, righe[size_t(r)][k]);
    for (int k = 0; k < 3; ++k) g.ImpostaLarghezzaColonna(k, larghezze[k]);
    const QString daGriglia =
        stampa(TabellaDaGriglia(g), QStringLiteral("Griglia") + QString::number(caso.colonneFisse));
    EXPECT_EQ(testoPdf(daGriglia), testo);
    EXPECT_TRUE(immagine(daGriglia) == pagina);
  }
}

}  // namespace
}  // namespace qo
