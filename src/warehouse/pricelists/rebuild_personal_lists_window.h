#pragma once

// The window "Listini Personalizzati" that rebuilds the customers' personalised price lists
// from the stored sales documents of one type and series over a range of years.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormRsLiPe : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRsLiPe(QWidget* genitore = nullptr);

  QLabel* Label3;
  platform::GruppoRadio* RadioGroup_Tp12345;
  platform::GruppoRadio* RadioGroup1;
  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QLabel* Label2;
  QSpinBox* SpinEdit2;
  QCheckBox* CheckBox_Azzera;
  QLabel* Label_TpAgg;
  QLabel* Label_Avviso;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;

  // The chosen type (1..4) and series.
  int Tipo() const;
  int Serie() const;
  // Applies the chosen type and series: refills the series when the type changed, loads the
  // type's parameters and shows the button or the notice.
  void ImpostaTipoRsLiPe();

 public slots:
  void BitBtn3Click();

 private:
  int tipoMostrato_ = 0;
};

// Shows the window (access to the documents' module 12 and to the customers' module).
void ApriFinestraAggiornaListiniPers();

}  // namespace qo
