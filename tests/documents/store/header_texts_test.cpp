/*
 * Checks the short texts made from a document header and its type: instalments, extra questions
 * and answers, placeholders, holder names, totals, references, column labels and type names. Most
 * tests fill the header through t, set the global settings the function reads, and compare the
 * resulting string. Several functions keep their result in globals, so order matters:
 * OrdinaDomandeUsate must run before the position lookups, and AccodaNumeroElenco builds its list
 * over successive calls.
 */
#include "documents/store/texts/header_texts.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "support/test_environment.h"

namespace qo {
namespace {

class TestiTestataTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The base reset runs first, because the values set below would otherwise be exposed to it.
    AmbienteTest::SetUp();
    doc_.Tipo = TipoDocFattura;
    doc_.Anno = 2024;
    doc_.Numero = 15;
    doc_.Bollettario = 0;
    BollettariCorrenti.fill(0);
    AzzeraParamDoc(TipoDocFattura, 0);
  }
  // The document the texts are made of; the editor's current document is left as the reset
  // put it.
  Documento doc_;
  // Refers into doc_, so it must be declared after it. A field written through t is seen at once
  // by functions that receive doc_.
  Rec_TestFatt2v& t = doc_.Testata.REC;
};

TEST_F(TestiTestataTest, ScadenzeNellaLarghezza) {
  // The list starts with the number of instalments, followed by a date and an amount for each, all
  // closed by "|".
  t.sScadDoc = QStringLiteral("1|31/01/2024|500,00|");
  EXPECT_EQ(TestoScadenzeTestata(t, 100), QStringLiteral("31/01/2024 - 500,00; "));
  // With dashes the two instalments take 42 characters (21 each), over the limit of 40. With a
  // blank in place of " - " they take 38 and fit uncut.
  t.sScadDoc = QStringLiteral("2|31/01/2024|500,00|29/02/2024|500,00|");
  // Too long: the dashes become blanks, then the end is cut to " ..." keeping the length.
  EXPECT_EQ(TestoScadenzeTestata(t, 40), QStringLiteral("31/01/2024 500,00; 29/02/2024 500,00; "));
  // The width does not set the final length: at 10 the text keeps its 38 characters and only the
  // last four give way to " ...".
  const QString corto = TestoScadenzeTestata(t, 10);
  EXPECT_EQ(corto.size(), 38);
  EXPECT_TRUE(corto.endsWith(QStringLiteral(" ...")));
  EXPECT_EQ(TestoDateScadenzeTestata(t, 100), QStringLiteral("31/01/2024 - 29/02/2024"));
  // Same rule for the dates alone: the 23 characters stay 23, with the final "2024" replaced by "
  // ...".
  EXPECT_EQ(TestoDateScadenzeTestata(t, 12), QStringLiteral("31/01/2024 - 29/02/ ..."));
  // A count larger than the list stops where the list ends.
  t.sScadDoc = QStringLiteral("999999|31/01/2024|500,00|");
  EXPECT_EQ(TestoScadenzeTestata(t, 100), QStringLiteral("31/01/2024 - 500,00; "));
  t.sScadDoc.clear();
  // With no instalment list the text is empty even though a payment code is set.
  t.COPASC9 = 400;
  EXPECT_EQ(TestoScadenzeTestata(t, 100), QString());
}

TEST_F(TestiTestataTest, DomandeUsateInOrdine) {
  t.DOMANDE3[3] = QStringLiteral("Causale");
  t.DOMANDE3[7] = QStringLiteral("Porto");
  // With false the questions written on the document are counted; with true, further down, the
  // configured names are. The lookups below work on the order this call leaves behind.
  OrdinaDomandeUsate(doc_, false);
  EXPECT_EQ(NumDomandeUsate, 2);
  EXPECT_EQ(DomandaInPosizione(1), 3);
  EXPECT_EQ(DomandaInPosizione(2), 7);
  // 33 is the answer for "none": a position past the two in use, position 0, a position beyond the
  // range, or a question that is not in use.
  EXPECT_EQ(DomandaInPosizione(3), 33);
  EXPECT_EQ(DomandaInPosizione(0), 33);
  EXPECT_EQ(DomandaInPosizione(34), 33);
  EXPECT_EQ(PosizioneDomanda(7), 2);
  EXPECT_EQ(PosizioneDomanda(5), 33);
  EXPECT_EQ(TestoDomanda(5), QStringLiteral("-"));
  NomeDatoAggiuntivo[5] = QStringLiteral("Vettore");
  // The count drops to 1, as the document's questions 3 and 7 no longer matter and only the
  // configured name 5 does.
  OrdinaDomandeUsate(doc_, true);
  EXPECT_EQ(NumDomandeUsate, 1);
  EXPECT_EQ(TestoDomanda(5), QStringLiteral("Vettore"));
}

TEST_F(TestiTestataTest, RisposteStandardPerParolaChiave) {
  struct Caso {
    const char* domanda;
    const char* risposta;
  };
  // "Codice Sub-Agente" also contains "Agente", so the longer keyword has to win. "Altro" matches
  // no keyword and keeps the answer it had.
  const Caso casi[] = {{"Modalità di pagamento", "[Condizioni di Pagamento]"},
                       {"Codice IBAN", "[Codice IBAN]"},
                       {"Codice Sub-Agente", "[Sub-Agente]"},
                       {"Agente", "[Agente]"},
                       {"Aspetto dei beni", " A vista"},
                       {"Inizio trasporto", "[Data Oggi] - [Ora Oggi]"},
                       {"Altro", "prima"}};
  int n = 0;
  for (const Caso& c : casi) {
    // Slots are numbered from 1, so the seven cases fill 1 to 7 and case i is found again at i +
    // 1.
    NomeDatoAggiuntivo[++n] = QString::fromUtf8(c.domanda);
    RispostaDatoAggiuntivo[n] = QStringLiteral("prima");
  }
  // Slot 8 has an answer but no question; the call empties it.
  RispostaDatoAggiuntivo[n + 1] = QStringLiteral("senza domanda");
  EXPECT_TRUE(ImpostaRisposteStandard(true));
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(RispostaDatoAggiuntivo[i + 1], QString::fromUtf8(casi[i].risposta))
        << casi[i].domanda;
  EXPECT_EQ(RispostaDatoAggiuntivo[n + 1], QString());
  // The result tells whether something changed: a second call finds the standard answers already
  // in place and returns false.
  EXPECT_FALSE(ImpostaRisposteStandard(true));
}

TEST_F(TestiTestataTest, SegnapostiDelDocumento) {
  Documento doc;
  Rec_TestFatt2v& d = doc.Testata.REC;
  // Question 1 and its answer are reached as [DDA01] and [RDA01]; the lower-case [rda01] below
  // works as well. Day and month are padded to two digits.
  d.DOMANDE3[1] = QStringLiteral("Porto");
  d.RISPOSTE3[1] = QStringLiteral("Franco");
  d.NumDoc = 15;
  d.DGG = 3;
  d.DMM = 4;
  d.DAA = 2024;
  // Another document holds other values: the document given is the one read.
  t.RISPOSTE3[1] = QStringLiteral("Altro");
  t.NumDoc = 99;
  EXPECT_EQ(
      SostituisciCampiDoc(doc, QStringLiteral("[DDA01]: [rda01] n.[NUM PROG] del [DATA DOC]")),
      QStringLiteral("Porto: Franco n.15 del 03/04/2024"));
  // Without "]" nothing is replaced, even the start of a placeholder.
  EXPECT_EQ(SostituisciCampiDoc(doc, QStringLiteral("[DDA01 aperto")),
            QStringLiteral("[DDA01 aperto"));
  // The two null pointers and the empty string are accepted for a text without placeholders, which
  // comes back unchanged.
  EXPECT_EQ(EspandiTestoDoc(doc, nullptr, nullptr, QString(), QStringLiteral("testo")),
            QStringLiteral("testo"));
}

TEST_F(TestiTestataTest, NomiDellIntestatario) {
  t.DestFattNom1 = QStringLiteral("Rossi: Mario");
  t.DestFattNom2 = QStringLiteral("s.r.l.-sede");
  // Colon and dash each become one blank, so "Rossi: Mario" ends up with two blanks. The simple
  // form below joins the two names and leaves the signs in.
  EXPECT_EQ(NomeIntestatarioDoc(t), QStringLiteral("Rossi  Mario s.r.l. sede"));
  EXPECT_EQ(NomeIntestatarioDocSemplice(doc_), QStringLiteral("Rossi: Mario s.r.l.-sede"));
  t.DGG = 10;
  t.DMM = 3;
  t.DAA = 2019;
  // The form depends on the document date: on 10/03/2019 only the first name line is given,
  // untouched; on 11/03/2019 it equals the full cleaned name.
  EXPECT_EQ(NomeIntestatarioDocPerData(doc_), QStringLiteral("Rossi: Mario"));
  t.DGG = 11;
  EXPECT_EQ(NomeIntestatarioDocPerData(doc_), NomeIntestatarioDoc(t));

  QString cognome, nome;
  // With an empty second text the first is split at the blank, surname first.
  DividiNomeCognome(QStringLiteral("Bianchi Anna"), QString(), cognome, nome);
  EXPECT_EQ(cognome, QStringLiteral("Bianchi"));
  EXPECT_EQ(nome, QStringLiteral("Anna"));
  // A second text starting with "di " takes over: "Ditta" is ignored and "Verdi-Luca" is split at
  // the dash. Without that start the two texts are taken as surname and name as they stand.
  DividiNomeCognome(QStringLiteral("Ditta"), QStringLiteral("di Verdi-Luca"), cognome, nome);
  EXPECT_EQ(cognome, QStringLiteral("Verdi"));
  EXPECT_EQ(nome, QStringLiteral("Luca"));
  DividiNomeCognome(QStringLiteral("Ditta"), QStringLiteral("Unica"), cognome, nome);
  EXPECT_EQ(cognome, QStringLiteral("Ditta"));
  EXPECT_EQ(nome, QStringLiteral("Unica"));
}

TEST_F(TestiTestataTest, TotaliERiferimenti) {
  t.TOT_FATTURA = 100;
  t.TOT_IMPOSTA = 22;
  t.TotaleRitAcc = 20;
  EXPECT_EQ(TotaleDocumentoLordo(doc_), 100);
  t.SplitPaymentOk = true;
  // Under split payment the tax is added to the document total: 100 + 22 = 122. The next check
  // adds the withholding of 20 as well, giving 142.
  EXPECT_EQ(TotaleDocumentoLordo(doc_), 122);
  EXPECT_EQ(TotaleDocumentoConRitenute(doc_), 142);
  // The reference is made of the number, 15, and the last two digits of the year, 24.
  EXPECT_EQ(TestoRifDocumento(doc_), QStringLiteral(" (V15A24)"));
  SiglaRifDocumentiOk = false;
  EXPECT_EQ(SiglaRifDocumento(doc_, true), QString());
  SiglaRifDocumentiOk = true;
  // The setting must be on for this mark to appear, and true adds the final "P". A quote, checked
  // further down, gets no mark even with the setting on.
  EXPECT_EQ(SiglaRifDocumento(doc_, true), QStringLiteral(" (V15A24)P"));
  EXPECT_EQ(SiglaRifPerTipo(doc_, 1), QStringLiteral(" (V15A24)E"));
  EXPECT_EQ(SiglaRifPerTipo(doc_, 0), QString());
  doc_.Tipo = TipoDocPreventivo;
  EXPECT_EQ(SiglaRifDocumento(doc_, false), QString());
  SiglaRifDocumentiOk = false;
  // The tag carries the record number after the text, with C for a customer and F for a supplier;
  // TestoSenzaTag takes it off again.
  EXPECT_EQ(TagAnagraficaCF(true, QStringLiteral("Rossi"), 12), QStringLiteral("Rossi|#C12#"));
  EXPECT_EQ(TestoSenzaTag(QStringLiteral("Rossi|#C12#")), QStringLiteral("Rossi"));
  t.Cap = QStringLiteral("20100");
  t.NOMECLIFATT = 4;
  // The kinds that take goods out (3, 4, 5, 7, 13) tag the customer, every other the supplier.
  for (int tipo = 0; tipo <= 13; ++tipo) {
    const bool cliente = tipo == 3 || tipo == 4 || tipo == 5 || tipo == 7 || tipo == 13;
    EXPECT_EQ(TagAnagraficaDoc(tipo, t),
              cliente ? QStringLiteral("20100|#C4#") : QStringLiteral("20100|#F4#"))
        << tipo;
  }
}

TEST_F(TestiTestataTest, ElencoNumeriElaborati) {
  ElencoNumeriDoc.clear();
  // List and last number are globals that outlive a call, so both are cleared before counting
  // starts.
  UltimoNumeroElenco = 0;
  AccodaNumeroElenco(doc_, true);
  EXPECT_EQ(ElencoNumeriDoc, QString());  // nothing before the dots
  for (int n = 1; n <= 3; ++n) {
    doc_.Numero = n;
    AccodaNumeroElenco(doc_, false);
  }
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("1 -2 -3"));
  // The list stops growing after 14. The closing call with true then writes the last number
  // processed, 30, after a single run of dots, so 15 to 29 do not show.
  for (int n = 4; n <= 30; ++n) {
    doc_.Numero = n;
    AccodaNumeroElenco(doc_, false);
  }
  AccodaNumeroElenco(doc_, true);
  EXPECT_TRUE(ElencoNumeriDoc.endsWith(QStringLiteral(" -14 ...30")))
      << ElencoNumeriDoc.toStdString();
  EXPECT_EQ(ElencoNumeriDoc.count(QStringLiteral("...")), 1);
}

TEST(DividiInDueParti, SeparatoriEParti) {
  QString a, b;
  // What precedes the colon is dropped, then the rest is split at the dash.
  DividiInDueParti(a, b, QStringLiteral("Sig.: Rossi-Mario"));
  EXPECT_EQ(a, QStringLiteral("Rossi"));
  EXPECT_EQ(b, QStringLiteral("Mario"));
  DividiInDueParti(a, b, QStringLiteral("  Unico  "));
  EXPECT_EQ(a, QStringLiteral("Unico"));
  // The second part still held "Mario" from the call above; a text without separator must empty
  // it.
  EXPECT_EQ(b, QString());
}

// --- Row column catalogue and type names.

TEST_F(TestiTestataTest, CatalogoColonne) {
  EXPECT_EQ(NomeColonnaDettaglio(QLatin1Char('[')), QStringLiteral("Selez."));
  EXPECT_EQ(NomeColonnaDettaglio(QLatin1Char('A')), QStringLiteral("Codice"));
  EXPECT_EQ(NomeColonnaDettaglio(QLatin1Char('O')), QStringLiteral("Colonna agg. 1"));
  EXPECT_EQ(NomeColonnaSenzaColli(QLatin1Char('[')), QString());
  EXPECT_EQ(NomeColonnaSenzaColli(QLatin1Char('Z')), QString());
  EXPECT_EQ(NomeColonnaSenzaColli(QLatin1Char('M')), QStringLiteral("Costo"));
  // Column 1, "A", stands third in the custom order "CBA", hence 3. With 2 in place of 27, or with
  // the flag false, the column keeps position 1.
  EXPECT_EQ(PosizioneColonnaPersonalizzata(1, 1, 27, QStringLiteral("CBA"), true), 3);
  EXPECT_EQ(PosizioneColonnaPersonalizzata(1, 1, 2, QStringLiteral("CBA"), true), 1);
  EXPECT_EQ(PosizioneColonnaPersonalizzata(1, 1, 27, QStringLiteral("CBA"), false), 1);
  EXPECT_EQ(SegnapostoColonnaPrezzo(3), QStringLiteral("$C3"));
  EXPECT_EQ(SegnapostoColonnaPrezzo(11), QStringLiteral("$CU"));
  EXPECT_EQ(SiglaColonnaPrezzo(12), QStringLiteral("B"));
  EXPECT_EQ(SiglaColonnaPrezzo(0), QStringLiteral("0"));

  // With 2 the partial delivery is active and the column keeps its "Colli" label; with 1 the
  // caller's own label "Consegnato" is used and the format becomes 17.
  QtaConsegnata = 2;
  EXPECT_TRUE(EvasioneParzialeAttiva(TipoDocOrdineCliente));
  EXPECT_FALSE(ColliComeEvaso(TipoDocOrdineCliente));
  EXPECT_EQ(EtichettaColonnaColli(TipoDocOrdineCliente, QStringLiteral("Consegnato"), QString()),
            QStringLiteral("Colli"));
  QtaConsegnata = 1;
  EXPECT_EQ(EtichettaColonnaColli(TipoDocOrdineCliente, QStringLiteral("Consegnato"), QString()),
            QStringLiteral("Consegnato"));
  EXPECT_EQ(FormatoColonnaColli(TipoDocOrdineCliente), 17);
  QtaConsegnata = 0;
}

TEST_F(TestiTestataTest, EtichetteDelleSpese) {
  // The labels come from the multi-user settings file, which EtichetteSpeseDoc reads again.
  EtichetteSpeseVendite = QStringLiteral("Porto||Bolli|");
  ASSERT_TRUE(SaveMulti());
  // Cleared after saving, so the labels checked below can only come from the file.
  EtichetteSpeseVendite.clear();
  CassaPrevidenza = 2;
  EtichetteSpeseDoc(TipoDocFattura);
  EXPECT_EQ(EtichettaTrasporto, QStringLiteral("Porto"));
  // The second entry of "Porto||Bolli|" is empty, so the standard label is used in its place.
  EXPECT_EQ(EtichettaSpeseVarie, QStringLiteral("Spese Varie"));
  EXPECT_EQ(EtichettaSpeseBolli, QStringLiteral("Bolli"));
  EXPECT_EQ(EtichettaRitenuta, QStringLiteral("Ritenuta d'Acc."));
  EXPECT_EQ(EtichettaContributi, QStringLiteral("Enasarco"));
}

TEST_F(TestiTestataTest, NomiDeiTipi) {
  // A title made only of blanks counts as not set, and the standard name is used.
  TitoloDdtAcquisti = QStringLiteral("   ");
  TitoloOrdini.clear();
  TitoloDdT.clear();
  EXPECT_EQ(InNomeDdt(true), QStringLiteral("nelle Fatture Proforma"));
  EXPECT_EQ(InNomeDdt(false), QStringLiteral("nei DdT"));
  TitoloOrdini = QStringLiteral("Ordini");
  // The preposition follows the title's first word: "negli" before Ordini, "nelle" before Bolle.
  EXPECT_EQ(InNomeOrdini(true), QStringLiteral("negli Ordini"));
  TitoloOrdini = QStringLiteral("Bolle");
  EXPECT_EQ(InNomeOrdini(true), QStringLiteral("nelle Bolle"));
  TitoloOrdini.clear();
  EXPECT_EQ(InNomeFatture(true), QStringLiteral("nelle Fatture"));
  EXPECT_TRUE(TipoDocVendita(30));
  EXPECT_FALSE(TipoDocVendita(5));
  EXPECT_FALSE(TipoDocVendita(300));

  doc_.Tipo = TipoDocFatturaAcquisto;
  t.NomeDoc = QStringLiteral("Fattura");
  t.TpIvaPerCassa = 1;
  t.TipoDocForn2 = 11;
  EXPECT_EQ(NomeDocMarcato(doc_), QStringLiteral("*I-Fattura"));
  EXPECT_EQ(ParolaStatoEvaso(TipoDocFatturaAcquisto), QStringLiteral("Evaso"));
  EXPECT_EQ(ParolaStatoEvasi(TipoDocPreventivo), QStringLiteral("Confermati"));
  EXPECT_EQ(ParolaStatoEvaso(TipoDocOrdineCliente), QStringLiteral("Ultimato"));
  // A text set by the user replaces the standard word "Ultimato".
  TestoEvaso = QStringLiteral("Chiuso");
  EXPECT_EQ(ParolaStatoEvaso(TipoDocOrdineCliente), QStringLiteral("Chiuso"));
}

}  // namespace
}  // namespace qo
