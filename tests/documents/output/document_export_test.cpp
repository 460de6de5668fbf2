// The export of a selection of documents for other programs: a book of invoices saved through
// the store, exported in the program's own format (files written), and the call sequences of
// the other formats seen through writers that record their calls.

#include "document_output/document_export.h"

// The book helpers use the editor's forms on the current store.
#include "document_header/current_document.h"

#include "../document_book_helpers.h"
#include "../store_test_support.h"
#include "../summary/summary_registries.h"
#include "document_output/batch_output.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "printing/exchange_services.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// One call of a writer, as the recording writers see it.
struct ChiamataScrittore {
  int numero;    // the document's number (0 for none)
  QString file;  // file name without its folder
  int modo;      // XML mode, append flag, csv instructions flag or EDI message kind
  // Filled by the accounting writer alone, as is the field after it. The defaults let the other
  // writers and the expected lists give three values, so {4, traf, 0} stands for {4, traf, 0, 0,
  // ""}.
  int progressivo = 0;
  QString fileAnagrafiche{};

  // All five fields are compared, so an expected call that leaves out the last two also requires
  // them to be 0 and empty.
  bool operator==(const ChiamataScrittore&) const = default;
  // How GoogleTest prints a call (found through the argument's type, so no other file's
  // PrintTo meets it).
  friend void PrintTo(const ChiamataScrittore& c, std::ostream* os) {
    *os << "{" << c.numero << ", " << c.file.toStdString() << ", " << c.modo << ", "
        << c.progressivo << ", " << c.fileAnagrafiche.toStdString() << "}";
  }
};

// Section -1 is the piece after the last slash: "/x/Scambio/TRAF2000.txt" gives "TRAF2000.txt",
// and a name without a slash comes back whole. Expected calls therefore do not depend on where the
// test's folder lies.
QString SoloNome(const QString& percorso) {
  return percorso.section(QLatin1Char('/'), -1);
}

// Each test starts from the same four stored invoices. It either lets the program's writers create
// real files or calls RegistraChiamate first and compares chiamate_ with the expected sequence, so
// both the content of a run and its order can be checked.
class EsportaDocumentiTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    test::CreaRegistriRiepilogo();
    // A fatal assertion inside a called function returns from that function only, so setup has to
    // stop here by itself or it would go on without the registries.
    if (HasFatalFailure()) return;
    AnnoAttivo = 2024;
    // Only the path is set, under the test's own program folder. A test that needs something in
    // the folder before the export has to create it first.
    DirScambio = DirProgramma + QStringLiteral("/Scambio");
    CreaArchivioVuoto(test::DocArchivio());
    // Invoices 1-4 of 2024: 1 in January, 2 in February, 3 in June with counterpart code 0,
    // 4 in June.
    const int mesi[] = {1, 2, 6, 6};
    for (int n = 1; n <= 4; ++n) {
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = 2024;
      doc.Numero = n;
      doc.Chiave = ChiaveDocAzzerata();
      // The key holds 103 for invoice 3 while its header holds 0. That sets it apart from a
      // cancelled invoice, whose whole key is zeroed: a zero code in the header alone must not
      // exclude a document.
      doc.Chiave.REC.NOMECLIFATT = 100 + n;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NOMECLIFATT = n == 3 ? 0 : 100 + n;
      t.NUM_FATT = n;
      t.ALFN_FATT2 = QString::number(n);
      t.DGG = 10;
      // mesi is indexed from 0 and the invoices from 1, so invoice 3 takes mesi[2], June. The
      // period tests depend on these months.
      t.DMM = static_cast<std::uint16_t>(mesi[n - 1]);
      t.DAA = 2024;
      t.DestFattNom1 = QStringLiteral("Cliente %1").arg(n);
      Rec_DettFatt2v riga;
      riga.CodArt = QStringLiteral("ART%1").arg(n);
      riga.DSCR = QStringLiteral("Articolo %1").arg(n);
      riga.QTA1 = 1;
      riga.PRZ = 10 * n;
      riga.IVA3 = 22;
      doc.Righe.Accoda(riga);
      // The totals come from the rows, so this has to follow Accoda and precede the write;
      // otherwise the stored header would lack them.
      CalcolaTotaliDocumento(doc);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
      // The tests select invoices by number, so setup stops if the number after the write is not
      // the one asked for.
      ASSERT_EQ(doc.Numero, n);
    }
  }
  // The recording writers hold a pointer to this fixture. The program's writers have to be put
  // back before the fixture goes away, or a later export would call into a destroyed object.
  void TearDown() override {
    RipristinaScrittoriEsportazione();
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  // Equal bounds ask for one document through Numero; different ones ask for the range DaNumero to
  // ANumero. Dati(4, 4) is invoice 4 alone, Dati(1, 4) all four, and Dati(3, 2) an empty range.
  static DatiUscitaDoc Dati(int da, int a) {
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, 0);
    d.UnSoloDocumento = da == a;
    d.Numero = d.DaNumero = da;
    d.ANumero = a;
    return d;
  }

  // Every writer replaced by one that records its calls and writes nothing; the ones that
  // write add the number to the processed list as the program's writers do.
  void RegistraChiamate(bool riuscite = true) {
    // This must stay a reference: assigning to a copy would leave the export calling the real
    // writers.
    ScrittoriEsportazioneDoc& s = ScrittoriEsportazione();
    s.Xml = [this, riuscite](const Documento& doc, const RecArchivio*, const QString& file,
                             int modo) {
      // Mode 3 closes the file and belongs to no single document, so it is recorded with number 0
      // whatever document is passed along.
      chiamate_.push_back({modo == 3 ? 0 : doc.Numero, SoloNome(file), modo});
      // A failed write must not enter the processed list, and neither must the closing call, which
      // would enter a document a second time.
      if (riuscite && modo != 3) AccodaNumeroElenco(doc, false);
      return riuscite;
    };
    s.Traf2000 = [this](Documento& doc, const RecArchivio*, const QString& file, bool accoda) {
      chiamate_.push_back({doc.Numero, SoloNome(file), accoda ? 1 : 0});
      AccodaNumeroElenco(doc, false);
      return true;
    };
    s.Csv = [this](const Documento& doc, const QString& file, bool& istruzioni) {
      // The flag is recorded before it is cleared on the next line; the other way round, every
      // call would show 0.
      chiamate_.push_back({doc.Numero, SoloNome(file), istruzioni ? 1 : 0});
      // The flag is the caller's own variable, passed by reference. Clearing it is how the writer
      // tells the run that the instructions are done, so the next document arrives with false.
      istruzioni = false;
      AccodaNumeroElenco(doc, false);
      return true;
    };
    s.Contabile = [this](const Documento& doc, const RecArchivio*, const QString& documenti,
                         const QString& anagrafiche, bool accoda, int progressivo) {
      chiamate_.push_back(
          {doc.Numero, SoloNome(documenti), accoda ? 1 : 0, progressivo, SoloNome(anagrafiche)});
      AccodaNumeroElenco(doc, false);
      return true;
    };
    // Loading the lists is recorded among the document calls, with the type in modo, so the
    // expected sequences also prove that it happens once per run and before the first document.
    s.CaricaListe = [this](int tipo) {
      chiamate_.push_back({0, QStringLiteral("CaricaListe"), tipo});
      return true;
    };
  }

  std::vector<ChiamataScrittore> chiamate_;
};

TEST_F(EsportaDocumentiTest, FormatoProprioUnFilePerDocumentoEMessaggio) {
  // Invoices 1-4; invoice 2 is cancelled: it is not exported. Invoice 3 has counterpart code 0
  // and is exported.
  test::ScriviChiaveLibro(2, ChiaveDocAzzerata());
  // The second argument chooses the format. In these tests 0 is the program's own format, 1 XML, 2
  // TRAF2000, 3 CSV, 5 and 6 EDI, and 7 the accounting file with its separate "Anagraf_" file.
  const EsitoEsportazioneDoc esito = EsportaDocumenti(Dati(1, 4), 0, false, false);
  EXPECT_EQ(esito.Esportati, (QList<int>{1, 3, 4}));
  EXPECT_TRUE(esito.Falliti.isEmpty());
  // Sorting by name puts the zero-padded numbers in ascending order, so the three positions
  // checked below match invoices 1, 3 and 4.
  const QStringList file =
      QDir(DirScambio).entryList({QStringLiteral("*.ED1")}, QDir::Files, QDir::Name);
  ASSERT_EQ(file.size(), 3) << file.join(u' ').toStdString();
  EXPECT_TRUE(file[0].contains(QStringLiteral("00001")));
  EXPECT_TRUE(file[1].contains(QStringLiteral("00003")));
  EXPECT_TRUE(file[2].contains(QStringLiteral("00004")));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati()[0],
            QStringLiteral("I documenti \"1 -3 -4\" sono stati esportati"));
}

TEST_F(EsportaDocumentiTest, UnSoloDocumentoMessaggioAlSingolare) {
  EsportaDocumenti(Dati(4, 4), 0, false, false);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati()[0], QStringLiteral("Il documento 4 è stato esportato"));
}

TEST_F(EsportaDocumentiTest, NessunDocumentoSelezionatoNessunFileNessunMessaggio) {
  // A period where no invoice falls (March), and an empty range.
  DatiUscitaDoc marzo = Dati(1, 4);
  marzo.UltimoNumero = 4;
  marzo.PeriodoVisibile = true;
  // Period 3 is March, while the invoices fall in January, February and June: the number range
  // takes in all four and the period removes them all.
  marzo.Periodo = 3;
  EXPECT_TRUE(EsportaDocumenti(marzo, 0, false, false).Esportati.isEmpty());
  EXPECT_TRUE(EsportaDocumenti(Dati(3, 2), 0, false, false).Esportati.isEmpty());
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
  // A folder that does not exist lists as empty too, so this holds whether or not the run created
  // the exchange folder.
  EXPECT_TRUE(QDir(DirScambio).entryList(QDir::Files).isEmpty());
}

TEST_F(EsportaDocumentiTest, FileNonScrittoNonContaComeEsportato) {
  // Invoice 3's file name is taken by a folder: its write fails, the others are written.
  ASSERT_TRUE(QDir().mkpath(DirScambio));
  std::optional<Documento> terzo = LeggiDocumento(TipoDocFattura, 2024, 0, 3);
  ASSERT_TRUE(terzo);
  // The name comes from the same function the export uses, so the folder sits exactly where
  // invoice 3's file would go. A folder cannot be opened for writing, which makes this one write
  // fail and no other.
  ASSERT_TRUE(QDir().mkpath(DirScambio + QLatin1Char('/') + NomeFileDocumento(*terzo, 0) +
                            QStringLiteral(".ED1")));
  const EsitoEsportazioneDoc esito = EsportaDocumenti(Dati(1, 4), 0, false, false);
  EXPECT_EQ(esito.Esportati, (QList<int>{1, 2, 4}));
  EXPECT_EQ(esito.Falliti, (QList<int>{3}));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  const QString testo = porta().testiMostrati()[0];
  EXPECT_TRUE(testo.contains(QStringLiteral("I documenti \"1 -2 -4\" sono stati esportati")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Il documento 3 non è stato esportato")))
      << testo.toStdString();

  // Nothing written at all: no success is reported.
  porta().messaggi.clear();
  // The obstacle is still in place, so a run of invoice 3 alone fails entirely. The messages were
  // cleared just before, so the count below covers this run only.
  const EsitoEsportazioneDoc solo = EsportaDocumenti(Dati(3, 3), 0, false, false);
  EXPECT_TRUE(solo.Esportati.isEmpty());
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(
      porta().testiMostrati()[0],
      QStringLiteral("Errore: Il documento 3 non è stato esportato: il file non è stato scritto"));
}

TEST_F(EsportaDocumentiTest, CartellaDiScambioNonCreabile) {
  // An ordinary file stands where a parent folder is needed, so no folder can be created beneath
  // it.
  QFile ostacolo(DirProgramma + QStringLiteral("/ostacolo"));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  DirScambio = DirProgramma + QStringLiteral("/ostacolo/Scambio");
  const EsitoEsportazioneDoc esito = EsportaDocumenti(Dati(1, 2), 0, false, false);
  EXPECT_TRUE(esito.Esportati.isEmpty());
  // Two invoices were requested but one message is expected: the folder failure is reported once
  // for the run, not once per document.
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("non può essere creata")));
}

TEST_F(EsportaDocumentiTest, XmlUnFileCompletoOppureInizioSeguentiEChiusura) {
  RegistraChiamate();
  std::optional<Documento> primo = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(primo);
  const QString nomeUno = NomeFileDocumento(*primo, 0) + QStringLiteral(".xml");
  EsportaDocumenti(Dati(1, 1), 1, false, false);
  // A single document takes mode 0, a complete file in one call, with no separate closing.
  EXPECT_EQ(chiamate_, (std::vector<ChiamataScrittore>{{1, nomeUno, 0}}));

  chiamate_.clear();
  // A range goes into one file named after its bounds. The title is built here from invoice 1,
  // although the range starts at 2, and still has to equal the name the run uses.
  const QString nomePeriodo =
      TitoloPeriodo(*primo, QStringLiteral("2"), QStringLiteral("4"), 0) + QStringLiteral(".xml");
  EXPECT_TRUE(nomePeriodo.endsWith(QStringLiteral("da 2 a 4.xml"))) << nomePeriodo.toStdString();
  EsportaDocumenti(Dati(2, 4), 1, false, false);
  // Mode 1 begins the file with invoice 2, mode 2 adds invoices 3 and 4, and mode 3 closes it. All
  // four calls must carry the same name, or the pieces would land in different files.
  EXPECT_EQ(
      chiamate_,
      (std::vector<ChiamataScrittore>{
          {2, nomePeriodo, 1}, {3, nomePeriodo, 2}, {4, nomePeriodo, 2}, {0, nomePeriodo, 3}}));
  // The first export left its own message, so only the last one belongs to the range.
  EXPECT_EQ(porta().testiMostrati().last(),
            QStringLiteral("I documenti \"2 -3 -4\" sono stati esportati"));
}

TEST_F(EsportaDocumentiTest, XmlNessunDocumentoScrittoNessunaChiusura) {
  RegistraChiamate(false);
  const EsitoEsportazioneDoc esito = EsportaDocumenti(Dati(2, 3), 1, false, false);
  // The file never began: each document tries to begin it, and no closing is written.
  ASSERT_EQ(chiamate_.size(), 2u);
  // Invoice 3 gets mode 1 rather than 2 because invoice 2 failed to begin the file: the step
  // forward depends on a successful write, not on the position in the range.
  EXPECT_EQ(chiamate_[0].modo, 1);
  EXPECT_EQ(chiamate_[1].modo, 1);
  EXPECT_EQ(esito.Falliti, (QList<int>{2, 3}));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati()[0],
            QStringLiteral("Errore: I documenti \"2 3\" non sono stati esportati: i file non sono "
                           "stati scritti"));
}

TEST_F(EsportaDocumentiTest, Traf2000ScriveIlPrimoEAccodaGliAltri) {
  RegistraChiamate();
  // Invoice 4 is exported first, in a run of its own, so that the second run shows the append flag
  // starting again at 0: invoice 1 replaces the earlier file, then 2 and 3 are appended.
  EsportaDocumenti(Dati(4, 4), 2, false, false);
  EsportaDocumenti(Dati(1, 3), 2, false, false);
  const QString traf = QStringLiteral("TRAF2000.txt");
  const QString carica = QStringLiteral("CaricaListe");
  EXPECT_EQ(chiamate_, (std::vector<ChiamataScrittore>{{0, carica, TipoDocFattura},
                                                       {4, traf, 0},
                                                       {0, carica, TipoDocFattura},
                                                       {1, traf, 0},
                                                       {2, traf, 1},
                                                       {3, traf, 1}}));
}

TEST_F(EsportaDocumentiTest, DatevFileDelPeriodoEProgressivo) {
  RegistraChiamate();
  DatiUscitaDoc d = Dati(1, 4);
  d.UltimoNumero = 4;
  d.PeriodoVisibile = true;
  // The whole-year period keeps all four invoices and gives the file its ending, in place of the
  // "da 1 a 4" form used without a period.
  d.Periodo = 17;  // "Intero Anno"
  EsportaDocumenti(d, 7, false, false);
  std::optional<Documento> primo = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(primo);
  const QString nome =
      TitoloPeriodo(*primo, QStringLiteral("1"), QStringLiteral("4"), 17) + QStringLiteral(".txt");
  EXPECT_TRUE(nome.endsWith(QStringLiteral("Intero Anno.txt"))) << nome.toStdString();
  const QString anagrafiche = QStringLiteral("Anagraf_") + nome;
  // The progressive number counts the documents from 1, and only the first call starts the files.
  // Both names stay the same throughout the run.
  EXPECT_EQ(chiamate_, (std::vector<ChiamataScrittore>{{0, QStringLiteral("CaricaListe"), 1},
                                                       {1, nome, 0, 1, anagrafiche},
                                                       {2, nome, 1, 2, anagrafiche},
                                                       {3, nome, 1, 3, anagrafiche},
                                                       {4, nome, 1, 4, anagrafiche}}));
}

TEST_F(EsportaDocumentiTest, CsvIstruzioniSoloAlPrimoDocumento) {
  RegistraChiamate();
  EsportaCartella = DirProgramma + QStringLiteral("/Csv");
  EsportaDocumenti(Dati(1, 2), 3, false, true);
  ASSERT_EQ(chiamate_.size(), 2u);
  EXPECT_EQ(chiamate_[0].modo, 1);
  EXPECT_EQ(chiamate_[1].modo, 0);
  EXPECT_TRUE(chiamate_[0].file.endsWith(QStringLiteral(".csv")));
  // The recording writer creates nothing on disk, so the folder can only have been made by the
  // export itself.
  EXPECT_TRUE(QDir(DirProgramma + QStringLiteral("/Csv")).exists());
}

TEST_F(EsportaDocumentiTest, EdiSulDocumentoLettoSiFermaQuandoLoScrittoreLoChiede) {
  // The EDI writer is handed the document read, never the editor's current one (which stays as
  // it was); it stops the run at invoice 2.
  std::vector<std::pair<int, int>> edi;
  // 77 is none of the stored invoices, so any change to the editor's current number during the run
  // would show.
  NumDocAttivo = 77;
  ServiziScambioDati().EsportaDocumentoEdi = [&edi](const Documento& doc, bool silenzioso,
                                                    int tipo) {
    edi.push_back({doc.Numero, tipo});
    EXPECT_TRUE(silenzioso);
    EXPECT_EQ(doc.Testata.REC.DestFattNom1, QStringLiteral("Cliente %1").arg(doc.Numero));
    EXPECT_EQ(NumDocAttivo, 77);
    AccodaNumeroElenco(doc, false);
    // The number is added to the list before the refusal, so invoice 2 counts as processed and the
    // run stops after it; invoices 3 and 4 never reach the writer.
    return doc.Numero != 2;
  };
  const EsitoEsportazioneDoc esito = EsportaDocumenti(Dati(1, 4), 5, true, false);
  // Format 5 reaches the writer as message kind 1; format 6, used further down, arrives as kind 2.
  EXPECT_EQ(edi, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
  EXPECT_TRUE(esito.Interrotta);
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
  EXPECT_EQ(NumDocAttivo, 77);

  // Going to the end, the run reports what was written.
  edi.clear();
  ServiziScambioDati().EsportaDocumentoEdi = [&edi](const Documento& doc, bool, int tipo) {
    edi.push_back({doc.Numero, tipo});
    AccodaNumeroElenco(doc, false);
    return true;
  };
  EsportaDocumenti(Dati(3, 4), 6, false, false);
  EXPECT_EQ(edi, (std::vector<std::pair<int, int>>{{3, 2}, {4, 2}}));
  // One message in all also confirms that the earlier, interrupted run added none.
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati()[0],
            QStringLiteral("I documenti \"3 -4\" sono stati esportati"));
}

}  // namespace
}  // namespace qo
