#pragma once

// The visual catalogue of the selected elements of an archive ("Elenco ricercato"): its
// parameters and their file, the layout of the cells on screen and on the printed page, the
// texts of a cell, the drawing of a cell and the paging. The window (catalogue_window.h) only
// calls these.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace qo {

struct ELEM;
struct RecArchivio;

// At most this many selected elements are counted, shown and numbered on screen.
inline constexpr int MaxElementiCatalogo = 1200;
// The kind of the saved configurations of these parameters.
inline const QString TipoConfigurazioneCatalogo = QStringLiteral("~19");
// The suffix of the archive's parameters file name and its extension.
inline const QString SuffissoFileCatalogo = QStringLiteral("-CatMult");
inline const QString EstensioneFileCatalogo = QStringLiteral("dat");
inline const QString FineDatiCatalogo = QStringLiteral("#FineDati#");

// The data boxes: 0 code, 1 bar code, 2 description, 3 price 1, 4 price 2 (other archives:
// field 9), 5..7 prices 3 to 5 (articles only).
inline constexpr int DatiCatalogo = 8;
using SceltaDatiCatalogo = std::array<bool, DatiCatalogo>;

struct ParametriCatalogo {
  int colonneVis = 4;
  int caratteriVis = 8;
  int righeVis = 3;  // 0: as many rows as needed
  SceltaDatiCatalogo datiVis{true, true, true, true, false, false, false, false};
  int colonneSt = 5;
  int caratteriSt = 8;
  SceltaDatiCatalogo datiSt{true, true, true, true, false, false, false, false};
};

// The parameters file of the archive: its name + "-CatMult", extension "dat", in the company
// folder.
QString NomeFileParametriCatalogo(const RecArchivio* archivio);
// Reads the lines in order over the values given (a missing line leaves its value; a bad
// number is reported under nomeFinestra). False when the file cannot be opened: nothing read.
bool LeggiParametriCatalogo(const QString& percorso, ParametriCatalogo& p,
                            const QString& nomeFinestra);
// Writes the 42 lines; false, with the person told, when the file could not be written.
bool ScriviParametriCatalogo(const QString& percorso, const ParametriCatalogo& p);

// The logical field number each data box shows (0 for none: boxes 6 to 8 of other archives).
int CampoDatoCatalogo(bool articoli, int dato);
// Whether the archive's elements are laid out like the articles.
bool ArchivioArticoliCatalogo(const RecArchivio* archivio);

// A page of cells: the first cell's left and top, the columns and rows, the cell width w,
// the image height h, the line height l, the horizontal and vertical pitch.
struct LayoutCatalogo {
  int sinistra = 1, alto = 1;
  int colonne = 1, righe = 1;
  int larghezza = 0, altezzaImmagine = 0, altezzaRiga = 0;
  int passoOrizzontale = 0, passoVerticale = 0;
  int larghezzaPagina = 0, altezzaPagina = 0;  // the screen page's bitmap
};

// Rounds halves to the even number, as the layout's roundings do.
int ArrotondaPari(double x);
// The screen layout of a page: the window's client width, the display columns, the rows box,
// the count of the elements and the height of the text "W" at the display type size.
LayoutCatalogo LayoutSchermoCatalogo(int larghezzaClient, int colonne, int righeBox, int conteggio,
                                     int altezzaW);
// The printed layout on a page of that printable size, with the print columns and the height
// of "W" at the print type size. At least one row per page.
LayoutCatalogo LayoutStampaCatalogo(int larghezzaPagina, int altezzaPagina, int colonne,
                                    int altezzaW);
// The left and top of the i-th cell (from 1) of a page.
QPoint PosizioneCellaCatalogo(const LayoutCatalogo& l, int i);

// The paging state: the first element shown (from 0), the count, the page's columns and rows.
bool PaginaPrecedenteAttiva(int primo);
bool PaginaSuccessivaAttiva(int primo, int colonne, int righe, int conteggio);
int PrimoPaginaSuccessiva(int primo, int colonne, int righe, int conteggio);
int PrimoPaginaPrecedente(int primo, int colonne, int righe);

// The rectangle a picture of that size is drawn into in a cell at (x, y) of width w and image
// height h: scaled to fit (small pictures enlarged) and centred; 3 pixels shorter on screen.
QRect RettangoloFotoCatalogo(int x, int y, int w, int h, int larghezzaFoto, int altezzaFoto,
                             bool stampa);

// The texts of a cell: the two lines under the image and the two large texts shown in place
// of a missing photo.
struct TestiCellaCatalogo {
  QString riga1, riga2, grande1, grande2;
};
TestiCellaCatalogo TestiCatalogo(const RecArchivio* archivio, const ELEM* elemento,
                                 const SceltaDatiCatalogo& dati);

// The type size a text is drawn at in a box width: from the given size down by one while it
// is at least 6 and the text is wider than the box (so it can end at 5).
// Measured on the device given (the screen when null).
int DimensioneTestoCatalogo(const QFont& carattere, const QPaintDevice* dispositivo,
                            const QString& testo, int larghezzaBox, int dimensione);
// Draws the trimmed text in the box (its right and bottom inside it) at the size that fits,
// centred when narrower than the box (else 3 pixels in), clipped to the box.
void TestoInRiquadroCatalogo(QPainter& pittore, QFont carattere, const QString& testo,
                             const QRect& riquadro, int dimensione);

// An element's photo: the picture's own size and the picture (possibly reduced for the
// screen); a null picture when the element has none or its file is no valid picture.
struct FotoCatalogo {
  QSize originale;
  QImage immagine;
};
// The element's photo file (its second photo with secondaFoto) as read; with massimo valid,
// the picture is reduced to fit that size (its own size kept in originale).
FotoCatalogo CaricaFotoCatalogo(const RecArchivio* archivio, const ELEM* elemento, bool secondaFoto,
                                QSize massimo = QSize());

// Draws a cell at (x, y) with the layout's sizes: frame, photo (or the large texts), the two
// lines.
void DisegnaCellaCatalogo(QPainter& pittore, const QFont& carattere, const RecArchivio* archivio,
                          const ELEM* elemento, int x, int y, const LayoutCatalogo& l,
                          int dimensione, const SceltaDatiCatalogo& dati, const FotoCatalogo& foto,
                          bool stampa);

// Prints every selected element from the archive's current element on, the print columns
// and type size of p, a new page when one is full. avanzamento(n) is told each element
// printed. False when a page could not be started.
bool StampaCatalogoSu(QPagedPaintDevice& dispositivo, QPainter& pittore, const QFont& carattere,
                      const RecArchivio* archivio, const ParametriCatalogo& p, bool secondaFoto,
                      const std::function<void(int)>& avanzamento);

}  // namespace qo
