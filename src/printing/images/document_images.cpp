/*
 * Finds, reads, scales and draws the pictures of a print. Page images and article photos take the
 * same path: a full file name, a cached read, a rectangle in layout units, then DisegnaImmagine,
 * which maps it to device pixels on the active painter. The box and fitting calculations are
 * separate from the drawing and need no print under way. A photo also updates the shared row
 * state, so that the detail knows the height it takes.
 */
#include "printing/images/document_images.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/engine/print_target.h"
#include "printing/layout/document_layout.h"
#include "printing/preview/page_preview.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace qo {

namespace {

// Pictures read during the print, by full name; a page's logo is read once per document.
QHash<QString, QImage> ImmaginiLette;

// A failed read is cached too, as a null image, so a bad file is not opened again for each page. A
// file changed on disk keeps its old picture until the cache is emptied.
QImage LeggiImmagineFile(const QString& percorso) {
  auto it = ImmaginiLette.constFind(percorso);
  if (it != ImmaginiLette.constEnd()) return it.value();
  QImageReader lettore(percorso);
  // Applies the orientation stored in the file, so the width and height used for the proportions
  // are those of the upright picture.
  lettore.setAutoTransform(true);
  QImage img = lettore.read();
  // The check comes before the insertion, so the cache holds at most 65 pictures before it starts
  // again from empty.
  if (ImmaginiLette.size() > 64) ImmaginiLette.clear();
  ImmaginiLette.insert(percorso, img);
  return img;
}

QString PercorsoImmagine(const QString& nome) {
  QString n = nome.trimmed();
  if (n.contains(u'\\') || n.contains(u'/')) return n;
  return CompletaPercorso(CartellaArchivi(), n);
}

// Draws the picture stretched into the rectangle of layout units at offset (dx, dy).
void DisegnaImmagine(const QImage& img, const QRect& r, double dx, double dy) {
  QPainter* p = PittoreStampa();
  if (!p) return;
  // Both corners are mapped, not the size, so rectangles that share an edge in layout units share
  // it in pixels too. QRect counts its second point as inside, hence the -1 below.
  const int x1 = XPagina(r.left() + dx), y1 = YPagina(r.top() + dy);
  const int x2 = XPagina(r.left() + r.width() + dx), y2 = YPagina(r.top() + r.height() + dy);
  const QRect dest(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  if (dest.width() <= 0 || dest.height() <= 0) return;
  if (UscitaStampaAttiva() == UscitaStampa::Stampante && !ParametriDocumento.StretchDrawOk)
    StampaBitmapDib(*p, dest.x(), dest.y(), img, dest.height(), dest.width());
  else
    p->drawImage(dest, img);
}

}  // namespace

// A right or bottom edge below 1 counts as missing. Example: X1 10, Y1 20, no X2 or Y2, picture
// 200 x 100: y2 becomes 35, x2 becomes 10 + 200 * 15 / 100 = 40, and the box is 30 x 15.
QRect RiquadroImmagine(const ImmagineModulo& im, QSize picture) {
  int x1 = im.X1, y1 = im.Y1, x2 = im.X2, y2 = im.Y2;
  if (x2 < 1 && y2 < 1) y2 = y1 + 15;
  if (picture.width() > 0 && picture.height() > 0) {
    if (x2 < 1)
      x2 = x1 + ArrotondaPixel(double(picture.width()) * (y2 - y1) / picture.height());
    else if (y2 < 1)
      y2 = y1 + ArrotondaPixel(double(picture.height()) * (x2 - x1) / picture.width());
  }
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

// The tighter axis fills the box and the other is cut down to the proportions. Example: box 100 x
// 50, picture 200 x 50: the ratios are 1 in height and 0.5 in width, so the result is 100 x 25,
// moved down by 12 (12.5 truncated) with CentraY, or left at the top with CentraX alone.
QRect RettangoloImmagine(const ImmagineModulo& im, const QRect& box, QSize picture) {
  if (!im.CentraX && !im.CentraY) return box;
  const double W = box.width(), H = box.height();
  const double w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0) return box;
  int dw, dh;
  if (H / h >= W / w) {
    dw = int(W);
    dh = int(std::trunc(h * W / w));
  } else {
    dw = int(std::trunc(w * H / h));
    dh = int(H);
  }
  int x = box.left(), y = box.top();
  if (im.CentraX) x += int(std::trunc((W - dw) / 2));
  if (im.CentraY) y += int(std::trunc((H - dh) / 2));
  return QRect(x, y, dw, dh);
}

void StampaImmagineLayout(double dx, double dy, int i, bool includiImmagine4) {
  if (i < 1 || i > NumeroImmagini) return;
  ImmagineModulo& im = ParametriDocumento.ImmaginiModulo[i];
  if (!im.ImmagineOk || im.NomeImmagine.trimmed().isEmpty() || (i == 4 && !includiImmagine4))
    return;
  const QString percorso = PercorsoImmagine(im.NomeImmagine);
  if (!platform::EsisteFile(percorso)) {
    if (MessaggiStampa())
      ErroreTradotto(QStringLiteral("File immagine \"") + im.NomeImmagine.trimmed() +
                     QStringLiteral("\" non trovato"));
    return;
  }
  const QImage img = LeggiImmagineFile(platform::TrovaPercorso(percorso));
  if (img.isNull()) {
    if (MessaggiStampa()) MostraTesto(QStringLiteral("Attenzione immagine vuota"));
    return;
  }
  // Both dimensions missing: the default height stays in the layout.
  if (im.X2 < 1 && im.Y2 < 1) im.Y2 = im.Y1 + 15;
  const QRect box = RiquadroImmagine(im, img.size());
  DisegnaImmagine(img, RettangoloImmagine(im, box, img.size()), dx, dy);
  // The outline follows the layout box, not the fitted picture, so the editor shows the whole
  // reserved area.
  if (MostraRettangoliDati) {
    if (QPainter* p = PittoreStampa()) {
      p->setPen(QPen(Qt::black, 1));
      p->setBrush(Qt::NoBrush);
      p->drawRect(QRect(QPoint(XPagina(box.left() + dx), YPagina(box.top() + dy)),
                        QPoint(XPagina(box.left() + box.width() + dx) - 1,
                               YPagina(box.top() + box.height() + dy) - 1)));
    }
  }
}

QString FileFotoArticolo(const ELEM* articolo) {
  const TParametriDocumento& p = ParametriDocumento;
  if (!p.FotoOk || !articolo || !ArchivioArticoli) return QString();
  const QString nome = NomeFileFoto(ArchivioArticoli, articolo, p.UsaFoto2Ok);
  if (nome.trimmed().isEmpty() || !platform::EsisteFile(nome)) return QString();
  return platform::TrovaPercorso(nome);
}

bool StampaFotoRiga(const ELEM* articolo, double dx, double dy, double y) {
  const TParametriDocumento& p = ParametriDocumento;
  const QString file = FileFotoArticolo(articolo);
  if (file.isEmpty()) return false;
  const QImage img = LeggiImmagineFile(file);
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return false;
  const double h = p.FotoAltezza >= 1 ? p.FotoAltezza : p.PassoDettaglio;
  // The row's extent can only grow here, so a photo lower than the space already taken does not
  // shrink the row.
  EstensioneRiga = std::max(EstensioneRiga, h);
  YUltimaFoto = y;
  const int sopra = ArrotondaPixel(y + p.FotoSpazioSopra);
  const int sotto = sopra + ArrotondaPixel(h);
  const int sinistra = p.FotoX1;
  QRect r;
  // Without a right edge the height rules: a 400 x 300 picture at height 30 is 40 wide.
  if (p.FotoX2 < 1) {
    r = QRect(QPoint(sinistra, sopra),
              QPoint(sinistra + ArrotondaPixel(double(img.width()) * h / img.height()) - 1, sotto - 1));
  } else {
    // With a right edge the photo is fitted and centred on the axis with space left. Example:
    // width 60, height 30, square picture: it is drawn 30 x 30, moved right by 15.
    const double W = p.FotoX2 - sinistra, H = sotto - sopra;
    if (W / img.width() >= H / img.height()) {
      const int dw = ArrotondaPixel(double(img.width()) * H / img.height());
      const int sposta = std::max(0, (p.FotoX2 - (sinistra + dw)) / 2);
      r = QRect(sinistra + sposta, sopra, dw, int(H));
    } else {
      const int dh = ArrotondaPixel(double(img.height()) * W / img.width());
      r = QRect(sinistra, sopra + std::max(0, (int(H) - dh) / 2), int(W), dh);
    }
  }
  DisegnaImmagine(img, r, dx, dy);
  return true;
}

QString ScegliFileImmagine(const QString& nomeAttuale, bool conPercorso) {
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("File Immagine da inserire"), CartellaArchivi(),
      QStringLiteral("File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg *.jpeg);;"
                     "File PNG (*.png);;File BitMap (*.bmp)"));
  if (scelto.isEmpty()) return nomeAttuale;
  QString nome = AggiungiEstensione(scelto, QStringLiteral("bmp"));
  // A name kept without its folder is later looked for in the archives folder by PercorsoImmagine.
  if (!conPercorso) nome = QFileInfo(nome).fileName();
  return nome;
}

void AzzeraStatoImmaginiStampa() { ImmaginiLette.clear(); }

}  // namespace qo
