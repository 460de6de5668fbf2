// The document print engine's pages, read back from the PDF by poppler-utils: how many pages a
// document takes (worked out by hand from the layout's detail start, end and step), where the
// continuation text and the totals fall, what text each page holds, long descriptions split,
// copies, embedded fonts and the outputs' failures.

#include "engine_support.h"

#include "printing/printing_services.h"
#include "platform/file_io.h"
#include "warehouse/document_stock_services.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout/field_catalogues.h"
#include "foundation/windows/messages/messages.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace qo {
namespace {

using test::PaginePdf;
using test::TestoPagine;

class PaginePdfStampa : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::LayoutProva();
    modulo = Percorso(QStringLiteral("Fattura.Pdp"));
    ASSERT_TRUE(SalvaParametriDocumento(modulo));
  }
  // Prints the document to PDF with the layout file; the file's full name.
  QString Pdf(const Documento& doc, const QString& nome = QStringLiteral("doc.pdf")) {
    NomeFilePdfStampa = Percorso(nome);
    EXPECT_TRUE(StampaConModulo(doc, modulo, false, true, 0, false, true));
    return NomeFilePdfStampa;
  }
  QString modulo;
};

// A line of the page holding the row's code, description and amount, in that order.
bool RigaPresente(const QString& pagina, int n) {
  const QRegularExpression re(
      QStringLiteral("ART%1\\s+Articolo numero %2\\s+%2,00\\b")
          .arg(n, 3, 10, QLatin1Char('0'))
          .arg(n));
  return re.match(pagina).hasMatch();
}

TEST_F(PaginePdfStampa, RowsFillPagesOfTwentyWithTheContinuationTextAndTotalsOnTheLastPage) {
  QO_RICHIEDE("pdftotext");
  QO_RICHIEDE("pdfinfo");
  struct Caso {
    int righe, pagine;
    const char* imponibile;
    const char* imposta;
    const char* totale;
  };
  // Sums of 1..n euro, VAT 22%, worked out by hand.
  for (const Caso& c : {Caso{1, 1, "1,00", "0,22", "1,22"},
                        Caso{30, 2, "465,00", "102,30", "567,30"},
                        Caso{300, 15, "45.150,00", "9.933,00", "55.083,00"}}) {
    SCOPED_TRACE(c.righe);
    Documento doc;
    test::FatturaProva(doc, test::RigheNumerate(c.righe));
    const QString file = Pdf(doc, QStringLiteral("doc%1.pdf").arg(c.righe));
    ASSERT_EQ(PaginePdf(file), c.pagine);
    const QStringList pagine = TestoPagine(file);
    ASSERT_EQ(pagine.size(), c.pagine);
    for (int i = 0; i < c.pagine; ++i) {
      SCOPED_TRACE(i + 1);
      const QString& pg = pagine[i];
      const bool ultima = i == c.pagine - 1;
      EXPECT_TRUE(pg.contains(QStringLiteral("Bianchi Forniture srl")));
      EXPECT_TRUE(pg.contains(QStringLiteral("Via Roma 12")));
      EXPECT_TRUE(pg.contains(QStringLiteral("20100 Milano MI")));
      EXPECT_TRUE(pg.contains(QStringLiteral("15/06/2024")));
      EXPECT_TRUE(pg.contains(QStringLiteral("Fattura")));
      EXPECT_EQ(pg.contains(QStringLiteral("* * * SEGUE * * *")), !ultima);
      EXPECT_EQ(pg.contains(QStringLiteral("Totale documento")), ultima);
      EXPECT_EQ(pg.contains(QRegularExpression(QStringLiteral("\\b%1\\s*$")
                                                   .arg(QRegularExpression::escape(c.totale)),
                                               QRegularExpression::MultilineOption)),
                ultima);
      // Rows 20 i + 1 .. 20 i + 20 on page i + 1, and no other.
      for (int r = 1; r <= c.righe; ++r)
        if (RigaPresente(pg, r) != (r > 20 * i && r <= 20 * (i + 1)))
          ADD_FAILURE() << "row " << r << " on page " << i + 1;
      EXPECT_TRUE(pg.contains(QRegularExpression(QStringLiteral("^\\s+%1\\s*$").arg(i + 1),
                                                 QRegularExpression::MultilineOption)))
          << "page number";
    }
    EXPECT_TRUE(pagine.last().contains(QString::fromLatin1(c.imponibile)));
    EXPECT_TRUE(pagine.last().contains(QString::fromLatin1(c.imposta)));
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(PaginePdfStampa, NumberOfTheDocumentPrinted) {
  QO_RICHIEDE("pdftotext");
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  const QString numero = QStringLiteral("07");
  const QStringList pagine = TestoPagine(Pdf(doc));
  ASSERT_EQ(pagine.size(), 1);
  EXPECT_TRUE(pagine[0].contains(QRegularExpression(QStringLiteral("^\\s*%1\\s+15/06/2024")
                                                        .arg(QRegularExpression::escape(numero)),
                                                    QRegularExpression::MultilineOption)))
      << pagine[0].toStdString();
}

TEST_F(PaginePdfStampa, FontsAreEmbeddedAndTextIsText) {
  QO_RICHIEDE("pdffonts");
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(3));
  const QString uscita = test::Esegui(QStringLiteral("pdffonts"), {Pdf(doc)});
  const QStringList righe = uscita.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(righe.size(), 3) << uscita.toStdString();
  for (int i = 2; i < righe.size(); ++i) {
    const QStringList campi = righe[i].split(QRegularExpression(QStringLiteral("\\s+")),
                                             Qt::SkipEmptyParts);
    ASSERT_GE(campi.size(), 5);
    EXPECT_EQ(campi[campi.size() - 5], QStringLiteral("yes")) << righe[i].toStdString();
  }
}

TEST_F(PaginePdfStampa, LongDescriptionsSplitAtBreaksAndLongWordsAtTheLargestPrefix) {
  QO_RICHIEDE("pdftotext");
  TParametriDocumento& p = ParametriDocumento;
  p.DividiDescrizioniOk = true;
  p.SezDettaglio[2].Lung1 = 45;
  p.SezDettaglio[1].Lung1 = 20;
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  const QString lunga = QStringLiteral(
      "Tavolo da giardino in legno di teak, piano allungabile; quattro sedie coordinate e "
      "cuscini impermeabili");
  const QString parola = QString(70, u'W');
  Documento doc;
  test::FatturaProva(doc, {{QStringLiteral("TAV"), lunga, 1, 100},
                           {QStringLiteral("LNG"), parola, 1, 5},
                           {QStringLiteral("BRV"), QStringLiteral("Breve"), 1, 1}});
  const QStringList pagine = TestoPagine(Pdf(doc));
  ASSERT_EQ(pagine.size(), 1);
  // The description column's text, line by line, from the first row to the last.
  QStringList righe = pagine[0].split(u'\n');
  int da = -1, a = -1;
  for (int i = 0; i < righe.size(); ++i) {
    if (righe[i].contains(QStringLiteral("TAV"))) da = i;
    if (righe[i].contains(QStringLiteral("BRV"))) a = i;
  }
  ASSERT_GE(da, 0);
  ASSERT_GT(a, da);
  QStringList pezzi;
  for (int i = da; i < a; ++i) {
    QString t = righe[i];
    t.remove(QRegularExpression(QStringLiteral("^\\s*(TAV|LNG)")));
    t.remove(QRegularExpression(QStringLiteral("\\s+\\d+,\\d\\d\\s*$")));
    t = t.trimmed();
    if (!t.isEmpty()) pezzi << t;
  }
  // The sentence comes back whole, every piece but the last ending at a break character.
  QStringList frase, ww;
  for (const QString& s : pezzi) (s.startsWith(u'W') ? ww : frase) << s;
  ASSERT_GE(frase.size(), 2) << pezzi.join(u'|').toStdString();
  EXPECT_EQ(frase.join(u' '), lunga) << pezzi.join(u'|').toStdString();
  for (int i = 0; i + 1 < frase.size(); ++i) {
    const QString seguente = frase[i + 1];
    EXPECT_FALSE(seguente.isEmpty());
    // The cut falls after a blank or a punctuation mark: a word is never broken.
    EXPECT_TRUE(lunga.contains(frase[i] + u' ' + seguente.section(u' ', 0, 0)))
        << frase[i].toStdString();
  }
  // The word without breaks: cut at the largest prefix that fits, pieces of equal length
  // but the last.
  ASSERT_GE(ww.size(), 2) << pezzi.join(u'|').toStdString();
  EXPECT_EQ(ww.join(QString()), parola);
  for (int i = 0; i + 1 < ww.size(); ++i) EXPECT_EQ(ww[i].size(), ww[0].size());
  EXPECT_LE(ww.last().size(), ww[0].size());
  // The amount of the row stays on the row's first line.
  EXPECT_TRUE(righe[da].contains(QStringLiteral("100,00")));
}

// "Raggruppa articoli uguali nella stampa": the print merges rows of equal code and price
// through the installed grouping, on a copy; the document keeps its rows.
TEST_F(PaginePdfStampa, GroupedPrintMergesEqualArticlesOnACopy) {
  QO_RICHIEDE("pdftotext");
  ServiziStampa().RaggruppaRigheStampa = [](RigheDocumento& righe) {
    RaggruppaRighe(righe, true, false, 0, 0);
  };
  Documento doc;
  test::FatturaProva(doc, {{QStringLiteral("VITE"), QStringLiteral("Vite M6"), 2, 1.5},
                           {QStringLiteral("DADO"), QStringLiteral("Dado M6"), 1, 0.2},
                           {QStringLiteral("VITE"), QStringLiteral("Vite M6"), 3, 1.5}});
  NomeFilePdfStampa = Percorso(QStringLiteral("raggruppata.pdf"));
  ASSERT_TRUE(StampaConModulo(doc, modulo, false, true, 0, true, true));
  const QString testo = TestoPagine(NomeFilePdfStampa).join(u'\n');
  EXPECT_EQ(testo.count(QStringLiteral("Vite M6")), 1) << testo.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("VITE\\s+Vite M6\\s+7,50\\b")).match(testo).hasMatch())
      << testo.toStdString();
  EXPECT_EQ(doc.Righe.Conta(), 3);
  AzzeraServiziStampa();
}

TEST_F(PaginePdfStampa, TwoCopiesPrintEveryPageTwice) {
  QO_RICHIEDE("pdftotext");
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(30));
  auto stampa = [&](int copie, const QString& nome) {
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(Percorso(nome));
    CopieStampa = copie;
    EXPECT_TRUE(StampaConModulo(doc, modulo, false, false, 0, false, true, &stampante));
    return Percorso(nome);
  };
  const QString una = stampa(1, QStringLiteral("una.pdf"));
  const QString due = stampa(2, QStringLiteral("due.pdf"));
  ASSERT_EQ(PaginePdf(una), 2);
  ASSERT_EQ(PaginePdf(due), 4);
  EXPECT_EQ(PagineStampate, 4);
  const QStringList pagine = TestoPagine(due);
  ASSERT_EQ(pagine.size(), 4);
  for (int i : {0, 2}) {
    EXPECT_TRUE(RigaPresente(pagine[i], 1));
    EXPECT_TRUE(pagine[i].contains(QStringLiteral("* * * SEGUE * * *")));
    EXPECT_TRUE(pagine[i + 1].contains(QStringLiteral("Totale documento")));
  }
  // A count of 0 prints one copy.
  EXPECT_EQ(PaginePdf(stampa(0, QStringLiteral("zero.pdf"))), 2);
}

TEST_F(PaginePdfStampa, PdfThatCannotBeWrittenLeavesNothingAndSaysSo) {
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(2));
  QFile ostacolo(Percorso(QStringLiteral("non_cartella")));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  NomeFilePdfStampa = Percorso(QStringLiteral("non_cartella/doc.pdf"));
  EXPECT_FALSE(StampaConModulo(doc, modulo, false, true, 0, false, true));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Durante la stampa")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_FALSE(QFileInfo::exists(NomeFilePdfStampa));
  const QStringList resti = QDir(Percorso(QString())).entryList({QStringLiteral("*.pdf*")});
  EXPECT_TRUE(resti.isEmpty()) << resti.join(u' ').toStdString();
}

// A PDF printed on a full disk: the print says it failed, no cut PDF is left, and a PDF of the
// same name printed before stays whole.
TEST_F(PaginePdfStampa, PdfOnAFullDiskLeavesNoCutFileAndSaysSo) {
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(2));
  NomeFilePdfStampa = Percorso(QStringLiteral("doc.pdf"));
  for (const bool precedente : {false, true}) {
    SCOPED_TRACE(precedente ? "con un PDF precedente" : "senza PDF");
    QFile::remove(NomeFilePdfStampa);
    QByteArray vecchio;
    if (precedente) {
      ASSERT_TRUE(StampaConModulo(doc, modulo, false, true, 0, false, true));
      QFile f(NomeFilePdfStampa);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      vecchio = f.readAll();
      ASSERT_GT(vecchio.size(), 4096);
    }
    porta().messaggi.clear();
    // The same error shown again at once is not repeated: each case its own.
    UltimoErrore.clear();
    {
      test::DiscoPieno disco(4096);
      EXPECT_FALSE(StampaConModulo(doc, modulo, false, true, 0, false, true));
    }
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Durante la stampa")))
        << porta().messaggi[0].testo.toStdString();
    QFile f(NomeFilePdfStampa);
    if (precedente) {
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), vecchio);
    } else {
      EXPECT_FALSE(f.exists());
    }
    const QStringList resti =
        QDir(Percorso(QString())).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(resti, precedente ? QStringList{QStringLiteral("doc.pdf")} : QStringList{})
        << resti.join(u' ').toStdString();
  }
}

TEST_F(PaginePdfStampa, InvalidLayoutPrintsNothing) {
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(2));
  AzzeraParametriDocumento();
  const QString vuoto = Percorso(QStringLiteral("Vuoto.Pdp"));
  ASSERT_TRUE(SalvaParametriDocumento(vuoto));
  NomeFilePdfStampa = Percorso(QStringLiteral("vuoto.pdf"));
  EXPECT_FALSE(StampaConModulo(doc, vuoto, false, true, 0, false, true));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Parametri foglio non definiti (") + vuoto + u')'));
  EXPECT_FALSE(QFileInfo::exists(NomeFilePdfStampa));
  EXPECT_FALSE(StampaConModulo(doc, QStringLiteral("  "), false, true, 0, false, true));
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("File parametri documento non definito")));
}

TEST_F(PaginePdfStampa, PrinterThatIsNotThereIsReported) {
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(2));
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    EXPECT_FALSE(StampaConModulo(doc, modulo, false, false, 0, false, true));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Nessuna stampante disponibile")));
  }
  QPrinter stampante;
  stampante.setPrinterName(QStringLiteral("Stampante che non esiste"));
  if (stampante.isValid()) return;  // the platform takes any printer name
  porta().messaggi.clear();
  EXPECT_FALSE(StampaConModulo(doc, modulo, false, false, 0, false, true, &stampante));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Stampante non disponibile")));
}

TEST_F(PaginePdfStampa, PdfTwinOfTheLayoutIsPreferredForPdf) {
  QO_RICHIEDE("pdftotext");
  ParametriDocumento.TestiCostanti[1] = QStringLiteral("Copia per PDF");
  ASSERT_TRUE(SalvaParametriDocumento(Percorso(QStringLiteral("Fattura_Pdf.Pdp"))));
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  EXPECT_TRUE(TestoPagine(Pdf(doc))[0].contains(QStringLiteral("Copia per PDF")));
}

TEST_F(PaginePdfStampa, MultiColumnDetailPutsRowsSideBySide) {
  QO_RICHIEDE("pdftotext");
  TParametriDocumento& p = ParametriDocumento;
  p.DettaglioColonneOk = true;
  p.NumeroColonne = 3;
  p.LarghezzaColonne = 65;
  p.SezDettaglio[2].Lung1 = 0;  // code and amount only
  test::Voce(p.SezDettaglio[9], 32, 0, 25);
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  Documento doc;
  // 20 lines of 3 rows a page: 61 rows take two pages, the last row alone on the second.
  test::FatturaProva(doc, test::RigheNumerate(61));
  const QString file = Pdf(doc);
  ASSERT_EQ(PaginePdf(file), 2);
  const QStringList pagine = TestoPagine(file);
  EXPECT_TRUE(pagine[0].contains(QRegularExpression(
      QStringLiteral("ART001\\s+1,00\\s+ART002\\s+2,00\\s+ART003\\s+3,00\\s*\\n"))))
      << pagine[0].toStdString();
  EXPECT_TRUE(pagine[0].contains(QRegularExpression(
      QStringLiteral("ART058\\s+58,00\\s+ART059\\s+59,00\\s+ART060\\s+60,00"))));
  EXPECT_TRUE(pagine[1].contains(QStringLiteral("ART061")));
  EXPECT_FALSE(pagine[1].contains(QStringLiteral("ART060")));
}

TEST_F(PaginePdfStampa, PdfScaleFactorOfZeroBecomesTheDefault) {
  QO_RICHIEDE("pdfinfo");
  FattoreScalaPdf = 0;
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(30));
  EXPECT_EQ(PaginePdf(Pdf(doc)), 2);
  EXPECT_DOUBLE_EQ(FattoreScalaPdf, 1.332);
}

TEST_F(PaginePdfStampa, ExtraFinalPageHoldsImageFourOnPrinterAndPdfOnly) {
  QO_RICHIEDE("pdftoppm");
  QImage blu(100, 100, QImage::Format_RGB32);
  blu.fill(Qt::blue);
  ASSERT_TRUE(blu.save(Percorso(QStringLiteral("retro.png"))));
  TParametriDocumento& p = ParametriDocumento;
  p.PaginaRetroOk = true;
  p.ImmaginiModulo[4] = {true, Percorso(QStringLiteral("retro.png")), 50, 150, 50, 150, false, false};
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(30));
  const QString file = Pdf(doc);
  ASSERT_EQ(PaginePdf(file), 3);
  // Image 4 only on the extra page: rendered, its middle is blue there and white on page 1.
  for (int pagina : {1, 3}) {
    const QString base = Percorso(QStringLiteral("p%1").arg(pagina));
    test::Esegui(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pagina),
                  QStringLiteral("-l"), QString::number(pagina), file, base});
    const QImage img(base + QStringLiteral(".png"));
    ASSERT_FALSE(img.isNull());
    // 100 mm on the A4 page at 50 dots per inch.
    const QColor centro = img.pixelColor(qRound(100 / 25.4 * 50), qRound(100 / 25.4 * 50));
    // The PDF may keep the picture as JPEG: blue within a small tolerance.
    const bool blu = centro.blue() > 230 && centro.red() < 25 && centro.green() < 25;
    EXPECT_EQ(blu, pagina == 3) << pagina;
  }
  EXPECT_TRUE(TestoPagine(file)[1].contains(QStringLiteral("Totale documento")));
  // The preview has no extra page.
  EXPECT_TRUE(StampaConModulo(doc, modulo, true, false, 0, false, true));
  EXPECT_EQ(TotalePagineAnteprima, 2);
}

TEST_F(PaginePdfStampa, ItemTextsWithReferencesPrefixSuffixNameAndTwoPlacements) {
  QO_RICHIEDE("pdftotext");
  TParametriDocumento& p = ParametriDocumento;
  struct Costante {
    int riga;
    const char* testo;
    const char* prefisso;
    const char* suffisso;
    double y;
  };
  // One constant row per line of the page, at y, 20 .. 60 mm from the left.
  const Costante costanti[] = {
      {2, "Documento del [TS10] per [TS1]", "", "", 240},
      {3, "12", "Colli:", "pz", 246},
      {4, " - - ", "Mai:", "visto", 252},
      {5, "Sinistra|Destra", "", "", 258},
      {6, "Solo", "", "", 264},
  };
  for (const Costante& c : costanti) {
    p.TestiCostanti[c.riga] = QString::fromUtf8(c.testo);
    test::Voce(p.SezCostanti[c.riga], 20, c.y, 120);
    p.SezCostanti[c.riga].Prefisso = QString::fromUtf8(c.prefisso);
    p.SezCostanti[c.riga].Suffisso = QString::fromUtf8(c.suffisso);
  }
  p.SdoppiaDatiOk = true;
  for (int r : {5, 6}) {
    RecParDoc2& v = p.SezCostanti[r];
    v.x2 = 150;
    v.y2 = v.y1;
    v.Lung2 = 40;
    v.Size2 = 9;
    v.Cart2 = QStringLiteral("DejaVu Sans");
  }
  // The number printed with its name in front, right-aligned (alignment 103).
  p.SezTestata[9].Alln1 = 103;
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  const QString pg = TestoPagine(Pdf(doc))[0];
  auto riga = [&](const QString& attesa) {
    return pg.contains(QRegularExpression(QStringLiteral("^\\s*") + attesa + QStringLiteral("\\s*$"),
                                          QRegularExpression::MultilineOption));
  };
  EXPECT_TRUE(riga(QStringLiteral("Documento del 15/06/2024 per Bianchi Forniture srl"))) << pg.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("Colli: 12 pz")));
  EXPECT_FALSE(pg.contains(QStringLiteral("Mai:")));
  EXPECT_FALSE(pg.contains(QStringLiteral("visto")));
  EXPECT_TRUE(riga(QStringLiteral("Sinistra\\s+Destra")));
  EXPECT_TRUE(riga(QStringLiteral("Solo")));
  EXPECT_TRUE(pg.contains(NomeCampoTestata(TipoDocFattura, 9) + QStringLiteral(" 07")));
}

// Two documents of different types printed one after the other while the editor holds a
// third: each page shows its own document's placeholders and item names, and the editor's
// document and type are left as they were.
TEST_F(PaginePdfStampa, EachDocumentHandedInPrintsItsOwnDataWhateverTheEditorHolds) {
  QO_RICHIEDE("pdftotext");
  TParametriDocumento& p = ParametriDocumento;
  p.TestiCostanti[2] = QStringLiteral("N. [NUM PROG] del [DATA DOC] [DDA01]: [RDA01]");
  test::Voce(p.SezCostanti[2], 20, 240, 150);
  p.SezTestata[9].Alln1 = 103;  // the number with its item name in front
  ASSERT_TRUE(SalvaParametriDocumento(modulo));

  Documento fattura;
  test::FatturaProva(fattura, test::RigheNumerate(1));
  fattura.Testata.REC.NumDoc = 7;
  fattura.Testata.REC.DOMANDE3[1] = QStringLiteral("Porto");
  fattura.Testata.REC.RISPOSTE3[1] = QStringLiteral("Franco");
  Documento ddt;
  test::FatturaProva(ddt, test::RigheNumerate(1));
  ddt.Tipo = TipoDocDdt;
  ddt.Numero = ddt.Testata.REC.NUM_FATT = ddt.Testata.REC.NumDoc = 8;
  ddt.Testata.REC.DGG = 16;
  ddt.Testata.REC.DOMANDE3[1] = QStringLiteral("Vettore");
  ddt.Testata.REC.RISPOSTE3[1] = QStringLiteral("Mittente");

  Documento editore;
  editore.Tipo = TipoDocPreventivo;
  editore.Anno = 2020;
  editore.Numero = editore.Testata.REC.NumDoc = editore.Testata.REC.NUM_FATT = 99;
  editore.Testata.REC.DGG = editore.Testata.REC.DMM = 1;
  editore.Testata.REC.DAA = 2020;
  editore.Testata.REC.DOMANDE3[1] = QStringLiteral("Altro");
  editore.Testata.REC.RISPOSTE3[1] = QStringLiteral("Globale");
  DocumentoAttivo() = editore;

  const QString pgFattura = TestoPagine(Pdf(fattura, QStringLiteral("fattura.pdf")))[0];
  const QString pgDdt = TestoPagine(Pdf(ddt, QStringLiteral("ddt.pdf")))[0];
  EXPECT_TRUE(pgFattura.contains(QStringLiteral("N. 7 del 15/06/2024 Porto: Franco")))
      << pgFattura.toStdString();
  EXPECT_TRUE(pgFattura.contains(QStringLiteral("Numero Fattura 07")));
  EXPECT_TRUE(pgDdt.contains(QStringLiteral("N. 8 del 16/06/2024 Vettore: Mittente")))
      << pgDdt.toStdString();
  EXPECT_TRUE(pgDdt.contains(QStringLiteral("Numero Ddt 08")));
  for (const QString& pg : {pgFattura, pgDdt}) {
    EXPECT_FALSE(pg.contains(QStringLiteral("Globale")));
    EXPECT_FALSE(pg.contains(QStringLiteral("99")));
  }
  // A counter-sale layout (mode 1) no longer turns the editor's type into an invoice.
  NomeFilePdfStampa = Percorso(QStringLiteral("banco.pdf"));
  EXPECT_TRUE(StampaConModulo(ddt, modulo, false, true, 1, false, true));
  EXPECT_EQ(DocumentoAttivo(), editore);
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
}

}  // namespace
}  // namespace qo
