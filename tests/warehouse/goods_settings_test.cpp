// The settings files of the retail sale and of the goods windows: files laid out by hand from the
// files' line table read into the settings and written back byte for byte, the defaults of odd
// and even kinds, the rules applied after reading, the two places of the file, numbers that do
// not parse, and writes that fail.

#include "warehouse/goods_settings/editor_settings.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The lines of a file as the table lays them out, 1-based: lines[n - 1] is line n.
using Righe = std::vector<QByteArray>;

QByteArray File(const Righe& righe) {
  QByteArray dati;
  for (const QByteArray& r : righe) dati += r + "\r\n";
  return dati;
}

// A kind-1 file with a value of its own on every line that has one.
Righe FileVenditaCompilato() {
  Righe r(151);
  auto riga = [&r](int n, const char* testo) { r[n - 1] = QByteArray(testo); };
  riga(1, "2,5");   // QtaIniziale
  riga(2, "3");     // ModoSconto "a fasce"
  riga(3, "7");     // DigitaFinoA
  riga(4, "10,5");  // ScontoFisso1
  riga(5, "5");     // ScontoFisso2
  riga(6, "");      // ScontoFisso3 0
  riga(7, "2");     // ListinoIniziale
  riga(8, "40");    // LunghezzaMinimaStampa
  riga(9, "2");     // CopieStampa
  riga(10, "");     // SpazioInizialeStampa 0
  riga(11, "1");    // AvvisoGiacenzaNegativaOk
  riga(12, "");     // DigitaDescrizioneOk off
  riga(13, "1");    // OrdineColonnePersOk
  riga(14, "BACDEFGHIJKLMNOPQRSTUVWXY");
  riga(15, "1");  // GestionePiuUtentiOk
  // Users 1..30 on lines 16..75: name, then the inverted active flag ("" active, "1" not).
  for (int n = 1; n <= 30; ++n) {
    riga(14 + 2 * n, "");
    riga(15 + 2 * n, "1");
  }
  riga(16, "Anna");
  riga(17, "");
  riga(18, "Bruno");
  riga(19, "1");
  riga(74, "Zeno");
  riga(75, "");
  riga(76, "2");  // CategoriaUtente
  riga(77, "EV101");
  riga(78, "9");
  riga(81, "X3");
  riga(82, "12");
  riga(87, "");   // ContiTipiPagamentoOk on (inverted)
  riga(88, "1");  // UtentiConPasswordOk
  riga(89, "Z6");
  riga(90, "4");
  riga(91, "1");  // StoricoVenditeOk
  riga(92, "/srv/storico");
  riga(93, "2");
  riga(94, "");
  riga(95, "30");
  riga(96, "8");
  riga(97, "10");
  riga(98, "Negozio|Via Roma 1");
  riga(99, "Arial");
  riga(100, "1");
  riga(101, "9");
  riga(102, "255");
  riga(103, "1");
  riga(104, "");
  riga(105, "3");
  riga(106, "INC");
  riga(107, "PRE");
  riga(108, "SSNNNN");
  riga(109, "NSNNNN");
  riga(110, "1");
  riga(111, "Colore");  // additional column 1: label, rounding, initial value
  riga(112, "12");
  riga(113, "rosso");
  riga(144, "Taglia");  // additional column 12
  riga(145, "");
  riga(146, "M");
  riga(147, "");
  riga(148, "1");
  riga(149, "");
  riga(150, "1");  // EliminaRigheVuoteOk off (inverted)
  riga(151, "Grazie e arrivederci");
  return r;
}

// The file of an even kind with nothing but defaults, laid out from the table's default column.
Righe FileDefaultPari(const QByteArray& cartellaScambio) {
  Righe r(151);
  r[0] = "1";
  r[1] = "1";
  r[2] = "6";
  r[6] = "7";
  r[7] = "10";
  r[8] = "1";
  for (int n = 1; n <= 30; ++n) r[15 + 2 * n - 1] = "1";  // users off: inverted "1"
  r[87 - 1] = "1";                                        // payments switch off: inverted "1"
  r[92 - 1] = cartellaScambio;                            // empty history folder: exchange folder
  r[99 - 1] = "Courier";
  r[108 - 1] = "SNNNNN";
  r[150 - 1] = "1";  // EliminaRigheVuoteOk off
  return r;
}

class ParametriEditorTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso(QStringLiteral("Dati/Archivi"));
    DirScambio = Percorso(QStringLiteral("Dati/Scambio"));
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(QDir().mkpath(DirScambio));
  }
  QString InArchivi(const QString& nome) const { return DirArchivi + QLatin1Char('/') + nome; }
  QString InSys(const QString& nome) const { return DirSys + QLatin1Char('/') + nome; }
  int Errori() const {
    int n = 0;
    for (const auto& m : test::Porta().messaggi)
      if (m.testo.contains(QStringLiteral("Dati numerici errati"))) ++n;
    return n;
  }
};

TEST_F(ParametriEditorTest, FileLaidOutByHandIsReadIntoEverySettingAndWrittenBackByteForByte) {
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(FileVenditaCompilato()));
  CaricaParametriEditor(1);
  const RecParametriEditor& p = ParametriEditor;
  EXPECT_EQ(TipoParametriEditor, 1);
  EXPECT_DOUBLE_EQ(p.QtaIniziale, 2.5);
  EXPECT_EQ(p.ModoSconto, 3);
  EXPECT_EQ(p.DigitaFinoA, 7);
  EXPECT_DOUBLE_EQ(p.ScontoFisso1, 10.5);
  EXPECT_EQ(p.ScontoFisso2, 5);
  EXPECT_EQ(p.ScontoFisso3, 0);
  EXPECT_EQ(p.ListinoIniziale, 2);
  EXPECT_EQ(p.LunghezzaMinimaStampa, 40);
  EXPECT_EQ(p.CopieStampa, 2);
  EXPECT_EQ(p.SpazioInizialeStampa, 0);
  EXPECT_TRUE(p.AvvisoGiacenzaNegativaOk);
  EXPECT_FALSE(p.DigitaDescrizioneOk);
  EXPECT_TRUE(p.OrdineColonnePersOk);
  EXPECT_EQ(p.OrdineColonne, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_TRUE(p.GestionePiuUtentiOk);
  EXPECT_EQ(p.NomiUtenti[1], QStringLiteral("Anna"));
  EXPECT_TRUE(p.UtentiAttivi[1]);
  EXPECT_EQ(p.NomiUtenti[2], QStringLiteral("Bruno"));
  EXPECT_FALSE(p.UtentiAttivi[2]);
  EXPECT_FALSE(p.UtentiAttivi[3]);
  EXPECT_EQ(p.NomiUtenti[30], QStringLiteral("Zeno"));
  EXPECT_TRUE(p.UtentiAttivi[30]);
  EXPECT_EQ(p.CategoriaUtente, 2);
  EXPECT_EQ(p.CodMovTipoPagamento[0], QStringLiteral("EV101"));
  EXPECT_EQ(p.ContoTipoPagamento[0], 9);
  EXPECT_EQ(p.CodMovTipoPagamento[1], QString());
  EXPECT_EQ(p.ContoTipoPagamento[1], 0);
  EXPECT_EQ(p.CodMovTipoPagamento[2], QStringLiteral("X3"));
  EXPECT_EQ(p.ContoTipoPagamento[2], 12);
  EXPECT_EQ(p.CodMovTipoPagamento[5], QStringLiteral("Z6"));
  EXPECT_EQ(p.ContoTipoPagamento[5], 4);
  EXPECT_TRUE(p.ContiTipiPagamentoOk);
  EXPECT_TRUE(UtentiConPasswordOk);
  EXPECT_TRUE(p.StoricoVenditeOk);
  EXPECT_EQ(p.CartellaStorico, QStringLiteral("/srv/storico"));
  EXPECT_EQ(p.TipoPagamentoPredefinito, 2);
  EXPECT_FALSE(p.ChiudiCassaDopoStampaOk);
  EXPECT_EQ(p.LarghezzaDescrAnteprima, 30);
  EXPECT_EQ(p.LarghezzaQtaAnteprima, 8);
  EXPECT_EQ(p.LarghezzaPrezzoAnteprima, 10);
  EXPECT_EQ(p.IntestazioneAnteprima, QStringLiteral("Negozio|Via Roma 1"));
  EXPECT_EQ(p.FontAnteprima, QStringLiteral("Arial"));
  EXPECT_EQ(p.StileFontAnteprima, 1);
  EXPECT_EQ(p.DimFontAnteprima, 9);
  EXPECT_EQ(p.ColoreFontAnteprima, 255);
  EXPECT_TRUE(p.StampaDirettaAnteprimaOk);
  EXPECT_FALSE(p.PagamentoPredefinitoAnteprimaOk);
  EXPECT_EQ(p.ContoBancoCassa, 3);
  EXPECT_EQ(p.CodMovIncasso, QStringLiteral("INC"));
  EXPECT_EQ(p.CodMovPrelievo, QStringLiteral("PRE"));
  EXPECT_EQ(p.SommaSuIncasso, QStringLiteral("SSNNNN"));
  EXPECT_EQ(p.SommaSuParziale, QStringLiteral("NSNNNN"));
  EXPECT_TRUE(p.CalcolaColonneAggOk);
  EXPECT_EQ(p.EtichettaColAgg[1], QStringLiteral("Colore"));
  EXPECT_EQ(p.ArrotondColAgg[1], 12);
  EXPECT_EQ(p.InizColAgg[1], QStringLiteral("rosso"));
  EXPECT_EQ(p.EtichettaColAgg[12], QStringLiteral("Taglia"));
  EXPECT_EQ(p.InizColAgg[12], QStringLiteral("M"));
  EXPECT_FALSE(p.LotteriaScontriniOk);
  EXPECT_TRUE(p.EliminaRigheQtaZeroOk);
  EXPECT_FALSE(p.EliminaRigheSenzaCodiceOk);
  EXPECT_FALSE(p.EliminaRigheVuoteOk);
  EXPECT_EQ(p.MessaggioScCortesia, QStringLiteral("Grazie e arrivederci"));
  EXPECT_TRUE(test::Porta().messaggi.empty());

  // Written back whole, line for line as laid out.
  ASSERT_TRUE(QFile::remove(InArchivi(QStringLiteral("DtSysDet.dat"))));
  ASSERT_TRUE(SalvaParametriEditor(1));
  EXPECT_EQ(test::LeggiFile(InArchivi(QStringLiteral("DtSysDet.dat"))),
            File(FileVenditaCompilato()));
}

TEST_F(ParametriEditorTest,
       MissingFileGivesTheDefaultsOfTheKindAndTheirFileIsLaidOutAsTheTableSays) {
  const QByteArray scambio = DirScambio.toUtf8();
  struct Caso {
    int tipo;
    const char* file;
  };
  for (const Caso& c : {Caso{2, "DtSysCarInv.dat"}, Caso{4, "DtSysSpostM.dat"}}) {
    SCOPED_TRACE(c.file);
    CaricaParametriEditor(c.tipo);
    // An even kind starts with the last cost and typing up to the amount column.
    EXPECT_EQ(ParametriEditor.ListinoIniziale, 7);
    EXPECT_EQ(ParametriEditor.DigitaFinoA, 6);
    EXPECT_FALSE(ParametriEditor.ContiTipiPagamentoOk);
    EXPECT_EQ(ParametriEditor.CartellaStorico, DirScambio);
    ASSERT_TRUE(SalvaParametriEditor(c.tipo));
    EXPECT_EQ(test::LeggiFile(InArchivi(QString::fromLatin1(c.file))),
              File(FileDefaultPari(scambio)));
  }

  // Odd kinds: price list 1, typing up to the price; kind 1 gets the six default accounts.
  Righe vendita = FileDefaultPari(scambio);
  vendita[2] = "5";
  vendita[6] = "1";
  vendita[87 - 1] = "";  // switch on
  for (int i = 0; i < 5; ++i) {
    vendita[77 + 2 * i - 1] = "EV10" + QByteArray::number(i + 1);
    vendita[78 + 2 * i - 1] = "9";
  }
  vendita[89 - 1] = "EV106";
  vendita[90 - 1] = "9";
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.ListinoIniziale, 1);
  EXPECT_EQ(ParametriEditor.DigitaFinoA, 5);
  ASSERT_TRUE(SalvaParametriEditor(1));
  EXPECT_EQ(test::LeggiFile(InArchivi(QStringLiteral("DtSysDet.dat"))), File(vendita));

  // Kinds 3 and 5 (and any other number) are odd, with the payment switch off.
  for (int tipo : {3, 5, 0, 9}) {
    SCOPED_TRACE(tipo);
    CaricaParametriEditor(tipo);
    EXPECT_EQ(ParametriEditor.ListinoIniziale, 1);
    EXPECT_EQ(ParametriEditor.DigitaFinoA, 5);
    EXPECT_FALSE(ParametriEditor.ContiTipiPagamentoOk);
  }
  EXPECT_EQ(NomeFileParametriEditor(0), QStringLiteral("DtSysCar.dat"));
  EXPECT_EQ(NomeFileParametriEditor(3), QStringLiteral("DtSysScMerc.dat"));
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(ParametriEditorTest,
       PaymentLinesAllEmptyWithTheSwitchOnGetTheDefaultAccountsOnlyForTheRetailKind) {
  Righe r = FileVenditaCompilato();
  for (int n : {77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 89, 90}) r[n - 1] = "";
  r[87 - 1] = "";  // switch on
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(r));
  CaricaParametriEditor(1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ParametriEditor.ContoTipoPagamento[i], 9);
    EXPECT_EQ(ParametriEditor.CodMovTipoPagamento[i], QStringLiteral("EV10%1").arg(i + 1));
  }
  EXPECT_TRUE(ParametriEditor.ContiTipiPagamentoOk);

  test::ScriviFile(InArchivi(QStringLiteral("DtSysScMerc.dat")), File(r));
  CaricaParametriEditor(3);
  EXPECT_FALSE(ParametriEditor.ContiTipiPagamentoOk);
  EXPECT_EQ(ParametriEditor.ContoTipoPagamento[0], 0);

  // Empty history folder, font and cash sum take their replacements.
  r[92 - 1] = "";
  r[99 - 1] = "";
  r[108 - 1] = "";
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(r));
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.CartellaStorico, DirScambio);
  EXPECT_EQ(ParametriEditor.FontAnteprima, QStringLiteral("Courier"));
  EXPECT_EQ(ParametriEditor.SommaSuIncasso, QStringLiteral("SNNNNN"));
}

TEST_F(ParametriEditorTest, LocalSettingsLieInTheSystemFolderAndReadingFallsBackToTheOtherPlace) {
  const QString nome = QStringLiteral("DtSysDet.dat");
  Righe r = FileVenditaCompilato();
  test::ScriviFile(InArchivi(nome), File(r));

  // Local: the system folder first; not there, the archives folder is read.
  ParametriLocaliVenditaOk = true;
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 40);
  // Writing goes to the first place only.
  ParametriEditor.LunghezzaMinimaStampa = 55;
  ASSERT_TRUE(SalvaParametriEditor(1));
  EXPECT_TRUE(QFile::exists(InSys(nome)));
  EXPECT_EQ(test::Righe(test::LeggiFile(InSys(nome)))[7], QByteArray("55"));
  EXPECT_EQ(test::LeggiFile(InArchivi(nome)), File(r));
  // Both there: the first place wins.
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 55);

  // Shared: the archives folder first, the system folder as the fall-back.
  ParametriLocaliVenditaOk = false;
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 40);
  ASSERT_TRUE(QFile::remove(InArchivi(nome)));
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 55);
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(ParametriEditorTest, NumbersThatDoNotParseCountAsZeroAndAreReportedOnce) {
  Righe r = FileVenditaCompilato();
  r[1 - 1] = "due";  // dbl
  r[2 - 1] = "x3";   // int
  r[8 - 1] = "4o";   // int
  r[11 - 1] = "si";  // flag
  r[87 - 1] = "no";  // inv: counts as 0, that is on
  r[105 - 1] = "1,5e";
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(r));
  CaricaParametriEditor(1);
  EXPECT_DOUBLE_EQ(ParametriEditor.QtaIniziale, 0.0);
  EXPECT_EQ(ParametriEditor.ModoSconto, 0);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 0);
  EXPECT_FALSE(ParametriEditor.AvvisoGiacenzaNegativaOk);
  EXPECT_TRUE(ParametriEditor.ContiTipiPagamentoOk);
  EXPECT_EQ(ParametriEditor.ContoBancoCassa, 0);
  // The lines after the bad ones are read as ever.
  EXPECT_EQ(ParametriEditor.CopieStampa, 2);
  EXPECT_EQ(ParametriEditor.MessaggioScCortesia, QStringLiteral("Grazie e arrivederci"));
  EXPECT_EQ(Errori(), 1);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("DtSysDet.dat")));

  // Exponent notation reads.
  r = FileVenditaCompilato();
  r[0] = "2.5E+0000";
  r[3] = " 1.25000000000000E+0001";
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(r));
  CaricaParametriEditor(1);
  EXPECT_DOUBLE_EQ(ParametriEditor.QtaIniziale, 2.5);
  EXPECT_DOUBLE_EQ(ParametriEditor.ScontoFisso1, 12.5);
  EXPECT_EQ(Errori(), 1);
}

TEST_F(ParametriEditorTest, ShortFileKeepsTheDefaultsOfTheLinesItLacks) {
  Righe r = FileVenditaCompilato();
  r.resize(10);
  test::ScriviFile(InArchivi(QStringLiteral("DtSysDet.dat")), File(r));
  CaricaParametriEditor(1);
  EXPECT_EQ(ParametriEditor.LunghezzaMinimaStampa, 40);
  EXPECT_FALSE(ParametriEditor.AvvisoGiacenzaNegativaOk);
  EXPECT_FALSE(UtentiConPasswordOk);
  EXPECT_EQ(ParametriEditor.ContoTipoPagamento[5], 9);  // defaults, then the payment rule
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(ParametriEditorTest, WriteThatFailsIsReportedAndLeavesTheOldFile) {
  const QString nome = QStringLiteral("DtSysDet.dat");
  test::ScriviFile(InArchivi(nome), File(FileVenditaCompilato()));
  CaricaParametriEditor(1);
  ParametriEditor.CopieStampa = 5;
  {
    // A full disk: the new file cannot grow past a few bytes.
    test::DiscoPieno pieno(64);
    EXPECT_FALSE(SalvaParametriEditor(1));
  }
  ASSERT_FALSE(test::Porta().messaggi.empty());
  EXPECT_TRUE(test::Porta().messaggi.back().testo.contains(
      QStringLiteral("Salvataggio del file parametri non riuscito")));
  EXPECT_EQ(test::LeggiFile(InArchivi(nome)), File(FileVenditaCompilato()));

  // A folder that is not there (a data folder gone from the network).
  test::Porta().messaggi.clear();
  DirArchivi = Percorso(QStringLiteral("Dati/Sparita"));
  EXPECT_FALSE(SalvaParametriEditor(1));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QStringLiteral("non riuscito")));
}

TEST(OrdineColonneEditor, CustomOrderShorterThanTheColumnsFallsBackToTheDefaultOrder) {
  EXPECT_EQ(OrdineColonneEditorDefault(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"));
  EXPECT_EQ(NumeroColonneOrdinabili(1), 25);
  EXPECT_EQ(NumeroColonneOrdinabili(2), 24);
  EXPECT_EQ(NumeroColonneOrdinabili(5), 25);
  const QString corto = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWX");  // 24 letters
  EXPECT_EQ(OrdineColonneInUso(1, corto), OrdineColonneEditorDefault());
  EXPECT_EQ(OrdineColonneInUso(2, corto), corto);
  EXPECT_EQ(OrdineColonneInUso(1, QString()), OrdineColonneEditorDefault());
}

}  // namespace
}  // namespace qo
