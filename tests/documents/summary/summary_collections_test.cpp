// The lists of documents the summary gathers for a multiple collection and for bank receipts,
// on a few invoices whose residues are worked out by hand.
#include "document_summaries/summary_collections.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// What counts in the lists is the residue, totale less incassato: 1220 with 200 collected counts
// as 1020. Bollettario 0 is the series written "A", hence texts such as "12/2024/A".
RigaRiepilogo RigaIncassi(int numero, const char* nome, double totale, double incassato = 0,
                          bool notaCredito = false) {
  RigaRiepilogo r;
  r.Numero = numero;
  r.Anno = 2024;
  r.Bollettario = 0;
  r.NumeroStampa = numero;
  r.NumeroAlfa = QString::number(numero);
  r.Nome = QString::fromUtf8(nome);
  r.TotaleFattura = totale;
  r.ImpIncasso = incassato;
  r.NotaCredito = notaCredito;
  return r;
}

// The amount format is fixed because it is a global setting and amounts are also read and written
// as text.
class ListeRiepilogo : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoImporti = 12;
  }
};

TEST_F(ListeRiepilogo, LaNotaDiCreditoVaInTestaInQualunqueOrdine) {
  for (const bool primaLaNota : {false, true}) {
    SCOPED_TRACE(primaLaNota);
    // Built anew in each pass, because adding a row sets its Selezionata flag.
    std::vector<RigaRiepilogo> righe = {RigaIncassi(12, "Rossi Srl", 1220.0, 200.0),
                                        RigaIncassi(13, "Rossi Srl", 122.0, 0, true)};
    ListaIncassoRiep l;
    if (primaLaNota) {
      EXPECT_TRUE(AggiungiIncassoMultiplo(l, righe[1], false, false));
      EXPECT_TRUE(AggiungiIncassoMultiplo(l, righe[0], false, false));
    } else {
      EXPECT_TRUE(AggiungiIncassoMultiplo(l, righe[0], false, false));
      EXPECT_TRUE(AggiungiIncassoMultiplo(l, righe[1], false, false));
    }
    // The credit note leads even when it is added second. Its own leading dash is the same
    // separator that stands before every entry, not a minus sign.
    EXPECT_EQ(l.Testo(), QStringLiteral("-13/2024/A-12/2024/A"));
    // 1220 - 200 = 1020 residue, the credit note -122: 898.
    EXPECT_DOUBLE_EQ(l.Importo, 898.0);
    EXPECT_EQ(l.NumDoc, 2);
    EXPECT_TRUE(righe[0].Selezionata && righe[1].Selezionata);
    // The same row twice changes nothing.
    EXPECT_FALSE(AggiungiIncassoMultiplo(l, righe[0], false, false));
    EXPECT_EQ(l.NumDoc, 2);
    // Only the dash in front goes; the one between the two entries stays.
    EXPECT_EQ(ListaSenzaTrattino(l.Testo()), QStringLiteral("13/2024/A-12/2024/A"));
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

// The first row listed sets the counterpart. A row of another one is still added, and the warning
// comes once for the list, not once for each such row.
TEST_F(ListeRiepilogo, ClienteDiversoAvvisatoUnaVoltaPerLista) {
  std::vector<RigaRiepilogo> righe = {RigaIncassi(1, "Alfa", 100), RigaIncassi(2, "Beta", 200),
                                      RigaIncassi(3, "Gamma", 300), RigaIncassi(4, "Alfa", 10)};
  ListaIncassoRiep l;
  AggiungiIncassoMultiplo(l, righe[0], false, false);
  AggiungiIncassoMultiplo(l, righe[1], false, false);
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Attenzione! cliente diverso")});
  AggiungiIncassoMultiplo(l, righe[2], false, false);
  EXPECT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(l.NumDoc, 3);  // still listed
  // With different counterparts not allowed, the name stays that of the first row, although Beta
  // and Gamma are listed too.
  EXPECT_EQ(l.Nomi, QStringLiteral("Alfa"));
  // Clearing also forgets that the warning was given, so the same two rows bring it up again. The
  // last argument, now true, turns "cliente" into "fornitore".
  AzzeraIncassoMultiplo(l, righe);
  EXPECT_FALSE(righe[0].Selezionata);
  AggiungiIncassoMultiplo(l, righe[0], false, true);
  AggiungiIncassoMultiplo(l, righe[1], false, true);
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Attenzione! fornitore diverso"));
  // With different counterparts allowed the names are joined.
  ListaIncassoRiep diversi;
  // The first two rows are still marked as selected from the other list and are added all the
  // same: a duplicate is judged by the list's own entries, not by the flag. Alfa comes twice and
  // is named once.
  for (RigaRiepilogo& r : righe) AggiungiIncassoMultiplo(diversi, r, true, false);
  EXPECT_EQ(diversi.Nomi, QStringLiteral("Alfa/Beta/Gamma"));
  EXPECT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(TestoCheckBoxIncasso(diversi, false),
            QStringLiteral("Incasso di più documenti di  Alfa/Beta/Gamma"));
  EXPECT_EQ(EtichettaListaIncasso(diversi, false), QStringLiteral("Documenti da Incassare   (4)"));
  // Taking one out.
  EXPECT_TRUE(TogliIncassoMultiplo(diversi, righe[1]));
  EXPECT_EQ(diversi.Testo(), QStringLiteral("-1/2024/A-3/2024/A-4/2024/A"));
  EXPECT_EQ(diversi.TestoLettere(), QStringLiteral("-1-3-4"));
  // 100 + 300 + 10, with Beta's 200 taken off.
  EXPECT_DOUBLE_EQ(diversi.Importo, 410.0);
  EXPECT_FALSE(righe[1].Selezionata);
}

TEST_F(ListeRiepilogo, CercaDocPerImportoSiFermaAppenaRaggiunto) {
  std::vector<RigaRiepilogo> righe = {RigaIncassi(1, "Rossi", 600), RigaIncassi(2, "Bianchi", 50),
                                      RigaIncassi(3, "ROSSI", 600), RigaIncassi(4, "Rossi", 600)};
  ListaIncassoRiep l;
  // The amount is read in Italian notation, so this is one thousand. Rows of the same name,
  // whatever the case, are added until it is reached: 600 is short, 600 + 600 = 1200 is enough, so
  // row 4 is not looked for. Bianchi is passed over.
  CercaDocumentiImporto(l, righe, QStringLiteral("1.000,00"));
  EXPECT_EQ(l.Testo(), QStringLiteral("-1/2024/A-3/2024/A"));
  EXPECT_DOUBLE_EQ(l.Importo, 1200.0);
  // The search fills the entries and the amount; it neither counts the documents nor marks the
  // rows.
  EXPECT_EQ(l.NumDoc, 0);
  EXPECT_FALSE(righe[0].Selezionata);
  // An amount that is not a number is said and counts as 0: nothing is listed.
  CercaDocumentiImporto(l, righe, QStringLiteral("mille"));
  EXPECT_TRUE(l.Voci.isEmpty());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().first().contains(QStringLiteral("Valore numerico errato (")));
}

TEST_F(ListeRiepilogo, ListaRiBaETrasferimentoNellIncasso) {
  std::vector<RigaRiepilogo> righe = {RigaIncassi(5, "Alfa", 244, 44), RigaIncassi(6, "Beta", 100),
                                      RigaIncassi(0, "", 0)};
  ListaRiBaRiep riba;
  AggiungiTuttiRiBa(riba, righe);
  EXPECT_EQ(riba.Testo(), QStringLiteral("-5/2024/A-6/2024/A"));
  EXPECT_EQ(riba.NumDoc, 2);
  // Residues: 244 - 44 = 200, plus 100.
  EXPECT_DOUBLE_EQ(riba.Importo, 300.0);
  EXPECT_FALSE(righe[2].Selezionata);  // a row without a number is ignored
  EXPECT_TRUE(TogliRiBa(riba, righe[0]));
  // Taking out a row no longer listed returns false and leaves the amount alone.
  EXPECT_FALSE(TogliRiBa(riba, righe[0]));
  EXPECT_DOUBLE_EQ(riba.Importo, 100.0);
  ListaIncassoRiep incasso;
  // A figure unrelated to the receipts, to show that the copy carries over the entries and letters
  // and leaves the amount of the collection as it was.
  incasso.Importo = 7;
  CopiaRiBaInIncasso(riba, incasso);
  EXPECT_EQ(incasso.Testo(), QStringLiteral("-6/2024/A"));
  EXPECT_EQ(incasso.TestoLettere(), QStringLiteral("-6"));
  EXPECT_DOUBLE_EQ(incasso.Importo, 7.0);
}

// Adding a row, taking it out and clearing do the same on the collection list and on the
// bank-receipt list (rows of one counterpart, no credit note): a row is listed once, a row
// without a number never, and the figures follow (residues by hand: 500 - 100 and 250).
template <class Lista>
void PassiComuniLista(bool (*aggiungi)(Lista&, RigaRiepilogo&),
                      bool (*togli)(Lista&, RigaRiepilogo&),
                      void (*azzera)(Lista&, std::vector<RigaRiepilogo>&)) {
  std::vector<RigaRiepilogo> righe = {RigaIncassi(7, "Alfa", 500, 100), RigaIncassi(8, "Alfa", 250),
                                      RigaIncassi(0, "Alfa", 90)};
  Lista l;
  EXPECT_TRUE(aggiungi(l, righe[0]));
  EXPECT_FALSE(aggiungi(l, righe[0]));
  EXPECT_TRUE(aggiungi(l, righe[1]));
  EXPECT_FALSE(aggiungi(l, righe[2]));
  EXPECT_EQ(l.Testo(), QStringLiteral("-7/2024/A-8/2024/A"));
  EXPECT_EQ(l.TestoLettere(), QStringLiteral("-7-8"));
  EXPECT_DOUBLE_EQ(l.Importo, 650.0);
  EXPECT_EQ(l.NumDoc, 2);
  EXPECT_TRUE(righe[0].Selezionata && righe[1].Selezionata);
  EXPECT_FALSE(righe[2].Selezionata);
  EXPECT_TRUE(togli(l, righe[0]));
  EXPECT_FALSE(togli(l, righe[0]));
  // A row without a number is never listed, so there is nothing to take out.
  EXPECT_FALSE(togli(l, righe[2]));
  EXPECT_EQ(l.Testo(), QStringLiteral("-8/2024/A"));
  EXPECT_EQ(l.TestoLettere(), QStringLiteral("-8"));
  EXPECT_DOUBLE_EQ(l.Importo, 250.0);
  EXPECT_EQ(l.NumDoc, 1);
  EXPECT_FALSE(righe[0].Selezionata);
  EXPECT_TRUE(righe[1].Selezionata);
  azzera(l, righe);
  // Voci and Lettere are two parallel lists, and both have to be emptied.
  EXPECT_TRUE(l.Voci.isEmpty() && l.Lettere.isEmpty());
  EXPECT_DOUBLE_EQ(l.Importo, 0.0);
  EXPECT_EQ(l.NumDoc, 0);
  EXPECT_FALSE(righe[1].Selezionata);
}

TEST_F(ListeRiepilogo, BothListsAddTakeOutAndClearAlike) {
  {
    SCOPED_TRACE("Incasso multiplo");
    // The lambda fixes the two extra flags so that the call fits the function pointer. The list
    // type is written out because it cannot be deduced from a lambda.
    PassiComuniLista<ListaIncassoRiep>(
        [](ListaIncassoRiep& l, RigaRiepilogo& r) {
          return AggiungiIncassoMultiplo(l, r, false, false);
        },
        TogliIncassoMultiplo, AzzeraIncassoMultiplo);
  }
  {
    SCOPED_TRACE("Ricevute Bancarie");
    PassiComuniLista<ListaRiBaRiep>(AggiungiRiBa, TogliRiBa, AzzeraRiBa);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
