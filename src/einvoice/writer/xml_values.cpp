#include "einvoice/writer/xml_values.h"

#include "foundation/dates/dates.h"

namespace qo {

QString PreparaValoreXml(const QString& valore) {
  const auto* p = reinterpret_cast<const char16_t*>(valore.constData());
  const qsizetype n = valore.size();
  // Most values are plain already: they are only trimmed, with no copy made of their text.
  qsizetype semplici = 0;
  while (semplici < n && p[semplici] >= 32 && p[semplici] <= 126) ++semplici;
  if (semplici == n) return valore.trimmed();
  QString r;
  r.reserve(n + 8);
  r.append(valore.constData(), semplici);
  for (qsizetype i = semplici; i < n; ++i) {
    const char16_t c = p[i];
    if (c >= 32 && c <= 126) {
      r += QChar(c);
      continue;
    }
    switch (c) {
      case u'à': r += QLatin1String("a'"); break;
      case u'è': case u'é': r += QLatin1String("e'"); break;
      case u'ò': r += QLatin1String("o'"); break;
      case u'ù': r += QLatin1String("u'"); break;
      case u'À': r += QLatin1String("A'"); break;
      case u'È': case u'É': r += QLatin1String("E'"); break;
      case u'Ì': r += QLatin1String("I'"); break;
      case u'Ò': r += QLatin1String("O'"); break;
      case u'Ù': r += QLatin1String("U'"); break;
      case u'ì': r += QLatin1Char('i'); break;
      default:
        // A character outside the plain range counts once, also when it takes two UTF-16
        // units (an emoji), so the text keeps its length in characters.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) ++i;
        r += QLatin1Char(' ');
    }
  }
  return r.trimmed();
}

bool DataXml(const QString& testo, QString& risultato) {
  risultato.clear();
  if (testo.trimmed().isEmpty()) return true;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo.trimmed(), g, m, a) || !QDate(a, m, g).isValid()) return false;
  risultato = DataXml(g, m, a);
  return true;
}

QString DataXml(int giorno, int mese, int anno) {
  return QStringLiteral("%1-%2-%3")
      .arg(anno, 4, 10, QLatin1Char('0'))
      .arg(mese, 2, 10, QLatin1Char('0'))
      .arg(giorno, 2, 10, QLatin1Char('0'));
}

QString DataOraXml(const QString& dataXml, int ora, int minuti, int versione) {
  return dataXml + QStringLiteral("T%1:%2").arg(ora, 2, 10, QLatin1Char('0')).arg(minuti, 2, 10, QLatin1Char('0')) +
         (versione == 0 ? QStringLiteral(":00Z") : QStringLiteral(":00"));
}

}  // namespace qo
