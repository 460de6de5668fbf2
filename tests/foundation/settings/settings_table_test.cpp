// The table engine of the line-based settings files: what a table writes for each kind of
// line, what it reads back, which values take a default, and that a table whose lines do
// not follow one another never reaches a file.

#include "foundation/settings/settings_table.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

namespace qo {
namespace {

// The values of a small table: one line of each shape the files use.
struct Valori {
  int intero = 0;
  bool flag = false;
  bool invertito = false;
  double decimale = 0;
  QString testo;
  int letto = 0;  // read here, written from inUso
  int inUso = 0;
  int cifre = 0;
  int senzaPredefinito = 0;
};

void Righe(TracciatoParametri& t, Valori& v) {
  t.Intero(1, v.intero, 7);
  t.Flag(2, v.flag, true);
  t.FlagInvertito(3, v.invertito, true);
  t.Decimale(4, v.decimale, 22.5);
  t.Testo(5, v.testo, QStringLiteral("predefinito"));
  t.Ignorato(6, TipoRiga::Intero);
  t.Ignorato(7, TipoRiga::FlagInvertito);
  t.Intero(8, v.letto, 0);
  t.Ultima().scriviDa = &v.inUso;
  t.Cifre(9, v.cifre);
  t.Intero(10, v.senzaPredefinito);
  t.Controlla(10);
}

class TabellaParametriTest : public test::AmbienteTest {
 protected:
  QString File() const { return PercorsoFileSys(QStringLiteral("prova.dat")); }
};

TEST_F(TabellaParametriTest, DefaultsWriteAndReadWalkTheSameTable) {
  Valori v;
  TracciatoParametri t(QStringLiteral("prova.dat"));
  Righe(t, v);
  v.senzaPredefinito = 42;

  ApplicaPredefiniti(t.Righe());
  EXPECT_EQ(v.intero, 7);
  EXPECT_TRUE(v.flag);
  EXPECT_TRUE(v.invertito);
  EXPECT_DOUBLE_EQ(v.decimale, 22.5);
  EXPECT_EQ(v.testo, QStringLiteral("predefinito"));
  EXPECT_EQ(v.senzaPredefinito, 42);  // no default: left alone

  v.inUso = 5;
  v.letto = 99;
  bool aperto = false;
  ScrittoreParametri scrittore;
  ASSERT_TRUE(ApriFileParametriScrittura(scrittore, aperto, File()));
  ScriviRighe(scrittore, t.Righe());
  ASSERT_TRUE(scrittore.Chiudi());
  // Ignored lines are written empty; line 8 from the value in use; "0" as digits on line 9.
  EXPECT_EQ(test::LeggiFile(File()),
            QByteArray("7\r\n1\r\n\r\n22,5\r\npredefinito\r\n\r\n\r\n5\r\n0\r\n42\r\n"));

  test::ScriviFile(File(), "3\r\n\r\n1\r\n1,25\r\n  testo  \r\n8\r\n\r\n6\r\n2\r\n");
  LettoreParametri lettore;
  ASSERT_TRUE(ApriFileParametriLettura(lettore, aperto, File(), false));
  LeggiRighe(lettore, t.Righe());
  lettore.Chiudi(QStringLiteral("prova.dat"), true);
  EXPECT_EQ(v.intero, 3);
  EXPECT_FALSE(v.flag);
  EXPECT_FALSE(v.invertito);
  EXPECT_DOUBLE_EQ(v.decimale, 1.25);
  EXPECT_EQ(v.testo, QStringLiteral("  testo  "));
  EXPECT_EQ(v.letto, 6);
  EXPECT_EQ(v.inUso, 5);
  EXPECT_EQ(v.cifre, 2);
  EXPECT_EQ(v.senzaPredefinito, 42);  // beyond the end of the file: as it was
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

using TabellaParametriDeathTest = TabellaParametriTest;

TEST_F(TabellaParametriDeathTest, LinesOutOfPlaceStopTheProgram) {
  int a = 0, b = 0;
  EXPECT_DEATH(
      {
        TracciatoParametri t(QStringLiteral("prova.dat"));
        t.Intero(1, a, 0);
        t.Intero(3, b, 0);  // line 2 left out
        t.Controlla(3);
      },
      "prova.dat: la riga 3");
  EXPECT_DEATH(
      {
        TracciatoParametri t(QStringLiteral("prova.dat"));
        t.Intero(1, a, 0);
        t.Controlla(2);  // a line short
      },
      "prova.dat");
}

}  // namespace
}  // namespace qo
