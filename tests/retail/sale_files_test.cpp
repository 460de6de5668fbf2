// The history and off-line pairs of retail sales: the "VD_" names by workstation, unique names
// for sales written in the same second, every row kept (marked or not), the read back, damaged
// files, and the search for off-line sales.

#include "retail/completion/sale_files.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "retail/sale/work_files.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::AmbienteTest;

class FileVendite : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 15, 30)); });
    CartellaOffLine = Percorso(QStringLiteral("OffLine"));
    ParametriEditor.CartellaStorico = Percorso(QStringLiteral("Storico"));
    ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
    ASSERT_TRUE(QDir().mkpath(ParametriEditor.CartellaStorico));
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  static Vendita VenditaEsempio() {
    Vendita v;
    for (const char* c : {"A1", "B2", "C3"}) {
      Rec_DettFatt2v r;
      r.CodArt = QString::fromLatin1(c);
      r.DSCR = QStringLiteral("Articolo ") + r.CodArt;
      r.QTA1 = 2;
      r.PRZ = 4.5;
      v.righe.Accoda(r);
    }
    // Only the second row marked "Copia".
    v.copia = {false, true, false};
    v.stato.Riferimento = QStringLiteral("Bianchi");
    v.stato.Numero = 41;
    v.stato.Data = QDate(2026, 12, 14);
    v.stato.ContiPrimaNota = true;
    return v;
  }

  static QStringList Codici(const RigheDocumento& righe) {
    QStringList c;
    for (const ARTC& r : righe) c << r.REC.CodArt;
    return c;
  }

  static QStringList FileIn(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
  }
};

TEST_F(FileVendite, NamesCarryDateTimeAndWorkstation) {
  struct Caso {
    int postazione;
    const char* atteso;
  };
  const Caso casi[] = {
      {0, "VD_2026-12-15 101530"},
      {2, "VD_2026-12-15 101530 2 2"},
      {1000, "VD_2026-12-15 101530 1000 1000"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.postazione);
    NumPostazione = c.postazione;
    EXPECT_EQ(NomeBaseVendita(), QString::fromLatin1(c.atteso));
    EXPECT_EQ(NomeFileVendita(false), CartellaOffLine + QLatin1Char('/') + c.atteso);
    EXPECT_EQ(NomeFileVendita(true), ParametriEditor.CartellaStorico + QLatin1Char('/') + c.atteso);
  }
}

// Three sales written in the same second: three pairs, none replacing another, all found by
// the "*.Vd3" search and all starting with "VD_".
TEST_F(FileVendite, PairsOfTheSameSecondNeverReplaceEachOther) {
  NumPostazione = 2;
  QStringList basi;
  for (int i = 0; i < 3; ++i) {
    Vendita v = VenditaEsempio();
    v.stato.Numero = 41 + i;
    const QString base = SalvaVenditaSuFile(v, false);
    ASSERT_FALSE(base.isEmpty());
    basi << base;
  }
  EXPECT_EQ(basi.size(), 3);
  EXPECT_EQ(QSet<QString>(basi.begin(), basi.end()).size(), 3);
  const QStringList stati =
      QDir(CartellaOffLine).entryList({QStringLiteral("*.Vd3")}, QDir::Files, QDir::Name);
  ASSERT_EQ(stati.size(), 3);
  for (const QString& s : stati) EXPECT_TRUE(s.startsWith(QLatin1String("VD_"))) << s.toStdString();
  EXPECT_EQ(stati[0], QStringLiteral("VD_2026-12-15 101530 2 2.Vd3"));
  EXPECT_EQ(stati[1], QStringLiteral("VD_2026-12-15 101530 2 2_2.Vd3"));
  EXPECT_EQ(stati[2], QStringLiteral("VD_2026-12-15 101530 2 2_3.Vd3"));
  // Each pair holds its own sale.
  for (int i = 0; i < 3; ++i) {
    Vendita letta;
    ASSERT_TRUE(LeggiVenditaDaFile(letta, basi[i], false));
    EXPECT_EQ(letta.stato.Numero, 41 + i);
  }
  EXPECT_TRUE(EsistonoVenditeOffLine());
}

// Every row goes into the pair, marked "Copia" or not; the rows and state read back.
TEST_F(FileVendite, PairHoldsAllRowsAndReadsBack) {
  const Vendita v = VenditaEsempio();
  const QString base = SalvaVenditaSuFile(v, false);
  ASSERT_FALSE(base.isEmpty());
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Vd2")));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Vd3")));
  // Three 380-byte rows.
  EXPECT_EQ(QFileInfo(base + QStringLiteral(".Vd2")).size(), 3 * 380);

  Vendita letta;
  ASSERT_TRUE(LeggiVenditaDaFile(letta, base, false));
  EXPECT_EQ(Codici(letta.righe), (QStringList{"A1", "B2", "C3"}));
  EXPECT_EQ(letta.stato.Riferimento, QStringLiteral("Bianchi"));
  EXPECT_EQ(letta.stato.Numero, 41);
  EXPECT_EQ(letta.stato.Data, QDate(2026, 12, 14));
  EXPECT_TRUE(letta.stato.ContiPrimaNota);
  EXPECT_EQ(NomeVenditaCorrente, base);

  // A sale read from the off-line folder and saved to the history keeps its base path and
  // takes the history extensions there; the current name is then cleared.
  ASSERT_EQ(SalvaVenditaSuFile(letta, true), base);
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Sd2")));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Sd3")));
  EXPECT_TRUE(NomeVenditaCorrente.isEmpty());
  // Another history write makes a new pair in the history folder.
  const QString nuova = SalvaVenditaSuFile(letta, true);
  EXPECT_TRUE(nuova.startsWith(ParametriEditor.CartellaStorico + QStringLiteral("/VD_")));
}

TEST_F(FileVendite, DamagedPairIsReportedAndLeavesTheSale) {
  const QString base = SalvaVenditaSuFile(VenditaEsempio(), false);
  ASSERT_FALSE(base.isEmpty());
  // Rows file cut inside its second row.
  QFile righe(base + QStringLiteral(".Vd2"));
  ASSERT_TRUE(righe.resize(380 + 100));
  Vendita v;
  v.stato.Riferimento = QStringLiteral("in corso");
  EXPECT_FALSE(LeggiVenditaDaFile(v, base, false));
  EXPECT_EQ(v.stato.Riferimento, QStringLiteral("in corso"));
  EXPECT_TRUE(v.righe.Vuote());
  EXPECT_TRUE(NomeVenditaCorrente.isEmpty());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("danneggiato")));
  // Nothing was deleted: the pair is still there to be mended or posted later.
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Vd2")));
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".Vd3")));

  // A missing rows file gives a sale without rows.
  QFile::remove(base + QStringLiteral(".Vd2"));
  Vendita senza;
  EXPECT_TRUE(LeggiVenditaDaFile(senza, base, false));
  EXPECT_TRUE(senza.righe.Vuote());
  EXPECT_EQ(senza.stato.Riferimento, QStringLiteral("Bianchi"));
}

// A full disk while a pair is written: reported, and no state file is left that the off-line
// import would list; a state file already there stays as it was.
TEST_F(FileVendite, FullDiskLeavesNoHalfPair) {
  {
    test::DiscoPieno disco(500);
    EXPECT_TRUE(SalvaVenditaSuFile(VenditaEsempio(), false).isEmpty());
  }
  EXPECT_TRUE(FileIn(CartellaOffLine).isEmpty()) << FileIn(CartellaOffLine).join(',').toStdString();
  ASSERT_FALSE(porta().messaggi.empty());
  porta().messaggi.clear();

  Vendita lunga = VenditaEsempio();
  lunga.stato.Riferimento = QString(2500, QLatin1Char('x'));
  {
    test::DiscoPieno disco(2000);
    EXPECT_TRUE(SalvaVenditaSuFile(lunga, false).isEmpty());
  }
  EXPECT_TRUE(FileIn(CartellaOffLine).isEmpty()) << FileIn(CartellaOffLine).join(',').toStdString();
  EXPECT_FALSE(EsistonoVenditeOffLine());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral(".Vd3")));

  const QString stato = Percorso(QStringLiteral("stato.Sd3"));
  ASSERT_TRUE(SalvaDatiVendita(VenditaEsempio().stato, stato, true));
  QFile f(stato);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.readAll();
  f.close();
  {
    test::DiscoPieno disco(2000);
    EXPECT_FALSE(SalvaDatiVendita(lunga.stato, stato, true));
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
}

TEST_F(FileVendite, OffLineSalesFoundByStateFileOnly) {
  EXPECT_FALSE(EsistonoVenditeOffLine());
  QFile f(CartellaOffLine + QStringLiteral("/VD_x.Vd2"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(EsistonoVenditeOffLine());
  // Named on Windows, with the extension in capitals.
  QFile g(CartellaOffLine + QStringLiteral("/VD_y.VD3"));
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.close();
  EXPECT_TRUE(EsistonoVenditeOffLine());
}

TEST_F(FileVendite, ReadCommandUsesTheOpenDialogOfTheKind) {
  const QString base = SalvaVenditaSuFile(VenditaEsempio(), true);
  ASSERT_FALSE(base.isEmpty());
  porta().fileScelti.push_back(base + QStringLiteral(".Sd3"));
  Vendita v;
  ASSERT_TRUE(LeggiVenditaDaFile(v, true));
  EXPECT_EQ(porta().fileChiesti, QStringList{QStringLiteral("Storico Vendita al dettaglio...")});
  EXPECT_EQ(Codici(v.righe).size(), 3);
  EXPECT_EQ(NomeVenditaCorrente, base);
  // Cancelled: nothing.
  Vendita w;
  EXPECT_FALSE(LeggiVenditaDaFile(w, false));
  EXPECT_TRUE(w.righe.Vuote());
}

}  // namespace
}  // namespace qo
