// The chart data file: the bytes written and the reading rules of title, pairs and values.

#include "analysis/charts/chart_data.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks the chart data file in both directions: the exact bytes that ScriviFileDatiGrafico puts
// on disk, and how LeggiDatiGrafico turns bytes into a title and a list of points. Two tests write
// texts and read them back through the same file. The reading rules start from raw bytes instead,
// saved by Leggi, so they can use bare LF line ends and a label with no value line.
class FileDatiGrafico : public test::AmbienteTest {
 protected:
  DatiGrafico Leggi(const QByteArray& byte) {
    const QString nome = Percorso(QStringLiteral("dati.das"));
    EXPECT_TRUE(platform::SalvaFileIntero(nome, byte));
    DatiGrafico dati;
    EXPECT_TRUE(LeggiDatiGrafico(nome, dati));
    return dati;
  }
};

TEST_F(FileDatiGrafico, WrittenInTheSystemCodePageWithCrLfAndReadBack) {
  const QString nome = Percorso(QStringLiteral("DGrafico.Tmp"));
  ASSERT_TRUE(ScriviFileDatiGrafico(nome, QStringLiteral("Incassi €"),
                                    {{QStringLiteral("Però"), QStringLiteral("1.234,5")},
                                     {QStringLiteral("B"), QStringLiteral("-7")}}));
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(nome, byte));
  // One byte per character: € is 0x80 and ò is 0xF2. The title comes first, then label and value
  // on alternate lines, and the last line is terminated too.
  EXPECT_EQ(byte, QByteArray("Incassi \x80\r\nPer\xF2\r\n1.234,5\r\nB\r\n-7\r\n"));
  DatiGrafico dati;
  ASSERT_TRUE(LeggiDatiGrafico(nome, dati));
  EXPECT_EQ(dati.titolo, QStringLiteral("Incassi €"));
  // The value text 1.234,5 uses a dot for thousands and a comma for decimals. The file keeps the
  // decimal; only reading rounds 1234.5 to 1235.
  ASSERT_EQ(dati.punti.size(), 2u);
  EXPECT_EQ(dati.punti[0].etichetta, QStringLiteral("Però"));
  // Values are read with the whole-number code 1.
  EXPECT_DOUBLE_EQ(dati.punti[0].valore, 1235);
  EXPECT_DOUBLE_EQ(dati.punti[1].valore, -7);
}

TEST_F(FileDatiGrafico, ALineBreakInsideATextDoesNotShiftThePairs) {
  const QString nome = Percorso(QStringLiteral("DGrafico.Tmp"));
  // A line break written as it stands would add a line, and every later label and value would swap
  // roles. The title comes back with a space in its place.
  ASSERT_TRUE(ScriviFileDatiGrafico(nome, QStringLiteral("a\nb"),
                                    {{QStringLiteral("x\r\ny"), QStringLiteral("3")}}));
  DatiGrafico dati;
  ASSERT_TRUE(LeggiDatiGrafico(nome, dati));
  EXPECT_EQ(dati.titolo, QStringLiteral("a b"));
  ASSERT_EQ(dati.punti.size(), 1u);
  EXPECT_DOUBLE_EQ(dati.punti[0].valore, 3);
}

TEST_F(FileDatiGrafico, ReadingRules) {
  {
    SCOPED_TRACE("title only");
    const DatiGrafico d = Leggi("Solo titolo\r\n");
    EXPECT_EQ(d.titolo, QStringLiteral("Solo titolo"));
    EXPECT_TRUE(d.punti.empty());
  }
  {
    SCOPED_TRACE("a label without its value line is a point of value 0");
    const DatiGrafico d = Leggi("T\r\nA\r\n5\r\nB\r\n");
    ASSERT_EQ(d.punti.size(), 2u);
    EXPECT_EQ(d.punti[1].etichetta, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(d.punti[1].valore, 0);
  }
  {
    SCOPED_TRACE("bad and empty values are 0; LF line ends are read too");
    // The empty line after B still counts as its value line; if it were skipped, C would become
    // the value of B.
    const DatiGrafico d = Leggi("T\nA\nxyz\nB\n\nC\n-2.000,00\n");
    ASSERT_EQ(d.punti.size(), 3u);
    EXPECT_DOUBLE_EQ(d.punti[0].valore, 0);
    EXPECT_DOUBLE_EQ(d.punti[1].valore, 0);
    EXPECT_DOUBLE_EQ(d.punti[2].valore, -2000);
  }
  {
    SCOPED_TRACE("an empty file");
    const DatiGrafico d = Leggi("");
    EXPECT_EQ(d.titolo, QString());
    EXPECT_TRUE(d.punti.empty());
  }
}

TEST_F(FileDatiGrafico, AMissingFileLeavesTheDataEmpty) {
  DatiGrafico dati;
  // Old content is put in first, so the test proves that a failed read clears the title instead of
  // leaving it.
  dati.titolo = QStringLiteral("vecchio");
  EXPECT_FALSE(LeggiDatiGrafico(Percorso(QStringLiteral("nessuno.Tmp")), dati));
  EXPECT_EQ(dati.titolo, QString());
  EXPECT_TRUE(dati.punti.empty());
}

}  // namespace
}  // namespace qo
