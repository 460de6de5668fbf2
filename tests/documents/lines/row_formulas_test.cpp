// Column formulas and the recomputation of a row: quantity, price and extra-column formulas
// made of the row's cells, the amount and the purchase cost, and the key fields in brackets.

#include "documents/lines/rows_editor_fixture.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/batch_codes.h"
#include "support/scripted_port.h"

namespace qo {
namespace {

using FormuleRighe = test::DettaglioTest;

TEST_F(FormuleRighe, QuantityFormulaOfTheExtraColumns) {
  FormulaQuantitaOk = true;
  FormulaQuantita = QStringLiteral("$C1*$C2");
  AttivaFormuleColonne();
  ASSERT_TRUE(FormulaQuantitaAttiva);
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("lastra"));
  G().ImpostaCella(ColonnaAggiuntiva(1), 1, QStringLiteral("2,5"));
  G().ImpostaCella(ColonnaAggiuntiva(2), 1, QStringLiteral("4"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("3"));
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("10"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("30,00"));
  // With column 1 empty the expansion 0*4 is zero, written blank.
  G().ImpostaCella(ColonnaAggiuntiva(1), 1, QString());
  RicalcolaRiga(1);
  EXPECT_TRUE(C(ColQuantita(), 1).isEmpty());
  EXPECT_TRUE(C(ColImporto(), 1).isEmpty());
  // A point typed as decimal separator is read as the comma.
  G().ImpostaCella(ColonnaAggiuntiva(1), 1, QStringLiteral("1.5"));
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("6"));
}

TEST_F(FormuleRighe, TheSecondFormulaForItsUnitsAndThePriceFormula) {
  FormulaQuantitaOk = true;
  FormulaQuantita = QStringLiteral("$C1");
  FormulaQuantitaUMOk = true;
  FormulaQuantitaUM = QStringLiteral("$C1*$C2");
  UMFormulaQuantita = QStringLiteral("MQ");
  FormulaPrezzoOk = true;
  FormulaPrezzo = QStringLiteral("$C3+$QT");
  AttivaFormuleColonne();
  for (const char* unita : {"PZ", "mq"}) {
    const int riga = unita[0] == 'P' ? 1 : 2;
    G().ImpostaCella(ColDescrizione(), riga, QStringLiteral("pannello"));
    G().ImpostaCella(ColUnita(), riga, QString::fromLatin1(unita));
    G().ImpostaCella(ColonnaAggiuntiva(1), riga, QStringLiteral("2"));
    G().ImpostaCella(ColonnaAggiuntiva(2), riga, QStringLiteral("3"));
    G().ImpostaCella(ColonnaAggiuntiva(3), riga, QStringLiteral("1"));
    RicalcolaRiga(riga);
  }
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("2"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("3,00"));
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("6"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("7,00"));
  EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("42,00"));
  // A setting on with a text that holds no placeholder is no formula.
  FormulaPrezzo = QStringLiteral("10");
  AttivaFormuleColonne();
  EXPECT_FALSE(FormulaPrezzoAttiva);
}

TEST_F(FormuleRighe, ExtraColumnFormulasAreRecomputed) {
  CalcolaColonneAggiuntive = true;
  FormulaColonna[2] = QString();
  ArrotondaColonna[2] = 14;
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("riga"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("4"));
  G().ImpostaCella(ColonnaAggiuntiva(2), 1, QStringLiteral("$qt*2"));
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColonnaAggiuntiva(2), 1), QStringLiteral("8"));
  // An initial text that is a formula gives the value again at every recomputation.
  FormulaColonna[3] = QStringLiteral("$QT+1");
  ArrotondaColonna[3] = 14;
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColonnaAggiuntiva(3), 1), QStringLiteral("5"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("9"));
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColonnaAggiuntiva(3), 1), QStringLiteral("10"));
  // An empty row loses its extra cells.
  G().ImpostaCella(ColonnaAggiuntiva(3), 2, QStringLiteral("x"));
  RicalcolaRiga(2);
  EXPECT_TRUE(C(ColonnaAggiuntiva(3), 2).isEmpty());
}

TEST_F(FormuleRighe, TokensOfTheRow) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("A"));
  G().ImpostaCella(ColCodice(), 3, QStringLiteral("B"));
  G().ImpostaCella(ColIva(), 3, QStringLiteral("-1"));
  G().ImpostaCella(ColSconto(), 3, QStringLiteral("50"));
  G().ImpostaCella(ColCategoria(1), 3, QStringLiteral("12 Minuteria"));
  EXPECT_EQ(CalcolaFormulaRiga(QStringLiteral("$PC*10"), 14, true, true, 3), QStringLiteral("20"));
  EXPECT_TRUE(CalcolaFormulaRiga(QStringLiteral("$PC"), 14, true, true, 2).isEmpty());
  EXPECT_TRUE(CalcolaFormulaRiga(QStringLiteral("$IV"), 14, true, true, 3).isEmpty());  // "0"
  EXPECT_EQ(CalcolaFormulaRiga(QStringLiteral("$IV+1"), 14, true, true, 3), QStringLiteral("1"));
  EXPECT_EQ(CalcolaFormulaRiga(QStringLiteral("$SC"), 14, true, true, 3), QStringLiteral("50"));
  EXPECT_EQ(CalcolaFormulaRiga(QStringLiteral("$CM+1"), 14, true, true, 3), QStringLiteral("13"));
  EXPECT_EQ(AzzeraSeNegativo(QStringLiteral("-3")), QStringLiteral("0"));
  EXPECT_EQ(SostituisciToken(QStringLiteral("$QT*$QT"), QStringLiteral("$QT"), QStringLiteral("1.5")),
            QStringLiteral("1,5*1,5"));
  EXPECT_EQ(SostituisciToken(QStringLiteral("$QT"), QStringLiteral("$QT"), QStringLiteral(" ")),
            QStringLiteral("0"));
  // A text that cannot be evaluated counts as zero and is reported once.
  ErroreRigheDettaglio = false;
  EXPECT_TRUE(CalcolaFormulaRiga(QStringLiteral("$QT)("), 14, true, true, 3).isEmpty());
  EXPECT_TRUE(ErroreRigheDettaglio);
}

TEST_F(FormuleRighe, AmountCostAndLargeValues) {
  ApriDettaglio(TipoDocFatturaAcquisto);
  AccessoCostiDettaglio = true;
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("lamiera"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("10"));
  G().ImpostaCella(ColSconto(), 1, QStringLiteral("10+5"));
  RicalcolaRiga(1);
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("17,10"));
  EXPECT_EQ(C(ColCosto(), 1), QStringLiteral("8,55"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("20000000"));
  RicalcolaRiga(1);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Controllare i calcoli, valori numerici molto grandi")));
  // A document that may not change keeps its cells.
  DocModificabileOk = false;
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("1"));
  RicalcolaRiga(1);
  EXPECT_NE(C(ColImporto(), 1), QStringLiteral("8,55"));
}

// A discount that cannot be read, typed and committed on a row, is told in one message that
// names the row by its description, as the reading of the row into the document names it (the
// recomputation and the reading tell the same text, shown once), whether or not a formula uses
// the discount ($SC); it counts as no discount in the amount.
TEST_F(FormuleRighe, AnUnreadableDiscountIsToldOnceNamingTheRow) {
  // Each case names another row: the same error told again at once is not shown twice.
  const struct {
    const char* nome;
    bool formula;
    const char* descrizione;
  } casi[] = {{"no formula", false, "Vite"}, {"price formula with $SC", true, "Dado"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    FormulaPrezzoOk = c.formula;
    FormulaPrezzo = QStringLiteral("10+$SC*0");
    AttivaFormuleColonne();
    ASSERT_EQ(FormulaPrezzoAttiva, c.formula);
    for (int r = 1; r <= 3; ++r)
      for (int k : {ColDescrizione(), ColQuantita(), ColPrezzo(), ColSconto(), ColImporto()})
        G().ImpostaCella(k, r, QString());
    G().ImpostaCella(ColDescrizione(), 2, QLatin1String(c.descrizione));
    G().ImpostaCella(ColQuantita(), 2, QStringLiteral("2"));
    G().ImpostaCella(ColPrezzo(), 2, QStringLiteral("10"));
    porta().messaggi.clear();
    DigitaEInvio(ColSconto(), 2, QStringLiteral("abc"));
    const QStringList testi = porta().testiMostrati();
    const QStringList sconto = testi.filter(QStringLiteral("ha lo sconto errato"));
    ASSERT_EQ(sconto.size(), 1) << testi.join('\n').toStdString();
    EXPECT_TRUE(sconto.front().endsWith(QLatin1String(c.descrizione) +
                                        QStringLiteral(" ha lo sconto errato")))
        << sconto.front().toStdString();
    EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("20,00"));
  }
}

TEST_F(FormuleRighe, KeyFieldsAreDecoded) {
  G().ImpostaCella(ColDescrizione(), 2, QStringLiteral("Riga [riga doc] lotto [Lotto]"));
  FormulaColonna[1] = QStringLiteral("[RIGA DOC]");
  G().ImpostaCella(ColonnaAggiuntiva(2), 2, QStringLiteral("resta"));
  FormulaColonna[2] = QStringLiteral("nuovo");
  ProduzioneDisattivataOk = true;
  DecodificaCampiRiga(2, 2);
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Riga 2 lotto [Lotto]"));
  EXPECT_EQ(C(ColonnaAggiuntiva(1), 2), QStringLiteral("2"));
  EXPECT_EQ(C(ColonnaAggiuntiva(2), 2), QStringLiteral("resta"));
  DecodificaCampiRiga(2, 3);
  EXPECT_EQ(C(ColonnaAggiuntiva(2), 2), QStringLiteral("nuovo"));

  // With production management the batch tag becomes the batch code, whatever its case.
  ProduzioneDisattivataOk = false;
  PrefissoLotto = QStringLiteral("L");
  LottoSpazioOk = true;
  QString data;
  CodiceLotto(QString(), data);
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral("[lotto]"));
  DecodificaCampiChiave(ColDescrizione(), 3);
  EXPECT_EQ(C(ColDescrizione(), 3), QStringLiteral("L ") + data);
}

}  // namespace
}  // namespace qo
