#pragma once

// Little-endian reads and writes of the fixed-layout records of the old files, clamped to
// the record so that a damaged length never reads past it.

#include "platform/codepage.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qo::conversioni {

template <typename T>
T Prendi(const QByteArray& b, int pos) {
  T v{};
  if (pos >= 0 && pos + static_cast<int>(sizeof(T)) <= b.size())
    std::memcpy(&v, b.constData() + pos, sizeof(T));
  return v;
}

template <typename T>
void Metti(QByteArray& b, int pos, T v) {
  if (pos >= 0 && pos + static_cast<int>(sizeof(T)) <= b.size())
    std::memcpy(b.data() + pos, &v, sizeof(T));
}

inline std::uint8_t PrendiByte(const QByteArray& b, int pos) {
  return Prendi<std::uint8_t>(b, pos);
}

// The bytes of a short string (a length byte and up to massimo characters).
inline QByteArray PrendiTestoCortoByte(const QByteArray& b, int pos, int massimo) {
  if (pos < 0 || pos >= b.size()) return QByteArray();
  const int n = std::min({static_cast<int>(static_cast<unsigned char>(b[pos])), massimo,
                          static_cast<int>(b.size()) - pos - 1});
  return b.mid(pos + 1, std::max(0, n));
}

inline QString PrendiTestoCorto(const QByteArray& b, int pos, int massimo) {
  return platform::DaWindows1252(PrendiTestoCortoByte(b, pos, massimo));
}

// Writes a short string of at most massimo characters (a length byte and the characters).
inline void MettiTestoCorto(QByteArray& b, int pos, const QByteArray& testo, int massimo) {
  const int n = std::min(static_cast<int>(testo.size()), massimo);
  if (pos < 0 || pos + 1 + n > b.size()) return;
  b[pos] = static_cast<char>(n);
  std::memcpy(b.data() + pos + 1, testo.constData(), static_cast<size_t>(n));
}

}  // namespace qo::conversioni
