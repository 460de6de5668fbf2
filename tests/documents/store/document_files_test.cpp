/*
 * Checks the names, folders and contents of the files that go with a document: notes, attachments,
 * archived folders, starting articles and imported files. Names are built from the document's
 * type, year, series and number, together with the archive number of its counterpart, which is
 * reached through global pointers. The fixture therefore sets the folders, the customers' archive
 * and a fixed clock before each test. Tests then either compare the name alone or create the file
 * and look at what is left on disk.
 */
#include "documents/store/files/document_files.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/rtf_codec.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

namespace qo {
namespace {

class FileDocumentoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati;
    DirPdf = DirDati + QStringLiteral("/Pdf");
    ASSERT_TRUE(QDir().mkpath(DirPdf));
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Bollettario = 0;
    doc.Numero = 15;
    BollettariCorrenti.fill(0);
    AzzeraParamDoc();
    // This number ends up in file names: it is the 2 in "24A2", after the year 24 and the series
    // letter A.
    clienti.NUMARCH = 2;
    ArchivioClienti = &clienti;
    // A fixed clock makes the date written into a new note predictable.
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 5, 3), QTime(9, 8, 7, 6)); });
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it is cleared before that member is
    // destroyed; the clock override is dropped for the same reason of not reaching later tests.
    ArchivioClienti = nullptr;
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
  RecArchivio clienti;
  Documento doc;  // invoice 15 of 2024, series A
};

TEST_F(FileDocumentoTest, NomiDelleNote) {
  // The document's own note carries year, series, archive and number. The default note keeps just
  // the type code and series letter, since it serves every document of that kind.
  EXPECT_EQ(QFileInfo(NomeFileNotaDoc(doc)).fileName(), QStringLiteral("Nota_FT_24A2_15.rtf"));
  EXPECT_EQ(QFileInfo(NomeFileNotaDefault(doc)).fileName(),
            QStringLiteral("Nota_FT__A_Default.rtf"));
  EXPECT_EQ(QFileInfo(NomeFileTabNote()).fileName(), QStringLiteral("Tab_Note.tab"));
  EXPECT_EQ(NomeConTipoDoc(doc.Tipo, doc.Bollettario, QStringLiteral("FormMfat3")),
            QStringLiteral("FormMfat3_1_A"));
}

// The folder of a document's archived files is named after the document handed over, not the
// editor's: the per-type form <plural name>/<year>/<series letter>_<number> and the flat form
// <file code>/<year><series letter><counterpart archive number>_<number>.
TEST_F(FileDocumentoTest, CartellaArchiviatiDelDocumentoDato) {
  // A null perTipo skips the per-type check for that case; the flat form is compared in each one.
  struct Caso {
    const char* nome;
    int tipo, anno, serie, numero;
    const char* perTipo;
    const char* piatta;
  };
  // The flat form of the last case reads: code DT, year 2022, series 2 as letter C, customers'
  // archive 2, number 4. The purchase invoice has a 3 in that place because its counterpart is a
  // supplier.
  const Caso casi[] = {
      {"fattura B", TipoDocFattura, 2024, 1, 7, "Fatture/2024/B_7", "FT/2024B2_7"},
      {"fattura di acquisto", TipoDocFatturaAcquisto, 2023, 0, 31, nullptr, "FF/2023A3_31"},
      {"ddt C", TipoDocDdt, 2022, 2, 4, nullptr, "DT/2022C2_4"},
  };
  // The customers' archive is number 2 (the fixture's), the suppliers' number 3.
  RecArchivio fornitori;
  fornitori.NUMARCH = 3;
  ArchivioFornitori = &fornitori;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Documento dato;
    dato.Tipo = c.tipo;
    dato.Anno = c.anno;
    dato.Bollettario = c.serie;
    dato.Numero = c.numero;
    const DatiCartellaDocumento dati = DatiCartellaDoc(dato);
    const QString radice = DirArchivi + QStringLiteral("/File_Archiviati/");
    if (c.perTipo != nullptr)
      EXPECT_EQ(NomeCartellaArchiviati(dati, QString(), true, false),
                radice + QLatin1String(c.perTipo));
    EXPECT_EQ(NomeCartellaArchiviati(dati, QString(), false, false),
              radice + QLatin1String(c.piatta));
  }
  // fornitori is a local variable, so the global must let go of it before the test returns.
  ArchivioFornitori = nullptr;
  // The test's document (invoice 15 of 2024, series A) plays no part.
  EXPECT_EQ(doc.Numero, 15);
}

// The document's note starts from the default note of its type, itself made when missing.
TEST_F(FileDocumentoTest, NotaCreataDalPredefinito) {
  ASSERT_TRUE(CreaNotaDoc(doc));
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(NomeFileNotaDefault(doc), dati));
  EXPECT_TRUE(platform::ERtf(dati));
  QTextDocument nota;
  ASSERT_TRUE(CaricaNotaDoc(doc, nota));
  // The date is the day of the fixture's clock, 3 May 2024.
  EXPECT_EQ(nota.toPlainText(), QStringLiteral("T:03/05/2024"));
  EXPECT_TRUE(porta().messaggi.empty());

  // A note already there is left alone.
  nota.setPlainText(QStringLiteral("Consegna al mattino"));
  ASSERT_TRUE(SalvaNotaDoc(doc, nota));
  ASSERT_TRUE(CreaNotaDoc(doc));
  // Reading into a fresh QTextDocument proves that the text comes from the file and not from the
  // object edited above.
  QTextDocument riletta;
  ASSERT_TRUE(CaricaNotaDoc(doc, riletta));
  EXPECT_EQ(riletta.toPlainText(), QStringLiteral("Consegna al mattino"));

  // Deletion asks first: answer 2 refuses and leaves the file in place, answer 1 removes it.
  porta().Rispondi(2);
  EXPECT_FALSE(CancellaNotaDoc(doc));
  EXPECT_TRUE(platform::EsisteFile(NomeFileNotaDoc(doc)));
  porta().Rispondi(1);
  EXPECT_TRUE(CancellaNotaDoc(doc));
  EXPECT_FALSE(platform::EsisteFile(NomeFileNotaDoc(doc)));
}

// A note that is not rich text is read as plain text, the person told, the file untouched.
TEST_F(FileDocumentoTest, NotaNonRtfLettaComeTesto) {
  const QByteArray testo("Ritirare il reso\r\n");
  ASSERT_TRUE(platform::SalvaFileIntero(NomeFileNotaDoc(doc), testo));
  QTextDocument nota;
  EXPECT_TRUE(CaricaNotaDoc(doc, nota));
  // The file's line ending survives as trailing white space in the text, hence the trim.
  EXPECT_EQ(nota.toPlainText().trimmed(), QStringLiteral("Ritirare il reso"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("non è in formato RTF")));
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(NomeFileNotaDoc(doc), dopo));
  EXPECT_EQ(dopo, testo);
}

TEST_F(FileDocumentoTest, AllegatoPdfOJpg) {
  const QString jpg = NomeFileAllegatoDoc(doc, 1, QStringLiteral("jpg"));
  EXPECT_TRUE(jpg.endsWith(QStringLiteral("FT_24A2-15.jpg"))) << jpg.toStdString();
  ASSERT_TRUE(platform::SalvaFileIntero(jpg, "x"));
  // With no extension given, the name follows the file found on disk, so the jpg must have been
  // saved first. An explicit extension is used as it is, even though the jpg exists.
  EXPECT_EQ(NomeFileAllegatoDoc(doc, 1, QString()), jpg);
  EXPECT_TRUE(NomeFileAllegatoDoc(doc, 1, QStringLiteral("pdf")).endsWith(QStringLiteral(".pdf")));
  // The first attachment has no suffix; the third adds "_3" after the document number.
  EXPECT_TRUE(
      NomeFileAllegatoDoc(doc, 3, QStringLiteral("pdf")).endsWith(QStringLiteral("-15_3.pdf")));
  // This form is a wildcard pattern covering the attachments of document 15, not the name of one
  // file.
  EXPECT_TRUE(
      NomeFileAllegatoDoc(doc, TuttiGliAllegatiDoc, QString()).endsWith(QStringLiteral("-15*.*")));
}

// A name built from what a document holds never leads outside its folder.
TEST(NomeFileSicuro, SeparatoriEPuntiTolti) {
  struct Caso {
    const char* testo;
    const char* atteso;
  };
  // Slashes, backslashes, colons and tabs become hyphens, and dots and spaces at either end are
  // dropped. A double dot inside comes down to one, so "..\..\Windows" ends as "-.-Windows". When
  // nothing remains, as with "..", the name is "_".
  for (const Caso& c :
       {Caso{"12/A", "12-A"}, Caso{"..\\..\\Windows", "-.-Windows"}, Caso{"C:\\dati", "C--dati"},
        Caso{"..", "_"}, Caso{" .nascosto. ", "nascosto"}, Caso{"Fattura 7", "Fattura 7"},
        Caso{"a\tb", "a-b"}}) {
    const QString nome = NomeFileSicuro(QString::fromLatin1(c.testo));
    EXPECT_EQ(nome, QString::fromLatin1(c.atteso)) << c.testo;
    EXPECT_FALSE(nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
                 nome.contains(QStringLiteral("..")) || nome.contains(QLatin1Char(':')));
  }
}

TEST_F(FileDocumentoTest, ArticoliInizialiPerClienteConNomeSicuro) {
  EXPECT_EQ(QFileInfo(NomeFileArticoliIniziali(doc)).fileName(), QStringLiteral("ArtcIniz1A.Dat"));
  ArticoliPredefinitiPerCliente = true;
  // Without a current customer the plain name.
  EXPECT_EQ(QFileInfo(NomeFileArticoliIniziali(doc)).fileName(), QStringLiteral("ArtcIniz1A.Dat"));
  ELEM cliente;
  cliente.CodiceInt = 42;
  clienti.PElemtr = &cliente;
  doc.Testata.REC.RISPOSTE3[6] = QStringLiteral("../../PV:7");
  const QString nome = NomeFileArticoliIniziali(doc);
  // The "x" is a dummy file name, there so that both sides are reduced to their folder in the same
  // way.
  EXPECT_EQ(QFileInfo(nome).absolutePath(),
            QFileInfo(DirArchivi + QStringLiteral("/x")).absolutePath());
  // "../../PV:7" shrinks to "PV7": here the unwanted characters vanish instead of turning into
  // hyphens. Then come customer code 42, type 1 and series A, which together read "421A".
  EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral("ArtcIniz_PV7_421A.Dat"));
  // cliente lives only in this test, so the archive must not keep pointing at it.
  clienti.PElemtr = nullptr;
}

TEST_F(FileDocumentoTest, CartellaDelDocumentoDentroFileArchiviati) {
  EsploraCartelleDocumentiOk = true;
  doc.Testata.REC.NomeDoc = QStringLiteral("Fattura/../../fuori");
  QString cartella;
  ASSERT_TRUE(CartellaDocumento(doc, QStringLiteral("12/A:2024"), cartella, true));
  const QString radice = QDir(DirArchivi + QStringLiteral("/File_Archiviati")).absolutePath();
  // The slash added to the root matters: without it a sibling folder whose name merely begins with
  // "File_Archiviati" would pass.
  EXPECT_TRUE(QDir(cartella).absolutePath().startsWith(radice + QLatin1Char('/')))
      << cartella.toStdString();
  // The series letter comes first, then the number text with its slash and colon turned into
  // hyphens.
  EXPECT_EQ(QDir(cartella).dirName(), QStringLiteral("A_12-A-2024"));
  // With the setting off, the path is built from type code, year, series and number 15, and
  // NomeDoc plays no part.
  EsploraCartelleDocumentiOk = false;
  ASSERT_TRUE(CartellaDocumento(doc, QString(), cartella, true));
  EXPECT_TRUE(cartella.endsWith(QStringLiteral("/File_Archiviati/FT/2024/2024AFT_15")))
      << cartella.toStdString();
}

TEST_F(FileDocumentoTest, FileImportatoArchiviatoConData) {
  const QString file = DirDati + QStringLiteral("/report.v2.csv");
  ASSERT_TRUE(platform::SalvaFileIntero(file, "a;b\r\n"));
  DataNeiFileSpostati = 2;
  SottocartellaArchivioStorico = 1;
  ASSERT_TRUE(ArchiviaFileImportato(doc.Tipo, file, true));
  // The import file is moved, not copied.
  EXPECT_FALSE(platform::EsisteFile(file));
  const QStringList copie =
      QDir(DirDati + QStringLiteral("/Archivio Storico Vendite")).entryList(QDir::Files);
  ASSERT_EQ(copie.size(), 1);
  // The date and time go in at the first dot, not the last, so "report.v2.csv" keeps ".v2.csv"
  // whole behind them.
  EXPECT_TRUE(
      QRegularExpression(
          QStringLiteral("^report \\d\\d-\\d\\d-\\d{4} \\d\\d-\\d\\d-\\d\\d \\d{3}\\.v2\\.csv$"))
          .match(copie.front())
          .hasMatch())
      << copie.front().toStdString();
  // Both settings are globals and go back to 0 for the tests that follow.
  DataNeiFileSpostati = 0;
  SottocartellaArchivioStorico = 0;
}

}  // namespace
}  // namespace qo
