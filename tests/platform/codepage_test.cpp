#include "platform/codepage.h"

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

}  // namespace
}  // namespace qo::platform
