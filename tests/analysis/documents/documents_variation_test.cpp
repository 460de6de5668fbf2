// The multi-year variation on the documents: the sums per year and month of a small store, the
// grid's year, variation and percentage columns, the group "Altri" once 1799 groups are taken,
// the competence date, the lire conversion, the average of the earlier years and the ranks of
// the progressive variations.

#include "analysis/documents/documents_variation.h"
#include "documents_fixture.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"

#include <gtest/gtest.h>

namespace qo::test {
namespace {

using namespace analisi_doc;

class VariazioneDocumentiTest : public ArchivioAnalisiDocTest {
 protected:
  static ParametriVariazioneDocumenti Parametri(std::vector<int> serie, int annoDa, int annoA,
                                                int raggruppamento) {
    ParametriVariazioneDocumenti p;
    p.scansione.tipo = TipoDocFattura;
    p.scansione.serie = std::move(serie);
    p.scansione.annoDa = annoDa;
    p.scansione.annoA = annoA;
    p.raggruppamento = raggruppamento;
    return p;
  }
  double Valore(int anno, int slot) const {
    return stato.valori[static_cast<std::size_t>(anno)][static_cast<std::size_t>(slot)];
  }
  static QString Importo(double v) { return FormattaNumero(CodFormatoImporti, false, v); }

  StatoVariazioneDocumenti stato;
  platform::ModelloGriglia griglia;
};

// By month, 2023-2024, series A, taxable amounts of whole documents: March 2023 95, July 35,
// November -20 (credit note), January 2024 21; D5 has no amount and D6 is cancelled.
TEST_F(VariazioneDocumentiTest, MonthlySumsAndVariationColumns) {
  ScriviFixture();
  const ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarMese);
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_DOUBLE_EQ(Valore(1, 3), 95);
  EXPECT_DOUBLE_EQ(Valore(1, 7), 35);
  EXPECT_DOUBLE_EQ(Valore(1, 11), -20);
  EXPECT_DOUBLE_EQ(Valore(2, 1), 21);
  EXPECT_EQ(stato.analizzati, 5);
  EXPECT_EQ(stato.usati, 4);
  QString didascalia, testo;
  ContatoriVariazione(stato, didascalia, testo);
  EXPECT_EQ(didascalia, QStringLiteral("Documenti utilizzati:"));
  EXPECT_EQ(testo, QStringLiteral("4/5"));

  CostruisciGrigliaVariazione(griglia, stato, p);
  ASSERT_EQ(griglia.Righe(), 15);
  ASSERT_EQ(griglia.Colonne(), 5);
  EXPECT_EQ(griglia.Cella(0, 0), QStringLiteral("Mese"));
  EXPECT_EQ(griglia.Cella(1, 0), QStringLiteral("2023"));
  EXPECT_EQ(griglia.Cella(2, 0), QStringLiteral("2024"));
  EXPECT_EQ(griglia.Cella(3, 0), QStringLiteral("2024-2023"));
  EXPECT_EQ(griglia.Cella(4, 0), QStringLiteral("Variazione %"));
  EXPECT_EQ(griglia.Cella(0, 1), QStringLiteral("Gennaio"));
  // January: nothing in 2023, 21 in 2024: the difference, no percentage over a zero base.
  EXPECT_EQ(griglia.Cella(1, 1), QString());
  EXPECT_EQ(griglia.Cella(2, 1), Importo(21));
  EXPECT_EQ(griglia.Cella(3, 1), Importo(21));
  EXPECT_EQ(griglia.Cella(4, 1), QString());
  // March: 95 in 2023, nothing in 2024: no variation shown.
  EXPECT_EQ(griglia.Cella(1, 3), Importo(95));
  EXPECT_EQ(griglia.Cella(3, 3), QString());
  EXPECT_EQ(griglia.Cella(1, 11), Importo(-20));
  // Total row: 110 and 21, -89, -80.909...%.
  EXPECT_EQ(griglia.Cella(0, 14), QStringLiteral("Totale Imponibile"));
  EXPECT_EQ(griglia.Cella(1, 14), Importo(110));
  EXPECT_EQ(griglia.Cella(2, 14), Importo(21));
  EXPECT_EQ(griglia.Cella(3, 14), Importo(-89));
  EXPECT_TRUE(griglia.Cella(4, 14).startsWith(QStringLiteral("-80,9")))
      << griglia.Cella(4, 14).toStdString();
  EXPECT_TRUE(griglia.Cella(4, 14).endsWith(u'%'));
}

// By quarter the months are summed; a credit note lowers its quarter in every measure.
TEST_F(VariazioneDocumentiTest, QuartersAndRowMeasures) {
  ScriviFixture();
  ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarTrimestre);
  p.misura = VarQuantita;  // rows: D1 10 + 5 in March, D2 4 + 1 in July, credit note -2
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_TRUE(stato.righe);
  CostruisciGrigliaVariazione(griglia, stato, p);
  ASSERT_EQ(griglia.Righe(), 7);
  EXPECT_EQ(griglia.Cella(0, 1), QStringLiteral("1° Trim"));
  const int q = CodFormatoQuantita;
  EXPECT_EQ(griglia.Cella(1, 1), FormattaNumero(q, false, 15));
  EXPECT_EQ(griglia.Cella(1, 3), FormattaNumero(q, false, 5));
  EXPECT_EQ(griglia.Cella(1, 4), FormattaNumero(q, false, -2));
  EXPECT_EQ(griglia.Cella(2, 1), FormattaNumero(q, false, 3));  // BULLONE 3 in January 2024
  EXPECT_EQ(griglia.Cella(0, 6), QStringLiteral("Quantità Totale"));
  EXPECT_EQ(griglia.Cella(1, 6), FormattaNumero(q, false, 18));
}

// 1805 distinct cities: 1799 city groups, then "Altri" with the rest, and the warning for
// every document that went there. The store is read from its last document down, so the
// documents 6..1 find the groups taken.
TEST_F(VariazioneDocumentiTest, OtherGroupTakesTheRestWithWarnings) {
  std::vector<Rec_TestFatt2v> testate;
  for (int n = 1; n <= 1805; ++n) {
    Rec_TestFatt2v t;
    t.NOMECLIFATT = 1;
    t.DGG = 1;
    t.DMM = 2;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("CLIENTE");
    t.DestFattCit = QStringLiteral("CITTA %1").arg(n);
    t.TOT_IMPONIBILE = n;
    testate.push_back(t);
  }
  ScriviDocumentiSenzaRighe(TipoDocFattura, 2024, 0, testate);
  const ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarCitta);
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_EQ(stato.GruppiUsati(), SlotAltri);
  EXPECT_EQ(stato.nomi[1], QStringLiteral("CITTA 1805"));
  EXPECT_EQ(stato.nomi[1799], QStringLiteral("CITTA 7"));
  EXPECT_EQ(stato.nomi[SlotAltri], QStringLiteral("Altri"));
  EXPECT_DOUBLE_EQ(Valore(2, SlotAltri), 1 + 2 + 3 + 4 + 5 + 6);
  EXPECT_EQ(stato.avvisiAltri, 6);
  int avvisi = 0;
  for (const QString& testo : porta().testiMostrati())
    if (testo.contains(MsgCapienzaAltri)) ++avvisi;
  EXPECT_EQ(avvisi, 6);
  CostruisciGrigliaVariazione(griglia, stato, p);
  EXPECT_EQ(griglia.Righe(), 1803);

  // A long year can be stopped: the wait text comes back every 1000 documents.
  QStringList testi;
  EXPECT_FALSE(AnalizzaVariazioneDocumenti(p, stato, [&](const QString& testo) {
    testi << testo;
    return testi.size() < 3;
  }));
  EXPECT_TRUE(stato.interrotto);
  EXPECT_EQ(testi,
            QStringList({QStringLiteral("Elaboro anno 2023"), QStringLiteral("Elaboro anno 2024"),
                         QStringLiteral("Elaboro anno 2024")}));
  EXPECT_EQ(stato.usati, 999);
  EXPECT_EQ(griglia.Cella(0, 1800), QStringLiteral("Altri"));
  EXPECT_EQ(griglia.Cella(2, 1800), Importo(21));
}

// A blank city is the group "- Altro".
TEST_F(VariazioneDocumentiTest, BlankGroupNameIsOther) {
  analisi_doc::REC_PNOTs r;
  EXPECT_EQ(NomeGruppoVariazione(r, VarCitta), QStringLiteral("- Altro"));
  r.PnZona = QStringLiteral("NORD ");
  r.FORCLI = QStringLiteral("ROSSI");
  EXPECT_EQ(NomeGruppoVariazione(r, VarZonaControparte), QStringLiteral("NORD -ROSSI"));
}

// "Utilizzare la data di competenza": a document of 2023 with competence 15/01/2024 is left
// out of 2023 and 2024 (its store is 2023); one of February 2023 with competence 15/03/2023
// counts in March.
TEST_F(VariazioneDocumentiTest, CompetenceDate) {
  Rec_TestFatt2v fuori, marzo;
  for (Rec_TestFatt2v* t : {&fuori, &marzo}) {
    t->NOMECLIFATT = 1;
    t->DGG = 10;
    t->DMM = 2;
    t->DAA = 2023;
    t->DestFattNom1 = QStringLiteral("ROSSI");
  }
  fuori.CpG = 15;
  fuori.CpM = 1;
  fuori.CpA = 2024;
  fuori.TOT_IMPONIBILE = 40;
  marzo.CpG = 15;
  marzo.CpM = 3;
  marzo.CpA = 2023;
  marzo.TOT_IMPONIBILE = 60;
  ScriviDocumentiSenzaRighe(TipoDocFattura, 2023, 0, {fuori, marzo});
  ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarMese);
  p.scansione.dataCompetenza = true;
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_DOUBLE_EQ(Valore(1, 2), 0);
  EXPECT_DOUBLE_EQ(Valore(1, 3), 60);
  EXPECT_DOUBLE_EQ(Valore(2, 1), 0);
  EXPECT_EQ(stato.usati, 1);
  p.scansione.dataCompetenza = false;
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_DOUBLE_EQ(Valore(1, 2), 100);
}

// The lire conversion of whole documents: at the threshold divided, just below it unchanged.
TEST_F(VariazioneDocumentiTest, LireConversionOfWholeDocuments) {
  Rec_TestFatt2v a, b;
  for (Rec_TestFatt2v* t : {&a, &b}) {
    t->NOMECLIFATT = 1;
    t->DGG = 10;
    t->DAA = 2024;
  }
  a.DMM = 4;
  a.TOT_IMPONIBILE = 1936270;
  b.DMM = 5;
  b.TOT_IMPONIBILE = 1936269;
  ScriviDocumentiSenzaRighe(TipoDocFattura, 2024, 0, {a, b});
  ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarMese);
  p.convertiLire = true;
  p.soglia = 1936270;
  ASSERT_TRUE(AnalizzaVariazioneDocumenti(p, stato));
  EXPECT_NEAR(Valore(2, 4), 1000, 1e-9);
  EXPECT_DOUBLE_EQ(Valore(2, 5), 1936269);
}

// Sums made by hand: the grid's average column, its headers and the variation against it.
TEST_F(VariazioneDocumentiTest, AverageOfEarlierYears) {
  stato.Azzera();
  // 2021..2024, January: 100, 200, 300, 500.
  stato.valori[1][1] = 100;
  stato.valori[2][1] = 200;
  stato.valori[3][1] = 300;
  stato.valori[4][1] = 500;
  stato.usati = 4;
  ParametriVariazioneDocumenti p = Parametri({0}, 2021, 2024, VarMese);
  p.mediaAnniPrecedenti = true;
  p.rigaVariazione = true;
  CostruisciGrigliaVariazione(griglia, stato, p);
  ASSERT_EQ(griglia.Colonne(), 8);
  EXPECT_EQ(griglia.Cella(4, 0), QStringLiteral("Media (2021-2023)"));
  EXPECT_EQ(griglia.Cella(5, 0), QStringLiteral("2024"));
  EXPECT_EQ(griglia.Cella(6, 0), QStringLiteral("2024-Media"));
  EXPECT_EQ(griglia.Cella(4, 1), Importo(200));
  EXPECT_EQ(griglia.Cella(6, 1), Importo(300));
  EXPECT_TRUE(griglia.Cella(7, 1).startsWith(QStringLiteral("150")))
      << griglia.Cella(7, 1).toStdString();
  // The variation row: 2024's total over each earlier column: +400%, +150%, +66.67%, +150%.
  EXPECT_EQ(griglia.Cella(0, 13), QStringLiteral("Variazione %"));
  EXPECT_TRUE(griglia.Cella(1, 13).startsWith(QStringLiteral("400")))
      << griglia.Cella(1, 13).toStdString();
  EXPECT_TRUE(griglia.Cella(3, 13).startsWith(QStringLiteral("66,6")))
      << griglia.Cella(3, 13).toStdString();
}

// "Visualizza solo in %": every year column becomes the change from it to the last year, the
// variation column its share of the last year; the last year's own cells become empty.
TEST_F(VariazioneDocumentiTest, PercentageOnlyView) {
  stato.Azzera();
  stato.valori[1][1] = 100;
  stato.valori[2][1] = 150;
  stato.usati = 2;
  ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarMese);
  p.soloPercentuale = true;
  CostruisciGrigliaVariazione(griglia, stato, p);
  EXPECT_TRUE(griglia.Cella(1, 1).startsWith(QStringLiteral("50")))
      << griglia.Cella(1, 1).toStdString();
  EXPECT_TRUE(griglia.Cella(1, 1).endsWith(u'%'));
  EXPECT_EQ(griglia.Cella(2, 1), QString());
  EXPECT_TRUE(griglia.Cella(3, 1).startsWith(QStringLiteral("33,3")))
      << griglia.Cella(3, 1).toStdString();
  // The "Variazione %" column already held a percentage and stays: 50%.
  EXPECT_TRUE(griglia.Cella(4, 1).startsWith(QStringLiteral("50")))
      << griglia.Cella(4, 1).toStdString();
}

// Three groups whose variations are 10, 30 and 20 % get the ranks 3, 1 and 2; each cell also
// shows the cumulative variation of the groups up to it.
TEST_F(VariazioneDocumentiTest, ProgressiveVariationsAndRanks) {
  stato.Azzera();
  const double prima[3] = {100, 100, 100};
  const double dopo[3] = {110, 130, 120};
  for (int i = 0; i < 3; ++i) {
    stato.nomi[static_cast<std::size_t>(i + 1)] = QStringLiteral("G%1").arg(i + 1);
    stato.valori[1][static_cast<std::size_t>(i + 1)] = prima[i];
    stato.valori[2][static_cast<std::size_t>(i + 1)] = dopo[i];
  }
  stato.usati = 6;
  ParametriVariazioneDocumenti p = Parametri({0}, 2023, 2024, VarCitta);
  p.progressivo = true;
  CostruisciGrigliaVariazione(griglia, stato, p);
  EXPECT_EQ(griglia.Cella(4, 0), QStringLiteral("Variazione %  (Prog)"));
  EXPECT_TRUE(griglia.Cella(4, 1).endsWith(QStringLiteral(" $3")))
      << griglia.Cella(4, 1).toStdString();
  EXPECT_TRUE(griglia.Cella(4, 2).endsWith(QStringLiteral(" $1")))
      << griglia.Cella(4, 2).toStdString();
  EXPECT_TRUE(griglia.Cella(4, 3).endsWith(QStringLiteral(" $2")))
      << griglia.Cella(4, 3).toStdString();
  // Cumulative: 10/100, 40/200, 60/300.
  EXPECT_TRUE(griglia.Cella(4, 1).contains(QStringLiteral("   (10")))
      << griglia.Cella(4, 1).toStdString();
  EXPECT_TRUE(griglia.Cella(4, 2).contains(QStringLiteral("   (20")))
      << griglia.Cella(4, 2).toStdString();
  EXPECT_TRUE(griglia.Cella(4, 3).contains(QStringLiteral("   (20")))
      << griglia.Cella(4, 3).toStdString();
  // The total row has no cumulative part and no rank.
  EXPECT_FALSE(griglia.Cella(4, 5).contains(u'$'));
}

}  // namespace
}  // namespace qo::test
