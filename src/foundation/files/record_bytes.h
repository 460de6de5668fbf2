#pragma once

// The little-endian numbers of fixed-size records, written and read at their byte position:
// the warehouse's records (the stock journal, the bills of materials, the personalised price
// lists) and the statements through the templates, the documents' store and the statements
// through the named 32-bit and double readers and writers.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace qo::byte_record {

template <typename T>
void Scrivi(QByteArray& b, int pos, T valore) {
  qToLittleEndian(valore, b.data() + pos);
}

template <typename T>
T Leggi(const QByteArray& b, int pos) {
  return qFromLittleEndian<T>(b.constData() + pos);
}

}  // namespace qo::byte_record

namespace qo {

inline std::int32_t LeggiI32Le(const char* b, int pos) {
  return qFromLittleEndian<qint32>(b + pos);
}
inline std::int32_t LeggiI32Le(const QByteArray& b, int pos) {
  return LeggiI32Le(b.constData(), pos);
}
inline void ScriviI32Le(char* b, int pos, std::int32_t v) {
  qToLittleEndian<qint32>(v, b + pos);
}
inline void ScriviI32Le(QByteArray& b, int pos, std::int32_t v) {
  ScriviI32Le(b.data(), pos, v);
}
// An IEEE 754 double stored little-endian.
inline double LeggiDoubleLe(const char* b, int pos) {
  const quint64 bits = qFromLittleEndian<quint64>(b + pos);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
inline double LeggiDoubleLe(const QByteArray& b, int pos) {
  return LeggiDoubleLe(b.constData(), pos);
}
inline void ScriviDoubleLe(char* b, int pos, double v) {
  quint64 bits;
  std::memcpy(&bits, &v, 8);
  qToLittleEndian<quint64>(bits, b + pos);
}
inline void ScriviDoubleLe(QByteArray& b, int pos, double v) {
  ScriviDoubleLe(b.data(), pos, v);
}

}  // namespace qo
