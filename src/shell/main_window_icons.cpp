/*
 * Draws the program's pictures in code with QPainter: button icons, the logo, the exit icon and
 * the title image. For a button, the caption selects a figure through an ordered word table and
 * the toolbar name selects a colour; the figure is then painted once for each icon size. Figures
 * are designed on a fixed 32 x 32 frame and the logo on a 40 x 40 one, with the painter's scale
 * adapting them to the requested side. Pixmaps hold twice the pixels of their logical size, which
 * keeps them sharp on high-density screens.
 */
#include "shell/main_window_icons.h"

#include "foundation/globals.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace qo {

namespace {

// A new value needs its own case in Disegna, which has no default: without one the icon stays
// transparent.
enum class Figura {
  Documento,
  Nuovo,
  Modifica,
  Cerca,
  Stampa,
  Elenco,
  Pdf,
  Grafico,
  Denaro,
  Calendario,
  Cartella,
  Xml,
  Importa,
  Persone,
  Codici,
};

// The word is searched as a case-sensitive part of the caption and read as Latin-1, so "scadenza"
// does not match "Scadenza".
struct Regola {
  const char* parola;
  Figura figura;
};

// The first matching word of the caption chooses the picture.
constexpr Regola kRegole[] = {
    {"Nuov", Figura::Nuovo},
    {"Modifica", Figura::Modifica},
    {"Visualizza", Figura::Cerca},
    {"Ricerca", Figura::Cerca},
    {"Vis.", Figura::Cerca},
    {"Stampa", Figura::Stampa},
    {"PDF", Figura::Pdf},
    {"XML", Figura::Xml},
    {"Importa", Figura::Importa},
    {"Riepilogo", Figura::Elenco},
    {"Totali", Figura::Elenco},
    {"Saldi", Figura::Elenco},
    {"Bilancio", Figura::Elenco},
    {"Grafici", Figura::Grafico},
    {"Var.", Figura::Grafico},
    {"Anni", Figura::Grafico},
    {"Incassi", Figura::Denaro},
    {"Pagamento", Figura::Denaro},
    {"Reg.", Figura::Denaro},
    {"Cassa", Figura::Denaro},
    {"Banca", Figura::Denaro},
    {"Listino", Figura::Denaro},
    {"Odierne", Figura::Calendario},
    {"Settimanali", Figura::Calendario},
    {"Mensili", Figura::Calendario},
    {"scadenza", Figura::Calendario},
    {"Mese", Figura::Calendario},
    {"Mesi", Figura::Calendario},
    {"Prenotazioni", Figura::Calendario},
    {"Scadenzari", Figura::Calendario},
    {"Apri", Figura::Cartella},
    {"Clienti", Figura::Persone},
    {"Fornitori", Figura::Persone},
    {"Personale", Figura::Persone},
    {"Conti", Figura::Codici},
    {"Codici", Figura::Codici},
    {"Scegli", Figura::Codici},
    {"Servizi", Figura::Grafico},
    {"Documenti", Figura::Grafico},
    {"P. nota", Figura::Grafico},
};

// The table is built at the first call and kept. A toolbar that is not listed gets the grey-blue
// fallback.
QColor ColoreBarra(const QString& barra) {
  static const QHash<QString, QColor> colori = {
      {"ToolBar5", QColor(0x2d, 0x6c, 0xdf)},      {"ToolBar6_Vend", QColor(0x1f, 0x8f, 0x4e)},
      {"ToolBar4_Acqu", QColor(0xd3, 0x74, 0x1c)}, {"ToolBar3", QColor(0x7e, 0x57, 0xc2)},
      {"ToolBar2", QColor(0x00, 0x89, 0x7b)},      {"ToolBar1", QColor(0x39, 0x49, 0xab)},
      {"ToolBar7", QColor(0xc6, 0x3b, 0x3b)},      {"ToolBar8", QColor(0xb0, 0x1d, 0x5f)},
      {"ToolBar9", QColor(0x00, 0x83, 0x8f)},
  };
  return colori.value(barra, QColor(0x44, 0x55, 0x77));
}

// A sheet of paper with a folded corner inside the 32 x 32 frame.
void Foglio(QPainter& p, const QColor& colore) {
  QPainterPath foglio;
  foglio.moveTo(7, 3);
  foglio.lineTo(20, 3);
  foglio.lineTo(26, 9);
  foglio.lineTo(26, 29);
  foglio.lineTo(7, 29);
  foglio.closeSubpath();
  p.setPen(QPen(colore.darker(130), 1.4));
  p.setBrush(Qt::white);
  p.drawPath(foglio);
  // The fold is painted over the white sheet, and its long side coincides with the cut corner from
  // (20, 3) to (26, 9).
  p.setBrush(colore.lighter(160));
  p.drawPolygon(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
  p.setPen(QPen(colore.lighter(140), 1.6));
  // Four text lines, at y = 13, 17, 21 and 25.
  for (int y = 13; y <= 25; y += 4) p.drawLine(10, y, 22, y);
}

// Draws a disc of radius 7 around centro. Only "+" adds a sign; other text leaves the disc plain.
void Distintivo(QPainter& p, const QColor& colore, const QPointF& centro, const QString& segno) {
  p.setPen(Qt::NoPen);
  p.setBrush(colore);
  p.drawEllipse(centro, 7, 7);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  if (segno == QLatin1String("+")) {
    p.drawLine(centro + QPointF(-3.5, 0), centro + QPointF(3.5, 0));
    p.drawLine(centro + QPointF(0, -3.5), centro + QPointF(0, 3.5));
  }
}

// Expects a painter already scaled to the 32 x 32 frame. Pen, brush and font are left as the
// figure last set them, so each case sets what it needs before drawing.
void Disegna(QPainter& p, Figura figura, const QColor& c) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (figura) {
    case Figura::Documento:
      Foglio(p, c);
      break;
    case Figura::Nuovo:
      Foglio(p, c);
      Distintivo(p, QColor(0x2e, 0xa0, 0x43), QPointF(23, 24), QStringLiteral("+"));
      break;
    case Figura::Modifica: {
      Foglio(p, c);
      p.save();
      // The pencil is drawn upright around a local origin and then turned 45 degrees clockwise.
      // Its tip at (0, 10) lands near (14, 26), at the lower left. The save and restore pair keeps
      // the turn from affecting later drawing.
      p.translate(21, 19);
      p.rotate(45);
      p.setPen(QPen(QColor(0x6b, 0x4a, 0x12), 1));
      p.setBrush(QColor(0xf4, 0xb9, 0x30));
      p.drawRect(QRectF(-2.5, -11, 5, 16));
      p.setBrush(QColor(0xf2, 0xd4, 0xa7));
      p.drawPolygon(QPolygonF({QPointF(-2.5, 5), QPointF(2.5, 5), QPointF(0, 10)}));
      p.restore();
      break;
    }
    case Figura::Cerca:
      p.setPen(QPen(c.darker(120), 3.2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(QColor(0xe8, 0xf1, 0xff));
      p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
      // The handle starts just outside the lens: along the diagonal the rim lies about 6 units
      // from the centre, near (19, 19).
      p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
      break;
    case Figura::Stampa:
      p.setPen(QPen(c.darker(140), 1.4));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 3, 14, 10));
      // Order makes the depth: the body covers the lower end of the feeding sheet, and the printed
      // sheet is then drawn over the body.
      p.setBrush(c);
      p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 19, 14, 10));
      p.setPen(QPen(c.lighter(130), 1.2));
      p.drawLine(11, 23, 21, 23);
      p.drawLine(11, 26, 19, 26);
      break;
    case Figura::Elenco:
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 4; ++i) {
        p.setBrush(c);
        // Each dot is centred on its bar: in the first row the bar spans y 5 to 9 and the dot sits
        // at 7. Rows are 6.5 apart.
        p.drawEllipse(QPointF(7, 7 + i * 6.5), 2.4, 2.4);
        p.setBrush(c.lighter(135));
        p.drawRoundedRect(QRectF(12, 5 + i * 6.5, 16, 4), 2, 2);
      }
      break;
    case Figura::Pdf:
      // Fixed grey and red, so this figure looks the same on every toolbar.
      Foglio(p, QColor(0x99, 0x99, 0x99));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0xd3, 0x2f, 0x2f));
      p.drawRoundedRect(QRectF(3, 16, 22, 10), 2, 2);
      p.setPen(Qt::white);
      {
        QFont f = p.font();
        // Sizes in pixels are units of the frame here, so the text shrinks and grows with the
        // icon.
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(3, 16, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
      }
      break;
    case Figura::Grafico: {
      p.setPen(Qt::NoPen);
      const double altezze[] = {10, 17, 13, 23};
      for (int i = 0; i < 4; ++i) {
        // The gradient is rebuilt for each bar to run from its own top to the base at y = 28. The
        // second bar, 17 high, starts at y = 11.
        QLinearGradient g(0, 28 - altezze[i], 0, 28);
        g.setColorAt(0, c.lighter(130));
        g.setColorAt(1, c.darker(110));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(4 + i * 6.5, 28 - altezze[i], 5, altezze[i]), 1.5, 1.5);
      }
      p.setPen(QPen(c.darker(160), 1.4));
      p.drawLine(2, 29, 30, 29);
      break;
    }
    case Figura::Denaro: {
      // The gradient's centre lies up and left of the coin's centre at (16, 16), which places the
      // highlight there. The toolbar colour is not used.
      QRadialGradient g(QPointF(13, 12), 16);
      g.setColorAt(0, QColor(0xff, 0xe0, 0x82));
      g.setColorAt(1, QColor(0xe0, 0xa1, 0x10));
      p.setPen(QPen(QColor(0x9a, 0x6a, 0x00), 1.4));
      p.setBrush(g);
      p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
      QFont f = p.font();
      f.setPixelSize(16);
      f.setBold(true);
      p.setFont(f);
      p.setPen(QColor(0x7a, 0x4f, 0x00));
      // 0x20AC is the euro sign; giving it by code keeps the source independent of file encoding.
      p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QString(QChar(0x20AC)));
      break;
    }
    case Figura::Calendario: {
      p.setPen(QPen(c.darker(130), 1.3));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(4, 6, 24, 22), 3, 3);
      p.setBrush(c);
      // The coloured band goes over the page's top edge, and the two rings are drawn last so that
      // they cross it.
      p.drawRoundedRect(QRectF(4, 6, 24, 7), 3, 3);
      p.setPen(Qt::NoPen);
      p.setBrush(c.lighter(130));
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) p.drawRect(QRectF(7 + k * 5.2, 15.5 + r * 4, 3, 2.6));
      p.setPen(QPen(c.darker(150), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(10, 3, 10, 8);
      p.drawLine(22, 3, 22, 8);
      break;
    }
    case Figura::Cartella:
      p.setPen(QPen(QColor(0xa8, 0x74, 0x00), 1.3));
      p.setBrush(QColor(0xf6, 0xc3, 0x4a));
      // The tab is drawn first, so the folder's front hides its lower part.
      p.drawRoundedRect(QRectF(3, 7, 12, 6), 2, 2);
      p.setBrush(QColor(0xfb, 0xd5, 0x6b));
      p.drawRoundedRect(QRectF(3, 10, 26, 18), 2, 2);
      break;
    case Figura::Xml: {
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(2, 5, 28, 22), 4, 4);
      QFont f = p.font();
      f.setPixelSize(10);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 5, 28, 22), Qt::AlignCenter, QStringLiteral("</>"));
      break;
    }
    case Figura::Importa:
      p.setPen(QPen(c.darker(130), 1.4));
      p.setBrush(c.lighter(170));
      p.drawRoundedRect(QRectF(4, 18, 24, 10), 2, 2);
      p.setPen(QPen(c, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // The three strokes meet at (16, 18), the tray's upper edge, with round caps hiding the
      // joints.
      p.drawLine(16, 3, 16, 18);
      p.drawLine(10, 12, 16, 18);
      p.drawLine(22, 12, 16, 18);
      break;
    case Figura::Persone:
      p.setPen(Qt::NoPen);
      p.setBrush(c.lighter(140));
      p.drawEllipse(QPointF(22, 10), 5, 5);
      // Qt counts these angles in sixteenths of a degree, so 180 * 16 is a half turn and leaves
      // the upper half of the ellipse as shoulders. The paler person is drawn first and stands
      // behind.
      p.drawChord(QRectF(13, 17, 18, 18), 0, 180 * 16);
      p.setBrush(c);
      p.drawEllipse(QPointF(12, 11), 6, 6);
      p.drawChord(QRectF(1, 19, 22, 20), 0, 180 * 16);
      break;
    case Figura::Codici: {
      QPainterPath etichetta;
      etichetta.moveTo(4, 10);
      etichetta.lineTo(16, 4);
      etichetta.lineTo(28, 10);
      etichetta.lineTo(28, 26);
      etichetta.lineTo(4, 26);
      etichetta.closeSubpath();
      p.setPen(QPen(c.darker(130), 1.3));
      p.setBrush(c.lighter(160));
      p.drawPath(etichetta);
      p.setPen(QPen(c.darker(110), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(9, 15, 23, 15);
      p.drawLine(9, 20, 19, 20);
      break;
    }
  }
}

// For lato 16 the pixmap has 32 x 32 pixels and the scale is 0.5. The pixel ratio is set before
// the painter opens, so that drawing is in logical units; the fill is needed because a new
// pixmap's content is undefined.
QPixmap Pittura(Figura figura, const QColor& colore, int lato) {
  QPixmap pm(lato * 2, lato * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(lato / 32.0, lato / 32.0);
  Disegna(p, figura, colore);
  return pm;
}

}  // namespace

QIcon IconaPulsante(const QString& nome, const QString& testo, const QString& barra) {
  Figura figura = Figura::Documento;
  // The table's order decides when several words match: "Stampa Clienti" gets the printer, because
  // "Stampa" comes before "Clienti". A caption without a match keeps the plain document.
  for (const Regola& r : kRegole) {
    if (testo.contains(QLatin1String(r.parola))) {
      figura = r.figura;
      break;
    }
  }
  // On this toolbar the caption matters only for telling people from everything else, which
  // becomes a chart.
  if (barra == QLatin1String("ToolBar8") && figura != Figura::Persone) figura = Figura::Grafico;
  Q_UNUSED(nome);
  QIcon icona;
  // Each size is painted anew, so Qt has a close match to pick and seldom needs to rescale.
  for (int lato : {16, 22, 32}) icona.addPixmap(Pittura(figura, ColoreBarra(barra), lato));
  return icona;
}

// Same doubling as in Pittura, but the drawing is laid out on a 40 x 40 frame.
QPixmap LogoProgramma(int lato) {
  QPixmap pm(lato * 2, lato * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(lato / 40.0, lato / 40.0);
  QLinearGradient g(0, 0, 40, 40);
  g.setColorAt(0, QColor(0x3b, 0x82, 0xf6));
  g.setColorAt(1, QColor(0x1e, 0x3a, 0x8a));
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, 38, 38), 9, 9);
  p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap));
  // Without this the ring would be filled with the background gradient left in the brush.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(19, 19), 10, 10);
  // The tail starts inside the ring, whose edge on the diagonal is near (26, 26), and so cuts
  // across it.
  p.drawLine(QPointF(24, 24), QPointF(31, 31));
  p.setPen(QPen(QColor(0xff, 0xc1, 0x07), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 19), QPointF(23, 19));
  return pm;
}

QIcon IconaProgramma() {
  QIcon icona;
  for (int lato : {16, 32, 48, 64}) icona.addPixmap(LogoProgramma(lato));
  return icona;
}

QIcon IconaUscita() {
  // 44 pixels at ratio 2 give a 22 x 22 logical icon. No scale is applied, so the coordinates
  // below are logical units directly.
  QPixmap pm(44, 44);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8a, 0x2b, 0x0e), 1.3));
  p.setBrush(QColor(0xf1, 0xe3, 0xd0));
  p.drawRect(QRectF(3, 2, 11, 18));
  p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Shaft and both barbs end at (20, 11), the arrow's point, leading out of the door drawn above.
  p.drawLine(QPointF(9, 11), QPointF(20, 11));
  p.drawLine(QPointF(16, 7), QPointF(20, 11));
  p.drawLine(QPointF(16, 15), QPointF(20, 11));
  return QIcon(pm);
}

QPixmap ImmagineTitoloPredefinita() {
  const int w = 560;
  const int h = 150;
  QPixmap pm(w * 2, h * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The logo takes 96 units of width; the name starts at 116, leaving a gap of 20.
  p.drawPixmap(QPointF(0, 22), LogoProgramma(96));
  QFont titolo = QApplication::font();
  titolo.setPixelSize(54);
  titolo.setBold(true);
  p.setFont(titolo);
  // A faint black copy, two units right and down, serves as shadow. It must come before the
  // coloured name, which is drawn over it.
  p.setPen(QColor(0, 0, 0, 40));
  p.drawText(QRectF(118, 20, w - 118, 70), Qt::AlignLeft | Qt::AlignVCenter, NomeProdotto);
  p.setPen(QColor(0x1e, 0x3a, 0x6e));
  p.drawText(QRectF(116, 18, w - 116, 70), Qt::AlignLeft | Qt::AlignVCenter, NomeProdotto);
  QFont sotto = QApplication::font();
  sotto.setPixelSize(17);
  p.setFont(sotto);
  p.setPen(QColor(0x33, 0x44, 0x5c));
  p.drawText(QRectF(120, 88, w - 120, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Gestione dello studio e della piccola impresa"));
  return pm;
}

}  // namespace qo
