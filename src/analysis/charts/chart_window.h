#pragma once

// The chart windows behind the entries of chart_windows.h: one class for the six single
// charts and one for the two comparison windows, each created for one showing.

#include "foundation/windows/modal_window.h"
#include "platform/chart_view.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QPushButton;

namespace qo {

// What a label shows for the code "%" 1 + "valore" 2 + "titolo" 4 (0: no labels).
platform::ContenutoEtichetteVista ContenutoDaCodiceEtichette(int codice);

// The name a comparison series takes from a label: the text after its first "." (the whole
// label when it has none), cut to the given length.
QString NomeSerieDaEtichetta(const QString& etichetta, int lunghezzaMassima);

// The colour of each of the ten comparison series (invalid: a colour of the palette).
QColor ColoreSerieConfronto(int serie, bool linee);

// What every chart window shares: the chart, the label boxes and the buttons of the bottom
// bar, the label options kept among the last-used values, the data files.
class FinestraGraficoBase : public FinestraModale {
  Q_OBJECT

 public:
  FinestraGraficoBase(const char* nome, const QString& caption, platform::TipoSerieGrafico tipo,
                      bool confronto);

  platform::VistaGrafico* Chart1 = nullptr;
  QCheckBox* CheckBox3D = nullptr;
  QCheckBox* CheckBoxColori = nullptr;  // single charts only
  QCheckBox* CheckBoxLeggenda = nullptr;
  QCheckBox* CheckBoxEtichette = nullptr;
  QCheckBox* CheckBoxPerc = nullptr;
  QCheckBox* CheckBoxValore = nullptr;
  QCheckBox* CheckBoxTitolo = nullptr;

  // The label boxes from the last-used values, the labels applied and the caption prefixed
  // (at opening, after the fill); and the boxes back into the last-used values (after the
  // showing).
  void RipristinaOpzioniEtichette();
  void SalvaOpzioniEtichette() const;
  // The label boxes applied to every series shown.
  void StileEtichetteGrafico();

  void SalvaImmagineGrafico();
  void StampaGrafico();

 protected:
  // The series as they stand, handed to the chart with the options of the boxes.
  void AggiornaVista();
  virtual std::vector<platform::SerieGrafico> SerieDaMostrare() const = 0;
  // The line width of the line windows follows "3D".
  virtual void Cambia3D();

  platform::TipoSerieGrafico tipo_;
  // The buttons every window has, placed by the derived window.
  QPushButton* immagine_ = nullptr;
  QPushButton* stampa_ = nullptr;
  QPushButton* chiudi_ = nullptr;
};

// The six single charts (TFormGbar, TFormGcir, TFormGlin, TFormGorz, TFormGvol, TFormGpun).
class FinestraGraficoSingolo : public FinestraGraficoBase {
  Q_OBJECT

 public:
  FinestraGraficoSingolo(const char* nome, const QString& caption, platform::TipoSerieGrafico tipo,
                         const QString& titoloProgetto);

  // Fills the series from the chart data file.
  void CaricaDatiGrafico();
  void SalvaDatiAnalisi();
  void ApriDatiAnalisi();

 protected:
  std::vector<platform::SerieGrafico> SerieDaMostrare() const override;

 private:
  platform::SerieGrafico serie_;
  bool negativo_ = false;
};

// The two comparison windows (TFormGtot bars, TFormGtli lines): up to ten series.
class FinestraGraficoConfronto : public FinestraGraficoBase {
  Q_OBJECT

 public:
  FinestraGraficoConfronto(const char* nome, const QString& caption, bool linee);

  // Clears the ten series, each named "-"; no current series. The title stays.
  void AzzeraGrafici();
  // Reads the chart data file into the next series (blocks of puntiPerSerie points, one series
  // each, when puntiPerSerie > 0); the first load gives the chart its title.
  void CaricaSerieGrafico(bool primoCaricamento, int puntiPerSerie);
  void AggiungiDatiAnalisi();
  int SerieCorrente() const { return corrente_; }

 protected:
  std::vector<platform::SerieGrafico> SerieDaMostrare() const override;

 private:
  void ProssimaSerie();
  void ChiudiSerie();

  bool linee_;
  std::array<platform::SerieGrafico, 10> serie_;
  std::array<bool, 10> negativo_{};
  int corrente_ = -1;
};

}  // namespace qo
