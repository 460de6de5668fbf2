/*
 * Builds the account and period controls and copies a period between them and the caller's
 * variables. A caller shows a period with MostraPeriodoPn, lets ApplicaAnnoAlPeriodo spread a
 * chosen year over both dates, and reads the result back with RicordaPeriodoPn. The functions keep
 * no state of their own.
 */
#include "cashjournal/journal_window_parts.h"

#include "cashjournal/active_account.h"
#include "foundation/settings/last_used_values.h"
#include "platform/window_helpers.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {

QDateEdit* CampoDataPeriodoPn(QWidget* genitore, const char* nome) {
  auto* campo = platform::CreaCampoData(genitore, nome);
  campo->setDateRange(QDate(1900, 1, 1), QDate(2400, 12, 31));
  return campo;
}

void CaricaContiConSpunte(QComboBox& conti, QListWidget& spunte) {
  CaricaComboConti(&conti, false);
  spunte.clear();
  for (int i = 0; i < conti.count(); ++i) {
    auto* voce = new QListWidgetItem(conti.itemText(i), &spunte);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
  // Selected last, since the combo must already hold the accounts.
  SelezionaComboTestoOk(&conti, DesContoAttivo);
}

void ApplicaAnnoAlPeriodo(const ControlliPeriodoPn& c) {
  if (!c.perAnno->isChecked()) return;
  // Year 2024 gives 01/01/2024 and 31/12/2024; when the two dates are the choice, they stay as
  // typed.
  c.dal->setDate(QDate(c.anno->value(), 1, 1));
  c.al->setDate(QDate(c.anno->value(), 12, 31));
}

void MostraPeriodoPn(const ControlliPeriodoPn& c, const QDate& dal, const QDate& al, int anno,
                     bool annoScelto) {
  c.dal->setDate(dal);
  c.al->setDate(al);
  c.anno->setValue(anno);
  (annoScelto ? c.perAnno : c.perDate)->setChecked(true);
}

void RicordaPeriodoPn(const ControlliPeriodoPn& c, QDate& dal, QDate& al, int& anno,
                      bool& annoScelto) {
  dal = c.dal->date();
  al = c.al->date();
  anno = c.anno->value();
  annoScelto = c.perAnno->isChecked();
}

}  // namespace qo
