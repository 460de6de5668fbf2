// Typing rows: codes looked up in the articles registry fill the row (description, unit, price
// of the document's list or of the price table by quantity, VAT), the shorthands of the cells,
// numbers checked and re-formatted, the Enter key by the type's typing rule, scale barcodes,
// repeated columns and several articles at once.

#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/price_table.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/scripted_port.h"

#include <QCheckBox>

namespace qo {
namespace {

// The party's "IVA" box and a new document's cost VAT rates, on values: ticked unless the
// party's VAT field reads "N" (trimmed, any case); unticked, the transport and sundry-cost
// rates become 0; ticked with a rate that is not zero, they take it; else they stay.
TEST(IvaIntestatario, TheBoxAndTheCostRatesOfANewDocument) {
  // "NO" is the telling case: the whole trimmed field is compared with "N", so a value that merely
  // starts with that letter leaves the box ticked.
  struct Spunta {
    const char* campo;
    bool spuntata;
  } spunte[] = {{"n", false}, {" N ", false}, {"22", true}, {"", true}, {"NO", true}};
  for (const Spunta& c : spunte) {
    SCOPED_TRACE(c.campo);
    EXPECT_EQ(IvaClienteSpuntata(QString::fromLatin1(c.campo)), c.spuntata);
  }
  // Both rates start at 4, a value that differs from 0 and from 10, so each outcome can be told
  // apart: zeroed, replaced by the party's rate, or left as it was.
  struct Spese {
    const char* nome;
    bool iva;
    double aliquota;
    float attesa;
  } spese[] = {{"NonSpuntata", false, 22.0, 0.0f},
               {"SpuntataConAliquota", true, 10.0, 10.0f},
               {"SpuntataSenzaAliquota", true, 0.0, 4.0f}};
  for (const Spese& c : spese) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v t;
    t.IVATRASP = 4.0f;
    t.IVAVARIE = 4.0f;
    IvaSpeseDaCliente(c.iva, c.aliquota, t);
    EXPECT_EQ(t.IVATRASP, c.attesa);
    EXPECT_EQ(t.IVAVARIE, c.attesa);
  }
}

// Opens an invoice's rows grid on a small articles registry. The cases below type into that grid
// and read the cells back, so the values in the registry are the source of the expected prices,
// costs and quantities.
class ImmissioneRighe : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // Each pair is a field number and its text, with a decimal comma. Field 6 is the first list
    // price and 7 the second, 28 the cost, 62 a default quantity, 88 the repeat letters, and 72
    // the number of the article's price table.
    CreaArticoli({
        {{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}, {7, "0,45"}, {28, "0,20"}},
        {{1, "A002"}, {3, "Dado M8"}, {4, "PZ"}, {5, "22"}, {6, "0,30"}},
        {{1, "A003"}, {3, "Rondella"}, {4, "PZ"}, {5, "10"}, {6, "0,10"}, {62, "3"}, {88, "QZ"}},
        {{1, "T001"}, {3, "Cavo a metri"}, {4, "MT"}, {5, "22"}, {6, "9,00"}, {72, "15"}},
        {{1, "2112345"}, {3, "Formaggio al peso"}, {4, "KG"}, {5, "4"}, {6, "18,00"}},
    });
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(ImmissioneRighe, ATypedCodeFillsTheRowAndTheCursorGoesToTheQuantity) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Vite M8"));
  EXPECT_EQ(C(ColUnita(), 1), QStringLiteral("PZ"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("1"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("0,50"));
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("22"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("0,50"));
  // The expected text passes through TestoCostoRiga, so this holds whatever form the cost column
  // shows the 0,20 in.
  EXPECT_EQ(C(ColCosto(), 1), TestoCostoRiga(QStringLiteral("0,20")));
  EXPECT_TRUE(DettaglioModificato);
  // Without typing the description the row's quantity is the next cell.
  EXPECT_EQ(G().currentRow(), 1);
  EXPECT_EQ(G().currentColumn(), ColQuantita());

  // The amount is recomputed from the cells: 3 x 0,50 = 1,50. Enter then moves on to the discount
  // cell.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("3"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("1,50"));
  EXPECT_EQ(G().currentColumn(), ColSconto());
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(ImmissioneRighe, ThePriceComesFromTheDocumentsPriceList) {
  // List 2 selects field 7 of the article, 0,45, instead of the 0,50 of field 6. The code is typed
  // in lower case to show that the search ignores case and that the cell takes the registry's
  // spelling.
  TestataDocAttiva.REC.Listino = 2;
  DigitaEInvio(ColCodice(), 1, QStringLiteral("a001"));
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("A001"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("0,45"));
}

TEST_F(ImmissioneRighe, AnUnknownCodeIsToldAndKeptAsTyped) {
  // Row 2 is used and row 1 left empty, which is why two rows are counted after the grid is
  // stored: the empty row above keeps its place, and the last stored row is the one with the
  // unknown code.
  DigitaEInvio(ColCodice(), 2, QStringLiteral("ZZ9"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("ZZ9"));
  EXPECT_TRUE(C(ColDescrizione(), 2).isEmpty());
  EXPECT_EQ(C(0, 2), QStringLiteral("New"));
  EXPECT_GE(porta().bip, 1);
  // An assertion that stops the case, since the next line reads the first message and would index
  // an empty list without it.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non in anagrafica: ZZ9")));
  // The row is kept as typed when the document is stored.
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 2);
  EXPECT_EQ(UltimaRigaDocAttivo->REC.CodArt, QStringLiteral("ZZ9"));
}

TEST_F(ImmissioneRighe, NumbersThatAreNotNumbersAreToldAndKept) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A002"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("tre"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("tre"));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Valore numerico errato (tre)")));
  porta().messaggi.clear();
  // The quantity still holds "tre" here, so the texts shown are searched together instead of
  // relying on the position of the message about "dieci".
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("dieci"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("dieci"));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Valore numerico errato (dieci)")));
  // An arithmetic expression is a number.
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("1"));
  // Typing and Enter are separate steps so that the messages can be cleared between them: what
  // remains afterwards comes from Enter alone, which evaluates 2*3 to 6.
  Digita(ColQuantita(), 1, QStringLiteral("2*3"));
  porta().messaggi.clear();
  Invio();
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("6"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(ImmissioneRighe, ShorthandsOfTheCells) {
  // Two different texts are needed to tell the shorthands apart: "+" copies the same column from
  // the row just above, while "++" and a number copies it from that row, here row 1.
  DigitaEInvio(ColDescrizione(), 1, QStringLiteral("prima"));
  DigitaEInvio(ColDescrizione(), 2, QStringLiteral("seconda"));
  DigitaEInvio(ColDescrizione(), 3, QStringLiteral("+"));
  EXPECT_EQ(C(ColDescrizione(), 3), QStringLiteral("seconda"));
  DigitaEInvio(ColDescrizione(), 4, QStringLiteral("++1"));
  EXPECT_EQ(C(ColDescrizione(), 4), QStringLiteral("prima"));

  // "++d" expands to a delivery note reference with the number and the day left blank to be filled
  // in. The document type decides the ending: the invoice gets " PV", the purchase invoice opened
  // next does not.
  DigitaEInvio(ColDescrizione(), 5, QStringLiteral("++d"));
  EXPECT_EQ(C(ColDescrizione(), 5), QStringLiteral("DdT N.  del /05/2024 PV"));
  ApriDettaglio(TipoDocFatturaAcquisto);
  DigitaEInvio(ColDescrizione(), 1, QStringLiteral("++d"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("DdT N.  del /05/2024"));
}

TEST_F(ImmissioneRighe, AQuantityWithoutDescriptionGetsADash) {
  // A quantity typed in an otherwise empty row puts "-" in the description. The second entry then
  // finds a described row and fills its VAT.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("2"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("-"));
  // Once the row has a description too, the VAT comes from the settings.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("3"));
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("22"));
}

TEST_F(ImmissioneRighe, EnterFollowsTheLastTypedColumn) {
  // This global names the column where typing a row ends. Enter in that column goes to column 1 of
  // the next row instead of the next cell.
  UltimaColonnaDigitata = ColQuantita();
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("2"));
  EXPECT_EQ(G().currentRow(), 2);
  EXPECT_EQ(G().currentColumn(), 1);
  // On the last row it stays there.
  const int ultima = G().rowCount() - 1;
  DigitaEInvio(ColQuantita(), ultima, QStringLiteral("2"));
  EXPECT_EQ(G().currentRow(), ultima);

  UltimaColonnaDigitata = ColCodice();
  // The count is taken beforehand because earlier entries may have beeped already; only the one
  // beep of this code entry is measured.
  const int bip = porta().bip;
  DigitaEInvio(ColCodice(), 3, QStringLiteral("A002"));
  EXPECT_EQ(G().currentRow(), 4);
  EXPECT_EQ(porta().bip, bip + 1);

  UltimaColonnaDigitata = ColQuantita();
  // Ctrl+Enter goes the other way: from the first column of row 5 it returns to row 4, in the
  // column where typing ends.
  G().setCurrentCell(5, 1);
  Tasto(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(G().currentRow(), 4);
  EXPECT_EQ(G().currentColumn(), ColQuantita());
}

TEST_F(ImmissioneRighe, RepeatLettersTakeTheRowAbove) {
  DigitaEInvio(ColDescrizione(), 3, QStringLiteral("sopra"));
  DigitaEInvio(ColQuantita(), 3, QStringLiteral("2"));
  DigitaEInvio(ColPrezzo(), 3, QStringLiteral("10"));
  // The "QZ" of A003 makes the new row draw its quantity and price from row 3. The price becomes
  // 10,00 instead of the article's own 0,10, and the amount is 6 x 10,00 = 60,00.
  DigitaEInvio(ColCodice(), 4, QStringLiteral("A003"));
  EXPECT_EQ(C(ColQuantita(), 4), QStringLiteral("6"));  // its default 3 times the 2 above
  EXPECT_EQ(C(ColPrezzo(), 4), QStringLiteral("10,00"));
  EXPECT_EQ(C(ColImporto(), 4), QStringLiteral("60,00"));
}

TEST_F(ImmissioneRighe, SelectedArticlesFillConsecutiveRows) {
  // ValidoSel marks the selected articles. The walk along the linked list writes it on every
  // element, so no earlier selection survives; only the three codes beginning with "A" are chosen.
  for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
    e->ValidoSel = LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1).startsWith(QLatin1Char('A'));
  // The current cell decides where filling begins: three articles from row 2 occupy rows 2, 3 and
  // 4, and the cursor ends on the last one. CodiciImmessi lists the codes in that order, each
  // followed by a bar.
  G().setCurrentCell(2, ColCodice());
  ImmettiCodiceArticolo(false, false);
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("A001"));
  EXPECT_EQ(C(ColCodice(), 3), QStringLiteral("A002"));
  EXPECT_EQ(C(ColCodice(), 4), QStringLiteral("A003"));
  EXPECT_EQ(G().currentRow(), 4);
  EXPECT_EQ(CodiciImmessi, QStringLiteral("A001|A002|A003|"));
}

TEST_F(ImmissioneRighe, ReplacingAnArticleKeepsQuantityPriceAndVatWhenAsked) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("4"));
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("7"));
  // With this box unticked, the new article changes the code and description but leaves the typed
  // figures: 4 x 7,00 = 28,00, not a price of 0,30 from A002.
  FinestraDettaglio().CheckBox_AggQta->setChecked(false);
  for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
    e->ValidoSel = LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1) == QLatin1String("A002");
  G().setCurrentCell(1, ColCodice());
  ImmettiCodiceArticolo(false, false);
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("A002"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Dado M8"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("4"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("7,00"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("28,00"));
}

TEST_F(ImmissioneRighe, AScaleBarcodeGivesTheArticleAndItsWeight) {
  // Scale barcodes are recognised through these registry settings; "20 21" lists the accepted
  // prefixes, and the code typed below begins with 21.
  ArchivioArticoli->DAT.RicCodBarre_PesoOk = true;
  ArchivioArticoli->DAT.ListaRicCodBarre_Peso = QStringLiteral("20 21");
  ArchivioArticoli->DAT.DecimCodBarre_Peso = 4;
  // The first seven digits, 2112345, are the article's code, and the following 01250 give the
  // weight 1,25. The amount is 1,25 x 18,00 = 22,50.
  DigitaEInvio(ColCodice(), 1, QStringLiteral("2112345012505"));
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("2112345"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("1,25"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("22,50"));
  // The weight read from the barcode is held in a global, which must be empty again once the row
  // has taken it.
  EXPECT_TRUE(PesoDaCodiceLetto.isEmpty());
}

TEST_F(ImmissioneRighe, ThePriceTableByQuantityPricesTheRow) {
  TabellaPrezziQtaOk = true;
  TabellaPrezziUnicaOk = false;
  TabellaPrezziQta tabella = TabellaPrezziVuota(QStringLiteral("Cavo"));
  tabella.Dimensiona(4);
  // Slot 0 is a null placeholder so that indexes match the table's columns; the loop starts at 1
  // and never reads it. Row 0 of the table holds the quantity thresholds and row 1 the prices.
  const char* soglie[] = {nullptr, "1", "10", "50"};
  const char* prezzi[] = {nullptr, "5,00", "4,50", "4,00"};
  for (int c = 1; c <= 3; ++c) {
    tabella.ImpostaCella(c, 0, QString::fromLatin1(soglie[c]));
    tabella.ImpostaCella(c, 1, QString::fromLatin1(prezzi[c]));
  }
  // Number 15 is the one in field 72 of T001, which is how the article finds this table.
  ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(15), tabella));

  DigitaEInvio(ColCodice(), 1, QStringLiteral("T001"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("5,00"));
  // A threshold includes its own quantity: exactly 10 already earns 4,50, so the amount is 45,00.
  // Past the last threshold, as with 60, the last price applies.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("10"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("4,50"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("45,00"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("60"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("4,00"));
  // Without a table the list price stays.
  TabellaPrezziQtaOk = false;
  DigitaEInvio(ColCodice(), 2, QStringLiteral("T001"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("9,00"));
}

// A price table cut short is not read as a table with empty prices: the row keeps the list
// price, and the person is told which table file is damaged.
TEST_F(ImmissioneRighe, ACutPriceTableIsToldAndTheRowKeepsTheListPrice) {
  TabellaPrezziQtaOk = true;
  TabellaPrezziUnicaOk = false;
  TabellaPrezziQta tabella = TabellaPrezziVuota(QStringLiteral("Cavo"));
  tabella.Dimensiona(3);
  tabella.ImpostaCella(1, 0, QStringLiteral("1"));
  tabella.ImpostaCella(2, 0, QStringLiteral("10"));
  tabella.ImpostaCella(1, 1, QStringLiteral("5,00"));
  tabella.ImpostaCella(2, 1, QStringLiteral("4,50"));
  const QString percorso = NomeFileTabPrz(15);
  ASSERT_TRUE(SalvaTabellaPrezzi(percorso, tabella));
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, dati));
  // Cut after the first price: the second price line is gone.
  dati.chop(QByteArrayLiteral("4,50\r\n").size());
  ASSERT_TRUE(platform::SalvaFileIntero(percorso, dati));

  porta().messaggi.clear();
  DigitaEInvio(ColCodice(), 1, QStringLiteral("T001"));
  // An intact table would give 4,50 here. The surviving 5,00 is not used either: a damaged table
  // is refused as a whole, and the price stays at the 9,00 of the list.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("10"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("9,00"));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(percorso));
}

// The fill of a row of a document built here takes the VAT rate of the party handed with it:
// the party's rate when it has one, else the article's; none when "IVA" is not ticked.
TEST_F(ImmissioneRighe, TheArticleFillTakesTheVatOfThePartyHandedDown) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  ELEM* articolo = CercaArticoloCodice(QStringLiteral("A002"), 1);
  ASSERT_NE(articolo, nullptr);
  // Varies just the two VAT inputs. The row reader passed in returns blank cells, so nothing comes
  // from the open grid, and a missing result becomes "(nessuno)" so that it cannot pass for an
  // empty VAT.
  const auto iva = [&](bool applicata, double parte) {
    ScelteArticoloRiga s;
    s.ivaApplicata = applicata;
    s.parte.iva = parte;
    const std::optional<ArticoloPerRiga> a =
        ArticoloPerRigaDi(doc, articolo, 1, s, [](int) { return CelleRigaDettaglio{}; });
    return a ? a->iva : QStringLiteral("(nessuno)");
  };
  EXPECT_EQ(iva(true, 10.0), QStringLiteral("10"));
  EXPECT_EQ(iva(true, 0.0), QStringLiteral("22"));
  EXPECT_EQ(iva(false, 10.0), QString());
}

TEST_F(ImmissioneRighe, APartyExemptFromVatLeavesTheVatEmpty) {
  FinestraDettaglio().CheckBox_Iva->setChecked(false);
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  EXPECT_TRUE(C(ColIva(), 1).isEmpty());
  FinestraDettaglio().CheckBox_Iva->setChecked(true);
  // The party's rate of 10 prevails over the 22 in the article's record.
  IvaIntestatario = 10;
  DigitaEInvio(ColCodice(), 2, QStringLiteral("A002"));
  EXPECT_EQ(C(ColIva(), 2), QStringLiteral("10"));
}

// A VAT rate of 0 typed by the person stays 0 (the row is stored with it); only an empty VAT
// cell takes the default rate.
TEST_F(ImmissioneRighe, AZeroVatTypedStaysZeroAndOnlyAnEmptyCellTakesTheDefault) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("22"));
  // Set after the article has filled the row with 22, so the default is now 10: a typed zero
  // mistaken for an empty cell would show up as 10.
  IvaIntestatario = 10;
  for (const char* zero : {"0", "0,00", " 0 "}) {
    SCOPED_TRACE(zero);
    DigitaEInvio(ColIva(), 1, QString::fromLatin1(zero));
    EXPECT_EQ(C(ColIva(), 1), QStringLiteral("0"));
    EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("0,50"));
  }
  // Changing another cell recomputes the row, and this must not refill the VAT either.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("3"));
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("0"));
  // Emptied: the party's rate.
  DigitaEInvio(ColIva(), 1, QString());
  EXPECT_EQ(C(ColIva(), 1), QStringLiteral("10"));
  // Zero is typed again because the cell now holds 10, and the stored row has to show the zero
  // reaching the record.
  DigitaEInvio(ColIva(), 1, QStringLiteral("0"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_EQ(UltimaRigaDocAttivo->REC.IVA3, 0.0);
  EXPECT_EQ(UltimaRigaDocAttivo->REC.QTA1, 3.0);
}

TEST_F(ImmissioneRighe, TheSupplierCodeIsStoredInTheFirstFreeSlot) {
  RecArchivio* a = ArchivioArticoli;
  // Two supplier code slots, with a step of 1 between them, so the second lies in the field right
  // after the first.
  a->DAT.NumCodFornit = 2;
  a->DAT.PasCodFornit = 1;
  ELEM* vite = CercaArticoloCodice(QStringLiteral("A001"), 1);
  ASSERT_NE(vite, nullptr);
  vite->ValidoSel = true;
  // The article to update is the one marked by ValidoSel. The code is stored without its outer
  // spaces, and the next call, differing only in case, counts as the same code and takes no second
  // slot.
  AssociaCodiceFornitoreArticolo(QStringLiteral(" f-77 "));
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, vite, 14), QStringLiteral("f-77"));
  AssociaCodiceFornitoreArticolo(QStringLiteral("F-77"));  // already there: nothing changes
  AssociaCodiceFornitoreArticolo(QStringLiteral("G-1"));
  // NumCampoAttivo turns field number 14 into its position in the record. The second slot is
  // therefore read by position, with LeggiCampoElementoPulito, not by field number.
  const int secondo = NumCampoAttivo(a, 14) + 1;
  EXPECT_EQ(LeggiCampoElementoPulito(a, vite, secondo), QStringLiteral("G-1"));
  AssociaCodiceFornitoreArticolo(QStringLiteral("H-2"));  // every slot full: the last one
  EXPECT_EQ(LeggiCampoElementoPulito(a, vite, secondo), QStringLiteral("H-2"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, vite, 14), QStringLiteral("f-77"));
}

TEST_F(ImmissioneRighe, NothingChangesInADocumentThatMayNotChange) {
  // The flag is set first and the controls refreshed after it, so that they take the locked state
  // before the typing. The empty description shows that the article's fill did not run.
  DocModificabileOk = false;
  AbilitaComandiDettaglio();
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  EXPECT_TRUE(C(ColDescrizione(), 1).isEmpty());
}

}  // namespace
}  // namespace qo
