#pragma once

// "Analisi Variazione sul Magazzino" (TFormvRpVend): the multi-year variation of the sales or
// purchases of the warehouse journal, month by month or quarter by quarter.

#include "analysis/frame/analysis_frame_window.h"
#include "analysis/warehouse_journal/journal_variation.h"
#include "foundation/windows/modal_window.h"

#include <QGroupBox>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo::platform {
class Griglia;
class GruppoRadio;
}  // namespace qo::platform

namespace qo {

// The settings kept between openings for the program's run (ParamVariazioneMagazzino: 21
// fields each closed by "|").
extern QString ParamVariazioneMagazzino;
void AzzeraStatoVariazioneMagazzino();

class TFormvRpVend : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormvRpVend(QWidget* genitore = nullptr);

  // The window's settings as a record, and back.
  ParametriVariazioneMagazzino Parametri() const;
  void ApplicaParametri(const ParametriVariazioneMagazzino& p);
  // The parameter file's lines (95 values, 120 empty lines, the end marker), and applied.
  QStringList RigheParametri() const;
  void ApplicaRigheParametri(const QStringList& righe, bool& errore);
  // The last-used fields, and applied (at opening).
  QString TestoParamUltimi() const;
  void ApplicaParamUltimi(const QString& testo);
  void SalvaValoriUltimi();

  const TabelleVariazione& Tabelle() const { return tabelle_; }

  QTabWidget* PageControl1;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Filtri;
  QWidget* TabSheet_Clienti;
  QWidget* TabSheet_Prodotti;
  QSpinBox* SpinEdit_AnnoDa;
  QSpinBox* SpinEdit_AnnoA;
  QCheckBox* CheckBox_Periodo;
  QSpinBox* SpinEdit_GiornoDa;
  QSpinBox* SpinEdit_MeseDa;
  QSpinBox* SpinEdit_GiornoA;
  QSpinBox* SpinEdit_MeseA;
  QCheckBox* CheckBox_Trimestri;
  QCheckBox* CheckBox_VarAnno;
  QSpinBox* SpinEdit_AnnoVar;
  QCheckBox* CheckBox_Media;
  QCheckBox* CheckBox_RigaVar;
  QCheckBox* CheckBox_SoloPerc;
  QLineEdit* Edit_Titolo;
  QCheckBox* CheckBox_Crea;
  platform::GruppoRadio* RadioGroup_Misura;
  QRadioButton* RadioButton_Vendite;
  QRadioButton* RadioButton_Acquisti;
  std::array<QCheckBox*, NumFiltriTestoVar> CheckBox_Filtro{};
  std::array<QLineEdit*, NumFiltriTestoVar> Edit_Filtro{};
  std::array<QLabel*, NumFiltriTestoVar> Label_Filtro{};
  QCheckBox* CheckBox_Parziale;
  QCheckBox* CheckBox_Contenuto;
  QCheckBox* CheckBox_RicLista;
  QCheckBox* CheckBox_Diverso;
  QRadioButton* RadioButton_ArrDefault;
  QRadioButton* RadioButton_Formato;
  QLineEdit* Edit_Formato;
  QCheckBox* CheckBox_Dividi;
  QCheckBox* CheckBox_Lire;
  QLineEdit* Edit_Divisore;
  // Customers kinds 0, 1, 2 and products kinds 3, 4, 5, 6.
  std::array<GruppoCategoriaAnalisi*, NumCategorieAnalisi> Riquadro_Categoria{};
  platform::GruppoRadio* RadioGroup_Clienti;
  QLabel* Label_MsgClienti;
  QLabel* Label_MsgProdotti;
  platform::Griglia* StringGrid1;
  QLabel* Label_Contatori;
  QLabel* Label_ContatoriValore;
  QPushButton* Button_Analizza;
  QPushButton* Button_Stampa;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Calcolatrice;
  QPushButton* Button_Help;
  QPushButton* Button_Colonne;
  QPushButton* Button_Salva;
  QPushButton* Button_Carica;

 public slots:
  void AnalizzaVariazioneMagazzino();
  void Stampa();
  void SalvaParametriFile();
  void CaricaParametriFile();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaControlli();
  void PreparaApertura();
  void ImpostaLato(bool vendite);
  void RegoleControlli();
  void CambioUltimoAnno();
  void Ridisegna();
  void AdattaColonne();
  void CercaFiltro(int filtro);
  void ScegliFormato();
  void SistemaDividi();

  TabelleVariazione tabelle_;
  InterruttoriMovimenti tipi_;
  int formatoScelto_ = 12;
  bool ridisegnoOk_ = false;
  bool soloPercApplicato_ = false;
  bool colonneRiempite_ = false;
  QString colonneStampa_ = QStringLiteral("SSSSSSSSSSSSSSS");
};

}  // namespace qo
