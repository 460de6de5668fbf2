#pragma once

// The window "Calcolo Riepilogo Mensile Magazzino": the options of the monthly warehouse
// summary, its computation, the chosen columns of its table, a field of the article registry
// beside each article (and the grouping by it), and the print.

#include "analysis/comparison/category_group_box.h"
#include "analysis/monthly_warehouse/monthly_summary.h"
#include "foundation/windows/modal_window.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormPnMAnl : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPnMAnl(QWidget* genitore = nullptr);

  // Builds the table from the chosen articles and prepares the controls.
  void Inizializza();
  OpzioniRiepilogoMensile Opzioni() const;
  // The full-table numbers of the ticked columns of the list.
  std::vector<int> ColonneScelte() const;

  QTabWidget* PageControl1;
  QWidget* TabSheet_Visualizzare;
  QWidget* TabSheet_Parametri;
  QWidget* TabSheet_Clienti;
  QListWidget* CheckListBox_Colonne;
  std::array<QPushButton*, 7> BitBtn_Preset{};  // the quarters, the halves and "tutti"
  QCheckBox* CheckBox_EliminaNulle;
  QCheckBox* CheckBox_Campo;
  QLineEdit* Edit_Campo;
  QToolButton* SpeedButton_Campo;
  QCheckBox* CheckBox_Errate;
  QCheckBox* CheckBox_InteroAnno;
  QLabel* Label_Anno;
  QSpinBox* SpinEdit_Anno;
  QLabel* Label_DataA;
  QDateEdit* DateEdit_A;
  QCheckBox* CheckBox_DaA;
  QDateEdit* DateEdit_Da;
  QCheckBox* CheckBox_EscludiSaldi;
  platform::GruppoRadio* RadioGroup_Direzione;
  platform::GruppoRadio* RadioGroup_Misura;
  QCheckBox* CheckBox_IvaCompresa;
  // The party's name, "Città", "Provincia", "Zona".
  std::array<QCheckBox*, 4> CheckBox_Filtro{};
  std::array<QLineEdit*, 4> Edit_Filtro{};
  std::array<QToolButton*, 2> SpeedButton_Cerca{};
  QCheckBox* CheckBox_Parziale;
  QCheckBox* CheckBox_Contenuto;
  QCheckBox* CheckBox_RicLista;
  QCheckBox* CheckBox_Diverso;
  std::array<GruppoCategoriaAnalisi*, 3> Categorie{};
  platform::GruppoRadio* RadioGroup_Clienti;
  QLabel* Label_MsgClienti;
  platform::Griglia* StringGrid_Vista;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn_Calcola;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;
  QToolButton* SpeedButton_Help;
  QToolButton* SpeedButton_Calcolatrice;
  QPushButton* BitBtn_Visualizza;
  QPushButton* BitBtn_RicercaPN;
  QPushButton* BitBtn_Raggruppa;
  QPushButton* BitBtn_Ordina;

  RiepilogoMensile Riepilogo;
  int CampoAnagrafica = 0;  // the registry field chosen (a position of the articles registry)

  void BitBtn_CalcolaClick();
  void BitBtn_StampaClick();
  void BitBtn_RicercaPNClick();
  void BitBtn_RaggruppaClick();
  void BitBtn_OrdinaClick();
  void Preset(int indice);
  void CheckBox_CampoClick();
  void SpeedButton_CampoClick();
  void AggiornaDirezione();
  void AggiornaPeriodo();
  // Rebuilds the view from the full table.
  void CostruisciVista();
  // Rebuilds the view unless "Visualizza" is shown.
  void CostruisciVistaSeDiretta();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaControlli();
  void AggiornaCampo();
  void RiempiColonne();
  void CercaFiltro(int indice);
  QString opzioniStampa_ = QStringLiteral("SSSSSSSSSSSSSSS");
};

}  // namespace qo
