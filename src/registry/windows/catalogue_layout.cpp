/*
 * Lays out and draws a catalogue of an archive's elements, a grid of framed cells with a photo or
 * two large texts and two lines of text below, and keeps its settings in a parameters file. A
 * layout is computed first, from the available width and the font height; a cell's position, photo
 * rectangle and texts then follow from that layout and the flags of the data to show. The print
 * routine runs this whole chain page by page, while the screen has its own layout and paging
 * arithmetic. Nothing is kept between calls: the layout, the settings and the painter are passed
 * in.
 */
#include "registry/windows/catalogue_layout.h"

#include "foundation/files/paths.h"
#include "foundation/settings/settings_table.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_files.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// The lines of the parameters file over the values of p; the filler lines and the end marker
// are written from the table's own values.
// The twenty filler lines hold one blank each.
using CatRiempitivi = std::array<QString, 20>;

// Reading and writing share this one table, so the two cannot disagree on the line order. The rows
// refer to the variables passed in, so p, riempitivi and fine must outlive the returned vector.
std::vector<RigaParametri> CatTracciatoParametri(TracciatoParametri& t, ParametriCatalogo& p,
                                                 CatRiempitivi& riempitivi, QString& fine) {
  t.Intero(1, p.colonneVis, 4);
  t.Intero(2, p.caratteriVis, 8);
  t.Intero(3, p.righeVis, 3);
  for (int k = 0; k < 5; ++k) t.Flag(4 + k, p.datiVis[std::size_t(k)], k < 4);
  t.Intero(9, p.colonneSt, 5);
  t.Intero(10, p.caratteriSt, 8);
  for (int k = 0; k < 5; ++k) t.Flag(11 + k, p.datiSt[std::size_t(k)], k < 4);
  for (int k = 5; k < 8; ++k) t.Flag(11 + k, p.datiVis[std::size_t(k)], false);
  for (int k = 5; k < 8; ++k) t.Flag(14 + k, p.datiSt[std::size_t(k)], false);
  for (int riga = 22; riga <= 41; ++riga)
    t.TestoGrezzo(riga, riempitivi[std::size_t(riga - 22)], QStringLiteral(" "));
  t.Testo(42, fine, FineDatiCatalogo);
  t.Controlla(42);
  return t.Righe();
}

// The text of a field of an element: trimmed, or as stored.
QString CatCampo(const RecArchivio* a, const ELEM* e, int numero, bool pulito) {
  return pulito ? LeggiCampoElementoNumPulito(a, e, numero) : LeggiCampoElementoNum(a, e, numero);
}

bool CatVuoto(const QString& testo) {
  return testo.trimmed().isEmpty();
}

}  // namespace

QString NomeFileParametriCatalogo(const RecArchivio* archivio) {
  return PercorsoFileAzienda(archivio->NOME_ARCH7 + SuffissoFileCatalogo, EstensioneFileCatalogo);
}

// Reads into a copy that starts from p's values, so a blank path or a file that does not open
// returns false and leaves p as it was.
bool LeggiParametriCatalogo(const QString& percorso, ParametriCatalogo& p,
                            const QString& nomeFinestra) {
  if (percorso.trimmed().isEmpty()) return false;
  ParametriCatalogo letti = p;
  QString fine;
  CatRiempitivi riempitivi;
  TracciatoParametri t(percorso);
  const std::vector<RigaParametri> righe = CatTracciatoParametri(t, letti, riempitivi, fine);
  LettoreParametri lettore;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(lettore, apertoOk, percorso, false)) return false;
  LeggiRighe(lettore, righe);
  lettore.Chiudi(nomeFinestra, true);
  p = letti;
  return true;
}

bool ScriviParametriCatalogo(const QString& percorso, const ParametriCatalogo& p) {
  if (percorso.trimmed().isEmpty()) return false;
  // The table needs variables it can also write to, hence the copy of the const p. The end marker
  // and the blanks must be set before the lines are written, because they too are taken from these
  // variables.
  ParametriCatalogo valori = p;
  QString fine = FineDatiCatalogo;
  CatRiempitivi riempitivi;
  riempitivi.fill(QStringLiteral(" "));
  TracciatoParametri t(percorso);
  const std::vector<RigaParametri> righe = CatTracciatoParametri(t, valori, riempitivi, fine);
  ScrittoreParametri scrittore;
  if (!ApriFileParametriScrittura(scrittore, false, percorso)) return false;
  ScriviRighe(scrittore, righe);
  // The outcome of closing is the result, so a failure reported there reaches the caller.
  return scrittore.Chiudi();
}

// Turns the index of a flag (0 to 7) into a field number, which depends on the kind of archive:
// flag 3 is field 6 for articles and field 8 for the others. 0 means no field, as for flags 5 to 7
// outside articles or an index out of range.
int CampoDatoCatalogo(bool articoli, int dato) {
  static constexpr std::array<int, DatiCatalogo> Articoli{1, 2, 3, 6, 7, 8, 9, 10};
  static constexpr std::array<int, DatiCatalogo> Altri{4, 5, 1, 8, 9, 0, 0, 0};
  if (dato < 0 || dato >= DatiCatalogo) return 0;
  return articoli ? Articoli[std::size_t(dato)] : Altri[std::size_t(dato)];
}

bool ArchivioArticoliCatalogo(const RecArchivio* archivio) {
  return archivio != nullptr && archivio->DAT.TipoArchArticoliOk;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// The layouts rely on it, so std::round would shift some sizes by a pixel.
int ArrotondaPari(double x) {
  return int(std::nearbyint(x));
}

// Example: a client width of 821 with 4 columns leaves 800 usable, so a cell is 800 / 4 - 4 = 196
// wide, the gap is 16 / 3 = 5, the step 200 and the image 147 high.
LayoutCatalogo LayoutSchermoCatalogo(int larghezzaClient, int colonne, int righeBox, int conteggio,
                                     int altezzaW) {
  LayoutCatalogo l;
  l.colonne = std::max(1, colonne);
  const int utile = larghezzaClient - 21;
  l.larghezza = std::max(1, utile / l.colonne - 4);
  // The pixels left by the cells are shared among the gaps; a single column has no gap, and the
  // test also avoids dividing by zero.
  const int resto = l.colonne > 1
                        ? int(std::trunc(double(utile - l.larghezza * l.colonne) / (l.colonne - 1)))
                        : 0;
  l.passoOrizzontale = resto + l.larghezza - 1;
  l.altezzaImmagine = ArrotondaPari(l.larghezza * 0.75);
  l.altezzaRiga = ArrotondaPari(altezzaW * 1.01);
  // Adding 0.49 before rounding acts as rounding up for fewer than 100 columns: with 4 columns, 8
  // elements give 2.49 and 2 rows, 9 give 2.74 and 3 rows.
  l.righe = std::max(1, ArrotondaPari(double(conteggio) / l.colonne + 0.49));
  // righeBox can only lower the number of rows; zero or less means as many as the elements need.
  if (righeBox > 0 && righeBox < l.righe) l.righe = righeBox;
  l.passoVerticale = ArrotondaPari(l.altezzaRiga * 2.4 + l.altezzaImmagine);
  l.larghezzaPagina = utile + 3;
  l.altezzaPagina = l.passoVerticale * l.righe;
  return l;
}

// Example: a 1000 by 1400 page with 4 columns and a font height of 20 has margins of 50 and 56,
// cells 222 wide at a step of 226, images 166 high and text rows of 22. A cell needs 218.8 of the
// 1288 usable, so 5 rows fit.
LayoutCatalogo LayoutStampaCatalogo(int larghezzaPagina, int altezzaPagina, int colonne,
                                    int altezzaW) {
  LayoutCatalogo l;
  l.alto = ArrotondaPari(altezzaPagina * 0.04);
  const int altezzaUtile = altezzaPagina - 2 * l.alto;
  l.sinistra = ArrotondaPari(larghezzaPagina * 0.05);
  const int larghezzaUtile = larghezzaPagina - 2 * l.sinistra;
  l.colonne = std::max(1, colonne);
  l.larghezza = std::max(1, larghezzaUtile / l.colonne - 3);
  const int resto =
      l.colonne > 1
          ? ArrotondaPari(double(larghezzaUtile - l.larghezza * l.colonne) / (l.colonne - 1))
          : 0;
  l.passoOrizzontale = l.larghezza + resto;
  l.altezzaImmagine = ArrotondaPari(l.larghezza * 0.75);
  l.altezzaRiga = ArrotondaPari(altezzaW * 1.1);
  // A cell taller than the page still gets a page of its own rather than none at all.
  l.righe = std::max(1, int(std::trunc(altezzaUtile / (l.altezzaRiga * 2.4 + l.altezzaImmagine))));
  // The height left over is spread over the rows: in the example above 1288 / 5 gives a step of
  // 258 instead of 219.
  l.passoVerticale = ArrotondaPari(double(altezzaUtile) / l.righe);
  l.larghezzaPagina = larghezzaPagina;
  l.altezzaPagina = altezzaPagina;
  return l;
}

// i counts from 1 within the page, left to right and then down: with 4 columns, cell 6 is in the
// second column of the second row. l.colonne must not be zero, which both layouts ensure.
QPoint PosizioneCellaCatalogo(const LayoutCatalogo& l, int i) {
  const int colonna = (i - 1) % l.colonne;
  const int riga = (i - 1) / l.colonne;
  return {l.sinistra + colonna * l.passoOrizzontale, l.alto + riga * l.passoVerticale};
}

bool PaginaPrecedenteAttiva(int primo) {
  return primo > 0;
}

// primo is the number of elements before the page, so there is a next page only if some remain
// after this one's cells.
bool PaginaSuccessivaAttiva(int primo, int colonne, int righe, int conteggio) {
  return colonne * righe + primo < conteggio;
}

int PrimoPaginaSuccessiva(int primo, int colonne, int righe, int conteggio) {
  int nuovo = primo + colonne * righe;
  // Not reached when PaginaSuccessivaAttiva is true. Otherwise it steps back to the last row's
  // worth of elements: 24 + 12 out of 30 with 4 columns gives 26.
  if (nuovo > conteggio) nuovo = conteggio - colonne;
  return std::max(0, nuovo);
}

int PrimoPaginaPrecedente(int primo, int colonne, int righe) {
  return std::max(0, primo - colonne * righe);
}

// Fits the photo in the box with its proportions kept, enlarging a small one too, and centres it.
// A 392 by 196 photo in a 196 by 147 box becomes 196 by 98, placed at x + 1, y + 25; on screen the
// height is 95. A very flat photo can thus give a height of zero or less, which the caller must
// test.
QRect RettangoloFotoCatalogo(int x, int y, int w, int h, int larghezzaFoto, int altezzaFoto,
                             bool stampa) {
  if (larghezzaFoto <= 0 || altezzaFoto <= 0) return {};
  const double scala = std::min(double(w) / larghezzaFoto, double(h) / altezzaFoto);
  const int dw = int(std::trunc(larghezzaFoto * scala));
  const int dh = int(std::trunc(altezzaFoto * scala));
  const int sinistra = x + (w - dw) / 2 + 1;
  const int alto = y + (h - dh) / 2 + 1;
  return QRect(sinistra, alto, dw, stampa ? dh : dh - 3);
}

// riga1 joins codes and prices, riga2 is the name line, and both obey the flags. grande1 and
// grande2 are filled whatever the flags say, since they stand in for a photo that cannot be shown.
TestiCellaCatalogo TestiCatalogo(const RecArchivio* archivio, const ELEM* elemento,
                                 const SceltaDatiCatalogo& dati) {
  TestiCellaCatalogo t;
  QString codici;
  QString prezzi;
  if (ArchivioArticoliCatalogo(archivio)) {
    if (dati[0]) codici = CatCampo(archivio, elemento, 1, true);
    if (dati[1]) {
      const QString barre = CatCampo(archivio, elemento, 2, true);
      // With code A1 and barcode 800 this gives "A1  - 800"; with a blank code the barcode stands
      // alone, without the dash.
      codici = CatVuoto(codici) ? barre : QString(codici + QStringLiteral("  - ") + barre);
    }
    const QString prezzo1 = CatCampo(archivio, elemento, 6, true);
    if (dati[3] && !CatVuoto(prezzo1))
      prezzi = QStringLiteral("E ") + QStringLiteral(" ") + prezzo1;
    for (int k = 4; k < DatiCatalogo; ++k) {
      if (!dati[std::size_t(k)]) continue;
      const QString prezzo = CatCampo(archivio, elemento, CampoDatoCatalogo(true, k), true);
      if (!CatVuoto(prezzo)) prezzi += QStringLiteral(" / ") + QStringLiteral(" ") + prezzo;
    }
    if (dati[2]) t.riga2 = CatCampo(archivio, elemento, 3, true);
    t.grande1 = CatCampo(archivio, elemento, 1, true);
    t.grande2 = CatCampo(archivio, elemento, 3, true);
  } else {
    if (dati[3]) prezzi = CatCampo(archivio, elemento, 8, true);
    if (dati[4]) {
      const QString campo9 = CatCampo(archivio, elemento, 9, false);
      if (!CatVuoto(campo9)) prezzi += QStringLiteral("  P.IVA ") + QStringLiteral(" ") + campo9;
      // Field 9 is read as stored and its label starts with blanks, so the trim is needed when
      // field 8 is blank or not chosen.
      prezzi = prezzi.trimmed();
    }
    if (dati[2]) t.riga2 = CatCampo(archivio, elemento, 1, true);
    if (dati[0]) codici = CatCampo(archivio, elemento, 4, true);
    if (dati[1])
      codici = (codici + QStringLiteral("  ") + CatCampo(archivio, elemento, 5, false)).trimmed();
    t.grande1 = CatCampo(archivio, elemento, 1, true);
    t.grande2 = CatCampo(archivio, elemento, 2, true);
  }
  t.riga1 = (CatVuoto(codici) ? QString() : QString(codici + QStringLiteral("  - "))) + prezzi;
  return t;
}

// Lowers the size a point at a time until the text fits. The loop stops at 5 even if the text is
// still too wide, and a starting size below 6 is returned unchanged, though at least 1. The
// device's own metrics matter because a printer's resolution differs from the screen's.
int DimensioneTestoCatalogo(const QFont& carattere, const QPaintDevice* dispositivo,
                            const QString& testo, int larghezzaBox, int dimensione) {
  QFont f = carattere;
  int d = std::max(1, dimensione);
  const auto larghezza = [&f, dispositivo, &testo](int punti) {
    f.setPointSize(punti);
    return dispositivo != nullptr ? QFontMetrics(f, dispositivo).horizontalAdvance(testo)
                                  : QFontMetrics(f).horizontalAdvance(testo);
  };
  while (d >= 6 && larghezza(d) > larghezzaBox) --d;
  return d;
}

void TestoInRiquadroCatalogo(QPainter& pittore, QFont carattere, const QString& testo,
                             const QRect& riquadro, int dimensione) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return;
  // The box's width and height are its right - left + 1 and bottom - top + 1.
  const int d =
      DimensioneTestoCatalogo(carattere, pittore.device(), t, riquadro.width(), dimensione);
  carattere.setPointSize(d);
  pittore.save();
  pittore.setFont(carattere);
  const QFontMetrics m = pittore.fontMetrics();
  const int larghezzaTesto = m.horizontalAdvance(t);
  const int dy = (riquadro.height() - m.height()) / 2;
  // Text that is too wide even at the smallest size starts 3 pixels from the left edge, so its
  // beginning stays readable and the clip cuts the end.
  const int dx = larghezzaTesto < riquadro.width() ? (riquadro.width() - larghezzaTesto) / 2 : 3;
  pittore.setClipRect(riquadro);
  // drawText wants the baseline, not the top of the text, hence the ascent.
  pittore.drawText(riquadro.left() + dx, riquadro.top() + dy + m.ascent(), t);
  pittore.restore();
}

// A missing or unreadable file gives a null image, which DisegnaCellaCatalogo takes as the sign to
// write the large texts instead.
FotoCatalogo CaricaFotoCatalogo(const RecArchivio* archivio, const ELEM* elemento, bool secondaFoto,
                                QSize massimo) {
  FotoCatalogo foto;
  const QString file = NomeFileFoto(archivio, elemento, secondaFoto);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return foto;
  QImage immagine;
  if (!immagine.load(file) || immagine.isNull()) return foto;
  // Must be taken before the reduction: the photo's rectangle is computed from the original size,
  // so a reduced image lands in the same place.
  foto.originale = immagine.size();
  if (massimo.isValid() && !massimo.isEmpty() &&
      (immagine.width() > massimo.width() || immagine.height() > massimo.height()))
    immagine = immagine.scaled(massimo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  foto.immagine = std::move(immagine);
  return foto;
}

void DisegnaCellaCatalogo(QPainter& pittore, const QFont& carattere, const RecArchivio* archivio,
                          const ELEM* elemento, int x, int y, const LayoutCatalogo& l,
                          int dimensione, const SceltaDatiCatalogo& dati, const FotoCatalogo& foto,
                          bool stampa) {
  const int w = l.larghezza;
  const int h = l.altezzaImmagine;
  const int r = l.altezzaRiga;
  const TestiCellaCatalogo testi = TestiCatalogo(archivio, elemento, dati);
  pittore.save();
  pittore.setPen(Qt::black);
  pittore.setBrush(Qt::NoBrush);
  // The frame from (x - 1, y - 1) to (x + w + 2, y + h + 2l + 1).
  pittore.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x + w + 1, y + h + 2 * r)));
  if (!foto.immagine.isNull()) {
    const QRect dove =
        RettangoloFotoCatalogo(x, y, w, h, foto.originale.width(), foto.originale.height(), stampa);
    if (dove.width() > 0 && dove.height() > 0) {
      pittore.setRenderHint(QPainter::SmoothPixmapTransform);
      pittore.drawImage(dove, foto.immagine);
    }
  } else {
    // The two large texts take the second and third quarters of the image area: with h = 147, from
    // y + 36 to y + 72 and from y + 72 to y + 108.
    const int q = h / 4;
    TestoInRiquadroCatalogo(pittore, carattere, testi.grande1,
                            QRect(QPoint(x, y + q), QPoint(x + w - 3, y + 2 * q)), dimensione + 6);
    TestoInRiquadroCatalogo(pittore, carattere, testi.grande2,
                            QRect(QPoint(x, y + 2 * q), QPoint(x + w - 3, y + 3 * q)),
                            dimensione + 6);
  }
  TestoInRiquadroCatalogo(pittore, carattere, testi.riga1,
                          QRect(QPoint(x, y + h), QPoint(x + w, y + h + r)), dimensione);
  TestoInRiquadroCatalogo(pittore, carattere, testi.riga2,
                          QRect(QPoint(x, y + h + r), QPoint(x + w, y + h + 2 * r)), dimensione);
  pittore.restore();
}

// The painter must already be active on dispositivo. Returns false as soon as a new page cannot be
// started, and true even when no element has ValidoSel set.
bool StampaCatalogoSu(QPagedPaintDevice& dispositivo, QPainter& pittore, const QFont& carattere,
                      const RecArchivio* archivio, const ParametriCatalogo& p, bool secondaFoto,
                      const std::function<void(int)>& avanzamento) {
  const int dimensione = std::clamp(p.caratteriSt, 4, 30);
  QFont f = carattere;
  f.setPointSize(dimensione);
  // The font must be set before the layout is computed, because the painter's font height decides
  // the row height and so the cells per page.
  pittore.setFont(f);
  pittore.setPen(Qt::black);
  const LayoutCatalogo l = LayoutStampaCatalogo(dispositivo.width(), dispositivo.height(),
                                                p.colonneSt, pittore.fontMetrics().height());
  const int perPagina = l.colonne * l.righe;
  int nellaPagina = 0;
  int numero = 0;
  for (const ELEM* e = archivio->PElemtr; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    // The page is changed only when another cell needs it, so a full last page is not followed by
    // a blank one: 40 elements at 20 per page make 2 pages.
    if (nellaPagina == perPagina) {
      if (!dispositivo.newPage()) return false;
      nellaPagina = 0;
    }
    ++nellaPagina;
    ++numero;
    const QPoint punto = PosizioneCellaCatalogo(l, nellaPagina);
    DisegnaCellaCatalogo(pittore, f, archivio, e, punto.x(), punto.y(), l, dimensione, p.datiSt,
                         CaricaFotoCatalogo(archivio, e, secondaFoto), true);
    // The callback may be empty; it receives the running count of drawn elements, from 1, not
    // their position in the list.
    if (avanzamento) avanzamento(numero);
  }
  return true;
}

}  // namespace qo
