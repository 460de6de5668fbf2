#pragma once

// "Calcolo Quantità per gli articoli Sottoscorta" (TFormQtaSsc): before the articles under
// their minimum stock enter a supplier order, the person chooses how much to order of each.
// The window returns the rule; QuantitaRiordinoArticolo applies it to each article.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

struct ELEM;
namespace platform {
class GruppoRadio;
}

// The rule of the last confirmed window: 0 the row's default quantity, 1 a fixed value, 2 the
// article's minimum stock, 3 a chosen article field (by its position in the archive).
extern int RegolaQtaSottoscorta;
extern int CampoQtaSottoscorta;
extern double ValoreQtaSottoscorta;
extern double FattoreQtaSottoscorta;
extern bool MoltiplicaQtaSottoscortaOk;  // only with a factor that is not 0
extern bool SottraiQtaSottoscortaOk;
void AzzeraStatoQtaSottoscorta();

// The window on the selected articles of the articles registry; false without showing
// anything when none is selected, and when the person cancels.
bool ApriQtaSottoscorta();

// The quantity to order of an article by the last confirmed rule, from the row's quantity,
// in the quantity format.
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita);

class TFormQtaSsc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormQtaSsc(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label4;
  platform::GruppoRadio* RadioGroup1;
  QLineEdit* Edit1;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QLineEdit* Edit2;
  QCheckBox* CheckBox2;
  QPushButton* Button_Ok;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  bool Confermato = false;

  // Controls shown by the rule and by the factor box.
  void AggiornaVisibilita();
};

}  // namespace qo
