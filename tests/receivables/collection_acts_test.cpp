// A collection as one act, attacked at every write: two invoices collected at once (each
// document's header, the cash-journal registrations, the customer's statement, the commissions
// on the agent's and the sub-agent's statements), and the cancellation of a collection (the
// header, the statement movements and the commissions taken back). Killed just before each
// write (a child process forked from the test, then the start's recovery) and with the disk full
// from each write on, the data folder is byte for byte as before the operation or as after it, and
// from "before" the operation made again gives "after" exactly: a collection is never counted
// twice.

#include "receivables/collection_posting.h"
#include "receivables/party_movement_window.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "support/kill_points.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// Each test starts from the folder SetUp builds: registry, chart of accounts and two stored
// invoices. Attacca then gives AttaccaOperazione two callbacks, Ricarica to rebuild the in-memory
// state from the files and Operazione to post, and the test reads the headers back through
// Testata. Anything an operation needs in memory must therefore be restored by Ricarica or set
// inside the operation itself.
class IncassoComeAttoTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ModoRete = false;
    GestioneUtentiAttiva = false;
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
    AnnoAttivo = 2024;
    for (int& n : NumBollettari) n = 1;
    for (std::int32_t& s : BollettariCorrenti) s = 0;
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      // A reference to the global pointer, so the context created here is the one the posting code
      // uses; TearDown deletes it through the same reference.
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    // Counter-entry account for collections: the sixth name written to Conti.Dat below, "Incassi".
    ContoIncassiPagamenti = 6;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    IvaPerCassaOk = false;
    // Cancellation finds its journal and statement entries by the reference tag. With this off it
    // clears only the header and warns, and the cancellation test would have no ledger movements
    // to take back.
    SiglaRifDocumentiOk = true;
    CalcoloProvvigioni = 2;
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78})
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    // The customer (8% to the agent, 3% to the sub-agent), the agent and the sub-agent.
    cliente_ = Anagrafica(AClienti7, {{1, "Rossi Srl"}, {38, "8"}, {39, "3"}});
    // Field 8 holds the code by which the invoices name this party: "AG1" here, "SUB1" on the next
    // record.
    Anagrafica(AClienti7, {{1, "Bianchi Mario"}, {8, "AG1"}, {38, "10"}});
    Anagrafica(AClienti7, {{1, "Verdi Luca"}, {8, "SUB1"}, {39, "5"}});
    Anagrafica(AArticoli78, {{1, "ART1"}, {3, "Vite"}});
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QFile conti(DirPrimaNota + QStringLiteral("/Conti.Dat"));
    ASSERT_TRUE(conti.open(QIODevice::WriteOnly));
    const char* const nomi[] = {"Cassa", "Banca", "Clienti", "Vendite", "IVA vendite", "Incassi"};
    // Two lines per account, the number padded to three digits: n = 1 gives "CS001" and then
    // "Cassa". The order of the names fixes the account numbers used in the settings and postings.
    for (int n = 1; n <= 6; ++n)
      conti.write(QStringLiteral("CS%1\r\n%2\r\n")
                      .arg(n, 3, 10, QLatin1Char('0'))
                      .arg(QLatin1String(nomi[n - 1]))
                      .toLatin1());
    conti.close();
    ImpostaBollettario(TipoDocFattura, 0);
    for (const char* est : {"KEY", "TST", "DTT"})
      ASSERT_TRUE(platform::SalvaFileIntero(
          NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false), {}));
    // Has to follow the registry records and the empty book files, and come before the invoices,
    // which are written against the reloaded state.
    Ricarica();
    Fattura(1);
    Fattura(2);
  }

  void TearDown() override {
    LiberaRigheDoc();
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    AmbienteTest::TearDown();
  }

  // Builds a record from pairs of field number and text, saves it under a new internal code and
  // returns that code.
  static std::int32_t Anagrafica(Tarchivio tipo,
                                 std::initializer_list<std::pair<int, const char*>> campi) {
    RecArchivio* a = ArchivioStandard(tipo);
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
    return codice;
  }

  static void Ricarica() {
    LiberaRigheDoc();
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    // Set again after every reload, like the current book below, so that each attempt starts from
    // the same settings.
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    ArchivioClienti->DAT.NcIncPag = 0;
    ImpostaBollettario(TipoDocFattura, 0);
  }

  // Sales invoice n of 15/04/2024: 2 x ART1 at 100, VAT 22% (244.00), the agent and sub-agent.
  void Fattura(int numero) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = numero;
    d.Chiave = ChiaveDocAzzerata();
    d.Chiave.REC.NOMECLIFATT = cliente_;
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = 15;
    t.DMM = 4;
    t.DAA = 2024;
    t.NUM_FATT = numero;
    t.ALFN_FATT2 = QString::number(numero);
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.NOMECLIFATT = cliente_;
    // The totals are typed in, not computed from the row: 2 x 100 = 200.00, 22% of it is 44.00,
    // together 244.00. A change to the row below must be carried over here.
    t.TOT_IMPONIBILE = 200.00;
    t.TOT_IMPOSTA = 44.00;
    t.TOT_FATTURA = 244.00;
    // The agent's code followed by a name, while the next slot has the bare code; both codes match
    // field 8 of parties registered in SetUp.
    t.RISPOSTE3[4] = QStringLiteral("AG1 Bianchi");
    t.RISPOSTE3[5] = QStringLiteral("SUB1");
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("ART1");
    r.DSCR = QStringLiteral("Vite");
    r.QTA1 = 2;
    r.PRZ = 100;
    r.IVA3 = 22;
    d.Righe.Accoda(r);
    ASSERT_TRUE(ScriviDocumento(d, false, true));
  }

  // Both invoices collected at once (488.00 on account 1), each with its statement movement and
  // its commissions.
  static DatiIncasso Multiplo() {
    DatiIncasso d;
    d.Incasso = true;
    d.Multiplo = true;
    // The multiple form: each document is a dash, then number/year/series. A single collection or
    // cancellation passes the bare number instead.
    d.Documenti = QStringLiteral("-1/2024/A-2/2024/A");
    d.AnnoDoc = 2024;
    d.NumeroFattura = QStringLiteral("-1-2");
    d.NomeParte = QStringLiteral("Rossi Srl");
    // 2 x 244.00, so sharing the amount in list order covers both invoices in full.
    d.Importo = QStringLiteral("488,00");
    d.Giorno = 10;
    d.Mese = 5;
    d.Anno = 2024;
    d.TipoIncasso = QStringLiteral("Contanti");
    d.AggiornaPrimaNota = true;
    d.AggiornaEstratto = true;
    d.AggiornaProvvigioni = true;
    d.DescrConto1 = QStringLiteral("Cassa");
    d.NumConto1 = 1;
    d.Codice1 = QStringLiteral("E0001");
    d.Importo1 = d.Importo;
    return d;
  }

  // Invoice 1's collection cancelled.
  static DatiIncasso Annullamento() {
    DatiIncasso d;
    d.Incasso = true;
    d.Annulla = true;
    d.CancellaRichiesta = true;
    d.Documenti = QStringLiteral("1");
    d.AnnoDoc = 2024;
    d.NumeroFattura = QStringLiteral("1");
    d.NomeParte = QStringLiteral("Rossi Srl");
    d.Importo = QStringLiteral("244,00");
    d.Giorno = 10;
    d.Mese = 5;
    d.Anno = 2024;
    return d;
  }

  // An unknown name posts nothing. The result is dropped because a run under attack may fail; the
  // stored files decide the outcome.
  static void Operazione(const QString& nome) {
    ImpostaBollettario(TipoDocFattura, 0);
    if (nome == QLatin1String("incasso")) RegistraIncasso(Multiplo());
    if (nome == QLatin1String("annulla")) RegistraIncasso(Annullamento());
  }

  EsitoAttacco Attacca(const QString& nome) {
    Attacco a;
    a.radice = DirProgramma;
    a.ricarica = [] { Ricarica(); };
    a.operazione = [nome] { Operazione(nome); };
    return AttaccaOperazione(a);
  }

  // Reads the header from the stored document, not from memory; an invoice that cannot be read
  // gives a blank header.
  static Rec_TestFatt2v Testata(int numero) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
    return d ? d->Testata.REC : Rec_TestFatt2v{};
  }

  // Internal code of the customer, kept instead of a pointer because the registry is reloaded
  // during an attack.
  std::int32_t cliente_ = 0;
};

TEST_F(IncassoComeAttoTest, AMultipleCollectionWithCommissionsIsOneAct) {
  const EsitoAttacco e = Attacca(QStringLiteral("incasso"));
  // A lower bound on the writes, so the test cannot pass on an operation that stopped before
  // reaching the ledgers.
  EXPECT_GE(e.scritture, 30);
  EXPECT_GT(e.finitiPrima, 0);
  EXPECT_TRUE(Testata(1).TrasfIncass);
  EXPECT_TRUE(Testata(2).TrasfIncass);
  // What is left for the second invoice: 488.00 - 244.00. A collection counted twice would not
  // leave exactly this.
  EXPECT_NEAR(Testata(2).ImpIncasso, 244.00, 1e-9);
}

TEST_F(IncassoComeAttoTest, CancellingACollectionIsOneAct) {
  // Posted in full before the attack, so the "before" state already holds both collections.
  ASSERT_TRUE(RegistraIncasso(Multiplo()).Riuscito());
  porta().messaggi.clear();
  const EsitoAttacco e = Attacca(QStringLiteral("annulla"));
  EXPECT_GE(e.scritture, 10);
  EXPECT_FALSE(Testata(1).TrasfIncass);
  // Only invoice 1 is cancelled; the other half of the same multiple collection must stay.
  EXPECT_TRUE(Testata(2).TrasfIncass);
}


// A customer's movement typed by hand with its cash-journal registration and its statement
// movement: one act.
TEST_F(IncassoComeAttoTest, APartyMovementIsOneAct) {
  Attacco a;
  a.radice = DirProgramma;
  a.ricarica = [] { Ricarica(); };
  a.operazione = [this] {
    MovimentoCliFor m;
    m.cliente = true;
    m.archivio = ArchivioClienti;
    // Looked up by code on each run, since a pointer taken before a reload could be stale.
    m.elemento = CercaElementoCodice(ArchivioClienti->PE, cliente_);
    // Inside the lambda this leaves only the current run, not the test body.
    ASSERT_NE(m.elemento, nullptr);
    m.nome = QStringLiteral("Rossi Srl");
    m.riferimento = QStringLiteral("1");
    m.giorno = 10;
    m.mese = 5;
    m.anno = 2024;
    m.importo = QStringLiteral("100,00");
    m.descrizione = QStringLiteral("Acconto");
    m.primaNota = true;
    m.conto1 = QStringLiteral("01  Cassa");
    m.codice1 = QStringLiteral("E0001");
    // The whole 100.00 goes to the first account, so no second one is filled in.
    m.importo1 = m.importo;
    m.estrattoConto = true;
    PostaMovimentoCliFor(m);
  };
  const EsitoAttacco e = AttaccaOperazione(a);
  EXPECT_GE(e.scritture, 4);
  // One kill for each write, so no write point was skipped.
  EXPECT_EQ(e.uccisioni, e.scritture);
  EXPECT_GT(e.finitiPrima, 0);
}
}  // namespace
}  // namespace qo::test
