#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

TEST(Windows1252, EuroSignAndAccentedLettersHaveTheirBytes) {
  const QString testo = QStringLiteral("€àèéìòùÀÈ°");
  const QByteArray attesi("\x80\xE0\xE8\xE9\xEC\xF2\xF9\xC0\xC8\xB0");
  EXPECT_EQ(AWindows1252(testo), attesi);
  EXPECT_EQ(DaWindows1252(attesi), testo);
}

TEST(Windows1252, EveryByteReadsBackToItself) {
  QByteArray tutti;
  for (int b = 1; b < 256; ++b) {
    // 0x81, 0x8D, 0x8F, 0x90, 0x9D are undefined in Windows-1252.
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    tutti.append(char(b));
  }
  EXPECT_EQ(AWindows1252(DaWindows1252(tutti)), tutti);
}

TEST(Windows1252, UnmappableCharactersBecomeOneQuestionMarkEach) {
  EXPECT_EQ(AWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
  EXPECT_EQ(AWindows1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

// The tables against Qt's own windows-1252 codec, as an outside reference: every byte reads
// as Qt reads it, and every character of the Basic Multilingual Plane is written as the
// byte Qt writes, or as "?" exactly where Qt has no byte for it.
TEST(Windows1252, TablesAgreeWithQtsCodecForEveryByteAndCharacter) {
  QByteArray tutti(256, '\0');
  for (int b = 0; b < 256; ++b) tutti[b] = char(b);
  QStringDecoder decoder("windows-1252");
  ASSERT_TRUE(decoder.isValid());
  const QString qt = decoder.decode(tutti);
  ASSERT_EQ(qt.size(), 256);
  const QString nostro = DaWindows1252(tutti);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(nostro.at(b), qt.at(b));
    EXPECT_EQ(CarattereWindows1252(static_cast<unsigned char>(b)), qt.at(b).unicode());
  }
  int mappati = 0;
  for (int c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    const QString carattere{QChar(char16_t(c))};
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray atteso = encoder.encode(carattere);
    const bool mappato = !encoder.hasError() && atteso.size() == 1;
    SCOPED_TRACE(c);
    ASSERT_EQ(AWindows1252(carattere), mappato ? atteso : QByteArray("?"));
    ASSERT_EQ(ByteWindows1252(char16_t(c)),
              mappato ? int(static_cast<unsigned char>(atteso[0])) : -1);
    mappati += mappato ? 1 : 0;
  }
  EXPECT_EQ(mappati, 256);
}

TEST(Windows1252, UndefinedBytesSurviveAReadAndAWrite) {
  const QByteArray indefiniti("\x81\x8D\x8F\x90\x9D");
  EXPECT_EQ(DaWindows1252(indefiniti), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
  EXPECT_EQ(AWindows1252(DaWindows1252(indefiniti)), indefiniti);
}

// A surrogate without its partner is one unmappable character: the character after it is
// still written.
TEST(Windows1252, ALoneSurrogateDoesNotSwallowTheNextCharacter) {
  const char16_t alto[] = {u'a', 0xD83D, u'b', 0};
  const char16_t basso[] = {u'a', 0xDE00, u'b', 0};
  EXPECT_EQ(AWindows1252(QString::fromUtf16(alto)), QByteArray("a?b"));
  EXPECT_EQ(AWindows1252(QString::fromUtf16(basso)), QByteArray("a?b"));
}

TEST(Windows1252, EmptyTextsAndPointerForms) {
  EXPECT_TRUE(AWindows1252(QString()).isEmpty());
  EXPECT_TRUE(DaWindows1252(QByteArray()).isEmpty());
  EXPECT_EQ(DaWindows1252("\x80x", 2), QStringLiteral("€x"));
  char16_t uscita[3] = {};
  DecodificaWindows1252("\xE0\x9F\x41", 3, uscita);
  EXPECT_EQ(uscita[0], u'à');
  EXPECT_EQ(uscita[1], char16_t(0x0178));
  EXPECT_EQ(uscita[2], u'A');
}

// Long texts go through in blocks while they are ASCII: a character that is not (a mapped
// one, an unmappable one, a pair of surrogates, a lone surrogate) at every place of a block,
// across a block's end included, is written and read as when it stands alone.
TEST(Windows1252, LongTextsWithOneOtherCharacterAtEveryPlace) {
  struct Caso {
    std::u16string carattere;
    QByteArray byte;
  };
  const Caso casi[] = {{u"\u20AC", "\x80"}, {u"\u00E0", "\xE0"}, {u"\u4E2D", "?"},
                       {u"\U0001F600", "?"}, {u"\xD83D", "?"},     {u"\u0081", "\x81"}};
  for (const Caso& caso : casi) {
    for (int lunghezza : {15, 16, 17, 33, 64, 70}) {
      for (int posto = 0; posto < lunghezza; ++posto) {
        std::u16string testo;
        QByteArray atteso;
        for (int i = 0; i < lunghezza; ++i) {
          if (i == posto) {
            testo += caso.carattere;
            atteso += caso.byte;
          } else {
            const char c = char('A' + (i * 7) % 58);
            testo += char16_t(c);
            atteso += c;
          }
        }
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(caso.carattere[0])).arg(lunghezza).arg(posto).toStdString());
        const QString q = QString::fromStdU16String(testo);
        ASSERT_EQ(AWindows1252(q), atteso);
        if (caso.byte != "?") ASSERT_EQ(DaWindows1252(atteso), q);
      }
    }
  }
}

}  // namespace
}  // namespace qo::platform
