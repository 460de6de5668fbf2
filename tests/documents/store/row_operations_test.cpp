// Operations on the rows of a document: deleting rows by criterion and by marks,
// the delivered quantity of order rows, quantity totals and signs, and the CONAI exemption by
// bands.

#include "documents/store/document_row_services.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::RegistroProva;

// Rows are heap objects hung on the list in doc, and the settings and article registry used by the
// row functions are globals. SetUp therefore sets the values the tests rely on, and TearDown frees
// the rows and detaches the registry before the members of a derived fixture are destroyed.
class OperazioniRighe : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    doc.Tipo = TipoDocFattura;
    CodFormatoQuantita = 14;
    CodFormatoPerc = 14;
  }
  void TearDown() override {
    doc.Righe.Libera();
    // BandeConai points this global at one of its own members, so leaving it set would leave a
    // dangling pointer for the next test.
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // Appends a row to the document.
  ARTC* Riga(const char* codice, const char* descrizione, double quantita = 0) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = QString::fromUtf8(codice);
    r->REC.DSCR = QString::fromUtf8(descrizione);
    r->REC.QTA1 = quantita;
    AccodaRiga(doc.Righe, r);
    return r;
  }
  // Each row reads "code:description" in list order, so one comparison checks both which rows
  // survive and their order; a row with neither reads ":".
  QStringList Codici() const {
    QStringList c;
    for (const ARTC* r = doc.Righe.Testa; r != nullptr; r = r->Pasucc)
      c << r->REC.CodArt + ':' + r->REC.DSCR;
    return c;
  }

  Documento doc;  // an invoice unless a test says otherwise
};

TEST_F(OperazioniRighe, DeletionByCriterionTellsHowManyRowsWent) {
  // Each criterion hits a different kind of row among the six built below. Criterion 1 takes B and
  // D, which have code and description but zero quantity, and spares C for its quantity of 2.
  // Criterion 2 takes the row with text and no code, criterion 3 the row with neither.
  struct Caso {
    int criterio;
    QStringList restano;
    const char* messaggio;
  } casi[] = {
      {1, {"A:", ":testo", "C:uno", ":"}, "Eliminate 2 righe dal dettaglio"},
      {2, {"A:", "B:due", "C:uno", ":", "D:tre"}, "Eliminata una sola riga dal dettaglio"},
      {3, {"A:", "B:due", ":testo", "C:uno", "D:tre"}, "Eliminata una sola riga dal dettaglio"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.criterio);
    doc.Righe.Libera();
    // The port accumulates messages across cases, so the count of one checked below needs an empty
    // start.
    test::Porta().messaggi.clear();
    Riga("A", "");
    Riga("B", "due");
    Riga("", "testo");
    Riga("C", "uno", 2);
    Riga("", "");
    Riga("D", "tre");
    if (c.criterio == 1) doc.Righe.Testa->REC.DSCR.clear();
    EXPECT_TRUE(EliminaRigheDettaglio(doc.Righe, c.criterio, true));
    EXPECT_EQ(Codici(), c.restano);
    ASSERT_EQ(test::Porta().messaggi.size(), 1u);
    EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(QString::fromUtf8(c.messaggio)))
        << test::Porta().messaggi[0].testo.toStdString();
  }
  doc.Righe.Libera();
  test::Porta().messaggi.clear();
  Riga("A", "uno", 1);
  EXPECT_FALSE(EliminaRigheDettaglio(doc.Righe, 3, true));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(
      QStringLiteral("Nessuna riga del dettaglio è stata cancellata")));
  // With the last argument false the outcome is the same but nothing is told, so the count stays
  // at the one message of the call before.
  EXPECT_FALSE(EliminaRigheDettaglio(doc.Righe, 3, false));
  EXPECT_EQ(test::Porta().messaggi.size(), 1u);
}

// A mark in extra column 6 or in the unit of measure: "/-" (or "-/") both, "//" print only,
// "--" transfer only, optionally limited to the type letters that follow.
TEST_F(OperazioniRighe, MarkedRowsAreDroppedByModeAndType) {
  // Letters match whatever their case and with a space after the mark: "/- pf" still hits a quote,
  // while "/-PF" leaves a delivery note alone. A text that is no mark, such as "XYZ" or "PZ",
  // deletes nothing.
  struct Caso {
    const char* nome;
    int tipo;
    int modo;  // 0 print, 1 transfer
    const char* colonna6;
    const char* unita;
    bool eliminata;
  } casi[] = {
      {"tutti i tipi in stampa", TipoDocDdt, 0, "/-", "", true},
      {"tutti i tipi in trasferimento", TipoDocDdt, 1, "-/", "", true},
      {"solo stampa non trasferisce", TipoDocFattura, 1, "//", "", false},
      {"solo stampa in stampa", TipoDocFattura, 0, "//", "", true},
      {"solo trasferimento non stampa", TipoDocFattura, 0, "--", "", false},
      {"lettere P e F su fattura", TipoDocFattura, 0, "", "/-PF", true},
      {"lettere P e F su preventivo", TipoDocPreventivo, 1, "", "/- pf", true},
      {"lettere P e F su DdT", TipoDocDdt, 0, "", "/-PF", false},
      {"lettera di acquisto", TipoDocFatturaAcquisto, 0, "/-U", "", true},
      {"nessun segno", TipoDocFattura, 0, "XYZ", "PZ", false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    doc.Righe.Libera();
    doc.Tipo = c.tipo;
    ARTC* r = Riga("A", "riga", 1);
    r->REC.ColAgg2[6] = QString::fromUtf8(c.colonna6);
    r->REC.UM3 = QString::fromUtf8(c.unita);
    // An unmarked neighbour must survive each case, so a deletion leaves one row and not zero.
    Riga("B", "resta", 1);
    EXPECT_EQ(EliminaRigheMarcate(doc, c.modo, false, QString()), c.eliminata);
    EXPECT_EQ(doc.Righe.Conta(), c.eliminata ? 1 : 2);
  }
}

TEST_F(OperazioniRighe, PrintDropsInternalNotesAndTransferDropsDeliveredRows) {
  // With this setting the delivered quantity is held in Ncolli, so 5 of 5 makes a row fully
  // delivered and 2 of 5 leaves it open.
  QtaConsegnata = 1;
  Riga("NOTE_INT", "nota", 0);
  ARTC* evasa = Riga("A", "evasa", 5);
  evasa->REC.Ncolli = 5;
  ARTC* parziale = Riga("B", "parziale", 5);
  parziale->REC.Ncolli = 2;
  doc.Tipo = TipoDocOrdineCliente;
  EXPECT_TRUE(EliminaRigheMarcate(doc, 1, true, QString()));
  EXPECT_EQ(Codici(), (QStringList{"NOTE_INT:nota", "B:parziale"}));
  // Works on the rows left by the transfer, which kept the internal note; only the print removes
  // it.
  EXPECT_TRUE(EliminaRigheMarcate(doc, 0, false, QString()));
  EXPECT_EQ(Codici(), QStringList{"B:parziale"});
}

TEST_F(OperazioniRighe, LettersLimitTheRowsWhoseColumnSixHasOthers) {
  Riga("A", "per fatture", 1)->REC.ColAgg2[6] = QStringLiteral("F");
  Riga("B", "per ddt", 1)->REC.ColAgg2[6] = QStringLiteral("D");
  Riga("C", "per tutti", 1);
  // The wanted letters are accepted in lower case and separated by a space. F is among them and
  // stays, D is not and goes, and a row with an empty column 6 is kept for any type.
  EXPECT_TRUE(EliminaRigheMarcate(doc, 0, false, QStringLiteral("f o")));
  EXPECT_EQ(Codici(), (QStringList{"A:per fatture", "C:per tutti"}));
}

// The setting decides where the delivered quantity lives: 1 stores it as a number in Ncolli, 2 as
// text in extra column 7. Writing and reading must happen under the same setting.
TEST_F(OperazioniRighe, DeliveredQuantityBySetting) {
  ARTC* r = Riga("A", "a", 10);
  QtaConsegnata = 1;
  ImpostaQtaEvasa(r, 4);
  EXPECT_EQ(r->REC.Ncolli, 4.0);
  EXPECT_EQ(QtaEvasaRiga(r), 4.0);
  EXPECT_FALSE(RigaEvasaTotalmente(r, true));
  QtaConsegnata = 2;
  ImpostaQtaEvasa(r, 10);
  EXPECT_EQ(r->REC.ColAgg2[7], QStringLiteral("10"));
  EXPECT_EQ(QtaEvasaRiga(r), 10.0);
  EXPECT_TRUE(RigaEvasaTotalmente(r, true));
  EXPECT_FALSE(RigaEvasaTotalmente(r, false));
  Riga("B", "b", 3)->REC.ColAgg2[7] = QStringLiteral("1");
  EXPECT_EQ(TotaleQtaRighe(doc.Righe, false), 13.0);
  // The flag nets off what was delivered: (10 - 10) + (3 - 1) = 2, against 10 + 3 = 13 without it.
  EXPECT_EQ(TotaleQtaRighe(doc.Righe, true), 2.0);
  // Turns the ordered quantity into the residual one, 10 to 0 and 3 to 2, and empties the
  // delivered column so that it cannot be subtracted twice.
  TogliQtaEvasaRighe(doc.Righe);
  EXPECT_EQ(doc.Righe.Testa->REC.QTA1, 0.0);
  EXPECT_TRUE(doc.Righe.Testa->REC.ColAgg2[7].isEmpty());
  EXPECT_EQ(doc.Righe.Coda->REC.QTA1, 2.0);
  InvertiSegnoRighe(doc.Righe);
  EXPECT_EQ(doc.Righe.Coda->REC.QTA1, -2.0);
}

class BandeConai : public OperazioniRighe {
 protected:
  void SetUp() override {
    OperazioniRighe::SetUp();
    SpeseVarieConai = 2;
    ArticoliConai = false;
    // The customer's exemption percentages are then read from three consecutive fields, 47 to 49,
    // one for each of the first three bands.
    clienti.a.DAT.NumEsenzConai = 3;
    ArchivioArticoli = &art.a;
  }
  // In the tests below field 48 acts as the unit weight, 53 as the levy rate and 54 as the key
  // that picks the band when ArticoliConai is true.
  RegistroProva art{AArticoli78, {{1, 10}, {48, 6, 1, 14}, {53, 8, 1, 14}, {54, 4, 1, 0}}};
  RegistroProva clienti{AClienti7, {{1, 20}, {47, 5, 1, 14}, {48, 5, 1, 14}, {49, 5, 1, 14}}};
};

TEST_F(BandeConai, SixteenRatesFillFifteenBandsTheLastTakingTheRest) {
  for (int k = 1; k <= 16; ++k) {
    const QByteArray codice = "A" + QByteArray::number(k);
    // Rates are written with a decimal comma, from "1,5" to "16,5", all different so that each
    // asks for a band of its own.
    const QByteArray contributo = QByteArray::number(k) + ",5";
    art.Aggiungi({{1, codice.constData()}, {48, "2"}, {53, contributo.constData()}});
    Riga(codice.constData(), "riga", 1);
  }
  Riga("A16", "stessa aliquota della sedicesima", 3);
  EXPECT_EQ(RaggruppaEsenzioneConai(doc, nullptr, nullptr), 15);
  // Bands count from 1, so index 14 holds the fourteenth rate, 14.5, with the weight of its single
  // row: 1 x 2.
  EXPECT_DOUBLE_EQ(ContributoFasceConai[14], 14.5);
  EXPECT_DOUBLE_EQ(PesoFasceConai[14], 2.0);
  // The 15th and 16th rates and the repeated 16th all went into band 15.
  EXPECT_DOUBLE_EQ(PesoFasceConai[15], 2.0 + 2.0 + 6.0);
}

TEST_F(BandeConai, OneExemptionFieldFillsEveryBand) {
  clienti.a.DAT.NumEsenzConai = 1;
  ELEM* cliente = clienti.Aggiungi({{1, "Rossi"}, {47, "40"}, {48, "10"}});
  RaggruppaEsenzioneConai(doc, &clienti.a, cliente);
  // The 40 of field 47 is spread over the bands, and the 10 in field 48 is ignored because only
  // one field is declared.
  for (int f = 1; f <= NumFasceConai; ++f) EXPECT_DOUBLE_EQ(EsenzioniConaiCliente[f], 40.0) << f;
  EXPECT_EQ(clienti.a.DAT.NumEsenzConai, 1);
  clienti.a.DAT.NumEsenzConai = 40;  // clamped and written back clamped
  RaggruppaEsenzioneConai(doc, &clienti.a, cliente);
  EXPECT_EQ(clienti.a.DAT.NumEsenzConai, NumFasceConai);
}

TEST_F(BandeConai, ExemptionPercentageOfTheHeader) {
  ArticoliConai = true;
  art.Aggiungi({{1, "CARTA"}, {48, "1"}, {53, "10"}, {54, "1"}});
  art.Aggiungi({{1, "LEGNO"}, {48, "1"}, {53, "10"}, {54, "2"}});
  ELEM* cliente = clienti.Aggiungi({{1, "Rossi"}, {47, "100"}, {48, "0"}, {49, "0"}});
  Riga("CARTA", "", 1);
  Riga("LEGNO", "", 1);
  // Both rows weigh 1 at a rate of 10, so the levy is 20; key 1 takes the 100% of field 47 and key
  // 2 the 0% of field 48, leaving 10 exempt out of 20.
  CalcolaEsenzioneConai(doc, &clienti.a, cliente);
  // Band of key 1 fully exempt, band of key 2 not: half of the levy.
  EXPECT_FLOAT_EQ(doc.Testata.REC.PercEsenzCONAI, 50.0f);

  // Rows without weight: nothing to pay, the exemption reads 100.
  doc.Righe.Libera();
  // Field 48 is left out, which gives the row no weight and avoids a division by a zero levy in
  // the expected result.
  art.Aggiungi({{1, "NULLA"}, {53, "10"}, {54, "1"}});
  Riga("NULLA", "", 1);
  CalcolaEsenzioneConai(doc, &clienti.a, cliente);
  EXPECT_FLOAT_EQ(doc.Testata.REC.PercEsenzCONAI, 100.0f);

  // A purchase document computes no exemption.
  doc.Testata.REC.PercEsenzCONAI = 7.0f;
  doc.Tipo = TipoDocFatturaAcquisto;
  CalcolaEsenzioneConai(doc, &clienti.a, cliente);
  EXPECT_FLOAT_EQ(doc.Testata.REC.PercEsenzCONAI, 7.0f);
}

TEST_F(BandeConai, AnUnreadablePercentageIsToldOnce) {
  // Two fields are unreadable but a single message is expected, and the good third field must
  // still reach band 3.
  ELEM* cliente = clienti.Aggiungi({{1, "Rossi"}, {47, "abc"}, {48, "x"}, {49, "5"}});
  RaggruppaEsenzioneConai(doc, &clienti.a, cliente);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains(
      QStringLiteral("Nel campo dell'anagrafica Cliente con la percentuale di esenzione CONAI")));
  EXPECT_DOUBLE_EQ(EsenzioniConaiCliente[3], 5.0);
}

}  // namespace
}  // namespace qo
