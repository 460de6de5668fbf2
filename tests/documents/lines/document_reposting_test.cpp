// A posted document changed and saved again, and a posted document taken back: each ledger the
// document was posted into loses the old figures and gets the new ones, read back from the
// ledgers' files; a ledger whose undo fails keeps its mark and is not posted twice.

#include "document_lines/posting/document_posting.h"
#include "documents/document_book_helpers.h"
#include "documents/lines/rows_editor_fixture.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "document_header/header_store.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "receivables/due_date_files.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_load.h"
#include "foundation/multiuser/workstation_locks.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace qo::test {
namespace {

// What the ledgers hold of the test's documents.
struct LibriRiregistrazione {
  double giacenza = 0;  // field 22 of the article
  double caricato = 0;  // field 32: the quantity loaded by invoices
  std::vector<double> estratto;                            // the statement's avere amounts
  std::vector<std::pair<QString, double>> scadenze;        // date, amount
  std::vector<std::pair<int, double>> primaNota;           // account, amount
};

class RicontabilizzazioneTest : public EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    ScriviFile(PercorsoConti(),
               LeggiFile(PercorsoFixture(QStringLiteral("cashjournal/conti_golden.dat"))));
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ScadenzeInEstrattoConto = 0;
    IvaPerCassaOk = false;
    MagazzinoSoloImmediate = false;
    MagazzinoComeFattura = false;
    CreaArticolo(QStringLiteral("ST01"), 10);
    ArchivioFornitori->DAT.CreatoEC_Ok = true;
    TipoDocAttivo = TipoDocFatturaAcquisto;
    NumDocAttivo = 12;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(0);
  }

  static void CreaArticolo(const QString& codice, double giacenza) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, codice, ArchivioArticoli, 1);
    ScriviCampoNum(testo, QStringLiteral("Staffa"), ArchivioArticoli, 3);
    ScriviCampoNum(testo, QString::number(giacenza), ArchivioArticoli, 22);
    std::int32_t interno = NuovoCodiceInterno(ArchivioArticoli);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioArticoli, testo.s, interno), 0);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  }

  static double Campo(int n) {
    ELEM* e = CercaArticoloCodice(QStringLiteral("ST01"), 1);
    if (e == nullptr) return -1.0;
    REC_254 testo;
    LeggiTestoElemento(ArchivioArticoli, e, testo);
    return ConvertiReale(LeggiCampoNum(ArchivioArticoli, testo, n), CodFormatoQuantita);
  }

  // A purchase invoice (or, with tipo 6, delivery note) of the supplier: one row of
  // quantity q of the article at 10.00 + 22% VAT, its due dates as given.
  static Documento Fattura(int tipo, int sottotipo, double q, const QString& scadenze) {
    Documento d;
    d.Tipo = tipo;
    d.Anno = 2024;
    d.Numero = 12;
    d.Bollettario = 0;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = 15;
    t.DMM = 3;
    t.DAA = 2024;
    t.NUM_FATT = 12;
    t.ALFN_FATT2 = QStringLiteral("12");
    t.NomeDoc = QStringLiteral("Fattura");
    t.DestFattNom1 = QStringLiteral("Forniture Rossi");
    t.TipoDocForn2 = static_cast<std::uint8_t>(sottotipo);
    t.NOMECLIFATT = ArchivioFornitori->PE->CodiceInt;
    t.sRegPnotaDoc2 = QStringLiteral("S|01|EAF01|S|02|EIV01|S|03|ETF01|N|01|E0001|");
    t.TOT_IMPONIBILE = 10.0 * q;
    t.TOT_IMPOSTA = std::round(220.0 * q) / 100.0;
    t.TOT_FATTURA = std::round(1220.0 * q) / 100.0;
    t.sScadDoc = scadenze;
    ARTC riga;
    AzzeraRiga(riga);
    riga.REC.CodArt = QStringLiteral("ST01");
    riga.REC.QTA1 = q;
    riga.REC.PRZ = 10;
    d.Righe.Accoda(riga);
    return d;
  }

  // The document posted into the ledgers of the bits, as the editor posts it; the document
  // comes back with its marks.
  static Documento Contabilizzata(Documento d, std::uint8_t bits) {
    d.Testata.REC.ScaricatoMag = ContabilizzaDoc(d, false, OpzioniDaContabilizzati(d, bits),
                                                 ImportiDaTestata(d));
    return d;
  }

  static LibriRiregistrazione LeggiLibri() {
    LibriRiregistrazione l;
    l.giacenza = Campo(22);
    l.caricato = Campo(32);
    CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
    if (LeggiEstrattoConto(ArchivioFornitori, ArchivioFornitori->PE))
      for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) l.estratto.push_back(n.Mov.Avere);
    LiberaEstrattoConto();
    ImpostaScadenzario(CodiceIncassoPredefinito(false));
    EXPECT_TRUE(CaricaScadenze());
    for (const RecGSCA& s : std::as_const(ElencoScadenze))
      l.scadenze.emplace_back(QString::asprintf("%02d/%02d/%04d", s.SG, s.SM, s.SA), s.IMPORTO);
    ElencoScadenze.clear();
    for (int conto = 1; conto <= 3; ++conto) {
      QFile file(DirPrimaNota + QStringLiteral("/M03000") +
                 QString::number(conto).rightJustified(2, QLatin1Char('0')) +
                 QStringLiteral(".24"));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QList<QByteArray> righe = file.readAll().split('\n');
      for (qsizetype i = 0; i + 3 < righe.size(); i += 4)
        l.primaNota.emplace_back(conto, righe[i + 1].trimmed().toDouble());
    }
    return l;
  }

  void NessunErrore() {
    for (const auto& m : porta().messaggi) ADD_FAILURE() << m.testo.toStdString();
    porta().messaggi.clear();
  }
};

const QString UnaRata = QStringLiteral("1|30/04/2024|36,60|");
const QString DueRate = QStringLiteral("2|30/04/2024|30,50|31/05/2024|30,50|");


// Figures worked out by hand: the article starts at 10 pieces; an invoice of q pieces at
// 10.00 + 22% posts q to the stock and to the loaded quantity, 12.20 x q to the statement,
// 10.00 x q, 2.20 x q and 12.20 x q to accounts 1, 2 and 3, and its due dates.
struct CasoRicontabilizzazione {
  const char* nome;
  double q1;
  QString scadenze1;
  double q2;
  QString scadenze2;
  LibriRiregistrazione attesi;
};

class RicontabilizzazioneCasi : public RicontabilizzazioneTest,
                                public ::testing::WithParamInterface<CasoRicontabilizzazione> {};

TEST_P(RicontabilizzazioneCasi, ChangedPostedInvoiceHasItsLedgersRedone) {
  const CasoRicontabilizzazione& c = GetParam();
  const Documento primo = Contabilizzata(Fattura(5, 11, c.q1, c.scadenze1), TuttiIRegistri);
  EXPECT_EQ(primo.Testata.REC.ScaricatoMag, TuttiIRegistri);
  Documento secondo = Fattura(5, 11, c.q2, c.scadenze2);
  secondo.Testata.REC.ScaricatoMag = TuttiIRegistri;

  EXPECT_EQ(RicontabilizzaDocumento(primo, secondo), TuttiIRegistri);
  NessunErrore();
  const LibriRiregistrazione l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, c.attesi.giacenza);
  EXPECT_DOUBLE_EQ(l.caricato, c.attesi.caricato);
  EXPECT_EQ(l.estratto, c.attesi.estratto);
  EXPECT_EQ(l.scadenze, c.attesi.scadenze);
  EXPECT_EQ(l.primaNota, c.attesi.primaNota);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, RicontabilizzazioneCasi,
    ::testing::Values(
        CasoRicontabilizzazione{
            "quantita_da_3_a_5", 3, UnaRata, 5, QStringLiteral("1|30/04/2024|61,00|"),
            {15, 5, {61.0}, {{QStringLiteral("30/04/2024"), 61.0}}, {{1, 50}, {2, 11}, {3, 61}}}},
        CasoRicontabilizzazione{
            "quantita_da_5_a_2", 5, UnaRata, 2, QStringLiteral("1|30/04/2024|24,40|"),
            {12, 2, {24.4}, {{QStringLiteral("30/04/2024"), 24.4}}, {{1, 20}, {2, 4.4}, {3, 24.4}}}},
        CasoRicontabilizzazione{
            "pagamento_cambiato", 5, QStringLiteral("1|30/04/2024|61,00|"), 5, DueRate,
            {15, 5, {61.0},
             {{QStringLiteral("30/04/2024"), 30.5}, {QStringLiteral("31/05/2024"), 30.5}},
             {{1, 50}, {2, 11}, {3, 61}}}}),
    [](const ::testing::TestParamInfo<CasoRicontabilizzazione>& info) {
      return std::string(info.param.nome);
    });

// Only the ledgers whose marks are set are touched; a document saved unchanged posts nothing
// again.
TEST_F(RicontabilizzazioneTest, OnlyMarkedLedgersAndOnlyOnChange) {
  Documento primo = Contabilizzata(Fattura(5, 11, 3, UnaRata), AggiornatoMagazzino);
  EXPECT_EQ(primo.Testata.REC.ScaricatoMag, AggiornatoMagazzino);
  Documento uguale = primo;
  EXPECT_EQ(RicontabilizzaDocumento(primo, uguale), AggiornatoMagazzino);
  EXPECT_DOUBLE_EQ(LeggiLibri().giacenza, 13);

  Documento secondo = Fattura(5, 11, 4, UnaRata);
  EXPECT_EQ(RicontabilizzaDocumento(primo, secondo), AggiornatoMagazzino);
  NessunErrore();
  const LibriRiregistrazione l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 14);
  EXPECT_TRUE(l.estratto.empty());
  EXPECT_TRUE(l.scadenze.empty());
  EXPECT_TRUE(l.primaNota.empty());
}

// A posted invoice taken back (as its deletion does): every ledger as before it, every mark
// returned.
TEST_F(RicontabilizzazioneTest, PostedInvoiceTakenBackLeavesEveryLedgerAsBefore) {
  const LibriRiregistrazione prima = LeggiLibri();
  const Documento doc = Contabilizzata(Fattura(5, 11, 3, DueRate), TuttiIRegistri);
  ASSERT_EQ(doc.Testata.REC.ScaricatoMag, TuttiIRegistri);
  EXPECT_EQ(LeggiLibri().scadenze.size(), 2u);

  EXPECT_EQ(AnnullaContabilizzazioneDoc(doc, TuttiIRegistri,
                                        OpzioniDaContabilizzati(doc, TuttiIRegistri)),
            TuttiIRegistri);
  NessunErrore();
  const LibriRiregistrazione dopo = LeggiLibri();
  EXPECT_DOUBLE_EQ(dopo.giacenza, prima.giacenza);
  EXPECT_DOUBLE_EQ(dopo.caricato, prima.caricato);
  EXPECT_TRUE(dopo.estratto.empty());
  EXPECT_TRUE(dopo.scadenze.empty());
  EXPECT_TRUE(dopo.primaNota.empty());
}

// A purchase delivery note loads the stock; the deferred invoice made from it posts the load
// figures but not the quantity again, neither when posted nor when changed and re-posted.
TEST_F(RicontabilizzazioneTest, DeliveryNoteInvoicedMovesStockOnce) {
  Documento ddt = Fattura(TipoDocDdtAcquisto, 0, 3, QString());
  ddt.Testata.REC.ScaricatoMag =
      ContabilizzaDoc(ddt, true, OpzioniDaContabilizzati(ddt, AggiornatoMagazzino), {});
  EXPECT_DOUBLE_EQ(LeggiLibri().giacenza, 13);

  TipoDocAttivo = TipoDocFatturaAcquisto;
  const Documento fattura = Contabilizzata(Fattura(5, 10, 3, UnaRata), TuttiIRegistri);
  EXPECT_EQ(fattura.Testata.REC.ScaricatoMag, TuttiIRegistri);
  LibriRiregistrazione l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 13);
  EXPECT_DOUBLE_EQ(l.caricato, 3);

  Documento cambiata = Fattura(5, 10, 4, QStringLiteral("1|30/04/2024|48,80|"));
  cambiata.Testata.REC.ScaricatoMag = TuttiIRegistri;
  EXPECT_EQ(RicontabilizzaDocumento(fattura, cambiata), TuttiIRegistri);
  NessunErrore();
  l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 13);
  EXPECT_DOUBLE_EQ(l.caricato, 4);
  EXPECT_EQ(l.estratto, std::vector<double>{48.8});
}

// A statement that cannot be read when the change is saved: its mark stays, the old movement
// stays and no new one is posted on top; the other ledgers are redone. Once the statement is
// back, a later save completes it without doubling.
TEST_F(RicontabilizzazioneTest, LedgerThatCannotBeUndoneKeepsItsMarkAndIsNotDoubled) {
  const Documento primo = Contabilizzata(Fattura(5, 11, 3, UnaRata), TuttiIRegistri);
  Documento secondo = Fattura(5, 11, 5, QStringLiteral("1|30/04/2024|61,00|"));
  secondo.Testata.REC.ScaricatoMag = TuttiIRegistri;

  const QString arc = NomeFileEstrattoConto(ArchivioFornitori->NUMARCH, QStringLiteral("ARC"));
  ASSERT_TRUE(QFile::rename(arc, arc + QStringLiteral(".vero")));
  ASSERT_TRUE(QDir().mkdir(arc));
  ScalaAttesaTentativi = 0.01;
  EXPECT_EQ(RicontabilizzaDocumento(primo, secondo), TuttiIRegistri);
  ScalaAttesaTentativi = 1;
  bool segnalato = false;
  for (const auto& m : porta().messaggi)
    segnalato |= m.testo.contains(QStringLiteral("Estratto Conto"));
  EXPECT_TRUE(segnalato) << porta().testiMostrati().join('\n').toStdString();
  porta().messaggi.clear();
  ASSERT_TRUE(QDir().rmdir(arc));
  ASSERT_TRUE(QFile::rename(arc + QStringLiteral(".vero"), arc));
  LibriRiregistrazione l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 15);
  EXPECT_EQ(l.estratto, std::vector<double>{36.6});  // the old figures, once

  // The statement mark still says "posted with the old figures": the next change undoes them.
  Documento terzo = Fattura(5, 11, 2, QStringLiteral("1|30/04/2024|24,40|"));
  terzo.Testata.REC.ScaricatoMag = TuttiIRegistri;
  EXPECT_EQ(RicontabilizzaDocumento(secondo, terzo), TuttiIRegistri);
  l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 12);
  EXPECT_EQ(l.estratto, std::vector<double>{24.4});
}

// Through the editor: a purchase invoice saved and posted to the stock, then opened, changed
// (two more pieces) and saved again: the stock follows the change, the document stays posted
// and the log says it was posted again; saved once more unchanged, nothing moves.
TEST_F(RicontabilizzazioneTest, EditorSavingAChangedPostedInvoicePostsTheDifference) {
  ModificaTrasferiti = 0;
  ImmediatoDifferito = 1;  // new purchase invoices are immediate (kind 11)
  dettaglio = {{10, [] { AggiungiRiga(QStringLiteral("ST01"), 3, 10)(); }}};
  ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, false, false, false, true, true, false,
                        false);
  dettaglio.clear();
  ASSERT_TRUE(Leggi(TipoDocFatturaAcquisto, 1));
  const int numero = NumDocAttivo;
  ASSERT_EQ(TestataDocAttiva.REC.TipoDocForn2, 11);
  OpzioniContabilizzazione op;
  op.Magazzino = true;
  ASSERT_EQ(ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), true, op), AggiornatoMagazzino);
  TestataDocAttiva.REC.ScaricatoMag = AggiornatoMagazzino;
  ASSERT_TRUE(SalvaDocumento());
  EXPECT_DOUBLE_EQ(Campo(22), 13);

  ImpostaBufferLog(2, QString());
  dettaglio = {{10, [] { AggiungiRiga(QStringLiteral("ST01"), 2, 10)(); }}};
  numeroScelto = numero;
  ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                        false);
  EXPECT_DOUBLE_EQ(Campo(22), 15);
  EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Ricontabilizzazione")));
  ASSERT_TRUE(Leggi(TipoDocFatturaAcquisto, numero));
  EXPECT_EQ(TestataDocAttiva.REC.ScaricatoMag, AggiornatoMagazzino);

  dettaglio = {{10, [] {}}};
  ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                        false);
  EXPECT_DOUBLE_EQ(Campo(22), 15);
}

// --- Several stations posting and re-posting at once.

constexpr int DocumentiStazione = 6;

// A station: a process of its own, started on this test alone, whose state is made as every
// test finds it, then moved onto the shared data folder.
class StazioneRicontabilizzazione : public RicontabilizzazioneTest {
 protected:
  void SetUp() override {
    AzzeraStatoProgramma();
    RicontabilizzazioneTest::SetUp();
  }
};

TEST_F(StazioneRicontabilizzazione, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_RICONT_ARCHIVI");
  DirPrimaNota = qEnvironmentVariable("QO_RICONT_PRIMANOTA");
  ASSERT_FALSE(DirArchivi.isEmpty());
  for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    LiberaElementi(globale);
    delete globale;
    globale = nullptr;
    CreaContestoArchivio(globale);
    globale->TipoArc7 = tipo;
    globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    ASSERT_TRUE(ControllaArchivioEsiste(tipo));
  }
  ArchivioFornitori->DAT.CreatoEC_Ok = true;
  ModoRete = true;
  NumPostazione = qEnvironmentVariableIntValue("QO_RICONT_POSTAZIONE");
  NumPostazioni = 9;
  NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
  NumTentativiRete = 400;
  ScalaAttesaTentativi = 0.005;
  {
    // Yes ("retry") to every question of a busy ledger, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  // Each document: posted with 2 pieces, then changed to 3 and posted again.
  for (int i = 1; i <= DocumentiStazione; ++i) {
    const int n = NumPostazione * 100 + i;
    NumDocAttivo = n;
    const auto numerata = [n](Documento d) {
      d.Numero = n;
      d.Testata.REC.NUM_FATT = n;
      d.Testata.REC.ALFN_FATT2 = QString::number(n);
      return d;
    };
    const Documento primo = Contabilizzata(
        numerata(Fattura(5, 11, 2, QStringLiteral("1|30/04/2024|24,40|"))), TuttiIRegistri);
    ASSERT_EQ(primo.Testata.REC.ScaricatoMag, TuttiIRegistri) << n;
    Documento secondo = numerata(Fattura(5, 11, 3, UnaRata));
    secondo.Testata.REC.ScaricatoMag = TuttiIRegistri;
    ASSERT_EQ(RicontabilizzaDocumento(primo, secondo), TuttiIRegistri) << n;
  }
  for (const auto& m : porta().messaggi)
    if (m.testo.contains(QStringLiteral("§§§"))) ADD_FAILURE() << m.testo.toStdString();
}

class RicontabilizzazioneProcessi : public RicontabilizzazioneTest {
 protected:
  void TearDown() override {
    figli_.TerminaTutti();
    RicontabilizzazioneTest::TearDown();
  }
  ProcessiFigli figli_;
};

// Two stations post and re-post their own invoices of the same article and supplier at once:
// the stock, the statement, the due-date book and the cash journal each hold every document
// once, with its last figures.
TEST_F(RicontabilizzazioneProcessi, TwoStationsRepostingTogetherLoseNothing) {
  ModoRete = true;
  NumPostazione = 1;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  // The statement file exists before the stations post into it.
  {
    Documento d = Fattura(5, 11, 1, QString());
    d.Numero = 1;
    ASSERT_EQ(ContabilizzaDoc(d, false, OpzioniDaContabilizzati(d, AggiornatoEstrattoConto),
                              ImportiDaTestata(d)),
              AggiornatoEstrattoConto);
    ASSERT_EQ(AnnullaContabilizzazioneDoc(d, AggiornatoEstrattoConto,
                                          OpzioniDaContabilizzati(d, AggiornatoEstrattoConto)),
              AggiornatoEstrattoConto);
  }
  for (int s = 2; s <= 3; ++s)
    figli_.Avvia(QStringLiteral("StazioneRicontabilizzazione.DISABLED_Esegui"),
                 {{QStringLiteral("QO_RICONT_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_RICONT_PRIMANOTA"), DirPrimaNota},
                  {QStringLiteral("QO_RICONT_POSTAZIONE"), QString::number(s)}});
  figli_.AttendiTutti(120000);

  ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  const LibriRiregistrazione l = LeggiLibri();
  constexpr int Totale = 2 * DocumentiStazione;
  EXPECT_DOUBLE_EQ(l.giacenza, 10 + 3 * Totale);
  EXPECT_DOUBLE_EQ(l.caricato, 3 * Totale);
  EXPECT_EQ(l.estratto, std::vector<double>(Totale, 36.6));
  EXPECT_EQ(l.scadenze.size(), static_cast<size_t>(Totale));
  for (const auto& [data, importo] : l.scadenze) EXPECT_DOUBLE_EQ(importo, 36.6) << data.toStdString();
  std::map<int, std::vector<double>> perConto;
  for (const auto& [conto, importo] : l.primaNota) perConto[conto].push_back(importo);
  EXPECT_EQ(perConto[1], std::vector<double>(Totale, 30.0));
  EXPECT_EQ(perConto[2], std::vector<double>(Totale, 6.6));
  EXPECT_EQ(perConto[3], std::vector<double>(Totale, 36.6));
}

}  // namespace
}  // namespace qo::test
