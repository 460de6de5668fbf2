/*
 * Builds a PDF file in memory, object by object, for pages made of lines, outlines, single-line
 * texts and pictures. Drawing calls append operators to the open page's content buffer, while
 * finished objects go to the output buffer with their offsets noted by number. NuovaPagina and
 * Chiudi compress the open page and turn it into a stream object and a page object. Font objects
 * get a number at first use but are written by Chiudi, which then adds resources, page tree,
 * catalogue, title and cross-reference table. Chiudi therefore comes last and once, and hands the
 * output away.
 */
#include "printing/text/grid_pdf_writer.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qo {

namespace {

// The WinAnsi code of a character, -1 when it has none. Control characters count as blanks
// (a single-line text shows them as blanks).
int CodiceWinAnsiPdf(char16_t u) {
  if (u < 0x20) return 0x20;
  // Unicode and WinAnsi agree here. Unicode 0x80 to 0x9F is left to the switch, because WinAnsi
  // puts printing characters at those codes: the euro sign U+20AC becomes 0x80, while the control
  // character U+0080 falls through to -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  switch (u) {
    case 0x20AC:
      return 0x80;
    case 0x201A:
      return 0x82;
    case 0x0192:
      return 0x83;
    case 0x201E:
      return 0x84;
    case 0x2026:
      return 0x85;
    case 0x2020:
      return 0x86;
    case 0x2021:
      return 0x87;
    case 0x02C6:
      return 0x88;
    case 0x2030:
      return 0x89;
    case 0x0160:
      return 0x8A;
    case 0x2039:
      return 0x8B;
    case 0x0152:
      return 0x8C;
    case 0x017D:
      return 0x8E;
    case 0x2018:
      return 0x91;
    case 0x2019:
      return 0x92;
    case 0x201C:
      return 0x93;
    case 0x201D:
      return 0x94;
    case 0x2022:
      return 0x95;
    case 0x2013:
      return 0x96;
    case 0x2014:
      return 0x97;
    case 0x02DC:
      return 0x98;
    case 0x2122:
      return 0x99;
    case 0x0161:
      return 0x9A;
    case 0x203A:
      return 0x9B;
    case 0x0153:
      return 0x9C;
    case 0x017E:
      return 0x9E;
    case 0x0178:
      return 0x9F;
    default:
      return -1;
  }
}

// The character of a WinAnsi code (0 for the five codes without one).
char16_t CarattereWinAnsiPdf(int codice) {
  static constexpr char16_t alti[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // The reverse of CodiceWinAnsiPdf for 0x80 to 0x9F, so the two tables have to change together:
  // 0x20AC sits at index 0 for code 0x80. Other codes are their own character.
  if (codice >= 0x80 && codice < 0xA0) return alti[codice - 0x80];
  return char16_t(codice);
}

// The installed faces with the widths of each standard family, the usual names first.
const char* const* FacceCompatibiliPdf(FamigliaPdf f) {
  // Each list ends with nullptr, which stops the loops over it. Its first name is also the one
  // Larghezze falls back on when none of the faces is installed.
  static const char* const helvetica[] = {"Liberation Sans", "Arial",       "Arimo",
                                          "Helvetica",       "Nimbus Sans", "Nimbus Sans L",
                                          "TeX Gyre Heros",  nullptr};
  static const char* const times[] = {
      "Liberation Serif", "Times New Roman",    "Tinos",           "Times",
      "Nimbus Roman",     "Nimbus Roman No9 L", "TeX Gyre Termes", nullptr};
  static const char* const courier[] = {"Liberation Mono", "Courier New",    "Cousine",
                                        "Courier",         "Nimbus Mono PS", "Nimbus Mono L",
                                        "TeX Gyre Cursor", nullptr};
  switch (f) {
    case FamigliaPdf::Times:
      return times;
    case FamigliaPdf::Courier:
      return courier;
    default:
      return helvetica;
  }
}

const char* NomeFontPdf(int indice) {
  // The order follows Carattere::Indice, family times 4 plus 1 for bold plus 2 for italic: Times
  // bold italic is 4 + 1 + 2 = 7.
  static const char* const nomi[12] = {
      "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
      "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
      "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};
  return nomi[indice];
}

void AggiungiTestoPdf(QByteArray& a, const char* s) {
  a.append(s);
}

}  // namespace

std::optional<FamigliaPdf> FamigliaPdfDi(const QFont& carattere) {
  // QFontInfo gives the face the system really uses, not the one asked for, so a substituted font
  // is judged by its substitute.
  const QString faccia = QFontInfo(carattere).family();
  for (FamigliaPdf f : {FamigliaPdf::Helvetica, FamigliaPdf::Times, FamigliaPdf::Courier})
    for (const char* const* n = FacceCompatibiliPdf(f); *n; ++n)
      if (faccia.compare(QLatin1String(*n), Qt::CaseInsensitive) == 0) return f;
  return std::nullopt;
}

bool TestoWinAnsi(QStringView testo) {
  for (QChar ch : testo)
    if (CodiceWinAnsiPdf(ch.unicode()) < 0) return false;
  return true;
}

ScrittorePdfGriglia::ScrittorePdfGriglia(double risoluzione, double larghezzaPunti,
                                         double altezzaPunti)
    : scala_(72.0 / risoluzione), larghezzaPunti_(larghezzaPunti), altezzaPunti_(altezzaPunti) {
  // Objects 1 to 4: the catalogue, the page tree, the shared resources, the information.
  posizioni_.assign(5, 0);
  uscita_.reserve(1 << 20);
  uscita_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  NuovaPagina();
}

// Only reserves a number, with offset 0 until IniziaOggetto fills it in. Each reserved number has
// to be started before the cross-reference table is written, or its entry would point to the start
// of the file.
int ScrittorePdfGriglia::NuovoOggetto() {
  posizioni_.push_back(0);
  return int(posizioni_.size()) - 1;
}

void ScrittorePdfGriglia::IniziaOggetto(int numero) {
  // The offset is taken just before the object's own number, which is where the cross-reference
  // table must point. Objects can be started in any order.
  posizioni_[size_t(numero)] = uscita_.size();
  uscita_.append(QByteArray::number(numero));
  uscita_.append(" 0 obj\n");
}

void ScrittorePdfGriglia::AggiungiIntero(long long v) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  contenuto_.append(buffer, r.ptr - buffer);
}

void ScrittorePdfGriglia::AggiungiNumero(double v) {
  // Two decimals are a hundredth of a device unit: far below what a page shows.
  const long long centesimi = std::llround(v * 100);
  // Whole values go out without decimals: 7.001 rounds to 700 hundredths and is written 7, while
  // 12.346 gives 1235 and is written 12.35.
  if (centesimi % 100 == 0) {
    AggiungiIntero(centesimi / 100);
    return;
  }
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, double(centesimi) / 100,
                               std::chars_format::fixed, 2);
  contenuto_.append(buffer, r.ptr - buffer);
}

void ScrittorePdfGriglia::NuovaPagina() {
  if (!pagine_.empty() || !contenuto_.isEmpty()) ChiudiPagina();
  contenuto_.resize(0);  // the buffer of the page before is kept
  contenuto_.reserve(64 * 1024);
  // Device units from the top-left corner, as Qt's PDF engine writes them; the thinnest pen.
  AggiungiNumero(scala_);
  contenuto_.append(" 0 0 ");
  // The negative scale and the page height turn PDF's upward axis over, so device y 0 lands at the
  // top edge. At 600 units an inch the scale is 72 / 600 = 0.12, which the two decimals of
  // AggiungiNumero hold exactly.
  AggiungiNumero(-scala_);
  contenuto_.append(" 0 ");
  AggiungiNumero(altezzaPunti_);
  contenuto_.append(" cm\n0 w 2 J 2 j\n");
  // A PDF page starts with a fresh graphics state, so the first text and line must write their
  // font and colour again. No font index, text size or unsigned colour equals -1.
  fontCorrente_ = -1;
  pixelCorrente_ = -1;
  coloreTesto_ = coloreLinee_ = -1;
  pagine_.push_back(0);
}

void ScrittorePdfGriglia::ChiudiPagina() {
  const QByteArray compresso = qCompress(contenuto_, 3);
  const int flusso = NuovoOggetto();
  IniziaOggetto(flusso);
  // qCompress puts the length in front of the zlib stream: the PDF takes the stream alone.
  const qsizetype lunghezza = compresso.size() - 4;
  uscita_.append("<< /Length ");
  uscita_.append(QByteArray::number(lunghezza));
  uscita_.append(" /Filter /FlateDecode >>\nstream\n");
  uscita_.append(compresso.constData() + 4, lunghezza);
  uscita_.append("\nendstream\nendobj\n");
  const int pagina = NuovoOggetto();
  IniziaOggetto(pagina);
  uscita_.append("<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ");
  uscita_.append(QByteArray::number(larghezzaPunti_, 'g', 10));
  uscita_.append(' ');
  uscita_.append(QByteArray::number(altezzaPunti_, 'g', 10));
  uscita_.append("] /Contents ");
  uscita_.append(QByteArray::number(flusso));
  uscita_.append(" 0 R >>\nendobj\n");
  pagine_.back() = pagina;
  contenuto_.resize(0);
}

namespace {

void AggiungiColorePdf(QByteArray& a, unsigned rgb) {
  for (int spostamento : {16, 8, 0}) {
    const unsigned c = (rgb >> spostamento) & 0xFF;
    if (c == 0) {
      a.append("0 ");
    } else if (c == 0xFF) {
      a.append("1 ");
    } else {
      char buffer[16];
      const auto r =
          std::to_chars(buffer, buffer + sizeof buffer, c / 255.0, std::chars_format::fixed, 3);
      a.append(buffer, r.ptr - buffer);
      a.append(' ');
    }
  }
}

}  // namespace

void ScrittorePdfGriglia::Linea(int x1, int y1, int x2, int y2, unsigned rgb) {
  // The colour operator is written only when the colour changes, which keeps a grid of many lines
  // in one colour short. The comparison is made in long long, so -1 matches no colour.
  if (coloreLinee_ != rgb) {
    AggiungiColorePdf(contenuto_, rgb);
    contenuto_.append("RG\n");
    coloreLinee_ = rgb;
  }
  AggiungiIntero(x1);
  contenuto_.append(' ');
  AggiungiIntero(y1);
  contenuto_.append(" m ");
  AggiungiIntero(x2);
  contenuto_.append(' ');
  AggiungiIntero(y2);
  contenuto_.append(" l S\n");
}

void ScrittorePdfGriglia::Rettangolo(const QRect& r, unsigned rgb) {
  if (coloreLinee_ != rgb) {
    AggiungiColorePdf(contenuto_, rgb);
    contenuto_.append("RG\n");
    coloreLinee_ = rgb;
  }
  AggiungiIntero(r.x());
  contenuto_.append(' ');
  AggiungiIntero(r.y());
  contenuto_.append(' ');
  AggiungiIntero(r.width());
  contenuto_.append(' ');
  AggiungiIntero(r.height());
  contenuto_.append(" re S\n");
}

// Measured once per font and then kept; an empty vector means not yet measured. The reference
// stays valid because the array of vectors has a fixed size.
const std::vector<double>& ScrittorePdfGriglia::Larghezze(const Carattere& c) {
  std::vector<double>& l = larghezze_[size_t(c.Indice())];
  if (!l.empty()) return l;
  // The widths of the standard font, from the first installed face that has them (1/1000 of
  // the font's size, as the standard fonts' metrics give them).
  QString nome = QString::fromLatin1(FacceCompatibiliPdf(c.famiglia)[0]);
  for (const char* const* n = FacceCompatibiliPdf(c.famiglia); *n; ++n) {
    if (QFontInfo(QFont(QString::fromLatin1(*n)))
            .family()
            .compare(QLatin1String(*n), Qt::CaseInsensitive) == 0) {
      nome = QString::fromLatin1(*n);
      break;
    }
  }
  QFont f(nome);
  // At 1000 pixels an advance is already in thousandths of the size. Kerning and hinting are off
  // because the PDF shows each text as one string with the font's plain advances.
  f.setPixelSize(1000);
  f.setBold(c.grassetto);
  f.setItalic(c.corsivo);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF m(f);
  l.assign(256, 0.0);
  const double domanda = std::round(m.horizontalAdvance(QLatin1Char('?')));
  for (int codice = 0x20; codice < 256; ++codice) {
    const char16_t u = CarattereWinAnsiPdf(codice);
    l[size_t(codice)] = u ? std::round(m.horizontalAdvance(QChar(u))) : domanda;
  }
  for (int codice = 0; codice < 0x20; ++codice) l[size_t(codice)] = l[0x20];
  return l;
}

// Adds the widths of the codes that Testo would write, unknown characters as a question mark. Two
// capital A's, 667 each in Helvetica, at 75 units measure 1334 * 75 / 1000 = 100.05 units.
double ScrittorePdfGriglia::LarghezzaTesto(const Carattere& c, double pixel, QStringView testo) {
  const std::vector<double>& l = Larghezze(c);
  double somma = 0;
  for (QChar ch : testo) {
    const int codice = CodiceWinAnsiPdf(ch.unicode());
    somma += l[size_t(codice < 0 ? '?' : codice)];
  }
  return somma * pixel / 1000.0;
}

void ScrittorePdfGriglia::Testo(const Carattere& c, double pixel, unsigned rgb, double x,
                                double linea, QStringView testo, const QRect* taglio) {
  // Kept for the Q at the end: a font or colour set between q and Q is undone by the restore. Were
  // these members left at the new values, the next text would skip an operator the page still
  // needs.
  const int fontPrima = fontCorrente_;
  const double pixelPrima = pixelCorrente_;
  const long long testoPrima = coloreTesto_, lineePrima = coloreLinee_;
  if (taglio) {
    contenuto_.append("q ");
    AggiungiIntero(taglio->x());
    contenuto_.append(' ');
    AggiungiIntero(taglio->y());
    contenuto_.append(' ');
    AggiungiIntero(taglio->width());
    contenuto_.append(' ');
    AggiungiIntero(taglio->height());
    contenuto_.append(" re W n\n");
  }
  const int indice = c.Indice();
  // The number is reserved at the font's first use and Chiudi writes the object, so unused fonts
  // stay out of the file.
  if (oggettiFont_[size_t(indice)] == 0) oggettiFont_[size_t(indice)] = NuovoOggetto();
  contenuto_.append("BT ");
  if (fontCorrente_ != indice || pixelCorrente_ != pixel) {
    contenuto_.append("/F");
    AggiungiIntero(indice);
    contenuto_.append(' ');
    AggiungiNumero(pixel);
    contenuto_.append(" Tf ");
    fontCorrente_ = indice;
    pixelCorrente_ = pixel;
  }
  if (coloreTesto_ != rgb) {
    AggiungiColorePdf(contenuto_, rgb);
    contenuto_.append("rg ");
    coloreTesto_ = rgb;
  }
  // The text matrix turns the glyphs upright in the page's downward device units.
  contenuto_.append("1 0 0 -1 ");
  AggiungiNumero(x);
  contenuto_.append(' ');
  AggiungiNumero(linea);
  contenuto_.append(" Tm (");
  for (QChar ch : testo) {
    int codice = CodiceWinAnsiPdf(ch.unicode());
    if (codice < 0) codice = '?';
    // Round brackets delimit a PDF string and the backslash escapes in it, so each of the three is
    // written with a backslash in front.
    if (codice == '(' || codice == ')' || codice == '\\') contenuto_.append('\\');
    contenuto_.append(char(codice));
  }
  contenuto_.append(") Tj ET\n");
  if (taglio) {
    contenuto_.append("Q\n");
    // The restore takes the graphics state back to what it was before the clip.
    fontCorrente_ = fontPrima;
    pixelCorrente_ = pixelPrima;
    coloreTesto_ = testoPrima;
    coloreLinee_ = lineePrima;
  }
}

// The picture is found again by its key alone: a second call with the same key draws the data
// written first, whatever immagine holds. Object number 0 means not yet written.
void ScrittorePdfGriglia::Immagine(const QString& chiave, const QImage& immagine, const QRect& r) {
  if (immagine.isNull() || r.width() <= 0 || r.height() <= 0) return;
  int numero = immagini_.value(chiave, 0);
  if (numero == 0) {
    // The picture on white (the page's colour) in 8-bit RGB, rows packed, compressed.
    QImage rgb(immagine.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
      QPainter p(&rgb);
      p.drawImage(0, 0, immagine);
    }
    QByteArray grezzi;
    const int riga = rgb.width() * 3;
    grezzi.reserve(qsizetype(riga) * rgb.height());
    // QImage pads its rows to four bytes and the PDF wants them packed: a picture 5 pixels wide
    // has 15 bytes of colour in a row of 16.
    for (int y = 0; y < rgb.height(); ++y)
      grezzi.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), riga);
    const QByteArray compresso = qCompress(grezzi, 6);
    // The object goes to the output buffer while the page's operators wait in their own, so it can
    // be written in the middle of a page.
    numero = NuovoOggetto();
    IniziaOggetto(numero);
    uscita_.append("<< /Type /XObject /Subtype /Image /Width ");
    uscita_.append(QByteArray::number(rgb.width()));
    uscita_.append(" /Height ");
    uscita_.append(QByteArray::number(rgb.height()));
    uscita_.append(" /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length ");
    uscita_.append(QByteArray::number(compresso.size() - 4));
    uscita_.append(" >>\nstream\n");
    uscita_.append(compresso.constData() + 4, compresso.size() - 4);
    uscita_.append("\nendstream\nendobj\n");
    immagini_.insert(chiave, numero);
  }
  // The unit square of the picture onto the rectangle, its first row at the top.
  contenuto_.append("q ");
  AggiungiIntero(r.width());
  contenuto_.append(" 0 0 ");
  // A negative height turns the picture upright in the downward units, so its origin is moved to
  // the rectangle's bottom edge, y + height.
  AggiungiIntero(-r.height());
  contenuto_.append(' ');
  AggiungiIntero(r.x());
  contenuto_.append(' ');
  AggiungiIntero(r.y() + r.height());
  contenuto_.append(" cm /Im");
  AggiungiIntero(numero);
  contenuto_.append(" Do Q\n");
}

QByteArray ScrittorePdfGriglia::Chiudi(const QString& titolo) {
  ChiudiPagina();
  for (int i = 0; i < 12; ++i) {
    if (oggettiFont_[size_t(i)] == 0) continue;
    IniziaOggetto(oggettiFont_[size_t(i)]);
    uscita_.append("<< /Type /Font /Subtype /Type1 /BaseFont /");
    AggiungiTestoPdf(uscita_, NomeFontPdf(i));
    uscita_.append(" /Encoding /WinAnsiEncoding >>\nendobj\n");
  }
  IniziaOggetto(3);
  uscita_.append("<< /ProcSet [/PDF /Text /ImageC] /Font <<");
  for (int i = 0; i < 12; ++i)
    if (oggettiFont_[size_t(i)] != 0)
      uscita_.append(" /F" + QByteArray::number(i) + ' ' +
                     QByteArray::number(oggettiFont_[size_t(i)]) + " 0 R");
  uscita_.append(" >>");
  if (!immagini_.isEmpty()) {
    uscita_.append(" /XObject <<");
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
      uscita_.append(" /Im" + QByteArray::number(it.value()) + ' ' +
                     QByteArray::number(it.value()) + " 0 R");
    uscita_.append(" >>");
  }
  uscita_.append(" >>\nendobj\n");
  IniziaOggetto(2);
  uscita_.append("<< /Type /Pages /Kids [");
  for (int p : pagine_) uscita_.append(' ' + QByteArray::number(p) + " 0 R");
  uscita_.append(" ] /Count ");
  uscita_.append(QByteArray::number(qsizetype(pagine_.size())));
  uscita_.append(" >>\nendobj\n");
  IniziaOggetto(1);
  uscita_.append("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  IniziaOggetto(4);
  // The title in UTF-16 with its byte-order mark, as a hexadecimal string.
  uscita_.append("<< /Title <FEFF");
  // Four hexadecimal digits per UTF-16 unit: the title "A1" becomes FEFF00410031.
  for (QChar ch : titolo) {
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "%04X", unsigned(ch.unicode()));
    uscita_.append(buffer, 4);
  }
  uscita_.append("> >>\nendobj\n");
  const qsizetype xref = uscita_.size();
  uscita_.append("xref\n0 " + QByteArray::number(qsizetype(posizioni_.size())) + "\n");
  uscita_.append("0000000000 65535 f \n");
  // Entry 0 is the free one written above. Each entry has to be exactly 20 bytes, because readers
  // find object n by counting 20 bytes per entry.
  for (size_t i = 1; i < posizioni_.size(); ++i) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%010lld 00000 n \n", posizioni_[i]);
    uscita_.append(buffer, 20);
  }
  uscita_.append("trailer\n<< /Size " + QByteArray::number(qsizetype(posizioni_.size())) +
                 " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) +
                 "\n%%EOF\n");
  // The buffer is moved out, so the writer is spent after this call.
  return std::move(uscita_);
}

}  // namespace qo
