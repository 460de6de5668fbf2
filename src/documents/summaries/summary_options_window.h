#pragma once

// The summary options dialog TFormRiepDt ("Dati  Riepilogo"): the series, the range of
// documents (whole year, numbers or dates), the state filters, a search on the document
// fields, the "IVA" summary and the collection-date filter. The rules live in
// summary_options.h.

#include "documents/summaries/summary_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormRiepDt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRiepDt(const DatiFinestraRiepDt& dati, QWidget* genitore = nullptr);

  void RiempiControlli(const DatiFinestraRiepDt& d);
  DatiFinestraRiepDt LeggiControlli() const;
  // Visibility of the range, series and search controls.
  void AggiornaVisibilita();

  void BitBtn1Click();
  // "Ricerca Cliente" / "Ricerca Fornitore": the party chosen in its registry, searched with
  // the text of the first value.
  void Button_RicClick();

  const SceltaRiepilogo& Scelta() const { return scelta_; }
  const OpzioniRiepilogo& Opzioni() const { return opzioni_; }

 private:
  DatiFinestraRiepDt dati_;
  SceltaRiepilogo scelta_;
  OpzioniRiepilogo opzioni_;

  QRadioButton* RadioButton_tutti;
  QSpinBox* SpinEdit3_Anno;
  QRadioButton* RadioButton1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QRadioButton* RadioButton2;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  platform::GruppoRadio* RadioGroup3;
  QCheckBox* CheckBox_PiuBol;
  QListWidget* CheckListBox_Boll;
  platform::GruppoRadio* RadioGroup1_St;
  platform::GruppoRadio* RadioGroup2;
  platform::GruppoRadio* RadioGroup4;
  QCheckBox* CheckBox1_su1;
  QComboBox* ComboBox_Tp_su1;
  QComboBox* ComboBox_Val_su1;
  QCheckBox* CheckBox_Ug1;
  QCheckBox* CheckBox_Non1;
  QPushButton* Button_Ric;
  QCheckBox* CheckBox_CliFor;
  QLabel* Label_CliFor;
  platform::GruppoRadio* RadioGroup_St;
  platform::GruppoRadio* RadioGroup_Pdf;
  platform::GruppoRadio* RadioGroup_Mail;
  platform::GruppoRadio* RadioGroup_pec;
  platform::GruppoRadio* RadioGroup_FtPa;
  platform::GruppoRadio* RadioGroup_NoteCred;
  QCheckBox* CheckBox_IVA;
  QCheckBox* CheckBox4;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QDateEdit* DateTimePicker3;
  QDateEdit* DateTimePicker4;
  QCheckBox* CheckBox_InSucc;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// Shows the dialog for the summary mode on the current type; true when confirmed with at
// least one series, with the selection filled and OpzioniRiep set.
bool ChiediDatiRiepilogo(int modo, SceltaRiepilogo& scelta);

}  // namespace qo
