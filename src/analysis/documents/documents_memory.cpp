#include "analysis/documents/documents_memory.h"

#include <QStringList>

namespace qo {

QString ValoriFiltroTestata;
QString ParamVariazioneDocumenti;
double DivisoreVariazioneDocumenti = 0;
QDate DataDaAnalisiDocumenti;
QDate DataAAnalisiDocumenti;
int AnnoAnalisiDocumenti = 0;

QString ValoriFiltroTestataCorrenti() {
  return ValoriFiltroTestata.trimmed().isEmpty() ? ValoriFiltroTestataIniziali
                                                 : ValoriFiltroTestata;
}

void AggiungiValoreFiltroTestata(const QString& valore) {
  const QString v = valore.trimmed().toUpper();
  if (v.isEmpty()) return;
  QStringList voci = ValoriFiltroTestataCorrenti().split(u'|', Qt::SkipEmptyParts);
  if (voci.contains(v)) return;
  if (voci.size() >= 100) return;
  voci << v;
  ValoriFiltroTestata = voci.join(u'|');
}

void AzzeraStatoAnalisiDocumenti() {
  ValoriFiltroTestata.clear();
  ParamVariazioneDocumenti.clear();
  DivisoreVariazioneDocumenti = 0;
  DataDaAnalisiDocumenti = QDate();
  DataAAnalisiDocumenti = QDate();
  AnnoAnalisiDocumenti = 0;
}

}  // namespace qo
