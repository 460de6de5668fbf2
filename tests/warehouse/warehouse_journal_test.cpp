// The warehouse journal's 361-byte record and its yearly files. The golden record was made
// with Python's struct module from the record's table of offsets.

#include "warehouse/warehouse_journal.h"

#include "documents/store/stock_movements.h"
#include "foundation/globals.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace qo {
namespace {

// Checks the warehouse journal at two levels: a movement packed into its fixed-size record and
// unpacked again, then the yearly files of such records, one series per value of the quantity
// flag. The file tests lean on three rules: record 0 is a header, movement n is record n, and a
// file is chosen by the row's year plus the flag. The constant below is the expected packing of
// the sample row, so a change in field order, width or text encoding shows up here before it can
// make existing files unreadable.
const QByteArray RecordOro = QByteArray::fromHex(
    "0700000003000f000100e8070000000000000440000000000080244000000000"
    "00001a4000000000000024400100000002000000030000000400000005000000"
    "060000000000000001304152542d317e566974652020204d3620807e707a7e31"
    "322841297e526f7373697e526f6d617e524d7e30303130307e7e000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "000000000000b0414e");

// The texts carry what packing has to clean up: a blank and a tab around the article code, and in
// the description a "~", which is also the separator between the packed texts. PnCodCli3 and
// PnZona are left unset, so that the reader's zero and empty text get checked too.
REC_PNOT2v RigaEsempio() {
  REC_PNOT2v r;
  r.NumPN = 7;
  r.TpMovPN = 3;
  r.PNG = 15;
  r.PNM = 1;
  r.PNA = 2024;
  r.QTA = 2.5;
  r.PnImporto = 10.25;
  r.PnCosto = 6.5;
  r.PnSconto = 10.0;
  r.PnCodProd1 = 1;
  r.PnCodProd2 = 2;
  r.PnCodProd3 = 3;
  r.PnCodProd0 = 4;
  r.PnCodCli1 = 5;
  r.PnCodCli2 = 6;
  r.PnNuovoCli = true;
  r.CodArt3 = QStringLiteral(" ART-1\t");
  r.Descr3 = QStringLiteral("Vite ~ M6 €");
  r.UM = QStringLiteral("pz");
  r.nBolFat = QStringLiteral("12(A)");
  r.ForCli = QStringLiteral("Rossi");
  r.PnCitta = QStringLiteral("Roma");
  r.PnProv = QStringLiteral("RM");
  r.PnCap = QStringLiteral("00100");
  r.PnIva = 22.0f;
  return r;
}

TEST(RecordPnotaMag, StoredBytesAndBack) {
  ASSERT_EQ(RecordOro.size(), DimRecPnotaMag);
  EXPECT_EQ(CompattaRecPnota(RigaEsempio()).toHex(), RecordOro.toHex());
  // Unpacks the fixed bytes, not the ones just packed, so matching mistakes in writer and reader
  // cannot cancel each other out.
  const REC_PNOT2v r = EspandiRecPnota(RecordOro);
  EXPECT_EQ(r.NumPN, 7);
  EXPECT_EQ(r.PNA, 2024);
  EXPECT_DOUBLE_EQ(r.PnImporto, 10.25);
  EXPECT_EQ(r.PnCodProd0, 4);
  EXPECT_EQ(r.PnCodCli3, 0);
  EXPECT_TRUE(r.PnNuovoCli);
  EXPECT_EQ(r.CodArt3, QStringLiteral("ART-1"));
  EXPECT_EQ(r.Descr3, QStringLiteral("Vite   M6 €"));  // the "~" typed in it is a blank
  EXPECT_EQ(r.PnCap, QStringLiteral("00100"));
  EXPECT_EQ(r.PnZona, QString());
  EXPECT_FLOAT_EQ(r.PnIva, 22.0f);
}

TEST(RecordPnotaMag, LongTextsLoseTheLastFields) {
  REC_PNOT2v r = RigaEsempio();
  r.Descr3 = QString(200, u'd');    // cut to 160
  r.ForCli = QString(80, u'f');     // 35 + ... fills the 255 bytes
  r.PnCitta = QStringLiteral("Roma");
  const QByteArray b = CompattaRecPnota(r);
  // Byte 73 holds the length of the joined texts. Where char is signed, 255 would compare as -1
  // without the cast.
  EXPECT_EQ(static_cast<unsigned char>(b[73]), 255);
  const REC_PNOT2v letto = EspandiRecPnota(b);
  EXPECT_EQ(letto.Descr3, QString(160, u'd'));
  // "ART-1~" 6 + 161 + "pz~" 3 + "12(A)~" 6 = 176: the name keeps 79 characters.
  EXPECT_EQ(letto.ForCli, QString(79, u'f'));
  // With 176 of the 255 bytes taken, 255 - 176 = 79 go to the name, and not even its "~" fits. The
  // reader therefore ends the name at the length limit and finds nothing for the fields after it.
  EXPECT_EQ(letto.PnCitta, QString());
  EXPECT_EQ(letto.PnCap, QString());
}

// The classes overlap and leave gaps: 7 is both production and unload, 6 is production only, and 8
// to 12 belong to none of the four. Of the two kinds a move between warehouses writes, 13
// therefore counts as an unload, but 12 is not a MovimentoCarico.
TEST(RecordPnotaMag, KindClasses) {
  for (int t = 0; t <= 13; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(MovimentoCarico(t), t <= 2);
    EXPECT_EQ(MovimentoVendita(t), t >= 3 && t <= 5);
    EXPECT_EQ(MovimentoProduzione(t), t == 6 || t == 7);
    EXPECT_EQ(MovimentoScarico(t), (t >= 3 && t <= 5) || t == 7 || t == 13);
  }
  REC_PNOT2v r = RigaEsempio();
  // Kind 3, a sale, is valued at PnImporto and kind 1, a load, at PnCosto. Neither figure is
  // multiplied by the quantity 2.5 or reduced by the discount of 10.
  EXPECT_DOUBLE_EQ(ValoreMovimento(r), 10.25);
  r.TpMovPN = 1;
  EXPECT_DOUBLE_EQ(ValoreMovimento(r), 6.5);
}

class PnotaMagTest : public test::AmbienteTest {};

TEST_F(PnotaMagTest, NamesAndSlots) {
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).fileName(), QStringLiteral("PnotaMag_.a24"));
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, true)).fileName(), QStringLiteral("PnotaMag_.q24"));
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2000, false)).fileName(), QStringLiteral("PnotaMag_.a00"));
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2005, false)).fileName(), QStringLiteral("PnotaMag_.a05"));
  // The slot is the number other stations lock while writing a year's journal. Years can share
  // one, as 2004 and 2024 do, so locking one of them also holds up the other.
  EXPECT_EQ(SlotPnotaMag(2004), 114);
  EXPECT_EQ(SlotPnotaMag(2024), 114);
  EXPECT_EQ(SlotPnotaMag(2025), 115);
}

TEST_F(PnotaMagTest, NewYearFileGetsItsHeaderAndMovementsFollow) {
  // Read-only: a missing year is not created.
  EXPECT_FALSE(ApriPnotaMag(2024, true, false));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, false)));
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, false), 0);

  REC_PNOT2v r = RigaEsempio();
  r.NumPN = 99;
  ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  // The append ignores the caller's 99 and writes the assigned number back into the row.
  EXPECT_EQ(r.NumPN, 1);
  r.QTA = -2.5;
  ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  EXPECT_EQ(r.NumPN, 2);

  QFile f(NomeFilePnotaMag(2024, false));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tutto = f.readAll();
  ASSERT_EQ(tutto.size(), 3 * DimRecPnotaMag);
  // The header is a whole record of zeros closed by "N", which is why movement 1 starts at byte
  // 361.
  EXPECT_EQ(tutto.left(DimRecPnotaMag), QByteArray(360, '\0') + 'N');
  QByteArray primo = RecordOro;
  primo[0] = 1;  // NumPN 1
  EXPECT_EQ(tutto.mid(DimRecPnotaMag, DimRecPnotaMag).toHex(), primo.toHex());
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, false), 2);

  ASSERT_TRUE(ApriPnotaMag(2024, true, false));
  // This count includes the header, so it is one more than ContaMovimentiPnotaMag gives for the
  // same file.
  ASSERT_EQ(NumeroRecordPnotaMag(), 3);
  REC_PNOT2v letto;
  ASSERT_TRUE(LeggiRecPnotaMag(letto, 1));
  EXPECT_DOUBLE_EQ(letto.QTA, 2.5);
  // -1 reads the record after the last one read; a positive number goes straight to that movement.
  ASSERT_TRUE(LeggiRecPnotaMag(letto, -1));
  EXPECT_EQ(letto.NumPN, 2);
  EXPECT_DOUBLE_EQ(letto.QTA, -2.5);
  EXPECT_FALSE(LeggiRecPnotaMag(letto, -1));
  EXPECT_TRUE(ChiudiPnot(2024));

  // Rewriting in place; NumPN 0 or past the end writes nothing.
  letto.QTA = 4.0;
  // The failed read at the end left movement 2 in letto, so its NumPN and PNA still tell the
  // rewrite which record and which file to change.
  EXPECT_TRUE(RiscriviRecPnotaMag(letto, false));
  // 0 would hit the header; 4 lies beyond the last movement, 2.
  for (int n : {0, 4}) {
    letto.NumPN = n;
    EXPECT_FALSE(RiscriviRecPnotaMag(letto, false));
  }
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), 3 * DimRecPnotaMag);
  ASSERT_TRUE(ApriPnotaMag(2024, true, false));
  ASSERT_TRUE(LeggiRecPnotaMag(letto, 2));
  EXPECT_DOUBLE_EQ(letto.QTA, 4.0);
  EXPECT_TRUE(ChiudiPnot(2024));

  EXPECT_TRUE(CancellaPnotaMag(2024, false));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, false)));
}

TEST_F(PnotaMagTest, ManyMovementsReadInOrder) {
  // Opened for writing, a missing year is created; AccodaRecPnotaAperto then adds to the file
  // already open.
  ASSERT_TRUE(ApriPnotaMag(2023, false, false));
  for (int i = 0; i < 1000; ++i) {
    REC_PNOT2v r;
    r.PNA = 2023;
    r.QTA = i;
    r.CodArt3 = QString::number(i);
    ASSERT_TRUE(AccodaRecPnotaAperto(r));
  }
  ASSERT_TRUE(ChiudiPnot(2023));
  ASSERT_TRUE(ApriPnotaMag(2023, true, false));
  REC_PNOT2v r;
  ASSERT_TRUE(LeggiRecPnotaMag(r, -33));  // past the header
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(LeggiRecPnotaMag(r, -1));
    ASSERT_EQ(r.NumPN, i + 1);
    ASSERT_EQ(r.CodArt3, QString::number(i));
  }
  EXPECT_FALSE(LeggiRecPnotaMag(r, -1));
  // Reaching the end does not spoil the open file: a direct read still works.
  ASSERT_TRUE(LeggiRecPnotaMag(r, 500));
  EXPECT_EQ(r.NumPN, 500);
  EXPECT_TRUE(ChiudiPnot(2023));
}

TEST_F(PnotaMagTest, CurrentQuantityMovements) {
  // An unchanged quantity, 5 before and after, counts as success but writes no movement and
  // creates no file.
  EXPECT_TRUE(RegistraMovimentoQta(9, 1, 2, 2024, 0.0, 5.0, 5.0, QStringLiteral("A"), {}, {}, {},
                                   {}, 0, 0, 0, 0));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, true)));
  ASSERT_TRUE(RegistraMovimentoQtaDaTesti(9, 1, 2, 2024, QStringLiteral("Modifica articolo"),
                                          QString(), QStringLiteral("pz"), QStringLiteral("Vite"),
                                          QStringLiteral("A"), QStringLiteral("7,5"),
                                          QStringLiteral("5"), QString()));
  ASSERT_TRUE(ApriPnotaMag(2024, true, true));
  REC_PNOT2v r;
  ASSERT_TRUE(LeggiRecPnotaMag(r, 1));
  EXPECT_TRUE(ChiudiPnot(2024));
  EXPECT_EQ(r.TpMovPN, 9);
  // 7,5 less 5 gives 2.5. In the quantity file PnImporto holds the old quantity and PnCosto the
  // new one, not money.
  EXPECT_DOUBLE_EQ(r.QTA, 2.5);
  EXPECT_DOUBLE_EQ(r.PnImporto, 5.0);
  EXPECT_DOUBLE_EQ(r.PnCosto, 7.5);
  EXPECT_EQ(r.ForCli, QStringLiteral("Modifica articolo"));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, false)));
}

TEST_F(PnotaMagTest, AFullDiskFailsTheAppend) {
  REC_PNOT2v r = RigaEsempio();
  ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  const qint64 prima = QFileInfo(NomeFilePnotaMag(2024, false)).size();
  {
    // Room for 100 of the record's 361 bytes, so a partly written record would have to be cut off
    // again for the size to match.
    test::DiscoPieno pieno(prima + 100);
    EXPECT_FALSE(AccodaRecPnotaMag(r, false));
  }
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), prima);
  // A new year's file that cannot get its header record is not left behind.
  {
    test::DiscoPieno pieno(100);
    r.PNA = 2025;
    EXPECT_FALSE(AccodaRecPnotaMag(r, false));
  }
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2025, false)));
}

// A posting's rows go to their year's file a few dozen records per write: every row gets the
// next movement number in order, and a write that fails part-way takes back every row of that
// year, so the file keeps whole postings only.
TEST_F(PnotaMagTest, RowsOfAPostingAppendedInSeveralWritesAllOrNone) {
  REC_PNOT2v prima = RigaEsempio();
  ASSERT_TRUE(AccodaRecPnotaMag(prima, false));  // movement 1 of 2024
  std::deque<REC_PNOT2v> righe;
  for (int i = 0; i < 300; ++i) {
    REC_PNOT2v r;
    // Every third row belongs to 2023, giving 100 rows there and 200 in 2024, interleaved so that
    // the append has to sort them by year itself.
    r.PNA = i % 3 == 2 ? 2023 : 2024;
    r.QTA = i;
    r.CodArt3 = QStringLiteral("A%1").arg(i);
    righe.push_back(r);
  }
  std::vector<std::size_t> nonScritte;
  ASSERT_TRUE(AccodaRighePnotaMag(righe, false, &nonScritte));
  EXPECT_TRUE(nonScritte.empty());
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), qint64(1 + 1 + 200) * DimRecPnotaMag);
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2023, false)).size(), qint64(1 + 100) * DimRecPnotaMag);
  for (int anno : {2024, 2023}) {
    ASSERT_TRUE(ApriPnotaMag(anno, true, false));
    // 2024 already had movement 1, so row 0 becomes 2, row 1 becomes 3 and row 3 becomes 4, while
    // row 2 is movement 1 of 2023.
    int numero = anno == 2024 ? 2 : 1;
    for (int i = 0; i < 300; ++i) {
      if ((i % 3 == 2) != (anno == 2023)) continue;
      EXPECT_EQ(righe[std::size_t(i)].NumPN, numero);
      REC_PNOT2v letta;
      ASSERT_TRUE(LeggiRecPnotaMag(letta, numero));
      EXPECT_EQ(letta.NumPN, numero);
      EXPECT_EQ(letta.CodArt3, QStringLiteral("A%1").arg(i));
      EXPECT_DOUBLE_EQ(letta.QTA, i);
      ++numero;
    }
    EXPECT_TRUE(ChiudiPnot(anno));
  }

  // Room for about a hundred more records: the first writes of the 200 rows fit, a later one
  // does not.
  const qint64 dimensione = QFileInfo(NomeFilePnotaMag(2024, false)).size();
  std::vector<REC_PNOT2v> altre(200, RigaEsempio());
  nonScritte.clear();
  {
    test::DiscoPieno pieno(dimensione + 100 * DimRecPnotaMag);
    EXPECT_FALSE(AccodaRighePnotaMag(altre, false, &nonScritte));
  }
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), dimensione);
  // All 200 rows are reported as not written, including those whose own write had fitted before
  // being taken back.
  EXPECT_EQ(nonScritte.size(), altre.size());
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, false), 201);
}

}  // namespace
}  // namespace qo
