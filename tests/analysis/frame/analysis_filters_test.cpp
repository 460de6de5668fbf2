// The analyses' shared filter rules: the text match with its four switches, the category
// number in at least two digits and the customers choice.

#include "analysis/frame/analysis_filters.h"

#include <gtest/gtest.h>

#include <string>

namespace qo::test {
namespace {

TEST(FiltriAnalisiComuni, CorrispondenzaTesto) {
  struct Caso {
    const char* filtro;
    const char* valore;
    OpzioniFiltroTesto opzioni;  // parziale, contenuto, ric. lista, diverso
    bool atteso;
  } const casi[] = {
      // "contenuto" (the default): the filter occurs in the upper-cased field.
      {"ROSSI", "Mario Rossi", {false, true, false, false}, true},
      {"ROSSI", "Bianchi", {false, true, false, false}, false},
      // "ric. lista": the field is one of the listed values, a longer name is not.
      {"ROSSI BIANCHI", "ROSSI", {false, false, true, false}, true},
      {"ROSSI BIANCHI", "BIANCHI", {false, false, true, false}, true},
      {"ROSSI BIANCHI", "ROSSINI", {false, false, true, false}, false},
      // "parziale" with "contenuto": the field is cut to the filter's length first.
      {"ROS", "ROSSINI", {true, true, false, false}, true},
      {"SSI", "ROSSINI", {true, true, false, false}, false},
      // Neither: the field must equal the filter (cut first with "parziale").
      {"ROSSI", "rossi", {false, false, false, false}, true},
      {"ROSSI", "ROSSINI", {false, false, false, false}, false},
      {"ROSSI", "ROSSINI", {true, false, false, false}, true},
      // "diverso" negates.
      {"ROS", "ROSSINI", {true, true, false, true}, false},
      {"ROSSI BIANCHI", "VERDI", {false, false, true, true}, true},
      // A blank filter occurs in nothing, a blank field is in no list; "diverso" lets them
      // pass.
      {"", "ROSSI", {false, true, false, false}, false},
      {"", "", {false, true, false, false}, false},
      {"ROSSI BIANCHI", "", {false, false, true, false}, false},
      {"ROSSI", "", {true, false, true, false}, false},
      {"", "ROSSI", {false, true, false, true}, true},
      {"ROSSI BIANCHI", "", {false, false, true, true}, true},
      // With the exact comparison a blank field equals a blank filter.
      {"", "", {false, false, false, false}, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.filtro) + " / " + c.valore);
    EXPECT_EQ(
        CorrispondeFiltroTesto(QString::fromUtf8(c.filtro), QString::fromUtf8(c.valore), c.opzioni),
        c.atteso);
  }
}

TEST(FiltriAnalisiComuni, CategoriaEClienti) {
  // A number of 0 or less is searched as "00"; one digit gets a leading zero.
  const FiltroCategoriaAnalisi elenco{SceltaCategoria::Elencate, QStringLiteral("00 07"), false};
  EXPECT_TRUE(PassaFiltroCategoria(elenco, 0));
  EXPECT_TRUE(PassaFiltroCategoria(elenco, -3));
  EXPECT_TRUE(PassaFiltroCategoria(elenco, 7));
  EXPECT_FALSE(PassaFiltroCategoria(elenco, 70));
  const FiltroCategoriaAnalisi una{SceltaCategoria::UnaSola, QStringLiteral("07"), true};
  EXPECT_FALSE(PassaFiltroCategoria(una, 7));
  EXPECT_TRUE(PassaFiltroCategoria(una, 8));
  EXPECT_TRUE(PassaFiltroCategoria(FiltroCategoriaAnalisi{}, 42));

  EXPECT_TRUE(PassaSceltaClienti(SceltaClienti::Nuovi, true));
  EXPECT_FALSE(PassaSceltaClienti(SceltaClienti::Nuovi, false));
  EXPECT_TRUE(PassaSceltaClienti(SceltaClienti::Abituali, false));
  EXPECT_FALSE(PassaSceltaClienti(SceltaClienti::Abituali, true));
  EXPECT_TRUE(PassaSceltaClienti(SceltaClienti::Tutti, true));
  EXPECT_TRUE(PassaSceltaClienti(SceltaClienti::Tutti, false));
  EXPECT_EQ(SceltaClientiDaLettera(QLatin1Char('n')), SceltaClienti::Nuovi);
  EXPECT_EQ(SceltaClientiDaLettera(QLatin1Char('A')), SceltaClienti::Abituali);
  EXPECT_EQ(SceltaClientiDaLettera(QLatin1Char('T')), SceltaClienti::Tutti);
  EXPECT_EQ(SceltaClientiDaLettera(QChar()), SceltaClienti::Tutti);
}

}  // namespace
}  // namespace qo::test
