#pragma once

// "Scelta del bollettario" (TFormBolFat): one button per series of the document type to choose
// the series to work in, and an edit page for the number of series, their names and, for
// sales invoices, the default series of electronic documents.

#include "foundation/windows/modal_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormBolFat : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormBolFat(QWidget* genitore = nullptr);

  QStackedWidget* PageControl1;            // the two pages, their tabs hidden
  QWidget* TabSheet1;                      // choice
  std::array<QPushButton*, 12> Button{};   // Button1..Button12
  platform::GruppoRadio* RadioGroup2_Sel;  // the chosen index; never visible
  QLabel* Label2_BolUnSel;
  QCheckBox* CheckBox1;
  QWidget* TabSheet2;  // edit
  QSpinBox* NumberBox1;
  std::array<QLineEdit*, 12> Edit{};  // Edit1..Edit12
  platform::GruppoRadio* RadioGroup1_Mod;
  QLabel* Label2_BolUnMod;
  QComboBox* Combo_FattPA;
  QLabel* Label_FattPA;
  QPushButton* Button1_Mod;
  QPushButton* Button_def;
  QPushButton* BitBtn1;  // OK / Salva
  QPushButton* BitBtn2;  // Chiudi

  bool ModoModifica = false;
  bool ModificaConsentita = false;
  bool Confermato = false;
  int TipoDocumento = 0;

  // The series of the current type into the controls.
  void Riempi();
  // Visibility and captions by the mode and the number of series.
  void Disponi();
  void ButtonClick(int n);
  void Button_defClick();
  void EditDoppioClick(int n);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void RiempiNomiModifica();
  bool riempito_ = false;
};

}  // namespace qo
