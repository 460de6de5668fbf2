#pragma once

// The window "Confronto mensile del Fatturato": the month-by-month turnover of one document
// type over two years ("Confronto fra 2 annualità") or over a range of years ("Confronto fra
// N annualità"), by a grouping, with the yearly totals and optionally the increases in
// percent; printing, sorting and the parameter files.

#include "analysis/comparison/category_group_box.h"
#include "analysis/comparison/turnover_comparison.h"
#include "analysis/comparison/turnover_comparison_parameters.h"
#include "foundation/windows/modal_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

void ApriConfrontoFatturato(int tipoDocumento, bool nAnni);

class TFormvRp2anni : public FinestraModale {
  Q_OBJECT

 public:
  TFormvRp2anni(bool nAnni, QWidget* genitore = nullptr);

  // Initialisation with the document type, then the forced type refresh.
  void Inizializza(int tipoDocumento);
  // The options as a record, and back.
  OpzioniConfronto LeggiOpzioni() const;
  void MostraOpzioni(const OpzioniConfronto& o);
  // The run parameters of the window's options.
  ParametriConfronto Parametri() const;
  // Stores the last-used values.
  void MemorizzaUltimi();

  QTabWidget* PageControl1;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Filtri;
  QWidget* TabSheet_Clienti;
  QWidget* TabSheet_Prodotti;
  QComboBox* ComboBox_TipoDoc;
  QGroupBox* GroupBox_Serie;
  QListWidget* CheckListBox_Serie;
  QLabel* Label_Anno1;
  QLabel* Label_Anno2;
  QSpinBox* SpinEdit_Anno1;
  QSpinBox* SpinEdit_Anno2;
  platform::GruppoRadio* RadioGroup_Misura;
  QComboBox* ComboBox_Raggruppa;
  QCheckBox* CheckBox_Competenza;
  QCheckBox* CheckBox_Periodo;
  QSpinBox* SpinEdit_GiornoDa;
  QSpinBox* SpinEdit_MeseDa;
  QSpinBox* SpinEdit_GiornoA;
  QSpinBox* SpinEdit_MeseA;
  QCheckBox* CheckBox_Lire;
  QCheckBox* CheckBox_Dividi;
  QLineEdit* Edit_Valore;
  QRadioButton* RadioButton_ArrDefault;
  QRadioButton* RadioButton_Arr;
  QPushButton* Edit_Arrotondamento;
  QCheckBox* CheckBox_Incrementi;
  QCheckBox* CheckBox_Titolo;
  QLineEdit* Edit_Titolo;
  // "Cod.", "Des.", "Nome ", "Città ", "Provincia", "Zona".
  std::array<QCheckBox*, 6> CheckBox_Filtro{};
  std::array<QLineEdit*, 6> Edit_Filtro{};
  std::array<QToolButton*, 4> SpeedButton_Cerca{};
  QCheckBox* CheckBox_Parziale;
  QCheckBox* CheckBox_Contenuto;
  QCheckBox* CheckBox_RicLista;
  QCheckBox* CheckBox_Diverso;
  // The header filter's two conditions.
  std::array<QCheckBox*, 2> CheckBox_Testata{};
  std::array<QComboBox*, 2> ComboBox_Campo{};
  std::array<QComboBox*, 2> ComboBox_Valore{};
  std::array<QCheckBox*, 2> CheckBox_Uguale{};
  std::array<QCheckBox*, 2> CheckBox_Non{};
  std::array<QToolButton*, 2> SpeedButton_Tabella{};
  // Customer A, B, C, article A, B, C, commodity.
  std::array<GruppoCategoriaAnalisi*, 7> Categorie{};
  platform::GruppoRadio* RadioGroup_Clienti;
  QLabel* Label_MsgClienti;
  QLabel* Label_MsgProdotti;
  platform::Griglia* StringGrid_Vista;
  platform::Griglia* StringGrid_Dati;
  QLabel* Label_Contatori;
  QLabel* Label_Contatori2;
  QPushButton* BitBtn_Analizza;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;
  QToolButton* SpeedButton_Calcolatrice;
  QToolButton* SpeedButton_Salva;
  QToolButton* SpeedButton_Carica;
  QToolButton* SpeedButton_Adatta;
  QToolButton* SpeedButton_Ordina;

  DatiConfronto Dati;
  // The parameters of the last run (the display is built with them).
  ParametriConfronto ParametriRun;
  bool NAnni;
  bool AdattaColonneOk = true;

  void BitBtn_AnalizzaClick();
  void BitBtn_StampaClick();
  void SpeedButton_SalvaClick();
  void SpeedButton_CaricaClick();
  void SpeedButton_OrdinaClick();
  void SpeedButton_AdattaClick();
  void Label_ContatoriDblClick();
  void EditArrotondamentoClick();
  // The type refresh (forced, or when type or first ticked series changed).
  void AggiornaTipo(bool forzato);
  // Builds the display from the data table.
  void CostruisciVista();
  // Visibility of the currency options, the header conditions and the category controls.
  void AggiornaVisibilita();
  // Orders the years (swap, and the 60-year limit in N-year mode).
  void OrdinaAnni();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaControlli();
  void AdattaColonne();
  QString TestoPeriodo() const;
  int tipoCorrente_ = 0;
  int serieCorrente_ = -1;
  QString nomeTipo_;
};

}  // namespace qo
