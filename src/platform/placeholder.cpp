#include "platform/placeholder.h"

#include <QDebug>
#include <QHash>
#include <QPair>
#include <QSet>

namespace qo::platform {

namespace {

std::function<void(const QString&)> registro;
QSet<QString> giaRegistrati;
// The places (file and line) of the calls without arguments whose line the destination has
// had: a routine reached in a loop formats its line once, not at every pass.
QSet<QPair<const void*, int>> postiRegistrati;
// The same for the calls with arguments: by place, the arguments whose line was had.
QHash<QPair<const void*, int>, QSet<QString>> argomentiRegistrati;
quint64 raggiunti = 0;

}  // namespace

void SegnalaNonCostruito(const char* nome, const char* file, int riga, const QString& argomenti) {
  ++raggiunti;
  const QPair<const void*, int> posto(file, riga);
  if (registro && argomenti.isNull() && postiRegistrati.contains(posto)) return;
  if (registro && !argomenti.isNull()) {
    const auto avuti = argomentiRegistrati.constFind(posto);
    if (avuti != argomentiRegistrati.cend() && avuti->contains(argomenti)) return;
  }
  // The source file from "src/" on, wherever the tree was built.
  QString sorgente = QString::fromUtf8(file);
  const qsizetype src = sorgente.lastIndexOf(QLatin1String("src/"));
  if (src > 0) sorgente = sorgente.mid(src);
  QString chiamata = QString::fromUtf8(nome);
  if (!argomenti.isNull()) chiamata += QLatin1Char('(') + argomenti + QLatin1Char(')');
  const QString testo =
      QStringLiteral("Non ancora costruito: %1 (%2:%3)").arg(chiamata, sorgente).arg(riga);
  if (!registro) {
    qDebug().noquote() << testo;
    return;
  }
  if (argomenti.isNull())
    postiRegistrati.insert(posto);
  else
    argomentiRegistrati[posto].insert(argomenti);
  if (giaRegistrati.contains(testo)) return;
  giaRegistrati.insert(testo);
  registro(testo);
}

void ImpostaRegistroNonCostruiti(std::function<void(const QString& riga)> nuovo) {
  registro = std::move(nuovo);
  giaRegistrati.clear();
  postiRegistrati.clear();
  argomentiRegistrati.clear();
}

quint64 NonCostruitiRaggiunti() {
  return raggiunti;
}

void RipristinaNonCostruitiRaggiunti(quint64 valore) {
  raggiunti = valore;
}

}  // namespace qo::platform
