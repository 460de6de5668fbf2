/*
 * Compares listed rows through the text of their cells and words the Italian message that reports
 * the result. ControllaNumerazione looks at neighbouring rows, while ControllaNomiFileFE leaves
 * the search to ElencoDuplicati. Both name the rows in the form Coppia gives, and ok is true when
 * no pair was collected.
 */
#include "documents/summaries/summary_checks.h"

#include "foundation/dates/dates.h"

#include <unordered_map>

namespace qo {

namespace {

// Non-digits are dropped, so "12/A" gives 12. The cut at 18 digits keeps the value within a long
// long; a text without digits gives 0.
long long Cifre(const QString& testo) {
  QString cifre;
  for (const QChar ch : testo)
    if (ch.isDigit()) cifre += ch;
  return cifre.left(18).toLongLong();
}

QString Coppia(const SchemaColonneRiep& c, const RigaRiepilogo& a, const RigaRiepilogo& b) {
  return u'(' + TestoCellaRiepilogo(c, ColonnaRiep::Progr, a) + u'-' +
         TestoCellaRiepilogo(c, ColonnaRiep::Progr, b) + QStringLiteral(") ");
}

}  // namespace

QString ControllaNumerazione(const SchemaColonneRiep& c,
                             const std::vector<const RigaRiepilogo*>& righe, bool inverso,
                             bool& ok) {
  QString numeri, date;
  for (std::size_t r = 1; r < righe.size(); ++r) {
    const RigaRiepilogo& prima = *righe[r - 1];
    const RigaRiepilogo& dopo = *righe[r];
    // A zero number takes both of the row's pairs out of the check, so the rows on either side of
    // it are not compared with each other.
    if (prima.Numero == 0 || dopo.Numero == 0) continue;
    const long long a = Cifre(TestoCellaRiepilogo(c, ColonnaRiep::Numero, prima));
    const long long b = Cifre(TestoCellaRiepilogo(c, ColonnaRiep::Numero, dopo));
    if (!(inverso ? a == b + 1 : b == a + 1)) numeri += Coppia(c, prima, dopo);
    // 35 exceeds the longest month and 500 exceeds 31 + 12 * 35 = 451, so the sums sort as the
    // dates do: 31 January gives 66 and 1 February 71, before the year part.
    const int da = prima.Giorno + prima.Mese * 35 + prima.AnnoData * 500;
    const int db = dopo.Giorno + dopo.Mese * 35 + dopo.AnnoData * 500;
    if (inverso ? db > da : db < da) date += Coppia(c, prima, dopo);
  }
  ok = numeri.isEmpty() && date.isEmpty();
  if (ok) return QStringLiteral("La numerazione e le date dei documenti risultano esatte");
  QString testo = QStringLiteral("Risultano delle incongruenze. Controllare:");
  if (!numeri.isEmpty())
    testo += QStringLiteral(" I numeri dei seguenti documenti ") + numeri + u'.';
  if (!date.isEmpty()) testo += QStringLiteral(" Le date dei seguenti documenti ") + date + u'.';
  return testo;
}

QString ElencoDuplicati(const SchemaColonneRiep& c, ColonnaRiep colonna,
                        const std::vector<const RigaRiepilogo*>& righe) {
  // For each text, the rows that hold it, in order: a row pairs with the next one.
  std::unordered_map<QString, std::vector<std::size_t>> perTesto;
  std::vector<QString> testi(righe.size());
  for (std::size_t r = 0; r < righe.size(); ++r) {
    testi[r] = TestoCellaRiepilogo(c, colonna, *righe[r]);
    if (!testi[r].trimmed().isEmpty()) perTesto[testi[r]].push_back(r);
  }
  std::unordered_map<QString, std::size_t> visti;
  QString elenco;
  for (std::size_t r = 0; r + 1 < righe.size(); ++r) {
    if (righe[r]->Numero == 0 || testi[r].trimmed().isEmpty()) continue;
    const std::vector<std::size_t>& stesse = perTesto[testi[r]];
    // Rows 1, 4 and 6 with the same text give the pairs 1-4 and 4-6. The cursor is kept per text
    // and moves forward, so the list of rows is not searched from its start again.
    std::size_t& k = visti[testi[r]];
    while (k < stesse.size() && stesse[k] <= r) ++k;
    if (k < stesse.size()) elenco += Coppia(c, *righe[r], *righe[stesse[k]]);
  }
  return elenco;
}

QString ControllaNomiFileFE(const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok) {
  const QString elenco = ElencoDuplicati(c, ColonnaRiep::FileXml, righe);
  ok = elenco.isEmpty();
  if (ok) return QStringLiteral("Non vi sono duplicati fra i Nomi File delle Fatture Elettroniche");
  return QStringLiteral(
             "Risultano delle incongruenze. Controllare:\r\n I Nome File FE dei seguenti "
             "documenti ") +
         elenco + u'.';
}

}  // namespace qo
