// The preservation index and the deposit report checked by programs that are not ours: the
// index validates against the official SInCRO schema (xmllint), every digest it lists is the
// one sha256sum computes, the time reference carries the offset that date(1) gives for the
// same moment, names with accents, ampersands and quotes come through as written, and a file
// that cannot be read leaves the old index as it was.

#include "einvoice/preservation/preservation_index.h"
#include "foundation/globals.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace qo {
namespace {

// Output of an outside program (stdout), empty when it did not run.
QString Esegui(const QString& programma, const QStringList& argomenti, int* codice = nullptr,
               const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
  // Blocks until the program ends. Standard error is appended to standard output, so a tool's
  // complaint shows up both in assertion messages and in the text that callers parse.
  QProcess p;
  p.setProcessEnvironment(ambiente);
  p.start(programma, argomenti);
  // A program that cannot start or runs past 20 seconds returns here, before codice is written.
  // Callers therefore preset codice to -1 so that this case cannot pass for exit code 0.
  if (!p.waitForFinished(20000)) return {};
  if (codice) *codice = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// sha256sum prints the digest, blanks and then the file name, so the part before the first space
// is the digest. It is put in upper case because the index and the report are compared with it by
// exact equality.
QString Sha256Esterno(const QString& percorso) {
  return Esegui(QStringLiteral("sha256sum"), {percorso}).section(QLatin1Char(' '), 0, 0).toUpper();
}

// Every value of an XPath expression over the file, one per line.
QStringList XPath(const QString& file, const QString& espressione) {
  // The --nonet option keeps xmllint from fetching anything over the network, so the result
  // depends on the local file alone.
  QString uscita = Esegui(QStringLiteral("xmllint"),
                          {QStringLiteral("--nonet"), QStringLiteral("--xpath"), espressione, file});
  // Dropping empty parts removes the entry that the final newline would add. It also means that an
  // expression yielding an empty string gives an empty list, so callers use value(0) or check the
  // list before taking its first element.
  QStringList righe = uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return righe;
}

// Gives each test a year folder under the test directory, plus builders for files, batch data and
// documents. The expected values come from outside programs or fixed strings, not from the code
// under test.
class IndiceConservazioneTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    cartella_ = Percorso(QStringLiteral("Anno_2024"));
    ASSERT_TRUE(QDir().mkpath(cartella_));
    // Skipping inside SetUp also stops the test body from running, so without xmllint these tests
    // show as skipped instead of failing on empty output.
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/xmllint")))
      GTEST_SKIP() << "xmllint (libxml2-utils) mancante: scripts/install-deps lo installa";
  }

  // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
  // that returns a QString. The QFile destructor flushes and closes on return, so the caller gets
  // the path of a complete file.
  QString CreaFile(const QString& nome, const QByteArray& dati) {
    const QString p = cartella_ + QLatin1Char('/') + nome;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }

  // Hour "9" and minute "5" are deliberately without a leading zero: the report test expects them
  // to come out as 09:05:00. Year 2024 and batch 1 are what give the identifier ending in
  // V2024-001.
  static LottoConservazione Lotto() {
    LottoConservazione l;
    l.anno = 2024;
    l.lotto = 1;
    l.dataChiusura = QStringLiteral("31/01/2025");
    l.responsabile = {QStringLiteral("Maria"), QStringLiteral("Rossi"), QString(), true};
    l.dataCreazione = QStringLiteral("31/01/2025");
    l.ora = QStringLiteral("9");
    l.minuti = QStringLiteral("5");
    l.produttore = QStringLiteral("Studio Bianchi");
    l.riferimentoTemporale = QDateTime(QDate(2025, 1, 31), QTime(10, 20, 30));
    return l;
  }

  // The riga value is the progressive number by which results refer to a document: inclusi,
  // mancanti and the messages shown to the user all carry it. The file is not touched here, so a
  // missing or empty path can be passed on purpose.
  DocumentoConservazione Doc(int riga, const QString& file) {
    DocumentoConservazione d;
    d.riga = riga;
    d.file = file;
    d.numero = QString::number(riga);
    d.data = QStringLiteral("15/03/2024");
    d.elettronico = true;
    d.nomeMittente = QStringLiteral("Studio Bianchi");
    d.codiceMittente = QStringLiteral("01234567890");
    d.nomeDestinatario = QStringLiteral("Cliente %1").arg(riga);
    d.codiceDestinatario = QStringLiteral("IT0987654321");
    return d;
  }

  // Checks the whole structure of an index against the official schema. Since codice starts at -1,
  // an xmllint that never ran fails the check just as an invalid file does.
  void ValidaSchema(const QString& file) {
    QO_SALTA_SENZA_ORACOLI();
    int codice = -1;
    const QString uscita =
        Esegui(QStringLiteral("xmllint"),
               {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                test::PercorsoOracolo(QStringLiteral("sincro/Unisincro_vers.02.xsd")), file},
               &codice);
    EXPECT_EQ(codice, 0) << uscita.toStdString();
  }

  QString cartella_;
};

TEST_F(IndiceConservazioneTest, NomiDelLottoDalLatoAnnoENumero) {
  // The side chooses both the letter of the identifier and the word in the file names. The batch
  // number is padded to at least three digits and never cut: 7 gives 007, while 1234 stays 1234.
  struct Caso {
    const char* nome;
    bool acquisti;
    int anno, lotto;
    const char *id, *indice, *rapporto;
  } casi[] = {
      {"vendite", false, 2024, 1, "_ID_V2024-001", "File_di_chiusura_Vendite_001_Anno_2024",
       "Rapporto_di_Versamento_Vendite_001_Anno_2024"},
      {"acquisti", true, 2023, 7, "_ID_A2023-007", "File_di_chiusura_Acquisti_007_Anno_2023",
       "Rapporto_di_Versamento_Acquisti_007_Anno_2023"},
      {"lotto lungo", false, 2024, 1234, "_ID_V2024-1234", "File_di_chiusura_Vendite_1234_Anno_2024",
       "Rapporto_di_Versamento_Vendite_1234_Anno_2024"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const NomiConservazione n = NomiFileConservazione(c.acquisti, c.anno, c.lotto);
    EXPECT_EQ(n.identificativo, QString::fromLatin1(c.id));
    EXPECT_EQ(n.nomeIndice, QString::fromLatin1(c.indice));
    EXPECT_EQ(n.nomeRapporto, QString::fromLatin1(c.rapporto));
  }
  // The flag selects the extension. The capital X of .Xml counts, because on a case-sensitive file
  // system .xml would be a different file.
  EXPECT_EQ(PercorsoIndiceConservazione(QStringLiteral("/d"), QStringLiteral("F"), true), QStringLiteral("/d/F.Xml"));
  EXPECT_EQ(PercorsoIndiceConservazione(QStringLiteral("/d"), QStringLiteral("F"), false), QStringLiteral("/d/F.txt"));
  EXPECT_EQ(PercorsoRapportoVersamento(QStringLiteral("/d"), QStringLiteral("R")), QStringLiteral("/d/R.Xml"));
}

TEST_F(IndiceConservazioneTest, LIndiceSiValidaEOgniImprontaEQuellaDiSha256sum) {
  // The three inputs differ in size and content: 5000 bytes, a short text, and 9 + 70000 = 70009
  // bytes that include non-text values. Digests are thus also compared on a file longer than 64
  // KiB.
  const QString a = CreaFile(QStringLiteral("IT01234567890_00001.xml.p7m"), QByteArray(5000, 'a'));
  const QString b = CreaFile(QStringLiteral("IT01234567890_00002.xml"), "<x>fattura</x>\n");
  const QString c = CreaFile(QStringLiteral("Fattura 3.pdf"), QByteArray("%PDF-1.4\n") + QByteArray(70000, '\x01'));
  const QString indice = cartella_ + QStringLiteral("/File_di_chiusura_Vendite_001_Anno_2024.Xml");
  const std::vector<DocumentoConservazione> docs = {Doc(1, a), Doc(2, b), Doc(3, c)};
  // Both passes write to the same path, so the second one also shows that an existing index is
  // replaced. The ente field is filled in both, which leaves the personaFisica flag as the only
  // difference.
  for (bool personaFisica : {true, false}) {
    SCOPED_TRACE(personaFisica ? "responsabile persona fisica" : "responsabile ente");
    LottoConservazione l = Lotto();
    l.responsabile.personaFisica = personaFisica;
    l.responsabile.ente = QStringLiteral("Conserva S.r.l.");
    const EsitoFileConservazione e = CreaIndiceConservazione(l, docs, indice);
    ASSERT_TRUE(e.scritto) << e.errore.toStdString();
    EXPECT_EQ(e.inclusi, (std::vector<int>{1, 2, 3}));
    ValidaSchema(indice);
    // Matching on local-name() ignores namespaces, so the expression needs no prefix bound to the
    // schema's namespace.
    const QStringList nomi = XPath(indice, QStringLiteral("//*[local-name()='File']/*[local-name()='ID']/text()"));
    const QStringList impronte = XPath(indice, QStringLiteral("//*[local-name()='File']/*[local-name()='Hash']/text()"));
    // These size checks must stop the test, because the loop below indexes both lists up to
    // position 2.
    ASSERT_EQ(nomi.size(), 3);
    ASSERT_EQ(impronte.size(), 3);
    // Names and digests are matched by position, so the index has to keep the order of docs as
    // well as the right values.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(nomi[i], QFileInfo(docs[static_cast<std::size_t>(i)].file).fileName());
      EXPECT_EQ(impronte[i], Sha256Esterno(docs[static_cast<std::size_t>(i)].file));
    }
    const QStringList funzioni = XPath(indice, QStringLiteral("//*[local-name()='Hash']/@*[local-name()='function']"));
    ASSERT_EQ(funzioni.size(), 3);
    EXPECT_TRUE(funzioni[0].contains(QStringLiteral("SHA-256")));
  }
}

TEST_F(IndiceConservazioneTest, IlRiferimentoTemporaleHaLoScostamentoRealeDelFusoOrario) {
  // The offset is the local zone's at that moment: the test sets the zone of Italy and asks
  // date(1) for the same moments.
  const QByteArray tzPrima = qgetenv("TZ");
  // The zone is changed for this process, and tzset makes the C library read it again. The earlier
  // value was saved first so that it can be put back for the tests that follow.
  qputenv("TZ", "Europe/Rome");
  tzset();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Rome"));
  const QString file = CreaFile(QStringLiteral("a.xml"), "<a/>");
  const QString indice = cartella_ + QStringLiteral("/indice.Xml");
  // One winter and one summer moment are needed: Italy is at +01:00 in January and at +02:00 in
  // July, so a fixed offset would satisfy only one of the two passes.
  for (const QDateTime& t : {QDateTime(QDate(2025, 1, 31), QTime(10, 20, 30)),
                             QDateTime(QDate(2024, 7, 15), QTime(23, 59, 1))}) {
    SCOPED_TRACE(t.toString(Qt::ISODate).toStdString());
    LottoConservazione l = Lotto();
    l.riferimentoTemporale = t;
    ASSERT_TRUE(CreaIndiceConservazione(l, {Doc(1, file)}, indice).scritto);
    // The date program reads the text as local time in the zone passed through env, and %:z prints
    // the offset with a colon. The first moment gives 2025-01-31T10:20:30+01:00.
    const QString atteso =
        Esegui(QStringLiteral("date"),
               {QStringLiteral("-d"), t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                QStringLiteral("+%Y-%m-%dT%H:%M:%S%:z")},
               nullptr, env)
            .trimmed();
    // Two empty strings would compare equal, so a date program that did not run has to stop the
    // test here.
    ASSERT_FALSE(atteso.isEmpty());
    const QStringList info = XPath(indice, QStringLiteral("//*[local-name()='TimeInfo']/text()"));
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0], atteso);
    ValidaSchema(indice);
  }
  // A null array means that TZ was not set at all, which differs from being set to an empty value.
  // Each case is restored as it was, and tzset then applies it.
  if (tzPrima.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", tzPrima);
  tzset();
}

TEST_F(IndiceConservazioneTest, NomiConAccentiEAmpersandSonoScrittiInUtf8EComeSono) {
  // This file name ends up both in an attribute and in element text, so the quotes, the ampersand
  // and the accent have to survive both kinds of escaping.
  const QString file = CreaFile(QStringLiteral("Fattura \"Forlì\" & C.xml"), "<a/>");
  DocumentoConservazione d = Doc(1, file);
  d.nomeDestinatario = QStringLiteral("Società Forlì & Figli <Snc>");
  // This makes 6 + 50 = 56 characters against the 40 expected below, while the number of 120
  // digits pushes the subject past its 100. Both values therefore exercise the cutting.
  d.cognomeDestinatario = QStringLiteral("Perché") + QString(50, QLatin1Char('x'));
  d.numero = QString(120, QLatin1Char('9'));
  const QString indice = cartella_ + QStringLiteral("/indice.Xml");
  ASSERT_TRUE(CreaIndiceConservazione(Lotto(), {d}, indice).scritto);
  ValidaSchema(indice);
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(indice, dati));
  // The declaration is checked on the raw bytes, because XPath works on the decoded document and
  // would not show it.
  EXPECT_TRUE(dati.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << dati.left(60).toStdString();
  // Returns the first line of the result, or an empty string when nothing was printed. An absent
  // element and an empty one look the same here, which is why absence is tested with count().
  const auto uno = [&](const char* xpath) {
    const QStringList v = XPath(indice, QString::fromLatin1(xpath));
    return v.isEmpty() ? QString() : v.first();
  };
  // xmllint prints text as it is read (entities resolved), attributes with their quotes.
  EXPECT_EQ(uno("string(//destinatario/nome)"), QStringLiteral("Società Forlì & Figli <Snc>"));
  // What must remain is "Perché" followed by 34 x. The limit counts characters and not bytes,
  // since the é takes two bytes in UTF-8.
  EXPECT_EQ(uno("string(//destinatario/cognome)"), (QStringLiteral("Perché") + QString(50, QLatin1Char('x'))).left(40));
  EXPECT_EQ(uno("string(//Documento/@IDDocumento)"), QStringLiteral("Fattura \"Forlì\" & C.xml"));
  EXPECT_EQ(uno("string(//*[local-name()='File']/*[local-name()='ID'])"), QStringLiteral("Fattura \"Forlì\" & C.xml"));
  EXPECT_EQ(uno("string-length(//oggettodocumento)"), QStringLiteral("100"));
  // An empty value leaves its line out (the producer has no surname).
  EXPECT_EQ(uno("count(//soggettoproduttore/cognome)"), QStringLiteral("0"));
}

TEST_F(IndiceConservazioneTest, UnFileMancanteELasciatoFuoriESegnalatoDopoIlSalvataggio) {
  const QString a = CreaFile(QStringLiteral("a.xml"), "<a/>");
  const QString indice = cartella_ + QStringLiteral("/indice.Xml");
  // One document has its file, one points to a path that does not exist and one has an empty path.
  // The last two are treated alike: both are listed in mancanti, and the index is still written
  // for the first.
  const EsitoFileConservazione e = CreaIndiceConservazione(
      Lotto(), {Doc(1, a), Doc(2, cartella_ + QStringLiteral("/manca.xml")), Doc(3, QString())}, indice);
  ASSERT_TRUE(e.scritto);
  EXPECT_EQ(e.inclusi, std::vector<int>{1});
  EXPECT_EQ(e.mancanti, (std::vector<int>{2, 3}));
  ValidaSchema(indice);
  // The list is searched for an element equal to the whole text, so the wording counts down to the
  // two spaces before the dash.
  EXPECT_TRUE(porta().testiMostrati().contains(
      QStringLiteral("Errore: Per i seguenti numeri progressivi (2  - 3) non è stato trovato il file documento")))
      << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(IndiceConservazioneTest, UnFileIlleggibileNonScriveNullaELasciaIlVecchioIndice) {
  const QString a = CreaFile(QStringLiteral("a.xml"), "<a/>");
  // A regular file that opens but whose read fails (EIO at offset 0), as a damaged disk does.
  const QString illeggibile = QStringLiteral("/proc/self/mem");
  // If this file were reported as not existing, document 2 would merely be left out as missing and
  // the index would be written without it. The test needs the other path, where the file is found
  // but cannot be read.
  ASSERT_TRUE(platform::EsisteFile(illeggibile));
  for (bool xml : {true, false}) {
    SCOPED_TRACE(xml ? "xml" : "testo");
    const QString indice = PercorsoIndiceConservazione(cartella_, QStringLiteral("indice"), xml);
    const QString rapporto = PercorsoRapportoVersamento(cartella_, QStringLiteral("rapporto"));
    // Seeding both targets with known content lets the checks below tell an untouched file from
    // one that was emptied, replaced or removed.
    for (const QString& f : {indice, rapporto}) ASSERT_TRUE(platform::SalvaFileIntero(f, "vecchio"));
    // The readable document comes first, so the failure arrives when there is already one good
    // entry that could have been written.
    const std::vector<DocumentoConservazione> docs = {Doc(1, a), Doc(2, illeggibile)};
    const EsitoFileConservazione e = xml ? CreaIndiceConservazione(Lotto(), docs, indice)
                                         : CreaIndiceTesto(Lotto(), docs, indice);
    EXPECT_FALSE(e.scritto);
    // Document 1 was readable but still is not reported as included, because inclusi speaks of an
    // index that was really written.
    EXPECT_TRUE(e.inclusi.empty());
    EXPECT_FALSE(CreaRapportoVersamento(Lotto(), docs, rapporto).scritto);
    for (const QString& f : {indice, rapporto}) {
      QByteArray dati;
      ASSERT_TRUE(platform::LeggiFileIntero(f, dati));
      EXPECT_EQ(dati, QByteArray("vecchio"));
    }
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Nella lettura del file /proc/self/mem"))) << e.errore.toStdString();
  }
}

TEST_F(IndiceConservazioneTest, UnDiscoPienoNonLasciaMezzoIndice) {
  const QString a = CreaFile(QStringLiteral("a.xml"), QByteArray(100, 'a'));
  const QString indice = cartella_ + QStringLiteral("/indice.Xml");
  ASSERT_TRUE(platform::SalvaFileIntero(indice, "vecchio"));
  std::vector<DocumentoConservazione> docs;
  for (int i = 1; i <= 40; ++i) docs.push_back(Doc(i, a));
  EsitoFileConservazione e;
  {
    // The condition is tied to the life of pieno, which ends with the block, before the files are
    // read back. The result e is declared outside so that it outlives it.
    test::DiscoPieno pieno(2000);
    e = CreaIndiceConservazione(Lotto(), docs, indice);
  }
  EXPECT_FALSE(e.scritto);
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(indice, dati));
  EXPECT_EQ(dati, QByteArray("vecchio"));
  EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Nella scrittura del file "))) << e.errore.toStdString();
  // Only the input and the old index may remain in the folder, so a partial or temporary file left
  // by the failed write would be caught here.
  for (const QString& n : QDir(cartella_).entryList(QDir::Files))
    EXPECT_TRUE(n == QLatin1String("a.xml") || n == QLatin1String("indice.Xml")) << n.toStdString();
}

TEST_F(IndiceConservazioneTest, NessunFileDaElencareNonScriveUnIndiceVuoto) {
  const QString indice = cartella_ + QStringLiteral("/indice.Xml");
  // With one good document a missing file is only reported, but here nothing is left to list, so
  // the call must fail without creating the file.
  const EsitoFileConservazione e =
      CreaIndiceConservazione(Lotto(), {Doc(1, cartella_ + QStringLiteral("/manca.xml"))}, indice);
  EXPECT_FALSE(e.scritto);
  EXPECT_FALSE(QFileInfo::exists(indice));
}

TEST_F(IndiceConservazioneTest, IlRapportoElencaNomiEImpronteDiSha256sum) {
  const QString a = CreaFile(QStringLiteral("a.xml"), "<a/>");
  const QString b = CreaFile(QStringLiteral("b.xml.p7m"), QByteArray(3000, 'b'));
  const QString rapporto = cartella_ + QStringLiteral("/Rapporto_di_Versamento_Vendite_001_Anno_2024.Xml");
  ASSERT_TRUE(CreaRapportoVersamento(Lotto(), {Doc(1, a), Doc(2, b)}, rapporto).scritto);
  int codice = -1;
  // No schema is given for the report, so this checks only that it is well-formed XML. The XPath
  // checks below cover its content.
  Esegui(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), rapporto}, &codice);
  EXPECT_EQ(codice, 0);
  // The identifier is that of the batch with RDV in front: _ID_V2024-001 becomes RDV_ID_V2024-001.
  EXPECT_EQ(XPath(rapporto, QStringLiteral("string(/RdV/Dati/ID)")).value(0), QStringLiteral("RDV_ID_V2024-001"));
  // The value is joined from three fields: "31/01/2025", "9" and "5" become 2025-01-31T09:05:00,
  // with the day order turned round, zeros added and seconds set to 00.
  EXPECT_EQ(XPath(rapporto, QStringLiteral("string(/RdV/Dati/DataCreazione)")).value(0),
            QStringLiteral("2025-01-31T09:05:00"));
  EXPECT_EQ(XPath(rapporto, QStringLiteral("/RdV/PdV_FileGroup/File/NomeFile/text()")),
            (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml.p7m")}));
  EXPECT_EQ(XPath(rapporto, QStringLiteral("/RdV/PdV_FileGroup/File/Hash/text()")),
            (QStringList{Sha256Esterno(a), Sha256Esterno(b)}));
  EXPECT_EQ(XPath(rapporto, QStringLiteral("/RdV/PdV_FileGroup/File/AlgoritmoHash/text()")).value(0),
            QStringLiteral("SHA-256"));
  // A blank creation date leaves its line out.
  LottoConservazione l = Lotto();
  // The hour and minutes stay filled in, which shows that a blank date alone is enough to drop the
  // element.
  l.dataCreazione.clear();
  ASSERT_TRUE(CreaRapportoVersamento(l, {Doc(1, a)}, rapporto).scritto);
  EXPECT_EQ(XPath(rapporto, QStringLiteral("count(/RdV/Dati/DataCreazione)")).value(0), QStringLiteral("0"));
}

TEST_F(IndiceConservazioneTest, LIndiceDiTestoHaColonneFisseEImpronteDiSha256sum) {
  const QString a = CreaFile(QStringLiteral("IT01234567890_00001.xml"), QByteArray(1234, 'a'));
  const QString indice = cartella_ + QStringLiteral("/indice.txt");
  ASSERT_TRUE(CreaIndiceTesto(Lotto(), {Doc(1, a)}, indice).scritto);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(indice, righe));
  ASSERT_GE(righe.size(), 2);
  // The heading fixes the column starts: 9 + 36 = 45 for the date, 45 + 6 + 6 = 57 for the size
  // and 57 + 4 + 7 = 68 for the digest. The slices of the row below use the same numbers, so they
  // must change together.
  EXPECT_EQ(righe[0], QStringLiteral("Nome File") + QString(36, QLatin1Char(' ')) + QStringLiteral("  Data") +
                          QString(6, QLatin1Char(' ')) + QStringLiteral("byte") + QString(7, QLatin1Char(' ')) +
                          QStringLiteral("Indice calcolato con algoritmo SHA 256"));
  const QString r = righe[1];
  EXPECT_EQ(r.left(45).trimmed(), QStringLiteral("IT01234567890_00001.xml"));
  // The date column holds the day the file was last modified and not the document's date, which is
  // 15/03/2024 in Doc.
  EXPECT_EQ(r.mid(45, 12).trimmed(), QFileInfo(a).lastModified().date().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(r.mid(57, 11).trimmed(), QStringLiteral("1234"));
  // The slice runs to the end of the line and is not trimmed, so nothing may follow the digest,
  // not even a blank.
  EXPECT_EQ(r.mid(68), Sha256Esterno(a));
}

}  // namespace
}  // namespace qo
