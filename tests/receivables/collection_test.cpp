// Collecting sales invoices: a table of collections worked out by hand (whole, in part,
// several at once, a difference within the allowance, cash-basis VAT, split payment), each
// ledger read back from its files (the header, the cash-journal cards, the statement of
// account, the due dates); a cancellation that takes back exactly what was posted; the
// collection window opened and confirmed as a person would.

#include "receivables/collection.h"
#include "receivables/collection_posting.h"
#include "receivables/collection_window.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace qo::test {
namespace {

// One cash-journal entry as read back from a card: account, code, amount, description.
struct Voce {
  int conto;
  QString codice;
  double importo;
  QString descrizione;
};

class IncassoTest : public AmbienteTest {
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
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
      REC_254 testo;
      PreparaTestoRecord(testo, true);
      RecArchivio* a = ArchivioStandard(tipo);
      ScriviCampoNum(testo, QStringLiteral("Rossi Srl"), a, tipo == AArticoli78 ? 3 : 1);
      std::int32_t codice = NuovoCodiceInterno(a);
      ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
    }
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    ArchivioClienti->DAT.CreatoEC_Ok = true;
    ArchivioClienti->DAT.NcIncPag = 0;
    // The accounts of an office: 1 Cassa, 2 Banca, ..., 5 IVA vendite, 6 Incassi.
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QFile conti(DirPrimaNota + QStringLiteral("/Conti.Dat"));
    ASSERT_TRUE(conti.open(QIODevice::WriteOnly));
    const char* const nomi[] = {"Cassa", "Banca", "Clienti", "Vendite", "IVA vendite", "Incassi"};
    for (int n = 1; n <= 6; ++n)
      conti.write(QStringLiteral("CS%1\r\n%2\r\n")
                      .arg(n, 3, 10, QLatin1Char('0'))
                      .arg(QLatin1String(nomi[n - 1]))
                      .toLatin1());
    conti.close();
    ConversioneDescrizioni = 1;
    AggiornaAnagraficaDaEC = 0;
    ContoIncassiPagamenti = 6;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    ContoIvaPerCassa = 5;
    CodMovIvaVendite = QStringLiteral("EIV01");
    CodMovIvaAcquisti = QStringLiteral("UIV01");
    IvaPerCassaOk = false;
    SiglaRifDocumentiOk = true;
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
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

  // A sales invoice of the customer, dated 15/04/2024, stored with its due dates in book 1.
  static void Fattura(int numero, double totale, double iva, const QString& scadenze = {},
                      std::uint8_t ivaPerCassa = 0, bool split = false, bool notaCredito = false) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = numero;
    d.Chiave = ChiaveDocAzzerata();
    d.Chiave.REC.NOMECLIFATT = ArchivioClienti->PE->CodiceInt;
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = 15;
    t.DMM = 4;
    t.DAA = 2024;
    t.NUM_FATT = numero;
    t.ALFN_FATT2 = QString::number(numero);
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.NOMECLIFATT = ArchivioClienti->PE->CodiceInt;
    t.COPASC9 = scadenze.isEmpty() ? 0 : 101;
    t.TOT_FATTURA = totale;
    t.TOT_IMPOSTA = iva;
    t.TOT_IMPONIBILE = totale - iva;
    t.TpIvaPerCassa = ivaPerCassa;
    t.SplitPaymentOk = split;
    t.NotaCreditoOk = notaCredito;
    t.sScadDoc = scadenze;
    t.ScaricatoMag = AggiornatoScadenze;
    ASSERT_TRUE(ScriviDocumento(d, false, false));
    if (!scadenze.isEmpty()) {
      ASSERT_TRUE(AggiornaScadenzeDocumento(d, scadenze, QStringLiteral("Rossi Srl"),
                                            QString::number(numero), SiglaRifDocumento(d, false),
                                            {}, 1.0, 15, 4, 2024, false, false, 1, 0));
    }
  }

  // The identity of the customer's invoice of 2024, series A.
  static Documento FatturaDi(int numero) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = numero;
    return d;
  }

  // The collection of invoice 1 of 2024 dated 15/04/2024, of the amount given.
  static RichiestaIncasso Richiesta(const QString& importo) {
    RichiestaIncasso r;
    r.Tipo = TipoDocFattura;
    r.Anno = 2024;
    r.Documenti = QStringLiteral("1");
    r.NumeroFattura = QStringLiteral("1");
    r.DataDoc = QStringLiteral("15/04/2024");
    r.NomeParte = QStringLiteral("Rossi Srl");
    r.ImportoDoc = importo;
    r.TuttiContabilizzati = true;
    return r;
  }

  static Rec_TestFatt2v Testata(int numero) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
    EXPECT_TRUE(d.has_value());
    return d ? d->Testata.REC : Rec_TestFatt2v{};
  }

  // Every entry of the May 2024 cards of accounts 1, 5 and 6.
  static std::vector<Voce> PrimaNota() {
    std::vector<Voce> voci;
    for (int conto : {1, 5, 6}) {
      const QString percorso =
          DirPrimaNota + QStringLiteral("/M0500%1.24").arg(conto, 3, 10, QLatin1Char('0'));
      if (!QFile::exists(percorso)) continue;
      CaricaScheda(percorso, true);
      for (const RecMovPn& m : std::as_const(ListaMovScheda))
        voci.push_back({conto, m.Codice, m.Importo, m.Descrizione});
    }
    return voci;
  }

  // The statement movements of the customer: avere amounts and notes. A customer's collection
  // stands in "Avere" alone (its invoice is the one in "Dare").
  static std::vector<std::pair<double, QString>> Estratto() {
    std::vector<std::pair<double, QString>> movimenti;
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    if (LeggiEstrattoConto(ArchivioClienti, ArchivioClienti->PE))
      for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) {
        EXPECT_EQ(n.Mov.Dare, 0.0) << n.Mov.Note.toStdString();
        movimenti.push_back({n.Mov.Avere, n.Mov.Note});
      }
    LiberaEstrattoConto();
    return movimenti;
  }

  // The paid marks of book 1, in order.
  static QString Pagate() {
    ImpostaScadenzario(1);
    EXPECT_TRUE(CaricaScadenze());
    QString segni;
    for (const RecGSCA& s : std::as_const(ElencoScadenze))
      segni += TestoIndicaPagato(QString(s.Pagato)) ? QLatin1Char('P') : QLatin1Char('-');
    return segni;
  }

  // The window's values of a single collection on account 1 (Cassa, E0001), statement on.
  static DatiIncasso Dati(const QString& documenti, const QString& importo, bool saldo = true) {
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
    d.AggiornaPrimaNota = true;
    d.AggiornaEstratto = true;
    d.DescrConto1 = QStringLiteral("Cassa");
    d.NumConto1 = 1;
    d.Codice1 = QStringLiteral("E0001");
    d.Importo1 = importo;
    return d;
  }

  static double Somma(const std::vector<Voce>& voci, int conto) {
    double s = 0;
    for (const Voce& v : voci)
      if (v.conto == conto) s += v.importo;
    return s;
  }
};

// --- A table of collections worked out by hand from the rules of the collection.

struct CasoIncasso {
  const char* nome;
  double totale, iva;
  std::uint8_t ivaPerCassa;
  bool split;
  bool notaCredito;
  const char* importo;
  bool saldo;
  // Expected: the header, the journal on Cassa, on the VAT account, on the counter-entry
  // account, and the statement's avere.
  double impIncasso;
  bool trasfIncass;
  std::uint8_t statoIva;
  double cassa, contoIva, incassi, avere;
  int vociIva;
};

TEST_F(IncassoTest, SingleCollectionsPostHeaderJournalAndStatementAsWorkedOutByHand) {
  const CasoIncasso casi[] = {
      // Whole: 122.00 of 122.00.
      {"intero", 122.00, 22.00, 0, false, false, "122,00", true, 122.00, true, 0, 122.00, 0, 122.00,
       122.00, 0},
      // In part: 60.00 of 100.00, "in acconto".
      {"acconto", 100.00, 0, 0, false, false, "60,00", false, 60.00, false, 0, 60.00, 0, 60.00,
       60.00, 0},
      // A difference within the allowance taken as a discount on payment: 99.95 "a saldo".
      {"abbuono", 100.00, 0, 0, false, false, "99,95", true, 99.95, true, 0, 99.95, 0, 99.95, 99.95,
       0},
      // Cash-basis VAT, half collected: 22.00 x 61/122 = 11.00; the VAT stays to be posted.
      {"iva per cassa, metà", 122.00, 22.00, 1, false, false, "61,00", false, 61.00, false, 1,
       61.00, 11.00, 61.00, 61.00, 1},
      // Cash-basis VAT, all collected: 22.00 and the VAT marked as posted.
      {"iva per cassa, tutto", 122.00, 22.00, 1, false, false, "122,00", true, 122.00, true, 2,
       122.00, 22.00, 122.00, 122.00, 1},
      // Split payment: the VAT registration followed by its reversal.
      {"split payment", 122.00, 22.00, 1, true, false, "122,00", true, 122.00, true, 2, 122.00, 0,
       122.00, 122.00, 2},
      // A credit note of 122.00 paid back whole (-122.00): its VAT goes back, -22.00, and is
      // then posted (a ratio taken on the unsigned total would have posted +22.00 and left the
      // VAT to be posted).
      {"nota di credito", 122.00, 22.00, 1, false, true, "-122,00", true, -122.00, true, 2, -122.00,
       -22.00, -122.00, -122.00, 1},
  };
  int numero = 0;
  for (const CasoIncasso& c : casi) {
    SCOPED_TRACE(c.nome);
    ++numero;
    IvaPerCassaOk = true;
    // Each case on its own cards: the cards of the earlier cases are removed.
    for (int conto : {1, 5, 6})
      QFile::remove(DirPrimaNota +
                    QStringLiteral("/M0500%1.24").arg(conto, 3, 10, QLatin1Char('0')));
    QFile::remove(NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("KEY")));
    QFile::remove(NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("ARC")));
    Fattura(numero, c.totale, c.iva, {}, c.ivaPerCassa, c.split, c.notaCredito);
    const EsitoIncasso esito =
        RegistraIncasso(Dati(QString::number(numero), QString::fromUtf8(c.importo), c.saldo));
    EXPECT_TRUE(esito.Riuscito()) << esito.PassiFalliti.join(", ").toStdString();

    const Rec_TestFatt2v t = Testata(numero);
    EXPECT_NEAR(t.ImpIncasso, c.impIncasso, 1e-9);
    EXPECT_EQ(t.TrasfIncass, c.trasfIncass);
    EXPECT_EQ(t.TpIvaPerCassa, c.statoIva);
    EXPECT_EQ(t.IncG * 10000 + t.IncM * 100 + t.IncA % 100, 100524);
    EXPECT_EQ(t.TipoIncasso, QStringLiteral("Contanti"));

    const std::vector<Voce> voci = PrimaNota();
    EXPECT_NEAR(Somma(voci, 1), c.cassa, 1e-9);
    EXPECT_NEAR(Somma(voci, 5), c.contoIva, 1e-9);
    EXPECT_NEAR(Somma(voci, 6), c.incassi, 1e-9);
    int vociIva = 0;
    for (const Voce& v : voci) {
      // Every entry carries the collection's reference tag, which its cancellation looks for.
      EXPECT_TRUE(v.descrizione.contains(QStringLiteral("(V%1A24)P").arg(numero)))
          << v.descrizione.toStdString();
      if (v.conto == 5) {
        ++vociIva;
        EXPECT_EQ(v.codice, QStringLiteral("EIV01"));
        EXPECT_TRUE(v.descrizione.contains(QStringLiteral("***IVA***")));
      }
      if (v.conto == 1)
        EXPECT_TRUE(
            v.descrizione.startsWith(QStringLiteral("Inc. F %1 del 15/04/2024-2T ").arg(numero)))
            << v.descrizione.toStdString();
    }
    EXPECT_EQ(vociIva, c.vociIva);
    if (c.split) {
      ASSERT_EQ(vociIva, 2);
      EXPECT_TRUE(std::any_of(voci.begin(), voci.end(), [](const Voce& v) {
        return v.conto == 5 && v.importo == -22.0 &&
               v.descrizione.startsWith(QStringLiteral("Split Payment -> "));
      }));
    }
    const auto estratto = Estratto();
    ASSERT_EQ(estratto.size(), 1u);
    EXPECT_NEAR(estratto.front().first, c.avere, 1e-9);
    EXPECT_TRUE(estratto.front().second.contains(QStringLiteral("(V%1A24)P").arg(numero)));
  }
}

// Two partial collections of one document: 60.00 then 40.00 "a saldo" bring the collected
// amount to 100.00 and the document to "fully collected".
TEST_F(IncassoTest, ASecondCollectionAddsToTheFirst) {
  Fattura(1, 100.00, 0);
  ASSERT_TRUE(
      RegistraIncasso(Dati(QStringLiteral("1"), QStringLiteral("60,00"), false)).Riuscito());
  EXPECT_FALSE(Testata(1).TrasfIncass);
  ASSERT_TRUE(RegistraIncasso(Dati(QStringLiteral("1"), QStringLiteral("40,00"), true)).Riuscito());
  const Rec_TestFatt2v t = Testata(1);
  EXPECT_NEAR(t.ImpIncasso, 100.00, 1e-9);
  EXPECT_TRUE(t.TrasfIncass);
  EXPECT_NEAR(Somma(PrimaNota(), 1), 100.00, 1e-9);
}

// A multiple collection of 150.00 over 122.00, 61.00 and 24.40 in list order: the first is
// collected whole, the second takes the remaining 28.00, the third 0.00. With cash-basis VAT
// each document's VAT is its own share: 22.00, 11.00 x 28/61 = 5.05 and nothing, where the
// window's amount would have given 22.00, 11.00 and 4.40.
TEST_F(IncassoTest, MultipleCollectionSharesTheAmountAndEachDocumentsVat) {
  IvaPerCassaOk = true;
  Fattura(1, 122.00, 22.00, {}, 1);
  Fattura(2, 61.00, 11.00, {}, 1);
  Fattura(3, 24.40, 4.40, {}, 1);
  DatiIncasso d = Dati(QStringLiteral("-1/2024/A-2/2024/A-3/2024/A"), QStringLiteral("150,00"));
  d.Multiplo = true;
  d.NumeroFattura = QStringLiteral("-1-2-3");
  ASSERT_TRUE(RegistraIncasso(d).Riuscito());

  const double attesiIncasso[] = {122.00, 28.00, 0.00};
  const bool attesiSaldo[] = {true, false, false};
  const std::uint8_t attesiIva[] = {2, 1, 1};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const Rec_TestFatt2v t = Testata(n);
    EXPECT_NEAR(t.ImpIncasso, attesiIncasso[n - 1], 1e-9);
    EXPECT_EQ(t.TrasfIncass, attesiSaldo[n - 1]);
    EXPECT_EQ(t.TpIvaPerCassa, attesiIva[n - 1]);
    EXPECT_EQ(t.IncM, 5);
  }
  std::vector<double> iva;
  for (const Voce& v : PrimaNota())
    if (v.conto == 5) iva.push_back(v.importo);
  ASSERT_EQ(iva.size(), 3u);
  EXPECT_NEAR(iva[0], 22.00, 1e-9);
  EXPECT_NEAR(iva[1], 5.05, 0.005);
  EXPECT_NEAR(iva[2], 0.00, 1e-9);
  // Per document: a zero line for each, then the total on the last; the statement gets the
  // amount of each document.
  EXPECT_NEAR(Somma(PrimaNota(), 1), 150.00, 1e-9);
  const auto estratto = Estratto();
  double avere = 0;
  for (const auto& m : estratto) avere += m.first;
  EXPECT_NEAR(avere, 150.00, 1e-9);
}

// Every stored file under the program folder, by path (the logs left out: they carry times).
std::map<QString, QByteArray> FileSalvati() {
  QStringList registri;
  for (int tipo = 1; tipo <= NumeroTipiLog; ++tipo)
    for (const bool annoLavoro : {false, true}) registri << NomeFileModulo(tipo, annoLavoro);
  std::map<QString, QByteArray> file;
  QDirIterator it(DirProgramma, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString percorso = it.next();
    const QString nome = QFileInfo(percorso).fileName();
    if (nome.contains(QStringLiteral("log"), Qt::CaseInsensitive) || registri.contains(nome) ||
        nome == FileTracciaAvvio ||
        QFileInfo(percorso).absolutePath() == QDir(DirSys).absolutePath())
      continue;
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(percorso);
    file[percorso] = f.readAll();
  }
  return file;
}

void RipristinaFile(const std::map<QString, QByteArray>& prima) {
  for (const auto& [percorso, dati] : FileSalvati())
    if (!prima.count(percorso)) ASSERT_TRUE(QFile::remove(percorso)) << qPrintable(percorso);
  for (const auto& [percorso, dati] : prima) ASSERT_TRUE(platform::SalvaFileIntero(percorso, dati));
}

// A multiple collection posted as one run (each ledger file written once) leaves the very bytes
// that posting each registration and movement at once leaves: cards, balances, counters,
// statement and headers; per document with both accounts and cash-basis VAT, and grouped.
TEST_F(IncassoTest, ARunOfCollectionsStoresTheSameBytesAsOnePostingAfterAnother) {
  IvaPerCassaOk = true;
  Fattura(1, 122.00, 22.00, {}, 1);
  Fattura(2, 61.00, 11.00, {}, 1);
  Fattura(3, 24.40, 4.40);
  Fattura(4, 100.00, 0.00, {}, 0, false, true);
  Fattura(5, 50.00, 0.00);
  DatiIncasso d = Dati(QStringLiteral("-1/2024/A-2/2024/A-3/2024/A-4/2024/A-5/2024/A"),
                       QStringLiteral("150,00"));
  d.Multiplo = true;
  d.NumeroFattura = QStringLiteral("-1-2-3-4-5");
  d.Conto2 = true;
  d.DescrConto2 = QStringLiteral("Banca");
  d.NumConto2 = 2;
  d.Codice2 = QStringLiteral("E0002");
  d.Importo1 = QStringLiteral("100,00");
  d.Importo2 = QStringLiteral("50,00");
  for (const bool raggruppa : {false, true}) {
    SCOPED_TRACE(raggruppa ? "raggruppato" : "per documento");
    d.Raggruppa = raggruppa;
    const std::map<QString, QByteArray> prima = FileSalvati();
    IncassoMultiploInSerie = false;
    ASSERT_TRUE(RegistraIncasso(d).Riuscito());
    const std::map<QString, QByteArray> unoAllaVolta = FileSalvati();
    RipristinaFile(prima);
    ASSERT_EQ(FileSalvati(), prima);
    IncassoMultiploInSerie = true;
    ASSERT_TRUE(RegistraIncasso(d).Riuscito());
    const std::map<QString, QByteArray> inSerie = FileSalvati();
    ASSERT_EQ(unoAllaVolta.size(), inSerie.size());
    for (const auto& [percorso, dati] : unoAllaVolta) {
      SCOPED_TRACE(qPrintable(percorso));
      ASSERT_TRUE(inSerie.count(percorso));
      EXPECT_EQ(inSerie.at(percorso), dati);
    }
    // The run did post: the cards, the balances and the statement are there.
    EXPECT_NEAR(Somma(PrimaNota(), 1), 100.00, 1e-9);
    EXPECT_TRUE(QFile::exists(DirPrimaNota + QStringLiteral("/SLD00001.24")));
    EXPECT_FALSE(Estratto().empty());
    RipristinaFile(prima);
  }
}

// Cancelling a collection takes back exactly what it posted: the journal cards and the
// statement as before it, the due dates unpaid again, the header's collection data cleared,
// and the cash-basis VAT to be posted again by the next collection.
TEST_F(IncassoTest, CancellingACollectionUndoesExactlyWhatItPosted) {
  IvaPerCassaOk = true;
  Fattura(1, 122.00, 22.00, QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"), 1);
  Fattura(2, 50.00, 0);
  // Another document's collection stays where it is.
  ASSERT_TRUE(RegistraIncasso(Dati(QStringLiteral("2"), QStringLiteral("50,00"))).Riuscito());
  const std::vector<Voce> prima = PrimaNota();
  const auto estrattoPrima = Estratto();
  ASSERT_EQ(Pagate(), QStringLiteral("--"));

  ASSERT_TRUE(RegistraIncasso(Dati(QStringLiteral("1"), QStringLiteral("122,00"))).Riuscito());
  ASSERT_TRUE(PagaScadenzeSelezionate(
      FatturaDi(1), QStringLiteral("15/05/2024|61,00|15/06/2024|61,00|"), true, 10, 5, 2024));
  ASSERT_EQ(Pagate(), QStringLiteral("PP"));
  ASSERT_EQ(Testata(1).TpIvaPerCassa, 2);
  ASSERT_EQ(PrimaNota().size(), prima.size() + 3);

  DatiIncasso annulla = Dati(QStringLiteral("1"), QStringLiteral("122,00"));
  annulla.Annulla = true;
  annulla.CancellaRichiesta = true;
  annulla.PagaScadenze = true;
  annulla.AggiornaPrimaNota = false;
  annulla.AggiornaEstratto = false;
  ASSERT_TRUE(RegistraIncasso(annulla).Riuscito());

  const std::vector<Voce> dopo = PrimaNota();
  ASSERT_EQ(dopo.size(), prima.size());
  for (size_t i = 0; i < dopo.size(); ++i) {
    EXPECT_EQ(dopo[i].descrizione, prima[i].descrizione);
    EXPECT_EQ(dopo[i].importo, prima[i].importo);
  }
  EXPECT_EQ(Estratto(), estrattoPrima);
  EXPECT_EQ(Pagate(), QStringLiteral("--"));
  const Rec_TestFatt2v t = Testata(1);
  EXPECT_EQ(t.ImpIncasso, 0.0);
  EXPECT_FALSE(t.TrasfIncass);
  EXPECT_EQ(t.IncG + t.IncM + t.IncA, 0);
  EXPECT_TRUE(t.TipoIncasso.isEmpty());
  EXPECT_EQ(t.TpIvaPerCassa, 1);
  // Collected again, its VAT is posted again.
  ASSERT_TRUE(RegistraIncasso(Dati(QStringLiteral("1"), QStringLiteral("122,00"))).Riuscito());
  EXPECT_NEAR(Somma(PrimaNota(), 5), 22.00, 1e-9);
}

// Without the reference tags a cancellation cannot find the entries: only the header is
// cleared, with the warning.
TEST_F(IncassoTest, CancellingWithoutReferenceTagsClearsTheHeaderAndWarns) {
  Fattura(1, 100.00, 0);
  ASSERT_TRUE(RegistraIncasso(Dati(QStringLiteral("1"), QStringLiteral("100,00"))).Riuscito());
  SiglaRifDocumentiOk = false;
  DatiIncasso annulla = Dati(QStringLiteral("1"), QStringLiteral("100,00"));
  annulla.Annulla = true;
  annulla.CancellaRichiesta = true;
  RegistraIncasso(annulla);
  EXPECT_EQ(Testata(1).ImpIncasso, 0.0);
  EXPECT_TRUE(porta().testiMostrati().join("\n").contains(
      QStringLiteral("cancellare manualmente le registrazioni sull’’Estratto Conto e sulla Prima "
                     "Nota Contabile")));
  EXPECT_NEAR(Somma(PrimaNota(), 1), 100.00, 1e-9);
}

// A document with a withholding tax, collected on 20/12/2024 with the type's withholding book
// 3: the due date of the tax payment falls on 15/01/2025, in that book, for the tax amount.
TEST_F(IncassoTest, WithholdingTaxDueDateFallsOnThe15thOfTheNextMonth) {
  CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura));
  GestioneRitenuta = true;
  ScadenzarioRitenuta = true;
  CodScadenzaRitenuta = 3;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  Fattura(4, 100.00, 0);
  std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, 4);
  ASSERT_TRUE(d);
  d->Testata.REC.TotaleRitAcc = 20.00;
  ASSERT_TRUE(ScriviDocumento(*d, false, false));
  DatiIncasso dati = Dati(QStringLiteral("4"), QStringLiteral("100,00"));
  dati.Giorno = 20;
  dati.Mese = 12;
  ASSERT_TRUE(RegistraIncasso(dati).Riuscito());
  ImpostaScadenzario(3);
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 1);
  const RecGSCA& s = ElencoScadenze.front();
  EXPECT_EQ(s.SG, 15);
  EXPECT_EQ(s.SM, 1);
  EXPECT_EQ(s.SA, 2025);
  EXPECT_NEAR(s.IMPORTO, 20.00, 1e-9);
  EXPECT_EQ(s.TIPOSC, QStringLiteral("RA.4"));
  EXPECT_EQ(s.Annotz, QStringLiteral("Il 20/12/2024 Inc. Cl: Rossi Srl - F 04 del 15/04/2024 "
                                     "Euro 100,00 a saldo"));
  EXPECT_TRUE(porta().testiMostrati().join("\n").contains(QStringLiteral(
      "E' stata inserita la scadenza relativa al pagamento della Ritenuta al 15/01/2025")));
}

// Paying a purchase invoice works on the supplier's side: the payment prefix and the supplier
// tag in the journal, the amount on the statement's debit side.
TEST_F(IncassoTest, PayingAPurchaseInvoicePostsOnTheSuppliersSide) {
  ArchivioFornitori->DAT.CreatoEC_Ok = true;
  ImpostaBollettario(TipoDocFatturaAcquisto, 0);
  for (const char* est : {"KEY", "TST", "DTT"})
    ASSERT_TRUE(platform::SalvaFileIntero(
        NomeFileDoc(TipoDocFatturaAcquisto, 2024, 0, QString::fromLatin1(est), false), {}));
  Documento d;
  d.Tipo = TipoDocFatturaAcquisto;
  d.Anno = 2024;
  d.Numero = 7;
  d.Chiave = ChiaveDocAzzerata();
  d.Chiave.REC.NOMECLIFATT = ArchivioFornitori->PE->CodiceInt;
  d.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = d.Testata.REC;
  t.DGG = 2;
  t.DMM = 11;
  t.DAA = 2024;
  t.NUM_FATT = 7;
  t.ALFN_FATT2 = QStringLiteral("7");
  t.DestFattNom1 = QStringLiteral("Rossi Srl");
  t.NOMECLIFATT = ArchivioFornitori->PE->CodiceInt;
  t.TOT_FATTURA = 61.00;
  t.TOT_IMPOSTA = 11.00;
  ASSERT_TRUE(ScriviDocumento(d, false, false));

  DatiIncasso pag = Dati(QStringLiteral("7"), QStringLiteral("61,00"));
  pag.Incasso = false;
  pag.Codice1 = QStringLiteral("U0002");
  pag.TipoIncasso = QStringLiteral("Bonifico");
  ASSERT_TRUE(RegistraIncasso(pag).Riuscito());

  const std::optional<Documento> letto = LeggiDocumento(TipoDocFatturaAcquisto, 2024, 0, 7);
  ASSERT_TRUE(letto);
  EXPECT_NEAR(letto->Testata.REC.ImpIncasso, 61.00, 1e-9);
  EXPECT_TRUE(letto->Testata.REC.TrasfIncass);
  const std::vector<Voce> voci = PrimaNota();
  ASSERT_FALSE(voci.empty());
  EXPECT_EQ(voci.front().codice, QStringLiteral("U0002"));
  EXPECT_TRUE(voci.front().descrizione.startsWith(
      QStringLiteral("Pag. F 7 del 02/11/2024-4T a saldo - For: Rossi Srl")))
      << voci.front().descrizione.toStdString();
  EXPECT_TRUE(voci.front().descrizione.contains(QStringLiteral("(A7A24)P")));
  CaricaIndiceEstrattoConto(ArchivioFornitori, false, false);
  ASSERT_TRUE(LeggiEstrattoConto(ArchivioFornitori, ArchivioFornitori->PE));
  ASSERT_EQ(ListaEstrConto.size(), 1);
  EXPECT_NEAR(ListaEstrConto.front().Mov.Dare, 61.00, 1e-9);
  EXPECT_EQ(ListaEstrConto.front().Mov.Avere, 0.0);
  EXPECT_TRUE(ListaEstrConto.front().Mov.Note.startsWith(
      QStringLiteral("Pag. 7 02/11/2024 a saldo Bonifico")))
      << ListaEstrConto.front().Mov.Note.toStdString();
  LiberaEstrattoConto();
}

// --- The window's rules.

TEST(IncassoRegole, TypeValuesSplitIntoTheirFieldsInOrder) {
  const ValoreIncassoScomposto v =
      ScomponiValoreIncasso(QStringLiteral("Bonifico [Banca] [E0005] [Cassa] [U0007]"), 4);
  EXPECT_EQ(v.Campi[0], QStringLiteral("Banca"));
  EXPECT_EQ(v.Campi[1], QStringLiteral("E0005"));
  EXPECT_EQ(v.Campi[2], QStringLiteral("Cassa"));
  EXPECT_EQ(v.Campi[3], QStringLiteral("U0007"));
  EXPECT_EQ(v.Descrizione, QStringLiteral("Bonifico    "));
  EXPECT_EQ(ScomponiValoreIncasso(QStringLiteral("Contanti"), 4).Descrizione,
            QStringLiteral("Contanti"));
  EXPECT_EQ(ValoreIncassoPredefinito(QStringLiteral(" Bonifico "), QStringLiteral("Banca"),
                                     QStringLiteral("E0005"), true, QStringLiteral("Cassa"),
                                     QStringLiteral("U0007")),
            QStringLiteral("Bonifico [Banca] [E0005] [Cassa] [U0007]"));
  EXPECT_EQ(ValoreIncassoPredefinito(QStringLiteral("Bonifico"), QStringLiteral("Banca"), QString(),
                                     true, QStringLiteral("Cassa"), QStringLiteral("U0007")),
            QStringLiteral("Bonifico"));
}

// What the window starts from is worked out from the request and the document value alone:
// a new collection proposes the rest to collect at the working date, "a Saldo"; a recorded one
// shows what was recorded.
TEST_F(IncassoTest, TheWindowsStartingValuesComeFromTheRequestAndTheDocument) {
  RichiestaIncasso r = Richiesta(QStringLiteral("122,00"));
  r.NomeParte = QStringLiteral("Rossi & Figli");
  r.GiaPagato = QStringLiteral("61,00");
  Documento doc = FatturaDi(1);
  doc.Testata.REC.COPASC9 = 0;
  doc.Testata.REC.sScadDoc = QStringLiteral("1|15/05/2024|61,00|");
  ProposteIncasso p = PreparaIncasso(r, doc);
  EXPECT_EQ(p.TestoData, QStringLiteral("data 15/04/2024   anno 2024"));
  EXPECT_EQ(p.TestoParte, QStringLiteral("cliente: Rossi && Figli"));
  EXPECT_EQ(p.TestoImporto, QStringLiteral("Importo doc. 122,00  pagato 61,00"));
  EXPECT_NEAR(p.DaIncassare, 61.00, 1e-9);
  EXPECT_EQ(p.Importo, QStringLiteral("61,00"));
  EXPECT_EQ(QDate(p.Anno, p.Mese, p.Giorno), QDate(2024, 5, 3));
  EXPECT_TRUE(p.Saldo);
  EXPECT_EQ(p.ScadenzeDoc, QStringLiteral("1|15/05/2024|61,00|"));
  EXPECT_EQ(p.SiglaRif, QStringLiteral(" (V1A24)E"));

  r.Annulla = true;
  doc.Testata.REC.ImpIncasso = 50.0;
  doc.Testata.REC.TipoIncasso = QStringLiteral("Bonifico");
  doc.Testata.REC.IncG = 10;
  doc.Testata.REC.IncM = 5;
  doc.Testata.REC.IncA = 2024;
  doc.Testata.REC.TrasfIncass = false;
  p = PreparaIncasso(r, doc);
  EXPECT_EQ(p.Importo, QStringLiteral("50,00"));
  EXPECT_EQ(p.TipoIncasso, QStringLiteral("Bonifico"));
  EXPECT_EQ(QDate(p.Anno, p.Mese, p.Giorno), QDate(2024, 5, 10));
  EXPECT_FALSE(p.Saldo);
  EXPECT_FALSE(p.PagaScadenze);
}

TEST_F(IncassoTest, AmountChecksAskAsTheCollectionRulesSay) {
  struct Caso {
    const char* nome;
    double p, r;
    bool saldo;
    std::vector<int> risposte;
    bool esito;
    double pDopo;
    bool saldoDopo;
    int domande;
  };
  const Caso casi[] = {
      {"uguali", 100, 100, true, {}, true, 100, true, 0},
      {"entro l'abbuono", 99.95, 100, true, {}, true, 99.95, true, 0},
      {"acconto accettato", 60, 100, true, {1}, true, 60, false, 1},
      {"saldo confermato", 60, 100, true, {2, 1}, true, 60, true, 2},
      {"fermato", 60, 100, true, {2, 2}, false, 60, true, 2},
      {"maggiore, fermato", 120, 100, true, {2}, false, 120, true, 1},
      {"segno diverso", 50, -50, true, {1}, true, -50, true, 1},
      {"uguali in acconto", 100, 100, false, {1}, true, 100, true, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    for (int r : c.risposte) porta().Rispondi(r);
    double p = c.p;
    bool saldo = c.saldo;
    EXPECT_EQ(ControllaImportiIncasso(p, c.r, saldo, true, false), c.esito);
    EXPECT_EQ(p, c.pDopo);
    EXPECT_EQ(saldo, c.saldoDopo);
    EXPECT_EQ(static_cast<int>(porta().messaggi.size()), c.domande);
  }
}

TEST(IncassoRegole, DueDateTableTakesTheBookEntriesAndPaysTheSelection) {
  QList<RigaScadenzaIncasso> righe;
  const QString libro = QStringLiteral(
      "15/05/2024|1/2 F 1 del 15/04/2024 Rossi (V1A24)E|61,00|R.1| |||"
      "15/06/2024|2/2 F 1 del 15/04/2024 Rossi (V1A24)E|61,00|R.1|P|10/05/2024||");
  ASSERT_TRUE(RigheScadenzeIncasso(QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"), libro,
                                   true, righe));
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe.at(1).Pagato, QStringLiteral("P"));
  EXPECT_EQ(CoppieScadenzeDaPagare(righe), QStringLiteral("15/05/2024|61,00|"));
  ASSERT_TRUE(RigheScadenzeIncasso(QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"), libro,
                                   false, righe));
  EXPECT_EQ(righe.size(), 1);
  const auto riga = [](const char* data, const char* importo) {
    RigaScadenzaIncasso r;
    r.Data = QString::fromLatin1(data);
    r.Importo = QString::fromLatin1(importo);
    return r;
  };
  QList<RigaScadenzaIncasso> tre = {riga("01/01/2024", "1,00"), riga("01/02/2024", "2,00"),
                                    riga("01/03/2024", "3,00")};
  tre[1].Selezionata = true;
  EXPECT_EQ(CoppieScadenzeDaPagare(tre), QStringLiteral("01/02/2024|2,00|"));
}

// --- The window, as a person uses it.

class IncassoFinestraTest : public IncassoTest {
 protected:
  void SetUp() override {
    IncassoTest::SetUp();
    IncassoScadenzeAutoOk = false;
    IncassoRicordaPagamentoOk = false;
    IncassoAggiornaPnotaOk = true;
    IncassoConto1 = 1;
    IncassoCodice1 = QStringLiteral("E0001");
    IncassoPagaScadenzeOk = true;
    IncassoDescrizione = QStringLiteral("Contanti");
  }
};

// Collecting a whole invoice through the window: OK marks both due dates paid once the
// postings went through.
TEST_F(IncassoFinestraTest, ConfirmingTheWindowPostsAndThenMarksTheDueDatesPaid) {
  Fattura(1, 122.00, 22.00, QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"));
  bool mostrata = false;
  porta().gestori[QStringLiteral("TFormIncDoc")] = [&](QDialog& d) {
    mostrata = true;
    auto* f = dynamic_cast<TFormIncDoc*>(&d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("122,00"));
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("Contanti"));
    EXPECT_FALSE(f->GroupBox_Scad->isHidden());
    EXPECT_EQ(f->JvSg_scad->Cella(2, 1), QStringLiteral("15/05/2024"));
    EXPECT_EQ(f->JvSg_scad->Cella(2, 2), QStringLiteral("15/06/2024"));
    EXPECT_EQ(f->Scadenze.size(), 2);
    f->BitBtn1->click();
  };
  // The editor holds another document (a purchase invoice of another year): the collection
  // works on the invoice it is asked for and leaves the editor's alone.
  TipoDocAttivo = TipoDocFatturaAcquisto;
  AnnoDocAttivo = 2023;
  NumDocAttivo = 7;
  ASSERT_TRUE(IncassaDocumento(Richiesta(QStringLiteral("122,00"))));
  EXPECT_EQ(TipoDocAttivo, TipoDocFatturaAcquisto);
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_TRUE(mostrata);
  EXPECT_EQ(Pagate(), QStringLiteral("PP"));
  EXPECT_NEAR(Testata(1).ImpIncasso, 122.00, 1e-9);
  EXPECT_NEAR(Somma(PrimaNota(), 1), 122.00, 1e-9);
  EXPECT_EQ(Estratto().size(), 1u);
}

// A posting step that fails (the party is no longer in the registry, so the statement cannot
// take the movement) leaves the due dates unpaid and names the step.
TEST_F(IncassoFinestraTest, AFailedPostingLeavesTheDueDatesUnpaidAndNamesTheStep) {
  Fattura(1, 122.00, 22.00, QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"));
  // The stored header names a party that the registry does not hold.
  std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(d);
  d->Testata.REC.NOMECLIFATT = 999;
  ASSERT_TRUE(ScriviDocumento(*d, false, false));
  porta().gestori[QStringLiteral("TFormIncDoc")] = [&](QDialog& f) {
    dynamic_cast<TFormIncDoc&>(f).BitBtn1->click();
  };
  IncassaDocumento(Richiesta(QStringLiteral("122,00")));
  EXPECT_EQ(Pagate(), QStringLiteral("--"));
  const QString testi = porta().testiMostrati().join(QStringLiteral("\n"));
  EXPECT_TRUE(testi.contains(QStringLiteral("estratto conto"))) << testi.toStdString();
  EXPECT_TRUE(testi.contains(QStringLiteral("Le scadenze non sono state portate")))
      << testi.toStdString();
}

// An amount that is no number keeps the window open with the message; nothing is posted.
TEST_F(IncassoFinestraTest, AnAmountThatIsNoNumberKeepsTheWindowOpen) {
  Fattura(1, 100.00, 0);
  porta().gestori[QStringLiteral("TFormIncDoc")] = [&](QDialog& d) {
    auto& f = dynamic_cast<TFormIncDoc&>(d);
    f.Edit2->setText(QStringLiteral("cento"));
    f.BitBtn1->click();
    EXPECT_FALSE(f.result() == QDialog::Accepted);
    f.BitBtn2->click();
  };
  EXPECT_FALSE(IncassaDocumento(Richiesta(QStringLiteral("100,00"))));
  EXPECT_TRUE(porta().testiMostrati().join("\n").contains(
      QStringLiteral("Valore numerico errato (cento)")));
  EXPECT_EQ(Testata(1).ImpIncasso, 0.0);
  EXPECT_TRUE(PrimaNota().empty());
}

// Selecting one due date of two collects its amount "in acconto" and marks only that one.
TEST_F(IncassoFinestraTest, ASelectedDueDateIsCollectedInPartAndMarkedAlone) {
  Fattura(1, 122.00, 22.00, QStringLiteral("2|15/05/2024|61,00|15/06/2024|61,00|"));
  porta().gestori[QStringLiteral("TFormIncDoc")] = [&](QDialog& d) {
    auto& f = dynamic_cast<TFormIncDoc&>(d);
    f.SelezionaScadenza(2);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("61,00"));
    EXPECT_TRUE(f.RadioButton2_Acc->isChecked());
    EXPECT_TRUE(f.JvSg_scad->Cella(0, 2).endsWith(QStringLiteral(" ###")));
    f.BitBtn1->click();
  };
  ASSERT_TRUE(IncassaDocumento(Richiesta(QStringLiteral("122,00"))));
  EXPECT_EQ(Pagate(), QStringLiteral("-P"));
  const Rec_TestFatt2v t = Testata(1);
  EXPECT_NEAR(t.ImpIncasso, 61.00, 1e-9);
  EXPECT_FALSE(t.TrasfIncass);
  EXPECT_EQ(t.IncG, 15);
  EXPECT_EQ(t.IncM, 6);
}

}  // namespace
}  // namespace qo::test
