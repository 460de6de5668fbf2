#include "printing/print_module/print_module_render.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include "print_module_support.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// --- Geometry worked out from the rules, without drawing.

TEST(GeometriaModulo, TextStartsByAlignmentWithinTheBox) {
  struct Caso {
    int l, r, w, tipo, atteso;
  };
  for (const Caso& c :
       {Caso{100, 200, 50, 0, 102}, Caso{100, 200, 50, 10, 102}, Caso{100, 200, 50, 2, 147},
        Caso{100, 200, 50, 12, 147}, Caso{100, 200, 50, 1, 125}, Caso{100, 200, 51, 1, 124},
        Caso{100, 200, 99, 0, 101}, Caso{100, 200, 99, 2, 100}, Caso{100, 200, 100, 2, 100},
        Caso{100, 200, 140, 2, 100}, Caso{100, 200, 140, 1, 100}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.w).arg(c.tipo).toStdString());
    EXPECT_EQ(InizioTestoModulo(c.l, c.r, c.w, c.tipo), c.atteso);
  }
}

TEST(GeometriaModulo, PointsMapWithTheOffsetsAndRoundHalvesToEven) {
  RecDatiModulo m;
  const ScaleModulo s{2.5, 2.0};
  EXPECT_EQ(XModulo(m, s, 1), 2);     // 2.5
  EXPECT_EQ(XModulo(m, s, 3), 8);     // 7.5
  EXPECT_EQ(YModulo(m, s, 1.25), 2);  // 2.5
  m.SpazioSinistra = 4;
  m.SpazioIniziale = 10;
  EXPECT_EQ(XModulo(m, s, 1), 12);  // 12.5
  EXPECT_EQ(YModulo(m, s, 5), 30);
  EXPECT_EQ(TestoSpaziatoModulo(QStringLiteral("AB"), 10), QStringLiteral("A B "));
  EXPECT_EQ(TestoSpaziatoModulo(QStringLiteral("AB"), 21), QStringLiteral("A  B  "));
  EXPECT_EQ(TestoSpaziatoModulo(QStringLiteral("AB"), 2), QStringLiteral("AB"));

  // The printer's scales; a zero size gives 0.
  const ScaleModulo p = ScaleStampaModulo(m, 4000, 5760);
  EXPECT_DOUBLE_EQ(p.x, 20);
  EXPECT_DOUBLE_EQ(p.y, 20);
  m.LarghezzaUtile = 0;
  EXPECT_DOUBLE_EQ(ScaleStampaModulo(m, 4000, 5760).x, 0);
}

TEST(GeometriaModulo, PreviewSizeFollowsTheScreenWidth) {
  RecDatiModulo m;
  // round(1024 × 0.96) = 983, round(983 × 288 / 200) = 1416.
  EXPECT_EQ(DimensioneAnteprimaModulo(m, 1280), QSize(983, 1416));
  // round(800 × 0.96) = 768, 768 × 1.44 = 1105.92.
  EXPECT_EQ(DimensioneAnteprimaModulo(m, 800), QSize(768, 1106));
  EXPECT_DOUBLE_EQ(ScaleAnteprimaModulo(m, 800).x, 768.0 / 200);
  m.AltezzaUtile = 0;
  EXPECT_EQ(DimensioneAnteprimaModulo(m, 800), QSize(768, 768));
}

// The click-to-edit preview: a click within a field's box (x) and 10 pixels of its line (y)
// hits it; farther than that, nothing; the next row skips unused rows and wraps.
TEST(GeometriaModulo, ClickFindsTheFieldAndNextRowWraps) {
  RecDatiModulo m;
  m.Righe[3].Campi[0] = {QString(), 50, 0, 0, 10, 0, 20, 40};
  m.Righe[8].Campi[0] = {QString(), 30, 0, 0, 10, 0, 20, 60};
  const ScaleModulo s{5, 5};  // tolerance round(10 / 5) = 2 mm
  struct Caso {
    int px, py, riga;
  };
  // Xmm = round(px / 5) + 1, Ymm = round(py / 5).
  for (const Caso& c : {Caso{150, 200, 3}, Caso{95, 200, 3}, Caso{345, 200, 3}, Caso{350, 200, 0},
                        Caso{150, 210, 3}, Caso{150, 215, 0}, Caso{150, 250, 0}, Caso{150, 290, 8},
                        Caso{90, 200, 0}}) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.px).arg(c.py).toStdString());
    EXPECT_EQ(RigaSottoPuntoModulo(m, s, c.px, c.py), c.riga);
  }
  EXPECT_EQ(RigaSuccessivaModulo(m, 0), 3);
  EXPECT_EQ(RigaSuccessivaModulo(m, 3), 8);
  EXPECT_EQ(RigaSuccessivaModulo(m, 8), 3);
  EXPECT_EQ(RigaSuccessivaModulo(RecDatiModulo(), 5), 250);
}

// --- Pages printed to a PDF file and read back with poppler's pdftotext -bbox.

struct Parola {
  QString testo;
  double xMin, yMin, xMax, yMax;
  double YCentro() const { return (yMin + yMax) / 2; }
};

// The words of every page.
std::vector<std::vector<Parola>> ParolePdfPerPagina(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<std::vector<Parola>> pagine;
  const QRegularExpression pagina(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                  QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression parola(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto mp = pagina.globalMatch(html); mp.hasNext();) {
    const QString corpo = mp.next().captured(1);
    pagine.emplace_back();
    for (auto mw = parola.globalMatch(corpo); mw.hasNext();) {
      const auto w = mw.next();
      pagine.back().push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                               w.captured(3).toDouble(), w.captured(4).toDouble()});
    }
  }
  return pagine;
}

const Parola* Trova(const std::vector<Parola>& parole, const QString& testo) {
  for (const Parola& p : parole)
    if (p.testo == testo) return &p;
  return nullptr;
}

constexpr double kPuntiPerMm = 72.0 / 25.4;

class StampaModuloPdfTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    pdf_ = DirDati + QStringLiteral("/modulo.pdf");
    // An A4 sheet, all usable: 1 mm of the module is 1 mm of the page.
    m_.LarghezzaUtile = 210;
    m_.AltezzaUtile = 297;
    Campo(3, 20, 50, 60, 0);    // left
    Campo(4, 20, 80, 100, 2);   // right
    Campo(5, 20, 110, 60, 10);  // spaced, left
    Campo(6, 20, 0.5, 60, 0);   // y below 1: not printed
    Campo(7, 0, 140, 60, 0);    // x of 0: printed
    Campo(8, 100, 170, 5, 2);   // wider than its box
    Campo(9, 20, 200, 80, 1);   // centred
    m_.Righe[10].Campi[0] = {QString(), 60, 0, 0, 12, 0, 20, 230};
    m_.Righe[10].Valore = QStringLiteral("[Nome]");
    a_.Aggiungi(QStringLiteral("Rossi"), QString(), QString());
    a_.Aggiungi(QStringLiteral("Bianchi"), QString(), QString());
    a_.Aggiungi(QStringLiteral("Verdi"), QString(), QString());
    valori_.valori[3] = QStringLiteral("SINISTRA");
    valori_.valori[4] = QStringLiteral("DESTRA");
    valori_.valori[5] = QStringLiteral("AB");
    valori_.valori[6] = QStringLiteral("NASCOSTO");
    valori_.valori[7] = QStringLiteral("ZERO");
    valori_.valori[8] = QStringLiteral("LARGHISSIMO");
    valori_.valori[9] = QStringLiteral("CENTRO");
    valori_.valori[10] = QStringLiteral("Digitato");
    // The fixed texts are the templates too, so that every page prints them.
    for (int r = 3; r <= 9; ++r) m_.Righe[r].Valore = valori_.valori[r];
  }
  void Campo(int riga, double x, double y, int lung, int tipo) {
    m_.Righe[riga].Campi[0] = {QStringLiteral("DejaVu Sans"), lung, 0, tipo, 12, 0, x, y};
  }
  int Stampa(int copie) {
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf_);
    stampante.setPageSize(QPageSize(QPageSize::A4));
    stampante.setFullPage(true);
    const RecDatiModulo& m = m_;
    const RecArchivio* a = &a_.archivio;
    return StampaPagineModulo(
        stampante, m_, &a_.archivio, copie, valori_,
        [&m, a](const ELEM* e, ValoriModulo& v) { RiempiValoriModulo(m, a, e, v); }, false,
        QFont(QStringLiteral("DejaVu Sans"), 10));
  }

  RecDatiModulo m_;
  test::ArchivioModuloProva a_;
  ValoriModulo valori_;
  QString pdf_;
};

// Each field at its place: the box's left edge (2 pixels in) for a left-aligned text, its
// right edge (3 pixels in) for a right-aligned one, its middle for a centred one, and the
// text's centre line on y; a spaced text has a blank after each letter; y below 1 prints
// nothing, x of 0 prints at the edge; a text wider than its box starts at the box's left edge.
TEST_F(StampaModuloPdfTest, FieldsPrintAtTheirPositions) {
  ASSERT_EQ(Stampa(1), 3);
  const auto pagine = ParolePdfPerPagina(pdf_);
  ASSERT_EQ(pagine.size(), 3u);
  const std::vector<Parola>& p = pagine[0];
  const double tolleranza = 1.5;  // points: side bearings and the pixels inside the box

  const Parola* sinistra = Trova(p, QStringLiteral("SINISTRA"));
  ASSERT_NE(sinistra, nullptr);
  EXPECT_NEAR(sinistra->xMin, 20 * kPuntiPerMm, tolleranza);
  EXPECT_NEAR(sinistra->YCentro(), 50 * kPuntiPerMm, tolleranza);

  const Parola* destra = Trova(p, QStringLiteral("DESTRA"));
  ASSERT_NE(destra, nullptr);
  EXPECT_NEAR(destra->xMax, 120 * kPuntiPerMm, tolleranza);
  EXPECT_NEAR(destra->YCentro(), 80 * kPuntiPerMm, tolleranza);

  const Parola* a = Trova(p, QStringLiteral("A"));
  const Parola* b = Trova(p, QStringLiteral("B"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(a->xMin, 20 * kPuntiPerMm, tolleranza);
  EXPECT_GT(b->xMin, a->xMax + 1);  // a blank between the letters
  EXPECT_NEAR(b->YCentro(), 110 * kPuntiPerMm, tolleranza);

  EXPECT_EQ(Trova(p, QStringLiteral("NASCOSTO")), nullptr);
  const Parola* zero = Trova(p, QStringLiteral("ZERO"));
  ASSERT_NE(zero, nullptr);
  EXPECT_NEAR(zero->xMin, 0, tolleranza);

  const Parola* largo = Trova(p, QStringLiteral("LARGHISSIMO"));
  ASSERT_NE(largo, nullptr);
  EXPECT_NEAR(largo->xMin, 100 * kPuntiPerMm, tolleranza);

  const Parola* centro = Trova(p, QStringLiteral("CENTRO"));
  ASSERT_NE(centro, nullptr);
  EXPECT_NEAR((centro->xMin + centro->xMax) / 2, 60 * kPuntiPerMm, tolleranza);
}

// Two copies of three chosen elements print six pages; the value typed for the first page
// is on it alone, every later page takes its element's values.
TEST_F(StampaModuloPdfTest, OnePagePerCopyOfEachChosenElement) {
  ASSERT_EQ(Stampa(2), 6);
  const auto pagine = ParolePdfPerPagina(pdf_);
  ASSERT_EQ(pagine.size(), 6u);
  const QStringList attesi{"Digitato", "Rossi", "Bianchi", "Bianchi", "Verdi", "Verdi"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const Parola* nome = Trova(pagine[k], attesi[k]);
    ASSERT_NE(nome, nullptr);
    EXPECT_NEAR(nome->YCentro(), 230 * kPuntiPerMm, 1.5);
    EXPECT_NE(Trova(pagine[k], QStringLiteral("SINISTRA")), nullptr);
  }

  // Elements not chosen are skipped; the walk starts at the current element.
  a_.elementi[1]->ValidoSel = false;
  a_.archivio.PElemtr = a_.elementi[1].get();
  ASSERT_EQ(Stampa(1), 1);
  EXPECT_EQ(ParolePdfPerPagina(pdf_).size(), 1u);
}

// A background picture that is missing or cannot be read is told once and the page is drawn
// without it; one that reads is drawn into its rectangle on the preview.
TEST_F(StampaModuloPdfTest, BackgroundPictureMissingUnreadableOrDrawn) {
  m_.InserireImmagine = true;
  m_.ImmagineSfondo = QStringLiteral("manca.png");
  EXPECT_TRUE(CaricaSfondoModulo(m_).isNull());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Errore: File immagine \"") + DirArchivi +
                                           QStringLiteral("/manca.png\" non trovato"));

  QFile rotto(DirArchivi + QStringLiteral("/rotto.png"));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
  rotto.write("non un'immagine");
  rotto.close();
  m_.ImmagineSfondo = QStringLiteral("rotto.png");
  porta().messaggi.clear();
  EXPECT_TRUE(CaricaSfondoModulo(m_).isNull());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non leggibile")));
  ASSERT_EQ(Stampa(1), 3);  // printed without it, the message told once more for the print

  QImage rosso(10, 10, QImage::Format_RGB32);
  rosso.fill(Qt::red);
  ASSERT_TRUE(rosso.save(DirArchivi + QStringLiteral("/sfondo.png")));
  m_.ImmagineSfondo = QStringLiteral("sfondo.png");
  m_.ImmagineDaX = 10;
  m_.ImmagineAX = 30;
  m_.ImmagineDaY = 10;
  m_.ImmagineAY = 30;
  porta().messaggi.clear();
  ScaleModulo scala;
  const QImage pagina = DisegnaAnteprimaModulo(m_, valori_, 1280, false, QFont(), true, scala);
  EXPECT_TRUE(porta().messaggi.empty());
  const auto punto = [&](double mm) { return int(mm * scala.x); };
  EXPECT_EQ(pagina.pixelColor(punto(20), punto(20)), QColor(Qt::red));
  EXPECT_EQ(pagina.pixelColor(punto(5), punto(5)), QColor(Qt::white));
  m_.NonStampareImmagine = true;
  const QImage senza = DisegnaAnteprimaModulo(m_, valori_, 1280, false, QFont(), true, scala);
  EXPECT_EQ(senza.pixelColor(punto(20), punto(20)), QColor(Qt::white));
}

}  // namespace
}  // namespace qo
