#pragma once

// The due-date book choice (TFormScScad, "Scelta Scadenzario"): a book and a filter, then the
// due-date window on what matches, or the deletion of what matches.

#include "foundation/windows/modal_window.h"
#include "receivables/due_date_choice.h"
#include "receivables/due_date_filter_controls.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormScScad : public FinestraModale {
  Q_OBJECT

 public:
  TFormScScad(QWidget* genitore, bool vista, bool cancella, bool diretta);

  QComboBox* ComboBox1;
  // The filter: RadioGroup1, RadioButton1 to 3, DateTimePicker1 to 3, CheckBox1 to 4, Edit1,
  // Edit2, JvXPButton1 to 3, in the frame GroupBox1.
  ControlliFiltroScadenze Filtri;
  QGroupBox* GroupBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Chiudi
  QPushButton* BitBtn3;  // Default
  QPushButton* BitBtn4;  // Help

  bool Vista = false;
  bool Cancella = false;
  bool Diretta = false;
  bool Ok = false;
  QString Help;

  void Prepara(int tipo, int pagate);
  void AggiornaVisibilita();
  FiltroScadenze Filtro() const;
  // Makes the chosen book current; false (after "Scadenzario non definito") when the text
  // names no book.
  bool RisolviScadenzario();
  // The dialog's choice: load, filter, then delete or show.
  void Esegui();
  // The automatic run over every book.
  void EseguiAutomatico(int tipo);
  void BitBtn1Click();
};

}  // namespace qo
