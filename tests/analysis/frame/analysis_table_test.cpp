// The result table of the analyses: time slots and labels, label keys, the 1800-slot limit,
// compaction, division, the grid fill and the period checks, worked from the rules by hand.

#include "analysis/frame/analysis_table.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Porta;

// Counts the messages recorded by the test port whose text contains the given fragment, so a test
// can check both that a message appeared and that it was not repeated.
int MessaggiCon(const QString& testo) {
  int n = 0;
  for (const auto& m : Porta().messaggi)
    if (m.testo.contains(testo)) ++n;
  return n;
}

// One row of the time table: a date with its grouping kind, and the slot and label expected for
// it. The year-digits switch goes only to the label function, while the new-customer flag goes to
// both functions.
struct CasoTempo {
  const char* nome;
  RaggruppamentoTempo tipo;
  int giorno, mese, anno;
  bool anno4Cifre;
  bool nuovo;
  int slot;
  const char* etichetta;
};

// The period starts on 15 March 2023.
const CasoTempo casiTempo[] = {
    {"MeseInizio", RaggruppamentoTempo::Mese, 15, 3, 2023, true, false, 1, "Mar.2023"},
    {"MeseFine", RaggruppamentoTempo::Mese, 10, 2, 2024, true, false, 12, "Feb.2024"},
    {"MeseDueCifre", RaggruppamentoTempo::Mese, 10, 2, 2024, false, false, 12, "02.24"},
    {"QuindicinaPrima", RaggruppamentoTempo::Quindicina, 15, 3, 2023, true, false, 1, "1.3.2023"},
    {"QuindicinaSeconda", RaggruppamentoTempo::Quindicina, 16, 3, 2023, true, false, 2, "2.3.2023"},
    {"QuindicinaAnnoDopo", RaggruppamentoTempo::Quindicina, 1, 1, 2024, true, false, 21,
     "1.1.2024"},
    {"TotaliMese", RaggruppamentoTempo::TotaliMese, 1, 7, 2025, true, false, 7, "Luglio"},
    {"GiornoSettimana", RaggruppamentoTempo::GiornoSettimana, 15, 3, 2023, true, false, 3, "Mer"},
    {"Domenica", RaggruppamentoTempo::GiornoSettimana, 19, 3, 2023, true, false, 7, "Dom"},
    {"Trimestre", RaggruppamentoTempo::Trimestre, 1, 4, 2023, true, false, 2, "2.2023"},
    {"TrimestreAnnoDopo", RaggruppamentoTempo::Trimestre, 1, 12, 2024, true, false, 8, "4.2024"},
    {"Semestre", RaggruppamentoTempo::Semestre, 1, 7, 2023, true, false, 2, "2.2023"},
    {"Anno", RaggruppamentoTempo::Anno, 1, 1, 2024, true, false, 2, "2024"},
    {"AnnoDueCifre", RaggruppamentoTempo::Anno, 1, 1, 2024, false, false, 2, "24"},
    {"Abituali", RaggruppamentoTempo::NuoviAbituali, 1, 1, 2024, true, false, 1, "Abituali"},
    {"Nuovi", RaggruppamentoTempo::NuoviAbituali, 1, 1, 2024, true, true, 2, "Nuovi"},
    {"GiornoDopo", RaggruppamentoTempo::Giorno, 16, 3, 2023, true, false, 2, "16/03/2023"},
    {"GiornoMeseDopo", RaggruppamentoTempo::Giorno, 1, 4, 2023, true, false, 18, "01/04/2023"},
};

// Slots count from 1 at the unit holding the period's start. February 2024 is 12 months on from
// March 2023 inclusive, so slot 12; 1 January 2024 follows ten whole months of two halves, so slot
// 21; 1 April is 17 days after 15 March, so slot 18. Month totals and weekdays ignore the start:
// July is 7 and Sunday is 7.
TEST(TabellaAnalisiTempo, SlotAndLabelOfEveryTimeKind) {
  // Start day, month and year, then the end. Some cases are dated past this end, such as
  // 1/12/2024, and still expect a slot: the end does not limit the slot number.
  const PeriodoAnalisi periodo{15, 3, 2023, 10, 2, 2024};
  for (const CasoTempo& c : casiTempo) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(SlotTempo(c.tipo, c.giorno, c.mese, c.anno, periodo, c.nuovo), c.slot);
    EXPECT_EQ(EtichettaTempo(c.tipo, c.giorno, c.mese, c.anno, c.anno4Cifre, c.nuovo),
              QString::fromUtf8(c.etichetta));
  }
}

class TabellaAnalisiTest : public test::AmbienteTest {};

// The 36 additions fold into twelve slots by calendar month. Each year adds a different amount (1,
// 2, 3), so a sum of 6 shows that every year landed once in each month.
TEST_F(TabellaAnalisiTest, TotalsByMonthOverThreeYearsGiveTwelveRows) {
  TabellaAnalisi t;
  t.Azzera();
  // The grouper adds straight into the table it is given, so the results are read from the table,
  // which has to outlive the grouper.
  RaggruppatoreAnalisi r(t);
  const PeriodoAnalisi periodo{1, 1, 2021, 31, 12, 2023};
  for (int anno = 2021; anno <= 2023; ++anno)
    for (int mese = 1; mese <= 12; ++mese)
      EXPECT_TRUE(r.AggiungiTempo(RaggruppamentoTempo::TotaliMese, 10, mese, anno, periodo, false,
                                  true, anno - 2020));
  EXPECT_EQ(t.NumeroSlot(), 12);
  EXPECT_EQ(t.etichetta[1], QStringLiteral("Gennaio"));
  EXPECT_EQ(t.etichetta[12], QStringLiteral("Dicembre"));
  for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(t.valore[m], 1 + 2 + 3);
}

TEST_F(TabellaAnalisiTest, ARowOutsideTheSlotsIsSkippedWithOneMessage) {
  TabellaAnalisi t;
  t.Azzera();
  RaggruppatoreAnalisi r(t);
  const PeriodoAnalisi periodo{15, 3, 2023, 31, 12, 2023};
  // A month before the period's start gives slot 0; the second overflow says nothing more.
  EXPECT_FALSE(r.AggiungiTempo(RaggruppamentoTempo::Mese, 1, 2, 2023, periodo, false, true, 5));
  // January is two months before the start and by the same count would give -1, so negative slots
  // must be refused as well as 0.
  EXPECT_FALSE(r.AggiungiTempo(RaggruppamentoTempo::Mese, 1, 1, 2023, periodo, false, true, 5));
  EXPECT_EQ(MessaggiCon(QStringLiteral("Dato fuori intervallo")), 1);
  EXPECT_DOUBLE_EQ(t.valore[1], 0);
  // A table that received nothing still reports one slot, so this count alone cannot tell an empty
  // table from one with a single used slot.
  EXPECT_EQ(t.NumeroSlot(), 1);
}

TEST_F(TabellaAnalisiTest, LabelKeysAreTrimmedUpperCasedAndBlankIsOther) {
  EXPECT_EQ(ChiaveGruppoAnalisi(QStringLiteral("roma"), QStringLiteral("- ALTRO")),
            QStringLiteral("ROMA"));
  EXPECT_EQ(ChiaveGruppoAnalisi(QStringLiteral("ROMA "), QStringLiteral("- ALTRO")),
            QStringLiteral("ROMA"));
  EXPECT_EQ(ChiaveGruppoAnalisi(QStringLiteral("   "), QStringLiteral("- ALTRO")),
            QStringLiteral("- ALTRO"));
  // A null string counts as blank, and the replacement text is returned exactly as passed: it is
  // not upper-cased.
  EXPECT_EQ(ChiaveGruppoAnalisi(QString(), QStringLiteral("0 - Altro")),
            QStringLiteral("0 - Altro"));

  TabellaAnalisi t;
  t.Azzera();
  RaggruppatoreAnalisi r(t);
  // Labels take slots in order of first appearance, with the key made before the call. The three
  // spellings of Rome share slot 1 and add 2 each, giving 6.
  for (const char* k : {"roma", "ROMA ", " ", "Milano", "roma"})
    r.AggiungiEtichetta(ChiaveGruppoAnalisi(QString::fromUtf8(k), QStringLiteral("- ALTRO")), 2);
  EXPECT_EQ(t.NumeroSlot(), 3);
  EXPECT_EQ(t.etichetta[1], QStringLiteral("ROMA"));
  EXPECT_DOUBLE_EQ(t.valore[1], 6);
  EXPECT_EQ(t.etichetta[2], QStringLiteral("- ALTRO"));
  EXPECT_EQ(t.etichetta[3], QStringLiteral("MILANO"));
}

TEST_F(TabellaAnalisiTest, The1801stLabelIsNotCountedAndTheMessageShowsOnce) {
  TabellaAnalisi t;
  t.Azzera();
  RaggruppatoreAnalisi r(t);
  // Stops at the first refusal, because the checks below only mean something once all 1800 slots
  // are taken.
  for (int i = 1; i <= 1800; ++i) ASSERT_TRUE(r.AggiungiEtichetta(QStringLiteral("K%1").arg(i), 1));
  EXPECT_FALSE(r.AggiungiEtichetta(QStringLiteral("K1801"), 1));
  EXPECT_FALSE(r.AggiungiEtichetta(QStringLiteral("K1802"), 1));
  // A known label still lands in its slot; a time overflow after it is not shown either.
  EXPECT_TRUE(r.AggiungiEtichetta(QStringLiteral("K7"), 1));
  EXPECT_DOUBLE_EQ(t.valore[7], 2);
  // 1990 against a start in 2000 falls well below slot 1. The single message already spent on the
  // full label list also covers this overflow, hence the count of 0 below.
  r.AggiungiTempo(RaggruppamentoTempo::Anno, 1, 1, 1990, PeriodoAnalisi{1, 1, 2000}, false, true,
                  1);
  EXPECT_EQ(MessaggiCon(QStringLiteral("Superata lista tabella analisi")), 1);
  EXPECT_EQ(MessaggiCon(QStringLiteral("Dato fuori intervallo")), 0);
  EXPECT_EQ(t.NumeroSlot(), 1800);
}

// Slots 1, 2, 4 and 5 are blank, A is in 3 and B in 6, with values adding up to 40. It gives
// leading gaps and an inner gap to tell the two kinds of compaction apart.
TabellaAnalisi TabellaConBuchi() {
  TabellaAnalisi t;
  t.Azzera();
  t.etichetta[3] = QStringLiteral("A");
  t.valore[3] = 30;
  t.costo[3] = 3;
  t.valore[4] = 0;
  t.etichetta[6] = QStringLiteral("B");
  t.valore[6] = 10;
  return t;
}

TEST_F(TabellaAnalisiTest, CompactionWithAndWithoutTakingEmptyRowsAway) {
  TabellaAnalisi t = TabellaConBuchi();
  // A moves from slot 3 to 1 and B from 6 to 2; the cost must travel with its label and value.
  CompattaTabellaAnalisi(t, true);
  EXPECT_EQ(t.NumeroSlot(), 2);
  EXPECT_EQ(t.etichetta[1], QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(t.valore[1], 30);
  EXPECT_DOUBLE_EQ(t.costo[1], 3);
  EXPECT_EQ(t.etichetta[2], QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(t.valore[2], 10);
  // The slots left behind must be cleared, or A and B would be counted a second time from their
  // old places.
  for (int i = 3; i <= 6; ++i) {
    EXPECT_TRUE(t.etichetta[i].isEmpty());
    EXPECT_DOUBLE_EQ(t.valore[i], 0);
  }

  // Unticked only the two leading blank slots go: the blanks between A and B stay.
  t = TabellaConBuchi();
  // Everything shifts down by the two leading blanks: 3 becomes 1 and 6 becomes 4, so four slots
  // remain in use.
  CompattaTabellaAnalisi(t, false);
  EXPECT_EQ(t.NumeroSlot(), 4);
  EXPECT_EQ(t.etichetta[1], QStringLiteral("A"));
  EXPECT_TRUE(t.etichetta[2].isEmpty());
  EXPECT_TRUE(t.etichetta[3].isEmpty());
  EXPECT_EQ(t.etichetta[4], QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(t.valore[4], 10);
  EXPECT_TRUE(t.etichetta[6].isEmpty());
  EXPECT_DOUBLE_EQ(t.valore[6], 0);
}

TEST_F(TabellaAnalisiTest, DivisionOfTheUsedSlotsAndNoneByZero) {
  TabellaAnalisi t = TabellaConBuchi();
  // Only the values are divided, 30 / 4 and 10 / 4; the cost stays at 3. A divisor of zero leaves
  // the table as it was.
  DividiTabellaAnalisi(t, 4);
  EXPECT_DOUBLE_EQ(t.valore[3], 7.5);
  EXPECT_DOUBLE_EQ(t.valore[6], 2.5);
  EXPECT_DOUBLE_EQ(t.costo[3], 3);
  DividiTabellaAnalisi(t, 0);
  EXPECT_DOUBLE_EQ(t.valore[3], 7.5);
}

TEST_F(TabellaAnalisiTest, GridFillWithPercentagesTotalAndBlankRows) {
  CodFormatoPercMeno = 22;  // the percentage display: one decimal
  TabellaAnalisi t = TabellaConBuchi();
  CompattaTabellaAnalisi(t, false);
  platform::ModelloGriglia g;
  g.ImpostaColonne(5);
  g.ImpostaRighe(40);
  // Old text in a row beyond the new content: the fill must not let an earlier, longer result show
  // through.
  g.ImpostaCella(0, 30, QStringLiteral("vecchio"));
  const int n = RiempiGrigliaAnalisi(g, t, QStringLiteral("Mese"), QStringLiteral("Importo"), 1);
  EXPECT_EQ(n, 4);
  // Four groups with heading and total need far fewer rows, so a short result is padded with blank
  // rows up to 21.
  EXPECT_EQ(g.Righe(), 21);
  // Percentages are shares of the total, 30 / 40 and 10 / 40. Blank slots keep their number but
  // are marked "No" for the chart.
  const QStringList attese[] = {
      {"Mese", "Importo", "%", "Grafico", "N."},
      {"A", "30", "75,0%", "Si", "1"},
      {"", "", "", "No", "2"},
      {"", "", "", "No", "3"},
      {"B", "10", "25,0%", "Si", "4"},
      {"-   Totale", "40", "100,0%", "", ""},
  };
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE(QStringLiteral("riga %1 colonna %2").arg(r).arg(c).toStdString());
      // The grid takes the column first, while the expected table is indexed by row first.
      EXPECT_EQ(g.Cella(c, r), attese[r][c]);
    }
  for (int r = 6; r < g.Righe(); ++r)
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(g.Cella(c, r).isEmpty());
}

TEST_F(TabellaAnalisiTest, ManyGroupsGiveThreeRowsMore) {
  TabellaAnalisi t;
  t.Azzera();
  for (int i = 1; i <= 30; ++i) {
    t.etichetta[i] = QStringLiteral("G%1").arg(i);
    t.valore[i] = 1;
  }
  platform::ModelloGriglia g;
  EXPECT_EQ(RiempiGrigliaAnalisi(g, t, QStringLiteral("Città"), QStringLiteral("Quantità"), 1), 30);
  // Heading in row 0, groups in rows 1 to 30, total in row 31 and one row after it. The grid was
  // not sized beforehand: the fill does it.
  EXPECT_EQ(g.Righe(), 33);
  EXPECT_EQ(g.Cella(0, 31), QStringLiteral("-   Totale"));
  EXPECT_EQ(g.Cella(1, 31), QStringLiteral("30"));
}

TEST_F(TabellaAnalisiTest, PeriodChecks) {
  // An end before the start: "Intervallo errato" and nothing else.
  EXPECT_EQ(ControllaPeriodoAnalisi(QDate(2024, 5, 1), QDate(2024, 4, 30)),
            EsitoPeriodoAnalisi::IntervalloErrato);
  EXPECT_EQ(MessaggiCon(QStringLiteral("Intervallo errato")), 1);
  // The exact size proves that no confirmation question follows the error.
  EXPECT_EQ(Porta().messaggi.size(), 1u);

  // 31 years ask for confirmation: "No" gives up, "Si" goes on.
  Porta().Rispondi(RispostaNo);
  EXPECT_EQ(ControllaPeriodoAnalisi(QDate(1990, 1, 1), QDate(2021, 12, 31)),
            EsitoPeriodoAnalisi::Rinunciato);
  Porta().Rispondi(RispostaSi);
  EXPECT_EQ(ControllaPeriodoAnalisi(QDate(1990, 1, 1), QDate(2021, 12, 31)),
            EsitoPeriodoAnalisi::Ok);
  EXPECT_EQ(MessaggiCon(QStringLiteral("Confermi elaborazione superiore a 30 anni")), 2);

  // More than 100 years, once confirmed: "data errata".
  Porta().Rispondi(RispostaSi);
  // The 30-year question comes before the 100-year limit, so the answer must be queued first even
  // though the period is then refused.
  EXPECT_EQ(ControllaPeriodoAnalisi(QDate(1900, 1, 1), QDate(2001, 1, 1)),
            EsitoPeriodoAnalisi::DataErrata);
  EXPECT_EQ(MessaggiCon(QStringLiteral("data errata")), 1);

  // 30 years ask nothing.
  const auto prima = Porta().messaggi.size();
  // The years differ by 30, though the dates cover almost 31 years; with an end in 2021 the same
  // start did ask.
  EXPECT_EQ(ControllaPeriodoAnalisi(QDate(1990, 1, 1), QDate(2020, 12, 31)),
            EsitoPeriodoAnalisi::Ok);
  EXPECT_EQ(Porta().messaggi.size(), prima);
  EXPECT_EQ(TestoPeriodoAnalisi(QDate(2023, 3, 15), QDate(2024, 2, 10)),
            QStringLiteral("dal 15/03/2023 al 10/02/2024"));
}

}  // namespace
}  // namespace qo
