// The cost column and the total assignment of the rows editor: commercial costs that spread the
// header's charges over the rows, the articles' last cost on sales rows, the registry's costs
// updated from the rows with their history, the check of risen purchase costs, and a document
// brought to a typed total by discount or by price. Expected values worked out by hand.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/prices/row_costs.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "document_lines/prices/total_assignment.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_header/editing_state.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace qo {
namespace {

class CostiRighe : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({
        {{1, "C001"}, {3, "Cemento"}, {4, "SC"}, {5, "22"}, {6, "15,00"}, {28, "8,00"},
         {29, "7,00"}, {24, "01/01/2024"}, {25, "01/01/2023"}},
        {{1, "D001"}, {3, "Diluente"}, {4, "LT"}, {5, "22"}, {6, "9,00"}, {28, "6,50"}},
        {{1, "K001"}, {3, "Colla"}, {4, "PZ"}, {5, "22"}, {28, "100,00"}},
        {{1, "K002"}, {3, "Stucco"}, {4, "PZ"}, {5, "22"}, {28, "100,00"}},
        {{1, "K003"}, {3, "Vernice"}, {4, "PZ"}, {5, "22"}, {28, "100,00"}},
    });
  }
  void TearDown() override {
    CostoCommercialeOk = false;
    PercAumentoCosti = 0;
    DettaglioTest::TearDown();
  }
  // A row of the article at the price typed.
  void Riga(int riga, const char* codice, const char* quantita, const char* prezzo,
            const char* sconto = "") {
    DigitaEInvio(ColCodice(), riga, QLatin1String(codice));
    DigitaEInvio(ColQuantita(), riga, QLatin1String(quantita));
    Digita(ColSconto(), riga, QLatin1String(sconto));
    DigitaEInvio(ColPrezzo(), riga, QLatin1String(prezzo));
  }
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  static double Costo(int riga) {
    return ConvertiReale(TestoCostoRiga(C(ColCosto(), riga)), CodFormatoCosti);
  }
  static double CampoArticolo(const char* codice, int campo) {
    return ConvertiReale(
        LeggiCampoElementoNumPulito(ArchivioArticoli, CercaArticoloCodice(QLatin1String(codice), 1),
                                    campo),
        CodFormatoCosti);
  }
  static QString TestoCampoArticolo(const char* codice, int campo) {
    return LeggiCampoElementoNumPulito(ArchivioArticoli,
                                       CercaArticoloCodice(QLatin1String(codice), 1), campo);
  }
  QString UltimoMessaggio() {
    return porta().messaggi.empty() ? QString() : porta().messaggi.back().testo;
  }
};

// Two rows of one article at 10,00 and 12,00 share their average 11,00; the transport of 3,20
// makes the taxable total 10% above the rows' 32,00, so every unit cost rises by 10%.
TEST_F(CostiRighe, CommercialCostsSpreadTheChargesOverTheRows) {
  ApriDettaglio(TipoDocFatturaAcquisto);
  CostoCommercialeOk = true;
  Riga(1, "C001", "1", "10");
  Riga(2, "D001", "2", "5");
  Riga(3, "C001", "1", "12");
  Digita(ColDescrizione(), 4, QStringLiteral("Nota senza codice"));
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.TrasportoDoc = 3.2;
  t.IVATRASP = 22;
  porta().messaggi.clear();
  Esegui("MenuColonnaCosto");
  EXPECT_NEAR(Costo(1), 12.10, 1e-9);
  EXPECT_NEAR(Costo(2), 5.50, 1e-9);
  EXPECT_NEAR(Costo(3), 12.10, 1e-9);
  EXPECT_TRUE(C(ColCosto(), 4).isEmpty());
  EXPECT_EQ(UltimoMessaggio(), QStringLiteral("3 prodotti modificati"));
  // Outside the commercial-cost mode a purchase row's cost is its net price.
  CostoCommercialeOk = false;
  Digita(ColSconto(), 1, QStringLiteral("10"));
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("10"));
  Esegui("MenuColonnaCosto");
  EXPECT_NEAR(Costo(1), 9.0, 1e-9);
  EXPECT_NEAR(Costo(3), 12.0, 1e-9);
  EXPECT_TRUE(UltimoMessaggio().endsWith(QStringLiteral("Non vi sono prodotti da modificare")));
}

TEST_F(CostiRighe, SalesRowsTakeTheArticlesLastCost) {
  Riga(1, "C001", "1", "15");
  Riga(2, "D001", "1", "9");
  Digita(ColDescrizione(), 3, QStringLiteral("Trasporto"));
  G().ImpostaCella(ColCosto(), 1, QString());
  G().ImpostaCella(ColCosto(), 2, QString());
  porta().messaggi.clear();
  Esegui("MenuColonnaCosto");
  EXPECT_NEAR(Costo(1), 8.0, 1e-9);
  EXPECT_NEAR(Costo(2), 6.5, 1e-9);
  EXPECT_EQ(UltimoMessaggio(), QStringLiteral("2 prodotti modificati"));
}

TEST_F(CostiRighe, TheRegistryTakesTheNetCostAndKeepsItsHistory) {
  ApriDettaglio(TipoDocFatturaAcquisto);
  Riga(1, "C001", "1", "10", "10");
  porta().messaggi.clear();
  Esegui("MenuCostoUltimo");
  EXPECT_EQ(UltimoMessaggio(), QStringLiteral("Un prodotto modificato"));
  // The net cost 9,00 differs from 8,00: the history moves down one place.
  EXPECT_NEAR(CampoArticolo("C001", 28), 9.0, 1e-9);
  EXPECT_NEAR(CampoArticolo("C001", 29), 8.0, 1e-9);
  EXPECT_NEAR(CampoArticolo("C001", 30), 7.0, 1e-9);
  EXPECT_NEAR(CampoArticolo("C001", 60), 10.0, 1e-9);
  EXPECT_NEAR(CampoArticolo("C001", 84), 9.0, 1e-9);
  EXPECT_EQ(TestoCampoArticolo("C001", 24), QStringLiteral("03/05/2024"));
  EXPECT_EQ(TestoCampoArticolo("C001", 25), QStringLiteral("01/01/2024"));
  EXPECT_EQ(TestoCampoArticolo("C001", 26), QStringLiteral("01/01/2023"));
  // The same cost again: the history stays, the four fields are written again.
  TestataDocAttiva.REC.DGG = 10;
  Esegui("MenuCostoUltimo");
  EXPECT_NEAR(CampoArticolo("C001", 28), 9.0, 1e-9);
  EXPECT_NEAR(CampoArticolo("C001", 29), 8.0, 1e-9);
  EXPECT_EQ(TestoCampoArticolo("C001", 24), QStringLiteral("10/05/2024"));
  EXPECT_EQ(TestoCampoArticolo("C001", 25), QStringLiteral("01/01/2024"));
  // Stored in the record file, not only in the list in memory.
  ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  EXPECT_NEAR(CampoArticolo("C001", 28), 9.0, 1e-9);
}

TEST_F(CostiRighe, RisenPurchaseCostsAreWarnedAboveTheThreshold) {
  ApriDettaglio(TipoDocFatturaAcquisto);
  Riga(1, "K001", "1", "100,05");  // 0,05% above the last cost
  Riga(2, "K002", "1", "100,20");  // 0,2%
  Riga(3, "K003", "1", "106");     // 6%
  porta().messaggi.clear();
  PercAumentoCosti = 0;
  Esegui("MenuAumentoCosti");
  ASSERT_EQ(porta().messaggi.size(), 2u) << porta().testiMostrati().join('\n').toStdString();
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("\"Stucco\" ha subito un aumento del Costo di Acquisto pari al 0,2")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("\"Vernice\"")));
  porta().messaggi.clear();
  PercAumentoCosti = 5;
  Esegui("MenuAumentoCosti");
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("\"Vernice\" ha subito un aumento del Costo di Acquisto maggiore del 5%; "
                     "precisamente il 6")))
      << porta().messaggi[0].testo.toStdString();
  // Nothing on a sales document.
  porta().messaggi.clear();
  ApriDettaglio(TipoDocFattura);
  Riga(1, "K003", "1", "106");
  ControllaAumentoCosti();
  EXPECT_TRUE(porta().messaggi.empty());
}

// The check on a document built here, with no editor: the rows' net prices against the
// articles' last cost of 100,00. Above 5%: 106,00 (6%) is told; 104,00 (4%) and a row whose
// discount of 10% brings 110,00 down to 99,00 are not.
TEST_F(CostiRighe, RisenCostsAreCheckedOnTheDocumentHanded) {
  Documento doc;
  doc.Tipo = TipoDocFatturaAcquisto;
  const auto riga = [&doc](const char* codice, double prezzo, double sconto) {
    Rec_DettFatt2v rec;
    rec.CodArt = QLatin1String(codice);
    rec.DSCR = QStringLiteral("riga ") + QLatin1String(codice);
    rec.QTA1 = 1;
    rec.PRZ = prezzo;
    rec.SC1 = sconto;
    doc.Righe.Accoda(rec);
  };
  riga("K001", 104.0, 0.0);
  riga("K002", 110.0, 10.0);
  riga("K003", 106.0, 0.0);
  PercAumentoCosti = 5;
  porta().messaggi.clear();
  VerificaAumentoCosti(doc);
  ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join('\n').toStdString();
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("\"riga K003\" ha subito un aumento del Costo di Acquisto maggiore del 5%; "
                     "precisamente il 6")))
      << porta().messaggi[0].testo.toStdString();
}

TEST_F(CostiRighe, RowsThatMayTakePartInTheTotal) {
  OmaggiOk = true;
  struct Caso {
    const char* descrizione;
    const char* quantita;
    const char* sconto;
    const char* prezzo;
    bool adeguabile;
  } casi[] = {
      {"Normale", "2", "", "10", true},     {"Scontata", "2", "50+10", "10", true},
      {"Senza quantità", "", "", "10", false}, {"Sconto pieno", "2", "100", "10", false},
      {"Prezzo zero", "2", "", "", false},  {"Articolo in omaggio", "1", "", "10", false},
  };
  int riga = 1;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    G().ImpostaCella(ColDescrizione(), riga, QLatin1String(c.descrizione));
    G().ImpostaCella(ColQuantita(), riga, QLatin1String(c.quantita));
    G().ImpostaCella(ColSconto(), riga, QLatin1String(c.sconto));
    G().ImpostaCella(ColPrezzo(), riga, QLatin1String(c.prezzo));
    EXPECT_EQ(RigaAdeguabile(riga), c.adeguabile);
    ++riga;
  }
  OmaggiOk = false;
  EXPECT_TRUE(RigaAdeguabile(5));  // without gift handling a zero price takes part
}

// 10 x 10,00 at 22% is 122,00; brought to 100,00 by the discount the row reaches 81,97 of
// taxable (18,03% off), whose VAT 18,03 gives exactly 100,00.
TEST_F(CostiRighe, OneRowBroughtToATypedTotalByItsDiscount) {
  Riga(1, "C001", "10", "10");
  ASSERT_EQ(C(ColImporto(), 1), QStringLiteral("100,00"));
  G().setCurrentCell(1, ColPrezzo());
  ImpostaModoImporto(0);
  bool mostrata = false;
  porta().gestori[QStringLiteral("TFormLegTot")] = [&mostrata](QDialog& f) {
    auto& finestra = static_cast<TFormLegTot&>(f);
    mostrata = true;
    EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("122,00"));
    EXPECT_FALSE(finestra.RadioGroup_Ambito->isVisible());
    EXPECT_FALSE(finestra.Label_Centesimo->isVisible());
    finestra.RadioGroup_Modo->Pulsante(1)->click();
    finestra.Edit_Totale->setText(QStringLiteral("100"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  Esegui("MenuAssegnaTotale");
  ASSERT_TRUE(mostrata);
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("81,97"));
  EXPECT_NEAR(ConvertiReale(C(ColSconto(), 1), CodFormatoPerc), 18.03, 1e-9);
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
  EXPECT_NEAR(TestataDocAttiva.REC.TOT_FATTURA, 100.0, 1e-6);
  // The amount mode and the totals box are as they were.
  EXPECT_EQ(ModoImporto(), 0);
  EXPECT_TRUE(DettaglioModificato);
}

// 1 x 100,00 and 5 x 4,00 at 22% are 146,40. Each row first takes its share of the 24,40 to
// remove (prices 83,33 and 3,33: 121,98); the row with the highest price then takes the last
// 0,02 of taxable, 83,35 + 16,65 = 100,00, whose total is 122,00.
TEST_F(CostiRighe, SeveralRowsBroughtToATypedTotalByPrice) {
  Riga(1, "C001", "1", "100");
  Riga(2, "D001", "5", "4");
  Digita(ColDescrizione(), 3, QStringLiteral("Descrizione"));
  G().setCurrentCell(1, ColPrezzo());
  porta().gestori[QStringLiteral("TFormLegTot")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormLegTot&>(f);
    EXPECT_EQ(finestra.Edit_Totale->text(), QStringLiteral("146,40"));
    EXPECT_TRUE(finestra.RadioGroup_Ambito->isVisible());
    finestra.RadioGroup_Ambito->Pulsante(1)->click();
    finestra.RadioGroup_Modo->Pulsante(0)->click();
    finestra.Edit_Totale->setText(QStringLiteral("122,00"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  Esegui("MenuAssegnaTotale");
  EXPECT_NEAR(TestataDocAttiva.REC.TOT_FATTURA, 122.0, 1e-6);
  EXPECT_TRUE(C(ColSconto(), 1).isEmpty());
  EXPECT_TRUE(C(ColSconto(), 2).isEmpty());
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("83,35"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("3,33"));
  EXPECT_TRUE(LeggiTotaliModo);  // "tutte le righe" remembered

  // Cancelled: nothing changes.
  const QString prezzo = C(ColPrezzo(), 1);
  porta().gestori[QStringLiteral("TFormLegTot")] = [](QDialog& f) {
    test::Scrivi(f, QStringLiteral("Edit_Totale"), QStringLiteral("50"));
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  Esegui("MenuAssegnaTotale");
  EXPECT_EQ(C(ColPrezzo(), 1), prezzo);
  EXPECT_NEAR(TestataDocAttiva.REC.TOT_FATTURA, 122.0, 1e-6);
}

}  // namespace
}  // namespace qo
