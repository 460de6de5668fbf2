/*
 * Checks functions that build and split file paths, edit extensions, copy and rename files, and
 * clean electronic-invoice XML. Path and name tests compare returned strings with tables of
 * expected values; file tests write input, run the function and read the bytes back. The XML
 * clean-up functions return the path of a working copy, so the tests compare both the copy and its
 * source. Longer tests chain them: decode Base64, extract the invoice, drop block markers, clean
 * the lines. Results depend on global folders such as DirDati and DirTmp, and user warnings are
 * collected by porta().
 */
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qo {
namespace {

class NomiFileTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Reading the result drops whatever the base setup left pending, because some tests later
    // expect RisultatoIOPendente() to be IO_OK.
    platform::LeggiRisultatoIO();
  }

  // Creates parent folders first, so a name such as "firmati/fattura.xml" works. The open mode has
  // no text flag, so the bytes land on disk exactly as given, and the destructor of QFile closes
  // the file before the path is used.
  QString Scrivi(const QString& nome, const QByteArray& dati) {
    const QString p = Percorso(nome);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // EXPECT rather than ASSERT, since ASSERT macros need a function that returns void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }
  // A file that cannot be opened gives an empty array, just like an empty file, so tests that must
  // tell the two apart also ask QFile::exists.
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Builds the path without checking that the sample exists; tests that call it run
  // QO_SALTA_SENZA_ORACOLI() first.
  static QString Campione(const QString& nome) {
    return test::PercorsoOracolo(QStringLiteral("fatturapa/samples/") + nome);
  }
  // Lines of a file whatever its line ends, for comparing texts written with CR LF.
  static QList<QByteArray> RigheDi(const QByteArray& dati) {
    QByteArray d = dati;
    d.replace("\r\n", "\n");
    QList<QByteArray> righe = d.split('\n');
    // A closing line end leaves one empty piece after the split: "a\nb\n" gives a, b and "".
    // Dropping it makes that text equal to "a\nb", while a real blank line before the end still
    // counts.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
  }
  // Pulls tokens until the end of the document. QXmlStreamReader also reports atEnd() after an
  // error, so the loop stops on malformed input and hasError() then tells the two endings apart.
  static bool XmlBenFormato(const QByteArray& dati, QString* errore) {
    QXmlStreamReader lettore(dati);
    while (!lettore.atEnd()) lettore.readNext();
    // The pointer may be null when the caller wants just the verdict.
    if (errore) *errore = lettore.errorString();
    return !lettore.hasError();
  }
};

// --- Paths -------------------------------------------------------------------------------

TEST_F(NomiFileTest, PercorsoCompletoUnisceCartellaENome) {
  struct Caso {
    const char* nome;
    QString cartella, file, atteso;
  };
  // With a folder given, a name that climbs or is absolute keeps only its last part, while
  // "Sub\\x.txt" keeps its subfolder. Without a folder, a plain name goes to DirDati, but one with
  // a drive or a leading separator stays where it points. A folder starting with a dot is taken
  // relative to DirDati.
  const Caso casi[] = {
      {"cartella Windows", "C:\\A", "x.txt", "C:/A/x.txt"},
      {"cartella con barra finale", "C:\\A\\", "x.txt", "C:/A/x.txt"},
      {"cartella Linux", "/srv/dati/", "x.txt", "/srv/dati/x.txt"},
      {"senza cartella: nei Dati", "", "x.txt", DirDati + "/x.txt"},
      {"senza cartella, con unita'", "", "D:x.txt", "D:x.txt"},
      {"senza cartella, assoluto Windows", "", "\\Dati\\x.txt", "/Dati/x.txt"},
      {"senza cartella, assoluto", "", "/srv/x.txt", "/srv/x.txt"},
      {"cartella relativa ai Dati", ".Archivi", "x.dat", DirDati + "/Archivi/x.dat"},
      {"nome che risale", "/srv/dati", "..\\..\\etc\\passwd", "/srv/dati/passwd"},
      {"nome assoluto in una cartella", "/srv/dati", "/etc/passwd", "/srv/dati/passwd"},
      {"nome di soli punti", "/srv/dati", "..", "/srv/dati/Temp"},
      {"sottocartella ammessa", "/srv/dati", "Sub\\x.txt", "/srv/dati/Sub/x.txt"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(PercorsoCompleto(c.cartella, c.file), c.atteso);
  }
  // The name ".." also ends up as Temp, yet without the warning that a blank name raises in the
  // next test.
  EXPECT_TRUE(porta().messaggi.empty());
}

// A name of two spaces counts as empty: the path falls back to Temp and one warning quotes the
// folder as passed, backslash included.
TEST_F(NomiFileTest, PercorsoCompletoConNomeVuotoAvvisaEUsaTemp) {
  EXPECT_EQ(PercorsoCompleto(QStringLiteral("C:\\A"), QStringLiteral("  ")),
            QStringLiteral("C:/A/Temp"));
  // ASSERT stops the test here, since indexing an empty list on the next line would be undefined.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Attenzione: Nome File Vuoto \"C:\\A\""));
  EXPECT_EQ(PercorsoCompletoSeNome(QStringLiteral("C:\\A"), QString()), QString());
  // Still one message: PercorsoCompletoSeNome answers an empty name with an empty path and raises
  // no warning of its own.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

// Unlike PercorsoCompleto, a name that already holds a separator ignores the folder: "a\\b.txt"
// with "/srv" gives "a/b.txt". With no folder, "D:x.txt" is joined to DirDati instead of being
// left alone.
TEST_F(NomiFileTest, CompletaPercorsoLasciaIPercorsiDelChiamante) {
  EXPECT_EQ(CompletaPercorso(QStringLiteral("/srv"), QStringLiteral("a\\b.txt")),
            QStringLiteral("a/b.txt"));
  EXPECT_EQ(CompletaPercorso(QString(), QStringLiteral("D:x.txt")),
            DirDati + QStringLiteral("/D:x.txt"));
  EXPECT_EQ(CompletaPercorso(QStringLiteral("/srv"), QStringLiteral("x.txt")),
            QStringLiteral("/srv/x.txt"));
}

TEST_F(NomiFileTest, CartelleRelativeESottocartelle) {
  EXPECT_EQ(RisolviCartellaRelativa(QStringLiteral(".Archivi")),
            DirDati + QStringLiteral("/Archivi"));
  EXPECT_EQ(RisolviCartellaRelativa(QStringLiteral(".\\Archivi")),
            DirDati + QStringLiteral("/Archivi"));
  // A lone dot is the data folder itself, with no separator added at the end.
  EXPECT_EQ(RisolviCartellaRelativa(QStringLiteral(".")), DirDati);
  EXPECT_EQ(RisolviCartellaRelativa(QStringLiteral("C:\\Dati")), QStringLiteral("C:/Dati"));
  EXPECT_EQ(CartellaOData(QStringLiteral(" ")), DirDati);
  EXPECT_EQ(CartellaSistema(), DirSys);
  // The folder of the file wins; the fallback ".X" is resolved only when the file name is empty,
  // as in the next case.
  EXPECT_EQ(CartellaDelFile(QStringLiteral(".X"), QStringLiteral("C:\\A\\f.txt")),
            QStringLiteral("C:/A"));
  EXPECT_EQ(CartellaDelFile(QStringLiteral(".X"), QString()), DirDati + QStringLiteral("/X"));
  EXPECT_EQ(PercorsoSottocartella(QStringLiteral("/a"), QStringLiteral("Pdf")),
            QStringLiteral("/a/Pdf"));
  // Separators on both sides of the joint merge into one, and a backslash becomes a slash. When
  // either side is empty, the other comes back alone.
  EXPECT_EQ(PercorsoSottocartella(QStringLiteral("/a/"), QStringLiteral("\\Pdf")),
            QStringLiteral("/a/Pdf"));
  EXPECT_EQ(PercorsoSottocartella(QString(), QStringLiteral("Pdf")), QStringLiteral("Pdf"));
  EXPECT_EQ(PercorsoSottocartella(QStringLiteral("/a"), QString()), QStringLiteral("/a"));
  EXPECT_EQ(CartellaPdf(QStringLiteral(".Archivi")), DirDati + QStringLiteral("/Archivi/Pdf"));
  EXPECT_EQ(CartellaXml(QStringLiteral("/a")), QStringLiteral("/a/Xml"));
  EXPECT_EQ(CartellaDocPdf(QStringLiteral("/a")), QStringLiteral("/a/DocPdf"));
  EXPECT_EQ(PercorsoFileTmp(QStringLiteral("x")), DirTmp + QStringLiteral("/x"));
  EXPECT_EQ(PercorsoFileAltri(QStringLiteral("x")), DirAltri + QStringLiteral("/x"));
  EXPECT_EQ(PercorsoFileProgramma(QStringLiteral("x")), DirProgramma + QStringLiteral("/x"));
  // An empty folder leaves the name bare and does not stand for DirDati here, unlike in
  // PercorsoCompleto.
  EXPECT_EQ(PercorsoInCartella(QString(), QStringLiteral("x")), QStringLiteral("x"));
  // A new company's folders are named relative to the data folder (".Archivi/Xml"): the files
  // in them lie there, never in the process's working directory.
  EXPECT_EQ(PercorsoInCartella(QStringLiteral(".Archivi/Xml/"), QStringLiteral("IT1_00001.xml")),
            DirDati + QStringLiteral("/Archivi/Xml/IT1_00001.xml"));
  EXPECT_EQ(PercorsoInCartella(QStringLiteral(".Archivi/"), QStringLiteral("Conti.Dat")),
            DirDati + QStringLiteral("/Archivi/Conti.Dat"));
  // Only the last part of the second argument is used: "C:\\b\\doc.txt" becomes doc.txt, then
  // doc.pdf, placed in "/a".
  EXPECT_EQ(PercorsoConEstensione(QStringLiteral("/a"), QStringLiteral("C:\\b\\doc.txt"),
                                  QStringLiteral("pdf")),
            QStringLiteral("/a/doc.pdf"));
  EXPECT_EQ(PercorsoNomeInCartella(QStringLiteral("/a"), QStringLiteral("C:\\b\\doc.txt")),
            QStringLiteral("/a/doc.txt"));
}

TEST_F(NomiFileTest, CartellaSuperiore) {
  // The parent keeps its closing slash. A separator at the end of the input is ignored, so
  // "C:\\A\\B" and "C:\\A\\B\\" both give "C:/A/", and outer spaces are trimmed. A path with
  // nothing above it, such as "abc" or "/", gives an empty string.
  const std::pair<const char*, const char*> casi[] = {{"C:\\A\\B", "C:/A/"},
                                                      {"C:\\A\\B\\", "C:/A/"},
                                                      {"abc", ""},
                                                      {" /srv/a/b ", "/srv/a/"},
                                                      {"/x", "/"},
                                                      {"/", ""},
                                                      {"", ""}};
  for (const auto& [percorso, atteso] : casi) {
    SCOPED_TRACE(percorso);
    EXPECT_EQ(CartellaSuperiore(QString::fromLatin1(percorso)), QString::fromLatin1(atteso));
  }
}

// --- Names -------------------------------------------------------------------------------

TEST_F(NomiFileTest, EstensioneAlPiuSetteCaratteriDopoLUltimoPunto) {
  // The result is the zero-based index of the last dot, or -1 if a separator or more than seven
  // characters follow it. "a.bcdefgh" has seven and gives 1; "abc.defghijk" has eight and gives
  // -1. A final dot counts as an empty extension, so "name." gives 4.
  const std::pair<const char*, int> casi[] = {
      {"a.bcdefgh", 1},   {"abc.defghijk", -1}, {"senza", -1},   {"name.", 4}, {"a.b.c", 3},
      {"dir.x/file", -1}, {"C:\\d.x\\f", -1},   {".profile", 0}, {"", -1}};
  for (const auto& [nome, atteso] : casi) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(PosizioneEstensione(QString::fromLatin1(nome)), atteso);
  }
  EXPECT_EQ(EstensioneFile(QStringLiteral("report.final.pdf")), QStringLiteral("pdf"));
  EXPECT_EQ(EstensioneODefault(QStringLiteral("report"), QStringLiteral("txt")),
            QStringLiteral("txt"));
  // Case and outer spaces are ignored, but the whole extension must match, so "pdfx" is not "pdf".
  EXPECT_TRUE(HaEstensione(QStringLiteral("a.PDF"), QStringLiteral(" pdf ")));
  EXPECT_FALSE(HaEstensione(QStringLiteral("a.pdfx"), QStringLiteral("pdf")));
  EXPECT_EQ(TogliEstensione(QStringLiteral("name.")), QStringLiteral("name"));
  EXPECT_EQ(TogliEstensione(QStringLiteral("C:\\d.x\\f")), QStringLiteral("C:\\d.x\\f"));
  EXPECT_EQ(CambiaEstensione(QStringLiteral("a.txt"), QStringLiteral("pdf")),
            QStringLiteral("a.pdf"));
  // A blank name stays empty instead of becoming ".pdf"; AggiungiEstensione does the same below.
  EXPECT_EQ(CambiaEstensione(QStringLiteral(" "), QStringLiteral("pdf")), QString());
  EXPECT_EQ(AggiungiEstensione(QStringLiteral("a"), QStringLiteral("pdf")),
            QStringLiteral("a.pdf"));
  // An existing extension is kept; use CambiaEstensione to replace it.
  EXPECT_EQ(AggiungiEstensione(QStringLiteral("a.txt"), QStringLiteral("pdf")),
            QStringLiteral("a.txt"));
  EXPECT_EQ(AggiungiEstensione(QString(), QStringLiteral("pdf")), QString());
  // The limit of seven characters does not apply here: "lunghissima" has eleven and is still
  // replaced. A dot inside a folder name is left alone, so the next case appends ".x" to the file
  // name.
  EXPECT_EQ(SostituisciEstensione(QStringLiteral("a.lunghissima"), QStringLiteral("x")),
            QStringLiteral("a.x"));
  EXPECT_EQ(SostituisciEstensione(QStringLiteral("C:\\d.x\\f"), QStringLiteral("x")),
            QStringLiteral("C:\\d.x\\f.x"));
}

TEST_F(NomiFileTest, PartiDelNome) {
  const QString p = QStringLiteral("C:\\Dati\\Fatt.2024.xml");
  EXPECT_EQ(NomeFileNudo(p), QStringLiteral("Fatt.2024"));
  // Goes further than NomeFileNudo, which drops just ".xml": here ".2024" is gone too.
  EXPECT_EQ(NomeFileStampabile(p), QStringLiteral("Fatt"));
  EXPECT_EQ(NomeFileSenzaCartella(p), QStringLiteral("Fatt.2024.xml"));
  // A drive prefix counts as a folder even with no separator after it.
  EXPECT_EQ(NomeFileSenzaCartella(QStringLiteral("D:x.txt")), QStringLiteral("x.txt"));
  EXPECT_EQ(NomeFileSenzaCartella(QStringLiteral("/srv/a/b")), QStringLiteral("b"));
  EXPECT_EQ(CartellaFile(p), QStringLiteral("C:/Dati"));
  // The root keeps its slash, because "C:" alone would mean the current folder of that drive;
  // deeper folders come back without one.
  EXPECT_EQ(CartellaFile(QStringLiteral("C:\\x.txt")), QStringLiteral("C:/"));
  EXPECT_EQ(CartellaFile(QStringLiteral("/x.txt")), QStringLiteral("/"));
  EXPECT_EQ(CartellaFile(QStringLiteral("x.txt")), QString());
  // Unaccented letters, digits, hyphen and underscore survive; dot, slash and accented letters are
  // dropped. The space before the final accented letter remains once that letter is gone, so the
  // result can end in a space.
  EXPECT_EQ(SoloStampabili(QStringLiteral("  Àb-c_1.x/y é ")), QStringLiteral("b-c_1xy "));
  // Dots vanish without starting a new word, so "S.R.L." becomes "Srl", while a space does start
  // one.
  EXPECT_EQ(NomeFileDaTesto(QStringLiteral("MARIO ROSSI S.R.L.")), QStringLiteral("MarioRossiSrl"));
  EXPECT_TRUE(StessoNome(QStringLiteral(" abc\t"), QStringLiteral("ABC")));
  EXPECT_FALSE(StessoNome(QStringLiteral("abc"), QStringLiteral("abd")));
  EXPECT_EQ(PosSenzaMaiuscole(QStringLiteral("XML"), QStringLiteral("<?xml")), 2);
  // The answer is 3, where the case matches as well, and not 1, where only the letters match.
  EXPECT_EQ(PosSenzaMaiuscole(QStringLiteral("Ab"), QStringLiteral("xabAb")), 3);
  // An empty search text is reported as not found, whereas QString::indexOf would return 0.
  EXPECT_EQ(PosSenzaMaiuscole(QString(), QStringLiteral("x")), -1);
  EXPECT_EQ(PosSenzaMaiuscole(QStringLiteral("q"), QStringLiteral("x")), -1);
}

TEST_F(NomiFileTest, AccorciaNomeFile) {
  struct Caso {
    const char* percorso;
    int n;
    const char* atteso;
  };
  // The limit counts the extension: for 10, "verylongname.pdf" keeps six characters plus the four
  // of ".pdf". The folder is dropped first. The extension itself is never cut, so with a limit of
  // 2 or a negative one the result is ".pdf", longer than asked.
  const Caso casi[] = {{"C:\\x\\verylongname.pdf", 10, "verylo.pdf"},
                       {"C:\\x\\corto.pdf", 10, "corto.pdf"},
                       {"senzaestensione", 5, "senza"},
                       {"nome.pdf", 2, ".pdf"},
                       {"nome.pdf", -4, ".pdf"},
                       {"", 3, ""}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.percorso);
    EXPECT_EQ(AccorciaNomeFile(QString::fromLatin1(c.percorso), c.n),
              QString::fromLatin1(c.atteso));
  }
}

// --- Files -------------------------------------------------------------------------------

TEST_F(NomiFileTest, CancellaCreaECopia) {
  // Mixes LF, CR and CR LF and leaves the last line open: each of the three counts as one line
  // break, and the copy ends every line with CR LF, the last included.
  const QString a = Scrivi(QStringLiteral("a.txt"), "uno\ndue\rtre\r\nquattro");
  const QString b = Percorso(QStringLiteral("b.txt"));
  EXPECT_TRUE(CopiaFileTesto(a, b));
  EXPECT_EQ(Leggi(b), QByteArray("uno\r\ndue\r\ntre\r\nquattro\r\n"));
  // The same file under two spellings is never copied onto itself.
  EXPECT_FALSE(CopiaFileTesto(a, Percorso(QStringLiteral("./a.txt"))));
  EXPECT_FALSE(CopiaFileTesto(a, QStringLiteral(" ") + a.toUpper()));
  EXPECT_EQ(Leggi(a), QByteArray("uno\ndue\rtre\r\nquattro"));
  EXPECT_FALSE(CopiaFileTesto(Percorso(QStringLiteral("manca.txt")), b));
  // The failed copy from a missing source is reported by its return value alone; a result left
  // pending would be blamed on the next operation checked.
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);

  CreaFileVuoto(b);
  EXPECT_TRUE(QFile::exists(b));
  EXPECT_TRUE(Leggi(b).isEmpty());
  CancellaFileSeEsiste(b);
  EXPECT_FALSE(QFile::exists(b));
  CancellaFileSeEsiste(b);                                 // missing: nothing happens
  CreaFileVuoto(Percorso(QStringLiteral("Manca/c.txt")));  // folder missing: ignored
  EXPECT_EQ(platform::RisultatoIOPendente(), platform::IO_OK);
}

// --- XML clean-up ------------------------------------------------------------------------

TEST_F(NomiFileTest, AccentiETestoAscii) {
  // Grave and acute accents both turn into the plain letter plus an apostrophe, so each accented
  // letter takes two characters and the text grows.
  EXPECT_EQ(TogliAccenti(QStringLiteral("àèéìòùÀÈÉÌÒÙ")),
            QStringLiteral("a'e'e'io'u'A'E'E'I'O'U'"));
  // The tab and the euro sign each become one space, hence the two spaces at the end.
  EXPECT_EQ(TestoAscii(QStringLiteral("caffè\tal bar €")), QStringLiteral("caffe' al bar  "));
}

TEST_F(NomiFileTest, EstraiXmlFatturaTagliaIlTestoAttorno) {
  // The opening and closing tags have text around them on their own lines, and the prefix is ns2
  // rather than p. A stray q sits before "?>", and a second closing tag comes after the end of the
  // invoice.
  const QString src = Scrivi(QStringLiteral("busta.txt"),
                             "Da: sdi@pec\r\n"
                             "Oggetto: fattura\r\n"
                             "garbage <ns2:FatturaElettronica versione=\"FPR12\">\r\n"
                             "<?xml-stylesheet type=\"text/xsl\" href=\"f.xsl\"q?>\r\n"
                             "<A>1</A>\r\n"
                             "<B>2</B>\r\n"
                             "</ns2:FatturaElettronica> coda\r\n"
                             "testo dopo\r\n"
                             "x</ns2:FatturaElettronica>y\r\n");
  const QString dst = Percorso(QStringLiteral("estratto.xml"));
  EXPECT_TRUE(EstraiXmlFattura(src, dst));
  // Text before the opening tag and after the closing tag is cut, and so is the stray q. "testo
  // dopo" is dropped, yet the later line with another closing tag is kept up to that tag.
  EXPECT_EQ(Leggi(dst), QByteArray("<ns2:FatturaElettronica versione=\"FPR12\">\r\n"
                                   "<?xml-stylesheet type=\"text/xsl\" href=\"f.xsl\"?>\r\n"
                                   "<A>1</A>\r\n"
                                   "<B>2</B>\r\n"
                                   "</ns2:FatturaElettronica>\r\n"
                                   "x</ns2:FatturaElettronica>\r\n"));
}

TEST_F(NomiFileTest, EstraiXmlFatturaConMenoDiCinqueRigheNonLasciaNulla) {
  const QString src =
      Scrivi(QStringLiteral("corto.txt"),
             "<?xml version=\"1.0\"?>\r\n<p:FatturaElettronica>\r\n</p:FatturaElettronica>\r\n");
  // The destination already has content, to show that a failed extraction deletes the old file
  // too, so that it cannot pass for a new result.
  const QString dst = Scrivi(QStringLiteral("vecchio.xml"), "precedente");
  EXPECT_FALSE(EstraiXmlFattura(src, dst));
  EXPECT_FALSE(QFile::exists(dst));
  // Same file: nothing, the source stays as it was.
  const QByteArray prima = Leggi(src);
  // Equal paths must be refused before the destination is deleted, or the source would be lost.
  // The next call spells the same file with "./" and is refused too.
  EXPECT_FALSE(EstraiXmlFattura(src, src));
  EXPECT_FALSE(EstraiXmlFattura(src, Percorso(QStringLiteral("./corto.txt"))));
  EXPECT_EQ(Leggi(src), prima);
}

TEST_F(NomiFileTest, EstraiXmlFatturaDaUnFileFirmato) {
  QO_SALTA_SENZA_ORACOLI();
  const QString p7m = Campione(QStringLiteral("signed/IT01234567890_FPR03.xml.p7m"));
  const QByteArray originale = Leggi(p7m);
  const QString xml = Percorso(QStringLiteral("firmato.xml"));
  ASSERT_TRUE(EstraiXmlFattura(p7m, xml));
  const QByteArray estratto = Leggi(xml);
  EXPECT_TRUE(estratto.startsWith("<?xml"));
  // The closing tag is matched without its prefix, which varies between invoices, and after
  // trimming the final line end.
  EXPECT_TRUE(estratto.trimmed().endsWith("FatturaElettronica>"));
  QString errore;
  EXPECT_TRUE(XmlBenFormato(estratto, &errore)) << errore.toStdString();
  EXPECT_EQ(Leggi(p7m), originale);
}

// A block marker is byte 4 plus the characters of its length. The cleaned text goes to a file of
// the same name in DirTmp, whatever subfolder the source is in.
TEST_F(NomiFileTest, TogliMarcatoriBlocchiLavoraSuUnaCopia) {
  struct Caso {
    const char* nome;
    QByteArray dati, atteso;
  };
  // Normally three characters after byte 4 go with it; a line break counts as one, so "\r\nXcd"
  // leaves just d. If the three are printable, only the first goes: XYZ leaves YZ. Near the end of
  // the text, fewer may follow. The first case passes its size, 10, because the zero byte would
  // end the string early, and the literals are split so that letters such as d are not read as hex
  // digits.
  const Caso casi[] = {
      {"lunghezza non stampabile",
       QByteArray("abc\x04\x82\x01\x00"
                  "def",
                  10),
       "abcdef\r\n"},
      {"byte 82 passato in UTF-8",
       QByteArray("ab\x04\xE2\x80\x9A\x10\x20"
                  "cd"),
       "abcd\r\n"},
      {"a capo nell'intestazione", QByteArray("ab\x04\r\nXcd"), "abd\r\n"},
      {"tre caratteri stampabili", QByteArray("ab\x04XYZcd"), "abYZcd\r\n"},
      {"byte 4 finale", QByteArray("ab\x04X"), "ab\r\n"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString file = Scrivi(QStringLiteral("firmati/fattura.xml"), c.dati);
    bool modificato = false;
    const QString copia = TogliMarcatoriBlocchi(file, &modificato);
    EXPECT_EQ(copia, DirTmp + QStringLiteral("/fattura.xml"));
    EXPECT_TRUE(modificato);
    EXPECT_EQ(Leggi(copia), c.atteso);
    EXPECT_EQ(Leggi(file), c.dati) << "the original is never touched";
  }
  const QString senza = Scrivi(QStringLiteral("pulito.xml"), "<a>\n</a>");
  // Starts as true so that the check below proves the function sets the flag to false itself.
  bool modificato = true;
  const QString copia = TogliMarcatoriBlocchi(senza, &modificato);
  EXPECT_FALSE(modificato);
  // With no marker found the copy is identical: the LF stays and no final line end is added.
  EXPECT_EQ(Leggi(copia), QByteArray("<a>\n</a>"));
  EXPECT_EQ(TogliMarcatoriBlocchi(Percorso(QStringLiteral("manca.xml"))), QString());
}

TEST_F(NomiFileTest, TogliMarcatoriBlocchiRicomponeUnaFatturaAPezzi) {
  QO_SALTA_SENZA_ORACOLI();
  // A signed file whose content is split in blocks of 1000 bytes, each after the header
  // 04 82 03 E8, as a signing tool writes them.
  const QByteArray fattura = Leggi(Campione(QStringLiteral("invoices/IT01234567890_FPA01.xml")));
  ASSERT_FALSE(fattura.isEmpty());
  QByteArray aPezzi;
  // 03 E8 is 1000. The last block is usually shorter but carries the same header, so the text must
  // come back whole even when the stated length exceeds what is left.
  for (qsizetype i = 0; i < fattura.size(); i += 1000)
    aPezzi += QByteArray("\x04\x82\x03\xE8", 4) + fattura.mid(i, 1000);
  const QString file = Scrivi(QStringLiteral("estratto.xml"), aPezzi);
  const QString copia = TogliMarcatoriBlocchi(file);
  ASSERT_FALSE(copia.isEmpty());
  // Compared line by line because the copy is rewritten with CR LF. Equality also requires lines
  // cut by a block boundary to be joined again.
  EXPECT_EQ(RigheDi(Leggi(copia)), RigheDi(fattura));
  EXPECT_EQ(Leggi(file), aPezzi);
}

TEST_F(NomiFileTest, SeparaElementiXmlMetteOgniElementoSuUnaRiga) {
  const QByteArray dati = "<a><b>x</b></a>\r\n<c/>";
  const QString file = Scrivi(QStringLiteral("uno.xml"), dati);
  bool modificato = false;
  const QString copia = SeparaElementiXml(file, &modificato);
  EXPECT_TRUE(modificato);
  // A break goes in where one tag directly follows another; "<b>x</b>" stays on one line because
  // text separates its tags.
  EXPECT_EQ(Leggi(copia), QByteArray("<a>\r\n<b>x</b>\r\n</a>\r\n<c/>\r\n"));
  EXPECT_EQ(Leggi(file), dati);
  // A file that is already in the work folder is the working copy: it is cleaned in place.
  const QString ancora = SeparaElementiXml(copia, &modificato);
  EXPECT_EQ(ancora, copia);
  // A second pass finds nothing left to split, so running the step again is harmless.
  EXPECT_FALSE(modificato);
}

TEST_F(NomiFileTest, PulisciXmlFatturaPulisceOgniRiga) {
  // The lone byte E8 is an accented e in Latin-1, while C3 A8 is the same letter in UTF-8. The
  // literal breaks after \x01 because the following e would be read as part of the hex number.
  const QByteArray dati =
      "\r\n"
      "   <?xml version=\"1.0\" encoding=\"utf-16\"?>\t\r\n"
      "<?xml-stylesheet type=\"text/xsl\" href=\"f.xsl\"q?>\r\n"
      "<Descrizione>caff\xe8 \x01"
      "e t\xc3\xa8</Descrizione>   \r\n"
      "<Nota><![CDATA[a<b & c>d]]></Nota>\r\n"
      "<Ok>1</Ok>\r\n";
  const QString file = Scrivi(QStringLiteral("sporco.xml"), dati);
  bool modificato = false;
  const QString copia = PulisciXmlFattura(file, &modificato);
  EXPECT_TRUE(modificato);
  // The declared encoding becomes utf-8 and outer blanks go, but the empty first line stays.
  // Characters are taken byte by byte: E8 gives e plus an apostrophe, byte 01 disappears, and C3
  // A8 gives two spaces. The CDATA wrapper is removed and its <, & and > turn into spaces, so " &
  // " becomes three spaces.
  EXPECT_EQ(Leggi(copia), QByteArray("\r\n"
                                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                     "<?xml-stylesheet type=\"text/xsl\" href=\"f.xsl\"?>\r\n"
                                     "<Descrizione>caffe' e t  </Descrizione>\r\n"
                                     "<Nota>a b   c d</Nota>\r\n"
                                     "<Ok>1</Ok>\r\n"));
  EXPECT_EQ(Leggi(file), dati);

  const QString lunga = Scrivi(QStringLiteral("lunga.xml"),
                               "<a>" + QByteArray(1000, 'x') + QByteArray(45, ' ') + "y</a>\r\n");
  // In this line of more than 1000 characters the run of 45 spaces shrinks to 5, whereas the short
  // runs in the case above keep their length.
  EXPECT_EQ(Leggi(PulisciXmlFattura(lunga)),
            "<a>" + QByteArray(1000, 'x') + QByteArray(5, ' ') + "y</a>\r\n");
}

TEST_F(NomiFileTest, PulisciXmlFatturaLasciaBenFormateLeFattureUfficiali) {
  QO_SALTA_SENZA_ORACOLI();
  const QString cartella = test::PercorsoOracolo(QStringLiteral("fatturapa/samples/invoices"));
  QDirIterator it(cartella, {QStringLiteral("*.xml")}, QDir::Files);
  int viste = 0;
  while (it.hasNext()) {
    const QString campione = it.next();
    SCOPED_TRACE(campione.toStdString());
    const QByteArray originale = Leggi(campione);
    // Single-line samples first get one element per line, as the import does.
    const QString separato = SeparaElementiXml(campione);
    ASSERT_FALSE(separato.isEmpty());
    const QString estratto = Percorso(QStringLiteral("estratto.xml"));
    ASSERT_TRUE(EstraiXmlFattura(separato, estratto));
    const QString pulito = PulisciXmlFattura(estratto);
    ASSERT_FALSE(pulito.isEmpty());
    QString errore;
    EXPECT_TRUE(XmlBenFormato(Leggi(pulito), &errore)) << errore.toStdString();
    // The samples are shared test data, so the whole chain must leave them byte for byte as they
    // were.
    EXPECT_EQ(Leggi(campione), originale);
    ++viste;
  }
  // An empty or misplaced folder would skip the loop and let the test pass without checking
  // anything.
  EXPECT_GE(viste, 5) << "official samples not found";
}

TEST_F(NomiFileTest, DecodificaBase64XmlUnElementoPerRiga) {
  const QByteArray xml = "<a><b>x</b></a>";
  const QByteArray b64 = xml.toBase64();  // "PGE+PGI+eDwvYj48L2E+"
  // Eight characters are two full Base64 groups, so the first line decodes by itself to "<a><b>".
  const QString src = Scrivi(QStringLiteral("b64.txt"), b64.left(8) + "\r\n" + b64.mid(8) + "\r\n");
  const QString dst = Percorso(QStringLiteral("decodificato.xml"));
  QString errore;
  EXPECT_TRUE(DecodificaBase64Xml(src, dst, &errore));
  EXPECT_TRUE(errore.isEmpty());
  EXPECT_EQ(Leggi(dst), QByteArray("<a>\r\n<b>x</b>\r\n</a>\r\n"));

  // "abc" has three characters, not a multiple of four, so decoding stops at the second line.
  const QString rotto =
      Scrivi(QStringLiteral("rotto.txt"), b64.left(8) + "\r\nabc\r\n" + b64.mid(8));
  EXPECT_FALSE(DecodificaBase64Xml(rotto, dst, &errore));
  EXPECT_EQ(errore, QStringLiteral("Base64: Incorrect string format"));
  // Unlike EstraiXmlFattura, a failure here leaves a partial destination: the first line gave
  // "<a><b>", written one tag per line. Callers must go by the return value, not by the file.
  EXPECT_EQ(Leggi(dst), QByteArray("<a>\r\n<b>\r\n")) << "what was decoded is still written";
  EXPECT_FALSE(DecodificaBase64Xml(src, src));
  EXPECT_EQ(Leggi(src), b64.left(8) + "\r\n" + b64.mid(8) + "\r\n");
}

TEST_F(NomiFileTest, FatturaFirmataInBase64FinoAllXmlPulito) {
  QO_SALTA_SENZA_ORACOLI();
  const QString b64 = Campione(QStringLiteral("signed/IT01234567890_FPR03.base64.xml.p7m"));
  const QString p7m = Percorso(QStringLiteral("fattura.xml.p7m"));
  ASSERT_TRUE(DecodificaBase64Xml(b64, p7m));
  const QString xml = Percorso(QStringLiteral("fattura.xml"));
  ASSERT_TRUE(EstraiXmlFattura(p7m, xml));
  // Markers go first: PulisciXmlFattura drops or blanks unprintable characters and could destroy
  // the byte 4 that announces a block.
  const QString pulito = PulisciXmlFattura(TogliMarcatoriBlocchi(xml));
  ASSERT_FALSE(pulito.isEmpty());
  QString errore;
  EXPECT_TRUE(XmlBenFormato(Leggi(pulito), &errore)) << errore.toStdString();
  EXPECT_TRUE(Leggi(pulito).contains("FatturaElettronicaBody"));
}

// Files written straight into the data folder.
class NomiFileDatiTest : public NomiFileTest {
 protected:
  // Does not create folders, so DirDati must already exist.
  QString ScriviDati(const QString& nome, const QByteArray& dati) {
    const QString percorso = DirDati + u'/' + nome;
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return percorso;
  }
};

TEST_F(NomiFileDatiTest, RinominaFileSostituisceLaDestinazione) {
  const QString a = ScriviDati("a.txt", "uno");
  const QString b = ScriviDati("b.txt", "due");
  EXPECT_FALSE(RinominaFile(a, DirDati + "/A.TXT"));  // the same name in another case
  EXPECT_EQ(Leggi(a), "uno");
  // A missing source must be noticed before the destination is removed; b keeps its text.
  EXPECT_FALSE(RinominaFile(DirDati + "/manca.txt", b));
  EXPECT_EQ(Leggi(b), "due");

  EXPECT_TRUE(RinominaFile(a, b));
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_EQ(Leggi(b), "uno");

  // A file that differs only in case from the new name is the same file: it is replaced.
  const QString c = ScriviDati("c.dat", "tre");
  ScriviDati("D.DAT", "vecchio");
  EXPECT_TRUE(RinominaFile(c, DirDati + "/d.dat"));
  // Both patterns are listed so that a leftover D.DAT would show up beside d.dat on a file system
  // that distinguishes case. The single entry also proves that c.dat is gone.
  EXPECT_EQ(QDir(DirDati).entryList({"*.dat", "*.DAT"}, QDir::Files), QStringList{"d.dat"});
  EXPECT_EQ(Leggi(DirDati + "/d.dat"), "tre");

  EXPECT_TRUE(RinominaEstensione(DirDati + "/d.dat", "bak"));
  EXPECT_EQ(Leggi(DirDati + "/d.bak"), "tre");
  ScriviDati("senza", "x");
  // With no extension to replace, the new one is appended.
  EXPECT_TRUE(RinominaEstensione(DirDati + "/senza", "txt"));
  EXPECT_TRUE(QFile::exists(DirDati + "/senza.txt"));
}

TEST_F(NomiFileTest, CartelleRelativeAllaCartellaDati) {
  ASSERT_TRUE(QDir().mkpath(DirDati + "/Export"));
  // The folder is looked up under DirDati, but the text comes back as given, still in its relative
  // form.
  EXPECT_EQ(CartellaEsistenteODefault(".Export", "altra"), ".Export");
  EXPECT_EQ(CartellaEsistenteODefault(".Manca", "altra"), "altra");
  EXPECT_EQ(CartellaEsistenteODefault("", "altra"), "altra");
  EXPECT_EQ(CartellaEsistenteODefault(DirDati, "altra"), DirDati);

  // The data folder itself becomes an empty string; folders below it become a dot plus the rest of
  // the path.
  EXPECT_EQ(RendiCartellaRelativa(DirDati), "");
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "/"), "");
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "/Export"), ".Export");
  // The prefix is compared without regard to case, the remainder keeps its own case, and the final
  // space is dropped.
  EXPECT_EQ(RendiCartellaRelativa(DirDati.toUpper() + "/Export/Mese "), ".Export/Mese");
  EXPECT_EQ(RendiCartellaRelativaSe(DirDati + "/Export", false), DirDati + "/Export");
  // A sibling folder whose name starts like the data folder is not inside it.
  EXPECT_EQ(RendiCartellaRelativa(DirDati + "2/Export"), DirDati + "2/Export");
  EXPECT_EQ(RendiCartellaRelativa("/altrove/Export"), "/altrove/Export");
}

TEST(NomiPercorsi, AbbreviaPercorsoKeepsTheSeparator) {
  // The folder part is replaced by three dots while its separator stays, whether or not the folder
  // was passed with one: "/dati" and "/dati/" both shorten to ".../archivi". "/dati2/archivi" is
  // left whole because "/dati" must end at a separator, and an empty folder shortens nothing.
  struct Caso {
    const char* cartella;
    const char* percorso;
    const char* atteso;
  } casi[] = {
      {"/dati/", "/dati/archivi/clienti.dat", ".../archivi/clienti.dat"},
      {"/dati", "/dati/archivi", ".../archivi"},
      {"/dati/", "/dati/", ".../"},  // the folder is the whole path
      {"/dati", "/dati", "...i"},
      {"/dati", "/dati2/archivi", "/dati2/archivi"},  // another folder
      {"/altro/", "/dati/archivi", "/dati/archivi"},
      {"", "/dati/archivi", "/dati/archivi"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.percorso);
    QString testo;
    AbbreviaPercorso(QString::fromUtf8(caso.cartella), QString::fromUtf8(caso.percorso), testo);
    EXPECT_EQ(testo, QString::fromUtf8(caso.atteso));
  }
}

}  // namespace
}  // namespace qo
