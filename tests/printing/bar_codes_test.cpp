// Bar codes and page codes of the document print. Every symbol drawn is decoded back by an
// outside reader (zbarimg, dmtxread); check digits are worked out by hand from the GS1 rule
// and the payment lines follow the EPC069-12 layout of the SEPA credit-transfer code.

#include "platform/barcode.h"
#include "printing/codes/bar_codes.h"
#include "printing/layout/document_layout.h"
#include "support/test_environment.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Layout units to pixels: 10 pixels a unit, no margin.
const MappaPagina Mappa10 = [](double x, double y) { return QPointF(x * 10.0, y * 10.0); };

// The text an outside program reads from the picture, or an empty optional-like flag.
struct Lettura {
  bool lettoreAssente = false;
  QString testo;
};

Lettura Decodifica(const QImage& immagine, const QString& programma, const QStringList& argomenti) {
  Lettura lettura;
  const QString eseguibile = QStandardPaths::findExecutable(programma);
  if (eseguibile.isEmpty()) {
    lettura.lettoreAssente = true;
    return lettura;
  }
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("codice.png"));
  EXPECT_TRUE(immagine.save(file));
  QProcess processo;
  processo.start(eseguibile, argomenti + QStringList{file});
  processo.waitForFinished(30000);
  lettura.testo = QString::fromUtf8(processo.readAllStandardOutput());
  return lettura;
}

Lettura ZBar(const QImage& immagine) {
  Lettura l = Decodifica(immagine, QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q")});
  if (l.testo.endsWith(QLatin1Char('\n'))) l.testo.chop(1);
  return l;
}

#define SALTA_SENZA(lettura, programma)                                                   \
  if ((lettura).lettoreAssente)                                                           \
  GTEST_SKIP() << programma " is not installed (zbar-tools / dmtx-utils): the drawn codes " \
                            "cannot be read back"

// Draws a module string on a white page with a quiet zone, modules 4 pixels wide.
QImage PaginaModuli(const QString& moduli, const std::vector<std::pair<int, int>>& guardie = {}) {
  QImage pagina(int(moduli.size()) * 4 + 200, 240, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter pittore(&pagina);
  DisegnaModuli(pittore, Mappa10, moduli, 10, 2, 18, 0.4, 0, guardie, 0);
  return pagina;
}

class CodiciBarre : public test::AmbienteTest {};

TEST_F(CodiciBarre, Code128DiAHaStartFnc1DatoControllo66EStop) {
  // Symbols of "A": Start B, FNC1, 33, check (206 + 33 x 2) mod 103 = 66, Stop.
  const QString atteso = ModuliDaLarghezze(QStringLiteral("211214")) +  // Start B
                         ModuliDaLarghezze(QStringLiteral("411131")) +  // FNC1 (102)
                         ModuliDaLarghezze(QStringLiteral("111323")) +  // 33 "A"
                         ModuliDaLarghezze(QStringLiteral("121421")) +  // 66
                         ModuliDaLarghezze(QStringLiteral("2331112"));  // Stop
  EXPECT_EQ(ModuliCode128(QStringLiteral("A")), atteso);
  EXPECT_EQ(ModuliDaLarghezze(QStringLiteral("211214")), QStringLiteral("11010010000"));
  // Every symbol is 11 modules, the stop 13.
  EXPECT_EQ(ModuliCode128(QStringLiteral("ABC 123")).size(), 11 * (3 + 7) + 13);
  EXPECT_TRUE(ModuliCode128(QString()).isEmpty());
}

TEST_F(CodiciBarre, Code128DisegnatoSiRileggeComeIlTesto) {
  for (const QString& testo : {QStringLiteral("FT 2026/000123"), QStringLiteral("Art-42 x 3,50"),
                              QStringLiteral("~{|}")}) {
    SCOPED_TRACE(testo.toStdString());
    const Lettura l = ZBar(PaginaModuli(ModuliCode128(testo)));
    SALTA_SENZA(l, "zbarimg");
    // A GS1-128 symbol may be reported with its FNC1 as a leading group separator.
    QString letto = l.testo;
    if (letto.startsWith(QChar(29))) letto.remove(0, 1);
    EXPECT_EQ(letto, testo);
  }
}

TEST_F(CodiciBarre, Code128CaratteriFuoriDa32A126DiventanoPuntoInterrogativo) {
  EXPECT_EQ(ModuliCode128(QStringLiteral("a\tb")), ModuliCode128(QStringLiteral("a?b")));
  EXPECT_EQ(ModuliCode128(QStringLiteral("è")), ModuliCode128(QStringLiteral("?")));
}

TEST_F(CodiciBarre, EanCifreEControlloCalcolatiAMano) {
  struct Caso {
    const char* nome;
    const char* codice;
    const char* cifre;  // empty: nothing drawn
  };
  // Check digits by the GS1 rule, weights 3 and 1 from the right:
  // 9638507: 7x3+0+5x3+8+3x3+6+9x3 = 86 -> 4;  4006381: 1x3+8+3x3+6+0+0+4x3 = 38 -> 2;
  // 0000000: 0 -> 0.
  const Caso casi[] = {
      {"sette cifre ricevono il controllo", "9638507", "96385074"},
      {"sette cifre, altro esempio", "4006381", "40063812"},
      {"sette zeri", "0000000", "00000000"},
      {"otto cifre come date", "96385074", "96385074"},
      {"nove cifre nulla", "123456789", ""},
      {"dieci cifre nulla", "1234567890", ""},
      {"undici cifre nulla", "12345678901", ""},
      {"dodici cifre con zero davanti", "036000291452", "0036000291452"},
      {"tredici cifre come date", "5901234123457", "5901234123457"},
      {"oltre tredici le prime tredici", "59012341234579", "5901234123457"},
      {"sei cifre nulla", "123456", ""},
      {"non cifre nulla", "12345A78", ""},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const CodiceEan ean = CodiceEanArticolo(QString::fromLatin1(caso.codice));
    EXPECT_EQ(ean.cifre, QString::fromLatin1(caso.cifre));
    EXPECT_EQ(ean.moduli.size(), ean.cifre.isEmpty() ? 0 : (ean.cifre.size() == 13 ? 95 : 67));
  }
  EXPECT_EQ(CifraControlloEan(QStringLiteral("590123412345")), QLatin1Char('7'));
}

TEST_F(CodiciBarre, EanDisegnatoSiRileggeConLaCifraDiControllo) {
  const struct {
    const char* codice;
    const char* letto;
  } casi[] = {{"9638507", "96385074"}, {"5901234123457", "5901234123457"},
              {"4006381", "40063812"}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.codice);
    const CodiceEan ean = CodiceEanArticolo(QString::fromLatin1(caso.codice));
    const Lettura l = ZBar(PaginaModuli(ean.moduli));
    SALTA_SENZA(l, "zbarimg");
    EXPECT_EQ(l.testo, QString::fromLatin1(caso.letto));
  }
}

TEST_F(CodiciBarre, EanDellaRigaConCifreSiRilegge) {
  TParametriDocumento layout;
  layout.CodBarreX = 10;
  layout.CodBarreSopra = 1;
  layout.CodBarreAltezza = 16;
  layout.CodBarreSpessore = 0.4;
  layout.CifreCodBarreOk = true;
  QImage pagina(700, 300, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  double altezza = 0;
  {
    QPainter pittore(&pagina);
    altezza = StampaCodiceEanRiga(pittore, Mappa10, layout, QStringLiteral("5901234123457"), 0, 0, 5);
  }
  EXPECT_DOUBLE_EQ(altezza, 16);
  const Lettura l = ZBar(pagina);
  SALTA_SENZA(l, "zbarimg");
  EXPECT_EQ(l.testo, QStringLiteral("5901234123457"));
}

TEST_F(CodiciBarre, PagamentoEpcRigaPerRiga) {
  const QStringList righe = TestoPagamentoEpc(QStringLiteral(
      "Caffè Rossi S.r.l.<i>IT60 X054 2811 1010 0000 0123 456<i>BPMOIT22XXX<i>1.234,56<i>"
      "Fattura 12/2026<i>"));
  // EPC069-12: service tag, version, character set (1 = UTF-8), identification, BIC, name,
  // IBAN, amount, purpose, structured reference, unstructured remittance, information.
  const QStringList attese = {QStringLiteral("BCD"),
                              QStringLiteral("002"),
                              QStringLiteral("1"),
                              QStringLiteral("SCT"),
                              QStringLiteral("BPMOIT22XXX"),
                              QStringLiteral("Caffè Rossi S.r.l."),
                              QStringLiteral("IT60X0542811101000000123456"),
                              QStringLiteral("EUR1234.56"),
                              QString(),
                              QString(),
                              QStringLiteral("Fattura 12/2026"),
                              QString()};
  ASSERT_EQ(righe.size(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(righe[i], attese[i]) << "riga " << i + 1;
}

TEST_F(CodiciBarre, PagamentoEpcImportoSoloDa001A999999999e99) {
  const struct {
    const char* importo;
    const char* riga;  // empty: no code
  } casi[] = {{"0,01", "EUR0.01"},          {"999.999.999,99", "EUR999999999.99"},
              {"12,5", "EUR12.50"},         {"1234.56", "EUR1234.56"},
              {"€ 1.000", "EUR1000.00"},    {"0,00", ""},
              {"0,004", ""},                {"-5,00", ""},
              {"1.000.000.000,00", ""},     {"", ""},
              {"dodici", ""}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.importo);
    const QStringList righe = TestoPagamentoEpc(QStringLiteral("Rossi<i>IT60X0542811101000000123456<i><i>") +
                                                QString::fromUtf8(caso.importo) + QStringLiteral("<i>x<i>"));
    if (*caso.riga)
      EXPECT_EQ(righe.value(7), QString::fromLatin1(caso.riga));
    else
      EXPECT_TRUE(righe.isEmpty());
  }
  const QString lungo(200, QLatin1Char('a'));
  const QStringList righe =
      TestoPagamentoEpc(lungo + QStringLiteral("<i>IT60X0542811101000000123456<i><i>5,00<i>") + lungo);
  EXPECT_EQ(righe.value(5).size(), 70);
  EXPECT_EQ(righe.value(10).size(), 140);
}

TEST_F(CodiciBarre, CodiceSepaSiRileggeInUtf8) {
  CodiceModulo codice;
  codice.CodiceOk = true;
  codice.TestoCodice = QStringLiteral(
      "Caffè Rossi S.r.l.<i>IT60 X054 2811 1010 0000 0123 456<i>BPMOIT22XXX<i>[IMPORTO]<i>"
      "Fattura 12/2026<i>");
  const SostituzioneRiferimenti sostituisci = [](const QString& t) {
    QString r = t;
    return r.replace(QStringLiteral("[IMPORTO]"), QStringLiteral("1.234,56"));
  };
  const QImage immagine = ImmagineCodiceModulo(codice, NumeroCodici, sostituisci);
  ASSERT_FALSE(immagine.isNull());
  // The bytes as they are in the symbol: a reader's guess at their character set plays no part.
  Lettura l = Decodifica(immagine.scaled(immagine.size() * 2), QStringLiteral("zbarimg"),
                         {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary")});
  SALTA_SENZA(l, "zbarimg");
  EXPECT_EQ(l.testo, QStringLiteral("BCD\n002\n1\nSCT\nBPMOIT22XXX\nCaffè Rossi S.r.l.\n"
                                    "IT60X0542811101000000123456\nEUR1234.56\n\n\nFattura 12/2026\n"));
}

TEST_F(CodiciBarre, CodiciDiPaginaSiRileggono) {
  const struct {
    int tipo;
    const char* programma;
  } casi[] = {{0, "zbarimg"}, {3, "zbarimg"}, {1, "dmtxread"}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.tipo);
    CodiceModulo codice;
    codice.CodiceOk = true;
    codice.TipoCodice = caso.tipo;
    codice.TestoCodice = QStringLiteral("Documento 123<i>Totale 45,60");
    const QImage immagine = ImmagineCodiceModulo(codice, 1, nullptr);
    ASSERT_FALSE(immagine.isNull());
    QImage grande(immagine.width() * 2 + 80, immagine.height() * 2 + 80, QImage::Format_RGB32);
    grande.fill(Qt::white);
    QPainter(&grande).drawImage(QRect(40, 40, immagine.width() * 2, immagine.height() * 2), immagine);
    Lettura l;
    if (caso.tipo == 1) {
      l = Decodifica(grande, QStringLiteral("dmtxread"), {});
    } else {
      l = ZBar(grande);
    }
    if (l.lettoreAssente) {
      std::printf("%s is not installed: type %d not read back\n", caso.programma, caso.tipo);
      continue;
    }
    EXPECT_EQ(l.testo.trimmed(), QStringLiteral("Documento 123\nTotale 45,60"));
  }
}

TEST_F(CodiciBarre, CodiceDiPaginaCompletaLeMisureERiusaLImmagine) {
  TParametriDocumento layout;
  CodiceModulo& qr = layout.CodiciModulo[1];
  qr.CodiceOk = true;
  qr.CodiceX = 10;
  qr.CodiceY = 10;
  qr.CodiceH = 25;
  qr.TestoCodice = QStringLiteral("uno");
  CodiceModulo& dm = layout.CodiciModulo[2];
  dm.CodiceOk = true;
  dm.TipoCodice = 1;
  dm.CodiceX = 40;
  dm.CodiceY = 40;
  dm.CodiceL = 40;
  dm.CodiceH = 20;
  dm.TestoCodice = QStringLiteral("due");
  QImage pagina(800, 800, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter pittore(&pagina);
  StampaCodiceModulo(pittore, Mappa10, layout, 0, 0, 1, nullptr);
  EXPECT_EQ(qr.CodiceL, 25);
  EXPECT_EQ(qr.CodiceH, 25);
  EXPECT_EQ(UltimoTestoCodice, QStringLiteral("uno"));
  StampaCodiceModulo(pittore, Mappa10, layout, 0, 0, 2, nullptr);
  EXPECT_EQ(dm.CodiceL, 40);
  EXPECT_EQ(dm.CodiceH, 20);
  EXPECT_EQ(UltimoTestoCodice, QStringLiteral("due"));
  EXPECT_EQ(UltimoTipoCodice, 1);
  // Inside the QR box something black was drawn; outside both boxes nothing.
  EXPECT_NE(pagina.pixelColor(100 + 5, 100 + 5), QColor(Qt::white));
  EXPECT_EQ(pagina.pixelColor(700, 700), QColor(Qt::white));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CodiciBarre, CodiceSepaConImportoFuoriLimiteNonSiDisegna) {
  TParametriDocumento layout;
  CodiceModulo& sepa = layout.CodiciModulo[NumeroCodici];
  sepa.CodiceOk = true;
  sepa.CodiceL = 30;
  sepa.TestoCodice = QStringLiteral("Rossi<i>IT60X0542811101000000123456<i><i>0,00<i>x<i>");
  QImage pagina(500, 500, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    QPainter pittore(&pagina);
    StampaCodiceModulo(pittore, Mappa10, layout, 0, 0, NumeroCodici, nullptr);
  }
  QImage bianca(500, 500, QImage::Format_RGB32);
  bianca.fill(Qt::white);
  EXPECT_EQ(pagina, bianca);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CodiciBarre, CodiceVoceUsaSpessorePredefinitoERiduzione) {
  TParametriDocumento layout;
  RecParDoc2 voce;
  voce.xCodBar = 10;
  voce.yCodBar = 2;
  voce.hCodBar = 18;
  voce.sCodBar = 0.01;  // too thin: the layout's default module width is used
  layout.SpessoreModuloCb = 0.4;
  QImage pagina(900, 240, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    QPainter pittore(&pagina);
    StampaCodiceBarreVoce(pittore, Mappa10, layout, voce, QStringLiteral("FT 12"));
  }
  const Lettura l = ZBar(pagina);
  if (!l.lettoreAssente) EXPECT_EQ(l.testo.startsWith(QChar(29)) ? l.testo.mid(1) : l.testo, QStringLiteral("FT 12"));

  // No default width either: nothing drawn.
  layout.SpessoreModuloCb = 0;
  QImage vuota(900, 240, QImage::Format_RGB32);
  vuota.fill(Qt::white);
  {
    QPainter pittore(&vuota);
    StampaCodiceBarreVoce(pittore, Mappa10, layout, voce, QStringLiteral("FT 12"));
  }
  QImage bianca(900, 240, QImage::Format_RGB32);
  bianca.fill(Qt::white);
  EXPECT_EQ(vuota, bianca);

  // Reduction 30 with w = 0.5 (5 pixels): each bar is 0.15 (1.5 pixels) narrower, plus the
  // pixel the right edge loses: the start symbol's first bar of 2 modules is 10 - 1.5 - 1.
  QImage ridotta(900, 240, QImage::Format_RGB32);
  ridotta.fill(Qt::white);
  layout.RiduzioneModuloCb = 30;
  voce.sCodBar = 0.5;
  {
    QPainter pittore(&ridotta);
    StampaCodiceBarreVoce(pittore, Mappa10, layout, voce, QStringLiteral("A"));
  }
  int nere = 0;
  for (int x = 100; x < 115; ++x)  // the first bar and its space
    if (ridotta.pixelColor(x, 100) == QColor(Qt::black)) ++nere;
  EXPECT_NEAR(nere, 7.5, 1.0);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The error-correction level a QR symbol declares in its format information (ISO/IEC 18004:
// the two level bits lie in row 8, columns 0 and 1, after the mask 101010000010010): "L",
// "M", "Q" or "H". The picture starts at the finder pattern (no quiet zone).
QString LivelloQr(const QImage& qr) {
  int finder = 0;
  while (finder < qr.width() && qGray(qr.pixel(finder, 1)) < 128) ++finder;
  const double modulo = finder / 7.0;
  const auto scuro = [&](int riga, int colonna) {
    return qGray(qr.pixel(int((colonna + 0.5) * modulo), int((riga + 0.5) * modulo))) < 128;
  };
  const int bit1 = scuro(8, 0) ? 0 : 1;  // the mask's bit is 1
  const int bit0 = scuro(8, 1) ? 1 : 0;  // the mask's bit is 0
  static const char* const livelli[] = {"M", "L", "H", "Q"};
  return QString::fromLatin1(livelli[bit1 * 2 + bit0]);
}

TEST_F(CodiciBarre, CodiceSepaHaCorrezioneM) {
  // The reading of the level is checked first on symbols whose level is set directly.
  for (const auto& [livello, nome] : {std::pair{1, "L"}, std::pair{2, "M"}, std::pair{4, "H"}}) {
    platform::OpzioniCodiceBarre opzioni;
    opzioni.livelloCorrezione = livello;
    const QImage qr = platform::DisegnaCodiceBarre(58, QByteArrayLiteral("prova"), opzioni, nullptr);
    ASSERT_FALSE(qr.isNull());
    EXPECT_EQ(LivelloQr(qr), QString::fromLatin1(nome));
  }
  CodiceModulo sepa;
  sepa.CodiceOk = true;
  sepa.TestoCodice = QStringLiteral("Rossi<i>IT60X0542811101000000123456<i><i>10,00<i>x<i>");
  EXPECT_EQ(LivelloQr(ImmagineCodiceModulo(sepa, NumeroCodici, nullptr)), QStringLiteral("M"));
}

TEST_F(CodiciBarre, TestoCheIlCodiceNonContieneDaUnMessaggio) {
  TParametriDocumento layout;
  CodiceModulo& maxi = layout.CodiciModulo[3];
  maxi.CodiceOk = true;
  maxi.TipoCodice = 2;  // Maxicode holds at most 93 characters
  maxi.CodiceL = 30;
  maxi.TestoCodice = QString(500, QLatin1Char('7'));
  QImage pagina(500, 500, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter pittore(&pagina);
  StampaCodiceModulo(pittore, Mappa10, layout, 0, 0, 3, nullptr);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Attenzione immagine QR Code vuota"));
}

}  // namespace
}  // namespace qo
