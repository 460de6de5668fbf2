#pragma once

// The choice of the price list (or discount band) a document applies to its rows: a fixed list
// of numbers with their names ("Lista") or the price-list table of the customers or suppliers
// registry ("Tabella"), and whether the rows already entered are priced again.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qo {

// The last confirmation was made on the table page (the page shown at the next opening).
extern bool ListinoDaTabellaOk;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoSceltaListino();

// aggiorna: on entry whether to offer "Aggiornare i prezzi degli articoli già inseriti"; on exit
// true only when confirmed with that box shown and ticked. numero: written only when
// confirmed. fasce: discount-band mode; vendita: the customers' table, else the suppliers'.
// True when confirmed with "OK".
bool ScegliListino(bool& aggiorna, int& numero, bool fasce, bool vendita);

class TFormListSc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormListSc(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet_Lista;
  QWidget* TabSheet_Tabella;
  QGroupBox* GroupBox_Lista;
  QGroupBox* GroupBox_Tabella;
  QRadioButton* RadioButton[12] = {};  // 1..10 the numbers, 11 "Campo Sconto dell'anagrafica"
  QLineEdit* Edit[11] = {};            // 1..10 the names
  platform::Griglia* StringGrid1;
  QCheckBox* CheckBox_Aggiorna;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;

  // Fills the window for the number, the mode and the registry's table.
  void Prepara(bool offriAggiorna, int numero, bool fasce, bool vendita);
  // The confirmation: the number (unchanged when none could be read) and the names kept.
  void Conferma(int& numero);
  bool ListaVisibile() const { return listaVisibile_; }

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void RiempiTabella(bool vendita);
  void LarghezzeColonne();
  bool listaVisibile_ = true;
  int righeDati_ = 0;  // the table's rows in the grid
};

}  // namespace qo
