#pragma once

// An element's stored text decoded once, for a walk that reads several fields of each
// element (an export of many fields of every article).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// The stored bytes of the element's whole text, decoded once into byte (emptied without an
// element): CampoPulitoDaByte then gives each field as LeggiCampoElementoPulito does, without
// decoding the text again.
void LeggiByteElemento(const ELEM* elemento, QByteArray& byte);
QString CampoPulitoDaByte(const RecArchivio* archivio, const QByteArray& byte, int posizione);
// The same field as its stored bytes, trimmed, viewed inside byte (empty for a position that
// cannot be read).
QByteArrayView ByteCampoPulito(const RecArchivio* archivio, const QByteArray& byte, int posizione);

}  // namespace qo
