// The rows editor's "Scadenze" page beside its grid: the page's choices read as a record for
// the instalments' rules (instalments.h) and what those rules decide shown on the controls.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/instalments/instalments.h"
#include "foundation/dates/dates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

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

std::vector<RigaScadenza> TFormMfat3::LeggiRigheScadenze() const {
  const platform::Griglia& g = *JvSg_scad;
  std::vector<RigaScadenza> righe;
  for (int r = 1; r < g.rowCount(); ++r) righe.push_back({g.Cella(2, r), g.Cella(3, r)});
  return righe;
}

void TFormMfat3::MostraRigheScadenze(const std::vector<RigaScadenza>& righe, bool alPrimo) {
  platform::Griglia& g = *JvSg_scad;
  const int n = static_cast<int>(righe.size());
  if (g.rowCount() != n + 1) g.setRowCount(n + 1);
  for (int r = 1; r <= n; ++r) {
    const RigaScadenza& riga = righe[static_cast<std::size_t>(r - 1)];
    g.ImpostaCella(0, r, QString::number(r));
    g.ImpostaCella(2, r, riga.data);
    // No weekday beside an empty date (the date reading would take the working date's).
    g.ImpostaCella(1, r, riga.data.trimmed().isEmpty() ? QString() : NomeGiornoTesto(riga.data));
    g.ImpostaCella(3, r, riga.importo);
  }
  if (alPrimo) g.setCurrentCell(1, g.currentColumn() < 0 ? 2 : g.currentColumn());
}

void TFormMfat3::LarghezzeScadenze() {
  platform::Griglia& g = *JvSg_scad;
  const int larghezza = g.viewport()->width();
  const int a = static_cast<int>(larghezza * 0.15);
  const int b = static_cast<int>(larghezza * 0.15);
  const int c = static_cast<int>(larghezza * 0.33);
  g.ImpostaLarghezzaColonna(0, a);
  g.ImpostaLarghezzaColonna(1, b);
  g.ImpostaLarghezzaColonna(2, c);
  g.ImpostaLarghezzaColonna(3, std::max(1, larghezza - a - b - c));
}

}  // namespace qo
