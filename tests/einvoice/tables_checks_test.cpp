/*
 * Tests the validations run on an e-invoice's fields: required fields, payments, table and
 * document dates, and the series suffix on the number. Each test fills the data in memory and
 * compares the returned messages, where an empty result means nothing to report. The date and
 * suffix checks also depend on the global working day, and the suffix check remembers between
 * calls that it has already warned, so the order of calls in a test matters.
 */
#include "einvoice/tables/einvoice_field_checks.h"

#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(ControlliCampiFE, CampiObbligatoriNellOrdineDelleVoci) {
  DatiFatturaElettronica dati;
  dati.Cbt_Divisa4 = "EUR";
  // Item i describes field i + 1, and items left at their default are not required, so of the 38
  // only those set below can be reported.
  std::vector<VoceDefaultFE> voci(38);
  voci[0] = {"Importo bollo", true};   // 1: Ed_21162, empty
  voci[1] = {"Divisa", true};          // 2: filled
  voci[5] = {"Rif. amministrazione", true};  // 6: Ed_Rif_126, empty
  voci[11] = {"", true};               // no name: never listed
  EXPECT_EQ(ControllaCampiObbligatoriFE(dati, voci),
            "I campi \"Importo bollo\" \"Rif. amministrazione\"  non sono definiti");
  voci[5].obbligatorio = false;
  EXPECT_EQ(ControllaCampiObbligatoriFE(dati, voci),
            "Il campo \"Importo bollo\"  non risulta definito");
  dati.Ed_21162 = "2,00";
  EXPECT_EQ(ControllaCampiObbligatoriFE(dati, voci), "");
  // Two messages for three calls: the call that finds nothing missing shows none.
  EXPECT_EQ(test::Porta().messaggi.size(), 2u);
}

TEST(ControlliCampiFE, PagamentiELimiteDellaSemplificata) {
  DatiFatturaElettronica dati;
  Rec_TestFatt2v t;
  OpzioniControlloPagamentiFE o{true, true};
  EXPECT_EQ(ControllaPagamentiFE(dati, t, o, 0),
            QStringList({"Controllare i dati relativi ai Pagamenti"}));
  dati.CheckBox_24 = true;
  dati.StringGrid_242.ImpostaCella(ColPagModalita, 1, "MP05");
  dati.StringGrid_242.ImpostaCella(ColPagImporto, 1, "100");
  EXPECT_EQ(ControllaPagamentiFE(dati, t, o, 0).size(), 1);  // bank transfer without bank
  dati.StringGrid_242.ImpostaCella(ColPagIban, 1, "IT60X0542811101000000123456");
  EXPECT_TRUE(ControllaPagamentiFE(dati, t, o, 0).isEmpty());
  t.FE_SemplificataOk = true;
  // The limit is inclusive and ignores the sign: 400.00 passes, while -400.01 exceeds it.
  t.TOT_FATTURA = 400.00;
  EXPECT_TRUE(ControllaPagamentiFE(dati, t, o, 0).isEmpty());
  t.TOT_FATTURA = -400.01;
  EXPECT_EQ(ControllaPagamentiFE(dati, t, o, 0),
            QStringList({"Per importi superiori a 400 Euro non è possibile emettere Fattura "
                         "Semplificata"}));
}

TEST(ControlliCampiFE, DateDelleTabelleEDeiDdt) {
  GiornoLavoro = 20;
  ChiaveDataLavoro = CodificaData(20, 5, 2024);
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.DGG = 10;
  doc.Testata.REC.DMM = 5;
  doc.Testata.REC.DAA = 2024;
  DatiFatturaElettronica dati;
  dati.StringGrid_218.ImpostaCella(ColDdtData, 1, "10/05/2024");  // equal to the document date
  OpzioniControlloDateFE o{false, true, true};
  EXPECT_TRUE(ControllaNumerazioneDateFE(doc, dati, o, false).isEmpty());
  dati.StringGrid_218.ImpostaCella(ColDdtData, 1, "11/05/2024");  // one day later
  EXPECT_EQ(ControllaNumerazioneDateFE(doc, dati, o, false), QStringList({"Data \"DdT\" errata"}));
  dati.StringGrid_218.ImpostaCella(ColDdtData, 1, "");
  // Row 1 of the payments has no due date and row 2 holds month 13: the blank cell is neither an
  // error nor the end of the scan.
  dati.StringGrid_242.ImpostaCella(ColPagDataScad, 2, "31/13/2024");
  dati.StringGrid_212.ImpostaCella(ColRifData, 1, "pippo");
  EXPECT_EQ(ControllaNumerazioneDateFE(doc, dati, o, false),
            QStringList({"Data Scad. dei Pagamenti errata", "Data Ordine di Acquisto errata"}));
  doc.Testata.REC.DGG = 21;
  // Fresh tables, so the one message left comes from the document date, the 21st against a working
  // day of the 20th.
  dati = DatiFatturaElettronica();
  EXPECT_EQ(ControllaNumerazioneDateFE(doc, dati, o, false),
            QStringList({"La data del documento è successiva alla data odierna"}));
}

TEST(ControlliCampiFE, SuffissoUnaVoltaAlGiorno) {
  GiornoLavoro = 5;
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Bollettario = 1;
  doc.Testata.REC.ALFN_FATT2 = "12";
  DatiFatturaElettronica dati;
  OpzioniControlloDateFE o{true, false, false};
  EXPECT_EQ(ControllaNumerazioneDateFE(doc, dati, o, true).size(), 1);
  EXPECT_TRUE(ControllaNumerazioneDateFE(doc, dati, o, true).isEmpty());  // same day
  // A new day allows the warning again, so the empty results below come from the suffix and the
  // first series, not from the warning given on day 5.
  GiornoLavoro = 6;
  doc.Testata.REC.ALFN_FATT2 = "12/B";
  EXPECT_TRUE(ControllaNumerazioneDateFE(doc, dati, o, true).isEmpty());  // has a suffix
  doc.Bollettario = 0;
  doc.Testata.REC.ALFN_FATT2 = "12";
  EXPECT_TRUE(ControllaNumerazioneDateFE(doc, dati, o, true).isEmpty());  // first series
}

}  // namespace
}  // namespace qo
