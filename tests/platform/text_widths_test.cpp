// The widest of many texts: the same width as shaping every text with QFontMetrics, whatever
// the texts (pairs that kern, currency signs, accents, combining marks, other scripts).

#include "platform/text_widths.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo::platform {
namespace {

int LarghezzaMassimaModellata(const QFontMetrics& metrica, const QList<QString>& testi) {
  int massima = 0;
  for (const QString& t : testi) massima = std::max(massima, metrica.horizontalAdvance(t));
  return massima;
}

TEST(LarghezzeTesti, TheWidestTextIsMeasuredAsShapingEveryText) {
  struct Riga {
    const char* nome;
    QList<QString> testi;
  };
  const Riga righe[] = {
      {"none", {}},
      {"empty texts", {QString(), QString()}},
      {"names and amounts",
       {QStringLiteral("Cliente 12 Milano"), QStringLiteral("Via Roma 12345"),
        QStringLiteral("12.345,50"), QStringLiteral("Bologna")}},
      // Kerned pairs make the longest sum of characters narrower than a text with fewer pairs.
      {"kerning pairs",
       {QStringLiteral("AVAVAVAVAVAV"), QStringLiteral("WWWWWWWWWWW"),
        QStringLiteral("To Ty Wa Yo"), QStringLiteral("llllllllllllllllllll")}},
      {"currency and accents",
       {QStringLiteral("€ 1.234,00"), QStringLiteral("Città di Forlì"),
        QStringLiteral("Qualità «extra»")}},
      {"combining marks and other scripts",
       {QStringLiteral("e\u0301e\u0301e\u0301e\u0301"), QStringLiteral("Αθήνα"),
        QStringLiteral("مرحبا بالعالم"), QStringLiteral("東京都")}},
  };
  for (const int punti : {8, 9, 12}) {
    QFont carattere;
    carattere.setPointSize(punti);
    const QFontMetrics metrica(carattere);
    for (const Riga& r : righe) {
      SCOPED_TRACE(std::string(r.nome) + " " + std::to_string(punti));
      EXPECT_EQ(LarghezzaMassimaTesti(metrica, r.testi),
                LarghezzaMassimaModellata(metrica, r.testi));
      // Order does not matter.
      QList<QString> rovesciati = r.testi;
      std::reverse(rovesciati.begin(), rovesciati.end());
      EXPECT_EQ(LarghezzaMassimaTesti(metrica, rovesciati),
                LarghezzaMassimaModellata(metrica, r.testi));
    }
  }
}

}  // namespace
}  // namespace qo::platform
