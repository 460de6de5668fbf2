#pragma once

// The card chooser (TFormpScSche, "Visualizza scheda del"): the month and year of a card and,
// when asked, its account.

#include "cashjournal/accounts_window.h"
#include "foundation/windows/modal_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The month before (mese − 1, or December of the year before) and the month after.
void MesePrecedenteScheda(int& mese, int& anno);
void MeseSuccessivoScheda(int& mese, int& anno);

class TFormpScSche : public FinestraModale, public ContiConRicerca {
  Q_OBJECT

 public:
  TFormpScSche(QWidget* genitore, const QString& titolo, bool conConto);

  platform::GruppoRadio* RadioGroup1;
  QSpinBox* SpinEdit1;
  QPushButton* JvXPButton1;  // Mese Precedente
  QPushButton* JvXPButton2;  // Mese Successivo
  QLabel* Label2;
  QLabel* Label3;  // Scheda Unica

  bool ConConto = false;
  bool Ok = false;
  QString Tasto[2];  // the quick keys' account descriptions

  int Mese() const;
  void ImpostaMese(int mese, int anno);
  void Filtra();
  void MostraTasti();
  void ControllaSchedaUnica();
  void BitBtn1Click();
};

}  // namespace qo
