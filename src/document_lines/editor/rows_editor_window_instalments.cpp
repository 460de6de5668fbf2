// The rows editor's "Scadenze" page beside its grid: the page's choices read as a record for
// the instalments' rules (instalments.h) and what those rules decide shown on the controls.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/instalments/instalments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {

PaginaScadenze TFormMfat3::LeggiPaginaScadenze() const {
  PaginaScadenze p;
  p.codicePagamento = Edit_CodPag->text();
  p.descrizionePagamento = Label_DescrPag->text();
  p.descrizioneVisibile = !Label_DescrPag->isHidden();
  p.automatico = RadioButton_RateAuto->isChecked();
  p.manuale = RadioButton_RateMan->isChecked();
  p.bloccate = CheckBox_BloccaScad->isChecked();
  p.ivaRateVisibile = !ComboBox_IvaRate->isHidden();
  p.ivaRate = ComboBox_IvaRate->currentIndex();
  p.scadenzario = SpinEdit_Scadenzario->value();
  return p;
}

void TFormMfat3::MostraCodicePagamento(const QString& codice) {
  Edit_CodPag->setText(codice);
}

void TFormMfat3::MostraDescrizionePagamento(const QString& descrizione) {
  Label_DescrPag->setText(descrizione);
}

void TFormMfat3::MostraIvaRate(bool visibile) {
  ComboBox_IvaRate->setVisible(visibile);
  Label_IvaRate->setVisible(visibile);
}

void TFormMfat3::ApplicaScadenzario(const VistaScadenzario& v) {
  SpinEdit_Scadenzario->setVisible(v.visibile);
  Label_Scadenzario->setVisible(v.visibile);
  if (!v.visibile) return;
  // A new value runs the box's handlers (the posting choices follow it) as typing one would.
  if (SpinEdit_Scadenzario->value() != v.codice) SpinEdit_Scadenzario->setValue(v.codice);
  Label_Scadenzario->setText(v.descrizione);
}

}  // namespace qo
