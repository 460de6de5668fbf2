#pragma once

// The pictures of the document print: the four page images of the layout (a logo, a
// watermark, a picture file or one of the document's files) and the photo of each row's
// article, drawn on the target of the print under way; and the layout editor's picture chooser.

#include <QRect>
#include <QSize>
#include <QString>

#include <cmath>

struct ELEM;

namespace qo {

struct ImmagineModulo;

// A length of the print in pixels, rounded to the nearest pixel by std::nearbyint.
inline int ArrotondaPixel(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// The box of a page image for a picture of the given size, in layout units: a missing
// width or height keeps the picture's proportions (both missing: 15 units high).
QRect RiquadroImmagine(const ImmagineModulo& immagine, QSize picture);
// The rectangle drawn inside the box: the whole box without centring, else the picture's
// proportions, moved to the middle on each axis that asks for it.
QRect RettangoloImmagine(const ImmagineModulo& immagine, const QRect& riquadro, QSize picture);

// Draws page image i (1 to 4) at offset (dx, dy); image 4 only with includiImmagine4. A
// missing file is reported ("File immagine \"name\" non trovato") when the print shows its
// errors; a file that is not a picture: "Attenzione immagine vuota". Nothing is drawn then.
void StampaImmagineLayout(double dx, double dy, int i, bool includiImmagine4);

// Draws the photo of the row's article with its top based on y; true when one was drawn.
// A missing photo is silently left out.
bool StampaFotoRiga(const ELEM* articolo, double dx, double dy, double y);

// The full name of an article's photo when the layout prints photos and the file exists, else
// an empty text.
QString FileFotoArticolo(const ELEM* articolo);

// The layout editor's picture chooser: the chosen name ("bmp" added when it has no
// extension), without its folder unless conPercorso; the current name when cancelled.
QString ScegliFileImmagine(const QString& nomeAttuale, bool conPercorso = false);

// The cache of pictures read during a print, emptied.
void AzzeraStatoImmaginiStampa();

}  // namespace qo
