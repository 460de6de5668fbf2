#include "registry/archive/archive_record_file.h"

#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>

namespace qo {
namespace {

// Builds an expected record image by hand: a zero-filled record of the given size with
// the listed byte runs placed at their offsets.
struct Tratto {
  int offset;
  QByteArray byte;
};
QByteArray Immagine(int dimensione, std::initializer_list<Tratto> tratti) {
  QByteArray dati(dimensione, '\0');
  for (const Tratto& t : tratti) dati.replace(t.offset, t.byte.size(), t.byte);
  return dati;
}
QByteArray RipetiCarattere(char c, int n) {
  return QByteArray(n, c);
}

TEST(RecordArchivioLayout, SizesOfEveryClass) {
  const std::vector<std::pair<int, int>> attese = {
      {0, 33},     {1, 56},     {2, 106},    {3, 136},     {4, 166},     {5, 196},
      {6, 226},    {7, 260},    {8, 38},     {101, 391},   {102, 515},   {103, 646},
      {104, 770},  {105, 901},  {106, 1025}, {107, 1535},  {108, 2045},  {109, 3065},
      {110, 4085}, {111, 5615}, {112, 7655}, {113, 10205}, {114, 12755}, {115, 15050}};
  for (auto [classe, dimensione] : attese) {
    SCOPED_TRACE(classe);
    EXPECT_EQ(DimensioneRecord(classe), dimensione);
  }
  EXPECT_EQ(CapacitaTesto(105), 892);
  EXPECT_EQ(CapacitaTesto(115), 14986);
  EXPECT_EQ(NumeroBlocchiTesto(112), 30);
  EXPECT_EQ(NumeroBlocchiTesto(105), 1);
  EXPECT_EQ(DimensioneRecord(9), 0);
  EXPECT_TRUE(ComponiRecordArchivio(9, 1, 'R', QStringLiteral("x")).isEmpty());
}

// One golden image per family: a single block, blocks of 254 ending in a block of 130,
// and blocks of 254 only (with a text longer than the capacity, stored cut).
TEST(RecordArchivioLayout, GoldenImagesRoundTrip) {
  struct Caso {
    const char* nome;
    int classe;
    std::int32_t codice;
    QString testo;
    QString letto;
    QByteArray atteso;
  };
  const QString a254(254, QLatin1Char('a'));
  const QString y254(254, QLatin1Char('y'));
  const std::vector<Caso> casi = {
      {"blocco singolo", 0, 0x01020304, QString::fromUtf8("Però "), QString::fromUtf8("Però "),
       Immagine(33, {{0, QByteArray("\x04\x03\x02\x01", 4)},
                     {4, "R"},
                     {5, QByteArray("\x05"
                                    "Per\xF2 ",
                                    6)}})},
      {"blocco singolo pieno", 8, -2, QString(40, QLatin1Char('k')), QString(32, QLatin1Char('k')),
       Immagine(38, {{0, QByteArray("\xFE\xFF\xFF\xFF", 4)},
                     {4, "R"},
                     {5, QByteArray(1, char(32))},
                     {6, RipetiCarattere('k', 32)}})},
      {"254 e 130", 101, 258, a254 + QString(46, QLatin1Char('b')),
       a254 + QString(46, QLatin1Char('b')),
       Immagine(391, {{0, QByteArray("\x02\x01\x00\x00", 4)},
                      {4, "R"},
                      {5, QByteArray(1, char(254))},
                      {6, RipetiCarattere('a', 254)},
                      {260, QByteArray(1, char(46))},
                      {261, RipetiCarattere('b', 46)}})},
      {"254 e 254, tagliato", 102, 7, QString(254, QLatin1Char('x')) + y254 + QStringLiteral("zz"),
       QString(254, QLatin1Char('x')) + y254,
       Immagine(515, {{0, QByteArray("\x07\x00\x00\x00", 4)},
                      {4, "R"},
                      {5, QByteArray(1, char(254))},
                      {6, RipetiCarattere('x', 254)},
                      {260, QByteArray(1, char(254))},
                      {261, RipetiCarattere('y', 254)}})},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ComponiRecordArchivio(c.classe, c.codice, 'R', c.testo), c.atteso);
    std::int32_t codice = 0;
    char stato = 0;
    QString testo;
    bool errate = true;
    ASSERT_TRUE(ScomponiRecordArchivio(c.classe, c.atteso, codice, stato, testo, errate));
    EXPECT_EQ(codice, c.codice);
    EXPECT_EQ(stato, 'R');
    EXPECT_EQ(testo, c.letto);
    EXPECT_FALSE(errate);
  }
}

TEST(RecordArchivioLayout, LengthBytesLargerThanTheirBlockAreClamped) {
  // Class 101 with first length 255 (> 254) and second 200 (> 130).
  QByteArray dati = Immagine(391, {{4, "R"},
                                   {5, QByteArray(1, char(255))},
                                   {6, RipetiCarattere('a', 254)},
                                   {260, QByteArray(1, char(200))},
                                   {261, RipetiCarattere('b', 130)}});
  std::int32_t codice = 0;
  char stato = 0;
  QString testo;
  bool errate = false;
  ASSERT_TRUE(ScomponiRecordArchivio(101, dati, codice, stato, testo, errate));
  EXPECT_TRUE(errate);
  EXPECT_EQ(testo, QString(254, QLatin1Char('a')) + QString(130, QLatin1Char('b')));
  EXPECT_FALSE(ScomponiRecordArchivio(101, dati.left(390), codice, stato, testo, errate));
  EXPECT_TRUE(testo.isEmpty());
}

class FileArchivioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    DirArchivi = DirDati;
    arch_.TipoArc7 = AClienti7;
    arch_.NOME_ARCH7 = QStringLiteral("CLIENTI");
    arch_.TP_ARC = 0;
  }
  QString PercorsoFile() const { return DirArchivi + QStringLiteral("/CLIENTI.A1R"); }
  QByteArray Contenuto() const {
    QFile f(PercorsoFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  RecArchivio arch_;
};

TEST_F(FileArchivioTest, AppendRewriteDeleteAndRead) {
  CREA_ARC_REC2(&arch_, arch_.NOME_ARCH7, 0, true);
  EXPECT_EQ(arch_.NUM_APRI, 0);
  std::int32_t codice = 5;
  EXPECT_EQ(SalvaNuovaAnagrafica(&arch_, QStringLiteral("Rossi"), codice), 0);
  EXPECT_EQ(codice, 5);
  EXPECT_TRUE(arch_.DAT.ArchModifOk);

  ASSERT_TRUE(ApriArchivio(&arch_, true, true));
  ASSERT_TRUE(ApriArchivio(&arch_, true, true));  // nested: counted only
  EXPECT_EQ(arch_.NUM_APRI, 2);
  std::int32_t piuBasso = 3;
  EXPECT_EQ(AppendAnagrafica(&arch_, QStringLiteral("Bianchi"), piuBasso, true), 1);
  EXPECT_EQ(piuBasso, 6);  // raised above the last stored code
  EXPECT_TRUE(ChiudiArchivio(&arch_));
  EXPECT_EQ(arch_.NUM_APRI, 1);

  CancellaAnagrafica(&arch_, 0);
  QString testo;
  LeggiAnagrafica(&arch_, 0, testo);
  EXPECT_EQ(testo, QStringLiteral("Rossi"));  // a deleted record still reads
  std::int32_t c = 0;
  char stato = 0;
  ASSERT_TRUE(LeggiRecordArchivio(&arch_, 0, c, stato, testo));
  EXPECT_EQ(stato, 'A');
  AggiornaAnagrafica(&arch_, 0, QStringLiteral("Rossi Srl"), true, 99);
  ASSERT_TRUE(LeggiRecordArchivio(&arch_, 0, c, stato, testo));
  EXPECT_EQ(stato, 'R');
  EXPECT_EQ(c, 5);  // the stored code is kept
  EXPECT_EQ(testo, QStringLiteral("Rossi Srl"));
  LeggiAnagrafica(&arch_, 7, testo);  // beyond the end
  EXPECT_TRUE(testo.isEmpty());
  EXPECT_TRUE(ChiudiArchivio(&arch_));
  EXPECT_TRUE(ChiudiArchivio(&arch_));  // already closed: nothing happens
  EXPECT_EQ(arch_.NUM_APRI, 0);

  EXPECT_EQ(Contenuto(), Immagine(33, {{0, QByteArray("\x05\x00\x00\x00", 4)},
                                       {4, "R"},
                                       {5, QByteArray("\x09"
                                                      "Rossi Srl",
                                                      10)}}) +
                             Immagine(33, {{0, QByteArray("\x06\x00\x00\x00", 4)},
                                           {4, "R"},
                                           {5, QByteArray("\x07"
                                                          "Bianchi",
                                                          8)}}));
}

TEST_F(FileArchivioTest, MissingFileIsReportedAndNothingIsAppended) {
  std::int32_t codice = 1;
  EXPECT_FALSE(ApriArchivio(&arch_, false, true));
  EXPECT_EQ(arch_.NUM_APRI, 0);
  EXPECT_EQ(SalvaNuovaAnagrafica(&arch_, QStringLiteral("Rossi"), codice), RecordNonScritto);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Errore: Nell'apertura dell'archivio CLIENTI (file non trovato)"));
  EXPECT_FALSE(QFile::exists(PercorsoFile()));
  EXPECT_EQ(AppendAnagrafica(&arch_, QStringLiteral("Rossi"), codice, false), RecordNonScritto);
}

// A full disk: the write only reaches the buffer and fails when flushed. The append must
// say so instead of returning a record number with no record behind it. The file-size
// limit of the process stands in for the full disk.
TEST_F(FileArchivioTest, AppendThatTheDiskRefusesIsAFailure) {
  CREA_ARC_REC2(&arch_, arch_.NOME_ARCH7, 0, true);
  ASSERT_TRUE(Contenuto().isEmpty());
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit prima{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
  rlimit pieno = prima;
  pieno.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pieno), 0);
  std::int32_t codice = 1;
  const int numero = SalvaNuovaAnagrafica(&arch_, QStringLiteral("Rossi"), codice);
  setrlimit(RLIMIT_FSIZE, &prima);
  EXPECT_EQ(numero, RecordNonScritto);
  EXPECT_EQ(arch_.NUM_APRI, 0);
  EXPECT_TRUE(Contenuto().isEmpty());
}

// The disk fills in the middle of an append of a large record: the append fails and the file
// ends at its last whole record again at once, instead of keeping the part of the record that
// was written (which the next load would report and the next append write over). A cut record
// that was already at the end goes with it.
TEST_F(FileArchivioTest, RefusedAppendLeavesNoPieceOfTheRecord) {
  constexpr int Classe = 107;  // six blocks of 254 characters: 1,535 bytes
  const int dimensione = DimensioneRecord(Classe);
  ASSERT_EQ(dimensione, 1535);
  arch_.TP_ARC = Classe;
  const QByteArray interi = ComponiRecordArchivio(Classe, 1, 'R', QStringLiteral("Uno")) +
                            ComponiRecordArchivio(Classe, 2, 'R', QStringLiteral("Due"));
  struct Caso {
    const char* nome;
    QByteArray coda;  // already at the end of the file
    qint64 oltre;     // bytes the disk still takes
  };
  const Caso casi[] = {
      {"one byte of room", {}, 1},
      {"half a record of room", {}, 767},
      {"all but the last byte", {}, 1534},
      {"a cut record at the end", QByteArray(100, 'x'), 10},
  };
  const QString testo = QString(1500, QLatin1Char('T'));
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    {
      QFile f(PercorsoFile());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(interi + caso.coda), interi.size() + caso.coda.size());
    }
    std::int32_t codice = 3;
    int numero = 0;
    {
      test::DiscoPieno pieno(rlim_t(interi.size() + caso.coda.size() + caso.oltre));
      numero = SalvaNuovaAnagrafica(&arch_, testo, codice);
    }
    EXPECT_EQ(numero, RecordNonScritto);
    EXPECT_EQ(arch_.NUM_APRI, 0);
    EXPECT_EQ(Contenuto().size(), interi.size());
    EXPECT_EQ(Contenuto(), interi);
    // With room again the record goes right after the whole ones.
    EXPECT_EQ(SalvaNuovaAnagrafica(&arch_, testo, codice), 2);
    EXPECT_EQ(Contenuto(), interi + ComponiRecordArchivio(Classe, 3, 'R', testo));
  }
}

TEST_F(FileArchivioTest, TruncatedFileKeepsItsWholeRecords) {
  const QByteArray buono = ComponiRecordArchivio(0, 1, 'R', QStringLiteral("Uno"));
  {
    QFile f(PercorsoFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(buono + QByteArray("\x02\x00\x00\x00R\x30", 6));  // a cut second record
  }
  ASSERT_TRUE(ApriArchivio(&arch_, true, true));
  EXPECT_EQ(NumeroRecordArchivio(&arch_), 1);
  QString testo;
  LeggiAnagrafica(&arch_, 1, testo);
  EXPECT_TRUE(testo.isEmpty());
  std::int32_t codice = 2;
  EXPECT_EQ(AppendAnagrafica(&arch_, QStringLiteral("Due"), codice, true), 1);
  ASSERT_TRUE(ChiudiArchivio(&arch_));
  EXPECT_EQ(Contenuto(), buono + ComponiRecordArchivio(0, 2, 'R', QStringLiteral("Due")));
}

TEST_F(FileArchivioTest, AppendAboveTheLimitIsRefused) {
  {
    QFile f(PercorsoFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(MaxRecordAppend + 1) * 33));
  }
  ASSERT_TRUE(ApriArchivio(&arch_, true, false));
  std::int32_t codice = 1;
  EXPECT_EQ(AppendAnagrafica(&arch_, QStringLiteral("X"), codice, false), RecordNonScritto);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Errore: Nel salvataggio Num=2000007  Max=2000006"));
  ASSERT_TRUE(ChiudiArchivio(&arch_));
  EXPECT_EQ(QFile(PercorsoFile()).size(), qint64(MaxRecordAppend + 1) * 33);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Many records read and rewritten under one opening: each read record is the one of its number
// whatever the order asked, a number past the end is reported as not read, and when the disk
// refuses part of a run of adjacent records the run is written again record by record, so that
// the records before the refusal are written, the others keep their bytes and the answer says
// which is which.
TEST_F(FileArchivioTest, ManyRecordsReadAndRewrittenInRuns) {
  QByteArray dati;
  for (int i = 0; i < 10; ++i)
    dati += ComponiRecordArchivio(0, 100 + i, 'R', QStringLiteral("Record %1").arg(i));
  {
    QFile f(PercorsoFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  ASSERT_TRUE(ApriArchivio(&arch_, true, false));
  const std::vector<int> numeri = {7, 0, 3, 4, 20, 9};
  const std::vector<RecordArchivioLetto> letti = LeggiRecordsArchivio(&arch_, numeri);
  ASSERT_EQ(letti.size(), numeri.size());
  for (std::size_t i = 0; i < numeri.size(); ++i) {
    SCOPED_TRACE(numeri[i]);
    EXPECT_EQ(letti[i].numero, numeri[i]);
    if (numeri[i] >= 10) {
      EXPECT_FALSE(letti[i].ok);
      continue;
    }
    ASSERT_TRUE(letti[i].ok);
    EXPECT_EQ(letti[i].codice, 100 + numeri[i]);
    EXPECT_EQ(letti[i].stato, 'R');
    EXPECT_EQ(letti[i].testo, QStringLiteral("Record %1").arg(numeri[i]));
  }

  const auto nuovo = [](int n) { return QByteArray("Nuovo ") + QByteArray::number(n); };
  std::vector<RecordDaRiscrivere> record;
  for (int n : {5, 1, 6, 4, 9}) record.push_back({n, 200 + n, nuovo(n)});
  std::vector<bool> scritti;
  {
    // Room up to the end of record 5: the run 4-5-6 meets the full disk at record 6.
    test::DiscoPieno pieno(6 * 33);
    scritti = RiscriviRecordsArchivio(&arch_, record);
  }
  EXPECT_EQ(scritti, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
  ASSERT_TRUE(ChiudiArchivio(&arch_));
  QByteArray atteso = dati;
  for (int n : {1, 4, 5})
    atteso.replace(n * 33, 33, ComponiRecordArchivioByte(0, 200 + n, 'R', nuovo(n)));
  EXPECT_EQ(Contenuto(), atteso);

  // With room again every record goes in one call per run.
  ASSERT_TRUE(ApriArchivio(&arch_, true, false));
  scritti = RiscriviRecordsArchivio(&arch_, record);
  ASSERT_TRUE(ChiudiArchivio(&arch_));
  EXPECT_EQ(scritti, std::vector<bool>(5, true));
  for (int n : {6, 9}) atteso.replace(n * 33, 33, ComponiRecordArchivioByte(0, 200 + n, 'R', nuovo(n)));
  EXPECT_EQ(Contenuto(), atteso);
}

}  // namespace
}  // namespace qo
