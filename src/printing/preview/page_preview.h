#pragma once

// The page preview of the document print and the other graphic prints: a page already drawn
// into an image, shown zoomed, with the layout coordinates of a clicked point, copied, saved as
// a picture and printed; and the print of a picture stretched into a rectangle of a printer.

#include <QImage>
#include <QPoint>
#include <QString>

class QPainter;

namespace qo {

// How the page was drawn: the margin it was shifted by, pixels per layout unit and the layout's
// left and top spaces (SpazioSinistro, SpazioIniziale).
struct GeometriaAnteprima {
  int margine = 0;  // as kept: m - 2 when m is above 1, else m
  double scalaX = 1;
  double scalaY = 1;
  double spazioSinistro = 0;
  double spazioIniziale = 0;
};

// The margin as the preview keeps it: m - 2 when m is above 1, else m.
int MargineAnteprima(int margine);

// Layout coordinates of the picture's pixel (x, y): round(x / scale - space - margin) on each axis.
QPoint PuntoLayoutAnteprima(const GeometriaAnteprima& g, int x, int y);

// "x,y": the hint of the picture after a click.
QString SuggerimentoPuntoAnteprima(const QPoint& punto);
// "Le coordinate del punto sono: x = ..     y = ..".
QString TestoCoordinatePunto(const QPoint& punto);

// The colour depths of the four "Salva immagine" commands.
enum class ColoriImmagine { Monocromatica, Bit8, Bit16, Bit32 };

// The name the picture is saved under: a name ending in ".jpg" or ".jpeg" (any case) keeps it and
// is written as JPEG; any other name gets the extension "bmp" and is written as a bitmap.
QString NomeImmagineDaSalvare(const QString& scelto);

// The picture at the chosen depth (1 bit, 8-bit palette, 16 or 32 bits per pixel).
QImage ImmagineConColori(const QImage& immagine, ColoriImmagine colori);

// Writes the picture under NomeImmagineDaSalvare(scelto) in the format its name says, through
// the checked whole-file write. Returns the name written, empty with the reason in errore on
// failure (nothing is left under the final name).
QString SalvaImmagineAnteprima(const QImage& immagine, const QString& scelto,
                               ColoriImmagine colori, QString* errore = nullptr);

// The save command of the preview: asks the name (starting in the folder of
// UltimaImmagineSalvata, else DirScambio, with NomeImmagineAnteprima proposed), saves, and keeps
// the name written in both. Cancelling changes nothing; a failed write shows the error. Returns
// whether the picture was saved.
bool SalvaImmagineAnteprimaConScelta(const QImage& immagine, ColoriImmagine colori);

// The "Stampa" command: the picture saved as "StGraf.tmp" in the temporary folder and printed by
// the shared picture print (print dialog, one page titled "Immagine"). Returns whether it printed.
bool StampaImmagineAnteprima(const QImage& immagine);

// Prints the bitmap stretched into the rectangle x, y, larghezza, altezza of the printer's
// painter, always as 24-bit RGB colours (the screens are true-colour).
void StampaBitmapDib(QPainter& stampante, int x, int y, const QImage& bitmap, int altezza,
                     int larghezza);

// What the preview leaves for its caller and remembers for the program run.
extern bool RichiestaModificaModulo;  // the person asked for "Modifica Modulo"
extern int PuntoAnteprimaX;           // layout coordinates of the last point clicked
extern int PuntoAnteprimaY;
extern QString NomeImmagineAnteprima;  // proposed name in the save dialog
extern QString UltimaImmagineSalvata;  // its folder starts the save dialog

// The values above back to their start (AzzeraStatoStampa calls it).
void AzzeraStatoAnteprimaStampa();

}  // namespace qo
