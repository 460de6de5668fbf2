/*
 * Draws a barcode as an RGB image with the Zint library. The text overload converts to UTF-8 and
 * hands over to the byte overload, which checks the input, encodes it and copies out the pixels. A
 * failure returns a null image and puts the reason in errore, if given; success clears errore.
 */
#include "platform/barcode.h"

#include <zint.h>

#include <cstring>
#include <memory>

namespace qo::platform {

namespace {

// Lets unique_ptr release the symbol, and the bitmap it owns, on every return path.
struct EliminaSimbolo {
  void operator()(zint_symbol* simbolo) const { ZBarcode_Delete(simbolo); }
};

QString MotivoErrore(int codice) {
  switch (codice) {
    case ZINT_ERROR_TOO_LONG:
      return QStringLiteral("il testo è troppo lungo per questo tipo di codice");
    case ZINT_ERROR_INVALID_DATA:
      return QStringLiteral("il testo contiene caratteri che questo tipo di codice non ammette");
    case ZINT_ERROR_INVALID_CHECK:
      return QStringLiteral("la cifra di controllo del testo è errata");
    case ZINT_ERROR_INVALID_OPTION:
      return QStringLiteral("opzione non valida per questo tipo di codice");
    case ZINT_ERROR_MEMORY:
      return QStringLiteral("memoria insufficiente");
    default:
      return QStringLiteral("errore interno della libreria dei codici a barre (%1)").arg(codice);
  }
}

}  // namespace

bool SimbologiaDisponibile(int simbologia) {
  return simbologia > 0 && ZBarcode_ValidID(simbologia) != 0;
}

QImage DisegnaCodiceBarre(int simbologia, const QString& testo, int scala, QString* errore) {
  OpzioniCodiceBarre opzioni;
  opzioni.scala = scala;
  return DisegnaCodiceBarre(simbologia, testo.toUtf8(), opzioni, errore);
}

QImage DisegnaCodiceBarre(int simbologia, const QByteArray& dati, const OpzioniCodiceBarre& opzioni,
                          QString* errore) {
  const auto fallisci = [&](const QString& motivo) {
    if (errore)
      *errore = QStringLiteral("Impossibile disegnare il codice a barre (tipo %1): %2")
                    .arg(simbologia)
                    .arg(motivo);
    return QImage();
  };
  if (!SimbologiaDisponibile(simbologia))
    return fallisci(QStringLiteral("tipo di codice non disponibile"));
  if (dati.isEmpty()) return fallisci(QStringLiteral("nessun testo da codificare"));

  std::unique_ptr<zint_symbol, EliminaSimbolo> simbolo(ZBarcode_Create());
  if (!simbolo) return fallisci(MotivoErrore(ZINT_ERROR_MEMORY));
  simbolo->symbology = simbologia;
  simbolo->input_mode = opzioni.datiBinari ? DATA_MODE : UNICODE_MODE;
  // Keeps the scale within 1 to 20: 0 becomes 1, 50 becomes 20.
  simbolo->scale = float(qBound(1, opzioni.scala, 20));
  // A level outside 1 to 4 leaves option_1 as ZBarcode_Create set it, so Zint picks the level.
  if (simbologia == BARCODE_QRCODE && opzioni.livelloCorrezione >= 1 &&
      opzioni.livelloCorrezione <= 4)
    simbolo->option_1 = opzioni.livelloCorrezione;
  simbolo->show_hrt = 0;
  // The explicit length lets binary data contain zero bytes; Zint would treat length 0 as a C
  // string, but empty input has already been refused.
  const int esito = ZBarcode_Encode_and_Buffer(
      simbolo.get(), reinterpret_cast<const unsigned char*>(dati.constData()), int(dati.size()), 0);
  // Lower non-zero codes are warnings, and the symbol is still drawn.
  if (esito >= ZINT_ERROR) return fallisci(MotivoErrore(esito));
  const int larghezza = simbolo->bitmap_width;
  const int altezza = simbolo->bitmap_height;
  if (!simbolo->bitmap || larghezza <= 0 || altezza <= 0)
    return fallisci(QStringLiteral("immagine vuota"));

  QImage immagine(larghezza, altezza, QImage::Format_RGB888);
  const unsigned char* sorgente = simbolo->bitmap;
  // Rows are copied singly because QImage aligns each to 4 bytes while Zint packs them: at width
  // 101, 303 bytes against 304.
  for (int y = 0; y < altezza; ++y)
    std::memcpy(immagine.scanLine(y), sorgente + size_t(y) * size_t(larghezza) * 3,
                size_t(larghezza) * 3);
  if (errore) errore->clear();
  return immagine;
}

}  // namespace qo::platform
