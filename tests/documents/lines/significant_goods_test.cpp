/*
 * Tests the recalculation that splits goods marked BENI between the ordinary and the reduced VAT
 * rate, according to the labour marked MANO in the fifth extra column. The reduced rate covers
 * goods up to the value of the labour, and what exceeds it stays at the ordinary rate.
 * QuotaBeniSignificativi selects how the result is written: correction rows, separate totals, or
 * totals with the original amounts moved into the descriptions. The generated rows carry a code of
 * their own, by which the tests read them back.
 */
#include "document_lines/vat/significant_goods.h"

#include "documents/lines/rows_editor_fixture.h"
#include "documents/types/document_type_parameters.h"
#include "documents/store/document_articles.h"
#include "foundation/text/number_format.h"

namespace qo {
namespace {

class IvaAgevolataTest : public test::DettaglioTest {
 protected:
  // A priced row: description, price, VAT and the mark in the fifth extra column.
  static void Riga(int riga, const QString& descrizione, const QString& prezzo,
                   const QString& iva, const QString& marca) {
    Digita(ColDescrizione(), riga, descrizione);
    Digita(ColQuantita(), riga, QStringLiteral("1"));
    Digita(ColIva(), riga, iva);
    // The price goes in last and is confirmed with Enter, when quantity and VAT are already in the
    // row, so the row has its amount before the recalculation reads it.
    DigitaEInvio(ColPrezzo(), riga, prezzo);
    G().ImpostaCella(ColonnaAggiuntiva(5), riga, marca);
  }
  // Goods of 1000 at 22 and labour of 600 at 10, the case where goods exceed labour. The mark
  // "beni" is in lower case on purpose: marks are matched whatever their case.
  void Righe() {
    Riga(1, QStringLiteral("Caldaia"), QStringLiteral("1000"), QStringLiteral("22"),
         QStringLiteral("beni"));
    Riga(2, QStringLiteral("Montaggio"), QStringLiteral("600"), QStringLiteral("10"),
         QStringLiteral("MANO"));
  }
  // The generated rows as "description;price;VAT;quantity".
  static QStringList Generate() {
    QStringList righe;
    // Starts at 1 because row 0 is the header; the result keeps the grid's order, which the tests
    // compare.
    for (int r = 1; r < G().rowCount(); ++r)
      if (C(ColCodice(), r) == CodiceRigaIvaAgevolata)
        righe << C(ColDescrizione(), r) + ";" + C(ColPrezzo(), r) + ";" + C(ColIva(), r) + ";" +
                     C(ColQuantita(), r);
    return righe;
  }
};

// The reduced share is the smaller of 1000 and 600. The first row takes 600 away at 22 through a
// quantity of -1 and the second adds it back at 10, so the taxable total stays 1600 while the VAT
// changes.
TEST_F(IvaAgevolataTest, ModoUnoRigheDiCorrezione) {
  QuotaBeniSignificativi = 1;
  Righe();
  RicalcolaIvaAgevolata();
  EXPECT_EQ(Generate(),
            (QStringList{"Quota beni significativi con IVA agevolata, a detrarre;600,00;22;-1",
                         "Quota beni significativi con IVA agevolata;600,00;10;1"}));
  EXPECT_EQ(C(ColImporto(), 1), FormattaNumero(FormatoImporto(), false, 1000));  // the marked rows keep amounts
  EXPECT_EQ(C(ColImporto(), 3), QStringLiteral("-600,00"));
  EXPECT_TRUE(DettaglioModificato);
  // Run again: the generated rows are replaced, not added.
  RicalcolaIvaAgevolata();
  EXPECT_EQ(Generate().size(), 2);
}

TEST_F(IvaAgevolataTest, ModoDueTotaliInRigheAParteEPoiErrore) {
  QuotaBeniSignificativi = 2;
  Righe();
  RicalcolaIvaAgevolata();
  // 1000 - 600 = 400 stays at 22, 600 of goods goes to 10, and the labour has its own row.
  // Together they make the original 1600.
  EXPECT_EQ(Generate(), (QStringList{"Quota beni significativi con IVA ordinaria;400,00;22;1",
                                     "Quota beni significativi con IVA agevolata;600,00;10;1",
                                     "Manodopera e beni non significativi;600,00;10;1"}));
  // The marked rows lose their prices and amounts, otherwise the same 1600 would count twice in
  // the document. A second run therefore finds nothing to work on, reports the error and leaves
  // the three generated rows in place.
  EXPECT_TRUE(C(ColPrezzo(), 1).isEmpty());
  EXPECT_TRUE(C(ColImporto(), 2).isEmpty());
  porta().messaggi.clear();
  RicalcolaIvaAgevolata();
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Per poter ricalcolare l'IVA agevolata bisogna "
                                       "prima valorizzare i \"Beni\" e la \"Manodopera\"")});
  EXPECT_EQ(Generate().size(), 3);
  porta().messaggi.clear();
}

TEST_F(IvaAgevolataTest, ModoTreDueVolteImportiNelleDescrizioni) {
  QuotaBeniSignificativi = 3;
  Righe();
  RicalcolaIvaAgevolata();
  const QStringList prima = Generate();
  EXPECT_EQ(C(ColDescrizione(), 1),
            "Caldaia {€" + FormattaNumero(FormatoImporto(), false, 1000) + "}");
  RicalcolaIvaAgevolata();
  // The second run gives the same totals, and the amount in braces is not appended to the
  // description again.
  EXPECT_EQ(Generate(), prima);
  EXPECT_EQ(C(ColDescrizione(), 1),
            "Caldaia {€" + FormattaNumero(FormatoImporto(), false, 1000) + "}");
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Montaggio {€600,00}"));
  EXPECT_EQ(prima.size(), 3);
}

// Goods worth less than the labour: no ordinary-rate row, the reduced goods row carries them.
TEST_F(IvaAgevolataTest, BeniNonOltreLaManodopera) {
  QuotaBeniSignificativi = 2;
  Riga(1, QStringLiteral("Valvola"), QStringLiteral("300"), QStringLiteral("22"),
       QStringLiteral("BENI"));
  Riga(2, QStringLiteral("Montaggio"), QStringLiteral("600"), QStringLiteral("10"),
       QStringLiteral("MANO"));
  RicalcolaIvaAgevolata();
  // The reduced share is the smaller of 300 and 600, so all 300 moves to 10 although the row was
  // entered at 22. The ordinary remainder is zero and gets no row.
  EXPECT_EQ(Generate(), (QStringList{"Quota beni significativi con IVA agevolata;300,00;10;1",
                                     "Manodopera e beni non significativi;600,00;10;1"}));
}

TEST_F(IvaAgevolataTest, SenzaBeniOManodoperaOSenzaImpostazione) {
  QuotaBeniSignificativi = 1;
  Riga(1, QStringLiteral("Montaggio"), QStringLiteral("600"), QStringLiteral("10"),
       QStringLiteral("MANO"));
  RicalcolaIvaAgevolata();
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Non vi sono righe valorizzate con \"Beni "
                                       "Significativi\" (BENI sulla quinta colonna aggiuntiva)")});
  EXPECT_TRUE(Generate().isEmpty());
  porta().messaggi.clear();
  // With the setting at 0 the recalculation does nothing: the same labour-only row that raised the
  // error above now passes without a message.
  QuotaBeniSignificativi = 0;
  RicalcolaIvaAgevolata();
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
