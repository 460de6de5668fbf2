/*
 * Turns a preview picture into its results: layout coordinates for a clicked pixel, a JPEG or
 * bitmap file, or a printed page. Saving runs from the file dialog through the name rule, the
 * colour conversion and an encoding in memory to the whole-file write. The last point, the request
 * to modify the layout and the file names are kept in globals, which the window and its caller
 * share and which outlive a single preview.
 */
#include "printing/preview/page_preview.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/tables/picture_printing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace qo {

bool RichiestaModificaModulo = false;
int PuntoAnteprimaX = 0;
int PuntoAnteprimaY = 0;
QString NomeImmagineAnteprima;
QString UltimaImmagineSalvata;

void AzzeraStatoAnteprimaStampa() {
  RichiestaModificaModulo = false;
  PuntoAnteprimaX = 0;
  PuntoAnteprimaY = 0;
  NomeImmagineAnteprima.clear();
  UltimaImmagineSalvata.clear();
}

namespace {

bool NomeJpeg(const QString& nome) {
  const QString est = QFileInfo(nome).suffix().toLower();
  return est == QLatin1String("jpg") || est == QLatin1String("jpeg");
}

// Encodes into memory, so a picture that cannot be encoded fails before a file is written. The
// result is false for a null picture; the quality of 90 goes with the exact format name JPG only.
bool CodificaImmagine(const QImage& immagine, const char* formato, QByteArray& dati) {
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter scrittore(&buffer, formato);
  if (qstrcmp(formato, "JPG") == 0) scrittore.setQuality(90);
  return scrittore.write(immagine);
}

}  // namespace

// With 5 the result is 3, with 2 it is 0, while 1 stays 1, so a margin that is not negative never
// becomes so.
int MargineAnteprima(int margine) { return margine > 1 ? margine - 2 : margine; }

QPoint PuntoLayoutAnteprima(const GeometriaAnteprima& g, int x, int y) {
  // A scale of 0 counts as 1, which keeps the divisions below defined.
  const double sx = g.scalaX != 0 ? g.scalaX : 1;
  const double sy = g.scalaY != 0 ? g.scalaY : 1;
  // With scale 2, left space 10 and margin 3, pixel 100 gives 100 / 2 - 10 - 3 = 37. Pixels inside
  // the space or margin give negative coordinates.
  return QPoint(int(std::lround(x / sx - g.spazioSinistro - g.margine)),
                int(std::lround(y / sy - g.spazioIniziale - g.margine)));
}

QString SuggerimentoPuntoAnteprima(const QPoint& punto) {
  return QString::number(punto.x()) + QLatin1Char(',') + QString::number(punto.y());
}

QString TestoCoordinatePunto(const QPoint& punto) {
  return QStringLiteral("Le coordinate del punto sono") + QStringLiteral(": x = ") +
         QString::number(punto.x()) + QStringLiteral("     y = ") + QString::number(punto.y());
}

QString NomeImmagineDaSalvare(const QString& scelto) {
  if (NomeJpeg(scelto)) return scelto;
  return CambiaEstensione(scelto, QStringLiteral("bmp"));
}

QImage ImmagineConColori(const QImage& immagine, ColoriImmagine colori) {
  switch (colori) {
    case ColoriImmagine::Monocromatica:
      // The threshold turns each pixel plain black or white, without a dither pattern to imitate
      // greys.
      return immagine.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case ColoriImmagine::Bit8:
      return immagine.convertToFormat(QImage::Format_Indexed8);
    case ColoriImmagine::Bit16:
      return immagine.convertToFormat(QImage::Format_RGB16);
    case ColoriImmagine::Bit32:
      // The picture goes back in the format it already has, with no conversion.
      break;
  }
  return immagine;
}

QString SalvaImmagineAnteprima(const QImage& immagine, const QString& scelto,
                               ColoriImmagine colori, QString* errore) {
  const QString nome = NomeImmagineDaSalvare(scelto);
  QByteArray dati;
  // A null picture passes through the conversions still null and is refused below, before
  // encoding.
  QImage daScrivere = ImmagineConColori(immagine, colori);
  const bool jpeg = NomeJpeg(nome);
  // JPEG holds no palette: the 1- and 8-bit pictures are written as grey or true colour.
  if (jpeg && daScrivere.format() == QImage::Format_Mono)
    daScrivere = daScrivere.convertToFormat(QImage::Format_Grayscale8);
  else if (jpeg && daScrivere.format() == QImage::Format_Indexed8)
    daScrivere = daScrivere.convertToFormat(QImage::Format_RGB32);
  if (immagine.isNull() || !CodificaImmagine(daScrivere, jpeg ? "JPG" : "BMP", dati)) {
    if (errore) *errore = QStringLiteral("Impossibile creare l'immagine");
    return QString();
  }
  if (!platform::SalvaFileIntero(nome, dati, errore)) return QString();
  return nome;
}

bool SalvaImmagineAnteprimaConScelta(const QImage& immagine, ColoriImmagine colori) {
  const QString cartella = !UltimaImmagineSalvata.isEmpty()
                               ? QFileInfo(UltimaImmagineSalvata).absolutePath()
                               : CartellaScambio();
  // Only the file name is taken; the folder comes from the last saved picture or the exchange
  // folder.
  const QString nome = QFileInfo(NomeImmagineAnteprima).fileName();
  const QString proposto = nome.isEmpty() ? cartella : PercorsoInCartella(cartella, nome);
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salva immagine"), proposto,
      QStringLiteral("All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)"));
  if (scelto.isEmpty()) return false;
  QString errore;
  QString scritto;
  {
    // The guard's block ends before the messages below, so the wait cursor is gone when an error
    // is shown.
    platform::CursoreAttesaGuardia clessidra;
    scritto = SalvaImmagineAnteprima(immagine, scelto, colori, &errore);
  }
  if (scritto.isEmpty()) {
    // The message names the file with its final extension, since scritto is empty after a failure.
    MostraErrore(QStringLiteral("Impossibile salvare l'immagine ") + NomeImmagineDaSalvare(scelto) +
                 QStringLiteral(": ") + errore);
    return false;
  }
  // Both names change only after a successful write, so the next dialog starts from a file that
  // was really saved.
  UltimaImmagineSalvata = scritto;
  NomeImmagineAnteprima = scritto;
  return true;
}

bool StampaImmagineAnteprima(const QImage& immagine) {
  const QString file = PercorsoFileTmp(QStringLiteral("StGraf.tmp"));
  QByteArray dati;
  QString errore;
  // The order matters: the file is written only once the encoding has filled dati, and printing
  // starts only when the file is complete.
  if (immagine.isNull() || !CodificaImmagine(immagine, "BMP", dati) ||
      !platform::SalvaFileIntero(file, dati, &errore)) {
    MostraErrore(QStringLiteral("Durante la stampa"));
    return false;
  }
  return StampaImmagine(file);
}

// The height comes before the width in the parameters, the reverse of what QRect takes below. A
// null picture or a size of zero or less draws nothing.
void StampaBitmapDib(QPainter& stampante, int x, int y, const QImage& bitmap, int altezza,
                     int larghezza) {
  if (bitmap.isNull() || larghezza <= 0 || altezza <= 0) return;
  const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
  stampante.drawImage(QRect(x, y, larghezza, altezza), rgb);
}

}  // namespace qo
