// The e-invoice data of a document in its header: a copied document, the delivery state the
// window cannot show, the default data file, the XML file name and the total check.

#include "documents/store/document.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks how e-invoice data reaches a document header and comes back: the data text, the
// exchange-system text and state, the default file, the XML file name and the total check. The
// fixture gives the tests an invoice folder of their own and an active document of 2024, series 0,
// number 164; the naming and total tests work on that document. The other tests fill a local
// header or record. Warnings are read from porta().messaggi, which grows through a test, so the
// counts expected there are cumulative.
class DatiDocumentoFE : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The copy test composes its expected text with version 2, so the setting must hold the same
    // value.
    VersioneFatturaPa = 2;
    DirFattureElettroniche = Percorso("FE");
    ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche));
    Documento& d = DocumentoAttivo();
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Bollettario = 0;
    d.Numero = 164;
    d.Testata.REC.NumDoc = 164;
    d.Testata.REC.NUM_FATT = 164;
  }
};

TEST_F(DatiDocumentoFE, UnaCopiaTieneIDatiSenzaProgressiviNeStato) {
  DatiFatturaElettronica d;
  d.Ed_CodUf1 = "ABCDEFG";
  d.Ed_NumInvio1 = "12345678";
  d.Ed_ProgrFile1 = "00001";
  Rec_TestFatt2v t;
  t.sFattutaPa = ComponiDatiFatturaElettronica(d, 2);
  t.sDati_SdI = "^1|FPR12|";
  t.nf_Xml = "IT1_00001";
  t.StatoFE = 3;
  // With false the data text is kept but rewritten without the two progressives; the exchange
  // text, file name and state are cleared as well.
  AzzeraDatiFEDocumento(t, false);
  // The expected text comes from the same record with just these two fields emptied, so the loss
  // of another composed field would also fail the comparison.
  d.Ed_NumInvio1.clear();
  d.Ed_ProgrFile1.clear();
  EXPECT_EQ(t.sFattutaPa, ComponiDatiFatturaElettronica(d, 2));
  EXPECT_TRUE(t.sDati_SdI.isEmpty());
  EXPECT_TRUE(t.nf_Xml.isEmpty());
  EXPECT_EQ(t.StatoFE, 0);

  AzzeraDatiFEDocumento(t, true);
  EXPECT_TRUE(t.sFattutaPa.isEmpty());
  t.sFattutaPa = "$1~IT~~~~X~";  // 14 characters
  AzzeraDatiFEDocumento(t, false);
  EXPECT_TRUE(t.sFattutaPa.isEmpty());
}

TEST_F(DatiDocumentoFE, LoStatoAcquisitoDalSdiRestaSeNonSiCambia) {
  Rec_TestFatt2v t;
  t.StatoFE = 5;
  DatiFatturaElettronica d;
  // State 5 has no entry in the window, so loading gives the selection -1. Composing with -1 must
  // leave the header's state alone, otherwise opening and saving would lose it.
  CaricaDatiSdi("^1|FPR12|TD01||||||||||", t, d);
  EXPECT_EQ(d.ComboBox_StatoFE, -1);
  ComponiDatiSdi(d, t);
  EXPECT_EQ(t.StatoFE, 5);
  d.ComboBox_StatoFE = 3;  // the person chooses "Consegnata"
  ComponiDatiSdi(d, t);
  EXPECT_EQ(t.StatoFE, 3);
  // An empty exchange text is accepted without a message, and the selection comes from the
  // header's state, now 3.
  CaricaDatiSdi(QString(), t, d);
  EXPECT_EQ(d.ComboBox_StatoFE, 3);
  EXPECT_TRUE(porta().messaggi.empty());

  CaricaDatiSdi("^3|A|", t, d);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("Versione Dati SdI della Fattura Elettronica errata"));
}

TEST_F(DatiDocumentoFE, SalvareNellaTestataSegnaPubblicaAmministrazioneOPrivati) {
  Rec_TestFatt2v t;
  DatiFatturaElettronica d;
  d.RadioButton_UPA6 = false;
  d.RadioButton_Prv6 = true;
  EXPECT_TRUE(SalvaDatiFEInTestata(d, "IT1_X", true, t));
  EXPECT_EQ(t.Tp_0no_1PA_2B2B, 2);
  EXPECT_EQ(t.nf_Xml, "IT1_X");
  // With false the name passed in is ignored and the header keeps IT1_X.
  EXPECT_FALSE(SalvaDatiFEInTestata(d, "IT1_Y", false, t));
  EXPECT_EQ(t.nf_Xml, "IT1_X");
}

TEST_F(DatiDocumentoFE, ErroriDelTestoDatiMostrati) {
  DatiFatturaElettronica d;
  // The wrong marker does not stop the reading: "zz" in position 9 is still reached and reported,
  // after the version message.
  CaricaDatiFatturaElettronica("$2~IT~~~~~~~zz~", d);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("Versione Fattura Elettronica errata"));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(
      "Dati numerici errati -> nei dati della Fattura Elettronica [zz]"));
}

TEST_F(DatiDocumentoFE, IDefaultSenzaTrasportoSvuotanoICampiAncheNelRecord) {
  DatiFatturaElettronica d;
  d.CheckBox_219 = false;
  d.Ed_2192 = "Vettore";
  d.Ed_21910 = "01/01/2024";
  d.CheckBox_2191 = true;
  d.Ed_PivaV = "01234567890";
  d.Ed_CodUf1 = "ABC1234";
  // Saving changes the record passed in, not just the file: with CheckBox_219 off the transport
  // fields are emptied, while Ed_PivaV stays.
  ASSERT_TRUE(SalvaDatiFEDefault(PercorsoParDocXml(), d));
  EXPECT_TRUE(d.Ed_2192.isEmpty());
  EXPECT_TRUE(d.Ed_21910.isEmpty());
  EXPECT_EQ(d.Ed_PivaV, "01234567890");

  DatiFatturaElettronica letto;
  CaricaDatiFEDefault(PercorsoParDocXml(), letto);
  EXPECT_EQ(letto.Ed_CodUf1, "ABC1234");
  EXPECT_EQ(letto.Ed_PivaV, "01234567890");

  // The record still holds the values just loaded, so equality with a new one shows that a missing
  // file resets it instead of leaving old data.
  CaricaDatiFEDefault(Percorso("manca.dat"), letto);
  EXPECT_EQ(letto, DatiFatturaElettronica());
}

TEST_F(DatiDocumentoFE, NomeDelFileXml) {
  // The country is trimmed and put in upper case: " it " gives "IT".
  DatiMittenteFE.IdPaeseTrasmittente = " it ";
  DatiMittenteFE.IdCodiceTrasmittente = "01234567890";
  Documento& doc = DocumentoAttivo();
  DatiFatturaElettronica d;
  d.Ed_ProgrFile1 = "00A1Z";
  EXPECT_EQ(NomeFileXml(doc, d, false), "IT01234567890_00A1Z");
  doc.Testata.REC.nf_Xml = "IT99999999999_ZZZZZ";
  // A name already in the header wins over the progressive unless the last argument is true, which
  // forces a new one.
  EXPECT_EQ(NomeFileXml(doc, d, false), "IT99999999999_ZZZZZ");
  EXPECT_EQ(NomeFileXml(doc, d, true), "IT01234567890_00A1Z");

  // Without a file progressive, the document's own: 2024, series A, number 164.
  d.Ed_ProgrFile1.clear();
  // A blank sender code is replaced by eleven zeros.
  DatiMittenteFE.IdCodiceTrasmittente = " ";
  EXPECT_EQ(NomeFileXml(doc, d, true), "IT00000000000_K0TPA");

  InvioSdiPortaleOk = true;
  NomeXmlConAnnoOk = true;
  // With both options on, the name is year, series letter and number, without the sender. The
  // number is padded to five digits, so 164 gives 00164, while 123456 keeps its six.
  EXPECT_EQ(NomeFileXml(doc, d, true), "2024_A_00164");
  doc.Numero = 123456;
  doc.Bollettario = 2;
  EXPECT_EQ(NomeFileXml(doc, d, true), "2024_C_123456");
}

TEST_F(DatiDocumentoFE, TotaleDelFileXml) {
  Rec_TestFatt2v t;
  t.TOT_FATTURA = 1000.00;
  t.TotaleRitAcc = 200.00;
  t.TOT_IMPOSTA = 220.00;
  // The file's total is compared with the document total plus the withholding: 1000 + 200 = 1200.
  // Split payment adds the tax too, 1200 + 220 = 1420, so 1200.00 then draws the warning.
  EXPECT_TRUE(AvvisoTotaleXml("1200.00", t).isEmpty());
  EXPECT_TRUE(AvvisoTotaleXml("1200.01", t).isEmpty());  // exactly 0.01
  EXPECT_TRUE(AvvisoTotaleXml("1199.99", t).isEmpty());
  EXPECT_FALSE(AvvisoTotaleXml("1200.011", t).isEmpty());
  t.SplitPaymentOk = true;
  EXPECT_TRUE(AvvisoTotaleXml("1420.00", t).isEmpty());
  const QString avviso = AvvisoTotaleXml("1200.00", t);
  EXPECT_TRUE(avviso.startsWith("Il totale documento sul file xml non corrisponde\n(Totale xml=1200.00 <> doc="));

  QString valore;
  EXPECT_TRUE(ImportoTotaleDaXml({"<a>", "  <ImportoTotaleDocumento> 12.50 </ImportoTotaleDocumento>"},
                                 valore));
  EXPECT_EQ(valore, "12.50");
  // A missing closing tag is tolerated: the value runs to the end of the line.
  EXPECT_TRUE(ImportoTotaleDaXml({"<ImportoTotaleDocumento>7.00"}, valore));
  EXPECT_EQ(valore, "7.00");
  EXPECT_FALSE(ImportoTotaleDaXml({"<Importo>1</Importo>"}, valore));
}

TEST_F(DatiDocumentoFE, ControlloDelTotaleSulFileDelDocumento) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.TOT_FATTURA = 122.00;
  t.nf_Xml = "IT01234567890_00001";
  ControllaTotFat_Xml(DocumentoAttivo());  // no file: nothing said
  EXPECT_TRUE(porta().messaggi.empty());

  // The file is looked for in the folder of the document's year, under the header's name plus
  // ".xml".
  ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche + "/Anno_2024"));
  ASSERT_TRUE(platform::SalvaFileIntero(
      DirFattureElettroniche + "/Anno_2024/IT01234567890_00001.xml",
      "<?xml version=\"1.0\"?>\r\n<p:FatturaElettronica>\r\n"
      "<ImportoTotaleDocumento>122.50</ImportoTotaleDocumento>\r\n</p:FatturaElettronica>\r\n"));
  ControllaTotFat_Xml(DocumentoAttivo());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("(Totale xml=122.50 <> doc="));

  t.TOT_FATTURA = 122.50;
  ControllaTotFat_Xml(DocumentoAttivo());
  // The count stays at 1 because the totals now agree and no second message is added.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

}  // namespace
}  // namespace qo
