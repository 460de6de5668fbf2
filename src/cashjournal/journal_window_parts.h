#pragma once

// Parts the balance by code and the search of the journal build alike: the accounts' combo
// with its check list, and the period (a year or two dates) remembered between openings.

class QComboBox;
class QDate;
class QDateEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace qo {

// A date box of a journal period: the platform's date box, its dates kept between 01/01/1900
// and 31/12/2400.
QDateEdit* CampoDataPeriodoPn(QWidget* genitore, const char* nome);

// Fills the accounts' combo (not numbered), the check list with the same accounts (unticked),
// and selects the active account in the combo.
void CaricaContiConSpunte(QComboBox& conti, QListWidget& spunte);

// The period controls of a window: the two dates, the year, and the choice "anno" or "dal".
struct ControlliPeriodoPn {
  QDateEdit* dal;
  QDateEdit* al;
  QSpinBox* anno;
  QRadioButton* perAnno;
  QRadioButton* perDate;
};

// With "anno" chosen, the two dates become the first and the last day of the year shown.
void ApplicaAnnoAlPeriodo(const ControlliPeriodoPn& c);
// Shows a remembered period.
void MostraPeriodoPn(const ControlliPeriodoPn& c, const QDate& dal, const QDate& al, int anno,
                     bool annoScelto);
// Remembers the period the controls show.
void RicordaPeriodoPn(const ControlliPeriodoPn& c, QDate& dal, QDate& al, int& anno,
                      bool& annoScelto);

}  // namespace qo
