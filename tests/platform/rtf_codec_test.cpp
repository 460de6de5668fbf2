/*
 * Reads RTF from stored samples, hand-written strings and generated input into a QTextDocument,
 * and checks the text, formats, links and pictures that come out. For the other direction a
 * document built in code is written with ScriviRtf, read back with LeggiRtf and compared run by
 * run. Input that is cut short, not RTF or nested too deep must return false with a reason, and
 * text read before the fault stays in the document. The timed tests put a ceiling on reading, and
 * the fuzz test combines these checks on random input.
 */
#include "platform/rtf_codec.h"

#include "support/test_environment.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace qo::platform {
namespace {

// A missing sample is reported by EXPECT, since ASSERT cannot be used in a function that returns a
// value; the caller then goes on with an empty array.
QByteArray LeggiFixture(const char* nome) {
  QFile file(test::PercorsoFixture(QStringLiteral("rtf/") + QLatin1String(nome)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome;
  return file.readAll();
}

// Returns one entry per block, so an index here is also a block number. A line break inside a
// paragraph stays in its entry as QChar::LineSeparator and does not start a new one.
QStringList Paragrafi(const QTextDocument& documento) {
  QStringList righe;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) righe << b.text();
  return righe;
}

// The character format of the first occurrence of the text in the document.
QTextCharFormat FormatoDi(const QTextDocument& documento, const QString& testo) {
  // The search begins at the top and ignores case, so the text asked for must not occur earlier in
  // another format.
  const QTextCursor trovato = documento.find(testo);
  EXPECT_FALSE(trovato.isNull()) << testo.toStdString();
  QTextCursor c(trovato);
  // charFormat describes the character before the cursor. One step past the start reads the first
  // character of the match; at the start itself it would usually read the run before it.
  c.setPosition(trovato.selectionStart() + 1);
  return c.charFormat();
}

// The mask drops the vertical bits, so the result can be compared with a single horizontal flag.
Qt::Alignment Allineamento(const QTextDocument& documento, const QString& testo) {
  return documento.find(testo).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

TEST(RtfFixture, WordPadLetterKeepsTextAndFormatting) {
  QTextDocument documento;
  QString errore;
  ASSERT_TRUE(LeggiRtf(LeggiFixture("wordpad_lettera.rtf"), documento, &errore))
      << errore.toStdString();
  const QStringList righe = Paragrafi(documento);
  ASSERT_GE(righe.size(), 4);
  EXPECT_EQ(righe[0], QStringLiteral("Spett.le Ditta"));
  EXPECT_EQ(righe[1], QStringLiteral("Oggetto: fattura n° 12 del 15/03/2024, totale 1.250,00 €."));
  EXPECT_EQ(righe[2], QStringLiteral("Perché la consegna urgente rosso e blu."));
  // The line break of the sample stays inside the paragraph, so both lines are found in one entry.
  EXPECT_EQ(righe[3], QStringLiteral("Prezzo\tQuantità") + QChar::LineSeparator +
                          QStringLiteral("seconda riga"));
  EXPECT_FALSE(documento.toPlainText().contains(QStringLiteral("Riched")));

  EXPECT_EQ(Allineamento(documento, QStringLiteral("Spett.le")), Qt::AlignHCenter);
  const QTextCharFormat titolo = FormatoDi(documento, QStringLiteral("Spett.le"));
  EXPECT_EQ(titolo.fontWeight(), QFont::Bold);
  // RTF counts font sizes in half points: \fs28 reads as 14.0 and \fs22 as 11.0.
  EXPECT_DOUBLE_EQ(titolo.fontPointSize(), 14.0);
  EXPECT_EQ(titolo.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
  const QTextCharFormat corpo = FormatoDi(documento, QStringLiteral("Oggetto"));
  EXPECT_NE(corpo.fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(corpo.fontPointSize(), 11.0);
  EXPECT_EQ(corpo.fontFamilies().toStringList().value(0), QStringLiteral("Calibri"));
  EXPECT_TRUE(FormatoDi(documento, QStringLiteral("consegna")).fontItalic());
  EXPECT_FALSE(FormatoDi(documento, QStringLiteral("urgente")).fontItalic());
  EXPECT_TRUE(FormatoDi(documento, QStringLiteral("urgente")).fontUnderline());
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("rosso")).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("blu")).foreground().color(), QColor(0, 0, 255));
  // Text with no colour of its own must leave the property unset; black set explicitly would fail
  // here.
  EXPECT_FALSE(FormatoDi(documento, QStringLiteral("Quantit")).hasProperty(
      QTextFormat::ForegroundBrush));
}

TEST(RtfFixture, WordDocumentSkipsItsTablesOfStylesInformationAndHeaders) {
  QTextDocument documento;
  QString errore;
  ASSERT_TRUE(LeggiRtf(LeggiFixture("word_preventivo.rtf"), documento, &errore))
      << errore.toStdString();
  const QString testo = documento.toPlainText();
  // None of these may reach the text. The strings of hex digits would appear if embedded data
  // written as hex were taken for words.
  for (const char* assente : {"Normal", "Default Paragraph", "Preventivo riservato", "Mario Rossi",
                              "Intestazione", "504b03", "schemas", "heading", "4d73786d6c"})
    EXPECT_FALSE(testo.contains(QLatin1String(assente))) << assente;

  const QStringList righe = Paragrafi(documento);
  ASSERT_GE(righe.size(), 5) << testo.toStdString();
  EXPECT_EQ(righe[0], QStringLiteral("Milano, 15 marzo 2024"));
  EXPECT_EQ(Allineamento(documento, QStringLiteral("Milano")), Qt::AlignRight);
  // \uN escapes skip their fallback characters, one or two as \ucN says.
  EXPECT_EQ(righe[1], QStringLiteral("Preventivo per l’offerta: prezzo € 99,90 – città あ ≠ fine."));
  EXPECT_EQ(Allineamento(documento, QStringLiteral("Preventivo")), Qt::AlignJustify);
  // RTF measures in twips, 1440 to the inch, and the document in pixels, 96 to the inch, so 15
  // twips make a pixel: 567 / 15 is 37.8.
  EXPECT_NEAR(documento.find(QStringLiteral("Preventivo")).block().blockFormat().leftMargin(),
              567 / 15.0, 0.01);
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("Preventivo")).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("Milano")).fontFamilies().toStringList().value(0),
            QStringLiteral("Arial"));
  // Table rows read as text: cells separated by tabs, one paragraph per row.
  EXPECT_TRUE(righe.contains(QStringLiteral("Articolo\tPrezzo"))) << testo.toStdString();
  EXPECT_TRUE(righe.contains(QStringLiteral("Penna\t1,50"))) << testo.toStdString();
  EXPECT_TRUE(righe.contains(QStringLiteral("Visitate il sito per i prezzi.")));
  // The visible text of the link carries the address as its format; the word before it must not.
  const QTextCharFormat collegamento = FormatoDi(documento, QStringLiteral("sito"));
  EXPECT_TRUE(collegamento.isAnchor());
  EXPECT_EQ(collegamento.anchorHref(), QStringLiteral("https://www.example.it/listino"));
  EXPECT_FALSE(FormatoDi(documento, QStringLiteral("Visitate")).isAnchor());
}

TEST(RtfFixture, LibreOfficeNoteShowsItsPictureAndSkipsTheMetafileCopy) {
  QTextDocument documento;
  QString errore;
  ASSERT_TRUE(LeggiRtf(LeggiFixture("libreoffice_nota.rtf"), documento, &errore))
      << errore.toStdString();
  const QStringList righe = Paragrafi(documento);
  ASSERT_GE(righe.size(), 2);
  EXPECT_EQ(righe[0], QStringLiteral("Nota del cliente: ritirare giovedì € 15."));
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("ritirare")).foreground().color(),
            QColor(0, 128, 0));
  EXPECT_TRUE(FormatoDi(documento, QStringLiteral("ritirare")).fontItalic());
  EXPECT_EQ(FormatoDi(documento, QStringLiteral("Nota")).fontFamilies().toStringList().value(0),
            QStringLiteral("Liberation Serif"));
  int immagini = 0;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        ++immagini;
        const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
        EXPECT_DOUBLE_EQ(f.width(), 4.0);  // \picwgoal60 twips
        // The image format holds only a name. The reader must have added the picture to the
        // document under that name, or this gives a null image of size 0.
        const QImage figura = documento.resource(QTextDocument::ImageResource, QUrl(f.name()))
                                  .value<QImage>();
        // This is the size in pixels of the stored picture, separate from the display width
        // checked above.
        EXPECT_EQ(figura.size(), QSize(4, 3));
        EXPECT_EQ(figura.pixelColor(0, 0), QColor(200, 30, 40));
      }
  // A second copy of the same picture shown beside the first would make this 2.
  EXPECT_EQ(immagini, 1);
  EXPECT_EQ(Allineamento(documento, QStringLiteral("Logo")), Qt::AlignHCenter);
}

// A document with every kind of formatting the codec writes.
void CostruisciDocumento(QTextDocument& documento) {
  QTextCursor c(&documento);
  QTextBlockFormat centrato;
  centrato.setAlignment(Qt::AlignHCenter);
  // A new document already has one empty block, so the first paragraph is formatted in place;
  // insertBlock would leave an empty paragraph above it.
  c.setBlockFormat(centrato);
  QTextCharFormat titolo;
  titolo.setFontWeight(QFont::Bold);
  titolo.setFontPointSize(16);
  titolo.setFontFamilies({QStringLiteral("Liberation Sans")});
  // Braces and backslash are RTF's own syntax, so the writer must escape them or the text would
  // open groups and control words.
  c.insertText(QStringLiteral("Conto {n. 7} \\ saldo"), titolo);
  QTextBlockFormat rientrato;
  rientrato.setAlignment(Qt::AlignRight);
  // In twips the margin is 20 × 15 = 300 and the indent -10 × 15 = -150, both whole numbers, so
  // the round trip can be compared exactly. The negative indent makes a hanging first line.
  rientrato.setLeftMargin(20);
  rientrato.setTextIndent(-10);
  c.insertBlock(rientrato);
  QTextCharFormat corsivo;
  corsivo.setFontItalic(true);
  corsivo.setForeground(QColor(10, 120, 200));
  c.insertText(QStringLiteral("Perché l’IVA è al 22%"), corsivo);
  // A format with nothing set: the italic and the colour of the run before must not carry over
  // into it.
  QTextCharFormat normale;
  c.insertText(QStringLiteral("\tprezzo 1.000 € ") + QChar::LineSeparator, normale);
  QTextCharFormat sottolineato;
  sottolineato.setFontUnderline(true);
  sottolineato.setFontStrikeOut(true);
  sottolineato.setBackground(QColor(255, 255, 0));
  // A mix of characters inside and outside Windows-1252, in a run with three formats at once.
  c.insertText(QStringLiteral("Ωmega 中文 ½"), sottolineato);
  c.insertBlock(QTextBlockFormat());
  QTextCharFormat apice;
  apice.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText(QStringLiteral("m"), normale);
  c.insertText(QStringLiteral("2"), apice);
  QTextCharFormat link;
  link.setAnchor(true);
  link.setAnchorHref(QStringLiteral("mailto:info@example.it"));
  link.setFontUnderline(true);
  c.insertText(QStringLiteral(" scrivici"), link);
  QImage figura(3, 2, QImage::Format_RGB32);
  figura.fill(QColor(1, 2, 3));
  // The resource and the image format below must use the same name, by which the picture is found.
  documento.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("figura")), figura);
  QTextImageFormat immagine;
  immagine.setName(QStringLiteral("figura"));
  // The display size differs from the picture's 3 × 2 pixels, so a writer or reader that lost the
  // scaling would be noticed.
  immagine.setWidth(30);
  immagine.setHeight(20);
  c.insertImage(immagine);
}

// A stretch of text in one format, copied out of a document so that two documents can be compared
// run by run.
struct Tratto {
  QString testo;
  QTextCharFormat formato;
};

// The outer list has one entry per paragraph, empty ones included, so its index fits
// findBlockByNumber. Qt joins neighbouring text of equal format into one fragment, so the number
// of runs shows where formats change.
std::vector<std::vector<Tratto>> Tratti(const QTextDocument& documento) {
  std::vector<std::vector<Tratto>> blocchi;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    blocchi.emplace_back();
    for (auto it = b.begin(); !it.atEnd(); ++it)
      blocchi.back().push_back({it.fragment().text(), it.fragment().charFormat()});
  }
  return blocchi;
}

TEST(RtfRoundTrip, ReadWriteReadKeepsTextAndFormatting) {
  QTextDocument originale;
  CostruisciDocumento(originale);
  const QByteArray primo = ScriviRtf(originale);
  QTextDocument letto;
  QString errore;
  ASSERT_TRUE(LeggiRtf(primo, letto, &errore)) << errore.toStdString();
  // The plain text is compared first, as a difference there explains most of what the run-by-run
  // check would report.
  EXPECT_EQ(letto.toPlainText(), originale.toPlainText());

  const auto attesi = Tratti(originale);
  const auto trovati = Tratti(letto);
  ASSERT_EQ(trovati.size(), attesi.size());
  for (size_t b = 0; b < attesi.size(); ++b) {
    SCOPED_TRACE(b);
    // The runs are matched by index below, so the test stops if a paragraph has more or fewer of
    // them.
    ASSERT_EQ(trovati[b].size(), attesi[b].size());
    const QTextBlockFormat pa = originale.findBlockByNumber(int(b)).blockFormat();
    const QTextBlockFormat pl = letto.findBlockByNumber(int(b)).blockFormat();
    EXPECT_EQ(pl.alignment() & Qt::AlignHorizontal_Mask, pa.alignment() & Qt::AlignHorizontal_Mask);
    EXPECT_DOUBLE_EQ(pl.leftMargin(), pa.leftMargin());
    EXPECT_DOUBLE_EQ(pl.textIndent(), pa.textIndent());
    for (size_t t = 0; t < attesi[b].size(); ++t) {
      const Tratto& a = attesi[b][t];
      const Tratto& l = trovati[b][t];
      SCOPED_TRACE(a.testo.toStdString());
      EXPECT_EQ(l.testo, a.testo);
      EXPECT_EQ(l.formato.isImageFormat(), a.formato.isImageFormat());
      // For a picture the display size is what must survive, and the text formats below do not
      // apply to it.
      if (a.formato.isImageFormat()) {
        EXPECT_DOUBLE_EQ(l.formato.toImageFormat().width(), 30);
        EXPECT_DOUBLE_EQ(l.formato.toImageFormat().height(), 20);
        continue;
      }
      // RTF knows bold only as on or off, so weights are compared by the side of DemiBold they
      // fall on and not by number.
      EXPECT_EQ(l.formato.fontWeight() >= QFont::DemiBold, a.formato.fontWeight() >= QFont::DemiBold);
      EXPECT_EQ(l.formato.fontItalic(), a.formato.fontItalic());
      EXPECT_EQ(l.formato.fontUnderline(), a.formato.fontUnderline());
      EXPECT_EQ(l.formato.fontStrikeOut(), a.formato.fontStrikeOut());
      EXPECT_EQ(l.formato.fontPointSize(), a.formato.fontPointSize());
      EXPECT_EQ(l.formato.verticalAlignment(), a.formato.verticalAlignment());
      EXPECT_EQ(l.formato.anchorHref(), a.formato.anchorHref());
      // Colours and font families are compared where the original sets them; an unset property
      // gives just a default value.
      if (a.formato.hasProperty(QTextFormat::ForegroundBrush))
        EXPECT_EQ(l.formato.foreground().color(), a.formato.foreground().color());
      if (a.formato.hasProperty(QTextFormat::BackgroundBrush))
        EXPECT_EQ(l.formato.background().color(), a.formato.background().color());
      if (!a.formato.fontFamilies().toStringList().isEmpty())
        EXPECT_EQ(l.formato.fontFamilies(), a.formato.fontFamilies());
    }
  }
  // Writing what was read gives the same bytes again.
  const QByteArray secondo = ScriviRtf(letto);
  // Reaching the same bytes shows that the first reading lost nothing the writer can express. As
  // std::string, a mismatch prints as readable RTF.
  EXPECT_EQ(secondo.toStdString(), primo.toStdString());
}

TEST(RtfRoundTrip, AccentsEuroAndOtherScriptsSurviveAsSevenBitText) {
  // The accents have a byte in Windows-1252, the Greek and Chinese characters do not, and the
  // emoji takes two UTF-16 units, so it must come back from a surrogate pair.
  const QString testo = QStringLiteral("àèéìòù ÀÈÉÌÒÙ € ½ ° ñ ß œ “citazione” — Ω 中文 😀");
  QTextDocument documento;
  documento.setPlainText(testo);
  const QByteArray rtf = ScriviRtf(documento);
  // The cast matters: where char is signed, a byte from 0x80 up would be negative and pass the
  // comparison.
  for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\'80"));  // the euro sign in Windows-1252
  EXPECT_TRUE(rtf.contains("\\'e0"));
  QTextDocument letto;
  ASSERT_TRUE(LeggiRtf(rtf, letto));
  EXPECT_EQ(letto.toPlainText(), testo);
}

TEST(RtfRoundTrip, FileSaveAndLoad) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath(QStringLiteral("nota.rtf"));
  QTextDocument documento;
  CostruisciDocumento(documento);
  QString errore;
  ASSERT_TRUE(SalvaFileRtf(percorso, documento, &errore)) << errore.toStdString();
  QTextDocument letto;
  ASSERT_TRUE(CaricaFileRtf(percorso, letto, &errore)) << errore.toStdString();
  EXPECT_EQ(letto.toPlainText(), documento.toPlainText());

  // A file that is not RTF reads as plain Windows-1252 text.
  QFile testo(cartella.filePath(QStringLiteral("nota.txt")));
  ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
  // Byte 0x80 is the euro sign in Windows-1252, and the CR LF must become a single paragraph
  // break.
  testo.write("Prezzo \x80 10\r\nriga due");
  testo.close();
  // Reuses a document that already holds the previous file; the exact comparison below shows that
  // loading replaces the content and does not add to it.
  ASSERT_TRUE(CaricaFileRtf(testo.fileName(), letto, &errore));
  EXPECT_EQ(letto.toPlainText(), QStringLiteral("Prezzo € 10\nriga due"));

  // A file that cannot be opened gives false and a reason that names the file, unlike one that
  // opens but is not RTF.
  EXPECT_FALSE(CaricaFileRtf(cartella.filePath(QStringLiteral("manca.rtf")), letto, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("manca.rtf")));
}

TEST(RtfDamaged, TruncatedTextKeepsWhatWasReadAndSaysWhy) {
  const QByteArray intero = LeggiFixture("wordpad_lettera.rtf");
  QTextDocument documento;
  QString errore;
  // The cut falls just before the third paragraph's text, so the first two are whole while the
  // outer group is still open at the end.
  ASSERT_FALSE(LeggiRtf(intero.left(intero.indexOf("Perch")), documento, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("troncato"))) << errore.toStdString();
  EXPECT_TRUE(documento.toPlainText().contains(QStringLiteral("Spett.le Ditta")));

  // Ends inside a hex escape, with one digit of the two.
  ASSERT_FALSE(LeggiRtf("{\\rtf1 abc\\'8", documento, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("troncato")));
  // LeggiRtf itself refuses text without the RTF header; the fallback to plain text belongs to
  // CaricaFileRtf.
  ASSERT_FALSE(LeggiRtf("Testo semplice", documento, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("non è in formato RTF")));
}

TEST(RtfDamaged, NestingBeyondTheLimitIsRefusedWithoutRecursion) {
  QByteArray profondo = "{\\rtf1 inizio";
  // A reader that called itself for each group could run out of stack at this depth; the limit
  // must turn it into an ordinary refusal.
  profondo += QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
  QTextDocument documento;
  QString errore;
  EXPECT_FALSE(LeggiRtf(profondo, documento, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("annidati"))) << errore.toStdString();
  // What stood before the groups is kept although the reading failed.
  EXPECT_TRUE(documento.toPlainText().startsWith(QStringLiteral("inizio")));

  // Within the limit the text reads whole.
  QByteArray giusto = "{\\rtf1 ";
  // Counting the outer group, ProfonditaMassimaRtf - 1 groups are open at the x, one under the
  // limit. Changing the constant moves this test with it.
  giusto += QByteArray(ProfonditaMassimaRtf - 2, '{') + "x" +
            QByteArray(ProfonditaMassimaRtf - 2, '}') + "}";
  EXPECT_TRUE(LeggiRtf(giusto, documento, &errore)) << errore.toStdString();
  EXPECT_EQ(documento.toPlainText(), QStringLiteral("x"));

  // A starred group skipped whole may nest deeper: nothing of it is kept.
  QByteArray saltato = "{\\rtf1 a{\\*\\ignota ";
  // To leave the group the reader must still match 50000 opening braces with their closing ones;
  // the b after it shows that it found the right place.
  saltato += QByteArray(50000, '{') + QByteArray(50000, '}') + "}b}";
  EXPECT_TRUE(LeggiRtf(saltato, documento, &errore)) << errore.toStdString();
  EXPECT_EQ(documento.toPlainText(), QStringLiteral("ab"));
}

TEST(RtfDamaged, PictureThatIsNotAnImageIsLeftOut) {
  QTextDocument documento;
  // The picture data has characters that are not hex digits and is no image. The reading still
  // succeeds, and the text on both sides joins with nothing between.
  ASSERT_TRUE(LeggiRtf("{\\rtf1 prima{\\pict\\pngblip 00112233445566778899zz}dopo}", documento));
  EXPECT_EQ(documento.toPlainText(), QStringLiteral("primadopo"));
}

TEST(RtfPerformance, LargeTextReadsInLinearTime) {
  // 200 000 runs with their own formatting and 200 000 paragraphs: quadratic work here
  // would take minutes; linear work takes well under a second.
  QByteArray grande = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}";
  // Space is set aside beforehand for the roughly 7 MB built below, so the array need not be moved
  // while it grows.
  grande.reserve(12 * 1024 * 1024);
  for (int i = 0; i < 200000; ++i) {
    grande += "{\\b\\cf1 parola} \\'e8 {\\i altra}";
    if (i % 2 == 0) grande += "\\par\r\n";
  }
  grande += "}";
  QTextDocument documento;
  // The clock starts after the input is built, so only the reading is timed.
  const auto inizio = std::chrono::steady_clock::now();
  ASSERT_TRUE(LeggiRtf(grande, documento));
  const double secondi =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  // Set far above what linear work needs, so a slow or busy machine passes while quadratic work
  // does not.
  EXPECT_LT(secondi, 30.0);
  // The break is written at even i, 100000 times out of 200000. The last pass is odd, so its text
  // follows the final break and makes one more paragraph: 100001.
  EXPECT_EQ(documento.blockCount(), 100001);
}

// Many runs with their own formatting in one paragraph, in a bare document and in one laid
// out at a width as an editor's document is: each run inserted on its own re-laid the whole
// paragraph, quadratic work that took minutes here; read once per paragraph it takes well
// under a second. Every run keeps its text and formatting.
TEST(RtfPerformance, ManyRunsInOneParagraphReadInLinearTime) {
  struct Forma {
    const char* nome;
    int giri;           // each giro three runs: bold, coloured and in Courier; plain; italic
    int giriParagrafo;  // giri per paragraph
    bool impaginato;    // laid out at a width
  };
  // Each shape has 10000 giri and so 30000 runs. What varies is how many share a paragraph and
  // whether a layout is active while reading.
  const Forma forme[] = {
      {"one paragraph", 10000, 10000, false},
      {"one paragraph laid out", 10000, 10000, true},
      {"twenty paragraphs laid out", 10000, 500, true},
  };
  for (const Forma& forma : forme) {
    SCOPED_TRACE(forma.nome);
    QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red1\\green2\\blue3;}";
    for (int i = 0; i < forma.giri; ++i) {
      rtf += "{\\b\\cf1\\f1 parola} \\'e8 {\\i altra}";
      // No break follows the last giro, which would add an empty paragraph. With 500 giri per
      // paragraph the breaks come after giro 500, 1000 and so on to 9500: 19 breaks, 20
      // paragraphs.
      if ((i + 1) % forma.giriParagrafo == 0 && i + 1 < forma.giri) rtf += "\\par\r\n";
    }
    rtf += "}";
    QTextDocument documento;
    // Must come before the reading: the width gives the document a layout, which then has to
    // follow each insertion.
    if (forma.impaginato) documento.setTextWidth(600);
    const auto inizio = std::chrono::steady_clock::now();
    ASSERT_TRUE(LeggiRtf(rtf, documento));
    // Asking for the size makes the layout finish, so its cost falls within the measured time.
    if (forma.impaginato) EXPECT_GT(documento.size().height(), 0.0);  // laid out whole
    const double secondi =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    EXPECT_LT(secondi, 10.0);

    // Divides evenly for the shapes above; a new shape needs giri to be a multiple of
    // giriParagrafo.
    const int paragrafi = forma.giri / forma.giriParagrafo;
    ASSERT_EQ(documento.blockCount(), paragrafi);
    const QColor colore(1, 2, 3);
    int n = 0;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
      // n runs on across paragraphs. A paragraph ends after a whole giro of three runs, so n % 3
      // still gives the kind of run in the next one.
      for (auto it = b.begin(); !it.atEnd(); ++it, ++n) {
        const QTextFragment pezzo = it.fragment();
        const QTextCharFormat f = pezzo.charFormat();
        const int tipo = n % 3;
        // The spaces on both sides of the escape are text: a hex escape ends after its two digits
        // and does not swallow the space that follows. ASSERT stops at the first wrong run instead
        // of reporting thousands.
        ASSERT_EQ(pezzo.text(), tipo == 0   ? QStringLiteral("parola")
                                : tipo == 1 ? QStringLiteral(" \u00e8 ")
                                            : QStringLiteral("altra"))
            << n;
        ASSERT_EQ(f.fontWeight() >= QFont::DemiBold, tipo == 0) << n;
        ASSERT_EQ(f.fontItalic(), tipo == 2) << n;
        ASSERT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), tipo == 0) << n;
        if (tipo == 0) ASSERT_EQ(f.foreground().color(), colore) << n;
        // Runs that name no font must have no family set, even though the font table has an entry
        // 0.
        ASSERT_EQ(f.fontFamilies().toStringList(),
                  tipo == 0 ? QStringList{QStringLiteral("Courier New")} : QStringList{})
            << n;
      }
    }
    // Exactly three fragments per giro: none lost, split or merged with its neighbour.
    EXPECT_EQ(n, 3 * forma.giri);
  }
}

// Random and cut RTF: every input gives a document or a reason, never a crash or a hang.
TEST(RtfFuzz, RandomAndTruncatedTextNeverCrashesOrHangs) {
  // The seed is fixed, so a failing run can be repeated. QO_FUZZ_SEME is added to it to try other
  // input, and counts as 0 when unset or not a number.
  std::mt19937 generatore(20240315u + qgetenv("QO_FUZZ_SEME").toUInt());
  // Pieces that are wrong alone or in combination: unclosed groups, escapes without digits,
  // numbers out of range, a \bin that claims more bytes than follow. Several lack a closing space,
  // so they merge with the next piece into other control words.
  const QList<QByteArray> pezzi = {
      "{",      "}",        "\\par ",   "\\b ",       "\\b0",      "\\'e9",    "\\'",
      "\\u8364?", "\\uc2 ", "\\u-4000", "\\*\\x ",    "{\\*\\generator a;}", "\\pict ",
      "\\pngblip ", "89504e47", "\\bin5 ", "\\bin99999999 ", "\\fonttbl ", "\\f", "\\f1 ",
      "\\colortbl", ";", "\\red300", "\\cf9 ", "\\fs-4", "\\fs999999999999 ", "\\trowd",
      "\\cell ", "\\row ", "\\field", "\\fldinst HYPERLINK \"x\"", "\\fldrslt ", "testo ",
      "\\\\", "\\{", "\\}", "\\~", "\\-", "\x80\xff", "\r\n", "\\line", "\\tab", "\\ansicpg1250 ",
      "\\ansicpg99999 ", "\\object ", "\\result ", "\\dibitmap ", "2800000001"};
  const QList<QByteArray> campioni = {LeggiFixture("wordpad_lettera.rtf"),
                                      LeggiFixture("word_preventivo.rtf"),
                                      LeggiFixture("libreoffice_nota.rtf")};
  // An unset, zero, negative or non-numeric value gives the default of 3000.
  const int iterazioni = qEnvironmentVariableIntValue("QO_FUZZ_ITERAZIONI") > 0
                             ? qEnvironmentVariableIntValue("QO_FUZZ_ITERAZIONI")
                             : 3000;
  // The three kinds of input take turns, so the default gives 1000 of each.
  for (int i = 0; i < iterazioni; ++i) {
    QByteArray rtf;
    switch (i % 3) {
      case 0: {
        rtf = "{\\rtf1 ";
        // From 0 to 59 pieces. No closing brace is added for the header, so many of these inputs
        // end with groups still open.
        const int n = int(generatore() % 60);
        for (int k = 0; k < n; ++k) rtf += pezzi[int(generatore() % pezzi.size())];
        break;
      }
      case 1: {
        const QByteArray& campione = campioni[int(generatore() % campioni.size())];
        // The + 1 lets the cut fall at the very end, so lengths run from nothing to the whole
        // sample.
        rtf = campione.left(qsizetype(generatore() % (campione.size() + 1)));
        break;
      }
      default: {
        // Writing to this copy detaches it from the shared data, so the sample in the list stays
        // intact for later turns.
        rtf = campioni[int(generatore() % campioni.size())];
        // Overwrites up to eight bytes in place; the length stays the same and a position may be
        // hit twice.
        for (int k = 0; k < 8; ++k)
          rtf[qsizetype(generatore() % rtf.size())] = char(generatore() % 256);
        break;
      }
    }
    QTextDocument documento;
    QString errore;
    const auto inizio = std::chrono::steady_clock::now();
    const bool ok = LeggiRtf(rtf, documento, &errore);
    const double secondi =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    // Checked on each input, and the input is printed because it is generated and kept nowhere
    // else.
    ASSERT_LT(secondi, 2.0) << rtf.toStdString();
    if (!ok) {
      ASSERT_FALSE(errore.isEmpty()) << rtf.toStdString();
    } else {
      // Whatever was read writes out and reads back to the same text.
      QTextDocument riletto;
      // Accepted input may be odd, but the document made from it must be one the writer can
      // express. Only the text is compared here, not the formats.
      ASSERT_TRUE(LeggiRtf(ScriviRtf(documento), riletto)) << rtf.toStdString();
      ASSERT_EQ(riletto.toPlainText(), documento.toPlainText()) << rtf.toStdString();
    }
  }
}

}  // namespace
}  // namespace qo::platform
