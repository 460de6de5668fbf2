// The transfer engine and the order delivery on documents saved through the store and read back
// from it: numbers, rows, totals and the sources' marks. Amounts are worked out by hand: a row of
// 3 × 10.00 and one of 2 × 5.00 at 22% VAT give taxable 40.00, VAT 8.80, total 48.80.

#include "documents/output/transfer_fixture.h"
#include "foundation/files/logs.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// --- Transfers between types: one source whole into a new destination.

struct CasoTrasf {
  int tipoTrasf;
  const char* rif;   // the reference row, by the source type's name
  bool trasfIncass;  // the source's mark: TrasfIncass, else ScaricatoMag
  int scaricatoMag;
  int tipoDocForn2;  // of the destination; -1 unchanged (0)
};

class TabellaTrasferimenti : public TrasferimentoTest,
                             public ::testing::WithParamInterface<CasoTrasf> {};

TEST_P(TabellaTrasferimenti, DestinazioneNumeriTotaliESegniDellOrigine) {
  const CasoTrasf c = GetParam();
  const int da = TipoOrigineTrasf(c.tipoTrasf);
  const int a = TipoDestinazioneTrasf(c.tipoTrasf);
  const std::int32_t parte = FornitoriTrasf(c.tipoTrasf) ? fornitore : rossi;
  Salva(da, 1, 15, parte, DueRighe);

  const EsitoTrasferimento esito = EseguiTrasferimento(Opzioni(c.tipoTrasf), false);
  EXPECT_TRUE(esito.Chiudi);
  ASSERT_TRUE(Esiste(a, 1));
  const Documento d = Leggi(a, 1);
  EXPECT_EQ(Descrizioni(d), (QStringList{"Vite", "Dado", QString::fromUtf8(c.rif)}));
  const Rec_TestFatt2v& t = d.Testata.REC;
  EXPECT_NEAR(t.TOT_IMPONIBILE, 40.00, 0.005);
  EXPECT_NEAR(t.TOT_IMPOSTA, 8.80, 0.005);
  EXPECT_NEAR(t.TOT_FATTURA, 48.80, 0.005);
  EXPECT_EQ(t.NOMECLIFATT, parte);
  EXPECT_EQ(t.DGG, 3);
  EXPECT_EQ(t.DMM, 5);
  EXPECT_EQ(t.DAA, 2024);
  EXPECT_EQ(t.TipoDocForn2, c.tipoDocForn2);
  EXPECT_FALSE(t.TrasfIncass);
  EXPECT_EQ(t.ScaricatoMag, 0);
  EXPECT_EQ(UltimoNumero(a), 1);

  const Documento s = Leggi(da, 1);
  EXPECT_EQ(s.Testata.REC.TrasfIncass, c.trasfIncass);
  EXPECT_EQ(s.Chiave.TrasfIncass, c.trasfIncass);
  EXPECT_EQ(s.Testata.REC.ScaricatoMag, c.scaricatoMag);
  EXPECT_EQ(s.Chiave.ScaricatoMag, c.scaricatoMag);
  EXPECT_EQ(s.Testata.REC.ImpIncasso, 1.0);
  EXPECT_EQ(s.Testata.REC.IncG, 3);
  EXPECT_EQ(s.Testata.REC.IncM, 5);
  EXPECT_EQ(s.Testata.REC.IncA, 2024);
  EXPECT_EQ(Descrizioni(s), (QStringList{"Vite", "Dado"}));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Il trasferimento ha generato il doc. 1")))
      << porta().testiMostrati().join('\n').toStdString();

  // A second run finds the source transferred: nothing more is made.
  EseguiTrasferimento(Opzioni(c.tipoTrasf, 2), false);
  EXPECT_FALSE(Esiste(a, 2));
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Nessun documento trovato")));
}

INSTANTIATE_TEST_SUITE_P(
    Tipi, TabellaTrasferimenti,
    ::testing::Values(CasoTrasf{0, "Preventivo N.  01 del 15/03/2024;", false, 1, 0},
                      CasoTrasf{1, "Preventivo N.  01 del 15/03/2024;", false, 2, 0},
                      CasoTrasf{2, "Preventivo N.  01 del 15/03/2024;", false, 4, 11},
                      CasoTrasf{3, "Ordine N.  01 del 15/03/2024;", false, 2, 0},
                      CasoTrasf{4, "Ordine N.  01 del 15/03/2024;", false, 4, 11},
                      CasoTrasf{5, "DdT N.  01 del 15/03/2024;", true, 0, 10},
                      CasoTrasf{10, "Ordine Forn. N.  01 del 15/03/2024;", false, 2, 0},
                      CasoTrasf{11, "Ordine Forn. N.  01 del 15/03/2024;", false, 4, 11},
                      CasoTrasf{12, "DdT Acq. N.  01 del 15/03/2024;", true, 0, 10}));

// The month's delivery notes of a customer become one deferred invoice; another customer's
// its own. Two notes of one day share the date in the reference text.
TEST_F(TrasferimentoTest, PiuDdtDiUnClienteInUnaFatturaConRiferimenti) {
  const std::vector<RigaProva> una = {{"V1", "Vite", 1, 10.0}};
  Salva(TipoDocDdt, 1, 15, rossi, una);
  Salva(TipoDocDdt, 2, 15, rossi, una);
  Salva(TipoDocDdt, 3, 16, rossi, una);
  Salva(TipoDocDdt, 4, 16, bianchi, una);
  OpzioniTrasferimento o = Opzioni(5);
  o.CheckBox4_Raggr = true;
  EseguiTrasferimento(o, false);

  const Documento f1 = Leggi(TipoDocFattura, 1);
  EXPECT_EQ(f1.Testata.REC.NOMECLIFATT, rossi);
  EXPECT_EQ(Descrizioni(f1), (QStringList{"Vite", "Vite", "Vite",
                                          "DdT N.  01 02 del 15/03/2024; 03 del 16/03/2024;"}));
  EXPECT_NEAR(f1.Testata.REC.TOT_IMPONIBILE, 30.00, 0.005);
  EXPECT_NEAR(f1.Testata.REC.TOT_IMPOSTA, 6.60, 0.005);
  EXPECT_NEAR(f1.Testata.REC.TOT_FATTURA, 36.60, 0.005);
  // Deferred: the stock was moved by the delivery notes, the invoice does not move it again.
  EXPECT_EQ(f1.Testata.REC.TipoDocForn2, 10);
  const Documento f2 = Leggi(TipoDocFattura, 2);
  EXPECT_EQ(f2.Testata.REC.NOMECLIFATT, bianchi);
  EXPECT_EQ(Descrizioni(f2), (QStringList{"Vite", "DdT N.  04 del 16/03/2024;"}));
  for (int n = 1; n <= 4; ++n) {
    const Documento s = Leggi(TipoDocDdt, n);
    EXPECT_TRUE(s.Testata.REC.TrasfIncass) << n;
    EXPECT_EQ(s.Testata.REC.ImpIncasso, n == 4 ? 2.0 : 1.0) << n;
  }
  EXPECT_EQ(UltimoNumero(TipoDocFattura), 2);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Il trasferimento ha generato i doc. dal 1 al 2")));
}

// References "separato per documento": a reference line before each note's rows; a return note
// enters with its quantities negated and " (Reso)".
// The run reads its sources and writes its destinations as values: the editor's document, of a
// third type and year with a change not saved, is neither read nor changed, and the log line
// names the invoice made.
TEST_F(TrasferimentoTest, IlDocumentoDellEditoreNonEntraNelTrasferimento) {
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 1, 10.0}});
  Documento editore;
  editore.Tipo = TipoDocOrdineFornitore;
  editore.Anno = 2023;
  editore.Numero = 9;
  editore.Testata = TestataDocNuova();
  editore.Testata.REC.DestFattNom1 = QStringLiteral("modifica non salvata");
  DocumentoAttivo() = editore;
  const EsitoTrasferimento esito = EseguiTrasferimento(Opzioni(5), false);
  EXPECT_TRUE(esito.Chiudi);
  const Documento f = Leggi(TipoDocFattura, 1);
  EXPECT_EQ(f.Testata.REC.NOMECLIFATT, rossi);
  EXPECT_EQ(Descrizioni(f), (QStringList{"Vite", "DdT N.  01 del 15/03/2024;"}));
  EXPECT_TRUE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  EXPECT_EQ(UltimoNumero(TipoDocFattura), 1);
  EXPECT_TRUE(DocumentoAttivo() == editore);
  const QStringList log =
      LeggiBufferLog(2)
          .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)
          .filter(QStringLiteral("Il trasferimento ha generato il doc. 1"));
  ASSERT_EQ(log.size(), 1) << LeggiBufferLog(2).toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral(" - Parte %1]").arg(rossi))) << log[0].toStdString();
}

TEST_F(TrasferimentoTest, RiferimentiSeparatiPerDocumentoEReso) {
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 3, 10.0}});
  Salva(TipoDocDdt, 2, 16, rossi, {{"V1", "Vite", 1, 10.0}},
        [](Documento& d) { d.Testata.REC.NotaCreditoOk = true; });
  OpzioniTrasferimento o = Opzioni(5);
  o.CheckBox4_Raggr = true;
  o.CheckBox_Par = true;
  o.RadioGroup4 = 1;
  o.RadioGroup7 = 1;
  EseguiTrasferimento(o, false);
  const Documento f = Leggi(TipoDocFattura, 1);
  EXPECT_EQ(Descrizioni(f), (QStringList{"DdT N. 01 del 15/03/2024;", "Vite",
                                         "DdT N. 02 del 16/03/2024; (Reso)", "Vite"}));
  std::vector<double> qta;
  for (const ARTC& r : f.Righe) qta.push_back(r.REC.QTA1);
  EXPECT_EQ(qta, (std::vector<double>{0, 3, 0, -1}));
  EXPECT_NEAR(f.Testata.REC.TOT_IMPONIBILE, 20.00, 0.005);
  EXPECT_NEAR(f.Testata.REC.TOT_FATTURA, 24.40, 0.005);
}

// Purchase order → supplier delivery note → purchase invoice.
TEST_F(TrasferimentoTest, CatenaAcquisti) {
  Salva(TipoDocOrdineFornitore, 1, 15, fornitore, DueRighe);
  EseguiTrasferimento(Opzioni(10), false);
  ASSERT_TRUE(Esiste(TipoDocDdtAcquisto, 1));
  EseguiTrasferimento(Opzioni(12), false);
  ASSERT_TRUE(Esiste(TipoDocFatturaAcquisto, 1));
  const Documento f = Leggi(TipoDocFatturaAcquisto, 1);
  EXPECT_EQ(f.Testata.REC.NOMECLIFATT, fornitore);
  EXPECT_EQ(f.Testata.REC.TipoDocForn2, 10);
  EXPECT_NEAR(f.Testata.REC.TOT_FATTURA, 48.80, 0.005);
  const QStringList righe = Descrizioni(f);
  ASSERT_EQ(righe.size(), 4);
  EXPECT_EQ(righe.mid(0, 3), (QStringList{"Vite", "Dado", "Ordine Forn. N.  01 del 15/03/2024;"}));
  // The delivery note made by the first step is dated with the new-document date.
  EXPECT_TRUE(righe[3].startsWith(QStringLiteral("DdT Acq. N. "))) << righe[3].toStdString();
  EXPECT_TRUE(righe[3].endsWith(QStringLiteral(" del 03/05/2024;"))) << righe[3].toStdString();
  EXPECT_EQ(Leggi(TipoDocOrdineFornitore, 1).Testata.REC.ScaricatoMag, 2);
  EXPECT_TRUE(Leggi(TipoDocDdtAcquisto, 1).Testata.REC.TrasfIncass);
}

// --- Copies and duplicates start as new documents.

TEST_F(TrasferimentoTest, CopiaIntegraleSenzaStatiDiUscitaFEEIncasso) {
  Salva(TipoDocFattura, 1, 15, rossi, DueRighe, [](Documento& d) {
    Rec_TestFatt2v& t = d.Testata.REC;
    t.StatoFE = 5;
    t.nf_Xml = QStringLiteral("IT01234567890_00001");
    t.sDati_SdI = QStringLiteral("consegnata");
    t.StampatoDoc3 = 3;
    t.TrasfIncass = true;
    t.ScaricatoMag = 15;
    t.ImpIncasso = 48.8;
    t.IncG = 20;
    t.IncM = 3;
    t.IncA = 2024;
    t.FatturaPaOk = true;
    d.Chiave.StampatoDoc3 = 3;
    d.Chiave.TrasfIncass = true;
    d.Chiave.ScaricatoMag = 15;
  });
  const Documento prima = Leggi(TipoDocFattura, 1);
  OpzioniTrasferimento o = Opzioni(9, 2);
  o.CheckBox_cp = true;
  o.DateTimePicker3Visibile = false;
  o.CheckBox1_DaNum = true;
  o.SpinEdit1_DaNum = o.SpinEdit2_AData = 1;
  o.RadioGroup1 = 0;
  EseguiTrasferimento(o, false);
  ASSERT_TRUE(Esiste(TipoDocFattura, 2));
  const Documento c = Leggi(TipoDocFattura, 2);
  const Rec_TestFatt2v& t = c.Testata.REC;
  EXPECT_EQ(t.DGG, 15);
  EXPECT_EQ(t.DMM, 3);
  EXPECT_EQ(t.NOMECLIFATT, rossi);
  EXPECT_EQ(t.NUM_FATT, 2);
  EXPECT_EQ(t.StatoFE, 0);
  EXPECT_TRUE(t.nf_Xml.isEmpty());
  EXPECT_TRUE(t.sDati_SdI.isEmpty());
  EXPECT_EQ(t.StampatoDoc3, 0);
  EXPECT_FALSE(t.TrasfIncass);
  EXPECT_EQ(t.ScaricatoMag, 0);
  EXPECT_EQ(t.ImpIncasso, 0.0);
  EXPECT_EQ(c.Chiave.StampatoDoc3, 0);
  EXPECT_EQ(c.Chiave.ScaricatoMag, 0);
  EXPECT_TRUE(t.FatturaPaOk);
  EXPECT_EQ(Descrizioni(c), (QStringList{"Vite", "Dado"}));
  // The source is not changed.
  EXPECT_EQ(Leggi(TipoDocFattura, 1).Testata, prima.Testata);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("La duplicazione ha generato il doc. 2")));
}

TEST_F(TrasferimentoTest, DuplicazioneNuovaDataSenzaSegni) {
  Salva(TipoDocDdt, 1, 15, rossi, DueRighe, [](Documento& d) {
    d.Testata.REC.StampatoDoc3 = 1;
    d.Testata.REC.TrasfIncass = true;
    d.Chiave.TrasfIncass = true;
  });
  OpzioniTrasferimento o = Opzioni(8, 2);
  o.RadioGroup1 = 0;
  EseguiTrasferimento(o, false);
  const Documento d = Leggi(TipoDocDdt, 2);
  EXPECT_EQ(d.Testata.REC.DMM, 5);
  EXPECT_EQ(d.Testata.REC.StampatoDoc3, 0);
  EXPECT_FALSE(d.Testata.REC.TrasfIncass);
  EXPECT_EQ(Descrizioni(d), (QStringList{"Vite", "Dado"}));
  // A duplicate leaves its source's marks alone.
  EXPECT_TRUE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
}

// --- Faults of the engine.

// The overwrite question refused on the second destination: the run ends, the second source
// is not marked, and the last number still follows the first destination.
TEST_F(TrasferimentoTest, SovrascritturaRifiutataLasciaLOrigineESegueIlNumero) {
  Salva(TipoDocPreventivo, 1, 15, rossi, DueRighe);
  Salva(TipoDocPreventivo, 2, 16, rossi, DueRighe);
  Salva(TipoDocOrdineCliente, 2, 10, bianchi, {{"X", "Altro", 1, 1.0}});
  const Documento ordine2 = Leggi(TipoDocOrdineCliente, 2);
  // The book's last-number file left behind (an older installation's book).
  Documento libro;
  libro.Tipo = TipoDocOrdineCliente;
  libro.Anno = 2024;
  libro.Bollettario = BollettarioCorrente(TipoDocOrdineCliente);
  ASSERT_TRUE(ScriviUltimoNumero(libro));
  porta().Rispondi(RispostaNo);
  const EsitoTrasferimento esito = EseguiTrasferimento(Opzioni(0), false);
  EXPECT_FALSE(esito.Chiudi);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Il documento n.02 esiste già")));
  EXPECT_EQ(Leggi(TipoDocPreventivo, 1).Testata.REC.ScaricatoMag, 1);
  const Documento p2 = Leggi(TipoDocPreventivo, 2);
  EXPECT_EQ(p2.Testata.REC.ScaricatoMag, 0);
  EXPECT_EQ(p2.Chiave.ScaricatoMag, 0);
  EXPECT_EQ(p2.Testata.REC.ImpIncasso, 0.0);
  EXPECT_EQ(Leggi(TipoDocOrdineCliente, 2).Testata, ordine2.Testata);
  EXPECT_EQ(UltimoNumero(TipoDocOrdineCliente), 1);
}

// "Aggiungi al doc." on another customer's document: refused, nothing written.
TEST_F(TrasferimentoTest, AggiungiADocumentoDiAltroDestinatarioRifiutato) {
  Salva(TipoDocPreventivo, 1, 15, rossi, DueRighe);
  Salva(TipoDocOrdineCliente, 1, 10, bianchi, {{"X", "Altro", 1, 1.0}});
  const Documento ordine = Leggi(TipoDocOrdineCliente, 1);
  OpzioniTrasferimento o = Opzioni(0);
  o.CheckBox_Agg = true;
  EXPECT_FALSE(EseguiTrasferimento(o, false).Chiudi);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Documento n.01 con destinatario diverso")));
  const Documento dopo = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(dopo.Testata, ordine.Testata);
  EXPECT_EQ(Descrizioni(dopo), QStringList{"Altro"});
  EXPECT_EQ(Leggi(TipoDocPreventivo, 1).Testata.REC.ScaricatoMag, 0);
}

// "Aggiungi al doc." on the same customer's document: the rows added, the totals of both.
TEST_F(TrasferimentoTest, AggiungiADocumentoDelloStessoDestinatario) {
  Salva(TipoDocPreventivo, 1, 15, rossi, DueRighe);
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Altro", 1, 10.0}});
  OpzioniTrasferimento o = Opzioni(0);
  o.CheckBox_Agg = true;
  EseguiTrasferimento(o, false);
  const Documento d = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(Descrizioni(d),
            (QStringList{"Vite", "Dado", "Preventivo N.  01 del 15/03/2024;", "Altro"}));
  EXPECT_NEAR(d.Testata.REC.TOT_IMPONIBILE, 50.00, 0.005);
  EXPECT_NEAR(d.Testata.REC.TOT_FATTURA, 61.00, 0.005);
  EXPECT_EQ(Leggi(TipoDocPreventivo, 1).Testata.REC.ScaricatoMag, 1);
}

// A row marked not to be transferred is left out, and the totals are those of what is left.
TEST_F(TrasferimentoTest, TotaliDopoLeRigheEscluse) {
  Salva(TipoDocPreventivo, 1, 15, rossi,
        {{"V1", "Vite", 3, 10.0}, {"D1", "Dado", 2, 5.0, QStringLiteral("--")}});
  EseguiTrasferimento(Opzioni(0), false);
  const Documento d = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(Descrizioni(d), (QStringList{"Vite", "Preventivo N.  01 del 15/03/2024;"}));
  EXPECT_NEAR(d.Testata.REC.TOT_IMPONIBILE, 30.00, 0.005);
  EXPECT_NEAR(d.Testata.REC.TOT_IMPOSTA, 6.60, 0.005);
  EXPECT_NEAR(d.Testata.REC.TOT_FATTURA, 36.60, 0.005);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("E’ avvenuto un trasferimento parziale del documento")));
}

TEST(PezziRiferimento, TagliASessantaCaratteri) {
  const QString senzaSpazi(130, QLatin1Char('x'));
  EXPECT_EQ(PezziRiferimento(senzaSpazi),
            (QStringList{QString(60, 'x'), QString(60, 'x'), QString(10, 'x')}));
  EXPECT_EQ(PezziRiferimento(QStringLiteral("breve")), QStringList{"breve"});
  const QString conSpazio = QString(50, 'a') + QStringLiteral(" ") + QString(30, 'b');
  EXPECT_EQ(PezziRiferimento(conSpazio), (QStringList{QString(50, 'a') + " ", QString(30, 'b')}));
  EXPECT_TRUE(PezziRiferimento(QString()).isEmpty());
}

// --- The delivery of an order.

class ConsegnaOrdineTest : public TrasferimentoTest {
 protected:
  static OpzioniConsegnaOrdine Consegna(int ordine, int ddt, int azione) {
    OpzioniConsegnaOrdine o;
    o.TipoOrdine = TipoDocOrdineCliente;
    o.SpinEdit1_nOrd = ordine;
    o.SpinEdit2_AnnoOrd = 2024;
    o.SpinEdit3_nDdT = ddt;
    o.SpinEdit4_AnnoDdt = 2024;
    o.RadioGroup3 = azione;
    return o;
  }
};

TEST_F(ConsegnaOrdineTest, ConsegnaParzialePoiUltimata) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  Salva(TipoDocDdt, 1, 12, rossi, {{"X", "Articolo X", 4, 2.0}});
  ASSERT_TRUE(EseguiConsegnaOrdine(Consegna(1, 1, 0)));
  Documento o = Leggi(TipoDocOrdineCliente, 1);
  ASSERT_EQ(o.Righe.Conta(), 1);
  EXPECT_EQ(o.Righe.Testa->REC.QTA1, 6.0);
  EXPECT_FALSE(o.Testata.REC.TrasfIncass);
  EXPECT_NEAR(o.Testata.REC.TOT_IMPONIBILE, 12.00, 0.005);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Sono rimasti ancora articoli da consegnare (6 Pz)")));

  Salva(TipoDocDdt, 2, 13, rossi, {{"X", "Articolo X", 6, 2.0}});
  ASSERT_TRUE(EseguiConsegnaOrdine(Consegna(1, 2, 0)));
  o = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(o.Righe.Conta(), 0);
  EXPECT_TRUE(o.Testata.REC.TrasfIncass);
  EXPECT_EQ(o.Testata.REC.ScaricatoMag, 2);
  EXPECT_TRUE(o.Chiave.TrasfIncass);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Consegna ultimata")));
}

TEST_F(ConsegnaOrdineTest, SottraiAggiungeNotaERigheNegative) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  Salva(TipoDocDdt, 1, 12, rossi, {{"X", "Articolo X", 4, 2.0}},
        [](Documento& d) { d.Testata.REC.NomeDoc = QStringLiteral("DdT"); });
  ASSERT_TRUE(EseguiConsegnaOrdine(Consegna(1, 1, 1)));
  const Documento o = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(Descrizioni(o),
            (QStringList{"Articolo X", "Consegnati il 12/03/2024 con DdT N. 01", "Articolo X"}));
  std::vector<double> qta;
  for (const ARTC& r : o.Righe) qta.push_back(r.REC.QTA1);
  EXPECT_EQ(qta, (std::vector<double>{10, 0, -4}));
}

// "Non modificare niente" leaves the order's rows as they are.
TEST_F(ConsegnaOrdineTest, NonModificareNienteLasciaLeRighe) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  Salva(TipoDocDdt, 1, 12, rossi, {{"X", "Articolo X", 4, 2.0}});
  const Documento prima = Leggi(TipoDocOrdineCliente, 1);
  EseguiConsegnaOrdine(Consegna(1, 1, 2));
  const Documento dopo = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(dopo.Righe, prima.Righe);
  EXPECT_NEAR(dopo.Testata.REC.TOT_FATTURA, prima.Testata.REC.TOT_FATTURA, 0.001);
}

TEST_F(ConsegnaOrdineTest, DocumentiMancantiConLaParolaGiusta) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  EXPECT_FALSE(EseguiConsegnaOrdine(Consegna(1, 5, 0)));
  OpzioniConsegnaOrdine f = Consegna(1, 5, 0);
  f.RadioGroup4_DocCons = 1;
  EXPECT_FALSE(EseguiConsegnaOrdine(f));
  EXPECT_FALSE(EseguiConsegnaOrdine(Consegna(7, 5, 0)));
  const QStringList testi = porta().testiMostrati();
  EXPECT_TRUE(testi.join('\n').contains(QStringLiteral("DdT inesistente")));
  EXPECT_TRUE(testi.join('\n').contains(QStringLiteral("Fattura inesistente")));
  EXPECT_TRUE(testi.join('\n').contains(QStringLiteral("Ordine inesistente")));
}

// A partial transfer of an order into a delivery note leaves the order unmarked; the delivery
// update then takes the delivered rows off it.
TEST_F(ConsegnaOrdineTest, TrasferimentoParzialePoiConsegna) {
  Salva(TipoDocOrdineCliente, 1, 10, rossi, {{"X", "Articolo X", 10, 2.0}});
  OpzioniTrasferimento o = Opzioni(3);
  o.CheckBox3_Parz = true;
  EseguiTrasferimento(o, false);
  EXPECT_EQ(Leggi(TipoDocOrdineCliente, 1).Testata.REC.ScaricatoMag, 0);
  ASSERT_TRUE(Esiste(TipoDocDdt, 1));
  AggiornaConsegnatoOrdine(true, TipoDocOrdineCliente, 0, 0, 0, 1, 2024, 2024, 1);
  const Documento ordine = Leggi(TipoDocOrdineCliente, 1);
  EXPECT_EQ(ordine.Righe.Conta(), 0);
  EXPECT_TRUE(ordine.Testata.REC.TrasfIncass);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Consegna ultimata")));
}

}  // namespace
}  // namespace qo::test
