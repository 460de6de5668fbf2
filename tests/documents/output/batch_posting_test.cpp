// The batch posting of the document output: sales invoices saved through the store, posted from
// the output's routines and from its window into the stock, the customer's statement of
// account, the customers' due dates and the cash journal, each ledger read back from its files.
// The figures are worked out by hand: the article starts at 10 pieces; an invoice of 3 pieces
// at 10.00 + 22% VAT totals 36.60 (taxable 30.00, VAT 6.60).

#include "document_output/batch_posting.h"
#include "document_lines/posting/document_posting.h"
#include "documents/document_book_helpers.h"
#include "documents/lines/editing_fixture.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "document_output/document_commands.h"
#include "document_output/document_output.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "receivables/collection_posting.h"
#include "receivables/due_date_files.h"
#include "receivables/statement_index.h"
#include "receivables/statement_printing.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_load.h"
#include "support/file_helpers.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QSpinBox>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace qo::test {
namespace {

// What the ledgers hold of the test's documents.
struct Libri {
  double giacenza = 0;                                 // field 22 of the article
  // The statement's movements as {Dare, Avere}: a customer's invoice stands in "Dare", the
  // column opposite the customer's collections ("Avere").
  std::vector<std::pair<double, double>> estratto;
  std::vector<std::pair<QString, double>> scadenze;    // due date, amount
  std::vector<std::pair<int, double>> primaNota;       // account, amount
  std::vector<QString> descrizioniPrimaNota;
};

class ContabilizzazioneUscitaTest : public EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    ScriviFile(PercorsoConti(),
               LeggiFile(PercorsoFixture(QStringLiteral("cashjournal/conti_golden.dat"))));
    PausaDocumentoContabilizzato = 0;
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ScadenzeInEstrattoConto = 0;
    DatiRibaInScadenzeOk = false;
    DatoAggiuntivoInScadenze = 0;
    IvaPerCassaOk = false;
    DatiFiscaliInRegistrazioniOk = false;
    MagazzinoSoloImmediate = false;
    MagazzinoComeFattura = false;
    AnnoAttivo = 2024;
    CreaArticolo();
    ArchivioClienti->DAT.CreatoEC_Ok = true;
  }

  static void CreaArticolo() {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QStringLiteral("ST01"), ArchivioArticoli, 1);
    ScriviCampoNum(testo, QStringLiteral("Staffa"), ArchivioArticoli, 3);
    ScriviCampoNum(testo, QStringLiteral("10"), ArchivioArticoli, 22);
    std::int32_t interno = NuovoCodiceInterno(ArchivioArticoli);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioArticoli, testo.s, interno), 0);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  }

  // Sales invoice n of 2024 to the customer: 3 pieces of the article at 10.00 + 22% VAT, one
  // due date, saved through the store; the book's last number is n.
  static void SalvaFattura(int n, const std::function<void(Rec_TestFatt2v&)>& cambia = {}) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = n;
    d.Chiave = ChiaveDocAzzerata();
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = 15;
    t.DMM = 3;
    t.DAA = 2024;
    t.NUM_FATT = n;
    t.ALFN_FATT2 = QString::number(n);
    t.NomeDoc = QStringLiteral("Fattura");
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.NOMECLIFATT = ArchivioClienti->PE->CodiceInt;
    d.Chiave.REC.NOMECLIFATT = t.NOMECLIFATT;
    t.TOT_IMPONIBILE = 30.0;
    t.TOT_IMPOSTA = 6.6;
    t.TOT_FATTURA = 36.6;
    t.sScadDoc = QStringLiteral("1|30/04/2024|36,60|");
    if (cambia) cambia(t);
    ARTC riga;
    AzzeraRiga(riga);
    riga.REC.CodArt = QStringLiteral("ST01");
    riga.REC.DSCR = QStringLiteral("Staffa");
    riga.REC.QTA1 = 3;
    riga.REC.PRZ = 10;
    riga.REC.IVA3 = 22;
    d.Righe.Accoda(riga.REC);
    ASSERT_TRUE(ScriviDocumento(d, true, true));
    Documento archivio = test::DocArchivio();
    archivio.Numero = n;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }

  // The run settings of a posting of the selection: every ledger, the three registrations.
  static DatiUscitaDoc Dati(int numero) {
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, 5);
    d.Numero = numero;
    d.Magazzino = d.EstrattoConto = d.Scadenze = d.PrimaNota = true;
    d.RegistrazioniPnota = RegistrazioniVendita;
    return d;
  }

  static double Giacenza() {
    ELEM* e = CercaArticoloCodice(QStringLiteral("ST01"), 1);
    if (e == nullptr) return -1.0;
    REC_254 testo;
    LeggiTestoElemento(ArchivioArticoli, e, testo);
    return ConvertiReale(LeggiCampoNum(ArchivioArticoli, testo, 22), CodFormatoQuantita);
  }

  static Libri LeggiLibri() {
    Libri l;
    l.giacenza = Giacenza();
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    if (LeggiEstrattoConto(ArchivioClienti, ArchivioClienti->PE))
      for (const NodoEstrConto& n : std::as_const(ListaEstrConto))
        l.estratto.emplace_back(n.Mov.Dare, n.Mov.Avere);
    LiberaEstrattoConto();
    ImpostaScadenzario(1);
    if (CaricaScadenze())
      for (const RecGSCA& s : std::as_const(ElencoScadenze))
        l.scadenze.emplace_back(QString::asprintf("%02d/%02d/%04d", s.SG, s.SM, s.SA), s.IMPORTO);
    ElencoScadenze.clear();
    for (int conto = 1; conto <= 4; ++conto) {
      QFile file(DirPrimaNota + QStringLiteral("/M03000") +
                 QString::number(conto).rightJustified(2, QLatin1Char('0')) +
                 QStringLiteral(".24"));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QList<QByteArray> righe = file.readAll().split('\n');
      for (qsizetype i = 0; i + 3 < righe.size(); i += 4) {
        l.primaNota.emplace_back(conto, righe[i + 1].trimmed().toDouble());
        l.descrizioniPrimaNota.push_back(QString::fromLatin1(righe[i + 2].trimmed()));
      }
    }
    return l;
  }

  static Rec_TestFatt2v Testata(int n) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    EXPECT_TRUE(d);
    return d ? d->Testata.REC : Rec_TestFatt2v{};
  }

  void NessunErrore() {
    for (const auto& m : porta().messaggi) ADD_FAILURE() << m.testo.toStdString();
    porta().messaggi.clear();
  }
};

// Posting one invoice with every ledger: the stock goes down by 3, the statement gets the
// total, the due-date book its instalment, the cash journal the taxable amount, the VAT and the
// total on the three accounts; the header records the four ledgers and the registrations, and
// nothing is printed.
TEST_F(ContabilizzazioneUscitaTest, EveryLedgerTakesTheInvoiceOnce) {
  SalvaFattura(1);
  ASSERT_TRUE(ContabilizzaDocumenti(Dati(1)));
  NessunErrore();
  const Libri l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 7);
  EXPECT_EQ(l.estratto, (std::vector<std::pair<double, double>>{{36.6, 0.0}}));
  EXPECT_EQ(l.scadenze, (std::vector<std::pair<QString, double>>{{"30/04/2024", 36.6}}));
  EXPECT_EQ(l.primaNota, (std::vector<std::pair<int, double>>{{1, 30.0}, {2, 6.6}, {3, 36.6}}));
  ASSERT_EQ(l.descrizioniPrimaNota.size(), 3u);
  EXPECT_TRUE(l.descrizioniPrimaNota[0].contains(QStringLiteral("(Imp)")));
  EXPECT_TRUE(l.descrizioniPrimaNota[1].contains(QStringLiteral("***IVA***")));
  EXPECT_TRUE(l.descrizioniPrimaNota[2].contains(QStringLiteral("(Tot)")));
  const Rec_TestFatt2v t = Testata(1);
  EXPECT_EQ(t.ScaricatoMag, TuttiIRegistri);
  EXPECT_EQ(t.sRegPnotaDoc2, RegistrazioniVendita);
  EXPECT_EQ(t.StampatoDoc3 & 1, 0) << "posting alone prints nothing";
}

// The amounts of the cash journal by kind of invoice, worked out from the rules: a credit note
// turns every sign; split payment puts the whole total on the taxable registration and follows
// the VAT with its negative twin; VAT on a cash basis writes no VAT registration.
struct CasoImporti {
  const char* nome;
  std::function<void(Rec_TestFatt2v&)> cambia;
  bool ivaPerCassa;
  std::vector<std::pair<int, double>> primaNota;
  std::vector<std::pair<double, double>> estratto;  // {Dare, Avere}
};

class ImportiPerTipoDiFattura : public ContabilizzazioneUscitaTest,
                                public ::testing::WithParamInterface<CasoImporti> {};

TEST_P(ImportiPerTipoDiFattura, CashJournalAndStatementAmounts) {
  const CasoImporti& c = GetParam();
  IvaPerCassaOk = c.ivaPerCassa;
  SalvaFattura(1, c.cambia);
  DatiUscitaDoc d = Dati(1);
  d.Magazzino = d.Scadenze = false;
  ASSERT_TRUE(ContabilizzaDocumenti(d));
  NessunErrore();
  const Libri l = LeggiLibri();
  EXPECT_EQ(l.primaNota, c.primaNota);
  EXPECT_EQ(l.estratto, c.estratto);
  EXPECT_DOUBLE_EQ(l.giacenza, 10) << "the stock box was off";
  EXPECT_EQ(Testata(1).ScaricatoMag, AggiornatoEstrattoConto | AggiornatoPrimaNota);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImportiPerTipoDiFattura,
    ::testing::Values(CasoImporti{"NotaDiCredito",
                                  [](Rec_TestFatt2v& t) { t.NotaCreditoOk = true; },
                                  false,
                                  {{1, -30.0}, {2, -6.6}, {3, -36.6}},
                                  {{-36.6, 0.0}}},
                      CasoImporti{"SplitPayment",
                                  [](Rec_TestFatt2v& t) { t.SplitPaymentOk = true; },
                                  false,
                                  {{1, 36.6}, {2, 6.6}, {2, -6.6}, {3, 36.6}},
                                  {{36.6, 0.0}}},
                      CasoImporti{"IvaPerCassa",
                                  [](Rec_TestFatt2v& t) { t.TpIvaPerCassa = 1; },
                                  true,
                                  {{1, 30.0}, {3, 36.6}},
                                  {{36.6, 0.0}}}),
    [](const ::testing::TestParamInfo<CasoImporti>& i) { return std::string(i.param.nome); });

// A customer's invoices and collection on the statement, the case worked out by hand: invoices
// 2 (341,80) and 3 (223,85) in "Dare", the collection of invoice 2 (341,80) in "Avere", so
// that the balance (Avere - Dare) is -223,85 and the printed statement ends "Dare  223,85":
// what is still owed. The collection's "N.Doc." is the one its invoice shows, whatever form of
// the number the collection window was given.
TEST_F(ContabilizzazioneUscitaTest, InvoicesAndTheirCollectionLeaveWhatIsStillOwed) {
  SalvaFattura(2, [](Rec_TestFatt2v& t) {
    t.ALFN_FATT2 = QStringLiteral("02");
    t.TOT_FATTURA = 341.80;
  });
  SalvaFattura(3, [](Rec_TestFatt2v& t) {
    t.ALFN_FATT2 = QStringLiteral("03");
    t.TOT_FATTURA = 223.85;
  });
  for (int n : {2, 3}) {
    DatiUscitaDoc d = Dati(n);
    d.Magazzino = d.Scadenze = d.PrimaNota = false;
    ASSERT_TRUE(ContabilizzaDocumenti(d));
  }
  DatiIncasso incasso;
  incasso.Documenti = QStringLiteral("2");
  incasso.AnnoDoc = 2024;
  incasso.NumeroFattura = QStringLiteral("2");  // as the summary's number column gives it
  incasso.NomeParte = QStringLiteral("Rossi Srl");
  incasso.Importo = QStringLiteral("341,80");
  incasso.Giorno = 20;
  incasso.Mese = 4;
  incasso.Anno = 2024;
  incasso.TipoIncasso = QStringLiteral("Contanti");
  incasso.AggiornaEstratto = true;
  const EsitoIncasso esito = RegistraIncasso(incasso);
  EXPECT_TRUE(esito.Riuscito()) << esito.PassiFalliti.join(u',').toStdString();
  NessunErrore();

  CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioClienti, ArchivioClienti->PE));
  const QList<NodoEstrConto> movimenti = ListaEstrConto;
  LiberaEstrattoConto();
  ASSERT_EQ(movimenti.size(), 3);
  const QString numeroFattura2 = movimenti[0].Mov.Descrizione;
  EXPECT_EQ(numeroFattura2.toInt(), 2) << numeroFattura2.toStdString();
  EXPECT_DOUBLE_EQ(movimenti[0].Mov.Dare, 341.80);
  EXPECT_EQ(movimenti[0].Mov.Avere, 0.0);
  EXPECT_EQ(movimenti[1].Mov.Descrizione.toInt(), 3);
  EXPECT_DOUBLE_EQ(movimenti[1].Mov.Dare, 223.85);
  EXPECT_EQ(movimenti[1].Mov.Avere, 0.0);
  EXPECT_EQ(movimenti[2].Mov.Descrizione, numeroFattura2);
  EXPECT_EQ(movimenti[2].Mov.Dare, 0.0);
  EXPECT_DOUBLE_EQ(movimenti[2].Mov.Avere, 341.80);

  const QStringList stampa =
      StampaTestoEstrattoConto(movimenti, IntestazioneTestoEC{}, QDate(), 100);
  ASSERT_FALSE(stampa.isEmpty());
  EXPECT_EQ(stampa.back().trimmed(), QStringLiteral("Dare  223,85"));
  EXPECT_TRUE(stampa.at(stampa.size() - 3).trimmed().endsWith(QStringLiteral("-223,85")))
      << stampa.at(stampa.size() - 3).toStdString();
}

// "Magazzino": the stock moves and nothing else; the stored document stays as it was.
TEST_F(ContabilizzazioneUscitaTest, StockOnlyLeavesTheDocumentAsStored) {
  SalvaFattura(1);
  const Rec_TestFatt2v prima = Testata(1);
  ContabilizzaSoloMagazzino(Dati(1));
  NessunErrore();
  const Libri l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 7);
  EXPECT_TRUE(l.estratto.empty());
  EXPECT_TRUE(l.scadenze.empty());
  EXPECT_TRUE(l.primaNota.empty());
  EXPECT_EQ(Testata(1), prima);
}

// A posted invoice asks before it is posted again; "No" posts nothing and keeps its marks.
// "Senza conferma" posts again without asking.
TEST_F(ContabilizzazioneUscitaTest, AlreadyPostedAsksFirst) {
  SalvaFattura(1);
  ASSERT_TRUE(ContabilizzaDocumenti(Dati(1)));
  porta().Rispondi(2);
  ASSERT_TRUE(ContabilizzaDocumenti(Dati(1)));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("già contabilizzato")));
  porta().messaggi.clear();
  EXPECT_DOUBLE_EQ(LeggiLibri().giacenza, 7);
  EXPECT_EQ(Testata(1).ScaricatoMag, TuttiIRegistri);

  DatiUscitaDoc d = Dati(1);
  d.UnSoloDocumento = false;
  d.DaNumero = d.ANumero = 1;
  d.SenzaConferma = true;
  ASSERT_TRUE(ContabilizzaDocumenti(d));
  NessunErrore();
  EXPECT_DOUBLE_EQ(LeggiLibri().giacenza, 4);
}

// Registrations without accounts: the person is asked whether to go on; "No" posts nothing.
TEST_F(ContabilizzazioneUscitaTest, RegistrationsWithoutAccountsAskBeforePosting) {
  SalvaFattura(1);
  DatiUscitaDoc d = Dati(1);
  d.RegistrazioniPnota = QStringLiteral("S|||S|||S|||");
  porta().Rispondi(2);
  EXPECT_FALSE(ContabilizzaDocumenti(d));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Conti Prima Nota non definiti. Continuo?"));
  porta().messaggi.clear();
  EXPECT_DOUBLE_EQ(LeggiLibri().giacenza, 10);
  EXPECT_EQ(Testata(1).ScaricatoMag, 0);

  d.RegistrazioniPnota = QStringLiteral("N|01|EAF01|N|02|EIV01|N|03|ETF01|");
  porta().Rispondi(2);
  EXPECT_FALSE(ContabilizzaDocumenti(d)) << "every registration unchecked asks too";
  porta().messaggi.clear();
  d.PrimaNota = false;
  EXPECT_TRUE(ContabilizzaDocumenti(d)) << "with the journal box off nothing is asked";
  NessunErrore();
}

// A journal account that fails is reported with its name, the other ledgers go on, and the
// header does not record the journal.
TEST_F(ContabilizzazioneUscitaTest, FailedJournalAccountIsReportedAndNotMarked) {
  SalvaFattura(1);
  DatiUscitaDoc d = Dati(1);
  d.RegistrazioniPnota = QStringLiteral("S|01|EAF01|S|77|EIV01|S|03|ETF01|");
  ASSERT_TRUE(ContabilizzaDocumenti(d));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("della Prima Nota [conti:")))
      << porta().messaggi.back().testo.toStdString();
  porta().messaggi.clear();
  EXPECT_EQ(Testata(1).ScaricatoMag, AggiornatoMagazzino | AggiornatoEstrattoConto |
                                         AggiornatoScadenze);
}

// A posted sales invoice saved again with 5 pieces instead of 3: every ledger loses the old
// figures and takes the new ones (50.00 + 11.00 VAT = 61.00), and the marks stay.
TEST_F(ContabilizzazioneUscitaTest, ChangedPostedSalesInvoiceHasItsLedgersRedone) {
  SalvaFattura(1);
  ASSERT_TRUE(ContabilizzaDocumenti(Dati(1)));
  const std::optional<Documento> memorizzato = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(memorizzato);
  Documento nuovo = *memorizzato;
  nuovo.Righe.Testa->REC.QTA1 = 5;
  Rec_TestFatt2v& t = nuovo.Testata.REC;
  t.TOT_IMPONIBILE = 50.0;
  t.TOT_IMPOSTA = 11.0;
  t.TOT_FATTURA = 61.0;
  t.sScadDoc = QStringLiteral("1|30/04/2024|61,00|");
  EXPECT_EQ(RicontabilizzaDocumento(*memorizzato, nuovo), TuttiIRegistri);
  NessunErrore();
  const Libri l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 5);
  EXPECT_EQ(l.estratto, (std::vector<std::pair<double, double>>{{61.0, 0.0}}));
  EXPECT_EQ(l.scadenze, (std::vector<std::pair<QString, double>>{{"30/04/2024", 61.0}}));
  EXPECT_EQ(l.primaNota, (std::vector<std::pair<int, double>>{{1, 50.0}, {2, 11.0}, {3, 61.0}}));
}

// Only sales invoices post whole: a quote never posts, whatever the boxes say.
TEST_F(ContabilizzazioneUscitaTest, PostingKindsByType) {
  EXPECT_EQ(TipoContabilizzazioneUscita(TipoDocFattura), 4);
  EXPECT_EQ(TipoContabilizzazioneUscita(TipoDocDdt), 3);
  EXPECT_EQ(TipoContabilizzazioneUscita(TipoDocPreventivo), 0);
  EXPECT_EQ(TipoContabilizzazioneUscita(TipoDocFatturaAcquisto), 0);
  ContabilizzaInPec = false;
  EXPECT_TRUE(ContabilizzazioneVisibileUscita(TipoDocFattura, 1));
  EXPECT_TRUE(ContabilizzazioneVisibileUscita(TipoDocFattura, 5));
  EXPECT_FALSE(ContabilizzazioneVisibileUscita(TipoDocFattura, 4));
  EXPECT_FALSE(ContabilizzazioneVisibileUscita(TipoDocDdt, 1));
  ContabilizzaInPec = true;
  EXPECT_TRUE(ContabilizzazioneVisibileUscita(TipoDocFattura, 4));
}

// The window in the posting operation opens with every ledger checked and the document's
// registrations on the "Prima Nota" page; "Contabilizza" posts and closes it.
TEST_F(ContabilizzazioneUscitaTest, PostingWindowPostsTheDocument) {
  ContabMagazzino = ContabEstrattoConto = ContabPrimaNota = ContabScadenzario = false;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  // Account 3 has no description, so the page's combos do not offer it: account 4 instead.
  const QString registrazioni = QStringLiteral("S|01|EAF01|S|02|EIV01|S|04|ETF01|");
  SalvaFattura(1, [&](Rec_TestFatt2v& t) { t.sRegPnotaDoc2 = registrazioni; });
  bool aperta = false;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    aperta = true;
    for (const char* nome : {"CheckBox1_Mag", "CheckBox2_Eco", "CheckBox4_Sca", "CheckBox5_Pno"}) {
      auto* c = Controllo<QCheckBox>(f, QString::fromLatin1(nome));
      EXPECT_FALSE(c->isHidden()) << nome;
      EXPECT_TRUE(c->isChecked()) << nome;
    }
    auto* pagine = Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    EXPECT_TRUE(pagine->isTabVisible(pagine->indexOf(Controllo<QWidget>(f, QStringLiteral("TabSheetPnota")))));
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("EditB"))->text(), QStringLiteral("EIV01"));
    EXPECT_TRUE(Controllo<QCheckBox>(f, QStringLiteral("CheckBoxC"))->isChecked());
    EXPECT_TRUE(Controllo<QWidget>(f, QStringLiteral("BitBtn6_ScarDoc"))->isHidden());
    EXPECT_FALSE(Controllo<QWidget>(f, QStringLiteral("BitBtn6b_ScarDoc"))->isHidden());
    Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(1);
    const QStringList difetti = DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    Clicca(f, QStringLiteral("BitBtn6b_ScarDoc"));
  };
  ApriStampaTipoDocumento(TipoDocFattura, 5);
  EXPECT_TRUE(aperta);
  const Libri l = LeggiLibri();
  EXPECT_DOUBLE_EQ(l.giacenza, 7);
  EXPECT_EQ(l.primaNota, (std::vector<std::pair<int, double>>{{1, 30.0}, {2, 6.6}, {4, 36.6}}));
  EXPECT_EQ(Testata(1).ScaricatoMag, TuttiIRegistri);
  EXPECT_EQ(Testata(1).sRegPnotaDoc2, registrazioni);
}

// --- The movement-code edits of the "Prima Nota" page.

// A double click on a movement-code edit opens the code chooser as its "..." button does;
// the code chosen is written in that row.
TEST_F(ContabilizzazioneUscitaTest, DoppioClicSulCodiceApreLaScelta) {
  ContabMagazzino = ContabEstrattoConto = ContabPrimaNota = ContabScadenzario = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  SalvaFattura(1, [](Rec_TestFatt2v& t) {
    t.sRegPnotaDoc2 = QStringLiteral("S|01|EAF01|S|02|EIV01|S|04|ETF01|");
  });
  int scelte = 0;
  porta().gestori[QStringLiteral("TFormpScCmov")] = [&](QDialog& f) {
    ++scelte;
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(1);
    auto* pagine = Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    pagine->setCurrentWidget(Controllo<QWidget>(f, QStringLiteral("TabSheetPnota")));
    Clicca(f, QStringLiteral("CheckBox12"));  // "Consenti Modifica"
    for (const char* nome : {"EditA", "EditB", "EditC"}) {
      SCOPED_TRACE(nome);
      auto* codice = Controllo<QLineEdit>(f, QString::fromLatin1(nome));
      const QString prima = codice->text();
      QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(4, 4),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(codice, &doppio);
      EXPECT_EQ(codice->text(), prima);  // the chooser was cancelled
    }
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, 5, nullptr, 1);
  EXPECT_EQ(scelte, 3);
}

}  // namespace
}  // namespace qo::test
