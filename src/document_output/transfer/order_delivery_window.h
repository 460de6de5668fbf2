#pragma once

// The order delivery window TFormMergDoc ("Elimina dagli ordini gli articoli già
// consegnati"): the order and the delivering document (delivery note or invoice) chosen by
// series, number and year, and what the order receives. The update is EseguiConsegnaOrdine.

#include "document_output/transfer/order_delivery.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormMergDoc : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMergDoc(const OpzioniConsegnaOrdine& o, QWidget* genitore = nullptr);

  void Riempi(const OpzioniConsegnaOrdine& o);
  OpzioniConsegnaOrdine Leggi() const;
  // Captions and visibility after a change of the delivering kind or the action.
  void AggiornaTesti();

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5Click();

  platform::GruppoRadio* RadioGroup1_BolOrd;
  QSpinBox* SpinEdit1_nOrd;
  QSpinBox* SpinEdit2_AnnoOrd;
  QLabel* Label7;
  QLabel* Label9;
  QLabel* Label_Cons;
  platform::GruppoRadio* RadioGroup3;
  QCheckBox* CheckBox2;
  QGroupBox* GroupBox2;
  platform::GruppoRadio* RadioGroup2_BolDdt;
  QLabel* Label6;
  QSpinBox* SpinEdit3_nDdT;
  QSpinBox* SpinEdit4_AnnoDdt;
  QLabel* Label8;
  QLabel* Label10;
  QCheckBox* CheckBox1_VisCli;
  platform::GruppoRadio* RadioGroup4_DocCons;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;

 private:
  int tipoOrdine_ = 3;
};

// Shows the window modally on the choices given (the direct form runs the update without
// it); the choices are remembered among the last-used values when it closes.
void MostraConsegnaOrdine(const OpzioniConsegnaOrdine& o);

}  // namespace qo
