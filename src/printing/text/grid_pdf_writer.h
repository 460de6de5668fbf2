#pragma once

// A small PDF writer for the pages of a text grid: lines, rectangles, single-line texts in the
// PDF's standard fonts (Helvetica, Times, Courier with WinAnsiEncoding, so that text
// extraction gives the letters back, accents and the euro sign included) and pictures, with
// compressed page contents. The grid print writes its PDF through it in place of Qt's PDF
// engine, which spends most of its time shaping every cell's text and writing clip paths: a
// listing of a hundred thousand rows takes seconds here instead of half a minute.
//
// Coordinates are device units of the given resolution, from the top-left corner of the page
// (as a painter on Qt's PDF writer has them); texts and widths are measured with the widths
// of the standard font, taken from the installed face that has the same widths (Liberation
// Sans for Helvetica, and so on).

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

class QFont;

namespace qo {

// The standard font families a grid's PDF can use.
enum class FamigliaPdf { Helvetica = 0, Times = 1, Courier = 2 };

// The standard family drawing a Qt font: the one whose widths the installed face resolving
// the font has (Arial resolving to Liberation Sans is Helvetica); none for any other face.
std::optional<FamigliaPdf> FamigliaPdfDi(const QFont& carattere);

// Whether every character of the text has a WinAnsi (Windows-1252) code.
bool TestoWinAnsi(QStringView testo);

class ScrittorePdfGriglia {
 public:
  // One of the twelve standard text fonts: family, bold, italic.
  struct Carattere {
    FamigliaPdf famiglia = FamigliaPdf::Helvetica;
    bool grassetto = false;
    bool corsivo = false;
    int Indice() const { return int(famiglia) * 4 + (grassetto ? 1 : 0) + (corsivo ? 2 : 0); }
  };

  // risoluzione: device units per inch; the page's size in points. The first page is open.
  ScrittorePdfGriglia(double risoluzione, double larghezzaPunti, double altezzaPunti);

  void NuovaPagina();
  // Lines and rectangle outlines with the thinnest pen, in the colour 0xRRGGBB.
  void Linea(int x1, int y1, int x2, int y2, unsigned rgb);
  void Rettangolo(const QRect& r, unsigned rgb);
  // The width of the text in device units at the given size in device units (pixels).
  double LarghezzaTesto(const Carattere& c, double pixel, QStringView testo);
  // The text with its baseline's left end at (x, linea), clipped to the rectangle when given;
  // a character without a WinAnsi code is written as "?".
  void Testo(const Carattere& c, double pixel, unsigned rgb, double x, double linea,
             QStringView testo, const QRect* taglio);
  // The picture scaled into the rectangle; the same key writes the picture's data once.
  void Immagine(const QString& chiave, const QImage& immagine, const QRect& r);

  // The whole file: the pages, their fonts and pictures, the document's title.
  QByteArray Chiudi(const QString& titolo);

 private:
  double scala_;
  double larghezzaPunti_, altezzaPunti_;
  QByteArray uscita_;              // the file so far (objects written)
  std::vector<qint64> posizioni_;  // the offset of each object, by number (0 unused)
  std::vector<int> pagine_;        // the object number of each page
  QByteArray contenuto_;           // the open page's content
  // The text state of the open page: font and size, colour; reset by a restore.
  int fontCorrente_ = -1;
  double pixelCorrente_ = -1;
  long long coloreTesto_ = -1, coloreLinee_ = -1;
  std::array<int, 12> oggettiFont_{};              // object number of each font used, 0 when unused
  std::array<std::vector<double>, 12> larghezze_;  // widths per WinAnsi code, 1/1000 em
  QHash<QString, int> immagini_;                   // object number of each picture, by its key

  int NuovoOggetto();
  void IniziaOggetto(int numero);
  void ChiudiPagina();
  void AggiungiNumero(double v);
  void AggiungiIntero(long long v);
  const std::vector<double>& Larghezze(const Carattere& c);
};

}  // namespace qo
