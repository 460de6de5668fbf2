#pragma once

// The little-endian numbers of the warehouse's fixed-size records (the stock journal, the bills
// of materials, the personalised price lists), written and read at their byte position.

#include <QByteArray>
#include <QtEndian>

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
