#include "support/file_helpers.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo::test {

QByteArray LeggiFile(const QString& percorso) {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  return f.readAll();
}

QByteArray LeggiByte(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

void ScriviFile(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
  ASSERT_EQ(f.write(dati), dati.size());
}

QList<QByteArray> Righe(const QByteArray& dati) {
  QList<QByteArray> righe = dati.split('\n');
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  for (QByteArray& r : righe) {
    if (r.endsWith('\r')) r.chop(1);
  }
  return righe;
}

QByteArray UnisciRighe(const QList<QByteArray>& righe) {
  QByteArray dati;
  for (const QByteArray& r : righe) dati += r + "\r\n";
  return dati;
}

QByteArray Crlf(std::initializer_list<const char*> righe) {
  QByteArray dati;
  for (const char* r : righe) dati += QByteArray(r) + "\r\n";
  return dati;
}

std::int32_t Intero(const QByteArray& b, qsizetype pos) {
  return qFromLittleEndian<std::int32_t>(b.constData() + pos);
}

QString TestoPdf(const QString& pdf, bool grezzo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {grezzo ? QStringLiteral("-raw") : QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace qo::test
