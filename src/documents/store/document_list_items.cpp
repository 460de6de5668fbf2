#include "documents/store/document_list_items.h"

#include "documents/store/document_records.h"

#include <QStringList>

namespace qo {

QString EstraiDocumentoDaLista(QString& lista) {
  QString resto = lista.trimmed();
  while (resto.startsWith(QLatin1Char('-'))) resto = resto.mid(1).trimmed();
  const qsizetype fine = resto.indexOf(QLatin1Char('-'));
  const QString voce = (fine < 0 ? resto : resto.left(fine)).trimmed();
  lista = fine < 0 ? QString() : resto.mid(fine);
  const QStringList parti = voce.split(QLatin1Char('/'));
  bool ok = false;
  const int anno = parti.value(1).trimmed().toInt(&ok);
  if (ok && anno > 0) AnnoDocAttivo = anno;
  const QString serie = parti.value(2).trimmed();
  if (!serie.isEmpty()) ImpostaBollettarioDaTesto(serie);
  return parti.value(0).trimmed();
}

}  // namespace qo
