// Postings as one act, attacked at every write: the sales invoice posted by the document output
// (stock and articles, warehouse journal, statement of account, due dates, cash journal, the
// header's posted marks), the purchase invoice posted from the rows editor with the save that
// records its marks, the same invoice changed and saved again (its postings taken back and made
// again), the cancellation of a posted invoice (whole, and its postings only), and two transfers
// (delivery notes into one invoice; an order into a delivery note, with the committed
// quantities). For each write of each operation, the program is killed just before it (a child
// process forked from the test, then the start's recovery) and the disk is full from it on (in the
// test): the data folder must then be byte for byte as before the operation or as after it, and
// from "before" the operation made again must give "after" exactly, never a posting counted twice.

#include "documents/output/transfer_fixture.h"

#include "cashjournal/journal_files.h"
#include "document_cancel/invoice_cancel.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/posting/document_posting.h"
#include "document_output/batch_output.h"
#include "document_output/batch_posting.h"
#include "document_output/transfer/document_transfer.h"
#include "documents/document_book_helpers.h"
#include "documents/store/document_articles.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/text/number_format.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "support/file_helpers.h"
#include "support/kill_points.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

const std::vector<RigaProva> TreRighe = {
    {"V1", "Vite", 3, 10.0}, {"D1", "Dado", 2, 5.0}, {"R1", "Rondella", 10, 0.5}};

class AttiContabiliTest : public TrasferimentoTest {
 protected:
  void SetUp() override {
    TrasferimentoTest::SetUp();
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
    QtaImpegnataOk = true;
    ModificaTrasferiti = 0;
    ImmediatoDifferito = 1;
    // The clock stands still: the rows' history stamps each save with it, and an operation
    // made again must write the same bytes.
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 5, 3), QTime(10, 30)); });
    for (const RigaProva& r : TreRighe) CreaArticolo(r.codice, 50);
    Ricarica();
  }

  static void CreaArticolo(const QString& codice, double giacenza) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, codice, ArchivioArticoli, 1);
    ScriviCampoNum(testo, codice, ArchivioArticoli, 3);
    ScriviCampoNum(testo, QString::number(giacenza), ArchivioArticoli, 22);
    std::int32_t interno = NuovoCodiceInterno(ArchivioArticoli);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioArticoli, testo.s, interno), 0);
  }

  // The program's memory read again from the folder: the registries and what the editor holds.
  static void Ricarica() {
    LiberaRigheDoc();
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    for (RecArchivio* a : {ArchivioClienti, ArchivioFornitori}) {
      a->DAT.CreatoEC_Ok = true;
      a->DAT.ControllarePivaOk = false;
      a->DAT.ControllareCFisOk = false;
    }
    TipoDocAttivo = TipoDocFattura;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(0);
  }

  // --- The operations.

  // Sales invoice 1 to Rossi: three rows, two due dates.
  void SalvaFatturaVendita(int n = 1) {
    Salva(TipoDocFattura, n, 15, rossi, TreRighe, [n](Documento& d) {
      Rec_TestFatt2v& t = d.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.ALFN_FATT2 = QString::number(n);
      t.TipoDocForn2 = 11;
      t.sScadDoc = QStringLiteral("2|30/04/2024|30,50|31/05/2024|30,50|");
    });
  }

  // The document output's "Contabilizza" on invoice 1: every ledger.
  static void ContabilizzaUscita(int primo = 1, int ultimo = 1) {
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, 5);
    d.Numero = primo;
    if (ultimo > primo) {
      d.UnSoloDocumento = false;
      d.DaNumero = primo;
      d.ANumero = ultimo;
    }
    d.Magazzino = d.EstrattoConto = d.Scadenze = d.PrimaNota = true;
    d.RegistrazioniPnota = RegistrazioniVendita;
    ContabilizzaDocumenti(d);
  }

  // Purchase invoice 1 of the supplier.
  void SalvaFatturaAcquisto() {
    Salva(TipoDocFatturaAcquisto, 1, 15, fornitore, TreRighe, [](Documento& d) {
      Rec_TestFatt2v& t = d.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.ALFN_FATT2 = QStringLiteral("1");
      t.TipoDocForn2 = 11;
    });
  }

  // The purchase invoice opened in the editor, its rows changed by cambia, then posted from the
  // rows editor (stock and statement) when posta, and saved.
  void ApriAcquisto(bool posta, const std::function<void()>& cambia) {
    dettaglio = {{10, [posta, cambia] {
                    if (cambia) cambia();
                    if (!posta) return;
                    TFormMfat3& f = FinestraDettaglio();
                    f.CheckBox_Mag->setChecked(true);
                    f.CheckBox_ec->setChecked(true);
                    f.CheckBox_Sc->setChecked(false);
                    f.CheckBox_Pn->setChecked(false);
                    ContabilizzaDocumento(false);
                  }}};
    numeroScelto = 1;
    // A save that failed takes the person back to the rows; the script then leaves them
    // without saving what it could not save.
    porta().risposte.clear();
    {
      auto facoltativo = porta().Facoltativo();
      porta().Rispondi(2);  // "Vuoi salvare le modifiche": no
    }
    ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                          false);
    dettaglio.clear();
  }

  static void Cancella(bool soloAggiornamenti) {
    OpzioniCancellazioneDoc o;
    o.SoloAggiornamenti = soloAggiornamenti;
    o.Magazzino = o.EstrattoConto = o.PrimaNota = o.Scadenze = true;
    o.Registrazioni = RegistrazioniDaLista(RegistrazioniVendita);
    TipoDocAttivo = TipoDocFattura;
    EseguiCancellazioneFattura(TipoDocFattura, 1, 2024, 0, o);
  }

  static void TrasferisciDdt() {
    OpzioniTrasferimento o = Opzioni(5);
    o.CheckBox4_Raggr = true;
    EseguiTrasferimento(o, false);
  }

  void Operazione(const QString& nome) {
    if (nome == QLatin1String("uscita")) ContabilizzaUscita();
    if (nome == QLatin1String("lotto")) {
      // Run again after the first invoice was posted, the person declines posting it again.
      porta().risposte.clear();
      {
        auto facoltativo = porta().Facoltativo();
        porta().Rispondi(2);  // "... già contabilizzato. Confermi nuova contabilizzazione?": no
      }
      ContabilizzaUscita(1, 2);
    }
    if (nome == QLatin1String("editor")) ApriAcquisto(true, {});
    if (nome == QLatin1String("ricontabilizza"))
      ApriAcquisto(false, [] { AggiungiRiga(QStringLiteral("V1"), 4, 10)(); });
    if (nome == QLatin1String("cancella")) Cancella(false);
    if (nome == QLatin1String("aggiornamenti")) Cancella(true);
    if (nome == QLatin1String("ddt")) TrasferisciDdt();
    if (nome == QLatin1String("ordine")) EseguiTrasferimento(Opzioni(3), false);
  }

  EsitoAttacco Attacca(const QString& nome) {
    Attacco a;
    a.radice = DirProgramma;
    a.ricarica = [] { Ricarica(); };
    a.operazione = [this, nome] { Operazione(nome); };
    return AttaccaOperazione(a);
  }

  static Rec_TestFatt2v Testata(int tipo, int n) {
    const std::optional<Documento> d = LeggiDocumento(tipo, 2024, 0, n);
    return d ? d->Testata.REC : Rec_TestFatt2v{};
  }

  // The movements of the first party's statement.
  static int MovimentiEstrattoConto(RecArchivio* archivio, ELEM* parte) {
    CaricaIndiceEstrattoConto(archivio, false, false);
    if (!LeggiEstrattoConto(archivio, parte)) return 0;
    const int n = ContaMovimentiEC();
    LiberaEstrattoConto();
    return n;
  }

  static double Giacenza(const char* codice) {
    ELEM* e = CercaArticoloCodice(QString::fromLatin1(codice), 1);
    if (e == nullptr) return -1.0;
    REC_254 testo;
    LeggiTestoElemento(ArchivioArticoli, e, testo);
    return ConvertiReale(LeggiCampoNum(ArchivioArticoli, testo, 22), CodFormatoQuantita);
  }
};

// The case: a sales invoice posted by the document output into every ledger, its header
// marked; killed before each write and with the disk full from each write.
TEST_F(AttiContabiliTest, SalesInvoicePostingIsOneAct) {
  SalvaFatturaVendita();
  const EsitoAttacco e = Attacca(QStringLiteral("uscita"));
  EXPECT_GE(e.scritture, 40);
  EXPECT_EQ(e.uccisioni, e.scritture);
  EXPECT_GT(e.discoPieno, e.scritture / 2);
  // After the operation: the stock moved once, the marks say every ledger.
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 47);
  EXPECT_EQ(Testata(TipoDocFattura, 1).ScaricatoMag, TuttiIRegistri);
}

// Two sales invoices posted by one run of the output: each invoice is its own act, so the run
// stops either before the first, after the first (the second untouched) or after both; run
// again, it posts what is missing and counts nothing twice.
TEST_F(AttiContabiliTest, BatchPostingIsOneActPerDocument) {
  SalvaFatturaVendita(1);
  SalvaFatturaVendita(2);
  Ricarica();
  const Fotografia prima = FotografaCartella(DirProgramma);
  ContabilizzaUscita(1, 1);
  Attacco a;
  a.radice = DirProgramma;
  a.ricarica = [] { Ricarica(); };
  a.operazione = [this] { Operazione(QStringLiteral("lotto")); };
  a.intermedi = {FotografaCartella(DirProgramma)};
  RipristinaCartella(DirProgramma, prima);
  porta().messaggi.clear();
  const EsitoAttacco e = AttaccaOperazione(a);
  EXPECT_GE(e.scritture, 80);
  EXPECT_GT(e.finitiIntermedi, 0);
  EXPECT_GT(e.finitiPrima, 0);
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 44);
  EXPECT_EQ(Testata(TipoDocFattura, 1).ScaricatoMag, TuttiIRegistri);
  EXPECT_EQ(Testata(TipoDocFattura, 2).ScaricatoMag, TuttiIRegistri);
}

// The rows editor's posting of a purchase invoice (stock and statement) and the save that
// writes its marks.
TEST_F(AttiContabiliTest, EditorPostingAndItsSaveAreOneAct) {
  SalvaFatturaAcquisto();
  const EsitoAttacco e = Attacca(QStringLiteral("editor"));
  EXPECT_GE(e.scritture, 20);
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 53);
  EXPECT_EQ(Testata(TipoDocFatturaAcquisto, 1).ScaricatoMag,
            AggiornatoMagazzino | AggiornatoEstrattoConto);
}

// The posted purchase invoice changed (one more row) and saved: its postings taken back and made
// again with the new figures, the document written, all at once.
TEST_F(AttiContabiliTest, SavingAPostedDocumentAgainIsOneAct) {
  SalvaFatturaAcquisto();
  ApriAcquisto(true, {});
  Ricarica();
  ASSERT_DOUBLE_EQ(Giacenza("V1"), 53);
  porta().messaggi.clear();
  const EsitoAttacco e = Attacca(QStringLiteral("ricontabilizza"));
  EXPECT_GE(e.scritture, 20);
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 57);
}

// The posted sales invoice cancelled with its postings, whole and postings only.
TEST_F(AttiContabiliTest, CancellingAPostedInvoiceIsOneAct) {
  SalvaFatturaVendita();
  ContabilizzaUscita();
  porta().messaggi.clear();
  const EsitoAttacco e = Attacca(QStringLiteral("cancella"));
  EXPECT_GE(e.scritture, 20);
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 50);
  EXPECT_FALSE(Esiste(TipoDocFattura, 1));
}

TEST_F(AttiContabiliTest, CancellingTheUpdatesOfAPostedInvoiceIsOneAct) {
  SalvaFatturaVendita();
  ContabilizzaUscita();
  porta().messaggi.clear();
  const EsitoAttacco e = Attacca(QStringLiteral("aggiornamenti"));
  EXPECT_GE(e.scritture, 20);
  Ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("V1"), 50);
  EXPECT_EQ(Testata(TipoDocFattura, 1).ScaricatoMag, 0);
}

// Two delivery notes of one customer into one invoice: the invoice and both notes' marks.
TEST_F(AttiContabiliTest, TransferringDeliveryNotesIsOneAct) {
  Salva(TipoDocDdt, 1, 15, rossi, TreRighe);
  Salva(TipoDocDdt, 2, 16, rossi, DueRighe);
  const EsitoAttacco e = Attacca(QStringLiteral("ddt"));
  EXPECT_GE(e.scritture, 10);
  EXPECT_TRUE(Esiste(TipoDocFattura, 1));
  EXPECT_FALSE(Esiste(TipoDocFattura, 2));
  EXPECT_TRUE(Testata(TipoDocDdt, 1).TrasfIncass);
  EXPECT_TRUE(Testata(TipoDocDdt, 2).TrasfIncass);
}

// An order delivered: the delivery note, the order's mark and the committed quantities.
TEST_F(AttiContabiliTest, TransferringAnOrderWithItsCommittedQuantitiesIsOneAct) {
  Salva(TipoDocOrdineCliente, 1, 15, rossi, TreRighe);
  {
    std::optional<Documento> ordine = LeggiDocumento(TipoDocOrdineCliente, 2024, 0, 1);
    ASSERT_TRUE(ordine);
    IncrementaImpegnato(*ordine);
  }
  Ricarica();
  const EsitoAttacco e = Attacca(QStringLiteral("ordine"));
  EXPECT_GE(e.scritture, 10);
  EXPECT_TRUE(Esiste(TipoDocDdt, 1));
}

// A posting from the rows editor killed half way; the document opened again in the editor (no
// start in between): the interrupted act is found and undone before the document is read, and
// the person is told.
TEST_F(AttiContabiliTest, AnInterruptedPostingIsUndoneWhenTheDocumentIsOpened) {
  SalvaFatturaAcquisto();
  Ricarica();
  const Fotografia prima = FotografaCartella(DirProgramma);
  int scritture = 0;
  {
    ContatoreScritture contatore;
    ApriAcquisto(true, {});
    scritture = contatore.Numero();
  }
  RipristinaCartella(DirProgramma, prima);
  Ricarica();
  ASSERT_TRUE(UccisaInFiglio([this] { ApriAcquisto(true, {}); }, scritture / 2));
  ASSERT_GT(QFileInfo(FileAttoPostazione(NumPostazione)).size(), 0);
  porta().messaggi.clear();
  // Opened and left as it was.
  dettaglio = {{-10, {}}};
  numeroScelto = 1;
  ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                        false);
  EXPECT_EQ(DifferenzeFotografie(prima, FotografaCartella(DirProgramma)).toStdString(), "");
  EXPECT_EQ(QFileInfo(FileAttoPostazione(NumPostazione)).size(), 0);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("era stata interrotta")))
      << porta().testiMostrati().join(u'\n').toStdString();
  porta().messaggi.clear();
}

// "Contabilizza doc. (E)" pressed in the rows editor of a stored purchase invoice: the person
// is told the posting was made, the editor closes to save, and the stored header carries the
// statement's mark (also where a posted document can no longer be changed); opened again, the
// invoice cannot be posted a second time and its statement holds it once.
TEST_F(AttiContabiliTest, PostingFromTheRowsEditorMarksTheStoredHeader) {
  const Fotografia vuota = FotografaCartella(DirProgramma);
  for (const int modificaTrasferiti : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "ModificaTrasferiti " << modificaTrasferiti);
    RipristinaCartella(DirProgramma, vuota);
    Ricarica();
    SalvaFatturaAcquisto();
    Ricarica();
    // Found again after each reload: the registry's elements are made anew.
    const auto movimenti = [this] {
      ELEM* parte = CercaElementoCodice(ArchivioFornitori->PE, fornitore);
      EXPECT_NE(parte, nullptr);
      return parte == nullptr ? -1 : MovimentiEstrattoConto(ArchivioFornitori, parte);
    };
    const int movimentiPrima = movimenti();
    ModificaTrasferiti = modificaTrasferiti;
    QString didascalia;
    int chiusura = 0;
    bool abilitato = true;
    dettaglio = {{10,
                  [&] {
                    TFormMfat3& f = FinestraDettaglio();
                    f.CheckBox_Mag->setChecked(false);
                    f.CheckBox_ec->setChecked(true);
                    f.CheckBox_Sc->setChecked(false);
                    f.CheckBox_Pn->setChecked(false);
                    f.CheckBox_Conferma->setChecked(false);
                    MostraPulsanteContabilizza();
                    didascalia = f.BitBtn7->text();
                    Clicca(f, QStringLiteral("BitBtn7"));
                    chiusura = CodiceChiusuraDettaglio;
                  }},
                 // Opened again: the button is off.
                 {-10, [&] {
                    TFormMfat3& f = FinestraDettaglio();
                    f.CheckBox_ec->setChecked(true);
                    MostraPulsanteContabilizza();
                    abilitato = f.BitBtn7->isEnabled();
                  }}};
    numeroScelto = 1;
    porta().messaggi.clear();
    ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                          false);
    EXPECT_EQ(didascalia, QStringLiteral("Contabilizza doc. (E)"));
    EXPECT_EQ(chiusura, 10);
    EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Contabilizzazione effettuata")))
        << porta().testiMostrati().join(u'\n').toStdString();
    Ricarica();
    // What is stored, read back from the files.
    EXPECT_EQ(Testata(TipoDocFatturaAcquisto, 1).ScaricatoMag, AggiornatoEstrattoConto);
    EXPECT_EQ(movimenti(), movimentiPrima + 1);
    ApriGestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, false, false, true, false, false,
                          false);
    dettaglio.clear();
    EXPECT_FALSE(abilitato);
    ModificaTrasferiti = 0;
    Ricarica();
    EXPECT_EQ(Testata(TipoDocFatturaAcquisto, 1).ScaricatoMag, AggiornatoEstrattoConto);
    EXPECT_EQ(movimenti(), movimentiPrima + 1);
    porta().messaggi.clear();
  }
}

}  // namespace
}  // namespace qo::test
