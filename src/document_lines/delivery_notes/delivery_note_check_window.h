#pragma once

// The delivery-note check of a deferred invoice ("Controllo DdT", TFormContrDdT): the notes
// the invoice refers to beside the notes stored for its counterpart in a period, their
// matching, and the rewriting of the matched notes (delivery_note_check.h).

#include "document_lines/delivery_notes/delivery_note_check.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSplitter;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormContrDdT : public QDialog {
  Q_OBJECT

 public:
  // Takes the invoice (its rows included) as a value.
  explicit TFormContrDdT(Documento fattura, QWidget* genitore = nullptr);

  platform::Griglia* JvSg_DdT_Fat;
  platform::Griglia* JvSg_DdT_Ins;
  platform::GruppoRadio* RadioGroup_Boll;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QLabel* Label7_gg;
  QLabel* Label7_mm;
  QLabel* Label7_aa;
  QComboBox* ComboBox_Per;
  QCheckBox* CheckBox1_RifFat;
  QCheckBox* CheckBox2_Dett;
  QCheckBox* CheckBox_Trasf;
  QPushButton* PButton_Ric_DdT;
  QPushButton* Button_AggDdT;
  QPushButton* Button_OptCol;
  QPushButton* Button_StampaFat;
  QPushButton* Button_StampaIns;
  QPushButton* BitBtn2;
  QSplitter* Splitter1;

  const std::vector<DdtInserito>& Inseriti() const { return inseriti_; }

 public slots:
  void PButton_Ric_DdTClick();
  void Button_AggDdTClick();
  void Button_OptColClick();
  void CheckBoxClick();
  void ComboBox_PerChange();
  void Button_StampaFatClick();
  void Button_StampaInsClick();
  void BitBtn2Click();

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void RiempiFattura();
  void MostraSpunte();
  void ImpostaPeriodoEtichetta(int tipo);
  int SerieScelta() const;

  Documento fattura_;
  int tipoDdt_ = 0;
  std::vector<RifDdtFattura> riferimenti_;
  std::vector<DdtInserito> inseriti_;
  std::vector<QString> spunteFattura_;
  std::vector<QString> spunteInseriti_;
  QString configurazioneStampa_;
};

// Opens the window on the current invoice; the rebuilt row list of the editor is taken over
// and freed at closing. Its effects are the rewritten delivery notes.
void ApriControlloDdT();

}  // namespace qo
