#pragma once

// The company choice "Elenco Aziende": the active companies to choose from, and the
// parameters of the multi-company mode behind the switch "Modifica".

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qo {

class TFormMultAz : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMultAz(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QListWidget* ListBox1;
  QCheckBox* CheckBox_Avvio;
  QCheckBox* CheckBox_Intest;
  QCheckBox* CheckBox_Pers;
  QCheckBox* CheckBox_Scambio;
  QCheckBox* CheckBox_AttPar;
  QPushButton* BitBtn_SvPar;
  QPushButton* BitBtn1;
  bool scelta = false;

 public slots:
  void CheckBox_AttParClick();
  void BitBtn_SvParClick();
};

}  // namespace qo
