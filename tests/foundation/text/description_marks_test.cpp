/*
 * Checks the marks that descriptions carry inside their text: an amount in euro between braces, a
 * reference to a transport document, and a number in square brackets after a short name. Values
 * come back through reference parameters, some of which are also inputs, so the tests set them
 * before each call.
 */
#include "foundation/text/description_marks.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class SegniDescrizioniTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
  }
};

TEST_F(SegniDescrizioniTest, EuroMarks) {
  QString t;
  QString valore = QStringLiteral("12,50");
  MarcaValoreEuro(QStringLiteral("Consulenza "), valore, t);
  EXPECT_EQ(t, QStringLiteral("Consulenza {€12,50}"));
  // An earlier mark gives its value when none is given, and is replaced.
  valore.clear();
  // The value is both input and output: empty asks for the amount of the existing mark, while a
  // filled one replaces it. The text after the old mark is dropped.
  MarcaValoreEuro(QStringLiteral("Consulenza {€7,25} resto"), valore, t);
  EXPECT_EQ(valore, QStringLiteral("7,25"));
  EXPECT_EQ(t, QStringLiteral("Consulenza {€7,25}"));
  valore = QStringLiteral("9");
  MarcaValoreEuro(QStringLiteral("Consulenza {€7,25}"), valore, t);
  EXPECT_EQ(t, QStringLiteral("Consulenza {€9}"));  // never two marks
  valore.clear();
  // A mark that is not closed and holds no number gives no value, so the new mark is empty.
  MarcaValoreEuro(QStringLiteral("Consulenza {€abc"), valore, t);
  EXPECT_EQ(valore, QString());
  EXPECT_EQ(t, QStringLiteral("Consulenza {€}"));
}

TEST(SegniDescrizioni, TransportDocumentReferences) {
  struct Caso {
    const char* nome;
    const char* testo;
    const char* alternativa;
    bool soloCifre;
    int esito;
    const char *numero, *data;
  } casi[] = {
      {"con del", "ddt n. 12/A  del 03/04/2024", "", false, 1, "12/A", "03/04/2024"},
      {"solo cifre", "DDT N. 0012/A DEL 03/04/2024", "", true, 1, "12", "03/04/2024"},
      {"doc con spazio", "DOC N. 7 05/06/2024", "", false, 1, "7", "05/06/2024"},
      {"prefisso proprio", "Bolla nr 44 del 01/01/2024", "Bolla nr", false, 1, "44", "01/01/2024"},
      {"senza separatore", "DDT N.12", "", false, 0, "x", "y"},
      {"altro testo", "Fattura N. 3 del 01/01/2024", "", false, 0, "x", "y"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    AlternativaDdtN = QString::fromUtf8(caso.alternativa);
    // These starting values show that a failed read leaves both variables alone when the clearing
    // flag is false. With digits only, 0012/A becomes 12, without the leading zeros and the
    // letter.
    QString data = QStringLiteral("y"), numero = QStringLiteral("x");
    EXPECT_EQ(LeggiRifDocumento(QString::fromUtf8(caso.testo), caso.soloCifre, false, data, numero),
              caso.esito);
    EXPECT_EQ(numero, QString::fromUtf8(caso.numero));
    EXPECT_EQ(data, QString::fromUtf8(caso.data));
    // Presence looks at the prefix alone, so DDT N.12 counts as present although reading it fails.
    // The expected value is true for texts starting with D and for rows with their own prefix.
    EXPECT_EQ(RifDocumentoPresente(QString::fromUtf8(caso.testo)),
              QString::fromUtf8(caso.testo).toUpper().startsWith(QStringLiteral("D")) ||
                  caso.alternativa[0] != 0);
  }
  // The prefix is global, so it is cleared before the next check and for later tests.
  AlternativaDdtN.clear();
  QString data = QStringLiteral("y"), numero = QStringLiteral("x");
  EXPECT_EQ(LeggiRifDocumento(QStringLiteral("nulla"), false, true, data, numero), 0);
  EXPECT_TRUE(data.isEmpty());  // cleared even without a reference
  EXPECT_TRUE(numero.isEmpty());
}

TEST(SegniDescrizioni, BracketMarkers) {
  int inizio = 0, fine = 0;
  // The name matches in either case. Positions count from 0 and point at the two brackets, here 3
  // and 8.
  EXPECT_TRUE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("ab [qt12] c")));
  EXPECT_EQ(inizio, 3);
  EXPECT_EQ(fine, 8);
  // A mark needs both brackets and something after the name.
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("[QT]")));
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("[QT5")));
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("QT5]")));
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QT125] y")), 125);
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QT-4] y")), -4);
  // Zero stands for both a missing mark and one without a number, so the value alone does not tell
  // them apart.
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QTab] y")), 0);
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("nessun segno")), 0);
}

}  // namespace
}  // namespace qo
