#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>
#include <cstdlib>

namespace qo::platform {

namespace {

void ControllaConvertitore(bool valido) {
  if (!valido) {
    std::fprintf(stderr, "qo: la codifica windows-1252 non e' disponibile in Qt\n");
    std::abort();
  }
}

}  // namespace

QString DaWindows1252(const QByteArray& byte) {
  QStringDecoder decoder("windows-1252");
  ControllaConvertitore(decoder.isValid());
  return decoder.decode(byte);
}

QByteArray AWindows1252(const QString& testo) {
  QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
  ControllaConvertitore(encoder.isValid());
  QByteArray risultato = encoder.encode(testo);
  if (!encoder.hasError()) return risultato;
  // Encode character by character so that each unmappable one becomes "?", keeping
  // the length in characters equal to the length in bytes.
  risultato.clear();
  risultato.reserve(testo.size());
  for (qsizetype i = 0; i < testo.size(); ++i) {
    qsizetype lunghezza = 1;
    if (testo.at(i).isHighSurrogate() && i + 1 < testo.size()) lunghezza = 2;
    QStringEncoder singolo("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray b = singolo.encode(testo.mid(i, lunghezza));
    risultato += (singolo.hasError() || b.size() != 1) ? QByteArray("?") : b;
    i += lunghezza - 1;
  }
  return risultato;
}

}  // namespace qo::platform
