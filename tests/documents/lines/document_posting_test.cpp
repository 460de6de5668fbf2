// Posting a document from the rows editor: what each kind of document posts to the statement
// of account and the cash journal, with amounts worked out by hand, the posted marks, and a
// failing ledger reported while the other steps still post.

#include "document_lines/posting/document_posting.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/supplier_postings_window.h"
#include "document_lines/entry/registry_record_services.h"
#include "documents/lines/rows_editor_fixture.h"
#include "foundation/windows/logs/log_viewer.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_frame.h"
#include "document_header/current_document.h"
#include "document_header/header_store.h"
#include "documents/store/document_articles.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "support/file_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// One cash-journal entry as its card holds it.
struct Voce {
  int conto;
  double importo;
  QString descrizione;
  bool operator==(const Voce&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Voce& v) {
  return os << v.conto << " " << v.importo << " " << v.descrizione.toStdString();
}

class ContabilizzazioneTest : public EditorDocumentiTest {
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
    ArchivioFornitori->DAT.CreatoEC_Ok = true;
    TipoDocAttivo = TipoDocFatturaAcquisto;
    NumDocAttivo = 12;
    AnnoDocAttivo = 2024;
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t = Rec_TestFatt2v{};
    t.DGG = 15;
    t.DMM = 3;
    t.DAA = 2024;
    t.NUM_FATT = 12;
    t.ALFN_FATT2 = QStringLiteral("12");
    t.NomeDoc = QStringLiteral("Fattura");
    t.TipoDocForn2 = 11;
    t.NOMECLIFATT = ArchivioFornitori->PE->CodiceInt;
    StatoScaricatoTestata = 0;
  }

  static OpzioniContabilizzazione Opzioni(bool mag, bool ec, bool pn) {
    OpzioniContabilizzazione op;
    op.Magazzino = mag;
    op.EstrattoConto = ec;
    op.PrimaNota = pn;
    op.Imponibile = QStringLiteral("100,00");
    op.Imposta = QStringLiteral("22,00");
    op.Totale = QStringLiteral("122,00");
    op.Righe = RigheDaListaPnota(QStringLiteral("S|01|EAF01|S|02|EIV01|S|03|ETF01|N|01|E0001|"));
    return op;
  }

  // The supplier's statement: (avere, notes, description) of each movement.
  static std::vector<std::tuple<double, QString, QString>> Estratto() {
    std::vector<std::tuple<double, QString, QString>> movimenti;
    CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
    if (!LeggiEstrattoConto(ArchivioFornitori, ArchivioFornitori->PE)) return movimenti;
    for (const NodoEstrConto& n : std::as_const(ListaEstrConto))
      movimenti.emplace_back(n.Mov.Avere, n.Mov.Note, n.Mov.Descrizione);
    LiberaEstrattoConto();
    return movimenti;
  }

  // Every entry of March 2024 on accounts 1 to 3, from the cards' lines (key, amount,
  // description, code|number).
  static std::vector<Voce> PrimaNota() {
    std::vector<Voce> voci;
    for (int conto = 1; conto <= 3; ++conto) {
      const QString percorso = DirPrimaNota + QStringLiteral("/M03000") +
                               QString::number(conto).rightJustified(2, QLatin1Char('0')) +
                               QStringLiteral(".24");
      QFile file(percorso);
      if (!file.open(QIODevice::ReadOnly)) continue;  // no entry on that account
      const QList<QByteArray> righe = file.readAll().split('\n');
      for (qsizetype i = 0; i + 3 < righe.size(); i += 4)
        voci.push_back({conto, righe[i + 1].trimmed().toDouble(),
                        QString::fromLatin1(righe[i + 2].trimmed())});
    }
    return voci;
  }
};

TEST_F(ContabilizzazioneTest, EachDocumentKindPostsWhatItsTypeCalls) {
  struct Caso {
    const char* nome;
    int tipo;
    bool notaCredito, split, ivaPerCassa;
    double segno;
    bool estratto;
    std::vector<std::pair<int, double>> voci;  // account, amount
  } casi[] = {
      {"fattura fornitore", 5, false, false, false, 1, true, {{1, 100}, {2, 22}, {3, 122}}},
      {"nota di credito", 5, true, false, false, -1, true, {{1, -100}, {2, -22}, {3, -122}}},
      {"split payment", 5, false, true, false, 1, true, {{1, 100}, {2, 22}, {2, -22}, {3, 122}}},
      {"iva per cassa", 5, false, false, true, 1, true, {{1, 100}, {3, 122}}},
      {"ddt fornitore", 6, false, false, false, 1, false, {}},
  };
  int minuti = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const QString& f :
         QDir(DirPrimaNota).entryList({QStringLiteral("M03*.24"), QStringLiteral("SLD*.24")}))
      QFile::remove(DirPrimaNota + QLatin1Char('/') + f);
    QFile::remove(NomeFileEstrattoConto(ArchivioFornitori->NUMARCH, QStringLiteral("ARC")));
    QFile::remove(NomeFileEstrattoConto(ArchivioFornitori->NUMARCH, QStringLiteral("KEY")));
    StatoScaricatoTestata = 0;
    porta().messaggi.clear();
    // Errors of equal text are shown again only 3 seconds apart: each case a minute later.
    ImpostaOrologioMessaggi([n = ++minuti] { return QDateTime(QDate(2024, 3, 15), QTime(10, n)); });
    TipoDocAttivo = c.tipo;
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.NotaCreditoOk = c.notaCredito;
    t.SplitPaymentOk = c.split;
    IvaPerCassaOk = c.ivaPerCassa;
    t.TpIvaPerCassa = c.ivaPerCassa ? 1 : 0;

    const std::uint8_t fatti =
        ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), false, Opzioni(true, true, true));

    for (const auto& m : porta().messaggi)
      EXPECT_FALSE(m.testo.contains(QStringLiteral("Nell'aggiornamento"))) << m.testo.toStdString();
    const std::uint8_t attesi =
        AggiornatoMagazzino | (c.tipo == 5 ? (AggiornatoEstrattoConto | AggiornatoPrimaNota) : 0);
    EXPECT_EQ(fatti, attesi);
    EXPECT_EQ(StatoScaricatoTestata, attesi);

    const auto estratto = Estratto();
    if (c.estratto) {
      ASSERT_EQ(estratto.size(), 1u);
      EXPECT_EQ(std::get<0>(estratto[0]), c.segno * 122.0);
      EXPECT_TRUE(std::get<1>(estratto[0]).startsWith(QStringLiteral("V/s Fattura")));
      EXPECT_EQ(std::get<2>(estratto[0]), QStringLiteral("12"));
    } else {
      EXPECT_TRUE(estratto.empty());
    }
    std::vector<Voce> attese;
    for (const auto& [conto, importo] : c.voci) attese.push_back({conto, importo, {}});
    std::vector<Voce> scritte = PrimaNota();
    for (Voce& v : scritte) {
      if (c.split && v.importo < 0 && v.conto == 2)
        EXPECT_TRUE(v.descrizione.startsWith(QStringLiteral("Split Payment -> ")));
      v.descrizione.clear();
    }
    EXPECT_EQ(scritte, attese);
  }
  ImpostaOrologioMessaggi({});
}

// A second posting keeps the marks of the first; a statement that cannot be read is reported
// and leaves its mark off while the cash journal still posts.
TEST_F(ContabilizzazioneTest, MarksOnlyForWhatPostedAndKeptAcrossPostings) {
  EXPECT_EQ(
      ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), false, Opzioni(false, true, false)),
      AggiornatoEstrattoConto);
  EXPECT_EQ(StatoScaricatoTestata, AggiornatoEstrattoConto);

  const QString arc = NomeFileEstrattoConto(ArchivioFornitori->NUMARCH, QStringLiteral("ARC"));
  ASSERT_TRUE(QFile::rename(arc, arc + QStringLiteral(".vero")));
  ASSERT_TRUE(QDir().mkdir(arc));
  ScalaAttesaTentativi = 0.01;
  porta().messaggi.clear();
  EXPECT_EQ(
      ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), false, Opzioni(false, true, true)),
      AggiornatoPrimaNota);
  ScalaAttesaTentativi = 1;
  EXPECT_EQ(StatoScaricatoTestata, AggiornatoEstrattoConto | AggiornatoPrimaNota);
  // The error names the ledger; the log's "§§§" mark stays out of what the person reads.
  bool segnalato = false;
  for (const auto& m : porta().messaggi) {
    segnalato |= m.testo.contains(QStringLiteral("Nell'aggiornamento dell'Estratto Conto"));
    EXPECT_FALSE(m.testo.contains(QStringLiteral("§"))) << m.testo.toStdString();
  }
  EXPECT_TRUE(segnalato);
  EXPECT_EQ(PrimaNota().size(), 3u);
  ASSERT_TRUE(QDir().rmdir(arc));
  ASSERT_TRUE(QFile::rename(arc + QStringLiteral(".vero"), arc));
  EXPECT_EQ(Estratto().size(), 1u);

  // "Magazzino" alone posts the stock and leaves the marks as they were.
  EXPECT_EQ(ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), true, Opzioni(false, true, true)),
            AggiornatoMagazzino);
  EXPECT_EQ(StatoScaricatoTestata, AggiornatoEstrattoConto | AggiornatoPrimaNota);
  EXPECT_EQ(Estratto().size(), 1u);
}

// The stock step moves the article's current quantity (field 22): a purchase invoice
// delivered with it (kind 11) and a purchase delivery note load, a credit note takes back.
TEST_F(ContabilizzazioneTest, StockMovedByTheDocumentKind) {
  const QString codice = QStringLiteral("ST01");
  {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, codice, ArchivioArticoli, 1);
    ScriviCampoNum(testo, QStringLiteral("Staffa"), ArchivioArticoli, 3);
    ScriviCampoNum(testo, QStringLiteral("10"), ArchivioArticoli, 22);
    std::int32_t interno = NuovoCodiceInterno(ArchivioArticoli);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioArticoli, testo.s, interno), 0);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  }
  const auto giacenza = [&] {
    ELEM* e = CercaArticoloCodice(codice, 1);
    if (e == nullptr) return -1.0;
    REC_254 testo;
    LeggiTestoElemento(ArchivioArticoli, e, testo);
    return ConvertiReale(LeggiCampoNum(ArchivioArticoli, testo, 22), CodFormatoQuantita);
  };
  const double prima = giacenza();
  ARTC* riga = new ARTC;
  AzzeraRiga(*riga);
  riga->REC.CodArt = codice;
  riga->REC.QTA1 = 3;
  riga->REC.PRZ = 2;
  AccodaRiga(riga);
  struct Caso {
    const char* nome;
    int tipo;
    int sottotipo;
    bool notaCredito;
    double variazione;
  } casi[] = {
      {"fattura accompagnatoria", 5, 11, false, 3},
      {"nota di credito", 5, 11, true, -3},
      {"ddt fornitore", 6, 0, false, 3},
  };
  double attesa = prima;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TipoDocAttivo = c.tipo;
    TestataDocAttiva.REC.TipoDocForn2 = c.sottotipo;
    TestataDocAttiva.REC.NotaCreditoOk = c.notaCredito;
    porta().messaggi.clear();
    EXPECT_EQ(
        ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), true, Opzioni(true, false, false)) &
            AggiornatoMagazzino,
        AggiornatoMagazzino);
    attesa += c.variazione;
    EXPECT_DOUBLE_EQ(giacenza(), attesa);
  }
  LiberaRigheDoc();
}

TEST(ContabilizzazioneRighe, PostingListReadIntoTheFourLines) {
  const auto righe = RigheDaListaPnota(QStringLiteral("S|04|EIF01|N|05|EIV01| S |06|ETF01|"));
  EXPECT_TRUE(righe[RigaImponibile].Attiva);
  EXPECT_EQ(righe[RigaImponibile].Conto, QStringLiteral("04"));
  EXPECT_EQ(righe[RigaImponibile].Codice, QStringLiteral("EIF01"));
  EXPECT_FALSE(righe[RigaImposta].Attiva);
  EXPECT_TRUE(righe[RigaTotale].Attiva);
  EXPECT_FALSE(righe[RigaPagamento].Attiva);
  EXPECT_TRUE(righe[RigaPagamento].Conto.isEmpty());
}

// The posting button from the page's choices alone, no window: enabled when not posted and
// stock is ticked or, on a purchase invoice, any of statement, cash journal, due dates; a
// purchase invoice's visible button lists the letters M, E, P, S of the ticked boxes.
TEST(ContabilizzazioneRighe, PostingButtonFromThePagesChoices) {
  struct Caso {
    const char* nome;
    bool mag, ec, pn, sc;
    int tipo;
    bool contabilizzato, visibile, comeFattura;
    bool abilitato;
    const char* testo;
    const char* testoMagazzino;
  } casi[] = {
      {"acquisto M/P", true, false, true, false, 5, false, true, false, true,
       "Contabilizza doc. (M/P)", "Movimenti"},
      {"acquisto tutte", true, true, true, true, 5, false, true, false, true,
       "Contabilizza doc. (M/E/P/S)", "Movimenti"},
      {"acquisto solo scadenze", false, false, false, true, 5, false, true, false, true,
       "Contabilizza doc. (S)", "Movimenti"},
      {"acquisto già contabilizzato", true, false, false, false, 5, true, true, false, false,
       "Contabilizza doc. (M)", "Movimenti"},
      {"acquisto pulsante nascosto", false, true, false, false, 5, false, false, false, true,
       "Contabilizza Documento", "Quantità Attuale"},
      {"ddt acquisto senza magazzino", false, true, true, true, 6, false, true, false, false,
       "Contabilizza Documento", "Quantità Attuale"},
      {"ddt acquisto come fattura", true, false, false, false, 6, false, true, true, true,
       "Contabilizza Documento", "Q.tà+Movimenti"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    SceltePaginaContabilizzazione s;
    s.Magazzino = c.mag;
    s.EstrattoConto = c.ec;
    s.PrimaNota = c.pn;
    s.Scadenze = c.sc;
    const StatoPulsanteContabilizza stato = CalcolaPulsanteContabilizza(
        s, c.tipo, c.contabilizzato, c.visibile, QStringLiteral("Movimenti"), c.comeFattura);
    EXPECT_EQ(stato.abilitato, c.abilitato);
    EXPECT_EQ(stato.testo, QString::fromUtf8(c.testo));
    EXPECT_EQ(stato.testoMagazzino, QString::fromUtf8(c.testoMagazzino));
  }
}

// The options of a posting from the choices: the boxes and totals as the page holds them, the
// book of the "Scadenzario" box when one is given, the document's own list else the default,
// and no payment line on an invoice.
TEST(ContabilizzazioneRighe, PostingOptionsFromThePagesChoices) {
  SceltePaginaContabilizzazione s;
  s.EstrattoConto = true;
  s.PrimaNota = true;
  s.Scadenzario = 3;
  s.Imponibile = QStringLiteral("1.000,00");
  s.Imposta = QStringLiteral("220,00");
  s.Totale = QStringLiteral("1.220,00");
  const QString predefinita = QStringLiteral("S|01|A|S|02|B|S|03|C|S|04|D|");
  OpzioniContabilizzazione op =
      OpzioniContabilizzazioneDettaglio(s, 5, QStringLiteral("  "), predefinita);
  EXPECT_FALSE(op.Magazzino);
  EXPECT_TRUE(op.EstrattoConto);
  EXPECT_TRUE(op.PrimaNota);
  EXPECT_FALSE(op.Scadenze);
  EXPECT_EQ(op.Scadenzario, 3);
  EXPECT_EQ(op.Totale, QStringLiteral("1.220,00"));
  EXPECT_EQ(op.Imposta, QStringLiteral("220,00"));
  EXPECT_EQ(op.Righe[RigaImponibile].Conto, QStringLiteral("01"));
  EXPECT_FALSE(op.Righe[RigaPagamento].Attiva);
  EXPECT_FALSE(op.Righe[RigaPagamento].Visibile);

  s.Scadenzario = 0;
  op = OpzioniContabilizzazioneDettaglio(s, 3, QStringLiteral("N|09|X|S|08|Y|"), predefinita);
  EXPECT_EQ(op.Scadenzario, OpzioniContabilizzazione().Scadenzario);
  EXPECT_FALSE(op.Righe[RigaImponibile].Attiva);
  EXPECT_EQ(op.Righe[RigaImponibile].Conto, QStringLiteral("09"));
  EXPECT_EQ(op.Righe[RigaImposta].Conto, QStringLiteral("08"));
  EXPECT_TRUE(op.Righe[RigaPagamento].Visibile);
}

}  // namespace
}  // namespace qo::test

namespace qo::test {
namespace {

// The person ticks "Estratto Conto" alone on a purchase invoice and presses the posting
// button: the statement gets the invoice, the person is told, the mark of the statement alone
// is set and the editor closes to save.
class ContabilizzaDaFinestra : public DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ScadenzeInEstrattoConto = 0;
    ArchivioFornitori->DAT.CreatoEC_Ok = true;
    ApriDettaglio(TipoDocFatturaAcquisto);
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.TipoDocForn2 = 11;
    t.NUM_FATT = 7;
    t.ALFN_FATT2 = QStringLiteral("7");
    NumDocAttivo = 7;
    StatoScaricatoTestata = 0;
  }
};

TEST_F(ContabilizzaDaFinestra, StatementAlonePostedFromThePostingButton) {
  TFormMfat3& f = FinestraDettaglio();
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("una riga"));
  f.CheckBox_Mag->setChecked(false);
  f.CheckBox_Sc->setChecked(false);
  f.CheckBox_Pn->setChecked(false);
  f.CheckBox_ec->setChecked(true);
  f.CheckBox_Conferma->setChecked(false);
  f.Edit_TotDoc->setText(QStringLiteral("1.220,50"));
  MostraPulsanteContabilizza();
  EXPECT_EQ(f.BitBtn7->text(), QStringLiteral("Contabilizza doc. (E)"));
  EXPECT_TRUE(f.BitBtn7->isEnabled());
  f.BitBtn7Click();
  // The person is told the posting was made (the routines of the editor not built yet that
  // the command reached are announced after it).
  bool detto = false;
  for (const auto& m : porta().messaggi)
    detto |= m.testo == QStringLiteral("Contabilizzazione effettuata");
  EXPECT_TRUE(detto);
  EXPECT_EQ(StatoScaricatoTestata, AggiornatoEstrattoConto);
  EXPECT_EQ(CodiceChiusuraDettaglio, 10);
  CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioFornitori, ArchivioFornitori->PE));
  ASSERT_EQ(ContaMovimentiEC(), 1);
  EXPECT_EQ(ListaEstrConto[0].Mov.Avere, 1220.5);
  EXPECT_EQ(ListaEstrConto[0].Mov.Descrizione, QStringLiteral("7"));
  EXPECT_EQ(ListaEstrConto[0].Mov.NumDoc, 7);
  EXPECT_EQ(ListaEstrConto[0].Mov.Giorno, 3);
  LiberaEstrattoConto();
}

// The posting button's caption and enabling follow the ticked boxes; a posted document
// cannot be posted again.
TEST_F(ContabilizzaDaFinestra, PostingButtonFollowsTheTickedBoxes) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Mag->setChecked(true);
  f.CheckBox_ec->setChecked(false);
  f.CheckBox_Pn->setChecked(true);
  f.CheckBox_Sc->setChecked(false);
  MostraPulsanteContabilizza();
  EXPECT_EQ(f.BitBtn7->text(), QStringLiteral("Contabilizza doc. (M/P)"));
  EXPECT_EQ(f.CheckBox_Mag->text(), QStringLiteral("Movimenti"));
  EXPECT_TRUE(f.BitBtn7->isEnabled());
  f.CheckBox_Mag->setChecked(false);
  f.CheckBox_Pn->setChecked(false);
  MostraPulsanteContabilizza();
  EXPECT_FALSE(f.BitBtn7->isEnabled());
  f.CheckBox_Mag->setChecked(true);
  TestataDocAttiva.REC.ScaricatoMag = 1;
  MostraPulsanteContabilizza();
  EXPECT_FALSE(f.BitBtn7->isEnabled());
}

// With "Prima nota contabile" ticked, a ticked row of the "Prima Nota" frame without its
// account or code asks before posting; the payment row counts only on a paid document.
TEST_F(ContabilizzaDaFinestra, MissingAccountsAskBeforePosting) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Pn->setChecked(false);
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S||EAF01|N|02|EIV01|N|03|ETF01|S|01||");
  InizioDatiPrimaNota();
  EXPECT_TRUE(ControllaContiDettaglio());
  EXPECT_TRUE(porta().messaggi.empty());
  f.CheckBox_Pn->setChecked(true);
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaContiDettaglio());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(
      QStringLiteral("Conti Prima Nota non definiti. Continuo?")));
  // An account the accounts file does not hold counts as missing.
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S|12|EAF01|N|||N|||N|||");
  InizioDatiPrimaNota();
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaContiDettaglio());
  // With no account in use at all there is nothing to choose: no question.
  QFile::remove(PercorsoConti());
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S|12|EAF01|N|||N|||N|||");
  InizioDatiPrimaNota();
  porta().messaggi.clear();
  EXPECT_TRUE(ControllaContiDettaglio());
  EXPECT_TRUE(porta().messaggi.empty());
  test::ScriviFile(PercorsoConti(), "CS001\r\nCassa\r\nCS002\r\nBanca\r\nCS003\r\nClienti\r\n");
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S|01|EAF01|N|02|EIV01|N|03|ETF01|S|01||");
  InizioDatiPrimaNota();
  porta().messaggi.clear();
  MostraStatoPagamento(false);
  EXPECT_TRUE(ControllaContiDettaglio());
  EXPECT_TRUE(porta().messaggi.empty());
  MostraStatoPagamento(true);
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaContiDettaglio());
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// "Dati ... Prima Nota Contabile": the posting list edited in the supplier registrations
// window. "Salva" gives the header the edited list and the page shows it; "Annulla" leaves the
// header alone though the window's list takes what the frame held. The payment row is never
// offered, the supplier's name shows only when given, and "Modifica" is remembered.
TEST_F(ContabilizzaDaFinestra, SupplierRegistrationsWindowEditsTheDocumentsPostingList) {
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||");
  DettaglioModificato = false;
  porta().gestori["TFormRegPnot"] = [](QDialog& d) {
    auto& w = static_cast<TFormRegPnot&>(d);
    EXPECT_TRUE(w.StaticText1->isHidden());
    EXPECT_TRUE(w.FrameDatPnco1->CheckBox[3]->isHidden());
    EXPECT_TRUE(w.BitBtn4->isHidden());
    EXPECT_EQ(w.FrameDatPnco1->ListaDalleRighe().left(11), QStringLiteral("S|04|UPF01|"));
    w.FrameDatPnco1->SetModifica(true);
    w.FrameDatPnco1->CheckBox[1]->setChecked(false);
    w.BitBtn1->click();
  };
  RegistraPrimaNotaDoc();
  EXPECT_TRUE(TestataDocAttiva.REC.sRegPnotaDoc2.startsWith(QStringLiteral("S|04|UPF01|N|05|")))
      << TestataDocAttiva.REC.sRegPnotaDoc2.toStdString();
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_FALSE(FinestraDettaglio().Frame_Pnco->CheckBox[1]->isChecked());

  const QString salvata = TestataDocAttiva.REC.sRegPnotaDoc2;
  porta().gestori["TFormRegPnot"] = [](QDialog& d) {
    auto& w = static_cast<TFormRegPnot&>(d);
    EXPECT_TRUE(w.FrameDatPnco1->CheckBox1->isChecked());  // "Modifica" remembered
    w.FrameDatPnco1->CheckBox[0]->setChecked(false);
    w.BitBtn2->click();
  };
  RegistraPrimaNotaDoc();
  EXPECT_EQ(TestataDocAttiva.REC.sRegPnotaDoc2, salvata);
  EXPECT_TRUE(ListaRegPnotaFornitore.startsWith(QStringLiteral("N|04|UPF01|")));

  porta().gestori["TFormRegPnot"] = [](QDialog& d) {
    auto& w = static_cast<TFormRegPnot&>(d);
    EXPECT_EQ(w.StaticText1->text(), QStringLiteral(" Fornitore: Ferramenta Spa"));
    EXPECT_FALSE(w.StaticText1->isHidden());
    w.BitBtn2->click();
  };
  EXPECT_FALSE(ApriRegPnotaFornitore(salvata, QStringLiteral("Ferramenta Spa")));

  // From the supplier's record: the same window, the list given back only when saved.
  porta().gestori["TFormRegPnot"] = [](QDialog& d) {
    auto& w = static_cast<TFormRegPnot&>(d);
    w.FrameDatPnco1->CheckBox[2]->setChecked(false);
    w.BitBtn1->click();
  };
  QString conti;
  EXPECT_TRUE(
      ContiPrimaNotaFornitore(ArchivioFornitori, salvata, QStringLiteral("Ferramenta Spa"), conti));
  EXPECT_EQ(conti, ListaRegPnotaFornitore);
  EXPECT_NE(conti, salvata);
}

// The documents log and the rows history are the administrator's, with the reserved commands
// on: the log opens at the current document's trace.
TEST_F(ContabilizzaDaFinestra, DocumentsLogIsReservedAndOpensAtTheDocument) {
  int mostrate = 0;
  porta().gestori["TFormVisLog"] = [&mostrate](QDialog& d) {
    ++mostrate;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Log Documenti"));
    d.reject();
  };
  ComandiRiservatiOk = false;
  AmministratoreLogVerificato = true;
  MostraLogDocumenti(true);
  EXPECT_EQ(mostrate, 0);
  ComandiRiservatiOk = true;
  MostraLogDocumenti(true);
  EXPECT_EQ(mostrate, 1);

  porta().gestori["TFormDttSto"] = [&mostrate](QDialog& d) {
    ++mostrate;
    d.reject();
  };
  DettaglioModificato = false;
  MostraLogDocumenti(false);
  EXPECT_EQ(mostrate, 2);
  EXPECT_FALSE(DettaglioModificato);
  ComandiRiservatiOk = false;
  AmministratoreLogVerificato = false;
}

// The "Prima Nota" page, the date labels and the totals box by type and posted state; the
// frame keeps no payment row on invoices; the paid label names the side.
TEST_F(ContabilizzaDaFinestra, ThePostingPageFollowsTypeAndState) {
  TFormMfat3& f = FinestraDettaglio();
  const struct {
    int tipo;
    bool pn;
    std::uint8_t scaricato;
    bool pagina;
    const char* data;
    const char* totali;
    const char* opzioni;
  } casi[] = {
      {TipoDocFattura, false, 0, true, "Data di Registrazione",
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {TipoDocFatturaAcquisto, true, 0, true, "Data di Registrazione",
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {TipoDocFatturaAcquisto, false, 0, false, "Data di Registrazione",
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {TipoDocFatturaAcquisto, true, 1, true, "Data di Registrazione", " Importi ",
       "Nella contabilizzazione sono stati aggiornati:"},
      {2, true, 0, false, "Data di Riferimento", " Importi ", nullptr},
      {3, true, 0, false, "Data di Consegna", " Importi ", nullptr},
      {4, true, 0, false, "Valido fino al", " Importi ", nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.tipo << " pn " << c.pn << " posted " << int(c.scaricato));
    TipoDocAttivo = c.tipo;
    TestataDocAttiva.REC.ScaricatoMag = c.scaricato;
    f.CheckBox_Pn->setChecked(c.pn);
    MostraPaginaPrimaNota();
    EXPECT_EQ(f.PaginaVisibile(f.TabSheet_PrimaNota), c.pagina);
    EXPECT_EQ(f.Label_DataReg->text(), QString::fromUtf8(c.data));
    EXPECT_EQ(f.GroupBox_Totali->title(), QString::fromUtf8(c.totali));
    if (c.opzioni != nullptr) EXPECT_EQ(f.Label_Contab->text(), QString::fromUtf8(c.opzioni));
    EXPECT_EQ(!f.Label_DataComp->isHidden(), c.tipo == 1 || c.tipo == 5);
    if (c.tipo == 1 || c.tipo == 5) {
      EXPECT_TRUE(f.Frame_Pnco->CheckBox[RigaPagamento]->isHidden());
      EXPECT_FALSE(f.Frame_Pnco->CheckBox[RigaPagamento]->isChecked());
      EXPECT_EQ(f.CheckBox_Mag->isEnabled(), c.scaricato == 0);
    }
  }
  TipoDocAttivo = TipoDocFatturaAcquisto;
  TestataDocAttiva.REC.ScaricatoMag = 0;
  MostraStatoPagamento(false);
  MostraPaginaPrimaNota();
  EXPECT_EQ(f.Label_Pagato->text(), QStringLiteral("Doc. NON Pagato"));
  EXPECT_TRUE(f.Label_DataPag->isHidden());
  TestataDocAttiva.REC.TipoDocForn2 = 2;
  MostraStatoPagamento(true);
  MostraDataPagamento();
  EXPECT_EQ(f.Label_Pagato->text(), QStringLiteral("Documento Pagato"));
  EXPECT_FALSE(f.Label_DataPag->isHidden());
  EXPECT_TRUE(f.DateTimePicker_Pag->isEnabled()) << "a deferred purchase invoice not yet posted";
}

// The frame's list becomes the header's posting list with "Prima nota contabile" ticked; the
// side's saved default follows a default saved in the frame.
TEST_F(ContabilizzaDaFinestra, TheFrameListIsStoredInTheHeader) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Pn->setChecked(true);
  TestataDocAttiva.REC.sRegPnotaDoc2 = QStringLiteral("S|07|UPF01|S|05|UPF01|N|||N|||");
  InizioDatiPrimaNota();
  MostraPaginaPrimaNota();
  f.Frame_Pnco->SetModifica(true);
  f.Frame_Pnco->Edit[0]->setText(QStringLiteral("UPF02"));
  FineDatiPrimaNota(false);
  EXPECT_EQ(TestataDocAttiva.REC.sRegPnotaDoc2, QStringLiteral("S|07|UPF02|S|05|UPF01|N|||N|||"));
  // Storing into the registry: the supplier's blank "Cod. Prima Nota" (field 22) takes it.
  RecArchivio* fornitori = ArchivioFornitori;
  ASSERT_TRUE(CampoAttivoValido(fornitori, 22));
  ASSERT_TRUE(LeggiCampoElementoNumPulito(fornitori, fornitori->PElemtr, 22).isEmpty());
  FineDatiPrimaNota(true);
  EXPECT_EQ(LeggiCampoElementoNumPulito(fornitori, fornitori->PElemtr, 22),
            QStringLiteral("S|07|UPF02|S|05|UPF01|N|||N|||"));
  f.CheckBox_Pn->setChecked(false);
  TestataDocAttiva.REC.sRegPnotaDoc2.clear();
  MostraPaginaPrimaNota();
  FineDatiPrimaNota(false);
  EXPECT_TRUE(TestataDocAttiva.REC.sRegPnotaDoc2.isEmpty()) << "the page is hidden";
}

// On a sales invoice the customer's field 22 is "Categoria A": the posting list never goes there.
TEST_F(ContabilizzaDaFinestra, ACustomersCategoryIsNotOverwrittenByTheList) {
  ApriDettaglio(TipoDocFattura);
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Pn->setChecked(true);
  InizioDatiPrimaNota();
  MostraPaginaPrimaNota();
  RecArchivio* clienti = ArchivioClienti;
  ASSERT_TRUE(CampoAttivoValido(clienti, 22));
  const QString prima = LeggiCampoElementoNumPulito(clienti, clienti->PElemtr, 22);
  FineDatiPrimaNota(true);
  EXPECT_EQ(LeggiCampoElementoNumPulito(clienti, clienti->PElemtr, 22), prima);
  EXPECT_FALSE(TestataDocAttiva.REC.sRegPnotaDoc2.isEmpty());
}

}  // namespace
}  // namespace qo::test

namespace qo::test {
namespace {

// With the registry figures on (whole previous year), the supplier's record gets the
// statement's total and balance after the posting.
TEST_F(ContabilizzazioneTest, StatementSaveWritesTheSupplierFigures) {
  AggiornaAnagraficaDaEC = 2;
  SaldoAvereMenoDareOk = true;
  ASSERT_EQ(
      ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), false, Opzioni(false, true, false)),
      AggiornatoEstrattoConto);
  RecArchivio* a = ArchivioFornitori;
  const auto campo = [a](int numero) { return TestoCampoElementoNum(a, a->PE, numero).trimmed(); };
  if (NumCampoAttivo(a, 15) > 0)
    EXPECT_EQ(campo(15), FormattaNumero(CodFormatoEstrattiConto, true, 122.0).trimmed());
  if (NumCampoAttivo(a, 14) > 0)
    EXPECT_EQ(campo(14), FormattaNumero(CodFormatoEstrattiConto, false, 122.0).trimmed());
  if (NumCampoAttivo(a, 16) > 0) EXPECT_TRUE(campo(16).startsWith(QStringLiteral("15/03/2024")));
  EXPECT_GT(NumCampoAttivo(a, 15) + NumCampoAttivo(a, 14) + NumCampoAttivo(a, 16), 0);
}

// The posting options by document type: shown for purchase documents only, ticked from the
// type's posting settings, disabled once the document is posted.
TEST_F(ContabilizzaDaFinestra, PostingOptionsByTypeAndState) {
  TFormMfat3& f = FinestraDettaglio();
  struct Caso {
    int tipo;
    bool mag, altri;
  } casi[] = {
      {TipoDocFatturaAcquisto, true, true}, {6, true, false}, {TipoDocFattura, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    TipoDocAttivo = c.tipo;
    TestataDocAttiva.REC.ScaricatoMag = 0;
    MostraOpzioniContabilizzazione();
    EXPECT_EQ(!f.CheckBox_Mag->isHidden(), c.mag);
    EXPECT_EQ(!f.CheckBox_ec->isHidden(), c.altri);
    EXPECT_EQ(!f.CheckBox_Pn->isHidden(), c.altri);
    EXPECT_EQ(!f.CheckBox_Sc->isHidden(), c.altri);
    EXPECT_TRUE(f.CheckBox_Mag->isEnabled());
    TestataDocAttiva.REC.ScaricatoMag = 1;
    MostraOpzioniContabilizzazione();
    EXPECT_FALSE(f.CheckBox_Mag->isEnabled());
  }
  ContabMagazzino = true;
  ContabEstrattoConto = false;
  ContabPrimaNota = true;
  ContabScadenzario = false;
  ImpostaOpzioniContabilizzazione();
  EXPECT_TRUE(f.CheckBox_Mag->isChecked());
  EXPECT_FALSE(f.CheckBox_ec->isChecked());
  EXPECT_TRUE(f.CheckBox_Pn->isChecked());
  EXPECT_FALSE(f.CheckBox_Sc->isChecked());
}

// A document posted from the rows editor is saved with its rows as typed, and the save reads
// neither the grid nor any of its rows again: the stock update moves a row of quantity 0 as one
// piece, but the stored row keeps its 0.
class ContabilizzaESalva : public EditorDocumentiTest {};

TEST_F(ContabilizzaESalva, TheSaveAfterAPostingKeepsTheRowsAsTypedAndReadsNothingAgain) {
  QtaZeroInUnoOk = true;
  int passaggi = -1;
  int lette = -1;
  dettaglio = {{10, [&] {
                  AggiungiRiga(QStringLiteral("Z1"), 0, 4)();
                  AggiungiRiga(QStringLiteral("Z2"), 2, 5)();
                  TFormMfat3& f = FinestraDettaglio();
                  f.CheckBox_Mag->setChecked(true);
                  f.CheckBox_ec->setChecked(false);
                  f.CheckBox_Sc->setChecked(false);
                  f.CheckBox_Pn->setChecked(false);
                  ContabilizzaDocumento(false);
                  passaggi = PassaggiGrigliaInRighe();
                  lette = RigheLetteDallaGriglia();
                }}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, false, false, false);
  ASSERT_GE(passaggi, 0);
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette);

  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(TestataDocAttiva.REC.ScaricatoMag & AggiornatoMagazzino, AggiornatoMagazzino);
  ASSERT_EQ(CodiciRighe(), (QStringList{QStringLiteral("Z1"), QStringLiteral("Z2")}));
  EXPECT_EQ(RigheDocAttivo->REC.QTA1, 0.0);
  EXPECT_EQ(RigheDocAttivo->Pasucc->REC.QTA1, 2.0);
  EXPECT_EQ(RigheDocAttivo->Pasucc->REC.PRZ, 5.0);
}

}  // namespace
}  // namespace qo::test
