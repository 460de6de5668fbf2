// The multi-year variation on the warehouse journal of journal_fixture.h (2022 to 2024): the
// monthly and quarterly sums per year, the variation of the last year against the year before,
// a chosen year or the average of the earlier years, the percentage row and view, the mark-up
// of a quarter, the counters and a missing year, all worked out by hand from the fixture.

#include "analysis/warehouse_journal/journal_variation.h"

#include "analysis/warehouse_journal/journal_fixture.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qo {
namespace {

using test::NumeroCella;

class VariazioneMagazzinoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    auto righe = test::GiornaleAnalisi();
    ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    p_.annoDa = 2022;
    p_.annoA = 2024;
  }

  void Calcola() {
    ASSERT_TRUE(ScansionaVariazioneMagazzino(p_, tabelle_));
    CalcolaVariazioni(griglia_, p_, tabelle_);
  }
  QString Cella(int c, int r) const { return griglia_.Cella(c, r); }
  double Numero(int c, int r) const { return NumeroCella(griglia_.Cella(c, r)); }

  ParametriVariazioneMagazzino p_;
  TabelleVariazione tabelle_;
  platform::ModelloGriglia griglia_;
};

TEST_F(VariazioneMagazzinoTest, MonthsOfThreeYearsWithTheLastYearsVariation) {
  Calcola();
  // Sales: 2022 January 10, April 20; 2023 January 20 + 20, February 12, March 80, April 10
  // (kind 9); 2024 January 36 + 10, February 40, December 30.
  ASSERT_EQ(griglia_.Righe(), 15);
  ASSERT_EQ(griglia_.Colonne(), 6);
  EXPECT_EQ(Cella(0, 0), QStringLiteral("Mese"));
  EXPECT_EQ(Cella(0, 1), QStringLiteral("Gennaio"));
  EXPECT_EQ(Cella(0, 14), QStringLiteral("Totale Imponibile"));
  EXPECT_EQ(Cella(1, 0), QStringLiteral("2022"));
  EXPECT_EQ(Cella(3, 0), QStringLiteral("2024"));
  EXPECT_EQ(Cella(4, 0), QStringLiteral("2024-2023"));
  EXPECT_EQ(Cella(5, 0), QStringLiteral("Variazione %"));
  EXPECT_NEAR(Numero(1, 1), 10, 0.005);
  EXPECT_NEAR(Numero(2, 1), 40, 0.005);
  EXPECT_NEAR(Numero(3, 1), 46, 0.005);
  EXPECT_NEAR(Numero(4, 1), 6, 0.005);
  EXPECT_NEAR(Numero(5, 1), 15, 0.05);
  EXPECT_NEAR(Numero(4, 2), 28, 0.005);
  EXPECT_NEAR(Numero(5, 2), 2800.0 / 12, 0.05);
  // March: no sale in 2024, so no variation although 2023 has one.
  EXPECT_NEAR(Numero(2, 3), 80, 0.005);
  EXPECT_EQ(Cella(3, 3), QString());
  EXPECT_EQ(Cella(4, 3), QString());
  EXPECT_EQ(Cella(5, 3), QString());
  // December: base 0, the difference and no percentage.
  EXPECT_NEAR(Numero(4, 12), 30, 0.005);
  EXPECT_EQ(Cella(5, 12), QString());
  // Totals 30, 142, 116.
  EXPECT_NEAR(Numero(1, 14), 30, 0.005);
  EXPECT_NEAR(Numero(2, 14), 142, 0.005);
  EXPECT_NEAR(Numero(3, 14), 116, 0.005);
  EXPECT_NEAR(Numero(4, 14), -26, 0.005);
  EXPECT_NEAR(Numero(5, 14), -2600.0 / 142, 0.05);
  // The variation row stays empty while it is not asked for.
  EXPECT_EQ(Cella(0, 13), QString());
  // 13 entries passed the tests (the zero sale of May 2023 among them), 12 were added.
  EXPECT_EQ(tabelle_.analizzate, 13);
  EXPECT_EQ(tabelle_.usate, 12);
  EXPECT_EQ(TestoContatoriVariazione(tabelle_), QStringLiteral("12/ 13"));
}

TEST_F(VariazioneMagazzinoTest, QuartersVariationRowAndTogglingBack) {
  p_.rigaVariazione = true;
  Calcola();
  const QString mesi = [&] {
    QStringList celle;
    for (int r = 0; r < griglia_.Righe(); ++r)
      for (int c = 0; c < griglia_.Colonne(); ++c) celle << Cella(c, r);
    return celle.join(u'|');
  }();
  // The variation row: 116 against 30 and against 142.
  EXPECT_EQ(Cella(0, 13), QStringLiteral("Variazione %"));
  EXPECT_NEAR(Numero(1, 13), 8600.0 / 30, 0.05);
  EXPECT_NEAR(Numero(2, 13), -2600.0 / 142, 0.05);

  p_.trimestri = true;
  CalcolaVariazioni(griglia_, p_, tabelle_);
  ASSERT_EQ(griglia_.Righe(), 7);
  EXPECT_EQ(Cella(0, 0), QStringLiteral("Trimestre"));
  EXPECT_EQ(Cella(0, 1), QStringLiteral("1° Trim"));
  // First quarter 10, 132, 86: -46 and -34.85%; the second: nothing in 2024.
  EXPECT_NEAR(Numero(1, 1), 10, 0.005);
  EXPECT_NEAR(Numero(2, 1), 132, 0.005);
  EXPECT_NEAR(Numero(3, 1), 86, 0.005);
  EXPECT_NEAR(Numero(4, 1), -46, 0.005);
  EXPECT_NEAR(Numero(5, 1), -4600.0 / 132, 0.05);
  EXPECT_EQ(Cella(4, 2), QString());
  EXPECT_NEAR(Numero(1, 6), 30, 0.005);

  p_.trimestri = false;
  CalcolaVariazioni(griglia_, p_, tabelle_);
  QStringList celle;
  for (int r = 0; r < griglia_.Righe(); ++r)
    for (int c = 0; c < griglia_.Colonne(); ++c) celle << Cella(c, r);
  EXPECT_EQ(celle.join(u'|'), mesi);
}

TEST_F(VariazioneMagazzinoTest, AverageOfTheEarlierYearsAndAChosenBaseYear) {
  p_.mediaPrecedenti = true;
  Calcola();
  ASSERT_EQ(griglia_.Colonne(), 7);
  EXPECT_EQ(Cella(3, 0), QStringLiteral("Media (2022-2023)"));
  EXPECT_EQ(Cella(4, 0), QStringLiteral("2024"));
  EXPECT_EQ(Cella(5, 0), QStringLiteral("2024-Media"));
  // January (10 + 40) / 2 = 25 against 46; the totals (30 + 142) / 2 = 86 against 116.
  EXPECT_NEAR(Numero(3, 1), 25, 0.005);
  EXPECT_NEAR(Numero(5, 1), 21, 0.005);
  EXPECT_NEAR(Numero(6, 1), 84, 0.05);
  EXPECT_NEAR(Numero(3, 14), 86, 0.005);
  EXPECT_NEAR(Numero(6, 14), 3000.0 / 86, 0.05);

  p_.mediaPrecedenti = false;
  p_.variazioneAnno = true;
  p_.annoVariazione = 2022;
  CalcolaVariazioni(griglia_, p_, tabelle_);
  EXPECT_EQ(Cella(4, 0), QStringLiteral("2024-2022"));
  EXPECT_NEAR(Numero(4, 1), 36, 0.005);
  EXPECT_NEAR(Numero(5, 1), 360, 0.05);
}

TEST_F(VariazioneMagazzinoTest, MarkupOfAQuarterFromItsSums) {
  p_.misura = 4;
  Calcola();
  // January 2024: 46 over 24; February 40 over 30; the year 116 over 74.
  EXPECT_TRUE(Cella(3, 1).endsWith(QStringLiteral(" %"))) << Cella(3, 1).toStdString();
  EXPECT_NEAR(Numero(3, 1), 2200.0 / 24, 0.05);
  EXPECT_NEAR(Numero(3, 2), 1000.0 / 30, 0.05);
  EXPECT_EQ(Cella(3, 3), QString());  // no cost in March 2024
  EXPECT_EQ(Cella(0, 14), QStringLiteral("Ricarico Medio %"));
  EXPECT_NEAR(Numero(3, 14), 4200.0 / 74, 0.05);
  // The first quarter of 2024: 86 over 54, not the sum of the months' percentages (125).
  p_.trimestri = true;
  CalcolaVariazioni(griglia_, p_, tabelle_);
  EXPECT_NEAR(Numero(3, 1), 3200.0 / 54, 0.05);
  // 2023's first quarter: 132 over 93 (12 + 15 + 6 + 45 + 15); the variation of the two.
  EXPECT_NEAR(Numero(2, 1), 3900.0 / 93, 0.05);
  EXPECT_NEAR(Numero(4, 1), 3200.0 / 54 - 3900.0 / 93, 0.05);
}

TEST_F(VariazioneMagazzinoTest, PercentageViewAgainstTheLastYear) {
  p_.soloPercentuali = true;
  Calcola();
  // January: 2024 holds 46. 2022 (10) becomes (46 - 10) / 10, 2023 (40) 6 / 40, 2024 itself
  // empty, the difference 6 over 46; "Variazione %" stays.
  EXPECT_NEAR(Numero(1, 1), 360, 0.05);
  EXPECT_NEAR(Numero(2, 1), 15, 0.05);
  EXPECT_EQ(Cella(3, 1), QString());
  EXPECT_NEAR(Numero(4, 1), 600.0 / 46, 0.05);
  EXPECT_NEAR(Numero(5, 1), 15, 0.05);
}

TEST_F(VariazioneMagazzinoTest, PurchasesDivisionAndFilters) {
  p_.vendite = false;
  p_.tipi.ImpostaLato(false);
  p_.misura = 2;
  Calcola();
  // Kinds 0, 1, 2 and 9: 2023 March 60, April 5, June 60; 2024 January 48.
  EXPECT_NEAR(Numero(2, 3), 60, 0.005);
  EXPECT_NEAR(Numero(2, 4), 5, 0.005);
  EXPECT_NEAR(Numero(2, 6), 60, 0.005);
  EXPECT_NEAR(Numero(3, 1), 48, 0.005);
  EXPECT_EQ(Cella(0, 14), QStringLiteral("Costo Totale"));
  // Divided by 10.
  p_.dividi = true;
  p_.divisore = 10;
  Calcola();
  EXPECT_NEAR(Numero(3, 1), 4.8, 0.005);
  // "ric. lista": the party's name must occur in the list; "ROSSINI BIANCHI" holds both
  // ROSSI and BIANCHI.
  p_ = ParametriVariazioneMagazzino();
  p_.annoDa = 2022;
  p_.annoA = 2024;
  p_.filtri[VarNome] = {true, QStringLiteral("ROSSINI BIANCHI")};
  p_.opzioniTesto.contenuto = false;
  p_.opzioniTesto.ricLista = true;
  Calcola();
  EXPECT_NEAR(Numero(2, 1), 40, 0.005);
  p_.filtri[VarNome] = {true, QStringLiteral("BIANCHI")};
  Calcola();
  EXPECT_NEAR(Numero(2, 1), 20, 0.005);
  EXPECT_NEAR(Numero(3, 2), 40, 0.005);
}

TEST_F(VariazioneMagazzinoTest, PerYearWindowFromDecemberToJanuaryTakesNothing) {
  p_.periodoAnnuo = true;
  p_.giornoDa = 1;
  p_.meseDa = 12;
  p_.giornoA = 31;
  p_.meseA = 1;
  Calcola();
  EXPECT_EQ(tabelle_.analizzate, 0);
  EXPECT_EQ(TestoContatoriVariazione(tabelle_), QString());
  EXPECT_EQ(TestoPeriodoVariazione(p_),
            QStringLiteral("dal 2022 al 2024 solo il periodo 01/12 - 31/01"));
}

TEST_F(VariazioneMagazzinoTest, YearRangeChecksAndAMissingYear) {
  p_.annoDa = 2024;
  EXPECT_FALSE(ControllaAnniVariazione(p_));
  p_.annoDa = 1964;
  EXPECT_FALSE(ControllaAnniVariazione(p_));
  p_.annoDa = 1994;  // 31 years: the question, answered "No"
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaAnniVariazione(p_));
  const QStringList testi = porta().testiMostrati();
  EXPECT_TRUE(testi.join(u'\n').contains(QStringLiteral("Bisogna analizzare minimo due anni")));
  EXPECT_TRUE(testi.join(u'\n').contains(QStringLiteral("E' possibile analizzare max 60 anni")));

  p_.annoDa = 2021;
  Calcola();
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("File Prima Nota anno 2021 non trovato")));
  EXPECT_EQ(Cella(1, 0), QStringLiteral("2021"));
  EXPECT_EQ(Cella(1, 14), QString());
  EXPECT_NEAR(Numero(4, 14), 116, 0.005);
}

}  // namespace
}  // namespace qo
