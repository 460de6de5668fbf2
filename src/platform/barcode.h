#pragma once

// Bar codes and two-dimensional codes drawn in-process by libzint. A symbology is named by
// libzint's own number (58 QR Code, 71 Data Matrix, 20 Code 128, ...), the numbers the
// program's settings have always stored.

#include <QImage>
#include <QString>

namespace qo::platform {

// True when the linked libzint can draw the symbology.
bool SimbologiaDisponibile(int simbologia);

// Draws the text (encoded as UTF-8; libzint narrows it to the symbology's own character set)
// with each module scala pixels wide. Returns a null image and the reason in Italian in
// errore when the symbology is unknown, the text is empty, too long or holds characters the
// symbology cannot carry.
QImage DisegnaCodiceBarre(int simbologia, const QString& testo, int scala, QString* errore);

}  // namespace qo::platform
