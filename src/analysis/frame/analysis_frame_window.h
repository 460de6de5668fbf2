#pragma once

// The frame every analysis window is built on: the result grid (JvSg), the output controls
// (chart mode, sorting, exclusion, division, label length, title), the menus "&Grafici" and
// "&Utilità" with the tool bar, the period controls, the category groups and the parameter
// files.
//
// How an analysis plugs in: derive from FinestraAnalisi and, in the constructor,
//   - build the filter pages and add them with AggiungiPagina (the frame's own output page,
//     PaginaUscita, is added where the analysis calls AggiungiPaginaUscita; the period
//     controls, PeriodoAnalisiControlli, and the category groups are widgets the analysis
//     places on its pages);
//   - give the grouping kinds with ImpostaRaggruppamenti (a time kind carries its
//     RaggruppamentoTempo, a label kind none) and its default;
//   - call PreparaFinestra() last (exclusion captions, chart-mode visibility).
// and override:
//   - NomeMisura / CodiceFormatoMisura: the measure's column header and format code;
//   - LeggiRighe: empties and reads the working list of the period (false ends the run);
//   - RaggruppaRighe: sends every listed row that passes the list filter to the grouper
//     (AggiungiTempo with the chosen time kind, AggiungiEtichetta with the row's key);
//   - DopoRiempimento: the measure's changes to the filled grid (markup, year columns...);
//   - PuntiSerieMultipla: the series length of the two multiple charts;
//   - ScriviParametri / LeggiParametri / CodiceConfigurazione: the parameter file's lines;
//   - CaptionAnalisi, PaginaHelp, SottotitoloStampa, TestoRaggruppamentoTitolo as needed;
//   - SommaAiPrecedenti: true when the run adds into the previous table (no clearing).
// An analysis whose run is not the frame's (the registry-field analysis) overrides Elabora and
// RigheGrafico and uses the grid, the commands and the output controls alone.

#include "analysis/charts/analysis_output.h"
#include "analysis/charts/analysis_parameters.h"
#include "analysis/frame/analysis_filters.h"
#include "analysis/frame/analysis_table.h"
#include "foundation/windows/modal_window.h"

#include <QGroupBox>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QHideEvent;
class QResizeEvent;

namespace qo::platform {
class Griglia;
class GruppoRadio;
}  // namespace qo::platform

namespace qo {

// One entry of the grouping combo.
struct VoceRaggruppamento {
  QString nome;
  std::optional<RaggruppamentoTempo> tempo;  // none: a label kind
};

// The chart commands, in the order of the menu "&Grafici".
enum class ComandoGrafico {
  Barre,
  Circolare,
  Lineare,
  Orizzontale,
  Volumetrico,
  Punti,
  MultiBarre,
  MultiLinee
};

// A category group of the filters: "tutte", "una sola cat. " (its combo), "solo le categorie
// elencate" (its text box) and "diverso". Captioned with the user's name of the category kind
// and shown only when that kind has categories.
class GruppoCategoriaAnalisi : public QGroupBox {
  Q_OBJECT

 public:
  GruppoCategoriaAnalisi(QWidget* genitore, const char* nome, int tipoCategoria);

  // Caption, combo and visibility from the categories of the kind; true when shown.
  bool Prepara(bool conCodice);
  int TipoCategoria() const { return tipo_; }
  // 0 "tutte", 1 "una sola cat. ", 2 "solo le categorie elencate".
  int Scelta() const;
  void ImpostaScelta(int scelta);
  // The filter text: the first word of the combo's entry with "una sola cat. ", the box's
  // text with "solo le categorie elencate", empty with "tutte".
  QString TestoFiltro() const;
  // Whether a row's category number passes this group.
  bool Passa(int numero) const;

  QRadioButton* RadioButton_Tutte;
  QRadioButton* RadioButton_Una;
  QRadioButton* RadioButton_Elenco;
  QComboBox* ComboBox_Categoria;
  QLineEdit* Edit_Elenco;
  QCheckBox* CheckBox_Diverso;

 private:
  void AggiornaControlli();
  int tipo_;
};

// Which sides of a window's category groups show at least one group.
struct GruppiCategorieMostrati {
  bool clienti = false;
  bool articoli = false;
};

// Prepares a window's category groups (each shown only when its kind has categories, see
// Prepara); the groups up to CatClienteC are the customers', the others the articles'. The
// label of a side (either may be null) takes its category-filter message and shows only when
// no group of that side is shown.
GruppiCategorieMostrati PreparaGruppiCategorie(std::span<GruppoCategoriaAnalisi* const> gruppi,
                                               QLabel* msgClienti, QLabel* msgArticoli);

// The text of a category in a group label: number in two digits, a blank and the name with
// "Visualizza anche il codice delle categorie", the name alone otherwise; empty for numbers
// outside 1..1000.
QString TestoCategoriaAnalisi(int tipoCategoria, int numero, bool conCodice);

// The seven category kinds of "Multi-categorie da analizzare", in its order: customer A, B, C,
// commodity, article A, B, C.
inline constexpr int TipiMultiCategorie[7] = {0, 1, 2, 6, 3, 4, 5};
// The "Multi-categorie" key: the texts of the ticked kinds joined by " + "; numeri holds the
// row's category numbers in the list's order.
QString ChiaveMultiCategorie(const std::array<bool, 7>& spuntati, const std::array<int, 7>& numeri,
                             bool conCodice);

// The period controls: the year box sets the two pickers to 1 January and 31 December of its
// year; "< Periodo >" sets them through ImpostaPeriodoDaCombo.
class PeriodoAnalisiControlli : public QWidget {
  Q_OBJECT

 public:
  explicit PeriodoAnalisiControlli(QWidget* genitore);
  QDate Da() const;
  QDate A() const;
  void Imposta(const QDate& da, const QDate& a);

  QSpinBox* SpinEdit_Anno;
  QComboBox* ComboBox_Periodo;
  QDateEdit* DateTimePicker_Da;
  QDateEdit* DateTimePicker_A;
};

class FinestraAnalisi : public FinestraModale {
  Q_OBJECT

 public:
  FinestraAnalisi(QWidget* genitore, const char* nome, const QString& caption);
  ~FinestraAnalisi() override;
  QSize sizeHint() const override;

  // --- The commands (menus, tool bar, buttons).
  // One run: the frame's by default (period, reading, grouping, compaction, division, grid,
  // automatic sort and exclusion).
  virtual void Elabora();
  void EseguiGrafico(ComandoGrafico comando);
  void StampaDati();
  void OrdinaDati();
  void Escludi();
  void SalvaParametri();
  void CaricaParametri();
  // The parameter file's lines from the window, and applied to it (for the file commands and
  // the tests); the error flag of the reader tells a bad number.
  QStringList RigheParametri() const;
  void ApplicaRigheParametri(const QStringList& righe, bool& errore);

  // --- State of the last run.
  int UltimaRigaDati() const { return ultimaRigaDati_; }
  const TabellaAnalisi& Tabella() const { return tabella_; }
  const PeriodoAnalisi& Periodo() const { return periodo_; }
  QString TestoPeriodo() const { return testoPeriodo_; }
  const VoceRaggruppamento& RaggruppamentoScelto() const;
  ModoGrafico ModoGraficoScelto() const;
  // The chart-mode options as the controls hold them.
  OpzioniDatiGrafico OpzioniGrafico(bool multiplo) const;

  // --- Controls.
  QMenuBar* MainMenu1;
  QMenu* Grafici1;
  QMenu* Utilita1;
  QToolBar* ToolBar1;
  QTabWidget* PageControl1;
  platform::Griglia* JvSg;
  QPushButton* Button_Elabora;
  QPushButton* Button_Ordina;
  QLabel* Label_Stato;
  QLabel* Label_ModoGrafico;
  QComboBox* ComboBox_Raggruppamento;
  QCheckBox* CheckBox_Anno4Cifre;
  // The period controls, placed by the analysis on one of its pages.
  PeriodoAnalisiControlli* PannelloPeriodo;
  // "Multi-categorie da analizzare": seven checkable entries captioned at opening with the
  // user's names of the category kinds; placed by the analysis.
  QListWidget* CheckListBox_MultiCategorie;
  std::array<bool, 7> MultiCategorieSpuntate() const;

  // The output page.
  QWidget* PaginaUscita;
  platform::GruppoRadio* RadioGroup_Grafico;
  QCheckBox* CheckBox_Diff;
  QSpinBox* SpinEdit_Media;
  platform::GruppoRadio* RadioGroup_Ordina;
  QCheckBox* CheckBox_Crescente;
  QCheckBox* CheckBox_OrdinaSucc;
  QGroupBox* GroupBox_Escludi;
  QRadioButton* RadioButton_Perc;
  QRadioButton* RadioButton_Importi;
  QCheckBox* CheckBox_Max;
  QLineEdit* Edit_Soglia;
  QPushButton* Button_Escludi;
  QCheckBox* CheckBox_EscludiSucc;
  QCheckBox* CheckBox_TogliVuote;
  QCheckBox* CheckBox_Dividi;
  QLineEdit* Edit_Divisore;
  QCheckBox* CheckBox_LunghMax;
  QSpinBox* SpinEdit_LunghMax;
  QLineEdit* Edit_Titolo;
  QCheckBox* CheckBox_CreaTitolo;

 protected:
  // --- What an analysis supplies.
  virtual QString NomeMisura() const = 0;
  virtual int CodiceFormatoMisura() const = 0;
  virtual bool LeggiRighe(const PeriodoAnalisi& periodo) {
    (void)periodo;
    return true;
  }
  virtual void RaggruppaRighe(RaggruppatoreAnalisi& raggruppatore) { (void)raggruppatore; }
  virtual void DopoRiempimento(int ultimaRiga) { (void)ultimaRiga; }
  virtual int PuntiSerieMultipla() const { return 0; }
  virtual void ScriviParametri(RigheParametriAnalisi& righe) const { (void)righe; }
  virtual void LeggiParametri(LettoreParametriAnalisi& lettore) { (void)lettore; }
  virtual QString CodiceConfigurazione() const { return {}; }
  // The empty lines between the values and the end marker.
  virtual int RigheVuoteParametri() const { return 90; }
  // The caption after the prefix and "Analisi ".
  virtual QString CaptionAnalisi() const { return testoPeriodo_; }
  virtual QString PaginaHelp() const { return {}; }
  virtual QString SottotitoloStampa() const { return {}; }
  // The grouping text of the automatic title (the combo's text by default).
  virtual QString TestoRaggruppamentoTitolo() const;
  virtual bool SommaAiPrecedenti() const { return false; }
  // The rows that go to the chart data file; the default: the rows marked "Si", labels of the
  // label kinds cut to the chosen length.
  virtual std::vector<RigaGrafico> RigheGrafico(bool multiplo) const;
  // Writes the chart data file; the number of pairs written.
  virtual int ScriviDatiGrafico(bool multiplo);
  // Runs after the window was shown the first time.
  virtual void MostraAnalisi() {}

  // --- Tools for the analyses.
  void AggiungiPagina(QWidget* pagina, const QString& caption);
  void AggiungiPaginaUscita(const QString& caption);
  void ImpostaRaggruppamenti(std::vector<VoceRaggruppamento> voci, int predefinito);
  // Exclusion captions and hints, visibility of the chart-mode and sort options.
  void PreparaFinestra();
  virtual void AggiornaDidascalieEsclusione();
  void AggiornaOpzioniGrafico();
  void AggiornaOpzioniOrdinamento();
  // Compaction, division, the grid and the status; the automatic sort and exclusion.
  void RiempiRisultati();
  void OrdinamentoEsclusioneSuccessivi();
  // The divisor of "Dividere gli importi per il valore" (0 when off or bad: reported).
  double Divisore() const;
  // Label length, "Dividere gli importi per il valore" and its number back into the
  // last-used values shared by the analyses.
  void MemorizzaValoriCondivisi();
  // The print title: date prefix + "Analisi " + the title box.
  virtual QString TitoloStampa() const;
  // Column widths by the longest text of each column, and the resize rule.
  void LarghezzeColonneContenuto();
  void LarghezzeColonneFinestra();
  void ImpostaUltimaRigaDati(int n) { ultimaRigaDati_ = n; }
  TabellaAnalisi& TabellaModificabile() { return tabella_; }

  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

 private:
  void CreaComandi();
  void CreaPaginaUscita();
  void GrigliaDoppioClick(int riga, int colonna);

  TabellaAnalisi tabella_;
  PeriodoAnalisi periodo_;
  QString testoPeriodo_;
  std::vector<VoceRaggruppamento> raggruppamenti_;
  VoceRaggruppamento nessuno_;
  int ultimaRigaDati_ = 0;
  bool larghezzeContenuto_ = false;
};

// The column widths by content: for each column the longest text; A their sum, at most
// trunc(form width × 120 / 800); each column gets client width × max(longest / A, 0.04).
std::vector<int> LarghezzeColonneDaTesti(const std::vector<int>& lunghezze, int larghezzaForm,
                                         int larghezzaClient);

// The automatic title: measure + " " + grouping text + " " + period text, trimmed.
QString TitoloAutomaticoAnalisi(const QString& misura, const QString& raggruppamento,
                                const QString& periodo);

}  // namespace qo
