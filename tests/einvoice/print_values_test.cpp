// The e-invoice data of a document as the print layouts read them.

#include "document_header/einvoice_editor_record.h"
#include "documents/store/document.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/einvoice_print_values.h"
#include "einvoice/document_einvoice.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks the text that each numbered e-invoice item gives to a print layout. The first test fills
// a record by hand and asks ValoreElettronicoFE for single items; the second goes the way a print
// does, from the text stored in a document through the reader that DatiFEStampaDocumento returns.
// Voci() supplies the list selections without the code tables: the first two callbacks hand back
// the position they receive, and the other two pad their text with spaces so that trimming shows.
SelezioneVociFE Voci() {
  SelezioneVociFE v;
  v.voce = [](ListaFE, const QString&, int s) { return s; };
  v.modalitaDaParole = [](const QString&, int s) { return s; };
  v.testoVoce = [](ListaFE l, int p) {
    return l == ListaFE::CondizioniPagamento ? QString("TP0%1   voce ").arg(p + 1) : QString();
  };
  v.descrizionePagamento = [](const DatiFatturaElettronica&, int r) {
    return QString(" riga %1 ").arg(r);
  };
  return v;
}

TEST(ValoriStampaFE, VociDelRecord) {
  DatiFatturaElettronica d;
  // Cells are addressed by column, then row. Only row 2 is filled, so item 55 gives its trimmed
  // text and item 54 stays empty.
  d.StringGrid_Causale.ImpostaCella(1, 2, " Seconda ");
  d.CheckBox_Fis6 = true;
  d.SpinEdit_Inv = 2;
  d.ComboBox_StatoFE = 3;
  d.CheckBox_213 = true;
  d.StringGrid_213.ImpostaCella(1, 1, "1");
  d.StringGrid_213.ImpostaCella(2, 1, "C-7");
  d.StringGrid_213.ImpostaCella(3, 1, "01/02/2024");
  d.StringGrid_213.ImpostaCella(7, 1, "Z123");
  d.StringGrid_213.ImpostaCella(4, 2, "solo voce");
  d.CheckBox_25 = true;
  d.StringGrid_25.ImpostaCella(1, 1, "a.pdf");
  d.StringGrid_25.ImpostaCella(1, 3, "c.pdf");
  const auto v = Voci();
  EXPECT_EQ(ValoreElettronicoFE(d, 55, v), "Seconda");
  EXPECT_EQ(ValoreElettronicoFE(d, 54, v), "");
  EXPECT_EQ(ValoreElettronicoFE(d, 64, v), "S");
  EXPECT_EQ(ValoreElettronicoFE(d, 66, v), "S");
  EXPECT_EQ(ValoreElettronicoFE(d, 67, v), "");
  EXPECT_EQ(ValoreElettronicoFE(d, 61, v), "2");
  EXPECT_EQ(ValoreElettronicoFE(d, 92, v), "Consegnata");
  EXPECT_EQ(ValoreElettronicoFE(d, 71, v), "");  // payment block off
  d.CheckBox_24 = true;
  // The callback counts positions from 0 and codes from 1, so position 1 gives TP02. Only the
  // outer spaces are trimmed; the three inside remain.
  EXPECT_EQ(ValoreElettronicoFE(d, 71, v), "TP02   voce");
  EXPECT_EQ(ValoreElettronicoFE(d, 73, v), "riga 2");
  EXPECT_EQ(ValoreElettronicoFE(d, 77, v), "Contratto:   Lin. 1  N. C-7   01/02/2024  CIG Z123");
  EXPECT_EQ(ValoreElettronicoFE(d, 78, v), "");  // no key column filled
  // Rows 1 and 3 are filled and row 2 is not: the empty row adds no second separator.
  EXPECT_EQ(ValoreElettronicoFE(d, 83, v), "a.pdf - c.pdf");
  EXPECT_EQ(ValoreElettronicoFE(d, 82, v), "");
  EXPECT_EQ(ValoreElettronicoFE(d, 69, v), "");
}

class StampaDatiFE : public test::AmbienteTest {};

TEST_F(StampaDatiFE, LaStampaMostraIDatiDelDocumentoStampato) {
  DatiFatturaElettronica d;
  d.Ed_CodUf1 = "UFF123";
  d.Ed_NumInvio1 = "1234";
  Documento doc;
  doc.Tipo = TipoDocFattura;
  // The reader gets the record only as this stored text, so the test also covers composing it and
  // reading it back.
  doc.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(d);
  // The delivery state of item 90 comes from this separate text, not from the record composed
  // above.
  doc.Testata.REC.sDati_SdI = "^1|||||||||Consegnata||";
  // The editor holds another document's data: the print reads and changes none of them.
  DatiFatturaElettronicaAttivi.Ed_CodUf1 = "ALTRO";
  const auto lettore = DatiFEStampaDocumento(doc);
  EXPECT_EQ(lettore(58), "UFF123");
  EXPECT_EQ(lettore(90), "Consegnata");
  // Two documents at once: each reader keeps its own document's data.
  Documento altro = doc;
  d.Ed_CodUf1 = "UFF999";
  altro.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(d);
  const auto lettoreAltro = DatiFEStampaDocumento(altro);
  EXPECT_EQ(lettoreAltro(58), "UFF999");
  EXPECT_EQ(lettore(58), "UFF123");
  EXPECT_EQ(DatiFatturaElettronicaAttivi.Ed_CodUf1, "ALTRO");
}

}  // namespace
}  // namespace qo
