// The table print's PDF as the grid's own writer makes it, read back by poppler's programs:
// the texts in order with accented letters, the euro sign and characters PDF strings must
// escape; the pages and their size; the words where Qt's PDF writer puts them; a value longer
// than its column kept inside it; a header with a picture; texts the standard fonts cannot
// show.

#include "foundation/globals.h"
#include "platform/grid.h"
#include "printing/text/grid_print.h"
#include "printing/grid_fixture.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

struct EsitoProgramma {
  int codice = -1;
  QByteArray uscita, errori;
};

EsitoProgramma Esegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

bool PopplerPresente() {
  for (const char* n : {"pdftotext", "pdfinfo", "pdftoppm", "pdffonts", "pdfimages"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(n)).isEmpty()) return false;
  return true;
}

// One word of `pdftotext -bbox`: its page, box in points and text.
struct ParolaPdf {
  int pagina;
  double x1, y1, x2, y2;
  QString testo;
};

std::vector<ParolaPdf> ParolePdf(const QString& pdf) {
  const EsitoProgramma e =
      Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<ParolaPdf> parole;
  const QString html = QString::fromUtf8(e.uscita);
  static const QRegularExpression espressione(QStringLiteral(
      R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  int pagina = 0;
  for (auto it = espressione.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++pagina;
      continue;
    }
    parole.push_back({pagina, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
  }
  return parole;
}

QString InfoPdf(const QString& pdf, const QString& voce) {
  const QString info = QString::fromUtf8(Esegui(QStringLiteral("pdfinfo"), {pdf}).uscita);
  for (const QString& riga : info.split(u'\n'))
    if (riga.startsWith(voce + u':')) return riga.mid(voce.size() + 1).trimmed();
  return QString();
}

class GrigliaPdfTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    if (!PopplerPresente()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo...) not installed";
    QDir().mkpath(DirArchivi);
  }
  QString Percorso(const char* nome) const {
    return QDir(DirArchivi).filePath(QString::fromLatin1(nome));
  }
};

TEST_F(GrigliaPdfTest, TestiInOrdineConAccentiEuroEVirgolette) {
  auto s = test::Griglia({{"N.", "Cliente", "Città", "Saldo"},
                       {"1", "Caffè \"Da Nicolò\"", "Forlì", "1.234,50 €"},
                       {"2", "Perù (Import) à è é ì ò ù", "Cantù", "-0,75 €"},
                       {"3", "Back\\slash & <tag> 100%", "Höchst", "0,00 €"}});
  GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
  ParametriStampaGriglia p;
  p.titolo = QStringLiteral("Prova");
  int ultima = 3;
  const GrigliaStampaGrafica g =
      PreparaGrigliaStampa(lavoro, ultima, QString(), Colonne({1, 2}), {}, {}, false, p);
  const QString pdf = Percorso("accenti.pdf");
  QString errore;
  ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();

  const QString testo = QString::fromUtf8(
      Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
          .uscita);
  const QStringList attesi{QStringLiteral("P r o v a"),
                           QStringLiteral("Cliente"),
                           QStringLiteral("Città"),
                           QStringLiteral("Saldo"),
                           QStringLiteral("Caffè \"Da Nicolò\""),
                           QStringLiteral("Forlì"),
                           QStringLiteral("1.234,50 €"),
                           QStringLiteral("Perù (Import) à è é ì ò ù"),
                           QStringLiteral("Cantù"),
                           QStringLiteral("-0,75 €"),
                           QStringLiteral("Back\\slash & <tag> 100%"),
                           QStringLiteral("Höchst"),
                           QStringLiteral("0,00 €")};
  qsizetype da = 0;
  for (const QString& a : attesi) {
    const qsizetype dove = testo.indexOf(a, da);
    EXPECT_GE(dove, 0) << "\"" << a.toStdString() << "\" not found in order in:\n"
                       << testo.toStdString();
    if (dove >= 0) da = dove + a.size();
  }
  // Written in the PDF's standard fonts, nothing embedded.
  const QString font = QString::fromUtf8(Esegui(QStringLiteral("pdffonts"), {pdf}).uscita);
  EXPECT_TRUE(font.contains(QStringLiteral("Helvetica-Bold"))) << font.toStdString();
  EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\nHelvetica +Type 1"))))
      << font.toStdString();
  EXPECT_FALSE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
}

// Pages, page size and every word where Qt's PDF writer puts it, portrait and landscape.
TEST_F(GrigliaPdfTest, PagineEParoleComeIlWriterDiQt) {
  std::vector<QStringList> righe{{"Codice", "Descrizione", "Località", "Importo"}};
  for (int i = 1; i <= 130; ++i)
    righe.push_back({QString::number(i), QStringLiteral("Articolo numero %1 Srl").arg(i),
                     i % 2 ? QStringLiteral("Bologna") : QStringLiteral("Forlì"),
                     QStringLiteral("%1,00").arg(i * 37)});
  auto s = test::Griglia(righe);
  struct Caso {
    const char* nome;
    int orientamento;
    const char* foglio;
    bool intestazione;
  } casi[] = {{"verticale", 0, "595 x 842 pts (A4)", false},
              {"orizzontale con intestazione e note", 1, "842 x 595 pts (A4)", true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
    ParametriStampaGriglia p;
    p.titolo = QStringLiteral("Elenco articoli");
    p.orientamento = c.orientamento;
    p.intestazione = p.intestazioneOgniPagina = p.intestazioneBordo = c.intestazione;
    p.righeIntestazione = {QStringLiteral("Ditta Rossi Srl - Via Po 1, Forlì")};
    p.note = p.noteBordo = c.intestazione;
    p.righeNote = {QStringLiteral("Fine elenco, importi in €")};
    p.totali = c.intestazione;
    p.colonneTotali = QStringLiteral("NNNS");
    p.colonnaEtichetta = 1;
    int ultima = 130;
    const GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, QString(), Colonne({1, 2, 3}), {}, {}, false, p);
    const QString nostro = Percorso("nostro.pdf"), qt = Percorso("qt.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, nostro, errore)) << errore.toStdString();
    ASSERT_TRUE(ScriviPdfGrigliaQt(g, ultima, 0, p, qt, errore)) << errore.toStdString();

    EXPECT_EQ(InfoPdf(nostro, QStringLiteral("Page size")), QString::fromLatin1(c.foglio));
    EXPECT_EQ(InfoPdf(nostro, QStringLiteral("Pages")), InfoPdf(qt, QStringLiteral("Pages")));
    EXPECT_GE(InfoPdf(nostro, QStringLiteral("Pages")).toInt(), 2);
    EXPECT_EQ(InfoPdf(nostro, QStringLiteral("Title")), QStringLiteral("Elenco articoli"));

    const std::vector<ParolaPdf> a = ParolePdf(nostro), b = ParolePdf(qt);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 500u);
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(b[i].testo.toStdString() + " page " + std::to_string(b[i].pagina));
      ASSERT_EQ(a[i].testo, b[i].testo);
      EXPECT_EQ(a[i].pagina, b[i].pagina);
      // Left, right (right-aligned numbers) and the line within a point or two: the standard
      // font's outline differs from the embedded one only in its ascent and kerning.
      EXPECT_NEAR(a[i].x1, b[i].x1, 1.5);
      EXPECT_NEAR(a[i].x2, b[i].x2, 1.5);
      EXPECT_NEAR((a[i].y1 + a[i].y2) / 2, (b[i].y1 + b[i].y2) / 2, 2.0);
    }
    // The pages render without a complaint.
    const EsitoProgramma r =
        Esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                            QStringLiteral("-png"), nostro, Percorso("pagina")});
    EXPECT_EQ(r.codice, 0);
    EXPECT_TRUE(r.errori.isEmpty()) << r.errori.toStdString();
  }
}

// A value longer than its column: made smaller until it fits (as before), or with the data
// cut, clipped at the column's edge so the next column's cell stays clear.
TEST_F(GrigliaPdfTest, ValoreLungoRestaNellaSuaColonna) {
  const QString lungo(20, u'W');
  auto s = test::Griglia({{"Primo", "Lungo", "Dopo", "Ultimo"},
                       {"R1", lungo, "", "fine"},
                       {"R2", "breve", "", "fine"}});
  for (bool tronca : {false, true}) {
    SCOPED_TRACE(tronca ? "cut" : "smaller");
    GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
    ParametriStampaGriglia p;
    p.titolo = QStringLiteral("Colonne");
    p.troncaDati = tronca;
    p.stampaGriglia = false;
    int ultima = 2;
    const GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, QString(), Colonne({1, 2, 3, 4}), {}, {}, false, p);
    const QString pdf = Percorso("lungo.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();
    const std::vector<ParolaPdf> parole = ParolePdf(pdf);
    const auto trova = [&](const QString& t) {
      for (const ParolaPdf& w : parole)
        if (w.testo == t) return w;
      ADD_FAILURE() << t.toStdString() << " not found";
      return ParolaPdf{};
    };
    const ParolaPdf dopo = trova(QStringLiteral("Dopo")), r1 = trova(QStringLiteral("R1")),
                    valore = trova(lungo);
    if (!tronca) {
      // Smaller: the whole value ends before the next column's title.
      EXPECT_LT(valore.x2, dopo.x1);
      EXPECT_LT(valore.y2 - valore.y1, r1.y2 - r1.y1);
    }
    // The next column's cell on the long value's line is white on the page.
    const EsitoProgramma r =
        Esegui(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Percorso("lungo")});
    ASSERT_EQ(r.codice, 0) << r.errori.toStdString();
    const QImage im(Percorso("lungo.png"));
    ASSERT_FALSE(im.isNull());
    int scuri = 0;
    for (int y = int(r1.y1) + 1; y < int(r1.y2); ++y)
      for (int x = int(dopo.x1) + 1; x < int(dopo.x1) + 30; ++x)
        if (qGray(im.pixel(x, y)) < 200) ++scuri;
    EXPECT_EQ(scuri, 0);
  }
}

// The header with its picture on every page, and a text the standard fonts cannot show (the
// print then goes through Qt's writer, fonts embedded).
TEST_F(GrigliaPdfTest, IntestazioneConImmagineETestiFuoriDallaCodifica) {
  QImage logo(60, 30, QImage::Format_RGB32);
  logo.fill(QColor(200, 30, 30));
  ASSERT_TRUE(logo.save(Percorso("logo.png")));
  std::vector<QStringList> righe{{"N.", "Nome"}};
  for (int i = 1; i <= 90; ++i)
    righe.push_back({QString::number(i), QStringLiteral("Nome %1").arg(i)});
  auto s = test::Griglia(righe);
  ParametriStampaGriglia p;
  p.titolo = QStringLiteral("Con logo");
  p.intestazione = p.intestazioneOgniPagina = true;
  p.righeIntestazione = {QStringLiteral("Ditta"), QStringLiteral("Riga due"),
                         QStringLiteral("Riga tre")};
  p.immagine = true;
  p.fileImmagine = QStringLiteral("logo.png");
  p.immX1 = 120;
  p.immY1 = 1;
  p.immX2 = 180;
  p.immY2 = 16;
  {
    GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
    int ultima = 90;
    const GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, QString(), {}, {}, {}, false, p);
    const QString pdf = Percorso("logo.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();
    const int pagine = InfoPdf(pdf, QStringLiteral("Pages")).toInt();
    ASSERT_GE(pagine, 2);
    // One picture of 60 x 30 in RGB drawn on each page.
    const QStringList immagini =
        QString::fromUtf8(
            Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).uscita)
            .split(u'\n', Qt::SkipEmptyParts)
            .mid(2);
    ASSERT_EQ(immagini.size(), pagine);
    EXPECT_TRUE(immagini[0].contains(QRegularExpression(QStringLiteral(" 60 +30 +rgb "))))
        << immagini[0].toStdString();
    // Red where the picture's box is (120 to 180 mm across from the left margin of 7 mm).
    const EsitoProgramma r =
        Esegui(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, Percorso("logo")});
    ASSERT_EQ(r.codice, 0) << r.errori.toStdString();
    const QImage im(Percorso("logo.png"));
    const QColor centro = im.pixelColor(int((7 + 150) * 72 / 25.4), int((7 + 8) * 72 / 25.4));
    EXPECT_GT(centro.red(), 150);
    EXPECT_LT(centro.green(), 80);
  }
  {
    // Greek and Polish letters have no WinAnsi code.
    auto altro = test::Griglia({{"N.", "Nome"}, {"1", QStringLiteral("Łódź Ωmega")}});
    GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*altro));
    p.immagine = false;
    int ultima = 1;
    const GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, QString(), {}, {}, {}, false, p);
    const QString pdf = Percorso("altri.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();
    const QString testo =
        QString::fromUtf8(Esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).uscita);
    EXPECT_TRUE(testo.contains(QStringLiteral("Łódź Ωmega"))) << testo.toStdString();
  }
  {
    // A face without a standard font's widths is embedded as it is.
    auto altro = test::Griglia({{"N.", "Nome"}, {"1", QStringLiteral("Rossi")}});
    GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*altro));
    p.carattereGriglia = QFont(QStringLiteral("DejaVu Sans"), 9);
    int ultima = 1;
    const GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, QString(), {}, {}, {}, false, p);
    const QString pdf = Percorso("dejavu.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore)) << errore.toStdString();
    const QString font = QString::fromUtf8(Esegui(QStringLiteral("pdffonts"), {pdf}).uscita);
    EXPECT_TRUE(font.contains(QStringLiteral("DejaVu"))) << font.toStdString();
    EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
  }
}

// A file that cannot be written is told, and nothing is left where it was to be.
TEST_F(GrigliaPdfTest, ScritturaNonRiuscitaRiportata) {
  auto s = test::Griglia({{"N.", "Nome"}, {"1", "Rossi"}});
  GrigliaLavoro lavoro = GrigliaLavoroDa(TabellaDaGriglia(*s));
  ParametriStampaGriglia p;
  int ultima = 1;
  const GrigliaStampaGrafica g =
      PreparaGrigliaStampa(lavoro, ultima, QString(), {}, {}, {}, false, p);
  // The folder named in the path is a file.
  QFile file(Percorso("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString pdf = Percorso("file") + QStringLiteral("/elenco.pdf");
  QString errore;
  EXPECT_FALSE(ScriviPdfGriglia(g, ultima, 0, p, pdf, errore));
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace qo
