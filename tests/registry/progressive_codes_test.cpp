// Automatic codes and barcodes of new elements: the highest code in use, the progressive
// counter, the next valid EAN, the counter files of the stations (their names look swapped and
// stay so), a counter that cannot be stored, and several stations issuing at once.

#include "registry/values/progressive_codes.h"
#include "archive_fixture.h"
#include "foundation/multiuser/named_locks.h"
#include "support/child_processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace qo {
namespace {

using test::Prova;

// The GS1 check digit computed from the published rule: weights 3 and 1 from the right.
bool EanValido(qint64 valore) {
  const QString cifre = QString::number(valore);
  if (cifre.size() != 8 && cifre.size() != 13) return false;
  int somma = 0;
  for (int i = int(cifre.size()) - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
    somma += (cifre.at(i).unicode() - u'0') * peso;
  return (10 - somma % 10) % 10 == cifre.back().unicode() - u'0';
}

qint64 EanDopo(qint64 valore) {
  do ++valore;
  while (!EanValido(valore));
  return valore;
}

class CodiciProgressivi : public test::ArchivioTest {
 protected:
  // The test archive with the codes given, loaded; field 1 (CODICE) receives the automatic
  // code and field 2 the barcode.
  void Carica(const std::vector<QString>& codici) {
    std::vector<test::RecordProva> record;
    std::int32_t n = 0;
    for (const QString& c : codici) record.push_back({++n, 'R', c, QStringLiteral("x")});
    CreaArchivioProva(Prova, record);
    a_ = std::make_unique<test::ContestoProva>();
    ASSERT_TRUE(CaricaArchivio(a_->p, Prova, false, true));
    REC_DATILOC& d = a_->p->DAT;
    d.NUMC_CODICE_AUT = 1;
    d.NumCCodBarAuto = 2;
    d.InsCodBarAutoOk = true;
    d.CodiceNumProgOk = false;
  }
  RecArchivio* A() const { return a_->p; }
  std::unique_ptr<test::ContestoProva> a_;
};

TEST_F(CodiciProgressivi, TheHighestNumericCodeInUsePlusOne) {
  const struct {
    const char* nome;
    std::vector<QString> codici;
    int maxCifre;
    double atteso;
  } casi[] = {
      {"archivio_vuoto", {}, 12, 1},
      {"lettere_contano_uno", {"1", "2", "10", "ABC"}, 12, 11},
      {"troppe_cifre_contano_uno", {"5", "1234567"}, 6, 6},
      {"spazio_iniziale_conta_uno", {" 12", "3"}, 12, 4},
      {"cifre_seguite_da_lettere", {"7A", "2"}, 12, 8},
      {"massimo_fuori_limiti_diventa_12", {"1234567"}, 1, 1234568},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Carica(c.codici);
    EXPECT_EQ(MassimoCodiceNumerico(A(), c.maxCifre), c.atteso);
  }
  A()->DAT.NUMC_CODICE_AUT = 3;  // beyond the archive's two fields
  EXPECT_EQ(MassimoCodiceNumerico(A(), 12), 0.0);
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 0.0);
}

TEST_F(CodiciProgressivi, TheProgressiveCounterNeverGoesBack) {
  Carica({QStringLiteral("4"), QStringLiteral("9")});
  A()->DAT.CodiceNumProgOk = true;
  A()->DAT.Ultm_NumProg = 0;
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 10.0);  // seeded from the highest code
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 11.0);
  // The element with the highest code leaves: the next code does not go down.
  ELEM* ultimo = UltimoElemento(A()->PE);
  StaccaElemento(A(), ultimo);
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 12.0);
}

TEST_F(CodiciProgressivi, TheNextValidEan) {
  Carica({});
  A()->DAT.UltimoCodBar = 0;  // never set: no barcode until a first one of 8 or 13 digits
  EXPECT_FALSE(NuovoCodiceBarre(A()));
  EXPECT_EQ(A()->DAT.UltimoCodBar, 0.0);
  A()->DAT.UltimoCodBar = 2100000;  // seven digits
  EXPECT_FALSE(NuovoCodiceBarre(A()));
  EXPECT_EQ(A()->DAT.UltimoCodBar, 2100000.0);
  for (qint64 inizio : {qint64(21000000), qint64(8001234567890), qint64(99999980)}) {
    SCOPED_TRACE(inizio);
    A()->DAT.UltimoCodBar = double(inizio);
    ASSERT_TRUE(NuovoCodiceBarre(A()));
    EXPECT_EQ(qint64(A()->DAT.UltimoCodBar), EanDopo(inizio));
    EXPECT_LE(qint64(A()->DAT.UltimoCodBar) - inizio, 19);
  }
  A()->DAT.UltimoCodBar = 99999999;  // the top of the eight digits is excluded
  EXPECT_FALSE(NuovoCodiceBarre(A()));
  A()->DAT.InsCodBarAutoOk = false;
  A()->DAT.UltimoCodBar = 21000000;
  EXPECT_FALSE(NuovoCodiceBarre(A()));
}

TEST_F(CodiciProgressivi, CounterFilesOfTheStationsKeepTheirNames) {
  Carica({QStringLiteral("3")});
  EXPECT_EQ(QFileInfo(NomeFileCodiceNumProg(A(), false)).fileName(),
            QStringLiteral("CodBarProg_007.dat"));
  EXPECT_EQ(QFileInfo(NomeFileCodiceNumProg(A(), true)).fileName(),
            QStringLiteral("CodNumProg_007.dat"));
  ModoReteStazione(false);
  A()->DAT.CodiceNumProgOk = true;
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 4.0);
  EXPECT_EQ(Leggi(QStringLiteral("CodBarProg_007.dat")), QByteArray(" 4.00000000000000E+0000\r\n"));
  // Another station issued up to 40: this one goes on from there.
  Scrivi(QStringLiteral("CodBarProg_007.dat"), " 4.00000000000000E+0001\r\n");
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 41.0);
  // Without the barcode file the archive's own last barcode stays in force, and the file is
  // made at the first issue.
  A()->DAT.UltimoCodBar = 21000000;
  ASSERT_TRUE(NuovoCodiceBarre(A()));
  EXPECT_EQ(qint64(A()->DAT.UltimoCodBar), EanDopo(21000000));
  EXPECT_FALSE(Leggi(QStringLiteral("CodNumProg_007.dat")).isEmpty());
  // Outside network mode nothing is read or written.
  ModoRete = false;
  QFile::remove(File(QStringLiteral("CodBarProg_007.dat")));
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 42.0);
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("CodBarProg_007.dat"))));
}

TEST_F(CodiciProgressivi, ACounterThatCannotBeStoredIssuesNoCode) {
  Carica({QStringLiteral("3")});
  ModoReteStazione(false);
  A()->DAT.CodiceNumProgOk = true;
  A()->DAT.Ultm_NumProg = 7;
  Scrivi(QStringLiteral("CodBarProg_007.dat"), " 7.00000000000000E+0000\r\n");
  // The counter file cannot be replaced: a folder stands where its new copy would go.
  QFile::remove(File(QStringLiteral("CodBarProg_007.dat")));
  ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("CodBarProg_007.dat"))));
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 0.0);
  EXPECT_EQ(A()->DAT.Ultm_NumProg, 7.0);
  EXPECT_TRUE(Mostrato(QStringLiteral("Il codice automatico non è stato assegnato")));
}

TEST_F(CodiciProgressivi, ACounterHeldByAnotherStationIsWaitedForOrGivenUp) {
  Carica({QStringLiteral("3")});
  ModoReteStazione(false);
  A()->DAT.CodiceNumProgOk = true;
  NumPostazione = 3;
  ASSERT_TRUE(BloccoNominatoSemplice(QStringLiteral("CodBarProg_007.dat")));
  NumPostazione = 2;
  porta().Rispondi(2);  // not again
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 0.0);
  EXPECT_TRUE(
      Mostrato(QStringLiteral("Il contatore dei codici risulta occupato dalla postazione N° 3")));
  EXPECT_TRUE(Mostrato(QStringLiteral("il contatore è occupato da un'altra postazione")));
  NumPostazione = 3;
  ASSERT_TRUE(SbloccaArchivio(QStringLiteral("CodBarProg_007.dat")));
  NumPostazione = 2;
  EXPECT_EQ(NuovoCodiceProgressivo(A(), 12), 4.0);
}

// --- Several stations at once.

class CodiciFiglio : public test::ArchivioTest {};

TEST_F(CodiciFiglio, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_CODICI_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_CODICI_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 20;
  ScalaAttesaTentativi = 0.005;
  {
    // "occupato, riprovare": yes, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, Prova, false, true));
  a->DAT.NUMC_CODICE_AUT = 1;
  a->DAT.CodiceNumProgOk = true;
  a->DAT.NumCCodBarAuto = 2;
  a->DAT.InsCodBarAutoOk = true;
  a->DAT.UltimoCodBar = 21000000;
  QStringList codici;
  for (int i = 0; i < 25; ++i) {
    const double codice = NuovoCodiceProgressivo(a.p, 12);
    ASSERT_GT(codice, 0.0);
    ASSERT_TRUE(NuovoCodiceBarre(a.p));
    codici << QString::number(qint64(codice)) + QLatin1Char(' ') +
                  QString::number(qint64(a->DAT.UltimoCodBar));
  }
  QFile uscita(DirArchivi + QStringLiteral("/codici_") + QString::number(NumPostazione) +
               QStringLiteral(".txt"));
  ASSERT_TRUE(uscita.open(QIODevice::WriteOnly));
  uscita.write(codici.join(u'\n').toUtf8());
}

class CodiciMultiProcesso : public test::ArchivioTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    ArchivioTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

// Four stations issue 25 codes and 25 barcodes each from the same counters: no code and no
// barcode is given twice, and the counters end at the last one issued.
TEST_F(CodiciMultiProcesso, NoCodeOrBarcodeIsIssuedTwice) {
  constexpr int Postazioni = 4;
  ModoReteStazione(false);
  CreaArchivioProva(Prova, {{1, 'R', QStringLiteral("5"), QStringLiteral("x")}});
  for (int s = 3; s < 3 + Postazioni; ++s)
    figli_.Avvia(QStringLiteral("CodiciFiglio.DISABLED_Esegui"),
                 {{QStringLiteral("QO_CODICI_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_CODICI_POSTAZIONE"), QString::number(s)}});
  figli_.AttendiTutti(120000);
  std::set<qint64> codici, barre;
  for (int s = 3; s < 3 + Postazioni; ++s) {
    const QString testo = QString::fromUtf8(Leggi(QStringLiteral("codici_%1.txt").arg(s)));
    const QStringList righe = testo.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 25) << "postazione " << s;
    for (const QString& r : righe) {
      EXPECT_TRUE(codici.insert(r.section(u' ', 0, 0).toLongLong()).second) << r.toStdString();
      const qint64 b = r.section(u' ', 1, 1).toLongLong();
      EXPECT_TRUE(EanValido(b)) << b;
      EXPECT_TRUE(barre.insert(b).second) << b;
    }
  }
  EXPECT_EQ(codici.size(), std::size_t(25 * Postazioni));
  EXPECT_EQ(*codici.begin(), 6);
  EXPECT_EQ(*codici.rbegin(), 5 + 25 * Postazioni);
}

}  // namespace
}  // namespace qo
