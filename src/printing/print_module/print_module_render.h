#pragma once

// A print module drawn on a page: the module's millimetres mapped onto the printer page or the
// preview picture, the background image, and every field occurrence with its font, alignment
// and letter spacing; the print of one page per chosen element and copy; and the geometry of
// the click-to-edit preview (the row under a click, the next row to edit).

#include "printing/print_module/print_module_values.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace qo {

// Pixels per mm of the page being drawn.
struct ScaleModulo {
  double x = 0;
  double y = 0;
};

// Printer: page width / usable width and page height / usable height (0 for a zero size).
ScaleModulo ScaleStampaModulo(const RecDatiModulo& modulo, int larghezzaPixel, int altezzaPixel);
// Preview: w = round(min(screen width, 1024) × 0.96) pixels wide, round(w × height / width)
// high (w when that is 0); both scales w / usable width.
QSize DimensioneAnteprimaModulo(const RecDatiModulo& modulo, int larghezzaSchermo);
ScaleModulo ScaleAnteprimaModulo(const RecDatiModulo& modulo, int larghezzaSchermo);

// The pixel of a point in mm: round((offset + mm) × scale), halves to even.
int XModulo(const RecDatiModulo& modulo, const ScaleModulo& scale, double x);
int YModulo(const RecDatiModulo& modulo, const ScaleModulo& scale, double y);

// The text as printed: one or two blanks after every character by the tens digit of the code.
QString TestoSpaziatoModulo(const QString& testo, int tipo);
// Where a text of width w starts in the box from L to R by the units digit of the code: a text
// as wide as the box or more, and a left-aligned one, two pixels in (less when the box leaves
// less room); a right-aligned one three pixels from the right; a centred one in the middle.
int InizioTestoModulo(int sinistra, int destra, int larghezza, int tipo);

// The font the canvas holds, so that only changes are applied (−1: unknown).
struct StatoCarattereModulo {
  QString nome;
  int dimensione = -1;
  int colore = -1;
  int stile = -1;
};

// What one page is drawn with.
struct PaginaModulo {
  const RecDatiModulo* modulo = nullptr;
  ScaleModulo scale;
  QImage sfondo;            // the background picture (null: none)
  bool stampante = false;   // the picture goes through the printer's bitmap routine
  bool dimensioni = false;  // "Stampare dimensioni dati": boxes outlined
};

// The background picture of the module, looked up in the archives folder unless its name holds
// a folder; null when the module uses none. A missing file shows "File immagine "…" non
// trovato", one that is not a readable picture "File immagine "…" non leggibile"; the page is
// then drawn without it.
QImage CaricaSfondoModulo(const RecDatiModulo& modulo);
// The background's rectangle on the page.
QRect RettangoloSfondoModulo(const RecDatiModulo& modulo, const ScaleModulo& scale);

// One text of one occurrence: nothing for a blank text, a box length below 1 or y below 1.
void DisegnaTestoModulo(QPainter& pittore, const PaginaModulo& pagina, const RecParModu& campo,
                        const QString& testo, StatoCarattereModulo& stato);
// A whole page: the background, then every used occurrence of rows 1..250 with its value.
void DisegnaPaginaModulo(QPainter& pittore, const PaginaModulo& pagina, const ValoriModulo& valori,
                         StatoCarattereModulo& stato);

// The preview picture of the page (96 dots per inch, white); with conCampi false only the
// background and outlines (no element chosen).
QImage DisegnaAnteprimaModulo(const RecDatiModulo& modulo, const ValoriModulo& valori,
                              int larghezzaSchermo, bool dimensioni, const QFont& carattere,
                              bool conCampi, ScaleModulo& scale);

// Refills the values for the element of a page after the first.
using RiempiPerElemento = std::function<void(const ELEM* elemento, ValoriModulo& valori)>;
// Prints on the printer (already set up and titled) one page per copy of each chosen element,
// walking from the registry's current element along the chain: the first page with the
// values as they stand, every later one refilled for its element. Returns the pages printed;
// −1 after an error ("Durante la stampa"), the job aborted.
int StampaPagineModulo(QPrinter& stampante, const RecDatiModulo& modulo,
                       const RecArchivio* archivio, int copie, ValoriModulo valori,
                       const RiempiPerElemento& riempi, bool dimensioni, const QFont& carattere);

// --- The click-to-edit preview.
// The row whose first occurrence lies under the pixel, 0 for none.
int RigaSottoPuntoModulo(const RecDatiModulo& modulo, const ScaleModulo& scale, int px, int py);
// The row after r (up to 249) whose first occurrence is used; from row 1 when none; 250 when
// no row is used.
int RigaSuccessivaModulo(const RecDatiModulo& modulo, int r);
// Where the edit box of row r goes on the picture (its height given).
QRect CasellaRigaModulo(const RecDatiModulo& modulo, const ScaleModulo& scale, int r,
                        int altezzaCasella, int altoImmagine);

}  // namespace qo
