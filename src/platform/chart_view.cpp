/*
 * Turns a stored list of series into a Qt Charts scene shown inside a plain widget. Each change to
 * the series or the font goes through Ricostruisci, which builds a new chart from the stored
 * values, collects the texts of the marks and swaps both into the inner view; title and legend
 * changes are applied to the current chart directly. The inner view paints the marks itself after
 * the chart, mapping their values to positions at every paint. Image and print output first force
 * a layout at the wanted size, then render that same view. The read-back methods consult the
 * stored series, not the chart.
 */
#include "platform/chart_view.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace qo::platform {

namespace {

// Built once and shared by the marks and the axes, so both use the same separators whatever the
// system's locale is.
const QLocale& LocaleItaliano() {
  static const QLocale locale(QLocale::Italian, QLocale::Italy);
  return locale;
}

// A number with up to the given decimals, trailing zeros dropped, in Italian notation.
QString NumeroItaliano(double valore, int decimali) {
  QString testo = LocaleItaliano().toString(valore, 'f', decimali);
  const QChar virgola = LocaleItaliano().decimalPoint().front();
  // Zeros are dropped only when there is a decimal part: "1.000" without a comma must keep its
  // own. With three decimals 1234.5 becomes "1.234,500" and then "1.234,5", while 1000 becomes
  // "1.000,000", stops at the comma, and ends as "1.000".
  if (testo.contains(virgola)) {
    while (testo.endsWith(QLatin1Char('0'))) testo.chop(1);
    if (testo.endsWith(virgola)) testo.chop(1);
  }
  // A tiny negative value such as -0.0001 rounds to "-0,000" and is trimmed to "-0"; the sign
  // would mean nothing to the reader.
  if (testo == QStringLiteral("-0")) testo = QStringLiteral("0");
  return testo;
}

// Sums magnitudes, so values of opposite sign do not cancel out: 30 and -10 give 40, and their
// shares come out as 75 % and -25 %.
double TotaleAssoluto(const SerieGrafico& serie) {
  double totale = 0;
  for (const auto& p : serie.punti) totale += std::abs(p.valore);
  return totale;
}

// Colours of the palette for series without one of their own.
QColor ColorePalette(int indice) {
  static const QColor palette[] = {
      QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
      QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
      QColor(0, 0, 128),     QColor(128, 0, 0)};
  // The palette starts again after ten series, so index 10 is red like index 0. The index must not
  // be negative.
  return palette[indice % 10];
}

QColor ColoreSerie(const SerieGrafico& serie, int indice) {
  return serie.colore.isValid() ? serie.colore : ColorePalette(indice);
}

// The colour is looked up from the most specific to the least: the point's own, then the series',
// then the palette entry for the series' position.
QColor ColorePunto(const SerieGrafico& serie, int indiceSerie, int punto) {
  const QColor c = serie.punti[punto].colore;
  return c.isValid() ? c : ColoreSerie(serie, indiceSerie);
}

// The brush of a bar: a gradient from a lighter tone (top, or left for horizontal bars) to the
// colour, or the plain colour.
QBrush PennelloBarra(const QColor& colore, bool gradiente, bool orizzontale) {
  if (!gradiente) return QBrush(colore);
  QLinearGradient g(0, 0, orizzontale ? 1 : 0, orizzontale ? 0 : 1);
  // The gradient's 0 to 1 coordinates refer to the box of the shape being filled, so one brush
  // spans a bar of whatever length from end to end.
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0, colore.lighter(170));
  g.setColorAt(1, colore);
  return QBrush(g);
}

}  // namespace

QString TestoEtichettaGrafico(ContenutoEtichetteVista stile, const QString& etichetta,
                              double valore, double totaleSerie) {
  const QString v = NumeroItaliano(valore, 3);
  // A series whose values are all zero has a zero total; its shares are given as 0 instead of
  // dividing by it. A value of 25 in a total of 200 gives "12,5 %", and with PercentualeTotale
  // "12,5 % di 200".
  const double quota = totaleSerie != 0 ? valore * 100.0 / totaleSerie : 0.0;
  const QString p = NumeroItaliano(quota, 2) + QStringLiteral(" %");
  const QChar b(u' ');
  switch (stile) {
    case ContenutoEtichetteVista::Nascoste:
      return {};
    case ContenutoEtichetteVista::Valore:
      return v;
    case ContenutoEtichetteVista::Percentuale:
      return p;
    case ContenutoEtichetteVista::PercentualeTotale:
      return p + QStringLiteral(" di ") + NumeroItaliano(totaleSerie, 3);
    case ContenutoEtichetteVista::Etichetta:
      return etichetta;
    case ContenutoEtichetteVista::EtichettaPercentuale:
      return etichetta + b + p;
    case ContenutoEtichetteVista::EtichettaValore:
      return etichetta + b + v;
    case ContenutoEtichetteVista::EtichettaPercentualeValore:
      return etichetta + b + p + b + v;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above. With no
  // default case, the compiler can warn when a new enumerator is not handled.
  return {};
}

// The Qt Charts view, which draws the marks of bars, lines, points and areas over the chart
// (the pie's marks are its slices' labels).
class VistaQt : public QChartView {
 public:
  struct Segno {
    QString testo;
    QPointF valore;  // in the series' value space
    // Not owned: the series belongs to the chart, so a mark must not outlive the chart it was made
    // for.
    QAbstractSeries* serie = nullptr;
  };
  std::vector<Segno> segni;

  using QChartView::QChartView;

 protected:
  void drawForeground(QPainter* painter, const QRectF& rettangolo) override {
    QChartView::drawForeground(painter, rettangolo);
    if (!chart()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPointSizeF(8);
    painter->setFont(font);
    const QFontMetricsF metrica(font);
    const QRectF area = chart()->mapToScene(chart()->plotArea()).boundingRect();
    for (const Segno& s : segni) {
      if (s.testo.isEmpty()) continue;
      // The position is worked out at each paint, from value to chart to scene coordinates, so the
      // marks follow the points when the view is resized without being rebuilt.
      const QPointF punto = chart()->mapToScene(chart()->mapToPosition(s.valore, s.serie));
      // Marks of points outside the plot area are skipped. The extra unit on each side keeps those
      // lying exactly on the border, where rounding could put them just outside.
      if (!area.adjusted(-1, -1, 1, 1).contains(punto)) continue;
      const QSizeF dim(metrica.horizontalAdvance(s.testo) + 6, metrica.height() + 2);
      // The box is centred on the point horizontally and its lower edge sits 6 units above it, for
      // negative values too.
      QRectF box(punto.x() - dim.width() / 2, punto.y() - dim.height() - 6, dim.width(),
                 dim.height());
      painter->setPen(QPen(QColor(128, 128, 128)));
      painter->setBrush(QColor(255, 255, 225));
      painter->drawRect(box);
      painter->setPen(Qt::black);
      painter->drawText(box, Qt::AlignCenter, s.testo);
    }
    painter->restore();
  }
};

// Keeps the Qt Charts type out of the header. The view is a child of the widget, which deletes it,
// so the pointer here does not own it.
class VistaGrafico::Impl {
 public:
  VistaQt* vista = nullptr;
};

VistaGrafico::VistaGrafico(TipoSerieGrafico tipo, QWidget* genitore)
    : QWidget(genitore), tipo_(tipo), impl_(std::make_unique<Impl>()) {
  impl_->vista = new VistaQt(this);
  impl_->vista->setObjectName(QStringLiteral("VistaGraficoQt"));
  impl_->vista->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(impl_->vista);
  // The view must exist by now, because the rebuild installs its chart there. It gives an empty
  // widget a styled chart before the first series arrive.
  Ricostruisci();
}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
VistaGrafico::~VistaGrafico() = default;

void VistaGrafico::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  // The rebuild copies the font into the title, legend, axes and slice labels, so a new widget
  // font shows only after another rebuild.
  if (evento->type() == QEvent::FontChange) Ricostruisci();
}

void VistaGrafico::ImpostaTitolo(const QString& titolo) {
  titolo_ = titolo;
  // The stored copy serves the next rebuild, while the chart on screen takes the title at once,
  // with no need to rebuild.
  if (QChart* c = impl_->vista->chart()) c->setTitle(titolo);
}

void VistaGrafico::ImpostaSerie(std::vector<SerieGrafico> serie) {
  serie_ = std::move(serie);
  Ricostruisci();
}

void VistaGrafico::ImpostaLeggenda(bool visibile) {
  leggenda_ = visibile;
  if (QChart* c = impl_->vista->chart()) c->legend()->setVisible(visibile);
}

void VistaGrafico::Imposta3D(bool attivo) {
  // Qt Charts draws no depth: the switch is kept for what depends on it.
  treD_ = attivo;
}

void VistaGrafico::Ricostruisci() {
  auto* chart = new QChart();
  chart->setTitle(titolo_);
  // Every text of the chart in the widget's font family.
  QFont fontTitolo = font();
  fontTitolo.setPointSizeF(11);
  fontTitolo.setBold(true);
  chart->setTitleFont(fontTitolo);
  chart->setAnimationOptions(QChart::NoAnimation);
  // Numbers on the axes in Italian notation.
  chart->setLocale(LocaleItaliano());
  chart->setLocalizeNumbers(true);
  chart->setBackgroundRoundness(0);
  // The background fills the whole view.
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  QLinearGradient sfondo(0, 0, 0, 1);
  sfondo.setCoordinateMode(QGradient::ObjectBoundingMode);
  sfondo.setColorAt(0, QColor(255, 255, 255));
  sfondo.setColorAt(1, QColor(200, 214, 236));
  chart->setBackgroundBrush(QBrush(sfondo));
  // The back wall is transparent: the gradient shows through the plot area.
  chart->setPlotAreaBackgroundVisible(false);
  chart->legend()->setVisible(leggenda_);
  chart->legend()->setAlignment(Qt::AlignRight);
  QFont fontTesti = font();
  fontTesti.setPointSizeF(8);
  chart->legend()->setFont(fontTesti);

  std::vector<VistaQt::Segno> segni;
  int categorie = 0;
  for (const auto& s : serie_) categorie = std::max(categorie, static_cast<int>(s.punti.size()));
  // Both limits start at zero, so the value axis always includes the base line of the bars, even
  // when the values run from 20 to 50.
  double minimo = 0;
  double massimo = 0;
  for (const auto& s : serie_)
    for (const auto& p : s.punti) {
      minimo = std::min(minimo, p.valore);
      massimo = std::max(massimo, p.valore);
    }
  // The limits can be equal only when both are zero, with no points or all values zero. An empty
  // range could not be drawn, so it becomes 0 to 1.
  if (minimo == massimo) massimo = minimo + 1;
  // Room for the marks above the highest bar (and below the lowest negative one).
  const double margine = (massimo - minimo) * 0.1;
  // Only a side that has values gets the margin. Values from 20 to 50 give 0 to 55; values from
  // -10 to 30 span 40 and give -14 to 34.
  if (massimo > 0) massimo += margine;
  if (minimo < 0) minimo -= margine;

  // The category texts, from the first series that has the point; QBarCategoryAxis keeps
  // one category per distinct text, so a repeated label is made distinct invisibly.
  QStringList testiCategorie;
  for (int i = 0; i < categorie; ++i) {
    // Series may have different lengths, so a later one can supply the text the first lacks. A
    // label found three times gets no, one and two zero-width spaces; EtichettePunti still returns
    // the labels as they were given.
    QString testo;
    for (const auto& s : serie_)
      if (i < static_cast<int>(s.punti.size())) {
        testo = s.punti[i].etichetta;
        break;
      }
    while (testiCategorie.contains(testo)) testo += QChar(0x200B);
    testiCategorie.append(testo);
  }
  // One pair of axes, shared by every series of the chart.
  QBarCategoryAxis* asseCategorie = nullptr;
  QValueAxis* asseValori = nullptr;
  // The first call creates the axes and hands them to the chart; later calls only attach to them.
  // The series must already have been added to the chart, since Qt Charts attaches axes only to
  // series of the same chart. The pie never calls this and so has no axes.
  auto assi = [&](QAbstractSeries* serie, bool orizzontale) {
    if (!asseCategorie) {
      asseCategorie = new QBarCategoryAxis();
      asseCategorie->append(testiCategorie);
      asseValori = new QValueAxis();
      asseValori->setRange(minimo, massimo);
      // Moves the limits to round tick values, so the axis drawn can be wider than the range
      // computed above.
      asseValori->applyNiceNumbers();
      // Decimals on the axis only where the values' span needs them.
      const double ampiezza = massimo - minimo;
      // The format follows the span before rounding: 0 to 55 shows no decimals, 0 to 5.5 shows one
      // and 0 to 0.55 shows two.
      asseValori->setLabelFormat(ampiezza >= 10  ? QStringLiteral("%.0f")
                                 : ampiezza >= 1 ? QStringLiteral("%.1f")
                                                 : QStringLiteral("%.2f"));
      asseCategorie->setLabelsFont(fontTesti);
      asseValori->setLabelsFont(fontTesti);
      chart->addAxis(asseCategorie, orizzontale ? Qt::AlignLeft : Qt::AlignBottom);
      chart->addAxis(asseValori, orizzontale ? Qt::AlignBottom : Qt::AlignLeft);
    }
    serie->attachAxis(asseCategorie);
    serie->attachAxis(asseValori);
  };
  // The position is in the chart's value space, with the category index on one axis and the value
  // on the other; horizontal bars swap the two. A Nascoste style still adds an entry, whose empty
  // text is skipped when painting.
  auto segnoPunto = [&](const SerieGrafico& s, int i, QPointF posizione, QAbstractSeries* qs) {
    if (!s.etichetteVisibili) return;
    segni.push_back(
        {TestoEtichettaGrafico(s.stile, s.punti[i].etichetta, s.punti[i].valore, TotaleAssoluto(s)),
         posizione, qs});
  };

  const bool orizzontale = tipo_ == TipoSerieGrafico::BarreOrizzontali;
  switch (tipo_) {
    case TipoSerieGrafico::Barre:
    case TipoSerieGrafico::BarreOrizzontali: {
      if (serie_.empty()) break;
      QAbstractBarSeries* barre = nullptr;
      if (serie_.size() == 1) {
        // One series whose points may each have their colour: one set per point, stacked,
        // each holding its value at its own category only.
        const SerieGrafico& s = serie_.front();
        // The two classes share only a base, so one branch is cast to give the conditional
        // expression a common type.
        barre = orizzontale ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries())
                            : new QStackedBarSeries();
        for (int i = 0; i < static_cast<int>(s.punti.size()); ++i) {
          auto* insieme = new QBarSet(s.punti[i].etichetta);
          // Values 5, 7 and 9 become the sets {5,0,0}, {0,7,0} and {0,0,9}. Stacking the zeros
          // adds no height, and each bar keeps the full width of its category, which side-by-side
          // sets would divide among them.
          for (int c = 0; c < categorie; ++c) *insieme << (c == i ? s.punti[i].valore : 0.0);
          const QColor colore = ColorePunto(s, 0, i);
          insieme->setBrush(PennelloBarra(colore, s.gradiente, orizzontale));
          insieme->setPen(QPen(colore.darker(150)));
          barre->append(insieme);
          segnoPunto(s, i,
                     orizzontale ? QPointF(s.punti[i].valore, i) : QPointF(i, s.punti[i].valore),
                     barre);
        }
        barre->setName(s.nome);
      } else {
        barre = orizzontale ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries())
                            : new QBarSeries();
        const int k = static_cast<int>(serie_.size());
        for (int n = 0; n < k; ++n) {
          const SerieGrafico& s = serie_[n];
          auto* insieme = new QBarSet(s.nome);
          // A series shorter than the longest is filled up with zeros so that the sets stay
          // aligned with the categories. The loop below marks only the points that really exist.
          for (int c = 0; c < categorie; ++c)
            *insieme << (c < static_cast<int>(s.punti.size()) ? s.punti[c].valore : 0.0);
          const QColor colore = ColoreSerie(s, n);
          insieme->setBrush(PennelloBarra(colore, s.gradiente, orizzontale));
          insieme->setPen(QPen(colore.darker(150)));
          barre->append(insieme);
          for (int i = 0; i < static_cast<int>(s.punti.size()); ++i) {
            // Category i is centred on the integer i, and the k bars divide the group's width
            // evenly; this is the centre of bar n. With two series and a width of 0.8 the marks
            // fall at i - 0.2 and i + 0.2.
            const double x = i - larghezzaBarre_ / 2 + (n + 0.5) * larghezzaBarre_ / k;
            segnoPunto(s, i,
                       orizzontale ? QPointF(s.punti[i].valore, x) : QPointF(x, s.punti[i].valore),
                       barre);
          }
        }
      }
      // Must be the same width used for the marks' positions above, or the marks would drift away
      // from their bars.
      barre->setBarWidth(larghezzaBarre_);
      chart->addSeries(barre);
      assi(barre, orizzontale);
      break;
    }
    case TipoSerieGrafico::Torta: {
      if (serie_.empty()) break;
      // A pie shows one series: only the first is drawn, and the others are ignored.
      const SerieGrafico& s = serie_.front();
      auto* torta = new QPieSeries();
      torta->setName(s.nome);
      const double totale = TotaleAssoluto(s);
      for (int i = 0; i < static_cast<int>(s.punti.size()); ++i) {
        const auto& p = s.punti[i];
        // A pie cannot draw a negative slice: its size is the value's magnitude.
        auto* fetta = torta->append(p.etichetta, std::abs(p.valore));
        const QColor colore = ColorePunto(s, 0, i);
        fetta->setBrush(colore);
        fetta->setPen(QPen(colore.darker(150)));
        // The text takes the signed value, though the slice is sized by its magnitude: -10 beside
        // 30 fills a quarter of the pie and reads "-25 %" as a percentage.
        const QString testo = TestoEtichettaGrafico(s.stile, p.etichetta, p.valore, totale);
        fetta->setLabelFont(fontTesti);
        // When no mark is shown the slice keeps the point's label, which the legend displays;
        // otherwise the mark's text takes its place there too.
        if (s.etichetteVisibili && !testo.isEmpty()) {
          fetta->setLabel(testo);
          fetta->setLabelVisible(true);
        }
      }
      torta->setPieSize(0.7);
      chart->addSeries(torta);
      break;
    }
    case TipoSerieGrafico::Linea:
    case TipoSerieGrafico::Punti:
    case TipoSerieGrafico::Area: {
      if (serie_.empty()) break;
      for (int n = 0; n < static_cast<int>(serie_.size()); ++n) {
        const SerieGrafico& s = serie_[n];
        const QColor colore = ColoreSerie(s, n);
        QXYSeries* xy = nullptr;
        if (tipo_ == TipoSerieGrafico::Punti) {
          auto* punti = new QScatterSeries();
          punti->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
          punti->setMarkerSize(10);
          punti->setBorderColor(colore.darker(150));
          xy = punti;
        } else {
          xy = new QLineSeries();
        }
        xy->setName(s.nome);
        xy->setColor(colore);
        // The x of a point is its index, which is also where the category axis centres the
        // matching label.
        for (int i = 0; i < static_cast<int>(s.punti.size()); ++i) xy->append(i, s.punti[i].valore);
        QAbstractSeries* disegnata = xy;
        if (tipo_ == TipoSerieGrafico::Area) {
          // The cast holds because only Punti creates a scatter series; for Area the branch above
          // has made a line, which becomes the upper edge of the area.
          auto* area = new QAreaSeries(static_cast<QLineSeries*>(xy));
          area->setName(s.nome);
          // An area is a single shape, so it can show only one point colour: that of the first
          // point, if it has one.
          const QColor c = s.punti.empty() ? colore : ColorePunto(s, n, 0);
          area->setBrush(c);
          area->setPen(QPen(c.darker(150), 1));
          area->setPointsVisible(s.puntiVisibili);
          disegnata = area;
        } else {
          if (tipo_ == TipoSerieGrafico::Linea) {
            QPen penna(colore, s.spessoreLinea);
            xy->setPen(penna);
            xy->setPointsVisible(true);
          }
          for (int i = 0; i < static_cast<int>(s.punti.size()); ++i)
            if (s.punti[i].colore.isValid())
              xy->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, s.punti[i].colore);
        }
        // What goes into the chart is the area and not its line, so the axes and the marks must
        // refer to this same object.
        chart->addSeries(disegnata);
        assi(disegnata, false);
        for (int i = 0; i < static_cast<int>(s.punti.size()); ++i)
          segnoPunto(s, i, QPointF(i, s.punti[i].valore), disegnata);
      }
      break;
    }
  }

  // The old marks point to series of the old chart, so they are replaced before that chart is
  // deleted. Marks and chart must change together, with no painting in between.
  impl_->vista->segni = std::move(segni);
  QChart* vecchio = impl_->vista->chart();
  impl_->vista->setChart(chart);
  // setChart gives the previous chart back to the caller, who has to delete it.
  delete vecchio;
}

// The chart view laid out at a size, whether or not it is on screen: the chart lays out its
// items through posted layout requests, which are delivered here.
static void PreparaVista(QChartView* vista, QSize dim) {
  if (vista->size() != dim) vista->resize(dim);
  // Sent by hand because resize delivers no event when the size is unchanged, and puts it off
  // while the widget is hidden.
  QResizeEvent ridimensiona(dim, dim);
  QCoreApplication::sendEvent(vista, &ridimensiona);
  if (QChart* c = vista->chart()) {
    c->resize(dim);
    if (c->layout()) c->layout()->activate();
  }
  // Handling one layout request can post another, hence several passes. The call delivers every
  // event posted to this thread, not just the chart's, so handlers of other objects may run here.
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

QImage VistaGrafico::Immagine(QSize dimensione) const {
  VistaQt* vista = impl_->vista;
  QSize dim = dimensione.isValid() ? dimensione : size();
  // Either side under 50 pixels replaces the whole size, including one asked for by the caller: 40
  // by 600 gives an image of 800 by 500. This covers a widget that has not been laid out yet.
  if (dim.width() < 50 || dim.height() < 50) dim = QSize(800, 500);
  PreparaVista(vista, dim);
  QImage immagine(dim, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is filled before painting.
  immagine.fill(Qt::white);
  QPainter painter(&immagine);
  painter.setRenderHint(QPainter::Antialiasing);
  vista->render(&painter);
  painter.end();
  return immagine.convertToFormat(QImage::Format_RGB32);
}

bool VistaGrafico::Stampa(QPrinter& stampante) const {
  // Set before the painter begins, so that the page measured below is already the landscape one.
  stampante.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&stampante)) return false;
  const QRect pagina = stampante.pageLayout().paintRectPixels(stampante.resolution());
  // The chart drawn at a screen size, scaled to fill the page's width or height.
  const QSize dim(1000, 650);
  VistaQt* vista = impl_->vista;
  const QSize primaDim = vista->size();
  PreparaVista(vista, dim);
  // The smaller ratio keeps the proportions and fits both sides: a page of 3000 by 2000 pixels
  // gives 3 and about 3.08, so the chart is drawn at 3000 by 1950.
  const double scala =
      std::min(double(pagina.width()) / dim.width(), double(pagina.height()) / dim.height());
  painter.scale(scala, scala);
  painter.setRenderHint(QPainter::Antialiasing);
  vista->render(&painter);
  const bool ok = painter.end();
  // The view on screen was resized for printing, so it goes back to its former size whether or not
  // the printing succeeded.
  PreparaVista(vista, primaDim);
  return ok;
}

QStringList VistaGrafico::NomiSerie() const {
  QStringList nomi;
  for (const auto& s : serie_) nomi.append(s.nome);
  return nomi;
}

QStringList VistaGrafico::EtichettePunti(int serie) const {
  QStringList etichette;
  // An index out of range gives an empty list, the same answer as a series without points.
  if (serie < 0 || serie >= static_cast<int>(serie_.size())) return etichette;
  for (const auto& p : serie_[serie].punti) etichette.append(p.etichetta);
  return etichette;
}

std::vector<double> VistaGrafico::ValoriPunti(int serie) const {
  std::vector<double> valori;
  if (serie < 0 || serie >= static_cast<int>(serie_.size())) return valori;
  for (const auto& p : serie_[serie].punti) valori.push_back(p.valore);
  return valori;
}

QStringList VistaGrafico::TestiEtichette(int serie) const {
  QStringList testi;
  if (serie < 0 || serie >= static_cast<int>(serie_.size())) return testi;
  const SerieGrafico& s = serie_[serie];
  // Hidden marks give an empty list, not one empty text per point. Otherwise the texts come from
  // the same function and total used for drawing, so they match the marks.
  if (!s.etichetteVisibili || s.stile == ContenutoEtichetteVista::Nascoste) return testi;
  const double totale = TotaleAssoluto(s);
  for (const auto& p : s.punti)
    testi.append(TestoEtichettaGrafico(s.stile, p.etichetta, p.valore, totale));
  return testi;
}

}  // namespace qo::platform
