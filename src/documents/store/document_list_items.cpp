/*
 * Consumes a dash-separated list one item per call, so a caller can loop until the list is empty.
 */
#include "documents/store/document_list_items.h"

#include "documents/store/document_records.h"

#include <QStringList>

namespace qo {

QString EstraiDocumentoDaLista(QString& lista, int& anno, int& serie) {
  QString resto = lista.trimmed();
  while (resto.startsWith(QLatin1Char('-'))) resto = resto.mid(1).trimmed();
  const qsizetype fine = resto.indexOf(QLatin1Char('-'));
  const QString voce = (fine < 0 ? resto : resto.left(fine)).trimmed();
  // The rest keeps its leading dash, dropped by the next call: "-12/2024/A-13/2024/A" leaves
  // "-13/2024/A".
  lista = fine < 0 ? QString() : resto.mid(fine);
  const QStringList parti = voce.split(QLatin1Char('/'));
  bool ok = false;
  // A missing part reads as empty text, so the conversion fails and anno stays unchanged.
  const int annoVoce = parti.value(1).trimmed().toInt(&ok);
  if (ok && annoVoce > 0) anno = annoVoce;
  const QString serieVoce = parti.value(2).trimmed();
  if (!serieVoce.isEmpty()) serie = IndiceBollettarioDaLettera(serieVoce);
  return parti.value(0).trimmed();
}

}  // namespace qo
