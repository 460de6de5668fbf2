// The fill of a new document's e-invoice data from the counterpart's registry values and
// the document type's defaults, on values built in the test.

#include "einvoice/data/einvoice_registry_fill.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Runs CompilaDatiFE on inputs built by hand and checks the record it leaves. ValoriControparteFE
// carries the registry fields by number, ContestoCompilazioneFE the document's side with its
// numbered answers, and the call writes the record, the bank texts, an index and, when a list is
// passed, the warnings. What the record held before matters, since a field absent from the
// structure leaves it in place; several tests therefore preload it. The later tests call
// PreparaDatiFEDocumento on the active document, which starts from its saved text or, for a new
// document, from the stored defaults, and then try the installed selection on codes and words.
SelezioneVociFE Numerica() {
  return {[](ListaFE, const QString& t, int s) { return SelezioneNumericaVoceFE(t, s); },
          [](const QString& t, int s) { return t.contains("BONIFICO") ? 4 : s; },
          {},
          {}};
}

TEST(CompilazioneFE, ValoriDellAnagrafica) {
  ValoriControparteFE a;
  a.trovata = true;
  a.campi = {{49, "si"}, {50, " fr "}, {51, "Dott."}, {53, "ABCDEFG"}, {57, "Privato"},
             {58, "pec@ditta.it"}, {37, "BONIFICO 30 GG"}};
  // Both flags are needed for the block to be copied. With the first one alone the block's fields
  // are emptied, as BlocchiStabileOrganizzazioneERappresentante checks.
  a.rappresentantePresente = true;
  a.rappresentanteCompleto = true;
  a.rappresentante[0] = "IT";
  a.rappresentante[1] = "01234567890";
  ContestoCompilazioneFE c;
  c.progressivoFile = "00001";
  c.progressivoInvio = "70600001";
  DatiFatturaElettronica d;
  QString banca[6];
  int esig = -1;
  // The third argument tells an initial fill from a later one. With false the progressive numbers
  // in the context are not written; with true, as in DefaultDelTipoDocumento, Ed_ProgrFile1
  // becomes 00001.
  CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
  EXPECT_TRUE(d.CheckBox_Fis6);
  // The registry held " fr ": the country code is trimmed and put in capitals.
  EXPECT_EQ(d.Ed_IT6, "FR");
  EXPECT_EQ(d.Ed_TitOnor6, "Dott.");
  EXPECT_EQ(d.Ed_CodUf1, "ABCDEFG");
  EXPECT_FALSE(d.RadioButton_UPA6);
  EXPECT_TRUE(d.RadioButton_Prv6);
  EXPECT_EQ(d.Ed_PecCl1, "pec@ditta.it");
  EXPECT_TRUE(d.CheckBox_144_RapprIt);
  EXPECT_FALSE(d.CheckBox_143_StabOrg);
  EXPECT_TRUE(d.Ed_ProgrFile1.isEmpty());  // not initial
  EXPECT_EQ(d.Cb_CondPag6, 4);             // default, payment words not applied
}

// The same record goes through three fills, so each step starts from the flags the previous one
// left. On a sale without field 57 a false flag stays false and a true one stays true.
TEST(CompilazioneFE, SenzaCampo57IlFlagResta_AcquistiLoTolgono) {
  ValoriControparteFE a;
  a.trovata = true;
  ContestoCompilazioneFE c;
  DatiFatturaElettronica d;
  d.RadioButton_UPA6 = false;
  QString banca[6];
  int esig = 0;
  CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
  EXPECT_FALSE(d.RadioButton_UPA6);
  d.RadioButton_UPA6 = true;
  CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
  EXPECT_TRUE(d.RadioButton_UPA6);
  // "Ente" would make a sale public; on a purchase it is overruled, and the private flag is set as
  // well as the public one cleared.
  c.vendita = false;
  a.campi[57] = "Ente";
  CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
  EXPECT_FALSE(d.RadioButton_UPA6);
  EXPECT_TRUE(d.RadioButton_Prv6);
}

TEST(CompilazioneFE, ControparteNonTrovataLeggeValoriVuoti) {
  ValoriControparteFE a;
  a.trovata = false;
  // The keys still say which fields the structure has, but with trovata false their values count
  // as empty. So "E" does not make the party public, and the old office code is cleared; without
  // key 57 the public flag set below would have stayed.
  a.campi = {{53, "ABCDEFG"}, {57, "E"}};
  ContestoCompilazioneFE c;
  DatiFatturaElettronica d;
  d.Ed_CodUf1 = "OLD";
  d.RadioButton_UPA6 = true;
  QString banca[6];
  int esig = 0;
  CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
  EXPECT_TRUE(d.Ed_CodUf1.isEmpty());
  // Both fields read as empty: no office code, so a private party.
  EXPECT_FALSE(d.RadioButton_UPA6);
  EXPECT_TRUE(d.RadioButton_Prv6);
}

// Field 57 "Privato o Ente (P/E)": "E..." is a public administration and "P..." a private
// party, either case; an empty field decides by field 53 "Codice Ufficio o SdI" (trimmed): 6
// characters are a public office's code, 7 characters or none a private party's. Without field
// 57 in the structure a sales document keeps what it had; a purchase document is never "verso
// PA".
TEST(CompilazioneFE, PrivatoOEnteDalCampo57EDalCodiceDestinatario) {
  // Where the fill has to decide, prima is the opposite of pubblica, so a fill that left the flag
  // alone would fail. The two are equal only in the two sales rows without field 57, where keeping
  // the flag is the rule.
  const struct {
    const char* nome;
    bool vendita;
    const char* campo57;  // nullptr: the structure has no field 57
    const char* campo53;  // nullptr: the structure has no field 53
    bool prima;           // the record's flag before the fill
    bool pubblica;        // expected
  } casi[] = {
      {"vuoto con codice di 7", true, "", "ABC1234", true, false},
      {"vuoto con codice di 6", true, "", "UFE123", false, true},
      {"vuoto con codice di 6 tra spazi", true, "  ", " UFE123 ", false, true},
      {"vuoto senza codice", true, "", "", true, false},
      {"vuoto senza campo 53", true, "", nullptr, true, false},
      {"vuoto con codice di 5", true, "", "ABCDE", true, false},
      {"P con codice di 6", true, "P", "UFE123", true, false},
      {"privato minuscolo", true, "privato", "", true, false},
      {"E con codice di 7", true, "E", "ABC1234", false, true},
      {"ente minuscolo senza codice", true, "ente", "", false, true},
      {"senza campo 57 resta pubblica", true, nullptr, "ABC1234", true, true},
      {"senza campo 57 resta privato", true, nullptr, "UFE123", false, false},
      {"acquisto con E", false, "E", "UFE123", true, false},
      {"acquisto senza campo 57", false, nullptr, "UFE123", true, false},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    ValoriControparteFE a;
    a.trovata = true;
    // A null pointer adds no key, while "" adds a key with an empty value. The difference counts:
    // an empty field 57 passes the decision to field 53, a missing one keeps the flag of a sale.
    if (k.campo57) a.campi[57] = QString::fromUtf8(k.campo57);
    if (k.campo53) a.campi[53] = QString::fromUtf8(k.campo53);
    ContestoCompilazioneFE c;
    c.vendita = k.vendita;
    DatiFatturaElettronica d;
    d.RadioButton_UPA6 = k.prima;
    d.RadioButton_Prv6 = !k.prima;
    QString banca[6];
    int esig = 0;
    CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
    EXPECT_EQ(d.RadioButton_UPA6, k.pubblica);
    EXPECT_EQ(d.RadioButton_Prv6, !k.pubblica);
  }
  // Field 57 is the first argument and field 53 the second. The letter wins over the length of the
  // code: "e" is public even with 7 characters, "p" private even with 6.
  EXPECT_TRUE(PubblicaAmministrazioneDaAnagrafica("e", "ABC1234"));
  EXPECT_FALSE(PubblicaAmministrazioneDaAnagrafica("p", "UFE123"));
  EXPECT_TRUE(PubblicaAmministrazioneDaAnagrafica("", "UFE123"));
  EXPECT_FALSE(PubblicaAmministrazioneDaAnagrafica("", "ABC1234"));
  EXPECT_FALSE(PubblicaAmministrazioneDaAnagrafica("", ""));
}

// The permanent-establishment and representative blocks are taken only when the four positions
// after their field are their own; a representative that is not a country and an identifier is
// refused with the names of the customer's fields.
TEST(CompilazioneFE, BlocchiStabileOrganizzazioneERappresentante) {
  // The context, bank texts and index are shared by the cases below; the counterpart and the
  // record are new in each, so no block value carries over.
  ContestoCompilazioneFE c;
  QString banca[6];
  int esig = 0;
  {
    SCOPED_TRACE("campi seguenti di altri numeri: blocchi vuoti");
    ValoriControparteFE a;
    a.trovata = true;
    // Present but not complete: the old values must be emptied, not kept, and no warning is given,
    // since this is not a refused representative.
    a.stabilePresente = true;
    a.rappresentantePresente = true;
    DatiFatturaElettronica d;
    d.Ed_1431_Ind = "vecchio";
    d.Ed_14412_Iva = "vecchio";
    QStringList avvisi;
    CompilaDatiFE(a, c, false, Numerica(), d, banca, esig, &avvisi);
    EXPECT_TRUE(d.Ed_1431_Ind.isEmpty());
    EXPECT_TRUE(d.Ed_14411_IdP.isEmpty());
    EXPECT_TRUE(d.Ed_14412_Iva.isEmpty());
    EXPECT_FALSE(d.CheckBox_143_StabOrg);
    EXPECT_FALSE(d.CheckBox_144_RapprIt);
    EXPECT_TRUE(avvisi.isEmpty());
  }
  {
    SCOPED_TRACE("campi assenti: il record resta com'era");
    ValoriControparteFE a;
    a.trovata = true;
    DatiFatturaElettronica d;
    // The test does not set CheckBox_143_StabOrg. It ends true because the fill derives it from
    // the block, and the address kept here is enough for that.
    d.Ed_1431_Ind = "Via Tenuta 1";
    CompilaDatiFE(a, c, false, Numerica(), d, banca, esig);
    EXPECT_EQ(d.Ed_1431_Ind, "Via Tenuta 1");
    EXPECT_TRUE(d.CheckBox_143_StabOrg);
  }
  // The five values are country, identifier, company name, first name and surname. A country
  // prefix in the identifier must match the country: DE with DE123456789 is accepted, DE with
  // FR123456789 is refused. An entirely empty block is accepted, but a name without an identifier
  // is not.
  const struct {
    const char* nome;
    const char* valori[5];
    bool accettato;
  } rappresentanti[] = {
      {"paese e partita IVA", {"DE", "123456789", "Vertretung GmbH", "", ""}, true},
      {"paese anche davanti al codice", {"DE", "DE123456789", "Vertretung GmbH", "", ""}, true},
      {"paese vuoto (IT)", {"", "01234567897", "", "Mario", "Rossi"}, true},
      {"blocco vuoto", {"", "", "", "", ""}, true},
      {"codice di pagamento al posto del codice", {"IT", "MP05", "", "", ""}, false},
      {"paese di tre lettere", {"DEU", "123456789", "Vertretung GmbH", "", ""}, false},
      {"paese diverso davanti al codice", {"DE", "FR123456789", "Vertretung GmbH", "", ""}, false},
      {"nome senza identificativo", {"DE", "", "Vertretung GmbH", "", ""}, false},
      {"caratteri non ammessi", {"DE", "1234-5678", "Vertretung GmbH", "", ""}, false},
  };
  for (const auto& r : rappresentanti) {
    SCOPED_TRACE(r.nome);
    ValoriControparteFE a;
    a.trovata = true;
    a.rappresentantePresente = true;
    a.rappresentanteCompleto = true;
    // The warning quotes these names, so the user can find the fields to correct.
    a.nomiRappresentante[0] = "Rappresentante Fiscale -Paese";
    a.nomiRappresentante[1] = "Rappr. Fiscale -Id";
    for (int i = 0; i < 5; ++i) a.rappresentante[i] = QString::fromUtf8(r.valori[i]);
    DatiFatturaElettronica d;
    QStringList avvisi;
    CompilaDatiFE(a, c, false, Numerica(), d, banca, esig, &avvisi);
    if (r.accettato) {
      EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join('\n').toStdString();
      // Accepted values are copied as they stand: the identifier keeps its DE prefix, and an empty
      // country stays empty even though it counts as IT.
      EXPECT_EQ(d.Ed_14411_IdP, QString::fromUtf8(r.valori[0]));
      EXPECT_EQ(d.Ed_14412_Iva, QString::fromUtf8(r.valori[1]));
      // The flag follows the identifier, so the empty block raises no warning and still leaves the
      // flag off.
      EXPECT_EQ(d.CheckBox_144_RapprIt, !QString::fromUtf8(r.valori[1]).isEmpty());
    } else {
      // The lines below read the first warning, so the test must stop here if there is none.
      ASSERT_EQ(avvisi.size(), 1);
      EXPECT_TRUE(avvisi[0].contains("\"Rappresentante Fiscale -Paese\""))
          << avvisi[0].toStdString();
      EXPECT_TRUE(avvisi[0].contains("\"Rappr. Fiscale -Id\"")) << avvisi[0].toStdString();
      EXPECT_TRUE(d.Ed_14412_Iva.isEmpty());
      EXPECT_FALSE(d.CheckBox_144_RapprIt);
    }
  }
}

TEST(CompilazioneFE, DefaultDelTipoDocumento) {
  ValoriControparteFE a;
  a.trovata = true;
  a.campi[37] = "Bonifico bancario";
  ContestoCompilazioneFE c;
  c.progressivoFile = "00001";
  c.progressivoInvio = "70600001";
  c.rifAmministrazione = "RIF-AZ";
  c.risposte[1] = "2,00";
  c.risposte[3] = "Vendita";
  // Answer 3 fills row 1 of the grid and answer 5 row 3. No answer 4 is given, yet the grid counts
  // 3 rows, so the text keeps its own position.
  c.risposte[5] = "Terza causale";
  // Answers 9, 10 and 30 end up in the bank array at 0, 1 and 5, not in the record.
  c.risposte[9] = "Banca Uno";
  c.risposte[10] = "IT60X0542811101000000123456";
  c.risposte[15] = "12/03/2024 09:30";
  // Only the date is taken from this text: "11/03/2024 mattina" gives 11/03/2024.
  c.risposte[16] = "11/03/2024 mattina";
  c.risposte[20] = "Trasporti Rapidi";
  c.risposte[23] = "4";
  c.risposte[29] = "xx";
  c.risposte[30] = "PAG1";
  c.risposte[37] = " tz ";
  c.risposte[38] = "si";
  DatiFatturaElettronica d;
  QString banca[6];
  // Starts at -1 so that the 0 expected below proves the fill wrote it; it equals Cb_EsigIva5
  // after the fill.
  int esig = -1;
  CompilaDatiFE(a, c, true, Numerica(), d, banca, esig);
  EXPECT_EQ(d.Ed_ProgrFile1, "00001");
  EXPECT_EQ(d.Ed_NumInvio1, "70600001");
  EXPECT_EQ(d.Ed_Rif_126, "RIF-AZ");
  EXPECT_EQ(d.Ed_21162, "2,00");
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "Vendita");
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 3), "Terza causale");
  EXPECT_EQ(d.StringGrid_Causale.NumeroRighe(), 3);
  EXPECT_EQ(banca[0], "Banca Uno");
  EXPECT_EQ(banca[1], "IT60X0542811101000000123456");
  EXPECT_EQ(banca[5], "PAG1");
  EXPECT_EQ(d.Ed_2199d, "12/03/2024");
  EXPECT_EQ(d.Ed_2199o, "09");
  EXPECT_EQ(d.Ed_2199m, "30");
  EXPECT_EQ(d.Ed_21910, "11/03/2024");
  EXPECT_TRUE(d.CheckBox_219);
  // A carrier without first name is a company: the surname moves to the company name.
  EXPECT_TRUE(d.CheckBox_2191);
  EXPECT_FALSE(d.CheckBox_FisV);
  EXPECT_EQ(d.Ed_RagSocV, "Trasporti Rapidi");
  EXPECT_TRUE(d.Ed_CognV.isEmpty());
  EXPECT_EQ(d.Cb_TipDoc4, 3);     // "4" selects item 3
  EXPECT_EQ(d.Cb_EsigIva5, 0);    // no match: unchanged
  EXPECT_EQ(esig, 0);
  EXPECT_EQ(d.RadioGroup_16, 2);
  EXPECT_TRUE(d.CheckBox_Autofat);
  EXPECT_EQ(d.Cb_CondPag6, 4);
}

TEST(CompilazioneFE, DataEOra) {
  QString data, ora, minuti;
  DividiDataOraFE("05/03/2024 14:07", data, ora, minuti);
  EXPECT_EQ(data, "05/03/2024");
  EXPECT_EQ(ora, "14");
  EXPECT_EQ(minuti, "07");
  // The strings still hold 14 and 07 from the first call. A text without a time must clear them,
  // or the old time would be joined to the new date.
  DividiDataOraFE("05/03/2024", data, ora, minuti);
  EXPECT_TRUE(ora.isEmpty());
  EXPECT_TRUE(minuti.isEmpty());
}

}  // namespace
}  // namespace qo

#include "documents/store/document.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/optional_blocks.h"
#include "foundation/dates/dates.h"
#include "support/test_environment.h"

namespace qo {
namespace {

// Makes the active document invoice number 1 of 2024. The tests set its header through
// TestataDocAttiva and pass DocumentoAttivo() to the preparation.
class PreparazioneFE : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so it has to be called, and first, before the active
    // document is touched.
    AmbienteTest::SetUp();
    VersioneFatturaPa = 2;
    Documento& d = DocumentoAttivo();
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Testata.REC.NumDoc = 1;
    d.Testata.REC.NUM_FATT = 1;
  }
};

TEST_F(PreparazioneFE, UnNuovoDocumentoPrendeLeScadenzeEIDefault) {
  DatiFatturaElettronica def;
  def.Ed_CodUf1 = "DEF1234";
  // The position counts from 0 and the codes from 1, so 11 is MP12.
  def.Cb_CondPag6 = 11;  // MP12
  ASSERT_TRUE(SalvaDatiFEDefault(PercorsoParDocXml(), def));
  // The amount of the first payment row comes from this due date, but its method comes from the
  // defaults saved above, as the text names none.
  TestataDocAttiva.REC.sScadDoc = "1|31/03/2024|100,00|";
  // Split payment sets the value 3 both in the record and in the global EsigibilitaFEIniziale.
  TestataDocAttiva.REC.SplitPaymentOk = true;
  DatiFatturaElettronica d;
  PreparaDatiFEDocumento(DocumentoAttivo(), d);
  EXPECT_EQ(d.Ed_CodUf1, "DEF1234");
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagImporto, 1), "100,00");
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagModalita, 1), "MP12");
  EXPECT_EQ(d.Cb_EsigIva5, 3);
  EXPECT_EQ(EsigibilitaFEIniziale, 3);
  EXPECT_TRUE(ControparteFENonTrovata);
}

TEST_F(PreparazioneFE, UnDocumentoSalvatoPrendeIlSuoTesto) {
  DatiFatturaElettronica proprio;
  proprio.Ed_CodUf1 = "PROPRIO";
  proprio.CheckBox_24 = true;
  proprio.StringGrid_242.ImpostaCella(ColPagModalita, 1, "MP05");
  proprio.StringGrid_242.ImpostaCella(ColPagImporto, 1, "50,00");
  // A header with stored text counts as a saved document, so its own office code is used.
  TestataDocAttiva.REC.sFattutaPa = ComponiDatiFatturaElettronica(proprio, 2);
  // The header's state 5 does not reach the record as a position: ComboBox_StatoFE ends at -1.
  TestataDocAttiva.REC.StatoFE = 5;
  DatiFatturaElettronica d;
  PreparaDatiFEDocumento(DocumentoAttivo(), d);
  EXPECT_EQ(d.Ed_CodUf1, "PROPRIO");
  EXPECT_EQ(d.Ed_ProgrFile1.size(), 5);  // given when the stored text had none
  EXPECT_EQ(d.ComboBox_StatoFE, -1);
  // The preparation also writes to the header: the method of the first saved payment row reaches
  // RISPOSTE3[1]. Calling it therefore changes the active document as well as the record passed
  // in.
  EXPECT_TRUE(TestataDocAttiva.REC.RISPOSTE3[1].startsWith("MP05"));
}

// The installed selection matches defaults written as codes or words against the code tables,
// and a payment text's words choose the payment method ("RIBA" is MP12, the twelfth item).
TEST(CompilazioneFE, LaSelezioneInstallataUsaLeTabelleDeiCodici) {
  const SelezioneVociFE& sel = SelezioneVociFEInstallata;
  // Goes from code to position and back to text, comparing the first four characters, so the check
  // does not depend on where the code stands in the list.
  EXPECT_EQ(sel.testoVoce(ListaFE::ModalitaPagamento, sel.voce(ListaFE::ModalitaPagamento, "MP12", 0))
                .left(4),
            "MP12");
  EXPECT_EQ(sel.testoVoce(ListaFE::TipoDocumento, sel.voce(ListaFE::TipoDocumento, "td04", 0)).left(4),
            "TD04");
  EXPECT_EQ(sel.testoVoce(ListaFE::Natura, sel.voce(ListaFE::Natura, "N6.3", 0)).left(4), "N6.3");
  // An unknown code gives back the position passed in, here 2, so a default that does not match
  // leaves the selection unchanged.
  EXPECT_EQ(sel.voce(ListaFE::Natura, "XYZ", 2), 2);
  // Lower case words match too. Positions count from 0, so 4 is the fifth item.
  EXPECT_EQ(sel.modalitaDaParole("bonifico bancario", 0), 4);
}

}  // namespace
}  // namespace qo
