#pragma once

// The platform's chart view: a widget that shows a chart described by plain values (a title,
// series of points with label, value and colour, the marks' content) and draws it with Qt
// Charts, which only this unit includes. It renders to an image (for the bitmap export, the
// tests and the printout), prints in landscape on a printer, and gives back what it shows.
//
// What Qt Charts cannot do: it has no three-dimensional view. The 3D switch is kept (the
// windows read it back and tie the line width to it) and draws no depth: the chart stays flat
// with or without it. The pie's elevation, rotation and perspective have no counterpart and are
// not drawn.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QPrinter;

namespace qo::platform {

enum class TipoSerieGrafico {
  Barre,  // vertical bars
  BarreOrizzontali,
  Torta,  // pie
  Linea,
  Punti,  // square points
  Area
};

// What the mark at a point shows.
enum class ContenutoEtichetteVista {
  Nascoste,
  Valore,
  Percentuale,        // the point's share of the series total
  PercentualeTotale,  // the share, then the series total
  Etichetta,          // the point's label
  EtichettaPercentuale,
  EtichettaValore,
  EtichettaPercentualeValore
};

struct PuntoSerieGrafico {
  QString etichetta;
  double valore = 0;
  QColor colore;  // invalid: the series' colour
};

struct SerieGrafico {
  QString nome;
  QColor colore;  // invalid: a colour of the palette
  std::vector<PuntoSerieGrafico> punti;
  bool gradiente = true;  // bars: gradient, else plain rectangles
  bool etichetteVisibili = true;
  ContenutoEtichetteVista stile = ContenutoEtichetteVista::Valore;
  int spessoreLinea = 2;      // lines
  bool puntiVisibili = true;  // areas: false hides the points
};

// The text of one mark, with values in Italian notation ("1.234,5"), percentages with up to
// two decimals and " %"; empty for hidden marks.
QString TestoEtichettaGrafico(ContenutoEtichetteVista stile, const QString& etichetta,
                              double valore, double totaleSerie);

class VistaGrafico : public QWidget {
  Q_OBJECT

 public:
  explicit VistaGrafico(TipoSerieGrafico tipo, QWidget* genitore = nullptr);
  ~VistaGrafico() override;

  TipoSerieGrafico Tipo() const { return tipo_; }

  void ImpostaTitolo(const QString& titolo);
  QString Titolo() const { return titolo_; }

  // The series drawn, in order (the view draws them all with its own kind).
  void ImpostaSerie(std::vector<SerieGrafico> serie);
  const std::vector<SerieGrafico>& Serie() const { return serie_; }

  void ImpostaLeggenda(bool visibile);
  bool Leggenda() const { return leggenda_; }
  void Imposta3D(bool attivo);
  bool TreD() const { return treD_; }

  // The chart as shown, at the widget's size or the given one.
  QImage Immagine(QSize dimensione = QSize()) const;
  // The chart on the printer's page in landscape; false when painting could not start.
  bool Stampa(QPrinter& stampante) const;

  // Read-back of what is shown: the series' names, the labels and values of a series' points
  // and the texts of its marks (empty when its marks are hidden).
  QStringList NomiSerie() const;
  QStringList EtichettePunti(int serie) const;
  std::vector<double> ValoriPunti(int serie) const;
  QStringList TestiEtichette(int serie) const;

 protected:
  // The chart's texts follow the widget's font.
  void changeEvent(QEvent* evento) override;

 private:
  class Impl;
  void Ricostruisci();

  TipoSerieGrafico tipo_;
  QString titolo_;
  std::vector<SerieGrafico> serie_;
  bool leggenda_ = false;
  bool treD_ = true;
  // The share of a category's width its bars take (several series stand side by side).
  double larghezzaBarre_ = 0.8;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qo::platform
