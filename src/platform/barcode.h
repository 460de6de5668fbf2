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

// How a symbol is drawn when the caller needs more than the text and the scale.
struct OpzioniCodiceBarre {
  int scala = 4;                  // pixels per module, 1 to 20
  int livelloCorrezione = 0;      // QR Code: 1 L, 2 M, 3 Q, 4 H; 0 leaves the library's choice
  bool datiBinari = false;        // the bytes are encoded as they are (no conversion, no ECI)
};

// Draws the bytes with the options given; a null image and the reason in errore on failure,
// as above.
QImage DisegnaCodiceBarre(int simbologia, const QByteArray& dati, const OpzioniCodiceBarre& opzioni,
                          QString* errore);

}  // namespace qo::platform
