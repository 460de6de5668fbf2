#include "platform/text_widths.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace qo::platform {

namespace {

// Shaping may bring a text out a little wider than the sum of its characters (rounding, a rare
// kerning pair that widens): an estimate this close to the widest width found is still shaped.
constexpr double MargineStima = 2.0;

// The advances of the characters met so far in one font: the Latin blocks (with the
// combining marks' block left out) and the general punctuation and currency signs ("€").
class AvanzamentiCaratteri {
 public:
  // The sum of the advances of the text's characters; infinite for a text with a character
  // outside those blocks.
  double Stima(const QFontMetricsF& metrica, const QString& testo) {
    double somma = 0;
    for (const QChar c : testo) {
      const char16_t u = c.unicode();
      qreal* posto = nullptr;
      if (u < 0x300)
        posto = &latini_[u];
      else if (u >= 0x2000 && u < 0x2100)
        posto = &segni_[u - 0x2000];
      else
        return std::numeric_limits<double>::infinity();
      if (*posto < 0) *posto = metrica.horizontalAdvance(c);
      somma += *posto;
    }
    return somma;
  }

 private:
  static std::array<qreal, 0x300> Vuoti300() {
    std::array<qreal, 0x300> a{};
    a.fill(-1);
    return a;
  }
  static std::array<qreal, 0x100> Vuoti100() {
    std::array<qreal, 0x100> a{};
    a.fill(-1);
    return a;
  }

  std::array<qreal, 0x300> latini_ = Vuoti300();
  std::array<qreal, 0x100> segni_ = Vuoti100();
};

}  // namespace

int LarghezzaMassimaTesti(const QFontMetrics& metrica, const QList<QString>& testi) {
  const QFontMetricsF metricaF(metrica);
  AvanzamentiCaratteri avanzamenti;
  std::vector<std::pair<double, qsizetype>> stime;
  stime.reserve(std::size_t(testi.size()));
  for (qsizetype i = 0; i < testi.size(); ++i)
    if (!testi[i].isEmpty()) stime.emplace_back(avanzamenti.Stima(metricaF, testi[i]), i);
  std::sort(stime.begin(), stime.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  int massima = 0;
  for (const auto& [stima, i] : stime) {
    if (stima + MargineStima < massima) break;
    massima = std::max(massima, metrica.horizontalAdvance(testi[i]));
  }
  return massima;
}

}  // namespace qo::platform
