// The analysis of the journal by period: positions and labels of each grouping, the measures,
// the post-processing of the table, the grid rows, the saved parameters, and the window run
// on a journal of two accounts over two years (figures worked out by hand in the fixture).

#include "cashjournal/journal_analysis.h"
#include "analysis/charts/chart_data.h"
#include "cashjournal/analysis/journal_fixture.h"
#include "cashjournal/journal_analysis_window.h"
#include "cashjournal/journal_windows.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/radio_group.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {
namespace {

// These names tie the shared fixtures to this suite: AnalisiVuotoTest starts with no journal file,
// AnalisiDueContiTest with the posted movements of both accounts. The TEST cases of
// AnalisiPrimaNota use neither fixture and work on values built in memory.
class AnalisiVuotoTest : public test::GiornaleVuotoTest {};
class AnalisiDueContiTest : public test::GiornaleDueContiTest {};

// Builds one movement without touching a file. The direction comes from the first letter of the
// code, and the test is case-sensitive: "E0001" is income, "U0001" and even "e0002" are not. The
// value is passed as a positive amount for outgoings too; the balance measure is what subtracts
// it.
MovAnalisi MovTest(int g, int m, int a, const char* conto, const char* codice, double valore) {
  MovAnalisi r;
  r.Giorno = g;
  r.Mese = m;
  r.Anno = a;
  r.Conto = QString::fromLatin1(conto);
  r.Codice = QString::fromLatin1(codice);
  r.Valore = valore;
  r.Entrata = r.Codice.startsWith(u'E');
  r.Tipo = u'C';
  return r;
}

// The fixture's movements, in the order the analysis loads them (account 1, then 2).
QList<MovAnalisi> MovimentiFixture() {
  // The first six entries are account 001 and the last three 002. Other tests cut the list with
  // mid(0, 6) to get the first account alone, so a new movement has to keep this split. The order
  // also decides the rows when grouping by code, which follow first appearance: E0001, U0001,
  // E0002, U0002, U0003.
  return {MovTest(10, 3, 2023, "001", "E0001", 100), MovTest(20, 3, 2023, "001", "U0001", 40),
          MovTest(5, 11, 2023, "001", "E0002", 10),  MovTest(15, 1, 2024, "001", "E0001", 200),
          MovTest(16, 1, 2024, "001", "U0002", 50),  MovTest(28, 2, 2024, "001", "E0001", 30),
          MovTest(15, 3, 2023, "002", "E0001", 300), MovTest(3, 2, 2024, "002", "U0001", 5),
          MovTest(10, 2, 2024, "002", "U0003", 60)};
}

struct Atteso {
  QString etichetta;
  double valore;
};

// One run of the table: the grouping, the measure, whether just the first account takes part, and
// the rows expected in order once the empty positions are gone.
struct CasoAnalisi {
  const char* nome;
  int raggruppamento;
  int misura;
  bool soloCassa;
  std::vector<Atteso> righe;
};

class AnalisiRaggruppamenti : public ::testing::TestWithParam<CasoAnalisi> {};

// Runs the whole chain in the order it needs: the movements are summed into positions, then the
// two processing steps work on that same table. The expected rows hold for the table after both
// steps.
TEST_P(AnalisiRaggruppamenti, TabellaDopoLeRigheVuote) {
  const CasoAnalisi& c = GetParam();
  QList<MovAnalisi> movimenti = MovimentiFixture();
  if (c.soloCassa) movimenti = movimenti.mid(0, 6);
  OpzioniAnalisi o;
  o.Raggruppamento = c.raggruppamento;
  o.Misura = c.misura;
  o.Giorno0 = 1;
  o.Mese0 = 1;
  o.Anno0 = 2023;
  TabellaAnalisi t;
  // The flag goes in as true and comes back false once a movement falls outside the table's range.
  // Here it has to stay true, which shows that each movement found a position.
  bool messaggio = true;
  AccumulaMovimentiAnalisi(movimenti, o, t, messaggio);
  ElaboraTabellaAnalisiPrima(t, o);
  ElaboraTabellaAnalisiDopo(t, o);
  EXPECT_TRUE(messaggio);
  // The row count is asserted before the loop, so a table with surplus or missing rows stops here
  // and the loop compares matching rows only.
  ASSERT_EQ(t.UltimaUsata(), int(c.righe.size()));
  for (int i = 0; i < int(c.righe.size()); ++i) {
    // Table positions count from 1 while the expected rows count from 0, hence the i + 1 here and
    // in the comparisons.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(t.Pos[i + 1].Etichetta, c.righe[i].etichetta);
    EXPECT_DOUBLE_EQ(t.Pos[i + 1].Valore, c.righe[i].valore);
  }
}

// The sums can be traced from the fixture. March 2023 by balance is 100 - 40 + 300 = 360, February
// 2024 is 30 - 5 - 60 = -35. Saturday outgoings are 5 on 03/02/2024 plus 60 on 10/02/2024, so 65.
// In the fortnight labels the first figure is the half of the month: 28/02/2024 gives "2.2.2024".
INSTANTIATE_TEST_SUITE_P(
    Fixture, AnalisiRaggruppamenti,
    ::testing::Values(
        CasoAnalisi{"MeseEntrateCassa",
                    RagMese,
                    MisEntrate,
                    true,
                    {{"Mar.2023", 100}, {"Nov.2023", 10}, {"Gen.2024", 200}, {"Feb.2024", 30}}},
        CasoAnalisi{"MeseSaldoTutti",
                    RagMese,
                    MisSaldo,
                    false,
                    {{"Mar.2023", 360}, {"Nov.2023", 10}, {"Gen.2024", 150}, {"Feb.2024", -35}}},
        CasoAnalisi{"TotaliMeseEntrate",
                    RagTotaliMese,
                    MisEntrate,
                    false,
                    {{"Gennaio", 200}, {"Febbraio", 30}, {"Marzo", 400}, {"Novembre", 10}}},
        CasoAnalisi{"GiornoSettimanaUscite",
                    RagGiornoSettimana,
                    MisUscite,
                    false,
                    {{"Lun", 40}, {"Mar", 50}, {"Sab", 65}}},
        CasoAnalisi{"QuindicinaEntrateCassa",
                    RagQuindicina,
                    MisEntrate,
                    true,
                    {{"1.3.2023", 100}, {"1.11.2023", 10}, {"1.1.2024", 200}, {"2.2.2024", 30}}},
        CasoAnalisi{"TrimestreSaldo",
                    RagTrimestre,
                    MisSaldo,
                    false,
                    {{"1.2023", 360}, {"4.2023", 10}, {"1.2024", 115}}},
        CasoAnalisi{
            "SemestreUscite", RagSemestre, MisUscite, false, {{"1.2023", 40}, {"1.2024", 115}}},
        CasoAnalisi{"AnnoSaldo", RagAnno, MisSaldo, false, {{"2023", 370}, {"2024", 115}}},
        CasoAnalisi{
            "CodiciSaldo",
            RagCodici,
            MisSaldo,
            false,
            {{"E0001", 630}, {"U0001", -45}, {"E0002", 10}, {"U0002", -50}, {"U0003", -60}}},
        CasoAnalisi{"ContiEntrate", RagConti, MisEntrate, false, {{"001", 340}, {"002", 300}}},
        CasoAnalisi{
            "GiornoEntrateCassa",
            RagGiorno,
            MisEntrate,
            true,
            {{"10/03/2023", 100}, {"05/11/2023", 10}, {"15/01/2024", 200}, {"28/02/2024", 30}}}),
    [](const ::testing::TestParamInfo<CasoAnalisi>& i) { return std::string(i.param.nome); });

TEST(AnalisiPrimaNota, PosizioniDeiPeriodi) {
  // "Mese" from 15/03/2024: March 2024 is 1, February 2025 is 12, March 2025 is 13.
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(15, 3, 2024, "", "", 1), RagMese, 15, 3, 2024), 1);
  // Months are counted across the year end with the start month as 1: 12 for the year, plus 2 - 3,
  // plus 1, gives 12. The start day plays no part, so 14/03/2025 in the next check is already 13
  // although a full year from 15/03/2024 has not passed.
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(28, 2, 2025, "", "", 1), RagMese, 15, 3, 2024), 12);
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(14, 3, 2025, "", "", 1), RagMese, 15, 3, 2024), 13);
  // Two-digit years: March 2024 shows as 03.24.
  EXPECT_EQ(EtichettaMovimentoAnalisi(MovTest(1, 3, 2024, "", "", 1), RagMese, false),
            QStringLiteral("03.24"));
  // The two-digit year keeps its leading zero: 2005 is "05", not "5".
  EXPECT_EQ(EtichettaMovimentoAnalisi(MovTest(1, 3, 2005, "", "", 1), RagAnno, false),
            QStringLiteral("05"));
  // "Giorno" from 01/01/2020 runs past the 1800 positions in November 2024.
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(31, 10, 2024, "", "", 1), RagGiorno, 1, 1, 2020),
            1798);
  // Days are numbered as if each month had 31, so a year takes 372 positions and not 365. From
  // 01/01/2020 the four years to 2023 take 1488; in 2024 the ten months before November take 310
  // more, and 2 November lands on 1488 + 310 + 2 = 1800, the last position there is.
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(2, 11, 2024, "", "", 1), RagGiorno, 1, 1, 2020),
            1800);
  // One day later gives 1801. The function returns the position as computed, without cutting it to
  // the table; keeping it out is left to the accumulation, as FuoriIntervalloDettoUnaVolta checks.
  EXPECT_EQ(PosizioneMovimentoAnalisi(MovTest(3, 11, 2024, "", "", 1), RagGiorno, 1, 1, 2020),
            1801);
  // An index out of range counts as "Mese".
  EXPECT_EQ(RaggruppamentoValido(12), RagMese);
}

// A date with its expected position, counted from the fixed start 15/03/2024, and its label in
// both year formats. For month totals and weekdays the start has no effect: July is 7 and Sunday
// is 7 whatever the period. For a fortnight it does: 10/01/2025 is 2 for March, 18 for April to
// December, then 1, so 21.
struct CasoPeriodo {
  const char* nome;
  int raggruppamento;
  int giorno, mese, anno;
  int posizione;
  const char* quattroCifre;  // the label with "Anno a 4 cifre"
  const char* dueCifre;      // the label without it
};

// The period starts on 15/03/2024 (a Friday); positions and labels as the grouping table of
// the analysis by period gives them, worked out by hand.
const CasoPeriodo casiPeriodo[] = {
    {"TotaliMese", RagTotaliMese, 10, 7, 2025, 7, "Luglio", "Luglio"},
    {"Venerdi", RagGiornoSettimana, 15, 3, 2024, 5, "Ven", "Ven"},
    {"Domenica", RagGiornoSettimana, 17, 3, 2024, 7, "Dom", "Dom"},
    {"QuindicinaSeconda", RagQuindicina, 16, 3, 2024, 2, "2.3.2024", "2.3.24"},
    {"QuindicinaAnnoDopo", RagQuindicina, 10, 1, 2025, 21, "1.1.2025", "1.1.25"},
    {"MeseAnnoDopo", RagMese, 28, 2, 2025, 12, "Feb.2025", "02.25"},
    {"TrimestreUltimo", RagTrimestre, 1, 12, 2024, 4, "4.2024", "4.24"},
    {"TrimestreAnnoDopo", RagTrimestre, 1, 1, 2025, 5, "1.2025", "1.25"},
    {"Semestre", RagSemestre, 1, 7, 2024, 2, "2.2024", "2.24"},
    {"Anno", RagAnno, 1, 1, 2026, 3, "2026", "26"},
    {"GiornoDopo", RagGiorno, 16, 3, 2024, 2, "16/03/2024", "16/03/2024"},
    {"GiornoMeseDopo", RagGiorno, 1, 4, 2024, 18, "01/04/2024", "01/04/2024"},
};

TEST_F(AnalisiVuotoTest, PosizioniEdEtichetteDiOgniPeriodo) {
  // The program-wide two-digit year does not reach the "Giorno" labels: they are dd/mm/yyyy.
  AnnoDueCifreOk = true;
  for (const CasoPeriodo& c : casiPeriodo) {
    // Names the failing row of the table, since all the rows share the same checks.
    SCOPED_TRACE(c.nome);
    const MovAnalisi mov = MovTest(c.giorno, c.mese, c.anno, "001", "E0001", 1);
    EXPECT_EQ(PosizioneMovimentoAnalisi(mov, c.raggruppamento, 15, 3, 2024), c.posizione);
    EXPECT_EQ(EtichettaMovimentoAnalisi(mov, c.raggruppamento, true),
              QString::fromUtf8(c.quattroCifre));
    EXPECT_EQ(EtichettaMovimentoAnalisi(mov, c.raggruppamento, false),
              QString::fromUtf8(c.dueCifre));
  }
  // Labels by code and by account are normalised: the code is put in capitals and the blanks
  // around the account number are dropped, so differently typed entries share a label.
  const MovAnalisi mov = MovTest(1, 4, 2024, " 001 ", "e0002", 1);
  EXPECT_EQ(EtichettaMovimentoAnalisi(mov, RagCodici, true), QStringLiteral("E0002"));
  EXPECT_EQ(EtichettaMovimentoAnalisi(mov, RagConti, true), QStringLiteral("001"));
}

// Two days a year from 2020 to 2025, grouped by day. With 372 positions a year, 2025 would start
// at 5 * 372 + 1 = 1861, past the 1800 available, so two movements are out of range yet the
// message has to appear once.
TEST_F(AnalisiVuotoTest, FuoriIntervalloDettoUnaVolta) {
  QList<MovAnalisi> movimenti;
  for (int a = 2020; a <= 2025; ++a)
    movimenti << MovTest(1, 1, a, "", "E0001", 1) << MovTest(2, 1, a, "", "E0001", 1);
  OpzioniAnalisi o;
  o.Raggruppamento = RagGiorno;
  o.Anno0 = 2020;
  TabellaAnalisi t;
  bool consentito = true;
  AccumulaMovimentiAnalisi(movimenti, o, t, consentito);
  EXPECT_EQ(porta().testiMostrati().filter(QStringLiteral("Dato fuori intervallo")).size(), 1);
  // The accumulation clears the flag after the first message, and that is what keeps the second
  // out-of-range movement quiet. A caller that passes the flag on to another call carries the
  // silence with it.
  EXPECT_FALSE(consentito);
  // The positions within range are kept: 2020 .. 2024, two days each.
  EXPECT_EQ(t.Pos[1].Conteggio, 1);
  // 1 January 2024 follows four years of 372 positions: 4 * 372 + 1 = 1489. This relies on the
  // options starting on 1 January by default, as only the year is set here.
  EXPECT_EQ(t.Pos[1489].Etichetta, QStringLiteral("01/01/2024"));
}

// Covers three options on the grouping by code: joining codes that agree in chosen characters,
// keeping codes that match a model, and turning that match round. Each run uses a fresh table,
// because accumulating adds to what the table already holds.
TEST(AnalisiPrimaNota, FiltroCodiceUniscieMedia) {
  QList<MovAnalisi> movimenti = MovimentiFixture();
  OpzioniAnalisi o;
  o.Raggruppamento = RagCodici;
  o.Misura = MisSaldo;
  o.Anno0 = 2023;
  // Boxes 1-4 ticked, the fifth not: E0001 with E0002, U0001 with U0002 and U0003.
  o.UnisciCodici = true;
  // Each box stands for one character of the code that has to be equal. With the fifth left out,
  // E0001 and E0002 agree on "E000" and become one row, 630 + 10 = 640; the outgoings give -45 -
  // 50 - 60 = -155. The joined row keeps the label of the code met first.
  o.CaratteriUguali = {true, true, true, true, false};
  TabellaAnalisi t;
  bool m = true;
  AccumulaMovimentiAnalisi(movimenti, o, t, m);
  ElaboraTabellaAnalisiPrima(t, o);
  ASSERT_EQ(t.UltimaUsata(), 2);
  EXPECT_EQ(t.Pos[1].Etichetta, QStringLiteral("E0001"));
  EXPECT_DOUBLE_EQ(t.Pos[1].Valore, 640);
  EXPECT_EQ(t.Pos[2].Etichetta, QStringLiteral("U0001"));
  EXPECT_DOUBLE_EQ(t.Pos[2].Valore, -155);

  // Income codes only, averaged: E0001 (100, 200, 30, 300) / 4 = 157.5; E0002 10; then
  // divided by 10 before the average.
  OpzioniAnalisi f;
  f.Raggruppamento = RagCodici;
  f.Misura = MisSaldo;
  f.FiltroCodice = true;
  // The asterisks match any character, so the model accepts each five-character code that begins
  // with E.
  f.Modello = QStringLiteral("E****");
  f.Media = true;
  f.Dividi = true;
  f.Divisore = 10;
  TabellaAnalisi u;
  AccumulaMovimentiAnalisi(movimenti, f, u, m);
  ElaboraTabellaAnalisiPrima(u, f);
  ElaboraTabellaAnalisiDopo(u, f);
  ASSERT_EQ(u.UltimaUsata(), 2);
  // 630 / 10 / 4 = 15.75. The count stays at 4 after the averaging, so it still tells how many
  // movements lie behind the figure.
  EXPECT_DOUBLE_EQ(u.Pos[1].Valore, 15.75);
  EXPECT_EQ(u.Pos[1].Conteggio, 4);
  EXPECT_DOUBLE_EQ(u.Pos[2].Valore, 1);
  // "diversi": every other code.
  f.Diversi = true;
  f.Media = false;
  f.Dividi = false;
  TabellaAnalisi v;
  AccumulaMovimentiAnalisi(movimenti, f, v, m);
  ElaboraTabellaAnalisiPrima(v, f);
  EXPECT_EQ(v.UltimaUsata(), 3);
  // The three values are summed instead of compared one by one, so this check does not depend on
  // the order of the rows.
  EXPECT_DOUBLE_EQ(v.Pos[1].Valore + v.Pos[2].Valore + v.Pos[3].Valore, -155);
}

// With the empty rows kept, March 2023 moves from position 3 to 1 when the two leading months go.
// The same shift of two takes November from 11 to 9 and February 2024 from 14 to 12.
TEST(AnalisiPrimaNota, RigheVuoteTenuteOTolte) {
  QList<MovAnalisi> movimenti = MovimentiFixture().mid(0, 6);
  OpzioniAnalisi o;
  o.Raggruppamento = RagMese;
  o.Anno0 = 2023;
  o.TogliVuote = false;
  TabellaAnalisi t;
  bool m = true;
  AccumulaMovimentiAnalisi(movimenti, o, t, m);
  ElaboraTabellaAnalisiPrima(t, o);
  // January and February 2023 before the first labelled row go; the gaps between stay.
  ASSERT_EQ(t.UltimaUsata(), 12);
  EXPECT_EQ(t.Pos[1].Etichetta, QStringLiteral("Mar.2023"));
  EXPECT_TRUE(t.Pos[2].Etichetta.isEmpty());
  EXPECT_EQ(t.Pos[9].Etichetta, QStringLiteral("Nov.2023"));
  EXPECT_EQ(t.Pos[12].Etichetta, QStringLiteral("Feb.2024"));
}

TEST(AnalisiPrimaNota, RigheDellaGrigliaESaldoTotale) {
  TabellaAnalisi t;
  // The fields are given in the order value, count, label. The table is filled by hand so that the
  // grid rows are tested apart from the accumulation.
  t.Pos[1] = {360, 3, QStringLiteral("Mar.2023")};
  t.Pos[2] = {0, 0, QString()};
  t.Pos[3] = {10, 1, QStringLiteral("Nov.2023")};
  t.Pos[4] = {-35, 3, QStringLiteral("Feb.2024")};
  const auto righe = RigheGrigliaAnalisi(t, RagMese, MisSaldoTotale);
  // One header row, four positions and the total row. Thanks to the header, grid row n shows table
  // position n.
  ASSERT_EQ(righe.size(), 6u);
  EXPECT_EQ(righe[0], (QStringList{"Mese", "Saldo", "%", "Grafico", "N."}));
  // Running totals: 360, (zero stays zero), 370, 335; the total is 335.
  EXPECT_EQ(righe[1][1], QStringLiteral("360,00"));
  EXPECT_EQ(righe[2][1], QString());
  EXPECT_EQ(righe[2][3], QStringLiteral("No"));
  EXPECT_EQ(righe[3][1], QStringLiteral("370,00"));
  EXPECT_EQ(righe[4][1], QStringLiteral("335,00"));
  EXPECT_EQ(righe[4][3], QStringLiteral("Si"));
  EXPECT_EQ(righe[4][4], QStringLiteral("4"));
  EXPECT_EQ(righe[5][0], QStringLiteral("-   Totale"));
  // The total of a running balance is its last figure, 335, and not the sum of the column, which
  // would be 360 + 370 + 335 = 1065.
  EXPECT_EQ(righe[5][1], QStringLiteral("335,00"));
  // The share is taken on the final total, so a running balance can pass 100 %: 360 * 100 / 335 is
  // about 107.46. The tolerance of 0.5 accepts the figure even when the format shows no decimals.
  const double quota = ConvertiReale(QString(righe[1][2]).remove(u'%'), 1);
  // The decimals follow the percentage format of the settings.
  EXPECT_NEAR(quota, 360.0 * 100 / 335, 0.5);
  EXPECT_EQ(RigheGrigliaAnalisi(t, RagTotaliMese, MisEntrate)[0][0],
            QStringLiteral("Totali x Mese"));
}

TEST(AnalisiPrimaNota, GraficiValoriPerSerieEdEtichette) {
  // When the series length is derived from the grouping, the second argument is ignored: a year is
  // 12 months, 24 fortnights or 12 * 31 = 372 days, the same day count as the table positions. A
  // result of 0 means a single series.
  EXPECT_EQ(ValoriPerSerieGrafico(0, 7, RagMese), 12);
  EXPECT_EQ(ValoriPerSerieGrafico(2, 7, RagQuindicina), 24);
  EXPECT_EQ(ValoriPerSerieGrafico(0, 7, RagGiorno), 372);
  EXPECT_EQ(ValoriPerSerieGrafico(3, 7, RagCodici), 0);
  // In modes 1 and 4 the number given by the caller wins over the grouping: 5 is returned for
  // months and for quarters alike.
  EXPECT_EQ(ValoriPerSerieGrafico(1, 5, RagMese), 5);
  EXPECT_EQ(ValoriPerSerieGrafico(4, 5, RagTrimestre), 5);
  // The other modes: "Trimestre" 4, "Semestre" 2, one series for the rest.
  EXPECT_EQ(ValoriPerSerieGrafico(0, 7, RagTrimestre), 4);
  EXPECT_EQ(ValoriPerSerieGrafico(3, 7, RagSemestre), 2);
  for (int r : {RagTotaliMese, RagGiornoSettimana, RagAnno, RagConti})
    EXPECT_EQ(ValoriPerSerieGrafico(0, 7, r), 0) << r;
  EXPECT_EQ(EtichettaGraficoAnalisi(QStringLiteral("Bonifici ricevuti"), 2, RagCodici, 8),
            QStringLiteral("Bonifici"));
  EXPECT_EQ(EtichettaGraficoAnalisi(QStringLiteral("Bonifici ricevuti"), 2, RagMese, 8),
            QStringLiteral("Bonifici ricevuti"));
  // An empty label becomes an asterisk. The cut to a maximum length, 8 here, applies to the
  // grouping by code and leaves the month label whole.
  EXPECT_EQ(EtichettaGraficoAnalisi(QString(), 0, RagMese, 8), QStringLiteral("*"));
}

// The parameter file: its lines, and a file written with three accounts read with five.
TEST_F(AnalisiVuotoTest, ParametriTreContiLettiConCinque) {
  ParametriAnalisiPn p;
  p.CheckBox_Per = true;
  p.CheckBox8 = true;
  // One letter per account in list order, S for ticked and N for not.
  p.Conti = QStringLiteral("SNS");
  p.Dal = NumeroDaData(QDate(2024, 1, 1));
  p.Al = NumeroDaData(QDate(2024, 12, 31));
  p.Edit1 = QStringLiteral("E0\t1");
  p.Edit2 = QStringLiteral(" Entrate x Mese ");
  p.RadioButton1 = false;
  p.RadioButton3 = true;
  p.RadioGroup2 = 7;
  p.SpinEdit_g2 = 30;
  p.CheckBox15 = true;
  const QStringList righe = RigheParametriAnalisiPn(p);
  // The position of a line is its only key, so a field added or moved in the writer shifts the
  // meaning of the lines after it in files already saved. That is why the checks go by index.
  ASSERT_EQ(righe.size(), 129);
  EXPECT_EQ(righe[0], QStringLiteral("1"));
  EXPECT_EQ(righe[1], QString());
  EXPECT_EQ(righe[10], QStringLiteral("1"));  // "Anno a 4 cifre" by default
  EXPECT_EQ(righe[14], QStringLiteral("1"));
  EXPECT_EQ(righe[16], QStringLiteral("SNS"));
  // Dates are stored as day numbers: 45292 is 01/01/2024 and 45657, 365 days on, is 31/12/2024.
  EXPECT_EQ(righe[17], QStringLiteral("45292"));
  EXPECT_EQ(righe[18], QStringLiteral("45657"));
  // The tab inside the text is dropped and, on the next line, the outer blanks are trimmed.
  EXPECT_EQ(righe[19], QStringLiteral("E01"));
  EXPECT_EQ(righe[20], QStringLiteral("Entrate x Mese"));
  EXPECT_EQ(righe[22], QString());
  EXPECT_EQ(righe[24], QStringLiteral("1"));
  EXPECT_EQ(righe[25], QString());  // RadioGroup1 0: empty
  EXPECT_EQ(righe[26], QStringLiteral("7"));
  EXPECT_EQ(righe[30], QStringLiteral("1"));
  EXPECT_EQ(righe[31], QStringLiteral("30"));
  EXPECT_EQ(righe[34], QStringLiteral("15"));
  EXPECT_EQ(righe[36], QStringLiteral("1"));
  EXPECT_EQ(righe[37], QStringLiteral("1"));
  for (int i = 38; i < 128; ++i) EXPECT_TRUE(righe[i].isEmpty());
  EXPECT_EQ(righe[128], QStringLiteral("ScNfilVx9Ukj"));

  QDir().mkpath(DirArchivi);
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("analisi.~06"));
  ASSERT_TRUE(SalvaParametriAnalisiPn(file, p));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Lines end in CR LF, and an unticked box is written as an empty line, not as a zero.
  EXPECT_TRUE(f.readAll().startsWith("1\r\n\r\n"));
  f.close();

  // Five accounts in the list: the two beyond the stored letters stay unticked.
  test::ScriviFile(PercorsoConti(), test::RigheCrlf({"CS001", "Uno", "CS002", "Due", "CS003", "Tre",
                                                     "CS004", "Quattro", "CS005", "Cinque"}));
  // The handler is looked up by the class name of the dialog and runs when that window opens, so
  // it has to be registered before ApriAnalisiPrimaNota. The cast is unchecked and holds only
  // while the key names that very class. A failed ASSERT leaves just the lambda, skipping the
  // closing click on BitBtn2.
  porta().gestori[QStringLiteral("TFormpStat")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpStat&>(d);
    ASSERT_EQ(w.CheckListBox1->count(), 5);
    // All five are ticked first, so the unticked state found later is the work of the loaded
    // parameters and not the state the list had before.
    for (int i = 0; i < 5; ++i) w.CheckListBox1->item(i)->setCheckState(Qt::Checked);
    ParametriAnalisiPn letti = w.LeggiParametri();
    ASSERT_TRUE(CaricaParametriAnalisiPn(file, letti));
    w.MostraParametri(letti);
    const Qt::CheckState attesi[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked,
                                     Qt::Unchecked};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.CheckListBox1->item(i)->checkState(), attesi[i]);
    EXPECT_EQ(w.DateTimePicker2->date(), QDate(2024, 12, 31));
    EXPECT_EQ(w.RadioGroup2->ItemIndex(), RagCodici);
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_EQ(w.SpinEdit_g2->value(), 30);
    EXPECT_TRUE(w.CheckBox15->isChecked());
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("E01"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAnalisiPrimaNota();

  // A bad number is told naming the file; the rest is read.
  QStringList guaste = righe;
  guaste[26] = QStringLiteral("sette");
  const QString file2 = QDir(DirArchivi).filePath(QStringLiteral("guasto.~06"));
  test::ScriviFile(file2,
                   (guaste.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  ParametriAnalisiPn g;
  ASSERT_TRUE(CaricaParametriAnalisiPn(file2, g));
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Dati numerici errati")));
  EXPECT_EQ(g.Conti, QStringLiteral("SNS"));
  EXPECT_TRUE(g.CheckBox15);
}

// The window on the journal: "Mese" on the active account, then on all accounts by balance,
// then by code with descriptions.
TEST_F(AnalisiDueContiTest, FinestraAnalisiSuiDueConti) {
  porta().gestori[QStringLiteral("TFormpStat")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpStat&>(d);
    w.DateTimePicker1->setDate(QDate(2023, 1, 1));
    w.DateTimePicker2->setDate(QDate(2024, 12, 31));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("Cassa"));
    // BitBtn3 runs the analysis. Cells are read as column, then row, with the headings in row 0.
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(w.JvSg->Cella(0, 0), QStringLiteral("Mese"));
    EXPECT_EQ(w.JvSg->Cella(1, 0), QStringLiteral("Entrate"));
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("Mar.2023"));
    EXPECT_EQ(w.JvSg->Cella(1, 3), QStringLiteral("200,00"));
    EXPECT_EQ(w.JvSg->Cella(0, 5), QStringLiteral("-   Totale"));
    EXPECT_EQ(w.JvSg->Cella(1, 5), QStringLiteral("340,00"));
    // The total row counts as a used position: four months and the total make 5.
    EXPECT_EQ(w.UltimaPosizioneUsata(), 5);
    EXPECT_EQ(w.MovimentiAnalizzati, 6);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("6"));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Entrate x Mese dal 01/01/2023 al 31/12/2024"));

    // Switches from the active account to all of them, so the movements go from 6 to 9 and the
    // balance total is 360 + 10 + 150 - 35 = 485.
    w.RadioButton2->setChecked(true);
    w.RadioGroup1->ImpostaItemIndex(MisSaldo);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(w.MovimentiAnalizzati, 9);
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("360,00"));
    EXPECT_EQ(w.JvSg->Cella(1, 4), QStringLiteral("-35,00"));
    EXPECT_EQ(w.JvSg->Cella(1, 5), QStringLiteral("485,00"));

    w.RadioGroup2->ImpostaItemIndex(RagCodici);
    w.RadioGroup4->ImpostaItemIndex(1);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // Each code takes the description of the first account's file that holds it.
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("Incassi [cassa]"));
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("630,00"));
    EXPECT_EQ(w.JvSg->Cella(0, 4), QStringLiteral("Affitto"));
    // U0003 is described only in the file of the second account, so this row shows that the search
    // goes on past the first. E0001 is in both files, and there the first one wins.
    EXPECT_EQ(w.JvSg->Cella(0, 5), QStringLiteral("Utenze"));
    EXPECT_EQ(w.JvSg->Cella(0, 6), QStringLiteral("-   Totale"));

    // "Somma ai dati precedenti": the same movements once more, added to the table.
    w.CheckBox13->setChecked(true);
    EXPECT_FALSE(w.DateTimePicker1->isEnabled());
    w.RadioGroup4->ImpostaItemIndex(0);
    w.RadioGroup2->ImpostaItemIndex(RagMese);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // While adding to earlier data the grouping of the existing table stays in force: the choice
    // of months just made is ignored and the heading remains "Codici". The total doubles, 485 * 2
    // = 970.
    EXPECT_EQ(w.JvSg->Cella(0, 0), QStringLiteral("Codici"));
    EXPECT_EQ(w.JvSg->Cella(1, w.UltimaPosizioneUsata()), QStringLiteral("970,00"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAnalisiPrimaNota();
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_EQ(DataDalAnalisi, QDate(2023, 1, 1));
}

// The output tools on the result: the chart data of the marked rows and the chart window
// opened on them, the exclusions by threshold, the sort by value and back by "nessuno".
TEST_F(AnalisiDueContiTest, GraficiEsclusioniEOrdinamento) {
  std::vector<QString> aperte;
  for (const char* classe : {"TFormGbar", "TFormGtot"})
    porta().gestori[QString::fromLatin1(classe)] = [&aperte](QDialog& d) {
      // Records which chart window was opened, in order, and rejects it at once so that control
      // returns to the analysis window.
      aperte.push_back(d.objectName());
      d.reject();
    };
  porta().gestori[QStringLiteral("TFormpStat")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpStat&>(d);
    w.DateTimePicker1->setDate(QDate(2023, 1, 1));
    w.DateTimePicker2->setDate(QDate(2024, 12, 31));
    w.CheckBox_Vuote->setChecked(false);
    // No analysis yet: the chart command runs it first.
    test::Clicca(d, QStringLiteral("ToolButton2"));
    ASSERT_EQ(w.UltimaPosizioneUsata(), 13);  // March 2023 .. February 2024, then the total
    // Row 2 is April 2023, kept but empty. Such rows are marked "No", which is why the chart data
    // holds four points although the grid has twelve months.
    EXPECT_EQ(w.JvSg->Cella(3, 2), QStringLiteral("No"));
    DatiGrafico dati;
    ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
    EXPECT_EQ(dati.titolo, QStringLiteral("Entrate x Mese dal 01/01/2023 al 31/12/2024"));
    ASSERT_EQ(dati.punti.size(), 4u);
    EXPECT_EQ(dati.punti[0].etichetta, QStringLiteral("Mar.2023"));
    EXPECT_DOUBLE_EQ(dati.punti[2].valore, 200);
    test::Clicca(d, QStringLiteral("ToolButton15"));

    // Shares 29.4, 2.9, 58.8, 8.8: under 10 % leaves the chart.
    w.Edit_Perc->setText(QStringLiteral("10"));
    test::Clicca(d, QStringLiteral("BitBtn_Perc"));
    EXPECT_EQ(w.JvSg->Cella(3, 1), QStringLiteral("Si"));
    EXPECT_EQ(w.JvSg->Cella(3, 9), QStringLiteral("No"));
    EXPECT_EQ(w.JvSg->Cella(3, 12), QStringLiteral("No"));
    EXPECT_EQ(w.JvSg->Cella(3, 11), QStringLiteral("Si"));
    // setCurrentCell takes the row first, the reverse of Cella. The double click then turns the
    // mark of row 12, February 2024, back to "Si" after the threshold had cleared it.
    w.JvSg->setCurrentCell(12, 0);
    w.JvSgDblClick();
    EXPECT_EQ(w.JvSg->Cella(3, 12), QStringLiteral("Si"));

    // Sorting by value goes from the largest down and leaves the total in last place. The last
    // choice brings back the order of the periods, with the row numbers in column 4 matching
    // again.
    w.RadioGroup5->ImpostaItemIndex(1);
    test::Clicca(d, QStringLiteral("BitBtn4"));
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("200,00"));
    EXPECT_EQ(w.JvSg->Cella(1, 2), QStringLiteral("100,00"));
    EXPECT_EQ(w.JvSg->Cella(0, 13), QStringLiteral("-   Totale"));
    w.RadioGroup5->ImpostaItemIndex(3);
    test::Clicca(d, QStringLiteral("BitBtn4"));
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("Mar.2023"));
    EXPECT_EQ(w.JvSg->Cella(4, 12), QStringLiteral("12"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAnalisiPrimaNota();
  EXPECT_EQ(aperte, (std::vector<QString>{"TFormGbar", "TFormGtot"}));
}

TEST_F(AnalisiDueContiTest, IntervalloErratoETrentaAnni) {
  // Sets the answer given to the questions that follow, until it is changed to yes further down.
  porta().Rispondi(RispostaNo);
  porta().gestori[QStringLiteral("TFormpStat")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpStat&>(d);
    w.DateTimePicker1->setDate(QDate(2024, 5, 1));
    w.DateTimePicker2->setDate(QDate(2024, 4, 1));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Intervallo errato")));
    w.DateTimePicker1->setDate(QDate(1990, 1, 1));
    w.DateTimePicker2->setDate(QDate(2024, 4, 1));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
        QStringLiteral("Confermi elaborazione superiore a 30 anni")));
    // The refused confirmation stops the run before any movement is read.
    EXPECT_EQ(w.MovimentiAnalizzati, 0);
    // 101 years: confirmed, then "data errata"; the table is made again from the movements of
    // the analysis before (2023-2024 on "Cassa").
    w.DateTimePicker1->setDate(QDate(2023, 1, 1));
    w.DateTimePicker2->setDate(QDate(2024, 12, 31));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(w.JvSg->Cella(1, 5), QStringLiteral("340,00"));
    porta().Rispondi(RispostaSi);
    w.DateTimePicker1->setDate(QDate(1923, 1, 1));
    w.RadioGroup1->ImpostaItemIndex(MisSaldo);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("data errata")));
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("Mar.2023"));
    // The new measure is applied to the movements already loaded: March is 100 - 40 = 60 and the
    // total 60 + 10 + 150 + 30 = 250. Seeing the balance here, not the earlier 340 of income,
    // shows that the table was really rebuilt.
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("60,00"));
    EXPECT_EQ(w.JvSg->Cella(1, 5), QStringLiteral("250,00"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAnalisiPrimaNota();
}

// From an empty data folder: the window opens, runs and closes; the fixed first dates.
TEST_F(AnalisiVuotoTest, AnalisiDaCartellaVuota) {
  // Set before the opening, because the first dates proposed are the first and last day of this
  // year.
  AnnoContoAttivo = 2024;
  porta().gestori[QStringLiteral("TFormpStat")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpStat&>(d);
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.DateTimePicker2->date(), QDate(2024, 12, 31));
    EXPECT_EQ(w.RadioGroup2->ItemIndex(), RagMese);
    EXPECT_TRUE(w.CheckBox4aa->isChecked());
    EXPECT_TRUE(w.CheckBox_Vuote->isChecked());
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    // The minimum size hint is checked as well as the size, since a layout that needs more room
    // would force the window past 1280 x 800.
    EXPECT_LE(w.minimumSizeHint().width(), 1280);
    EXPECT_LE(w.minimumSizeHint().height(), 800);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // No movement: the table's one position (blank), then the total row, both empty.
    EXPECT_EQ(w.JvSg->Cella(3, 1), QStringLiteral("No"));
    EXPECT_EQ(w.JvSg->Cella(0, 2), QStringLiteral("-   Totale"));
    EXPECT_EQ(w.JvSg->Cella(1, 2), QString());
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAnalisiPrimaNota();
  // The opening clears this flag.
  EXPECT_FALSE(PrimaAperturaAnalisiOk);
}

}  // namespace
}  // namespace qo
