// The printable values of a document, on documents built in the test and totalled by the
// store's own computation; every expected text is worked out by hand from the rules of the
// values (formats: amounts, prices, quantities and percentages with two decimals).

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "printing/custom_data.h"
#include "printing/layout/document_layout.h"
#include "printing/printing_services.h"
#include "printing/values/document_values.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/categories.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// Each test fills an invoice in memory, has it totalled, and compares numbered entries of its
// header, rows and totals with the exact text to be printed. RigaDocumentoProva is the short form
// of a row, which the fixture's Righe() turns into a real row record before computing the totals
// and starting the values. The entries depend on shared global settings, and some also on what was
// read before them, such as ditto marks and running partials. For this reason the order of the
// calls within a test matters, and a test that alters totals or options may start the values
// again.
struct RigaDocumentoProva {
  const char* codice;
  const char* descrizione;
  double quantita;
  double prezzo;
  double sconto1 = 0;
  const char* um = "pz";
};

class ValoriDocumento : public test::AmbienteTest {
 protected:
  // The formats and options are set after the base set-up, so these are the values in force when a
  // test begins. A test changes only the options it is about.
  void SetUp() override {
    AmbienteTest::SetUp();
    TroncaDecimaliOk = true;
    SeparatoreMigliaia = 0;  // "1.234,50"
    NumeroAlfanumerico = false;
    CodFormatoImporti = 12;
    CodFormatoPrezzi = 12;
    CodFormatoCosti = 12;
    CodFormatoQuantita = 12;
    CodFormatoPerc = 12;
    CodFormatoMoneta2 = 12;
    PrezziIvaCompresaOk = false;
    ScontiTestataSommatiOk = false;
    OmaggiOk = false;
    // With no article archive set, the row entries have only the document's own data to draw on.
    ArchivioArticoli = nullptr;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    T().DGG = 15;
    T().DMM = 6;
    T().DAA = 2024;
  }
  // Replaces the document's rows, so it can be called on a document that already has some. All
  // rows get 22% VAT, on which the expected tax amounts rest. The totals are computed before the
  // values are started, an order that tests changing the totals by hand repeat.
  void Righe(const std::vector<RigaDocumentoProva>& righe) {
    doc.Righe.Libera();
    for (const RigaDocumentoProva& r : righe) {
      Rec_DettFatt2v rec;
      rec.CodArt = QString::fromUtf8(r.codice);
      rec.DSCR = QString::fromUtf8(r.descrizione);
      rec.UM3 = QString::fromUtf8(r.um);
      rec.QTA1 = r.quantita;
      rec.PRZ = r.prezzo;
      rec.IVA3 = 22;
      rec.SC1 = r.sconto1;
      doc.Righe.Accoda(rec);
    }
    CalcolaTotaliDocumento(doc);
    IniziaValoriDocumento(doc);
  }
  // Rows are counted from 1 along the linked list: 1 returns the head, 3 follows Pasucc twice.
  // There is no check for the end of the list, so n must be a row that exists.
  const ARTC& R(int n) {
    const ARTC* r = doc.Righe.Testa;
    while (--n > 0) r = r->Pasucc;
    return *r;
  }
  // Entry n of a row. Passing false for importi asks for the row with its amounts withheld, as the
  // gift test does.
  QString DT(int n, int riga, bool importi = true) {
    return ValoreDettaglio(doc, n, R(riga), importi);
  }
  Rec_TestFatt2v& T() { return doc.Testata.REC; }

  Documento doc;
};

TEST_F(ValoriDocumento, DocumentNumberWithDigitsYearSeriesAndPrefix) {
  T().NUM_FATT = 7;
  doc.Bollettario = 0;
  TParametriDocumento& p = ParametriDocumento;
  EXPECT_EQ(ValoreTestata(doc, 9), QStringLiteral("07"));
  p.CifreNumeroDoc = 4;
  p.StampaAnnoOk = p.StampaBollettarioOk = p.StampaPrefissoNOk = true;
  // The parts come in the order prefix, number padded to four digits, year, series. Series 0
  // prints as A, so series 2 below prints as C.
  EXPECT_EQ(ValoreTestata(doc, 9), QStringLiteral("N. 0007/2024/A"));
  doc.Bollettario = 2;
  p.StampaAnnoOk = false;
  EXPECT_EQ(ValoreTestata(doc, 9), QStringLiteral("N. 0007/C"));
}

TEST_F(ValoriDocumento, HeaderEntries) {
  // The colon and the hyphen each become a space and the spaces around them stay, which is why
  // entry 1 is expected with two spaces after "Rossi" and three after "Mario".
  T().DestFattNom1 = QStringLiteral("Rossi: Mario - srl");
  T().Cap = QStringLiteral("20100");
  T().DestFattCit = QStringLiteral("Milano");
  T().Prov = QStringLiteral("MI");
  T().DestMercNom = QStringLiteral("Magazzino");
  T().NumDoc = 12;
  T().SCONTO2PERC = 5;
  // Entry 31 prints this fraction as a percentage, 0.05 giving "5,00". The value 12 set further
  // down leaves the entry empty.
  T().TrasportoDoc = 0.05;
  // The negative percentage comes out at entry 25 without its sign, as "4,00", and entry 26 stays
  // empty.
  T().PercContrb3 = -4;
  T().RgG = 1;
  T().RgM = 7;
  T().RgA = 2024;
  struct Caso {
    int n;
    const char* atteso;
  };
  for (const Caso& c : {Caso{1, "Rossi  Mario   srl"}, Caso{4, "20100 Milano MI"},
                        Caso{5, "Magazzino"}, Caso{10, "15/06/2024"}, Caso{11, "12"},
                        Caso{14, "* * * SEGUE * * *"}, Caso{18, "5"}, Caso{19, ""},
                        Caso{25, "4,00"}, Caso{26, ""}, Caso{31, "5,00"}, Caso{36, "01/07/2024"},
                        Caso{44, ""}}) {
    EXPECT_EQ(ValoreTestata(doc, c.n), QString::fromUtf8(c.atteso)) << c.n;
  }
  T().TrasportoDoc = 12;
  EXPECT_EQ(ValoreTestata(doc, 31), QString());
  NumeroPagina = 3;
  EXPECT_EQ(ValoreTestata(doc, 13), QStringLiteral("3"));
  // The goods destination is printed only for the types the office issues.
  doc.Tipo = TipoDocFatturaAcquisto;
  EXPECT_EQ(ValoreTestata(doc, 5), QString());
}

TEST_F(ValoriDocumento, RowEntriesWithDiscountsAndCodedQuantity) {
  // Row 1 by hand: 1234.5 x 2 = 2469.00; less 10% the unit price is 1.80 and the amount 2222.10;
  // with 22% VAT it is 2710.962, printed as 2.710,96. Row 2 has no code and no quantity: entry 41
  // still counts it, but entry 43 skips it, so row 3 is third in one count and second in the
  // other.
  Righe({{"A1", "Vite", 1234.5, 2, 10}, {"", "Nota", 0, 0}, {"B2", "Dado", 3, 1.5}});
  struct Caso {
    int n, riga;
    const char* atteso;
  };
  for (const Caso& c : {Caso{1, 1, "A1"}, Caso{3, 1, "1.234,50"}, Caso{5, 1, "2,00"},
                        Caso{7, 1, "2.469,00"}, Caso{8, 1, "1,80"}, Caso{9, 1, "2.222,10"},
                        Caso{10, 1, "AEGH,MZ"}, Caso{11, 1, "10,00"}, Caso{14, 1, "10,00"},
                        Caso{20, 1, "2.710,96"}, Caso{41, 1, "1"}, Caso{43, 1, "1"},
                        Caso{41, 2, "2"}, Caso{43, 2, ""}, Caso{41, 3, "3"}, Caso{43, 3, "2"},
                        Caso{9, 3, "4,50"}, Caso{21, 3, ""}}) {
    EXPECT_EQ(DT(c.n, c.riga), QString::fromUtf8(c.atteso)) << c.n << " row " << c.riga;
  }
  // The same rows asked out of order give the same positions.
  EXPECT_EQ(DT(43, 3), QStringLiteral("2"));
  // Going back to row 1 after row 3 must not carry the count on: the position belongs to the row,
  // not to the number of calls.
  EXPECT_EQ(DT(41, 1), QStringLiteral("1"));
}

TEST_F(ValoriDocumento, DittoMarksForRepeatedRowsStartAgainOnANewPage) {
  OmettiDescrizioniUguali = true;
  // The rows differ only in quantity, which does not stop the second from counting as a repeat.
  Righe({{"A1", "Vite", 1, 1}, {"A1", "Vite", 2, 1}, {"A1", "Vite", 3, 1}});
  EXPECT_EQ(DT(2, 1), QStringLiteral("Vite"));
  EXPECT_EQ(DT(2, 2), QStringLiteral("\"   \"   \""));
  // Row 3 repeats row 2, but as the first row read on the new page it must print its description
  // in full, since the row its ditto marks would refer to is on the page before.
  IniziaPaginaValori();
  EXPECT_EQ(DT(2, 3), QStringLiteral("Vite"));
}

TEST_F(ValoriDocumento, GiftRowsAndTheHundredPercentText) {
  ParametriDocumento.ScrittaSconto100 = QStringLiteral("OMAGGIO");
  Righe({{"A1", "Vite", 2, 5}, {"A2", "Dado", 1, 8, 100}});
  // With the amounts withheld an ordinary row leaves these entries empty, while the row discounted
  // by 100% below still prints its text.
  EXPECT_EQ(DT(7, 1, false), QString());
  EXPECT_EQ(DT(9, 1, false), QString());
  EXPECT_EQ(DT(20, 1, false), QString());
  EXPECT_EQ(DT(9, 2, false), QStringLiteral("OMAGGIO"));
  EXPECT_EQ(DT(8, 2), QStringLiteral("OMAGGIO"));
  // The text takes the place of the discounted price only; the price before the discount is still
  // printed.
  EXPECT_EQ(DT(5, 2), QStringLiteral("8,00"));
}

TEST_F(ValoriDocumento, GuaranteeRowsPrintTheirTextInPlaceOfThePrice) {
  ProdottiGaranzia = true;
  UMGaranzia = QStringLiteral("**");
  TestoGaranzia = QStringLiteral("In garanzia");
  // A row is under guarantee when its unit of measure equals UMGaranzia. The second row keeps the
  // default "pz" and so prints its price.
  Righe({{"A1", "Pompa", 1, 50, 0, "**"}, {"A2", "Filtro", 1, 5}});
  EXPECT_EQ(DT(5, 1), QStringLiteral("In garanzia"));
  EXPECT_EQ(DT(8, 1), QStringLiteral("In garanzia"));
  EXPECT_EQ(DT(5, 2), QStringLiteral("5,00"));
}

TEST_F(ValoriDocumento, PartialRowsCloseTheRunningTotals) {
  StampaParziali = true;
  CodiceParziale = QStringLiteral("PZ");
  // A row whose code starts with CodiceParziale is a partial, and the rest of the code picks what
  // it sums: QTA the quantities, PRZ the amounts.
  Righe({{"A1", "a", 1, 10}, {"A2", "b", 2, 10}, {"A3", "c", 3, 10}, {"PZQTA", "Parziale", 0, 0},
         {"A4", "d", 4, 10}, {"PZQTA", "Parziale", 0, 0}, {"A5", "e", 1, 7}, {"PZPRZ", "Tot", 0, 0}});
  // These results are dropped on purpose: reading a row's entry is what adds it to the running
  // total, so rows 1 to 3 are read before the partial in row 4 is asked for 1 + 2 + 3 = 6.
  for (int r = 1; r <= 3; ++r) DT(3, r);
  EXPECT_EQ(DT(3, 4), QStringLiteral("6,00"));
  for (int n : {7, 9, 17, 20}) EXPECT_EQ(DT(n, 4), QString()) << n;
  DT(3, 5);
  // The count began again after the first partial, so only the 4 of row 5 is in it, not 10.
  EXPECT_EQ(DT(3, 6), QStringLiteral("4,00"));
  // Amount partial: the row amounts since the start (rows 1-5 through entry 9 only once).
  for (int r : {1, 2, 3, 5, 7}) DT(9, r);
  EXPECT_EQ(DT(9, 8), QStringLiteral("107,00"));  // 10 + 20 + 30 + 40 + 7
  // An amount partial fills the amount entry and leaves the quantity empty.
  EXPECT_EQ(DT(3, 8), QString());
}

TEST_F(ValoriDocumento, NoPricesLeavesPartialsUnlessNoTotalsToo) {
  StampaParziali = true;
  CodiceParziale = QStringLiteral("PZ");
  OpzioniStampaDoc.NonStamparePrezzi = true;
  Righe({{"A1", "a", 2, 10}, {"PZPRZ", "Tot", 0, 0}});
  EXPECT_EQ(DT(5, 1), QString());
  EXPECT_EQ(DT(7, 1), QString());
  EXPECT_EQ(DT(3, 1), QStringLiteral("2,00"));
  // Hiding the prices does not stop the summing: row 1 printed nothing at entry 7, yet its 2 x 10
  // is in the partial.
  EXPECT_EQ(DT(7, 2), QStringLiteral("20,00"));
  OpzioniStampaDoc.NonStampareTotali = true;
  // The values are started again under the new option and row 1 is read once more, so the partial
  // is asked for after an amount has gone by and still prints nothing.
  IniziaValoriDocumento(doc);
  DT(7, 1);
  EXPECT_EQ(DT(7, 2), QString());
}

// A summary line the document does not use prints no VAT code (not the "0" of its empty
// rate); the used line prints its code.
TEST_F(ValoriDocumento, UnusedVatSummaryLinesPrintNothing) {
  Righe({{"A1", "Vite", 2, 50}});  // one rate: line 1 only
  IniziaValoriDocumento(doc);
  EXPECT_EQ(ValoreTotali(doc, 1), QStringLiteral("22"));
  for (int n : {4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ValoreTotali(doc, n), QString());
  }
}

TEST_F(ValoriDocumento, TotalsWithTheGiftVat) {
  Righe({{"A1", "Vite", 2, 50}});  // taxable 100, VAT 22
  // Tax and total are raised with no row behind them. The summary line accounts for 22.00 of the
  // 26.40 tax, and the remaining 4.40 is what the last line prints as "Omaggio".
  T().TOT_IMPOSTA += 4.40;
  T().TOT_FATTURA += 4.40;
  // Started again so that the entries are worked out from the totals just changed.
  IniziaValoriDocumento(doc);
  EXPECT_EQ(ValoreTotali(doc, 2), QStringLiteral("100,00"));
  EXPECT_EQ(ValoreTotali(doc, 3), QStringLiteral("22,00"));
  EXPECT_EQ(ValoreTotali(doc, 10), QString());
  EXPECT_EQ(ValoreTotali(doc, 11), QStringLiteral("Omaggio"));
  EXPECT_EQ(ValoreTotali(doc, 12), QStringLiteral("4,40"));
  EXPECT_EQ(ValoreTotali(doc, 14), QStringLiteral("26,40"));
  EXPECT_EQ(ValoreTotali(doc, 15), QStringLiteral("126,40"));
  EXPECT_EQ(ValoreTotali(doc, 37), QStringLiteral("126,40"));
  // Entries 48 and 49 split 126,40 into its whole part and its decimals, with a space between the
  // digits.
  EXPECT_EQ(ValoreTotali(doc, 48), QStringLiteral("1 2 6"));
  EXPECT_EQ(ValoreTotali(doc, 49), QStringLiteral("4 0"));
  EXPECT_EQ(ValoreTotali(doc, 34), QStringLiteral("2,00"));
  EXPECT_EQ(ValoreTotali(doc, 21), QStringLiteral("100,00"));
  EXPECT_EQ(ValoreTotali(doc, 16), QString());
  OpzioniStampaDoc.NonStampareTotali = true;
  EXPECT_EQ(ValoreTotali(doc, 15), QString());
}

TEST_F(ValoriDocumento, ZeroTotalIsShownWhereTheRowSaysSo) {
  // With no rows the totals are still computed, all zero. Entry 13 leaves a zero blank, while 15
  // and 44 print it.
  Righe({});
  EXPECT_EQ(ValoreTotali(doc, 13), QString());
  EXPECT_EQ(ValoreTotali(doc, 15), QStringLiteral("0,00"));
  EXPECT_EQ(ValoreTotali(doc, 44), QStringLiteral("0,00"));
}

TEST_F(ValoriDocumento, SecondCurrencyBeforeAndInTheFinalBlock) {
  Righe({{"A1", "Vite", 1, 10}});  // 10 + 2,20 VAT = 12,20
  // Lire: 1936,27 per euro.
  EXPECT_EQ(DT(17, 1), QStringLiteral("19.362,70"));
  // A reference before the final block: the converted document total.
  EXPECT_EQ(ValoreTotali(doc, 20), QStringLiteral("23.622,49"));
  // The final block: taxable and tax converted and rounded, printed from 150 down to 1.
  PreparaSecondaValuta(doc);
  // 2.20 x 1936.27 = 4259.794, rounded to 4.259,79. Tax and taxable are rounded separately, and
  // 19.362,70 + 4.259,79 gives the same 23.622,49 as converting the total of 12.20 directly.
  EXPECT_EQ(ValoreTotali(doc, 25), QStringLiteral("4.259,79"));
  EXPECT_EQ(ValoreTotali(doc, 24), QStringLiteral("19.362,70"));
  EXPECT_EQ(ValoreTotali(doc, 20), QStringLiteral("23.622,49"));
  // An exchange rate held in the additional data.
  ParametriDocumento.RigaCambio = 20;
  // RigaCambio names the additional answer that holds the rate, here number 20. The rate is
  // written with a decimal comma and replaces the lire rate: 10 x 1.1 = 11.00.
  T().RISPOSTE3[20] = QStringLiteral("1,1");
  EXPECT_EQ(DT(17, 1), QStringLiteral("11,00"));
}

TEST_F(ValoriDocumento, CategoriesAsNumberDescriptionOrBoth) {
  TabellaCategorie[0][5] = QStringLiteral("Grossisti");
  T().CodCli1 = 5;
  EXPECT_EQ(ValoreTestata(doc, 39), QStringLiteral("5"));
  ParametriDocumento.TipoStampaCategorie = 1;
  EXPECT_EQ(ValoreTestata(doc, 39), QStringLiteral("Grossisti"));
  ParametriDocumento.TipoStampaCategorie = 2;
  EXPECT_EQ(ValoreTestata(doc, 39), QStringLiteral("5-Grossisti"));
  // Code 0 means no category, so even the mode that joins number and description prints nothing,
  // not "0-".
  T().CodCli1 = 0;
  EXPECT_EQ(ValoreTestata(doc, 39), QString());
  ParametriDocumento.TipoStampaCategorie = 1;
  // Category 7 was given no description, so the description mode falls back on the number.
  EXPECT_EQ(NomeCategoriaStampa(0, 7), QStringLiteral("7"));
}

TEST_F(ValoriDocumento, AdditionalDataAndWeights) {
  T().RISPOSTE3[3] = QStringLiteral("  Porto franco ");
  EXPECT_EQ(ValoreDatoAggiuntivo(doc, 3), QStringLiteral("Porto franco"));
  EXPECT_EQ(ValoreDatoAggiuntivo(doc, 34), QString());
  Righe({{"A1", "Vite", 3, 1}});
  // R() returns a const row, but the rows of doc are not const objects, so the cast may write to
  // them. The weight is set after Righe() because the short row form has no field for it. Entry 39
  // is then 3 x 0.5 = 1.50.
  const_cast<ARTC&>(R(1)).Peso3 = 0.5;
  EXPECT_EQ(DT(38, 1), QStringLiteral("0,50"));
  EXPECT_EQ(DT(39, 1), QStringLiteral("1,50"));
  OpzioniStampaDoc.NonStamparePeso = true;
  EXPECT_EQ(DT(39, 1), QString());
}

TEST_F(ValoriDocumento, CustomisableDataAreRebuiltFromTheContainersWhenMarked) {
  AzzeraRigheEtichettaValore();
  AggiungiRigaEtichettaValore(QStringLiteral("vecchio"), QStringLiteral("a"));
  QStringList liste;
  QList<int> tipi;
  // The service records its arguments and refills the list with one known line, so the test can
  // tell a rebuilt list from the old one and count the rebuilds.
  ServiziStampa().PreparaStampaVuoti = [&liste, &tipi](const QString& lista, int tipo) {
    liste.append(lista);
    tipi.append(tipo);
    AzzeraRigheEtichettaValore();
    AggiungiRigaEtichettaValore(QStringLiteral("12"), QStringLiteral("Consegnati"));
  };
  // A purchase document: its unit values are in the cost format, whatever document is in the
  // editor.
  doc.Tipo = TipoDocFatturaAcquisto;
  T().sVuotiDoc = QStringLiteral("CASSA|3|");
  EXPECT_EQ(ValoreChiave(doc, 1), QStringLiteral("vecchio"));
  // The mark alone triggers the rebuild: the read before it returned the old line. The next read
  // rebuilds the list and clears the mark, so the read after that uses the list as it is.
  RiepilogoVuotiDaRicostruire = true;
  EXPECT_EQ(ValoreChiave(doc, 1), QStringLiteral("12"));
  EXPECT_FALSE(RiepilogoVuotiDaRicostruire);
  EXPECT_EQ(ValoreChiave(doc, 2), QString());
  // A single element shows that the three reads made only one rebuild, and that it was given the
  // containers' text of this document.
  EXPECT_EQ(liste, QStringList{QStringLiteral("CASSA|3|")});
  EXPECT_EQ(tipi, QList<int>{TipoDocFatturaAcquisto});
}

}  // namespace
}  // namespace qo
