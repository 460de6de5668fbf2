// The output tools of the analysis grids: the chart modes written to the chart data file, the
// sorting of the rows, the exclusions and their captions. Expected values are worked out by
// hand from the rules of each mode.

#include "analysis/charts/analysis_output.h"
#include "analysis/charts/chart_data.h"
#include "foundation/files/paths.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using Coppie = std::vector<std::pair<QString, QString>>;

// Builds the input rows for the chart functions, labelled R1, R2 and so on in order, so that a
// test needs to list only the cell texts.
std::vector<RigaGrafico> RigheAttese(std::initializer_list<const char*> valori) {
  std::vector<RigaGrafico> righe;
  int n = 0;
  for (const char* v : valori)
    righe.push_back({QStringLiteral("R%1").arg(++n), QString::fromUtf8(v)});
  return righe;
}

// Drops the labels and keeps the second half of each pair, the value text that goes into the
// chart.
QStringList Valori(const Coppie& coppie) {
  QStringList v;
  for (const auto& c : coppie) v.append(c.second);
  return v;
}

// One chart mode with its options, its input cells and the values expected from it. The field k
// becomes ultimiValori, the width of the moving mean. The list in celle does not own its elements;
// they live as long as the table it is written in, so a case must not be copied out to outlive
// that table.
struct CasoModo {
  const char* nome;
  ModoGrafico modo;
  int k;
  bool differenza;
  bool multiplo;
  std::initializer_list<const char*> celle;
  QStringList attesi;
};

TEST(ModiGrafico, EachModeWritesTheValuesItsRuleGives) {
  // A moving mean of 3 over 2 4 6 8 grows until it has three values: 2, (2+4)/2 = 3, (2+4+6)/3 =
  // 4, then (4+6+8)/3 = 6. With the difference on, each point is the value minus its mean: for 2 4
  // 10 with width 2 that is 2-2, 4-3 and 10-7. An unreadable cell still counts in the divisor, so
  // 4 abc 8 gives 4, 4/2 and 12/3. Comparison charts with a mean curve list the plain values
  // first, then the means.
  const CasoModo casi[] = {
      {"normale copies the cells, 0 for a blank",
       ModoGrafico::Normale,
       3,
       false,
       false,
       {"1.234,56", "", "7"},
       {"1.234,56", "0", "7"}},
      {"moving mean of 3 over 2 4 6 8",
       ModoGrafico::MediaMobile,
       3,
       false,
       false,
       {"2", "4", "6", "8"},
       {"2", "3", "4", "6"}},
      // 4.5 is written as a whole number, half away from zero.
      {"moving mean of 3 over 3 6 9 12",
       ModoGrafico::MediaMobile,
       3,
       false,
       false,
       {"3", "6", "9", "12"},
       {"3", "5", "6", "9"}},
      {"moving mean of 1 is the value",
       ModoGrafico::MediaMobile,
       1,
       false,
       false,
       {"5", "7", "9"},
       {"5", "7", "9"}},
      {"moving mean with Diff.",
       ModoGrafico::MediaMobile,
       2,
       true,
       false,
       {"2", "4", "10"},
       {"0", "1", "3"}},
      {"running mean", ModoGrafico::ValoriMedi, 3, false, false, {"2", "4", "6"}, {"2", "3", "4"}},
      {"running mean with Diff.",
       ModoGrafico::ValoriMedi,
       3,
       true,
       false,
       {"2", "4", "6"},
       {"0", "1", "2"}},
      {"a cell that does not read is counted and adds nothing",
       ModoGrafico::ValoriMedi,
       3,
       false,
       false,
       {"4", "abc", "8"},
       {"4", "2", "4"}},
      {"cumulative 1 2 3",
       ModoGrafico::Cumulativo,
       3,
       false,
       false,
       {"1", "2", "3"},
       {"1", "3", "6"}},
      // Cells are read with the whole-number code 1: each value is rounded as it is read.
      {"cumulative of amounts with separators",
       ModoGrafico::Cumulativo,
       3,
       false,
       false,
       {"1.000,40", "2.000,60"},
       {"1000", "3001"}},
      {"with mean adds the Media point",
       ModoGrafico::ConMedia,
       3,
       false,
       false,
       {"1", "2", "3"},
       {"1", "2", "3", "2"}},
      {"with mean and Diff. leaves the Media point out",
       ModoGrafico::ConMedia,
       3,
       true,
       false,
       {"1", "2", "3"},
       {"-1", "0", "1"}},
      {"Diff. does not touch the comparison charts",
       ModoGrafico::ConMedia,
       3,
       true,
       true,
       {"1", "2", "3"},
       {"1", "2", "3", "2"}},
      {"comparison running mean: plain values first",
       ModoGrafico::ValoriMedi,
       3,
       false,
       true,
       {"2", "", "7"},
       {"2", "0", "7", "2", "1", "3"}},
      {"comparison moving mean: plain values first",
       ModoGrafico::MediaMobile,
       2,
       false,
       true,
       {"2", "4", "6"},
       {"2", "4", "6", "2", "3", "5"}},
      {"comparison cumulative has one series",
       ModoGrafico::Cumulativo,
       3,
       false,
       true,
       {"1", "2"},
       {"1", "3"}},
  };
  for (const CasoModo& c : casi) {
    SCOPED_TRACE(c.nome);
    OpzioniDatiGrafico o;
    o.modo = c.modo;
    o.ultimiValori = c.k;
    o.differenza = c.differenza;
    o.multiplo = c.multiplo;
    // Only the values are compared here; the labels have their own test below.
    EXPECT_EQ(Valori(RigheDatiGrafico(RigheAttese(c.celle), o)), c.attesi);
  }
}

TEST(ModiGrafico, LabelsFollowTheRowsAndTheMeanIsNamedMedia) {
  OpzioniDatiGrafico o;
  o.modo = ModoGrafico::ConMedia;
  const Coppie c = RigheDatiGrafico(RigheAttese({"1", "2"}), o);
  // The size is asserted before indexing, since a missing Media point would make the third access
  // run past the end.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].first, QStringLiteral("R1"));
  EXPECT_EQ(c[1].first, QStringLiteral("R2"));
  EXPECT_EQ(c[2].first, QStringLiteral("Media"));
  // No rows, no Media point.
  EXPECT_TRUE(RigheDatiGrafico({}, o).empty());
}

TEST(ModiGrafico, StatusTexts) {
  // The normal mode has no status text, so an empty string here is the expected answer and not a
  // failed lookup.
  EXPECT_EQ(TestoModoGrafico(ModoGrafico::Normale), QString());
  EXPECT_EQ(TestoModoGrafico(ModoGrafico::ValoriMedi), QStringLiteral("Grafico a valori medi"));
  EXPECT_EQ(TestoModoGrafico(ModoGrafico::Cumulativo), QStringLiteral("Grafico cumulativo"));
  EXPECT_EQ(TestoModoGrafico(ModoGrafico::ConMedia), QStringLiteral("Grafico + media"));
  EXPECT_EQ(TestoModoGrafico(ModoGrafico::MediaMobile), QStringLiteral("Grafico con media rel."));
}

class ScritturaDatiGrafico : public test::AmbienteTest {};

TEST_F(ScritturaDatiGrafico, TheFileHoldsTitleAndPairsWithCrLf) {
  OpzioniDatiGrafico o;
  o.modo = ModoGrafico::Cumulativo;
  // The return value is the number of points written, not the number of lines. The two rows become
  // 1 and 1+2 = 3 in cumulative mode.
  EXPECT_EQ(ScriviDatiGraficoAnalisi(QStringLiteral("Vendite città"), RigheAttese({"1", "2"}), o),
            2);
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoDGrafico(), byte));
  // The title comes first, then label and value on lines of their own, each ended by CR LF. The
  // accented letter is the single byte E0, so the file is in a one-byte character set and not in
  // UTF-8.
  EXPECT_EQ(byte, QByteArray("Vendite citt\xE0\r\nR1\r\n1\r\nR2\r\n3\r\n"));
}

TEST_F(ScritturaDatiGrafico, NoRowGivesATitleOnlyFileAndNoChart) {
  // 0 tells the caller that there is nothing to draw, but the file is still rewritten with its
  // title, so points from an earlier chart do not remain in it.
  EXPECT_EQ(ScriviDatiGraficoAnalisi(QStringLiteral("T"), {}, {}), 0);
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoDGrafico(), byte));
  EXPECT_EQ(byte, QByteArray("T\r\n"));
}

TEST_F(ScritturaDatiGrafico, AFullDiskOpensNoChartAndLeavesTheOldFile) {
  OpzioniDatiGrafico o;
  ASSERT_EQ(ScriviDatiGraficoAnalisi(QStringLiteral("Vecchio"), RigheAttese({"1"}), o), 1);
  // Each row takes 15 + 2 + 7 + 2 = 26 bytes when written, about 5200 for all 200, far more than
  // the small limit set below lets through.
  std::vector<RigaGrafico> molte(200, RigaGrafico{QStringLiteral("Etichetta lunga"), "123.456"});
  {
    test::DiscoPieno pieno(64);
    // A failed write returns 0, the same answer as having no rows, so the caller opens no chart in
    // either case. The file read afterwards must still be the complete old one.
    EXPECT_EQ(ScriviDatiGraficoAnalisi(QStringLiteral("Nuovo"), molte, o), 0);
  }
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoDGrafico(), byte));
  EXPECT_EQ(byte, QByteArray("Vecchio\r\nR1\r\n1\r\n"));
}

TEST_F(ScritturaDatiGrafico, ABlankLabelIsWrittenAsAStar) {
  OpzioniDatiGrafico o;
  // A label made of spaces counts as blank and becomes a star; the value beside it is kept.
  const Coppie c = RigheDatiGrafico({{QStringLiteral("  "), QStringLiteral("4")}}, o);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].first, QStringLiteral("*"));
}

TEST_F(ScritturaDatiGrafico, AFileThatCannotBeCreatedOpensNoChart) {
  // The folder "manca" is not there, so the file cannot be created and the function reports it by
  // returning false.
  const QString cartella = Percorso(QStringLiteral("manca/DGrafico.Tmp"));
  EXPECT_FALSE(ScriviFileDatiGrafico(cartella, QStringLiteral("T"), {{"a", "1"}}));
}

// --- Sorting and exclusions on an analysis grid ------------------------------------------

struct RigaTabella {
  // The three texts of a data row as the grid shows them, with decimal commas, thousands points
  // and the percent sign, because sorting and exclusion read the displayed text.
  const char* etichetta;
  const char* valore;
  const char* perc;
};

// A grid of the analysis layout: the header row, the data rows, the total row.
void RiempiGriglia(platform::ModelloGriglia& g, std::initializer_list<RigaTabella> righe) {
  // The columns are the label, the value, the percentage, the Si or No mark that puts a row in the
  // chart, and the row's original number. Sorting on that last column brings back the first order.
  g.ImpostaColonne(5);
  // Room for the header, the data rows, the total and one row more, which is why 3 is added.
  g.ImpostaRighe(static_cast<int>(righe.size()) + 3);
  g.ImpostaFisse(1, 0);
  int r = 0;
  for (const RigaTabella& riga : righe) {
    ++r;
    g.ImpostaRiga(r, {QString::fromUtf8(riga.etichetta), QString::fromUtf8(riga.valore),
                      QString::fromUtf8(riga.perc), QStringLiteral("Si"), QString::number(r)});
  }
  // The total sits just below the data with an empty mark and no row number. Functions that take a
  // count of data rows must leave it where it is.
  g.ImpostaRiga(r + 1, {QStringLiteral("-   Totale"), QStringLiteral("999"), QStringLiteral("100%"),
                        QString(), QString()});
}

// Both ends of the row range are included, and data starts at row 1 because row 0 is the header.
QStringList Colonna(const platform::ModelloGriglia& g, int colonna, int primaRiga, int ultimaRiga) {
  QStringList c;
  for (int r = primaRiga; r <= ultimaRiga; ++r) c.append(g.Cella(colonna, r));
  return c;
}

class OrdinamentoAnalisi : public test::AmbienteTest {};

TEST_F(OrdinamentoAnalisi, ByValueKeepsEqualRowsInOrderAndNessunoRestoresTheRun) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"Roma", "1.000,00", "40%"},
                    {"Milano", "250,00", "10%"},
                    {"Bari", "1.000,00", "40%"},
                    {"Asti", "", ""},
                    {"Como", "250,00", "10%"}});
  // The arguments after the grid are the number of data rows, the column, whether to compare as
  // numbers, and whether to go upwards. With 5 rows the total in row 6 stays out of the sort.
  ASSERT_TRUE(OrdinaRigheAnalisi(g, 5, 1, true, false));
  // Roma and Bari tie at 1.000,00 and keep their order, as do Milano and Como at 250,00. The blank
  // cell of Asti sorts as the lowest value and ends up last.
  EXPECT_EQ(Colonna(g, 0, 1, 6),
            QStringList({"Roma", "Bari", "Milano", "Como", "Asti", "-   Totale"}));
  // Whole rows move.
  EXPECT_EQ(Colonna(g, 4, 1, 5), QStringList({"1", "3", "2", "5", "4"}));

  ASSERT_TRUE(OrdinaRigheAnalisi(g, 5, 1, true, true));
  // Ties keep their order upwards too: Roma still comes before Bari, so this is not simply the
  // previous result turned upside down.
  EXPECT_EQ(Colonna(g, 0, 1, 5), QStringList({"Asti", "Milano", "Como", "Roma", "Bari"}));

  // "nessuno": the row numbers, ascending.
  ASSERT_TRUE(OrdinaRigheAnalisi(g, 5, 4, true, true));
  // The numbers 1 to 5 travelled with their rows, so sorting on them puts every row back where it
  // began.
  EXPECT_EQ(Colonna(g, 0, 1, 5), QStringList({"Roma", "Milano", "Bari", "Asti", "Como"}));
  EXPECT_EQ(Colonna(g, 1, 1, 5), QStringList({"1.000,00", "250,00", "1.000,00", "", "250,00"}));
}

TEST_F(OrdinamentoAnalisi, ByDescriptionAsText) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"roma", "1", "1%"}, {"ANCONA", "2", "2%"}, {"Milano", "3", "3%"}});
  // With the numeric flag off, the labels are compared as text, in both directions.
  ASSERT_TRUE(OrdinaRigheAnalisi(g, 3, 0, false, true));
  EXPECT_EQ(Colonna(g, 0, 1, 3), QStringList({"ANCONA", "Milano", "roma"}));
  ASSERT_TRUE(OrdinaRigheAnalisi(g, 3, 0, false, false));
  EXPECT_EQ(Colonna(g, 0, 1, 3), QStringList({"roma", "Milano", "ANCONA"}));
}

TEST_F(OrdinamentoAnalisi, PercentagesSortAsNumbers) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"a", "1", "9,5%"}, {"b", "1", "10%"}, {"c", "1", "2%"}});
  ASSERT_TRUE(OrdinaRigheAnalisi(g, 3, 2, true, false));
  // Compared as text, "9,5%" would come before "10%" in a downward sort. Read as numbers without
  // the percent sign, the order is 10, 9.5, 2.
  EXPECT_EQ(Colonna(g, 0, 1, 3), QStringList({"b", "a", "c"}));
}

TEST_F(OrdinamentoAnalisi, ALongSortAsksFirstAndARefusalLeavesTheGrid) {
  platform::ModelloGriglia g;
  g.ImpostaColonne(5);
  // 1500 data rows plus the same three extra rows as in the small grids. Only the value and row
  // number columns are filled, which is enough for this sort.
  g.ImpostaRighe(1503);
  for (int r = 1; r <= 1500; ++r) {
    g.ImpostaCella(1, r, QString::number(r));
    g.ImpostaCella(4, r, QString::number(r));
  }
  porta().Rispondi(2);  // No
  // A refusal returns false before any row moves, so row 1 still holds 1. With 1500 rows the
  // question is asked once.
  EXPECT_FALSE(OrdinaRigheAnalisi(g, 1500, 1, true, false));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
  porta().Rispondi(1);  // Si
  EXPECT_TRUE(OrdinaRigheAnalisi(g, 1500, 1, true, false));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1500"));
  EXPECT_EQ(g.Cella(1, 1500), QStringLiteral("1"));
}

TEST(EsclusioniAnalisi, ThresholdOnPercentageWithAndWithoutMax) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"a", "50", "5%"}, {"b", "100", "10%"}, {"c", "155", "15,5%"}, {"d", "", ""}});
  // The arguments after the row count are the threshold, whether to test the percentage or the
  // value, and whether to exclude high results instead of low ones.
  ASSERT_TRUE(SegnaEsclusioniAnalisi(g, 4, 10, true, false));
  // 5% is below 10 and is excluded, exactly 10% stays in, and the blank row counts as 0 and goes
  // out. The total row keeps its empty mark.
  EXPECT_EQ(Colonna(g, 3, 1, 5), QStringList({"No", "Si", "Si", "No", ""}));
  ASSERT_TRUE(SegnaEsclusioniAnalisi(g, 4, 10, true, true));
  // Each call works the marks out afresh, so the rows excluded before come back. The result is the
  // exact reverse for the data rows: 10% is now excluded, so the limit itself always falls on one
  // side.
  EXPECT_EQ(Colonna(g, 3, 1, 5), QStringList({"Si", "No", "No", "Si", ""}));
  // On the values.
  ASSERT_TRUE(SegnaEsclusioniAnalisi(g, 4, 100, false, false));
  EXPECT_EQ(Colonna(g, 3, 1, 4), QStringList({"No", "Si", "Si", "No"}));
}

TEST(EsclusioniAnalisi, ACellThatDoesNotReadIsReported) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"a", "x", "abc%"}, {"b", "100", "20%"}});
  // The unreadable percentage makes the call return false, while the readable row after it keeps
  // its Si, since 20 is above the threshold of 10.
  EXPECT_FALSE(SegnaEsclusioniAnalisi(g, 2, 10, true, false));
  EXPECT_EQ(g.Cella(3, 2), QStringLiteral("Si"));
}

TEST(EsclusioniAnalisi, DoubleClickTogglesOnlyRowsWithAMark) {
  platform::ModelloGriglia g;
  RiempiGriglia(g, {{"a", "1", "1%"}, {"b", "1", "1%"}});
  // A mark that is neither Si nor No, to show that a toggle turns it into Si.
  g.ImpostaCella(3, 2, QStringLiteral("?"));
  InvertiGraficoRiga(g, 1);
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("No"));
  InvertiGraficoRiga(g, 1);
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("Si"));
  InvertiGraficoRiga(g, 2);
  EXPECT_EQ(g.Cella(3, 2), QStringLiteral("Si"));
  // An empty mark means that the row cannot be charted, so the toggle leaves it empty instead of
  // writing Si.
  InvertiGraficoRiga(g, 3);  // the total row
  EXPECT_EQ(g.Cella(3, 3), QString());
}

TEST(EsclusioniAnalisi, Captions) {
  // The first flag chooses between the percentage and a named column, the second between "minore"
  // and "maggiore". The name is left empty here because the percentage captions do not use it.
  const DidascalieEsclusione p = DidascalieEsclusioneAnalisi(true, false, QString());
  EXPECT_EQ(p.gruppo, QStringLiteral(" Escludere i risultati con % minore di ... "));
  // The group caption ends with three separate dots, while the hints contain the single ellipsis
  // character, so the two texts cannot be built from one shared string without changing it.
  EXPECT_EQ(p.suggerimentoSuccessive,
            QStringLiteral("Esclude i risultati con % minore di … anche nelle successive analisi"));
  EXPECT_EQ(p.suggerimentoEscludi,
            QStringLiteral("Esclude i risultati con % minore di … dall'analisi attuale"));
  const DidascalieEsclusione i =
      DidascalieEsclusioneAnalisi(false, true, QStringLiteral("Entrate"));
  EXPECT_EQ(i.gruppo, QStringLiteral(" Escludere i risultati con \"Entrate\" maggiore di ... "));
  EXPECT_EQ(
      i.suggerimentoEscludi,
      QStringLiteral("Esclude i risultati con \"Entrate\" maggiore di … dall'analisi attuale"));
}

}  // namespace
}  // namespace qo
