// The agents' commissions of a sales invoice: a table of commissions worked out by hand for
// each way of computing them (on the agents, on the customers, on the articles, on the margin
// over the minimum price, net of VAT, for a credit note, on a share), each read back from the
// agent's statement of account; an unknown agent code; and through the collection: a
// collection in part, a grouped multiple collection, and a cancellation that takes the
// commissions back.

#include "receivables/agent_commissions.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "receivables/collection_posting.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "foundation/files/transaction_journal.h"
#include "support/kill_points.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace qo::test {
namespace {

// One movement of a statement as read back from its files.
struct Movimento {
  double avere;
  QString note;
  QString descrizione;
  int numDoc;
};

class ProvvigioniTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    GestioneUtentiAttiva = false;
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
    AnnoAttivo = 2024;
    for (int& n : NumBollettari) n = 1;
    for (std::int32_t& s : BollettariCorrenti) s = 0;
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78})
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
    // The customer (8% to the agent, 3% to the sub-agent on the customers' basis), the agent
    // (10%) and the sub-agent (5%).
    cliente_ = Anagrafica(AClienti7, {{1, "Rossi Srl"}, {38, "8"}, {39, "3"}});
    Anagrafica(AClienti7, {{1, "Bianchi Mario"}, {8, "AG1"}, {38, "10"}});
    Anagrafica(AClienti7, {{1, "Verdi Luca"}, {8, "SUB1"}, {39, "5"}});
    // ART1: 10% to the agent, 4% to the sub-agent, minimum price 80 (or 80%); ART2: none.
    Anagrafica(AArticoli78, {{1, "ART1"}, {3, "Vite"}, {43, "10"}, {44, "4"}, {80, "80"}});
    Anagrafica(AArticoli78, {{1, "ART2"}, {3, "Dado"}});
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    ArchivioClienti->DAT.NcIncPag = 0;
    SiglaRifDocumentiOk = true;
    CodFormatoImportiGenerici = 12;
    CodFormatoImporti = 12;
    CodFormatoPerc = 14;
    TroncaDecimaliOk = true;
    ImpostaBollettario(TipoDocFattura, 0);
    for (const char* est : {"KEY", "TST", "DTT"})
      ASSERT_TRUE(platform::SalvaFileIntero(
          NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false), {}));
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

  // A new registry record with the given fields; its internal code.
  static std::int32_t Anagrafica(Tarchivio tipo,
                                 std::initializer_list<std::pair<int, const char*>> campi) {
    RecArchivio* a = ArchivioStandard(tipo);
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    EXPECT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
    return codice;
  }

  static ARTC* Riga(const char* codice, double quantita, double prezzo, double sconto,
                    double iva) {
    auto* r = new ARTC;
    r->REC.CodArt = QString::fromLatin1(codice);
    r->REC.DSCR = QString::fromLatin1(codice);
    r->REC.QTA1 = quantita;
    r->REC.PRZ = prezzo;
    r->REC.SC1 = sconto;
    r->REC.IVA3 = iva;
    return r;
  }

  // Sales invoice numero of 15/04/2024 for the customer: 2 x ART1 at 100 less 10% (180.00) and
  // 1 x ART2 at 50 (50.00), VAT 22%; the agent and sub-agent named in answers 4 and 5.
  void Fattura(int numero, bool notaCredito = false, const char* agente = "AG1 Bianchi",
               const char* subAgente = "SUB1") {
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
    t.TOT_IMPONIBILE = 230.00;
    t.TOT_IMPOSTA = 50.60;
    t.TOT_FATTURA = 280.60;
    t.NotaCreditoOk = notaCredito;
    t.RISPOSTE3[4] = QString::fromUtf8(agente);
    t.RISPOSTE3[5] = QString::fromUtf8(subAgente);
    AccodaRiga(d.Righe, Riga("ART1", 2, 100, 10, 22));
    AccodaRiga(d.Righe, Riga("ART2", 1, 50, 0, 22));
    ASSERT_TRUE(ScriviDocumento(d, false, true));
  }

  // The invoice read into a value, rows included.
  static Documento Apri(int numero) {
    std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
    EXPECT_TRUE(d.has_value());
    return d ? std::move(*d) : Documento();
  }

  static std::vector<Movimento> Estratto(const char* codiceAgente) {
    std::vector<Movimento> movimenti;
    ELEM* e = CercaElementoCampo(ArchivioClienti, QString::fromLatin1(codiceAgente), 8);
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return movimenti;
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    if (LeggiEstrattoConto(ArchivioClienti, e))
      for (const NodoEstrConto& n : std::as_const(ListaEstrConto))
        movimenti.push_back({n.Mov.Avere, n.Mov.Note, n.Mov.Descrizione, n.Mov.NumDoc});
    LiberaEstrattoConto();
    return movimenti;
  }

  static void SvuotaEstratti() {
    QFile::remove(NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("KEY")));
    QFile::remove(NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("ARC")));
  }

  std::int32_t cliente_ = 0;
};

// --- A table of commissions worked out by hand.

struct CasoProvvigione {
  const char* nome;
  int modo;             // "Calcolo provvigione Agenti"
  bool margine;         // on the difference from the minimum price
  bool minimoPerc;      // the minimum price is a percentage of the price
  bool ivaInclusa;      // the type's prices include VAT
  bool notaCredito;
  double fattore;
  // Expected on the sub-agent's and the agent's statements (0: nothing) and their notes.
  double sub;
  const char* notaSub;
  double agente;
  const char* notaAgente;
};

TEST_F(ProvvigioniTest, CommissionsPostedOnTheAgentsStatementsAsWorkedOutByHand) {
  const CasoProvvigione casi[] = {
      // On the agents: 230.00 x 5% and 230.00 x 10%; the agent's entry names the sub-agent.
      {"sugli agenti", 2, false, false, false, false, 1, 11.50,
       "Prov.: Cl: Rossi Srl [Imp=230,00*5%] -Nota", 23.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=230,00*10%] -Nota"},
      // On the customer, half the document: 0.5 x 230.00 x 3% and 0.5 x 230.00 x 8%.
      {"sui clienti, metà", 3, false, false, false, false, 0.5, 3.45,
       "Prov.: Cl: Rossi Srl [Imp=230,00*0,50*3%] -Nota", 9.20,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=230,00*0,50*8%] -Nota"},
      // The share's sign is dropped.
      {"quota negativa", 3, false, false, false, false, -0.5, 3.45,
       "Prov.: Cl: Rossi Srl [Imp=230,00*0,50*3%] -Nota", 9.20,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=230,00*0,50*8%] -Nota"},
      // On the articles: only ART1 has percentages: 180.00 x 4% and 180.00 x 10%.
      {"sugli articoli", 1, false, false, false, false, 1, 7.20,
       "Prov.: Cl: Rossi Srl [Imp=7,20] -Nota", 18.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=18,00] -Nota"},
      // On the margin over a minimum price of 80: (180.00 - 2 x 80) x 4% and x 10%.
      {"margine", 1, true, false, false, false, 1, 0.80,
       "Prov.: Cl: Rossi Srl [Imp=0,80] -Nota", 2.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=2,00] -Nota"},
      // The minimum price as 80% of the price 100: the same 80 a piece.
      {"margine in %", 1, true, true, false, false, 1, 0.80,
       "Prov.: Cl: Rossi Srl [Imp=0,80] -Nota", 2.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=2,00] -Nota"},
      // On the agents with a margin: ART1 180.00 - 160 = 20.00, ART2 (no minimum) 50.00.
      {"margine sugli agenti", 2, true, false, false, false, 1, 3.50,
       "Prov.: Cl: Rossi Srl [Imp=70,00*5%] -Nota", 7.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=70,00*10%] -Nota"},
      // Prices with VAT: 230.00 / 1.22 = 188.5246; x 5% = 9.43, x 10% = 18.85.
      {"IVA inclusa", 2, false, false, true, false, 1, 9.43,
       "Prov.: Cl: Rossi Srl [Imp=188,52*5%] -Nota", 18.85,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=188,52*10%] -Nota"},
      // A credit note posts the commissions back.
      {"nota di credito", 2, false, false, false, true, 1, -11.50,
       "Prov.: Cl: Rossi Srl [Imp=230,00*5% *Nota di Credito] -Nota", -23.00,
       "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=230,00*10% *Nota di Credito] -Nota"},
      // No commission computed: nothing posted.
      {"no", 0, false, false, false, false, 1, 0, "", 0, ""},
      // A zero share: nothing posted.
      {"quota zero", 2, false, false, false, false, 0, 0, "", 0, ""},
  };
  int numero = 0;
  for (const CasoProvvigione& c : casi) {
    SCOPED_TRACE(c.nome);
    SvuotaEstratti();
    CalcoloProvvigioni = c.modo;
    ProvvigioneSuMargineOk = c.margine;
    PrezzoMinimoPercOk = c.minimoPerc;
    PrezziIvaCompresaOk = c.ivaInclusa;
    Fattura(++numero, c.notaCredito);
    Documento doc = Apri(numero);
    const QString rif = QStringLiteral("F.%1").arg(numero);
    ASSERT_TRUE(RegistraProvvigioneAgente(doc, false, 10, 5, c.fattore, 2024,
                                          QStringLiteral("-Nota"), rif,
                                          QStringLiteral("Cl: Rossi Srl")));
    const QString testoSub = TestoProvvigione;
    ASSERT_TRUE(RegistraProvvigioneAgente(doc, true, 10, 5, c.fattore, 2024,
                                          QStringLiteral("-Nota"), rif,
                                          QStringLiteral("Cl: Rossi Srl")));
    const QString testoAgente = TestoProvvigione;
    EXPECT_TRUE(PrefissoSubAgente.isEmpty());

    for (const auto& [codice, importo, nota, testo] :
         {std::tuple{"SUB1", c.sub, c.notaSub, testoSub},
          std::tuple{"AG1", c.agente, c.notaAgente, testoAgente}}) {
      SCOPED_TRACE(codice);
      const std::vector<Movimento> m = Estratto(codice);
      if (importo == 0) {
        EXPECT_TRUE(m.empty());
        EXPECT_TRUE(testo.isEmpty());
        continue;
      }
      ASSERT_EQ(m.size(), 1u);
      EXPECT_NEAR(m[0].avere, importo, 1e-9);
      EXPECT_EQ(m[0].note.toStdString(), nota);
      EXPECT_EQ(m[0].descrizione, rif);
      EXPECT_EQ(m[0].numDoc, numero);
      EXPECT_EQ(testo.toStdString(),
                std::string(nota) + " --> " +
                    QString::number(importo, 'f', 2).replace(u'.', u',').toStdString());
    }
  }
  PrezziIvaCompresaOk = false;
}

// An agent code that no customer has: the error, and nothing posted; a blank answer: nothing,
// silently.
TEST_F(ProvvigioniTest, AnUnknownAgentCodeIsReportedAndNothingIsPosted) {
  CalcoloProvvigioni = 2;
  Fattura(1, false, "ZZ9", "");
  Documento primo = Apri(1);
  porta().messaggi.clear();
  EXPECT_TRUE(RegistraProvvigioneAgente(primo, false, 10, 5, 1, 2024, {}, QStringLiteral("1"), {}));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(RegistraProvvigioneAgente(primo, true, 10, 5, 1, 2024, {}, QStringLiteral("1"), {}));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Codice Agente non corretto")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(TestoProvvigione.isEmpty());
  EXPECT_TRUE(Estratto("AG1").empty());
  // Without the sub-agent the agent's entry names none.
  Fattura(2, false, "AG1", "");
  Documento secondo = Apri(2);
  ASSERT_TRUE(RegistraProvvigioneAgente(secondo, false, 10, 5, 1, 2024, {}, QStringLiteral("2"),
                                        QStringLiteral("Cl: Rossi Srl")));
  ASSERT_TRUE(RegistraProvvigioneAgente(secondo, true, 10, 5, 1, 2024, {}, QStringLiteral("2"),
                                        QStringLiteral("Cl: Rossi Srl")));
  const std::vector<Movimento> m = Estratto("AG1");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].note.toStdString(), "Prov.: Cl: Rossi Srl [Imp=230,00*10%]");
}

// --- Through the collection.

DatiIncasso Incasso(const QString& documenti, const QString& importo, bool saldo) {
  DatiIncasso d;
  d.Incasso = true;
  d.Documenti = documenti;
  d.AnnoDoc = 2024;
  d.NumeroFattura = documenti;
  d.NomeParte = QStringLiteral("Rossi Srl");
  d.Importo = importo;
  d.Giorno = 10;
  d.Mese = 5;
  d.Anno = 2024;
  d.Saldo = saldo;
  d.TipoIncasso = QStringLiteral("Contanti");
  d.AggiornaEstratto = true;
  d.AggiornaProvvigioni = true;
  return d;
}

// Half of invoice 1 (140.30 of 280.60) collected: half the commissions, tagged with the
// collection's reference; the rest collected later adds the other half; cancelling the
// collection takes every commission of the document back and leaves another document's.
TEST_F(ProvvigioniTest, ACollectionInPartPostsItsShareAndCancellingTakesItBack) {
  CalcoloProvvigioni = 2;
  Fattura(1);
  Fattura(2);
  ASSERT_TRUE(RegistraIncasso(Incasso(QStringLiteral("2"), QStringLiteral("280,60"), true))
                  .Riuscito());
  ASSERT_EQ(Estratto("AG1").size(), 1u);

  ASSERT_TRUE(RegistraIncasso(Incasso(QStringLiteral("1"), QStringLiteral("140,30"), false))
                  .Riuscito());
  std::vector<Movimento> agente = Estratto("AG1");
  ASSERT_EQ(agente.size(), 2u);
  const Movimento& nuovo = agente[0].numDoc == 1 ? agente[0] : agente[1];
  EXPECT_NEAR(nuovo.avere, 11.50, 1e-9);
  EXPECT_EQ(nuovo.note.toStdString(),
            "Prov.: Sub Verdi Luca/Cl: Rossi Srl [Imp=230,00*0,50*10%] Contanti (V1A24)P");
  EXPECT_EQ(nuovo.descrizione.toStdString(), "1");
  std::vector<Movimento> sub = Estratto("SUB1");
  ASSERT_EQ(sub.size(), 2u);
  EXPECT_NEAR(sub[0].avere + sub[1].avere, 11.50 + 5.75, 1e-9);

  ASSERT_TRUE(RegistraIncasso(Incasso(QStringLiteral("1"), QStringLiteral("140,30"), true))
                  .Riuscito());
  double totale = 0;
  for (const Movimento& m : Estratto("AG1"))
    if (m.numDoc == 1) totale += m.avere;
  EXPECT_NEAR(totale, 23.00, 1e-9);

  DatiIncasso annulla = Incasso(QStringLiteral("1"), QStringLiteral("280,60"), true);
  annulla.Annulla = true;
  annulla.CancellaRichiesta = true;
  annulla.AggiornaEstratto = false;
  const EsitoIncasso esito = RegistraIncasso(annulla);
  agente = Estratto("AG1");
  ASSERT_EQ(agente.size(), 1u);
  EXPECT_EQ(agente[0].numDoc, 2);
  EXPECT_NEAR(agente[0].avere, 23.00, 1e-9);
  sub = Estratto("SUB1");
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0].numDoc, 2);
  // The journal was not posted here, so only its step may be reported missing.
  for (const QString& passo : esito.PassiFalliti)
    EXPECT_TRUE(passo.startsWith(QStringLiteral("prima nota"))) << passo.toStdString();
}

// Two invoices collected at once with one grouped registration: each document's agents get the
// commission on what it collected, not only the first document's.
TEST_F(ProvvigioniTest, AGroupedMultipleCollectionPostsEachDocumentsCommission) {
  CalcoloProvvigioni = 2;
  Fattura(1);
  Fattura(2);
  DatiIncasso d = Incasso(QStringLiteral("-1/2024/A-2/2024/A"), QStringLiteral("420,90"), true);
  d.Multiplo = true;
  d.Raggruppa = true;
  d.NumeroFattura = QStringLiteral("-1-2");
  ASSERT_TRUE(RegistraIncasso(d).Riuscito());
  // Invoice 1 whole (23.00), invoice 2 half (140.30 of 280.60: 11.50).
  std::map<int, double> perDocumento;
  std::map<int, QString> riferimenti;
  for (const Movimento& m : Estratto("AG1")) {
    perDocumento[m.numDoc] += m.avere;
    riferimenti[m.numDoc] = m.descrizione;
  }
  EXPECT_NEAR(perDocumento[1], 23.00, 1e-9);
  EXPECT_NEAR(perDocumento[2], 11.50, 1e-9);
  EXPECT_EQ(riferimenti[1].toStdString(), "1");
  EXPECT_EQ(riferimenti[2].toStdString(), "2");
}

// The commissions of one document registered by hand (the summary's command): the sub-agent's
// and the agent's entries are one act. Killed before each write (then the start's recovery) and
// with the disk full from each write on, both statements hold the commission or neither does,
// and registering again from "before" gives "after" exactly.
TEST_F(ProvvigioniTest, TheCommissionsOfADocumentAreOneAct) {
  CalcoloProvvigioni = 2;
  Fattura(1);
  test::Attacco a;
  a.radice = DirProgramma;
  Documento doc;  // the invoice the summary's command works on, rows included
  a.ricarica = [&doc] {
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    doc = Apri(1);
  };
  a.operazione = [&doc] {
    AttoUnico atto(QStringLiteral("Provvigioni del documento N. 1"));
    const QString rif = QStringLiteral("F.1");
    const QString cliente = QStringLiteral("Cl: Rossi Srl");
    RegistraProvvigioneAgente(doc, false, 10, 5, 1, 2024, QStringLiteral("-Nota"), rif, cliente);
    if (!AttoFallito())
      RegistraProvvigioneAgente(doc, true, 10, 5, 1, 2024, QStringLiteral("-Nota"), rif, cliente);
    atto.Concludi();
  };
  const test::EsitoAttacco e = test::AttaccaOperazione(a);
  EXPECT_GE(e.scritture, 4);
  EXPECT_EQ(e.uccisioni, e.scritture);
  EXPECT_GT(e.finitiPrima, 0);
  a.ricarica();
  ASSERT_EQ(Estratto("SUB1").size(), 1u);
  ASSERT_EQ(Estratto("AG1").size(), 1u);
  EXPECT_NEAR(Estratto("SUB1")[0].avere, 11.50, 1e-9);
  EXPECT_NEAR(Estratto("AG1")[0].avere, 23.00, 1e-9);
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo::test
