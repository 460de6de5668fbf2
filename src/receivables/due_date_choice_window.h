#pragma once

// The due-date book choice (TFormScScad, "Scelta Scadenzario"): a book and a filter, then the
// due-date window on what matches, or the deletion of what matches.

#include "foundation/windows/modal_window.h"
#include "receivables/due_date_choice.h"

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
  platform::GruppoRadio* RadioGroup1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QDateEdit* DateTimePicker1;
  QCheckBox* CheckBox4;
  QDateEdit* DateTimePicker2;
  QRadioButton* RadioButton3;
  QDateEdit* DateTimePicker3;
  QCheckBox* CheckBox1;
  QLineEdit* Edit2;
  QPushButton* JvXPButton2;  // Ricerca Cliente
  QPushButton* JvXPButton1;  // Ricerca Fornitore
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  QCheckBox* CheckBox3;
  QPushButton* JvXPButton3;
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
