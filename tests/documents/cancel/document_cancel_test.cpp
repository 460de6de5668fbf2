// Cancelling documents: a sales invoice posted into every ledger through the document output,
// then cancelled, each ledger read back from its files; the deletion of documents and its
// number file; the warehouse-journal rewrite on journals written here. Figures by hand: the
// article starts at 10 pieces, the invoice moves 3 pieces at 10.00 + 22% VAT (36.60).

#include "cashjournal/journal_files.h"
#include "document_cancel/batch_maintenance.h"
#include "document_cancel/batch_maintenance_window.h"
#include "document_cancel/document_deletion.h"
#include "document_cancel/invoice_cancel.h"
#include "document_cancel/invoice_cancel_window.h"
#include "document_lines/posting/document_posting.h"
#include "document_output/batch_output.h"
#include "document_output/batch_posting.h"
#include "document_output/document_commands.h"
#include "document_output/document_output.h"
#include "documents/document_book_helpers.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_document_data.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "platform/file_io.h"
#include "receivables/due_date_files.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_load.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/journal_rewrite.h"
#include "warehouse/journal_rewrite_window.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// What the ledgers hold.
struct LibriAnnullamento {
  double giacenza = 0;
  std::vector<std::pair<double, double>> estratto;  // the statement's {Dare, Avere}
  std::vector<std::pair<QString, double>> scadenze;
  std::vector<std::pair<int, double>> primaNota;
  int movimenti = 0;     // entries of the journal of all movements of 2024
  int movimentiQta = 0;  // entries of the current-quantity journal of 2024
  bool operator==(const LibriAnnullamento&) const = default;
};

void PrintTo(const LibriAnnullamento& l, std::ostream* os) {
  *os << "giacenza " << l.giacenza << " estratto " << l.estratto.size() << " scadenze "
      << l.scadenze.size() << " primaNota " << l.primaNota.size() << " movimenti " << l.movimenti
      << "/" << l.movimentiQta;
}

class CancellazioneTest : public EditorDocumentiTest {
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
    InvioSdiPortaleOk = true;
    DirFattureElettroniche = DirDati + QStringLiteral("/FatturePA");
    AnnoAttivo = 2024;
    // The editor's current document is of another type and year: the engines under test work
    // on the store they are given.
    AnnoDocAttivo = 2019;
    TipoDocAttivo = TipoDocPreventivo;
    ImpostaBollettario(0);
    ImpostaBollettario(TipoDocFattura, 0);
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

  static void SalvaFattura(int n, const std::function<void(Rec_TestFatt2v&)>& cambia = {},
                           int tipo = TipoDocFattura) {
    Documento d;
    d.Tipo = tipo;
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
    t.TOT_IMPONIBILE = 30.0;
    t.TOT_IMPOSTA = 6.6;
    t.TOT_FATTURA = 36.6;
    t.sScadDoc = QStringLiteral("1|30/04/2024|36,60|");
    if (cambia) cambia(t);
    d.Chiave.REC.NOMECLIFATT = t.NOMECLIFATT;
    ARTC riga;
    AzzeraRiga(riga);
    riga.REC.CodArt = QStringLiteral("ST01");
    riga.REC.DSCR = QStringLiteral("Staffa");
    riga.REC.QTA1 = 3;
    riga.REC.PRZ = 10;
    riga.REC.IVA3 = 22;
    d.Righe.Accoda(riga.REC);
    ASSERT_TRUE(ScriviDocumento(d, true, true));
    ASSERT_TRUE(ScriviUltimoNumero(d));
  }

  static void Contabilizza(int n, int tipo = TipoDocFattura) {
    DatiUscitaDoc d = DatiUscitaIniziali(tipo, 2024, 0, 5);
    d.Numero = n;
    d.Magazzino = d.EstrattoConto = d.Scadenze = d.PrimaNota = true;
    d.RegistrazioniPnota = RegistrazioniVendita;
    ASSERT_TRUE(ContabilizzaDocumenti(d));
    if (tipo == TipoDocFattura) ASSERT_EQ(Testata(n).ScaricatoMag, TuttiIRegistri);
  }

  static double Giacenza() {
    ELEM* e = CercaArticoloCodice(QStringLiteral("ST01"), 1);
    if (e == nullptr) return -1.0;
    REC_254 testo;
    LeggiTestoElemento(ArchivioArticoli, e, testo);
    return ConvertiReale(LeggiCampoNum(ArchivioArticoli, testo, 22), CodFormatoQuantita);
  }

  static LibriAnnullamento LeggiLibri() {
    LibriAnnullamento l;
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
      for (qsizetype i = 0; i + 3 < righe.size(); i += 4)
        l.primaNota.emplace_back(conto, righe[i + 1].trimmed().toDouble());
    }
    l.movimenti = std::max(0, ContaMovimentiPnotaMag(2024, false));
    l.movimentiQta = std::max(0, ContaMovimentiPnotaMag(2024, true));
    return l;
  }

  static Rec_TestFatt2v Testata(int n) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    EXPECT_TRUE(d);
    return d ? d->Testata.REC : Rec_TestFatt2v{};
  }

  static bool Presente(int n) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    return d && d->Numero == n && d->Chiave.STATO1 != 'A' && d->Testata.Stato2 != 'A';
  }

  static int UltimoNumero() {
    const std::optional<int> p = ProssimoNumeroDoc(TipoDocFattura, 2024, 0);
    return p ? *p - 1 : -1;
  }

  static OpzioniCancellazioneDoc TutteLeOpzioni(bool soloAggiornamenti) {
    OpzioniCancellazioneDoc o;
    o.SoloAggiornamenti = soloAggiornamenti;
    o.Magazzino = o.EstrattoConto = o.PrimaNota = o.Scadenze = true;
    o.Registrazioni = RegistrazioniDaLista(RegistrazioniVendita);
    return o;
  }

  QStringList Messaggi() {
    QStringList t = porta().testiMostrati();
    porta().messaggi.clear();
    return t;
  }
};

// Full cancellation of an invoice posted into every ledger: each ledger read back from its
// files holds what it held before the posting, the journals hold none of its entries, the
// document is gone and the number file is back to the number before it.
TEST_F(CancellazioneTest, FullCancellationUndoesEveryLedgerAndDeletesTheInvoice) {
  SalvaFattura(1);
  const LibriAnnullamento prima = LeggiLibri();
  Contabilizza(1);
  const LibriAnnullamento dopoPosting = LeggiLibri();
  EXPECT_DOUBLE_EQ(dopoPosting.giacenza, 7);
  EXPECT_EQ(dopoPosting.movimenti, 1);
  EXPECT_EQ(dopoPosting.movimentiQta, 1);
  Messaggi();
  const EsitoCancellazioneDoc e =
      EseguiCancellazioneFattura(TipoDocFattura, 1, 2024, 0, TutteLeOpzioni(false));
  EXPECT_TRUE(e.Eseguita);
  EXPECT_EQ(e.Annullati, TuttiIRegistri);
  EXPECT_TRUE(e.DocumentoCancellato);
  EXPECT_EQ(Messaggi(), QStringList{QStringLiteral("Cancellato Documento N. 1")});
  EXPECT_EQ(LeggiLibri(), prima);
  EXPECT_FALSE(Presente(1));
  EXPECT_EQ(UltimoNumero(), 0);
}

// Postings only: the ledgers are as before, the invoice stays with its marks cleared and its
// number, and its header is saved after the undo.
TEST_F(CancellazioneTest, PostingsOnlyKeepsTheInvoiceWithItsMarksCleared) {
  SalvaFattura(1);
  const LibriAnnullamento prima = LeggiLibri();
  Contabilizza(1);
  Messaggi();
  const EsitoCancellazioneDoc e =
      EseguiCancellazioneFattura(TipoDocFattura, 1, 2024, 0, TutteLeOpzioni(true));
  EXPECT_EQ(e.Annullati, TuttiIRegistri);
  EXPECT_FALSE(e.DocumentoCancellato);
  EXPECT_EQ(Messaggi(), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
  EXPECT_EQ(LeggiLibri(), prima);
  ASSERT_TRUE(Presente(1));
  EXPECT_EQ(Testata(1).ScaricatoMag, 0);
  EXPECT_EQ(Testata(1).NUM_FATT, 1);
  EXPECT_EQ(UltimoNumero(), 1);
}

// An undo that fails (the cash journal searched on an account the posting never wrote to)
// leaves that ledger's mark set in the saved header, while the ledgers really taken back lose
// theirs; a single ledger box undoes that ledger alone.
TEST_F(CancellazioneTest, OnlyTheMarksOfTheLedgersTakenBackAreCleared) {
  SalvaFattura(1);
  Contabilizza(1);
  Messaggi();
  OpzioniCancellazioneDoc o = TutteLeOpzioni(true);
  o.Registrazioni[2].Conto = QStringLiteral("04");
  const EsitoCancellazioneDoc e = EseguiCancellazioneFattura(TipoDocFattura, 1, 2024, 0, o);
  EXPECT_EQ(e.Annullati, TuttiIRegistri & ~AggiornatoPrimaNota);
  EXPECT_TRUE(Messaggi().join(u'\n').contains(QStringLiteral("Reg. sul conto \"04\" non trovata")));
  EXPECT_EQ(Testata(1).ScaricatoMag, AggiornatoPrimaNota);
  // The registrations of the taxable amount and of the VAT went; the total's stayed.
  EXPECT_EQ(LeggiLibri().primaNota, (std::vector<std::pair<int, double>>{{3, 36.6}}));

  SalvaFattura(2);
  Contabilizza(2);
  Messaggi();
  OpzioniCancellazioneDoc soloEstratto;
  soloEstratto.SoloAggiornamenti = true;
  soloEstratto.EstrattoConto = true;
  EXPECT_EQ(EseguiCancellazioneFattura(TipoDocFattura, 2, 2024, 0, soloEstratto).Annullati,
            AggiornatoEstrattoConto);
  EXPECT_EQ(Testata(2).ScaricatoMag, TuttiIRegistri & ~AggiornatoEstrattoConto);
  EXPECT_DOUBLE_EQ(Giacenza(), 7) << "the stock of invoice 2 stays posted";
}

// "Cancella anche il file XML": the e-invoice file goes and the header forgets its name.
TEST_F(CancellazioneTest, XmlFileRemovedWhenAsked) {
  SalvaFattura(1, [](Rec_TestFatt2v& t) {
    t.FatturaPaOk = true;
    t.nf_Xml = QStringLiteral("IT01234567890_00001");
  });
  QDir().mkpath(DirFattureElettroniche);
  const QString xml = DirFattureElettroniche + QStringLiteral("/IT01234567890_00001.xml");
  ScriviFile(xml, QByteArrayLiteral("<x/>"));
  OpzioniCancellazioneDoc o;
  o.SoloAggiornamenti = true;
  o.CancellaXml = true;
  EseguiCancellazioneFattura(TipoDocFattura, 1, 2024, 0, o);
  Messaggi();
  EXPECT_FALSE(QFile::exists(xml));
  EXPECT_TRUE(Testata(1).nf_Xml.isEmpty());
}

// Deleting a range that ends at the last number: the number file goes back to the highest
// document still there, also when a document of the range was skipped (another user's).
TEST_F(CancellazioneTest, NumberFileSetToTheHighestLiveDocument) {
  for (int n = 1; n <= 4; ++n)
    SalvaFattura(n, [n](Rec_TestFatt2v& t) { t.NumUtenteIns5 = n == 3 ? 5 : 4; });
  EXPECT_EQ(CancellaDocumentiIntervallo(TipoDocFattura, 2024, 0, 3, 4, false),
            (std::vector<int>{3, 4}));
  EXPECT_EQ(UltimoNumero(), 2);
  Messaggi();

  for (int n = 3; n <= 4; ++n)
    SalvaFattura(n, [n](Rec_TestFatt2v& t) { t.NumUtenteIns5 = n == 3 ? 5 : 4; });
  TabellaUtenti[4].Nome = QStringLiteral("MARIO");
  TabellaUtenti[4].AccessiParziali = QStringLiteral("DOC");
  TabellaUtenti[4].Attivo = true;
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 4;
  NomeUtenteAttivo = QStringLiteral("MARIO");
  EXPECT_EQ(CancellaDocumentiIntervallo(TipoDocFattura, 2024, 0, 2, 4, false),
            (std::vector<int>{2, 4}));
  EXPECT_TRUE(Presente(3));
  EXPECT_EQ(UltimoNumero(), 3) << "a new invoice must not take number 2 below invoice 3";
  // A range in the middle leaves the counter alone.
  GestioneUtentiAttiva = false;
  SalvaFattura(4);
  CancellaDocumentiIntervallo(TipoDocFattura, 2024, 0, 1, 1, false);
  EXPECT_EQ(UltimoNumero(), 4);
  Messaggi();
}

// "TUTTI" removes the store's files, with the e-invoice files when asked, under the store's
// exclusive lock: with the lock refused nothing is removed.
TEST_F(CancellazioneTest, AllDocumentsUnderTheExclusiveLock) {
  SalvaFattura(1, [](Rec_TestFatt2v& t) {
    t.FatturaPaOk = true;
    t.nf_Xml = QStringLiteral("IT01234567890_00002");
  });
  QDir().mkpath(DirFattureElettroniche);
  const QString xml = DirFattureElettroniche + QStringLiteral("/IT01234567890_00002.xml");
  ScriviFile(xml, QByteArrayLiteral("<x/>"));
  const QString key = NomeFileDoc(TipoDocFattura, 2024, 0, QStringLiteral("KEY"), false);
  ASSERT_TRUE(QFile::exists(key));
  // Another station (3) reads the store: the whole store is not removed under it.
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  PostazioneServer = false;
  NumTentativiRete = 1;
  ScalaAttesaTentativi = 0.01;
  ASSERT_TRUE(CreaRecMultiUt(1));
  NumPostazione = 3;
  ASSERT_FALSE(BloccaArchivioDoc(TipoDocFattura, 2024, 0));
  NumPostazione = 2;
  porta().Rispondi(1);
  porta().Rispondi(2);  // "Archivio occupato, riprovare": no
  EXPECT_FALSE(CancellaTuttiDocumenti(TipoDocFattura, 2024, 0, true));
  EXPECT_TRUE(QFile::exists(key));
  NumPostazione = 3;
  SbloccaArchivioDoc(TipoDocFattura, 2024, 0);
  NumPostazione = 2;
  Messaggi();
  porta().Rispondi(2);
  EXPECT_FALSE(CancellaTuttiDocumenti(TipoDocFattura, 2024, 0, true));
  EXPECT_TRUE(QFile::exists(key));
  porta().Rispondi(1);
  EXPECT_TRUE(CancellaTuttiDocumenti(TipoDocFattura, 2024, 0, true));
  EXPECT_FALSE(QFile::exists(key));
  EXPECT_FALSE(QFile::exists(NomeFileDoc(TipoDocFattura, 2024, 0, QStringLiteral("KEY"), true)));
  EXPECT_FALSE(QFile::exists(xml));
  Messaggi();
}

// A posted delivery note cancelled whole: its stock comes back, its current-quantity entries go
// and the note is deleted; not posted, only the deletion runs.
TEST_F(CancellazioneTest, PostedDeliveryNoteCancelledWithItsStock) {
  SalvaFattura(1, {}, TipoDocDdt);
  const LibriAnnullamento prima = LeggiLibri();
  Contabilizza(1, TipoDocDdt);
  ASSERT_DOUBLE_EQ(Giacenza(), 7);
  std::optional<Documento> d = LeggiDocumento(TipoDocDdt, 2024, 0, 1);
  ASSERT_TRUE(d);
  ASSERT_NE(d->Testata.REC.ScaricatoMag & AggiornatoMagazzino, 0);
  Messaggi();
  const EsitoCancellazioneDoc e = EseguiCancellazioneDdt(TipoDocDdt, 1, 2024, 0, false);
  EXPECT_EQ(e.Annullati, AggiornatoMagazzino);
  EXPECT_TRUE(e.DocumentoCancellato);
  Messaggi();
  EXPECT_EQ(LeggiLibri(), prima);
}

// "Controlla": a date running backwards and a printed number that is not the document's number
// are listed in the archive error log, which is shown.
TEST_F(CancellazioneTest, CheckListsNumberAndDateErrors) {
  SalvaFattura(1);
  SalvaFattura(2, [](Rec_TestFatt2v& t) { t.DGG = 10; });
  SalvaFattura(3, [](Rec_TestFatt2v& t) { t.NUM_FATT = 7; });
  bool mostrato = false;
  porta().gestori[QStringLiteral("FormAgg")] = [&](QDialog& f) {
    mostrato = true;
    f.reject();
  };
  ControlliDocumenti c;
  c.Numero = c.Data = true;
  EXPECT_EQ(ControllaDocumenti(TipoDocFattura, 2024, 0, 1, 3, c), 2);
  EXPECT_TRUE(mostrato);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoErrArch(), righe));
  const QString testo = righe.join(u'\n');
  EXPECT_TRUE(testo.contains(QStringLiteral(
      "Il documento N. 2 ha la data non in successione (doc. 1 15/03/2024   doc. 2 10/03/2024)")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral(
      "Il documento N. 3 ha il numero Fattura non corrispondente (N. Fattura = 7)")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Trovati 2 errori")));
}

// "Aggiorna" with the answers' text replaced: every document is saved, the changed ones
// counted.
TEST_F(CancellazioneTest, UpdateReplacesTheAnswersText) {
  SalvaFattura(1, [](Rec_TestFatt2v& t) { t.RISPOSTE3[1] = QStringLiteral("Via Roma 1"); });
  SalvaFattura(2);
  EXPECT_EQ(AggiornaDocumenti(TipoDocFattura, 2024, 0, 1, 2, 2, QStringLiteral("Roma"),
                              QStringLiteral("Milano")),
            1);
  EXPECT_EQ(Messaggi(),
            QStringList{QStringLiteral("Fine Aggiornamento dati. Aggiornati N. 1 doc.")});
  EXPECT_EQ(Testata(1).RISPOSTE3[1], QStringLiteral("Via Milano 1"));
}

// A purchase invoice posted by the editor (stock, the supplier's statement, the cash journal)
// and cancelled: its ledgers are as before and its journal entries gone.
TEST_F(CancellazioneTest, PurchaseInvoiceCancelledThroughTheEditorsUndo) {
  ArchivioFornitori->DAT.CreatoEC_Ok = true;
  SalvaFattura(
      1,
      [](Rec_TestFatt2v& t) {
        t.NOMECLIFATT = ArchivioFornitori->PE->CodiceInt;
        t.TipoDocForn2 = 11;
        t.sRegPnotaDoc2 = RegistrazioniVendita;
      },
      TipoDocFatturaAcquisto);
  const auto estrattoFornitore = [] {
    std::vector<double> v;
    CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
    if (LeggiEstrattoConto(ArchivioFornitori, ArchivioFornitori->PE))
      for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) v.push_back(n.Mov.Avere);
    LiberaEstrattoConto();
    return v;
  };
  const LibriAnnullamento prima = LeggiLibri();
  const std::vector<double> estrattoPrima = estrattoFornitore();
  std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2024, 0, 1);
  ASSERT_TRUE(d);
  {
    const std::uint8_t registri =
        AggiornatoMagazzino | AggiornatoEstrattoConto | AggiornatoPrimaNota;
    d->Testata.REC.ScaricatoMag =
        ContabilizzaDoc(*d, false, OpzioniDaContabilizzati(*d, registri), ImportiDaTestata(*d));
    ASSERT_EQ(d->Testata.REC.ScaricatoMag, registri);
  }
  d->Chiave.ScaricatoMag = d->Testata.REC.ScaricatoMag;
  ASSERT_TRUE(ScriviDocumento(*d, false, false));
  ASSERT_DOUBLE_EQ(Giacenza(), 13);
  ASSERT_EQ(estrattoFornitore().size(), estrattoPrima.size() + 1);
  Messaggi();

  OpzioniCancellazioneDoc o;
  o.Magazzino = o.EstrattoConto = o.PrimaNota = true;
  o.Registrazioni =
      RegistrazioniDaLista(ListaPnotaCancellazione(TipoDocFatturaAcquisto, d->Testata.REC));
  const EsitoCancellazioneDoc e = EseguiCancellazioneFattura(TipoDocFatturaAcquisto, 1, 2024, 0, o);
  EXPECT_EQ(e.Annullati, AggiornatoMagazzino | AggiornatoEstrattoConto | AggiornatoPrimaNota);
  EXPECT_TRUE(e.DocumentoCancellato);
  Messaggi();
  EXPECT_EQ(LeggiLibri(), prima);
  EXPECT_EQ(estrattoFornitore(), estrattoPrima);
}

// --- The warehouse journal rewrite.

REC_PNOT2v VoceGiornale(const QString& codice, int giorno, const QString& rif, int tipo = 4,
                        const QString& parte = QStringLiteral("ROSSI SRL")) {
  REC_PNOT2v r;
  r.CodArt3 = codice;
  r.nBolFat = rif;
  r.ForCli = parte;
  r.PNG = static_cast<uint16_t>(giorno);
  r.PNM = 3;
  r.PNA = 2024;
  r.TpMovPN = static_cast<uint16_t>(tipo);
  r.QTA = 1;
  return r;
}

void ScriviGiornale(std::vector<REC_PNOT2v> voci, bool quantita = false) {
  ASSERT_TRUE(AccodaRighePnotaMag(voci, quantita));
}

std::vector<REC_PNOT2v> LeggiGiornaleAnnullo(bool quantita = false) {
  std::vector<REC_PNOT2v> v;
  if (!ApriPnotaMag(2024, true, quantita)) return v;
  const int n = NumeroRecordPnotaMag();
  for (int i = 1; i < n; ++i) {
    REC_PNOT2v r;
    if (LeggiRecPnotaMag(r, i)) v.push_back(r);
  }
  ChiudiPnot(2024);
  return v;
}

QStringList CodiciMovimenti(const std::vector<REC_PNOT2v>& v) {
  QStringList c;
  for (const REC_PNOT2v& r : v)
    c << r.CodArt3.trimmed() + QLatin1Char('#') + QString::number(r.NumPN);
  return c;
}

// Sorted by date, entries of a day by their reference's number and otherwise in file order,
// empty entries dropped, the rest renumbered; the entries matching every checked condition
// deleted and counted.
TEST_F(CancellazioneTest, JournalRewriteSortsDropsAndDeletes) {
  ScriviGiornale({VoceGiornale(QStringLiteral("C"), 20, QStringLiteral("7")),
                  VoceGiornale(QStringLiteral("A"), 5, QStringLiteral("x")),
                  VoceGiornale(QStringLiteral("  "), 1, QStringLiteral("1")),
                  VoceGiornale(QStringLiteral("B2"), 10, QStringLiteral("6")),
                  VoceGiornale(QStringLiteral("B1"), 10, QStringLiteral("5")),
                  VoceGiornale(QStringLiteral("D"), 10, QStringLiteral("5"))});
  OpzioniRiscritturaPnotaMag o;
  o.Anno = 2024;
  ASSERT_TRUE(RiscriviPnotaMag(o, false, false, QString()));
  EXPECT_EQ(CodiciMovimenti(LeggiGiornaleAnnullo()),
            (QStringList{"A#1", "B1#2", "D#3", "B2#4", "C#5"}));
  EXPECT_TRUE(QFile::exists(DirArchivi + QLatin1Char('/') + NomeCopiaPnotaMag));

  RegistrazioniEliminatePnotaMag = 0;
  o.Elimina = true;
  o.ConDate = true;
  o.DaG = 10, o.DaM = 3, o.DaA = 2024, o.AG = 10, o.AM = 3, o.AA = 2024;
  o.ConRiferimento = true;
  o.Riferimento = QStringLiteral("5");
  ASSERT_TRUE(RiscriviPnotaMag(o, false, false, QString()));
  EXPECT_EQ(CodiciMovimenti(LeggiGiornaleAnnullo()), (QStringList{"A#1", "B2#2", "C#3"}));
  EXPECT_EQ(RegistrazioniEliminatePnotaMag, 2);
  // No journal of the year: nothing is created.
  EXPECT_TRUE(RiscriviPnotaMag(o, false, true, QString()) == false);
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, true)));
}

// A new journal that cannot be written (a full disk) gives the journal its name back with its
// entries, rather than leaving the year without a journal.
TEST_F(CancellazioneTest, FailedRewriteRenamesTheCopyBack) {
  std::vector<REC_PNOT2v> voci;
  for (int i = 0; i < 50; ++i)
    voci.push_back(VoceGiornale(QStringLiteral("Z%1").arg(i), 30 - i % 28, QStringLiteral("x")));
  ScriviGiornale(voci);
  const QString giornale = NomeFilePnotaMag(2024, false);
  const QByteArray prima = LeggiFile(giornale);
  OpzioniRiscritturaPnotaMag o;
  o.Anno = 2024;
  {
    DiscoPieno pieno(static_cast<rlim_t>(prima.size() / 2));
    EXPECT_FALSE(RiscriviPnotaMag(o, false, false, QString()));
  }
  Messaggi();
  EXPECT_EQ(LeggiFile(giornale), prima);
}

// The counterparts' refill keeps the registry tag after the postal code, which the containers
// table reads the counterpart from.
TEST_F(CancellazioneTest, CounterpartRefillKeepsTheRegistryTag) {
  REC_PNOT2v r = VoceGiornale(QStringLiteral("ST01"), 5, QStringLiteral("1"), 4,
                              NomeIntestatarioDoc(TestataDocNuova().REC));
  REC_254 testo;
  LeggiTestoElemento(ArchivioClienti, ArchivioClienti->PE, testo);
  r.ForCli = LeggiCampoNum(ArchivioClienti, testo, 1).trimmed();
  const QString tag =
      QStringLiteral("|#C") + QString::number(ArchivioClienti->PE->CodiceInt) + QLatin1Char('#');
  r.PnCap = QStringLiteral("00000") + tag;
  ScriviGiornale({r});
  OpzioniRiscritturaPnotaMag o;
  o.Anno = 2024;
  o.Analisi = true;
  o.AnalisiParti = true;
  ASSERT_TRUE(RiscriviPnotaMag(o, false, false, QString()));
  const std::vector<REC_PNOT2v> v = LeggiGiornaleAnnullo();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].PnCap, LeggiCampoNum(ArchivioClienti, testo, 6).trimmed() + tag);
}

// --- The windows, as a person uses them.

// The invoice window opened on a posted invoice: the ledger boxes show its marks, "Cancella
// Documento" deletes it and undoes its ledgers.
TEST_F(CancellazioneTest, InvoiceWindowCancelsThePostedInvoice) {
  SalvaFattura(1);
  const LibriAnnullamento prima = LeggiLibri();
  Contabilizza(1);
  Messaggi();
  bool aperta = false;
  porta().gestori[QStringLiteral("FormFtCanc")] = [&](QDialog& f) {
    aperta = true;
    for (const char* nome : {"CheckBox2_mg", "CheckBox1_ec", "CheckBox5_pn", "CheckBox4_sc"})
      EXPECT_TRUE(Controllo<QCheckBox>(f, QString::fromLatin1(nome))->isChecked()) << nome;
    EXPECT_EQ(Controllo<QLabel>(f, QStringLiteral("Label1"))->text(),
              QStringLiteral("Documento già CONTABILIZZATO"));
    EXPECT_TRUE(Controllo<QCheckBox>(f, QStringLiteral("CheckBox_CancXml"))->isChecked());
    EXPECT_TRUE(Controllo<QWidget>(f, QStringLiteral("BitBtn6"))->isHidden());
    const QStringList difetti = DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    Clicca(f, QStringLiteral("BitBtn1_Canc"));
  };
  CancellaFattura(TipoDocFattura, false, true, 1, 2024, 0);
  EXPECT_TRUE(aperta);
  Messaggi();
  EXPECT_EQ(LeggiLibri(), prima);
  EXPECT_FALSE(Presente(1));
}

// The delivery-note window, the batch window and the journal window open and close as a person
// leaves them.
TEST_F(CancellazioneTest, OtherWindowsOpen) {
  int aperte = 0;
  porta().gestori[QStringLiteral("FormDdtCan")] = [&](QDialog& f) {
    ++aperte;
    EXPECT_FALSE(Controllo<QWidget>(f, QStringLiteral("BitBtn6"))->isHidden());
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty());
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  CancellaDdt(TipoDocDdtAcquisto, true, false, 0, 0, 0);
  porta().gestori[QStringLiteral("FormCancDc")] = [&](QDialog& f) {
    ++aperte;
    EXPECT_TRUE(Controllo<QRadioButton>(f, QStringLiteral("RadioButton1"))->isChecked());
    EXPECT_FALSE(Controllo<QWidget>(f, QStringLiteral("BitBtn1"))->isHidden());
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty());
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriCancellaDocumenti(TipoDocFattura, 0);
  porta().gestori[QStringLiteral("FormCanPnM")] = [&](QDialog& f) {
    ++aperte;
    EXPECT_EQ(Controllo<QPushButton>(f, QStringLiteral("BitBtn1"))->text(),
              QStringLiteral("Riscrivi"));
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty());
    Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriRiscritturaPnotaMag(true, false);
  EXPECT_EQ(aperte, 3);
}

}  // namespace
}  // namespace qo::test
