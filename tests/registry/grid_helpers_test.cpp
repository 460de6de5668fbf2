/*
 * Exercises the helper functions that work on the Griglia table widget, from finding the last used
 * row to pasting, searching, sorting and drawing. Each test builds a small grid, calls helpers
 * that mostly change it in place, and reads the cells back to compare them. Row 0 holds the
 * titles, so data row n is also grid row n. The helpers read global settings and the search leaves
 * its hit in globals, which is why the fixture sets both to known values before each test. The
 * clipboard is shared as well, so the pasting tests fill it themselves first.
 */
#include "registry/tables/grid_helpers.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>

#include <chrono>
#include <random>

namespace qo {
namespace {

using platform::Griglia;

// A grid with titles in row 0 and the given data rows from row 1.
std::unique_ptr<Griglia> GrigliaCon(const std::vector<QStringList>& righe, int colonne,
                                    int righeTotali = 0) {
  // The row count includes the title row, and righeTotali can only raise it. GrigliaCon({}, 3, 3)
  // gives the titles and two empty rows, while four data rows without righeTotali give five rows.
  auto g = std::make_unique<Griglia>(nullptr, "Prova", colonne,
                                     std::max(righeTotali, int(righe.size()) + 1));
  for (int c = 0; c < colonne; ++c) g->ImpostaCella(c, 0, QStringLiteral("T%1").arg(c));
  // List index 0 goes to grid row 1, because row 0 is taken by the titles.
  for (int r = 0; r < int(righe.size()); ++r)
    g->Modello().ImpostaRiga(r + 1, righe[std::size_t(r)]);
  return g;
}

// Both da and a are included. Cella takes the column before the row, the opposite of
// setCurrentCell, so the order of the arguments matters when tests are added.
QStringList Colonna(const Griglia& g, int colonna, int da, int a) {
  QStringList l;
  for (int r = da; r <= a; ++r) l << g.Cella(colonna, r);
  return l;
}

// The appearance test changes the height and font settings and the search test leaves a hit
// behind. Setting everything again in SetUp keeps the result of a test independent of the ones run
// before it.
class AiutiGriglia : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    AltezzaRigheTabelle = 0;
    AumentoCarattereTabelle = 0;
    OrdinaSoloAlfanumericiOk = false;
    EvidenziaRigaAttivaOk = true;
    IntestazioniNeretteOk = true;
    // The colour is stored with blue in the high byte and red in the low one. 0xF5F1F1 therefore
    // has to come out as QColor(0xF1, 0xF1, 0xF5) in the drawing tests.
    ColoreIntestazioniTabelle = 0xF5F1F1;
    AzzeraCellaTrovata();
  }
};

TEST_F(AiutiGriglia, LastUsedRowAndBlankRows) {
  Griglia g(nullptr, "G", 3, 10);
  // An unused grid gives 0, the title row, while the Min1 variant never goes below the first data
  // row. The bounds 0 and -1 take in the columns up to the last.
  EXPECT_EQ(UltimaRigaUsata(g, 0, -1), 0);
  EXPECT_EQ(UltimaRigaUsataMin1(g, 0, -1), 1);
  g.ImpostaCella(1, 5, QStringLiteral("x"));
  g.ImpostaCella(2, 7, QStringLiteral("  "));
  // Row 7 holds only spaces and counts as blank, so the last used row is 5. Limited to column 2,
  // which has nothing but those spaces, the answer drops to 0.
  EXPECT_EQ(UltimaRigaUsata(g, 0, -1), 5);
  EXPECT_EQ(UltimaRigaUsata(g, 2, 2), 0);
  EXPECT_TRUE(RigaVuota(g, 7, 0, -1));
  EXPECT_FALSE(RigaVuota(g, 5, 1, 0));  // a last column below the first: that column only
  EXPECT_TRUE(RigaVuota(g, 5, 2, 0));
  g.ImpostaCella(1, 2, QStringLiteral("y"));
  // Column 1 is filled in rows 2 and 5, so row 5 is the second filled row. Row 4 is blank there
  // and gets an empty string instead of a number.
  EXPECT_EQ(NumeroRigaPiena(g, 1, 5), QStringLiteral("2"));
  EXPECT_EQ(NumeroRigaPiena(g, 1, 4), QString());
}

TEST_F(AiutiGriglia, CompletionCopiesTheCellAboveOrTheReferencedRow) {
  struct Caso {
    const char* nome;
    int riga;
    const char* digitato;
    const char* atteso;
  };
  // There are four data rows, the fourth being empty, so the grid ends at row 4 and "++9" points
  // outside it. The plus in row 1 has only the title above it and is left as typed, yet "++" with
  // no number does take the title "T1". In the last case the tab, the control character and the
  // outer spaces disappear.
  const Caso casi[] = {
      {"plus in the first data row stays", 1, "+", "+"},
      {"plus below copies the cell above", 3, "+", "b"},
      {"++3 copies data row 3", 4, "++3", "c"},
      {"++ alone copies the title row", 4, "++", "T1"},
      {"++x3 stays as typed", 4, "++x3", "++x3"},
      {"++9 beyond the grid stays", 4, "++9", "++9"},
      {"cleaned otherwise", 4, " \tval\x01ore  ", "valore"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // Completion writes into the grid, so each case starts from a new one.
    auto g = GrigliaCon({{"", "a"}, {"", "b"}, {"", "c"}, {"", ""}}, 2);
    g->ImpostaCella(1, caso.riga, QString::fromUtf8(caso.digitato));
    // CompletaCellaGriglia is given only the column; the row is that of the current cell, which
    // must be set first.
    g->setCurrentCell(caso.riga, 1);
    CompletaCellaGriglia(*g, 1);
    EXPECT_EQ(g->Cella(1, caso.riga), QString::fromUtf8(caso.atteso));
  }
}

TEST_F(AiutiGriglia, PastingRowsFillsTheColumnsAndEmptiesTheRowAfter) {
  auto g = GrigliaCon(
      {{"0", "vecchio", "x", "y", "z"}, {"1", "a", "b", "c", "d"}, {"2", "r", "s", "t", "u"}}, 5);
  // Two lines of three fields, with spaces around b2 that must not reach the cell.
  QApplication::clipboard()->setText(QStringLiteral("a1\t b2 \tc3\r\nd1\te2\tf3\r\n"));
  EXPECT_EQ(ContaCampiAppunti(), 3);
  IncollaInGriglia(*g, false, 1, 4);
  EXPECT_EQ(g->Cella(0, 1), QStringLiteral("0"));  // column 0 kept
  // The three fields of each line go into columns 1 to 3. Row 3, just after the two pasted lines,
  // loses its old "r".
  EXPECT_EQ(Colonna(*g, 1, 1, 3), (QStringList{"a1", "d1", ""}));
  EXPECT_EQ(Colonna(*g, 2, 1, 2), (QStringList{"b2", "e2"}));
  // Column 4 lies inside the pasted range but has no field in the clipboard, so its old "z"-side
  // values are emptied rather than left beside the new data.
  EXPECT_EQ(Colonna(*g, 4, 1, 3), (QStringList{"", "", ""}));
  // The grid grows from 4 rows to 103, which leaves empty rows below the pasted ones.
  EXPECT_EQ(g->rowCount(), 0 + 2 + 101);
  // Appending goes below the last used row.
  IncollaInGriglia(*g, true, 1, 4);
  // In the pasted columns row 2 is the last with text, so the same two lines now land in rows 3
  // and 4.
  EXPECT_EQ(Colonna(*g, 1, 3, 4), (QStringList{"a1", "d1"}));
  QApplication::clipboard()->clear();
  EXPECT_EQ(ContaCampiAppunti(), 0);
}

TEST_F(AiutiGriglia, PastingIntoAColumnAndCopyingIt) {
  // With only two empty data rows, the three pasted lines force the grid to grow.
  auto g = GrigliaCon({}, 3, 3);
  QApplication::clipboard()->setText(QStringLiteral("uno\tx\ndue\ntre\n"));
  IncollaInColonna(*g, 1, 2);
  EXPECT_EQ(g->rowCount(), 1 + 3 + 99);
  // Only the first field of a line is used: "uno\tx" leaves "uno" and the x is dropped.
  EXPECT_EQ(Colonna(*g, 2, 1, 3), (QStringList{"uno", "due", "tre"}));
  EXPECT_EQ(TestoColonnaGriglia(*g, 2, 2), QStringLiteral("due\r\ntre\r\n"));
  EXPECT_EQ(TestoColonnaGriglia(*g, 9, 2), QString());
  g->ImpostaCella(0, 1, QStringLiteral("7"));
  g->ImpostaCella(0, 2, QStringLiteral("8|"));
  // The list "0|2|" picks columns 0 and 2 of each row. Since "|" closes each field, the one inside
  // the cell "8|" becomes a space. The blank column 0 of row 3 still yields an empty field, so the
  // positions stay aligned.
  EXPECT_EQ(ElencoCampiRigheJv(*g, 1, 2, QStringLiteral("0|2|")),
            QStringLiteral("7|uno|8 |due||tre|"));
}

TEST_F(AiutiGriglia, SearchGoesColumnByColumnAndRemembersTheHit) {
  auto g = GrigliaCon({{"", "Bianchi", "Rosa"}, {"", "Verdi", ""}, {"", "Rossi", ""}}, 3);
  QComboBox combo;
  combo.setEditable(true);
  combo.setEditText(QStringLiteral(" ros "));
  int colonna = -1;
  // The text is trimmed and compared without regard to case. Column 1 is searched to its end
  // before column 2, so "Rossi" in row 3 is found before "Rosa" in row 1.
  EXPECT_TRUE(CercaTestoGriglia(1, 0, 1, combo, *g, colonna, 1));
  EXPECT_EQ(colonna, 1);
  EXPECT_EQ(g->currentRow(), 3);
  EXPECT_EQ(RigaTrovata, 3);
  EXPECT_EQ(ColonnaTrovata, 1);
  // From the row after it the search goes on into the next column.
  EXPECT_TRUE(CercaTestoGriglia(1, 0, 4, combo, *g, colonna, 1));
  EXPECT_EQ(colonna, 2);
  EXPECT_EQ(g->currentRow(), 1);
  combo.setEditText(QStringLiteral("zzz"));
  EXPECT_FALSE(CercaTestoGriglia(1, 0, 1, combo, *g, colonna, 0));
  // A failed search turns the background of the combo red and clears the remembered row to -1.
  EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
  EXPECT_EQ(RigaTrovata, -1);
  // The extended twin does not trim.
  combo.setEditText(QStringLiteral(" ros"));
  // With its leading space kept, " ros" is contained in no cell, although "ros" alone would match.
  EXPECT_FALSE(CercaTestoGrigliaJv(1, 0, 1, combo, *g, colonna, 0));
}

TEST_F(AiutiGriglia, ColumnKindsAreDetected) {
  // Numbers are read in the Italian form, with a point for thousands and a comma for decimals. The
  // blank cell in the middle is skipped, but a column with nothing except blanks is neither
  // numeric nor a date column.
  auto numeri = GrigliaCon({{"1.234,5"}, {""}, {"-7"}}, 1);
  EXPECT_TRUE(ColonnaNumerica(*numeri, 0, 1));
  auto testi = GrigliaCon({{"12"}, {"12a"}}, 1);
  EXPECT_FALSE(ColonnaNumerica(*testi, 0, 1));
  auto vuota = GrigliaCon({{""}}, 1);
  EXPECT_FALSE(ColonnaNumerica(*vuota, 0, 1));
  EXPECT_FALSE(ColonnaDate(*vuota, 0, 1));
  auto date = GrigliaCon({{"05/03/2021"}, {"1/12/2020"}}, 1);
  EXPECT_TRUE(ColonnaDate(*date, 0, 1));
  // One cell with a single slash is enough to stop the column from being taken for dates.
  // One-digit days such as "1/12/2020" are accepted.
  auto unaBarra = GrigliaCon({{"05/03/2021"}, {"5/3"}}, 1);
  EXPECT_FALSE(ColonnaDate(*unaBarra, 0, 1));
}

TEST_F(AiutiGriglia, SortByColumnInEveryMode) {
  struct Caso {
    const char* nome;
    QStringList celle;
    // For dates and numbers, 0 turns the reading off, 1 forces it and 2 detects it from the cells.
    // For the direction, 1 is ascending and 2 chooses by content: numbers from the largest, texts
    // from A.
    int modoData, modoNumero, direzione;
    QStringList atteso;
  };
  // The same cells 5, 100, 20 give 5, 20, 100 as numbers but 100, 20, 5 as texts, because "1"
  // comes before "2" and "5". The date sort also rewrites "1/12/2020" as "01/12/2020". With dates
  // forced, "abc" becomes empty and goes first.
  const Caso casi[] = {
      {"auto on numbers: largest first", {"5", "100", "20"}, 2, 2, 2, {"100", "20", "5"}},
      {"auto on texts: A to Z", {"pera", "Mela", "arancia"}, 2, 2, 2, {"arancia", "Mela", "pera"}},
      {"ascending numbers", {"5", "100", "20"}, 0, 1, 1, {"5", "20", "100"}},
      {"numbers compared as texts", {"5", "100", "20"}, 0, 0, 1, {"100", "20", "5"}},
      {"dates chronologically",
       {"05/03/2021", "1/12/2020", "31/01/2021"},
       2,
       0,
       1,
       {"01/12/2020", "31/01/2021", "05/03/2021"}},
      {"forced dates empty the cells that are not",
       {"abc", "02/02/2022"},
       1,
       0,
       1,
       {"", "02/02/2022"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    std::vector<QStringList> righe;
    for (int i = 0; i < caso.celle.size(); ++i)
      righe.push_back({QString::number(i), caso.celle[i]});
    auto g = GrigliaCon(righe, 2);
    OrdinaColonnaGriglia(*g, 1, 1, caso.modoData, caso.modoNumero, caso.direzione,
                         g->rowCount() - 1);
    EXPECT_EQ(Colonna(*g, 1, 1, int(caso.celle.size())), caso.atteso);
  }
}

TEST_F(AiutiGriglia, SortMovesWholeRowsAndKeepsEqualKeysInOrder) {
  auto g = GrigliaCon({{"1", "b"}, {"2", "a"}, {"3", "b"}, {"4", "a"}}, 2);
  OrdinamentoGriglia o;
  o.colonna = 1;
  o.primaRiga = 1;
  o.ultimaRiga = 4;
  // The sort is ascending by default. Ids 2 and 4 share the key "a" and keep their order, as do 1
  // and 3 with "b".
  OrdinaRigheGriglia(*g, o);
  EXPECT_EQ(Colonna(*g, 0, 1, 4), (QStringList{"2", "4", "1", "3"}));
  o.crescente = false;
  // Descending is not the ascending result reversed, which would give 3, 1, 4, 2. Equal keys keep
  // their present order here too.
  OrdinaRigheGriglia(*g, o);
  EXPECT_EQ(Colonna(*g, 0, 1, 4), (QStringList{"1", "3", "2", "4"}));
  // Columns before the first moved one stay.
  o.primaColonna = 1;
  o.crescente = true;
  OrdinaRigheGriglia(*g, o);
  // Column 0 is left out of the move, so the ids stay while the keys beside them are sorted.
  EXPECT_EQ(Colonna(*g, 0, 1, 4), (QStringList{"1", "3", "2", "4"}));
  EXPECT_EQ(Colonna(*g, 1, 1, 4), (QStringList{"a", "a", "b", "b"}));
}

// Numbers mixed with texts that do not read as numbers: any input must give a sorted result
// (each row before the next by the documented order) without breaking the sort.
TEST_F(AiutiGriglia, MixedNumbersAndTextsSortByOneConsistentOrder) {
  // The fixed seed repeats the same 50 grids on each run, so a failure can be reproduced.
  std::mt19937 caso(7);
  const QStringList pezzi = {"1", "-2", "3,5", "1.2.3", "--", "abc", "", " ", "10", "2,,2", "+"};
  for (int prova = 0; prova < 50; ++prova) {
    std::vector<QStringList> righe;
    for (int i = 0; i < 40; ++i) righe.push_back({pezzi[int(caso() % pezzi.size())]});
    auto g = GrigliaCon(righe, 1);
    OrdinamentoGriglia o;
    o.primaRiga = 1;
    o.ultimaRiga = 40;
    o.numerico = true;
    o.crescente = prova % 2 == 0;
    const std::vector<int> ordine = OrdineRigheGriglia(*g, o);
    // The order must hold each index from 0 to 39 exactly once. A comparison that contradicts
    // itself could lose or repeat rows, so a sorted copy is checked against the plain sequence.
    std::vector<int> copia = ordine;
    std::sort(copia.begin(), copia.end());
    for (int i = 0; i < 40; ++i) ASSERT_EQ(copia[std::size_t(i)], i);
    OrdinaRigheGriglia(*g, o);
    // Every readable number comes before every text when ascending, after when descending.
    bool testo = false;
    for (int r = 1; r <= 40; ++r) {
      bool errore = false;
      // The error flag of the number reader decides what counts as text, so the pieces need no
      // second list of expected kinds. Only the split between the two groups is checked, not the
      // order inside them.
      ConvertiRealeFlag(SoloCaratteriNumerici(g->Cella(0, r)), 17, errore);
      if (o.crescente) {
        if (errore)
          testo = true;
        else
          EXPECT_FALSE(testo) << "a number after a text at row " << r;
      } else {
        // Here the flag testo records that a number has been seen, since in descending order the
        // texts come first.
        if (!errore)
          testo = true;
        else
          EXPECT_FALSE(testo) << "a text after a number at row " << r;
      }
    }
  }
}

TEST_F(AiutiGriglia, MovingSwappingNumberingAndEmptyingRows) {
  auto g = GrigliaCon({{"", "a"}, {"", "b"}, {"", "c"}}, 2);
  g->setCurrentCell(1, 1);
  SpostaRigaGriglia(*g, false);  // nothing before row 2
  EXPECT_EQ(g->Cella(1, 1), QStringLiteral("a"));
  // The current cell moves down with its row, so repeated calls carry "a" from row 1 to row 3.
  SpostaRigaGriglia(*g, true);
  EXPECT_EQ(Colonna(*g, 1, 1, 3), (QStringList{"b", "a", "c"}));
  EXPECT_EQ(g->currentRow(), 2);
  SpostaRigaGriglia(*g, true);
  SpostaRigaGriglia(*g, true);  // nothing on the last row
  EXPECT_EQ(Colonna(*g, 1, 1, 3), (QStringList{"b", "c", "a"}));
  // Rows 1 to 3 are turned end for end: b, c, a becomes a, c, b.
  InvertiRigheGrigliaJv(*g, 3);
  EXPECT_EQ(Colonna(*g, 1, 1, 3), (QStringList{"a", "c", "b"}));
  NumeraRigheGriglia(*g);
  EXPECT_EQ(Colonna(*g, 0, 1, 3), (QStringList{"1", "2", "3"}));
  // A threshold of 0 does not hold the growth back: the grid goes from 4 rows to 10.
  EstendiGriglia(*g, 0, 10);
  EXPECT_EQ(g->rowCount(), 10);
  EstendiGriglia(*g, 5, 20);  // 10 rows are not below the threshold 5
  EXPECT_EQ(g->rowCount(), 10);
  // Emptying starts at row 2 and column 1, so the numbers in column 0 remain. The current row goes
  // back to 1.
  PulisciCelleGriglia(*g, 2, 1);
  EXPECT_EQ(Colonna(*g, 1, 1, 3), (QStringList{"a", "", ""}));
  EXPECT_EQ(g->Cella(0, 2), QStringLiteral("2"));
  EXPECT_EQ(g->currentRow(), 1);
}

TEST_F(AiutiGriglia, LookFollowsTheSettingsWithinTheirLimits) {
  struct Caso {
    const char* nome;
    int altezza, aumento;
    bool altezzaCambia, caratereCambia;
  };
  const Caso casi[] = {
      {"height 10 ignored", 10, 0, false, false},
      {"height 60 ignored", 60, 0, false, false},
      {"height 27 and increment 3", 27, 3, true, true},
      {"increment 20 ignored", 0, 20, false, false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    AltezzaRigheTabelle = caso.altezza;
    AumentoCarattereTabelle = caso.aumento;
    Griglia g(nullptr, "G", 2, 2);
    // The starting values are read before the settings are applied, because the test checks
    // whether they change.
    const int altezza = g.AltezzaRighe();
    const int punti = g.font().pointSize();
    ImpostaAspettoGriglia(g);
    EXPECT_EQ(g.AltezzaRighe() != altezza, caso.altezzaCambia);
    EXPECT_EQ(g.font().pointSize() != punti, caso.caratereCambia);
    if (caso.caratereCambia) EXPECT_EQ(g.font().pointSize(), CarattereBaseTabelle + caso.aumento);
    // The title colour is applied in every case, even when the height or the increment is out of
    // range and ignored.
    EXPECT_EQ(g.Aspetto().coloreFisse, QColor(0xF1, 0xF1, 0xF5));
  }
  // With increment 0 the extended twin puts the base size back.
  AumentoCarattereTabelle = 0;
  Griglia g(nullptr, "G", 2, 2);
  QFont f = g.font();
  f.setPointSize(20);
  g.setFont(f);
  ImpostaAspettoGriglia(g);
  // With increment 0 the plain function leaves a font set by others alone; only the twin resets
  // it.
  EXPECT_EQ(g.font().pointSize(), 20);
  ImpostaAspettoGrigliaJv(g);
  EXPECT_EQ(g.font().pointSize(), CarattereBaseTabelle);
}

TEST_F(AiutiGriglia, CellDrawingByTheProgramsRules) {
  auto g = GrigliaCon({{"a", "b"}, {"c", "d"}}, 2);
  g->setCurrentCell(1, 0);
  platform::AspettoCella a = g->AspettoDi(1, 0);
  // Column 0 is not fixed here, but row 0 is, so the cell gets the title colour and bold type in
  // place of the white passed in.
  DisegnaCellaGriglia(*g, 1, 0, false, false, a, 0xFFFFFF, 0, -1);
  EXPECT_EQ(a.sfondo, QColor(0xF1, 0xF1, 0xF5));
  EXPECT_TRUE(a.neretto);
  a = g->AspettoDi(0, 1);
  // This is the current cell itself, which has a stronger blue than the rest of its row. The
  // second flag aligns the text to the right, the first one centres it.
  DisegnaCellaGriglia(*g, 0, 1, false, true, a, 0xFFFFFF, 0, -1);
  EXPECT_EQ(a.sfondo, QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(a.allineamento, Qt::AlignRight);
  a = g->AspettoDi(1, 1);
  DisegnaCellaGriglia(*g, 1, 1, true, false, a, 0xFFFFFF, 0x0000FF, -1);
  EXPECT_EQ(a.sfondo, QColor(0xE6, 0xEE, 0xF2));
  // The text colour 0x0000FF is red, as the low byte holds red in these numbers too.
  EXPECT_EQ(a.testo, QColor(0xFF, 0, 0));
  EXPECT_EQ(a.allineamento, Qt::AlignHCenter);
  a = g->AspettoDi(1, 1);
  // The cell is on the active row, but this variant does not highlight it, so the green passed in
  // is kept.
  DisegnaCellaGrigliaJvSenzaRiga(*g, 1, 1, false, false, a, 0x00FF00, 0, -1);
  EXPECT_EQ(a.sfondo, QColor(0, 0xFF, 0));
  a = g->AspettoDi(0, 2);
  DisegnaCellaGriglia(*g, 0, 2, false, false, a, 0xFFFFFF, 0, 1);  // one fixed column
  EXPECT_EQ(a.sfondo, QColor(0xF1, 0xF1, 0xF5));
}

TEST_F(AiutiGriglia, HeaderClicksSelectARowOrAColumn) {
  Griglia g(nullptr, "G", 4, 6, 1, 1);
  // The column comes first: column 0 and row 3 is a click on a row header. The selection runs over
  // columns 1 to 3 and leaves out the fixed one; the click on column 2 below likewise leaves out
  // row 0.
  SelezionaDaIntestazione(g, 0, 3);
  Griglia::Selezione s = g.SelezioneCorrente();
  EXPECT_EQ(s.alto, 3);
  EXPECT_EQ(s.basso, 3);
  EXPECT_EQ(s.sinistra, 1);
  EXPECT_EQ(s.destra, 3);
  SelezionaDaIntestazione(g, 2, 0);
  s = g.SelezioneCorrente();
  EXPECT_EQ(s.sinistra, 2);
  EXPECT_EQ(s.destra, 2);
  EXPECT_EQ(s.alto, 1);
  EXPECT_EQ(s.basso, 5);
}

}  // namespace
}  // namespace qo
