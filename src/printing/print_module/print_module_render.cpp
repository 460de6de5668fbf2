/*
 * Converts a module's millimetres to pixels and paints its background picture and field texts on a
 * preview image or a printer. The scale is worked out first and travels in the page description;
 * both outputs then go through the same page routine, which draws the picture before the texts so
 * that the texts stay on top. A font state accompanies the painter and records what it holds, so
 * code that sets the painter's font or pen directly must update that state too. The last functions
 * serve editing on the preview, turning a clicked pixel into a row and a row into the place of its
 * edit box.
 */
#include "printing/print_module/print_module_render.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "printing/preview/page_preview.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace qo {

namespace {

// Rounding to the nearest integer, halves to even.
int PmrArrotonda(double x) {
  if (!std::isfinite(x)) return 0;
  // The clamp keeps the value within an int, since converting a larger one is undefined. 2.5 gives
  // 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(std::clamp(x, -1e9, 1e9)));
}

double PmrScala(double pixel, int mm) {
  // A zero size gives scale 0 instead of a division by zero; every coordinate then falls on pixel
  // 0.
  return mm == 0 ? 0.0 : pixel / mm;
}

QColor PmrColore(int colore) {
  if (colore < 0) colore = 0;
  return platform::ColoreDaBgr(colore);
}

// Applies the occurrence's font to the painter where it differs from the canvas's.
void PmrApplicaCarattere(QPainter& p, const RecParModu& c, StatoCarattereModulo& stato) {
  // Starting from the painter's present font carries over whatever this occurrence leaves open:
  // with size 0 or a blank font name it takes those of the text drawn before it.
  QFont f = p.font();
  bool cambiato = false;
  const int stile = std::clamp(c.Styl12, 0, 15);
  // The clamped style is never negative, so a recorded −1 always forces the style to be set.
  if (stile != stato.stile) {
    f.setBold(stile & 1);
    f.setItalic(stile & 2);
    f.setUnderline(stile & 4);
    f.setStrikeOut(stile & 8);
    stato.stile = stile;
    cambiato = true;
  }
  if (c.Size1 > 0 && c.Size1 != stato.dimensione) {
    f.setPointSize(c.Size1);
    stato.dimensione = c.Size1;
    cambiato = true;
  }
  const int colore = std::max(0, c.Colr1);
  if (colore != stato.colore) {
    p.setPen(PmrColore(colore));
    stato.colore = colore;
  }
  if (!c.Cart1.trimmed().isEmpty() && c.Cart1 != stato.nome) {
    f.setFamily(c.Cart1);
    stato.nome = c.Cart1;
    cambiato = true;
  }
  if (cambiato) p.setFont(f);
}

}  // namespace

ScaleModulo ScaleStampaModulo(const RecDatiModulo& m, int larghezzaPixel, int altezzaPixel) {
  return {PmrScala(larghezzaPixel, m.LarghezzaUtile), PmrScala(altezzaPixel, m.AltezzaUtile)};
}

QSize DimensioneAnteprimaModulo(const RecDatiModulo& m, int larghezzaSchermo) {
  // A screen 1920 wide gives 1024 × 0.96 = 983 pixels; with a 200 × 288 mm page the height is 983
  // × 288 / 200 = 1416.
  const int w = PmrArrotonda(std::min(larghezzaSchermo, 1024) * 0.96);
  int h = m.LarghezzaUtile == 0 ? 0 : PmrArrotonda(double(w) * m.AltezzaUtile / m.LarghezzaUtile);
  if (h <= 0) h = w;
  return QSize(std::max(w, 1), std::max(h, 1));
}

ScaleModulo ScaleAnteprimaModulo(const RecDatiModulo& m, int larghezzaSchermo) {
  // Taken from the rounded picture width, so the scale matches the picture really drawn: 983 / 200
  // = 4.915 pixels per mm on both axes.
  const double s =
      PmrScala(DimensioneAnteprimaModulo(m, larghezzaSchermo).width(), m.LarghezzaUtile);
  return {s, s};
}

int XModulo(const RecDatiModulo& m, const ScaleModulo& scale, double x) {
  return PmrArrotonda((m.SpazioSinistra + x) * scale.x);
}

int YModulo(const RecDatiModulo& m, const ScaleModulo& scale, double y) {
  return PmrArrotonda((m.SpazioIniziale + y) * scale.y);
}

QString TestoSpaziatoModulo(const QString& testo, int tipo) {
  switch ((tipo / 10) % 10) {
    case 1:
      return SpaziaCaratteri(testo, QStringLiteral(" "));
    case 2:
      return SpaziaCaratteri(testo, QStringLiteral("  "));
    default:
      return testo;
  }
}

int InizioTestoModulo(int sinistra, int destra, int larghezza, int tipo) {
  // In a box from 100 to 200 a text 60 wide leaves 40: it starts at 102 on the left, 120 centred
  // and 137 on the right. The room is negative when the text is wider than the box.
  const int spazio = destra - sinistra - larghezza;
  const int unita = tipo % 10;
  // A text that fills or exceeds the box starts at its left edge whatever the alignment, so
  // clipping cuts its end and not its beginning.
  if (larghezza >= destra - sinistra || unita == 0)
    return sinistra + std::max(0, std::min(2, spazio));
  if (unita == 2) return destra - larghezza - std::max(0, std::min(3, spazio));
  if (unita == 1) return sinistra + spazio / 2;
  return sinistra + std::max(0, std::min(2, spazio));
}

QImage CaricaSfondoModulo(const RecDatiModulo& m) {
  if (!m.InserireImmagine || m.ImmagineSfondo.trimmed().isEmpty()) return QImage();
  const QString percorso =
      platform::TrovaPercorso(CompletaPercorso(DirArchivi, m.ImmagineSfondo.trimmed()));
  if (!QFileInfo(percorso).isFile()) {
    MostraErrore(QStringLiteral("File immagine \"") + percorso + QStringLiteral("\" non trovato"));
    return QImage();
  }
  QImageReader lettore(percorso);
  // The format is judged by the content, so a picture with the wrong extension still opens.
  lettore.setDecideFormatFromContent(true);
  QImage immagine = lettore.read();
  if (immagine.isNull()) {
    MostraErrore(QStringLiteral("File immagine \"") + percorso +
                 QStringLiteral("\" non leggibile (") + lettore.errorString() + QLatin1Char(')'));
    return QImage();
  }
  return immagine;
}

QRect RettangoloSfondoModulo(const RecDatiModulo& m, const ScaleModulo& s) {
  const int l = XModulo(m, s, m.ImmagineDaX);
  const int t = YModulo(m, s, m.ImmagineDaY);
  const int r = XModulo(m, s, m.ImmagineAX);
  const int b = YModulo(m, s, m.ImmagineAY);
  // Both corners belong to the rectangle, hence the + 1: from pixel 0 to pixel 2000 it is 2001
  // wide.
  return QRect(l, t, r - l + 1, b - t + 1);
}

void DisegnaTestoModulo(QPainter& p, const PaginaModulo& pg, const RecParModu& c,
                        const QString& valore, StatoCarattereModulo& stato) {
  if (valore.trimmed().isEmpty() || c.Lung1 < 1 || c.y1 < 1) return;
  const RecDatiModulo& m = *pg.modulo;
  const QString testo = TestoSpaziatoModulo(valore, c.Tipo1);
  // Must come before the measuring below, which uses the painter's font. It also stays outside the
  // save and restore pairs, otherwise restore would undo the font while the state still recorded
  // it.
  PmrApplicaCarattere(p, c, stato);
  const int l = XModulo(m, pg.scale, c.x1);
  const int r = l + PmrArrotonda(c.Lung1 * pg.scale.x);
  // Measured for the painter's device, because a printer's resolution gives other pixel sizes than
  // the screen.
  const QFontMetrics metrica(p.font(), p.device());
  const int h = metrica.height();
  const int w = metrica.horizontalAdvance(testo);
  const int t = YModulo(m, pg.scale, c.y1) - h / 2;
  const int x = InizioTestoModulo(l, r, w, c.Tipo1);
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  p.setClipRect(QRect(l, t, r - l, h));
  // The point given to drawText lies on the baseline, so the ascent is added to the top of the
  // box.
  p.drawText(QPoint(x, t + metrica.ascent()), testo);
  p.restore();
  if (pg.dimensioni) {
    p.save();
    // The callers set a white brush; with it the rectangle would be filled and cover the text just
    // drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(l, t, r - l, h));
    p.restore();
  }
}

void DisegnaPaginaModulo(QPainter& p, const PaginaModulo& pg, const ValoriModulo& valori,
                         StatoCarattereModulo& stato) {
  const RecDatiModulo& m = *pg.modulo;
  if (m.InserireImmagine) {
    const QRect rettangolo = RettangoloSfondoModulo(m, pg.scale);
    // The picture can be held back while its outline below is still drawn.
    if (!pg.sfondo.isNull() && !m.NonStampareImmagine) {
      if (pg.stampante)
        StampaBitmapDib(p, rettangolo.left(), rettangolo.top(), pg.sfondo, rettangolo.height(),
                        rettangolo.width());
      else
        p.drawImage(rettangolo, pg.sfondo);
    }
    if (pg.dimensioni) {
      p.save();
      p.setBrush(Qt::NoBrush);
      p.drawRect(rettangolo);
      p.restore();
    }
  }
  for (int r = 1; r <= RigheModuloStampa; ++r)
    for (const RecParModu& c : m.Righe[r].Campi)
      if (c.Lung1 > 0) DisegnaTestoModulo(p, pg, c, valori.valori[r], stato);
}

QImage DisegnaAnteprimaModulo(const RecDatiModulo& m, const ValoriModulo& valori,
                              int larghezzaSchermo, bool dimensioni, const QFont& carattere,
                              bool conCampi, ScaleModulo& scale) {
  const QSize dimensione = DimensioneAnteprimaModulo(m, larghezzaSchermo);
  scale = ScaleAnteprimaModulo(m, larghezzaSchermo);
  QImage pagina(dimensione, QImage::Format_RGB32);
  // Points map to pixels as on a screen of 96 dots per inch.
  pagina.setDotsPerMeterX(3780);
  pagina.setDotsPerMeterY(3780);
  pagina.fill(Qt::white);
  PaginaModulo pg;
  pg.modulo = &m;
  pg.scale = scale;
  pg.dimensioni = dimensioni;
  // Without conCampi neither the picture nor the page is drawn: the result is a plain white image
  // of the right size, and scale is set all the same.
  if (conCampi) pg.sfondo = CaricaSfondoModulo(m);
  QPainter p(&pagina);
  p.setFont(carattere);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  StatoCarattereModulo stato;
  stato.nome = carattere.family();
  stato.dimensione = carattere.pointSize();
  stato.colore = 0;
  if (conCampi) DisegnaPaginaModulo(p, pg, valori, stato);
  // The painter must be closed before the image it paints on is handed back.
  p.end();
  return pagina;
}

int StampaPagineModulo(QPrinter& stampante, const RecDatiModulo& m, const RecArchivio* archivio,
                       int copie, ValoriModulo valori, const RiempiPerElemento& riempi,
                       bool dimensioni, const QFont& carattere) {
  int pagine = 0;
  try {
    // Loaded once before the loop, so a missing picture is reported once and not for each page.
    const QImage sfondo = CaricaSfondoModulo(m);
    QPainter p;
    bool aperto = false;
    PaginaModulo pg;
    pg.modulo = &m;
    pg.sfondo = sfondo;
    pg.stampante = true;
    pg.dimensioni = dimensioni;
    StatoCarattereModulo stato;
    copie = std::max(1, copie);
    for (const ELEM* e = archivio ? archivio->PElemtr : nullptr; e != nullptr; e = e->Psucc) {
      if (!e->ValidoSel) continue;
      for (int k = 0; k < copie; ++k) {
        // The job opens at the first chosen element, so with none chosen the printer is not
        // started and the result is 0.
        if (!aperto) {
          if (!p.begin(&stampante)) {
            MostraErrore(QStringLiteral("Durante la stampa"));
            return -1;
          }
          aperto = true;
          pg.scale = ScaleStampaModulo(m, stampante.width(), stampante.height());
          QFont f(carattere, &stampante);
          p.setFont(f);
          p.setPen(Qt::black);
          p.setBrush(Qt::white);
          p.setBackgroundMode(Qt::TransparentMode);
          stato.nome = f.family();
          stato.dimensione = f.pointSize();
          stato.colore = 0;
          stato.stile = -1;
        } else {
          if (!stampante.newPage()) {
            stampante.abort();
            MostraErrore(QStringLiteral("Durante la stampa"));
            return -1;
          }
          // Unknown style and colour make the first text of the new page set them again; font name
          // and size carry over from the page before.
          stato.stile = -1;
          stato.colore = -1;
          // Runs for further copies of the first element too: two elements in two copies make four
          // pages, of which the last three are refilled. The values are the function's own copy,
          // so the caller's stay unchanged.
          if (riempi) riempi(e, valori);
        }
        DisegnaPaginaModulo(p, pg, valori, stato);
        ++pagine;
      }
    }
    if (aperto && !p.end()) {
      MostraErrore(QStringLiteral("Durante la stampa"));
      return -1;
    }
  } catch (const std::exception& e) {
    stampante.abort();
    ErroreConSuffisso(QStringLiteral("Durante la stampa"),
                      QStringLiteral(" ") + QString::fromUtf8(e.what()));
    return -1;
  }
  return pagine;
}

int RigaSottoPuntoModulo(const RecDatiModulo& m, const ScaleModulo& s, int px, int py) {
  if (s.x == 0 || s.y == 0) return 0;
  // Undoes XModulo: the pixel is divided by the scale and the offset is then taken off.
  const double xmm = PmrArrotonda(px / s.x - m.SpazioSinistra) + 1;
  const double ymm = PmrArrotonda(py / s.y - m.SpazioIniziale);
  // Ten pixels of tolerance above and below the text's centre line, in mm: at 4.915 pixels per mm
  // that is 2, so a row at 50 answers from 48 to 52.
  const double d = PmrArrotonda(10 / s.y);
  // Where boxes overlap, the lowest row number wins.
  for (int r = 1; r <= RigheModuloStampa - 1; ++r) {
    const RecParModu& c = m.Righe[r].Campi[0];
    if (c.x1 <= xmm && xmm <= c.x1 + c.Lung1 && c.y1 - d <= ymm && ymm <= c.y1 + d) return r;
  }
  return 0;
}

int RigaSuccessivaModulo(const RecDatiModulo& m, int r) {
  for (int k = std::max(r + 1, 1); k <= RigheModuloStampa - 1; ++k)
    if (m.Righe[k].Campi[0].Lung1 > 0) return k;
  // The second pass starts again from row 1 and includes r itself, so a single used row is
  // followed by itself.
  for (int k = 1; k <= RigheModuloStampa - 1; ++k)
    if (m.Righe[k].Campi[0].Lung1 > 0) return k;
  return RigheModuloStampa;
}

QRect CasellaRigaModulo(const RecDatiModulo& m, const ScaleModulo& s, int r, int altezzaCasella,
                        int altoImmagine) {
  r = std::clamp(r, 1, RigheModuloStampa);
  const RecParModu& c = m.Righe[r].Campi[0];
  const int alto = YModulo(m, s, c.y1) + altoImmagine - altezzaCasella / 2;
  const int sinistra = std::clamp(XModulo(m, s, c.x1), 1, 3000);
  // At least 6 pixels wide, so that the edit box of a very short or unused field can still be
  // seen.
  const int larghezza = std::clamp(PmrArrotonda(c.Lung1 * s.x), 6, 3000);
  return QRect(sinistra, alto, larghezza, altezzaCasella);
}

}  // namespace qo
