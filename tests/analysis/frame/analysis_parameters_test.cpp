// The analysis parameter files: the line encodings, the end marker and a round trip through
// a file on disk.

#include "analysis/charts/analysis_parameters.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>

#include <limits>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ParametriAnalisiTest : public test::AmbienteTest {};

TEST_F(ParametriAnalisiTest, LinesAreWrittenInTheirEncodings) {
  RigheParametriAnalisi r;
  r.Interruttore(true);
  r.Interruttore(false);
  r.Indice(0);
  r.Indice(3);
  r.Numero(0);
  r.Numero(12345.5);
  r.Data(QDate(1900, 1, 1));
  r.Testo(QStringLiteral("  Titolo\tdi prova  "));
  const QStringList righe = r.Righe(3);
  const QStringList attese = {"1", "", "", "3",           "", "12345,5", "2", "Titolodi prova",
                              "",  "", "", "ScNfilVx9Ukj"};
  EXPECT_EQ(righe, attese);
}

TEST_F(ParametriAnalisiTest, LinesAreReadBackAndBadNumbersSetTheFlag) {
  LettoreParametriAnalisi l({"1", "", " 1", "7", "", "1234,25", "45000", "testo  ", "x"});
  EXPECT_TRUE(l.Interruttore());
  EXPECT_FALSE(l.Interruttore());
  EXPECT_FALSE(l.Interruttore());  // only exactly "1" is on
  EXPECT_EQ(l.Indice(), 7);
  EXPECT_EQ(l.Indice(), 0);
  EXPECT_DOUBLE_EQ(l.Numero(), 1234.25);
  EXPECT_EQ(l.Data(), QDate(2023, 3, 15));  // day 45000 from 30/12/1899
  EXPECT_EQ(l.Testo(), QStringLiteral("testo  "));
  EXPECT_FALSE(l.Errore());
  EXPECT_EQ(l.Indice(), 0);
  EXPECT_TRUE(l.Errore());
  // Past the end every line reads empty.
  EXPECT_FALSE(l.Interruttore());
  EXPECT_TRUE(l.Testo().isEmpty());
}

TEST_F(ParametriAnalisiTest, AFileRoundTripWithCrLfAndTheMarker) {
  RigheParametriAnalisi r;
  r.Interruttore(true);
  r.Indice(2);
  r.Numero(3);
  r.Testo(QStringLiteral("Analisi campo: Città"));
  const QString file = Percorso(QStringLiteral("param.txt"));
  ASSERT_TRUE(SalvaFileParametriAnalisi(file, r.Righe(90)));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray byte = f.readAll();
  EXPECT_TRUE(byte.startsWith("1\r\n2\r\n3\r\nAnalisi campo: Citt\xE0\r\n\r\n"));
  EXPECT_TRUE(byte.endsWith("\r\n\r\nScNfilVx9Ukj\r\n") || byte.endsWith("\r\n\r\nScNfilVx9Ukj"));

  QStringList righe;
  ASSERT_TRUE(CaricaFileParametriAnalisi(file, righe));
  LettoreParametriAnalisi l(righe);
  EXPECT_TRUE(l.Interruttore());
  EXPECT_EQ(l.Indice(), 2);
  EXPECT_DOUBLE_EQ(l.Numero(), 3);
  EXPECT_EQ(l.Testo(), QStringLiteral("Analisi campo: Città"));
  EXPECT_FALSE(l.Errore());

  QStringList nessuna;
  EXPECT_FALSE(CaricaFileParametriAnalisi(Percorso(QStringLiteral("manca.txt")), nessuna));
}

// Whole numbers written as digits with "0" included; a number too long for the plain form and
// one that is not a number never leave an error text in the file.
TEST_F(ParametriAnalisiTest, WholeNumbersAndNumbersOutOfTheUsualRange) {
  RigheParametriAnalisi r;
  r.Intero(0);
  r.Intero(-5);
  r.Intero(45292);
  r.Numero(std::numeric_limits<double>::quiet_NaN());
  r.Numero(1.5e40);
  const QStringList righe = r.Righe(0);
  EXPECT_EQ(righe.mid(0, 4), QStringList({"0", "-5", "45292", ""}));
  EXPECT_FALSE(righe[4].contains(QStringLiteral("Errore"))) << righe[4].toStdString();
  LettoreParametriAnalisi l(righe);
  EXPECT_EQ(l.Indice(), 0);
  EXPECT_EQ(l.Indice(), -5);
  EXPECT_EQ(l.Indice(), 45292);
  EXPECT_DOUBLE_EQ(l.Numero(), 0);
  EXPECT_NEAR(l.Numero() / 1.5e40, 1.0, 1e-12);
  EXPECT_FALSE(l.Errore());
}

// Read into a value: a bad line keeps the value as it was and sets the flag; an empty line
// is 0.
TEST_F(ParametriAnalisiTest, ABadLineKeepsTheValueReadInto) {
  LettoreParametriAnalisi l({"sette", "", "2,5", "x", "4"});
  int indice = 9;
  l.Indice(indice);
  EXPECT_EQ(indice, 9);
  EXPECT_TRUE(l.Errore());
  l.Indice(indice);
  EXPECT_EQ(indice, 0);
  double numero = 7;
  l.Numero(numero);
  EXPECT_DOUBLE_EQ(numero, 2.5);
  l.Numero(numero);
  EXPECT_DOUBLE_EQ(numero, 2.5);
  l.Indice(indice);
  EXPECT_EQ(indice, 4);
}

// A file that cannot be written whole is a failure told to the person, and the file stored
// before stays as it was.
TEST_F(ParametriAnalisiTest, AFailedSaveIsToldAndKeepsTheOldFile) {
  const QString file = Percorso(QStringLiteral("param.~08"));
  RigheParametriAnalisi prima;
  prima.Testo(QStringLiteral("vecchio"));
  ASSERT_TRUE(SalvaFileParametriAnalisi(file, prima.Righe(90)));
  const QByteArray vecchio = test::LeggiFile(file);
  RigheParametriAnalisi dopo;
  dopo.Testo(QString(200, QLatin1Char('x')));
  {
    test::DiscoPieno disco(60);
    EXPECT_FALSE(SalvaFileParametriAnalisi(file, dopo.Righe(90)));
  }
  EXPECT_EQ(porta().testiMostrati().filter(QStringLiteral("Impossibile salvare il file")).size(),
            1);
  EXPECT_EQ(test::LeggiFile(file), vecchio);
}

}  // namespace
}  // namespace qo
